// The SPED sale read from small family files: the ECF groups and their items
// with the ICMS details and the coupon totals they raise, the summary items
// and the parents they need, the supply, ticket and daily-summary headers, the
// transport details, the item details, the adjustments, and each kind of sale
// on its road to the SPED sales booking through the booking seam.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "TAjustePC1.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaidaSped1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"
#include "UtilitariosFiscais1.h"

namespace {

using Linhas = std::vector<std::string>;

// 0000, the customer, unit UN, product A1 (when asked), the lines and 9999.
Linhas arquivo(const Linhas& documento, bool produtos = true) {
  // A participant, a unit and a product that the document lines can refer to: tests look up P1, UN
  // and A1 by these codes. P9, used further down, is left out on purpose of this set and so stands
  // for an unknown participant.
  Linhas linhas = {linha0000(), linha0150("P1", "12345678000195"),
                   linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}})};
  // Leaving out the 0200 line gives a file without products, which is how a test shows which item
  // readers depend on them.
  if (produtos) linhas.push_back(linha0200("A1"));
  linhas.insert(linhas.end(), documento.begin(), documento.end());
  // The same closing line ends files of any length, so the 20 is not tied to the number of lines a
  // test passes in.
  linhas.push_back("|9999|20|");
  return linhas;
}

// An ordinary sale invoice header. Values in mudancas are laid over these defaults, and a field
// the defaults lack can be added the same way, as the DEVOLUCAO_IPI test does.
std::string c100(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC100,
               comValores({{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                           {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "10"}, {"DT_DOC", "04032023"},
                           {"DT_E_S", "05032023"}, {"VL_DOC", "100,00"}, {"HIST_IDE", "1"}, {"CFOP", "5102"}},
                          mudancas));
}

// An item for the invoice of c100; it has to follow that line in the file, and it needs product
// A1.
std::string c170(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170,
               comValores({{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_ITEM", "100,00"}, {"CFOP", "5102"}}, mudancas));
}

// The ECF and its daily summary, in the order the reader needs them. Tests that build their list
// inline take the two lines by index, so a line added or moved here changes those files too. The
// coupon number 851 of c460 lies inside the 850 to 900 range.
Linhas cupom() {
  return {linha(kLeiauteQVC400, {{"COD_MOD", "2D"}, {"ECF_FAB", "FAB1"}, {"ECF_CX", "3"}}),
          linha(kLeiauteQVC405, {{"DT_DOC", "08032023"}, {"NUM_COO_INI", "850"}, {"NUM_COO_FIN", "900"},
                                 {"VL_BRT", "1000,00"}, {"HIST_IDE", "4"}, {"CFOP", "5405"}})};
}

// Opens a coupon group that the C470 lines after it join. Repeated calls give the same number 851,
// and the reader still makes a new group for each of them.
std::string c460() {
  return linha(kLeiauteQVC460, {{"COD_MOD", "2D"}, {"COD_SIT", "00"}, {"NUM_DOC", "851"}, {"DT_DOC", "08032023"},
                                {"VL_DOC", "100,00"}, {"CPF_CNPJ", "12345678909"}, {"NOM_ADQ", "Cliente"}});
}

// An ECF item of 100,00 with a default base of 60,00 and ICMS of 10,20, which is 17% of that base.
// The 40,00 left outside the base is what the CST 060 case expects as the other amount. The ICMS
// stays at 10,20 when a caller passes another rate, so expected sums add the value on the line and
// do not recompute it.
std::string c470(const std::string& cst, const std::string& aliquota, const std::string& base = "60,00",
                 const std::string& icms = "10,20") {
  return linha(kLeiauteQVC470, {{"COD_ITEM", "A1"}, {"QTD", "2"}, {"QTD_CANC", "1"}, {"UNID", "UN"},
                                {"VL_ITEM", "100,00"}, {"CST_ICMS", cst}, {"CFOP", "5102"}, {"ALIQ_ICMS", aliquota},
                                {"VL_BC_ICMS", base}, {"VL_ICMS", icms}, {"VL_DESC", "1,50"},
                                {"ENQ_PIS_COFINS", "40"}, {"COD_CTA", "77"}, {"TIP_PROD_PIS_COFINS", "2"}});
}

// The parent of c321. It carries the CST, CFOP and rate that the C321 line lacks, so the item gets
// those three from here.
std::string c320() {
  return linha(kLeiauteQVC320, {{"CST_ICMS", "000"}, {"CFOP", "5102"}, {"ALIQ_ICMS", "18,00"}});
}

// The figures agree with each other and with the 18% of c320: 30,00 less 1,00 of discount is the
// base of 29,00, and 18% of that is 5,22.
std::string c321() {
  return linha(kLeiauteQVC321, {{"COD_ITEM", "A1"}, {"QTD", "3"}, {"UNID", "UN"}, {"VL_ITEM", "30,00"},
                                {"VL_DESC", "1,00"}, {"VL_BC_ICMS", "29,00"}, {"VL_ICMS", "5,22"}});
}

// The header whose model, series, sub-series, number and date are copied into the daily summaries
// below it. Its 24,00 of ICMS over a base of 200,00 is 12%, the same rate that d410 states.
std::string d400() {
  return linha(kLeiauteQVD400, {{"COD_PART", "P1"}, {"COD_MOD", "13"}, {"COD_SIT", "00"}, {"SER", "A"},
                                {"SUB", "2"}, {"NUM_DOC", "40"}, {"DT_DOC", "09032023"}, {"VL_DOC", "300,00"},
                                {"VL_BC_ICMS", "200,00"}, {"VL_ICMS", "24,00"}, {"HIST_IDE", "5"}, {"CFOP", "5357"}});
}

// valor fills both the operation value and the base. Tests tell one summary from another by final
// and valor, since the rest is the same.
std::string d410(const std::string& final, const std::string& valor) {
  return linha(kLeiauteQVD410, {{"NUM_DOC_FIN", final}, {"CST_ICMS", "000"}, {"CFOP", "5357"},
                                {"ALIQ_ICMS", "12,00"}, {"VL_OPR", valor}, {"VL_BC_ICMS", valor}});
}

// Names no municipality of origin, so the origin is left for the transport details to fill. CHAVE
// is there because the waterway detail is expected to hand it back.
std::string d100() {
  return linha(kLeiauteQVD100, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "57"},
                                {"COD_SIT", "00"}, {"NUM_DOC", "5"}, {"DT_DOC", "04032023"}, {"CHV_CTE_REF", "CHAVE"},
                                {"VL_DOC", "80,00"}, {"HIST_IDE", "1"}, {"CFOP", "5353"}});
}

// The cast is unchecked: the group's list must hold TItemSaidaSped objects, and both indexes must
// be in range, so assert the sizes first. The reference points at a record the document holds, and
// Finalizar empties the groups.
TItemSaidaSped& itemGrupo(TDocumentoSaidaSped& d, size_t grupo, int i) {
  return *static_cast<TItemSaidaSped*>(d.GetGruposItens()[grupo]->GetItens()->Objects(i));
}
// Reaches items kept directly on the document. ECF items are not among them; they sit in their
// group and need itemGrupo.
TItemSaidaSped& itemDocumento(TDocumentoSaidaSped& d, int i) {
  return *static_cast<TItemSaidaSped*>(d.GetItens()->Objects(i));
}

// The CST of an ECF item, without its origin digit, picks the coupon total it raises.
TEST(DocumentoSaidaSped, TotaisDoCupomPelaCstDoItemEcf) {
  // The amounts follow from the c470 defaults. CST 060 counts as 60 and leaves 100 - 60 = 40 in
  // the others total, while 040, 030 and 041 put the full 100 into the exempt or untaxed total.
  // 000 and 010 raise none of the three. The 1,50 discount does not enter: the 40 is not 38,50.
  const struct {
    const char* cst;
    double isentas, naoTributadas, outras;
  } casos[] = {{"060", 0, 0, 40}, {"040", 100, 0, 0}, {"030", 100, 0, 0},
               {"041", 0, 100, 0}, {"000", 0, 0, 0},  {"010", 0, 0, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.cst);
    // The rate is "0" so that the item makes no rate detail and the CST alone decides the outcome.
    CenarioDocumento c(arquivo(Linhas{cupom()[0], cupom()[1], c460(), c470(caso.cst, "0")}));
    auto d = c.Ler<TDocumentoSaidaSped>();
    ASSERT_EQ(d->GetGruposItens().size(), 1u);
    EXPECT_EQ(d->GetItens()->Count(), 0);  // the group owns its items
    TCupomFiscal& cupomFiscal = *d->GetCupomFiscal();
    EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalI(), caso.isentas);
    EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalN(), caso.naoTributadas);
    EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalOPNF(), caso.outras);
    // The document has one field for both exempt and untaxed sales, so it takes the sum: 0 + 100
    // for CST 041, and 100 + 0 for 040.
    EXPECT_DOUBLE_EQ(d->GetVL_ISENT_ICMS(), caso.isentas + caso.naoTributadas);
    EXPECT_DOUBLE_EQ(d->GetVL_OUT_ICMS(), caso.outras);
  }
}

