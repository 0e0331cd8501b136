#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"

namespace {

using A = TAcessoArquivo;
using C = TCompartilhamento;

struct Abertura {
  A acesso;
  C compartilhamento;
};

TEST(ArquivoCompartilhado, SegundoHandleRespeitaOModoDoPrimeiro) {
  PastaTemporaria pasta;
  std::string caminho = pasta.Texto() + "/T.PD";
  const struct {
    Abertura primeiro, segundo;
    bool aceito;
  } casos[] = {
      // A writer that denies writing: other writers refused, free readers allowed.
      {{A::LeituraEscrita, C::NegarEscrita}, {A::LeituraEscrita, C::NegarEscrita}, false},
      {{A::LeituraEscrita, C::NegarEscrita}, {A::Escrita, C::Livre}, false},
      {{A::LeituraEscrita, C::NegarEscrita}, {A::Leitura, C::Livre}, true},
      // Denying writes to a file someone already writes is refused too.
      {{A::LeituraEscrita, C::NegarEscrita}, {A::Leitura, C::NegarEscrita}, false},
      // Readers that deny writing share with one another.
      {{A::Leitura, C::NegarEscrita}, {A::Leitura, C::NegarEscrita}, true},
      {{A::Leitura, C::NegarEscrita}, {A::LeituraEscrita, C::NegarEscrita}, false},
      {{A::Leitura, C::Livre}, {A::LeituraEscrita, C::Livre}, true},
      {{A::Leitura, C::Livre}, {A::LeituraEscrita, C::Exclusivo}, false},
      {{A::LeituraEscrita, C::Exclusivo}, {A::Leitura, C::Livre}, false},
  };
  for (const auto& c : casos) {
    TArquivoCompartilhado a, b;
    ASSERT_TRUE(a.Abrir(caminho, c.primeiro.acesso, c.primeiro.compartilhamento, true));
    EXPECT_EQ(b.Abrir(caminho, c.segundo.acesso, c.segundo.compartilhamento, false), c.aceito)
        << static_cast<int>(c.primeiro.acesso) << static_cast<int>(c.primeiro.compartilhamento) << " / "
        << static_cast<int>(c.segundo.acesso) << static_cast<int>(c.segundo.compartilhamento);
    if (!c.aceito) {
      EXPECT_EQ(b.Erro(), kErroCompartilhamento);
    }
    // Closing the first frees the file.
    a.Fechar();
    b.Fechar();
    EXPECT_TRUE(b.Abrir(caminho, c.segundo.acesso, c.segundo.compartilhamento, false));
  }
}

// Every pair of modes, the three handles' access and share each: the second
// opens exactly when neither denies what the other does, however its marks
// fall together.
TEST(ArquivoCompartilhado, CadaParDeModos) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/T.PD";
  auto le = [](A a) { return a != A::Escrita; };
  auto escreve = [](A a) { return a != A::Leitura; };
  auto negaLeitura = [](C c) { return c == C::Exclusivo; };
  auto negaEscrita = [](C c) { return c != C::Livre; };
  std::vector<Abertura> modos;
  for (A a : {A::Leitura, A::Escrita, A::LeituraEscrita})
    for (C c : {C::Livre, C::NegarEscrita, C::Exclusivo}) modos.push_back({a, c});
  for (const Abertura& p : modos) {
    for (const Abertura& s : modos) {
      SCOPED_TRACE(std::to_string(static_cast<int>(p.acesso)) + std::to_string(static_cast<int>(p.compartilhamento)) +
                   " / " + std::to_string(static_cast<int>(s.acesso)) +
                   std::to_string(static_cast<int>(s.compartilhamento)));
      const bool aceito = !(le(s.acesso) && negaLeitura(p.compartilhamento)) &&
                          !(escreve(s.acesso) && negaEscrita(p.compartilhamento)) &&
                          !(negaLeitura(s.compartilhamento) && le(p.acesso)) &&
                          !(negaEscrita(s.compartilhamento) && escreve(p.acesso));
      TArquivoCompartilhado a, b;
      ASSERT_TRUE(a.Abrir(caminho, p.acesso, p.compartilhamento, true));
      EXPECT_EQ(b.Abrir(caminho, s.acesso, s.compartilhamento, false), aceito);
      if (!aceito) {
        EXPECT_EQ(b.Erro(), kErroCompartilhamento);
      }
    }
  }
}

