// The daily fuel movement: movements, tanks and nozzle readings booked into
// the yearly fuel tables, a day booked again replacing its tanks and nozzles.
#include <cstring>

#include "ApoioLancamento.h"
#include "TMovimentoDiarioCombustivel1.h"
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

constexpr size_t kMD = 132, kPT = 132, kVV = 384;

class MovimentoCombustivel : public TesteLancamento {
 protected:
  int32_t Escriturar(std::vector<std::string> linhas, const std::string& erroAnterior = "") {
    linhas.insert(linhas.begin(), linha0000());
    linhas.push_back("|9999|9|");
    lista.clear();
    arquivo = std::make_unique<ArquivoCarregado>(std::move(linhas));
    colecao = std::make_unique<TColecaoMensagens>();
    colecao->SetMensagens(lista);
    if (!erroAnterior.empty()) colecao->AdicionaMensagem(1, erroAnterior, true);
    TMovimentoDiarioCombustivel movimento(arquivo->Registros(), colecao.get(), nullptr);
    movimento.SetDadosLancamento(&dados);
    const int32_t r = movimento.Escriturar();
    movimento.Finalizar();
    return r;
  }
  size_t Ativos(const std::string& arquivo, size_t tamanho) const {
    size_t n = 0;
    for (size_t i = 1; i <= Quantidade(arquivo, tamanho); ++i) n += Registro(arquivo, tamanho, i)[1] == 0;
    return n;
  }
  ~MovimentoCombustivel() override { lista.clear(); }
  std::unique_ptr<ArquivoCarregado> arquivo;
  TListaMensagens lista;
  std::unique_ptr<TColecaoMensagens> colecao;
};

std::string linha1300(const std::string& item, const std::string& data) {
  return linha("1300", {item, data, "1000,5", "200", "1200,5", "300,25", "900,25", "1", "2", "901,25"});
}
std::string linha1310(const std::string& tanque) {
  return linha("1310", {tanque, "500", "100", "600", "150,125", "450", "0,5", "0", "449,5"});
}
std::string linha1320(const std::string& bico) {
  return linha("1320", {bico, "N1", "Troca", "Fulano", "11222333000181", "", "1500,75", "1200,25", "20", "280,5"});
}

const std::vector<std::string> kDia = {linha0200QV("GAS", "Gasolina"), linha1300("GAS", "15032024"),
                                       linha1310("T1"), linha1320("3"), linha1320("4"), linha1310("T2")};

TEST_F(MovimentoCombustivel, ResultadosDoBloco) {
  EXPECT_EQ(Escriturar(kDia, "Registro inválido"), resultado::kInvalido);
  EXPECT_EQ(Quantidade("CMBSMD24.PD", kMD), 0u);
  // Movements ahead of any 0200 are not read; the block still succeeds.
  EXPECT_EQ(Escriturar({linha1300("GAS", "15032024"), linha0200QV("GAS", "Gasolina")}), resultado::kGravado);
  EXPECT_EQ(mensagens(lista, 2),
            std::vector<std::string>{"Movimentação Diária de Combustíveis escriturada com sucesso"});
  EXPECT_EQ(Quantidade("CMBSMD24.PD", kMD), 0u);
}

TEST(MovimentoCombustivelTextos, CadaTextoNaLarguraDoSeuCampoMenosUm) {
  TMovimentoCombustivel m;
  m.SetCOD_ITEM(std::string(60, 'G') + "X");
  m.SetDT_FECH("150320245");
  EXPECT_EQ(m.GetCOD_ITEM(), std::string(60, 'G'));
  EXPECT_EQ(m.GetDT_FECH(), "15032024");
}

