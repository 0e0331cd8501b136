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
// Every later position is chained from these two bytes by depois, which places a field right after
// the one it is given. The flag is byte 1, so kCodigo starts at 2, kNome at 6, kNomeFantasia at
// 117, kCnpj at 228, kCpf at 248 and kIe at 265. A width changed here moves the fields after it in
// both participant records.
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kCodigo = depois<TCampoU32>(kExcluido);  // u32, given at the insertion
inline constexpr TCampoTexto kNome = depois(kCodigo, 111);
inline constexpr TCampoTexto kNomeFantasia = depois(kNome, 111);
inline constexpr TCampoTexto kCnpj = depois(kNomeFantasia, 20);
inline constexpr TCampoTexto kCpf = depois(kCnpj, 17);
// The shared head ends with this field, at byte 284. What follows is declared by the layout that
// uses the head.
inline constexpr TCampoTexto kIe = depois(kCpf, 20);
}  // namespace leiaute_participante

// CLIENTES.PD: one record per customer.
namespace leiaute_clientes {
using namespace leiaute_participante;
// The named fields stop at byte 916. The bytes from there to the closing one have no name here, so
// code that rewrites a record should carry them over from the record it read.
inline constexpr size_t kTamanho = 1926;
// The position is given outright because the chain breaks here: kIe ends at 284, and the 25 bytes
// from 285 to 309 are not described. Using depois(kIe, 31) would move the whole address block back
// to 285.
inline constexpr TCampoTexto kTipoLogradouro = TCampoTexto(310, 31);
inline constexpr TCampoTexto kEndereco = depois(kTipoLogradouro, 111);
inline constexpr TCampoTexto kNumero = depois(kEndereco, 11);
inline constexpr TCampoTexto kComplemento = depois(kNumero, 71);
inline constexpr TCampoTexto kBairro = depois(kComplemento, 71);
inline constexpr TCampoTexto kCep = depois(kBairro, 14);
inline constexpr TCampoTexto kTelefone = depois(kCep, 16);
inline constexpr TCampoTexto kEmail = depois(kTelefone, 121);
inline constexpr TCampoTexto kUf = depois(kEmail, 5);
inline constexpr TCampoTexto kMunicipio = depois(kUf, 71);  // the municipality's name
inline constexpr TCampoU32 kContaContabil = depois<TCampoU32>(kMunicipio);  // u32
// The position is fixed again because one byte is skipped: kContaContabil takes 832 to 835, so
// depois would give 836 instead of 837.
inline constexpr TCampoU32 kCaixaPostal = TCampoU32(837);  // u32
inline constexpr TCampoTexto kCepCaixaPostal = depois(kCaixaPostal, 14);
inline constexpr TCampoTexto kFax = depois(kCepCaixaPostal, 16);
inline constexpr TCampoTexto kSuframa = depois(kFax, 18);
inline constexpr TCampoU32 kCodigoMunicipio = depois<TCampoU32>(kSuframa);  // u32
// KESH's text of index 5; this system never writes it.
inline constexpr TCampoTexto kTextoIndice5 = depois(kCodigoMunicipio, 18);
inline constexpr TCampoTexto kCodigoPais = depois(kTextoIndice5, 6);  // the supplier record's room
// The position is derived from the record size, so a change of kTamanho moves the closing byte
// with it.
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// The layout is checked when compiling. The check sees just the fields in this list, so a field
// added above has to be added here too.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kNome, kNomeFantasia, kCnpj, kCpf, kIe,
                                       kTipoLogradouro, kEndereco, kNumero, kComplemento, kBairro, kCep, kTelefone,
                                       kEmail, kUf, kMunicipio, kContaContabil, kCaixaPostal, kCepCaixaPostal, kFax,
                                       kSuframa, kCodigoMunicipio, kTextoIndice5, kCodigoPais, kFim}));
// These pins catch a wrong width that still leaves a plausible layout. For example, kEmail starts
// at 635 and is 121 wide, which puts kUf at 756; one byte more in any field from kTipoLogradouro
// to kEmail would stop the build here.
static_assert(kUf.posicao == 756 && kTextoIndice5.posicao == 893 && kCodigoPais.posicao == 911);
}  // namespace leiaute_clientes

