// The rules of one CFOP against the CFOP table, the direction of the document,
// the company and the states; the document, item and issuer CFOPs go through them.
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDadosEmpresa1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TValidacoes1.h"
#include "UtilitariosFiscais1.h"

using regras::umDe;

void TValidacoes::ValidarCfopCadastrado(uint32_t cfop) {
  // Without a database no CFOP can be confirmed, so each one is reported as not registered.
  if (!dadosBase_ || !dadosBase_->ExisteCfop(formatarNumero(cfop)))
    Erro("CFOP do Documento não está cadastrado: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopAgrupador(uint32_t cfop) {
  // A converted code ending in 0 is a group heading: 510 is refused, 512 passes.
  if (converterCfopAntigo(cfop) % 10 == 0)
    Erro("Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopSaida(uint32_t cfop) {
  uint16_t antigo = converterCfopAntigo(cfop);
  // Both ends are accepted, 511 and 799. ValidarCfopDocumento also uses this range for the
  // issuer's CFOP on purchases.
  if (antigo < 511 || antigo > 799)
    Erro("Código Fiscal de Operações inválido para Saídas. CFOP: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopEntrada(uint32_t cfop) {
  uint16_t antigo = converterCfopAntigo(cfop);
  // The range starts at 110, but that code itself is still caught by ValidarCfopAgrupador because
  // it ends in 0.
  if (antigo < 110 || antigo > 399)
    Erro("Código Fiscal de Operações Inválido para Entradas. CFOP: " + formatarNumero(cfop));
}

// The document's CFOP: the table and the company, then the direction's rules.
void TValidacoes::ValidarCfop(uint32_t cfop) {
  // No check stops the next, so one CFOP can collect several messages.
  ValidarCfopCadastrado(cfop);
  ValidarCfopAgrupador(cfop);
  ValidarCfopConsolidacaoIcms(cfop);
  if (Venda()) {
    ValidarCfopSaida(cfop);
    ValidarCfopServico(cfop);
  } else {
    ValidarCfopEntrada(cfop);
    ValidarCfopUf(cfop);
    ValidarCfopIcmsRetido(cfop);
  }
}

void TValidacoes::ValidarCfopConsolidacaoIcms(uint32_t cfop) {
  // These four codes are compared as informed, not in converted form.
  if (umDe(static_cast<int32_t>(cfop), {1602, 1605, 5602, 5605}) && !Empresa()->GetConsolidacaoIcms())
    Erro("Código Fiscal de Operações inválido para Empresa não configurada para Consolidação de ICMS: " +
         formatarNumero(cfop));
}

void TValidacoes::ValidarCfopServico(uint32_t cfop) {
  if (UfEmpresa() != "MT" && documento_->GetServico() && (cfop == 5933 || cfop == 6933))
    Erro("Código Fiscal de Operação inválido para Nota Fiscal de Serviços: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopUf(uint32_t cfop) {
  int32_t situacao = documento_->GetCOD_SIT();
  // Situation 11 exempts service documents only; the other two conditions exempt on their own.
  if (DocumentoSemEfeito(situacao) || (documento_->GetServico() && situacao == 11) ||
      EspecieTransporte(documento_->GetCodigoEspecie()))
    return;
  uint16_t antigo = converterCfopAntigo(cfop);
  // Without a participant the operation counts as one between states.
  if (documento_->GetParticipante() && UfEmpresa() == UfParticipante()) {
    // Only the upper end needs testing, as ValidarCfopEntrada already reports converted codes
    // below 110.
    if (antigo > 199)
      Erro("Código Fiscal de Operações inválido para operação dentro do estado: " + formatarNumero(cfop));
  } else if (documento_->GetIND_EMIT() != 0 && antigo < 200 &&
             !umDe(static_cast<int32_t>(cfop), {1126, 1128, 1407, 1556, 1653})) {
    // Reached only when IND_EMIT is not 0. The listed codes are exceptions: 1556 is accepted
    // between states although it begins with 1.
    Erro("Código Fiscal de Operações inválido para operação interestadual: " + formatarNumero(cfop));
  }
}

void TValidacoes::ValidarCfopIcmsRetido(uint32_t cfop) {
  if (!documentoEntrada_) return;
  // Dropping the last digit compares whole groups: 17 covers converted codes 170 to 179.
  int32_t antigo = converterCfopAntigo(cfop) / 10;
  // The same on the unconverted code: 1653 gives 165, which stands for 1650 to 1659.
  int32_t grupo = static_cast<int32_t>(cfop / 10);
  if (antigo == 17 || antigo == 27 || umDe(grupo, {165, 166, 265, 266, 365}) ||
      umDe(static_cast<int32_t>(cfop), {1910, 1949, 2910, 2949}))
    return;
  // Either the base or the tax amount is enough to make the CFOP incompatible.
  if (acima(documentoEntrada_->GetVL_BC_ICMS_ST_RET()) || acima(documentoEntrada_->GetVL_ICMS_ST_RET()))
    Erro("Existem valores de ICMS Retido por Subst.Tributária com CFOP incompatível: " + formatarNumero(cfop));
}
