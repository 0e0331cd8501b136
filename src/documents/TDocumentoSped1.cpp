#include "TDocumentoSped1.h"

void TDocumentoSped::Inicializar() {
  TDocumento::Inicializar();
  InicializarSped();
}

void TDocumentoSped::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasSped();
}

void TDocumentoSped::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroSped(registro);
}

void TDocumentoSped::InicializarSped() { SetSped(true); }

void TDocumentoSped::LiberarListasSped() {}

void TDocumentoSped::ProcessarRegistroSped(TReg*) {}
