// The SPED purchase document: one TDocumento with the purchase and the SPED
// parts, each run once, with the purchase's C120 registers, the C171 of its
// items and its own ICMS-sharing rule; booked through the SPED purchase booking.
#pragma once

#include "TDocumentoEntrada1.h"
#include "TDocumentoSped1.h"

class TDocumentoEntradaSped : public TDocumentoSped, public TDocumentoEntrada {
 public:
  TDocumentoEntradaSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase),
        TDocumentoSped(registros, mensagens, dadosBase),
        TDocumentoEntrada(registros, mensagens, dadosBase) {}

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;
  // From 2016-01, for an interstate (not in-state) purchase that is no
  // return, of species 55, 3 or 57.
  bool PartilhaIcms() override;
  std::unique_ptr<TItemSped> CriarItem() override;
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::EntradaSped, true); }

  // The document's C120 registers; the file owns them.
  const TListaRegistrosFilhos& GetRegistrosC120() const { return registrosC120_; }
  // The purchase item the next C171 attaches to.
  TItemEntradaSped* GetItemC171() const { return itemC171_; }

 private:
  TListaRegistrosFilhos registrosC120_;
  TItemEntradaSped* itemC171_ = nullptr;
};
