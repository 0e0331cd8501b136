// Record-file table of 512-byte products with six indexes, at 10^3 to 10^6
// records: a key search, an insert that keeps the indexes, the bookings' road
// for a new key (search, insert, search again) and a whole rebuild.
// The tables are built in a temporary folder under /tmp and deleted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Rapido.h"
#include "Registro1.h"
#include "TPersistencia1.h"
#include "TabelasCadastro1.h"

namespace {

constexpr int32_t kTamanho = 512;
// Product layout: code, group, company, description, reference, NCM, unit.
constexpr TCampoU32 kCodigo{2};
constexpr TCampoU16 kGrupo{6};
constexpr TCampoI32 kEmpresa{8};
constexpr TCampoTexto kDescricao{12, 40, TRegraTexto::PodeEncher};
constexpr TCampoTexto kReferencia{52, 20, TRegraTexto::PodeEncher};
constexpr TCampoTexto kNcm{72, 8, TRegraTexto::PodeEncher};
constexpr TCampoTexto kUnidade{80, 6, TRegraTexto::PodeEncher};

class TabelaProdutos : public TPersistencia {
 public:
  explicit TabelaProdutos(const std::string& pasta) : TPersistencia(pasta, "PRODUTO", kTamanho) {
    adicionarIndices(*this, {{{1, kNormalizado, {{kCodigo, TCampoIndice::kCardinal, 0}}},
                              {2, kNormalizado, {{kDescricao, TCampoIndice::kTexto, 40}}},
                              {3, kNormalizado, {{kGrupo, TCampoIndice::kWord, 0}, {kCodigo, TCampoIndice::kCardinal, 0}}},
                              {4, kSemNormalizacao, {{kReferencia, TCampoIndice::kTexto, 20}}},
                              {5, kNormalizado, {{kEmpresa, TCampoIndice::kInteiro, 0}, {kDescricao, TCampoIndice::kTexto, 40}}},
                              {6, kNormalizado, {{kNcm, TCampoIndice::kTexto, 8}, {kUnidade, TCampoIndice::kTexto, 6}}}},
                             1});
  }
};

// Codes are spread so that a new one (odd) falls between existing ones (even).
uint32_t codigoDe(int64_t i) { return static_cast<uint32_t>(i * 2 + 2); }

std::string letras(uint64_t semente, size_t n) {
  std::string s;
  for (size_t j = 0; j < n; ++j) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    s.push_back(static_cast<char>('A' + (semente >> 33) % 26));
  }
  return s;
}

std::vector<uint8_t> produto(uint32_t codigo) {
  std::vector<uint8_t> r(kTamanho, 0);
  TImagemRegistro v(r.data(), r.size());
  v.GravarU8(0, '*');
  v.U32(kCodigo, codigo);
  v.U16(kGrupo, static_cast<uint16_t>(codigo % 97));
  v.I32(kEmpresa, static_cast<int32_t>(codigo % 3 + 1));
  v.Texto(kDescricao, "PRODUTO " + letras(codigo, 20));
  v.Texto(kReferencia, "REF-" + std::to_string(codigo));
  v.Texto(kNcm, std::to_string(10000000 + codigo % 5000));
  v.Texto(kUnidade, codigo % 2 ? "UN" : "KG");
  v.U8(moldura::fim(kTamanho), '*');
  return r;
}

std::string chaveCodigo(uint32_t codigo) {
  std::string s = std::to_string(codigo);
  return std::string(11 - s.size(), '0') + s;
}

