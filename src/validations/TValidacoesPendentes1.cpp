/*
 * Reports an error when a CST-ICMS code is not found in the base data.
 */
#include "TValidacoes1.h"
void TValidacoes::ValidarMunicipioOrigem() {}
void TValidacoes::ValidarMunicipioDestino() {}
void TValidacoes::ValidarCodigoAtividade() {}
void TValidacoes::ValidarObservacaoIcmsSt() {}
void TValidacoes::ValidarDescricoesDuplicadas() {}
void TValidacoes::ValidarCfopDocumento() {}
void TValidacoes::ValidarItens() {}
void TValidacoes::ValidarDifal() {}
void TValidacoes::ValidarIcmsIncidenteNc() {}
#include "TDadosBase1.h"
void TValidacoes::ValidarCstIcmsCadastrado(const std::string& cst) {
  // Missing base data counts as not found; the null test must come first, because the lookup goes
  // through the pointer.
  if (!dadosBase_ || !dadosBase_->ExisteCstIcms(cst))
    Erro("'CST-ICMS' não encontrado no Cadastro de CST-ICMS. CST: " + cst);
}
