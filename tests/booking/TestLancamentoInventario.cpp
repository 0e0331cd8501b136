// The inventory booking: each date's items and complements written into the
// tables named after the date, replaced as a whole by every import.
#include <sys/stat.h>

#include <cstring>
#include <set>

#include "Arquivos1.h"

#include "ApoioLancamento.h"
#include "PosicoesRegistros1.h"
#include "TInventario1.h"
#include "TLancamentoInventario1.h"

namespace {

using namespace apoio_lancamento;

std::string linhaH010(const std::string& codigo, const std::string& participante) {
  return montarLinha("H010", 11, {{posH010::kCOD_ITEM, codigo},
                                  {posH010::kUNID, "UN"},
                                  {posH010::kQTD, "10,5"},
                                  {posH010::kVL_UNIT, "2,25"},
                                  {posH010::kVL_ITEM, "23,625"},
                                  {posH010::kIND_PROP, "1"},
                                  {posH010::kCOD_PART, participante},
                                  {posH010::kTXT_COMPL, "Em terceiros"},
                                  {posH010::kCOD_CTA, "1.1.3"}});
}

template <class T>
T ler(const std::vector<uint8_t>& r, size_t posicao) {
  T v{};
  std::memcpy(&v, r.data() + posicao, sizeof v);
  return v;
}

class LancamentoInventario : public TesteLancamento {
 protected:
  // Reads the inventory over the lines (0000, 0150 P1, 0200 A1 and B1 ahead) and books it.
  bool Escriturar(std::vector<std::string> linhas) {
    linhas.insert(linhas.begin(), {linha0000(), linha0150QV("P1", {{4, "33000167000101"}}), linha0200QV("A1", "Arroz"),
                                   linha0200QV("B1", "Feijao")});
    linhas.push_back("|9999|9|");
    arquivo = std::make_unique<ArquivoCarregado>(std::move(linhas));
    mensagens.SetMensagens(lista);
    inventario = std::make_unique<TInventario>(arquivo->Registros(), &mensagens, nullptr);
    inventario->Inicializar();
    inventario->LerRegistros();
    TLancamentoInventario lancamento(inventario.get(), &dados);
    const bool r = escriturarBloco(lancamento, &mensagens);
    lista.clear();
    return r;
  }
  std::unique_ptr<ArquivoCarregado> arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  std::unique_ptr<TInventario> inventario;
};

const std::vector<std::string> kDoisTotais = {
    "|H005|31122023|1000,00|01|", linhaH010("A1", "P1"), "|H020|000|100,00|10,00|", "|H020|010|50,00|5,00|",
    linhaH010("B1", ""),          "|H005|01022024|50,00|02|", linhaH010("A1", "P1")};

TEST_F(LancamentoInventario, ItensEComplementosNosSeusDeslocamentos) {
  ASSERT_TRUE(Escriturar(kDoisTotais));
  ASSERT_EQ(Quantidade("IS311223.PD", 124), 2u);
  ASSERT_EQ(Quantidade("IC311223.PD", 128), 2u);
  // A date of seven digits as an integer regains its leading 0.
  ASSERT_EQ(Quantidade("IS010224.PD", 124), 1u);
  EXPECT_EQ(Quantidade("IC010224.PD", 128), 0u);

  const auto a = Registro("IS311223.PD", 124, 1);
  EXPECT_EQ(a[0], '*');
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(ler<uint32_t>(a, 2), 20231231u);
  const uint32_t produto = ler<uint32_t>(a, 6);
  EXPECT_NE(produto, 0u);
  EXPECT_EQ(ler<double>(a, 14), 10.5);
  EXPECT_EQ(ler<double>(a, 22), 2.25);
  EXPECT_EQ(ler<double>(a, 30), 23.625);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[39])), "1.1.3");
  EXPECT_NE(ler<uint32_t>(a, 59), 0u);
  for (size_t p : {38u, 63u, 65u}) EXPECT_EQ(a[p], 1) << p;
  EXPECT_EQ(a[64], 1);
  EXPECT_EQ(ler<double>(a, 66), 0.0);  // the import layout carries no income-tax value
  EXPECT_EQ(a[123], '*');
  std::string memo;
  TPersistenciaInventario itens(Pasta(), "IS311223", 124);
  ASSERT_TRUE(itens.Abrir(TPersistencia::kModoLeituraEscrita));
  ASSERT_TRUE(itens.LerMemo(ler<uint32_t>(a, 10), memo, 100));
  EXPECT_EQ(memo, "Em terceiros");
  itens.Fechar();

  // No participant: code 0; no H020: no complement.
  const auto b = Registro("IS311223.PD", 124, 2);
  EXPECT_EQ(ler<uint32_t>(b, 59), 0u);
  EXPECT_NE(ler<uint32_t>(b, 6), produto);

  const struct {
    size_t n;
    const char* cst;
    double base, icms;
  } complementos[] = {{1, "000", 100.0, 10.0}, {2, "010", 50.0, 5.0}};
  for (const auto& c : complementos) {
    const auto r = Registro("IC311223.PD", 128, c.n);
    EXPECT_EQ(r[0], '*');
    EXPECT_EQ(ler<uint32_t>(r, 2), produto);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[6])), c.cst);
    EXPECT_EQ(ler<double>(r, 11), c.base);
    EXPECT_EQ(ler<double>(r, 19), c.icms);
    EXPECT_EQ(r[27], 1);
    EXPECT_EQ(r[127], '*');
  }
  EXPECT_EQ(Registro("IS010224.PD", 124, 1)[64], 2);
}

