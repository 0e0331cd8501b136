// The family's block-A registers: the service invoice A100 and its items A170.
// The EFD layout has no such registers, so both declare every field themselves.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

// Service invoice. Answers its own IND_OPER; declares block "0", so the file
// never hands it the indicator of another document.
class TSpedQVA100 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kTipoDocumento = 1;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kDT_DOC = 9;
  static constexpr int32_t kDT_EXE_SERV = 10;
  static constexpr int32_t kRET_ART_LC_116_03 = 1008;
  static constexpr int32_t kVL_ISS_RET = 1016;

  // Stores the operation indicator and appends COD_PART to the 0150 reference list.
  TSpedQVA100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  // IND_OPER as a number, 2 when it is none; stores nothing.
  int32_t GetIND_OPER() override;
  // TReg's checks, the order and period of the two dates, and the retention rule.
  void Validar(TListaMensagens& mensagens) override;
};

// Service item. Keeps the indicator 0 it is built with.
class TSpedQVA170 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kTipoItem = 2;
  static constexpr int32_t kCOD_ITEM = 2;

  // Appends COD_ITEM to the 0200 reference list; the other two lists are not used.
  TSpedQVA170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0190, TStringList* referencias0400);
};
