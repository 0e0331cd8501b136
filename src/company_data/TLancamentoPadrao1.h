// The accounting history a document names and its standard booking: the
// layouts of HIST.PD, LCPD.PD and LPDTVC.PD, and the history, the standard
// booking with its accounts and the detail lines built from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes1.h"
#include "Registro1.h"

// HIST.PD (base folder): one accounting history per record.
namespace leiaute_hist {
inline constexpr const char* kNomeArquivo = "HIST.PD";
// The positions below are byte offsets inside one record of this size. The end mark is derived
// from it through moldura::fim, so a change of size moves kFim as well.
inline constexpr size_t kTamanho = 1024;
// The start mark and the deletion flag are taken from moldura, as in the two other layouts, so a
// change there reaches all three files at once.
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The number takes bytes 2 to 5, which is why the next field starts at 6. Its offset is not a
// multiple of four, so a plain struct with default padding would not match the record.
inline constexpr TCampoU32 kCodigo = TCampoU32(2);  // u32, the search key
inline constexpr TCampoU8 kGrupo = TCampoU8(6);
inline constexpr TCampoU8 kPisCofins = TCampoU8(72);
inline constexpr TCampoU8 kCreditoPisCofins = TCampoU8(74);
inline constexpr TCampoU8 kCsll = TCampoU8(80);
inline constexpr TCampoU8 kConfiguraIrpjCsll = TCampoU8(85);
inline constexpr TCampoU8 kIrpj = TCampoU8(91);
inline constexpr TCampoU8 kIss = TCampoU8(92);
inline constexpr TCampoU8 kExclusivoIss = TCampoU8(93);
// Declared as an unsigned byte although the value is signed: THistorico keeps it in an int8_t,
// where a stored 255 becomes -1. The raw byte has to be converted before it is compared with a
// negative number.
inline constexpr TCampoU8 kSubstituicaoTributaria = TCampoU8(95);  // signed
inline constexpr TCampoU8 kDeducoesSimples = TCampoU8(97);
inline constexpr TCampoU8 kClasse = TCampoU8(99);  // signed
inline constexpr TCampoU8 kSubstituicaoSimplesNacional = TCampoU8(100);
inline constexpr TCampoU8 kExclusaoDiefDime = TCampoU8(101);
inline constexpr TCampoU8 kInformaMunicipio = TCampoU8(104);
inline constexpr TCampoU8 kIcmsSubstituto = TCampoU8(110);
inline constexpr TCampoU8 kDetalhamentoItens = TCampoU8(111);
inline constexpr TCampoU8 kRetencoes = TCampoU8(113);
// Takes bytes 114 to 117, with the next field at 118. A u32 can run to ten digits, while the text
// THistorico keeps for it has room for six.
inline constexpr TCampoU32 kValor114 = TCampoU32(114);  // u32, kept as text
inline constexpr TCampoU8 kDesmembramentoContabil = TCampoU8(118);
inline constexpr TCampoU8 kIcmsSubstituido = TCampoU8(119);
inline constexpr TCampoU8 kDiferencialAliquota = TCampoU8(120);
// The period is year times 100 plus month, so March 2024 is 202403 and two periods compare in
// calendar order as plain integers: 202312 is below 202401. A comparison has to rule out 0 first,
// since 0 is below every period.
inline constexpr TCampoU32 kInativacao = TCampoU32(352);  // u32 AAAAMM, 0 = none
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// leiauteValido sees only the fields named in this list, at compile time. A new constant has to be
// entered here too, or it takes no part in the check.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kCodigo, kGrupo, kPisCofins, kCreditoPisCofins, kCsll,
                                       kConfiguraIrpjCsll, kIrpj, kIss, kExclusivoIss, kSubstituicaoTributaria,
                                       kDeducoesSimples, kClasse, kSubstituicaoSimplesNacional, kExclusaoDiefDime,
                                       kInformaMunicipio, kIcmsSubstituto, kDetalhamentoItens, kRetencoes, kValor114,
                                       kDesmembramentoContabil, kIcmsSubstituido, kDiferencialAliquota, kInativacao,
                                       kFim}));
}  // namespace leiaute_hist

