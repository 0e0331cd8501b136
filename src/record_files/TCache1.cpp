#include "TCache1.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "Arquivos1.h"
#include "DataHoraArquivo1.h"
#include "Diario1.h"
#include "Log1.h"
#include "Registro1.h"
#include "TIndice1.h"

namespace {

// The name after the last folder separator, backslash or colon.
std::string nomeSemPasta(const std::string& arquivo) {
  size_t p = arquivo.find_last_of("/\\:");
  return p == std::string::npos ? arquivo : arquivo.substr(p + 1);
}


std::string comSeparador(const std::string& pasta) {
  return pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
}

void registrarFalha(const std::string& arquivo, const std::string& motivo) {
  gravarLog("Erro ao ajustar Cache do arquivo: " + arquivo + ". " + motivo);
}

// KESH keeps the code as an unsigned 16-bit number ("%hu").
std::string textoCheck(IDadosCache* dados, const std::string& arquivo) {
  return std::to_string(static_cast<uint16_t>(dados->GetCodigoEmpresa())) + "\\" + nomeSemPasta(arquivo);
}

// The key is built as the index builds it from a stored text, so that a
// name holding a character the normalisation drops is found again.
std::string chaveCheck(TPersistenciaCheckArquivo& tabela, const std::string& texto) {
  std::vector<uint8_t> rascunho(leiaute_chkfile::kTamanho, 0);
  TImagemRegistro(rascunho).Texto(leiaute_chkfile::kTexto, texto);
  return tabela.MontarChave(rascunho);
}

// What the process knows of one CHKFILE, by its record file's name: the
// whole record file and the index entries, each with the state its file was
// read in, and the key of every record.
struct TCopiaCheck {
  std::vector<uint8_t> registros;
  std::vector<std::string> chaves;  // per record
  TEstadoArquivo estadoRegistros;
  bool registrosRecentes = true;     // the state may hide a later change (recente)
  bool registrosConfirmados = false; // false once the tracking wrote the file
  uint64_t abertura = 0;             // the table's open they were confirmed under
  std::vector<uint32_t> entradas;
  TEstadoArquivo estadoIndice;
  bool indiceRecente = true;
  bool indiceLido = false;
  // The records the tracking rewrote since they were last told ahead to a
  // booking's journal, and the open and journal they were told to.
  std::vector<uint32_t> regravados;
  uint64_t aberturaAnunciada = 0;
  const TDiario* diarioAnunciado = nullptr;
};

// A CHKFILE of a company holds a record per table file: some hundreds.
constexpr size_t kMaximoBytesCopia = size_t{16} << 20;
constexpr size_t kMaximoCopias = 16;

std::mutex travaCopias;
std::map<std::string, TCopiaCheck>& copiasCheck() {
  // Never destroyed: tables closed by static destructors still reach it.
  static auto* copias = new std::map<std::string, TCopiaCheck>;
  return *copias;
}

// Whether a state seen at `visto` (file clock) may hide a second change within
// the same clock tick: then the file is read again rather than trusted.
bool recente(const TEstadoArquivo& estado, int64_t visto, const std::string& pasta) {
  static const int64_t resolucao = resolucaoRelogioArquivos();
  return std::max(estado.alterado, estado.modificado) + resolucao >= visto && !carimbosFinos(pasta);
}

std::string pastaDe(const std::string& arquivo) {
  const size_t p = arquivo.rfind('/');
  return p == std::string::npos ? std::string() : arquivo.substr(0, p + 1);
}

// The index file of the table's only index (1).
std::string nomeIndiceCheck(const TPersistenciaCheckArquivo& tabela) {
  std::string nome = tabela.GetNomeArquivo();
  nome.resize(nome.size() - 2);  // "PD"
  return nome + "P01";
}

// The index entries as the table's search reads them: the state taken before the read.
bool lerIndice(const std::string& nome, TCopiaCheck& c) {
  c.indiceLido = false;
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(nome, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) return false;
  const int64_t visto = relogioArquivos();
  if (!arquivo.Estado(c.estadoIndice) || c.estadoIndice.tamanho < 0 ||
      static_cast<size_t>(c.estadoIndice.tamanho) > kMaximoBytesCopia)
    return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(c.estadoIndice.tamanho));
  if (!bytes.empty() && arquivo.LerEm(0, bytes.data(), bytes.size()) != c.estadoIndice.tamanho) return false;
  c.entradas.resize(bytes.size() / 4);
  const TImagemRegistro imagem(bytes.data(), bytes.size());
  for (size_t j = 0; j < c.entradas.size(); ++j) c.entradas[j] = imagem.LerU32(j * 4);
  c.indiceRecente = recente(c.estadoIndice, visto, pastaDe(nome));
  c.indiceLido = true;
  return true;
}

