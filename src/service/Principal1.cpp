// The service object and its import cycle: start and stop, the timer, the
// integrator and the heartbeat, the import folders and the files' moves. The
// per-file driver is in PrincipalArquivo1.cpp, the settings in
// PrincipalConfiguracao1.cpp, the processing state (and the order of its
// records around one file) in EstadoProcessamento1.cpp, the files' markers in
// MarcadorArquivo1.cpp.
//
// A start undoes the bookings a death cut short and takes back the markers it
// left. One cycle (TratarTimer): the integrator started when it is stopped,
// the heartbeat, a step aside while KESH imports, the messages INTERLIG.PD
// still owes, the state a death left (read at the first cycle, and at each
// while it cannot be read), then each listed file in turn (ProcessarListado):
//   1. settled: no writer holds it, and it held still for the settle time;
//   2. looked at and held open for its reads; a move owed is resumed instead;
//   3. its marker taken (one not taken keeps it waiting), and KESH's asked
//      again (it ends the cycle);
//   4. the state names the file before it is read (ComecarEmProcesso);
//   5. booked by the per-file driver (or moved as booked, when the word of a
//      kept booking of it lies in its company folder: EscrituracaoMantidaAlheia);
//      just before its journal rests the state and that word record the kept
//      booking (RegistrarEscrituracao), flushed with it;
//   6. the state ends, or keeps the move owed (EncerrarEmProcesso), and the
//      file is moved by its result, then the word goes; a move that fails is
//      owed to later cycles.
// A stop asked meanwhile ends the list after the file in hand.
#include "Principal1.h"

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
#include "MarcadorArquivo1.h"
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

// What the cycle sees of a listed file just before it is processed or moved.
enum class TSituacaoArquivo { Pronta, EmGravacao, Ausente, Ilegivel };

// What one look at the file's state (no open) tells: gone, changed since it
// was listed (size, time, the file itself), or as listed.
TSituacaoArquivo estadoDesdeALista(const std::string& caminho, const TEstadoArquivo& listado) {
  TEstadoArquivo atual;
  if (!estadoArquivo(caminho, atual)) return TSituacaoArquivo::Ausente;
  if (atual.dispositivo != listado.dispositivo || atual.inode != listado.inode || atual.tamanho != listado.tamanho ||
      atual.modificado != listado.modificado)
    return TSituacaoArquivo::EmGravacao;
  return TSituacaoArquivo::Pronta;
}

// A file that another handle writes, or that changed (size, time, the file
// itself) since it was listed, is still being written: reading it now would
// refuse a file its producer has not finished. A reader that denies writing is
// refused while any writer holds the file.
// A ready file's probe is left open in aberto when given: the reads that
// follow take the very file that was looked at, without opening it again.
// One the service may not open is unreadable (its error in erro, when given).
TSituacaoArquivo situacaoArquivo(const std::string& caminho, const TEstadoArquivo& listado,
                                 TArquivoCompartilhado* aberto = nullptr, int* erro = nullptr) {
  if (TSituacaoArquivo s = estadoDesdeALista(caminho, listado); s != TSituacaoArquivo::Pronta) return s;
  TArquivoCompartilhado propria;
  TArquivoCompartilhado& sonda = aberto ? *aberto : propria;
  if (!sonda.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
    if (sonda.Erro() == kErroCompartilhamento) return TSituacaoArquivo::EmGravacao;
    if (erro) *erro = sonda.Erro();
    if (sonda.Erro() == EACCES || sonda.Erro() == EPERM) return TSituacaoArquivo::Ilegivel;
  }
  return TSituacaoArquivo::Pronta;
}

}  // namespace

namespace servico_interno {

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
  TEstadoArquivo fonte, alvo;  // the file's identity alone (identidade)
  const bool comFonte = identidade(origem, fonte);
  for (uint32_t n = 0; n < kNumeros; ++n) {
    destino = pasta + nomeNumerado(nome, n);
    if (moverArquivo(origem, destino, false)) return true;
    if (errno != EEXIST) return false;
    // The file itself under that name (a power cut that kept both names of
    // its move): it is there already, and is not put under a second one.
    if (comFonte && identidade(destino, alvo) && alvo == fonte) return excluirArquivo(origem);
  }
  errno = EEXIST;
  return false;
}

}  // namespace servico_interno

