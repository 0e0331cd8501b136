// The item checks and the item totals of SPED documents, on purchases and
// sales read from small import files of a company configured for SPED.
#include <gtest/gtest.h>

#include "ApoioValidacoes.h"
#include "TAjustePC1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaidaSped1.h"
#include "TItemSped1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"

using namespace apoio_validacoes;

namespace {

constexpr int32_t E = 1;
constexpr int32_t W = 0;

// A C170 of product A1 in its inventory unit, with full ICMS at 17%.
TCampos c170(const TCampos& mudancas = {}) {
  // The figures agree with each other, 100 x 17 % = 17, and with the totals in c100Sped, so an
  // unchanged item passes without a message. A change here has to be matched there.
  return juntar({{"NUM_ITEM", "1"},
                 {"COD_ITEM", "A1"},
                 {"QTD", "1,00000"},
                 {"UNID", "UN"},
                 {"VL_ITEM", "100,00"},
                 {"VL_DESC", "0,00"},
                 {"CST_ICMS", "000"},
                 {"CFOP", "1102"},
                 {"VL_BC_ICMS", "100,00"},
                 {"ALIQ_ICMS", "17,00"},
                 {"VL_ICMS", "17,00"},
                 {"CST_PIS", "50"}},
                mudancas);
}

TCampos c100Sped(bool venda, const TCampos& mudancas = {}) {
  // Three layers, the last one winning: the base C100, the totals of one unchanged c170, then the
  // row's own fields. A row with two items has to raise the totals itself, as the unknown-CST case
  // does with 200,00, 200,00 and 34,00.
  return juntar(juntar(venda ? c100Venda() : c100Compra(),
                       {{"VL_BC_ICMS", "100,00"}, {"VL_ICMS", "17,00"}, {"TIP_LCTO_ICMS_ST", "0"}}),
                mudancas);
}

struct CasoItem {
  const char* nome;
  bool venda;
  TCampos documento;
  // Rows write {{}} for one unchanged item. An empty list would mean a document without items.
  std::vector<TCampos> itens;  // each over c170(), the sale's CFOP 5102 first
  // Ready-made text lines; the C197, C110, C101 and account split lines come in this way.
  std::vector<std::string> outras;  // lines after the items
  std::function<void(TesteValidacoes&)> ajuste;
  TMensagens esperadas;
};

void PrintTo(const CasoItem& c, std::ostream* os) { *os << c.nome; }

// A participant of another state, for the documents of interstate CFOPs.
void deOutroEstado(TesteValidacoes& t) { t.participanteUf_ = "PR"; }

// Turns a row into an import file and runs the checks on the document read from it. The class
// itself does not call GetParam, so tests without a parameter can hand ValidarCaso a case of their
// own.
class ItensSped : public TesteValidacoes, public ::testing::WithParamInterface<CasoItem> {
 public:
  void SetUp() override {
    TesteValidacoes::SetUp();
    empresa_.parametroSped = 1;
  }
  // Venda lets a test put its own sale class in place of the SPED one; it has no effect on a
  // purchase.
  template <class Venda = TDocumentoSaidaSped>
  TMensagens ValidarCaso(const CasoItem& c) {
    // Has to come first: the participant line below takes participanteUf_ as it stands at that
    // moment.
    if (c.ajuste) c.ajuste(*this);
    std::vector<std::string> filhos;
    // The sale's defaults, CFOP 5102 and framing 40, take the row's fields over them, and the
    // result goes over c170. A row can thus replace the defaults too, as the one with CFOP 5910
    // does.
    for (const TCampos& item : c.itens)
      filhos.push_back(linhaCampos(kLeiauteQVC170, c170(juntar(
                                                       c.venda ? TCampos{{"CFOP", "5102"}, {"ENQ_PIS_COFINS", "40"}}
                                                               : TCampos{},
                                                       item))));
    filhos.insert(filhos.end(), c.outras.begin(), c.outras.end());
    // Participant, units and product come before the C100 that refers to them. Unit CX is
    // registered although the product is kept in UN, so an item in CX is refused for its
    // conversion factor and not for an unknown unit.
    std::vector<std::string> corpo{
        linha0150("P001", participanteUf_, participanteConta_), "|0190|UN|Unidade|", "|0190|CX|Caixa|",
        linhaCampos(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto"}, {"UNID_INV", "UN"},
                                     {"TIPO_ITEM", "00"}, {"COD_ANT", codigoAnterior_}}),
        linhaCampos(kLeiauteQVC100, c100Sped(c.venda, c.documento))};
    corpo.insert(corpo.end(), filhos.begin(), filhos.end());
    return c.venda ? Validar<Venda>(corpo) : Validar<TDocumentoEntradaSped>(corpo);
  }
  // Goes into the product line written by ValidarCaso, so it has to be set before that call. It
  // stays empty in the table's cases.
  std::string codigoAnterior_;
};

