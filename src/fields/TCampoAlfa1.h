// The text field: free text, an electronic document key, or a code of a value domain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TCampo1.h"

class TCampoAlfa : public TCampo {
 public:
  TCampoAlfa();
  TCampoAlfa(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
             const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro,
             uint8_t idDominio);

  void Validar(TListaMensagens& mensagens) override;
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;

  uint8_t GetIdDominio() const { return idDominio_; }
  // The allowed codes; none when the field has no domain.
  const TStringList* GetDominio() const { return dominio_.get(); }

 private:
  std::unique_ptr<TStringList> dominio_;
  uint8_t idDominio_ = 0;
};
