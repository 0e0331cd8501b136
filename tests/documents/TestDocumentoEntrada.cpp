// The purchase documents read from small family files: the purchase fields of
// each header and the period they set, the IPI columns of C100, the exclusion
// request and the automatic exclusion of a cancelled document, the QV700 and
// QV800/QV810 registers, the purchase's PIS/COFINS totals, its ICMS-sharing
// rule, and the road to the purchase bookings through the booking seam.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "InstalacaoTeste.h"
#include "TDadosBase1.h"
#include "TDocumentoEntradaSped1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQVA1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"

namespace {

// Builds the purchase header the tests start from; mudancas is laid over the defaults, so a test
// names only the columns it is about. COD_PART P1 matches the 0150 line that arquivo puts in
// front. The usual path is c100 and its child lines into arquivo, the result into a
// CenarioDocumento, and from there a document that is either already read (Ler) or only created
// (Criar).
std::string c100(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC100,
               comValores({{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                           {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "10"}, {"DT_DOC", "04032023"},
                           {"DT_E_S", "05032023"}, {"VL_DOC", "100,00"}, {"HIST_IDE", "1"}, {"CFOP", "1102"}},
                          mudancas));
}

// The classification is a parameter of its own because the PIS/COFINS totals are grouped by it.
// COD_ITEM A1 is the item registered by arquivo.
std::string c170(const std::string& enquadramento, const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170, comValores({{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"VL_ITEM", "100,00"},
                                           {"CFOP", "1102"}, {"ENQ_PIS_COFINS", enquadramento}},
                                          mudancas));
}

// The opening, participant and item lines come first, so P1 and A1 are known before the document
// lines that name them. The closing line carries a fixed 20, however many lines the document has.
std::vector<std::string> arquivo(const std::vector<std::string>& documento) {
  std::vector<std::string> linhas = {linha0000(), linha0150("P1", "12345678000195"), linha0200("A1")};
  linhas.insert(linhas.end(), documento.begin(), documento.end());
  linhas.push_back("|9999|20|");
  return linhas;
}

TEST(DocumentoEntrada, CamposDeCompraDoC100EPeriodo) {
  // The columns get mostly different values, so a reader that takes the wrong column shows up in
  // the checks below.
  CenarioDocumento c(arquivo({c100({{"CFOP_DOC", "1403"}, {"VL_FUNR", "1,10"}, {"VL_BC_ICMS_ST_RET", "2,20"},
                                    {"VL_ICMS_ST_RET", "3,30"}, {"COD_ANT_ICMS_ST", "4"}, {"TIP_ICMS_ST_RET", "2"},
                                    {"VL_BC_DIF_ALIQ_ICMS", "400,00"}, {"ALIQ_DIF_ICMS", "5,00"},
                                    {"VL_DIF_ALIQ_ICMS", "20,00"}, {"CTA_GRAF", "1"}, {"TIP_LCTO", "3"},
                                    {"APUR", "2"}, {"TIP_LCTO_ICMS_ST", "1"}, {"TIP_APU_ICMS_ST", "2"},
                                    {"VL_BC_ICMS_DCIP", "9,00"}, {"ALIQ_ICMS_DCIP", "9,00"}})}));
  // The starting month differs from that of DT_E_S, so the check at the end proves that reading
  // the header replaced it.
  c.dados.periodo = "202301";
  auto d = c.Ler<TDocumentoEntrada>();
  EXPECT_EQ(d->GetCFOP_DOC(), 1403);
  EXPECT_DOUBLE_EQ(d->GetVL_FUNR(), 1.1);
  EXPECT_DOUBLE_EQ(d->GetVL_BC_ICMS_ST_RET(), 2.2);
  EXPECT_DOUBLE_EQ(d->GetVL_ICMS_ST_RET(), 3.3);
  EXPECT_EQ(d->GetCOD_ANT_ICMS_ST(), 4);
  EXPECT_EQ(d->GetTIP_ICMS_ST_RET(), 2);
  EXPECT_DOUBLE_EQ(d->GetVL_BC_DIF_ALIQ_ICMS(), 400.0);
  EXPECT_DOUBLE_EQ(d->GetALIQ_DIF_ICMS(), 5.0);
  EXPECT_DOUBLE_EQ(d->GetVL_DIF_ALIQ_ICMS(), 20.0);
  EXPECT_EQ(d->GetCTA_GRAF(), "1");
  EXPECT_EQ(d->GetTIP_LCTO(), "3");
  EXPECT_EQ(d->GetAPUR(), "2");
  EXPECT_EQ(d->GetIcmsSTEntrada()->GetTIP_LCTO_ICMS_ST(), 1);
  // No reader fills the DCIP values.
  EXPECT_EQ(d->GetVL_BC_ICMS_DCIP(), 0.0);
  EXPECT_EQ(d->GetALIQ_ICMS_DCIP(), 0.0);
  // Only a QV700 line brings this value, and this file has none.
  EXPECT_EQ(d->GetVLR_ICMS_INCID_NAO_CRED(), 0.0);
  EXPECT_EQ(d->GetCOD_ATIV(), "");
  // The period of the company data and of the messages comes from DT_E_S.
  EXPECT_EQ(c.dados.periodo, "202303");
  EXPECT_EQ(c.mensagens.GetPeriodo(), 202303);
}

