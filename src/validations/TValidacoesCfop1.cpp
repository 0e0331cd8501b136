// The rules of one CFOP against the CFOP table and the direction of the
// document; the document, item and issuer CFOPs go through them.
#include "TDadosBase1.h"
#include "TValidacoes1.h"
#include "UtilitariosFiscais1.h"

void TValidacoes::ValidarCfopCadastrado(uint32_t cfop) {
  if (!dadosBase_ || !dadosBase_->ExisteCfop(formatarNumero(cfop)))
    Erro("CFOP do Documento não está cadastrado: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopAgrupador(uint32_t cfop) {
  if (converterCfopAntigo(cfop) % 10 == 0)
    Erro("Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopSaida(uint32_t cfop) {
  uint16_t antigo = converterCfopAntigo(cfop);
  if (antigo < 511 || antigo > 799)
    Erro("Código Fiscal de Operações inválido para Saídas. CFOP: " + formatarNumero(cfop));
}

void TValidacoes::ValidarCfopEntrada(uint32_t cfop) {
  uint16_t antigo = converterCfopAntigo(cfop);
  if (antigo < 110 || antigo > 399)
    Erro("Código Fiscal de Operações Inválido para Entradas. CFOP: " + formatarNumero(cfop));
}

// The document CFOP's own rules come with the CFOP rules of their own.
void TValidacoes::ValidarCfop(uint32_t) {}
