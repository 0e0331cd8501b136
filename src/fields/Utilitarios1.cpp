/*
 * Turns text fields into numbers, dates, lookup keys and address parts and back, and allocates and
 * frees the VCL-style lists. Nothing is kept between calls, and larger conversions are built from
 * smaller ones: padding with zeros is alignment followed by space replacement, and a date with
 * slashes is stripped and handed to the plain date reader. Decimal reading tries a quick exact
 * path before the general one. The release functions also delete the objects a list holds, so
 * nobody else may still own them.
 */
#include "Utilitarios1.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Numeros1.h"
#include "TextoAnsi1.h"

namespace {

constexpr size_t kTamanhoLogradouro = 40;
constexpr size_t kPosicaoMaximaTipo = 8;

std::string alinharDireita(const std::string& texto, size_t largura) {
  return texto.size() >= largura ? texto : std::string(largura - texto.size(), ' ') + texto;
}

// Inserts sep after each of the given character counts that a later character follows.
std::string inserirSeparadores(const std::string& texto, std::initializer_list<std::pair<size_t, char>> seps) {
  // At most one separator goes in per character, so the counts must be ascending and distinct.
  // With {2, '.'}, "123" gives "12.3" while "12" stays as it is, because nothing follows the
  // second character.
  std::string r;
  auto it = seps.begin();
  for (size_t i = 0; i < texto.size(); ++i) {
    if (it != seps.end() && i == it->first) {
      r.push_back(it->second);
      ++it;
    }
    r.push_back(texto[i]);
  }
  return r;
}

}  // namespace

namespace {

// A sign, at most 15 digits and at most six of them after one comma: the
// digits make an exact double, one division by an exact power of ten rounds
// once (as reading the text does), and the six-decimal rewrite of the result
// reads back as the result itself. Other texts take the long way.
bool lerDecimalCurto(std::string_view t, double& valor) {
  if (t.empty()) {  // an empty field reads as zero
    valor = 0.0;
    return true;
  }
  size_t i = 0;
  const bool negativo = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
  uint64_t mantissa = 0;
  int inteiros = 0, casas = -1;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (casas < 0)
        ++inteiros;
      else
        ++casas;
    } else if (c == ',' && casas < 0) {
      casas = 0;
    } else {
      return false;
    }
  }
  // The digit count also discards texts long enough to have wrapped the unsigned mantissa. Without
  // a comma casas is still -1, hence the max with 0.
  if (inteiros == 0 || casas == 0 || casas > 6 || inteiros + std::max(casas, 0) > 15) return false;
  static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  // For "-12,50" the mantissa is 1250 and casas is 2, so 1250 / 100 gives 12.5 and the sign is
  // applied last.
  const double v = static_cast<double>(mantissa) / kPotencias[std::max(casas, 0)];
  valor = negativo ? -v : v;
  return true;
}

}  // namespace

double converterEmDouble(std::string_view texto) {
  double rapido;
  if (lerDecimalCurto(texto, rapido)) return rapido;
  std::string t(texto);
  for (char& c : t)
    if (c == ',') c = '.';
  // Written with six decimals and read again: the result keeps at most six.
  return lerDecimalInicial(formatarFixo(lerDecimalInicial(t), 6));
}

std::string formatarDouble(double valor, int8_t casas) { return formatarFixo(valor, casas); }

std::string formatarDuasCasas(double valor) { return formatarFixo(valor, 2); }

// The cast prints a negative value as its unsigned 32-bit counterpart: -1 becomes "4294967295".
std::string formatarInteiro(int32_t valor) { return std::to_string(static_cast<uint32_t>(valor)); }

std::string formatarInteiro11(int32_t valor) { return completarComZeros(std::to_string(valor), 11); }

std::string formatarInteiro2(uint8_t valor) { return completarComZeros(std::to_string(valor), 2); }

// Spaces inside the text turn into zeros too, not just the padding: " 1 2" at width 5 becomes
// "00102". A longer text is not cut, and a width of zero or less pads nothing.
std::string completarComZeros(const std::string& texto, int32_t largura) {
  return trocarEspacosPorZeros(alinharDireita(texto, largura > 0 ? static_cast<size_t>(largura) : 0));
}

std::string trocarEspacosPorZeros(const std::string& texto) {
  std::string r = texto;
  for (char& c : r)
    if (c == ' ') c = '0';
  return r;
}

std::string formatarCnpj(const std::string& texto) {
  return inserirSeparadores(texto, {{2, '.'}, {5, '.'}, {8, '/'}, {12, '-'}});
}

std::string formatarCpf(const std::string& texto) {
  return inserirSeparadores(texto, {{3, '.'}, {6, '.'}, {9, '-'}});
}