namespace {

// Whether the path is the data folder followed by plain folders: no link, no
// "." or "..". Such a path resolves inside the data folder, wherever that one
// resolves to, and one look at each folder below it tells. The folders past
// the first one missing are the plain ones its creation makes.
bool pastasSimplesAbaixo(const std::string& pasta, std::string raiz) {
  if (raiz.empty()) return false;
  if (raiz.back() != '/') raiz += '/';
  if (pasta.compare(0, raiz.size(), raiz) != 0) return false;
  std::string caminho = raiz;
  bool alguma = false, falta = false;
  for (size_t i = raiz.size(); i < pasta.size();) {
    size_t fim = pasta.find('/', i);
    if (fim == std::string::npos) fim = pasta.size();
    const std::string nome = pasta.substr(i, fim - i);
    i = fim + 1;
    if (nome.empty()) continue;
    if (nome == "." || nome == "..") return false;
    caminho += nome;
    struct stat st;
    if (!falta && ::lstat(caminho.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      falta = true;
    } else if (!falta && !S_ISDIR(st.st_mode)) {
      return false;
    }
    caminho += '/';
    alguma = true;
  }
  return alguma;
}

// Whether the folder resolves, or once created would resolve, to a place
// inside the data folder: what of it exists resolves there, and the rest are
// plain names. Nothing is made to tell.
bool dentroDe(const std::string& pasta, const std::string& raiz) {
  if (pastasSimplesAbaixo(pasta, raiz)) return true;
  // The deepest part there, as anything (a dangling link does not resolve, and fails).
  std::string existe = pasta;
  for (;;) {
    while (existe.size() > 1 && existe.back() == '/') existe.pop_back();
    struct stat st;
    if (existe.empty() || ::lstat(existe.c_str(), &st) == 0) break;
    const size_t barra = existe.rfind('/');
    if (barra == std::string::npos) return false;
    const std::string nome = existe.substr(barra + 1);
    if (nome == "." || nome == "..") return false;
    existe.erase(barra + 1);
  }
  char a[PATH_MAX], b[PATH_MAX];
  if (existe.empty() || !::realpath(existe.c_str(), a) || !::realpath(raiz.c_str(), b)) return false;
  std::string p = a, r = b;
  if (r.back() != '/') r += '/';
  if (p.back() != '/') p += '/';
  return p.compare(0, r.size(), r) == 0;
}

// The move of a finished file into the folder (created when missing) under
// its name, or the first free numbered one when another file has it (logged):
// the path in destino; false, with the reason in words, when the file stayed.
// The folder is looked at before anything is made: none outside the data folder.
bool moverParaPasta(const std::string& origem, const std::string& pasta, const std::string& nome, std::string& destino,
                    std::string& motivo) {
  destino = pasta + nome;
  if (!dentroDe(pasta, obterPastaDadosGerais())) {
    motivo = "a pasta de destino fica fora da pasta de dados";
    return false;
  }
  if (!criarPastaDuravel(pasta)) {
    motivo = "a pasta de destino não pode ser criada (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  if (!moverSemSobrepor(origem, pasta, nome, destino)) {
    motivo = std::strerror(errno);
    return false;
  }
  // The move outlasts a power cut: else the file would come back and be processed again.
  sincronizarPasta(pasta);
  if (destino != pasta + nome)
    gravarLog("Já existe um arquivo \"" + nomeArquivoAnsi(nome) + "\" em \"" + nomeArquivoAnsi(pasta) +
              "\": o arquivo \"" + nomeArquivoAnsi(origem) + "\" foi movido para \"" + nomeArquivoAnsi(destino) + "\".");
  return true;
}

// What the collection of a file delivers through: the service's sender until
// a stop, which gives up the lines still owed, with one log line (INTERLIG.PD
// keeps every message): a file of thousands of messages, paced on the line,
// would outlast the service manager's patience.
class TEnvioAteParada : public IEnvioMensagem {
 public:
  TEnvioAteParada(IEnvioMensagem& envio, const bool& parado) : envio_(envio), parado_(parado) {}
  bool GetEnviarSocket() const override { return envio_.GetEnviarSocket(); }
  bool GetEnviarBanco() const override { return envio_.GetEnviarBanco(); }
  bool Envia(const std::string& linha) override {
    if (!parado_) {
      informado_ = false;
      return envio_.Envia(linha);
    }
    if (!informado_)
      gravarLog(std::string("Parada do serviço: as mensagens ainda não entregues ao ") +
                (envio_.GetEnviarBanco() ? "banco de dados" : "Servidor Socket") + " ficam só em INTERLIG.PD.");
    informado_ = true;
    return false;
  }
  void IniciarCiclo() override { envio_.IniciarCiclo(); }

 private:
  IEnvioMensagem& envio_;
  const bool& parado_;
  bool informado_ = false;
};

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
  // Where an older release left the word that a kept booking's rest was taken: still read.
  definirPastaRepousosMantidos(obterPastaDadosGerais);
  RegistrarVersao();
  AumentarPrioridade();
  AbrirConfiguracao();
  LerConfiguracao();
  avisarSenhaExposta();
}

void TServicoVORX::RegistrarVersao() {
  try {
    if (dependencias_.RegistrarVersao) {
      dependencias_.RegistrarVersao();
      return;
    }
    TControleVersao controle(lerConfiguracaoVersao(), pastaPrograma());
    controle.EnviarHistorico();
  } catch (const std::exception& e) {
    // Nothing is booked from it: a disk that cannot take the record (a full
    // one) must not end the start, which systemd would repeat every few
    // seconds for as long as the disk stays full.
    gravarLogEErro(std::string(e.what()) + " O serviço segue sem o relatório de versão.");
  }
}

TServicoVORX::~TServicoVORX() { DesarmarTimer(); }

void TServicoVORX::AumentarPrioridade() {
  if (int nice = 0; aumentarPrioridadeProcesso(nice) == TAjusteHost::MantidoDoHost)
    gravarLog("Prioridade do processo definida pelo sistema mantida (nice " + std::to_string(nice) + ").");
}

void TServicoVORX::LerConfiguracao() {
  TConfiguracaoEnvio c;
  c.EnviarSocket = LerSimNao(chaveConfiguracao("SOCKET", "Enviar"));
  c.EnviarBanco = LerSimNao(chaveConfiguracao("TULK", "Enviar"));
  if (!c.EnviarSocket && !c.EnviarBanco) return;
  // The socket takes the messages only while the database does not.
  c.Endereco = LerEnderecoConfiguracao(chaveConfiguracao("SOCKET", "Endereco"), c.EnviarSocket && !c.EnviarBanco);
  // The line cannot go without a port: an empty one is not taken then.
  c.Porta = std::to_string(LerInteiroConfiguracao(chaveConfiguracao("SOCKET", "Porta"), c.EnviarSocket));
  c.PortaBanco = LerTextoConfiguracao(chaveConfiguracao("TULK", "PortaBanco"));
  envio_ = dependencias_.CriarEnvio ? dependencias_.CriarEnvio(c) : criarEnvioPadrao(c);
  if (envio_) envioArquivos_ = std::make_unique<TEnvioAteParada>(*envio_, parado_);
}

void TServicoVORX::ArmarTimer() {
  DesarmarTimer();
  armado_ = true;
  timer_ = laco_->AgendarTimer(intervalo_, true, [this]() { TratarTimer(); });
}

void TServicoVORX::DesarmarTimer() {
  if (timer_ != 0) laco_->CancelarTimer(timer_);
  timer_ = 0;
  armado_ = false;
}

bool TServicoVORX::ServiceStart() {
  parado_ = false;
  // A booking a death cut short is undone before KESH or a cycle reads its tables.
  recuperarDiariosPendentes(EstadoGuardaRepouso);
  RetirarMarcadoresDeixados();
  LerIntervalo();
  ArmarTimer();
  ajustarAfinidade();
  return true;
}

void TServicoVORX::UmCiclo() {
  recuperarDiariosPendentes(EstadoGuardaRepouso);
  RetirarMarcadoresDeixados();
  TratarTimer();
}

namespace {

// The folder on the way to pasta that the account may not enter (its search
// permission missing): the parent of the first one that cannot be reached.
// Empty when each one can be, or another error stops the look.
std::string pastaSemEntrada(std::string pasta) {
  while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
  TAmbiente& host = ambiente();
  for (size_t fim = pasta.find('/', 1);; fim = pasta.find('/', fim + 1)) {
    const std::string parte = pasta.substr(0, fim);
    const int fd = host.AbrirArquivo(parte, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno == EACCES ? parte.substr(0, parte.rfind('/') + 1) : std::string();
    host.FecharArquivo(fd);
    if (fim == std::string::npos) return std::string();
  }
}

// What to do about a lock this account may not open: one another account
// made (a run as root, before the install), one in a folder it may not write
// in or reach, or something else than a file at its name. Whether an
// instance of that account holds it cannot be seen from here.
std::string conselhoTrava(const std::string& caminho, int erro) {
  if (erro == kErroNaoRegular) return std::string(" ") + conselhoArquivoProprio(erro);
  if (erro != EACCES && erro != EPERM) return std::string();
  const std::string pasta = caminho.substr(0, caminho.rfind('/') + 1);
  if (const std::string fechada = pastaSemEntrada(pasta); !fechada.empty())
    return " Dê ao usuário " + usuarioServico() + " do serviço permissão de entrada (x) na pasta '" + fechada +
           "': sem ela o serviço não chega à pasta '" + pasta + "'.";
  struct stat st;
  if (::lstat(caminho.c_str(), &st) != 0)
    return " Dê ao usuário " + usuarioServico() + " do serviço escrita na pasta '" + pasta + "'.";
  return " A trava foi criada por outro usuário (uma execução anterior como root?): " + conselhoOutroUsuario(caminho) +
         " ou, se nenhuma outra instância do " + TServicoVORX::kNome + " estiver em execução, apague-o.";
}

}  // namespace

bool travarInstancia(TTravaInstancia& trava, std::string& recusa) {
  auto travar = [&recusa](TTravaProcesso& t, const std::string& caminho, const std::string& onde) {
    if (t.Travar(caminho)) return true;
    recusa = t.Erro() == kErroCompartilhamento
                 ? "Outra instância do " + std::string(TServicoVORX::kNome) + " está em execução " + onde +
                       " (trava '" + caminho + "'): esta não foi iniciada."
                 : "Não foi possível obter a trava de instância '" + caminho + "'. Erro: " + textoErro(t.Erro()) +
                       ". O " + TServicoVORX::kNome + " não foi iniciado." + conselhoTrava(caminho, t.Erro());
    return false;
  };
  if (!travar(trava.programa, pastaPrograma() + TServicoVORX::kArquivoInstancia, "nesta instalação")) return false;
  // Another installation on the same data would take the same import files.
  const std::string dados = obterPastaDadosGerais();
  criarPastas(dados);
  return travar(trava.dados, dados + TServicoVORX::kArquivoInstancia,
                "sobre a mesma pasta de dados '" + dados + "'");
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
  const char* falha = nullptr;
  bool executando = true;
  switch (controle_->Consultar(kServicoGaro)) {
    case TEstadoServico::GerenciadorIndisponivel:
      falha = "Não consegue abrir o gerenciador de tarefar para verificar se o GARO está executando";
      break;
    case TEstadoServico::NaoInstalado:
      falha = "O Serviço do GARO não existe.";
      break;
    case TEstadoServico::Executando:
      break;
    case TEstadoServico::Parado:
      executando = false;
      break;
  }
  // Asked every cycle: a failure is logged when it begins, not for every cycle it lasts.
  if (falha != nullptr && falhaGaroInformada_ != falha) gravarLog(falha);
  falhaGaroInformada_ = falha != nullptr ? falha : "";
  return executando;
}

void TServicoVORX::IniciarServicoGaro() {
  if (!LerSimNao(chaveConfiguracao("GERAL", "IniciarGaro"))) return;
  if (!VerificarServicoGaro()) controle_->Iniciar(kServicoGaro);
}

void TServicoVORX::GravarMonitoramento() {
  if (!LerSimNao(chaveConfiguracao("TULK", "Monitorar"))) return;
  TArquivoCompartilhado arquivo;
  if (arquivo.Abrir(pastaPrograma() + kArquivoMonitoramento, TAcessoArquivo::Escrita, TCompartilhamento::Livre,
                    true))
    arquivo.Truncar(0);
}

bool TServicoVORX::ImportacaoKeshAtiva() { return arquivoExiste(obterPastaDadosGerais() + kMarcadorKesh); }

TArquivoCompartilhado* TServicoVORX::ImportacaoAberta(const std::string& caminho) const {
  return importacaoAberta_ && importacaoAberta_->Aberto() && caminho == caminhoAberto_ ? importacaoAberta_ : nullptr;
}

std::optional<uint64_t> TServicoVORX::ResumoLido(const std::string& caminho) const {
  return !caminhoLido_.empty() && caminho == caminhoLido_ ? std::optional<uint64_t>(resumoLido_) : std::nullopt;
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

bool TServicoVORX::BuscarArquivos(const std::string& pasta, TStringList& lista) {
  constexpr const char* kPadrao = "*.SPEDQV";
  // Regular files only: a link in the import folder is never followed, but named in the log.
  std::vector<std::string> nomesLigacoes;
  errno = 0;
  const std::vector<std::string> nomes = listarArquivos(pasta, kPadrao, false, &nomesLigacoes);
  const int erro = errno;
  InformarPastaImportacao(pasta, erro);
  if (erro != 0) return false;
  for (const auto& nome : nomes) lista.Add(nome);
  const std::set<std::string> ligacoes(nomesLigacoes.begin(), nomesLigacoes.end());
  // A file gone from the folder is forgotten: named again should it come back.
  for (auto it = avisados_.begin(); it != avisados_.end();)
    it = lista.IndexOf(it->first) < 0 && !ligacoes.count(it->first) ? avisados_.erase(it) : std::next(it);
  for (auto it = esperas_.begin(); it != esperas_.end();)
    it = lista.IndexOf(it->first) < 0 ? esperas_.erase(it) : std::next(it);
  for (const auto& nome : ligacoes)
    AvisarArquivo(nome, "é uma ligação simbólica, que o serviço não segue: fica na pasta de importação sem ser importado");
  return true;
}

void TServicoVORX::AvisarArquivo(const std::string& nome, const std::string& situacao) {
  std::string& dito = avisados_[nome];
  if (dito == situacao) return;
  dito = situacao;
  gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) + "\" " + situacao + ".");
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
    // last stop, goes before this cycle's messages. Read at the first cycle;
    // a kept file that cannot be read is tried again at each one.
    if (!obterPastaExecutavel().empty())
      interligacoesPendentes_.GuardarEm(ambiente(), pastaPrograma() + kArquivoMensagensPendentes,
                                        pastaPrograma() + kArquivoFimMensagens);
    interligacoesPendentes_.Descarregar(ambiente());
    // A state that cannot be read may hold a kept booking: no file is taken until it reads.
    if (EmProcessoVerificado(importar, processados) && BuscarArquivos(importar, lista))
      ProcessarLista(dados, importar, processados, lista);
  } catch (const std::exception& e) {
    gravarLog(e.what());
  }
  if (!parado_) ArmarTimer();
  apararMemoriaProcesso();
}

