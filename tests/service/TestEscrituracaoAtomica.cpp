// A purchase booking is all or nothing: the process ended at any write of the
// booking, a full disk, a failed write or a table of stray bytes leave every
// table of the company as it was before or as the whole booking left it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "AmbienteTeste.h"
#include "AmbienteVigia.h"
#include "ApoioEscrituracao.h"
#include "ApoioServico.h"
#include "ArquivoVenda.h"
#include "Diario1.h"
#include "DiarioForjado.h"
#include "TCatalogoTabelas1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TIniFile1.h"
#include "TPersistencia1.h"
#include "Log1.h"

namespace {

// Every change of the booking, the CHKFILE updates of its closing tables
// among them, finds the journal entries written before it flushed; the
// flushes go by table (a record file, its index files together, the closing
// CHKFILE updates together), not by record. Twice: a new booking, then its
// rewrite over tables and CHKFILE records that are there.
TEST(EscrituracaoAtomica, CadaMudancaEncontraODiarioNoDisco) {
  Compra c;
  for (bool regravada : {false, true}) {
    SCOPED_TRACE(regravada ? "regravada" : "primeira");
    AmbienteVigia env(c.empresa);
    ASSERT_EQ(c.Escriturar(&env), resultado::kGravado);
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    EXPECT_GT(env.descargas, 0);
    // Some 15 tables touched, each with a CHKFILE record: a flush per record
    // rewritten would pass this bound.
    if (regravada) {
      EXPECT_LE(env.descargas, 12);
    }
  }
}

// The watcher that also keeps, in order, the journal's flushes ("descarga")
// and the other files written.
class VigiaEmOrdem : public AmbienteVigia {
 public:
  using AmbienteVigia::AmbienteVigia;
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    if (diarioAtivo() && caminho != Diario()) eventos.push_back(caminho);
    return AmbienteVigia::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  bool SincronizarArquivo(int fd) override {
    if (CaminhoDe(fd) == Diario()) eventos.push_back("descarga");
    return AmbienteVigia::SincronizarArquivo(fd);
  }
  std::vector<std::string> eventos;
};

// A new document's memo entries and its record take one journal flush: the
// record's entries (its file's size, the index bytes its insert moves) are
// flushed with the memos', none between the first memo written and the record.
// Each time the second document of its kind, whose insert finds the indexes
// known and moves entries.
TEST(EscrituracaoAtomica, MemosDoDocumentoVaoComADescargaDoRegistro) {
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
    const char* mestre;
    size_t tamanho;
    int descargas;  // of the whole booking (a known client unchanged is not written over)
  } casos[] = {{"compra", arquivoCompra(), "ENTMV23", leiaute_entmv::kTamanho, 1},
               {"venda", arquivoVenda(), "SAIMV23", leiaute_saimv::kTamanho, 1}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Compra c;
    ASSERT_EQ(c.t.Processar("primeiro.SPEDQV", numerado(caso.linhas, "12")), resultado::kGravado);
    VigiaEmOrdem env(c.empresa);
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    ASSERT_EQ(c.t.Processar("segundo.SPEDQV", numerado(caso.linhas, "4")), resultado::kGravado);
    const std::string mestre = c.empresa + caso.mestre;
    EXPECT_EQ(vivos(mestre + ".PD", caso.tamanho), 2u);
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    const auto& e = env.eventos;
    const auto memo = std::find(e.begin(), e.end(), mestre + ".PM");
    const auto registro = std::find(e.begin(), e.end(), mestre + ".PD");
    ASSERT_NE(memo, e.end());
    ASSERT_NE(registro, e.end());
    ASSERT_LT(memo, registro);
    EXPECT_EQ(std::count(memo, registro, std::string("descarga")), 0);
    // The memos wait for the record's flush instead of taking one of their own.
    EXPECT_LE(env.descargas, caso.descargas);
  }
}

