// A SPED purchase read from small family files: its items with their product,
// unit, fuel and conversion details, the child registers that attach to them,
// the document's ICMS-ST rate, the ICMS sharing of C101/D101 and C197, the
// complementary information and the D100 transport; and the SPED items alone.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaidaSped1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"

namespace {

// A 2016-01 interstate NF-e purchase: ICMS sharing applies.
std::string c100(const TValoresLinha& mudancas = {}) {
  // Entries in mudancas replace the defaults of the same name, so a test names just the fields it
  // cares about. Dates are written day first: 05012016 is 5 January 2016, which falls inside the
  // ICMS sharing period; the tests that expect no sharing on a purchase change DT_E_S.
  return linha(kLeiauteQVC100,
               comValores({{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                           {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "10"}, {"DT_DOC", "04012016"},
                           {"DT_E_S", "05012016"}, {"VL_DOC", "100,00"}, {"HIST_IDE", "1"}, {"CFOP", "2102"}},
                          mudancas));
}

// The default ENQ_PIS_COFINS of 01 matters: without such a framing the item reads zero for the
// PIS/COFINS table values of its product. NUM_ITEM stays 1 unless changed, even when a test adds
// several items.
std::string c170(const std::string& codigo, const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170, comValores({{"NUM_ITEM", "1"}, {"COD_ITEM", codigo}, {"QTD", "1"}, {"UNID", "UN"},
                                           {"VL_ITEM", "100,00"}, {"CST_ICMS", "000"}, {"CFOP", "2101"},
                                           {"ENQ_PIS_COFINS", "01"}, {"TIP_PROD_PIS_COFINS", "99"}},
                                          mudancas));
}

// The amounts go in the order FCP, destination, sender, the same as in c101, so the two can be
// compared side by side. C197 and C101 name these fields differently, but both feed the same three
// document totals.
std::string c197(const std::string& codigo, const std::string& fcp, const std::string& destino,
                 const std::string& remetente, const std::string& ajuste = "SC10000001") {
  return linha(kLeiauteQVC197, {{"COD_AJ", ajuste}, {"COD_ITEM", codigo}, {"VL_FCP_DEST", fcp},
                                {"VL_ICMS_DEST", destino}, {"VL_ICMS_REM", remetente}});
}

std::string c101(const std::string& fcp, const std::string& destino, const std::string& remetente) {
  return linha(kLeiauteQVC101, {{"VL_FCP_UF_DEST", fcp}, {"VL_ICMS_UF_DEST", destino}, {"VL_ICMS_UF_REM", remetente}});
}

std::string unidade(const std::string& codigo, const std::string& descricao) {
  return linha(kLeiauteQV0190, {{"UNID", codigo}, {"DESCR", descricao}});
}

// UNID_INV equals the default UNID of c170, so a plain item needs no conversion factor. The table
// values 5 and 120 are nonzero so that a zero read from an item shows they were not taken over.
std::string produto(const std::string& codigo, const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQV0200, comValores({{"COD_ITEM", codigo}, {"DESCR_ITEM", "Produto " + codigo},
                                           {"UNID_INV", "UN"}, {"TIPO_ITEM", "00"}, {"TAB_PIS_COFINS", "5"},
                                           {"ITE_TAB_PIS_COFINS", "120"}},
                                          mudancas));
}

// 0000, the supplier, unit UN, the products given, then the document lines and 9999.
std::vector<std::string> arquivo(const std::vector<std::string>& cadastros, const std::vector<std::string>& documento) {
  // Order matters here. The registrations come before the document because items look up products
  // already read, and within cadastros a 0206 or 0220 must follow the 0200 it belongs to.
  std::vector<std::string> linhas = {linha0000(), linha0150("P1", "12345678000195"), unidade("UN", "Unidade")};
  linhas.insert(linhas.end(), cadastros.begin(), cadastros.end());
  linhas.insert(linhas.end(), documento.begin(), documento.end());
  linhas.push_back("|9999|20|");
  return linhas;
}

// Returns the object held in the list, not a copy, so its address can be compared with
// GetItemAtualSped().
TItemSped& itemSped(TDocumento& d, int i) { return *dynamic_cast<TItemSped*>(d.GetItens()->Objects(i)); }

