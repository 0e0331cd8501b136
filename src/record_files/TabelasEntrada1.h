// The tables of a booked purchase: the master record, its items and the
// detail records of its ICMS, accounting split, retentions, Simples Nacional
// split, invoices, DIEF/DIME and PIS/COFINS.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"
#include "TabelasDocumento1.h"

// ENTDIC + year: the ICMS of one rate of a booked purchase.
namespace leiaute_entdic {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 79;
inline constexpr TCampoRegistro kReservado1 = depois(kLancamento, 4);     // u32, 0
inline constexpr TCampoRegistro kReservado2 = depois(kReservado1, 4);     // u32, 0
inline constexpr TCampoRegistro kValorReservado = depois(kReservado2, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kValorReservado, 8);  // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kVL_BC_ICMS, 8);       // f64
inline constexpr TCampoRegistro kVL_ICMS = depois(kALIQ_ICMS, 8);          // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kReservado1, kReservado2, kValorReservado,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kFim}));
static_assert(kVL_BC_ICMS.posicao == 22 && kVL_ICMS.posicao == 38);
}  // namespace leiaute_entdic

// ENTDVC + year: one accounting-split line of a booked purchase.
namespace leiaute_entdvc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 86;
inline constexpr TCampoRegistro kVL_CONT = depois(kLancamento, 8);          // f64
inline constexpr TCampoRegistro kContaDebito = depois(kVL_CONT, 4);         // u32
inline constexpr TCampoRegistro kDESCR = depois(kContaDebito, 51);
inline constexpr TCampoRegistro kContaCredito = depois(kDESCR, 4);          // u32
inline constexpr TCampoRegistro kCEN_CUST_DEB = depois(kContaCredito, 2);   // u16
inline constexpr TCampoRegistro kCEN_CUST_CRED = depois(kCEN_CUST_DEB, 2);  // u16
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kVL_CONT, kContaDebito, kDESCR,
                                       kContaCredito, kCEN_CUST_DEB, kCEN_CUST_CRED, kFim}));
static_assert(kContaCredito.posicao == 69 && kCEN_CUST_CRED.posicao == 75);
}  // namespace leiaute_entdvc

// ENTDRT + year: one retention of a booked purchase.
namespace leiaute_entdrt {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 70;
inline constexpr TCampoRegistro kTIP_RET = depois(kLancamento, 1);   // u8
inline constexpr TCampoRegistro kTIP_RET2 = depois(kTIP_RET, 1);     // u8, the same again
inline constexpr TCampoRegistro kVL_BC_RET = depois(kTIP_RET2, 8);   // f64
inline constexpr TCampoRegistro kALIQ_RET = depois(kVL_BC_RET, 8);   // f64
inline constexpr TCampoRegistro kVL_RET = depois(kALIQ_RET, 8);      // f64
inline constexpr TCampoRegistro kConta = depois(kVL_RET, 4);         // u32
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTIP_RET, kTIP_RET2, kVL_BC_RET, kALIQ_RET,
                                       kVL_RET, kConta, kFim}));
static_assert(kConta.posicao == 32);
}  // namespace leiaute_entdrt

// ENTASN + year: the Simples Nacional split of a booked purchase, one record
// of slots by split class c (0 to 9) and detail tax t (0 to 7).
namespace leiaute_entasn {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 768;
inline constexpr int32_t kClasses = 10;
inline constexpr int32_t kImpostos = 8;
inline constexpr TCampoRegistro kSomasClasse = depois(kLancamento, 8 * kClasses);  // f64 per class
inline constexpr TCampoRegistro kLetrasClasse{127, 2 * kClasses};                 // a letter per class
inline constexpr TCampoRegistro kLetrasTipo{167, 40 * kImpostos};  // a letter per tax and class
inline constexpr TCampoRegistro kSomasDetalhe = depois(kLetrasTipo, 8 * kClasses);   // f64 per class
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kSomasClasse, kLetrasClasse, kLetrasTipo,
                                       kSomasDetalhe, kFim}));
