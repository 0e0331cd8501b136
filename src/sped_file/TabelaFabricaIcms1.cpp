// The factory table of the EFD ICMS/IPI file: each register code with a class,
// in the order of comparison, and the reference lists its constructor fills.
#include "TArquivoIcms1.h"

const std::vector<TFabricaRegistro>& TArquivoIcms::TabelaFabrica() {
  static const std::vector<TFabricaRegistro> tabela = {};
  return tabela;
}
