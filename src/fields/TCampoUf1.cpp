/*
 * Restricts a two-character field to the codes of its domain list, testing membership both on
 * request and during validation.
 */
#include "TCampoUf1.h"

TCampoUf::TCampoUf() { DefinirTipo(kTipoTexto); }

TCampoUf::TCampoUf(int32_t numero, const std::string& nome, const std::string& descricao,
                   const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, 2, 2, nome, descricao, registroReferenciado, obrigatoriedade, registro) {
  FichaPropria().DefinirDominio(kDominioUf);
}


bool TCampoUf::ValorValido(const std::string& texto) const {
  const TFichaCampo& f = GetFicha();
  // A domain id without a list refuses everything, while id 0 accepts any text. An empty text must
  // be in the list here, whereas Validar returns before the test.
  if (f.idDominio != 0) return f.dominio && f.dominio->Contem(texto);
  return true;
}

void TCampoUf::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  const TValor valor = GetValor();
  if (valor.empty()) return;
  const TFichaCampo& f = GetFicha();
  if (f.idDominio != 0 && !(f.dominio && f.dominio->Contem(valor.Texto())))
    AdicionarErro(mensagens, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.");
}

std::string TCampoUf::GetValorTexto() const { return GetValor(); }
