// The delivery of the message lines to the monitoring product: a TCP line to
// its message server, or a row in its PostgreSQL message table; and the
// connection settings of that database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TColecaoMensagens1.h"
#include "TConexaoBanco1.h"
#include "TSocketCliente1.h"

// Where the password of the message database is set (never in Config.ini).
constexpr const char* kArquivoInstalacaoBanco = "Instalacao.ini";
constexpr const char* kSecaoBanco = "TULK";
constexpr const char* kChaveSenhaBanco = "SenhaBanco";

// The connection parameters of the message database, created with its defaults.
class TBancoDados {
 public:
  // The password is read from Instalacao.ini beside the program; empty when it is not set there.
  TBancoDados();

  void SetServer(const std::string& v) { server_ = v; }
  const std::string& GetServer() const { return server_; }
  void SetDatabase(const std::string& v) { database_ = v; }
  const std::string& GetDatabase() const { return database_; }
  void SetUserName(const std::string& v) { userName_ = v; }
  const std::string& GetUserName() const { return userName_; }
  void SetPassword(const std::string& v) { password_ = v; }
  const std::string& GetPassword() const { return password_; }
  void SetPort(const std::string& v) { port_ = v; }
  const std::string& GetPort() const { return port_; }
  void SetDriverID(const std::string& v) { driverID_ = v; }
  const std::string& GetDriverID() const { return driverID_; }
  void SetCharacterSet(const std::string& v) { characterSet_ = v; }
  const std::string& GetCharacterSet() const { return characterSet_; }

  // The libpq keywords of the connection, each value passed as it is.
  TConexaoBanco::Parametros ParametrosConexao() const;

 private:
  std::string server_ = "127.0.0.1";
  std::string database_ = "tulk";
  std::string userName_ = "postgres";
  std::string password_;
  std::string port_ = "12345";
  std::string driverID_ = "PG";
  std::string characterSet_ = "WIN1252";
};

class TEnvioMensagem : public IEnvioMensagem {
 public:
  static constexpr int kEsperasConexao = 30;
  static constexpr int kIntervaloEspera = 500;  // ms between two polls of the connection wait

  // The socket delivers its events on the main thread's loop.
  TEnvioMensagem();
  ~TEnvioMensagem() override;
  TEnvioMensagem(const TEnvioMensagem&) = delete;
  TEnvioMensagem& operator=(const TEnvioMensagem&) = delete;

  void SetEndereco(const std::string& endereco) { endereco_ = endereco; }
  std::string GetEndereco() const { return endereco_; }
  void SetPorta(const std::string& porta) { porta_ = porta; }
  // The port text read as an integer and written back ("0" when not numeric).
  std::string GetPorta() const;
  void SetEnviarSocket(bool enviar) { enviarSocket_ = enviar; }
  bool GetEnviarSocket() const override { return enviarSocket_; }
  void SetEnviarBanco(bool enviar) { enviarBanco_ = enviar; }
  bool GetEnviarBanco() const override { return enviarBanco_; }
  void SetPortaBanco(const std::string& porta) { portaBanco_ = porta; }
  std::string GetPortaBanco() const { return portaBanco_; }
  void SetErro(uint8_t erro) { erro_ = erro; }
  uint8_t GetErro() const { return erro_; }

  // Into the database when that delivery is on (then only there), otherwise
  // through the socket; true when the line went out. Failures are logged and
  // cost the line; nothing is raised. After a failed database line, or a
  // socket connection that failed, that delivery is not tried again until the
  // next cycle: the lines between are dropped with one log line.
  bool Envia(const std::string& linha) override;
  void IniciarCiclo() override;
  // How long a database connection, and each of its statements, may wait (ms).
  void SetLimitesBanco(int conexao, int consulta) {
    limiteConexao_ = conexao;
    limiteConsulta_ = consulta;
  }
  bool EnviaSocket(const std::string& linha);
  bool EnviaBanco(const std::string& linha);
  // The text between the first and the second "$"; empty without a second one.
  static std::string ObterIdentificador(const std::string& linha);

  std::unique_ptr<TConexaoBanco> CriarConexao();
  std::unique_ptr<TTransacaoBanco> CriarTransacao(TConexaoBanco* conexao);
  std::unique_ptr<TConsultaBanco> CriarConsulta(TConexaoBanco* conexao, TTransacaoBanco* transacao);

 private:
  void aoErroSocket();

  TSocketCliente socket_;
  uint8_t erro_ = 0;
  std::string endereco_;
  std::string porta_;
  bool enviarSocket_ = false;
  bool enviarBanco_ = false;
  std::string portaBanco_;
  bool aguardandoConexao_ = false;
  bool semSenhaInformado_ = false;  // the missing password is logged once per run
  bool bancoSuspenso_ = false;       // a database line failed in this cycle
  bool suspensaoInformada_ = false;
  bool socketSuspenso_ = false;      // a socket connection failed in this cycle
  bool suspensaoSocketInformada_ = false;
  int limiteConexao_ = TConexaoBanco::kLimiteConexao;
  int limiteConsulta_ = TConexaoBanco::kLimiteConsulta;
};
