// The file model of the EFD ICMS/IPI layout: the line parser, the register
// factory by code, the 0460 cadastre and the properties of register 0000.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

#include "TArquivo1.h"

class TArquivoIcms;

using TCriadorRegistro = std::unique_ptr<TReg> (*)(TArquivoIcms& arquivo, const std::string& linha, int32_t indice);

// One code of the factory table: the layout of its register class (code,
// level, fields) and the creator of the class.
struct TFabricaRegistro {
  const TCabecalhoRegistro* cabecalho;  // the layout's header
  TCriadorRegistro criar;
  const TLeiauteRegistro* leiaute;
};

// Builds a register of class T from a line, handing its constructor the
// file's period block and the reference lists of the cadastres that T's layout
// refers to, in the order of cadastrosReferenciados.
template <class T>
std::unique_ptr<TReg> criarRegistro(TArquivoIcms& arquivo, const std::string& linha, int32_t indice);

class TArquivoIcms : public TArquivo {
 public:
  TArquivoIcms();
  ~TArquivoIcms() override;

  void ValidarCadastrosNaoReferenciados(int32_t indice) override;
  void ValidarReferencias(int32_t indice) override;
  // Never null: a code without a class gives the unknown register.
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t indice) override;
  void AtualizarReferencias() override;
  // Document consistency checks (C100 against its items and analytic totals).
  std::unique_ptr<std::vector<TReg*>> ListarItens(int32_t indice, double& total) override;
  bool ValidarDocumento(int32_t indice, bool gerarMensagens) override;
  bool ValidarEmissaoPropria(int32_t indice, bool gerarMensagens) override;
  // Cash-register checks (C405 to C490).
  bool ValidarC425(int32_t indice, double& total, bool relatar) override;
  bool ValidarC470C490(int32_t indice, bool relatar, double& total) override;
  bool ValidarC420C490(int32_t indice, bool relatar) override;
  bool ValidarCalculoIcms(int32_t indice, bool relatar) override;
  bool ValidarC470Documento(int32_t indice, bool relatar, int32_t& primeiro, int32_t& ultimo) override;
  TReg* ValidarC490(int32_t indice, bool relatar) override;

  // The C490 groups of the cash-register checks. The group total that
  // ValidarC490 returns stays owned by the file until its next call.
  static bool EhCst(const std::string& codigo, double aliquota, double base);
  std::unique_ptr<TReg> TotalizarC490(int32_t indice);

  bool ObterAliquotaTotalizador(const std::string& codigo, double& aliquota) override;
  void Carregar(const std::vector<std::string>& linhas) override;
  void AdicionarCadastro(TReg& registro) override;
  void AdicionarReferencias(TReg& registro) override;
  std::string GetIND_PERFIL() override;
  std::string GetCNPJ() override;
  virtual void CarregarLinhas();
  virtual void MontarNiveis();

  void SetCOD_SIT(int32_t situacao) { situacao_ = situacao; }
  int32_t GetCOD_SIT() const { return situacao_; }

  // The register codes with a class, in the order the factory compares them.
  static const std::vector<TFabricaRegistro>& TabelaFabrica();
  // The code of a line: characters 2 to 11, cut at the first bar.
  static std::string CodigoDaLinha(const std::string& linha);

 protected:
  const TParCadastro& GetPar0460() const { return par0460_; }
  const TParCadastro* ProcurarPar(const std::string& codigo) const override;

 private:
  int32_t situacao_ = 0;
  TStringList refs0460_{true};
  TStringList chaves0460_{true};
  TParCadastro par0460_;

  std::unique_ptr<TReg> grupoC490_;  // the last group total ValidarC490 returned

  // What the C490 checks learn of the summaries during one structure walk, so
  // that each group of a reduction is totalled once, not once per totaliser
  // and candidate. Outside a walk every check starts afresh.
  struct TGruposC490 {
    struct TSoma {
      std::array<std::string, 3> textos{"0", "0", "0"};  // VL_OPR, VL_BC_ICMS, VL_ICMS as last written
      int32_t linha = 1;
      double valorOperacao = 0;
    };
    struct TResumo {
      bool aliquotaLida = false, cstLido = false;
      double aliquota = 0;
      std::string cst;      // formatted
      int32_t inicio = -1;  // the first C490 of its run
      int32_t soma = -1;    // its group in somas
    };
    // What a group's members depend on: the run, the level and the parts of
    // the reference that the membership rules read.
    using TAssinatura = std::tuple<int32_t, int32_t, bool, bool, std::string, uint64_t, std::string, std::string>;
    uint32_t passada = 0;
    std::vector<TResumo> resumos;  // by register position
    std::map<TAssinatura, int32_t> porAssinatura;
    std::deque<TSoma> somas;
  };
  TGruposC490 gruposC490_;
  TGruposC490& GruposC490(TGruposC490& avulso);
  double AliquotaC490(int32_t indice, TGruposC490& grupos);
  const std::string& CstC490(int32_t indice, TGruposC490& grupos);
  int32_t InicioMovimentoC490(int32_t indice, TGruposC490& grupos);
  const TGruposC490::TSoma& SomaGrupoC490(int32_t indice, TGruposC490& grupos);
  TGruposC490::TSoma SomarGrupoC490(int32_t indice, int32_t inicio, TGruposC490& grupos);
  std::unique_ptr<TReg> NovoGrupoC490(const TReg& referencia);
  std::unique_ptr<TReg> TotalizarC490(int32_t indice, TGruposC490& grupos);
};

namespace fabrica_detalhe {
template <class T, size_t... k>
std::unique_ptr<TReg> criar(TArquivoIcms& arquivo, const std::string& linha, int32_t indice,
                            std::index_sequence<k...>) {
  [[maybe_unused]] constexpr TCadastrosReferenciados cadastros = cadastrosReferenciados(T::kLeiaute);
  return std::make_unique<T>(linha, arquivo.GetPeriodo(), indice, arquivo.GetReferencias(cadastros.codigos[k])...);
}
}  // namespace fabrica_detalhe

template <class T>
std::unique_ptr<TReg> criarRegistro(TArquivoIcms& arquivo, const std::string& linha, int32_t indice) {
  return fabrica_detalhe::criar<T>(arquivo, linha, indice,
                                   std::make_index_sequence<cadastrosReferenciados(T::kLeiaute).quantidade>{});
}
