/*
 * Strips the hyphen from a postal code and puts it back for display. Validar judges the value as
 * stored, hyphen included, and leaves alone one that is empty once its hyphens are gone.
 */
#include "TCampoCep1.h"

namespace {
constexpr size_t kTamanhoCep = 8;
constexpr size_t kPosicaoHifen = 5;
}  // namespace

TCampoCep::TCampoCep() = default;

TCampoCep::TCampoCep(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
                     const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {}

TCampoCep::TCampoCep(const TFichaCampo& ficha, const std::string* registro)
    : TCampo(kTipoTexto, ficha, registro) {}

std::string TCampoCep::RemoverMascara(const std::string& texto) const {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto)
    if (c != '-') r.push_back(c);
  return r;
}

std::string TCampoCep::AplicarMascara(const std::string& texto) const {
  // A text of five characters already gets its hyphen; a shorter one none.
  if (texto.size() < kPosicaoHifen) return texto;
  // Expects a text without a hyphen: 12345678 becomes 12345-678, but a hyphen already there would
  // stay beside the new one.
  return texto.substr(0, kPosicaoHifen) + "-" + texto.substr(kPosicaoHifen);
}

bool TCampoCep::ValidarCep(const std::string& texto) {
  // The length counts hyphens too, so 12345678 with eight characters and 12345-678 with nine both
  // get past this line.
  if (texto.size() < kTamanhoCep) return false;
  for (char c : texto)
    if (c != '-' && (c < '0' || c > '9')) return false;
  return true;
}

void TCampoCep::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  if (RemoverMascara(GetValor()).empty()) return;
  if (!ValidarCep(GetValor())) AdicionarErro(mensagens, "Possui valor inválido para CEP.");
}

std::string TCampoCep::GetValorTexto() const { return RemoverMascara(GetValor()); }
