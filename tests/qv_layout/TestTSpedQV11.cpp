#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TArquivoSpedQV1.h"
#include "TSpedQV11.h"
#include "TSpedQV91.h"

namespace {

// Covers 01012024 to 31012024, the same month as the fixture's period, so the dates in the sample
// lines are inside either one.
const std::string k0000 =
    "|0000|017|0|01012024|31012024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID1|";
// The quantities agree with each other: 1000,000 + 500,000 = 1500,000, less 300,000 leaves
// 1200,000. The line is expected to validate without messages, so change them together.
const std::string k1300 = "|1300|GAS01|15012024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|";
const std::string k1310 = "|1310|T1|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|";
const std::string k1320 = "|1320|1||||||1300,000|1000,000||300,000|";
const std::string k1350 = "|1350|SER123|Fabricante|Modelo X|1|";
const std::string k1360 = "|1360|LAC01|10012023|";
const std::string k1370 = "|1370|1|DIESEL|T1|";
const std::string k1601 = "|1601|BANCO1|INTERM1|1000,00|0,00|0,00|";

// Both lists are filled by the constructors that the case table calls and are read only after the
// loop.
class Bloco1QV : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  TStringList ref0200;
  TStringList ref0150;
};

// One level higher than the EFD layout, the group heads under 0000; fields,
// loading and rules stay the parent's.
TEST_F(Bloco1QV, DeclaracaoSemAbertura1001) {
  struct Caso {
    std::string linha;
    // Takes just the line; the lambdas supply the remaining arguments, which differ from class to
    // class.
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    uint8_t nivel;
    const char* pai;
  };
  // 1300 and 1370 share ref0200, so the order of these rows decides the order of the references
  // checked after the loop: GAS01, then DIESEL.
  const Caso casos[] = {
      {k1300, [&](auto& l) { return std::make_unique<TSpedQV1300>(l, &periodo, 1, &ref0200); }, 2, "0000"},
      {k1310, [&](auto& l) { return std::make_unique<TSpedQV1310>(l, &periodo, 2); }, 3, "1300"},
      {k1320, [&](auto& l) { return std::make_unique<TSpedQV1320>(l, &periodo, 3); }, 4, "1310"},
      {k1350, [&](auto& l) { return std::make_unique<TSpedQV1350>(l, &periodo, 4); }, 2, "0000"},
      {k1360, [&](auto& l) { return std::make_unique<TSpedQV1360>(l, &periodo, 5); }, 3, "1350"},
      {k1370, [&](auto& l) { return std::make_unique<TSpedQV1370>(l, &periodo, 6, &ref0200); }, 3, "1350"},
      {k1601, [&](auto& l) { return std::make_unique<TSpedQV1601>(l, &periodo, 7, &ref0150); }, 2, "0000"},
      {"|9999|42|", [&](auto& l) { return std::make_unique<TSpedQV9999>(l, &periodo, 8); }, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    auto r = c.criar(c.linha);
    // The line starts with a pipe, so element 0 of the split is the empty text before it and the
    // code is element 1.
    EXPECT_EQ(r->GetCodigoRegistro(), TReg::SepararLinha(c.linha)[1]);
    EXPECT_EQ(r->GetBloco(), c.linha.substr(1, 1));
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), 0);
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos());
    // Writing the register back must reproduce the line character by character, decimals and empty
    // fields included.
    EXPECT_EQ(r->MontarLinha(false, false), c.linha);
    TListaMensagens lista;
    r->Validar(lista);
    EXPECT_TRUE(lista.empty());
  }
  // The parents' references, in their order.
  ASSERT_EQ(ref0200.Count(), 2);
  EXPECT_EQ(ref0200.Strings(0), "GAS01");
  EXPECT_EQ(ref0200.Strings(1), "DIESEL");
  ASSERT_EQ(ref0150.Count(), 2);
  EXPECT_EQ(ref0150.Strings(0), "BANCO1");
  EXPECT_EQ(ref0150.Strings(1), "INTERM1");
}

// The block's registers take the file's operation indicator, so the parent's
// rules still follow it.
TEST_F(Bloco1QV, RegrasDoPaiSeguemOIndicador) {
  // 01022024 is one day past the end of the period, while the quantities agree (1,000 + 1,000 -
  // 1,000 = 1,000), so the date is the one finding.
  TSpedQV1300 fora("|1300|GAS01|01022024|1,000|1,000|2,000|1,000|1,000|0,000|0,000|1,000|", &periodo, 9, nullptr);
  TListaMensagens lista;
  fora.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetMensagem(), "Deve possuir dentro do período descrito no registro '0000'.");
  EXPECT_EQ(lista[0]->GetRegistro(), "1300");
  EXPECT_EQ(lista[0]->GetLinha(), 9);

  // The same line gives three messages under indicator 0 and none under 5. The indicator has to be
  // set before Validar, which reads it.
  for (int32_t operacao : {0, 5}) {
    TSpedQV1320 r("|1320||||||||||290,000|", &periodo, 5);
    r.SetIND_OPER(operacao);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_EQ(m.size(), operacao == 0 ? 3u : 0u) << operacao;
  }
}

// A file of these registers without 1001 and 1990 passes the hierarchy check;
// the EFD classes, declared under 1001, do not.
TEST(TSpedQV11, HierarquiaSem1001) {
  // Counts the hierarchy and sequence messages of one archive and ignores other structure
  // findings, as the archive is not meant to be a complete file.
  auto falhasDeHierarquia = [](bool familia) {
    std::vector<std::string> linhas = {k0000};
    TArquivoSpedQV a;
    a.Carregar(linhas);
    TPeriodo* p = a.GetPeriodo();
    if (familia) {
      a.Registros.push_back(std::make_unique<TSpedQV1300>(k1300, p, 1, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQV1310>(k1310, p, 2));
      a.Registros.push_back(std::make_unique<TSpedQV1320>(k1320, p, 3));
      a.Registros.push_back(std::make_unique<TSpedQV1350>(k1350, p, 4));
      a.Registros.push_back(std::make_unique<TSpedQV1360>(k1360, p, 5));
      a.Registros.push_back(std::make_unique<TSpedQV1370>(k1370, p, 6, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQV1601>(k1601, p, 7, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQV9999>("|9999|9|", p, 8));
    } else {
      a.Registros.push_back(std::make_unique<TIcms1350>(k1350, p, 1));
    }
    a.ValidarEstrutura();
    int n = 0;
    // rfind with position 0 tests for a prefix, so whatever follows the fixed start of the
    // sequence message does not matter.
    for (const auto& m : a.GetMensagens())
      if (m->GetMensagem() == "Hierarquia de registros incorreta." ||
          m->GetMensagem().rfind("Sequência de registros incorreta", 0) == 0)
        ++n;
    return n;
  };
  EXPECT_EQ(falhasDeHierarquia(true), 0);
  // The counterpart shows that the counter does recognise these messages, so the 0 above is not
  // the result of a text that no longer matches.
  EXPECT_GT(falhasDeHierarquia(false), 0);
}

}  // namespace
