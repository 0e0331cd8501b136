// The whole service cycle over N small keyed purchases of one company, each
// its own document, from the import folder to the company's books: files per
// second, and the time of the 10th file against the mean of the last ten (a
// cycle that slows down as the books grow shows here). Every file must book;
// one that does not stops the run with an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "ControleServico1.h"
#include "InstalacaoTeste.h"
#include "LacoEventos1.h"
#include "Principal1.h"

namespace {

using Relogio = std::chrono::steady_clock;

class ControleParado : public IControleServico {
 public:
  TEstadoServico Consultar(const std::string&) override { return TEstadoServico::Executando; }
  bool Iniciar(const std::string&) override { return true; }
  void SolicitarParada() override {}
};

// The test purchase as document number `numero`, with its own file id.
std::string compra(int numero) {
  auto linhas = arquivoCompra();
  const std::string n = std::to_string(numero);
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    if (p != std::string::npos) linha.replace(p, de.size(), para);
  };
  trocar(linhas[0], "|ID-1|", "|ID-" + n + "|");
  for (std::string& l : linhas) {
    if (l.rfind("|C100|", 0) != 0) continue;
    trocar(l, "|123|", "|" + n + "|");
    trocar(l, "000000123", std::string(9 - n.size(), '0') + n);
  }
  return gerarArquivoComChave(linhas, palavrasChaveTeste());
}

size_t ocorrencias(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

void BM_CicloServico(benchmark::State& state) {
  const int arquivos = static_cast<int>(state.range(0));
  double primeiros = 0, ultimos = 0, total = 0;
  for (auto _ : state) {
    InstalacaoTeste inst;
    gravarEmpresaTeste(inst.Kesh(), 1000);
    inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n");
    for (int i = 0; i < arquivos; ++i) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "c%05d.SPEDQV", i);
      inst.Importacao(nome, compra(1000 + i));
    }
    TLacoEventos laco;
    ControleParado controle;
    TDependenciasServico d;
    d.Laco = &laco;
    d.Controle = &controle;
    // Each file's company data is made when its processing starts: the marks
    // between files.
    std::vector<Relogio::time_point> inicios;
    d.CriarDadosBase = [&inicios](TColecaoMensagens& colecao) {
      inicios.push_back(Relogio::now());
      return std::make_unique<TDadosBaseKesh>(colecao);
    };
    TServicoVORX servico(d);
    const auto inicio = Relogio::now();
    servico.TratarTimer();
    const auto fim = Relogio::now();
    state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());

    const std::string log = inst.Log();
    const size_t gravados = ocorrencias(log, ": resultado 2.");
    if (gravados != static_cast<size_t>(arquivos) || inicios.size() != static_cast<size_t>(arquivos)) {
      std::fprintf(stderr, "%s\n", log.c_str());
      state.SkipWithError(("booked " + std::to_string(gravados) + " of " + std::to_string(arquivos) + " files").c_str());
      break;
    }
    inicios.push_back(fim);
    auto ms = [&](size_t i) { return std::chrono::duration<double, std::milli>(inicios[i + 1] - inicios[i]).count(); };
    primeiros += ms(9);
    double soma = 0;
    for (size_t i = inicios.size() - 11; i + 1 < inicios.size(); ++i) soma += ms(i);
    ultimos += soma / 10;
    total += std::chrono::duration<double>(fim - inicio).count();
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0 || total == 0) return;
  state.counters["arquivos/s"] = arquivos * n / total;
  state.counters["10o_ms"] = primeiros / n;
  state.counters["ultimos10_ms"] = ultimos / n;
}
BENCHMARK(BM_CicloServico)->Arg(20)->Arg(200)->Arg(1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
