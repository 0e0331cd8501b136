// The item detail of documents without SPED registers against their model,
// the item-detail settings and the value, through the whole run of checks.
#include <gtest/gtest.h>

#include "ApoioDocumentoSemSped.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"

using namespace apoio_validacoes;

namespace {

// Checks the one C170 item of a purchase or a sale that has no SPED registers. A case is laid over
// a C100 and an item that agree at 100,00, and can also change the company, the history or the
// item as read. The company changes come before the document is validated, because the
// installation is written from the fixture at that point, while the steps act on the object built
// from the lines. The full list of messages is compared, so a case with none expected also shows
// that the other checks stay silent.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

// The name the messages give to model 55, which the purchase and the sale C100 carry unless a case
// changes COD_MOD.
const std::string kNfe = "Nota Fiscal Eletrônica";

struct CasoDetalhamento {
  const char* nome;
  // Picks the C100, the document class and the item's CFOP together, so that a sale never carries
  // the 1102 of a purchase.
  bool venda;
  TCampos documento;                 // over the purchase or sale C100
  TCampos item;                      // over the one C170
  // Must act on fixture members such as empresa_, which are written to the installation only when
  // the document is validated.
  std::function<void(TesteValidacoes&)> empresa;
  std::vector<TPasso> passos;
  TMensagens esperadas;
};

void PrintTo(const CasoDetalhamento& c, std::ostream* os) { *os << c.nome; }

class DetalhamentoItens : public TesteValidacoes, public ::testing::WithParamInterface<CasoDetalhamento> {};

TEST_P(DetalhamentoItens, MensagensDoCaso) {
  const CasoDetalhamento& c = GetParam();
  // The C170 gives no NCM, so the 12345678 that a message quotes comes from this 0200. Its line
  // goes ahead of the C100, through cadastro_, and its code A1 is also in produtos_.
  cadastro_ = {linhaCampos(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto"}, {"UNID_INV", "UN"},
                                            {"TIPO_ITEM", "00"}, {"COD_NCM", "12345678"}})};
  if (c.empresa) c.empresa(*this);
  passos(*this, c.passos);
  // VL_ITEM equals the 100,00 of VL_DOC, so the item total closes until a case changes one of
  // them.
  TCampos item = juntar({{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "1,00000"}, {"UNID", "UN"},
                         {"VL_ITEM", "100,00"}, {"CFOP", c.venda ? "5102" : "1102"}, {"CST_ICMS", "000"}},
                        c.item);
  std::vector<std::string> filhos{linhaCampos(kLeiauteQVC170, item)};
  // The case's fields are merged before comIcmsFechado sees the C100: a case that raises VL_DOC to
  // 100,01 expects no message about the ICMS sum, only the one about the items.
  TMensagens m = c.venda ? ValidarDocumento<TDocumentoSaida>(comIcmsFechado(juntar(c100Venda(), c.documento)), filhos)
                         : ValidarDocumento<TDocumentoEntrada>(comIcmsFechado(juntar(c100Compra(), c.documento)), filhos);
  EXPECT_EQ(m, c.esperadas);
}

// Replaces the code after the item was read with A1. Thirteen zeros are accepted although no 0200
// has that code; fourteen zeros and an empty code are refused.
TPasso codigo(const char* texto) {
  return itens([texto](TItemNormal& i) { i.SetCOD_ITEM(texto); });
}
// The quantity counts as given from 0,001 up; 0,0009 is reported as missing.
TPasso quantidade(const char* texto) {
  return itens([texto](TItemNormal& i) { i.SetQTD(texto); });
}
// An empty text drives the missing NCM case, and A1 makes the NCM repeat the item code, as
// settings 2 and 3 require.
TPasso ncm(const char* texto) {
  return itens([texto](TItemNormal& i) { i.SetCOD_NCM(texto); });
}
// Changes only the fixture's company, so it has no effect once the installation is written; call
// it from a case's empresa, not from a step.
void configuracao(TesteValidacoes& t, uint8_t valor) { t.empresa_.detalhamentoItens = valor; }

// With this flag the items are summed against the document's value, and setting 4 of the company
// makes the same flag an error.
const TPasso kHistoricoComDetalhe = historico({{leiaute_hist::kDetalhamentoItens, 1}});
// A history is present here but without the flag: under setting 2 a value of 100,01 against items
// of 100 then passes without a message.
const TPasso kHistoricoSemDetalhe = historico({});
// Stops at the full stop because the two messages differ after it: the warning goes on with two
// spaces, the error with one.
const std::string kNaoFecha = "Detalhamento de Itens não fecha com 'Valor Contábil'.";

