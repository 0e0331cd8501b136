/*
 * Does for the eleven-digit number what the check-digit rule asks: two weighted sums over the
 * first nine digits, each reduced modulo 11. Storing is kept apart from judging, so SetValor
 * accepts a wrong number and Validar reports it; ValidarCpf decides for both and takes the text
 * without its mask.
 */
#include "TCampoCpf1.h"

#include "Numeros1.h"

namespace {

constexpr size_t kTamanhoCpf = 11;
constexpr size_t kTamanhoBase = 9;
constexpr int kPesos1[kTamanhoBase] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int kPesos2[kTamanhoBase] = {11, 10, 9, 8, 7, 6, 5, 4, 3};

bool somenteDigitos(const std::string& texto) {
  for (char c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

int digitoModulo11(int soma) {
  // Remainders 0 and 1 give 11 and 10, which do not fit one digit and become 0; a sum of 162
  // leaves 8 and gives 3.
  const int digito = 11 - soma % 11;
  return digito >= 10 ? 0 : digito;
}

// Relies on the caller having checked that the text is long enough and all digits.
int somaPonderada(const std::string& texto, const int (&pesos)[kTamanhoBase]) {
  int soma = 0;
  for (size_t i = 0; i < kTamanhoBase; ++i) soma += (texto[i] - '0') * pesos[i];
  return soma;
}

}  // namespace

TCampoCpf::TCampoCpf() = default;

TCampoCpf::TCampoCpf(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
                     const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {}

TCampoCpf::TCampoCpf(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

bool TCampoCpf::ValidarCpf(const std::string& texto) {
  if (texto.size() != kTamanhoCpf) return false;
  // A letter, blank or sign would otherwise count as zero or be skipped and pass.
  if (!somenteDigitos(texto)) return false;
  // Zeros throughout would yield check digits 0 and 0 and so match; this line keeps them out.
  if (GetValorNumerico(texto) < kToleranciaValor) return false;
  const int d1 = digitoModulo11(somaPonderada(texto, kPesos1));
  // Uses the computed first digit, not the one in the text. For 111444777 the sums are 162, giving
  // 3, and 198 + 3 * 2 = 204, remainder 6, giving 5: the number must end in 35.
  const int d2 = digitoModulo11(somaPonderada(texto, kPesos2) + d1 * 2);
  return (texto[9] - '0') * 10 + (texto[10] - '0') == d1 * 10 + d2;
}

std::string TCampoCpf::MascararCpf(const std::string& texto) {
  std::string r;
  r.reserve(texto.size() + 3);
  for (size_t i = 0; i < texto.size(); ++i) {
    r.push_back(texto[i]);
    const size_t contados = i + 1;
    if (contados == 3 || contados == 6) r.push_back('.');
    else if (contados == 9) r.push_back('-');
  }
  return r;
}

std::string TCampoCpf::RemoverMascara(const std::string& texto) const {
  std::string r;
  r.reserve(texto.size());
  // Only dots and hyphens go; a slash stays in the text and makes the digit test fail.
  for (char c : texto)
    if (c != '.' && c != '-') r.push_back(c);
  return r;
}

std::string TCampoCpf::AplicarMascara(const std::string& texto) const { return MascararCpf(texto); }

void TCampoCpf::SetValor(const std::string& texto, bool comparar) {
  if (!ValorValido(texto)) {
    // The invalid text goes in directly, and comparar plays no part.
    DefinirValor(texto);
    return;
  }
  TCampo::SetValor(texto, comparar);
}

void TCampoCpf::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  if (!RemoverMascara(GetValor()).empty() && !ValorValido(GetValor()))
    AdicionarErro(mensagens,
                  "Possui valor inválido para o tipo CPF. Este campo deve ser informado sem formatação.");
}

bool TCampoCpf::ValorValido(const std::string& texto) const { return ValidarCpf(texto); }

std::string TCampoCpf::GetValorTexto() const { return RemoverMascara(GetValor()); }