TEST_F(MovimentoCombustivel, MovimentoTanquesEBicosNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(kDia), resultado::kGravado);
  ASSERT_EQ(Quantidade("CMBSMD24.PD", kMD), 1u);
  const auto m = Registro("CMBSMD24.PD", kMD, 1);
  EXPECT_EQ(m[0], '*');
  EXPECT_EQ(m[1], 0);
  EXPECT_EQ(ler<uint32_t>(m, 2), 1u);
  EXPECT_EQ(ler<uint32_t>(m, 6), ler<uint32_t>(Registro("PRDSVN.PD", leiaute_prdsvn::kTamanho, 1), 2));
  EXPECT_NE(ler<uint32_t>(m, 6), 0u);
  EXPECT_EQ(ler<uint32_t>(m, 10), 20240315u);
  const double volumes[] = {1000.5, 200, 1200.5, 300.25, 900.25, 1, 2, 901.25};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ler<double>(m, 14 + 8 * i), volumes[i]) << i;
  EXPECT_EQ(m[131], '*');

  ASSERT_EQ(Quantidade("CMBSPT24.PD", kPT), 2u);
  const auto t = Registro("CMBSPT24.PD", kPT, 1);
  EXPECT_EQ(t[0], '*');
  EXPECT_EQ(ler<uint32_t>(t, 2), 1u);
  EXPECT_EQ(ler<uint32_t>(t, 6), 1u);
  EXPECT_EQ(texto(t, 10), "T1");
  const double tanque[] = {500, 100, 600, 150.125, 450, 0.5, 0, 449.5};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ler<double>(t, 25 + 8 * i), tanque[i]) << i;
  EXPECT_EQ(t[131], '*');
  EXPECT_EQ(ler<uint32_t>(Registro("CMBSPT24.PD", kPT, 2), 2), 2u);

  // Both readings under the first tank; the second tank has none.
  ASSERT_EQ(Quantidade("CMBSVV24.PD", kVV), 2u);
  const auto b = Registro("CMBSVV24.PD", kVV, 2);
  EXPECT_EQ(b[0], '*');
  EXPECT_EQ(ler<uint32_t>(b, 2), 1u);
  EXPECT_EQ(ler<uint32_t>(b, 6), 4u);
  EXPECT_EQ(texto(b, 10), "N1");
  EXPECT_EQ(texto(b, 50), "Troca");
  EXPECT_EQ(texto(b, 110), "Fulano");
  EXPECT_EQ(texto(b, 160), "11222333000181");
  EXPECT_EQ(texto(b, 180), "");
  EXPECT_EQ(ler<double>(b, 197), 1500.75);
  EXPECT_EQ(ler<double>(b, 205), 1200.25);
  EXPECT_EQ(ler<double>(b, 213), 20.0);
  EXPECT_EQ(ler<double>(b, 221), 280.5);
  EXPECT_EQ(b[383], '*');
}

TEST_F(MovimentoCombustivel, NovoLancamentoDoDiaSubstituiTanquesEBicos) {
  ASSERT_EQ(Escriturar(kDia), resultado::kGravado);
  const auto primeiro = Registro("CMBSMD24.PD", kMD, 1);
  // The same day again: the movement rewritten in place, the old tanks and readings deleted.
  ASSERT_EQ(Escriturar(kDia), resultado::kGravado);
  ASSERT_EQ(Quantidade("CMBSMD24.PD", kMD), 1u);
  EXPECT_EQ(Registro("CMBSMD24.PD", kMD, 1), primeiro);
  EXPECT_EQ(Quantidade("CMBSPT24.PD", kPT), 4u);
  EXPECT_EQ(Ativos("CMBSPT24.PD", kPT), 2u);
  EXPECT_EQ(Ativos("CMBSVV24.PD", kVV), 2u);
  for (size_t i = 1; i <= 2; ++i) EXPECT_NE(Registro("CMBSVV24.PD", kVV, i)[1], 0) << i;
  EXPECT_EQ(ler<uint32_t>(Registro("CMBSVV24.PD", kVV, 3), 2), 3u);  // under the new first tank
  // Without tanks, the day keeps its movement and loses its tanks and readings.
  ASSERT_EQ(Escriturar({linha0200QV("GAS", "Gasolina"), linha1300("GAS", "15032024")}), resultado::kGravado);
  EXPECT_EQ(Quantidade("CMBSMD24.PD", kMD), 1u);
  EXPECT_EQ(Ativos("CMBSPT24.PD", kPT), 0u);
  EXPECT_EQ(Ativos("CMBSVV24.PD", kVV), 0u);
}

