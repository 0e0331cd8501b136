#include "TColecaoMensagens1.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "DiarioRetido1.h"
#include "LacoEventos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Registro1.h"
#include "Relogio1.h"

namespace {

const char* const kArquivoInterligacao = "INTERLIG.PD";
constexpr int kPausaSocket = 2000;  // paces the message server
// KESH holds INTERLIG.PD while it reads it: the write waits for it a while.
constexpr int kTentativasInterligacao = 10;
constexpr int kEsperaInterligacao = 500;

// The line has no escaping: a "$" or a line break inside a field (an ID_UNICO
// from the file, a text quoting the file) would add fields or lines at the peer.
std::string campoLinha(std::string campo) {
  for (char& c : campo)
    if (c == '$' || c == '\r' || c == '\n') c = ' ';
  return campo;
}

bool abrirInterligacao(TArquivoCompartilhado& arquivo) {
  // Read too: the block an append starts in is kept first (TFimInterligacao).
  return arquivo.Abrir(caminhoInterligacao(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true);
}

// The system's text of the error, or what stands in the file's place.
std::string motivoInterligacao(int erro) {
  return erro == kErroNaoRegular ? "não é um arquivo comum" : std::strerror(erro);
}

std::string doisDigitos(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string caminhoInterligacao() { return obterPastaDadosGerais() + kArquivoInterligacao; }

TColecaoMensagens::TColecaoMensagens(IEnvioMensagem* envio) : envio_(envio) {}

TColecaoMensagens::~TColecaoMensagens() {
  // The destruction is the delivery; nothing may escape a destructor.
  try {
    GravaPendentes();
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
  } catch (...) {
    gravarLog("Erro ao gravar na tabela de log. ");
  }
}

void TColecaoMensagens::AdicionaMensagem(int32_t tipo, const std::string& dado, bool filtrar) {
  if (tipo == kTipoReinicio) {
    filtro_.Clear();
    LimparMensagens();
  }
  // Paths make texts long (an installation may sit deep): cut to the room, never refused.
  const std::string texto = cortarMensagem(dado, kMaximoMensagem);
  if (mensagens_ == nullptr) throw Exception("Lista de mensagens não definida.");
  if (tipo == TMensagemValidacao::kTipoErro) erro_ = true;
  std::string chave = std::to_string(tipo) + texto;
  if (filtrar && filtro_.Contem(chave)) return;
  filtro_.Add(chave);
  mensagens_->push_back(std::make_unique<TMensagemValidacao>(tipo, "", 0, texto, "", 0));
}

void TColecaoMensagens::LimparMensagens() {
  if (mensagens_ != nullptr) mensagens_->clear();
}

std::vector<std::string> TColecaoMensagens::Conteudo() const {
  std::vector<std::string> conteudo;
  if (mensagens_ == nullptr) return conteudo;
  for (const auto& m : *mensagens_) {
    if (Omitida(*m)) continue;
    conteudo.push_back(std::to_string(m->GetTipo()) + " " + std::to_string(m->GetLinha()) + " " + TextoEntregue(*m));
  }
  return conteudo;
}

void TColecaoMensagens::GravaPendentes() {
  if (mensagens_ != nullptr) GravaMensagens();
}

std::string TColecaoMensagens::TextoEntregue(const TMensagemValidacao& mensagem) {
  std::string texto = mensagem.GetMensagem();
  std::string registro = mensagem.GetRegistro();
  if (!registro.empty()) texto += " Registro: " + registro;
  if (mensagem.GetNumeroCampo() > 0) texto += " - Campo: " + std::to_string(mensagem.GetNumeroCampo());
  return texto;
}

std::string TColecaoMensagens::MontarLinha(const TMensagemValidacao& mensagem, const std::string& data) const {
  const std::string campos[] = {"GRAVAR",        identificador_,           "DOCUMENTO", cnpjEmpresa_,
                                cnpj_,           software_,                sistemaOrigem_, data,
                                data,            TextoEntregue(mensagem), mensagem.GetNomeTipo()};
  std::string linha;
  for (const std::string& campo : campos) linha += campoLinha(campo) + "$";
  return linha;
}

void TColecaoMensagens::GravaMensagens() {
  if (mensagens_ == nullptr) return;
  const bool enviar =
      envio_ != nullptr && (envio_->GetEnviarSocket() || envio_->GetEnviarBanco()) && sistemaOrigem_ != "TULK";
  if (!enviar) {
    // Nothing happens between two records: they go through one open of the file.
    bool gravou = false;
    {
      TInterligacoesPendentes::TLote lote(*pendentes_);
      for (const auto& m : *mensagens_) {
        if (Omitida(*m)) continue;
        GravaInterligacao(*m);
        gravou = true;
      }
    }
    // Once the file is free again.
    if (gravou) lacoPrincipal().ProcessarPendentes();
    return;
  }
  for (const auto& m : *mensagens_) {
    if (Omitida(*m)) continue;
    if (envio_->GetEnviarSocket() || envio_->GetEnviarBanco()) {
      std::string linha = MontarLinha(*m, formatarDataCurta(ambiente_->Agora()));
      // A failing sender costs its line only; the record and the other messages still go.
      bool entregue = false;
      try {
        entregue = envio_->Envia(linha);
      } catch (const std::exception& e) {
        gravarLog(e.what());
      }
      // The pause paces the server; a line it never got needs none.
      if (entregue && envio_->GetEnviarSocket()) ambiente_->Dormir(kPausaSocket);
    }
    GravaInterligacao(*m);
    // The socket's events (a server that closed, an error) are handled between messages.
    lacoPrincipal().ProcessarPendentes();
  }
}

bool TColecaoMensagens::AbrirInterligacao(TArquivoCompartilhado& arquivo) const {
  return abrirInterligacao(arquivo);
}

std::string TColecaoMensagens::MontarInterligacao(const TMensagemValidacao& m) const {
  using namespace interligacao;
  std::vector<uint8_t> dados = registroNovo(kTamanho);
  TImagemRegistro r(dados);
  r.U8(kVersao, 1);
  r.Texto(kOrigem, "ERP");
  r.Texto(kCnpj, cnpj_);
  TDataHora d = ambiente_->Agora();
  r.Texto(kDataHora,
                       formatarDataCurta(d) + " " + doisDigitos(d.hora) + ":" + doisDigitos(d.minuto));
  r.U8(kTipo, static_cast<uint8_t>(m.GetTipo()));
  r.Texto(kMensagem, m.GetMensagem());
  r.U8(kTipoLancamento, static_cast<uint8_t>(tipoLancamento_));
  r.U32(kNumeroDocumento, static_cast<uint32_t>(numeroDocumento_));
  // Stored lines count from 0; 0 here means no line. Unsigned, so no overflow.
  int32_t linha = m.GetLinha();
  r.U32(kLinha, linha > 0 ? static_cast<uint32_t>(linha) + 1u : 0u);
  r.Texto(kRegistro, m.GetRegistro());
  r.U16(kNumeroCampo, static_cast<uint16_t>(m.GetNumeroCampo()));
  r.U32(kRegistroLancamento, static_cast<uint32_t>(registroLancamento_));
  r.U32(kPeriodo, static_cast<uint32_t>(GetPeriodo()));
  r.U16(kCfop, static_cast<uint16_t>(cfop_));
  r.Texto(kNomeArquivo, nomeArquivo_);
  if (importacaoNfe_) r.Texto(kChave, chaveDocumento_);
  return std::string(dados.begin(), dados.end());
}

void TColecaoMensagens::GravaInterligacao(const TMensagemValidacao& mensagem) {
  std::string registro;
  try {
    registro = MontarInterligacao(mensagem);
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
    return;
  }
  pendentes_->Gravar(registro, TextoEntregue(mensagem), *ambiente_);
}

void TInterligacoesPendentes::Gravar(const std::string& registro, const std::string& texto, TAmbiente& ambiente) {
  // Only the first record that finds the file held waits for it: the ones
  // behind it in the same cycle would each pay the same wait.
  bool esperar = fila_.empty();
  fila_.push_back({registro, texto, false});
  Descarregar(ambiente, esperar);
  // Written in order: when anything is left, the new record is the last one.
  if (!fila_.empty()) {
    // Never lost in silence: the log keeps what KESH did not get.
    gravarLog("Mensagem não gravada em " + caminhoInterligacao() +
              (erro_ ? " (" + motivoInterligacao(erro_) + ")" : std::string()) + ": " + texto);
    fila_.back().informado = true;
  }
  while (fila_.size() > maximo_) {
    gravarLog("Mensagem pendente descartada, mais de " + std::to_string(maximo_) + " aguardam " +
              caminhoInterligacao() + ": " + fila_.front().texto);
    fila_.pop_front();
  }
  // A flush of the message file on the way may have written the file anew with it.
  if (!fila_.empty() && !fila_.back().guardada) Guardar(ambiente, !guardaExiste_ || guardaFalhou_);
}

void TInterligacoesPendentes::GuardarEm(TAmbiente& ambiente, const std::string& caminho, const std::string& fim) {
  if (caminho != guarda_) {
    guarda_ = caminho;
    guardaLida_ = false;
    guardaExiste_ = false;
  }
  fim_.Usar(fim);
  // Its marks tell the file's life as the start finds it, not as its repair leaves it.
  if (!guardaLida_ && !inicial_ && !guarda_.empty()) {
    TEstadoArquivo e;
    if (!estadoArquivo(caminhoInterligacao(), e)) e = {};
    inicial_ = e;
  }
  // What a cut took of the message file's end is put back before anything
  // reads it, the kept records below included; while that waits (the file
  // held by another program), so do they.
  if (fim_.Devido()) {
    if (arquivoExiste(caminhoInterligacao())) {
      TArquivoCompartilhado arquivo;
      if (AbrirParaAcrescentar(arquivo, ambiente, false) < 0 && fim_.Devido()) return;
    } else if (int64_t nada = 0; !fim_.Conferir(nullptr, nada, ambiente)) {
      return;
    }
  }
  // Read once: from then on it holds what the queue holds.
  if (guardaLida_ || !LerGuarda(ambiente)) return;
  // Removed when nothing waits; written anew with the records given before it read.
  if (fila_.empty() || std::any_of(fila_.begin(), fila_.end(), [](const Pendente& p) { return !p.guardada; }))
    Guardar(ambiente, true);
}

// The kept file (INTERLIG.pendentes): entries of a message record's size,
// each one a record waiting, in the order they wait, or a mark. Before kept
// records are written into the message file, a mark appended and flushed
// says which entries go, into which file (its device and inode) and from
// which offset on, one after the other: all that tells later which of them
// the message file took (JaEntregues). A file this release writes whole
// starts with a mark of no entries; an older release's holds records alone.
namespace guarda_pendentes {
inline constexpr char kMarca[8] = {'V', 'X', 'P', 'E', 'N', 'D', 'M', '1'};
inline constexpr size_t kPosicaoEntrada = 8;
inline constexpr size_t kPosicaoQuantas = 16;
inline constexpr size_t kPosicaoOnde = 24;
inline constexpr size_t kPosicaoDispositivo = 32;
inline constexpr size_t kPosicaoInode = 40;
inline constexpr size_t kPosicaoAlterado = 48;  // its status change time then, in nanoseconds
inline constexpr size_t kPosicaoResumo = 56;    // of the bytes before it
static_assert(kPosicaoResumo + 8 <= interligacao::kTamanho);
static_assert(kMarca[0] != moldura::kMarca, "a mark never reads as a record");
}  // namespace guarda_pendentes

namespace {

bool ehMarca(std::string_view entrada) {
  return entrada.size() == interligacao::kTamanho &&
         entrada.substr(0, sizeof guarda_pendentes::kMarca) ==
             std::string_view(guarda_pendentes::kMarca, sizeof guarda_pendentes::kMarca);
}

// A record a cut left broken under its append: no frame at its start or end.
bool registroInteiro(std::string_view entrada) {
  return static_cast<uint8_t>(entrada.front()) == moldura::kMarca &&
         static_cast<uint8_t>(entrada.back()) == moldura::kMarca;
}

}  // namespace

bool TInterligacoesPendentes::Aguarda(const std::function<bool(const std::string&)>& igual) const {
  if (!guarda_.empty() && !guardaLida_) {
    TAmbiente& host = ambiente();
    const int fd = abrirProprio(guarda_, O_RDONLY | O_CLOEXEC);
    bool achado = false;
    std::string entrada(interligacao::kTamanho, '\0');
    for (int64_t p = 0; fd >= 0 && !achado; p += static_cast<int64_t>(entrada.size())) {
      size_t lidos = 0;
      if (!lerAteOFim(host, fd, entrada.data(), entrada.size(), p, lidos) || lidos < entrada.size()) break;
      achado = !ehMarca(entrada) && registroInteiro(entrada) && igual(entrada);
    }
    if (fd >= 0) host.FecharArquivo(fd);
    if (achado) return true;
  }
  return std::any_of(fila_.begin(), fila_.end(), [&](const Pendente& p) { return igual(p.registro); });
}

bool TInterligacoesPendentes::LerGuarda(TAmbiente& ambiente) {
  using namespace guarda_pendentes;
  const std::string& caminho = guarda_;
  std::deque<Pendente> guardadas;
  std::vector<Marca> marcas;
  const int fd = abrirProprio(caminho, O_RDONLY | O_CLOEXEC);
  int erro = fd < 0 && errno != ENOENT ? errno : 0;
  bool incompleta = false, parcial = false;
  bool antiga = true;    // an older release's file: records alone
  int64_t inteiras = 0;  // bytes of whole entries
  if (fd >= 0) {
    std::string registro(interligacao::kTamanho, '\0');
    for (int64_t posicao = 0; erro == 0; posicao += static_cast<int64_t>(registro.size())) {
      size_t lidos = 0;
      // A bad block: the records past it are not known, so neither is the file.
      if (!lerAteOFim(ambiente, fd, registro.data(), registro.size(), posicao, lidos)) {
        erro = errno != 0 ? errno : EIO;
        break;
      }
      if (lidos < registro.size()) {
        // Written whole beside and renamed, or appended an entry at a time:
        // only a power cut in an append leaves part of one.
        parcial = lidos != 0;
        inteiras = posicao;
        break;
      }
      const int64_t entrada = posicao / static_cast<int64_t>(registro.size());
      if (ehMarca(registro)) {
        antiga = false;
        // One a cut broke was never flushed: the write it was to precede did not start.
        if (lerLE(registro, kPosicaoResumo, 8) == resumoBytes(std::string_view(registro).substr(0, kPosicaoResumo)))
          marcas.push_back({static_cast<int64_t>(lerLE(registro, kPosicaoEntrada, 8)),
                            static_cast<int64_t>(lerLE(registro, kPosicaoQuantas, 8)),
                            static_cast<int64_t>(lerLE(registro, kPosicaoOnde, 8)),
                            lerLE(registro, kPosicaoDispositivo, 8), lerLE(registro, kPosicaoInode, 8),
                            static_cast<int64_t>(lerLE(registro, kPosicaoAlterado, 8))});
      } else if (registroInteiro(registro)) {
        guardadas.push_back({registro, "(guardada em " + caminho + ")", true, true, entrada});
      } else {
        incompleta = true;
      }
    }
    ambiente.FecharArquivo(fd);
  }
  if (erro != 0 && erro != guardaIlegivel_)
    gravarLog("Mensagens pendentes \"" + caminho + "\" não podem ser lidas. Erro: " + textoErro(erro) + ". " +
              conselhoArquivoProprio(erro) +
              (erro == kErroNaoRegular ? " Senão, as mensagens que ficarem pendentes tomam o seu lugar."
                                       : " Ele não é apagado nem substituído: até que possa ser lido, as mensagens "
                                         "que ficarem pendentes ficam só na memória do serviço e no log."));
  // A link, FIFO or folder holds no record: the queue takes its place.
  if (erro != 0 && erro != kErroNaoRegular) {
    guardaIlegivel_ = erro;
    return false;
  }
  // A death or a cut after their write into the message file, before this
  // file was written anew: the ones it took are not given again.
  if (!guardadas.empty()) {
    size_t incertas = 0;
    const int64_t dadas = antiga ? JaEntreguesPelaRegraAntiga(guardadas, ambiente)
                                 : JaEntregues(guardadas, marcas, inicial_, ambiente, incertas);
    if (dadas < 0) {
      const int falha = errno != 0 ? errno : EIO;
      if (falha != erroEntregues_)
        gravarLog("Mensagens pendentes \"" + caminho + "\" aguardam: " + caminhoInterligacao() +
                  " não pode ser lido para saber quais delas ele já tem. Erro: " + textoErro(falha) + ".");
      erroEntregues_ = falha;
      return false;
    }
    erroEntregues_ = 0;
    if (dadas > 0) {
      gravarLog(std::to_string(dadas) + " mensagens pendentes guardadas em " + caminho + " já estavam em " +
                caminhoInterligacao() + ": não são gravadas de novo.");
      guardaAtrasada_ = true;
    }
    if (incertas > 0)
      gravarLog(std::to_string(incertas) + " mensagens pendentes guardadas em " + caminho +
                " começaram a ser gravadas em " + caminhoInterligacao() +
                ", que foi esvaziado ou substituído desde então: não se sabe se ele as tinha, e são gravadas de novo.");
  }
  if (guardaIlegivel_ != 0 && erro == 0)
    gravarLog("Mensagens pendentes \"" + caminho + "\" lidas: as mensagens que ficarem pendentes voltam a ser "
              "guardadas nele.");
  guardaIlegivel_ = erro;
  guardaLida_ = true;
  inicial_.reset();
  guardaExiste_ = fd >= 0;
  entradas_ = fd >= 0 ? inteiras / static_cast<int64_t>(interligacao::kTamanho) : 0;
  if (incompleta || parcial) gravarLog("Mensagem pendente incompleta em " + caminho + ": descartada.");
  if (parcial) {
    // Cut off: the next entry goes where the broken one starts, in step with the others.
    const int f = abrirProprio(caminho, O_WRONLY | O_CLOEXEC);
    const bool ok = f >= 0 && ambiente.TruncarArquivo(f, inteiras) && ambiente.SincronizarDados(f);
    if (f >= 0) ambiente.FecharArquivo(f);
    if (!ok) {
      entradas_ = -1;
      guardaFalhou_ = true;
    }
  }
  if (!guardadas.empty())
    gravarLog(std::to_string(guardadas.size()) + " mensagens pendentes de uma execução anterior, guardadas em " +
              caminho + ", aguardam " + caminhoInterligacao() + ".");
  for (auto p = guardadas.rbegin(); p != guardadas.rend(); ++p) fila_.push_front(std::move(*p));
  // The file keeps what this run drops, until it is written anew.
  while (fila_.size() > maximo_) {
    fila_.pop_front();
    guardaAtrasada_ = true;
  }
  return true;
}

// The rule: a kept record was given only when the message file holds it
// whole at the very offset a mark put on the disk before its write named
// for it. The same bytes elsewhere may be another message (the same file's
// success given again within the minute is byte for byte the same), and a
// match that runs from the first kept record loses every later one whose
// first did not land. Each one is looked at alone: those a cut left broken
// or never wrote are written again, the others are dropped.
int64_t TInterligacoesPendentes::JaEntregues(std::deque<Pendente>& guardadas, const std::vector<Marca>& marcas,
                                             const std::optional<TEstadoArquivo>& inicial, TAmbiente& ambiente,
                                             size_t& incertas) {
  incertas = 0;
  if (marcas.empty()) return 0;
  const int fd = abrirRegular(caminhoInterligacao(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) return -1;
  TEstadoArquivo agora;
  if (fd >= 0 && !estadoDescritor(fd, agora)) {
    const int erro = errno;
    ambiente.FecharArquivo(fd);
    errno = erro;
    return -1;
  }
  const auto tamanho = static_cast<int64_t>(interligacao::kTamanho);
  std::vector<char> estado(guardadas.size(), 0);  // 1 given, 2 not known
  std::string bytes(interligacao::kTamanho, '\0');
  int erro = 0;
  const TEstadoArquivo& achado = inicial ? *inicial : agora;
  for (const Marca& m : marcas) {
    // Another file at its name, or this one cut below where the write
    // started, or back at that size and touched since: emptied or replaced
    // after the mark, nothing tells whether the records had reached it.
    const bool mesma = fd >= 0 && achado.tamanho >= 0 && achado.dispositivo == m.dispositivo &&
                       achado.inode == m.inode && agora.dispositivo == m.dispositivo && agora.inode == m.inode &&
                       agora.tamanho >= m.posicao &&
                       (achado.tamanho > m.posicao || (achado.tamanho == m.posicao && achado.alterado == m.alterado));
    for (int64_t i = 0; i < m.quantas && erro == 0; ++i) {
      const auto p = std::lower_bound(guardadas.begin(), guardadas.end(), m.entrada + i,
                                      [](const Pendente& g, int64_t e) { return g.entrada < e; });
      if (p == guardadas.end() || p->entrada != m.entrada + i) continue;
      char& e = estado[static_cast<size_t>(p - guardadas.begin())];
      if (e == 1) continue;
      if (!mesma) {
        e = 2;
        continue;
      }
      const int64_t onde = m.posicao + i * tamanho;
      if (onde + tamanho > agora.tamanho) continue;
      size_t lidos = 0;
      if (!lerAteOFim(ambiente, fd, bytes.data(), bytes.size(), onde, lidos)) {
        erro = errno != 0 ? errno : EIO;
        break;
      }
      if (lidos == bytes.size() && bytes == p->registro) e = 1;
    }
  }
  // Read back from a dead run's writes, they may not be on the disk yet: only
  // flushed are they left out of the kept file.
  const bool firmes = erro != 0 || std::find(estado.begin(), estado.end(), 1) == estado.end() ||
                      ambiente.SincronizarDados(fd);
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (erro != 0) {
    errno = erro;
    return -1;
  }
  std::deque<Pendente> restam;
  for (size_t i = 0; i < guardadas.size(); ++i) {
    if (estado[i] == 1 && firmes) continue;
    if (estado[i] == 2) ++incertas;
    restam.push_back(std::move(guardadas[i]));
  }
  const auto dadas = static_cast<int64_t>(guardadas.size() - restam.size());
  guardadas = std::move(restam);
  return dadas;
}

// The entry of a mark, with its digest.
std::string TInterligacoesPendentes::BytesDaMarca(const Marca& m) {
  using namespace guarda_pendentes;
  std::string marca(interligacao::kTamanho, '\0');
  std::memcpy(marca.data(), kMarca, sizeof kMarca);
  gravarLE(marca, kPosicaoEntrada, static_cast<uint64_t>(m.entrada), 8);
  gravarLE(marca, kPosicaoQuantas, static_cast<uint64_t>(m.quantas), 8);
  gravarLE(marca, kPosicaoOnde, static_cast<uint64_t>(m.posicao), 8);
  gravarLE(marca, kPosicaoDispositivo, m.dispositivo, 8);
  gravarLE(marca, kPosicaoInode, m.inode, 8);
  gravarLE(marca, kPosicaoAlterado, static_cast<uint64_t>(m.alterado), 8);
  gravarLE(marca, kPosicaoResumo, resumoBytes(std::string_view(marca).substr(0, kPosicaoResumo)), 8);
  return marca;
}

// An older release's kept file holds no mark: its own rule, with which that
// release wrote it, tells which of them the message file took: the kept
// records in their order, found one after the other in it (a later copy of
// the first one is where they went). It cannot tell a success given before
// from the same bytes kept, which this release's marks can.
int64_t TInterligacoesPendentes::JaEntreguesPelaRegraAntiga(std::deque<Pendente>& guardadas, TAmbiente& ambiente) {
  const int fd = abrirRegular(caminhoInterligacao(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  constexpr size_t kPorLeitura = 32;  // records a read
  std::string bytes(kPorLeitura * interligacao::kTamanho, '\0');
  size_t dadas = 0;
  int erro = 0;
  for (int64_t posicao = 0; dadas < guardadas.size();) {
    size_t lidos = 0;
    if (!lerAteOFim(ambiente, fd, bytes.data(), bytes.size(), posicao, lidos)) {
      erro = errno != 0 ? errno : EIO;
      break;
    }
    for (size_t p = 0; p + interligacao::kTamanho <= lidos && dadas < guardadas.size(); p += interligacao::kTamanho) {
      const std::string_view r(bytes.data() + p, interligacao::kTamanho);
      if (r == guardadas[dadas].registro)
        ++dadas;
      else if (r == guardadas.front().registro)
        dadas = 1;
    }
    if (lidos < bytes.size()) break;
    posicao += static_cast<int64_t>(lidos);
  }
  ambiente.FecharArquivo(fd);
  if (erro != 0) {
    errno = erro;
    return -1;
  }
  guardadas.erase(guardadas.begin(), guardadas.begin() + static_cast<std::ptrdiff_t>(dadas));
  return static_cast<int64_t>(dadas);
}

void TInterligacoesPendentes::Marcar(TArquivoCompartilhado& arquivo, int64_t inicio, TAmbiente& ambiente) {
  using namespace guarda_pendentes;
  if (guarda_.empty() || !guardaLida_ || !guardaExiste_ || guardaFalhou_ || entradas_ < 0) return;
  TEstadoArquivo id;
  if (!arquivo.Estado(id)) return;
  // One mark a run of kept entries that go one after the other.
  std::vector<Marca> marcas;
  int64_t onde = inicio;
  bool seguida = false;  // the record before went too, kept and marked
  for (const Pendente& p : fila_) {
    const bool guardada = p.guardada && p.entrada >= 0;
    if (guardada && seguida && marcas.back().entrada + marcas.back().quantas == p.entrada)
      ++marcas.back().quantas;
    else if (guardada)
      marcas.push_back({p.entrada, 1, onde, id.dispositivo, id.inode, id.alterado});
    seguida = guardada;
    onde += static_cast<int64_t>(interligacao::kTamanho);
  }
  std::string entradas;
  for (const Marca& m : marcas) entradas += BytesDaMarca(m);
  // Unmarked, the records still go: a start after a cut gives them again.
  if (!entradas.empty()) AcrescentarGuarda(entradas, ambiente);
}

bool TInterligacoesPendentes::AcrescentarGuarda(const std::string& entradas, TAmbiente& ambiente) {
  const int fd = abrirProprio(guarda_, O_WRONLY | O_APPEND | O_CLOEXEC);
  const bool ok = fd >= 0 && escreverTudo(fd, entradas) && ambiente.SincronizarDados(fd);
  const int erro = errno;
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (ok && entradas_ >= 0) {
    entradas_ += static_cast<int64_t>(entradas.size() / interligacao::kTamanho);
  } else if (!ok) {
    entradas_ = -1;  // what of them went is not known: the file is written anew next
    if (!guardaFalhou_)
      gravarLog("Não foi possível guardar as mensagens pendentes em " + guarda_ + ": " + textoErro(erro) +
                ". Ficam só na memória do serviço.");
  }
  guardaFalhou_ = !ok;
  errno = erro;
  return ok;
}

void TInterligacoesPendentes::Guardar(TAmbiente& ambiente, bool inteira) {
  if (guarda_.empty()) return;
  if (!guardaLida_) {
    // What it holds is not known: never written over nor removed. Read again now.
    if (!LerGuarda(ambiente)) return;
    inteira = true;
  }
  if (fila_.empty()) {
    if (guardaExiste_ && excluirArquivo(guarda_)) {
      guardaExiste_ = false;
      entradas_ = 0;
    }
    guardaAtrasada_ = guardaExiste_;
    return;
  }
  if (!inteira) {
    // The new record appended: a queue that waits for hours costs a record a
    // message, not the whole queue. Records the message file took and did not
    // flush yet stay in the file until it is written anew.
    Pendente& p = fila_.back();
    const int64_t entrada = entradas_;
    p.guardada = AcrescentarGuarda(p.registro, ambiente);
    p.entrada = p.guardada ? entrada : -1;
    return;
  }
  // Whole beside, then renamed over the old one: a death leaves the old queue or the new.
  const std::string novo = guarda_ + ".novo";
  const int fd = abrirTemporarioProprio(novo, O_WRONLY | O_TRUNC | O_CLOEXEC, 0640);
  // Its first entry tells this release's file from an older one's.
  std::string tudo = BytesDaMarca({});
  for (const Pendente& p : fila_) tudo += p.registro;
  bool ok = fd >= 0 && escreverTudo(fd, tudo) && ambiente.SincronizarDados(fd);
  int erro = errno;
  if (fd >= 0) ambiente.FecharArquivo(fd);
  if (ok && !moverArquivo(novo, guarda_, true)) {
    ok = false;
    erro = errno;
  }
  if (ok) {
    if (!guardaExiste_) sincronizarPasta(guarda_.substr(0, guarda_.rfind('/') + 1));
    guardaExiste_ = true;
    guardaAtrasada_ = false;
    entradas_ = 1;
    for (Pendente& p : fila_) {
      p.guardada = true;
      p.entrada = entradas_++;
    }
  } else {
    excluirArquivo(novo);
  }
  if (!ok && !guardaFalhou_)
    gravarLog("Não foi possível guardar as mensagens pendentes em " + guarda_ + ": " + textoErro(erro) +
              ". Ficam só na memória do serviço.");
  guardaFalhou_ = !ok;
}

TInterligacoesPendentes::TLote::TLote(TInterligacoesPendentes& pendentes) : pendentes_(pendentes) {
  if (pendentes_.lote_) return;
  pendentes_.lote_ = this;
  ativo_ = true;
}

TInterligacoesPendentes::TLote::~TLote() {
  if (!ativo_) return;
  pendentes_.lote_ = nullptr;
  if (escrito_) pendentes_.Firmar(arquivo_, tamanho_);
  arquivo_.Fechar();
}

void TInterligacoesPendentes::Firmar(TArquivoCompartilhado& arquivo, int64_t tamanho) {
  const std::string caminho = caminhoInterligacao();
  const bool firme = fim_.Firmar(arquivo, tamanho, ambiente());
  if (firme)
    falhaDescarga_.clear();
  else
    InformarFalha(falhaDescarga_, "Falha na descarga de " + caminho, arquivo.Erro());
  if (pastaPendente_ && sincronizarPasta(caminho.substr(0, caminho.rfind('/') + 1))) pastaPendente_ = false;
  // Only records on the disk leave the kept file: a power cut loses neither copy.
  if (firme && guardaAtrasada_) Guardar(ambiente(), true);
}

void TInterligacoesPendentes::InformarFalha(std::string& informada, const std::string& falha, int erro) {
  const std::string linha = "Erro ao gravar na tabela de log. " + falha + " (" + std::strerror(erro) + ")";
  if (linha == informada) return;
  informada = linha;
  gravarLog(linha);
}

int64_t TInterligacoesPendentes::AbrirParaAcrescentar(TArquivoCompartilhado& arquivo, TAmbiente& ambiente,
                                                      bool esperar) {
  const std::string caminho = caminhoInterligacao();
  const bool existia = arquivoExiste(caminho);
  bool aberto = abrirInterligacao(arquivo);
  // Only a file another program holds frees itself.
  for (int t = 0; !aberto && esperar && arquivo.Erro() == kErroCompartilhamento && t < kTentativasInterligacao; ++t) {
    ambiente.Dormir(kEsperaInterligacao);
    aberto = abrirInterligacao(arquivo);
  }
  erro_ = aberto || arquivo.Erro() == kErroCompartilhamento ? 0 : arquivo.Erro();
  // A link (or a FIFO, a folder) at its name is never written through: the
  // operator is told once what to put there.
  if (erro_ == kErroNaoRegular && !naoRegularInformado_)
    gravarLog("O arquivo " + caminho + " não é um arquivo comum." + conselhoSeNaoRegular(erro_) +
              " Até lá, as mensagens ficam pendentes.");
  naoRegularInformado_ = erro_ == kErroNaoRegular;
  if (!aberto) return -1;
  if (!existia) pastaPendente_ = true;
  int64_t tamanho = arquivo.PosicionarFim();
  if (tamanho < 0) {
    erro_ = arquivo.Erro();
    InformarFalha(falhaEscrita_, "Falha na escrita de " + caminho, erro_);
    arquivo.Fechar();
    return -1;
  }
  // The run's first open: what a cut took of the end is put back first.
  if (fim_.Devido() && (!fim_.Conferir(&arquivo, tamanho, ambiente) || !arquivo.Posicionar(tamanho))) {
    arquivo.Fechar();
    return -1;
  }
  // KESH reads the file in whole records: one appended after a broken one
  // would be read out of step, and so would every later one.
  if (tamanho % static_cast<int64_t>(interligacao::kTamanho) != 0) {
    if (!desalinhadoInformado_)
      gravarLog("O arquivo " + caminho + " tem " + std::to_string(tamanho) + " bytes, que não são registros de " +
                std::to_string(interligacao::kTamanho) + " bytes inteiros: nenhuma mensagem é acrescentada a ele "
                "até que seja corrigido; as mensagens ficam pendentes.");
    desalinhadoInformado_ = true;
    arquivo.Fechar();
    return -1;
  }
  desalinhadoInformado_ = false;
  return tamanho;
}

bool TInterligacoesPendentes::Descarregar(TAmbiente& ambiente, bool esperar) {
  if (fila_.empty()) return true;
  TArquivoCompartilhado proprio;
  TArquivoCompartilhado& arquivo = lote_ ? lote_->arquivo_ : proprio;
  int64_t tamanho = 0;
  if (arquivo.Aberto()) {
    tamanho = lote_->tamanho_;
  } else {
    tamanho = AbrirParaAcrescentar(arquivo, ambiente, esperar);
    if (tamanho < 0) return false;
  }
  // The append announced first, with the flushed bytes of the block it starts in.
  if (!(lote_ && lote_->escrito_)) fim_.Proteger(arquivo, tamanho, ambiente);
  Marcar(arquivo, tamanho, ambiente);
  bool falhou = false;
  size_t informadas = 0;
  const int64_t inicio = tamanho;
  while (!fila_.empty()) {
    const Pendente& p = fila_.front();
    if (arquivo.Escrever(p.registro.data(), p.registro.size()) != static_cast<int64_t>(p.registro.size())) {
      // A record is written whole or not at all: the part that went is taken back.
      erro_ = arquivo.Erro();
      arquivo.Truncar(tamanho);
      InformarFalha(falhaEscrita_, "Falha na escrita de " + caminhoInterligacao(), erro_);
      falhou = true;
      break;
    }
    tamanho += static_cast<int64_t>(p.registro.size());
    fim_.Escrito(p.registro);
    falhaEscrita_.clear();
    if (p.informado) ++informadas;
    fila_.pop_front();
    guardaAtrasada_ = guardaAtrasada_ || guardaExiste_;
  }
  // Kept open for the batch's next record only while every write went whole;
  // flushed once, when it closes.
  const bool escrito = tamanho > inicio || (lote_ && lote_->escrito_);
  if (lote_ && !falhou) {
    lote_->tamanho_ = tamanho;
    lote_->escrito_ = escrito;
  } else {
    // An append announced is told ended before the file is let go, even with no record.
    if (escrito || fim_.EmCurso()) Firmar(arquivo, tamanho);
    if (lote_) lote_->escrito_ = false;
    arquivo.Fechar();
  }
  if (informadas > 0)
    gravarLog("Gravadas em " + caminhoInterligacao() + " " + std::to_string(informadas) +
              " mensagens que estavam pendentes.");
  return fila_.empty();
}

void TColecaoMensagens::SetPeriodo(const std::string& periodo) { periodo_ = periodo.substr(0, kSalaPeriodo); }

int32_t TColecaoMensagens::GetPeriodo() const { return lerInteiro32Def(periodo_, 0); }

void TColecaoMensagens::SetCNPJ(const std::string& cnpj) { cnpj_ = cnpj.substr(0, kSalaCnpj); }

void TColecaoMensagens::SetIdentificador(const std::string& identificador) {
  identificador_ = identificador.substr(0, kSalaIdentificador);
}
