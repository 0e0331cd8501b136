// The fuel tables: pumps, their nozzles and seals, and the daily movement
// of fuel by tank, nozzle and sale volume.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"

// CMBSBC.PD: one record per pump nozzle.
namespace leiaute_cmbsbc {
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumeroBomba = depois(kExcluido, 4);      // u32
inline constexpr TCampoRegistro kNumeroBico = depois(kNumeroBomba, 4);    // u32
inline constexpr TCampoRegistro kCodigoProduto = depois(kNumeroBico, 4);  // u32
inline constexpr TCampoRegistro kNumeroTanque = depois(kCodigoProduto, 109);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kNumeroBico, kCodigoProduto, kNumeroTanque,
                                       kFim}));
}  // namespace leiaute_cmbsbc

class TPersistenciaBico : public TTabelaCatalogo<TPersistenciaBico, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSBC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsbc::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSBB.PD: one record per fuel pump.
namespace leiaute_cmbsbb {
inline constexpr size_t kTamanho = 260;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);  // u32, the pump's number
inline constexpr TCampoRegistro kSerie = depois(kNumero, 40);
inline constexpr TCampoRegistro kFabricante = depois(kSerie, 70);
inline constexpr TCampoRegistro kModelo = depois(kFabricante, 60);
inline constexpr TCampoRegistro kTipoMedicao = depois(kModelo, 1);  // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kSerie, kFabricante, kModelo, kTipoMedicao, kFim}));
}  // namespace leiaute_cmbsbb

class TPersistenciaBomba : public TTabelaCatalogo<TPersistenciaBomba, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSBB";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsbb::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSLC.PD: one record per pump seal.
namespace leiaute_cmbslc {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumeroBomba = depois(kExcluido, 4);      // u32
inline constexpr TCampoRegistro kDataAplicacao = depois(kNumeroBomba, 4);  // u32 yyyymmdd
inline constexpr TCampoRegistro kNumeroLacre = depois(kDataAplicacao, 117);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kDataAplicacao, kNumeroLacre, kFim}));
}  // namespace leiaute_cmbslc

class TPersistenciaLacre : public TTabelaCatalogo<TPersistenciaLacre, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSLC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbslc::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaMovimentoCombustivel : public TTabelaCatalogo<TPersistenciaMovimentoCombustivel, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaTanque : public TTabelaCatalogo<TPersistenciaTanque, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaVolumeVenda : public TTabelaCatalogo<TPersistenciaVolumeVenda, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};
