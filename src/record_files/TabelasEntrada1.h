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
// The shared head ends at byte 6, because kLancamento takes bytes 2 to 5. The chain below starts
// there and ends at 46; the bytes from 46 up to the end mark belong to no named field.
inline constexpr size_t kTamanho = 79;
// The two reserved numbers at 6 and 10 and the reserved f64 at 14 must keep their room even though
// they carry little: without them the amounts would slide away from where stored records hold
// them.
inline constexpr TCampoU32 kReservado1 = depois<TCampoU32>(kLancamento);  // u32, 0
inline constexpr TCampoU32 kReservado2 = depois<TCampoU32>(kReservado1);  // u32, 0
inline constexpr TCampoF64 kValorReservado = depois<TCampoF64>(kReservado2);  // f64
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kValorReservado);  // f64
inline constexpr TCampoF64 kALIQ_ICMS = depois<TCampoF64>(kVL_BC_ICMS);  // f64
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kALIQ_ICMS);  // f64
// The end mark is derived from kTamanho and not from the last field, so lengthening the chain does
// not move it. It also means the record size can't change without moving the mark.
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The check knows only the fields named in this list. A new field has to be added here as well, in
// its place by position, or it goes unchecked.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kReservado1, kReservado2, kValorReservado,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kFim}));
// Pins two places worked out by hand: 14 + 8 = 22 for the base, and 22 + 8 + 8 = 38 for the tax.
// Inserting or retyping an earlier field then stops the build instead of silently misreading
// records.
static_assert(kVL_BC_ICMS.posicao == 22 && kVL_ICMS.posicao == 38);
}  // namespace leiaute_entdic

// ENTDVC + year: one accounting-split line of a booked purchase.
namespace leiaute_entdvc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 86;
// A record carries one amount with both of its accounts, so one split line is a complete debit and
// credit pair.
inline constexpr TCampoF64 kVL_CONT = depois<TCampoF64>(kLancamento);  // f64
inline constexpr TCampoU32 kContaDebito = depois<TCampoU32>(kVL_CONT);  // u32
// The room of 51 bytes counts the closing NUL, which leaves 50 characters of text. It runs from 18
// to 69, where the credit account starts.
inline constexpr TCampoTexto kDESCR = depois(kContaDebito, 51);
inline constexpr TCampoU32 kContaCredito = depois<TCampoU32>(kDESCR);  // u32
// The cost centres are u16 here but u32 in the master record, so a centre above 65535 fits there
// and not here.
inline constexpr TCampoU16 kCEN_CUST_DEB = depois<TCampoU16>(kContaCredito);  // u16
inline constexpr TCampoU16 kCEN_CUST_CRED = depois<TCampoU16>(kCEN_CUST_DEB);  // u16
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kVL_CONT, kContaDebito, kDESCR,
                                       kContaCredito, kCEN_CUST_DEB, kCEN_CUST_CRED, kFim}));
// 18 + 51 = 69 for the credit account, then 69 + 4 + 2 = 75 for the second cost centre. A change
// to the description's room breaks both.
static_assert(kContaCredito.posicao == 69 && kCEN_CUST_CRED.posicao == 75);
}  // namespace leiaute_entdvc

// ENTDRT + year: one retention of a booked purchase.
namespace leiaute_entdrt {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 70;
inline constexpr TCampoU8 kTIP_RET = depois<TCampoU8>(kLancamento);  // u8
// Index 2 of TPersistenciaRetencao reads its text segment from this byte, not from kTIP_RET. A
// writer has to fill both copies, or the retention is missed by searches on that index.
inline constexpr TCampoU8 kTIP_RET2 = depois<TCampoU8>(kTIP_RET);  // u8, the same again
// The first byte of this f64, at 8, is also the last byte of the key of index 2, so this field
// must stay directly behind kTIP_RET2 for existing keys to match.
inline constexpr TCampoF64 kVL_BC_RET = depois<TCampoF64>(kTIP_RET2);  // f64
inline constexpr TCampoF64 kALIQ_RET = depois<TCampoF64>(kVL_BC_RET);  // f64
inline constexpr TCampoF64 kVL_RET = depois<TCampoF64>(kALIQ_RET);  // f64
inline constexpr TCampoU32 kConta = depois<TCampoU32>(kVL_RET);  // u32
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTIP_RET, kTIP_RET2, kVL_BC_RET, kALIQ_RET,
                                       kVL_RET, kConta, kFim}));
// Two kind bytes from 6 and three f64 from 8 give 8 + 3 * 8 = 32.
static_assert(kConta.posicao == 32);
}  // namespace leiaute_entdrt

