// The factory table of the EFD ICMS/IPI file: each register code with a class,
// in the order of comparison. The reference lists each constructor fills come
// from its layout.
#include "TArquivoIcms1.h"
#include "TIcms01.h"
#include "TIcms11.h"
#include "TIcms91.h"
#include "TIcmsC1.h"
#include "TIcmsC3.h"
#include "TIcmsD1.h"
#include "TIcmsD3.h"
#include "TIcmsH1.h"

namespace {

// Builds one table row from a register class without creating a register. T must offer a static
// kLeiaute with a cabecalho, and criarRegistro must be able to build it; a class lacking either
// fails to compile in the table.
template <class T>
TFabricaRegistro entrada() {
  // The braces fill TFabricaRegistro by position, so this order must follow its members: header,
  // creating function, layout. The row holds addresses into the static layout, not copies, so
  // header and layout always belong to the same class.
  return {&T::kLeiaute.cabecalho, &criarRegistro<T>, &T::kLeiaute};
}

}  // namespace

// Gives every caller the same table by reference. A new register class takes part once it has a
// row here, placed with care because the rows are compared in this order.
const std::vector<TFabricaRegistro>& TArquivoIcms::TabelaFabrica() {
  // Being local and static, the vector is built on the first call, once even if several threads
  // arrive together, and then stays unchanged.
  static const std::vector<TFabricaRegistro> tabela = {
      entrada<TIcms0000>(),
      entrada<TIcms0150>(),
      entrada<TIcms0190>(),
      entrada<TIcms0200>(),
      entrada<TIcms0206>(),
      entrada<TIcms0220>(),
      entrada<TIcms0400>(),
      entrada<TIcms0450>(),
      entrada<TIcms0460>(),
      entrada<TIcmsC100>(),
      entrada<TIcmsC110>(),
      entrada<TIcmsC111>(),
      entrada<TIcmsC112>(),
      entrada<TIcmsC113>(),
      entrada<TIcmsC114>(),
      entrada<TIcmsC115>(),
      entrada<TIcmsC116>(),
      entrada<TIcmsC120>(),
      entrada<TIcmsC160>(),
      entrada<TIcmsC165>(),
      entrada<TIcmsC170>(),
      entrada<TIcmsC171>(),
      entrada<TIcmsC172>(),
      entrada<TIcmsC173>(),
      entrada<TIcmsC174>(),
      entrada<TIcmsC175>(),
      entrada<TIcmsC176>(),
      entrada<TIcmsC177>(),
      entrada<TIcmsC178>(),
      entrada<TIcmsC179>(),
      entrada<TIcmsC195>(),
      entrada<TIcmsC197>(),
      entrada<TIcmsC300>(),
      entrada<TIcmsC310>(),
      entrada<TIcmsC320>(),
      entrada<TIcmsC321>(),
      entrada<TIcmsC350>(),
      entrada<TIcmsC370>(),
      entrada<TIcmsC390>(),
      entrada<TIcmsC400>(),
      entrada<TIcmsC405>(),
      entrada<TIcmsC420>(),
      entrada<TIcmsC425>(),
      entrada<TIcmsC460>(),
      entrada<TIcmsC470>(),
      entrada<TIcmsC500>(),
      entrada<TIcmsC510>(),
      entrada<TIcmsC600>(),
      entrada<TIcmsC601>(),
      entrada<TIcmsC610>(),
      entrada<TIcmsD100>(),
      entrada<TIcmsD110>(),
      entrada<TIcmsD120>(),
      entrada<TIcmsD130>(),
      entrada<TIcmsD140>(),
      entrada<TIcmsD150>(),
      entrada<TIcmsD160>(),
      entrada<TIcmsD161>(),
      entrada<TIcmsD162>(),
      entrada<TIcmsD170>(),
      entrada<TIcmsD180>(),
      entrada<TIcmsD190>(),
      entrada<TIcmsD195>(),
      entrada<TIcmsD197>(),
      entrada<TIcmsD300>(),
      entrada<TIcmsD301>(),
      entrada<TIcmsD310>(),
      entrada<TIcmsD350>(),
      entrada<TIcmsD355>(),
      entrada<TIcmsD365>(),
      entrada<TIcmsD370>(),
      entrada<TIcmsD400>(),
      entrada<TIcmsD410>(),
      entrada<TIcmsD411>(),
      entrada<TIcmsD500>(),
      entrada<TIcmsD510>(),
      entrada<TIcmsD530>(),
      entrada<TIcmsH001>(),
      entrada<TIcmsH005>(),
      entrada<TIcmsH010>(),
      entrada<TIcmsH020>(),
      entrada<TIcmsH990>(),
      entrada<TIcms1300>(),
      entrada<TIcms1310>(),
      entrada<TIcms1320>(),
      entrada<TIcms1350>(),
      entrada<TIcms1360>(),
      entrada<TIcms1370>(),
      entrada<TIcms1601>(),
      entrada<TIcms9999>(),
  };
  // The reference remains valid until the program's static objects are destroyed, so callers may
  // hold on to rows without copying them.
  return tabela;
}
