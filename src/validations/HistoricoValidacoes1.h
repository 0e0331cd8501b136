// The history and standard booking the checks read: the loaded ones, or an
// empty history with an empty standard booking when none is loaded, so that
// no check meets a null or a previous document's history.
#pragma once

#include "TDadosBase1.h"
#include "TLancamentoPadrao1.h"

namespace historico_validacoes {

inline bool carregado(const TDadosBase* dados) { return dados && dados->GetHistoricoCarregado(); }

inline const THistorico& historico(const TDadosBase* dados) {
  static const THistorico vazio;
  return carregado(dados) && dados->GetHistorico() ? *dados->GetHistorico() : vazio;
}

inline const TLancamentoPadrao& lancamento(const TDadosBase* dados) {
  static const TLancamentoPadrao vazio;
  const TLancamentoPadrao* l = historico(dados).GetLancamentoPadrao();
  return l ? *l : vazio;
}

}  // namespace historico_validacoes