// ENTASN + year: the Simples Nacional split of a booked purchase, one record
// of slots by split class c (0 to 9) and detail tax t (0 to 7).
namespace leiaute_entasn {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 768;
// The class and tax counts size the rooms below and bound the arguments of the slot functions.
// They are part of the file format: raising kClasses would widen the sums and shift what is
// chained after them.
inline constexpr int32_t kClasses = 10;
inline constexpr int32_t kImpostos = 8;
// Ten f64 from byte 6 to 86. The next room starts at the fixed place 127, so the bytes between are
// left alone by this layout.
inline constexpr TCampoRegistro kSomasClasse = depois(kLancamento, 8 * kClasses);  // f64 per class
// Two bytes per class, from 127 to 147. The position is a literal because the room does not follow
// the sums directly.
inline constexpr TCampoRegistro kLetrasClasse{127, 2 * kClasses};                 // a letter per class
// Each tax has a row of 40 bytes, though ten classes of two bytes fill only 20. The rest of each
// row is spare and has to be kept, since the next tax starts 40 bytes further on.
inline constexpr TCampoRegistro kLetrasTipo{167, 40 * kImpostos};  // a letter per tax and class
inline constexpr TCampoRegistro kSomasDetalhe = depois(kLetrasTipo, 8 * kClasses);   // f64 per class
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kSomasClasse, kLetrasClasse, kLetrasTipo,
                                       kSomasDetalhe, kFim}));
// 167 + 40 * 8 = 487, so the detail sums begin exactly where the last tax row ends.
static_assert(kLetrasTipo.posicao == 167 && kSomasDetalhe.posicao == 487);
// The slots of one class (and tax); a letter's room holds it and its NUL.
constexpr TCampoF64 somaClasse(int32_t c) { return TCampoF64(kSomasClasse.posicao + 8 * static_cast<size_t>(c)); }
// Class 3 gives 127 + 2 * 3 = 133, with its letter at 133 and the NUL at 134. The argument is not
// checked, so the caller must keep it within 0 to 9.
constexpr TCampoTexto letraClasse(int32_t c) { return TCampoTexto(kLetrasClasse.posicao + 2 * static_cast<size_t>(c), 2); }
// The tax picks the row and the class the pair of bytes in it: t = 2 and c = 3 give 167 + 80 + 6 =
// 253. Swapping the arguments still compiles and lands on another slot. A class of 20 or more
// would run into the row of the next tax.
constexpr TCampoTexto letraTipo(int32_t t, int32_t c) {
  return TCampoTexto(kLetrasTipo.posicao + 40 * static_cast<size_t>(t) + 2 * static_cast<size_t>(c), 2);
}
// The same step of 8 as somaClasse, but from 487: class 3 is at 511. The argument is a signed
// number turned into size_t, so a negative class would land before the room and not be caught
// here.
constexpr TCampoF64 somaDetalhe(int32_t c) { return TCampoF64(kSomasDetalhe.posicao + 8 * static_cast<size_t>(c)); }
// Proves that the highest class and tax still fall inside their rooms. The sums end exactly at the
// end of theirs, at 86 and 567. The last letter ends at 467, short of 487, because of the spare
// half of the row, hence the <= there.
static_assert(somaClasse(kClasses - 1).Fim() == kSomasClasse.Fim() &&
              letraTipo(kImpostos - 1, kClasses - 1).Fim() <= kLetrasTipo.Fim() &&
              somaDetalhe(kClasses - 1).Fim() == kSomasDetalhe.Fim());
}  // namespace leiaute_entasn

// ENTFTP + year: one invoice instalment of a booked purchase.
namespace leiaute_entftp {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 256;
// The instalment's kind is a single byte at 6; the two texts behind it have 11 bytes each, so the
// due date lands on 6 + 1 + 11 + 11 = 29.
inline constexpr TCampoU8 kIND_TIT = depois<TCampoU8>(kLancamento);  // u8
inline constexpr TCampoTexto kDESC_TIT = depois(kIND_TIT, 11);
inline constexpr TCampoTexto kNUM_TIT = depois(kDESC_TIT, 11);
// TPersistenciaFaturamento keys its index 2 on this date, across bookings. Changing the date of a
// stored instalment therefore changes its key too.
inline constexpr TCampoDataRegistro kDT_VCTO = depois<TCampoDataRegistro>(kNUM_TIT);  // u32 yyyymmdd
// Ends at 41 in a record of 256 bytes. The long remainder up to the end mark has no named field,
// so a caller should not assume that writing these fields fills the record.
inline constexpr TCampoF64 kVL_PARC = depois<TCampoF64>(kDT_VCTO);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_TIT, kDESC_TIT, kNUM_TIT, kDT_VCTO,
                                       kVL_PARC, kFim}));
static_assert(kDT_VCTO.posicao == 29 && kVL_PARC.posicao == 33);
}  // namespace leiaute_entftp

// ENTDED + year: one DIEF/DIME line of a booked purchase, an f64 per slot.
namespace leiaute_entded {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 187;
// The number of slots sizes kValores, and the slots run from 0 to kSlots - 1.
inline constexpr int32_t kSlots = 11;  // 0 to 10
// 8 * 11 = 88 bytes, from 6 to 94.
inline constexpr TCampoRegistro kValores = depois(kLancamento, 8 * kSlots);  // an f64 per slot
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kValores, kFim}));
// Slot 10, the last, gives 6 + 80 = 86 and ends with the room at 94. Slot 11 would already lie
// outside, and nothing here checks the argument.
constexpr TCampoF64 valor(int32_t s) { return TCampoF64(kValores.posicao + 8 * static_cast<size_t>(s)); }
}  // namespace leiaute_entded

