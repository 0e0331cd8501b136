// How the bookings read the register fields they store: by position, as text,
// a field the register does not have read as empty, and the integer readings
// the records name (leading digits, or the whole text with 0 when it is not a
// number). No reading raises on a field's kind.
#pragma once

#include <cstdint>
#include <string>

#include "TSpedQV01.h"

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
// An indicator field read whole into its byte; one that is not a number books
// 0 (the file's validation is where such a field is refused).
inline uint8_t indicador(const TReg* registro, int32_t indice) {
  return static_cast<uint8_t>(inteiro(registro, indice));
}

}  // namespace leitura_campos

// The fields of a participant (0150) that the cadastres of suppliers and
// customers store.
namespace campos0150 {
inline constexpr int32_t kNOME = posicao(kLeiauteQV0150, "NOME");
inline constexpr int32_t kCOD_PAIS = posicao(kLeiauteQV0150, "COD_PAIS");
inline constexpr int32_t kCNPJ = posicao(kLeiauteQV0150, "CNPJ");
inline constexpr int32_t kCPF = posicao(kLeiauteQV0150, "CPF");
inline constexpr int32_t kIE = posicao(kLeiauteQV0150, "IE");
inline constexpr int32_t kCOD_MUN = posicao(kLeiauteQV0150, "COD_MUN");
inline constexpr int32_t kSUFRAMA = posicao(kLeiauteQV0150, "SUFRAMA");
inline constexpr int32_t kEND = posicao(kLeiauteQV0150, "END");
inline constexpr int32_t kNUM = posicao(kLeiauteQV0150, "NUM");
inline constexpr int32_t kCOMPL = posicao(kLeiauteQV0150, "COMPL");
inline constexpr int32_t kBAIRRO = posicao(kLeiauteQV0150, "BAIRRO");
inline constexpr int32_t kNOM_FANT = posicao(kLeiauteQV0150, "NOM_FANT");
inline constexpr int32_t kCOD_CONT = posicao(kLeiauteQV0150, "COD_CONT");
inline constexpr int32_t kUF = posicao(kLeiauteQV0150, "UF");
inline constexpr int32_t kCEP = posicao(kLeiauteQV0150, "CEP");
inline constexpr int32_t kCX_POST = posicao(kLeiauteQV0150, "CX_POST");
inline constexpr int32_t kCEP_CX_POST = posicao(kLeiauteQV0150, "CEP_CX_POST");
inline constexpr int32_t kTEL = posicao(kLeiauteQV0150, "TEL");
inline constexpr int32_t kFAX = posicao(kLeiauteQV0150, "FAX");
inline constexpr int32_t kEMAIL = posicao(kLeiauteQV0150, "EMAIL");
}  // namespace campos0150
