// The journal's blocks (DiarioFormato1.h): each run of entries after a flush
// starts on a block of its own, so that a sector (or block) zeroed under it
// takes no flushed entry; a header that reads over no note its booking's
// order of writes leaves is never played back; journals of version 8, running
// or at rest, are read after the upgrade.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

using A = TAcessoArquivo;
using C = TCompartilhamento;
using diario_forjado::kBlocoForjado;
using diario_forjado::lerNumero;
using Retrato = std::map<std::string, std::string>;

constexpr size_t kTamanhoNota = diario_forjado::kFimNaNota + 8 + 4;

void gravar(const std::string& caminho, const std::string& conteudo) {
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  ASSERT_TRUE(a.Truncar(0));
  ASSERT_TRUE(a.EscreverTudo(conteudo.data(), conteudo.size()));
}

// The line of a journal whose header reads over no note of its booking.
std::string linhaSemNota(const std::string& caminho) {
  return "Diário '" + caminho +
         "' não desfeito: o seu cabeçalho foi lido, mas não o segue nota alguma da escrituração que o criou (o "
         "diário foi cortado, ou traz partes de outra escrituração), e nada nos seus bytes mostra que ela não "
         "chegou a alterar as tabelas." +
         diario_forjado::kProsseguir;
}

class DiarioBlocos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal rests beside the program: here, a folder of the test's own.
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    raiz = pasta.Texto() + "/";
    diario = raiz + TDiario::kNomeArquivo;
    gravar(raiz + "T.PD", "0123456789abcdef");
    gravar(raiz + "T.P01", "indice-antigo");
    antes = Tabelas();
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  Retrato Tabelas() const { return retratoPasta(raiz, TDiario::kNomeArquivo); }

  // A booking of T.PD (a record rewritten, one appended) and T.P01 (written
  // over), to its close; `letra` tells the bytes it writes.
  void Escriturar(char letra) const {
    TDiario d(raiz);
    if (!d.Iniciar()) _exit(2);
    TArquivoCompartilhado t, i;
    if (!t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false) ||
        !i.Abrir(raiz + "T.P01", A::LeituraEscrita, C::NegarEscrita, false))
      _exit(3);
    const std::string bytes(4, letra);
    t.Posicionar(4);
    t.Escrever(bytes.data(), bytes.size());
    t.PosicionarFim();
    t.Escrever("novo1", 5);
    i.Escrever(bytes.data(), 2);
    t.Fechar();
    i.Fechar();
    if (!d.Concluir()) _exit(4);
  }

  // What the journal's last flush before a death at its rest left: the note as
  // that flush found it, and where the first entries written after it went.
  struct Descarga {
    std::string nota;
    int64_t entradas = -1;
  };
  // That booking in a child that dies as its journal is put to rest, its
  // tables written.
  Descarga MorrerNoRepouso(char letra) const {
    PastaTemporaria anotacoes;
    const std::string anotado = anotacoes.Texto() + "/descarga";
    const pid_t filho = fork();
    EXPECT_GE(filho, 0);
    if (filho == 0) {
      struct Morte : AmbienteTeste {
        bool SincronizarArquivo(int fd) override {
          if (CaminhoDe(fd) == diario) {
            nota.assign(kTamanhoNota, '\0');
            if (::pread(fd, nota.data(), nota.size(), kBlocoForjado) != static_cast<ssize_t>(nota.size())) _exit(5);
            entradas = -1;
          }
          return AmbienteTeste::SincronizarArquivo(fd);
        }
        int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
          if (CaminhoDe(fd) == diario) {
            if (diario_forjado::escritaDoRepouso(dados, tamanho, posicao)) {
              std::string s = nota;
              diario_forjado::numero(s, static_cast<uint64_t>(entradas), 8);
              gravarArquivo(anotado, s);
              _exit(0);
            }
            if (entradas < 0 && posicao >= static_cast<int64_t>(2 * kBlocoForjado)) entradas = posicao;
          }
          return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
        }
        std::string diario, anotado, nota;
        int64_t entradas = -1;
      } env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.diario = diario;
      env.anotado = anotado;
      Escriturar(letra);
      _exit(6);
    }
    int estado = 0;
    EXPECT_EQ(waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const std::string s = lerArquivo(anotado);
    if (s.size() != kTamanhoNota + 8) return {};
    return {s.substr(0, kTamanhoNota), static_cast<int64_t>(lerNumero(s, kTamanhoNota, 8))};
  }

  PastaTemporaria programa;
  PastaTemporaria pasta;
  std::string raiz, diario;
  Retrato antes;
};

