// The family's closing register: the EFD one, declared one level below the opening register.
#pragma once

#include "TIcms91.h"
#include "LeiauteSpedQV1.h"

inline constexpr TLeiauteRegistro kLeiauteQV9999 = estender(TIcms9999::kLeiaute, 0);
class TSpedQV9999 : public TRegistroEstendido<TIcms9999, kLeiauteQV9999> { public: using TRegistroEstendido::TRegistroEstendido; };
