// The tables of a booked sale: the master record and its items.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"
#include "TabelasDocumento1.h"

// SAIMV + year: one booked sale (the master record). Bytes no field names
// are left as KESH keeps them.
namespace leiaute_saimv {
// Counts the whole record, frame included. Offsets start at 0: the frame takes bytes 0 and 1 at
// the front and byte 961 at the end, which leaves 2 to 960 for the fields.
inline constexpr size_t kTamanho = 962;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// Given as a number because byte 2 has no name; depois(kExcluido) would land on 2. The fields down
// to kDT_DOC are chained from here, so a change of width in one of them moves all that follow it
// up to the next fixed offset.
inline constexpr TCampoU32 kLancamento = TCampoU32(3);  // u32, the booking number
inline constexpr TCampoU8 kEspecie = depois<TCampoU8>(kLancamento);  // u8
inline constexpr TCampoTexto kSiglaEspecie = depois(kEspecie, 8);
// Takes 11 bytes, 16 to 26, but the indexes read only the first 8. Two series that differ only
// from the ninth character on have the same key segment.
inline constexpr TCampoTexto kSerie = depois(kSiglaEspecie, 11);
inline constexpr TCampoU32 kNUM_DOC = depois<TCampoU32>(kSerie);  // u32
inline constexpr TCampoU32 kNUM_DOC_FIN = depois<TCampoU32>(kNUM_DOC);  // u32, last number of a summary
inline constexpr TCampoU8 kSituacao = depois<TCampoU8>(kNUM_DOC_FIN);  // u8
// Year first, so numeric order is date order: 15 March 2024 is 20240315, below 20240401. The date
// segments of the master's keys read this field, not kDataSaida.
inline constexpr TCampoDataRegistro kDT_DOC = depois<TCampoDataRegistro>(kSituacao);  // u32 yyyymmdd
// Fixed at 41 because kDT_DOC ends at byte 39 and byte 40 has no name. The chain starts anew here.
inline constexpr TCampoU32 kCliente = TCampoU32(41);  // u32, CLIENTES code
inline constexpr TCampoTexto kSIG_EST_DEST = depois(kCliente, 5);
inline constexpr TCampoU32 kCFOP = depois<TCampoU32>(kSIG_EST_DEST);  // u32
inline constexpr TCampoU16 kCodigoReservado = depois<TCampoU16>(kCFOP);  // u16
// The record holds only where the text lies, not the text. Copying these four bytes to another
// record makes both point to the same memo.
inline constexpr TCampoU32 kMemoObservacao = depois<TCampoU32>(kCodigoReservado);  // u32 memo offset
inline constexpr TCampoU32 kHistorico = depois<TCampoU32>(kMemoObservacao);  // u32
inline constexpr TCampoTexto kMunicipioOrigem = depois(kHistorico, 10);
inline constexpr TCampoU8 kFrete = depois<TCampoU8>(kMunicipioOrigem);  // u8
inline constexpr TCampoU8 kTIP_FAT = depois<TCampoU8>(kFrete);  // u8
// f64 from here to the ICMS-ST value, but for the reserved byte.
inline constexpr TCampoF64 kVL_DOC = depois<TCampoF64>(kTIP_FAT);
inline constexpr TCampoF64 kValorReservado = depois<TCampoF64>(kVL_DOC);
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kValorReservado);
inline constexpr TCampoF64 kAliquotaIcms = depois<TCampoF64>(kVL_BC_ICMS);
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kAliquotaIcms);
inline constexpr TCampoF64 kVL_ISENT_ICMS = depois<TCampoF64>(kVL_ICMS);
inline constexpr TCampoF64 kVL_OUT_ICMS = depois<TCampoF64>(kVL_ISENT_ICMS);
// This single byte at 132 puts the f64 fields after it at odd offsets, kBaseIpi at 133 for one. An
// ordinary struct would be padded and not match, so values have to be copied byte by byte, not
// read through a cast pointer.
inline constexpr TCampoU8 kCampoReservado = depois<TCampoU8>(kVL_OUT_ICMS);  // u8
inline constexpr TCampoF64 kBaseIpi = depois<TCampoF64>(kCampoReservado);
inline constexpr TCampoF64 kAliquotaIpi = depois<TCampoF64>(kBaseIpi);
inline constexpr TCampoF64 kValorIpi = depois<TCampoF64>(kAliquotaIpi);
// The other amount comes before the exempt one here, while the ICMS group above has the exempt
// amount first. Code that fills both groups by position would swap the two.
inline constexpr TCampoF64 kOutrasIpi = depois<TCampoF64>(kValorIpi);
inline constexpr TCampoF64 kIsentasIpi = depois<TCampoF64>(kOutrasIpi);
inline constexpr TCampoF64 kBaseIcmsSt = depois<TCampoF64>(kIsentasIpi);
inline constexpr TCampoF64 kAliquotaIcmsSt = depois<TCampoF64>(kBaseIcmsSt);
inline constexpr TCampoF64 kValorIcmsSt = depois<TCampoF64>(kAliquotaIcmsSt);
// ISS (f64 up to the observation).
inline constexpr TCampoF64 kVL_BC_ISS = depois<TCampoF64>(kValorIcmsSt);
inline constexpr TCampoF64 kALIQ_ISS = depois<TCampoF64>(kVL_BC_ISS);
inline constexpr TCampoF64 kVL_ISS = depois<TCampoF64>(kALIQ_ISS);
inline constexpr TCampoF64 kVL_BC_ISS_ST = depois<TCampoF64>(kVL_ISS);
inline constexpr TCampoF64 kVL_MAT_APL = depois<TCampoF64>(kVL_BC_ISS_ST);
inline constexpr TCampoF64 kVL_SUB_EMPR = depois<TCampoF64>(kVL_MAT_APL);
inline constexpr TCampoF64 kVL_ISENT_OUT = depois<TCampoF64>(kVL_SUB_EMPR);
inline constexpr TCampoF64 kVL_ISS_RET = depois<TCampoF64>(kVL_ISENT_OUT);
inline constexpr TCampoU32 kMemoObservacaoIss = depois<TCampoU32>(kVL_ISS_RET);  // u32 memo offset
// Fixed at 266 because the memo offset ends at byte 264 and byte 265 has no name.
inline constexpr TCampoU8 kIssOutroMunicipio = TCampoU8(266);  // u8
inline constexpr TCampoU8 kEXEC_BENS_TERC = depois<TCampoU8>(kIssOutroMunicipio);  // u8
inline constexpr TCampoU8 kRET_ART_LC_116_03 = depois<TCampoU8>(kEXEC_BENS_TERC);  // u8
inline constexpr TCampoU8 kCOD_SIT_DOC = depois<TCampoU8>(kRET_ART_LC_116_03);  // u8
inline constexpr TCampoTexto kCOD_ATIV = depois(kCOD_SIT_DOC, 48);
// Ends at byte 325. The ECF group starts at 352, so the 26 bytes between them belong to no field.
inline constexpr TCampoF64 kALIQ_ISS_ST = depois<TCampoF64>(kCOD_ATIV);  // f64
// ECF (coupon documents only).
inline constexpr TCampoU16 kECF_CX = TCampoU16(352);  // u16
inline constexpr TCampoTexto kECF_FAB = depois(kECF_CX, 21);
inline constexpr TCampoU32 kNUM_COO_INI = depois<TCampoU32>(kECF_FAB);  // u32
inline constexpr TCampoU32 kNUM_COO_FIN = depois<TCampoU32>(kNUM_COO_INI);  // u32
// Skips bytes 383 and 384 after kNUM_COO_FIN. The field is two bytes wide, but the master's keys
// read four from here, so bytes 387 and 388 also affect where a record is found in indexes 8, 9
// and 12.
inline constexpr TCampoU16 kCRO = TCampoU16(385);  // u16, the restart counter
// Fixed at 395, which leaves 387 to 394 unnamed after the counter. Nine f64 fields follow on from
// here, and 395 + 9 * 8 = 467 is the offset of kTipoEcf.
inline constexpr TCampoF64 kGT_FIN = TCampoF64(395);  // f64 up to the kind marker
inline constexpr TCampoF64 kVendaBruta = depois<TCampoF64>(kGT_FIN);
inline constexpr TCampoF64 kVL_A_VISTA = depois<TCampoF64>(kVendaBruta);
// The ECF totals lie in two separate runs, this one and another that starts with kTotalAT at 839.
// Code that clears or adds up the totals has to visit both.
inline constexpr TCampoF64 kTotalF = depois<TCampoF64>(kVL_A_VISTA);
inline constexpr TCampoF64 kTotalI = depois<TCampoF64>(kTotalF);
inline constexpr TCampoF64 kTotalN = depois<TCampoF64>(kTotalI);
inline constexpr TCampoF64 kTotalCanT = depois<TCampoF64>(kTotalN);
inline constexpr TCampoF64 kTotalDT = depois<TCampoF64>(kTotalCanT);
inline constexpr TCampoF64 kTotalS = depois<TCampoF64>(kTotalDT);
inline constexpr TCampoU8 kTipoEcf = depois<TCampoU8>(kTotalS);  // u8
// Transported volumes.
inline constexpr TCampoTexto kVIA_TRANS = depois(kTipoEcf, 26);
// The code belongs to FORNEC, whereas kCliente holds a CLIENTES code, so equal numbers in the two
// fields do not mean the same party. Index 4 is keyed on this field alone.
inline constexpr TCampoU32 kTransportador = depois<TCampoU32>(kVIA_TRANS);  // u32, FORNEC code
inline constexpr TCampoF64 kQTD_VOL = depois<TCampoF64>(kTransportador);  // f64
inline constexpr TCampoTexto kESP_VOL = depois(kQTD_VOL, 21);
inline constexpr TCampoF64 kPESO_BRT = depois<TCampoF64>(kESP_VOL);  // f64
inline constexpr TCampoF64 kPESO_LIQ = depois<TCampoF64>(kPESO_BRT);  // f64
inline constexpr TCampoTexto kVEIC_ID = depois(kPESO_LIQ, 25);
inline constexpr TCampoU32 kMemoObservacaoVolumes = depois<TCampoU32>(kVEIC_ID);  // u32 memo offset
// Fixed at 602, since the 30 bytes after the memo offset, 572 to 601, have no name. Its 44 bytes
// reach 645, and the chain goes on from there to kContaCreditoIss.
inline constexpr TCampoTexto kReservadoVolumes = TCampoTexto(602, 44);
inline constexpr TCampoF64 kEnq60 = depois<TCampoF64>(kReservadoVolumes);  // f64
inline constexpr TCampoF64 kValorDeducoesSimples = depois<TCampoF64>(kEnq60);  // f64
// Cost centres (u16) and accounts (u32).
inline constexpr TCampoU16 kCOD_CCD = depois<TCampoU16>(kValorDeducoesSimples);
inline constexpr TCampoU16 kCOD_CCC = depois<TCampoU16>(kCOD_CCD);
// First of fourteen u32 accounts in a row. The last one is at 666 + 13 * 4 = 718, the offset that
// the assertion below checks for kContaCreditoIss.
inline constexpr TCampoU32 kContaDebitoValorContabil = depois<TCampoU32>(kCOD_CCC);
inline constexpr TCampoU32 kContaCreditoValorContabil = depois<TCampoU32>(kContaDebitoValorContabil);
inline constexpr TCampoU32 kContaCreditoIcms2 = depois<TCampoU32>(kContaCreditoValorContabil);
inline constexpr TCampoU32 kContaCreditoIcms3 = depois<TCampoU32>(kContaCreditoIcms2);
inline constexpr TCampoU32 kContaCreditoIcms4 = depois<TCampoU32>(kContaCreditoIcms3);
inline constexpr TCampoU32 kContaBaseIss = depois<TCampoU32>(kContaCreditoIcms4);
inline constexpr TCampoU32 kContaDebitoIcms = depois<TCampoU32>(kContaBaseIss);
// The accounts numbered 2 to 4 come earlier, at 674, 678 and 682, while this one is at 694. They
// do not form an array that could be stepped through from here.
inline constexpr TCampoU32 kContaCreditoIcms = depois<TCampoU32>(kContaDebitoIcms);
inline constexpr TCampoU32 kContaDebitoIpi = depois<TCampoU32>(kContaCreditoIcms);
inline constexpr TCampoU32 kContaCreditoIpi = depois<TCampoU32>(kContaDebitoIpi);
inline constexpr TCampoU32 kContaDebitoIcmsSt = depois<TCampoU32>(kContaCreditoIpi);
inline constexpr TCampoU32 kContaCreditoIcmsSt = depois<TCampoU32>(kContaDebitoIcmsSt);
inline constexpr TCampoU32 kContaDebitoIss = depois<TCampoU32>(kContaCreditoIcmsSt);
inline constexpr TCampoU32 kContaCreditoIss = depois<TCampoU32>(kContaDebitoIss);
// Has to hold the same value as kEspecie. Index 6 reads the first copy at offset 7, while indexes
// 7 to 10 and 12 read this one, so a record whose copies differ would be filed under two species.
// The nine bytes before it, 722 to 730, have no name.
inline constexpr TCampoU8 kEspecie2 = TCampoU8(731);  // u8, the species again: the head of most keys
// f64 up to the service value.
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kEspecie2);
inline constexpr TCampoF64 kVL_FRT = depois<TCampoF64>(kVL_DESC);
inline constexpr TCampoF64 kVL_SEG = depois<TCampoF64>(kVL_FRT);
inline constexpr TCampoF64 kVL_OUT_DA = depois<TCampoF64>(kVL_SEG);
inline constexpr TCampoF64 kValorPisCofins = depois<TCampoF64>(kVL_OUT_DA);
inline constexpr TCampoF64 kAPR_CRED_ATIV_IMOB = depois<TCampoF64>(kValorPisCofins);
// Fixed at 788 because the eight bytes after kAPR_CRED_ATIV_IMOB, 780 to 787, have no name.
inline constexpr TCampoF64 kTRANS_CRED = TCampoF64(788);
inline constexpr TCampoF64 kCOMPL_VL_NF_ICMS = depois<TCampoF64>(kTRANS_CRED);
inline constexpr TCampoF64 kVL_SERV_NT = depois<TCampoF64>(kCOMPL_VL_NF_ICMS);
// KESH's number of index 7; this system never writes it.
inline constexpr TCampoU32 kNumeroIndice7 = depois<TCampoU32>(kVL_SERV_NT);
// With all 32 bits set the value is 4294967295 unsigned, or -1 if the same bytes are read as a
// signed number.
inline constexpr TCampoU32 kTodosBits = depois<TCampoU32>(kNumeroIndice7);  // u32, every bit set
inline constexpr TCampoU8 kConferido = depois<TCampoU8>(kTodosBits);  // u8
inline constexpr TCampoTexto kMunicipioIss = depois(kConferido, 10);
inline constexpr TCampoU32 kMemoChaveAcesso = depois<TCampoU32>(kMunicipioIss);  // u32 memo offset
// Kept apart from the document date kDT_DOC. No index includes it, so finding sales by this date
// means reading the records.
inline constexpr TCampoDataRegistro kDataSaida = depois<TCampoDataRegistro>(kMemoChaveAcesso);  // u32 yyyymmdd
// More ECF totalisers (f64).
inline constexpr TCampoF64 kTotalAT = depois<TCampoF64>(kDataSaida);
inline constexpr TCampoF64 kTotalDS = depois<TCampoF64>(kTotalAT);
inline constexpr TCampoF64 kTotalCanS = depois<TCampoF64>(kTotalDS);
inline constexpr TCampoF64 kTotalAS = depois<TCampoF64>(kTotalCanS);
inline constexpr TCampoF64 kTotalDO = depois<TCampoF64>(kTotalAS);
inline constexpr TCampoF64 kTotalCanO = depois<TCampoF64>(kTotalDO);
inline constexpr TCampoF64 kTotalAO = depois<TCampoF64>(kTotalCanO);
inline constexpr TCampoF64 kTotalIOF = depois<TCampoF64>(kTotalAO);
inline constexpr TCampoF64 kTotalOPNF = depois<TCampoF64>(kTotalIOF);
// Comes right after the second run of totals: nine f64 fields from 839 end at 910, so this text
// begins at 911.
inline constexpr TCampoTexto kECF_MOD = depois(kTotalOPNF, 21);
inline constexpr TCampoU32 kMemoCancelados = depois<TCampoU32>(kECF_MOD);  // u32 memo offset
inline constexpr TCampoF64 kVL_ABAT_NT = depois<TCampoF64>(kMemoCancelados);  // f64
inline constexpr TCampoU32 kCRZ = depois<TCampoU32>(kVL_ABAT_NT);  // u32
inline constexpr TCampoU8 kOPR_ICMS_ST = depois<TCampoU8>(kCRZ);  // u8
inline constexpr TCampoU16 kConstante9 = depois<TCampoU16>(kOPR_ICMS_ST);  // u16, always 9
inline constexpr TCampoU8 kSERV_SUBCONTRAT = depois<TCampoU8>(kConstante9);  // u8
// Fixed at 956, past the unnamed bytes 952 to 955. Its five bytes end at 960, right against the
// end marker at 961, so it cannot grow without a larger record.
inline constexpr TCampoTexto kCST_ICMS = TCampoTexto(956, 5);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The check sees only the fields passed to it, so a new field has to be added to this list as
// well, or the build says nothing about it.
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kEspecie, kSiglaEspecie, kSerie, kNUM_DOC, kNUM_DOC_FIN, kSituacao, kDT_DOC,
     kCliente, kSIG_EST_DEST, kCFOP, kCodigoReservado, kMemoObservacao, kHistorico, kMunicipioOrigem, kFrete, kTIP_FAT,
     kVL_DOC, kValorReservado, kVL_BC_ICMS, kAliquotaIcms, kVL_ICMS, kVL_ISENT_ICMS, kVL_OUT_ICMS, kCampoReservado,
     kBaseIpi, kAliquotaIpi, kValorIpi, kOutrasIpi, kIsentasIpi, kBaseIcmsSt, kAliquotaIcmsSt, kValorIcmsSt,
     kVL_BC_ISS, kALIQ_ISS, kVL_ISS, kVL_BC_ISS_ST, kVL_MAT_APL, kVL_SUB_EMPR, kVL_ISENT_OUT, kVL_ISS_RET,
     kMemoObservacaoIss, kIssOutroMunicipio, kEXEC_BENS_TERC, kRET_ART_LC_116_03, kCOD_SIT_DOC, kCOD_ATIV,
     kALIQ_ISS_ST, kECF_CX, kECF_FAB, kNUM_COO_INI, kNUM_COO_FIN, kCRO, kGT_FIN, kVendaBruta, kVL_A_VISTA, kTotalF,
     kTotalI, kTotalN, kTotalCanT, kTotalDT, kTotalS, kTipoEcf, kVIA_TRANS, kTransportador, kQTD_VOL, kESP_VOL,
     kPESO_BRT, kPESO_LIQ, kVEIC_ID, kMemoObservacaoVolumes, kReservadoVolumes, kEnq60, kValorDeducoesSimples,
     kCOD_CCD, kCOD_CCC, kContaDebitoValorContabil, kContaCreditoValorContabil, kContaCreditoIcms2,
     kContaCreditoIcms3, kContaCreditoIcms4, kContaBaseIss, kContaDebitoIcms, kContaCreditoIcms, kContaDebitoIpi,
     kContaCreditoIpi, kContaDebitoIcmsSt, kContaCreditoIcmsSt, kContaDebitoIss, kContaCreditoIss, kEspecie2,
     kVL_DESC, kVL_FRT, kVL_SEG, kVL_OUT_DA, kValorPisCofins, kAPR_CRED_ATIV_IMOB, kTRANS_CRED, kCOMPL_VL_NF_ICMS,
     kVL_SERV_NT, kNumeroIndice7, kTodosBits, kConferido, kMunicipioIss, kMemoChaveAcesso, kDataSaida, kTotalAT,
     kTotalDS, kTotalCanS, kTotalAS, kTotalDO, kTotalCanO, kTotalAO, kTotalIOF, kTotalOPNF, kECF_MOD,
     kMemoCancelados, kVL_ABAT_NT, kCRZ, kOPR_ICMS_ST, kConstante9, kSERV_SUBCONTRAT, kCST_ICMS, kFim}));
