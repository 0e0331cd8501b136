// The items of a document without SPED: what each C170 leaves in its item, the
// item class, service items among the goods, the IPI book values and the ICMS
// groups by rate.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"

namespace {

// Fields passed in mais are laid over these defaults. The product's ICMS rate of 17 differs from
// the rates most items use, so a test can tell which of the two was read.
std::string linhaProduto(const std::string& codigo, const std::string& tipo, const TCamposLinha& mais = {}) {
  return montarLinha("0200", 13,
                     juntarCampos({{pos0200::kCOD_ITEM, codigo},
                                   {pos0200::kDESCR_ITEM, "Produto " + codigo},
                                   {pos0200::kUNID_INV, "UN"},
                                   {pos0200::kTIPO_ITEM, tipo},
                                   {pos0200::kCOD_NCM, "22021000"},
                                   {pos0200::kALIQ_ICMS, "17,00"}},
                                  mais));
}

// The base is an item worth 100,00 with zero ICMS base, rate and tax, so it forms no ICMS group
// until a test changes those fields. An entry in mudancas replaces the base entry at the same
// position, as NUM_ITEM "7" replaces "1" in the first test.
std::string linhaItem(const std::string& codigo, const TCamposLinha& mudancas) {
  TCamposLinha base = {{posC170::kNUM_ITEM, "1"},       {posC170::kCOD_ITEM, codigo},
                       {posC170::kQTD, "1"},            {posC170::kVL_ITEM, "100,00"},
                       {posC170::kVL_DESC, "0"},        {posC170::kIND_MOV, "0"},
                       {posC170::kCST_ICMS, "000"},     {posC170::kCFOP, "1102"},
                       {posC170::kVL_BC_ICMS, "0"},     {posC170::kALIQ_ICMS, "0"},
                       {posC170::kVL_ICMS, "0"},        {posC170::kCST_PIS, "50"},
                       {posC170::kENQ_PIS_COFINS, "1"}, {posC170::kTIP_PROD_PIS_COFINS, "3"}};
  return montarLinha("C170", 38, juntarCampos(base, mudancas));
}

// A purchase by default: position 1 holds the operation, 0 here. The note always names participant
// P1, so tests that depend on the participant's state must also supply a 0150 for P1.
std::string linhaNota(const TCamposLinha& mudancas = {}) {
  TCamposLinha base = {{1, "0"},
                       {posC100::kIND_EMIT, "1"},
                       {posC100::kCOD_PART, "P1"},
                       {posC100::kCOD_MOD, "55"},
                       {posC100::kCOD_SIT, "00"},
                       {posC100::kNUM_DOC, "1"},
                       {posC100::kDT_E_S, "06012023"},
                       {posC100::kVL_DOC, "1000,00"},
                       {posC100::kVL_MERC, "1000,00"}};
  return montarLinha("C100", 29, juntarCampos(base, mudancas));
}

// The cast is unchecked, so the index must exist and the entry must really be a TItemNormal. Tests
// assert the count first where a missing entry would otherwise be dereferenced.
TItemNormal* item(TDocumento& d, int i) { return static_cast<TItemNormal*>(d.GetItens()->Objects(i)); }
TDetIcms* grupo(TDocumento& d, int i) { return static_cast<TDetIcms*>(d.GetDetalhesIcms()->Objects(i)); }

// Each field gets a value unlike the base, so a field read from the wrong position shows. The
// amounts also agree with each other: 250,00 less 5,00 is the base 245,00, 18% of that is 44,10,
// and 17% of 300,00 less 44,10 is the ST of 6,90.
TEST(Itens, UmC170DeixaNoItemOQueOPedeELeDoProduto) {
  CenarioDocumento c({linha0000(), linha0150("P1", "12345678000195"), linhaProduto("A1", "00"), linhaNota(),
                      linhaItem("A1", {{posC170::kNUM_ITEM, "7"},
                                       {posC170::kCFOP, "1101"},
                                       {posC170::kQTD, "2,5"},
                                       {posC170::kVL_ITEM, "250,00"},
                                       {posC170::kVL_DESC, "5,00"},
                                       {posC170::kIND_MOV, "1"},
                                       {posC170::kCST_ICMS, "060"},
                                       {posC170::kVL_BC_ICMS, "245,00"},
                                       {posC170::kALIQ_ICMS, "18,00"},
                                       {posC170::kVL_ICMS, "44,10"},
                                       {posC170::kVL_BC_ICMS_ST, "300,00"},
                                       {posC170::kALIQ_ST, "17,00"},
                                       {posC170::kVL_ICMS_ST, "6,90"},
                                       {posC170::kCST_PIS, "70"},
                                       {posC170::kENQ_PIS_COFINS, "13"},
                                       {posC170::kECF_MOD_DOC, "2D"},
                                       {posC170::kCST_PREP, "10"},
                                       {posC170::kTIP_PROD_PIS_COFINS, "4"}}),
                      "|9999|6|"});
  auto d = c.Ler<TDocumentoEntrada>();
  ASSERT_EQ(d->GetItens()->Count(), 1);
  EXPECT_EQ(d->GetItens()->Strings(0), "A1");
  TItemNormal& i = *item(*d, 0);
  EXPECT_EQ(i.GetNUM_ITEM(), 7);
  EXPECT_EQ(i.GetCOD_ITEM(), "A1");
  // Unit, NCM and type are absent from the C170 line; they come from the 0200 with the same code.
  EXPECT_EQ(i.GetUNID_INV(), "UN");
  EXPECT_EQ(i.GetCOD_NCM(), "22021000");
  EXPECT_EQ(i.GetTIPO_ITEM(), "00");
  // Type 00 with CFOP 1101 gives class 1, the same pair that the class table below checks
  // directly.
  EXPECT_EQ(i.GetClassificacaoItem(), 1);
  EXPECT_DOUBLE_EQ(i.GetQTD(), 2.5);
  EXPECT_DOUBLE_EQ(i.GetVL_ITEM(), 250.0);
  EXPECT_DOUBLE_EQ(i.GetVL_DESC(), 5.0);
  EXPECT_EQ(i.GetIND_MOV(), 1);
  // The three-character CST "060" is kept as the number 60, so its leading zero is lost.
  EXPECT_EQ(i.GetCST_ICMS(), 60);
  EXPECT_DOUBLE_EQ(i.GetVL_BC_ICMS(), 245.0);
  EXPECT_DOUBLE_EQ(i.GetALIQ_ICMS(), 18.0);
  EXPECT_DOUBLE_EQ(i.GetVL_BC_ICMS_ST(), 300.0);
  EXPECT_DOUBLE_EQ(i.GetALIQ_ST(), 17.0);
  EXPECT_DOUBLE_EQ(i.GetVL_ICMS_ST(), 6.9);
  EXPECT_EQ(i.GetCST_PIS(), 70);
  EXPECT_EQ(i.GetENQ_PIS_COFINS(false), 13);
  EXPECT_EQ(i.GetTIP_PROD_PIS_COFINS(), 4);
  EXPECT_EQ(i.GetECF_MOD_DOC(), "2D");
  EXPECT_EQ(i.GetCST_PREP(), 10);
  // The additional values start over; the product's rate does not survive.
  EXPECT_DOUBLE_EQ(i.GetAliquotaIcmsProduto(), 0.0);
  EXPECT_DOUBLE_EQ(i.GetPercentualAdicional(), 0.0);
  EXPECT_EQ(i.GetTextoAdicional(), "");
  // The document adds up the discounts of its items; with a single item the total is that item's
  // 5,00.
  EXPECT_DOUBLE_EQ(d->GetTotalDescontoItens(), 5.0);
}

// The item line is complete and carries IPI in a company liable for it, so the missing product
// record is the only reason it is dropped. It must leave no trace in the IPI totals either, not
// just in the item list.
TEST(Itens, C170SemNenhum0200EIgnorado) {
  CenarioDocumento c({linha0000(), linhaNota(),
                      linhaItem("A1", {{posC170::kCST_IPI, "00"}, {posC170::kVL_IPI, "10,00"}}), "|9999|4|"});
  c.dados.ipi = true;
  auto d = c.Ler<TDocumentoEntrada>();
  EXPECT_EQ(d->GetItens()->Count(), 0);
  EXPECT_DOUBLE_EQ(d->GetIpi()->GetVL_IPI(), 0.0);
}

// With option 0, type 9 gives class 9 whatever the CFOP, and the other rows depend on the CFOP.
// The first digit counts as well as the rest: 1931 gives 9 but 5931 gives 0. A CFOP outside the
// known ones, such as 5999 or 999, gives 0. With option 2 the result is the product type itself,
// so 5933 gives 0 for type 0 instead of 9.
TEST(Itens, ClasseDoItemPorCfopETipo) {
  const struct {
    int32_t tipo, cfop;
    uint32_t opcao;
    int16_t classe;
  } casos[] = {
      {0, 1556, 0, 7}, {0, 5101, 0, 4}, {0, 1101, 0, 1}, {0, 5933, 0, 9}, {0, 6920, 0, 2}, {0, 5999, 0, 0},
      {9, 5101, 0, 9}, {9, 1556, 0, 9}, {0, 999, 0, 0},  {0, 1552, 0, 8}, {0, 1406, 0, 8}, {0, 1653, 0, 7},
      {0, 1931, 0, 9}, {0, 5931, 0, 0}, {0, 5201, 0, 1}, {0, 5412, 0, 8}, {0, 5413, 0, 7}, {0, 1350, 0, 9},
      {4, 5101, 2, 4}, {0, 5933, 2, 0},
  };
  CenarioDocumento c({linha0000(), "|9999|1|"});
  // Criar only builds the document and Ler also reads the file; classification needs no reading.
  // The same document serves all rows while the option changes between them, so the option has to
  // be looked up at each call and not kept from construction.
  auto d = c.Criar<TDocumentoEntrada>();
  for (const auto& caso : casos) {
    c.dados.opcao = caso.opcao;
    EXPECT_EQ(d->ClassificarItem(caso.tipo, caso.cfop), caso.classe)
        << "tipo " << caso.tipo << " CFOP " << caso.cfop << " opcao " << caso.opcao;
  }
}

// The two lines at 18% add up to base 600 + 100 = 700 and tax 108 + 18 = 126, although one is
// written "18" and the other "18,000". The 12% line stays alone with 300 and 36.
TEST(Itens, GruposDeIcmsPorAliquotaComChaveCanonica) {
  CenarioDocumento c({linha0000(), linha0150("P1", "12345678000195"), linhaProduto("A1", "00"),
                      linhaProduto("B1", "00"), linhaNota(),
                      linhaItem("A1", {{posC170::kVL_BC_ICMS, "600,00"}, {posC170::kALIQ_ICMS, "18"},
                                       {posC170::kVL_ICMS, "108,00"}}),
                      linhaItem("B1", {{posC170::kVL_BC_ICMS, "300,00"}, {posC170::kALIQ_ICMS, "12,00"},
                                       {posC170::kVL_ICMS, "36,00"}}),
                      // The same rate written otherwise joins its group.
                      linhaItem("A1", {{posC170::kVL_BC_ICMS, "100,00"}, {posC170::kALIQ_ICMS, "18,000"},
                                       {posC170::kVL_ICMS, "18,00"}}),
                      linhaItem("B1", {}),  // nothing of ICMS: no group
                      "|9999|9|"});
  auto d = c.Ler<TDocumentoEntrada>();
  ASSERT_EQ(d->GetDetalhesIcms()->Count(), 2);
  // The groups are ordered by key and not by arrival: 18% is read first but comes second.
  EXPECT_EQ(d->GetDetalhesIcms()->Strings(0), chaveAliquota(12.0));
  EXPECT_EQ(d->GetDetalhesIcms()->Strings(1), chaveAliquota(18.0));
  EXPECT_DOUBLE_EQ(grupo(*d, 0)->GetALIQ_ICMS(), 12.0);
  EXPECT_DOUBLE_EQ(grupo(*d, 1)->GetVL_BC_ICMS(), 700.0);
  EXPECT_DOUBLE_EQ(grupo(*d, 1)->GetVL_ICMS(), 126.0);
  EXPECT_DOUBLE_EQ(grupo(*d, 1)->GetValorReservado(), 0.0);
  // The totals run over all groups: 700 + 300 = 1000 and 126 + 36 = 162.
  EXPECT_DOUBLE_EQ(d->GetTotalBaseIcmsDetalhes(), 1000.0);
  EXPECT_DOUBLE_EQ(d->GetTotalIcmsDetalhes(), 162.0);
  EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), 0.0);  // two rates
  // Text and number must lead to the same key, otherwise one rate would split into two groups.
  // Trailing zeros do not count, point and comma both mark decimals, and a real difference in the
  // fraction still separates rates.
  EXPECT_EQ(chaveAliquota("18"), chaveAliquota("18,00"));
  EXPECT_EQ(chaveAliquota("17.5"), chaveAliquota(17.5));
  EXPECT_NE(chaveAliquota("17,5"), chaveAliquota("17"));

  // The counterpart of the zero above: with a single group the document does have one rate, and
  // its fraction is kept.
  CenarioDocumento uma({linha0000(), linhaProduto("A1", "00"), linhaNota(),
                        linhaItem("A1", {{posC170::kVL_BC_ICMS, "100,00"}, {posC170::kALIQ_ICMS, "17,5"},
                                         {posC170::kVL_ICMS, "17,50"}}),
                        "|9999|4|"});
  auto d1 = uma.Ler<TDocumentoEntrada>();
  EXPECT_DOUBLE_EQ(d1->GetAliquotaIcms(), 17.5);
}