// ENTAPC + year: the non-cumulative PIS/COFINS of a booked purchase, by
// classification code.
namespace leiaute_entapc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 395;
// This one-byte field puts the f64 behind it on the odd position 7. Fields are packed without
// alignment padding, so an ordinary C++ struct would not match the record.
inline constexpr TCampoU8 kTipoProduto05a08 = depois<TCampoU8>(kLancamento);  // u8
inline constexpr TCampoF64 kEnq06 = depois<TCampoF64>(kTipoProduto05a08);  // f64 each below
inline constexpr TCampoF64 kEnq07 = depois<TCampoF64>(kEnq06);
inline constexpr TCampoU8 kTipoProduto16a23 = depois<TCampoU8>(kEnq07);  // u8
// The amounts follow the order of the stored record, not that of their codes: 19 comes before 14,
// and 10 after 12. Sorting these lines by code would move the amounts to other places.
inline constexpr TCampoF64 kEnq19 = depois<TCampoF64>(kTipoProduto16a23);
inline constexpr TCampoF64 kEnq14 = depois<TCampoF64>(kEnq19);
inline constexpr TCampoF64 kEnq27 = depois<TCampoF64>(kEnq14);
inline constexpr TCampoF64 kEnq30 = depois<TCampoF64>(kEnq27);
inline constexpr TCampoF64 kEnq29 = depois<TCampoF64>(kEnq30);
inline constexpr TCampoF64 kEnq01 = depois<TCampoF64>(kEnq29);
inline constexpr TCampoF64 kEnq02 = depois<TCampoF64>(kEnq01);
inline constexpr TCampoF64 kEnq03 = depois<TCampoF64>(kEnq02);
inline constexpr TCampoF64 kEnq04 = depois<TCampoF64>(kEnq03);
inline constexpr TCampoF64 kEnq11 = depois<TCampoF64>(kEnq04);
inline constexpr TCampoF64 kEnq12 = depois<TCampoF64>(kEnq11);
inline constexpr TCampoF64 kEnq10 = depois<TCampoF64>(kEnq12);
inline constexpr TCampoF64 kEnq24 = depois<TCampoF64>(kEnq10);
inline constexpr TCampoF64 kEnq25 = depois<TCampoF64>(kEnq24);
inline constexpr TCampoF64 kEnq32 = depois<TCampoF64>(kEnq25);
// The chain above ends at 144, so eight bytes are skipped here. The literal position starts a new
// chain, and changes before it no longer move what follows.
inline constexpr TCampoF64 kEnq21 = TCampoF64(152);
inline constexpr TCampoF64 kEnq22 = depois<TCampoF64>(kEnq21);
inline constexpr TCampoF64 kEnq52 = depois<TCampoF64>(kEnq22);  // non-cumulative purchase codes
inline constexpr TCampoF64 kEnq53 = depois<TCampoF64>(kEnq52);
// kEnq53 ends at 184; six bytes stay free before this pair.
inline constexpr TCampoF64 kEnq35 = TCampoF64(190);
inline constexpr TCampoF64 kEnq36 = depois<TCampoF64>(kEnq35);
inline constexpr TCampoF64 kDevolucaoIpi = depois<TCampoF64>(kEnq36);  // f64, written by the SPED purchase booking
// Eight bytes separate this field from the end of kDevolucaoIpi at 214.
inline constexpr TCampoF64 kVLR_ICMS_INCID_NAO_CRED = TCampoF64(222);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTipoProduto05a08, kEnq06, kEnq07,
                                       kTipoProduto16a23, kEnq19, kEnq14, kEnq27, kEnq30, kEnq29, kEnq01, kEnq02,
                                       kEnq03, kEnq04, kEnq11, kEnq12, kEnq10, kEnq24, kEnq25, kEnq32, kEnq21, kEnq22,
                                       kEnq52, kEnq53, kEnq35, kEnq36, kDevolucaoIpi, kVLR_ICMS_INCID_NAO_CRED, kFim}));
// These three asserts cover the first chain at its start and end, and the last one at
// kDevolucaoIpi: 190 + 8 + 8 = 206. kEnq32 at 136 also covers the 14 amounts before it.
static_assert(kEnq19.posicao == 24 && kEnq32.posicao == 136 && kDevolucaoIpi.posicao == 206);
}  // namespace leiaute_entapc

