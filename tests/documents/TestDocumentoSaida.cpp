// The sales documents read from small family files: the consumer summaries
// (C300 with C310, C350 with C370), the cash-register coupon (C400, C405,
// C420 totalisers, C425 items) and its value, the sale's C100 and D100 fields,
// the cargo (D160, D162), QV100 and QV400, the sale's PIS/COFINS surcharges,
// the coupon and summary records themselves, and the road of each kind of
// sale to the sales booking through the booking seam.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaida1.h"
#include "TItemSped1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"

namespace {

// Puts three catalogue lines ahead of the document lines, so the first document line has register
// number 3, counted from 0. The transport test relies on this, because cargoes are keyed by
// register number: another catalogue line here would shift the keys it expects. The line builders
// below produce the document lines, a CenarioDocumento loads the result, and the tests either
// inspect a document already read or run one through Processa to a fake booking.
std::vector<std::string> arquivo(const std::vector<std::string>& documento) {
  std::vector<std::string> linhas = {linha0000(), linha0150("P1", "12345678000195"), linha0200("A1")};
  linhas.insert(linhas.end(), documento.begin(), documento.end());
  linhas.push_back("|9999|20|");
  return linhas;
}

// The sale differs from a purchase header by IND_OPER 1, the company's own issue (IND_EMIT 0) and
// an outgoing CFOP; mudancas replaces single columns.
std::string c100(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC100,
               comValores({{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                           {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "10"}, {"DT_DOC", "04032023"},
                           {"DT_E_S", "05032023"}, {"VL_DOC", "100,00"}, {"HIST_IDE", "1"}, {"CFOP", "5102"}},
                          mudancas));
}

std::string c170(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170,
               comValores({{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_ITEM", "100,00"}, {"CFOP", "5102"}}, mudancas));
}

// The first number has leading zeros and the last has none, so the tests also cover comparing the
// two as numbers and not as text.
std::string c300(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC300,
               comValores({{"COD_MOD", "02"}, {"SER", "D"}, {"SUB", "1"}, {"NUM_DOC_INI", "000123"},
                           {"NUM_DOC_FIN", "130"}, {"DT_DOC", "07032023"}, {"VL_DOC", "350,50"}, {"HIST_IDE", "7"},
                           {"COD_CCD", "11"}, {"COD_CCC", "12"}, {"CFOP", "5102"}, {"OBS", "Resumo"}},
                          mudancas));
}

std::string c310(const char* numero) { return linha(kLeiauteQVC310, {{"NUM_DOC_CANC", numero}}); }

// The cash-register number 7 is what later becomes the document's series.
std::string c400() {
  return linha(kLeiauteQVC400, {{"COD_MOD", "2D"}, {"ECF_MOD", "MOD-X"}, {"ECF_FAB", "FAB123"}, {"ECF_CX", "7"}});
}

// The first and last coupon numbers, 850 and 900, become the document's number and final number,
// and VL_BRT is the gross sale from which the coupon's value starts.
std::string c405(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC405,
               comValores({{"DT_DOC", "08032023"}, {"CRO", "3"}, {"CRZ", "250"}, {"NUM_COO_FIN", "900"},
                           {"GT_FIN", "50000,00"}, {"VL_BRT", "1000,00"}, {"HIST_IDE", "4"}, {"COD_CCD", "21"},
                           {"COD_CCC", "22"}, {"CFOP", "5405"}, {"VL_A_VISTA", "800,00"}, {"NUM_COO_INI", "850"},
                           {"OBS", "Reducao"}},
                          mudancas));
}

// The code chooses the effect of the line: a tax rate such as "01T1700", a group letter such as
// "F1", or a named total such as "DT".
std::string c420(const char* codigo, const char* valor) {
  return linha(kLeiauteQVC420, {{"COD_TOT_PAR", codigo}, {"VLR_ACUM_TOT", valor}});
}

// Only the two bases vary, because they decide which of the two lists a line reaches; the rates
// are fixed.
std::string qv400(const char* irpj, const char* csll) {
  return linha(kLeiauteQV400, {{"REG", "_QV_400_"}, {"VL_BC_IRPJ", irpj}, {"ALIQ_IRPJ", "15,00"},
                               {"VL_BC_CSLL", csll}, {"ALIQ_CSLL", "9,00"}});
}

std::string d100(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVD100,
               comValores({{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "57"},
                           {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "77"}, {"DT_DOC", "04032023"},
                           {"DT_A_P", "05032023"}, {"VL_DOC", "500,00"}, {"HIST_IDE", "1"}, {"CFOP", "5353"},
                           {"SERV_SUBCONTRAT", "1"}},
                          mudancas));
}

// The letter is only a label: the document keys a cargo by its register number and not by this
// text.
std::string d160(const char* despacho) { return linha(kLeiauteQVD160, {{"DESPACHO", despacho}}); }
// The number identifies the carried document in the checks, so its place under a cargo can be
// followed.
std::string d162(const char* numero) { return linha(kLeiauteQVD162, {{"COD_MOD", "55"}, {"NUM_DOC", numero}}); }

TEST(CupomFiscal, ValorLiquidoSomaAcrescimosEDescontaCancelamentos) {
  using Definir = void (TCupomFiscal::*)(const std::string&);
  // Each case lists setter and text pairs. The fourth traces the whole formula: 1000 + 10 + 1 + 2
  // of surcharges, less 30 + 3 of discounts and 4 + 5 + 20 of cancellations, gives 951. The result
  // is not cut at zero: 10 - 25.5 stays -15.5. In the last case seven other totals are set and the
  // value remains 100, VL_BRT among them, since the formula starts from SetValorVendaBruta.
  const struct {
    const char* caso;
    std::vector<std::pair<Definir, const char*>> totais;
    double esperado;
  } casos[] = {
      {"so a venda bruta", {{&TCupomFiscal::SetValorVendaBruta, "1000"}}, 1000.0},
      {"cancelada por inteiro", {{&TCupomFiscal::SetValorVendaBruta, "1000"}, {&TCupomFiscal::SetTotalCanT, "1000"}},
       0.0},
      {"negativa fica negativa", {{&TCupomFiscal::SetValorVendaBruta, "10"}, {&TCupomFiscal::SetTotalDS, "25,5"}},
       -15.5},
      {"acrescimos e descontos",
       {{&TCupomFiscal::SetValorVendaBruta, "1000"},
        {&TCupomFiscal::SetTotalAT, "10"},
        {&TCupomFiscal::SetTotalAS, "1"},
        {&TCupomFiscal::SetTotalAO, "2"},
        {&TCupomFiscal::SetTotalDT, "30"},
        {&TCupomFiscal::SetTotalDO, "3"},
        {&TCupomFiscal::SetTotalCanS, "4"},
        {&TCupomFiscal::SetTotalCanO, "5"},
        {&TCupomFiscal::SetTotalCanT, "20"}},
       951.0},
      {"totais que nao entram",
       {{&TCupomFiscal::SetValorVendaBruta, "100"},
        {&TCupomFiscal::SetTotalIOF, "1"},
        {&TCupomFiscal::SetTotalF, "2"},
        {&TCupomFiscal::SetTotalI, "3"},
        {&TCupomFiscal::SetTotalN, "4"},
        {&TCupomFiscal::SetTotalS, "5"},
        {&TCupomFiscal::SetTotalOPNF, "6"},
        {&TCupomFiscal::SetVL_BRT, "7"}},
       100.0},
  };
  for (const auto& c : casos) {
    // A new coupon for each case keeps the totals of the previous one out of the sum.
    TCupomFiscal cupom;
    for (const auto& [definir, texto] : c.totais) (cupom.*definir)(texto);
    EXPECT_DOUBLE_EQ(cupom.ValorLiquido(), c.esperado) << c.caso;
  }
}

TEST(CupomFiscal, RegistrosGuardamTextosELeemValores) {
  TCupomFiscal cupom;
  cupom.SetTotalAT("12,5");
  EXPECT_DOUBLE_EQ(cupom.GetTotalAT(), 12.5);
  // Text longer than the field is cut and not refused: 25 characters leave 20.
  cupom.SetECF_FAB(std::string(25, 'F'));
  EXPECT_EQ(cupom.GetECF_FAB(), std::string(20, 'F'));
  cupom.SetCRZ("1234567");  // six characters kept
  EXPECT_EQ(cupom.GetCRZ(), 123456u);

  TResumoDiario resumo;
  // A decimal point and a decimal comma must both be read as 12.5.
  resumo.SetVL_ICMS("12.5");
  EXPECT_DOUBLE_EQ(resumo.GetVL_ICMS(), 12.5);
  // The import file writes a comma: the cents are kept.
  resumo.SetVL_ICMS("12,5");
  EXPECT_DOUBLE_EQ(resumo.GetVL_ICMS(), 12.5);
  // This summary joins the cancelled numbers in the order they arrive.
  for (const char* numero : {"7", "8", "9"}) resumo.AdicionarCancelado(numero);
  EXPECT_EQ(resumo.GetNUM_DOC_CANC(), "7,8,9");

  TGrupoItens grupo;
  grupo.SetNOM_ADQ(std::string(80, 'N'));
  EXPECT_EQ(grupo.GetNOM_ADQ(), std::string(70, 'N'));
  // The group keeps repeated codes and the order of arrival, so B2, A1, B2 gives three entries
  // starting with B2. Sorting or dropping duplicates would lose an item.
  for (const char* codigo : {"B2", "A1", "B2"}) {
    auto item = std::make_unique<TItemSaidaSped>();
    item->SetCOD_ITEM(codigo);
    grupo.AdicionarItem(std::move(item));
  }
  ASSERT_EQ(grupo.GetItens()->Count(), 3);
  EXPECT_EQ(grupo.GetItens()->Strings(0), "B2");
  EXPECT_EQ(grupo.GetItens()->Strings(1), "A1");
}

TEST(DocumentoSaida, ResumoDeNotasDeConsumidorComCancelados) {
  // The cancelled numbers arrive unsorted and with 5 repeated; the document's list sorts them and
  // keeps 5 once, giving "3,5".
  CenarioDocumento c(arquivo({c300(), c310("5"), c310("3"), c310("5")}));
  auto d = c.Ler<TDocumentoSaida>();
  EXPECT_EQ(d->GetCOD_MOD(), "02");
  EXPECT_EQ(d->GetSER(), "D");
  EXPECT_EQ(d->GetNUM_DOC(), 123);
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 130u);
  EXPECT_EQ(d->GetDT_DOC(true), 20230307);
  // The C300 built here has no separate entry or exit date, so the document date serves for both.
  EXPECT_EQ(d->GetDataEntradaSaida(), "07032023");
  EXPECT_DOUBLE_EQ(d->GetVL_DOC(), 350.5);
  EXPECT_EQ(d->GetSiglaEspecie(), "RMD");
  EXPECT_EQ(d->GetCFOP(), 5102);
  EXPECT_EQ(d->GetHIST_IDE(), "7");
  EXPECT_EQ(d->GetOBS(), "Resumo");
  EXPECT_EQ(d->GetTIP_FAT(), 1);
  EXPECT_EQ(d->GetCOD_CCD(), 11);
  EXPECT_EQ(d->GetCOD_CCC(), 12);
  // The operation and the situation are not columns given by c300, so these values must come from
  // the document itself.
  EXPECT_EQ(d->GetIND_OPER(), 1);
  EXPECT_EQ(d->GetCOD_SIT(), 0);
  ASSERT_EQ(d->GetDocumentosCancelados()->Count(), 2);
  EXPECT_EQ(d->GetDocumentosCancelados()->Strings(0), "3");
  EXPECT_EQ(d->GetNumerosCancelados(), "3,5");

