/*
 * Runs one outgoing TCP connection without blocking, driven by the readiness reports of an event
 * loop. Abrir starts the connect; the first write or error report settles it, and later reports
 * lead to reading and to sending queued bytes. Each close raises the counter behind conexao_,
 * which the read loop and the posted error compare to learn whether their connection is still the
 * current one. On a failure or a close by the peer, the state is cleared before the handler runs.
 */
#include "TSocketCliente1.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

TSocketCliente::TSocketCliente(TLacoEventos& laco) : laco_(laco) {}

TSocketCliente::~TSocketCliente() { fecharDescritor(); }

bool TSocketCliente::Abrir() {
  if (fd_ >= 0) return false;
  ultimoErro_ = 0;
  pendente_.clear();
  conectado_ = false;

  sockaddr_in destino{};
  destino.sin_family = AF_INET;
  destino.sin_port = htons(static_cast<uint16_t>(porta_));
  // The range is tested on the int, since the 16-bit cast would turn 70000 into 4464.
  bool enderecoValido = porta_ >= 0 && porta_ <= 65535 && inet_pton(AF_INET, endereco_.c_str(), &destino.sin_addr) == 1;

  int codigo = 0;
  TErroSocket tipo = TErroSocket::Conexao;
  if (!enderecoValido) {
    codigo = EINVAL;
  } else {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      codigo = errno;
      tipo = TErroSocket::Geral;
    } else if (connect(fd_, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0 && errno != EINPROGRESS) {
      codigo = errno;
    }
  }
  if (codigo == 0) {
    // Connected at once or in progress: the write watch reports the outcome.
    vigiar();
    return true;
  }
  // Refused before any event: the error still arrives as an event, on the next turn.
  fecharDescritor();
  ultimoErro_ = codigo;
  // Takes a fresh number, so that a Fechar or another Abrir before the next turn cancels the
  // posted error.
  int conexao = ++*conexao_;
  std::weak_ptr<int> vivo = conexao_;
  laco_.Postar([this, vivo, conexao, tipo, codigo] {
    auto c = vivo.lock();
    if (!c || *c != conexao || fd_ >= 0) return;  // gone or opened again since
    if (aoErro_) aoErro_(tipo, codigo);
  });
  return true;
}

void TSocketCliente::Fechar() { fecharDescritor(); }

void TSocketCliente::fecharDescritor() {
  if (fd_ >= 0) {
    // Removed from the loop before the close, because the system may give the same number to the
    // next descriptor opened.
    laco_.EsquecerDescritor(fd_);
    ::close(fd_);
    fd_ = -1;
  }
  ++*conexao_;
  conectado_ = false;
  pendente_.clear();
}

void TSocketCliente::vigiar() {
  // While connecting, writability signals the outcome; later it is wanted only while bytes are
  // queued.
  bool escrita = !conectado_ || !pendente_.empty();
  laco_.VigiarDescritor(fd_, conectado_, escrita,
                        [this](bool legivel, bool gravavel, bool erro) { aoEvento(legivel, gravavel, erro); });
}

void TSocketCliente::falhar(TErroSocket tipo, int codigo) {
  fecharDescritor();
  ultimoErro_ = codigo;
  if (aoErro_) aoErro_(tipo, codigo);
}

void TSocketCliente::aoEvento(bool legivel, bool gravavel, bool erro) {
  if (!conectado_) {
    if (gravavel || erro) concluirConexao();
    return;
  }
  int conexao = *conexao_;
  // Data first: a peer that sends and closes still has its bytes read.
  if (legivel || erro) {
    ler();
    if (*conexao_ != conexao) return;  // closed by the read or by a handler
  }
  if (gravavel && !pendente_.empty()) {
    int codigo = escrever();
    if (codigo != 0) falhar(TErroSocket::Envio, codigo);
  }
}

void TSocketCliente::concluirConexao() {
  int codigo = 0;
  socklen_t tamanho = sizeof codigo;
  // A finished non-blocking connect leaves its result in SO_ERROR, 0 for success.
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &codigo, &tamanho) != 0) codigo = errno;
  if (codigo != 0) {
    falhar(TErroSocket::Conexao, codigo);
    return;
  }
  conectado_ = true;
  // Set before the handler runs, as the handler may close the socket and leave no descriptor to
  // watch.
  vigiar();
  if (aoConectar_) aoConectar_();
}

void TSocketCliente::ler() {
  int conexao = *conexao_;
  char bloco[4096];
  for (;;) {
    ssize_t n = recv(fd_, bloco, sizeof bloco, 0);
    if (n > 0) {
      if (aoLer_) aoLer_(std::string(bloco, static_cast<size_t>(n)));
      // The counter is compared and not fd_: a handler that closed and opened again may hold the
      // same descriptor number.
      if (*conexao_ != conexao) return;
      continue;
    }
    if (n == 0) {
      fecharDescritor();
      if (aoFechar_) aoFechar_();
      return;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    falhar(TErroSocket::Recebimento, errno);
    return;
  }
}

int TSocketCliente::escrever() {
  while (!pendente_.empty()) {
    // MSG_NOSIGNAL turns a write to a connection the peer has closed into an EPIPE error instead
    // of a signal that by default ends the process.
    ssize_t n = send(fd_, pendente_.data(), pendente_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      pendente_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return n < 0 ? errno : EIO;
  }
  // Turns the write watch on for leftover bytes, or off once the queue is empty.
  vigiar();
  return 0;
}

bool TSocketCliente::Enviar(const std::string& dados) {
  if (!Conectado()) {
    ultimoErro_ = ENOTCONN;
    return false;
  }
  pendente_ += dados;
  int codigo = escrever();
  if (codigo == 0) return true;
  // Failed at once: told to the caller, not as an event.
  fecharDescritor();
  ultimoErro_ = codigo;
  return false;
}
