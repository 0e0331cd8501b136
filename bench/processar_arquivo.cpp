// One keyed one-document purchase file through the per-file driver (load,
// key, validation, company data, the dispatch that answers 4 for now), for a
// company whose CFOP, municipality, unit and product tables hold N records.
#include <benchmark/benchmark.h>

#include <memory>

#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "ControleServico1.h"
#include "InstalacaoTeste.h"
#include "LacoEventos1.h"
#include "Principal1.h"

namespace {

class ControleParado : public IControleServico {
 public:
  TEstadoServico Consultar(const std::string&) override { return TEstadoServico::Executando; }
  bool Iniciar(const std::string&) override { return true; }
  void SolicitarParada() override {}
};

void BM_ProcessarArquivo(benchmark::State& state) {
  InstalacaoTeste inst;
  gravarEmpresaTeste(inst.Kesh(), static_cast<size_t>(state.range(0)));
  inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
  auto caminho = inst.Importacao("a.SPEDQV", gerarArquivoComChave(arquivoCompra(), palavrasChaveTeste()));
  TLacoEventos laco;
  ControleParado controle;
  TDependenciasServico d;
  d.Laco = &laco;
  d.Controle = &controle;
  TServicoVORX servico(d);
  for (auto _ : state) {
    int32_t r = servico.ProcessarArquivo(caminho.string(), "a.SPEDQV");
    if (r != resultado::kNaoEnquadrado) state.SkipWithError("resultado inesperado");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ProcessarArquivo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
