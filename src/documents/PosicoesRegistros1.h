// The field positions the document model reads, one namespace per register,
// each found by name in the family's layout of that register: 0 is REG, n the
// layout's field n + 1, 1000 + k the k-th extension field (1000 is IDE_QV).
// The family's own QV registers declare extension fields only and are read by
// place in that list (REG at 0), as their classes read them. A name that the
// layout does not declare does not build.
#pragma once

#include <cstdint>

#include "LeiauteRegistro1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQV11.h"
#include "TSpedQVA1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"
#include "TSpedQVH1.h"

namespace pos0000 {
// The lookup runs at compile time and follows the layout table: a standard field inserted ahead of
// DT_INI moves this value up by one on the next build, where a hand-written number would go on
// naming the old place. Being inline, the constants can be included by many source files and still
// have one definition.
inline constexpr int32_t kDT_INI = posicao(kLeiauteQV0000, "DT_INI");
// CNPJ and CPF are separate fields here and in 0150, so a reader that needs the number of either
// kind of person has to look at both positions.
inline constexpr int32_t kCNPJ = posicao(kLeiauteQV0000, "CNPJ");
inline constexpr int32_t kCPF = posicao(kLeiauteQV0000, "CPF");
inline constexpr int32_t kID_UNICO = posicao(kLeiauteQV0000, "ID_UNICO");
}  // namespace pos0000

namespace pos0150 {
// In SPED this code is the key by which document registers point at a participant. The text read
// here is what posC100::kCOD_PART, posD100::kCOD_PART and the like are matched against, so both
// sides must be treated alike, leading zeros included.
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQV0150, "COD_PART");
inline constexpr int32_t kNOME = posicao(kLeiauteQV0150, "NOME");
inline constexpr int32_t kCNPJ = posicao(kLeiauteQV0150, "CNPJ");
inline constexpr int32_t kCPF = posicao(kLeiauteQV0150, "CPF");
inline constexpr int32_t kIE = posicao(kLeiauteQV0150, "IE");
inline constexpr int32_t kCOD_MUN = posicao(kLeiauteQV0150, "COD_MUN");
// Neighbours in this list need not be neighbours in the register. In the standard 0150, COD_MUN is
// field 8 (position 7) and END is field 10 (position 9), with SUFRAMA between them, so one
// constant must not be derived from another by adding 1.
inline constexpr int32_t kEND = posicao(kLeiauteQV0150, "END");
inline constexpr int32_t kBAIRRO = posicao(kLeiauteQV0150, "BAIRRO");
// The standard 0150 has neither UF nor CEP. Both are extension fields and resolve above 1000,
// unlike the address fields before them.
inline constexpr int32_t kUF = posicao(kLeiauteQV0150, "UF");
inline constexpr int32_t kCEP = posicao(kLeiauteQV0150, "CEP");
}  // namespace pos0150

namespace pos0190 {
// The key of the unit table: in SPED, the units named by items, such as posC170::kUNID and
// posH010::kUNID, refer to it.
inline constexpr int32_t kUNID = posicao(kLeiauteQV0190, "UNID");
}  // namespace pos0190

namespace pos0200 {
// The key of the item table. C170, A170, H010, 1300 and 1370 each have a COD_ITEM of their own
// that refers to it, each at the position its own layout gives.
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQV0200, "COD_ITEM");
inline constexpr int32_t kDESCR_ITEM = posicao(kLeiauteQV0200, "DESCR_ITEM");
inline constexpr int32_t kUNID_INV = posicao(kLeiauteQV0200, "UNID_INV");
inline constexpr int32_t kTIPO_ITEM = posicao(kLeiauteQV0200, "TIPO_ITEM");
inline constexpr int32_t kCOD_NCM = posicao(kLeiauteQV0200, "COD_NCM");
inline constexpr int32_t kALIQ_ICMS = posicao(kLeiauteQV0200, "ALIQ_ICMS");
// ALIQ_ISS and COD_ATIV_SERV are not fields of the standard 0200. ALIQ_ICMS just before them is
// field 12, so position 11, while these two lie above 1000; a bound check against the count of
// standard fields would reject them.
inline constexpr int32_t kALIQ_ISS = posicao(kLeiauteQV0200, "ALIQ_ISS");
inline constexpr int32_t kCOD_ATIV_SERV = posicao(kLeiauteQV0200, "COD_ATIV_SERV");
}  // namespace pos0200

namespace pos0220 {
// In SPED a 0220 belongs to the 0200 that precedes it, so this unit means something only together
// with that item; keep the order of the lines when reading them.
inline constexpr int32_t kUNID_CONV = posicao(kLeiauteQV0220, "UNID_CONV");
}  // namespace pos0220

namespace pos0400 {
// The key that posC170::kCOD_NAT refers to in SPED.
inline constexpr int32_t kCOD_NAT = posicao(kLeiauteQV0400, "COD_NAT");
}  // namespace pos0400

namespace pos0450 {
// Just the code has a constant here, while 0460 has one for its text as well. Reading the text of
// a 0450 calls for a constant looked up in kLeiauteQV0450, not for pos0460::kTXT, which is tied to
// the other layout.
inline constexpr int32_t kCOD_INF = posicao(kLeiauteQV0450, "COD_INF");
}  // namespace pos0450

namespace pos0460 {
inline constexpr int32_t kCOD_OBS = posicao(kLeiauteQV0460, "COD_OBS");
inline constexpr int32_t kTXT = posicao(kLeiauteQV0460, "TXT");
}  // namespace pos0460

