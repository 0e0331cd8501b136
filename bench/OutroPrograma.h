// A benchmark program started again by itself to play another program on the
// files it measures (kOutroPrograma in its environment, naming the task). The
// common main hands the task to the function set here, once every static of
// the program is made, and exits with what it returns instead of running any
// benchmark.
#pragma once

constexpr const char* kOutroPrograma = "VORX_BENCH_OUTRO_PROGRAMA";

using TOutroPrograma = int (*)(const char* tarefa);

inline TOutroPrograma& outroPrograma() {
  static TOutroPrograma f = nullptr;
  return f;
}
