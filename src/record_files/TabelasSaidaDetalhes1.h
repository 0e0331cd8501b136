// The detail tables of a booked sale: ICMS by rate, accounting split,
// transported cargo, retentions, IRPJ and CSLL rates, Simples Nacional split,
// invoices, DIME and PIS/COFINS. A table laid out as its purchase twin takes
// the twin's fields and states its own size; the others are laid out here.
// Their classes are those of the purchase tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelasDocumento1.h"
#include "TabelasEntrada1.h"

// SAIDIC + year: the ICMS of one rate of a booked sale.
namespace leiaute_saidic {
using namespace leiaute_detalhe;
using leiaute_entdic::kReservado1, leiaute_entdic::kReservado2, leiaute_entdic::kValorReservado,
    leiaute_entdic::kVL_BC_ICMS, leiaute_entdic::kALIQ_ICMS, leiaute_entdic::kVL_ICMS;
inline constexpr size_t kTamanho = 79;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kReservado1, kReservado2, kValorReservado,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kFim}));
}  // namespace leiaute_saidic

// SAIDVC + year: one accounting-split line of a booked sale. Against the
// purchase's the two accounts change places and the cost centres are u32.
namespace leiaute_saidvc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 86;
inline constexpr TCampoF64 kVL_CONT = depois<TCampoF64>(kLancamento);
inline constexpr TCampoU32 kContaCredito = depois<TCampoU32>(kVL_CONT);
inline constexpr TCampoTexto kDESCR = depois(kContaCredito, 51);
inline constexpr TCampoU32 kContaDebito = depois<TCampoU32>(kDESCR);
inline constexpr TCampoU32 kCEN_CUST_DEB = depois<TCampoU32>(kContaDebito);
inline constexpr TCampoU32 kCEN_CUST_CRED = depois<TCampoU32>(kCEN_CUST_DEB);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kVL_CONT, kContaCredito, kDESCR, kContaDebito,
                                       kCEN_CUST_DEB, kCEN_CUST_CRED, kFim}));
static_assert(kContaDebito.posicao == 69 && kCEN_CUST_CRED.posicao == 77);
}  // namespace leiaute_saidvc

// SAIDCG + year: one transported document (D162) of a cargo (D160) of a booked
// sale. The cargo's bytes repeat in every row of its documents.
namespace leiaute_saidcg {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 233;
inline constexpr TCampoU16 kNumeroDocumento = depois<TCampoU16>(kLancamento);  // 1, 2, ... within the cargo
inline constexpr TCampoTexto kCNPJ_CPF_REM = depois(kNumeroDocumento, 20);
inline constexpr TCampoTexto kUF = depois(kCNPJ_CPF_REM, 5);
inline constexpr TCampoTexto kIE_REM = depois(kUF, 20);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kIE_REM);
inline constexpr TCampoU8 kCOD_MOD = depois<TCampoU8>(kDT_DOC);  // 0 when it is no number
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 7);
inline constexpr TCampoTexto kSUB_SERIE = depois(kSER, 5);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSUB_SERIE);
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kNUM_DOC);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNumeroDocumento, kCNPJ_CPF_REM, kUF, kIE_REM,
                                       kDT_DOC, kCOD_MOD, kSER, kSUB_SERIE, kNUM_DOC, kVL_DOC, kFim}));
static_assert(kDT_DOC.posicao == 53 && kNUM_DOC.posicao == 70 && kVL_DOC.posicao == 74);
}  // namespace leiaute_saidcg

// SAIDRT + year: one retention of a booked sale, one byte shorter than the
// purchase's; the account is the debit account of the retention kind.
namespace leiaute_saidrt {
using namespace leiaute_detalhe;
using leiaute_entdrt::kTIP_RET, leiaute_entdrt::kTIP_RET2, leiaute_entdrt::kVL_BC_RET, leiaute_entdrt::kALIQ_RET,
    leiaute_entdrt::kVL_RET, leiaute_entdrt::kConta;
inline constexpr size_t kTamanho = 69;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTIP_RET, kTIP_RET2, kVL_BC_RET, kALIQ_RET,
                                       kVL_RET, kConta, kFim}));
}  // namespace leiaute_saidrt

