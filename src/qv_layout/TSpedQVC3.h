// The family's block C registers after the invoices: consumer sales summaries,
// cash-register reductions and utility bills, declared one level higher than
// in the EFD layout (no block-opening register) and with the family's
// booking fields after the standard ones.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsC3.h"

class TSpedQVC300 : public TIcmsC300 {
 public:
  TSpedQVC300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC310 : public TIcmsC310 {
 public:
  TSpedQVC310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC320 : public TIcmsC320 {
 public:
  TSpedQVC320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460);
};

class TSpedQVC321 : public TIcmsC321 {
 public:
  TSpedQVC321(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190);
};

class TSpedQVC350 : public TIcmsC350 {
 public:
  TSpedQVC350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC370 : public TIcmsC370 {
 public:
  static constexpr int32_t kCST_ICMS = 1002;
  static constexpr int32_t kVL_BC_ICMS = 1003;
  static constexpr int32_t kALIQ_ICMS = 1004;
  static constexpr int32_t kVL_ICMS = 1005;

  TSpedQVC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190);
  void Validar(TListaMensagens& mensagens) override;
};

class TSpedQVC400 : public TIcmsC400 {
 public:
  TSpedQVC400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC405 : public TIcmsC405 {
 public:
  TSpedQVC405(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC420 : public TIcmsC420 {
 public:
  TSpedQVC420(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC425 : public TIcmsC425 {
 public:
  static constexpr int32_t kCST_ICMS = 1002;
  static constexpr int32_t kVL_BC_ICMS = 1003;
  static constexpr int32_t kALIQ_ICMS = 1004;
  static constexpr int32_t kVL_ICMS = 1005;

  // The factory also hands the 0400 references; nothing of this register
  // refers to a 0400, so that list is left as it is.
  TSpedQVC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190, TStringList* refs0400);
  void Validar(TListaMensagens& mensagens) override;
};

class TSpedQVC460 : public TIcmsC460 {
 public:
  TSpedQVC460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC470 : public TIcmsC470 {
 public:
  TSpedQVC470(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190);
};

class TSpedQVC500 : public TIcmsC500 {
 public:
  TSpedQVC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
              TStringList* refs0450);
};

class TSpedQVC510 : public TIcmsC510 {
 public:
  TSpedQVC510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190, TStringList* refs0150);
};

class TSpedQVC600 : public TIcmsC600 {
 public:
  TSpedQVC600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC601 : public TIcmsC601 {
 public:
  TSpedQVC601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC610 : public TIcmsC610 {
 public:
  TSpedQVC610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190);
};
