// The checks of a coupon sale (C400, C405 and its totalisers) against the
// register's counters, its totals and the accounts of a cash amount, through
// the whole run of checks.
#include <gtest/gtest.h>

#include "ApoioDocumentoSemSped.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaida1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"

using namespace apoio_validacoes;

namespace {

// Reads a short import file of one coupon sale through Validar and compares the resulting
// messages, kind and text, with those a case expects. A case starts from a reduction that gives no
// message and changes it in two places: fields of the C405 line before it is read, and steps on
// the document object, which can set the document against its own coupon. Changes to the fixture
// come first, because Validar writes the KESH files and loads the company from them. The
// comparison takes in order as well as content, so an extra message also fails a case.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

// Wraps a change to the coupon as a step. The cast to a reference throws std::bad_cast for a
// document of another class, and the coupon is dereferenced without a test, so use it only where
// the lines give the document a coupon.
TPasso cupom(std::function<void(TCupomFiscal&)> f) {
  return [f](TesteValidacoes&, TDocumento& d) { f(*dynamic_cast<TDocumentoSaida&>(d).GetCupomFiscal()); };
}
TPasso documento(std::function<void(TDocumentoSaida&)> f) {
  return [f](TesteValidacoes&, TDocumento& d) { f(dynamic_cast<TDocumentoSaida&>(d)); };
}
// Only the pointer is captured and it is read when the step runs, long after the case was built,
// so pass a string literal. The same holds for the two helpers below.
TPasso serie(const char* texto) {
  return documento([texto](TDocumentoSaida& d) { d.SetSER(texto); });
}
// Changes the document's last number but not the coupon's: 899 against a NUM_COO_FIN of 900 gives
// an error. An empty text counts as zero, which is what the generic series wants.
TPasso sequencia(const char* texto) {
  return documento([texto](TDocumentoSaida& d) { d.SetNUM_DOC_FIN(texto); });
}
// Moves the document's value away from the coupon's totals. With 90,00 against a gross sale of
// 100,00 two warnings are due, one for the gross sale and one for the ICMS sum, which stays at
// 100.
TPasso valorContabil(const char* texto) {
  return documento([texto](TDocumentoSaida& d) { d.SetVL_DOC(texto); });
}
// The cash account of the company and the history's debit account of the value.
void contaCaixa(TesteValidacoes& t) { t.kesh_.GravarContas(t.configuracao_.pasta, {{0, 1001, 0, false}}); }
// An amount in VL_A_VISTA needs this debit account and the company's cash account together. With
// both, 100,00 passes; with contaCaixa alone, even 0,01 gives kSemDebito; with neither, kSemCaixa
// comes before kSemDebito.
const TPasso kDebitoValorContabil = historico({}, {{leiaute_lcpd::kDebitoValorContabil, 3001}});

struct CasoCupom {
  const char* nome;
  TCampos c405;  // over the clean reduction
  std::vector<TPasso> passos;
  // Runs before Validar, while the fixture's values can still reach the files and the company data
  // loaded from them; null leaves the fixture as SetUp made it.
  std::function<void(TesteValidacoes&)> ajuste;
  TMensagens esperadas;
};

// GoogleTest finds this by the type's namespace and prints the case name in a failure; without it
// the struct would be shown as raw bytes.
void PrintTo(const CasoCupom& c, std::ostream* os) { *os << c.nome; }

// TesteValidacoes already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CupomFiscal : public TesteValidacoes, public ::testing::WithParamInterface<CasoCupom> {};

TEST_P(CupomFiscal, MensagensDoCaso) {
  const CasoCupom& c = GetParam();
  if (c.ajuste) c.ajuste(*this);
  // The steps are handed over before the document exists, since Validar builds it, so nothing they
  // change can be inspected here.
  passos(*this, c.passos);
  // The reduction agrees with itself: numbers 850 to 900, a gross sale of 100,00 that the C420
  // total repeats, and a final total far above it. The case's fields are merged last and win over
  // these.
  TCampos c405 = juntar({{"DT_DOC", "08012023"}, {"CRO", "3"}, {"CRZ", "250"}, {"NUM_COO_INI", "850"},
                         {"NUM_COO_FIN", "900"}, {"GT_FIN", "50000,00"}, {"VL_BRT", "100,00"}, {"HIST_IDE", "12"},
                         {"CFOP", "5102"}, {"VL_A_VISTA", "0"}},
                        c.c405);
  EXPECT_EQ(Validar<TDocumentoSaida>(
                {linhaCampos(kLeiauteQVC400, {{"COD_MOD", "2D"}, {"ECF_MOD", "MOD-X"}, {"ECF_FAB", "FAB1"},
                                              {"ECF_CX", "7"}}),
                 linhaCampos(kLeiauteQVC405, c405),
                 linhaCampos(kLeiauteQVC420, {{"COD_TOT_PAR", "01T1700"}, {"VLR_ACUM_TOT", "100,00"}})}),
            c.esperadas);
}

const std::string kSequenciaZerada =
    "'Sequência do Documento' deve estar zerada conforme informação do CUPOM FISCAL/PDV/ECF";
const std::string kSemCaixa =
    "Falta configuração contábil da conta 'Caixa' para informar 'Valor a Vista' no CUPOM FISCAL/PDV/ECF";
const std::string kSemDebito =
    "Falta 'Conta Débito Contábil' do 'Valor Contábil', pois foi informado valor em 'Valor a Vista' do CUPOM "
    "FISCAL/PDV/ECF";

// The final total may fall short of the gross sale of 100 by less than 0,01: 99,991 and 99,9901
// pass, 99,99 does not. In valor_com_acrescimo_a_mais the value of 120 less an AT of 10 leaves
// 110, so 115 is too much although it is below 120. In the generic series, number 1 against 850
// and a filled OBS stay silent, and only the sequence is reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, CupomFiscal,
    ::testing::Values(
        CasoCupom{"cupom_sem_falha", {}, {}, nullptr, {}},
        // The generic series skips the series, number and observation checks.
        CasoCupom{"serie_generica", {{"OBS", "Reducao"}},
                  {serie("ECF"), documento([](TDocumentoSaida& d) { d.SetNUM_DOC("1"); })}, nullptr,
                  {{E, kSequenciaZerada}}},
        CasoCupom{"serie_generica_sequencia_zero", {}, {serie("ECF"), sequencia("")}, nullptr, {}},
        CasoCupom{"serie_com_letras", {}, {serie("A1")}, nullptr,
                  {{E, "'Série' deve conter 'Número do Equipamento' CUPOM FISCAL/PDV/ECF. Série: A1 - Número do "
                       "Equipamento: 7"}}},
        CasoCupom{"numero_diferente_do_inicial", {},
                  {documento([](TDocumentoSaida& d) { d.SetNUM_DOC("851"); })}, nullptr,
                  {{E, "'Número do Documento' deve ser igual ao 'Número Inicial' do CUPOM FISCAL/PDV/ECF. Número do "
                       "Documento: 851 - Número Inicial: 850"}}},
        CasoCupom{"numeros_iguais_sequencia_zero", {{"NUM_COO_INI", "500"}, {"NUM_COO_FIN", "500"}}, {}, nullptr,
                  {}},
        CasoCupom{"numeros_iguais_com_sequencia", {{"NUM_COO_INI", "500"}, {"NUM_COO_FIN", "500"}},
                  {sequencia("500")}, nullptr,
                  {{W, "'Sequência' deve ser maior que o 'Número' do Documento. Número: 500 - Sequencia: 500"},
                   {E, "'Sequência do Documento' deve estar zerada já que o 'Número Inicial' e 'Numero Final' do "
                       "CUPOM FISCAL/PDV/ECF são iguais"}}},
        CasoCupom{"sequencia_diferente_do_final", {}, {sequencia("899")}, nullptr,
                  {{E, "'Sequência do Documento' deve ser igual ao 'Número Final' do CUPOM FISCAL/PDV/ECF"}}},
        CasoCupom{"com_observacao", {{"OBS", "Reducao"}}, {}, nullptr,
                  {{E, "Lançamento de CUPOM FISCAL/PDV/ECF não deve ter conteúdo em 'Observações'"}}},
        CasoCupom{"total_final_0_01_abaixo", {{"GT_FIN", "99,99"}}, {}, nullptr,
                  {{E, "'Valor Total Final' não pode ser menor que o 'Valor da Venda Bruta' do CUPOM FISCAL/PDV/ECF. "
                       "Valor Total Final: 99,99 - Valor da Venda Bruta: 100"}}},
        CasoCupom{"total_final_0_009_abaixo", {{"GT_FIN", "99,991"}}, {}, nullptr, {}},
        CasoCupom{"total_final_0_0099_abaixo", {{"GT_FIN", "99,9901"}}, {}, nullptr, {}},
        CasoCupom{"totalizadores_incoerentes", {},
                  {cupom([](TCupomFiscal& c) { c.SetTotalS("10,00"); })}, nullptr,
                  {{E, "Valores de CUPOM FISCAL/PDV/ECF estão incoerentes"}}},
        CasoCupom{"venda_bruta_nao_fecha", {}, {valorContabil("90,00")}, nullptr,
                  {{W, "'Valor da Venda Bruta' - 'Cancelamentos' - 'Descontos' + 'Acréscimos' de CUPOM "
                       "FISCAL/PDV/ECF, deve ser igual ao 'Valor Contábil'. Valor Cálculo:100 - Valor Contábil:90"},
                   {W, "'Base' + 'Isentas' + 'Outras' de ICMS deve ser igual ao 'Valor Contábil'. Valor "
                       "Cálculo:100 - Valor Contábil:90"}}},
        // A value that holds the AT totaliser once more: the next checks take
        // the value less AT.
        CasoCupom{"valor_com_acrescimo_a_mais", {{"VL_A_VISTA", "115,00"}},
                  {cupom([](TCupomFiscal& c) { c.SetTotalAT("10,00"); }), valorContabil("120,00"),
                   documento([](TDocumentoSaida& d) { d.SetVL_OUT_ICMS("10,00"); }), kDebitoValorContabil},
                  contaCaixa,
                  {{E, "O 'Valor a Vista' não pode ser maior que o 'Valor Contábil' do CUPOM FISCAL/PDV/ECF. Valor a "
                       "Vista: 115 - Valor Contábil: 110"}}},
        CasoCupom{"vista_com_contas", {{"VL_A_VISTA", "100,00"}}, {kDebitoValorContabil}, contaCaixa, {}},
        // A standard booking without the accounts of 'Valor Contábil' is also
        // reported by the history's own check.
        CasoCupom{"vista_sem_contas", {{"VL_A_VISTA", "100,00"}}, {historico({}, TContasLancamento{})}, nullptr,
                  {{0, "Está faltando codificação do 'Valor Contábil' no Cadastro de 'Lançamento Padrão'. "
                       "Histórico: 12"},
                   {E, kSemCaixa},
                   {E, kSemDebito}}},
        CasoCupom{"vista_sem_historico", {{"VL_A_VISTA", "0,01"}}, {}, contaCaixa, {{E, kSemDebito}}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