// ECF items gather their ICMS by rate; the document's rate is the one rate, or 0.
TEST(DocumentoSaidaSped, DetalhesIcmsDosItensEcf) {
  // Three items of 60 and 10,20 give a base of 180 and ICMS of 30,60, spread over two rates, so no
  // single rate fits and the document shows 0. In the last case the item line still carries a base
  // of 60, yet a zero rate adds nothing to the details or to the totals.
  const struct {
    const char* caso;
    std::vector<const char*> aliquotas;
    int detalhes;
    double aliquotaDocumento, base, icms;
  } casos[] = {
      {"duas de 17 e uma de 12", {"17,00", "17,00", "12,00"}, 2, 0, 180, 30.6},
      {"uma de 17", {"17,00"}, 1, 17, 60, 10.2},
      {"sem aliquota", {"0"}, 0, 0, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Linhas linhas = cupom();
    linhas.push_back(c460());
    for (const char* aliquota : caso.aliquotas) linhas.push_back(c470("000", aliquota));
    CenarioDocumento c(arquivo(linhas));
    auto d = c.Ler<TDocumentoSaidaSped>();
    TStringList& detalhes = *d->GetDetalhesIcms();
    EXPECT_EQ(detalhes.Count(), caso.detalhes);
    EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), caso.aliquotaDocumento);
    EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS(), caso.base);
    EXPECT_DOUBLE_EQ(d->GetVL_ICMS(), caso.icms);
    // Looks inside the mixed case, where adding up by rate can be told apart from keeping one
    // detail per item. The detail is found by the rate as plain number text, "17" and not the
    // "17,00" of the file. Its two items give 2 x 60 = 120 and 2 x 10,20 = 20,40.
    if (caso.detalhes == 2) {
      auto* dezessete = static_cast<TDetIcms*>(detalhes.Objects(detalhes.IndexOf("17")));
      EXPECT_DOUBLE_EQ(dezessete->GetVL_BC_ICMS(), 120);
      EXPECT_DOUBLE_EQ(dezessete->GetVL_ICMS(), 20.4);
    }
  }
}

// A coupon's "T" totaliser is no ICMS of a SPED sale: its ECF items carry it.
TEST(DocumentoSaidaSped, TotalizadorDeIcmsDoCupomNaoConta) {
  // The file has no ECF items, so whatever reaches the totals must come from the C420 lines. The
  // I1 line shows that totalisers are being read: its 5,00 lands in the exempt amount, while the
  // 100,00 of 01T1700 leaves no rate detail and no ICMS.
  CenarioDocumento c(arquivo(Linhas{cupom()[0], cupom()[1],
                                    linha(kLeiauteQVC420, {{"COD_TOT_PAR", "01T1700"}, {"VLR_ACUM_TOT", "100,00"}}),
                                    linha(kLeiauteQVC420, {{"COD_TOT_PAR", "I1"}, {"VLR_ACUM_TOT", "5,00"}})}));
  auto d = c.Ler<TDocumentoSaidaSped>();
  EXPECT_EQ(d->GetDetalhesIcms()->Count(), 0);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS(), 0);
  EXPECT_DOUBLE_EQ(d->GetVL_ISENT_ICMS(), 5);
}

