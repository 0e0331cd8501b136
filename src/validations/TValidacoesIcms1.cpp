// The checks of a document's ICMS values: the tax of each rate, the sum of
// base, exempt and other amounts, the accounts ICMS needs, the CFOPs without
// ICMS credit, the rate difference of purchases, the DIEF/DIME exclusions and
// the ICMS substitution values.
#include <cmath>
#include <vector>

#include "HistoricoValidacoes1.h"
#include "Numeros1.h"
#include "PosicoesRegistros1.h"
#include "TAjustePC1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TIpi1.h"
#include "TReg1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

using regras::umDe;
using namespace historico_validacoes;

// The object is built on the first call and lives until the program ends. Every caller gets a
// reference to the same one, so a setting written here changes all later validations, not just
// those of one TValidacoes.
TConfiguracaoValidacoes& configuracaoValidacoes() {
  static TConfiguracaoValidacoes configuracao;
  return configuracao;
}

namespace {

// The value as it reads back from two decimals.
double duasCasas(double valor) { return converterEmDouble(formatarDouble(valor, 2)); }

// Margin, in currency units, between a computed tax and the informed one: a tax of 180.00 may be
// informed as 180.99 but not as 181.00. The reduced bases use the much tighter margin below,
// because several candidate values are tried and a wide one would let unrelated taxes match.
constexpr double kToleranciaCalculo = 0.9999;
constexpr double kToleranciaReducao = 0.1;
// The shares of the reduced bases of Paraná, in the order they are tried.
constexpr double kReducoesParana[] = {66.67, 44.44, 48, 38.89, 63.16};

// The vector copies only the pointers, so it must not outlive the document's detail list. The cast
// is unchecked: each entry of that list has to be a TDetIcms.
std::vector<TDetIcms*> detalhes(TDocumento& documento) {
  std::vector<TDetIcms*> lista;
  TStringList* d = documento.GetDetalhesIcms();
  for (int i = 0; i < d->Count(); ++i) lista.push_back(static_cast<TDetIcms*>(d->Objects(i)));
  return lista;
}

}  // namespace

// The test on dadosBase_ comes first because the later checks read the history and the standard
// booking through it without testing it again. Only the check by rate needs detail lines; the
// others also run for a document that has none.
void TValidacoes::ValidarIcms() {
  if (!carregado(dadosBase_)) return;
  if (documento_->GetDetalhesIcms()->Count() > 0) ValidarIcmsPorAliquota();
  ValidarSomaValoresIcms();
  ValidarContasIcms();
  ValidarContasDiferencialAliquota();
  ValidarCfopCreditoIcms();
  ValidarDiferencialAliquota();
}

// An empty configured CNPJ switches the exception off, so it never matches a participant whose
// CNPJ is empty. When it is set, both the CNPJ and one of the listed CFOPs must match, and
// ValidarIcmsPorAliquota then skips the whole document.
bool TValidacoes::ParticipanteExcecaoIcms() const {
  const std::string& cnpj = configuracaoValidacoes().cnpjExcecaoIcms;
  TReg* participante = documento_->GetParticipante();
  if (cnpj.empty() || !participante) return false;
  if (TComum::CampoString(participante, pos0150::kCNPJ) != cnpj) return false;
  return umDe(documento_->GetCFOP(), {5201, 5202, 5411, 54190});
}

// Accepts a tax that lies within 0.1 of the full tax or of one of the reduced shares of it. With
// base 1000.00 and rate 18 the full tax is 180.00; the share 66.67 gives 120.01, so an informed
// 120.00 is accepted. Companies outside PR get false at once.
bool TValidacoes::IcmsReducaoParana(const TDetIcms& detalhe) const {
  if (UfEmpresa() != "PR") return false;
  double calculado = duasCasas(detalhe.GetVL_BC_ICMS() * detalhe.GetALIQ_ICMS() / 100);
  double icms = detalhe.GetVL_ICMS();
  auto perto = [icms](double v) { return abaixo(std::abs(icms - v), kToleranciaReducao); };
  if (perto(calculado)) return true;
  for (double reducao : kReducoesParana)
    if (perto(duasCasas(calculado * reducao / 100))) return true;
  return false;
}

