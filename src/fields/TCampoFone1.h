// The phone field: kept as its digits, shown as (0xx99) 9999-9999.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoFone : public TCampo {
 public:
  TCampoFone();
  TCampoFone(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
             const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro);
  // The facts outlive the field.
  TCampoFone(const TFichaCampo& ficha, const std::string* registro);

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  void Validar(TListaMensagens& mensagens) override;
  std::string GetValorTexto() const override;
};
