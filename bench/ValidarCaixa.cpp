// The cash-register checks of one large reduction Z: n totalisers against n
// analytic summaries (C490), through the whole structure walk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RegistroC490.h"
#include "TArquivoIcms1.h"
#include "TIcms01.h"

namespace {

class TArquivoCaixa : public TArquivoIcms {
 public:
  void CarregarLinhas() override {
    Registros.push_back(std::make_unique<TIcms0000>((*GetLinhas())[0], GetPeriodo(), 0));
    TArquivoIcms::CarregarLinhas();
  }
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t i) override {
    if (codigo == "C490") return std::make_unique<RegC490>(linha, GetPeriodo(), i);
    return TArquivoIcms::CriarRegistro(codigo, linha, i);
  }
};

// mesmoGrupo: every summary at 17 % in one group that no totaliser matches;
// otherwise each totaliser has a summary of its own rate.
std::vector<std::string> reducao(int n, bool mesmoGrupo) {
  std::vector<std::string> linhas = {
      "|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SP|110042490114|3550308|||B|1|",
      "|C400|2D|MODELO|FAB123|1|", "|C405|15012023|1|10|100|1000,00|" + std::to_string(n) + ",00|"};
  auto taxa = [&](int i) { return mesmoGrupo ? std::string("1700") : std::to_string(1000 + i); };
  for (int i = 0; i < n; ++i) linhas.push_back("|C420|T" + taxa(i) + "|1,00|||");
  for (int i = 0; i < n; ++i) {
    const std::string t = taxa(i);
    linhas.push_back("|C490|000|5102|" + t.substr(0, 2) + "," + t.substr(2) + "|1,00|1,00|0||");
  }
  return linhas;
}

void validarReducao(benchmark::State& estado, bool mesmoGrupo) {
  const std::vector<std::string> linhas = reducao(static_cast<int>(estado.range(0)), mesmoGrupo);
  for (auto _ : estado) {
    TArquivoCaixa arquivo;
    arquivo.Carregar(linhas);
    arquivo.ValidarEstrutura();
    benchmark::DoNotOptimize(arquivo.GetTotalMensagens());
  }
}

void BM_ReducaoUmGrupo(benchmark::State& estado) { validarReducao(estado, true); }
void BM_ReducaoGruposPorAliquota(benchmark::State& estado) { validarReducao(estado, false); }

}  // namespace

BENCHMARK(BM_ReducaoUmGrupo)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducaoGruposPorAliquota)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