// LCPD.PD (company folder): the standard bookings, accounts as u32 (0 = none).
namespace leiaute_lcpd {
inline constexpr const char* kNomeArquivo = "LCPD.PD";
inline constexpr size_t kTamanho = 512;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
// The number of the history the booking belongs to, at the same offset and width as kCodigo in
// HIST.PD.
inline constexpr TCampoU32 kHistorico = TCampoU32(2);  // u32
// Of the three layouts only this one names an operation kind. The kind that THistorico holds
// therefore has no counterpart among the HIST.PD fields above.
inline constexpr TCampoU8 kTipoOperacao = TCampoU8(6);
// Accounts come in pairs of 8 bytes, debit first: the credit lies 4 bytes after its debit, here at
// 12 after 8. Every pair below keeps to this, which gives a quick check when one is added.
inline constexpr TCampoU32 kDebitoValorContabil{8}, kCreditoValorContabil{12};
// Bytes 16 to 31 have no field in this layout, so an offset cannot be worked out by counting
// pairs: the second pair starts at 32, not at 16.
inline constexpr TCampoU32 kDebitoEntrada{32}, kCreditoEntrada{36};
inline constexpr TCampoU32 kDebitoIcms{40}, kCreditoIcms{44};
inline constexpr TCampoU32 kDebitoIpi{48}, kCreditoIpi{52};
inline constexpr TCampoU32 kDebitoIss{56}, kCreditoIss{60};
inline constexpr TCampoU32 kDebitoIcmsSubstituto{64}, kCreditoIcmsSubstituto{68};
inline constexpr TCampoU32 kDebitoDiferencialAliquota{72}, kCreditoDiferencialAliquota{76};
inline constexpr TCampoU32 kDebitoIcms2{80}, kCreditoIcms2{84};
inline constexpr TCampoU32 kDebitoIcms3{88}, kCreditoIcms3{92};
inline constexpr TCampoU32 kDebitoIcms4{96}, kCreditoIcms4{100};
inline constexpr TCampoU32 kDebitoRetencaoIrf{104}, kCreditoRetencaoIrf{108};
inline constexpr TCampoU32 kDebitoRetencaoInss{112}, kCreditoRetencaoInss{116};
inline constexpr TCampoU32 kDebitoRetencaoIss{120}, kCreditoRetencaoIss{124};
inline constexpr TCampoU32 kDebitoBaseIss{128}, kCreditoBaseIss{132};
inline constexpr TCampoU32 kDebitoRetencaoCsll{136}, kCreditoRetencaoCsll{140};
inline constexpr TCampoU32 kDebitoRetencaoCofins{144}, kCreditoRetencaoCofins{148};
inline constexpr TCampoU32 kDebitoRetencaoPis{152}, kCreditoRetencaoPis{156};
// Another gap: the retention pairs end at byte 159 and this pair starts at 176. The two adjustment
// pairs are not neighbours either, since bytes 184 to 207 between them have no field.
inline constexpr TCampoU32 kDebitoAjusteTipo0{176}, kCreditoAjusteTipo0{180};
inline constexpr TCampoU32 kDebitoAjusteTipo11{208}, kCreditoAjusteTipo11{212};
inline constexpr TCampoU32 kDebitoSpedSaida{232}, kCreditoSpedSaida{236};
inline constexpr TCampoU32 kDebitoSped{240}, kCreditoSped{244};
inline constexpr TCampoU32 kDebitoSemParticipante{256}, kCreditoSemParticipante{260};
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
// Both halves of a pair are listed singly, so a new pair means two more entries here.
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kHistorico, kTipoOperacao, kDebitoValorContabil,
                                       kCreditoValorContabil, kDebitoEntrada, kCreditoEntrada, kDebitoIcms,
                                       kCreditoIcms, kDebitoIpi, kCreditoIpi, kDebitoIss, kCreditoIss,
                                       kDebitoIcmsSubstituto, kCreditoIcmsSubstituto, kDebitoDiferencialAliquota,
                                       kCreditoDiferencialAliquota, kDebitoIcms2, kCreditoIcms2, kDebitoIcms3,
                                       kCreditoIcms3, kDebitoIcms4, kCreditoIcms4, kDebitoRetencaoIrf,
                                       kCreditoRetencaoIrf, kDebitoRetencaoInss, kCreditoRetencaoInss,
                                       kDebitoRetencaoIss, kCreditoRetencaoIss, kDebitoBaseIss, kCreditoBaseIss,
                                       kDebitoRetencaoCsll, kCreditoRetencaoCsll, kDebitoRetencaoCofins,
                                       kCreditoRetencaoCofins, kDebitoRetencaoPis, kCreditoRetencaoPis,
                                       kDebitoAjusteTipo0, kCreditoAjusteTipo0, kDebitoAjusteTipo11,
                                       kCreditoAjusteTipo11, kDebitoSpedSaida, kCreditoSpedSaida, kDebitoSped,
                                       kCreditoSped, kDebitoSemParticipante, kCreditoSemParticipante, kFim}));
}  // namespace leiaute_lcpd

