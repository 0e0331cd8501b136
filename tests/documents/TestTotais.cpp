// After the walk: the header's expenses spread over the items and the items
// totalled by PIS/COFINS classification; the value records' own rules.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TDocumentoEntrada1.h"

namespace {

// Builds one C170 line from defaults plus the fields in mais. A field given in mais wins over the
// default, which is how the classification tests replace the "0" of ENQ_PIS_COFINS.
std::string linhaItem(const std::string& valor, const TCamposLinha& mais = {}) {
  return montarLinha("C170", 38,
                     juntarCampos({{posC170::kNUM_ITEM, "1"},
                                   {posC170::kCOD_ITEM, "A1"},
                                   {posC170::kVL_ITEM, valor},
                                   {posC170::kCFOP, "1102"},
                                   {posC170::kENQ_PIS_COFINS, "0"}},
                                  mais));
}

// Fixes the document kind to an entry document and hands ownership of the result to the caller.
std::unique_ptr<TDocumentoEntrada> ler(CenarioDocumento& c) { return c.Ler<TDocumentoEntrada>(); }

// Assembles a whole file around one C100: header, product A1 that every linhaItem refers to, the
// document, its items and the closing line. The order counts, since items belong to the C100
// before them.
std::vector<std::string> nota(const TCamposLinha& cabecalho, const std::vector<std::string>& itens) {
  std::vector<std::string> linhas = {linha0000(), linha0200("A1"),
                                     montarLinha("C100", 29,
                                                 juntarCampos({{1, "0"}, {2, "1"}, {3, "P1"}, {4, "55"}},
                                                              cabecalho))};
  linhas.insert(linhas.end(), itens.begin(), itens.end());
  linhas.push_back("|9999|9|");
  return linhas;
}

// The cast is unchecked: the list must hold TItem objects, and i must be below its Count().
TItem* item(TDocumento& d, int i) { return static_cast<TItem*>(d.GetItens()->Objects(i)); }

// An item's share is expense x VL_ITEM / VL_MERC, rounded to cents, and the last item takes what
// is left. With freight 30 and VL_MERC 300, the item of 100 gets 10; the item of 150 gets the
// remaining 20, not its own 15.
TEST(Totais, DespesasDoCabecalhoRateadasPelosItens) {
  const struct {
    const char* nome;
    TCamposLinha cabecalho;
    std::vector<std::string> valores;
    // One expected amount per item, in the order of valores; the lists must be of equal length
    // because one index reads them all.
    std::vector<double> frete, seguro, outras;
  } casos[] = {
      {"itens cobrem a mercadoria",
       {{posC100::kVL_MERC, "300,00"}, {posC100::kVL_FRT, "10,00"}},
       {"100,00", "200,00"},
       {3.33, 6.67},
       {0, 0},
       {0, 0}},
      {"o que os itens nao cobrem vai ao ultimo",
       {{posC100::kVL_MERC, "300,00"}, {posC100::kVL_FRT, "30,00"}, {posC100::kVL_SEG, "6,00"},
        {posC100::kVL_OUT_DA, "3,00"}},
       {"100,00", "150,00"},
       {10.0, 20.0},
       {2.0, 4.0},
       {1.0, 2.0}},
      {"sem despesas nada muda", {{posC100::kVL_MERC, "300,00"}}, {"100,00"}, {0}, {0}, {0}},
      {"sem mercadoria nada muda",
       {{posC100::kVL_MERC, "0"}, {posC100::kVL_FRT, "30,00"}},
       {"100,00"},
       {0},
       {0},
       {0}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::vector<std::string> itens;
    for (const auto& v : caso.valores) itens.push_back(linhaItem(v));
    CenarioDocumento c(nota(caso.cabecalho, itens));
    auto d = ler(c);
    // Guards the indexing below; a failure here ends the whole test, not just this case.
    ASSERT_EQ(d->GetItens()->Count(), static_cast<int>(caso.valores.size()));
    for (size_t i = 0; i < caso.valores.size(); ++i) {
      // The amounts must already be rounded: 10 x 100 / 300 left as 3.3333 would fail against
      // 3.33, and 6.67 makes up the full 10.
      EXPECT_DOUBLE_EQ(item(*d, static_cast<int>(i))->GetValorFrete(), caso.frete[i]) << i;
      EXPECT_DOUBLE_EQ(item(*d, static_cast<int>(i))->GetValorSeguro(), caso.seguro[i]) << i;
      EXPECT_DOUBLE_EQ(item(*d, static_cast<int>(i))->GetValorOutrasDespesas(), caso.outras[i]) << i;
    }
  }
}

// Totals are gathered per classification code during the reading, so the test only loads a
// document and looks at its TAjustePC.
TEST(Totais, PisCofinsPorEnquadramento) {
  // Each item: VL_ITEM 100, VL_DESC 10, ST 5; freight 30 and insurance 6 spread
  // over VL_MERC 300, so each item carries 10 of freight and 2 of insurance.
  auto itemCom = [](const std::string& enquadramento, const std::string& tipo) {
    return linhaItem("100,00", {{posC170::kVL_DESC, "10,00"},
                                {posC170::kVL_ICMS_ST, "5,00"},
                                {posC170::kENQ_PIS_COFINS, enquadramento},
                                {posC170::kTIP_PROD_PIS_COFINS, tipo}});
  };
  // The three items add up to VL_MERC, so no remainder distorts the last item's share.
  CenarioDocumento c(nota({{posC100::kVL_MERC, "300,00"}, {posC100::kVL_FRT, "30,00"}, {posC100::kVL_SEG, "6,00"}},
                          {itemCom("1", "3"), itemCom("1", "99"), itemCom("32", "4")}));
  auto d = ler(c);
  const TAjustePC& pc = *d->GetAjustePC();
  // Insurance stays out of this total: with its 2 per item it would be 214.
  EXPECT_DOUBLE_EQ(pc.GetValorEnq01(), 210.0);  // 2 x (100 - 10 + 10 + 5)
  EXPECT_DOUBLE_EQ(pc.GetValorEnq32(), 100.0);  // without its ST
  EXPECT_EQ(pc.GetTipoProdutoEnq05a08(), 9);    // codes 1 and 32 keep no product type

  const struct {
    const char* enquadramento;
    const char* tipo;
    int32_t codigo;
    // Expected product types for the two code ranges; 9 means none was recorded.
    int32_t tipo05a08, tipo16a23;
  } casos[] = {
      {"5", "3", 5, 3, 9},  {"21", "4", 21, 9, 2}, {"16", "99", 16, 9, 9},
      {"6", "3", 6, 3, 9},  // a purchase's own code: the common rule keeps the type, the purchase the total
      {"0", "3", 0, 9, 9},  {"37", "3", 37, 9, 9}, {"99", "3", 99, 9, 9},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.enquadramento);
    // No freight or insurance here, so a counted item comes to 100 - 10 + 5 = 95.
    CenarioDocumento um(nota({{posC100::kVL_MERC, "100,00"}}, {itemCom(caso.enquadramento, caso.tipo)}));
    auto d1 = ler(um);
    const TAjustePC& t = *d1->GetAjustePC();
    // Codes 0, 37 and 99 gather no total, and asking for them gives 0.
    bool comTotal = caso.codigo == 5 || caso.codigo == 21 || caso.codigo == 16 || caso.codigo == 6;
    EXPECT_DOUBLE_EQ(t.ObterEnquadramento(caso.codigo), comTotal ? 95.0 : 0.0);
    EXPECT_EQ(t.GetTipoProdutoEnq05a08(), caso.tipo05a08);
    EXPECT_EQ(t.GetTipoProdutoEnq16a23(), caso.tipo16a23);
  }
}

// The quarter must survive next to 1.5e12, where a float could not hold it.
TEST(Totais, SomaDeDuasCasasGuardaTodaALargura) {
  TAjustePC pc;
  EXPECT_TRUE(pc.AcumularEnquadramento(33, 1.5e12));
  EXPECT_TRUE(pc.AcumularEnquadramento(33, 0.25));
  EXPECT_DOUBLE_EQ(pc.GetValorEnq33(), 1500000000000.25);
  // False reports that the code has no total to add to.
  EXPECT_FALSE(pc.AcumularEnquadramento(8, 1.0));
  EXPECT_FALSE(pc.AcumularEnquadramento(37, 1.0));
}

TEST(Totais, ValoresIniciaisDosRegistrosDeValor) {
  TAjustePC pc;
  TValorPCNCEntrada entrada;
  TValorPCNCSaida saida;
  TContaContabil conta;
  EXPECT_DOUBLE_EQ(pc.GetValorEnq01(), 0.0);
  // The starting type is 9, not 0, so a fresh record already says that no type was recorded.
  EXPECT_EQ(pc.GetTipoProdutoEnq16a23(), 9);
  EXPECT_DOUBLE_EQ(entrada.GetValorEnq40(), 0.0);
  // These setters take text and accept either decimal mark: a comma here, a point in the next
  // record.
  entrada.SetValorEnq53("12,34");
  EXPECT_DOUBLE_EQ(entrada.GetValorEnq53(), 12.34);
  saida.SetValorEnq65("7.5");
  EXPECT_DOUBLE_EQ(saida.GetValorEnq65(), 7.5);
  EXPECT_DOUBLE_EQ(conta.GetValorItens(), 0.0);
  conta.SetValorDesmembramento(10.5);
  EXPECT_DOUBLE_EQ(conta.GetValorDesmembramento(), 10.5);
  TDetIcms grupo;
  grupo.SetALIQ_ICMS(17.5);
  EXPECT_DOUBLE_EQ(grupo.GetALIQ_ICMS(), 17.5);
}

}  // namespace