// The records as they are now in the open table: taken as kept when the file
// kept its state since a look that can be trusted, else read whole again.
bool confirmarRegistros(TPersistenciaCheckArquivo& tabela, TCopiaCheck& c) {
  const int64_t visto = relogioArquivos();
  TEstadoArquivo agora;
  if (!tabela.EstadoRegistros(agora)) return false;
  if (c.registrosConfirmados && !c.registrosRecentes && agora == c.estadoRegistros) return true;
  c.registrosConfirmados = false;
  const int64_t r = tabela.GetTamanhoRegistro();
  if (agora.tamanho < 0 || agora.tamanho % r != 0 || static_cast<size_t>(agora.tamanho) > kMaximoBytesCopia)
    return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(agora.tamanho));
  if (!bytes.empty() && tabela.LerRegistrosEm(0, bytes.data(), bytes.size()) != agora.tamanho) return false;
  // Only the records that changed are keyed again: a booking rewrites a few.
  const auto tamanho = static_cast<size_t>(r);
  const size_t antes = c.chaves.size() * tamanho == c.registros.size() ? c.chaves.size() : 0;
  c.chaves.resize(bytes.size() / tamanho);
  try {
    for (size_t k = 0; k < c.chaves.size(); ++k) {
      const uint8_t* registro = bytes.data() + k * tamanho;
      if (k < antes && std::equal(registro, registro + tamanho, c.registros.data() + k * tamanho)) continue;
      c.chaves[k] = tabela.MontarChave(std::span<const uint8_t>(registro, tamanho));
    }
  } catch (...) {
    c.chaves.clear();
    c.registros.clear();
    throw;
  }
  c.registros = std::move(bytes);
  c.estadoRegistros = agora;
  c.registrosRecentes = recente(agora, visto, pastaDe(tabela.GetNomeArquivo()));
  c.registrosConfirmados = true;
  return true;
}

// The table's search over the copy: a binary search of the entries, then back
// to the first of the equal keys met. 1 found, 0 none, -1 when the copy
// cannot tell (the table's own search decides).
int responderDaCopia(TPersistenciaCheckArquivo& tabela, TCopiaCheck& c, const std::string& chave,
                     const std::string& texto, TRegistroCheckAchado& achado) {
  if (!tabela.Aberto()) return -1;
  // A missing index file is rebuilt by the table's search.
  const std::string nomeIndice = nomeIndiceCheck(tabela);
  TEstadoArquivo indice;
  if (!estadoArquivo(nomeIndice, indice)) return -1;
  if (!c.indiceLido || c.indiceRecente || !(indice == c.estadoIndice)) {
    if (!lerIndice(nomeIndice, c)) return -1;
  }
  if (c.abertura != tabela.GetAbertura() || !c.registrosConfirmados) {
    if (!confirmarRegistros(tabela, c)) return -1;
    c.abertura = tabela.GetAbertura();
  }
  const auto r = static_cast<size_t>(tabela.GetTamanhoRegistro());
  const size_t registros = c.chaves.size();
  if (chave.empty() || registros == 0) return 0;
  const size_t carregadas = std::min(c.entradas.size(), registros);
  // An entry past the records makes the search read what is not there.
  for (size_t i = 0; i < carregadas; ++i)
    if (c.entradas[i] >= registros) return -1;
  // The key the table's own search looks for.
  std::string alvo = chave;
  maiusculaSemFinal(alvo);
  const int64_t meio = buscaBinaria(static_cast<int64_t>(carregadas), [&](int64_t i) {
    return c.chaves[c.entradas[static_cast<size_t>(i)]].compare(alvo);
  });
  // A miss of a booking's table is the table's own search: it checks the index.
  if (meio < 0) return tabela.GetRefazerIndicesDanificados() ? -1 : 0;
  int64_t primeiro = meio;
  while (primeiro > 0 && c.chaves[c.entradas[static_cast<size_t>(primeiro - 1)]] == alvo) --primeiro;
  const uint32_t k = c.entradas[static_cast<size_t>(primeiro)];
  const auto inicio = c.registros.begin() + static_cast<std::ptrdiff_t>(size_t{k} * r);
  achado = {&tabela, k, std::vector<uint8_t>(inicio, inicio + static_cast<std::ptrdiff_t>(r)), texto};
  return 1;
}