void TServicoVORX::ProcessarLista(const std::string& pastaDados, const std::string& importar,
                                  const std::string& processados, const TStringList& lista) {
  EsquecerForaDaLista(lista);
  // Each file as listed: one that changes afterwards is still being written.
  std::vector<TEstadoArquivo> listados(static_cast<size_t>(lista.Count()));
  for (int i = 0; i < lista.Count(); ++i) estadoArquivo(importar + lista.Strings(i), listados[static_cast<size_t>(i)]);
  // A writer that takes no lock is seen by its descriptor, or else by a file
  // that has not held still for the settle time.
  const std::vector<bool> escritos = abertosParaEscrita(listados);
  const TAssentamento assentamento{agoraEmNanossegundos(), int64_t{EsperaArquivoSegundos()} * 1000000000};
  TEsperasCiclo esperas;
  for (int i = 0; i < lista.Count(); ++i) {
    if (ParadaNaLista(lista, i, importar)) break;
    const size_t k = static_cast<size_t>(i);
    if (!ProcessarListado(pastaDados, importar + lista.Strings(i), lista.Strings(i), listados[k], escritos[k],
                          assentamento, processados, esperas))
      break;
  }
  InformarEsperas(esperas);
}

void TServicoVORX::EsquecerForaDaLista(const TStringList& lista) {
  // A file gone from the import folder is forgotten.
  for (auto it = naoEnquadrados_.begin(); it != naoEnquadrados_.end();)
    it = lista.IndexOf(it->first) < 0 ? naoEnquadrados_.erase(it) : std::next(it);
  for (auto it = vistos_.begin(); it != vistos_.end();)
    it = lista.IndexOf(it->first) < 0 ? vistos_.erase(it) : std::next(it);
}

