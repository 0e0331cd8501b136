#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases are booked; sales, the inventory and the movement blocks wait
  // for their bookings, and until then no handler takes such a file.
  f.EntradaSped = processarDocumento<TDocumentoEntradaSped>;
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  return f;
}
