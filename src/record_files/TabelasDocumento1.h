// The tables every booked document writes, purchase or sale: the detail head
// they share, the detail class of many files, the service items and the
// SPED document records (complementary information, referenced documents,
// ICMS adjustments, observations).
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"

// The head every detail record of a booked document shares: the framing and
// the number of the master (or parent) record it belongs to.
namespace leiaute_detalhe {
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kLancamento = depois(kExcluido, 4);  // u32, the key
}  // namespace leiaute_detalhe

class TPersistenciaDetLancamentoComum : public TTabelaCatalogo<TPersistenciaDetLancamentoComum, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

// DTSERV + the year's two digits: one record per service item of a booked document.
namespace leiaute_dtserv {
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kDocumento = depois(kExcluido, 11);  // "E"/"S" + booking number, the key
inline constexpr TCampoRegistro kSequencial = depois(kDocumento, 4);  // u32, the product's code
inline constexpr TCampoRegistro kVL_ITEM = depois(kSequencial, 8);    // f64
inline constexpr TCampoRegistro kVL_DESC = depois(kVL_ITEM, 8);       // f64
inline constexpr TCampoRegistro kVL_MAT = depois(kVL_DESC, 8);        // f64
inline constexpr TCampoRegistro kVL_BC_ISS = depois(kVL_MAT, 8);      // f64
inline constexpr TCampoRegistro kALIQ_ISS = depois(kVL_BC_ISS, 4);    // f32
inline constexpr TCampoRegistro kVL_ISS = depois(kALIQ_ISS, 8);       // f64
inline constexpr TCampoRegistro kVL_BC_RET_INSS = depois(kVL_ISS, 8);         // f64
inline constexpr TCampoRegistro kALIQ_RET_INSS = depois(kVL_BC_RET_INSS, 4);  // f32
inline constexpr TCampoRegistro kVL_RET_INSS = depois(kALIQ_RET_INSS, 8);     // f64
inline constexpr TCampoRegistro kDescricao = depois(kVL_RET_INSS, 45);        // at most 44 characters
inline constexpr TCampoRegistro kCST_ISS = depois(kDescricao, 4);             // u32
inline constexpr TCampoRegistro kCOD_ATIV = depois(kCST_ISS, 10);
inline constexpr TCampoRegistro kNAT_BC_CRED = depois(kCOD_ATIV, 1);  // u8
inline constexpr TCampoRegistro kCOD_CTA = depois(kNAT_BC_CRED, 1);   // u8
inline constexpr TCampoRegistro kMemoComplemento{153, 4};              // u32 memo offset of the complement
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
inline constexpr size_t kMaximoDescricao = 44;
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kDocumento, kSequencial, kVL_ITEM, kVL_DESC, kVL_MAT,
                                       kVL_BC_ISS, kALIQ_ISS, kVL_ISS, kVL_BC_RET_INSS, kALIQ_RET_INSS, kVL_RET_INSS,
                                       kDescricao, kCST_ISS, kCOD_ATIV, kNAT_BC_CRED, kCOD_CTA, kMemoComplemento,
                                       kFim}));
static_assert(kDescricao.posicao == 81 && kCOD_CTA.posicao == 141);
}  // namespace leiaute_dtserv

class TPersistenciaDetalItemServico : public TTabelaCatalogo<TPersistenciaDetalItemServico, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_dtserv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaInformacaoComplementarSped : public TTabelaCatalogo<TPersistenciaInformacaoComplementarSped, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaProcessoReferenciado : public TTabelaCatalogo<TPersistenciaProcessoReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaDocArrecadacaoReferenciado : public TTabelaCatalogo<TPersistenciaDocArrecadacaoReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaDocFiscalReferenciado : public TTabelaCatalogo<TPersistenciaDocFiscalReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaCupomFiscalReferenciado : public TTabelaCatalogo<TPersistenciaCupomFiscalReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaAjusteIcms : public TTabelaCatalogo<TPersistenciaAjusteIcms, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaObservacaoDocumento : public TTabelaCatalogo<TPersistenciaObservacaoDocumento, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};
