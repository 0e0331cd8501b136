// The main of every benchmark program: Google Benchmark's own (its display
// as --benchmark_format asks), except that a benchmark stopped by an error
// (SkipWithError) makes the program exit with 1, so that a run that no longer
// works fails whoever ran it. Started again to play another program, it does
// only that (OutroPrograma.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "OutroPrograma.h"

namespace {

class RelatorioComFalhas : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& contexto) override { return padrao_->ReportContext(contexto); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) falhou = falhou || r.error_occurred;
    padrao_->ReportRuns(runs);
  }
  void Finalize() override { padrao_->Finalize(); }
  bool falhou = false;

 private:
  benchmark::BenchmarkReporter* padrao_ = benchmark::CreateDefaultDisplayReporter();  // the library's
};

}  // namespace

int main(int argc, char** argv) {
  if (const char* tarefa = std::getenv(kOutroPrograma); tarefa && outroPrograma()) return outroPrograma()(tarefa);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RelatorioComFalhas relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  return relatorio.falhou ? 1 : 0;
}