// LPDTVC.PD (company folder): the detail lines of the standard bookings.
namespace leiaute_lpdtvc {
inline constexpr const char* kNomeArquivo = "LPDTVC.PD";
inline constexpr size_t kTamanho = 128;
inline constexpr TCampoU8 kInicio = moldura::kInicio;
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoU32 kLancamento = TCampoU32(6);  // u32, LCPD.PD record number from 1
// Credit comes before debit here, the reverse of LCPD.PD, and both are signed. Assuming the order
// of the other layout would swap the two sides without any type error.
inline constexpr TCampoI32 kCredito = TCampoI32(10);
inline constexpr TCampoI32 kDebito = TCampoI32(14);
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kLancamento, kCredito, kDebito, kFim}));
}  // namespace leiaute_lpdtvc

// One detail line of a standard booking: a debit and a credit account, held by value in
// TListaDetalhes. It does not keep the number of the LCPD.PD record it came from, so the lines
// have to be picked by kLancamento before they go into a history's list.
class TDetalheLancamentoPadrao : public TObject {
 public:
  TDetalheLancamentoPadrao() = default;
  // Takes the debit first, although the LPDTVC.PD record stores the credit first. Both parameters
  // are int32_t, so swapped arguments still compile.
  TDetalheLancamentoPadrao(int32_t debito, int32_t credito) : debito_(debito), credito_(credito) {}
  int32_t GetContaDebito() const { return debito_; }
  void SetContaDebito(int32_t conta) { debito_ = conta; }
  int32_t GetContaCredito() const { return credito_; }
  void SetContaCredito(int32_t conta) { credito_ = conta; }

 private:
  // Signed as in LPDTVC.PD, while the accounts of TLancamentoPadrao are uint32_t. Comparing the
  // two directly converts the signed one, so a -1 here would equal 4294967295 there.
  int32_t debito_ = 0;
  int32_t credito_ = 0;
};

using TListaDetalhes = std::vector<TDetalheLancamentoPadrao>;

// The accounts by which the bookings write a document's values.
class TLancamentoPadrao : public TObject {
 public:
  // Retention kinds of ContaRetencao.
  static constexpr int32_t kRetencaoIrf = 0, kRetencaoInss = 1, kRetencaoIss = 2, kRetencaoCsll = 3,
                           kRetencaoCofins = 4, kRetencaoPis = 5, kRetencaoIcmsSt = 6, kRetencaoCsll2 = 30;
  // The value of lado that asks ContaRetencao for the debit account. The credit side has no
  // constant of its own.
  static constexpr int32_t kLadoDebito = 1;

  // Whether any of the accounts of 'Valor Contábil', ICMS, IPI, ISS and ICMS Substituto is set.
  bool TemCodificacaoContabil() const;
  // The debit account (side 1) or the credit account of a retention kind; 0 for an unknown kind.
  uint32_t ContaRetencao(int32_t tipo, int32_t lado) const;