TEST(DocumentoSaidaSped, ItemEcfNoGrupoDoC460) {
  // One item follows the first C460 and two follow the second, so the counts of 1 and 2 show that
  // an item joins the latest C460 before it. Both headers carry number 851, which shows that
  // groups are not merged by number.
  CenarioDocumento c(arquivo(Linhas{cupom()[0], cupom()[1], c460(), c470("000", "17,00"), c460(),
                                    c470("060", "0"), c470("041", "0")}));
  auto d = c.Ler<TDocumentoSaidaSped>();
  ASSERT_EQ(d->GetGruposItens().size(), 2u);
  TGrupoItens& grupo = *d->GetGruposItens()[0];
  EXPECT_EQ(grupo.GetNUM_DOC(), 851);
  EXPECT_EQ(grupo.GetCPF_CNPJ(), "12345678909");
  EXPECT_EQ(grupo.GetNOM_ADQ(), "Cliente");
  EXPECT_EQ(grupo.GetItens()->Count(), 1);
  EXPECT_EQ(d->GetGruposItens()[1]->GetItens()->Count(), 2);
  // The first item of the first group, the one with rate 17; the values checked below come from
  // the c470 defaults.
  TItemSaidaSped& item = itemGrupo(*d, 0, 0);
  EXPECT_EQ(item.GetCOD_ITEM(), "A1");
  EXPECT_DOUBLE_EQ(item.GetQTD_CANC(), 1);
  EXPECT_DOUBLE_EQ(item.GetVL_DESC(), 1.5);
  EXPECT_DOUBLE_EQ(item.GetVL_BC_ICMS(), 60);
  EXPECT_EQ(item.GetCOD_CTA(), 77);
  // Both getters must give the 40 of ENQ_PIS_COFINS when called with the same argument, so the
  // copy has to be filled along with the first value.
  EXPECT_EQ(item.GetEnquadramentoPisCofins(false), 40);
  EXPECT_EQ(item.GetEnquadramentoPisCofinsCopia(false), 40);
  EXPECT_EQ(item.GetTipoProdutoPisCofins(), 2);
}

