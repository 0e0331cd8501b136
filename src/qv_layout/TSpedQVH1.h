// The family's block-H registers: the EFD inventory registers, hung under 0000
// one level higher, as the layout has no H001.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcmsH1.h"

class TSpedQVH005 : public TIcmsH005 {
 public:
  TSpedQVH005(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVH010 : public TIcmsH010 {
 public:
  // The layout carries no income-tax value: VL_ITEM_IR stays empty whatever
  // the line holds.
  TSpedQVH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0150);
};

class TSpedQVH020 : public TIcmsH020 {
 public:
  TSpedQVH020(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
