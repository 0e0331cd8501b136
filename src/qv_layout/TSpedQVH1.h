// The family's block-H registers: the EFD inventory registers, hung under 0000
// one level higher, as the layout has no H001.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcmsH1.h"
#include "LeiauteSpedQV1.h"

inline constexpr TLeiauteRegistro kLeiauteQVH005 = estender(TIcmsH005::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQVH005 : public TRegistroEstendido<TIcmsH005, kLeiauteQVH005> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVH010 = estender(TIcmsH010::kLeiaute, kNivelFilho);
class TSpedQVH010 : public TIcmsH010 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVH010;
  // The layout carries no income-tax value: VL_ITEM_IR stays empty whatever
  // the line holds.
  TSpedQVH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0150);
};

inline constexpr TLeiauteRegistro kLeiauteQVH020 = estender(TIcmsH020::kLeiaute, kNivelNeto);
class TSpedQVH020 : public TRegistroEstendido<TIcmsH020, kLeiauteQVH020> { public: using TRegistroEstendido::TRegistroEstendido; };