// ENTDIT + year: one item of a booked purchase.
namespace leiaute_entdit {
using namespace leiaute_item;
// The fields up to byte 167 come from leiaute_item, which the sale item shares. A change there to
// suit purchases would move the sale's fields as well; only what is declared here belongs to the
// purchase alone.
inline constexpr size_t kTamanho = 246;
inline constexpr TCampoU8 kCST_PIS = depois<TCampoU8>(kTIP_PROD_PIS_COFINS);  // u8
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kCOD_ITEM, kQTD, kVL_ITEM,
                                       kVL_DESC, kALIQ_IPI, kVL_IPI, kIndicadorAdicional, kCST_ICMS, kCST_PREP,
                                       kPercentualAdicional, kVL_BC_ICMS, kAliquotaIcmsProduto, kALIQ_ICMS,
                                       kVL_BC_ICMS_ST, kValorAdicional, kVL_ICMS_ST, kIND_MOV, kTextoAdicional,
                                       kCodigoAdicional, kENQ_PIS_COFINS, kTIP_PROD_PIS_COFINS, kCST_PIS, kFim}));
// Checks the shared part from this side too: if leiaute_item gains or loses a field, kCST_PIS
// leaves 167 and the build stops.
static_assert(kCST_ICMS.posicao == 73 && kVL_ICMS_ST.posicao == 125 && kCST_PIS.posicao == 167);
}  // namespace leiaute_entdit

// The class passes itself to its base as a template argument, so the base can reach this class's
// own kDefinicao without a virtual call. It adds only the key definition and the record size; the
// operations come from the base.
class TPersistenciaDetalItemEntrada : public TTabelaCatalogo<TPersistenciaDetalItemEntrada, TBaseComCaches> {
 public:
  // Defined in the .cpp with the booking number as index 1 and the booking number plus item number
  // as index 2.
  static const TDefinicaoTabela kDefinicao;
  // The same size as in the layout, as int32_t instead of size_t. Taking it from the layout keeps
  // the two from drifting apart.
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entdit::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// ENTDS + year: one item of a booked SPED purchase.
namespace leiaute_entds {
using namespace leiaute_detalhe;
// This layout shares only the detail head with ENTDIT, not the item fields. Names such as kVL_ITEM
// or kCST_ICMS exist in both with different places, and for kCST_ICMS with a different type, so
// the two can't be exchanged.
inline constexpr size_t kTamanho = 328;
inline constexpr TCampoU16 kNUM_ITEM = depois<TCampoU16>(kLancamento);  // u16
inline constexpr TCampoU32 kProduto = depois<TCampoU32>(kNUM_ITEM);  // u32, the product's sequential code
// The 31 bytes hold 30 characters and the NUL; a longer description has to be cut before it is
// stored.
inline constexpr TCampoTexto kDESCR_COMPL = depois(kProduto, 31);  // the first 30 characters
inline constexpr TCampoTexto kUNID = depois(kDESCR_COMPL, 11);
inline constexpr TCampoF64 kQTD = depois<TCampoF64>(kUNID);  // f64
inline constexpr TCampoF64 kVL_ITEM = depois<TCampoF64>(kQTD);  // f64
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kVL_ITEM);  // f64
// The sense is turned round from the source field: an IND_MOV of 0 is stored as 1 here. Copying
// the value across unchanged would reverse its meaning.
inline constexpr TCampoU8 kMovimenta = depois<TCampoU8>(kVL_DESC);  // u8, 1 when IND_MOV is 0
inline constexpr TCampoU32 kCFOP = depois<TCampoU32>(kMovimenta);  // u32
inline constexpr TCampoTexto kCOD_NAT = depois(kCFOP, 10);
// Text rather than a number, so leading zeros and the origin digit survive: three characters and
// the NUL.
inline constexpr TCampoTexto kCST_ICMS = depois(kCOD_NAT, 4);      // with its origin digit
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kCST_ICMS);  // f64
// The rates in this record are f32 while its amounts are f64. A rate such as 0.1 read back and
// compared exactly with a double won't be equal, and treating the field as f64 would shift the
// rest of the chain by 4.
inline constexpr TCampoF32 kALIQ_ICMS = depois<TCampoF32>(kVL_BC_ICMS);  // f32
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kALIQ_ICMS);  // f64
inline constexpr TCampoF64 kVL_BC_ICMS_ST = depois<TCampoF64>(kVL_ICMS);  // f64
inline constexpr TCampoF32 kALIQ_ST = depois<TCampoF32>(kVL_BC_ICMS_ST);  // f32
inline constexpr TCampoF64 kVL_ICMS_ST = depois<TCampoF64>(kALIQ_ST);  // f64
// The item's last entry; this system's items carry none, so it stays 0.
inline constexpr TCampoU8 kCOD_MOD_ULT_E = TCampoU8(177);  // u8
// The last-entry fields run without a gap from 177 to the IPI code at 216, so resizing one of them
// moves all the later ones in this group.
inline constexpr TCampoU32 kNUM_DOC_ULT_E = depois<TCampoU32>(kCOD_MOD_ULT_E);  // u32
inline constexpr TCampoTexto kSER_ULT_E = depois(kNUM_DOC_ULT_E, 6);
inline constexpr TCampoU32 kDT_ULT_E = depois<TCampoU32>(kSER_ULT_E);  // u32
inline constexpr TCampoU32 kParticipanteUltE = depois<TCampoU32>(kDT_ULT_E);  // u32
inline constexpr TCampoF32 kQUANT_ULT_E = depois<TCampoF32>(kParticipanteUltE);  // f32
inline constexpr TCampoF64 kVL_UNIT_ULT_E = depois<TCampoF64>(kQUANT_ULT_E);  // f64
inline constexpr TCampoF64 kVL_UNIT_BC_ST = depois<TCampoF64>(kVL_UNIT_ULT_E);  // f64
inline constexpr TCampoTexto kCST_IPI = depois(kVL_UNIT_BC_ST, 4);
inline constexpr TCampoTexto kCOD_ENQ = depois(kCST_IPI, 4);
inline constexpr TCampoF64 kVL_BC_IPI = depois<TCampoF64>(kCOD_ENQ);  // f64
inline constexpr TCampoF32 kALIQ_IPI = depois<TCampoF32>(kVL_BC_IPI);  // f32
// kALIQ_IPI ends at 236, and 24 bytes are left free before this amount. Chaining it to the rate
// would put it in the wrong place.
inline constexpr TCampoF64 kVL_IPI = TCampoF64(260);  // f64
// PIS/COFINS (u8).
inline constexpr TCampoU8 kEnquadramentoPisCofins = depois<TCampoU8>(kVL_IPI);
inline constexpr TCampoU8 kTipoProdutoPisCofins = depois<TCampoU8>(kEnquadramentoPisCofins);
inline constexpr TCampoU8 kEnquadramentoPisCofins2 = depois<TCampoU8>(kTipoProdutoPisCofins);
inline constexpr TCampoU8 kTipoProdutoPisCofins2 = depois<TCampoU8>(kEnquadramentoPisCofins2);
// Only the value modulo 256 survives: an account of 300 is stored as 44, so the full code can't be
// recovered from this byte.
inline constexpr TCampoU8 kCOD_CTA = depois<TCampoU8>(kTipoProdutoPisCofins2);  // u8, its low 8 bits
// Starts again at 311, after 38 bytes without a named field.
inline constexpr TCampoU8 kCST_PIS = TCampoU8(311);  // u8
inline constexpr TCampoU8 kCST_PIS2 = depois<TCampoU8>(kCST_PIS);  // u8, the same again
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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

