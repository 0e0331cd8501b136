// How the bookings read the register fields they store: by position, as text,
// a field the register does not have read as empty, and the integer readings
// the records name (leading digits, or the whole text with 0 when it is not a
// number). No reading raises on a field's kind.
#pragma once

#include <cstdint>
#include <string>

class TReg;

namespace leitura_campos {

// The unmasked text of the field; empty when the register has no such field.
std::string texto(const TReg* registro, int32_t indice);
// The leading digits of the text as a number (0 when none).
int32_t digitosIniciais(const TReg* registro, int32_t indice);
// The whole text as an integer; 0 when it is not one.
int32_t inteiro(const TReg* registro, int32_t indice);
// The field's own decimal reading (comma or point); 0 when empty.
double decimal(const TReg* registro, int32_t indice);

}  // namespace leitura_campos