// Pins offsets worked out by the chains, so a wrong width stops the build. Were kSiglaEspecie 9
// bytes instead of 8, kDT_DOC would move from 36 to 37 and the first test would fail. Fields
// behind a fixed offset do not move, which is why several stretches have a test of their own.
static_assert(kDT_DOC.posicao == 36 && kCFOP.posicao == 50 && kCOD_ATIV.posicao == 270 && kNUM_COO_FIN.posicao == 379 &&
              kTipoEcf.posicao == 467 && kTransportador.posicao == 494 && kMemoObservacaoVolumes.posicao == 568 &&
              kContaCreditoIss.posicao == 718 && kAPR_CRED_ATIV_IMOB.posicao == 772 && kNumeroIndice7.posicao == 812 &&
              kTotalAT.posicao == 839 && kECF_MOD.posicao == 911 && kSERV_SUBCONTRAT.posicao == 951);
}  // namespace leiaute_saimv

// Passes itself to its base as a template argument, so the base can reach the static members below
// without virtual calls. It has no kNome, unlike the payment tables, because the table's name
// varies with the year.
class TPersistenciaSaida : public TTabelaCatalogo<TPersistenciaSaida, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  // The layout's size as a signed 32-bit number. It is taken from the namespace, so the two cannot
  // drift apart.
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_saimv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// SAIDIT + year: one item of a booked sale.
namespace leiaute_saidit {
using namespace leiaute_item;
// The fields not declared here come from leiaute_item through the using directive, and
// leiaute_saidit::kLancamento still finds them. A name declared in this namespace hides an
// imported one of the same name.
inline constexpr size_t kTamanho = 246;
// Takes 78 bytes, 167 to 244, which is all the room left before the end marker. Index 2 reads only
// the first three.
inline constexpr TCampoTexto kECF_MOD_DOC = depois(kTIP_PROD_PIS_COFINS, 78);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The list mixes imported fields with local ones, so a change in leiaute_item is checked against
// this record's size too.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kCOD_ITEM, kQTD, kVL_ITEM,
                                       kVL_DESC, kALIQ_IPI, kVL_IPI, kIndicadorAdicional, kCST_ICMS, kCST_PREP,
                                       kPercentualAdicional, kVL_BC_ICMS, kAliquotaIcmsProduto, kALIQ_ICMS,
                                       kVL_BC_ICMS_ST, kValorAdicional, kVL_ICMS_ST, kIND_MOV, kTextoAdicional,
                                       kCodigoAdicional, kENQ_PIS_COFINS, kTIP_PROD_PIS_COFINS, kECF_MOD_DOC, kFim}));