  // A final number is kept only when it differs from the first, 123. Equal numbers, with or
  // without leading zeros, and a blank one give 0, which means a single document.
  const struct {
    const char* final;
    uint32_t esperado;
  } finais[] = {{"123", 0}, {"000123", 0}, {"", 0}, {"124", 124}};
  for (const auto& f : finais) {
    CenarioDocumento unico(arquivo({c300({{"NUM_DOC_FIN", f.final}})}));
    auto u = unico.Ler<TDocumentoSaida>();
    EXPECT_EQ(u->GetNUM_DOC_FIN(), f.esperado) << f.final;
    EXPECT_EQ(u->GetNumerosCancelados(), "");
  }

  // The booking writes the joined numbers to a memo: all of them are kept.
  CenarioDocumento muitos(arquivo({c300(), c310("100001"), c310("100002"), c310("100003"), c310("100004")}));
  EXPECT_EQ(muitos.Ler<TDocumentoSaida>()->GetNumerosCancelados(), "100001,100002,100003,100004");
}

TEST(DocumentoSaida, NotaDeConsumidorComSeusItens) {
  // The C350 line gives neither a model nor an operation, yet the document must report "02" and 1.
  // The C370 names item A1, so its unit can be taken from the catalogue.
  CenarioDocumento c(arquivo(
      {linha(kLeiauteQVC350, {{"SER", "U"}, {"NUM_DOC", "42"}, {"DT_DOC", "09032023"}, {"VL_MERC", "99,00"},
                              {"VL_DOC", "90,00"}, {"VL_DESC", "9,00"}, {"HIST_IDE", "3"}, {"COD_CCD", "31"},
                              {"COD_CCC", "32"}, {"CFOP", "5102"}, {"TIP_FAT", "2"}, {"OBS", "Consumidor"}}),
       linha(kLeiauteQVC370, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "2,000"}, {"UNID", "UN"},
                              {"VL_ITEM", "99,00"}, {"VL_DESC", "9,00"}, {"CFOP", "5101"}, {"CST_ICMS", "000"},
                              {"VL_BC_ICMS", "90,00"}, {"ALIQ_ICMS", "17,00"}, {"ENQ_PIS_COFINS", "02"},
                              {"TIP_PROD_PIS_COFINS", "5"}})}));
  auto d = c.Ler<TDocumentoSaida>();
  EXPECT_EQ(d->GetCOD_MOD(), "02");
  EXPECT_EQ(d->GetSER(), "U");
  EXPECT_EQ(d->GetNUM_DOC(), 42);
  EXPECT_EQ(d->GetDT_DOC(true), 20230309);
  // The document value is the one after the discount: 99 - 9 = 90.
  EXPECT_DOUBLE_EQ(d->GetVL_DOC(), 90.0);
  EXPECT_DOUBLE_EQ(d->GetVL_DESC(), 9.0);
  EXPECT_EQ(d->GetSiglaEspecie(), "NF");
  EXPECT_EQ(d->GetTIP_FAT(), 2);
  EXPECT_EQ(d->GetOBS(), "Consumidor");
  EXPECT_EQ(d->GetCOD_CCD(), 31);
  EXPECT_EQ(d->GetCOD_CCC(), 32);
  EXPECT_EQ(d->GetIND_OPER(), 1);
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 0u);
  ASSERT_EQ(d->GetItens()->Count(), 1);
  EXPECT_EQ(d->GetItens()->Strings(0), "A1");
  // The cast checks the class of the item as well as reaching its fields; a null result stops the
  // test before it is used.
  auto* item = dynamic_cast<TItemNormal*>(d->GetItens()->Objects(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetUNID_INV(), "UN");  // from its 0200
  EXPECT_EQ(item->GetClassificacaoItem(), 4);
  EXPECT_DOUBLE_EQ(item->GetQTD(), 2.0);
  EXPECT_DOUBLE_EQ(item->GetVL_ITEM(), 99.0);
  EXPECT_DOUBLE_EQ(item->GetVL_DESC(), 9.0);
  EXPECT_EQ(item->GetCST_ICMS(), 0);
  EXPECT_DOUBLE_EQ(item->GetVL_BC_ICMS(), 90.0);
  EXPECT_DOUBLE_EQ(item->GetALIQ_ICMS(), 17.0);
  EXPECT_EQ(item->GetIND_MOV(), 0);
  EXPECT_EQ(item->GetENQ_PIS_COFINS(false), 2);
  EXPECT_EQ(item->GetTIP_PROD_PIS_COFINS(), 0);  // C370 leaves it
  // The item does not belong to a coupon, so it carries no cash-register model. The C425 item in
  // the next test does.
  EXPECT_EQ(item->GetECF_MOD_DOC(), "");
}