namespace posQV0201 {
// This is a plain field list, not a layout: REG is at 0, the first field after it at 1, and 1000
// is not added. Used on a register that has standard fields, such a position would name one of
// those.
inline constexpr int32_t kCLAS_SN = posicao(kCampos0201, "CLAS_SN");
inline constexpr int32_t kIMP_SN = posicao(kCampos0201, "IMP_SN");
inline constexpr int32_t kTIP_SN = posicao(kCampos0201, "TIP_SN");
inline constexpr int32_t kALIQ_PIS_MONO = posicao(kCampos0201, "ALIQ_PIS_MONO");
inline constexpr int32_t kALIQ_COFINS_MONO = posicao(kCampos0201, "ALIQ_COFINS_MONO");
}  // namespace posQV0201

// The document headers: the family's extension fields of each header are
// found in its own layout (C500 carries TIP_FAT and OBS one place down).
namespace posA100 {
// Many names recur in the header namespaces below, each time looked up in another layout. Take the
// constant from the namespace of the register in hand, even where two of them happen to be equal
// today.
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVA100, "IND_EMIT");
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVA100, "COD_PART");
inline constexpr int32_t kSER = posicao(kLeiauteQVA100, "SER");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVA100, "NUM_DOC");
inline constexpr int32_t kCHV_NFSE = posicao(kLeiauteQVA100, "CHV_NFSE");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVA100, "DT_DOC");
inline constexpr int32_t kDT_EXE_SERV = posicao(kLeiauteQVA100, "DT_EXE_SERV");
inline constexpr int32_t kVL_DOC = posicao(kLeiauteQVA100, "VL_DOC");
inline constexpr int32_t kVL_ISS = posicao(kLeiauteQVA100, "VL_ISS");
// The standard A100 ends before this name. From here down the fields are the family's extension,
// so the positions lie above 1000, which is IDE_QV itself.
inline constexpr int32_t kHIST_IDE = posicao(kLeiauteQVA100, "HIST_IDE");
inline constexpr int32_t kCOD_CCD = posicao(kLeiauteQVA100, "COD_CCD");
inline constexpr int32_t kCOD_CCC = posicao(kLeiauteQVA100, "COD_CCC");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVA100, "CFOP");
inline constexpr int32_t kTIP_FAT = posicao(kLeiauteQVA100, "TIP_FAT");
inline constexpr int32_t kOBS = posicao(kLeiauteQVA100, "OBS");
inline constexpr int32_t kRET_ART_LC_116_03 = posicao(kLeiauteQVA100, "RET_ART_LC_116_03");
// The standard A100 has a COD_SIT as well, at another position. This one is the extension's
// COD_SIT_DOC, while the C100, C500, D100 and D500 constants look up COD_SIT.
inline constexpr int32_t kCOD_SIT_DOC = posicao(kLeiauteQVA100, "COD_SIT_DOC");
inline constexpr int32_t kNF_COMPL = posicao(kLeiauteQVA100, "NF_COMPL");
inline constexpr int32_t kCOD_IBGE_MUN = posicao(kLeiauteQVA100, "COD_IBGE_MUN");
// The ISS of a service document comes from both parts of the register: kVL_ISS is standard field
// 21, so position 20, while this base, its rate, the ST pair and the VL_ISS_RET amount are
// extension fields above 1000.
inline constexpr int32_t kVL_BC_ISS = posicao(kLeiauteQVA100, "VL_BC_ISS");
inline constexpr int32_t kALIQ_ISS = posicao(kLeiauteQVA100, "ALIQ_ISS");
inline constexpr int32_t kVL_BC_ISS_ST = posicao(kLeiauteQVA100, "VL_BC_ISS_ST");
inline constexpr int32_t kALIQ_ISS_ST = posicao(kLeiauteQVA100, "ALIQ_ISS_ST");
inline constexpr int32_t kVL_ISS_RET = posicao(kLeiauteQVA100, "VL_ISS_RET");
inline constexpr int32_t kVL_MAT_APL = posicao(kLeiauteQVA100, "VL_MAT_APL");
inline constexpr int32_t kVL_SUB_EMPR = posicao(kLeiauteQVA100, "VL_SUB_EMPR");
inline constexpr int32_t kVL_ISENT_OUT = posicao(kLeiauteQVA100, "VL_ISENT_OUT");
inline constexpr int32_t kCOD_ATIV = posicao(kLeiauteQVA100, "COD_ATIV");
inline constexpr int32_t kEXEC_BENS_TERC = posicao(kLeiauteQVA100, "EXEC_BENS_TERC");
}  // namespace posA100

