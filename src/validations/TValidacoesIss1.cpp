// The checks of a document's ISS values against the company's and the
// history's configuration, the standard booking, the CFOP and its totals.
#include <cmath>

#include "HistoricoValidacoes1.h"
#include "Numeros1.h"
#include "TCupomFiscal1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TDocumentoSaida1.h"
#include "TIpi1.h"
#include "TValidacoes1.h"
#include "UtilitariosFiscais1.h"

using regras::umDe;
using namespace historico_validacoes;

namespace {

// Margin, in currency units, for the product of base and rate; the sums of ISS values use the
// default margin of difere instead.
constexpr double kToleranciaCalculoIss = 0.9999;
// KESH's code of the municipality whose companies have the retained-ISS rule.
constexpr int32_t kMunicipioIssRetido = 81051;

}  // namespace

// The observation check stands before the test of iss_ so that it also runs for documents without
// ISS. From there on iss_ is read without further tests. When the configuration check fails, the
// amounts are not compared, which keeps one wrong setup from producing a string of further errors;
// the accounts have been checked by then.
void TValidacoes::ValidarIss() {
  if (!carregado(dadosBase_)) return;
  ValidarObservacaoFlorianopolis();
  if (!iss_) return;
  ValidarContasIss();
  if (!ValidarConfiguracaoIss()) return;
  ValidarCalculoIss();
  ValidarIssRetido();
  ValidarSomaValoresIss();
  ValidarBaseIssOutras();
  ValidarBaseIssCupom();
  ValidarCfopServicoExclusivo();
}

// The account of the base is asked for only when the base equals the document value: a base of
// 500.00 in a document of 800.00 does not need it. The tax accounts are needed whenever there is
// tax.
void TValidacoes::ValidarContasIss() {
  const TLancamentoPadrao& l = lancamento(dadosBase_);
  const std::string codigo = std::to_string(historico(dadosBase_).GetCodigo());
  double base = iss_->GetVL_BC_ISS();
  if (acima(base) && !difere(base, documento_->GetVL_DOC()) && l.GetContaCreditoBaseIss() == 0)
    Aviso("Falta Codificação Contábil para 'Base de ISS'. Historico: " + codigo);
  if (acima(iss_->GetVL_ISS()) && (l.GetContaDebitoIss() == 0 || l.GetContaCreditoIss() == 0))
    Aviso("Falta Codificação Contábil para 'ISS'. Histórico: " + codigo);
}

// True lets ValidarIss go on. That is the case for purchases, for a configured company and
// history, for a document with no ISS amounts and for companies of Simples Nacional; the order of
// the tests only decides which reason ends the search.
bool TValidacoes::ValidarConfiguracaoIss() {
  if (Compra()) return true;
  const THistorico& h = historico(dadosBase_);
  if (Empresa()->GetIss() && h.GetIss()) return true;
  if (!acima(iss_->GetVL_BC_ISS() + iss_->GetALIQ_ISS() + iss_->GetVL_ISS())) return true;
  if (Empresa()->GetSimplesNacional()) return true;
  Erro("Documento com valores de ISS para Empresa sem ISS e ou Histórico não configurado. Histórico: " +
       std::to_string(h.GetCodigo()));
  return false;
}

// Base 1000.00 at 3 gives 30.00, so an informed 30.50 passes and 31.00 does not. A zero rate is
// not checked, since it would make every informed tax look wrong.
void TValidacoes::ValidarCalculoIss() {
  double aliquota = iss_->GetALIQ_ISS();
  double calculado = iss_->GetVL_BC_ISS() * aliquota / 100;
  double valor = iss_->GetVL_ISS();
  if (difere(calculado, valor, kToleranciaCalculoIss) && acima(aliquota) && !Empresa()->GetSimplesNacional())
    Erro("'Base ISS' x 'Aliquota' não fecha com 'Valor ISS'. Valor Calculado: " + formatarDecimalGeral(calculado) +
         " - Valor ISS: " + formatarDecimalGeral(valor));
}

