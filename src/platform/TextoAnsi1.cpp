#include "TextoAnsi1.h"

#include <array>
#include <cstdint>

namespace {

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

int compararTextoAnsi(const std::string& a, const std::string& b) {
  const auto& t = tabelas().maiuscula;
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = t[static_cast<unsigned char>(a[i])];
    int y = t[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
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

std::string apararEsquerda(const std::string& texto) {
  size_t ini = 0;
  while (ini < texto.size() && ehBranco(texto[ini])) ++ini;
  return texto.substr(ini);
}
