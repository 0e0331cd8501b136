// The company data load of one import file (CarregaDados with every code
// table) for products, units and municipalities of 10^3 to 10^5 records,
// against one plain read of the same files' bytes, and one lookup per table;
// then one keyed purchase through the per-file driver, as the first file on
// the company's tables and as a file after it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "ArquivoChave.h"
#include "ArquivoCompra.h"
#include "Arquivos1.h"
#include "ControleServico1.h"
#include "InstalacaoTeste.h"
#include "LacoEventos1.h"
#include "PastaKesh.h"
#include "Principal1.h"
#include "Rapido.h"
#include "Sistema1.h"
#include "TArquivoSpedQV1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"

namespace {

constexpr const char* kCnpj = "11222333000181";

std::string codigo(const char* prefixo, int i) { return prefixo + std::to_string(i); }

// One installation per table size, written once and removed at exit.
struct Instalacao {
  explicit Instalacao(int n)
      : raiz(std::filesystem::temp_directory_path() /
             ("vorx-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n))),
        kesh(raiz) {
    const std::string empresa = kesh.PastaKeshEmpresa("0001");
    const std::string base = kesh.PastaKeshBase();
    TConfintKesh c;
    c.cnpj = kCnpj;
    c.pasta = empresa;
    c.modoDataBloqueio = 0;
    TEmpresaKesh e;
    e.uf = "SC";
    e.codigoMunicipio = "100";
    e.parametroSped = 1;
    kesh.GravarEmpresaMinima(c, e, 20240229);
    std::vector<TProdutoKesh> produtos;
    std::vector<TUnidadeKesh> unidades;
    std::vector<TMunicipioKesh> municipios;
    for (int i = 0; i < n; ++i) {
      produtos.push_back({static_cast<uint32_t>(i + 1), codigo("P", i)});
      unidades.push_back({codigo("U", i), "Unidade"});
      municipios.push_back({"SC", std::to_string(i), "", codigo("MUNICIPIO ", i), std::to_string(4200000 + i)});
    }
    kesh.GravarProdutos(empresa, produtos);
    kesh.GravarUnidades(empresa, unidades);
    kesh.GravarMunicipios(base, municipios);
    std::vector<TCfopKesh> cfops;
    for (uint32_t v = 1000; v < 8000; v += 7) cfops.push_back({v, 0});
    kesh.GravarCfop(base, cfops);
    kesh.GravarCstIcms(base, {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"});
    kesh.GravarCstIpi(base, {"00", "49", "50", "99"});
    kesh.GravarEnquadramentos(empresa, {{202001, 0}});
    kesh.GravarAliquotas(empresa, {{202001, 1.65f, 7.6f}});
    kesh.GravarParametros(empresa, {{20200101, 1}});
    kesh.GravarContas(empresa, {{0, 10}, {11, 0, 20}});
    std::vector<TAjusteKesh> ajustes;
    for (int i = 0; i < 500; ++i) ajustes.push_back({codigo("SC1000", i), static_cast<uint8_t>(i % 6)});
    kesh.GravarAjustes(base, ajustes);
    for (const auto& p : {kesh.PastaDadosGerais().string() + "/CONFINT.PD"}) arquivos.push_back(p);
    for (const char* a : {"EMPRESAS.PD", "CFOP.PD", "CSTICMS.PD", "CSTIPI.PD", "MUNICIP.PD", "CAJSPED.PD"})
      arquivos.push_back(kesh.Pasta(base) + a);
    for (const char* a : {"SVCDATAS.PD", "CFGCT.PD", "UNMED.PD", "PRDSVN.PD", "EQSMPND.PD", "ALFED.PD", "EMPRAPAR.PD"})
      arquivos.push_back(kesh.Pasta(empresa) + a);
    linhas = {"|0000|017|0|01032024|31032024|EMPRESA|" + std::string(kCnpj) +
                  "||SC|253888050|4205407|||A|1|_SPED_QV_|ID-1|",
              "|9999|2|"};
    arquivo.Carregar(linhas);
  }
  ~Instalacao() {
    std::error_code ec;
    std::filesystem::remove_all(raiz, ec);
  }
  std::filesystem::path raiz;
  TPastaKesh kesh;
  std::vector<std::string> arquivos;
  std::vector<std::string> linhas;
  TArquivoSpedQV arquivo;
};

Instalacao& instalacao(int n) {
  static std::map<int, std::unique_ptr<Instalacao>> instalacoes;
  auto& i = instalacoes[n];
  if (!i) i = std::make_unique<Instalacao>(n);
  ambienteSistema().SetCaminhoExecutavel(i->kesh.CaminhoExecutavel());
  return *i;
}

// The file's collection and company data, loaded.
struct Carga {
  explicit Carga(Instalacao& inst) : dados(&colecao) {
    colecao.SetMensagens(mensagens);
    if (dados.CarregaDados(inst.arquivo) != resultado::kGravado || !mensagens.empty())
      throw std::runtime_error("carga de teste falhou");
  }
  TListaMensagens mensagens;
  TColecaoMensagens colecao;
  TDadosBase dados;
};

// Every file in a new state before each load, as another program's write
// leaves it: nothing kept from the load before is taken.
void BM_CarregaDados(benchmark::State& state) {
  Instalacao& inst = instalacao(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& a : inst.arquivos) ::utimensat(AT_FDCWD, a.c_str(), nullptr, 0);
    state.ResumeTiming();
    Carga carga(inst);
    benchmark::DoNotOptimize(carga.dados.BuscaProduto("P1"));
  }
}

// The load of a file after one that left the unchanged tables loaded.
void BM_CarregaDadosSeguinte(benchmark::State& state) {
  Instalacao& inst = instalacao(static_cast<int>(state.range(0)));
  passarRelogioArquivos(inst.raiz);
  { Carga primeira(inst); }
  for (auto _ : state) {
    Carga carga(inst);
    benchmark::DoNotOptimize(carga.dados.BuscaProduto("P1"));
  }
}

// The floor: every byte of the same files read once, in one read per file.
void BM_LerBytesDosArquivos(benchmark::State& state) {
  Instalacao& inst = instalacao(static_cast<int>(state.range(0)));
  std::vector<char> bytes;
  int64_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (const auto& caminho : inst.arquivos) {
      TArquivoCompartilhado f;
      f.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false);
      bytes.resize(static_cast<size_t>(f.Tamanho()));
      total += f.Ler(bytes.data(), bytes.size());
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}

template <typename F>
void buscas(benchmark::State& state, F&& busca) {
  const int n = static_cast<int>(state.range(0));
  Carga carga(instalacao(n));
  std::vector<std::string> chaves;
  for (int i = 0; i < 1024; ++i) chaves.push_back(std::to_string((i * 7919) % n));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(busca(carga.dados, chaves[k]));
    k = (k + 1) & 1023;
  }
}

void BM_BuscaProduto(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.BuscaProduto("P" + i); });
}
void BM_ExisteUnidade(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.ExisteUnidade("u" + i); });
}
void BM_BuscaMunicipio(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.BuscaMunicipio(std::to_string(4200000 + std::stoi(i))); });
}
void BM_ExisteMunicipioPorNome(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.ExisteMunicipio("SCMUNICIPIO " + i); });
}
void BM_ExisteCfop(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.ExisteCfop(std::to_string(1000 + std::stoi(i) % 7000)); });
}
void BM_ExisteCstIcms(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.ExisteCstIcms(i.substr(0, 2)); });
}
void BM_TipoAjusteIcms(benchmark::State& s) {
  buscas(s, [](const TDadosBase& d, const std::string& i) { return d.TipoAjusteIcms("SC1000" + i); });
}

