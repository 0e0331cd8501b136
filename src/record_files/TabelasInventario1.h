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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kExcluido);  // u32
inline constexpr TCampoTexto kCstIcms = depois(kCodigoProduto, 5);
inline constexpr TCampoF64 kBaseIcms = depois<TCampoF64>(kCstIcms);  // f64
inline constexpr TCampoF64 kValorIcms = depois<TCampoF64>(kBaseIcms);  // f64
inline constexpr TCampoU8 kMotivo = depois<TCampoU8>(kValorIcms);  // u8
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoDataRegistro kData = depois<TCampoDataRegistro>(kExcluido);  // u32 yyyymmdd
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kData);  // u32
inline constexpr TCampoU32 kMemoComplemento = depois<TCampoU32>(kCodigoProduto);  // u32 memo offset
inline constexpr TCampoF64 kQuantidade = depois<TCampoF64>(kMemoComplemento);  // f64
inline constexpr TCampoF64 kValorUnitario = depois<TCampoF64>(kQuantidade);  // f64
inline constexpr TCampoF64 kValorItem = depois<TCampoF64>(kValorUnitario);  // f64
inline constexpr TCampoU8 kPropriedade = depois<TCampoU8>(kValorItem);  // u8
inline constexpr TCampoTexto kConta = depois(kPropriedade, 20);
inline constexpr TCampoU32 kCodigoParticipante = depois<TCampoU32>(kConta);  // u32
inline constexpr TCampoU8 kPropriedade2 = depois<TCampoU8>(kCodigoParticipante);  // u8, the same again
inline constexpr TCampoU8 kMotivo = depois<TCampoU8>(kPropriedade2);  // u8
inline constexpr TCampoU8 kPropriedade3 = depois<TCampoU8>(kMotivo);  // u8, the same again
inline constexpr TCampoF64 kValorItemIr = depois<TCampoF64>(kPropriedade3);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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
