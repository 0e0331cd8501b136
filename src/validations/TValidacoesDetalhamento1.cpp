// The item detail of documents without SPED registers against the document's
// model, the company's and the history's item-detail settings and the value.
#include "HistoricoCarregado1.h"
#include "Numeros1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TIpi1.h"
#include "TItem1.h"
#include "TLancamentoPadrao1.h"
#include "TValidacoes1.h"

namespace {

// Checks the items of a document that was not read from SPED registers, one by one and then as a
// whole. ValidarDetalhamentoItens first adds up the document's charges and the items' values, IPI
// and discounts, then sends each item through the field checks. Several of these apply only to the
// models accepted by modeloComDetalhamento. The total and configuration checks need a loaded
// history, while the model check runs whenever there are items to check.
constexpr double kToleranciaQuantidade = 0.00099;
// The constructor takes a count and a character, giving fourteen zeros. Braces instead of
// parentheses would build a two-character string.
const std::string kCodigoZerado(14, '0');

// The models whose documents carry item detail.
bool modeloComDetalhamento(int32_t especie) { return especie == 1 || especie == 55; }

}  // namespace

using regras::umDe;

void TValidacoes::ValidarDetalhamentoItens() {
  TStringList* itens = documento_->GetItens();
  if (documento_->GetSped() || itens->Count() == 0) return;
  const TDocumento& d = *documento_;
  // Document-level amounts that the items do not carry. The document discount is added here while
  // the item discounts are subtracted in ValidarTotalItens, so equal discounts of 10 on both sides
  // cancel out.
  double total = d.GetVL_DESC() - d.GetVL_ABAT_NT() + d.GetVL_FRT() + d.GetVL_SEG() + d.GetVL_OUT_DA() +
                 d.GetValorPisCofins() + d.GetAPR_CRED_ATIV_IMOB() + d.GetTRANS_CRED() + d.GetCOMPL_VL_NF_ICMS() +
                 d.GetVL_SERV_NT();
  // Only a purchase adds the retained ICMS ST, as the field belongs to the entry document.
  if (Compra() && documentoEntrada_) total += documentoEntrada_->GetVL_ICMS_ST_RET();
  double ipi = 0, descontos = 0;
  for (int i = 0; i < itens->Count(); ++i) {
    auto* item = static_cast<TItem*>(itens->Objects(i));
    total += item->GetVL_ITEM();
    ipi += item->GetVL_IPI();
    descontos += item->GetVL_DESC();
  }
  TIcmsST* st = d.GetIcmsST();
  // The items are compared with the document value without its ICMS ST: 1100 with 100 of ST gives
  // a reference of 1000. A document without an ST record deducts nothing.
  double referencia = d.GetVL_DOC() - (st ? st->GetVL_ICMS_ST() : 0.0);

  ValidarDetalhamentoSrf(*itens);
  for (int i = 0; i < itens->Count(); ++i) {
    auto& item = *static_cast<TItem*>(itens->Objects(i));
    ValidarNcmItem(item);
    ValidarNcmInformado(item.GetCOD_NCM());
    ValidarCodigoItem(item.GetCOD_ITEM());
    ValidarQuantidadeItem(item.GetQTD());
    ValidarValorItem(item.GetVL_ITEM());
    ValidarModeloEcfItem(item);
  }
  // Both checks below read the loaded history, so this guard has to stay in front of them.
  if (dadosBase_ && dadosBase_->GetHistoricoCarregado()) {
    // The total goes unchecked only when the history does not ask for item detail and the company
    // setting is 2.
    if (historicoCarregado(dadosBase_).GetDetalhamentoItens() || Empresa()->GetDetalhamentoItens() != 2)
      ValidarTotalItens(total, ipi, descontos, referencia);
    ValidarConfiguracaoDetalhamentoItens();
  }
  ValidarModeloDetalhamentoItens();
}

