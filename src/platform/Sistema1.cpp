#include "Sistema1.h"

#include <sched.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace {
std::string caminhoSubstituto;
int processadoresSubstitutos = 0;
int afinidadeSolicitada = -1;
}  // namespace

std::string caminhoExecutavel() {
  if (!caminhoSubstituto.empty()) return caminhoSubstituto;
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  return std::string(buf.data(), static_cast<size_t>(n));
}

void definirCaminhoExecutavel(const std::string& caminho) { caminhoSubstituto = caminho; }

int numeroProcessadoresSistema() {
  if (processadoresSubstitutos > 0) return processadoresSubstitutos;
  long n = sysconf(_SC_NPROCESSORS_CONF);
  return n > 0 ? static_cast<int>(n) : 1;
}

void definirNumeroProcessadores(int quantidade) { processadoresSubstitutos = quantidade; }

bool restringirAfinidade(int k) {
  afinidadeSolicitada = k;
  if (k <= 0 || k > CPU_SETSIZE) return false;
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  for (int i = 0; i < k; ++i) CPU_SET(i, &conjunto);
  if (processadoresSubstitutos > 0) return true;  // a simulated host changes nothing real
  return sched_setaffinity(0, sizeof conjunto, &conjunto) == 0;
}

int ultimaAfinidadeSolicitada() { return afinidadeSolicitada; }
