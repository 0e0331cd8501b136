// The period block of one file: DT_INI and DT_FIM of its register 0000 as
// AAAAMMDD numbers (-99 when unreadable). Owned by the file model; registers
// and date fields keep its address.
#pragma once

#include <cstdint>

struct TPeriodo {
  int32_t DT_INI = 0;
  int32_t DT_FIM = 0;
};
