/*
 * Keeps a phone number as bare digits and rebuilds its display form on demand. Masking works on
 * unpunctuated text and may add a leading zero, which unmasking leaves in place, so a ten-digit
 * number comes back from the round trip with eleven.
 */
#include "TCampoFone1.h"

namespace {
constexpr size_t kTamanhoSemPrefixo = 10;
constexpr size_t kTamanhoComPrefixo = 11;
}  // namespace

TCampoFone::TCampoFone() = default;

TCampoFone::TCampoFone(int32_t numero, int maximo, int minimo, const std::string& nome,
                       const std::string& descricao, const std::string& registroReferenciado,
                       int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {}

TCampoFone::TCampoFone(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

std::string TCampoFone::RemoverMascara(const std::string& texto) const {
  // Only the lower-case x of the mask goes; any other letter stays.
  std::string r;
  r.reserve(texto.size());
  for (char c : texto)
    if (c != '(' && c != ')' && c != 'x' && c != ' ' && c != '-') r.push_back(c);
  return r;
}

std::string TCampoFone::AplicarMascara(const std::string& texto) const {
  std::string t = texto;
  // Ten digits without the long-distance zero get it.
  if (t.size() == kTamanhoSemPrefixo && t[0] != '0') t.insert(t.begin(), '0');
  if (t.empty()) return t;
  // The hyphen position counts digits, not output characters, and leaves four digits after it for
  // lengths 10 and 11. For example, 1133334444 becomes 01133334444 above, takes the hyphen after
  // its seventh digit and gives (0xx11) 3333-4444. A shorter text gets only the part of the mask
  // it reaches.
  const size_t posicaoHifen = t.size() == kTamanhoComPrefixo ? 7 : 6;
  std::string r = "(";
  for (size_t i = 0; i < t.size(); ++i) {
    r.push_back(t[i]);
    const size_t contados = i + 1;
    if (contados == 1) r += "xx";
    if (contados == 3) r += ") ";
    if (contados == posicaoHifen) r += "-";
  }
  return r;
}

void TCampoFone::Validar(TListaMensagens& mensagens) { TCampo::Validar(mensagens); }

std::string TCampoFone::GetValorTexto() const { return RemoverMascara(GetValor()); }
