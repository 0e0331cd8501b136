// The invoice and its instalments, the passenger tickets of a transport sale
// and the daily movement summaries of a SPED sale with their cancelled numbers.
#include <vector>

#include "Numeros1.h"
#include "TCupomFiscal1.h"
#include "TDadosBase1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaidaSped1.h"
#include "TTransporte1.h"
#include "TValidacoes1.h"

namespace {

// Checks a document's instalments, the origin towns of its passenger tickets and its daily
// movement summaries. ValidarFaturas goes on to the instalments only if ValidarFaturasObrigatorias
// finds some, then compares their sum with the document value net of retentions. Tickets and
// summaries are reached by casting the document to the SPED sale class, so other documents pass
// through without a message. Each summary's list of cancelled numbers is split, converted and
// compared with the summary's own number range.
constexpr int32_t kTituloOutros = 99;
constexpr int32_t kFaturaComParcelas = 2;

}  // namespace

void TValidacoes::ValidarFaturas() {
  if (!ValidarFaturasObrigatorias()) return;
  double soma = 0;
  for (const auto& parcela : documento_->GetFaturamentos()) {
    ValidarDescricaoTitulo(*parcela);
    soma += parcela->GetVL_PARC();
  }
  ValidarTotalFaturas(soma);
}

// The result says whether there are instalments to check, not whether the document is valid. It is
// false for an empty list even when no error was raised, which stops ValidarFaturas from comparing
// a sum of zero.
bool TValidacoes::ValidarFaturasObrigatorias() {
  if (!documento_->GetFaturamentos().empty()) return true;
  // Missing invoices are an error only when all four conditions hold, and companies in SC are
  // exempt.
  if (Empresa()->GetGeracaoSped() == 1 && regMagSRF_ && regMagSRF_->GetTIP_FAT() == kFaturaComParcelas &&
      UfEmpresa() != "SC")
    Erro("Faltam registros de Fatura para Empresa configurada para 'Geração SPED'");
  return false;
}

void TValidacoes::ValidarDescricaoTitulo(const TFaturamento& parcela) {
  if (parcela.GetIND_TIT() == kTituloOutros && parcela.GetDESC_TIT().empty())
    Aviso("Falta 'Descrição complementar do título de crédito' em Fatura");
}

void TValidacoes::ValidarTotalFaturas(double soma) {
  double referencia = documento_->GetVL_DOC() - documento_->GetTotalRetencoes();
  // Purchases also deduct Funrural: 1000 less 50 of retentions and 15 of Funrural leaves 935 for
  // the instalments to add up to. A sum above or below that gives a warning.
  if (Compra() && documentoEntrada_) referencia -= documentoEntrada_->GetVL_FUNR();
  if (difere(soma, referencia))
    Aviso("Diferença entre a soma das parcelas do faturamento em relação ao 'Valor Contábil'. Soma Parcelas: " +
          formatarDecimalGeral(soma) +
          " - Valor Contábil(Considerando Retenções e Funrural): " + formatarDecimalGeral(referencia));
}

// The tickets a SPED transport sale read.
void TValidacoes::ValidarBilhetePassagem() {
  if (!Venda() || !documentoSped_) return;
  auto* venda = dynamic_cast<TDocumentoSaidaSped*>(documento_);
  if (!venda) return;
  for (const auto& bilhete : venda->GetBilhetesPassagem())
    ValidarMunicipioCadastrado(bilhete->GetCOD_MUN_ORIG(), "Código IBGE Município Origem - Bilhete Passagem");
}

void TValidacoes::ValidarMunicipioCadastrado(const std::string& codigo, const std::string& rotulo) {
  // A missing base has the same effect as an unknown town: the code is reported.
  if (!dadosBase_ || !dadosBase_->ExisteMunicipio(codigo))
    Erro("'" + rotulo + "' não encontrado no cadastro de Municípios. Código Município: " + codigo);
}

void TValidacoes::ValidarResumoDiario() {
  // A sale read from SPED registers; no other document has the view.
  if (!Venda() || !documento_->GetSped()) return;
  auto* venda = dynamic_cast<TDocumentoSaidaSped*>(documento_);
  if (!venda) return;
  for (const auto& resumo : venda->GetResumosDiarios()) {
    ValidarCstIcmsCadastrado(formatarCodigo(static_cast<uint16_t>(resumo->GetCST_ICMS())));
    ValidarCfop(static_cast<uint32_t>(resumo->GetCFOP()));
    ValidarDocumentosCanceladosResumo(*resumo);
  }
}

void TValidacoes::ValidarDocumentosCanceladosResumo(const TResumoDiario& resumo) {
  std::string texto = resumo.GetNUM_DOC_CANC();
  if (texto.empty()) return;
  int64_t inicial = lerInteiroInicial64(resumo.GetNUM_DOC());
  int64_t final = lerInteiroInicial64(resumo.GetNUM_DOC_FIN());
  // A final number of 0 or equal to the first means the summary covers one document. The cancelled
  // numbers are still examined after this message.
  if (final == 0 || final == inicial)
    Erro("'Documentos Cancelados' do Resumo de Movimento Diário não devem ser informados para um único documento");

  // Commas become line breaks so that one split handles both separators.
  for (char& c : texto)
    if (c == ',') c = '\n';
  std::vector<int64_t> numeros;
  // An entry that is no integer becomes 0, the value the loop treats as invalid: "12,x" yields 12
  // and 0.
  for (const std::string& entrada : dividirLinhas(texto)) numeros.push_back(lerInteiro64Def(entrada, 0));

  for (size_t i = 0; i < numeros.size(); ++i) {
    int64_t n = numeros[i];
    bool haProximo = i + 1 < numeros.size();
    // The last entry is paired with itself, so it has no order to break.
    int64_t m = haProximo ? numeros[i + 1] : n;
    // An invalid neighbour says nothing of the order: one message per fault.
    if (n == 0 || m == 0)
      Erro("Valor Inválido para 'Documentos Cancelados' no Resumo de Movimento Diário");
    else if (haProximo && m < n)
      Erro("Sequência Inválida para 'Documentos Cancelados' no Resumo de Movimento Diário");
    // Both ends belong to the range, and this test is separate from the order test. With 10 to 20,
    // the list 12, 11, 25 gives an order error at 12 and a range error at 25; a repeated number
    // breaks neither rule.
    if (n < inicial || n > final)
      Erro("Número informado em 'Documentos Cancelados' no Resumo de Movimento Diário está fora da faixa de "
           "sequência. Número: " +
           std::to_string(n) + " - Sequencia: " + std::to_string(inicial) + ":" + std::to_string(final));
  }
}
