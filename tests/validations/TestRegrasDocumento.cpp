// The access key, the history's configuration, the document CFOP and the
// observation of Florianopolis service notes, through the validation driver.
#include <gtest/gtest.h>

#include "ApoioValidacoes.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TLancamentoPadrao1.h"

using namespace apoio_validacoes;

namespace {

// E and W fill the first element of each expected message, and that number is compared together
// with the text. Right wording with the wrong number still fails: a key of zeros is expected with
// E in the cancelled purchase and with W in the sale.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

const std::string kCnpjEmpresa = "11222333000181";
const std::string kCnpjParticipante = "12345678000195";

// A key of model 55 with the issuer, year and month (AAMM) and series given.
std::string chave(const std::string& cnpj, const std::string& aamm = "2301", const std::string& serie = "001") {
  // The parts add up to 44 characters only when cnpj has 14, aamm 4 and serie 3: 2 + 4 + 14 + 2 +
  // 3 + 9 + 10. A CPF therefore has to come padded, as in "00012345678909". The last ten digits
  // are the same for every key, so the final digit does not follow from the others.
  return "42" + aamm + cnpj + "55" + serie + "000000123" + "1123456789";
}

// One row of a parameterized suite. The name becomes part of the gtest test name, so it must be
// unique within its suite and use only ASCII letters, digits and underscores. The field changes go
// on top of a base purchase or sale, and the expected list is the complete result, not a sample of
// it.
struct Caso {
  const char* nome;
  bool venda;
  TCampos mudancas;
  // May be null, which is the state of most key cases; the test body checks it before the call. It
  // receives the running fixture, so it can alter the company, the participant and the tables, or
  // install a hook that gets the document.
  std::function<void(TesteValidacoes&)> ajuste;
  TMensagens esperadas;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// A single test body serves the four suites below: key, history, CFOP and Florianopolis. A change
// to it or to its default fields reaches all their cases.
class Regras : public TesteValidacoes, public ::testing::WithParamInterface<Caso> {};

TEST_P(Regras, MensagensDoCaso) {
  const Caso& c = GetParam();
  // Must run before the document is validated, because the adjustments only prepare fixture state
  // and hooks which that call then uses.
  if (c.ajuste) c.ajuste(*this);
  // The whole value in 'Outras' ICMS, so that the ICMS sum of a loaded history closes.
  const TCampos outras{{"VL_OUT_ICMS", "100,00"}};
  // The case's own changes are merged last so that they can replace the defaults. The cases with a
  // zero 'Valor Contábil' depend on this: they set VL_OUT_ICMS to "0,00" over the "100,00" given
  // here.
  TMensagens m = c.venda ? ValidarDocumento<TDocumentoSaida>(juntar(juntar(c100Venda(), outras), c.mudancas))
                         : ValidarDocumento<TDocumentoEntrada>(juntar(juntar(c100Compra(), outras), c.mudancas));
  // The whole list is compared, so a message that a case does not expect fails it just as a
  // missing one does.
  EXPECT_EQ(m, c.esperadas);
}

// Wraps a function on the document as a case adjustment. The assignment replaces any hook already
// stored, so this cannot be combined with another adjustment that also sets antes_, such as
// servico or historico; the last one to run wins.
auto antes(std::function<void(TDocumento&)> f) {
  return [f](TesteValidacoes& t) { t.antes_ = f; };
}

// ---------------------------------------------------------------- the key

const std::string kZeros(44, '0');
// The key is appended as it was given, so a blank key leaves the text ending right after the colon
// and space.
const std::string kInvalida = "'Chave Eletrônica' inválida. Chave Eletrônica: ";
const std::string kNumerica = "Chave Eletrônica' deve possuir 44 caracteres numéricos. Chave Eletrônica: ";
const std::string kCnpj = "'Chave Eletrônica' não compatível com CNPJ da empresa. Chave Eletrônica: ";
const std::string kData = "'Data Emissão' não compatível com 'Chave Eletrônica'. Chave Eletrônica: ";
// Unlike the other key messages this one does not quote the key, so the cases use it without
// appending anything.
const std::string kSerieChave = "'Série' não compatível com 'Chave Eletrônica'.";

// The position counts from 1 and must lie within the key: 30 changes index 29, and 0 would index
// out of range. The key is taken by value, so the shared constant stays intact, and its length
// stays 44, which leaves the letter as the sole reason for refusal.
std::string comLetra(std::string k, size_t posicao) {
  k[posicao - 1] = 'A';
  return k;
}

// A participant P002 who is a person (CPF, no CNPJ).
void pessoa(TesteValidacoes& t) {
  // Replaces the fixture's participant records with this one. With no CNPJ to compare, the issuer
  // in the key is matched against the CPF padded with three zeros: "00012345678909" agrees, while
  // "00012345678900" gives the CNPJ message.
  t.cadastro_ = {linhaCampos(kLeiauteQV0150, {{"COD_PART", "P002"},
                                              {"NOME", "Pessoa"},
                                              {"COD_PAIS", "1058"},
                                              {"CPF", "12345678909"},
                                              {"COD_MUN", "4205407"},
                                              {"UF", "SC"}})};
}

// The issuer expected in the key depends on the document: the company for a sale or a purchase
// with IND_EMIT "0", the participant for the base purchase. A subcontracted sale or a purchase
// without participant skips that test. Issuer, date and series are checked independently and
// reported in that order, so a key with the company's CNPJ, "2212" and "005" on the base purchase
// yields three messages. Series compare as numbers, which is why "1" and "001" agree.
INSTANTIATE_TEST_SUITE_P(
    Chave, Regras,
    ::testing::Values(
        Caso{"cte_zerada_compra_cancelada", false, {{"COD_MOD", "57"}, {"COD_SIT", "02"}, {"CHV_NFE", kZeros}},
             nullptr, {{E, kInvalida + kZeros}}},
        Caso{"cte_zerada_venda", true, {{"COD_MOD", "57"}, {"CHV_NFE", kZeros}}, nullptr, {{W, kInvalida + kZeros}}},
        Caso{"vazia_em_branco", false, {{"CHV_NFE", ""}}, nullptr, {{W, kInvalida}}},
        Caso{"letra_na_posicao_30", false, {{"CHV_NFE", comLetra(kChaveCompra, 30)}}, nullptr,
             {{E, kNumerica + comLetra(kChaveCompra, 30)}}},
        Caso{"43_digitos", false, {{"CHV_NFE", kChaveCompra.substr(0, 43)}}, nullptr,
             {{E, kNumerica + kChaveCompra.substr(0, 43)}}},
        // Letters in each group, or groups whose signs cancel, are no blank key.
        Caso{"letras_nos_grupos_nao_em_branco", false,
             {{"CHV_NFE", "A00000000000000000A00000000000000000A0000000"}}, nullptr,
             {{E, kNumerica + "A00000000000000000A00000000000000000A0000000"}}},
        Caso{"sinais_que_se_anulam_nao_em_branco", false,
             {{"CHV_NFE", "-00000000000000001000000000000000001000000000"}}, nullptr,
             {{E, kNumerica + "-00000000000000001000000000000000001000000000"}}},
        Caso{"mes_da_chave_difere", false, {{"CHV_NFE", chave(kCnpjParticipante, "2302")}}, nullptr,
             {{E, kData + chave(kCnpjParticipante, "2302")}}},
        Caso{"ano_da_chave_difere", false, {{"CHV_NFE", chave(kCnpjParticipante, "2401")}}, nullptr,
             {{E, kData + chave(kCnpjParticipante, "2401")}}},
        Caso{"data_de_marco_de_2024", false,
             {{"DT_DOC", "15032024"}, {"DT_E_S", "15032024"}, {"CHV_NFE", chave(kCnpjParticipante, "2403")}}, nullptr,
             {}},
        Caso{"serie_001_e_1_concordam", false, {{"SER", "1"}, {"CHV_NFE", chave(kCnpjParticipante, "2301", "001")}},
             nullptr, {}},
        Caso{"serie_difere", false, {{"CHV_NFE", chave(kCnpjParticipante, "2301", "002")}}, nullptr,
             {{E, kSerieChave}}},
        Caso{"venda_de_outro_cnpj", true, {{"CHV_NFE", chave(kCnpjParticipante)}}, nullptr,
             {{E, kCnpj + chave(kCnpjParticipante)}}},
        Caso{"venda_subcontratada_de_outro_cnpj", true, {{"CHV_NFE", chave(kCnpjParticipante)}},
             antes([](TDocumento& d) { dynamic_cast<TDocumentoSaida&>(d).SetSERV_SUBCONTRAT("1"); }), {}},
        Caso{"compra_emissao_propria_cnpj_da_empresa", false, {{"IND_EMIT", "0"}, {"CHV_NFE", chave(kCnpjEmpresa)}},
             nullptr, {}},
        Caso{"compra_emissao_propria_cnpj_do_participante", false, {{"IND_EMIT", "0"}}, nullptr,
             {{E, kCnpj + kChaveCompra}}},
        Caso{"compra_de_pessoa_pelo_cpf", false, {{"COD_PART", "P002"}, {"CHV_NFE", chave("00012345678909")}},
             pessoa, {}},
        Caso{"compra_de_pessoa_outro_cpf", false, {{"COD_PART", "P002"}, {"CHV_NFE", chave("00012345678900")}},
             pessoa, {{E, kCnpj + chave("00012345678900")}}},
        Caso{"compra_sem_participante_sem_teste_de_cnpj", false,
             {{"COD_PART", ""}, {"CFOP", "2102"}, {"CHV_NFE", chave(kCnpjEmpresa)}}, nullptr, {}},
        // Series 890 and above skip only the issuer's test.
        Caso{"serie_890_sem_teste_de_cnpj", true, {{"SER", "890"}, {"CHV_NFE", chave(kCnpjParticipante, "2302", "891")}},
             nullptr, {{E, kData + chave(kCnpjParticipante, "2302", "891")}, {E, kSerieChave}}},
        Caso{"cnpj_data_e_serie_em_ordem", false, {{"CHV_NFE", chave(kCnpjEmpresa, "2212", "005")}}, nullptr,
             {{E, kCnpj + chave(kCnpjEmpresa, "2212", "005")},
              {E, kData + chave(kCnpjEmpresa, "2212", "005")},
              {E, kSerieChave}}},
        Caso{"modelo_01_nao_verificado", false, {{"COD_MOD", "01"}, {"CHV_NFE", ""}}, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- the history

// A standard booking with its 'Valor Contábil' accounts, as the other checks
// of a loaded history ask.
void contasValorContabil(THistorico& h) {
  h.GetLancamentoPadrao()->SetContaDebitoValorContabil(1);
  h.GetLancamentoPadrao()->SetContaCreditoValorContabil(2);
}

// The history 12, loaded, set up by f; the document as read is passed too.
std::function<void(TesteValidacoes&)> historico(std::function<void(THistorico&, TDocumento&)> f) {
  // Works in two stages: the adjustment stores a hook, and the hook sets up the history once it is
  // handed the document. f is copied because the caller's lambda is gone by then; t can be
  // captured by reference because the fixture outlives the validation.
  return [f](TesteValidacoes& t) {
    t.antes_ = [&t, f](TDocumento& d) {
      THistorico& h = *t.dados_->GetHistorico();
      // This code is the 12 that ends or sits inside the expected history messages; changing it
      // would break those texts.
      h.SetCodigo("12");
      contasValorContabil(h);
      t.dados_->SetHistoricoCarregado(true);
      // Called after the defaults, so a case can override the code, the accounts or the loaded
      // flag set above.
      f(h, d);
    };
  };
}

// The total is written with a decimal point, while the messages show it with a comma: "80.5"
// appears as 80,5. Marking the document as having a split matters for a configured history; the
// case that leaves out both mark and total gets the missing-split warning instead of a comparison.
std::function<void(TesteValidacoes&)> desmembramento(bool configurado, const std::string& total) {
  return historico([configurado, total](THistorico& h, TDocumento& d) {
    h.SetDesmembramentoContabil(configurado ? 1 : 0);
    d.SetPossuiDesmembramento(true);
    d.SetTotalDesmembramento(total);
  });
}

// The date is year and month, "202212", and the message turns it round to 12/2022. The warning
// appears when that month is earlier than the document's period: "202212" warns for January 2023,
// "202301" does not, and "0" stands for no inactivation.
std::function<void(TesteValidacoes&)> inativo(const std::string& data) {
  return historico([data](THistorico& h, TDocumento&) { h.SetDataInativacao(data); });
}

// Type 1 is a sale history, and both 0 and 2 are taken as purchase ones. The direction is compared
// with the document only while the standard booking is marked as loaded, so carregado = false
// silences a mismatch.
std::function<void(TesteValidacoes&)> direcao(uint8_t tipo, bool carregado) {
  return historico([tipo, carregado](THistorico& h, TDocumento&) {
    h.SetTipoOperacao(tipo);
    h.GetLancamentoPadrao()->SetCarregado(carregado ? 1 : 0);
  });
}

// Stops at the history code, so a case adds the sum and the 'Valor Contábil' itself. Amounts are
// printed without trailing zeros: 80.5 against 100.00 ends in "80,5 - Valor Contábil: 100".
const std::string kSomaSplit = "A soma do 'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Histórico: 12";
const std::string kSplitSemConfiguracao =
    "Registros de 'Desmembramento Contábil' informados para Histórico não configurado com esta finalidade. "
    "Histórico: 12 - Soma Desmembramento: ";
const std::string kFaltaSimples =
    "Faltam registros de 'Desmembramento Valores Simples Nacional' para Histórico configurado com esta finalidade. "
    "Histórico: 12";
// The same faults as the booking's own split and Simples Nacional checks word them.
const std::string kSplitInformado =
    "'Desmembramento Contábil' informado para Histórico não configurado. Histórico: 12";
const std::string kSplitNaoFecha =
    "'Desmembramento Contábil' não fecha com o 'Valor Contábil'. Valor Desmembramento: ";
const std::string kSimplesNaoInformado =
    "Desmembramento dos Valores do Simples Nacional não informado para Histórico configurado. Histórico: 12";
// The IRPJ detail needs the flag on the history and on the company; the cases show that the
// history's flag alone still gives this message.
const std::string kIrpj = "Detalhamento de IRPJ informado para Histórico e ou Empresa não configurados. Histórico: 12";

// The split cases fix the tolerance. A total of 100.005 closes with 100, and 0.0099 is too small
// to count as a split given without configuration, whereas 0.01 counts and adds two messages. The
// booking's own comparison still reports both small totals, since neither closes with 100. With a
// 'Valor Contábil' of zero the first comparison is skipped and the booking's own one remains.
INSTANTIATE_TEST_SUITE_P(
    Historico, Regras,
    ::testing::Values(
        Caso{"historico_sem_configuracao", false, {}, historico([](THistorico&, TDocumento&) {}), {}},
        Caso{"nao_carregado_nada_verifica", false, {},
             antes([](TDocumento& d) { d.SetTotalDesmembramento("50.00"); }), {}},
        // Without QV100 records the split total is 0, which would not close either.
        Caso{"split_configurado_sem_split_so_aviso", false, {},
             historico([](THistorico& h, TDocumento&) { h.SetDesmembramentoContabil(1); }),
             {{W, "Falta 'Desmembramento Contábil' para Histórico configurando. Histórico: 12"}}},
        Caso{"split_que_fecha", false, {}, desmembramento(true, "100.005"), {}},
        Caso{"split_que_nao_fecha", false, {}, desmembramento(true, "80.5"),
             {{E, kSomaSplit + " - Soma Desmembramento: 80,5 - Valor Contábil: 100"},
              {E, kSplitNaoFecha + "80,5 - Valor Contábil: 100"}}},
        // The split's own check still compares it with the zero value.
        Caso{"split_com_valor_contabil_zero", false, {{"VL_DOC", "0,00"}, {"VL_OUT_ICMS", "0,00"}},
             desmembramento(true, "80.5"), {{E, kSplitNaoFecha + "80,5 - Valor Contábil: 0"}}},
        Caso{"split_0_0099_sem_configuracao", false, {}, desmembramento(false, "0.0099"),
             {{E, kSplitNaoFecha + "0,0099 - Valor Contábil: 100"}}},
        Caso{"split_0_01_sem_configuracao", false, {}, desmembramento(false, "0.01"),
             {{E, kSplitSemConfiguracao + "0,01"},
              {E, kSplitInformado},
              {E, kSplitNaoFecha + "0,01 - Valor Contábil: 100"}}},
        Caso{"irpj_sem_configuracao", true, {}, historico([](THistorico&, TDocumento& d) {
               // The cast to a reference throws std::bad_cast for any other document type, so a
               // case that sets the IRPJ base must have venda = true.
               dynamic_cast<TDocumentoSaida&>(d).SetTotalBaseIRPJ(100.0);
             }),
             {{E, kIrpj}}},
        Caso{"irpj_so_no_historico", true, {}, historico([](THistorico& h, TDocumento& d) {
               h.SetIrpj(1);
               dynamic_cast<TDocumentoSaida&>(d).SetTotalBaseIRPJ(100.0);
             }),
             {{E, kIrpj}}},
        Caso{"irpj_no_historico_e_na_empresa", true, {}, [](TesteValidacoes& t) {
               // The company flag is set on the fixture directly, while the history flag has to
               // wait for the hook. The function returned by historico must also be called with t,
               // as at the end of this lambda; building it alone installs nothing.
               t.empresa_.irpj = 1;
               historico([](THistorico& h, TDocumento& d) {
                 h.SetIrpj(1);
                 dynamic_cast<TDocumentoSaida&>(d).SetTotalBaseIRPJ(100.0);
               })(t);
             },
             {}},
        Caso{"classe_9_sem_detalhe_simples", false, {}, historico([](THistorico& h, TDocumento&) { h.SetClasse(9); }),
             {{E, kFaltaSimples}, {E, kSimplesNaoInformado}}},
        Caso{"classe_9_com_valor_zero", false, {{"VL_DOC", "0,00"}, {"VL_OUT_ICMS", "0,00"}},
             historico([](THistorico& h, TDocumento&) { h.SetClasse(9); }), {}},
        Caso{"classe_9_com_detalhe_simples", false, {},
             [](TesteValidacoes& t) {
               // This record supplies the Simples Nacional detail. The history keeps class 9, so
               // the record is what removes the two messages expected in the case without detail.
               t.depois_ = {"|_QV_200_|0|100,00|"};
               historico([](THistorico& h, TDocumento&) { h.SetClasse(9); })(t);
             },
             {}},
        Caso{"historico_de_grupo", false, {}, historico([](THistorico& h, TDocumento&) { h.SetGrupo(1); }),
             {{E, "Histórico de Grupo não deve ser utilizado no lançamento. Histórico: 12"}}},
        Caso{"inativo_antes_do_periodo", false, {}, inativo("202212"),
             {{W, "Histórico marcado para não ser utilizado a partir de 12/2022. Histórico: 12"}}},
        Caso{"inativo_no_periodo", false, {}, inativo("202301"), {}},
        Caso{"inativacao_zero", false, {}, inativo("0"), {}},
        Caso{"historico_de_saida_na_compra", false, {}, direcao(1, true),
             {{E, "Histórico de Saída usado em lançamento de Entrada. Hitórico: 12"}}},
        Caso{"historico_de_saida_sem_lancamento_padrao", false, {}, direcao(1, false), {}},
        // KESH's 2 reads as a purchase history.
        Caso{"historico_de_entrada_na_venda", true, {}, direcao(2, true),
             {{E, "Histórico de Entrada usado em lançamento de Saída. Hitórico: 12"}}},
        Caso{"historico_de_saida_na_venda", true, {}, direcao(1, true), {}},
        Caso{"deducoes_sem_configuracao", false, {},
             historico([](THistorico&, TDocumento& d) { d.SetValorDeducoesSimples("12.5"); }),
             {{E, "Valor de 'Deduções SIMPLES/ME/EPP-UF' informado para Histórico não configurado. Histórico: 12 - "
                  "Valor: 12,5"}}},
        Caso{"deducoes_configuradas", false, {}, historico([](THistorico& h, TDocumento& d) {
               // This flag is the difference from the case before: the same 12.5 is refused
               // without it.
               h.SetDeducoesSimples(1);
               d.SetValorDeducoesSimples("12.5");
             }),
             {}},
        Caso{"todas_em_ordem", true, {}, historico([](THistorico& h, TDocumento& d) {
               // The order of these setters does not matter; the expected list follows the order
               // of the checks. The history's configuration comes first, from split to deductions,
               // and the booking's own split and Simples Nacional messages come after it.
               h.SetClasse(9);
               h.SetGrupo(1);
               h.SetDataInativacao("202211");
               h.SetTipoOperacao(0);
               // Needed for the direction message below, because an unloaded booking skips that
               // comparison.
               h.GetLancamentoPadrao()->SetCarregado(1);
               d.SetTotalDesmembramento("0.5");
               d.SetValorDeducoesSimples("1");
               dynamic_cast<TDocumentoSaida&>(d).SetTotalBaseIRPJ(100.0);
             }),
             {{E, kSplitSemConfiguracao + "0,5"},
              {E, kIrpj},
              {E, kFaltaSimples},
              {E, "Histórico de Grupo não deve ser utilizado no lançamento. Histórico: 12"},
              {W, "Histórico marcado para não ser utilizado a partir de 11/2022. Histórico: 12"},
              {E, "Histórico de Entrada usado em lançamento de Saída. Hitórico: 12"},
              {E, "Valor de 'Deduções SIMPLES/ME/EPP-UF' informado para Histórico não configurado. Histórico: 12 - "
                  "Valor: 1"},
              {E, kSplitInformado},
              {E, kSplitNaoFecha + "0,5 - Valor Contábil: 100"},
              {E, kSimplesNaoInformado}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- the document CFOP

std::function<void(TesteValidacoes&)> tabela(std::vector<uint32_t> cfops,
                                             std::function<void(TesteValidacoes&)> mais = nullptr) {
  // Adds codes to the fixture's table and then runs a further adjustment, if one is given. Both
  // arguments are captured by value since the case runs long after the suite is built.
  return [cfops, mais](TesteValidacoes& t) {
    // Appends to the table, so codes already there, such as 1102 and 2102, remain valid. A code
    // left out, like 5605, gets the extra message that it is not registered.
    for (uint32_t c : cfops) t.cfops_.push_back({c, 0});
    if (mais) mais(t);
  };
}

void deOutroEstado(TesteValidacoes& t) { t.participanteUf_ = "PR"; }
void consolida(TesteValidacoes& t) { t.empresa_.consolidacaoIcms = 1; }
void servico(TesteValidacoes& t) {
  // Marks a service note without loading a history, so the history checks stay out of the CFOP
  // cases.
  t.antes_ = [](TDocumento& d) { d.SetServico(true); };
}

const std::string kDentro = "Código Fiscal de Operações inválido para operação dentro do estado: ";
const std::string kInterestadual = "Código Fiscal de Operações inválido para operação interestadual: ";
const std::string kConsolidacao =
    "Código Fiscal de Operações inválido para Empresa não configurada para Consolidação de ICMS: ";
const std::string kRetido = "Existem valores de ICMS Retido por Subst.Tributária com CFOP incompatível: ";

// For the base purchase, 1102 is refused when the participant is from another state and 2102 when
// it is from the same one. A missing participant counts as another state. Own emission passes with
// 1102, and cancelled documents and model 57 skip the state test. Retained ICMS is refused from
// 0.01 on, by value or by base, except with codes such as 1652 and 2949; 0.0099 passes, and is set
// on the document directly.
INSTANTIATE_TEST_SUITE_P(
    Cfop, Regras,
    ::testing::Values(
        Caso{"venda_codigo_antigo_510", true, {{"CFOP", "5100"}}, tabela({5100}),
             {{E, "Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: 5100"},
              {E, "Código Fiscal de Operações inválido para Saídas. CFOP: 5100"}}},
        Caso{"compra_de_saida", false, {{"CFOP", "5102"}}, nullptr,
             {{E, "Código Fiscal de Operações Inválido para Entradas. CFOP: 5102"}, {E, kDentro + "5102"}}},
        Caso{"consolidacao_compra_sem_configuracao", false, {{"CFOP", "1602"}}, tabela({1602}),
             {{E, kConsolidacao + "1602"}}},
        Caso{"consolidacao_compra_configurada", false, {{"CFOP", "1602"}}, tabela({1602}, consolida), {}},
        Caso{"consolidacao_venda_sem_configuracao", true, {{"CFOP", "5602"}}, tabela({5602}),
             {{E, kConsolidacao + "5602"}}},
        Caso{"consolidacao_venda_configurada", true, {{"CFOP", "5602"}}, tabela({5602}, consolida), {}},
        Caso{"fora_da_tabela_antes_da_consolidacao", true, {{"CFOP", "5605"}}, nullptr,
             {{E, "CFOP do Documento não está cadastrado: 5605"}, {E, kConsolidacao + "5605"}}},
        Caso{"interestadual_1556_aceito", false, {{"CFOP", "1556"}}, deOutroEstado, {}},
        Caso{"interestadual_1102_recusado", false, {}, deOutroEstado, {{E, kInterestadual + "1102"}}},
        Caso{"interestadual_emissao_propria", false, {{"IND_EMIT", "0"}, {"CHV_NFE", kChaveVenda}}, deOutroEstado,
             {}},
        Caso{"interestadual_2102_aceito", false, {{"CFOP", "2102"}}, deOutroEstado, {}},
        Caso{"sem_participante_e_interestadual", false, {{"COD_PART", ""}, {"CHV_NFE", chave(kCnpjEmpresa)}},
             nullptr, {{E, kInterestadual + "1102"}}},
        Caso{"dentro_do_estado_2102_recusado", false, {{"CFOP", "2102"}}, nullptr, {{E, kDentro + "2102"}}},
        Caso{"cancelada_sem_teste_de_estado", false, {{"CFOP", "2102"}, {"COD_SIT", "02"}}, nullptr, {}},
        Caso{"transporte_sem_teste_de_estado", false,
             {{"CFOP", "2102"}, {"COD_MOD", "57"}, {"CHV_NFE", chave(kCnpjParticipante)}}, nullptr, {}},
        Caso{"estado_em_minusculas", false, {},
             [](TesteValidacoes& t) { t.participanteUf_ = "sc"; }, {}},
        Caso{"retido_com_1652", false, {{"CFOP", "1652"}, {"VL_ICMS_ST_RET", "5,00"}}, tabela({1652}), {}},
        Caso{"retido_com_2949", false, {{"CFOP", "2949"}, {"VL_BC_ICMS_ST_RET", "5,00"}},
             tabela({2949}, deOutroEstado), {}},
        Caso{"retido_0_01_recusado", false, {{"VL_ICMS_ST_RET", "0,01"}}, nullptr, {{E, kRetido + "1102"}}},
        Caso{"base_retida_recusada", false, {{"VL_BC_ICMS_ST_RET", "10,00"}}, nullptr, {{E, kRetido + "1102"}}},
        Caso{"retido_0_0099_aceito", false, {},
             antes([](TDocumento& d) { dynamic_cast<TDocumentoEntrada&>(d).SetVL_ICMS_ST_RET("0.0099"); }), {}},
        Caso{"servico_5933_fora_de_mt", true, {{"CFOP", "5933"}}, tabela({5933}, servico),
             {{E, "Código Fiscal de Operação inválido para Nota Fiscal de Serviços: 5933"}}},
        Caso{"servico_5933_em_mt", true, {{"CFOP", "5933"}},
             tabela({5933}, [](TesteValidacoes& t) {
               // Differs from the preceding case in the company's state alone: the same service
               // note with 5933 passes in MT.
               t.empresa_.uf = "MT";
               servico(t);
             }),
             {}},
        Caso{"5933_em_documento_que_nao_e_de_servico", true, {{"CFOP", "5933"}}, tabela({5933}), {}}),
    [](const auto& info) { return std::string(info.param.nome); });

class CfopAntigo : public TesteValidacoes {};

// A code of the earlier table of 800 is a grouping code and no sale: both
// rules refuse it.
TEST_F(CfopAntigo, Codigo800RecusadoDuasVezes) {
  // Registers the code first, so that no message about a missing CFOP joins the two expected ones.
  cfops_.push_back({800, 0});
  // Validates an ordinary sale before the direct call, which passes nothing but a code although
  // the rule on sales depends on the document at hand.
  ValidarDocumento<TDocumentoSaida>(c100Venda());
  // Marks the end of the messages from the ordinary sale, so the comparison covers just those
  // added by the direct call.
  size_t inicio = lista_.size();
  validacoes_->ValidarCfop(800);
  EXPECT_EQ(Textos(inicio),
            (TMensagens{{E, "Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: 800"},
                        {E, "Código Fiscal de Operações inválido para Saídas. CFOP: 800"}}));
}

// ---------------------------------------------------------------- Florianopolis

struct CasoFormato {
  std::string observacao;
  bool venda;
  bool valido;
};

TEST(ObservacaoFlorianopolis, Formatos) {
  // The sale form reads as '<', a letter, a four-digit service code, a taxation character, two
  // groups of seven digits and '>': "<E9201a12345671234567>" splits into E, 9201, a, 1234567 and
  // 1234567. Text after the '>' is ignored. A purchase has a short form, "<19005>", and a long one
  // starting with 2 or 0, in which the number uses a point, so "1,5" is refused.
  const CasoFormato casos[] = {
      {"<E9201a12345671234567>", true, true},
      {"<C9101912345671234567>", true, true},
      {"<X0000p12345671234567>", true, true},  // no service code
      {"<A9201a12345671234567>", true, false},
      {"<59201a12345671234567>", true, false},
      {"<E9300a12345671234567>", true, false},
      {"<E9001a12345671234567>", true, false},  // a purchase code
      {"<E9201x12345671234567>", true, false},
      {"<E9201>12345671234567>", true, false},
      {"<E9201a1234567123456A>", true, false},
      {"<E9201a12345671234567", true, false},
      {"<E9201a12345671234567>resto", true, true},
      {"<19005>", false, true},
      {"<19001>", false, true},
      {"<19008>", false, false},
      {"<1900A>", false, false},
      {"<19005", false, false},
      {"<212345679201X1.5>", false, true},
      {"<012345679304-1.5>", false, true},
      {"<012345670000X1.5>", false, true},
      {"<212345679201a1.5>", false, false},
      {"<21234567920131.5>", false, false},
      {"<212345679999X1.5>", false, false},
      {"<21234567A9201X1.5", false, false},
      {"<212345679201X1,5>", false, false},
      {"<212345679201X1.5", false, false},
      {"<312345679201X1.5>", false, false},
      {"<E", false, false},
  };
  for (const CasoFormato& c : casos) {
    // The padding lets the functions read fixed positions even when a text is cut short. "<E"
    // becomes 28 characters, and a missing '>' is seen as a space at its place instead of a read
    // past the end.
    std::string s = c.observacao + std::string(26, ' ');
    bool valido = c.venda ? TValidacoes::FormatoObservacaoSaida(s) : TValidacoes::FormatoObservacaoEntrada(s);
    EXPECT_EQ(valido, c.valido) << c.observacao;
  }
}

TEST(ObservacaoFlorianopolis, Posicoes) {
  // Positions count from 1, so 2 starts at the first digit after the x. With six digits left in
  // the string the answer is false.
  EXPECT_TRUE(TValidacoes::SeteDigitos("x1234567", 2));
  EXPECT_FALSE(TValidacoes::SeteDigitos("x123456", 2));
  EXPECT_FALSE(TValidacoes::CodigoServicoValido(">000", 1));
  EXPECT_TRUE(TValidacoes::CodigoServicoValido("9304", 1));
  EXPECT_FALSE(TValidacoes::CodigoServicoValido("9305", 1));
  for (char c : std::string("0123456789abjlmnop"))
    EXPECT_TRUE(TValidacoes::CaracterTributacaoValido(std::string(1, c), 1)) << c;
  // Capital letters are refused although 'a' and 'b' are accepted, so the comparison is
  // case-sensitive.
  for (char c : std::string("cdkqAB>. "))
    EXPECT_FALSE(TValidacoes::CaracterTributacaoValido(std::string(1, c), 1)) << c;
}

const std::string kFormato = "Formato da 'Observação' inválido para Florianópolis. Observação: ";

// A service note of a company of Florianopolis, with the history loaded.
std::function<void(TesteValidacoes&)> florianopolis(bool servicoNota = true, const std::string& inscricao = "12345") {
  // Company data is set at once, but the service mark and the loaded history wait for the hook,
  // where the document is available. Passing false or an empty registration removes one condition
  // of the check, which the cases use to show that it then stays silent.
  return [servicoNota, inscricao](TesteValidacoes& t) {
    t.empresa_.codigoMunicipio = "81051";
    t.empresa_.inscricaoMunicipal = inscricao;
    t.antes_ = [&t, servicoNota](TDocumento& d) {
      d.SetServico(servicoNota);
      // The accounts are filled in before the history counts as loaded; otherwise the checks on
      // the booking would add messages of their own.
      contasValorContabil(*t.dados_->GetHistorico());
      t.dados_->SetHistoricoCarregado(true);
    };
  };
}

// The text "x" fits neither form, so the cases that expect no message for it show that the check
// did not run. Each takes away one condition: the municipal registration, the state, the service
// note or the loaded history.
INSTANTIATE_TEST_SUITE_P(
    Florianopolis, Regras,
    ::testing::Values(
        Caso{"venda_no_formato", true, {{"OBS", "<E9201a12345671234567>"}}, florianopolis(), {}},
        Caso{"venda_fora_do_formato", true, {{"OBS", "<E9300a12345671234567>"}}, florianopolis(),
             {{E, kFormato + "<E9300a12345671234567>"}}},
        Caso{"compra_no_formato", false, {{"OBS", "<19005>"}}, florianopolis(), {}},
        // A purchase is held to its own form, not the sale's.
        Caso{"compra_no_formato_de_venda", false, {{"OBS", "<E9201a12345671234567>"}}, florianopolis(),
             {{E, kFormato + "<E9201a12345671234567>"}}},
        Caso{"sem_abertura", false, {{"OBS", "19005>"}}, florianopolis(), {{E, kFormato + "19005>"}}},
        Caso{"observacao_vazia", false, {{"OBS", ""}}, florianopolis(), {{E, kFormato}}},
        Caso{"sem_inscricao_municipal", false, {{"OBS", "x"}}, florianopolis(true, ""), {}},
        Caso{"outro_estado", false, {{"OBS", "x"}}, [](TesteValidacoes& t) {
               florianopolis()(t);
               t.empresa_.uf = "PR";
               // The participant moves along with the company so that 1102 stays a code within the
               // state; changing the company alone would bring in the interstate CFOP message.
               t.participanteUf_ = "PR";
             },
             {}},
        Caso{"nfe_nunca_verificada", false, {{"OBS", "x"}}, florianopolis(false), {}},
        Caso{"sem_historico_nao_verificada", false, {{"OBS", "x"}}, [](TesteValidacoes& t) {
               florianopolis()(t);
               // Must follow the call above, whose hook it replaces. The document is still a
               // service note, but the history is never marked as loaded.
               t.antes_ = [](TDocumento& d) { d.SetServico(true); };
             },
             {}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
