/*
 * Hands out the bookings and booking checks behind a single factory interface, so its callers
 * never name a concrete class; the booking type alone picks the one built, and each booking
 * receives a pointer to the caller's document, not ownership of it.
 */
#include "TEscrituracaoServico1.h"

#include "Classes1.h"
#include "TDocumento1.h"
#include "TLancamentoEntrada1.h"
#include "TLancamentoEntradaSped1.h"
#include "TLancamentoInventario1.h"
#include "TLancamentoSaida1.h"
#include "TLancamentoSaidaSped1.h"
#include "TValidacoes1.h"

namespace {

class TEscrituracaoServico : public IFabricaEscrituracao {
 public:
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento& documento, TTipoLancamento tipo) override {
    if (tipo == TTipoLancamento::Entrada)
      return std::make_unique<TLancamentoEntrada>(&documento);
    if (tipo == TTipoLancamento::Saida) return std::make_unique<TLancamentoSaida>(&documento);
    if (tipo == TTipoLancamento::EntradaSped)
      return std::make_unique<TLancamentoEntradaSped>(&documento);
    if (tipo == TTipoLancamento::SaidaSped) return std::make_unique<TLancamentoSaidaSped>(&documento);
    // Raising here keeps null out of the result: a caller gets a usable booking or an exception,
    // so a new booking type needs its own branch above.
    throw Exception("Escrituração indisponível para este tipo de documento.");
  }
  std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario& inventario) override {
    return std::make_unique<TLancamentoInventario>(&inventario);
  }
  // Both pointers are passed straight through to criarValidacoes; nothing is checked or kept here.
  std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase) override {
    return criarValidacoes(mensagens, dadosBase);
  }
};

}  // namespace

std::unique_ptr<IFabricaEscrituracao> criarEscrituracaoServico() { return std::make_unique<TEscrituracaoServico>(); }
