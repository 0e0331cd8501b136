// The cut of a long message to what its reader sees (cortarMensagem): a text
// of many short quoted paths.
#include <benchmark/benchmark.h>

#include <string>

#include "TMensagemValidacao1.h"

namespace {

// Folders of four characters: each one cut gives a single character, so
// nearly every path of the text gives way before the text fits.
std::string textoDeCaminhos(size_t bytes) {
  std::string texto = "Arquivos não abertos:";
  for (int i = 0; texto.size() < bytes; ++i) texto += " '/d" + std::to_string(i % 10) + "/e/ENTMV.PD'";
  texto.resize(bytes);
  return texto;
}

void BM_CortarMensagem(benchmark::State& estado) {
  const std::string texto = textoDeCaminhos(static_cast<size_t>(estado.range(0)));
  for (auto _ : estado) {
    std::string cortado = cortarMensagem(texto);
    if (cortado.size() != TMensagemValidacao::kMaximoLido) {
      estado.SkipWithError("texto não cortado ao máximo");
      break;
    }
    benchmark::DoNotOptimize(cortado);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * estado.range(0));
}
BENCHMARK(BM_CortarMensagem)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
