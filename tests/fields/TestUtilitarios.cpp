#include <gtest/gtest.h>

#include "TextoAnsi1.h"
#include "Utilitarios1.h"

namespace {

TEST(Utilitarios, NumerosETextosDecimais) {
  EXPECT_DOUBLE_EQ(converterEmDouble("1234,567891"), 1234.567891);
  EXPECT_DOUBLE_EQ(converterEmDouble("12,3456789"), 12.345679);
  EXPECT_DOUBLE_EQ(converterEmDouble(""), 0);
  EXPECT_EQ(formatarDouble(2.5, 3), "2.500");
  EXPECT_EQ(formatarDuasCasas(7), "7.00");
  EXPECT_EQ(formatarInteiro(-1), "4294967295");
  EXPECT_EQ(formatarInteiro(42), "42");
  EXPECT_EQ(formatarInteiro11(42), "00000000042");
  EXPECT_EQ(formatarInteiro11(-5), "000000000-5");
  EXPECT_EQ(formatarInteiro2(7), "07");
  EXPECT_EQ(formatarInteiro2(123), "123");
  EXPECT_EQ(completarComZeros("60", 3), "060");
  EXPECT_EQ(completarComZeros("12345", 3), "12345");
  EXPECT_EQ(completarComZeros("12 3", 6), "001203");
}

TEST(Utilitarios, MascarasDeCnpjECpf) {
  EXPECT_EQ(formatarCnpj("01234567890123"), "01.234.567/8901-23");
  EXPECT_EQ(formatarCnpj("0123456"), "01.234.56");
  EXPECT_EQ(formatarCnpj(""), "");
  EXPECT_EQ(formatarCpf("01234567890"), "012.345.678-90");
  EXPECT_EQ(formatarCpf("0123"), "012.3");
}

TEST(Utilitarios, Datas) {
  EXPECT_EQ(converterDataEmInteiro("31122024"), 20241231);
  EXPECT_EQ(converterDataEmInteiro(""), 0);
  EXPECT_EQ(converterDataEmInteiro("3112"), 1231);  // short texts read what they have
  EXPECT_EQ(converterDataBarras("31/12/2024"), "20241231");
  EXPECT_EQ(converterDataBarras(""), "0");
  EXPECT_EQ(formatarData("20241231"), "31/12/2024");
  EXPECT_EQ(formatarData("202412"), "12/2024");
  EXPECT_EQ(formatarData("2024"), "");
}

TEST(Utilitarios, ChavesELetras) {
  EXPECT_EQ(converterMaiusculas("água é"), "ÁGUA É");
  EXPECT_TRUE(ehAlfanumerico('z'));
  EXPECT_FALSE(ehAlfanumerico('á'));
  EXPECT_EQ(removerAcento('ç'), 'C');
  EXPECT_EQ(removerAcento('&'), 'E');
  EXPECT_EQ(removerAcento('ÿ'), 'Y');
  EXPECT_EQ(removerAcento('-'), '-');
  EXPECT_EQ(normalizarChave("ÁGUA-MINERAL 500ml"), "AGUAMINERAL500ML");
  EXPECT_EQ(normalizarChave("Açúcar & Cia."), "ACUCARECIA");
  EXPECT_EQ(normalizarChave("ñ - "), "");
}

TEST(Utilitarios, SepararEndereco) {
  struct Caso {
    std::string endereco, tipo, rua;
    bool ok;
  } casos[] = {
      {"  RUA DAS FLORES, 120 ", "RUA ", "DAS FLORES", true},
      {"AVENIDA BRASIL, 10", "AVENIDA ", "BRASIL", true},
      {"RODOVIA ESTADUAL 10, KM 5", "RODOVIA ", "ESTADUAL 10", true},
      {"PRACA, 5", "PRACA,", " 5", true},
      {"TRAVESSAO DO NORTE, 3", "", "TRAVESSAO DO NORTE", true},  // first blank at 9
      {"25 DE MARCO, 100", "", "25 DE MARCO", true},              // a digit is no street type
      {"RUA " + std::string(41, 'X') + ", 1", "", "RUA " + std::string(41, 'X') + ", 1", false},
  };
  for (auto c : casos) {
    std::string tipo = "lixo", rua = "lixo";
    std::string endereco = c.endereco;
    EXPECT_EQ(separarEndereco(endereco, tipo, rua), c.ok) << c.endereco;
    EXPECT_EQ(tipo, c.tipo) << c.endereco;
    EXPECT_EQ(rua, c.rua) << c.endereco;
    EXPECT_EQ(endereco, aparar(c.endereco));
  }
}

struct Contado : TObject {
  explicit Contado(int* vivos) : vivos_(vivos) { ++*vivos_; }
  ~Contado() override { --*vivos_; }
  int* vivos_;
};

TEST(Utilitarios, ListasLiberamSeusObjetos) {
  int vivos = 0;
  TStringList* l = nullptr;
  criarStringList(l, true);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->Sorted());
  l->AddObject("b", new Contado(&vivos));
  Contado recusado(&vivos);
  l->AddObject("B", &recusado);  // an ignored duplicate: its object stays the caller's
  l->AddObject("a", nullptr);
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(vivos, 2);
  liberarStringList(l);
  EXPECT_EQ(vivos, 1);
  auto* lista = new TList();
  lista->Add(new Contado(&vivos));
  lista->Add(nullptr);
  liberarLista(lista);
  EXPECT_EQ(vivos, 1);
  liberarStringList(nullptr);
  liberarLista(nullptr);
  liberarObjeto(nullptr);
}

}  // namespace
