// The field of a Brazilian federative unit's code (or EX for abroad).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TCampo1.h"

class TCampoUf : public TCampo {
 public:
  static constexpr uint8_t kDominioUf = 59;

  TCampoUf();
  TCampoUf(int32_t numero, const std::string& nome, const std::string& descricao,
           const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro);

  void Validar(TListaMensagens& mensagens) override;
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;

  uint8_t GetIdDominio() const { return idDominio_; }
  const TStringList* GetDominio() const { return dominio_.get(); }

 private:
  std::unique_ptr<TStringList> dominio_;
  uint8_t idDominio_ = 0;
};