static_assert(kLetrasTipo.posicao == 167 && kSomasDetalhe.posicao == 487);
// The slots of one class (and tax); a letter's room holds it and its NUL.
constexpr TCampoRegistro somaClasse(int32_t c) { return {kSomasClasse.posicao + 8 * static_cast<size_t>(c), 8}; }
constexpr TCampoRegistro letraClasse(int32_t c) { return {kLetrasClasse.posicao + 2 * static_cast<size_t>(c), 2}; }
constexpr TCampoRegistro letraTipo(int32_t t, int32_t c) {
  return {kLetrasTipo.posicao + 40 * static_cast<size_t>(t) + 2 * static_cast<size_t>(c), 2};
}
constexpr TCampoRegistro somaDetalhe(int32_t c) { return {kSomasDetalhe.posicao + 8 * static_cast<size_t>(c), 8}; }
static_assert(somaClasse(kClasses - 1).Fim() == kSomasClasse.Fim() &&
              letraTipo(kImpostos - 1, kClasses - 1).Fim() <= kLetrasTipo.Fim() &&
              somaDetalhe(kClasses - 1).Fim() == kSomasDetalhe.Fim());
}  // namespace leiaute_entasn

// ENTFTP + year: one invoice instalment of a booked purchase.
namespace leiaute_entftp {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kIND_TIT = depois(kLancamento, 1);  // u8
inline constexpr TCampoRegistro kDESC_TIT = depois(kIND_TIT, 11);
inline constexpr TCampoRegistro kNUM_TIT = depois(kDESC_TIT, 11);
inline constexpr TCampoRegistro kDT_VCTO = depois(kNUM_TIT, 4);   // u32 yyyymmdd
inline constexpr TCampoRegistro kVL_PARC = depois(kDT_VCTO, 8);   // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_TIT, kDESC_TIT, kNUM_TIT, kDT_VCTO,
                                       kVL_PARC, kFim}));
static_assert(kDT_VCTO.posicao == 29 && kVL_PARC.posicao == 33);
}  // namespace leiaute_entftp

// ENTDED + year: one DIEF/DIME line of a booked purchase, an f64 per slot.
namespace leiaute_entded {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 187;
inline constexpr int32_t kSlots = 11;  // 0 to 10
inline constexpr TCampoRegistro kValores = depois(kLancamento, 8 * kSlots);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kValores, kFim}));
constexpr TCampoRegistro valor(int32_t s) { return {kValores.posicao + 8 * static_cast<size_t>(s), 8}; }
}  // namespace leiaute_entded

