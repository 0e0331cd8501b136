// The part of a document that only companies configured for SPED use: the
// SPED child registers of a header (the C101/D101 ICMS sharing, C110 to C114,
// the C170 and C510 items with their 0200, 0190, 0206 and 0220 details, C173,
// C175, C195/D195, the C197 adjustments, the D100 transport, the C100 IPI
// return). It never stands alone: the SPED purchase and sale derive from it
// and from their plain document, over the one virtual TDocumento.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TDocumento1.h"
#include "TIpi1.h"
#include "TItemSped1.h"
#include "TTransporte1.h"

// The SPED document's values; Inicializar resets them as one part. Amounts
// and rates keep the text read (a booking applies its record's width).
class TValoresSped {
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS_DEST, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ICMS_FCP, 4)
  VORX_MEMBRO_DECIMAL(ALIQ_INT_DEST, 4)
  VORX_MEMBRO_DECIMAL(ALIQ_INTEREST, 4)
  VORX_MEMBRO_DECIMAL(VL_FCP_UF_DEST, 12)
  VORX_MEMBRO_DECIMAL(VL_ICMS_UF_DEST, 12)
  VORX_MEMBRO_DECIMAL(VL_ICMS_UF_REM, 12)
  VORX_MEMBRO_DECIMAL(DEVOLUCAO_IPI, 12)
};

class TDocumentoSped : public virtual TDocumento, public TValoresSped {
 public:
  // Where an item register keeps the values every item register gives.
  struct TPosicoesItem;

  TDocumentoSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  ~TDocumentoSped() override;

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;
  // Whether the ICMS sharing between states applies to this document.
  virtual bool PartilhaIcms();
  // A new item of this document's kind; the caller owns it.
  virtual std::unique_ptr<TItemSped> CriarItem();
  virtual void LerC110(TReg* registro);
  // The SPED item's framing code as informed, and its product type.
  int32_t EnquadramentoPisCofins(TItem* item) override;
  int32_t TipoProdutoPisCofins(TItem* item) override;
  // The C170 of the base walk, then C510.
  void LerItens(TReg* registro) override;
  virtual void LerAjustesDocumento(TReg* registro);
  virtual void LerDevolucaoIpi(TReg* registro);
  void LerC170(TReg* registro) override;

  bool GetInformacaoComplementarDuplicada() const { return informacaoDuplicada_; }
  bool GetAcumulaAjustesPartilha() const { return acumulaAjustesPartilha_; }
  // The TInformacaoComplementar objects by TXT_COMPL; the bookings walk it by
  // index and write back each record number.
  TStringList* GetRegistrosC110() { return &registrosC110_; }
  // The distinct ICMS-ST rates of the items read so far.
  TStringList* GetAliquotasSt() { return &aliquotasSt_; }
  // The C195 and D195 registers of the document; the file owns them.
  const TListaRegistrosFilhos& GetObservacoesLancamento() const { return observacoesLancamento_; }
  double GetValorIcmsItensSt() const { return valorIcmsItensSt_; }
  // The transport data of a D100; present from construction to LiberarListas.
  TTransporte* GetTransporte() const { return transporte_.get(); }
  // The item created last (C170, C510) and the complementary information read
  // last (C110 or a header's); C173/C175 and C111 to C114 attach to them.
  TItemSped* GetItemAtualSped() const { return itemAtual_; }
  TInformacaoComplementar* GetInformacaoComplementarAtual() const { return informacaoAtual_; }

 protected:
  // The SPED document's own parts, which a combined class runs once beside the others'.
  void InicializarSped();
  void LiberarListasSped();
  void ProcessarRegistroSped(TReg* registro);

  void SetItemAtualSped(TItemSped* item) { itemAtual_ = item; }
  // Makes the object current and files it under its TXT_COMPL; a text already
  // filed raises the duplicate flag and the object stays outside the list,
  // still owned by the document.
  TInformacaoComplementar* EntrarInformacaoComplementar(std::unique_ptr<TInformacaoComplementar> informacao);
  // The same under another key.
  TInformacaoComplementar* EntrarInformacaoComplementar(std::unique_ptr<TInformacaoComplementar> informacao,
                                                        const std::string& chave);
  // The product data of the 0200 of a COD_ITEM and the unit details of a UNID.
  void LerProdutoItemSped(TItemSped& item, const std::string& codigo);
  void LerUnidadeItem(TItemSped& item, const std::string& unidade);

 private:
  void LerC101(TReg* registro);
  void LerInformacaoCabecalho(TReg* registro);
  void LerFilhosInformacao(TReg* registro);
  void LerFilhosItem(TReg* registro);
  void LerC195(TReg* registro);
  void ZerarPartilha(TReg* registro);
  void LerTransporte(TReg* registro);
  void LerD101(TReg* registro);
  void LerC510(TReg* registro);
  // A new item with what C170 and C510 share, read from their own places.
  std::unique_ptr<TItemSped> LerItem(TReg* registro, const TPosicoesItem& posicoes);
  void CalcularAliquotaSt(TReg* registro);
  void LerPartilha(TReg* registro, int32_t fcp, int32_t icmsDestino, int32_t icmsRemetente);

  TInformacaoComplementar* informacaoAtual_ = nullptr;
  TItemSped* itemAtual_ = nullptr;
  bool informacaoDuplicada_ = false;
  bool acumulaAjustesPartilha_ = true;
  TStringList registrosC110_{true};  // owns its objects
  // The repeated texts' objects, kept until the document goes.
  std::vector<std::unique_ptr<TInformacaoComplementar>> informacoesRepetidas_;
  TStringList aliquotasSt_{true};
  TListaRegistrosFilhos observacoesLancamento_;
  double valorIcmsItensSt_ = 0.0;
  std::unique_ptr<TTransporte> transporte_;
};