namespace posC100 {
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVC100, "IND_EMIT");
// In SPED this code refers to a 0150. C160 under the same document has a COD_PART too, for the
// carrier, so the two must not be taken for one another.
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVC100, "COD_PART");
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVC100, "COD_MOD");
inline constexpr int32_t kCOD_SIT = posicao(kLeiauteQVC100, "COD_SIT");
inline constexpr int32_t kSER = posicao(kLeiauteQVC100, "SER");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVC100, "NUM_DOC");
inline constexpr int32_t kCHV_NFE = posicao(kLeiauteQVC100, "CHV_NFE");
// Equal names hide different places: by the standard, DT_DOC is field 10 in C100 (position 9) but
// field 11 in C500 (position 10), where position 9 is NUM_DOC. Reading a C500 with this constant
// would yield a number in place of a date.
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVC100, "DT_DOC");
// The second date has a different name by register: DT_E_S here and in C500, DT_A_P in D100 and
// D500, DT_EXE_SERV in A100. Code that treats the headers alike has to choose the constant for
// each one.
inline constexpr int32_t kDT_E_S = posicao(kLeiauteQVC100, "DT_E_S");
inline constexpr int32_t kVL_DOC = posicao(kLeiauteQVC100, "VL_DOC");
// VL_DESC and VL_ABAT_NT are two separate amounts in the register, so reading one does not take in
// the other.
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVC100, "VL_DESC");
inline constexpr int32_t kVL_ABAT_NT = posicao(kLeiauteQVC100, "VL_ABAT_NT");
inline constexpr int32_t kVL_MERC = posicao(kLeiauteQVC100, "VL_MERC");
inline constexpr int32_t kIND_FRT = posicao(kLeiauteQVC100, "IND_FRT");
inline constexpr int32_t kVL_FRT = posicao(kLeiauteQVC100, "VL_FRT");
inline constexpr int32_t kVL_SEG = posicao(kLeiauteQVC100, "VL_SEG");
inline constexpr int32_t kVL_OUT_DA = posicao(kLeiauteQVC100, "VL_OUT_DA");
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVC100, "VL_BC_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVC100, "VL_ICMS");
// The ST base and value have fields apart from the document's own ICMS base and value; the four
// are read one by one.
inline constexpr int32_t kVL_BC_ICMS_ST = posicao(kLeiauteQVC100, "VL_BC_ICMS_ST");
inline constexpr int32_t kVL_ICMS_ST = posicao(kLeiauteQVC100, "VL_ICMS_ST");
inline constexpr int32_t kVL_PIS = posicao(kLeiauteQVC100, "VL_PIS");
inline constexpr int32_t kVL_COFINS = posicao(kLeiauteQVC100, "VL_COFINS");
// The extension part of C100 starts by this name: the constants above are standard fields counted
// from REG, those from here to the end of the namespace lie above 1000. A field added to the
// standard part leaves these values as they are.
inline constexpr int32_t kHIST_IDE = posicao(kLeiauteQVC100, "HIST_IDE");
inline constexpr int32_t kCOD_CCD = posicao(kLeiauteQVC100, "COD_CCD");
inline constexpr int32_t kCOD_CCC = posicao(kLeiauteQVC100, "COD_CCC");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVC100, "CFOP");
inline constexpr int32_t kTIP_FAT = posicao(kLeiauteQVC100, "TIP_FAT");
inline constexpr int32_t kOBS = posicao(kLeiauteQVC100, "OBS");
inline constexpr int32_t kVL_OUT_ICMS = posicao(kLeiauteQVC100, "VL_OUT_ICMS");
inline constexpr int32_t kVL_ISENT_ICMS = posicao(kLeiauteQVC100, "VL_ISENT_ICMS");
inline constexpr int32_t kAPR_CRED_ATIV_IMOB = posicao(kLeiauteQVC100, "APR_CRED_ATIV_IMOB");
inline constexpr int32_t kTRANS_CRED = posicao(kLeiauteQVC100, "TRANS_CRED");
inline constexpr int32_t kCOMPL_VL_NF_ICMS = posicao(kLeiauteQVC100, "COMPL_VL_NF_ICMS");
// An extension field in C100, so above 1000. C500 has the same name as standard field 16, position
// 15, which makes the two constants differ by far more than a shift of a place.
inline constexpr int32_t kVL_SERV_NT = posicao(kLeiauteQVC100, "VL_SERV_NT");
}  // namespace posC100

namespace posC160 {
// The carrier's code, field 2 of the standard C160, so position 1; the C100 above it has its own
// COD_PART at position 3.
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVC160, "COD_PART");
inline constexpr int32_t kVEIC_ID = posicao(kLeiauteQVC160, "VEIC_ID");
inline constexpr int32_t kQTD_VOL = posicao(kLeiauteQVC160, "QTD_VOL");
inline constexpr int32_t kPESO_BRT = posicao(kLeiauteQVC160, "PESO_BRT");
inline constexpr int32_t kPESO_LIQ = posicao(kLeiauteQVC160, "PESO_LIQ");
// The standard C160 has none of VIA_TRANS, ESP_VOL and OBS; they come from the extension and
// resolve above 1000. This OBS is the one of the transport line, not that of the C100.
inline constexpr int32_t kVIA_TRANS = posicao(kLeiauteQVC160, "VIA_TRANS");
inline constexpr int32_t kESP_VOL = posicao(kLeiauteQVC160, "ESP_VOL");
inline constexpr int32_t kOBS = posicao(kLeiauteQVC160, "OBS");
}  // namespace posC160