// Each field gets a value that differs from its neighbours where a mix-up is likely: the ICMS rate
// is 17 in the product and 12 in the C170, and the barcode of the product differs from that of the
// conversion.
TEST(DocumentoSped, ItemDoC170ComSeusCadastrosEFilhos) {
  // Longer than the 30 characters the item keeps, so the cut becomes visible.
  const std::string complemento(100, 'D');
  CenarioDocumento c(arquivo(
      {unidade("CX", "Caixa com doze"),
       produto("A1", {{"DESCR_ITEM", "Refrigerante 2L"}, {"COD_BARRA", "7891234567895"}, {"COD_ANT", "ANT-1"},
                      {"COD_NCM", "22021000"}, {"COD_GEN", "22"}, {"COD_LIST", "1234"}, {"ALIQ_ICMS", "17,00"}}),
       linha(kLeiauteQV0206, TValoresLinha{{"COD_COMB", "320102001"}}),
       linha(kLeiauteQV0220, {{"UNID_CONV", "CX"}, {"FAT_CONV", "12,000000"}, {"COD_BARRA", "17891234567892"}})},
      {c100(),
       c170("A1", {{"DESCR_COMPL", complemento}, {"QTD", "2,5"}, {"UNID", "CX"}, {"VL_ITEM", "250,00"},
                   {"VL_DESC", "5,00"}, {"IND_MOV", "0"}, {"CST_ICMS", "060"}, {"COD_NAT", "NATUREZA10"},
                   {"VL_BC_ICMS", "245,00"}, {"ALIQ_ICMS", "12,00"}, {"VL_ICMS", "29,40"}, {"VL_BC_ICMS_ST", "300,00"},
                   {"ALIQ_ST", "18,00"}, {"VL_ICMS_ST", "24,60"}, {"IND_APUR", "0"}, {"CST_IPI", "50"},
                   {"COD_ENQ", "999"}, {"VL_BC_IPI", "245,00"}, {"ALIQ_IPI", "10,00"}, {"VL_IPI", "24,50"},
                   {"CST_PIS", "50"}, {"COD_CTA", "1234567890" + std::string(40, '9')}, {"VL_ABAT_NT", "1,25"},
                   {"ENQ_PIS_COFINS", "41"}, {"TIP_PROD_PIS_COFINS", "2"}, {"VLR_ICMS_INCID_NAO_CRED", "3,50"}}),
       linha(kLeiauteQVC171, {{"NUM_TANQUE", "1"}, {"QTDE", "2,5"}}), linha(kLeiauteQVC173),
       linha(kLeiauteQVC175)}));
  // Reading the document also runs the item steps, so the product lookups, child registers and
  // totals are already in place when the checks begin.
  auto d = c.Ler<TDocumentoEntradaSped>();
  ASSERT_EQ(d->GetItens()->Count(), 1);
  EXPECT_EQ(d->GetItens()->Strings(0), "A1");
  // A cast to a reference throws std::bad_cast on a wrong type, so an item that is not of the
  // purchase class fails the test here instead of being read as one.
  auto& item = dynamic_cast<TItemEntradaSped&>(itemSped(*d, 0));
  // The child registers C171, C173 and C175 attach to the current item, and reading them leaves
  // that item current.
  EXPECT_EQ(d->GetItemAtualSped(), &item);
  // From 0200, 0190 and 0206.
  EXPECT_EQ(item.GetUNID_INV(), "UN");
  EXPECT_EQ(item.GetCOD_NCM(), "22021000");
  EXPECT_EQ(item.GetTIPO_ITEM(), "00");
  // The rate from the 0200. The 12,00 of the C170 is kept apart and read through GetALIQ_ICMS().
  EXPECT_DOUBLE_EQ(item.GetAliquotaIcmsProduto(), 17.0);
  EXPECT_EQ(item.GetCOD_ANT(), "ANT-1");
  EXPECT_EQ(item.GetTAB_PIS_COFINS(), 5);
  EXPECT_EQ(item.GetITE_TAB_PIS_COFINS(), 120);
  EXPECT_EQ(item.GetCOD_COMB(), "320102001");
  // The item's unit differs from the inventory's: its 0220 gives the factor.
  EXPECT_EQ(item.GetUNID(), "CX");
  // One CX holds 12 UN. The factor is looked up because the item's UNID, CX, differs from the
  // product's UNID_INV, UN, and matches the UNID_CONV of the 0220.
  EXPECT_DOUBLE_EQ(item.GetFAT_CONV(), 12.0);
  EXPECT_EQ(item.GetCodigoBarraConversao(), "17891234567892");
  // From the C170.
  EXPECT_EQ(item.GetNUM_ITEM(), 1);
  EXPECT_EQ(item.GetCOD_ITEM(), "A1");
  EXPECT_EQ(item.GetClassificacaoItem(), 1);  // CFOP x101 of a purchase
  // Only the first 30 of the 100 characters are kept.
  EXPECT_EQ(item.GetDESCR_COMPL(), complemento.substr(0, 30));
  EXPECT_DOUBLE_EQ(item.GetQTD(), 2.5);
  EXPECT_DOUBLE_EQ(item.GetVL_ITEM(), 250.0);
  EXPECT_DOUBLE_EQ(item.GetVL_DESC(), 5.0);
  EXPECT_EQ(item.GetIND_MOV(), 0);
  // Read as a number, so the leading zero of 060 is lost; GetTributacaoIcms gives the code as
  // text.
  EXPECT_EQ(item.GetCST_ICMS(), 60);
  EXPECT_EQ(item.GetTributacaoIcms(false), "60");
  EXPECT_EQ(item.GetCFOP(), 2101);
  // Nine characters are kept: NATUREZA10 has ten, so its final 0 is dropped.
  EXPECT_EQ(item.GetCOD_NAT(), "NATUREZA1");
  EXPECT_DOUBLE_EQ(item.GetVL_BC_ICMS(), 245.0);
  EXPECT_DOUBLE_EQ(item.GetALIQ_ICMS(), 12.0);
  EXPECT_DOUBLE_EQ(item.GetVL_ICMS(), 29.4);
  EXPECT_DOUBLE_EQ(item.GetVL_BC_ICMS_ST(), 300.0);
  EXPECT_DOUBLE_EQ(item.GetALIQ_ST(), 18.0);
  EXPECT_DOUBLE_EQ(item.GetVL_ICMS_ST(), 24.6);
  EXPECT_EQ(item.GetCST_IPI(), "50");
  EXPECT_EQ(item.GetCOD_ENQ(), "999");
  EXPECT_DOUBLE_EQ(item.GetVL_BC_IPI(), 245.0);
  EXPECT_DOUBLE_EQ(item.GetALIQ_IPI(), 10.0);
  EXPECT_DOUBLE_EQ(item.GetVL_IPI(), 24.5);
  EXPECT_EQ(item.GetCST_PIS(), 50);
  // The field holds 50 digits, far more than an int can take, so the cut has to come before the
  // conversion to a number.
  EXPECT_EQ(item.GetCOD_CTA(), 1234567);  // its first 7 characters
  EXPECT_DOUBLE_EQ(item.GetVL_ABAT_NT(), 1.25);
  EXPECT_DOUBLE_EQ(item.GetVLR_ICMS_INCID_NAO_CRED(), 3.5);
  // Both framing pairs, as informed and converted.
  EXPECT_EQ(item.GetENQ_PIS_COFINS(), 41);
  EXPECT_EQ(item.GetEnquadramentoPisCofins(false), 41);
  // Passing true asks for the converted code, where 41 becomes 34. The informed 41 is not
  // overwritten, as the calls with false show.
  EXPECT_EQ(item.GetEnquadramentoPisCofins(true), 34);
  EXPECT_EQ(item.GetEnquadramentoPisCofinsCopia(false), 41);
  EXPECT_EQ(item.GetEnquadramentoPisCofinsCopia(true), 34);
  EXPECT_EQ(item.GetTipoProdutoPisCofins(), 2);
  EXPECT_EQ(item.GetTipoProdutoPisCofinsCopia(), 2);
  // The document answers with the informed code of the item it is given, not with the converted
  // 34.
  EXPECT_EQ(d->EnquadramentoPisCofins(&item), 41);
  EXPECT_EQ(d->TipoProdutoPisCofins(&item), 2);
  // Never filled.
  EXPECT_EQ(item.GetValorAcrescimoItem(), 0.0);
  EXPECT_EQ(item.GetValorDeducaoItem(), 0.0);
  EXPECT_EQ(item.GetUltimaEntrada(), nullptr);
  // The child registers.
  ASSERT_EQ(item.GetListaC171().size(), 1u);
  EXPECT_EQ(item.GetListaC171()[0]->GetCodigoRegistro(), "C171");
  EXPECT_EQ(item.GetListaC173().size(), 1u);
  EXPECT_EQ(item.GetListaC175().size(), 1u);
  // The sum of VL_DESC over the C170 items, here the single 5,00.
  EXPECT_DOUBLE_EQ(d->GetTotalDescontoItens(), 5.0);
  // The item's IPI reached the document's IPI book values.
  EXPECT_DOUBLE_EQ(d->GetIpi()->GetVL_IPI(), 24.5);
}

