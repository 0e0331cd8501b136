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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kExcluido);  // u32, the key
}  // namespace leiaute_detalhe

// The item of a booked document, purchase (ENTDIT) or sale (SAIDIT): the
// fields both keep at the same places, up to the PIS/COFINS product type.
namespace leiaute_item {
using namespace leiaute_detalhe;
inline constexpr TCampoU16 kNUM_ITEM = depois<TCampoU16>(kLancamento);  // u16
inline constexpr TCampoU32 kProduto = depois<TCampoU32>(kNUM_ITEM);  // u32, the product's sequential code
inline constexpr TCampoTexto kCOD_ITEM = depois(kProduto, 20);
inline constexpr TCampoF64 kQTD = depois<TCampoF64>(kCOD_ITEM);  // f64
inline constexpr TCampoF64 kVL_ITEM = depois<TCampoF64>(kQTD);  // f64
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kVL_ITEM);  // f64
inline constexpr TCampoF64 kALIQ_IPI = depois<TCampoF64>(kVL_DESC);  // f64
inline constexpr TCampoF64 kVL_IPI = depois<TCampoF64>(kALIQ_IPI);  // f64
inline constexpr TCampoU8 kIndicadorAdicional = depois<TCampoU8>(kVL_IPI);  // u8
inline constexpr TCampoU16 kCST_ICMS = depois<TCampoU16>(kIndicadorAdicional);  // u16
inline constexpr TCampoU16 kCST_PREP = depois<TCampoU16>(kCST_ICMS);  // u16
inline constexpr TCampoF64 kPercentualAdicional = depois<TCampoF64>(kCST_PREP);  // f64
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kPercentualAdicional);  // f64
inline constexpr TCampoF64 kAliquotaIcmsProduto = depois<TCampoF64>(kVL_BC_ICMS);  // f64
inline constexpr TCampoF64 kALIQ_ICMS = depois<TCampoF64>(kAliquotaIcmsProduto);  // f64
inline constexpr TCampoF64 kVL_BC_ICMS_ST = depois<TCampoF64>(kALIQ_ICMS);  // f64
inline constexpr TCampoF64 kValorAdicional = depois<TCampoF64>(kVL_BC_ICMS_ST);  // f64
inline constexpr TCampoF64 kVL_ICMS_ST = depois<TCampoF64>(kValorAdicional);  // f64
inline constexpr TCampoU8 kIND_MOV = depois<TCampoU8>(kVL_ICMS_ST);  // u8
inline constexpr TCampoTexto kTextoAdicional = depois(kIND_MOV, 30);
inline constexpr TCampoU8 kCodigoAdicional = depois<TCampoU8>(kTextoAdicional);  // u8
inline constexpr TCampoU8 kENQ_PIS_COFINS = depois<TCampoU8>(kCodigoAdicional);  // u8
inline constexpr TCampoU8 kTIP_PROD_PIS_COFINS = depois<TCampoU8>(kENQ_PIS_COFINS);  // u8
}  // namespace leiaute_item

class TPersistenciaDetLancamentoComum : public TTabelaCatalogo<TPersistenciaDetLancamentoComum, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

// DTSERV + the year's two digits: one record per service item of a booked document.
namespace leiaute_dtserv {
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kDocumento = depois(kExcluido, 11);  // "E"/"S" + booking number, the key
inline constexpr TCampoU32 kSequencial = depois<TCampoU32>(kDocumento);  // u32, the product's code
inline constexpr TCampoF64 kVL_ITEM = depois<TCampoF64>(kSequencial);  // f64
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kVL_ITEM);  // f64
inline constexpr TCampoF64 kVL_MAT = depois<TCampoF64>(kVL_DESC);  // f64
inline constexpr TCampoF64 kVL_BC_ISS = depois<TCampoF64>(kVL_MAT);  // f64
inline constexpr TCampoF32 kALIQ_ISS = depois<TCampoF32>(kVL_BC_ISS);  // f32
inline constexpr TCampoF64 kVL_ISS = depois<TCampoF64>(kALIQ_ISS);  // f64
inline constexpr TCampoF64 kVL_BC_RET_INSS = depois<TCampoF64>(kVL_ISS);  // f64
inline constexpr TCampoF32 kALIQ_RET_INSS = depois<TCampoF32>(kVL_BC_RET_INSS);  // f32
inline constexpr TCampoF64 kVL_RET_INSS = depois<TCampoF64>(kALIQ_RET_INSS);  // f64
inline constexpr TCampoTexto kDescricao = depois(kVL_RET_INSS, 45);  // at most 44 characters
inline constexpr TCampoU32 kCST_ISS = depois<TCampoU32>(kDescricao);  // u32
inline constexpr TCampoTexto kCOD_ATIV = depois(kCST_ISS, 10);
inline constexpr TCampoU8 kNAT_BC_CRED = depois<TCampoU8>(kCOD_ATIV);  // u8
inline constexpr TCampoU8 kCOD_CTA = depois<TCampoU8>(kNAT_BC_CRED);  // u8
inline constexpr TCampoU32 kMemoComplemento = TCampoU32(153);  // u32 memo offset of the complement
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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

