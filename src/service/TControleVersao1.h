// The version history: VERSAO.PD beside the program gets one record per
// change of revision, and every record not yet reported is posted to the
// maker's web server (historico_versoes.php) and then marked as sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Registro1.h"

class TArquivoCompartilhado;

// The running program's version, set once when the program loads.
struct TVersaoSistema {
  std::string Versao;
  std::string Revisao;
  std::string NomeSistema;
};
const TVersaoSistema& iniciarVersaoSistema();

// VERSAO.PD: one 526-byte record per version, numbers little-endian.
namespace layout_versao {
inline constexpr size_t kTamanho = 526;
inline constexpr TCampoU8 kMarca = TCampoU8(0);
inline constexpr TCampoU8 kZero = depois<TCampoU8>(kMarca);  // the character '0'
inline constexpr TCampoU32 kSequencia = depois<TCampoU32>(kZero);
inline constexpr TCampoTexto kVersao = depois(kSequencia, 10);
inline constexpr TCampoU32 kRevisao = depois<TCampoU32>(kVersao);
inline constexpr TCampoU32 kData = depois<TCampoU32>(kRevisao);  // AAAAMMDD
inline constexpr TCampoU8 kEnviado = depois<TCampoU8>(kData);  // 0 not reported, 1 reported
inline constexpr TCampoRegistro kReservado = depois(kEnviado, 500);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kMarca, kZero, kSequencia, kVersao, kRevisao, kData, kEnviado, kReservado,
                                        kFim}));
static_assert(kFim.posicao == kReservado.Fim());
}  // namespace layout_versao

// The report's installation settings (Instalacao.ini, section VERSAO): the
// customer code, the customers that never report and the server's base address.
struct TConfiguracaoVersao {
  std::optional<int32_t> CodigoCliente;
  std::vector<int32_t> SemEnvio;
  std::string Endereco;
  // What kept Instalacao.ini from being read (its settings unknown, not unset).
  std::string ProblemaLeitura;
};
TConfiguracaoVersao lerConfiguracaoVersao();

class TControleVersao {
 public:
  using TRegistroVersao = std::array<uint8_t, layout_versao::kTamanho>;

  static constexpr const char* kArquivo = "VERSAO.PD";
  static constexpr const char* kPagina = "historico_versoes.php";
  static constexpr int kTentativasAbertura = 3;
  static constexpr int kPausaAbertura = 100;

  // Remembers the settings, the file name and the folder (with its trailing
  // separator), then brings the file up to date.
  TControleVersao(TConfiguracaoVersao configuracao, std::string pasta);

  void Atualizar();
  bool VersaoAlterada();
  // The revision of the file's last record; 0 when there is none to read.
  uint32_t UltimaRevisao();
  void MontarRegistro(TRegistroVersao& registro);
  // Appends; raises "Não é possível gravar histórico de versão." when the file cannot be opened.
  void GravarRegistro(TRegistroVersao& registro);
  void EnviarHistorico();
  bool EnviarRegistro(const TRegistroVersao& registro);
  std::vector<std::string> MontarParametros(const TRegistroVersao& registro);
  void CriarArquivo();
  bool AbrirArquivo(TArquivoCompartilhado& arquivo);
  // The sequence number of the next record.
  uint32_t TamanhoArquivo();

  std::string Caminho() const { return pasta_ + nomeArquivo_; }

 private:
  TConfiguracaoVersao configuracao_;
  std::string nomeArquivo_;
  std::string pasta_;
};
