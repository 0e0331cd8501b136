// A whole purchase file of the family's layout, loaded and validated in one walk.
#include <gtest/gtest.h>

#include <functional>

#include "ArquivoCompra.h"
#include "TArquivoSpedQV1.h"

namespace {

TEST(FluxoArquivo, CompraCarregaEValidaComAHierarquiaDaFamilia) {
  auto linhas = arquivoCompra();
  TArquivoSpedQV a;
  a.Carregar(linhas);
  ASSERT_EQ(a.GetQuantidadeRegistros(), 7);
  EXPECT_FALSE(a.GetSemFechamento());
  EXPECT_TRUE(a.GetPossuiDocumentos());
  a.ValidarEstrutura();
  // Any message at all fails the test here, with its place and text; PossuiErro alone would say
  // only that something was wrong.
  for (const auto& m : a.GetMensagens())
    ADD_FAILURE() << m->GetRegistro() << " linha " << m->GetLinha() << " campo " << m->GetNumeroCampo() << ": "
                  << m->GetMensagem();
  EXPECT_FALSE(a.PossuiErro());
  EXPECT_EQ(a.GetIND_OPER(), 0);
  EXPECT_EQ(a.GetChaveDocumento(), "35230112345678000195550010000001231123456789");
}

TEST(FluxoArquivo, FalhasDeEstruturaSaoRelatadasNaLinhaCerta) {
  const struct {
    const char* caso;
    std::function<void(std::vector<std::string>&)> mudar;
    // Counted from 0, as GetLinha reports it: the edit of l[5] is expected at 5, the swap at 4,
    // where the item now stands, and the unit inserted at begin() + 3 at 3.
    int linha;
    std::string texto;
  } casos[] = {
      {"item sem cadastro",
       [](auto& l) { l[5].replace(l[5].find("|A1|"), 4, "|B9|"); }, 5,
       "Não possui valor referenciado em seu cadastro (Registro: 0200, Campo: 2)."},
      {"item antes do documento", [](auto& l) { std::swap(l[4], l[5]); }, 4, "Hierarquia de registros incorreta."},
      {"unidade sem uso", [](auto& l) { l.insert(l.begin() + 3, "|0190|KG|Quilo|"); }, 3,
       "Cadastro não referenciado em nenhum outro registro no arquivo."},
  };
  for (const auto& c : casos) {
    // A fresh copy for each case, so that the edits do not pile up.
    auto linhas = arquivoCompra();
    c.mudar(linhas);
    TArquivoSpedQV a;
    a.Carregar(linhas);
    a.ValidarEstrutura();
    bool achou = false;
    // One edit may bring further messages, so a match of both line and text anywhere in the list
    // is enough.
    for (const auto& m : a.GetMensagens()) achou = achou || (m->GetLinha() == c.linha && m->GetMensagem() == c.texto);
    EXPECT_TRUE(achou) << c.caso;
    EXPECT_TRUE(a.PossuiErro()) << c.caso;
  }
}

}  // namespace
