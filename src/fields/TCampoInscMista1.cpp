/*
 * Holds either a CPF or a CNPJ and picks the kind purely by text length, handing the check and the
 * mask to the class of that kind. Storing, validating and masking all rest on the same two
 * lengths, so a change to one must be carried to the others.
 */
#include "TCampoInscMista1.h"

#include "TCampoCnpj1.h"
#include "TCampoCpf1.h"

namespace {
constexpr size_t kTamanhoCpf = 11;
constexpr size_t kTamanhoCnpj = 14;
// Accepted as a CNPJ by this field alone; the CNPJ field checks its digits.
const char* const kCnpjNoves = "99999999999999";
}  // namespace

TCampoInscMista::TCampoInscMista() = default;

TCampoInscMista::TCampoInscMista(int32_t numero, int maximo, int minimo, const std::string& nome,
                                 const std::string& descricao, const std::string& registroReferenciado,
                                 int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {}

TCampoInscMista::TCampoInscMista(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

std::string TCampoInscMista::RemoverMascara(const std::string& texto) const {
  return TCampoCnpj::RemoverPontuacaoCnpj(texto);
}

std::string TCampoInscMista::AplicarMascara(const std::string& texto) const {
  if (texto.size() == kTamanhoCpf) return TCampoCpf::MascararCpf(texto);
  if (texto.size() == kTamanhoCnpj) return TCampoCnpj::MascararCnpj(texto);
  return texto;
}

// Text that is neither kind, the empty text included, goes straight to DefinirValor and skips the
// base SetValor; comparar then has no effect.
void TCampoInscMista::SetValor(const std::string& texto, bool comparar) {
  if (!ValorValido(texto)) {
    DefinirValor(texto);
    return;
  }
  TCampo::SetValor(texto, comparar);
}

void TCampoInscMista::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  // Emptiness is judged without punctuation, so a blank field or one of bare punctuation gets no
  // error here. The check itself takes the raw value: 11.222.333/0001-81 has 18 characters,
  // matches neither length and is reported even though its digits number fourteen.
  if (!RemoverMascara(GetValor()).empty() && !ValorValido(GetValor()))
    AdicionarErro(mensagens,
                  "Possui valor inválido para o tipo CPF/CNPJ. Este campo deve ser informado sem formatação.");
}

bool TCampoInscMista::ValorValido(const std::string& texto) const {
  if (texto.size() == kTamanhoCpf) return TCampoCpf::ValidarCpf(texto);
  if (texto.size() == kTamanhoCnpj) return texto == kCnpjNoves || TCampoCnpj::ValidarCnpj(texto);
  return false;
}

std::string TCampoInscMista::GetValorTexto() const { return RemoverMascara(GetValor()); }
