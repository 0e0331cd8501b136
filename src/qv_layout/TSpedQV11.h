// The family's block-1 registers: the EFD fuel movement, pump and electronic
// payment registers, hung under 0000 one level higher, as the layout has no 1001.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcms11.h"

class TSpedQV1300 : public TIcms1300 {
 public:
  TSpedQV1300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

class TSpedQV1310 : public TIcms1310 {
 public:
  TSpedQV1310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV1320 : public TIcms1320 {
 public:
  TSpedQV1320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV1350 : public TIcms1350 {
 public:
  TSpedQV1350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV1360 : public TIcms1360 {
 public:
  TSpedQV1360(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV1370 : public TIcms1370 {
 public:
  TSpedQV1370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

class TSpedQV1601 : public TIcms1601 {
 public:
  TSpedQV1601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};
