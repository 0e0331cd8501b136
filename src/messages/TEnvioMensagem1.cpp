#include "TEnvioMensagem1.h"

#include <exception>

#include "Log1.h"
#include "Numeros1.h"
#include "Relogio1.h"
#include "TIniFile1.h"

namespace {

const char* const kInsercao =
    "INSERT INTO tb_mensagens_interligacoes (identificador, mensagem) VALUES ($1, $2)";
const char* const kErroComponentes = "Erro ao criar componentes necessários para conexão com banco de dados";
// A database that does not answer cannot hold the import: the connection and
// each statement are bounded, here for the server and in TConexaoBanco for us.
constexpr int kEsperaConexaoBanco = TConexaoBanco::kLimiteConexao / 1000;  // s
const char* const kLimiteComando = "-c statement_timeout=5000";
const char* const kBancoSuspenso =
    "Gravação no banco de dados suspensa até o próximo ciclo depois da falha anterior: as mensagens seguem só "
    "para INTERLIG.PD.";
const char* const kSocketSuspenso =
    "Envio ao Servidor Socket suspenso até o próximo ciclo depois da falha de conexão: as mensagens seguem só "
    "para INTERLIG.PD.";

}  // namespace

TBancoDados::TBancoDados() {
  TIniFile ini(obterPastaExecutavel() + "/" + kArquivoInstalacaoBanco);
  password_ = ini.ReadString(kSecaoBanco, kChaveSenhaBanco, "");
}

TConexaoBanco::Parametros TBancoDados::ParametrosConexao() const {
  return {{"host", server_},
          {"port", port_},
          {"dbname", database_},
          {"user", userName_},
          {"password", password_},
          {"client_encoding", characterSet_},
          {"connect_timeout", std::to_string(kEsperaConexaoBanco)},
          {"options", kLimiteComando}};
}

TEnvioMensagem::TEnvioMensagem() {
  socket_.SetAoLer([](const std::string&) {});  // what the server says is not used
  socket_.SetAoErro([this](TErroSocket, int) { aoErroSocket(); });
}

TEnvioMensagem::~TEnvioMensagem() {
  // Closing is immediate here: no event of the socket follows it.
  socket_.Fechar();
}

void TEnvioMensagem::IniciarCiclo() {
  bancoSuspenso_ = false;
  suspensaoInformada_ = false;
  socketSuspenso_ = false;
  suspensaoSocketInformada_ = false;
}

std::string TEnvioMensagem::GetPorta() const { return std::to_string(lerInteiro32Def(porta_, 0)); }

void TEnvioMensagem::aoErroSocket() {
  erro_ = 1;
  socket_.Fechar();
  // A failure while waiting for the connection is told by the wait; any other
  // one broke a line already sent or the open connection.
  if (!aguardandoConexao_) gravarLog("Erro na comunicação com o Servidor Socket: " + endereco_);
}

bool TEnvioMensagem::Envia(const std::string& linha) {
  return GetEnviarBanco() ? EnviaBanco(linha) : EnviaSocket(linha);
}

