// The ICMS substitution and ISS checks against the company's and the
// history's configuration, the standard booking, the CFOP and the totals.
#include <gtest/gtest.h>

#include "ApoioHistorico.h"
#include "TCupomFiscal1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TIpi1.h"

using namespace apoio_validacoes;

namespace {

constexpr int32_t E = 1;
constexpr int32_t W = 0;
namespace H = leiaute_hist;
namespace L = leiaute_lcpd;

// A sale whose coupon the test can fill as the coupon reader would.
class TVendaCupom : public TDocumentoSaida {
 public:
  // The most derived class constructs a virtual base, so TDocumento is named here next to
  // TDocumentoSaida and gets the same three arguments. The using line below opens ObterCupom to
  // the test's callback.
  TVendaCupom(const TListaRegistros& r, TColecaoMensagens* m, TDadosBase* d)
      : TDocumento(r, m, d), TDocumentoSaida(r, m, d) {}
  using TDocumentoSaida::ObterCupom;
};

using TAjusteDocumento = std::function<void(TDocumento&)>;

// Holds copies of the three strings, as it runs after the row's arguments are gone. Empty text is
// a real input: a rate of 17,00 with base and tax empty is enough to count as ICMS-ST, all three
// empty is not.
TAjusteDocumento st(const std::string& base, const std::string& taxa, const std::string& valor) {
  return [=](TDocumento& d) {
    d.GetIcmsST()->SetVL_BC_ICMS_ST(base);
    d.GetIcmsST()->SetALIQ_ST(taxa);
    d.GetIcmsST()->SetVL_ICMS_ST(valor);
  };
}

// Filled by position, with empty text for what is left out. The fifth value is the exempt amount,
// the sixth the substitution base and the seventh the materials, so a row that wants one of them
// must pass "" for unused ones before it.
struct ValoresIss {
  std::string base, taxa, valor, retido = "", isentas = "", baseSt = "", materiais = "";
};

TAjusteDocumento iss(const ValoresIss& v) {
  return [=](TDocumento& d) {
    // A reference, so that the setters change the document's own ISS and not a copy.
    TIss& i = *d.GetIss();
    i.SetVL_BC_ISS(v.base);
    i.SetALIQ_ISS(v.taxa);
    i.SetVL_ISS(v.valor);
    i.SetVL_ISS_RET(v.retido);
    i.SetVL_ISENT_OUT(v.isentas);
    i.SetVL_BC_ISS_ST(v.baseSt);
    i.SetVL_MAT_APL(v.materiais);
  };
}

struct CasoIssSt {
  const char* nome;
  bool venda;
  TCampos c100;
  std::function<void(TesteHistorico&)> ajuste;
  // Must not be null, unlike ajuste: the callbacks in the test body call it without a check, and
  // an empty std::function throws.
  TAjusteDocumento documento;
  TMensagens esperadas;
};

void PrintTo(const CasoIssSt& c, std::ostream* os) { *os << c.nome; }

class IssIcmsSt : public TesteHistorico, public ::testing::WithParamInterface<CasoIssSt> {};

TEST_P(IssIcmsSt, MensagensDoCaso) {
  const CasoIssSt& c = GetParam();
  if (c.ajuste) c.ajuste(*this);
  TAjusteDocumento documento = c.documento;
  TMensagens m = c.venda ? Documento<TDocumentoSaida>(juntar(vendaHistorico(), c.c100), {},
                                                      [documento](TDocumentoSaida& d) { documento(d); })
                         : Documento<TDocumentoEntrada>(juntar(compraHistorico(), c.c100), {},
                                                        [documento](TDocumentoEntrada& d) { documento(d); });
  EXPECT_EQ(m, c.esperadas);
}

// Company and history have to agree: st_so_empresa_configurada sets the company alone and is still
// refused.
void substituto(TesteHistorico& t) {
  t.empresa_.icmsSubstituto = 1;
  t.Marcar(H::kIcmsSubstituto);
}
// Separate from substituto, so a case can have the configuration without the accounts, as
// st_cfop_5910_configurado_sem_contas does.
void contasSt(TesteHistorico& t) {
  t.Conta(L::kDebitoIcmsSubstituto, 20);
  t.Conta(L::kCreditoIcmsSubstituto, 21);
}
void contasIss(TesteHistorico& t) {
  t.Conta(L::kDebitoIss, 30);
  t.Conta(L::kCreditoIss, 31);
  t.Conta(L::kCreditoBaseIss, 32);
}
// A company and a history with ISS and its accounts.
void comIss(TesteHistorico& t) {
  t.empresa_.iss = 1;
  t.Marcar(H::kIss);
  // Sets all three accounts, so it must come before any change of a single one: the cases then
  // overwrite an account with 0, which counts as having none.
  contasIss(t);
}
void retidoFlorianopolis(TesteHistorico& t, const std::string& inscricao) {
  comIss(t);
  // With this code and registration 12345, the retained 4,00 is compared with 100 x 5 % = 5 and
  // refused; with registration "0" the same amounts pass.
  t.empresa_.codigoMunicipio = "81051";
  t.empresa_.inscricaoMunicipal = inscricao;
}

const std::string kStSemConfiguracao =
    "Documento com valores de ICMS Substituto para Empresa e ou Histórico não configurados. Histórico: 12";
const std::string kIssSemConfiguracao =
    "Documento com valores de ISS para Empresa sem ISS e ou Histórico não configurado. Histórico: 12";

// In the rate rows 1000 x 5 % = 50: 49,01 is 0,99 off and passes, 48,99 is 1,01 off and is
// reported. The purchase with tax 4 against 5 is exactly 1,00 off, also over the limit, and gets
// no configuration error although the row sets ISS on neither company nor history.
INSTANTIATE_TEST_SUITE_P(
    Casos, IssIcmsSt,
    ::testing::Values(
        // ICMS-ST: the rate alone counts in the sum.
        CasoIssSt{"st_so_taxa_sem_configuracao", true, {}, nullptr, st("", "17,00", ""), {{E, kStSemConfiguracao}}},
        CasoIssSt{"st_so_empresa_configurada", true, {}, [](TesteHistorico& t) { t.empresa_.icmsSubstituto = 1; },
                  st("", "17,00", ""), {{E, kStSemConfiguracao}}},
        CasoIssSt{"st_historico_substituido_na_venda", true, {},
                  [](TesteHistorico& t) { t.Marcar(H::kIcmsSubstituido); }, st("", "17,00", ""), {}},
        CasoIssSt{"st_sem_valores", true, {}, nullptr, st("", "", ""), {}},
        CasoIssSt{"st_cfop_comum_configurado", true, {},
                  [](TesteHistorico& t) {
                    // Configuration and accounts are complete, which leaves the ordinary CFOP 5102
                    // as the one thing to object to.
                    substituto(t);
                    contasSt(t);
                  },
                  st("100,00", "17,00", "17,00"),
                  {{W, "'CFOP' inválido para operação com ICMS Substituto. CFOP: 5102"}}},
        CasoIssSt{"st_cfop_5910_configurado_sem_contas", true, {{"CFOP", "5910"}}, substituto,
                  st("100,00", "17,00", "17,00"),
                  {{E, "Falta Codificação Contábil para ICMS Substituto. Histórico: 12"}}},
        CasoIssSt{"st_cfop_de_substituto_sem_historico", true, {{"CFOP", "5403"}},
                  [](TesteHistorico& t) {
                    // Adds 5403 to the list, while the history is not marked for ICMS-ST. That gap
                    // gives two messages, on the CFOP and on the configuration; the accounts are
                    // set, so none on them is expected.
                    t.cfops_.push_back({5403, 0});
                    contasSt(t);
                  },
                  st("100,00", "17,00", "17,00"),
                  {{E, "'CFOP' inválido para Histórico informado. CFOP: 5403 - Histórico: 12"},
                   {E, kStSemConfiguracao}}},
        CasoIssSt{"st_compra_substituido_tipo_1", false, {{"TIP_LCTO_ICMS_ST", "1"}},
                  [](TesteHistorico& t) {
                    // The twin of the next case: same mark, accounts and amounts, with
                    // TIP_LCTO_ICMS_ST as the sole difference. Type 1 passes and type 0 is
                    // refused.
                    t.Marcar(H::kIcmsSubstituido);
                    contasSt(t);
                  },
                  st("100,00", "17,00", "17,00"), {}},
        CasoIssSt{"st_compra_substituido_tipo_0", false, {{"TIP_LCTO_ICMS_ST", "0"}},
                  [](TesteHistorico& t) {
                    t.Marcar(H::kIcmsSubstituido);
                    contasSt(t);
                  },
                  st("100,00", "17,00", "17,00"),
                  {{E, "Histórico utilizado permite somente 'Tipo Lançamento' com valor igual a '1-Para outras "
                       "entradas que ensejam cálculo de diferença de alíquota' para ICMS Substituído. Histórico: 12"}}},
        // ISS configuration: a refused document skips the other ISS checks.
        CasoIssSt{"iss_empresa_sem_iss", true, {}, [](TesteHistorico& t) {
                    // History and accounts are ready and the company's ISS is not. The base of 150
                    // is above the value of 100, yet no message on it is expected, because the
                    // configuration error ends the ISS checks.
                    t.Marcar(H::kIss);
                    contasIss(t);
                  },
                  iss({"150,00", "5,00", "7,50"}), {{E, kIssSemConfiguracao}}},
        CasoIssSt{"iss_simples_nacional_segue", true, {},
                  [](TesteHistorico& t) {
                    contasIss(t);
                    // The row sets the accounts but no ISS on company or history. Simples Nacional
                    // lets the document through all the same, so the base of 150 now breaks three
                    // limits: the sum, the document value and the other amount. The tax itself
                    // closes, 150 x 5 % = 7,50.
                    t.empresaCarregada_ = [](TDadosEmpresa& e) { e.SetSimplesNacional(1); };
                  },
                  iss({"150,00", "5,00", "7,50"}),
                  {{E, "A Soma dos Valores de ISS não pode ser maior que o 'Valor Contábil'. Valor Calculado: 150 - "
                       "Valor Contábil: 100"},
                   {E, "'Base ISS' não pode ser maior que 'Valor Contábil'. Base ISS: 150 - Valor Contábil: 100"},
                   {E, "'Base ISS' não pode ser maior que 'Outras ICMS'. Base ISS: 150 - Outras ICMS: 100"}}},
        CasoIssSt{"iss_compra_nao_pede_configuracao", false, {}, contasIss, iss({"100,00", "5,00", "4,00"}),
                  {{E, "'Base ISS' x 'Aliquota' não fecha com 'Valor ISS'. Valor Calculado: 5 - Valor ISS: 4"}}},
        // Base x rate within 0,9999.
        CasoIssSt{"iss_49_01", true, {{"VL_DOC", "1000,00"}, {"VL_OUT_ICMS", "1000,00"}}, comIss,
                  iss({"1000,00", "5,00", "49,01"}), {}},
        CasoIssSt{"iss_48_99", true, {{"VL_DOC", "1000,00"}, {"VL_OUT_ICMS", "1000,00"}}, comIss,
                  iss({"1000,00", "5,00", "48,99"}),
                  {{E, "'Base ISS' x 'Aliquota' não fecha com 'Valor ISS'. Valor Calculado: 50 - Valor ISS: 48,99"}}},
        // Accounts: the base account only when the base is the whole value.
        CasoIssSt{"iss_base_igual_ao_valor_sem_conta", true, {},
                  [](TesteHistorico& t) {
                    comIss(t);
                    // Overwrites the account that comIss has just set, so the order of the two
                    // calls matters. Base 100 equals the value 100, hence the warning; in the next
                    // case base 100 of 150 needs no such account.
                    t.Conta(L::kCreditoBaseIss, 0);
                  },
                  iss({"100,00", "5,00", "5,00"}),
                  {{W, "Falta Codificação Contábil para 'Base de ISS'. Historico: 12"}}},
        CasoIssSt{"iss_base_menor_que_o_valor_sem_conta", true, {{"VL_DOC", "150,00"}, {"VL_OUT_ICMS", "150,00"}},
                  [](TesteHistorico& t) {
                    comIss(t);
                    t.Conta(L::kCreditoBaseIss, 0);
                  },
                  iss({"100,00", "5,00", "5,00"}), {}},
        CasoIssSt{"iss_sem_contas_do_imposto", true, {},
                  [](TesteHistorico& t) {
                    comIss(t);
                    // The debit side alone is removed and credit account 31 stays, so one lacking
                    // side is enough for the warning.
                    t.Conta(L::kDebitoIss, 0);
                  },
                  iss({"100,00", "5,00", "5,00"}), {{W, "Falta Codificação Contábil para 'ISS'. Histórico: 12"}}},
        // The retained ISS of one municipality's companies.
        CasoIssSt{"iss_retido_diferente", true, {},
                  [](TesteHistorico& t) { retidoFlorianopolis(t, "12345"); },
                  iss({"100,00", "5,00", "5,00", "4,00"}),
                  {{E, "'ISS Retido' diferente do calculado. ISS Retido: 4 - Valor Calculado: 5"}}},
        CasoIssSt{"iss_retido_sem_inscricao", true, {}, [](TesteHistorico& t) { retidoFlorianopolis(t, "0"); },
                  iss({"100,00", "5,00", "5,00", "4,00"}), {}},
        // The ISS values against 'Valor Contábil' and 'Outras ICMS'.
        CasoIssSt{"iss_exclusivo_que_nao_fecha", true, {},
                  [](TesteHistorico& t) {
                    comIss(t);
                    // With this mark the parts must make up the whole value: 60 base + 10 exempt +
                    // 20 substitution = 90 against 100.
                    t.Marcar(H::kExclusivoIss);
                  },
                  iss({"60,00", "5,00", "3,00", "", "10,00", "20,00"}),
                  {{W, "A soma 'Base ISS' + 'Isentas' + 'Substituicao' não é igual ao 'Valor Contábil' - "
                       "'Lançamento Exclusivo ISS'. Valor Calculado: 90 - Valor Contábil: 100"}}},
        CasoIssSt{"iss_materiais_acima_do_valor", true, {}, comIss,
                  iss({"60,00", "5,00", "3,00", "", "", "", "40,01"}),
                  {{E, "A Soma dos Valores de ISS não pode ser maior que o 'Valor Contábil'. Valor Calculado: 100,01 "
                       "- Valor Contábil: 100"}}},
        CasoIssSt{"iss_base_acima_de_outras", true, {{"VL_OUT_ICMS", "50,00"}, {"VL_ISENT_ICMS", "50,00"}}, comIss,
                  iss({"60,00", "5,00", "3,00"}),
                  {{E, "'Base ISS' não pode ser maior que 'Outras ICMS'. Base ISS: 60 - Outras ICMS: 50"}}},
        CasoIssSt{"iss_servico_exclusivo_com_cfop_de_transporte", true, {{"CFOP", "5933"}, {"COD_MOD", "57"}},
                  [](TesteHistorico& t) {
                    comIss(t);
                    t.cfops_.push_back({5933, 0});
                  },
                  iss({"100,00", "5,00", "5,00"}),
                  {{E, "'CFOP' inválido para saída exclusiva de serviços. CFOP:5933"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The coupon's ISS totaliser bounds the base when the coupon names its register.
TEST_F(TesteHistorico, BaseIssAcimaDoTotalizadorDoCupom) {
  comIss(*this);
  for (const char* caixa : {"1", "0"}) {
    TMensagens m = Documento<TVendaCupom>(vendaHistorico(), {}, [caixa](TVendaCupom& d) {
      iss({"100,00", "5,00", "5,00"})(d);
      // A coupon every other check finds whole: its number is the document's,
      // its totalisers make up its gross sale of the document's value.
      TCupomFiscal& cupom = d.ObterCupom();
      // The one value that differs between the rounds. Register 1 lets the base be compared with
      // the coupon; register 0 drops that comparison and gets the equipment message instead.
      cupom.SetECF_CX(caixa);
      cupom.SetNUM_COO_INI("123");
      cupom.SetVL_BRT("100,00");
      cupom.SetValorVendaBruta("100,00");
      cupom.SetGT_FIN("100,00");
      // Together with the next line this makes up the gross sale, 10 + 90 = 100. The 90 is the ISS
      // totaliser, and the base of 100 differs from it.
      cupom.SetTotalF("10,00");
      cupom.SetTotalS("90,00");
    });
    // The lists stand in parentheses because the macro would split them at their commas.
    EXPECT_EQ(m, std::string(caixa) == "1"
                     ? (TMensagens{{E, "'Base ISS' diferente do que 'ISSQN' em 'CUPOM FISCAL/PDV/ECF'. Base ISS: 100 - "
                                       "ISSQN: 90"}})
                     // Equipment 0 is not in series 1: the coupon's own check says so.
                     : (TMensagens{{E, "'Série' deve conter 'Número do Equipamento' CUPOM FISCAL/PDV/ECF. Série: 1 - "
                                       "Número do Equipamento: 0"}}))
        << caixa;
  }
}

}  // namespace
