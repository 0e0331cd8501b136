#include "TIcmsH1.h"

void TIcmsH005::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // An inventory may be taken before the period; never after its end.
  ValidarDataFimPeriodo(GetCampo(kDT_INV), mensagens);
}

bool TIcmsH010::CampoObrigatorio(int32_t indice) {
  bool requerido = TReg::CampoObrigatorio(indice);
  // An item held by a third party, or owned by one, must name that party.
  const std::string& posse = GetCampo(kIND_PROP)->GetValor();
  if ((posse == "1" || posse == "2") && GetCampo(indice)->GetNome() == "COD_PART") return true;
  return requerido;
}

// QTD_LIN_H is only checked as an integer; nothing counts the lines of the block.

