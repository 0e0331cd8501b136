// A TCP listener on 127.0.0.1 for the tests of the message line: it accepts
// and reads in the test's own thread (the kernel completes the handshakes), so
// a test sends first and reads exactly what arrived afterwards.
#pragma once

#include <functional>
#include <string>

class TLacoEventos;

// Turns the loop, a millisecond apart, until the condition holds (loopback
// events take a moment); whether it came to hold within a safety limit.
bool bombearAte(TLacoEventos& laco, const std::function<bool()>& condicao);

// A socket bound to a free port of 127.0.0.1, listening with that backlog
// (not listening for a negative one); the port goes into porta.
int escutarLoopback(int fila, int& porta);

class OuvinteTcp {
 public:
  // Listens on a free port; fila is the listen backlog.
  explicit OuvinteTcp(int fila = 8);
  ~OuvinteTcp();
  OuvinteTcp(const OuvinteTcp&) = delete;
  OuvinteTcp& operator=(const OuvinteTcp&) = delete;

  int Porta() const { return porta_; }
  std::string PortaTexto() const { return std::to_string(porta_); }
  // Accepts the next connection (waits for it up to a safety limit); false when none came.
  bool Aceitar();
  // Whether a connection waits to be accepted, without waiting.
  bool ConexaoPendente() const;
  // Closes the accepted connection with a reset instead of an orderly close.
  void Reiniciar();
  // Reads from the accepted connection until it holds n bytes, the peer
  // closes, or nothing arrives within the safety limit.
  std::string Ler(size_t n);
  bool Escrever(const std::string& dados);
  // Whatever is waiting on the accepted connection, without waiting.
  std::string LerDisponivel();
  // Closes the accepted connection (the peer sees the server close it).
  void FecharConexao();
  // Stops listening: later connects are refused.
  void Parar();

  // A loopback port that nothing listens on (connects to it are refused).
  static int PortaFechada();

 private:
  int escuta_ = -1;
  int conexao_ = -1;
  int porta_ = 0;
};
