// The records of the family's own registers: Simples Nacional adjustment of an
// item (QV0201), accounting breakdown (QV100), Simples Nacional deductions and
// their details (QV200, QV210), retentions (QV300), IRPJ and CSLL bases
// (QV400), DIEF/DIME values (QV500), billing instalments (QV600 with QV610)
// and the income paid with its retentions (QV800 with QV810).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes1.h"
#include "TextoFixo1.h"

class TReg;

// QV0201: five small integers, given already converted.
class TAjusteSimplesNacional : public TObject {
 public:
  void SetCLAS_SN(uint8_t v) { CLAS_SN_ = v; }
  uint8_t GetCLAS_SN() const { return CLAS_SN_; }
  void SetIMP_SN(uint8_t v) { IMP_SN_ = v; }
  uint8_t GetIMP_SN() const { return IMP_SN_; }
  void SetTIP_SN(uint8_t v) { TIP_SN_ = v; }
  uint8_t GetTIP_SN() const { return TIP_SN_; }
  void SetALIQ_COFINS_MONO(uint8_t v) { ALIQ_COFINS_MONO_ = v; }
  uint8_t GetALIQ_COFINS_MONO() const { return ALIQ_COFINS_MONO_; }
  void SetALIQ_PIS_MONO(uint8_t v) { ALIQ_PIS_MONO_ = v; }
  uint8_t GetALIQ_PIS_MONO() const { return ALIQ_PIS_MONO_; }

 private:
  uint8_t CLAS_SN_ = 0;
  uint8_t IMP_SN_ = 0;
  uint8_t TIP_SN_ = 0;
  uint8_t ALIQ_COFINS_MONO_ = 0;
  uint8_t ALIQ_PIS_MONO_ = 0;
};

// QV100: one accounting breakdown line.
class TDesmContabil : public TObject {
  VORX_MEMBRO_DECIMAL(VL_CONT, 13)
  VORX_MEMBRO_INTEIRO(COD_CTA_DEB, 6)
  VORX_MEMBRO_INTEIRO(COD_CTA_CRED, 6)
  VORX_MEMBRO_TEXTO(DESCR, 40)
  VORX_MEMBRO_INTEIRO(CEN_CUST_DEB, 5)
  VORX_MEMBRO_INTEIRO(CEN_CUST_CRED, 9)
};

// QV210: one detail of the Simples Nacional deduction read last.
class TDetalhamentoSimplesNacional : public TObject {
  VORX_MEMBRO_INTEIRO(IMP_DET, 1)
  VORX_MEMBRO_INTEIRO(TIPO_DET, 1)
  VORX_MEMBRO_DECIMAL(VL_DET, 15)
};

// QV200: a Simples Nacional deduction, owning its details.
class TDesmSimplesNacional : public TObject {
 public:
  using TDetalhamentos = std::vector<std::unique_ptr<TDetalhamentoSimplesNacional>>;
  TDetalhamentoSimplesNacional* AdicionarDetalhamento(std::unique_ptr<TDetalhamentoSimplesNacional> detalhe);
  const TDetalhamentos& GetDetalhamentos() const { return detalhamentos_; }

 private:
  TDetalhamentos detalhamentos_;

  VORX_MEMBRO_INTEIRO(CLASS_DES, 1)
  VORX_MEMBRO_DECIMAL(VL_DES, 13)
};

// QV300: one retention.
class TRetencao : public TObject {
  VORX_MEMBRO_INTEIRO(TIP_RET, 2)
  VORX_MEMBRO_DECIMAL(VL_BC_RET, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_RET, 6)
  VORX_MEMBRO_DECIMAL(VL_RET, 12)
};

// QV400: the CSLL and IRPJ halves of a sale's base and rate.
class TDetAliqCSLL : public TObject {
  VORX_MEMBRO_DECIMAL(VL_BC_CSLL, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_CSLL, 10)
};

class TDetAliqIRPJ : public TObject {
  VORX_MEMBRO_DECIMAL(VL_BC_IRPJ, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_IRPJ, 10)
};

// QV500: one DIEF/DIME value.
class TDime : public TObject {
  VORX_MEMBRO_INTEIRO(COD_DIEF_DIME, 1)
  VORX_MEMBRO_DECIMAL(VL_DIEF_DIME, 12)
};

// One instalment of a billing title (QV600 with one QV610).
class TFaturamento : public TObject {
 public:
  // The due date DDMMAAAA as AAAAMMDD; 0 while no instalment was read.
  int32_t GetDT_VCTO() const { return converterDataEmInteiro(DT_VCTO_.Texto()); }
  void SetDT_VCTO(const std::string& v) { DT_VCTO_.Definir(v); }

 private:
  TTextoFixo<8> DT_VCTO_;

  VORX_MEMBRO_INTEIRO(IND_TIT, 2)
  VORX_MEMBRO_TEXTO(DESC_TIT, 10)
  VORX_MEMBRO_TEXTO(NUM_TIT, 10)
  VORX_MEMBRO_DECIMAL(VL_PARC, 10)
};

// QV800: one income payment with its QV810 retentions (registers of the file).
class TRendimentoPago : public TObject {
 public:
  void AdicionarRetencao(TReg* registro) { retencoes_.push_back(registro); }
  const std::vector<TReg*>& GetRetencoes() const { return retencoes_; }

  void SetDT_FAT_GER(int32_t v) { DT_FAT_GER_ = v; }
  int32_t GetDT_FAT_GER() const { return DT_FAT_GER_; }
  void SetCOD_NAT(int32_t v) { COD_NAT_ = v; }
  int32_t GetCOD_NAT() const { return COD_NAT_; }
  void SetVL_REND_PAG(double v) { VL_REND_PAG_ = v; }
  double GetVL_REND_PAG() const { return VL_REND_PAG_; }
  void SetORI_DECIS_JUDIC(uint8_t v) { ORI_DECIS_JUDIC_ = v; }
  uint8_t GetORI_DECIS_JUDIC() const { return ORI_DECIS_JUDIC_; }
  void SetCOD_CDC(int32_t v) { COD_CDC_ = v; }
  int32_t GetCOD_CDC() const { return COD_CDC_; }
  void SetCOD_CCC(int32_t v) { COD_CCC_ = v; }
  int32_t GetCOD_CCC() const { return COD_CCC_; }
  void SetNUM_DOC(int32_t v) { NUM_DOC_ = v; }
  int32_t GetNUM_DOC() const { return NUM_DOC_; }
  void SetTIP_DOC(uint8_t v) { TIP_DOC_ = v; }
  uint8_t GetTIP_DOC() const { return TIP_DOC_; }

 private:
  int32_t DT_FAT_GER_ = 0;
  int32_t COD_NAT_ = 0;
  double VL_REND_PAG_ = 0.0;
  uint8_t ORI_DECIS_JUDIC_ = 0;
  int32_t COD_CDC_ = 0;
  int32_t COD_CCC_ = 0;
  int32_t NUM_DOC_ = 0;
  uint8_t TIP_DOC_ = 0;
  std::vector<TReg*> retencoes_;

  VORX_MEMBRO_TEXTO(COD_PART, 60)
  VORX_MEMBRO_TEXTO(OBS, 200)
  VORX_MEMBRO_TEXTO(HIS_CONT, 49)
  VORX_MEMBRO_TEXTO(ISNCR_SCP, 19)
};

// The income record of a QV800 register, its retentions still to come.
std::unique_ptr<TRendimentoPago> lerRendimentoPago(const TReg* registro);
