// The income paid (QV800) with its retentions (QV810) in KESH's PGTOSREI and
// RETPGTOS, written alike by the income block and by a purchase.
#pragma once

#include <cstdint>

#include "TabelasPagamento1.h"

class TRendimentoPago;

// What the road adds to an income record.
struct TOrigemRendimento {
  uint32_t lancamento = 0;    // the purchase's booking number; 0 for a block
  uint32_t participante = 0;  // FORNEC code
  int32_t numeroDocumento = 0;
  int32_t periodo = 0;  // AAAAMM
  uint16_t ano = 0;     // the purchase's year; 0 for a block
};

// Writes one income over its stored record (found by participant, document
// and date) or as a new one, and replaces its retentions.
void gravarRendimentoPago(TPersistenciaRendimentoPago& rendimentos, TPersistenciaRendimentoPagoRetencao& retencoes,
                          const TRendimentoPago& rendimento, const TOrigemRendimento& origem);
// Removes the incomes of a purchase booking and their retentions.
void excluirRendimentosPagos(TPersistenciaRendimentoPago& rendimentos, TPersistenciaRendimentoPagoRetencao& retencoes,
                             uint32_t lancamento);