// The marks as another program's description holds them, one at a time: read
// locks on one byte each from 64 bytes below the largest offset (reads, writes,
// denies reading, denies writing). Each refuses exactly the opens it conflicts
// with, whatever other marks the open looks for.
TEST(ArquivoCompartilhado, CadaMarcaAlheiaRecusaSoOQueNega) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/T.PD";
  const off_t base = std::numeric_limits<off_t>::max() - 64;
  {
    TArquivoCompartilhado criar;
    ASSERT_TRUE(criar.Abrir(caminho, A::LeituraEscrita, C::Livre, true));
  }
  for (int marca = 0; marca < 4; ++marca) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock l{};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = base + marca;
    l.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    for (A a : {A::Leitura, A::Escrita, A::LeituraEscrita}) {
      for (C c : {C::Livre, C::NegarEscrita, C::Exclusivo}) {
        SCOPED_TRACE(std::to_string(marca) + " / " + std::to_string(static_cast<int>(a)) +
                     std::to_string(static_cast<int>(c)));
        const bool conflito = (marca == 0 && c == C::Exclusivo) || (marca == 1 && c != C::Livre) ||
                              (marca == 2 && a != A::Escrita) || (marca == 3 && a != A::Leitura);
        TArquivoCompartilhado f;
        EXPECT_EQ(f.Abrir(caminho, a, c, false), !conflito);
        if (conflito) {
          EXPECT_EQ(f.Erro(), kErroCompartilhamento);
        }
      }
    }
    ::close(fd);
  }
}

TEST(ArquivoCompartilhado, OutroProcessoRespeitaOModo) {
  PastaTemporaria pasta;
  std::string caminho = pasta.Texto() + "/T.PD";
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::NegarEscrita, true));
  pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    TArquivoCompartilhado escritor, leitor;
    bool escreveu = escritor.Abrir(caminho, A::LeituraEscrita, C::NegarEscrita, false);
    bool leu = leitor.Abrir(caminho, A::Leitura, C::Livre, false);
    ::_exit((escreveu ? 1 : 0) | (leu ? 2 : 0));
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 2);  // writer refused, reader allowed
}

