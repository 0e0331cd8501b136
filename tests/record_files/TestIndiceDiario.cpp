// The index files under a booking's journal: an index held exactly as a
// rebuild writes it costs the journal a description, not its moved bytes, and
// its playback rebuilds it from the restored record file byte for byte.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "ApoioTabela.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

using namespace apoio_tabela;
using Retrato = std::map<std::string, std::string>;

// Counts the bytes written to the journal.
class AmbienteDiario : public AmbienteTeste {
 public:
  explicit AmbienteDiario(std::string diario) : diario_(std::move(diario)) {}
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    // Its entries, not the pads that end a run where a block does before a flush.
    if (CaminhoDe(fd) == diario_ && !(tamanho > 0 && *static_cast<const char*>(dados) == 'P')) bytesDiario += tamanho;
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

// Records appended together, inside a booking (the index files held: each
// tail is written once, after the last record) and outside: every index file
// ends as a rebuild of the record file writes it, also where index 2 held
// equal keys out of record order (the first insert rebuilds), and each record
// gets its own number. Some land amid the others, two on one key, one at the
// end, one deleted; the booking's journal then undoes all of it, byte for byte.
TEST_F(IndiceDiario, RegistrosAcrescentadosJuntosFicamComoUmaReconstrucao) {
  const struct {
    const char* caso;
    bool naEscrituracao;
    bool trocarIguais;
  } casos[] = {{"na escrituração", true, false},
               {"fora da escrituração", false, false},
               {"iguais fora da ordem dos registros", true, true}};
  std::vector<std::vector<uint8_t>> novos = {registro(15, "t5", 1),     registro(29995, "t20", 0),
                                             registro(15, "t5", 0),     registro(5, "a", 2),
                                             registro(900000, "zz", 1), registro(40, "t36", 1)};
  novos.push_back(registro(25, "t1", 0));
  novos.back()[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
  novos.push_back(registro(20005, "t5", 2));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Preencher(3000);
    {
      TabelaTeste t(Pasta());
      ASSERT_TRUE(t.Abrir(2));
      t.Reindexar();
    }
    if (c.trocarIguais) TrocarIguais();
    const Retrato antes = Arquivos();
    TDiario d(Pasta());
    if (c.naEscrituracao) {
      ASSERT_TRUE(d.Iniciar());
    }
    TabelaTeste t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    const std::vector<int32_t> numeros = t.InserirVarios(novos);
    ASSERT_EQ(numeros.size(), novos.size());
    for (size_t i = 0; i < numeros.size(); ++i) EXPECT_EQ(numeros[i], 3001 + static_cast<int32_t>(i));
    EXPECT_TRUE(erros(t).empty());
    // What the table reads back through its indexes before the close.
    std::array<uint8_t, kTamanho> b{};
    t.SelecionarIndice(1);
    EXPECT_NE(t.Buscar("00000029995", b), 0);
    EXPECT_EQ(codigoDe(b), 29995u);
    EXPECT_EQ(t.GetEncontrado(), 3001);
    t.Fechar();
    if (c.naEscrituracao) {
      ASSERT_TRUE(d.Concluir());
    }
    const Retrato escrito = Arquivos();
    {
      TabelaTeste refeita(Pasta());
      ASSERT_TRUE(refeita.Abrir(2));
      refeita.Reindexar();
    }
    EXPECT_TRUE(Arquivos() == escrito) << diferencas(Arquivos(), escrito);
    EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD").size(), (3000 + novos.size()) * kTamanho);
    if (!c.naEscrituracao) continue;
    // The same booking undone by the journal, its records appended together
    // and one by one: every file as before it. A rebuild at the first insert
    // leaves the old bytes of index 2 to the journal, not to a rebuild at its
    // playback.
    for (const bool juntos : {true, false}) {
      SCOPED_TRACE(juntos ? "juntos" : "um a um");
      for (const auto& [f, conteudo] : antes) gravarArquivo(Pasta() + f, conteudo);
      AmbienteTeste env;
      TDiario desfeito(Pasta());
      ASSERT_TRUE(desfeito.Iniciar());
      {
        TabelaTeste u(Pasta());
        ASSERT_TRUE(u.Abrir(2));
        if (juntos)
          u.InserirVarios(novos);
        else
          for (const auto& r : novos) u.Inserir(r, true);
        u.Fechar();
      }
      env.falhas.filtro = Pasta() + "TESTE.P0";
      env.escritas = 0;
      env.falhas.falharNaEscrita = 1;
      EXPECT_FALSE(desfeito.Concluir());
      EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
    }
  }
}

// Bookings of every change a table takes, in orders drawn from fixed seeds:
// inserts one by one and together, removals by key, records rewritten with
// other keys or deleted, memo entries written or bound for an insert, the
// table emptied in place or made anew, a rebuild. Over index files as a rebuild writes them
// and over ones with equal keys out of record order, a close that fails at its
// first write, or a death with a write torn midway, is played back to every
// file as before, byte for byte; completed over a rebuild's files, every index
// is what a rebuild writes.
TEST_F(IndiceDiario, MudancasAoAcasoDesfeitasPeloDiario) {
  enum class Fim { Concluida, Falha, Morte };
  int escritas = 0;  // of the table's files, in the completed close
  // The booking drawn from the seed; the close ended as `fim` asks: a death
  // at one of the writes the completed close made.
  auto escriturar = [&](uint32_t semente, Fim fim) {
    std::mt19937 acaso(semente);
    auto sorteio = [&](uint32_t n) { return static_cast<uint32_t>(acaso() % n); };
    auto novo = [&] {
      return registro(sorteio(6000), "t" + std::to_string(sorteio(40)), static_cast<uint8_t>(sorteio(3)));
    };
    auto chave = [&] {
      char c[12];
      std::snprintf(c, sizeof c, "%011u", sorteio(500) * 10);
      return std::string(c);
    };
    AmbienteTeste env;
    TDiario d(Pasta());
    if (!d.Iniciar()) return false;
    {
      TabelaTeste t(Pasta());
      if (!t.Abrir(2)) return false;
      std::array<uint8_t, kTamanho> b{};
      for (int passo = 0; passo < 8; ++passo) {
        t.SelecionarIndice(1);
        switch (sorteio(9)) {
          case 0:
            t.Inserir(novo(), true);
            break;
          case 6:
            t.GravarMemo(("memo " + std::to_string(sorteio(1000))).c_str());
            break;
          case 7:
            t.ReservarMemo(kCodigo, ("reservado " + std::to_string(sorteio(1000))).c_str());
            t.Inserir(novo(), true);
            break;
          case 8:
            if (const uint32_t vez = sorteio(4); vez == 0)
              t.Esvaziar();
            else if (vez == 1)
              t.Recriar();
            break;
          case 1:
            t.InserirVarios(std::vector<std::vector<uint8_t>>{novo(), novo(), novo()});
            break;
          case 2:
            t.Excluir(chave());
            break;
          case 3:
            if (t.Buscar(chave(), b) != 0) t.RegravarEncontrado(novo());
            break;
          case 4:
            if (t.Buscar(chave(), b) != 0) {
              b[TPersistencia::kPosicaoExcluido] = TPersistencia::kExcluido;
              t.RegravarEncontrado(b);
            }
            break;
          default:
            t.Reindexar();
        }
      }
      t.ReindexarSeNecessario();  // as a booking ends its changes to a table
      if (!erros(t).empty()) return false;
      t.Fechar();
    }
    env.falhas.filtro = Pasta() + "TESTE.P";
    env.escritas = 0;
    if (fim == Fim::Falha) env.falhas.falharNaEscrita = 1;
    if (fim == Fim::Morte) {
      env.falhas.sairNaEscrita = 1 + static_cast<int>(semente % static_cast<uint32_t>(std::max(escritas, 1)));
      env.falhas.parteAntesDeSair = 7;
    }
    const bool ok = d.Concluir() == (fim == Fim::Concluida);
    if (fim == Fim::Concluida) escritas = env.escritas;
    return ok;
  };
  for (const bool trocarIguais : {false, true})
    for (uint32_t semente = 1; semente <= 16; ++semente)
      for (const Fim fim : {Fim::Concluida, Fim::Falha, Fim::Morte}) {
        SCOPED_TRACE(std::string(trocarIguais ? "iguais fora da ordem" : "como uma reconstrução") + ", semente " +
                     std::to_string(semente) +
                     (fim == Fim::Concluida ? ", concluída" : fim == Fim::Falha ? ", falha" : ", morte"));
        if (fim != Fim::Concluida && escritas == 0) continue;  // a close without writes cannot fail at one
        Preencher(500);
        {
          TabelaTeste t(Pasta());
          ASSERT_TRUE(t.Abrir(2));
          t.Reindexar();
        }
        if (trocarIguais) TrocarIguais();
        const Retrato antes = Arquivos();
        if (fim == Fim::Morte) {
          ASSERT_TRUE(morreNaEscrita([&] { escriturar(semente, fim); }));
          std::string relato;
          ASSERT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Recuperado) << relato;
        } else {
          ASSERT_TRUE(escriturar(semente, fim));
        }
        if (fim != Fim::Concluida) {
          EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
        } else if (!trocarIguais) {
          const Retrato escrito = Arquivos();
          TabelaTeste refeita(Pasta());
          ASSERT_TRUE(refeita.Abrir(2));
          refeita.Reindexar();
          refeita.Fechar();
          EXPECT_TRUE(Arquivos() == escrito) << diferencas(Arquivos(), escrito);
        }
      }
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

namespace {

// A booking that appends a record to the table, dead once its files are
// written, before its journal is put to rest.
void acrescentarEMorrer(const std::string& pasta) {
  struct MorteNoRepouso : AmbienteTeste {
    std::string diario;
    int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
      if (diario_forjado::escritaDoRepouso(dados, tamanho, posicao) && CaminhoDe(fd) == diario)
        _exit(AmbienteTeste::TFalhas{}.codigoSaida);
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    }
  } env;
  env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
  env.diario = pasta + TDiario::kNomeArquivo;
  TDiario d(pasta);
  if (!d.Iniciar()) return;
  TabelaTeste t(pasta);
  if (!t.Abrir(2)) return;
  t.Inserir(registro(55, "t5", 1), true);
  t.Fechar();
  d.Concluir();
}

}  // namespace

