#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "AmbienteTeste.h"
#include "ApoioTabela.h"

namespace {

using namespace apoio_tabela;

// A fourth index whose byte segment may be wider than the two characters it
// counts for, so that the files order such keys by their first W bytes only.
class TabelaLarga : public TabelaTeste {
 public:
  explicit TabelaLarga(const std::string& pasta) : TabelaTeste(pasta) {
    auto* largo = new TIndice(4);
    largo->AdicionarCampo(static_cast<int32_t>(kByte), TCampoIndice::kByte, 0);
    largo->AdicionarCampo(static_cast<int32_t>(kCodigo), TCampoIndice::kCardinal, 0);
    AdicionarIndice(largo);
    SelecionarIndice(1);
  }
};

class IndiceEmMemoria : public TesteTabela {
 protected:
  std::vector<std::string> Indices(const std::string& pasta) const {
    std::vector<std::string> v;
    for (const char* n : {"TESTE.P01", "TESTE.P02", "TESTE.P03", "TESTE.P04"}) v.push_back(lerArquivo(pasta + n));
    return v;
  }
  std::vector<std::string> Indices() const { return Indices(Pasta()); }
  // What a rebuild of the record file as it stands writes: a copy rebuilt by a
  // table of its own in another folder.
  std::vector<std::string> Reconstruidos() {
    const std::string copia = Pasta() + "copia/";
    std::filesystem::remove_all(copia);
    std::filesystem::create_directory(copia);
    std::filesystem::copy_file(Pasta() + "TESTE.PD", copia + "TESTE.PD");
    TabelaLarga outra(copia);
    EXPECT_TRUE(outra.Abrir(0));
    outra.Reindexar();
    return Indices(copia);
  }
  void Acrescentar(const std::vector<uint8_t>& r) {
    std::ofstream f(Pasta() + "TESTE.PD", std::ios::binary | std::ios::app);
    f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
  }
  // Each sample's key searched on every index of `t` and of a new table over
  // copies of its files (which reads every probed record): the same answers.
  void ConferirBuscas(TabelaLarga& t, const std::vector<std::vector<uint8_t>>& amostras,
                      const std::vector<std::string>& avulsas = {}) {
    const std::string copia = Pasta() + "copia/";
    std::filesystem::remove_all(copia);
    std::filesystem::create_directory(copia);
    for (const char* n : {"TESTE.PD", "TESTE.P01", "TESTE.P02", "TESTE.P03", "TESTE.P04"})
      std::filesystem::copy_file(Pasta() + n, copia + n);
    TabelaLarga nova(copia);
    ASSERT_TRUE(nova.Abrir(0));
    for (uint16_t indice : {1, 2, 3, 4}) {
      t.SelecionarIndice(indice);
      nova.SelecionarIndice(indice);
      for (const auto& r : amostras) {
        const std::string chave = t.MontarChave(r);
        uint8_t achado[kTamanho], esperado[kTamanho];
        ASSERT_EQ(t.Buscar(chave, achado), nova.Buscar(chave, esperado)) << indice << " " << chave;
        ASSERT_EQ(std::memcmp(achado, esperado, kTamanho), 0) << indice << " " << chave;
      }
      for (const std::string& chave : avulsas) {
        uint8_t achado[kTamanho], esperado[kTamanho];
        ASSERT_EQ(t.Buscar(chave, achado), nova.Buscar(chave, esperado)) << indice << " " << chave;
        ASSERT_EQ(std::memcmp(achado, esperado, kTamanho), 0) << indice << " " << chave;
      }
    }
    t.SelecionarIndice(1);
  }
  static std::string Entradas(std::initializer_list<uint32_t> e) {
    std::string d;
    for (uint32_t k : e) d.append(reinterpret_cast<const char*>(&k), 4);
    return d;
  }
};

TEST_F(IndiceEmMemoria, InsercoesDeixamOsIndicesComoUmaReconstrucao) {
  std::vector<std::string> esperados;
  {
    TabelaLarga t(Pasta());
    std::array<uint8_t, kTamanho> b{};
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    t.Inserir(registro(50, "meio", 9), true);
    // Equal keys, texts that normalise alike, bytes of three digits whose first
    // two equal another's, a deleted record, each through the insert with reindex.
    const struct {
      uint32_t codigo;
      const char* texto;
      uint8_t byte;
    } casos[] = {{20, "beta", 25},  {20, "Beta", 255}, {7, "alfa", 25},   {20, "b-e-t-a", 3},
                 {99, "zeta", 251}, {7, "ALFA", 2},    {1, "", 0},        {50, "ação", 255},
                 {20, "beta", 25},  {3, "gama", 250},  {99, "zeta", 251}, {0, "ürso", 1}};
    for (const auto& c : casos) t.Inserir(registro(c.codigo, c.texto, c.byte), true);
    auto excluido = registro(5, "del");
    excluido[1] = 1;
    t.Inserir(excluido, true);
    t.Inserir(registro(6, "depois"), true);
    EXPECT_EQ(Indices(), Reconstruidos());

    // A rewrite that moves a key, one that keeps them, an exclusion and its
    // rebuild, an insert without reindex: the next inserts still match.
    EXPECT_GT(t.Buscar("00000000050", b), 0);
    t.Regravar(registro(8, "oito", 8));
    t.Inserir(registro(9, "nove"), true);
    EXPECT_EQ(Indices(), Reconstruidos());
    EXPECT_GT(t.Buscar("00000000003", b), 0);
    std::memcpy(b.data() + kTamanho - 2, "x", 1);
    t.Regravar(b);
    t.Inserir(registro(10, "dez"), true);
    EXPECT_EQ(Indices(), Reconstruidos());
    // The found record rewritten from elsewhere in the file, its key moved.
    EXPECT_GT(t.Buscar("00000000099", b), 0);
    t.QuantidadeRegistros();
    t.RegravarEncontrado(registro(98, "noventa e oito", 4));
    t.Inserir(registro(11, "onze"), true);
    EXPECT_EQ(Indices(), Reconstruidos());
    t.Excluir("00000000020");
    t.Reindexar();
    t.Inserir(registro(20, "de novo"), false);
    t.Inserir(registro(21, "vinte e um"), true);
    t.Inserir(registro(2, "dois"), true);
    esperados = Indices();
    EXPECT_TRUE(erros(t).empty());
  }
  EXPECT_EQ(esperados, Reconstruidos());
}

// The rows of a key removed and added again, as a booking rewrites its
// details: the indexes lose and take entries in place and still end as a
// rebuild writes them, with no rebuild asked for.
TEST_F(IndiceEmMemoria, ExclusaoEInsercoesDeixamOsIndicesComoUmaReconstrucao) {
  TabelaLarga t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  for (uint32_t codigo : {30u, 20u, 10u, 20u, 40u, 20u, 5u}) t.Inserir(registro(codigo, "x", 7), true);
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    t.Excluir("00000000020");
    EXPECT_EQ(Indices(), Reconstruidos());
    t.ReindexarSeNecessario();
    EXPECT_EQ(Indices(), Reconstruidos());
    for (const char* texto : {"b", "a", "c"}) t.Inserir(registro(20, texto, 9), true);
    EXPECT_EQ(Indices(), Reconstruidos());
  }
  // The first record and the last one go too.
  t.Excluir("00000000030");
  t.Excluir("00000000020");
  EXPECT_EQ(Indices(), Reconstruidos());
  // A key without records changes nothing.
  t.Excluir("00000000077");
  EXPECT_EQ(Indices(), Reconstruidos());
  EXPECT_TRUE(erros(t).empty());
}

