// The index files under a booking's journal: an index held exactly as a
// rebuild writes it costs the journal a description, not its moved bytes, and
// its playback rebuilds it from the restored record file byte for byte.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioTabela.h"
#include "Diario1.h"

namespace {

using namespace apoio_tabela;
using Retrato = std::map<std::string, std::string>;

// Counts the bytes written to the journal.
class AmbienteDiario : public AmbienteTeste {
 public:
  explicit AmbienteDiario(std::string diario) : diario_(std::move(diario)) {}
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd) == diario_) bytesDiario += tamanho;
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  size_t bytesDiario = 0;

 private:
  std::string diario_;
};

class IndiceDiario : public TesteTabela {
 protected:
  // n records of codes spread over the key order (an insert lands amid them)
  // and few texts, so that the text indexes hold long runs of equal keys.
  void Preencher(uint32_t n) {
    std::string registros;
    for (uint32_t k = 0; k < n; ++k) {
      const auto r = registro((k * 7919u) % n * 10, "t" + std::to_string(k % 37), static_cast<uint8_t>(k % 3));
      registros.append(r.begin(), r.end());
    }
    gravarArquivo(Pasta() + "TESTE.PD", registros);
  }
  Retrato Arquivos() const { return retratoPasta(Pasta(), TDiario::kNomeArquivo); }
  std::string Diario() const { return Pasta() + TDiario::kNomeArquivo; }
  // The equal keys of the text index's first run put out of record order, as
  // another writer may leave them; the entries stay a valid index.
  void TrocarIguais() {
    std::string d = lerArquivo(Pasta() + "TESTE.P02");
    ASSERT_GE(d.size(), 8u);
    std::swap_ranges(d.begin(), d.begin() + 4, d.begin() + 4);
    gravarArquivo(Pasta() + "TESTE.P02", d);
  }
  // A booking's changes: a key removed, records inserted amid the others.
  static void Escriturar(TabelaTeste& t) {
    t.SelecionarIndice(1);
    t.Excluir("00000000030");
    t.Inserir(registro(55, "t5", 1), true);
    t.Inserir(registro(15, "t20", 0), true);
  }
};