// The booking's record appended, then another program's behind it, indexed
// by that program: the playback cannot cut the booking's record off, so it
// marks it deleted and takes its entries out of every index, which keep the
// other program's record.
TEST_F(IndiceDiario, RegistroAcrescentadoAntesDeOutroProgramaFicaExcluidoEForaDosIndices) {
  Preencher(20);
  {
    TabelaTeste t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
  }
  ASSERT_TRUE(morreNaEscrita([&] { acrescentarEMorrer(Pasta()); }));
  ASSERT_EQ(lerArquivo(Pasta() + "TESTE.PD").size(), 21 * kTamanho);
  {
    TabelaTeste outro(Pasta());
    ASSERT_TRUE(outro.Abrir(2));
    outro.Inserir(registro(66, "t6", 0), true);
  }
  std::string relato;
  ASSERT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Recuperado) << relato;
  EXPECT_NE(relato.find("marcados como excluídos, por haver outro programa gravado depois deles: TESTE.PD (1)."),
            std::string::npos)
      << relato;
  const std::string registros = lerArquivo(Pasta() + "TESTE.PD");
  ASSERT_EQ(registros.size(), 22 * kTamanho);
  EXPECT_EQ(static_cast<uint8_t>(registros[20 * kTamanho + TPersistencia::kPosicaoExcluido]), TPersistencia::kExcluido);
  EXPECT_NE(static_cast<uint8_t>(registros[21 * kTamanho + TPersistencia::kPosicaoExcluido]), TPersistencia::kExcluido);
  for (const char* indice : {"TESTE.P01", "TESTE.P02", "TESTE.P03"}) {
    SCOPED_TRACE(indice);
    std::vector<uint32_t> e = Entradas(indice);
    EXPECT_EQ(std::count(e.begin(), e.end(), 20u), 0);
    EXPECT_EQ(std::count(e.begin(), e.end(), 21u), 1);
    std::sort(e.begin(), e.end());
    EXPECT_EQ(e.size(), 21u);
    EXPECT_EQ(std::adjacent_find(e.begin(), e.end()), e.end());
  }
}

