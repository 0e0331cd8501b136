// The factory table of the EFD ICMS/IPI file: each register code with a class,
// in the order of comparison, and the reference lists its constructor fills.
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

template <class T, TListaCadastro... listas>
TFabricaRegistro entrada() {
  return {&T::kCabecalho, &criarRegistro<T, listas...>};
}

}  // namespace

const std::vector<TFabricaRegistro>& TArquivoIcms::TabelaFabrica() {
  static const std::vector<TFabricaRegistro> tabela = {
      entrada<TIcms0000>(),
      entrada<TIcms0150>(),
      entrada<TIcms0190>(),
      entrada<TIcms0200, L0190>(),
      entrada<TIcms0206>(),
      entrada<TIcms0220, L0190>(),
      entrada<TIcms0400>(),
      entrada<TIcms0450>(),
      entrada<TIcms0460>(),
      entrada<TIcmsC100, L0150>(),
      entrada<TIcmsC110, L0450>(),
      entrada<TIcmsC111>(),
      entrada<TIcmsC112>(),
      entrada<TIcmsC113, L0150>(),
      entrada<TIcmsC114>(),
      entrada<TIcmsC115>(),
      entrada<TIcmsC116>(),
      entrada<TIcmsC120>(),
      entrada<TIcmsC160, L0150>(),
      entrada<TIcmsC165, L0150>(),
      entrada<TIcmsC170, L0200, L0190, L0400>(),
      entrada<TIcmsC171>(),
      entrada<TIcmsC172>(),
      entrada<TIcmsC173>(),
      entrada<TIcmsC174>(),
      entrada<TIcmsC175>(),
      entrada<TIcmsC176, L0150>(),
      entrada<TIcmsC177>(),
      entrada<TIcmsC178>(),
      entrada<TIcmsC179>(),
      entrada<TIcmsC195, L0460>(),
      entrada<TIcmsC197, L0200>(),
      entrada<TIcmsC300>(),
      entrada<TIcmsC310>(),
      entrada<TIcmsC320, L0460>(),
      entrada<TIcmsC321, L0200, L0190>(),
      entrada<TIcmsC350>(),
      entrada<TIcmsC370, L0200, L0190>(),
      entrada<TIcmsC390, L0460>(),
      entrada<TIcmsC400>(),
      entrada<TIcmsC405>(),
      entrada<TIcmsC420>(),
      entrada<TIcmsC425, L0200, L0190>(),
      entrada<TIcmsC460>(),
      entrada<TIcmsC470, L0200, L0190>(),
      entrada<TIcmsC500, L0150, L0450>(),
      entrada<TIcmsC510, L0200, L0190, L0150>(),
      entrada<TIcmsC600>(),
      entrada<TIcmsC601>(),
      entrada<TIcmsC610, L0200, L0190>(),
      entrada<TIcmsD100, L0150, L0450>(),
      entrada<TIcmsD110, L0200>(),
      entrada<TIcmsD120>(),
      entrada<TIcmsD130, L0150>(),
      entrada<TIcmsD140, L0150>(),
      entrada<TIcmsD150>(),
      entrada<TIcmsD160>(),
      entrada<TIcmsD161>(),
      entrada<TIcmsD162>(),
      entrada<TIcmsD170, L0150>(),
      entrada<TIcmsD180>(),
      entrada<TIcmsD190, L0460>(),
      entrada<TIcmsD195, L0460>(),
      entrada<TIcmsD197, L0200>(),
      entrada<TIcmsD300, L0460>(),
      entrada<TIcmsD301>(),
      entrada<TIcmsD310>(),
      entrada<TIcmsD350>(),
      entrada<TIcmsD355>(),
      entrada<TIcmsD365>(),
      entrada<TIcmsD370>(),
      entrada<TIcmsD400, L0150>(),
      entrada<TIcmsD410>(),
      entrada<TIcmsD411>(),
      entrada<TIcmsD500, L0150, L0450>(),
      entrada<TIcmsD510, L0200, L0190, L0150>(),
      entrada<TIcmsD530>(),
      entrada<TIcmsH001>(),
      entrada<TIcmsH005>(),
      entrada<TIcmsH010, L0200, L0150>(),
      entrada<TIcmsH020>(),
      entrada<TIcmsH990>(),
      entrada<TIcms1300, L0200>(),
      entrada<TIcms1310>(),
      entrada<TIcms1320>(),
      entrada<TIcms1350>(),
      entrada<TIcms1360>(),
      entrada<TIcms1370, L0200>(),
      entrada<TIcms1601, L0150>(),
      entrada<TIcms9999>(),
  };
  return tabela;
}
