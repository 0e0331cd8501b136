// The checks of the Simples Nacional split (QV200 with its QV210 details)
// against the history's class and substitution settings, the direction of the
// document, the company's MEI status and the ICMS-ST and ISS values.
#include <gtest/gtest.h>

#include "ApoioHistorico.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TIpi1.h"

using namespace apoio_validacoes;

namespace {

// Messages compare as pairs of this number and the text, so a case with the right text and the
// wrong number still fails.
constexpr int32_t E = 1;
constexpr int32_t W = 0;
namespace H = leiaute_hist;
namespace L = leiaute_lcpd;

// Builds one split line from just the three fields these checks need. Values are import text with
// a decimal comma, such as 60,00.
std::string split(const std::string& classe, const std::string& valor) {
  return linhaCampos(kLeiauteQV200, {{"REG", "_QV_200_"}, {"CLASS_DES", classe}, {"VL_DES", valor}});
}
// A detail line names no split: its place after one ties it to that split. In the class 8 cases a
// 10,00 detail follows each 7,50 split, and the expected detail sum is 10 against 7,5, not 20.
// Keep a detail right behind its split when you edit a list.
std::string detalhe(const std::string& imposto, const std::string& tipo, const std::string& valor) {
  return linhaCampos(kLeiauteQV210,
                     {{"REG", "_QV_210_"}, {"IMP_DET", imposto}, {"TIPO_DET", tipo}, {"VL_DET", valor}});
}
// A tax-substitution detail.
std::string st(const std::string& imposto, const std::string& valor) { return detalhe(imposto, "2", valor); }

// Adds the code of the fixture's history, 12, in the form with a space after the colon. The
// message of st_nao_informada_para_historico_configurado has no space there, so that case spells
// out its text instead of calling this.
std::string comHistorico(const std::string& texto) { return texto + " Histórico: 12"; }
// Expected when the history has class 0. Strings at namespace scope are initialised in order of
// definition within a file, so the case table further down can copy them.
const std::string kNaoConfigurado = comHistorico(
    "Informados registros de Desmembramento dos Valores do Simples Nacional para Histórico não configurado.");
// Expected for histories of class 1, 2 and 4 in the table, and for no case whose history has class
// 9.
const std::string kSemDetalhamento =
    comHistorico("Informados registros de Desmembramento dos Valores do Simples Nacional para Histórico não "
                 "configurado para detalhamento.");
// Expected for a class 2 history without the Simples substitution mark. The two ISS cases leave
// that mark off as well, but with a class 9 history and details of tax 1 they do not expect this
// text.
const std::string kStSemHistorico =
    comHistorico("Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional para "
                 "Histórico não configurado.");

// Both arguments are numbers as the message prints them, without trailing zeros: 100,00 is written
// 100 and 7,50 is written 7,5. The split value comes first, then the sum of its details.
std::string somaDetalhamento(const std::string& registro, const std::string& soma) {
  return "A soma do Detalhamento dos Valores do Simples Nacional não pode ser maior que o 'Valor de "
         "Desmembramento'. Valor Desmembramento: " +
         registro + " - Soma Detalhamento: " + soma;
}
// The class name goes in twice, once quoted and once before its value. The substitution sum comes
// before the class value, so 20 and 15 read as 20 substituted against 15 split.
std::string somaStClasse(const std::string& classe, const std::string& soma, const std::string& valor) {
  return "A soma dos valores de Substituição Tributária desmembrados para Simples Nacional não fecha com o valor "
         "informado em '" +
         classe + "'. Soma de Valores : " + soma + " - Valor de " + classe + ": " + valor;
}
// Class names exactly as the messages print them. Both are needed for one class 0 record, because
// its substitution is checked in the resale sum and again in the industry sum.
const std::string kRevenda = "Revenda de mercadorias";
const std::string kIndustria = "Mercadoria industrializada pelo contribuinte";

// One row of the table: the history, the document and its child lines, and the complete list of
// messages they must give.
struct CasoSimples {
  // Also becomes the test name, so it must be unique in the table and hold just letters, digits
  // and underscores, as GoogleTest requires.
  const char* nome;
  // Chooses the document class and the default fields together: a sale from vendaHistorico, or a
  // purchase from compraHistorico.
  bool venda;
  int8_t classeHistorico;
  // Child lines in import order. The order counts, both for tying details to splits and for
  // messages given at the first record that breaks a rule.
  std::vector<std::string> filhos;
  // Changes to the fixture made before the document is read. A null function means none.
  std::function<void(TesteHistorico&)> ajuste;
  // The full list in order. Empty means that the document must pass without a message.
  TMensagens esperadas;
  // Fields laid over the default document. The initialisers here and below let a row leave out its
  // last members.
  TCampos c100{};
  // Changes the document through its base class, so one signature serves sales and purchases.
  std::function<void(TDocumento&)> documento{};
};

// GoogleTest finds this by argument lookup and shows the case name in its output; without it the
// struct would be printed as raw bytes.
void PrintTo(const CasoSimples& c, std::ostream* os) { *os << c.nome; }

// The fixture already brings its test base through TesteHistorico, so the parameter comes from
// WithParamInterface and not from TestWithParam, which would add a second base.
class SimplesNacional : public TesteHistorico, public ::testing::WithParamInterface<CasoSimples> {};

TEST_P(SimplesNacional, MensagensDoCaso) {
  const CasoSimples& c = GetParam();
  // Set before the case's own adjustment, so an adjustment can add to the history or replace this
  // class.
  Marcar(H::kClasse, static_cast<uint8_t>(c.classeHistorico));
  if (c.ajuste) c.ajuste(*this);
  // A copy, so that the lambdas below own the function and hold no reference to the parameter.
  auto documento = c.documento;
  // The two branches differ in the template argument and the default fields. The lambdas take the
  // concrete document type and pass it on as its base.
  TMensagens m = c.venda ? Documento<TDocumentoSaida>(juntar(vendaHistorico(), c.c100), c.filhos,
                                                      [documento](TDocumentoSaida& d) {
                                                        // Many cases set no function here, and calling an
                                                        // empty std::function throws.
                                                        if (documento) documento(d);
                                                      })
                         : Documento<TDocumentoEntrada>(juntar(compraHistorico(), c.c100), c.filhos,
                                                        [documento](TDocumentoEntrada& d) {
                                                          if (documento) documento(d);
                                                        });
  // Compares the whole list, so an extra, missing, repeated or reordered message fails the case.
  EXPECT_EQ(m, c.esperadas);
}

// A named function, so that a row can pass it directly as its adjustment and longer adjustments
// can call it first.
void substituicaoSimples(TesteHistorico& t) { t.Marcar(H::kSubstituicaoSimplesNacional); }

// Rows without their own header values are measured against a 'Valor Contábil' of 100, so their
// splits add up to 100,00 unless the total is the point: 60,00 + 30,00 gives the message with 90
// against 100. Neighbouring rows often differ in one setting, which shows what that setting adds
// or removes. A new row should keep the total closed, or the total's message joins its list.
INSTANTIATE_TEST_SUITE_P(
    Casos, SimplesNacional,
    ::testing::Values(
        CasoSimples{"sem_registros_valor_zero", true, 9, {}, nullptr, {},
                    {{"VL_DOC", "0,00"}, {"VL_MERC", "0,00"}, {"VL_OUT_ICMS", "0,00"}}},
        CasoSimples{"sem_registros_historico_detalhado", true, 9, {}, nullptr,
                    {{E, "Faltam registros de 'Desmembramento Valores Simples Nacional' para Histórico configurado com "
                         "esta finalidade. Histórico: 12"},
                     {E, comHistorico("Desmembramento dos Valores do Simples Nacional não informado para Histórico "
                                      "configurado.")}}},
        CasoSimples{"sem_registros_historico_comum", true, 1, {}, nullptr, {}},
        // The history refuses the records once, and none of them is checked.
        CasoSimples{"registros_com_historico_sem_classe", false, 0, {split("3", "60,00"), split("3", "40,00")},
                    nullptr, {{E, kNaoConfigurado}}},
        // The detailing message comes once, for the first record that is not class 6.
        CasoSimples{"detalhamento_uma_vez", true, 4, {split("6", "40,00"), split("3", "30,00"), split("3", "30,00")},
                    nullptr, {{E, kSemDetalhamento}}},
        CasoSimples{"detalhado_fecha", true, 9, {split("3", "60,00"), split("6", "40,00")}, nullptr, {}},
        // Classes by direction and MEI.
        CasoSimples{"compra_classe_1", false, 9, {split("1", "100,00")}, nullptr, {}},
        CasoSimples{"compra_classe_3", false, 9, {split("3", "100,00")}, nullptr,
                    {{E, "Registro com Classificação 'Serviços Anexo III (exceto locação de bens móveis)' não deve ser "
                         "informado para entradas"}}},
        CasoSimples{"mei_classe_4", true, 9, {split("4", "100,00")},
                    [](TesteHistorico& t) { t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetMei(1); }; },
                    {{E, "Registro com Classificação 'Serviços Anexo IV' não deve ser informado para Empresa MEI LC "
                         "128"}}},
        CasoSimples{"mei_classe_3", true, 9, {split("3", "100,00")},
                    [](TesteHistorico& t) { t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetMei(1); }; }, {}},
        // Substitution above the value of the document, every check in its order.
        CasoSimples{"st_acima_na_classe_do_historico", true, 2, {split("1", "100,00"), st("0", "150,00")}, nullptr,
                    {{E, kSemDetalhamento},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "maior que Valor Desmembrado para classe 'Mercadoria industrializada pelo contribuinte"},
                     {E, kStSemHistorico},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "maior que 'Valor Contábil'. Valor Desmembramento: 150 - Valor Contábil: 100"},
                     {E, "A soma dos valores de Substituição Tributária desmembrados para Simples Nacional não fecha "
                         "com o valor informado em 'Mercadoria industrializada pelo contribuinte'. Soma de Valores : "
                         "150 - Valor de Mercadoria industrializada pelo contribuinte: 100"}}},
        CasoSimples{"st_acima_em_outra_classe", true, 4, {split("0", "100,00"), st("0", "150,00")},
                    substituicaoSimples,
                    {{E, kSemDetalhamento},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "com classe diferente da informada no Histórico. Classe Desmembramento: Revenda de "
                         "mercadorias - Classe Histórico: Serviços Anexo III"},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "maior que 'Valor Contábil'. Valor Desmembramento: 150 - Valor Contábil: 100"},
                     {E, somaStClasse(kRevenda, "150", "100")},
                     {E, somaStClasse(kIndustria, "150", "100")}}},
        CasoSimples{"soma_do_detalhamento_acima", true, 9,
                    {split("3", "100,00"), detalhe("2", "1", "60,00"), detalhe("3", "1", "50,00")}, nullptr,
                    {{E, "A soma do Detalhamento dos Valores do Simples Nacional não pode ser maior que o 'Valor de "
                         "Desmembramento'. Valor Desmembramento: 100 - Soma Detalhamento: 110"}}},
        // The split with the document's ICMS-ST against 'Valor Contábil'.
        CasoSimples{"total_nao_fecha", true, 9, {split("3", "60,00"), split("3", "30,00")}, nullptr,
                    {{E, "Desmembramento dos Valores do Simples Nacional não fecha com 'Valor Contábil'. Valor "
                         "Desmembramento: 90 - Valor Contábil: 100"}}},
        CasoSimples{"total_fecha_com_icms_st", true, 9, {split("3", "60,00"), split("3", "30,00")},
                    [](TesteHistorico& t) {
                      // The splits give 60,00 + 30,00 = 90,00, and the document's 10,00 of ICMS-ST
                      // brings them to 100,00. The row above has the same splits without this and
                      // gets the message.
                      t.Marcar(H::kIcmsSubstituido);
                      t.Conta(L::kDebitoIcmsSubstituto, 20);
                      t.Conta(L::kCreditoIcmsSubstituto, 21);
                    },
                    {}, {},
                    [](TDocumento& d) { d.GetIcmsST()->SetVL_ICMS_ST("10,00"); }},
        // An excess of 0,01: not above 0,01, but above 0,0099.
        // A class-0 record counts in the resale and in the industry sums.
        CasoSimples{"st_excede_0_01_historico_detalhado", true, 9, {split("0", "100,00"), st("0", "100,01")},
                    [](TesteHistorico& t) {
                      substituicaoSimples(t);
                      // With this value and an excess of 0,01 the check against 'Valor Contábil'
                      // stays silent, while the detail sum and both class sums report it.
                      t.Marcar(H::kSubstituicaoTributaria, 2);
                    },
                    {{E, somaDetalhamento("100", "100,01")},
                     {E, somaStClasse(kRevenda, "100,01", "100")},
                     {E, somaStClasse(kIndustria, "100,01", "100")}}},
        CasoSimples{"st_excede_0_01_historico_comum", true, 1, {split("0", "100,00"), st("0", "100,01")},
                    [](TesteHistorico& t) {
                      // Same lines and marks as the row above; just the history class changes,
                      // from 9 to 1. The detail sum message goes away, and the detailing, class
                      // value and 'Valor Contábil' messages appear.
                      substituicaoSimples(t);
                      t.Marcar(H::kSubstituicaoTributaria, 2);
                    },
                    {{E, kSemDetalhamento},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "maior que Valor Desmembrado para classe 'Revenda de mercadorias"},
                     {E, "Valor de Substituição Tributária informado no Desmembramento dos Valores do Simples Nacional "
                         "maior que 'Valor Contábil'. Valor Desmembramento: 100,01 - Valor Contábil: 100"},
                     {E, somaStClasse(kRevenda, "100,01", "100")},
                     {E, somaStClasse(kIndustria, "100,01", "100")}}},
        CasoSimples{"st_excede_0_02_substituicao_2", true, 9, {split("0", "100,00"), st("0", "100,02")},
                    [](TesteHistorico& t) {
                      // Same settings as the first 0,01 row, with 100,02 instead of 100,01. The
                      // excess of 0,02 passes the wider tolerance and adds one message, placed
                      // between the detail sum and the class sums.
                      substituicaoSimples(t);
                      t.Marcar(H::kSubstituicaoTributaria, 2);
                    },
                    {{E, somaDetalhamento("100", "100,02")},
                     {E, "ICMS Substituição + Substituição Simples Nacional maior que 'Valor Contábil'. Valor "
                         "Substituição: 100,02 - Valor Contábil: 100"},
                     {E, somaStClasse(kRevenda, "100,02", "100")},
                     {E, somaStClasse(kIndustria, "100,02", "100")}}},
        // Class 8 substitution counts for ISS under an ISS history only.
        CasoSimples{"classe_8_com_historico_iss", true, 9,
                    {split("8", "7,50"), st("1", "10,00"), split("8", "7,50"), st("1", "10,00")},
                    [](TesteHistorico& t) {
                      substituicaoSimples(t);
                      // The splits give 7,50 + 7,50 = 15,00 and the substitution 10,00 + 10,00 =
                      // 20,00, hence 20 against 15. The next row drops this one mark and loses
                      // just the class message. The header is lowered to 15,00 so that the total
                      // still closes.
                      t.Marcar(H::kIss);
                    },
                    // The detail sum of both records is the same message: the filter keeps one.
                    {{E, somaDetalhamento("7,5", "10")},
                     {E, somaStClasse("Mercadoria industrializada pelo contribuinte com ISS", "20", "15")}},
                    {{"VL_DOC", "15,00"}, {"VL_MERC", "15,00"}, {"VL_OUT_ICMS", "15,00"}}},
        CasoSimples{"classe_8_sem_historico_iss", true, 9,
                    {split("8", "7,50"), st("1", "10,00"), split("8", "7,50"), st("1", "10,00")}, substituicaoSimples,
                    {{E, somaDetalhamento("7,5", "10")}},
                    {{"VL_DOC", "15,00"}, {"VL_MERC", "15,00"}, {"VL_OUT_ICMS", "15,00"}}},
        CasoSimples{"st_nao_informada_para_historico_configurado", true, 9, {split("0", "100,00")}, substituicaoSimples,
                    {{W, "Valores de Substituição Tributária não informados no Desmembramento dos Valores do Simples "
                         "Nacional para Histórico configurado. Histórico:12"}}},
        // ISS substitution of the service classes against the ISS values.
        CasoSimples{"iss_st_sem_iss_retido", true, 9, {split("3", "100,00"), st("1", "10,00")},
                    [](TesteHistorico& t) {
                      // The document has no ISS values, so the ISS side is 0. The other side is
                      // the 10,00 of the substitution detail, not the 100,00 of the split.
                      t.Conta(L::kDebitoIss, 30);
                      t.Conta(L::kCreditoIss, 31);
                      t.Conta(L::kCreditoBaseIss, 32);
                    },
                    {{W, "'Base' + 'Valor ST' de ISS difere dos valores informados no Desmembramento dos Valores do "
                         "Simples Nacional. Base e Valor ST de ISS: 0 - Valor Desmembramento: 10"}}},
        CasoSimples{"iss_st_com_retido_e_base_st", true, 9, {split("3", "100,00"), st("1", "100,00")},
                    [](TesteHistorico& t) {
                      // Here the ISS side must match a detail of 100,00, and the document values
                      // set below supply it.
                      t.empresa_.iss = 1;
                      t.Marcar(H::kIss);
                      t.Conta(L::kDebitoIss, 30);
                      t.Conta(L::kCreditoIss, 31);
                    },
                    {}, {},
                    [](TDocumento& d) {
                      // 90,00 of base and 10,00 of substitution base make the 100,00 of the
                      // detail. The retained 1,00 is no part of that sum, which would otherwise be
                      // 101,00.
                      d.GetIss()->SetVL_BC_ISS("90,00");
                      d.GetIss()->SetVL_BC_ISS_ST("10,00");
                      d.GetIss()->SetVL_ISS_RET("1,00");
                    }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A history that is not loaded reads as an empty one: class 0, code 0.
TEST_F(TesteHistorico, SimplesSemHistoricoCarregadoLeHistoricoVazio) {
  // Must be set before the document is read. The expected text ends in code 0 instead of 12, so
  // kNaoConfigurado cannot be used here.
  carregarHistorico_ = false;
  EXPECT_EQ(Documento<TDocumentoSaida>(vendaHistorico(), {split("3", "100,00")}),
            (TMensagens{{E, "Informados registros de Desmembramento dos Valores do Simples Nacional para Histórico não "
                            "configurado. Histórico: 0"}}));
}

// Codes beyond the name tables still give a name: 9 reads as the text that the class 8 messages
// show, and a history code of 9 or -1 reads as the detailed one.
TEST(NomesSimplesNacional, ClassesForaDasTabelas) {
  EXPECT_EQ(TValidacoes::NomeClasseDesmembramento(9), "Mercadoria industrializada pelo contribuinte com ISS");
  EXPECT_EQ(TValidacoes::NomeClasseHistorico(9), "Detalhado");
  EXPECT_EQ(TValidacoes::NomeClasseHistorico(-1), "Detalhado");
}

}  // namespace
