/*
 * Builds C370 and C425, whose ICMS figures are extension fields, and checks them in two steps: the
 * general checks of TReg, then ValidarCST over base, rate, amount and situation.
 */
#include "TSpedQVC3.h"

TSpedQVC370::TSpedQVC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190)
    : TIcmsC370(kLeiaute, linha, periodo, numeroLinha, {refs0200, refs0190}) {}

// The item's ICMS figures live in the extension fields here.
void TSpedQVC370::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCST(mensagens, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kCST_ICMS);
}

TSpedQVC425::TSpedQVC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190, TStringList* /*refs0400*/)
    : TIcmsC425(kLeiaute, linha, periodo, numeroLinha, {refs0200, refs0190}) {}

// Goes past TIcmsC425 to TReg, as C370 does with its own base.
void TSpedQVC425::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCST(mensagens, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kCST_ICMS);
}

