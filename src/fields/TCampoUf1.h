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
  // The facts (their domain the state codes) outlive the field.
  TCampoUf(const TFichaCampo& ficha, const std::string* registro) : TCampo(kTipoTexto, ficha, registro) {}

  void Validar(TListaMensagens& mensagens) override;
  // The value is the text as given: no mask to take off.
  std::string RemoverMascara(const std::string& texto) const final { return texto; }
  std::string AplicarMascara(const std::string& texto) const final { return texto; }
  size_t TamanhoMascarado(std::string_view texto) const final { return texto.size(); }
  size_t TamanhoSemMascara(std::string_view texto) const final { return texto.size(); }
  void CarregarTexto(std::string_view texto) final { CarregarSemMascara(texto); }
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;

  uint8_t GetIdDominio() const { return GetFicha().idDominio; }
  const TStringList* GetDominio() const { return GetFicha().dominio; }
};