bool TEnvioMensagem::EnviaSocket(const std::string& linha) {
  // One failed connection a cycle: a server that is down, or no address,
  // would cost every other line of the cycle the same wait and log line.
  if (socketSuspenso_) {
    if (!suspensaoSocketInformada_) gravarLog(kSocketSuspenso);
    suspensaoSocketInformada_ = true;
    return false;
  }
  try {
    if (!socket_.Conectado()) {
      socket_.Fechar();
      // A flag left by an earlier failure belongs to that failure, already
      // logged: this connection starts clean.
      erro_ = 0;
      socket_.SetEndereco(endereco_);
      socket_.SetPorta(lerInteiro32Def(porta_, 0));
      aguardandoConexao_ = true;
      socket_.Abrir();
      for (int esperas = 0;; ++esperas) {
        if (socket_.Conectado()) break;
        if (esperas >= kEsperasConexao) {
          aguardandoConexao_ = false;
          socketSuspenso_ = true;
          socket_.Fechar();
          gravarLog("Timeout de conexao ao Servidor Socket: " + endereco_);
          return false;
        }
        if (erro_ != 0) {
          aguardandoConexao_ = false;
          socketSuspenso_ = true;
          erro_ = 0;
          gravarLog("Houve um erro ao conectar ao Servidor Socket: " + endereco_);
          return false;
        }
        dormir(kIntervaloEspera);
        lacoPrincipal().ProcessarPendentes();
      }
      aguardandoConexao_ = false;
    }
    if (!socket_.Enviar(linha + "0")) {
      socket_.Fechar();
      gravarLog("Erro ao enviar mensagem ao Servidor Socket: " + endereco_);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    if (aguardandoConexao_) socketSuspenso_ = true;
    aguardandoConexao_ = false;
    socket_.Fechar();
    gravarLog("Erro ao enviar mensagem ao Servidor Socket: " + endereco_);
    return false;
  }
}

std::string TEnvioMensagem::ObterIdentificador(const std::string& linha) {
  size_t p = linha.find('$');
  if (p == std::string::npos) return "";
  size_t q = linha.find('$', p + 1);
  if (q == std::string::npos) return "";
  return linha.substr(p + 1, q - p - 1);
}

std::unique_ptr<TConexaoBanco> TEnvioMensagem::CriarConexao() {
  TBancoDados banco;
  if (!portaBanco_.empty()) banco.SetPort(portaBanco_);
  auto conexao = std::make_unique<TConexaoBanco>();
  conexao->SetLimites(limiteConexao_, limiteConsulta_);
  if (!conexao->Conectar(banco.ParametrosConexao())) {
    // libpq's text only: it never holds the password.
    gravarLog("Erro ao tentar conectar no banco de dados: " + conexao->Erro());
    return nullptr;
  }
  return conexao;
}

std::unique_ptr<TTransacaoBanco> TEnvioMensagem::CriarTransacao(TConexaoBanco* conexao) {
  if (conexao == nullptr) return nullptr;
  auto transacao = std::make_unique<TTransacaoBanco>(*conexao);
  conexao->SetTransacao(transacao.get());
  return transacao;
}

std::unique_ptr<TConsultaBanco> TEnvioMensagem::CriarConsulta(TConexaoBanco* conexao, TTransacaoBanco* transacao) {
  if (conexao == nullptr || transacao == nullptr) return nullptr;
  return std::make_unique<TConsultaBanco>(*conexao, *transacao);
}

bool TEnvioMensagem::EnviaBanco(const std::string& linha) {
  if (TBancoDados().GetPassword().empty()) {
    if (!semSenhaInformado_)
      gravarLog(std::string("Senha do banco de dados não definida em ") + kArquivoInstalacaoBanco + " (seção " +
                kSecaoBanco + ", chave " + kChaveSenhaBanco + "): as mensagens não são gravadas no banco.");
    semSenhaInformado_ = true;
    return false;
  }
  // One failure a cycle: a database that is down or silent would cost every
  // other message of the cycle the same wait.
  if (bancoSuspenso_) {
    if (!suspensaoInformada_) gravarLog(kBancoSuspenso);
    suspensaoInformada_ = true;
    return false;
  }
  bancoSuspenso_ = true;  // cleared below once the line is in
  auto conexao = CriarConexao();
  auto transacao = CriarTransacao(conexao.get());
  auto consulta = CriarConsulta(conexao.get(), transacao.get());
  if (!conexao || !transacao || !consulta) {
    gravarLog(kErroComponentes);
    return false;
  }
  consulta->SetSQL(kInsercao);
  // Bound as parameters, the texts go as they are: a quote doubled for a
  // literal would arrive doubled.
  consulta->SetParametro("identificador", ObterIdentificador(linha));
  consulta->SetParametro("mensagem", linha);
  if (!transacao->Iniciar()) {
    gravarLog("Erro ao gravar mensagem no banco: " + transacao->Erro());
  } else if (!consulta->Executar()) {
    std::string erro = consulta->Erro();
    transacao->Desfazer();
    gravarLog("Erro ao gravar mensagem no banco: " + erro);
  } else if (!transacao->Confirmar()) {
    gravarLog("Erro ao gravar mensagem no banco: " + transacao->Erro());
  } else {
    bancoSuspenso_ = false;
  }
  consulta.reset();
  conexao->SetTransacao(nullptr);
  transacao.reset();
  conexao->Fechar();
  return !bancoSuspenso_;
}
