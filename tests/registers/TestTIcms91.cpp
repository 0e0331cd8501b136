/*
 * Checks the closing register 9999: its header data, the reading of its line count as an integer,
 * and the single message that each kind of bad count produces.
 */
#include <gtest/gtest.h>

#include "TIcms91.h"

namespace {

TEST(TIcms9999, EncerramentoNaoConfereAQuantidadeDeLinhas) {
  TPeriodo periodo{20240101, 20240131};
  // The count cannot match the one line given here, yet validation reports nothing.
  TIcms9999 r("|9999|123456789|", &periodo, 40);
  EXPECT_EQ(r.GetCodigoRegistro(), "9999");
  EXPECT_EQ(r.GetBloco(), "9");
  EXPECT_EQ(r.GetNivel(), 1);
  EXPECT_EQ(r.GetRegistroPai(), "");
  EXPECT_EQ(r.GetCampo(TIcms9999::kQTD_LIN)->GetValorInteiro(), 123456789);
  TListaMensagens lista;
  r.Validar(lista);
  EXPECT_TRUE(lista.empty());
}

TEST(TIcms9999, QuantidadeDeLinhasComoInteiro) {
  TPeriodo periodo{20240101, 20240131};
  // The limit is nine characters: 123456789 passes above, while ten digits fail by length even
  // though 1234567890 fits an int32_t.
  const std::pair<const char*, const char*> casos[] = {
      {"", "É requerido."},
      {"12a", "Possui valor inválido para campo numérico."},
      {"1234567890", "Possui mais caracteres do que o permitido."},
  };
  for (auto [valor, texto] : casos) {
    TIcms9999 r(std::string("|9999|") + valor + "|", &periodo, 40);
    TListaMensagens lista;
    r.Validar(lista);
    ASSERT_EQ(lista.size(), 1u) << valor;
    EXPECT_EQ(lista[0]->GetMensagem(), texto);
    EXPECT_EQ(lista[0]->GetNumeroCampo(), 2);
    EXPECT_EQ(lista[0]->GetRegistro(), "9999");
    EXPECT_EQ(lista[0]->GetLinha(), 40);
  }
}

}  // namespace
