#include "TItem1.h"

int32_t TItem::ConverterEnquadramento(int32_t codigo) {
  // 18 and 19 trade places, 20 and 21 as well, 22 joins 20; the old 60s and
  // 40s map into the 33-46 range of the booking files.
  if (codigo == 0) return 0;
  if (codigo == 19) return 18;
  if (codigo < 21) return codigo + 1;
  if (codigo <= 23) return codigo - 1;
  if (codigo >= 60 && codigo <= 65) return 33 + (codigo - 60) * 2;
  if (codigo >= 40 && codigo <= 53) return codigo - 7;
  if (codigo == 33 || codigo == 34 || codigo == 36) return 23;
  if (codigo == 35) return 63;
  return codigo;
}