bool TServicoVORX::ParadaNaLista(const TStringList& lista, int i, const std::string& importar) {
  // A stop asked meanwhile (the loop's signal watch reads it) ends the cycle
  // after the file in hand: the others wait, untouched, for the next start.
  laco_->ProcessarPendentes();
  if (!parado_) return false;
  // The files left: a listed one its producer took away meanwhile is not among them.
  int restantes = 0;
  for (int j = i; j < lista.Count(); ++j) {
    TEstadoArquivo ainda;
    restantes += estadoArquivo(importar + lista.Strings(j), ainda);
  }
  gravarLog("Parada do serviço: " + std::to_string(restantes) +
            " arquivo(s) ainda não vistos neste ciclo ficam na pasta de importação para o próximo início.");
  return true;
}

void TServicoVORX::InformarEsperas(const TEsperasCiclo& esperas) {
  InformarEmGravacao(esperas.emGravacao);
  InformarAssentando(esperas.assentando);
  InformarMarcadorAlheio(esperas.marcadorAlheio);
  InformarInstalacaoComDefeito(esperas.instalacao);
}

bool TServicoVORX::ProcessarListado(const std::string& pastaDados, const std::string& caminho,
                                    const std::string& nome, const TEstadoArquivo& listado, bool escrito,
                                    const TAssentamento& assentamento, const std::string& processados,
                                    TEsperasCiclo& esperas) {
  if (listado.tamanho >= 0 && (escrito || !Assentado(nome, listado, assentamento.agora, assentamento.espera))) {
    (escrito ? esperas.emGravacao : esperas.assentando).push_back(nome);
    return true;
  }
  TArquivoCompartilhado aberto;
  int erro = 0;
  TSituacaoArquivo situacao = situacaoArquivo(caminho, listado, &aberto, &erro);
  if (situacao == TSituacaoArquivo::Ausente) return true;
  if (situacao == TSituacaoArquivo::EmGravacao) {
    esperas.emGravacao.push_back(nome);
    return true;
  }
  if (RetomarMovimento(caminho, nome) || NaoEnquadradoInformado(caminho, nome)) return true;
  if (situacao == TSituacaoArquivo::Ilegivel) {
    AvisarArquivo(nome, "não pode ser lido pelo serviço (" + std::string(std::strerror(erro)) +
                            "): fica na pasta de importação até que possa ser lido");
    return true;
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
  TMarcadorArquivo marcador(pastaDados + NomeMarcador(LerCnpjArquivo(caminho)), caminhoMarcadorLivre());
  switch (marcador.Marcacao()) {
    case TMarcacao::Tomada:
      break;
    case TMarcacao::Alheia:
      // Another importer on the same data (another installation) has this
      // company's file: it waits for a later cycle.
      esperas.marcadorAlheio.push_back(nome);
      return true;
    case TMarcacao::NaoComum:
    case TMarcacao::Recusada:
      return true;  // named by the marker
  }
  // The file that importer was on when this one listed it: moved away before
  // its marker came free, though this one holds its old descriptor.
  TEstadoArquivo atual;
  if (!estadoArquivo(caminho, atual)) return true;
  if (atual.dispositivo != listado.dispositivo || atual.inode != listado.inode) {
    esperas.emGravacao.push_back(nome);
    return true;
  }
  if (ImportacaoKeshAtiva()) return false;  // the marker goes with its guard; later files wait
  if (!ComecarEmProcesso(caminho, nome)) return true;
  const int32_t r = EscriturarListado(caminho, nome);
  aberto.Fechar();
  // A kept booking, its messages given: only its move is owed now, also
  // after a death (the next start moves it without booking it again).
  const bool escriturado = feita_ && (r == resultado::kGravado || r == resultado::kExclusaoGravada);
  if (escriturado) movimentosPendentes_[nome] = {processados + nome, feita_->identidade, feita_->resumo};
  const std::optional<TEscrituracaoFeita> feita = escriturado ? feita_ : std::nullopt;
  EncerrarEmProcesso();
  if (caminho == interrompido_ && r != resultado::kArquivoEmUso && r != resultado::kInstalacaoComDefeito)
    interrompido_.clear();
  ConcluirListado(caminho, nome, listado, processados, r, escriturado, esperas);
  // Moved: no state can name the kept booking any more.
  if (feita && !arquivoExiste(caminho)) esquecerRepousoMantido(feita->pasta, feita->marca);
  return true;
}

int32_t TServicoVORX::EscriturarListado(const std::string& caminho, const std::string& nome) {
  struct TAviso {
    ~TAviso() { definirAvisoRepouso(nullptr); }
  } aviso;
  definirAvisoRepouso(
      [this, &caminho](const std::string& pasta, uint64_t marca, std::vector<std::string>& comOsArquivos) {
        return RegistrarEscrituracao(caminho, pasta, marca, comOsArquivos);
      });
  return ProcessarArquivo(caminho, nome);
}

void TServicoVORX::ConcluirListado(const std::string& caminho, const std::string& nome,
                                   const TEstadoArquivo& listado, const std::string& processados, int32_t r,
                                   bool escriturado, TEsperasCiclo& esperas) {
  if (r == resultado::kArquivoEmUso) {
    esperas.emGravacao.push_back(nome);
    return;
  }
  if (r == resultado::kInstalacaoComDefeito) {
    esperas.instalacao[motivoInstalacao_].push_back(nome);
    return;
  }
  // One line per file says what became of it; a file that waits as it did says nothing again.
  if (!esperaRepetida_)
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) + "\": resultado " + std::to_string(r) + ".");
  // Written again since it was read (the state listed, which the look
  // before the reads confirmed): the new version is processed in a later
  // cycle, so the file is not moved now.
  auto alterado = [&](TSituacaoArquivo situacao) {
    if (situacao != TSituacaoArquivo::EmGravacao) return false;
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) +
              "\" alterado durante o processamento: fica na pasta de importação e será "
              "processado de novo.");
    return true;
  };
  if (alterado(situacaoArquivo(caminho, listado))) return;
  if (r == resultado::kNaoEnquadrado) {
    // As it was read: bytes written after the look above make it a new file.
    const TIdentidadeArquivo id{listado.dispositivo, listado.inode, listado.tamanho, listado.modificado};
    naoEnquadrados_[nome] = id;
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) +
              "\" fica na pasta de importação sem ser processado de novo enquanto não for "
              "alterado.");
  }
  if (r == resultado::kRastreioIndisponivel) return;
  bool naoImportado = ResultadoNaoImportado(r);
  std::string destino = naoImportado ? processados + kPastaNaoImportados : processados;
  if (naoImportado) criarPastaDuravel(destino);
  if (r == resultado::kGravado || r == resultado::kExclusaoGravada || naoImportado) {
    // A file not booked is moved only as it was read, looked at once more
    // just before: a writer no descriptor shows (another account's) may go
    // on after a pause longer than the settle time, and its bytes would
    // land in the moved file, never read.
    if (!escriturado && alterado(estadoDesdeALista(caminho, listado))) return;
    const bool movido = MoverArquivo(caminho, destino, nome);
    // What is owed now, on the disk.
    if (escriturado || !movido) EncerrarEmProcesso();
  }
}

