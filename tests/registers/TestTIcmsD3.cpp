/*
 * Checks the D300 to D530 register classes against pipe-separated lines. Each test starts from a
 * valid line, replaces fields by position with comCampos, builds the register with a period and,
 * where the class takes them, reference lists, and then sets the operation before validating.
 * errosDoRegistro gives the messages as pairs of position and text, and camposCom narrows them to
 * the positions carrying one text. Positions in lines and messages start at 1 with the register
 * code, while GetCampo and CampoObrigatorio index ordinary fields from 0. Messages and GetErro
 * flags are asserted separately because some checks report without setting a flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcmsD3.h"

namespace {

// The period is written year first, as a number, while dates inside the lines are day first.
// January ends at 20240131, so 01022024 in a line is the first date past the period.
TPeriodo periodoJaneiro() { return TPeriodo{20240101, 20240131}; }

// Lines that pass every check of their register under operation 1.
const char* const kD300 = "|D300|13|1||1|10|000|5357|0,00|15012024|100,00|0,00|100,00|0,00|0,00|0,00|0,00|0,00|||";
const char* const kD301 = "|D301|123|";
const char* const kD310 = "|D310|3550308|100,00|100,00|12,00|";
const char* const kD350 = "|D350|2E|MODELO X|FAB123|1|";
const char* const kD355 = "|D355|15012024|1|10|1234|1000,00|100,00|";
const char* const kD365 = "|D365|T1800|100,00|||";
const char* const kD370 = "|D370|3550308|100,00|10|100,00|12,00|";
const char* const kD400 = "|D400|PART1|18|00|1||123|15012024|100,00|0,00|100,00|100,00|12,00|0,00|0,00||";
const char* const kD410 = "|D410|13|1||1|10|15012024|000|5357|12,00|100,00|0,00|100,00|100,00|12,00|";
const char* const kD411 = "|D411|5|";
// Field 2 is the operation, here "1". TIcmsD500 takes its operation from this field, so tests that
// need another one replace the field instead of relying on SetIND_OPER.
const char* const kD500 =
    "|D500|1|0|PART1|21|00|1||123|15012024|16012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|25,00|||||1|";
const char* const kD510 =
    "|D510|1|ITEM1|0101|1,000|UN|100,00|0,00|000|5307|100,00|25,00|25,00|0,00|0,00|0|PART2|0,00|0,00||";
const char* const kD530 = "|D530|0|01012024|31012024|012024|11|12345678|";

// These texts are compared whole with what the registers emit, so accents, spacing and the uneven
// quotes in the cancellation texts must stay exactly as they are.
const std::string kDataFim = "Deve possuir data menor ou igual a data final do registro '0000'.";
const std::string kPositivo = "Deve possuir valor maior que '0' (zero).";
const std::string kRequerido = "É requerido.";
const std::string kNumeracao = "Deve ter valor maior que 5 - NUM_DOC_INI.";
const std::string kCancelado02 =
    "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'.";
const std::string kCancelado03 =
    "Não deve conter informações se o código de situação igual a ''03' (Escrituração extemporânea de documento "
    "cancelado)'.";

using Criador = std::function<std::unique_ptr<TReg>(const std::string&, TPeriodo*)>;

// Runs one valid line per class through the same assertions. The factories hide the differing
// constructors: D300 and D400 take one reference list, D500 two and D510 three, while the others
// take none. A change to a sample line that introduces a message fails here first, before it
// confuses the tests that derive their lines from it.
TEST(TIcmsD3, LinhasCorretasNaoGeramMensagens) {
  TPeriodo p = periodoJaneiro();
  TStringList a, b, c;
  const std::vector<std::pair<const char*, Criador>> casos = {
      {kD300, [&](auto& l, auto* per) { return std::make_unique<TIcmsD300>(l, per, 7, &a); }},
      {kD301, [](auto& l, auto* per) { return std::make_unique<TIcmsD301>(l, per, 7); }},
      {kD310, [](auto& l, auto* per) { return std::make_unique<TIcmsD310>(l, per, 7); }},
      {kD350, [](auto& l, auto* per) { return std::make_unique<TIcmsD350>(l, per, 7); }},
      {kD355, [](auto& l, auto* per) { return std::make_unique<TIcmsD355>(l, per, 7); }},
      {kD365, [](auto& l, auto* per) { return std::make_unique<TIcmsD365>(l, per, 7); }},
      {kD370, [](auto& l, auto* per) { return std::make_unique<TIcmsD370>(l, per, 7); }},
      {kD400, [&](auto& l, auto* per) { return std::make_unique<TIcmsD400>(l, per, 7, &a); }},
      {kD410, [](auto& l, auto* per) { return std::make_unique<TIcmsD410>(l, per, 7); }},
      {kD411, [](auto& l, auto* per) { return std::make_unique<TIcmsD411>(l, per, 7); }},
      {kD500, [&](auto& l, auto* per) { return std::make_unique<TIcmsD500>(l, per, 7, &a, &b); }},
      {kD510, [&](auto& l, auto* per) { return std::make_unique<TIcmsD510>(l, per, 7, &a, &b, &c); }},
      {kD530, [](auto& l, auto* per) { return std::make_unique<TIcmsD530>(l, per, 7); }},
  };
  for (auto& [linha, criar] : casos) {
    auto r = criar(linha, &p);
    r->SetIND_OPER(1);
    // Skips the leading separator and takes four characters, so "|D300|13|..." gives "D300".
    EXPECT_EQ(r->GetCodigoRegistro(), std::string(linha).substr(1, 4));
    EXPECT_EQ(r->GetNumeroLinha(), 7);
    // The number of fields actually built must match the number the class declares; a descriptor
    // added or dropped on one side shows up here.
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos()) << linha;
    EXPECT_EQ(errosDoRegistro(*r), std::vector<AchadoCampo>{}) << linha;
    EXPECT_FALSE(r->GetErro()) << linha;
    // An empty line leaves every required field to be reported.
    const std::string nome = std::string(linha).substr(1, 4);
    // The line holds just the code, as in "|D300|", so every later field is absent. D500 then has
    // no operation field to read either, and must still report required fields.
    auto vazio = criar("|" + nome + "|", &p);
    vazio->SetIND_OPER(1);
    EXPECT_FALSE(camposCom(errosDoRegistro(*vazio), kRequerido).empty()) << linha;
  }
}

// Level, ordinal, block and parent code are fixed for the class and do not depend on the line's
// contents.
TEST(TIcmsD3, CabecalhoDoRegistro) {
  TPeriodo p = periodoJaneiro();
  TIcmsD365 r(kD365, &p, 3);
  EXPECT_EQ(r.GetNivel(), 5);
  EXPECT_EQ(r.GetOrdinal(), 102);
  EXPECT_EQ(r.GetBloco(), "D");
  EXPECT_EQ(r.GetRegistroPai(), "D355");
  EXPECT_EQ(r.GetCampo(TIcmsD365::kDESCR_NR_TOT)->GetNome(), "DESCR_NR_TOT");
  // The register hands back the same pointer it was given, so the TPeriodo has to outlive it.
  EXPECT_EQ(r.GetPeriodo(), &p);
  TIcmsD300 d300(kD300, &p, 3, nullptr);
  // Index 14 is position 15 in the line. The name contains a space, and code that looks fields up
  // by name must match it as it stands.
  EXPECT_EQ(d300.GetCampo(14)->GetNome(), "VL_OUT DESP");
}

// References are collected during construction; no validation runs in this test. Each constructor
// appends its code to the list for the table it refers to, even when the code is empty. The result
// therefore follows construction order: l0150 receives "PART1" from D400, "" from D500 and "PART9"
// from D510.
TEST(TIcmsD3, ConstrutoresAnotamReferenciasMesmoVazias) {
  TPeriodo p = periodoJaneiro();
  TStringList l0150, l0190, l0200, l0450, l0460;
  TIcmsD300 d300(comCampos(kD300, {{19, "OBS1"}}), &p, 1, &l0460);
  TIcmsD300 d300Vazio(kD300, &p, 2, &l0460);
  TIcmsD400 d400(kD400, &p, 3, &l0150);
  TIcmsD500 d500(comCampos(kD500, {{4, ""}, {20, "INF1"}}), &p, 4, &l0150, &l0450);
  // The list arguments are, in order, for the item in field 3, the unit in field 6 and the
  // participant in field 17. All have the same type, so swapping two would still compile, and the
  // distinct values used here would expose it.
  TIcmsD510 d510(comCampos(kD510, {{3, "ITEM9"}, {6, ""}, {17, "PART9"}}), &p, 5, &l0200, &l0190, &l0150);
  EXPECT_EQ(itens(l0460), (std::vector<std::string>{"OBS1", ""}));
  EXPECT_EQ(itens(l0150), (std::vector<std::string>{"PART1", "", "PART9"}));
  EXPECT_EQ(itens(l0450), (std::vector<std::string>{"INF1"}));
  EXPECT_EQ(itens(l0200), (std::vector<std::string>{"ITEM9"}));
  EXPECT_EQ(itens(l0190), (std::vector<std::string>{""}));
  // The registers without references take none.
  TIcmsD510 padrao;
  // A default-constructed register has no fields and an empty code, so anything that reads fields
  // needs one built from a line.
  EXPECT_EQ(padrao.GetQuantidadeCamposLista(), 0);
  EXPECT_EQ(padrao.GetCodigoRegistro(), "");
}

// The comparison is numeric and strict. "000010" against "9" is reported although it sorts first
// as text, and equal numbers pass. The message goes to the final number, position 6, and both the
// field and the register are flagged. The 3000000000 case guards against narrowing: it would turn
// negative in a signed 32-bit integer and be reported wrongly, while 9000000000000000000 still
// fits in a signed 64-bit one.
TEST(TIcmsD3, NumeracaoInicialNaoPodeSuperarFinal) {
  TPeriodo p = periodoJaneiro();
  struct Caso {
    std::string inicial, final;
    bool reporta;
  };
  const Caso casos[] = {
      {"10", "9", true},
      {"10", "10", false},
      {"9", "10", false},
      {"000010", "9", true},
      {"10", "0000009", true},
      // Beyond 32 bits, still in the final number's length.
      {"999999", "3000000000", false},
      {"1", "9000000000000000000", false},
  };
  for (const Caso& c : casos) {
    // The reference list is null here, as in the other tests that do not look at collected
    // references.
    TIcmsD300 d300(comCampos(kD300, {{5, c.inicial}, {6, c.final}}), &p, 1, nullptr);
    d300.SetIND_OPER(1);
    auto todos = errosDoRegistro(d300);
    EXPECT_EQ(camposCom(todos, kNumeracao), c.reporta ? std::vector<int32_t>{6} : std::vector<int32_t>{})
        << c.inicial << " " << c.final;
    EXPECT_EQ(d300.GetCampo(TIcmsD300::kNUM_DOC_FIN)->GetErro(), c.reporta);
    EXPECT_EQ(d300.GetErro(), c.reporta);
    // The 10-digit and 19-digit finals are skipped for D410, while "0000009", with exactly seven
    // characters, is still tried.
    if (c.final.size() > 7) continue;  // past the D410 layout
    TIcmsD410 d410(comCampos(kD410, {{5, c.inicial}, {6, c.final}}), &p, 1);
    d410.SetIND_OPER(1);
    EXPECT_EQ(camposCom(errosDoRegistro(d410), kNumeracao), c.reporta ? std::vector<int32_t>{6} : std::vector<int32_t>{})
        << c.inicial << " " << c.final;
  }
}

// The positive check writes the field's flag either way, setting it on failure and clearing it on
// success, and never touches the register's flag. GetErro on the register therefore cannot stand
// in for looking at the message list.
TEST(TIcmsD3, D300ValorPositivoDecideOErroDoCampo) {
  TPeriodo p = periodoJaneiro();
  // A bare "0" in field 13 draws just the positive message, unlike "1,5" below, which draws the
  // one about decimal places.
  TIcmsD300 zero(comCampos(kD300, {{11, "0,00"}, {13, "0"}}), &p, 1, nullptr);
  zero.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(zero), (std::vector<AchadoCampo>{{11, kPositivo}, {13, kPositivo}}));
  EXPECT_TRUE(zero.GetCampo(TIcmsD300::kVL_OPR)->GetErro());
  EXPECT_TRUE(zero.GetCampo(TIcmsD300::kVL_SERV)->GetErro());
  EXPECT_FALSE(zero.GetErro());  // the message is an error, the register's flag stays

  // The field's own check flags 1,5 (two places required); the positive check
  // passes and clears the field's flag, the register keeps its own.
  TIcmsD300 casas(comCampos(kD300, {{11, "1,5"}}), &p, 1, nullptr);
  casas.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(casas), (std::vector<AchadoCampo>{{11, "Possui quantidade inválida de casas decimais."}}));
  EXPECT_FALSE(casas.GetCampo(TIcmsD300::kVL_OPR)->GetErro());
  EXPECT_TRUE(casas.GetErro());
}

// Each date field is moved past 31 January, and the message must land on its own position. In D500
// and D530 both dates are late, so each has to be reported separately. Unlike the positive check,
// the date check flags the field and the register.
TEST(TIcmsD3, DatasAteOFimDoPeriodo) {
  TPeriodo p = periodoJaneiro();
  TIcmsD300 d300(comCampos(kD300, {{10, "01022024"}}), &p, 1, nullptr);
  TIcmsD355 d355(comCampos(kD355, {{2, "01022024"}}), &p, 1);
  TIcmsD410 d410(comCampos(kD410, {{7, "01022024"}}), &p, 1);
  TIcmsD400 d400(comCampos(kD400, {{8, "01022024"}}), &p, 1, nullptr);
  TIcmsD500 d500(comCampos(kD500, {{10, "01022024"}, {11, "02022024"}}), &p, 1, nullptr, nullptr);
  TIcmsD530 d530(comCampos(kD530, {{3, "01022024"}, {4, "02022024"}}), &p, 1);
  const std::pair<TReg*, std::vector<int32_t>> casos[] = {
      {&d300, {10}}, {&d355, {2}}, {&d410, {7}}, {&d400, {8}}, {&d500, {10, 11}}, {&d530, {3, 4}}};
  for (auto& [r, campos] : casos) {
    r->SetIND_OPER(1);
    EXPECT_EQ(camposCom(errosDoRegistro(*r), kDataFim), campos) << r->GetCodigoRegistro();
    EXPECT_TRUE(r->GetErro());
    // The positions come from messages and start at 1, so one is subtracted to reach the field.
    for (int32_t n : campos) EXPECT_TRUE(r->GetCampo(n - 1)->GetErro());
  }
  // Empty dates of D530 are optional and never later than the period.
  TIcmsD530 vazias(comCampos(kD530, {{3, ""}, {4, ""}}), &p, 1);
  vazias.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(vazias), std::vector<AchadoCampo>{});
}

// Empty counters fail the positive check just as zero would. In contrast to D300, D355 reports
// them without flagging the field or the register.
TEST(TIcmsD3, D355ValoresPositivosSemMarcarErro) {
  TPeriodo p = periodoJaneiro();
  // Under operation 0 the counters are optional, so only the positive check speaks.
  TIcmsD355 r(comCampos(kD355, {{3, ""}, {4, ""}, {5, ""}}), &p, 1);
  // Operation 1 would add "required" messages for the empty counters and break the exact
  // comparison below.
  r.SetIND_OPER(0);
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{{3, kPositivo}, {4, kPositivo}, {5, kPositivo}}));
  EXPECT_FALSE(r.GetErro());
  EXPECT_FALSE(r.GetCampo(TIcmsD355::kCRO)->GetErro());
}

// The rule fires when field 4 is exactly "0" and field 5 has text. The comparison is textual, so
// "00" does not trigger it, and neither does "0" with an empty description. The field's flag
// follows the message.
TEST(TIcmsD3, D365DescricaoSoComTotalizadorInformado) {
  TPeriodo p = periodoJaneiro();
  const std::string texto = "Só deve ser preenchido se o campo 4 - NR_TOT for informado.";
  const std::pair<std::pair<const char*, const char*>, bool> casos[] = {
      {{"0", "Tributado 18%"}, true}, {{"", "Tributado 18%"}, false}, {{"1", "Tributado 18%"}, false},
      {{"00", "Tributado 18%"}, false}, {{"0", ""}, false}};
  for (auto& [valores, reporta] : casos) {
    TIcmsD365 r(comCampos(kD365, {{4, valores.first}, {5, valores.second}}), &p, 1);
    r.SetIND_OPER(1);
    EXPECT_EQ(camposCom(errosDoRegistro(r), texto), reporta ? std::vector<int32_t>{5} : std::vector<int32_t>{})
        << valores.first;
    EXPECT_EQ(r.GetCampo(TIcmsD365::kDESCR_NR_TOT)->GetErro(), reporta);
  }
}

// Base and tax must be both present or both absent, and zero and empty alike count as absent. The
// message always goes to the base field, position 4 in D310 and 5 in D370, even when the base is
// the one missing, as in semBase.
TEST(TIcmsD3, BaseEImpostoInformadosJuntos) {
  TPeriodo p = periodoJaneiro();
  const std::string textoD310 =
      "Quando for informado valor no campo ''4 - Valor total da base de cálculo do ICMS.'', é necessário informar "
      "também, um valor no campo ''5 - Valor total do ICMS.'' ou vice-versa.";
  const std::string textoD370 =
      "Quando for informado valor no campo ''5 - Valor total da base de cálculo do ICMS.'', é necessário informar "
      "também, um valor no campo ''6 - Valor total do ICMS.'' ou vice-versa.";
  TIcmsD310 semImposto(comCampos(kD310, {{5, "0,00"}}), &p, 1);
  TIcmsD310 semBase(comCampos(kD310, {{4, ""}}), &p, 1);
  TIcmsD370 semImpostoD370(comCampos(kD370, {{6, "0,00"}}), &p, 1);
  TIcmsD370 nenhum(comCampos(kD370, {{5, "0,00"}, {6, "0,00"}}), &p, 1);
  for (TReg* r : std::initializer_list<TReg*>{&semImposto, &semBase, &semImpostoD370, &nenhum}) r->SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(semImposto), (std::vector<AchadoCampo>{{4, textoD310}}));
  EXPECT_EQ(errosDoRegistro(semBase), (std::vector<AchadoCampo>{{4, textoD310}}));
  EXPECT_EQ(errosDoRegistro(semImpostoD370), (std::vector<AchadoCampo>{{5, textoD370}}));
  EXPECT_EQ(errosDoRegistro(nenhum), std::vector<AchadoCampo>{});
}

// Required fields of D400 by situation; operation 0 makes no field of D400
// required by its obligation code, operation 1 all with code 2.
TEST(TIcmsD3, D400RequeridosPorSituacao) {
  TPeriodo p = periodoJaneiro();
  // Positions: COD_PART, COD_MOD, SER, NUM_DOC, DT_DOC, VL_DOC, VL_ICMS.
  const int32_t posicoes[] = {1, 2, 4, 6, 7, 8, 12};
  struct Caso {
    const char* situacao;
    int32_t operacao;
    std::vector<bool> requeridos;
  };
  // Situations 02 and 03 replace the obligation codes: only the model and the number stay required
  // among these fields, even under operation 1. Situations 06, 07 and 08 add to them, requiring
  // participant, model, number and date under either operation, while the document value still
  // depends on the operation, false for "06" with 0 and true for "07" with 1. "2" and "05" leave
  // the codes alone, since the situation is matched as two-character text.
  const Caso casos[] = {
      {"00", 0, {false, false, false, false, false, false, false}},
      {"00", 1, {true, true, false, true, true, true, false}},
      {"02", 0, {false, true, false, true, false, false, false}},
      {"03", 1, {false, true, false, true, false, false, false}},
      {"06", 0, {true, true, false, true, true, false, false}},
      {"07", 1, {true, true, false, true, true, true, false}},
      {"08", 0, {true, true, false, true, true, false, false}},
      {"2", 0, {false, false, false, false, false, false, false}},
      {"05", 0, {false, false, false, false, false, false, false}},
  };
  for (const Caso& c : casos) {
    TIcmsD400 r(comCampos(kD400, {{4, c.situacao}}), &p, 1, nullptr);
    r.SetIND_OPER(c.operacao);
    std::vector<bool> obtidos;
    for (int32_t i : posicoes) obtidos.push_back(r.CampoObrigatorio(i));
    EXPECT_EQ(obtidos, c.requeridos) << c.situacao << " " << c.operacao;
  }
  // Shows that validation uses the same rule as CampoObrigatorio: under operation 0 the empty date
  // is reported solely because the situation is 06.
  TIcmsD400 r06(comCampos(kD400, {{4, "06"}, {8, ""}}), &p, 1, nullptr);
  r06.SetIND_OPER(0);
  EXPECT_EQ(camposCom(errosDoRegistro(r06), kRequerido), std::vector<int32_t>{8});
  // The reverse case: with situation 02 the emptied fields raise nothing, although operation 1
  // would otherwise require several of them.
  TIcmsD400 r02(comCampos(kD400, {{4, "02"}, {2, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}}),
                &p, 1, nullptr);
  r02.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(r02), std::vector<AchadoCampo>{});
}

TEST(TIcmsD3, D400CanceladoSoComCamposPermitidos) {
  TPeriodo p = periodoJaneiro();
  // Series and subseries are filled to show they are permitted in a cancelled D400. Participant
  // and date keep their values from kD400, so they are the two fields that must be reported.
  const std::string cancelado = comCampos(kD400, {{4, "02"}, {5, "1"}, {6, "2"}, {9, ""}, {10, ""}, {11, ""}, {12, ""},
                                            {13, ""}, {14, ""}, {15, ""}});
  TIcmsD400 r(cancelado, &p, 9, nullptr);
  r.SetIND_OPER(1);
  TListaMensagens lista;
  // Validar is called directly because the name, register, line number and type of the message are
  // checked below, beyond the position and text pairs.
  r.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (std::vector<AchadoCampo>{{2, kCancelado02}, {8, kCancelado02}}));
  EXPECT_EQ(lista[0]->NomeCampo(), "COD_PART");
  EXPECT_EQ(lista[0]->GetRegistro(), "D400");
  EXPECT_EQ(lista[0]->GetLinha(), 9);
  EXPECT_EQ(lista[0]->GetTipo(), TMensagemValidacao::kTipoErro);
  EXPECT_TRUE(r.GetErro());
  EXPECT_TRUE(r.GetCampo(TIcmsD400::kCOD_PART)->GetErro());
  EXPECT_TRUE(r.GetCampo(TIcmsD400::kDT_DOC)->GetErro());

  TIcmsD400 r03(comCampos(cancelado, {{4, "03"}, {2, ""}, {8, "01022024"}}), &p, 9, nullptr);
  r03.SetIND_OPER(1);
  // A late date in a cancelled document gets two messages on the same field, the period check
  // first and the situation check after it.
  EXPECT_EQ(errosDoRegistro(r03), (std::vector<AchadoCampo>{{8, kDataFim}, {8, kCancelado03}}));
  // Other situations forbid nothing.
  for (const char* s : {"00", "01", "04", "2"}) {
    TIcmsD400 regular(comCampos(kD400, {{4, s}}), &p, 9, nullptr);
    regular.SetIND_OPER(1);
    auto todos = errosDoRegistro(regular);
    EXPECT_TRUE(camposCom(todos, kCancelado02).empty() && camposCom(todos, kCancelado03).empty()) << s;
  }
}

// The operation of a D500 comes from its own field 2: "0" and "1" map to themselves, and empty or
// other text gives 2. A caller's SetIND_OPER does not change the outcome.
TEST(TIcmsD3, D500OperacaoDoCampo) {
  TPeriodo p = periodoJaneiro();
  const std::pair<const char*, int32_t> casos[] = {{"0", 0}, {"1", 1}, {"", 2}, {"X", 2}};
  for (auto [texto, esperado] : casos) {
    TIcmsD500 r(comCampos(kD500, {{2, texto}}), &p, 1, nullptr, nullptr);
    EXPECT_EQ(r.TReg::GetIND_OPER(), esperado) << texto;  // stored by the constructor
    r.SetIND_OPER(5);
    EXPECT_EQ(r.GetIND_OPER(), esperado) << texto;
    // The qualified call reads the value kept by the base class. After SetIND_OPER(5) and a read
    // through TIcmsD500, it too must hold the field's operation and not 5.
    EXPECT_EQ(r.TReg::GetIND_OPER(), esperado) << texto;
  }
  // An operation that is no number counts as 2: the code-2 fields are required.
  TIcmsD500 x(comCampos(kD500, {{2, "X"}, {15, ""}}), &p, 1, nullptr, nullptr);
  EXPECT_EQ(camposCom(errosDoRegistro(x), kRequerido), std::vector<int32_t>{15});
  TIcmsD500 entrada(comCampos(kD500, {{2, "0"}, {15, ""}}), &p, 1, nullptr, nullptr);
  entrada.SetIND_OPER(1);  // the field decides, not the stored value
  EXPECT_EQ(camposCom(errosDoRegistro(entrada), kRequerido), std::vector<int32_t>{});
}

TEST(TIcmsD3, D500RequeridosPorSituacao) {
  TPeriodo p = periodoJaneiro();
  // Positions: COD_PART, SER, SUB, DT_DOC, DT_A_P, VL_DOC, VL_SERV_NT (code 2).
  const int32_t posicoes[] = {3, 6, 7, 9, 10, 11, 14};
  struct Caso {
    const char* situacao;
    const char* operacao;
    std::vector<bool> requeridos;
  };
  // In D500, situations 02 and 03 require the series and the document date and release the
  // participant, second date and values. Situation 08 adds the series to the usual fields. For 06,
  // 07 and "3" the obligation codes alone decide, so the last column, a code-2 field, is true only
  // for operation 1 outside 02 and 03.
  const Caso casos[] = {
      {"00", "0", {true, false, false, true, true, true, false}},
      {"00", "1", {true, false, false, true, true, true, true}},
      {"02", "0", {false, true, false, true, false, false, false}},
      {"03", "1", {false, true, false, true, false, false, false}},
      {"08", "0", {true, true, false, true, true, true, false}},
      {"08", "1", {true, true, false, true, true, true, true}},
      {"06", "0", {true, false, false, true, true, true, false}},
      {"07", "0", {true, false, false, true, true, true, false}},
      {"3", "0", {true, false, false, true, true, true, false}},
  };
  for (const Caso& c : casos) {
    TIcmsD500 r(comCampos(kD500, {{6, c.situacao}, {2, c.operacao}}), &p, 1, nullptr, nullptr);
    std::vector<bool> obtidos;
    for (int32_t i : posicoes) obtidos.push_back(r.CampoObrigatorio(i));
    EXPECT_EQ(obtidos, c.requeridos) << c.situacao << " " << c.operacao;
  }
  for (const char* s : {"08", "06"}) {
    TIcmsD500 r(comCampos(kD500, {{6, s}, {4, ""}}), &p, 1, nullptr, nullptr);
    EXPECT_EQ(camposCom(errosDoRegistro(r), kRequerido), std::vector<int32_t>{4}) << s;
  }
}

// A cancelled D500 permits a different set from D400: the document date may be filled, the
// subseries may not. Date messages come before situation messages, which is why position 10
// precedes 8 in the expected list.
TEST(TIcmsD3, D500CanceladoSoComCamposPermitidos) {
  TPeriodo p = periodoJaneiro();
  // Only the permitted fields, SUB aside (permitted in D400, not here), and a late date.
  std::vector<std::pair<size_t, std::string>> vazios;
  // Empties the forbidden fields that kD500 fills; positions 20 to 23 are already empty there.
  for (int n : {4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24}) vazios.push_back({n, ""});
  vazios.push_back({6, "02"});
  vazios.push_back({8, "A"});
  vazios.push_back({10, "01022024"});
  const std::string cancelado = comCampos(kD500, vazios);
  TIcmsD500 r(cancelado, &p, 4, nullptr, nullptr);
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{{10, kDataFim}, {8, kCancelado02}}));

  // Starts from the cancelled line and restores a valid date, so the value put in field 12 is the
  // single remaining violation.
  TIcmsD500 r03(comCampos(cancelado, {{6, "03"}, {8, ""}, {10, "15012024"}, {12, "100,00"}}), &p, 4, nullptr, nullptr);
  EXPECT_EQ(errosDoRegistro(r03), (std::vector<AchadoCampo>{{12, kCancelado03}}));
  EXPECT_TRUE(r03.GetCampo(11)->GetErro());
  // "3" is not "03": the field's own checks speak, the situation rule does not.
  TIcmsD500 r3(comCampos(cancelado, {{6, "3"}, {8, ""}, {10, "15012024"}, {12, "100,00"}}), &p, 4, nullptr, nullptr);
  auto todos = errosDoRegistro(r3);
  EXPECT_TRUE(camposCom(todos, kCancelado03).empty());
  // Without the cancellation rule, the emptied fields are required again. Position 13 is empty as
  // well but optional, so it is not listed.
  EXPECT_EQ(camposCom(todos, kRequerido), (std::vector<int32_t>{4, 11, 14, 15, 16, 17, 18, 19, 24}));
}

// A subclass with extension fields, as the extended layout builds them.
const TDescritorCampo kExtras[] = {
    {1000, "EXTRA_A", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "", 0, "Extra A."},
    {1001, "EXTRA_B", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "", 0, "Extra B."},
};
class D500Estendido : public TIcmsD500 {
 public:
  // The base constructor reads the ordinary fields first; the extras are then appended from the
  // same line.
  D500Estendido(const std::string& linha, TPeriodo* periodo)
      : TIcmsD500(linha, periodo, 1, nullptr, nullptr) {
    AdicionarCamposExtras(kExtras, std::size(kExtras), linha);
  }
};

// The cancellation rule must cover fields added by a subclass too. Extras are addressed by their
// descriptor number, both in GetCampo and in messages, without the shift of one that ordinary
// fields have.
TEST(TIcmsD3, D500CanceladoIncluiCamposExtras) {
  TPeriodo p = periodoJaneiro();
  std::vector<std::pair<size_t, std::string>> vazios;
  for (int n : {4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24}) vazios.push_back({n, ""});
  vazios.push_back({6, "02"});
  // The sample line already ends in a separator, so appending "|x|" gives "...||x|": the first
  // extra is empty and the second holds "x". That is why 1001 is reported and 1000 is not.
  D500Estendido r(comCampos(kD500, vazios) + "|x|", &p);
  // Stops the test if the extra was not loaded as expected, since the check on the messages would
  // then say nothing about the rule.
  ASSERT_EQ(r.GetCampo(1001)->GetValor(), "x");
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{{1001, kCancelado02}}));
}

}  // namespace
