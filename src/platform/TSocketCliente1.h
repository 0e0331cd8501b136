// The non-blocking TCP client socket: an asynchronous connect to an IPv4
// address, and its connect, read, error and close events delivered on an
// event loop (the main thread's by default), never from a thread of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "LacoEventos1.h"

enum class TErroSocket { Geral, Envio, Recebimento, Conexao, Desconexao };

class TSocketCliente {
 public:
  using Evento = std::function<void()>;
  using EventoLeitura = std::function<void(const std::string& dados)>;
  // The kind of failure and its errno.
  using EventoErro = std::function<void(TErroSocket erro, int codigo)>;

  explicit TSocketCliente(TLacoEventos& laco = lacoPrincipal());
  // Closes the connection without any event.
  ~TSocketCliente();
  TSocketCliente(const TSocketCliente&) = delete;
  TSocketCliente& operator=(const TSocketCliente&) = delete;

  // An IPv4 address in dotted form; it is never resolved as a name.
  void SetEndereco(const std::string& endereco) { endereco_ = endereco; }
  const std::string& GetEndereco() const { return endereco_; }
  void SetPorta(int porta) { porta_ = porta; }
  int GetPorta() const { return porta_; }

  void SetAoConectar(Evento e) { aoConectar_ = std::move(e); }
  void SetAoLer(EventoLeitura e) { aoLer_ = std::move(e); }
  // Any failure: the socket is already closed when the event runs.
  void SetAoErro(EventoErro e) { aoErro_ = std::move(e); }
  // The peer closed the connection; the socket is already closed.
  void SetAoFechar(Evento e) { aoFechar_ = std::move(e); }

  // Starts the connection and returns at once; its outcome arrives as the
  // connect or the error event. A socket already open is left as it is (false).
  bool Abrir();
  // Closes at once; no event follows. Nothing when closed.
  void Fechar();
  // Connecting or connected.
  bool Ativo() const { return fd_ >= 0; }
  bool Conectado() const { return fd_ >= 0 && conectado_; }

  // Queues the bytes and writes what the connection takes now; the rest goes
  // as the connection accepts it. False, with the socket closed and no event,
  // when it is not connected or the write fails at once.
  bool Enviar(const std::string& dados);
  // The errno of the last failure.
  int UltimoErro() const { return ultimoErro_; }

 private:
  void vigiar();
  void aoEvento(bool legivel, bool gravavel, bool erro);
  void concluirConexao();
  void ler();
  // Writes what the connection takes now; 0, or the errno of the failure.
  int escrever();
  void falhar(TErroSocket tipo, int codigo);
  void fecharDescritor();

  TLacoEventos& laco_;
  std::string endereco_;
  int porta_ = 0;
  int fd_ = -1;
  bool conectado_ = false;
  int ultimoErro_ = 0;
  std::string pendente_;
  Evento aoConectar_;
  EventoLeitura aoLer_;
  EventoErro aoErro_;
  Evento aoFechar_;
  // Tells a posted event whether its socket still lives and is the same connection.
  std::shared_ptr<int> conexao_ = std::make_shared<int>(0);
};
