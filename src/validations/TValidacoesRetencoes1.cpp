// The checks of a document's tax retentions (QV300) and of its accounting
// split of 'Valor Contábil' (QV100) against the history, its standard
// booking and the document's totals.
#include "HistoricoValidacoes1.h"
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TValidacoes1.h"

using regras::umDe;

namespace {

// One code with two readings: NomeTipoRetencao calls it Funrural on a purchase and ICMS-ST on
// other operations.
constexpr int32_t kFunruralIcmsSt = 6;

// The retention account of a kind on one side; 0 for a kind without one.
uint32_t contaRetencao(const TLancamentoPadrao& l, int32_t tipo, bool credito) {
  // Kinds 30, 40 and 50 share the accounts of 3, 4 and 5. A 0 can also mean that the account is
  // simply not set, so ContaRetencaoAusente asks tipoComConta first.
  switch (tipo) {
    case 0: return credito ? l.GetContaCreditoRetencaoIrf() : l.GetContaDebitoRetencaoIrf();
    case 1: return credito ? l.GetContaCreditoRetencaoInss() : l.GetContaDebitoRetencaoInss();
    case 2: return credito ? l.GetContaCreditoRetencaoIss() : l.GetContaDebitoRetencaoIss();
    case 3:
    case 30: return credito ? l.GetContaCreditoRetencaoCsll() : l.GetContaDebitoRetencaoCsll();
    case 4:
    case 40: return credito ? l.GetContaCreditoRetencaoCofins() : l.GetContaDebitoRetencaoCofins();
    case 5:
    case 50: return credito ? l.GetContaCreditoRetencaoPis() : l.GetContaDebitoRetencaoPis();
    default: return 0;
  }
}

// Must list the same kinds as the switch in contaRetencao: a kind found only here would always be
// reported as lacking an account, one found only there never.
bool tipoComConta(int32_t tipo) { return umDe(tipo, {0, 1, 2, 3, 4, 5, 30, 40, 50}); }

}  // namespace

using namespace historico_validacoes;

std::string TValidacoes::NomeTipoRetencao(int32_t tipo) const {
  switch (tipo) {
    case 0: return "IRF";
    case 1: return "INSS";
    case 2: return "ISS";
    case 3: return "CSLL";
    case 4: return "COFINS";
    case 5: return "PIS";
    case kFunruralIcmsSt: return Compra() ? "Funrural" : "ICMS-ST";
    case 30: return "CSLL(Indiv.)";
    case 40: return "COFINS(Indiv.)";
    case 50: return "PIS(Indiv.)";
    default: return "Não identificado tipo de retenção";
  }
}

// True when a retention of this kind needs an account and none is set. Kinds unknown to
// tipoComConta give false, so they cause no error about accounts.
bool TValidacoes::ContaRetencaoAusente(int32_t tipo) const {
  // Handled before the tipoComConta test, whose list lacks this kind and would end the method with
  // false.
  if (tipo == kFunruralIcmsSt) {
    // Funrural is booked to the company's retention account, not the history's.
    return Compra() && documentoEntrada_ && acima(documentoEntrada_->GetVL_FUNR()) &&
           Empresa()->GetContaRetencoes() == 0;
  }
  if (!tipoComConta(tipo)) return false;
  // Compra() serves as the side: a purchase looks up the credit account, any other operation the
  // debit account.
  return contaRetencao(lancamento(dadosBase_), tipo, Compra()) == 0;
}

// The guard comes first because the checks below read the history and the standard booking without
// testing them again. It also leaves out documents without retentions, which is why the history
// check gets a fixed true.
void TValidacoes::ValidarRetencoes() {
  if (!carregado(dadosBase_) || documento_->GetRetencoes().empty()) return;
  ValidarRetencoesHistorico(true);
  ValidarTotalRetencoes();
  double soma = 0.0;
  for (const auto& retencao : documento_->GetRetencoes()) {
    soma += ValorRetencaoContabilizada(*retencao);
    ValidarBaseRetencao(*retencao);
    ValidarContaRetencao(*retencao);
    ValidarTipoRetencaoSaida(*retencao);
  }
  // Needs the finished sum, so it runs after the loop; on a sale the sum is 0 and the check
  // returns at once.
  ValidarRetencoesDesmembramento(soma);
  ValidarRetencoesCreditoDebito();
}

void TValidacoes::ValidarDesmembramentoContabil() {
  if (!carregado(dadosBase_)) return;
  ValidarDesmembramentoConfigurado();
  ValidarTotalDesmembramento();
}

void TValidacoes::ValidarRetencoesHistorico(bool informadas) {
  const THistorico& h = historico(dadosBase_);
  if (!h.GetRetencoes() && informadas)
    Aviso("Registro de Retenções informado para Histórico não configurado. Histórico: " +
          std::to_string(h.GetCodigo()));
}

void TValidacoes::ValidarTotalRetencoes() {
  double total = documento_->GetTotalRetencoes();
  double valor = documento_->GetVL_DOC();
  if (acima(total - valor))
    Erro("Valor de retenções maior que 'Valor Contábil'. Soma Retencoes: " + formatarDecimalGeral(total) +
         " - Valor Contabil: " + formatarDecimalGeral(valor));
}

