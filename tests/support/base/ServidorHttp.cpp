/*
 * Serves canned HTTP answers on a loopback port from its own thread and keeps each request it has
 * read whole for the test to inspect. The thread accepts one connection at a time, reads one
 * request, records it, answers and closes. The queued answers, the default answer and the recorded
 * requests are shared with the test's thread under mutex_.
 */
#include "ServidorHttp.h"

#include "OuvinteTcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// How often the idle thread looks at parar_, and so about how long the destructor waits for it.
constexpr int kPassoMs = 50;
constexpr int kLimiteLeituraMs = 10000;  // only against a hang; no test relies on it

std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One pass, its output not decoded again: "a%20b+c" gives "a b c" and "%2541" gives "%41". A '%'
// without two hex digits after it is kept as it is.
std::string decodificar(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() + 0 && hexa(s[i + 1]) >= 0 && hexa(s[i + 2]) >= 0) {
      r += static_cast<char>(hexa(s[i + 1]) * 16 + hexa(s[i + 2]));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

}  // namespace

// Splits before decoding, so an encoded '&' or '=' stays inside its field: "a=1%262&b" gives
// "a=1&2" and "b". An empty body has no fields, while a trailing '&' adds an empty one.
std::vector<std::string> camposFormulario(const std::string& corpo) {
  std::vector<std::string> campos;
  size_t inicio = 0;
  while (inicio <= corpo.size() && !corpo.empty()) {
    size_t fim = corpo.find('&', inicio);
    if (fim == std::string::npos) fim = corpo.size();
    std::string par = corpo.substr(inicio, fim - inicio);
    size_t igual = par.find('=');
    campos.push_back(igual == std::string::npos ? decodificar(par)
                                                : decodificar(par.substr(0, igual)) + "=" +
                                                      decodificar(par.substr(igual + 1)));
    inicio = fim + 1;
  }
  return campos;
}

ServidorHttp::ServidorHttp() {
  // The socket listens before the thread starts, so a client may connect as soon as the
  // constructor returns.
  escuta_ = escutarLoopback(8, porta_);
  thread_ = std::thread([this] { Atender(); });
}

ServidorHttp::~ServidorHttp() {
  parar_ = true;
  // Joined before the close, as the thread still polls escuta_ until it sees parar_.
  if (thread_.joinable()) thread_.join();
  close(escuta_);
}

std::string ServidorHttp::Base() const { return "http://127.0.0.1:" + std::to_string(porta_) + "/"; }

void ServidorHttp::Responder(RespostaHttp resposta) {
  std::lock_guard<std::mutex> g(mutex_);
  padrao_ = std::move(resposta);
}

void ServidorHttp::Enfileirar(RespostaHttp resposta) {
  std::lock_guard<std::mutex> g(mutex_);
  fila_.push_back(std::move(resposta));
}

std::vector<RequisicaoHttp> ServidorHttp::Requisicoes() const {
  std::lock_guard<std::mutex> g(mutex_);
  return requisicoes_;
}

void ServidorHttp::Atender() {
  while (!parar_) {
    pollfd p{escuta_, POLLIN, 0};
    if (poll(&p, 1, kPassoMs) <= 0) continue;
    int conexao = accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conexao < 0) continue;
    Tratar(conexao);
    close(conexao);
  }
}

void ServidorHttp::Tratar(int conexao) {
  std::string dados;
  size_t fimCabecalho = std::string::npos, tamanho = 0;
  char buf[4096];
  for (;;) {
    // The 4 is the blank line's "\r\n\r\n": a header of 100 bytes with a Content-Length of 20 is
    // complete at 124.
    if (fimCabecalho != std::string::npos && dados.size() >= fimCabecalho + 4 + tamanho) break;
    pollfd p{conexao, POLLIN, 0};
    if (poll(&p, 1, kLimiteLeituraMs) <= 0) return;
    ssize_t n = recv(conexao, buf, sizeof buf, 0);
    if (n <= 0) return;
    dados.append(buf, static_cast<size_t>(n));
    if (fimCabecalho == std::string::npos && (fimCabecalho = dados.find("\r\n\r\n")) != std::string::npos) {
      std::string cab = minusculas(dados.substr(0, fimCabecalho));
      // The leading line break ties the match to the start of a header line; 17 is the length of
      // the searched text. Without this header the body counts as empty.
      size_t cl = cab.find("\r\ncontent-length:");
      if (cl != std::string::npos) tamanho = std::stoul(cab.substr(cl + 17));
    }
  }
  RequisicaoHttp req;
  std::string cabecalho = dados.substr(0, fimCabecalho);
  size_t fimLinha = cabecalho.find("\r\n");
  std::string primeira = cabecalho.substr(0, fimLinha);
  // For "POST /x HTTP/1.1" the spaces are at 4 and 7, which gives "POST" and "/x".
  size_t e1 = primeira.find(' '), e2 = primeira.find(' ', e1 + 1);
  req.Metodo = primeira.substr(0, e1);
  req.Caminho = primeira.substr(e1 + 1, e2 - e1 - 1);
  size_t i = fimLinha == std::string::npos ? cabecalho.size() : fimLinha + 2;
  while (i < cabecalho.size()) {
    size_t f = cabecalho.find("\r\n", i);
    if (f == std::string::npos) f = cabecalho.size();
    std::string linha = cabecalho.substr(i, f - i);
    req.Cabecalhos.push_back(linha);
    if (minusculas(linha).rfind("content-type:", 0) == 0) {
      size_t v = 13;
      while (v < linha.size() && linha[v] == ' ') ++v;
      req.TipoConteudo = linha.substr(v);
    }
    i = f + 2;
  }
  req.Corpo = dados.substr(fimCabecalho + 4, tamanho);
  RespostaHttp r;
  {
    std::lock_guard<std::mutex> g(mutex_);
    // Recorded before the answer goes out, so a client that has its answer already finds the
    // request in Requisicoes().
    requisicoes_.push_back(req);
    if (!fila_.empty()) {
      r = fila_.front();
      fila_.pop_front();
    } else {
      r = padrao_;
    }
  }
  // r.Cabecalhos goes in as it is, so each line in it must end with its own "\r\n"; the one after
  // it closes the header.
  std::string texto = "HTTP/1.1 " + std::to_string(r.Status) + " X\r\nContent-Length: " +
                      std::to_string(r.Corpo.size()) + "\r\nConnection: close\r\n" + r.Cabecalhos + "\r\n" + r.Corpo;
  size_t enviado = 0;
  while (enviado < texto.size()) {
    // send may take only part of the text, so the loop goes on from where it stopped.
    ssize_t n = send(conexao, texto.data() + enviado, texto.size() - enviado, MSG_NOSIGNAL);
    if (n <= 0) break;
    enviado += static_cast<size_t>(n);
  }
}
