// The spares beside the program under a name no folder of the installation
// has now (an older path's): one at rest is taken again under its folder's
// name, or removed where nothing needs it; one that tells nothing is removed
// only where its bytes show no table was touched, else it stays with its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

namespace fs = std::filesystem;
using diario_forjado::kBlocoForjado;

void gravar(const std::string& caminho, const std::string& conteudo) {
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true));
  ASSERT_TRUE(a.Truncar(0));
  ASSERT_TRUE(a.EscreverTudo(conteudo.data(), conteudo.size()));
}

// Also where no company of this installation can take it (the folder its
// header names is none of them, here nor where the installation was): at
// rest it holds nothing to play back and goes, with its line, but while a
// kept booking's record still needs its rest; running, it stays with its
// line. A link, FIFO or folder under a spare's name is named, never opened
// so that it waits, and stays.
TEST(ReservasAntigas, ReservaComONomeAntigoRetomadaRemovidaOuDita) {
  enum class Fica { Retomada, Removida, Mantida };
  enum class Lugar { Arquivo, Fifo, Pasta, Ligacao };
  const std::string naoRegular = "Erro: " + textoErro(kErroNaoRegular) + ". " + kConselhoNaoRegular;
  // A booking's rest, as the case lays it out from the rest this version wrote.
  const struct {
    const char* nome;
    Fica fica;
    std::string linha;  // what the start says of it, after its name; empty: nothing
    std::string (*bytes)(const std::string& repouso);
    bool deFora = false;    // its folder is none of the installation's
    Lugar lugar = Lugar::Arquivo;
    bool guardado = false;  // a kept booking's record needs its rest
  } casos[] = {
      // As version 7 put it to rest: the signature zeroed over its header.
      {"repouso da versão 7", Fica::Retomada, "",
       [](const std::string& repouso) {
         std::string v7 = repouso;
         std::string cabecalho = diario_forjado::cabecalhoComo(v7, 0x07);
         cabecalho.resize(kBlocoForjado, '\0');
         v7.replace(0, kBlocoForjado, cabecalho);
         v7.replace(kBlocoForjado, kBlocoForjado, std::string(kBlocoForjado, '\0'));
         v7.replace(kBlocoForjado, 20,
                    diario_forjado::nota7(diario_forjado::lerNumero(v7, 8, 8), 2 * kBlocoForjado + 100));
         v7.replace(0, 8, std::string(8, '\0'));
         return v7;
       }},
      // The next booking's header torn over the rest: it changed nothing.
      {"cabeçalho rasgado sobre o repouso", Fica::Removida, "",
       [](const std::string& repouso) { return std::string(64, 'x') + repouso.substr(64); }},
      {"só zeros", Fica::Removida, "removido sem ser desfeito: nada dele além de zeros",
       [](const std::string&) { return std::string(2 * kBlocoForjado, '\0'); }},
      // Over a note that tells entries on the disk: a table may have changed.
      {"cabeçalho ilegível sobre entradas", Fica::Mantida,
       "não desfeito: o seu cabeçalho não pôde ser lido, e o seguem entradas",
       [](const std::string&) {
         std::string j(kBlocoForjado, 'x');
         j += diario_forjado::nota(0x1122334455667788ull, 3 * kBlocoForjado);
         j.resize(3 * kBlocoForjado, 'e');
         return j;
       }},
      {"repouso de uma pasta de fora", Fica::Removida, "em repouso removido: a pasta '",
       [](const std::string& repouso) { return repouso; }, true},
      {"repouso de fora que o estado guarda", Fica::Mantida, "", [](const std::string& repouso) { return repouso; },
       true, Lugar::Arquivo, true},
      // Its mark's note 'F' over the rest's: a booking to play back.
      {"em execução, de uma pasta de fora", Fica::Mantida, "não desfeito: a pasta '",
       [](const std::string& repouso) {
         const std::string nota =
             diario_forjado::nota(diario_forjado::lerNumero(repouso, 8, 8), 2 * kBlocoForjado);
         return std::string(repouso).replace(kBlocoForjado, nota.size(), nota);
       },
       true},
      {"FIFO", Fica::Mantida, naoRegular, nullptr, false, Lugar::Fifo},
      {"pasta", Fica::Mantida, naoRegular, nullptr, false, Lugar::Pasta},
      {"ligação", Fica::Mantida, naoRegular, nullptr, false, Lugar::Ligacao}};
  const Alarme alarme(60);  // an open that waits fails the test rather than hanging the run
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria programa, pasta;
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    const std::string raiz = pasta.Texto() + "/";
    const std::string propria = caminhoReservaDiario(raiz);
    {
      TDiario d(raiz);
      ASSERT_TRUE(d.Iniciar());
      ASSERT_TRUE(d.Concluir());
    }
    const std::string repouso = lerArquivo(propria);
    ASSERT_FALSE(repouso.empty());
    const uint64_t marca = diario_forjado::lerNumero(repouso, 8, 8);
    const std::string bytes = c.bytes ? c.bytes(repouso) : std::string();
    const std::string antiga = programa.Texto() + "/" + TDiario::kPrefixoReserva + "0123456789abcdef.livre";
    excluirArquivo(propria);
    switch (c.lugar) {
      case Lugar::Arquivo:
        gravar(antiga, bytes);
        break;
      case Lugar::Fifo:
        ASSERT_EQ(::mkfifo(antiga.c_str(), 0600), 0);
        break;
      case Lugar::Pasta:
        fs::create_directory(antiga);
        break;
      case Lugar::Ligacao:
        fs::create_symlink(raiz + "outro.livre", antiga);
        break;
    }

    std::vector<std::string> relatos;
    std::function<bool(uint64_t)> guardado;
    if (c.guardado) guardado = [&](uint64_t m) { return m == marca; };
    recuperarReservasMudadas([&](const std::string& p) { return !c.deFora && p == raiz ? raiz : std::string(); }, {},
                             relatos, guardado);
    EXPECT_EQ(relatos.size(), c.linha.empty() ? 0u : 1u);
    if (!c.linha.empty() && !relatos.empty()) {
      const std::string inicio = c.lugar == Lugar::Arquivo ? "Diário '" + antiga + "' " + c.linha
                                                           : "Não foi possível abrir o diário '" + antiga + "'. " + c.linha;
      EXPECT_EQ(relatos[0].rfind(inicio, 0), 0u) << relatos[0];
      if (c.deFora) {
        EXPECT_NE(relatos[0].find(raiz), std::string::npos) << relatos[0];
      }
    }
    const fs::file_status ficou = fs::symlink_status(antiga);
    EXPECT_EQ(fs::exists(ficou), c.fica == Fica::Mantida);
    if (c.fica == Fica::Mantida) {
      switch (c.lugar) {
        case Lugar::Arquivo:
          EXPECT_EQ(lerArquivo(antiga), bytes);
          break;
        case Lugar::Fifo:
          EXPECT_TRUE(fs::is_fifo(ficou));
          break;
        case Lugar::Pasta:
          EXPECT_TRUE(fs::is_directory(ficou));
          break;
        case Lugar::Ligacao:
          EXPECT_TRUE(fs::is_symlink(ficou));
          break;
      }
    }
    EXPECT_EQ(fs::exists(propria), c.fica == Fica::Retomada);
    if (c.fica == Fica::Retomada) {
      EXPECT_EQ(lerArquivo(propria), bytes);
      EXPECT_EQ(diarioRepousa(raiz, marca).estado, TRepouso::Repousa);
    }
    ambienteSistema().SetCaminhoExecutavel("");
  }
}

