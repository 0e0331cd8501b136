/*
 * Derives the substitution rate: (150 + 30) over 1000 gives "18.00".
 */
#include "TIpi1.h"

void TIcmsST::CalcularAliquota(double valor) {
  double base = GetVL_BC_ICMS_ST();
  if (acima(base)) SetALIQ_ST(formatarFixo((GetVL_ICMS_ST() + valor) / base * 100.0, 2));
}
