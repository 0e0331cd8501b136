// The family's own registers QV100 to QV810: values the EFD layout has no place
// for (accounting split, Simples Nacional split, retentions, IRPJ/CSLL rates,
// DIEF/DIME exclusions, billing, other values, income paid). Written in the
// file as _QV_100_ and so on; every field is an extension field (no standard
// fields), so a field is reached by its position or by 1000 + position.
#pragma once

#include <initializer_list>

#include "TReg1.h"

class TSpedQV100 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV200 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV210 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV210(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV300 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV400 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kVL_BC_IRPJ = 1;
  static constexpr int32_t kALIQ_IRPJ = 2;
  static constexpr int32_t kVL_BC_CSLL = 3;
  static constexpr int32_t kALIQ_CSLL = 4;

  TSpedQV400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);

  // Each base goes with its rate, and each rate is one of the allowed ones.
  void Validar(TListaMensagens& mensagens) override;

 protected:
  // The rate at a position must lie within the tolerance of one of the values.
  void ValidarAliquotaLista(TListaMensagens& mensagens, int32_t indice, std::initializer_list<double> permitidas,
                            const std::string& complemento);
};

class TSpedQV500 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV600 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV610 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV700 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TSpedQV700(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV800 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART = 1;

  // Appends COD_PART to the 0150 reference list.
  TSpedQV800(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQV810 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kBC_RET = 2;
  static constexpr int32_t kALIQ_RET = 3;
  static constexpr int32_t kVL_RET = 4;

  TSpedQV810(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);

  // The retained value must close with base x rate.
  void Validar(TListaMensagens& mensagens) override;
};
