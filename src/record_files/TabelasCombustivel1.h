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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// This is the kNumero of a CMBSBB record, which index 2 of that table finds.
inline constexpr TCampoU32 kNumeroBomba = depois<TCampoU32>(kExcluido);  // u32
inline constexpr TCampoU32 kNumeroBico = depois<TCampoU32>(kNumeroBomba);  // u32
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kNumeroBico);  // u32
// The tank is kept as text, and the field fills all the room from 14 to 122, just before the
// closing byte at 123.
inline constexpr TCampoTexto kNumeroTanque = depois(kCodigoProduto, 109);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kNumeroBico, kCodigoProduto, kNumeroTanque,
                                       kFim}));
}  // namespace leiaute_cmbsbc

// The pump and the nozzle together identify a record, since nozzle numbers may repeat from one
// pump to the next.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// Nozzles and seals store this number to name their pump, so renumbering a pump means updating
// them as well.
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, the pump's number
inline constexpr TCampoTexto kSerie = depois(kNumero, 40);
inline constexpr TCampoTexto kFabricante = depois(kSerie, 70);
inline constexpr TCampoTexto kModelo = depois(kFabricante, 60);
inline constexpr TCampoU8 kTipoMedicao = depois<TCampoU8>(kModelo);  // u8
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kSerie, kFabricante, kModelo, kTipoMedicao, kFim}));
}  // namespace leiaute_cmbsbb

// A pump can be found by its serial text or by its number, and it is the number that the dependent
// tables refer to.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kNumeroBomba = depois<TCampoU32>(kExcluido);  // u32
// Kept as one number, so 5 February 2024 is 20240205. It is keyed as a plain cardinal in indexes 2
// and 4.
inline constexpr TCampoDataRegistro kDataAplicacao = depois<TCampoDataRegistro>(kNumeroBomba);  // u32 yyyymmdd
// The field holds far more than its keys use: it is 117 bytes wide, while indexes 3 and 4 take
// just the first 40.
inline constexpr TCampoTexto kNumeroLacre = depois(kDataAplicacao, 117);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kDataAplicacao, kNumeroLacre, kFim}));
}  // namespace leiaute_cmbslc

// One pump can have several seals, so the pump number alone, index 1, may match more than one
// record.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// Tank records refer to this number in kMovimento, so it must be settled before the tanks of the
// movement are written.
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, the record's own number
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kNumero);  // u32
inline constexpr TCampoDataRegistro kDataFechamento = depois<TCampoDataRegistro>(kCodigoProduto);  // u32 AAAAMMDD
// The volumes (f64).
inline constexpr TCampoF64 kESTQ_ABERT = depois<TCampoF64>(kDataFechamento);
inline constexpr TCampoF64 kVOL_ENTR = depois<TCampoF64>(kESTQ_ABERT);
inline constexpr TCampoF64 kVOL_DISP = depois<TCampoF64>(kVOL_ENTR);
inline constexpr TCampoF64 kVOL_SAIDAS = depois<TCampoF64>(kVOL_DISP);
inline constexpr TCampoF64 kESTQ_ESCR = depois<TCampoF64>(kVOL_SAIDAS);
inline constexpr TCampoF64 kVAL_AJ_PERDA = depois<TCampoF64>(kESTQ_ESCR);
inline constexpr TCampoF64 kVAL_AJ_GANHO = depois<TCampoF64>(kVAL_AJ_PERDA);
// The last of eight f64 volumes in a row. They start at byte 14, so this one is at 14 + 7 * 8 = 70
// and ends at 77.
inline constexpr TCampoF64 kFECH_FISICO = depois<TCampoF64>(kVAL_AJ_GANHO);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kCodigoProduto, kDataFechamento, kESTQ_ABERT,
                                       kVOL_ENTR, kVOL_DISP, kVOL_SAIDAS, kESTQ_ESCR, kVAL_AJ_PERDA, kVAL_AJ_GANHO,
                                       kFECH_FISICO, kFim}));
// Pinning the last volume checks all the fields before it, since each position is added to the one
// before.
static_assert(kFECH_FISICO.posicao == 70);
}  // namespace leiaute_cmbsmd

