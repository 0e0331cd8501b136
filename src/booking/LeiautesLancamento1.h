// The record layouts of the KESH tables the bookings write: each record's size
// and every field as a named {offset, width} in record order, checked at
// compile time to stay inside the record without overlap. Writers, readers and
// tests name these fields; no offset is written twice.
#pragma once

#include <cstddef>
#include <initializer_list>

// One field of a booking record.
struct TCampoLancamento {
  size_t posicao;
  size_t largura;
  constexpr size_t Fim() const { return posicao + largura; }
};

// True when every field has a width, lies inside the record and starts at or
// after the end of the one before it.
constexpr bool leiauteLancamentoValido(size_t tamanho, std::initializer_list<TCampoLancamento> campos) {
  size_t fim = 0;
  for (const TCampoLancamento& c : campos) {
    if (c.largura == 0 || c.posicao < fim || c.posicao > tamanho || c.largura > tamanho - c.posicao) return false;
    fim = c.Fim();
  }
  return true;
}

// The framing of every record: '*' at both ends, the deleted flag at 1.
namespace leiaute_moldura {
inline constexpr TCampoLancamento kInicio{0, 1};
inline constexpr TCampoLancamento kExcluido{1, 1};
constexpr TCampoLancamento fim(size_t tamanho) { return {tamanho - 1, 1}; }
}  // namespace leiaute_moldura

// UNMED: one unit of measure.
namespace leiaute_unmed {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoLancamento kUnidade{2, 10};     // UNID as read; index 1
inline constexpr TCampoLancamento kDescricao{12, 51};  // DESCR, at most 50 characters
static_assert(leiauteLancamentoValido(kTamanho, {kInicio, kExcluido, kUnidade, kDescricao, fim(kTamanho)}));
}  // namespace leiaute_unmed

// PRDSVN: one product; its sequential code is its identity everywhere else.
namespace leiaute_prdsvn {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 512;
inline constexpr TCampoLancamento kSequencial{2, 4};            // u32
inline constexpr TCampoLancamento kCodigo{6, 65};               // COD_ITEM; index 1
inline constexpr TCampoLancamento kNcm{71, 20};                 // COD_NCM
inline constexpr TCampoLancamento kClasse{151, 1};              // u8 item class
inline constexpr TCampoLancamento kUnidade{152, 11};            // UNID_INV
inline constexpr TCampoLancamento kAliquotaIpi{163, 4};         // f32
inline constexpr TCampoLancamento kAliquotaIcms{167, 4};        // f32
inline constexpr TCampoLancamento kReducaoBase{171, 4};         // f32
inline constexpr TCampoLancamento kBaseIcmsSt{175, 8};          // f64
inline constexpr TCampoLancamento kCodigoDnf{183, 4};
inline constexpr TCampoLancamento kFatorConversaoUe{187, 8};    // f64
inline constexpr TCampoLancamento kCapacidade{195, 4};          // f32
inline constexpr TCampoLancamento kUnidade2{199, 10};           // UNID_INV again
inline constexpr TCampoLancamento kCodigoBarra{209, 25};
inline constexpr TCampoLancamento kSequencialAnterior{234, 4};  // u32, the COD_ANT product's
inline constexpr TCampoLancamento kExIpi{238, 5};
inline constexpr TCampoLancamento kCodigoServico{243, 8};
inline constexpr TCampoLancamento kCombustivel{251, 15};
inline constexpr TCampoLancamento kAliquotaIss{266, 8};         // f64
inline constexpr TCampoLancamento kAtividadeServico{274, 10};
inline constexpr TCampoLancamento kTabelaPisCofins{284, 1};     // u8, kept by the cadastre
inline constexpr TCampoLancamento kItemPisCofins{285, 2};       // u16, kept by the cadastre
inline constexpr TCampoLancamento kTabelaRefrigerante{287, 1};  // u8
inline constexpr TCampoLancamento kGrupo{288, 2};               // u16
inline constexpr TCampoLancamento kMemoGrupo{290, 4};           // u32 memo offset
inline constexpr TCampoLancamento kSubItemPisCofins{294, 10};   // kept by the cadastre
inline constexpr TCampoLancamento kFatorPisCofins{304, 8};      // f64, kept by the cadastre
inline constexpr TCampoLancamento kApuracaoSecundaria{312, 1};  // u8
inline constexpr TCampoLancamento kCreditoPresumido{313, 1};    // u8
inline constexpr TCampoLancamento kCfopEcf{314, 4};             // u32
inline constexpr TCampoLancamento kCest{364, 4};                // u32
inline constexpr TCampoLancamento kDescricao{368, 121};         // at most 120 characters
inline constexpr TCampoLancamento kDataInicial{500, 4};         // u32 AAAAMMDD, at insertion
inline constexpr size_t kMaximoDescricao = 120;
static_assert(leiauteLancamentoValido(
    kTamanho, {kInicio, kExcluido, kSequencial, kCodigo, kNcm, kClasse, kUnidade, kAliquotaIpi, kAliquotaIcms,
               kReducaoBase, kBaseIcmsSt, kCodigoDnf, kFatorConversaoUe, kCapacidade, kUnidade2, kCodigoBarra,
               kSequencialAnterior, kExIpi, kCodigoServico, kCombustivel, kAliquotaIss, kAtividadeServico,
               kTabelaPisCofins, kItemPisCofins, kTabelaRefrigerante, kGrupo, kMemoGrupo, kSubItemPisCofins,
               kFatorPisCofins, kApuracaoSecundaria, kCreditoPresumido, kCfopEcf, kCest, kDescricao,
               kDataInicial, fim(kTamanho)}));
}  // namespace leiaute_prdsvn

