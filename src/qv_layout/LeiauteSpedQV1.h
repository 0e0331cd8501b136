// The hierarchy of the family's import file, which has no block-opening
// registers (every EFD register sits one level higher, the header registers
// straight under 0000), and the register kind that is an EFD register under
// a family layout and nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

inline constexpr uint8_t kNivelCabecalho = 2;  // document, cadastre and group headers
inline constexpr uint8_t kNivelFilho = 3;
inline constexpr uint8_t kNivelNeto = 4;
inline constexpr uint8_t kNivelBisneto = 5;
inline constexpr const char* kPaiCabecalho = "0000";  // the parent of every header register

// An EFD register kind (TBase) under the family layout L: its own level,
// parent and extension fields, the EFD rules unchanged.
template <class TBase, const TLeiauteRegistro& L>
class TRegistroEstendido : public TBase {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = L;

  TRegistroEstendido(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* lista1 = nullptr,
                     TStringList* lista2 = nullptr, TStringList* lista3 = nullptr)
      : TBase(L, linha, periodo, numeroLinha, {lista1, lista2, lista3}) {}
};
