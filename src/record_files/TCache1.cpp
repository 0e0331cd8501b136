#include "TCache1.h"

#include <algorithm>
#include <exception>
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
  std::vector<uint8_t> registro(leiaute_chkfile::kTamanho);
  if (check.Buscar(chaveCheck(check, texto), registro) == 0 || check.GetEncontrado() < 0) return false;
  check.AnunciarRegravacaoEncontrado();
  achado = {&check, check.GetEncontrado(), std::move(registro), texto};
  return true;
}

void registrarAgora(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual,
                    const TRegistroCheckAchado* achado);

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
    const bool conhecido = achado && achado->tabela == tabela && achado->registro >= 0 &&
                           achado->bytes.size() == registro.size();
    if (conhecido)
      std::copy(achado->bytes.begin(), achado->bytes.end(), registro.begin());
    else
      tabela->Buscar(chaveCheck(*tabela, texto), registro);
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
    if (conhecido && !novo) {
      // Regravar writes over the record that ends at the position.
      if (tabela->Posicionar((achado->registro + 1) * tabela->GetTamanhoRegistro())) tabela->Regravar(registro);
    } else if (novo) {
      tabela->Inserir(registro, true);
    } else {
      tabela->RegravarEncontrado(registro);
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
  for (size_t i = 0; i < itens.size(); ++i) {
    const auto& [dados, arquivo, anual] = itens[i];
    registrarAgora(dados, arquivo, anual, achados[i].tabela ? &achados[i] : nullptr);
  }
}

namespace {

void registrarAgora(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual,
                    const TRegistroCheckAchado* achado) {
  try {
    TPersistenciaCheckArquivo* check = dados->GetCheckArquivo();
    if (!check || !arquivoExiste(check->GetNomeArquivo())) return;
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
