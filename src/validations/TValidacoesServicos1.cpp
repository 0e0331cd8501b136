// The service items of a document against its model, the history's PIS/COFINS
// setting, the value, ISS and INSS retention; and a sale's CSLL rate records
// against the history and the value.
#include "HistoricoCarregado1.h"
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TDocumentoSaida1.h"
#include "TIpi1.h"
#include "TItem1.h"
#include "TLancamentoPadrao1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"

using regras::umDe;

namespace {

constexpr int32_t kRetencaoInss = 1;

std::string numero(double valor) { return formatarDecimalGeral(valor); }

}  // namespace

// Sums the items in a first pass, checks them one by one in a second, and then holds the sums
// against the document. A document without service items skips everything, including the model
// check.
void TValidacoes::ValidarServicos() {
  TStringList* itens = documento_->GetItensServico();
  if (itens->Count() == 0) return;
  // Created anew on each call, so a repeated code is looked for within one document only.
  TStringList vistos(true);
  double valor = 0, base = 0, iss = 0, inss = 0;
  for (int i = 0; i < itens->Count(); ++i) {
    // The list hands out untyped objects, so the cast relies on it holding nothing but TItemServ.
    auto* item = static_cast<TItemServ*>(itens->Objects(i));
    valor += item->GetVL_ITEM();
    base += item->GetVL_BC_ISS();
    iss += item->GetVL_ISS();
    inss += item->GetVL_RET_INSS();
  }
  for (int i = 0; i < itens->Count(); ++i) {
    auto& item = *static_cast<TItemServ*>(itens->Objects(i));
    ValidarServicoDuplicado(vistos, item.GetCOD_ITEM());
    ValidarValorItemServico(item.GetVL_ITEM());
    ValidarBaseCreditoServico(item.GetNAT_BC_CRED());
    // Not a check: the item's account, turned into text, and its value are passed on for the
    // totals per account, once per item and call.
    SomarValorItensConta(formatarNumero(static_cast<uint32_t>(item.GetCOD_CTA())), item.GetVL_ITEM());
  }
  ValidarModeloServicos();
  ValidarTotalServicos(valor);
  ValidarIssServicos(iss);
  ValidarBaseIssServicos(base);
  ValidarInssServicos(inss);
}

void TValidacoes::ValidarServicoDuplicado(TStringList& vistos, const std::string& codigo) {
  // The test must precede the Add, or each code would find itself. The codes A, B, A, A give two
  // warnings, one for each repeat.
  if (vistos.Contem(codigo)) Aviso("Um Serviço foi informado mais de uma vez na mesma nota. Código Serviço: " + codigo);
  vistos.Add(codigo);
}

// Only models 6, 91 and 99 demand a value; items of other models may stay at zero.
void TValidacoes::ValidarValorItemServico(double valor) {
  if (umDe(documento_->GetCodigoEspecie(), {6, 91, 99}) && abaixo(valor))
    Erro("Valor do Item de Serviço deve ser informado");
}

// Applies to operations other than sales, and only when the document's Sped flag is off. A nature
// of 0 counts as not filled in.
void TValidacoes::ValidarBaseCreditoServico(int32_t natureza) {
  if (Venda() || documento_->GetSped()) return;
  const THistorico& historico = historicoCarregado(dadosBase_);
  if (historico.GetPisCofins() && natureza == 0)
    Erro("Quando Histórico definido para PIS/COFINS, deve ser informado campo 'Base Cálculo Crédito' no "
         "detalhamento de Itens de Serviço. Histórico: " +
         std::to_string(historico.GetCodigo()));
}

// Both directions share the text but not the severity: a sale gets a warning, other operations an
// error.
void TValidacoes::ValidarModeloServicos() {
  int32_t especie = documento_->GetCodigoEspecie();
  std::string texto =
      "Documento com Detalhamento de Serviços para modelo que não necessita. Modelo: " + NomeModeloDocumento(especie);
  if (Venda()) {
    // On a sale, models 1 and 55 may carry services only with an ISS base above zero.
    bool aceito = umDe(especie, {6, 91, 99}) ||
                  (umDe(especie, {1, 55}) && iss_ && acima(iss_->GetVL_BC_ISS()));
    if (!aceito) Aviso(texto);
    return;
  }
  // Here models 1 and 55 pass without an ISS base, while model 6 depends on the CFOP: it passes
  // with 1933 and fails with 1102.
  if (!umDe(especie, {1, 55, 91, 99}) && !umDe(documento_->GetCFOP(), {1933, 2933})) Erro(texto);
}