namespace {

// One line per cycle at most, and only when a file starts waiting: a holder
// that keeps a file for hours does not fill the log. esperando: the files of
// the last cycle, made this cycle's.
void informarEspera(std::set<std::string>& esperando, const std::vector<std::string>& nomes, const char* texto) {
  std::set<std::string> atuais(nomes.begin(), nomes.end());
  bool novo = false;
  for (const auto& n : atuais) novo = novo || esperando.count(n) == 0;
  esperando = std::move(atuais);
  if (!novo) return;
  std::string linha = texto;
  for (const auto& n : esperando) linha += " \"" + nomeArquivoAnsi(n) + "\"";
  gravarLog(linha + ".");
}

}  // namespace

void TServicoVORX::InformarEmGravacao(const std::vector<std::string>& nomes) {
  informarEspera(emGravacao_, nomes, "Arquivos ainda em gravação por outro programa ficam para um próximo ciclo:");
}

void TServicoVORX::InformarAssentando(const std::vector<std::string>& nomes) {
  // Not "em gravação": no writer is seen, the file has changed too lately.
  const std::string texto = nomes.empty() ? std::string()
                                          : "Arquivos que aguardam o tempo de espera de " +
                                                std::to_string(EsperaArquivoSegundos()) + " s sem alteração (" +
                                                kChaveEsperaArquivo + " de " + kArquivoConfiguracao +
                                                ") ficam para um próximo ciclo:";
  informarEspera(assentando_, nomes, texto.c_str());
}