TEST(EscrituracaoAtomica, MorteEmQualquerEscritaDeixaOAntesOuODepois) {
  Compra c;
  const Retrato antes = retrato(c.empresa);
  int escritas = 0;
  Retrato depois;
  {
    AmbienteTeste env;
    ASSERT_EQ(c.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
    depois = retrato(c.empresa);
  }
  ASSERT_GT(escritas, 10);
  ASSERT_NE(antes, depois);
  // Every write in turn up to 120 of them, then an even spread.
  const int passo = std::max(1, escritas / 120);
  int depoisVistos = 0;
  for (int n = 1; n <= escritas; n += passo) {
    SCOPED_TRACE("morte na escrita " + std::to_string(n) + " de " + std::to_string(escritas));
    restaurar(c.empresa, antes);
    pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      AmbienteTeste env;
      env.falhas.sairNaEscrita = n;
      env.falhas.parteAntesDeSair = 7;  // a record torn midway
      c.Escriturar(&env);
      _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    // 0: the child got to its end before write n (the parent's run left it index copies).
    const bool terminou = WEXITSTATUS(estado) == 0;
    if (!terminou) {
      ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
    }
    // What the next start finds, once the journal is played back.
    std::string relato;
    ASSERT_NE(recuperarDiario(c.empresa, relato), TRecuperacao::Falhou) << relato;
    const Retrato agora = retrato(c.empresa);
    const bool eraAntes = agora == antes, eraDepois = agora == depois;
    if (terminou) {
      EXPECT_TRUE(eraDepois) << diferencas(agora, depois);
    }
    EXPECT_TRUE(eraAntes || eraDepois) << "antes: " << diferencas(agora, antes)
                                       << " depois: " << diferencas(agora, depois);
    depoisVistos += eraDepois;
  }
  EXPECT_GT(depoisVistos, 0);  // the last writes come after the booking is whole
  // Killed late, and booked again: the purchase is there once.
  // The last write a child gets to: its run may take a few writes fewer than the parent's.
  int ultima = escritas - 1;
  for (restaurar(c.empresa, antes); c.EscriturarAte(ultima) == 0 && ultima > 1; --ultima) restaurar(c.empresa, antes);
  ASSERT_GT(ultima, escritas / 2);
  ASSERT_EQ(c.Escriturar(), resultado::kGravado);
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
}

}  // namespace

namespace {

// A disk that fills up after any number of bytes, or a write the host
// refuses: nothing of the booking stays, the file waits for a later cycle with
// its message, and once the disk has room it is booked once.
TEST(EscrituracaoAtomica, EscritaQueFalhaDesfazAEscrituracaoEOArquivoEspera) {
  int escritas = 0;
  {
    Compra c;
    AmbienteTeste env;
    ASSERT_EQ(c.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
  }
  struct Caso {
    std::string nome;
    int64_t bytesLivres;
    int falharNaEscrita;
  };
  std::vector<Caso> casos;
  for (int64_t livres = 0; livres <= 64 * 1024; livres += 1536) casos.push_back({"livres " + std::to_string(livres), livres, 0});
  for (int n : {1, 2, escritas / 2, escritas - 1}) casos.push_back({"escrita recusada " + std::to_string(n), -1, n});
  int falhas = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Compra c;
    const Retrato antes = retrato(c.empresa);
    int32_t r;
    {
      AmbienteTeste env;
      env.falhas.bytesLivres = caso.bytesLivres;
      env.falhas.falharNaEscrita = caso.falharNaEscrita;
      r = c.Escriturar(&env);
    }
    if (r == resultado::kGravado) {
      // Room enough for the whole booking: every later size is too.
      EXPECT_GT(caso.bytesLivres, 0);
      EXPECT_EQ(c.Mestres(), 1u);
      continue;
    }
    ++falhas;
    EXPECT_EQ(r, resultado::kTabelasNaoAbertas);
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    const auto erros = textosComErro(c.t);
    ASSERT_FALSE(erros.empty());
    const std::string& e = erros.back();
    EXPECT_TRUE(e.rfind("Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ", 0) == 0 ||
                e.rfind("Escrituração adiada: Não foi possível gravar o diário", 0) == 0)
        << e;
    EXPECT_NE(c.t.inst.Log().find("Escrituração não concluída, arquivo mantido para o próximo ciclo"),
              std::string::npos);
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 1u);
    EXPECT_EQ(c.Itens(), 1u);
  }
  EXPECT_GT(falhas, 6);
}

