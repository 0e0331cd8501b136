/*
 * Extracts an item's ICMS tax code and loads a sales item's C179, finding its field positions by
 * name in kCamposC179.
 */
#include "TItemSped1.h"

#include "TComum1.h"
#include "TIcmsC1.h"

std::string TItemSped::GetTributacaoIcms(bool completo) const {
  std::string cst = TextoCST_ICMS();
  if (completo || cst.size() < 3) return cst;
  // "060" gives "60".
  return cst.substr(1, 2);
}

void TItemSaidaSped::CarregarC179(const TReg* registro) {
  auto informacao = std::make_unique<TInformacaoComplementarSt>();
  auto campo = [registro](int32_t posicaoCampo) { return TComum::CampoTexto(registro, posicaoCampo); };
  informacao->SetBC_ST_ORIG_DEST(campo(posicao(kCamposC179, "BC_ST_ORIG_DEST")));
  informacao->SetICMS_ST_REP(campo(posicao(kCamposC179, "ICMS_ST_REP")));
  informacao->SetICMS_ST_COMPL(campo(posicao(kCamposC179, "ICMS_ST_COMPL")));
  informacao->SetBC_RET(campo(posicao(kCamposC179, "BC_RET")));
  informacao->SetICMS_RET(campo(posicao(kCamposC179, "ICMS_RET")));
  // Replaces and frees the values of an earlier C179, so the last one read stays.
  informacaoSt_ = std::move(informacao);
}
