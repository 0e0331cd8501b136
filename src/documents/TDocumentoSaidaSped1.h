// The SPED sales document: one TDocumento with the SPED and the sales parts,
// each run once, and what only a SPED sale carries: C110/C115, C165, the item
// details C174 to C179, the summary items (C321, C370, C425, C610, D510, D110),
// the ECF groups C460/C470, the supply C600, the transport details D110 to
// D180, the tickets D300 to D370, the ECF of transport D350 to D365, the daily
// summaries D400 to D411, D530 and the D197 adjustments; booked through the
// SPED booking. The readers of the transport details, tickets and daily
// summaries live in TDocumentoSaidaSpedTransporte1.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TCupomFiscal1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSped1.h"

class TDocumentoSaidaSped : public TDocumentoSped, public TDocumentoSaida {
 public:
  TDocumentoSaidaSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  ~TDocumentoSaidaSped() override;

  void Inicializar() override;
  void LiberarListas() override;
  void Finalizar() override;
  void ProcessarRegistro(TReg* registro) override;
  std::unique_ptr<TItemSped> CriarItem() override;
  void LerC110(TReg* registro) override;
  // The SPED part's items, then the sale's summary and ECF items.
  void LerItens(TReg* registro) override;
  void LerAjustesDocumento(TReg* registro) override;
  void LerDevolucaoIpi(TReg* registro) override;
  void LerCabecalho(TReg* registro) override;
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::SaidaSped, false); }
  void LerC425(TReg* registro) override;
  // The ECF items carry the ICMS of a SPED sale, so no "T" totaliser is taken.
  bool AdicionarIcmsTotalizador(const std::string& codigo, double valor) override;
  void LerDocumentosCancelados(TReg* registro) override;

  // The registers are the file's; the records listed here are the document's.
  const TListaRegistrosFilhos& GetRegistrosC165() const { return registrosC165_; }
  // The booking frees each group as it writes it and takes it from the list.
  TListaPossuida<TGrupoItens>& GetGruposItens() { return gruposItens_; }
  TFornecimentoConsolidacao* GetFornecimentoConsolidacao() const { return fornecimentoConsolidacao_.get(); }
  const TListaPossuida<TBilhetePas>& GetBilhetesPassagem() const { return bilhetes_; }
  const TListaPossuida<TRodoviario>& GetRodoviarios() const { return rodoviarios_; }
  TAquaviario* GetAquaviario() const { return aquaviario_.get(); }
  TAereo* GetAereo() const { return aereo_.get(); }
  TMultimodal* GetMultimodal() const { return multimodal_.get(); }
  // D160 under the text of its line number; D161 and D162 under the key of
  // the D160 they follow. A cargo keeps every D162 (each is booked), in file
  // order, but only its first D161 (the booking reads only that one).
  TStringList* GetRegistrosD160() { return &registrosD160_; }
  TStringList* GetRegistrosD161() { return &registrosD161_; }
  TStringList* GetRegistrosD162() { return &registrosD162_; }
  const TListaRegistrosFilhos& GetRegistrosD180() const { return registrosD180_; }
  const TListaRegistrosFilhos& GetRegistrosD530() const { return registrosD530_; }
  const TListaPossuida<TResumoDiario>& GetResumosDiarios() const { return resumos_; }
  // The D197 whose adjustment code the company knows.
  const TListaRegistrosFilhos& GetRegistrosD197() const { return registrosD197_; }

 private:
  void LiberarListasSaidaSped();
  void LerC600(TReg* registro);
  void LerD300(TReg* registro);
  void LerD350(TReg* registro);
  void LerD355(TReg* registro);
  void LerD365(TReg* registro);
  void LerD400(TReg* registro);
  void LerC115(TReg* registro);
  void LerDetalhesItem(TReg* registro);
  void LerParticipanteC510(TReg* registro);
  void LerC321(TReg* registro);
  void LerC370(TReg* registro);
  void LerC610(TReg* registro);
  void LerD510(TReg* registro);
  void LerD110(TReg* registro);
  void LerC460(TReg* registro);
  void LerC470(TReg* registro);
  void LerTransporte(TReg* registro);
  void LerCargas(TReg* registro);
  void LerBilhete(TReg* registro);
  void LerResumoDiario(TReg* registro);

  // A new item, current here and in the SPED part, with its product read.
  std::unique_ptr<TItemSaidaSped> NovoItem(const std::string& codigo);
  void DefinirClasse(TItemSaidaSped& item, const std::string& cfop);
  void AdicionarItem(std::unique_ptr<TItemSaidaSped> item);
  void SomarTotaisDocumento(const TItemSaidaSped& item);
  void SomarDetalheIcms(const TItemSaidaSped& item);
  void SomarTotaisCst(const TItemSaidaSped& item);
  // A child register that found no parent is left out, and said so.
  void AvisarSemPai(TReg* registro, const char* pai);
  void AtualizarMunicipioOrigem(const TTransporte& transporte);
  // The SPED part's current item and information, as this sale's kinds. Every
  // item of a sale is a TItemSaidaSped (CriarItem); a header's information
  // (C500, D100, D500) is a plain one and gives null here.
  TItemSaidaSped* ItemAtual() const { return static_cast<TItemSaidaSped*>(GetItemAtualSped()); }
  TInformacaoComplementarSaida* InformacaoAtual() const {
    return dynamic_cast<TInformacaoComplementarSaida*>(GetInformacaoComplementarAtual());
  }

  TListaRegistrosFilhos registrosC165_;
  TListaPossuida<TGrupoItens> gruposItens_;
  std::unique_ptr<TFornecimentoConsolidacao> fornecimentoConsolidacao_;
  TReg* c320Atual_ = nullptr;
  TListaPossuida<TBilhetePas> bilhetes_;
  TListaPossuida<TRodoviario> rodoviarios_;
  std::unique_ptr<TAquaviario> aquaviario_;
  std::unique_ptr<TAereo> aereo_;
  TStringList registrosD160_{true};
  TStringList registrosD161_{true};
  TStringList registrosD162_{true, TDuplicates::dupAccept};
  std::string cargaAtual_;  // the key of the most recent D160
  std::unique_ptr<TMultimodal> multimodal_;
  TListaRegistrosFilhos registrosD180_;
  TListaRegistrosFilhos registrosD530_;
  TResumoDiario* resumoAtual_ = nullptr;
  bool resumoCompleto_ = false;  // a D410 has filled the current summary
  TListaPossuida<TResumoDiario> resumos_;
  TListaRegistrosFilhos registrosD197_;
};
