// The field positions the document model reads, one namespace per register:
// 0-based in the layout order with REG at 0; 1000 + k is the k-th extension
// field (1000 is IDE_QV). Every reader names these, never a bare number.
#pragma once

#include <cstdint>

namespace pos0000 {
inline constexpr int32_t kDT_INI = 3, kCNPJ = 6, kCPF = 7, kID_UNICO = 1001;
}
namespace pos0150 {
inline constexpr int32_t kCOD_PART = 1, kNOME = 2, kCNPJ = 4, kCPF = 5, kIE = 6, kCOD_MUN = 7, kEND = 9,
                         kBAIRRO = 12, kUF = 1003, kCEP = 1004;
}
namespace pos0190 {
inline constexpr int32_t kUNID = 1;
}
namespace pos0200 {
inline constexpr int32_t kCOD_ITEM = 1, kDESCR_ITEM = 2, kUNID_INV = 5, kTIPO_ITEM = 6, kCOD_NCM = 7,
                         kALIQ_ICMS = 11;
}
namespace pos0220 {
inline constexpr int32_t kUNID_CONV = 1;
}
namespace pos0400 {
inline constexpr int32_t kCOD_NAT = 1;
}
namespace pos0450 {
inline constexpr int32_t kCOD_INF = 1;
}
namespace pos0460 {
inline constexpr int32_t kCOD_OBS = 1, kTXT = 2;
}
namespace posQV0201 {
inline constexpr int32_t kCLAS_SN = 1, kIMP_SN = 2, kTIP_SN = 3, kALIQ_PIS_MONO = 4, kALIQ_COFINS_MONO = 5;
}

namespace posC170 {
inline constexpr int32_t kNUM_ITEM = 1, kCOD_ITEM = 2, kDESCR_COMPL = 3, kQTD = 4, kUNID = 5, kVL_ITEM = 6,
                         kVL_DESC = 7, kIND_MOV = 8, kCST_ICMS = 9, kCFOP = 10, kCOD_NAT = 11,
                         kVL_BC_ICMS = 12, kALIQ_ICMS = 13, kVL_ICMS = 14, kVL_BC_ICMS_ST = 15, kALIQ_ST = 16,
                         kVL_ICMS_ST = 17, kIND_APUR = 18, kCST_IPI = 19, kCOD_ENQ = 20, kVL_BC_IPI = 21,
                         kALIQ_IPI = 22, kVL_IPI = 23, kCST_PIS = 24, kCOD_CTA = 36, kVL_ABAT_NT = 37;
inline constexpr int32_t kENQ_PIS_COFINS = 1001, kECF_MOD_DOC = 1002, kCST_PREP = 1003,
                         kTIP_PROD_PIS_COFINS = 1004, kVLR_ICMS_INCID_NAO_CRED = 1005;
}  // namespace posC170

namespace posA170 {
inline constexpr int32_t kCOD_ITEM = 2, kDESCR_COMPL = 3, kVL_ITEM = 4, kVL_DESC = 5, kCOD_CTA = 16;
inline constexpr int32_t kVL_MAT = 1001, kVL_BC_ISS = 1002, kALIQ_ISS = 1003, kVL_ISS = 1004, kCST_ISS = 1005,
                         kCOD_ATIV = 1006, kNAT_BC_CRED = 1007, kVL_BC_RET_INSS = 1008, kALIQ_RET_INSS = 1009,
                         kVL_RET_INSS = 1010;
}  // namespace posA170

namespace posQV100 {
inline constexpr int32_t kVL_CONT = 1, kCOD_CTA_DEB = 2, kCOD_CTA_CRED = 3, kDESCR = 4, kCEN_CUST_DEB = 5,
                         kCEN_CUST_CRED = 6;
}
namespace posQV200 {
inline constexpr int32_t kCLASS_DES = 1, kVL_DES = 2;
}
namespace posQV210 {
inline constexpr int32_t kIMP_DET = 1, kTIPO_DET = 2, kVL_DET = 3;
}
namespace posQV300 {
inline constexpr int32_t kTIP_RET = 1, kVL_BC_RET = 2, kALIQ_RET = 3, kVL_RET = 4;
}
namespace posQV400 {
inline constexpr int32_t kVL_BC_IRPJ = 1, kALIQ_IRPJ = 2, kVL_BC_CSLL = 3, kALIQ_CSLL = 4;
}
namespace posQV500 {
inline constexpr int32_t kCOD_DIEF_DIME = 1, kVL_DIEF_DIME = 2;
}
namespace posQV600 {
inline constexpr int32_t kIND_TIT = 2, kDESC_TIT = 3, kNUM_TIT = 4;
}
namespace posQV610 {
inline constexpr int32_t kDT_VCTO = 2, kVL_PARC = 3;
}
namespace posQV800 {
inline constexpr int32_t kCOD_PART = 1, kTIP_DOC = 2, kNUM_DOC = 3, kDT_FAT_GER = 4, kCOD_NAT = 5,
                         kVL_REND_PAG = 6, kORI_DECIS_JUDIC = 7, kISNCR_SCP = 8, kCOD_CDC = 9, kCOD_CCC = 10,
                         kHIS_CONT = 11, kOBS = 12;
}

namespace pos1310 {
inline constexpr int32_t kNUM_TANQUE = 1, kESTQ_ABERT = 2, kVOL_ENTR = 3, kVOL_DISP = 4, kVOL_SAIDAS = 5,
                         kESTQ_ESCR = 6, kVAL_AJ_PERDA = 7, kVAL_AJ_GANHO = 8, kFECH_FISICO = 9;
}
namespace pos1350 {
inline constexpr int32_t kSERIE = 1, kFABRICANTE = 2, kMODELO = 3, kTIPO_MEDICAO = 4;
}

namespace posD130 {
inline constexpr int32_t kCOD_PART_CONSG = 1, kCOD_PART_RED = 2, kIND_FRT_RED = 3, kCOD_MUN_ORIG = 4,
                         kCOD_MUN_DEST = 5, kVEIC_ID = 6, kVL_SEC_CAT = 8, kVL_DESP = 9, kVL_PEDG = 10,
                         kVL_OUT = 11, kUF_ID = 13;
}