TEST(DocumentoSaida, CupomFiscalDaReducaoZ) {
  // The registers depend on the order: C400 describes the machine, C405 opens the day's reduction,
  // and the C420 and C425 lines add to it. The code "can-t" is in lower case on purpose, to show
  // that case does not matter.
  CenarioDocumento c(arquivo(
      {c400(), c405(), c420("AT", "10"), c420("DT", "30"), c420("can-t", "20"), c420("OPNF", "5"),
       linha(kLeiauteQVC425, {{"COD_ITEM", "A1"}, {"QTD", "3"}, {"UNID", "UN"}, {"VL_ITEM", "90,00"},
                              {"CFOP", "5405"}, {"CST_ICMS", "060"}, {"ENQ_PIS_COFINS", "61"},
                              {"VL_DESC", "10,50"}, {"TIP_PROD_PIS_COFINS", "04"}})}));
  auto d = c.Ler<TDocumentoSaida>();
  const TCupomFiscal* cupom = d->GetCupomFiscal();
  ASSERT_NE(cupom, nullptr);
  EXPECT_EQ(d->GetCOD_MOD(), "2D");
  // The series is the cash-register number from the C400.
  EXPECT_EQ(d->GetSER(), "7");
  EXPECT_EQ(cupom->GetECF_MOD(), "MOD-X");
  EXPECT_EQ(cupom->GetECF_FAB(), "FAB123");
  EXPECT_EQ(cupom->GetECF_CX(), 7);
  EXPECT_EQ(d->GetDT_DOC(true), 20230308);
  EXPECT_EQ(d->GetNUM_DOC(), 850);
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 900u);
  EXPECT_EQ(d->GetCFOP(), 5405);
  EXPECT_EQ(d->GetHIST_IDE(), "4");
  EXPECT_EQ(d->GetSiglaEspecie(), "CF");
  EXPECT_EQ(d->GetOBS(), "Reducao");
  EXPECT_EQ(d->GetCOD_CCD(), 21);
  EXPECT_EQ(d->GetCOD_SIT(), 0);
  EXPECT_EQ(cupom->GetNUM_COO_INI(), 850u);
  EXPECT_EQ(cupom->GetNUM_COO_FIN(), 900u);
  EXPECT_EQ(cupom->GetCRO(), 3);
  EXPECT_EQ(cupom->GetCRZ(), 250u);
  EXPECT_DOUBLE_EQ(cupom->GetVL_BRT(), 1000.0);
  EXPECT_DOUBLE_EQ(cupom->GetValorVendaBruta(), 1000.0);
  EXPECT_DOUBLE_EQ(cupom->GetGT_FIN(), 50000.0);
  EXPECT_DOUBLE_EQ(cupom->GetVL_A_VISTA(), 800.0);
  EXPECT_DOUBLE_EQ(cupom->GetTotalCanT(), 20.0);
  EXPECT_DOUBLE_EQ(cupom->GetTotalOPNF(), 5.0);
  // The coupon's value becomes the document's, with six decimals.
  EXPECT_DOUBLE_EQ(d->GetVL_DOC(), 960.0);
  EXPECT_EQ(formatarSeisCasas(cupom->ValorLiquido()), "960.000000");

  ASSERT_EQ(d->GetItens()->Count(), 1);
  auto* item = dynamic_cast<TItemNormal*>(d->GetItens()->Objects(0));
  ASSERT_NE(item, nullptr);
  EXPECT_DOUBLE_EQ(item->GetQTD(), 3.0);
  // The C425 value is already net, so the discount is added back: 90 + 10.5 = 100.5.
  EXPECT_DOUBLE_EQ(item->GetVL_ITEM(), 100.5);  // the value before its discount
  EXPECT_DOUBLE_EQ(item->GetVL_DESC(), 10.5);
  EXPECT_EQ(item->GetCST_ICMS(), 60);
  EXPECT_EQ(item->GetENQ_PIS_COFINS(false), 61);
  EXPECT_EQ(item->GetTIP_PROD_PIS_COFINS(), 4);
  // The item takes the model of the machine, which a C370 item leaves blank.
  EXPECT_EQ(item->GetECF_MOD_DOC(), "2D");
  EXPECT_EQ(item->GetIND_MOV(), 0);
}