  // Tells a booking whose accounts are 0 because its record says so from one that was never
  // filled: it starts at 0 and is set by CopiarDe, or by hand through the setter.
  uint8_t GetCarregado() const { return carregado_; }
  void SetCarregado(uint8_t v) { carregado_ = v; }
  // The default cost centres of the standard booking. LCPD.PD gives them no
  // known place, so a loaded record leaves them 0 (the document's own stay).
  uint32_t GetCentroCustoDebito() const { return centroCustoDebito_; }
  void SetCentroCustoDebito(uint32_t centro) { centroCustoDebito_ = centro; }
  uint32_t GetCentroCustoCredito() const { return centroCustoCredito_; }
  void SetCentroCustoCredito(uint32_t centro) { centroCustoCredito_ = centro; }

  // The account setters from here on store what they get without a check, and a 0 from a getter
  // means that no account is set. A caller has to tell that 0 apart from an account number.
  uint32_t GetContaDebitoEntrada() const { return debitoEntrada_; }
  void SetContaDebitoEntrada(uint32_t conta) { debitoEntrada_ = conta; }
  uint32_t GetContaCreditoEntrada() const { return creditoEntrada_; }
  void SetContaCreditoEntrada(uint32_t conta) { creditoEntrada_ = conta; }
  uint32_t GetContaDebitoValorContabil() const { return debitoValorContabil_; }
  void SetContaDebitoValorContabil(uint32_t conta) { debitoValorContabil_ = conta; }
  uint32_t GetContaCreditoValorContabil() const { return creditoValorContabil_; }
  void SetContaCreditoValorContabil(uint32_t conta) { creditoValorContabil_ = conta; }
  uint32_t GetContaDebitoIcms() const { return debitoIcms_; }
  void SetContaDebitoIcms(uint32_t conta) { debitoIcms_ = conta; }
  uint32_t GetContaCreditoIcms() const { return creditoIcms_; }
  void SetContaCreditoIcms(uint32_t conta) { creditoIcms_ = conta; }
  uint32_t GetContaDebitoIpi() const { return debitoIpi_; }
  void SetContaDebitoIpi(uint32_t conta) { debitoIpi_ = conta; }
  uint32_t GetContaCreditoIpi() const { return creditoIpi_; }
  void SetContaCreditoIpi(uint32_t conta) { creditoIpi_ = conta; }
  uint32_t GetContaDebitoIss() const { return debitoIss_; }
  void SetContaDebitoIss(uint32_t conta) { debitoIss_ = conta; }
  uint32_t GetContaCreditoIss() const { return creditoIss_; }
  void SetContaCreditoIss(uint32_t conta) { creditoIss_ = conta; }
  uint32_t GetContaDebitoIcmsSubstituto() const { return debitoIcmsSubstituto_; }
  void SetContaDebitoIcmsSubstituto(uint32_t conta) { debitoIcmsSubstituto_ = conta; }
  uint32_t GetContaCreditoIcmsSubstituto() const { return creditoIcmsSubstituto_; }
  void SetContaCreditoIcmsSubstituto(uint32_t conta) { creditoIcmsSubstituto_ = conta; }
  uint32_t GetContaDebitoDiferencialAliquota() const { return debitoDiferencialAliquota_; }
  void SetContaDebitoDiferencialAliquota(uint32_t conta) { debitoDiferencialAliquota_ = conta; }
  uint32_t GetContaCreditoDiferencialAliquota() const { return creditoDiferencialAliquota_; }
  void SetContaCreditoDiferencialAliquota(uint32_t conta) { creditoDiferencialAliquota_ = conta; }
  uint32_t GetContaCreditoIcms2() const { return creditoIcms2_; }
  void SetContaCreditoIcms2(uint32_t conta) { creditoIcms2_ = conta; }
  uint32_t GetContaCreditoIcms3() const { return creditoIcms3_; }
  void SetContaCreditoIcms3(uint32_t conta) { creditoIcms3_ = conta; }
  uint32_t GetContaCreditoIcms4() const { return creditoIcms4_; }
  void SetContaCreditoIcms4(uint32_t conta) { creditoIcms4_ = conta; }
  // The retention accounts can also be asked for by kind and side through ContaRetencao, so a new
  // retention needs a kind there besides its accessors here.
  uint32_t GetContaDebitoRetencaoIrf() const { return debitoRetencaoIrf_; }
  void SetContaDebitoRetencaoIrf(uint32_t conta) { debitoRetencaoIrf_ = conta; }
  uint32_t GetContaCreditoRetencaoIrf() const { return creditoRetencaoIrf_; }
  void SetContaCreditoRetencaoIrf(uint32_t conta) { creditoRetencaoIrf_ = conta; }
  uint32_t GetContaDebitoRetencaoInss() const { return debitoRetencaoInss_; }
  void SetContaDebitoRetencaoInss(uint32_t conta) { debitoRetencaoInss_ = conta; }
  uint32_t GetContaCreditoRetencaoInss() const { return creditoRetencaoInss_; }
  void SetContaCreditoRetencaoInss(uint32_t conta) { creditoRetencaoInss_ = conta; }
  uint32_t GetContaDebitoRetencaoIss() const { return debitoRetencaoIss_; }
  void SetContaDebitoRetencaoIss(uint32_t conta) { debitoRetencaoIss_ = conta; }
  uint32_t GetContaCreditoRetencaoIss() const { return creditoRetencaoIss_; }
  void SetContaCreditoRetencaoIss(uint32_t conta) { creditoRetencaoIss_ = conta; }
  uint32_t GetContaCreditoBaseIss() const { return creditoBaseIss_; }
  void SetContaCreditoBaseIss(uint32_t conta) { creditoBaseIss_ = conta; }
  uint32_t GetContaDebitoRetencaoCsll() const { return debitoRetencaoCsll_; }
  void SetContaDebitoRetencaoCsll(uint32_t conta) { debitoRetencaoCsll_ = conta; }
  uint32_t GetContaCreditoRetencaoCsll() const { return creditoRetencaoCsll_; }
  void SetContaCreditoRetencaoCsll(uint32_t conta) { creditoRetencaoCsll_ = conta; }
  uint32_t GetContaDebitoRetencaoCofins() const { return debitoRetencaoCofins_; }
  void SetContaDebitoRetencaoCofins(uint32_t conta) { debitoRetencaoCofins_ = conta; }
  uint32_t GetContaCreditoRetencaoCofins() const { return creditoRetencaoCofins_; }
  void SetContaCreditoRetencaoCofins(uint32_t conta) { creditoRetencaoCofins_ = conta; }
  uint32_t GetContaDebitoRetencaoPis() const { return debitoRetencaoPis_; }
  void SetContaDebitoRetencaoPis(uint32_t conta) { debitoRetencaoPis_ = conta; }
  uint32_t GetContaCreditoRetencaoPis() const { return creditoRetencaoPis_; }
  void SetContaCreditoRetencaoPis(uint32_t conta) { creditoRetencaoPis_ = conta; }
  uint32_t GetContaDebitoAjusteTipo0() const { return debitoAjusteTipo0_; }
  void SetContaDebitoAjusteTipo0(uint32_t conta) { debitoAjusteTipo0_ = conta; }
  uint32_t GetContaCreditoAjusteTipo0() const { return creditoAjusteTipo0_; }
  void SetContaCreditoAjusteTipo0(uint32_t conta) { creditoAjusteTipo0_ = conta; }
  uint32_t GetContaDebitoAjusteTipo11() const { return debitoAjusteTipo11_; }
  void SetContaDebitoAjusteTipo11(uint32_t conta) { debitoAjusteTipo11_ = conta; }
  uint32_t GetContaCreditoAjusteTipo11() const { return creditoAjusteTipo11_; }
  void SetContaCreditoAjusteTipo11(uint32_t conta) { creditoAjusteTipo11_ = conta; }
  uint32_t GetContaDebitoSpedSaida() const { return debitoSpedSaida_; }
  void SetContaDebitoSpedSaida(uint32_t conta) { debitoSpedSaida_ = conta; }
  uint32_t GetContaCreditoSpedSaida() const { return creditoSpedSaida_; }
  void SetContaCreditoSpedSaida(uint32_t conta) { creditoSpedSaida_ = conta; }
  uint32_t GetContaDebitoSped() const { return debitoSped_; }
  void SetContaDebitoSped(uint32_t conta) { debitoSped_ = conta; }
  uint32_t GetContaCreditoSped() const { return creditoSped_; }
  void SetContaCreditoSped(uint32_t conta) { creditoSped_ = conta; }
  uint32_t GetContaDebitoSemParticipante() const { return debitoSemParticipante_; }
  void SetContaDebitoSemParticipante(uint32_t conta) { debitoSemParticipante_ = conta; }
  uint32_t GetContaCreditoSemParticipante() const { return creditoSemParticipante_; }
  void SetContaCreditoSemParticipante(uint32_t conta) { creditoSemParticipante_ = conta; }
  // Read from LCPD.PD but offered by no getter.
  void SetContaDebitoIcms2(uint32_t conta) { debitoIcms2_ = conta; }
  void SetContaDebitoIcms3(uint32_t conta) { debitoIcms3_ = conta; }
  void SetContaDebitoIcms4(uint32_t conta) { debitoIcms4_ = conta; }
  void SetContaDebitoBaseIss(uint32_t conta) { debitoBaseIss_ = conta; }

