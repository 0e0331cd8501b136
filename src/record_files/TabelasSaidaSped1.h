// The detail tables of a booked SPED sale that have no class of their own:
// the detail class of many files opens them (TPersistenciaAjusteIcms for
// SAJIST and SAIAJI). The complementary information, its referenced
// documents and the observations keep the purchase twins' layouts.
// Every text of these records may fill its room: a NUL follows only a
// shorter one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelasDocumento1.h"

// The framing, the number of the record a detail hangs under (the master's,
// an item's or a complementary information's) where the detail class keys
// it, and the text rule of every room.
namespace leiaute_detalhe_sped {
// The framing names are redeclared here so that each layout below gets them, with kPai and kCheio,
// from one using-directive.
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// Bytes 2 to 5, right after the two framing bytes. What the number refers to depends on the table,
// so most layouts below give it a local name such as kLancamento, kItem or kNumero.
inline constexpr TCampoU32 kPai = depois<TCampoU32>(kExcluido);
// The detail class keys its records by the number at this offset, so kPai must stay where the
// ordinary detail tables have kLancamento. Moving either one alone stops the build here.
static_assert(kPai.posicao == leiaute_detalhe::kLancamento.posicao);
// With this rule a text as long as its room has no NUL. A reader must stop at the room's size: a
// 5-byte kUF may hold five characters, and reading on to a NUL would run into the next field.
inline constexpr TRegraTexto kCheio = TRegraTexto::PodeEncher;
}  // namespace leiaute_detalhe_sped

// The sales side of the complementary information tables: the positions of
// the purchase twins (whose table classes they use), with texts that may fill
// their whole room.
namespace leiaute_saisic {
using namespace leiaute_detalhe_sped;
// The size comes from the purchase twin because its table class opens this file too; a literal
// here could drift from the size that class works with.
inline constexpr size_t kTamanho = leiaute_entsic::kTamanho;
// This is the record's own number, though it lies where other tables keep their parent. It is the
// count before the insert, so the first record stores 0 and the fourth stores 3, and 0 is a valid
// number, not a sign of absence.
inline constexpr TCampoU32 kNumero = kPai;  // records before the insert
// The sale's number sits at byte 6 here, not at byte 2 as in most tables below. Code that reads
// the master at kPai would get the record's own number instead.
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kNumero);
// Bytes 10 to 34. Widening this room by one would push kMemoTexto from 35 to 36, which the
// assertion on its position refuses.
inline constexpr TCampoTexto kCOD_INF = depois(kLancamento, 25, kCheio);
inline constexpr TCampoU32 kMemoTexto = depois<TCampoU32>(kCOD_INF);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The check sees just the fields named in the list, so a new field must be added here as well as
// declared; otherwise its place is not checked.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kLancamento, kCOD_INF, kMemoTexto, kFim}));
// The first half ties the master's place to the purchase twin, whose class reads it; the second
// pins the end of the chain, so a changed width in between cannot pass unnoticed.
static_assert(kLancamento.posicao == leiaute_entsic::kLancamento.posicao && kMemoTexto.posicao == 35);
}  // namespace leiaute_saisic

namespace leiaute_saisra {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = leiaute_entsra::kTamanho;
// Taken from the layout shared by the referenced-document tables, so their parent link has one
// definition. It is a signed field, while SAISRE keeps the same kind of link unsigned through
// kPai.
inline constexpr TCampoI32 kInformacao = leiaute_referenciado::kInformacao;
// Given as a fixed position because it does not follow the parent link: bytes 6 to 55 lie between
// them and belong to no field declared here.
inline constexpr TCampoU8 kIND_PROC = TCampoU8(56);
// The room runs from byte 57 to byte 126.
inline constexpr TCampoTexto kNUM_PROC = depois(kIND_PROC, 70, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kIND_PROC, kNUM_PROC, kFim}));
}  // namespace leiaute_saisra

namespace leiaute_saisrb {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = leiaute_entsrb::kTamanho;
// The chain below starts from this shared field. As it ends at byte 6, the assertion on kVL_DA
// also confirms where the parent link lies: 6 + 1 + 5 + 20 + 60 = 92.
inline constexpr TCampoI32 kInformacao = leiaute_referenciado::kInformacao;
inline constexpr TCampoU8 kCOD_DA = depois<TCampoU8>(kInformacao);
inline constexpr TCampoTexto kUF = depois(kCOD_DA, 5, kCheio);
inline constexpr TCampoTexto kNUM_DA = depois(kUF, 20, kCheio);
inline constexpr TCampoTexto kCOD_AUT = depois(kNUM_DA, 60, kCheio);
inline constexpr TCampoF64 kVL_DA = depois<TCampoF64>(kCOD_AUT);
// Emptiness is marked by -99 in this table, whereas other tables below store 0, so a test for an
// empty date cannot be shared between them.
inline constexpr TCampoDataRegistro kDT_VCTO = depois<TCampoDataRegistro>(kVL_DA);  // -99 when empty
inline constexpr TCampoDataRegistro kDT_PGTO = depois<TCampoDataRegistro>(kDT_VCTO);  // -99 when empty
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kCOD_DA, kUF, kNUM_DA, kCOD_AUT, kVL_DA,
                                       kDT_VCTO, kDT_PGTO, kFim}));
// With an f64 at 92 and a 4-byte date at 100, the second date must fall on 104. The pair of checks
// therefore covers the widths of the texts and of the date type.
static_assert(kVL_DA.posicao == 92 && kDT_PGTO.posicao == 104);
}  // namespace leiaute_saisrb

