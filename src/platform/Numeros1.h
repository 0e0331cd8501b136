// Locale-free number readers and writers, with the Brazilian regional settings
// the program assumes (decimal comma in general texts). No C locale involved.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// The leading decimal number of a text, as the C library's atof reads it
// (leading blanks, sign, digits, point, exponent); 0 when there is none.
// Infinity and NaN are not numbers here. Only the point separates decimals.
double lerDecimalInicial(const std::string& texto);
// The leading integer of a text, as atoi reads it (leading blanks, sign,
// digits); 0 when there is none; saturated at the type's limits.
int32_t lerInteiroInicial32(const std::string& texto);
int64_t lerInteiroInicial64(const std::string& texto);
// The whole text as an integer (optional leading blanks and sign, then digits
// only); false when it is not one or does not fit.
bool lerInteiro32(const std::string& texto, int32_t& valor);
bool lerInteiro64(const std::string& texto, int64_t& valor);
int32_t lerInteiro32Def(const std::string& texto, int32_t padrao);
// The whole text as a 64-bit integer, 0 when it is not an integer; a number
// beyond the 64-bit range saturates with its sign instead of reading 0.
int64_t lerInteiro64Saturado(const std::string& texto);
int64_t lerInteiro64Def(const std::string& texto, int64_t padrao);
// The whole text as a decimal with comma or point (optional sign); false otherwise.
bool lerDecimal(const std::string& texto, double& valor);

// Amounts: present when above this, equal when they differ by at most this.
inline constexpr double kToleranciaValor = 0.0099;
// A value or a difference at the six decimals amounts keep, before it meets a
// tolerance: 100,0099 - 100 leaves a binary residue just above 0.0099, which
// would push a difference of exactly the tolerance over it.
inline double seisCasas(double valor) { return std::round(valor * 1e6) / 1e6; }
// An amount counts as present above the tolerance, as missing below it.
inline bool acima(double valor, double tolerancia = kToleranciaValor) { return seisCasas(valor) > tolerancia; }
inline bool abaixo(double valor, double tolerancia = kToleranciaValor) { return seisCasas(valor) < tolerancia; }
// Two amounts differ when they are further apart than the tolerance.
inline bool difere(double a, double b, double tolerancia = kToleranciaValor) {
  return std::fabs(seisCasas(a - b)) > tolerancia;
}

// The 64-bit FNV-1a of the bytes; from h, the digest of the bytes before
// them, the digest of the whole (a file digested piece by piece).
inline constexpr uint64_t kBaseResumo = 14695981039346656037ull;
uint64_t resumoBytes(std::string_view bytes, uint64_t h = kBaseResumo);

// Unsigned numbers of `bytes` bytes, little-endian, as the service's own
// binary files keep them.
inline void acrescentarLE(std::string& s, uint64_t valor, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}
inline void gravarLE(std::string& s, size_t posicao, uint64_t valor, int bytes) {
  for (int i = 0; i < bytes; ++i) s[posicao + static_cast<size_t>(i)] = static_cast<char>((valor >> (8 * i)) & 0xFF);
}
inline uint64_t lerLE(std::string_view s, size_t posicao, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(s[posicao + static_cast<size_t>(i)])} << (8 * i);
  return v;
}

// The value with n decimals and a point, as C's "%.nf" writes it.
std::string formatarFixo(double valor, int casas);
// Shortest general form with up to 15 significant digits and a decimal comma.
std::string formatarDecimalGeral(double valor);
