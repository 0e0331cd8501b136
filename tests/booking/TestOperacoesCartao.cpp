// Electronic-payment (and card) operations: one CCRDS record per period and
// participant, each booking rewriting only its own fields.
#include <cstring>

#include "ApoioLancamento.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TabelasPagamento1.h"

namespace {

using namespace apoio_lancamento;

template <class T>
T ler(const std::vector<uint8_t>& r, size_t posicao) {
  T v{};
  std::memcpy(&v, r.data() + posicao, sizeof v);
  return v;
}

constexpr size_t kCC = 132;

class OperacoesCartao : public TesteLancamento {
 protected:
  template <class TMov>
  int32_t Escriturar(std::vector<std::string> linhas, const std::string& erroAnterior = "") {
    linhas.insert(linhas.begin(), linha0000());
    linhas.push_back("|9999|9|");
    lista.clear();
    arquivo = std::make_unique<ArquivoCarregado>(std::move(linhas));
    colecao = std::make_unique<TColecaoMensagens>();
    colecao->SetMensagens(lista);
    if (!erroAnterior.empty()) colecao->AdicionaMensagem(1, erroAnterior, true);
    TMov movimento(arquivo->Registros(), colecao.get(), nullptr);
    movimento.SetDadosLancamento(&dados);
    const int32_t r = movimento.Escriturar();
    movimento.Finalizar();
    return r;
  }
  int32_t Cartoes(std::vector<std::string> linhas) { return Escriturar<TMovimentoOperacaoCartao>(std::move(linhas)); }
  int32_t Pagamentos(std::vector<std::string> linhas, const std::string& erro = "") {
    return Escriturar<TMovimentoPagamentoEletronico>(std::move(linhas), erro);
  }
  ~OperacoesCartao() override { lista.clear(); }
  std::unique_ptr<ArquivoCarregado> arquivo;
  TListaMensagens lista;
  std::unique_ptr<TColecaoMensagens> colecao;
};

const std::string kIP = linha0150QV("IP1", {{4, "33000167000101"}});
const std::string kIT = linha0150QV("IT1", {{4, "11222333000181"}});
std::string linha1601(const std::string& vendas) { return linha("1601", {"IP1", "IT1", vendas, "10,25", "3,5"}); }

TEST_F(OperacoesCartao, ResultadosDoBloco) {
  EXPECT_EQ(Pagamentos({kIP, kIT, linha1601("100")}, "Registro inválido"), resultado::kInvalido);
  EXPECT_FALSE(arquivoExiste(Pasta() + "CCRDS.PD"));
  // Without any 0150 nothing is collected; the block still succeeds.
  EXPECT_EQ(Pagamentos({linha1601("100")}), resultado::kGravado);
  EXPECT_EQ(mensagens(lista, 2), std::vector<std::string>{TMovimentoPagamentoEletronico::kMensagemSucesso});
  EXPECT_EQ(Quantidade("CCRDS.PD", kCC), 0u);
}

// Only FORNEC and CCRDS are opened: a cadastre table KESH holds that the
// blocks never write does not make them wait.
TEST_F(OperacoesCartao, CadastrosQueOBlocoNaoUsaPresosNaoOFazemEsperar) {
  for (const char* t : {"UNMED", "PRDSVN", "PDSTB", "PSAJSN"}) Segurar(t);
  EXPECT_EQ(Cartoes({kIP, linha("1600", {"IP1", "500,5", "20,25"})}), resultado::kGravado);
  EXPECT_EQ(Pagamentos({kIP, kIT, linha1601("100")}), resultado::kGravado);
  EXPECT_EQ(Quantidade("CCRDS.PD", kCC), 1u);
  Soltar();
  Segurar("FORNEC");
  EXPECT_EQ(Cartoes({kIP, linha("1600", {"IP1", "600", "30"})}), resultado::kTabelasNaoAbertas);
  EXPECT_EQ(Pagamentos({kIP, kIT, linha1601("200")}), resultado::kTabelasNaoAbertas);
  EXPECT_DOUBLE_EQ(ler<double>(Registro("CCRDS.PD", kCC, 1), 10), 500.5);
}

TEST_F(OperacoesCartao, PagamentosNosSeusDeslocamentosEReescritos) {
  // Two operations of one institution: one record, the second's totals.
  ASSERT_EQ(Pagamentos({kIP, kIT, linha1601("100"), linha1601("250,75")}), resultado::kGravado);
  ASSERT_EQ(Quantidade("CCRDS.PD", kCC), 1u);
  const auto r = Registro("CCRDS.PD", kCC, 1);
  EXPECT_EQ(r[0], '*');
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(ler<uint32_t>(r, 2), 202405u);
  const uint32_t ip = ler<uint32_t>(r, 6), it = ler<uint32_t>(r, 26);
  EXPECT_NE(ip, 0u);
  EXPECT_NE(it, 0u);
  EXPECT_NE(ip, it);
  EXPECT_EQ(ler<double>(r, 10), 0.0);
  EXPECT_EQ(ler<double>(r, 30), 250.75);
  EXPECT_EQ(ler<double>(r, 38), 10.25);
  EXPECT_EQ(ler<double>(r, 46), 3.5);
  EXPECT_EQ(r[131], '*');
  // Booked again in the period: the same record rewritten.
  ASSERT_EQ(Pagamentos({kIP, kIT, linha1601("100")}), resultado::kGravado);
  ASSERT_EQ(Quantidade("CCRDS.PD", kCC), 1u);
  EXPECT_EQ(ler<double>(Registro("CCRDS.PD", kCC, 1), 30), 100.0);
  // Another period: a record of its own.
  dados.periodo = 202406;
  ASSERT_EQ(Pagamentos({kIP, kIT, linha1601("100")}), resultado::kGravado);
  EXPECT_EQ(Quantidade("CCRDS.PD", kCC), 2u);
}

// The card and payment bookings of one participant and period share a record,
// each rewriting only its own fields and keeping the other's.
TEST_F(OperacoesCartao, CartaoEPagamentoNoMesmoRegistro) {
  ASSERT_EQ(Cartoes({kIP, linha("1600", {"IP1", "500,5", "20,25"})}), resultado::kGravado);
  EXPECT_EQ(mensagens(lista, 2), std::vector<std::string>{TMovimentoOperacaoCartao::kMensagemSucesso});
  ASSERT_EQ(Pagamentos({kIP, kIT, linha1601("100")}), resultado::kGravado);
  ASSERT_EQ(Cartoes({kIP, linha("1600", {"IP1", "600", "30"})}), resultado::kGravado);
  ASSERT_EQ(Quantidade("CCRDS.PD", kCC), 1u);
  const auto r = Registro("CCRDS.PD", kCC, 1);
  EXPECT_EQ(ler<uint32_t>(r, 2), 202405u);
  EXPECT_NE(ler<uint32_t>(r, 6), 0u);
  EXPECT_EQ(ler<double>(r, 10), 600.0);
  EXPECT_EQ(ler<double>(r, 18), 30.0);
  EXPECT_NE(ler<uint32_t>(r, 26), 0u);
  EXPECT_EQ(ler<double>(r, 30), 100.0);
  EXPECT_EQ(ler<double>(r, 38), 10.25);
  EXPECT_EQ(ler<double>(r, 46), 3.5);
  EXPECT_EQ(r[0], '*');
  EXPECT_EQ(r[131], '*');
}

}  // namespace