// A running spare that no company folder is proven to be (nothing is left at
// the path its header names and two companies, or one, could be it by what
// follows their drive's folder; or the path is another folder now; so too of
// an earlier version, whose header tells nothing of what its folder is): it
// stays as it is with its line, and each folder it could be waits for it,
// that folder's playback refused, until the spare is gone.
TEST(ReservasAntigas, ReservaEmExecucaoSemPastaCertaRetemAsQuePodeSer) {
  const struct {
    const char* nome;
    bool pastaFica;
    size_t podeSer;
    char versao = diario_forjado::kVersaoForjada;
  } casos[] = {{"nada no caminho, duas pastas", false, 2},
               {"outra pasta no caminho", true, 1},
               {"nada no caminho, uma pasta", false, 1},
               {"versão 9, nada no caminho, uma pasta", false, 1, 9}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria programa, pasta;
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    const std::string antiga = pasta.Texto() + "/antiga/";
    const std::vector<std::string> conhecidas{pasta.Texto() + "/a/0001/", pasta.Texto() + "/b/0001/"};
    for (const std::string& p : std::vector<std::string>{antiga, conhecidas[0], conhecidas[1]})
      fs::create_directories(p);
    const std::string reserva = caminhoReservaDiario(antiga);
    {
      TDiario d(antiga);
      ASSERT_TRUE(d.Iniciar());
      ASSERT_TRUE(d.Concluir());
    }
    // Its mark's note 'F' over the rest's: a booking to play back.
    std::string bytes = lerArquivo(reserva);
    const std::string nota =
        diario_forjado::nota(diario_forjado::lerNumero(bytes, 8, 8), 2 * kBlocoForjado, 'F', c.versao);
    bytes.replace(kBlocoForjado, nota.size(), nota);
    if (c.versao != diario_forjado::kVersaoForjada) {
      std::string cabecalho = diario_forjado::cabecalhoComo(bytes, c.versao);
      cabecalho.resize(kBlocoForjado, '\0');
      bytes.replace(0, kBlocoForjado, cabecalho);
    }
    gravar(reserva, bytes);
    if (!c.pastaFica) fs::remove(antiga);
    const std::vector<std::string> podeSer(conhecidas.begin(), conhecidas.begin() + static_cast<long>(c.podeSer));

    std::vector<std::string> relatos;
    recuperarReservasMudadas([](const std::string&) { return std::string(); }, conhecidas, relatos, {},
                             [&](const std::string& p) { return p == antiga ? podeSer : std::vector<std::string>{}; });
    ASSERT_EQ(relatos.size(), 1u);
    EXPECT_EQ(relatos[0].rfind("Diário '" + reserva + "' não desfeito: a pasta '" + antiga +
                                   "' que ele nomeia não pôde ser reconhecida",
                               0),
              0u)
        << relatos[0];
    for (const std::string& p : conhecidas) {
      std::string relato;
      const bool retida = std::find(podeSer.begin(), podeSer.end(), p) != podeSer.end();
      EXPECT_EQ(relatos[0].find("'" + p + "'") != std::string::npos, retida) << relatos[0];
      EXPECT_EQ(recuperarDiario(p, relato), retida ? TRecuperacao::Falhou : TRecuperacao::SemDiario) << p;
      EXPECT_EQ(relato.find(reserva) != std::string::npos, retida) << relato;
    }
    EXPECT_EQ(lerArquivo(reserva), bytes);
    excluirArquivo(reserva);
    for (const std::string& p : podeSer) {
      std::string relato;
      EXPECT_EQ(recuperarDiario(p, relato), TRecuperacao::SemDiario) << relato;
    }
    ambienteSistema().SetCaminhoExecutavel("");
  }
}