// The amount that counts as booked against the split: only a purchase's retention, with a value
// and a credit account set. ISS (2) is not in the list, so with both accounts set an INSS of 110
// and an ISS of 50 contribute 110.
double TValidacoes::ValorRetencaoContabilizada(const TRetencao& retencao) const {
  int32_t tipo = retencao.GetTIP_RET();
  if (!acima(retencao.GetVL_RET()) || !Compra() || !umDe(tipo, {0, 1, 3, 4, 5, 30, 40, 50})) return 0.0;
  return contaRetencao(lancamento(dadosBase_), tipo, true) != 0 ? retencao.GetVL_RET() : 0.0;
}

// Each retention's base is held against the whole document value on its own; the bases are not
// added up, so several retentions may share the same base.
void TValidacoes::ValidarBaseRetencao(const TRetencao& retencao) {
  double base = retencao.GetVL_BC_RET();
  double valor = documento_->GetVL_DOC();
  if (acima(base - valor))
    Erro("'Base Retenção' " + NomeTipoRetencao(retencao.GetTIP_RET()) +
         "' não pode ser maior que o 'Valor Contábil'. Base Retenção: " + formatarDecimalGeral(base) +
         " - Valor Contábil: " + formatarDecimalGeral(valor));
}

void TValidacoes::ValidarContaRetencao(const TRetencao& retencao) {
  int32_t tipo = retencao.GetTIP_RET();
  if (!acima(retencao.GetVL_RET()) || !ContaRetencaoAusente(tipo)) return;
  // A 'Valor Contábil' that is not booked on this side books no retention either.
  const TLancamentoPadrao& l = lancamento(dadosBase_);
  // Same side as in ContaRetencaoAusente, credit for a purchase and debit otherwise, so both
  // accounts belong to the same booking.
  uint32_t contaValor = Compra() ? l.GetContaCreditoValorContabil() : l.GetContaDebitoValorContabil();
  if (contaValor != 0) Erro("Falta Codificação Contábil para Retenção de " + NomeTipoRetencao(tipo));
}

// The amount plays no part, so a retention of zero is reported too. Kinds 0 to 5 pass on a sale.
void TValidacoes::ValidarTipoRetencaoSaida(const TRetencao& retencao) {
  int32_t tipo = retencao.GetTIP_RET();
  if (Venda() && umDe(tipo, {kFunruralIcmsSt, 30, 40, 50}))
    Erro("Tipo de Retenção não deve ser informado para Documento de Saída. Tipo de Retenção : " +
         std::to_string(tipo));
}

void TValidacoes::ValidarRetencoesDesmembramento(double soma) {
  if (!Compra()) return;
  double total = documento_->GetTotalDesmembramento();
  if (!acima(total)) return;
  // ValorRetencaoContabilizada leaves Funrural out, so it is added here when the company has an
  // account for it. With 110 already summed, 15 of Funrural and a split of 120, the 125 exceeds
  // the split and is an error. The parameter is a copy, so the caller's sum stays as it was.
  if (Empresa()->GetContaRetencoes() != 0 && documentoEntrada_) soma += documentoEntrada_->GetVL_FUNR();
  if (acima(soma - total))
    Erro("Contabilização de débitos de 'Retenções' é incompatível com total de desmembramento do Valor Contábil. "
         "Retenções: " +
         formatarDecimalGeral(soma) + " - Valor Total Desmembramento Contábil: " + formatarDecimalGeral(total));
}

// Unlike ValidarRetencoesDesmembramento, this takes the document's own retention total, whatever
// accounts are set, and covers sales as well. One purchase can therefore get both errors.
void TValidacoes::ValidarRetencoesCreditoDebito() {
  double total = documento_->GetTotalDesmembramento();
  double retencoes = documento_->GetTotalRetencoes();
  if (acima(total) && acima(retencoes - total))
    Erro("Contabilização de créditos/débitos de 'Retenções' é incompatível com 'Desmembramento do Valor "
         "Contábil'. Valor Retenções: " +
         formatarDecimalGeral(retencoes) + " - Valor Total Desmembramento Contábil: " + formatarDecimalGeral(total));
}

void TValidacoes::ValidarDesmembramentoConfigurado() {
  const THistorico& h = historico(dadosBase_);
  if (acima(documento_->GetTotalDesmembramento()) && !h.GetDesmembramentoContabil())
    Erro("'Desmembramento Contábil' informado para Histórico não configurado. Histórico: " +
         std::to_string(h.GetCodigo()));
}

void TValidacoes::ValidarTotalDesmembramento() {
  double total = documento_->GetTotalDesmembramento();
  // Without a split there is nothing to reconcile; going on would report each document that has a
  // value but no split.
  if (abaixo(total)) return;
  double valor = documento_->GetVL_DOC();
  if (difere(total, valor))
    Erro("'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Valor Desmembramento: " +
         formatarDecimalGeral(total) + " - Valor Contábil: " + formatarDecimalGeral(valor));
}
