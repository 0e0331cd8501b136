#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes1.h"
#include "TextoAnsi1.h"

namespace {

struct Contado : TObject {
  explicit Contado(int* vivos) : vivos_(vivos) { ++*vivos_; }
  ~Contado() override { --*vivos_; }
  int* vivos_;
};

TEST(TStringList, OrdenadaIgnoraDuplicatasSemDistinguirCaixa) {
  TStringList l(true);
  l.Add("b");
  l.Add("A");
  l.Add("ção");
  EXPECT_EQ(l.Add("a"), 0);  // the duplicate returns the existing entry
  l.Add("CÇÃO");
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Strings(0), "A");
  EXPECT_EQ(l.Strings(1), "b");
  EXPECT_EQ(l.IndexOf("ÇÃO"), l.IndexOf("ção"));
  EXPECT_TRUE(l.Contem("B"));
  EXPECT_FALSE(l.Contem("bb"));
  int i = -1;
  EXPECT_FALSE(l.Find("AA", i));
  EXPECT_EQ(i, 1);
}

TEST(TStringList, SensivelACaixaParaCodigosDeRegistro) {
  TStringList l(true);
  l.SetCaseSensitive(true);
  l.Add("c100");
  l.Add("C100");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf("C100"), 0);
}

TEST(TStringList, OrdenarDepoisMantemTodasAsEntradasEObjetos) {
  int vivos = 0;
  {
    TStringList l;
    l.SetOwnsObjects(true);
    l.AddObject("z", new Contado(&vivos));
    l.AddObject("a", new Contado(&vivos));
    l.SetSorted(true);
    EXPECT_EQ(l.Strings(0), "a");
    EXPECT_NE(l.Objects(0), nullptr);
    l.Delete(0);
    EXPECT_EQ(vivos, 1);
  }
  EXPECT_EQ(vivos, 0);
}

// Texts kept aside join the list as one Add each in turn would: same entries,
// the first of equal texts (by case) kept, an entry already listed winning,
// and every read (Count, Find, Strings, Add) seeing them.
TEST(TStringList, AdicoesPendentesValemComoAdicoesEmOrdem) {
  const std::vector<std::vector<std::string>> casos = {
      {"P3", "p1", "P2", "P1", "p3", "", "P2"},
      {"b", "A", "ção", "a", "CÇÃO", "B"},
      {"x"},
  };
  for (bool sensivel : {false, true}) {
    for (const auto& textos : casos) {
      TStringList umAUm(true), pendente(true);
      umAUm.SetCaseSensitive(sensivel);
      pendente.SetCaseSensitive(sensivel);
      umAUm.Add("P2");  // already listed before the pending ones
      pendente.Add("P2");
      for (size_t i = 0; i < textos.size(); ++i) {
        umAUm.Add(textos[i]);
        pendente.AddPendente(textos[i]);
        if (i == 2) {
          EXPECT_EQ(pendente.Count(), umAUm.Count());  // a read in between
        }
      }
      ASSERT_EQ(pendente.Count(), umAUm.Count());
      for (int i = 0; i < umAUm.Count(); ++i) EXPECT_EQ(pendente.Strings(i), umAUm.Strings(i)) << i;
      pendente.AddPendente("zz");
      int indice = -1;
      ASSERT_TRUE(pendente.Find("zz", indice));
      EXPECT_EQ(pendente.Strings(indice), "zz");
      pendente.AddPendente("novo");
      pendente.Clear();
      EXPECT_EQ(pendente.Count(), 0);
    }
  }
  TStringList aceita(true, TDuplicates::dupAccept);  // other duplicate rules add at once
  aceita.AddPendente("a");
  aceita.AddPendente("A");
  EXPECT_EQ(aceita.Count(), 2);
}

