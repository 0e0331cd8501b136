/*
 * Plays the server end of a loopback connection, in the caller's thread. It holds one listening
 * socket and at most one accepted connection, each -1 when closed, and the reads and writes work
 * on the accepted one. Waits go through poll with a limit, so a silent peer ends a call instead of
 * blocking it.
 */
#include "OuvinteTcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "LacoEventos1.h"

namespace {

constexpr int kLimiteMs = 10000;  // only against a hang; no test relies on it

// Also true when the peer has closed or the socket failed; the recv that follows then returns 0 or
// less and ends the caller's loop.
bool esperar(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

int escutarLoopback(int fila, int& porta) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  int sim = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free one, which getsockname reads back.
  a.sin_port = 0;
  socklen_t t = sizeof a;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &t) != 0 || (fila >= 0 && listen(fd, fila) != 0)) {
    close(fd);
    throw std::runtime_error("bind/listen em 127.0.0.1");
  }
  porta = ntohs(a.sin_port);
  return fd;
}

OuvinteTcp::OuvinteTcp(int fila) { escuta_ = escutarLoopback(fila, porta_); }

OuvinteTcp::~OuvinteTcp() {
  FecharConexao();
  Parar();
}

bool OuvinteTcp::Aceitar() {
  FecharConexao();
  if (escuta_ < 0 || !esperar(escuta_, kLimiteMs)) return false;
  conexao_ = accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
  return conexao_ >= 0;
}

bool OuvinteTcp::ConexaoPendente() const { return escuta_ >= 0 && esperar(escuta_, 0); }

void OuvinteTcp::Reiniciar() {
  if (conexao_ < 0) return;
  // Linger on with a time of zero makes close drop unsent data and send a reset.
  linger l{1, 0};
  setsockopt(conexao_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  FecharConexao();
}

// Never takes more than n bytes, so the rest stays in the socket for the next read: n = 5000 asks
// for at most 4096, then for what is left. The limit applies to each wait, not to the whole call.
std::string OuvinteTcp::Ler(size_t n) {
  std::string r;
  char b[4096];
  while (conexao_ >= 0 && r.size() < n && esperar(conexao_, kLimiteMs)) {
    ssize_t k = recv(conexao_, b, std::min(sizeof b, n - r.size()), 0);
    if (k <= 0) break;
    r.append(b, static_cast<size_t>(k));
  }
  return r;
}

// MSG_NOSIGNAL turns a write to a closed peer into false rather than a SIGPIPE that would end the
// test program.
bool OuvinteTcp::Escrever(const std::string& dados) {
  return conexao_ >= 0 && send(conexao_, dados.data(), dados.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(dados.size());
}

std::string OuvinteTcp::LerDisponivel() {
  std::string r;
  char b[4096];
  while (conexao_ >= 0 && esperar(conexao_, 0)) {
    ssize_t k = recv(conexao_, b, sizeof b, 0);
    if (k <= 0) break;
    r.append(b, static_cast<size_t>(k));
  }
  return r;
}

void OuvinteTcp::FecharConexao() {
  if (conexao_ >= 0) close(conexao_);
  conexao_ = -1;
}

void OuvinteTcp::Parar() {
  if (escuta_ >= 0) close(escuta_);
  escuta_ = -1;
}

int OuvinteTcp::PortaFechada() {
  // Bound but never listening: the port stays ours and every connect is refused.
  static int porta = 0;
  static int fd = escutarLoopback(-1, porta);
  (void)fd;
  return porta;
}

bool bombearAte(TLacoEventos& laco, const std::function<bool()>& condicao) {
  for (int i = 0; i < kLimiteMs && !condicao(); ++i) {
    laco.ProcessarPendentes();
    if (!condicao()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condicao();
}
