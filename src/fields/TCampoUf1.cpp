#include "TCampoUf1.h"

TCampoUf::TCampoUf() { DefinirTipo(kTipoTexto); }

TCampoUf::TCampoUf(int32_t numero, const std::string& nome, const std::string& descricao,
                   const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro)
    : TCampo(kTipoTexto, numero, 2, 2, nome, descricao, registroReferenciado, obrigatoriedade, registro),
      dominio_(MontarDominio(kDominioUf)),
      idDominio_(kDominioUf) {}

bool TCampoUf::ValorValido(const std::string& texto) const {
  if (idDominio_ != 0) return dominio_ && dominio_->Contem(texto);
  return true;
}

void TCampoUf::Validar(TListaMensagens& mensagens) {
  TCampo::Validar(mensagens);
  if (GetValor().empty()) return;
  if (!ValorValido(GetValor()))
    AdicionarErro(mensagens, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.");
}

std::string TCampoUf::GetValorTexto() const { return GetValor(); }
