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
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kCnpj = TCampoTexto(2, 20);  // CNPJ or CPF as the import file gives it
inline constexpr TCampoTexto kPasta = TCampoTexto(22, 201);  // the company folder, a Windows path
inline constexpr TCampoU8 kSistemaOrigem = TCampoU8(223);
inline constexpr TCampoU8 kOpcaoInterligacao = TCampoU8(224);
inline constexpr TCampoU8 kModoDataBloqueio = TCampoU8(225);
inline constexpr TCampoU8 kOpcaoInterligacao2 = TCampoU8(235);
inline constexpr TCampoU8 kOpcaoInterligacao3 = TCampoU8(236);
inline constexpr TCampoU8 kOpcaoInterligacao4 = TCampoU8(241);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCnpj, kPasta, kSistemaOrigem, kOpcaoInterligacao,
                                       kModoDataBloqueio, kOpcaoInterligacao2, kOpcaoInterligacao3,
                                       kOpcaoInterligacao4, kFim}));
}  // namespace leiaute_confint

// SVCDATAS.PD (company folder): only the first record is read.
namespace leiaute_svcdatas {
inline constexpr const char* kNomeArquivo = "SVCDATAS.PD";
inline constexpr size_t kTamanho = 263;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kDataBloqueio = TCampoU32(4);  // u32 AAAAMMDD
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kDataBloqueio, kFim}));
}  // namespace leiaute_svcdatas

// CFOP.PD (base folder).
namespace leiaute_cfop {
inline constexpr const char* kNomeArquivo = "CFOP.PD";
inline constexpr size_t kTamanho = 303;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kCodigo = TCampoU32(2);  // u32
inline constexpr TCampoU32 kBloqueio = TCampoU32(115);  // u32, 0 for a listed CFOP
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kBloqueio, kFim}));
}  // namespace leiaute_cfop

// CSTICMS.PD and CSTIPI.PD (base folder): the code in decimal digits.
namespace leiaute_cst {
inline constexpr const char* kNomeArquivoIcms = "CSTICMS.PD";
inline constexpr const char* kNomeArquivoIpi = "CSTIPI.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kCodigo = TCampoTexto(2, 125);  // text
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kFim}));
}  // namespace leiaute_cst

// MUNICIP.PD (base folder).
namespace leiaute_municip {
inline constexpr const char* kNomeArquivo = "MUNICIP.PD";
inline constexpr size_t kTamanho = 211;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kUf = TCampoTexto(2, 13);
inline constexpr TCampoTexto kCodigo = TCampoTexto(15, 10);  // KESH's own code
inline constexpr TCampoTexto kCodigoSecundario = TCampoTexto(25, 10);
inline constexpr TCampoTexto kNome = TCampoTexto(35, 75);
inline constexpr TCampoTexto kCodigoIbge = TCampoTexto(110, 100);  // possibly written with '-'
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kUf, kCodigo, kCodigoSecundario, kNome, kCodigoIbge,
                                       kFim}));
}  // namespace leiaute_municip

// EQSMPND.PD (company folder): the Simples Nacional framing by period.
namespace leiaute_eqsmpnd {
inline constexpr const char* kNomeArquivo = "EQSMPND.PD";
inline constexpr size_t kTamanho = 300;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kPeriodo = TCampoU32(2);  // u32 AAAAMM, in effect from
inline constexpr TCampoU8 kEnquadramento = TCampoU8(6);  // 1 Simples Nacional, 2 neither it nor MEI
inline constexpr TCampoU8 kMei = TCampoU8(47);           // 2 or 3 = MEI
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kEnquadramento, kMei, kFim}));
}  // namespace leiaute_eqsmpnd

// ALFED.PD (company folder): the federal rates by period.
namespace leiaute_alfed {
inline constexpr const char* kNomeArquivo = "ALFED.PD";
inline constexpr size_t kTamanho = 200;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kPeriodo = TCampoU32(2);  // u32 AAAAMM, in effect from
inline constexpr TCampoF32 kPis = TCampoF32(6);      // float, percent
inline constexpr TCampoF32 kCofins = TCampoF32(10);  // float, percent
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kPis, kCofins, kFim}));
}  // namespace leiaute_alfed

// EMPRAPAR.PD (company folder): the company parameters by date.
namespace leiaute_emprapar {
inline constexpr const char* kNomeArquivo = "EMPRAPAR.PD";
inline constexpr size_t kTamanho = 179;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kData = TCampoU32(6);  // u32 AAAAMMDD, in effect from
inline constexpr TCampoU8 kParametroSped = TCampoU8(79);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kData, kParametroSped, kFim}));
}  // namespace leiaute_emprapar

// CAJSPED.PD (base folder): the ICMS adjustment codes.
namespace leiaute_cajsped {
inline constexpr const char* kNomeArquivo = "CAJSPED.PD";
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kCodigo = TCampoTexto(2, 125);
inline constexpr TCampoU8 kTipo = TCampoU8(127);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kTipo, kFim}));
}  // namespace leiaute_cajsped

// CFGCT.PD (company folder): the accounting configuration.
namespace leiaute_cfgct {
inline constexpr const char* kNomeArquivo = "CFGCT.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU8 kTipo = TCampoU8(6);            // 0 cash account, 11 retention account
inline constexpr TCampoU32 kContaCaixa = TCampoU32(8);  // u32, for type 0
inline constexpr TCampoU32 kContaRetencoes = TCampoU32(12);  // u32, for type 11
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
inline constexpr unsigned kTipoCaixa = 0;
inline constexpr unsigned kTipoRetencoes = 11;
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kTipo, kContaCaixa, kContaRetencoes, kFim}));
}  // namespace leiaute_cfgct
