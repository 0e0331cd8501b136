// The brief run of a benchmark program (VORX_BENCH_RAPIDO set, as the CI's
// benchmark tests set it): it only shows that each benchmark still runs, so
// sizes and times fixed in the code shrink; no figure is read from it.
#pragma once

#include <cstdlib>
#include <cstring>

inline bool benchRapido() {
  static const bool rapido = [] {
    const char* v = std::getenv("VORX_BENCH_RAPIDO");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return rapido;
}

// A value fixed in a benchmark, or its brief-run stand-in.
template <typename T>
T seRapido(T rapido, T normal) {
  return benchRapido() ? rapido : normal;
}
