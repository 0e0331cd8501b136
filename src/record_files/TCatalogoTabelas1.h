// The KESH tables this system writes: one class per record file, each its
// index definitions (a table of data, naming the fields of the record layout
// where the layout is declared) and the index its searches start with. A
// table's record layout is declared once, here, above its class: its size and
// every field as {offset, width} in record order, checked at compile time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Registro1.h"
#include "TCache1.h"
#include "TIndice1.h"
#include "TPersistencia1.h"


// Base of the tables whose files KESH watches for changes: their destruction
// records the change. kComCaches tells which classes stand on it.
using TBaseComCaches = TPersistenciaComCaches;

class TPersistenciaAjusteIcms : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaAjusteIcms(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// CMBSBC.PD: one record per pump nozzle.
namespace leiaute_cmbsbc {
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumeroBomba = depois(kExcluido, 4);      // u32
inline constexpr TCampoRegistro kNumeroBico = depois(kNumeroBomba, 4);    // u32
inline constexpr TCampoRegistro kCodigoProduto = depois(kNumeroBico, 4);  // u32
inline constexpr TCampoRegistro kNumeroTanque = depois(kCodigoProduto, 109);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kNumeroBico, kCodigoProduto, kNumeroTanque,
                                       kFim}));
}  // namespace leiaute_cmbsbc

class TPersistenciaBico : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSBC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsbc::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaBico(const std::string& pasta, const std::string& nome = kNome,
                             int32_t tamanhoRegistro = kTamanho);
};

// CMBSBB.PD: one record per fuel pump.
namespace leiaute_cmbsbb {
inline constexpr size_t kTamanho = 260;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);  // u32, the pump's number
inline constexpr TCampoRegistro kSerie = depois(kNumero, 40);
inline constexpr TCampoRegistro kFabricante = depois(kSerie, 70);
inline constexpr TCampoRegistro kModelo = depois(kFabricante, 60);
inline constexpr TCampoRegistro kTipoMedicao = depois(kModelo, 1);  // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kSerie, kFabricante, kModelo, kTipoMedicao, kFim}));
}  // namespace leiaute_cmbsbb

class TPersistenciaBomba : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSBB";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbsbb::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaBomba(const std::string& pasta, const std::string& nome = kNome,
                              int32_t tamanhoRegistro = kTamanho);
};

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

class TPersistenciaCliente : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CLIENTES";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_clientes::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaCliente(const std::string& pasta, const std::string& nome = kNome,
                                int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaCupomFiscalReferenciado : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaCupomFiscalReferenciado(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// The head every detail record of a booked document shares: the framing and
// the number of the master (or parent) record it belongs to.
namespace leiaute_detalhe {
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kLancamento = depois(kExcluido, 4);  // u32, the key
}  // namespace leiaute_detalhe

// ENTDIC + year: the ICMS of one rate of a booked purchase.
namespace leiaute_entdic {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 79;
inline constexpr TCampoRegistro kReservado1 = depois(kLancamento, 4);     // u32, 0
inline constexpr TCampoRegistro kReservado2 = depois(kReservado1, 4);     // u32, 0
inline constexpr TCampoRegistro kValorReservado = depois(kReservado2, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kValorReservado, 8);  // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kVL_BC_ICMS, 8);       // f64
inline constexpr TCampoRegistro kVL_ICMS = depois(kALIQ_ICMS, 8);          // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kReservado1, kReservado2, kValorReservado,
                                       kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kFim}));
static_assert(kVL_BC_ICMS.posicao == 22 && kVL_ICMS.posicao == 38);
}  // namespace leiaute_entdic

// ENTDVC + year: one accounting-split line of a booked purchase.
namespace leiaute_entdvc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 86;
inline constexpr TCampoRegistro kVL_CONT = depois(kLancamento, 8);          // f64
inline constexpr TCampoRegistro kContaDebito = depois(kVL_CONT, 4);         // u32
inline constexpr TCampoRegistro kDESCR = depois(kContaDebito, 51);
inline constexpr TCampoRegistro kContaCredito = depois(kDESCR, 4);          // u32
inline constexpr TCampoRegistro kCEN_CUST_DEB = depois(kContaCredito, 2);   // u16
inline constexpr TCampoRegistro kCEN_CUST_CRED = depois(kCEN_CUST_DEB, 2);  // u16
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kVL_CONT, kContaDebito, kDESCR,
                                       kContaCredito, kCEN_CUST_DEB, kCEN_CUST_CRED, kFim}));
static_assert(kContaCredito.posicao == 69 && kCEN_CUST_CRED.posicao == 75);
}  // namespace leiaute_entdvc

// ENTDRT + year: one retention of a booked purchase.
namespace leiaute_entdrt {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 70;
inline constexpr TCampoRegistro kTIP_RET = depois(kLancamento, 1);   // u8
inline constexpr TCampoRegistro kTIP_RET2 = depois(kTIP_RET, 1);     // u8, the same again
inline constexpr TCampoRegistro kVL_BC_RET = depois(kTIP_RET2, 8);   // f64
inline constexpr TCampoRegistro kALIQ_RET = depois(kVL_BC_RET, 8);   // f64
inline constexpr TCampoRegistro kVL_RET = depois(kALIQ_RET, 8);      // f64
inline constexpr TCampoRegistro kConta = depois(kVL_RET, 4);         // u32
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTIP_RET, kTIP_RET2, kVL_BC_RET, kALIQ_RET,
                                       kVL_RET, kConta, kFim}));
static_assert(kConta.posicao == 32);
}  // namespace leiaute_entdrt

