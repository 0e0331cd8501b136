// Opens that never wait and never follow a link at the file's own name: real
// links, FIFOs and folders in a temporary folder, under an alarm, so that an
// open that blocks fails the run instead of holding it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Ambiente1.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"

namespace {

namespace fs = std::filesystem;

enum class Lugar { Arquivo, Ligacao, LigacaoSolta, Fifo, Pasta };

// What each kind of name holds, and whether each open takes it: a table is
// read through a link but never written nor created through one, a file of
// the service's own is not even read so; nothing else than a regular file is
// taken, and nothing waits.
TEST(ArquivosProprios, SoArquivoComumSemEsperarESemSeguirLigacao) {
  const Alarme alarme(60);
  PastaTemporaria pasta;
  const fs::path alvo = pasta.Caminho() / "alvo";
  gravarArquivo(alvo, "bytes do alvo");
  const struct {
    const char* nome;
    Lugar lugar;
    bool regular, proprio;  // taken by abrirRegular to read, by abrirProprio
  } casos[] = {
      {"arquivo", Lugar::Arquivo, true, true},     {"ligação", Lugar::Ligacao, true, false},
      {"ligação solta", Lugar::LigacaoSolta, false, false}, {"FIFO", Lugar::Fifo, false, false},
      {"pasta", Lugar::Pasta, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path nome = pasta.Caminho() / c.nome;
    switch (c.lugar) {
      case Lugar::Arquivo: gravarArquivo(nome, "bytes"); break;
      case Lugar::Ligacao: fs::create_symlink(alvo, nome); break;
      case Lugar::LigacaoSolta: fs::create_symlink(pasta.Caminho() / "nenhum", nome); break;
      case Lugar::Fifo: ASSERT_EQ(::mkfifo(nome.c_str(), 0600), 0); break;
      case Lugar::Pasta: fs::create_directory(nome); break;
    }
    const bool ligacao = c.lugar == Lugar::Ligacao || c.lugar == Lugar::LigacaoSolta;
    for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CREAT | O_APPEND, O_RDONLY | O_CREAT}) {
      for (const bool proprio : {false, true}) {
        SCOPED_TRACE(std::to_string(flags) + (proprio ? " próprio" : " tabela"));
        const bool aceito = proprio ? c.proprio : c.regular && (flags == O_RDONLY || !ligacao);
        errno = 0;
        const int fd = proprio ? abrirProprio(nome.string(), flags | O_CLOEXEC, 0600)
                               : abrirRegular(nome.string(), flags | O_CLOEXEC, 0600);
        if (fd >= 0) {
          // Left as asked: a later read or write waits as a regular file's does.
          EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
          EXPECT_EQ((::fcntl(fd, F_GETFL) & O_APPEND) != 0, (flags & O_APPEND) != 0);
          ::close(fd);
        }
        EXPECT_EQ(fd >= 0, aceito);
        // A table keeps the host's word for a folder opened to write, and
        // for a link to nothing it only reads.
        const bool pastaDeTabela = c.lugar == Lugar::Pasta && !proprio && flags != O_RDONLY;
        const bool soltaLida = c.lugar == Lugar::LigacaoSolta && !proprio && flags == O_RDONLY;
        if (!aceito) {
          EXPECT_EQ(errno, pastaDeTabela ? EISDIR : soltaLida ? ENOENT : kErroNaoRegular) << textoErro(errno);
        }
      }
    }
    // The shared handle of a table: the same answer, with its error.
    TArquivoCompartilhado tabela;
    EXPECT_EQ(tabela.Abrir(nome.string(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false), c.regular);
    if (!c.regular && c.lugar != Lugar::LigacaoSolta) {
      EXPECT_EQ(tabela.Erro(), kErroNaoRegular);
    }
    // To write, a link at its name is refused as what is not a regular file.
    TArquivoCompartilhado gravada;
    EXPECT_EQ(gravada.Abrir(nome.string(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Livre, true),
              c.lugar == Lugar::Arquivo);
    if (ligacao) {
      EXPECT_EQ(gravada.Erro(), kErroNaoRegular);
    }
    TArquivoCompartilhado proprio;
    EXPECT_EQ(proprio.AbrirProprio(nome.string(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false),
              c.proprio);
  }
  EXPECT_EQ(lerArquivo(alvo), "bytes do alvo");
  EXPECT_FALSE(fs::exists(pasta.Caminho() / "nenhum"));
}

// The temporary written whole and renamed over a file of the service's own:
// a link, FIFO or node in its place goes (the link's target untouched) and a
// file of its own is made; a folder stays, and the open fails.
TEST(ArquivosProprios, TemporarioTomaOLugarDeLigacaoOuFifo) {
  const Alarme alarme(60);
  PastaTemporaria pasta;
  const fs::path alvo = pasta.Caminho() / "alvo";
  gravarArquivo(alvo, "bytes do alvo");
  const fs::path novo = pasta.Caminho() / "ESTADO.novo";
  for (const Lugar lugar : {Lugar::Arquivo, Lugar::Ligacao, Lugar::LigacaoSolta, Lugar::Fifo, Lugar::Pasta}) {
    SCOPED_TRACE(static_cast<int>(lugar));
    fs::remove(novo);
    switch (lugar) {
      case Lugar::Arquivo: gravarArquivo(novo, "antigo"); break;
      case Lugar::Ligacao: fs::create_symlink(alvo, novo); break;
      case Lugar::LigacaoSolta: fs::create_symlink(pasta.Caminho() / "nenhum", novo); break;
      case Lugar::Fifo: ASSERT_EQ(::mkfifo(novo.c_str(), 0600), 0); break;
      case Lugar::Pasta: fs::create_directory(novo); break;
    }
    const int fd = abrirTemporarioProprio(novo.string(), O_WRONLY | O_CLOEXEC, 0600);
    if (lugar == Lugar::Pasta) {
      EXPECT_LT(fd, 0);
      EXPECT_EQ(errno, EISDIR);
      EXPECT_TRUE(fs::is_directory(novo));
      continue;
    }
    ASSERT_GE(fd, 0) << textoErro(errno);
    EXPECT_EQ(::write(fd, "novo", 4), 4);
    ::close(fd);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(novo)));
    EXPECT_EQ(lerArquivo(novo).substr(0, 4), "novo");
  }
  EXPECT_EQ(lerArquivo(alvo), "bytes do alvo");
  EXPECT_FALSE(fs::exists(pasta.Caminho() / "nenhum"));
}

// A booking's close opens again by name files it did not keep open: the
// journal list (flushed with the journal), the state (with the tables), a
// table its holder still has open. A FIFO put at such a name since never
// holds the close in open(). The list's flush is skipped, as a list that
// vanished would be; the state's or the table's fails the booking.
TEST(ArquivosProprios, FechoDaEscrituracaoNaoEsperaNumFifo) {
  const Alarme alarme(60);
  PastaTemporaria programa, pasta;
  ambienteSistema().SetCaminhoExecutavel((programa.Caminho() / "servico").string());
  const std::string raiz = pasta.Texto() + "/", tabela = raiz + "T.PD";
  const std::string lista = (programa.Caminho() / "LISTA").string(), estado = (programa.Caminho() / "ESTADO").string();
  ASSERT_EQ(::mkfifo(lista.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(estado.c_str(), 0600), 0);
  enum class Fifo { Lista, Estado, Tabela };
  for (const Fifo onde : {Fifo::Lista, Fifo::Estado, Fifo::Tabela}) {
    SCOPED_TRACE(static_cast<int>(onde));
    fs::remove(tabela);
    gravarArquivo(tabela, "antes");
    definirAvisoRepouso([&](const std::string&, uint64_t, std::vector<std::string>& comOsArquivos) {
      if (onde == Fifo::Estado) comOsArquivos.push_back(estado);
      return true;
    });
    {
      TDiario d(raiz);
      ASSERT_TRUE(d.Iniciar()) << d.GetErro();
      d.DescarregarComODiario(lista);
      TArquivoCompartilhado t;
      ASSERT_TRUE(t.Abrir(tabela, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false));
      ASSERT_TRUE(t.EscreverTudo("depois", 6));
      if (onde == Fifo::Tabela) {
        const std::string outro = raiz + "FIFO";
        ASSERT_EQ(::mkfifo(outro.c_str(), 0600), 0);
        fs::rename(outro, tabela);
      } else {
        t.Fechar();
      }
      EXPECT_EQ(d.Concluir(), onde == Fifo::Lista) << d.GetErro();
    }
    if (onde != Fifo::Tabela) {
      EXPECT_EQ(lerArquivo(tabela), onde == Fifo::Lista ? "depois" : "antes");
    }
  }
  definirAvisoRepouso(nullptr);
  ambienteSistema().SetCaminhoExecutavel("");
}

}  // namespace
