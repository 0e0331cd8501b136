/*
 * Checks the D-block registers, D100 above all, by building a line, constructing the register and
 * comparing the findings of its validation as pairs of field number and text. The D100 tests start
 * from one valid line and replace fields by number, so each finding can be traced to the replaced
 * values. Operation, model and situation together decide which fields are required, which are
 * forbidden and whether dates and municipalities are examined. The fixture's period and reference
 * lists are handed to each register by address. The remaining tests cover simpler registers: a
 * date limit, appended references and an operation set from outside.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcmsD1.h"

namespace {

const std::string kRequerido = "É requerido.";
const std::string kTerceiros =
    "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar 'entrada/aquisição' "
    "(valor '0').";
const std::string kMunicipio =
    "O valor informado no campo deve existir na Tabela de Municípios do IBGE, possuindo 7 dígitos.";
const std::string kFimPeriodo = "Deve possuir data menor ou igual a data final do registro '0000'.";
// Parentheses matter here: they give 44 copies of '3', while braces would build a two-character
// string from the values 44 and '3'.
const std::string kChave = std::string(44, '3');

// The argument brings its own quotes around the code, so passing '02' (Documento cancelado) yields
// a text with two quotes before 02.
std::string semValor(const std::string& situacao) {
  return "Não deve conter informações se o código de situação igual a '" + situacao + "'.";
}

// A regular road freight note (model 08) acquired in January 2023, field by number.
std::map<int, std::string> camposD100() {
  // All 25 numbers are listed, the empty ones too, because montar writes only the entries it finds
  // and a left-out number would shift the later fields.
  return {{1, "D100"},      {2, "0"},      {3, "0"},       {4, "P001"},    {5, "08"},
          {6, "00"},        {7, "1"},      {8, ""},        {9, "123"},     {10, ""},
          {11, "05012023"}, {12, "06012023"}, {13, ""},    {14, ""},       {15, "100,00"},
          {16, ""},         {17, "0"},     {18, "100,00"}, {19, "100,00"}, {20, "12,00"},
          {21, "0,00"},     {22, "INF1"},  {23, ""},       {24, ""},       {25, ""}};
}

// The map iterates by ascending key, which puts the values in field order. The numbers themselves
// are not written, so keys must run without gaps: with 1, 2 and 4 the value of 4 would land in
// field 3.
std::string montar(const std::map<int, std::string>& campos) {
  std::string linha = "|";
  for (const auto& [numero, valor] : campos) linha += valor + "|";
  return linha;
}

// Replaces values in the default document by 1-based field number. An empty string blanks a field
// but keeps its place in the line.
std::string linhaD100(const std::map<int, std::string>& trocas = {}) {
  auto campos = camposD100();
  for (const auto& [numero, valor] : trocas) campos[numero] = valor;
  return montar(campos);
}

// gtest builds a new fixture for each test, so the lists start empty every time. Within one test
// they keep growing, as each call to criar passes the same two lists.
class RegistroD100 : public ::testing::Test {
 protected:
  std::unique_ptr<TIcmsD100> criar(const std::map<int, std::string>& trocas = {}) {
    return std::make_unique<TIcmsD100>(linhaD100(trocas), &periodo, 7, &refs0150, &refs0450);
  }
  TPeriodo periodo{20230101, 20230131};
  TStringList refs0150;
  TStringList refs0450;
};

TEST_F(RegistroD100, CarregaGuardaAOperacaoEAnexaReferencias) {
  auto r = criar({{2, "1"}});
  EXPECT_EQ(r->GetCodigoRegistro(), "D100");
  EXPECT_EQ(r->GetNivel(), 3);
  EXPECT_EQ(r->GetRegistroPai(), "D001");
  EXPECT_EQ(r->GetNumeroLinha(), 7);
  EXPECT_EQ(r->GetCOD_MOD(), "08");
  EXPECT_EQ(r->GetCOD_SIT(), "00");
  // The line holds 06012023 and the integer value is 20230106, with the year first, so that dates
  // can be compared as plain numbers.
  EXPECT_EQ(r->GetCampo(TIcmsD100::kDT_A_P)->GetValorInteiro(), 20230106);
  // Stored by the constructor, before anyone asks.
  EXPECT_EQ(r->TReg::GetIND_OPER(), 1);
  ASSERT_EQ(refs0150.Count(), 1);
  EXPECT_EQ(refs0150.Strings(0), "P001");
  ASSERT_EQ(refs0450.Count(), 1);
  EXPECT_EQ(refs0450.Strings(0), "INF1");

  // Empty, non-numeric and "2" all end up as 2. Setting 0 afterwards must not stick, since the
  // operation of a D100 comes from its own field.
  for (const char* indicador : {"", "X", "2"}) {
    auto s = criar({{2, indicador}, {4, ""}, {22, ""}});
    EXPECT_EQ(s->TReg::GetIND_OPER(), 2) << indicador;
    s->SetIND_OPER(0);
    EXPECT_EQ(s->GetIND_OPER(), 2) << indicador;
    EXPECT_EQ(s->TReg::GetIND_OPER(), 2) << indicador;
  }
  // Empty references are appended too.
  EXPECT_EQ(refs0150.Count(), 4);
  // The first document and the three from the loop make four entries, so index 3 is the last of
  // them, added from a blank field.
  EXPECT_EQ(refs0150.Strings(3), "");
  EXPECT_EQ(refs0450.Strings(3), "");
}

// The baseline for the tests below: the unmodified document has no findings, so those tests can
// compare the complete list after changing a few fields.
TEST_F(RegistroD100, DocumentoRegularSemAchados) {
  auto r = criar();
  EXPECT_EQ(errosDoRegistro(*r), std::vector<AchadoCampo>{});
  EXPECT_FALSE(r->GetErro());
}

TEST_F(RegistroD100, CamposRequeridosConformeSituacaoModeloEOperacao) {
  struct Caso {
    const char* modelo;
    const char* situacao;
    const char* operacao;
    int32_t indice;
    bool requerido;
  };
  using D = TIcmsD100;
  // Zero-based indices, one less than the field number: SER is field 7 and therefore index 6.
  const int32_t kSER = 6, kSUB = 7, kNUM_DOC = 8, kVL_DOC = 14, kIND_FRT = 16;
  // An unknown situation such as "XX" is treated like a regular document, and so is 01. The
  // operation matters as well: with "5", VL_DOC is not required even in situation 00.
  const Caso casos[] = {
      // The key: model 57 unless numbering is voided, in every situation.
      {"57", "00", "0", D::kCHV_CTE, true},
      {"57", "02", "0", D::kCHV_CTE, true},
      {"57", "08", "0", D::kCHV_CTE, true},
      {"57", "05", "0", D::kCHV_CTE, false},
      {"08", "00", "0", D::kCHV_CTE, false},
      // Situations 02 to 08 require only the identification.
      {"08", "02", "0", kSER, true},
      {"08", "02", "0", kNUM_DOC, true},
      {"08", "02", "0", D::kCOD_SIT, true},
      {"08", "02", "0", kSUB, false},
      {"08", "02", "0", D::kDT_DOC, false},
      {"08", "03", "0", D::kDT_A_P, false},
      {"08", "05", "0", kVL_DOC, false},
      {"08", "05", "0", D::kCOD_PART, false},
      {"08", "06", "0", D::kCOD_PART, true},
      {"08", "07", "1", D::kCOD_PART, true},
      {"08", "08", "0", D::kCOD_PART, true},
      {"08", "07", "0", D::kDT_DOC, false},
      {"08", "06", "0", kVL_DOC, false},
      // Regular documents: DT_A_P only on acquisitions.
      {"08", "00", "0", D::kDT_A_P, true},
      {"08", "00", "1", D::kDT_A_P, false},
      {"08", "00", "X", D::kDT_A_P, false},
      {"08", "XX", "0", D::kDT_A_P, true},
      {"08", "01", "0", kSER, false},
      // Model 63 spares the participant, and the freight kind on services rendered.
      {"63", "00", "0", D::kCOD_PART, false},
      {"63", "00", "1", kIND_FRT, false},
      {"63", "00", "0", kIND_FRT, true},
      {"08", "00", "1", D::kCOD_PART, true},
      {"08", "00", "1", kIND_FRT, true},
      {"08", "00", "1", kVL_DOC, true},
      {"08", "00", "5", kVL_DOC, false},
  };
  for (const Caso& c : casos) {
    // The replaced values may make the document inconsistent, which does no harm because only the
    // required rule is asked and Validar is not called.
    auto r = criar({{2, c.operacao}, {5, c.modelo}, {6, c.situacao}});
    EXPECT_EQ(r->CampoObrigatorio(c.indice), c.requerido)
        << c.modelo << " " << c.situacao << " " << c.operacao << " field " << c.indice + 1;
  }
}

TEST_F(RegistroD100, RequeridosVazios) {
  // The base check asks the register's own rule.
  auto bpe = criar({{2, "1"}, {4, ""}, {5, "63"}, {17, ""}, {24, "3550308"}, {25, "3550308"}});
  // Model 63 with operation 1 may leave participant and freight kind blank. Filtering by the text
  // keeps other kinds of finding out of the comparison.
  EXPECT_EQ(camposCom(errosDoRegistro(*bpe), kRequerido), std::vector<int32_t>{});
  auto rodoviario = criar({{2, "1"}, {4, ""}, {17, ""}});
  // The same two blanks under the default model 08 are both reported, which shows that the
  // exemption comes from the model and not from the operation.
  EXPECT_EQ(camposCom(errosDoRegistro(*rodoviario), kRequerido), (std::vector<int32_t>{4, 17}));
  auto aquisicao = criar({{12, ""}});
  EXPECT_EQ(errosDoRegistro(*aquisicao), (std::vector<AchadoCampo>{{12, kRequerido}}));
  // A complementary document needs its participant but no date.
  auto complementar = criar({{4, ""}, {6, "06"}, {11, ""}});
  // The blank document date brings neither a required finding nor one about the period, so the
  // regular date checks do not apply to situation 06.
  EXPECT_EQ(errosDoRegistro(*complementar), (std::vector<AchadoCampo>{{4, kRequerido}}));
}

TEST_F(RegistroD100, EmissaoPorTerceirosSoEmAquisicao) {
  struct Caso {
    const char* operacao;
    const char* emitente;
    std::vector<AchadoCampo> esperado;
  };
  // An issuer of "1" is accepted with operation "0" and reported with "1" or with a blank
  // operation. The blank case also gets the ordinary required finding, which comes first because
  // field checks precede the register rules.
  const Caso casos[] = {
      {"0", "1", {}},
      {"1", "1", {{3, kTerceiros}}},
      {"", "1", {{2, kRequerido}, {3, kTerceiros}}},
      {"1", "0", {}},
      // Only the exact text "1" counts as issued by third parties.
      {"1",
       "1 ",
       {{3, "Possui mais caracteres do que o permitido."},
        {3, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD."}}},
  };
  for (const Caso& c : casos) {
    auto r = criar({{2, c.operacao}, {3, c.emitente}});
    EXPECT_EQ(errosDoRegistro(*r), c.esperado) << c.operacao << "/" << c.emitente;
    // Comparing through std::string looks at the characters, not at the pointers. The case with
    // the trailing space is thereby left out, as its findings come from the field check.
    if (c.emitente == std::string("1") && c.operacao != std::string("0")) {
      EXPECT_TRUE(r->GetErro());
      EXPECT_TRUE(r->GetCampo(TIcmsD100::kIND_OPER)->GetErro());
      // The finding is listed under field 3, but the error flag goes to the operation in field 2.
      // Code that looks only at flags will point to a different field than the message does.
      EXPECT_FALSE(r->GetCampo(TIcmsD100::kIND_EMIT)->GetErro());
    }
  }
}

TEST_F(RegistroD100, SituacaoCanceladaProibeValoresExcetoIdentificacao) {
  // Identification fields filled (SUB and a date after the period too): only
  // VL_DOC is reported, and no date check runs.
  std::map<int, std::string> cancelado;
  // Fills all 25 positions first, so that the assignments below can name only the fields that
  // matter without leaving gaps in the line.
  for (int n = 1; n <= 25; ++n) cancelado[n] = "";
  cancelado[1] = "D100";
  cancelado[2] = "0";
  cancelado[3] = "0";
  cancelado[5] = "08";
  cancelado[6] = "02";
  cancelado[7] = "1";
  cancelado[8] = "2";
  cancelado[9] = "55";
  cancelado[11] = "15022023";
  cancelado[15] = "100,00";
  // The document date of 15 February lies after the end of the period, 31 January, and would be
  // reported on a regular document. Here the cancelled situation leaves only the amount in field
  // 15 to report.
  TIcmsD100 r(montar(cancelado), &periodo, 3, &refs0150, &refs0450);
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{
                           {15, "Não deve conter informações se o código de situação igual a ''02' (Documento "
                                "cancelado)'."}}));
  EXPECT_TRUE(r.GetErro());
  EXPECT_TRUE(r.GetCampo(14)->GetErro());

  // Every filled field gets its own message, in field order.
  auto regular = criar({{6, "03"}, {12, ""}, {22, ""}});
  const std::string t = semValor("'03' (Escrituração extemporânea de documento cancelado)");
  // Of the default values, those in the identification fields are allowed. The rest are reported
  // even when they hold "0" or "0,00", as fields 17 and 21 do: what counts is that the field has
  // text, not its amount.
  EXPECT_EQ(errosDoRegistro(*regular),
            (std::vector<AchadoCampo>{{4, t}, {15, t}, {17, t}, {18, t}, {19, t}, {20, t}, {21, t}}));
}

TEST_F(RegistroD100, ChaveSoProibidaNaNumeracaoInutilizada) {
  struct Caso {
    const char* situacao;
    std::vector<AchadoCampo> esperado;
  };
  const Caso casos[] = {
      {"02", {}},
      {"03", {}},
      {"04", {}},
      {"05", {{10, semValor("'05' (NF-e ou CT-e - Numeração inutilizada)")}}},
  };
  for (const Caso& c : casos) {
    // Entries 1 to 10 are given here and the loop below adds blanks up to 25, so the key is the
    // only value that can be forbidden.
    std::map<int, std::string> campos = {{1, "D100"}, {2, "1"},  {3, "0"},     {4, ""},  {5, "57"},
                                         {6, c.situacao}, {7, "1"}, {8, ""}, {9, "9"},   {10, kChave}};
    for (int n = 11; n <= 25; ++n) campos[n] = "";
    TIcmsD100 r(montar(campos), &periodo, 3, &refs0150, &refs0450);
    EXPECT_EQ(errosDoRegistro(r), c.esperado) << c.situacao;
    // The flag on the key must agree with the table: set for situation 05 and clear for 02, 03 and
    // 04.
    EXPECT_EQ(r.GetCampo(TIcmsD100::kCHV_CTE)->GetErro(), !c.esperado.empty()) << c.situacao;
  }
  // Situations 06 to 08 forbid nothing.
  auto complementar = criar({{6, "07"}});
  // The complete default document passes in situation 07, although amounts and dates go beyond
  // what this situation requires.
  EXPECT_EQ(errosDoRegistro(*complementar), std::vector<AchadoCampo>{});
}

TEST_F(RegistroD100, DatasDoDocumentoRegular) {
  struct Caso {
    const char* operacao;
    const char* emissao;
    const char* aquisicao;
    std::vector<AchadoCampo> esperado;
  };
  // Four rules meet in this table: the order of the two dates, the limit of the period for each,
  // and at least one date inside it. The last belongs to no single field and is reported under
  // number 0.
  const std::string posterior = "Deve possuir data posterior ou igual a data do campo 11 - DT_DOC.";
  const std::string periodo2 =
      "Pelo menos um dos dois campos data (11 - DT_DOC e 12 - DT_A_P) deve possuir data dentro do período descrito "
      "no registro '0000'.";
  // The limit on the second date holds only for operation "0": 1 February is reported there and
  // passes with "1", where the document date is inside the period. Two dates in December 2022
  // respect order and limit, yet neither is inside the period. Two blank dates fail that rule too.
  const Caso casos[] = {
      {"0", "10012023", "09012023", {{12, posterior}}},
      {"0", "10012023", "10012023", {}},
      {"0", "10122022", "20122022", {{0, periodo2}}},
      {"0", "10012023", "01022023", {{12, kFimPeriodo}}},
      {"1", "10012023", "01022023", {}},
      {"1", "01022023", "02022023", {{0, periodo2}, {11, kFimPeriodo}}},
      {"1", "", "", {{11, kRequerido}, {0, periodo2}}},
  };
  for (const Caso& c : casos) {
    auto r = criar({{2, c.operacao}, {11, c.emissao}, {12, c.aquisicao}});
    EXPECT_EQ(errosDoRegistro(*r), c.esperado) << c.operacao << " " << c.emissao << " " << c.aquisicao;
  }
  auto r = criar({{11, "10012023"}, {12, "09012023"}});
  // Called only to run the validation. The finding names field 12, but both dates are flagged,
  // because either one could be the wrong one.
  errosDoRegistro(*r);
  EXPECT_TRUE(r->GetCampo(TIcmsD100::kDT_DOC)->GetErro());
  EXPECT_TRUE(r->GetCampo(TIcmsD100::kDT_A_P)->GetErro());
}

TEST_F(RegistroD100, MunicipiosDosDocumentosEletronicos) {
  struct Caso {
    const char* modelo;
    const char* situacao;
    const char* origem;
    const char* destino;
    std::vector<int32_t> esperado;
  };
  // Only codes with seven digits pass: a blank, three digits or eight are reported. The check is
  // skipped in situations 03 and 05 and for model 08, while 06 and an unknown situation keep it.
  // The model must match exactly, so "57 " with a space does not count.
  const Caso casos[] = {
      {"57", "00", "", "3550308", {24}},
      {"57", "00", "3550308", "9999999", {}},
      {"57", "03", "", "", {}},
      {"57", "05", "", "", {}},
      {"63", "00", "123", "35503081", {24, 25}},
      {"67", "06", "", "", {24, 25}},
      {"67", "XX", "3550308", "", {25}},
      {"08", "00", "123", "", {}},
      {"57 ", "00", "", "", {}},
  };
  for (const Caso& c : casos) {
    // The key is filled in every case, and camposCom keeps only the municipality findings, so
    // complaints about other fields do not disturb the table.
    auto r = criar({{5, c.modelo}, {6, c.situacao}, {10, kChave}, {24, c.origem}, {25, c.destino}});
    EXPECT_EQ(camposCom(errosDoRegistro(*r), kMunicipio), c.esperado) << c.modelo << " " << c.situacao;
    for (int32_t numero : c.esperado) EXPECT_TRUE(r->GetCampo(numero - 1)->GetErro());
  }
}

// An extended D100 with two extension fields; it allows the first on cancelled documents.
const TDescritorCampo kExtrasD100[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "Identificação."},
    {1001, "OBS_QV", TTipoCampo::Alfa, 0, 0, 20, 3, 0, "", 0, "Observação."},
    {1002, "VL_QV", TTipoCampo::Alfa, 0, 0, 20, 3, 0, "", 0, "Valor."},
};

// Stands for a register that extends the D100 layout. The rules for cancelled documents live in
// the base class, and this class only widens the set of permitted names.
class D100Estendido : public TIcmsD100 {
 public:
  D100Estendido(const std::string& linha, TPeriodo* periodo, TStringList* a, TStringList* b)
      : TIcmsD100(linha, periodo, 2, a, b) {
    // Runs after the base constructor has loaded the standard fields, and reads the extra ones
    // from the same line.
    AdicionarCamposExtras(kExtrasD100, std::size(kExtrasD100), linha);
  }
  // Permits IDE_QV and OBS_QV and leaves the other names to the base rule. VL_QV is in neither
  // set, so it remains forbidden on a cancelled document.
  bool CampoPermitidoCancelado(const std::string& nome) override {
    return nome == "IDE_QV" || nome == "OBS_QV" || TIcmsD100::CampoPermitidoCancelado(nome);
  }
};

TEST_F(RegistroD100, SubclassePermiteSeusCamposEAsRegrasUsamNaCancelada) {
  std::map<int, std::string> campos;
  for (int n = 1; n <= 25; ++n) campos[n] = "";
  campos[1] = "D100";
  campos[2] = "0";
  campos[3] = "0";
  campos[5] = "08";
  campos[6] = "02";
  campos[7] = "1";
  campos[9] = "10";
  // The built line ends with a separator, so the three values fall into the three extra fields in
  // descriptor order.
  D100Estendido r(montar(campos) + "x|nota|12,5|", &periodo, &refs0150, &refs0450);
  ASSERT_EQ(r.GetCampo(1002)->GetValor(), "12,5");
  // IDE_QV and OBS_QV are filled as well but not reported, which shows that the base validation
  // calls the override. The only finding is VL_QV, listed under its descriptor number 1002.
  EXPECT_EQ(errosDoRegistro(r), (std::vector<AchadoCampo>{{1002, semValor("'02' (Documento cancelado)")}}));
  // Names are compared with their case, so "ser" is not the permitted SER. The qualified call
  // below bypasses the override and shows that the base rule does not know OBS_QV.
  EXPECT_FALSE(r.CampoPermitidoCancelado("ser"));
  EXPECT_FALSE(r.TIcmsD100::CampoPermitidoCancelado("OBS_QV"));
}

TEST(RegistrosD162D180, DataDoDocumentoAteOFimDoPeriodo) {
  TPeriodo periodo{20230101, 20230131};
  // The date goes into field 5 here and into field 16 of D180. These are the numbers the table
  // expects in the findings.
  auto d162 = [&](const std::string& data) -> std::unique_ptr<TReg> {
    return std::make_unique<TIcmsD162>("|D162|01|1|123|" + data + "|10,00|10,00|3|5,00|4,00|", &periodo, 9);
  };
  auto d180 = [&](const std::string& data) -> std::unique_ptr<TReg> {
    return std::make_unique<TIcmsD180>("|D180|1|0|11222333000181|SP||3550308|11222333000181|SP||3550308|08|1||77|" +
                                           data + "|10,00|",
                                       &periodo, 9);
  };
  struct Caso {
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    int32_t campo;
  };
  // 31012023 equals the end of the period and passes; 01022023 is one day later and gives a single
  // finding on the date field.
  for (const Caso& c : {Caso{d162, 5}, Caso{d180, 16}}) {
    auto dentro = c.criar("31012023");
    EXPECT_EQ(errosDoRegistro(*dentro), std::vector<AchadoCampo>{}) << dentro->GetCodigoRegistro();
    auto depois = c.criar("01022023");
    EXPECT_EQ(errosDoRegistro(*depois), (std::vector<AchadoCampo>{{c.campo, kFimPeriodo}})) << depois->GetCodigoRegistro();
    EXPECT_TRUE(depois->GetCampo(c.campo - 1)->GetErro());
  }
  // An empty optional date of D162 is not after the period.
  auto vazia = d162("");
  EXPECT_EQ(errosDoRegistro(*vazia), std::vector<AchadoCampo>{});
}

TEST(FilhosD100, AnexamSuasReferenciasMesmoVazias) {
  TPeriodo periodo{20230101, 20230131};
  struct Caso {
    std::function<std::unique_ptr<TReg>(TStringList*)> criar;
    const char* codigo;
    std::vector<std::string> esperado;
  };
  // Registers with two references, such as D130 and D170, append both to the same list in field
  // order. A blank keeps its place, so D170 gives an empty string followed by "REDE".
  const Caso casos[] = {
      {[&](TStringList* l) { return std::make_unique<TIcmsD110>("|D110|1|ITEM7|50,00||", &periodo, 1, l); }, "D110",
       {"ITEM7"}},
      {[&](TStringList* l) {
         return std::make_unique<TIcmsD130>("|D130|CONS|REDE|0|3550308|3304557||90,00||||||SP|", &periodo, 1, l);
       },
       "D130",
       {"CONS", "REDE"}},
      {[&](TStringList* l) {
         return std::make_unique<TIcmsD130>("|D130|||0|3550308|3304557||90,00||||||SP|", &periodo, 1, l);
       },
       "D130",
       {"", ""}},
      {[&](TStringList* l) { return std::make_unique<TIcmsD140>("|D140|CONS|3550308|3304557|0|", &periodo, 1, l); },
       "D140",
       {"CONS"}},
      {[&](TStringList* l) { return std::make_unique<TIcmsD170>("|D170||REDE|3550308|", &periodo, 1, l); }, "D170",
       {"", "REDE"}},
      {[&](TStringList* l) {
         return std::make_unique<TIcmsD190>("|D190|000|5353|12,00|100,00|100,00|12,00|0,00|OBS1|", &periodo, 1, l);
       },
       "D190",
       {"OBS1"}},
      {[&](TStringList* l) { return std::make_unique<TIcmsD195>("|D195|OBS2|texto|", &periodo, 1, l); }, "D195",
       {"OBS2"}},
      {[&](TStringList* l) { return std::make_unique<TIcmsD197>("|D197|SP10090001|x||", &periodo, 1, l); }, "D197",
       {""}},
  };
  for (const Caso& c : casos) {
    TStringList lista;  // unsorted: every append shows
    auto r = c.criar(&lista);
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    std::vector<std::string> obtido;
    for (int i = 0; i < lista.Count(); ++i) obtido.push_back(lista.Strings(i));
    EXPECT_EQ(obtido, c.esperado) << c.codigo;
  }
}

TEST(FilhosD100, CarregamSemRegrasProprias) {
  TPeriodo periodo{20230101, 20230131};
  TIcmsD161 d161("|D161|0|11222333000181||3550308|||3304557|", &periodo, 4);
  EXPECT_EQ(d161.GetRegistroPai(), "D160");
  EXPECT_EQ(d161.GetNivel(), 5);
  // The consecutive separators stand for blank fields and must be counted: the last value is field
  // 8, at index 7.
  EXPECT_EQ(d161.GetCampo(7)->GetValor(), "3304557");
  EXPECT_EQ(errosDoRegistro(d161), std::vector<AchadoCampo>{});
  // Obligation 2 fields follow the operation the file hands down from D100.
  TIcmsD120 d120("|D120|3550308||ABC1234|SP|", &periodo, 5);
  EXPECT_EQ(errosDoRegistro(d120), std::vector<AchadoCampo>{});
  // Here, unlike in D100, the operation set from outside takes effect. The same line had no
  // findings before the call, and afterwards its blank field 3 is required, so the operation has
  // to be set before validating.
  d120.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(d120), (std::vector<AchadoCampo>{{3, kRequerido}}));
}

}  // namespace