// SAIDIR + year: one IRPJ or one CSLL rate detail of a booked sale; a row
// leaves the other tax's fields 0.
namespace leiaute_saidir {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 71;
inline constexpr TCampoF64 kVL_BC_IRPJ = depois<TCampoF64>(kLancamento);
inline constexpr TCampoF32 kALIQ_IRPJ = depois<TCampoF32>(kVL_BC_IRPJ);
inline constexpr TCampoF64 kVL_BC_CSLL = depois<TCampoF64>(kALIQ_IRPJ);
inline constexpr TCampoF32 kALIQ_CSLL = depois<TCampoF32>(kVL_BC_CSLL);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho,
                            {kInicio, kExcluido, kLancamento, kVL_BC_IRPJ, kALIQ_IRPJ, kVL_BC_CSLL, kALIQ_CSLL, kFim}));
static_assert(kVL_BC_CSLL.posicao == 18 && kALIQ_CSLL.posicao == 26);
}  // namespace leiaute_saidir

// SAIASN + year: the Simples Nacional split of a booked sale, one record. The
// class sums and the tax letter columns are the purchase's; the sale fills the
// letter and detail-sum columns by the position p (0 to 19) of a split record
// that has details, where the purchase fills them by class.
namespace leiaute_saiasn {
using namespace leiaute_detalhe;
using leiaute_entasn::kClasses, leiaute_entasn::kImpostos, leiaute_entasn::kSomasClasse, leiaute_entasn::kLetrasTipo,
    leiaute_entasn::somaClasse, leiaute_entasn::letraTipo;
inline constexpr size_t kTamanho = 768;
inline constexpr int32_t kPosicoes = 20;
inline constexpr TCampoRegistro kLetrasClasse{127, 2 * kPosicoes};               // a letter per position
inline constexpr TCampoRegistro kSomasDetalhe = depois(kLetrasTipo, 8 * kPosicoes);  // an f64 per position
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kSomasClasse, kLetrasClasse, kLetrasTipo,
                                       kSomasDetalhe, kFim}));
constexpr TCampoTexto letraClasse(int32_t p) {
  return TCampoTexto(kLetrasClasse.posicao + 2 * static_cast<size_t>(p), 2);
}
constexpr TCampoF64 somaDetalhe(int32_t p) { return TCampoF64(kSomasDetalhe.posicao + 8 * static_cast<size_t>(p)); }
// Every position fits its column, the tax letters included.
static_assert(letraClasse(kPosicoes - 1).Fim() == kLetrasClasse.Fim() &&
              letraTipo(kImpostos - 1, kPosicoes - 1).Fim() == kLetrasTipo.Fim() &&
              somaDetalhe(kPosicoes - 1).Fim() == kSomasDetalhe.Fim());
static_assert(letraTipo(2, 1).posicao == 249 && kSomasDetalhe.posicao == 487);
}  // namespace leiaute_saiasn

// SAIFTP + year: one invoice instalment of a booked sale.
namespace leiaute_saiftp {
using namespace leiaute_detalhe;
using leiaute_entftp::kIND_TIT, leiaute_entftp::kDESC_TIT, leiaute_entftp::kNUM_TIT, leiaute_entftp::kDT_VCTO,
    leiaute_entftp::kVL_PARC;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_TIT, kDESC_TIT, kNUM_TIT, kDT_VCTO,
                                       kVL_PARC, kFim}));
}  // namespace leiaute_saiftp

// SAIDED + year: one DIME line of a booked sale, an f64 per slot.
namespace leiaute_saided {
using namespace leiaute_detalhe;
using leiaute_entded::kSlots, leiaute_entded::kValores, leiaute_entded::valor;
inline constexpr size_t kTamanho = 187;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kValores, kFim}));
}  // namespace leiaute_saided

