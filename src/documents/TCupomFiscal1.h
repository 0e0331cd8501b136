// The cash-register values of a sale: the coupon (equipment, reduction Z and
// totalisers of the day), one ECF document with its items, and one line of a
// daily summary with its cancelled numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes1.h"
#include "TextoFixo1.h"

class TItemSaidaSped;

// Codes and amounts keep the text read; amounts are read with comma or point
// and kept whole (the booking applies its record's width).
class TCupomFiscal : public TObject {
 public:
  uint16_t GetECF_CX() const { return static_cast<uint16_t>(lerInteiroMembro(mECF_CX.Texto())); }
  void SetECF_CX(const std::string& v) { mECF_CX.Definir(v); }
  uint32_t GetCRZ() const { return static_cast<uint32_t>(lerInteiroInicial64(mCRZ.Texto())); }
  void SetCRZ(const std::string& v) { mCRZ.Definir(v); }
  uint16_t GetCRO() const { return static_cast<uint16_t>(lerInteiroMembro(mCRO.Texto())); }
  void SetCRO(const std::string& v) { mCRO.Definir(v); }
  uint32_t GetNUM_COO_INI() const { return static_cast<uint32_t>(lerInteiroInicial64(mNUM_COO_INI.Texto())); }
  void SetNUM_COO_INI(const std::string& v) { mNUM_COO_INI.Definir(v); }
  uint32_t GetNUM_COO_FIN() const { return static_cast<uint32_t>(lerInteiroInicial64(mNUM_COO_FIN.Texto())); }
  void SetNUM_COO_FIN(const std::string& v) { mNUM_COO_FIN.Definir(v); }

  // The totaliser of a fixed code ("OPNF", "DT", "CAN-T" ... in upper case)
  // takes the value as general decimal text; false for any other code.
  bool DefinirTotalizadorFixo(const std::string& codigo, double valor);
  // The value of the document: the gross sale with its additions, less its
  // discounts and cancellations. IOF, F, I, N, S and OPNF do not enter it.
  double ValorLiquido() const;

 private:
  TTextoFixo<3> mECF_CX;
  TTextoFixo<6> mCRZ;
  TTextoFixo<3> mCRO;
  TTextoFixo<9> mNUM_COO_INI;
  TTextoFixo<9> mNUM_COO_FIN;

  VORX_MEMBRO_TEXTO(ECF_FAB, 20)
  VORX_MEMBRO_DECIMAL(VL_BRT, 16)
  VORX_MEMBRO_DECIMAL(GT_FIN, 16)
  VORX_MEMBRO_DECIMAL(TotalF, 12)
  VORX_MEMBRO_DECIMAL(TotalI, 12)
  VORX_MEMBRO_DECIMAL(TotalN, 12)
  VORX_MEMBRO_DECIMAL(TotalCanT, 12)
  VORX_MEMBRO_DECIMAL(TotalDT, 12)
  VORX_MEMBRO_DECIMAL(TotalS, 12)
  VORX_MEMBRO_DECIMAL(ValorVendaBruta, 12)
  VORX_MEMBRO_DECIMAL(VL_A_VISTA, 12)
  VORX_MEMBRO_TEXTO(ECF_MOD, 20)
  VORX_MEMBRO_DECIMAL(TotalAT, 8)
  VORX_MEMBRO_DECIMAL(TotalCanS, 8)
  VORX_MEMBRO_DECIMAL(TotalDS, 8)
  VORX_MEMBRO_DECIMAL(TotalAS, 8)
  VORX_MEMBRO_DECIMAL(TotalOPNF, 8)
  VORX_MEMBRO_DECIMAL(TotalCanO, 8)
  VORX_MEMBRO_DECIMAL(TotalDO, 8)
  VORX_MEMBRO_DECIMAL(TotalAO, 8)
  VORX_MEMBRO_DECIMAL(TotalIOF, 12)
};

// One ECF document of a SPED sale (C460) and its items (C470), which it owns.
class TGrupoItens : public TObject {
 public:
  TGrupoItens();
  ~TGrupoItens() override;
  TGrupoItens(const TGrupoItens&) = delete;
  TGrupoItens& operator=(const TGrupoItens&) = delete;

  // Adds the item under its COD_ITEM, in insertion order; the group owns it.
  TItemSaidaSped* AdicionarItem(std::unique_ptr<TItemSaidaSped> item);
  TStringList* GetItens() { return &itens_; }

 private:
  TStringList itens_;

  VORX_MEMBRO_INTEIRO(COD_MOD, 2)
  VORX_MEMBRO_INTEIRO(COD_SIT, 2)
  VORX_MEMBRO_INTEIRO(NUM_DOC, 9)
  VORX_MEMBRO_TEXTO(DT_DOC, 8)
  VORX_MEMBRO_DECIMAL(VL_DOC, 12)
  VORX_MEMBRO_TEXTO(CPF_CNPJ, 14)
  VORX_MEMBRO_TEXTO(NOM_ADQ, 70)
};

// One daily-summary line of a SPED sale (D400 with one D410 and its D411).
// Its amounts come from the import file and are read with comma or point.
class TResumoDiario : public TObject {
 public:
  // A D411: the number joins NUM_DOC_CANC after a ",".
  void AdicionarCancelado(const std::string& numero);

  VORX_MEMBRO_TEXTO(COD_MOD, 2)
  VORX_MEMBRO_TEXTO(SER, 5)
  VORX_MEMBRO_TEXTO(SUB, 5)
  VORX_MEMBRO_TEXTO(NUM_DOC, 9)
  VORX_MEMBRO_TEXTO(NUM_DOC_FIN, 9)
  VORX_MEMBRO_TEXTO(DT_DOC, 8)
  VORX_MEMBRO_INTEIRO(CST_ICMS, 3)
  VORX_MEMBRO_INTEIRO(CFOP, 4)
  VORX_MEMBRO_DECIMAL(ALIQ_ICMS, 5)
  VORX_MEMBRO_DECIMAL(VL_OPR, 12)
  VORX_MEMBRO_DECIMAL(VL_DESC, 12)
  VORX_MEMBRO_DECIMAL(VL_SERV, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS, 12)
  VORX_MEMBRO_DECIMAL(VL_ICMS, 12)
  VORX_MEMBRO_TEXTO(NUM_DOC_CANC, 50)
};
