#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases and sales of a company without the SPED parameter are booked;
  // SPED documents, the inventory and the movement blocks wait for their
  // bookings, and until then no handler takes such a file.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  f.Saida = processarDocumento<TDocumentoSaida>;
  return f;
}
