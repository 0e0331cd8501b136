// Incomes paid and their retentions, from an income block and from a purchase.
#include <cstring>

#include "ApoioLancamento.h"
#include "TMovimentoRendimentoPago1.h"
#include "TabelasPagamento1.h"

namespace {

using namespace apoio_lancamento;

// Copies byte by byte because the packed records put numbers at unaligned offsets, such as a
// double at 26 or a uint32_t at 35. Nothing checks the range, so posicao + sizeof(T) must fit in
// the record.
template <class T>
T ler(const std::vector<uint8_t>& r, size_t posicao) {
  T v{};
  std::memcpy(&v, r.data() + posicao, sizeof v);
  return v;
}
// Reads up to the first zero byte, so the text must be terminated inside the record.
std::string texto(const std::vector<uint8_t>& r, size_t posicao) {
  return std::string(reinterpret_cast<const char*>(&r[posicao]));
}

// Record sizes in bytes. The closing '*' sits in the last byte, at 502 and 202.
constexpr size_t kRend = 503, kRet = 203;

// The file, the messages and their collection are members so that a test can still read lista
// after Escriturar returns. Each call replaces them, while the tables in Pasta() stay for the next
// booking of the same test.
class RendimentoPago : public TesteLancamento {
 protected:
  // An earlier error enters the collection before the driver is built, which is how a test
  // simulates a file that failed validation. The result is taken before Finalizar and returned
  // after it.
  int32_t Escriturar(std::vector<std::string> linhas, const std::string& erroAnterior = "") {
    linhas.insert(linhas.begin(), linha0000());
    linhas.push_back("|9999|9|");
    lista.clear();
    arquivo = std::make_unique<ArquivoCarregado>(std::move(linhas));
    colecao = std::make_unique<TColecaoMensagens>();
    colecao->SetMensagens(lista);
    if (!erroAnterior.empty()) colecao->AdicionaMensagem(1, erroAnterior, true);
    TMovimentoRendimentoPago movimento(arquivo->Registros(), colecao.get(), nullptr);
    movimento.SetDadosLancamento(&dados);
    const int32_t r = movimento.Escriturar();
    movimento.Finalizar();
    return r;
  }
  // Counts the records whose byte 1 is zero, the mark of a row not deleted. Records are numbered
  // from 1.
  size_t Ativos(const std::string& arquivo, size_t tamanho) const {
    size_t n = 0;
    for (size_t i = 1; i <= Quantidade(arquivo, tamanho); ++i) n += Registro(arquivo, tamanho, i)[1] == 0;
    return n;
  }
  // Runs before the members are destroyed, so the list is emptied while the collection and the
  // file still exist.
  ~RendimentoPago() override { lista.clear(); }
  std::unique_ptr<ArquivoCarregado> arquivo;
  TListaMensagens lista;
  std::unique_ptr<TColecaoMensagens> colecao;
};

const std::string k0150 = linha0150QV("P1", {{4, "33000167000101"}});
// Only the number varies, so two calls with the same number describe the same income and different
// numbers give separate ones.
std::string qv800(const std::string& numero) {
  return "|_QV_800_|P1|2|" + numero + "|10012024|17001|5000,00|1|SCP-9|1100|2200|Pagamento|Sem obs|";
}
// The amounts agree with each other: 1,50% of 5000,00 is 75,00.
std::string qv810(const std::string& tipo) { return "|_QV_810_|" + tipo + "|5000,00|1,50|75,00|2200|561|"; }

TEST_F(RendimentoPago, ResultadosDoBloco) {
  EXPECT_EQ(Escriturar({k0150, qv800("1"), qv810("1")}, "Registro inválido"), resultado::kInvalido);
  EXPECT_FALSE(arquivoExiste(Pasta() + "PGTOSREI.PD"));
  // Each case puts one retention in each of two incomes, so a conflict is found only by looking
  // across the whole file, not within one income.
  const struct {
    const char* tipos[2];
    int32_t resultado;
  } casos[] = {
      {{"2", "5"}, resultado::kExcecao},   // aggregate in one income, PIS/PASEP in the other
      {{"2", "3"}, resultado::kExcecao},
      {{"2", "1"}, resultado::kGravado},   // IR is no part of the aggregate
      {{"2", "X"}, resultado::kGravado},   // no number counts as 0
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Escriturar({k0150, qv800("1"), qv810(c.tipos[0]), qv800("2"), qv810(c.tipos[1])}), c.resultado)
        << c.tipos[1];
    // Type 1 holds the errors and type 2 the successes. Comparing the whole vector also shows that
    // no other message of that type was added.
    if (c.resultado == resultado::kExcecao)
      EXPECT_EQ(mensagens(lista, 1), std::vector<std::string>{TMovimentoRendimentoPago::kMensagemAgregado});
    else
      EXPECT_EQ(mensagens(lista, 2), std::vector<std::string>{"Rendimentos pagos escriturados com sucesso"});
  }
}