// Unlike the plain item table, index 2 here is the product's sequential code alone, so it brings
// together a product's items from different bookings.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// One byte later than in the detail records, where the booking number is at 2. A detail layout
// must therefore not be used to read the number from a master record.
inline constexpr TCampoU32 kLancamento = TCampoU32(3);  // u32, the booking number
inline constexpr TCampoU32 kParticipante = depois<TCampoU32>(kLancamento);  // u32, FORNEC code
inline constexpr TCampoU8 kIND_EMIT = depois<TCampoU8>(kParticipante);  // u8
// Index 1 is keyed on this entry date, not on the document's own date that follows.
inline constexpr TCampoDataRegistro kDataEntrada = depois<TCampoDataRegistro>(kIND_EMIT);  // u32 yyyymmdd
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kDataEntrada);  // u32 yyyymmdd
inline constexpr TCampoU8 kEspecie = depois<TCampoU8>(kDT_DOC);  // u8
inline constexpr TCampoTexto kSiglaEspecie = depois(kEspecie, 8);
// The room is 11 bytes, but index 6 uses 8 characters of it; a search that needs the whole series
// has to compare the rest itself.
inline constexpr TCampoTexto kSerie = depois(kSiglaEspecie, 11);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSerie);  // u32
inline constexpr TCampoU8 kSituacao = depois<TCampoU8>(kNUM_DOC);  // u8
// Part of the keys of indices 2 and 6. The same document number from one participant can thus be
// told apart by CFOP.
inline constexpr TCampoU32 kCFOP = depois<TCampoU32>(kSituacao);  // u32
inline constexpr TCampoU16 kCodigoReservado = depois<TCampoU16>(kCFOP);  // u16
inline constexpr TCampoU32 kMemoObservacao = depois<TCampoU32>(kCodigoReservado);  // u32 memo offset
inline constexpr TCampoU32 kHistorico = depois<TCampoU32>(kMemoObservacao);  // u32
inline constexpr TCampoU8 kFrete = depois<TCampoU8>(kHistorico);  // u8
inline constexpr TCampoU8 kTIP_FAT = depois<TCampoU8>(kFrete);  // u8
// f64 from here to the rate difference.
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kTIP_FAT);
inline constexpr TCampoF64 kValorReservado = depois<TCampoF64>(kVL_DOC);
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kValorReservado);
inline constexpr TCampoF64 kAliquotaIcms = depois<TCampoF64>(kVL_BC_ICMS);
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kAliquotaIcms);
inline constexpr TCampoF64 kVL_ISENT_ICMS = depois<TCampoF64>(kVL_ICMS);
inline constexpr TCampoF64 kVL_OUT_ICMS = depois<TCampoF64>(kVL_ISENT_ICMS);
inline constexpr TCampoF64 kVL_BC_ICMS_DCIP = depois<TCampoF64>(kVL_OUT_ICMS);
inline constexpr TCampoF64 kBaseIpi = depois<TCampoF64>(kVL_BC_ICMS_DCIP);
inline constexpr TCampoF64 kAliquotaIpi = depois<TCampoF64>(kBaseIpi);
inline constexpr TCampoF64 kValorIpi = depois<TCampoF64>(kAliquotaIpi);
inline constexpr TCampoF64 kOutrasIpi = depois<TCampoF64>(kValorIpi);
inline constexpr TCampoF64 kIsentasIpi = depois<TCampoF64>(kOutrasIpi);
inline constexpr TCampoF64 kIcmsStRetidoIpi = depois<TCampoF64>(kIsentasIpi);
inline constexpr TCampoF64 kVL_BC_DIF_ALIQ_ICMS = depois<TCampoF64>(kIcmsStRetidoIpi);
inline constexpr TCampoF64 kALIQ_DIF_ICMS = depois<TCampoF64>(kVL_BC_DIF_ALIQ_ICMS);
inline constexpr TCampoF64 kVL_DIF_ALIQ_ICMS = depois<TCampoF64>(kALIQ_DIF_ICMS);
inline constexpr TCampoU8 kCTA_GRAF = depois<TCampoU8>(kVL_DIF_ALIQ_ICMS);  // u8
inline constexpr TCampoU8 kTIP_LCTO = depois<TCampoU8>(kCTA_GRAF);  // u8
inline constexpr TCampoU8 kAPUR = depois<TCampoU8>(kTIP_LCTO);  // u8
inline constexpr TCampoF64 kBaseIcmsSt = depois<TCampoF64>(kAPUR);  // f64
inline constexpr TCampoF64 kAliquotaIcmsSt = depois<TCampoF64>(kBaseIcmsSt);  // f64
inline constexpr TCampoF64 kValorIcmsSt = depois<TCampoF64>(kAliquotaIcmsSt);  // f64
// Two bytes lie free between the end of kValorIcmsSt at 224 and this field.
inline constexpr TCampoF64 kVL_BC_ICMS_ST_RET = TCampoF64(226);  // f64
inline constexpr TCampoF64 kVL_ICMS_ST_RET = depois<TCampoF64>(kVL_BC_ICMS_ST_RET);  // f64
inline constexpr TCampoU8 kTIP_ICMS_ST_RET = depois<TCampoU8>(kVL_ICMS_ST_RET);  // u8
inline constexpr TCampoU8 kCOD_ANT_ICMS_ST = depois<TCampoU8>(kTIP_ICMS_ST_RET);  // u8
// Non-cumulative PIS/COFINS by code (f64).
inline constexpr TCampoF64 kEnq40 = depois<TCampoF64>(kCOD_ANT_ICMS_ST);
inline constexpr TCampoF64 kEnq41 = depois<TCampoF64>(kEnq40);
inline constexpr TCampoF64 kEnq42 = depois<TCampoF64>(kEnq41);
inline constexpr TCampoF64 kEnq43 = depois<TCampoF64>(kEnq42);
// ISS.
inline constexpr TCampoU8 kIssOutroMunicipio = TCampoU8(294);  // u8
inline constexpr TCampoU8 kEXEC_BENS_TERC = depois<TCampoU8>(kIssOutroMunicipio);  // u8
inline constexpr TCampoU8 kCOD_SIT_DOC = depois<TCampoU8>(kEXEC_BENS_TERC);  // u8
inline constexpr TCampoTexto kCOD_ATIV = depois(kCOD_SIT_DOC, 15);
inline constexpr TCampoU8 kNF_COMPL = depois<TCampoU8>(kCOD_ATIV);  // u8
// Literal because kNF_COMPL ends at 313, and 40 bytes follow that no field here names.
inline constexpr TCampoF64 kALIQ_ISS = TCampoF64(353);  // f64
// Transported volumes (C160).
inline constexpr TCampoTexto kVIA_TRANS = TCampoTexto(362, 22);
inline constexpr TCampoTexto kCST_ICMS = depois(kVIA_TRANS, 4);
inline constexpr TCampoU32 kTransportador = depois<TCampoU32>(kCST_ICMS);  // u32, FORNEC code
inline constexpr TCampoF64 kQTD_VOL = depois<TCampoF64>(kTransportador);  // f64
inline constexpr TCampoTexto kESP_VOL = depois(kQTD_VOL, 21);
inline constexpr TCampoF64 kPESO_BRT = depois<TCampoF64>(kESP_VOL);  // f64
inline constexpr TCampoF64 kPESO_LIQ = depois<TCampoF64>(kPESO_BRT);  // f64
inline constexpr TCampoTexto kVEIC_ID = depois(kPESO_LIQ, 17);
// The SPED purchase's account pair, credit first.
inline constexpr TCampoU32 kContaCreditoSped = depois<TCampoU32>(kVEIC_ID);  // u32
// The order is the reverse of the account pairs further down, where the debit comes before the
// credit. Copying between the two by position would swap the accounts.
inline constexpr TCampoU32 kContaDebitoSped = depois<TCampoU32>(kContaCreditoSped);  // u32
inline constexpr TCampoU32 kMemoObservacaoVolumes = depois<TCampoU32>(kContaDebitoSped);  // u32 memo offset
// Ends at 501, where the cost centres are chained on, so its 20 bytes have to be kept for them to
// stay in place.
inline constexpr TCampoTexto kReservadoVolumes = TCampoTexto(481, 20);
// Cost centres and accounts (u32).
inline constexpr TCampoU32 kCentroCustoDebito = depois<TCampoU32>(kReservadoVolumes);
inline constexpr TCampoU32 kCentroCustoCredito = depois<TCampoU32>(kCentroCustoDebito);
inline constexpr TCampoU32 kContaDebitoValorContabil = depois<TCampoU32>(kCentroCustoCredito);
inline constexpr TCampoU32 kContaCreditoValorContabil = depois<TCampoU32>(kContaDebitoValorContabil);
inline constexpr TCampoU32 kContaDebitoIcms = depois<TCampoU32>(kContaCreditoValorContabil);
inline constexpr TCampoU32 kContaCreditoIcms = depois<TCampoU32>(kContaDebitoIcms);
inline constexpr TCampoU32 kContaDebitoIpi = depois<TCampoU32>(kContaCreditoIcms);
inline constexpr TCampoU32 kContaCreditoIpi = depois<TCampoU32>(kContaDebitoIpi);
inline constexpr TCampoU32 kContaDebitoDiferencialAliquota = depois<TCampoU32>(kContaCreditoIpi);
inline constexpr TCampoU32 kContaCreditoDiferencialAliquota = depois<TCampoU32>(kContaDebitoDiferencialAliquota);
inline constexpr TCampoU32 kContaDebitoIcmsSubstituto = depois<TCampoU32>(kContaCreditoDiferencialAliquota);
inline constexpr TCampoU32 kContaCreditoIcmsSubstituto = depois<TCampoU32>(kContaDebitoIcmsSubstituto);
// f64.
inline constexpr TCampoF64 kVL_DESC = TCampoF64(558);
inline constexpr TCampoF64 kVL_FRT = depois<TCampoF64>(kVL_DESC);
inline constexpr TCampoF64 kVL_SEG = depois<TCampoF64>(kVL_FRT);
inline constexpr TCampoF64 kVL_OUT_DA = depois<TCampoF64>(kVL_SEG);
inline constexpr TCampoF64 kValorPisCofins = depois<TCampoF64>(kVL_OUT_DA);
inline constexpr TCampoF64 kAPR_CRED_ATIV_IMOB = depois<TCampoF64>(kValorPisCofins);
inline constexpr TCampoF64 kTRANS_CRED = TCampoF64(614);
inline constexpr TCampoF64 kCOMPL_VL_NF_ICMS = depois<TCampoF64>(kTRANS_CRED);
inline constexpr TCampoF64 kVL_SERV_NT = depois<TCampoF64>(kCOMPL_VL_NF_ICMS);
inline constexpr TCampoU8 kConferido = depois<TCampoU8>(kVL_SERV_NT);  // u8, set by KESH
inline constexpr TCampoU32 kMemoChaveAcesso = depois<TCampoU32>(kConferido);  // u32 memo offset
inline constexpr TCampoF32 kALIQ_ICMS_DCIP = depois<TCampoF32>(kMemoChaveAcesso);  // f32
// One byte is free at 647, so this is not chained to the rate before it.
inline constexpr TCampoU32 kCFOP_DOC = TCampoU32(648);  // u32
inline constexpr TCampoF64 kVL_ABAT_NT = depois<TCampoF64>(kCFOP_DOC);  // f64
inline constexpr TCampoF64 kEnq44 = depois<TCampoF64>(kVL_ABAT_NT);
inline constexpr TCampoF64 kEnq45 = depois<TCampoF64>(kEnq44);
inline constexpr TCampoF64 kEnq46 = depois<TCampoF64>(kEnq45);
inline constexpr TCampoF64 kEnq47 = depois<TCampoF64>(kEnq46);
inline constexpr TCampoF64 kEnq48 = depois<TCampoF64>(kEnq47);
inline constexpr TCampoF64 kEnq49 = depois<TCampoF64>(kEnq48);
// Energy and gas supply (C500), u8 each.
inline constexpr TCampoU8 kCOD_CONS = depois<TCampoU8>(kEnq49);
inline constexpr TCampoU8 kTP_LIGACAO = depois<TCampoU8>(kCOD_CONS);
inline constexpr TCampoU8 kCOD_GRUPO_TENSAO = depois<TCampoU8>(kTP_LIGACAO);
// Writers put kValorConstante here. Byte 711 stays free before it.
inline constexpr TCampoU16 kConstante = TCampoU16(712);  // u16, always 9
inline constexpr TCampoF64 kEnq50 = depois<TCampoF64>(kConstante);
inline constexpr TCampoF64 kEnq51 = depois<TCampoF64>(kEnq50);
inline constexpr TCampoTexto kCodigoMunicipioIss = TCampoTexto(734, 10);
// The ICMS sharing between states of a SPED purchase.
inline constexpr TCampoF64 kVL_BC_ICMS_DEST = depois<TCampoF64>(kCodigoMunicipioIss);
inline constexpr TCampoF32 kALIQ_INT_DEST = depois<TCampoF32>(kVL_BC_ICMS_DEST);
inline constexpr TCampoF64 kVL_ICMS_UF_DEST = depois<TCampoF64>(kALIQ_INT_DEST);
inline constexpr TCampoF32 kALIQ_INTEREST = depois<TCampoF32>(kVL_ICMS_UF_DEST);
inline constexpr TCampoF64 kVL_ICMS_UF_REM = depois<TCampoF64>(kALIQ_INTEREST);
inline constexpr TCampoF32 kALIQ_ICMS_FCP = depois<TCampoF32>(kVL_ICMS_UF_REM);
inline constexpr TCampoF64 kVL_FCP_UF_DEST = depois<TCampoF64>(kALIQ_ICMS_FCP);
// The last named field before the end mark; the sharing values end at 788, and the 12 bytes
// between are free.
inline constexpr TCampoU8 kFIN_DOCe = TCampoU8(800);  // u8
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The value that goes with kConstante, typed uint16_t to match the field's width.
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
     kESP_VOL, kPESO_BRT, kPESO_LIQ, kVEIC_ID, kContaCreditoSped, kContaDebitoSped, kMemoObservacaoVolumes, kReservadoVolumes, kCentroCustoDebito,
     kCentroCustoCredito, kContaDebitoValorContabil, kContaCreditoValorContabil, kContaDebitoIcms, kContaCreditoIcms,
     kContaDebitoIpi, kContaCreditoIpi, kContaDebitoDiferencialAliquota, kContaCreditoDiferencialAliquota,
     kContaDebitoIcmsSubstituto, kContaCreditoIcmsSubstituto, kVL_DESC, kVL_FRT, kVL_SEG, kVL_OUT_DA, kValorPisCofins,
     kAPR_CRED_ATIV_IMOB, kTRANS_CRED, kCOMPL_VL_NF_ICMS, kVL_SERV_NT, kConferido, kMemoChaveAcesso, kALIQ_ICMS_DCIP,
     kCFOP_DOC, kVL_ABAT_NT, kEnq44, kEnq45, kEnq46, kEnq47, kEnq48, kEnq49, kCOD_CONS, kTP_LIGACAO,
     kCOD_GRUPO_TENSAO, kConstante, kEnq50, kEnq51, kCodigoMunicipioIss, kVL_BC_ICMS_DEST, kALIQ_INT_DEST, kVL_ICMS_UF_DEST,
     kALIQ_INTEREST, kVL_ICMS_UF_REM, kALIQ_ICMS_FCP, kVL_FCP_UF_DEST, kFIN_DOCe, kFim}));