// Indexes another writer changed are not trusted by an exclusion: the check
// after it rebuilds them.
TEST_F(IndiceEmMemoria, ExclusaoDepoisDeOutroEscritorReconstroi) {
  TabelaLarga t(Pasta());
  ASSERT_TRUE(t.Abrir(2));
  for (const char* texto : {"a", "b", "c"}) t.Inserir(registro(20, texto), true);
  t.Inserir(registro(10, "d"), true);
  gravarArquivo(Pasta() + "TESTE.P01", Entradas({3, 2, 1, 0}));
  t.Excluir("00000000010");
  t.ReindexarSeNecessario();
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({0, 1, 2}));
  EXPECT_EQ(Indices(), Reconstruidos());
  // Spoilt after an exclusion that kept them: the check sees it.
  t.Excluir("00000000020");
  gravarArquivo(Pasta() + "TESTE.P02", Entradas({0}));
  t.ReindexarSeNecessario();
  EXPECT_EQ(Indices(), Reconstruidos());
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(IndiceEmMemoria, IndiceReescritoPorOutroEscritorEVisto) {
  TabelaTeste t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  // Three records of one code: the file may list them in any order.
  for (const char* texto : {"zero", "um", "dois"}) t.Inserir(registro(20, texto), true);
  const std::string chave = "00000000020";
  ASSERT_EQ(t.Buscar(chave, b), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + kTexto), "zero");
  ASSERT_EQ(t.Buscar(chave, b), 1);
  // Same size, right after the search that read it: only the contents tell.
  gravarArquivo(Pasta() + "TESTE.P01", Entradas({2, 0, 1}));
  EXPECT_EQ(t.Buscar(chave, b), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + kTexto), "dois");
  gravarArquivo(Pasta() + "TESTE.P01", Entradas({1, 2, 0}));
  EXPECT_EQ(t.Buscar(chave, b), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + kTexto), "um");
  // Emptied by the other writer: nothing found until it is rebuilt.
  gravarArquivo(Pasta() + "TESTE.P01", "");
  EXPECT_EQ(t.Buscar(chave, b), 0);
  std::filesystem::remove(Pasta() + "TESTE.P01");
  EXPECT_EQ(t.Buscar(chave, b), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + kTexto), "zero");
}

