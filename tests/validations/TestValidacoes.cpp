// The validation driver and the header and closing checks, on documents read
// from small import files against a company written into KESH's files.
#include <gtest/gtest.h>

#include "ApoioValidacoes.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"

using namespace apoio_validacoes;

namespace {

// Expected messages are pairs of one of these numbers and a text, so the tests check the level of
// a message as well as its wording.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

// Expected with W, unlike the other texts of this group, which are expected with E.
const std::string kSerie =
    "A 'Série' deve ser informada obrigatóriamente em documentos emitidos por Empresas que não pertencem ao "
    "Município de Chapecó";
const std::string kSituacao = "Situação do documento inválida para modelo definido";
// Ends in the name of the model and not its code: the cases that expect it send COD_MOD 01, which
// is printed as Nota Fiscal.
const std::string kModeloEletronico =
    "O 'Modelo do Documento' é inválido para Documento identificado como Eletrônico. Modelo: Nota Fiscal";
// Carries series 001. It differs from kChaveCompraSemSerie below in the series digits alone.
const std::string kChave = "35230112345678000195550010000001231123456789";

// Gives the single tests a suite name of their own, apart from the parameterised suites built on
// the same base.
class Validacoes : public TesteValidacoes {};

// The baseline for the rest: the default purchase and sale give no message, so whatever a later
// case reports comes from its own changes.
TEST_F(Validacoes, DocumentosSemFalhaNaoTemMensagem) {
  EXPECT_EQ(ValidarDocumento<TDocumentoEntrada>(c100Compra()), TMensagens{});
  EXPECT_EQ(ValidarDocumento<TDocumentoSaida>(c100Venda()), TMensagens{});
}

// Several faults of one sale: every message, in the order of the checks.
TEST_F(Validacoes, FalhasEmOrdemDasVerificacoes) {
  // Each change aims at one check, except the two dates, which move together so that the entry
  // does not fall before the document.
  TCampos c100 = juntar(c100Venda(), {{"SER", ""},
                                      {"COD_MOD", "01"},
                                      {"CHV_NFE", kChave},
                                      {"COD_SIT", "04"},
                                      {"DT_DOC", "31122014"},
                                      {"DT_E_S", "31122014"},
                                      {"COD_CCC", "70000"}});
  // The message that the document was ignored for its date does not end the checks: the cost
  // centre message still follows it. A new check placed between existing ones has to be added here
  // at its position.
  EXPECT_EQ(ValidarDocumento<TDocumentoSaida>(c100),
            (TMensagens{{W, kSerie},
                        {E, kModeloEletronico},
                        {E, kSituacao},
                        {E, "Documento com data inferior a 01/01/2015 foi ignorado. Número Documento: 123"},
                        {E, "'Código do centro de custos' não pode ser maior que 65535. Informado : 70000"}}));
}

TEST_F(Validacoes, DataBloqueioInterrompeAsDemaisVerificacoes) {
  // The block date is a number in year, month, day order, while the document's dates are text in
  // day, month, year order. Both mean 31/01/2023 here.
  bloqueio_ = 20230131;
  // An empty series, situation 04 and model 01 are sent as in the test above, but the blocked date
  // must be the sole message.
  TCampos c100 = juntar(c100Venda(), {{"SER", ""}, {"COD_SIT", "04"}, {"COD_MOD", "01"}, {"DT_E_S", "31012023"}});
  // The opening words come from the validation class itself, so this test checks the two dates and
  // the level, not that wording.
  EXPECT_EQ(ValidarDocumento<TDocumentoSaida>(c100),
            (TMensagens{{E, std::string(TValidacoes::kTextoDataBloqueio) + "31/01/2023 - Data Bloqueio: 31/01/2023"}}));
}

// A block date against the two dates of a purchase, with the date that the message must show.
struct CasoBloqueio {
  const char* nome;
  // Zero means that no block is set.
  uint32_t bloqueio;
  std::string dataDocumento;
  // May be empty, and then the document date is the one compared.
  std::string dataEntrada;
  // The text shows which of the two dates was used, so a check that took the wrong one would fail
  // even though it refused the document.
  std::string mostrada;  // empty: passes
};

class DataBloqueio : public TesteValidacoes, public ::testing::WithParamInterface<CasoBloqueio> {};

TEST_P(DataBloqueio, DataDeOperacaoDepoisDoBloqueio) {
  const CasoBloqueio& c = GetParam();
  // Set before validation, which is when the date is compared.
  bloqueio_ = c.bloqueio;
  TMensagens m = ValidarDocumento<TDocumentoEntrada>(
      juntar(c100Compra(), {{"DT_DOC", c.dataDocumento}, {"DT_E_S", c.dataEntrada}}));
  if (c.mostrada.empty()) {
    EXPECT_EQ(m, TMensagens{});
  } else {
    // The block date is fixed text because the refused cases share 20230131. A refused case with
    // another block date would need this line changed.
    EXPECT_EQ(m, (TMensagens{{E, std::string(TValidacoes::kTextoDataBloqueio) + c.mostrada +
                                     " - Data Bloqueio: 31/01/2023"}}));
  }
}

// The operation date must be later than the block: an entry on 31/01/2023 is refused and one on
// 01/02/2023 passes. In the passing case the document date, 30/01/2023, lies before the block, so
// it does not count once an entry date is given. Without an entry date, 15/01/2023 of the document
// is compared and refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, DataBloqueio,
    ::testing::Values(CasoBloqueio{"entrada_no_bloqueio", 20230131, "30012023", "31012023", "31/01/2023"},
                      CasoBloqueio{"entrada_depois", 20230131, "30012023", "01022023", ""},
                      CasoBloqueio{"sem_entrada_vale_documento", 20230131, "15012023", "", "15/01/2023"},
                      CasoBloqueio{"sem_bloqueio", 0, "15012023", "15012023", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// One fault per case on an otherwise clean document.
struct CasoCabecalho {
  // Used as the test name too: unique, and made of letters, digits and underscores.
  const char* nome;
  bool venda;
  // Fields that replace those of the default document; an empty text clears one.
  TCampos mudancas;
  // Prepares the company, the tables or the document hooks. Null leaves the fixture's defaults.
  std::function<void(TesteValidacoes&)> ajuste;
  // The complete list, in the order of the checks; empty for a document that must pass.
  TMensagens esperadas;
};

// Makes GoogleTest show the case name instead of the bytes of the struct.
void PrintTo(const CasoCabecalho& c, std::ostream* os) { *os << c.nome; }

class Cabecalho : public TesteValidacoes, public ::testing::WithParamInterface<CasoCabecalho> {};

TEST_P(Cabecalho, MensagensDoCaso) {
  const CasoCabecalho& c = GetParam();
  // Comes first, because validation works from the company, tables and hooks that the adjustment
  // sets.
  if (c.ajuste) c.ajuste(*this);
  // The flag picks the document class and its matching defaults together, so a case lists just
  // what it changes.
  TMensagens m = c.venda ? ValidarDocumento<TDocumentoSaida>(juntar(c100Venda(), c.mudancas))
                         : ValidarDocumento<TDocumentoEntrada>(juntar(c100Compra(), c.mudancas));
  EXPECT_EQ(m, c.esperadas);
}

// Keys of the default documents with series 000, for documents without series.
const std::string kChaveCompraSemSerie = "35230112345678000195550000000001231123456789";
// Cases that clear SER also send one of these keys, which keeps the key in step with the document
// and leaves the series rule as the one thing tested.
const std::string kChaveVendaSemSerie = "42230111222333000181550000000001231123456789";

// A CFOP that admits retained ICMS-ST, in the table.
void cfopSt(TesteValidacoes& t) { t.cfops_.push_back({1949, 0}); }

// Lets a case change members that belong to sales alone, through a hook that takes the base class.
// The cast is to a reference and throws if the document is not a sale, so use this just in cases
// with venda set to true. The function is captured by copy because the hook runs after this call
// has returned.
void venda(TesteValidacoes& t, std::function<void(TDocumentoSaida&)> f) {
  // Replaces the hook, so a second call in the same case would discard the first change.
  t.antes_ = [f](TDocumento& d) { f(dynamic_cast<TDocumentoSaida&>(d)); };
}

// Limits are tested from both sides: 24 characters of observation pass and 25 do not, 10 pass and
// 11 do not with retained ICMS-ST, cost centre 65535 passes and 65536 does not, and an entry on
// the document's own day passes while the day before does not. For the issuer's CFOP the level
// depends on the direction: 6102 inside the state is an error, 5102 from another state or without
// a participant is a warning. A cancelled document skips that check.
INSTANTIATE_TEST_SUITE_P(
    Casos, Cabecalho,
    ::testing::Values(
        CasoCabecalho{"serie_chapeco", true, {{"SER", ""}, {"CHV_NFE", kChaveVendaSemSerie}},
                      [](TesteValidacoes& t) { t.empresa_.codigoMunicipio = "80810"; }, {}},
        CasoCabecalho{"serie_so_em_vendas", false, {{"SER", ""}, {"CHV_NFE", kChaveCompraSemSerie}}, nullptr, {}},
        CasoCabecalho{"nfe_com_chave", false, {{"CHV_NFE", kChave}}, nullptr, {}},
        CasoCabecalho{"modelo_01_com_chave", false, {{"COD_MOD", "01"}, {"CHV_NFE", kChave}}, nullptr,
                      {{E, kModeloEletronico}}},
        CasoCabecalho{"situacao_05_nfe", false, {{"COD_SIT", "05"}}, nullptr, {}},
        CasoCabecalho{"observacao_25_empresa_sem_sped", false, {{"OBS", std::string(25, 'x')}}, nullptr,
                      {{E, "'Observações' não deve conter mais de 24 caracteres para Empresa não SPED"}}},
        CasoCabecalho{"observacao_24", false, {{"OBS", std::string(24, 'x')}}, nullptr, {}},
        CasoCabecalho{"observacao_25_empresa_sped", false, {{"OBS", std::string(25, 'x')}},
                      [](TesteValidacoes& t) { t.empresa_.parametroSped = 1; }, {}},
        CasoCabecalho{"entrada_antes_do_documento", false, {{"DT_E_S", "04012023"}}, nullptr,
                      {{E, "'Data do Documento' não pode ser posterior à 'Data de Entrada'. Data do "
                           "Documento:20230105 - Data de Entrada: 20230104"}}},
        CasoCabecalho{"entrada_no_dia_do_documento", false, {{"DT_E_S", "05012023"}}, nullptr, {}},
        CasoCabecalho{"sequencia_igual_ao_numero", true, {},
                      [](TesteValidacoes& t) { venda(t, [](TDocumentoSaida& d) { d.SetNUM_DOC_FIN("123"); }); },
                      {{W, "'Sequência' deve ser maior que o 'Número' do Documento. Número: 123 - Sequencia: 123"}}},
        CasoCabecalho{"sequencia_maior", true, {},
                      [](TesteValidacoes& t) { venda(t, [](TDocumentoSaida& d) { d.SetNUM_DOC_FIN("130"); }); },
                      {}},
        CasoCabecalho{"cancelados_num_unico_documento", true, {},
                      [](TesteValidacoes& t) {
                        // The sale has no final number and the company keeps its default SPED
                        // setting, so both rules about cancelled documents are broken and both
                        // messages come.
                        venda(t, [](TDocumentoSaida& d) { d.AdicionarDocumentoCancelado("124"); });
                      },
                      {{E, "'Documentos Cancelados' do não devem ser informados para um único documento"},
                       {E, "'Documentos Cancelados' devem ser informados somente para Empresa SPED do Perfil B"}}},
        CasoCabecalho{"cancelados_perfil_b", true, {},
                      [](TesteValidacoes& t) {
                        // Meets the rule on the company's profile; the final number set below
                        // meets the rule on single documents. With both in place, the same
                        // cancelled number 124 passes.
                        t.empresa_.parametroSped = 2;
                        // Both changes go into one function because the fixture holds a single
                        // hook.
                        venda(t, [](TDocumentoSaida& d) {
                          // A final number of 130 with a first number of 123 makes the sale a
                          // range, and 124 lies inside it.
                          d.SetNUM_DOC_FIN("130");
                          d.AdicionarDocumentoCancelado("124");
                        });
                      },
                      {}},
        CasoCabecalho{"bases_irpj", true, {{"VL_DOC", "100,50"}},
                      [](TesteValidacoes& t) { venda(t, [](TDocumentoSaida& d) { d.SetTotalBaseIRPJ(80.25); }); },
                      {{E, "Soma das Bases de IRPJ não fecham com 'Valor Contábil' - 'Valor IPI' - 'Valor "
                           "ICMS-ST'. Valor Contabil: 100,5 - Soma das Bases(IRPJ + IPI + ICMS-ST): 80,25"}}},
        CasoCabecalho{"cst_zero_fora_da_tabela", false, {},
                      [](TesteValidacoes& t) { t.cstsIcms_ = {"10"}; },
                      {{E, "'CST-ICMS' não encontrado no Cadastro de CST-ICMS. CST: 0"}}},
        CasoCabecalho{"data_minima", false,
                      {{"DT_DOC", "31122014"}, {"DT_E_S", "02012015"},
                       {"CHV_NFE", "35141212345678000195550010000001231123456789"}},
                      nullptr,
                      {{E, "Documento com data inferior a 01/01/2015 foi ignorado. Número Documento: 123"}}},
        CasoCabecalho{"cancelado_sem_data", false, {{"COD_SIT", "02"}, {"DT_DOC", ""}, {"COD_MOD", "01"}, {"CHV_NFE", ""}},
                      nullptr, {}},
        CasoCabecalho{"centro_custo_limite", false, {{"COD_CCC", "65535"}, {"COD_CCD", "65536"}}, nullptr,
                      {{E, "'Código do centro de custos' não pode ser maior que 65535. Informado : 65536"}}},
        // The issuer's CFOP of a purchase.
        CasoCabecalho{"cfop_emitente_no_estado", false, {{"CFOP_DOC", "5102"}}, nullptr, {}},
        CasoCabecalho{"cfop_emitente_interestadual_no_estado", false, {{"CFOP_DOC", "6102"}}, nullptr,
                      {{E, "CFOP do Documento inválido para operação dentro do estado: 6102"}}},
        CasoCabecalho{"cfop_emitente_estadual_de_outro_estado", false, {{"CFOP_DOC", "5102"}, {"CFOP", "2102"}},
                      [](TesteValidacoes& t) { t.participanteUf_ = "PR"; },
                      {{W, "CFOP Documento inválido para operação interestadual: 5102"}}},
        CasoCabecalho{"cfop_emitente_sem_participante", false,
                      {{"CFOP_DOC", "5102"}, {"COD_PART", ""}, {"CFOP", "2102"}}, nullptr,
                      {{W, "CFOP Documento inválido para operação interestadual: 5102"}}},
        CasoCabecalho{"cfop_emitente_de_entrada", false, {{"CFOP_DOC", "1102"}}, nullptr,
                      {{E, "Código Fiscal de Operações inválido para Saídas. CFOP: 1102"},
                       {E, "CFOP do Documento inválido para operação dentro do estado: 1102"}}},
        CasoCabecalho{"cfop_emitente_documento_cancelado", false, {{"CFOP_DOC", "6102"}, {"COD_SIT", "02"}},
                      nullptr, {}},
        CasoCabecalho{"cfop_emitente_fora_da_tabela", false, {{"CFOP_DOC", "5103"}}, nullptr,
                      {{E, "CFOP do Documento não está cadastrado: 5103"}}},
        // Retained ICMS-ST asks for a short observation.
        CasoCabecalho{"observacao_10_com_st_retido", false,
                      {{"VL_ICMS_ST_RET", "5,00"}, {"OBS", "0123456789"}, {"CFOP", "1949"}}, cfopSt, {}},
        CasoCabecalho{"observacao_11_com_st_retido", false,
                      {{"VL_ICMS_ST_RET", "5,00"}, {"OBS", "0123456789A"}, {"CFOP", "1949"}}, cfopSt,
                      {{E, "Observação deve possuir no máximo 10 Caracteres quando existir 'Valor ICMS Substituto "
                           "Retido'. Observações: 0123456789A"}}},
        CasoCabecalho{"observacao_duplicada_0460", false, {},
                      [](TesteValidacoes& t) { t.cadastro_ = {"|0460|1|Texto igual|", "|0460|2|Texto igual|"}; },
                      {{E, "'Descrição da observação vinculada ao lançamento fiscal' duplicada no Registro 0460"}}},
        CasoCabecalho{"icms_incidente_acima_do_valor", false, {}, [](TesteValidacoes& t) {
                        // The value arrives through an import line and not a setter. Its 150,00
                        // exceeds the document's 100,00, and the message prints both without
                        // decimals.
                        t.depois_ = {"|_QV_700_|150,00|"};
                      },
                      {{E, "'Valor ICMS Incidente NC' não pode ser maior que o 'Valor Contábil'. Valor ICMS "
                           "Incidente NC: 150 - Valor Contábil: 100"}}},
        // Neither a purchase nor a sale: no check that needs either view runs.
        CasoCabecalho{"operacao_desconhecida", false,
                      {{"IND_OPER", "9"}, {"CFOP_DOC", "6102"}, {"DT_E_S", "04012023"}, {"SER", ""},
                       {"CHV_NFE", kChaveCompraSemSerie}},
                      nullptr, {}},
        CasoCabecalho{"conta_participante_invalida", false, {},
                      [](TesteValidacoes& t) {
                        // The parameter and the participant's account are set together: under this
                        // setting the account 1234 is refused, and the message repeats it as it
                        // was given.
                        t.empresa_.parametroCodigoContabil = 2;
                        t.participanteConta_ = "1234";
                      },
                      {{E, "'Código Contábil' informado no Participante é inválido. Código Contábil: 1234"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The names are compared letter by letter, since they end up in messages such as the one for
// electronic documents. Codes 0 and 64 both give the text for documents without a magnetic record.
TEST(NomeModeloDocumento, NomesDasEspecies) {
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(61), "Cupom Fiscal ECF");
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(58), "Cumpom Fiscal Bilhete Passagem");
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(5), "Nota Fiscal Conta de Energia Elétrica");
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(14), "Conhecimento Rodoviário");
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(0), "Não Gera Registro Magnético");
  EXPECT_EQ(TValidacoes::NomeModeloDocumento(64), "Não Gera Registro Magnético");
}

TEST(FormatacaoMensagens, NumerosEmTexto) {
  // 65535 is the largest unsigned 16-bit value, and also the cost centre limit quoted in the
  // messages.
  EXPECT_EQ(formatarCodigo(65535), "65535");
  EXPECT_EQ(formatarCodigoSinal(-1), "-1");
  // The largest unsigned 32-bit value; formatted as a signed number it would come out as -1.
  EXPECT_EQ(formatarNumero(4294967295u), "4294967295");
}

// A message that carries file text is cut to what the collection takes,
// instead of ending the file with an exception.
TEST_F(Validacoes, MensagemLongaCortadaEm600) {
  // The result is not used. The run leaves behind the validation object and message list that the
  // direct calls below work with.
  ValidarDocumento<TDocumentoEntrada>(c100Compra());
  // Marks the end of the list so far, so that the checks see just what the next call adds.
  size_t inicio = lista_.size();
  // 700 characters of code are over the limit even before the fixed words are added. The assertion
  // stops the test here if the call throws.
  ASSERT_NO_THROW(validacoes_->ValidarCodigoAjusteIcms(std::string(700, 'Z')));
  TMensagens m = Textos(inicio);
  // Has to be an assertion and not an expectation, because the lines below read the first element.
  ASSERT_EQ(m.size(), 1u);
  // Exactly the maximum: the text is shortened to the limit, neither dropped nor cut further.
  EXPECT_EQ(m[0].second.size(), TColecaoMensagens::kMaximoMensagem);
  // A search that may start no later than position 0 is a test for the beginning of the text. It
  // shows that the cut takes the end and keeps the fixed words and the start of the code.
  EXPECT_EQ(m[0].second.rfind("Código do Ajuste de ICMS não foi encontrado. Codigo: ZZZ", 0), 0u);
}

// The CFOP rules on their own: the earlier-table code decides.
TEST_F(Validacoes, RegrasDeCfop) {
  // Run for the state it leaves, as in the test above: the rules are then called directly, one at
  // a time, without a document that would trigger other checks.
  ValidarDocumento<TDocumentoEntrada>(c100Compra());
  // Messages from the run itself, if there were some, stay out of the comparison.
  size_t inicio = lista_.size();
  // The calls come in pairs, first a code that passes and then one that fails: 5102 is in the
  // table and 5103 is not.
  validacoes_->ValidarCfopCadastrado(5102);
  validacoes_->ValidarCfopCadastrado(5103);
  // The sale rule accepts 5102 and refuses 1102; the purchase rule below does the reverse with the
  // same two codes.
  validacoes_->ValidarCfopSaida(5102);
  validacoes_->ValidarCfopSaida(1102);
  validacoes_->ValidarCfopEntrada(1102);
  validacoes_->ValidarCfopEntrada(5102);
  // 5102 can be used on a document, while 5100 just groups other codes and is refused.
  validacoes_->ValidarCfopAgrupador(5102);
  validacoes_->ValidarCfopAgrupador(5100);
  // An earlier-table code of 510 is a grouping code and no sale.
  validacoes_->ValidarCfopAgrupador(510);
  validacoes_->ValidarCfopSaida(510);
  // Ten calls give six messages. The four silent ones are 5102 as registered, as a sale and as no
  // grouping code, and 1102 as a purchase. Code 510 fails two rules and so appears twice, in the
  // order of the calls.
  EXPECT_EQ(Textos(inicio),
            (TMensagens{{E, "CFOP do Documento não está cadastrado: 5103"},
                        {E, "Código Fiscal de Operações inválido para Saídas. CFOP: 1102"},
                        {E, "Código Fiscal de Operações Inválido para Entradas. CFOP: 5102"},
                        {E, "Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: 5100"},
                        {E, "Código Fiscal de Operações é um agrupador e não deve ser utilizado. CFOP: 510"},
                        {E, "Código Fiscal de Operações inválido para Saídas. CFOP: 510"}}));
}

}  // namespace