// ENTSIC / SAISIC + year: one complementary information (C110) of a booked document.
namespace leiaute_entsic {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, records before the insert plus 1
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kNumero);  // u32, the master's booking number
inline constexpr TCampoTexto kCOD_INF = depois(kLancamento, 25);
inline constexpr TCampoU32 kMemoTexto = depois<TCampoU32>(kCOD_INF);  // u32 memo offset of TXT_COMPL
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kLancamento, kCOD_INF, kMemoTexto, kFim}));
}  // namespace leiaute_entsic

class TPersistenciaInformacaoComplementarSped : public TTabelaCatalogo<TPersistenciaInformacaoComplementarSped, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsic::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// The head of the records under a complementary information: the number of
// their ENTSIC / SAISIC record.
namespace leiaute_referenciado {
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoI32 kInformacao = depois<TCampoI32>(kExcluido);  // i32, the key
}  // namespace leiaute_referenciado

// ENTSRA / SAISRA + year: one referenced process (C111).
namespace leiaute_entsra {
using namespace leiaute_referenciado;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kIND_PROC = TCampoU8(56);  // u8
inline constexpr TCampoTexto kNUM_PROC = depois(kIND_PROC, 70);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kIND_PROC, kNUM_PROC, kFim}));
}  // namespace leiaute_entsra

class TPersistenciaProcessoReferenciado : public TTabelaCatalogo<TPersistenciaProcessoReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsra::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTSRB / SAISRB + year: one referenced collection document (C112).
namespace leiaute_entsrb {
using namespace leiaute_referenciado;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoU8 kCOD_DA = depois<TCampoU8>(kInformacao);  // u8
inline constexpr TCampoTexto kUF = depois(kCOD_DA, 5);
inline constexpr TCampoTexto kNUM_DA = depois(kUF, 20);
inline constexpr TCampoTexto kCOD_AUT = depois(kNUM_DA, 60);
inline constexpr TCampoF64 kVL_DA = depois<TCampoF64>(kCOD_AUT);  // f64
inline constexpr TCampoDataRegistro kDT_VCTO = depois<TCampoDataRegistro>(kVL_DA);  // u32 yyyymmdd
inline constexpr TCampoDataRegistro kDT_PGTO = depois<TCampoDataRegistro>(kDT_VCTO);  // u32 yyyymmdd
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kCOD_DA, kUF, kNUM_DA, kCOD_AUT, kVL_DA,
                                       kDT_VCTO, kDT_PGTO, kFim}));
static_assert(kVL_DA.posicao == 92 && kDT_PGTO.posicao == 104);
}  // namespace leiaute_entsrb

class TPersistenciaDocArrecadacaoReferenciado : public TTabelaCatalogo<TPersistenciaDocArrecadacaoReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsrb::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTSRC / SAISRC + year: one referenced fiscal document (C113).
namespace leiaute_entsrc {
using namespace leiaute_referenciado;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kIND_OPER = depois<TCampoU8>(kInformacao);  // u8
inline constexpr TCampoU8 kIND_EMIT = depois<TCampoU8>(kIND_OPER);  // u8
inline constexpr TCampoU32 kParticipante = depois<TCampoU32>(kIND_EMIT);  // u32, FORNEC code
inline constexpr TCampoTexto kCOD_MOD = depois(kParticipante, 4);
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 10);
inline constexpr TCampoTexto kSUB = depois(kSER, 10);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSUB);  // u32
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);  // u32 yyyymmdd
inline constexpr TCampoTexto kCHV_DOCE = depois(kDT_DOC, 83);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kIND_OPER, kIND_EMIT, kParticipante, kCOD_MOD,
                                       kSER, kSUB, kNUM_DOC, kDT_DOC, kCHV_DOCE, kFim}));
