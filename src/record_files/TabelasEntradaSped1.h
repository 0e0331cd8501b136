// The detail tables of a booked SPED purchase that its own records fill: the
// import operations and the transport data under the master record, and the
// fuel tanks, medicines, vehicles and other values under an item record. All
// are tables of the common detail class, keyed on the u32 at 2.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelasDocumento1.h"

// The head of the records that hang under an item: the detail head, its key
// holding the ENTDS item record's number instead of the booking number.
namespace leiaute_detalhe_item {
inline constexpr TCampoU8 kInicio = leiaute_detalhe::kInicio;
inline constexpr TCampoU8 kExcluido = leiaute_detalhe::kExcluido;
inline constexpr TCampoU32 kItem = leiaute_detalhe::kLancamento;  // the key
}  // namespace leiaute_detalhe_item

// ENTSOI + year: one import operation (C120) of a booked SPED purchase. The
// record keeps two base-and-date pairs and both receive the file's one pair.
namespace leiaute_entsoi {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kCOD_DOC_IMP = depois<TCampoU8>(kLancamento);
inline constexpr TCampoTexto kNUM_DOC_IMP = depois(kCOD_DOC_IMP, 50);
inline constexpr TCampoF64 kPIS_IMP = depois<TCampoF64>(kNUM_DOC_IMP);
inline constexpr TCampoF64 kCOFINS_IMP = depois<TCampoF64>(kPIS_IMP);
inline constexpr TCampoTexto kNUM_ACDRAW = depois(kCOFINS_IMP, 21);
inline constexpr TCampoF64 kVLR_TOT_SERV = depois<TCampoF64>(kNUM_ACDRAW);
inline constexpr TCampoF64 kVLR_BC_PIS_COFINS = depois<TCampoF64>(kVLR_TOT_SERV);
inline constexpr TCampoDataRegistro kDT_PGTO_PIS_COFINS = depois<TCampoDataRegistro>(kVLR_BC_PIS_COFINS);
inline constexpr TCampoF64 kVLR_BC_PIS_COFINS2 = depois<TCampoF64>(kDT_PGTO_PIS_COFINS);
inline constexpr TCampoDataRegistro kDT_PGTO_PIS_COFINS2 = depois<TCampoDataRegistro>(kVLR_BC_PIS_COFINS2);
inline constexpr TCampoU8 kLOC_EXEC_SERV = depois<TCampoU8>(kDT_PGTO_PIS_COFINS2);  // 0 when it is no number
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_DOC_IMP, kNUM_DOC_IMP, kPIS_IMP,
                                       kCOFINS_IMP, kNUM_ACDRAW, kVLR_TOT_SERV, kVLR_BC_PIS_COFINS,
                                       kDT_PGTO_PIS_COFINS, kVLR_BC_PIS_COFINS2, kDT_PGTO_PIS_COFINS2, kLOC_EXEC_SERV,
                                       kFim}));
static_assert(kVLR_TOT_SERV.posicao == 94 && kVLR_BC_PIS_COFINS2.posicao == 114 && kLOC_EXEC_SERV.Fim() == kFim.posicao);
}  // namespace leiaute_entsoi

// ENTDCB + year: one fuel tank (C171) of an item of a booked SPED purchase.
namespace leiaute_entdcb {
using namespace leiaute_detalhe_item;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoTexto kNUM_TANQUE = depois(kItem, 30);
inline constexpr TCampoF64 kQTDE = depois<TCampoF64>(kNUM_TANQUE);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kNUM_TANQUE, kQTDE, kFim}));
static_assert(kQTDE.posicao == 36);
}  // namespace leiaute_entdcb

// ENTDIM + year: one medicine (C173) of an item of a booked SPED purchase.
namespace leiaute_entdim {
using namespace leiaute_detalhe_item;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoTexto kLOTE_MED = depois(kItem, 30);
inline constexpr TCampoU32 kQTD_ITEM = depois<TCampoU32>(kLOTE_MED);  // truncated toward zero
inline constexpr TCampoDataRegistro kDT_FAB = depois<TCampoDataRegistro>(kQTD_ITEM);
inline constexpr TCampoDataRegistro kDT_VAL = depois<TCampoDataRegistro>(kDT_FAB);
inline constexpr TCampoU8 kIND_MED = depois<TCampoU8>(kDT_VAL);
inline constexpr TCampoU8 kTP_PROD = depois<TCampoU8>(kIND_MED);
inline constexpr TCampoF64 kVL_TAB_MAX = depois<TCampoF64>(kTP_PROD);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kLOTE_MED, kQTD_ITEM, kDT_FAB, kDT_VAL, kIND_MED,
                                       kTP_PROD, kVL_TAB_MAX, kFim}));
static_assert(kQTD_ITEM.posicao == 36 && kVL_TAB_MAX.posicao == 50);
}  // namespace leiaute_entdim

// ENTDIV + year: one vehicle (C175) of an item of a booked SPED purchase.
namespace leiaute_entdiv {
using namespace leiaute_detalhe_item;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kIND_VEIC_OPER = depois<TCampoU8>(kItem);
inline constexpr TCampoTexto kCNPJ = depois(kIND_VEIC_OPER, 20);
inline constexpr TCampoTexto kUF = depois(kCNPJ, 5);
inline constexpr TCampoTexto kCHASSI_VEIC = depois(kUF, 95);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kIND_VEIC_OPER, kCNPJ, kUF, kCHASSI_VEIC, kFim}));
static_assert(kCHASSI_VEIC.posicao == 32 && kCHASSI_VEIC.Fim() == kFim.posicao);
}  // namespace leiaute_entdiv

// ENTOVN + year: the two values of an item of a booked SPED purchase that have
// no register of their own; at most one record per item.
namespace leiaute_entovn {
using namespace leiaute_detalhe_item;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kLancamento{46};  // the master's booking number
inline constexpr TCampoF64 kVL_ABAT_NT{51};
inline constexpr TCampoF64 kVLR_ICMS_INCID_NAO_CRED = depois<TCampoF64>(kVL_ABAT_NT);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho,
                            {kInicio, kExcluido, kItem, kLancamento, kVL_ABAT_NT, kVLR_ICMS_INCID_NAO_CRED, kFim}));
}  // namespace leiaute_entovn

// ENTSTR + year: the transport and energy-supply data of a booked SPED
// purchase, exactly one record per document. The supply's three fields stay 0
// in a document without supply.
namespace leiaute_entstr {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 653;
inline constexpr TCampoU8 kTP_CT_e = depois<TCampoU8>(kLancamento);  // 0 when empty
inline constexpr TCampoTexto kCHV_CTE_REF = depois(kTP_CT_e, 50);
inline constexpr TCampoTexto kCOD_MUN_ORIG = depois(kCHV_CTE_REF, 10);
inline constexpr TCampoTexto kCOD_MUN_DEST = depois(kCOD_MUN_ORIG, 10);
inline constexpr TCampoTexto kHASH_DOC_REF = depois(kCOD_MUN_DEST, 33);
inline constexpr TCampoF64 kENER_INJET = depois<TCampoF64>(kHASH_DOC_REF);
inline constexpr TCampoF64 kOUTRAS_DED = depois<TCampoF64>(kENER_INJET);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTP_CT_e, kCHV_CTE_REF, kCOD_MUN_ORIG,
                                       kCOD_MUN_DEST, kHASH_DOC_REF, kENER_INJET, kOUTRAS_DED, kFim}));
static_assert(kHASH_DOC_REF.posicao == 77 && kOUTRAS_DED.posicao == 118);
}  // namespace leiaute_entstr
