#include "LacoEventos1.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

int TLacoEventos::AgendarTimer(int milissegundos, bool repetir, Tarefa tarefa) {
  auto intervalo = std::chrono::milliseconds(std::max(milissegundos, 0));
  if (proximoTimer_ == INT_MAX) proximoTimer_ = 0;
  int id = ++proximoTimer_;
  timers_[id] = Timer{Relogio::now() + intervalo, intervalo, repetir, std::move(tarefa)};
  return id;
}

void TLacoEventos::CancelarTimer(int id) { timers_.erase(id); }

void TLacoEventos::VigiarDescritor(int fd, bool leitura, bool escrita, TratadorDescritor tratador) {
  if (fd < 0) return;
  vigias_[fd] = Vigia{leitura, escrita, ++proximaGeracao_, std::move(tratador)};
}

void TLacoEventos::EsquecerDescritor(int fd) { vigias_.erase(fd); }

void TLacoEventos::Postar(Tarefa tarefa) { postadas_.push_back(std::move(tarefa)); }

void TLacoEventos::ProcessarPendentes() { turno(false); }

void TLacoEventos::Executar() {
  parado_ = false;
  while (!parado_) turno(true);
}

void TLacoEventos::Parar() { parado_ = true; }

bool TLacoEventos::Parado() const { return parado_; }

void TLacoEventos::executarTimersVencidos() {
  auto agora = Relogio::now();
  std::vector<std::pair<Relogio::time_point, int>> vencidos;
  for (const auto& [id, t] : timers_)
    if (t.vencimento <= agora) vencidos.emplace_back(t.vencimento, id);
  std::sort(vencidos.begin(), vencidos.end());
  for (const auto& v : vencidos) {
    auto it = timers_.find(v.second);
    if (it == timers_.end()) continue;  // cancelled by an earlier task of this turn
    Tarefa tarefa = it->second.tarefa;
    if (it->second.repetir)
      it->second.vencimento = agora + it->second.intervalo;
    else
      timers_.erase(it);
    if (tarefa) tarefa();
  }
}

void TLacoEventos::turno(bool bloquear) {
  std::vector<pollfd> fds;
  std::vector<uint64_t> geracoes;
  fds.reserve(vigias_.size());
  for (const auto& [fd, v] : vigias_) {
    short eventos = (v.leitura ? POLLIN : 0) | (v.escrita ? POLLOUT : 0);
    fds.push_back(pollfd{fd, eventos, 0});
    geracoes.push_back(v.geracao);
  }

  int espera = 0;
  if (bloquear && postadas_.empty()) {
    espera = -1;
    if (!timers_.empty()) {
      auto proximo = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
                       return a.second.vencimento < b.second.vencimento;
                     })->second.vencimento;
      auto falta = proximo - Relogio::now();
      // Rounded up, so an early wake-up does not spin until the deadline.
      auto ms = std::chrono::ceil<std::chrono::milliseconds>(falta).count();
      espera = static_cast<int>(std::clamp<int64_t>(ms, 0, INT_MAX));
    }
  }

  // A failed poll (a signal) reports nothing ready; the turn goes on with
  // the timers and the posted tasks.
  int prontos = std::max(poll(fds.data(), fds.size(), espera), 0);

  executarTimersVencidos();

  for (size_t i = 0; prontos > 0 && i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    auto it = vigias_.find(fds[i].fd);
    // Forgotten or replaced by an earlier handler of this turn: not its events.
    if (it == vigias_.end() || it->second.geracao != geracoes[i]) continue;
    TratadorDescritor tratador = it->second.tratador;
    short r = fds[i].revents;
    if (tratador) tratador((r & POLLIN) != 0, (r & POLLOUT) != 0, (r & (POLLERR | POLLHUP | POLLNVAL)) != 0);
  }

  // Only the tasks posted before this point: a task that posts runs on the next turn.
  std::deque<Tarefa> tarefas;
  tarefas.swap(postadas_);
  for (auto& t : tarefas)
    if (t) t();
}

TLacoEventos& lacoPrincipal() {
  static TLacoEventos laco;
  return laco;
}
