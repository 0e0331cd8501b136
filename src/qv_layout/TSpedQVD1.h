// The family's transport-document registers D100 to D197: the EFD ones one
// level higher (no block-opening register), the booking data of D100 and the
// few extension fields of its children, and the family's own D101.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsD1.h"

class TSpedQVD100 : public TIcmsD100 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCOD_CCD = 1002;
  static constexpr int32_t kCOD_CCC = 1003;
  static constexpr int32_t kCFOP = 1004;
  static constexpr int32_t kCFOP_DOC = 1005;
  static constexpr int32_t kTIP_FAT = 1006;
  static constexpr int32_t kOBS = 1007;
  static constexpr int32_t kSIG_EST_DEST = 1008;
  static constexpr int32_t kMUN_ORIG = 1009;
  static constexpr int32_t kSERV_SUBCONTRAT = 1010;
  static constexpr int32_t kEXCL_DOC = 1011;
  static constexpr int32_t kCST_ICMS = 1012;

  TSpedQVD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
              TStringList* referencias0450);
  // The booking data may stay on a cancelled document, except the exclusion
  // flag and the specific tax situation.
  bool CampoPermitidoCancelado(const std::string& nome) override;
};

// Interstate ICMS sharing of a CT-e for a final consumer; no EFD class exists.
class TSpedQVD101 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kVL_FCP_UF_DEST = 1;
  static constexpr int32_t kVL_ICMS_UF_DEST = 2;
  static constexpr int32_t kVL_ICMS_UF_REM = 3;

  TSpedQVD101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD110 : public TIcmsD110 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kVL_DESC = 1001;
  static constexpr int32_t kCOD_CTA = 1002;

  TSpedQVD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

class TSpedQVD120 : public TIcmsD120 {
 public:
  TSpedQVD120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD130 : public TIcmsD130 {
 public:
  TSpedQVD130(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVD140 : public TIcmsD140 {
 public:
  // The list receives the consignee's participant code, as the EFD register gives it.
  TSpedQVD140(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVD150 : public TIcmsD150 {
 public:
  TSpedQVD150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD160 : public TIcmsD160 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kUF = 1001;

  TSpedQVD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD161 : public TIcmsD161 {
 public:
  TSpedQVD161(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD162 : public TIcmsD162 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kSUB_SERIE = 1001;

  TSpedQVD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD170 : public TIcmsD170 {
 public:
  TSpedQVD170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVD180 : public TIcmsD180 {
 public:
  TSpedQVD180(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVD195 : public TIcmsD195 {
 public:
  TSpedQVD195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

class TSpedQVD197 : public TIcmsD197 {
 public:
  TSpedQVD197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};