namespace posC500 {
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVC500, "IND_EMIT");
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVC500, "COD_PART");
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVC500, "COD_MOD");
inline constexpr int32_t kCOD_SIT = posicao(kLeiauteQVC500, "COD_SIT");
inline constexpr int32_t kSER = posicao(kLeiauteQVC500, "SER");
// COD_CONS, together with SUB, comes ahead of NUM_DOC in the standard C500, which is why NUM_DOC
// and the dates sit further along than in C100.
inline constexpr int32_t kCOD_CONS = posicao(kLeiauteQVC500, "COD_CONS");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVC500, "NUM_DOC");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVC500, "DT_DOC");
inline constexpr int32_t kDT_E_S = posicao(kLeiauteQVC500, "DT_E_S");
inline constexpr int32_t kVL_DOC = posicao(kLeiauteQVC500, "VL_DOC");
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVC500, "VL_DESC");
inline constexpr int32_t kVL_SERV_NT = posicao(kLeiauteQVC500, "VL_SERV_NT");
inline constexpr int32_t kVL_DA = posicao(kLeiauteQVC500, "VL_DA");
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVC500, "VL_BC_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVC500, "VL_ICMS");
inline constexpr int32_t kTP_LIGACAO = posicao(kLeiauteQVC500, "TP_LIGACAO");
inline constexpr int32_t kCOD_GRUPO_TENSAO = posicao(kLeiauteQVC500, "COD_GRUPO_TENSAO");
// The final lower-case e belongs to the field's name in the layout. The lookup goes by that text,
// so the quoted names must keep it here and in kFIN_DOCe.
inline constexpr int32_t kCHV_DOCe = posicao(kLeiauteQVC500, "CHV_DOCe");
inline constexpr int32_t kFIN_DOCe = posicao(kLeiauteQVC500, "FIN_DOCe");
inline constexpr int32_t kHASH_DOC_REF = posicao(kLeiauteQVC500, "HASH_DOC_REF");
inline constexpr int32_t kENER_INJET = posicao(kLeiauteQVC500, "ENER_INJET");
inline constexpr int32_t kOUTRAS_DED = posicao(kLeiauteQVC500, "OUTRAS_DED");
inline constexpr int32_t kHIST_IDE = posicao(kLeiauteQVC500, "HIST_IDE");
inline constexpr int32_t kCOD_CCD = posicao(kLeiauteQVC500, "COD_CCD");
inline constexpr int32_t kCOD_CCC = posicao(kLeiauteQVC500, "COD_CCC");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVC500, "CFOP");
// TIP_FAT and OBS are the two that sit one place off from the other headers, so posC100::kTIP_FAT
// or posC100::kOBS would read a neighbouring field of a C500.
inline constexpr int32_t kTIP_FAT = posicao(kLeiauteQVC500, "TIP_FAT");
inline constexpr int32_t kOBS = posicao(kLeiauteQVC500, "OBS");
}  // namespace posC500

namespace posD100 {
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVD100, "IND_EMIT");
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVD100, "COD_PART");
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVD100, "COD_MOD");
inline constexpr int32_t kCOD_SIT = posicao(kLeiauteQVD100, "COD_SIT");
inline constexpr int32_t kSER = posicao(kLeiauteQVD100, "SER");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVD100, "NUM_DOC");
// Each key has its own name by register: CHV_CTE here, CHV_NFE in C100, CHV_NFSE in A100 and
// CHV_DOCe in C500. D500 has no key constant.
inline constexpr int32_t kCHV_CTE = posicao(kLeiauteQVD100, "CHV_CTE");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVD100, "DT_DOC");
inline constexpr int32_t kDT_A_P = posicao(kLeiauteQVD100, "DT_A_P");
inline constexpr int32_t kVL_DOC = posicao(kLeiauteQVD100, "VL_DOC");
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVD100, "VL_DESC");
inline constexpr int32_t kIND_FRT = posicao(kLeiauteQVD100, "IND_FRT");
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVD100, "VL_BC_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVD100, "VL_ICMS");
// D100 looks up VL_NT, where C500 and D500 look up VL_SERV_NT.
inline constexpr int32_t kVL_NT = posicao(kLeiauteQVD100, "VL_NT");
inline constexpr int32_t kHIST_IDE = posicao(kLeiauteQVD100, "HIST_IDE");
inline constexpr int32_t kCOD_CCD = posicao(kLeiauteQVD100, "COD_CCD");
inline constexpr int32_t kCOD_CCC = posicao(kLeiauteQVD100, "COD_CCC");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVD100, "CFOP");
inline constexpr int32_t kTIP_FAT = posicao(kLeiauteQVD100, "TIP_FAT");
inline constexpr int32_t kOBS = posicao(kLeiauteQVD100, "OBS");
// The standard D100 header has no CST_ICMS, since SPED puts it in the D190 lines. This is an
// extension field above 1000, in contrast to kVL_BC_ICMS and kVL_ICMS, which are standard.
inline constexpr int32_t kCST_ICMS = posicao(kLeiauteQVD100, "CST_ICMS");
}  // namespace posD100

namespace posD500 {
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVD500, "IND_EMIT");
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVD500, "COD_PART");
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVD500, "COD_MOD");
inline constexpr int32_t kCOD_SIT = posicao(kLeiauteQVD500, "COD_SIT");
inline constexpr int32_t kSER = posicao(kLeiauteQVD500, "SER");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVD500, "NUM_DOC");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVD500, "DT_DOC");
inline constexpr int32_t kDT_A_P = posicao(kLeiauteQVD500, "DT_A_P");
inline constexpr int32_t kVL_DOC = posicao(kLeiauteQVD500, "VL_DOC");
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVD500, "VL_DESC");
inline constexpr int32_t kVL_SERV_NT = posicao(kLeiauteQVD500, "VL_SERV_NT");
// Not the place after VL_SERV_NT: in the standard D500, VL_SERV_NT is field 15 (position 14),
// VL_TERC follows, and VL_DA is field 17 (position 16).
inline constexpr int32_t kVL_DA = posicao(kLeiauteQVD500, "VL_DA");
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVD500, "VL_BC_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVD500, "VL_ICMS");
inline constexpr int32_t kHIST_IDE = posicao(kLeiauteQVD500, "HIST_IDE");
inline constexpr int32_t kCOD_CCD = posicao(kLeiauteQVD500, "COD_CCD");
inline constexpr int32_t kCOD_CCC = posicao(kLeiauteQVD500, "COD_CCC");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVD500, "CFOP");
inline constexpr int32_t kTIP_FAT = posicao(kLeiauteQVD500, "TIP_FAT");
inline constexpr int32_t kOBS = posicao(kLeiauteQVD500, "OBS");
}  // namespace posD500

