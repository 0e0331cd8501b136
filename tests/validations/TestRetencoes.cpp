// The retention (QV300) and accounting-split (QV100) checks, on documents
// read from small import files under a history written into KESH's files.
#include <gtest/gtest.h>

#include <algorithm>

#include "ApoioHistorico.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"

using namespace apoio_validacoes;

namespace {

// First half of each pair in a TMensagens list, set beside the expected text: E is 1 and W is 0.
// EXPECT_EQ compares it along with the text, so a check that starts warning where it used to
// refuse fails its case even if the wording stays the same.
constexpr int32_t E = 1;
constexpr int32_t W = 0;
namespace H = leiaute_hist;
namespace L = leiaute_lcpd;

// Amounts are written as in the import file, with a decimal comma. The default base of 10,00 stays
// under the 100 of 'Valor Contábil', so the base comparison is silent unless a case passes a
// larger one, such as 150,00. The value need not be the product of base and rate: "1,50" on 10,00
// at 1,00 passes without a message in irf_com_contas.
std::string retencao(const std::string& tipo, const std::string& valor, const std::string& base = "10,00") {
  return linhaCampos(kLeiauteQV300,
                     {{"REG", "_QV_300_"},
                      {"TIP_RET", tipo},
                      {"VL_BC_RET", base},
                      {"ALIQ_RET", "1,00"},
                      {"VL_RET", valor},
                      {"CTR_EXT", "0"}});
}
// Each line carries one share of the split, so a case adds several to reach a total, such as 60,00
// and 40,00 for 100. MensagensDoCaso recognises these lines by the prefix "|_QV_100_|", so the REG
// text here and the prefix there must change together.
std::string desmembramento(const std::string& valor) {
  return linhaCampos(kLeiauteQV100,
                     {{"REG", "_QV_100_"}, {"VL_CONT", valor}, {"COD_CTA_DEB", "1"}, {"COD_CTA_CRED", "2"}});
}

// The baseline for the other tests: the plain purchase and the plain sale give no message, so
// whatever a case expects comes from the lines, accounts, flags or fields it adds.
TEST_F(TesteHistorico, DocumentosSemRetencaoNemDesmembramentoNaoTemMensagem) {
  EXPECT_EQ(Documento<TDocumentoEntrada>(compraHistorico()), TMensagens{});
  EXPECT_EQ(Documento<TDocumentoSaida>(vendaHistorico()), TMensagens{});
}

// One row of the table below. The rows are filled by position, so a new member belongs at the end
// with a default, as c100 has, or the existing rows would shift or stop compiling.
struct CasoRetencao {
  // Becomes the last part of the GoogleTest name, so it must be unique within the table and made
  // of ASCII letters, digits and underscores.
  const char* nome;
  // Picks the document class and the base fields together. It also decides which account a
  // retention needs: IRF looks for the credit account on a purchase and the debit account on a
  // sale.
  bool venda;
  std::vector<std::string> filhos;
  // May be nullptr, since the test body looks before calling it. It receives the fixture after the
  // flags are marked and before the document is read, so it can still take a flag back.
  std::function<void(TesteHistorico&)> ajuste;
  // The complete list in the order the messages are raised; an empty list means that the document
  // must pass without even a warning.
  TMensagens esperadas;
  // Fields merged into the base document for this row, such as VL_FUNR for the Funrural cases;
  // most rows leave it out.
  TCampos c100{};
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct. It has to stay in the namespace of CasoRetencao to be found.
void PrintTo(const CasoRetencao& c, std::ostream* os) { *os << c.nome; }

// Joins the history fixture with the parameter, so that the adjustments can be written against
// plain TesteHistorico and still be called with *this.
class Retencoes : public TesteHistorico, public ::testing::WithParamInterface<CasoRetencao> {};

TEST_P(Retencoes, MensagensDoCaso) {
  const CasoRetencao& c = GetParam();
  // Marked for each row, even those with no retention line. A history that asks for retentions
  // without getting them raises nothing here, as desmembramento_que_fecha shows.
  Marcar(H::kRetencoes);
  // The history asks for the split exactly when the document carries one.
  bool comDesmembramento = std::any_of(c.filhos.begin(), c.filhos.end(),
                                       [](const std::string& l) { return l.rfind("|_QV_100_|", 0) == 0; });
  if (comDesmembramento) Marcar(H::kDesmembramentoContabil);
  // Has to come after the Marcar calls above: two rows set one of those flags back to 0, and the
  // opposite order would mark it again.
  if (c.ajuste) c.ajuste(*this);
  TMensagens m = c.venda ? Documento<TDocumentoSaida>(juntar(vendaHistorico(), c.c100), c.filhos)
                         : Documento<TDocumentoEntrada>(juntar(compraHistorico(), c.c100), c.filhos);
  // Compares the whole list, so an additional message or a changed order fails as surely as a
  // missing one.
  EXPECT_EQ(m, c.esperadas);
}

// The history's own sum check of the split, which runs before the others.
const std::string kSomaDesmembramento =
    "A soma do 'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Histórico: 12 - Soma Desmembramento: ";
// The text does not say which account is lacking: the purchase without a credit account and the
// sale without a debit account both expect it.
const std::string kSemContaIrf = "Falta Codificação Contábil para Retenção de IRF";

// Sets both sides, so a row can use it for a purchase or a sale. The rows about a missing IRF
// account set just the opposite side themselves.
void contasIrf(TesteHistorico& t) {
  t.Conta(L::kCreditoRetencaoIrf, 10);
  t.Conta(L::kDebitoRetencaoIrf, 11);
}

// 'Valor Contábil' is 100 throughout, and messages print amounts without trailing zeros, so 150,00
// appears as 150. The limits are probed closely: 60,00 + 40,01 = 100,01 is refused, while 60,00 +
// 40,0099 = 100,0099 passes.
INSTANTIATE_TEST_SUITE_P(
    Casos, Retencoes,
    ::testing::Values(
        CasoRetencao{"irf_com_contas", false, {retencao("0", "1,50")}, contasIrf, {}},
        CasoRetencao{"historico_sem_retencoes_avisa_e_segue", false, {retencao("0", "1,50")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       // Takes back the flag set by the test body. With both IRF accounts present,
                       // the unconfigured history is the sole message, and it is a warning.
                       t.Marcar(H::kRetencoes, 0);
                     },
                     {{W, "Registro de Retenções informado para Histórico não configurado. Histórico: 12"}}},
        CasoRetencao{"total_acima_do_valor_contabil", false, {retencao("0", "60,00"), retencao("0", "40,01")},
                     contasIrf,
                     {{E, "Valor de retenções maior que 'Valor Contábil'. Soma Retencoes: 100,01 - Valor Contabil: "
                          "100"}}},
        // Kind 9 has neither name nor account: only its base is compared.
        CasoRetencao{"tipo_desconhecido_so_a_base", false, {retencao("9", "0,00", "150,00")}, nullptr,
                     {{E, "'Base Retenção' Não identificado tipo de retenção' não pode ser maior que o 'Valor "
                          "Contábil'. Base Retenção: 150 - Valor Contábil: 100"}}},
        CasoRetencao{"compra_sem_conta_credito_irf", false, {retencao("0", "1,50")},
                     [](TesteHistorico& t) { t.Conta(L::kDebitoRetencaoIrf, 11); }, {{E, kSemContaIrf}}},
        CasoRetencao{"venda_sem_conta_debito_irf", true, {retencao("0", "1,50")},
                     [](TesteHistorico& t) { t.Conta(L::kCreditoRetencaoIrf, 10); }, {{E, kSemContaIrf}}},
        CasoRetencao{"retencao_zerada_sem_conta", false, {retencao("0", "0,00")}, nullptr, {}},
        // Without an account for 'Valor Contábil' on its side the retention books nothing.
        CasoRetencao{"compra_sem_conta_do_valor_contabil", false, {retencao("0", "1,50")},
                     [](TesteHistorico& t) {
                       // Assigns the whole list instead of adding to it, which drops
                       // kCreditoValorContabil. No IRF account is set either, yet no message is
                       // expected, unlike compra_sem_conta_credito_irf, where the missing IRF
                       // account is reported.
                       t.lancamento_.contas = {{L::kDebitoValorContabil, 1}, {L::kDebitoIcms, 3}};
                     },
                     {}},
        CasoRetencao{"venda_sem_conta_do_valor_contabil", true, {retencao("0", "1,50")},
                     [](TesteHistorico& t) {
                       // The mirror of the purchase above: here the entry left out is
                       // kDebitoValorContabil, the side a sale depends on.
                       t.lancamento_.contas = {{L::kCreditoValorContabil, 2}, {L::kDebitoIcms, 3}};
                     },
                     {}},
        CasoRetencao{"pis_individual_na_venda", true, {retencao("50", "1,50")},
                     [](TesteHistorico& t) { t.Conta(L::kDebitoRetencaoPis, 12); },
                     {{E, "Tipo de Retenção não deve ser informado para Documento de Saída. Tipo de Retenção : 50"}}},
        CasoRetencao{"icms_st_na_venda_sem_conta", true, {retencao("6", "1,50")}, nullptr,
                     {{E, "Tipo de Retenção não deve ser informado para Documento de Saída. Tipo de Retenção : 6"}}},
        // Kind 6 is named by the direction of the document.
        CasoRetencao{"base_icms_st_na_venda", true, {retencao("6", "0,00", "150,00")}, nullptr,
                     {{E, "'Base Retenção' ICMS-ST' não pode ser maior que o 'Valor Contábil'. Base Retenção: 150 - "
                          "Valor Contábil: 100"},
                      {E, "Tipo de Retenção não deve ser informado para Documento de Saída. Tipo de Retenção : 6"}}},
        CasoRetencao{"base_funrural_na_compra", false, {retencao("6", "0,00", "150,00")}, nullptr,
                     {{E, "'Base Retenção' Funrural' não pode ser maior que o 'Valor Contábil'. Base Retenção: 150 - "
                          "Valor Contábil: 100"}}},
        CasoRetencao{"pis_individual_na_compra", false, {retencao("50", "1,50")},
                     [](TesteHistorico& t) { t.Conta(L::kCreditoRetencaoPis, 12); }, {}},
        CasoRetencao{"cofins_individual_sem_conta", false, {retencao("40", "1,50")}, nullptr,
                     {{E, "Falta Codificação Contábil para Retenção de COFINS(Indiv.)"}}},
        // Funrural: the company's retention account books it.
        CasoRetencao{"funrural_sem_conta_da_empresa", false, {retencao("6", "1,50")}, nullptr,
                     {{E, "Falta Codificação Contábil para Retenção de Funrural"}}, {{"VL_FUNR", "10,00"}}},
        CasoRetencao{"funrural_com_conta_da_empresa", false, {retencao("6", "1,50")},
                     [](TesteHistorico& t) {
                       // This account belongs to the company data, not to the history's accounts,
                       // so it goes in through a callback on TDadosEmpresa. The row differs from
                       // the previous one in nothing else, and the missing-account message
                       // disappears.
                       t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetContaRetencoes("77"); };
                     },
                     {}, {{"VL_FUNR", "10,00"}}},
        CasoRetencao{"retencao_6_sem_funrural", false, {retencao("6", "1,50")}, nullptr, {}},
        // The retentions booked against the split of 'Valor Contábil'.
        CasoRetencao{"retencoes_contabilizadas_acima_do_desmembramento", false,
                     {desmembramento("100,00"), retencao("0", "60,00"), retencao("1", "40,01")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       // Kind 1 needs its INSS account, or a missing-account message would join
                       // the list. With both kinds booked, 60,00 + 40,01 = 100,01 exceeds 'Valor
                       // Contábil' and the split of 100, which gives one message for the former
                       // and two for the latter.
                       t.Conta(L::kCreditoRetencaoInss, 13);
                     },
                     {{E, "Valor de retenções maior que 'Valor Contábil'. Soma Retencoes: 100,01 - Valor Contabil: "
                          "100"},
                      {E, "Contabilização de débitos de 'Retenções' é incompatível com total de desmembramento do "
                          "Valor Contábil. Retenções: 100,01 - Valor Total Desmembramento Contábil: 100"},
                      {E, "Contabilização de créditos/débitos de 'Retenções' é incompatível com 'Desmembramento do "
                          "Valor Contábil'. Valor Retenções: 100,01 - Valor Total Desmembramento Contábil: 100"}}},
        // Exactly the tolerance over 'Valor Contábil' and the split: no check refuses it.
        CasoRetencao{"retencoes_0_0099_acima_do_desmembramento", false,
                     {desmembramento("100,00"), retencao("0", "60,00"), retencao("1", "40,0099")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       t.Conta(L::kCreditoRetencaoInss, 13);
                     },
                     {}},
        // ISS is never booked here, whatever its account.
        CasoRetencao{"iss_nao_conta_na_soma", false, {desmembramento("100,00"), retencao("2", "50,00"),
                                                      retencao("0", "50,00")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       t.Conta(L::kCreditoRetencaoIss, 14);
                     },
                     {}},
        CasoRetencao{"funrural_entra_na_soma_com_conta_da_empresa", false,
                     {desmembramento("100,00"), retencao("0", "95,00")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       // The 105 in the message is the IRF retention of 95,00 plus the 10,00 of
                       // VL_FUNR, with no kind 6 record present. The retention records alone add
                       // up to 95, within 100, so the check against 'Valor Contábil' stays silent.
                       t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetContaRetencoes("77"); };
                     },
                     {{E, "Contabilização de débitos de 'Retenções' é incompatível com total de desmembramento do "
                          "Valor Contábil. Retenções: 105 - Valor Total Desmembramento Contábil: 100"}},
                     {{"VL_FUNR", "10,00"}}},
        CasoRetencao{"desmembramento_abaixo_das_retencoes_por_0_01", true,
                     {desmembramento("50,00"), desmembramento("49,99"), retencao("0", "60,00"),
                      retencao("1", "40,00")},
                     [](TesteHistorico& t) {
                       contasIrf(t);
                       // A sale, so INSS needs the debit account. The retentions add up to 100,
                       // level with 'Valor Contábil', but the split gives 50,00 + 49,99 = 99,99.
                       // That difference of 0,01 brings out both the split checks and the
                       // comparison with the retentions.
                       t.Conta(L::kDebitoRetencaoInss, 13);
                     },
                     {{E, kSomaDesmembramento + "99,99 - Valor Contábil: 100"},
                      {E, "Contabilização de créditos/débitos de 'Retenções' é incompatível com 'Desmembramento do "
                          "Valor Contábil'. Valor Retenções: 100 - Valor Total Desmembramento Contábil: 99,99"},
                      {E, "'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Valor Desmembramento: 99,99 - "
                          "Valor Contábil: 100"}},
                     {{"VL_DOC", "100,00"}}},
        // The split alone.
        CasoRetencao{"desmembramento_que_nao_fecha", false, {desmembramento("60,00"), desmembramento("40,01")},
                     nullptr,
                     {{E, kSomaDesmembramento + "100,01 - Valor Contábil: 100"},
                      {E, "'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Valor Desmembramento: 100,01 "
                          "- Valor Contábil: 100"}}},
        CasoRetencao{"desmembramento_que_fecha", false, {desmembramento("60,00"), desmembramento("40,00")}, nullptr,
                     {}},
        CasoRetencao{"desmembramento_sem_historico_configurado", false, {desmembramento("100,00")},
                     [](TesteHistorico& t) { t.Marcar(H::kDesmembramentoContabil, 0); },
                     {{E, "Registros de 'Desmembramento Contábil' informados para Histórico não configurado com esta "
                          "finalidade. Histórico: 12 - Soma Desmembramento: 100"},
                      {E, "'Desmembramento Contábil' informado para Histórico não configurado. Histórico: 12"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// One sale with a fault for each group of history checks: their messages in
// the order the driver runs them.
TEST_F(TesteHistorico, OrdemDasVerificacoesDoHistorico) {
  Marcar(H::kRetencoes);
  Marcar(H::kDesmembramentoContabil);
  Marcar(H::kClasse, 9);
  // With the PIS account present, the message for kind 50 is about its use on a sale and not about
  // a missing account.
  Conta(L::kDebitoRetencaoPis, 12);
  // VL_OUT_ICMS at zero leaves the ICMS columns adding up to 0 against 100. The split of 90,00 is
  // reported twice, first by the history's sum check and again after the retentions.
  TMensagens m = Documento<TDocumentoSaida>(
      juntar(vendaHistorico(), {{"VL_OUT_ICMS", "0,00"}}),
      {desmembramento("90,00"), retencao("50", "1,50"), "|_QV_500_|1|10,00|"}, [](TDocumentoSaida& d) {
        // One filled field is enough for each of these two groups: a base for ISS, a rate for
        // ICMS-ST. They are set on the document object instead of in the import line.
        d.GetIss()->SetVL_BC_ISS("10,00");
        d.GetIcmsST()->SetALIQ_ST("17,00");
      });
  // The warning stands between errors, so the list follows the running order and is not grouped by
  // severity. Moving a check in the driver means moving its message here.
  EXPECT_EQ(m, (TMensagens{
                   {E, kSomaDesmembramento + "90 - Valor Contábil: 100"},
                   {E, "Faltam registros de 'Desmembramento Valores Simples Nacional' para Histórico configurado com "
                       "esta finalidade. Histórico: 12"},
                   {E, "Tipo de Retenção não deve ser informado para Documento de Saída. Tipo de Retenção : 50"},
                   {E, "'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Valor Desmembramento: 90 - Valor "
                       "Contábil: 100"},
                   {W, "A soma de 'Base' + 'Isentas' + 'Outras' de ICMS não fecha com 'Valor Contábil'. Valor "
                       "Calculado: 0 - Valor Contábil: 100"},
                   {E, "Documento com valores de ISS para Empresa sem ISS e ou Histórico não configurado. Histórico: "
                       "12"},
                   {E, "Documento com valores de ICMS Substituto para Empresa e ou Histórico não configurados. "
                       "Histórico: 12"},
                   {E, "Documento com Valores para Exclusão DIEF/DIME e Histórico não configurado. Histórico: 12"},
                   {E, "Desmembramento dos Valores do Simples Nacional não informado para Histórico configurado. "
                       "Histórico: 12"}}));
}

// Without a loaded history neither retentions nor the split are checked.
TEST_F(TesteHistorico, SemHistoricoCarregadoNadaSeVerifica) {
  carregarHistorico_ = false;
  // With a history loaded, both lines would be refused: the split of 60,00 does not close with
  // 100, and the retention of 150,00 exceeds it.
  EXPECT_EQ(Documento<TDocumentoEntrada>(compraHistorico(), {desmembramento("60,00"), retencao("0", "150,00")}),
            TMensagens{});
}

}  // namespace
