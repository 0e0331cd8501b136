// A file's size told to the journal by the holder that has just looked at it:
// the journal keeps that size as the one to give back, once per file.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "Diario1.h"

namespace {

using A = TAcessoArquivo;
using C = TCompartilhamento;

class DiarioTamanhoVisto : public ::testing::Test {
 protected:
  void SetUp() override {
    ambienteSistema().SetCaminhoExecutavel(programa.Texto() + "/servico");
    raiz = pasta.Texto() + "/";
    TArquivoCompartilhado a;
    ASSERT_TRUE(a.Abrir(raiz + "T.PD", A::LeituraEscrita, C::Exclusivo, true));
    ASSERT_TRUE(a.EscreverTudo(kOriginal.data(), kOriginal.size()));
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  const std::string kOriginal = "0123456789abcdef";
  PastaTemporaria programa;
  PastaTemporaria pasta;
  std::string raiz;
};

// The size told stands for the booking: a second one, or the file's own
// announcement and writes later, journal no other size, and the playback
// cuts the file back to it.
TEST_F(DiarioTamanhoVisto, TamanhoInformadoEOQueAReproducaoDevolve) {
  const struct {
    const char* nome;
    bool segundoTamanho;  // told again, wrongly, before the changes
    bool anunciarDepois;  // the file's own announcement of no bytes after it
  } casos[] = {
      {"uma vez", false, false},
      {"duas vezes", true, false},
      {"e anunciado", false, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    AmbienteTeste env;
    env.falhas.filtro = TDiario::kNomeArquivo;
    TDiario d(raiz);
    ASSERT_TRUE(d.Iniciar());
    const int antes = env.escritas;
    TArquivoCompartilhado t;
    ASSERT_TRUE(t.Abrir(raiz + "T.PD", A::LeituraEscrita, C::NegarEscrita, false));
    ASSERT_TRUE(d.AnunciarTamanho(raiz + "T.PD", static_cast<int64_t>(kOriginal.size())));
    EXPECT_EQ(env.escritas, antes + 1);
    if (caso.segundoTamanho) {
      EXPECT_TRUE(d.AnunciarTamanho(raiz + "T.PD", 3));
    }
    if (caso.anunciarDepois) {
      EXPECT_TRUE(t.Anunciar(0, 0));
    }
    EXPECT_EQ(env.escritas, antes + 1) << "a second size entry";
    ASSERT_TRUE(t.PosicionarFim() >= 0);
    ASSERT_TRUE(t.EscreverTudo("novo", 4));
    ASSERT_TRUE(t.Posicionar(2));
    ASSERT_TRUE(t.EscreverTudo("XY", 2));
    t.Fechar();
    EXPECT_FALSE(d.GetFalhou()) << d.GetErro();
    EXPECT_TRUE(d.Desfazer());
    EXPECT_EQ(lerArquivo(raiz + "T.PD"), kOriginal);
  }
}

// A size that could not be looked at fails the booking before any change,
// with nothing journaled for it.
TEST_F(DiarioTamanhoVisto, TamanhoDesconhecidoFalhaAEscrituracao) {
  AmbienteTeste env;
  env.falhas.filtro = TDiario::kNomeArquivo;
  TDiario d(raiz);
  ASSERT_TRUE(d.Iniciar());
  const int antes = env.escritas;
  EXPECT_FALSE(d.AnunciarTamanho(raiz + "T.PD", -1));
  EXPECT_TRUE(d.GetFalhou());
  EXPECT_NE(d.GetErro().find("T.PD"), std::string::npos) << d.GetErro();
  EXPECT_EQ(env.escritas, antes);
  EXPECT_TRUE(d.Desfazer());
  EXPECT_EQ(lerArquivo(raiz + "T.PD"), kOriginal);
}

}  // namespace