// Items of a summary need the file's products and, for C321 and C470, the
// parent they belong to; C370 is read without products.
TEST(DocumentoSaidaSped, ItensSemProdutosOuSemPai) {
  // The expected texts leave out what surrounds them in the log: the two leading characters and
  // the part from " Linha:" on are cut off before the comparison.
  const std::string semPai = "Registro C470 sem o registro C460 que o antecede; o item não foi lido.";
  const std::string semC320 = "Registro C321 sem o registro C320 que o antecede; o item não foi lido.";
  // Seven item lines. C321, C370, C425, C610, D510 and D110 give the six items of the document,
  // and C470 goes into the C460 group. C425, C610, D510 and D110 stand here without their own
  // header registers and are still read, unlike C321 and C470, which are refused without a parent.
  const Linhas resumos = {
      linha(kLeiauteQVC300, {{"COD_MOD", "02"}, {"NUM_DOC_INI", "1"}, {"DT_DOC", "07032023"}, {"CFOP", "5102"}}),
      c320(), c321(),
      linha(kLeiauteQVC350, {{"NUM_DOC", "7"}, {"DT_DOC", "07032023"}, {"CFOP", "5102"}}),
      linha(kLeiauteQVC370, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_ITEM", "5,00"}}),
      linha(kLeiauteQVC425, {{"COD_ITEM", "A1"}, {"VL_ITEM", "10,00"}}),
      linha(kLeiauteQVC610, {{"COD_ITEM", "A1"}, {"VL_ITEM", "10,00"}}),
      linha(kLeiauteQVD510, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_ITEM", "10,00"}}),
      linha(kLeiauteQVD110, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_SERV", "10,00"}}),
      c460(), c470("000", "0")};
  // Without products the C370 item is the one left on the document, the group stays empty, and the
  // skipped items leave no message. A missing parent does leave one, even though the product is
  // there.
  const struct {
    const char* caso;
    Linhas linhas;
    bool produtos;
    int itens;
    size_t itensGrupo;
    std::vector<std::string> mensagens;
  } casos[] = {
      {"com produtos", resumos, true, 6, 1, {}},
      {"sem produtos", resumos, false, 1, 0, {}},
      {"C470 sem C460", {c470("000", "0")}, true, 0, 0, {semPai}},
      {"C321 sem C320", {c321()}, true, 0, 0, {semC320}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo(caso.linhas, caso.produtos));
    auto d = c.Ler<TDocumentoSaidaSped>();
    EXPECT_EQ(d->GetItens()->Count(), caso.itens);
    // Sums over the groups because a case may have none, and then the total must simply be 0. It
    // is a size_t to match the expected field without a signed comparison.
    size_t itensGrupo = 0;
    for (const auto& grupo : d->GetGruposItens()) itensGrupo += grupo->GetItens()->Count();
    EXPECT_EQ(itensGrupo, caso.itensGrupo);
    std::vector<std::string> mensagens;
    // Keeps the text between the two-character prefix and " Linha:". If that mark is missing, find
    // returns npos and substr takes the rest of the message, so the comparison fails with the
    // whole text in view.
    for (const std::string& m : c.Mensagens()) mensagens.push_back(m.substr(2, m.find(" Linha:") - 2));
    EXPECT_EQ(mensagens, caso.mensagens);
  }
}

// What each summary reader takes from its register, its parent or the document.
TEST(DocumentoSaidaSped, ValoresDosItensDeResumo) {
  // The value on the line is already net of the discount: 98,00 + 2,00 gives the 100 expected for
  // the item, with the 2 kept as its discount. The base stays at 98,00, and 12% of it is 11,76.
  const std::string c425 = linha(kLeiauteQVC425, {{"COD_ITEM", "A1"}, {"QTD", "2"}, {"UNID", "UN"},
                                                  {"VL_ITEM", "98,00"}, {"CFOP", "5102"}, {"CST_ICMS", "000"},
                                                  {"VL_BC_ICMS", "98,00"}, {"ALIQ_ICMS", "12,00"},
                                                  {"VL_ICMS", "11,76"}, {"ENQ_PIS_COFINS", "41"}, {"VL_DESC", "2,00"},
                                                  {"COD_CTA", "88"}, {"TIP_PROD_PIS_COFINS", "3"}});
  // Carries its own participant code, CFOP and rate, and no discount, so the item must show a
  // discount of 0.
  const std::string d510 = linha(kLeiauteQVD510, {{"NUM_ITEM", "2"}, {"COD_ITEM", "A1"}, {"COD_CLASS", "0101"},
                                                  {"QTD", "1"}, {"UNID", "UN"}, {"VL_ITEM", "50,00"},
                                                  {"CST_ICMS", "000"}, {"CFOP", "5303"}, {"ALIQ_ICMS", "25,00"},
                                                  {"IND_REC", "1"}, {"COD_PART", "P1"}});
  // Has no CFOP, CST or unit of its own. The CFOP 5353 has to come from the D100 above it, and the
  // item must still give UN as its unit.
  const std::string d110 =
      linha(kLeiauteQVD110, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_SERV", "80,00"}, {"VL_DESC", "4,00"}});
  // The D110 row expects no participant on the item although its D100 names P1: the document's
  // participant is not passed down to the item. CST "000" is compared as the number 0.
  const struct {
    const char* caso;
    Linhas linhas;
    int32_t classe;
    double item, desconto, aliquota;
    int32_t cst;
    int32_t cfop;
    bool participante;
  } casos[] = {
      {"C321 com seu C320", {c320(), c321()}, 0, 30, 1, 18, 0, 5102, false},
      {"C425 com o desconto no valor", {cupom()[0], cupom()[1], c425}, 0, 100, 2, 12, 0, 5102, false},
      {"D510 com seu participante", {d510}, 9, 50, 0, 25, 0, 5303, true},
      {"D110 com os valores do documento", {d100(), d110}, 9, 80, 4, 0, 90, 5353, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo(caso.linhas));
    auto d = c.Ler<TDocumentoSaidaSped>();
    // Stops the case here if the item was not read, since itemDocumento below does not check its
    // index.
    ASSERT_EQ(d->GetItens()->Count(), 1);
    TItemSaidaSped& item = itemDocumento(*d, 0);
    EXPECT_EQ(item.GetClassificacaoItem(), caso.classe);
    EXPECT_DOUBLE_EQ(item.GetVL_ITEM(), caso.item);
    EXPECT_DOUBLE_EQ(item.GetVL_DESC(), caso.desconto);
    EXPECT_DOUBLE_EQ(item.GetALIQ_ICMS(), caso.aliquota);
    EXPECT_EQ(item.GetCST_ICMS(), caso.cst);
    EXPECT_EQ(item.GetCFOP(), caso.cfop);
    EXPECT_EQ(item.GetParticipante() != nullptr, caso.participante);
    EXPECT_EQ(item.GetUNID(), "UN");
  }
}

// A bill's item names the participant of its third-party revenue.
TEST(DocumentoSaidaSped, ParticipanteDoItemDaConta) {
  // P1 is declared by arquivo, P9 is not, and the last code is empty. The last two must give a
  // null participant, but the item itself is still read, as the count of 1 requires.
  const struct {
    const char* codigo;
    bool participante;
  } casos[] = {{"P1", true}, {"P9", false}, {"", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    CenarioDocumento c(arquivo(Linhas{linha(kLeiauteQVC510, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"},
                                                             {"VL_ITEM", "10,00"}, {"IND_REC", "1"},
                                                             {"COD_PART", caso.codigo}})}));
    auto d = c.Ler<TDocumentoSaidaSped>();
    ASSERT_EQ(d->GetItens()->Count(), 1);
    EXPECT_EQ(itemDocumento(*d, 0).GetParticipante() != nullptr, caso.participante);
  }
}

TEST(DocumentoSaidaSped, ItemDeResumoSomaNosTotaisDoDocumento) {
  // One C320 serves both C321 lines. The document adds them up, 2 x 29 = 58 and 2 x 5,22 = 10,44,
  // and both share the rate of 18, so that is the document's rate.
  CenarioDocumento c(arquivo(Linhas{c320(), c321(), c321()}));
  auto d = c.Ler<TDocumentoSaidaSped>();
  EXPECT_EQ(d->GetItens()->Count(), 2);
  EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS(), 58);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS(), 10.44);
  EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), 18);
}