TEST(ArquivoCompartilhado, LeituraEscritaPosicaoETamanho) {
  PastaTemporaria pasta;
  std::string caminho = pasta.Texto() + "/dados";
  TArquivoCompartilhado f;
  EXPECT_FALSE(f.Abrir(caminho, A::Leitura, C::Livre, false));
  EXPECT_EQ(f.Erro(), ENOENT);
  ASSERT_TRUE(f.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  EXPECT_EQ(f.Tamanho(), 0);
  EXPECT_TRUE(f.EscreverTudo("abcdef", 6));
  EXPECT_EQ(f.Posicao(), 6);
  EXPECT_TRUE(f.Posicionar(2));
  char b[8] = {};
  EXPECT_EQ(f.Ler(b, 3), 3);
  EXPECT_EQ(std::string(b, 3), "cde");
  EXPECT_EQ(f.Ler(b, 8), 1);
  EXPECT_EQ(f.Ler(b, 8), 0);
  EXPECT_FALSE(f.Posicionar(-1));
  EXPECT_EQ(f.PosicionarFim(), 6);
  EXPECT_TRUE(f.Truncar(0));
  EXPECT_EQ(f.Tamanho(), 0);
  f.Fechar();
  EXPECT_FALSE(f.Aberto());
  // A write-only handle cannot read.
  ASSERT_TRUE(f.Abrir(caminho, A::Escrita, C::NegarEscrita, false));
  EXPECT_EQ(f.Ler(b, 1), -1);
}

TEST(ArquivoCompartilhado, LeituraNaPosicaoEEstado) {
  PastaTemporaria pasta;
  std::string caminho = pasta.Texto() + "/dados";
  TArquivoCompartilhado f;
  ASSERT_TRUE(f.Abrir(caminho, A::LeituraEscrita, C::NegarEscrita, true));
  EXPECT_TRUE(f.EscreverTudo("abcdef", 6));
  ASSERT_TRUE(f.Posicionar(1));
  char b[8] = {};
  EXPECT_EQ(f.LerEm(3, b, 8), 3);  // up to the end, the position left where it was
  EXPECT_EQ(std::string(b, 3), "def");
  EXPECT_EQ(f.Posicao(), 1);
  EXPECT_EQ(f.LerEm(6, b, 1), 0);
  EXPECT_EQ(f.LerEm(-1, b, 1), -1);

  TEstadoArquivo porHandle, porNome;
  ASSERT_TRUE(f.Estado(porHandle));
  ASSERT_TRUE(estadoArquivo(caminho, porNome));
  EXPECT_EQ(porHandle, porNome);
  EXPECT_EQ(porNome.tamanho, 6);
  EXPECT_EQ(f.PosicionarFim(), 6);
  EXPECT_TRUE(f.EscreverTudo("g", 1));
  TEstadoArquivo depois;
  ASSERT_TRUE(estadoArquivo(caminho, depois));
  EXPECT_EQ(depois.tamanho, 7);
  EXPECT_FALSE(estadoArquivo(pasta.Texto() + "/nenhum", depois));
  EXPECT_FALSE(estadoArquivo(pasta.Texto(), depois));  // a folder is no file
}

// Each handle has its own position, moved only by its own reads, writes and
// moves, as a description of its own would keep it; the end is asked of the
// file, so that another handle's append shows.
TEST(ArquivoCompartilhado, CadaHandleTemSuaPosicao) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/dados";
  TArquivoCompartilhado a, b;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Livre, true));
  ASSERT_TRUE(b.Abrir(caminho, A::LeituraEscrita, C::Livre, false));
  ASSERT_TRUE(a.EscreverTudo("abcdef", 6));
  EXPECT_EQ(b.Posicao(), 0);
  char l[8] = {};
  ASSERT_EQ(b.Ler(l, 3), 3);
  EXPECT_EQ(std::string(l, 3), "abc");
  ASSERT_TRUE(b.EscreverTudo("XY", 2));  // at b's position, not at a's end
  EXPECT_EQ(b.Posicao(), 5);
  EXPECT_EQ(a.Posicao(), 6);
  EXPECT_EQ(a.Ler(l, 8), 0);
  ASSERT_TRUE(a.Posicionar(2));
  ASSERT_EQ(a.Ler(l, 8), 4);
  EXPECT_EQ(std::string(l, 4), "cXYf");
  // A read at a given byte leaves the position; a truncation too.
  EXPECT_EQ(a.LerEm(0, l, 2), 2);
  EXPECT_EQ(a.Posicao(), 6);
  ASSERT_TRUE(b.EscreverTudo("Z", 1));
  EXPECT_EQ(a.Posicao(), 6);
  ASSERT_TRUE(b.Truncar(3));
  EXPECT_EQ(b.Posicao(), 6);
  // A write past the end leaves zeros between, as the file's own position would.
  ASSERT_TRUE(b.EscreverTudo("!", 1));
  EXPECT_EQ(lerArquivo(caminho), std::string("abc\0\0\0!", 7));
  EXPECT_EQ(a.PosicionarFim(), 7);
  EXPECT_EQ(a.Posicao(), 7);
  // A handle moved keeps its position; a closed one has none.
  TArquivoCompartilhado c(std::move(a));
  EXPECT_EQ(c.Posicao(), 7);
  ASSERT_TRUE(c.Posicionar(1));
  ASSERT_EQ(c.Ler(l, 2), 2);
  EXPECT_EQ(std::string(l, 2), "bc");
  c.Fechar();
  EXPECT_EQ(c.Posicao(), -1);
  EXPECT_FALSE(c.Posicionar(0));
  EXPECT_EQ(c.PosicionarFim(), -1);
}

