/*
 * Maps case, compares, hashes, trims and converts text held as one Windows-1252 byte per
 * character. Comparison and hash share one upper-case table, built on first use, so that they
 * agree. Conversions go through Unicode code points: the UTF-8 and UTF-16 decoders yield a code
 * point and codigoParaAnsi turns it into a byte or '?'. File contents pick their decoder by
 * byte-order mark, while file names keep characters that do not fit as escapes.
 */
#include "TextoAnsi1.h"

#include <array>
#include <cstdint>

namespace {

// Both tables start as the identity, so a byte without a case pair maps to itself. par enters a
// pair in both directions at once.
struct Tabelas {
  std::array<unsigned char, 256> maiuscula;
  std::array<unsigned char, 256> minuscula;
  Tabelas() {
    for (int i = 0; i < 256; ++i) maiuscula[i] = minuscula[i] = static_cast<unsigned char>(i);
    auto par = [this](int baixa, int alta) {
      maiuscula[baixa] = static_cast<unsigned char>(alta);
      minuscula[alta] = static_cast<unsigned char>(baixa);
    };
    for (int c = 'a'; c <= 'z'; ++c) par(c, c - 0x20);
    // The accented letters sit 0x20 apart like the ASCII ones. Leaving out 0xF7 keeps it from
    // pairing with 0xD7, the multiplication sign. The loop ends before 0xFF because 0xDF is the
    // sharp s; the upper case of 0xFF is at 0x9F.
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) par(c, c - 0x20);  // 0xF7 is the division sign
    par(0x9A, 0x8A);  // s with caron
    par(0x9C, 0x8C);  // oe ligature
    par(0x9E, 0x8E);  // z with caron
    par(0xFF, 0x9F);  // y with diaeresis
  }
};

const Tabelas& tabelas() {
  static const Tabelas t;
  return t;
}

