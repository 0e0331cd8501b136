// What the checks of documents without SPED registers share in their tests:
// hooks run in turn on the document read, a history written and loaded before
// the checks, and the item walk.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ApoioValidacoes.h"
#include "TItem1.h"
#include "TLancamentoPadrao1.h"

namespace apoio_validacoes {

using THistoricoBytes = std::vector<std::pair<TCampoU8, uint8_t>>;
using TContasLancamento = std::vector<std::pair<TCampoU32, uint32_t>>;
using TPasso = std::function<void(TesteValidacoes&, TDocumento&)>;

// Runs every step on the document read, in order.
inline void passos(TesteValidacoes& t, std::vector<TPasso> lista) {
  t.antes_ = [&t, lista](TDocumento& d) {
    for (const TPasso& p : lista) p(t, d);
  };
}

// History 12 with the flags and its standard booking with the accounts given
// (the accounts of 'Valor Contábil' unless given), a sales booking for a
// sale, loaded as the booking road loads it.
inline TPasso historico(THistoricoBytes bytes, TContasLancamento contas) {
  return [bytes, contas](TesteValidacoes& t, TDocumento& d) {
    const uint8_t tipoOperacao = d.GetIND_OPER() == 1 ? 1 : 0;
    t.kesh_.GravarHistoricos(t.kesh_.PastaKeshBase(), {{12, bytes, 0, 0}});
    t.kesh_.GravarLancamentos(t.configuracao_.pasta, {{12, tipoOperacao, contas}});
    ASSERT_TRUE(t.dados_->CarregaHistorico(12));
  };
}
inline TPasso historico(THistoricoBytes bytes) {
  return historico(std::move(bytes),
                   {{leiaute_lcpd::kDebitoValorContabil, 1}, {leiaute_lcpd::kCreditoValorContabil, 2}});
}

// The document's whole value in 'Outras' ICMS unless the case gives its ICMS
// values, so that the ICMS sum of a loaded history closes.
inline TCampos comIcmsFechado(TCampos c100) {
  if (!c100.count("VL_OUT_ICMS") && !c100.count("VL_BC_ICMS") && !c100.count("VL_ISENT_ICMS"))
    c100["VL_OUT_ICMS"] = c100["VL_DOC"];
  return c100;
}

// Each item of the document.
inline TPasso itens(std::function<void(TItemNormal&)> f) {
  return [f](TesteValidacoes&, TDocumento& d) {
    for (int i = 0; i < d.GetItens()->Count(); ++i) f(*dynamic_cast<TItemNormal*>(d.GetItens()->Objects(i)));
  };
}

}  // namespace apoio_validacoes