// ENTASN + year: the Simples Nacional split of a booked purchase, one record
// of slots by split class c (0 to 9) and detail tax t (0 to 7).
namespace leiaute_entasn {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 768;
inline constexpr int32_t kClasses = 10;
inline constexpr int32_t kImpostos = 8;
inline constexpr TCampoRegistro kSomasClasse = depois(kLancamento, 8 * kClasses);  // f64 per class
inline constexpr TCampoRegistro kLetrasClasse{127, 2 * kClasses};                 // a letter per class
inline constexpr TCampoRegistro kLetrasTipo{167, 40 * kImpostos};  // a letter per tax and class
inline constexpr TCampoRegistro kSomasDetalhe = depois(kLetrasTipo, 8 * kClasses);   // f64 per class
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kSomasClasse, kLetrasClasse, kLetrasTipo,
                                       kSomasDetalhe, kFim}));
static_assert(kLetrasTipo.posicao == 167 && kSomasDetalhe.posicao == 487);
// The slots of one class (and tax); a letter's room holds it and its NUL.
constexpr TCampoRegistro somaClasse(int32_t c) { return {kSomasClasse.posicao + 8 * static_cast<size_t>(c), 8}; }
constexpr TCampoRegistro letraClasse(int32_t c) { return {kLetrasClasse.posicao + 2 * static_cast<size_t>(c), 2}; }
constexpr TCampoRegistro letraTipo(int32_t t, int32_t c) {
  return {kLetrasTipo.posicao + 40 * static_cast<size_t>(t) + 2 * static_cast<size_t>(c), 2};
}
constexpr TCampoRegistro somaDetalhe(int32_t c) { return {kSomasDetalhe.posicao + 8 * static_cast<size_t>(c), 8}; }
static_assert(somaClasse(kClasses - 1).Fim() == kSomasClasse.Fim() &&
              letraTipo(kImpostos - 1, kClasses - 1).Fim() <= kLetrasTipo.Fim() &&
              somaDetalhe(kClasses - 1).Fim() == kSomasDetalhe.Fim());
}  // namespace leiaute_entasn

// ENTFTP + year: one invoice instalment of a booked purchase.
namespace leiaute_entftp {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 256;
inline constexpr TCampoRegistro kIND_TIT = depois(kLancamento, 1);  // u8
inline constexpr TCampoRegistro kDESC_TIT = depois(kIND_TIT, 11);
inline constexpr TCampoRegistro kNUM_TIT = depois(kDESC_TIT, 11);
inline constexpr TCampoRegistro kDT_VCTO = depois(kNUM_TIT, 4);   // u32 yyyymmdd
inline constexpr TCampoRegistro kVL_PARC = depois(kDT_VCTO, 8);   // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kIND_TIT, kDESC_TIT, kNUM_TIT, kDT_VCTO,
                                       kVL_PARC, kFim}));
static_assert(kDT_VCTO.posicao == 29 && kVL_PARC.posicao == 33);
}  // namespace leiaute_entftp

// ENTDED + year: one DIEF/DIME line of a booked purchase, an f64 per slot.
namespace leiaute_entded {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 187;
inline constexpr int32_t kSlots = 11;  // 0 to 10
inline constexpr TCampoRegistro kValores = depois(kLancamento, 8 * kSlots);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kValores, kFim}));
constexpr TCampoRegistro valor(int32_t s) { return {kValores.posicao + 8 * static_cast<size_t>(s), 8}; }
}  // namespace leiaute_entded

// ENTAPC + year: the non-cumulative PIS/COFINS of a booked purchase, by
// classification code.
namespace leiaute_entapc {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 395;
inline constexpr TCampoRegistro kTipoProduto05a08 = depois(kLancamento, 1);  // u8
inline constexpr TCampoRegistro kEnq06 = depois(kTipoProduto05a08, 8);        // f64 each below
inline constexpr TCampoRegistro kEnq07 = depois(kEnq06, 8);
inline constexpr TCampoRegistro kTipoProduto16a23 = depois(kEnq07, 1);  // u8
inline constexpr TCampoRegistro kEnq19 = depois(kTipoProduto16a23, 8);
inline constexpr TCampoRegistro kEnq14 = depois(kEnq19, 8);
inline constexpr TCampoRegistro kEnq27 = depois(kEnq14, 8);
inline constexpr TCampoRegistro kEnq30 = depois(kEnq27, 8);
inline constexpr TCampoRegistro kEnq29 = depois(kEnq30, 8);
inline constexpr TCampoRegistro kEnq01 = depois(kEnq29, 8);
inline constexpr TCampoRegistro kEnq02 = depois(kEnq01, 8);
inline constexpr TCampoRegistro kEnq03 = depois(kEnq02, 8);
inline constexpr TCampoRegistro kEnq04 = depois(kEnq03, 8);
inline constexpr TCampoRegistro kEnq11 = depois(kEnq04, 8);
inline constexpr TCampoRegistro kEnq12 = depois(kEnq11, 8);
inline constexpr TCampoRegistro kEnq10 = depois(kEnq12, 8);
inline constexpr TCampoRegistro kEnq24 = depois(kEnq10, 8);
inline constexpr TCampoRegistro kEnq25 = depois(kEnq24, 8);
inline constexpr TCampoRegistro kEnq32 = depois(kEnq25, 8);
inline constexpr TCampoRegistro kEnq21{152, 8};
inline constexpr TCampoRegistro kEnq22 = depois(kEnq21, 8);
inline constexpr TCampoRegistro kEnq52 = depois(kEnq22, 8);  // non-cumulative purchase codes
inline constexpr TCampoRegistro kEnq53 = depois(kEnq52, 8);
inline constexpr TCampoRegistro kEnq35{190, 8};
inline constexpr TCampoRegistro kEnq36 = depois(kEnq35, 8);
inline constexpr TCampoRegistro kDevolucaoIpi = depois(kEnq36, 8);  // f64, written by the SPED purchase booking
inline constexpr TCampoRegistro kVLR_ICMS_INCID_NAO_CRED{222, 8};  // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kTipoProduto05a08, kEnq06, kEnq07,
                                       kTipoProduto16a23, kEnq19, kEnq14, kEnq27, kEnq30, kEnq29, kEnq01, kEnq02,
                                       kEnq03, kEnq04, kEnq11, kEnq12, kEnq10, kEnq24, kEnq25, kEnq32, kEnq21, kEnq22,
                                       kEnq52, kEnq53, kEnq35, kEnq36, kDevolucaoIpi, kVLR_ICMS_INCID_NAO_CRED, kFim}));
