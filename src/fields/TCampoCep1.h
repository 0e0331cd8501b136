// The postal-code field: eight digits kept without the hyphen, shown as 99999-999.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoCep : public TCampo {
 public:
  TCampoCep();
  TCampoCep(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
            const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro);
  // The facts outlive the field.
  TCampoCep(const TFichaCampo& ficha, const std::string* registro);

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  void Validar(TListaMensagens& mensagens) override;
  std::string GetValorTexto() const override;

  // At least eight characters, every one a digit or a hyphen.
  static bool ValidarCep(const std::string& texto);
};