// Recomputes the tax of each detail line of a sale and warns about each line that does not fit, so
// one document can give several warnings.
void TValidacoes::ValidarIcmsPorAliquota() {
  if (!Venda()) return;
  if (ParticipanteExcecaoIcms() || umDe(documento_->GetCFOP(), {5602, 5605})) return;
  for (TDetIcms* d : detalhes(*documento_)) {
    double calculado = duasCasas(d->GetVL_BC_ICMS() * d->GetALIQ_ICMS() / 100);
    double icms = d->GetVL_ICMS();
    // Coupons round by item: a fifth of the tax is allowed.
    double tolerancia = documento_->GetCodigoEspecie() == 61 ? icms * 0.2 : kToleranciaCalculo;
    // Lines within the margin end here. For species 61 the margin follows the informed tax: 10.00
    // allows a difference of 2.00, while a tax of zero leaves no margin at all.
    if (!difere(calculado, icms, tolerancia)) continue;
    double diferimento = d->GetPercentualDiferimento();
    if (acima(diferimento)) calculado -= duasCasas(calculado * diferimento);
    // Tried only after the plain comparison has failed, as a reduced base in Paraná explains a tax
    // well below base times rate.
    if (IcmsReducaoParana(*d)) continue;
    Aviso("No detalhamento de valores de ICMS a 'Base ICMS' x 'Aliquota' não fecha com 'Valor ICMS'. Valor "
          "Calculado: " +
          formatarDecimalGeral(calculado) + " - Valor Encontrado: " + formatarDecimalGeral(icms));
  }
}

// Base, exempt and other amounts must add up to the document value: 800.00 + 150.00 + 50.00 fits a
// document of 1000.00. The base is the sum of the detail lines when there are any, and the
// document's own field otherwise. The listed species are not held to this rule.
void TValidacoes::ValidarSomaValoresIcms() {
  if (umDe(documento_->GetCodigoEspecie(), {2, 10, 11, 12, 61, 62})) return;
  double base =
      documento_->GetDetalhesIcms()->Count() > 0 ? documento_->GetTotalBaseIcmsDetalhes() : documento_->GetVL_BC_ICMS();
  double soma = base + documento_->GetVL_ISENT_ICMS() + documento_->GetVL_OUT_ICMS();
  double valor = documento_->GetVL_DOC();
  if (difere(soma, valor))
    Aviso("A soma de 'Base' + 'Isentas' + 'Outras' de ICMS não fecha com 'Valor Contábil'. Valor Calculado: " +
          formatarDecimalGeral(soma) + " - Valor Contábil: " + formatarDecimalGeral(valor));
}

// The booking of the document value is required for purchases and sales alike; the ICMS accounts
// after it concern sales only.
void TValidacoes::ValidarContasIcms() {
  const TLancamentoPadrao& l = lancamento(dadosBase_);
  const std::string codigo = std::to_string(historico(dadosBase_).GetCodigo());
  if (!l.TemCodificacaoContabil())
    Aviso("Está faltando codificação do 'Valor Contábil' no Cadastro de 'Lançamento Padrão'. Histórico: " + codigo);
  if (!Venda()) return;
  double valores = 0.0;
  // An amount counts only if the account that would receive it is set, so amounts that are not
  // booked cannot call for the ICMS accounts. This first step assigns and the next two add, so
  // their order matters.
  if (l.GetContaCreditoIcms2() != 0) valores = documento_->GetTotalBaseIcmsDetalhes();
  if (l.GetContaCreditoIcms3() != 0) valores += documento_->GetVL_ISENT_ICMS();
  if (l.GetContaCreditoIcms4() != 0) valores += documento_->GetVL_OUT_ICMS();
  if (acima(valores) && (l.GetContaDebitoIcms() == 0 || l.GetContaCreditoIcms() == 0) &&
      Empresa()->GetSimplesNacional())
    Erro("Falta codificação contábil para ICMS. Histórico: " + codigo);
}

