// The document of a company configured for SPED bookkeeping: a TDocumento
// whose SPED flag is set. Its item readers complete it.
#pragma once

#include "TDocumento1.h"

class TDocumentoSped : public virtual TDocumento {
 public:
  TDocumentoSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase) {}

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;

 protected:
  // The SPED document's own parts, which a combined class runs once beside the others'.
  void InicializarSped();
  void LiberarListasSped();
  void ProcessarRegistroSped(TReg* registro);
};
