/*
 * Covers the inventory records H005, H010 and H020, where H005 hangs directly from 0000 with no
 * H001 opening between them. Two tests build single records from fixed lines and look at
 * declaration, references, loaded values and findings. The last one places records in a file
 * object and lets ValidarEstrutura judge their hierarchy, with an EFD class as the counterexample.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TArquivoSpedQV1.h"
#include "TSpedQVH1.h"

namespace {

const std::string k0000 =
    "|0000|017|0|01012024|31012024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID1|";
// The date, 31 December 2023, lies before the period of the fixture and is still expected to pass.
const std::string kH005 = "|H005|31122023|1500,00|01|";
const std::string kH010 = "|H010|ITEM02|KG|10,000|2,500000|25,00|2|FORN1|Em consignação|1.1.02|25,00|";
const std::string kH020 = "|H020|000|100,00|18,00|";

class BlocoHQV : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  TStringList ref0200;
  TStringList ref0150;
};

TEST_F(BlocoHQV, DeclaracaoSemAberturaH001) {
  struct Caso {
    std::string linha;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    uint8_t nivel;
    const char* pai;
  };
  const Caso casos[] = {
      {kH005, [&](auto& l) { return std::make_unique<TSpedQVH005>(l, &periodo, 1); }, 2, "0000"},
      {kH010, [&](auto& l) { return std::make_unique<TSpedQVH010>(l, &periodo, 2, &ref0200, &ref0150); }, 3, "H005"},
      {kH020, [&](auto& l) { return std::make_unique<TSpedQVH020>(l, &periodo, 3); }, 4, "H010"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    auto r = c.criar(c.linha);
    // Piece 0 is the empty text before the first bar, so the code is piece 1.
    EXPECT_EQ(r->GetCodigoRegistro(), TReg::SepararLinha(c.linha)[1]);
    EXPECT_EQ(r->GetBloco(), "H");
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), 0);
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos());
    TListaMensagens lista;
    r->Validar(lista);
    EXPECT_TRUE(lista.empty());
  }
  // Only H010 was given the lists, and running Validar must not add a second entry. ASSERT ends
  // the test before a missing entry is read.
  ASSERT_EQ(ref0200.Count(), 1);
  EXPECT_EQ(ref0200.Strings(0), "ITEM02");
  ASSERT_EQ(ref0150.Count(), 1);
  EXPECT_EQ(ref0150.Strings(0), "FORN1");
}

// The layout carries no income-tax value of the item: a line that has one
// does not load it.
TEST_F(BlocoHQV, ValorParaImpostoDeRendaNaoCarregado) {
  TSpedQVH010 r(kH010, &periodo, 2, &ref0200, &ref0150);
  EXPECT_EQ(r.GetCampo(TIcmsH010::kVL_ITEM_IR)->GetValor(), "");
  EXPECT_DOUBLE_EQ(r.GetCampo(TIcmsH010::kVL_ITEM_IR)->GetValorDouble(), 0.0);
  EXPECT_EQ(r.GetCampo(TIcmsH010::kCOD_ITEM)->GetValor(), "ITEM02");
  EXPECT_EQ(r.GetCampo(9)->GetValor(), "1.1.02");
  // Field 11 held 25,00 in the input and comes out blank, but its closing bar stays.
  EXPECT_EQ(r.MontarLinha(false, false),
            "|H010|ITEM02|KG|10,000|2,500000|25,00|2|FORN1|Em consignação|1.1.02||");
  // The parent's rule for the participant stays.
  TSpedQVH010 semParticipante("|H010|ITEM02|KG|10,000|2,500000|25,00|1||||", &periodo, 4, nullptr, nullptr);
  TListaMensagens lista;
  semParticipante.Validar(lista);
  // Field 7 holds 1 and field 8 is blank, so 8 is required; the blank field 10 is reported after
  // it.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 8);
  EXPECT_EQ(lista[0]->GetMensagem(), "É requerido.");
  EXPECT_EQ(lista[1]->GetNumeroCampo(), 10);
}

// Without H001 and H990 the inventory passes the hierarchy check; the EFD
// classes, declared under H001, do not.
TEST(TSpedQVH1, HierarquiaSemH001) {
  auto falhasDeHierarquia = [](bool familia) {
    std::vector<std::string> linhas = {k0000};
    TArquivoSpedQV a;
    a.Carregar(linhas);
    TPeriodo* p = a.GetPeriodo();
    if (familia) {
      // The levels run 2, 3, 4, 3, 2, 3, so the check meets steps down as well as returns to
      // shallower records.
      a.Registros.push_back(std::make_unique<TSpedQVH005>(kH005, p, 1));
      a.Registros.push_back(std::make_unique<TSpedQVH010>(kH010, p, 2, nullptr, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQVH020>(kH020, p, 3));
      a.Registros.push_back(std::make_unique<TSpedQVH010>(kH010, p, 4, nullptr, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQVH005>(kH005, p, 5));
      a.Registros.push_back(std::make_unique<TSpedQVH010>(kH010, p, 6, nullptr, nullptr));
    } else {
      a.Registros.push_back(std::make_unique<TIcmsH005>(kH005, p, 1));
    }
    a.ValidarEstrutura();
    int n = 0;
    // Only hierarchy and sequence messages count, as so short a file may bring others; rfind from
    // position 0 tests how the text begins.
    for (const auto& m : a.GetMensagens())
      if (m->GetMensagem() == "Hierarquia de registros incorreta." ||
          m->GetMensagem().rfind("Sequência de registros incorreta", 0) == 0)
        ++n;
    return n;
  };
  EXPECT_EQ(falhasDeHierarquia(true), 0);
  // Proves that the counter can find failures, so the 0 above is not empty.
  EXPECT_GT(falhasDeHierarquia(false), 0);
}

}  // namespace
