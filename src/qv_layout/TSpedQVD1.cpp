// The family's transport-document registers: extension layouts, levels and D101.
#include "TSpedQVD1.h"

namespace {

constexpr int32_t kComplemento = 3;  // register kind

}  // namespace

// D100

TSpedQVD100::TSpedQVD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150, TStringList* referencias0450)
    : TIcmsD100(kLeiaute, linha, periodo, numeroLinha, {referencias0150, referencias0450}) {}

// The list covers eleven of the thirteen fields in kExtrasD100. EXCL_DOC and CST_ICMS are left to
// TIcmsD100's answer, as is any EFD field not named here. A new extra that may stay filled on a
// cancelled document needs its name added.
bool TSpedQVD100::CampoPermitidoCancelado(const std::string& nome) {
  return nome == "IDE_QV" || nome == "CFOP" || nome == "CFOP_DOC" || nome == "HIST_IDE" || nome == "OBS" ||
         nome == "SIG_EST_DEST" || nome == "MUN_ORIG" || nome == "TIP_FAT" || nome == "COD_CCD" ||
         nome == "COD_CCC" || nome == "SERV_SUBCONTRAT" || TIcmsD100::CampoPermitidoCancelado(nome);
}

// D101

TSpedQVD101::TSpedQVD101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TRegistroLeiaute(linha, periodo, numeroLinha) {
  // Done in the body, once the base is built, so a D101 has this kind from creation.
  SetTipoRegistro(kComplemento);
}

// Children of D100.

TSpedQVD110::TSpedQVD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200)
    : TIcmsD110(kLeiaute, linha, periodo, numeroLinha, {referencias0200}) {}

// kLeiaute is looked up in this class first, so the base receives the layout with the IDE_QV and
// UF extras. The empty braces give D160 no reference lists.
TSpedQVD160::TSpedQVD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD160(kLeiaute, linha, periodo, numeroLinha, {}) {}

TSpedQVD162::TSpedQVD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD162(kLeiaute, linha, periodo, numeroLinha, {}) {}

