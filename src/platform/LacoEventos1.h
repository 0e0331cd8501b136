// The one event loop of the main thread: timers, watched descriptors and
// posted tasks, dispatched by poll(2). Single-threaded; nothing here creates
// a thread. Waits pump it (ProcessarPendentes) so sockets progress meanwhile.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

class TLacoEventos {
 public:
  using Tarefa = std::function<void()>;
  // legivel/gravavel/erro as poll reported them (erro = POLLERR|POLLHUP|POLLNVAL)
  using TratadorDescritor = std::function<void(bool legivel, bool gravavel, bool erro)>;

  // A timer on the monotonic clock; returns its id (> 0). repetir: re-armed after each run.
  int AgendarTimer(int milissegundos, bool repetir, Tarefa tarefa);
  void CancelarTimer(int id);  // unknown id: nothing
  // One watch per descriptor; a second call replaces the first.
  void VigiarDescritor(int fd, bool leitura, bool escrita, TratadorDescritor tratador);
  void EsquecerDescritor(int fd);
  void Postar(Tarefa tarefa);  // runs on the next turn, in order; safe to call from a handler
  // One turn without blocking: due timers, ready descriptors, posted tasks.
  // This is the "process the thread's pending messages" pump of waits.
  void ProcessarPendentes();
  // Turns (blocking in poll until the next timer or event) until Parar().
  void Executar();
  void Parar();  // from a handler or a posted task
  bool Parado() const;

 private:
  using Relogio = std::chrono::steady_clock;
  struct Timer {
    Relogio::time_point vencimento;
    std::chrono::milliseconds intervalo;
    bool repetir;
    Tarefa tarefa;
  };
  struct Vigia {
    bool leitura, escrita;
    uint64_t geracao;  // tells a replaced watch of a reused descriptor from the one polled
    TratadorDescritor tratador;
  };

  // One turn; bloquear: waits in poll until the next timer or event.
  void turno(bool bloquear);
  void executarTimersVencidos();

  std::map<int, Timer> timers_;
  std::map<int, Vigia> vigias_;
  std::deque<Tarefa> postadas_;
  int proximoTimer_ = 0;
  uint64_t proximaGeracao_ = 0;
  std::atomic<bool> parado_{false};
};

// The main thread's loop (one per process).
TLacoEventos& lacoPrincipal();