// Models 1 and 55 are not compared. For the others, items plus ICMS should make up the value:
// items of 90 and an ICMS of 10 fit a value of 100.
void TValidacoes::ValidarTotalServicos(double total) {
  if (umDe(documento_->GetCodigoEspecie(), {1, 55})) return;
  double valor = documento_->GetVL_DOC();
  double icms = documento_->GetVL_ICMS();
  double outras = documento_->GetVL_OUT_ICMS();
  // The second test leaves the items out: a value made of ICMS and other
  // amounts passes whatever the items add up to.
  if (difere(valor - total - icms, 0) && difere(valor, icms + outras))
    Aviso("Total do Detalhamento de Itens de Serviços não fecha com 'Valor Contábil'. Total Detalhamento: " +
          numero(icms + outras) + " - Valor Contábil: " + numero(valor));
}

void TValidacoes::ValidarIssServicos(double iss) {
  // A document without an ISS record counts as zero, so a sale whose items carry ISS is then
  // warned about.
  double documento = iss_ ? iss_->GetVL_ISS() : 0.0;
  if (Venda() && difere(iss, documento))
    Aviso("Soma de ISS do Detalhamento de Itens de Serviço não fecha com ISS do Documento. Total Detalhamento: " +
          numero(iss) + " - Valor Documento: " + numero(documento));
}

// Stricter than the check of the ISS itself: a difference in the base is an error, but companies
// under Simples Nacional are exempt.
void TValidacoes::ValidarBaseIssServicos(double base) {
  double documento = iss_ ? iss_->GetVL_BC_ISS() : 0.0;
  if (Venda() && difere(base, documento) && !Empresa()->GetSimplesNacional())
    Erro("Soma das Bases de ISS do Detalhamento de Itens de Serviço não fecha com Base de ISS do Documento. Total "
         "Detalhamento: " +
         numero(base) + " - Valor Documento: " + numero(documento));
}

// Each INSS retention is compared on its own with the sum of all items. Without such a retention
// nothing is compared.
void TValidacoes::ValidarInssServicos(double inss) {
  for (const auto& retencao : documento_->GetRetencoes())
    if (retencao->GetTIP_RET() == kRetencaoInss && difere(inss, retencao->GetVL_RET()))
      Erro("Soma de retenção de INSS do Detalhamento de Itens de Serviço não fecha com o valor informado nas "
           "Retenções. Total Detalhamento: " +
           numero(inss) + " - Valor Retenções: " + numero(retencao->GetVL_RET()));
}

void TValidacoes::ValidarCsll() {
  // Only a sale has the records; any other operation reaches no sales view.
  if (Compra() || !documentoSaida_ || documentoSaida_->GetDetalhesCSLL().empty()) return;
  // The bases are summed only when the history accepts CSLL records, so a wrong history yields one
  // error and not a second about the sum.
  if (!ValidarHistoricoCsll()) return;
  double soma = 0;
  for (const auto& detalhe : documentoSaida_->GetDetalhesCSLL()) soma += detalhe->GetVL_BC_CSLL();
  ValidarBaseCsll(soma);
}

// Both history settings are needed; one alone still gives the error and false, which ends
// ValidarCsll.
bool TValidacoes::ValidarHistoricoCsll() {
  const THistorico& historico = historicoCarregado(dadosBase_);
  if (historico.GetConfiguraIrpjCsll() && historico.GetCsll()) return true;
  Erro("Informados registros de CSLL para Histórico não configurado. Histórico: " +
       std::to_string(historico.GetCodigo()));
  return false;
}

void TValidacoes::ValidarBaseCsll(double soma) {
  // IPI and ICMS-ST are taken off the value before comparing, a missing record counting as zero.
  // For a document of 115 with an IPI of 10 and an ICMS-ST of 5, the CSLL bases must add up to
  // 100.
  double referencia = documento_->GetVL_DOC() - (ipi_ ? ipi_->GetVL_IPI() : 0.0) -
                      (icmsST_ ? icmsST_->GetVL_ICMS_ST() : 0.0);
  if (difere(soma, referencia))
    Erro("A Soma do 'Valor da Base de Cálculo' do Detalhamento Alíquotas CSLL não fecha com 'Valor Contábil'. Total "
         "Detalhamento: " +
         numero(soma) + " - Valor Contábil: " + formatarDouble(referencia, 2));
}
