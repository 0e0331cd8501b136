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

// The item of a booked document, purchase (ENTDIT) or sale (SAIDIT): the
// fields both keep at the same places, up to the PIS/COFINS product type.
namespace leiaute_item {
using namespace leiaute_detalhe;
inline constexpr TCampoRegistro kNUM_ITEM = depois(kLancamento, 2);       // u16
inline constexpr TCampoRegistro kProduto = depois(kNUM_ITEM, 4);          // u32, the product's sequential code
inline constexpr TCampoRegistro kCOD_ITEM = depois(kProduto, 20);
inline constexpr TCampoRegistro kQTD = depois(kCOD_ITEM, 8);              // f64
inline constexpr TCampoRegistro kVL_ITEM = depois(kQTD, 8);               // f64
inline constexpr TCampoRegistro kVL_DESC = depois(kVL_ITEM, 8);           // f64
inline constexpr TCampoRegistro kALIQ_IPI = depois(kVL_DESC, 8);          // f64
inline constexpr TCampoRegistro kVL_IPI = depois(kALIQ_IPI, 8);           // f64
inline constexpr TCampoRegistro kIndicadorAdicional = depois(kVL_IPI, 1);  // u8
inline constexpr TCampoRegistro kCST_ICMS = depois(kIndicadorAdicional, 2);  // u16
inline constexpr TCampoRegistro kCST_PREP = depois(kCST_ICMS, 2);            // u16
inline constexpr TCampoRegistro kPercentualAdicional = depois(kCST_PREP, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kPercentualAdicional, 8);  // f64
inline constexpr TCampoRegistro kAliquotaIcmsProduto = depois(kVL_BC_ICMS, 8);  // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kAliquotaIcmsProduto, 8);   // f64
inline constexpr TCampoRegistro kVL_BC_ICMS_ST = depois(kALIQ_ICMS, 8);         // f64
inline constexpr TCampoRegistro kValorAdicional = depois(kVL_BC_ICMS_ST, 8);    // f64
inline constexpr TCampoRegistro kVL_ICMS_ST = depois(kValorAdicional, 8);       // f64
inline constexpr TCampoRegistro kIND_MOV = depois(kVL_ICMS_ST, 1);              // u8
inline constexpr TCampoRegistro kTextoAdicional = depois(kIND_MOV, 30);
inline constexpr TCampoRegistro kCodigoAdicional = depois(kTextoAdicional, 1);  // u8
inline constexpr TCampoRegistro kENQ_PIS_COFINS = depois(kCodigoAdicional, 1);  // u8
inline constexpr TCampoRegistro kTIP_PROD_PIS_COFINS = depois(kENQ_PIS_COFINS, 1);  // u8
}  // namespace leiaute_item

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

// ENTSIC / SAISIC + year: one complementary information (C110) of a booked document.
namespace leiaute_entsic {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);     // u32, records before the insert plus 1
inline constexpr TCampoRegistro kLancamento = depois(kNumero, 4);   // u32, the master's booking number
inline constexpr TCampoRegistro kCOD_INF = depois(kLancamento, 25);
inline constexpr TCampoRegistro kMemoTexto = depois(kCOD_INF, 4);   // u32 memo offset of TXT_COMPL
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kInformacao = depois(kExcluido, 4);  // i32, the key
}  // namespace leiaute_referenciado

