// The family's block-0 registers: the opening register with the file's unique
// identifier, the cadastres hung directly under it with their extension
// fields, and the item's Simples Nacional adjustments.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcms01.h"
#include "TReg1.h"

class TSpedQV0000 : public TIcms0000 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kID_UNICO = 1001;
  TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0150 : public TIcms0150 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kUF = 1003;
  static constexpr int32_t kCEP = 1004;

  TSpedQV0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // CNPJ, CPF and IE are required only together: for a Brazilian participant
  // that has none of the three.
  bool CampoObrigatorio(int32_t indice) override;
  // Also tests the state registration against the state of the extension UF.
  void Validar(TListaMensagens& mensagens) override;
};

class TSpedQV0190 : public TIcms0190 {
 public:
  TSpedQV0190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0200 : public TIcms0200 {
 public:
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kALIQ_ISS = 1014;
  static constexpr int32_t kCOD_ATIV_SERV = 1015;

  TSpedQV0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0190);
};

// The family's own register, written _QV_0201_ in the file: only extension
// fields, so positions 0 to 5 and ids 1000 to 1005 address the same fields.
class TSpedQV0201 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;

  TSpedQV0201(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0206 : public TIcms0206 {
 public:
  TSpedQV0206(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0220 : public TIcms0220 {
 public:
  TSpedQV0220(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0190);
};

class TSpedQV0400 : public TIcms0400 {
 public:
  TSpedQV0400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0450 : public TIcms0450 {
 public:
  TSpedQV0450(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQV0460 : public TIcms0460 {
 public:
  TSpedQV0460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};
