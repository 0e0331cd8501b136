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
  // The facts outlive the field.
  TCampoInt(const TFichaCampo& ficha, const std::string* registro) : TCampo(kTipoInteiro, ficha, registro) {}

  void Validar(TListaMensagens& mensagens) override;
  // The value is the text as given: no mask to take off.
  std::string RemoverMascara(const std::string& texto) const final { return texto; }
  std::string AplicarMascara(const std::string& texto) const final { return texto; }
  size_t TamanhoMascarado(std::string_view texto) const final { return texto.size(); }
  size_t TamanhoSemMascara(std::string_view texto) const final { return texto.size(); }
  void CarregarTexto(std::string_view texto) final { CarregarSemMascara(texto); }
  bool ValorValido(const std::string& texto) const override;
  int32_t GetValorInteiro() const override;
  // Numbers compared, the given text (0 when unreadable) against the value;
  // Diferente stays the text comparison of the base.
  bool Menor(const std::string& texto) const override;
  bool MenorOuIgual(const std::string& texto) const override;
  bool Maior(const std::string& texto) const override;
  bool MaiorOuIgual(const std::string& texto) const override;
  bool Igual(const std::string& texto) const override;

  // The names of the layouts' whole-number fields for which zero is a meaningful value.
  static bool AceitaZero(const std::string& nome);

  uint8_t GetIdDominio() const { return GetFicha().idDominio; }
  const TStringList* GetDominio() const { return GetFicha().dominio; }

 private:
  bool Aceita(std::string_view texto) const;
};
