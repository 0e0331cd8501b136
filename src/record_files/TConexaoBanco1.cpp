/*
 * Wraps a libpq connection, with transactions and parameterised queries on top of it. Every
 * command, BEGIN and COMMIT included, passes through TConexaoBanco::Executar, which reports
 * failure as false and leaves the text in erro_. The order is connect, start a transaction, run
 * queries, confirm; a query refuses to run without an active transaction, and one still active at
 * destruction is rolled back.
 */
#include "TConexaoBanco1.h"

#include <libpq-fe.h>

namespace {

// libpq's texts end in a line break and may span lines; the log wants one line.
std::string umaLinha(const char* texto) {
  std::string s = texto ? texto : "";
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

TConexaoBanco::~TConexaoBanco() { Fechar(); }

bool TConexaoBanco::Conectar(const Parametros& parametros) {
  // An earlier connection is released first, or its handle would be lost when conexao_ is
  // overwritten.
  Fechar();
  std::vector<const char*> chaves, valores;
  for (const auto& [chave, valor] : parametros) {
    chaves.push_back(chave.c_str());
    valores.push_back(valor.c_str());
  }
  // libpq finds the end of both arrays by a null pointer. The other pointers borrow from
  // parametros, which outlives the call.
  chaves.push_back(nullptr);
  valores.push_back(nullptr);
  conexao_ = PQconnectdbParams(chaves.data(), valores.data(), 0);
  if (conexao_ == nullptr) {
    erro_ = "sem memória para a conexão";
    return false;
  }
  if (PQstatus(conexao_) != CONNECTION_OK) {
    // The text is copied before Fechar, because PQfinish frees the message along with the
    // connection.
    erro_ = umaLinha(PQerrorMessage(conexao_));
    Fechar();
    return false;
  }
  erro_.clear();
  return true;
}

bool TConexaoBanco::Conectado() const { return conexao_ != nullptr && PQstatus(conexao_) == CONNECTION_OK; }

void TConexaoBanco::Fechar() {
  if (conexao_ != nullptr) PQfinish(conexao_);
  conexao_ = nullptr;
}

bool TConexaoBanco::Executar(const std::string& sql, const std::vector<std::string>& valores) {
  if (!Conectado()) {
    erro_ = "sem conexão com o banco de dados";
    return false;
  }
  std::vector<const char*> v;
  // Values travel apart from the SQL as text, the first as $1; an empty string goes as empty text,
  // not as NULL.
  for (const auto& s : valores) v.push_back(s.c_str());
  PGresult* r = PQexecParams(conexao_, sql.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr,
                             nullptr, 0);
  ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
  if (!ok) erro_ = umaLinha(r ? PQresultErrorMessage(r) : PQerrorMessage(conexao_));
  // Only after the error text was copied, since it belongs to the result. PQclear accepts a null
  // result.
  PQclear(r);
  return ok;
}

TTransacaoBanco::~TTransacaoBanco() {
  if (ativa_) Desfazer();
}

bool TTransacaoBanco::Iniciar() {
  ativa_ = conexao_.Executar("BEGIN");
  return ativa_;
}

bool TTransacaoBanco::Confirmar() {
  if (!ativa_) return false;
  // Cleared before the command, so the destructor sends no ROLLBACK after a COMMIT, even a failed
  // one.
  ativa_ = false;
  return conexao_.Executar("COMMIT");
}

bool TTransacaoBanco::Desfazer() {
  if (!ativa_) return false;
  ativa_ = false;
  return conexao_.Executar("ROLLBACK");
}

void TConsultaBanco::SetParametro(const std::string& nome, const std::string& valor) {
  for (auto& p : parametros_)
    if (p.first == nome) {
      // A new value keeps the parameter's place in the list.
      p.second = valor;
      return;
    }
  // The order of first setting decides the number: set "b" and then "a", and "b" is $1. The name
  // serves only to find the entry again.
  parametros_.emplace_back(nome, valor);
}

bool TConsultaBanco::Executar() {
  if (!transacao_.Ativa()) {
    erro_ = "transação não iniciada";
    return false;
  }
  std::vector<std::string> valores;
  for (const auto& p : parametros_) valores.push_back(p.second);
  bool ok = conexao_.Executar(sql_, valores);
  erro_ = ok ? std::string() : conexao_.Erro();
  return ok;
}
