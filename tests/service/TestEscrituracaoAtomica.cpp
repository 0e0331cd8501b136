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

namespace fs = std::filesystem;
using Retrato = std::map<std::string, std::string>;

Retrato retrato(const std::string& pasta) { return retratoPasta(pasta, TDiario::kNomeArquivo); }

void restaurar(const std::string& pasta, const Retrato& r) {
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.is_regular_file() && !r.count(e.path().filename().string())) fs::remove(e.path());
  for (const auto& [nome, bytes] : r) gravarArquivo(fs::path(pasta) / nome, bytes);
}

size_t vivos(const std::string& arquivo, size_t tamanho) { return registrosVivos(arquivo, tamanho).size(); }

// The document of the file as number `numero`, with its own file id.
std::string numerado(std::vector<std::string> linhas, const std::string& numero) {
  auto trocar = [](std::string& linha, const std::string& de, const std::string& para) {
    const size_t p = linha.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    linha.replace(p, de.size(), para);
  };
  trocar(linhas[0], "|ID-1|", "|ID-" + numero + "|");
  for (std::string& l : linhas)
    if (l.rfind("|C100|", 0) == 0) {
      trocar(l, "|123|", "|" + numero + "|");
      trocar(l, "000000123", std::string(9 - numero.size(), '0') + numero);
    }
  return ServicoTeste::Arquivo(linhas);
}

// Folders above an installation deep enough that every table's path is some
// 700 characters: each message naming one is past the message's room.
fs::path fundoLongo() {
  fs::path fundo;
  for (char c : {'a', 'b', 'c', 'd'}) fundo /= std::string(170, c);
  return fundo;
}

// A message naming the table: whole, or under a deep installation cut in
// the path's folders, the table's name and the error kept.
void conferirMensagem(const std::string& texto, const std::string& esperado, const std::string& tabela) {
  EXPECT_EQ(texto, cortarMensagem(esperado, TColecaoMensagens::kMaximoMensagem));
  EXPECT_LE(texto.size(), TColecaoMensagens::kMaximoMensagem);
  EXPECT_NE(texto.find("/" + tabela + "' "), std::string::npos) << texto;
}