TEST(DocumentoSaidaSped, FornecimentoConsolidado) {
  // The line states no rate and no last number, so both are worked out: 200 of ICMS over a base of
  // 800 is 25%, and the first number 100 plus 20 consumptions gives 120.
  CenarioDocumento c(arquivo(Linhas{linha(
      kLeiauteQVC600, {{"COD_MOD", "06"}, {"COD_MUN", "4205407"}, {"SER", "U"}, {"COD_CONS", "01"},
                       {"QTD_CONS", "20"}, {"DT_DOC", "31032023"}, {"VL_DOC", "1000,00"}, {"CONS", "350,5"},
                       {"VL_DA", "3,00"}, {"VL_BC_ICMS", "800,00"}, {"VL_ICMS", "200,00"}, {"HIST_IDE", "9"},
                       {"CFOP", "5253"}, {"OBS", "Energia"}, {"NUM_INI", "100"}})}));
  // Must be filled before Ler, because the municipality code is translated while the document is
  // read. The document then holds 8105, while its transport keeps the file's own 4205407.
  c.dados.codigosMunicipio["4205407"] = "8105";
  auto d = c.Ler<TDocumentoSaidaSped>();
  EXPECT_EQ(d->GetNUM_DOC(), 100);
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 120u);
  EXPECT_EQ(d->GetMunicipioOrigem(), "8105");
  EXPECT_EQ(d->GetTransporte()->GetCOD_MUN_ORIG(), "4205407");
  EXPECT_EQ(d->GetTransporte()->GetModal(), TTransporte::kModalDocumento);
  EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), 25);
  EXPECT_DOUBLE_EQ(d->GetVL_OUT_DA(), 3);
  EXPECT_EQ(d->GetCFOP(), 5253);
  ASSERT_NE(d->GetFornecimentoConsolidacao(), nullptr);
  EXPECT_EQ(d->GetFornecimentoConsolidacao()->GetCOD_CONS(), 1);
  // The decimal comma of "350,5" has to become 350.5, with one decimal digit read as well as two.
  EXPECT_DOUBLE_EQ(d->GetFornecimentoConsolidacao()->GetCONS(), 350.5);
  EXPECT_EQ(d->GetFornecimentoConsolidacao()->GetQTD_CONS(), 20);
}

TEST(DocumentoSaidaSped, BilhetesDoResumoDePassagens) {
  // The D300 has no municipality, so the origin has to come from the ticket lines below it. Its
  // COD_OBS names the 0460 text that becomes the document's note.
  CenarioDocumento c(arquivo(Linhas{
      linha(kLeiauteQV0460, {{"COD_OBS", "O1"}, {"TXT", "Linha 10"}}),
      linha(kLeiauteQVD300, {{"COD_MOD", "13"}, {"SER", "A"}, {"NUM_DOC_INI", "1"}, {"NUM_DOC_FIN", "50"},
                             {"CFOP", "5357"}, {"ALIQ_ICMS", "12,00"}, {"DT_DOC", "09032023"}, {"VL_OPR", "500,00"},
                             {"VL_BC_ICMS", "300,00"}, {"VL_ICMS", "36,00"}, {"COD_OBS", "O1"}, {"HIST_IDE", "3"}}),
      linha(kLeiauteQVD310, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "20,00"}, {"VL_BC_ICMS", "20,00"},
                             {"VL_ICMS", "2,40"}}),
      linha(kLeiauteQVD370, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "50,00"}, {"QTD_BILH", "5"},
                             {"VL_BC_ICMS", "50,00"}, {"VL_ICMS", "6,00"}}),
      linha(kLeiauteQVD301, {{"NUM_DOC_CANC", "7"}})}));
  c.dados.codigosMunicipio["4205407"] = "8105";
  auto d = c.Ler<TDocumentoSaidaSped>();
  // Worked from the D300 alone: 500 of operation less 300 of base. The bases of the tickets do not
  // lower it, or it would be 500 - 370 = 130.
  EXPECT_DOUBLE_EQ(d->GetVL_OUT_ICMS(), 200);
  EXPECT_EQ(d->GetOBS(), "Linha 10");
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 50u);
  ASSERT_EQ(d->GetBilhetesPassagem().size(), 2u);
  // A D310 line has no ticket count and stands for one ticket; the D370 states its own count of 5.
  EXPECT_EQ(d->GetBilhetesPassagem()[0]->GetQTD_BILH(), 1);
  EXPECT_EQ(d->GetBilhetesPassagem()[1]->GetQTD_BILH(), 5);
  // The tickets add to the header: 300 + 20 + 50 = 370 of base, and 36 + 2,40 + 6 = 44,40 of ICMS.
  EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS(), 370);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS(), 44.4);
  EXPECT_EQ(d->GetMunicipioOrigem(), "8105");
  EXPECT_EQ(d->GetNumerosCancelados(), "7");
}

TEST(DocumentoSaidaSped, ResumosDiariosDeUmD400) {
  // The first D410 comes before any D400 and must be dropped, so three summaries remain out of
  // four lines. The two D411 lines stand right after the D410 ending in 10 and belong to it.
  CenarioDocumento c(arquivo(Linhas{d410("1", "1"), d400(), d410("10", "100,00"),
                                    linha(kLeiauteQVD411, {{"NUM_DOC_CANC", "15"}}),
                                    linha(kLeiauteQVD411, {{"NUM_DOC_CANC", "16"}}), d410("20", "200,00"),
                                    d410("30", "300,00")}));
  auto d = c.Ler<TDocumentoSaidaSped>();
  const auto& resumos = d->GetResumosDiarios();
  ASSERT_EQ(resumos.size(), 3u);
  const char* finais[] = {"10", "20", "30"};
  for (size_t i = 0; i < resumos.size(); ++i) {
    SCOPED_TRACE(i);
    // The five header fields come from the D400 and must be repeated in each summary, while the
    // last number and the value come from its own D410. The cancelled numbers are joined with a
    // comma in file order and must not spill over into the later summaries.
    const TResumoDiario& r = *resumos[i];
    EXPECT_EQ(r.GetCOD_MOD(), "13");
    EXPECT_EQ(r.GetSER(), "A");
    EXPECT_EQ(r.GetSUB(), "2");
    EXPECT_EQ(r.GetNUM_DOC(), "40");
    EXPECT_EQ(r.GetDT_DOC(), "09032023");
    EXPECT_EQ(r.GetNUM_DOC_FIN(), finais[i]);
    EXPECT_DOUBLE_EQ(r.GetVL_OPR(), 100.0 * (i + 1));
    EXPECT_EQ(r.GetNUM_DOC_CANC(), i == 0 ? "15,16" : "");
  }
  EXPECT_EQ(d->GetSiglaEspecie(), obterSiglaEspecie(d->GetCodigoEspecie()));
  EXPECT_NE(d->GetParticipante(), nullptr);
  EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), 12);
}

