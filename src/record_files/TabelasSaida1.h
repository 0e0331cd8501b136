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
inline constexpr size_t kTamanho = 962;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kLancamento{3, 4};                       // u32, the booking number
inline constexpr TCampoRegistro kEspecie = depois(kLancamento, 1);       // u8
inline constexpr TCampoRegistro kSiglaEspecie = depois(kEspecie, 8);
inline constexpr TCampoRegistro kSerie = depois(kSiglaEspecie, 11);
inline constexpr TCampoRegistro kNUM_DOC = depois(kSerie, 4);            // u32
inline constexpr TCampoRegistro kNUM_DOC_FIN = depois(kNUM_DOC, 4);      // u32, last number of a summary
inline constexpr TCampoRegistro kSituacao = depois(kNUM_DOC_FIN, 1);     // u8
inline constexpr TCampoRegistro kDT_DOC = depois(kSituacao, 4);          // u32 yyyymmdd
inline constexpr TCampoRegistro kCliente{41, 4};                         // u32, CLIENTES code
inline constexpr TCampoRegistro kSIG_EST_DEST = depois(kCliente, 5);
inline constexpr TCampoRegistro kCFOP = depois(kSIG_EST_DEST, 4);        // u32
inline constexpr TCampoRegistro kCodigoReservado = depois(kCFOP, 2);     // u16
inline constexpr TCampoRegistro kMemoObservacao = depois(kCodigoReservado, 4);  // u32 memo offset
inline constexpr TCampoRegistro kHistorico = depois(kMemoObservacao, 4);        // u32
inline constexpr TCampoRegistro kMunicipioOrigem = depois(kHistorico, 10);
inline constexpr TCampoRegistro kFrete = depois(kMunicipioOrigem, 1);    // u8
inline constexpr TCampoRegistro kTIP_FAT = depois(kFrete, 1);            // u8
// f64 from here to the ICMS-ST value, but for the reserved byte.
inline constexpr TCampoRegistro kVL_DOC = depois(kTIP_FAT, 8);
inline constexpr TCampoRegistro kValorReservado = depois(kVL_DOC, 8);
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kValorReservado, 8);
inline constexpr TCampoRegistro kAliquotaIcms = depois(kVL_BC_ICMS, 8);
inline constexpr TCampoRegistro kVL_ICMS = depois(kAliquotaIcms, 8);
inline constexpr TCampoRegistro kVL_ISENT_ICMS = depois(kVL_ICMS, 8);
inline constexpr TCampoRegistro kVL_OUT_ICMS = depois(kVL_ISENT_ICMS, 8);
inline constexpr TCampoRegistro kCampoReservado = depois(kVL_OUT_ICMS, 1);  // u8
inline constexpr TCampoRegistro kBaseIpi = depois(kCampoReservado, 8);
inline constexpr TCampoRegistro kAliquotaIpi = depois(kBaseIpi, 8);
inline constexpr TCampoRegistro kValorIpi = depois(kAliquotaIpi, 8);
inline constexpr TCampoRegistro kOutrasIpi = depois(kValorIpi, 8);
inline constexpr TCampoRegistro kIsentasIpi = depois(kOutrasIpi, 8);
inline constexpr TCampoRegistro kBaseIcmsSt = depois(kIsentasIpi, 8);
inline constexpr TCampoRegistro kAliquotaIcmsSt = depois(kBaseIcmsSt, 8);
inline constexpr TCampoRegistro kValorIcmsSt = depois(kAliquotaIcmsSt, 8);
// ISS (f64 up to the observation).
inline constexpr TCampoRegistro kVL_BC_ISS = depois(kValorIcmsSt, 8);
inline constexpr TCampoRegistro kALIQ_ISS = depois(kVL_BC_ISS, 8);
inline constexpr TCampoRegistro kVL_ISS = depois(kALIQ_ISS, 8);
inline constexpr TCampoRegistro kVL_BC_ISS_ST = depois(kVL_ISS, 8);
inline constexpr TCampoRegistro kVL_MAT_APL = depois(kVL_BC_ISS_ST, 8);
inline constexpr TCampoRegistro kVL_SUB_EMPR = depois(kVL_MAT_APL, 8);
inline constexpr TCampoRegistro kVL_ISENT_OUT = depois(kVL_SUB_EMPR, 8);
inline constexpr TCampoRegistro kVL_ISS_RET = depois(kVL_ISENT_OUT, 8);
inline constexpr TCampoRegistro kMemoObservacaoIss = depois(kVL_ISS_RET, 4);  // u32 memo offset
inline constexpr TCampoRegistro kIssOutroMunicipio{266, 1};                    // u8
inline constexpr TCampoRegistro kEXEC_BENS_TERC = depois(kIssOutroMunicipio, 1);     // u8
inline constexpr TCampoRegistro kRET_ART_LC_116_03 = depois(kEXEC_BENS_TERC, 1);     // u8
inline constexpr TCampoRegistro kCOD_SIT_DOC = depois(kRET_ART_LC_116_03, 1);        // u8
inline constexpr TCampoRegistro kCOD_ATIV = depois(kCOD_SIT_DOC, 48);
inline constexpr TCampoRegistro kALIQ_ISS_ST = depois(kCOD_ATIV, 8);  // f64
// ECF (coupon documents only).
inline constexpr TCampoRegistro kECF_CX{352, 2};                         // u16
inline constexpr TCampoRegistro kECF_FAB = depois(kECF_CX, 21);
inline constexpr TCampoRegistro kNUM_COO_INI = depois(kECF_FAB, 4);      // u32
inline constexpr TCampoRegistro kNUM_COO_FIN = depois(kNUM_COO_INI, 4);  // u32
inline constexpr TCampoRegistro kCRO{385, 2};                            // u16, the restart counter
inline constexpr TCampoRegistro kGT_FIN{395, 8};                         // f64 up to the kind marker
inline constexpr TCampoRegistro kVendaBruta = depois(kGT_FIN, 8);
inline constexpr TCampoRegistro kVL_A_VISTA = depois(kVendaBruta, 8);
inline constexpr TCampoRegistro kTotalF = depois(kVL_A_VISTA, 8);
inline constexpr TCampoRegistro kTotalI = depois(kTotalF, 8);
inline constexpr TCampoRegistro kTotalN = depois(kTotalI, 8);
inline constexpr TCampoRegistro kTotalCanT = depois(kTotalN, 8);
inline constexpr TCampoRegistro kTotalDT = depois(kTotalCanT, 8);
inline constexpr TCampoRegistro kTotalS = depois(kTotalDT, 8);
inline constexpr TCampoRegistro kTipoEcf = depois(kTotalS, 1);  // u8
// Transported volumes.
inline constexpr TCampoRegistro kVIA_TRANS = depois(kTipoEcf, 26);
inline constexpr TCampoRegistro kTransportador = depois(kVIA_TRANS, 4);  // u32, FORNEC code
inline constexpr TCampoRegistro kQTD_VOL = depois(kTransportador, 8);    // f64
inline constexpr TCampoRegistro kESP_VOL = depois(kQTD_VOL, 21);
inline constexpr TCampoRegistro kPESO_BRT = depois(kESP_VOL, 8);   // f64
inline constexpr TCampoRegistro kPESO_LIQ = depois(kPESO_BRT, 8);  // f64
inline constexpr TCampoRegistro kVEIC_ID = depois(kPESO_LIQ, 25);
inline constexpr TCampoRegistro kMemoObservacaoVolumes = depois(kVEIC_ID, 4);  // u32 memo offset
inline constexpr TCampoRegistro kReservadoVolumes{602, 44};
inline constexpr TCampoRegistro kEnq60 = depois(kReservadoVolumes, 8);              // f64
inline constexpr TCampoRegistro kValorDeducoesSimples = depois(kEnq60, 8);          // f64
// Cost centres (u16) and accounts (u32).
inline constexpr TCampoRegistro kCOD_CCD = depois(kValorDeducoesSimples, 2);
inline constexpr TCampoRegistro kCOD_CCC = depois(kCOD_CCD, 2);
inline constexpr TCampoRegistro kContaDebitoValorContabil = depois(kCOD_CCC, 4);
inline constexpr TCampoRegistro kContaCreditoValorContabil = depois(kContaDebitoValorContabil, 4);
inline constexpr TCampoRegistro kContaCreditoIcms2 = depois(kContaCreditoValorContabil, 4);
inline constexpr TCampoRegistro kContaCreditoIcms3 = depois(kContaCreditoIcms2, 4);
inline constexpr TCampoRegistro kContaCreditoIcms4 = depois(kContaCreditoIcms3, 4);
inline constexpr TCampoRegistro kContaBaseIss = depois(kContaCreditoIcms4, 4);
inline constexpr TCampoRegistro kContaDebitoIcms = depois(kContaBaseIss, 4);
inline constexpr TCampoRegistro kContaCreditoIcms = depois(kContaDebitoIcms, 4);
inline constexpr TCampoRegistro kContaDebitoIpi = depois(kContaCreditoIcms, 4);
inline constexpr TCampoRegistro kContaCreditoIpi = depois(kContaDebitoIpi, 4);
inline constexpr TCampoRegistro kContaDebitoIcmsSt = depois(kContaCreditoIpi, 4);
inline constexpr TCampoRegistro kContaCreditoIcmsSt = depois(kContaDebitoIcmsSt, 4);
inline constexpr TCampoRegistro kContaDebitoIss = depois(kContaCreditoIcmsSt, 4);
inline constexpr TCampoRegistro kContaCreditoIss = depois(kContaDebitoIss, 4);
inline constexpr TCampoRegistro kEspecie2{731, 1};  // u8, the species again: the head of most keys
// f64 up to the service value.
inline constexpr TCampoRegistro kVL_DESC = depois(kEspecie2, 8);
inline constexpr TCampoRegistro kVL_FRT = depois(kVL_DESC, 8);
inline constexpr TCampoRegistro kVL_SEG = depois(kVL_FRT, 8);
inline constexpr TCampoRegistro kVL_OUT_DA = depois(kVL_SEG, 8);
inline constexpr TCampoRegistro kValorPisCofins = depois(kVL_OUT_DA, 8);
inline constexpr TCampoRegistro kAPR_CRED_ATIV_IMOB = depois(kValorPisCofins, 8);
inline constexpr TCampoRegistro kTRANS_CRED{788, 8};
inline constexpr TCampoRegistro kCOMPL_VL_NF_ICMS = depois(kTRANS_CRED, 8);
inline constexpr TCampoRegistro kVL_SERV_NT = depois(kCOMPL_VL_NF_ICMS, 8);
// KESH's number of index 7; this system never writes it.
inline constexpr TCampoRegistro kNumeroIndice7 = depois(kVL_SERV_NT, 4);
inline constexpr TCampoRegistro kTodosBits = depois(kNumeroIndice7, 4);  // u32, every bit set
inline constexpr TCampoRegistro kConferido = depois(kTodosBits, 1);       // u8
inline constexpr TCampoRegistro kMunicipioIss = depois(kConferido, 10);
inline constexpr TCampoRegistro kMemoChaveAcesso = depois(kMunicipioIss, 4);  // u32 memo offset
inline constexpr TCampoRegistro kDataSaida = depois(kMemoChaveAcesso, 4);     // u32 yyyymmdd
// More ECF totalisers (f64).
inline constexpr TCampoRegistro kTotalAT = depois(kDataSaida, 8);
inline constexpr TCampoRegistro kTotalDS = depois(kTotalAT, 8);
inline constexpr TCampoRegistro kTotalCanS = depois(kTotalDS, 8);
inline constexpr TCampoRegistro kTotalAS = depois(kTotalCanS, 8);
inline constexpr TCampoRegistro kTotalDO = depois(kTotalAS, 8);
inline constexpr TCampoRegistro kTotalCanO = depois(kTotalDO, 8);
inline constexpr TCampoRegistro kTotalAO = depois(kTotalCanO, 8);
inline constexpr TCampoRegistro kTotalIOF = depois(kTotalAO, 8);
inline constexpr TCampoRegistro kTotalOPNF = depois(kTotalIOF, 8);
inline constexpr TCampoRegistro kECF_MOD = depois(kTotalOPNF, 21);
inline constexpr TCampoRegistro kMemoCancelados = depois(kECF_MOD, 4);    // u32 memo offset
inline constexpr TCampoRegistro kVL_ABAT_NT = depois(kMemoCancelados, 8);  // f64
inline constexpr TCampoRegistro kCRZ = depois(kVL_ABAT_NT, 4);             // u32
inline constexpr TCampoRegistro kOPR_ICMS_ST = depois(kCRZ, 1);            // u8
inline constexpr TCampoRegistro kConstante9 = depois(kOPR_ICMS_ST, 2);     // u16, always 9
inline constexpr TCampoRegistro kSERV_SUBCONTRAT = depois(kConstante9, 1);  // u8
inline constexpr TCampoRegistro kCST_ICMS{956, 5};
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
static_assert(kDT_DOC.posicao == 36 && kCFOP.posicao == 50 && kCOD_ATIV.posicao == 270 && kNUM_COO_FIN.posicao == 379 &&
              kTipoEcf.posicao == 467 && kTransportador.posicao == 494 && kMemoObservacaoVolumes.posicao == 568 &&
              kContaCreditoIss.posicao == 718 && kAPR_CRED_ATIV_IMOB.posicao == 772 && kNumeroIndice7.posicao == 812 &&
              kTotalAT.posicao == 839 && kECF_MOD.posicao == 911 && kSERV_SUBCONTRAT.posicao == 951);
}  // namespace leiaute_saimv