// ENTAPC + year: the non-cumulative PIS/COFINS of a booked purchase, by
// classification code.
namespace leiaute_entapc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 395;
inline constexpr TCampoRegistro kTipoProduto05a08 = depois(kLancamento, 1);  // u8
inline constexpr TCampoRegistro kEnq06 = depois(kTipoProduto05a08, 8);        // f64 each below
inline constexpr TCampoRegistro kEnq07 = depois(kEnq06, 8);
inline constexpr TCampoRegistro kTipoProduto16a23 = depois(kEnq07, 1);  // u8
inline constexpr TCampoRegistro kEnq19 = depois(kTipoProduto16a23, 8);
inline constexpr TCampoRegistro kEnq14 = depois(kEnq19, 8);
inline constexpr TCampoRegistro kEnq27 = depois(kEnq14, 8);
inline constexpr TCampoRegistro kEnq30 = depois(kEnq27, 8);
inline constexpr TCampoRegistro kEnq29 = depois(kEnq30, 8);
inline constexpr TCampoRegistro kEnq01 = depois(kEnq29, 8);
inline constexpr TCampoRegistro kEnq02 = depois(kEnq01, 8);
inline constexpr TCampoRegistro kEnq03 = depois(kEnq02, 8);
inline constexpr TCampoRegistro kEnq04 = depois(kEnq03, 8);
inline constexpr TCampoRegistro kEnq11 = depois(kEnq04, 8);
inline constexpr TCampoRegistro kEnq12 = depois(kEnq11, 8);
inline constexpr TCampoRegistro kEnq10 = depois(kEnq12, 8);
inline constexpr TCampoRegistro kEnq24 = depois(kEnq10, 8);
inline constexpr TCampoRegistro kEnq25 = depois(kEnq24, 8);
inline constexpr TCampoRegistro kEnq32 = depois(kEnq25, 8);
inline constexpr TCampoRegistro kEnq21{152, 8};
inline constexpr TCampoRegistro kEnq22 = depois(kEnq21, 8);
inline constexpr TCampoRegistro kEnq52 = depois(kEnq22, 8);  // non-cumulative purchase codes
inline constexpr TCampoRegistro kEnq53 = depois(kEnq52, 8);
inline constexpr TCampoRegistro kEnq35{190, 8};
inline constexpr TCampoRegistro kEnq36 = depois(kEnq35, 8);
inline constexpr TCampoRegistro kDevolucaoIpi = depois(kEnq36, 8);  // f64, written by the SPED purchase booking
inline constexpr TCampoRegistro kVLR_ICMS_INCID_NAO_CRED{222, 8};  // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTipoProduto05a08, kEnq06, kEnq07,
                                       kTipoProduto16a23, kEnq19, kEnq14, kEnq27, kEnq30, kEnq29, kEnq01, kEnq02,
                                       kEnq03, kEnq04, kEnq11, kEnq12, kEnq10, kEnq24, kEnq25, kEnq32, kEnq21, kEnq22,
                                       kEnq52, kEnq53, kEnq35, kEnq36, kDevolucaoIpi, kVLR_ICMS_INCID_NAO_CRED, kFim}));
static_assert(kEnq19.posicao == 24 && kEnq32.posicao == 136 && kDevolucaoIpi.posicao == 206);
}  // namespace leiaute_entapc

// ENTDIT + year: one item of a booked purchase.
namespace leiaute_entdit {
using namespace leiaute_item;
inline constexpr size_t kTamanho = 246;
inline constexpr TCampoRegistro kCST_PIS = depois(kTIP_PROD_PIS_COFINS, 1);         // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kCOD_ITEM, kQTD, kVL_ITEM,
                                       kVL_DESC, kALIQ_IPI, kVL_IPI, kIndicadorAdicional, kCST_ICMS, kCST_PREP,
                                       kPercentualAdicional, kVL_BC_ICMS, kAliquotaIcmsProduto, kALIQ_ICMS,
                                       kVL_BC_ICMS_ST, kValorAdicional, kVL_ICMS_ST, kIND_MOV, kTextoAdicional,
                                       kCodigoAdicional, kENQ_PIS_COFINS, kTIP_PROD_PIS_COFINS, kCST_PIS, kFim}));
static_assert(kCST_ICMS.posicao == 73 && kVL_ICMS_ST.posicao == 125 && kCST_PIS.posicao == 167);
}  // namespace leiaute_entdit

