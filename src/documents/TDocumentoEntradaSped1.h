// The SPED purchase document: one TDocumento with the SPED and the purchase
// parts, each run once. Its booking completes it.
#pragma once

#include "TDocumentoEntrada1.h"
#include "TDocumentoSped1.h"

class TDocumentoEntradaSped : public TDocumentoSped, public TDocumentoEntrada {
 public:
  TDocumentoEntradaSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase),
        TDocumentoSped(registros, mensagens, dadosBase),
        TDocumentoEntrada(registros, mensagens, dadosBase) {}

  void Inicializar() override {
    TDocumentoEntrada::Inicializar();
    InicializarSped();
  }
  void LiberarListas() override {
    TDocumentoEntrada::LiberarListas();
    LiberarListasSped();
  }
  void ProcessarRegistro(TReg* registro) override {
    TDocumentoEntrada::ProcessarRegistro(registro);
    ProcessarRegistroSped(registro);
  }
};
