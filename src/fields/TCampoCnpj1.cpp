/*
 * Checks, masks and unmasks the fourteen-digit number. ValidarCnpj is the one test behind
 * ValorValido, SetValor and Validar, and it takes bare digits: a punctuated text is therefore
 * stored as given by SetValor and reported later by Validar.
 */
#include "TCampoCnpj1.h"

#include "Numeros1.h"

namespace {

constexpr size_t kTamanhoCnpj = 14;
constexpr size_t kTamanhoBase = 12;
constexpr int kPesos1[kTamanhoBase] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int kPesos2[kTamanhoBase] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};

bool somenteDigitos(const std::string& texto) {
  for (char c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

// A remainder of 0 or 1 would give 11 or 10, which is no single digit, so both become 0; a
// remainder of 3 gives 8.
int digitoModulo11(int soma) {
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

// Reads twelve characters without a bounds or digit test, so the caller must have made both first.
int somaPonderada(const std::string& texto, const int (&pesos)[kTamanhoBase]) {
  int soma = 0;
  for (size_t i = 0; i < kTamanhoBase; ++i) soma += (texto[i] - '0') * pesos[i];
  return soma;
}

}  // namespace

TCampoCnpj::TCampoCnpj() = default;

TCampoCnpj::TCampoCnpj(int32_t numero, int maximo, int minimo, const std::string& nome,
                       const std::string& descricao, const std::string& registroReferenciado,
                       int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {}

TCampoCnpj::TCampoCnpj(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

bool TCampoCnpj::ValidarCnpj(const std::string& texto) {
  if (texto.size() != kTamanhoCnpj) return false;
  // A letter or a separator would otherwise count as a zero digit and pass.
  if (!somenteDigitos(texto)) return false;
  // All zeros must be refused here: both weighted sums would be 0, both check digits 0, and the
  // comparison below would succeed.
  if (GetValorNumerico(texto) < kToleranciaValor) return false;
  const int d1 = digitoModulo11(somaPonderada(texto, kPesos1));
  // The first check digit joins the sum as a thirteenth digit of weight 2. For 112223330001 the
  // first sum is 102, remainder 3, digit 8; the second is 104 + 16 = 120, remainder 10, digit 1,
  // so the number ends in 81.
  const int d2 = digitoModulo11(somaPonderada(texto, kPesos2) + d1 * 2);
  return texto[12] - '0' == d1 && texto[13] - '0' == d2;
}

std::string TCampoCnpj::MascararCnpj(const std::string& texto) {
  std::string r;
  r.reserve(texto.size() + 4);
  for (size_t i = 0; i < texto.size(); ++i) {
    r.push_back(texto[i]);
    const size_t contados = i + 1;
    // A separator follows as soon as its group is full, so a text of just two characters already
    // ends in a dot.
    if (contados == 2 || contados == 5) r.push_back('.');
    else if (contados == 8) r.push_back('/');
    else if (contados == 12) r.push_back('-');
  }
  return r;
}

std::string TCampoCnpj::RemoverPontuacaoCnpj(const std::string& texto) {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto)
    if (c != '.' && c != '-' && c != '/' && c != '\\') r.push_back(c);
  return r;
}

std::string TCampoCnpj::RemoverMascara(const std::string& texto) const { return RemoverPontuacaoCnpj(texto); }

std::string TCampoCnpj::AplicarMascara(const std::string& texto) const { return MascararCnpj(texto); }

void TCampoCnpj::SetValor(const std::string& texto, bool comparar) {
  if (!ValorValido(texto)) {
    DefinirValor(texto);
    return;
  }
  TCampo::SetValor(texto, comparar);
}

void TCampoCnpj::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  // A value made of punctuation alone counts as empty and adds no error here.
  if (!RemoverMascara(GetValor()).empty() && !ValorValido(GetValor()))
    AdicionarErro(mensagens,
                  "Possui valor inválido para o tipo CNPJ. Este campo deve ser informado sem formatação.");
}

bool TCampoCnpj::ValorValido(const std::string& texto) const { return ValidarCnpj(texto); }

std::string TCampoCnpj::GetValorTexto() const { return RemoverMascara(GetValor()); }
