// The header of a document as its readers leave it: one small file per header
// register, compared getter by getter; the cadastres and family registers that
// the header refers to; the carrier and the closing register.
#include <gtest/gtest.h>

#include <functional>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "UtilitariosFiscais1.h"

namespace {

// The base C100 line and the key assertion share this constant, so the key is compared as whole
// text. It is set apart from the other field values because one case blanks it to see the key flag
// fall to 0.
const std::string kChave = "35230112345678000195550010000001231123456789";

// Builds a C100 line from a complete set of defaults, so a case names just the fields it cares
// about. The positions come from posC100, except for field 1, which is the operation indicator:
// "0" gives a purchase and "1" a sale.
std::string linhaC100(const TCamposLinha& mudancas) {
  // The amounts agree with each other: 1000 goods + 30 freight + 5 insurance + 25 other charges =
  // 1060, the document value. Changing one of them means checking the totals expected from this
  // line in the tests below.
  TCamposLinha base = {{1, "0"},          {posC100::kIND_EMIT, "1"},  {posC100::kCOD_PART, "P1"},
                       {posC100::kCOD_MOD, "55"}, {posC100::kCOD_SIT, "00"}, {posC100::kSER, "1-A"},
                       {posC100::kNUM_DOC, "123"}, {posC100::kCHV_NFE, kChave}, {posC100::kDT_DOC, "05012023"},
                       {posC100::kDT_E_S, "06012023"}, {posC100::kVL_DOC, "1060,00"}, {posC100::kVL_DESC, "0"},
                       {posC100::kVL_ABAT_NT, "1,50"}, {posC100::kVL_MERC, "1000,00"}, {posC100::kIND_FRT, "1"},
                       {posC100::kVL_FRT, "30,00"}, {posC100::kVL_SEG, "5,00"}, {posC100::kVL_OUT_DA, "25,00"},
                       {posC100::kVL_BC_ICMS, "1000,00"}, {posC100::kVL_ICMS, "180,00"},
                       {posC100::kVL_BC_ICMS_ST, "100,00"}, {posC100::kVL_ICMS_ST, "20,00"},
                       {posC100::kVL_PIS, "6,50"}, {posC100::kVL_COFINS, "30,00"}, {posC100::kHIST_IDE, "12"},
                       {posC100::kCOD_CCD, "7"}, {posC100::kCOD_CCC, "8"}, {posC100::kCFOP, "1102"},
                       {posC100::kTIP_FAT, "2"}, {posC100::kOBS, "Nota de compra"},
                       {posC100::kVL_OUT_ICMS, "60,00"}, {posC100::kVL_ISENT_ICMS, "0"},
                       {posC100::kAPR_CRED_ATIV_IMOB, "1,00"}, {posC100::kTRANS_CRED, "2,00"},
                       {posC100::kCOMPL_VL_NF_ICMS, "3,00"}, {posC100::kVL_SERV_NT, "4,00"}};
  // The second argument has to win where both maps hold the same position. The sale case relies on
  // it: it passes {1, "1"} over the default "0" and expects GetIND_OPER() to return 1.
  return montarLinha("C100", 29, juntarCampos(base, mudancas));
}

// Builds an A100 service line in the same way as linhaC100. The defaults describe a cancelled
// document with a key, whose service was done outside the company's municipality; the second A100
// case overrides exactly those three fields.
std::string linhaA100(const TCamposLinha& mudancas) {
  // Field 4 says "00" while kCOD_SIT_DOC says "11". The two differ on purpose for the test, since
  // the situation expected from this line is 2 and so cannot have come from field 4.
  TCamposLinha base = {{1, "0"},
                       {posA100::kIND_EMIT, "1"},
                       {posA100::kCOD_PART, "P1"},
                       {4, "00"},
                       {posA100::kSER, "U"},
                       {posA100::kNUM_DOC, "77"},
                       {posA100::kCHV_NFSE, "NFSE-123"},
                       {posA100::kDT_DOC, "02012023"},
                       {posA100::kDT_EXE_SERV, "03012023"},
                       {posA100::kVL_DOC, "500,00"},
                       {posA100::kVL_ISS, "25,00"},
                       {posA100::kHIST_IDE, "3"},
                       {posA100::kCFOP, "1933"},
                       {posA100::kTIP_FAT, "1"},
                       {posA100::kOBS, "Servico de manutencao preventiva do equipamento"},
                       {posA100::kRET_ART_LC_116_03, "1"},
                       {posA100::kCOD_SIT_DOC, "11"},
                       {posA100::kNF_COMPL, "0"},
                       {posA100::kCOD_IBGE_MUN, "4106902"},
                       {posA100::kVL_BC_ISS, "500,00"},
                       {posA100::kALIQ_ISS, "5,00"},
                       {posA100::kVL_BC_ISS_ST, "0"},
                       {posA100::kALIQ_ISS_ST, "2,00"},
                       {posA100::kVL_ISS_RET, "25,00"},
                       {posA100::kVL_MAT_APL, "10,00"},
                       {posA100::kVL_SUB_EMPR, "20,00"},
                       {posA100::kVL_ISENT_OUT, "0"},
                       {posA100::kCOD_ATIV, "0107"},
                       {posA100::kEXEC_BENS_TERC, "1"}};
  return montarLinha("A100", 21, juntarCampos(base, mudancas));
}

// The order matters. The opening is register 0 and P1 is register 1, and tests compare the
// participant with GetRegistro(1), so a line put before P1 breaks them. The list has no closing
// line; com() adds it.
std::vector<std::string> cadastro() {
  return {linha0000(), linha0150("P1", "12345678000195"), linha0150("T1", "98765432000198"),
          linha0200("A1"), "|C001|0|"};
}

// Takes the base list by value, so the caller's list is left alone, then appends the extra lines
// and the closing register. The closing must come last, because the register walk ends at the
// first line of block 9. The 20 is a fixed figure, not a count of the lines.
std::vector<std::string> com(std::vector<std::string> linhas, const std::vector<std::string>& mais) {
  linhas.insert(linhas.end(), mais.begin(), mais.end());
  linhas.push_back("|9999|20|");
  return linhas;
}

// One row of the table: the lines of a small file and the check to run on the document read from
// it. The check also receives the scenario, so that it can compare pointers with registers owned
// by the loaded file.
struct CasoCabecalho {
  const char* nome;
  std::vector<std::string> linhas;
  // Chooses between TDocumentoSaida and TDocumentoEntrada and also switches on the IPI setting of
  // the scenario, so a sale row is at the same time an IPI-liable row.
  bool venda;
  // Receives the base type, so one signature serves purchases and sales. A check that needs a
  // member of the sale class has to cast.
  std::function<void(TDocumento&, CenarioDocumento&)> conferir;
};

// Runs one file per row through the reader and lets the row's function compare the getters. To
// cover another header, add a row; the loop at the end builds the scenario and picks the document
// class.
TEST(Cabecalho, CadaCabecalhoDeixaSeusValores) {
  const CasoCabecalho casos[] = {
      {"C100 de compra",
       com(cadastro(), {linhaC100({})}),
       false,
       [](TDocumento& d, CenarioDocumento& c) {
         EXPECT_EQ(d.GetIND_OPER(), 0);
         EXPECT_EQ(d.GetIND_EMIT(), 1);
         // Compares pointers, not codes: the document must refer to the very 0150 register of the
         // loaded file, here P1 at position 1.
         EXPECT_EQ(d.GetParticipante(), c.arquivo.arquivo.GetRegistro(1));
         EXPECT_EQ(d.GetDataEntradaSaida(), "06012023");
         // With true the date comes back as a number in year, month, day order: "05012023" becomes
         // 20230105.
         EXPECT_EQ(d.GetDT_DOC(true), 20230105);
         // The line holds "1-A"; the hyphen is dropped on the way in.
         EXPECT_EQ(d.GetSER(), "1A");
         EXPECT_EQ(d.GetNUM_DOC(), 123);
         EXPECT_EQ(d.GetCFOP(), 1102);
         EXPECT_EQ(d.GetHIST_IDE(), "12");
         EXPECT_EQ(d.GetOBS(), "Nota de compra");
         EXPECT_EQ(d.GetCOD_MOD(), "55");
         // The expectation goes through the same helper with the numeric model 55, so this checks
         // that the document uses the helper's abbreviation, whatever its text is.
         EXPECT_EQ(d.GetSiglaEspecie(), obterSiglaEspecie(55));
         // The stored freight type is one above the field: "1" gives 2 here, and "0" gives 1 in
         // the D100 case.
         EXPECT_EQ(d.GetTipoFrete(), 2);
         EXPECT_EQ(d.GetCOD_SIT(), 0);
         EXPECT_EQ(d.GetPossuiChave(), 1);
         EXPECT_EQ(d.GetChaveAcesso(), kChave);
         EXPECT_EQ(d.GetTIP_FAT(), 2);
         EXPECT_DOUBLE_EQ(d.GetVL_DOC(), 1060.0);
         EXPECT_DOUBLE_EQ(d.GetVL_MERC(), 1000.0);
         EXPECT_DOUBLE_EQ(d.GetVL_FRT(), 30.0);
         EXPECT_DOUBLE_EQ(d.GetVL_SEG(), 5.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_DA(), 25.0);
         EXPECT_DOUBLE_EQ(d.GetVL_ABAT_NT(), 1.5);
         // PIS and COFINS are kept as one sum: 6.50 + 30.00 = 36.50.
         EXPECT_DOUBLE_EQ(d.GetValorPisCofins(), 36.5);
         EXPECT_DOUBLE_EQ(d.GetAPR_CRED_ATIV_IMOB(), 1.0);
         EXPECT_DOUBLE_EQ(d.GetTRANS_CRED(), 2.0);
         EXPECT_DOUBLE_EQ(d.GetCOMPL_VL_NF_ICMS(), 3.0);
         EXPECT_DOUBLE_EQ(d.GetVL_SERV_NT(), 4.0);
         EXPECT_EQ(d.GetCOD_CCD(), 7);
         EXPECT_EQ(d.GetCOD_CCC(), 8);
         EXPECT_DOUBLE_EQ(d.GetVL_BC_ICMS(), 1000.0);
         EXPECT_DOUBLE_EQ(d.GetVL_ICMS(), 180.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_ICMS(), 60.0);
         EXPECT_DOUBLE_EQ(d.GetAliquotaIcms(), 0.0);  // a C100's rate comes from its items
         EXPECT_DOUBLE_EQ(d.GetIcmsST()->GetVL_BC_ICMS_ST(), 100.0);
         EXPECT_DOUBLE_EQ(d.GetIcmsST()->GetVL_ICMS_ST(), 20.0);
         EXPECT_DOUBLE_EQ(d.GetIpi()->GetValorIsentas(), 0.0);  // not IPI-liable
       }},
      {"C100 de venda de contribuinte do IPI, cancelada",
       com(cadastro(), {linhaC100({{1, "1"}, {posC100::kCOD_SIT, "02"}, {posC100::kCHV_NFE, ""}})}),
       true,
       [](TDocumento& d, CenarioDocumento&) {
         EXPECT_EQ(d.GetIND_OPER(), 1);
         EXPECT_EQ(d.GetCOD_SIT(), 2);
         // The model is still 55 in this case, so the flag follows the key field being empty and
         // not the document model.
         EXPECT_EQ(d.GetPossuiChave(), 0);
         EXPECT_DOUBLE_EQ(d.GetIcmsST()->GetVL_ICMS_ST(), 20.0);
         // The getter of the base type and the one of the sale class must return the same object,
         // not two objects with equal values. The cast to a reference throws std::bad_cast if the
         // document is not a sale, so this line belongs in a row with venda set to true.
         EXPECT_EQ(d.GetIcmsST(), dynamic_cast<TDocumentoSaida&>(d).GetIcmsSTSaida());
         // The freight opens the exempt IPI; with no IPI at all it closes at zero.
         EXPECT_DOUBLE_EQ(d.GetIpi()->GetValorIsentas(), 0.0);
       }},
      {"A100 cancelado com chave, prestado em outro municipio",
       com(cadastro(), {linhaA100({})}),
       false,
       [](TDocumento& d, CenarioDocumento&) {
         EXPECT_TRUE(d.GetServico());
         EXPECT_EQ(d.GetPossuiChave(), 1);
         // The species depends on the key: 91 when the A100 has one, 99 when the field is empty,
         // as the next A100 case shows. GetCOD_MOD() is then the converted species written as
         // text.
         EXPECT_EQ(d.GetCodigoEspecie(), 91);
         EXPECT_EQ(d.GetCOD_MOD(), std::to_string(converterEspecie(91)));
         // Comes from kCOD_SIT_DOC "11". The next case puts "0" there, leaves field 4 as it is,
         // and gets 0.
         EXPECT_EQ(d.GetCOD_SIT(), 2);
         EXPECT_EQ(d.GetChaveAcesso(), "NFSE-123");
         // An A100 has no entry date among these fields; the date the service was carried out
         // takes that place.
         EXPECT_EQ(d.GetDataEntradaSaida(), "03012023");
         EXPECT_EQ(d.GetDT_DOC(true), 20230102);
         EXPECT_EQ(d.GetNUM_DOC(), 77);
         EXPECT_EQ(d.GetCFOP(), 1933);
         EXPECT_DOUBLE_EQ(d.GetVL_DOC(), 500.0);
         // With no ICMS base or exempt amount in the line, the full 500 of the document is counted
         // as other ICMS values.
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_ICMS(), 500.0);
         EXPECT_EQ(d.GetIND_OPER(), 0);
         const TIss& iss = *d.GetIss();
         EXPECT_DOUBLE_EQ(iss.GetVL_BC_ISS(), 500.0);
         EXPECT_DOUBLE_EQ(iss.GetALIQ_ISS(), 5.0);
         EXPECT_DOUBLE_EQ(iss.GetVL_ISS(), 25.0);
         EXPECT_DOUBLE_EQ(iss.GetVL_ISS_RET(), 25.0);
         EXPECT_DOUBLE_EQ(iss.GetVL_MAT_APL(), 10.0);
         EXPECT_DOUBLE_EQ(iss.GetVL_SUB_EMPR(), 20.0);
         EXPECT_DOUBLE_EQ(iss.GetALIQ_ISS_ST(), 2.0);
         EXPECT_EQ(iss.GetOBS(), "Servico de manutencao preventi");  // 30 characters
         EXPECT_EQ(iss.GetCOD_ATIV(), "0107");
         EXPECT_EQ(iss.GetRET_ART_LC_116_03(), 1);
         EXPECT_EQ(iss.GetEXEC_BENS_TERC(), 1);
         EXPECT_EQ(iss.GetCOD_SIT_DOC(), 11);
         // The IBGE code 4106902 is not stored as it stands but looked up in dados.municipios,
         // which the loop fills with the pair 4106902 and 7535.
         EXPECT_EQ(iss.GetCodigoMunicipio(), "7535");
         // Set because 4106902 differs from the company's own code, 4205407. The next case uses
         // the company's code and gets 0.
         EXPECT_EQ(iss.GetPrestadoOutroMunicipio(), 1);
       }},
      {"A100 sem chave no municipio da empresa",
       com(cadastro(), {linhaA100({{posA100::kCHV_NFSE, ""},
                                   {posA100::kCOD_SIT_DOC, "0"},
                                   {posA100::kCOD_IBGE_MUN, "4205407"}})}),
       false,
       [](TDocumento& d, CenarioDocumento&) {
         // Follows from the blank key alone. The same blank also moves the species from 91 to 99
         // below.
         EXPECT_EQ(d.GetPossuiChave(), 0);
         EXPECT_EQ(d.GetCodigoEspecie(), 99);
         EXPECT_EQ(d.GetCOD_MOD(), std::to_string(converterEspecie(99)));
         EXPECT_EQ(d.GetCOD_SIT(), 0);
         // Being in the company's own municipality does not skip the lookup: 4205407 is still
         // translated, to 8357.
         EXPECT_EQ(d.GetIss()->GetCodigoMunicipio(), "8357");
         EXPECT_EQ(d.GetIss()->GetPrestadoOutroMunicipio(), 0);
       }},
      {"C500 com aliquota calculada",
       com(cadastro(),
           {montarLinha("C500", 40,
                        {{1, "0"},
                         {posC500::kIND_EMIT, "1"},
                         {posC500::kCOD_PART, "P1"},
                         {posC500::kCOD_MOD, "06"},
                         {posC500::kCOD_SIT, "00"},
                         {posC500::kSER, "B"},
                         {posC500::kCOD_CONS, "01"},
                         {posC500::kNUM_DOC, "4455"},
                         {posC500::kDT_DOC, "10012023"},
                         {posC500::kDT_E_S, "11012023"},
                         {posC500::kVL_DOC, "250,00"},
                         {posC500::kVL_DESC, "1,00"},
                         {posC500::kVL_SERV_NT, "3,00"},
                         {posC500::kVL_DA, "10,00"},
                         {posC500::kVL_BC_ICMS, "200,00"},
                         {posC500::kVL_ICMS, "36,00"},
                         {posC500::kTP_LIGACAO, "2"},
                         {posC500::kCOD_GRUPO_TENSAO, "03"},
                         {posC500::kCHV_DOCe, "CHAVE-C500"},
                         {posC500::kFIN_DOCe, "2"},
                         {posC500::kHASH_DOC_REF, "ABCDEF"},
                         {posC500::kENER_INJET, "12,5"},
                         {posC500::kOUTRAS_DED, "1,25"},
                         {posC500::kHIST_IDE, "4"},
                         {posC500::kCFOP, "1253"},
                         {posC500::kTIP_FAT, "3"},
                         {posC500::kOBS, "Energia"}})}),
       false,
       [](TDocumento& d, CenarioDocumento&) {
         EXPECT_EQ(d.GetDataEntradaSaida(), "11012023");
         EXPECT_EQ(d.GetNUM_DOC(), 4455);
         EXPECT_EQ(d.GetTIP_FAT(), 3);
         EXPECT_EQ(d.GetOBS(), "Energia");
         // The field kVL_DA of the C500 ends up in the same getter that the C100 fills from
         // kVL_OUT_DA.
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_DA(), 10.0);
         EXPECT_DOUBLE_EQ(d.GetVL_SERV_NT(), 3.0);
         // The line has no rate, so it is worked out from the amounts: 36 / 200 * 100 = 18.
         EXPECT_DOUBLE_EQ(d.GetAliquotaIcms(), 18.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_ICMS(), 50.0);  // 250 - 0 - 200
         EXPECT_EQ(d.GetPossuiChave(), 0);            // C500 never has the flag
         EXPECT_EQ(d.GetChaveAcesso(), "CHAVE-C500");
         EXPECT_EQ(d.GetFIN_DOCe(), 2);
         // The assertion leaves this function when the supply data is absent, so the dereferences
         // below never meet a null pointer.
         ASSERT_NE(d.GetFornecimento(), nullptr);
         // Codes written with a leading zero arrive as integers: "01" gives 1 here, and the
         // voltage group "03" gives 3.
         EXPECT_EQ(d.GetFornecimento()->GetCOD_CONS(), 1);
         EXPECT_EQ(d.GetFornecimento()->GetTP_LIGACAO(), 2);
         EXPECT_EQ(d.GetFornecimento()->GetCOD_GRUPO_TENSAO(), 3);
         EXPECT_EQ(d.GetFornecimento()->GetHASH_DOC_REF(), "ABCDEF");
         EXPECT_DOUBLE_EQ(d.GetFornecimento()->GetENER_INJET(), 12.5);
         EXPECT_DOUBLE_EQ(d.GetFornecimento()->GetOUTRAS_DED(), 1.25);
       }},
      {"D100 sem base de ICMS",
       com(cadastro(), {montarLinha("D100", 25,
                                    {{1, "0"},
                                     {posD100::kIND_EMIT, "1"},
                                     {posD100::kCOD_PART, "P1"},
                                     {posD100::kCOD_MOD, "57"},
                                     {posD100::kCOD_SIT, "00"},
                                     {posD100::kNUM_DOC, "900"},
                                     {posD100::kCHV_CTE, "CTE-1"},
                                     {posD100::kDT_DOC, "12012023"},
                                     {posD100::kDT_A_P, "13012023"},
                                     {posD100::kVL_DOC, "100,00"},
                                     {posD100::kIND_FRT, "0"},
                                     {posD100::kVL_BC_ICMS, "0"},
                                     {posD100::kVL_ICMS, "0"},
                                     {posD100::kVL_NT, "20,00"},
                                     {posD100::kCFOP, "1353"},
                                     {posD100::kCST_ICMS, "090"}})}),
       false,
       [](TDocumento& d, CenarioDocumento&) {
         EXPECT_EQ(d.GetDataEntradaSaida(), "13012023");
         // Unlike the C500, a D100 does set the flag when its key field is filled.
         EXPECT_EQ(d.GetPossuiChave(), 1);
         EXPECT_EQ(d.GetChaveAcesso(), "CTE-1");
         EXPECT_EQ(d.GetTipoFrete(), 1);
         // The ICMS base is zero in this line. The rate must come out as a plain 0, not as the
         // result of dividing by that base.
         EXPECT_EQ(d.GetAliquotaIcms(), 0.0);
         // The untaxed amount kVL_NT becomes the exempt ICMS value, and the line below then
         // subtracts it from the document value.
         EXPECT_DOUBLE_EQ(d.GetVL_ISENT_ICMS(), 20.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_ICMS(), 80.0);  // 100 - 20 - 0
         // Kept as text, so the leading zero of "090" survives.
         EXPECT_EQ(d.GetCST_ICMS(), "090");
       }},
      {"D500",
       com(cadastro(), {montarLinha("D500", 24,
                                    {{1, "0"},
                                     {posD500::kIND_EMIT, "1"},
                                     {posD500::kCOD_PART, "P1"},
                                     {posD500::kCOD_MOD, "22"},
                                     {posD500::kCOD_SIT, "00"},
                                     {posD500::kNUM_DOC, "31"},
                                     {posD500::kDT_DOC, "14012023"},
                                     {posD500::kDT_A_P, "15012023"},
                                     {posD500::kVL_DOC, "150,00"},
                                     {posD500::kVL_SERV_NT, "10,00"},
                                     {posD500::kVL_DA, "2,00"},
                                     {posD500::kVL_BC_ICMS, "100,00"},
                                     {posD500::kVL_ICMS, "25,00"},
                                     {posD500::kCFOP, "1303"}})}),
       false,
       [](TDocumento& d, CenarioDocumento&) {
         EXPECT_EQ(d.GetDataEntradaSaida(), "15012023");
         EXPECT_EQ(d.GetNUM_DOC(), 31);
         // No key is given in this line, so the getter returns empty text.
         EXPECT_EQ(d.GetChaveAcesso(), "");
         // Calculated as for the C500: 25 / 100 * 100 = 25.
         EXPECT_DOUBLE_EQ(d.GetAliquotaIcms(), 25.0);
         // kVL_SERV_NT counts as exempt ICMS here. In the C500 case the field of the same name is
         // checked through GetVL_SERV_NT() instead, and its 3.00 is not taken off the other ICMS
         // values.
         EXPECT_DOUBLE_EQ(d.GetVL_ISENT_ICMS(), 10.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_DA(), 2.0);
         EXPECT_DOUBLE_EQ(d.GetVL_OUT_ICMS(), 40.0);  // 150 - 10 - 100
       }},
  };
  for (const auto& caso : casos) {
    // Adds the row's name to a failure message; without it a failed check would not tell which
    // file was being read.
    SCOPED_TRACE(caso.nome);
    // A new scenario for each row, so that no value read for one header can reach the next. It is
    // declared before the document and therefore destroyed after it, which keeps the registers
    // alive while the document still points to them.
    CenarioDocumento c(caso.linhas);
    // The company's municipality and the table below are filled in before Ler, because the A100
    // results depend on both. 4205407 and 4106902 stand for "same municipality" and "another
    // municipality".
    c.dados.ibgeEmpresa = "4205407";
    c.dados.municipios = {{"4205407", "8357"}, {"4106902", "7535"}};
    c.dados.ipi = caso.venda;
    // Holds the base type so that both branches can assign to it; the document is released at the
    // end of each pass.
    std::unique_ptr<TDocumento> d;
    if (caso.venda)
      d = c.Ler<TDocumentoSaida>();
    else
      d = c.Ler<TDocumentoEntrada>();
    caso.conferir(*d, c);
  }
}