// One table of n records, kept while the benchmarks of its size run; the
// next size deletes it first so that only one big table is on disk at a time.
struct Fixture {
  explicit Fixture(int64_t n) : quantidade(n) {
    char modelo[] = "/tmp/vorx_bench_tabela_XXXXXX";
    pasta = std::string(mkdtemp(modelo)) + "/";
    {
      FILE* f = std::fopen((pasta + "PRODUTO.PD").c_str(), "wb");
      std::vector<uint8_t> bloco;
      for (int64_t i = 0; i < n; ++i) {
        auto r = produto(codigoDe(i));
        bloco.insert(bloco.end(), r.begin(), r.end());
        if (bloco.size() >= (1 << 22) || i + 1 == n) {
          std::fwrite(bloco.data(), 1, bloco.size(), f);
          bloco.clear();
        }
      }
      std::fclose(f);
    }
    tabela = std::make_unique<TabelaProdutos>(pasta);
    tabela->LimparRegistro(buffer);
    tabela->Abrir(TPersistencia::kModoLeituraEscrita);
    tabela->Reindexar();
  }
  ~Fixture() {
    tabela.reset();
    std::filesystem::remove_all(pasta);
  }
  int64_t quantidade;
  std::string pasta;
  std::unique_ptr<TabelaProdutos> tabela;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kTamanho);
  uint32_t proximoNovo = 1;  // odd codes: never in the table until inserted
};

std::unique_ptr<Fixture> atual;
struct FixtureProdutos;
std::unique_ptr<FixtureProdutos> produtosAtual;

// The tables go before the environment they close their files through, which
// was made with the first of them: an exit handler registered after it runs
// before its destruction.
void liberarTabelasNaSaida() {
  static const bool registrado = std::atexit([] {
    atual.reset();
    produtosAtual.reset();
  }) == 0;
  (void)registrado;
}

Fixture& fixture(int64_t n) {
  if (!atual || atual->quantidade != n) {
    atual.reset();
    atual = std::make_unique<Fixture>(n);
    liberarTabelasNaSaida();
  }
  return *atual;
}

uint32_t novoCodigo(Fixture& f) {
  uint32_t c = f.proximoNovo;
  // Spread over the whole key range so that entries land anywhere in the files.
  f.proximoNovo = static_cast<uint32_t>((f.proximoNovo + 2 * 7919 * 2) % (2 * f.quantidade));
  if (f.proximoNovo % 2 == 0) ++f.proximoNovo;
  return c;
}

void BM_Buscar(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  f.tabela->SelecionarIndice(1);
  uint64_t semente = 12345;
  int64_t achados = 0;
  for (auto _ : state) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t codigo = codigoDe(static_cast<int64_t>((semente >> 20) % static_cast<uint64_t>(f.quantidade)));
    achados += f.tabela->Buscar(chaveCodigo(codigo), f.buffer) > 0;
  }
  if (achados != static_cast<int64_t>(state.iterations())) state.SkipWithError("a key was not found");
}

void BM_BuscarDescricao(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  f.tabela->SelecionarIndice(2);
  uint64_t semente = 777;
  std::vector<uint8_t> r;
  for (auto _ : state) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t codigo = codigoDe(static_cast<int64_t>((semente >> 20) % static_cast<uint64_t>(f.quantidade)));
    state.PauseTiming();
    r = produto(codigo);
    std::string chave = f.tabela->MontarChave(r);
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.tabela->Buscar(chave, f.buffer));
  }
  f.tabela->SelecionarIndice(1);
}

void BM_InserirComIndices(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  f.tabela->SelecionarIndice(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto r = produto(novoCodigo(f));
    state.ResumeTiming();
    f.tabela->Inserir(r, true);
  }
}

// A product of a code not in the table and its key, made outside the timing.
std::pair<std::vector<uint8_t>, std::string> novoProduto(benchmark::State& state, Fixture& f) {
  state.PauseTiming();
  const uint32_t codigo = novoCodigo(f);
  std::pair<std::vector<uint8_t>, std::string> novo{produto(codigo), chaveCodigo(codigo)};
  state.ResumeTiming();
  return novo;
}

// The bookings' road for a new key: a failed search, the insert, the search
// that finds it; as the bookings run it, a rebuild and a second search follow
// the failed one.
void caminho(benchmark::State& state, bool comReindexar) {
  Fixture& f = fixture(state.range(0));
  f.tabela->SelecionarIndice(1);
  int64_t falhas = 0;
  for (auto _ : state) {
    const auto [r, chave] = novoProduto(state, f);
    falhas += f.tabela->Buscar(chave, f.buffer) != 0;
    if (comReindexar) {
      f.tabela->Reindexar();
      falhas += f.tabela->Buscar(chave, f.buffer) != 0;
    }
    f.tabela->Inserir(r, true);
    falhas += f.tabela->Buscar(chave, f.buffer) == 0;
  }
  if (falhas) state.SkipWithError("the road did not find the new key");
}

