/*
 * Answers a booking's questions about the company by forwarding them to TDadosBase; nothing is
 * cached here, so an answer follows that object's current state. The company and the history
 * (THistorico) may be absent, and the getters that go through them test the pointer first and give
 * 0, false or null instead. The account lookups also check the line index against the history's
 * line count.
 */
#include "TDadosLancamentoBase1.h"

#include "TDadosBase1.h"

std::string TDadosLancamentoBase::GetPastaEmpresa() const { return dados_.GetPastaEmpresa(); }
int32_t TDadosLancamentoBase::GetPeriodo() const { return dados_.GetPeriodo(); }
std::string TDadosLancamentoBase::SufixoAno() const { return dados_.SufixoAno(); }
int32_t TDadosLancamentoBase::GetDT_INI() const { return dados_.GetDT_INI(); }
int32_t TDadosLancamentoBase::GetPeriodoInicial() const {
  return dados_.GetEmpresa() ? dados_.GetEmpresa()->GetPeriodoInicial() : 0;
}
uint32_t TDadosLancamentoBase::GetOpcaoInterligacao() const { return dados_.GetOpcaoInterligacao(); }
uint16_t TDadosLancamentoBase::GetOpcaoInterligacao3() const { return dados_.GetOpcaoInterligacao3(); }
bool TDadosLancamentoBase::GetOpcaoInterligacao4() const { return dados_.GetOpcaoInterligacao4(); }
bool TDadosLancamentoBase::ExisteUnidade(const std::string& unidade) const { return dados_.ExisteUnidade(unidade); }
uint32_t TDadosLancamentoBase::BuscaProduto(const std::string& codigo) const { return dados_.BuscaProduto(codigo); }
std::string TDadosLancamentoBase::ObterNomeMunicipio(const std::string& ibge) const {
  return dados_.ObterNomeMunicipio(ibge);
}
// An index outside the standard booking's lines names none: its account is 0
// (the history itself raises past its last line).
namespace {
// The pointer is tested first because the count is read through it. With three lines, 0 to 2 pass,
// while -1 and 3 do not.
bool temLinha(const THistorico* h, int16_t indice) {
  return h && indice >= 0 && static_cast<size_t>(indice) < h->GetDetalhes().size();
}
}  // namespace
uint32_t TDadosLancamentoBase::GetDetalhe(int16_t indice) const {
  const THistorico* h = dados_.GetHistorico();
  // The cast to uint16_t loses nothing, since temLinha has refused negative indices.
  // TLancamento::ContaDebito comes here when the booking line names no debit account of its own.
  return temLinha(h, indice) ? static_cast<uint32_t>(h->GetDetalhe(static_cast<uint16_t>(indice))) : 0;
}
uint32_t TDadosLancamentoBase::GetDetalheConta(int16_t indice) const {
  const THistorico* h = dados_.GetHistorico();
  // The credit side of GetDetalhe, used by ContaCredito under the same rule.
  return temLinha(h, indice) ? static_cast<uint32_t>(h->GetDetalheConta(static_cast<uint16_t>(indice))) : 0;
}
// Hands out the TDadosBase itself, not a copy: a change made through this pointer shows in the
// view's later answers.
IDadosCache* TDadosLancamentoBase::GetDadosCache() { return &dados_; }
uint32_t TDadosLancamentoBase::GetDataBloqueio() const { return dados_.GetDataBloqueio(); }
bool TDadosLancamentoBase::IgnorarConferido() const { return dados_.IgnorarConferido(); }
const TLancamentoPadrao* TDadosLancamentoBase::GetLancamentoPadrao() const {
  const THistorico* h = dados_.GetHistorico();
  // Null when there is no history, so a caller must test it before use.
  return h ? h->GetLancamentoPadrao() : nullptr;
}
bool TDadosLancamentoBase::GetSubstituicaoSimplesNacional() const {
  const THistorico* h = dados_.GetHistorico();
  return h && h->GetSubstituicaoSimplesNacional() != 0;
}
uint32_t TDadosLancamentoBase::GetContaRetencoes() const {
  return dados_.GetEmpresa() ? static_cast<uint32_t>(dados_.GetEmpresa()->GetContaRetencoes()) : 0;
}
uint16_t TDadosLancamentoBase::GetOpcaoInterligacao2() const { return dados_.GetOpcaoInterligacao2(); }
bool TDadosLancamentoBase::GetInformaMunicipio() const {
  const THistorico* h = dados_.GetHistorico();
  return h && h->GetInformaMunicipio() != 0;
}
std::string TDadosLancamentoBase::GetPastaBase() const { return dados_.GetPastaBase(); }
uint8_t TDadosLancamentoBase::TipoAjusteIcms(const std::string& codigo) const { return dados_.TipoAjusteIcms(codigo); }
