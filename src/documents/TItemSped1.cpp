#include "TItemSped1.h"

std::string TItemSped::GetTributacaoIcms(bool completo) const {
  std::string cst = TextoCST_ICMS();
  if (completo || cst.size() < 3) return cst;
  return cst.substr(1, 2);
}
