// The model of one import file of the family's layout: the EFD file model with
// the first line as the opening register, the family's factory tried before
// the ignore list and the EFD factory, the file kind and document flags noted
// while parsing, its own 0460 cadastre checks and no cash-register checks.
#pragma once

#include "TArquivoIcms1.h"

class TArquivoSpedQV : public TArquivoIcms {
 public:
  // File kinds.
  static constexpr int32_t kCompras = 0;
  static constexpr int32_t kVendas = 1;
  static constexpr int32_t kInventario = 2;
  static constexpr int32_t kOperacoesCartao = 3;
  static constexpr int32_t kMovimentoCombustivel = 4;
  static constexpr int32_t kBombas = 5;
  static constexpr int32_t kPagamentosEletronicos = 6;
  static constexpr int32_t kRendimentosPagos = 7;

  TArquivoSpedQV();

  void ValidarCadastrosNaoReferenciados(int32_t indice) override;
  void ValidarReferencias(int32_t indice) override;
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t indice) override;
  bool ValidarC470C490(int32_t indice, bool relatar, double& total) override;
  bool ValidarC420C490(int32_t indice, bool relatar) override;
  bool ValidarCalculoIcms(int32_t indice, bool relatar) override;
  TReg* ValidarC490(int32_t indice, bool relatar) override;
  void InserirLinha(const std::string& codigo, const std::string& linha, int32_t posicao) override;
  void AdicionarCadastro(TReg& registro) override;
  void AdicionarReferencias(TReg& registro) override;
  std::string GetCNPJ() override;
  // Raises EListError when there is no line at all.
  void CarregarLinhas() override;
  void MontarNiveis() override;

  static bool RegistroIgnorado(const std::string& codigo);
  std::string GetID_UNICO() const;
  bool ImportacaoNfe() const;
  int32_t GetIND_OPER() const { return GetIndicadorOperacao(); }

  void SetTipoMovimento(int32_t tipo) { tipoMovimento_ = tipo; }
  int32_t GetTipoMovimento() const { return tipoMovimento_; }
  void SetSemFechamento(bool v) { semFechamento_ = v; }
  bool GetSemFechamento() const { return semFechamento_; }
  void SetPossuiDocumentos(bool v) { possuiDocumentos_ = v; }
  bool GetPossuiDocumentos() const { return possuiDocumentos_; }
  void SetPossuiOutrosDocumentos(bool v) { possuiOutrosDocumentos_ = v; }
  bool GetPossuiOutrosDocumentos() const { return possuiOutrosDocumentos_; }

 private:
  void AntesDeCriar(const std::string& codigo);
  void DepoisDeCriar(const std::string& codigo, TReg& registro);

  int32_t tipoMovimento_ = kCompras;
  bool semFechamento_ = false;
  bool possuiDocumentos_ = false;
  bool possuiOutrosDocumentos_ = false;
};

// One code of the family's factory, as written in the file, its creator and
// the layout of its class (the code the register answers, its level).
struct TFabricaRegistroQV {
  const char* codigo;
  TCriadorRegistro criar;
  const TLeiauteRegistro* leiaute;
};

// The family's codes, in the order of precedence.
const std::vector<TFabricaRegistroQV>& tabelaFabricaSpedQV();
