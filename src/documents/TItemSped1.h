// The item of a document of a company configured for SPED: TItem with the
// C170 fields that only SPED bookings use, the product details of 0200, 0190,
// 0206 and 0220, the two copies of the PIS/COFINS framing, the child registers
// C173, C175 and C197 and the record number its booking gives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TItem1.h"

class TReg;
class TDadosUltimaEntrada;

// The members TItemSped adds; Inicializar resets them as one part.
class TParteItemSped {
 public:
  int32_t GetEnquadramentoPisCofins(bool converter) const { return enquadramento(mEnquadramentoPisCofins, converter); }
  int32_t GetEnquadramentoPisCofinsCopia(bool converter) const {
    return enquadramento(mEnquadramentoPisCofinsCopia, converter);
  }
  // Never set by a reader: the bookings skip the last-entry values.
  TDadosUltimaEntrada* GetUltimaEntrada() const { return nullptr; }
  // The booked record's number, the link of the child registers' bookings.
  void SetNumeroRegistro(int32_t numero) { numeroRegistro_ = numero; }
  int32_t GetNumeroRegistro() const { return numeroRegistro_; }

  void AdicionarC173(TReg* registro) { listaC173_.push_back(registro); }
  void AdicionarC175(TReg* registro) { listaC175_.push_back(registro); }
  void AdicionarC197(TReg* registro) { listaC197_.push_back(registro); }
  const std::vector<TReg*>& GetListaC173() const { return listaC173_; }
  const std::vector<TReg*>& GetListaC175() const { return listaC175_; }
  const std::vector<TReg*>& GetListaC197() const { return listaC197_; }

 private:
  static int32_t enquadramento(const TTextoFixo<4>& texto, bool converter) {
    int32_t codigo = lerInteiroMembro(texto.Texto());
    return converter ? TItem::ConverterEnquadramento(codigo) : codigo;
  }

  int32_t numeroRegistro_ = 0;
  std::vector<TReg*> listaC173_, listaC175_, listaC197_;

  VORX_MEMBRO_TEXTO(COD_ANT, 60)
  VORX_MEMBRO_TEXTO(DESCR_COMPL, 30)
  VORX_MEMBRO_TEXTO(UNID, 10)
  VORX_MEMBRO_SEM_GETTER(DescricaoUnidade, 20)
  VORX_MEMBRO_SEM_GETTER(DescricaoUnidadeInventario, 20)
  VORX_MEMBRO_DECIMAL(FAT_CONV, 15)
  VORX_MEMBRO_TEXTO(CodigoBarraConversao, 20)
  VORX_MEMBRO_TEXTO(COD_COMB, 9)
  VORX_MEMBRO_SEM_GETTER(COD_BARRA, 14)
  VORX_MEMBRO_SEM_GETTER(COD_GEN, 2)
  VORX_MEMBRO_SEM_GETTER(COD_LIST, 4)
  VORX_MEMBRO_INTEIRO(TAB_PIS_COFINS, 1)
  VORX_MEMBRO_INTEIRO(ITE_TAB_PIS_COFINS, 3)
  VORX_MEMBRO_DECIMAL(QTD_CANC, 13)
  VORX_MEMBRO_INTEIRO(CFOP, 4)
  VORX_MEMBRO_TEXTO(COD_NAT, 25)
  VORX_MEMBRO_SEM_GETTER(IND_APUR, 1)
  VORX_MEMBRO_TEXTO(CST_IPI, 2)
  VORX_MEMBRO_TEXTO(COD_ENQ, 3)
  VORX_MEMBRO_DECIMAL(VL_BC_IPI, 12)
  VORX_MEMBRO_INTEIRO(ENQ_PIS_COFINS, 4)
  VORX_MEMBRO_SEM_GETTER(EnquadramentoPisCofins, 4)
  VORX_MEMBRO_BYTE(TipoProdutoPisCofins)
  VORX_MEMBRO_SEM_GETTER(EnquadramentoPisCofinsCopia, 4)
  VORX_MEMBRO_BYTE(TipoProdutoPisCofinsCopia)
  VORX_MEMBRO_INTEIRO(COD_CTA, 7)
  VORX_MEMBRO_DECIMAL(ValorAcrescimoItem, 12)
  VORX_MEMBRO_DECIMAL(ValorDeducaoItem, 12)
  VORX_MEMBRO_INTEIRO(IND_REC, 1)
  VORX_MEMBRO_DECIMAL(VL_ABAT_NT, 11)
  VORX_MEMBRO_DECIMAL(VLR_ICMS_INCID_NAO_CRED, 11)
};

class TItemSped : public TItem, public TParteItemSped {
 public:
  void Inicializar() override { static_cast<TParteItemSped&>(*this) = TParteItemSped(); }
  // CST_ICMS whole when asked or shorter than 3 characters; otherwise its tax
  // code without the origin digit.
  std::string GetTributacaoIcms(bool completo) const;
};
