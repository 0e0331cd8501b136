/*
 * Adds the rules that tie fields of one register together, which the layout rows cannot express.
 * QV400 pairs bases with rates and tests each rate against a list; QV810 tests an amount against
 * base and rate. Both run TReg::Validar first, then work on the same message list.
 */
#include "TSpedQV1.h"

#include <cmath>

#include "Numeros1.h"

// No standard fields: the header declares none and all fields are extension fields.

void TSpedQV400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_IRPJ, kALIQ_IRPJ);
  Concomitancia(mensagens, kVL_BC_CSLL, kALIQ_CSLL);
  ValidarAliquotaLista(mensagens, kALIQ_IRPJ, {0, 1.6, 8, 16, 32},
                       " possui valor diferente dos determinados em lista no registro.");
  ValidarAliquotaLista(mensagens, kALIQ_CSLL, {0, 12, 32}, " possui valor diferente dos determinados na lista.");
}

void TSpedQV400::ValidarAliquotaLista(TListaMensagens& mensagens, int32_t indice,
                                      std::initializer_list<double> permitidas, const std::string& complemento) {
  TCampo* campo = GetCampo(indice);
  const double aliquota = campo->GetValorDouble();
  // 1.6 has no exact double, so plain equality could reject a valid rate.
  for (double p : permitidas)
    if (std::fabs(aliquota - p) <= kToleranciaValor) return;
  AdicionarErro(mensagens, "Campo " + campo->GetRotulo() + complemento, campo);
  campo->SetErro(true);
}

void TSpedQV810::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCalculo(mensagens, kBC_RET, kALIQ_RET, kVL_RET, GetCampo(kALIQ_RET)->GetValorDouble());
}
