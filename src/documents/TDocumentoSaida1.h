// The sales document: a TDocumento that keeps the sale's ICMS
// substitution record. Its readers and its booking complete it.
#pragma once

#include <memory>

#include "TDocumento1.h"

class TDocumentoSaida : public virtual TDocumento {
 public:
  TDocumentoSaida(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase) {}

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;

  TIcmsSTSai* GetIcmsSTSaida() const { return icmsSTSai_.get(); }

 protected:
  // The sale's own parts, which a combined class runs once beside the others'.
  void InicializarSaida();
  void LiberarListasSaida();
  void ProcessarRegistroSaida(TReg* registro);

 private:
  std::unique_ptr<TIcmsSTSai> icmsSTSai_;
};
