// The small database access layer of the message table over libpq: a
// connection built from keyword/value pairs, its transaction and a statement
// with bound text parameters. Nothing here pieces SQL or a conninfo together.
// Every wait on the server is bounded: a server that accepts the connection and
// then says nothing costs one limit, never a hang.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct pg_conn;

class TTransacaoBanco;

class TConexaoBanco {
 public:
  using Parametros = std::vector<std::pair<std::string, std::string>>;

  static constexpr int kLimiteConexao = 5000;  // ms
  static constexpr int kLimiteConsulta = 7000;  // ms: past the server's own statement timeout

  TConexaoBanco() = default;
  ~TConexaoBanco();
  TConexaoBanco(const TConexaoBanco&) = delete;
  TConexaoBanco& operator=(const TConexaoBanco&) = delete;

  // How long the connection, and then each statement, may wait for the server (ms).
  void SetLimites(int conexao, int consulta) {
    limiteConexao_ = conexao;
    limiteConsulta_ = consulta;
  }

  // Connects with the libpq keywords given; false with Erro() set to libpq's
  // own text (which never holds the password), or to the timeout's.
  bool Conectar(const Parametros& parametros);
  bool Conectado() const;
  void Fechar();
  const std::string& Erro() const { return erro_; }

  // The transaction the connection's statements run in (not owned).
  void SetTransacao(TTransacaoBanco* transacao) { transacao_ = transacao; }
  TTransacaoBanco* GetTransacao() const { return transacao_; }

  // Runs one statement, its values bound as text parameters $1, $2, ...;
  // false with Erro() set. A statement not answered in time closes the
  // connection: what it did is undone with the open transaction.
  bool Executar(const std::string& sql, const std::vector<std::string>& valores = {});

 private:
  pg_conn* conexao_ = nullptr;
  int limiteConexao_ = kLimiteConexao;
  int limiteConsulta_ = kLimiteConsulta;
  TTransacaoBanco* transacao_ = nullptr;
  std::string erro_;
};

// A transaction of a connection; one still open when destroyed is rolled back.
class TTransacaoBanco {
 public:
  explicit TTransacaoBanco(TConexaoBanco& conexao) : conexao_(conexao) {}
  ~TTransacaoBanco();
  TTransacaoBanco(const TTransacaoBanco&) = delete;
  TTransacaoBanco& operator=(const TTransacaoBanco&) = delete;

  bool Iniciar();
  bool Confirmar();
  bool Desfazer();
  bool Ativa() const { return ativa_; }
  const std::string& Erro() const { return conexao_.Erro(); }

 private:
  TConexaoBanco& conexao_;
  bool ativa_ = false;
};

// One statement bound to a connection and its transaction; its parameters are
// bound by name, in the order they were given ($1, $2, ...).
class TConsultaBanco {
 public:
  TConsultaBanco(TConexaoBanco& conexao, TTransacaoBanco& transacao) : conexao_(conexao), transacao_(transacao) {}

  void SetSQL(const std::string& sql) { sql_ = sql; }
  void SetParametro(const std::string& nome, const std::string& valor);
  // False with Erro() set; refused outside an active transaction.
  bool Executar();
  const std::string& Erro() const { return erro_; }

 private:
  TConexaoBanco& conexao_;
  TTransacaoBanco& transacao_;
  std::string sql_;
  std::vector<std::pair<std::string, std::string>> parametros_;
  std::string erro_;
};