// Since it stands on TBaseComCaches, a change to the file is recorded when the table object is
// destroyed, not at the moment a record is written. How long the object lives therefore decides
// when the change becomes known.
class TPersistenciaCliente : public TTabelaCatalogo<TPersistenciaCliente, TBaseComCaches> {
 public:
  // Read by the inherited constructor through the Derivada parameter, so the member must keep this
  // exact name.
  static const TDefinicaoTabela kDefinicao;
  // Having this member satisfies TabelaDeUmArquivo, which enables the constructor that takes the
  // folder alone.
  static constexpr const char* kNome = "CLIENTES";
  // Having this member satisfies TabelaDeUmLeiaute: the size can then be left out when the table
  // is built, and a size passed explicitly is compared with this one. The cast is there because
  // the layout counts in size_t and the constructor takes int32_t.
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_clientes::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};

// PSFTCV.PD: one record per product and unit.
namespace leiaute_psftcv {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// This is the kCodigo of a PRDSVN record, which index 6 of that table finds.
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kExcluido);  // u32
inline constexpr TCampoTexto kUnidade = depois(kCodigoProduto, 10);
inline constexpr TCampoF64 kFatorConversao = depois<TCampoF64>(kUnidade);  // f64
// The text runs from 24 to 126 and so fills all the room before the closing byte at 127. A new
// field can't be added after it without taking bytes from it.
inline constexpr TCampoTexto kCodigoBarras = depois(kFatorConversao, 103);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The text has to be normalised before it is stored or searched for, since it is the table's sole
// key.
inline constexpr TCampoTexto kCodigo = depois(kExcluido, 25);  // the normalised code, the key
// Just the offset is in the record, at bytes 27 to 30. The text itself has to be fetched from the
// memo with it.
inline constexpr TCampoU32 kMemoTexto = depois<TCampoU32>(kCodigo);  // u32 memo offset of the text
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kMemoTexto, kFim}));
}  // namespace leiaute_infcmp

// Unlike the other tables declared here, it stands on plain TPersistencia, so destroying it
// records no change for watchers.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kCodigo = depois(kExcluido, 10);  // the normalised code, the key
// The field takes bytes 12 to 254 and leaves no free byte before the closing one at 255.
inline constexpr TCampoTexto kDescricao = depois(kCodigo, 243);  // at most 242 characters
// Both limits are one less than the width of their field, 10 and 243. They are separate constants,
// so a change of width has to be repeated here by hand.
inline constexpr size_t kMaximoCodigo = 9;
inline constexpr size_t kMaximoDescricao = 242;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kCodigo = depois<TCampoU32>(kExcluido);  // u32, given at the insertion
// Texts that agree in their first 70 characters are one observation for this table, because
// nothing of the rest is stored or keyed. A search has to cut its text to the same length first.
inline constexpr TCampoTexto kTexto = depois(kCodigo, 71);  // the first 70 characters
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kTexto, kFim}));
}  // namespace leiaute_observ