class TPersistenciaSaida : public TTabelaCatalogo<TPersistenciaSaida, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_saimv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// SAIDIT + year: one item of a booked sale.
namespace leiaute_saidit {
using namespace leiaute_item;
inline constexpr size_t kTamanho = 246;
inline constexpr TCampoRegistro kECF_MOD_DOC = depois(kTIP_PROD_PIS_COFINS, 78);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kCOD_ITEM, kQTD, kVL_ITEM,
                                       kVL_DESC, kALIQ_IPI, kVL_IPI, kIndicadorAdicional, kCST_ICMS, kCST_PREP,
                                       kPercentualAdicional, kVL_BC_ICMS, kAliquotaIcmsProduto, kALIQ_ICMS,
                                       kVL_BC_ICMS_ST, kValorAdicional, kVL_ICMS_ST, kIND_MOV, kTextoAdicional,
                                       kCodigoAdicional, kENQ_PIS_COFINS, kTIP_PROD_PIS_COFINS, kECF_MOD_DOC, kFim}));
static_assert(kCST_ICMS.posicao == 73 && kIND_MOV.posicao == 133 && kECF_MOD_DOC.posicao == 167 &&
              kECF_MOD_DOC.Fim() == kFim.posicao);
}  // namespace leiaute_saidit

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
inline constexpr TCampoRegistro kGrupo = depois(kLancamento, 4);      // u32, the SAIDGR record of its item list
inline constexpr TCampoRegistro kNUM_ITEM = depois(kGrupo, 2);        // u16
inline constexpr TCampoRegistro kProduto = depois(kNUM_ITEM, 4);      // u32, the product's sequential code
inline constexpr TCampoRegistro kDESCR_COMPL = depois(kProduto, 31);  // the first 30 characters
inline constexpr TCampoRegistro kUNID = depois(kDESCR_COMPL, 11);
inline constexpr TCampoRegistro kQTD = depois(kUNID, 8);           // f64
inline constexpr TCampoRegistro kQTD_CANC = depois(kQTD, 8);       // f64
inline constexpr TCampoRegistro kVL_ITEM = depois(kQTD_CANC, 8);   // f64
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
// C179 (f64).
inline constexpr TCampoRegistro kBC_ST_ORIG_DEST = depois(kVL_ICMS_ST, 8);
inline constexpr TCampoRegistro kICMS_ST_REP = depois(kBC_ST_ORIG_DEST, 8);
inline constexpr TCampoRegistro kICMS_ST_COMPL = depois(kICMS_ST_REP, 8);
inline constexpr TCampoRegistro kBC_RET = depois(kICMS_ST_COMPL, 8);
inline constexpr TCampoRegistro kICMS_RET = depois(kBC_RET, 8);
// The first C176.
inline constexpr TCampoRegistro kCOD_MOD_ULT_E = depois(kICMS_RET, 1);     // u8
inline constexpr TCampoRegistro kNUM_DOC_ULT_E = depois(kCOD_MOD_ULT_E, 4);  // u32
inline constexpr TCampoRegistro kSER_ULT_E = depois(kNUM_DOC_ULT_E, 6);
inline constexpr TCampoRegistro kDT_ULT_E = depois(kSER_ULT_E, 4);         // u32 yyyymmdd
inline constexpr TCampoRegistro kParticipanteUltE = depois(kDT_ULT_E, 4);  // u32, FORNEC code
inline constexpr TCampoRegistro kQUANT_ULT_E = depois(kParticipanteUltE, 4);   // f32
inline constexpr TCampoRegistro kVL_UNIT_ULT_E = depois(kQUANT_ULT_E, 4);      // f32
inline constexpr TCampoRegistro kVL_UNIT_BC_ST = depois(kVL_UNIT_ULT_E, 4);    // f32
// IPI.
inline constexpr TCampoRegistro kCST_IPI = depois(kVL_UNIT_BC_ST, 4);
inline constexpr TCampoRegistro kCOD_ENQ = depois(kCST_IPI, 4);
inline constexpr TCampoRegistro kVL_BC_IPI = depois(kCOD_ENQ, 8);      // f64
inline constexpr TCampoRegistro kALIQ_IPI = depois(kVL_BC_IPI, 4);     // f32
inline constexpr TCampoRegistro kCOD_SELO_IPI = depois(kALIQ_IPI, 7);
inline constexpr TCampoRegistro kQT_SELO_IPI = depois(kCOD_SELO_IPI, 4);  // u32
inline constexpr TCampoRegistro kCL_ENQ = depois(kQT_SELO_IPI, 1);        // u8
inline constexpr TCampoRegistro kVL_UNID = depois(kCL_ENQ, 8);            // f64
inline constexpr TCampoRegistro kQUANT_PAD = depois(kVL_UNID, 4);         // f32
inline constexpr TCampoRegistro kVL_IPI = depois(kQUANT_PAD, 8);          // f64
// PIS/COFINS (u8).
inline constexpr TCampoRegistro kEnquadramentoPisCofins = depois(kVL_IPI, 1);
inline constexpr TCampoRegistro kTipoProdutoPisCofins = depois(kEnquadramentoPisCofins, 1);
inline constexpr TCampoRegistro kEnquadramentoPisCofins2 = depois(kTipoProdutoPisCofins, 1);
inline constexpr TCampoRegistro kTipoProdutoPisCofins2 = depois(kEnquadramentoPisCofins2, 1);
inline constexpr TCampoRegistro kCOD_CTA = depois(kTipoProdutoPisCofins2, 1);  // u8, its low 8 bits
inline constexpr TCampoRegistro kCOD_CLASS = depois(kCOD_CTA, 5);
inline constexpr TCampoRegistro kIND_REC = depois(kCOD_CLASS, 1);             // u8
inline constexpr TCampoRegistro kParticipante = depois(kIND_REC, 4);          // u32, FORNEC code
inline constexpr TCampoRegistro kValorAdicionalSaida = depois(kParticipante, 8);  // f64
inline constexpr TCampoRegistro kTAB_PIS_COFINS{315, 1};                          // u8
inline constexpr TCampoRegistro kITE_TAB_PIS_COFINS = depois(kTAB_PIS_COFINS, 2);  // u16
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(
    kTamanho,
    {kInicio, kExcluido, kLancamento, kGrupo, kNUM_ITEM, kProduto, kDESCR_COMPL, kUNID, kQTD, kQTD_CANC, kVL_ITEM,
     kVL_DESC, kMovimenta, kCFOP, kCOD_NAT, kCST_ICMS, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kVL_BC_ICMS_ST, kALIQ_ST,
     kVL_ICMS_ST, kBC_ST_ORIG_DEST, kICMS_ST_REP, kICMS_ST_COMPL, kBC_RET, kICMS_RET, kCOD_MOD_ULT_E, kNUM_DOC_ULT_E,
     kSER_ULT_E, kDT_ULT_E, kParticipanteUltE, kQUANT_ULT_E, kVL_UNIT_ULT_E, kVL_UNIT_BC_ST, kCST_IPI, kCOD_ENQ,
     kVL_BC_IPI, kALIQ_IPI, kCOD_SELO_IPI, kQT_SELO_IPI, kCL_ENQ, kVL_UNID, kQUANT_PAD, kVL_IPI,
     kEnquadramentoPisCofins, kTipoProdutoPisCofins, kEnquadramentoPisCofins2, kTipoProdutoPisCofins2, kCOD_CTA,
     kCOD_CLASS, kIND_REC, kParticipante, kValorAdicionalSaida, kTAB_PIS_COFINS, kITE_TAB_PIS_COFINS, kFim}));
static_assert(kProduto.posicao == 12 && kCFOP.posicao == 91 && kCOD_MOD_ULT_E.posicao == 189 &&
              kCST_IPI.posicao == 220 && kVL_IPI.posicao == 264 && kValorAdicionalSaida.posicao == 287);
}  // namespace leiaute_saids

class TPersistenciaDetalItemSaidaSped : public TTabelaCatalogo<TPersistenciaDetalItemSaidaSped, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_saids::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
