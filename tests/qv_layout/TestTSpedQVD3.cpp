/*
 * Checks the D300 to D530 records for what each class declares, what its constructor loads from a
 * line, and which findings it gives for valid and altered lines. Valid base lines are kept as
 * constants; comCampos replaces numbered fields of one, the extension values are appended, and the
 * record is built, told the operation and checked. Findings are compared in order, as field number
 * and message. D400 and D530 get the closest look, for their rules on cancelled documents and on
 * the order of two dates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TSpedQVD3.h"

namespace {

const std::string kRequerido = "É requerido.";
const std::string kDataFim = "Deve possuir data menor ou igual a data final do registro '0000'.";
const std::string kCancelado02 =
    "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'.";
const std::string kCancelado03 =
    "Não deve conter informações se o código de situação igual a ''03' (Escrituração extemporânea de documento "
    "cancelado)'.";
// The text names fields 3 and 4, but the finding itself is filed under field 4.
const std::string kOrdemServico =
    "O campo ''3 - Data em que se iniciou a prestação do serviço.'' deve possuir data menor ou igual ao campo ''4 - "
    "Data em que se encerrou a prestação do serviço.''.";

// Lines that pass every check of their register under operation 1.
const std::string kD300 = "|D300|13|1||1|10|000|5357|0,00|15012024|100,00|0,00|100,00|0,00|0,00|0,00|0,00|0,00|OB1||";
// The extension strings have no opening bar: the base line already ends in one, so joining the two
// puts the first value at field 1000.
const std::string kExtrasD300 = "_SPED_QV_|H1|CCD|CCC|";
const std::string kD350 = "|D350|2E|MODELO X|FAB123|1|";
const std::string kExtrasD350 = "_SPED_QV_|H1|CCD|CCC|5357|1|obs|123|10,00|";
const std::string kD400 = "|D400|PART1|18|00|1||123|15012024|100,00|0,00|100,00|100,00|12,00|0,00|0,00||";
const std::string kExtrasD400 = "_SPED_QV_|H1|||5357||";
const std::string kD500 =
    "|D500|1|0|PART1|21|00|1||123|15012024|16012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|25,00|INF1||||1|";
// Only fields 1000, 1001, 1004 and 1006 are filled, the ones D500 is expected to require.
const std::string kExtrasD500 = "_SPED_QV_|H1|||5307||1|||";
const std::string kD530 = "|D530|0|01012024|31012024|012024|11|12345678|";

class RegistrosD3 : public ::testing::Test {
 protected:
  // The date 01022024 used in the tests below is the first day past this period.
  TPeriodo periodo{20240101, 20240131};
};

TEST_F(RegistrosD3, DeclaracaoDoLeiaute) {
  struct Caso {
    const char* codigo;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    int nivel;
    const char* pai;
    int extras;
  };
  TPeriodo* p = &periodo;
  const Caso casos[] = {
      {"D300", [p](auto& l) { return std::make_unique<TSpedQVD300>(l, p, 3, nullptr); }, 2, "0000", 4},
      {"D301", [p](auto& l) { return std::make_unique<TSpedQVD301>(l, p, 3); }, 3, "D300", 0},
      {"D310", [p](auto& l) { return std::make_unique<TSpedQVD310>(l, p, 3); }, 3, "D300", 0},
      {"D350", [p](auto& l) { return std::make_unique<TSpedQVD350>(l, p, 3); }, 2, "0000", 9},
      {"D355", [p](auto& l) { return std::make_unique<TSpedQVD355>(l, p, 3); }, 3, "D350", 0},
      {"D365", [p](auto& l) { return std::make_unique<TSpedQVD365>(l, p, 3); }, 4, "D355", 0},
      {"D370", [p](auto& l) { return std::make_unique<TSpedQVD370>(l, p, 3); }, 5, "D365", 0},
      {"D400", [p](auto& l) { return std::make_unique<TSpedQVD400>(l, p, 3, nullptr); }, 2, "0000", 6},
      {"D410", [p](auto& l) { return std::make_unique<TSpedQVD410>(l, p, 3); }, 3, "D400", 0},
      {"D411", [p](auto& l) { return std::make_unique<TSpedQVD411>(l, p, 3); }, 4, "D410", 0},
      {"D500", [p](auto& l) { return std::make_unique<TSpedQVD500>(l, p, 3, nullptr, nullptr); }, 2, "0000", 9},
      {"D510", [p](auto& l) { return std::make_unique<TSpedQVD510>(l, p, 3, nullptr, nullptr, nullptr); }, 3,
       "D500", 0},
      {"D530", [p](auto& l) { return std::make_unique<TSpedQVD530>(l, p, 3); }, 3, "D500", 0},
  };
  for (const Caso& c : casos) {
    // A line with nothing but the code must still give the full set of fields: D350 has 5 standard
    // and 9 extension fields, so 14 are expected in its list.
    auto r = c.criar(std::string("|") + c.codigo + "|");
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    EXPECT_EQ(r->GetBloco(), "D") << c.codigo;
    EXPECT_EQ(r->GetNivel(), c.nivel) << c.codigo;
    EXPECT_EQ(r->GetRegistroPai(), c.pai) << c.codigo;
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), c.extras) << c.codigo;
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos() + c.extras) << c.codigo;
  }
}

TEST_F(RegistrosD3, CabecalhosCarregamOsCamposExtrasAparados) {
  TStringList l0150, l0450, l0460;
  // "X" stands where field 1000 is read, yet IDE_QV must come out as "_SPED_QV_"; the spaces
  // around H1 and after CCD must be gone.
  TSpedQVD300 d300(kD300 + "X| H1 |CCD |CCC|", &periodo, 2, &l0460);
  EXPECT_EQ(d300.GetCampo(TSpedQVD300::kIDE_QV)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(d300.GetCampo(TSpedQVD300::kHIST_IDE)->GetValor(), "H1");
  EXPECT_EQ(d300.GetCampo(TSpedQVD300::kCOD_CCD)->GetValor(), "CCD");
  TSpedQVD350 d350(kD350 + kExtrasD350, &periodo, 2);
  EXPECT_EQ(d350.GetCampo(TSpedQVD350::kNUM_COO_INI)->GetValorInteiro(), 123);
  EXPECT_DOUBLE_EQ(d350.GetCampo(TSpedQVD350::kVL_A_VISTA)->GetValorDouble(), 10.0);
  TSpedQVD400 d400(kD400 + "_SPED_QV_|H1|||5357| texto |", &periodo, 2, &l0150);
  EXPECT_EQ(d400.GetCampo(TSpedQVD400::kOBS)->GetValor(), "texto");
  TSpedQVD500 d500(kD500 + "_SPED_QV_|H1|||5307|5307|1||1|", &periodo, 2, &l0150, &l0450);
  EXPECT_EQ(d500.GetCampo(TSpedQVD500::kEXCL_DOC)->GetValor(), "1");
  EXPECT_EQ(d500.GetCampo(TSpedQVD500::kCFOP_DOC)->GetValorInteiro(), 5307);

  // The element type is spelled out because four pointers to different classes give no common type
  // to deduce.
  for (TReg* r : std::initializer_list<TReg*>{&d300, &d350, &d400, &d500}) {
    r->SetIND_OPER(1);
    EXPECT_EQ(errosDoRegistro(*r), std::vector<AchadoCampo>{}) << r->GetCodigoRegistro();
  }
  // The references of the EFD registers, once each.
  EXPECT_EQ(itens(l0460), std::vector<std::string>{"OB1"});
  // One PART1 comes from D400 and one from D500. The shared list keeps repeats, and the checks run
  // above added no more.
  EXPECT_EQ(itens(l0150), (std::vector<std::string>{"PART1", "PART1"}));
  EXPECT_EQ(itens(l0450), std::vector<std::string>{"INF1"});
}

TEST_F(RegistrosD3, D510PassaAsTresListas) {
  TStringList l0200, l0190, l0150;
  // The lists go in the order 0200, 0190, 0150. Each receives a different value, so two swapped
  // lists would show; the blank reference for 0150 still makes an entry.
  TSpedQVD510 r("|D510|1|ITEM1|0101|1,000|UN|100,00|0,00|000|5307|100,00|25,00|25,00|0,00|0,00|0||0,00|0,00||",
                &periodo, 2, &l0200, &l0190, &l0150);
  EXPECT_EQ(itens(l0200), std::vector<std::string>{"ITEM1"});
  EXPECT_EQ(itens(l0190), std::vector<std::string>{"UN"});
  EXPECT_EQ(itens(l0150), std::vector<std::string>{""});
}

TEST_F(RegistrosD3, CamposExtrasExigidosConformeAOperacao) {
  struct Caso {
    std::function<std::unique_ptr<TReg>()> criar;
    int32_t operacao;
    std::vector<int32_t> requeridos;
  };
  TPeriodo* p = &periodo;
  // The nine bars close "_SPED_QV_" and give eight blanks, fields 1001 to 1008, so 1000 does not
  // appear in the D350 rows.
  auto d350 = [p] { return std::make_unique<TSpedQVD350>(kD350 + "_SPED_QV_|||||||||", p, 1); };
  // This line stops after its 24 standard fields, so field 1000 is missing as well.
  auto d500 = [p] { return std::make_unique<TSpedQVD500>(kD500, p, 1, nullptr, nullptr); };
  const Caso casos[] = {
      // TIP_FAT of D350 is required whatever the operation.
      {d350, 0, {1005}},
      {d350, 1, {1001, 1004, 1005, 1007, 1008}},
      {d350, 2, {1001, 1004, 1005, 1007, 1008}},
      // D500 asks its own IND_OPER (1 here); the extension fields of code 0 always.
      {d500, 0, {1000, 1001, 1004, 1006}},
  };
  for (const Caso& c : casos) {
    auto r = c.criar();
    r->SetIND_OPER(c.operacao);
    EXPECT_EQ(camposCom(errosDoRegistro(*r), kRequerido), c.requeridos) << r->GetCodigoRegistro() << " " << c.operacao;
  }
}

TEST_F(RegistrosD3, D400CanceladoSoComOsCamposPermitidos) {
  // Situation 02 with SER, DT_DOC and the permitted booking data: the EFD
  // rule would refuse DT_DOC, IDE_QV, HIST_IDE and CFOP, this one does not.
  const std::string cancelado = comCampos(kD400, {{2, ""}, {4, "02"}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""},
                                            {14, ""}, {15, ""}});
  TSpedQVD400 r(cancelado + kExtrasD400, &periodo, 9, nullptr);
  r.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(r), std::vector<AchadoCampo>{});
  EXPECT_FALSE(r.GetErro());

  // Three refused values at once, in fields 9, 1002 and 1005. The permitted 1000, 1001 and 1004
  // are filled too and must stay out of the findings.
  TSpedQVD400 x(comCampos(cancelado, {{9, "100,00"}}) + "_SPED_QV_|H1|CC1||5357|obs|", &periodo, 9, nullptr);
  x.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(x), (std::vector<AchadoCampo>{{9, kCancelado02}, {1002, kCancelado02}, {1005, kCancelado02}}));
  EXPECT_TRUE(x.GetErro());
  // Index 8 is the field reported as 9, because GetCampo counts standard fields from 0; the
  // extension numbers need no shift.
  for (int32_t i : {8, 1002, 1005}) EXPECT_TRUE(x.GetCampo(i)->GetErro()) << i;
  EXPECT_FALSE(x.GetCampo(TSpedQVD400::kCFOP)->GetErro());

  // The situation is read as a number; only 02 and 03 forbid anything.
  const std::pair<const char*, std::string> situacoes[] = {
      {"03", kCancelado03}, {"2", kCancelado02}, {"3", kCancelado03}, {"04", ""}, {"05", ""},
      {"00", ""},           {"X", ""},           {"", ""}};
  // Field 1005 is the probe, the one filled value here that situations 02 and 03 refuse. "2" gives
  // the same text as "02", while "X" and a blank give neither text.
  for (const auto& [situacao, texto] : situacoes) {
    TSpedQVD400 s(comCampos(cancelado, {{4, situacao}}) + "_SPED_QV_|H1|||5357|obs|", &periodo, 9, nullptr);
    s.SetIND_OPER(1);
    auto achados = errosDoRegistro(s);
    std::vector<int32_t> esperado;
    if (!texto.empty()) esperado = {1005};
    // Filtering by message leaves out findings of other checks, which a value such as "X" might
    // bring. When nothing is forbidden, this looks for the text of 02 and the next check for that
    // of 03, and both expect none.
    EXPECT_EQ(camposCom(achados, texto.empty() ? kCancelado02 : texto), esperado) << situacao;
    EXPECT_EQ(camposCom(achados, kCancelado03), texto == kCancelado03 ? esperado : std::vector<int32_t>{})
        << situacao;
  }
}

TEST_F(RegistrosD3, D400DataAteOFimDoPeriodo) {
  TSpedQVD400 r(comCampos(kD400, {{8, "01022024"}}) + kExtrasD400, &periodo, 3, nullptr);
  r.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{{8, kDataFim}}));
  // Cancelled, DT_DOC stays permitted: only the date check speaks.
  TSpedQVD400 c(comCampos(kD400, {{2, ""}, {4, "03"}, {8, "01022024"}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""},
                            {14, ""}, {15, ""}}) +
                    kExtrasD400,
                &periodo, 3, nullptr);
  c.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(c), (std::vector<AchadoCampo>{{8, kDataFim}}));
}

TEST_F(RegistrosD3, D530InicioDoServicoAteOFim) {
  struct Caso {
    const char* inicio;
    const char* fim;
    std::vector<AchadoCampo> esperado;
  };
  // Equal days pass. A blank end counts as earlier than a filled start, but a blank start raises
  // nothing. In the last row both dates exceed the period and 15 February is after 10 February, so
  // three findings come, the order check last.
  const Caso casos[] = {
      {"15012024", "10012024", {{4, kOrdemServico}}},
      {"15012024", "", {{4, kOrdemServico}}},
      {"", "10012024", {}},
      {"", "", {}},
      {"10012024", "10012024", {}},
      {"10012024", "15012024", {}},
      // The EFD check against the period end still runs first.
      {"15012024", "01022024", {{4, kDataFim}}},
      {"15022024", "10022024", {{3, kDataFim}, {4, kDataFim}, {4, kOrdemServico}}},
  };
  for (const Caso& c : casos) {
    TSpedQVD530 r(comCampos(kD530, {{3, c.inicio}, {4, c.fim}}), &periodo, 12);
    r.SetIND_OPER(1);
    EXPECT_EQ(errosDoRegistro(r), c.esperado) << c.inicio << " " << c.fim;
    const bool ordem = !camposCom(c.esperado, kOrdemServico).empty();
    EXPECT_EQ(r.GetErro(), !c.esperado.empty()) << c.inicio << " " << c.fim;
    // The order finding carries number 4 only, yet both dates must be marked in error.
    if (ordem) {
      EXPECT_TRUE(r.GetCampo(TIcmsD530::kDT_INI_SERV)->GetErro());
      EXPECT_TRUE(r.GetCampo(TIcmsD530::kDT_FIN_SERV)->GetErro());
    }
  }
}

TEST_F(RegistrosD3, RegrasDoLeiauteEfdContinuamValendo) {
  // Raising field 5 from 1 to 20 puts it above the 10 in field 6, and the finding lands on field
  // 6.
  TSpedQVD300 d300(comCampos(kD300, {{5, "20"}}) + kExtrasD300, &periodo, 2, nullptr);
  d300.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(d300), (std::vector<AchadoCampo>{{6, "Deve ter valor maior que 5 - NUM_DOC_INI."}}));
  // Only field 11 moves past the period; field 10 stays at 15 January and must not be reported.
  TSpedQVD500 d500(comCampos(kD500, {{11, "01022024"}}) + kExtrasD500, &periodo, 2, nullptr, nullptr);
  EXPECT_EQ(errosDoRegistro(d500), (std::vector<AchadoCampo>{{11, kDataFim}}));
  // SetIND_OPER was not called on this record: the 1 comes from field 2 of its line.
  EXPECT_EQ(d500.GetIND_OPER(), 1);
}

}  // namespace
