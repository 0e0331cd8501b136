// The road of a document: prepare, read, complete, history, checks, booking,
// and the result code with the messages it leaves, through scripted bookings
// and checks.
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "PosicoesRegistros1.h"
#include "TDadosBase1.h"
#include "TDocumentoEntradaSped1.h"
#include "TDocumentoSaidaSped1.h"

namespace {

using Eventos = std::vector<std::string>;

// The C100 is the fourth line and the 9999 the fifth; the test with a second header relies on this
// order. The history code defaults to 12, the number that tests then expect to see requested.
std::vector<std::string> arquivoNota(const std::string& indOper, const std::string& historico = "12") {
  return {linha0000(),
          linha0150("P1", "12345678000195"),
          linha0200("A1"),
          montarLinha("C100", 29,
                      {{1, indOper},
                       {posC100::kIND_EMIT, "1"},
                       {posC100::kCOD_PART, "P1"},
                       {posC100::kCOD_MOD, "55"},
                       {posC100::kNUM_DOC, "321"},
                       {posC100::kCHV_NFE, "CHAVE-321"},
                       {posC100::kVL_DOC, "100,00"},
                       {posC100::kHIST_IDE, historico},
                       {posC100::kCFOP, "1102"}}),
          "|9999|5|"};
}

// A purchase that asks to be excluded.
class CompraExcluida : public TDocumentoEntrada {
 public:
  // TDocumento is a virtual base, so the most derived class has to initialise it itself; the
  // arguments that TDocumentoEntrada would pass on to it are ignored here.
  CompraExcluida(const TListaRegistros& r, TColecaoMensagens* m, TDadosBase* b)
      : TDocumento(r, m, b), TDocumentoEntrada(r, m, b) {}
  // This answer turns the usual success code 2 into 9, and no success message is left.
  bool MarcadoExclusao() override { return true; }
};

// Closing and freeing belong to the full road even when Lancar refuses or throws, so those tests
// expect this same list.
const Eventos kCaminhoCompleto = {"Valida", "CriarLancamento", "AbrirArquivos", "Lancar", "FecharArquivos",
                                  "Liberar"};

// Each row pins the result code together with the events, the messages and the pauses, because one
// code can have several causes. Result 6 comes from errors found by the checks, and also from an
// error already set beforehand; in the second case Valida still runs but adds no message.
TEST(Processa, CadaCodigoDeResultadoComSuasMensagens) {
  const struct {
    const char* nome;
    std::string indOper;
    bool venda, exclusao;
    // Runs after the factory and the sleep recorder exist and before the document is built, so it
    // can script the booking and alter the company data or the messages.
    std::function<void(FabricaFalsa&, CenarioDocumento&)> preparar;
    int32_t resultado;
    Eventos eventos;
    std::vector<std::string> mensagens;
    std::vector<int> pausas;
  } casos[] = {
      {"escriturado", "0", false, false, [](FabricaFalsa&, CenarioDocumento&) {}, 2, kCaminhoCompleto,
       {"2 Escriturado com sucesso"}, {}},
      {"historico indisponivel", "0", false, false,
       [](FabricaFalsa&, CenarioDocumento& c) { c.dados.historicoDisponivel = false; }, 5, {}, {}, {}},
      {"validacao com erro", "0", false, false,
       [](FabricaFalsa& f, CenarioDocumento&) { f.errosValidacao = {"CFOP inexistente.", "CST inválido."}; }, 6,
       {"Valida"}, {"1 CFOP inexistente.", "1 CST inválido."}, {}},
      {"erro anterior ao documento", "0", false, false,
       [](FabricaFalsa&, CenarioDocumento& c) { c.mensagens.SetErro(true); }, 6, {"Valida"}, {}, {}},
      {"lancamento recusado", "0", false, false,
       [](FabricaFalsa& f, CenarioDocumento&) {
         // The refusal comes from the booking itself, after the tables were opened, so its message
         // stays and the result is 11.
         f.resultadoLancar = kLancarNaoSobrescrever;
         f.mensagemLancamento = true;
       },
       11, kCaminhoCompleto, {"1 Lançamento conferido não pode ser alterado."}, {}},
      {"compra sem documento a excluir", "0", false, false,
       [](FabricaFalsa& f, CenarioDocumento&) {
         // For a purchase this booking result gives 14, and the list ends empty although the
         // booking was told to leave a message. For the sale in the next row the same booking
         // result counts as success and gives 2.
         f.resultadoLancar = kLancarExclusaoInexistente;
         f.mensagemLancamento = true;
       },
       14, kCaminhoCompleto, {}, {}},
      {"venda com -1 e um registro", "1", true, false,
       [](FabricaFalsa& f, CenarioDocumento&) { f.resultadoLancar = kLancarExclusaoInexistente; }, 2, kCaminhoCompleto,
       {"2 Escriturado com sucesso"}, {}},
      {"tabelas nao abertas", "0", false, false,
       [](FabricaFalsa& f, CenarioDocumento& c) {
         // The earlier warning must be gone at the end. Unlike the inventory, which does not pause
         // in this situation, a document makes one pause of 5000.
         f.abre = false;
         c.mensagens.AdicionaMensagem(0, "Advertência anterior.", true);
       },
       1, {"Valida", "CriarLancamento", "AbrirArquivos", "FecharArquivos", "Liberar"}, {}, {5000}},
      {"escriturado para exclusao", "0", false, true, [](FabricaFalsa&, CenarioDocumento&) {}, 9,
       kCaminhoCompleto, {}, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CenarioDocumento c(arquivoNota(caso.indOper));
    // Constructing the factory installs it; it is passed to nobody. The document is declared after
    // it and after the scenario, so it is destroyed first, while the objects it points to still
    // exist.
    FabricaFalsa fabrica(&c.mensagens);
    SonoGravado sono;
    caso.preparar(fabrica, c);
    std::unique_ptr<TDocumento> d;
    if (caso.exclusao)
      d = c.Criar<CompraExcluida>();
    else if (caso.venda)
      d = c.Criar<TDocumentoSaida>();
    else
      d = c.Criar<TDocumentoEntrada>();
    EXPECT_EQ(d->Processa(), caso.resultado);
    EXPECT_EQ(fabrica.eventos, caso.eventos);
    EXPECT_EQ(c.Mensagens(), caso.mensagens);
    EXPECT_EQ(sono.pausas, caso.pausas);
    // The history is requested once in every row, even in the one that stops with 5, so the
    // request comes before the checks and the booking.
    EXPECT_EQ(c.dados.historicosPedidos, std::vector<int32_t>{12});
    d->Finalizar();
  }
}

// A second header would take over the first document: the file is refused
// before the history, the checks and the booking, whatever the second one is.
TEST(Processa, SegundoCabecalhoRecusaOArquivoAntesDeTudo) {
  // Both kinds of header are tried after a C100, since a second document of another kind has to be
  // refused as well.
  for (const std::string segundo : {"C100", "D100"}) {
    SCOPED_TRACE(segundo);
    std::vector<std::string> linhas = arquivoNota("1");
    linhas.back() = montarLinha(segundo, 29, {{1, "1"}, {posC100::kIND_EMIT, "1"}, {posC100::kNUM_DOC, "322"}});
    linhas.push_back("|9999|6|");
    CenarioDocumento c(linhas);
    FabricaFalsa fabrica(&c.mensagens);
    auto d = c.Criar<TDocumentoSaida>();
    EXPECT_EQ(d->Processa(), 6);
    EXPECT_TRUE(fabrica.eventos.empty());
    // No history was requested, which shows that the refusal happens at reading and not in the
    // later checks.
    EXPECT_TRUE(c.dados.historicosPedidos.empty());
    EXPECT_EQ(c.Mensagens(), std::vector<std::string>{"1 Arquivo com mais de um documento: o registro " + segundo +
                                                      " da linha 5 inicia um segundo documento. Cada arquivo deve "
                                                      "conter um único documento; nada foi escriturado."});
    d->Finalizar();
  }
}

// An empty history field is not skipped: the request is still made, with 0. The number, key and
// CFOP are handed to the message collection, so that messages can be tied to their document.
TEST(Processa, IdentidadeEntregueAsMensagensEHistoricoVazioPedeZero) {
  CenarioDocumento c(arquivoNota("0", ""));
  FabricaFalsa fabrica(&c.mensagens);
  auto d = c.Criar<TDocumentoEntradaSped>();
  EXPECT_EQ(d->Processa(), 2);
  EXPECT_EQ(c.dados.historicosPedidos, std::vector<int32_t>{0});
  EXPECT_EQ(c.mensagens.GetNumeroDocumento(), 321);
  EXPECT_EQ(c.mensagens.GetChaveDocumento(), "CHAVE-321");
  EXPECT_EQ(c.mensagens.GetCFOP(), 1102);
  EXPECT_EQ(c.mensagens.GetTipoLancamento(), 0);
  EXPECT_EQ(fabrica.tipos, std::vector<TTipoLancamento>{TTipoLancamento::EntradaSped});
}

// All four classes get the same file, so the kind of booking depends on the class and not on the
// operation in the C100. Escriturar is called directly, without Processa. Each document is a
// temporary that ends with its statement, and only the factory's record is left to compare.
TEST(Processa, CadaDocumentoPedeSeuLancamento) {
  CenarioDocumento c(arquivoNota("1"));
  FabricaFalsa fabrica(&c.mensagens);
  c.Criar<TDocumentoEntrada>()->Escriturar();
  c.Criar<TDocumentoSaida>()->Escriturar();
  c.Criar<TDocumentoEntradaSped>()->Escriturar();
  c.Criar<TDocumentoSaidaSped>()->Escriturar();
  EXPECT_EQ(fabrica.tipos, (std::vector<TTipoLancamento>{TTipoLancamento::Entrada, TTipoLancamento::Saida,
                                                         TTipoLancamento::EntradaSped, TTipoLancamento::SaidaSped}));
}

// The exception must reach the caller, but not before the tables are closed and the booking freed;
// otherwise a failed booking would leave them open.
TEST(Processa, UmaFalhaNoLancamentoFechaAsTabelasESobe) {
  CenarioDocumento c(arquivoNota("0"));
  FabricaFalsa fabrica(&c.mensagens);
  fabrica.lancarLanca = true;
  auto d = c.Criar<TDocumentoSaidaSped>();
  EXPECT_THROW(d->Processa(), Exception);
  EXPECT_EQ(fabrica.eventos, kCaminhoCompleto);
}

// No factory is made here, and the test relies on none being left over from an earlier one. The
// failure is an exception and not a result code, and it must not leave a success message behind.
TEST(Processa, SemLancamentosInstaladosNadaEEscriturado) {
  CenarioDocumento c(arquivoNota("0"));
  auto d = c.Criar<TDocumentoEntrada>();
  EXPECT_THROW(d->Processa(), Exception);
  EXPECT_TRUE(c.Mensagens().empty());
}

}  // namespace

namespace {

// One purchase and one sale of the family layout, each through the whole road.
TEST(Processa, CompraEVendaDoLeiauteDaFamiliaLidasPorInteiro) {
  // The same note is run as a purchase and as a sale; the operation, the CFOPs and the document
  // class change together.
  for (const std::string indOper : {"0", "1"}) {
    SCOPED_TRACE(indOper);
    CenarioDocumento c({linha0000(), linha0150("P1", "12345678000195"), linha0200("A1"), linha0200("B1"),
                        montarLinha("C100", 29,
                                    {{1, indOper},
                                     {posC100::kIND_EMIT, "0"},
                                     {posC100::kCOD_PART, "P1"},
                                     {posC100::kCOD_MOD, "55"},
                                     {posC100::kNUM_DOC, "55"},
                                     {posC100::kVL_DOC, "330,00"},
                                     {posC100::kVL_MERC, "300,00"},
                                     {posC100::kVL_FRT, "30,00"},
                                     {posC100::kVL_BC_ICMS, "300,00"},
                                     {posC100::kVL_ICMS, "54,00"},
                                     {posC100::kHIST_IDE, "1"},
                                     {posC100::kCFOP, indOper == "0" ? "1102" : "5102"}}),
                        montarLinha("C170", 38,
                                    {{posC170::kNUM_ITEM, "1"},
                                     {posC170::kCOD_ITEM, "A1"},
                                     {posC170::kVL_ITEM, "100,00"},
                                     {posC170::kCFOP, indOper == "0" ? "1101" : "5101"},
                                     {posC170::kVL_BC_ICMS, "100,00"},
                                     {posC170::kALIQ_ICMS, "18,00"},
                                     {posC170::kVL_ICMS, "18,00"},
                                     {posC170::kENQ_PIS_COFINS, "2"}}),
                        montarLinha("C170", 38,
                                    {{posC170::kNUM_ITEM, "2"},
                                     {posC170::kCOD_ITEM, "B1"},
                                     {posC170::kVL_ITEM, "200,00"},
                                     {posC170::kCFOP, indOper == "0" ? "1101" : "5101"},
                                     {posC170::kVL_BC_ICMS, "200,00"},
                                     {posC170::kALIQ_ICMS, "18"},
                                     {posC170::kVL_ICMS, "36,00"},
                                     {posC170::kENQ_PIS_COFINS, "2"}}),
                        "|9999|8|"});
    FabricaFalsa fabrica(&c.mensagens);
    std::unique_ptr<TDocumento> d;
    if (indOper == "0")
      d = c.Criar<TDocumentoEntrada>();
    else
      d = c.Criar<TDocumentoSaida>();
    EXPECT_EQ(d->Processa(), 2);
    EXPECT_EQ(d->GetIND_OPER(), indOper == "0" ? 0 : 1);
    EXPECT_EQ(d->GetNUM_DOC(), 55);
    ASSERT_EQ(d->GetItens()->Count(), 2);
    auto* b1 = static_cast<TItem*>(d->GetItens()->Objects(1));
    // CFOP 1101 gives class 1 and 5101 gives class 4, so both directions of the classification are
    // covered.
    EXPECT_EQ(b1->GetClassificacaoItem(), indOper == "0" ? 1 : 4);
    // Freight is shared by item value: B1 is 200 of the 300 in goods, so it takes 200 / 300 of 30,
    // which is 20.
    EXPECT_DOUBLE_EQ(b1->GetValorFrete(), 20.0);
    // The rates are written "18,00" and "18" and still form a single group, with base 100 + 200 =
    // 300.
    ASSERT_EQ(d->GetDetalhesIcms()->Count(), 1);
    EXPECT_DOUBLE_EQ(d->GetTotalBaseIcmsDetalhes(), 300.0);
    EXPECT_DOUBLE_EQ(d->GetAliquotaIcms(), 18.0);
    // Both items carry code 2, so the whole note falls here: 300 of goods plus 30 of freight.
    EXPECT_DOUBLE_EQ(d->GetAjustePC()->GetValorEnq02(), 330.0);
    EXPECT_EQ(fabrica.tipos, std::vector<TTipoLancamento>{indOper == "0" ? TTipoLancamento::Entrada
                                                                          : TTipoLancamento::Saida});
    d->Finalizar();
  }
}

}  // namespace

namespace {

// Uses the real company data instead of the scripted one, to check that the document's view passes
// on the option, the IPI flag and the city code. Here the IPI flag is set as the number 1 and read
// as true.
TEST(Processa, DadosDaEmpresaVistosPeloDocumento) {
  CenarioDocumento c(arquivoNota("0"));
  // Declared before the document, which keeps a pointer to it, so it outlives the document.
  TDadosBase dados(&c.mensagens);
  dados.SetOpcaoInterligacao(2);
  dados.GetEmpresa()->SetIpi(1);
  dados.GetEmpresa()->SetCodigoIbgeMunicipio("4205407");
  TDocumentoEntrada documento(c.arquivo.Registros(), &c.mensagens, &dados);
  IDadosDocumento& vista = documento.GetDadosDocumento();
  EXPECT_EQ(vista.GetOpcaoInterligacao(), 2u);
  EXPECT_TRUE(vista.GetEmpresaIpi());
  EXPECT_EQ(vista.GetCodigoIbgeMunicipioEmpresa(), "4205407");
  EXPECT_EQ(documento.ClassificarItem(4, 5933), 4);  // option 2: the product type itself

  // Building a document without company data is accepted; the exception comes only when the data
  // is first requested.
  TDocumentoEntrada semDados(c.arquivo.Registros(), &c.mensagens, nullptr);
  EXPECT_THROW(semDados.GetDadosDocumento(), Exception);
}

}  // namespace
