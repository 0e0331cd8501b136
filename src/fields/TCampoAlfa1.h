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
  // The facts outlive the field.
  TCampoAlfa(const TFichaCampo& ficha, const std::string* registro) : TCampo(kTipoTexto, ficha, registro) {}

  void Validar(TListaMensagens& mensagens) override;
  // The value is the text as given: no mask to take off.
  std::string RemoverMascara(const std::string& texto) const final { return texto; }
  std::string AplicarMascara(const std::string& texto) const final { return texto; }
  size_t TamanhoMascarado(std::string_view texto) const final { return texto.size(); }
  size_t TamanhoSemMascara(std::string_view texto) const final { return texto.size(); }
  void CarregarTexto(std::string_view texto) final { CarregarSemMascara(texto); }
  bool ValorValido(const std::string& texto) const override;
  std::string GetValorTexto() const override;

  // The names of the electronic fiscal document keys, which hold digits only.
  static bool EhCampoChave(const std::string& nome);

  uint8_t GetIdDominio() const { return GetFicha().idDominio; }
  // The allowed codes; none when the field has no domain.
  const TStringList* GetDominio() const { return GetFicha().dominio; }

 private:
  bool Aceita(std::string_view texto) const;
};
