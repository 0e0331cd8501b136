// The inventory tables: the items of an inventory and their complements.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"

// IC + date .PD: one record per complement of an inventory item.
namespace leiaute_ic {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigoProduto = depois(kExcluido, 4);  // u32
inline constexpr TCampoRegistro kCstIcms = depois(kCodigoProduto, 5);
inline constexpr TCampoRegistro kBaseIcms = depois(kCstIcms, 8);   // f64
inline constexpr TCampoRegistro kValorIcms = depois(kBaseIcms, 8);  // f64
inline constexpr TCampoRegistro kMotivo = depois(kValorIcms, 1);    // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigoProduto, kCstIcms, kBaseIcms, kValorIcms, kMotivo,
                                       kFim}));
}  // namespace leiaute_ic

class TPersistenciaInformacaoComplInventario : public TTabelaCatalogo<TPersistenciaInformacaoComplInventario, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "IC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_ic::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// IS + date .PD: one record per inventory item.
namespace leiaute_is {
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kData = depois(kExcluido, 4);             // u32 yyyymmdd
inline constexpr TCampoRegistro kCodigoProduto = depois(kData, 4);        // u32
inline constexpr TCampoRegistro kMemoComplemento = depois(kCodigoProduto, 4);  // u32 memo offset
inline constexpr TCampoRegistro kQuantidade = depois(kMemoComplemento, 8);     // f64
inline constexpr TCampoRegistro kValorUnitario = depois(kQuantidade, 8);       // f64
inline constexpr TCampoRegistro kValorItem = depois(kValorUnitario, 8);        // f64
inline constexpr TCampoRegistro kPropriedade = depois(kValorItem, 1);          // u8
inline constexpr TCampoRegistro kConta = depois(kPropriedade, 20);
inline constexpr TCampoRegistro kCodigoParticipante = depois(kConta, 4);       // u32
inline constexpr TCampoRegistro kPropriedade2 = depois(kCodigoParticipante, 1);  // u8, the same again
inline constexpr TCampoRegistro kMotivo = depois(kPropriedade2, 1);            // u8
inline constexpr TCampoRegistro kPropriedade3 = depois(kMotivo, 1);            // u8, the same again
inline constexpr TCampoRegistro kValorItemIr = depois(kPropriedade3, 8);       // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kData, kCodigoProduto, kMemoComplemento, kQuantidade,
                                       kValorUnitario, kValorItem, kPropriedade, kConta, kCodigoParticipante,
                                       kPropriedade2, kMotivo, kPropriedade3, kValorItemIr, kFim}));
static_assert(kPropriedade.posicao == 38 && kCodigoParticipante.posicao == 59 && kPropriedade3.posicao == 65);
}  // namespace leiaute_is

class TPersistenciaInventario : public TTabelaCatalogo<TPersistenciaInventario, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "IS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_is::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
