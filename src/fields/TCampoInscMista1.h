// The CPF-or-CNPJ field: eleven characters are checked as a CPF, fourteen as a
// CNPJ (fourteen nines accepted), kept without punctuation and masked by kind.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoInscMista : public TCampo {
 public:
  TCampoInscMista();
  TCampoInscMista(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
                  const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro);
  // The facts outlive the field.
  TCampoInscMista(const TFichaCampo& ficha, const std::string* registro);

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  // A text that fails the check is kept as given, so that Validar reports it.
  void SetValor(const std::string& texto, bool comparar = false) override;
  void Validar(TListaMensagens& mensagens) override;
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;
};