TEST(DocumentoSped, ItemSemCadastrosCorrespondentesFicaSemEles) {
  // The unit is the inventory's: no factor even with a 0220 for it; no 0206;
  // a COD_ITEM without its 0200 leaves the product members empty.
  CenarioDocumento c(arquivo({produto("A1"), linha(kLeiauteQV0220, {{"UNID_CONV", "UN"}, {"FAT_CONV", "6"}})},
                             {c100(), c170("A1"), c170("ZZ", {{"NUM_ITEM", "2"}, {"UNID", "KG"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  // ZZ has no 0200, yet its item is created: it is enough that some 0200 came earlier in the file.
  // With none at all, no item is made, as ItensAntesDeQualquer0200NaoExistem checks.
  ASSERT_EQ(d->GetItens()->Count(), 2);
  TItemSped& a1 = itemSped(*d, 0);
  // The 0220 offers a factor of 6, but UNID and UNID_INV are both UN, so it is not used and the
  // factor stays 0 rather than 1.
  EXPECT_EQ(a1.GetFAT_CONV(), 0.0);
  EXPECT_EQ(a1.GetCodigoBarraConversao(), "");
  EXPECT_EQ(a1.GetCOD_COMB(), "");
  TItemSped& zz = itemSped(*d, 1);
  EXPECT_EQ(zz.GetUNID_INV(), "");
  EXPECT_EQ(zz.GetCOD_ANT(), "");
  // The C170 carries the framing 01, so this zero comes from the missing product and not from the
  // framing rule.
  EXPECT_EQ(zz.GetTAB_PIS_COFINS(), 0);
  EXPECT_EQ(zz.GetUNID(), "KG");
}

// The 0200 always offers table 5 and item 120; what varies is the framing of the C170. With 01 the
// item takes both values, and with 0 both read as zero.
TEST(DocumentoSped, SemEnquadramentoATabelaPisCofinsEZero) {
  for (const char* enquadramento : {"", "0", "01"}) {
    SCOPED_TRACE(enquadramento);
    CenarioDocumento c(arquivo({produto("A1")}, {c100(), c170("A1", {{"ENQ_PIS_COFINS", enquadramento}})}));
    auto d = c.Ler<TDocumentoEntradaSped>();
    TItemSped& item = itemSped(*d, 0);
    // The std::string is needed: comparing two const char* with == would compare addresses, not
    // text.
    bool comEnquadramento = std::string(enquadramento) == "01";
    EXPECT_EQ(item.GetTAB_PIS_COFINS(), comEnquadramento ? 5 : 0);
    EXPECT_EQ(item.GetITE_TAB_PIS_COFINS(), comEnquadramento ? 120 : 0);
  }
}

// The products list is left out, so neither the C170 nor the C510 makes an item. The C173 then has
// no current item to attach to and is skipped without failing the read.
TEST(DocumentoSped, ItensAntesDeQualquer0200NaoExistem) {
  CenarioDocumento c(arquivo({}, {c100(), c170("A1"), linha(kLeiauteQVC173),
                                  linha(kLeiauteQVC510, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  EXPECT_EQ(d->GetItens()->Count(), 0);
  EXPECT_EQ(d->GetItemAtualSped(), nullptr);
}

// A C510 makes the same kind of item as a C170 and uses the same product lookup, which is where
// TIPO_ITEM 07 comes from.
TEST(DocumentoSped, ItemDoC510) {
  CenarioDocumento c(arquivo(
      {unidade("KWH", "Quilowatt-hora"), produto("E1", {{"TIPO_ITEM", "07"}})},
      {linha(kLeiauteQVC500, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"COD_MOD", "06"},
                               {"COD_SIT", "00"}, {"NUM_DOC", "5"}, {"DT_E_S", "05012016"}, {"CFOP", "1253"}}),
       linha(kLeiauteQVC510, {{"NUM_ITEM", "3"}, {"COD_ITEM", "E1"}, {"COD_CLASS", "0101"}, {"QTD", "150"},
                               {"UNID", "KWH"}, {"VL_ITEM", "90,00"}, {"VL_DESC", "1,00"}, {"CST_ICMS", "000"},
                               {"CFOP", "1253"}, {"VL_BC_ICMS", "90,00"}, {"ALIQ_ICMS", "25,00"},
                               {"VL_ICMS", "22,50"}, {"VL_BC_ICMS_ST", "0"}, {"ALIQ_ST", "0"}, {"VL_ICMS_ST", "0"},
                               {"IND_REC", "1"}, {"COD_CTA", "3101"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  ASSERT_EQ(d->GetItens()->Count(), 1);
  TItemSped& item = itemSped(*d, 0);
  EXPECT_EQ(item.GetNUM_ITEM(), 3);
  EXPECT_EQ(item.GetCOD_ITEM(), "E1");
  EXPECT_EQ(item.GetTIPO_ITEM(), "07");
  EXPECT_DOUBLE_EQ(item.GetQTD(), 150.0);
  EXPECT_EQ(item.GetUNID(), "KWH");
  EXPECT_DOUBLE_EQ(item.GetVL_ITEM(), 90.0);
  EXPECT_DOUBLE_EQ(item.GetVL_DESC(), 1.0);
  // The C510 line built above gives no IND_MOV, and the item then reads 0.
  EXPECT_EQ(item.GetIND_MOV(), 0);
  EXPECT_DOUBLE_EQ(item.GetVL_ICMS(), 22.5);
  EXPECT_EQ(item.GetCFOP(), 1253);
  EXPECT_EQ(item.GetIND_REC(), 1);
  // Shorter than seven characters, so the account is kept whole.
  EXPECT_EQ(item.GetCOD_CTA(), 3101);
  EXPECT_EQ(d->GetTotalDescontoItens(), 0.0);  // no discount step for C510
}

// With a single distinct ST rate among the items, the document's rate is its own ST value plus the
// VL_ICMS of the items that have a rate, as a percentage of the ST base. With two distinct rates
// the result is 0.
TEST(DocumentoSped, AliquotaStDoDocumento) {
  // The document's ICMS-ST: base 1000, value 20; each item's ST rate and VL_ICMS.
  const struct {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> itens;
    // A percentage: 20 + 18 + 36 = 74 over a base of 1000 gives 7.4. In the last case the item
    // with rate 0 leaves its 50,00 out, so (20 + 18) / 1000 gives 3.8.
    double aliquota;
    // Rates are told apart by value, not by text: 18,00 and 18 count as one. A rate of 0 is not
    // counted.
    int distintas;
  } casos[] = {
      {"uma aliquota", {{"18,00", "18,00"}, {"18", "36,00"}}, 7.4, 1},  // (20 + 18 + 36) / 1000
      {"duas aliquotas", {{"18,00", "18,00"}, {"12,00", "10,00"}}, 0.0, 2},
      {"duas e mais uma", {{"12,00", "10,00"}, {"18,00", "18,00"}, {"18,00", "5,00"}}, 0.0, 2},
      {"item sem aliquota nada muda", {{"18,00", "18,00"}, {"0", "50,00"}}, 3.8, 1},
  };
  // The third case shows that the result stays 0 once a second rate has appeared, even if a later
  // item repeats a known one.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::vector<std::string> linhas = {c100({{"VL_BC_ICMS_ST", "1000,00"}, {"VL_ICMS_ST", "20,00"}})};
    // The items share the same code and number, yet each adds its VL_ICMS, so repeats are not
    // merged.
    for (const auto& [aliquota, icms] : caso.itens) linhas.push_back(c170("A1", {{"ALIQ_ST", aliquota}, {"VL_ICMS", icms}}));
    CenarioDocumento c(arquivo({produto("A1")}, linhas));
    auto d = c.Ler<TDocumentoEntradaSped>();
    EXPECT_DOUBLE_EQ(d->GetIcmsST()->GetALIQ_ST(), caso.aliquota);
    EXPECT_EQ(d->GetAliquotasSt()->Count(), caso.distintas);
  }
}

// A C101 sets the three amounts and turns the accumulation flag off. A C197 read with the flag off
// replaces the amounts and turns it on; one read with the flag on adds to them. The order of the
// lines therefore decides the result.
TEST(DocumentoSped, PartilhaDoIcmsEntreC101EC197) {
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
    // In the first case the C101 sets 1, 2 and 3, the first C197 replaces them with 10, 30 and 50,
    // and the second adds 20.5, 40 and 60, giving 30.5, 70 and 110.
    double fcp, destino, remetente;
    // The flag after the last line: false when the C101 came last, true after a C197. It is also
    // true in the last case, where the C197 names an unknown item and no amount changes.
    bool acumula;
  } casos[] = {
      {"C101 e dois C197 somam os C197",
       {c101("1,00", "2,00", "3,00"), c197("A1", "10,00", "30,00", "50,00"), c197("A1", "20,50", "40,00", "60,00")},
       30.5, 70.0, 110.0, true},
      {"dois C197 sem C101", {c197("A1", "10,00", "30,00", "50,00"), c197("A1", "20,50", "40,00", "60,00")}, 30.5,
       70.0, 110.0, true},
      {"C197 e depois C101 ficam os do C101", {c197("A1", "10,00", "30,00", "50,00"), c101("1,00", "2,00", "3,00")},
       1.0, 2.0, 3.0, false},
      {"o C197 seguinte recomeca a soma",
       {c197("A1", "10,00", "30,00", "50,00"), c101("1,00", "2,00", "3,00"), c197("A1", "4,00", "5,00", "6,00")}, 4.0,
       5.0, 6.0, true},
      {"C197 de item que nao existe", {c197("ZZ", "10,00", "30,00", "50,00")}, 0.0, 0.0, 0.0, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The C170 has to precede the sharing lines, because a C197 is matched by COD_ITEM against
    // items already read.
    std::vector<std::string> linhas = {c100(), c170("A1")};
    linhas.insert(linhas.end(), caso.linhas.begin(), caso.linhas.end());
    CenarioDocumento c(arquivo({produto("A1")}, linhas));
    auto d = c.Ler<TDocumentoEntradaSped>();
    EXPECT_TRUE(d->PartilhaIcms());
    EXPECT_DOUBLE_EQ(d->GetVL_FCP_UF_DEST(), caso.fcp);
    EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_DEST(), caso.destino);
    EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_REM(), caso.remetente);
    EXPECT_EQ(d->GetAcumulaAjustesPartilha(), caso.acumula);
  }
}

// Two C197 lines differ in their adjustment code: FORA is outside the table and leaves no trace on
// A1, while SC10000001 is in it and reaches both B1 and the document's amounts.
TEST(DocumentoSped, AjusteC197NoItemComSeusValores) {
  // Before 2016-01 there is no sharing: the C101 is ignored, and a C197 counts
  // only when its adjustment code is in the company's table.
  CenarioDocumento c(arquivo(
      {produto("A1"), produto("B1")},
      {c100({{"DT_E_S", "05122015"}}), c170("A1"), c170("B1", {{"NUM_ITEM", "2"}}), c101("1,00", "2,00", "3,00"),
       c197("A1", "10,00", "30,00", "50,00", "FORA"),
       linha(kLeiauteQVC197, {{"COD_AJ", "SC10000001"}, {"COD_ITEM", "B1"}, {"VL_BC_ICMS_DEST", "1000,00"},
                              {"ALIQ_ICMS_FCP", "2,00"}, {"ALIQ_INT_DEST", "17,00"}, {"ALIQ_INTEREST", "12,00"},
                              {"VL_FCP_DEST", "1,50"}, {"VL_ICMS_DEST", "2,50"}, {"VL_ICMS_REM", "3,50"}})}));
  // Must be set before Ler, since the table is consulted while the C197 lines are being read.
  c.dados.ajustesIcms = {"SC10000001"};
  auto d = c.Ler<TDocumentoEntradaSped>();
  EXPECT_FALSE(d->PartilhaIcms());
  EXPECT_TRUE(itemSped(*d, 0).GetListaC197().empty());
  ASSERT_EQ(itemSped(*d, 1).GetListaC197().size(), 1u);
  EXPECT_EQ(d->GetItemAtualSped(), &itemSped(*d, 1));
  EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS_DEST(), 1000.0);
  EXPECT_DOUBLE_EQ(d->GetALIQ_ICMS_FCP(), 2.0);
  EXPECT_DOUBLE_EQ(d->GetALIQ_INT_DEST(), 17.0);
  EXPECT_DOUBLE_EQ(d->GetALIQ_INTEREST(), 12.0);
  // The 1,50 of the accepted C197 alone. Had the C101 counted and been summed, this would be 2.5.
  EXPECT_DOUBLE_EQ(d->GetVL_FCP_UF_DEST(), 1.5);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_DEST(), 2.5);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_REM(), 3.5);
}

// Entries are told apart by their text, not by COD_INF: I1 with Texto A and I1 with Texto B are
// both listed, while I2 with Texto A counts as a repeat and raises the duplicate flag.
TEST(DocumentoSped, InformacoesComplementaresRepetidasEFilhas) {
  CenarioDocumento c(arquivo(
      {produto("A1")},
      {c100(), linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto A"}}),
       linha(kLeiauteQVC111, {{"NUM_PROC", "1"}, {"IND_PROC", "0"}}),
       linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto B"}}),
       linha(kLeiauteQVC110, {{"COD_INF", "I2"}, {"TXT_COMPL", "Texto A"}}),
       linha(kLeiauteQVC112, {{"COD_DA", "0"}}), linha(kLeiauteQVC113, {{"IND_OPER", "0"}}),
       linha(kLeiauteQVC114, {{"COD_MOD", "2D"}}), linha(kLeiauteQVC195, {{"COD_OBS", "O1"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  EXPECT_TRUE(d->GetInformacaoComplementarDuplicada());
  TStringList& lista = *d->GetRegistrosC110();
  ASSERT_EQ(lista.Count(), 2);  // the same COD_INF with another text stays
  // The list is searched by text, which serves as its key. The static_cast checks nothing at run
  // time, so it relies on the list holding only this type.
  auto* a = static_cast<TInformacaoComplementar*>(lista.Objects(lista.IndexOf("Texto A")));
  EXPECT_EQ(a->GetCOD_INF(), "I1");
  // The C111 came right after the first Texto A, so it belongs to that object; the C112 came after
  // the repeat and did not reach this one.
  EXPECT_EQ(a->GetListaC111().size(), 1u);
  EXPECT_TRUE(a->GetListaC112().empty());
  // The repeated text stays current for its own children, outside the list.
  TInformacaoComplementar* repetida = d->GetInformacaoComplementarAtual();
  EXPECT_EQ(repetida->GetCOD_INF(), "I2");
  EXPECT_EQ(repetida->GetListaC112().size(), 1u);
  EXPECT_EQ(repetida->GetListaC113().size(), 1u);
  EXPECT_EQ(repetida->GetListaC114().size(), 1u);
  ASSERT_EQ(d->GetObservacoesLancamento().size(), 1u);
  EXPECT_EQ(d->GetObservacoesLancamento()[0]->GetCodigoRegistro(), "C195");
  // Kept for last because it empties the list that the checks above read.
  d->Finalizar();
  EXPECT_EQ(d->GetRegistrosC110()->Count(), 0);
}

// Both children come before their would-be parents: the C111 has no C110 at all, and the C175
// precedes the C170.
TEST(DocumentoSped, FilhosSemPaiSaoIgnorados) {
  CenarioDocumento c(arquivo({produto("A1")}, {c100(), linha(kLeiauteQVC111, TValoresLinha{{"NUM_PROC", "1"}}),
                                               linha(kLeiauteQVC175), c170("A1")}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  EXPECT_EQ(d->GetInformacaoComplementarAtual(), nullptr);
  // The item created later does not pick up a C175 that was read before it.
  EXPECT_TRUE(itemSped(*d, 0).GetListaC175().empty());
}

// A 2016-01 interstate CT-e purchase (species 57) with its complementary text.
std::string d100(const TValoresLinha& mudancas = {}) {
  // MUN_ORIG and COD_MUN_DEST hold different codes, so a check on the origin shows which field
  // supplied it.
  return linha(kLeiauteQVD100,
               comValores({{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"COD_MOD", "57"},
                           {"COD_SIT", "00"}, {"NUM_DOC", "77"}, {"DT_A_P", "10012016"}, {"TP_CT-e", "0"},
                           {"CHV_CTE_REF", "CHAVE-REF"}, {"VL_DOC", "500,00"}, {"COD_INF", "I9"},
                           {"COD_MUN_ORIG", ""}, {"COD_MUN_DEST", "4205407"}, {"HIST_IDE", "1"}, {"CFOP", "2352"},
                           {"MUN_ORIG", "4106902"}},
                          mudancas));
}

TEST(DocumentoSped, TransporteEInformacaoDoD100) {
  CenarioDocumento c(arquivo({linha(kLeiauteQV0450, {{"COD_INF", "I9"}, {"TXT", "Carga refrigerada"}})},
                             {d100(), linha(kLeiauteQVD101, {{"VL_FCP_UF_DEST", "1,00"}, {"VL_ICMS_UF_DEST", "2,00"},
                                                             {"VL_ICMS_UF_REM", "3,00"}}),
                              linha(kLeiauteQVD195, {{"COD_OBS", "O1"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  const TTransporte& t = *d->GetTransporte();
  EXPECT_EQ(t.GetModal(), TTransporte::kModalDocumento);
  EXPECT_EQ(t.GetTP_CT_e(), "0");
  EXPECT_EQ(t.GetCHV_CTE_REF(), "CHAVE-REF");
  EXPECT_EQ(t.GetCOD_MUN_ORIG(), "4106902");  // the family's field stands in for the empty one
  EXPECT_EQ(t.GetCOD_MUN_DEST(), "4205407");
  // The file has no C110. The entry comes from the COD_INF of the D100 header, with its text taken
  // from the 0450 of the same code.
  ASSERT_EQ(d->GetRegistrosC110()->Count(), 1);
  auto* informacao = static_cast<TInformacaoComplementar*>(d->GetRegistrosC110()->Objects(0));
  EXPECT_EQ(informacao->GetCOD_INF(), "I9");
  EXPECT_EQ(informacao->GetTXT_COMPL(), "Carga refrigerada");
  // D101 under sharing sets the amounts and leaves the accumulation flag.
  EXPECT_DOUBLE_EQ(d->GetVL_FCP_UF_DEST(), 1.0);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_REM(), 3.0);
  // Unlike a C101, which turns this flag off.
  EXPECT_TRUE(d->GetAcumulaAjustesPartilha());
  ASSERT_EQ(d->GetObservacoesLancamento().size(), 1u);
  EXPECT_EQ(d->GetObservacoesLancamento()[0]->GetCodigoRegistro(), "D195");

  // A header code without its 0450 still makes its object, with an empty text.
  CenarioDocumento semTexto(arquivo({}, {d100({{"COD_MUN_ORIG", "4205407"}})}));
  auto d2 = semTexto.Ler<TDocumentoEntradaSped>();
  ASSERT_EQ(d2->GetRegistrosC110()->Count(), 1);
  EXPECT_EQ(static_cast<TInformacaoComplementar*>(d2->GetRegistrosC110()->Objects(0))->GetTXT_COMPL(), "");
  // When COD_MUN_ORIG is filled in it wins over MUN_ORIG, which still holds 4106902 here.
  EXPECT_EQ(d2->GetTransporte()->GetCOD_MUN_ORIG(), "4205407");
}

// The C197 carries a COD_AJ of X, which no table set here contains. It still counts because the
// document falls under sharing, where matching an item is enough.
TEST(DocumentoSped, DevolucaoIpiEValoresDePartilhaGuardamOTexto) {
  CenarioDocumento c(arquivo({produto("A1")},
                             {c100({{"DEVOLUCAO_IPI", "12,34"}}), c170("A1"),
                              linha(kLeiauteQVC197, {{"COD_AJ", "X"}, {"COD_ITEM", "A1"}, {"ALIQ_ICMS_FCP", "12,35"},
                                                     {"VL_BC_ICMS_DEST", "1234567890,12"}})}));
  auto d = c.Ler<TDocumentoEntradaSped>();
  EXPECT_DOUBLE_EQ(d->GetDEVOLUCAO_IPI(), 12.34);
  // A rate of five characters and an amount of thirteen keep every digit.
  EXPECT_DOUBLE_EQ(d->GetALIQ_ICMS_FCP(), 12.35);
  // Losing just the last character would give 1234567890.1, which this comparison rejects.
  EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS_DEST(), 1234567890.12);
}

// The entry date is 5 January 2016 in all four cases, yet the period 201512 gives no sharing: for
// a sale the company's period decides, not the date of the document.
TEST(DocumentoSped, PartilhaDaBaseSpedNaVenda) {
  // The sale keeps the base rule: the period of the company data and species
  // 55, 57, 63 or 67.
  const struct {
    const char* periodo;
    const char* modelo;
    bool partilha;
  } casos[] = {{"201601", "55", true}, {"201512", "55", false}, {"201601", "65", false}, {"202001", "67", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.periodo) + " " + caso.modelo);
    CenarioDocumento c(arquivo({}, {c100({{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_MOD", caso.modelo},
                                          {"CFOP", "6102"}})}));
    // Set before Ler so that the document is read under the period being tested.
    c.dados.periodo = caso.periodo;
    auto d = c.Ler<TDocumentoSaidaSped>();
    EXPECT_EQ(d->PartilhaIcms(), caso.partilha);
    EXPECT_EQ(c.dados.periodo, caso.periodo);  // a sale does not set the period
  }
}

// The short form drops the first character of a three-character code, so 060 gives 60. Shorter
// codes come back as they are: 5 is not padded to 05.
TEST(ItemSped, TributacaoIcms) {
  const struct {
    const char* cst;
    bool completo;
    const char* esperado;
  } casos[] = {{"060", false, "60"}, {"60", false, "60"}, {"060", true, "060"}, {"", false, ""}, {"5", false, "5"}};
  for (const auto& caso : casos) {
    // A new item for each case, so no code is left over from the one before.
    TItemSped item;
    item.SetCST_ICMS(caso.cst);
    EXPECT_EQ(item.GetTributacaoIcms(caso.completo), caso.esperado) << caso.cst << " " << caso.completo;
  }
}

// The lists, the C179 data and the counters start empty; they are then filled, and Inicializar has
// to bring the item back to that state so it can be used again.
TEST(ItemSped, ItemDeVendaNovoEReiniciado) {
  ArquivoCarregado a({linha0000(), linha(kLeiauteQVC179, {{"BC_ST_ORIG_DEST", "100,00"}, {"ICMS_ST_REP", "18,00"},
                                                           {"ICMS_ST_COMPL", "1,50"}, {"BC_RET", "80,00"},
                                                           {"ICMS_RET", "9,60"}})});
  TItemSaidaSped item;
  EXPECT_TRUE(item.GetListaC174().empty() && item.GetListaC176().empty() && item.GetListaD120().empty());
  EXPECT_EQ(item.GetInformacaoComplementarSt(), nullptr);
  EXPECT_EQ(item.GetSequencialProduto(), 0);
  EXPECT_EQ(item.GetParticipante(), nullptr);
  EXPECT_EQ(item.GetValorAdicionalSaida(), 0.0);
  EXPECT_EQ(item.GetUltimaEntrada(), nullptr);

  // Index 1 because the 0000 line is register 0. get() hands out a plain pointer without
  // ownership, so the loaded file must outlive its use.
  TReg* c179 = a.Registros()[1].get();
  item.CarregarC179(c179);
  const TInformacaoComplementarSt* st = item.GetInformacaoComplementarSt();
  // ASSERT rather than EXPECT, since the lines below dereference the pointer.
  ASSERT_NE(st, nullptr);
  EXPECT_DOUBLE_EQ(st->GetBC_ST_ORIG_DEST(), 100.0);
  EXPECT_DOUBLE_EQ(st->GetICMS_ST_REP(), 18.0);
  EXPECT_DOUBLE_EQ(st->GetICMS_ST_COMPL(), 1.5);
  EXPECT_DOUBLE_EQ(st->GetBC_RET(), 80.0);
  EXPECT_DOUBLE_EQ(st->GetICMS_RET(), 9.6);

  // The C179 register is reused here only to make the list nonempty, so that the reset has
  // something to clear.
  item.AdicionarC174(c179);
  item.SetSequencialProduto(7);
  item.SetNumeroRegistro(12);
  item.SetCOD_CLASS("0101");
  item.SetUNID("CX");
  // The getter is called again after this point instead of using st, because the reset drops the
  // C179 data.
  item.Inicializar();
  EXPECT_TRUE(item.GetListaC174().empty());
  EXPECT_EQ(item.GetInformacaoComplementarSt(), nullptr);
  EXPECT_EQ(item.GetSequencialProduto(), 0);
  EXPECT_EQ(item.GetNumeroRegistro(), 0);
  EXPECT_EQ(item.GetCOD_CLASS(), "");
  EXPECT_EQ(item.GetUNID(), "");
}

}  // namespace