// The total may differ by less than 0,01: 100,009 against items of 100 passes and 100,01 is
// reported, as a warning, or as an error when the company has ipi at 1. With freight the sum is
// 100 + 10 + 5 of IPI - 5 of discount = 110, the VL_DOC given. The model 02 case has a quantity of
// 0 to show that the item's own checks are skipped. In the ECF sales, setting registroMagneticoSrf
// to 1 silences the warning about the missing model.
INSTANTIATE_TEST_SUITE_P(
    Casos, DetalhamentoItens,
    ::testing::Values(
        CasoDetalhamento{"compra_sem_falha", false, {}, {}, nullptr, {}, {}},
        CasoDetalhamento{"ncm_vazio", false, {}, {}, nullptr, {ncm("")},
                         {{E, "'NCM/NBS' deve ser informado para 'Modelo de Documento': " + kNfe}}},
        CasoDetalhamento{"codigo_treze_zeros", false, {}, {}, nullptr, {codigo("0000000000000")}, {}},
        CasoDetalhamento{"codigo_quatorze_zeros", false, {}, {}, nullptr, {codigo("00000000000000")},
                         {{E, "'Código do Item' não informado ou inválido para Modelo de Documento. Codigo: "
                              "00000000000000 - Modelo de Documento: " + kNfe}}},
        CasoDetalhamento{"codigo_vazio", false, {}, {}, nullptr, {codigo("")},
                         {{E, "'Código do Item' não informado ou inválido para Modelo de Documento. Codigo:  - "
                              "Modelo de Documento: " + kNfe}}},
        CasoDetalhamento{"quantidade_0_001", false, {}, {}, nullptr, {quantidade("0,001")}, {}},
        CasoDetalhamento{"quantidade_0_0009", false, {}, {}, nullptr, {quantidade("0,0009")},
                         {{E, "'Quantidade do item' deve ser informada para Modelo de Documento: " + kNfe}}},
        CasoDetalhamento{"valor_do_item_zero", false, {}, {{"VL_ITEM", "0,00"}}, nullptr, {},
                         {{E, "'Valor Total do Item' deve ser informado para Modelo de Documento: " + kNfe}}},
        // Settings 2 and 3 ask the NCM to repeat the item code.
        CasoDetalhamento{"ncm_diferente_do_codigo", false, {}, {}, [](TesteValidacoes& t) { configuracao(t, 3); },
                         {},
                         {{E, "'NCM' não pode ser diferente do 'Codigo do Item' para 'Modelo de Documento'. NCM: "
                              "12345678 - Código do Item: A1 - Modelo de Documento: " + kNfe}}},
        CasoDetalhamento{"ncm_igual_ao_codigo", false, {}, {}, [](TesteValidacoes& t) { configuracao(t, 2); },
                         {ncm("A1")}, {}},
        // A species without item detail: only the model check speaks.
        CasoDetalhamento{"modelo_02_com_itens", false, {{"COD_MOD", "02"}, {"CHV_NFE", ""}}, {{"QTD", "0"}}, nullptr, {},
                         {{E, "Documento com Detalhamento de Itens para Modelo de Documento que não necessita. "
                              "Modelo Documento: Nota Fiscal de Venda ao Consumidor"}}},
        CasoDetalhamento{"modelo_65_com_itens", false, {{"COD_MOD", "65"}}, {}, nullptr, {}, {}},
        // Item totals: only with the history loaded.
        CasoDetalhamento{"total_difere_sem_historico", false, {{"VL_DOC", "100,01"}}, {}, nullptr, {}, {}},
        CasoDetalhamento{"total_dentro_da_tolerancia", false, {{"VL_DOC", "100,009"}}, {}, nullptr,
                         {kHistoricoComDetalhe}, {}},
        CasoDetalhamento{"total_difere_empresa_sem_ipi", false, {{"VL_DOC", "100,01"}}, {}, nullptr,
                         {kHistoricoComDetalhe},
                         {{W, kNaoFecha + "  Valor Itens: 100 - Valor Contábil: 100,01"}}},
        CasoDetalhamento{"total_difere_empresa_com_ipi", false, {{"VL_DOC", "100,01"}}, {},
                         [](TesteValidacoes& t) { t.empresa_.ipi = 1; }, {kHistoricoComDetalhe},
                         {{E, kNaoFecha + " Valor Itens: 100 - Valor Contábil: 100,01"}}},
        // Freight and item IPI add to the items, their discounts come off.
        CasoDetalhamento{"total_com_frete_desconto_e_ipi", false,
                         {{"VL_DOC", "110,00"}, {"VL_FRT", "10,00"}, {"VL_DESC", "5,00"}}, {{"VL_DESC", "5,00"}},
                         nullptr,
                         {kHistoricoComDetalhe, itens([](TItemNormal& i) { i.SetVL_IPI("5,00"); })}, {}},
        CasoDetalhamento{"setting_2_sem_flag_nao_soma", false, {{"VL_DOC", "100,01"}}, {},
                         [](TesteValidacoes& t) { configuracao(t, 2); }, {kHistoricoSemDetalhe, ncm("A1")}, {}},
        CasoDetalhamento{"flag_com_setting_4", false, {}, {}, [](TesteValidacoes& t) { configuracao(t, 4); },
                         {kHistoricoComDetalhe},
                         {{E, "Documento com Detalhamento de Itens para Empresa ou Histórico não configurados. "
                              "Histórico: 12"}}},
        // A coupon sale of a company with the SRF register wants the ECF model.
        CasoDetalhamento{"venda_ecf_sem_modelo", true, {{"COD_MOD", "2D"}, {"CHV_NFE", ""}}, {}, nullptr, {},
                         {{W, "Campo 'Modelo do documento para ECF' deve ser informado no item para Saídas de ECF"}}},
        CasoDetalhamento{"venda_ecf_com_modelo", true, {{"COD_MOD", "2D"}, {"CHV_NFE", ""}}, {{"ECF_MOD_DOC", "2D"}}, nullptr, {},
                         {}},
        CasoDetalhamento{"venda_ecf_sem_registro_srf", true, {{"COD_MOD", "2D"}, {"CHV_NFE", ""}}, {},
                         [](TesteValidacoes& t) { t.empresa_.registroMagneticoSrf = 1; }, {}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
