// The family's block-0 registers: the opening register with the file's unique identifier.
#pragma once

#include "TIcms01.h"

class TSpedQV0000 : public TIcms0000 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kID_UNICO = 1001;
  TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
