// The main of every benchmark program: Google Benchmark's own, except that a
// benchmark stopped by an error (SkipWithError) makes the program exit with 1,
// so that a run that no longer works fails whoever ran it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

namespace {

class RelatorioComFalhas : public benchmark::ConsoleReporter {
 public:
  RelatorioComFalhas() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) falhou = falhou || r.error_occurred;
    ConsoleReporter::ReportRuns(runs);
  }
  bool falhou = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RelatorioComFalhas relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  return relatorio.falhou ? 1 : 0;
}