// Unicode code points of 0x80..0x9F in Windows-1252; 0 marks an unassigned byte.
constexpr std::array<uint16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
// accented letters would be trimmed.
bool ehBranco(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

char maiusculaAnsi(char c) {
  return static_cast<char>(tabelas().maiuscula[static_cast<unsigned char>(c)]);
}

char minusculaAnsi(char c) {
  return static_cast<char>(tabelas().minuscula[static_cast<unsigned char>(c)]);
}

std::string maiusculasAnsi(const std::string& texto) {
  std::string r = texto;
  for (char& c : r) c = maiusculaAnsi(c);
  return r;
}

// The choice of upper case shows in the order: "a" sorts before "_" (0x41 against 0x5F), though
// its own byte 0x61 is larger.
int compararTextoAnsi(const std::string& a, const std::string& b) {
  const auto& t = tabelas().maiuscula;
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal bytes have equal upper-case forms
    int x = t[static_cast<unsigned char>(a[i])];
    int y = t[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// FNV-1a over the upper-case bytes, the multiplication wrapping at 64 bits. It has to use the same
// table as compararTextoAnsi, or equal texts could hash apart.
uint64_t hashTextoAnsi(std::string_view texto) {
  const auto& t = tabelas().maiuscula;
  uint64_t h = 14695981039346656037ull;
  for (char c : texto) h = (h ^ t[static_cast<unsigned char>(c)]) * 1099511628211ull;
  return h;
}

bool textosIguaisAnsi(const std::string& a, const std::string& b) {
  return a.size() == b.size() && compararTextoAnsi(a, b) == 0;
}

std::string ansiParaUtf8(const std::string& texto) {
  std::string r;
  r.reserve(texto.size() + texto.size() / 4);
  for (char ch : texto) {
    unsigned c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      r.push_back(ch);
      continue;
    }
    unsigned cp = c;
    // An unassigned byte such as 0x81 becomes U+FFFD. No code point here passes 0xFFFF, so three
    // bytes are enough: 0x80 is U+20AC and goes out as E2 82 AC, 0xE9 as C3 A9.
    if (c < 0xA0) cp = kFaixa80[c - 0x80] ? kFaixa80[c - 0x80] : 0xFFFD;
    if (cp < 0x800) {
      r.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      r.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return r;
}

std::string aparar(const std::string& texto) { return apararEsquerda(apararDireita(texto)); }

std::string apararDireita(const std::string& texto) {
  size_t fim = texto.size();
  while (fim > 0 && ehBranco(texto[fim - 1])) --fim;
  return texto.substr(0, fim);
}

std::string_view apararVista(std::string_view texto) {
  while (!texto.empty() && ehBranco(texto.back())) texto.remove_suffix(1);
  while (!texto.empty() && ehBranco(texto.front())) texto.remove_prefix(1);
  return texto;
}

std::string apararEsquerda(const std::string& texto) {
  size_t ini = 0;
  while (ini < texto.size() && ehBranco(texto[ini])) ++ini;
  return texto.substr(ini);
}

char codigoParaAnsi(uint32_t codigo) {
  // Code points 0x80 to 0x9F are controls in Unicode, not the characters of those bytes, so they
  // go on to the table search and end as '?'. U+20AC is found at index 0 and gives 0x80.
  if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF)) return static_cast<char>(codigo);
  for (size_t i = 0; i < kFaixa80.size(); ++i)
    if (kFaixa80[i] != 0 && kFaixa80[i] == codigo) return static_cast<char>(0x80 + i);
  return '?';
}

namespace {

// The UTF-8 sequence at s[i]: its length, with its code point; 0 when the
// bytes there are no well-formed sequence (cut short, overlong, a surrogate,
// past U+10FFFF).
size_t lerUtf8(std::string_view s, size_t i, uint32_t& codigo) {
  unsigned c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    codigo = c;
    return 1;
  }
  // The top bits of the lead byte tell how many continuation bytes follow; a stray continuation
  // byte, or 0xF8 and up, gives 0.
  size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) return 0;
  codigo = extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
  for (size_t k = 1; k <= extra; ++k) {
    unsigned d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    codigo = (codigo << 6) | (d & 0x3F);
  }
  // The smallest code point each length may carry: C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  static constexpr uint32_t kMenor[] = {0, 0x80, 0x800, 0x10000};
  if (codigo < kMenor[extra] || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) return 0;
  return extra + 1;
}

std::string utf8ParaAnsi(const std::string& s, size_t inicio) {
  std::string r;
  r.reserve(s.size() - inicio);
  size_t i = inicio;
  while (i < s.size()) {
    uint32_t codigo = 0;
    size_t n = lerUtf8(s, i, codigo);
    if (n == 0) {  // a broken sequence stands for one unknown character
      r.push_back('?');
      // Only one byte is skipped, so a good character right after a stray byte still reads; E2 82
      // cut short at the end gives two '?'.
      ++i;
      continue;
    }
    r.push_back(codigoParaAnsi(codigo));
    i += n;
  }
  return r;
}

std::string utf16ParaAnsi(const std::string& s, size_t inicio, bool bigEndian) {
  std::string r;
  r.reserve((s.size() - inicio) / 2);
  auto unidade = [&](size_t i) -> uint32_t {
    unsigned a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  size_t i = inicio;
  while (i + 1 < s.size()) {
    uint32_t u = unidade(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
      uint32_t v = unidade(i);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        i += 2;
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Joining the pair makes one '?' of it
        // instead of two.
        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
      }
    }
    r.push_back(codigoParaAnsi(u));
  }
  return r;
}

}  // namespace

std::string decodificarTextoArquivo(const std::string& bytes) {
  auto comeca = [&bytes](const char* bom, size_t n) { return bytes.size() >= n && bytes.compare(0, n, bom, n) == 0; };
  if (comeca("\xEF\xBB\xBF", 3)) return utf8ParaAnsi(bytes, 3);
  if (comeca("\xFF\xFE", 2)) return utf16ParaAnsi(bytes, 2, false);
  if (comeca("\xFE\xFF", 2)) return utf16ParaAnsi(bytes, 2, true);
  return bytes;
}

std::string nomeArquivoAnsi(const std::string& nome) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(nome.size());
  for (size_t i = 0; i < nome.size();) {
    uint32_t codigo = 0;
    size_t n = lerUtf8(nome, i, codigo);
    const char c = n > 0 ? codigoParaAnsi(codigo) : '?';
    // codigoParaAnsi answers '?' both for a real question mark and for a character it lacks; the
    // code point tells them apart.
    if (n > 0 && (c != '?' || codigo == '?')) {
      r.push_back(c);
      i += n;
      continue;
    }
    // Kept as its bytes, so that the name can still be found (a shell reads
    // $'\xC5\x82' back): a broken byte alone, a character the code page lacks whole.
    for (size_t k = 0; k < (n > 0 ? n : 1); ++k) {
      const auto b = static_cast<unsigned char>(nome[i + k]);
      r += "\\x";
      r += kHex[b >> 4];
      r += kHex[b & 0x0F];
    }
    i += n > 0 ? n : 1;
  }
  return r;
}