namespace leiaute_saisrc {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = leiaute_entsrc::kTamanho;
inline constexpr TCampoI32 kInformacao = leiaute_referenciado::kInformacao;
inline constexpr TCampoU8 kIND_OPER = depois<TCampoU8>(kInformacao);
inline constexpr TCampoU8 kIND_EMIT = depois<TCampoU8>(kIND_OPER);
// Holds a code into another table and not the participant's text, so the code must be resolved
// before the record is written.
inline constexpr TCampoU32 kParticipante = depois<TCampoU32>(kIND_EMIT);  // FORNEC code
// Four bytes, 12 to 15. The model is text here, while SAISRD, SAIDGR and SAISMD keep it as a
// one-byte number, so the values cannot be copied across without conversion.
inline constexpr TCampoTexto kCOD_MOD = depois(kParticipante, 4, kCheio);
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 10, kCheio);
inline constexpr TCampoTexto kSUB = depois(kSER, 10, kCheio);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSUB);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);
// This last text takes all the bytes left before the end mark, 44 to 126, which is why its room is
// 83.
inline constexpr TCampoTexto kCHV_DOCE = depois(kDT_DOC, 83, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kIND_OPER, kIND_EMIT, kParticipante, kCOD_MOD,
                                       kSER, kSUB, kNUM_DOC, kDT_DOC, kCHV_DOCE, kFim}));
// The second check says that no byte is left between the key and the end mark. Since the key ends
// at 127, it also fixes the twin's record size at 128; a change of size there would stop the build
// here.
static_assert(kNUM_DOC.posicao == 36 && kCHV_DOCE.Fim() == kFim.posicao);
}  // namespace leiaute_saisrc

namespace leiaute_saisrd {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = leiaute_entsrd::kTamanho;
inline constexpr TCampoI32 kInformacao = leiaute_referenciado::kInformacao;
inline constexpr TCampoU8 kModelo = depois<TCampoU8>(kInformacao);
inline constexpr TCampoTexto kECF_FAB = depois(kModelo, 30, kCheio);
// Two bytes at offset 37, so the number after it starts at 39, an odd address. The fields are
// packed with no alignment padding, and a plain struct with these types would not match the
// record.
inline constexpr TCampoU16 kECF_CX = depois<TCampoU16>(kECF_FAB);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kECF_CX);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kModelo, kECF_FAB, kECF_CX, kNUM_DOC, kDT_DOC,
                                       kFim}));
// The last field starts at 43 and ends at 47; the space from there to the end mark has no declared
// field.
static_assert(kDT_DOC.posicao == 43);
}  // namespace leiaute_saisrd

// SAISRE + year: one collection and delivery place (C115).
namespace leiaute_saisre {
using namespace leiaute_detalhe_sped;
// This table states its own size, unlike the four before it, which take theirs from a purchase
// twin.
inline constexpr size_t kTamanho = 256;
// The number stored is SAISIC's kNumero, not the sale's number. To reach the sale, the SAISIC
// record has to be found first.
inline constexpr TCampoU32 kInformacao = kPai;  // the SAISIC record's number
inline constexpr TCampoU8 kIND_CARGA = depois<TCampoU8>(kInformacao);
inline constexpr TCampoTexto kCNPJ_COL = depois(kIND_CARGA, 20, kCheio);
// The rooms of the two person numbers differ, 20 bytes for this block's CNPJ and 17 for its CPF,
// so a buffer shared by both must be sized for the larger.
inline constexpr TCampoTexto kCPF_COL = depois(kCNPJ_COL, 17, kCheio);
inline constexpr TCampoTexto kIE_COL = depois(kCPF_COL, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_COL = depois(kIE_COL, 10, kCheio);  // the code as decimal text
inline constexpr TCampoTexto kCNPJ_ENTG = depois(kCOD_MUN_COL, 20, kCheio);
inline constexpr TCampoTexto kCPF_ENTG = depois(kCNPJ_ENTG, 17, kCheio);
inline constexpr TCampoTexto kIE_ENTG = depois(kCPF_ENTG, 20, kCheio);
// The same kind of code has a 10-byte room on the collection side. Here the room runs on to the
// end mark, from 131 to 254, so the two sides cannot be handled as equal blocks.
inline constexpr TCampoTexto kCOD_MUN_ENTG = depois(kIE_ENTG, 124, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kInformacao, kIND_CARGA, kCNPJ_COL, kCPF_COL, kIE_COL,
                                       kCOD_MUN_COL, kCNPJ_ENTG, kCPF_ENTG, kIE_ENTG, kCOD_MUN_ENTG, kFim}));
// 7 + 20 + 17 = 44 checks the first half of the record, and the meeting with the end mark at 255
// checks the second half.
static_assert(kIE_COL.posicao == 44 && kCOD_MUN_ENTG.Fim() == kFim.posicao);
}  // namespace leiaute_saisre

// SAISOC + year: one fuel operation (C165).
namespace leiaute_saisoc {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 293;
inline constexpr TCampoU32 kLancamento = kPai;
// The room is 50 bytes here and 60 in SAISRB under the same name, so a text copied from there must
// be bounded by this table's width.
inline constexpr TCampoTexto kCOD_AUT = depois(kLancamento, 50, kCheio);
inline constexpr TCampoTexto kNR_PASSE = depois(kCOD_AUT, 50, kCheio);
inline constexpr TCampoTexto kHORA = depois(kNR_PASSE, 10, kCheio);
inline constexpr TCampoF64 kTEMPER = depois<TCampoF64>(kHORA);
// An integer between two f64 fields: the volume count has no decimals, while the temperature
// before it and the weights after it do.
inline constexpr TCampoU32 kQTD_VOL = depois<TCampoU32>(kTEMPER);
inline constexpr TCampoF64 kPESO_BRT = depois<TCampoF64>(kQTD_VOL);
inline constexpr TCampoF64 kPESO_LIQ = depois<TCampoF64>(kPESO_BRT);
inline constexpr TCampoTexto kNOM_MOT = depois(kPESO_LIQ, 50, kCheio);
// Takes the rest of the record, 194 to 291, so a field added before it must be paid for by
// shortening this room.
inline constexpr TCampoTexto kCPF = depois(kNOM_MOT, 98, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_AUT, kNR_PASSE, kHORA, kTEMPER, kQTD_VOL,
                                       kPESO_BRT, kPESO_LIQ, kNOM_MOT, kCPF, kFim}));
