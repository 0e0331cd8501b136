// The service-item checks and a sale's CSLL rate records, through the whole
// run of checks on documents whose service lines a test sets.
#include <gtest/gtest.h>

#include "ApoioDocumentoSemSped.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TIpi1.h"
#include "TSpedQV1.h"

using namespace apoio_validacoes;

namespace {

// The severity half of each expected pair. The unnamed namespace keeps these constants, and
// helpers such as retencao, apart from those of the same name in other test files.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

// Amounts stay as text with a decimal comma and go through the item's setters unchanged. The
// members are bare pointers, so rows should use string literals, which outlive the stored steps.
struct Servico {
  const char* codigo;
  const char* valor;
  const char* baseIss = "0";
  const char* iss = "0";
  const char* inss = "0";
  // The default counts as an informed credit base, so a row must pass "0" to provoke the
  // PIS/COFINS message. Being last, it requires the ISS and INSS amounts to be written out before
  // it.
  const char* natureza = "1";
};

// The document's service lines, as a reader of A170 would leave them.
TPasso servicos(std::vector<Servico> lista) {
  // The list is captured by value because the step runs later, after this function has returned; a
  // reference would dangle by then.
  return [lista](TesteValidacoes&, TDocumento& d) {
    for (const Servico& s : lista) {
      auto item = std::make_unique<TItemServ>();
      item->SetCOD_ITEM(s.codigo);
      item->SetVL_ITEM(s.valor);
      item->SetVL_BC_ISS(s.baseIss);
      item->SetVL_ISS(s.iss);
      item->SetVL_RET_INSS(s.inss);
      item->SetNAT_BC_CRED(s.natureza);
      // Hands the item over, so it must not be used afterwards. The code is also the key, and it
      // may repeat: three S1 lines yield one duplicate warning, not two.
      adicionarPossuido(*d.GetItensServico(), s.codigo, std::move(item));
    }
  };
}
TPasso iss(const char* base, const char* valor) {
  return [base, valor](TesteValidacoes&, TDocumento& d) {
    // These are the document's own ISS totals, against which the sums of the service lines are
    // compared: lines of 90,00 and 4,00 against 100,00 and 5,00 give an error for the base and a
    // warning for the tax.
    d.GetIss()->SetVL_BC_ISS(base);
    d.GetIss()->SetVL_ISS(valor);
  };
}
// A service document without key (species 99) and its ICMS columns.
TPasso notaServico(const char* icms, const char* outras) {
  return [icms, outras](TesteValidacoes&, TDocumento& d) {
    d.SetServico(true);
    // In nota_servico_total_nao_fecha the 15 of the expected message is made of these two columns,
    // 5,00 + 10,00, while the item itself is worth 90,00.
    d.SetVL_ICMS(icms);
    d.SetVL_OUT_ICMS(outras);
  };
}
std::string retencao(const char* tipo, const char* valor) {
  // The base is fixed at 100,00, level with the document's value and so not above it. A case
  // varies just the kind and the amount.
  return linha(kLeiauteQV300, {{"REG", "_QV_300_"}, {"TIP_RET", tipo}, {"VL_BC_RET", "100,00"}, {"ALIQ_RET", "1,00"},
                               {"VL_RET", valor}});
}
// The IRPJ base closes with the value over two records.
std::string csll(const char* base, const char* irpj = "50,00") {
  // The default IRPJ base of 50,00 suits pairs of records. A case with a single record must pass
  // 100,00 itself, or the IRPJ side would fall short of the document's value.
  return linha(kLeiauteQV400, {{"REG", "_QV_400_"}, {"VL_BC_IRPJ", irpj}, {"ALIQ_IRPJ", "15,00"},
                               {"VL_BC_CSLL", base}, {"ALIQ_CSLL", "9,00"}});
}

// The full set of flags for a sale with rate records. csll_historico_sem_csll repeats it without
// kCsll and expects the CSLL message alone.
const TPasso kHistoricoCsll =
    historico({{leiaute_hist::kConfiguraIrpjCsll, 1}, {leiaute_hist::kCsll, 1}, {leiaute_hist::kIrpj, 1}});

// Filled by position like any aggregate, so members cannot be reordered without rewriting the
// rows.
struct CasoServico {
  const char* nome;
  bool venda;
  TCampos documento;
  std::vector<std::string> filhos;
  // Changes made on the document object or its history, for what the import lines of the row do
  // not carry.
  std::vector<TPasso> passos;
  TMensagens esperadas;
  // Prepares the fixture before the document is read, and rows that do not need it leave it out.
  // compra_modelo_02_cfop_1933 uses it to add CFOP 1933, with which model 02 may carry service
  // lines without a message.
  std::function<void(TesteValidacoes&)> ajuste = nullptr;
};

void PrintTo(const CasoServico& c, std::ostream* os) { *os << c.nome; }

// The company is taxed by IRPJ, so the IRPJ bases of the rate records stand
// with a history configured for them.
class ServicosCsll : public TesteValidacoes, public ::testing::WithParamInterface<CasoServico> {
 public:
  void SetUp() override {
    // The base preparation goes first, so nothing it sets can undo the company's IRPJ flag below.
    TesteValidacoes::SetUp();
    empresa_.irpj = 1;
  }
};

TEST_P(ServicosCsll, MensagensDoCaso) {
  const CasoServico& c = GetParam();
  if (c.ajuste) c.ajuste(*this);
  // Hands the steps over before ValidarDocumento is called, since they need a document that does
  // not exist yet.
  passos(*this, c.passos);
  // The row's fields are merged first and comIcmsFechado is applied to the result, so it sees the
  // overrides and not just the base document.
  TMensagens m = c.venda ? ValidarDocumento<TDocumentoSaida>(comIcmsFechado(juntar(c100Venda(), c.documento)), c.filhos)
                         : ValidarDocumento<TDocumentoEntrada>(comIcmsFechado(juntar(c100Compra(), c.documento)), c.filhos);
  EXPECT_EQ(m, c.esperadas);
}

// Each message ends with the model's name. The severity differs by case: an error for a purchase
// of model 02, a warning for an electronic invoice on a sale without an ISS base.
const std::string kModelo = "Documento com Detalhamento de Serviços para modelo que não necessita. Modelo: ";

// CSLL bases of 60,00 + 39,995 = 99,995 pass against 100, while 60,00 + 30,00 = 90 is refused. For
// INSS, the items' 12,50 + 12,50 = 25 is set against 10 and 15 separately, so both are refused
// although together they make 25.
INSTANTIATE_TEST_SUITE_P(
    Casos, ServicosCsll,
    ::testing::Values(
        CasoServico{"compra_nfe_com_servico", false, {}, {}, {servicos({{"S1", "100,00"}})}, {}},
        CasoServico{"mesmo_codigo_tres_vezes", false, {}, {},
                    {servicos({{"S1", "40,00"}, {"S1", "30,00"}, {"S1", "30,00"}})},
                    {{W, "Um Serviço foi informado mais de uma vez na mesma nota. Código Serviço: S1"}}},
        // Species 99: each item needs a value; the total is then compared.
        CasoServico{"nota_servico_item_sem_valor", false, {}, {},
                    {notaServico("0", "100,00"), servicos({{"S1", "100,00"}, {"S2", "0"}, {"S3", "0,009"}})},
                    {{E, "Valor do Item de Serviço deve ser informado"}}},
        CasoServico{"nota_servico_total_nao_fecha", false, {}, {},
                    {notaServico("5,00", "10,00"), servicos({{"S1", "90,00"}})},
                    {{W, "Total do Detalhamento de Itens de Serviços não fecha com 'Valor Contábil'. Total "
                         "Detalhamento: 15 - Valor Contábil: 100"}}},
        // Value less ICMS closes with the items: no warning.
        CasoServico{"nota_servico_total_com_icms", false, {}, {},
                    {notaServico("10,00", "0"), servicos({{"S1", "90,00"}})}, {}},
        CasoServico{"compra_pis_cofins_sem_base_credito", false, {}, {},
                    {historico({{leiaute_hist::kPisCofins, 1}}),
                     servicos({{"S1", "50,00", "0", "0", "0", "0"}, {"S2", "50,00"}})},
                    {{E, "Quando Histórico definido para PIS/COFINS, deve ser informado campo 'Base Cálculo "
                         "Crédito' no detalhamento de Itens de Serviço. Histórico: 12"}}},
        CasoServico{"compra_sem_pis_cofins", false, {}, {},
                    {historico({}), servicos({{"S1", "100,00", "0", "0", "0", "0"}})}, {}},
        CasoServico{"compra_modelo_02", false, {{"COD_MOD", "02"}, {"CHV_NFE", ""}}, {}, {servicos({{"S1", "100,00"}})},
                    {{E, kModelo + "Nota Fiscal de Venda ao Consumidor"}}},
        CasoServico{"compra_modelo_02_cfop_1933", false, {{"COD_MOD", "02"}, {"CFOP", "1933"}, {"CHV_NFE", ""}}, {},
                    {servicos({{"S1", "100,00"}})}, {},
                    [](TesteValidacoes& t) { t.cfops_.push_back({1933, 0}); }},
        CasoServico{"venda_nfe_sem_base_iss", true, {}, {}, {servicos({{"S1", "100,00"}})},
                    {{W, kModelo + "Nota Fiscal Eletrônica"}}},
        CasoServico{"venda_nfe_com_base_iss", true, {}, {},
                    {iss("100,00", "5,00"), servicos({{"S1", "100,00", "100,00", "5,00"}})}, {}},
        CasoServico{"venda_iss_e_base_nao_fecham", true, {}, {},
                    {iss("100,00", "5,00"), servicos({{"S1", "100,00", "90,00", "4,00"}})},
                    {{W, "Soma de ISS do Detalhamento de Itens de Serviço não fecha com ISS do Documento. Total "
                         "Detalhamento: 4 - Valor Documento: 5"},
                     {E, "Soma das Bases de ISS do Detalhamento de Itens de Serviço não fecha com Base de ISS do "
                         "Documento. Total Detalhamento: 90 - Valor Documento: 100"}}},
        // Each INSS retention is compared with the whole sum.
        CasoServico{"venda_duas_retencoes_inss", true, {},
                    {retencao("1", "10,00"), retencao("1", "15,00"), retencao("6", "25,00")},
                    {iss("100,00", "5,00"),
                     servicos({{"S1", "50,00", "50,00", "2,50", "12,50"}, {"S2", "50,00", "50,00", "2,50", "12,50"}})},
                    {{E, "Soma de retenção de INSS do Detalhamento de Itens de Serviço não fecha com o valor "
                         "informado nas Retenções. Total Detalhamento: 25 - Valor Retenções: 10"},
                     {E, "Soma de retenção de INSS do Detalhamento de Itens de Serviço não fecha com o valor "
                         "informado nas Retenções. Total Detalhamento: 25 - Valor Retenções: 15"}}},
        // CSLL rate records of a sale.
        CasoServico{"csll_historico_sem_csll", true, {}, {csll("100,00", "100,00")},
                    {historico({{leiaute_hist::kConfiguraIrpjCsll, 1}, {leiaute_hist::kIrpj, 1}})},
                    {{E, "Informados registros de CSLL para Histórico não configurado. Histórico: 12"}}},
        // No history loaded reads as an empty one.
        CasoServico{"csll_sem_historico", true, {}, {csll("100,00", "100,00")}, {},
                    {{E, "Informados registros de CSLL para Histórico não configurado. Histórico: 0"}}},
        CasoServico{"csll_bases_fecham", true, {}, {csll("60,00"), csll("39,995")}, {kHistoricoCsll}, {}},
        CasoServico{"csll_bases_nao_fecham", true, {}, {csll("60,00"), csll("30,00")}, {kHistoricoCsll},
                    {{E, "A Soma do 'Valor da Base de Cálculo' do Detalhamento Alíquotas CSLL não fecha com 'Valor "
                         "Contábil'. Total Detalhamento: 90 - Valor Contábil: 100.00"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A history that failed to load for the next document lends it none of the
// flags of the one loaded before.
TEST_F(ServicosCsll, HistoricoDeOutroDocumentoNaoVale) {
  passos(*this, {kHistoricoCsll});
  // Shows that the history and its flags are in force, with bases of 60,00 + 40,00 = 100. An
  // ASSERT, because the second half proves nothing if this run already gave messages.
  ASSERT_EQ(ValidarDocumento<TDocumentoSaida>(comIcmsFechado(c100Venda()), {csll("60,00"), csll("40,00")}), TMensagens{});
  dados_->SetHistoricoCarregado(false);
  // Remembers where the list ends now, so that the comparison below covers just the messages of
  // the second run.
  size_t inicio = lista_.size();
  // Checks the same document again with the data left by the first run; the one thing changed
  // between the runs is the loaded mark.
  TValidacoes(colecao_.get(), dados_.get()).Valida(*documento_);
  // The same message as in csll_sem_historico, down to the history number 0: neither the flags nor
  // the number of the earlier history may show through.
  EXPECT_EQ(Textos(inicio),
            (TMensagens{{E, "Informados registros de CSLL para Histórico não configurado. Histórico: 0"}}));
}

}  // namespace