// A file with two C100 lines gives one document. Plain fields take the last value, the participant
// stays with the first header, and ST amounts accumulate.
TEST(Cabecalho, DoisCabecalhosSobrescrevemOsValoresMasNaoOParticipante) {
  CenarioDocumento c(com(cadastro(), {linhaC100({}), linhaC100({{posC100::kCOD_PART, "T1"},
                                                                {posC100::kNUM_DOC, "456"},
                                                                {posC100::kVL_ICMS_ST, "5,00"}})}));
  auto d = c.Ler<TDocumentoEntrada>();
  EXPECT_EQ(d->GetNUM_DOC(), 456);
  // The second header names T1, which is in the cadastre too, yet the document still points to P1
  // at register 1.
  EXPECT_EQ(d->GetParticipante(), c.arquivo.arquivo.GetRegistro(1));
  // 20.00 from the default line plus 5.00 from the second one.
  EXPECT_DOUBLE_EQ(d->GetIcmsST()->GetVL_ICMS_ST(), 25.0);  // the ST values add up
}

// Text in an integer field must raise an exception and not turn into 0, which would be taken for a
// real issuer code.
TEST(Cabecalho, EmitenteQueNaoEInteiroLevantaErroDeConversao) {
  CenarioDocumento c(com(cadastro(), {linhaC100({{posC100::kIND_EMIT, "X"}})}));
  // Creating, Inicializar and LerRegistros are separate calls here, so that EXPECT_THROW covers
  // the reading alone and an exception from the first two steps would fail the test.
  auto d = c.Criar<TDocumentoEntrada>();
  d->Inicializar();
  EXPECT_THROW(d->LerRegistros(), Exception);
}