static_assert(kEnq19.posicao == 24 && kEnq32.posicao == 136 && kDevolucaoIpi.posicao == 206);
}  // namespace leiaute_entapc

class TPersistenciaDetLancamentoComum : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetLancamentoComum(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// ENTDIT + year: one item of a booked purchase.
namespace leiaute_entdit {
using namespace leiaute_detalhe;
inline constexpr size_t kTamanho = 246;
inline constexpr TCampoRegistro kNUM_ITEM = depois(kLancamento, 2);       // u16
inline constexpr TCampoRegistro kProduto = depois(kNUM_ITEM, 4);          // u32, the product's sequential code
inline constexpr TCampoRegistro kCOD_ITEM = depois(kProduto, 20);
inline constexpr TCampoRegistro kQTD = depois(kCOD_ITEM, 8);              // f64
inline constexpr TCampoRegistro kVL_ITEM = depois(kQTD, 8);               // f64
inline constexpr TCampoRegistro kVL_DESC = depois(kVL_ITEM, 8);           // f64
inline constexpr TCampoRegistro kALIQ_IPI = depois(kVL_DESC, 8);          // f64
inline constexpr TCampoRegistro kVL_IPI = depois(kALIQ_IPI, 8);           // f64
inline constexpr TCampoRegistro kIndicadorAdicional = depois(kVL_IPI, 1);  // u8
inline constexpr TCampoRegistro kCST_ICMS = depois(kIndicadorAdicional, 2);  // u16
inline constexpr TCampoRegistro kCST_PREP = depois(kCST_ICMS, 2);            // u16
inline constexpr TCampoRegistro kPercentualAdicional = depois(kCST_PREP, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kPercentualAdicional, 8);  // f64
inline constexpr TCampoRegistro kAliquotaIcmsProduto = depois(kVL_BC_ICMS, 8);  // f64
inline constexpr TCampoRegistro kALIQ_ICMS = depois(kAliquotaIcmsProduto, 8);   // f64
inline constexpr TCampoRegistro kVL_BC_ICMS_ST = depois(kALIQ_ICMS, 8);         // f64
inline constexpr TCampoRegistro kValorAdicional = depois(kVL_BC_ICMS_ST, 8);    // f64
inline constexpr TCampoRegistro kVL_ICMS_ST = depois(kValorAdicional, 8);       // f64
inline constexpr TCampoRegistro kIND_MOV = depois(kVL_ICMS_ST, 1);              // u8
inline constexpr TCampoRegistro kTextoAdicional = depois(kIND_MOV, 30);
inline constexpr TCampoRegistro kCodigoAdicional = depois(kTextoAdicional, 1);  // u8
inline constexpr TCampoRegistro kENQ_PIS_COFINS = depois(kCodigoAdicional, 1);  // u8
inline constexpr TCampoRegistro kTIP_PROD_PIS_COFINS = depois(kENQ_PIS_COFINS, 1);  // u8
inline constexpr TCampoRegistro kCST_PIS = depois(kTIP_PROD_PIS_COFINS, 1);         // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kNUM_ITEM, kProduto, kCOD_ITEM, kQTD, kVL_ITEM,
                                       kVL_DESC, kALIQ_IPI, kVL_IPI, kIndicadorAdicional, kCST_ICMS, kCST_PREP,
                                       kPercentualAdicional, kVL_BC_ICMS, kAliquotaIcmsProduto, kALIQ_ICMS,
                                       kVL_BC_ICMS_ST, kValorAdicional, kVL_ICMS_ST, kIND_MOV, kTextoAdicional,
                                       kCodigoAdicional, kENQ_PIS_COFINS, kTIP_PROD_PIS_COFINS, kCST_PIS, kFim}));
static_assert(kCST_ICMS.posicao == 73 && kVL_ICMS_ST.posicao == 125 && kCST_PIS.posicao == 167);
}  // namespace leiaute_entdit

