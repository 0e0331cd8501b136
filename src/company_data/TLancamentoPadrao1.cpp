// The history, the standard booking and their detail lines.
#include "TLancamentoPadrao1.h"

#include "Numeros1.h"
#include "Registro1.h"
#include "TextoLimitado1.h"

// True when at least one of these ten accounts is set. The entry, retention, rate-difference,
// adjustment and SPED accounts are not looked at, nor are the numbered ICMS pairs, so a booking
// with nothing but a retention account answers false.
bool TLancamentoPadrao::TemCodificacaoContabil() const {
  return debitoValorContabil_ != 0 || creditoValorContabil_ != 0 || debitoIcms_ != 0 || creditoIcms_ != 0 ||
         debitoIpi_ != 0 || creditoIpi_ != 0 || debitoIss_ != 0 || creditoIss_ != 0 ||
         debitoIcmsSubstituto_ != 0 || creditoIcmsSubstituto_ != 0;
}

uint32_t TLancamentoPadrao::ContaRetencao(int32_t tipo, int32_t lado) const {
  // Any lado other than kLadoDebito is taken as the credit side.
  const bool debito = lado == kLadoDebito;
  switch (tipo) {
    case kRetencaoIrf: return debito ? debitoRetencaoIrf_ : creditoRetencaoIrf_;
    case kRetencaoInss: return debito ? debitoRetencaoInss_ : creditoRetencaoInss_;
    case kRetencaoIss: return debito ? debitoRetencaoIss_ : creditoRetencaoIss_;
    case kRetencaoCsll:
    // Both CSLL types share one pair of accounts.
    case kRetencaoCsll2: return debito ? debitoRetencaoCsll_ : creditoRetencaoCsll_;
    case kRetencaoCofins: return debito ? debitoRetencaoCofins_ : creditoRetencaoCofins_;
    case kRetencaoPis: return debito ? debitoRetencaoPis_ : creditoRetencaoPis_;
    // ICMS-ST has no retention pair of its own here: it uses the tax-substitution accounts that
    // TemCodificacaoContabil also tests.
    case kRetencaoIcmsSt: return debito ? debitoIcmsSubstituto_ : creditoIcmsSubstituto_;
    // An unknown type gives 0, the same as a known type whose account is not filled in.
    default: return 0;
  }
}

