// A booking's close cut by a power cut on a disk that reads back as zeros the
// sector (or the block) under a write cut midway: the playback gives back the
// earlier bytes the close wrote over, changed by the booking or not, and cuts
// what it appended; what another program wrote since where the booking
// changed nothing is still left as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "AmbienteSetorZerado.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioForjado.h"

namespace {

using A = TAcessoArquivo;
using C = TCompartilhamento;

constexpr int64_t kRegistro = 100;

// `n` records of kRegistro bytes, numbered from `primeiro`.
std::string registros(int primeiro, int n) {
  std::string r;
  for (int k = primeiro; k < primeiro + n; ++k) r += std::string(kRegistro - 1, static_cast<char>('a' + k)) + "\n";
  return r;
}

void gravar(const std::string& caminho, const std::string& conteudo) {
  TArquivoCompartilhado a;
  ASSERT_TRUE(a.Abrir(caminho, A::LeituraEscrita, C::Exclusivo, true));
  ASSERT_TRUE(a.Truncar(0));
  ASSERT_TRUE(a.EscreverTudo(conteudo.data(), conteudo.size()));
}

class DiarioSetorZerado : public ::testing::Test {
 protected:
  void SetUp() override {
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    raiz = pasta.Texto() + "/";
    gravar(raiz + "R.PD", registros(0, 3));
    gravar(raiz + "M.PM", std::string(50, 'm'));
    antes = retratoPasta(raiz, TDiario::kNomeArquivo);
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }

  // In a child, in an environment `Ambiente` that `preparar` is given: a
  // booking that appends a record to R.PD (a record file) and 50 bytes to
  // M.PM (not one), to its close; the environment ends it.
  template <typename Ambiente, typename F>
  void Escriturar(int saida, F preparar) {
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      Ambiente env;
      preparar(env);
      env.caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
      TDiario d(raiz);
      if (!d.Iniciar()) _exit(2);
      d.AnunciarRegistros(raiz + "R.PD", kRegistro);
      TArquivoCompartilhado r, m;
      if (!r.Abrir(raiz + "R.PD", A::LeituraEscrita, C::NegarEscrita, false) ||
          !m.Abrir(raiz + "M.PM", A::LeituraEscrita, C::NegarEscrita, false))
        _exit(3);
      const std::string novo = registros(3, 1), texto(50, 'n');
      r.PosicionarFim();
      r.Escrever(novo.data(), novo.size());
      m.PosicionarFim();
      m.Escrever(texto.data(), texto.size());
      r.Fechar();
      m.Fechar();
      d.Concluir();
      _exit(4);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), saida);
  }

  PastaTemporaria programa;
  PastaTemporaria pasta;
  std::string raiz;
  std::map<std::string, std::string> antes;
};

// The first sector or block under the close's write of either file zeroed
// (R.PD written first, M.PM after it): both files as they were before the
// booking, none kept as another program's.
TEST_F(DiarioSetorZerado, SetorZeradoDevolveOsBytesAnteriores) {
  for (const char* nome : {"R.PD", "M.PM"})
    for (const int64_t zerados : {512, 4096}) {
      SCOPED_TRACE(std::string(nome) + ", " + std::to_string(zerados) + " bytes zerados");
      for (const auto& [arquivo, bytes] : antes) gravar(raiz + arquivo, bytes);
      Escriturar<AmbienteSetorZerado>(AmbienteTeste::TFalhas{}.codigoSaida, [&](AmbienteSetorZerado& env) {
        env.nome = nome;
        env.zerados = zerados;
      });
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      ASSERT_NE(retratoPasta(raiz, TDiario::kNomeArquivo), antes);

      std::string relato;
      std::vector<std::string> mantidos;
      ASSERT_EQ(recuperarDiario(raiz, relato, &mantidos), TRecuperacao::Recuperado) << relato;
      EXPECT_TRUE(mantidos.empty()) << relato;
      EXPECT_EQ(diferencas(antes, retratoPasta(raiz, TDiario::kNomeArquivo)), "") << relato;
    }
}

// A death once the files are written, before the journal's rest; then another
// program rewrites bytes the booking's close wrote over unchanged (a record
// of R.PD, bytes of M.PM in the page the append covers). Those stay, and the
// booking is undone around them, as where the close wrote only what changed.
TEST_F(DiarioSetorZerado, OutroProgramaOndeAEscrituracaoNadaMudouFicaComoEsta) {
  struct MorteNoRepouso : AmbienteTeste {
    int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
      if (diario_forjado::escritaDoRepouso(dados, tamanho, posicao) &&
          CaminhoDe(fd).find(TDiario::kNomeArquivo) != std::string::npos)
        _exit(0);
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    }
  };
  Escriturar<MorteNoRepouso>(0, [](MorteNoRepouso&) {});
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const std::string outroRegistro = registros(7, 1);
  {
    TArquivoCompartilhado r, m;
    ASSERT_TRUE(r.Abrir(raiz + "R.PD", A::LeituraEscrita, C::NegarEscrita, false));
    r.Posicionar(kRegistro);
    ASSERT_TRUE(r.EscreverTudo(outroRegistro.data(), outroRegistro.size()));
    ASSERT_TRUE(m.Abrir(raiz + "M.PM", A::LeituraEscrita, C::NegarEscrita, false));
    m.Posicionar(10);
    ASSERT_TRUE(m.EscreverTudo("KESH", 4));
  }
  std::string relato;
  std::vector<std::string> mantidos;
  ASSERT_EQ(recuperarDiario(raiz, relato, &mantidos), TRecuperacao::Recuperado) << relato;
  EXPECT_TRUE(mantidos.empty()) << relato;
  auto esperado = antes;
  esperado["R.PD"] = registros(0, 1) + outroRegistro + registros(2, 1);
  esperado["M.PM"].replace(10, 4, "KESH");
  EXPECT_EQ(diferencas(esperado, retratoPasta(raiz, TDiario::kNomeArquivo)), "") << relato;
}

}  // namespace