class TPersistenciaDetalItemEntrada : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entdit::kTamanho);
  // The record size can be no other than the layout's.
  TPersistenciaDetalItemEntrada(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaDetalItemEntradaSped : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetalItemEntradaSped(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaDetalItemSaida : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetalItemSaida(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaDetalItemSaidaSped : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetalItemSaidaSped(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// DTSERV + the year's two digits: one record per service item of a booked document.
namespace leiaute_dtserv {
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kDocumento = depois(kExcluido, 11);  // "E"/"S" + booking number, the key
inline constexpr TCampoRegistro kSequencial = depois(kDocumento, 4);  // u32, the product's code
inline constexpr TCampoRegistro kVL_ITEM = depois(kSequencial, 8);    // f64
inline constexpr TCampoRegistro kVL_DESC = depois(kVL_ITEM, 8);       // f64
inline constexpr TCampoRegistro kVL_MAT = depois(kVL_DESC, 8);        // f64
inline constexpr TCampoRegistro kVL_BC_ISS = depois(kVL_MAT, 8);      // f64
inline constexpr TCampoRegistro kALIQ_ISS = depois(kVL_BC_ISS, 4);    // f32
inline constexpr TCampoRegistro kVL_ISS = depois(kALIQ_ISS, 8);       // f64
inline constexpr TCampoRegistro kVL_BC_RET_INSS = depois(kVL_ISS, 8);         // f64
inline constexpr TCampoRegistro kALIQ_RET_INSS = depois(kVL_BC_RET_INSS, 4);  // f32
inline constexpr TCampoRegistro kVL_RET_INSS = depois(kALIQ_RET_INSS, 8);     // f64
inline constexpr TCampoRegistro kDescricao = depois(kVL_RET_INSS, 45);        // at most 44 characters
inline constexpr TCampoRegistro kCST_ISS = depois(kDescricao, 4);             // u32
inline constexpr TCampoRegistro kCOD_ATIV = depois(kCST_ISS, 10);
inline constexpr TCampoRegistro kNAT_BC_CRED = depois(kCOD_ATIV, 1);  // u8
inline constexpr TCampoRegistro kCOD_CTA = depois(kNAT_BC_CRED, 1);   // u8
inline constexpr TCampoRegistro kMemoComplemento{153, 4};              // u32 memo offset of the complement
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
inline constexpr size_t kMaximoDescricao = 44;
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kDocumento, kSequencial, kVL_ITEM, kVL_DESC, kVL_MAT,
                                       kVL_BC_ISS, kALIQ_ISS, kVL_ISS, kVL_BC_RET_INSS, kALIQ_RET_INSS, kVL_RET_INSS,
                                       kDescricao, kCST_ISS, kCOD_ATIV, kNAT_BC_CRED, kCOD_CTA, kMemoComplemento,
                                       kFim}));
static_assert(kDescricao.posicao == 81 && kCOD_CTA.posicao == 141);
}  // namespace leiaute_dtserv

class TPersistenciaDetalItemServico : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_dtserv::kTamanho);
  // The name carries the year; the record size defaults to the layout's and can be no other.
  TPersistenciaDetalItemServico(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaDocArrecadacaoReferenciado : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDocArrecadacaoReferenciado(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaDocFiscalReferenciado : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDocFiscalReferenciado(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// ENTMV + year: one booked purchase (the master record). The SPED purchase
// booking adds its own values in the rooms left between these fields.
namespace leiaute_entmv {
inline constexpr size_t kTamanho = 803;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kLancamento{3, 4};                            // u32, the booking number
inline constexpr TCampoRegistro kParticipante = depois(kLancamento, 4);       // u32, FORNEC code
inline constexpr TCampoRegistro kIND_EMIT = depois(kParticipante, 1);         // u8
inline constexpr TCampoRegistro kDataEntrada = depois(kIND_EMIT, 4);          // u32 yyyymmdd
inline constexpr TCampoRegistro kDT_DOC = depois(kDataEntrada, 4);            // u32 yyyymmdd
inline constexpr TCampoRegistro kEspecie = depois(kDT_DOC, 1);                // u8
inline constexpr TCampoRegistro kSiglaEspecie = depois(kEspecie, 8);
inline constexpr TCampoRegistro kSerie = depois(kSiglaEspecie, 11);
inline constexpr TCampoRegistro kNUM_DOC = depois(kSerie, 4);                 // u32
inline constexpr TCampoRegistro kSituacao = depois(kNUM_DOC, 1);              // u8
inline constexpr TCampoRegistro kCFOP = depois(kSituacao, 4);                 // u32
inline constexpr TCampoRegistro kCodigoReservado = depois(kCFOP, 2);          // u16
inline constexpr TCampoRegistro kMemoObservacao = depois(kCodigoReservado, 4);  // u32 memo offset
inline constexpr TCampoRegistro kHistorico = depois(kMemoObservacao, 4);      // u32
inline constexpr TCampoRegistro kFrete = depois(kHistorico, 1);               // u8
inline constexpr TCampoRegistro kTIP_FAT = depois(kFrete, 1);                 // u8
// f64 from here to the rate difference.
inline constexpr TCampoRegistro kVL_DOC = depois(kTIP_FAT, 8);
inline constexpr TCampoRegistro kValorReservado = depois(kVL_DOC, 8);
inline constexpr TCampoRegistro kVL_BC_ICMS = depois(kValorReservado, 8);
inline constexpr TCampoRegistro kAliquotaIcms = depois(kVL_BC_ICMS, 8);
inline constexpr TCampoRegistro kVL_ICMS = depois(kAliquotaIcms, 8);
inline constexpr TCampoRegistro kVL_ISENT_ICMS = depois(kVL_ICMS, 8);
inline constexpr TCampoRegistro kVL_OUT_ICMS = depois(kVL_ISENT_ICMS, 8);
inline constexpr TCampoRegistro kVL_BC_ICMS_DCIP = depois(kVL_OUT_ICMS, 8);
inline constexpr TCampoRegistro kBaseIpi = depois(kVL_BC_ICMS_DCIP, 8);
inline constexpr TCampoRegistro kAliquotaIpi = depois(kBaseIpi, 8);
inline constexpr TCampoRegistro kValorIpi = depois(kAliquotaIpi, 8);
inline constexpr TCampoRegistro kOutrasIpi = depois(kValorIpi, 8);
inline constexpr TCampoRegistro kIsentasIpi = depois(kOutrasIpi, 8);
inline constexpr TCampoRegistro kIcmsStRetidoIpi = depois(kIsentasIpi, 8);
inline constexpr TCampoRegistro kVL_BC_DIF_ALIQ_ICMS = depois(kIcmsStRetidoIpi, 8);
inline constexpr TCampoRegistro kALIQ_DIF_ICMS = depois(kVL_BC_DIF_ALIQ_ICMS, 8);
inline constexpr TCampoRegistro kVL_DIF_ALIQ_ICMS = depois(kALIQ_DIF_ICMS, 8);
inline constexpr TCampoRegistro kCTA_GRAF = depois(kVL_DIF_ALIQ_ICMS, 1);  // u8
inline constexpr TCampoRegistro kTIP_LCTO = depois(kCTA_GRAF, 1);          // u8
inline constexpr TCampoRegistro kAPUR = depois(kTIP_LCTO, 1);              // u8
inline constexpr TCampoRegistro kBaseIcmsSt = depois(kAPUR, 8);            // f64
inline constexpr TCampoRegistro kAliquotaIcmsSt = depois(kBaseIcmsSt, 8);  // f64
inline constexpr TCampoRegistro kValorIcmsSt = depois(kAliquotaIcmsSt, 8);  // f64
inline constexpr TCampoRegistro kVL_BC_ICMS_ST_RET{226, 8};                        // f64
inline constexpr TCampoRegistro kVL_ICMS_ST_RET = depois(kVL_BC_ICMS_ST_RET, 8);  // f64
inline constexpr TCampoRegistro kTIP_ICMS_ST_RET = depois(kVL_ICMS_ST_RET, 1);    // u8
inline constexpr TCampoRegistro kCOD_ANT_ICMS_ST = depois(kTIP_ICMS_ST_RET, 1);   // u8
// Non-cumulative PIS/COFINS by code (f64).
inline constexpr TCampoRegistro kEnq40 = depois(kCOD_ANT_ICMS_ST, 8);
inline constexpr TCampoRegistro kEnq41 = depois(kEnq40, 8);
inline constexpr TCampoRegistro kEnq42 = depois(kEnq41, 8);
inline constexpr TCampoRegistro kEnq43 = depois(kEnq42, 8);
// ISS.
inline constexpr TCampoRegistro kIssOutroMunicipio{294, 1};                 // u8
inline constexpr TCampoRegistro kEXEC_BENS_TERC = depois(kIssOutroMunicipio, 1);  // u8
inline constexpr TCampoRegistro kCOD_SIT_DOC = depois(kEXEC_BENS_TERC, 1);        // u8
inline constexpr TCampoRegistro kCOD_ATIV = depois(kCOD_SIT_DOC, 15);
inline constexpr TCampoRegistro kNF_COMPL = depois(kCOD_ATIV, 1);  // u8
inline constexpr TCampoRegistro kALIQ_ISS{353, 8};                 // f64
// Transported volumes (C160).
inline constexpr TCampoRegistro kVIA_TRANS{362, 22};
inline constexpr TCampoRegistro kCST_ICMS = depois(kVIA_TRANS, 4);
inline constexpr TCampoRegistro kTransportador = depois(kCST_ICMS, 4);  // u32, FORNEC code
inline constexpr TCampoRegistro kQTD_VOL = depois(kTransportador, 8);    // f64
inline constexpr TCampoRegistro kESP_VOL = depois(kQTD_VOL, 21);
inline constexpr TCampoRegistro kPESO_BRT = depois(kESP_VOL, 8);  // f64
inline constexpr TCampoRegistro kPESO_LIQ = depois(kPESO_BRT, 8);  // f64
inline constexpr TCampoRegistro kVEIC_ID = depois(kPESO_LIQ, 17);
inline constexpr TCampoRegistro kMemoObservacaoVolumes{462, 4};  // u32 memo offset
inline constexpr TCampoRegistro kReservadoVolumes{481, 20};
// Cost centres and accounts (u32).
inline constexpr TCampoRegistro kCentroCustoDebito = depois(kReservadoVolumes, 4);
inline constexpr TCampoRegistro kCentroCustoCredito = depois(kCentroCustoDebito, 4);
inline constexpr TCampoRegistro kContaDebitoValorContabil = depois(kCentroCustoCredito, 4);
inline constexpr TCampoRegistro kContaCreditoValorContabil = depois(kContaDebitoValorContabil, 4);
inline constexpr TCampoRegistro kContaDebitoIcms = depois(kContaCreditoValorContabil, 4);
inline constexpr TCampoRegistro kContaCreditoIcms = depois(kContaDebitoIcms, 4);
inline constexpr TCampoRegistro kContaDebitoIpi = depois(kContaCreditoIcms, 4);
inline constexpr TCampoRegistro kContaCreditoIpi = depois(kContaDebitoIpi, 4);
inline constexpr TCampoRegistro kContaDebitoDiferencialAliquota = depois(kContaCreditoIpi, 4);
inline constexpr TCampoRegistro kContaCreditoDiferencialAliquota = depois(kContaDebitoDiferencialAliquota, 4);
inline constexpr TCampoRegistro kContaDebitoIcmsSubstituto = depois(kContaCreditoDiferencialAliquota, 4);
inline constexpr TCampoRegistro kContaCreditoIcmsSubstituto = depois(kContaDebitoIcmsSubstituto, 4);
// f64.
inline constexpr TCampoRegistro kVL_DESC{558, 8};
inline constexpr TCampoRegistro kVL_FRT = depois(kVL_DESC, 8);
inline constexpr TCampoRegistro kVL_SEG = depois(kVL_FRT, 8);
inline constexpr TCampoRegistro kVL_OUT_DA = depois(kVL_SEG, 8);
inline constexpr TCampoRegistro kValorPisCofins = depois(kVL_OUT_DA, 8);
inline constexpr TCampoRegistro kAPR_CRED_ATIV_IMOB = depois(kValorPisCofins, 8);
inline constexpr TCampoRegistro kTRANS_CRED{614, 8};
inline constexpr TCampoRegistro kCOMPL_VL_NF_ICMS = depois(kTRANS_CRED, 8);
inline constexpr TCampoRegistro kVL_SERV_NT = depois(kCOMPL_VL_NF_ICMS, 8);
inline constexpr TCampoRegistro kConferido = depois(kVL_SERV_NT, 1);         // u8, set by KESH
inline constexpr TCampoRegistro kMemoChaveAcesso = depois(kConferido, 4);    // u32 memo offset
inline constexpr TCampoRegistro kALIQ_ICMS_DCIP = depois(kMemoChaveAcesso, 4);  // f32
inline constexpr TCampoRegistro kCFOP_DOC{648, 4};                           // u32
inline constexpr TCampoRegistro kVL_ABAT_NT = depois(kCFOP_DOC, 8);          // f64
inline constexpr TCampoRegistro kEnq44 = depois(kVL_ABAT_NT, 8);
inline constexpr TCampoRegistro kEnq45 = depois(kEnq44, 8);
inline constexpr TCampoRegistro kEnq46 = depois(kEnq45, 8);
inline constexpr TCampoRegistro kEnq47 = depois(kEnq46, 8);
inline constexpr TCampoRegistro kEnq48 = depois(kEnq47, 8);
inline constexpr TCampoRegistro kEnq49 = depois(kEnq48, 8);
// Energy and gas supply (C500), u8 each.
inline constexpr TCampoRegistro kCOD_CONS = depois(kEnq49, 1);
inline constexpr TCampoRegistro kTP_LIGACAO = depois(kCOD_CONS, 1);
inline constexpr TCampoRegistro kCOD_GRUPO_TENSAO = depois(kTP_LIGACAO, 1);
inline constexpr TCampoRegistro kConstante{712, 2};  // u16, always 9
inline constexpr TCampoRegistro kEnq50 = depois(kConstante, 8);
inline constexpr TCampoRegistro kEnq51 = depois(kEnq50, 8);
inline constexpr TCampoRegistro kCodigoMunicipioIss{734, 10};
inline constexpr TCampoRegistro kFIN_DOCe{800, 1};  // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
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
     kESP_VOL, kPESO_BRT, kPESO_LIQ, kVEIC_ID, kMemoObservacaoVolumes, kReservadoVolumes, kCentroCustoDebito,
     kCentroCustoCredito, kContaDebitoValorContabil, kContaCreditoValorContabil, kContaDebitoIcms, kContaCreditoIcms,
     kContaDebitoIpi, kContaCreditoIpi, kContaDebitoDiferencialAliquota, kContaCreditoDiferencialAliquota,
     kContaDebitoIcmsSubstituto, kContaCreditoIcmsSubstituto, kVL_DESC, kVL_FRT, kVL_SEG, kVL_OUT_DA, kValorPisCofins,
     kAPR_CRED_ATIV_IMOB, kTRANS_CRED, kCOMPL_VL_NF_ICMS, kVL_SERV_NT, kConferido, kMemoChaveAcesso, kALIQ_ICMS_DCIP,
     kCFOP_DOC, kVL_ABAT_NT, kEnq44, kEnq45, kEnq46, kEnq47, kEnq48, kEnq49, kCOD_CONS, kTP_LIGACAO,
     kCOD_GRUPO_TENSAO, kConstante, kEnq50, kEnq51, kCodigoMunicipioIss, kFIN_DOCe, kFim}));
static_assert(kNUM_DOC.posicao == 40 && kCFOP.posicao == 45 && kVL_DOC.posicao == 61 && kCTA_GRAF.posicao == 197 &&
              kValorIcmsSt.posicao == 216 && kEnq40.posicao == 244 && kNF_COMPL.posicao == 312 &&
              kTransportador.posicao == 388 && kVEIC_ID.posicao == 437 && kCentroCustoDebito.posicao == 501 &&
              kContaCreditoIcmsSubstituto.posicao == 545 && kAPR_CRED_ATIV_IMOB.posicao == 598 &&
              kConferido.posicao == 638 && kALIQ_ICMS_DCIP.posicao == 643 && kEnq44.posicao == 660 &&
              kCOD_CONS.posicao == 708 && kEnq51.posicao == 722);
}  // namespace leiaute_entmv

