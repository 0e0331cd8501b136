// One keyed one-document purchase file through the per-file driver (load,
// key, validation, company data, the booking of the purchase, rewritten after
// the first iteration), for a company whose CFOP, municipality, unit and
// product tables hold N records. Every iteration must book the file; one that
// does not stops the run with an error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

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
  // The lock date observed and before the purchase: each iteration rewrites
  // the booking the first one stored.
  gravarEmpresaTeste(inst.Kesh(), static_cast<size_t>(state.range(0)), {0, 20221231});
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
    if (r != resultado::kGravado) {
      std::fprintf(stderr, "%s\n", inst.Log().c_str());
      state.SkipWithError(("the purchase was not booked: result " + std::to_string(r)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_ProcessarArquivo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