// A write-only handle reads nothing, at its position or at a given byte, and
// its writes and marks are those of a writer.
TEST(ArquivoCompartilhado, HandleSoDeEscritaNaoLe) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/dados";
  TArquivoCompartilhado f;
  ASSERT_TRUE(f.Abrir(caminho, A::Escrita, C::NegarEscrita, true));
  ASSERT_TRUE(f.EscreverTudo("abc", 3));
  char l[4] = {};
  ASSERT_TRUE(f.Posicionar(0));
  EXPECT_EQ(f.Ler(l, 3), -1);
  EXPECT_EQ(f.Erro(), EBADF);
  EXPECT_EQ(f.LerEm(0, l, 3), -1);
  EXPECT_EQ(f.Erro(), EBADF);
  EXPECT_EQ(f.Posicao(), 0);
  EXPECT_EQ(f.Tamanho(), 3);
  TArquivoCompartilhado leitor, escritor;
  EXPECT_TRUE(leitor.Abrir(caminho, A::Leitura, C::Livre, false));
  EXPECT_FALSE(escritor.Abrir(caminho, A::Escrita, C::Livre, false));
  EXPECT_EQ(escritor.Erro(), kErroCompartilhamento);
  f.Fechar();
  EXPECT_EQ(lerArquivo(caminho), "abc");
  EXPECT_TRUE(escritor.Abrir(caminho, A::Escrita, C::Livre, false));
}

// A write that stops short moves the position by what it wrote: the next one
// follows those bytes.
TEST(ArquivoCompartilhado, EscritaCurtaMoveAPosicaoPeloQueGravou) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/T.PD";
  AmbienteTeste env;
  env.falhas.filtro = "/T.PD";
  env.falhas.bytesLivres = 6;
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  EXPECT_EQ(a.Escrever("abcd", 4), 4);
  EXPECT_EQ(a.Escrever("WXYZ", 4), 2);
  EXPECT_EQ(a.Posicao(), 6);
  ASSERT_TRUE(a.Posicionar(1));
  EXPECT_EQ(a.Escrever("12", 2), 2);  // over the file's own bytes: no room needed
  EXPECT_EQ(a.Posicao(), 3);
  a.Fechar();
  EXPECT_EQ(lerArquivo(caminho), "a12dWX");
}

// Where the folder's file system is said to stamp finely, a rewrite of the
// same bytes right after a look at the state (well within one clock tick)
// must still change it: the tables trust that instead of waiting for the clock.
TEST(ArquivoCompartilhado, CarimbosFinosMostramCadaEscritaDepoisDeUmOlhar) {
  PastaTemporaria pasta;
  EXPECT_FALSE(carimbosFinos(pasta.Texto() + "/nenhuma/"));
  if (!carimbosFinos(pasta.Texto() + "/")) GTEST_SKIP() << "file system stamps by the coarse clock";
  TArquivoCompartilhado f;
  ASSERT_TRUE(f.Abrir(pasta.Texto() + "/dados", A::LeituraEscrita, C::NegarEscrita, true));
  ASSERT_TRUE(f.EscreverTudo("abcdef", 6));
  TEstadoArquivo antes, depois;
  ASSERT_TRUE(f.Estado(antes));
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(f.Posicionar(2));
    ASSERT_TRUE(f.EscreverTudo("c", 1));
    ASSERT_TRUE(f.Estado(depois));
    ASSERT_NE(depois, antes) << "rewrite " << i;
    antes = depois;
  }
}