// The first check covers the three texts, 6 + 50 + 50 + 10 = 116; the second covers everything
// from there to the end mark at 292.
static_assert(kTEMPER.posicao == 116 && kCPF.Fim() == kFim.posicao);
}  // namespace leiaute_saisoc

// SAIDGR + year: one booked item list, the document's own items or one coupon
// group (C460); the group fields stay 0 for the document's items.
namespace leiaute_saidgr {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 256;
// Marks the list of the document's own items in the field that otherwise holds a coupon's model.
// Code that walks these records as coupons must test for this value first.
inline constexpr uint8_t kItensDoDocumento = 99;  // kCOD_MOD of the document's own items
inline constexpr TCampoU32 kLancamento = kPai;
// Counted before the insert as in SAISIC, so the first list of the table is number 0. Here the
// master comes first and the record's own number second, the reverse of SAISIC.
inline constexpr TCampoU32 kNumero = depois<TCampoU32>(kLancamento);  // records before the insert
inline constexpr TCampoU8 kCOD_MOD = depois<TCampoU8>(kNumero);
inline constexpr TCampoU8 kCOD_SIT = depois<TCampoU8>(kCOD_MOD);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kCOD_SIT);
// An empty date is 0 here and not -99 as in SAISRB; for the document's own items it is 0 as well,
// along with the other group fields.
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);  // 0 when empty
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kDT_DOC);
inline constexpr TCampoTexto kCPF_CNPJ = depois(kVL_DOC, 20, kCheio);
// The room of 207 bytes starts at 48 and ends exactly at the end mark, 255. It is the space left
// over, not a limit on the name's length set elsewhere.
inline constexpr TCampoTexto kNOM_ADQ = depois(kCPF_CNPJ, 207, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNumero, kCOD_MOD, kCOD_SIT, kNUM_DOC, kDT_DOC,
                                       kVL_DOC, kCPF_CNPJ, kNOM_ADQ, kFim}));
static_assert(kVL_DOC.posicao == 20 && kNOM_ADQ.Fim() == kFim.posicao);
}  // namespace leiaute_saidgr

// SAIDIM + year: one medicine (C173) of an item.
namespace leiaute_saidim {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
// The parent is an item and not the sale, so the sale can be reached from this record just through
// its item.
inline constexpr TCampoU32 kItem = kPai;  // the SAIDS record's number
inline constexpr TCampoTexto kLOTE_MED = depois(kItem, 30, kCheio);
// The fraction is lost on storing: a quantity of 2.9 is kept as 2 and 0.5 as 0. A sum over these
// records can therefore fall short of the item's quantity.
inline constexpr TCampoU32 kQTD_ITEM = depois<TCampoU32>(kLOTE_MED);  // truncated toward zero
inline constexpr TCampoDataRegistro kDT_FAB = depois<TCampoDataRegistro>(kQTD_ITEM);
inline constexpr TCampoDataRegistro kDT_VAL = depois<TCampoDataRegistro>(kDT_FAB);
inline constexpr TCampoU8 kIND_MED = depois<TCampoU8>(kDT_VAL);
inline constexpr TCampoU8 kTP_PROD = depois<TCampoU8>(kIND_MED);
inline constexpr TCampoF64 kVL_TAB_MAX = depois<TCampoF64>(kTP_PROD);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kLOTE_MED, kQTD_ITEM, kDT_FAB, kDT_VAL, kIND_MED,
                                       kTP_PROD, kVL_TAB_MAX, kFim}));
// 6 + 30 + 4 + 4 + 4 + 1 + 1 = 50, so one check on the last field covers the widths of all the
// fields before it.
static_assert(kVL_TAB_MAX.posicao == 50);
}  // namespace leiaute_saidim

// SAIDIA + year: one firearm (C174) of an item.
namespace leiaute_saidia {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kItem = kPai;  // the SAIDS record's number
inline constexpr TCampoU8 kIND_ARM = depois<TCampoU8>(kItem);
inline constexpr TCampoTexto kNUM_ARM = depois(kIND_ARM, 30, kCheio);
// The description itself is not in this record. Copying or dropping a record has to consider the
// memo text that this offset points to.
inline constexpr TCampoU32 kMemoComplemento = depois<TCampoU32>(kNUM_ARM);  // memo offset of DESCR_COMPL
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kIND_ARM, kNUM_ARM, kMemoComplemento, kFim}));
// The offset of the memo follows the 30-byte arm number, 7 + 30 = 37; a shift here would make
// ordinary bytes be read as a memo offset.
static_assert(kMemoComplemento.posicao == 37);
}  // namespace leiaute_saidia

// SAIDIV + year: one new vehicle (C175) of an item.
namespace leiaute_saidiv {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kItem = kPai;  // the SAIDS record's number
inline constexpr TCampoU8 kIND_VEIC_OPER = depois<TCampoU8>(kItem);
inline constexpr TCampoTexto kCNPJ = depois(kIND_VEIC_OPER, 20, kCheio);
inline constexpr TCampoTexto kUF = depois(kCNPJ, 5, kCheio);
// The room is the rest of the record, 32 to 126, and so far larger than its two neighbours.
inline constexpr TCampoTexto kCHASSI_VEIC = depois(kUF, 95, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kIND_VEIC_OPER, kCNPJ, kUF, kCHASSI_VEIC, kFim}));
// Holds because 32 + 95 = 127, the end mark of a 128-byte record. Changing the size without
// changing the last room breaks it.
static_assert(kCHASSI_VEIC.Fim() == kFim.posicao);
}  // namespace leiaute_saidiv