TEST(DocumentoSaidaSped, DetalhesDoTransporte) {
  // The order of these lines is the test. A D161 and a D162 come before the first D160 and must be
  // ignored; the later ones follow the second D160 and belong to it, leaving cargo A with none.
  Linhas linhas = {d100(),
                   linha(kLeiauteQVD140, {{"COD_MUN_ORIG", "1"}, {"VIAGEM", "11"}}),
                   linha(kLeiauteQVD140, {{"COD_MUN_ORIG", "2"}, {"VIAGEM", "22"}, {"IND_NAV", "1"}}),
                   linha(kLeiauteQVD150, {{"COD_MUN_ORIG", "4205407"}, {"VEIC_ID", "PR-ABC"}}),
                   linha(kLeiauteQVD170, {{"COD_MUN_ORIG", "3550308"}, {"OTM", "OTM1"}}),
                   linha(kLeiauteQVD130, {{"COD_MUN_ORIG", "4205407"}, {"UF_ID", "SC"}, {"VL_PEDG", "7,50"}}),
                   linha(kLeiauteQVD161, {{"IND_CARGA", "0"}}),  // no cargo yet: ignored
                   linha(kLeiauteQVD162, {{"NUM_DOC", "0"}}),
                   linha(kLeiauteQVD160, {{"DESPACHO", "A"}}),
                   linha(kLeiauteQVD160, {{"DESPACHO", "B"}}),
                   linha(kLeiauteQVD161, {{"IND_CARGA", "1"}}),
                   linha(kLeiauteQVD161, {{"IND_CARGA", "2"}}),
                   linha(kLeiauteQVD162, {{"NUM_DOC", "1"}}),
                   linha(kLeiauteQVD162, {{"NUM_DOC", "2"}}),
                   linha(kLeiauteQVD180, {{"NUM_SEQ", "1"}}),
                   linha(kLeiauteQVD530, {{"IND_SERV", "0"}})};
  CenarioDocumento c(arquivo(linhas));
  // Municipality "1" has no code here, so the first D140 cannot set the origin. The second gives
  // 22, and the D150 and D170 after it, though their codes are known, must not replace it.
  c.dados.codigosMunicipio = {{"4205407", "8105"}, {"3550308", "7107"}, {"2", "22"}};
  auto d = c.Ler<TDocumentoSaidaSped>();
  ASSERT_NE(d->GetAquaviario(), nullptr);
  EXPECT_EQ(d->GetAquaviario()->GetVIAGEM(), 22);  // the second D140 replaces the first
  // The D140 lines carry no key; it is taken from the D100 that precedes them.
  EXPECT_EQ(d->GetAquaviario()->GetCHV_CTE_REF(), "CHAVE");
  ASSERT_NE(d->GetAereo(), nullptr);
  ASSERT_NE(d->GetMultimodal(), nullptr);
  EXPECT_EQ(d->GetMultimodal()->GetOTM(), "OTM1");
  ASSERT_EQ(d->GetRodoviarios().size(), 1u);
  EXPECT_DOUBLE_EQ(d->GetRodoviarios()[0]->GetVL_PEDG(), 7.5);
  EXPECT_EQ(d->GetRodoviarios()[0]->GetUF_ID(), "SC");
  // D100 leaves the origin empty here, so the first D140 with a known code sets it.
  EXPECT_EQ(d->GetMunicipioOrigem(), "22");
  // Every D161 and D162 goes under the later D160; the booking reads one D161
  // of a cargo but every D162.
  TStringList& cargas = *d->GetRegistrosD160();
  ASSERT_EQ(cargas.Count(), 2);
  // D161 and D162 entries are filed under the line number of their cargo, as text. Cargo B is the
  // 14th line of this file and A the 13th, so the greater number is B's. Taking the maximum avoids
  // relying on the order in which the list keeps the two.
  const std::string ultima = std::to_string(std::max(static_cast<TReg*>(cargas.Objects(0))->GetNumeroLinha(),
                                                     static_cast<TReg*>(cargas.Objects(1))->GetNumeroLinha()));
  ASSERT_EQ(d->GetRegistrosD161()->Count(), 1);
  EXPECT_EQ(d->GetRegistrosD161()->Strings(0), ultima);
  // The file has three D162 lines; the one that came before any cargo is the one missing here.
  ASSERT_EQ(d->GetRegistrosD162()->Count(), 2);
  EXPECT_EQ(d->GetRegistrosD162()->Strings(0), ultima);
  EXPECT_EQ(d->GetRegistrosD162()->Strings(1), ultima);
  EXPECT_EQ(d->GetRegistrosD180().size(), 1u);
  EXPECT_EQ(d->GetRegistrosD530().size(), 1u);
}

TEST(DocumentoSaidaSped, MunicipioDeOrigemPeloPrimeiroTransporte) {
  // Both municipalities have codes and the D100 gives none. The D150 comes first and sets 8105;
  // once the origin is set, the D170's 7107 must not overwrite it.
  CenarioDocumento c(arquivo(Linhas{d100(), linha(kLeiauteQVD150, {{"COD_MUN_ORIG", "4205407"}}),
                                    linha(kLeiauteQVD170, {{"COD_MUN_ORIG", "3550308"}})}));
  c.dados.codigosMunicipio = {{"4205407", "8105"}, {"3550308", "7107"}};
  auto d = c.Ler<TDocumentoSaidaSped>();
  EXPECT_EQ(d->GetMunicipioOrigem(), "8105");
}

TEST(DocumentoSaidaSped, MunicipioSemCodigoProprioCaiNoTransporte) {
  // The D100's municipality has only a second code: the origin is still empty
  // after it, so the D150 gives its own code.
  std::string cabecalho = linha(kLeiauteQVD100, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"},
                                                 {"COD_MOD", "57"}, {"COD_SIT", "00"}, {"NUM_DOC", "5"},
                                                 {"DT_DOC", "04032023"}, {"CHV_CTE_REF", "CHAVE"}, {"VL_DOC", "80,00"},
                                                 {"HIST_IDE", "1"}, {"CFOP", "5353"}, {"COD_MUN_ORIG", "4106902"}});
  CenarioDocumento c(arquivo(Linhas{cabecalho, linha(kLeiauteQVD150, {{"COD_MUN_ORIG", "4205407"}})}));
  c.dados.codigosMunicipio = {{"4205407", "8105"}};
  // The D150's municipality has a second code too, 1111. Expecting 8105 thus shows that its own
  // code is the one used, and that 7535 did not count as an origin.
  c.dados.municipios = {{"4106902", "7535"}, {"4205407", "1111"}};
  EXPECT_EQ(c.Ler<TDocumentoSaidaSped>()->GetMunicipioOrigem(), "8105");
}