// Only FORNEC, PGTOSREI and RETPGTOS are opened: a cadastre table KESH holds
// that the block never writes does not make it wait.
TEST_F(RendimentoPago, CadastrosQueOBlocoNaoUsaPresosNaoOFazemEsperar) {
  for (const char* t : {"UNMED", "PRDSVN", "PDSTB", "PSAJSN"}) Segurar(t);
  EXPECT_EQ(Escriturar({k0150, qv800("1"), qv810("1")}), resultado::kGravado);
  EXPECT_EQ(Quantidade("PGTOSREI.PD", kRend), 1u);
  // The first tables are released so that only RETPGTOS can explain the next result.
  Soltar();
  Segurar("RETPGTOS");
  // Income 2 is new: had the block written it before giving up, the count would be 2. Repeating
  // income 1 would prove nothing, since it is rewritten in place.
  EXPECT_EQ(Escriturar({k0150, qv800("2"), qv810("1")}), resultado::kTabelasNaoAbertas);
  EXPECT_EQ(Quantidade("PGTOSREI.PD", kRend), 1u);
}

TEST_F(RendimentoPago, RendimentoERetencoesNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar({k0150, qv800("123"), qv810("1"), qv810("3"), qv800("124")}), resultado::kGravado);
  ASSERT_EQ(Quantidade("PGTOSREI.PD", kRend), 2u);
  const auto r = Registro("PGTOSREI.PD", kRend, 1);
  EXPECT_EQ(r[0], '*');
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(ler<uint32_t>(r, 2), 1u);
  EXPECT_EQ(ler<uint32_t>(r, 6), 0u);
  EXPECT_EQ(ler<uint32_t>(r, 10), ler<uint32_t>(Registro("FORNEC.PD", 1904, 1), 2));
  // Guards the comparison above, which two zeros would also satisfy.
  EXPECT_NE(ler<uint32_t>(r, 10), 0u);
  // The period comes from the booking data, not from the payment date: the line's 10012024 is
  // stored apart, as 20240110.
  EXPECT_EQ(ler<uint32_t>(r, 14), 202405u);
  EXPECT_EQ(ler<uint32_t>(r, 18), 20240110u);
  EXPECT_EQ(ler<uint32_t>(r, 22), 17001u);
  EXPECT_EQ(ler<double>(r, 26), 5000.0);
  EXPECT_EQ(r[34], 1);
  EXPECT_EQ(ler<uint32_t>(r, 35), 1100u);
  EXPECT_EQ(ler<uint32_t>(r, 39), 2200u);
  EXPECT_EQ(texto(r, 43), "Sem obs");
  EXPECT_EQ(ler<uint32_t>(r, 244), 123u);
  EXPECT_EQ(r[248], 2);
  EXPECT_EQ(texto(r, 249), "Pagamento");
  EXPECT_EQ(ler<uint16_t>(r, 299), 0u);
  EXPECT_EQ(texto(r, 301), "SCP-9");
  EXPECT_EQ(r[502], '*');

  // The income without QV810 has no retention.
  ASSERT_EQ(Quantidade("RETPGTOS.PD", kRet), 2u);
  const auto t = Registro("RETPGTOS.PD", kRet, 2);
  EXPECT_EQ(t[0], '*');
  EXPECT_EQ(ler<uint16_t>(t, 2), 2u);
  EXPECT_EQ(ler<uint32_t>(t, 4), 1u);
  EXPECT_EQ(t[12], 3);
  EXPECT_EQ(t[13], 3);
  EXPECT_EQ(ler<double>(t, 14), 5000.0);
  // The rate is stored as a float; 1.5 has an exact binary form, so plain equality holds.
  EXPECT_EQ(ler<float>(t, 22), 1.5f);
  EXPECT_EQ(ler<double>(t, 26), 75.0);
  EXPECT_EQ(ler<uint32_t>(t, 34), 2200u);
  EXPECT_EQ(ler<uint32_t>(t, 38), 561u);
  EXPECT_EQ(t[202], '*');
}