// The registration is compared as text, so an empty one or a plain 0 leaves the company out of the
// rule.
void TValidacoes::ValidarIssRetido() {
  TDadosEmpresa* e = Empresa();
  if (e->GetCodigoMunicipio() != kMunicipioIssRetido || !(e->GetInscricaoMunicipal() > "0") || UfEmpresa() != "SC")
    return;
  double retido = iss_->GetVL_ISS_RET();
  double valor = iss_->GetVL_ISS();
  // Retention is optional, but when present it must cover the whole ISS: with a tax of 30.00, a
  // retained 15.00 is an error and a retained 0 is not.
  if (difere(valor, retido) && acima(retido))
    Erro("'ISS Retido' diferente do calculado. ISS Retido: " + formatarDecimalGeral(retido) +
         " - Valor Calculado: " + formatarDecimalGeral(valor));
}

// Two rules share one sum. Under a history of ISS only, base, substitution and exempt amounts must
// equal the document value. With materials and subcontracting added, the total must never exceed
// it: 700.00 + 100.00 + 250.00 in a document of 1000.00 is an error.
void TValidacoes::ValidarSomaValoresIss() {
  double valor = documento_->GetVL_DOC();
  double base = iss_->GetVL_BC_ISS();
  double soma = base + iss_->GetVL_BC_ISS_ST() + iss_->GetVL_ISENT_OUT();
  if (difere(soma, valor) && historico(dadosBase_).GetExclusivoIss())
    Aviso("A soma 'Base ISS' + 'Isentas' + 'Substituicao' não é igual ao 'Valor Contábil' - 'Lançamento Exclusivo "
          "ISS'. Valor Calculado: " +
          formatarDecimalGeral(soma) + " - Valor Contábil: " + formatarDecimalGeral(valor));
  double total = iss_->GetVL_MAT_APL() + iss_->GetVL_SUB_EMPR() + soma;
  // The difference keeps its sign, so a total below the document value is accepted; a document may
  // also hold amounts outside ISS.
  if (acima(total - valor))
    Erro("A Soma dos Valores de ISS não pode ser maior que o 'Valor Contábil'. Valor Calculado: " +
         formatarDecimalGeral(total) + " - Valor Contábil: " + formatarDecimalGeral(valor));
  if (acima(base - valor))
    Erro("'Base ISS' não pode ser maior que 'Valor Contábil'. Base ISS: " + formatarDecimalGeral(base) +
         " - Valor Contábil: " + formatarDecimalGeral(valor));
}

// The ISS base has to fit within the document's other ICMS amounts; a smaller base is fine, as the
// rest may come from something else.
void TValidacoes::ValidarBaseIssOutras() {
  double base = iss_->GetVL_BC_ISS();
  double outras = documento_->GetVL_OUT_ICMS();
  if (acima(base - outras))
    Erro("'Base ISS' não pode ser maior que 'Outras ICMS'. Base ISS: " + formatarDecimalGeral(base) +
         " - Outras ICMS: " + formatarDecimalGeral(outras));
}

// Concerns sales with a coupon of a numbered register. Only a base above the coupon's ISSQN total
// is reported, not one below it.
void TValidacoes::ValidarBaseIssCupom() {
  if (!Venda() || !documentoSaida_ || !documentoSaida_->GetCupomFiscal()) return;
  const TCupomFiscal& cupom = *documentoSaida_->GetCupomFiscal();
  double base = iss_->GetVL_BC_ISS();
  double issqn = cupom.GetTotalS();
  if (acima(base - issqn) && cupom.GetECF_CX() != 0)
    Erro("'Base ISS' diferente do que 'ISSQN' em 'CUPOM FISCAL/PDV/ECF'. Base ISS: " + formatarDecimalGeral(base) +
         " - ISSQN: " + formatarDecimalGeral(issqn));
}

// A base equal to the whole document value marks a document of services alone.
void TValidacoes::ValidarCfopServicoExclusivo() {
  int32_t cfop = documento_->GetCFOP();
  if (abaixo(std::abs(iss_->GetVL_BC_ISS() - documento_->GetVL_DOC())) && umDe(cfop, {5933, 6933}) &&
      umDe(documento_->GetCodigoEspecie(), {7, 57}))
    Erro("'CFOP' inválido para saída exclusiva de serviços. CFOP:" + std::to_string(cfop));
}
