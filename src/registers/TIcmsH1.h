// The block H registers: the stock inventory, from the block opening through
// the totals, the items and their tax complement to the block closing.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

class TIcmsH001 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsH001(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsH005 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_INV = 1;
  static constexpr int32_t kVL_INV = 2;
  static constexpr int32_t kMOT_INV = 3;

  TIcmsH005(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsH010 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 1;
  static constexpr int32_t kIND_PROP = 6;
  static constexpr int32_t kCOD_PART = 7;
  static constexpr int32_t kVL_ITEM_IR = 10;

  // Appends COD_ITEM to the 0200 list, then COD_PART to the 0150 list.
  TIcmsH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
            TStringList* referencias0150);
  // COD_PART is also required for an item held by or belonging to a third party.
  bool CampoObrigatorio(int32_t indice) override;
};

class TIcmsH020 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsH020(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsH990 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kQTD_LIN_H = 1;

  TIcmsH990(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