// PDSTB: a product's PIS/COFINS classification from a period on.
namespace leiaute_pdstb {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 126;
inline constexpr TCampoLancamento kSequencial{2, 4};  // u32; index 1
inline constexpr TCampoLancamento kPeriodo{6, 4};     // u32 AAAAMM
inline constexpr TCampoLancamento kTabela{10, 1};     // u8
inline constexpr TCampoLancamento kItem{11, 2};       // u16
inline constexpr TCampoLancamento kSubItem{13, 10};
inline constexpr TCampoLancamento kFator{23, 8};      // f64
static_assert(leiauteLancamentoValido(kTamanho, {kInicio, kExcluido, kSequencial, kPeriodo, kTabela, kItem,
                                                 kSubItem, kFator, fim(kTamanho)}));
}  // namespace leiaute_pdstb

// PSAJSN: one Simples Nacional row (QV0201) of a new product.
namespace leiaute_psajsn {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoLancamento kReservado{2, 4};       // u32 0
inline constexpr TCampoLancamento kSequencial{6, 4};      // u32
inline constexpr TCampoLancamento kPeriodo{10, 4};        // u32 AAAAMM
inline constexpr TCampoLancamento kClasse{14, 1};         // u8 CLAS_SN
inline constexpr TCampoLancamento kClasseTexto{15, 3};    // CLAS_SN in decimal
inline constexpr TCampoLancamento kImposto{18, 1};        // u8 IMP_SN
inline constexpr TCampoLancamento kImpostoTexto{19, 3};   // IMP_SN in decimal
inline constexpr TCampoLancamento kTipo{22, 1};           // u8 TIP_SN
inline constexpr TCampoLancamento kCofinsMono{23, 1};     // u8 ALIQ_COFINS_MONO
inline constexpr TCampoLancamento kPisMono{24, 1};        // u8 ALIQ_PIS_MONO
inline constexpr TCampoLancamento kImposto2{25, 1};       // u8 IMP_SN again
static_assert(leiauteLancamentoValido(kTamanho, {kInicio, kExcluido, kReservado, kSequencial, kPeriodo, kClasse,
                                                 kClasseTexto, kImposto, kImpostoTexto, kTipo, kCofinsMono,
                                                 kPisMono, kImposto2, fim(kTamanho)}));
}  // namespace leiaute_psajsn