TEST_F(LancamentoInventario, NovaImportacaoDaDataSubstituiOInventario) {
  ASSERT_TRUE(Escriturar(kDoisTotais));
  const std::string itens = lerArquivo(Pasta() + "IS311223.PD");
  const std::string complementos = lerArquivo(Pasta() + "IC311223.PD");
  // The same file again: the very same records, nothing appended.
  ASSERT_TRUE(Escriturar(kDoisTotais));
  EXPECT_EQ(lerArquivo(Pasta() + "IS311223.PD"), itens);
  EXPECT_EQ(lerArquivo(Pasta() + "IC311223.PD"), complementos);
  // A smaller inventory of the date leaves only its own records.
  ASSERT_TRUE(Escriturar({"|H005|31122023|10,00|01|", linhaH010("B1", "")}));
  EXPECT_EQ(Quantidade("IS311223.PD", 124), 1u);
  EXPECT_EQ(Quantidade("IC311223.PD", 128), 0u);
  EXPECT_EQ(Quantidade("IS010224.PD", 124), 1u);
}

// An inventory of some hundred items with their complements booked twice:
// the complements go into their emptied table entry by entry and are never
// rebuilt; only the item table, which holds nothing but this inventory's
// items, is rebuilt, once, over them. The index files end as a rebuild
// writes them.
TEST_F(LancamentoInventario, ComplementosNaoRefazemOsIndices) {
  std::vector<std::string> linhas = {"|H005|31122023|1000,00|01|"};
  for (int i = 0; i < 300; ++i) {
    linhas.push_back(linhaH010(i % 2 ? "A1" : "B1", i % 3 ? "" : "P1"));
    linhas.push_back(i % 2 ? "|H020|000|100,00|10,00|" : "|H020|010|50,00|5,00|");
  }
  ASSERT_TRUE(Escriturar(linhas));  // the cadastres made and indexed
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    AmbienteReconstrucoes ambiente;
    ASSERT_TRUE(Escriturar(linhas));
    std::set<std::string> tabelas;
    for (const auto& [tabela, vezes] : ambiente.reconstrucoes) tabelas.insert(tabela);
    EXPECT_EQ(tabelas, std::set<std::string>{"IS311223.PD"});
    indicesComoNumaReconstrucao<TPersistenciaInformacaoComplInventario>(Pasta(), "IC311223", 128);
    indicesComoNumaReconstrucao<TPersistenciaInventario>(Pasta(), "IS311223", 124);
  }
  EXPECT_EQ(Quantidade("IC311223.PD", 128), 300u);
}

// The inventory's own run with the real booking over the test's company data.
class FabricaInventario : public IFabricaEscrituracao {
 public:
  explicit FabricaInventario(IDadosLancamento* d) : dados(d) { definirFabricaEscrituracao(this); }
  ~FabricaInventario() override { definirFabricaEscrituracao(nullptr); }
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento&, TTipoLancamento) override { return nullptr; }
  std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario& i) override {
    return std::make_unique<TLancamentoInventario>(&i, dados);
  }
  std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens*, TDadosBase*) override { return nullptr; }
  IDadosLancamento* dados;
};

TEST_F(LancamentoInventario, TabelaDeUmaDataQueNaoAbreDeixaTudoParaOProximoCiclo) {
  ASSERT_TRUE(Escriturar(kDoisTotais));
  const std::string itens = lerArquivo(Pasta() + "IS311223.PD");
  const std::string complementos = lerArquivo(Pasta() + "IC311223.PD");
  // The second date's complement table cannot open: nothing of the first date is emptied either.
  ASSERT_TRUE(excluirArquivo(Pasta() + "IC010224.PD"));
  ASSERT_EQ(::mkdir((Pasta() + "IC010224.PD").c_str(), 0700), 0);
  FabricaInventario fabrica(&dados);
  arquivo = std::make_unique<ArquivoCarregado>(std::vector<std::string>{
      linha0000(), linha0200QV("B1", "Feijao"), "|H005|31122023|10,00|01|", linhaH010("B1", ""),
      "|H005|01022024|50,00|02|", linhaH010("B1", ""), "|9999|9|"});
  TColecaoMensagens colecao;
  colecao.SetMensagens(lista);
  TInventario driver(arquivo->Registros(), &colecao, nullptr);
  EXPECT_EQ(driver.Escriturar(), resultado::kTabelasNaoAbertas);
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(lerArquivo(Pasta() + "IS311223.PD"), itens);
  EXPECT_EQ(lerArquivo(Pasta() + "IC311223.PD"), complementos);
  lista.clear();
}

TEST(NomeArquivoInventario, DiaMesEAnoComDoisDigitos) {
  const struct {
    const char* data;
    const char* nome;
  } casos[] = {{"31122023", "IS311223"}, {"01022024", "IS010224"}, {"0102202", ""}, {"3112202A", ""}, {"", ""}};
  for (const auto& c : casos) {
    TTotalInventario total;
    total.SetDT_INV(c.data);
    EXPECT_EQ(nomeArquivoInventario("IS", total).value_or(""), c.nome) << c.data;
  }
}

}  // namespace
