// The SPED sales document: one TDocumento with the SPED and the sales
// parts, each run once, booked through the SPED booking.
#pragma once

#include "TDocumentoSaida1.h"
#include "TDocumentoSped1.h"

class TDocumentoSaidaSped : public TDocumentoSped, public TDocumentoSaida {
 public:
  TDocumentoSaidaSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase),
        TDocumentoSped(registros, mensagens, dadosBase),
        TDocumentoSaida(registros, mensagens, dadosBase) {}

  void Inicializar() override {
    TDocumentoSaida::Inicializar();
    InicializarSped();
  }
  void LiberarListas() override {
    TDocumentoSaida::LiberarListas();
    LiberarListasSped();
  }
  void ProcessarRegistro(TReg* registro) override {
    TDocumentoSaida::ProcessarRegistro(registro);
    ProcessarRegistroSped(registro);
  }
  // The SPED items; the sales readers of C370 and C425 make plain items, which
  // this document does not keep.
  void LerItens(TReg* registro) override { TDocumentoSped::LerItens(registro); }
  std::unique_ptr<TItemSped> CriarItem() override { return std::make_unique<TItemSaidaSped>(); }
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::SaidaSped, false); }

  // The sale's D197 adjustments, filled by the sales readers; not owned.
  void AdicionarD197(TReg* registro) { registrosD197_.push_back(registro); }
  const std::vector<TReg*>& GetRegistrosD197() const { return registrosD197_; }

 private:
  std::vector<TReg*> registrosD197_;
};
