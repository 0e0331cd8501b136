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
inline constexpr TCampoTexto kTipoLogradouro = TCampoTexto(300, 15);
inline constexpr TCampoTexto kEndereco = depois(kTipoLogradouro, 111);
inline constexpr TCampoTexto kNumero = depois(kEndereco, 10);
inline constexpr TCampoTexto kComplemento = depois(kNumero, 81);
inline constexpr TCampoTexto kBairro = depois(kComplemento, 61);
inline constexpr TCampoTexto kCep = depois(kBairro, 14);
inline constexpr TCampoTexto kTelefone = depois(kCep, 16);
inline constexpr TCampoTexto kEmail = depois(kTelefone, 121);
inline constexpr TCampoTexto kUf = depois(kEmail, 5);
inline constexpr TCampoTexto kMunicipio = depois(kUf, 71);  // the municipality's name
inline constexpr TCampoU32 kContaContabil = depois<TCampoU32>(kMunicipio);  // u32
inline constexpr TCampoU32 kCaixaPostal = TCampoU32(810);  // u32
inline constexpr TCampoTexto kCepCaixaPostal = depois(kCaixaPostal, 14);
inline constexpr TCampoTexto kFax = depois(kCepCaixaPostal, 16);
inline constexpr TCampoTexto kSuframa = depois(kFax, 18);
inline constexpr TCampoU32 kCodigoMunicipio = depois<TCampoU32>(kSuframa);  // u32
// KESH's text of index 5; this system never writes it.
inline constexpr TCampoTexto kTextoIndice5 = depois(kCodigoMunicipio, 18);
inline constexpr TCampoTexto kCodigoPais = depois(kTextoIndice5, 6);
inline constexpr size_t kMaximoNome = 40;
inline constexpr size_t kMaximoNomeFantasia = 50;
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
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
