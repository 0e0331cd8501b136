#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSaidaSped1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases and sales are booked, plain or SPED as the company is
  // configured; the inventory and the movement blocks wait for their
  // bookings, and until then no handler takes such a file.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  f.EntradaSped = processarDocumento<TDocumentoEntradaSped>;
  f.Saida = processarDocumento<TDocumentoSaida>;
  f.SaidaSped = processarDocumento<TDocumentoSaidaSped>;
  return f;
}
