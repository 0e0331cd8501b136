#include "TDesmContabil1.h"

TDetalhamentoSimplesNacional* TDesmSimplesNacional::AdicionarDetalhamento(
    std::unique_ptr<TDetalhamentoSimplesNacional> detalhe) {
  detalhamentos_.push_back(std::move(detalhe));
  return detalhamentos_.back().get();
}