  // KESH keeps no accounts for these adjustment types: they answer 0.
  uint32_t GetContaDebitoAjusteTipo1() const { return 0; }
  // Types 0 and 11 are the only adjustment types with fields behind their getters. For the types
  // here the constant 0 reads just like an unset account, so a caller can treat all types alike.
  uint32_t GetContaCreditoAjusteTipo1() const { return 0; }
  uint32_t GetContaDebitoAjusteTipo2() const { return 0; }
  uint32_t GetContaCreditoAjusteTipo2() const { return 0; }
  uint32_t GetContaDebitoAjusteTipo3() const { return 0; }
  uint32_t GetContaCreditoAjusteTipo3() const { return 0; }
  uint32_t GetContaDebitoAjusteTipo10() const { return 0; }
  uint32_t GetContaCreditoAjusteTipo10() const { return 0; }

  // Every account of the layout copied from an LCPD.PD record, the flag set.
  void CopiarDe(const uint8_t* registro);

 private:
  uint8_t carregado_ = 0;
  uint32_t centroCustoDebito_ = 0, centroCustoCredito_ = 0;
  // Every account starts at 0, the layout's value for none, so a booking that was never loaded
  // offers no account instead of a stray number.
  uint32_t debitoEntrada_ = 0, creditoEntrada_ = 0;
  // The order of the fields is not that of the record, where this pair lies at 8 and the entry
  // pair at 32, and the record has gaps besides. The object therefore cannot be filled by one
  // block copy: a new pair needs its own assignments in CopiarDe as well as its fields and layout
  // constants.
  uint32_t debitoValorContabil_ = 0, creditoValorContabil_ = 0;
  uint32_t debitoIcms_ = 0, creditoIcms_ = 0;
  uint32_t debitoIpi_ = 0, creditoIpi_ = 0;
  uint32_t debitoIss_ = 0, creditoIss_ = 0;
  uint32_t debitoIcmsSubstituto_ = 0, creditoIcmsSubstituto_ = 0;
  uint32_t debitoDiferencialAliquota_ = 0, creditoDiferencialAliquota_ = 0;
  uint32_t debitoIcms2_ = 0, creditoIcms2_ = 0;
  uint32_t debitoIcms3_ = 0, creditoIcms3_ = 0;
  uint32_t debitoIcms4_ = 0, creditoIcms4_ = 0;
  uint32_t debitoRetencaoIrf_ = 0, creditoRetencaoIrf_ = 0;
  uint32_t debitoRetencaoInss_ = 0, creditoRetencaoInss_ = 0;
  uint32_t debitoRetencaoIss_ = 0, creditoRetencaoIss_ = 0;
  uint32_t debitoBaseIss_ = 0, creditoBaseIss_ = 0;
  uint32_t debitoRetencaoCsll_ = 0, creditoRetencaoCsll_ = 0;
  uint32_t debitoRetencaoCofins_ = 0, creditoRetencaoCofins_ = 0;
  uint32_t debitoRetencaoPis_ = 0, creditoRetencaoPis_ = 0;
  uint32_t debitoAjusteTipo0_ = 0, creditoAjusteTipo0_ = 0;
  uint32_t debitoAjusteTipo11_ = 0, creditoAjusteTipo11_ = 0;
  uint32_t debitoSpedSaida_ = 0, creditoSpedSaida_ = 0;
  uint32_t debitoSped_ = 0, creditoSped_ = 0;
  uint32_t debitoSemParticipante_ = 0, creditoSemParticipante_ = 0;
};

