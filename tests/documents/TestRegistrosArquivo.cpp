// The positions the model reads agree with the register layouts, and records
// built from the register lines of a small import file keep what the lines say.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TComum1.h"
#include "TDesmContabil1.h"
#include "TItem1.h"
#include "TTanque1.h"
#include "TTransporte1.h"

namespace {

// Each register line carries nothing but its code, so the names compared here can only come from
// the layout, never from field content. A position constant that drifts by one makes GetCampo
// answer with the neighbouring field's name, and the pair fails.
TEST(RegistrosArquivo, CadaPosicaoNomeiaOCampoDoLeiaute) {
  // One row per register; row order matters, because the loop below finds the register again by
  // its row index.
  const struct {
    // The bare line put into the file, and also the label printed when one of its positions fails.
    const char* linha;
    // Pairs the position handed to GetCampo with the name the layout must give there. Only the
    // positions named in the row are checked, so a new constant needs its own pair.
    std::vector<std::pair<int32_t, const char*>> campos;
  } casos[] = {
      {"|0150|", {{pos0150::kCOD_PART, "COD_PART"}, {pos0150::kNOME, "NOME"}, {pos0150::kCNPJ, "CNPJ"},
                  {pos0150::kCPF, "CPF"}, {pos0150::kIE, "IE"}, {pos0150::kCOD_MUN, "COD_MUN"},
                  {pos0150::kEND, "END"}, {pos0150::kBAIRRO, "BAIRRO"}, {pos0150::kUF, "UF"},
                  {pos0150::kCEP, "CEP"}}},
      {"|0190|", {{pos0190::kUNID, "UNID"}}},
      {"|0200|", {{pos0200::kCOD_ITEM, "COD_ITEM"}, {pos0200::kDESCR_ITEM, "DESCR_ITEM"},
                  {pos0200::kUNID_INV, "UNID_INV"}, {pos0200::kTIPO_ITEM, "TIPO_ITEM"},
                  {pos0200::kCOD_NCM, "COD_NCM"}, {pos0200::kALIQ_ICMS, "ALIQ_ICMS"}}},
      {"|0220|", {{pos0220::kUNID_CONV, "UNID_CONV"}}},
      {"|0400|", {{pos0400::kCOD_NAT, "COD_NAT"}}},
      {"|0450|", {{pos0450::kCOD_INF, "COD_INF"}}},
      {"|0460|", {{pos0460::kCOD_OBS, "COD_OBS"}, {pos0460::kTXT, "TXT"}}},
      {"|_QV_0201_|", {{posQV0201::kCLAS_SN, "CLAS_SN"}, {posQV0201::kIMP_SN, "IMP_SN"},
                       {posQV0201::kTIP_SN, "TIP_SN"}, {posQV0201::kALIQ_PIS_MONO, "ALIQ_PIS_MONO"},
                       {posQV0201::kALIQ_COFINS_MONO, "ALIQ_COFINS_MONO"}}},
      {"|C170|", {{posC170::kNUM_ITEM, "NUM_ITEM"}, {posC170::kCOD_ITEM, "COD_ITEM"},
                  {posC170::kDESCR_COMPL, "DESCR_COMPL"}, {posC170::kQTD, "QTD"}, {posC170::kUNID, "UNID"},
                  {posC170::kVL_ITEM, "VL_ITEM"}, {posC170::kVL_DESC, "VL_DESC"}, {posC170::kIND_MOV, "IND_MOV"},
                  {posC170::kCST_ICMS, "CST_ICMS"}, {posC170::kCFOP, "CFOP"}, {posC170::kCOD_NAT, "COD_NAT"},
                  {posC170::kVL_BC_ICMS, "VL_BC_ICMS"}, {posC170::kALIQ_ICMS, "ALIQ_ICMS"},
                  {posC170::kVL_ICMS, "VL_ICMS"}, {posC170::kVL_BC_ICMS_ST, "VL_BC_ICMS_ST"},
                  {posC170::kALIQ_ST, "ALIQ_ST"}, {posC170::kVL_ICMS_ST, "VL_ICMS_ST"},
                  {posC170::kIND_APUR, "IND_APUR"}, {posC170::kCST_IPI, "CST_IPI"},
                  {posC170::kCOD_ENQ, "COD_ENQ"}, {posC170::kVL_BC_IPI, "VL_BC_IPI"},
                  {posC170::kALIQ_IPI, "ALIQ_IPI"}, {posC170::kVL_IPI, "VL_IPI"}, {posC170::kCST_PIS, "CST_PIS"},
                  {posC170::kCOD_CTA, "COD_CTA"}, {posC170::kVL_ABAT_NT, "VL_ABAT_NT"},
                  {posC170::kENQ_PIS_COFINS, "ENQ_PIS_COFINS"}, {posC170::kECF_MOD_DOC, "ECF_MOD_DOC"},
                  {posC170::kCST_PREP, "CST_PREP"}, {posC170::kTIP_PROD_PIS_COFINS, "TIP_PROD_PIS_COFINS"},
                  {posC170::kVLR_ICMS_INCID_NAO_CRED, "VLR_ICMS_INCID_NAO_CRED"}}},
      {"|A170|", {{posA170::kCOD_ITEM, "COD_ITEM"}, {posA170::kDESCR_COMPL, "DESCR_COMPL"},
                  {posA170::kVL_ITEM, "VL_ITEM"}, {posA170::kVL_DESC, "VL_DESC"}, {posA170::kCOD_CTA, "COD_CTA"},
                  {posA170::kVL_MAT, "VL_MAT"}, {posA170::kVL_BC_ISS, "VL_BC_ISS"},
                  {posA170::kALIQ_ISS, "ALIQ_ISS"}, {posA170::kVL_ISS, "VL_ISS"}, {posA170::kCST_ISS, "CST_ISS"},
                  {posA170::kCOD_ATIV, "COD_ATIV"}, {posA170::kNAT_BC_CRED, "NAT_BC_CRED"},
                  {posA170::kVL_BC_RET_INSS, "VL_BC_RET_INSS"}, {posA170::kALIQ_RET_INSS, "ALIQ_RET_INSS"},
                  {posA170::kVL_RET_INSS, "VL_RET_INSS"}}},
      {"|_QV_100_|", {{posQV100::kVL_CONT, "VL_CONT"}, {posQV100::kCOD_CTA_DEB, "COD_CTA_DEB"},
                      {posQV100::kCOD_CTA_CRED, "COD_CTA_CRED"}, {posQV100::kDESCR, "DESCR"},
                      {posQV100::kCEN_CUST_DEB, "CEN_CUST_DEB"}, {posQV100::kCEN_CUST_CRED, "CEN_CUST_CRED"}}},
      {"|_QV_200_|", {{posQV200::kCLASS_DES, "CLASS_DES"}, {posQV200::kVL_DES, "VL_DES"}}},
      {"|_QV_210_|", {{posQV210::kIMP_DET, "IMP_DET"}, {posQV210::kTIPO_DET, "TIPO_DET"},
                      {posQV210::kVL_DET, "VL_DET"}}},
      {"|_QV_300_|", {{posQV300::kTIP_RET, "TIP_RET"}, {posQV300::kVL_BC_RET, "VL_BC_RET"},
                      {posQV300::kALIQ_RET, "ALIQ_RET"}, {posQV300::kVL_RET, "VL_RET"}}},
      {"|_QV_400_|", {{posQV400::kVL_BC_IRPJ, "VL_BC_IRPJ"}, {posQV400::kALIQ_IRPJ, "ALIQ_IRPJ"},
                      {posQV400::kVL_BC_CSLL, "VL_BC_CSLL"}, {posQV400::kALIQ_CSLL, "ALIQ_CSLL"}}},
      {"|_QV_500_|", {{posQV500::kCOD_DIEF_DIME, "COD_DIEF_DIME"}, {posQV500::kVL_DIEF_DIME, "VL_DIEF_DIME"}}},
      {"|_QV_600_|", {{posQV600::kIND_TIT, "IND_TIT"}, {posQV600::kDESC_TIT, "DESC_TIT"},
                      {posQV600::kNUM_TIT, "NUM_TIT"}}},
      {"|_QV_610_|", {{posQV610::kDT_VCTO, "DT_VCTO"}, {posQV610::kVL_PARC, "VL_PARC"}}},
      {"|_QV_800_|", {{posQV800::kCOD_PART, "COD_PART"}, {posQV800::kTIP_DOC, "TIP_DOC"},
                      {posQV800::kNUM_DOC, "NUM_DOC"}, {posQV800::kDT_FAT_GER, "DT_FAT_GER"},
                      {posQV800::kCOD_NAT, "COD_NAT"}, {posQV800::kVL_REND_PAG, "VL_REND_PAG"},
                      {posQV800::kORI_DECIS_JUDIC, "ORI_DECIS_JUDIC"}, {posQV800::kISNCR_SCP, "ISNCR_SCP"},
                      {posQV800::kCOD_CDC, "COD_CDC"}, {posQV800::kCOD_CCC, "COD_CCC"},
                      {posQV800::kHIS_CONT, "HIS_CONT"}, {posQV800::kOBS, "OBS"}}},
      {"|1310|", {{pos1310::kNUM_TANQUE, "NUM_TANQUE"}, {pos1310::kESTQ_ABERT, "ESTQ_ABERT"},
                  {pos1310::kVOL_ENTR, "VOL_ENTR"}, {pos1310::kVOL_DISP, "VOL_DISP"},
                  {pos1310::kVOL_SAIDAS, "VOL_SAIDAS"}, {pos1310::kESTQ_ESCR, "ESTQ_ESCR"},
                  {pos1310::kVAL_AJ_PERDA, "VAL_AJ_PERDA"}, {pos1310::kVAL_AJ_GANHO, "VAL_AJ_GANHO"},
                  {pos1310::kFECH_FISICO, "FECH_FISICO"}}},
      {"|1350|", {{pos1350::kSERIE, "SERIE"}, {pos1350::kFABRICANTE, "FABRICANTE"}, {pos1350::kMODELO, "MODELO"},
                  {pos1350::kTIPO_MEDICAO, "TIPO_MEDICAO"}}},
      {"|D130|", {{posD130::kCOD_PART_CONSG, "COD_PART_CONSG"}, {posD130::kCOD_PART_RED, "COD_PART_RED"},
                  {posD130::kIND_FRT_RED, "IND_FRT_RED"}, {posD130::kCOD_MUN_ORIG, "COD_MUN_ORIG"},
                  {posD130::kCOD_MUN_DEST, "COD_MUN_DEST"}, {posD130::kVEIC_ID, "VEIC_ID"},
                  {posD130::kVL_SEC_CAT, "VL_SEC_CAT"}, {posD130::kVL_DESP, "VL_DESP"},
                  {posD130::kVL_PEDG, "VL_PEDG"}, {posD130::kVL_OUT, "VL_OUT"}, {posD130::kUF_ID, "UF_ID"}}},
  };
  // The header line goes in first and takes index 0, which moves every row of the table up by one.
  std::vector<std::string> linhas = {linha0000()};
  for (const auto& c : casos) linhas.push_back(c.linha);
  ArquivoCarregado a(linhas);
  // The header has no row in the table, so its four positions are checked directly on register 0.
  EXPECT_EQ(a.arquivo.GetRegistro(0)->GetCampo(pos0000::kCNPJ)->GetNome(), "CNPJ");
  EXPECT_EQ(a.arquivo.GetRegistro(0)->GetCampo(pos0000::kCPF)->GetNome(), "CPF");
  EXPECT_EQ(a.arquivo.GetRegistro(0)->GetCampo(pos0000::kDT_INI)->GetNome(), "DT_INI");
  EXPECT_EQ(a.arquivo.GetRegistro(0)->GetCampo(pos0000::kID_UNICO)->GetNome(), "ID_UNICO");
  // Row i is register i + 1: "|0150|" is row 0 and register 1, "|0190|" is row 1 and register 2.
  // This holds only while each line loads as exactly one register.
  for (size_t i = 0; i < std::size(casos); ++i) {
    TReg* registro = a.arquivo.GetRegistro(static_cast<int32_t>(i + 1));
    // EXPECT rather than ASSERT lets one run report every wrong position, and the message names
    // the register line and the position.
    for (auto [posicao, nome] : casos[i].campos)
      EXPECT_EQ(registro->GetCampo(posicao)->GetNome(), nome) << casos[i].linha << " " << posicao;
  }
}

// Follows values the whole way: text in a line, the register's field, a setter taking that text,
// and a getter that returns the typed value. The setters get the raw text, so decimal commas and
// leading zeros are dealt with inside the records.
TEST(RegistrosArquivo, RegistrosMontadosDasLinhasDeUmArquivo) {
  // The registers are addressed by fixed index: header 0, C170 1, _QV_100_ 2, the 1310 and 1320
  // group 3 to 7, D130 8, 9999 9. A line inserted in the middle shifts all later indexes. The two
  // C170 literals have no comma between them, so they join into one line.
  ArquivoCarregado a({linha0000(),
                      "|C170|1|A1|Garrafa|1,50000|UN|100,50|0,50|0|060|1102|N1|100,50|17,50|17,59|0|0|0|0|50|999|"
                      "0|0|0|01|0|0|0|0|0|01|0|0|0|0|0|C1234567890|0|_SPED_QV_|19|2D|10|3|0|",
                      "|_QV_100_|250,10|123|456|Rateio de despesas|65535|7|",
                      "|1310|T1|1500,250|100,000|1600,250|50,000|1550,250|0,000|0,000|1550,250|",
                      "|1320|1|1|A|100,000|150,000|50,000|",
                      "|1310|T2|10,5|0|10,5|0|10,5|0|0|10,5|",
                      "|1320|2|1|A|1,000|2,000|1,000|",
                      "|1320|3|1|A|1,000|2,000|1,000|",
                      "|D130|P1|P2|0|4205407|4205408|ABC1234|150,00|10,00|5,50|2,25|3,75|150,00|sc|",
                      "|9999|10|"});
  // Captures the loaded file by reference; the index counts lines from the header at 0.
  auto reg = [&a](int32_t i) { return a.arquivo.GetRegistro(i); };
  // Returns the field as text and leaves the conversion to the setter or getter of the record that
  // receives it.
  auto texto = [](TReg* r, int32_t posicao) { return TComum::CampoTexto(r, posicao); };

  // Only the fields checked below are copied; the item does not read the register by itself.
  TItemNormal item;
  item.SetQTD(texto(reg(1), posC170::kQTD));
  item.SetVL_ITEM(texto(reg(1), posC170::kVL_ITEM));
  item.SetALIQ_ICMS(texto(reg(1), posC170::kALIQ_ICMS));
  item.SetCST_ICMS(texto(reg(1), posC170::kCST_ICMS));
  // This field and TIP_PROD_PIS_COFINS come after the _SPED_QV_ marker, yet are read by position
  // from the same C170 register as the rest.
  item.SetENQ_PIS_COFINS(texto(reg(1), posC170::kENQ_PIS_COFINS));
  item.SetTIP_PROD_PIS_COFINS(texto(reg(1), posC170::kTIP_PROD_PIS_COFINS));
  // The line says "1,50000": the comma is the decimal mark and the trailing zeros change nothing.
  EXPECT_DOUBLE_EQ(item.GetQTD(), 1.5);
  EXPECT_DOUBLE_EQ(item.GetVL_ITEM(), 100.5);
  EXPECT_DOUBLE_EQ(item.GetALIQ_ICMS(), 17.5);
  // "060" comes back as a number, so its leading zero is gone.
  EXPECT_EQ(item.GetCST_ICMS(), 60);
  // The line holds 19; the argument true asks for the converted code, which is 18.
  EXPECT_EQ(item.GetENQ_PIS_COFINS(true), 18);
  EXPECT_EQ(item.GetTIP_PROD_PIS_COFINS(), 3);

  TDesmContabil desm;
  desm.SetVL_CONT(texto(reg(2), posQV100::kVL_CONT));
  desm.SetCOD_CTA_DEB(texto(reg(2), posQV100::kCOD_CTA_DEB));
  desm.SetCEN_CUST_DEB(texto(reg(2), posQV100::kCEN_CUST_DEB));
  EXPECT_DOUBLE_EQ(desm.GetVL_CONT(), 250.10);
  EXPECT_EQ(desm.GetCOD_CTA_DEB(), 123);
  // 65535 is the largest unsigned 16-bit value; kept in a signed 16-bit member it would come back
  // as -1.
  EXPECT_EQ(desm.GetCEN_CUST_DEB(), 65535);

  // Each 1320 belongs to the 1310 read last.
  std::vector<std::unique_ptr<TTanque>> tanques;
  // Registers 3 to 7 are T1, its one 1320, T2 and its two 1320 lines. File order is the only link
  // between a 1320 and its tank, so they must be visited in ascending order.
  for (int32_t i = 3; i <= 7; ++i) {
    TReg* r = reg(i);
    if (r->GetCodigoRegistro() == "1310") {
      // Holding the tanks by pointer keeps each one at the same address while the vector grows.
      tanques.push_back(std::make_unique<TTanque>());
      tanques.back()->SetNUM_TANQUE(texto(r, pos1310::kNUM_TANQUE));
      tanques.back()->SetESTQ_ABERT(texto(r, pos1310::kESTQ_ABERT));
    } else {
      // back() needs a tank to exist already. That holds because register 3 is a 1310; a range
      // starting on a 1320 would call back() on an empty vector.
      tanques.back()->AdicionarBico(r);
    }
  }
  // ASSERT stops the test here, since the lines below index both tanks.
  ASSERT_EQ(tanques.size(), 2u);
  EXPECT_EQ(tanques[0]->GetNUM_TANQUE(), "T1");
  EXPECT_DOUBLE_EQ(tanques[0]->GetESTQ_ABERT(), 1500.25);
  EXPECT_EQ(tanques[0]->GetBicos().size(), 1u);
  EXPECT_EQ(tanques[1]->GetBicos().size(), 2u);
  // Compares pointers, not content: the tank keeps the register it was handed, not a copy. The
  // registers must therefore stay alive as long as the tank's list is used.
  EXPECT_EQ(tanques[1]->GetBicos()[1], reg(7));

  // Register 8 is the D130 line; its amounts sit side by side, so a position off by one would read
  // a neighbouring value, such as 2,25 instead of 3,75.
  TRodoviario rodoviario;
  rodoviario.SetVL_OUT(texto(reg(8), posD130::kVL_OUT));
  rodoviario.SetVL_PEDG(texto(reg(8), posD130::kVL_PEDG));
  rodoviario.SetUF_ID(texto(reg(8), posD130::kUF_ID));
  rodoviario.SetCOD_PART_CONSG(texto(reg(8), posD130::kCOD_PART_CONSG));
  EXPECT_DOUBLE_EQ(rodoviario.GetVL_OUT(), 3.75);
  EXPECT_DOUBLE_EQ(rodoviario.GetVL_PEDG(), 2.25);
  // The text keeps its lower case here: this setter does not convert "sc" to capitals.
  EXPECT_EQ(rodoviario.GetUF_ID(), "sc");
  // The line has "P1". The getter reads leading digits, finds none before the letter and gives 0.
  EXPECT_EQ(rodoviario.GetCOD_PART_CONSG(), 0);
  // No setter was called for this: the value comes from constructing a TRodoviario.
  EXPECT_EQ(rodoviario.GetModal(), TTransporte::kModalRodoviario);
}

}  // namespace
