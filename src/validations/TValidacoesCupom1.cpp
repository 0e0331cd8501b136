// The cash-register coupon of a sale: series, numbers and sequence against the
// register's counters, observations, the reduction totals against the gross
// sale, the value and the ICMS amounts, and the accounts of a cash amount.
#include "HistoricoCarregado1.h"
#include "Numeros1.h"
#include "TCupomFiscal1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TDocumentoSaida1.h"
#include "TLancamentoPadrao1.h"
#include "TValidacoes1.h"

namespace {

// Compares a sale's cash-register coupon with its document and reports each mismatch through Erro
// or Aviso. ValidarCupomFiscal parks the coupon in cupomFiscal_, runs the checks in a fixed order
// and clears the member at the end; the helpers read it without a null test, so they depend on
// that call. ValidarVendaBrutaCupom also yields the document value, perhaps less the coupon's AT
// total, and the ICMS and cash checks after it measure against that result. Amounts are compared
// with a tolerance, not for exact equality.
std::string numero(double valor) { return formatarDecimalGeral(valor); }

// Match: strictly closer than the tolerance.
bool confere(double a, double b) { return abaixo(std::fabs(a - b)); }

}  // namespace

// Leaves without a message unless the document is a sale that has a coupon. The value from
// ValidarVendaBrutaCupom has to be obtained before the ICMS and cash checks, which take it as
// their limit.
void TValidacoes::ValidarCupomFiscal() {
  if (!Venda() || !documentoSaida_ || !documentoSaida_->GetCupomFiscal()) return;
  cupomFiscal_ = documentoSaida_->GetCupomFiscal();
  ValidarSerieCupom();
  ValidarNumeroCupom();
  ValidarSequenciaCupom();
  ValidarObservacaoCupom();
  ValidarTotalFinalCupom();
  ValidarTotalizadoresCupom(cupomFiscal_->GetVL_BRT());
  double valor = ValidarVendaBrutaCupom(documento_->GetVL_DOC());
  ValidarValoresIcmsCupom(valor);
  ValidarValorVistaCupom(valor);
  ValidarContasValorVista();
  cupomFiscal_ = nullptr;
}

// The exact text "ECF" marks a generic series. It lifts the series and number checks, allows
// observations and forces the sequence to zero.
bool TValidacoes::SerieGenericaEcf() const { return documento_->GetSER() == "ECF"; }

void TValidacoes::ValidarSerieCupom() {
  if (SerieGenericaEcf()) return;
  std::string serie = documento_->GetSER();
  // The series is compared as a number, and text that is no integer reads as 0. Series "3" matches
  // register 3, while "A" could match only register 0.
  if (cupomFiscal_->GetECF_CX() != lerInteiro32Def(serie, 0))
    Erro("'Série' deve conter 'Número do Equipamento' CUPOM FISCAL/PDV/ECF. Série: " + serie +
         " - Número do Equipamento: " + std::to_string(cupomFiscal_->GetECF_CX()));
}

void TValidacoes::ValidarNumeroCupom() {
  if (SerieGenericaEcf()) return;
  int64_t numeroDocumento = documento_->GetNUM_DOC();
  if (numeroDocumento != static_cast<int64_t>(cupomFiscal_->GetNUM_COO_INI()))
    Erro("'Número do Documento' deve ser igual ao 'Número Inicial' do CUPOM FISCAL/PDV/ECF. Número do Documento: " +
         std::to_string(numeroDocumento) + " - Número Inicial: " + std::to_string(cupomFiscal_->GetNUM_COO_INI()));
}

// The sequence holds the last coupon number only when the coupon spans several. From 120 to 150 it
// must be 150; from 120 to 120 it must be 0.
void TValidacoes::ValidarSequenciaCupom() {
  uint32_t sequencia = documentoSaida_->GetNUM_DOC_FIN();
  if (SerieGenericaEcf()) {
    if (sequencia != 0)
      Erro("'Sequência do Documento' deve estar zerada conforme informação do CUPOM FISCAL/PDV/ECF");
    return;
  }
  if (cupomFiscal_->GetNUM_COO_FIN() == cupomFiscal_->GetNUM_COO_INI()) {
    if (sequencia != 0)
      Erro("'Sequência do Documento' deve estar zerada já que o 'Número Inicial' e 'Numero Final' do CUPOM "
           "FISCAL/PDV/ECF são iguais");
  } else if (sequencia != cupomFiscal_->GetNUM_COO_FIN()) {
    Erro("'Sequência do Documento' deve ser igual ao 'Número Final' do CUPOM FISCAL/PDV/ECF");
  }
}

void TValidacoes::ValidarObservacaoCupom() {
  if (!SerieGenericaEcf() && !documento_->GetOBS().empty())
    Erro("Lançamento de CUPOM FISCAL/PDV/ECF não deve ter conteúdo em 'Observações'");
}

