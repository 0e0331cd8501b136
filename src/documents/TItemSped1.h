// The item of a document of a company configured for SPED: TItem with the
// C170 fields that only SPED bookings use, the product details of 0200, 0190,
// 0206 and 0220, the two copies of the PIS/COFINS framing, the child registers
// C173, C175 and C197 and the record number its booking gives it; its purchase
// form (with C171) and its sales form (C174 to C179, D120, the product
// sequence), and the last-entry record the bookings test for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TIpi1.h"
#include "TItem1.h"

class TReg;

// The last-entry data of a sales item (the C176 values). No reader creates
// one: the bookings find the item's pointer null and skip these values.
class TDadosUltimaEntrada : public TObject {
 public:
  // DDMMAAAA as AAAAMMDD.
  int32_t GetDT_ULT_E() const { return converterDataEmInteiro(mDT_ULT_E.Texto()); }
  void SetDT_ULT_E(const std::string& v) { mDT_ULT_E.Definir(v); }
  void SetParticipante(TReg* registro) { participante_ = registro; }
  TReg* GetParticipante() const { return participante_; }

 private:
  TTextoFixo<8> mDT_ULT_E;
  TReg* participante_ = nullptr;  // a 0150 of the file

  VORX_MEMBRO_INTEIRO(COD_MOD_ULT_E, 2)
  VORX_MEMBRO_INTEIRO(NUM_DOC_ULT_E, 9)
  VORX_MEMBRO_TEXTO(SER_ULT_E, 3)
  VORX_MEMBRO_DECIMAL_PONTO(QUANT_ULT_E, 15)
  VORX_MEMBRO_DECIMAL_PONTO(VL_UNIT_ULT_E, 15)
  VORX_MEMBRO_DECIMAL_PONTO(VL_UNIT_BC_ST, 15)
};

// The members TItemSped adds; Inicializar resets them as one part.
class TParteItemSped {
 public:
  int32_t GetEnquadramentoPisCofins(bool converter) const { return enquadramento(mEnquadramentoPisCofins, converter); }
  int32_t GetEnquadramentoPisCofinsCopia(bool converter) const {
    return enquadramento(mEnquadramentoPisCofinsCopia, converter);
  }
  // Never set by a reader: the bookings skip the last-entry values.
  TDadosUltimaEntrada* GetUltimaEntrada() const { return ultimaEntrada_; }
  // The booked record's number, the link of the child registers' bookings.
  void SetNumeroRegistro(int32_t numero) { numeroRegistro_ = numero; }
  int32_t GetNumeroRegistro() const { return numeroRegistro_; }

  void AdicionarC173(TReg* registro) { listaC173_.push_back(registro); }
  void AdicionarC175(TReg* registro) { listaC175_.push_back(registro); }
  void AdicionarC197(TReg* registro) { listaC197_.push_back(registro); }
  const TListaRegistrosFilhos& GetListaC173() const { return listaC173_; }
  const TListaRegistrosFilhos& GetListaC175() const { return listaC175_; }
  const TListaRegistrosFilhos& GetListaC197() const { return listaC197_; }

 private:
  static int32_t enquadramento(const TTextoFixo<4>& texto, bool converter) {
    int32_t codigo = lerInteiroMembro(texto.Texto());
    return converter ? TItem::ConverterEnquadramento(codigo) : codigo;
  }

  TDadosUltimaEntrada* ultimaEntrada_ = nullptr;
  int32_t numeroRegistro_ = 0;
  TListaRegistrosFilhos listaC173_, listaC175_, listaC197_;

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

// The item of a SPED purchase: its C171 registers too.
class TItemEntradaSped : public TItemSped {
 public:
  void Inicializar() override {
    TItemSped::Inicializar();
    listaC171_.clear();
  }
  void AdicionarC171(TReg* registro) { listaC171_.push_back(registro); }
  const TListaRegistrosFilhos& GetListaC171() const { return listaC171_; }

 private:
  TListaRegistrosFilhos listaC171_;
};

// The members TItemSaidaSped adds; Inicializar resets them as one part.
class TParteItemSaidaSped {
 public:
  TParteItemSaidaSped() = default;
  TParteItemSaidaSped(TParteItemSaidaSped&&) = default;
  TParteItemSaidaSped& operator=(TParteItemSaidaSped&&) = default;

  void AdicionarC174(TReg* registro) { listaC174_.push_back(registro); }
  void AdicionarC176(TReg* registro) { listaC176_.push_back(registro); }
  void AdicionarD120(TReg* registro) { listaD120_.push_back(registro); }
  const TListaRegistrosFilhos& GetListaC174() const { return listaC174_; }
  const TListaRegistrosFilhos& GetListaC176() const { return listaC176_; }
  const TListaRegistrosFilhos& GetListaD120() const { return listaD120_; }
  // Null until a C179 is read.
  TInformacaoComplementarSt* GetInformacaoComplementarSt() const { return informacaoSt_.get(); }
  // The 0150 of a D510's COD_PART; the file owns it.
  void SetParticipante(TReg* registro) { participante_ = registro; }
  TReg* GetParticipante() const { return participante_; }
  // The product's sequence number, written back by the sales booking.
  void SetSequencialProduto(int32_t sequencial) { sequencialProduto_ = sequencial; }
  int32_t GetSequencialProduto() const { return sequencialProduto_; }

 protected:
  std::unique_ptr<TInformacaoComplementarSt> informacaoSt_;

 private:
  TListaRegistrosFilhos listaC174_, listaC176_, listaD120_;
  TReg* participante_ = nullptr;
  int32_t sequencialProduto_ = 0;

  VORX_MEMBRO_TEXTO(COD_SELO_IPI, 6)
  VORX_MEMBRO_INTEIRO(QT_SELO_IPI, 9)
  VORX_MEMBRO_INTEIRO(CL_ENQ, 5)
  VORX_MEMBRO_DECIMAL(VL_UNID, 8)
  VORX_MEMBRO_DECIMAL(QUANT_PAD, 8)
  VORX_MEMBRO_TEXTO(COD_CLASS, 4)
  VORX_MEMBRO_DECIMAL(ValorAdicionalSaida, 10)
};

// The item of a SPED sale.
class TItemSaidaSped : public TItemSped, public TParteItemSaidaSped {
 public:
  void Inicializar() override {
    TItemSped::Inicializar();
    static_cast<TParteItemSaidaSped&>(*this) = TParteItemSaidaSped();
  }
  // The item's one C179: its five values, fields 1 to 5 in order.
  void CarregarC179(const TReg* registro);
};