TEST(DocumentoSaida, TotalizadoresDaReducaoZ) {
  using Total = double (TCupomFiscal::*)() const;
  const struct {
    const char* caso;
    std::vector<std::pair<const char*, const char*>> totalizadores;
    Total total;  // the coupon total the last one sets; null when none
    double valor;
    double icms, baseIcms, isentas, outras;
    int detalhes;
    // The document has a single rate only while its totalisers agree: 17 and 7 percent together
    // give 0 here and two details.
    double aliquotaDocumento;
  } casos[] = {
      {"icms de sete caracteres", {{"01T1700", "100"}}, nullptr, 0, 17, 100, 0, 0, 1, 17},
      {"icms de cinco caracteres", {{"T1200", "50"}}, nullptr, 0, 6, 50, 0, 0, 1, 12},
      {"duas do mesmo percentual", {{"01T1700", "100"}, {"02T1700", "200"}}, nullptr, 0, 51, 300, 0, 0, 1, 17},
      {"dois percentuais", {{"01T1700", "100"}, {"T0700", "100"}}, nullptr, 0, 24, 200, 0, 0, 2, 0},
      {"percentual que nao e numero", {{"T12A0", "100"}}, nullptr, 0, 0, 100, 0, 0, 1, 0},
      {"substituicao", {{"F1", "40"}, {"F2", "2,5"}}, &TCupomFiscal::GetTotalF, 2.5, 0, 0, 0, 42.5, 0, 0},
      {"isentas", {{"I1", "30"}}, &TCupomFiscal::GetTotalI, 30, 0, 0, 30, 0, 0, 0},
      {"nao tributadas", {{"N1", "20"}}, &TCupomFiscal::GetTotalN, 20, 0, 0, 0, 20, 0, 0},
      {"tres caracteres ignorados", {{"FS1", "20"}}, nullptr, 0, 0, 0, 0, 0, 0, 0},
      {"letra sem total ignorada", {{"X1", "20"}}, nullptr, 0, 0, 0, 0, 0, 0, 0},
      {"cancelamento em minusculas", {{"can-t", "20"}}, &TCupomFiscal::GetTotalCanT, 20, 0, 0, 0, 0, 0, 0},
      {"desconto substituido", {{"DS", "3"}, {"DS", "4"}}, &TCupomFiscal::GetTotalDS, 4, 0, 0, 0, 0, 0, 0},
      {"iof", {{"IOF", "1,25"}}, &TCupomFiscal::GetTotalIOF, 1.25, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Machine and reduction come first, since the totalisers are added to the coupon they open.
    std::vector<std::string> linhas = {c400(), c405()};
    for (const auto& [codigo, valor] : caso.totalizadores) linhas.push_back(c420(codigo, valor));
    CenarioDocumento c(arquivo(linhas));
    auto d = c.Ler<TDocumentoSaida>();
    // Without a member pointer the case has no coupon total to compare. With one, the value is
    // that of the last line: F1 40 and F2 2.5 leave 2.5 in the coupon, while the document's other
    // values add up to 42.5.
    if (caso.total) {
      EXPECT_DOUBLE_EQ((d->GetCupomFiscal()->*caso.total)(), caso.valor);
    }
    EXPECT_DOUBLE_EQ(d->GetVL_ICMS(), caso.icms);
    EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS(), caso.baseIcms);
    EXPECT_DOUBLE_EQ(d->GetVL_ISENT_ICMS(), caso.isentas);
    EXPECT_DOUBLE_EQ(d->GetVL_OUT_ICMS(), caso.outras);
    EXPECT_EQ(d->GetDetalhesIcms()->Count(), caso.detalhes);
    EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), caso.aliquotaDocumento);
  }
}