void BM_CaminhoChaveNova(benchmark::State& state) { caminho(state, false); }
void BM_CaminhoComReindexar(benchmark::State& state) { caminho(state, true); }

// A rebuild of index files the table wrote itself: no record is read.
void BM_Reindexar(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  for (auto _ : state) f.tabela->Reindexar();
}

// A rebuild after another program appended a record while the table was
// closed: every record is read.
void BM_ReindexarAposOutroPrograma(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  for (auto _ : state) {
    f.tabela->Fechar();
    auto r = produto(novoCodigo(f));
    FILE* arquivo = std::fopen((f.pasta + "PRODUTO.PD").c_str(), "ab");
    std::fwrite(r.data(), 1, r.size(), arquivo);
    std::fclose(arquivo);
    f.tabela->Abrir(TPersistencia::kModoLeituraEscrita);
    f.tabela->Reindexar();
  }
}

// The table object closed and a new one made on its files (as each booking
// makes its own), then the bookings' road for a new key.
void BM_NovaTabelaECaminho(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  for (auto _ : state) {
    const auto [r, chave] = novoProduto(state, f);
    f.tabela.reset();  // closing waits for the file clock to pass the last write
    f.tabela = std::make_unique<TabelaProdutos>(f.pasta);
    f.tabela->LimparRegistro(f.buffer);
    f.tabela->Abrir(TPersistencia::kModoLeituraEscrita);
    if (f.tabela->Buscar(chave, f.buffer) == 0) {
      f.tabela->Reindexar();
      if (f.tabela->Buscar(chave, f.buffer) == 0) f.tabela->Inserir(r, true);
    }
    if (f.tabela->Buscar(chave, f.buffer) == 0) state.SkipWithError("the new key was not found");
  }
}

// A rebuild that reads every record (another program appended one while the
// table was closed), then the first insert with its index update: only the
// insert is timed.
void BM_PrimeiroInserirAposReindexar(benchmark::State& state) {
  Fixture& f = fixture(state.range(0));
  f.tabela->SelecionarIndice(1);
  for (auto _ : state) {
    state.PauseTiming();
    f.tabela->Fechar();
    auto externo = produto(novoCodigo(f));
    FILE* arquivo = std::fopen((f.pasta + "PRODUTO.PD").c_str(), "ab");
    std::fwrite(externo.data(), 1, externo.size(), arquivo);
    std::fclose(arquivo);
    f.tabela->Abrir(TPersistencia::kModoLeituraEscrita);
    f.tabela->Reindexar();
    auto r = produto(novoCodigo(f));
    state.ResumeTiming();
    f.tabela->Inserir(r, true);
  }
}

// KESH's product table with its own six indexes (item code, NCM, description,
// description + NCM, bar code, product number), searched on each of them.
struct FixtureProdutos {
  explicit FixtureProdutos(int64_t n) : quantidade(n) {
    atual.reset();  // one big table on disk at a time
    char modelo[] = "/tmp/vorx_bench_prdsvn_XXXXXX";
    pasta = std::string(mkdtemp(modelo)) + "/";
    FILE* f = std::fopen((pasta + "PRDSVN.PD").c_str(), "wb");
    std::vector<uint8_t> bloco;
    for (int64_t i = 0; i < n; ++i) {
      auto r = Registro(static_cast<uint32_t>(i + 1));
      bloco.insert(bloco.end(), r.begin(), r.end());
      if (bloco.size() >= (1 << 22) || i + 1 == n) {
        std::fwrite(bloco.data(), 1, bloco.size(), f);
        bloco.clear();
      }
    }
    std::fclose(f);
    tabela = std::make_unique<TPersistenciaProduto>(pasta);
    tabela->Abrir(TPersistencia::kModoLeituraEscrita);
    tabela->Reindexar();
  }
  ~FixtureProdutos() {
    tabela.reset();
    std::filesystem::remove_all(pasta);
  }
  static std::vector<uint8_t> Registro(uint32_t codigo) {
    namespace l = leiaute_prdsvn;
    std::vector<uint8_t> r(l::kTamanho, 0);
    TImagemRegistro v(r.data(), r.size());
    v.Emoldurar();
    auto texto = [&v](const TCampoRegistro& campo, const std::string& valor) {
      v.GravarTexto(campo.posicao, campo.largura, valor);
    };
    v.GravarU32(l::kCodigo.posicao, codigo);
    texto(l::kCodigoItem, "IT" + std::to_string(codigo * 7919u % 1000003u) + "-" + std::to_string(codigo));
    texto(l::kNcm, std::to_string(10000000 + codigo % 5000));
    texto(l::kDescricao, "PRODUTO " + letras(codigo, 24) + " " + std::to_string(codigo));
    texto(l::kCodigoBarras, std::to_string(7890000000000ull + codigo));
    return r;
  }
  int64_t quantidade;
  std::string pasta;
  std::unique_ptr<TPersistenciaProduto> tabela;
};