TEST(Pastas, CriarMoverExcluirEListar) {
  PastaTemporaria pasta;
  std::string base = pasta.Texto() + "/A/B/";
  EXPECT_TRUE(criarPastas(base));
  EXPECT_TRUE(criarPastas(base));
  EXPECT_TRUE(pastaExiste(base));
  gravarArquivo(base + "um.spedqv", "1");
  gravarArquivo(base + "DOIS.SPEDQV", "2");
  gravarArquivo(base + "tres.txt", "3");
  criarPastas(base + "pasta.SPEDQV");
  EXPECT_TRUE(arquivoExiste(base + "um.spedqv"));
  EXPECT_FALSE(arquivoExiste(base + "pasta.SPEDQV"));

  auto nomes = listarArquivos(pasta.Texto() + "/A/B", "*.SPEDQV");
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"DOIS.SPEDQV", "um.spedqv"}));
  EXPECT_TRUE(listarArquivos(pasta.Texto() + "/falta", "*").empty());

  EXPECT_FALSE(moverArquivo(base + "um.spedqv", base + "tres.txt", false));
  EXPECT_TRUE(moverArquivo(base + "um.spedqv", base + "tres.txt", true));
  EXPECT_EQ(lerArquivo(base + "tres.txt"), "1");
  EXPECT_TRUE(moverArquivo(base + "tres.txt", base + "quatro", false));
  EXPECT_TRUE(excluirArquivo(base + "quatro"));
  EXPECT_FALSE(excluirArquivo(base + "quatro"));
}

TEST(Pastas, Padroes) {
  const struct {
    const char* nome;
    const char* padrao;
    bool casa;
  } casos[] = {{"a.spedqv", "*.SPEDQV", true}, {"a.spedqv.bak", "*.SPEDQV", false}, {"IMPKESH.PD", "IMPKESH.PD", true},
               {"X1.P01", "X?.P*", true},      {"X.P01", "X?.P*", false},         {"", "*", true},
               {"abc", "a*b*c", true},         {"abcb", "a*c", false}};
  for (const auto& c : casos) EXPECT_EQ(casaPadrao(c.nome, c.padrao), c.casa) << c.nome << " " << c.padrao;
}

}  // namespace

namespace {

std::string lerTudo(const std::string& caminho) {
  TArquivoCompartilhado a;
  if (!a.Abrir(caminho, A::Leitura, C::Livre, false)) return "<ausente>";
  std::string s(static_cast<size_t>(a.Tamanho()), '\0');
  a.Ler(s.data(), s.size());
  return s;
}

}  // namespace

// Every write of a shared file goes through the environment, so a test can
// make one fail, stop short on a full disk, or end the process midway.
TEST(ArquivoCompartilhado, EscritasPassamPeloAmbiente) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/T.PD";
  const struct {
    const char* caso;
    int falharNaEscrita;
    int64_t bytesLivres;
    int64_t esperado;  // what the second write answers
    int erro;
    const char* conteudo;
  } casos[] = {
      {"sem falha", 0, -1, 4, 0, "abcdWXYZ"},
      {"segunda escrita falha", 2, -1, -1, EIO, "abcd"},
      {"disco cheio no meio", 0, 6, 2, ENOSPC, "abcdWX"},
      {"disco cheio antes", 0, 4, -1, ENOSPC, "abcd"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    excluirArquivo(caminho);
    AmbienteTeste env;
    env.falhas.filtro = "/T.PD";
    env.falhas.falharNaEscrita = c.falharNaEscrita;
    env.falhas.bytesLivres = c.bytesLivres;
    {
      TArquivoCompartilhado a;
      ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
      EXPECT_EQ(a.Escrever("abcd", 4), 4);
      EXPECT_EQ(a.Escrever("WXYZ", 4), c.esperado);
      if (c.erro) {
        EXPECT_EQ(a.Erro(), c.erro);
      }
    }
    EXPECT_EQ(lerTudo(caminho), c.conteudo);
    EXPECT_GE(env.escritas, 2);
  }
  // A file the filter does not name is not counted.
  AmbienteTeste env;
  env.falhas.filtro = "/OUTRO";
  env.falhas.falharNaEscrita = 1;
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  EXPECT_EQ(a.Escrever("q", 1), 1);
  EXPECT_EQ(env.escritas, 0);
}