class ControleParado : public IControleServico {
 public:
  TEstadoServico Consultar(const std::string&) override { return TEstadoServico::Executando; }
  bool Iniciar(const std::string&) override { return true; }
  void SolicitarParada() override {}
};

// The test purchase through the driver of one service over an installation
// whose code tables hold N records more; with escriturar 0 the dispatch is a
// stand-in that answers 4, so the figure is the driver's and the company data's.
struct Driver {
  Driver(size_t n, bool escriturar) {
    gravarEmpresaTeste(inst.Kesh(), n);
    inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
    caminho = inst.Importacao("a.SPEDQV", gerarArquivoComChave(arquivoCompra(), palavrasChaveTeste())).string();
    d.Laco = &laco;
    d.Controle = &controle;
    if (!escriturar) d.GravarDocumentos = [](TServicoVORX&) { return resultado::kNaoEnquadrado; };
    servico = std::make_unique<TServicoVORX>(d);
    const std::string base = inst.Kesh().Pasta(inst.Kesh().PastaKeshBase());
    const std::string empresa = inst.Kesh().Pasta(inst.Kesh().PastaKeshEmpresa("0001"));
    for (const char* t : {"CFOP.PD", "CSTICMS.PD", "CSTIPI.PD", "MUNICIP.PD"}) tabelas.push_back(base + t);
    for (const char* t : {"UNMED.PD", "PRDSVN.PD"}) tabelas.push_back(empresa + t);
  }
  int32_t Processar() { return servico->ProcessarArquivo(caminho, "a.SPEDQV"); }
  // As another program's write would: every code table in a new state.
  void MudarTabelas() {
    for (const auto& t : tabelas) ::utimensat(AT_FDCWD, t.c_str(), nullptr, 0);
  }
  InstalacaoTeste inst;
  std::string caminho;
  TLacoEventos laco;
  ControleParado controle;
  TDependenciasServico d;
  std::unique_ptr<TServicoVORX> servico;
  std::vector<std::string> tabelas;
};

// The same purchase again and again: the first is booked, the ones after it
// meet that booking, all alike. Each file finds every code table changed
// since the last: all read.
void BM_ProcessarPrimeiroArquivo(benchmark::State& state) {
  Driver driver(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  state.counters["primeiro"] = driver.Processar();
  const int32_t esperado = driver.Processar();
  for (auto _ : state) {
    state.PauseTiming();
    driver.MudarTabelas();
    state.ResumeTiming();
    if (driver.Processar() != esperado) state.SkipWithError("resultado diferente do segundo arquivo");
  }
  state.counters["resultado"] = esperado;
}

// Each file after one that left the unchanged tables loaded.
void BM_ProcessarArquivoSeguinte(benchmark::State& state) {
  Driver driver(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  passarRelogioArquivos(driver.inst.Raiz());
  state.counters["primeiro"] = driver.Processar();
  const int32_t esperado = driver.Processar();
  for (auto _ : state) {
    if (driver.Processar() != esperado) state.SkipWithError("resultado diferente do segundo arquivo");
  }
  state.counters["resultado"] = esperado;
}

}  // namespace

BENCHMARK(BM_ProcessarPrimeiroArquivo)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"N", "escriturar"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessarArquivoSeguinte)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"N", "escriturar"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregaDados)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->MinTime(seRapido(0.01, 2.0));
BENCHMARK(BM_CarregaDadosSeguinte)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerBytesDosArquivos)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->MinTime(seRapido(0.01, 2.0));
BENCHMARK(BM_BuscaProduto)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ExisteUnidade)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_BuscaMunicipio)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ExisteMunicipioPorNome)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ExisteCfop)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ExisteCstIcms)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_TipoAjusteIcms)->RangeMultiplier(10)->Range(1000, 100000);
