// The company record of one import file: the company's settings in KESH, taken
// from its EMPRESAS.PD record and completed by the code tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Registro1.h"

// The EMPRESAS.PD record: its size and the fields the program reads. A text
// starts at its byte and runs to its NUL; KESH's own rooms are not known
// here, so each text's width is the room up to the next field read.
namespace leiaute_empresas {
inline constexpr const char* kNomeArquivo = "EMPRESAS.PD";
inline constexpr size_t kTamanho = 3454;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU16 kCodigo = depois<TCampoU16>(kExcluido);  // u16
inline constexpr TCampoTexto kTexto = depois(kCodigo, 223);  // text
inline constexpr TCampoTexto kCnpj = depois(kTexto, 195);  // text, the key of the search
inline constexpr TCampoTexto kUf = depois(kCnpj, 5);  // text
inline constexpr TCampoTexto kCodigoMunicipio = depois(kUf, 273);  // text, KESH's own code
inline constexpr TCampoTexto kInscricaoMunicipal = depois(kCodigoMunicipio, 192);  // text
// text, the key when the CNPJ is empty
inline constexpr TCampoTexto kChaveAlternativa = depois(kInscricaoMunicipal, 17);
inline constexpr TCampoU16 kAnoInicial = depois<TCampoU16>(kChaveAlternativa);  // u16
inline constexpr TCampoU8 kIpi = TCampoU8(913);
inline constexpr TCampoU8 kIss = TCampoU8(920);
inline constexpr TCampoU8 kIrpj = TCampoU8(939);
inline constexpr TCampoU8 kIcmsSubstituto = TCampoU8(970);
inline constexpr TCampoU8 kDetalhamentoItens = TCampoU8(980);
inline constexpr TCampoU8 kRegistroMagneticoSrf = depois<TCampoU8>(kDetalhamentoItens);  // 0 means on
inline constexpr TCampoU8 kParametroCodigoContabil = TCampoU8(983);
inline constexpr TCampoU8 kConsolidacaoIcms = TCampoU8(986);
inline constexpr TCampoU8 kParametroSped = TCampoU8(1025);  // before the company parameters
inline constexpr TCampoU16 kCodigoMatriz = TCampoU16(1305);  // u16, 0 = no head office
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kTexto, kCnpj, kUf, kCodigoMunicipio,
                                       kInscricaoMunicipal, kChaveAlternativa, kAnoInicial, kIpi, kIss, kIrpj,
                                       kIcmsSubstituto, kDetalhamentoItens, kRegistroMagneticoSrf,
                                       kParametroCodigoContabil, kConsolidacaoIcms, kParametroSped, kCodigoMatriz,
                                       kFim}));
static_assert(kCnpj.posicao == 227 && kUf.posicao == 422 && kCodigoMunicipio.posicao == 427 &&
              kInscricaoMunicipal.posicao == 700 && kChaveAlternativa.posicao == 892 && kAnoInicial.posicao == 909);
}  // namespace leiaute_empresas

class TDadosEmpresa {
 public:
  // Rooms of the texts, terminator included; a longer text keeps width - 1 characters.
  static constexpr size_t kLarguraTexto = 41;
  static constexpr size_t kLarguraCnpj = 19;
  static constexpr size_t kLarguraInscricaoMunicipal = 15;
  static constexpr size_t kLarguraUf = 4;
  static constexpr size_t kLarguraConta = 10;
  static constexpr size_t kLarguraMunicipio = 10;

  TDadosEmpresa() = default;

  uint16_t GetCodigo() const { return codigo_; }
  const char* GetCNPJ() const { return cnpj_.data(); }
  std::string GetInscricaoMunicipal() const { return inscricaoMunicipal_.data(); }
  uint8_t GetConsolidacaoIcms() const { return consolidacaoIcms_; }
  uint8_t GetIrpj() const { return irpj_; }
  uint8_t GetMei() const { return mei_; }
  std::string GetUF() const;
  uint32_t GetGeracaoSped() const { return geracaoSped_; }
  uint32_t GetParametroSped() const { return parametroSped_; }
  int32_t GetContaCaixa() const;
  int32_t GetContaRetencoes() const;
  int32_t GetCodigoMunicipio() const;
  std::string GetCodigoIbgeMunicipio() const { return codigoIbgeMunicipio_.data(); }
  uint8_t GetSimplesNacional() const { return simplesNacional_; }
  uint8_t GetIpi() const { return ipi_; }
  uint8_t GetIss() const { return iss_; }
  uint8_t GetIcmsSubstituto() const { return icmsSubstituto_; }
  uint8_t GetRegistroMagneticoSrf() const { return registroMagneticoSrf_; }
  uint32_t GetDetalhamentoItens() const { return detalhamentoItens_; }
  uint8_t GetPisCofinsNaoCumulativo() const { return pisCofinsNaoCumulativo_; }
  uint16_t GetParametroCodigoContabil() const { return parametroCodigoContabil_; }
  uint16_t GetAnoInicial() const { return anoInicial_; }
  // AAAA01 of the starting year.
  int32_t GetPeriodoInicial() const { return static_cast<int32_t>(anoInicial_) * 100 + 1; }
  uint32_t GetCodigoMatriz() const { return codigoMatriz_; }