// Reads one file with cadastre registers and the _QV_ registers that follow a header. The order of
// lines matters: a 210 belongs to the 200 before it, and a 610 to the 600 before it.
TEST(Cabecalho, RegistrosDaFamiliaEObservacoes) {
  CenarioDocumento c(com(cadastro(), {"|0400|N1|Compra|",
                                      "|0450|I1|Informacao|",
                                      "|0460|O1|Observacao A|",
                                      "|0460|O2|Observacao A|",
                                      linhaC100({}),
                                      "|_QV_100_|100,50|11|21|Primeira|1|2|",
                                      "|_QV_100_|50,25|12|22|Segunda|3|4|",
                                      "|_QV_210_|1|2|3,00|",  // before any QV200: ignored
                                      "|_QV_200_|1|40,00|",
                                      "|_QV_210_|1|2|10,00|",
                                      "|_QV_210_|2|1|5,00|",
                                      "|_QV_300_|1|100,00|1,50|1,50|",
                                      "|_QV_300_|2|100,00|3,00|3,00|",
                                      "|_QV_500_|1|9,90|",
                                      "|_QV_600_|0|1|Duplicata|D-1|",
                                      "|_QV_610_|1|10022023|100,00|",
                                      "|_QV_610_|2|10032023|200,00|",
                                      "|_QV_610_|3|10042023|300,00|"}));
  auto d = c.Ler<TDocumentoEntrada>();
  // O1 and O2 have different codes but the same text, so a repeated observation is recognised by
  // its text.
  EXPECT_TRUE(d->GetObservacaoDuplicada());
  EXPECT_EQ(d->GetObservacoes()->Count(), 2);  // O1 and its text; the second is not added
  EXPECT_EQ(d->BuscarObservacao("O1"), "Observacao A");
  // O2 was not stored, so looking it up gives empty text, not the text it shares with O1.
  EXPECT_EQ(d->BuscarObservacao("O2"), "");
  EXPECT_EQ(d->GetNaturezasOperacao()->Count(), 1);
  EXPECT_EQ(d->GetInformacoesComplementares()->Count(), 1);

  EXPECT_TRUE(d->GetPossuiDesmembramento());
  // The sum of the two 100 lines: 100.50 + 50.25 = 150.75.
  EXPECT_DOUBLE_EQ(d->GetTotalDesmembramento(), 150.75);

  // One 200 line gives one entry, and the 210 line before it opens none. The assertion also
  // protects the [0] below from an empty list.
  ASSERT_EQ(d->GetDetalhamentosSimplesNacional().size(), 1u);
  const auto& simples = *d->GetDetalhamentosSimplesNacional()[0];
  EXPECT_DOUBLE_EQ(simples.GetVL_DES(), 40.0);
  // Two details and not three: the one of 3.00 came before its parent existed. The others keep
  // file order, so index 1 is the one of 5.00.
  ASSERT_EQ(simples.GetDetalhamentos().size(), 2u);
  EXPECT_DOUBLE_EQ(simples.GetDetalhamentos()[1]->GetVL_DET(), 5.0);

  ASSERT_EQ(d->GetRetencoes().size(), 2u);
  EXPECT_EQ(d->GetRetencoes()[1]->GetTIP_RET(), 2);
  // Adds up the last amounts of the two 300 lines: 1.50 + 3.00 = 4.50.
  EXPECT_DOUBLE_EQ(d->GetTotalRetencoes(), 4.5);
  ASSERT_EQ(d->GetDimes().size(), 1u);
  EXPECT_DOUBLE_EQ(d->GetDimes()[0]->GetVL_DIEF_DIME(), 9.9);

  // The first instalment fills the QV600 record; each further one adds a record.
  const auto& faturas = d->GetFaturamentos();
  // One 600 line followed by three 610 lines gives three records, not four, because the first
  // instalment uses the record that the 600 opened.
  ASSERT_EQ(faturas.size(), 3u);
  // The added records must repeat the title data of the 600 line, while each has its own amount:
  // 100, 200 and 300 for i = 0, 1 and 2.
  for (size_t i = 0; i < faturas.size(); ++i) {
    EXPECT_EQ(faturas[i]->GetIND_TIT(), 1);
    EXPECT_EQ(faturas[i]->GetDESC_TIT(), "Duplicata");
    EXPECT_EQ(faturas[i]->GetNUM_TIT(), "D-1");
    EXPECT_DOUBLE_EQ(faturas[i]->GetVL_PARC(), 100.0 * static_cast<double>(i + 1));
  }
  // The due date is stored as a year, month, day number: "10022023" becomes 20230210.
  EXPECT_EQ(faturas[0]->GetDT_VCTO(), 20230210);
  EXPECT_EQ(faturas[2]->GetDT_VCTO(), 20230410);
}