void TServicoVORX::InformarMarcadorAlheio(const std::vector<std::string>& nomes) {
  informarEspera(marcadorAlheio_, nomes,
                 "Arquivos cujo marcador IMPVORX está com outro processo de importação ficam para um próximo ciclo:");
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
  // Said when a fault begins or a file starts waiting for it: one that lasts for hours does not fill the log.
  std::map<std::string, std::set<std::string>> informada = std::move(instalacaoInformada_);
  instalacaoInformada_.clear();
  for (auto [motivo, nomes] : porMotivo) {
    std::set<std::string>& atuais = instalacaoInformada_[motivo];
    atuais.insert(nomes.begin(), nomes.end());
    const auto antes = informada.find(motivo);
    const bool dito = antes != informada.end() &&
                      std::includes(antes->second.begin(), antes->second.end(), atuais.begin(), atuais.end());
    if (dito) continue;
    std::sort(nomes.begin(), nomes.end());
    std::string texto = "Instalação com defeito: " + (motivo.empty() ? std::string("dados da empresa ilegíveis") : motivo) +
                        ". Ficam na pasta de importação até a correção:";
    for (size_t i = 0; i < nomes.size() && i < kNomes; ++i) texto += " \"" + nomeArquivoAnsi(nomes[i]) + "\"";
    if (nomes.size() > kNomes) texto += " e mais " + std::to_string(nomes.size() - kNomes) + " arquivos";
    gravarLog(texto + ".");
  }
}