// SAIAPC + year: the non-cumulative PIS/COFINS of a booked sale, by
// classification code. The sale keeps its own codes, so nothing here is the
// purchase's but the head.
namespace leiaute_saiapc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 435;
inline constexpr TCampoU8 kTipoProdutoEnq05a08 = depois<TCampoU8>(kLancamento);
inline constexpr TCampoF64 kEnq05 = depois<TCampoF64>(kTipoProdutoEnq05a08);  // f64 each up to code 29
inline constexpr TCampoF64 kValorAdicionalEnq05 = depois<TCampoF64>(kEnq05);
inline constexpr TCampoU8 kTipoProdutoEnq16a23 = depois<TCampoU8>(kValorAdicionalEnq05);
inline constexpr TCampoF64 kEnq16 = depois<TCampoF64>(kTipoProdutoEnq16a23);
inline constexpr TCampoF64 kEnq21 = depois<TCampoF64>(kEnq16);
inline constexpr TCampoF64 kEnq22 = depois<TCampoF64>(kEnq21);
inline constexpr TCampoF64 kEnq23 = depois<TCampoF64>(kEnq22);
inline constexpr TCampoF64 kValorAdicionalEnq16a23 = depois<TCampoF64>(kEnq23);
inline constexpr TCampoF64 kEnq13 = depois<TCampoF64>(kValorAdicionalEnq16a23);
inline constexpr TCampoF64 kValorAdicionalEnq13 = depois<TCampoF64>(kEnq13);
inline constexpr TCampoF64 kEnq26 = depois<TCampoF64>(kValorAdicionalEnq13);
inline constexpr TCampoF64 kValorAdicionalEnq26a29 = depois<TCampoF64>(kEnq26);
inline constexpr TCampoF64 kEnq28 = depois<TCampoF64>(kValorAdicionalEnq26a29);
inline constexpr TCampoF64 kEnq01 = depois<TCampoF64>(kEnq28);
inline constexpr TCampoF64 kEnq02 = depois<TCampoF64>(kEnq01);
inline constexpr TCampoF64 kEnq03 = depois<TCampoF64>(kEnq02);
inline constexpr TCampoF64 kEnq04 = depois<TCampoF64>(kEnq03);
inline constexpr TCampoF64 kEnq11 = depois<TCampoF64>(kEnq04);
inline constexpr TCampoF64 kEnq12 = depois<TCampoF64>(kEnq11);
inline constexpr TCampoF64 kEnq10 = depois<TCampoF64>(kEnq12);
inline constexpr TCampoF64 kEnq24 = depois<TCampoF64>(kEnq10);
inline constexpr TCampoF64 kEnq25 = depois<TCampoF64>(kEnq24);
inline constexpr TCampoF64 kEnq32 = depois<TCampoF64>(kEnq25);
inline constexpr TCampoF64 kEnq29 = depois<TCampoF64>(kEnq32);
inline constexpr TCampoF64 kEnq33{212};
inline constexpr TCampoF64 kEnq34 = depois<TCampoF64>(kEnq33);
inline constexpr TCampoF64 kDEVOLUCAO_IPI{248};  // written by the SPED sales booking
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTipoProdutoEnq05a08, kEnq05,
                                       kValorAdicionalEnq05, kTipoProdutoEnq16a23, kEnq16, kEnq21, kEnq22, kEnq23,
                                       kValorAdicionalEnq16a23, kEnq13, kValorAdicionalEnq13, kEnq26,
                                       kValorAdicionalEnq26a29, kEnq28, kEnq01, kEnq02, kEnq03, kEnq04, kEnq11, kEnq12,
                                       kEnq10, kEnq24, kEnq25, kEnq32, kEnq29, kEnq33, kEnq34, kDEVOLUCAO_IPI, kFim}));
static_assert(kEnq16.posicao == 24 && kEnq13.posicao == 64 && kEnq01.posicao == 104 && kEnq29.posicao == 184);
}  // namespace leiaute_saiapc