static_assert(kNUM_DOC.posicao == 36 && kCHV_DOCE.Fim() == kFim.posicao);
}  // namespace leiaute_entsrc

class TPersistenciaDocFiscalReferenciado : public TTabelaCatalogo<TPersistenciaDocFiscalReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsrc::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTSRD / SAISRD + year: one referenced coupon (C114).
namespace leiaute_entsrd {
using namespace leiaute_referenciado;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kModelo = depois<TCampoU8>(kInformacao);  // u8
inline constexpr TCampoTexto kECF_FAB = depois(kModelo, 30);
inline constexpr TCampoU16 kECF_CX = depois<TCampoU16>(kECF_FAB);  // u16
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kECF_CX);  // u32
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);  // u32 yyyymmdd
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kModelo, kECF_FAB, kECF_CX, kNUM_DOC, kDT_DOC,
                                       kFim}));
static_assert(kDT_DOC.posicao == 43);
}  // namespace leiaute_entsrd

class TPersistenciaCupomFiscalReferenciado : public TTabelaCatalogo<TPersistenciaCupomFiscalReferenciado, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsrd::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTAJI / SAIAJI + year: one ICMS adjustment (C197) of an item. The class
// also opens SAJIST, of another size, and takes the size of the file it is given.
namespace leiaute_entaji {
inline constexpr size_t kTamanho = 253;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kItem = depois<TCampoU32>(kExcluido);  // u32, the item record's number
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kItem);  // u32, the master's booking number
inline constexpr TCampoTexto kCOD_AJ = depois(kLancamento, 15);
inline constexpr TCampoF32 kALIQ_ICMS_FCP = depois<TCampoF32>(kCOD_AJ);  // f32
inline constexpr TCampoF32 kALIQ_INTEREST = depois<TCampoF32>(kALIQ_ICMS_FCP);  // f32
inline constexpr TCampoF64 kVL_BC_ICMS = TCampoF64(35);  // f64
inline constexpr TCampoF32 kALIQ_ICMS = depois<TCampoF32>(kVL_BC_ICMS);  // f32
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kALIQ_ICMS);  // f64
inline constexpr TCampoTexto kDESCR_COMPL_AJ = depois(kVL_ICMS, 36);  // the first 35 characters
inline constexpr TCampoU32 kContaCredito = TCampoU32(96);  // u32
inline constexpr TCampoU32 kContaDebito = depois<TCampoU32>(kContaCredito);  // u32
inline constexpr TCampoF64 kVL_FCP_DEST = TCampoF64(106);  // f64
inline constexpr TCampoF64 kVL_ICMS_REM = depois<TCampoF64>(kVL_FCP_DEST);  // f64
inline constexpr TCampoF64 kVL_OUTROS = TCampoF64(124);  // f64
inline constexpr TCampoF64 kVL_CRED_ICMS_SIMPL_NAC = TCampoF64(205);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kLancamento, kCOD_AJ, kALIQ_ICMS_FCP, kALIQ_INTEREST,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kDESCR_COMPL_AJ, kContaCredito, kContaDebito,
                                       kVL_FCP_DEST, kVL_ICMS_REM, kVL_OUTROS, kVL_CRED_ICMS_SIMPL_NAC, kFim}));
static_assert(kDESCR_COMPL_AJ.posicao == 55);
}  // namespace leiaute_entaji

class TPersistenciaAjusteIcms : public TTabelaCatalogo<TPersistenciaAjusteIcms, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTSOL / SAISOL + year: one observation (C195/D195) of a booked document.
namespace leiaute_entsol {
inline constexpr size_t kTamanho = 107;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kExcluido);  // u32, records before the insert plus 1
inline constexpr TCampoI32 kLancamento = depois<TCampoI32>(kNumero);  // i32 key, the master's booking number
inline constexpr TCampoU32 kObservacao = depois<TCampoU32>(kLancamento);  // u32, OBSERV code
inline constexpr TCampoU32 kMemoComplemento = depois<TCampoU32>(kObservacao);  // u32 memo offset
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kLancamento, kObservacao, kMemoComplemento, kFim}));
}  // namespace leiaute_entsol

class TPersistenciaObservacaoDocumento : public TTabelaCatalogo<TPersistenciaObservacaoDocumento, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsol::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