class TPersistenciaEntrada : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_entmv::kTamanho);
  // The index of every search by participant, series, number and CFOP.
  static constexpr uint16_t kIndiceDocumento = 6;
  // The record size can be no other than the layout's.
  TPersistenciaEntrada(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro = kTamanho);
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

class TPersistenciaFatorConversao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PSFTCV";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_psftcv::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaFatorConversao(const std::string& pasta, const std::string& nome = kNome,
                                       int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaFaturamento : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaFaturamento(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// IC + date .PD: one record per complement of an inventory item.
namespace leiaute_ic {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kCodigoProduto = depois(kExcluido, 4);  // u32
inline constexpr TCampoRegistro kCstIcms = depois(kCodigoProduto, 5);
inline constexpr TCampoRegistro kBaseIcms = depois(kCstIcms, 8);   // f64
inline constexpr TCampoRegistro kValorIcms = depois(kBaseIcms, 8);  // f64
inline constexpr TCampoRegistro kMotivo = depois(kValorIcms, 1);    // u8
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigoProduto, kCstIcms, kBaseIcms, kValorIcms, kMotivo,
                                       kFim}));
}  // namespace leiaute_ic

class TPersistenciaInformacaoComplInventario : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "IC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_ic::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaInformacaoComplInventario(const std::string& pasta, const std::string& nome = kNome,
                                                  int32_t tamanhoRegistro = kTamanho);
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