bool TServicoVORX::MoverArquivo(const std::string& origem, const std::string& pastaDestino, const std::string& nome) {
  TMovimentoPendente p;
  std::string motivo, destino;
  if (moverParaPasta(origem, pastaDestino, nome, destino, motivo)) {
    movimentosPendentes_.erase(nome);
    falhasMovimento_.erase(nome);
    return true;
  }
  // The folder and the file's own name: the free name is chosen again when the move is.
  p.destino = pastaDestino + nome;
  // Taken only when the file stayed: a file not moved is where it was. Its
  // digest, when it was read: a move already owed has it, or has none.
  identidade(origem, p.identidade);
  const auto devido = movimentosPendentes_.find(nome);
  p.resumo = devido != movimentosPendentes_.end() ? devido->second.resumo : ResumoLido(origem);
  InformarFalhaMovimento(origem, destino, nome, motivo);
  movimentosPendentes_[nome] = p;
  return false;
}

void TServicoVORX::InformarFalhaMovimento(const std::string& origem, const std::string& destino,
                                          const std::string& nome, const std::string& motivo) {
  // Retried every cycle: said again only when the reason changes.
  std::string& dito = falhasMovimento_[nome];
  if (dito == motivo) return;
  dito = motivo;
  gravarLog("Não foi possível mover o arquivo \"" + nomeArquivoAnsi(origem) + "\" para \"" + nomeArquivoAnsi(destino) +
            "\": " + motivo +
            ". O arquivo não será processado de novo; a movimentação será repetida no próximo ciclo.");
}

bool TServicoVORX::RetomarMovimento(const std::string& origem, const std::string& nome) {
  auto it = movimentosPendentes_.find(nome);
  if (it == movimentosPendentes_.end()) return false;
  TIdentidadeArquivo atual;
  if (!identidade(origem, atual) || !(atual == it->second.identidade)) {  // another file under the same name: processed as a new one
    movimentosPendentes_.erase(it);
    falhasMovimento_.erase(nome);
    return false;
  }
  const std::string& devido = it->second.destino;
  const std::string pasta = devido.substr(0, devido.rfind('/') + 1);
  std::string destino, motivo;
  if (moverParaPasta(origem, pasta, devido.substr(pasta.size()), destino, motivo)) {
    gravarLog("Arquivo \"" + nomeArquivoAnsi(origem) + "\" movido para \"" + nomeArquivoAnsi(destino) + "\".");
    movimentosPendentes_.erase(it);
    falhasMovimento_.erase(nome);
    if (movimentosPendentes_.empty() && movimentosGravados_) EncerrarEmProcesso();
  } else {
    InformarFalhaMovimento(origem, destino, nome, motivo);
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