// One insert into a table of 100000 records: the journal holds the sizes and
// descriptions of its files, not the index tails it moves (some 200 KB each),
// and its playback gives every file back byte for byte, also where the text
// index held equal keys out of record order (then its bytes are kept).
TEST_F(IndiceDiario, InsercaoNaoGuardaOsIndicesNoDiario) {
  const struct {
    const char* caso;
    bool trocarIguais;
    bool pequeno;  // the journal bounded by the change
  } casos[] = {{"índices como uma reconstrução os grava", false, true},
               {"iguais fora da ordem dos registros", true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Preencher(100000);
    TabelaTeste t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
    if (c.trocarIguais) TrocarIguais();
    const Retrato antes = Arquivos();
    AmbienteDiario env(Diario());
    TDiario d(Pasta());
    ASSERT_TRUE(d.Iniciar());
    t.Inserir(registro(500005, "t5", 1), true);
    EXPECT_TRUE(erros(t).empty());
    t.Fechar();
    // The close journals the old bytes, then fails at its first write of an index: played back.
    env.falhas.filtro = Pasta() + "TESTE.P0";
    env.escritas = 0;
    env.falhas.falharNaEscrita = 1;
    EXPECT_FALSE(d.Concluir());
    if (c.pequeno) {
      EXPECT_LT(env.bytesDiario, 4096u);
    } else {
      EXPECT_GT(env.bytesDiario, 100000u * 4);
    }
    EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
    EXPECT_FALSE(arquivoExiste(Diario()));
  }
}

// Index files another program wrote as a rebuild does, accepted by the
// damaged-index check (a search that misses): the booking's insert journals
// their descriptions, not their tails.
TEST_F(IndiceDiario, IndicesDeOutroProgramaConferidosNaoVaoAoDiario) {
  Preencher(100000);
  {
    TabelaTeste outro(Pasta());
    ASSERT_TRUE(outro.Abrir(2));
    outro.Reindexar();
    outro.Fechar();
  }
  // Written again by that program: nothing this process kept of the tables holds.
  gravarArquivo(Pasta() + "TESTE.PD", lerArquivo(Pasta() + "TESTE.PD"));
  TabelaTeste t(Pasta());
  t.SetRefazerIndicesDanificados(true);
  ASSERT_TRUE(t.Abrir(2));
  AmbienteDiario env(Diario());
  TDiario d(Pasta());
  ASSERT_TRUE(d.Iniciar());
  std::array<uint8_t, kTamanho> b{};
  t.SelecionarIndice(1);
  EXPECT_EQ(t.Buscar("00000500005", b), 0);
  t.Inserir(registro(500005, "t5", 1), true);
  EXPECT_TRUE(erros(t).empty());
  t.Fechar();
  EXPECT_TRUE(d.Concluir());
  EXPECT_LT(env.bytesDiario, 4096u);
  EXPECT_EQ(Log().find("Índice danificado refeito"), std::string::npos);
}

// The process ended at any write of the index files of a booking that removes
// a key and inserts records: the playback, which rebuilds the indexes from the
// restored record file, gives every file back byte for byte. Past the last
// write the booking is whole.
TEST_F(IndiceDiario, MorteNasReescritasDosIndicesDesfazPeloDiario) {
  Preencher(3000);
  {
    TabelaTeste t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
  }
  const Retrato antes = Arquivos();
  // The index files as the table's own rebuild left them, known to it.
  auto escriturar = [&](int sairNaEscrita, int& escritas) {
    TabelaTeste t(Pasta());
    if (!t.Abrir(2)) return;
    t.Reindexar();
    AmbienteTeste env;
    env.falhas.filtro = Pasta() + "TESTE.P0";
    env.falhas.sairNaEscrita = sairNaEscrita;
    env.falhas.parteAntesDeSair = 7;  // an entry torn midway
    TDiario d(Pasta());
    if (!d.Iniciar()) return;
    Escriturar(t);
    t.Fechar();
    d.Concluir();
    escritas = env.escritas;
  };
  int escritas = 0;
  escriturar(0, escritas);
  const Retrato depois = Arquivos();
  ASSERT_NE(depois, antes);
  ASSERT_GE(escritas, 3);  // each index written at the close
  for (int n = 1; n <= escritas; ++n) {
    SCOPED_TRACE("morte na escrita " + std::to_string(n) + " de " + std::to_string(escritas));
    for (const auto& [f, conteudo] : antes) gravarArquivo(Pasta() + f, conteudo);
    ASSERT_TRUE(morreNaEscrita([&] {
      int nenhuma = 0;
      escriturar(n, nenhuma);
    }));
    std::string relato;
    ASSERT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Recuperado) << relato;
    EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
  }
}

// Without a rebuilder the playback of a journal that rebuilds indexes fails
// as one that cannot restore a file does: the journal stays, and once the
// rebuilder is back the booking is undone.
TEST_F(IndiceDiario, SemReconstrutorODiarioFica) {
  Preencher(200);
  TabelaTeste t(Pasta());
  ASSERT_TRUE(t.Abrir(2));
  t.Reindexar();
  const Retrato antes = Arquivos();
  TDiario d(Pasta());
  ASSERT_TRUE(d.Iniciar());
  Escriturar(t);
  t.Fechar();
  definirRefazedor(nullptr);
  struct TDevolver {
    ~TDevolver() { registrarRefazedorIndices(); }
  } devolver;
  EXPECT_FALSE(d.Desfazer());
  EXPECT_TRUE(arquivoExiste(Diario()));
  std::string relato;
  EXPECT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Falhou);
  EXPECT_NE(relato.find("não foi possível restaurar '" + Pasta() + "TESTE.P0"), std::string::npos) << relato;
  registrarRefazedorIndices();
  ASSERT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Recuperado) << relato;
  EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
}

}  // namespace