TEST(DocumentoSaidaSped, DetalhesDoItemEInformacaoComplementar) {
  // Detail lines attach to what was read before them: the C115 to the first C110, and the C174 to
  // C179 and D120 lines to the C170 item. Moving one of them ahead of its parent changes what this
  // test checks.
  CenarioDocumento c(arquivo(Linhas{
      c100({{"DEVOLUCAO_IPI", "5,00"}}),
      linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Primeira"}}),
      linha(kLeiauteQVC115, {{"IND_CARGA", "1"}}),
      linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Outra"}}),
      linha(kLeiauteQVC165, {{"COD_PART", "P1"}}),
      c170(),
      linha(kLeiauteQVC174, {{"IND_ARM", "0"}}),
      linha(kLeiauteQVC176, {{"COD_MOD_ULT_E", "55"}}),
      linha(kLeiauteQVC177, {{"COD_SELO_IPI", "S1"}, {"QT_SELO_IPI", "4"}}),
      linha(kLeiauteQVC178, {{"CL_ENQ", "12"}, {"VL_UNID", "2,00"}, {"QUANT_PAD", "10"}}),
      linha(kLeiauteQVC179, {{"BC_ST_ORIG_DEST", "100,00"}}),
      linha(kLeiauteQVD120, {{"COD_MUN_ORIG", "4205407"}, {"VEIC_ID", "ABC1234"}}),
      linha(kLeiauteQVD197, {{"COD_AJ", "SC10000001"}}),
      linha(kLeiauteQVD197, {{"COD_AJ", "SC99999999"}})}));
  // Adjustment codes are looked up in this set during the reading, so it is filled first.
  // SC99999999 is not in it, and its D197 must not be kept.
  c.dados.ajustesIcms = {"SC10000001"};
  auto d = c.Ler<TDocumentoSaidaSped>();
  TStringList& informacoes = *d->GetRegistrosC110();
  // The second C110 repeats code I1: it adds no entry and raises the duplicate flag instead.
  ASSERT_EQ(informacoes.Count(), 1);
  EXPECT_EQ(informacoes.Strings(0), "I1");
  EXPECT_TRUE(d->GetInformacaoComplementarDuplicada());
  EXPECT_EQ(static_cast<TInformacaoComplementarSaida*>(informacoes.Objects(0))->GetListaC115().size(), 1u);
  EXPECT_EQ(d->GetRegistrosC165().size(), 1u);
  ASSERT_EQ(d->GetItens()->Count(), 1);
  TItemSaidaSped& item = itemDocumento(*d, 0);
  EXPECT_EQ(item.GetListaC174().size(), 1u);
  EXPECT_EQ(item.GetListaC176().size(), 1u);
  EXPECT_EQ(item.GetListaD120().size(), 1u);
  // C177 and C178 do not become lists like C174 and C176; their values are written into fields of
  // the item itself.
  EXPECT_EQ(item.GetCOD_SELO_IPI(), "S1");
  EXPECT_EQ(item.GetQT_SELO_IPI(), 4);
  EXPECT_EQ(item.GetCL_ENQ(), 12);
  EXPECT_DOUBLE_EQ(item.GetVL_UNID(), 2);
  EXPECT_DOUBLE_EQ(item.GetQUANT_PAD(), 10);
  ASSERT_NE(item.GetInformacaoComplementarSt(), nullptr);
  // The D120 is used twice: it is kept in the item's list, and its vehicle is also copied to the
  // document's transport.
  EXPECT_EQ(d->GetTransporte()->GetVEIC_ID(), "ABC1234");
  ASSERT_EQ(d->GetRegistrosD197().size(), 1u);
  EXPECT_EQ(TComum::CampoTexto(d->GetRegistrosD197()[0], posicao(kLeiauteQVD197, "COD_AJ")), "SC10000001");
  // The 5,00 of returned IPI given to c100 ends up in the other amounts of the document's IPI.
  EXPECT_DOUBLE_EQ(d->GetIpi()->GetValorOutras(), 5);
}

// The D365 totalisers of a transport ECF: fixed codes and letter codes only.
TEST(DocumentoSaidaSped, TotalizadoresDoEcfDeTransporte) {
  // Builds one totaliser line; its code alone decides whether the amount is used.
  auto d365 = [](const char* codigo, const char* valor) {
    return linha(kLeiauteQVD365, {{"COD_TOT_PAR", codigo}, {"VLR_ACUM_TOT", valor}});
  };
  // The coupon's data is split over two registers: the D350 gives the first number, and the D355
  // the last. T1700 and S0500 have a rate behind the letter, and their amounts must not be taken
  // up.
  CenarioDocumento c(arquivo(Linhas{
      linha(kLeiauteQVD350, {{"COD_MOD", "2E"}, {"ECF_FAB", "FAB9"}, {"ECF_CX", "4"}, {"HIST_IDE", "2"},
                             {"CFOP", "5357"}, {"TIP_FAT", "1"}, {"NUM_COO_INI", "10"}, {"VL_A_VISTA", "90,00"}}),
      linha(kLeiauteQVD355, {{"DT_DOC", "09032023"}, {"CRO", "1"}, {"CRZ", "2"}, {"NUM_COO_FIN", "20"},
                             {"GT_FIN", "999,00"}, {"VL_BRT", "100,00"}}),
      d365("DT", "4,00"), d365("I1", "6,00"), d365("T1700", "50,00"), d365("S0500", "30,00")}));
  auto d = c.Ler<TDocumentoSaidaSped>();
  ASSERT_NE(d->GetCupomFiscal(), nullptr);
  TCupomFiscal& cupomFiscal = *d->GetCupomFiscal();
  EXPECT_EQ(cupomFiscal.GetNUM_COO_INI(), 10u);
  EXPECT_EQ(cupomFiscal.GetNUM_COO_FIN(), 20u);
  EXPECT_EQ(cupomFiscal.GetECF_CX(), 4);
  EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalDT(), 4);
  EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalI(), 6);
  // S0500 is the one S code in the file, so a total of 0 shows that it was passed over.
  EXPECT_DOUBLE_EQ(cupomFiscal.GetTotalS(), 0);
  EXPECT_EQ(d->GetDetalhesIcms()->Count(), 0);
  // Made up of the 6,00 from I1; the 4,00 from DT has its own total and does not enter here.
  EXPECT_DOUBLE_EQ(d->GetVL_ISENT_ICMS(), 6);
  // The document's number range is the coupon's: 10 from the D350 to 20 from the D355.
  EXPECT_EQ(d->GetNUM_DOC(), 10);
  EXPECT_EQ(d->GetNUM_DOC_FIN(), 20u);
}

