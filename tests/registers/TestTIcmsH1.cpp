/*
 * Builds the registers of block H from text lines and checks what comes out: field values, the
 * line written back, the findings of a validation and the error marks. The fixture supplies the
 * period and the two reference lists that the constructors receive, so a test constructs a
 * register first and then looks at it or at the lists. Expected findings are compared as whole
 * lists, so an extra finding fails a test as much as a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcmsH1.h"

namespace {

constexpr int32_t kErro = TMensagemValidacao::kTipoErro;

// Gives an H010 line of eleven fields in which the two arguments become fields 7 and 8. The fixed
// amounts agree with each other: 10,000 x 2,500000 = 25,00.
std::string linhaH010(const std::string& indProp, const std::string& codPart) {
  return "|H010|ITEM01|UN|10,000|2,500000|25,00|" + indProp + "|" + codPart + "||1.1.01|25,00|";
}

class BlocoH : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  // Filled by the H010 constructors. GoogleTest makes a new fixture for each test, so both lists
  // start empty and the counts expected below do not depend on other tests.
  TStringList ref0200;
  TStringList ref0150;
};

// Every register from a well-formed line: all values in place, nothing reported.
TEST_F(BlocoH, LinhasCompletasCarregamEValidamSemMensagens) {
  struct Caso {
    std::string linha;
    // The constructors take different arguments, so each case carries a function that builds its
    // own type from the line and reaches the fixture's period and lists by reference.
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    uint8_t nivel;
    const char* pai;
  };
  const Caso casos[] = {
      {"|H001|0|", [&](const std::string& l) { return std::make_unique<TIcmsH001>(l, &periodo, 1); }, 2, "0000"},
      {"|H005|31122023|1500,00|01|", [&](const std::string& l) { return std::make_unique<TIcmsH005>(l, &periodo, 2); },
       3, "H001"},
      {"|H010|ITEM01|UN|10,000|2,500000|25,00|0|||1.1.01||",
       [&](const std::string& l) { return std::make_unique<TIcmsH010>(l, &periodo, 3, &ref0200, &ref0150); }, 4,
       "H005"},
      {"|H010|ITEM02|KG|0,000|0,000000|0,00|2|FORN1|Em consignação|1.1.02|0,00|",
       [&](const std::string& l) { return std::make_unique<TIcmsH010>(l, &periodo, 4, &ref0200, &ref0150); }, 4,
       "H005"},
      {"|H020|000|100,00|18,00|", [&](const std::string& l) { return std::make_unique<TIcmsH020>(l, &periodo, 5); }, 5,
       "H010"},
      {"|H990|6|", [&](const std::string& l) { return std::make_unique<TIcmsH990>(l, &periodo, 6); }, 2, "0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    auto r = c.criar(c.linha);
    EXPECT_EQ(r->GetCodigoRegistro(), TReg::SepararLinha(c.linha)[1]);
    EXPECT_EQ(r->GetBloco(), "H");
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    ASSERT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos());
    // The decimals must come back as the line had them, 10,000 with three places and 2,500000 with
    // six.
    EXPECT_EQ(r->MontarLinha(false, false), c.linha);
    EXPECT_EQ(validarNaOperacao(*r), std::vector<Achado>{});
    EXPECT_FALSE(r->GetErro());
  }
}

TEST_F(BlocoH, DataDoInventarioAteOFimDoPeriodo) {
  // The period ends on 31 January 2024: that day still passes and 1 February is reported. There is
  // no lower bound, since a date in 2020 passes too.
  const std::pair<const char*, bool> casos[] = {
      {"31122020", false}, {"01012024", false}, {"31012024", false}, {"01022024", true}};
  for (auto [data, depois] : casos) {
    SCOPED_TRACE(data);
    TIcmsH005 r(std::string("|H005|") + data + "|1500,00|01|", &periodo, 17);
    std::vector<Achado> esperado;
    // 17 is the line number handed to the constructor and 2 the field number, which starts at 1,
    // while GetCampo takes positions that start at 0.
    if (depois)
      esperado.push_back({kErro, "H005", 17, 2, "Deve possuir data menor ou igual a data final do registro '0000'."});
    EXPECT_EQ(validarNaOperacao(r), esperado);
    EXPECT_EQ(r.GetErro(), depois);
    EXPECT_EQ(r.GetCampo(TIcmsH005::kDT_INV)->GetErro(), depois);
  }
}

TEST_F(BlocoH, ParticipanteRequeridoComItemDeTerceiro) {
  const std::pair<const char*, bool> casos[] = {{"0", false}, {"1", true}, {"2", true}};
  for (auto [indProp, requerido] : casos) {
    SCOPED_TRACE(indProp);
    TIcmsH010 r(linhaH010(indProp, ""), &periodo, 9, &ref0200, &ref0150);
    std::vector<Achado> esperado;
    if (requerido) esperado.push_back({kErro, "H010", 9, 8, "É requerido."});
    EXPECT_EQ(validarNaOperacao(r), esperado);
    EXPECT_EQ(r.GetCampo(TIcmsH010::kCOD_PART)->GetErro(), requerido);
    TIcmsH010 informado(linhaH010(indProp, "FORN1"), &periodo, 9, &ref0200, &ref0150);
    EXPECT_EQ(validarNaOperacao(informado), std::vector<Achado>{});
  }
}

TEST_F(BlocoH, RegraDoParticipanteSoParaCodPartETextoExato) {
  TIcmsH010 r(linhaH010("1", ""), &periodo, 9, &ref0200, &ref0150);
  // No field is required under an unknown operation, except the third party's code.
  r.SetIND_OPER(5);
  for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i)
    EXPECT_EQ(r.CampoObrigatorio(i), i == TIcmsH010::kCOD_PART) << i;
  // The indicator is compared as text: 01, or a 1 with a space beside it, does not count as 1, so
  // the participant's code stops being required.
  for (const char* valor : {"", " 1", "1 ", "01", "3"}) {
    r.GetCampo(TIcmsH010::kIND_PROP)->SetValor(valor);
    EXPECT_FALSE(r.CampoObrigatorio(TIcmsH010::kCOD_PART)) << '"' << valor << '"';
  }
  r.SetIND_OPER(0);
  EXPECT_TRUE(r.CampoObrigatorio(TIcmsH010::kCOD_ITEM));
  EXPECT_FALSE(r.CampoObrigatorio(TIcmsH010::kVL_ITEM_IR));
}

TEST_F(BlocoH, ValorParaImpostoDeRendaEOUltimoCampoPadrao) {
  TIcmsH010 onze(linhaH010("0", ""), &periodo, 9, &ref0200, &ref0150);
  EXPECT_EQ(onze.GetCampo(TIcmsH010::kVL_ITEM_IR)->GetNome(), "VL_ITEM_IR");
  EXPECT_DOUBLE_EQ(onze.GetCampo(TIcmsH010::kVL_ITEM_IR)->GetValorDouble(), 25.0);
  EXPECT_EQ(onze.MontarLinha(false, false), linhaH010("0", ""));
  EXPECT_EQ(TReg::SepararLinha(onze.MontarLinha(false, false)).size(), 12u);

  // A line with ten fields leaves the eleventh empty without a finding, and writing it back adds
  // the empty field, which shows as one more bar.
  const std::string dez = "|H010|ITEM01|UN|10,000|2,500000|25,00|0|||1.1.01|";
  TIcmsH010 r(dez, &periodo, 9, &ref0200, &ref0150);
  EXPECT_EQ(r.GetCampo(TIcmsH010::kVL_ITEM_IR)->GetValor(), "");
  EXPECT_EQ(validarNaOperacao(r), std::vector<Achado>{});
  EXPECT_EQ(r.MontarLinha(false, false), dez + "|");
}

TEST_F(BlocoH, ReferenciasDoItemEDoParticipante) {
  TIcmsH010 comParticipante(linhaH010("1", "FORN1"), &periodo, 3, &ref0200, &ref0150);
  TIcmsH010 semParticipante("|H010|ITEM02|UN|1,000|1,000000|1,00|0|||1.1.01||", &periodo, 4, &ref0200, &ref0150);
  ASSERT_EQ(ref0200.Count(), 2);
  EXPECT_EQ(ref0200.Strings(0), "ITEM01");
  EXPECT_EQ(ref0200.Strings(1), "ITEM02");
  ASSERT_EQ(ref0150.Count(), 2);
  EXPECT_EQ(ref0150.Strings(0), "FORN1");
  // A register without a participant still adds an entry, an empty one, so both lists hold one
  // entry per H010 in the order of construction.
  EXPECT_EQ(ref0150.Strings(1), "");
  const std::pair<int32_t, const char*> referentes[] = {{TIcmsH010::kCOD_ITEM, "0200"}, {TIcmsH010::kCOD_PART, "0150"}};
  for (auto [i, cadastro] : referentes) {
    EXPECT_EQ(comParticipante.GetCampo(i)->GetRegistroReferenciado(), cadastro);
    EXPECT_EQ(comParticipante.GetCampo(i)->GetReferenciaObrigatoria(), 2);
  }
  EXPECT_EQ(comParticipante.GetCampo(2)->GetRegistroReferenciado(), "");  // UNID
}

TEST_F(BlocoH, FechamentoNaoContaAsLinhasDoBloco) {
  TIcmsH990 r("|H990|999|", &periodo, 30);
  // 999 on a lone register passes: the total is read as a number and not compared with the lines
  // present.
  EXPECT_EQ(r.GetCampo(TIcmsH990::kQTD_LIN_H)->GetValorInteiro(), 999);
  EXPECT_EQ(validarNaOperacao(r), std::vector<Achado>{});
}

TEST_F(BlocoH, MotivoDoInventarioForaDoDominio) {
  TIcmsH005 r("|H005|31012024|1500,00|06|", &periodo, 2);
  EXPECT_EQ(validarNaOperacao(r),
            (std::vector<Achado>{
                {kErro, "H005", 2, 4, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD."},
            }));
}

}  // namespace
