// The factory table of the family's import file: each code as written in the
// file with its class, in the order of precedence. The level, parent and
// reference lists of each come from its class's layout.
#include "TArquivoSpedQV1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQV11.h"
#include "TSpedQV91.h"
#include "TSpedQVA1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"
#include "TSpedQVH1.h"

namespace {

// Ties a code to a class in one place, so the creator and the layout of an entry cannot come from
// two different classes. The code itself is not compared with the layout: a wrong text would
// compile and be stored as given.
template <class T>
TFabricaRegistroQV entrada(const char* codigo) {
  // The constructors differ, from D160 with no reference lists to D100 with two; instantiating
  // criarRegistro for T gives them a common form to be stored. T::kLeiaute is a reference, so its
  // address is that of the layout constant itself, for D100 kLeiauteQVD100, which lives as long as
  // the program. A class that failed to redeclare kLeiaute would quietly give its EFD base's
  // layout here.
  return {codigo, &criarRegistro<T>, &T::kLeiaute};
}

}  // namespace

// A register needs an entry here besides its class. Callers get a read-only reference to the one
// shared table, not a copy.
const std::vector<TFabricaRegistroQV>& tabelaFabricaSpedQV() {
  // Built on the first call and kept from then on; the language makes that first construction
  // happen once even with several threads. The codes are the texts found in the file, not the
  // class names: TSpedQV100 is entered as _QV_100_, while TSpedQV1300 is plain 1300. Each code
  // appears once. As the position of an entry carries its precedence, sorting the list or adding a
  // register at a random place changes more than its looks.
  static const std::vector<TFabricaRegistroQV> tabela = {
      entrada<TSpedQV0150>("0150"),
      entrada<TSpedQV0190>("0190"),
      entrada<TSpedQV0200>("0200"),
      entrada<TSpedQV0206>("0206"),
      entrada<TSpedQV0220>("0220"),
      entrada<TSpedQV0400>("0400"),
      entrada<TSpedQV0450>("0450"),
      entrada<TSpedQV0460>("0460"),
      entrada<TSpedQVA100>("A100"),
      entrada<TSpedQVA170>("A170"),
      entrada<TSpedQVC100>("C100"),
      entrada<TSpedQVC101>("C101"),
      entrada<TSpedQVC110>("C110"),
      entrada<TSpedQVC111>("C111"),
      entrada<TSpedQVC112>("C112"),
      entrada<TSpedQVC113>("C113"),
      entrada<TSpedQVC114>("C114"),
      entrada<TSpedQVC115>("C115"),
      entrada<TSpedQVC120>("C120"),
      entrada<TSpedQVC160>("C160"),
      entrada<TSpedQVC165>("C165"),
      entrada<TSpedQVC170>("C170"),
      entrada<TSpedQVC171>("C171"),
      entrada<TSpedQVC173>("C173"),
      entrada<TSpedQVC174>("C174"),
      entrada<TSpedQVC175>("C175"),
      entrada<TSpedQVC176>("C176"),
      entrada<TSpedQVC177>("C177"),
      entrada<TSpedQVC178>("C178"),
      entrada<TSpedQVC179>("C179"),
      entrada<TSpedQVC195>("C195"),
      entrada<TSpedQVC197>("C197"),
      entrada<TSpedQVC300>("C300"),
      entrada<TSpedQVC310>("C310"),
      entrada<TSpedQVC320>("C320"),
      entrada<TSpedQVC321>("C321"),
      entrada<TSpedQVC350>("C350"),
      entrada<TSpedQVC370>("C370"),
      entrada<TSpedQVC400>("C400"),
      entrada<TSpedQVC405>("C405"),
      entrada<TSpedQVC420>("C420"),
      entrada<TSpedQVC425>("C425"),
      entrada<TSpedQVC460>("C460"),
      entrada<TSpedQVC470>("C470"),
      entrada<TSpedQVC500>("C500"),
      entrada<TSpedQVC510>("C510"),
      entrada<TSpedQVC600>("C600"),
      entrada<TSpedQVC601>("C601"),
      entrada<TSpedQVC610>("C610"),
      entrada<TSpedQVD100>("D100"),
      entrada<TSpedQVD101>("D101"),
      entrada<TSpedQVD110>("D110"),
      entrada<TSpedQVD120>("D120"),
      entrada<TSpedQVD130>("D130"),
      entrada<TSpedQVD140>("D140"),
      entrada<TSpedQVD150>("D150"),
      entrada<TSpedQVD160>("D160"),
      entrada<TSpedQVD161>("D161"),
      entrada<TSpedQVD162>("D162"),
      entrada<TSpedQVD170>("D170"),
      entrada<TSpedQVD180>("D180"),
      entrada<TSpedQVD195>("D195"),
      entrada<TSpedQVD197>("D197"),
      entrada<TSpedQVD300>("D300"),
      entrada<TSpedQVD301>("D301"),
      entrada<TSpedQVD310>("D310"),
      entrada<TSpedQVD350>("D350"),
      entrada<TSpedQVD355>("D355"),
      entrada<TSpedQVD365>("D365"),
      entrada<TSpedQVD370>("D370"),
      entrada<TSpedQVD400>("D400"),
      entrada<TSpedQVD410>("D410"),
      entrada<TSpedQVD411>("D411"),
      entrada<TSpedQVD500>("D500"),
      entrada<TSpedQVD510>("D510"),
      entrada<TSpedQVD530>("D530"),
      entrada<TSpedQVH005>("H005"),
      entrada<TSpedQVH010>("H010"),
      entrada<TSpedQVH020>("H020"),
      entrada<TSpedQV0201>("_QV_0201_"),
      entrada<TSpedQV100>("_QV_100_"),
      entrada<TSpedQV200>("_QV_200_"),
      entrada<TSpedQV210>("_QV_210_"),
      entrada<TSpedQV300>("_QV_300_"),
      entrada<TSpedQV400>("_QV_400_"),
      entrada<TSpedQV500>("_QV_500_"),
      entrada<TSpedQV600>("_QV_600_"),
      entrada<TSpedQV610>("_QV_610_"),
      entrada<TSpedQV700>("_QV_700_"),
      entrada<TSpedQV800>("_QV_800_"),
      entrada<TSpedQV810>("_QV_810_"),
      entrada<TSpedQV1300>("1300"),
      entrada<TSpedQV1310>("1310"),
      entrada<TSpedQV1320>("1320"),
      entrada<TSpedQV1350>("1350"),
      entrada<TSpedQV1360>("1360"),
      entrada<TSpedQV1370>("1370"),
      entrada<TSpedQV1600>("1600"),
      entrada<TSpedQV1601>("1601"),
      entrada<TSpedQV9999>("9999"),
  };
  // The table is static, so the reference stays valid after the call and may be held until the
  // program ends.
  return tabela;
}