// Applies to entry documents, whose rate-difference value exists only in documentoEntrada_. One
// missing account, debit or credit, is enough for the error.
void TValidacoes::ValidarContasDiferencialAliquota() {
  if (Venda() || !documentoEntrada_) return;
  const TLancamentoPadrao& l = lancamento(dadosBase_);
  if (acima(documentoEntrada_->GetVL_DIF_ALIQ_ICMS()) &&
      (l.GetContaDebitoDiferencialAliquota() == 0 || l.GetContaCreditoDiferencialAliquota() == 0))
    Erro("Falta codificação contábil para Diferencial de Aliquota ICMS. Histórico: " +
         std::to_string(historico(dadosBase_).GetCodigo()));
}

// These CFOPs are purchases of fixed assets and of goods for use or consumption, inside and
// outside the state. The credit is taken from the sum of the detail lines, not from the document's
// total field.
void TValidacoes::ValidarCfopCreditoIcms() {
  if (Venda()) return;
  int32_t cfop = documento_->GetCFOP();
  if (umDe(cfop, {1551, 1556, 2551, 2556}) && acima(documento_->GetTotalIcmsDetalhes()))
    Erro("CFOP informado não permite crédito de ICMS. CFOP: " + std::to_string(cfop));
}

void TValidacoes::ValidarDiferencialAliquota() {
  int32_t situacao = documento_->GetCOD_SIT();
  if (situacao == 2 || (documento_->GetServico() && situacao == 11) || !Compra() || !documentoEntrada_) return;
  double base = documentoEntrada_->GetVL_BC_DIF_ALIQ_ICMS();
  double aliquota = documentoEntrada_->GetALIQ_DIF_ICMS();
  double valor = documentoEntrada_->GetVL_DIF_ALIQ_ICMS();
  // A purchase without participant counts as from another state.
  bool internaSc = UfEmpresa() == "SC" && UfParticipante() == UfEmpresa();
  // Where the history allows a rate difference, or the purchase is internal to SC, the amounts
  // must agree: base 1000.00 at 5 gives 50.00, so 50.90 passes and 51.00 is an error. In other
  // cases the amounts should not be there at all, which the other branch reports.
  if (historico(dadosBase_).GetDiferencialAliquota() || internaSc) {
    double calculado = duasCasas(base * aliquota / 100);
    if (difere(calculado, valor, kToleranciaCalculo))
      Erro("'Base Dif. Aliq.' x 'Aliquota Dif.' não fecha com 'Valor ICMS Dif. Aliq.'. Valor Calculado: " +
           formatarDecimalGeral(calculado) + " - Valor Informado: " + formatarDecimalGeral(valor));
  } else if (acima(2 * base + valor)) {
    Erro("Documento com valores de diferencial de aliquota de ICMS para Histórico não configurado ou operação "
         "interna");
  }
}

// Exclusion values are accepted only under a history that is configured for them; a document
// without such values passes untouched.
void TValidacoes::ValidarExclusaoDiefDime() {
  if (documento_->GetDimes().empty() || !carregado(dadosBase_)) return;
  const THistorico& h = historico(dadosBase_);
  if (!h.GetExclusaoDiefDime())
    Erro("Documento com Valores para Exclusão DIEF/DIME e Histórico não configurado. Histórico: " +
         std::to_string(h.GetCodigo()));
}

// ICMS substitution.

namespace {

// Adds a base, a rate and a tax, so the result is no amount of money. It serves only to tell
// whether something is filled in: a lone rate of 17 gives 17. A missing record counts as 0.
double somaSt(const TIcmsST* st) {
  return st ? st->GetVL_BC_ICMS_ST() + st->GetALIQ_ST() + st->GetVL_ICMS_ST() : 0.0;
}

}  // namespace

