// The family's block D registers after the transport documents: the EFD ones
// one level higher, the headers D300, D350, D400 and D500 under 0000 with the
// family's booking data, D400's own cancelled-situation rule and the
// service-period order of D530.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsD3.h"

class TSpedQVD300 : public TIcmsD300 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCOD_CCD = 1002;
  static constexpr int32_t kCOD_CCC = 1003;

  TSpedQVD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

class TSpedQVD301 : public TIcmsD301 {
 public:
  TSpedQVD301(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD310 : public TIcmsD310 {
 public:
  TSpedQVD310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD350 : public TIcmsD350 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCOD_CCD = 1002;
  static constexpr int32_t kCOD_CCC = 1003;
  static constexpr int32_t kCFOP = 1004;
  static constexpr int32_t kTIP_FAT = 1005;
  static constexpr int32_t kOBS = 1006;
  static constexpr int32_t kNUM_COO_INI = 1007;
  static constexpr int32_t kVL_A_VISTA = 1008;

  TSpedQVD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD355 : public TIcmsD355 {
 public:
  TSpedQVD355(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD365 : public TIcmsD365 {
 public:
  TSpedQVD365(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD370 : public TIcmsD370 {
 public:
  TSpedQVD370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD400 : public TIcmsD400 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCOD_CCD = 1002;
  static constexpr int32_t kCOD_CCC = 1003;
  static constexpr int32_t kCFOP = 1004;
  static constexpr int32_t kOBS = 1005;

  TSpedQVD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
  // Takes the place of the EFD checks: the situation is read as a number and
  // the booking data may stay on a cancelled summary.
  void Validar(TListaMensagens& mensagens) override;
};

class TSpedQVD410 : public TIcmsD410 {
 public:
  TSpedQVD410(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD411 : public TIcmsD411 {
 public:
  TSpedQVD411(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD500 : public TIcmsD500 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCOD_CCD = 1002;
  static constexpr int32_t kCOD_CCC = 1003;
  static constexpr int32_t kCFOP = 1004;
  static constexpr int32_t kCFOP_DOC = 1005;
  static constexpr int32_t kTIP_FAT = 1006;
  static constexpr int32_t kOBS = 1007;
  static constexpr int32_t kEXCL_DOC = 1008;

  TSpedQVD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
              TStringList* referencias0450);
};

class TSpedQVD510 : public TIcmsD510 {
 public:
  TSpedQVD510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0190, TStringList* referencias0150);
};

class TSpedQVD530 : public TIcmsD530 {
 public:
  TSpedQVD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // The EFD checks, then the service period's start not after its end.
  void Validar(TListaMensagens& mensagens) override;
};
