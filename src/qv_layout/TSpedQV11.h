// The family's block-1 registers: the EFD fuel movement, pump, card and electronic
// payment registers, hung under 0000 one level higher, as the layout has no 1001.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcms11.h"
#include "LeiauteSpedQV1.h"

// The parent is replaced as well as the level, because the EFD parent 1001 does not exist here.
// The same holds for 1350, 1600 and 1601, the other registers that start a branch.
inline constexpr TLeiauteRegistro kLeiauteQV1300 = estender(TIcms1300::kLeiaute, kNivelCabecalho, kPaiCabecalho);
// Derives from the EFD class through TRegistroEstendido, so its fields and rules come from
// TIcms1300 and only the layout differs.
class TSpedQV1300 : public TRegistroEstendido<TIcms1300, kLeiauteQV1300> { public: using TRegistroEstendido::TRegistroEstendido; };

// No parent is passed, only a level: 1310 still belongs to 1300, but must move up along with it.
// Leaving the old level would open a gap between parent and child.
inline constexpr TLeiauteRegistro kLeiauteQV1310 = estender(TIcms1310::kLeiaute, kNivelFilho);
class TSpedQV1310 : public TRegistroEstendido<TIcms1310, kLeiauteQV1310> { public: using TRegistroEstendido::TRegistroEstendido; };

// One step deeper than 1310, since it hangs below that register and not directly below 1300.
inline constexpr TLeiauteRegistro kLeiauteQV1320 = estender(TIcms1320::kLeiaute, kNivelNeto);
class TSpedQV1320 : public TRegistroEstendido<TIcms1320, kLeiauteQV1320> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV1350 = estender(TIcms1350::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV1350 : public TRegistroEstendido<TIcms1350, kLeiauteQV1350> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV1360 = estender(TIcms1360::kLeiaute, kNivelFilho);
class TSpedQV1360 : public TRegistroEstendido<TIcms1360, kLeiauteQV1360> { public: using TRegistroEstendido::TRegistroEstendido; };

// Same level as 1360: both are children of 1350, not of each other.
inline constexpr TLeiauteRegistro kLeiauteQV1370 = estender(TIcms1370::kLeiaute, kNivelFilho);
class TSpedQV1370 : public TRegistroEstendido<TIcms1370, kLeiauteQV1370> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV1600 = estender(TIcms1600::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV1600 : public TRegistroEstendido<TIcms1600, kLeiauteQV1600> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV1601 = estender(TIcms1601::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV1601 : public TRegistroEstendido<TIcms1601, kLeiauteQV1601> { public: using TRegistroEstendido::TRegistroEstendido; };
