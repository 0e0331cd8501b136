#include "Ambiente1.h"

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <thread>
#include <vector>

namespace {

TAmbiente* atual = nullptr;

}  // namespace

TDataHora TAmbienteSistema::Agora() const {
  if (relogio_) return relogio_->Agora();
  auto agora = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(agora);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

void TAmbienteSistema::Dormir(int milissegundos) {
  if (sono_) {
    sono_->Dormir(milissegundos);
    return;
  }
  if (milissegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

std::string TAmbienteSistema::CaminhoExecutavel() const {
  if (!caminho_.empty()) return caminho_;
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  return std::string(buf.data(), static_cast<size_t>(n));
}

int TAmbienteSistema::NumeroProcessadores() const {
  if (processadores_ > 0) return processadores_;
  long n = sysconf(_SC_NPROCESSORS_CONF);
  return n > 0 ? static_cast<int>(n) : 1;
}

bool TAmbienteSistema::RestringirAfinidade(int k) {
  ultimaAfinidade_ = k;
  if (k <= 0 || k > CPU_SETSIZE) return false;
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  for (int i = 0; i < k; ++i) CPU_SET(i, &conjunto);
  if (processadores_ > 0) return true;  // a simulated host changes nothing real
  return sched_setaffinity(0, sizeof conjunto, &conjunto) == 0;
}

void TAmbienteSistema::ProcessarPendentes() {
  if (pendentes_) pendentes_();
}

bool TAmbienteSistema::PararServico() {
  if (!parar_) return false;
  parar_();
  return true;
}

TAmbienteSistema& ambienteSistema() {
  static TAmbienteSistema sistema;
  return sistema;
}

TAmbiente& ambiente() { return atual ? *atual : ambienteSistema(); }

void definirAmbiente(TAmbiente* novo) { atual = novo; }