// A power cut as the journal is put to rest, the tables written: the entries
// the booking wrote after its last flush (which tells which file it was
// writing, and where the files end) were never flushed, and the sector (or
// the block) under their first write reads back as zeros, the note as that
// flush left it or as the flush found it (its rewrite lost). Those entries
// start where a block does, past every flushed one: the playback reads them
// all and undoes the booking whole, whether the journal file was new or taken
// again from its spare.
TEST_F(DiarioBlocos, SetorZeradoSobAsEntradasDepoisDaDescargaNaoLevaAsDescarregadas) {
  for (const bool reaproveitado : {false, true})
    for (const int64_t zerados : {512, 4096})
      for (const bool perderNota : {false, true}) {
        SCOPED_TRACE(std::string(reaproveitado ? "diário tomado de novo" : "diário novo") + ", " +
                     std::to_string(zerados) + " bytes zerados" + (perderNota ? ", nota perdida" : ""));
        excluirArquivo(caminhoReservaDiario(raiz));
        for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
        if (reaproveitado) Escriturar('Q');
        const Retrato inicial = Tabelas();
        const Descarga d = MorrerNoRepouso('X');
        ASSERT_FALSE(testing::Test::HasFailure());
        ASSERT_NE(Tabelas(), inicial);
        std::string bytes = lerArquivo(diario);
        const uint64_t marca = lerNumero(bytes, 8, 8);
        // The note of the flushed entries' end, rewritten after the flush: the run after it starts there.
        EXPECT_EQ(bytes.substr(kBlocoForjado, kTamanhoNota),
                  diario_forjado::nota(marca, static_cast<uint64_t>(d.entradas)));
        ASSERT_GT(d.entradas, static_cast<int64_t>(2 * kBlocoForjado));
        EXPECT_EQ(d.entradas % static_cast<int64_t>(kBlocoForjado), 0);
        ASSERT_LE(static_cast<size_t>(d.entradas + zerados), bytes.size());
        bytes.replace(static_cast<size_t>(d.entradas / zerados * zerados), static_cast<size_t>(zerados),
                      std::string(static_cast<size_t>(zerados), '\0'));
        if (perderNota) bytes.replace(kBlocoForjado, kTamanhoNota, d.nota);
        gravar(diario, bytes);
        std::string relato;
        EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
        EXPECT_EQ(relato, "Escrituração interrompida desfeita pelo diário '" + diario + "': T.PD, T.P01.");
        EXPECT_EQ(Tabelas(), inicial);
        EXPECT_FALSE(arquivoExiste(diario));
      }
}

