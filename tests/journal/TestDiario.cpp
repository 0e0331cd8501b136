#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteTeste.h"
#include "AmbienteVigia.h"
#include "Apoio.h"
#include "ApoioDiario.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

TEST_F(Diario, DesfazerDevolveCadaArquivoComoEra) {
  std::map<std::string, std::string> depois;
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    depois = retrato(raiz);
    EXPECT_FALSE(d.GetFalhou());
    EXPECT_TRUE(d.Desfazer());
  }
  EXPECT_NE(depois, antes);
  EXPECT_EQ(retrato(raiz), antes);
  EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
}

TEST_F(Diario, ConcluirMantemAsAlteracoesERemoveODiario) {
  TDiario d(raiz);
  ASSERT_TRUE(d.Iniciar());
  alterar(raiz);
  // What alterar leaves, held until the close.
  const std::map<std::string, std::string> depois{{"T.PD", "01YYYYYY89abcdefnovo1novo2"},
                                                  {"T.P01", "ab"},
                                                  {"NOVO.PD", "criado"},
                                                  {"FORA.TXT", "fora"}};
  EXPECT_TRUE(d.Concluir());
  EXPECT_EQ(retrato(raiz), depois);
  EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario);
}

// The journal's removal is flushed with its folder before the booking is
// done: a journal that came back after a power cut would undo it.
TEST_F(Diario, RemocaoDoDiarioChegaAoDiscoComAPasta) {
  struct Vigia : AmbienteTeste {
    std::vector<std::string> eventos;
    bool RemoverArquivo(const std::string& caminho) override {
      eventos.push_back("remove " + caminho);
      return AmbienteTeste::RemoverArquivo(caminho);
    }
    bool SincronizarArquivo(int fd) override {
      eventos.push_back("flush " + CaminhoDe(fd));
      return AmbienteTeste::SincronizarArquivo(fd);
    }
  } env;
  TDiario d(raiz);
  ASSERT_TRUE(d.Iniciar());
  alterar(raiz);
  ASSERT_TRUE(d.Concluir());
  const auto remocao = std::find(env.eventos.begin(), env.eventos.end(), "remove " + raiz + TDiario::kNomeArquivo);
  ASSERT_NE(remocao, env.eventos.end());
  EXPECT_NE(std::find(remocao, env.eventos.end(), "flush " + raiz), env.eventos.end());
}

// The environment of a program in its own folder: the journal rests there
// between bookings. It sees the flushes and moves.
struct ComPrograma : AmbienteTeste {
  ComPrograma(const std::string& programa, const std::string& empresa) {
    caminhoExecutavel = programa + "/servico";
    reserva = caminhoReservaDiario(empresa);
  }
  bool SincronizarArquivo(int fd) override {
    eventos.push_back("flush " + CaminhoDe(fd));
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) override {
    eventos.push_back("move " + origem + " " + destino);
    return AmbienteTeste::RenomearArquivo(origem, destino, substituir);
  }
  std::string reserva;
  std::vector<std::string> eventos;
};

// A process that dies in the middle of a booking, its journal left behind.
void morrerNoMeio(const std::string& raiz, const std::function<void()>& alteracoes) {
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    TDiario d(raiz);
    if (!d.Iniciar()) _exit(2);
    alteracoes();
    _exit(0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), 0);
}

// A booking of another installation's process on the same folder, whose
// journal was started after this booking's playback looked: this booking's
// start neither cuts nor takes it, whether its process still holds it or
// died, and waits; the next playback undoes the other booking. A journal at
// rest left under the journal's own name (its move failed) is taken again.
TEST_F(Diario, DiarioDeOutroProcessoNaoEhCortadoNemTomado) {
  morrerNoMeio(raiz, [&] { alterar(raiz); });
  const std::string caminho = raiz + TDiario::kNomeArquivo;
  const std::string deixado = lerArquivo(caminho);
  ASSERT_FALSE(deixado.empty());
  {
    // Still running: held through an open of its own.
    const int fd = ::open(caminho.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(travarPosse(fd));
    TDiario d(raiz);
    EXPECT_FALSE(d.Iniciar());
    EXPECT_EQ(d.GetErro().rfind("Não foi possível reservar o diário '" + caminho + "'.", 0), 0u) << d.GetErro();
    ::close(fd);
  }
  EXPECT_EQ(lerArquivo(caminho), deixado);
  {
    TDiario d(raiz);
    EXPECT_FALSE(d.Iniciar());
    EXPECT_EQ(d.GetErro(), "O diário '" + caminho + "' guarda uma escrituração que ainda não foi desfeita.");
  }
  EXPECT_EQ(lerArquivo(caminho), deixado);
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(retrato(raiz), antes);

  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    ASSERT_TRUE(d.Concluir());
  }
  const std::string reserva = caminhoReservaDiario(raiz);
  ASSERT_TRUE(arquivoExiste(reserva));
  ASSERT_EQ(::rename(reserva.c_str(), caminho.c_str()), 0);
  const auto concluido = retrato(raiz);
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar()) << d.GetErro();
    alterar(raiz);
    EXPECT_TRUE(d.Desfazer());
  }
  EXPECT_EQ(retrato(raiz), concluido);
}

