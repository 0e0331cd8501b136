#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaida1.h"
#include "TInventario1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoRendimentoPago1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases are booked, plain or SPED as the company is configured, and
  // the sales of a company without the SPED parameter, the inventory, the
  // pumps, the daily fuel movement and the incomes paid; SPED sales and the
  // card and payment blocks wait for their bookings, and until then no
  // handler takes such a file.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  f.EntradaSped = processarDocumento<TDocumentoEntradaSped>;
  f.Saida = processarDocumento<TDocumentoSaida>;
  f.Inventario = escriturarMovimento<TInventario>;
  f.MovimentoBomba = escriturarMovimento<TMovimentoBomba>;
  f.MovimentoDiarioCombustivel = escriturarMovimento<TMovimentoDiarioCombustivel>;
  f.RendimentoPago = escriturarMovimento<TMovimentoRendimentoPago>;
  return f;
}