class TPersistenciaDetalItemEntrada : public TTabelaCatalogo<TPersistenciaDetalItemEntrada, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entdit::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTDS + year: one item of a booked SPED purchase.
namespace leiaute_entds {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 328;
inline constexpr TCampoRegistro kNUM_ITEM = depois(kLancamento, 2);   // u16
inline constexpr TCampoRegistro kProduto = depois(kNUM_ITEM, 4);      // u32, the product's sequential code
inline constexpr TCampoRegistro kDESCR_COMPL = depois(kProduto, 31);  // the first 30 characters
inline constexpr TCampoRegistro kUNID = depois(kDESCR_COMPL, 11);
inline constexpr TCampoRegistro kQTD = depois(kUNID, 8);           // f64
inline constexpr TCampoRegistro kVL_ITEM = depois(kQTD, 8);        // f64
inline constexpr TCampoRegistro kVL_DESC = depois(kVL_ITEM, 8);    // f64
inline constexpr TCampoRegistro kMovimenta = depois(kVL_DESC, 1);  // u8, 1 when IND_MOV is 0
inline constexpr TCampoRegistro kCFOP = depois(kMovimenta, 4);     // u32
inline constexpr TCampoRegistro kCOD_NAT = depois(kCFOP, 10);
inline constexpr TCampoRegistro kCST_ICMS = depois(kCOD_NAT, 4);       // with its origin digit
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kCST_ICMS, 8);    // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kVL_BC_ICMS, 4);   // f32
inline constexpr TCampoRegistro kVL_ICMS = depois(kALIQ_ICMS, 8);      // f64
inline constexpr TCampoRegistro kVL_BC_ICMS_ST = depois(kVL_ICMS, 8);  // f64
inline constexpr TCampoRegistro kALIQ_ST = depois(kVL_BC_ICMS_ST, 4);  // f32
inline constexpr TCampoRegistro kVL_ICMS_ST = depois(kALIQ_ST, 8);     // f64
// The item's last entry; this system's items carry none, so it stays 0.
inline constexpr TCampoRegistro kCOD_MOD_ULT_E{177, 1};                       // u8
inline constexpr TCampoRegistro kNUM_DOC_ULT_E = depois(kCOD_MOD_ULT_E, 4);   // u32
inline constexpr TCampoRegistro kSER_ULT_E = depois(kNUM_DOC_ULT_E, 6);
inline constexpr TCampoRegistro kDT_ULT_E = depois(kSER_ULT_E, 4);            // u32
inline constexpr TCampoRegistro kParticipanteUltE = depois(kDT_ULT_E, 4);     // u32
inline constexpr TCampoRegistro kQUANT_ULT_E = depois(kParticipanteUltE, 4);  // f32
inline constexpr TCampoRegistro kVL_UNIT_ULT_E = depois(kQUANT_ULT_E, 8);     // f64
inline constexpr TCampoRegistro kVL_UNIT_BC_ST = depois(kVL_UNIT_ULT_E, 8);   // f64
inline constexpr TCampoRegistro kCST_IPI = depois(kVL_UNIT_BC_ST, 4);
inline constexpr TCampoRegistro kCOD_ENQ = depois(kCST_IPI, 4);
inline constexpr TCampoRegistro kVL_BC_IPI = depois(kCOD_ENQ, 8);   // f64
inline constexpr TCampoRegistro kALIQ_IPI = depois(kVL_BC_IPI, 4);  // f32
inline constexpr TCampoRegistro kVL_IPI{260, 8};                    // f64
// PIS/COFINS (u8).
inline constexpr TCampoRegistro kEnquadramentoPisCofins = depois(kVL_IPI, 1);
inline constexpr TCampoRegistro kTipoProdutoPisCofins = depois(kEnquadramentoPisCofins, 1);
inline constexpr TCampoRegistro kEnquadramentoPisCofins2 = depois(kTipoProdutoPisCofins, 1);
inline constexpr TCampoRegistro kTipoProdutoPisCofins2 = depois(kEnquadramentoPisCofins2, 1);
inline constexpr TCampoRegistro kCOD_CTA = depois(kTipoProdutoPisCofins2, 1);  // u8, its low 8 bits
inline constexpr TCampoRegistro kCST_PIS{311, 1};                              // u8
inline constexpr TCampoRegistro kCST_PIS2 = depois(kCST_PIS, 1);               // u8, the same again
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kDESCR_COMPL, kUNID, kQTD, kVL_ITEM, kVL_DESC, kMovimenta,
     kCFOP, kCOD_NAT, kCST_ICMS, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kVL_BC_ICMS_ST, kALIQ_ST, kVL_ICMS_ST,
     kCOD_MOD_ULT_E, kNUM_DOC_ULT_E, kSER_ULT_E, kDT_ULT_E, kParticipanteUltE, kQUANT_ULT_E, kVL_UNIT_ULT_E,
     kVL_UNIT_BC_ST, kCST_IPI, kCOD_ENQ, kVL_BC_IPI, kALIQ_IPI, kVL_IPI, kEnquadramentoPisCofins,
     kTipoProdutoPisCofins, kEnquadramentoPisCofins2, kTipoProdutoPisCofins2, kCOD_CTA, kCST_PIS, kCST_PIS2, kFim}));