// The single index is on the text, so a record is found by what it says; its kCodigo has no index.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// Other tables store this number as their kCodigoProduto, so changing it in an existing record
// would cut the product off from its units and classifications.
inline constexpr TCampoU32 kCodigo = depois<TCampoU32>(kExcluido);  // u32, given at the insertion
inline constexpr TCampoTexto kCodigoItem = depois(kCodigo, 65);
inline constexpr TCampoTexto kNcm = depois(kCodigoItem, 20);
// The position is given outright because kNcm ends at 90 and the 60 bytes from 91 to 150 are not
// described.
inline constexpr TCampoU8 kClasseItem = TCampoU8(151);
inline constexpr TCampoTexto kUnidadeInventario = depois(kClasseItem, 11);
inline constexpr TCampoF32 kAliquotaIpi = depois<TCampoF32>(kUnidadeInventario);  // f32
inline constexpr TCampoF32 kAliquotaIcms = depois<TCampoF32>(kAliquotaIpi);  // f32
inline constexpr TCampoF32 kReducaoBase = depois<TCampoF32>(kAliquotaIcms);  // f32
// The fields are packed without alignment: this f64 starts at byte 175. Its bytes have to be
// copied in and out, since reading them through a double pointer would be undefined behaviour.
inline constexpr TCampoF64 kBaseIcmsSt = depois<TCampoF64>(kReducaoBase);  // f64
inline constexpr TCampoTexto kCodigoDnf = depois(kBaseIcmsSt, 4);
inline constexpr TCampoF64 kFatorConversao = depois<TCampoF64>(kCodigoDnf);  // f64
inline constexpr TCampoF32 kCapacidadeVolume = depois<TCampoF32>(kFatorConversao);  // f32
inline constexpr TCampoTexto kUnidade = depois(kCapacidadeVolume, 10);
inline constexpr TCampoTexto kCodigoBarras = depois(kUnidade, 25);
// This points to another record of the same table, which index 6 finds by its kCodigo.
inline constexpr TCampoU32 kCodigoAnterior = depois<TCampoU32>(kCodigoBarras);  // u32, a product's code
inline constexpr TCampoTexto kExIpi = depois(kCodigoAnterior, 5);
inline constexpr TCampoTexto kCodigoServico = depois(kExIpi, 8);
inline constexpr TCampoTexto kCodigoCombustivel = depois(kCodigoServico, 15);
inline constexpr TCampoF64 kAliquotaIss = depois<TCampoF64>(kCodigoCombustivel);  // f64
inline constexpr TCampoTexto kAtividadeServico = depois(kAliquotaIss, 10);
// The PIS/COFINS classification that KESH keeps here; the cadastre writes it to PDSTB.
inline constexpr TCampoU8 kTabelaPisCofins = depois<TCampoU8>(kAtividadeServico);  // u8
inline constexpr TCampoU16 kItemPisCofins = depois<TCampoU16>(kTabelaPisCofins);  // u16
inline constexpr TCampoU8 kTabelaReferencia = depois<TCampoU8>(kItemPisCofins);  // u8
inline constexpr TCampoU16 kGrupo = depois<TCampoU16>(kTabelaReferencia);  // u16
// As in INFCMP, the record holds just the offset of the content in the memo.
inline constexpr TCampoU32 kMemoGrupo = depois<TCampoU32>(kGrupo);  // u32 memo offset
inline constexpr TCampoTexto kSubItemPisCofins = depois(kMemoGrupo, 10);
inline constexpr TCampoF64 kFatorQuantidadePisCofins = depois<TCampoF64>(kSubItemPisCofins);  // f64
inline constexpr TCampoU8 kApuracaoPisCofins = depois<TCampoU8>(kFatorQuantidadePisCofins);  // u8
inline constexpr TCampoU8 kCreditoPresumido = depois<TCampoU8>(kApuracaoPisCofins);  // u8
inline constexpr TCampoU32 kCfopEcf = depois<TCampoU32>(kCreditoPresumido);  // u32
// The chain restarts here: kCfopEcf ends at 317, and the 46 bytes from 318 to 363 are not
// described.
inline constexpr TCampoU32 kCest = TCampoU32(364);  // u32
inline constexpr TCampoTexto kDescricao = depois(kCest, 121);
// The position is fixed because kDescricao ends at 488 and 11 undescribed bytes follow. The date
// is one number, so 1 March 2024 is 20240301, and comparing two such numbers compares the dates.
inline constexpr TCampoDataRegistro kInicioValidade = TCampoDataRegistro(500);  // u32 AAAAMMDD
// One less than the 121 bytes of kDescricao; the two have to be changed together.
inline constexpr size_t kMaximoDescricao = 120;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kCodigoItem, kNcm, kClasseItem, kUnidadeInventario,
                                       kAliquotaIpi, kAliquotaIcms, kReducaoBase, kBaseIcmsSt, kCodigoDnf,
                                       kFatorConversao, kCapacidadeVolume, kUnidade, kCodigoBarras, kCodigoAnterior,
                                       kExIpi, kCodigoServico, kCodigoCombustivel, kAliquotaIss, kAtividadeServico,
                                       kTabelaPisCofins, kItemPisCofins, kTabelaReferencia, kGrupo, kMemoGrupo,
                                       kSubItemPisCofins, kFatorQuantidadePisCofins, kApuracaoPisCofins,
                                       kCreditoPresumido, kCfopEcf, kCest, kDescricao, kInicioValidade, kFim}));
