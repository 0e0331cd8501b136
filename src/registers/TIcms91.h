// The block 9 register that the import reads: the closing register of the file.
#pragma once

#include <cstdint>
#include <string>

#include "TReg1.h"

class TIcms9999 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kQTD_LIN = 1;

  TIcms9999(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
