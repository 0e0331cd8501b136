// The record layouts of KESH's configuration and code tables that the company
// data reads: every field as {offset, width} in record order, checked at
// compile time to lie inside the record's frame without overlapping. Readers
// and the test writers name these fields; no offset is written twice.
#pragma once

#include <cstddef>
#include <initializer_list>

// One field of a KESH record: its first byte and the bytes it takes.
struct TCampoKesh {
  size_t posicao;
  size_t largura;
  constexpr size_t Fim() const { return posicao + largura; }
};

// Fields given in record order, each after the one before it, none before the
// deleted flag (byte 1) and none on the closing '*' (the last byte).
constexpr bool camposKeshEmOrdem(size_t tamanho, std::initializer_list<TCampoKesh> campos) {
  size_t livre = 1;
  for (const TCampoKesh& c : campos) {
    if (c.largura == 0 || c.posicao < livre || c.Fim() > tamanho - 1) return false;
    livre = c.Fim();
  }
  return true;
}

// The frame that every record shares.
namespace moldura_kesh {
inline constexpr size_t kInicio = 0;  // '*'
inline constexpr TCampoKesh kExcluido{1, 1};  // 0 = live
}  // namespace moldura_kesh

// CONFINT.PD (general data folder): the companies enabled for the interlink.
namespace layout_confint {
inline constexpr const char* kNomeArquivo = "CONFINT.PD";
inline constexpr size_t kTamanho = 303;
inline constexpr TCampoKesh kCnpj{2, 20};      // CNPJ or CPF as the import file gives it
inline constexpr TCampoKesh kPasta{22, 201};   // the company folder, a Windows path
inline constexpr TCampoKesh kSistemaOrigem{223, 1};
inline constexpr TCampoKesh kOpcaoInterligacao{224, 1};
inline constexpr TCampoKesh kModoDataBloqueio{225, 1};
inline constexpr TCampoKesh kOpcaoInterligacao2{235, 1};
inline constexpr TCampoKesh kOpcaoInterligacao3{236, 1};
inline constexpr TCampoKesh kOpcaoInterligacao4{241, 1};
static_assert(camposKeshEmOrdem(kTamanho, {moldura_kesh::kExcluido, kCnpj, kPasta, kSistemaOrigem,
                                           kOpcaoInterligacao, kModoDataBloqueio, kOpcaoInterligacao2,
                                           kOpcaoInterligacao3, kOpcaoInterligacao4}));
}  // namespace layout_confint

// SVCDATAS.PD (company folder): only the first record is read.
namespace layout_svcdatas {
inline constexpr const char* kNomeArquivo = "SVCDATAS.PD";
inline constexpr size_t kTamanho = 263;
inline constexpr TCampoKesh kDataBloqueio{4, 4};  // u32 AAAAMMDD
static_assert(camposKeshEmOrdem(kTamanho, {kDataBloqueio}));
}  // namespace layout_svcdatas

// CFOP.PD (base folder).
namespace layout_cfop {
inline constexpr const char* kNomeArquivo = "CFOP.PD";
inline constexpr size_t kTamanho = 303;
inline constexpr TCampoKesh kCodigo{2, 4};      // u32
inline constexpr TCampoKesh kBloqueio{115, 4};  // u32, 0 for a listed CFOP
static_assert(camposKeshEmOrdem(kTamanho, {kCodigo, kBloqueio}));
}  // namespace layout_cfop

// CSTICMS.PD and CSTIPI.PD (base folder): the code in decimal digits.
namespace layout_cst {
inline constexpr const char* kNomeArquivoIcms = "CSTICMS.PD";
inline constexpr const char* kNomeArquivoIpi = "CSTIPI.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoKesh kCodigo{2, 125};  // text
static_assert(camposKeshEmOrdem(kTamanho, {kCodigo}));
}  // namespace layout_cst

// MUNICIP.PD (base folder).
namespace layout_municipio {
inline constexpr const char* kNomeArquivo = "MUNICIP.PD";
inline constexpr size_t kTamanho = 211;
inline constexpr TCampoKesh kUf{2, 13};
inline constexpr TCampoKesh kCodigo{15, 10};  // KESH's own code
inline constexpr TCampoKesh kCodigoSecundario{25, 10};
inline constexpr TCampoKesh kNome{35, 75};
inline constexpr TCampoKesh kCodigoIbge{110, 100};  // possibly written with '-'
static_assert(camposKeshEmOrdem(kTamanho, {kUf, kCodigo, kCodigoSecundario, kNome, kCodigoIbge}));
}  // namespace layout_municipio

