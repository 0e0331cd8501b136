// The block 0 registers: the opening register with the file's period and the
// declaring entity, and the cadastres the documents refer to (participants,
// units, items with fuel code and conversion factors, operation natures,
// complementary information and observation texts).
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

class TIcms0000 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kDT_INI = 3;
  static constexpr int32_t kDT_FIM = 4;
  static constexpr int32_t kCNPJ = 6;
  static constexpr int32_t kCPF = 7;

  // Also writes the file's period block from its two dates.
  TIcms0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
};

class TIcms0150 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PAIS = 3;
  static constexpr int32_t kCNPJ = 4;
  static constexpr int32_t kCPF = 5;
  static constexpr int32_t kIE = 6;
  static constexpr int32_t kCOD_MUN = 7;
  static constexpr int32_t kBrasil = 1058;

  TIcms0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
};

class TIcms0190 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcms0190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms0200 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kUNID_INV = 5;

  TIcms0200() = default;
  // Appends the value of UNID_INV, empty or not, to the unit references.
  TIcms0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0190);
};

class TIcms0206 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcms0206(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms0220 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kUNID_CONV = 1;
  static constexpr int32_t kFAT_CONV = 2;

  // Appends the value of UNID_CONV to the unit references.
  TIcms0220(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0190);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcms0400 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcms0400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms0450 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcms0450(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcms0460 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TIcms0460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