// A journal whose header reads while no note its booking's order of writes
// leaves lies under it (the file cut in the note's block, an earlier
// booking's header back over the running one's note and entries, a note of
// another booking or version) is never played back as one that changed
// nothing: it stays, with its line, the tables as they are.
TEST_F(DiarioBlocos, CabecalhoSobreNotaQueNaoEDaSuaEscrituracaoEspera) {
  Escriturar('Q');
  const std::string cabecalhoAnterior = lerArquivo(caminhoReservaDiario(raiz)).substr(0, kBlocoForjado);
  MorrerNoRepouso('X');
  ASSERT_FALSE(testing::Test::HasFailure());
  const Retrato depois = Tabelas();
  const std::string deixado = lerArquivo(diario);
  const uint64_t marca = lerNumero(deixado, 8, 8);
  const uint64_t anterior = lerNumero(deixado, 16, 8);
  const uint64_t firmado = lerNumero(deixado, kBlocoForjado + diario_forjado::kFimNaNota, 8);
  ASSERT_EQ(anterior, lerNumero(cabecalhoAnterior, 8, 8));
  auto comNota = [&](const std::string& nota) {
    std::string d = deixado;
    d.replace(kBlocoForjado, nota.size(), nota);
    return d;
  };
  // Version 8 as it laid a running journal out: its header, its note, the same entries without their pads.
  size_t firmado8 = firmado - 2 * kBlocoForjado;
  const std::string entradas8 = diario_forjado::semEnchimentos(deixado.substr(2 * kBlocoForjado), marca, firmado8);
  firmado8 += 2 * kBlocoForjado;
  ASSERT_LT(firmado8, firmado);
  std::string v8 = diario_forjado::cabecalhoComo(deixado, 8);
  v8.resize(kBlocoForjado, '\0');
  v8 += diario_forjado::nota(marca, firmado8, 'F', 8);
  v8.resize(2 * kBlocoForjado, '\0');
  v8 += entradas8;
  struct Caso {
    const char* nome;
    std::string diario;
  };
  const std::vector<Caso> casos{
      {"cortado na nota", deixado.substr(0, kBlocoForjado + 10)},
      {"cortado antes da nota", deixado.substr(0, kBlocoForjado)},
      {"cortado no bloco da nota", deixado.substr(0, kBlocoForjado + 1000)},
      {"cabeçalho da escrituração anterior", cabecalhoAnterior + deixado.substr(kBlocoForjado)},
      {"nota de outra escrituração", comNota(diario_forjado::nota(marca + 1, firmado))},
      {"repouso de outra escrituração", comNota(diario_forjado::nota(anterior + 1, 0, 'R'))},
      {"nota da versão 8", comNota(diario_forjado::nota(marca, firmado, 'F', 8))},
      {"versão 8, nota de outra escrituração",
       v8.substr(0, kBlocoForjado) + diario_forjado::nota(marca + 1, firmado8, 'F', 8) +
           v8.substr(kBlocoForjado + kTamanhoNota)},
      {"versão 8, cortado na nota", v8.substr(0, kBlocoForjado + 10)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const auto& [nome, bytes] : depois) gravar(raiz + nome, bytes);
    gravar(diario, c.diario);
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
    EXPECT_EQ(relato, linhaSemNota(diario));
    EXPECT_EQ(Tabelas(), depois);
    EXPECT_EQ(lerArquivo(diario), c.diario);
  }
  // What the order of writes does leave is played back as before: a header
  // over the note 'R' it went over (its note 'F' lost), or over a note torn
  // or zeroed (its rewrite in place); in version 8, over any other mark's 'R'.
  std::string notaZerada = deixado;
  notaZerada.replace(kBlocoForjado, kTamanhoNota, std::string(kTamanhoNota, '\0'));
  const std::vector<Caso> desfeitos{
      {"sobre o repouso anterior", comNota(diario_forjado::nota(anterior, 0, 'R'))},
      {"nota zerada", notaZerada},
      {"versão 8", v8},
      {"versão 8, sobre outro repouso",
       v8.substr(0, kBlocoForjado) + diario_forjado::nota(marca + 7, 0, 'R', 8) +
           v8.substr(kBlocoForjado + kTamanhoNota)},
  };
  for (const Caso& c : desfeitos) {
    SCOPED_TRACE(c.nome);
    for (const auto& [nome, bytes] : depois) gravar(raiz + nome, bytes);
    gravar(diario, c.diario);
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(relato, "Escrituração interrompida desfeita pelo diário '" + diario + "': T.PD, T.P01.");
    EXPECT_NE(Tabelas(), depois);
    EXPECT_FALSE(arquivoExiste(diario));
  }
}

// A booking that dies before its first flush, its header whole over the rest
// of the booking before (the journal taken again from its spare): nothing of
// it is played back, the journal goes, the earlier booking stays, and the
// next booking runs.
TEST_F(DiarioBlocos, CabecalhoSobreORepousoAnteriorAntesDaPrimeiraDescargaNaoAlteraNada) {
  Escriturar('Q');
  const Retrato concluida = Tabelas();
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    TDiario d(raiz);
    _exit(d.Iniciar() ? 0 : 2);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ASSERT_TRUE(arquivoExiste(diario));
  std::string relato;
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
  EXPECT_EQ(relato, "Escrituração interrompida desfeita pelo diário '" + diario + "': nenhum arquivo alterado.");
  EXPECT_EQ(Tabelas(), concluida);
  EXPECT_FALSE(arquivoExiste(diario));
  Escriturar('Z');
  EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
  EXPECT_EQ(Tabelas().at("T.PD").substr(4, 4), "ZZZZ");
}

