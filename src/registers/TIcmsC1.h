// Block C document and item registers of the EFD ICMS/IPI layout: the invoice
// C100 and the registers below it, C110 to C197, with their own rules.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

// Invoice (models 01, 1B, 04, 55 and 65). Its own IND_OPER drives the
// required-field rule; a cancelled, denied or voided document may carry only
// its identification fields.
class TIcmsC100 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kIND_EMIT = 2;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kCOD_MOD = 4;
  static constexpr int32_t kCOD_SIT = 5;
  static constexpr int32_t kSER = 6;
  static constexpr int32_t kNUM_DOC = 7;
  static constexpr int32_t kCHV_NFE = 8;
  static constexpr int32_t kDT_DOC = 9;
  static constexpr int32_t kDT_E_S = 10;

  // Appends COD_PART to the 0150 reference list.
  TIcmsC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's indicator.
  int32_t GetIND_OPER() override;
  // The fields a cancelled, denied or voided document may still fill.
  virtual bool CampoPermitidoCancelado(const std::string& nome);

  // COD_SIT as a number, -1 when it is none.
  int32_t GetCOD_SIT() const;
  const std::string& GetCOD_MOD() const;

 protected:
  // The refinements of the required-field rule, each taking the previous answer.
  bool CampoObrigatorioDatas(const std::string& nome, bool obrigatorio);
  bool CampoObrigatorioSituacao(const std::string& nome, bool obrigatorio) const;
  bool CampoObrigatorioChave(const std::string& nome, bool obrigatorio) const;
  void ValidarChave(TListaMensagens& mensagens);
  void ValidarCancelado(TListaMensagens& mensagens);
};

class TIcmsC110 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_INF = 1;
  // Appends COD_INF to the 0450 reference list.
  TIcmsC110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0450);
};

class TIcmsC111 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC111(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC112 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kNUM_DA = 3;
  TIcmsC112(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // COD_AUT is required while NUM_DA is empty.
  bool CampoObrigatorio(int32_t indice) override;
};

// Referenced fiscal document, with its own IND_OPER.
class TIcmsC113 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_OPER = 1;
  static constexpr int32_t kIND_EMIT = 2;
  static constexpr int32_t kCOD_PART = 3;
  static constexpr int32_t kCOD_MOD = 4;
  static constexpr int32_t kSER = 5;
  static constexpr int32_t kNUM_DOC = 7;
  static constexpr int32_t kDT_DOC = 8;
  static constexpr int32_t kCHV_DOCE = 9;
  // Model 67 documents carry a key from this date on.
  static constexpr int32_t kInicioChaveModelo67 = 20170401;

  // Appends COD_PART to the 0150 reference list.
  TIcmsC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's indicator.
  int32_t GetIND_OPER() override;
};

class TIcmsC114 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC114(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC115 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC115(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC116 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC116(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC120 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC160 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART = 1;
  // Appends COD_PART to the 0150 reference list.
  TIcmsC160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TIcmsC165 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART = 1;
  // Appends COD_PART to the 0150 reference list.
  TIcmsC165(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

// Document item. Keeps the situation of its document where a factory hands it in.
class TIcmsC170 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 2;
  static constexpr int32_t kUNID = 5;
  static constexpr int32_t kVL_ITEM = 6;
  static constexpr int32_t kCST_ICMS = 9;
  static constexpr int32_t kCOD_NAT = 11;
  static constexpr int32_t kVL_BC_ICMS = 12;
  static constexpr int32_t kALIQ_ICMS = 13;
  static constexpr int32_t kVL_ICMS = 14;
  static constexpr int32_t kVL_BC_IPI = 21;
  static constexpr int32_t kALIQ_IPI = 22;
  static constexpr int32_t kVL_IPI = 23;

  // Appends COD_ITEM, UNID and COD_NAT to the 0200, 0190 and 0400 reference lists.
  TIcmsC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
            TStringList* referencias0190, TStringList* referencias0400);
  // VL_ITEM is required unless the document is irregular (situations 6 to 8).
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;

  void SetCOD_SIT(int32_t situacao) { situacaoDocumento_ = situacao; }
  int32_t GetCOD_SIT() const { return situacaoDocumento_; }

 private:
  int32_t situacaoDocumento_ = 0;
};

class TIcmsC171 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kQTDE = 2;
  TIcmsC171(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC172 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC172(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC173 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC173(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC174 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC174(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC175 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kIND_VEIC_OPER = 1;
  TIcmsC175(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // The dealer's CNPJ is required on a direct billing (IND_VEIC_OPER 1).
  bool CampoObrigatorio(int32_t indice) override;
};

class TIcmsC176 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_PART_ULT_E = 5;
  static constexpr int32_t kCOD_PART_NFE_RET = 20;
  // Appends COD_PART_ULT_E and COD_PART_NFE_RET to the 0150 reference list.
  TIcmsC176(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
};

class TIcmsC177 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC177(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC178 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC178(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC179 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  TIcmsC179(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

class TIcmsC195 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_OBS = 1;
  // Appends COD_OBS to the 0460 reference list.
  TIcmsC195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

class TIcmsC197 : public TReg {
 public:
  static const TCabecalhoRegistro kCabecalho;
  static constexpr int32_t kCOD_ITEM = 3;
  // Appends COD_ITEM to the 0200 reference list.
  TIcmsC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};
