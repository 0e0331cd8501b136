// The tables of income paid and its retentions, and of card and
// electronic-payment operations.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"

// PGTOSREI.PD: one record per income paid.
namespace leiaute_pgtosrei {
inline constexpr size_t kTamanho = 503;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, the income's number
inline constexpr TCampoU32 kNumeroLancamento = depois<TCampoU32>(kNumero);  // u32, the purchase's; 0 for a block
inline constexpr TCampoU32 kCodigoParticipante = depois<TCampoU32>(kNumeroLancamento);  // u32
inline constexpr TCampoDataRegistro kPeriodo = depois<TCampoDataRegistro>(kCodigoParticipante);  // u32 AAAAMM
inline constexpr TCampoDataRegistro kDataFatoGerador = depois<TCampoDataRegistro>(kPeriodo);  // u32 yyyymmdd
inline constexpr TCampoU32 kCodigoNatureza = depois<TCampoU32>(kDataFatoGerador);  // u32
inline constexpr TCampoF64 kValorRendimento = depois<TCampoF64>(kCodigoNatureza);  // f64
inline constexpr TCampoU8 kOrigemDecisao = depois<TCampoU8>(kValorRendimento);  // u8
inline constexpr TCampoU32 kCodigoCdc = depois<TCampoU32>(kOrigemDecisao);  // u32
inline constexpr TCampoU32 kCodigoCcc = depois<TCampoU32>(kCodigoCdc);  // u32
inline constexpr TCampoTexto kObservacao = depois(kCodigoCcc, 201);
inline constexpr TCampoU32 kNumeroDocumento = depois<TCampoU32>(kObservacao);  // u32
inline constexpr TCampoU8 kTipoDocumento = depois<TCampoU8>(kNumeroDocumento);  // u8
inline constexpr TCampoTexto kHistorico = depois(kTipoDocumento, 50);
inline constexpr TCampoU16 kAno = depois<TCampoU16>(kHistorico);  // u16, the period's year; 0 for a block
inline constexpr TCampoTexto kInscricaoScp = depois(kAno, 20);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kNumeroLancamento, kCodigoParticipante, kPeriodo,
                                       kDataFatoGerador, kCodigoNatureza, kValorRendimento, kOrigemDecisao, kCodigoCdc,
                                       kCodigoCcc, kObservacao, kNumeroDocumento, kTipoDocumento, kHistorico, kAno,
                                       kInscricaoScp, kFim}));
static_assert(kObservacao.posicao == 43 && kNumeroDocumento.posicao == 244 && kAno.posicao == 299);
}  // namespace leiaute_pgtosrei

class TPersistenciaRendimentoPago : public TTabelaCatalogo<TPersistenciaRendimentoPago, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PGTOSREI";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pgtosrei::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// RETPGTOS.PD: one record per retention of an income paid.
namespace leiaute_retpgtos {
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU16 kNumero = depois<TCampoU16>(kExcluido);  // u16, records before the insert
inline constexpr TCampoU32 kNumeroRendimento = depois<TCampoU32>(kNumero);  // u32, the PGTOSREI number
// KESH's number of index 3; this system never writes it.
inline constexpr TCampoU32 kNumeroIndice3 = depois<TCampoU32>(kNumeroRendimento);
inline constexpr TCampoU8 kTipoRetencao = depois<TCampoU8>(kNumeroIndice3);  // u8
inline constexpr TCampoU8 kTipoRetencao2 = depois<TCampoU8>(kTipoRetencao);  // u8, the same again
inline constexpr TCampoF64 kBaseRetencao = depois<TCampoF64>(kTipoRetencao2);  // f64
inline constexpr TCampoF32 kAliquotaRetencao = depois<TCampoF32>(kBaseRetencao);  // f32
inline constexpr TCampoF64 kValorRetencao = depois<TCampoF64>(kAliquotaRetencao);  // f64
inline constexpr TCampoU32 kCodigoCcc = depois<TCampoU32>(kValorRetencao);  // u32
inline constexpr TCampoU32 kCodigoReceita = depois<TCampoU32>(kCodigoCcc);  // u32
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kNumeroRendimento, kNumeroIndice3, kTipoRetencao,
                                       kTipoRetencao2, kBaseRetencao, kAliquotaRetencao, kValorRetencao, kCodigoCcc,
                                       kCodigoReceita, kFim}));
static_assert(kTipoRetencao2.posicao == 13 && kCodigoReceita.posicao == 38);
}  // namespace leiaute_retpgtos

class TPersistenciaRendimentoPagoRetencao : public TTabelaCatalogo<TPersistenciaRendimentoPagoRetencao, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "RETPGTOS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_retpgtos::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// CCRDS.PD: one record per period and participant of card or electronic-payment operations.
namespace leiaute_ccrds {
inline constexpr size_t kTamanho = 132;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoDataRegistro kPeriodo = depois<TCampoDataRegistro>(kExcluido);  // u32 AAAAMM
inline constexpr TCampoU32 kCodigoParticipante = depois<TCampoU32>(kPeriodo);  // u32
inline constexpr TCampoF64 kTotalCredito = depois<TCampoF64>(kCodigoParticipante);  // f64
inline constexpr TCampoF64 kTotalDebito = depois<TCampoF64>(kTotalCredito);  // f64
inline constexpr TCampoU32 kCodigoIntermediador = depois<TCampoU32>(kTotalDebito);  // u32
inline constexpr TCampoF64 kTotalVendas = depois<TCampoF64>(kCodigoIntermediador);  // f64
inline constexpr TCampoF64 kTotalIss = depois<TCampoF64>(kTotalVendas);  // f64
inline constexpr TCampoF64 kTotalOutros = depois<TCampoF64>(kTotalIss);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kCodigoParticipante, kTotalCredito, kTotalDebito,
                                       kCodigoIntermediador, kTotalVendas, kTotalIss, kTotalOutros, kFim}));
}  // namespace leiaute_ccrds

class TPersistenciaOperacaoCartao : public TTabelaCatalogo<TPersistenciaOperacaoCartao, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CCRDS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_ccrds::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
