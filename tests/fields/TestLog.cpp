/*
 * Checks how log entries are stamped, escaped, held back and written, and how folders, processor
 * affinity and desktop messages follow from the system environment. The fixture points the
 * executable's path into a temporary folder, so caminhoLog() falls inside it. Tests that read the
 * log create the Bin folder first, because logging does not create it. A fixed clock lets whole
 * file contents be compared byte for byte. The environment is shared by the whole process, so
 * settings made through it must be undone after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Ambiente1.h"
#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Log1.h"
#include "Sistema1.h"
#include "TextoAnsi1.h"

namespace {

class LogTeste : public ::testing::Test {
 protected:
  // The log takes both its folder and its name from this path: ".../Bin/servico" gives
  // ".../Bin/Logservico.txt". Only the path is set here; the folder itself is left for each test
  // to create or not.
  void SetUp() override { ambienteSistema().SetCaminhoExecutavel(pasta.Texto() + "/Bin/servico"); }
  // Runs even when an assertion fails, so a test that changes the path or the processor count does
  // not leak it into the next one.
  void TearDown() override {
    ambienteSistema().SetCaminhoExecutavel("");
    ambienteSistema().SetNumeroProcessadores(0);
  }
  PastaTemporaria pasta;
};

TEST_F(LogTeste, CadaChamadaAcrescentaUmaLinha) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  RelogioFixo relogio({2025, 2, 20, 14, 3, 5, 0});
  EXPECT_EQ(caminhoLog(), pasta.Texto() + "/Bin/Logservico.txt");
  gravarLog("Arquivo importado.");
  // At exactly midnight the time part is left out, giving "21/02/2025 - " rather than "21/02/2025
  // 00:00:00 - ".
  relogio.Definir({2025, 2, 21, 0, 0, 0, 0});
  gravarLog("Meia-noite não mostra a hora.");
  EXPECT_EQ(lerArquivo(caminhoLog()),
            "20/02/2025 14:03:05 - Arquivo importado.\r\n21/02/2025 - Meia-noite não mostra a hora.\r\n");
}

TEST_F(LogTeste, LinhaIncompletaDeOutraEscritaNaoSeJunta) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  // The existing text has no line end, so the next entry must first write "\r\n" or the two would
  // run together on one line.
  gravarArquivo(caminhoLog(), "linha antiga");
  RelogioFixo relogio({2025, 1, 2, 3, 4, 5, 6});
  gravarLog("nova");
  EXPECT_EQ(lerArquivo(caminhoLog()), "linha antiga\r\n02/01/2025 03:04:05 - nova\r\n");
}

TEST_F(LogTeste, BytesDeControleNaoQuebramALinha) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  RelogioFixo relogio({2025, 1, 2, 3, 4, 5, 6});
  // Control bytes come out as visible escapes, so a text that imitates a second entry after "\r\n"
  // stays on one line. Backslashes and bytes from 0x80 up pass unchanged. The third text is built
  // with an explicit length of 6 and its NUL is appended apart, because building it from a plain
  // literal would stop at the NUL.
  const struct {
    std::string texto, linha;
  } casos[] = {
      {"a\nb.SPEDQV", "a\\nb.SPEDQV"},
      {"a\r\n02/01/2025 03:04:05 - forjada", "a\\r\\n02/01/2025 03:04:05 - forjada"},
      {std::string("t\tz\x01\x1B\x7F", 6) + std::string(1, '\0') + "fim", "t\\tz\\x01\\x1B\\x7F\\x00fim"},
      {"X:\\DADOS\\0001\\ ação \x80\xFF", "X:\\DADOS\\0001\\ ação \x80\xFF"},  // kept as they are
  };
  for (const auto& c : casos) {
    // Entries are appended, so the file is removed to leave just the line of the current case.
    std::filesystem::remove(caminhoLog());
    gravarLog(c.texto);
    EXPECT_EQ(lerArquivo(caminhoLog()), "02/01/2025 03:04:05 - " + c.linha + "\r\n") << c.linha;
  }
}

// Entries held are seen in order and written later with the time they were
// given, or dropped; one that sees without holding writes them at once; after
// its Liberar or Descartar, and once it ends, entries go straight to the log.
TEST_F(LogTeste, EntradasRetidasGuardamSuaHoraOuSaoDescartadas) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  RelogioFixo relogio({2025, 1, 2, 3, 4, 5, 0});
  {
    TLogRetido visto(false);
    gravarLog("logo");
    EXPECT_EQ(visto.Textos(), std::vector<std::string>{"logo"});
    EXPECT_EQ(lerArquivo(caminhoLog()), "02/01/2025 03:04:05 - logo\r\n");
  }
  {
    TLogRetido retido(true);
    gravarLog("primeira");
    relogio.Definir({2025, 1, 2, 3, 4, 9, 0});
    gravarLog("segunda");
    EXPECT_EQ(retido.Textos(), (std::vector<std::string>{"primeira", "segunda"}));
    // The clock moves on before Liberar, so a held entry stamped at release time would show
    // 03:05:00. "primeira" must still show 03:04:05.
    relogio.Definir({2025, 1, 2, 3, 5, 0, 0});
    gravarLog("ainda retida");
    // The file still holds only "logo", which proves that the three entries are being kept back
    // and not merely recorded.
    EXPECT_EQ(lerArquivo(caminhoLog()), "02/01/2025 03:04:05 - logo\r\n");
    retido.Liberar();
    gravarLog("depois");
  }
  {
    TLogRetido descartado(true);
    gravarLog("descartada");
    descartado.Descartar();
    // The object is still in scope here, yet "fim" is written: Descartar drops what was held and
    // also ends the holding.
    gravarLog("fim");
  }
  EXPECT_EQ(lerArquivo(caminhoLog()),
            "02/01/2025 03:04:05 - logo\r\n02/01/2025 03:04:05 - primeira\r\n02/01/2025 03:04:09 - segunda\r\n"
            "02/01/2025 03:05:00 - ainda retida\r\n02/01/2025 03:05:00 - depois\r\n02/01/2025 03:05:00 - fim\r\n");
}

TEST_F(LogTeste, FalhaDeGravacaoNaoChegaAoChamador) {
  // The folder of the program does not exist: the line is lost, nothing raises.
  EXPECT_NO_THROW(gravarLog("perdida"));
  EXPECT_FALSE(std::filesystem::exists(caminhoLog()));
}

// A link at the log's name is not written through (its target stays as it
// was) and a FIFO there holds nothing: the line goes to standard error with
// what to do.
TEST_F(LogTeste, LigacaoOuFifoNoLugarDoLogNaoRecebeALinha) {
  const Alarme alarme(60);
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  const std::filesystem::path fora = pasta.Caminho() / "fora.txt";
  gravarArquivo(fora, "de fora");
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "ligação");
    // Removing a symbolic link deletes the link and not its target, so fora.txt survives into the
    // second pass. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(caminhoLog());
    if (fifo) {
      // Opening a FIFO for writing normally blocks until a reader appears, and this one has none,
      // so a plain open by the logger would hang here.
      ASSERT_EQ(::mkfifo(caminhoLog().c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(fora, caminhoLog());
    }
    testing::internal::CaptureStderr();
    gravarLog("perdida");
    const std::string erro = testing::internal::GetCapturedStderr();
    // The entry's own text ends the message, so a line the file can't take is still readable on
    // standard error. Searching for a part leaves free whatever is written before it.
    EXPECT_NE(erro.find(ansiParaUtf8(std::string("não é um arquivo comum. ") + kConselhoNaoRegular + " - perdida")),
              std::string::npos)
        << erro;
  }
  EXPECT_EQ(lerArquivo(fora), "de fora");
}

TEST_F(LogTeste, PastasDerivadasDoExecutavel) {
  EXPECT_EQ(obterPastaExecutavel(), pasta.Texto() + "/Bin");
  EXPECT_EQ(obterPastaDadosGerais(), pasta.Texto() + "/DADOSGERAIS/");
  // Each level drops one trailing folder and keeps the slash before it: "/A/B/C" with 2 gives
  // "/A/". A slash already at the end does not count as a level. Zero levels, or more than the
  // path has, give an empty text.
  const struct {
    const char* caminho;
    int niveis;
    const char* esperado;
  } casos[] = {{"/App/Bin", 1, "/App/"},  {"/App/Bin/", 1, "/App/"}, {"Bin", 1, ""},
               {"/A/B/C", 2, "/A/"},      {"/A/B/C", 0, ""},         {"/A/B/C", 5, ""}};
  for (const auto& c : casos) EXPECT_EQ(cortarCaminho(c.caminho, c.niveis), c.esperado) << c.caminho;
}

TEST_F(LogTeste, AfinidadeDeixaProcessadoresLivres) {
  // In these cases one processor is left free up to 8 and two from 9 on: 8 gives 7, and 9 also
  // gives 7. With 1 or 3 processors no affinity is requested at all, which shows as -1.
  const struct {
    int processadores, k, pedido;
  } casos[] = {{1, 0, -1}, {3, 2, -1}, {4, 3, 3}, {8, 7, 7}, {9, 7, 7}, {12, 10, 10}, {64, 62, 62}};
  for (const auto& c : casos) {
    ambienteSistema().SetNumeroProcessadores(c.processadores);
    EXPECT_EQ(obterNumeroProcessadores(), c.k);
    // Plants -1 as a marker, so finding it afterwards means that ajustarAfinidade made no request;
    // otherwise the previous case's value would remain.
    restringirAfinidade(-1);
    ajustarAfinidade();
    EXPECT_EQ(ultimaAfinidadeSolicitada(), c.pedido) << c.processadores;
  }
}

TEST_F(LogTeste, AfinidadeDadaPeloHostFicaComUmaLinha) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  AmbienteTeste env;
  env.caminhoExecutavel = pasta.Texto() + "/Bin/servico";
  env.processadores = 8;
  // A limit already set by the host wins: no request is made and one line records the 2
  // processors. Once it is back to 0, the same 8 processors lead to a request for 7, as in the
  // table of the test above.
  env.afinidadeDoHost = 2;
  ajustarAfinidade();
  EXPECT_TRUE(env.afinidades.empty());
  EXPECT_EQ(lerArquivo(caminhoLog()),
            "04/03/2025 10:20:30 - Afinidade de processadores definida pelo sistema mantida (2 processadores).\r\n");
  env.afinidadeDoHost = 0;
  ajustarAfinidade();
  EXPECT_EQ(env.afinidades, (std::vector<int>{7}));
}

TEST_F(LogTeste, MensagemSemAreaDeTrabalhoVaiAoLog) {
  std::filesystem::create_directory(pasta.Caminho() / "Bin");
  RelogioFixo relogio({2025, 2, 20, 14, 3, 5, 0});
  // With no desktop the call must not wait for an answer: it returns OK and logs the title and
  // text as "Aviso: Texto". The beep that follows adds nothing to the file.
  EXPECT_EQ(exibirMensagem("Texto", "Aviso", 0), kRespostaOk);
  emitirBipe();
  EXPECT_EQ(lerArquivo(caminhoLog()), "20/02/2025 14:03:05 - Aviso: Texto\r\n");
}

}  // namespace