// SAIAJI + year: one ICMS adjustment (C197) of a sale item. The purchase
// layout up to the description; the accounts and values after it lie elsewhere.
namespace leiaute_saiaji {
using leiaute_entaji::kTamanho;
using leiaute_entaji::kInicio;
using leiaute_entaji::kExcluido;
using leiaute_entaji::kItem;
using leiaute_entaji::kLancamento;
using leiaute_entaji::kCOD_AJ;
using leiaute_entaji::kALIQ_ICMS_FCP;
using leiaute_entaji::kALIQ_INTEREST;
using leiaute_entaji::kVL_BC_ICMS;
using leiaute_entaji::kALIQ_ICMS;
using leiaute_entaji::kVL_ICMS;
using leiaute_entaji::kDESCR_COMPL_AJ;
// From here on the positions are this table's own and must not be taken from the purchase layout.
// The account takes bytes 91 to 94, and byte 95 has no declared field, so the next position is
// given outright.
inline constexpr TCampoU32 kContaSped236{91};  // the standard booking's account at its byte 236
// The credit account comes first and the debit account follows at 100. SIDIF keeps the same order,
// but SAIDVC puts a text between its two accounts.
inline constexpr TCampoU32 kContaCredito{96};
inline constexpr TCampoU32 kContaDebito = depois<TCampoU32>(kContaCredito);
// Set outright because byte 104, right after the debit account, has no declared field.
inline constexpr TCampoF64 kVL_FCP_DEST{105};
inline constexpr TCampoF64 kVL_ICMS_REM = depois<TCampoF64>(kVL_FCP_DEST);
// The two standard accounts are not neighbours in this record: this one lies at 121, after the
// amounts, while the other lies at 91.
inline constexpr TCampoU32 kContaSped232 = depois<TCampoU32>(kVL_ICMS_REM);  // the account at its byte 232
inline constexpr TCampoF64 kVL_OUTROS = depois<TCampoF64>(kContaSped232);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// Inherited and local fields are checked in one list, since a changed purchase field could
// otherwise run into the local positions that start at 91.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kLancamento, kCOD_AJ, kALIQ_ICMS_FCP, kALIQ_INTEREST,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kDESCR_COMPL_AJ, kContaSped236, kContaCredito,
                                       kContaDebito, kVL_FCP_DEST, kVL_ICMS_REM, kContaSped232, kVL_OUTROS, kFim}));
// 105 + 8 + 8 = 121 and 121 + 4 = 125, so the second fixed start and the chain built on it are
// both confirmed.
static_assert(kContaSped232.posicao == 121 && kVL_OUTROS.posicao == 125);
}  // namespace leiaute_saiaji

// SAJIST + year: one ST refund (C176, fields 9 on) of a sale item, opened by
// the ICMS adjustment class, whose indexes read the item and the master here.
namespace leiaute_sajist {
using namespace leiaute_detalhe_sped;
// The declared fields end at 216, so well over half of the record has none. The end mark is placed
// from this size and not from the last field.
inline constexpr size_t kTamanho = 512;
inline constexpr TCampoU32 kItem = kPai;  // the SAIDS record's number
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kItem);
// One class opens both SAIAJI and this table and uses the same index expressions for them. If the
// item or the master moved here alone, those indexes would be built on the wrong bytes.
static_assert(kItem.posicao == leiaute_entaji::kItem.posicao &&
              kLancamento.posicao == leiaute_entaji::kLancamento.posicao);
// 45 bytes from offset 10. The second key, kCHAVE_NFE_RET, has the same width, so the two can
// share one conversion.
inline constexpr TCampoTexto kCHAVE_NFE_ULT_E = depois(kLancamento, 45, kCheio);
inline constexpr TCampoU16 kNUM_ITEM_ULT_E = depois<TCampoU16>(kCHAVE_NFE_ULT_E);
inline constexpr TCampoF64 kVL_UNIT_BC_ICMS_ULT_E = depois<TCampoF64>(kNUM_ITEM_ULT_E);
// The rates are f32 while the unit values around them are f64. Reading a rate as an f64 would take
// in the first four bytes of the value that follows.
inline constexpr TCampoF32 kALIQ_ICMS_ULT_E = depois<TCampoF32>(kVL_UNIT_BC_ICMS_ULT_E);
inline constexpr TCampoF64 kVL_UNIT_LIMITE_BC_ICMS_ULT_E = depois<TCampoF64>(kALIQ_ICMS_ULT_E);
inline constexpr TCampoF64 kVL_UNIT_ICMS_ULT_E = depois<TCampoF64>(kVL_UNIT_LIMITE_BC_ICMS_ULT_E);
inline constexpr TCampoF32 kALIQ_ST_ULT_E = depois<TCampoF32>(kVL_UNIT_ICMS_ULT_E);
inline constexpr TCampoF64 kVL_UNIT_RES = depois<TCampoF64>(kALIQ_ST_ULT_E);
inline constexpr TCampoU8 kCOD_RESP_RET = depois<TCampoU8>(kVL_UNIT_RES);
inline constexpr TCampoU8 kCOD_MOT_RES = depois<TCampoU8>(kCOD_RESP_RET);
inline constexpr TCampoTexto kCHAVE_NFE_RET = depois(kCOD_MOT_RES, 45, kCheio);
// Stores the code found for the participant, not the text of the SPED field, so the participant
// has to be known before this record is filled.
inline constexpr TCampoU32 kParticipante = depois<TCampoU32>(kCHAVE_NFE_RET);  // FORNEC code of COD_PART_NFE_RET
inline constexpr TCampoTexto kSER_NFE_RET = depois(kParticipante, 10, kCheio);
inline constexpr TCampoU32 kNUM_NFE_RET = depois<TCampoU32>(kSER_NFE_RET);
inline constexpr TCampoU16 kITEM_NFE_RET = depois<TCampoU16>(kNUM_NFE_RET);
inline constexpr TCampoU8 kCOD_DA = depois<TCampoU8>(kITEM_NFE_RET);
inline constexpr TCampoTexto kNUM_DA = depois(kCOD_DA, 43, kCheio);
inline constexpr TCampoF64 kVL_UNIT_RES_FCP_ST = depois<TCampoF64>(kNUM_DA);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho,
                            {kInicio, kExcluido, kItem, kLancamento, kCHAVE_NFE_ULT_E, kNUM_ITEM_ULT_E,
                             kVL_UNIT_BC_ICMS_ULT_E, kALIQ_ICMS_ULT_E, kVL_UNIT_LIMITE_BC_ICMS_ULT_E,
                             kVL_UNIT_ICMS_ULT_E, kALIQ_ST_ULT_E, kVL_UNIT_RES, kCOD_RESP_RET, kCOD_MOT_RES,
                             kCHAVE_NFE_RET, kParticipante, kSER_NFE_RET, kNUM_NFE_RET, kITEM_NFE_RET, kCOD_DA, kNUM_DA,
                             kVL_UNIT_RES_FCP_ST, kFim}));