TEST(DocumentoSaida, TotalizadorIcmsViraDetalheDoPercentual) {
  // The two codes differ in their first digits but share the rate, and the rate alone is the key
  // of the detail.
  CenarioDocumento c(arquivo({c400(), c405(), c420("01T1700", "100"), c420("02T1700", "200")}));
  auto d = c.Ler<TDocumentoSaida>();
  ASSERT_EQ(d->GetDetalhesIcms()->Count(), 1);
  // The key is the rate without its zero decimals: 1700 becomes "17".
  EXPECT_EQ(d->GetDetalhesIcms()->Strings(0), "17");
  auto* detalhe = static_cast<TDetIcms*>(d->GetDetalhesIcms()->Objects(0));
  // The list keeps the first totaliser of the rate.
  EXPECT_DOUBLE_EQ(detalhe->GetVL_BC_ICMS(), 100.0);
  EXPECT_DOUBLE_EQ(detalhe->GetALIQ_ICMS(), 17.0);
  EXPECT_DOUBLE_EQ(detalhe->GetVL_ICMS(), 17.0);
}

TEST(DocumentoSaida, TotalizadorDeIssSubstituiOIssDoDocumento) {
  // Two ISS lines with different rates show whether the second adds to the first or takes its
  // place.
  CenarioDocumento c(arquivo({c400(), c405(), c420("01S0500", "80"), c420("02S0200", "300")}));
  auto d = c.Ler<TDocumentoSaida>();
  // The second line replaces base, rate and tax together: 300 at 2 percent gives 6. The coupon
  // total and the other ICMS values also show 300 and not 380.
  EXPECT_DOUBLE_EQ(d->GetIss()->GetVL_BC_ISS(), 300.0);
  EXPECT_DOUBLE_EQ(d->GetIss()->GetALIQ_ISS(), 2.0);
  EXPECT_DOUBLE_EQ(d->GetIss()->GetVL_ISS(), 6.0);
  EXPECT_DOUBLE_EQ(d->GetCupomFiscal()->GetTotalS(), 300.0);
  EXPECT_DOUBLE_EQ(d->GetVL_OUT_ICMS(), 300.0);
  // An ISS rate must not create an ICMS detail, although its code has the same shape as an ICMS
  // one.
  EXPECT_EQ(d->GetDetalhesIcms()->Count(), 0);
}

