#include "TDocumentoEntrada1.h"

void TDocumentoEntrada::Inicializar() {
  TDocumento::Inicializar();
  InicializarEntrada();
}

void TDocumentoEntrada::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasEntrada();
}

void TDocumentoEntrada::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroEntrada(registro);
}

void TDocumentoEntrada::InicializarEntrada() {
  icmsSTEnt_ = std::make_unique<TIcmsSTEnt>();
  SetIcmsST(icmsSTEnt_.get());
}

void TDocumentoEntrada::LiberarListasEntrada() {
  SetIcmsST(nullptr);
  icmsSTEnt_.reset();
}

void TDocumentoEntrada::ProcessarRegistroEntrada(TReg*) {}