// The state comes from the 0150 of participant P1. Of the rows for SC, CST 051 and 251 get a
// percentage and 151 does not, so the origin digit matters as well as the last two. The two-digit
// "51" behaves like 051, since the code is compared as a number. Another state, or CST 060, gives
// 0.
TEST(Itens, PercentualDeDiferimentoDoGrupo) {
  const struct {
    const char* uf;
    const char* cst;
    const char* aliquota;
    double esperado;
  } casos[] = {
      {"SC", "051", "19,00", 0.3684}, {"SC", "051", "12,00", 0.3333}, {"SC", "151", "19,00", 0.0},
      {"SC", "251", "19,00", 0.3684}, {"RS", "051", "19,00", 0.0},    {"SC", "060", "19,00", 0.0},
      {"SC", "51", "12,00", 0.3333},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.uf) + " " + caso.cst + " " + caso.aliquota);
    CenarioDocumento c({linha0000(),
                        montarLinha("0150", 13, {{pos0150::kCOD_PART, "P1"}, {pos0150::kUF, caso.uf}}),
                        linhaProduto("A1", "00"), linhaNota(),
                        linhaItem("A1", {{posC170::kCST_ICMS, caso.cst},
                                         {posC170::kVL_BC_ICMS, "100,00"},
                                         {posC170::kALIQ_ICMS, caso.aliquota}}),
                        "|9999|5|"});
    auto d = c.Ler<TDocumentoEntrada>();
    // The positive ICMS base makes sure a group exists, even in the rows where the percentage is
    // 0.
    ASSERT_EQ(d->GetDetalhesIcms()->Count(), 1);
    EXPECT_DOUBLE_EQ(grupo(*d, 0)->GetPercentualDiferimento(), caso.esperado);
  }
}

