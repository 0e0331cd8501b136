/*
 * Adds details to a Simples Nacional deduction and turns a QV800 register into an income record,
 * finding each field's position by its name in the layout.
 */
#include "TDesmContabil1.h"

#include "TComum1.h"
#include "TSpedQV1.h"

TDetalhamentoSimplesNacional* TDesmSimplesNacional::AdicionarDetalhamento(
    std::unique_ptr<TDetalhamentoSimplesNacional> detalhe) {
  detalhamentos_.push_back(std::move(detalhe));
  // The vector holds pointers, so the returned address stays valid when later details make it
  // grow.
  return detalhamentos_.back().get();
}

std::unique_ptr<TRendimentoPago> lerRendimentoPago(const TReg* registro) {
  constexpr const TLeiauteRegistro& L = kLeiauteQV800;
  auto texto = [registro](int32_t indice) { return TComum::CampoTexto(registro, indice); };
  auto inteiro = [registro](int32_t indice) { return TComum::CampoInteiro(registro, indice); };
  auto rendimento = std::make_unique<TRendimentoPago>();
  rendimento->SetCOD_PART(texto(posicao(L, "COD_PART")));
  rendimento->SetTIP_DOC(static_cast<uint8_t>(inteiro(posicao(L, "TIP_DOC"))));
  // NUM_DOC is read as text with 0 as its fallback, so a number that does not convert does not
  // stop the reading.
  rendimento->SetNUM_DOC(lerInteiro32Def(texto(posicao(L, "NUM_DOC")), 0));
  rendimento->SetDT_FAT_GER(inteiro(posicao(L, "DT_FAT_GER")));
  rendimento->SetCOD_NAT(inteiro(posicao(L, "COD_NAT")));
  rendimento->SetVL_REND_PAG(TComum::CampoDouble(registro, posicao(L, "VL_REND_PAG")));
  rendimento->SetORI_DECIS_JUDIC(static_cast<uint8_t>(inteiro(posicao(L, "ORI_DECIS_JUDIC"))));
  rendimento->SetISNCR_SCP(texto(posicao(L, "ISNCR_SCP")));
  rendimento->SetCOD_CDC(inteiro(posicao(L, "COD_CDC")));
  rendimento->SetCOD_CCC(inteiro(posicao(L, "COD_CCC")));
  rendimento->SetHIS_CONT(texto(posicao(L, "HIS_CONT")));
  rendimento->SetOBS(texto(posicao(L, "OBS")));
  // The retentions start empty; AdicionarRetencao takes the QV810 registers afterwards.
  return rendimento;
}
