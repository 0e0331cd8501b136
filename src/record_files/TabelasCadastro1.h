// The cadastre tables the bookings add to: customers, products and their
// classifications, units, natures of operation, observations and
// complementary-information codes.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"

// The head that the participant records of FORNEC and CLIENTES share.
namespace leiaute_participante {
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo = depois(kExcluido, 4);  // u32, given at the insertion
inline constexpr TCampoRegistro kNome = depois(kCodigo, 111);
inline constexpr TCampoRegistro kNomeFantasia = depois(kNome, 111);
inline constexpr TCampoRegistro kCnpj = depois(kNomeFantasia, 20);
inline constexpr TCampoRegistro kCpf = depois(kCnpj, 17);
inline constexpr TCampoRegistro kIe = depois(kCpf, 20);
}  // namespace leiaute_participante

// CLIENTES.PD: one record per customer.
namespace leiaute_clientes {
using namespace leiaute_participante;
inline constexpr size_t kTamanho = 1926;
inline constexpr TCampoRegistro kTipoLogradouro{310, 31};
inline constexpr TCampoRegistro kEndereco = depois(kTipoLogradouro, 111);
inline constexpr TCampoRegistro kNumero = depois(kEndereco, 11);
inline constexpr TCampoRegistro kComplemento = depois(kNumero, 71);
inline constexpr TCampoRegistro kBairro = depois(kComplemento, 71);
inline constexpr TCampoRegistro kCep = depois(kBairro, 14);
inline constexpr TCampoRegistro kTelefone = depois(kCep, 16);
inline constexpr TCampoRegistro kEmail = depois(kTelefone, 121);
inline constexpr TCampoRegistro kUf = depois(kEmail, 5);
inline constexpr TCampoRegistro kMunicipio = depois(kUf, 71);          // the municipality's name
inline constexpr TCampoRegistro kContaContabil = depois(kMunicipio, 4);  // u32
inline constexpr TCampoRegistro kCaixaPostal{837, 4};                   // u32
inline constexpr TCampoRegistro kCepCaixaPostal = depois(kCaixaPostal, 14);
inline constexpr TCampoRegistro kFax = depois(kCepCaixaPostal, 16);
inline constexpr TCampoRegistro kSuframa = depois(kFax, 18);
inline constexpr TCampoRegistro kCodigoMunicipio = depois(kSuframa, 4);  // u32
// KESH's text of index 5; this system never writes it.
inline constexpr TCampoRegistro kTextoIndice5 = depois(kCodigoMunicipio, 18);
inline constexpr TCampoRegistro kCodigoPais = depois(kTextoIndice5, 6);  // the supplier record's room
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kNome, kNomeFantasia, kCnpj, kCpf, kIe,
                                       kTipoLogradouro, kEndereco, kNumero, kComplemento, kBairro, kCep, kTelefone,
                                       kEmail, kUf, kMunicipio, kContaContabil, kCaixaPostal, kCepCaixaPostal, kFax,
                                       kSuframa, kCodigoMunicipio, kTextoIndice5, kCodigoPais, kFim}));
static_assert(kUf.posicao == 756 && kTextoIndice5.posicao == 893 && kCodigoPais.posicao == 911);
}  // namespace leiaute_clientes

class TPersistenciaCliente : public TTabelaCatalogo<TPersistenciaCliente, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CLIENTES";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_clientes::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PSFTCV.PD: one record per product and unit.
namespace leiaute_psftcv {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigoProduto = depois(kExcluido, 4);  // u32
inline constexpr TCampoRegistro kUnidade = depois(kCodigoProduto, 10);
inline constexpr TCampoRegistro kFatorConversao = depois(kUnidade, 8);  // f64
inline constexpr TCampoRegistro kCodigoBarras = depois(kFatorConversao, 103);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigoProduto, kUnidade, kFatorConversao, kCodigoBarras,
                                       kFim}));
}  // namespace leiaute_psftcv

class TPersistenciaFatorConversao : public TTabelaCatalogo<TPersistenciaFatorConversao, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PSFTCV";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_psftcv::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// INFCMP.PD: one record per complementary-information code.
namespace leiaute_infcmp {
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo = depois(kExcluido, 25);  // the normalised code, the key
inline constexpr TCampoRegistro kMemoTexto = depois(kCodigo, 4);  // u32 memo offset of the text
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kMemoTexto, kFim}));
}  // namespace leiaute_infcmp

