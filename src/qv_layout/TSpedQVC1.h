// The family's block C invoice registers: C100 with its booking extension and
// cross-field rules, the interstate sharing totals C101, and the registers
// under an invoice (C110 to C197), each one level higher than in the EFD
// layout because the import file has no block-opening registers.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TIcmsC1.h"
#include "TReg1.h"

// Invoice header carrying the booking data: history, cost centres, CFOPs,
// ICMS-ST, rate-difference and DCIP figures.
class TSpedQVC100 : public TIcmsC100 {
 public:
  static constexpr int32_t kVL_DOC = 11;
  static constexpr int32_t kIDE_QV = 1000;
  static constexpr int32_t kHIST_IDE = 1001;
  static constexpr int32_t kCFOP = 1004;
  static constexpr int32_t kCFOP_DOC = 1005;
  static constexpr int32_t kVL_BC_ICMS_ST_RET = 1010;
  static constexpr int32_t kVL_ICMS_ST_RET = 1011;
  static constexpr int32_t kVL_BC_DIF_ALIQ_ICMS = 1016;
  static constexpr int32_t kALIQ_DIF_ICMS = 1017;
  static constexpr int32_t kVL_DIF_ALIQ_ICMS = 1018;
  static constexpr int32_t kCTA_GRAF = 1019;
  static constexpr int32_t kTIP_LCTO = 1020;
  static constexpr int32_t kAPUR = 1021;
  static constexpr int32_t kVL_BC_ICMS_DCIP = 1022;
  static constexpr int32_t kALIQ_ICMS_DCIP = 1023;
  static constexpr int32_t kEXCL_DOC = 1034;
  static constexpr int32_t kDEVOLUCAO_IPI = 1035;

  TSpedQVC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  // A cancelled document may also keep its dates, participant and booking
  // data; only EXCL_DOC and DEVOLUCAO_IPI stay forbidden among the extension.
  bool CampoPermitidoCancelado(const std::string& nome) override;
  void Validar(TListaMensagens& mensagens) override;

 protected:
  void ValidarCfopDocumentoDcip(TListaMensagens& mensagens);
  void ValidarBaseDcip(TListaMensagens& mensagens);
  // The three entry-only rules of the rate-difference booking.
  void ValidarContaGrafica(TListaMensagens& mensagens);
  void ValidarApuracaoLancamento(TListaMensagens& mensagens);
  void ValidarApuracaoContaGrafica(TListaMensagens& mensagens);
};

// Interstate ICMS sharing totals of an NF-e to a final consumer (no EFD class).
class TSpedQVC101 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kTipoComplemento = 3;
  TSpedQVC101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC110 : public TIcmsC110 {
 public:
  TSpedQVC110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0450);
};

class TSpedQVC111 : public TIcmsC111 {
 public:
  TSpedQVC111(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC112 : public TIcmsC112 {
 public:
  TSpedQVC112(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC113 : public TIcmsC113 {
 public:
  TSpedQVC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVC114 : public TIcmsC114 {
 public:
  TSpedQVC114(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC115 : public TIcmsC115 {
 public:
  TSpedQVC115(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

// Import complement with the service and PIS/COFINS data of the booking.
class TSpedQVC120 : public TIcmsC120 {
 public:
  TSpedQVC120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

// Transported volumes with the carrier's route, kind of volume and a note.
class TSpedQVC160 : public TIcmsC160 {
 public:
  TSpedQVC160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVC165 : public TIcmsC165 {
 public:
  TSpedQVC165(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

// Document item with the PIS/COFINS classification of the booking and the
// pair, triple and equality rules of its tax fields.
class TSpedQVC170 : public TIcmsC170 {
 public:
  static constexpr int32_t kVL_BC_ICMS_ST = 15;
  static constexpr int32_t kALIQ_ST = 16;
  static constexpr int32_t kCST_PIS = 24;
  static constexpr int32_t kCST_COFINS = 30;
  // The tax situation whose base and rate need not come together.
  static constexpr int32_t kCstSemParBaseAliquota = 53;

  TSpedQVC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0190, TStringList* referencias0400);
  void Validar(TListaMensagens& mensagens) override;
};

class TSpedQVC171 : public TIcmsC171 {
 public:
  TSpedQVC171(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC173 : public TIcmsC173 {
 public:
  TSpedQVC173(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC174 : public TIcmsC174 {
 public:
  TSpedQVC174(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC175 : public TIcmsC175 {
 public:
  TSpedQVC175(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC176 : public TIcmsC176 {
 public:
  TSpedQVC176(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TSpedQVC177 : public TIcmsC177 {
 public:
  TSpedQVC177(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC178 : public TIcmsC178 {
 public:
  TSpedQVC178(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC179 : public TIcmsC179 {
 public:
  TSpedQVC179(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TSpedQVC195 : public TIcmsC195 {
 public:
  TSpedQVC195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

// ICMS adjustment with the DIFAL figures of the booking.
class TSpedQVC197 : public TIcmsC197 {
 public:
  static constexpr int32_t kVL_BC_ICMS_DEST = 1001;
  static constexpr int32_t kALIQ_ICMS_FCP = 1002;
  static constexpr int32_t kALIQ_INTEREST = 1004;
  // The highest FCP rate, in percent.
  static constexpr double kAliquotaFcpMaxima = 2.0;

  TSpedQVC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
  void Validar(TListaMensagens& mensagens) override;
};