// The chain is long, so it is checked in two places: 144 after the second key and 208 for the last
// value, which also covers the 10-byte series and the 43-byte document number.
static_assert(kParticipante.posicao == 144 && kVL_UNIT_RES_FCP_ST.posicao == 208);
}  // namespace leiaute_sajist

// SAISET + year: the consolidated supply (C600) of a document, at most one.
namespace leiaute_saiset {
using namespace leiaute_detalhe_sped;
// The fields end at byte 73 of 803. The size is part of the file's format and cannot be cut down
// to what the fields need.
inline constexpr size_t kTamanho = 803;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoU32 kCOD_CONS = depois<TCampoU32>(kLancamento);
inline constexpr TCampoU32 kQTD_CONS = depois<TCampoU32>(kCOD_CONS);
// A list in a fixed room of 51 bytes: with the commas counted, six-digit numbers take seven bytes
// each, so seven of them fit in 49 bytes and an eighth does not.
inline constexpr TCampoTexto kNumerosCancelados = depois(kQTD_CONS, 51, kCheio);  // joined by ','
inline constexpr TCampoF64 kCONS = depois<TCampoF64>(kNumerosCancelados);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_CONS, kQTD_CONS, kNumerosCancelados, kCONS,
                                       kFim}));
// 14 + 51 = 65; widening the list of cancelled numbers would move the consumption value and make
// existing records unreadable at this field.
static_assert(kCONS.posicao == 65);
}  // namespace leiaute_saiset

// SAISBR + year: the totals of one passenger-ticket summary (D310/D370).
namespace leiaute_saisbr {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kLancamento = kPai;
// A text of 10 bytes and not a number, as the municipality codes are in the other tables here.
inline constexpr TCampoTexto kCOD_MUN_ORIG = depois(kLancamento, 10, kCheio);
inline constexpr TCampoF64 kVL_SERV = depois<TCampoF64>(kCOD_MUN_ORIG);
inline constexpr TCampoU32 kQTD_BILH = depois<TCampoU32>(kVL_SERV);
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kQTD_BILH);
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kVL_BC_ICMS);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_MUN_ORIG, kVL_SERV, kQTD_BILH, kVL_BC_ICMS,
                                       kVL_ICMS, kFim}));
// 16 + 8 + 4 + 8 = 36: the ticket count between the amounts is a u32, which is why the amounts are
// not evenly spaced.
static_assert(kVL_ICMS.posicao == 36);
}  // namespace leiaute_saisbr

// SAISTC + year: one transported document (D162) of a cargo (D160) with its
// places (D161). The places block (126-226) and the document block (227-283)
// are rewritten apart: a record without its own keeps the previous one's.
namespace leiaute_saistc {
using namespace leiaute_detalhe_sped;
// The declared fields end at 284, and the bytes from there to the end mark at 383 have none.
inline constexpr size_t kTamanho = 384;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoTexto kDESPACHO = depois(kLancamento, 20, kCheio);
inline constexpr TCampoTexto kCNPJ_CPF_REM = depois(kDESPACHO, 20, kCheio);
inline constexpr TCampoTexto kIE_REM = depois(kCNPJ_CPF_REM, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_ORI = depois(kIE_REM, 10, kCheio);
inline constexpr TCampoTexto kCNPJ_CPF_DEST = depois(kCOD_MUN_ORI, 20, kCheio);
inline constexpr TCampoTexto kIE_DEST = depois(kCNPJ_CPF_DEST, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_DEST = depois(kIE_DEST, 10, kCheio);
// First byte of the places block. Code that clears or rewrites the places must start here and stop
// after kCOD_MUN_ENTG, 101 bytes in all, to leave the document block as it is.
inline constexpr TCampoU8 kIND_CARGA = depois<TCampoU8>(kCOD_MUN_DEST);
inline constexpr TCampoTexto kCNPJ_CPF_COL = depois(kIND_CARGA, 20, kCheio);
inline constexpr TCampoTexto kIE_COL = depois(kCNPJ_CPF_COL, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_COL = depois(kIE_COL, 10, kCheio);
inline constexpr TCampoTexto kCNPJ_CPF_ENTG = depois(kCOD_MUN_COL, 20, kCheio);
inline constexpr TCampoTexto kIE_ENTG = depois(kCNPJ_CPF_ENTG, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_ENTG = depois(kIE_ENTG, 10, kCheio);
// First byte of the document block, which ends with kPESO_LIQ and is 57 bytes long. A field
// inserted before it would shift the block away from the range it is rewritten by.
inline constexpr TCampoTexto kCOD_MOD = depois(kCOD_MUN_ENTG, 3, kCheio);
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 10, kCheio);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSER);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);  // 0 when empty
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kDT_DOC);
inline constexpr TCampoF64 kVL_MERC = depois<TCampoF64>(kVL_DOC);
inline constexpr TCampoU32 kQTD_VOL = depois<TCampoU32>(kVL_MERC);
inline constexpr TCampoF64 kPESO_BRT = depois<TCampoF64>(kQTD_VOL);
inline constexpr TCampoF64 kPESO_LIQ = depois<TCampoF64>(kPESO_BRT);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kDESPACHO, kCNPJ_CPF_REM, kIE_REM, kCOD_MUN_ORI,
                                       kCNPJ_CPF_DEST, kIE_DEST, kCOD_MUN_DEST, kIND_CARGA, kCNPJ_CPF_COL, kIE_COL,
                                       kCOD_MUN_COL, kCNPJ_CPF_ENTG, kIE_ENTG, kCOD_MUN_ENTG, kCOD_MOD, kSER, kNUM_DOC,
                                       kDT_DOC, kVL_DOC, kVL_MERC, kQTD_VOL, kPESO_BRT, kPESO_LIQ, kFim}));
