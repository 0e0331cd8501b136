#include "TCampoAlfa1.h"

#include <algorithm>
#include <string_view>

namespace {

// Keys of electronic fiscal documents: digits only.
constexpr std::string_view kCamposChave[] = {"CHV_NFE", "CHV_CTE", "CHV_CFE", "CHV_NFE_CTE"};

bool somenteDigitos(const std::string& texto) {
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

TCampoAlfa::TCampoAlfa(const TFichaCampo& ficha, const std::string* registro) : TCampo(kTipoTexto, ficha, registro) {}

bool TCampoAlfa::ValorValido(const std::string& texto) const {
  if (GetFicha().chaveDocumento && !somenteDigitos(texto)) return false;
  const TFichaCampo& f = GetFicha();
  if (f.idDominio > 0) return f.dominio && f.dominio->Contem(texto);
  return true;
}

void TCampoAlfa::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  if (GetValor().empty()) return;
  if (!ValorValido(GetValor()))
    AdicionarErro(mensagens, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.");
}

std::string TCampoAlfa::GetValorTexto() const { return GetValor(); }