// The pins are spread along the chain, so a wrong width stops the build near the field that caused
// it. For example, kCodigoBarras starts at 209, and its 25 bytes and the five fields after it lead
// to kAliquotaIss at 266.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kExcluido);  // u32
// A record holds until a later one replaces it. With records for 202301 and 202401, the month
// 202306 falls under 202301, so a search for the exact month isn't enough: the latest period not
// after it is needed.
inline constexpr TCampoU32 kPeriodo = depois<TCampoU32>(kCodigoProduto);  // u32 AAAAMM, the first it holds for
inline constexpr TCampoU8 kTabela = depois<TCampoU8>(kPeriodo);  // u8
inline constexpr TCampoU16 kItem = depois<TCampoU16>(kTabela);  // u16
inline constexpr TCampoTexto kSubItem = depois(kItem, 10);
inline constexpr TCampoF64 kFatorQuantidade = depois<TCampoF64>(kSubItem);  // f64
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigoProduto, kPeriodo, kTabela, kItem, kSubItem,
                                       kFatorQuantidade, kFim}));
}  // namespace leiaute_pdstb

// Several records of one product are normal here, one for each period in which its classification
// changed. Code that wants a single answer has to choose by period.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// It keeps its four bytes in the chain, so kCodigoProduto starts at 6 here and not at 2 as in
// PDSTB.
inline constexpr TCampoU32 kReservado = depois<TCampoU32>(kExcluido);  // u32, 0
inline constexpr TCampoU32 kCodigoProduto = depois<TCampoU32>(kReservado);  // u32
inline constexpr TCampoU32 kPeriodo = depois<TCampoU32>(kCodigoProduto);  // u32 AAAAMM
inline constexpr TCampoU8 kClasse = depois<TCampoU8>(kPeriodo);  // u8
// The text takes bytes 15 to 17, so a number such as 255 leaves no spare byte. Write kImposto, at
// byte 18, after this text, and read the text by its width.
inline constexpr TCampoTexto kClasseTexto = depois(kClasse, 3, TRegraTexto::PodeEncher);
inline constexpr TCampoU8 kImposto = depois<TCampoU8>(kClasseTexto);  // u8
// The text takes bytes 19 to 21, but the first segment of index 4 reads four bytes from 19 and so
// includes kTipo at 22. Two records with the same tax text and a different kTipo therefore get
// different keys, and a search must supply all four bytes.
inline constexpr TCampoTexto kImpostoTexto = depois(kImposto, 3, TRegraTexto::PodeEncher);
inline constexpr TCampoU8 kTipo = depois<TCampoU8>(kImpostoTexto);  // u8
inline constexpr TCampoU8 kAliquotaCofinsMono = depois<TCampoU8>(kTipo);  // u8
inline constexpr TCampoU8 kAliquotaPisMono = depois<TCampoU8>(kAliquotaCofinsMono);  // u8
// Index 4 takes its last segment from this copy and not from kImposto, so both have to be written
// with the same tax.
inline constexpr TCampoU8 kImposto2 = depois<TCampoU8>(kAliquotaPisMono);  // u8, the tax again
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kReservado, kCodigoProduto, kPeriodo, kClasse,
                                       kClasseTexto, kImposto, kImpostoTexto, kTipo, kAliquotaCofinsMono,
                                       kAliquotaPisMono, kImposto2, kFim}));
// Index 4 depends on both positions: its first segment starts at 19 and its last is the byte at
// 25.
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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The rule lets a unit take all 10 bytes, from 2 to 11, and kDescricao starts right after it. A
// reader must stop at the width and not look for an end mark.
inline constexpr TCampoTexto kUnidade = depois(kExcluido, 10, TRegraTexto::PodeEncher);  // as read
// Index 2 cuts its key at 50, which is this width less one. If the field grows, that number has to
// be reconsidered.
inline constexpr TCampoTexto kDescricao = depois(kUnidade, 51);  // at most 50 characters
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kUnidade, kDescricao, kFim}));
}  // namespace leiaute_unmed

// Index 1 is keyed on the unit without normalisation, so a search must pass the unit exactly as it
// was stored.
class TPersistenciaUnidade : public TTabelaCatalogo<TPersistenciaUnidade, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "UNMED";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_unmed::kTamanho);
  using TTabelaCatalogo::TTabelaCatalogo;
};