TEST(DocumentoEntrada, CadaCabecalhoComSeusCamposEPeriodo) {
  // These columns are common to the service, transport and utility headers; comValores merges them
  // with the columns of the individual case.
  const TValoresLinha participante = {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"HIST_IDE", "1"}};
  // The column that sets the period depends on the header: DT_EXE_SERV for A100, DT_A_P for D100
  // and D500, DT_E_S for C100. C500 carries a DT_E_S too but leaves the period alone, and a date
  // that cannot be read gives "-99" instead of keeping the old month.
  const struct {
    const char* nome;
    std::string linha;
    int32_t cfopDocumento;
    bool exclusao;
    std::string periodo;
  } casos[] = {
      {"A100",
       linha(kLeiauteQVA100, comValores(participante, {{"NUM_DOC", "7"}, {"DT_EXE_SERV", "03022023"},
                                                       {"CFOP_DOC", "1933"}, {"COD_ATIV", "0107"},
                                                       {"EXCL_DOC", "1"}, {"CFOP", "1933"}})),
       1933, true, "202302"},
      {"D100",
       linha(kLeiauteQVD100, comValores(participante, {{"COD_MOD", "57"}, {"DT_A_P", "10042023"},
                                                       {"CFOP_DOC", "1352"}, {"EXCL_DOC", "1"}, {"CFOP", "1352"}})),
       1352, true, "202304"},
      {"D500",
       linha(kLeiauteQVD500, comValores(participante, {{"COD_MOD", "21"}, {"DT_A_P", "15052023"},
                                                       {"CFOP_DOC", "1303"}, {"EXCL_DOC", "0"}, {"CFOP", "1303"}})),
       1303, false, "202305"},
      {"C500 deixa o periodo",
       linha(kLeiauteQVC500, comValores(participante, {{"COD_MOD", "06"}, {"DT_E_S", "15062023"},
                                                       {"EXCL_DOC", "1"}, {"CFOP", "1253"}})),
       0, true, "202001"},
      {"data que nao e data", c100({{"DT_E_S", "xx032023"}}), 0, false, "-99"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CenarioDocumento c(arquivo({caso.linha}));
    // No case has a date in 2020-01, so finding 202001 afterwards means that the header did not
    // touch the period.
    c.dados.periodo = "202001";
    auto d = c.Ler<TDocumentoEntrada>();
    EXPECT_EQ(d->GetCFOP_DOC(), caso.cfopDocumento);
    EXPECT_EQ(d->MarcadoExclusao(), caso.exclusao);
    EXPECT_EQ(c.dados.periodo, caso.periodo);
    // The case name also selects the expectation, so renaming the "A100" case would change what is
    // checked.
    EXPECT_EQ(d->GetCOD_ATIV(), std::string(caso.nome) == "A100" ? "0107" : "");
  }
}