// One pinned place at least in each long chain, so an error is caught near its origin. For
// instance, kParticipante at 7 leads to kNUM_DOC at 40, and 17 f64 from 61 lead to kCTA_GRAF at 61
// + 136 = 197.
static_assert(kNUM_DOC.posicao == 40 && kCFOP.posicao == 45 && kVL_DOC.posicao == 61 && kCTA_GRAF.posicao == 197 &&
              kValorIcmsSt.posicao == 216 && kEnq40.posicao == 244 && kNF_COMPL.posicao == 312 &&
              kTransportador.posicao == 388 && kVEIC_ID.posicao == 437 && kCentroCustoDebito.posicao == 501 &&
              kContaCreditoIcmsSubstituto.posicao == 545 && kAPR_CRED_ATIV_IMOB.posicao == 598 &&
              kConferido.posicao == 638 && kALIQ_ICMS_DCIP.posicao == 643 && kEnq44.posicao == 660 &&
              kCOD_CONS.posicao == 708 && kEnq51.posicao == 722 && kContaCreditoSped.posicao == 454 &&
              kMemoObservacaoVolumes.posicao == 462 && kVL_BC_ICMS_DEST.posicao == 744 &&
              kVL_FCP_UF_DEST.posicao == 780);
}  // namespace leiaute_entmv

// The master's number, at byte 3, is what the detail tables carry as their kLancamento, which is
// how the records of one purchase are joined.
class TPersistenciaEntrada : public TTabelaCatalogo<TPersistenciaEntrada, TBaseComCaches> {
 public:
  // The closing number of this definition is kIndiceDocumento, so the index number and that
  // constant change together.
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entmv::kTamanho);
  // The index of every search by participant, series, number and CFOP.
  static constexpr uint16_t kIndiceDocumento = 6;
  using TTabelaCatalogo::TTabelaCatalogo;
};

// Opens records laid out by leiaute_entdrt; its second index depends on kTIP_RET2 and the byte
// behind it.
class TPersistenciaRetencao : public TTabelaCatalogo<TPersistenciaRetencao, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

// Instalments are reached by booking through index 1 and by due date through index 2.
class TPersistenciaFaturamento : public TTabelaCatalogo<TPersistenciaFaturamento, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};
