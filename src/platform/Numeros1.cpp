/*
 * Converts between text and numbers without depending on the locale. Reading comes in two kinds:
 * the `Inicial` functions take the number at the start of the text and ignore what follows, while
 * lerInteiro and lerDecimal demand that the whole text fits and report failure. The `Def` and
 * `Saturado` variants build on these and choose a value when strict reading fails. The formatters
 * write either a fixed number of decimals with a point or a general form with a comma, and
 * resumoBytes hashes bytes.
 */
#include "Numeros1.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

// Besides the space, the range from '\t' to '\r' takes in line feed, vertical tab and form feed.
size_t pularBrancos(const std::string& t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
  return i;
}

// Text with no digit after the blanks and sign gives 0, and a value out of range gives the nearest
// limit of T.
template <typename T>
T lerInicial(const std::string& texto) {
  size_t i = pularBrancos(texto, 0);
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  T valor = 0;
  for (; i < texto.size() && ehDigito(texto[i]); ++i) {
    T d = static_cast<T>(texto[i] - '0');
    if (negativo) {
      // Negative values are built downwards, as the minimum has no positive counterpart. The test
      // comes before the multiplication, so nothing overflows: in 32 bits, -214748364 followed by
      // 8 gives exactly the minimum, while a 9 returns the minimum early.
      if (valor < (std::numeric_limits<T>::min() + d) / 10) return std::numeric_limits<T>::min();
      valor = static_cast<T>(valor * 10 - d);
    } else {
      if (valor > (std::numeric_limits<T>::max() - d) / 10) return std::numeric_limits<T>::max();
      valor = static_cast<T>(valor * 10 + d);
    }
  }
  return valor;
}

// Leading blanks are allowed, but anything after the digits fails, blanks included. `valor` is
// written only on success.
template <typename T>
bool lerInteiro(const std::string& texto, T& valor) {
  size_t i = pularBrancos(texto, 0);
  // Skipped by hand because std::from_chars does not accept a plus sign.
  if (i < texto.size() && texto[i] == '+') ++i;
  if (i >= texto.size()) return false;
  const char* ini = texto.data() + i;
  const char* fim = texto.data() + texto.size();
  if (*ini == '-' && (ini + 1 == fim || !ehDigito(ini[1]))) return false;
  if (*ini != '-' && !ehDigito(*ini)) return false;
  T v{};
  auto [p, ec] = std::from_chars(ini, fim, v);
  if (ec != std::errc() || p != fim) return false;
  valor = v;
  return true;
}

}  // namespace

// Marks out the longest decimal prefix first and converts only that. Only a point separates
// decimals here, and text without digits gives 0.
double lerDecimalInicial(const std::string& texto) {
  size_t i = pularBrancos(texto, 0);
  size_t ini = i;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
  size_t digitos = 0;
  while (i < texto.size() && ehDigito(texto[i])) ++i, ++digitos;
  if (i < texto.size() && texto[i] == '.') {
    ++i;
    while (i < texto.size() && ehDigito(texto[i])) ++i, ++digitos;
  }
  if (digitos == 0) return 0.0;
  if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
    size_t j = i + 1;
    if (j < texto.size() && (texto[j] == '+' || texto[j] == '-')) ++j;
    // The exponent counts only if it has a digit, so "2e" and "2e+x" both read as 2.
    if (j < texto.size() && ehDigito(texto[j])) {
      while (j < texto.size() && ehDigito(texto[j])) ++j;
      i = j;
    }
  }
  const char* p = texto.data() + ini;
  if (*p == '+') ++p;
  double v = 0.0;
  auto r = std::from_chars(p, texto.data() + i, v);
  // from_chars leaves v untouched in this case, so the limit is picked from the exponent's sign:
  // "-1e400" gives the lowest finite double and "1e-400" gives zero.
  if (r.ec == std::errc::result_out_of_range) {
    // A huge exponent reads as the largest magnitude, a tiny one as zero.
    bool neg = *p == '-';
    size_t e = texto.find_first_of("eE", ini);
    bool grande = e == std::string::npos || e + 1 >= i || texto[e + 1] != '-';
    double lim = grande ? std::numeric_limits<double>::max() : 0.0;
    return neg ? -lim : lim;
  }
  return v;
}

int32_t lerInteiroInicial32(const std::string& texto) { return lerInicial<int32_t>(texto); }
int64_t lerInteiroInicial64(const std::string& texto) { return lerInicial<int64_t>(texto); }

bool lerInteiro32(const std::string& texto, int32_t& valor) { return lerInteiro(texto, valor); }
bool lerInteiro64(const std::string& texto, int64_t& valor) { return lerInteiro(texto, valor); }

// A value out of range also gives `padrao`, where lerInteiroInicial32 would give the limit.
int32_t lerInteiro32Def(const std::string& texto, int32_t padrao) {
  int32_t v = 0;
  return lerInteiro(texto, v) ? v : padrao;
}

int64_t lerInteiro64Saturado(const std::string& texto) {
  int64_t valor = 0;
  if (lerInteiro(texto, valor)) return valor;
  size_t i = pularBrancos(texto, 0);
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
  if (i == texto.size()) return 0;
  for (size_t j = i; j < texto.size(); ++j)
    if (!ehDigito(texto[j])) return 0;
  // Only digits are left at this point, so strict reading failed for size: "99999999999999999999"
  // gives the maximum, while "12x" has already returned 0.
  return lerInicial<int64_t>(texto);
}

int64_t lerInteiro64Def(const std::string& texto, int64_t padrao) {
  int64_t v = 0;
  return lerInteiro(texto, v) ? v : padrao;
}

// Takes a comma or a point as the separator, but only one: "1,5" is 1.5 and "1.234,5" fails.
// Blanks and exponents fail too, and `valor` then stays as it was.
bool lerDecimal(const std::string& texto, double& valor) {
  std::string t = texto;
  for (char& c : t)
    if (c == ',') c = '.';
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digitos = 0, pontos = 0;
  for (size_t j = i; j < t.size(); ++j) {
    if (ehDigito(t[j])) ++digitos;
    else if (t[j] == '.' && ++pontos == 1) continue;
    else return false;
  }
  if (digitos == 0) return false;
  valor = lerDecimalInicial(t);
  return true;
}

// The result can be passed back as `h` to hash data in pieces, with the same outcome as in one
// call. Empty input returns `h` itself.
uint64_t resumoBytes(std::string_view bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string formatarFixo(double valor, int casas) {
  if (casas < 0) casas = 0;
  if (std::isnan(valor)) return "nan";
  if (std::isinf(valor)) return valor < 0 ? "-inf" : "inf";
  // The largest double has 309 digits before the point, so with its sign there is room for 89
  // decimals; a result that does not fit gives "0".
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, casas);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

std::string formatarDecimalGeral(double valor) {
  if (std::isnan(valor)) return "NAN";
  if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
  if (valor == 0.0) return "0";
  char buf[64];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0,3".
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  std::string out;
  size_t e = s.find('e');
  std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
  for (char& c : mantissa)
    if (c == '.') c = ',';
  out = mantissa;
  if (e != std::string::npos) {
    // 1e+20 is written 1E20 and 1e-07 is written 1E-7, as the regional text does.
    int exp = 0;
    // The plus is stepped over because from_chars rejects it; reading into an int also drops the
    // leading zero.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    out += 'E';
    out += std::to_string(exp);
  }
  return out;
}