class TPersistenciaInformacaoComplementar : public TTabelaCatalogo<TPersistenciaInformacaoComplementar, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "INFCMP";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_infcmp::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PDSNOP.PD: one record per nature of operation.
namespace leiaute_pdsnop {
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo = depois(kExcluido, 10);    // the normalised code, the key
inline constexpr TCampoRegistro kDescricao = depois(kCodigo, 243);  // at most 242 characters
inline constexpr size_t kMaximoCodigo = 9;
inline constexpr size_t kMaximoDescricao = 242;
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kDescricao, kFim}));
}  // namespace leiaute_pdsnop

class TPersistenciaNaturezaOperacao : public TTabelaCatalogo<TPersistenciaNaturezaOperacao, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PDSNOP";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pdsnop::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// OBSERV.PD: one record per distinct observation text.
namespace leiaute_observ {
inline constexpr size_t kTamanho = 200;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo = depois(kExcluido, 4);  // u32, given at the insertion
inline constexpr TCampoRegistro kTexto = depois(kCodigo, 71);    // the first 70 characters
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kTexto, kFim}));
}  // namespace leiaute_observ

class TPersistenciaObservacao : public TTabelaCatalogo<TPersistenciaObservacao, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "OBSERV";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_observ::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PRDSVN.PD: one record per product; its code is the product's identity in every other table.
namespace leiaute_prdsvn {
inline constexpr size_t kTamanho = 512;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo = depois(kExcluido, 4);  // u32, given at the insertion
inline constexpr TCampoRegistro kCodigoItem = depois(kCodigo, 65);
inline constexpr TCampoRegistro kNcm = depois(kCodigoItem, 20);
inline constexpr TCampoRegistro kClasseItem{151, 1};
inline constexpr TCampoRegistro kUnidadeInventario = depois(kClasseItem, 11);
inline constexpr TCampoRegistro kAliquotaIpi = depois(kUnidadeInventario, 4);  // f32
inline constexpr TCampoRegistro kAliquotaIcms = depois(kAliquotaIpi, 4);       // f32
inline constexpr TCampoRegistro kReducaoBase = depois(kAliquotaIcms, 4);       // f32
inline constexpr TCampoRegistro kBaseIcmsSt = depois(kReducaoBase, 8);         // f64
inline constexpr TCampoRegistro kCodigoDnf = depois(kBaseIcmsSt, 4);
inline constexpr TCampoRegistro kFatorConversao = depois(kCodigoDnf, 8);         // f64
inline constexpr TCampoRegistro kCapacidadeVolume = depois(kFatorConversao, 4);  // f32
inline constexpr TCampoRegistro kUnidade = depois(kCapacidadeVolume, 10);
inline constexpr TCampoRegistro kCodigoBarras = depois(kUnidade, 25);
inline constexpr TCampoRegistro kCodigoAnterior = depois(kCodigoBarras, 4);  // u32, a product's code
inline constexpr TCampoRegistro kExIpi = depois(kCodigoAnterior, 5);
inline constexpr TCampoRegistro kCodigoServico = depois(kExIpi, 8);
inline constexpr TCampoRegistro kCodigoCombustivel = depois(kCodigoServico, 15);
inline constexpr TCampoRegistro kAliquotaIss = depois(kCodigoCombustivel, 8);  // f64
inline constexpr TCampoRegistro kAtividadeServico = depois(kAliquotaIss, 10);
// The PIS/COFINS classification that KESH keeps here; the cadastre writes it to PDSTB.
inline constexpr TCampoRegistro kTabelaPisCofins = depois(kAtividadeServico, 1);  // u8
inline constexpr TCampoRegistro kItemPisCofins = depois(kTabelaPisCofins, 2);     // u16
inline constexpr TCampoRegistro kTabelaReferencia = depois(kItemPisCofins, 1);    // u8
inline constexpr TCampoRegistro kGrupo = depois(kTabelaReferencia, 2);            // u16
inline constexpr TCampoRegistro kMemoGrupo = depois(kGrupo, 4);                   // u32 memo offset
inline constexpr TCampoRegistro kSubItemPisCofins = depois(kMemoGrupo, 10);
inline constexpr TCampoRegistro kFatorQuantidadePisCofins = depois(kSubItemPisCofins, 8);  // f64
inline constexpr TCampoRegistro kApuracaoPisCofins = depois(kFatorQuantidadePisCofins, 1);  // u8
inline constexpr TCampoRegistro kCreditoPresumido = depois(kApuracaoPisCofins, 1);          // u8
inline constexpr TCampoRegistro kCfopEcf = depois(kCreditoPresumido, 4);                    // u32
inline constexpr TCampoRegistro kCest{364, 4};                                              // u32
inline constexpr TCampoRegistro kDescricao = depois(kCest, 121);
inline constexpr TCampoRegistro kInicioValidade{500, 4};  // u32 AAAAMMDD
inline constexpr size_t kMaximoDescricao = 120;
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kCodigoItem, kNcm, kClasseItem, kUnidadeInventario,
                                       kAliquotaIpi, kAliquotaIcms, kReducaoBase, kBaseIcmsSt, kCodigoDnf,
                                       kFatorConversao, kCapacidadeVolume, kUnidade, kCodigoBarras, kCodigoAnterior,
                                       kExIpi, kCodigoServico, kCodigoCombustivel, kAliquotaIss, kAtividadeServico,
                                       kTabelaPisCofins, kItemPisCofins, kTabelaReferencia, kGrupo, kMemoGrupo,
                                       kSubItemPisCofins, kFatorQuantidadePisCofins, kApuracaoPisCofins,
                                       kCreditoPresumido, kCfopEcf, kCest, kDescricao, kInicioValidade, kFim}));