// One accounting history with its standard booking (not owned) and its detail lines (owned).
class THistorico : public TObject {
 public:
  // The width counts the terminating zero, which leaves four digits: 1234 fits whole, while 12345
  // is kept as 1234.
  static constexpr size_t kLarguraCodigo = 5;    // at most 4 digits
  // Six digits and the terminating zero, exactly what a period AAAAMM such as 202403 needs.
  static constexpr size_t kLarguraTexto = 7;     // at most 6 digits

  // The code text of the history (a longer number keeps its first four digits).
  int32_t GetCodigo() const;
  // The record holds the code as a u32, so it has to be turned into text before it is passed here;
  // GetCodigo goes the other way. From five digits on the two ends differ, since only the first
  // four survive the trip.
  void SetCodigo(const std::string& codigo);
  uint8_t GetDesmembramentoContabil() const { return desmembramentoContabil_; }
  void SetDesmembramentoContabil(uint8_t v) { desmembramentoContabil_ = v; }
  uint8_t GetConfiguraIrpjCsll() const { return configuraIrpjCsll_; }
  void SetConfiguraIrpjCsll(uint8_t v) { configuraIrpjCsll_ = v; }
  uint8_t GetIrpj() const { return irpj_; }
  void SetIrpj(uint8_t v) { irpj_ = v; }
  // Signed, as the layout notes: a record byte of 254 is -2 here. int8_t is a character type on
  // the usual platforms, so it needs widening to int before it is written to a stream as a number.
  int8_t GetClasse() const { return classe_; }
  void SetClasse(int8_t v) { classe_ = v; }
  uint8_t GetSubstituicaoSimplesNacional() const { return substituicaoSimplesNacional_; }
  void SetSubstituicaoSimplesNacional(uint8_t v) { substituicaoSimplesNacional_ = v; }
  uint8_t GetGrupo() const { return grupo_; }
  void SetGrupo(uint8_t v) { grupo_ = v; }
  // KESH stores 2 for a kind that the documents read as 0.
  uint8_t GetTipoOperacao() const { return tipoOperacao_ == 2 ? 0 : tipoOperacao_; }
  // Stores the value as given; the translation is made on reading only. After a 2 the getter
  // answers 0, after a 1 or a 3 it answers the same number, so the stored 2 cannot be seen from
  // outside.
  void SetTipoOperacao(uint8_t v) { tipoOperacao_ = v; }
  uint8_t GetInformaMunicipio() const { return informaMunicipio_; }
  void SetInformaMunicipio(uint8_t v) { informaMunicipio_ = v; }
  uint8_t GetRetencoes() const { return retencoes_; }
  void SetRetencoes(uint8_t v) { retencoes_ = v; }
  void SetTexto114(const std::string& texto);
  uint8_t GetDiferencialAliquota() const { return diferencialAliquota_; }
  void SetDiferencialAliquota(uint8_t v) { diferencialAliquota_ = v; }
  uint8_t GetIss() const { return iss_; }
  void SetIss(uint8_t v) { iss_ = v; }
  uint8_t GetExclusivoIss() const { return exclusivoIss_; }
  void SetExclusivoIss(uint8_t v) { exclusivoIss_ = v; }
  uint8_t GetIcmsSubstituto() const { return icmsSubstituto_; }
  void SetIcmsSubstituto(uint8_t v) { icmsSubstituto_ = v; }
  uint8_t GetIcmsSubstituido() const { return icmsSubstituido_; }
  void SetIcmsSubstituido(uint8_t v) { icmsSubstituido_ = v; }
  uint8_t GetExclusaoDiefDime() const { return exclusaoDiefDime_; }
  void SetExclusaoDiefDime(uint8_t v) { exclusaoDiefDime_ = v; }
  uint8_t GetDetalhamentoItens() const { return detalhamentoItens_; }
  void SetDetalhamentoItens(uint8_t v) { detalhamentoItens_ = v; }
  uint8_t GetCreditoPisCofins() const { return creditoPisCofins_; }
  void SetCreditoPisCofins(uint8_t v) { creditoPisCofins_ = v; }
  uint8_t GetPisCofins() const { return pisCofins_; }
  void SetPisCofins(uint8_t v) { pisCofins_ = v; }
  uint8_t GetCsll() const { return csll_; }
  void SetCsll(uint8_t v) { csll_ = v; }
  int8_t GetSubstituicaoTributaria() const { return substituicaoTributaria_; }
  void SetSubstituicaoTributaria(int8_t v) { substituicaoTributaria_ = v; }
  uint8_t GetDeducoesSimples() const { return deducoesSimples_; }
  void SetDeducoesSimples(uint8_t v) { deducoesSimples_ = v; }
  // Gives the period kept as text as a number in the AAAAMM form that IDadosDocumento::GetPeriodo
  // also uses, so the two can be compared directly.
  int32_t GetDataInativacao() const;
  void SetDataInativacao(const std::string& periodo);
  // Null until a booking has been set, so a caller has to test the pointer before asking for
  // accounts.
  TLancamentoPadrao* GetLancamentoPadrao() const { return lancamentoPadrao_; }
  // Only the pointer is stored. The booking has to outlive its use through this history, and
  // setting another one, or null, does not delete the one before.
  void SetLancamentoPadrao(TLancamentoPadrao* lancamento) { lancamentoPadrao_ = lancamento; }
  // Replaces the whole list; nothing is appended. The parameter is taken by value and then moved,
  // so a caller that passes its list with std::move saves a copy, while one that passes a plain
  // variable keeps its own list unchanged.
  void SetDetalhes(TListaDetalhes detalhes) { detalhes_ = std::move(detalhes); }
  // The reference points into this object: it ends with the history, and references to single
  // lines must not be kept across a call of SetDetalhes.
  const TListaDetalhes& GetDetalhes() const { return detalhes_; }