// The transport data of a C160 must be kept whether or not its carrier can be found. The three
// codes are a known one, an empty one and one absent from the cadastre; the last two must behave
// alike.
TEST(Cabecalho, TransporteDoC160ComESemTransportador) {
  const struct {
    const char* codigo;
    bool achado;
  } casos[] = {{"T1", true}, {"", false}, {"XX", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    // Everything but the carrier code is the same in the three passes, so a difference in the
    // result can come from the lookup alone.
    std::string c160 = montarLinha("C160", 7,
                                   {{posC160::kCOD_PART, caso.codigo},
                                    {posC160::kVEIC_ID, "ABC1234"},
                                    {posC160::kQTD_VOL, "3"},
                                    {posC160::kPESO_BRT, "120,5"},
                                    {posC160::kPESO_LIQ, "100,25"},
                                    {posC160::kVIA_TRANS, "Rodoviaria"},
                                    {posC160::kESP_VOL, "Caixa"},
                                    {posC160::kOBS, "Fragil"}});
    // Written out instead of using cadastro(), because T1 needs a municipality and a state here.
    // The state is in lower case on purpose: it has to come out as "SC".
    std::vector<std::string> linhas = {linha0000(), linha0150("P1", "12345678000195"),
                                       montarLinha("0150", 13,
                                                   {{pos0150::kCOD_PART, "T1"},
                                                    {pos0150::kNOME, "Transportes"},
                                                    {pos0150::kCNPJ, "98765432000198"},
                                                    {pos0150::kCOD_MUN, "4205407"},
                                                    {pos0150::kUF, "sc"},
                                                    {pos0150::kCEP, "88000000"}}),
                                       linha0200("A1"), linhaC100({{posC100::kTIP_FAT, "2"}}), c160, "|9999|9|"};
    CenarioDocumento c(linhas);
    auto d = c.Ler<TDocumentoEntrada>();
    // Must hold for all three codes; an unknown carrier does not prevent the record from being
    // created.
    ASSERT_NE(d->GetRegMagSRF(), nullptr);
    const TRegMagSRF& srf = *d->GetRegMagSRF();
    EXPECT_EQ(srf.GetVIA_TRANS(), "Rodoviaria");
    EXPECT_DOUBLE_EQ(srf.GetQTD_VOL(), 3.0);
    EXPECT_EQ(srf.GetESP_VOL(), "Caixa");
    EXPECT_DOUBLE_EQ(srf.GetPESO_BRT(), 120.5);
    EXPECT_DOUBLE_EQ(srf.GetPESO_LIQ(), 100.25);
    EXPECT_EQ(srf.GetVEIC_ID(), "ABC1234");
    // The C160 line has no such value; the 2 comes from the C100 that precedes it.
    EXPECT_EQ(srf.GetTIP_FAT(), 2);
    EXPECT_EQ(srf.GetReservado(), "");
    EXPECT_EQ(srf.GetOBS(), "Fragil");
    // An empty or unknown code leaves a null carrier, so code using GetTransportador() has to test
    // it first.
    EXPECT_EQ(d->GetTransportador() != nullptr, caso.achado);
    // State and municipality are taken from the carrier's 0150 register, which is why they are
    // empty when no carrier is found, while the fields above are still filled.
    EXPECT_EQ(srf.GetUF(), caso.achado ? "SC" : "");
    EXPECT_EQ(srf.GetCOD_MUN(), caso.achado ? "4205407" : "");
  }
}

// The header discount is 10.00 in each case. When the item discounts already amount to it, the
// header's is zeroed so that it is not counted twice; otherwise it stays whole, not reduced to the
// difference.
TEST(Cabecalho, EncerramentoZeraODescontoQueOsItensJaSomam) {
  const struct {
    const char* descontoItem;
    // An item discount of 9.995 is 0.005 short and still counts as equal; 9.98 is 0.02 short and
    // does not. The cases fix the behaviour at these two distances and leave the exact limit
    // between them open.
    double esperado;
  } casos[] = {{"10,00", 0.0}, {"9,995", 0.0}, {"9,98", 10.0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descontoItem);
    // The item has a single discount, so the sum compared with the header is simply the value of
    // the case.
    CenarioDocumento c({linha0000(), linha0200("A1"), linhaC100({{posC100::kVL_DESC, "10,00"}}),
                        montarLinha("C170", 38,
                                    {{posC170::kNUM_ITEM, "1"},
                                     {posC170::kCOD_ITEM, "A1"},
                                     {posC170::kVL_ITEM, "100,00"},
                                     {posC170::kVL_DESC, caso.descontoItem},
                                     {posC170::kCFOP, "1102"}}),
                        "|9999|5|"});
    // The check comes after the complete reading, since the discount can be settled only when the
    // items have been added up.
    auto d = c.Ler<TDocumentoEntrada>();
    EXPECT_DOUBLE_EQ(d->GetVL_DESC(), caso.esperado);
  }
}

}  // namespace