TEST_F(IndiceEmMemoria, InsercaoDepoisDeOutroEscritorReconstroi) {
  TabelaLarga t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  for (const char* texto : {"a", "b", "c"}) t.Inserir(registro(20, texto), true);
  // Another writer's order of the equal keys, written after the last insert.
  gravarArquivo(Pasta() + "TESTE.P01", Entradas({2, 1, 0}));
  t.Inserir(registro(20, "d"), true);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({0, 1, 2, 3}));
  // The same after a search has read the other writer's version.
  gravarArquivo(Pasta() + "TESTE.P01", Entradas({3, 2, 1, 0}));
  EXPECT_EQ(t.Buscar("00000000020", b), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + kTexto), "d");
  t.Inserir(registro(1, "e"), true);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({4, 0, 1, 2, 3}));
  // Records a writer that ignores the share mode appended are indexed too.
  Acrescentar(registro(0, "f"));
  t.Inserir(registro(30, "g"), true);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({5, 4, 0, 1, 2, 3, 6}));
  EXPECT_EQ(Indices(), Reconstruidos());
  Acrescentar(registro(25, "h"));
  t.Reindexar();
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({5, 4, 0, 1, 2, 3, 7, 6}));
  // A rebuild puts back an index file another writer spoilt since.
  gravarArquivo(Pasta() + "TESTE.P03", Entradas({7, 7, 7}));
  gravarArquivo(Pasta() + "TESTE.P04", "");
  t.Reindexar();
  EXPECT_EQ(Indices(), Reconstruidos());
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(IndiceEmMemoria, OutraTabelaDosMesmosArquivos) {
  std::array<uint8_t, kTamanho> b{};
  {
    TabelaLarga t(Pasta());
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    for (uint32_t c : {40u, 10u, 30u}) {
      const std::string numero = std::to_string(c);
      t.Inserir(registro(c, "r" + numero), true);
    }
  }
  {
    // Taken over from the closed table: its inserts still give a rebuild's bytes.
    TabelaLarga t(Pasta());
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    t.Inserir(registro(20, "r20"), true);
    t.Reindexar();
    EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({1, 3, 2, 0}));
  }
  // Between two tables another program rewrote a record in place (same size).
  {
    std::fstream f(Pasta() + "TESTE.PD", std::ios::binary | std::ios::in | std::ios::out);
    auto r = registro(50, "r50");
    f.seekp(kTamanho);
    f.write(reinterpret_cast<const char*>(r.data()), kTamanho);
  }
  {
    TabelaLarga t(Pasta());
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    t.Inserir(registro(5, "r5"), true);
    EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({4, 3, 2, 0, 1}));
    t.SelecionarIndice(2);
    EXPECT_EQ(t.Buscar("R50", b), 5);
    EXPECT_TRUE(erros(t).empty());
  }
  // A table whose index 1 is another key takes nothing over.
  {
    TPersistencia t(Pasta(), "TESTE", kTamanho);
    adicionarIndices(t, {{{1, kNormalizado, {{static_cast<int32_t>(kTexto), TCampoIndice::kTexto, 10}}}}, 1});
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    t.Inserir(registro(1, "r1"), true);
    EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), Entradas({5, 3, 2, 0, 4, 1}));
  }
}

