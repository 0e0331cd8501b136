// The pump block: the driver's results and the pumps, seals and nozzles
// booked into KESH's pump tables.
#include <sys/stat.h>

#include <cstring>

#include "ApoioLancamento.h"
#include "Arquivos1.h"
#include "TMovimentoBomba1.h"
#include "TabelasCadastro1.h"

namespace {

using namespace apoio_lancamento;

template <class T>
T ler(const std::vector<uint8_t>& r, size_t posicao) {
  T v{};
  std::memcpy(&v, r.data() + posicao, sizeof v);
  return v;
}
std::string texto(const std::vector<uint8_t>& r, size_t posicao) {
  return std::string(reinterpret_cast<const char*>(&r[posicao]));
}

class MovimentoBomba : public TesteLancamento {
 protected:
  // Runs the driver over the lines (0000 and 9999 around them).
  int32_t Escriturar(std::vector<std::string> linhas, const std::string& erroAnterior = "") {
    linhas.insert(linhas.begin(), linha0000());
    linhas.push_back("|9999|9|");
    lista.clear();
    arquivo = std::make_unique<ArquivoCarregado>(std::move(linhas));
    mensagens = std::make_unique<TColecaoMensagens>();
    mensagens->SetMensagens(lista);
    if (!erroAnterior.empty()) mensagens->AdicionaMensagem(1, erroAnterior, true);
    TMovimentoBomba movimento(arquivo->Registros(), mensagens.get(), nullptr);
    movimento.SetDadosLancamento(&dados);
    const int32_t r = movimento.Escriturar();
    movimento.Finalizar();
    return r;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> r;
    for (const auto& m : lista) r.push_back(std::to_string(m->GetTipo()) + " " + m->GetMensagem());
    return r;
  }
  ~MovimentoBomba() override { lista.clear(); }
  std::unique_ptr<ArquivoCarregado> arquivo;
  TListaMensagens lista;
  std::unique_ptr<TColecaoMensagens> mensagens;
};

const std::vector<std::string> kBombas = {
    linha0200QV("GAS", "Gasolina"),
    linha("1350", {"SER 01", "Fabricante A", "Modelo X", "1"}),
    linha("1360", {"LACRE-1", "15032024"}),
    linha("1360", {"LACRE-2", "16032024"}),
    linha("1370", {"3", "GAS", "T1"}),
    linha("1350", {"SÉR-02", "Fabricante B", "Modelo Y", "2"}),
};

TEST_F(MovimentoBomba, ResultadosDoBloco) {
  // An error of the file's validation: nothing read, no table opened.
  EXPECT_EQ(Escriturar(kBombas, "Registro inválido"), resultado::kInvalido);
  EXPECT_FALSE(arquivoExiste(Pasta() + "CMBSBB.PD"));

  // A table that cannot be opened leaves the file for the next cycle, messages emptied.
  ASSERT_EQ(::mkdir((Pasta() + "CMBSLC.PD").c_str(), 0700), 0);
  EXPECT_EQ(Escriturar(kBombas), resultado::kTabelasNaoAbertas);
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(Quantidade("CMBSBB.PD", 260), 0u);
  ASSERT_EQ(::rmdir((Pasta() + "CMBSLC.PD").c_str()), 0);

  // A file without any 0200 books no pump and still reports its success.
  EXPECT_EQ(Escriturar({linha("1350", {"SER 01", "F", "M", "1"})}), resultado::kGravado);
  EXPECT_EQ(Textos(), std::vector<std::string>{"2 Movimentação de Bombas escriturada com sucesso"});
  EXPECT_EQ(Quantidade("CMBSBB.PD", 260), 0u);
}

TEST_F(MovimentoBomba, BombasLacresEBicosNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(kBombas), resultado::kGravado);
  ASSERT_EQ(Quantidade("CMBSBB.PD", 260), 2u);
  const auto b = Registro("CMBSBB.PD", 260, 1);
  EXPECT_EQ(b[0], '*');
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(ler<uint32_t>(b, 2), 1u);
  EXPECT_EQ(texto(b, 6), "SER 01");
  EXPECT_EQ(texto(b, 46), "Fabricante A");
  EXPECT_EQ(texto(b, 116), "Modelo X");
  EXPECT_EQ(b[176], 1);
  EXPECT_EQ(b[259], '*');
  EXPECT_EQ(ler<uint32_t>(Registro("CMBSBB.PD", 260, 2), 2), 2u);

  ASSERT_EQ(Quantidade("CMBSLC.PD", 128), 2u);
  const struct {
    size_t n;
    uint32_t data;
    const char* lacre;
  } lacres[] = {{1, 20240315, "LACRE-1"}, {2, 20240316, "LACRE-2"}};
  for (const auto& c : lacres) {
    const auto r = Registro("CMBSLC.PD", 128, c.n);
    EXPECT_EQ(r[0], '*');
    EXPECT_EQ(ler<uint32_t>(r, 2), 1u);
    EXPECT_EQ(ler<uint32_t>(r, 6), c.data);
    EXPECT_EQ(texto(r, 10), c.lacre);
    EXPECT_EQ(r[127], '*');
  }
  ASSERT_EQ(Quantidade("CMBSBC.PD", 124), 1u);
  const auto n = Registro("CMBSBC.PD", 124, 1);
  EXPECT_EQ(ler<uint32_t>(n, 2), 1u);
  EXPECT_EQ(ler<uint32_t>(n, 6), 3u);
  const auto produto = Registro("PRDSVN.PD", leiaute_prdsvn::kTamanho, 1);
  ASSERT_FALSE(produto.empty());
  EXPECT_NE(ler<uint32_t>(n, 10), 0u);
  EXPECT_EQ(ler<uint32_t>(n, 10), ler<uint32_t>(produto, leiaute_prdsvn::kCodigo.posicao));
  EXPECT_EQ(texto(n, 14), "T1");
  EXPECT_EQ(n[123], '*');
}