// The day booked twice with its tanks and nozzles, then twice without, over
// tank and nozzle tables of some thousands of records: the old rows leave the
// indexes entry by entry, no record file is scanned by a rebuild of its
// indexes, and the index files end as a rebuild writes them.
TEST_F(MovimentoCombustivel, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar(kDia), resultado::kGravado);  // the tables made and indexed
  crescer<TPersistenciaTanque>(Pasta(), "CMBSPT24", kPT, 3000);
  crescer<TPersistenciaVolumeVenda>(Pasta(), "CMBSVV24", kVV, 3000);
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
  } casos[] = {
      {"com tanques e bicos", kDia},
      {"sem tanques", {linha0200QV("GAS", "Gasolina"), linha1300("GAS", "15032024")}},
  };
  duasVezesSemReconstrucao(
      casos, [&](const auto& linhas) { return Escriturar(linhas); },
      [&] {
        indicesComoNumaReconstrucao<TPersistenciaTanque>(Pasta(), "CMBSPT24", kPT);
        indicesComoNumaReconstrucao<TPersistenciaVolumeVenda>(Pasta(), "CMBSVV24", kVV);
      });
}

TEST_F(MovimentoCombustivel, DoisMovimentosDoMesmoDiaNoArquivoFicamNoSegundo) {
  ASSERT_EQ(Escriturar({linha0200QV("GAS", "Gasolina"), linha1300("GAS", "15032024"), linha1310("T1"),
                        linha1320("3"), linha1300("GAS", "15032024"), linha1310("T2")}),
            resultado::kGravado);
  EXPECT_EQ(Quantidade("CMBSMD24.PD", kMD), 1u);
  ASSERT_EQ(Ativos("CMBSPT24.PD", kPT), 1u);
  EXPECT_EQ(texto(Registro("CMBSPT24.PD", kPT, 2), 10), "T2");
  EXPECT_NE(Registro("CMBSPT24.PD", kPT, 1)[1], 0);
  EXPECT_EQ(Ativos("CMBSVV24.PD", kVV), 0u);
}

// A tank ahead of any movement and a nozzle of a movement without a tank are
// left out with a warning each; the rest is booked.
TEST_F(MovimentoCombustivel, LinhaSemPaiFicaDeForaComAviso) {
  ASSERT_EQ(Escriturar({linha0200QV("GAS", "Gasolina"), linha1310("T0"), linha1300("GAS", "15032024"),
                        linha1320("9"), linha1310("T1"), linha1320("3")}),
            resultado::kGravado);
  const auto avisos = mensagens(lista, 0);
  // Then the product registered; no other warning.
  ASSERT_EQ(avisos.size(), 3u) << ::testing::PrintToString(avisos);
  EXPECT_EQ(avisos[2].rfind("Inserido Produto", 0), 0u) << avisos[2];
  EXPECT_NE(avisos[0].find("1310"), std::string::npos) << avisos[0];
  EXPECT_NE(avisos[1].find("1320"), std::string::npos) << avisos[1];
  EXPECT_EQ(mensagens(lista, 2).size(), 1u);
  EXPECT_EQ(Ativos("CMBSMD24.PD", kMD), 1u);
  EXPECT_EQ(Ativos("CMBSPT24.PD", kPT), 1u);
  EXPECT_EQ(Ativos("CMBSVV24.PD", kVV), 1u);
}

}  // namespace