static_assert(kVL_ICMS_ST.posicao == 129 && kVL_UNIT_ULT_E.posicao == 200 && kCST_IPI.posicao == 216 &&
              kALIQ_IPI.posicao == 232 && kCOD_CTA.posicao == 272);
}  // namespace leiaute_entds

class TPersistenciaDetalItemEntradaSped : public TTabelaCatalogo<TPersistenciaDetalItemEntradaSped, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entds::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTMV + year: one booked purchase (the master record). The SPED purchase
// booking adds its own values in the rooms left between these fields.
namespace leiaute_entmv {
inline constexpr size_t kTamanho = 803;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kLancamento{3, 4};                            // u32, the booking number
inline constexpr TCampoRegistro kParticipante = depois(kLancamento, 4);       // u32, FORNEC code
inline constexpr TCampoRegistro kIND_EMIT = depois(kParticipante, 1);         // u8
inline constexpr TCampoRegistro kDataEntrada = depois(kIND_EMIT, 4);          // u32 yyyymmdd
inline constexpr TCampoRegistro kDT_DOC = depois(kDataEntrada, 4);            // u32 yyyymmdd
inline constexpr TCampoRegistro kEspecie = depois(kDT_DOC, 1);                // u8
inline constexpr TCampoRegistro kSiglaEspecie = depois(kEspecie, 8);
inline constexpr TCampoRegistro kSerie = depois(kSiglaEspecie, 11);
inline constexpr TCampoRegistro kNUM_DOC = depois(kSerie, 4);                 // u32
inline constexpr TCampoRegistro kSituacao = depois(kNUM_DOC, 1);              // u8
inline constexpr TCampoRegistro kCFOP = depois(kSituacao, 4);                 // u32
inline constexpr TCampoRegistro kCodigoReservado = depois(kCFOP, 2);          // u16
inline constexpr TCampoRegistro kMemoObservacao = depois(kCodigoReservado, 4);  // u32 memo offset
inline constexpr TCampoRegistro kHistorico = depois(kMemoObservacao, 4);      // u32
inline constexpr TCampoRegistro kFrete = depois(kHistorico, 1);               // u8
inline constexpr TCampoRegistro kTIP_FAT = depois(kFrete, 1);                 // u8
// f64 from here to the rate difference.
inline constexpr TCampoRegistro kVL_DOC = depois(kTIP_FAT, 8);
inline constexpr TCampoRegistro kValorReservado = depois(kVL_DOC, 8);
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kValorReservado, 8);
inline constexpr TCampoRegistro kAliquotaIcms = depois(kVL_BC_ICMS, 8);
inline constexpr TCampoRegistro kVL_ICMS = depois(kAliquotaIcms, 8);
inline constexpr TCampoRegistro kVL_ISENT_ICMS = depois(kVL_ICMS, 8);
inline constexpr TCampoRegistro kVL_OUT_ICMS = depois(kVL_ISENT_ICMS, 8);
inline constexpr TCampoRegistro kVL_BC_ICMS_DCIP = depois(kVL_OUT_ICMS, 8);
inline constexpr TCampoRegistro kBaseIpi = depois(kVL_BC_ICMS_DCIP, 8);
inline constexpr TCampoRegistro kAliquotaIpi = depois(kBaseIpi, 8);
inline constexpr TCampoRegistro kValorIpi = depois(kAliquotaIpi, 8);
inline constexpr TCampoRegistro kOutrasIpi = depois(kValorIpi, 8);
inline constexpr TCampoRegistro kIsentasIpi = depois(kOutrasIpi, 8);
inline constexpr TCampoRegistro kIcmsStRetidoIpi = depois(kIsentasIpi, 8);
inline constexpr TCampoRegistro kVL_BC_DIF_ALIQ_ICMS = depois(kIcmsStRetidoIpi, 8);
inline constexpr TCampoRegistro kALIQ_DIF_ICMS = depois(kVL_BC_DIF_ALIQ_ICMS, 8);
inline constexpr TCampoRegistro kVL_DIF_ALIQ_ICMS = depois(kALIQ_DIF_ICMS, 8);
inline constexpr TCampoRegistro kCTA_GRAF = depois(kVL_DIF_ALIQ_ICMS, 1);  // u8
inline constexpr TCampoRegistro kTIP_LCTO = depois(kCTA_GRAF, 1);          // u8
inline constexpr TCampoRegistro kAPUR = depois(kTIP_LCTO, 1);              // u8
inline constexpr TCampoRegistro kBaseIcmsSt = depois(kAPUR, 8);            // f64
inline constexpr TCampoRegistro kAliquotaIcmsSt = depois(kBaseIcmsSt, 8);  // f64
inline constexpr TCampoRegistro kValorIcmsSt = depois(kAliquotaIcmsSt, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS_ST_RET{226, 8};                        // f64
inline constexpr TCampoRegistro kVL_ICMS_ST_RET = depois(kVL_BC_ICMS_ST_RET, 8);  // f64
inline constexpr TCampoRegistro kTIP_ICMS_ST_RET = depois(kVL_ICMS_ST_RET, 1);    // u8
inline constexpr TCampoRegistro kCOD_ANT_ICMS_ST = depois(kTIP_ICMS_ST_RET, 1);   // u8
// Non-cumulative PIS/COFINS by code (f64).
inline constexpr TCampoRegistro kEnq40 = depois(kCOD_ANT_ICMS_ST, 8);
inline constexpr TCampoRegistro kEnq41 = depois(kEnq40, 8);
inline constexpr TCampoRegistro kEnq42 = depois(kEnq41, 8);
inline constexpr TCampoRegistro kEnq43 = depois(kEnq42, 8);
// ISS.
inline constexpr TCampoRegistro kIssOutroMunicipio{294, 1};                 // u8
inline constexpr TCampoRegistro kEXEC_BENS_TERC = depois(kIssOutroMunicipio, 1);  // u8
inline constexpr TCampoRegistro kCOD_SIT_DOC = depois(kEXEC_BENS_TERC, 1);        // u8
inline constexpr TCampoRegistro kCOD_ATIV = depois(kCOD_SIT_DOC, 15);
inline constexpr TCampoRegistro kNF_COMPL = depois(kCOD_ATIV, 1);  // u8
inline constexpr TCampoRegistro kALIQ_ISS{353, 8};                 // f64
// Transported volumes (C160).
inline constexpr TCampoRegistro kVIA_TRANS{362, 22};
inline constexpr TCampoRegistro kCST_ICMS = depois(kVIA_TRANS, 4);
inline constexpr TCampoRegistro kTransportador = depois(kCST_ICMS, 4);  // u32, FORNEC code
inline constexpr TCampoRegistro kQTD_VOL = depois(kTransportador, 8);    // f64
inline constexpr TCampoRegistro kESP_VOL = depois(kQTD_VOL, 21);
inline constexpr TCampoRegistro kPESO_BRT = depois(kESP_VOL, 8);  // f64
inline constexpr TCampoRegistro kPESO_LIQ = depois(kPESO_BRT, 8);  // f64
inline constexpr TCampoRegistro kVEIC_ID = depois(kPESO_LIQ, 17);
inline constexpr TCampoRegistro kMemoObservacaoVolumes{462, 4};  // u32 memo offset
inline constexpr TCampoRegistro kReservadoVolumes{481, 20};
// Cost centres and accounts (u32).
inline constexpr TCampoRegistro kCentroCustoDebito = depois(kReservadoVolumes, 4);
inline constexpr TCampoRegistro kCentroCustoCredito = depois(kCentroCustoDebito, 4);
inline constexpr TCampoRegistro kContaDebitoValorContabil = depois(kCentroCustoCredito, 4);
inline constexpr TCampoRegistro kContaCreditoValorContabil = depois(kContaDebitoValorContabil, 4);
inline constexpr TCampoRegistro kContaDebitoIcms = depois(kContaCreditoValorContabil, 4);
inline constexpr TCampoRegistro kContaCreditoIcms = depois(kContaDebitoIcms, 4);
inline constexpr TCampoRegistro kContaDebitoIpi = depois(kContaCreditoIcms, 4);
inline constexpr TCampoRegistro kContaCreditoIpi = depois(kContaDebitoIpi, 4);
inline constexpr TCampoRegistro kContaDebitoDiferencialAliquota = depois(kContaCreditoIpi, 4);
inline constexpr TCampoRegistro kContaCreditoDiferencialAliquota = depois(kContaDebitoDiferencialAliquota, 4);
inline constexpr TCampoRegistro kContaDebitoIcmsSubstituto = depois(kContaCreditoDiferencialAliquota, 4);
inline constexpr TCampoRegistro kContaCreditoIcmsSubstituto = depois(kContaDebitoIcmsSubstituto, 4);
// f64.
inline constexpr TCampoRegistro kVL_DESC{558, 8};
inline constexpr TCampoRegistro kVL_FRT = depois(kVL_DESC, 8);
inline constexpr TCampoRegistro kVL_SEG = depois(kVL_FRT, 8);
inline constexpr TCampoRegistro kVL_OUT_DA = depois(kVL_SEG, 8);
inline constexpr TCampoRegistro kValorPisCofins = depois(kVL_OUT_DA, 8);
inline constexpr TCampoRegistro kAPR_CRED_ATIV_IMOB = depois(kValorPisCofins, 8);
inline constexpr TCampoRegistro kTRANS_CRED{614, 8};
inline constexpr TCampoRegistro kCOMPL_VL_NF_ICMS = depois(kTRANS_CRED, 8);
inline constexpr TCampoRegistro kVL_SERV_NT = depois(kCOMPL_VL_NF_ICMS, 8);
inline constexpr TCampoRegistro kConferido = depois(kVL_SERV_NT, 1);         // u8, set by KESH
inline constexpr TCampoRegistro kMemoChaveAcesso = depois(kConferido, 4);    // u32 memo offset
inline constexpr TCampoRegistro kALIQ_ICMS_DCIP = depois(kMemoChaveAcesso, 4);  // f32
inline constexpr TCampoRegistro kCFOP_DOC{648, 4};                           // u32
inline constexpr TCampoRegistro kVL_ABAT_NT = depois(kCFOP_DOC, 8);          // f64
inline constexpr TCampoRegistro kEnq44 = depois(kVL_ABAT_NT, 8);
inline constexpr TCampoRegistro kEnq45 = depois(kEnq44, 8);
inline constexpr TCampoRegistro kEnq46 = depois(kEnq45, 8);
inline constexpr TCampoRegistro kEnq47 = depois(kEnq46, 8);
inline constexpr TCampoRegistro kEnq48 = depois(kEnq47, 8);
inline constexpr TCampoRegistro kEnq49 = depois(kEnq48, 8);
// Energy and gas supply (C500), u8 each.
inline constexpr TCampoRegistro kCOD_CONS = depois(kEnq49, 1);
inline constexpr TCampoRegistro kTP_LIGACAO = depois(kCOD_CONS, 1);
inline constexpr TCampoRegistro kCOD_GRUPO_TENSAO = depois(kTP_LIGACAO, 1);
inline constexpr TCampoRegistro kConstante{712, 2};  // u16, always 9
inline constexpr TCampoRegistro kEnq50 = depois(kConstante, 8);
inline constexpr TCampoRegistro kEnq51 = depois(kEnq50, 8);
inline constexpr TCampoRegistro kCodigoMunicipioIss{734, 10};
inline constexpr TCampoRegistro kFIN_DOCe{800, 1};  // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
inline constexpr uint16_t kValorConstante = 9;
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kParticipante, kIND_EMIT, kDataEntrada, kDT_DOC, kEspecie, kSiglaEspecie, kSerie,
     kNUM_DOC, kSituacao, kCFOP, kCodigoReservado, kMemoObservacao, kHistorico, kFrete, kTIP_FAT, kVL_DOC,
     kValorReservado, kVL_BC_ICMS, kAliquotaIcms, kVL_ICMS, kVL_ISENT_ICMS, kVL_OUT_ICMS, kVL_BC_ICMS_DCIP, kBaseIpi,
     kAliquotaIpi, kValorIpi, kOutrasIpi, kIsentasIpi, kIcmsStRetidoIpi, kVL_BC_DIF_ALIQ_ICMS, kALIQ_DIF_ICMS,
     kVL_DIF_ALIQ_ICMS, kCTA_GRAF, kTIP_LCTO, kAPUR, kBaseIcmsSt, kAliquotaIcmsSt, kValorIcmsSt, kVL_BC_ICMS_ST_RET,
     kVL_ICMS_ST_RET, kTIP_ICMS_ST_RET, kCOD_ANT_ICMS_ST, kEnq40, kEnq41, kEnq42, kEnq43, kIssOutroMunicipio,
     kEXEC_BENS_TERC, kCOD_SIT_DOC, kCOD_ATIV, kNF_COMPL, kALIQ_ISS, kVIA_TRANS, kCST_ICMS, kTransportador, kQTD_VOL,
     kESP_VOL, kPESO_BRT, kPESO_LIQ, kVEIC_ID, kMemoObservacaoVolumes, kReservadoVolumes, kCentroCustoDebito,
     kCentroCustoCredito, kContaDebitoValorContabil, kContaCreditoValorContabil, kContaDebitoIcms, kContaCreditoIcms,
     kContaDebitoIpi, kContaCreditoIpi, kContaDebitoDiferencialAliquota, kContaCreditoDiferencialAliquota,
     kContaDebitoIcmsSubstituto, kContaCreditoIcmsSubstituto, kVL_DESC, kVL_FRT, kVL_SEG, kVL_OUT_DA, kValorPisCofins,
     kAPR_CRED_ATIV_IMOB, kTRANS_CRED, kCOMPL_VL_NF_ICMS, kVL_SERV_NT, kConferido, kMemoChaveAcesso, kALIQ_ICMS_DCIP,
     kCFOP_DOC, kVL_ABAT_NT, kEnq44, kEnq45, kEnq46, kEnq47, kEnq48, kEnq49, kCOD_CONS, kTP_LIGACAO,
     kCOD_GRUPO_TENSAO, kConstante, kEnq50, kEnq51, kCodigoMunicipioIss, kFIN_DOCe, kFim}));
static_assert(kNUM_DOC.posicao == 40 && kCFOP.posicao == 45 && kVL_DOC.posicao == 61 && kCTA_GRAF.posicao == 197 &&
              kValorIcmsSt.posicao == 216 && kEnq40.posicao == 244 && kNF_COMPL.posicao == 312 &&
              kTransportador.posicao == 388 && kVEIC_ID.posicao == 437 && kCentroCustoDebito.posicao == 501 &&
              kContaCreditoIcmsSubstituto.posicao == 545 && kAPR_CRED_ATIV_IMOB.posicao == 598 &&
              kConferido.posicao == 638 && kALIQ_ICMS_DCIP.posicao == 643 && kEnq44.posicao == 660 &&
              kCOD_CONS.posicao == 708 && kEnq51.posicao == 722);
}  // namespace leiaute_entmv

class TPersistenciaEntrada : public TTabelaCatalogo<TPersistenciaEntrada, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entmv::kTamanho);
  // The index of every search by participant, series, number and CFOP.
  static constexpr uint16_t kIndiceDocumento = 6;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaRetencao : public TTabelaCatalogo<TPersistenciaRetencao, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaFaturamento : public TTabelaCatalogo<TPersistenciaFaturamento, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};
