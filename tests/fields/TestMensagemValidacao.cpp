#include <gtest/gtest.h>

#include "TMensagemValidacao1.h"

namespace {

TEST(TMensagemValidacao, GuardaOTextoInteiroELeSeiscentos) {
  std::string longo(700, 'x');
  TMensagemValidacao m(1, "C100", 4, longo, "COD_ITEM", 3);
  EXPECT_EQ(m.MensagemCompleta().size(), 700u);
  EXPECT_EQ(m.GetMensagem(), std::string(600, 'x'));
  EXPECT_EQ(m.GetRegistro(), "C100");
  EXPECT_EQ(m.GetLinha(), 4);
  EXPECT_EQ(m.GetNumeroCampo(), 3);
  EXPECT_EQ(m.NomeCampo(), "COD_ITEM");
}

TEST(TMensagemValidacao, CortaTextosAcimaDaCapacidade) {
  TMensagemValidacao m(0, "C1000X", -1, std::string(1500, 'y'), std::string(80, 'n'), 1);
  EXPECT_EQ(m.GetRegistro(), "C100");
  EXPECT_EQ(m.MensagemCompleta().size(), 999u);
  EXPECT_EQ(m.NomeCampo().size(), 49u);
}

// As in the record's rooms, a NUL byte ends each text.
TEST(TMensagemValidacao, TextoTerminaNoPrimeiroNul) {
  TMensagemValidacao m(1, std::string("C1\0X", 4), 2, std::string("antes\0depois", 12), std::string("NO\0ME", 5), 1);
  EXPECT_EQ(m.GetRegistro(), "C1");
  EXPECT_EQ(m.MensagemCompleta(), "antes");
  EXPECT_EQ(m.NomeCampo(), "NO");
}

TEST(TMensagemValidacao, NomesDosTipos) {
  const std::pair<int, const char*> casos[] = {
      {0, "Advertencia"}, {1, "Erro"}, {2, "ConfirmacaoInsercao"}, {3, "NaoIdentificado"}, {-1, "NaoIdentificado"}};
  for (auto [tipo, nome] : casos) EXPECT_EQ(TMensagemValidacao(tipo, "", 0, "", "", 0).GetNomeTipo(), nome);
}

TEST(TMensagemValidacao, CompletadaPeloRegistroSemRestos) {
  TMensagemValidacao m(1, "----", -1, "t", "REG", 1);
  m.SetRegistro("C170");
  m.SetLinha(12);
  EXPECT_EQ(m.GetRegistro(), "C170");
  EXPECT_EQ(m.GetLinha(), 12);
  m.SetRegistro("AB");
  EXPECT_EQ(m.GetRegistro(), "AB");
}

TEST(TMensagemValidacao, ErroDeCampoTemRegistroELinhaPendentes) {
  TListaMensagens lista;
  adicionarErroCampo(lista, "Possui mais caracteres do que o permitido.", "NOME", 3);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 1);
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 3);
}

}  // namespace