// UNMED.PD (company folder); the unit table's index 1 is the code, 2 the description.
namespace layout_unidade {
inline constexpr const char* kNome = "UNMED";
inline constexpr const char* kNomeArquivo = "UNMED.PD";
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoKesh kCodigo{2, 10};
inline constexpr TCampoKesh kDescricao{12, 50};
static_assert(camposKeshEmOrdem(kTamanho, {kCodigo, kDescricao}));
}  // namespace layout_unidade

// PRDSVN.PD (company folder); the product table's index 1 is the code.
namespace layout_produto {
inline constexpr const char* kNome = "PRDSVN";
inline constexpr const char* kNomeArquivo = "PRDSVN.PD";
inline constexpr size_t kTamanho = 512;
inline constexpr TCampoKesh kSequencial{2, 4};  // u32
inline constexpr TCampoKesh kCodigo{6, 65};
static_assert(camposKeshEmOrdem(kTamanho, {kSequencial, kCodigo}));
}  // namespace layout_produto

// EQSMPND.PD (company folder): the Simples Nacional framing by period.
namespace layout_enquadramento {
inline constexpr const char* kNomeArquivo = "EQSMPND.PD";
inline constexpr size_t kTamanho = 300;
inline constexpr TCampoKesh kPeriodo{2, 4};        // u32 AAAAMM, in effect from
inline constexpr TCampoKesh kEnquadramento{6, 1};  // 1 Simples Nacional, 2 neither it nor MEI
inline constexpr TCampoKesh kMei{47, 1};           // 2 or 3 = MEI
static_assert(camposKeshEmOrdem(kTamanho, {moldura_kesh::kExcluido, kPeriodo, kEnquadramento, kMei}));
}  // namespace layout_enquadramento

// ALFED.PD (company folder): the federal rates by period.
namespace layout_aliquotas {
inline constexpr const char* kNomeArquivo = "ALFED.PD";
inline constexpr size_t kTamanho = 200;
inline constexpr TCampoKesh kPeriodo{2, 4};  // u32 AAAAMM, in effect from
inline constexpr TCampoKesh kPis{6, 4};      // float, percent
inline constexpr TCampoKesh kCofins{10, 4};  // float, percent
static_assert(camposKeshEmOrdem(kTamanho, {kPeriodo, kPis, kCofins}));
}  // namespace layout_aliquotas

// EMPRAPAR.PD (company folder): the company parameters by date.
namespace layout_parametros {
inline constexpr const char* kNomeArquivo = "EMPRAPAR.PD";
inline constexpr size_t kTamanho = 179;
inline constexpr TCampoKesh kData{6, 4};            // u32 AAAAMMDD, in effect from
inline constexpr TCampoKesh kParametroSped{79, 1};
static_assert(camposKeshEmOrdem(kTamanho, {moldura_kesh::kExcluido, kData, kParametroSped}));
}  // namespace layout_parametros

// CAJSPED.PD (base folder): the ICMS adjustment codes.
namespace layout_ajuste {
inline constexpr const char* kNomeArquivo = "CAJSPED.PD";
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoKesh kCodigo{2, 125};
inline constexpr TCampoKesh kTipo{127, 1};
static_assert(camposKeshEmOrdem(kTamanho, {kCodigo, kTipo}));
}  // namespace layout_ajuste

// CFGCT.PD (company folder): the accounting configuration.
namespace layout_contabil {
inline constexpr const char* kNomeArquivo = "CFGCT.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoKesh kTipo{6, 1};  // 0 cash account, 11 retention account
inline constexpr TCampoKesh kContaCaixa{8, 4};      // u32, for type 0
inline constexpr TCampoKesh kContaRetencoes{12, 4};  // u32, for type 11
inline constexpr unsigned kTipoCaixa = 0;
inline constexpr unsigned kTipoRetencoes = 11;
static_assert(camposKeshEmOrdem(kTamanho, {moldura_kesh::kExcluido, kTipo, kContaCaixa, kContaRetencoes}));
}  // namespace layout_contabil
