// The block D transport-document registers: the document D100 with its
// situation-dependent rules, and its children D110 to D197.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

class TIcmsD100 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kIND_EMIT = 2;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kCOD_MOD = 4;
  static constexpr int32_t kCOD_SIT = 5;
  static constexpr int32_t kCHV_CTE = 9;
  static constexpr int32_t kDT_DOC = 10;
  static constexpr int32_t kDT_A_P = 11;
  static constexpr int32_t kCOD_INF = 21;
  static constexpr int32_t kCOD_MUN_ORIG = 23;
  static constexpr int32_t kCOD_MUN_DEST = 24;

  TIcmsD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
            TStringList* referencias0450);

  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // The IND_OPER field as a number, 2 when it is not one; stored as well.
  int32_t GetIND_OPER() override;
  // Whether a field of this name may hold a value on a cancelled, denied or
  // voided document.
  virtual bool CampoPermitidoCancelado(const std::string& nome);
  virtual std::string GetCOD_SIT();
  virtual std::string GetCOD_MOD();

 protected:
  // COD_SIT as a number, 0 when it is not one.
  int32_t Situacao();
};

class TIcmsD110 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  TIcmsD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

class TIcmsD120 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsD120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD130 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART_CONSG = 1;
  static constexpr int32_t kCOD_PART_RED = 2;
  TIcmsD130(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TIcmsD140 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART_CONSG = 1;
  TIcmsD140(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TIcmsD150 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsD150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD160 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD161 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsD161(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsD162 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 4;
  TIcmsD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD170 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART_CONSG = 1;
  static constexpr int32_t kCOD_PART_RED = 2;
  TIcmsD170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TIcmsD180 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_DOC = 15;
  TIcmsD180(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD190 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_OBS = 8;
  TIcmsD190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

class TIcmsD195 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_OBS = 1;
  TIcmsD195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

class TIcmsD197 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 3;
  TIcmsD197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};