class TPersistenciaInformacaoComplementar : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "INFCMP";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_infcmp::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaInformacaoComplementar(const std::string& pasta, const std::string& nome = kNome,
                                               int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaInformacaoComplementarSped : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaInformacaoComplementarSped(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// IS + date .PD: one record per inventory item.
namespace leiaute_is {
inline constexpr size_t kTamanho = 124;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kData = depois(kExcluido, 4);             // u32 yyyymmdd
inline constexpr TCampoRegistro kCodigoProduto = depois(kData, 4);        // u32
inline constexpr TCampoRegistro kMemoComplemento = depois(kCodigoProduto, 4);  // u32 memo offset
inline constexpr TCampoRegistro kQuantidade = depois(kMemoComplemento, 8);     // f64
inline constexpr TCampoRegistro kValorUnitario = depois(kQuantidade, 8);       // f64
inline constexpr TCampoRegistro kValorItem = depois(kValorUnitario, 8);        // f64
inline constexpr TCampoRegistro kPropriedade = depois(kValorItem, 1);          // u8
inline constexpr TCampoRegistro kConta = depois(kPropriedade, 20);
inline constexpr TCampoRegistro kCodigoParticipante = depois(kConta, 4);       // u32
inline constexpr TCampoRegistro kPropriedade2 = depois(kCodigoParticipante, 1);  // u8, the same again
inline constexpr TCampoRegistro kMotivo = depois(kPropriedade2, 1);            // u8
inline constexpr TCampoRegistro kPropriedade3 = depois(kMotivo, 1);            // u8, the same again
inline constexpr TCampoRegistro kValorItemIr = depois(kPropriedade3, 8);       // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kData, kCodigoProduto, kMemoComplemento, kQuantidade,
                                       kValorUnitario, kValorItem, kPropriedade, kConta, kCodigoParticipante,
                                       kPropriedade2, kMotivo, kPropriedade3, kValorItemIr, kFim}));