struct Compra {
  // fundo: folders above the installation (a deep one).
  explicit Compra(const fs::path& fundo = {}) : t(fundo) {
    t.dadosReais = true;
    t.despachoReal = true;
    gravarEmpresaTeste(t.inst.Kesh(), 0, {0, 20221231});
    empresa = t.inst.Kesh().Pasta(t.inst.Kesh().PastaKeshEmpresa("0001"));
    arquivo = ServicoTeste::Arquivo();
  }
  // The booking of the purchase file by the per-file driver, under the environment given.
  int32_t Escriturar(AmbienteTeste* env = nullptr) {
    if (env) {
      env->caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env->momento = ambienteSistema().Agora();
      env->falhas.filtro = filtro_.empty() ? empresa : filtro_;
      env->falhas.semSincronizar = true;
    }
    return t.Processar("compra.SPEDQV", arquivo);
  }
  // In a child process that the environment ends at write n (of the files
  // under `filtro`, the company folder when empty); its exit code.
  int EscriturarAte(int n, const std::string& filtro = "") {
    pid_t filho = fork();
    if (filho == 0) {
      AmbienteTeste env;
      env.falhas.sairNaEscrita = n;
      filtro_ = filtro;
      Escriturar(&env);
      _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  size_t Mestres() const { return vivos(empresa + "ENTMV23.PD", leiaute_entmv::kTamanho); }
  size_t Itens() const { return vivos(empresa + "ENTDIT23.PD", leiaute_entdit::kTamanho); }
  // A death that leaves the purchase's master written and not its item, from
  // the tables `antes`: the write it ends at, 0 when none does.
  int MorrerEntreMestreEItem(const std::map<std::string, std::string>& antes, size_t mestres = 1) {
    int escritas = 0;
    {
      AmbienteTeste env;
      if (Escriturar(&env) != resultado::kGravado) return 0;
      escritas = env.escritas;
    }
    for (int k = 1; k < escritas; ++k) {
      restaurar(empresa, antes);
      if (EscriturarAte(k) == AmbienteTeste::TFalhas{}.codigoSaida && Mestres() == mestres && Itens() == mestres - 1)
        return k;
    }
    return 0;
  }

  ServicoTeste t;
  std::string empresa, arquivo;
  std::string filtro_;
};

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

std::vector<std::string> textosComErro(const ServicoTeste& t) {
  std::vector<std::string> r;
  for (const auto& m : t.inst.Mensagens())
    if (m.Tipo == 1) r.push_back(m.Texto);
  return r;
}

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
               // The index the search reads.
               {"ENTMV23.P06", desfeita + "Não foi possível abrir o arquivo '", "' para gravação. Erro: 40", true},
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

// A booking cut short by a death is undone when the service starts again,
// before any cycle, with one log line.
TEST(EscrituracaoAtomica, InicioDoServicoDesfazOQueUmaMorteDeixou) {
  Compra c;
  const Retrato antes = retrato(c.empresa);
  ASSERT_EQ(c.EscriturarAte(60), AmbienteTeste::TFalhas{}.codigoSaida);
  ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  ASSERT_NE(retrato(c.empresa), antes);
  auto s = c.t.Criar();
  s->ServiceStart();
  s->ServiceStop();
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
  EXPECT_NE(c.t.inst.Log().find("Escrituração interrompida desfeita pelo diário '" + c.empresa + TDiario::kNomeArquivo),
            std::string::npos)
      << c.t.inst.Log();
}

// A purchase killed between its master and its item, and at the service's
// start the company folder read-only: the journal stays, and its line advises
// making the folder writable, not restoring it; the start and every cycle
// play it back again, and the line is logged once; a new cause (one table
// the service may not open) gives its own line, once too. Once the folder takes
// writes, the next cycle undoes the half booking and books the file once,
// with one success.
TEST(EscrituracaoAtomica, PastaSomenteLeituraAconselhaUmaVezEDesfazQuandoGravavel) {
  Compra c;
  ASSERT_GT(c.MorrerEntreMestreEItem(retrato(c.empresa)), 0);
  const std::string diario = c.empresa + TDiario::kNomeArquivo;
  ASSERT_TRUE(fs::exists(diario));
  c.t.inst.Importacao("compra.SPEDQV", c.arquivo);
  const size_t mensagens = c.t.Textos().size();  // of the runs that found where to kill it
  auto s = c.t.Criar();
  const std::string linha = "- Diário '" + diario + "' não desfeito: não foi possível restaurar '";
  // The journal's lines in the log, each with the error and the advice that follow it.
  auto linhas = [&] {
    std::vector<std::string> r;
    const std::string log = c.t.inst.Log();
    for (size_t p = log.find(linha); p != std::string::npos; p = log.find(linha, p + 1))
      r.push_back(log.substr(p, log.find('\n', p) - p));
    return r;
  };
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.somenteLeitura = c.empresa;
    s->ServiceStart();
    for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  }
  std::vector<std::string> vistas = linhas();
  ASSERT_EQ(vistas.size(), 1u) << c.t.inst.Log();
  EXPECT_NE(vistas[0].find("(Erro: " + textoErro(EROFS) + ")"), std::string::npos) << vistas[0];
  EXPECT_NE(vistas[0].find(" Para prosseguir, torne gravável o sistema de arquivos da pasta da empresa"),
            std::string::npos)
      << vistas[0];
  EXPECT_NE(vistas[0].find(diario_forjado::kTentaDeNovo), std::string::npos) << vistas[0];
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "importar");
  EXPECT_EQ(c.Itens(), 0u);
  {
    AmbienteTeste env;
    env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    env.momento = ambienteSistema().Agora();
    env.falhas.ilegivel = c.empresa + "PRDSVN.PD";
    for (int ciclo = 0; ciclo < 3; ++ciclo) s->TratarTimer();
  }
  vistas = linhas();
  ASSERT_EQ(vistas.size(), 2u) << c.t.inst.Log();
  EXPECT_NE(vistas[1].find("PRDSVN.PD' (Erro: " + textoErro(EACCES) + "). Para prosseguir, dê ao serviço permissão"),
            std::string::npos)
      << vistas[1];
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "importar");
  s->TratarTimer();
  s->ServiceStop();
  EXPECT_EQ(c.t.inst.Local("compra.SPEDQV"), "processados") << c.t.inst.Log();
  EXPECT_FALSE(fs::exists(diario));
  EXPECT_EQ(ocorrencias(c.t.inst.Log(), "Escrituração interrompida desfeita pelo diário '" + diario), 1u)
      << c.t.inst.Log();
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
  std::vector<std::string> textos = c.t.Textos();
  textos.erase(textos.begin(), textos.begin() + static_cast<std::ptrdiff_t>(mensagens));
  EXPECT_EQ(std::count(textos.begin(), textos.end(), std::string(TDocumento::kMensagemSucesso)), 1)
      << ::testing::PrintToString(textos);
  EXPECT_EQ(linhas().size(), 2u);
}

}  // namespace