  // 0 without any detail line; else the debit account of line i (EListError past the last).
  int32_t GetDetalhe(uint16_t i) const;
  // 0 when i is the number of lines; else the credit account of line i (EListError past it).
  int32_t GetDetalheConta(uint16_t i) const;

 private:
  // Filled with zeros, so a history without a code holds an empty text that is still properly
  // terminated.
  std::array<char, kLarguraCodigo> codigo_{};
  uint8_t desmembramentoContabil_ = 0;
  uint8_t configuraIrpjCsll_ = 0;
  uint8_t irpj_ = 0;
  int8_t classe_ = 0;
  uint8_t substituicaoSimplesNacional_ = 0;
  uint8_t grupo_ = 0;
  uint8_t tipoOperacao_ = 0;
  uint8_t informaMunicipio_ = 0;
  uint8_t retencoes_ = 0;
  std::array<char, kLarguraTexto> texto114_{};  // kept, read by no operation
  uint8_t diferencialAliquota_ = 0;
  uint8_t iss_ = 0;
  uint8_t exclusivoIss_ = 0;
  uint8_t icmsSubstituto_ = 0;
  uint8_t icmsSubstituido_ = 0;
  uint8_t exclusaoDiefDime_ = 0;
  uint8_t detalhamentoItens_ = 0;
  uint8_t creditoPisCofins_ = 0;
  uint8_t pisCofins_ = 0;
  uint8_t csll_ = 0;
  int8_t substituicaoTributaria_ = 0;
  uint8_t deducoesSimples_ = 0;
  // Kept as text although the record has a u32. The zero fill leaves it empty until
  // SetDataInativacao runs.
  std::array<char, kLarguraTexto> dataInativacao_{};
  TLancamentoPadrao* lancamentoPadrao_ = nullptr;
  // The two readers differ at the end of this list. With two lines, GetDetalhe(2) raises while
  // GetDetalheConta(2) answers 0, and index 3 raises in both. With no lines, GetDetalhe answers 0
  // for any index, but GetDetalheConta does so only for index 0.
  TListaDetalhes detalhes_;
};