static_assert(kPropriedade.posicao == 38 && kCodigoParticipante.posicao == 59 && kPropriedade3.posicao == 65);
}  // namespace leiaute_is

class TPersistenciaInventario : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "IS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_is::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaInventario(const std::string& pasta, const std::string& nome = kNome,
                                   int32_t tamanhoRegistro = kTamanho);
};

// CMBSLC.PD: one record per pump seal.
namespace leiaute_cmbslc {
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumeroBomba = depois(kExcluido, 4);      // u32
inline constexpr TCampoRegistro kDataAplicacao = depois(kNumeroBomba, 4);  // u32 yyyymmdd
inline constexpr TCampoRegistro kNumeroLacre = depois(kDataAplicacao, 117);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumeroBomba, kDataAplicacao, kNumeroLacre, kFim}));
}  // namespace leiaute_cmbslc

class TPersistenciaLacre : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CMBSLC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_cmbslc::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaLacre(const std::string& pasta, const std::string& nome = kNome,
                              int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaMovimentoCombustivel : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaMovimentoCombustivel(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaNaturezaOperacao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PDSNOP";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pdsnop::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaNaturezaOperacao(const std::string& pasta, const std::string& nome = kNome,
                                         int32_t tamanhoRegistro = kTamanho);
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

class TPersistenciaObservacao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "OBSERV";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_observ::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaObservacao(const std::string& pasta, const std::string& nome = kNome,
                                   int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaObservacaoDocumento : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaObservacaoDocumento(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

// CCRDS.PD: one record per period and participant of card or electronic-payment operations.
namespace leiaute_ccrds {
inline constexpr size_t kTamanho = 132;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kPeriodo = depois(kExcluido, 4);              // u32 AAAAMM
inline constexpr TCampoRegistro kCodigoParticipante = depois(kPeriodo, 4);    // u32
inline constexpr TCampoRegistro kTotalCredito = depois(kCodigoParticipante, 8);  // f64
inline constexpr TCampoRegistro kTotalDebito = depois(kTotalCredito, 8);         // f64
inline constexpr TCampoRegistro kCodigoIntermediador = depois(kTotalDebito, 4);  // u32
inline constexpr TCampoRegistro kTotalVendas = depois(kCodigoIntermediador, 8);  // f64
inline constexpr TCampoRegistro kTotalIss = depois(kTotalVendas, 8);             // f64
inline constexpr TCampoRegistro kTotalOutros = depois(kTotalIss, 8);             // f64
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kPeriodo, kCodigoParticipante, kTotalCredito, kTotalDebito,
                                       kCodigoIntermediador, kTotalVendas, kTotalIss, kTotalOutros, kFim}));
}  // namespace leiaute_ccrds

class TPersistenciaOperacaoCartao : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "CCRDS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_ccrds::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaOperacaoCartao(const std::string& pasta, const std::string& nome = kNome,
                                       int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaProcessoReferenciado : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaProcessoReferenciado(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaProduto : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PRDSVN";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_prdsvn::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaProduto(const std::string& pasta, const std::string& nome = kNome,
                                int32_t tamanhoRegistro = kTamanho);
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

