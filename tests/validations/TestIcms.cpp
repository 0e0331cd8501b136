// The ICMS checks: the tax of each rate, the sum of base, exempt and other
// amounts, the ICMS accounts, the CFOPs without credit, the rate difference
// of purchases and the DIEF/DIME exclusions.
#include <gtest/gtest.h>

#include "ApoioHistorico.h"
#include "TAjustePC1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "Utilitarios1.h"

using namespace apoio_validacoes;

namespace {

// The number half of each expected message. EXPECT_EQ compares it together with the text, so a
// message with the right words but the other number still fails its case.
constexpr int32_t E = 1;
constexpr int32_t W = 0;
namespace H = leiaute_hist;
namespace L = leiaute_lcpd;

using TAjusteDocumento = std::function<void(TDocumento&)>;

// One ICMS rate of the document, as the item reader would group it.
TAjusteDocumento aliquota(const std::string& taxa, const std::string& base, const std::string& icms,
                          const std::string& diferimento = "0") {
  // Copies the strings into the returned function. The case table keeps that function and calls it
  // after this call's arguments are gone, so a capture by reference would dangle.
  return [=](TDocumento& d) {
    TDetIcms* g = d.ObterDetalheIcms(taxa);
    g->SetALIQ_ICMS(converterEmDouble(taxa));
    g->SetVL_BC_ICMS(base);
    g->SetVL_ICMS(icms);
    // A fraction, not a percentage. With 0.3333 the tax of 18 is shown as 18 x (1 - 0.3333) =
    // 12.0006, so 12, but the check still compares the full 18 with the 12 found and reports it.
    g->SetPercentualDiferimento(diferimento);
  };
}

// Takes both numbers as the message prints them, with no trailing zeros: 19,00 is expected as 19
// and 8,10 as 8,1. The calculated one is rounded too: 55,56 at 18 % gives 10,0008 and is expected
// as 10.
std::string aliquotaCalculada(const std::string& calculado, const std::string& encontrado) {
  return "No detalhamento de valores de ICMS a 'Base ICMS' x 'Aliquota' não fecha com 'Valor ICMS'. Valor "
         "Calculado: " +
         calculado + " - Valor Encontrado: " + encontrado;
}

const std::string kDiferencialSemHistorico =
    "Documento com valores de diferencial de aliquota de ICMS para Histórico não configurado ou operação interna";

// One row of the table. The rows fill it by position, so a new field has to go at the end with a
// default, like filhos, or the rows must be changed with it.
struct CasoIcms {
  const char* nome;
  bool venda;
  TCampos c100;
  std::function<void(TesteHistorico&)> ajuste;
  // Runs on the document object itself, after the C100 has been read. It may be null, because the
  // test body checks it first; calling an empty std::function would throw.
  TAjusteDocumento documento;
  TMensagens esperadas;
  std::vector<std::string> filhos{};
};

// GoogleTest finds this by argument lookup and prints the case name in a failure. Without it the
// struct would be dumped as bytes.
void PrintTo(const CasoIcms& c, std::ostream* os) { *os << c.nome; }

// The exception participant is a process-wide setting: every case leaves it empty.
class Icms : public TesteHistorico, public ::testing::WithParamInterface<CasoIcms> {
 public:
  void TearDown() override {
    // Runs after a failed case too. If the value stayed, excecao_vazia_nao_exceta_ninguem could be
    // spared like participante_excetuado before it, and its expected message would not come.
    configuracaoValidacoes().cnpjExcecaoIcms.clear();
    TesteHistorico::TearDown();
  }
};

TEST_P(Icms, MensagensDoCaso) {
  const CasoIcms& c = GetParam();
  if (c.ajuste) c.ajuste(*this);
  TAjusteDocumento documento = c.documento;
  // The document class is a template argument, fixed at compile time, so the run-time flag has to
  // choose between two whole calls.
  TMensagens m = c.venda
                     ? Documento<TDocumentoSaida>(juntar(c100Venda(), c.c100), c.filhos,
                                                  [documento](TDocumentoSaida& d) { if (documento) documento(d); })
                     : Documento<TDocumentoEntrada>(juntar(c100Compra(), c.c100), c.filhos,
                                                    [documento](TDocumentoEntrada& d) { if (documento) documento(d); });
  // An unexpected extra message fails the case just as a missing one does, so each row also proves
  // that the other checks stay quiet.
  EXPECT_EQ(m, c.esperadas);
}

void cfops(TesteHistorico& t, std::initializer_list<uint32_t> codigos) {
  for (uint32_t c : codigos) t.cfops_.push_back({c, 0});
}

// The other amount is fixed at 100,00. The rows give neither a base nor an exempt amount, so it
// closes alone with the document's value of 100 and the sum check adds no message.
TCampos diferencial(const std::string& base, const std::string& taxa, const std::string& valor) {
  return {{"VL_OUT_ICMS", "100,00"},
          {"VL_BC_DIF_ALIQ_ICMS", base},
          {"ALIQ_DIF_ICMS", taxa},
          {"VL_DIF_ALIQ_ICMS", valor}};
}

void contasDiferencial(TesteHistorico& t) {
  t.Conta(L::kDebitoDiferencialAliquota, 5);
  t.Conta(L::kCreditoDiferencialAliquota, 6);
}

// The name of each case becomes part of its test name, so it must be unique and use ASCII letters,
// digits and underscores alone. Around a tax of 18, the rows 17,10 (0,90 off) and 18,99 (0,99 off)
// pass, while 16,99 (1,01 off) and 19,00 (1,00 off) are reported. Both coupon rows calculate 10:
// 8,50 is 1,50 off with 1,70 allowed, 8,10 is 1,90 off with 1,62 allowed. For Paraná, 66,62 is
// 0,05 off 66,67 and 66,50 is 0,17 off.
INSTANTIATE_TEST_SUITE_P(
    Casos, Icms,
    ::testing::Values(
        // 18 % of 100,00 within 0,9999 of the ICMS.
        CasoIcms{"taxa_17_10", true, {}, nullptr, aliquota("18,00", "100,00", "17,10"), {}},
        CasoIcms{"taxa_18_99", true, {}, nullptr, aliquota("18,00", "100,00", "18,99"), {}},
        CasoIcms{"taxa_16_99", true, {}, nullptr, aliquota("18,00", "100,00", "16,99"),
                 {{W, aliquotaCalculada("18", "16,99")}}},
        CasoIcms{"taxa_19_00", true, {}, nullptr, aliquota("18,00", "100,00", "19,00"),
                 {{W, aliquotaCalculada("18", "19")}}},
        CasoIcms{"taxa_em_compra", false, {}, nullptr, aliquota("18,00", "100,00", "16,99"), {}},
        CasoIcms{"taxa_cfop_5602", true, {{"CFOP", "5602"}},
                 [](TesteHistorico& t) {
                   // CFOP 5602 and the flag below go together: with both, the gap of 1,01 between
                   // 18 and 16,99, reported in taxa_16_99, passes.
                   cfops(t, {5602});
                   t.empresa_.consolidacaoIcms = 1;
                 },
                 aliquota("18,00", "100,00", "16,99"), {}},
        // A coupon allows a fifth of its ICMS: 1,70 of 8,50, 1,62 of 8,10.
        CasoIcms{"cupom_8_50", true, {{"COD_MOD", "2D"}, {"CHV_NFE", ""}}, nullptr, aliquota("18,00", "55,56", "8,50"),
                 {}},
        CasoIcms{"cupom_8_10", true, {{"COD_MOD", "2D"}, {"CHV_NFE", ""}}, nullptr, aliquota("18,00", "55,56", "8,10"),
                 {{W, aliquotaCalculada("10", "8,1")}}},
        // Paraná's reduced bases: 66,67 % of 100,00 within 0,1.
        CasoIcms{"parana_66_62", true, {{"VL_DOC", "555,56"}},
                 [](TesteHistorico& t) { t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetUF("PR"); }; },
                 aliquota("18,00", "555,56", "66,62"), {}},
        CasoIcms{"parana_66_50", true, {{"VL_DOC", "555,56"}},
                 [](TesteHistorico& t) { t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetUF("PR"); }; },
                 aliquota("18,00", "555,56", "66,50"), {{W, aliquotaCalculada("100", "66,5")}}},
        CasoIcms{"reducao_so_no_parana", true, {{"VL_DOC", "555,56"}}, nullptr, aliquota("18,00", "555,56", "66,62"),
                 {{W, aliquotaCalculada("100", "66,62")}}},
        // The deferred share only changes the value shown.
        CasoIcms{"diferimento_no_valor_mostrado", true, {}, nullptr, aliquota("18,00", "100,00", "12,00", "0.3333"),
                 {{W, aliquotaCalculada("12", "12")}}},
        CasoIcms{"participante_excetuado", true, {{"CFOP", "5202"}},
                 [](TesteHistorico& t) {
                   // The same CFOP 5202 and gap of 1,01 as in the next two cases. The three differ
                   // in the exception value alone, so it alone decides the message.
                   cfops(t, {5202});
                   configuracaoValidacoes().cnpjExcecaoIcms = "12345678000195";
                 },
                 aliquota("18,00", "100,00", "16,99"), {}},
        CasoIcms{"excecao_vazia_nao_exceta_ninguem", true, {{"CFOP", "5202"}},
                 [](TesteHistorico& t) { cfops(t, {5202}); }, aliquota("18,00", "100,00", "16,99"),
                 {{W, aliquotaCalculada("18", "16,99")}}},
        CasoIcms{"excecao_de_outro_participante", true, {{"CFOP", "5202"}},
                 [](TesteHistorico& t) {
                   cfops(t, {5202});
                   // Filled, but with another participant's number: the exception spares one
                   // participant and does not switch the check off.
                   configuracaoValidacoes().cnpjExcecaoIcms = "99888777000166";
                 },
                 aliquota("18,00", "100,00", "16,99"), {{W, aliquotaCalculada("18", "16,99")}}},
        // Base + exempt + other against 'Valor Contábil'.
        CasoIcms{"soma_sem_outras", true, {{"VL_OUT_ICMS", "0,00"}}, nullptr, nullptr,
                 {{W, "A soma de 'Base' + 'Isentas' + 'Outras' de ICMS não fecha com 'Valor Contábil'. Valor "
                      "Calculado: 0 - Valor Contábil: 100"}}},
        CasoIcms{"soma_pelas_bases_das_aliquotas", false, {{"VL_OUT_ICMS", "0,00"}, {"VL_ISENT_ICMS", "40,00"}},
                 nullptr, aliquota("18,00", "60,00", "10,80"), {}},
        CasoIcms{"soma_dispensada_na_especie_2", true, {{"VL_OUT_ICMS", "0,00"}, {"COD_MOD", "02"}, {"CHV_NFE", ""}},
                 nullptr,
                 nullptr, {}},
        // Accounts.
        CasoIcms{"sem_codificacao_do_valor_contabil", false, {{"VL_OUT_ICMS", "100,00"}},
                 [](TesteHistorico& t) { t.lancamento_.contas = {}; },
                 nullptr,
                 {{W, "Está faltando codificação do 'Valor Contábil' no Cadastro de 'Lançamento Padrão'. Histórico: "
                      "12"}}},
        CasoIcms{"simples_sem_conta_icms", true, {{"VL_OUT_ICMS", "0,00"}},
                 [](TesteHistorico& t) {
                   // The tax agrees with the rate and the base alone makes up the value, so the
                   // accounts are what is left to object to. For a company in Simples Nacional
                   // these two are not enough; the next case, outside it, passes with just the
                   // first.
                   t.Conta(L::kCreditoIcms2, 7);
                   t.Conta(L::kCreditoIcms, 8);
                   t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetSimplesNacional(1); };
                 },
                 aliquota("18,00", "100,00", "18,00"), {{E, "Falta codificação contábil para ICMS. Histórico: 12"}}},
        CasoIcms{"sem_conta_icms_fora_do_simples", true, {{"VL_OUT_ICMS", "0,00"}},
                 [](TesteHistorico& t) { t.Conta(L::kCreditoIcms2, 7); }, aliquota("18,00", "100,00", "18,00"), {}},
        // The rate difference of purchases.
        CasoIcms{"diferencial_sem_contas", false, diferencial("100,00", "5,00", "5,00"),
                 [](TesteHistorico& t) { t.Marcar(H::kDiferencialAliquota); }, nullptr,
                 {{E, "Falta codificação contábil para Diferencial de Aliquota ICMS. Histórico: 12"}}},
        CasoIcms{"diferencial_que_nao_fecha", false, diferencial("100,00", "5,00", "6,00"),
                 [](TesteHistorico& t) {
                   // With the flag and both accounts in place, the arithmetic is what is left to
                   // fail: 100 x 5 % = 5 against the 6 given.
                   t.Marcar(H::kDiferencialAliquota);
                   contasDiferencial(t);
                 },
                 nullptr,
                 {{E, "'Base Dif. Aliq.' x 'Aliquota Dif.' não fecha com 'Valor ICMS Dif. Aliq.'. Valor Calculado: "
                      "5 - Valor Informado: 6"}}},
        CasoIcms{"diferencial_interno_em_sc_e_calculado", false, diferencial("100,00", "5,00", "6,00"),
                 contasDiferencial, nullptr,
                 {{E, "'Base Dif. Aliq.' x 'Aliquota Dif.' não fecha com 'Valor ICMS Dif. Aliq.'. Valor Calculado: "
                      "5 - Valor Informado: 6"}}},
        CasoIcms{"diferencial_sem_historico", false, juntar(diferencial("100,00", "5,00", "5,00"), {{"CFOP", "2102"}}),
                 [](TesteHistorico& t) {
                   // The accounts are set and 100 x 5 % = 5 closes, so the unflagged history is
                   // the one thing left to report.
                   contasDiferencial(t);
                   t.participanteUf_ = "PR";
                 },
                 nullptr, {{E, kDiferencialSemHistorico}}},
        // A purchase without participant is not an internal operation, and does not crash.
        CasoIcms{"diferencial_sem_participante", false,
                 juntar(diferencial("100,00", "5,00", "5,00"), {{"COD_PART", ""}, {"CFOP", "2102"}}),
                 contasDiferencial, nullptr,
                 {{E, kDiferencialSemHistorico}}},
        // Neither a purchase nor a sale: no view, no rate-difference check.
        CasoIcms{"diferencial_operacao_desconhecida", false,
                 juntar(diferencial("100,00", "5,00", "6,00"), {{"IND_OPER", "9"}}), nullptr, nullptr, {}},
        CasoIcms{"diferencial_so_com_taxa", false, juntar(diferencial("0,00", "5,00", "0,00"), {{"CFOP", "2102"}}),
                 [](TesteHistorico& t) { t.participanteUf_ = "PR"; }, nullptr, {}},
        CasoIcms{"diferencial_documento_cancelado", false,
                 juntar(diferencial("100,00", "5,00", "5,00"), {{"COD_SIT", "02"}}),
                 [](TesteHistorico& t) {
                   // Accounts, participant state and amounts are those of
                   // diferencial_sem_historico, and the history is not flagged either. With
                   // COD_SIT 02 no message is expected.
                   contasDiferencial(t);
                   t.participanteUf_ = "PR";
                 },
                 nullptr, {}},
        // CFOPs without ICMS credit.
        CasoIcms{"cfop_1556_com_icms", false, {{"CFOP", "1556"}}, nullptr, aliquota("18,00", "100,00", "18,00"),
                 {{E, "CFOP informado não permite crédito de ICMS. CFOP: 1556"}}, {}},
        CasoIcms{"cfop_1556_sem_aliquotas", false, {{"CFOP", "1556"}, {"VL_OUT_ICMS", "100,00"}}, nullptr, nullptr,
                 {}},
        // DIEF/DIME exclusions.
        CasoIcms{"dief_dime_sem_historico_configurado", false, {{"VL_OUT_ICMS", "100,00"}}, nullptr, nullptr,
                 {{E, "Documento com Valores para Exclusão DIEF/DIME e Histórico não configurado. Histórico: 12"}},
                 {"|_QV_500_|1|10,00|"}},
        CasoIcms{"dief_dime_com_historico_configurado", false, {{"VL_OUT_ICMS", "100,00"}},
                 [](TesteHistorico& t) { t.Marcar(H::kExclusaoDiefDime); }, nullptr, {}, {"|_QV_500_|1|10,00|"}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