namespace posH005 {
inline constexpr int32_t kDT_INV = posicao(kLeiauteQVH005, "DT_INV");
// In SPED this is the total of the inventory whose H010 lines follow, so it is to be compared with
// the sum of their VL_ITEM, not with a single line.
inline constexpr int32_t kVL_INV = posicao(kLeiauteQVH005, "VL_INV");
inline constexpr int32_t kMOT_INV = posicao(kLeiauteQVH005, "MOT_INV");
}  // namespace posH005

namespace posH010 {
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQVH010, "COD_ITEM");
inline constexpr int32_t kUNID = posicao(kLeiauteQVH010, "UNID");
inline constexpr int32_t kQTD = posicao(kLeiauteQVH010, "QTD");
inline constexpr int32_t kVL_UNIT = posicao(kLeiauteQVH010, "VL_UNIT");
// By the standard this is quantity times unit value: QTD 10 at VL_UNIT 2.5 gives 25. It is still a
// field of its own, read from the file and not computed here.
inline constexpr int32_t kVL_ITEM = posicao(kLeiauteQVH010, "VL_ITEM");
inline constexpr int32_t kIND_PROP = posicao(kLeiauteQVH010, "IND_PROP");
// Read it together with IND_PROP: the standard uses the participant code when the stock involves a
// third party, so an empty text is normal for goods the company owns and holds.
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVH010, "COD_PART");
inline constexpr int32_t kTXT_COMPL = posicao(kLeiauteQVH010, "TXT_COMPL");
inline constexpr int32_t kCOD_CTA = posicao(kLeiauteQVH010, "COD_CTA");
// A value apart from kVL_ITEM, and the two may differ; neither stands in for the other.
inline constexpr int32_t kVL_ITEM_IR = posicao(kLeiauteQVH010, "VL_ITEM_IR");
}  // namespace posH010

namespace posH020 {
inline constexpr int32_t kCST_ICMS = posicao(kLeiauteQVH020, "CST_ICMS");
// This register calls its base BC_ICMS, without the VL_ that C100 and C170 put before it, and the
// lookup needs the name as the layout spells it.
inline constexpr int32_t kBC_ICMS = posicao(kLeiauteQVH020, "BC_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVH020, "VL_ICMS");
}  // namespace posH020

namespace posC170 {
// The item's number inside its C100. It starts over with each document, so it identifies an item
// only along with the document.
inline constexpr int32_t kNUM_ITEM = posicao(kLeiauteQVC170, "NUM_ITEM");
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQVC170, "COD_ITEM");
inline constexpr int32_t kDESCR_COMPL = posicao(kLeiauteQVC170, "DESCR_COMPL");
inline constexpr int32_t kQTD = posicao(kLeiauteQVC170, "QTD");
inline constexpr int32_t kUNID = posicao(kLeiauteQVC170, "UNID");
inline constexpr int32_t kVL_ITEM = posicao(kLeiauteQVC170, "VL_ITEM");
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVC170, "VL_DESC");
inline constexpr int32_t kIND_MOV = posicao(kLeiauteQVC170, "IND_MOV");
inline constexpr int32_t kCST_ICMS = posicao(kLeiauteQVC170, "CST_ICMS");
inline constexpr int32_t kCFOP = posicao(kLeiauteQVC170, "CFOP");
inline constexpr int32_t kCOD_NAT = posicao(kLeiauteQVC170, "COD_NAT");
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVC170, "VL_BC_ICMS");
inline constexpr int32_t kALIQ_ICMS = posicao(kLeiauteQVC170, "ALIQ_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVC170, "VL_ICMS");
inline constexpr int32_t kVL_BC_ICMS_ST = posicao(kLeiauteQVC170, "VL_BC_ICMS_ST");
// The ST rate is named ALIQ_ST, though its base and value end in ICMS_ST. The three belong
// together, apart from ALIQ_ICMS and the item's own base and value.
inline constexpr int32_t kALIQ_ST = posicao(kLeiauteQVC170, "ALIQ_ST");
inline constexpr int32_t kVL_ICMS_ST = posicao(kLeiauteQVC170, "VL_ICMS_ST");
inline constexpr int32_t kIND_APUR = posicao(kLeiauteQVC170, "IND_APUR");
inline constexpr int32_t kCST_IPI = posicao(kLeiauteQVC170, "CST_IPI");
inline constexpr int32_t kCOD_ENQ = posicao(kLeiauteQVC170, "COD_ENQ");
inline constexpr int32_t kVL_BC_IPI = posicao(kLeiauteQVC170, "VL_BC_IPI");
inline constexpr int32_t kALIQ_IPI = posicao(kLeiauteQVC170, "ALIQ_IPI");
inline constexpr int32_t kVL_IPI = posicao(kLeiauteQVC170, "VL_IPI");
// Just the PIS code has a constant. The standard C170 holds CST_COFINS in a field of its own
// further along, so this position does not give it.
inline constexpr int32_t kCST_PIS = posicao(kLeiauteQVC170, "CST_PIS");
inline constexpr int32_t kCOD_CTA = posicao(kLeiauteQVC170, "COD_CTA");
inline constexpr int32_t kVL_ABAT_NT = posicao(kLeiauteQVC170, "VL_ABAT_NT");
// The standard C170 does not have this field or those after it; they are extension fields above
// 1000.
inline constexpr int32_t kENQ_PIS_COFINS = posicao(kLeiauteQVC170, "ENQ_PIS_COFINS");
inline constexpr int32_t kECF_MOD_DOC = posicao(kLeiauteQVC170, "ECF_MOD_DOC");
inline constexpr int32_t kCST_PREP = posicao(kLeiauteQVC170, "CST_PREP");
inline constexpr int32_t kTIP_PROD_PIS_COFINS = posicao(kLeiauteQVC170, "TIP_PROD_PIS_COFINS");
inline constexpr int32_t kVLR_ICMS_INCID_NAO_CRED = posicao(kLeiauteQVC170, "VLR_ICMS_INCID_NAO_CRED");
}  // namespace posC170