class TPersistenciaProdutoPisCofins : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PDSTB";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pdstb::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaProdutoPisCofins(const std::string& pasta, const std::string& nome = kNome,
                                         int32_t tamanhoRegistro = kTamanho);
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

class TPersistenciaProdutoSimplesNacional : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PSAJSN";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_psajsn::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaProdutoSimplesNacional(const std::string& pasta, const std::string& nome = kNome,
                                               int32_t tamanhoRegistro = kTamanho);
};

// PGTOSREI.PD: one record per income paid.
namespace leiaute_pgtosrei {
inline constexpr size_t kTamanho = 503;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 4);                 // u32, the income's number
inline constexpr TCampoRegistro kNumeroLancamento = depois(kNumero, 4);         // u32, the purchase's; 0 for a block
inline constexpr TCampoRegistro kCodigoParticipante = depois(kNumeroLancamento, 4);  // u32
inline constexpr TCampoRegistro kPeriodo = depois(kCodigoParticipante, 4);      // u32 AAAAMM
inline constexpr TCampoRegistro kDataFatoGerador = depois(kPeriodo, 4);         // u32 yyyymmdd
inline constexpr TCampoRegistro kCodigoNatureza = depois(kDataFatoGerador, 4);  // u32
inline constexpr TCampoRegistro kValorRendimento = depois(kCodigoNatureza, 8);  // f64
inline constexpr TCampoRegistro kOrigemDecisao = depois(kValorRendimento, 1);   // u8
inline constexpr TCampoRegistro kCodigoCdc = depois(kOrigemDecisao, 4);         // u32
inline constexpr TCampoRegistro kCodigoCcc = depois(kCodigoCdc, 4);             // u32
inline constexpr TCampoRegistro kObservacao = depois(kCodigoCcc, 201);
inline constexpr TCampoRegistro kNumeroDocumento = depois(kObservacao, 4);  // u32
inline constexpr TCampoRegistro kTipoDocumento = depois(kNumeroDocumento, 1);  // u8
inline constexpr TCampoRegistro kHistorico = depois(kTipoDocumento, 50);
inline constexpr TCampoRegistro kAno = depois(kHistorico, 2);  // u16, the period's year; 0 for a block
inline constexpr TCampoRegistro kInscricaoScp = depois(kAno, 20);
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kNumeroLancamento, kCodigoParticipante, kPeriodo,
                                       kDataFatoGerador, kCodigoNatureza, kValorRendimento, kOrigemDecisao, kCodigoCdc,
                                       kCodigoCcc, kObservacao, kNumeroDocumento, kTipoDocumento, kHistorico, kAno,
                                       kInscricaoScp, kFim}));
static_assert(kObservacao.posicao == 43 && kNumeroDocumento.posicao == 244 && kAno.posicao == 299);
}  // namespace leiaute_pgtosrei

class TPersistenciaRendimentoPago : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "PGTOSREI";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_pgtosrei::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaRendimentoPago(const std::string& pasta, const std::string& nome = kNome,
                                       int32_t tamanhoRegistro = kTamanho);
};

// RETPGTOS.PD: one record per retention of an income paid.
namespace leiaute_retpgtos {
inline constexpr size_t kTamanho = 203;
inline constexpr TCampoRegistro kInicio = moldura::kInicio;
inline constexpr TCampoRegistro kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoRegistro kNumero = depois(kExcluido, 2);          // u16, records before the insert
inline constexpr TCampoRegistro kNumeroRendimento = depois(kNumero, 4);  // u32, the PGTOSREI number
// KESH's number of index 3; this system never writes it.
inline constexpr TCampoRegistro kNumeroIndice3 = depois(kNumeroRendimento, 4);
inline constexpr TCampoRegistro kTipoRetencao = depois(kNumeroIndice3, 1);   // u8
inline constexpr TCampoRegistro kTipoRetencao2 = depois(kTipoRetencao, 1);   // u8, the same again
inline constexpr TCampoRegistro kBaseRetencao = depois(kTipoRetencao2, 8);   // f64
inline constexpr TCampoRegistro kAliquotaRetencao = depois(kBaseRetencao, 4);  // f32
inline constexpr TCampoRegistro kValorRetencao = depois(kAliquotaRetencao, 8);  // f64
inline constexpr TCampoRegistro kCodigoCcc = depois(kValorRetencao, 4);        // u32
inline constexpr TCampoRegistro kCodigoReceita = depois(kCodigoCcc, 4);        // u32
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kNumero, kNumeroRendimento, kNumeroIndice3, kTipoRetencao,
                                       kTipoRetencao2, kBaseRetencao, kAliquotaRetencao, kValorRetencao, kCodigoCcc,
                                       kCodigoReceita, kFim}));
static_assert(kTipoRetencao2.posicao == 13 && kCodigoReceita.posicao == 38);
}  // namespace leiaute_retpgtos

class TPersistenciaRendimentoPagoRetencao : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "RETPGTOS";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_retpgtos::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaRendimentoPagoRetencao(const std::string& pasta, const std::string& nome = kNome,
                                               int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaRetencao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaRetencao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaSaida : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaSaida(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaTanque : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaTanque(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaUnidade : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "UNMED";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_unmed::kTamanho);
  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaUnidade(const std::string& pasta, const std::string& nome = kNome,
                                int32_t tamanhoRegistro = kTamanho);
};

class TPersistenciaVolumeVenda : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaVolumeVenda(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};