void TValidacoes::ValidarNcmItem(TItem& item) {
  int32_t especie = documento_->GetCodigoEspecie();
  uint32_t configuracao = Empresa()->GetDetalhamentoItens();
  // The NCM must equal the item code only under company settings 2 and 3. The comparison is
  // textual, so a difference in leading zeros or punctuation is reported.
  if (!modeloComDetalhamento(especie) || (configuracao != 2 && configuracao != 3)) return;
  if (item.GetCOD_NCM() != item.GetCOD_ITEM())
    Erro("'NCM' não pode ser diferente do 'Codigo do Item' para 'Modelo de Documento'. NCM: " + item.GetCOD_NCM() +
         " - Código do Item: " + item.GetCOD_ITEM() + " - Modelo de Documento: " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarNcmInformado(const std::string& ncm) {
  int32_t especie = documento_->GetCodigoEspecie();
  if (modeloComDetalhamento(especie) && ncm.empty())
    Erro("'NCM/NBS' deve ser informado para 'Modelo de Documento': " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarCodigoItem(const std::string& codigo) {
  int32_t especie = documento_->GetCodigoEspecie();
  // Fourteen zeros count as no code at all. The match is exact, so a shorter run of zeros is
  // accepted.
  if (modeloComDetalhamento(especie) && (codigo.empty() || codigo == kCodigoZerado))
    Erro("'Código do Item' não informado ou inválido para Modelo de Documento. Codigo: " + codigo +
         " - Modelo de Documento: " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarQuantidadeItem(double quantidade) {
  int32_t especie = documento_->GetCodigoEspecie();
  // The quantity has its own tolerance in place of the default one used for values: 0.001 passes,
  // 0.0005 counts as not informed.
  if (modeloComDetalhamento(especie) && abaixo(quantidade, kToleranciaQuantidade))
    Erro("'Quantidade do item' deve ser informada para Modelo de Documento: " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarValorItem(double valor) {
  int32_t especie = documento_->GetCodigoEspecie();
  if (modeloComDetalhamento(especie) && abaixo(valor))
    Erro("'Valor Total do Item' deve ser informado para Modelo de Documento: " + NomeModeloDocumento(especie));
}

void TValidacoes::ValidarModeloEcfItem(TItem& item) {
  // Concerns only sales of model 61 by companies with the SRF magnetic register switched on.
  if (Compra() || !Empresa()->GetRegistroMagneticoSrf() || documento_->GetCodigoEspecie() != 61) return;
  // Only the items of documents without SPED registers carry the field.
  auto* normal = dynamic_cast<TItemNormal*>(&item);
  if (normal && normal->GetECF_MOD_DOC().empty())
    Aviso("Campo 'Modelo do documento para ECF' deve ser informado no item para Saídas de ECF");
}

// Adds IPI and removes item discounts before comparing: 1000 plus 50 less 20 gives 1030, which
// must match the reference. The company's IPI setting decides only the severity, an error when it
// is on and a warning otherwise.
void TValidacoes::ValidarTotalItens(double total, double ipi, double descontos, double referencia) {
  double valor = total + ipi - descontos;
  if (!difere(valor, referencia)) return;
  if (Empresa()->GetIpi())
    Erro("Detalhamento de Itens não fecha com 'Valor Contábil'. Valor Itens: " + formatarDecimalGeral(valor) +
         " - Valor Contábil: " + formatarDecimalGeral(referencia));
  else
    Aviso("Detalhamento de Itens não fecha com 'Valor Contábil'.  Valor Itens: " + formatarDecimalGeral(valor) +
          " - Valor Contábil: " + formatarDecimalGeral(referencia));
}

void TValidacoes::ValidarConfiguracaoDetalhamentoItens() {
  const THistorico& historico = historicoCarregado(dadosBase_);
  uint32_t configuracao = Empresa()->GetDetalhamentoItens();
  // A history that asks for item detail conflicts with company settings 2 and 4. Without that flag
  // in the history nothing is reported here, whatever the setting.
  if (historico.GetDetalhamentoItens() && (configuracao == 2 || configuracao == 4))
    Erro("Documento com Detalhamento de Itens para Empresa ou Histórico não configurados. Histórico: " +
         std::to_string(historico.GetCodigo()));
}

void TValidacoes::ValidarModeloDetalhamentoItens() {
  int32_t especie = documento_->GetCodigoEspecie();
  // Accepts more models than modeloComDetalhamento does: 0, 61 and 65 may carry items without
  // being held to the NCM, code, quantity and value checks.
  if (!umDe(especie, {0, 1, 55, 61, 65}))
    Erro("Documento com Detalhamento de Itens para Modelo de Documento que não necessita. Modelo Documento: " +
         NomeModeloDocumento(especie));
}