// "31122024" is reassembled as "2024" + "12" + "31" and read as 20241231. The lambda returns an
// empty piece beyond the end, where substr would throw.
int32_t converterDataEmInteiro(const std::string& texto) {
  if (texto.empty()) return 0;
  auto parte = [&texto](size_t pos, size_t n) { return pos < texto.size() ? texto.substr(pos, n) : std::string(); };
  return lerInteiroInicial32(parte(4, 4) + parte(2, 2) + parte(0, 2));
}

std::string converterDataBarras(const std::string& texto) {
  std::string t;
  for (char c : texto)
    if (c != '/') t.push_back(c);
  return std::to_string(converterDataEmInteiro(t));
}

std::string formatarData(const std::string& texto) {
  if (texto.size() == 8) return texto.substr(6, 2) + "/" + texto.substr(4, 2) + "/" + texto.substr(0, 4);
  if (texto.size() == 6) return texto.substr(4, 2) + "/" + texto.substr(0, 4);
  return std::string();
}

std::string converterMaiusculas(const std::string& texto) { return maiusculasAnsi(texto); }

bool ehAlfanumerico(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The two strings are matched by position, so they must be edited together, and the source must be
// stored in a single-byte encoding or the assertion fails. Lower-case accents also map to
// capitals, and '&' maps to 'E'. NUL is excluded because strchr would find the terminator.
char removerAcento(char c) {
  static const char kAcentos[] = "áéíóúàèìòùÁÉÍÓÚÀÈÌÒÙäëïöüÄËÏÖÜãõÃÕâêîôûÂÊÎÔÛçÇ&Ÿÿ";
  static const char kPlanas[] = "AEIOUAEIOUAEIOUAEIOUAEIOUAEIOUAOAOAEIOUAEIOUCCEYY";
  static_assert(sizeof kAcentos == sizeof kPlanas, "one plain letter per accented letter");
  const char* p = c ? std::strchr(kAcentos, c) : nullptr;
  return p ? kPlanas[p - kAcentos] : c;
}

std::string normalizarChave(const std::string& texto) {
  std::string r = texto;
  normalizarChaveEm(r);
  return r;
}

// The write index n never passes the character being read, so the buffer can be overwritten during
// the loop. "São João & Cia." becomes "SAOJOAOECIA".
void normalizarChaveEm(std::string& texto) {
  // What is kept is an ASCII letter or digit, so upper-casing it is ASCII too.
  size_t n = 0;
  for (char c : texto) {
    if (!ehAlfanumerico(c)) c = removerAcento(c);
    if (ehAlfanumerico(c)) texto[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  texto.resize(n);
}

// "RUA DAS FLORES, 10" gives the type "RUA ", with its space, and the street "DAS FLORES". The
// outputs are cleared before the address is read, so the three arguments must be different
// strings.
bool separarEndereco(std::string& endereco, std::string& tipoLogradouro, std::string& logradouro) {
  tipoLogradouro.clear();
  logradouro.clear();
  endereco = aparar(endereco);
  size_t inicio = 0;
  for (size_t p = 0; p < endereco.size(); ++p) {
    unsigned char c = static_cast<unsigned char>(endereco[p]);
    if (c < 'A' || c > 'z') {
      // A first character that is not a letter is no street type.
      if (p >= 1 && p <= kPosicaoMaximaTipo) {
        tipoLogradouro = endereco.substr(0, p + 1);
        inicio = p + 1;
      }
      break;
    }
  }
  size_t virgula = endereco.find(',', inicio);
  std::string rua = endereco.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
  if (rua.size() > kTamanhoLogradouro) {
    tipoLogradouro.clear();
    logradouro = endereco;
    return false;
  }
  logradouro = rua;
  return true;
}

// Overwrites the pointer without freeing a list it may already hold; the caller owns the new one.
void criarStringList(TStringList*& lista, bool ordenada) {
  lista = new TStringList();
  if (ordenada) {
    lista->SetDuplicates(TDuplicates::dupIgnore);
    lista->SetSorted(true);
  }
}

void liberarObjeto(TObject* objeto) { delete objeto; }

void liberarStringList(TStringList* lista) {
  if (!lista) return;
  // Ownership is switched off first because the loop deletes each object itself; otherwise Delete
  // could free it a second time.
  lista->SetOwnsObjects(false);
  while (lista->Count() > 0) {
    delete lista->Objects(0);
    lista->Delete(0);
  }
  delete lista;
}

void liberarLista(TList* lista) {
  if (!lista) return;
  while (lista->Count() > 0) {
    delete lista->Items(0);
    lista->Delete(0);
  }
  delete lista;
}