// The running spare under its older name, after the installation moved, that
// the service's account cannot read: nothing tells which company's it is, so
// each company folder of the installation waits for it, named in its line;
// once it reads, it is judged as any other (here, of no company: they book on).
TEST(ReservasAntigas, ReservaIlegivelRetemTodasAsPastas) {
  PastaTemporaria programa, pasta;
  AmbienteTeste env;
  env.caminhoExecutavel = programa.Texto() + "/servico";
  const std::string antiga = pasta.Texto() + "/antiga/";
  const std::vector<std::string> conhecidas{pasta.Texto() + "/a/0001/", pasta.Texto() + "/b/0001/"};
  for (const std::string& p : std::vector<std::string>{antiga, conhecidas[0], conhecidas[1]}) fs::create_directories(p);
  const std::string reserva = caminhoReservaDiario(antiga);
  {
    TDiario d(antiga);
    ASSERT_TRUE(d.Iniciar());
    ASSERT_TRUE(d.Concluir());
  }
  std::string bytes = lerArquivo(reserva);
  const std::string nota = diario_forjado::nota(diario_forjado::lerNumero(bytes, 8, 8), 2 * kBlocoForjado);
  bytes.replace(kBlocoForjado, nota.size(), nota);
  gravar(reserva, bytes);
  fs::remove(antiga);

  env.falhas.ilegivel = reserva;
  std::vector<std::string> relatos;
  recuperarReservasMudadas([](const std::string&) { return std::string(); }, conhecidas, relatos);
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0], "Não foi possível abrir o diário '" + reserva + "'. Erro: " + textoErro(EACCES) +
                            ". Dê ao usuário do serviço acesso ao arquivo. Ele pode guardar uma escrituração "
                            "interrompida de qualquer das pastas das empresas desta instalação ('" +
                            conhecidas[0] + "', '" + conhecidas[1] +
                            "'), cujas escriturações esperam até que ele possa ser lido; ele não é apagado nem "
                            "substituído.");
  for (const std::string& p : conhecidas) {
    std::string relato;
    EXPECT_EQ(recuperarDiario(p, relato), TRecuperacao::Falhou) << p;
    EXPECT_NE(relato.find("Diário '" + reserva + "' não desfeito"), std::string::npos) << relato;
  }

  env.falhas.ilegivel.clear();
  relatos.clear();
  recuperarReservasMudadas([](const std::string&) { return std::string(); }, conhecidas, relatos);
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].rfind("Diário '" + reserva + "' não desfeito: a pasta '" + antiga +
                                 "' que ele nomeia não é de nenhuma empresa desta instalação",
                             0),
            0u)
      << relatos[0];
  for (const std::string& p : conhecidas) {
    std::string relato;
    EXPECT_EQ(recuperarDiario(p, relato), TRecuperacao::SemDiario) << relato;
  }
  EXPECT_EQ(lerArquivo(reserva), bytes);
}

}  // namespace
