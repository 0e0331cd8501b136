// The index files a table of this process left, taken over by a later open
// after another program (as KESH books its own documents) appended records
// and put their entries into every index: judged by what changed, and
// refused, as a rebuild would not write them, whatever way they were spoilt.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "AmbienteTeste.h"
#include "ApoioTabela.h"
#include "Diario1.h"

namespace {

using namespace apoio_tabela;

using TEntradas = std::vector<uint32_t>;

std::string bytesDe(const TEntradas& e) {
  return std::string(reinterpret_cast<const char*>(e.data()), e.size() * 4);  // the test host is little-endian
}

// Counts the bytes read from the record file.
class AmbienteBytesLidos : public AmbienteTeste {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    const int64_t lidos = AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
    if (lidos > 0 && CaminhoDe(fd).ends_with("TESTE.PD")) bytes += lidos;
    return lidos;
  }
  int64_t bytes = 0;
};

class IndiceConferido : public TesteTabela {
 protected:
  static constexpr const char* kIndices[] = {"TESTE.P01", "TESTE.P02", "TESTE.P03"};
  // Distinct codes out of record order.
  static uint32_t codigoBase(uint32_t k) { return (k * 37) % 211 * 10; }

  // A table of `quantos` records, codes out of record order with some equal
  // ones, rebuilt and closed by a table of this process.
  void Base(const std::string& pasta, uint32_t quantos) {
    std::filesystem::create_directories(pasta);
    std::string registros;
    for (uint32_t k = 0; k < quantos; ++k) {
      const auto r = registro(codigoBase(k), "t" + std::to_string(k % 50), static_cast<uint8_t>(k));
      registros.append(r.begin(), r.end());
    }
    gravarArquivo(pasta + "TESTE.PD", registros);
    TabelaTeste t(pasta);
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
    t.Fechar();
  }
  // What a rebuild of the record file as it stands writes, per index file.
  std::vector<std::string> Reconstruidos(const std::string& pasta) {
    const std::string copia = pasta + "copia/";
    std::filesystem::remove_all(copia);
    std::filesystem::create_directory(copia);
    std::filesystem::copy_file(pasta + "TESTE.PD", copia + "TESTE.PD");
    {
      TabelaTeste outra(copia);
      EXPECT_TRUE(outra.Abrir(0));
      outra.Reindexar();
    }
    std::vector<std::string> v;
    for (const char* n : kIndices) v.push_back(lerArquivo(copia + n));
    std::filesystem::remove_all(copia);
    return v;
  }
  std::vector<std::string> Indices(const std::string& pasta) {
    std::vector<std::string> v;
    for (const char* n : kIndices) v.push_back(lerArquivo(pasta + n));
    return v;
  }
  // Another program's booking: records appended in place, each index file
  // written over with its entries where a rebuild puts them.
  void GravacaoDeOutroPrograma(const std::string& pasta, const std::vector<std::vector<uint8_t>>& novos) {
    {
      std::ofstream f(pasta + "TESTE.PD", std::ios::binary | std::ios::app);
      for (const auto& r : novos) f.write(reinterpret_cast<const char*>(r.data()), kTamanho);
    }
    const std::vector<std::string> indices = Reconstruidos(pasta);
    for (size_t i = 0; i < indices.size(); ++i) gravarArquivo(pasta + kIndices[i], indices[i]);
  }
  static TEntradas entradas(const std::string& bytes) {
    TEntradas e(bytes.size() / 4);
    if (!e.empty()) std::memcpy(e.data(), bytes.data(), e.size() * 4);
    return e;
  }
  static std::string chave(uint32_t codigo) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%011u", codigo);
    return texto;
  }
};

