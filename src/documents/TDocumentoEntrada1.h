// The purchase document: a TDocumento that keeps the purchase's ICMS
// substitution record. Its readers and its booking complete it.
#pragma once

#include <memory>

#include "TDocumento1.h"

class TDocumentoEntrada : public virtual TDocumento {
 public:
  TDocumentoEntrada(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase) {}

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;

  TIcmsSTEnt* GetIcmsSTEntrada() const { return icmsSTEnt_.get(); }

 protected:
  // The purchase's own parts, which a combined class runs once beside the others'.
  void InicializarEntrada();
  void LiberarListasEntrada();
  void ProcessarRegistroEntrada(TReg* registro);

 private:
  std::unique_ptr<TIcmsSTEnt> icmsSTEnt_;
};