// The searches of a table that rebuilt its indexes (and so holds the keys of
// its records) against a new table over copies of its files, which reads every
// probed record: after each kind of write they find the same records.
TEST_F(IndiceEmMemoria, BuscasComoAsDeUmaTabelaNova) {
  TabelaLarga t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  std::vector<std::vector<uint8_t>> amostras;
  for (uint32_t c : {30u, 10u, 20u, 10u, 40u, 60u}) {
    // The byte 200 makes index 4's keys wider than its width: that index reads its records.
    const std::string numero = std::to_string(c);
    amostras.push_back(registro(c, "r" + numero, c == 60 ? 200 : static_cast<uint8_t>(c)));
    t.Inserir(amostras.back(), false);
  }
  t.Reindexar();
  for (uint32_t c : {25u, 50u, 70u}) {
    const std::string numero = std::to_string(c);
    amostras.push_back(registro(c, "r" + numero, static_cast<uint8_t>(c)));
  }

  auto conferir = [&](const char* passo) {
    SCOPED_TRACE(passo);
    const std::string copia = Pasta() + "copia/";
    std::filesystem::remove_all(copia);
    std::filesystem::create_directory(copia);
    for (const char* n : {"TESTE.PD", "TESTE.P01", "TESTE.P02", "TESTE.P03", "TESTE.P04"})
      std::filesystem::copy_file(Pasta() + n, copia + n);
    TabelaLarga nova(copia);
    ASSERT_TRUE(nova.Abrir(0));
    for (uint16_t indice : {1, 2, 3, 4}) {
      t.SelecionarIndice(indice);
      nova.SelecionarIndice(indice);
      for (const auto& r : amostras) {
        const std::string chave = t.MontarChave(r);
        std::array<uint8_t, kTamanho> achado{}, esperado{};
        EXPECT_EQ(t.Buscar(chave, achado), nova.Buscar(chave, esperado)) << indice << " " << chave;
        EXPECT_EQ(std::memcmp(achado.data(), esperado.data(), kTamanho), 0) << indice << " " << chave;
      }
    }
    t.SelecionarIndice(1);
  };
  conferir("reconstruida");
  // A rewrite that moves a key, left out of the index files.
  ASSERT_GT(t.Buscar("00000000020", b), 0);
  t.Regravar(registro(50, "r50", 50));
  conferir("regravada");
  // Deleted records, still listed by the index files.
  t.Excluir("00000000010");
  conferir("excluidos");
  // Inserts without and with the indexes kept.
  t.Inserir(registro(70, "r70", 70), false);
  conferir("inserida sem indices");
  t.Inserir(registro(25, "r25", 25), true);
  EXPECT_EQ(Indices(), Reconstruidos());
  conferir("inserida com indices");
  // Another writer's index file, in its own order and with a deleted record.
  gravarArquivo(Pasta() + "TESTE.P02", Entradas({1, 0, 2, 3, 4, 5, 6, 7}));
  conferir("indice de outro escritor");
  EXPECT_TRUE(erros(t).empty());
}

// A table past one block of held keys, with runs of equal keys: the searches
// on the held keys, then, once an insert drops them, on the marks kept in
// index order, while inserts fill one stretch of the indexes.
TEST_F(IndiceEmMemoria, BuscasDeUmaTabelaGrandeComoAsDeUmaTabelaNova) {
  std::vector<std::vector<uint8_t>> amostras;
  {
    std::string todos;
    for (uint32_t i = 0; i < 16380; ++i) {
      // Codes in pairs, texts in runs of some thirty, bytes of two digits.
      auto r = registro(i / 2 * 2 + 2, "t" + std::to_string(i * 7 % 500), static_cast<uint8_t>(i % 90));
      todos.append(reinterpret_cast<const char*>(r.data()), r.size());
      if (i % 41 == 0) amostras.push_back(r);
    }
    std::ofstream(Pasta() + "TESTE.PD", std::ios::binary) << todos;
  }
  // Keys that no record has.
  for (auto r : {registro(1, "a"), registro(99999, "zz", 5), registro(3, "t7", 89)}) amostras.push_back(r);
  TabelaLarga t(Pasta());
  uint8_t b[kTamanho];
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  t.Reindexar();
  ConferirBuscas(t, amostras);

  // Inserts across the end of the first block of keys.
  for (uint32_t c = 5001; c < 5021; c += 2) {
    amostras.push_back(registro(c, "t7", static_cast<uint8_t>(c % 90)));
    t.Inserir(amostras.back(), true);
  }
  ConferirBuscas(t, amostras);

  // A key wider than index 4's width lets the held keys go; then forty keys
  // into one stretch of each index, among equal ones.
  amostras.push_back(registro(7001, "t7", 200));
  t.Inserir(amostras.back(), true);
  for (uint32_t c = 7003; c < 7083; c += 2) {
    amostras.push_back(registro(c, c % 4 ? "t7" : "t8", 42));
    t.Inserir(amostras.back(), true);
  }
  EXPECT_EQ(Indices(), Reconstruidos());
  ConferirBuscas(t, amostras);
  EXPECT_TRUE(erros(t).empty());
}