// The journal's name removed by another process's playback between this
// booking's open of it and its hold (here, right after the open): the booking
// does not journal into a file no playback would find, and waits.
TEST_F(Diario, DiarioRemovidoAntesDeReservadoRecusaAEscrituracao) {
  struct Removedor : AmbienteTeste {
    int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
      const int fd = AmbienteTeste::AbrirArquivo(caminho, flags, modo);
      if (fd >= 0 && caminho == alvo) ::unlink(caminho.c_str());
      return fd;
    }
    std::string alvo;
  } env;
  env.alvo = raiz + TDiario::kNomeArquivo;
  TDiario d(raiz);
  EXPECT_FALSE(d.Iniciar());
  EXPECT_EQ(d.GetErro(), "O diário '" + env.alvo + "' foi removido ou trocado por outro processo antes de ser reservado.");
  EXPECT_FALSE(arquivoExiste(env.alvo));
  EXPECT_EQ(retrato(raiz), antes);
}

// A playback holds the journal from its read to its removal: a booking of
// another process cannot start in it meanwhile (here, tried at the playback's
// restore of a table), and the playback still undoes the dead booking whole.
TEST_F(Diario, ReproducaoSeguraODiarioAteRemoveLo) {
  // Dead in its close, at its first write of the index: the table written,
  // which the playback writes back.
  ASSERT_TRUE(morreNaEscrita([&] {
    AmbienteTeste morte;
    morte.falhas.filtro = raiz + "T.P01";
    morte.falhas.sairNaEscrita = 1;
    TDiario d(raiz);
    if (!d.Iniciar()) return;
    alterar(raiz);
    d.Concluir();
  }));
  struct Tentativa : AmbienteTeste {
    int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
      if (CaminhoDe(fd).ends_with("/T.PD") && tentativas++ == 0) {
        const int outro = ::open(diario.c_str(), O_RDWR | O_CLOEXEC);
        tomado = outro >= 0 && travarPosse(outro);
        if (outro >= 0) ::close(outro);
      }
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    }
    std::string diario;
    int tentativas = 0;
    bool tomado = true;
  } env;
  env.diario = raiz + TDiario::kNomeArquivo;
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_GT(env.tentativas, 0);
  EXPECT_FALSE(env.tomado);
  EXPECT_EQ(retrato(raiz), antes);
  EXPECT_FALSE(arquivoExiste(env.diario));
}