// Returns true for a CFOP found in none of the lists, and ValidarCfopIcmsSubstituto warns on true.
// Dividing by 10 matches a whole group of codes: 5656 / 10 is 565, which returns false.
bool TValidacoes::CfopIcmsSubstituto(uint32_t cfop) {
  uint16_t antigo = converterCfopAntigo(cfop);
  if (umDe(antigo / 10, {57, 67}) || umDe(antigo, {597, 697})) return false;
  if (umDe(static_cast<int32_t>(cfop), {5360, 5412, 5413, 5910, 5949, 6412, 6413, 6910, 6949})) return false;
  return !umDe(static_cast<int32_t>(cfop / 10), {565, 566, 665, 666, 765});
}

// A null icmsST_ also stops here because somaSt gives 0 for it. The three checks report
// independently, so a failure in one does not hide the next.
void TValidacoes::ValidarIcmsSubstituto() {
  if (!carregado(dadosBase_) || !acima(somaSt(icmsST_))) return;
  ValidarCfopIcmsSubstituto();
  ValidarConfiguracaoIcmsSubstituto();
  ValidarContasIcmsSubstituto();
}

// Under a substitution history the company must be configured too before the CFOP is questioned.
// Under any other history only CFOPs whose older code lies in 570 to 579 or 670 to 679 are
// refused.
void TValidacoes::ValidarCfopIcmsSubstituto() {
  if (Compra()) return;
  const THistorico& h = historico(dadosBase_);
  uint32_t cfop = static_cast<uint32_t>(documento_->GetCFOP());
  if (h.GetIcmsSubstituto()) {
    if (Empresa()->GetIcmsSubstituto() && CfopIcmsSubstituto(cfop))
      Aviso("'CFOP' inválido para operação com ICMS Substituto. CFOP: " + formatarNumero(cfop));
  } else if (umDe(converterCfopAntigo(cfop) / 10, {57, 67})) {
    Erro("'CFOP' inválido para Histórico informado. CFOP: " + formatarNumero(cfop) +
         " - Histórico: " + std::to_string(h.GetCodigo()));
  }
}

// For a sale, the substitute role needs both company and history, while a history marked as
// substituted is enough alone. Otherwise a substituted history refuses entry type 0.
void TValidacoes::ValidarConfiguracaoIcmsSubstituto() {
  const THistorico& h = historico(dadosBase_);
  const std::string codigo = std::to_string(h.GetCodigo());
  if (Venda()) {
    bool configurado = (Empresa()->GetIcmsSubstituto() && h.GetIcmsSubstituto()) || h.GetIcmsSubstituido();
    if (!configurado && acima(somaSt(icmsST_)))
      Erro("Documento com valores de ICMS Substituto para Empresa e ou Histórico não configurados. Histórico: " +
           codigo);
  } else if (h.GetIcmsSubstituido() && icmsSTEntrada_ && icmsSTEntrada_->GetTIP_LCTO_ICMS_ST() == 0) {
    Erro("Histórico utilizado permite somente 'Tipo Lançamento' com valor igual a '1-Para outras entradas que "
         "ensejam cálculo de diferença de alíquota' para ICMS Substituído. Histórico: " +
         codigo);
  }
}

// Looks at the tax alone, not at somaSt: a document with only an ST base or rate books nothing and
// needs no accounts.
void TValidacoes::ValidarContasIcmsSubstituto() {
  const TLancamentoPadrao& l = lancamento(dadosBase_);
  if (icmsST_ && acima(icmsST_->GetVL_ICMS_ST()) &&
      (l.GetContaDebitoIcmsSubstituto() == 0 || l.GetContaCreditoIcmsSubstituto() == 0))
    Erro("Falta Codificação Contábil para ICMS Substituto. Histórico: " +
         std::to_string(historico(dadosBase_).GetCodigo()));
}