void TValidacoes::ValidarTotalFinalCupom() {
  double total = cupomFiscal_->GetGT_FIN();
  double bruta = cupomFiscal_->GetVL_BRT();
  // Only a final total below the gross sale is an error: 900 against 1000 is reported, 1000
  // against 1000 is not.
  if (acima(bruta - total))
    Erro("'Valor Total Final' não pode ser menor que o 'Valor da Venda Bruta' do CUPOM FISCAL/PDV/ECF. Valor Total "
         "Final: " +
         numero(total) + " - Valor da Venda Bruta: " + numero(bruta));
}

double TValidacoes::ValidarTotalizadoresCupom(double vendaBruta) {
  const TCupomFiscal& c = *cupomFiscal_;
  double at = c.GetTotalAT();
  // The AT, AS and AO totals are subtracted and the others added, with the ICMS base coming from
  // the document rather than the coupon. With F at 100, AT at 5 and the rest at zero, k is 95.
  double k = c.GetTotalF() + c.GetTotalI() + c.GetTotalN() + c.GetTotalS() + c.GetTotalIOF() + c.GetTotalCanT() +
             c.GetTotalDT() - at + c.GetTotalCanS() + c.GetTotalDS() - c.GetTotalAS() + c.GetTotalCanO() +
             c.GetTotalDO() - c.GetTotalAO() + documento_->GetVL_BC_ICMS();
  if (!difere(vendaBruta, k)) return vendaBruta;
  // Second accepted form: the gross sale still contains AT, so it exceeds k by exactly that
  // amount. With k 95 and AT 5, a gross of 100 passes and 97 is reported.
  if (difere(vendaBruta - k - at, 0)) {
    Erro("Valores de CUPOM FISCAL/PDV/ECF estão incoerentes");
    return vendaBruta;
  }
  return acima(vendaBruta - at) ? vendaBruta - at : vendaBruta;
}

// Works out the net sale from the gross and returns the value the later checks must use. A
// mismatch is only a warning and leaves the document value unchanged.
double TValidacoes::ValidarVendaBrutaCupom(double valorContabil) {
  const TCupomFiscal& c = *cupomFiscal_;
  double at = c.GetTotalAT();
  double calculo = c.GetValorVendaBruta() - c.GetTotalCanT() - c.GetTotalCanS() - c.GetTotalDT() - c.GetTotalDS() +
                   at + c.GetTotalAS();
  if (!difere(calculo, valorContabil)) return valorContabil;
  // Here the document value counts AT once more than the calculation does, so AT is taken off the
  // result. Gross 100 with AT 5 gives 105; a document of 105 is returned as is, and one of 110
  // comes back as 105.
  if (confere(calculo + at, valorContabil)) return valorContabil - at;
  Aviso("'Valor da Venda Bruta' - 'Cancelamentos' - 'Descontos' + 'Acréscimos' de CUPOM FISCAL/PDV/ECF, deve ser "
        "igual ao 'Valor Contábil'. Valor Cálculo:" +
        numero(calculo) + " - Valor Contábil:" + numero(valorContabil));
  return valorContabil;
}

void TValidacoes::ValidarValoresIcmsCupom(double valorContabil) {
  double soma = documento_->GetVL_BC_ICMS() + documento_->GetVL_ISENT_ICMS() + documento_->GetVL_OUT_ICMS();
  if (difere(soma, valorContabil))
    Aviso("'Base' + 'Isentas' + 'Outras' de ICMS deve ser igual ao 'Valor Contábil'. Valor Cálculo:" + numero(soma) +
          " - Valor Contábil:" + numero(valorContabil));
}

void TValidacoes::ValidarValorVistaCupom(double valorContabil) {
  double vista = cupomFiscal_->GetVL_A_VISTA();
  // The first test keeps a coupon without a cash amount out of the comparison, even when the
  // document value is negative.
  if (acima(vista) && acima(vista - valorContabil))
    Erro("O 'Valor a Vista' não pode ser maior que o 'Valor Contábil' do CUPOM FISCAL/PDV/ECF. Valor a Vista: " +
         numero(vista) + " - Valor Contábil: " + numero(valorContabil));
}

// The two accounts are checked independently, so one coupon can raise both messages. A standard
// booking that is not loaded counts as a missing debit account.
void TValidacoes::ValidarContasValorVista() {
  if (!acima(cupomFiscal_->GetVL_A_VISTA())) return;
  if (Empresa()->GetContaCaixa() == 0)
    Erro("Falta configuração contábil da conta 'Caixa' para informar 'Valor a Vista' no CUPOM FISCAL/PDV/ECF");
  const TLancamentoPadrao* lancamento = lancamentoCarregado(dadosBase_);
  if (!lancamento || lancamento->GetContaDebitoValorContabil() == 0)
    Erro("Falta 'Conta Débito Contábil' do 'Valor Contábil', pois foi informado valor em 'Valor a Vista' do CUPOM "
         "FISCAL/PDV/ECF");
}