// Stray bytes at the end of a table (a write cut short by any program): the
// booking is refused with a message naming the table, nothing is appended,
// and the file waits; under a deep installation too, its message cut.
TEST(EscrituracaoAtomica, TabelaComBytesSoltosRecusaAEscrituracao) {
  for (const fs::path& fundo : {fs::path(), fundoLongo()}) {
    for (const char* tabela : {"ENTMV23.PD", "FORNEC.PD"}) {
      SCOPED_TRACE(std::string(tabela) + (fundo.empty() ? "" : " numa instalação funda"));
      Compra c(fundo);
      ASSERT_EQ(c.Escriturar(), resultado::kGravado);
      const std::string caminho = c.empresa + tabela;
      gravarArquivo(caminho, lerArquivo(caminho) + "abc");
      const Retrato antes = retrato(c.empresa);
      EXPECT_EQ(c.Escriturar(), resultado::kTabelasNaoAbertas);
      EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
      const auto erros = textosComErro(c.t);
      ASSERT_FALSE(erros.empty());
      conferirMensagem(erros.back(),
                       "Tabela danificada: o arquivo '" + caminho +
                           "' não tem um número inteiro de registros. O arquivo será processado novamente quando a "
                           "tabela for corrigida.",
                       tabela);
    }
  }
}

// An index file of KESH's that a rebuild would not write (emptied, cut
// mid-entry, entries past the records, all 0xFF, out of key order) hides the
// purchase booked before: the booking of the same file again rebuilds it and
// rewrites the purchase instead of adding it a second time.
TEST(EscrituracaoAtomica, IndiceDanificadoNaoDuplicaODocumento) {
  using Dano = std::function<std::string(std::string)>;
  const Dano vazio = [](std::string) { return std::string(); };
  const Dano cortado = [](std::string b) { return b.substr(0, b.size() - 2); };
  const Dano alem = [](std::string b) {
    for (size_t i = 0; i + 4 <= b.size(); i += 4) b[i + 2] = '\x10';
    return b;
  };
  const Dano ff = [](std::string b) { return std::string(b.size(), '\xff'); };
  const Dano invertido = [](std::string b) {
    std::string r;
    for (size_t i = b.size(); i >= 4; i -= 4) r += b.substr(i - 4, 4);
    return r;
  };
  const struct {
    const char* indice;
    const char* dano;
    const Dano& danificar;
    std::vector<const char*> outros;  // documents booked after the purchase, before the damage
  } casos[] = {{"ENTMV23.P06", "vazio", vazio, {}},
               {"ENTMV23.P06", "entrada cortada", cortado, {}},
               {"ENTMV23.P06", "além dos registros", alem, {}},
               {"ENTMV23.P06", "fora de ordem", invertido, {"45", "7"}},
               {"ENTDIT23.P01", "0xFF", ff, {}},
               {"ENTDIT23.P01", "fora de ordem", invertido, {"45", "7"}},
               {"FORNEC.P02", "entrada cortada", cortado, {}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.indice) + " " + caso.dano);
    Compra c;
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    for (const char* numero : caso.outros)
      ASSERT_EQ(c.t.Processar(std::string(numero) + ".SPEDQV", numerado(arquivoCompra(), numero)), resultado::kGravado);
    const std::string caminho = c.empresa + caso.indice;
    const std::string inteiro = lerArquivo(caminho);
    gravarArquivo(caminho, caso.danificar(inteiro));
    EXPECT_EQ(c.Escriturar(), resultado::kGravado);
    const size_t documentos = 1 + caso.outros.size();
    EXPECT_EQ(c.Mestres(), documentos);
    EXPECT_EQ(c.Itens(), documentos);
    // Rebuilt: one entry per live record.
    EXPECT_EQ(lerArquivo(caminho).size(), 4 * documentos);
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  }
}

