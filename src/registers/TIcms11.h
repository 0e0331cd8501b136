// The block 1 registers that the import reads: the daily fuel movement with
// its tanks and nozzle sales, the pumps with their seals and nozzles, and the
// electronic payment operations.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

class TIcms1300 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 1;
  static constexpr int32_t kDT_FECH = 2;

  // Appends COD_ITEM to the 0200 reference list.
  TIcms1300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcms1310 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcms1310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms1320 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcms1320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms1350 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcms1350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms1360 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcms1360(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms1370 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;

  // Appends COD_ITEM to the 0200 reference list.
  TIcms1370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

class TIcms1601 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART_IP = 1;
  static constexpr int32_t kCOD_PART_IT = 2;

  // Appends COD_PART_IP, then COD_PART_IT, to the 0150 reference list.
  TIcms1601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};