// These three checks are the borders of the two blocks: the places start at 126, the document at
// 227, and the last byte of the document is 283.
static_assert(kIND_CARGA.posicao == 126 && kCOD_MOD.posicao == 227 && kPESO_LIQ.Fim() == 284);
}  // namespace leiaute_saistc

// SAISTR + year: the one transport record of a document: the common part and
// the block of its mode; the blocks of the other modes stay 0.
namespace leiaute_saistr {
using namespace leiaute_detalhe_sped;
// One record has room for all four modes side by side. The blocks do not overlap, so a reader must
// choose by the document's mode and not by finding a nonzero block.
inline constexpr size_t kTamanho = 640;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoU8 kTP_CT_e = depois<TCampoU8>(kLancamento);
inline constexpr TCampoTexto kCHV_CTE_REF = depois(kTP_CT_e, 50, kCheio);
inline constexpr TCampoTexto kCOD_MUN_DEST = depois(kCHV_CTE_REF, 10, kCheio);
// The common vehicle field. Two of the mode blocks declare the same name, so inside them the
// unqualified name means the block's own field and this one needs a qualifier.
inline constexpr TCampoTexto kVEIC_ID = depois(kCOD_MUN_DEST, 10, kCheio);
inline constexpr TCampoTexto kUF_ID = depois(kVEIC_ID, 5, kCheio);
// FORNEC codes of the consignee and the redispatcher (road, waterway, multimodal).
inline constexpr TCampoU32 kConsignatario = depois<TCampoU32>(kUF_ID);
// Ends at byte 90, where the common part stops and the road block begins.
inline constexpr TCampoU32 kRedespachante = depois<TCampoU32>(kConsignatario);
namespace rodoviario {  // D130
// This flag directly follows the common part, but the road amounts do not follow the flag: bytes
// 91 to 120 have no declared field.
inline constexpr TCampoU8 kIND_FRT_RED = depois<TCampoU8>(kRedespachante);
// The start is given outright because of that gap; chaining it to the flag would place it at 91.
inline constexpr TCampoF64 kVL_SEC_CAT{121};
inline constexpr TCampoF64 kVL_DESP = depois<TCampoF64>(kVL_SEC_CAT);
inline constexpr TCampoF64 kVL_PEDG = depois<TCampoF64>(kVL_DESP);
inline constexpr TCampoF64 kVL_OUT = depois<TCampoF64>(kVL_PEDG);
}  // namespace rodoviario
namespace aquaviario {  // D140
// Starts 30 bytes after the road block ends at 153. The same distance separates the later blocks:
// 241 to 271 and 356 to 386.
inline constexpr TCampoU8 kIND_VEIC{183};
inline constexpr TCampoTexto kVEIC_ID = depois(kIND_VEIC, 20, kCheio);
inline constexpr TCampoU8 kIND_NAV = depois<TCampoU8>(kVEIC_ID);
inline constexpr TCampoU32 kVIAGEM = depois<TCampoU32>(kIND_NAV);
inline constexpr TCampoF64 kVL_DESP_PORT = depois<TCampoF64>(kVIAGEM);
inline constexpr TCampoF64 kVL_DESP_CAR_DESC = depois<TCampoF64>(kVL_DESP_PORT);
// The name kVL_OUT occurs in all four blocks at different offsets, 145, 225, 340 and 433, so code
// outside them must name the mode it means.
inline constexpr TCampoF64 kVL_OUT = depois<TCampoF64>(kVL_DESP_CAR_DESC);
inline constexpr TCampoF64 kVL_FRT_MM = depois<TCampoF64>(kVL_OUT);
}  // namespace aquaviario
namespace aereo {  // D150
// 40 bytes here against 20 in the waterway block and 10 in the common part, so a vehicle text has
// to be cut to the room of the block it goes to.
inline constexpr TCampoTexto kVEIC_ID{271, 40, kCheio};
// Builds on this block's own kVEIC_ID. Were that declaration removed, the name would resolve to
// the common field and the voyage would silently land at 77 instead of 311.
inline constexpr TCampoU32 kVIAGEM = depois<TCampoU32>(kVEIC_ID);
inline constexpr TCampoU8 kIND_TFA = depois<TCampoU8>(kVIAGEM);
inline constexpr TCampoF64 kVL_PESO_TX = depois<TCampoF64>(kIND_TFA);
inline constexpr TCampoF64 kVL_TX_TERR = depois<TCampoF64>(kVL_PESO_TX);
inline constexpr TCampoF64 kVL_TX_RED = depois<TCampoF64>(kVL_TX_TERR);
inline constexpr TCampoF64 kVL_OUT = depois<TCampoF64>(kVL_TX_RED);
inline constexpr TCampoF64 kVL_TX_ADV = depois<TCampoF64>(kVL_OUT);
}  // namespace aereo
namespace multimodal {  // D170
// Has no vehicle or voyage field of its own; the operator text opens the block at 386.
inline constexpr TCampoTexto kOTM{386, 30, kCheio};
inline constexpr TCampoU8 kIND_NAT_FRT = depois<TCampoU8>(kOTM);
inline constexpr TCampoF64 kVL_GRIS = depois<TCampoF64>(kIND_NAT_FRT);
inline constexpr TCampoF64 kVL_PDG = depois<TCampoF64>(kVL_GRIS);
inline constexpr TCampoF64 kVL_OUT = depois<TCampoF64>(kVL_PDG);
}  // namespace multimodal
// The last block ends at 441, so bytes 441 to 638 before the end mark have no declared field.
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// All modes are listed together although a record fills one, since each block keeps its own bytes
// in the same record.
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kTP_CT_e, kCHV_CTE_REF, kCOD_MUN_DEST, kVEIC_ID, kUF_ID, kConsignatario,
     kRedespachante, rodoviario::kIND_FRT_RED, rodoviario::kVL_SEC_CAT, rodoviario::kVL_DESP, rodoviario::kVL_PEDG,
     rodoviario::kVL_OUT, aquaviario::kIND_VEIC, aquaviario::kVEIC_ID, aquaviario::kIND_NAV, aquaviario::kVIAGEM,
     aquaviario::kVL_DESP_PORT, aquaviario::kVL_DESP_CAR_DESC, aquaviario::kVL_OUT, aquaviario::kVL_FRT_MM,
     aereo::kVEIC_ID, aereo::kVIAGEM, aereo::kIND_TFA, aereo::kVL_PESO_TX, aereo::kVL_TX_TERR, aereo::kVL_TX_RED,
     aereo::kVL_OUT, aereo::kVL_TX_ADV, multimodal::kOTM, multimodal::kIND_NAT_FRT, multimodal::kVL_GRIS,
     multimodal::kVL_PDG, multimodal::kVL_OUT, kFim}));