// The tracking wrote the table (record `regravado` when it rewrote one): its
// records are read again before the next answer (and the index too after an
// insert).
void copiaDesatualizada(const TPersistenciaCheckArquivo& tabela, bool indice, int64_t regravado = -1) {
  std::lock_guard trava(travaCopias);
  auto c = copiasCheck().find(tabela.GetNomeArquivo());
  if (c == copiasCheck().end()) return;
  c->second.registrosConfirmados = false;
  if (indice) c->second.indiceLido = false;
  // Bounded: under one open and journal nothing takes them.
  if (regravado >= 0 && regravado <= std::numeric_limits<uint32_t>::max() && c->second.regravados.size() < 4096)
    c->second.regravados.push_back(static_cast<uint32_t>(regravado));
}

// A booking's tables are mostly those of the one before: at the first record
// told to a booking's journal, the records the tracking rewrote since the last
// booking are told too, each run of neighbours in one entry. The journal keeps
// only the first bytes of each range, so the records found later need no entry
// of their own; one told in vain is given back as it was by an undo.
void anunciarRegravados(TPersistenciaCheckArquivo& tabela) {
  const TDiario* diario = diarioAtivo();
  if (!diario) return;
  std::vector<uint32_t> regravados;
  {
    std::lock_guard trava(travaCopias);
    auto c = copiasCheck().find(tabela.GetNomeArquivo());
    if (c == copiasCheck().end()) return;
    if (c->second.aberturaAnunciada == tabela.GetAbertura() && c->second.diarioAnunciado == diario) return;
    c->second.aberturaAnunciada = tabela.GetAbertura();
    c->second.diarioAnunciado = diario;
    regravados.swap(c->second.regravados);
  }
  std::sort(regravados.begin(), regravados.end());
  regravados.erase(std::unique(regravados.begin(), regravados.end()), regravados.end());
  for (size_t i = 0; i < regravados.size();) {
    size_t j = i + 1;
    while (j < regravados.size() && regravados[j] == regravados[j - 1] + 1) ++j;
    tabela.AnunciarRegravacao(regravados[i], static_cast<int64_t>(j - i));
    i = j;
  }
}

struct TFilaAlteracoes {
  int abertos = 0;
  std::vector<std::tuple<IDadosCache*, std::string, uint8_t>> itens;
};
thread_local TFilaAlteracoes fila;

// The records announced ahead during the running journal's booking.
struct TAnunciados {
  const TDiario* diario = nullptr;
  std::vector<TRegistroCheckAchado> achados;
  // The one kept for this table and text; null when none (or they were kept
  // under another journal).
  const TRegistroCheckAchado* De(const TPersistenciaCheckArquivo* tabela, const std::string& texto) {
    if (diario != diarioAtivo()) {
      achados.clear();
      diario = diarioAtivo();
    }
    for (const auto& a : achados)
      if (a.tabela == tabela && a.texto == texto) return &a;
    return nullptr;
  }
};
thread_local TAnunciados anunciados;

// The record of the file's text in the company's CHKFILE, found and told to
// the journal; false when there is none (or it cannot be searched).
bool achar(TPersistenciaCheckArquivo& check, const std::string& texto, TRegistroCheckAchado& achado) {
  if (!buscarRegistroCheck(check, texto, achado)) return false;
  anunciarRegravados(check);
  check.AnunciarRegravacao(achado.registro);
  return true;
}

// `existentes`, when given, holds the tables whose record file a batch found
// there already: it is looked for once per batch.
void registrarAgora(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual,
                    const TRegistroCheckAchado* achado,
                    std::vector<const TPersistenciaCheckArquivo*>* existentes = nullptr);

// The records of the company's CHKFILE that the queued updates rewrite, told
// to the journal; each found is kept for its update, which then needs no
// search of its own (nothing but these updates writes the table meanwhile, and
// records stay where they are).
std::vector<TRegistroCheckAchado> anunciarRegravacoes(
    const std::vector<std::tuple<IDadosCache*, std::string, uint8_t>>& itens) {
  std::vector<TRegistroCheckAchado> achados(itens.size());
  for (size_t i = 0; i < itens.size(); ++i) {
    const auto& [dados, arquivo, anual] = itens[i];
    try {
      TPersistenciaCheckArquivo* check = dados ? dados->GetCheckArquivo() : nullptr;
      if (!check || arquivo.empty() || !check->Aberto()) continue;
      const std::string texto = textoCheck(dados, arquivo);
      // Announced when its table opened: no search, and no entry to flush.
      if (const TRegistroCheckAchado* a = anunciados.De(check, texto))
        achados[i] = *a;
      else
        achar(*check, texto, achados[i]);
    } catch (...) {
      // The update itself meets the same failure and logs it.
    }
  }
  anunciados.achados.clear();
  return achados;
}

}  // namespace