// The last test shows that no byte is left over: 167 + 78 = 245, which is also the end marker's
// offset in a record of 246 bytes.
static_assert(kCST_ICMS.posicao == 73 && kIND_MOV.posicao == 133 && kECF_MOD_DOC.posicao == 167 &&
              kECF_MOD_DOC.Fim() == kFim.posicao);
}  // namespace leiaute_saidit

// Derives from TPersistencia, whereas the master and the SPED items derive from TBaseComCaches.
class TPersistenciaDetalItemSaida : public TTabelaCatalogo<TPersistenciaDetalItemSaida, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_saidit::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// SAIDS + year: one item of a booked SPED sale.
namespace leiaute_saids {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 331;
// The second way to reach items: kLancamento leads to those of a sale, this one to those of a
// shared list. Both are indexed.
inline constexpr TCampoU32 kGrupo = depois<TCampoU32>(kLancamento);  // u32, the SAIDGR record of its item list
inline constexpr TCampoU16 kNUM_ITEM = depois<TCampoU16>(kGrupo);  // u16
inline constexpr TCampoU32 kProduto = depois<TCampoU32>(kNUM_ITEM);  // u32, the product's sequential code
// The field has 31 bytes for 30 characters, so a longer description is cut and cannot be restored
// from this record.
inline constexpr TCampoTexto kDESCR_COMPL = depois(kProduto, 31);  // the first 30 characters
inline constexpr TCampoTexto kUNID = depois(kDESCR_COMPL, 11);
inline constexpr TCampoF64 kQTD = depois<TCampoF64>(kUNID);  // f64
inline constexpr TCampoF64 kQTD_CANC = depois<TCampoF64>(kQTD);  // f64
inline constexpr TCampoF64 kVL_ITEM = depois<TCampoF64>(kQTD_CANC);  // f64
inline constexpr TCampoF64 kVL_DESC = depois<TCampoF64>(kVL_ITEM);  // f64
// The sense is the reverse of IND_MOV, where 0 means that the item moves stock. Copying IND_MOV
// over unchanged would turn the meaning round.
inline constexpr TCampoU8 kMovimenta = depois<TCampoU8>(kVL_DESC);  // u8, 1 when IND_MOV is 0
inline constexpr TCampoU32 kCFOP = depois<TCampoU32>(kMovimenta);  // u32
inline constexpr TCampoTexto kCOD_NAT = depois(kCFOP, 10);
// Four bytes for a code of three digits: in 060 the leading 0 is the origin and 60 the tax
// situation. The field of the same name in the master record has five bytes.
inline constexpr TCampoTexto kCST_ICMS = depois(kCOD_NAT, 4);      // with its origin digit
inline constexpr TCampoF64 kVL_BC_ICMS = depois<TCampoF64>(kCST_ICMS);  // f64
// A 32-bit float holds about seven digits, so a rate of 7.6 comes back as roughly 7.5999999. Round
// it, or compare it as f32, before testing it against an f64 rate.
inline constexpr TCampoF32 kALIQ_ICMS = depois<TCampoF32>(kVL_BC_ICMS);  // f32
inline constexpr TCampoF64 kVL_ICMS = depois<TCampoF64>(kALIQ_ICMS);  // f64
inline constexpr TCampoF64 kVL_BC_ICMS_ST = depois<TCampoF64>(kVL_ICMS);  // f64
inline constexpr TCampoF32 kALIQ_ST = depois<TCampoF32>(kVL_BC_ICMS_ST);  // f32
inline constexpr TCampoF64 kVL_ICMS_ST = depois<TCampoF64>(kALIQ_ST);  // f64
// C179 (f64).
inline constexpr TCampoF64 kBC_ST_ORIG_DEST = depois<TCampoF64>(kVL_ICMS_ST);
inline constexpr TCampoF64 kICMS_ST_REP = depois<TCampoF64>(kBC_ST_ORIG_DEST);
inline constexpr TCampoF64 kICMS_ST_COMPL = depois<TCampoF64>(kICMS_ST_REP);
inline constexpr TCampoF64 kBC_RET = depois<TCampoF64>(kICMS_ST_COMPL);
inline constexpr TCampoF64 kICMS_RET = depois<TCampoF64>(kBC_RET);
// The first C176.
inline constexpr TCampoU8 kCOD_MOD_ULT_E = depois<TCampoU8>(kICMS_RET);  // u8
inline constexpr TCampoU32 kNUM_DOC_ULT_E = depois<TCampoU32>(kCOD_MOD_ULT_E);  // u32
inline constexpr TCampoTexto kSER_ULT_E = depois(kNUM_DOC_ULT_E, 6);
inline constexpr TCampoDataRegistro kDT_ULT_E = depois<TCampoDataRegistro>(kSER_ULT_E);  // u32 yyyymmdd
inline constexpr TCampoU32 kParticipanteUltE = depois<TCampoU32>(kDT_ULT_E);  // u32, FORNEC code
// Whole numbers are exact in an f32 only up to 16777216; a quantity of 16777217 is stored as
// 16777216. The item's own quantity, kQTD, is an f64 and does not have this limit.
inline constexpr TCampoF32 kQUANT_ULT_E = depois<TCampoF32>(kParticipanteUltE);  // f32
inline constexpr TCampoF32 kVL_UNIT_ULT_E = depois<TCampoF32>(kQUANT_ULT_E);  // f32
inline constexpr TCampoF32 kVL_UNIT_BC_ST = depois<TCampoF32>(kVL_UNIT_ULT_E);  // f32
// IPI.
inline constexpr TCampoTexto kCST_IPI = depois(kVL_UNIT_BC_ST, 4);
inline constexpr TCampoTexto kCOD_ENQ = depois(kCST_IPI, 4);
inline constexpr TCampoF64 kVL_BC_IPI = depois<TCampoF64>(kCOD_ENQ);  // f64
inline constexpr TCampoF32 kALIQ_IPI = depois<TCampoF32>(kVL_BC_IPI);  // f32
inline constexpr TCampoTexto kCOD_SELO_IPI = depois(kALIQ_IPI, 7);
inline constexpr TCampoU32 kQT_SELO_IPI = depois<TCampoU32>(kCOD_SELO_IPI);  // u32
inline constexpr TCampoU8 kCL_ENQ = depois<TCampoU8>(kQT_SELO_IPI);  // u8
inline constexpr TCampoF64 kVL_UNID = depois<TCampoF64>(kCL_ENQ);  // f64
inline constexpr TCampoF32 kQUANT_PAD = depois<TCampoF32>(kVL_UNID);  // f32
inline constexpr TCampoF64 kVL_IPI = depois<TCampoF64>(kQUANT_PAD);  // f64
// PIS/COFINS (u8).
inline constexpr TCampoU8 kEnquadramentoPisCofins = depois<TCampoU8>(kVL_IPI);
inline constexpr TCampoU8 kTipoProdutoPisCofins = depois<TCampoU8>(kEnquadramentoPisCofins);
// Second pair of the same two codes: the first is at 272 and 273, this one at 274 and 275. Writing
// one pair leaves the other as it was.
inline constexpr TCampoU8 kEnquadramentoPisCofins2 = depois<TCampoU8>(kTipoProdutoPisCofins);
inline constexpr TCampoU8 kTipoProdutoPisCofins2 = depois<TCampoU8>(kEnquadramentoPisCofins2);
// Account 300 is stored as 300 - 256 = 44, the same as account 44, so the full account number
// cannot be read back from here.
inline constexpr TCampoU8 kCOD_CTA = depois<TCampoU8>(kTipoProdutoPisCofins2);  // u8, its low 8 bits
inline constexpr TCampoTexto kCOD_CLASS = depois(kCOD_CTA, 5);
inline constexpr TCampoU8 kIND_REC = depois<TCampoU8>(kCOD_CLASS);  // u8
// The item's own participant. kParticipanteUltE, also a FORNEC code, belongs to the C176 entry
// data instead.
inline constexpr TCampoU32 kParticipante = depois<TCampoU32>(kIND_REC);  // u32, FORNEC code
inline constexpr TCampoF64 kValorAdicionalSaida = depois<TCampoF64>(kParticipante);  // f64
// Fixed at 315, as the 20 bytes after kValorAdicionalSaida, 295 to 314, have no name.
inline constexpr TCampoU8 kTAB_PIS_COFINS = TCampoU8(315);  // u8
// The last data field, ending at byte 317. Bytes 318 to 329 have no name, and the end marker
// follows at 330.
inline constexpr TCampoU16 kITE_TAB_PIS_COFINS = depois<TCampoU16>(kTAB_PIS_COFINS);  // u16
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kGrupo, kNUM_ITEM, kProduto, kDESCR_COMPL, kUNID, kQTD, kQTD_CANC, kVL_ITEM,
     kVL_DESC, kMovimenta, kCFOP, kCOD_NAT, kCST_ICMS, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kVL_BC_ICMS_ST, kALIQ_ST,
     kVL_ICMS_ST, kBC_ST_ORIG_DEST, kICMS_ST_REP, kICMS_ST_COMPL, kBC_RET, kICMS_RET, kCOD_MOD_ULT_E, kNUM_DOC_ULT_E,
     kSER_ULT_E, kDT_ULT_E, kParticipanteUltE, kQUANT_ULT_E, kVL_UNIT_ULT_E, kVL_UNIT_BC_ST, kCST_IPI, kCOD_ENQ,
     kVL_BC_IPI, kALIQ_IPI, kCOD_SELO_IPI, kQT_SELO_IPI, kCL_ENQ, kVL_UNID, kQUANT_PAD, kVL_IPI,
     kEnquadramentoPisCofins, kTipoProdutoPisCofins, kEnquadramentoPisCofins2, kTipoProdutoPisCofins2, kCOD_CTA,
     kCOD_CLASS, kIND_REC, kParticipante, kValorAdicionalSaida, kTAB_PIS_COFINS, kITE_TAB_PIS_COFINS, kFim}));
// These tests fall at the end of chained runs. For instance, five f64 fields from 149 bring
// kCOD_MOD_ULT_E to 149 + 40 = 189.
static_assert(kProduto.posicao == 12 && kCFOP.posicao == 91 && kCOD_MOD_ULT_E.posicao == 189 &&
              kCST_IPI.posicao == 220 && kVL_IPI.posicao == 264 && kValorAdicionalSaida.posicao == 287);
}  // namespace leiaute_saids

class TPersistenciaDetalItemSaidaSped : public TTabelaCatalogo<TPersistenciaDetalItemSaidaSped, TBaseComCaches> {
 public:
  // Only declared here; the single definition is in the .cpp, so changing a key does not touch the
  // sources that include this header.
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_saids::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