// The journal put to rest on the disk before it leaves the folder, then taken
// again by the next booking: the older booking's entries left in it past the
// new ones (here shaped as the new ones, so that one starts where they end)
// are never played back.
TEST_F(Diario, DiarioEmRepousoReaproveitadoNaoDevolveEntradasAntigas) {
  PastaTemporaria programa;
  ComPrograma env(programa.Texto(), raiz);
  ASSERT_EQ(env.reserva.rfind(programa.Texto() + "/" + TDiario::kPrefixoReserva, 0), 0u) << env.reserva;
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    ASSERT_TRUE(d.Concluir());
  }
  const auto depois = retrato(raiz);
  EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  ASSERT_TRUE(arquivoExiste(env.reserva));
  // At rest by its note alone: the header's block is not written again.
  const std::string repouso = lerArquivo(env.reserva);
  EXPECT_EQ(repouso.substr(0, 8), std::string("VORXJNL", 7) + diario_forjado::kVersaoForjada);
  EXPECT_EQ(repouso.substr(diario_forjado::kBlocoForjado, 9),
            std::string("VORXNOT", 7) + diario_forjado::kVersaoForjada + 'R');
  // What the folder it was written in is: its device and inode, before the header's sum.
  struct stat pasta {};
  ASSERT_EQ(::stat(raiz.c_str(), &pasta), 0);
  const size_t identidade = diario_forjado::fimDoCabecalho(repouso) - diario_forjado::kIdentidadeESoma;
  EXPECT_EQ(diario_forjado::lerNumero(repouso, identidade, 8), static_cast<uint64_t>(pasta.st_dev));
  EXPECT_EQ(diario_forjado::lerNumero(repouso, identidade + 8, 8), static_cast<uint64_t>(pasta.st_ino));
  // The changed files reach the disk, then the journal at rest, then it moves.
  const auto flush = [&](const std::string& c) {
    return std::find(env.eventos.rbegin(), env.eventos.rend(), "flush " + c).base() - env.eventos.begin();
  };
  const auto movido = std::find(env.eventos.begin(), env.eventos.end(),
                                "move " + raiz + TDiario::kNomeArquivo + " " + env.reserva) - env.eventos.begin();
  EXPECT_LT(flush(raiz + "T.PD"), flush(raiz + TDiario::kNomeArquivo));
  EXPECT_LT(flush(raiz + TDiario::kNomeArquivo), movido + 1);
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;

  struct stat guardado {};
  ASSERT_EQ(::stat(env.reserva.c_str(), &guardado), 0);
  morrerNoMeio(raiz, [&] {
    TArquivoCompartilhado t;
    if (!t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false)) _exit(3);
    t.Posicionar(4);
    t.Escrever("QQQQ", 4);
  });
  struct stat jornal {};
  ASSERT_EQ(::stat((raiz + TDiario::kNomeArquivo).c_str(), &jornal), 0);
  EXPECT_EQ(jornal.st_ino, guardado.st_ino);
  EXPECT_FALSE(arquivoExiste(env.reserva));
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(retrato(raiz), depois);
}