namespace posA170 {
// The service item's code refers to a 0200, as that of C170 does, but A170 has its own layout, so
// posC170 constants do not fit it.
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQVA170, "COD_ITEM");
inline constexpr int32_t kDESCR_COMPL = posicao(kLeiauteQVA170, "DESCR_COMPL");
inline constexpr int32_t kVL_ITEM = posicao(kLeiauteQVA170, "VL_ITEM");
inline constexpr int32_t kVL_DESC = posicao(kLeiauteQVA170, "VL_DESC");
inline constexpr int32_t kCOD_CTA = posicao(kLeiauteQVA170, "COD_CTA");
// The ISS and material fields of the item are not in the standard A170, which deals with PIS and
// COFINS, so these resolve in the extension part.
inline constexpr int32_t kVL_MAT = posicao(kLeiauteQVA170, "VL_MAT");
inline constexpr int32_t kVL_BC_ISS = posicao(kLeiauteQVA170, "VL_BC_ISS");
inline constexpr int32_t kALIQ_ISS = posicao(kLeiauteQVA170, "ALIQ_ISS");
inline constexpr int32_t kVL_ISS = posicao(kLeiauteQVA170, "VL_ISS");
inline constexpr int32_t kCST_ISS = posicao(kLeiauteQVA170, "CST_ISS");
inline constexpr int32_t kCOD_ATIV = posicao(kLeiauteQVA170, "COD_ATIV");
// The standard A170 declares NAT_BC_CRED too: the item reads the extension field.
inline constexpr int32_t kNAT_BC_CRED = kPrimeiraPosicaoExtra + posicao(kExtrasA170, "NAT_BC_CRED");
// These names are looked up in the whole layout again, where an extension field already comes back
// with its 1000. NAT_BC_CRED above is looked up in the bare extension list, so a place of 5 there
// needs the explicit offset to become 1005; adding it here too would count it twice.
inline constexpr int32_t kVL_BC_RET_INSS = posicao(kLeiauteQVA170, "VL_BC_RET_INSS");
inline constexpr int32_t kALIQ_RET_INSS = posicao(kLeiauteQVA170, "ALIQ_RET_INSS");
inline constexpr int32_t kVL_RET_INSS = posicao(kLeiauteQVA170, "VL_RET_INSS");
}  // namespace posA170

namespace posQV100 {
// Places in the QV100 list itself, with REG at 0: a field at place 3 is read as 3, not 1003. The
// same holds for the other QV registers below that use a kCampos list.
inline constexpr int32_t kVL_CONT = posicao(kCamposQV100, "VL_CONT");
inline constexpr int32_t kCOD_CTA_DEB = posicao(kCamposQV100, "COD_CTA_DEB");
inline constexpr int32_t kCOD_CTA_CRED = posicao(kCamposQV100, "COD_CTA_CRED");
inline constexpr int32_t kDESCR = posicao(kCamposQV100, "DESCR");
// Debit and credit each have their own account and their own cost centre field, so swapping a DEB
// constant for its CRED partner still builds and reads the other side of the entry.
inline constexpr int32_t kCEN_CUST_DEB = posicao(kCamposQV100, "CEN_CUST_DEB");
inline constexpr int32_t kCEN_CUST_CRED = posicao(kCamposQV100, "CEN_CUST_CRED");
}  // namespace posQV100

namespace posQV200 {
inline constexpr int32_t kCLASS_DES = posicao(kCamposQV200, "CLASS_DES");
inline constexpr int32_t kVL_DES = posicao(kCamposQV200, "VL_DES");
}  // namespace posQV200

namespace posQV210 {
inline constexpr int32_t kIMP_DET = posicao(kCamposQV210, "IMP_DET");
inline constexpr int32_t kTIPO_DET = posicao(kCamposQV210, "TIPO_DET");
inline constexpr int32_t kVL_DET = posicao(kCamposQV210, "VL_DET");
}  // namespace posQV210

namespace posQV300 {
inline constexpr int32_t kTIP_RET = posicao(kCamposQV300, "TIP_RET");
// Base, rate and value describe the one retention that TIP_RET of the same line names, so the four
// are to be read from the same line.
inline constexpr int32_t kVL_BC_RET = posicao(kCamposQV300, "VL_BC_RET");
inline constexpr int32_t kALIQ_RET = posicao(kCamposQV300, "ALIQ_RET");
inline constexpr int32_t kVL_RET = posicao(kCamposQV300, "VL_RET");
}  // namespace posQV300

