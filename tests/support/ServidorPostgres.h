// The PostgreSQL server of a test program, on 127.0.0.1: a cluster made by
// initdb in a temporary folder (as the postgres user when the run is root),
// started by pg_ctl on a free port with a random password for the superuser
// "postgres", and stopped with its folder removed when the program ends. A
// missing PostgreSQL fails the tests that use it; nothing is skipped.
#pragma once

#include <string>
#include <vector>

class ServidorPostgres {
 public:
  // The one server of the program, started on first use. Throws with the
  // reason (and the server's log) when it cannot be started.
  static ServidorPostgres& Instancia();
  ~ServidorPostgres();
  ServidorPostgres(const ServidorPostgres&) = delete;
  ServidorPostgres& operator=(const ServidorPostgres&) = delete;

  int Porta() const { return porta_; }
  std::string PortaTexto() const { return std::to_string(porta_); }
  const std::string& Senha() const { return senha_; }

  // Runs statements as the superuser on a database (client_encoding WIN1252); throws on failure.
  void Executar(const std::string& banco, const std::string& sql) const;
  // The rows of a query as texts, in WIN1252; a NULL reads as "<NULL>".
  std::vector<std::vector<std::string>> Consultar(const std::string& banco, const std::string& sql) const;

  // Stops the server (connects are refused) and starts it again on the same port.
  void Parar();
  void Iniciar();

 private:
  ServidorPostgres();
  void executarComoDono(const std::vector<std::string>& argumentos) const;
  std::string log() const;

  std::string binarios_;
  std::string base_;
  std::string dados_;
  std::string senha_;
  int porta_ = 0;
  bool ativo_ = false;
  bool root_ = false;
};