// FORNEC: one participant, as the participant cadastre writes it.
namespace leiaute_fornec {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 1904;
inline constexpr TCampoLancamento kCodigo{2, 4};             // u32
inline constexpr TCampoLancamento kNome{6, 111};             // at most 40 characters; index 1
inline constexpr TCampoLancamento kNomeFantasia{117, 111};   // at most 50 characters
inline constexpr TCampoLancamento kCnpj{228, 20};            // index 2
inline constexpr TCampoLancamento kCpf{248, 17};             // index 3
inline constexpr TCampoLancamento kIe{265, 20};              // index 4
inline constexpr TCampoLancamento kTipoLogradouro{300, 15};
inline constexpr TCampoLancamento kEndereco{315, 111};
inline constexpr TCampoLancamento kNumero{426, 10};
inline constexpr TCampoLancamento kComplemento{436, 81};
inline constexpr TCampoLancamento kBairro{517, 61};
inline constexpr TCampoLancamento kCep{578, 14};
inline constexpr TCampoLancamento kTelefone{592, 16};
inline constexpr TCampoLancamento kEmail{608, 121};
inline constexpr TCampoLancamento kUf{729, 5};
inline constexpr TCampoLancamento kMunicipio{734, 71};       // the municipality's name
inline constexpr TCampoLancamento kContaContabil{805, 4};    // u32
inline constexpr TCampoLancamento kCaixaPostal{810, 4};      // u32
inline constexpr TCampoLancamento kCepCaixaPostal{814, 14};
inline constexpr TCampoLancamento kFax{828, 16};
inline constexpr TCampoLancamento kSuframa{844, 18};
inline constexpr TCampoLancamento kCodigoMunicipio{862, 4};  // u32
inline constexpr TCampoLancamento kCodigoPais{884, 6};
inline constexpr size_t kMaximoNome = 40;
inline constexpr size_t kMaximoNomeFantasia = 50;
static_assert(leiauteLancamentoValido(
    kTamanho, {kInicio, kExcluido, kCodigo, kNome, kNomeFantasia, kCnpj, kCpf, kIe, kTipoLogradouro, kEndereco,
               kNumero, kComplemento, kBairro, kCep, kTelefone, kEmail, kUf, kMunicipio, kContaContabil,
               kCaixaPostal, kCepCaixaPostal, kFax, kSuframa, kCodigoMunicipio, kCodigoPais, fim(kTamanho)}));
}  // namespace leiaute_fornec

// PDSNOP: one nature of operation.
namespace leiaute_pdsnop {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoLancamento kChave{2, 10};       // first 9 characters of COD_NAT, normalised
inline constexpr TCampoLancamento kDescricao{12, 243};  // at most 242 characters
inline constexpr size_t kMaximoChave = 9;
inline constexpr size_t kMaximoDescricao = 242;
static_assert(leiauteLancamentoValido(kTamanho, {kInicio, kExcluido, kChave, kDescricao, fim(kTamanho)}));
}  // namespace leiaute_pdsnop

// INFCMP: one complementary-information code with its text in the memo file.
namespace leiaute_infcmp {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoLancamento kChave{2, 25};  // COD_INF normalised
inline constexpr TCampoLancamento kMemo{27, 4};   // u32 memo offset of TXT
static_assert(leiauteLancamentoValido(kTamanho, {kInicio, kExcluido, kChave, kMemo, fim(kTamanho)}));
}  // namespace leiaute_infcmp

// DTSERV + year: one service item of a booked document.
namespace leiaute_dtserv {
using namespace leiaute_moldura;
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoLancamento kDocumento{2, 11};   // "E"/"S" + booking number; index 1
inline constexpr TCampoLancamento kSequencial{13, 4};  // u32 product
inline constexpr TCampoLancamento kVL_ITEM{17, 8};
inline constexpr TCampoLancamento kVL_DESC{25, 8};
inline constexpr TCampoLancamento kVL_MAT{33, 8};
inline constexpr TCampoLancamento kVL_BC_ISS{41, 8};
inline constexpr TCampoLancamento kALIQ_ISS{49, 4};    // f32
inline constexpr TCampoLancamento kVL_ISS{53, 8};
inline constexpr TCampoLancamento kVL_BC_RET_INSS{61, 8};
inline constexpr TCampoLancamento kALIQ_RET_INSS{69, 4};  // f32
inline constexpr TCampoLancamento kVL_RET_INSS{73, 8};
inline constexpr TCampoLancamento kDescricao{81, 45};  // first 44 characters
inline constexpr TCampoLancamento kCST_ISS{126, 4};    // u32
inline constexpr TCampoLancamento kCOD_ATIV{130, 10};
inline constexpr TCampoLancamento kNAT_BC_CRED{140, 1};  // u8
inline constexpr TCampoLancamento kCOD_CTA{141, 1};      // u8
inline constexpr TCampoLancamento kMemoComplemento{153, 4};  // u32 memo offset of DESCR_COMPL
inline constexpr size_t kMaximoDescricao = 44;
static_assert(leiauteLancamentoValido(
    kTamanho, {kInicio, kExcluido, kDocumento, kSequencial, kVL_ITEM, kVL_DESC, kVL_MAT, kVL_BC_ISS, kALIQ_ISS,
               kVL_ISS, kVL_BC_RET_INSS, kALIQ_RET_INSS, kVL_RET_INSS, kDescricao, kCST_ISS, kCOD_ATIV,
               kNAT_BC_CRED, kCOD_CTA, kMemoComplemento, fim(kTamanho)}));
}  // namespace leiaute_dtserv