// Keys alike in their first eight bytes and more, keys that begin others and
// keys searched past the width: the marks' leading bytes and the entries'
// digests tie and only whole keys decide. With the keys held, then after
// inserts put marks of another leading prefix before all others, then without
// the held keys, where the tied keys are read from the records.
TEST_F(IndiceEmMemoria, BuscasEntreChavesParecidasComoAsDeUmaTabelaNova) {
  std::vector<std::vector<uint8_t>> amostras;
  {
    std::string todos;
    for (uint32_t i = 0; i < 3000; ++i) {
      // Ten-byte texts after eight Z's, some cut to eight or nine bytes; codes in threes.
      std::string texto = "ZZZZZZZZ" + std::to_string(i % 7) + static_cast<char>('A' + i * 13 % 26);
      if (i % 11 == 0) texto.resize(8 + i % 3);
      auto r = registro(i / 3 * 3 + 3, texto, static_cast<uint8_t>(i % 60 + 33));
      todos.append(reinterpret_cast<const char*>(r.data()), r.size());
      if (i % 37 == 0 || i % 11 == 0) amostras.push_back(r);
    }
    std::ofstream(Pasta() + "TESTE.PD", std::ios::binary) << todos;
  }
  for (auto r : {registro(1, "ZZZZZZZY"), registro(99999, "ZZZZZZZZ9"), registro(4, "ZZZZZZZZ0B", 34)})
    amostras.push_back(r);
  // Beginnings of keys, keys past every width, a NUL within, keys just before
  // and past every key's shared beginning.
  const std::vector<std::string> avulsas = {"ZZZZZZZZ",     "ZZZZZZZ",           "ZZZZZZZZ0",  "ZZZZZZZZ0A",
                                            "ZZZZZZZZ0AX",  "ZZZZZZZZ0A  35X",   "ZZZZZZZZ6Z", "ZZZZZZZZ6Z  92",
                                            "ZZZZZZZZZZZZ", "00000000003",       "000000000030",
                                            std::string("ZZZZZZZZ\0A", 10), "A",      "ZZZZZZZZ  33",
                                            "ZZZZZZZYZZ",   "ZZZZZZZ[0"};
  TabelaLarga t(Pasta());
  uint8_t b[kTamanho];
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  t.Reindexar();
  ConferirBuscas(t, amostras, avulsas);

  // Forty texts of another beginning before all others (a mark among them),
  // and ten into a run of equal ones.
  for (uint32_t c = 5001; c < 5101; c += 2) {
    amostras.push_back(registro(c, c < 5081 ? "AAAAAAAA" + std::to_string(c % 9) : "ZZZZZZZZ3", 40));
    t.Inserir(amostras.back(), true);
  }
  ConferirBuscas(t, amostras, avulsas);

  // A key wider than index 4's width lets the held keys go.
  amostras.push_back(registro(7001, "ZZZZZZZZ1", 200));
  t.Inserir(amostras.back(), true);
  for (uint32_t c = 7003; c < 7043; c += 2) {
    amostras.push_back(registro(c, c / 2 % 2 ? "ZZZZZZZZ4" : "AAAAAAAA", 41));
    t.Inserir(amostras.back(), true);
  }
  EXPECT_EQ(Indices(), Reconstruidos());
  ConferirBuscas(t, amostras, avulsas);
  EXPECT_TRUE(erros(t).empty());
}

// The digests of an index are kept in pieces of some thousand entries. An
// entry put first in a piece, right after the stretch before it: the search
// for it steps from one piece into the next. Then some thousands of inserts
// into the first piece of every index, each kept in the index copies, until
// it is split.
TEST_F(IndiceEmMemoria, BuscasAtravesDosPedacosDosResumosComoAsDeUmaTabelaNova) {
  std::vector<std::vector<uint8_t>> amostras;
  // Every index in the order of the codes.
  auto produto = [](uint32_t codigo, uint8_t byte) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "b%09u", codigo);
    return registro(codigo, texto, byte);
  };
  {
    std::string todos;
    for (uint32_t i = 0; i < 4200; ++i) {
      auto r = produto(10000 * (i + 1), 1);
      todos.append(reinterpret_cast<const char*>(r.data()), r.size());
      if (i % 7 == 0 || (i > 4070 && i < 4120)) amostras.push_back(r);
    }
    std::ofstream(Pasta() + "TESTE.PD", std::ios::binary) << todos;
  }
  TabelaLarga t(Pasta());
  uint8_t b[kTamanho];
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  t.Reindexar();
  // Right before the 4097th key of every index.
  amostras.push_back(produto(10000 * 4097 - 1, 1));
  t.Inserir(amostras.back(), true);
  ConferirBuscas(t, amostras);

  // Before every key of each index, in an order of their own.
  for (uint32_t k = 0; k < 4300; ++k) {
    const uint32_t c = 1 + k * 7 % 4300;
    amostras.push_back(registro(c, "a" + std::to_string(c), 0));
    t.Inserir(amostras.back(), true);
  }
  EXPECT_EQ(Indices(), Reconstruidos());
  ConferirBuscas(t, amostras, {"a1", "a10", "a4300", "a43000", "B000010000", "B042000000", "B0420000001"});
  EXPECT_TRUE(erros(t).empty());
}