// Loads the accounts from a raw record. registro must point to at least L::kTamanho bytes and is
// not tested for null. An object can be loaded again: every account listed here is overwritten,
// zeros included.
void TLancamentoPadrao::CopiarDe(const uint8_t* registro) {
  namespace L = leiaute_lcpd;
  // The const_cast only serves the constructor, which takes a mutable pointer; the record is only
  // read from here on.
  const TImagemRegistro r(const_cast<uint8_t*>(registro), L::kTamanho);
  auto u32 = [&r](const TCampoU32& c) { return r.LerU32(c); };
  // Marks the booking as loaded even if every account in the record is 0, so an empty booking can
  // be told from one never filled.
  carregado_ = 1;
  // From here each debit account is followed by its credit account. A new account needs its line
  // here too, or it would keep its earlier value on a reload.
  debitoEntrada_ = u32(L::kDebitoEntrada);
  creditoEntrada_ = u32(L::kCreditoEntrada);
  debitoValorContabil_ = u32(L::kDebitoValorContabil);
  creditoValorContabil_ = u32(L::kCreditoValorContabil);
  debitoIcms_ = u32(L::kDebitoIcms);
  creditoIcms_ = u32(L::kCreditoIcms);
  debitoIpi_ = u32(L::kDebitoIpi);
  creditoIpi_ = u32(L::kCreditoIpi);
  debitoIss_ = u32(L::kDebitoIss);
  creditoIss_ = u32(L::kCreditoIss);
  debitoIcmsSubstituto_ = u32(L::kDebitoIcmsSubstituto);
  creditoIcmsSubstituto_ = u32(L::kCreditoIcmsSubstituto);
  debitoDiferencialAliquota_ = u32(L::kDebitoDiferencialAliquota);
  creditoDiferencialAliquota_ = u32(L::kCreditoDiferencialAliquota);
  debitoIcms2_ = u32(L::kDebitoIcms2);
  creditoIcms2_ = u32(L::kCreditoIcms2);
  debitoIcms3_ = u32(L::kDebitoIcms3);
  creditoIcms3_ = u32(L::kCreditoIcms3);
  debitoIcms4_ = u32(L::kDebitoIcms4);
  creditoIcms4_ = u32(L::kCreditoIcms4);
  debitoRetencaoIrf_ = u32(L::kDebitoRetencaoIrf);
  creditoRetencaoIrf_ = u32(L::kCreditoRetencaoIrf);
  debitoRetencaoInss_ = u32(L::kDebitoRetencaoInss);
  creditoRetencaoInss_ = u32(L::kCreditoRetencaoInss);
  debitoRetencaoIss_ = u32(L::kDebitoRetencaoIss);
  creditoRetencaoIss_ = u32(L::kCreditoRetencaoIss);
  debitoBaseIss_ = u32(L::kDebitoBaseIss);
  creditoBaseIss_ = u32(L::kCreditoBaseIss);
  debitoRetencaoCsll_ = u32(L::kDebitoRetencaoCsll);
  creditoRetencaoCsll_ = u32(L::kCreditoRetencaoCsll);
  debitoRetencaoCofins_ = u32(L::kDebitoRetencaoCofins);
  creditoRetencaoCofins_ = u32(L::kCreditoRetencaoCofins);
  debitoRetencaoPis_ = u32(L::kDebitoRetencaoPis);
  creditoRetencaoPis_ = u32(L::kCreditoRetencaoPis);
  debitoAjusteTipo0_ = u32(L::kDebitoAjusteTipo0);
  creditoAjusteTipo0_ = u32(L::kCreditoAjusteTipo0);
  debitoAjusteTipo11_ = u32(L::kDebitoAjusteTipo11);
  creditoAjusteTipo11_ = u32(L::kCreditoAjusteTipo11);
  debitoSpedSaida_ = u32(L::kDebitoSpedSaida);
  creditoSpedSaida_ = u32(L::kCreditoSpedSaida);
  debitoSped_ = u32(L::kDebitoSped);
  creditoSped_ = u32(L::kCreditoSped);
  debitoSemParticipante_ = u32(L::kDebitoSemParticipante);
  creditoSemParticipante_ = u32(L::kCreditoSemParticipante);
}

// The code is held as text and turned into a number at each call.
int32_t THistorico::GetCodigo() const { return lerInteiroInicial32(codigo_.data()); }
void THistorico::SetCodigo(const std::string& codigo) { copiarLimitado(codigo_, codigo); }
void THistorico::SetTexto114(const std::string& texto) { copiarLimitado(texto114_, texto); }
// The setter receives a period as text, and this returns that text as a number.
int32_t THistorico::GetDataInativacao() const { return lerInteiroInicial32(dataInativacao_.data()); }
void THistorico::SetDataInativacao(const std::string& periodo) { copiarLimitado(dataInativacao_, periodo); }

int32_t THistorico::GetDetalhe(uint16_t i) const {
  // With no detail lines every index gives 0. Otherwise the index must be below the count: with 3
  // lines, 0 to 2 are valid and 3 throws.
  if (detalhes_.empty()) return 0;
  if (i >= detalhes_.size()) throw EListError(i);
  return detalhes_[i].GetContaDebito();
}

int32_t THistorico::GetDetalheConta(uint16_t i) const {
  // Unlike GetDetalhe, the index just past the end gives 0: with 3 lines, 3 gives 0 and 4 throws.
  // With no lines only index 0 gives 0, and 1 already throws.
  if (i == detalhes_.size()) return 0;
  if (i > detalhes_.size()) throw EListError(i);
  return detalhes_[i].GetContaCredito();
}