static_assert(kUnidade.posicao == 199 && kAliquotaIss.posicao == 266 && kTabelaPisCofins.posicao == 284 &&
              kMemoGrupo.posicao == 290 && kApuracaoPisCofins.posicao == 312 && kDescricao.posicao == 368);
}  // namespace leiaute_prdsvn

class TPersistenciaProduto : public TTabelaCatalogo<TPersistenciaProduto, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PRDSVN";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_prdsvn::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PDSTB.PD: the PIS/COFINS classification of a product from a period on.
namespace leiaute_pdstb {
inline constexpr size_t kTamanho = 126;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigoProduto = depois(kExcluido, 4);  // u32
inline constexpr TCampoRegistro kPeriodo = depois(kCodigoProduto, 4);   // u32 AAAAMM, the first it holds for
inline constexpr TCampoRegistro kTabela = depois(kPeriodo, 1);          // u8
inline constexpr TCampoRegistro kItem = depois(kTabela, 2);             // u16
inline constexpr TCampoRegistro kSubItem = depois(kItem, 10);
inline constexpr TCampoRegistro kFatorQuantidade = depois(kSubItem, 8);  // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigoProduto, kPeriodo, kTabela, kItem, kSubItem,
                                       kFatorQuantidade, kFim}));
}  // namespace leiaute_pdstb

class TPersistenciaProdutoPisCofins : public TTabelaCatalogo<TPersistenciaProdutoPisCofins, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PDSTB";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pdstb::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PSAJSN.PD: the Simples Nacional classification of a new product. A number
// as text may fill its three bytes; the field after it is written later.
namespace leiaute_psajsn {
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kReservado = depois(kExcluido, 4);      // u32, 0
inline constexpr TCampoRegistro kCodigoProduto = depois(kReservado, 4);  // u32
inline constexpr TCampoRegistro kPeriodo = depois(kCodigoProduto, 4);    // u32 AAAAMM
inline constexpr TCampoRegistro kClasse = depois(kPeriodo, 1);           // u8
inline constexpr TCampoRegistro kClasseTexto = depois(kClasse, 3, TRegraTexto::PodeEncher);
inline constexpr TCampoRegistro kImposto = depois(kClasseTexto, 1);  // u8
inline constexpr TCampoRegistro kImpostoTexto = depois(kImposto, 3, TRegraTexto::PodeEncher);
inline constexpr TCampoRegistro kTipo = depois(kImpostoTexto, 1);                   // u8
inline constexpr TCampoRegistro kAliquotaCofinsMono = depois(kTipo, 1);             // u8
inline constexpr TCampoRegistro kAliquotaPisMono = depois(kAliquotaCofinsMono, 1);  // u8
inline constexpr TCampoRegistro kImposto2 = depois(kAliquotaPisMono, 1);            // u8, the tax again
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kReservado, kCodigoProduto, kPeriodo, kClasse,
                                       kClasseTexto, kImposto, kImpostoTexto, kTipo, kAliquotaCofinsMono,
                                       kAliquotaPisMono, kImposto2, kFim}));
static_assert(kImpostoTexto.posicao == 19 && kImposto2.posicao == 25);
}  // namespace leiaute_psajsn

class TPersistenciaProdutoSimplesNacional : public TTabelaCatalogo<TPersistenciaProdutoSimplesNacional, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PSAJSN";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_psajsn::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// UNMED.PD: one record per unit of measure.
namespace leiaute_unmed {
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kUnidade = depois(kExcluido, 10, TRegraTexto::PodeEncher);  // as read
inline constexpr TCampoRegistro kDescricao = depois(kUnidade, 51);  // at most 50 characters
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kUnidade, kDescricao, kFim}));
}  // namespace leiaute_unmed

class TPersistenciaUnidade : public TTabelaCatalogo<TPersistenciaUnidade, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "UNMED";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_unmed::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