const TDefinicaoTabela TPersistenciaCheckArquivo::kDefinicao = {
    {{1, kNormalizado, {segmentoTexto(leiaute_chkfile::kTexto)}}}, 1};

TPersistenciaCheckArquivo::TPersistenciaCheckArquivo(const std::string& pasta, const std::string& nome,
                                                     int32_t tamanhoRegistro)
    : TPersistencia(pasta, nome, tamanhoDoLeiaute(tamanhoRegistro, kTamanho)) {
  adicionarIndices(*this, kDefinicao);
}

void TPersistenciaCheckArquivo::Inserir(std::span<const uint8_t> registro, bool reindexar) {
  copiaDesatualizada(*this, true);
  TPersistencia::Inserir(registro, reindexar);
}

bool buscarRegistroCheck(TPersistenciaCheckArquivo& tabela, const std::string& texto, TRegistroCheckAchado& achado) {
  const std::string chave = chaveCheck(tabela, texto);
  {
    std::lock_guard trava(travaCopias);
    auto& copias = copiasCheck();
    const std::string nome = tabela.GetNomeArquivo();
    if (copias.size() >= kMaximoCopias && !copias.count(nome)) copias.clear();
    int resposta = -1;
    try {
      resposta = responderDaCopia(tabela, copias[nome], chave, texto, achado);
    } catch (...) {
    }
    if (resposta >= 0) return resposta == 1;
  }
  std::vector<uint8_t> registro(static_cast<size_t>(tabela.GetTamanhoRegistro()));
  if (tabela.Buscar(chave, registro) == 0 || tabela.GetEncontrado() < 0) return false;
  achado = {&tabela, tabela.GetEncontrado(), std::move(registro), texto};
  return true;
}

TCache::TCache(IDadosCache* dados)
    : dados_(dados),
      codigoMatriz_(dados->GetCodigoMatriz()),
      checkArquivo_(dados->GetCheckArquivo()),
      checkArquivoMatriz_(dados->GetCheckArquivoMatriz()) {}

void TCache::AtualizarArquivo(const std::string& arquivo, const TRegistroCheckAchado* achado) {
  if (arquivo.empty()) return;
  AtualizarRegistro(arquivo, checkArquivo_, achado && achado->tabela == checkArquivo_ ? achado : nullptr);
  if (codigoMatriz_ != 0 && checkArquivoMatriz_ && checkArquivoMatriz_->Aberto())
    AtualizarRegistro(arquivo, checkArquivoMatriz_);
}

void TCache::AtualizarRegistro(const std::string& arquivo, TPersistenciaCheckArquivo* tabela,
                               const TRegistroCheckAchado* achado) {
  if (!tabela) return;
  namespace L = leiaute_chkfile;
  try {
    const std::string texto = textoCheck(dados_, arquivo);

    std::span<uint8_t> registro = tabela->GetRegistro();
    auto valido = [&](const TRegistroCheckAchado* a) {
      return a && a->tabela == tabela && a->registro >= 0 && a->bytes.size() == registro.size();
    };
    TRegistroCheckAchado buscado;
    if (!valido(achado)) achado = buscarRegistroCheck(*tabela, texto, buscado) ? &buscado : nullptr;
    const bool conhecido = valido(achado);
    if (conhecido)
      std::copy(achado->bytes.begin(), achado->bytes.end(), registro.begin());
    else
      std::fill(registro.begin(), registro.end(), 0);
    TImagemRegistro r(registro);
    const bool novo = r.LerTexto(L::kTexto).empty();

    r.U8(L::kInicio, moldura::kMarca);
    r.Limpar(L::kTexto);  // nothing of an older or longer name stays behind the NUL
    r.Texto(L::kTexto, texto);
    // One look at the file gives its time and whether it is empty (a missing file is).
    TEstadoArquivo estado;
    const bool existe = estadoArquivo(arquivo, estado);
    constexpr int64_t kNano = 1000000000;
    const int64_t segundos = estado.modificado >= 0 ? estado.modificado / kNano : (estado.modificado - kNano + 1) / kNano;
    r.I32(L::kDataHora, existe ? dataHoraDosSegundos(segundos) : -1);
    r.U8(L::kVazio, !existe || estado.tamanho <= 0 ? 1 : 0);
    r.U8(L::kAtualizado, 1);
    r.U8(L::kFim, moldura::kMarca);
    if (novo) {
      tabela->Inserir(registro, true);
    } else {
      // Regravar writes over the record that ends at the position.
      copiaDesatualizada(*tabela, false, achado->registro);
      if (tabela->Posicionar((achado->registro + 1) * tabela->GetTamanhoRegistro())) tabela->Regravar(registro);
    }
  } catch (const std::exception& e) {
    registrarFalha(arquivo, e.what());
  } catch (...) {
    registrarFalha(arquivo, "");
  }
}