namespace {

const std::string kDesfeita = "Falha na gravação da escrituração, desfeita; o arquivo será processado novamente: ";

// A table, index or memo file of a new purchase that the disk cannot create
// (full, or failing): the booking is undone at once with the disk's error, with
// no wait as for a file another program holds, and the file waits; once the
// disk is sound it is booked once. Under a deep installation too: the index
// file's message past its room is cut, not thrown and swallowed with the
// booking kept.
TEST(EscrituracaoAtomica, ArquivoQueODiscoNaoCriaDesfazSemEsperar) {
  const struct {
    const char* arquivo;
    int erro;
    const char* texto;
    bool fundo = false;  // a deep installation: the message is cut
  } casos[] = {{"ENTMV23.PD", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.PD", EIO, "5 (Input/output error)"},
               {"ENTMV23.P01", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.P01", EIO, "5 (Input/output error)"},
               {"ENTMV23.PM", ENOSPC, "28 (No space left on device)"}, {"ENTMV23.PM", EIO, "5 (Input/output error)"},
               {"ENTMV23.P01", ENOSPC, "28 (No space left on device)", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.arquivo) + " " + caso.texto + (caso.fundo ? " numa instalação funda" : ""));
    Compra c(caso.fundo ? fundoLongo() : fs::path());
    const std::string caminho = c.empresa + caso.arquivo;
    ASSERT_FALSE(fs::exists(caminho));
    const Retrato antes = retrato(c.empresa);
    int32_t r;
    std::vector<int> esperas;
    {
      AmbienteTeste env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.momento = ambienteSistema().Agora();
      env.falhas.filtro = caminho;
      env.falhas.falharNaCriacao = 1;
      env.falhas.erro = caso.erro;
      r = c.t.Processar("compra.SPEDQV", c.arquivo);
      esperas = env.esperas;
    }
    EXPECT_EQ(r, resultado::kTabelasNaoAbertas);
    EXPECT_EQ(esperas, std::vector<int>{});
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    const auto erros = textosComErro(c.t);
    ASSERT_FALSE(erros.empty());
    conferirMensagem(erros.back(),
                     kDesfeita + "Não foi possível abrir o arquivo '" + caminho + "' para gravação. Erro: " +
                         caso.texto + ".",
                     caso.arquivo);
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 1u);
  }
}

// A journal that cannot be played back (every flush of the company's files
// fails): the next booking is put off with one message within the message's
// room, naming the journal and the first file and counting the others, and
// the file waits instead of being refused for good; once the disk is sound
// the journal is played back and the file booked once.
TEST(EscrituracaoAtomica, DiarioQueNaoSeDesfazDeixaOArquivoEsperando) {
  int escritas = 0;
  {
    Compra medida;
    AmbienteTeste env;
    ASSERT_EQ(medida.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
  }
  Compra c;
  ASSERT_EQ(c.EscriturarAte(escritas - 1), AmbienteTeste::TFalhas{}.codigoSaida);
  ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  {
    AmbienteTeste env;
    env.falhas.sincronizacoesFalham = true;
    EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
  }
  const auto erros = textosComErro(c.t);
  ASSERT_EQ(erros.size(), 1u);
  const std::string& e = erros[0];
  // The log keeps the whole text; in the message the paths give way.
  const std::string inicio = "Diário '" + c.empresa + TDiario::kNomeArquivo +
                             "' não desfeito: não foi possível restaurar '" + c.empresa;
  EXPECT_NE(c.t.inst.Log().find(inicio), std::string::npos) << c.t.inst.Log();
  EXPECT_EQ(e.rfind("Escrituração adiada: Diário '", 0), 0u) << e;
  EXPECT_NE(e.find(std::string(TDiario::kNomeArquivo) + "' não desfeito: não foi possível restaurar '"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("' (Erro: 5 (Input/output error)) nem outros "), std::string::npos) << e;
  // What the operator can do is never cut.
  const std::string fim = std::string(" arquivos.") + diario_forjado::kProsseguir;
  EXPECT_EQ(e.substr(e.size() - fim.size()), fim) << e;
  EXPECT_LE(e.size(), TColecaoMensagens::kMaximoMensagem);
  ASSERT_EQ(c.Escriturar(), resultado::kGravado);
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
}

// What KESH does between our bookings, from a process of its own (no journal
// of ours): open the table for writing, as the service's share modes let it,
// and append one record. True when it got in.
bool keshAcrescenta(const std::string& tabela, size_t tamanho) {
  pid_t filho = fork();
  if (filho == 0) {
    TArquivoCompartilhado k;
    if (!k.Abrir(tabela, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true)) _exit(10);
    const std::string registro = "*" + std::string(tamanho - 2, 'K') + "*";
    _exit(k.PosicionarFim() >= 0 && k.EscreverTudo(registro.data(), registro.size()) ? 11 : 12);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 11;
}

bool terminaComKesh(const std::string& tabela, size_t tamanho) {
  const std::string d = lerArquivo(tabela);
  return d.size() >= tamanho && d.compare(d.size() - tamanho, tamanho, "*" + std::string(tamanho - 2, 'K') + "*") == 0;
}

// A table flush at the close fails: the booking is undone while its tables
// still hold their share marks, so KESH cannot append in between (its record
// would go with the playback); once the booking is undone it can.
TEST(EscrituracaoAtomica, TabelasFicamMarcadasAteAEscrituracaoSerDesfeita) {
  struct AmbienteKesh : AmbienteTeste {
    std::string alvo;
    int tentativas = 0;
    bool entrou = false;
    bool SincronizarArquivo(int fd) override {
      if (CaminhoDe(fd) != alvo || tentativas++ > 0) return AmbienteTeste::SincronizarArquivo(fd);
      entrou = keshAcrescenta(alvo, leiaute_entmv::kTamanho);
      errno = EIO;
      return false;
    }
  };
  Compra c;
  const Retrato antes = retrato(c.empresa);
  const std::string mestres = c.empresa + "ENTMV23.PD";
  AmbienteKesh env;
  env.alvo = mestres;
  EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
  ASSERT_GE(env.tentativas, 1);
  EXPECT_FALSE(env.entrou);
  if (env.entrou) {
    EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho)) << "a reversão levou o registro do KESH";
  }
  EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
  EXPECT_TRUE(keshAcrescenta(mestres, leiaute_entmv::kTamanho));
  EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho));
}

