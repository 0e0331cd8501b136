// The invoice checks of purchases and sales, and the daily movement summaries
// of SPED sales with their cancelled numbers, through the whole run of checks.
#include <gtest/gtest.h>

#include "ApoioDocumentoSemSped.h"
#include "TCupomFiscal1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaida1.h"
#include "TDocumentoSaidaSped1.h"
#include "TSpedQV1.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"
#include "TTransporte1.h"

using namespace apoio_validacoes;

namespace {

// Runs three groups of documents through the whole set of checks: invoices with their instalments,
// daily summaries with cancelled numbers, and passenger tickets. The invoice cases go through
// ValidarDocumento, which puts a participant and a C100 ahead of their lines; the other two build
// D registers themselves and call Validar. Amounts that no line here supplies, such as retentions,
// are set on the document after it is read. Each test compares the complete list of messages in
// order.
constexpr int32_t E = 1;
constexpr int32_t W = 0;

// Builds REG from the layout's code without its first two characters, so a code QV600 would give
// _QV_600_. The map is taken by value: a REG passed in is overwritten, but the caller's map is
// left as it was.
std::string qv(const TLeiauteRegistro& leiaute, TCampos valores) {
  valores["REG"] = "_QV_" + std::string(leiaute.cabecalho.codigo).substr(2) + "_";
  return linhaCampos(leiaute, valores);
}
// QTD_PARC stays at 1 even where two instalments follow, and those cases expect no message about
// it; what is compared with the document's value is the sum of the instalments.
std::string fatura(const char* tipo, const char* descricao) {
  return qv(kLeiauteQV600, {{"IND_EMIT", "0"}, {"IND_TIT", tipo}, {"DESC_TIT", descricao}, {"NUM_TIT", "D-1"},
                            {"QTD_PARC", "1"}, {"VL_TIT", "100,00"}});
}
// Belongs after the fatura line in filhos, since the lines reach the reader in the order listed.
std::string parcela(const char* numero, const char* valor) {
  return qv(kLeiauteQV610, {{"NUM_PARC", numero}, {"DT_VCTO", "05022023"}, {"VL_PARC", valor}});
}
// Goes through the base class, so it serves purchases and sales alike.
TPasso retencoes(const char* total) {
  return [total](TesteValidacoes&, TDocumento& d) { d.SetTotalRetencoes(total); };
}
// Only for a purchase: on a sale the cast to a reference throws std::bad_cast before any check
// runs.
TPasso funrural(const char* valor) {
  return [valor](TesteValidacoes&, TDocumento& d) { dynamic_cast<TDocumentoEntrada&>(d).SetVL_FUNR(valor); };
}

struct CasoFatura {
  const char* nome;
  bool venda;
  TCampos documento;
  // Placed right after the C100, in this order.
  std::vector<std::string> filhos;
  std::vector<TPasso> passos;
  std::function<void(TesteValidacoes&)> empresa;
  TMensagens esperadas;
};

void PrintTo(const CasoFatura& c, std::ostream* os) { *os << c.nome; }

class Faturas : public TesteValidacoes, public ::testing::WithParamInterface<CasoFatura> {};

TEST_P(Faturas, MensagensDoCaso) {
  const CasoFatura& c = GetParam();
  // Has to come before ValidarDocumento, which writes the participant's line from participanteUf_
  // and the installation from empresa_ and municipios_.
  if (c.empresa) c.empresa(*this);
  passos(*this, c.passos);
  TMensagens m = c.venda ? ValidarDocumento<TDocumentoSaida>(comIcmsFechado(juntar(c100Venda(), c.documento)), c.filhos)
                         : ValidarDocumento<TDocumentoEntrada>(comIcmsFechado(juntar(c100Compra(), c.documento)), c.filhos);
  EXPECT_EQ(m, c.esperadas);
}

const std::string kFaltamFaturas = "Faltam registros de Fatura para Empresa configurada para 'Geração SPED'";
// Ends where the sum goes. The value quoted after it is already net: a sale of 100 with 10
// retained expects 90, so one instalment of 85 is reported.
const std::string kDiferenca =
    "Diferença entre a soma das parcelas do faturamento em relação ao 'Valor Contábil'. Soma Parcelas: ";
// Names P001, the participant that ValidarDocumento always writes, as carrier, so no further 0150
// is needed.
const std::string kVolumes = linhaCampos(kLeiauteQVC160, {{"COD_PART", "P001"}, {"QTD_VOL", "1"}});

// A SPED company of the state given, its participant (and carrier) there too.
void sped(TesteValidacoes& t, const char* uf) {
  t.empresa_.parametroSped = 1;
  t.empresa_.uf = uf;
  // Reaches the 0150 line of P001, which keeps the participant in the company's state.
  t.participanteUf_ = uf;
  // linha0150 gives municipality 4205407 whatever the state, and the default table has that code
  // under SC only, so a company in PR needs an entry of its own.
  t.municipios_.push_back({uf, "9999", "", "MUNICIPIO", "4205407"});
}

// Missing instalments are an error only when three things meet: a SPED company, a state other than
// SC, and TIP_FAT 2. Changing any one of them, as the first four cases do in turn, leaves no
// message. With 10 retained and 5 of Funrural, a purchase of 100 closes on instalments of 80 + 5 =
// 85. Instalments of 60 + 39,99 miss 100 by 0,01 and give a warning.
INSTANTIATE_TEST_SUITE_P(
    Casos, Faturas,
    ::testing::Values(
        CasoFatura{"sem_parcelas_empresa_sem_sped", false, {{"TIP_FAT", "2"}}, {kVolumes}, {}, nullptr, {}},
        CasoFatura{"sem_parcelas_com_sped_fora_de_sc", false, {{"TIP_FAT", "2"}}, {kVolumes}, {},
                   [](TesteValidacoes& t) { sped(t, "PR"); }, {{E, kFaltamFaturas}}},
        CasoFatura{"sem_parcelas_com_sped_em_sc", false, {{"TIP_FAT", "2"}}, {kVolumes}, {},
                   [](TesteValidacoes& t) { sped(t, "SC"); }, {}},
        CasoFatura{"sem_parcelas_fatura_a_vista", false, {{"TIP_FAT", "1"}}, {kVolumes}, {},
                   [](TesteValidacoes& t) { sped(t, "PR"); }, {}},
        CasoFatura{"parcelas_fecham", false, {}, {fatura("00", "Duplicata"), parcela("1", "60,00"), parcela("2", "40,00")},
                   {}, nullptr, {}},
        CasoFatura{"parcelas_nao_fecham", true, {}, {fatura("00", "Duplicata"), parcela("1", "60,00"), parcela("2", "39,99")},
                   {}, nullptr, {{W, kDiferenca + "99,99 - Valor Contábil(Considerando Retenções e Funrural): 100"}}},
        CasoFatura{"parcelas_com_retencao_e_funrural", false, {},
                   {fatura("00", "Duplicata"), parcela("1", "80,00"), parcela("2", "5,00")},
                   {retencoes("10,00"), funrural("5,00")}, nullptr, {}},
        // Funrural counts only on a purchase.
        CasoFatura{"venda_com_retencao", true, {}, {fatura("00", "Duplicata"), parcela("1", "85,00")},
                   {retencoes("10,00")}, nullptr,
                   {{W, kDiferenca + "85 - Valor Contábil(Considerando Retenções e Funrural): 90"}}},
        CasoFatura{"titulo_99_sem_descricao", false, {}, {fatura("99", ""), parcela("1", "100,00")}, {}, nullptr,
                   {{W, "Falta 'Descrição complementar do título de crédito' em Fatura"}}},
        CasoFatura{"titulo_99_com_descricao", false, {}, {fatura("99", "Outro"), parcela("1", "100,00")}, {},
                   nullptr, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A D400 sale of a SPED company with one D410 summary of the numbers given
// and its D411 cancelled numbers.
struct CasoResumo {
  const char* nome;
  // Becomes the NUM_DOC of the D400, the lower end of the range that cancelled numbers must fall
  // in.
  const char* inicial;
  // Becomes the NUM_DOC_FIN of the D410; an empty text is read as 0, so the range is then quoted
  // as 100:0.
  const char* final;
  std::vector<const char*> cancelados;  // one D411 each
  const char* texto;                    // when set, the cancelled text as it is
  TMensagens esperadas;
};

void PrintTo(const CasoResumo& c, std::ostream* os) { *os << c.nome; }

class ResumoDiario : public TesteValidacoes, public ::testing::WithParamInterface<CasoResumo> {};

TEST_P(ResumoDiario, MensagensDoCaso) {
  const CasoResumo& c = GetParam();
  empresa_.parametroSped = 1;
  // The default CFOP table lacks 5357, which both the D400 and the D410 use.
  cfops_.push_back({5357, 0});
  // The amounts agree between the two registers, with 12% of 300,00 giving 36,00, so the messages
  // left come from the cancelled numbers.
  std::vector<std::string> corpo{
      linha0150("P001", "SC"),
      linhaCampos(kLeiauteQVD400, {{"COD_PART", "P001"}, {"COD_MOD", "13"}, {"COD_SIT", "00"}, {"SER", "A"},
                                   {"SUB", "2"}, {"NUM_DOC", c.inicial}, {"DT_DOC", "09012023"}, {"VL_DOC", "300,00"},
                                   {"VL_BC_ICMS", "300,00"}, {"VL_ICMS", "36,00"}, {"HIST_IDE", "5"},
                                   {"CFOP", "5357"}}),
      linhaCampos(kLeiauteQVD410, {{"NUM_DOC_FIN", c.final}, {"CST_ICMS", "000"}, {"CFOP", "5357"},
                                   {"ALIQ_ICMS", "12,00"}, {"VL_OPR", "300,00"}, {"VL_BC_ICMS", "300,00"},
                                   {"VL_ICMS", "36,00"}})};
  for (const char* n : c.cancelados) corpo.push_back(linhaCampos(kLeiauteQVD411, {{"NUM_DOC_CANC", n}}));
  if (c.texto) {
    std::string texto = c.texto;
    // Runs after the registers are read, so the text replaces whatever the D411 lines gave and can
    // hold forms that one number per line cannot, such as an empty piece between commas. The text
    // is copied into the step. When it is null the hook stays empty and Validar skips it.
    antes_ = [texto](TDocumento& d) {
      for (const auto& r : dynamic_cast<TDocumentoSaidaSped&>(d).GetResumosDiarios()) r->SetNUM_DOC_CANC(texto);
    };
  }
  EXPECT_EQ(Validar<TDocumentoSaidaSped>(corpo), c.esperadas);
}

const std::string kUnico =
    "'Documentos Cancelados' do Resumo de Movimento Diário não devem ser informados para um único documento";
const std::string kInvalido = "Valor Inválido para 'Documentos Cancelados' no Resumo de Movimento Diário";
const std::string kSequencia = "Sequência Inválida para 'Documentos Cancelados' no Resumo de Movimento Diário";
// The range is passed as the message prints it, first and last number joined by a colon.
std::string foraDaFaixa(const std::string& numero, const std::string& faixa) {
  return "Número informado em 'Documentos Cancelados' no Resumo de Movimento Diário está fora da faixa de "
         "sequência. Número: " + numero + " - Sequencia: " + faixa;
}

// Numbers may repeat but not go back: 103 twice passes, 103 after 105 does not. With a last number
// of 0 the summary counts as a single document and nothing fits 100:0, so kUnico comes once,
// followed by one range error for each number. With 100 to 100, the cancelled 100 lies inside the
// range and only kUnico is left.
INSTANTIATE_TEST_SUITE_P(
    Casos, ResumoDiario,
    ::testing::Values(
        CasoResumo{"sem_cancelados", "100", "110", {}, nullptr, {}},
        CasoResumo{"cancelados_em_ordem", "100", "110", {"101", "103", "103", "105"}, nullptr, {}},
        CasoResumo{"fora_de_ordem", "100", "110", {"101", "105", "103"}, nullptr, {{E, kSequencia}}},
        CasoResumo{"abaixo_da_faixa", "100", "110", {"99"}, nullptr, {{E, foraDaFaixa("99", "100:110")}}},
        // An invalid entry gives its own error only, not a sequence error
        // for the number before it; read as 0 it is also out of the range.
        CasoResumo{"entrada_nao_numerica", "100", "110", {}, "101,abc",
                   {{E, kInvalido}, {E, foraDaFaixa("0", "100:110")}}},
        CasoResumo{"virgula_final_descartada", "100", "110", {}, "101,102,", {}},
        CasoResumo{"peca_vazia_no_meio", "100", "110", {}, "101,,102", {{E, kInvalido}, {E, foraDaFaixa("0", "100:110")}}},
        CasoResumo{"final_zero", "100", "", {"101", "102"}, nullptr,
                   {{E, kUnico}, {E, foraDaFaixa("101", "100:0")}, {E, foraDaFaixa("102", "100:0")}}},
        CasoResumo{"final_igual_ao_inicial", "100", "100", {"100"}, nullptr, {{E, kUnico}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The tickets of a SPED passenger-transport sale: each origin municipality
// must be known (the last one's is also the document's, checked apart).
class BilhetesPassagem : public TesteValidacoes {};

// The unknown code 4299999 stands in the first ticket register and the known 4205407 in the last,
// because the last one also becomes the document's municipality; swapped, the document's own check
// would come into play. The two registers add up to the D300: 50 + 20 = 70 in value and 6,00 +
// 2,40 = 8,40 in ICMS.
TEST_F(BilhetesPassagem, MunicipioDeOrigemDesconhecido) {
  empresa_.parametroSped = 1;
  cfops_.push_back({5357, 0});
  TMensagens m = Validar<TDocumentoSaidaSped>(
      {linhaCampos(kLeiauteQVD300, {{"COD_MOD", "13"}, {"SER", "A"}, {"NUM_DOC_INI", "1"}, {"NUM_DOC_FIN", "50"},
                                    {"CFOP", "5357"}, {"ALIQ_ICMS", "12,00"}, {"DT_DOC", "09012023"},
                                    {"VL_OPR", "70,00"}, {"VL_BC_ICMS", "70,00"}, {"VL_ICMS", "8,40"},
                                    {"HIST_IDE", "3"}}),
       linhaCampos(kLeiauteQVD370, {{"COD_MUN_ORIG", "4299999"}, {"VL_SERV", "50,00"}, {"QTD_BILH", "5"},
                                    {"VL_BC_ICMS", "50,00"}, {"VL_ICMS", "6,00"}}),
       linhaCampos(kLeiauteQVD310, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "20,00"}, {"VL_BC_ICMS", "20,00"},
                                    {"VL_ICMS", "2,40"}})});
  // A single message is expected, which also shows that the known municipality of the second
  // register is accepted.
  EXPECT_EQ(m, (TMensagens{{E, "'Código IBGE Município Origem - Bilhete Passagem' não encontrado no cadastro de "
                               "Municípios. Código Município: 4299999"}}));
}

}  // namespace