// An insert finds the place of its entry between two marks of each index, by
// the digests of the stretch and the keys where they tie: after every equal
// key, in runs of equal keys over several marks, before and after all keys,
// among keys alike in their first bytes. With the keys held, then without
// them, where the tied keys are read from the records. Each insert leaves the
// index files as a rebuild writes them.
TEST_F(IndiceEmMemoria, InsercoesEntreMarcosComoUmaReconstrucao) {
  {
    std::string todos;
    for (uint32_t i = 0; i < 1500; ++i) {
      // Codes in threes; one text in five the same, the others alike in their first six bytes.
      char texto[16];
      std::snprintf(texto, sizeof texto, "ZZZZZZ%04u", i * 7919 % 10000);
      auto r = registro(i / 3 * 6 + 6, i % 5 ? texto : "RUN", static_cast<uint8_t>(i * 13 % 90));
      todos.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    std::ofstream(Pasta() + "TESTE.PD", std::ios::binary) << todos;
  }
  const struct {
    uint32_t codigo;
    const char* texto;
    uint8_t byte;
  } casos[] = {
      {6, "RUN", 0},            // equal to the first keys of every index
      {3000, "RUN", 45},        // into the middle of runs of equal keys
      {3001, "ZZZZZZ7919", 13}, // equal to one record's keys, code between two
      {0, "A", 0},              // before every key
      {9999999, "zzzz", 89},    // after every key
      {1500, "ZZZZZZ", 7},      // a key that begins others
      {1501, "ZZZZZZ00005", 7}, // past the width, cut to it
      {1502, "ZZZZZY9999", 30}, // right before the shared beginning
      {1503, "ZZZZZZ9999Z", 31},
      {2997, "ZZZZZZ5000", 60},
      {2997, "ZZZZZZ5000", 60}, // the same once more: after the one just put
  };
  TabelaLarga t(Pasta());
  uint8_t b[kTamanho];
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  t.Reindexar();
  for (const char* fase : {"chaves em memoria", "chaves lidas dos registros"}) {
    for (const auto& c : casos) {
      t.Inserir(registro(c.codigo, c.texto, c.byte), true);
      ASSERT_EQ(Indices(), Reconstruidos()) << fase << " " << c.codigo << " " << c.texto;
    }
    // A key wider than index 4's width lets the held keys go.
    t.Inserir(registro(7001, "RUN", 200), true);
  }
  EXPECT_TRUE(erros(t).empty());
}

}  // namespace

// Counts the reads of the record files, and those of one of them (`vigiado`)
// apart: its reads, and its scans (from its start, asking for more than it
// holds or for a block of about 1 MB, as a rebuild of its indexes reads it).
class AmbienteLeituras : public AmbienteTeste {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    if (caminho.size() > 3 && caminho.compare(caminho.size() - 3, 3, ".PD") == 0) ++leituras;
    if (!vigiado.empty() && caminho == vigiado) {
      ++leiturasVigiado;
      std::error_code erro;
      const auto tamanhoArquivo = std::filesystem::file_size(caminho, erro);
      if (posicao == 0 && !erro && (tamanho > tamanhoArquivo || tamanho > (size_t{1} << 20) - 4096)) ++varreduras;
    }
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int leituras = 0;
  std::string vigiado;
  int leiturasVigiado = 0;
  int varreduras = 0;
};

// A table of the texts, one record each in order, closed again: a later open
// knows its index files but not its records' keys.
static void gravarTabela(const std::string& pasta, const TDefinicaoTabela& definicao,
                         const std::vector<const char*>& textos) {
  TPersistencia t(pasta, "TESTE", kTamanho);
  adicionarIndices(t, definicao);
  ASSERT_TRUE(t.Abrir(2));
  uint32_t codigo = 0;
  for (const char* texto : textos) t.Inserir(registro(++codigo, texto), true);
}

// An insert that places its entry in indexes of the same key reads each
// record it compares once, however many of them there are: the file cannot
// change between one index's search and the next.
TEST_F(IndiceEmMemoria, InsercaoLeCadaRegistroComparadoUmaVez) {
  // Keys alike in their first bytes, so that the insert must compare records.
  const std::vector<const char*> textos = {"PREFIXO007", "PREFIXO003", "PREFIXO011", "PREFIXO001",
                                           "PREFIXO005", "PREFIXO009", "PREFIXO002", "PREFIXO010"};
  std::map<int, int> leituras;
  std::vector<std::string> indices;
  for (int quantos : {1, 2, 3}) {
    SCOPED_TRACE(quantos);
    const std::string pasta = Pasta() + std::to_string(quantos) + "/";
    std::filesystem::create_directory(pasta);
    TDefinicaoTabela definicao{{}, 1};
    for (int i = 1; i <= quantos; ++i)
      definicao.indices.push_back(
          {static_cast<uint16_t>(i), kNormalizado, {segmentoTexto(kTexto)}});
    gravarTabela(pasta, definicao, textos);
    // A later open knows the index files but not the records' keys.
    AmbienteLeituras env;
    TPersistencia t(pasta, "TESTE", kTamanho);
    adicionarIndices(t, definicao);
    ASSERT_TRUE(t.Abrir(2));
    env.leituras = 0;
    t.Inserir(registro(99, "PREFIXO006"), true);
    leituras[quantos] = env.leituras;
    EXPECT_TRUE(erros(t).empty());
    for (int i = 1; i <= quantos; ++i) {
      const std::string nome = "TESTE.P0" + std::to_string(i);
      if (i == 1) indices.push_back(lerArquivo(pasta + nome));
      EXPECT_EQ(lerArquivo(pasta + nome), indices.front()) << nome;
    }
  }
  EXPECT_GT(leituras[1], 0);
  EXPECT_EQ(leituras[2], leituras[1]);
  EXPECT_EQ(leituras[3], leituras[1]);
  // The new entry in its place: after 005, before 007.
  EXPECT_EQ(indices.front(), Entradas({3, 6, 1, 4, 8, 0, 5, 7, 2}));
}