TEST_F(MovimentoBomba, NovaImportacaoEncontraCadaBombaESubstituiLacresEBicos) {
  ASSERT_EQ(Escriturar(kBombas), resultado::kGravado);
  const std::string bombas = lerArquivo(Pasta() + "CMBSBB.PD");
  // The same pumps again: found by series (the accented one too), numbers kept.
  ASSERT_EQ(Escriturar(kBombas), resultado::kGravado);
  EXPECT_EQ(lerArquivo(Pasta() + "CMBSBB.PD"), bombas);
  // The old seals and nozzles are marked deleted, the new ones carry the same pump.
  ASSERT_EQ(Quantidade("CMBSLC.PD", 128), 4u);
  for (size_t i = 1; i <= 2; ++i) EXPECT_NE(Registro("CMBSLC.PD", 128, i)[1], 0) << i;
  for (size_t i = 3; i <= 4; ++i) {
    EXPECT_EQ(Registro("CMBSLC.PD", 128, i)[1], 0) << i;
    EXPECT_EQ(ler<uint32_t>(Registro("CMBSLC.PD", 128, i), 2), 1u) << i;
  }
  // A pump now without seals or nozzles keeps its record and loses them.
  ASSERT_EQ(Escriturar({linha0200QV("GAS", "Gasolina"), linha("1350", {"SER 01", "Fabricante A", "Modelo X", "1"}),
                        linha("1350", {"NOVA", "F", "M", "1"})}),
            resultado::kGravado);
  ASSERT_EQ(Quantidade("CMBSBB.PD", 260), 3u);
  EXPECT_EQ(ler<uint32_t>(Registro("CMBSBB.PD", 260, 3), 2), 3u);
  for (size_t i = 1; i <= 4; ++i) EXPECT_NE(Registro("CMBSLC.PD", 128, i)[1], 0) << i;
  for (size_t i = 1; i <= 2; ++i) EXPECT_NE(Registro("CMBSBC.PD", 124, i)[1], 0) << i;
}

// The pumps booked twice with their seals and nozzles, then twice without,
// over seal and nozzle tables of some thousands of records: the old rows
// leave the indexes entry by entry, no record file is scanned by a rebuild of
// its indexes, and the index files end as a rebuild writes them.
TEST_F(MovimentoBomba, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar(kBombas), resultado::kGravado);  // the tables made and indexed
  crescer<TPersistenciaLacre>(Pasta(), "CMBSLC", 128, 3000);
  crescer<TPersistenciaBico>(Pasta(), "CMBSBC", 124, 3000);
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
  } casos[] = {
      {"com lacres e bicos", kBombas},
      {"sem lacres nem bicos", {linha0200QV("GAS", "Gasolina"), linha("1350", {"SER 01", "Fabricante A", "Modelo X", "1"})}},
  };
  duasVezesSemReconstrucao(
      casos, [&](const auto& linhas) { return Escriturar(linhas); },
      [&] {
        indicesComoNumaReconstrucao<TPersistenciaLacre>(Pasta(), "CMBSLC", 128);
        indicesComoNumaReconstrucao<TPersistenciaBico>(Pasta(), "CMBSBC", 124);
      });
}

// Seals and nozzles ahead of any pump are left out with a warning each.
TEST_F(MovimentoBomba, LacreEBicoSemBombaFicamDeForaComAviso) {
  ASSERT_EQ(Escriturar({linha0200QV("GAS", "Gasolina"), linha("1360", {"LACRE-0", "15032024"}),
                        linha("1370", {"1", "GAS", "T1"}), linha("1350", {"SER 01", "F", "M", "1"}),
                        linha("1370", {"3", "GAS", "T1"})}),
            resultado::kGravado);
  const auto avisos = apoio_lancamento::mensagens(lista, 0);
  // Then the product registered; no other warning.
  ASSERT_EQ(avisos.size(), 3u) << ::testing::PrintToString(avisos);
  EXPECT_EQ(avisos[2].rfind("Inserido Produto", 0), 0u) << avisos[2];
  EXPECT_NE(avisos[0].find("1360"), std::string::npos) << avisos[0];
  EXPECT_NE(avisos[1].find("1370"), std::string::npos) << avisos[1];
  EXPECT_EQ(Quantidade("CMBSBB.PD", 260), 1u);
  EXPECT_EQ(Quantidade("CMBSLC.PD", 128), 0u);
  EXPECT_EQ(Quantidade("CMBSBC.PD", 124), 1u);
}

}  // namespace
