// The whole-number field: digits only, or a code of a value domain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TCampo1.h"

class TCampoInt : public TCampo {
 public:
  TCampoInt();
  TCampoInt(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
            const std::string& registroReferenciado, int32_t obrigatoriedade, const std::string* registro,
            uint8_t idDominio);

  void Validar(TListaMensagens& mensagens) override;
  bool ValorValido(const std::string& texto) const override;
  int32_t GetValorInteiro() const override;
  // Numbers compared, the given text (0 when unreadable) against the value;
  // Diferente stays the text comparison of the base.
  bool Menor(const std::string& texto) const override;
  bool MenorOuIgual(const std::string& texto) const override;
  bool Maior(const std::string& texto) const override;
  bool MaiorOuIgual(const std::string& texto) const override;
  bool Igual(const std::string& texto) const override;

  uint8_t GetIdDominio() const { return idDominio_; }
  const TStringList* GetDominio() const { return dominio_.get(); }

 private:
  std::unique_ptr<TStringList> dominio_;
  uint8_t idDominio_ = 0;
};
