// The document against the configuration of the history it is booked under:
// accounting split, IRPJ detail, Simples Nacional split, group flag,
// inactivation, direction of the standard booking and the Simples deductions.
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TDocumentoSaida1.h"
#include "TLancamentoPadrao1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"

namespace {

// The history's class whose documents carry their Simples Nacional split.
constexpr int8_t kClasseSimplesDetalhada = 9;

std::string codigoHistorico(const THistorico& h) { return formatarCodigoSinal(static_cast<int16_t>(h.GetCodigo())); }

}  // namespace

// The single guard for the whole group: the methods called below dereference the history without
// testing it, so none of them may run before it. They do not depend on each other's results, and a
// document can collect messages from several.
void TValidacoes::ValidarHistorico() {
  if (!dadosBase_ || !dadosBase_->GetHistoricoCarregado() || !dadosBase_->GetHistorico()) return;
  ValidarDesmembramentoHistorico();
  ValidarDetalhamentoIrpj();
  ValidarDesmembramentoSimplesHistorico();
  ValidarHistoricoGrupo();
  ValidarHistoricoInativo();
  ValidarTipoOperacaoHistorico();
  ValidarDeducoesSimplesHistorico();
}

// Works in both directions: a history configured for the split demands one that adds up, and any
// other history refuses a split with a positive total.
void TValidacoes::ValidarDesmembramentoHistorico() {
  const THistorico& h = *dadosBase_->GetHistorico();
  double total = documento_->GetTotalDesmembramento();
  double valor = documento_->GetVL_DOC();
  if (h.GetDesmembramentoContabil()) {
    // A missing split is only a warning, and the return avoids a second message about a sum that
    // cannot match.
    if (!documento_->GetPossuiDesmembramento()) {
      Aviso("Falta 'Desmembramento Contábil' para Histórico configurando. Histórico: " + codigoHistorico(h));
      return;
    }
    // A document without value has nothing to distribute, so its split is not summed. Otherwise a
    // split of 980 against a value of 1000 is an error.
    if (abaixo(valor)) return;
    if (difere(total, valor))
      Erro("A soma do 'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Histórico: " + codigoHistorico(h) +
           " - Soma Desmembramento: " + formatarDecimalGeral(total) +
           " - Valor Contábil: " + formatarDecimalGeral(valor));
  } else if (acima(total)) {
    Erro("Registros de 'Desmembramento Contábil' informados para Histórico não configurado com esta finalidade. "
         "Histórico: " +
         codigoHistorico(h) + " - Soma Desmembramento: " + formatarDecimalGeral(total));
  }
}

void TValidacoes::ValidarDetalhamentoIrpj() {
  if (!documentoSaida_) return;
  const THistorico& h = *dadosBase_->GetHistorico();
  // Both the history and the company must be configured for IRPJ. If either is not, a positive
  // base total in the sale is reported.
  if ((!h.GetIrpj() || !Empresa()->GetIrpj()) && acima(documentoSaida_->GetTotalBaseIRPJ()))
    Erro("Detalhamento de IRPJ informado para Histórico e ou Empresa não configurados. Histórico: " +
         codigoHistorico(h));
}

void TValidacoes::ValidarDesmembramentoSimplesHistorico() {
  // Documents without value are exempt from the Simples Nacional split.
  if (abaixo(documento_->GetVL_DOC())) return;
  const THistorico& h = *dadosBase_->GetHistorico();
  if (h.GetClasse() == kClasseSimplesDetalhada && documento_->GetDetalhamentosSimplesNacional().empty())
    Erro("Faltam registros de 'Desmembramento Valores Simples Nacional' para Histórico configurado com esta "
         "finalidade. Histórico: " +
         codigoHistorico(h));
}

void TValidacoes::ValidarHistoricoGrupo() {
  const THistorico& h = *dadosBase_->GetHistorico();
  if (h.GetGrupo()) Erro("Histórico de Grupo não deve ser utilizado no lançamento. Histórico: " + codigoHistorico(h));
}

void TValidacoes::ValidarHistoricoInativo() {
  const THistorico& h = *dadosBase_->GetHistorico();
  int32_t data = h.GetDataInativacao();
  // A date of 0 means the history is not inactivated. The comparison is strict, so a period equal
  // to the date still gives no warning.
  if (data > 0 && data < dadosBase_->GetPeriodo())
    Aviso("Histórico marcado para não ser utilizado a partir de " + formatarData(std::to_string(data)) +
          ". Histórico: " + codigoHistorico(h));
}

void TValidacoes::ValidarTipoOperacaoHistorico() {
  const THistorico& h = *dadosBase_->GetHistorico();
  // The direction is judged only when the history's standard booking exists and was loaded.
  if (!h.GetLancamentoPadrao() || !h.GetLancamentoPadrao()->GetCarregado()) return;
  // Zero stands for an entry and every other operation type counts as an exit.
  bool saida = h.GetTipoOperacao() != 0;
  if (Venda() && !saida)
    Erro("Histórico de Entrada usado em lançamento de Saída. Hitórico: " + codigoHistorico(h));
  else if (Compra() && saida)
    Erro("Histórico de Saída usado em lançamento de Entrada. Hitórico: " + codigoHistorico(h));
}

void TValidacoes::ValidarDeducoesSimplesHistorico() {
  const THistorico& h = *dadosBase_->GetHistorico();
  double valor = documento_->GetValorDeducoesSimples();
  // Checked in one direction only: deductions need a configured history, but a configured history
  // may come without deductions.
  if (!h.GetDeducoesSimples() && acima(valor))
    Erro("Valor de 'Deduções SIMPLES/ME/EPP-UF' informado para Histórico não configurado. Histórico: " +
         codigoHistorico(h) + " - Valor: " + formatarDecimalGeral(valor));
}