// A power cut can keep a move from the disk. A journal at rest found under
// the folder's name is no journal; a running one found under the spare's name
// is played back, in its own folder only.
TEST_F(Diario, MovimentoQueNaoChegouAoDiscoNaoEnganaARecuperacao) {
  PastaTemporaria programa;
  ComPrograma env(programa.Texto(), raiz);
  const std::string diario = raiz + TDiario::kNomeArquivo;
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    ASSERT_TRUE(d.Concluir());
  }
  const auto depois = retrato(raiz);
  ASSERT_TRUE(moverArquivo(env.reserva, diario, true));
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario);
  EXPECT_EQ(relato, "");
  EXPECT_FALSE(arquivoExiste(diario));
  EXPECT_EQ(retrato(raiz), depois);

  for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
  excluirArquivo(raiz + "NOVO.PD");
  morrerNoMeio(raiz, [&] {
    alterar(raiz);
    if (!moverArquivo(diario, env.reserva, true)) _exit(3);
  });
  ASSERT_FALSE(arquivoExiste(diario));
  // Another folder's look and booking leave it where it is, even under that
  // folder's spare name.
  PastaTemporaria outra;
  const std::string daOutra = outra.Texto() + "/";
  gravar(daOutra + "T.PD", "0123456789abcdef");
  const std::string reservaDaOutra = caminhoReservaDiario(daOutra);
  ASSERT_NE(reservaDaOutra, env.reserva);
  ASSERT_TRUE(moverArquivo(env.reserva, reservaDaOutra, true));
  EXPECT_EQ(recuperarDiario(daOutra, relato), TRecuperacao::SemDiario) << relato;
  {
    TDiario d(daOutra);
    ASSERT_TRUE(d.Iniciar());
    TArquivoCompartilhado t;
    ASSERT_TRUE(t.Abrir(daOutra + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
    t.Escrever("Z", 1);
    t.Fechar();
    ASSERT_TRUE(d.Concluir());
  }
  // Its own journal stays at rest in its folder, the spare's name being taken.
  EXPECT_TRUE(arquivoExiste(daOutra + TDiario::kNomeArquivo));
  ASSERT_TRUE(moverArquivo(reservaDaOutra, env.reserva, false));
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_NE(relato.find(env.reserva), std::string::npos) << relato;
  EXPECT_EQ(retrato(raiz), antes);
  EXPECT_FALSE(arquivoExiste(env.reserva));
}

TEST_F(Diario, EscritaQueFalhaDesfazOQueVeioAntes) {
  AmbienteTeste env;
  env.falhas.filtro = raiz + "T.PD";
  env.falhas.bytesLivres = 7;  // the second record appended stops short
  TDiario d(raiz);
  ASSERT_TRUE(d.Iniciar());
  alterar(raiz);
  // The writes are held: the disk fills up when the close writes them.
  EXPECT_FALSE(d.Concluir());
  EXPECT_TRUE(d.GetFalhou());
  EXPECT_NE(d.GetErro().find("T.PD"), std::string::npos) << d.GetErro();
  EXPECT_EQ(retrato(raiz), antes);
}

// A journal entry cut short by a filling disk, wherever it falls, and room
// again after it: no later change is made (its entry would lie past the torn
// one, where the playback stops), so the playback undoes every change made.
TEST_F(Diario, EntradaCortadaRecusaAsMudancasSeguintes) {
  int escritas = 0;
  {
    AmbienteTeste env;
    env.falhas.filtro = raiz + TDiario::kNomeArquivo;
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    escritas = env.escritas;
    ASSERT_TRUE(d.Desfazer());
  }
  ASSERT_GT(escritas, 4);
  // The first two, the note at rest and the header, are the start's.
  for (int n = 3; n <= escritas; ++n) {
    SCOPED_TRACE("escrita " + std::to_string(n) + " de " + std::to_string(escritas));
    AmbienteTeste env;
    env.falhas.filtro = raiz + TDiario::kNomeArquivo;
    env.falhas.encurtarNaEscrita = n;
    env.falhas.falharNaEscrita = n + 1;
    env.falhas.erro = ENOSPC;
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    EXPECT_TRUE(d.GetFalhou());
    EXPECT_NE(d.GetErro().find("Erro: 28"), std::string::npos) << d.GetErro();
    EXPECT_FALSE(d.Concluir());
    EXPECT_EQ(retrato(raiz), antes);
    EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  }
}

// Each change finds its entries flushed, with one flush for all the entries a
// change needs (a file's size and its old bytes) and none for a change that
// needs no new entry (appends, bytes already kept).
TEST_F(Diario, CadaMudancaEncontraODiarioNoDisco) {
  AmbienteVigia env(raiz);
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    EXPECT_FALSE(d.GetFalhou()) << d.GetErro();
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    // T.PE removed with a flush; NOVO.PD, a new table, created with its entry
    // left for the close's flush; T.PD's two rewrites, T.P01's rewrite and
    // cut are held, their entries journaled at the close.
    EXPECT_EQ(env.descargas, 1);
    EXPECT_TRUE(d.Desfazer());
  }
  EXPECT_EQ(retrato(raiz), antes);
}

// A new file of a table with files on the disk (an index, a file of another
// kind, a record file beside its index) finds its entry flushed before it is
// created: a power cut must not leave it empty beside them. A new table's
// files, an index of a table without records and a memo file (empty, it is
// what the engine makes of a missing one) wait for the close; all go at the
// playback.
TEST_F(Diario, ArquivoNovoDeTabelaExistenteTemDescargaPropria) {
  const struct {
    const char* arquivo;
    int descargas;
  } casos[] = {{"T.P09", 1}, {"T.MB", 1}, {"T.PM", 0}, {"NOVO.PD", 0}, {"NOVO.P01", 0}, {"VAZIA.P01", 0}, {"VAZIA.MB", 1}};
  gravar(raiz + "VAZIA.PD", "");
  antes = retrato(raiz);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    AmbienteVigia env(raiz);
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    {
      TArquivoCompartilhado n;
      if (std::string(c.arquivo) == "NOVO.P01") {
        ASSERT_TRUE(n.Abrir(raiz + "NOVO.PD", A::Escrita, C::Exclusivo, true));
      }
      TArquivoCompartilhado f;
      ASSERT_TRUE(f.Abrir(raiz + c.arquivo, A::Escrita, C::Exclusivo, true));
      EXPECT_TRUE(f.EscreverTudo("x", 1));
    }
    EXPECT_EQ(env.descargas, c.descargas);
    EXPECT_TRUE(d.Desfazer());
    EXPECT_EQ(retrato(raiz), antes);
  }
}

