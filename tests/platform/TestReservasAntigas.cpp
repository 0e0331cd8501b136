// The spares beside the program under a name no folder of the installation
// has now (an older path's): one at rest is taken again under its folder's
// name, or removed where nothing needs it; one that tells nothing is removed
// only where its bytes show no table was touched, else it stays with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Ambiente1.h"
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

TEST(ReservasAntigas, ReservaComONomeAntigoRetomadaRemovidaOuDita) {
  enum class Fica { Retomada, Removida, ComLinha };
  // A booking's rest, as the case lays it out from the rest this version wrote.
  const struct {
    const char* nome;
    Fica fica;
    const char* linha;  // what the start says of it, after its name
    std::string (*bytes)(const std::string& repouso);
  } casos[] = {
      // As version 7 put it to rest: the signature zeroed over its header.
      {"repouso da versão 7", Fica::Retomada, nullptr,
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
      {"cabeçalho rasgado sobre o repouso", Fica::Removida, nullptr,
       [](const std::string& repouso) { return std::string(64, 'x') + repouso.substr(64); }},
      {"só zeros", Fica::Removida, "removido sem ser desfeito: nada dele além de zeros",
       [](const std::string&) { return std::string(2 * kBlocoForjado, '\0'); }},
      // Over a note that tells entries on the disk: a table may have changed.
      {"cabeçalho ilegível sobre entradas", Fica::ComLinha,
       "não desfeito: o seu cabeçalho não pôde ser lido, e o seguem entradas", [](const std::string&) {
         std::string j(kBlocoForjado, 'x');
         j += diario_forjado::nota(0x1122334455667788ull, 3 * kBlocoForjado);
         j.resize(3 * kBlocoForjado, 'e');
         return j;
       }}};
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
    const std::string bytes = c.bytes(repouso);
    const std::string antiga = programa.Texto() + "/" + TDiario::kPrefixoReserva + "0123456789abcdef.livre";
    excluirArquivo(propria);
    gravar(antiga, bytes);

    std::vector<std::string> relatos;
    recuperarReservasMudadas([&](const std::string& p) { return p == raiz ? raiz : std::string(); }, {}, relatos);
    EXPECT_EQ(relatos.size(), c.linha ? 1u : 0u);
    if (c.linha && !relatos.empty()) {
      EXPECT_EQ(relatos[0].rfind("Diário '" + antiga + "' " + c.linha, 0), 0u) << relatos[0];
    }
    EXPECT_EQ(fs::exists(antiga), c.fica == Fica::ComLinha);
    if (c.fica == Fica::ComLinha) {
      EXPECT_EQ(lerArquivo(antiga), bytes);
    }
    EXPECT_EQ(fs::exists(propria), c.fica == Fica::Retomada);
    if (c.fica == Fica::Retomada) {
      EXPECT_EQ(lerArquivo(propria), bytes);
      EXPECT_EQ(diarioRepousa(raiz, marca).estado, TRepouso::Repousa);
    }
    ambienteSistema().SetCaminhoExecutavel("");
  }
}

}  // namespace