TEST(DocumentoSaida, CamposDeVendaDaNotaFiscal) {
  // IPI counts only on a return: with CFOP 5202 the 15 is kept and also goes to the other ICMS
  // values, while with the sale CFOP 5102 both are 0. A destination state given in the header
  // wins; otherwise it is the state of the participant.
  const struct {
    const char* caso;
    TValoresLinha mudancas;
    double outrasIcms;
    double ipi;
    std::string destino;
  } casos[] = {
      {"devolucao com IPI", {{"CFOP", "5202"}, {"VL_IPI", "15,00"}}, 15.0, 15.0, "SC"},
      {"venda com IPI", {{"VL_IPI", "15,00"}}, 0.0, 0.0, "SC"},
      {"devolucao sem IPI", {{"CFOP", "5202"}}, 0.0, 0.0, "SC"},
      {"estado de destino informado", {{"SIG_EST_DEST", "PR"}}, 0.0, 0.0, "PR"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // The columns are merged in two steps: the case over the municipality and ST columns, and the
    // result over the defaults of c100.
    CenarioDocumento c(arquivo({c100(comValores({{"MUN_ORIG", "4205407"}, {"OPR_ICMS_ST", "1"}}, caso.mudancas))}));
    c.dados.codigosMunicipio = {{"4205407", "8179"}};
    c.dados.municipios = {{"4205407", "1111"}};  // the second code is not the one kept
    auto d = c.Ler<TDocumentoSaida>();
    EXPECT_DOUBLE_EQ(d->GetVL_OUT_ICMS(), caso.outrasIcms);
    EXPECT_DOUBLE_EQ(d->GetIpi()->GetVL_IPI(), caso.ipi);
    EXPECT_EQ(d->GetSIG_EST_DEST(), caso.destino);
    EXPECT_EQ(d->GetMunicipioOrigem(), "8179");
    EXPECT_EQ(d->GetIcmsSTSaida()->GetOPR_ICMS_ST(), 1);
    EXPECT_EQ(d->GetCampoReservado(), 0);
  }
}

TEST(DocumentoSaida, TransporteComCargasEDocumentos) {
  // Register line numbers: 3 D100, 4-5 D162 before any cargo, 6 D160, 7-8 D162, 9 D160, 10 D160, 11 D162.
  CenarioDocumento c(arquivo({d100({{"COD_MUN_ORIG", "9999"}, {"MUN_ORIG", "4205407"}}), d162("0"), d162("1"),
                              d160("A"), d162("2"), d162("3"), d160("B"), d160("C"), d162("4")}));
  c.dados.codigosMunicipio = {{"4205407", "8179"}};
  auto d = c.Ler<TDocumentoSaida>();
  EXPECT_EQ(d->GetSIG_EST_DEST(), "SC");  // the participant's state
  EXPECT_EQ(d->GetMunicipioOrigem(), "8179");
  EXPECT_EQ(d->GetSERV_SUBCONTRAT(), 1);
  TStringList& cargas = *d->GetCargasTransportadas();
  ASSERT_EQ(cargas.Count(), 3);
  // The keys are ordered as text, which puts "10" before "6" and "9".
  EXPECT_EQ(cargas.Strings(0), "10");
  EXPECT_EQ(cargas.Strings(1), "6");
  EXPECT_EQ(cargas.Strings(2), "9");
  TStringList& documentos = *d->GetDocumentosTransportados();
  // Every D162 of a cargo is kept (the booking writes one row for each), in
  // file order within its cargo; the last goes with the most recent D160.
  std::vector<std::pair<std::string, std::string>> obtidos;
  // The pairs join the cargo key with the number read from the raw D162. Cargo 9 has no documents
  // and is missing from the list, key "6" appears twice, and documents 0 and 1 are dropped because
  // no cargo was open.
  for (int i = 0; i < documentos.Count(); ++i)
    obtidos.emplace_back(documentos.Strings(i),
                         TComum::CampoTexto(static_cast<TReg*>(documentos.Objects(i)), 3));
  EXPECT_EQ(obtidos, (std::vector<std::pair<std::string, std::string>>{{"10", "4"}, {"6", "2"}, {"6", "3"}}));
}

TEST(DocumentoSaida, MunicipioDeOrigemDoTransporte) {
  // COD_MUN_ORIG is looked up first. When it has no entry, MUN_ORIG is tried, and when neither is
  // known the result is blank and not the raw code.
  const struct {
    const char* caso;
    TValoresLinha mudancas;
    std::string esperado;
  } casos[] = {
      {"do codigo IBGE", {{"COD_MUN_ORIG", "4205407"}, {"MUN_ORIG", "4106902"}}, "8179"},
      {"do campo da familia", {{"COD_MUN_ORIG", "9999999"}, {"MUN_ORIG", "4106902"}}, "7535"},
      {"nenhum conhecido", {{"COD_MUN_ORIG", "9999999"}, {"MUN_ORIG", "1"}}, ""},
  };
  for (const auto& caso : casos) {
    CenarioDocumento c(arquivo({d100(caso.mudancas)}));
    c.dados.codigosMunicipio = {{"4205407", "8179"}, {"4106902", "7535"}};
    // The second map holds other results for the same codes, and it is the only one that knows
    // 9999999. Using it by mistake would give 3333 in the last two cases.
    c.dados.municipios = {{"4205407", "1111"}, {"4106902", "2222"}, {"9999999", "3333"}};
    EXPECT_EQ(c.Ler<TDocumentoSaida>()->GetMunicipioOrigem(), caso.esperado) << caso.caso;
  }
}

TEST(DocumentoSaida, BasesDeIrpjECsllEDesmembramentoPelaContaCredito) {
  // Each QV400 brings two bases that are judged separately: 0.0099 is dropped and 0.01 is kept.
  // The first line therefore reaches only the IRPJ list, the second only the CSLL list, and the
  // third both.
  CenarioDocumento c(arquivo({c100(), qv400("100,25", "0,0099"), qv400("0,0099", "0,01"), qv400("50,50", "40,00"),
                              linha(kLeiauteQV100, {{"REG", "_QV_100_"}, {"VL_CONT", "100,00"},
                                                    {"COD_CTA_DEB", "10"}, {"COD_CTA_CRED", "0300"}})}));
  auto d = c.Ler<TDocumentoSaida>();
  ASSERT_EQ(d->GetDetalhesIRPJ().size(), 2u);
  EXPECT_DOUBLE_EQ(d->GetDetalhesIRPJ()[0]->GetVL_BC_IRPJ(), 100.25);
  EXPECT_DOUBLE_EQ(d->GetDetalhesIRPJ()[0]->GetALIQ_IRPJ(), 15.0);
  // The total covers the two kept bases: 100.25 + 50.50 = 150.75.
  EXPECT_DOUBLE_EQ(d->GetTotalBaseIRPJ(), 150.75);
  ASSERT_EQ(d->GetDetalhesCSLL().size(), 2u);
  EXPECT_DOUBLE_EQ(d->GetDetalhesCSLL()[0]->GetVL_BC_CSLL(), 0.01);
  EXPECT_DOUBLE_EQ(d->GetDetalhesCSLL()[1]->GetALIQ_CSLL(), 9.0);
  ASSERT_EQ(d->GetDesmembramentosContabeis()->Count(), 1);
  // The sale keys the accounting split by the credit account, without leading zeros: "0300"
  // becomes "300", and the debit account 10 is not used.
  EXPECT_EQ(d->GetDesmembramentosContabeis()->Strings(0), "300");
}

TEST(DocumentoSaida, AcrescimosDaVendaNoPisCofins) {
  // The ST value of 10 goes to the surcharge group of the item's code: 22 falls in 16 to 23, and
  // 28 in 26 to 29. Code 61 has its own total outside the adjustments, and 09 reaches none of the
  // totals checked.
  const struct {
    const char* enquadramento;
    double adicional05, adicional13, adicional16a23, adicional26a29, enq60, enq61;
  } casos[] = {
      {"05", 10, 0, 0, 0, 6, 0},  {"02", 0, 0, 0, 0, 6, 0},  {"13", 0, 10, 0, 0, 0, 0},
      {"22", 0, 0, 10, 0, 0, 0},  {"28", 0, 0, 0, 10, 0, 0}, {"61", 0, 0, 0, 0, 0, 10},
      {"09", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.enquadramento);
    // Item value and ST are the same in the seven cases, so a difference in the totals can only
    // come from the code.
    CenarioDocumento c(arquivo({c100(), c170({{"ENQ_PIS_COFINS", caso.enquadramento}, {"VL_ICMS_ST", "10,00"}})}));
    auto d = c.Ler<TDocumentoSaida>();
    const TAjustePC& ajuste = *d->GetAjustePC();
    EXPECT_DOUBLE_EQ(ajuste.GetValorAdicionalEnq05(), caso.adicional05);
    EXPECT_DOUBLE_EQ(ajuste.GetValorAdicionalEnq13(), caso.adicional13);
    EXPECT_DOUBLE_EQ(ajuste.GetValorAdicionalEnq16a23(), caso.adicional16a23);
    EXPECT_DOUBLE_EQ(ajuste.GetValorAdicionalEnq26a29(), caso.adicional26a29);
    EXPECT_DOUBLE_EQ(d->GetValorPCNC()->GetValorEnq60(), caso.enq60);
    EXPECT_DOUBLE_EQ(d->GetValorPCNC()->ObterEnquadramento(61), caso.enq61);
  }
}

TEST(DocumentoSaida, CadaVendaAteOLancamentoDeSaida) {
  // The four kinds of sale use different registers but must end in the same booking type. In the
  // consumer case the C350 follows a C300 in the same file, and the C370 item must still reach the
  // document. The transport has cargoes and no items.
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    int itens;
    bool cupom;
  } casos[] = {
      {"nota fiscal", {c100(), c170()}, 1, false},
      {"resumo de consumidor", {c300(), c310("125"), linha(kLeiauteQVC350, {{"NUM_DOC", "5"}, {"CFOP", "5102"}}),
                                linha(kLeiauteQVC370, {{"COD_ITEM", "A1"}, {"VL_ITEM", "5,00"}})},
       1, false},
      {"cupom fiscal", {c400(), c405(), c420("01T1800", "100"),
                        linha(kLeiauteQVC425, {{"COD_ITEM", "A1"}, {"VL_ITEM", "100,00"}})},
       1, true},
      {"transporte", {d100(), d160("A"), d162("1")}, 0, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo(caso.linhas));
    // The fake has to be in place before Processa asks for a booking; it notes the types
    // requested, and exactly one is expected.
    FabricaFalsa fabrica(&c.mensagens);
    auto d = c.Criar<TDocumentoSaida>();
    EXPECT_EQ(d->Processa(), 2);
    EXPECT_EQ(fabrica.tipos, std::vector<TTipoLancamento>{TTipoLancamento::Saida});
    // Items and coupon can still be read here because Processa does not release them.
    EXPECT_EQ(d->GetItens()->Count(), caso.itens);
    EXPECT_EQ(d->GetCupomFiscal() != nullptr, caso.cupom);
    EXPECT_EQ(c.Mensagens(), std::vector<std::string>{"2 Escriturado com sucesso"});
    // After the release the coupon and the tax objects are null, while the list of carried
    // documents still exists and is empty.
    d->Finalizar();
    EXPECT_EQ(d->GetCupomFiscal(), nullptr);
    EXPECT_EQ(d->GetValorPCNC(), nullptr);
    EXPECT_EQ(d->GetIcmsST(), nullptr);
    EXPECT_EQ(d->GetDocumentosTransportados()->Count(), 0);
  }
}