// After the other program's booking each way of spoiling an index is refused:
// the search finds the record the index should list, and the insert that
// follows leaves every index file as a rebuild writes it (an index taken as a
// rebuild's output would take the entry in place, keeping the fault). So do
// the booking unspoilt and an index whose equal keys another program put in
// another order, which is no fault for a search.
TEST_F(IndiceConferido, IndiceEstragadoDepoisDeOutroProgramaNaoEhTomadoComoCerto) {
  constexpr uint32_t kRegistros = 60;
  // Appended by the other program: a live record of a new code, a deleted
  // one, and a live one of the code of record 0.
  const uint32_t codigoZero = codigoBase(0);
  auto excluido = registro(5555, "excl");
  excluido[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
  const std::vector<std::vector<uint8_t>> novos = {registro(1234, "novo"), excluido, registro(codigoZero, "igual")};
  const uint32_t novo = kRegistros, novoExcluido = kRegistros + 1, novoIgual = kRegistros + 2;
  auto posicao = [](const TEntradas& e, uint32_t k) { return std::find(e.begin(), e.end(), k) - e.begin(); };
  const struct {
    const char* caso;
    std::function<std::string(TEntradas)> estragar;  // the index's entries after the booking
    uint32_t codigo;                                  // searched on the code index
    const char* arquivo = "TESTE.P01";
  } casos[] = {
      {"sem estrago", [](TEntradas e) { return bytesDe(e); }, 1234},
      {"esvaziado", [](TEntradas) { return std::string(); }, 1234},
      {"cortado no meio de uma entrada", [](TEntradas e) { return bytesDe(e).substr(0, e.size() * 4 - 2); }, 1234},
      {"entrada além dos registros",
       [&](TEntradas e) {
         e[static_cast<size_t>(posicao(e, novo))] = kRegistros + 40;
         return bytesDe(e);
       },
       1234},
      {"entrada repetida",
       [&](TEntradas e) {
         e.insert(e.begin() + posicao(e, novo), novo);
         return bytesDe(e);
       },
       1234},
      {"novo fora de ordem",
       [&](TEntradas e) {
         const auto p = posicao(e, novo);
         e.erase(e.begin() + p);
         e.insert(e.begin() + p / 2, novo);
         return bytesDe(e);
       },
       1234},
      {"antigos trocados",
       [&](TEntradas e) {
         std::swap(e[static_cast<size_t>(posicao(e, 3))], e[static_cast<size_t>(posicao(e, 7))]);
         return bytesDe(e);
       },
       codigoBase(3)},
      {"excluído listado",
       [&](TEntradas e) {
         e.push_back(novoExcluido);
         return bytesDe(e);
       },
       1234},
      {"acrescentado sem entrada",
       [&](TEntradas e) {
         e.erase(e.begin() + posicao(e, novo));
         return bytesDe(e);
       },
       1234},
      {"antigo vivo sem entrada",
       [&](TEntradas e) {
         e.erase(e.begin() + posicao(e, 20));
         return bytesDe(e);
       },
       codigoBase(20)},
      // Not spoilt for a search: equal keys in any order.
      {"iguais em outra ordem",
       [&](TEntradas e) {
         const auto p = posicao(e, novoIgual);
         std::swap(e[static_cast<size_t>(p)], e[static_cast<size_t>(p - 1)]);
         return bytesDe(e);
       },
       codigoZero},
      {"outro índice: antigo vivo sem entrada",
       [&](TEntradas e) {
         e.erase(e.begin() + posicao(e, 20));
         return bytesDe(e);
       },
       1234, "TESTE.P02"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + std::to_string(&c - casos) + "/";
    Base(pasta, kRegistros);
    GravacaoDeOutroPrograma(pasta, novos);
    gravarArquivo(pasta + c.arquivo, c.estragar(entradas(lerArquivo(pasta + c.arquivo))));
    TabelaTeste t(pasta);
    t.SetRefazerIndicesDanificados(true);
    ASSERT_TRUE(t.Abrir(2));
    std::array<uint8_t, kTamanho> b{};
    EXPECT_GT(t.Buscar(chave(c.codigo), b), 0);
    EXPECT_EQ(codigoDe(b), c.codigo);
    t.Inserir(registro(777, "depois"), true);
    EXPECT_EQ(Indices(pasta), Reconstruidos(pasta));
    EXPECT_TRUE(erros(t).empty());
  }
}

// Bookings between the other program's: each open takes over what the last
// table left, reading only the records the other program's entries point to
// and their new neighbours, not the whole record file; the search that misses
// and the insert then read a few records more. The index files end as a
// rebuild writes them.
TEST_F(IndiceConferido, TomadoDepoisDeOutroProgramaLendoPoucosRegistros) {
  constexpr uint32_t kRegistros = 3000;
  const std::string pasta = Pasta() + "grande/";
  Base(pasta, kRegistros);
  AmbienteBytesLidos env;
  for (uint32_t vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    // A document of the other program: a master and two items.
    GravacaoDeOutroPrograma(pasta, {registro(5001 + vez, "mestre", 1), registro(codigoBase(vez + 7), "item", 2),
                                    registro(6001 + vez, "item", 3)});
    env.bytes = 0;
    TabelaTeste t(pasta);
    t.SetRefazerIndicesDanificados(true);
    ASSERT_TRUE(t.Abrir(2));
    EXPECT_LE(env.bytes, 16 * kTamanho);
    std::array<uint8_t, kTamanho> b{};
    EXPECT_EQ(t.Buscar(chave(7001 + vez), b), 0);
    t.Inserir(registro(7001 + vez, "nosso"), true);
    EXPECT_LE(env.bytes, 100 * kTamanho);
    EXPECT_TRUE(erros(t).empty());
  }
  EXPECT_EQ(Indices(pasta), Reconstruidos(pasta));
  EXPECT_EQ(Log().find("Índice danificado refeito"), std::string::npos);
}

// Index files no table of this process knew, checked by a booking's search
// that misses: one scan of the record file checks every index, and when all of
// them hold a rebuild's output the insert puts its entries in place, without a
// second scan. An index that does not (equal keys in another order, a live
// record left out) is rebuilt by the insert.
TEST_F(IndiceConferido, PrimeiraConferenciaLeOsRegistrosUmaVez) {
  constexpr uint32_t kRegistros = 3000;
  const struct {
    const char* caso;
    std::function<void(TEntradas&)> mudar;  // the text index's entries
    bool umaLeitura;
  } casos[] = {
      {"todos como uma reconstrução", [](TEntradas&) {}, true},
      {"iguais em outra ordem", [](TEntradas& e) { std::swap(e[0], e[1]); }, false},
      {"registro vivo de fora", [](TEntradas& e) { e.pop_back(); }, false},
  };
  const std::string origem = Pasta() + "origem/";
  Base(origem, kRegistros);
  const int64_t tamanho = static_cast<int64_t>(kRegistros) * kTamanho;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + std::to_string(&c - casos) + "/";
    std::filesystem::create_directory(pasta);
    for (const char* n : {"TESTE.PD", "TESTE.P01", "TESTE.P03"}) std::filesystem::copy_file(origem + n, pasta + n);
    TEntradas texto = entradas(lerArquivo(origem + "TESTE.P02"));
    c.mudar(texto);
    gravarArquivo(pasta + "TESTE.P02", bytesDe(texto));
    AmbienteBytesLidos env;
    TabelaTeste t(pasta);
    t.SetRefazerIndicesDanificados(true);
    ASSERT_TRUE(t.Abrir(2));
    std::array<uint8_t, kTamanho> b{};
    EXPECT_EQ(t.Buscar(chave(9999), b), 0);
    t.Inserir(registro(9999, "nosso"), true);
    EXPECT_EQ(env.bytes <= tamanho + 100 * kTamanho, c.umaLeitura) << env.bytes;
    EXPECT_EQ(Indices(pasta), Reconstruidos(pasta));
    EXPECT_TRUE(erros(t).empty());
  }
  EXPECT_EQ(Log().find("Índice danificado refeito"), std::string::npos);
}

// The other program's bookings and this service's, one after the other in
// orders drawn from fixed seeds. The other program appends records (some with
// keys the table already holds) and marks old ones deleted, each time leaving
// the index files as a rebuild writes them. The service's bookings then search,
// insert one by one and together, and remove by key. After every booking of
// the service each index file is what a rebuild writes, and none was taken
// for damaged.
TEST_F(IndiceConferido, EscrituracoesAlternadasComOutroProgramaAoAcaso) {
  for (uint32_t semente = 1; semente <= 6; ++semente) {
    SCOPED_TRACE("semente " + std::to_string(semente));
    const std::string pasta = Pasta() + "s" + std::to_string(semente) + "/";
    Base(pasta, 800);
    std::mt19937 acaso(semente);
    auto sorteio = [&](uint32_t n) { return static_cast<uint32_t>(acaso() % n); };
    auto novo = [&] {
      const uint32_t codigo = sorteio(2) ? codigoBase(sorteio(300)) : 3000 + sorteio(6000);
      return registro(codigo, "t" + std::to_string(sorteio(50)), static_cast<uint8_t>(sorteio(3)));
    };
    for (int rodada = 0; rodada < 5; ++rodada) {
      SCOPED_TRACE("rodada " + std::to_string(rodada));
      std::vector<std::vector<uint8_t>> deles;
      for (uint32_t n = 1 + sorteio(4); n > 0; --n) deles.push_back(novo());
      if (sorteio(3) == 0) {
        std::string d = lerArquivo(pasta + "TESTE.PD");
        d[static_cast<size_t>(sorteio(static_cast<uint32_t>(d.size() / kTamanho))) * kTamanho +
          TPersistencia::kPosicaoExcluido] = static_cast<char>(TPersistencia::kExcluido);
        gravarArquivo(pasta + "TESTE.PD", d);
      }
      GravacaoDeOutroPrograma(pasta, deles);

      TDiario diario(pasta);
      ASSERT_TRUE(diario.Iniciar());
      {
        TabelaTeste t(pasta);
        t.SetRefazerIndicesDanificados(true);
        ASSERT_TRUE(t.Abrir(2));
        std::array<uint8_t, kTamanho> b{};
        EXPECT_EQ(t.Buscar(chave(20000 + static_cast<uint32_t>(rodada)), b), 0);
        t.Inserir(registro(20000 + static_cast<uint32_t>(rodada), "nosso"), true);
        if (sorteio(2)) t.InserirVarios(std::vector<std::vector<uint8_t>>{novo(), novo()});
        if (sorteio(2)) t.Excluir(chave(codigoBase(sorteio(300))));
        t.ReindexarSeNecessario();
        EXPECT_TRUE(erros(t).empty());
        t.Fechar();
      }
      ASSERT_TRUE(diario.Concluir());
      EXPECT_EQ(Indices(pasta), Reconstruidos(pasta));
    }
  }
  EXPECT_EQ(Log().find("Índice danificado refeito"), std::string::npos);
}

}  // namespace
