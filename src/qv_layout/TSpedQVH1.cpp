// The family's block-H registers: their place in the hierarchy, and the item
// value that the layout does not carry.
#include "TSpedQVH1.h"

TSpedQVH010::TSpedQVH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200, TStringList* referencias0150)
    : TIcmsH010(kLeiaute, linha, periodo, numeroLinha, {referencias0200, referencias0150}) {
  GetCampo(kVL_ITEM_IR)->SetValor("");
}

