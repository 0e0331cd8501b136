#include "Principal1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <set>

#include "Arquivos1.h"
#include "ChaveArquivo1.h"
#include "ControleServico1.h"
#include "Diario1.h"
#include "LacoEventos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Processo1.h"
#include "Relogio1.h"
#include "TArquivoSpedQV1.h"
#include "TControleVersao1.h"
#include "TDocumento1.h"
#include "TEscrituracaoServico1.h"
#include "TInventario1.h"
#include "TLancamento1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"
#include "TValidacoes1.h"
#include "TEnvioMensagem1.h"
#include "TextoAnsi1.h"

namespace {

constexpr int32_t kTipoErro = 1;
constexpr int32_t kTipoSucesso = 2;
constexpr const char* kTextoFaltaMemoria = "Out of memory";

// Another handle writes the file (or holds it exclusively): its producer is not done.
class EArquivoEmUso : public Exception {
 public:
  using Exception::Exception;
};

// Opens an import file to read it, as its producer lets others read.
void abrirArquivoImportacao(const std::string& caminho, TArquivoCompartilhado& arquivo) {
  if (!arquivo.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
    if (arquivo.Erro() == kErroCompartilhamento) throw EArquivoEmUso("Arquivo \"" + caminho + "\" em uso.");
    throw Exception("Não foi possível abrir o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
  }
}

// The file's whole text as the run-time's loader gives it (Windows-1252);
// false, with no text, when the file holds more than limite bytes.
// From the handle aberto when given (still at its start), which is closed once
// the file is read whole; inicio, when given, holds the first bytes read
// through that handle: when they are as many as the file holds, they are the file.
bool lerTextoArquivo(const std::string& caminho, int64_t limite, std::string& texto, int64_t& tamanho,
                     TArquivoCompartilhado* aberto = nullptr, std::optional<std::string>* inicio = nullptr) {
  TArquivoCompartilhado proprio;
  if (!aberto) abrirArquivoImportacao(caminho, proprio);
  TArquivoCompartilhado& arquivo = aberto ? *aberto : proprio;
  tamanho = arquivo.Tamanho();
  if (tamanho > limite) return false;
  std::string bytes;
  char buf[65536];
  const bool lido = aberto && inicio && *inicio && tamanho >= 0 && (*inicio)->size() == static_cast<size_t>(tamanho);
  if (lido) bytes = std::move(**inicio);
  while (!lido) {
    int64_t n = arquivo.Ler(buf, sizeof buf);
    if (n < 0) throw Exception("Não foi possível ler o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // Grown past the limit while it was read.
    if (static_cast<int64_t>(bytes.size()) > limite) {
      tamanho = static_cast<int64_t>(bytes.size());
      return false;
    }
    // Short, with the size the open found read: a read inside returned
    // nothing, so the end is reached. Short of it, a read failed: tried again.
    if (static_cast<size_t>(n) < sizeof buf && static_cast<int64_t>(bytes.size()) >= tamanho) break;
  }
  arquivo.Fechar();
  texto = decodificarTextoArquivo(bytes);
  return true;
}

// The file's first line (Windows-1252), read from its first bytes only: a
// huge file costs no more than a small one.
// From the handle aberto when given, which is left where it was; the bytes
// read go to lidos when given.
std::string lerPrimeiraLinha(const std::string& caminho, TArquivoCompartilhado* aberto = nullptr,
                             std::optional<std::string>* lidos = nullptr) {
  constexpr size_t kMaximo = 64 * 1024;  // even: a UTF-16 text is not cut inside a character
  TArquivoCompartilhado proprio;
  if (!aberto) abrirArquivoImportacao(caminho, proprio);
  std::string bytes(kMaximo, '\0');
  int64_t n = aberto ? aberto->LerEm(0, bytes.data(), bytes.size()) : proprio.Ler(bytes.data(), bytes.size());
  TArquivoCompartilhado& arquivo = aberto ? *aberto : proprio;
  if (n < 0) throw Exception("Não foi possível ler o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
  bytes.resize(static_cast<size_t>(n));
  std::vector<std::string> linhas = dividirLinhas(decodificarTextoArquivo(bytes));
  if (lidos) *lidos = std::move(bytes);
  return linhas.empty() ? std::string() : linhas[0];
}

std::string pastaPrograma() { return obterPastaExecutavel() + "/"; }

bool ehNao(const std::string& valor) { return maiusculasAnsi(valor) == "NAO"; }

template <class TIdentidade>
bool identidade(const std::string& caminho, TIdentidade& id) {
  struct stat st;
  if (::lstat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id.dispositivo = st.st_dev;
  id.inode = st.st_ino;
  id.tamanho = st.st_size;
  id.modificado = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// What the cycle sees of a listed file just before it is processed or moved.
enum class TSituacaoArquivo { Pronta, EmGravacao, Ausente };

// A file that another handle writes, or that changed (size, time, the file
// itself) since it was listed, is still being written: reading it now would
// refuse a file its producer has not finished. A reader that denies writing is
// refused while any writer holds the file.
// A ready file's probe is left open in aberto when given: the reads that
// follow take the very file that was looked at, without opening it again.
TSituacaoArquivo situacaoArquivo(const std::string& caminho, const TEstadoArquivo& listado,
                                 TArquivoCompartilhado* aberto = nullptr) {
  TEstadoArquivo atual;
  if (!estadoArquivo(caminho, atual)) return TSituacaoArquivo::Ausente;
  if (atual.dispositivo != listado.dispositivo || atual.inode != listado.inode || atual.tamanho != listado.tamanho ||
      atual.modificado != listado.modificado)
    return TSituacaoArquivo::EmGravacao;
  TArquivoCompartilhado propria;
  TArquivoCompartilhado& sonda = aberto ? *aberto : propria;
  if (!sonda.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false))
    return sonda.Erro() == kErroCompartilhamento ? TSituacaoArquivo::EmGravacao : TSituacaoArquivo::Pronta;
  return TSituacaoArquivo::Pronta;
}

// The state left by a service that died while it processed a file: the count
// of interruptions and the file's path (empty between files), then the
// records after it (a kept booking, the moves owed), each after a NUL.
enum class TLeituraEmProcesso { Ausente, Lida, Danificada };
TLeituraEmProcesso lerEmProcesso(const std::string& arquivo, std::string& caminho, int32_t& interrupcoes,
                                 std::vector<std::string>& registros) {
  TArquivoCompartilhado estado;
  if (!estado.Abrir(arquivo, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false))
    return estado.Erro() == ENOENT ? TLeituraEmProcesso::Ausente : TLeituraEmProcesso::Danificada;
  constexpr size_t kMaximo = 8192;              // a count and one path
  constexpr size_t kMaximoRegistros = 1 << 20;  // and the records
  std::string texto(kMaximo + kMaximoRegistros + 1, '\0');
  int64_t n = estado.Ler(texto.data(), texto.size());
  if (n < 0 || static_cast<size_t>(n) > kMaximo + kMaximoRegistros) return TLeituraEmProcesso::Danificada;
  texto.resize(static_cast<size_t>(n));
  if (const size_t nulo = texto.find('\0'); nulo != std::string::npos) {
    for (size_t p = nulo + 1; p <= texto.size();) {
      const size_t fim = std::min(texto.find('\0', p), texto.size());
      if (fim > p) registros.push_back(texto.substr(p, fim - p));
      p = fim + 1;
    }
    texto.resize(nulo);
  }
  if (texto.size() > kMaximo) return TLeituraEmProcesso::Danificada;
  size_t quebra = texto.find('\n');
  if (quebra == std::string::npos) return TLeituraEmProcesso::Danificada;
  std::string contagem = texto.substr(0, quebra);
  caminho = texto.substr(quebra + 1);
  bool digitos = !contagem.empty();
  for (char c : contagem) digitos = digitos && c >= '0' && c <= '9';
  if (!digitos || !lerInteiro32(contagem, interrupcoes) || (caminho.empty() && registros.empty()) ||
      (!caminho.empty() && caminho[0] != '/'))
    return TLeituraEmProcesso::Danificada;
  return TLeituraEmProcesso::Lida;
}

// The records of the state: a kept booking of the file being processed,
//   "FEITO <mark, 16 hex digits> <file kind> <device> <inode> <size> <modified> <company folder>"
// and a move owed,
//   "MOVER <device> <inode> <size> <modified> <target path>"
// the numbers those of the file's identity.
constexpr const char* kRegistroFeito = "FEITO";
constexpr const char* kRegistroMover = "MOVER";

// The record's words after its kind, each ended by a space, and what follows
// the last; false when it has fewer.
bool palavrasRegistro(const std::string& registro, const char* tipo, size_t quantas, std::vector<std::string>& palavras,
                      std::string& resto) {
  const std::string inicio = std::string(tipo) + " ";
  if (registro.rfind(inicio, 0) != 0) return false;
  size_t p = inicio.size();
  for (size_t i = 0; i < quantas; ++i) {
    const size_t espaco = registro.find(' ', p);
    if (espaco == std::string::npos || espaco == p) return false;
    palavras.push_back(registro.substr(p, espaco - p));
    p = espaco + 1;
  }
  resto = registro.substr(p);
  return !resto.empty();
}

template <class T>
bool lerNumeroRegistro(const std::string& texto, T& valor, int base = 10) {
  const char* fim = texto.data() + texto.size();
  const auto [ptr, ec] = std::from_chars(texto.data(), fim, valor, base);
  return ec == std::errc() && ptr == fim;
}

std::string textoIdentidade(uint64_t dispositivo, uint64_t inode, int64_t tamanho, int64_t modificado) {
  return std::to_string(dispositivo) + " " + std::to_string(inode) + " " + std::to_string(tamanho) + " " +
         std::to_string(modificado);
}

template <class TIdentidade>
bool lerIdentidade(const std::vector<std::string>& palavras, size_t desde, TIdentidade& id) {
  return lerNumeroRegistro(palavras[desde], id.dispositivo) && lerNumeroRegistro(palavras[desde + 1], id.inode) &&
         lerNumeroRegistro(palavras[desde + 2], id.tamanho) && lerNumeroRegistro(palavras[desde + 3], id.modificado);
}

// The success message that a kept booking of the file kind gave.
std::string mensagemSucesso(int32_t tipo) {
  switch (tipo) {
    case TArquivoSpedQV::kInventario:
      return TInventario::kMensagemSucesso;
    case TArquivoSpedQV::kMovimentoCombustivel:
      return TMovimentoDiarioCombustivel::kMensagemSucesso;
    case TArquivoSpedQV::kBombas:
      return TMovimentoBomba::kMensagemSucesso;
    case TArquivoSpedQV::kOperacoesCartao:
      return TMovimentoOperacaoCartao::kMensagemSucesso;
    case TArquivoSpedQV::kPagamentosEletronicos:
      return TMovimentoPagamentoEletronico::kMensagemSucesso;
    case TArquivoSpedQV::kRendimentosPagos:
      return TMovimentoRendimentoPago::kMensagemSucesso;
    default:
      return TDocumento::kMensagemSucesso;
  }
}

// A folder for the service's files, its name flushed with its parent when it
// is created: a file moved into it must not vanish with it after a power cut.
void criarPastaDuravel(const std::string& pasta) {
  // The folders that hold a new name: the parent of each one created.
  std::vector<std::string> pais;
  for (std::string p = pasta;;) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.size() <= 1 || pastaExiste(p)) break;
    p.erase(p.rfind('/') + 1);
    pais.push_back(p);
  }
  if (pais.empty() || !criarPastas(pasta)) return;
  for (auto p = pais.rbegin(); p != pais.rend(); ++p) sincronizarPasta(*p);
}

// Whether the path is the data folder followed by plain folders: no link, no
// "." or "..". Such a path resolves inside the data folder, wherever that one
// resolves to, and one look at each folder below it tells.
bool pastasSimplesAbaixo(const std::string& pasta, std::string raiz) {
  if (raiz.empty()) return false;
  if (raiz.back() != '/') raiz += '/';
  if (pasta.compare(0, raiz.size(), raiz) != 0) return false;
  std::string caminho = raiz;
  bool alguma = false;
  for (size_t i = raiz.size(); i < pasta.size();) {
    size_t fim = pasta.find('/', i);
    if (fim == std::string::npos) fim = pasta.size();
    const std::string nome = pasta.substr(i, fim - i);
    i = fim + 1;
    if (nome.empty()) continue;
    if (nome == "." || nome == "..") return false;
    caminho += nome;
    struct stat st;
    if (::lstat(caminho.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    caminho += '/';
    alguma = true;
  }
  return alguma;
}

// Whether the folder resolves to a place inside the data folder.
bool dentroDe(const std::string& pasta, const std::string& raiz) {
  if (pastasSimplesAbaixo(pasta, raiz)) return true;
  char a[PATH_MAX], b[PATH_MAX];
  if (!::realpath(pasta.c_str(), a) || !::realpath(raiz.c_str(), b)) return false;
  std::string p = a, r = b;
  if (r.back() != '/') r += '/';
  if (p.back() != '/') p += '/';
  return p.compare(0, r.size(), r) == 0;
}

// The marker of one file: created or truncated, held open without sharing,
// deleted when the file is done (only when this service created it). The
// empty file kept beside the program is moved into place when no marker is
// there, and back when the file is done: a new file and a removal for every
// import file cost more than some files' whole booking on some file systems.
class TMarcadorArquivo {
 public:
  TMarcadorArquivo(std::string caminho, std::string livre)
      : caminho_(std::move(caminho)), livre_(std::move(livre)) {
    if (!livre_.empty()) ambiente().RenomearArquivo(livre_, caminho_, false);
    if (arquivo_.Abrir(caminho_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true))
      arquivo_.Truncar(0);
  }
  ~TMarcadorArquivo() { Liberar(); }
  void Liberar() {
    if (!arquivo_.Aberto()) return;
    arquivo_.Fechar();
    if (livre_.empty() || !ambiente().RenomearArquivo(caminho_, livre_, true)) excluirArquivo(caminho_);
  }

 private:
  std::string caminho_;
  std::string livre_;
  TArquivoCompartilhado arquivo_;
};

// The keys of Config.ini with the defaults their reads take when missing.
struct TPadraoConfiguracao {
  const char* secao;
  const char* chave;
  const char* padrao;
};
constexpr TPadraoConfiguracao kPadroesConfiguracao[] = {
    {"EMPRESA", "Cnpj", ""},
    {"EMPRESA", "Software", "KESH"},
    {"EMPRESA", "CnpjExcecaoIcms", ""},
    {"SOCKET", "Endereco", ""},
    {"SOCKET", "Porta", "80"},
    {"SOCKET", "Enviar", "sim"},
    {"TEMPO", "Intervalo", "10000"},
    {"GERAL", "IniciarGaro", "nao"},
    {"GERAL", TServicoVORX::kChaveTamanhoMaximo, "512"},
    {"GERAL", TServicoVORX::kChaveEsperaArquivo, "5"},
    {"TULK", "Enviar", "nao"},
    {"TULK", "PortaBanco", ""},
    {"TULK", "Monitorar", "nao"},
};
// The sections a Config.ini the service creates holds.
constexpr const char* kSecoesConfiguracao[] = {"EMPRESA", "SOCKET", "TEMPO", "GERAL"};

std::unique_ptr<IEnvioMensagem> criarEnvioPadrao(const TConfiguracaoEnvio& c) {
  auto envio = std::make_unique<TEnvioMensagem>();
  envio->SetEndereco(c.Endereco);
  envio->SetPorta(c.Porta);
  envio->SetEnviarSocket(c.EnviarSocket);
  envio->SetEnviarBanco(c.EnviarBanco);
  envio->SetPortaBanco(c.PortaBanco);
  return envio;
}

}  // namespace

int32_t TDadosBaseKesh::CarregaDados(TArquivoSpedQV& arquivo) { return dados_.CarregaDados(arquivo); }

bool TDadosBaseKesh::EmpresaSped() const {
  return dados_.GetEmpresa() && dados_.GetEmpresa()->GetParametroSped() != 0;
}

TServicoVORX::TServicoVORX(TDependenciasServico dependencias)
    : dependencias_(std::move(dependencias)),
      laco_(dependencias_.Laco ? dependencias_.Laco : &lacoPrincipal()),
      controle_(dependencias_.Controle) {
  fabricaDespacho_ = dependencias_.CriarFabricaDespacho ? dependencias_.CriarFabricaDespacho() : fabricaDespachoPadrao();
  escrituracao_ = dependencias_.Escrituracao;
  if (!escrituracao_) {
    escrituracaoPropria_ = criarEscrituracaoServico();
    escrituracao_ = escrituracaoPropria_.get();
  }
  if (!controle_) {
    controlePadrao_ = std::make_unique<TControleSystemd>();
    controle_ = controlePadrao_.get();
  }
  RegistrarVersao();
  AumentarPrioridade();
  AbrirConfiguracao();
  LerConfiguracao();
}

void TServicoVORX::RegistrarVersao() {
  if (dependencias_.RegistrarVersao) {
    dependencias_.RegistrarVersao();
    return;
  }
  TControleVersao controle(lerConfiguracaoVersao(), pastaPrograma());
  controle.EnviarHistorico();
}

TServicoVORX::~TServicoVORX() { DesarmarTimer(); }

void TServicoVORX::AumentarPrioridade() { aumentarPrioridadeProcesso(); }

void TServicoVORX::AbrirConfiguracao() {
  std::string caminho = pastaPrograma() + kArquivoConfiguracao;
  if (arquivoExiste(caminho)) {
    configuracao_ = std::make_unique<TIniFile>(caminho);
    VerificarConfiguracao();
    return;
  }
  {
    TArquivoCompartilhado novo;
    novo.Abrir(caminho, TAcessoArquivo::Escrita, TCompartilhamento::NegarEscrita, true);
  }
  configuracao_ = std::make_unique<TIniFile>(caminho);
  TIniFile& ini = *configuracao_;
  ini.WriteString("EMPRESA", "Cnpj", "");
  ini.WriteString("EMPRESA", "Software", "");
  ini.WriteString("SOCKET", "Endereco", "");
  ini.WriteString("SOCKET", "Porta", "");
  ini.WriteString("SOCKET", "Enviar", "");
  ini.WriteString("TEMPO", "Intervalo", "");
  ini.WriteString("GERAL", "IniciarGaro", "nao");
  VerificarConfiguracao();  // the keys written, or a place where they cannot be
}

void TServicoVORX::VerificarConfiguracao() {
  if (!configuracao_) return;
  const std::string& caminho = configuracao_->FileName();
  TEstadoArquivo estado;  // missing, or no regular file: the empty state
  estadoArquivo(caminho, estado);
  if (configuracaoVerificada_ && estado == estadoConfiguracao_) return;
  configuracaoVerificada_ = true;
  estadoConfiguracao_ = estado;
  std::string defeitos = configuracao_->Problema();
  if (defeitos.empty())
    for (const char* secao : kSecoesConfiguracao)
      if (!configuracao_->SectionExists(secao))
        defeitos += (defeitos.empty() ? "não tem a seção [" : ", nem a seção [") + std::string(secao) + "]";
  if (defeitos.empty()) return;
  // The defaults named are those the reads take now: every key that is missing.
  std::string padroes, secao;
  for (const auto& p : kPadroesConfiguracao) {
    if (configuracao_->ValueExists(p.secao, p.chave)) continue;
    if (secao != p.secao) padroes += std::string(padroes.empty() ? "" : "; ") + "[" + p.secao + "] ";
    else padroes += ", ";
    padroes += std::string(p.chave) + "=" + p.padrao;
    secao = p.secao;
  }
  gravarLog("Configuração \"" + caminho + "\" " + defeitos +
            (padroes.empty() ? "." : ": valem os valores padrão " + padroes + "."));
}

void TServicoVORX::LerConfiguracao() {
  const TIniFile& ini = *configuracao_;
  TConfiguracaoEnvio c;
  c.EnviarSocket = maiusculasAnsi(ini.ReadString("SOCKET", "Enviar", "sim")) == "SIM";
  c.EnviarBanco = maiusculasAnsi(ini.ReadString("TULK", "Enviar", "nao")) == "SIM";
  if (!c.EnviarSocket && !c.EnviarBanco) return;
  c.Endereco = ini.ReadString("SOCKET", "Endereco", "");
  c.Porta = ini.ReadString("SOCKET", "Porta", "80");
  c.PortaBanco = ini.ReadString("TULK", "PortaBanco", "");
  envio_ = dependencias_.CriarEnvio ? dependencias_.CriarEnvio(c) : criarEnvioPadrao(c);
}

void TServicoVORX::ArmarTimer() {
  DesarmarTimer();
  armado_ = true;
  // An interval of 0 arms a timer that never fires.
  if (intervalo_ > 0) timer_ = laco_->AgendarTimer(intervalo_, true, [this]() { TratarTimer(); });
}

void TServicoVORX::DesarmarTimer() {
  if (timer_ != 0) laco_->CancelarTimer(timer_);
  timer_ = 0;
  armado_ = false;
}

bool TServicoVORX::ServiceStart() {
  parado_ = false;
  // A booking a death cut short is undone before KESH or a cycle reads its tables.
  recuperarDiariosPendentes();
  intervalo_ = lerInteiro32Def(configuracao_->ReadString("TEMPO", "Intervalo", "10000"), kIntervaloPadrao);
  ArmarTimer();
  ajustarAfinidade();
  return true;
}

void TServicoVORX::UmCiclo() {
  recuperarDiariosPendentes();
  TratarTimer();
}

bool travarInstancia(TTravaProcesso& trava, std::string& recusa) {
  const std::string caminho = pastaPrograma() + TServicoVORX::kArquivoInstancia;
  if (trava.Travar(caminho)) return true;
  recusa = trava.Erro() == kErroCompartilhamento
               ? "Outra instância do " + std::string(TServicoVORX::kNome) + " está em execução nesta instalação "
                 "(trava '" + caminho + "'): esta não foi iniciada."
               : "Não foi possível obter a trava de instância '" + caminho + "'. Erro: " + textoErro(trava.Erro()) +
                     ". O " + TServicoVORX::kNome + " não foi iniciado.";
  return false;
}

void TServicoVORX::ServiceExecute() {
  if (!parado_) laco_->Executar();
}

bool TServicoVORX::ServiceStop() {
  parado_ = true;
  DesarmarTimer();
  return true;
}

// ---- the import cycle ----

bool TServicoVORX::VerificarServicoGaro() {
  switch (controle_->Consultar(kServicoGaro)) {
    case TEstadoServico::GerenciadorIndisponivel:
      gravarLog("Não consegue abrir o gerenciador de tarefar para verificar se o GARO está executando");
      return true;
    case TEstadoServico::NaoInstalado:
      gravarLog("O Serviço do GARO não existe.");
      return true;
    case TEstadoServico::Executando:
      return true;
    case TEstadoServico::Parado:
      break;
  }
  return false;
}

void TServicoVORX::IniciarServicoGaro() {
  if (ehNao(configuracao_->ReadString("GERAL", "IniciarGaro", "nao"))) return;
  if (!VerificarServicoGaro()) controle_->Iniciar(kServicoGaro);
}

void TServicoVORX::GravarMonitoramento() {
  if (ehNao(configuracao_->ReadString("TULK", "Monitorar", "nao"))) return;
  TArquivoCompartilhado arquivo;
  if (arquivo.Abrir(pastaPrograma() + kArquivoMonitoramento, TAcessoArquivo::Escrita, TCompartilhamento::Livre,
                    true))
    arquivo.Truncar(0);
}

bool TServicoVORX::ImportacaoKeshAtiva() { return arquivoExiste(obterPastaDadosGerais() + kMarcadorKesh); }

TArquivoCompartilhado* TServicoVORX::ImportacaoAberta(const std::string& caminho) const {
  return importacaoAberta_ && importacaoAberta_->Aberto() && caminho == caminhoAberto_ ? importacaoAberta_ : nullptr;
}

std::string TServicoVORX::LerCnpjArquivo(const std::string& caminho) {
  try {
    TArquivoCompartilhado* aberto = ImportacaoAberta(caminho);
    std::string primeira = lerPrimeiraLinha(caminho, aberto, aberto ? &inicioAberto_ : nullptr);
    if (primeira.empty()) return std::string();
    std::string resto = primeira.substr(1);
    for (char& c : resto)
      if (c == '|') c = '\n';
    std::vector<std::string> pecas = dividirLinhas(resto);
    return pecas.size() > 6 ? pecas[6] : std::string();
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string TServicoVORX::NomeMarcador(const std::string& cnpj) {
  bool digitos = cnpj.size() == 11 || cnpj.size() == 14;
  for (char c : cnpj) digitos = digitos && c >= '0' && c <= '9';
  return std::string("IMPVORX") + (digitos ? cnpj : std::string()) + ".PD";
}

void TServicoVORX::BuscarArquivos(const std::string& pasta, TStringList& lista) {
  // Regular files only: a link in the import folder is never followed.
  for (const auto& nome : listarArquivos(pasta, "*.SPEDQV", false)) lista.Add(nome);
}

void TServicoVORX::TratarTimer() {
  if (emCiclo_) return;  // a pump inside a cycle never starts another one
  emCiclo_ = true;
  struct Saida {
    bool& emCiclo;
    ~Saida() { emCiclo = false; }
  } saida{emCiclo_};
  if (envio_) envio_->IniciarCiclo();
  VerificarConfiguracao();

  std::string dados = obterPastaDadosGerais();
  if (!VerificarServicoGaro()) {
    IniciarServicoGaro();
    dormir(kEsperaGaro);
  }
  GravarMonitoramento();
  if (ImportacaoKeshAtiva()) return;

  try {
    std::string importar = dados + kPastaImportar;
    std::string processados = dados + kPastaProcessados;
    criarPastas(importar);
    criarPastaDuravel(processados);
    TStringList lista;
    DesarmarTimer();
    // What the message file could not take in earlier cycles goes before this cycle's messages.
    interligacoesPendentes_.Descarregar(ambiente());
    if (!emProcessoVerificado_) {
      emProcessoVerificado_ = true;
      VerificarEmProcesso(importar, processados);
    }
    BuscarArquivos(importar, lista);
    ProcessarLista(dados, importar, processados, lista);
  } catch (const std::exception& e) {
    gravarLog(e.what());
  }
  if (!parado_) ArmarTimer();
  apararMemoriaProcesso();
}

void TServicoVORX::ProcessarLista(const std::string& pastaDados, const std::string& importar,
                                  const std::string& processados, const TStringList& lista) {
  // A file gone from the import folder is forgotten.
  for (auto it = naoEnquadrados_.begin(); it != naoEnquadrados_.end();)
    it = lista.IndexOf(it->first) < 0 ? naoEnquadrados_.erase(it) : std::next(it);
  for (auto it = vistos_.begin(); it != vistos_.end();)
    it = lista.IndexOf(it->first) < 0 ? vistos_.erase(it) : std::next(it);
  // Each file as listed: one that changes afterwards is still being written.
  std::vector<TEstadoArquivo> listados(static_cast<size_t>(lista.Count()));
  for (int i = 0; i < lista.Count(); ++i) estadoArquivo(importar + lista.Strings(i), listados[static_cast<size_t>(i)]);
  // A writer that takes no lock is seen by its descriptor, or else by a file
  // that has not held still for the settle time.
  const std::vector<bool> escritos = abertosParaEscrita(listados);
  const int64_t agora = agoraEmNanossegundos();
  const int64_t espera = int64_t{EsperaArquivoSegundos()} * 1000000000;
  std::vector<std::string> emGravacao;
  std::map<std::string, std::vector<std::string>> esperaInstalacao;
  for (int i = 0; i < lista.Count(); ++i) {
    const std::string& nome = lista.Strings(i);
    std::string caminho = importar + nome;
    const TEstadoArquivo& listado = listados[static_cast<size_t>(i)];
    if (listado.tamanho >= 0 && (escritos[static_cast<size_t>(i)] || !Assentado(nome, listado, agora, espera))) {
      emGravacao.push_back(nome);
      continue;
    }
    TArquivoCompartilhado aberto;
    TSituacaoArquivo situacao = situacaoArquivo(caminho, listado, &aberto);
    if (situacao == TSituacaoArquivo::Ausente) continue;
    if (situacao == TSituacaoArquivo::EmGravacao) {
      emGravacao.push_back(nome);
      continue;
    }
    if (RetomarMovimento(caminho, nome) || NaoEnquadradoInformado(caminho, nome)) continue;
    // Held for the file's reads only: closed once it is read, and before it is looked at again.
    struct TAberta {
      TServicoVORX& s;
      TArquivoCompartilhado& a;
      ~TAberta() {
        a.Fechar();
        s.importacaoAberta_ = nullptr;
        s.caminhoAberto_.clear();
        s.inicioAberto_.reset();
      }
    } aberta{*this, aberto};
    importacaoAberta_ = &aberto;
    caminhoAberto_ = caminho;
    TMarcadorArquivo marcador(pastaDados + NomeMarcador(LerCnpjArquivo(caminho)),
                              obterPastaExecutavel().empty() ? std::string() : pastaPrograma() + kMarcadorLivre);
    if (ImportacaoKeshAtiva()) {  // the marker goes with its guard; later files wait
      InformarEmGravacao(emGravacao);
      InformarInstalacaoComDefeito(esperaInstalacao);
      return;
    }
    GravarEmProcesso(caminho, caminho == interrompido_ ? interrupcoes_ : 0);
    int32_t r = resultado::kExcecao;
    {
      struct TAviso {
        ~TAviso() { definirAvisoRepouso(nullptr); }
      } aviso;
      definirAvisoRepouso(
          [this, &caminho](const std::string& pasta, uint64_t marca) { RegistrarEscrituracao(caminho, pasta, marca); });
      r = ProcessarArquivo(caminho, nome);
    }
    aberto.Fechar();
    // A kept booking, its messages given: only its move is owed now, also
    // after a death (the next start moves it without booking it again).
    const bool escriturado = feita_ && (r == resultado::kGravado || r == resultado::kExclusaoGravada);
    if (escriturado) movimentosPendentes_[nome] = {processados + nome, feita_->identidade};
    EncerrarEmProcesso();
    if (caminho == interrompido_ && r != resultado::kArquivoEmUso && r != resultado::kInstalacaoComDefeito)
      interrompido_.clear();
    if (r == resultado::kArquivoEmUso) {
      emGravacao.push_back(nome);
      continue;
    }
    if (r == resultado::kInstalacaoComDefeito) {
      esperaInstalacao[motivoInstalacao_].push_back(nome);
      continue;
    }
    // One line per file says what became of it.
    gravarLog("Arquivo \"" + nome + "\": resultado " + std::to_string(r) + ".");
    // Written again while it was processed: the new version is processed in a
    // later cycle, so the file is not moved now.
    if (situacaoArquivo(caminho, listado) == TSituacaoArquivo::EmGravacao) {
      gravarLog("Arquivo \"" + nome + "\" alterado durante o processamento: fica na pasta de importação e será "
                "processado de novo.");
      continue;
    }
    if (r == resultado::kNaoEnquadrado) {
      TIdentidadeArquivo id;
      if (identidade(caminho, id)) naoEnquadrados_[nome] = id;
      gravarLog("Arquivo \"" + nome + "\" fica na pasta de importação sem ser processado de novo enquanto não for "
                "alterado.");
    }
    if (r == resultado::kRastreioIndisponivel) continue;
    bool naoImportado = ResultadoNaoImportado(r);
    std::string destino = naoImportado ? processados + kPastaNaoImportados : processados;
    if (naoImportado) criarPastaDuravel(destino);
    if (r == resultado::kGravado || r == resultado::kExclusaoGravada || naoImportado) {
      const bool movido = MoverArquivo(caminho, destino, nome);
      // What is owed now, on the disk.
      if (escriturado || !movido) EncerrarEmProcesso();
    }
  }
  InformarEmGravacao(emGravacao);
  InformarInstalacaoComDefeito(esperaInstalacao);
}

void TServicoVORX::VerificarEmProcesso(const std::string& importar, const std::string& processados) {
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  std::string caminho;
  int32_t interrupcoes = 0;
  std::vector<std::string> registros;
  switch (lerEmProcesso(arquivo, caminho, interrupcoes, registros)) {
    case TLeituraEmProcesso::Ausente:
      return;
    case TLeituraEmProcesso::Danificada:
      gravarLog("Estado de processamento \"" + arquivo + "\" danificado: ignorado.");
      EncerrarEmProcesso();
      return;
    case TLeituraEmProcesso::Lida:
      break;
  }
  // The moves owed are finished by the cycle that meets their file unchanged.
  std::string feito;
  for (const std::string& registro : registros) {
    std::vector<std::string> palavras;
    std::string destino;
    TMovimentoPendente p;
    if (palavrasRegistro(registro, kRegistroFeito, 0, palavras, destino)) {
      feito = registro;
    } else if (palavrasRegistro(registro, kRegistroMover, 4, palavras, p.destino) &&
               lerIdentidade(palavras, 0, p.identidade)) {
      const std::string nomeDevido = p.destino.substr(p.destino.rfind('/') + 1);
      TIdentidadeArquivo atual;
      if (!nomeDevido.empty() && identidade(importar + nomeDevido, atual) && atual == p.identidade) {
        movimentosPendentes_[nomeDevido] = p;
        movimentosGravados_ = true;
      }
    }
  }
  // Only a file still waiting in the import folder counts.
  std::string nome = caminho.compare(0, importar.size(), importar) == 0 ? caminho.substr(importar.size()) : "";
  if (nome.empty() || nome.find('/') != std::string::npos || !arquivoExiste(caminho)) {
    EncerrarEmProcesso();
    return;
  }
  if (!feito.empty() && ConcluirEscriturado(caminho, nome, feito, processados)) return;
  interrupcoes = interrupcoes < kMaximoInterrupcoes ? interrupcoes + 1 : kMaximoInterrupcoes;
  if (interrupcoes < kMaximoInterrupcoes) {
    gravarLog("O serviço parou durante o processamento do arquivo \"" + nome + "\": será processado de novo.");
    // The count goes back to disk only when the retry starts: a service that
    // stops before it reaches the file again does not count against it.
    interrompido_ = caminho;
    interrupcoes_ = interrupcoes;
    EncerrarEmProcesso();
    return;
  }
  gravarLog("O serviço parou " + std::to_string(interrupcoes) + " vezes durante o processamento do arquivo \"" + nome +
            "\": não importado.");
  try {
    CriarObjetosArquivo();
    IdentificarPelaPrimeiraLinha(caminho, nome);
    colecao_->AdicionaMensagem(kTipoErro,
                               "O processamento do arquivo foi interrompido " + std::to_string(interrupcoes) +
                                   " vezes: não importado.",
                               true);
    LiberarArquivo();  // delivers
  } catch (const std::exception& e) {
    LiberarArquivo();
    gravarLog(e.what());
  }
  std::string destino = processados + kPastaNaoImportados;
  criarPastaDuravel(destino);
  MoverArquivo(caminho, destino, nome);
  EncerrarEmProcesso();
}

void TServicoVORX::GravarEmProcesso(const std::string& caminho, int32_t interrupcoes) {
  // Written whole beside, then renamed over the old state: a service that
  // dies leaves the old state or the new one, never half of one. Not flushed:
  // it counts the deaths of the service, which keep what it wrote; a state a
  // power cut leaves cut short reads as damaged and is ignored. The file
  // beside is the last state's, kept by EncerrarEmProcesso and written over:
  // no new file and no freed block for every import file.
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  const std::string novo = arquivo + ".novo";
  TAmbiente& host = ambiente();
  caminhoEmProcesso_ = caminho;
  interrupcoesEmProcesso_ = interrupcoes;
  std::string texto = std::to_string(interrupcoes) + "\n" + caminho;
  if (feita_) {
    const TIdentidadeArquivo& id = feita_->identidade;
    char marca[17];
    std::snprintf(marca, sizeof marca, "%016llx", static_cast<unsigned long long>(feita_->marca));
    texto += std::string(1, '\0') + kRegistroFeito + " " + marca + " " + std::to_string(feita_->tipo) + " " +
             textoIdentidade(id.dispositivo, id.inode, id.tamanho, id.modificado) + " " + feita_->pasta;
  }
  for (const auto& [nome, p] : movimentosPendentes_) {
    const TIdentidadeArquivo& id = p.identidade;
    texto += std::string(1, '\0') + kRegistroMover + " " +
             textoIdentidade(id.dispositivo, id.inode, id.tamanho, id.modificado) + " " + p.destino;
  }
  int fd = host.AbrirArquivo(novo, O_WRONLY | O_CREAT | O_CLOEXEC, 0640);
  bool ok = fd >= 0 && escreverTudo(fd, texto) && host.TruncarArquivo(fd, static_cast<int64_t>(texto.size()));
  int erro = errno;
  if (fd >= 0) ok = host.FecharArquivo(fd) == 0 && ok;
  if (ok && !moverArquivo(novo, arquivo, true)) {
    ok = false;
    erro = errno;
  }
  if (!ok) {
    excluirArquivo(novo);
    gravarLog("Não foi possível gravar o estado de processamento \"" + arquivo + "\": " + std::strerror(erro) + ".");
  }
  movimentosGravados_ = ok && !movimentosPendentes_.empty();
}

void TServicoVORX::EncerrarEmProcesso() {
  feita_.reset();
  if (!movimentosPendentes_.empty()) {
    GravarEmProcesso(std::string(), 0);
    return;
  }
  movimentosGravados_ = false;
  // Kept under the name beside, for the next state to be written into.
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  if (!moverArquivo(arquivo, arquivo + ".novo", true)) excluirArquivo(arquivo);
}

void TServicoVORX::RegistrarEscrituracao(const std::string& caminho, const std::string& pasta, uint64_t marca) {
  TEscrituracaoFeita f;
  f.pasta = pasta;
  f.marca = marca;
  f.tipo = arquivo_ ? arquivo_->GetTipoMovimento() : 0;
  if (caminho != caminhoEmProcesso_ || pasta.find('\0') != std::string::npos || !identidade(caminho, f.identidade))
    return;
  feita_ = std::move(f);
  GravarEmProcesso(caminhoEmProcesso_, interrupcoesEmProcesso_);
}

bool TServicoVORX::ConcluirEscriturado(const std::string& caminho, const std::string& nome, const std::string& registro,
                                       const std::string& processados) {
  std::vector<std::string> palavras;
  TEscrituracaoFeita f;
  TIdentidadeArquivo atual;
  // The booking counts only when its journal rests: one that was running
  // was undone at the start, and the file is booked again.
  if (!palavrasRegistro(registro, kRegistroFeito, 6, palavras, f.pasta) || palavras[0].size() != 16 ||
      !lerNumeroRegistro(palavras[0], f.marca, 16) || !lerNumeroRegistro(palavras[1], f.tipo) ||
      !lerIdentidade(palavras, 2, f.identidade) || !identidade(caminho, atual) || !(atual == f.identidade) ||
      !diarioRepousa(f.pasta, f.marca))
    return false;
  gravarLog("O serviço parou depois de escriturar o arquivo \"" + nome +
            "\": é movido para os processados sem ser escriturado de novo.");
  try {
    CriarObjetosArquivo();
    IdentificarPelaPrimeiraLinha(caminho, nome);
    colecao_->AdicionaMensagem(kTipoSucesso, mensagemSucesso(f.tipo), true);
    LiberarArquivo();  // delivers
  } catch (const std::exception& e) {
    LiberarArquivo();
    gravarLog(e.what());
  }
  movimentosPendentes_[nome] = {processados + nome, f.identidade};
  EncerrarEmProcesso();
  if (MoverArquivo(caminho, processados, nome)) EncerrarEmProcesso();
  return true;
}

void TServicoVORX::InformarEmGravacao(const std::vector<std::string>& nomes) {
  // One line per cycle at most, and only when a file starts waiting: a producer
  // that keeps its file open for hours does not fill the log.
  std::set<std::string> atuais(nomes.begin(), nomes.end());
  bool novo = false;
  for (const auto& n : atuais) novo = novo || emGravacao_.count(n) == 0;
  emGravacao_ = std::move(atuais);
  if (!novo) return;
  std::string texto = "Arquivos ainda em gravação por outro programa ficam para um próximo ciclo:";
  for (const auto& n : emGravacao_) texto += " \"" + n + "\"";
  gravarLog(texto + ".");
}

bool TServicoVORX::Assentado(const std::string& nome, const TEstadoArquivo& estado, int64_t agora, int64_t espera) {
  if (espera <= 0 || agora - estado.modificado >= espera) {
    vistos_.erase(nome);
    return true;
  }
  // Modified lately, or stamped ahead of this clock (another host's): it must
  // keep one state from one look to a look the settle time later.
  auto [it, novo] = vistos_.try_emplace(nome, TVistoArquivo{estado, agora});
  TVistoArquivo& visto = it->second;
  const TEstadoArquivo& antes = visto.estado;
  const bool parado = antes.dispositivo == estado.dispositivo && antes.inode == estado.inode &&
                      antes.tamanho == estado.tamanho && antes.modificado == estado.modificado;
  if (novo || !parado || agora < visto.desde) {  // a clock set back starts the wait again
    visto = {estado, agora};
    return false;
  }
  if (agora - visto.desde < espera) return false;
  vistos_.erase(it);
  return true;
}

void TServicoVORX::InformarInstalacaoComDefeito(const std::map<std::string, std::vector<std::string>>& porMotivo) {
  constexpr size_t kNomes = 10;  // a cycle of thousands of files gives a line, not a page
  for (auto [motivo, nomes] : porMotivo) {
    std::sort(nomes.begin(), nomes.end());
    std::string texto = "Instalação com defeito: " + (motivo.empty() ? std::string("dados da empresa ilegíveis") : motivo) +
                        ". Ficam na pasta de importação até a correção:";
    for (size_t i = 0; i < nomes.size() && i < kNomes; ++i) texto += " \"" + nomes[i] + "\"";
    if (nomes.size() > kNomes) texto += " e mais " + std::to_string(nomes.size() - kNomes) + " arquivos";
    gravarLog(texto + ".");
  }
}

bool TServicoVORX::MoverArquivo(const std::string& origem, const std::string& pastaDestino, const std::string& nome) {
  TMovimentoPendente p;
  p.destino = pastaDestino + nome;
  std::string motivo;
  if (!dentroDe(pastaDestino, obterPastaDadosGerais())) {
    motivo = "a pasta de destino fica fora da pasta de dados";
  } else if (!moverArquivo(origem, p.destino, true)) {
    motivo = std::strerror(errno);
  } else {
    // The move outlasts a power cut: else the file would come back and be processed again.
    sincronizarPasta(pastaDestino);
    movimentosPendentes_.erase(nome);
    return true;
  }
  // Taken only when the file stayed: a file not moved is where it was.
  identidade(origem, p.identidade);
  gravarLog("Não foi possível mover o arquivo \"" + origem + "\" para \"" + p.destino + "\": " + motivo +
            ". O arquivo não será processado de novo; a movimentação será repetida no próximo ciclo.");
  movimentosPendentes_[nome] = p;
  return false;
}

bool TServicoVORX::RetomarMovimento(const std::string& origem, const std::string& nome) {
  auto it = movimentosPendentes_.find(nome);
  if (it == movimentosPendentes_.end()) return false;
  TIdentidadeArquivo atual;
  if (!identidade(origem, atual) || !(atual == it->second.identidade)) {  // another file under the same name: processed as a new one
    movimentosPendentes_.erase(it);
    return false;
  }
  std::string destino = it->second.destino;
  std::string pasta = destino.substr(0, destino.rfind('/') + 1);
  criarPastaDuravel(pasta);
  if (dentroDe(pasta, obterPastaDadosGerais()) && moverArquivo(origem, destino, true)) {
    sincronizarPasta(pasta);
    gravarLog("Arquivo \"" + origem + "\" movido para \"" + destino + "\".");
    movimentosPendentes_.erase(it);
    if (movimentosPendentes_.empty() && movimentosGravados_) EncerrarEmProcesso();
  }
  return true;
}

bool TServicoVORX::NaoEnquadradoInformado(const std::string& caminho, const std::string& nome) {
  auto it = naoEnquadrados_.find(nome);
  if (it == naoEnquadrados_.end()) return false;
  TIdentidadeArquivo atual;
  if (identidade(caminho, atual) && atual == it->second) return true;
  naoEnquadrados_.erase(it);  // changed or replaced: a new file
  return false;
}

// ---- the per-file driver ----

std::string TServicoVORX::TextoResultado(int32_t codigo) {
  switch (codigo) {
    case resultado::kEmpresaSemSped:
      return "Empresa não configurada para SPED";
    case resultado::kNaoEnquadrado:
      return "Não se enquadra no processo";
    case resultado::kSemHistorico:
      return "Não foi possível carregar o Histórico";
    case resultado::kInvalido:
      return "Documento é Inválido";
    case resultado::kSemFechamento:
      return "Arquivo sem Registro de Fechamento - 9999.";
    case resultado::kNaoSobrepor:
      return "Configurado para não sobrepor lançamentos ou lançamento já marcado como 'Conferido'.";
    case resultado::kExcluidoAntes:
      return "Lançamento excluído anteriormente. Se ação foi realizada manualmente, é uma forma errônea, pois o "
             "comando deve vir da origem automaticamente.";
    case resultado::kDataBloqueioAusente:
      return "Quando selecionado 'Observar Data Bloqueio' na 'Configuração Interligação', a mesma deve estar "
             "informada em 'Outras Opções'";
    default:
      return std::string();
  }
}

void TServicoVORX::AdicionarMensagemResultado(int32_t codigo) {
  std::string texto = TextoResultado(codigo);
  if (!texto.empty() && colecao_) colecao_->AdicionaMensagem(kTipoErro, texto, true);
}

bool TServicoVORX::ResultadoNaoImportado(int32_t codigo) {
  switch (codigo) {
    case 0: case 3: case 5: case 6: case 7: case 8: case 11: case 12: case 13: case 14: case 16: case 18:
      return true;
    default:
      return false;
  }
}

int32_t TServicoVORX::GravarDocumentos() {
  if (dependencias_.GravarDocumentos) return dependencias_.GravarDocumentos(*this);
  // The documents reach the bookings and checks through the installed factory,
  // for this file only.
  struct TInstalacao {
    explicit TInstalacao(IFabricaEscrituracao* f) : ativa(f != nullptr) {
      if (ativa) definirFabricaEscrituracao(f);
    }
    ~TInstalacao() {
      if (ativa) definirFabricaEscrituracao(nullptr);
    }
    bool ativa;
  } instalacao(escrituracao_);
  // The kinds exclude each other: at most one handler takes the file.
  for (int32_t (TServicoVORX::*manipulador)() :
       {&TServicoVORX::ProcessarSaidaSped, &TServicoVORX::ProcessarEntradaSped, &TServicoVORX::ProcessarSaida,
        &TServicoVORX::ProcessarEntrada, &TServicoVORX::ProcessarInventario,
        &TServicoVORX::ProcessarMovimentoDiarioCombustivel, &TServicoVORX::ProcessarMovimentoBomba,
        &TServicoVORX::ProcessarOperacaoCartao, &TServicoVORX::ProcessarPagamentoEletronico,
        &TServicoVORX::ProcessarRendimentoPago}) {
    int32_t r = (this->*manipulador)();
    if (r != resultado::kNaoEnquadrado) return r;
  }
  return resultado::kNaoEnquadrado;
}

int32_t TServicoVORX::Executar(const TEntradaDespacho& entrada) {
  // A class this program does not have takes no file.
  if (!entrada) return resultado::kNaoEnquadrado;
  TContextoDespacho contexto{arquivo_->Registros, colecao_.get(), dados_->Base()};
  return entrada(contexto);
}

int32_t TServicoVORX::ProcessarDocumento(int32_t tipo, bool sped, const TEntradaDespacho& entrada) {
  if (!arquivo_ || !dados_ || arquivo_->GetTipoMovimento() != tipo || dados_->EmpresaSped() != sped)
    return resultado::kNaoEnquadrado;
  return Executar(entrada);
}

int32_t TServicoVORX::ProcessarMovimento(int32_t tipo, bool exigeSped, const TEntradaDespacho& entrada) {
  if (!arquivo_ || !dados_ || arquivo_->GetTipoMovimento() != tipo) return resultado::kNaoEnquadrado;
  if (exigeSped && !dados_->EmpresaSped()) return resultado::kEmpresaSemSped;
  return Executar(entrada);
}

int32_t TServicoVORX::ProcessarSaidaSped() {
  return ProcessarDocumento(TArquivoSpedQV::kVendas, true, fabricaDespacho_.SaidaSped);
}
int32_t TServicoVORX::ProcessarEntradaSped() {
  return ProcessarDocumento(TArquivoSpedQV::kCompras, true, fabricaDespacho_.EntradaSped);
}
int32_t TServicoVORX::ProcessarSaida() {
  return ProcessarDocumento(TArquivoSpedQV::kVendas, false, fabricaDespacho_.Saida);
}
int32_t TServicoVORX::ProcessarEntrada() {
  return ProcessarDocumento(TArquivoSpedQV::kCompras, false, fabricaDespacho_.Entrada);
}
int32_t TServicoVORX::ProcessarInventario() {
  return ProcessarMovimento(TArquivoSpedQV::kInventario, true, fabricaDespacho_.Inventario);
}
int32_t TServicoVORX::ProcessarMovimentoDiarioCombustivel() {
  return ProcessarMovimento(TArquivoSpedQV::kMovimentoCombustivel, true, fabricaDespacho_.MovimentoDiarioCombustivel);
}
int32_t TServicoVORX::ProcessarMovimentoBomba() {
  return ProcessarMovimento(TArquivoSpedQV::kBombas, true, fabricaDespacho_.MovimentoBomba);
}
int32_t TServicoVORX::ProcessarOperacaoCartao() {
  return ProcessarMovimento(TArquivoSpedQV::kOperacoesCartao, true, fabricaDespacho_.OperacaoCartao);
}
int32_t TServicoVORX::ProcessarPagamentoEletronico() {
  return ProcessarMovimento(TArquivoSpedQV::kPagamentosEletronicos, true, fabricaDespacho_.PagamentoEletronico);
}
int32_t TServicoVORX::ProcessarRendimentoPago() {
  // Income paid is booked whatever the company's SPED parameter.
  return ProcessarMovimento(TArquivoSpedQV::kRendimentosPagos, false, fabricaDespacho_.RendimentoPago);
}

void TServicoVORX::PrepararMensagens() {
  TColecaoMensagens& c = *colecao_;
  TArquivoSpedQV& a = *arquivo_;
  c.SetMensagens(a.GetMensagens());
  c.SetCNPJ(a.GetCNPJ());
  c.SetTipoLancamento(a.GetTipoMovimento());
  c.SetCNPJEmpresa(configuracao_->ReadString("EMPRESA", "Cnpj", ""));
  c.SetSoftware(configuracao_->ReadString("EMPRESA", "Software", "KESH"));
  // Empty unless the installation names the one participant spared the ICMS-by-rate check.
  configuracaoValidacoes().cnpjExcecaoIcms = configuracao_->ReadString("EMPRESA", "CnpjExcecaoIcms", "");
  c.SetIdentificador(a.GetID_UNICO());
  c.SetImportacaoNfe(a.ImportacaoNfe());
}

void TServicoVORX::IdentificarPelaPrimeiraLinha(const std::string& caminho, const std::string& nome) {
  // A file refused unread still tells its peers whose it is: its company and
  // identifier come from its opening register alone.
  try {
    *linhas_ = {lerPrimeiraLinha(caminho, ImportacaoAberta(caminho))};
    arquivo_->Carregar(*linhas_);  // the model keeps the lines it is given
    PrepararMensagens();
    colecao_->LimparMensagens();
  } catch (const std::exception&) {
    // Unparsed: the message goes under the file's name alone.
    colecao_->SetMensagens(arquivo_->GetMensagens());
    colecao_->LimparMensagens();
  }
  colecao_->SetNomeArquivo(nome);
}

int32_t TServicoVORX::EsperaArquivoSegundos() const {
  int32_t s = lerInteiro32Def(configuracao_->ReadString("GERAL", kChaveEsperaArquivo, ""), kEsperaArquivoPadraoSegundos);
  return s >= 0 ? s : kEsperaArquivoPadraoSegundos;
}

int32_t TServicoVORX::TamanhoMaximoArquivoMB() const {
  int32_t mb = lerInteiro32Def(configuracao_->ReadString("GERAL", kChaveTamanhoMaximo, ""), kTamanhoMaximoPadraoMB);
  return mb > 0 ? mb : kTamanhoMaximoPadraoMB;
}

void TServicoVORX::LiberarArquivo() noexcept {
  // The collection first: its release delivers the messages, which live in the file model's list.
  colecao_.reset();
  dados_.reset();
  arquivo_.reset();
  linhas_.reset();
}

int32_t TServicoVORX::ProcessarArquivo(const std::string& caminho, const std::string& nome) {
  VerificarConfiguracao();
  motivoInstalacao_.clear();
  // One look at each settings file for the whole file; the next file looks again.
  TLeiturasConfiguracao leituras;
  bool faltaMemoria = false, excecao = false;
  std::string erro;
  int32_t r = resultado::kExcecao;
  try {
    r = ExecutarEtapas(caminho, nome);
  } catch (const EGravacaoFalhou& e) {
    // Nothing of it stays (its journal undid it), message given: the file waits for a later cycle.
    gravarLog(std::string("Escrituração não concluída, arquivo mantido para o próximo ciclo: ") + e.what());
    r = resultado::kTabelasNaoAbertas;
  } catch (const std::bad_alloc&) {
    faltaMemoria = true;
  } catch (const EArquivoEmUso&) {
    // Nothing was read: nothing is delivered and the file waits.
    LiberarArquivo();
    return resultado::kArquivoEmUso;
  } catch (const std::exception& e) {
    faltaMemoria = std::strcmp(e.what(), kTextoFaltaMemoria) == 0;
    excecao = true;
    erro = e.what();
  } catch (...) {
    excecao = true;
    erro = "Erro desconhecido ao processar o arquivo \"" + caminho + "\".";
  }
  LiberarArquivo();
  if (faltaMemoria) {
    controle_->SolicitarParada();
    gravarLog("Finalizou o serviço - Falta de Memória");
    return resultado::kFaltaMemoria;
  }
  if (excecao) {
    gravarLog(erro);
    return resultado::kExcecao;
  }
  return r;
}

void TServicoVORX::CriarObjetosArquivo() {
  LiberarArquivo();
  colecao_ = std::make_unique<TColecaoMensagens>(envio_.get());
  colecao_->SetPendentes(interligacoesPendentes_);
  dados_ = dependencias_.CriarDadosBase ? dependencias_.CriarDadosBase(*colecao_)
                                        : std::make_unique<TDadosBaseKesh>(*colecao_);
  arquivo_ = std::make_unique<TArquivoSpedQV>();
  linhas_ = std::make_unique<std::vector<std::string>>();
}

int32_t TServicoVORX::ExecutarEtapas(const std::string& caminho, const std::string& nome) {
  CriarObjetosArquivo();

  std::string texto;
  int64_t tamanho = 0;
  const int32_t limiteMB = TamanhoMaximoArquivoMB();
  TArquivoCompartilhado* aberto = ImportacaoAberta(caminho);
  if (!lerTextoArquivo(caminho, int64_t{limiteMB} * 1024 * 1024, texto, tamanho, aberto, &inicioAberto_)) {
    // Read whole, such a file would take the memory of the host, and a service
    // killed for it would meet the same file again at every start.
    gravarLog("Arquivo \"" + nome + "\" com " + std::to_string(tamanho) + " bytes maior que o limite de " +
              std::to_string(limiteMB) + " MB (" + kChaveTamanhoMaximo + " de " + kArquivoConfiguracao +
              "): não importado.");
    IdentificarPelaPrimeiraLinha(caminho, nome);
    colecao_->AdicionaMensagem(kTipoErro,
                               "Arquivo maior que o limite de " + std::to_string(limiteMB) + " MB: não importado.", true);
    return resultado::kInvalido;
  }
  std::string chave;
  if (!separarLinhaChave(texto, *linhas_, chave)) return resultado::kArquivoVazio;
  texto = std::string();
  TArquivoSpedQV& a = *arquivo_;
  a.Carregar(*linhas_);
  if (a.GetID_UNICO().empty()) return resultado::kSemIdUnico;
  TPalavrasChave palavras;
  // Without the installation's words no key can be checked: the file is not at fault, and waits.
  if (!carregarPalavrasChave(palavras, motivoInstalacao_)) return resultado::kInstalacaoComDefeito;
  if (!verificarChaveArquivo(*linhas_, chave, palavras)) return resultado::kChaveDiferente;

  PrepararMensagens();
  if (a.GetSemFechamento()) {
    AdicionarMensagemResultado(resultado::kSemFechamento);
    return resultado::kSemFechamento;
  }
  a.ValidarEstrutura();
  colecao_->SetChaveDocumento(a.GetChaveDocumento());
  int32_t tipo = a.GetTipoMovimento();
  if (tipo < TArquivoSpedQV::kInventario || tipo > TArquivoSpedQV::kRendimentosPagos)
    a.SetTipoMovimento(a.GetIND_OPER());

  if (!dados_) throw Exception("Os dados da empresa não podem ser carregados nesta instalação.");
  int32_t r = dados_->CarregaDados(a);
  if (r == resultado::kDataBloqueioAusente) {
    AdicionarMensagemResultado(r);
    return r;
  }
  if (r == resultado::kInstalacaoComDefeito) {
    // Nothing reaches the peers: the cycle's log line names the table and the fault.
    colecao_->LimparMensagens();
    motivoInstalacao_ = dados_->MotivoNaoCarregado();
    return r;
  }
  if (r == resultado::kDadosNaoCarregados) {
    colecao_->LimparMensagens();
    // Nothing reaches the peers for result 0: the log says which file and which table.
    std::string motivo = dados_->MotivoNaoCarregado();
    gravarLog("Arquivo \"" + nome + "\": dados da empresa não carregados" + (motivo.empty() ? "" : " - " + motivo) +
              ".");
    return r;
  }
  if (r != resultado::kGravado) return r;

  colecao_->SetSistemaOrigem(dados_->GetSistemaOrigem());
  // The error flag follows errors only: a file with warnings alone is not an erroneous one.
  colecao_->SetErro(a.PossuiErro());
  colecao_->SetNomeArquivo(nome);
  if (a.PossuiErro()) {
    AdicionarMensagemResultado(resultado::kInvalido);
    return resultado::kInvalido;
  }
  r = GravarDocumentos();
  AdicionarMensagemResultado(r);
  colecao_->SetOmitirAdvertencias(r == resultado::kExclusaoGravada);
  return r;
}