  void SetCodigo(uint16_t valor) { codigo_ = valor; }
  void SetTexto(const std::string& valor);
  void SetCNPJ(const std::string& valor);
  void SetInscricaoMunicipal(const std::string& valor);
  void SetConsolidacaoIcms(uint8_t valor) { consolidacaoIcms_ = valor; }
  void SetIrpj(uint8_t valor) { irpj_ = valor; }
  void SetMei(uint8_t valor) { mei_ = valor; }
  void SetUF(const std::string& valor);
  void SetGeracaoSped(uint32_t valor) { geracaoSped_ = valor; }
  void SetParametroSped(uint32_t valor) { parametroSped_ = valor; }
  void SetContaCaixa(const std::string& valor);
  void SetContaRetencoes(const std::string& valor);
  void SetCodigoMunicipio(const std::string& valor);
  void SetCodigoIbgeMunicipio(const std::string& valor);
  void SetSimplesNacional(uint8_t valor) { simplesNacional_ = valor; }
  void SetIpi(uint8_t valor) { ipi_ = valor; }
  void SetIss(uint8_t valor) { iss_ = valor; }
  void SetIcmsSubstituto(uint8_t valor) { icmsSubstituto_ = valor; }
  void SetRegistroMagneticoSrf(uint8_t valor) { registroMagneticoSrf_ = valor; }
  void SetDetalhamentoItens(uint32_t valor) { detalhamentoItens_ = valor; }
  void SetPisCofinsNaoCumulativo(uint8_t valor) { pisCofinsNaoCumulativo_ = valor; }
  void SetParametroCodigoContabil(uint16_t valor) { parametroCodigoContabil_ = valor; }
  void SetAnoInicial(uint16_t valor) { anoInicial_ = valor; }
  void SetCodigoMatriz(uint32_t valor) { codigoMatriz_ = valor; }

 private:
  uint16_t codigo_ = 0;
  std::array<char, kLarguraTexto> texto_{};  // kept, read by no operation
  std::array<char, kLarguraCnpj> cnpj_{};
  std::array<char, kLarguraInscricaoMunicipal> inscricaoMunicipal_{};
  uint8_t consolidacaoIcms_ = 0;
  uint8_t irpj_ = 0;
  uint8_t mei_ = 0;
  std::array<char, kLarguraUf> uf_{};
  uint32_t geracaoSped_ = 0;
  uint32_t parametroSped_ = 0;
  std::array<char, kLarguraConta> contaCaixa_{};
  std::array<char, kLarguraConta> contaRetencoes_{};
  std::array<char, kLarguraMunicipio> codigoMunicipio_{};
  std::array<char, kLarguraMunicipio> codigoIbgeMunicipio_{};
  uint8_t simplesNacional_ = 0;
  uint8_t ipi_ = 0;
  uint8_t iss_ = 0;
  uint8_t icmsSubstituto_ = 0;
  uint8_t registroMagneticoSrf_ = 0;
  uint32_t detalhamentoItens_ = 0;
  uint8_t pisCofinsNaoCumulativo_ = 0;
  uint16_t parametroCodigoContabil_ = 0;
  uint16_t anoInicial_ = 0;
  uint32_t codigoMatriz_ = 0;
};

// The key of an EMPRESAS.PD record: the CNPJ, or the second key when it is empty.
std::string chaveRegistroEmpresas(const TVisaoRegistro& registro);

// Reads EMPRESAS.PD of a folder (which ends with its separator) read-only and
// shared with every other process, one record per read until a read returns
// nothing, and leaves in registro the first record whose key equals cnpj.
// False when the file cannot be opened or no record has the key.
bool buscarRegistroEmpresas(const std::string& pasta, const std::string& cnpj,
                            std::array<uint8_t, leiaute_empresas::kTamanho>& registro);

// Fills the company record from its EMPRESAS.PD image, in the loader's order;
// the fields of the code tables are left as they are.
void preencherDadosEmpresa(TDadosEmpresa& empresa, const TVisaoRegistro& registro);

// The SPED parameter of the company-parameter record in effect replaces the
// EMPRESAS.PD value (kept when no record applies); the SPED generation is 1
// when the resulting parameter is nonzero.
void aplicarParametroSped(TDadosEmpresa& empresa, std::optional<uint32_t> parametroEmVigor);