FixtureProdutos& fixtureProdutos(int64_t n) {
  if (!produtosAtual || produtosAtual->quantidade != n) {
    produtosAtual.reset();
    produtosAtual = std::make_unique<FixtureProdutos>(n);
    liberarTabelasNaSaida();
  }
  return *produtosAtual;
}

// Buscar on index `range(0)` by the keys of records spread over the table.
void BM_BuscarPorIndice(benchmark::State& state) {
  FixtureProdutos& f = fixtureProdutos(state.range(1));
  const auto numero = static_cast<uint16_t>(state.range(0));
  f.tabela->SelecionarIndice(numero);
  std::vector<std::string> chaves;
  uint64_t semente = 4242;
  for (int i = 0; i < 1024; ++i) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    auto r = FixtureProdutos::Registro(static_cast<uint32_t>((semente >> 20) % static_cast<uint64_t>(f.quantidade) + 1));
    chaves.push_back(f.tabela->MontarChave(r));
  }
  std::vector<uint8_t> buffer(leiaute_prdsvn::kTamanho);
  int64_t achados = 0;
  size_t i = 0;
  for (auto _ : state) achados += f.tabela->Buscar(chaves[i++ % chaves.size()], buffer) > 0;
  if (achados != static_cast<int64_t>(state.iterations())) state.SkipWithError("a key was not found");
}

// Iterations and repetitions, one each in the brief run.
int vezes(int n) { return seRapido(1, n); }

// Grouped by size, in registration order, so that one table is built per size.
// Searches are repeated five times: the machine they run on is shared.
#define POR_TAMANHO(n, reindexacoes)                                                                \
  BENCHMARK(BM_Buscar)->Arg(n)->Unit(benchmark::kMicrosecond)->Repetitions(vezes(5));               \
  BENCHMARK(BM_BuscarDescricao)->Arg(n)->Unit(benchmark::kMicrosecond)->Repetitions(vezes(5));      \
  BENCHMARK(BM_InserirComIndices)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(200));   \
  BENCHMARK(BM_CaminhoChaveNova)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(200));    \
  BENCHMARK(BM_CaminhoComReindexar)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(50));  \
  BENCHMARK(BM_Reindexar)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(20));            \
  BENCHMARK(BM_NovaTabelaECaminho)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(20));   \
  BENCHMARK(BM_ReindexarAposOutroPrograma)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(reindexacoes)); \
  BENCHMARK(BM_PrimeiroInserirAposReindexar)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(vezes(reindexacoes))

POR_TAMANHO(1000, 50);
POR_TAMANHO(10000, 20);
POR_TAMANHO(100000, 3);
POR_TAMANHO(1000000, 1);

#define PRODUTOS_POR_TAMANHO(n) \
  BENCHMARK(BM_BuscarPorIndice)->ArgsProduct({{1, 2, 3, 4, 5, 6}, {n}})->Unit(benchmark::kMicrosecond)->Repetitions(vezes(3))

PRODUTOS_POR_TAMANHO(1000);
PRODUTOS_POR_TAMANHO(10000);
PRODUTOS_POR_TAMANHO(100000);
PRODUTOS_POR_TAMANHO(1000000);

}  // namespace