// A file only announced (its size and bytes journaled, nothing changed) is
// not flushed at the end and a playback leaves it as it was; once changed, it
// is flushed at the end, or given back its bytes by the playback.
TEST_F(Diario, ArquivoSoAnunciadoFicaComoEra) {
  for (bool muda : {false, true}) {
    for (bool concluir : {true, false}) {
      SCOPED_TRACE(std::string(muda ? "alterado" : "anunciado") + (concluir ? ", concluído" : ", desfeito"));
      for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
      AmbienteTeste env;
      env.falhas.filtro = raiz + "T.PD";
      TDiario d(raiz);
      ASSERT_TRUE(d.Iniciar());
      {
        TArquivoCompartilhado t;
        ASSERT_TRUE(t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
        EXPECT_TRUE(t.Anunciar(0, 16));
        if (muda) {
          EXPECT_TRUE(t.EscreverTudo("Z", 1));
        }
      }
      EXPECT_TRUE(concluir ? d.Concluir() : d.Desfazer());
      if (concluir) {
        EXPECT_EQ(env.sincronizacoes, muda ? 1 : 0);
      }
      if (!(muda && concluir)) {
        EXPECT_EQ(retrato(raiz), antes);
      }
    }
  }
}

// A file its holder can rebuild: its old bytes stay out of the journal and the
// playback rebuilds it after every other file is restored, from what they
// hold then. Without a rebuilder the playback fails and the journal stays
// until there is one.
TEST_F(Diario, ArquivoRefeitoDepoisDosOutros) {
  // The rebuild of T.P01: its description, then what T.PD holds.
  const TRefazedor refazedor = [](std::string_view descricao, const std::string& pasta, std::string& bytes) {
    bytes = std::string(descricao) + lerArquivo(pasta + "T.PD");
    return 0;
  };
  struct TSemRefazedor {
    ~TSemRefazedor() { definirRefazedor(nullptr); }
  } semRefazedor;
  gravar(raiz + "T.P01", "REFEITO:" + antes.at("T.PD"));
  antes = retrato(raiz);
  for (bool comRefazedor : {true, false}) {
    SCOPED_TRACE(comRefazedor ? "refeito" : "refeito, sem reconstrutor");
    for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
    definirRefazedor(refazedor);
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    {
      TArquivoCompartilhado i;
      ASSERT_TRUE(i.Abrir(raiz + "T.P01", A::LeituraEscrita, C::NegarEscrita, false));
      EXPECT_TRUE(i.AnunciarRefazer(8, 16, "REFEITO:"));
      EXPECT_TRUE(i.EscreverTudo("novo", 4));
    }
    alterar(raiz);
    const std::string diario = lerArquivo(raiz + TDiario::kNomeArquivo);
    EXPECT_EQ(diario.find("REFEITO:0123"), std::string::npos);
    if (!comRefazedor) definirRefazedor(nullptr);
    EXPECT_EQ(d.Desfazer(), comRefazedor);
    if (!comRefazedor) {
      EXPECT_TRUE(arquivoExiste(raiz + TDiario::kNomeArquivo));
      definirRefazedor(refazedor);
      std::string relato;
      EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    }
    EXPECT_EQ(retrato(raiz), antes);
    EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  }
}

// A changed file that does not reach the disk at the end, wherever it falls
// among the files flushed: the booking is undone, not kept (a power cut could
// take it after it was reported), and the error names the file.
TEST_F(Diario, ArquivoQueNaoChegaAoDiscoDesfazAEscrituracao) {
  // The file's first flush fails; the playback's then succeeds.
  class SemDisco : public AmbienteTeste {
   public:
    explicit SemDisco(std::string caminho) : caminho_(std::move(caminho)) {}
    bool SincronizarArquivo(int fd) override {
      if (!falhou_ && CaminhoDe(fd) == caminho_) {
        falhou_ = true;
        errno = EIO;
        return false;
      }
      return AmbienteTeste::SincronizarArquivo(fd);
    }

   private:
    std::string caminho_;
    bool falhou_ = false;
  };
  for (const char* nome : {"NOVO.PD", "T.P01", "T.PD"}) {
    SCOPED_TRACE(nome);
    for (const auto& [n, bytes] : antes) gravar(raiz + n, bytes);
    excluirArquivo(raiz + "NOVO.PD");
    SemDisco env(raiz + nome);
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    ASSERT_FALSE(d.GetFalhou()) << d.GetErro();
    EXPECT_FALSE(d.Concluir());
    EXPECT_NE(d.GetErro().find(raiz + nome), std::string::npos) << d.GetErro();
    EXPECT_EQ(retrato(raiz), antes);
    EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  }
}

// The process ends at each write in turn, the journal's own among them: what
// the next start plays back is always the state before, or the state after
// when the booking got to its end.
TEST_F(Diario, MorteEmCadaEscritaDeixaOAntesOuODepois) {
  std::map<std::string, std::string> depois;
  {
    // The state after, from a run to the end in a copy.
    PastaTemporaria outra;
    const std::string r2 = outra.Texto() + "/";
    for (const auto& [nome, bytes] : antes) gravar(r2 + nome, bytes);
    TDiario d(r2);
    ASSERT_TRUE(d.Iniciar());
    alterar(r2);
    ASSERT_TRUE(d.Concluir());
    depois = retrato(r2);
  }
  bool terminou = false;
  for (int n = 1; !terminou && n < 200; ++n) {
    SCOPED_TRACE("morte na escrita " + std::to_string(n));
    for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
    excluirArquivo(raiz + "NOVO.PD");
    pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      AmbienteTeste env;
      env.falhas.filtro = raiz;
      env.falhas.sairNaEscrita = n;
      env.falhas.parteAntesDeSair = 3;  // a write torn midway
      TDiario d(raiz);
      if (!d.Iniciar()) _exit(2);
      alterar(raiz);
      _exit(d.Concluir() ? 0 : 3);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    terminou = WEXITSTATUS(estado) == 0;
    if (!terminou) {
      ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
    }
    std::string relato;
    const TRecuperacao r = recuperarDiario(raiz, relato);
    EXPECT_NE(r, TRecuperacao::Falhou) << relato;
    const auto agora = retrato(raiz);
    if (terminou) {
      EXPECT_EQ(agora, depois);
    } else {
      EXPECT_EQ(agora, antes);
    }
  }
  EXPECT_TRUE(terminou);
}

TEST_F(Diario, DiarioDanificadoOuForaDaPastaNaoAlteraNada) {
  {
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    alterar(raiz);
    // Left behind, as by a process that died.
    TArquivoCompartilhado j;
    ASSERT_TRUE(j.Abrir(raiz + TDiario::kNomeArquivo, A::Leitura, C::Livre, false));
    std::string bytes(static_cast<size_t>(j.Tamanho()), '\0');
    j.Ler(bytes.data(), bytes.size());
    j.Fechar();
    d.Concluir();
    // The first entries whole, the last torn in the journal's reserved room
    // (zeros after it, as a cut leaves them): only what they name is restored.
    const size_t fim = bytes.find_last_not_of('\0') + 1;
    ASSERT_GT(fim, 3u);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(fim - 3), bytes.begin() + static_cast<std::ptrdiff_t>(fim), '\0');
    gravar(raiz + TDiario::kNomeArquivo, bytes);
  }
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_FALSE(arquivoExiste(raiz + TDiario::kNomeArquivo));
  // A journal that names a file outside its folder is not followed there.
  PastaTemporaria outra;
  const std::string alvo = outra.Texto() + "/ALVO.PD";
  gravar(alvo, "intacto");
  {
    TDiario d(outra.Texto() + "/");
    ASSERT_TRUE(d.Iniciar());
    TArquivoCompartilhado a;
    ASSERT_TRUE(a.Abrir(alvo, A::LeituraEscrita, C::Exclusivo, false));
    a.Escrever("mudado!", 7);
    a.Fechar();
    TArquivoCompartilhado j;
    ASSERT_TRUE(j.Abrir(outra.Texto() + "/" + TDiario::kNomeArquivo, A::Leitura, C::Livre, false));
    std::string bytes(static_cast<size_t>(j.Tamanho()), '\0');
    j.Ler(bytes.data(), bytes.size());
    j.Fechar();
    d.Concluir();
    gravar(raiz + TDiario::kNomeArquivo, bytes);
  }
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(alvo, A::Leitura, C::Livre, false));
  char lido[8] = {};
  a.Ler(lido, 7);
  EXPECT_STREQ(lido, "mudado!");
}

}  // namespace
