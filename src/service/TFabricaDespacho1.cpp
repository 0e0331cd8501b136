/*
 * Builds the dispatch table by binding every entry to a template instance, so a handler's document
 * or movement object is created, run and destroyed inside a single call and no state passes
 * between files.
 */
#include "TFabricaDespacho1.h"

#include "TDocumentoEntrada1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSaidaSped1.h"
#include "TInventario1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"

TFabricaDespacho fabricaDespachoPadrao() {
  TFabricaDespacho f;
  // Purchases and sales, plain or SPED as the company is configured, and
  // every movement block are booked.
  f.Entrada = processarDocumento<TDocumentoEntrada>;
  f.EntradaSped = processarDocumento<TDocumentoEntradaSped>;
  f.Saida = processarDocumento<TDocumentoSaida>;
  f.SaidaSped = processarDocumento<TDocumentoSaidaSped>;
  // From here on the entries run Escriturar instead of Processa; a class bound to the wrong
  // template fails to compile unless it offers both.
  f.Inventario = escriturarMovimento<TInventario>;
  f.MovimentoBomba = escriturarMovimento<TMovimentoBomba>;
  f.MovimentoDiarioCombustivel = escriturarMovimento<TMovimentoDiarioCombustivel>;
  f.RendimentoPago = escriturarMovimento<TMovimentoRendimentoPago>;
  f.OperacaoCartao = escriturarMovimento<TMovimentoOperacaoCartao>;
  f.PagamentoEletronico = escriturarMovimento<TMovimentoPagamentoEletronico>;
  return f;
}
