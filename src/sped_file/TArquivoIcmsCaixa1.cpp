// Cash-register checks of the EFD file: reductions, totalisers, coupons and
// their analytic summaries against each other.
#include "TArquivoIcms1.h"

bool TArquivoIcms::ValidarC425(int32_t, double& total, bool) {
  total = 0;
  return false;
}
bool TArquivoIcms::ValidarC470C490(int32_t, bool, double& total) {
  total = 0;
  return false;
}
bool TArquivoIcms::ValidarC420C490(int32_t, bool) { return false; }
bool TArquivoIcms::ValidarCalculoIcms(int32_t, bool) { return false; }
bool TArquivoIcms::ValidarC470Documento(int32_t, bool, int32_t&, int32_t&) { return false; }
TReg* TArquivoIcms::ValidarC490(int32_t, bool) { return nullptr; }