void TCache::AtualizarAnual() {
  const std::string periodo = std::to_string(dados_->GetPeriodo());
  const std::string pastaEmpresa = comSeparador(dados_->GetPastaEmpresa());
  const std::string pasta = pastaEmpresa + TPersistenciaCheckArquivo::kPasta + periodo + "/";
  if (!pastaExiste(pasta)) return;
  LimparPastaPeriodo(pasta);
  if (codigoMatriz_ != 0)
    LimparPastaPeriodo(comSeparador(cortarCaminho(pastaEmpresa, 1)) + std::to_string(codigoMatriz_) + "/" +
                       TPersistenciaCheckArquivo::kPasta + periodo + "/");
}

void TCache::LimparPastaPeriodo(const std::string& pasta) {
  const std::string base = comSeparador(pasta);
  // "*.*" of the Windows listing: every name, with or without a dot.
  for (const std::string& nome : listarArquivos(base, "*")) {
    // A file that KESH holds open is simply left.
    if (nome != TCache::kArquivoMantido) excluirArquivo(base + nome);
  }
}

void anunciarAlteracao(IDadosCache* dados, const std::string& arquivo) {
  if (!dados || arquivo.empty() || !diarioAtivo()) return;
  try {
    TPersistenciaCheckArquivo* check = dados->GetCheckArquivo();
    if (!check || !check->Aberto()) return;
    const std::string texto = textoCheck(dados, arquivo);
    if (anunciados.De(check, texto)) return;
    TRegistroCheckAchado achado;
    if (achar(*check, texto, achado)) anunciados.achados.push_back(std::move(achado));
  } catch (...) {
    // The update at the end searches again and logs what fails.
  }
}

void TPersistenciaComCaches::AnunciarAlteracao() { anunciarAlteracao(dados_, GetNomeArquivo()); }

void registrarAlteracao(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual) {
  if (!dados) return;
  if (fila.abertos > 0) {
    fila.itens.emplace_back(dados, arquivo, atualizarAnual);
    return;
  }
  registrarAgora(dados, arquivo, atualizarAnual, nullptr);
}

TLoteAlteracoes::TLoteAlteracoes() { ++fila.abertos; }

TLoteAlteracoes::~TLoteAlteracoes() {
  if (--fila.abertos > 0) return;
  auto itens = std::move(fila.itens);
  fila.itens.clear();
  const std::vector<TRegistroCheckAchado> achados = anunciarRegravacoes(itens);
  std::vector<const TPersistenciaCheckArquivo*> existentes;
  for (size_t i = 0; i < itens.size(); ++i) {
    const auto& [dados, arquivo, anual] = itens[i];
    registrarAgora(dados, arquivo, anual, achados[i].tabela ? &achados[i] : nullptr, &existentes);
  }
}

namespace {

void registrarAgora(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual,
                    const TRegistroCheckAchado* achado, std::vector<const TPersistenciaCheckArquivo*>* existentes) {
  try {
    TPersistenciaCheckArquivo* check = dados->GetCheckArquivo();
    if (!check) return;
    if (!existentes || std::find(existentes->begin(), existentes->end(), check) == existentes->end()) {
      if (!arquivoExiste(check->GetNomeArquivo())) return;
      if (existentes) existentes->push_back(check);
    }
    TCache cache(dados);
    cache.AtualizarArquivo(arquivo, achado);
    if (atualizarAnual == 1) cache.AtualizarAnual();
  } catch (const std::exception& e) {
    registrarFalha(arquivo, e.what());
  } catch (...) {
    registrarFalha(arquivo, "");
  }
}

}  // namespace

TPersistenciaComCaches::~TPersistenciaComCaches() {
  Fechar();
  registrarAlteracao(dados_, GetNomeArquivo(), atualizarAnual_);
}