// A large list that took pending texts finds its entries by hash: IndexOf
// must answer as the binary search of a list built one Add at a time, by
// case and accent, on misses, and after every later change of the list.
TEST(TStringList, ListaGrandeAchaComoABuscaBinaria) {
  std::vector<std::string> chaves;
  for (int i = 0; i < 300; ++i) chaves.push_back((i % 3 ? "p" : "P") + std::to_string(i * 7) + (i % 5 ? "" : "\xE7"));
  std::vector<std::string> buscas = {"", "P", "p0", "P0\xC7", "P7", "p7\xC7", "P14", "P2093", "P2100", "zz", "P00"};
  for (const auto& c : chaves) {
    buscas.push_back(c);
    buscas.push_back(maiusculasAnsi(c));
  }
  for (bool sensivel : {false, true}) {
    TStringList umAUm(true), pendente(true);
    umAUm.SetCaseSensitive(sensivel);
    pendente.SetCaseSensitive(sensivel);
    auto conferir = [&](const char* passo) {
      ASSERT_EQ(pendente.Count(), umAUm.Count()) << passo;
      for (const auto& b : buscas) EXPECT_EQ(pendente.IndexOf(b), umAUm.IndexOf(b)) << passo << " " << b;
    };
    for (const auto& c : chaves) {
      umAUm.Add(c);
      pendente.AddPendente(c);
      pendente.AddPendente(maiusculasAnsi(c));  // a repeat, by case unless case-sensitive
      umAUm.Add(maiusculasAnsi(c));
    }
    conferir("pendentes");
    umAUm.Delete(3);
    pendente.Delete(3);
    conferir("Delete");
    umAUm.Add("P0");
    pendente.Add("P0");
    conferir("Add");
    umAUm.Add("P7\xC7x");
    pendente.AddPendente("P7\xC7x");
    conferir("AddPendente");
    umAUm.Clear();
    pendente.Clear();
    conferir("Clear");
  }
  // A small list indexed on demand, as the shared domains are.
  TStringList indexada(true), simples(true);
  for (const char* c : {"1102", "5102", "a", "B", "\xE7" "a", "5405", "6102", "1403", "2102", "00"}) {
    indexada.Add(c);
    simples.Add(c);
  }
  indexada.Indexar();
  for (const char* b : {"1102", "A", "b", "\xC7" "A", "\xC7", "5403", "", "00", "0", "6102 "})
    EXPECT_EQ(indexada.IndexOf(b), simples.IndexOf(b)) << b;
  // Equal entries kept by a later sort: the index steps aside for the binary search.
  TStringList repetida;
  for (int i = 0; i < 100; ++i) repetida.Add(i % 2 ? "a" + std::to_string(i) : "A" + std::to_string(i + 1));
  repetida.SetSorted(true);
  repetida.AddPendente("b");
  for (int i = 0; i < 102; ++i) {
    int esperado = -1;
    const std::string b = "a" + std::to_string(i);
    const bool achou = repetida.Find(b, esperado);
    EXPECT_EQ(repetida.IndexOf(b), achou ? esperado : -1) << b;
  }
}

TEST(TStringList, IndiceForaDaListaLancaErroDefinido) {
  TStringList l;
  l.Add("x");
  EXPECT_THROW(l.Strings(1), EListError);
  EXPECT_THROW(l.Objects(-1), EListError);
  EXPECT_THROW(l.Delete(5), EListError);
  TList lista;
  EXPECT_THROW(lista.Items(0), EListError);
  try {
    l.Strings(7);
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Índice da lista fora dos limites (7).");
  }
}

TEST(TextoAnsi, MaiusculasEConversaoParaUtf8) {
  EXPECT_EQ(maiusculasAnsi("ação ÿ š"), "AÇÃO Ÿ Š");
  EXPECT_EQ(maiusculaAnsi('\xF7'), '\xF7');  // the division sign has no case
  EXPECT_EQ(ansiParaUtf8("Não €"), "N\xC3\xA3o \xE2\x82\xAC");
  EXPECT_EQ(aparar("  a b \t"), "a b");
  EXPECT_LT(compararTextoAnsi("ab", "ABC"), 0);
  EXPECT_TRUE(textosIguaisAnsi("Ç", "ç"));
}

}  // namespace

namespace {

TEST(DividirLinhas, QuebrasDoRunTime) {
  using V = std::vector<std::string>;
  const std::pair<std::string, V> casos[] = {
      {"", V{}},
      {"a", V{"a"}},
      {"a\r\n", V{"a"}},
      {"a\r\nb\nc\rd", V{"a", "b", "c", "d"}},
      {"a\n\n", V{"a", ""}},
      {"\n", V{""}},
      {"a\r\r\nb", V{"a", "", "b"}},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(dividirLinhas(texto), esperado);
}

}  // namespace