// An insert right after the search of its own key takes the records that
// search probed as it read them; once the table wrote its record file in
// between, it reads them again. The index files end as a rebuild writes them.
TEST_F(IndiceEmMemoria, InsercaoDepoisDaBuscaNaoLeDeNovoOsRegistrosProvados) {
  const std::vector<const char*> textos = {"PREFIXO007", "PREFIXO003", "PREFIXO011", "PREFIXO001",
                                           "PREFIXO005", "PREFIXO009", "PREFIXO002", "PREFIXO010"};
  const struct {
    const char* caso;
    bool buscar;
    bool regravar;  // a record rewritten between the search and the insert, its key kept
  } casos[] = {{"sem busca", false, false}, {"busca antes", true, false}, {"regravação entre", true, true}};
  const TDefinicaoTabela definicao{{{1, kNormalizado, {segmentoTexto(kTexto)}},
                                    {2, kNormalizado, {segmentoTexto(kTexto)}}},
                                   1};
  std::map<std::string, int> leituras;
  std::vector<std::string> indices;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + c.caso + "/";
    std::filesystem::create_directory(pasta);
    gravarTabela(pasta, definicao, textos);
    AmbienteLeituras env;
    TPersistencia t(pasta, "TESTE", kTamanho);
    adicionarIndices(t, definicao);
    ASSERT_TRUE(t.Abrir(2));
    const auto novo = registro(99, "PREFIXO006");
    std::array<uint8_t, kTamanho> b{};
    if (c.buscar) {
      EXPECT_EQ(t.Buscar(t.MontarChave(novo), b), 0);
    }
    if (c.regravar) {
      ASSERT_GT(t.Buscar(t.MontarChave(registro(0, "PREFIXO005")), b), 0);
      b[kByte.posicao] = 7;
      t.RegravarEncontrado(b);
    }
    env.leituras = 0;
    t.Inserir(novo, true);
    leituras[c.caso] = env.leituras;
    EXPECT_TRUE(erros(t).empty());
    indices.push_back(lerArquivo(pasta + "TESTE.P01"));
    EXPECT_EQ(lerArquivo(pasta + "TESTE.P02"), indices.back());
  }
  EXPECT_GT(leituras["sem busca"], 0);
  EXPECT_EQ(leituras["busca antes"], 0);
  EXPECT_EQ(leituras["regravação entre"], leituras["sem busca"]);
  for (const std::string& i : indices) EXPECT_EQ(i, Entradas({3, 6, 1, 4, 8, 0, 5, 7, 2}));
}

// Among a long run of keys alike in their first bytes (one digest), on a
// later open that knows the marks but not the records' keys: an insert after
// all of them, and a search of a key after all of them (as a new booking's
// items' before they are written), read the run's last record only, not each
// record of the stretch; inside the run, a few more. The search finds the
// first record of its key; the insert leaves the index file as a rebuild
// writes it.
TEST_F(IndiceEmMemoria, ChavesDeUmResumoSoLemPoucosRegistros) {
  const TDefinicaoTabela definicao{{{1, kNormalizado, {segmentoTexto(kTexto)}}}, 1};
  const struct {
    const char* caso;
    bool inserir;
    const char* texto;
    int lidas;            // at most
    int32_t encontrado;   // the search's answer: the entry's place (from 1), the record's code
  } casos[] = {{"inserção depois de todas", true, "RUN-ALIKF", 1, 0},
               {"inserção no meio delas", true, "RUN-ALIKE", 5, 0},
               {"busca depois de todas", false, "RUN-ALIKG", 1, 0},
               {"busca no meio delas", false, "RUN-ALIKF", 6, 297}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + c.caso + "/";
    std::filesystem::create_directory(pasta);
    {
      // 304 keys of one digest first, 296 equal ones then 8 after them: the
      // last mark among them leaves 15 in its stretch, 8 after the equal ones.
      std::string todos;
      for (uint32_t i = 0; i < 400; ++i) {
        char texto[16];
        std::snprintf(texto, sizeof texto, "S%05u", i);
        const auto r = registro(i + 1, i < 296 ? "RUN-ALIKE" : i < 304 ? "RUN-ALIKF" : texto);
        todos.append(reinterpret_cast<const char*>(r.data()), r.size());
      }
      std::ofstream(pasta + "TESTE.PD", std::ios::binary) << todos;
      TPersistencia t(pasta, "TESTE", kTamanho);
      adicionarIndices(t, definicao);
      ASSERT_TRUE(t.Abrir(2));
      t.Reindexar();
    }
    AmbienteLeituras env;
    TPersistencia t(pasta, "TESTE", kTamanho);
    adicionarIndices(t, definicao);
    ASSERT_TRUE(t.Abrir(2));
    env.leituras = 0;
    if (c.inserir) {
      t.Inserir(registro(999, c.texto), true);
    } else {
      std::array<uint8_t, kTamanho> achado{};
      EXPECT_EQ(t.Buscar(t.MontarChave(registro(0, c.texto)), achado), c.encontrado);
      EXPECT_EQ(codigoDe(achado), static_cast<uint32_t>(c.encontrado));
    }
    EXPECT_LE(env.leituras, c.lidas);
    EXPECT_TRUE(erros(t).empty());
    const std::string indice = lerArquivo(pasta + "TESTE.P01");
    t.Reindexar();
    EXPECT_EQ(indice, lerArquivo(pasta + "TESTE.P01"));
  }
}