// The change-tracking table's index emptied or cut mid-entry: the records of
// the tables a booking changes are found again instead of being added twice.
TEST(EscrituracaoAtomica, IndiceDanificadoDoRastreioNaoDuplicaRegistros) {
  namespace L = leiaute_chkfile;
  for (const char* dano : {"vazio", "entrada cortada"}) {
    SCOPED_TRACE(dano);
    Compra c;
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    const std::string indice = c.empresa + TPersistenciaCheckArquivo::kPasta + "CHKFILE.P01";
    const std::string bytes = lerArquivo(indice);
    gravarArquivo(indice, std::string(dano) == "vazio" ? std::string() : bytes.substr(0, bytes.size() - 2));
    ASSERT_EQ(c.t.Processar("segunda.SPEDQV", numerado(arquivoCompra(), "45")), resultado::kGravado);
    std::set<std::string> textos;
    for (const auto& r : registrosVivos(c.empresa + TPersistenciaCheckArquivo::kPasta + "CHKFILE.PD", L::kTamanho)) {
      const std::string texto = TVisaoRegistro(r).LerTexto(L::kTexto);
      EXPECT_TRUE(textos.insert(texto).second) << texto;
    }
    EXPECT_EQ(lerArquivo(indice).size(), 4 * textos.size());
  }
}

// A file of the tables a new purchase goes into that cannot be opened (a
// folder or a link to itself in its place): the booking is refused or undone
// with its reason instead of waiting silently forever, ending the file as not
// imported or leaving the purchase out of an index or without its texts; once
// the file is back it is booked.
TEST(EscrituracaoAtomica, ArquivoDaTabelaQueNaoAbreRecusaAEscrituracao) {
  const std::string desfeita = "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ";
  const struct {
    const char* arquivo;
    std::string mensagem;  // its start, before the path
    const char* depois;    // after the path
    bool laco = false;     // a link to itself instead of a folder
  } casos[] = {{"ENTMV23.P01", desfeita + "Não foi possível abrir o arquivo '", "' para gravação. Erro: 21"},
               {"ENTMV23.PM", desfeita + "Não foi possível abrir o arquivo '", "' para gravação. Erro: 21"},
               // The index the search reads: a link at its name, never written through.
               {"ENTMV23.P06", desfeita + "Não foi possível abrir o arquivo '", "' para gravação. Erro: 124", true},
               {"ENTMV23.PD", "Tabela inacessível: o arquivo '", "' não pode ser aberto para gravação. Erro: 21"},
               {"FORNEC.PD", "Tabela inacessível: o arquivo '", "' não pode ser aberto para gravação. Erro: 21"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.arquivo);
    Compra c;
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    const std::string caminho = c.empresa + caso.arquivo;
    const std::string bytes = lerArquivo(caminho);
    fs::remove(caminho);
    if (caso.laco) {
      fs::create_symlink(caso.arquivo, caminho);
    } else {
      fs::create_directory(caminho);
    }
    const Retrato antes = retrato(c.empresa);
    const std::string segunda = numerado(arquivoCompra(), "45");
    EXPECT_EQ(c.t.Processar("segunda.SPEDQV", segunda), resultado::kTabelasNaoAbertas);
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    const auto erros = textosComErro(c.t);
    ASSERT_FALSE(erros.empty());
    EXPECT_EQ(erros.back().rfind(caso.mensagem + caminho + caso.depois, 0), 0u) << erros.back();
    fs::remove(caminho);
    gravarArquivo(caminho, bytes);
    EXPECT_EQ(c.t.Processar("segunda.SPEDQV", segunda), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 2u);
  }
}

}  // namespace

