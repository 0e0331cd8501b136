#include "TDocumentoSaida1.h"

void TDocumentoSaida::Inicializar() {
  TDocumento::Inicializar();
  InicializarSaida();
}

void TDocumentoSaida::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasSaida();
}

void TDocumentoSaida::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroSaida(registro);
}

void TDocumentoSaida::InicializarSaida() {
  icmsSTSai_ = std::make_unique<TIcmsSTSai>();
  SetIcmsST(icmsSTSai_.get());
}

void TDocumentoSaida::LiberarListasSaida() {
  SetIcmsST(nullptr);
  icmsSTSai_.reset();
}

void TDocumentoSaida::ProcessarRegistroSaida(TReg*) {}

std::string TDocumentoSaida::MontarNumerosCancelados() const {
  std::string r;
  for (const auto& numero : documentosCancelados_) r += (r.empty() ? "" : ",") + numero;
  return r;
}