// It has no kNome because the file name changes with the year. The folder-only constructor is
// therefore not available, and the caller passes the folder and the full file name; the record
// size is still supplied by kTamanho.
class TPersistenciaMovimentoCombustivel : public TTabelaCatalogo<TPersistenciaMovimentoCombustivel, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsmd::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSPT + year: one tank of a daily fuel movement (1310).
namespace leiaute_cmbspt {
inline constexpr size_t kTamanho = 132;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The number that sale volumes store as their kTanque. It is not the tank's own label, which is
// kNUM_TANQUE.
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, the record's own number
// The link holds just a number and not the year, so the caller has to know which year's CMBSMD
// file it belongs to.
inline constexpr TCampoU32 kMovimento = depois<TCampoU32>(kNumero);  // u32, its CMBSMD record's number
inline constexpr TCampoTexto kNUM_TANQUE = depois(kMovimento, 15);
// The volumes (f64).
inline constexpr TCampoF64 kESTQ_ABERT = depois<TCampoF64>(kNUM_TANQUE);
inline constexpr TCampoF64 kVOL_ENTR = depois<TCampoF64>(kESTQ_ABERT);
inline constexpr TCampoF64 kVOL_DISP = depois<TCampoF64>(kVOL_ENTR);
inline constexpr TCampoF64 kVOL_SAIDAS = depois<TCampoF64>(kVOL_DISP);
inline constexpr TCampoF64 kESTQ_ESCR = depois<TCampoF64>(kVOL_SAIDAS);
inline constexpr TCampoF64 kVAL_AJ_PERDA = depois<TCampoF64>(kESTQ_ESCR);
inline constexpr TCampoF64 kVAL_AJ_GANHO = depois<TCampoF64>(kVAL_AJ_PERDA);
inline constexpr TCampoF64 kFECH_FISICO = depois<TCampoF64>(kVAL_AJ_GANHO);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kMovimento, kNUM_TANQUE, kESTQ_ABERT, kVOL_ENTR,
                                       kVOL_DISP, kVOL_SAIDAS, kESTQ_ESCR, kVAL_AJ_PERDA, kVAL_AJ_GANHO, kFECH_FISICO,
                                       kFim}));
// The eighth volume is at 25 + 7 * 8 = 81, so the pin fails if the tank text or a volume before it
// changes size.
static_assert(kFECH_FISICO.posicao == 81);
}  // namespace leiaute_cmbspt

// Index 2 gathers the tanks of one movement, and index 1 finds a single tank by its number. As
// with the movement, the caller names the year's file.
class TPersistenciaTanque : public TTabelaCatalogo<TPersistenciaTanque, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbspt::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CMBSVV + year: the sales volume of one nozzle of a tank (1320).
namespace leiaute_cmbsvv {
inline constexpr size_t kTamanho = 384;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The record has no number of its own, just this link upwards, so the tank record must have its
// number before its sale volumes are written.
inline constexpr TCampoU32 kTanque = depois<TCampoU32>(kExcluido);  // u32, its CMBSPT record's number
inline constexpr TCampoU32 kNUM_BICO = depois<TCampoU32>(kTanque);  // u32
inline constexpr TCampoTexto kNR_INTERV = depois(kNUM_BICO, 40);
inline constexpr TCampoTexto kMOT_INTERV = depois(kNR_INTERV, 60);
inline constexpr TCampoTexto kNOM_INTERV = depois(kMOT_INTERV, 50);
inline constexpr TCampoTexto kCNPJ_INTERV = depois(kNOM_INTERV, 20);
inline constexpr TCampoTexto kCPF_INTERV = depois(kCNPJ_INTERV, 17);
// The texts before it end at 196, so the four f64 values start at 197 and are not aligned; copy
// their bytes instead of casting a pointer.
inline constexpr TCampoF64 kVAL_FECHA = depois<TCampoF64>(kCPF_INTERV);  // f64
inline constexpr TCampoF64 kVAL_ABERT = depois<TCampoF64>(kVAL_FECHA);  // f64
inline constexpr TCampoF64 kVOL_AFERI = depois<TCampoF64>(kVAL_ABERT);  // f64
inline constexpr TCampoF64 kVOL_VENDAS = depois<TCampoF64>(kVOL_AFERI);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kTanque, kNUM_BICO, kNR_INTERV, kMOT_INTERV, kNOM_INTERV,
                                       kCNPJ_INTERV, kCPF_INTERV, kVAL_FECHA, kVAL_ABERT, kVOL_AFERI, kVOL_VENDAS,
                                       kFim}));
// Pinning the first and the last value separates the causes: if the first fails, a text width is
// wrong, and if just the last fails, the fault is among the numbers.
static_assert(kVAL_FECHA.posicao == 197 && kVOL_VENDAS.posicao == 221);
}  // namespace leiaute_cmbsvv

// The only index is on the tank, so finding one nozzle means going through that tank's records and
// comparing kNUM_BICO.
class TPersistenciaVolumeVenda : public TTabelaCatalogo<TPersistenciaVolumeVenda, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsvv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