// Journals that version 8 left, found after the upgrade: a running one is
// played back; one at rest (the file as long as its note, when its room was
// not taken, or longer) still tells that its booking was kept, and the next
// booking takes it again and puts it to rest in the current version.
TEST_F(DiarioBlocos, DiarioDaVersao8SegueLidoDepoisDaAtualizacao) {
  {
    SCOPED_TRACE("em execução");
    const std::string novo = "0123XXXX89abcdef";
    gravar(raiz + "T.PD", novo);
    using diario_forjado::faixa;
    gravar(diario, diario_forjado::diario(raiz,
                                          {{'T', "T.PD", 16, ""},
                                           {'B', "T.PD", 0, antes.at("T.PD")},
                                           {'E', "T.PD", 0, faixa(16, 16, 0, {novo})}},
                                          8));
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::Recuperado) << relato;
    EXPECT_EQ(Tabelas(), antes);
    EXPECT_FALSE(arquivoExiste(diario));
  }
  for (const bool curto : {false, true}) {
    SCOPED_TRACE(curto ? "em repouso, do tamanho da nota" : "em repouso");
    Escriturar('Q');
    const Retrato concluida = Tabelas();
    const std::string reserva = caminhoReservaDiario(raiz);
    // Rewritten as version 8 put it to rest.
    const std::string atual = lerArquivo(reserva);
    const uint64_t marca = lerNumero(atual, 8, 8);
    std::string v8 = diario_forjado::repousoComo8(atual);
    if (curto) v8.resize(kBlocoForjado + kTamanhoNota);
    gravar(reserva, v8);
    EXPECT_EQ(diarioRepousa(raiz, marca).estado, TRepouso::Repousa);
    std::string relato;
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
    EXPECT_EQ(lerArquivo(reserva), v8);
    Escriturar('Z');
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
    EXPECT_EQ(Tabelas().at("T.PD").substr(4, 4), "ZZZZ");
    EXPECT_NE(Tabelas(), concluida);
    const std::string repouso = lerArquivo(reserva);
    ASSERT_GE(repouso.size(), 2 * kBlocoForjado);
    EXPECT_EQ(repouso.substr(0, 8), std::string("VORXJNL", 7) + diario_forjado::kVersaoForjada);
    EXPECT_EQ(lerNumero(repouso, 16, 8), marca);  // the header names the rest it went over
    EXPECT_EQ(repouso.substr(kBlocoForjado, kTamanhoNota), diario_forjado::nota(lerNumero(repouso, 8, 8), 0, 'R'));
    for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
  }
}

// A journal at rest left in the folder (its move beside the program never
// made) is taken by the next booking as a new file, cut to nothing first. A
// power cut under the note's write that zeroes its sector (or block) loses
// that cut too while it is not flushed: the kept booking's header and
// entries back over a note that does not read. It is never played back:
// the booking it kept stays, and the next one runs.
TEST_F(DiarioBlocos, RepousoNaPastaTomadoDeNovoNaoVoltaSobANotaZerada) {
  for (const size_t zerados : {size_t{512}, kBlocoForjado}) {
    SCOPED_TRACE(std::to_string(zerados) + " bytes zerados");
    for (const auto& [nome, bytes] : antes) gravar(raiz + nome, bytes);
    Escriturar('Q');
    const Retrato concluida = Tabelas();
    const std::string reserva = caminhoReservaDiario(raiz);
    gravar(diario, lerArquivo(reserva));
    ASSERT_TRUE(excluirArquivo(reserva));
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      struct Corte : AmbienteTeste {
        bool TruncarArquivo(int fd, int64_t tamanho) override {
          if (CaminhoDe(fd) == diario && !cortado) {
            antigos = lerArquivo(diario);
            cortado = true;
          }
          return AmbienteTeste::TruncarArquivo(fd, tamanho);
        }
        bool SincronizarArquivo(int fd) override {
          if (CaminhoDe(fd) == diario) cortado = false;
          return AmbienteTeste::SincronizarArquivo(fd);
        }
        int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
          if (CaminhoDe(fd) != diario || posicao != static_cast<int64_t>(kBlocoForjado))
            return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
          // The cut: what was not flushed since the file's old bytes is lost.
          if (cortado && (::ftruncate(fd, 0) != 0 || ::pwrite(fd, antigos.data(), antigos.size(), 0) !=
                                                         static_cast<ssize_t>(antigos.size())))
            _exit(5);
          const std::string zeros(zerados, '\0');
          if (::pwrite(fd, zeros.data(), zeros.size(), posicao) != static_cast<ssize_t>(zerados)) _exit(5);
          _exit(0);
        }
        std::string diario, antigos;
        size_t zerados = 0;
        bool cortado = false;
      } env;
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      env.diario = diario;
      env.zerados = zerados;
      TDiario d(raiz);
      d.Iniciar();
      _exit(6);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    std::string relato;
    EXPECT_NE(recuperarDiario(raiz, relato), TRecuperacao::Falhou) << relato;
    EXPECT_EQ(relato.find("desfeita"), std::string::npos) << relato;
    EXPECT_EQ(Tabelas(), concluida);
    Escriturar('Z');
    EXPECT_EQ(recuperarDiario(raiz, relato), TRecuperacao::SemDiario) << relato;
    EXPECT_EQ(Tabelas().at("T.PD").substr(4, 4), "ZZZZ");
  }
}

}  // namespace
