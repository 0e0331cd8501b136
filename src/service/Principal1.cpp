#include "Principal1.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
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
#include "PrincipalInterno1.h"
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

using namespace servico_interno;

namespace {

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
enum class TSituacaoArquivo { Pronta, EmGravacao, Ausente, Ilegivel };

// A file that another handle writes, or that changed (size, time, the file
// itself) since it was listed, is still being written: reading it now would
// refuse a file its producer has not finished. A reader that denies writing is
// refused while any writer holds the file.
// A ready file's probe is left open in aberto when given: the reads that
// follow take the very file that was looked at, without opening it again.
// One the service may not open is unreadable (its error in erro, when given).
TSituacaoArquivo situacaoArquivo(const std::string& caminho, const TEstadoArquivo& listado,
                                 TArquivoCompartilhado* aberto = nullptr, int* erro = nullptr) {
  TEstadoArquivo atual;
  if (!estadoArquivo(caminho, atual)) return TSituacaoArquivo::Ausente;
  if (atual.dispositivo != listado.dispositivo || atual.inode != listado.inode || atual.tamanho != listado.tamanho ||
      atual.modificado != listado.modificado)
    return TSituacaoArquivo::EmGravacao;
  TArquivoCompartilhado propria;
  TArquivoCompartilhado& sonda = aberto ? *aberto : propria;
  if (!sonda.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
    if (sonda.Erro() == kErroCompartilhamento) return TSituacaoArquivo::EmGravacao;
    if (erro) *erro = sonda.Erro();
    if (sonda.Erro() == EACCES || sonda.Erro() == EPERM) return TSituacaoArquivo::Ilegivel;
  }
  return TSituacaoArquivo::Pronta;
}

// The symbolic links of the folder whose names match the pattern, whatever they point at.
std::set<std::string> ligacoesSimbolicas(const std::string& pasta, const std::string& padrao) {
  std::set<std::string> nomes;
  DIR* d = ::opendir(pasta.c_str());
  if (!d) return nomes;
  while (const dirent* e = ::readdir(d)) {
    const std::string nome = e->d_name;
    struct stat st;
    const bool ligacao = e->d_type == DT_LNK || (e->d_type == DT_UNKNOWN && ::lstat((pasta + nome).c_str(), &st) == 0 &&
                                                 S_ISLNK(st.st_mode));
    if (ligacao && casaPadrao(nome, padrao)) nomes.insert(nome);
  }
  ::closedir(d);
  return nomes;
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
// with INTERLIG.PD's size when it was kept, before the file's messages,
//   "ENTREGA <size>"
// and a move owed,
//   "MOVER <device> <inode> <size> <modified> <target path>"
// the numbers those of the file's identity.
constexpr const char* kRegistroFeito = "FEITO";
constexpr const char* kRegistroMover = "MOVER";
constexpr const char* kRegistroEntrega = "ENTREGA";

// Whether a message record of the kind, text and file name of `registro` is
// among those INTERLIG.PD took from `desde` on (its size when the booking was
// kept) or among those still waiting for it. While the file is in the import
// folder no other file has its name. Unknown (`desde` below 0, the file cut
// or rewritten below it): not delivered.
bool sucessoEntregue(const std::string& registro, int64_t desde, const TInterligacoesPendentes& pendentes) {
  using namespace interligacao;
  auto igual = [&](const char* outro) {
    for (const TCampoRegistro c : {TCampoRegistro{kTipo.posicao, 1}, TCampoRegistro{kMensagem.posicao, kMensagem.largura},
                                   TCampoRegistro{kNomeArquivo.posicao, kNomeArquivo.largura}})
      if (std::memcmp(outro + c.posicao, registro.data() + c.posicao, c.largura) != 0) return false;
    return true;
  };
  if (registro.size() != kTamanho) return false;
  if (pendentes.Aguarda([&](const std::string& r) { return r.size() == kTamanho && igual(r.data()); })) return true;
  const auto tamanho = static_cast<int64_t>(kTamanho);
  if (desde < 0 || desde % tamanho != 0) return false;
  TAmbiente& host = ambiente();
  const int fd = host.AbrirArquivo(caminhoInterligacao(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool achado = false;
  std::string bytes(kTamanho, '\0');
  for (int64_t p = desde; !achado; p += tamanho) {
    if (host.LerArquivo(fd, bytes.data(), bytes.size(), p) != tamanho) break;
    achado = igual(bytes.data());
  }
  host.FecharArquivo(fd);
  return achado;
}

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
// False, with errno, when it is not there.
bool criarPastaDuravel(const std::string& pasta) {
  // The folders that hold a new name: the parent of each one created.
  std::vector<std::string> pais;
  for (std::string p = pasta;;) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.size() <= 1 || pastaExiste(p)) break;
    p.erase(p.rfind('/') + 1);
    pais.push_back(p);
  }
  if (pais.empty()) return true;
  if (!criarPastas(pasta)) return false;
  for (auto p = pais.rbegin(); p != pais.rend(); ++p) sincronizarPasta(*p);
  return true;
}

// The name with a number before its extension: "NOME.SPEDQV", "NOME_1.SPEDQV", ...
std::string nomeNumerado(const std::string& nome, uint32_t numero) {
  if (numero == 0) return nome;
  const size_t ponto = nome.rfind('.');
  const size_t fim = ponto == std::string::npos ? nome.size() : ponto;
  return nome.substr(0, fim) + "_" + std::to_string(numero) + nome.substr(fim);
}

// Moves the file into the folder without taking the place of another one
// there: under its own name when that is free, else under the first free
// numbered one. The path it went to (or was last tried) in destino; false
// with errno when it stayed.
bool moverSemSobrepor(const std::string& origem, const std::string& pasta, const std::string& nome,
                      std::string& destino) {
  constexpr uint32_t kNumeros = 100000;
  struct stat fonte;
  const bool comFonte = ::lstat(origem.c_str(), &fonte) == 0;
  for (uint32_t n = 0; n < kNumeros; ++n) {
    destino = pasta + nomeNumerado(nome, n);
    if (moverArquivo(origem, destino, false)) return true;
    if (errno != EEXIST) return false;
    // The file itself under that name (a power cut that kept both names of
    // its move): it is there already, and is not put under a second one.
    struct stat alvo;
    if (comFonte && ::lstat(destino.c_str(), &alvo) == 0 && alvo.st_dev == fonte.st_dev &&
        alvo.st_ino == fonte.st_ino)
      return excluirArquivo(origem);
  }
  errno = EEXIST;
  return false;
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

// The move of a finished file into the folder (created when missing) under
// its name, or the first free numbered one when another file has it (logged):
// the path in destino; false, with the reason in words, when the file stayed.
bool moverParaPasta(const std::string& origem, const std::string& pasta, const std::string& nome, std::string& destino,
                    std::string& motivo) {
  destino = pasta + nome;
  if (!criarPastaDuravel(pasta)) {
    motivo = "a pasta de destino não pode ser criada (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  if (!dentroDe(pasta, obterPastaDadosGerais())) {
    motivo = "a pasta de destino fica fora da pasta de dados";
    return false;
  }
  if (!moverSemSobrepor(origem, pasta, nome, destino)) {
    motivo = std::strerror(errno);
    return false;
  }
  // The move outlasts a power cut: else the file would come back and be processed again.
  sincronizarPasta(pasta);
  if (destino != pasta + nome)
    gravarLog("Já existe um arquivo \"" + nome + "\" em \"" + pasta + "\": o arquivo \"" + origem +
              "\" foi movido para \"" + destino + "\".");
  return true;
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

// The settings file that holds the database password gives it away when
// other accounts may read it: said once a start, as libpq does for its
// password file. Its group may (the install gives it to the service's, 0640).
void avisarSenhaExposta() {
  const std::string caminho = pastaPrograma() + kArquivoInstalacaoBanco;
  struct stat st;
  if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IRWXO) == 0) return;
  if (TIniFile(caminho).ReadString(kSecaoBanco, kChaveSenhaBanco, "").empty()) return;
  char modo[8];
  std::snprintf(modo, sizeof modo, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  gravarLog("Aviso: \"" + caminho + "\" guarda a senha do banco de dados e pode ser lido por outros usuários "
            "(permissões " + modo + "): devem ser 0600, ou 0640 com o grupo do serviço.");
}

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
  avisarSenhaExposta();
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
  constexpr const char* kPadrao = "*.SPEDQV";
  // Regular files only: a link in the import folder is never followed, but named in the log.
  for (const auto& nome : listarArquivos(pasta, kPadrao, false)) lista.Add(nome);
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
  const std::set<std::string> ligacoes = ligacoesSimbolicas(base, kPadrao);
  // A file gone from the folder is forgotten: named again should it come back.
  for (auto it = avisados_.begin(); it != avisados_.end();)
    it = lista.IndexOf(it->first) < 0 && !ligacoes.count(it->first) ? avisados_.erase(it) : std::next(it);
  for (const auto& nome : ligacoes)
    AvisarArquivo(nome, "é uma ligação simbólica, que o serviço não segue: fica na pasta de importação sem ser importado");
}

void TServicoVORX::AvisarArquivo(const std::string& nome, const std::string& situacao) {
  std::string& dito = avisados_[nome];
  if (dito == situacao) return;
  dito = situacao;
  gravarLog("Arquivo \"" + nome + "\" " + situacao + ".");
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
    // What the message file could not take in earlier cycles, or before the
    // last stop, goes before this cycle's messages.
    if (!emProcessoVerificado_ && !obterPastaExecutavel().empty())
      interligacoesPendentes_.GuardarEm(ambiente(), pastaPrograma() + kArquivoMensagensPendentes);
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
    int erro = 0;
    TSituacaoArquivo situacao = situacaoArquivo(caminho, listado, &aberto, &erro);
    if (situacao == TSituacaoArquivo::Ausente) continue;
    if (situacao == TSituacaoArquivo::EmGravacao) {
      emGravacao.push_back(nome);
      continue;
    }
    if (RetomarMovimento(caminho, nome) || NaoEnquadradoInformado(caminho, nome)) continue;
    if (situacao == TSituacaoArquivo::Ilegivel) {
      AvisarArquivo(nome, "não pode ser lido pelo serviço (" + std::string(std::strerror(erro)) +
                              "): fica na pasta de importação até que possa ser lido");
      continue;
    }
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
          [this, &caminho](const std::string& pasta, uint64_t marca) { return RegistrarEscrituracao(caminho, pasta, marca); });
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
  int64_t entrega = -1;
  for (const std::string& registro : registros) {
    std::vector<std::string> palavras;
    std::string destino;
    TMovimentoPendente p;
    if (palavrasRegistro(registro, kRegistroFeito, 0, palavras, destino)) {
      feito = registro;
    } else if (palavrasRegistro(registro, kRegistroEntrega, 0, palavras, destino)) {
      if (!lerNumeroRegistro(destino, entrega)) entrega = -1;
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
  if (!feito.empty() && ConcluirEscriturado(caminho, nome, feito, entrega, processados)) return;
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

bool TServicoVORX::GravarEmProcesso(const std::string& caminho, int32_t interrupcoes) {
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
    if (feita_->interligacao >= 0)
      texto += std::string(1, '\0') + kRegistroEntrega + " " + std::to_string(feita_->interligacao);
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
  return ok;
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

bool TServicoVORX::RegistrarEscrituracao(const std::string& caminho, const std::string& pasta, uint64_t marca) {
  TEscrituracaoFeita f;
  f.pasta = pasta;
  f.marca = marca;
  f.tipo = arquivo_ ? arquivo_->GetTipoMovimento() : 0;
  if (caminho != caminhoEmProcesso_ || pasta.find('\0') != std::string::npos || !identidade(caminho, f.identidade))
    return true;
  // Missing: the file's messages will be its first records.
  const std::string mensagens = caminhoInterligacao();
  TEstadoArquivo interligacao;
  f.interligacao = estadoArquivo(mensagens, interligacao) ? interligacao.tamanho : arquivoExiste(mensagens) ? -1 : 0;
  feita_ = std::move(f);
  if (GravarEmProcesso(caminhoEmProcesso_, interrupcoesEmProcesso_)) return true;
  // Not kept: after a death the next start would book the file again and
  // refuse it as booked. Undone, the file waits for a disk that takes the record.
  feita_.reset();
  return false;
}

bool TServicoVORX::ConcluirEscriturado(const std::string& caminho, const std::string& nome, const std::string& registro,
                                       int64_t entrega, const std::string& processados) {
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
    const std::string sucesso = mensagemSucesso(f.tipo);
    // The death may have come after the messages were delivered and before
    // the state said so: the success is not given twice.
    if (sucessoEntregue(colecao_->MontarInterligacao(TMensagemValidacao(kTipoSucesso, "", 0, sucesso, "", 0)),
                        entrega, interligacoesPendentes_))
      gravarLog("A mensagem de sucesso do arquivo \"" + nome + "\" já foi entregue: não é dada de novo.");
    else
      colecao_->AdicionaMensagem(kTipoSucesso, sucesso, true);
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
  std::string motivo, destino;
  if (moverParaPasta(origem, pastaDestino, nome, destino, motivo)) {
    movimentosPendentes_.erase(nome);
    return true;
  }
  // The folder and the file's own name: the free name is chosen again when the move is.
  p.destino = pastaDestino + nome;
  // Taken only when the file stayed: a file not moved is where it was.
  identidade(origem, p.identidade);
  gravarLog("Não foi possível mover o arquivo \"" + origem + "\" para \"" + destino + "\": " + motivo +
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
  const std::string& devido = it->second.destino;
  const std::string pasta = devido.substr(0, devido.rfind('/') + 1);
  std::string destino, motivo;
  if (moverParaPasta(origem, pasta, devido.substr(pasta.size()), destino, motivo)) {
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