namespace posQV400 {
// IRPJ and CSLL each have a base and a rate here, and no constant for an amount; neither base can
// be assumed equal to the other.
inline constexpr int32_t kVL_BC_IRPJ = posicao(kCamposQV400, "VL_BC_IRPJ");
inline constexpr int32_t kALIQ_IRPJ = posicao(kCamposQV400, "ALIQ_IRPJ");
inline constexpr int32_t kVL_BC_CSLL = posicao(kCamposQV400, "VL_BC_CSLL");
inline constexpr int32_t kALIQ_CSLL = posicao(kCamposQV400, "ALIQ_CSLL");
}  // namespace posQV400

namespace posQV500 {
inline constexpr int32_t kCOD_DIEF_DIME = posicao(kCamposQV500, "COD_DIEF_DIME");
inline constexpr int32_t kVL_DIEF_DIME = posicao(kCamposQV500, "VL_DIEF_DIME");
}  // namespace posQV500

namespace posQV600 {
inline constexpr int32_t kIND_TIT = posicao(kCamposQV600, "IND_TIT");
inline constexpr int32_t kDESC_TIT = posicao(kCamposQV600, "DESC_TIT");
inline constexpr int32_t kNUM_TIT = posicao(kCamposQV600, "NUM_TIT");
}  // namespace posQV600

namespace posQV610 {
inline constexpr int32_t kDT_VCTO = posicao(kCamposQV610, "DT_VCTO");
inline constexpr int32_t kVL_PARC = posicao(kCamposQV610, "VL_PARC");
}  // namespace posQV610

namespace posQV800 {
// COD_PART, NUM_DOC, COD_CCC and OBS occur in the document headers too, but here they are plain
// places in the QV800 list. posC100::kOBS, for one, lies above 1000 and does not fit this
// register.
inline constexpr int32_t kCOD_PART = posicao(kCamposQV800, "COD_PART");
inline constexpr int32_t kTIP_DOC = posicao(kCamposQV800, "TIP_DOC");
inline constexpr int32_t kNUM_DOC = posicao(kCamposQV800, "NUM_DOC");
inline constexpr int32_t kDT_FAT_GER = posicao(kCamposQV800, "DT_FAT_GER");
inline constexpr int32_t kCOD_NAT = posicao(kCamposQV800, "COD_NAT");
inline constexpr int32_t kVL_REND_PAG = posicao(kCamposQV800, "VL_REND_PAG");
inline constexpr int32_t kORI_DECIS_JUDIC = posicao(kCamposQV800, "ORI_DECIS_JUDIC");
// The odd spelling is the name the list declares. It can be changed only in the list and here
// together, or the lookup no longer builds.
inline constexpr int32_t kISNCR_SCP = posicao(kCamposQV800, "ISNCR_SCP");
// COD_CDC in this register, COD_CCD in the document headers; the letters are not interchangeable
// in a lookup.
inline constexpr int32_t kCOD_CDC = posicao(kCamposQV800, "COD_CDC");
inline constexpr int32_t kCOD_CCC = posicao(kCamposQV800, "COD_CCC");
inline constexpr int32_t kHIS_CONT = posicao(kCamposQV800, "HIS_CONT");
inline constexpr int32_t kOBS = posicao(kCamposQV800, "OBS");
}  // namespace posQV800

namespace pos1300 {
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQV1300, "COD_ITEM");
inline constexpr int32_t kDT_FECH = posicao(kLeiauteQV1300, "DT_FECH");
// The volumes form a chain in the standard: opening stock plus entries is VOL_DISP, and that less
// VOL_SAIDAS is ESTQ_ESCR. With 1000 opening, 500 in and 300 out, VOL_DISP is 1500 and ESTQ_ESCR
// 1200. FECH_FISICO is the measured stock, which the loss or gain adjustment reconciles with it.
inline constexpr int32_t kESTQ_ABERT = posicao(kLeiauteQV1300, "ESTQ_ABERT");
inline constexpr int32_t kVOL_ENTR = posicao(kLeiauteQV1300, "VOL_ENTR");
inline constexpr int32_t kVOL_DISP = posicao(kLeiauteQV1300, "VOL_DISP");
inline constexpr int32_t kVOL_SAIDAS = posicao(kLeiauteQV1300, "VOL_SAIDAS");
inline constexpr int32_t kESTQ_ESCR = posicao(kLeiauteQV1300, "ESTQ_ESCR");
inline constexpr int32_t kVAL_AJ_PERDA = posicao(kLeiauteQV1300, "VAL_AJ_PERDA");
inline constexpr int32_t kVAL_AJ_GANHO = posicao(kLeiauteQV1300, "VAL_AJ_GANHO");
inline constexpr int32_t kFECH_FISICO = posicao(kLeiauteQV1300, "FECH_FISICO");
}  // namespace pos1300

