// The block D registers after the transport documents: consolidated passenger
// tickets, fiscal cash-register equipment and its Z reductions, the daily
// movement summary and the communication and telecommunication notes.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

class TIcmsD300 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNUM_DOC_INI = 4;
  static constexpr int32_t kNUM_DOC_FIN = 5;
  static constexpr int32_t kDT_DOC = 9;
  static constexpr int32_t kVL_OPR = 10;
  static constexpr int32_t kVL_SERV = 12;
  static constexpr int32_t kCOD_OBS = 18;

  TIcmsD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD301 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsD301(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD310 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kVL_BC_ICMS = 3;
  static constexpr int32_t kVL_ICMS = 4;

  TIcmsD310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD350 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD355 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 1;
  static constexpr int32_t kCRO = 2;
  static constexpr int32_t kCRZ = 3;
  static constexpr int32_t kNUM_COO_FIN = 4;

  TIcmsD355(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD365 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNR_TOT = 3;
  static constexpr int32_t kDESCR_NR_TOT = 4;

  TIcmsD365(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD370 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kVL_BC_ICMS = 4;
  static constexpr int32_t kVL_ICMS = 5;

  TIcmsD370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD400 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART = 1;
  static constexpr int32_t kCOD_SIT = 3;
  static constexpr int32_t kDT_DOC = 7;

  TIcmsD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // The situation as stored, compared as text ("2" is not "02").
  const std::string& GetCOD_SIT() const;
};

class TIcmsD410 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNUM_DOC_INI = 4;
  static constexpr int32_t kNUM_DOC_FIN = 5;
  static constexpr int32_t kDT_DOC = 6;

  TIcmsD410(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD411 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcmsD411(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD500 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kCOD_SIT = 5;
  static constexpr int32_t kDT_DOC = 9;
  static constexpr int32_t kDT_A_P = 10;
  static constexpr int32_t kCOD_INF = 19;

  TIcmsD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
            TStringList* referencias0450);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's operation.
  int32_t GetIND_OPER() override;
  // The situation as stored, compared as text ("2" is not "02").
  const std::string& GetCOD_SIT() const;
};

class TIcmsD510 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  static constexpr int32_t kUNID = 5;
  static constexpr int32_t kCOD_PART = 16;

  TIcmsD510();
  TIcmsD510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
            TStringList* referencias0190, TStringList* referencias0150);
};

class TIcmsD530 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_INI_SERV = 2;
  static constexpr int32_t kDT_FIN_SERV = 3;

  TIcmsD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};