// One check for the end of the common part and one for the end of each block. The fixed starts cut
// the chain, so a wrong width in one block would not move the next and must be caught at its own
// end.
static_assert(kRedespachante.posicao == 86 && rodoviario::kVL_OUT.Fim() == 153 && aquaviario::kVL_FRT_MM.Fim() == 241 &&
              aereo::kVL_TX_ADV.Fim() == 356 && multimodal::kVL_OUT.Fim() == 441);
}  // namespace leiaute_saistr

// SAISTM + year: one leg (D180) of a multimodal transport.
namespace leiaute_saistm {
using namespace leiaute_detalhe_sped;
// The fields end at 156, and the remaining bytes up to the end mark at 255 have none declared.
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoU8 kIND_EMIT = depois<TCampoU8>(kLancamento);
// The issuer block and the taker block each hold number, state, registration and municipality with
// widths 20, 5, 20 and 10, so the taker's fields lie 55 bytes after the issuer's.
inline constexpr TCampoTexto kCNPJ_CPF_EMIT = depois(kIND_EMIT, 20, kCheio);
inline constexpr TCampoTexto kUF_EMIT = depois(kCNPJ_CPF_EMIT, 5, kCheio);
inline constexpr TCampoTexto kIE_EMIT = depois(kUF_EMIT, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_ORIG = depois(kIE_EMIT, 10, kCheio);
inline constexpr TCampoTexto kCNPJ_CPF_TOM = depois(kCOD_MUN_ORIG, 20, kCheio);
inline constexpr TCampoTexto kUF_TOM = depois(kCNPJ_CPF_TOM, 5, kCheio);
inline constexpr TCampoTexto kIE_TOM = depois(kUF_TOM, 20, kCheio);
inline constexpr TCampoTexto kCOD_MUN_DEST = depois(kIE_TOM, 10, kCheio);
inline constexpr TCampoTexto kCOD_MOD = depois(kCOD_MUN_DEST, 3, kCheio);
// The series and subseries have equal rooms of 10 bytes. Both may be full without a NUL, so a
// reader that ignores the width would join them into one text.
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 10, kCheio);
inline constexpr TCampoTexto kSUB = depois(kSER, 10, kCheio);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSUB);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC);
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kDT_DOC);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_EMIT, kCNPJ_CPF_EMIT, kUF_EMIT, kIE_EMIT,
                                       kCOD_MUN_ORIG, kCNPJ_CPF_TOM, kUF_TOM, kIE_TOM, kCOD_MUN_DEST, kCOD_MOD, kSER,
                                       kSUB, kNUM_DOC, kDT_DOC, kVL_DOC, kFim}));
// 120 + 10 + 10 = 140 checks the texts, and 140 + 4 + 4 + 8 = 156 checks the number, the date and
// the value.
static_assert(kNUM_DOC.posicao == 140 && kVL_DOC.Fim() == 156);
}  // namespace leiaute_saistm

// SAISTF + year: one service terminal (D530).
namespace leiaute_saistf {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoU8 kIND_SERV = depois<TCampoU8>(kLancamento);
inline constexpr TCampoDataRegistro kDT_INI_SERV = depois<TCampoDataRegistro>(kIND_SERV);
inline constexpr TCampoDataRegistro kDT_FIN_SERV = depois<TCampoDataRegistro>(kDT_INI_SERV);
// Uses the 4-byte date type for a year and month without a day, so it must not be compared with
// the two full dates before it.
inline constexpr TCampoDataRegistro kPER_FISCAL = depois<TCampoDataRegistro>(kDT_FIN_SERV);  // AAAAMM
inline constexpr TCampoTexto kCOD_AREA = depois(kPER_FISCAL, 15, kCheio);
// Takes all the bytes left before the end mark, 34 to 126.
inline constexpr TCampoTexto kTERMINAL = depois(kCOD_AREA, 93, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_SERV, kDT_INI_SERV, kDT_FIN_SERV,
                                       kPER_FISCAL, kCOD_AREA, kTERMINAL, kFim}));
// 7 + 4 + 4 + 4 = 19 covers the three dates, and 34 + 93 = 127 closes the record without a gap.
static_assert(kCOD_AREA.posicao == 19 && kTERMINAL.Fim() == kFim.posicao);
}  // namespace leiaute_saistf

