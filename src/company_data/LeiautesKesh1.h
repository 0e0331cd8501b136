// The record layouts of KESH's configuration and code tables that the company
// data reads and no table class of this system writes: every field as
// {offset, width} in record order, inside the record's frame, checked at
// compile time. Readers and the test writers name these fields; no offset is
// written twice. The unit and product tables (UNMED, PRDSVN) have their
// layouts with their table classes.
#pragma once

#include <cstddef>

#include "Registro1.h"

// CONFINT.PD (general data folder): the companies enabled for the interlink.
namespace leiaute_confint {
inline constexpr const char* kNomeArquivo = "CONFINT.PD";
inline constexpr size_t kTamanho = 303;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCnpj{2, 20};     // CNPJ or CPF as the import file gives it
inline constexpr TCampoRegistro kPasta{22, 201};  // the company folder, a Windows path
inline constexpr TCampoRegistro kSistemaOrigem{223, 1};
inline constexpr TCampoRegistro kOpcaoInterligacao{224, 1};
inline constexpr TCampoRegistro kModoDataBloqueio{225, 1};
inline constexpr TCampoRegistro kOpcaoInterligacao2{235, 1};
inline constexpr TCampoRegistro kOpcaoInterligacao3{236, 1};
inline constexpr TCampoRegistro kOpcaoInterligacao4{241, 1};
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCnpj, kPasta, kSistemaOrigem, kOpcaoInterligacao,
                                       kModoDataBloqueio, kOpcaoInterligacao2, kOpcaoInterligacao3,
                                       kOpcaoInterligacao4, kFim}));
}  // namespace leiaute_confint

// SVCDATAS.PD (company folder): only the first record is read.
namespace leiaute_svcdatas {
inline constexpr const char* kNomeArquivo = "SVCDATAS.PD";
inline constexpr size_t kTamanho = 263;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kDataBloqueio{4, 4};  // u32 AAAAMMDD
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kDataBloqueio, kFim}));
}  // namespace leiaute_svcdatas

// CFOP.PD (base folder).
namespace leiaute_cfop {
inline constexpr const char* kNomeArquivo = "CFOP.PD";
inline constexpr size_t kTamanho = 303;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo{2, 4};      // u32
inline constexpr TCampoRegistro kBloqueio{115, 4};  // u32, 0 for a listed CFOP
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kBloqueio, kFim}));
}  // namespace leiaute_cfop

// CSTICMS.PD and CSTIPI.PD (base folder): the code in decimal digits.
namespace leiaute_cst {
inline constexpr const char* kNomeArquivoIcms = "CSTICMS.PD";
inline constexpr const char* kNomeArquivoIpi = "CSTIPI.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo{2, 125};  // text
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kFim}));
}  // namespace leiaute_cst

// MUNICIP.PD (base folder).
namespace leiaute_municip {
inline constexpr const char* kNomeArquivo = "MUNICIP.PD";
inline constexpr size_t kTamanho = 211;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kUf{2, 13};
inline constexpr TCampoRegistro kCodigo{15, 10};  // KESH's own code
inline constexpr TCampoRegistro kCodigoSecundario{25, 10};
inline constexpr TCampoRegistro kNome{35, 75};
inline constexpr TCampoRegistro kCodigoIbge{110, 100};  // possibly written with '-'
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kUf, kCodigo, kCodigoSecundario, kNome, kCodigoIbge,
                                       kFim}));
}  // namespace leiaute_municip

// EQSMPND.PD (company folder): the Simples Nacional framing by period.
namespace leiaute_eqsmpnd {
inline constexpr const char* kNomeArquivo = "EQSMPND.PD";
inline constexpr size_t kTamanho = 300;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kPeriodo{2, 4};        // u32 AAAAMM, in effect from
inline constexpr TCampoRegistro kEnquadramento{6, 1};  // 1 Simples Nacional, 2 neither it nor MEI
inline constexpr TCampoRegistro kMei{47, 1};           // 2 or 3 = MEI
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kEnquadramento, kMei, kFim}));
}  // namespace leiaute_eqsmpnd

// ALFED.PD (company folder): the federal rates by period.
namespace leiaute_alfed {
inline constexpr const char* kNomeArquivo = "ALFED.PD";
inline constexpr size_t kTamanho = 200;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kPeriodo{2, 4};  // u32 AAAAMM, in effect from
inline constexpr TCampoRegistro kPis{6, 4};      // float, percent
inline constexpr TCampoRegistro kCofins{10, 4};  // float, percent
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kPis, kCofins, kFim}));
}  // namespace leiaute_alfed

// EMPRAPAR.PD (company folder): the company parameters by date.
namespace leiaute_emprapar {
inline constexpr const char* kNomeArquivo = "EMPRAPAR.PD";
inline constexpr size_t kTamanho = 179;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kData{6, 4};  // u32 AAAAMMDD, in effect from
inline constexpr TCampoRegistro kParametroSped{79, 1};
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kData, kParametroSped, kFim}));
}  // namespace leiaute_emprapar

// CAJSPED.PD (base folder): the ICMS adjustment codes.
namespace leiaute_cajsped {
inline constexpr const char* kNomeArquivo = "CAJSPED.PD";
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigo{2, 125};
inline constexpr TCampoRegistro kTipo{127, 1};
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kTipo, kFim}));
}  // namespace leiaute_cajsped

// CFGCT.PD (company folder): the accounting configuration.
namespace leiaute_cfgct {
inline constexpr const char* kNomeArquivo = "CFGCT.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kTipo{6, 1};            // 0 cash account, 11 retention account
inline constexpr TCampoRegistro kContaCaixa{8, 4};      // u32, for type 0
inline constexpr TCampoRegistro kContaRetencoes{12, 4};  // u32, for type 11
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
inline constexpr unsigned kTipoCaixa = 0;
inline constexpr unsigned kTipoRetencoes = 11;
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kTipo, kContaCaixa, kContaRetencoes, kFim}));
}  // namespace leiaute_cfgct
