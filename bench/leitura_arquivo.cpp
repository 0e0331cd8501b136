// Parse and validation of one large import file, stage by stage, against the
// raw read-and-split of the same file in the same iteration: the file read
// whole from the page cache, cut into lines and each line cut at its bars.
// The family file and the plain EFD file hold the same content; every line is
// valid. Heap in use is counted by this program's own allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ArquivoCompra.h"
#include "Rapido.h"
#include "TArquivoIcms1.h"
#include "TArquivoSpedQV1.h"
#include "TIcms01.h"
#include "TextoAnsi1.h"

// Heap in use and its peak since the last reset, in bytes.
namespace {
std::atomic<size_t> emUso{0};
std::atomic<size_t> pico{0};

void* reservar(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  size_t agora = emUso.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  size_t anterior = pico.load(std::memory_order_relaxed);
  while (agora > anterior && !pico.compare_exchange_weak(anterior, agora, std::memory_order_relaxed)) {
  }
  return p;
}

void liberar(void* p) noexcept {
  if (!p) return;
  emUso.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(size_t n) { return reservar(n); }
void* operator new[](size_t n) { return reservar(n); }
void operator delete(void* p) noexcept { liberar(p); }
void operator delete[](void* p) noexcept { liberar(p); }
void operator delete(void* p, size_t) noexcept { liberar(p); }
void operator delete[](void* p, size_t) noexcept { liberar(p); }
// The library's temporary buffers come from these and go back through the
// sized deletes above: they must share the counting allocator.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return reservar(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { liberar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { liberar(p); }

namespace {

using Relogio = std::chrono::steady_clock;

double segundosDesde(Relogio::time_point inicio) {
  return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

// The family file (extension fields, the family's opening register) or the
// plain EFD file of the same documents: 0000, `participantes` 0150, one 0190,
// `produtos` 0200, `documentos` C100 of 5 C170 each, 9999. Cadastre keys are
// written in a shuffled order when `desordenados`.
struct TConteudo {
  bool familia;
  int documentos;
  int participantes;
  int produtos;
  bool desordenados;
};

std::string chave(const char* prefixo, int i) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%07d", prefixo, i);
  return b;
}

std::string gerarArquivo(const TConteudo& c) {
  std::string t;
  t.reserve(static_cast<size_t>(c.documentos) * 1200 + 1000);
  auto linha = [&t](const std::string& l) {
    t += l;
    t += "\r\n";
  };
    linha(c.familia ? "|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID-1|"
                  : "|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|");
  std::vector<int> ordemP(static_cast<size_t>(c.participantes)), ordemI(static_cast<size_t>(c.produtos));
  std::iota(ordemP.begin(), ordemP.end(), 0);
  std::iota(ordemI.begin(), ordemI.end(), 0);
  if (c.desordenados) {
    std::mt19937 g(14);
    std::shuffle(ordemP.begin(), ordemP.end(), g);
    std::shuffle(ordemI.begin(), ordemI.end(), g);
  }
  for (int p : ordemP)
    linha("|0150|" + chave("P", p) + "|Fornecedor " + std::to_string(p) + "|1058|12345678000195|||4205407||Rua A|10||Centro|" +
          (c.familia ? "_SPED_QV_||||||||||" : ""));
  linha("|0190|UN|Unidade|");
  for (int i : ordemI)
    linha("|0200|" + chave("A", i) + "|Refrigerante 2L " + std::to_string(i) + "|7891234567895||UN|00|22021000||||||" +
          (c.familia ? "_SPED_QV_|5|12|Marca X|1|101|1|1,500000|0|10,00|0,00|0|5102|0,00|5,00|0107|01234|1|1,000|2000|"
                     : ""));
  // The purchase of the test support's small file, its amount split over 5 items.
  TValoresPorNumero c100 = {{2, "0"},  {3, "1"},   {5, "55"},   {6, "00"},   {7, "1"},    {9, "35230112345678000195550010000001231123456789"},
                        {10, "05012023"}, {11, "06012023"}, {12, "100,00"}, {13, "0"}, {16, "100,00"}, {17, "9"}};
  for (int n : {14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) c100[n] = "0,00";
  TValoresPorNumero c170 = {{5, "1,00000"}, {6, "UN"},    {7, "20,00"}, {9, "0"},  {10, "000"},
                        {11, "1102"},   {13, "20,00"}, {14, "17,00"}, {15, "3,40"}, {25, "01"}, {31, "01"}};
  if (c.familia) {
    for (auto [n, v] : TValoresPorNumero{{1001, "12"}, {1004, "1102"}, {1006, "1"}, {1008, "0"}, {1012, "0"}, {1013, "2"},
                                     {1019, "0"}, {1020, "0"}, {1021, "0"}, {1024, "0"}, {1025, "0"}, {1026, "0"},
                                     {1035, ""}})
      c100[n] = v;
    c170[1001] = "01";
    c170[1004] = "99";
  }
  int item = 0;
  for (int d = 0; d < c.documentos; ++d) {
    c100[4] = chave("P", d % c.participantes);
    c100[8] = std::to_string(d + 1);
    char numero[10];
    std::snprintf(numero, sizeof numero, "%09d", (d + 1) % 1000000000);
    c100[9] = std::string("3523011234567800019555001") + numero + "112345678" + "9";
    linha(montarLinha("C100", 29, c100));
    for (int k = 1; k <= 5; ++k) {
      c170[2] = std::to_string(k);
      c170[3] = chave("A", item++ % c.produtos);
      linha(montarLinha("C170", 38, c170));
    }
  }
  linha("|9999|" + std::to_string(3 + c.participantes + c.produtos + 6 * c.documentos) + "|");
  return t;
}

// The plain EFD model with its opening register, as the family model has its own.
class TArquivoSimples : public TArquivoIcms {
 public:
  void CarregarLinhas() override {
    Registros.push_back(std::make_unique<TIcms0000>((*GetLinhas())[0], GetPeriodo(), 0));
    TArquivoIcms::CarregarLinhas();
  }
};

std::string caminhoArquivo(const TConteudo& c) {
  return "/tmp/vorx_bench_leitura_" + std::to_string(getpid()) + "_" + (c.familia ? "qv_" : "efd_") +
         std::to_string(c.documentos) + "_" + std::to_string(c.participantes) + (c.desordenados ? "_d" : "") + ".txt";
}

// The file's bytes in one read.
std::string lerArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(f.tellg()), '\0');
  f.seekg(0);
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The raw read-and-split: the file's lines as the service reads them (its
// text decoded, cut into lines), and every line cut at its bars into views.
size_t lerEDividir(const std::string& caminho, std::vector<std::string>& linhas) {
  linhas = dividirLinhas(decodificarTextoArquivo(lerArquivo(caminho)));
  size_t pedacos = 0;
  std::vector<std::string_view> campos;
  for (const std::string& l : linhas) {
    campos.clear();
    std::string_view resto = l;
    for (size_t barra; (barra = resto.find('|')) != std::string_view::npos; resto.remove_prefix(barra + 1))
      campos.push_back(resto.substr(0, barra));
    campos.push_back(resto);
    pedacos += campos.size();
  }
  return pedacos;
}

double rssMaximoMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Each stage's best time over the iterations: the machine is shared, and the
// least disturbed iteration is the one that compares.
void medir(benchmark::State& estado, const TConteudo& c) {
  const std::string caminho = caminhoArquivo(c);
  {
    std::ofstream f(caminho, std::ios::binary);
    f << gerarArquivo(c);
  }
  constexpr double kNenhum = 1e30;
  double bruto = kNenhum, carregar = kNenhum, validar = kNenhum, destruir = kNenhum, picoModelo = 0;
  size_t linhasArquivo = 0, mensagens = 0;
  for (auto _ : estado) {
    std::vector<std::string> linhas;
    for (int k = 0; k < 2; ++k) {  // the first read may still pay for the heap's growth
      linhas.clear();
      const auto t0 = Relogio::now();
      benchmark::DoNotOptimize(lerEDividir(caminho, linhas));
      bruto = std::min(bruto, segundosDesde(t0));
    }
    linhasArquivo = linhas.size();

    const size_t base = emUso.load();
    pico.store(base);
    std::unique_ptr<TArquivoIcms> arquivo;
    if (c.familia)
      arquivo = std::make_unique<TArquivoSpedQV>();
    else
      arquivo = std::make_unique<TArquivoSimples>();
    auto t0 = Relogio::now();
    arquivo->Carregar(linhas);
    const double umCarregar = segundosDesde(t0);
    t0 = Relogio::now();
    arquivo->ValidarEstrutura();
    const double umValidar = segundosDesde(t0);
    mensagens = arquivo->GetMensagens().size();
    picoModelo = std::max(picoModelo, static_cast<double>(pico.load() - base));
    t0 = Relogio::now();
    arquivo.reset();
    destruir = std::min(destruir, segundosDesde(t0));
    carregar = std::min(carregar, umCarregar);
    validar = std::min(validar, umValidar);
    estado.SetIterationTime(umCarregar + umValidar);
  }
  std::remove(caminho.c_str());
  estado.counters["linhas"] = static_cast<double>(linhasArquivo);
  estado.counters["mensagens"] = static_cast<double>(mensagens);
  estado.counters["bruto_ms"] = bruto * 1e3;
  estado.counters["carregar_ms"] = carregar * 1e3;
  estado.counters["validar_ms"] = validar * 1e3;
  estado.counters["destruir_ms"] = destruir * 1e3;
  estado.counters["carregar_x"] = carregar / bruto;
  estado.counters["validar_x"] = validar / bruto;
  estado.counters["total_x"] = (carregar + validar) / bruto;
  estado.counters["destruir_x"] = destruir / bruto;
  estado.counters["ns_linha"] = (carregar + validar) / static_cast<double>(linhasArquivo) * 1e9;
  estado.counters["pico_MB"] = picoModelo / (1024.0 * 1024.0);
  estado.counters["rss_max_MB"] = rssMaximoMB();
}

// Documents for about 10^4, 10^5 and 9 x 10^5 lines; 2,000 participants and products.
void BM_ArquivoFamilia(benchmark::State& estado) {
  const int docs = static_cast<int>(estado.range(0));
  medir(estado, {true, docs, std::min(docs, 2000), std::min(5 * docs, 2000), false});
}
void BM_ArquivoSimples(benchmark::State& estado) {
  const int docs = static_cast<int>(estado.range(0));
  medir(estado, {false, docs, std::min(docs, 2000), std::min(5 * docs, 2000), false});
}
// The same documents with range(1) participants and products, written out of order.
void BM_CadastrosDesordenados(benchmark::State& estado) {
  const int cadastros = static_cast<int>(estado.range(1));
  medir(estado, {true, static_cast<int>(estado.range(0)), cadastros, cadastros, true});
}

}  // namespace

// Three iterations each (the largest files two); each stage reports its best.
void tamanhos(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(seRapido(1, 3));
}

BENCHMARK(BM_ArquivoFamilia)->Arg(1650)->Arg(16650)->Apply(tamanhos);
BENCHMARK(BM_ArquivoFamilia)->Arg(150000)->Apply(tamanhos)->Iterations(2);
BENCHMARK(BM_ArquivoSimples)->Arg(1650)->Arg(16650)->Apply(tamanhos);
BENCHMARK(BM_ArquivoSimples)->Arg(150000)->Apply(tamanhos)->Iterations(2);
BENCHMARK(BM_CadastrosDesordenados)->Args({20000, 2000})->Args({20000, 20000})->Apply(tamanhos);
BENCHMARK(BM_CadastrosDesordenados)->Args({150000, 2000})->Args({150000, 100000})->Apply(tamanhos)->Iterations(2);
