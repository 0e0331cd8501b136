// The goods and service lines of a document: TItem (what every item register
// shares, with its product's 0200 data), TItemNormal (what the documents of
// companies without SPED keep) and TItemServ (a service line).
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TextoFixo1.h"

class TItem : public TObject {
 public:
  // A PIS/COFINS framing code of the import layout in the booking files' numbering.
  static int32_t ConverterEnquadramento(int32_t codigo);

  // Clears and sets up a subclass's own members; empty here. The constructors
  // set up their own members themselves, without calling it.
  virtual void Inicializar() {}

  void SetCST_ICMS(const std::string& v) { mCST_ICMS.Definir(v); }
  int32_t GetCST_ICMS() const { return lerInteiroMembro(mCST_ICMS.Texto()); }

 protected:
  const std::string& TextoCST_ICMS() const { return mCST_ICMS.Texto(); }

 private:
  TTextoFixo<3> mCST_ICMS;

  VORX_MEMBRO_INTEIRO(NUM_ITEM, 3)
  VORX_MEMBRO_TEXTO(COD_ITEM, 60)
  VORX_MEMBRO_TEXTO(COD_NCM, 11)
  VORX_MEMBRO_SEM_GETTER(DESCR_ITEM, 50)
  VORX_MEMBRO_TEXTO(UNID_INV, 10)
  VORX_MEMBRO_INTEIRO(ClassificacaoItem, 2)
  VORX_MEMBRO_INTEIRO(IND_MOV, 1)
  VORX_MEMBRO_DECIMAL(QTD, 13)
  VORX_MEMBRO_DECIMAL(VL_ITEM, 12)
  VORX_MEMBRO_DECIMAL(VL_DESC, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ICMS, 5)
  VORX_MEMBRO_DECIMAL(VL_ICMS, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS_ST, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ST, 4)
  VORX_MEMBRO_DECIMAL(VL_ICMS_ST, 12)
  VORX_MEMBRO_DECIMAL(AliquotaIcmsProduto, 4)
  VORX_MEMBRO_DECIMAL(ALIQ_IPI, 5)
  VORX_MEMBRO_DECIMAL(VL_IPI, 12)
  VORX_MEMBRO_INTEIRO(CST_PIS, 2)
  // The 0200 TIPO_ITEM, one member for every item kind.
  VORX_MEMBRO_TEXTO(TIPO_ITEM, 2)
  VORX_MEMBRO_DECIMAL(ValorOutrasDespesas, 12)
  VORX_MEMBRO_DECIMAL(ValorFrete, 12)
  VORX_MEMBRO_DECIMAL(ValorSeguro, 12)
};

// The members TItemNormal adds; Inicializar resets them as one part.
class TParteItemNormal {
 public:
  int32_t GetENQ_PIS_COFINS(bool converter) const {
    int32_t codigo = lerInteiroMembro(mENQ_PIS_COFINS.Texto());
    return converter ? TItem::ConverterEnquadramento(codigo) : codigo;
  }

  // No import field reaches these two: the point-only reading is kept.
  VORX_MEMBRO_DECIMAL_PONTO(PercentualAdicional, 4)
  VORX_MEMBRO_DECIMAL_PONTO(ValorAdicional, 12)
  VORX_MEMBRO_TEXTO(TextoAdicional, 20)
  VORX_MEMBRO_INTEIRO(IndicadorAdicional, 1)
  VORX_MEMBRO_INTEIRO(CodigoAdicional, 1)
  VORX_MEMBRO_INTEIRO(CST_PREP, 3)
  VORX_MEMBRO_SEM_GETTER(ENQ_PIS_COFINS, 4)
  VORX_MEMBRO_BYTE(TIP_PROD_PIS_COFINS)
  VORX_MEMBRO_SEM_GETTER(DescricaoAdicional, 20)
  VORX_MEMBRO_TEXTO(ECF_MOD_DOC, 2)
};

class TItemNormal : public TItem, public TParteItemNormal {
 public:
  void Inicializar() override { static_cast<TParteItemNormal&>(*this) = TParteItemNormal(); }
};

// A service line (A170, or a C170 of a service product).
class TItemServ : public TObject {
  VORX_MEMBRO_TEXTO(COD_ITEM, 60)
  VORX_MEMBRO_TEXTO(DESCR_ITEM, 44)
  VORX_MEMBRO_TEXTO(DESCR_COMPL, 250)
  VORX_MEMBRO_DECIMAL(VL_ITEM, 12)
  VORX_MEMBRO_DECIMAL(VL_DESC, 12)
  VORX_MEMBRO_DECIMAL(VL_MAT, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ISS, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ISS, 4)
  VORX_MEMBRO_DECIMAL(VL_ISS, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_RET_INSS, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_RET_INSS, 4)
  VORX_MEMBRO_DECIMAL(VL_RET_INSS, 12)
  VORX_MEMBRO_TEXTO(COD_ATIV, 8)
  VORX_MEMBRO_INTEIRO(CST_ISS, 3)
  VORX_MEMBRO_INTEIRO(NAT_BC_CRED, 2)
  VORX_MEMBRO_INTEIRO(COD_CTA, 7)
};
