#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaida1.h"
#include "TInventario1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases are booked, plain or SPED as the company is configured, the
  // sales of a company without the SPED parameter and every movement block;
  // SPED sales wait for their booking, and until then no handler takes such
  // a file.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  f.EntradaSped = processarDocumento<TDocumentoEntradaSped>;
  f.Saida = processarDocumento<TDocumentoSaida>;
  f.Inventario = escriturarMovimento<TInventario>;
  f.MovimentoBomba = escriturarMovimento<TMovimentoBomba>;
  f.MovimentoDiarioCombustivel = escriturarMovimento<TMovimentoDiarioCombustivel>;
  f.RendimentoPago = escriturarMovimento<TMovimentoRendimentoPago>;
  f.OperacaoCartao = escriturarMovimento<TMovimentoOperacaoCartao>;
  f.PagamentoEletronico = escriturarMovimento<TMovimentoPagamentoEletronico>;
  return f;
}