// Only items with an IPI CST enter the sums: 600 + 300 = 900 of base and 60 + 15 = 75 of tax. The
// third line has an empty CST and a large ST of 99, so that a wrongly included item would be plain
// to see.
TEST(Itens, ValoresDeIpiDosItensTributados) {
  CenarioDocumento c({linha0000(), linhaProduto("A1", "00"), linhaProduto("B1", "00"), linhaNota(),
                      linhaItem("A1", {{posC170::kCST_IPI, "00"}, {posC170::kVL_BC_IPI, "600,00"},
                                       {posC170::kALIQ_IPI, "10,00"}, {posC170::kVL_IPI, "60,00"},
                                       {posC170::kVL_ICMS_ST, "5,00"}}),
                      linhaItem("B1", {{posC170::kCST_IPI, "50"}, {posC170::kVL_BC_IPI, "300,00"},
                                       {posC170::kALIQ_IPI, "5"}, {posC170::kVL_IPI, "15,00"}}),
                      linhaItem("B1", {{posC170::kCST_IPI, ""}, {posC170::kVL_ICMS_ST, "99,00"}}),
                      "|9999|7|"});
  auto d = c.Ler<TDocumentoEntrada>();
  const TIpi& ipi = *d->GetIpi();
  EXPECT_DOUBLE_EQ(ipi.GetVL_BC_IPI(), 900.0);
  EXPECT_DOUBLE_EQ(ipi.GetVL_IPI(), 75.0);
  EXPECT_DOUBLE_EQ(ipi.GetALIQ_IPI(), 0.0);      // two rates
  EXPECT_DOUBLE_EQ(ipi.GetVL_ICMS_ST(), 5.0);    // the item without CST adds nothing
  EXPECT_DOUBLE_EQ(ipi.GetValorIsentas(), 0.0);  // not IPI-liable
  // The item without CST adds no rate here either, so the list holds just 10 and 5.
  EXPECT_EQ(d->GetAliquotasIpi()->Count(), 2);

  // Both lines carry the same rate in different spellings. If rates were compared as text there
  // would be two, and the document's IPI rate would fall to 0 as it does above.
  CenarioDocumento uma({linha0000(), linhaProduto("A1", "00"), linhaNota(),
                        linhaItem("A1", {{posC170::kCST_IPI, "00"}, {posC170::kALIQ_IPI, "10"}}),
                        linhaItem("A1", {{posC170::kCST_IPI, "00"}, {posC170::kALIQ_IPI, "10,00"}}), "|9999|5|"});
  auto d1 = uma.Ler<TDocumentoEntrada>();
  EXPECT_DOUBLE_EQ(d1->GetIpi()->GetALIQ_IPI(), 10.0);  // one rate, however written
  EXPECT_EQ(d1->GetAliquotasIpi()->Count(), 1);
}