TEST(DocumentoEntrada, ColunasDeIpiDoC100) {
  // TDocumento's reader leaves VL_FRT (30) as the exempt value of an IPI
  // company; the purchase adds VL_ICMS_ST_RET (5) and DEVOLUCAO_IPI (2).
  const struct {
    bool ipi, simples;
    double isentas;
  } casos[] = {{true, false, 37.0}, {false, false, 0.0}, {true, true, 30.0}};
  // With IPI and no Simples Nacional the exempt value is 30 + 5 + 2 = 37. Without IPI it is 0, and
  // under Simples Nacional the purchase adds nothing, which leaves 30.
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.ipi) + std::to_string(caso.simples));
    CenarioDocumento c(arquivo({c100({{"VL_FRT", "30,00"}, {"VL_IPI", "7,50"}, {"VL_ICMS_ST_RET", "5,00"},
                                      {"DEVOLUCAO_IPI", "2,00"}})}));
    // The company flags have to be set before LerRegistros, because the reader picks the columns
    // from them.
    c.dados.ipi = caso.ipi;
    c.dados.simplesNacional = caso.simples;
    auto d = c.Criar<TDocumentoEntrada>();
    d->Inicializar();
    d->LerRegistros();
    // VL_IPI lands in this field in the three cases, whatever the flags say.
    EXPECT_DOUBLE_EQ(d->GetIpi()->GetValorIcmsStRetido(), 7.5);
    EXPECT_DOUBLE_EQ(d->GetIpi()->GetValorIsentas(), caso.isentas);
  }
}

TEST(DocumentoEntrada, ExclusaoPedidaOuDeCanceladoDeTerceiro) {
  // Result 9 is an exclusion and 2 a booking. Of the texts tried in EXCL_DOC only "1" asks for
  // exclusion. The automatic exclusion needs three things together: origin system TULK, situation
  // 02 and issuer 1. The last three cases each break one of them and are booked.
  const struct {
    const char* nome;
    const char* exclusao;
    const char* sistema;
    const char* situacao;
    const char* emitente;
    int32_t resultado;
  } casos[] = {
      {"pedida", "1", "QV", "00", "1", 9},
      {"nao pedida", "0", "QV", "00", "1", 2},
      {"vazia", "", "QV", "00", "1", 2},
      {"outro texto", "S", "QV", "00", "1", 2},
      {"cancelado de terceiro do TULK", "", "TULK", "02", "1", 9},
      {"cancelado de terceiro de outro sistema", "", "QV", "02", "1", 2},
      {"cancelado de emissao propria do TULK", "", "TULK", "02", "0", 2},
      {"nao cancelado do TULK", "", "TULK", "00", "1", 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CenarioDocumento c(arquivo(
        {c100({{"EXCL_DOC", caso.exclusao}, {"COD_SIT", caso.situacao}, {"IND_EMIT", caso.emitente}})}));
    c.dados.sistemaOrigem = caso.sistema;
    // The fake is never handed to the document: constructing it is what puts it in place, so it
    // must exist before Processa runs.
    FabricaFalsa fabrica(&c.mensagens);
    auto d = c.Criar<TDocumentoEntrada>();
    EXPECT_EQ(d->Processa(), caso.resultado);
    d->Finalizar();
  }
}

TEST(DocumentoEntrada, PisCofinsDaCompraPorEnquadramentoEPeriodo) {
  // A SPED item (its VL_ICMS is read): 100 - 10 of discount + 5 of ST, VL_ICMS
  // 12; from 2023-05 the ICMS leaves the value.
  const struct {
    const char* enquadramento;
    const char* data;
    const char* valorItem;
    const char* desconto;
    const char* st;
    int32_t codigo;
    double valor;
  } casos[] = {
      {"40", "05042023", "100,00", "10,00", "5,00", 40, 95.0},
      {"40", "05052023", "100,00", "10,00", "5,00", 40, 83.0},
      {"53", "05052023", "100,00", "10,00", "5,00", 53, 83.0},
      {"6", "05042023", "100,00", "10,00", "5,00", 6, 95.0},
      {"30", "05052023", "100,00", "10,00", "5,00", 30, 83.0},
      // A value of 0.0099 is not above the tolerance: it keeps its ICMS.
      {"40", "05052023", "0,0099", "0", "0", 40, 0.01},
  };
  // The unique_ptr keeps the scenario at one address, and the caller holds it for as long as it
  // uses the document read from it.
  auto lerCom = [](const char* enquadramento, const char* data, const char* valorItem, const char* desconto,
                   const char* st) {
    return std::make_unique<CenarioDocumento>(arquivo(
        {c100({{"DT_E_S", data}}), c170(enquadramento, {{"VL_ITEM", valorItem}, {"VL_DESC", desconto},
                                                       {"VL_ICMS_ST", st}, {"VL_ICMS", "12,00"}})}));
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.enquadramento) + " " + caso.data + " " + caso.valorItem);
    auto c = lerCom(caso.enquadramento, caso.data, caso.valorItem, caso.desconto, caso.st);
    auto d = c->Ler<TDocumentoEntradaSped>();
    // Codes from 40 up are kept in the purchase's own totals, the lower ones in the adjustment
    // totals shared with the sale.
    double obtido = caso.codigo >= 40 ? d->GetValorPCNC()->ObterEnquadramento(caso.codigo)
                                      : d->GetAjustePC()->ObterEnquadramento(caso.codigo);
    EXPECT_DOUBLE_EQ(obtido, caso.valor);
  }
  // Code 8 has a total in neither rule; code 40 only in the purchase's.
  auto c = lerCom("8", "05042023", "100,00", "10,00", "5,00");
  auto d = c->Ler<TDocumentoEntradaSped>();
  EXPECT_EQ(d->GetAjustePC()->ObterEnquadramento(8), 0.0);
  // Scanning the whole range shows that code 8 was not added under a neighbouring code; the loop
  // over 1 to 36 does the same for code 40.
  for (int32_t codigo = 40; codigo <= 53; ++codigo) EXPECT_EQ(d->GetValorPCNC()->ObterEnquadramento(codigo), 0.0);
  auto c40 = lerCom("40", "05042023", "100,00", "10,00", "5,00");
  auto d40 = c40->Ler<TDocumentoEntradaSped>();
  EXPECT_EQ(d40->GetValorPCNC()->ObterEnquadramento(41), 0.0);
  for (int32_t codigo = 1; codigo <= 36; ++codigo) EXPECT_EQ(d40->GetAjustePC()->ObterEnquadramento(codigo), 0.0);
}

