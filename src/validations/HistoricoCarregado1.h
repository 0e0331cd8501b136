// The document's history and standard booking as the checks read them: empty
// when no history was loaded for the document, so that a failed load reads
// no flag or account of an earlier document's history.
#pragma once

#include "TDadosBase1.h"
#include "TLancamentoPadrao1.h"

inline const THistorico& historicoCarregado(const TDadosBase* dados) {
  static const THistorico vazio;
  return dados && dados->GetHistoricoCarregado() ? *dados->GetHistorico() : vazio;
}

// Null when no history was loaded: then there is no account.
inline const TLancamentoPadrao* lancamentoCarregado(const TDadosBase* dados) {
  return dados && dados->GetHistoricoCarregado() ? dados->GetLancamentoPadrao() : nullptr;
}