namespace {

// The table's first record copied `copias` times, each under its own booking
// number (and document number) from `primeiro`, and its indexes rebuilt.
void multiplicar(TPersistencia& t, uint32_t copias, uint32_t primeiro, const TCampoU32& lancamento,
                 const TCampoU32* numero) {
  ASSERT_TRUE(t.Abrir(2));
  ASSERT_TRUE(t.Posicionar(0));
  ASSERT_TRUE(t.Ler());
  std::vector<uint8_t> r(t.GetRegistro().begin(), t.GetRegistro().end());
  for (uint32_t i = 0; i < copias; ++i) {
    TImagemRegistro g(r);
    g.U32(lancamento, primeiro + i);
    if (numero) g.U32(*numero, primeiro + i);
    t.Inserir(r, false);
  }
  t.Reindexar();
  t.Fechar();
}

// The master and item tables rebuilt by this process, as a booking before
// leaves them: known to the next booking's tables.
void conhecer(const std::string& empresa) {
  TPersistenciaEntrada mestres(empresa, "ENTMV23");
  TPersistenciaDetalItemEntrada itens(empresa, "ENTDIT23");
  for (TPersistencia* t : {static_cast<TPersistencia*>(&mestres), static_cast<TPersistencia*>(&itens)}) {
    ASSERT_TRUE(t->Abrir(2));
    t->Reindexar();
    t->Fechar();
  }
}

// Keeps what is written to the company's journal.
class AmbienteDiario : public AmbienteTeste {
 public:
  explicit AmbienteDiario(std::string diario) : diario_(std::move(diario)) {}
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd) == diario_) escrito.append(static_cast<const char*>(dados), tamanho);
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  std::string escrito;

 private:
  std::string diario_;
};

// A purchase booked into master and item tables of 3000 bookings, the process
// ended at index writes of the booking drawn with a fixed seed: the playback
// rebuilds the indexes that the booking did not journal (the master's, whose
// entries its insert moves) from their restored record files, and every
// table, index and memo is as before, byte for byte.
TEST(EscrituracaoAtomica, MorteNasReescritasDosIndicesDeTabelasGrandes) {
  Compra c;
  ASSERT_EQ(c.t.Processar("primeiro.SPEDQV", numerado(arquivoCompra(), "12")), resultado::kGravado);
  {
    TPersistenciaEntrada mestres(c.empresa, "ENTMV23");
    multiplicar(mestres, 3000, 100000, leiaute_entmv::kLancamento, &leiaute_entmv::kNUM_DOC);
    TPersistenciaDetalItemEntrada itens(c.empresa, "ENTDIT23");
    multiplicar(itens, 3000, 100000, leiaute_entdit::kLancamento, nullptr);
  }
  const Retrato antes = retrato(c.empresa);
  const std::string arquivo = numerado(arquivoCompra(), "4");
  // Index writes counted, the process ended at write n (none: 0).
  auto escriturar = [&](AmbienteTeste& env, int n) {
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.filtro = ".P0";
    env.falhas.semSincronizar = true;
    env.falhas.sairNaEscrita = n;
    env.falhas.parteAntesDeSair = 7;  // an entry torn midway
    return c.t.Processar("segundo.SPEDQV", arquivo);
  };
  int escritas = 0;
  {
    conhecer(c.empresa);
    AmbienteDiario env(c.empresa + TDiario::kNomeArquivo);
    ASSERT_EQ(escriturar(env, 0), resultado::kGravado);
    escritas = env.escritas;
    // The master's moved entries were not journaled: its index is rebuilt on playback.
    const std::string indice = "ENTMV23.P02";  // named relative to the journal's folder
    std::string refazer(1, 'R');
    for (int i = 0; i < 4; ++i) refazer.push_back(static_cast<char>((indice.size() >> (8 * i)) & 0xFF));
    EXPECT_NE(env.escrito.find(refazer + indice), std::string::npos);
  }
  ASSERT_GT(escritas, 4);
  std::mt19937 sorteio(48);
  for (int vez = 0; vez < 6; ++vez) {
    const int n = 1 + static_cast<int>(sorteio() % static_cast<unsigned>(escritas));
    SCOPED_TRACE("morte na escrita " + std::to_string(n) + " de " + std::to_string(escritas));
    restaurar(c.empresa, antes);
    ASSERT_TRUE(morreNaEscrita([&] {
      conhecer(c.empresa);
      AmbienteTeste env;
      escriturar(env, n);
    }));
    std::string relato;
    ASSERT_EQ(recuperarDiario(c.empresa, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_TRUE(retrato(c.empresa) == antes) << diferencas(retrato(c.empresa), antes);
  }
}

}  // namespace