TEST(ArquivoCompartilhado, AmbienteEncerraOProcessoNaEscritaPedida) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Texto() + "/T.PD";
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    AmbienteTeste env;
    env.falhas.sairNaEscrita = 2;
    env.falhas.parteAntesDeSair = 1;
    TArquivoCompartilhado a;
    if (!a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true)) _exit(1);
    a.Escrever("abcd", 4);
    a.Escrever("WXYZ", 4);
    _exit(0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
  EXPECT_EQ(lerTudo(caminho), "abcdW");
}

// Moves, removals and listings reach the environment too.
TEST(Pastas, OperacoesPassamPeloAmbiente) {
  struct Contador : AmbienteTeste {
    std::vector<std::string> chamadas;
    bool RenomearArquivo(const std::string& o, const std::string& d, bool s) override {
      chamadas.push_back("mover");
      return AmbienteTeste::RenomearArquivo(o, d, s);
    }
    bool RemoverArquivo(const std::string&) override {
      chamadas.push_back("excluir");
      return false;  // as a file the host refuses to remove
    }
    std::vector<std::string> ListarArquivos(const std::string& p, const std::string& pd, bool l,
                                            std::vector<std::string>* ligacoes) override {
      chamadas.push_back("listar");
      return AmbienteTeste::ListarArquivos(p, pd, l, ligacoes);
    }
  } env;
  PastaTemporaria pasta;
  const std::string a = pasta.Texto() + "/A.TXT", b = pasta.Texto() + "/B.TXT";
  {
    TArquivoCompartilhado f;
    ASSERT_TRUE(f.Abrir(a, A::Escrita, C::Exclusivo, true));
  }
  EXPECT_TRUE(moverArquivo(a, b, false));
  EXPECT_FALSE(excluirArquivo(b));
  EXPECT_TRUE(arquivoExiste(b));
  EXPECT_EQ(listarArquivos(pasta.Texto(), "*.TXT"), std::vector<std::string>{"B.TXT"});
  EXPECT_EQ(env.chamadas, (std::vector<std::string>{"mover", "excluir", "listar"}));
}

namespace {

// Writers that take no lock (a shell redirect, a copy) are seen through /proc,
// in this process and in another one; readers are not writers.
TEST(AbertosParaEscrita, DescritoresDeEscritaDoHost) {
  PastaTemporaria pasta;
  std::vector<std::string> nomes{"leitura", "escrita", "ambos", "fechado", "filho", "ausente"};
  std::vector<TEstadoArquivo> estados(nomes.size());
  for (size_t i = 0; i + 1 < nomes.size(); ++i) {
    gravarArquivo(pasta.Caminho() / nomes[i], "x");
    ASSERT_TRUE(estadoArquivo(pasta.Texto() + "/" + nomes[i], estados[i]));
  }
  auto caminho = [&](size_t i) { return pasta.Texto() + "/" + nomes[i]; };
  int leitura = ::open(caminho(0).c_str(), O_RDONLY | O_CLOEXEC);
  int escrita = ::open(caminho(1).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  int ambos = ::open(caminho(2).c_str(), O_RDWR | O_CLOEXEC);
  ::close(::open(caminho(3).c_str(), O_WRONLY | O_CLOEXEC));
  int canal[2];
  ASSERT_EQ(::pipe(canal), 0);
  pid_t filho = ::fork();
  if (filho == 0) {
    ::close(canal[1]);
    char c;
    if (::open(caminho(4).c_str(), O_WRONLY | O_TRUNC) >= 0) (void)!::read(canal[0], &c, 1);  // until the test is done
    ::_exit(0);
  }
  ::close(canal[0]);
  // The child holds its file once it emptied it.
  for (int i = 0; i < 500 && std::filesystem::file_size(caminho(4)) != 0; ++i) ::usleep(2000);
  EXPECT_EQ(abertosParaEscrita(estados), (std::vector<bool>{false, true, true, false, true, false}));
  ::close(canal[1]);
  int status = 0;
  ::waitpid(filho, &status, 0);
  ::close(leitura);
  ::close(escrita);
  ::close(ambos);
  EXPECT_EQ(abertosParaEscrita(estados), std::vector<bool>(nomes.size(), false));
  EXPECT_TRUE(abertosParaEscrita({}).empty());
}

}  // namespace
