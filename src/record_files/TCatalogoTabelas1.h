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

class TPersistenciaDetLancamentoComum : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetLancamentoComum(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaDetalItemEntrada : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetalItemEntrada(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaEntrada : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaEntrada(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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