TEST(DocumentoSaida, ResultadosDoLancamentoDeSaida) {
  // Tables that do not open give 1 after one pause of 5000. A booking result of 0 gives 11, and
  // the other results tried count as booked, -1 included, which must not be taken for a failure in
  // a sale.
  const struct {
    const char* caso;
    bool abre;
    int32_t lancar;
    int32_t resultado;
    std::vector<int> pausas;
  } casos[] = {
      {"tabelas nao abertas", false, 1, 1, {5000}},
      {"lancamento recusado", true, 0, 11, {}},
      {"lancado", true, 42, 2, {}},
      {"menos um numa venda e lancado", true, -1, 2, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo({c400(), c405()}));
    FabricaFalsa fabrica(&c.mensagens);
    // Both settings must be made before Escriturar, which asks the factory for the booking.
    fabrica.abre = caso.abre;
    fabrica.resultadoLancar = caso.lancar;
    // Records the pauses requested while it exists, so the test can tell a wait from an immediate
    // return.
    SonoGravado sono;
    auto d = c.Ler<TDocumentoSaida>();
    // The document was already read by Ler, so calling Escriturar directly tests the booking step
    // and its result code alone.
    EXPECT_EQ(d->Escriturar(), caso.resultado);
    EXPECT_EQ(sono.pausas, caso.pausas);
    // The booking object is released on every path.
    EXPECT_EQ(fabrica.eventos.back(), "Liberar");
  }
}

}  // namespace