namespace pos1320 {
// In SPED a 1320 belongs to a 1310, and that to a 1300. The namespaces stand in another order
// here, which has no effect, as none uses another's constants.
inline constexpr int32_t kNUM_BICO = posicao(kLeiauteQV1320, "NUM_BICO");
inline constexpr int32_t kNR_INTERV = posicao(kLeiauteQV1320, "NR_INTERV");
inline constexpr int32_t kMOT_INTERV = posicao(kLeiauteQV1320, "MOT_INTERV");
inline constexpr int32_t kNOM_INTERV = posicao(kLeiauteQV1320, "NOM_INTERV");
inline constexpr int32_t kCNPJ_INTERV = posicao(kLeiauteQV1320, "CNPJ_INTERV");
inline constexpr int32_t kCPF_INTERV = posicao(kLeiauteQV1320, "CPF_INTERV");
// The closing reading is declared before the opening one. By the standard, VOL_VENDAS is closing
// less opening less VOL_AFERI: 5000 - 4600 - 10 gives 390. Swapping the two readings would turn
// the result negative.
inline constexpr int32_t kVAL_FECHA = posicao(kLeiauteQV1320, "VAL_FECHA");
inline constexpr int32_t kVAL_ABERT = posicao(kLeiauteQV1320, "VAL_ABERT");
inline constexpr int32_t kVOL_AFERI = posicao(kLeiauteQV1320, "VOL_AFERI");
inline constexpr int32_t kVOL_VENDAS = posicao(kLeiauteQV1320, "VOL_VENDAS");
}  // namespace pos1320

namespace pos1310 {
inline constexpr int32_t kNUM_TANQUE = posicao(kLeiauteQV1310, "NUM_TANQUE");
// The same names as in 1300, but for one tank. The standard 1300 has two fields between REG and
// ESTQ_ABERT and 1310 has one, so this is position 2 against 3 there; the constants of the two
// must not be mixed.
inline constexpr int32_t kESTQ_ABERT = posicao(kLeiauteQV1310, "ESTQ_ABERT");
inline constexpr int32_t kVOL_ENTR = posicao(kLeiauteQV1310, "VOL_ENTR");
inline constexpr int32_t kVOL_DISP = posicao(kLeiauteQV1310, "VOL_DISP");
inline constexpr int32_t kVOL_SAIDAS = posicao(kLeiauteQV1310, "VOL_SAIDAS");
inline constexpr int32_t kESTQ_ESCR = posicao(kLeiauteQV1310, "ESTQ_ESCR");
inline constexpr int32_t kVAL_AJ_PERDA = posicao(kLeiauteQV1310, "VAL_AJ_PERDA");
inline constexpr int32_t kVAL_AJ_GANHO = posicao(kLeiauteQV1310, "VAL_AJ_GANHO");
inline constexpr int32_t kFECH_FISICO = posicao(kLeiauteQV1310, "FECH_FISICO");
}  // namespace pos1310

namespace pos1350 {
// The pump register, to which the 1360 and 1370 lines that follow it belong in SPED; none of the
// constants below repeats the pump's serial number.
inline constexpr int32_t kSERIE = posicao(kLeiauteQV1350, "SERIE");
inline constexpr int32_t kFABRICANTE = posicao(kLeiauteQV1350, "FABRICANTE");
inline constexpr int32_t kMODELO = posicao(kLeiauteQV1350, "MODELO");
inline constexpr int32_t kTIPO_MEDICAO = posicao(kLeiauteQV1350, "TIPO_MEDICAO");
}  // namespace pos1350

namespace pos1360 {
// A pump can have several seals, each on its own 1360 line, so reading one line does not give them
// all.
inline constexpr int32_t kNUM_LACRE = posicao(kLeiauteQV1360, "NUM_LACRE");
inline constexpr int32_t kDT_APLICACAO = posicao(kLeiauteQV1360, "DT_APLICACAO");
}  // namespace pos1360

namespace pos1370 {
// This register ties the fuel tables together: NUM_BICO is the nozzle that 1320 reports, COD_ITEM
// the fuel of 1300 and NUM_TANQUE the tank of 1310.
inline constexpr int32_t kNUM_BICO = posicao(kLeiauteQV1370, "NUM_BICO");
inline constexpr int32_t kCOD_ITEM = posicao(kLeiauteQV1370, "COD_ITEM");
inline constexpr int32_t kNUM_TANQUE = posicao(kLeiauteQV1370, "NUM_TANQUE");
}  // namespace pos1370

namespace posD130 {
// Two participant codes in one register, each referring to a 0150 of its own; neither is the
// COD_PART of the D100 above it.
inline constexpr int32_t kCOD_PART_CONSG = posicao(kLeiauteQVD130, "COD_PART_CONSG");
inline constexpr int32_t kCOD_PART_RED = posicao(kLeiauteQVD130, "COD_PART_RED");
inline constexpr int32_t kIND_FRT_RED = posicao(kLeiauteQVD130, "IND_FRT_RED");
inline constexpr int32_t kCOD_MUN_ORIG = posicao(kLeiauteQVD130, "COD_MUN_ORIG");
inline constexpr int32_t kCOD_MUN_DEST = posicao(kLeiauteQVD130, "COD_MUN_DEST");
inline constexpr int32_t kVEIC_ID = posicao(kLeiauteQVD130, "VEIC_ID");
// VEIC_ID is field 7 of the standard D130 (position 6) and this one field 9 (position 8), with
// VL_LIQ_FRT between them.
inline constexpr int32_t kVL_SEC_CAT = posicao(kLeiauteQVD130, "VL_SEC_CAT");
inline constexpr int32_t kVL_DESP = posicao(kLeiauteQVD130, "VL_DESP");
inline constexpr int32_t kVL_PEDG = posicao(kLeiauteQVD130, "VL_PEDG");
inline constexpr int32_t kVL_OUT = posicao(kLeiauteQVD130, "VL_OUT");
// The vehicle's state stands at the end of the register, field 14 and so position 13, far from
// VEIC_ID, to which it belongs.
inline constexpr int32_t kUF_ID = posicao(kLeiauteQVD130, "UF_ID");
}  // namespace posD130
