// The state-registration field: the display mask and the check-digit rules of
// the registrations of each federative unit, and the exempt word.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoIe : public TCampo {
 public:
  TCampoIe();
  // The owner register code comes before the obligation code here.
  TCampoIe(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
           const std::string& registroReferenciado, const std::string* registro, int32_t obrigatoriedade);
  // The facts outlive the field.
  TCampoIe(const TFichaCampo& ficha, const std::string* registro);

  // The unit whose rules apply; until it is set no check digit is tested and
  // no mask is applied.
  void SetUf(const std::string& uf) { uf_ = uf; }
  const std::string& GetUf() const { return uf_; }

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  void Validar(TListaMensagens& mensagens) override;
  std::string GetValorTexto() const override;

  static bool ValidarIe(const std::string& inscricao, const std::string& uf);
  static std::string FormatarIe(const std::string& inscricao, const std::string& uf);

 private:
  std::string uf_;
};
