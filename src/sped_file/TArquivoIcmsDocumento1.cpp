// Document consistency checks of the EFD file: a C100 against its items,
// their combinations and its analytic totals.
#include "TArquivoIcms1.h"

std::unique_ptr<std::vector<TReg*>> TArquivoIcms::ListarItens(int32_t, double& total) {
  total = 0;
  return std::make_unique<std::vector<TReg*>>();
}
bool TArquivoIcms::ValidarDocumento(int32_t, bool) { return false; }
bool TArquivoIcms::ValidarEmissaoPropria(int32_t, bool) { return false; }