TEST_P(ItensSped, MensagensDoCaso) { EXPECT_EQ(ValidarCaso(GetParam()), GetParam().esperadas); }

// Stores a hook that calls f on each item of the document, replacing any hook set before. It is
// for sales alone: for another item class the cast gives null, which is dereferenced at once.
void itemVenda(TesteValidacoes& t, std::function<void(TItemSaidaSped&)> f) {
  t.antes_ = [f](TDocumento& d) {
    for (int i = 0; i < d.GetItens()->Count(); ++i) f(*dynamic_cast<TItemSaidaSped*>(d.GetItens()->Objects(i)));
  };
}

// The message shows the CST as a number, so 000 in the item is 0 here; likewise 020 shows as 20
// and 060 as 60.
const std::string kSemIcms = "Item sem valor de ICMS e com CST incompatível. CST: 0";
// Without the document's IPI columns the IPI totals do not close with the value.
const std::string kTotalIpi =
    "'Base IPI' + 'Valor IPI' + 'Isentas' + 'Outras' + 'ICMS ST Retido' não fecha com 'Valor Contábil'. Valor "
    "Contábil: ";
const std::string kBaseDeveSerInformada = "'Valor da Base de Cálculo ICMS' deve ser informada para o CST 0";

// Some rows sit on a limit. A quantity of 0,00001 passes and 0,000009 counts as zero. In
// isentas_explicadas_pelo_frete the item gives 100 exempt and the document 90; the gap of 10
// equals the freight and is accepted, while isentas_cst_040, with 0 against 100, is warned about.
// A DIFAL of 100,00 on a value of 100 passes and 100,01 does not. The cancelled document carries a
// zero quantity, CST 077 and a CFOP unlike its own, and none is reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, ItensSped,
    ::testing::Values(
        CasoItem{"compra_sem_falha", false, {}, {{}}, {}, nullptr, {}},
        CasoItem{"venda_sem_falha", true, {}, {{}}, {}, nullptr, {}},
        CasoItem{"quantidade_minima", false, {}, {{{"QTD", "0,00001"}}}, {}, nullptr, {}},
        CasoItem{"quantidade_zero", false, {}, {{{"QTD", "0,000009"}}}, {}, nullptr,
                 {{E, "'Quantidade do Item' deve ser maior que 0.00"}}},
        // The same unknown CST on two items is reported once.
        CasoItem{"cst_desconhecido_em_dois_itens", false, {{"VL_DOC", "200,00"}, {"VL_BC_ICMS", "200,00"},
                                                           {"VL_ICMS", "34,00"}},
                 {{{"CST_ICMS", "020"}}, {{"NUM_ITEM", "2"}, {"CST_ICMS", "020"}}}, {},
                 [](TesteValidacoes& t) { t.cstsIcms_ = {"0", "10"}; },
                 {{E, "'CST-ICMS' não encontrado no Cadastro de CST-ICMS. CST: 20"}}},
        CasoItem{"venda_cst_060_sem_icms", true, {{"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}, {"VL_OUT_ICMS", "100,00"}},
                 {{{"CST_ICMS", "060"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}, {"ALIQ_ICMS", "0"}}}, {}, nullptr,
                 {}},
        CasoItem{"venda_cst_060_com_base", true, {{"VL_ICMS", "0"}},
                 {{{"CST_ICMS", "060"}, {"VL_ICMS", "0"}}}, {}, nullptr,
                 {{W, "Existe valor de ICMS com CST incompatível. CST: 60"},
                  {E, "'Valor da Base de Cálculo ICMS' não deve ser informada para o CST 60"}}},
        CasoItem{"venda_cst_000_cfop_dispensado", true,
                 {{"CFOP", "5910"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}},
                 {{{"CFOP", "5910"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}}}, {}, nullptr, {}},
        CasoItem{"venda_cst_000_sem_icms", true, {{"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}},
                 {{{"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}}}, {}, nullptr, {{E, kSemIcms}, {E, kBaseDeveSerInformada}}},
        CasoItem{"cfop_do_item_outro_digito", true, {}, {{{"CFOP", "6102"}}}, {}, nullptr,
                 {{E, "Código Fiscal de Operações deve ter o primeiro dígito igual ao do Documento. CFOP Item: 6102 "
                      "- CFOP Documento: 5102"},
                  {E, "Código Fiscal de Operações do documento não foi encontrado em nenhum item. CFOP: 5102"}}},
        CasoItem{"ipi_por_unidade_confere", true, {{"VL_DOC", "120,05"}}, {{{"CST_IPI", "50"}, {"VL_IPI", "20,05"}}},
                 {},
                 [](TesteValidacoes& t) {
                   t.empresa_.ipi = 1;
                   itemVenda(t, [](TItemSaidaSped& i) {
                     // The tax per unit is 2,00 x 10 = 20. The item's 20,05 is 0,05 off and is
                     // accepted; the warning expected in this row is about the document's totals.
                     i.SetVL_UNID("2,00");
                     i.SetQUANT_PAD("10");
                   });
                 },
                 {{W, kTotalIpi + "120,05 - Valor Calculado: 20,05"}}},
        CasoItem{"ipi_por_unidade_difere", true, {{"VL_DOC", "120,20"}}, {{{"CST_IPI", "50"}, {"VL_IPI", "20,20"}}},
                 {},
                 [](TesteValidacoes& t) {
                   t.empresa_.ipi = 1;
                   itemVenda(t, [](TItemSaidaSped& i) {
                     // Again 2,00 x 10 = 20, but the item has 20,20. That gap of 0,20 is over the
                     // tolerance, so the item's error joins the warning on the totals.
                     i.SetVL_UNID("2,00");
                     i.SetQUANT_PAD("10");
                   });
                 },
                 {{E, "'Valor IPI Debitado/Creditado' não confere com 'Valor por unidade' x 'Quantidade total de "
                      "produtos na unidade'. Valor IPI: 20,2 - Valor Calculado: 20"},
                  {W, kTotalIpi + "120,2 - Valor Calculado: 20,2"}}},
        CasoItem{"cst_pis_98_sem_credito", false, {}, {{{"CST_PIS", "98"}}}, {}, nullptr, {}},
        CasoItem{"cst_pis_99_sem_credito", false, {}, {{{"CST_PIS", "99"}}}, {}, nullptr,
                 {{E, "CST PIS/COFINS inválido para Entrada. CST :99 - Item: A1"}}},
        CasoItem{"cst_pis_ausente_sem_credito", false, {}, {{{"CST_PIS", ""}}}, {}, nullptr,
                 {{W, "CST PIS/COFINS não informado para Entrada sem crédito. Item: A1"}}},
        CasoItem{"enquadramento_de_saida_na_compra", false, {}, {{{"ENQ_PIS_COFINS", "5"}}}, {}, nullptr,
                 {{E, "O 'Enquadramento PIS/COFINS' informado é exclusivo para Saídas. Código Item: A1"}}},
        CasoItem{"venda_sem_tabela_pis_cofins", true, {}, {{{"ENQ_PIS_COFINS", ""}}}, {}, nullptr,
                 {{E, "Informe a 'Tabela PIS/COFINS'. Código Item: A1"},
                  {E, "Informe o 'Item da tabela PIS/COFINS'. Código Item: A1"}}},
        CasoItem{"unidade_sem_fator", false, {}, {{{"UNID", "CX"}}}, {}, nullptr,
                 {{E, "'Fator de Conversão' deve ser informado quando Unidades de Medidas diferem. Produto: A1"}}},
        CasoItem{"ajuste_desconhecido_e_difal_no_estado", false, {{"CFOP", "2102"}},
                 {{{"CFOP", "2102"}}},
                 {linhaCampos(kLeiauteQVC197, {{"COD_AJ", "SC99999999"}, {"COD_ITEM", "A1"}, {"VL_FCP_DEST", "1,00"}})},
                 nullptr,
                 // An interstate CFOP inside the state is refused as well.
                 {{E, "Código Fiscal de Operações inválido para operação dentro do estado: 2102"},
                  {E, "Código do Ajuste de ICMS não foi encontrado. Codigo: SC99999999"},
                  {E, "'Valores de DIFAL' devem ser informados somente quanto os participantes forem de estados "
                      "diferentes"}}},
        CasoItem{"difal_de_outro_estado", false, {{"CFOP", "2102"}},
                 {{{"CFOP", "2102"}}},
                 {linhaCampos(kLeiauteQVC197, {{"COD_AJ", "SC10000001"}, {"COD_ITEM", "A1"}, {"VL_FCP_DEST", "1,00"}})},
                 [](TesteValidacoes& t) { t.participanteUf_ = "pr"; }, {}},
        CasoItem{"c110_duplicada", false, {}, {{}}, {"|C110|1|Texto|", "|C110|2|Texto|"}, nullptr,
                 {{E, "'Descrição complementar do código de referência' duplicada no Registro C110"}}},
        CasoItem{"difal_acima_do_valor", false, {{"CFOP", "2102"}}, {{{"CFOP", "2102"}}}, {"|C101|100,01|0|0|"},
                 deOutroEstado,
                 {{E, "Total FCP Destino(DIFAL) não pode ser maior que Valor Contábil. Valor Contabil: 100 - Total "
                      "FCP Destino(DIFAL): 100,01"}}},
        CasoItem{"difal_igual_ao_valor", false, {{"CFOP", "2102"}}, {{{"CFOP", "2102"}}}, {"|C101|0|100,00|100,00|"},
                 deOutroEstado, {}},
        CasoItem{"icms_incidente_no_documento_e_no_item", false, {}, {{{"VLR_ICMS_INCID_NAO_CRED", "5,00"}}},
                 {"|_QV_700_|5,00|"}, nullptr,
                 {{E, "'Valor ICMS Incidente NC' informado no Documento e também Detalhamento de Itens. Nesta "
                      "situação, informar somente no Detalhamento de Itens. Valor ICMS Incidente NC do Item: 5 - Valor "
                      "ICMS Incidente NC do Documento: 5"},
                  {E, "'Valor ICMS Incidente NC' não deve ser informado no Documento quando existir detalhamento de "
                      "itens. Neste caso, os respectivos valores devem ser informados nos próprios itens. Valor ICMS "
                      "Incidente NC: 5"}}},
        CasoItem{"icms_incidente_do_item_acima_do_valor", false, {}, {{{"VLR_ICMS_INCID_NAO_CRED", "150,00"}}}, {},
                 nullptr,
                 {{E, "'Valor ICMS Incidente NC' não pode ser maior que o 'Valor do Item'. Valor ICMS Incidente NC: "
                      "150 - Valor do Item: 100"}}},
        // Totals.
        CasoItem{"valor_contabil_compra", false, {{"VL_DOC", "150,00"}}, {{}}, {}, nullptr,
                 {{W, "'Valor Contábil' não confere com totalizações. Verifique o ICMS ST Retido. Valor Contábil: 150 "
                      "- Valor Calculado: 100"}}},
        CasoItem{"valor_contabil_venda", true, {{"VL_DOC", "150,00"}}, {{}}, {}, nullptr,
                 {{W, "'Valor Contábil' não confere com totalizações. Valor Contábil: 150 - Valor Calculado: 100"}}},
        CasoItem{"base_e_icms_do_documento", false, {{"VL_BC_ICMS", "90,00"}, {"VL_ICMS", "15,30"}}, {{}}, {}, nullptr,
                 {{W, "Total 'Base ICMS' não confere com totalizações 'Base ICMS detalhamento de Itens'. Base ICMS: "
                      "90 - Base ICMS detalhamento de Itens: 100"},
                  {W, "Total 'ICMS' não confere com totalizações 'ICMS Debitado/Creditado detalhamento de Itens'. "
                      "ICMS: 15,3 - ICMS Debitado/Creditado detalhamento de Itens: 17"}}},
        CasoItem{"isentas_cst_040", true, {{"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}},
                 {{{"CST_ICMS", "040"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}}}, {}, nullptr,
                 {{W, "Valor de 'Isentas' não confere com totalizações 'Valor Item' - 'BC ICMS' conforme 'CST-ICMS'. "
                      "Valor Isentas: 0 - Valor Calculado no Itens: 100"}}},
        CasoItem{"isentas_explicadas_pelo_frete", true,
                 {{"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}, {"VL_FRT", "10,00"}, {"VL_DOC", "110,00"},
                  {"VL_ISENT_ICMS", "90,00"}},
                 {{{"CST_ICMS", "040"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}}}, {}, nullptr, {}},
        CasoItem{"base_acima_do_valor", true, {{"VL_BC_ICMS", "120,00"}, {"VL_ICMS", "20,40"}},
                 {{{"CST_ICMS", "020"}, {"VL_BC_ICMS", "120,00"}, {"VL_ICMS", "20,40"}}}, {}, nullptr, {}},
        CasoItem{"cancelado_nao_examina_itens", false,
                 {{"COD_SIT", "02"}, {"VL_DOC", "0"}, {"VL_BC_ICMS", "0"}, {"VL_ICMS", "0"}},
                 {{{"QTD", "0"}, {"CST_ICMS", "077"}, {"CFOP", "2102"}}}, {}, nullptr, {}},
        CasoItem{"base_icms_st_da_compra", false, {{"VL_BC_ICMS_ST", "100,00"}},
                 {{{"VL_BC_ICMS_ST", "90,00"}}}, {}, nullptr,
                 {{E, "Valor 'Base ICMS-ST' não confere com totalizações 'Base Cálculo ICMS-ST' nos Itens. Base "
                      "ICMS-ST: 100 - Valor da soma nos Itens: 90"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// For single tests outside the table. They have no parameter, so they must not call GetParam; the
// case goes to ValidarCaso as an argument, and its name can be empty because no test name is made
// from it.
class ItensSpedDiretos : public ItensSped {};

// The previous code of the item: equal to the code, or not a known product.
TEST_F(ItensSpedDiretos, CodigoAnterior) {
  codigoAnterior_ = "A1";
  EXPECT_EQ(ValidarCaso({"", false, {}, {{}}, {}, nullptr, {}}),
            (TMensagens{{E, "O campo Código Anterior do Item deve ter valor diferente do campo Código do Item"}}));
}

TEST_F(ItensSpedDiretos, ProdutoAnteriorDesconhecido) {
  // ValidarCaso writes a single product, A1, so no product line of the import file has this code.
  codigoAnterior_ = "Z9";
  EXPECT_EQ(ValidarCaso({"", false, {}, {{}}, {}, nullptr, {}}),
            (TMensagens{{E, "'Código Anterior do Item' - Z9, não encontrado no cadastro de produtos. Código "
                            "Produto:A1"}}));
}

// The item account against the accounting split: two split lines of one
// account add up; an item of another account is warned about.
TEST_F(ItensSpedDiretos, ContaDoItemNoDesmembramento) {
  // The two lines split the document's 100 into 60 and 40 on the same account, 5, while the item
  // names account 7.
  std::string qv100a = "|_QV_100_|60,00|5|||||";
  std::string qv100b = "|_QV_100_|40,00|5|||||";
  EXPECT_EQ(ValidarCaso({"", false, {}, {{{"COD_CTA", "7"}}}, {qv100a, qv100b}, nullptr, {}}),
            (TMensagens{{W, "'Código Conta Contábil' do item não encontrado no Desmembramento Contábil. Código "
                            "Item: A1"}}));
  // Read after ValidarCaso, since the run fills the list. The reference points into the object
  // held by validacoes_ and is good as long as that object lives.
  const TStringList& contas = validacoes_->GetContasContabeis();
  // Stops the test if the count is wrong, since the reads below use index 0 of the list.
  ASSERT_EQ(contas.Count(), 1);
  EXPECT_EQ(contas.Strings(0), "5");
  // The list hands out a general pointer, and the cast relies on the entry holding a
  // TContaContabil. One entry with 60 + 40 = 100 shows that the second line was added to the first
  // and did not open an account of its own.
  EXPECT_DOUBLE_EQ(static_cast<TContaContabil*>(contas.Objects(0))->GetValorDesmembramento(), 100.0);
  // Zero, because the item's account 7 has no entry and its 100 is not counted under 5.
  EXPECT_DOUBLE_EQ(static_cast<TContaContabil*>(contas.Objects(0))->GetValorItens(), 0.0);
}

TEST_F(ItensSpedDiretos, ItemDaContaSomaNoTotal) {
  std::string qv100 = "|_QV_100_|100,00|5|||||";
  EXPECT_EQ(ValidarCaso({"", false, {}, {{{"COD_CTA", "5"}}}, {qv100}, nullptr, {}}), TMensagens{});
  const TStringList& contas = validacoes_->GetContasContabeis();
  ASSERT_EQ(contas.Count(), 1);
  EXPECT_DOUBLE_EQ(static_cast<TContaContabil*>(contas.Objects(0))->GetValorItens(), 100.0);
}

// A SPED sale whose test sets its coupon directly.
class VendaComCupom : public TDocumentoSaidaSped {
 public:
  // TDocumento is a virtual base and is constructed by the most derived class, so it is named here
  // as well. The three parameters have to match what Validar passes when it builds the class given
  // as its template argument.
  VendaComCupom(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase), TDocumentoSaidaSped(registros, mensagens, dadosBase) {}
  TCupomFiscal& Cupom() { return ObterCupom(); }
};

// The other amount of a sale may hold its ISS totaliser, but only the one of a
// coupon from a numbered register.
TEST_F(ItensSpedDiretos, OutrasExplicadasPeloTotalizadorDeIssDoCupom) {
  const std::string kOutras =
      "Valor de 'Outras' não confere com totalizações 'Valor Item '-' BC ICMS' e conforme 'CST-ICMS'. Valor "
      "Outras: 50 - Valor Calculado: 0";
  // The last member is the result expected. Of the three coupons, the one with register 1 and a
  // total of exactly 50 is the one that explains the other amount of 50.
  const struct {
    const char* caso;
    bool cupom;
    const char* caixa;
    const char* totalS;
    bool avisa;
  } casos[] = {
      {"sem cupom", false, "", "", true},
      {"totalizador do cupom", true, "1", "50", false},
      {"cupom sem numero de caixa", true, "0", "50", true},
      {"totalizador diferente", true, "1", "20", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Takes c by reference, which holds because the hook is called within the same round and
    // replaced in the next.
    antes_ = [&c](TDocumento& d) {
      if (!c.cupom) return;
      // The document arrives as TDocumento, a virtual base, from which static_cast cannot go down.
      // The reference form throws if the sale is of another class, so ValidarCaso has to be called
      // with VendaComCupom.
      TCupomFiscal& cupom = dynamic_cast<VendaComCupom&>(d).Cupom();
      cupom.SetECF_CX(c.caixa);
      cupom.SetTotalS(c.totalS);
    };
    // The value of 150 is the item's 100 plus the 50 of VL_OUT_DA. The explicit class argument
    // puts the sale with the coupon in place of the default one.
    TMensagens m = ValidarCaso<VendaComCupom>(
        {"", true, {{"VL_OUT_DA", "50,00"}, {"VL_OUT_ICMS", "100,00"}, {"VL_DOC", "150,00"}}, {{}}, {}, nullptr, {}});
    bool avisou = false;
    // Looks for one warning and accepts others around it, so the test does not depend on what else
    // the sparsely filled coupon may bring up.
    for (const auto& mensagem : m) avisou = avisou || mensagem == TMensagens::value_type{W, kOutras};
    EXPECT_EQ(avisou, c.avisa) << ::testing::PrintToString(m);
  }
}

// The three-digit codes lose their first digit: 101 gives 1 and 500 gives 0. Text that is no
// number gives 0 too, so the result does not tell it apart from a true 00.
TEST(PredicadosItens, CodigosDeTributacao) {
  EXPECT_EQ(TValidacoes::TributacaoCst("60"), 60);
  EXPECT_EQ(TValidacoes::TributacaoCst("101"), 1);
  EXPECT_EQ(TValidacoes::TributacaoCst("500"), 0);
  EXPECT_EQ(TValidacoes::TributacaoCst("x"), 0);
  EXPECT_EQ(TValidacoes::NomeTipoReceitaEnergia(1), "Receita de terceiros");
  EXPECT_EQ(TValidacoes::NomeTipoReceitaComunicacao(5), "Receitas de terceiros (co-faturamento)");
  EXPECT_EQ(TValidacoes::NomeTipoReceitaComunicacao(9), "Outras receitas de terceiros");
}

}  // namespace

namespace {

// The transport municipalities of a SPED D100.
class TransporteSped : public TesteValidacoes {
 public:
  void SetUp() override {
    TesteValidacoes::SetUp();
    empresa_.parametroSped = 1;
  }
  // Builds a purchase D100 in which the model and the two municipalities vary. An empty
  // municipality leaves its field blank. The model must have two digits, because it also goes into
  // the access key.
  TMensagens ValidarD100(const std::string& modelo, const std::string& origem, const std::string& destino) {
    // The key holds 44 digits, among them the model, series 001 and number 000000077. They repeat
    // COD_MOD, SER and NUM_DOC, so a change to one of these needs the same change in the key.
    return Validar<TDocumentoEntradaSped>(
        {linha0150("P001", "SC"),
         linhaCampos(kLeiauteQVD100, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P001"},
                                      {"COD_MOD", modelo}, {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "77"},
                                      {"DT_DOC", "05012023"}, {"DT_A_P", "06012023"}, {"VL_DOC", "50,00"},
                                      {"VL_SERV", "50,00"}, {"IND_FRT", "1"}, {"HIST_IDE", "12"}, {"CFOP", "1353"},
                                      {"COD_MUN_ORIG", origem}, {"COD_MUN_DEST", destino},
                                      {"CHV_CTE", "42230112345678000195" + modelo + "0010000000771123456789"}})});
  }
};

TEST_F(TransporteSped, MunicipiosConhecidosPassam) {
  EXPECT_EQ(ValidarD100("57", "4205407", "4106902"), TMensagens{});
}

TEST_F(TransporteSped, MunicipiosDesconhecidos) {
  // Each field has its own check: the unknown origin does not stop the destination from being
  // looked up.
  EXPECT_EQ(ValidarD100("57", "9999999", "8888888"),
            (TMensagens{{E, "'Município de Origem' informado no Documento não foi encontrado. Informe código IBGE. "
                            "Município Origem: 9999999"},
                        {E, "'Município de Destino' informado no Documento não foi encontrado. Informe código IBGE. "
                            "Município Destino: 8888888"}}));
}

TEST_F(TransporteSped, BilheteEletronicoComOrigemEmOutroEstado) {
  // The same 4106902 passes as a destination for model 57. As the origin of a model 63 ticket it
  // is refused, being in another state than the company. The empty destination draws no message.
  EXPECT_EQ(ValidarD100("63", "4106902", ""),
            (TMensagens{{E, "Para modelo de documento 'Bilhete De Passagem Eletrônico', o 'Município de Origem' deve "
                            "pertencer ao Estado da empresa."}}));
  // A blank origin is not held to the state rule, so it passes.
  EXPECT_EQ(ValidarD100("63", "", ""), TMensagens{});
}

}  // namespace

namespace {

// Inherits TransporteSped for its SetUp, which configures the company for SPED, and gives the
// energy test a suite name of its own.
class EnergiaSped : public TransporteSped {};

// An energy sale item of third-party revenue needs its participant; the C510
// reader gives none, so the item is refused with the name of the revenue type.
TEST_F(EnergiaSped, ReceitaDeTerceirosSemParticipante) {
  // Written out line by line, as ValidarCaso builds C100 documents. The item agrees with the C500
  // totals, 100 and 17, so those add no message. The product carries table 1 and table item 101,
  // which cause the two warnings; IND_REC 1 leads to the error and its revenue name, the one
  // NomeTipoReceitaEnergia gives for 1.
  TMensagens m = Validar<TDocumentoSaidaSped>(
      {linha0150("P001", "SC"), "|0190|UN|Unidade|",
       linhaCampos(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Energia"}, {"UNID_INV", "UN"},
                                    {"TIPO_ITEM", "00"}, {"TAB_PIS_COFINS", "1"}, {"ITE_TAB_PIS_COFINS", "101"}}),
       linhaCampos(kLeiauteQVC500, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P001"}, {"COD_MOD", "06"},
                                    {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "55"}, {"DT_DOC", "05012023"},
                                    {"DT_E_S", "05012023"}, {"VL_DOC", "100,00"}, {"VL_BC_ICMS", "100,00"},
                                    {"VL_ICMS", "17,00"}, {"HIST_IDE", "12"}, {"CFOP", "5102"}}),
       linhaCampos(kLeiauteQVC510, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "1"}, {"UNID", "UN"},
                                    {"VL_ITEM", "100,00"}, {"CST_ICMS", "000"}, {"CFOP", "5102"},
                                    {"VL_BC_ICMS", "100,00"}, {"ALIQ_ICMS", "17,00"}, {"VL_ICMS", "17,00"},
                                    {"IND_REC", "1"}})});
  // C510 carries no framing: the product's table and table item are warned about.
  EXPECT_EQ(m, (TMensagens{{W, "Quando não informado o 'Enquadramento PIS/COFINS' não deve ser informada a 'Tabela "
                                "PIS/COFINS'. Código Item: A1"},
                           {W, "Quando não informado o 'Enquadramento PIS/COFINS' não deve ser informado o 'Item "
                                "da tabela PIS/COFINS'. Código Item: A1"},
                           {E, "'Participante' Energia/Comunic./Tele/Água/Gás deve ser informado para 'Tipo "
                                "Receita': Receita de terceiros"}}));
}

}  // namespace