// Every kind of SPED sale reaches the SPED sales booking and frees its records after.
TEST(DocumentoSaidaSped, CadaVendaChegaAoLancamento) {
  // The coupon needs a C460 and an item after its two header lines, so that Finalizar has a group
  // to free.
  Linhas ecf = cupom();
  ecf.push_back(c460());
  ecf.push_back(c470("000", "17,00"));
  // Each sale is kept as small as its kind permits but still fills at least one of the lists or
  // records whose release is checked at the end. The coupon expects 0 items because its item sits
  // in the group.
  const struct {
    const char* caso;
    Linhas linhas;
    int itens;
  } casos[] = {
      {"nota", {c100(), c170()}, 1},
      {"cupom", ecf, 0},
      {"transporte", {d100(), linha(kLeiauteQVD160, {{"DESPACHO", "A"}}), linha(kLeiauteQVD162, {{"NUM_DOC", "1"}}),
                      linha(kLeiauteQVD130, {{"UF_ID", "SC"}})}, 0},
      {"passagens", {linha(kLeiauteQVD300, {{"COD_MOD", "13"}, {"NUM_DOC_INI", "1"}, {"DT_DOC", "09032023"}}),
                     linha(kLeiauteQVD310, {{"VL_SERV", "1"}}), linha(kLeiauteQVD370, {{"QTD_BILH", "2"}})}, 0},
      {"resumo diario", {d400(), d410("10", "1"), linha(kLeiauteQVD411, {{"NUM_DOC_CANC", "3"}})}, 0},
      {"energia", {linha(kLeiauteQVC600, {{"COD_MOD", "06"}, {"DT_DOC", "31032023"}, {"NUM_INI", "1"}}),
                   linha(kLeiauteQVC610, {{"COD_ITEM", "A1"}, {"VL_ITEM", "10,00"}})}, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo(caso.linhas));
    // Stands in for the real booking and is not handed to the document, so it must exist before
    // Processa runs. Made anew in each case, it starts with no recorded types, and being declared
    // before d it outlives it.
    FabricaFalsa fabrica(&c.mensagens);
    // Criar makes the document without reading it. The items counted below appear through
    // Processa, which takes the sale from the file to the booking in one call.
    auto d = c.Criar<TDocumentoSaidaSped>();
    EXPECT_EQ(d->Processa(), 2);
    // Compares the full list, so a second booking or one of another type fails the case.
    EXPECT_EQ(fabrica.tipos, std::vector<TTipoLancamento>{TTipoLancamento::SaidaSped});
    EXPECT_EQ(d->GetItens()->Count(), caso.itens);
    EXPECT_EQ(c.Mensagens(), std::vector<std::string>{"2 Escriturado com sucesso"});
    // Finalizar comes after the checks on the result, because it empties the records that the
    // booking needed.
    d->Finalizar();
    EXPECT_TRUE(d->GetGruposItens().empty() && d->GetBilhetesPassagem().empty() && d->GetRodoviarios().empty() &&
                d->GetResumosDiarios().empty() && d->GetRegistrosD162()->Count() == 0);
    // Matters for the energia case, whose C600 filled this pointer; after the release it must be
    // null and not left pointing at a freed record.
    EXPECT_EQ(d->GetFornecimentoConsolidacao(), nullptr);
  }
}

TEST(DocumentoSaidaSped, ResultadosDoLancamento) {
  // The value from the booking is not passed on. 0 becomes 11, and 7 becomes 2, the same 2 that
  // Processa returns for a booked sale. In the first case the booking would have accepted with 1,
  // so the failure there comes from the tables that do not open, which also costs one pause of
  // 5000.
  const struct {
    const char* caso;
    bool abre;
    int32_t lancar;
    int32_t resultado;
    std::vector<int> pausas;
  } casos[] = {
      {"tabelas nao abertas", false, 1, 1, {5000}},
      {"lancamento recusado", true, 0, 11, {}},
      {"lancado", true, 7, 2, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CenarioDocumento c(arquivo({c100(), c170()}));
    FabricaFalsa fabrica(&c.mensagens);
    fabrica.abre = caso.abre;
    fabrica.resultadoLancar = caso.lancar;
    // Records the requested pauses for the check below; it has to be in place before Escriturar is
    // called. The two cases whose tables open must record none.
    SonoGravado sono;
    auto d = c.Ler<TDocumentoSaidaSped>();
    EXPECT_EQ(d->Escriturar(), caso.resultado);
    EXPECT_EQ(sono.pausas, caso.pausas);
    // Release has to be the last thing that happens in all three cases, including the one where
    // the tables did not open and the one where the booking was refused.
    EXPECT_EQ(fabrica.eventos.back(), "Liberar");
  }
}

}  // namespace
