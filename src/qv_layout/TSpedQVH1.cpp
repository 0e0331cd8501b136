// The family's block-H registers: their place in the hierarchy, and the item
// value that the layout does not carry.
#include "TSpedQVH1.h"

TSpedQVH005::TSpedQVH005(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsH005(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai("0000");
}

TSpedQVH010::TSpedQVH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200, TStringList* referencias0150)
    : TIcmsH010(linha, periodo, numeroLinha, referencias0200, referencias0150) {
  SetNivel(3);
  GetCampo(kVL_ITEM_IR)->SetValor("");
}

TSpedQVH020::TSpedQVH020(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsH020(linha, periodo, numeroLinha) {
  SetNivel(4);
}