// SAISMD + year: one daily movement summary (D400-D411).
namespace leiaute_saismd {
using namespace leiaute_detalhe_sped;
// An odd size, one byte more than the 256 of other tables; the last text is 164 bytes long to
// reach the end mark at 256.
inline constexpr size_t kTamanho = 257;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoU8 kCOD_MOD = depois<TCampoU8>(kLancamento);
inline constexpr TCampoTexto kSER = depois(kCOD_MOD, 10, kCheio);
inline constexpr TCampoTexto kSUB = depois(kSER, 10, kCheio);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSUB);
// The number and this one form a range, both u32 and side by side at 27 and 31.
inline constexpr TCampoU32 kNUM_DOC_FIN = depois<TCampoU32>(kNUM_DOC);
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kNUM_DOC_FIN);  // 0 when empty
// As leading zeros are dropped, 060 is kept as 60 and 000 as 0. A comparison with a three-digit
// code must go by value or restore the zeros first.
inline constexpr TCampoTexto kCST_ICMS = depois(kDT_DOC, 5, kCheio);     // decimal text, no leading zeros
inline constexpr TCampoU32 kCFOP = depois<TCampoU32>(kCST_ICMS);
inline constexpr TCampoF32 kALIQ_ICMS = depois<TCampoF32>(kCFOP);
inline constexpr TCampoF64 kVL_OPR = depois<TCampoF64>(kALIQ_ICMS);
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kVL_OPR);
inline constexpr TCampoF64 kVL_SERV = depois<TCampoF64>(kVL_DESC);
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kVL_SERV);
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kVL_BC_ICMS);
// Follows the last amount at 92. It is bounded by the record, so a list of cancelled numbers
// longer than 164 characters does not fit.
inline constexpr TCampoTexto kNUM_DOC_CANC = depois(kVL_ICMS, 164, kCheio);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_MOD, kSER, kSUB, kNUM_DOC, kNUM_DOC_FIN,
                                       kDT_DOC, kCST_ICMS, kCFOP, kALIQ_ICMS, kVL_OPR, kVL_DESC, kVL_SERV, kVL_BC_ICMS,
                                       kVL_ICMS, kNUM_DOC_CANC, kFim}));
// The first check covers the texts and numbers before the amounts; the second covers the f32 rate,
// the five f64 amounts and the last text: 44 + 4 + 4 + 40 + 164 = 256.
static_assert(kCFOP.posicao == 44 && kNUM_DOC_CANC.Fim() == kFim.posicao);
}  // namespace leiaute_saismd

// SIDIF + year: the interstate ICMS sharing (DIFAL) of a document, at most one.
namespace leiaute_sidif {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 126;
inline constexpr TCampoU32 kLancamento = kPai;
// From here amounts and rates alternate as f64 and f32, so the steps are 8 and 4 bytes: 6, 14, 18,
// 26, 30, 38, 42.
inline constexpr TCampoF64 kVL_BC_ICMS_DEST = depois<TCampoF64>(kLancamento);
inline constexpr TCampoF32 kALIQ_INT_DEST = depois<TCampoF32>(kVL_BC_ICMS_DEST);
inline constexpr TCampoF64 kVL_ICMS_UF_DEST = depois<TCampoF64>(kALIQ_INT_DEST);
inline constexpr TCampoF32 kALIQ_INTEREST = depois<TCampoF32>(kVL_ICMS_UF_DEST);
inline constexpr TCampoF64 kVL_ICMS_UF_REM = depois<TCampoF64>(kALIQ_INTEREST);
inline constexpr TCampoF32 kALIQ_ICMS_FCP = depois<TCampoF32>(kVL_ICMS_UF_REM);
inline constexpr TCampoF64 kVL_FCP_UF_DEST = depois<TCampoF64>(kALIQ_ICMS_FCP);
// The standard booking's SPED accounts.
inline constexpr TCampoU32 kContaCredito{58};
// Lies at 62. The credit account before it has a fixed start because bytes 50 to 57, after the
// last amount, have no declared field.
inline constexpr TCampoU32 kContaDebito = depois<TCampoU32>(kContaCredito);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kVL_BC_ICMS_DEST, kALIQ_INT_DEST,
                                       kVL_ICMS_UF_DEST, kALIQ_INTEREST, kVL_ICMS_UF_REM, kALIQ_ICMS_FCP,
                                       kVL_FCP_UF_DEST, kContaCredito, kContaDebito, kFim}));
// 6 + 3 * (8 + 4) = 42, the last amount of the chain. The accounts start from their own fixed
// position and are not covered by this check.
static_assert(kVL_FCP_UF_DEST.posicao == 42);
}  // namespace leiaute_sidif

// SAIOV + year: the untaxed rebate of a sale item, at most one.
namespace leiaute_saiov {
using namespace leiaute_detalhe_sped;
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kItem = kPai;  // the SAIDS record's number
// The record carries both numbers, the item at 2 and the sale at 6, so it can be matched to either
// without reading the item.
inline constexpr TCampoU32 kLancamento = depois<TCampoU32>(kItem);
// The one value of the record has a fixed start at 64, while the sale's number ends at 10; the
// bytes between have no declared field.
inline constexpr TCampoF64 kVL_ABAT_NT{64};
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kItem, kLancamento, kVL_ABAT_NT, kFim}));
}  // namespace leiaute_saiov

// SAIAJT + year: one ICMS adjustment (D197) of a transport document.
namespace leiaute_saiajt {
using namespace leiaute_detalhe_sped;
// Smaller than its item counterpart suggests: there are no accounts and no item link here, since
// the adjustment hangs directly under the transport document.
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU32 kLancamento = kPai;
inline constexpr TCampoTexto kCOD_AJ = depois(kLancamento, 15, kCheio);
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kCOD_AJ);
inline constexpr TCampoF32 kALIQ_ICMS = depois<TCampoF32>(kVL_BC_ICMS);
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kALIQ_ICMS);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCOD_AJ, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS,
                                       kFim}));
// 6 + 15 + 8 + 4 = 33, which covers the code's room, the base and the rate in one check.
static_assert(kVL_ICMS.posicao == 33);
}  // namespace leiaute_saiajt