TEST(Itens, IpiCompletadoDepoisDaLeituraDeContribuinte) {
  const struct {
    const char* nome;
    const char* cst;
    const char* outrasDespesas;
    double isentas, outras;
  } casos[] = {
      // No IPI and no other value: nothing is exempt either.
      {"isento sem IPI", "99", "0", 0.0, 0.0},
      // Other value 100 + exempt 35 (freight 30 + ST 5) - ST 5; exempt := ST, then the
      // other expenses close the document (30 + 105 = 135).
      {"outras com despesas que fecham", "02", "30,00", 35.0, 130.0},
      {"outras sem despesas", "02", "0", 5.0, 130.0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CenarioDocumento c({linha0000(), linhaProduto("A1", "00"),
                        linhaNota({{posC100::kVL_DOC, "135,00"},
                                   {posC100::kVL_FRT, "30,00"},
                                   {posC100::kVL_OUT_DA, caso.outrasDespesas}}),
                        linhaItem("A1", {{posC170::kCST_IPI, caso.cst}, {posC170::kVL_ICMS_ST, "5,00"}}),
                        "|9999|4|"});
    // Must be set before Ler, because the exempt and other values are completed as part of the
    // reading.
    c.dados.ipi = true;
    auto d = c.Ler<TDocumentoEntrada>();
    // Without other expenses the exempt value stays at the ST of 5. With expenses of 30 that close
    // the document it becomes 5 + 30 = 35, while the other value is 130 both times.
    EXPECT_DOUBLE_EQ(d->GetIpi()->GetValorIsentas(), caso.isentas);
    EXPECT_DOUBLE_EQ(d->GetIpi()->GetValorOutras(), caso.outras);
  }
}

// Two lines of S1 become one service item: 200 + 100 = 300, less the discount of 10, leaves a base
// of 290, and 5% of that is 14,50.
TEST(Itens, ItensDeServicoSaoJuntadosPorCodigo) {
  CenarioDocumento c({linha0000(), linhaProduto("S1", "09", {{pos0200::kALIQ_ISS, "5,00"},
                                                             {pos0200::kCOD_ATIV_SERV, "0107"}}),
                      linhaProduto("S2", "09"), linhaNota({{posC100::kVL_DOC, "450,00"}}),
                      linhaItem("S1", {{posC170::kVL_ITEM, "200,00"}, {posC170::kVL_DESC, "10,00"}}),
                      linhaItem("S1", {{posC170::kVL_ITEM, "100,00"}}),
                      linhaItem("S2", {{posC170::kVL_ITEM, "50,00"}}),  // no ISS rate: CST 90, no base
                      "|9999|7|"});
  auto d = c.Ler<TDocumentoEntrada>();
  // The ordinary item list still has one entry for each C170, three in all; merging by code
  // happens only in the service list.
  EXPECT_EQ(d->GetItens()->Count(), 3);
  ASSERT_EQ(d->GetItensServico()->Count(), 2);
  const auto& s1 = *static_cast<TItemServ*>(d->GetItensServico()->Objects(0));
  EXPECT_EQ(s1.GetCOD_ITEM(), "S1");
  EXPECT_EQ(s1.GetDESCR_ITEM(), "Produto S1");
  EXPECT_EQ(s1.GetCOD_ATIV(), "0107");
  EXPECT_EQ(s1.GetCST_ISS(), 0);
  EXPECT_DOUBLE_EQ(s1.GetVL_ITEM(), 300.0);
  EXPECT_DOUBLE_EQ(s1.GetVL_DESC(), 10.0);
  EXPECT_DOUBLE_EQ(s1.GetVL_BC_ISS(), 290.0);
  EXPECT_DOUBLE_EQ(s1.GetVL_ISS(), 14.5);
  const auto& s2 = *static_cast<TItemServ*>(d->GetItensServico()->Objects(1));
  // S2 is worth 50, but without a rate in its 0200 it gets CST 90 and stays out of the base, so
  // the document's ISS comes from S1 alone.
  EXPECT_EQ(s2.GetCST_ISS(), 90);
  EXPECT_DOUBLE_EQ(s2.GetVL_BC_ISS(), 0.0);
  const TIss& iss = *d->GetIss();
  EXPECT_DOUBLE_EQ(iss.GetVL_BC_ISS(), 290.0);
  EXPECT_DOUBLE_EQ(iss.GetVL_ISS(), 14.5);
  EXPECT_DOUBLE_EQ(iss.GetALIQ_ISS(), 0.0);  // the last new service item's rate
  // This is the document value less the ISS base: 450 - 290 = 160. The items add up to only 350,
  // so it cannot be worked out from them.
  EXPECT_DOUBLE_EQ(iss.GetVL_ISENT_OUT(), 160.0);
}

// The product's description goes before the text of the A170. It is split at 44 characters, and
// whatever is left over takes the place of the line's own complement.
TEST(Itens, ServicoDoA170ComADescricaoDoProduto) {
  std::string longa(60, 'x');
  // The text stays 60 characters long. The distinct start shows which end was kept; with x alone,
  // the first and last 44 characters would compare equal.
  longa.replace(0, 5, "Inic ");
  CenarioDocumento c({linha0000(), linha0200("S1", longa), linha0200("S2", "Curta"),
                      montarLinha("A100", 21, {{1, "0"}, {2, "1"}, {3, "P1"}, {posA100::kVL_DOC, "10,00"}}),
                      montarLinha("A170", 18, {{1, "1"}, {posA170::kCOD_ITEM, "S1"},
                                               {posA170::kDESCR_COMPL, "Complemento"},
                                               {posA170::kVL_ITEM, "10,00"}, {posA170::kVL_DESC, "1,00"},
                                               {posA170::kCOD_CTA, "123"}, {posA170::kVL_MAT, "2,00"},
                                               {posA170::kVL_BC_ISS, "9,00"}, {posA170::kALIQ_ISS, "5,00"},
                                               {posA170::kVL_ISS, "0,45"}, {posA170::kCST_ISS, "0"},
                                               {posA170::kCOD_ATIV, "0107"}, {posA170::kNAT_BC_CRED, "13"},
                                               {posA170::kVL_BC_RET_INSS, "9,00"},
                                               {posA170::kALIQ_RET_INSS, "11,00"},
                                               {posA170::kVL_RET_INSS, "0,99"}}),
                      montarLinha("A170", 18, {{1, "2"}, {posA170::kCOD_ITEM, "S2"},
                                               {posA170::kDESCR_COMPL, "Complemento"}}),
                      "|9999|7|"});
  c.dados.municipios = {{"", ""}};
  auto d = c.Ler<TDocumentoEntrada>();
  ASSERT_EQ(d->GetItensServico()->Count(), 2);
  const auto& s1 = *static_cast<TItemServ*>(d->GetItensServico()->Objects(0));
  EXPECT_EQ(s1.GetDESCR_ITEM(), longa.substr(0, 44));
  // The remaining 60 - 44 = 16 characters replace "Complemento".
  EXPECT_EQ(s1.GetDESCR_COMPL(), longa.substr(44));
  EXPECT_DOUBLE_EQ(s1.GetVL_ITEM(), 10.0);
  EXPECT_DOUBLE_EQ(s1.GetVL_MAT(), 2.0);
  EXPECT_DOUBLE_EQ(s1.GetVL_ISS(), 0.45);
  EXPECT_EQ(s1.GetNAT_BC_CRED(), 13);
  // The account is text in the line but a number in the item.
  EXPECT_EQ(s1.GetCOD_CTA(), 123);
  EXPECT_DOUBLE_EQ(s1.GetVL_RET_INSS(), 0.99);
  const auto& s2 = *static_cast<TItemServ*>(d->GetItensServico()->Objects(1));
  EXPECT_EQ(s2.GetDESCR_ITEM(), "Curta");
  // A description that fits leaves nothing over, so the complement from the A170 survives.
  EXPECT_EQ(s2.GetDESCR_COMPL(), "Complemento");
}

}  // namespace
