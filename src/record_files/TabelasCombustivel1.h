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

// CMBSMD + year: the daily movement of one fuel product (1300), one per
// product and closing date.
namespace leiaute_cmbsmd {
inline constexpr size_t kTamanho = 132;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);           // u32, the record's own number
inline constexpr TCampoRegistro kCodigoProduto = depois(kNumero, 4);      // u32
inline constexpr TCampoRegistro kDataFechamento = depois(kCodigoProduto, 4);  // u32 AAAAMMDD
// The volumes (f64).
inline constexpr TCampoRegistro kESTQ_ABERT = depois(kDataFechamento, 8);
inline constexpr TCampoRegistro kVOL_ENTR = depois(kESTQ_ABERT, 8);
inline constexpr TCampoRegistro kVOL_DISP = depois(kVOL_ENTR, 8);
inline constexpr TCampoRegistro kVOL_SAIDAS = depois(kVOL_DISP, 8);
inline constexpr TCampoRegistro kESTQ_ESCR = depois(kVOL_SAIDAS, 8);
inline constexpr TCampoRegistro kVAL_AJ_PERDA = depois(kESTQ_ESCR, 8);
inline constexpr TCampoRegistro kVAL_AJ_GANHO = depois(kVAL_AJ_PERDA, 8);
inline constexpr TCampoRegistro kFECH_FISICO = depois(kVAL_AJ_GANHO, 8);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kCodigoProduto, kDataFechamento, kESTQ_ABERT,
                                       kVOL_ENTR, kVOL_DISP, kVOL_SAIDAS, kESTQ_ESCR, kVAL_AJ_PERDA, kVAL_AJ_GANHO,
                                       kFECH_FISICO, kFim}));
static_assert(kFECH_FISICO.posicao == 70);
}  // namespace leiaute_cmbsmd

class TPersistenciaMovimentoCombustivel : public TTabelaCatalogo<TPersistenciaMovimentoCombustivel, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsmd::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSPT + year: one tank of a daily fuel movement (1310).
namespace leiaute_cmbspt {
inline constexpr size_t kTamanho = 132;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);     // u32, the record's own number
inline constexpr TCampoRegistro kMovimento = depois(kNumero, 4);    // u32, its CMBSMD record's number
inline constexpr TCampoRegistro kNUM_TANQUE = depois(kMovimento, 15);
// The volumes (f64).
inline constexpr TCampoRegistro kESTQ_ABERT = depois(kNUM_TANQUE, 8);
inline constexpr TCampoRegistro kVOL_ENTR = depois(kESTQ_ABERT, 8);
inline constexpr TCampoRegistro kVOL_DISP = depois(kVOL_ENTR, 8);
inline constexpr TCampoRegistro kVOL_SAIDAS = depois(kVOL_DISP, 8);
inline constexpr TCampoRegistro kESTQ_ESCR = depois(kVOL_SAIDAS, 8);
inline constexpr TCampoRegistro kVAL_AJ_PERDA = depois(kESTQ_ESCR, 8);
inline constexpr TCampoRegistro kVAL_AJ_GANHO = depois(kVAL_AJ_PERDA, 8);
inline constexpr TCampoRegistro kFECH_FISICO = depois(kVAL_AJ_GANHO, 8);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kMovimento, kNUM_TANQUE, kESTQ_ABERT, kVOL_ENTR,
                                       kVOL_DISP, kVOL_SAIDAS, kESTQ_ESCR, kVAL_AJ_PERDA, kVAL_AJ_GANHO, kFECH_FISICO,
                                       kFim}));
static_assert(kFECH_FISICO.posicao == 81);
}  // namespace leiaute_cmbspt

class TPersistenciaTanque : public TTabelaCatalogo<TPersistenciaTanque, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbspt::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSVV + year: the sales volume of one nozzle of a tank (1320).
namespace leiaute_cmbsvv {
inline constexpr size_t kTamanho = 384;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kTanque = depois(kExcluido, 4);    // u32, its CMBSPT record's number
inline constexpr TCampoRegistro kNUM_BICO = depois(kTanque, 4);    // u32
inline constexpr TCampoRegistro kNR_INTERV = depois(kNUM_BICO, 40);
inline constexpr TCampoRegistro kMOT_INTERV = depois(kNR_INTERV, 60);
inline constexpr TCampoRegistro kNOM_INTERV = depois(kMOT_INTERV, 50);
inline constexpr TCampoRegistro kCNPJ_INTERV = depois(kNOM_INTERV, 20);
inline constexpr TCampoRegistro kCPF_INTERV = depois(kCNPJ_INTERV, 17);
inline constexpr TCampoRegistro kVAL_FECHA = depois(kCPF_INTERV, 8);   // f64
inline constexpr TCampoRegistro kVAL_ABERT = depois(kVAL_FECHA, 8);    // f64
inline constexpr TCampoRegistro kVOL_AFERI = depois(kVAL_ABERT, 8);    // f64
inline constexpr TCampoRegistro kVOL_VENDAS = depois(kVOL_AFERI, 8);   // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kTanque, kNUM_BICO, kNR_INTERV, kMOT_INTERV, kNOM_INTERV,
                                       kCNPJ_INTERV, kCPF_INTERV, kVAL_FECHA, kVAL_ABERT, kVOL_AFERI, kVOL_VENDAS,
                                       kFim}));
static_assert(kVAL_FECHA.posicao == 197 && kVOL_VENDAS.posicao == 221);
}  // namespace leiaute_cmbsvv

class TPersistenciaVolumeVenda : public TTabelaCatalogo<TPersistenciaVolumeVenda, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsvv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
