/*
 * Puts a daily fuel movement through the base checks, then its closing date through the period
 * check.
 */
#include "TIcms11.h"

void TIcms1300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataNoPeriodo(GetCampo(kDT_FECH), mensagens);
}