// ENTSRA / SAISRA + year: one referenced process (C111).
namespace leiaute_entsra {
using namespace leiaute_referenciado;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kIND_PROC{56, 1};  // u8
inline constexpr TCampoRegistro kNUM_PROC = depois(kIND_PROC, 70);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kCOD_DA = depois(kInformacao, 1);  // u8
inline constexpr TCampoRegistro kUF = depois(kCOD_DA, 5);
inline constexpr TCampoRegistro kNUM_DA = depois(kUF, 20);
inline constexpr TCampoRegistro kCOD_AUT = depois(kNUM_DA, 60);
inline constexpr TCampoRegistro kVL_DA = depois(kCOD_AUT, 8);    // f64
inline constexpr TCampoRegistro kDT_VCTO = depois(kVL_DA, 4);    // u32 yyyymmdd
inline constexpr TCampoRegistro kDT_PGTO = depois(kDT_VCTO, 4);  // u32 yyyymmdd
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kIND_OPER = depois(kInformacao, 1);    // u8
inline constexpr TCampoRegistro kIND_EMIT = depois(kIND_OPER, 1);      // u8
inline constexpr TCampoRegistro kParticipante = depois(kIND_EMIT, 4);  // u32, FORNEC code
inline constexpr TCampoRegistro kCOD_MOD = depois(kParticipante, 4);
inline constexpr TCampoRegistro kSER = depois(kCOD_MOD, 10);
inline constexpr TCampoRegistro kSUB = depois(kSER, 10);
inline constexpr TCampoRegistro kNUM_DOC = depois(kSUB, 4);     // u32
inline constexpr TCampoRegistro kDT_DOC = depois(kNUM_DOC, 4);  // u32 yyyymmdd
inline constexpr TCampoRegistro kCHV_DOCE = depois(kDT_DOC, 83);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kModelo = depois(kInformacao, 1);  // u8
inline constexpr TCampoRegistro kECF_FAB = depois(kModelo, 30);
inline constexpr TCampoRegistro kECF_CX = depois(kECF_FAB, 2);     // u16
inline constexpr TCampoRegistro kNUM_DOC = depois(kECF_CX, 4);     // u32
inline constexpr TCampoRegistro kDT_DOC = depois(kNUM_DOC, 4);     // u32 yyyymmdd
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kItem = depois(kExcluido, 4);         // u32, the item record's number
inline constexpr TCampoRegistro kLancamento = depois(kItem, 4);       // u32, the master's booking number
inline constexpr TCampoRegistro kCOD_AJ = depois(kLancamento, 15);
inline constexpr TCampoRegistro kALIQ_ICMS_FCP = depois(kCOD_AJ, 4);         // f32
inline constexpr TCampoRegistro kALIQ_INTEREST = depois(kALIQ_ICMS_FCP, 4);  // f32
inline constexpr TCampoRegistro kVL_BC_ICMS{35, 8};                          // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kVL_BC_ICMS, 4);         // f32
inline constexpr TCampoRegistro kVL_ICMS = depois(kALIQ_ICMS, 8);            // f64
inline constexpr TCampoRegistro kDESCR_COMPL_AJ = depois(kVL_ICMS, 36);      // the first 35 characters
inline constexpr TCampoRegistro kContaCredito{96, 4};                        // u32
inline constexpr TCampoRegistro kContaDebito = depois(kContaCredito, 4);     // u32
inline constexpr TCampoRegistro kVL_FCP_DEST{106, 8};                        // f64
inline constexpr TCampoRegistro kVL_ICMS_REM = depois(kVL_FCP_DEST, 8);      // f64
inline constexpr TCampoRegistro kVL_OUTROS{124, 8};                          // f64
inline constexpr TCampoRegistro kVL_CRED_ICMS_SIMPL_NAC{205, 8};             // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);           // u32, records before the insert plus 1
inline constexpr TCampoRegistro kLancamento = depois(kNumero, 4);         // i32 key, the master's booking number
inline constexpr TCampoRegistro kObservacao = depois(kLancamento, 4);     // u32, OBSERV code
inline constexpr TCampoRegistro kMemoComplemento = depois(kObservacao, 4);  // u32 memo offset
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kLancamento, kObservacao, kMemoComplemento, kFim}));
}  // namespace leiaute_entsol

class TPersistenciaObservacaoDocumento : public TTabelaCatalogo<TPersistenciaObservacaoDocumento, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entsol::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