namespace {

// A journal whose index to rebuild is described with records of 2 GiB, which
// no table has (nor does its booking describe one above the largest KESH
// record): it is not played back and nothing is touched, instead of the
// rebuild taking room for such records and writing the index empty.
TEST_F(IndiceDiario, DescricaoComRegistroMaiorQueOsDaKeshEspera) {
  using diario_forjado::numero;
  Preencher(10);
  {
    TabelaTeste t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
  }
  registrarRefazedorIndices();
  const Retrato antes = Arquivos();
  const auto indice = static_cast<int64_t>(antes.at("TESTE.P01").size());
  ASSERT_GT(indice, 0);
  for (const uint32_t tamanho : {uint32_t{0x7FFFFFFF}, static_cast<uint32_t>(TDiario::kMaiorRegistro + 1)})
    for (const char versao : {5, 6, 7, 8, 9, 10}) {
      SCOPED_TRACE(std::to_string(tamanho) + ", versão " + std::to_string(versao));
      std::string d(1, 2);  // the description's version: its record file named as the journal names it
      numero(d, 8, 4);
      d += "TESTE.PD";
      numero(d, tamanho, 4);
      numero(d, 0, 1);
      numero(d, 0, 2);
      const std::string diario =
          diario_forjado::diario(Pasta(), {{'T', "TESTE.P01", indice, ""}, {'R', "TESTE.P01", 0, d}}, versao);
      gravarArquivo(Diario(), diario);
      std::string relato;
      EXPECT_EQ(recuperarDiario(Pasta(), relato), TRecuperacao::Falhou) << relato;
      EXPECT_EQ(relato, "Diário '" + Diario() +
                            "' não desfeito: a entrada 'R' do arquivo 'TESTE.P01' traz uma descrição do arquivo a "
                            "refazer, que nenhuma escrituração grava." +
                            diario_forjado::kProsseguir);
      EXPECT_TRUE(Arquivos() == antes) << diferencas(Arquivos(), antes);
      EXPECT_EQ(lerArquivo(Diario()), diario);
    }
}

}  // namespace
