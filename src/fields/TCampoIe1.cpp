#include "TCampoIe1.h"

#include <array>
#include <string_view>

#include "Utilitarios1.h"

namespace {

// No unit issues registrations longer than this.
constexpr size_t kMaximoDigitos = 14;

// How a check digit follows from the weighted sum s of its digits.
enum class TCalculo : uint8_t {
  kModulo11,        // 11 - s mod 11; 10 and 11 give 0
  kModulo11Um,      // 11 - s mod 11; 10 gives 0, 11 gives 1
  kDezVezes,        // (10 s) mod 11; 10 gives 0
  kResto11,         // s mod 11; 10 gives 0
  kResto9,          // s mod 9
  kSomaAlgarismos,  // the digits of the products are added; distance up to the next ten
  kAmazonas,        // 11 - s for a small sum of the 04, 06 and 07 series, else modulus 11
  kAmapa,           // modulus 11 with the offset and the ending of the number's range
  kGoias,           // modulus 11 whose remainder 1 depends on the number's range
  kBahiaD1,         // modulus 10 or 11 as d1 chooses
  kBahiaD2,         // modulus 10 or 11 as d2 chooses
};

// Weight of d1, d2, ... in the sum; 0 leaves the digit out.
using TPesos = std::array<uint8_t, kMaximoDigitos - 1>;

struct TDigitoIe {
  uint8_t posicao;  // the digit checked, from 1; 0 when the row has no further digit
  TCalculo calculo;
  TPesos pesos;
};

struct TRegraIe {
  const char* uf;
  uint8_t tamanho;
  bool produtorRural;      // the digits follow a P
  bool completar;          // a shorter registration is filled with zeros on the left
  const char* prefixos;    // leading digits required, alternatives apart by blanks; "" for any
  const char* aceitas;     // leading digits accepted without further test
  TDigitoIe digitos[2];    // tested in this order
};

constexpr TPesos kPesos9 = {9, 8, 7, 6, 5, 4, 3, 2};
constexpr TPesos kPesos13a = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr TPesos kPesos13b = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
// The first digit of Minas Gerais runs over d1 d2 d3, a 0, d4 ... d11 with
// weights 1 2 1 2 ...; the inserted 0 adds nothing, so d4 on takes the
// weight one place later.
constexpr TPesos kPesosMinas = {1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2};
// For Sao Paulo the d8 term 10 x d8 is the eighth weight.
constexpr TPesos kPesosSaoPaulo = {1, 3, 4, 5, 6, 7, 8, 10};
constexpr TDigitoIe kNenhum = {0, TCalculo::kModulo11, {}};

constexpr TDigitoIe d9(TCalculo calculo = TCalculo::kModulo11) { return {9, calculo, kPesos9}; }

constexpr TRegraIe kRegras[] = {
    {"AC", 13, false, false, "01", "", {{12, TCalculo::kModulo11, kPesos13a}, {13, TCalculo::kModulo11, kPesos13b}}},
    {"AC", 9, false, false, "01", "", {d9(), kNenhum}},
    {"AL", 9, false, false, "24", "", {d9(TCalculo::kDezVezes), kNenhum}},
    {"AP", 9, false, false, "03", "", {d9(TCalculo::kAmapa), kNenhum}},
    {"AM", 9, false, false, "", "", {d9(TCalculo::kAmazonas), kNenhum}},
    {"BA", 8, false, false, "", "",
     {{8, TCalculo::kBahiaD1, {7, 6, 5, 4, 3, 2}}, {7, TCalculo::kBahiaD1, {8, 7, 6, 5, 4, 3, 0, 2}}}},
    {"BA", 9, false, false, "", "",
     {{9, TCalculo::kBahiaD2, {8, 7, 6, 5, 4, 3, 2}}, {8, TCalculo::kBahiaD2, {9, 8, 7, 6, 5, 4, 3, 0, 2}}}},
    {"CE", 9, false, false, "0", "", {d9(), kNenhum}},
    {"DF", 13, false, false, "", "", {{12, TCalculo::kModulo11, kPesos13a}, {13, TCalculo::kModulo11, kPesos13b}}},
    {"ES", 9, false, false, "00 08", "", {d9(), kNenhum}},
    {"GO", 9, false, false, "10 11 15 20 21 25", "110944020 110944021", {d9(TCalculo::kGoias), kNenhum}},
    {"MA", 9, false, false, "12", "", {d9(), kNenhum}},
    {"MT", 11, false, false, "", "", {{11, TCalculo::kModulo11, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"MT", 9, false, false, "", "", {d9(), kNenhum}},
    {"MS", 9, false, false, "28", "", {d9(), kNenhum}},
    {"MG", 13, false, true, "", "",
     {{12, TCalculo::kSomaAlgarismos, kPesosMinas}, {13, TCalculo::kModulo11, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}}},
    {"PA", 9, false, false, "15", "", {d9(), kNenhum}},
    {"PB", 9, false, false, "16", "", {d9(), kNenhum}},
    {"PR", 10, false, false, "", "",
     {{9, TCalculo::kModulo11, {3, 2, 7, 6, 5, 4, 3, 2}}, {10, TCalculo::kModulo11, {4, 3, 2, 7, 6, 5, 4, 3, 2}}}},
    {"PE", 14, false, false, "181 182 183 184 185 186 187 188 189", "",
     {{14, TCalculo::kModulo11Um, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"PE", 9, false, false, "", "", {{8, TCalculo::kModulo11, {8, 7, 6, 5, 4, 3, 2}}, d9()}},
    {"PI", 9, false, false, "19", "", {d9(), kNenhum}},
    {"RJ", 8, false, false, "1 7 8 9", "", {{8, TCalculo::kModulo11, {2, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"RN", 9, false, false, "20", "", {d9(TCalculo::kDezVezes), kNenhum}},
    {"RS", 10, false, false, "0 1 2 3 4", "800", {{10, TCalculo::kModulo11, {2, 9, 8, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"RO", 9, false, false, "1 2 3 4 5 6 7 8 9", "", {{9, TCalculo::kModulo11Um, {0, 0, 0, 6, 5, 4, 3, 2}}, kNenhum}},
    {"RO", 14, false, false, "", "", {{14, TCalculo::kModulo11Um, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"RR", 9, false, false, "24", "", {{9, TCalculo::kResto9, {1, 2, 3, 4, 5, 6, 7, 8}}, kNenhum}},
    {"SC", 9, false, false, "", "", {d9(), kNenhum}},
    {"SP", 12, false, false, "", "",
     {{9, TCalculo::kResto11, kPesosSaoPaulo}, {12, TCalculo::kResto11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}}}},
    {"SP", 12, true, false, "", "", {{9, TCalculo::kResto11, kPesosSaoPaulo}, kNenhum}},
    {"SE", 9, false, false, "", "", {d9(), kNenhum}},
    {"TO", 11, false, false, "2901 2902 2903 2999", "",
     {{11, TCalculo::kModulo11, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}}, kNenhum}},
    {"TO", 9, false, false, "", "", {d9(), kNenhum}},
};

// Display masks; each 9 takes the next character of the registration, and
// the count of 9s is the length the mask serves.
struct TMascaraIe {
  const char* uf;
  const char* mascara;
};

constexpr TMascaraIe kMascaras[] = {
    {"AC", "99.999.999/999-99"}, {"AL", "999.99999-9"},     {"AM", "99.999.999-9"},
    {"BA", "99.999.999"},        {"CE", "99.999999-9"},     {"DF", "999.999.99-99999"},
    {"GO", "99.999999-9"},       {"MA", "99999999-9"},      {"MS", "99.999.999-9"},
    {"MG", "999.999.999/9999"},  {"PA", "99.999.999-9"},    {"SE", "99999999-9"},
    {"TO", "99.99.999.999-9"},   {"PB", "99.999.999-9"},    {"PR", "999.99999-99"},
    {"PE", "99.9.999.9999999-9"}, {"RJ", "99.999.99-9"},    {"RN", "99.999.999-9"},
    {"RS", "999/9999999"},       {"RO", "999.99999-9"},     {"RO", "9999999999999-9"},
    {"RR", "99999999-9"},        {"SC", "999.999.999"},     {"SP", "999.999.999.999"},
    {"SP", "9-99999999.9/999"},
};

constexpr size_t posicoesDaMascara(const char* mascara) {
  size_t n = 0;
  for (; *mascara; ++mascara)
    if (*mascara == '9') ++n;
  return n;
}

// d1 ... d8 as one number (at most eight digits, well inside 32 bits).
int32_t numeroInicial(const uint8_t* d) {
  int32_t n = 0;
  for (int i = 0; i < 8; ++i) n = n * 10 + d[i];
  return n;
}

int modulo11(int s, int onze) {
  int r = 11 - s % 11;
  if (r == 10) return 0;
  return r == 11 ? onze : r;
}

int bahia(int s, uint8_t seletor) {
  static constexpr std::string_view kModulo10 = "0123458";
  if (kModulo10.find(static_cast<char>('0' + seletor)) == std::string_view::npos) return modulo11(s, 0);
  int r = 10 - s % 10;
  return r == 10 ? 0 : r;
}

int digitoCalculado(const TDigitoIe& regra, const uint8_t* d) {
  int s = 0;
  for (size_t i = 0; i < regra.pesos.size(); ++i) {
    int produto = regra.pesos[i] * d[i];
    s += regra.calculo == TCalculo::kSomaAlgarismos ? produto / 10 + produto % 10 : produto;
  }
  switch (regra.calculo) {
    case TCalculo::kModulo11:
      return modulo11(s, 0);
    case TCalculo::kModulo11Um:
      return modulo11(s, 1);
    case TCalculo::kDezVezes:
      return (10 * s) % 11 % 10;
    case TCalculo::kResto11:
      return s % 11 % 10;
    case TCalculo::kResto9:
      return s % 9;
    case TCalculo::kSomaAlgarismos:
      return (10 - s % 10) % 10;
    case TCalculo::kAmazonas:
      if (d[0] == 0 && (d[1] == 4 || d[1] == 6 || d[1] == 7) && s < 11) return 11 - s;
      return modulo11(s, 0);
    case TCalculo::kAmapa: {
      const int32_t n = numeroInicial(d);
      int p = 0, e = 0;
      if (n >= 3000001 && n <= 3017000) {
        p = 5;
      } else if (n >= 3017001 && n <= 3019022) {
        p = 9;
        e = 1;
      }
      return modulo11(s + p, e);
    }
    case TCalculo::kGoias: {
      const int r = s % 11;
      if (r == 0) return 0;
      if (r == 1) {
        const int32_t n = numeroInicial(d);
        return n >= 10103105 && n <= 10119997 ? 1 : 0;
      }
      return 11 - r;
    }
    case TCalculo::kBahiaD1:
      return bahia(s, d[0]);
    case TCalculo::kBahiaD2:
      return bahia(s, d[1]);
  }
  return -1;
}

// True when the text begins with one of the blank-separated alternatives.
bool comecaComAlgum(std::string_view texto, std::string_view alternativas) {
  while (!alternativas.empty()) {
    size_t fim = alternativas.find(' ');
    std::string_view prefixo = alternativas.substr(0, fim);
    if (!prefixo.empty() && texto.substr(0, prefixo.size()) == prefixo) return true;
    if (fim == std::string_view::npos) break;
    alternativas.remove_prefix(fim + 1);
  }
  return false;
}

const TRegraIe* procurarRegra(const std::string& uf, size_t tamanho, bool produtorRural) {
  for (const TRegraIe& regra : kRegras) {
    if (uf != regra.uf || regra.produtorRural != produtorRural) continue;
    if (tamanho == regra.tamanho || (regra.completar && tamanho < regra.tamanho)) return &regra;
  }
  return nullptr;
}

// The registration holds exactly the row's number of digits.
bool atendeRegra(const TRegraIe& regra, const std::string& digitos) {
  if (digitos.find_first_not_of('0') == std::string::npos) return false;
  if (comecaComAlgum(digitos, regra.aceitas)) return true;
  if (*regra.prefixos && !comecaComAlgum(digitos, regra.prefixos)) return false;
  uint8_t d[kMaximoDigitos] = {};
  for (size_t i = 0; i < digitos.size() && i < kMaximoDigitos; ++i) d[i] = static_cast<uint8_t>(digitos[i] - '0');
  for (const TDigitoIe& digito : regra.digitos) {
    if (digito.posicao == 0) continue;
    if (digitoCalculado(digito, d) != d[digito.posicao - 1]) return false;
  }
  return true;
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TCampoIe::TCampoIe() = default;

TCampoIe::TCampoIe(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
                   const std::string& registroReferenciado, const std::string* registro, int32_t obrigatoriedade)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade, registro) {}

TCampoIe::TCampoIe(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

std::string TCampoIe::RemoverMascara(const std::string& texto) const {
  std::string resultado;
  resultado.reserve(texto.size());
  for (char c : texto)
    if (c != '.' && c != '-' && c != '/') resultado += c;
  return resultado;
}

std::string TCampoIe::AplicarMascara(const std::string& texto) const { return FormatarIe(texto, uf_); }

std::string TCampoIe::GetValorTexto() const { return RemoverMascara(GetValor()); }

void TCampoIe::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  const std::string semMascara = RemoverMascara(GetValor());
  if (uf_.empty() || semMascara.empty()) return;
  if (!ValidarIe(semMascara, uf_)) AdicionarErro(mensagens, "Possui valor inválido para Inscrição Estadual.");
}

bool TCampoIe::ValidarIe(const std::string& inscricao, const std::string& uf) {
  const std::string maiuscula = converterMaiusculas(inscricao);
  if (maiuscula == "ISENTO") return true;
  const std::string unidade = converterMaiusculas(uf);
  std::string limpa;
  for (char c : maiuscula)
    if (ehDigito(c) || (c >= 'A' && c <= 'Z')) limpa += c;
  if (limpa.empty()) return true;

  const bool produtorRural = unidade == "SP" && limpa[0] == 'P';
  std::string digitos = produtorRural ? limpa.substr(1) : limpa;
  for (char c : digitos)
    if (!ehDigito(c)) return false;

  const TRegraIe* regra = procurarRegra(unidade, digitos.size(), produtorRural);
  if (!regra) return false;
  if (digitos.size() < regra->tamanho) digitos.insert(0, regra->tamanho - digitos.size(), '0');
  return atendeRegra(*regra, digitos);
}

std::string TCampoIe::FormatarIe(const std::string& inscricao, const std::string& uf) {
  const std::string texto = converterMaiusculas(inscricao);
  const std::string unidade = converterMaiusculas(uf);
  for (const TMascaraIe& m : kMascaras) {
    if (unidade != m.uf || texto.size() != posicoesDaMascara(m.mascara)) continue;
    std::string resultado;
    size_t k = 0;
    for (const char* p = m.mascara; *p; ++p) resultado += *p == '9' ? texto[k++] : *p;
    return resultado;
  }
  return texto;
}