// Only the participant and the number vary; the remaining columns are constants that the test
// compares one by one. The number is passed as text so that a value that is not numeric can be
// tried.
std::string qv800(const std::string& participante, const std::string& numero) {
  return linha(kLeiauteQV800, {{"REG", "_QV_800_"}, {"COD_PART", participante}, {"TIP_DOC", "2"},
                               {"NUM_DOC", numero}, {"DT_FAT_GER", "15032023"}, {"COD_NAT", "12345"},
                               {"VL_REND_PAG", "1500,50"}, {"ORI_DECIS_JUDIC", "1"}, {"ISNCR_SCP", "12345678000195"},
                               {"COD_CDC", "311"}, {"COD_CCC", "211"}, {"HIS_CONT", "Servico"}, {"OBS", "Obs"}});
}
// The type serves as a marker that shows which QV800 a retention was attached to.
std::string qv810(const std::string& tipo) {
  return linha(kLeiauteQV810, {{"REG", "_QV_810_"}, {"TIP_RET", tipo}, {"VL_RET", "15,00"}});
}

TEST(DocumentoEntrada, RendimentosPagosDaEspecieQueOsTem) {
  // The order of the lines is the point of this file. Type 9 comes before any QV800, types 1 and 3
  // follow document 321, and type 5 follows "12A", so the two payments must end up with two
  // retentions and one.
  CenarioDocumento c(arquivo({c100(), qv810("9"), qv800("P1", "321"), qv810("1"), qv810("3"), qv800("P1", "12A"),
                              qv810("5"), linha(kLeiauteQV700, {{"REG", "_QV_700_"},
                                                                {"VLR_ICMS_INCID_NAO_CRED", "4,25"}})}));
  auto d = c.Ler<TDocumentoEntrada>();
  EXPECT_DOUBLE_EQ(d->GetVLR_ICMS_INCID_NAO_CRED(), 4.25);
  const auto& rendimentos = d->GetRendimentosPagos();
  ASSERT_EQ(rendimentos.size(), 2u);
  // The reference points into a vector owned by the document, so it is valid only while d is
  // alive.
  const TRendimentoPago& r = *rendimentos[0];
  EXPECT_EQ(r.GetCOD_PART(), "P1");
  EXPECT_EQ(r.GetTIP_DOC(), 2);
  EXPECT_EQ(r.GetNUM_DOC(), 321);
  // The file's day-month-year text 15032023 is stored as the number 20230315, which sorts by date.
  EXPECT_EQ(r.GetDT_FAT_GER(), 20230315);
  EXPECT_EQ(r.GetCOD_NAT(), 12345);
  EXPECT_DOUBLE_EQ(r.GetVL_REND_PAG(), 1500.5);
  EXPECT_EQ(r.GetORI_DECIS_JUDIC(), 1);
  EXPECT_EQ(r.GetISNCR_SCP(), "12345678000195");
  EXPECT_EQ(r.GetCOD_CDC(), 311);
  EXPECT_EQ(r.GetCOD_CCC(), 211);
  EXPECT_EQ(r.GetHIS_CONT(), "Servico");
  EXPECT_EQ(r.GetOBS(), "Obs");
  // The retentions of each, in order; the one before any QV800 is dropped.
  ASSERT_EQ(r.GetRetencoes().size(), 2u);
  // The retention is kept as the raw register, so its type is read by the column position in the
  // layout.
  EXPECT_EQ(TComum::CampoTexto(r.GetRetencoes()[1], posicao(kLeiauteQV810, "TIP_RET")), "3");
  EXPECT_EQ(rendimentos[1]->GetNUM_DOC(), 0);  // "12A" is not a number
  EXPECT_EQ(rendimentos[1]->GetRetencoes().size(), 1u);
  // The current payment is the last QV800 read, which is where a following QV810 would be
  // attached.
  EXPECT_EQ(d->GetRendimentoAtual(), rendimentos[1].get());

  // The same registers under model 57 produce no payments: the document kind decides whether they
  // are read.
  CenarioDocumento cte(arquivo({c100({{"COD_MOD", "57"}}), qv800("P1", "1"), qv810("1")}));
  EXPECT_TRUE(cte.Ler<TDocumentoEntrada>()->GetRendimentosPagos().empty());
}

