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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);                 // u32, the income's number
inline constexpr TCampoRegistro kNumeroLancamento = depois(kNumero, 4);         // u32, the purchase's; 0 for a block
inline constexpr TCampoRegistro kCodigoParticipante = depois(kNumeroLancamento, 4);  // u32
inline constexpr TCampoRegistro kPeriodo = depois(kCodigoParticipante, 4);      // u32 AAAAMM
inline constexpr TCampoRegistro kDataFatoGerador = depois(kPeriodo, 4);         // u32 yyyymmdd
inline constexpr TCampoRegistro kCodigoNatureza = depois(kDataFatoGerador, 4);  // u32
inline constexpr TCampoRegistro kValorRendimento = depois(kCodigoNatureza, 8);  // f64
inline constexpr TCampoRegistro kOrigemDecisao = depois(kValorRendimento, 1);   // u8
inline constexpr TCampoRegistro kCodigoCdc = depois(kOrigemDecisao, 4);         // u32
inline constexpr TCampoRegistro kCodigoCcc = depois(kCodigoCdc, 4);             // u32
inline constexpr TCampoRegistro kObservacao = depois(kCodigoCcc, 201);
inline constexpr TCampoRegistro kNumeroDocumento = depois(kObservacao, 4);  // u32
inline constexpr TCampoRegistro kTipoDocumento = depois(kNumeroDocumento, 1);  // u8
inline constexpr TCampoRegistro kHistorico = depois(kTipoDocumento, 50);
inline constexpr TCampoRegistro kAno = depois(kHistorico, 2);  // u16, the period's year; 0 for a block
inline constexpr TCampoRegistro kInscricaoScp = depois(kAno, 20);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 2);          // u16, records before the insert
inline constexpr TCampoRegistro kNumeroRendimento = depois(kNumero, 4);  // u32, the PGTOSREI number
// KESH's number of index 3; this system never writes it.
inline constexpr TCampoRegistro kNumeroIndice3 = depois(kNumeroRendimento, 4);
inline constexpr TCampoRegistro kTipoRetencao = depois(kNumeroIndice3, 1);   // u8
inline constexpr TCampoRegistro kTipoRetencao2 = depois(kTipoRetencao, 1);   // u8, the same again
inline constexpr TCampoRegistro kBaseRetencao = depois(kTipoRetencao2, 8);   // f64
inline constexpr TCampoRegistro kAliquotaRetencao = depois(kBaseRetencao, 4);  // f32
inline constexpr TCampoRegistro kValorRetencao = depois(kAliquotaRetencao, 8);  // f64
inline constexpr TCampoRegistro kCodigoCcc = depois(kValorRetencao, 4);        // u32
inline constexpr TCampoRegistro kCodigoReceita = depois(kCodigoCcc, 4);        // u32
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kPeriodo = depois(kExcluido, 4);              // u32 AAAAMM
inline constexpr TCampoRegistro kCodigoParticipante = depois(kPeriodo, 4);    // u32
inline constexpr TCampoRegistro kTotalCredito = depois(kCodigoParticipante, 8);  // f64
inline constexpr TCampoRegistro kTotalDebito = depois(kTotalCredito, 8);         // f64
inline constexpr TCampoRegistro kCodigoIntermediador = depois(kTotalDebito, 4);  // u32
inline constexpr TCampoRegistro kTotalVendas = depois(kCodigoIntermediador, 8);  // f64
inline constexpr TCampoRegistro kTotalIss = depois(kTotalVendas, 8);             // f64
inline constexpr TCampoRegistro kTotalOutros = depois(kTotalIss, 8);             // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
