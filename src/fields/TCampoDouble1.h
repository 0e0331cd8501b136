// The decimal field: digits with a comma and a fixed number of decimal places
// (or a plain integer), read as a double, compared numerically, shown with all
// its decimal places, and checked for a positive amount where the layout asks.
#pragma once

#include <cstdint>
#include <string>

#include "TCampo1.h"

class TCampoDouble : public TCampo {
 public:
  TCampoDouble();
  TCampoDouble(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
               int32_t obrigatoriedade, const std::string* registro, uint8_t casasDecimais);
  // The facts (their decimal places among them) outlive the field.
  TCampoDouble(const TFichaCampo& ficha, const std::string* registro) : TCampo(kTipoDecimal, ficha, registro) {}

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  size_t TamanhoMascarado(std::string_view texto) const override;
  size_t TamanhoSemMascara(std::string_view texto) const override;
  void CarregarTexto(std::string_view texto) override;
  void SetValor(const std::string& texto, bool comparar = false) override;
  void Validar(TListaMensagens& mensagens) override;
  double GetValorDouble() const override;
  bool Menor(const std::string& texto) const override;
  bool MenorOuIgual(const std::string& texto) const override;
  bool Maior(const std::string& texto) const override;
  bool MaiorOuIgual(const std::string& texto) const override;
  bool Igual(const std::string& texto) const override;
  bool ValorValido(const std::string& texto) const override;

  // Digits and commas only; a comma only in a text of more than 2 characters.
  static bool ValidarCaracteres(std::string_view texto);
  // No comma, or exactly the field's decimal places after the first one.
  bool ValidarCasasDecimais(std::string_view texto) const;
  // The layout demands a value above zero for this name in this register.
  bool ExigeValorPositivo() const;

 private:
  bool Aceita(std::string_view texto) const { return !ValidarCaracteres(texto) || ValidarCasasDecimais(texto); }
  uint8_t CasasDecimais() const { return GetFicha().casasDecimais; }
};
