// The block 9 register that the import reads: the closing register of the file.
#pragma once

#include <cstdint>
#include <string>

#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCampos9999[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 9999."),
    inteiro(2, "QTD_LIN", 1, 9, Sempre, "Quantidade total de linhas do arquivo digital."),
};
inline constexpr TLeiauteRegistro kLeiaute9999{
    {"9999", 185, 1, "9", "", 2, "Encerramento do arquivo digital."},
    kCampos9999};

class TIcms9999 : public TRegistroLeiaute<kLeiaute9999> {
 public:
  static constexpr int32_t kQTD_LIN = posicao(kCampos9999, "QTD_LIN");

  using TRegistroLeiaute::TRegistroLeiaute;
};
