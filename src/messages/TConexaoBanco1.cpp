/*
 * Runs PostgreSQL statements through libpq's non-blocking calls, holding each wait on the socket
 * to a deadline. The connection has to be opened first; a transaction then sends BEGIN, COMMIT and
 * ROLLBACK through the same Executar that carries a query's bound values, and a query refuses to
 * run unless its transaction is active. Failures come back as false with their text in the
 * connection's erro_, which a later failure overwrites, so the query keeps its own copy.
 */
#include "TConexaoBanco1.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <chrono>

namespace {

using Relogio = std::chrono::steady_clock;

const char* const kTempoConexao = "tempo esgotado ao conectar no banco de dados";
const char* const kTempoConsulta = "tempo esgotado esperando a resposta do banco de dados";

Relogio::time_point prazo(int milissegundos) { return Relogio::now() + std::chrono::milliseconds(milissegundos); }

enum class Espera { pronto, esgotado, falhou };

// Waits for the connection's socket until the deadline.
Espera esperarSocket(int fd, bool escrever, Relogio::time_point limite) {
  if (fd < 0) return Espera::falhou;
  for (;;) {
    // Taken again from the fixed deadline on each turn, so signals that interrupt poll cannot
    // stretch the wait. Rounded up: 0.4 ms left polls for 1 ms, where truncation would give 0 and
    // report the timeout early.
    auto resta = std::chrono::ceil<std::chrono::milliseconds>(limite - Relogio::now()).count();
    if (resta <= 0) return Espera::esgotado;
    pollfd p{fd, static_cast<short>(escrever ? POLLOUT : POLLIN), 0};
    int r = ::poll(&p, 1, static_cast<int>(resta));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Espera::falhou;
    // An error or hang-up on the socket also counts as ready; the libpq call that follows is the
    // one that finds it.
    if (r > 0) return Espera::pronto;
  }
}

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
  Fechar();
  std::vector<const char*> chaves, valores;
  for (const auto& [chave, valor] : parametros) {
    chaves.push_back(chave.c_str());
    valores.push_back(valor.c_str());
  }
  // libpq finds the end of both arrays by a null entry.
  chaves.push_back(nullptr);
  valores.push_back(nullptr);
  // Connected step by step, so that the wait is ours to bound: libpq's own
  // blocking connect waits for each address in turn.
  conexao_ = PQconnectStartParams(chaves.data(), valores.data(), 0);
  if (conexao_ == nullptr) {
    erro_ = "sem memória para a conexão";
    return false;
  }
  // One deadline for the whole handshake, however many steps it takes: 5000 ms by default.
  const auto limite = prazo(limiteConexao_);
  // libpq asks that the first wait, before any PQconnectPoll, be for writing.
  PostgresPollingStatusType estado = PGRES_POLLING_WRITING;
  while (PQstatus(conexao_) != CONNECTION_BAD && estado != PGRES_POLLING_OK && estado != PGRES_POLLING_FAILED) {
    Espera e = esperarSocket(PQsocket(conexao_), estado == PGRES_POLLING_WRITING, limite);
    if (e == Espera::esgotado) {
      erro_ = kTempoConexao;
      Fechar();
      return false;
    }
    if (e == Espera::falhou) break;
    estado = PQconnectPoll(conexao_);
  }
  if (PQstatus(conexao_) != CONNECTION_OK) {
    // Copied before Fechar, which frees the connection and the text it owns.
    erro_ = umaLinha(PQerrorMessage(conexao_));
    if (erro_.empty()) erro_ = "falha ao conectar no banco de dados";
    Fechar();
    return false;
  }
  // Sends never block either: a full socket is waited for like an answer.
  PQsetnonblocking(conexao_, 1);
  erro_.clear();
  return true;
}

bool TConexaoBanco::Conectado() const { return conexao_ != nullptr && PQstatus(conexao_) == CONNECTION_OK; }

// Can be called repeatedly, since the pointer is cleared; a connection that failed to open still
// has to go through PQfinish.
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
  for (const auto& s : valores) v.push_back(s.c_str());
  if (!PQsendQueryParams(conexao_, sql.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr,
                         0)) {
    erro_ = umaLinha(PQerrorMessage(conexao_));
    return false;
  }
  // Shared by the sending and all the results, not restarted for each wait.
  const auto limite = prazo(limiteConsulta_);
  // A server that stops answering is not cancelled: libpq's cancel request
  // waits for that same server without a bound. Closing ends the transaction,
  // and the server's own statement timeout ends the statement.
  auto falhar = [this](Espera e) {
    erro_ = e == Espera::esgotado ? kTempoConsulta : umaLinha(PQerrorMessage(conexao_));
    Fechar();
    return false;
  };
  for (int f; (f = PQflush(conexao_)) != 0;) {
    if (f < 0) return falhar(Espera::falhou);
    Espera e = esperarSocket(PQsocket(conexao_), true, limite);
    if (e != Espera::pronto) return falhar(e);
  }
  bool ok = true;
  std::string erro;
  for (;;) {
    // PQgetResult would block while libpq is busy, outside the deadline, so input is consumed here
    // until a result is complete.
    while (PQisBusy(conexao_)) {
      Espera e = esperarSocket(PQsocket(conexao_), false, limite);
      if (e != Espera::pronto) return falhar(e);
      if (!PQconsumeInput(conexao_)) return falhar(Espera::falhou);
    }
    PGresult* r = PQgetResult(conexao_);
    if (r == nullptr) break;
    ExecStatusType estado = PQresultStatus(r);
    // Only the first error is kept, but the loop goes on to the null result: libpq accepts no new
    // command before that.
    if (ok && estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
      ok = false;
      erro = umaLinha(PQresultErrorMessage(r));
    }
    PQclear(r);
  }
  if (!ok) erro_ = erro.empty() ? umaLinha(PQerrorMessage(conexao_)) : erro;
  if (PQstatus(conexao_) != CONNECTION_OK) Fechar();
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
  // Cleared before the COMMIT, so that a failed one is not followed by a ROLLBACK from the
  // destructor.
  ativa_ = false;
  return conexao_.Executar("COMMIT");
}

bool TTransacaoBanco::Desfazer() {
  if (!ativa_) return false;
  ativa_ = false;
  return conexao_.Executar("ROLLBACK");
}

void TConsultaBanco::SetParametro(const std::string& nome, const std::string& valor) {
  // A repeated name replaces the value in its old place, so the numbering holds: after
  // "identificador" and "mensagem", setting "identificador" again still changes $1.
  for (auto& p : parametros_)
    if (p.first == nome) {
      p.second = valor;
      return;
    }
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
