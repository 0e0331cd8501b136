// The family's closing register: the EFD one, declared one level below the opening register.
#pragma once

#include "TIcms91.h"

class TSpedQV9999 : public TIcms9999 {
 public:
  TSpedQV9999(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
