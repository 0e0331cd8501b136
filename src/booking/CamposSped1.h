// The positions of the SPED child registers that the purchase and sales
// bookings both store, found by name in the family layout.
#pragma once

#include <cstdint>

#include "LeiauteRegistro1.h"
#include "TSpedQVC1.h"

namespace camposC111 {
// The lookup runs at compile time, since constexpr accepts no other initializer, so using the
// constant costs no search at run time; inline makes all sources that include the header share one
// definition. The quoted name selects the field: renaming the constant leaves the position as it
// is, while changing the string selects another field.
inline constexpr int32_t kNUM_PROC = posicao(kLeiauteQVC111, "NUM_PROC");
inline constexpr int32_t kIND_PROC = posicao(kLeiauteQVC111, "IND_PROC");
}  // namespace camposC111
namespace camposC112 {
inline constexpr int32_t kCOD_DA = posicao(kLeiauteQVC112, "COD_DA");
// C175 has a UF too. Each is looked up in its own register's layout, so a position holds only for
// that register, even where two constants have the same name.
inline constexpr int32_t kUF = posicao(kLeiauteQVC112, "UF");
inline constexpr int32_t kNUM_DA = posicao(kLeiauteQVC112, "NUM_DA");
inline constexpr int32_t kCOD_AUT = posicao(kLeiauteQVC112, "COD_AUT");
inline constexpr int32_t kVL_DA = posicao(kLeiauteQVC112, "VL_DA");
inline constexpr int32_t kDT_VCTO = posicao(kLeiauteQVC112, "DT_VCTO");
inline constexpr int32_t kDT_PGTO = posicao(kLeiauteQVC112, "DT_PGTO");
}  // namespace camposC112
namespace camposC113 {
// These constants do not depend on each other or on their order: each is searched by its name, so
// a line can be added or moved without changing the rest.
inline constexpr int32_t kIND_OPER = posicao(kLeiauteQVC113, "IND_OPER");
inline constexpr int32_t kIND_EMIT = posicao(kLeiauteQVC113, "IND_EMIT");
inline constexpr int32_t kCOD_PART = posicao(kLeiauteQVC113, "COD_PART");
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVC113, "COD_MOD");
inline constexpr int32_t kSER = posicao(kLeiauteQVC113, "SER");
inline constexpr int32_t kSUB = posicao(kLeiauteQVC113, "SUB");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVC113, "NUM_DOC");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVC113, "DT_DOC");
inline constexpr int32_t kCHV_DOCE = posicao(kLeiauteQVC113, "CHV_DOCE");
}  // namespace camposC113
namespace camposC114 {
// C113 also defines kCOD_MOD, kNUM_DOC and kDT_DOC. Qualify them with the namespace: under
// using-directives for both, the bare names would be ambiguous.
inline constexpr int32_t kCOD_MOD = posicao(kLeiauteQVC114, "COD_MOD");
inline constexpr int32_t kECF_FAB = posicao(kLeiauteQVC114, "ECF_FAB");
inline constexpr int32_t kECF_CX = posicao(kLeiauteQVC114, "ECF_CX");
inline constexpr int32_t kNUM_DOC = posicao(kLeiauteQVC114, "NUM_DOC");
inline constexpr int32_t kDT_DOC = posicao(kLeiauteQVC114, "DT_DOC");
}  // namespace camposC114
namespace camposC173 {
// The layout passed to posicao must itself be usable in a constant expression; a table filled at
// run time would stop the build here.
inline constexpr int32_t kLOTE_MED = posicao(kLeiauteQVC173, "LOTE_MED");
inline constexpr int32_t kQTD_ITEM = posicao(kLeiauteQVC173, "QTD_ITEM");
inline constexpr int32_t kDT_FAB = posicao(kLeiauteQVC173, "DT_FAB");
inline constexpr int32_t kDT_VAL = posicao(kLeiauteQVC173, "DT_VAL");
inline constexpr int32_t kIND_MED = posicao(kLeiauteQVC173, "IND_MED");
inline constexpr int32_t kTP_PROD = posicao(kLeiauteQVC173, "TP_PROD");
inline constexpr int32_t kVL_TAB_MAX = posicao(kLeiauteQVC173, "VL_TAB_MAX");
}  // namespace camposC173
namespace camposC175 {
inline constexpr int32_t kIND_VEIC_OPER = posicao(kLeiauteQVC175, "IND_VEIC_OPER");
inline constexpr int32_t kCNPJ = posicao(kLeiauteQVC175, "CNPJ");
inline constexpr int32_t kUF = posicao(kLeiauteQVC175, "UF");
inline constexpr int32_t kCHASSI_VEIC = posicao(kLeiauteQVC175, "CHASSI_VEIC");
}  // namespace camposC175
namespace camposC195 {
inline constexpr int32_t kCOD_OBS = posicao(kLeiauteQVC195, "COD_OBS");
inline constexpr int32_t kTXT_COMPL = posicao(kLeiauteQVC195, "TXT_COMPL");
}  // namespace camposC195
namespace camposC197 {
inline constexpr int32_t kCOD_AJ = posicao(kLeiauteQVC197, "COD_AJ");
inline constexpr int32_t kDESCR_COMPL_AJ = posicao(kLeiauteQVC197, "DESCR_COMPL_AJ");
// Several names here differ only by a suffix, such as VL_BC_ICMS and VL_BC_ICMS_DEST. Another name
// that exists in the layout would still compile and give the position of a different value, so
// check the string against the constant when copying a line.
inline constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVC197, "VL_BC_ICMS");
inline constexpr int32_t kALIQ_ICMS = posicao(kLeiauteQVC197, "ALIQ_ICMS");
inline constexpr int32_t kVL_ICMS = posicao(kLeiauteQVC197, "VL_ICMS");
inline constexpr int32_t kVL_OUTROS = posicao(kLeiauteQVC197, "VL_OUTROS");
inline constexpr int32_t kVL_BC_ICMS_DEST = posicao(kLeiauteQVC197, "VL_BC_ICMS_DEST");
inline constexpr int32_t kALIQ_ICMS_FCP = posicao(kLeiauteQVC197, "ALIQ_ICMS_FCP");
inline constexpr int32_t kALIQ_INT_DEST = posicao(kLeiauteQVC197, "ALIQ_INT_DEST");
inline constexpr int32_t kALIQ_INTEREST = posicao(kLeiauteQVC197, "ALIQ_INTEREST");
inline constexpr int32_t kVL_FCP_DEST = posicao(kLeiauteQVC197, "VL_FCP_DEST");
inline constexpr int32_t kVL_ICMS_DEST = posicao(kLeiauteQVC197, "VL_ICMS_DEST");
inline constexpr int32_t kVL_ICMS_REM = posicao(kLeiauteQVC197, "VL_ICMS_REM");
inline constexpr int32_t kVL_CRED_ICMS_SIMPL_NAC = posicao(kLeiauteQVC197, "VL_CRED_ICMS_SIMPL_NAC");
}  // namespace camposC197
