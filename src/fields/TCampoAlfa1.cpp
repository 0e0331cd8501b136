/*
 * Decides whether a text value is acceptable: a document key must hold digits only, and a field
 * with a domain must hold one of its codes. ValorValido and Validar both ask Aceita, so the plain
 * test and the reported error follow one rule, except that Validar stops at an empty value before
 * asking.
 */
#include "TCampoAlfa1.h"

#include <algorithm>
#include <string_view>

namespace {

// Keys of electronic fiscal documents: digits only.
constexpr std::string_view kCamposChave[] = {"CHV_NFE", "CHV_CTE", "CHV_CFE", "CHV_NFE_CTE"};

bool somenteDigitos(std::string_view texto) {
  // True for an empty text as well, since no character breaks the rule.
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool TCampoAlfa::EhCampoChave(const std::string& nome) {
  return std::find(std::begin(kCamposChave), std::end(kCamposChave), nome) != std::end(kCamposChave);
}

TCampoAlfa::TCampoAlfa() { DefinirTipo(kTipoTexto); }

TCampoAlfa::TCampoAlfa(int32_t numero, int maximo, int minimo, const std::string& nome,
                       const std::string& descricao, const std::string& registroReferenciado,
                       int32_t obrigatoriedade, const std::string* registro, uint8_t idDominio)
    : TCampo(kTipoTexto, numero, maximo, minimo, nome, descricao, registroReferenciado, obrigatoriedade,
             registro) {
  FichaPropria().DefinirDominio(idDominio);
}


bool TCampoAlfa::ValorValido(const std::string& texto) const { return Aceita(texto); }

bool TCampoAlfa::Aceita(std::string_view texto) const {
  if (GetFicha().chaveDocumento && !somenteDigitos(texto)) return false;
  const TFichaCampo& f = GetFicha();
  // With a domain number above 0 but no code list, every value is refused; number 0 skips the
  // lookup.
  if (f.idDominio > 0) return f.dominio && f.dominio->Contem(std::string(texto));
  return true;
}

void TCampoAlfa::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  const TValor valor = GetValor();
  if (valor.empty()) return;
  if (!Aceita(valor))
    AdicionarErro(mensagens, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.");
}

std::string TCampoAlfa::GetValorTexto() const { return GetValor(); }
