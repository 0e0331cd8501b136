// The date field: DDMMAAAA or MMAAAA without separators, read as AAAAMMDD
// (or AAAAMM), shown as DD/MM/AAAA (or MM/AAAA); the two dates of register
// 0000 keep the file's period block in step.
#pragma once

#include <cstdint>
#include <string>

#include "Periodo1.h"
#include "TCampo1.h"

class TCampoData : public TCampo {
 public:
  TCampoData();
  TCampoData(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
             TPeriodo* periodo, const std::string& registroReferenciado, int32_t obrigatoriedade,
             const std::string* registro);
  // The facts outlive the field.
  TCampoData(const TFichaCampo& ficha, TPeriodo* periodo, const std::string* registro)
      : TCampo(kTipoInteiro, ficha, registro), periodo_(periodo) {}

  std::string RemoverMascara(const std::string& texto) const override;
  std::string AplicarMascara(const std::string& texto) const override;
  void SetValor(const std::string& texto, bool comparar = false) override;
  size_t TamanhoSemMascara(std::string_view texto) const override;
  void CarregarTexto(std::string_view texto) override;
  void Validar(TListaMensagens& mensagens) override;
  int32_t GetValorInteiro() const override;
  bool Menor(const std::string& texto) const override;
  bool MenorOuIgual(const std::string& texto) const override;
  bool Maior(const std::string& texto) const override;
  bool MaiorOuIgual(const std::string& texto) const override;
  bool Igual(const std::string& texto) const override;
  bool ValorValido(const std::string& texto) const override;

  // The date test: 8 or 6 characters spelling a calendar date (MMAAAA is day 1).
  static bool ValidarData(const std::string& texto);
  // Moves characters by position only; other lengths come back unchanged.
  static std::string ConverterParaAnoMesDia(const std::string& texto);
  static std::string ConverterParaDiaMesAno(const std::string& texto);
  static std::string ConverterParaExibicao(const std::string& texto);

  // The value an unreadable date gives as a number.
  static constexpr int32_t kDataInvalida = -99;

 private:
  // Byte-wise order of the rearranged text against the rearranged value.
  int Comparar(const std::string& texto) const;
  void AtualizarPeriodo();

  TPeriodo* periodo_ = nullptr;
};