TEST(DocumentoEntrada, DesmembramentoContabilPelaContaDebito) {
  // The debit and credit accounts differ, so the key of the list tells which of them was used.
  auto qv100 = [](const char* debito, const char* valor) {
    return linha(kLeiauteQV100, {{"REG", "_QV_100_"}, {"VL_CONT", valor}, {"COD_CTA_DEB", debito},
                                 {"COD_CTA_CRED", "200"}, {"DESCR", "Parte"}});
  };
  CenarioDocumento c(arquivo({c100(), qv100("0110", "60,00"), qv100("120", "40,00")}));
  auto d = c.Ler<TDocumentoEntrada>();
  TStringList& lista = *d->GetDesmembramentosContabeis();
  ASSERT_EQ(lista.Count(), 2);
  // The key is the account without its leading zero: "0110" becomes "110".
  EXPECT_EQ(lista.Strings(0), "110");
  EXPECT_EQ(lista.Strings(1), "120");
  EXPECT_DOUBLE_EQ(static_cast<TDesmContabil*>(lista.Objects(1))->GetVL_CONT(), 40.0);
  // The total adds both parts: 60 + 40 = 100.
  EXPECT_DOUBLE_EQ(d->GetTotalDesmembramento(), 100.0);
}

TEST(DocumentoEntrada, PartilhaDaCompraSped) {
  // Sharing needs a date from 2016 on, an interstate CFOP that is not a return, and one of the
  // accepted models. The four false cases fail one condition each: CFOP 1102 stays inside the
  // state, 2202 is a return, 65 is not an accepted model, and 31122015 is the last day before the
  // rule.
  const struct {
    const char* nome;
    const char* data;
    const char* modelo;
    const char* cfop;
    bool partilha;
  } casos[] = {
      {"interestadual NF-e", "05012016", "55", "2102", true},
      {"CT-e", "05012016", "57", "2352", true},
      {"modelo 04", "05012016", "04", "2102", true},
      {"dentro do estado", "05012016", "55", "1102", false},
      {"devolucao", "05012016", "55", "2202", false},
      {"NFC-e", "05012016", "65", "2102", false},
      {"antes de 2016", "31122015", "55", "2102", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CenarioDocumento c(arquivo({c100({{"DT_E_S", caso.data}, {"COD_MOD", caso.modelo}, {"CFOP", caso.cfop}}),
                                linha(kLeiauteQVC101, {{"VL_FCP_UF_DEST", "1,00"}, {"VL_ICMS_UF_DEST", "2,00"},
                                                       {"VL_ICMS_UF_REM", "3,00"}})}));
    auto d = c.Ler<TDocumentoEntradaSped>();
    EXPECT_EQ(d->PartilhaIcms(), caso.partilha);
    // Without sharing, the C101 line is still in the file but its 2.00 must not reach the
    // document.
    EXPECT_DOUBLE_EQ(d->GetVL_ICMS_UF_DEST(), caso.partilha ? 2.0 : 0.0);
  }
}

// A booking that looks at the document it books while its tables are open.
class FabricaQueOlha : public FabricaFalsa {
 public:
  using FabricaFalsa::FabricaFalsa;
  // This runs at the moment the booking is requested, so the counts show what the document offers
  // a booking before Finalizar empties it. It then hands over to the fake, which records the type
  // and supplies the booking.
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento& documento, TTipoLancamento tipo) override {
    auto* sped = dynamic_cast<TDocumentoEntradaSped*>(&documento);
    if (sped) {
      itens = sped->GetItens()->Count();
      c120 = sped->GetRegistrosC120().size();
      c110 = sped->GetRegistrosC110()->Count();
      // The number written here is read back after Processa, to show that the booking works on the
      // document's own item and not on a copy. The test on the count protects the access to the
      // first entry.
      if (itens > 0) static_cast<TItemSped*>(sped->GetItens()->Objects(0))->SetNumeroRegistro(41);
    }
    return FabricaFalsa::CriarLancamento(documento, tipo);
  }
  // The start of -1 tells a factory that was never asked from a document with empty lists.
  int itens = -1, c110 = -1;
  size_t c120 = 0;
};