TEST_F(RendimentoPago, NovaImportacaoRegravaORendimentoESubstituiRetencoes) {
  ASSERT_EQ(Escriturar({k0150, qv800("123"), qv810("1"), qv810("3")}), resultado::kGravado);
  const auto primeiro = Registro("PGTOSREI.PD", kRend, 1);
  ASSERT_EQ(Escriturar({k0150, qv800("123"), qv810("1")}), resultado::kGravado);
  ASSERT_EQ(Quantidade("PGTOSREI.PD", kRend), 1u);
  // Comparing every byte shows the income kept its number and its place.
  EXPECT_EQ(Registro("PGTOSREI.PD", kRend, 1), primeiro);
  // Two retentions from the first booking, now marked deleted, plus the new one make three records
  // with one active.
  EXPECT_EQ(Quantidade("RETPGTOS.PD", kRet), 3u);
  EXPECT_EQ(Ativos("RETPGTOS.PD", kRet), 1u);
  EXPECT_EQ(ler<uint32_t>(Registro("RETPGTOS.PD", kRet, 3), 4), 1u);
}

// The income booked twice with its retentions, then twice without, over
// income and retention tables of some thousands of records: the income found
// and rewritten, the old retentions leave the indexes entry by entry, no
// record file is scanned by a rebuild of its indexes, and the index files end
// as a rebuild writes them.
TEST_F(RendimentoPago, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar({k0150, qv800("123"), qv810("1")}), resultado::kGravado);  // the tables made and indexed
  crescer<TPersistenciaRendimentoPago>(Pasta(), "PGTOSREI", kRend, 3000);
  crescer<TPersistenciaRendimentoPagoRetencao>(Pasta(), "RETPGTOS", kRet, 3000);
  // The order matters: the case without retentions starts with those of the previous case still
  // active, so it has rows to remove.
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
  } casos[] = {
      {"com retencoes", {k0150, qv800("123"), qv810("1"), qv810("3")}},
      {"sem retencoes", {k0150, qv800("123")}},
  };
  duasVezesSemReconstrucao(
      casos, [&](const auto& linhas) { return Escriturar(linhas); },
      [&] {
        indicesComoNumaReconstrucao<TPersistenciaRendimentoPago>(Pasta(), "PGTOSREI", kRend);
        indicesComoNumaReconstrucao<TPersistenciaRendimentoPagoRetencao>(Pasta(), "RETPGTOS", kRet);
      });
}

// The date field after 123 is empty. The second booking must still match the stored income; a
// failed match would append a second record.
TEST_F(RendimentoPago, RendimentoSemDataEncontradoNaNovaImportacao) {
  const std::string semData = "|_QV_800_|P1|2|123||17001|5000,00|1|SCP-9|1100|2200|Pagamento|Sem obs|";
  ASSERT_EQ(Escriturar({k0150, semData}), resultado::kGravado);
  ASSERT_EQ(Escriturar({k0150, semData}), resultado::kGravado);
  EXPECT_EQ(Quantidade("PGTOSREI.PD", kRend), 1u);
}

}  // namespace
