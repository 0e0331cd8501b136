// The family's block-1 registers: only their place in the hierarchy changes.
#include "TSpedQV11.h"

namespace {

constexpr const char* kPaiGrupo = "0000";

}  // namespace

TSpedQV1300::TSpedQV1300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200)
    : TIcms1300(linha, periodo, numeroLinha, referencias0200) {
  SetNivel(2);
  SetRegistroPai(kPaiGrupo);
}

TSpedQV1310::TSpedQV1310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms1310(linha, periodo, numeroLinha) {
  SetNivel(3);
}

TSpedQV1320::TSpedQV1320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms1320(linha, periodo, numeroLinha) {
  SetNivel(4);
}

TSpedQV1350::TSpedQV1350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms1350(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai(kPaiGrupo);
}

TSpedQV1360::TSpedQV1360(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms1360(linha, periodo, numeroLinha) {
  SetNivel(3);
}

TSpedQV1370::TSpedQV1370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200)
    : TIcms1370(linha, periodo, numeroLinha, referencias0200) {
  SetNivel(3);
}

TSpedQV1601::TSpedQV1601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcms1601(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(2);
  SetRegistroPai(kPaiGrupo);
}