TEST(DocumentoEntrada, CompraSpedAteOLancamento) {
  // The C171 has to follow the C170, because it is attached to the item read last.
  CenarioDocumento c(arquivo({c100({{"CFOP", "2102"}, {"DT_E_S", "05012016"}}),
                              linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto"}}),
                              linha(kLeiauteQVC120, {{"COD_DOC_IMP", "0"}, {"NUM_DOC_IMP", "123"}}),
                              c170("40", {{"CFOP", "2102"}}), linha(kLeiauteQVC171, {{"NUM_TANQUE", "1"}})}));
  FabricaQueOlha fabrica(&c.mensagens);
  auto d = c.Criar<TDocumentoEntradaSped>();
  // Processa takes the created document through reading and booking but does not release it, so
  // the checks below can still look inside; Finalizar is left to the caller.
  EXPECT_EQ(d->Processa(), 2);
  EXPECT_EQ(fabrica.tipos, std::vector<TTipoLancamento>{TTipoLancamento::EntradaSped});
  EXPECT_EQ(fabrica.itens, 1);
  EXPECT_EQ(fabrica.c110, 1);
  EXPECT_EQ(fabrica.c120, 1u);
  auto* item = dynamic_cast<TItemEntradaSped*>(d->GetItens()->Objects(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetNumeroRegistro(), 41);
  EXPECT_EQ(item->GetListaC171().size(), 1u);
  EXPECT_EQ(d->GetItemC171(), item);
  // The date is before 2023-05 and the item has no discount or ST, so the total is the plain 100.
  EXPECT_DOUBLE_EQ(d->GetValorPCNC()->GetValorEnq40(), 100.0);
  EXPECT_EQ(c.Mensagens(), std::vector<std::string>{"2 Escriturado com sucesso"});
  d->Finalizar();
  EXPECT_TRUE(d->GetRegistrosC120().empty());
  EXPECT_EQ(d->GetTransporte(), nullptr);
  EXPECT_EQ(d->GetValorPCNC(), nullptr);
  EXPECT_EQ(d->GetIcmsST(), nullptr);
}

TEST(DocumentoEntrada, DadosDaEmpresaDaCompraVistosPeloDocumento) {
  CenarioDocumento c(arquivo({c100({{"DT_E_S", "05022016"}})}));
  // Here the real company data replaces the scenario's simple fields. It is declared before the
  // document, which keeps a pointer to it.
  TDadosBase dados(&c.mensagens);
  dados.SetCodigoSistemaOrigem(3);
  dados.GetEmpresa()->SetSimplesNacional(1);
  TDocumentoEntrada documento(c.arquivo.Registros(), &c.mensagens, &dados);
  IDadosDocumento& vista = documento.GetDadosDocumento();
  // The document sees the origin system as text: the code 3 set above reads as "TULK".
  EXPECT_EQ(vista.GetSistemaOrigem(), "TULK");
  EXPECT_TRUE(vista.GetEmpresaSimplesNacional());
  // No adjustment codes were loaded into this object, so the lookup has to answer false.
  EXPECT_FALSE(vista.ExisteAjusteIcms("SC10000001"));
  documento.Inicializar();
  documento.LerRegistros();
  // Reading DT_E_S 05022016 writes 201602 into the company data itself; the document's view and
  // the messages must show the same month.
  EXPECT_EQ(dados.GetPeriodo(), 201602);
  EXPECT_EQ(vista.GetPeriodo(), 201602);
  EXPECT_EQ(c.mensagens.GetPeriodo(), 201602);
}

TEST(DocumentoEntrada, CompraSpedSobreOsDadosDaEmpresaGravadosNoKesh) {
  // The company of the test files in a KESH installation, configured for SPED
  // and with one ICMS adjustment code: before 2016-01 a C197 counts only when
  // its code is there.
  InstalacaoTeste instalacao;
  // The company, its parameters and the adjustment code must be on disk before CarregaDados, which
  // reads them.
  instalacao.GravarEmpresa();
  instalacao.Kesh().GravarParametros(instalacao.Kesh().PastaKeshEmpresa("0001"), {{20230101, 1}});
  instalacao.Kesh().GravarAjustes(instalacao.Kesh().PastaKeshBase(), {{"SC10000001", 1}});
  auto c197 = [](const char* ajuste, const char* fcp) {
    return linha(kLeiauteQVC197, {{"COD_AJ", ajuste}, {"COD_ITEM", "A1"}, {"VL_FCP_DEST", fcp}});
  };
  CenarioDocumento c(arquivo({c100({{"DT_E_S", "05122015"}, {"CFOP", "2102"}}), c170("01"),
                              c197("SC10000001", "1,25"), c197("SC99999999", "7,00")}));
  TDadosBase dados(&c.mensagens);
  // The remaining checks depend on this load, so a failure stops the test here and prints the
  // messages collected so far.
  ASSERT_EQ(dados.CarregaDados(c.arquivo.arquivo), resultado::kGravado) << ::testing::PrintToString(c.Mensagens());
  EXPECT_EQ(dados.GetPeriodo(), 202301);  // from the file's 0000
  TDocumentoEntradaSped documento(c.arquivo.Registros(), &c.mensagens, &dados);
  documento.Inicializar();
  documento.LerRegistros();
  // The header's date replaces the month loaded from the 0000, and it is this earlier month that
  // brings the adjustment-code rule into force.
  EXPECT_EQ(dados.GetPeriodo(), 201512);
  EXPECT_FALSE(documento.PartilhaIcms());
  // Only the known code counts: 1.25, and not the 8.25 that both C197 lines would give.
  EXPECT_DOUBLE_EQ(documento.GetVL_FCP_UF_DEST(), 1.25);
  // The refused C197 is also left out of the item's list.
  EXPECT_EQ(static_cast<TItemSped*>(documento.GetItens()->Objects(0))->GetListaC197().size(), 1u);
  documento.Finalizar();
}

}  // namespace