namespace {

using namespace apoio_tabela;

// Exclusions of one key and of many, rows of a removed key added again, a
// deleted slot taken again, a record rewritten with other keys, the found
// record deleted, a deleted record inserted: over a table of some thousands
// of records each leaves the indexes as a rebuild writes them without one
// (no scan of the record file, even by the check a booking runs after its
// detail rows), and the searches that follow stay on the marks: they find
// what a new table finds, reading a record or two where a binary search
// reads a dozen.
TEST_F(IndiceEmMemoria, MudancasDosRegistrosSemReconstrucaoNemPerdaDosMarcos) {
  constexpr uint32_t kRegistros = 4000;
  std::vector<std::vector<uint8_t>> amostras;
  {
    std::string todos;
    for (uint32_t i = 0; i < kRegistros; ++i) {
      auto r = registro(i / 2 * 2 + 2, "t" + std::to_string(i * 7 % 500), static_cast<uint8_t>(i % 90));
      todos.append(reinterpret_cast<const char*>(r.data()), r.size());
      if (i % 53 == 0) amostras.push_back(r);
    }
    std::ofstream(Pasta() + "TESTE.PD", std::ios::binary) << todos;
  }
  {
    // Rebuilt and closed: the next table of the files takes the copies and
    // their marks, but not the records' keys, so that its searches read records.
    TabelaLarga t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
  }
  AmbienteLeituras env;
  env.vigiado = Pasta() + "TESTE.PD";
  TabelaLarga t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  t.LimparRegistro(b);
  ASSERT_TRUE(t.Abrir(2));
  auto chave = [](uint32_t codigo) {
    char c[16];
    std::snprintf(c, sizeof c, "%011u", codigo);
    return std::string(c);
  };
  const struct {
    const char* caso;
    std::function<void()> mudar;
  } casos[] = {
      {"uma chave excluida", [&] { t.Excluir(chave(1002)); }},
      {"muitas chaves excluidas",
       [&] {
         for (uint32_t c = 2000; c < 2200; c += 2) t.Excluir(chave(c));
       }},
      {"a primeira chave excluida", [&] { t.Excluir(chave(2)); }},
      {"linhas de uma chave excluida de novo",
       [&] {
         for (const char* texto : {"t7", "b", "t7"}) {
           amostras.push_back(registro(2000, texto, 5));
           t.Inserir(amostras.back(), true);
         }
       }},
      {"lugar excluido reaproveitado",
       [&] {
         const int64_t p = std::stoll(t.GetPosicoesExcluidas()->Strings(3));
         ASSERT_TRUE(t.Posicionar(p + kTamanho));
         amostras.push_back(registro(2001, "novo", 3));
         t.Regravar(amostras.back());
       }},
      {"chaves regravadas",
       [&] {
         ASSERT_GT(t.Buscar(chave(3000), b), 0);
         amostras.push_back(registro(3001, "movido", 4));
         t.RegravarEncontrado(amostras.back());
       }},
      {"encontrado excluido",
       [&] {
         ASSERT_GT(t.Buscar(chave(3002), b), 0);
         t.ExcluirEncontrado();
       }},
      {"excluido inserido",
       [&] {
         auto excluido = registro(5, "del");
         excluido[1] = 1;
         t.Inserir(excluido, true);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.mudar();
    t.ReindexarSeNecessario();
    EXPECT_EQ(env.varreduras, 0);
    EXPECT_EQ(Indices(), Reconstruidos());
    env.leiturasVigiado = 0;
    ConferirBuscas(t, amostras);
    EXPECT_LT(env.leiturasVigiado, static_cast<int>(3 * 4 * amostras.size()));
  }
  EXPECT_TRUE(erros(t).empty());
}

}  // namespace
