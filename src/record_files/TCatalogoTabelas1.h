// The KESH tables this system writes: one class per record file, each only its
// index definitions (a table of data) and the index its searches start with.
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

class TPersistenciaBico : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaBico(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaBomba : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaBomba(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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
  explicit TPersistenciaCliente(const std::string& pasta, const std::string& nome = kNome);
  // The form with the record size: it must be the layout's (ETamanhoRegistro otherwise).
  TPersistenciaCliente(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaDetalItemServico : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaDetalItemServico(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaFatorConversao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaFatorConversao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaFaturamento : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaFaturamento(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaInformacaoComplInventario : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaInformacaoComplInventario(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaInformacaoComplementar : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaInformacaoComplementar(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaInformacaoComplementarSped : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaInformacaoComplementarSped(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaInventario : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaInventario(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaLacre : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaLacre(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaMovimentoCombustivel : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaMovimentoCombustivel(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaNaturezaOperacao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaNaturezaOperacao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaObservacao : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaObservacao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaObservacaoDocumento : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaObservacaoDocumento(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaOperacaoCartao : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaOperacaoCartao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaProcessoReferenciado : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaProcessoReferenciado(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaProduto : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaProduto(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaProdutoPisCofins : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaProdutoPisCofins(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaProdutoSimplesNacional : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaProdutoSimplesNacional(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaRendimentoPago : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaRendimentoPago(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaRendimentoPagoRetencao : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaRendimentoPagoRetencao(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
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

class TPersistenciaUnidade : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaUnidade(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};

class TPersistenciaVolumeVenda : public TPersistencia {
 public:
  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;
  TPersistenciaVolumeVenda(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
};
