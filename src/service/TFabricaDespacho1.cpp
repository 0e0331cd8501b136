#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases of a company without the SPED parameter are booked; SPED
  // purchases, sales, the inventory and the movement blocks wait for their
  // bookings, and until then no handler takes such a file.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  return f;
}