// The service dies between a purchase's master and its item; KESH appends a
// record to the master table while it is down. The next start keeps KESH's
// record, says so, and undoes the rest of the booking: the booking's master,
// which it cannot cut off without KESH's record, is marked deleted (and the
// log says so), so that the purchase is booked again, not refused as there.
TEST(EscrituracaoAtomica, RegistroQueOKeshGravouDepoisDaMorteFica) {
  Compra c;
  const Retrato antes = retrato(c.empresa);
  ASSERT_GT(c.MorrerEntreMestreEItem(antes), 0) << "nenhuma morte entre o mestre e o item";
  const std::string mestres = c.empresa + "ENTMV23.PD";
  ASSERT_TRUE(keshAcrescenta(mestres, leiaute_entmv::kTamanho));
  auto s = c.t.Criar();
  s->ServiceStart();
  s->ServiceStop();
  EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
  EXPECT_TRUE(terminaComKesh(mestres, leiaute_entmv::kTamanho));
  Retrato agora = retrato(c.empresa);
  agora.erase("ENTMV23.PD");
  Retrato esperado = antes;
  esperado.erase("ENTMV23.PD");
  EXPECT_EQ(agora, esperado) << diferencas(agora, esperado);
  EXPECT_NE(c.t.inst.Log().find("Mantidos como estão, por terem sido alterados por outro programa depois da "
                                "escrituração: ENTMV23.PD."),
            std::string::npos)
      << c.t.inst.Log();
  // KESH's stand-in record is not framed as a live one: none is left live.
  EXPECT_EQ(c.Mestres(), 0u);
  EXPECT_EQ(lerArquivo(mestres)[1], static_cast<char>(TPersistencia::kExcluido));
  EXPECT_NE(c.t.inst.Log().find("marcados como excluídos, por haver outro programa gravado depois deles: "
                                "ENTMV23.PD (1)."),
            std::string::npos)
      << c.t.inst.Log();
  EXPECT_EQ(c.Escriturar(), resultado::kGravado);
  EXPECT_EQ(c.Mestres(), 1u);
  EXPECT_EQ(c.Itens(), 1u);
}

