// The company data of the file as a booking reads it: a view over TDadosBase.
#pragma once

#include "DadosLancamento1.h"

class TDadosBase;

// The one-argument constructor of TLancamento builds and owns one of these over its owner's
// TDadosBase; the two-argument one takes an IDadosLancamento from the caller instead.
class TDadosLancamentoBase : public IDadosLancamento {
 public:
  // Not owned; outlives the view.
  explicit TDadosLancamentoBase(TDadosBase& dados) : dados_(dados) {}

  std::string GetPastaEmpresa() const override;
  int32_t GetPeriodo() const override;
  std::string SufixoAno() const override;
  int32_t GetDT_INI() const override;
  int32_t GetPeriodoInicial() const override;
  uint32_t GetOpcaoInterligacao() const override;
  uint16_t GetOpcaoInterligacao3() const override;
  bool GetOpcaoInterligacao4() const override;
  bool ExisteUnidade(const std::string& unidade) const override;
  uint32_t BuscaProduto(const std::string& codigo) const override;
  std::string ObterNomeMunicipio(const std::string& ibge) const override;
  // A result of 0 can mean that no such line exists, so a caller cannot tell a bad index from an
  // account of 0.
  uint32_t GetDetalhe(int16_t indice) const override;
  uint32_t GetDetalheConta(int16_t indice) const override;
  IDadosCache* GetDadosCache() override;
  uint32_t GetDataBloqueio() const override;
  bool IgnorarConferido() const override;
  const TLancamentoPadrao* GetLancamentoPadrao() const override;
  bool GetSubstituicaoSimplesNacional() const override;
  uint32_t GetContaRetencoes() const override;
  uint16_t GetOpcaoInterligacao2() const override;
  bool GetInformaMunicipio() const override;
  std::string GetPastaBase() const override;
  uint8_t TipoAjusteIcms(const std::string& codigo) const override;

 private:
  // A reference, so a view stays bound to one TDadosBase for life and cannot be assigned to
  // another.
  TDadosBase& dados_;
};
