// The index definition of a record-file table: its key segments, each a field
// of the record by position, type and length, and the key text they make.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes1.h"
#include "Registro1.h"

// One key segment.
class TCampoIndice : public TObject {
 public:
  // Segment types.
  static constexpr int32_t kByte = 0;        // u8, "%.2u"
  static constexpr int32_t kTexto = 1;       // text of length bytes, blank-filled
  static constexpr int32_t kWord = 2;        // u16, "%.6u"
  static constexpr int32_t kCardinal = 3;    // u32, "%.11u"
  static constexpr int32_t kInteiro = 4;     // i32, "%.11d"
  static constexpr int32_t kSingle = 5;      // float, general decimal text
  static constexpr int32_t kDouble = 6;      // double, general decimal text
  static constexpr int32_t kWord2 = 7;       // u16, "%.6u"
  static constexpr int32_t kByteLargo = 8;   // first byte of length bytes, length digits

  TCampoIndice(int32_t posicao, int32_t tipo, uint16_t tamanho) : posicao_(posicao), tamanho_(tamanho), tipo_(tipo) {}

  int32_t GetPosicao() const { return posicao_; }
  uint16_t GetTamanho() const { return tamanho_; }
  int32_t GetTipo() const { return tipo_; }
  // Bytes the segment takes from the record.
  int32_t TamanhoBytes() const;
  // Characters the segment counts for in the index's key width.
  int32_t TamanhoChave() const;
  // The segment's text from its TamanhoBytes() bytes of the record.
  std::string TextoChave(const uint8_t* bytes) const;
  // The same text appended to a key being built.
  // semPreenchimento leaves out a text's blank fill: for a key that is
  // normalised afterwards, which drops every blank anyway.
  void AcrescentarTextoChave(const uint8_t* bytes, std::string& chave, bool semPreenchimento = false) const;

 private:
  int32_t posicao_;
  uint16_t tamanho_;
  int32_t tipo_;
};

// One index of a table.
class TIndice : public TObject {
 public:
  explicit TIndice(uint16_t numero) : numero_(numero) {}

  void AdicionarCampo(int32_t posicao, int32_t tipo, uint16_t tamanho);
  void SetSemNormalizacao(uint8_t semNormalizacao) { semNormalizacao_ = semNormalizacao; }
  uint16_t GetNumero() const { return numero_; }
  const std::vector<std::unique_ptr<TCampoIndice>>& GetCampos() const { return campos_; }
  int32_t GetTamanhoChave() const { return tamanhoChave_; }
  uint8_t GetSemNormalizacao() const { return semNormalizacao_; }

 private:
  uint16_t numero_;
  int32_t tamanhoChave_ = 0;
  uint8_t semNormalizacao_ = 0;
  std::vector<std::unique_ptr<TCampoIndice>> campos_;
};

class TPersistencia;

// One key segment of an index definition.
struct TSegmentoIndice {
  int32_t posicao;
  int32_t tipo;      // TCampoIndice::k...
  uint16_t tamanho;  // only for text and digit fields; 0 otherwise
};

// One index of a table: its number, whether its key is only upper-cased and
// cut of trailing blanks, and its segments in order.
struct TDefinicaoIndice {
  uint16_t numero;
  uint8_t semNormalizacao;
  std::vector<TSegmentoIndice> segmentos;
};

// The segments of a layout's fields: a text keyed on its whole room, a number
// by its segment type.
constexpr TSegmentoIndice segmentoTexto(const TCampoRegistro& campo) {
  return {static_cast<int32_t>(campo.posicao), TCampoIndice::kTexto, static_cast<uint16_t>(campo.largura)};
}
// A key on the first bytes of a text field only.
constexpr TSegmentoIndice segmentoTexto(const TCampoRegistro& campo, uint16_t tamanho) {
  return {static_cast<int32_t>(campo.posicao), TCampoIndice::kTexto, tamanho};
}
constexpr TSegmentoIndice segmentoNumero(const TCampoRegistro& campo, int32_t tipo) {
  return {static_cast<int32_t>(campo.posicao), tipo, 0};
}

constexpr uint8_t kNormalizado = 0;
constexpr uint8_t kSemNormalizacao = 1;

// The indexes of a table in the order they are defined, and the one selected
// after construction.
struct TDefinicaoTabela {
  std::vector<TDefinicaoIndice> indices;
  uint16_t indicePadrao;
};

// Adds the indexes of the definition to the table and selects its default one.
void adicionarIndices(TPersistencia& tabela, const TDefinicaoTabela& definicao);
