// The playback of a journal left by a booking of a file of N one-byte records,
// each rewritten: N old-byte entries and one range of N pieces, each judged and
// given back. And the refusal of a range no booking writes, of 2^30 pieces
// with 2^18 digests. Both should grow with the journal's size, no faster.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Apoio.h"
#include "Diario1.h"
#include "DiarioForjado.h"
#include "Rapido.h"

namespace {

using diario_forjado::faixa;
using diario_forjado::Forjada;

// The program's folder, where a journal's spare would go: a temporary one.
struct Programa {
  Programa() { ambienteSistema().SetCaminhoExecutavel(pasta.Texto() + "/servico"); }
  ~Programa() { ambienteSistema().SetCaminhoExecutavel(""); }
  PastaTemporaria pasta;
};

void BM_DesfazerDiarioDeNRegistros(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Programa programa;
  PastaTemporaria pasta;
  const std::string raiz = pasta.Texto() + "/";
  const std::string antigo(n, 'a'), novo(n, 'b');
  std::vector<Forjada> entradas{{'T', "T.PD", static_cast<int64_t>(n), ""}};
  for (size_t i = 0; i < n; ++i) entradas.push_back({'B', "T.PD", static_cast<int64_t>(i), antigo.substr(i, 1)});
  std::vector<std::string> pecas(n, "b");
  entradas.push_back({'E', "T.PD", 0, faixa(static_cast<int64_t>(n), static_cast<int64_t>(n), 1, pecas)});
  const std::string diario = diario_forjado::diario(raiz, entradas);
  for (auto _ : state) {
    state.PauseTiming();
    gravarArquivo(raiz + "T.PD", novo);
    gravarArquivo(raiz + TDiario::kNomeArquivo, diario);
    state.ResumeTiming();
    std::string relato;
    if (recuperarDiario(raiz, relato) != TRecuperacao::Recuperado) state.SkipWithError(relato.c_str());
  }
  if (lerArquivo(raiz + "T.PD") != antigo) state.SkipWithError("T.PD não restaurado");
  state.SetComplexityN(state.range(0));
  state.counters["bytes_diario"] = static_cast<double>(diario.size());
}
BENCHMARK(BM_DesfazerDiarioDeNRegistros)
    ->RangeMultiplier(10)
    ->Range(1000, seRapido<int64_t>(1000, 100000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_RecusarFaixaDe2a30Pecas(benchmark::State& state) {
  Programa programa;
  PastaTemporaria pasta;
  const std::string raiz = pasta.Texto() + "/";
  const std::string diario = diario_forjado::diario(
      raiz, {{'T', "T.PD", 16, ""},
             {'B', "T.PD", 0, std::string(16, 'a')},
             {'E', "T.PD", 0, faixa(int64_t{1} << 30, int64_t{1} << 30, 1, std::vector<std::string>(size_t{1} << 18))}});
  gravarArquivo(raiz + "T.PD", std::string(16, 'b'));
  gravarArquivo(raiz + TDiario::kNomeArquivo, diario);
  for (auto _ : state) {
    std::string relato;
    if (recuperarDiario(raiz, relato) != TRecuperacao::Falhou) state.SkipWithError("diário desfeito");
  }
}
BENCHMARK(BM_RecusarFaixaDe2a30Pecas)->Unit(benchmark::kMillisecond);

}  // namespace
