// The block C registers after the invoices: consumer sales notes (C300-C390),
// fiscal cash registers (C400-C470), utility bills (C500, C510) and their
// daily consolidation (C600-C610).
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

class TIcmsC300 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNUM_DOC_INI = 4;
  static constexpr int32_t kNUM_DOC_FIN = 5;
  static constexpr int32_t kDT_DOC = 6;

  TIcmsC300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC310 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsC310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC320 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kVL_BC_ICMS = 5;
  static constexpr int32_t kVL_ICMS = 6;
  static constexpr int32_t kCOD_OBS = 8;

  TIcmsC320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC321 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 1;
  static constexpr int32_t kUNID = 3;

  TIcmsC321(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190);
};

class TIcmsC350 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 4;

  TIcmsC350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC370 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  static constexpr int32_t kUNID = 4;

  TIcmsC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190);
};

class TIcmsC390 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_OBS = 8;

  TIcmsC390(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460);
};

class TIcmsC400 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsC400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC405 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 1;
  static constexpr int32_t kCRO = 2;
  static constexpr int32_t kCRZ = 3;
  static constexpr int32_t kNUM_COO_FIN = 4;

  TIcmsC405(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC420 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNR_TOT = 3;
  static constexpr int32_t kDESCR_NR_TOT = 4;

  TIcmsC420(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC425 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 1;
  static constexpr int32_t kUNID = 3;

  TIcmsC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190);
};

class TIcmsC460 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsC460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC470 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 1;
  static constexpr int32_t kQTD = 2;
  static constexpr int32_t kQTD_CANC = 3;
  static constexpr int32_t kUNID = 4;

  TIcmsC470(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190);
  void Validar(TListaMensagens& mensagens) override;
};

// The utility bill is a document register: it carries its own operation indicator.
class TIcmsC500 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kCOD_MOD = 4;
  static constexpr int32_t kCOD_SIT = 5;
  static constexpr int32_t kDT_DOC = 10;
  static constexpr int32_t kCOD_INF = 22;

  TIcmsC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
            TStringList* refs0450);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number (2 when it is none), stored as the register's indicator.
  int32_t GetIND_OPER() override;
  // The stored texts: "02" and "2" are different situations.
  std::string GetCOD_MOD() const;
  std::string GetCOD_SIT() const;
};

class TIcmsC510 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  static constexpr int32_t kUNID = 5;
  static constexpr int32_t kCOD_PART = 17;

  TIcmsC510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190, TStringList* refs0150);
};

class TIcmsC600 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 8;

  TIcmsC600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC601 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsC601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC610 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  static constexpr int32_t kUNID = 4;

  TIcmsC610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
            TStringList* refs0190);
};
