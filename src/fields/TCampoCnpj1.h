// The CNPJ field: a company's tax-payer number of fourteen digits, checked by
// its two check digits, kept without punctuation and shown as 99.999.999/9999-99.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoCnpj : public TCampo {
 public:
  TCampoCnpj();
  TCampoCnpj(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
             const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro);
  // The facts outlive the field.
  TCampoCnpj(const TFichaCampo& ficha, const std::string* registro);

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  // A text that fails the check is kept as given, so that Validar reports it.
  void SetValor(const std::string& texto, bool comparar = false) override;
  void Validar(TListaMensagens& mensagens) override;
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;

  // Fourteen digits, not all zeros, with both check digits right.
  static bool ValidarCnpj(const std::string& texto);
  // The punctuation mask; a short text gets the separators up to its length.
  static std::string MascararCnpj(const std::string& texto);
  // Every ".", "-", "/" and "\" removed.
  static std::string RemoverPontuacaoCnpj(const std::string& texto);
};
