/*
 * Checks the helpers that read and format numbers, mask documents, convert dates, normalize keys,
 * split addresses and free lists. Most tests compare fixed inputs with exact results, including
 * short and empty texts. List ownership is checked by counting live objects, and the decimal
 * reader is compared bit by bit with a slower reference, over chosen texts and then random ones.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "Numeros1.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

namespace {

TEST(Utilitarios, NumerosETextosDecimais) {
  EXPECT_DOUBLE_EQ(converterEmDouble("1234,567891"), 1234.567891);
  // The value is rounded to six decimals, so the seventh digit, 9, lifts 12.3456789 to 12.345679.
  EXPECT_DOUBLE_EQ(converterEmDouble("12,3456789"), 12.345679);
  EXPECT_DOUBLE_EQ(converterEmDouble(""), 0);
  EXPECT_EQ(formatarDouble(2.5, 3), "2.500");
  EXPECT_EQ(formatarDuasCasas(7), "7.00");
  // The number is written as unsigned 32 bits, so -1 becomes 4294967295. formatarInteiro11 below
  // keeps the sign but pads in front of it: nine zeros and "-5" make 11 characters.
  EXPECT_EQ(formatarInteiro(-1), "4294967295");
  EXPECT_EQ(formatarInteiro(42), "42");
  EXPECT_EQ(formatarInteiro11(42), "00000000042");
  EXPECT_EQ(formatarInteiro11(-5), "000000000-5");
  EXPECT_EQ(formatarInteiro2(7), "07");
  EXPECT_EQ(formatarInteiro2(123), "123");
  EXPECT_EQ(completarComZeros("60", 3), "060");
  EXPECT_EQ(completarComZeros("12345", 3), "12345");
  // Blanks inside the text become zeros too: "12 3" is padded to "0012 3" and then reads "001203".
  EXPECT_EQ(completarComZeros("12 3", 6), "001203");
}

TEST(Utilitarios, MascarasDeCnpjECpf) {
  EXPECT_EQ(formatarCnpj("01234567890123"), "01.234.567/8901-23");
  // The mask stops where the digits run out, so no separator is left hanging at the end.
  EXPECT_EQ(formatarCnpj("0123456"), "01.234.56");
  EXPECT_EQ(formatarCnpj(""), "");
  EXPECT_EQ(formatarCpf("01234567890"), "012.345.678-90");
  EXPECT_EQ(formatarCpf("0123"), "012.3");
}

TEST(Utilitarios, Datas) {
  EXPECT_EQ(converterDataEmInteiro("31122024"), 20241231);
  EXPECT_EQ(converterDataEmInteiro(""), 0);
  // Day 31 and month 12 with no year give 12 x 100 + 31 = 1231.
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
  // The ampersand counts as the letter E, which is why "Açúcar & Cia." below becomes "ACUCARECIA".
  EXPECT_EQ(removerAcento('&'), 'E');
  EXPECT_EQ(removerAcento('ÿ'), 'Y');
  EXPECT_EQ(removerAcento('-'), '-');
  EXPECT_EQ(normalizarChave("ÁGUA-MINERAL 500ml"), "AGUAMINERAL500ML");
  EXPECT_EQ(normalizarChave("Açúcar & Cia."), "ACUCARECIA");
  // Not every accented letter has a plain equivalent: ñ is dropped like the hyphen and the blanks,
  // leaving an empty key.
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
    // Both outputs start with junk to prove that they are overwritten on every path. When the
    // split fails, tipo ends up empty and rua receives the whole trimmed address.
    std::string tipo = "lixo", rua = "lixo";
    // The function trims the address it is given in place, so it works on a copy and the original
    // stays available for the messages and the last check.
    std::string endereco = c.endereco;
    EXPECT_EQ(separarEndereco(endereco, tipo, rua), c.ok) << c.endereco;
    EXPECT_EQ(tipo, c.tipo) << c.endereco;
    EXPECT_EQ(rua, c.rua) << c.endereco;
    EXPECT_EQ(endereco, aparar(c.endereco));
  }
}

// Counts live instances through a counter owned by the test, which must outlive every instance
// because the destructor writes to it.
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
  // This object lives on the stack, so a list that took ownership of the refused "B" would delete
  // memory that never came from new. It also accounts for the count of 1 that remains after the
  // lists are freed.
  Contado recusado(&vivos);
  l->AddObject("B", &recusado);  // an ignored duplicate: its object stays the caller's
  l->AddObject("a", nullptr);
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(vivos, 2);
  liberarStringList(l);
  EXPECT_EQ(vivos, 1);
  auto* lista = new TList();
  lista->Add(new Contado(&vivos));
  // A null entry must be skipped when the list is freed; the release calls further down accept a
  // null argument as well.
  lista->Add(nullptr);
  liberarLista(lista);
  EXPECT_EQ(vivos, 1);
  liberarStringList(nullptr);
  liberarLista(nullptr);
  liberarObjeto(nullptr);
}

// The decimal reader must give, bit for bit, what reading the text, writing
// the number with six decimals and reading that again gives.
double lidoEscritoRelido(const std::string& texto) {
  // Every comma becomes a point, not just the first, so "1,2,3" is read as "1.2.3" and "1,5" gives
  // the same number as "1.5".
  std::string t = texto;
  for (char& c : t)
    if (c == ',') c = '.';
  return lerDecimalInicial(formatarFixo(lerDecimalInicial(t), 6));
}

// Comparing bits tells -0 from 0, which == treats as equal, so a lost sign in "-0,00" is caught.
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

TEST(Utilitarios, DecimalLidoComoSeisCasasReescritas) {
  // The list gathers signs without digits, repeated separators, exponents, ties at the seventh
  // decimal such as "0,0000005", and values a double can't hold exactly: 9007199254740993 is 2^53
  // + 1.
  const char* const casos[] = {
      "", "0", "-0", "+0", "-0,00", "0,000000", "1", "12", "100,00", "1,00000", "20,00", "3,40", "0,1", "0,3",
      "0,000001", "0,0000005", "0,0000004", "0,00000051", "1,5", "-1,5", "+1,5", "-17,00", "1234,567891",
      "12,3456789", "999999999,999999", "999999999,9999995", "123456789012345", "1234567890123456",
      "12345678901234567890", "99999999999999,9", "9007199254740993", "0,1234567", "5,", ",5", "-,5", ",",
      "-", "+", "1,2,3", "1,,2", " 1,5", "1,5 ", "1 5", "1.5", "1.5,2", "1e3", "1,5e2", "1e400", "-1e400",
      "1e-400", "abc", "12abc", "0x10", "00012,50", "-000,000001", "4503599627370497,5", "0,49999999999999994"};
  for (const char* caso : casos)
    EXPECT_EQ(bits(converterEmDouble(caso)), bits(lidoEscritoRelido(caso))) << '"' << caso << '"';

  // Every shape of the common texts: up to 15 digits, up to 8 decimals, either sign.
  std::mt19937_64 gerador(7);
  // The generator's seed is fixed, so a failing text comes up again on every run. Each part may
  // have no digits, which also yields texts such as "", "-" and ",5".
  for (int k = 0; k < 200000; ++k) {
    const int inteiros = static_cast<int>(gerador() % 16);
    const int casas = static_cast<int>(gerador() % 9);
    std::string t = gerador() % 4 == 0 ? "-" : "";
    for (int i = 0; i < inteiros; ++i) t += static_cast<char>('0' + gerador() % 10);
    // One time in eight the comma is written with no decimals after it, covering texts such as
    // "12,".
    if (casas > 0 || gerador() % 8 == 0) t += ',';
    for (int i = 0; i < casas; ++i) t += static_cast<char>('0' + gerador() % 10);
    // An assertion rather than an expectation, so the first mismatch ends the test instead of
    // flooding the output with up to 200000 reports.
    ASSERT_EQ(bits(converterEmDouble(t)), bits(lidoEscritoRelido(t))) << '"' << t << '"';
  }
}

}  // namespace