// The service dies between a purchase's master and its item; the company's
// data is then reached by another path (moved to another disk, or through a
// link): the playback there restores every table byte for byte, and the file
// is booked again once, as a clean booking books it.
TEST(EscrituracaoAtomica, PastaAlcancadaPorOutroCaminhoAindaEDesfeita) {
  for (const bool ligacao : {false, true}) {
    SCOPED_TRACE(ligacao ? "ligação simbólica" : "pasta movida");
    Compra c;
    const Retrato antes = retrato(c.empresa);
    ASSERT_GT(c.MorrerEntreMestreEItem(antes), 0) << "nenhuma morte entre o mestre e o item";
    ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    // The drive's folder under another name, which Instalacao.ini maps now.
    const fs::path unidade = c.t.inst.Kesh().PastaUnidade();
    const fs::path outra = unidade.parent_path() / (ligacao ? "MAPEADA" : "DISCO_NOVO");
    if (ligacao)
      fs::create_directory_symlink(unidade, outra);
    else
      fs::rename(unidade, outra);
    TIniFile ini((c.t.inst.Bin() / kArquivoInstalacao).string());
    ASSERT_TRUE(ini.WriteString(kSecaoUnidades, "X", outra.string()));
    const std::string empresa = outra.string() + c.empresa.substr(unidade.string().size());
    ASSERT_NE(retrato(empresa), antes);
    std::string relato;
    ASSERT_EQ(recuperarDiario(empresa, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(relato.find("nenhum arquivo alterado"), std::string::npos) << relato;
    EXPECT_EQ(retrato(empresa), antes) << diferencas(retrato(empresa), antes);
    EXPECT_FALSE(fs::exists(empresa + TDiario::kNomeArquivo));
    // Booked again there: one master, one item.
    c.empresa = empresa;
    EXPECT_EQ(c.Escriturar(), resultado::kGravado);
    EXPECT_EQ(c.Mestres(), 1u);
    EXPECT_EQ(c.Itens(), 1u);
  }
}

// KESH writes the master table while the service is down, after a death
// before the table's own write or after it: what it wrote stays, and the
// rest of the booking is undone byte for byte. A record the booking never
// changed, rewritten in place, is not written back (the booking appended
// the next record, in the same page); a record appended that has exactly
// the length the booking planned to append is not cut off.
TEST(EscrituracaoAtomica, OQueOKeshGravouDepoisDaMorteFica) {
  constexpr size_t kTamanho = leiaute_entmv::kTamanho;
  struct Caso {
    const char* nome;
    bool reescreve;  // KESH rewrites record 0 in place; else appends one
    bool depoisDaTabela;  // the death after the master table's write
  };
  for (const Caso& caso : {Caso{"reescrita antes da gravação", true, false},
                           Caso{"reescrita depois da gravação", true, true},
                           Caso{"acréscimo do tamanho planejado", false, false}}) {
    SCOPED_TRACE(caso.nome);
    Compra c;
    const std::string mestres = c.empresa + "ENTMV23.PD";
    // A purchase booked before: record 0 of the master table.
    ASSERT_EQ(c.Escriturar(), resultado::kGravado);
    c.arquivo = numerado(arquivoCompra(), "124");
    const Retrato antes = retrato(c.empresa);
    ASSERT_EQ(antes.at("ENTMV23.PD").size(), kTamanho);
    if (caso.depoisDaTabela) {
      ASSERT_GT(c.MorrerEntreMestreEItem(antes, 2), 0);
    } else {
      restaurar(c.empresa, antes);
      ASSERT_EQ(c.EscriturarAte(1, mestres), AmbienteTeste::TFalhas{}.codigoSaida);
      ASSERT_EQ(lerArquivo(mestres), antes.at("ENTMV23.PD"));
    }
    ASSERT_TRUE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    std::string esperado = antes.at("ENTMV23.PD");
    if (caso.reescreve) {
      // Its last byte before the closing '*', which no key reads.
      std::string agora = lerArquivo(mestres);
      agora[kTamanho - 2] = static_cast<char>(agora[kTamanho - 2] ^ 0x5A);
      esperado[kTamanho - 2] = agora[kTamanho - 2];
      gravarArquivo(mestres, agora);
    } else {
      ASSERT_TRUE(keshAcrescenta(mestres, kTamanho));
      esperado = lerArquivo(mestres);
    }
    auto s = c.t.Criar();
    s->ServiceStart();
    s->ServiceStop();
    EXPECT_FALSE(fs::exists(c.empresa + TDiario::kNomeArquivo));
    EXPECT_EQ(lerArquivo(mestres), esperado);
    Retrato agora = retrato(c.empresa);
    agora.erase("ENTMV23.PD");
    Retrato resto = antes;
    resto.erase("ENTMV23.PD");
    EXPECT_EQ(agora, resto) << diferencas(agora, resto);
  }
}

// The observation of a SPED document goes to OBSERV in the base folder,
// shared by the companies: it is flushed before the journal is put to rest,
// and a booking undone (a failed write, a death) leaves none behind, while an
// observation another program added after the death stays.
TEST(EscrituracaoAtomica, ObservacaoCompartilhadaVaiComAEscrituracao) {
  struct AmbienteDescargas : AmbienteTeste {
    std::vector<std::string> descargas;
    bool SincronizarArquivo(int fd) override {
      descargas.push_back(CaminhoDe(fd));
      return AmbienteTeste::SincronizarArquivo(fd);
    }
  };
  Compra c;
  gravarEmpresaTeste(c.t.inst.Kesh(), 0, {0, 20221231}, 1);
  c.arquivo = ServicoTeste::Arquivo(compraSped());
  const std::string base = c.t.inst.Kesh().Pasta(c.t.inst.Kesh().PastaKeshBase());
  const std::string observ = base + "OBSERV.PD";
  const Retrato antes = retrato(c.empresa), antesBase = retrato(base);
  int escritas = 0;
  {
    AmbienteDescargas env;
    ASSERT_EQ(c.Escriturar(&env), resultado::kGravado);
    escritas = env.escritas;
    ASSERT_EQ(vivos(observ, leiaute_observ::kTamanho), 1u);
    const auto& d = env.descargas;
    const auto tabela = std::find(d.begin(), d.end(), observ);
    const auto repouso = std::find(d.rbegin(), d.rend(), c.empresa + TDiario::kNomeArquivo);
    ASSERT_NE(tabela, d.end());
    ASSERT_NE(repouso, d.rend());
    EXPECT_LT(tabela - d.begin(), d.rend() - repouso - 1);
  }
  // Killed or failed at every write of the second half: whenever OBSERV got
  // the observation, the playback takes it away.
  int comObservacao = 0;
  for (int k = escritas / 2; k < escritas; k += std::max(1, escritas / 12)) {
    SCOPED_TRACE("escrita " + std::to_string(k));
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    // A child may get to its end before write k (the parent's run left it index copies).
    if (c.EscriturarAte(k) != AmbienteTeste::TFalhas{}.codigoSaida || retrato(base) == antesBase) continue;
    ++comObservacao;
    std::string relato;
    ASSERT_EQ(recuperarDiario(c.empresa, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(retrato(base), antesBase) << diferencas(retrato(base), antesBase);
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    AmbienteTeste env;
    env.falhas.falharNaEscrita = k;
    EXPECT_EQ(c.Escriturar(&env), resultado::kTabelasNaoAbertas);
    EXPECT_EQ(retrato(base), antesBase) << diferencas(retrato(base), antesBase);
  }
  EXPECT_GT(comObservacao, 0);
  // Another program's observation after the death: both stay, the company's tables are undone.
  for (int k = escritas - 1; k > escritas / 2; --k) {
    restaurar(c.empresa, antes);
    restaurar(base, antesBase);
    if (c.EscriturarAte(k) != AmbienteTeste::TFalhas{}.codigoSaida || retrato(base) == antesBase) continue;
    ASSERT_TRUE(keshAcrescenta(observ, leiaute_observ::kTamanho));
    std::string relato;
    std::vector<std::string> mantidos;
    ASSERT_EQ(recuperarDiario(c.empresa, relato, &mantidos), TRecuperacao::Recuperado) << relato;
    const size_t antesObserv = antesBase.count("OBSERV.PD") ? antesBase.at("OBSERV.PD").size() : 0;
    EXPECT_EQ(lerArquivo(observ).size(), antesObserv + 2 * leiaute_observ::kTamanho);
    EXPECT_TRUE(terminaComKesh(observ, leiaute_observ::kTamanho));
    EXPECT_EQ(mantidos, std::vector<std::string>{observ});
    EXPECT_EQ(retrato(c.empresa), antes) << diferencas(retrato(c.empresa), antes);
    break;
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
