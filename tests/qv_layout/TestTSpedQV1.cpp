/*
 * Builds the QV100 to QV810 registers from pipe-delimited lines, runs Validar into a message list
 * and compares that list, in order, with one written out by hand. Case tables hold factories
 * instead of objects, so registers of different types go through one loop. The fixture owns the
 * period and the reference list whose addresses the registers receive, so both outlive them. gtest
 * creates a new fixture for each test, which keeps references added in one test out of the next.
 * Field numbers in messages count REG as 1, while GetCampo counts it as 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TSpedQV1.h"

namespace {

using TCriador = std::function<std::unique_ptr<TReg>(const std::string&, TPeriodo*, int32_t)>;

// Wraps the three-argument constructor of T, so that a table can hold different register types
// behind one TReg pointer. T must be constructible from line, period and line number; QV800 needs
// one argument more and therefore has its own factory below.
template <class T>
TCriador criador() {
  return [](const std::string& l, TPeriodo* p, int32_t i) { return std::make_unique<T>(l, p, i); };
}

// Captures the pointer and not the list, so the list has to live until the factory has been called
// for the last time. Cases that do not look at references pass null.
TCriador criadorQV800(TStringList* referencias) {
  return [referencias](const std::string& l, TPeriodo* p, int32_t i) {
    return std::make_unique<TSpedQV800>(l, p, i, referencias);
  };
}

// The part of a message that is compared as a whole list. Line number, register code and field
// name are left out and checked separately where a test cares about them.
struct TMensagemEsperada {
  int32_t tipo;
  int32_t numeroCampo;
  std::string texto;
};

// The messages of a list as (type, field number, text), for whole-list comparisons.
std::vector<TMensagemEsperada> resumir(const TListaMensagens& lista) {
  std::vector<TMensagemEsperada> r;
  // The number is the one the message carries, with REG as 1: the value field of QV700, at
  // GetCampo(1), is reported as 2.
  for (const auto& m : lista) r.push_back({m->GetTipo(), m->GetNumeroCampo(), m->GetMensagem()});
  return r;
}

// Position counts: the same findings in another order fail, so a change in the order of the
// validation rules shows up here. caso goes into the failure text to tell which table row broke.
void compararMensagens(const TListaMensagens& lista, const std::vector<TMensagemEsperada>& esperadas,
                       const std::string& caso) {
  auto obtidas = resumir(lista);
  // A size mismatch returns from this helper before the loop could index past the shorter list. It
  // does not stop the calling test, which goes on with its next check; ASSERT also requires this
  // function to return void.
  ASSERT_EQ(obtidas.size(), esperadas.size()) << caso;
  for (size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(obtidas[i].tipo, esperadas[i].tipo) << caso << " #" << i;
    EXPECT_EQ(obtidas[i].numeroCampo, esperadas[i].numeroCampo) << caso << " #" << i;
    EXPECT_EQ(obtidas[i].texto, esperadas[i].texto) << caso << " #" << i;
  }
}

constexpr int32_t kErro = TMensagemValidacao::kTipoErro;
constexpr int32_t kAdvertencia = TMensagemValidacao::kTipoAdvertencia;
// Compared byte for byte, accents included, so this source and the validator's literals must share
// one encoding.
const std::string kRequerido = "É requerido.";
const std::string kForaDoDominio = "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.";

// Members are built before the test body runs and destroyed after it, so the pointers given to
// registers local to a body stay valid.
class TSpedQVFamilia : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  // With true the list hands its values back sorted: QV800ReferenciaOParticipante adds FORN002,
  // FORN001 and an empty text and reads them as empty, FORN001, FORN002.
  TStringList referencias0150{true};
};

// Every register from a complete, valid line of the family layout.
TEST_F(TSpedQVFamilia, DeclaracaoECargaDeLinhaValida) {
  struct Caso {
    TCriador criar;
    const char* linha;
    const char* codigo;
    uint8_t nivel;
    const char* pai;
    // Counts REG as well: QV700 has REG and one value, so 2.
    int32_t campos;
    const char* descricao;
  };
  // The lines must raise no message, so the values also have to agree across fields. QV810 carries
  // 5000,00 x 1,50% = 75,00, and QV400 pairs its bases with 8,00 and 12,00, rates found in the
  // respective lists.
  const Caso casos[] = {
      {criador<TSpedQV100>(), "|_QV_100_|1500,00|112233|445566|Rateio de despesas|12|34|", "QV100", 2, "0000", 7,
       "Desmembramento contábil(Exclusivo QV)."},
      {criador<TSpedQV200>(), "|_QV_200_|3|2500,00|", "QV200", 2, "0000", 3,
       "Desmembramento dos valores do simples nacional(Exclusivo QV)."},
      {criador<TSpedQV210>(), "|_QV_210_|0|2|1200,00|", "QV210", 3, "QV200", 4,
       "Detalhamento dos valores do simples nacional(Exclusivo QV)."},
      {criador<TSpedQV300>(), "|_QV_300_|30|1000,00|1,00|10,00|0|", "QV300", 2, "0000", 6, "Retenções (Exclusivo QV)."},
      {criador<TSpedQV400>(), "|_QV_400_|10000,00|8,00|10000,00|12,00|", "QV400", 2, "0000", 5,
       "Detalhamento alíquotas IRPJ/CSLL (Exclusivo QV)."},
      {criador<TSpedQV500>(), "|_QV_500_|1|350,00|", "QV500", 2, "0000", 3, "Exclusão DIEF/DIME - SC (Exclusivo QV)."},
      {criador<TSpedQV600>(), "|_QV_600_|0|00|Duplicata mercantil|000123|3|3000,00|", "QV600", 2, "0000", 7,
       "FATURAMENTO (Exclusivo QV)"},
      {criador<TSpedQV610>(), "|_QV_610_|1|15022024|1000,00|", "QV610", 3, "QV600", 4,
       "VENCIMENTO DA FATURA (Exclusivo QV)."},
      {criador<TSpedQV700>(), "|_QV_700_|125,40|", "QV700", 2, "0000", 2, "OUTROS VALORES (Exclusivo QV)"},
      {criadorQV800(&referencias0150),
       "|_QV_800_|FORN001|2|RC123|10012024|17001|5000,00|0|11222333000181|1100|2200|Pagamento de servico|Sem obs|",
       "QV800", 2, "0000", 13, ""},
      {criador<TSpedQV810>(), "|_QV_810_|1|5000,00|1,50|75,00|2200|561|", "QV810", 3, "QV800", 7, ""},
  };
  for (const auto& c : casos) {
    std::unique_ptr<TReg> r = c.criar(c.linha, &periodo, 17);
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    // The block is declared as "0" although the code starts with Q, in line with the group heads
    // hanging directly under 0000.
    EXPECT_EQ(r->GetBloco(), "0");
    EXPECT_EQ(r->GetOrdinal(), 0);
    EXPECT_EQ(r->GetDescricao(), c.descricao);
    EXPECT_EQ(r->GetNumeroLinha(), 17);
    EXPECT_EQ(r->GetPeriodo(), &periodo);
    // The indicator selects which obligations apply, so the expectations of
    // CamposRequeridosEDominios rest on this 0.
    EXPECT_EQ(r->GetIND_OPER(), 0);
    // No standard fields: every field is an extension field, reached both ways.
    EXPECT_EQ(r->GetQuantidadeCampos(), 0);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), c.campos);
    ASSERT_EQ(r->GetQuantidadeCamposLista(), c.campos);
    EXPECT_EQ(r->GetCampo(0)->GetNome(), "REG");
    // codigo + 2 skips the letters QV: "QV100" leaves "100", which gives "_QV_100_", the form REG
    // has in the line.
    EXPECT_EQ(r->GetCampo(0)->GetValor(), std::string("_") + "QV_" + (c.codigo + 2) + "_");
    // Pointers are compared, so the index from kPrimeiroExtra on and the plain position must reach
    // one and the same field object, not two equal ones.
    EXPECT_EQ(r->GetCampo(TReg::kPrimeiroExtra), r->GetCampo(0));
    EXPECT_EQ(r->GetCampo(TReg::kPrimeiroExtra + c.campos - 1), r->GetCampo(c.campos - 1));
    // campos - 1 is the last valid index; one past it throws instead of returning null.
    EXPECT_THROW(r->GetCampo(c.campos), EListError);
    TListaMensagens lista;
    r->Validar(lista);
    compararMensagens(lista, {}, c.codigo);
    EXPECT_FALSE(r->GetErro());
  }
}

// Blanks around a value go, an empty field keeps its place, and fields the line does not reach
// read as empty. Here the double pipe leaves position 3 empty without shifting "Rateio" from
// position 4, and positions 5 and 6 have no text.
TEST_F(TSpedQVFamilia, ValoresAparadosECamposAusentesVazios) {
  TSpedQV100 r("|_QV_100_| 1500,00 | 112233 ||  Rateio  |", &periodo, 3);
  EXPECT_EQ(r.GetCampo(1)->GetValorFormatado(), "1500,00");
  EXPECT_EQ(r.GetCampo(2)->GetValor(), "112233");
  EXPECT_EQ(r.GetCampo(3)->GetValor(), "");
  EXPECT_EQ(r.GetCampo(4)->GetValor(), "Rateio");
  EXPECT_EQ(r.GetCampo(5)->GetValor(), "");
  EXPECT_EQ(r.GetCampo(6)->GetValor(), "");

  // A line of the code alone still loads every field, empty.
  TSpedQV500 vazio("|_QV_500_|", &periodo, 4);
  EXPECT_EQ(vazio.GetCampo(0)->GetValor(), "_QV_500_");
  EXPECT_EQ(vazio.GetCampo(1)->GetValor(), "");
  EXPECT_EQ(vazio.GetCampo(2)->GetValor(), "");
}

// Block "0" keeps indicator 0: obligation 1 is required, 2 is optional.
TEST_F(TSpedQVFamilia, CamposRequeridosEDominios) {
  struct Caso {
    TCriador criar;
    const char* linha;
    std::vector<TMensagemEsperada> esperadas;
  };
  // Several lines stop early and rely on absent fields loading as empty, so "|_QV_500_|" reports 2
  // and 3. An empty field is reported only if its obligation asks for it: the first QV800 line
  // leaves 4, 5 and 6 empty, yet 5 and 6 alone are expected.
  const Caso casos[] = {
      {criador<TSpedQV300>(), "|_QV_300_|1|1000,00|11,00|110,00||", {{kErro, 6, kRequerido}}},
      {criadorQV800(nullptr), "|_QV_800_|FORN001|2||||5000,00|", {{kErro, 5, kRequerido}, {kErro, 6, kRequerido}}},
      {criador<TSpedQV700>(), "|_QV_700_||", {{kErro, 2, kRequerido}}},
      {criador<TSpedQV500>(), "|_QV_500_|", {{kErro, 2, kRequerido}, {kErro, 3, kRequerido}}},
      // Every field of QV400 is optional, REG (obligation 2) included.
      {criador<TSpedQV400>(), "||||||", {}},
      {criador<TSpedQV210>(), "|_QV_210_|8|7|10,00|", {{kErro, 3, kForaDoDominio}}},
      {criador<TSpedQV300>(), "|_QV_300_|7|1000,00|11,00|110,00|1|", {{kErro, 2, kForaDoDominio}}},
      {criador<TSpedQV600>(),
       "|_QV_600_|2|04||000123|3|3000,00|",
       {{kErro, 2, kForaDoDominio}, {kErro, 3, kForaDoDominio}}},
      {criadorQV800(nullptr),
       "|_QV_800_|FORN001|6||10012024|17001|5000,00|2|",
       {{kErro, 3, kForaDoDominio}, {kErro, 8, kForaDoDominio}}},
      {criador<TSpedQV810>(), "|_QV_810_|6|1000,00|1,50|15,00|", {{kErro, 2, kForaDoDominio}}},
  };
  for (const auto& c : casos) {
    std::unique_ptr<TReg> r = c.criar(c.linha, &periodo, 9);
    TListaMensagens lista;
    r->Validar(lista);
    compararMensagens(lista, c.esperadas, c.linha);
    // The findings of these rows are errors that mark the register. That is not a general rule:
    // the pair errors of QV400 and the warnings of QV810 below leave GetErro false.
    EXPECT_EQ(r->GetErro(), !c.esperadas.empty()) << c.linha;
    for (const auto& m : lista) {
      EXPECT_EQ(m->GetLinha(), 9) << c.linha;
      // Messages keep the first four characters of the register code.
      EXPECT_EQ(m->GetRegistro(), r->GetCodigoRegistro().substr(0, 4)) << c.linha;
    }
  }
}

// Two kinds of rule meet here. Base and rate of a tax must be both filled or both empty, and a
// filled rate must belong to its list. Pair findings come first, carry the number of the base
// field even when the base is the empty side, and leave the register unmarked; list findings carry
// the number of the rate and mark it.
TEST_F(TSpedQVFamilia, QV400BasesEAliquotas) {
  const std::string rotuloBaseIrpj = "'2 - Valor da base de cálculo do IRPJ.'";
  const std::string rotuloIrpj = "'3 - Alíquota do IRPJ:|0,00|1,60|8,00|16,00|32,00.'";
  const std::string rotuloBaseCsll = "'4 - Valor da base de cálculo da CSLL.'";
  const std::string rotuloCsll = "'5 - Alíquota da CSLL:|0,00|12,00|32,00.'";
  // The two list messages end differently ("determinados em lista no registro" and "determinados
  // na lista"), which is why they are spelled out and not built by one helper.
  const std::string listaIrpj =
      "Campo " + rotuloIrpj + " possui valor diferente dos determinados em lista no registro.";
  const std::string listaCsll = "Campo " + rotuloCsll + " possui valor diferente dos determinados na lista.";
  auto concomitancia = [](const std::string& a, const std::string& b) {
    return "Quando for informado valor no campo '" + a + "', é necessário informar também, um valor no campo '" + b +
           "' ou vice-versa.";
  };
  struct Caso {
    const char* valores;  // VL_BC_IRPJ|ALIQ_IRPJ|VL_BC_CSLL|ALIQ_CSLL|
    std::vector<TMensagemEsperada> esperadas;
    // Kept apart from esperadas because a pair finding has the error type and still leaves GetErro
    // false.
    bool erroRegistro;
  };
  // Rates must match a listed value exactly: 1,61 and 12,01 fail beside 1,60 and 12,00. An empty
  // rate skips the list check. In the last row IRPJ has the rate 7,00 without a base, giving the
  // pair finding on 2 and the list finding on 3, while CSLL has a base without a rate, giving the
  // pair finding on 4.
  const Caso casos[] = {
      {"1000,00|1,60|1000,00|12,00|", {}, false},
      {"1000,00|16,00|1000,00|32,00|", {}, false},
      {"1000,00|32,00|||", {}, false},
      {"|||32,00|", {{kErro, 4, concomitancia(rotuloBaseCsll, rotuloCsll)}}, false},
      {"1000,00|1,61|1000,00|12,00|", {{kErro, 3, listaIrpj}}, true},
      {"1000,00|1,60|1000,00|9,00|", {{kErro, 5, listaCsll}}, true},
      {"1000,00||||", {{kErro, 2, concomitancia(rotuloBaseIrpj, rotuloIrpj)}}, false},
      {"1000,00|0,01|1000,00|12,01|", {{kErro, 3, listaIrpj}, {kErro, 5, listaCsll}}, true},
      // The list checks run whatever the earlier findings were.
      {"|7,00|1000,00||",
       {{kErro, 2, concomitancia(rotuloBaseIrpj, rotuloIrpj)},
        {kErro, 4, concomitancia(rotuloBaseCsll, rotuloCsll)},
        {kErro, 3, listaIrpj}},
       true},
  };
  for (const auto& c : casos) {
    TSpedQV400 r(std::string("|_QV_400_|") + c.valores, &periodo, 21);
    TListaMensagens lista;
    r.Validar(lista);
    compararMensagens(lista, c.esperadas, c.valores);
    EXPECT_EQ(r.GetErro(), c.erroRegistro) << c.valores;
    for (const auto& m : lista) {
      EXPECT_EQ(m->GetLinha(), 21);
      EXPECT_EQ(m->GetRegistro(), "QV40");
    }
    // Only the list checks mark their rate field.
    auto relatado = [&lista](const std::string& texto, const char* nome) {
      // Text and field name must both match, so a list message tied to the wrong field does not
      // count as reported.
      for (const auto& m : lista)
        if (m->GetMensagem() == texto && m->NomeCampo() == nome) return true;
      return false;
    };
    // Ties the flag to its message in both directions: a flag without the message fails, and so
    // does the message without the flag.
    EXPECT_EQ(r.GetCampo(TSpedQV400::kALIQ_IRPJ)->GetErro(), relatado(listaIrpj, "ALIQ_IRPJ")) << c.valores;
    EXPECT_EQ(r.GetCampo(TSpedQV400::kALIQ_CSLL)->GetErro(), relatado(listaCsll, "ALIQ_CSLL")) << c.valores;
  }
}

// Compares VL_RET with BC_RET x ALIQ_RET / 100, so 1000,00 at 1,50 must give 15,00. The finding
// carries field number 0, yet when it is an error it marks VL_RET.
TEST_F(TSpedQVFamilia, QV810ValorDaRetencaoFechaComBaseVezesAliquota) {
  const std::string naoFecha =
      "O campo '5 - Valor.' possui valor que não fecha com o cálculo dos campos '3 - Base de cálculo.' x "
      "'4 - Alíquota.' registro QV810.";
  struct Caso {
    const char* valores;  // BC_RET|ALIQ_RET|VL_RET|
    std::vector<TMensagemEsperada> esperadas;
    // True for errors alone; a warning enters the list but leaves both the register and VL_RET
    // unmarked.
    bool erro;
  };
  // Severity depends on the rate. At 1,50 even a difference of 1,00 is a warning. At 0,00 the
  // product is zero, so the difference is the whole VL_RET: 5,00 is an error and 0,02 a warning.
  const Caso casos[] = {
      {"1000,00|1,50|15,00|", {}, false},
      // A difference of 0.01 is beyond the tolerance.
      {"1000,00|1,50|15,01|", {{kAdvertencia, 0, naoFecha}}, false},
      {"1000,00|1,50|16,00|", {{kAdvertencia, 0, naoFecha}}, false},
      {"1000,00|0,00|5,00|", {{kErro, 0, naoFecha}}, true},
      // With no rate, a difference up to 0.0299 is only a warning.
      {"1000,00|0,00|0,02|", {{kAdvertencia, 0, naoFecha}}, false},
  };
  for (const auto& c : casos) {
    // valores already ends in a pipe, so the pipe that opens the suffix leaves field 6 empty and
    // puts 561 in field 7.
    TSpedQV810 r(std::string("|_QV_810_|1|") + c.valores + "|561|", &periodo, 30);
    TListaMensagens lista;
    r.Validar(lista);
    compararMensagens(lista, c.esperadas, c.valores);
    EXPECT_EQ(r.GetErro(), c.erro) << c.valores;
    EXPECT_EQ(r.GetCampo(TSpedQV810::kVL_RET)->GetErro(), c.erro) << c.valores;
    for (const auto& m : lista) {
      EXPECT_EQ(m->GetLinha(), 30);
      EXPECT_EQ(m->GetRegistro(), "QV81");
    }
  }
}

// The constructor itself adds COD_PART to the list it is given; no validation is needed for that.
TEST_F(TSpedQVFamilia, QV800ReferenciaOParticipante) {
  TSpedQV800 a("|_QV_800_|FORN002|2||10012024|17001|5000,00|", &periodo, 5, &referencias0150);
  TSpedQV800 b("|_QV_800_| FORN001 |2||10012024|17001|5000,00|", &periodo, 6, &referencias0150);
  TSpedQV800 vazio("|_QV_800_||2||10012024|17001|5000,00|", &periodo, 7, &referencias0150);
  // With a null list the value is loaded but recorded nowhere, so the count below stays at 3 and
  // FORN003 is missing from it.
  TSpedQV800 semLista("|_QV_800_|FORN003|2||10012024|17001|5000,00|", &periodo, 8, nullptr);
  // Values go in as loaded (trimmed), the empty one included.
  ASSERT_EQ(referencias0150.Count(), 3);
  EXPECT_EQ(referencias0150.Strings(0), "");
  EXPECT_EQ(referencias0150.Strings(1), "FORN001");
  EXPECT_EQ(referencias0150.Strings(2), "FORN002");

  TCampo* codPart = a.GetCampo(TSpedQV800::kCOD_PART);
  EXPECT_EQ(codPart->GetNome(), "COD_PART");
  EXPECT_EQ(codPart->GetRegistroReferenciado(), "0150");
  // This 2 belongs to the reference and not to the field's own obligation: an empty COD_PART is
  // still reported as required at the end of the test.
  EXPECT_EQ(codPart->GetReferenciaObrigatoria(), 2);
  EXPECT_EQ(semLista.GetCampo(TSpedQV800::kCOD_PART)->GetValor(), "FORN003");
  TListaMensagens lista;
  vazio.Validar(lista);
  compararMensagens(lista, {{kErro, 2, kRequerido}}, "COD_PART vazio");
}

}  // namespace
