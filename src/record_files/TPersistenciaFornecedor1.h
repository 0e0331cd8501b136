// The supplier table: a tracked table that also keeps the suppliers inserted
// during the current booking, so they are found before the indexes are rebuilt.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Registro1.h"
#include "TCatalogoTabelas1.h"

// FORNEC.PD: one record per participant (supplier).
namespace leiaute_fornec {
inline constexpr size_t kTamanho = 1904;
using namespace leiaute_participante;
inline constexpr TCampoRegistro kTipoLogradouro{300, 15};
inline constexpr TCampoRegistro kEndereco = depois(kTipoLogradouro, 111);
inline constexpr TCampoRegistro kNumero = depois(kEndereco, 10);
inline constexpr TCampoRegistro kComplemento = depois(kNumero, 81);
inline constexpr TCampoRegistro kBairro = depois(kComplemento, 61);
inline constexpr TCampoRegistro kCep = depois(kBairro, 14);
inline constexpr TCampoRegistro kTelefone = depois(kCep, 16);
inline constexpr TCampoRegistro kEmail = depois(kTelefone, 121);
inline constexpr TCampoRegistro kUf = depois(kEmail, 5);
inline constexpr TCampoRegistro kMunicipio = depois(kUf, 71);          // the municipality's name
inline constexpr TCampoRegistro kContaContabil = depois(kMunicipio, 4);  // u32
inline constexpr TCampoRegistro kCaixaPostal{810, 4};                   // u32
inline constexpr TCampoRegistro kCepCaixaPostal = depois(kCaixaPostal, 14);
inline constexpr TCampoRegistro kFax = depois(kCepCaixaPostal, 16);
inline constexpr TCampoRegistro kSuframa = depois(kFax, 18);
inline constexpr TCampoRegistro kCodigoMunicipio = depois(kSuframa, 4);  // u32
// KESH's text of index 5; this system never writes it.
inline constexpr TCampoRegistro kTextoIndice5 = depois(kCodigoMunicipio, 18);
inline constexpr TCampoRegistro kCodigoPais = depois(kTextoIndice5, 6);
inline constexpr size_t kMaximoNome = 40;
inline constexpr size_t kMaximoNomeFantasia = 50;
inline constexpr TCampoRegistro kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kNome, kNomeFantasia, kCnpj, kCpf, kIe,
                                       kTipoLogradouro, kEndereco, kNumero, kComplemento, kBairro, kCep, kTelefone,
                                       kEmail, kUf, kMunicipio, kContaContabil, kCaixaPostal, kCepCaixaPostal, kFax,
                                       kSuframa, kCodigoMunicipio, kTextoIndice5, kCodigoPais, kFim}));
static_assert(kIe.posicao == 265 && kUf.posicao == 729 && kTextoIndice5.posicao == 866 && kCodigoPais.posicao == 884);
}  // namespace leiaute_fornec

// The record number of a supplier inserted during the booking.
class TRegistro : public TObject {
 public:
  explicit TRegistro(uint32_t numero) : numero_(numero) {}
  uint32_t GetNumero() const { return numero_; }

 private:
  uint32_t numero_;
};

class TPersistenciaFornecedor : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  static constexpr const char* kNome = "FORNEC";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_fornec::kTamanho);

  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaFornecedor(const std::string& pasta, const std::string& nome = kNome,
                                   int32_t tamanhoRegistro = kTamanho);
  ~TPersistenciaFornecedor() override;

  using TBaseComCaches::Buscar;
  using TBaseComCaches::Inserir;
  void Inserir(std::span<const uint8_t> registro, bool reindexar) override;
  int32_t Buscar(const std::string& chave, std::span<uint8_t> registro) override;
  const uint8_t* GetUltimoRegistro() const { return ultimoRegistro_; }

 private:
  static std::string ChaveInserido(const TVisaoRegistro& registro);

  TStringList inseridos_;
  const uint8_t* ultimoRegistro_ = nullptr;
};
