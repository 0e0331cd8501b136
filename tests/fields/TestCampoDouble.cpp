// The decimal field: storing without zero decimals, the display form, the
// character, decimal-place and positive-value checks, reads and comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TCampoDouble1.h"

namespace {

// The adjacent literals join into one text. When this message and the decimal-place one both
// apply, this one comes first.
const char* const kNumerico =
    "Possui valor inválido para o tipo numérico. Este campo deve ser informado com a ',' (vírgula) como "
    "separador decimal.";
const char* const kCasas = "Possui quantidade inválida de casas decimais.";
const char* const kPositivo = "Deve possuir valor maior que '0' (zero).";

std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> r;
  for (const auto& m : lista) r.push_back(m->GetMensagem());
  return r;
}

// Holds the record code that the fields point to, so it must outlive them.
struct Registro {
  explicit Registro(const std::string& c) : codigo(c) {}
  std::string codigo;
  // Decimal places come right after the name here but last in the constructor. The default minimum
  // of 3 is met even by a one-digit amount, because the minimum is measured on the masked text.
  TCampoDouble Campo(const std::string& nome, uint8_t casas = 2, int maximo = 15, int minimo = 3) {
    return TCampoDouble(7, maximo, minimo, nome, "Valor.", 0, &codigo, casas);
  }
};

TEST(CampoDouble, GuardaSemDecimaisZeradosSoQuandoSaoExatamenteZeros) {
  struct Caso {
    uint8_t casas;
    const char* texto;
    const char* guardado;
    double valor;
  };
  // The decimals are dropped only when the text ends in a comma followed by exactly as many zeros
  // as the field has places. With two places 10,00 becomes 10, but 10,0 stays. The number is read
  // up to the first character that does not fit, so 10,00x5 still gives 10; a dot is taken as the
  // decimal point, so 1.234 gives 1.234.
  const Caso casos[] = {
      {2, "10,00", "10", 10.0},
      {2, "0,00", "0", 0.0},
      {2, "10,50", "10,50", 10.5},
      {2, "10", "10", 10.0},
      {2, "", "", 0.0},
      {2, "10,5", "10,5", 10.5},  // wrong places: kept as given
      {3, "1,000", "1", 1.0},
      // A stray character or comma after the zeros would have made 1000 or 100.
      {2, "10,00x5", "10,00x5", 10.0},
      {2, "10,00 ", "10,00 ", 10.0},
      {2, "10,00,00", "10,00,00", 10.0},
      // Fewer characters than places after the comma: nothing read past the end.
      {2, "10,0", "10,0", 10.0},
      {2, "10,", "10,", 10.0},
      // No decimal places: a comma with digits after it is no zero part.
      {0, "10,5", "10,5", 10.5},
      {2, "1.234,00", "1.234", 1.234},
  };
  for (const Caso& c : casos) {
    Registro r("C170");
    TCampoDouble campo = r.Campo("VL_BC_ICMS", c.casas);
    campo.SetValor(c.texto);
    EXPECT_EQ(campo.GetValor(), c.guardado) << c.texto;
    EXPECT_EQ(campo.GetValorDouble(), c.valor) << c.texto;
  }
}

TEST(CampoDouble, Validar) {
  struct Caso {
    const char* texto;
    std::vector<std::string> mensagens;
  };
  // Places are counted on everything after the first comma: 10,00,00 has five characters there and
  // fails that check, yet passes the character check because it holds only digits and inner
  // commas. Text without a comma, like 12.5, is never reported for its places. The row ,5 meets
  // the minimum of 3 because its mask makes it ,50.
  const std::vector<Caso> casos = {
      {"1234,56", {}},
      {"0,00", {}},
      {"", {}},
      {"1234,5", {kCasas}},
      {"1.234,56", {kNumerico}},
      {"12.5", {kNumerico}},
      {",5", {kNumerico, kCasas}},
      {"0,5", {kCasas}},
      {"-5", {kNumerico}},
      {"10,00x5", {kNumerico, kCasas}},
      {"10,00 ", {kNumerico, kCasas}},
      {"10,00,00", {kCasas}},
      {"1234567890123456", {"Possui mais caracteres do que o permitido."}},
      {"1", {}},  // shown as 1,00: long enough
  };
  for (const Caso& c : casos) {
    Registro r("C170");
    TCampoDouble campo = r.Campo("VL_BC_ICMS");
    campo.SetValor(c.texto);
    TListaMensagens lista;
    campo.Validar(lista);
    EXPECT_EQ(textos(lista), c.mensagens) << c.texto;
    EXPECT_EQ(campo.GetErro(), !c.mensagens.empty()) << c.texto;
  }

  Registro r("C170");
  TCampoDouble campo = r.Campo("VL_BC_ICMS");
  campo.SetValor("1,5");
  TListaMensagens lista;
  campo.Validar(lista);
  // Guards the reads of the first element below.
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 1);
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->NomeCampo(), "VL_BC_ICMS");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 7);
}

// Whether an amount must be above zero depends on the field name together with the record. Most
// names therefore appear twice with the same kind of text, once in a record that demands it and
// once in one that does not.
TEST(CampoDouble, ValorPositivoPorNomeERegistro) {
  struct Caso {
    const char* registro;
    const char* nome;
    const char* texto;
    bool reclama;
  };
  const Caso casos[] = {
      {"C300", "VL_DOC", "0,00", true},   {"C100", "VL_DOC", "0,00", false},
      {"D162", "VL_MERC", "0", true},     {"C100", "VL_MERC", "0", false},
      {"C170", "QTD", "0,01", false},     {"C170", "QTD", "0,00000", true},
      {"C170", "QTD", "-5", true},        {"H010", "QTD", "0", false},
      {"C170", "VL_ITEM", "0,00", true},  {"D610", "VL_ITEM", "0,00", false},
      {"C110", "VL_DA", "0,00", true},    {"C600", "VL_DA", "0,00", false},
      {"C400", "VL_BRT", "0,00", true},   {"C405", "VL_BRT", "0,00", false},
      {"E111", "VL_AJ_APUR", "0", true},  {"C500", "VL_FORN", "0,00", true},
      {"0200", "VL_TAB_MAX", "0,00", true}, {"C170", "VL_BC_ICMS", "0,00", false},
      {"C170", "QTD", "", false},
      // Beyond 64 bits an amount is still above zero.
      {"C170", "QTD", "99999999999999999999", false},
      {"C170", "QTD", "99999999999999999999,00000", false},
  };
  for (const Caso& c : casos) {
    Registro r(c.registro);
    // Five places and a maximum of 50 leave room for the two amounts beyond 64 bits, which would
    // otherwise be reported as too long.
    TCampoDouble campo = r.Campo(c.nome, 5, 50);
    campo.SetValor(c.texto);
    TListaMensagens lista;
    campo.Validar(lista);
    const auto t = textos(lista);
    // Counts only the positive-value message, because several texts, such as 0,01 in a field of
    // five places, also break the decimal-place rule. The comparison is by content, since the list
    // holds std::string.
    EXPECT_EQ(std::count(t.begin(), t.end(), kPositivo), c.reclama ? 1 : 0)
        << c.registro << " " << c.nome << " " << c.texto;
  }
}

TEST(CampoDouble, Mascara) {
  Registro r("C170");
  // The maximum of 6 matters for the last two amounts, which outgrow it once the comma and two
  // zeros are added.
  TCampoDouble campo = r.Campo("VL_BC_ICMS", 2, 6);
  EXPECT_EQ(campo.AplicarMascara(""), "");
  EXPECT_EQ(campo.AplicarMascara("10,5"), "10,50");
  // Extra places are kept, not cut or rounded; missing ones are filled with zeros. A second comma
  // is dropped, so 1,2,3 keeps 23 as its decimals.
  EXPECT_EQ(campo.AplicarMascara("10,123"), "10,123");
  EXPECT_EQ(campo.AplicarMascara("1,2,3"), "1,23");
  EXPECT_EQ(campo.AplicarMascara("10"), "10,00");
  // No room left for comma and decimals: the whole amount, never a cut one.
  EXPECT_EQ(campo.AplicarMascara("12345"), "12345,00");
  EXPECT_EQ(campo.AplicarMascara("123456"), "123456,00");

  campo.SetValor("10,00");
  EXPECT_EQ(campo.GetValor(), "10");
  EXPECT_EQ(campo.GetValorFormatado(), "10,00");
  // AplicarMascara alone would pad this to 10,50, but GetValorFormatado leaves a value with the
  // wrong number of places as it was given.
  campo.SetValor("10,5");
  EXPECT_EQ(campo.GetValorFormatado(), "10,5");
  campo.SetValor("1.234,00");
  EXPECT_EQ(campo.GetValorFormatado(), "1.234,00");
}

// The minimum-length check counts the masked length without building it: the
// count must be the mask's length for every shape of text and decimal places.
TEST(CampoDouble, TamanhoMascaradoEhODaMascara) {
  Registro r("C170");
  // Inside this test the array hides the helper function of the same name. It mixes missing,
  // short, exact, excess and repeated commas with texts that are no numbers, because the count has
  // to follow the mask there too.
  const char* const textos[] = {"", "0", "10", "10,", "10,5", "10,50", "10,123", "1,2,3", ",", ",,", ",5",
                                "1,,", "1.234,00", "x", "12345678901234567890", " 1,5 ", "-1,5"};
  for (uint8_t casas : {0, 2, 6}) {
    TCampoDouble campo = r.Campo("VL_BC_ICMS", casas);
    // The places are turned into an int for the failure text, as a uint8_t would be printed as a
    // character.
    for (const char* t : textos)
      EXPECT_EQ(campo.TamanhoMascarado(t), campo.AplicarMascara(t).size()) << '"' << t << "\" " << int{casas};
  }
}

TEST(CampoDouble, Caracteres) {
  // A default-built field is enough, since the test looks only at the characters: digits and
  // commas, with no comma at either end. Signs, dots, spaces and letters fail.
  TCampoDouble campo;
  EXPECT_TRUE(campo.ValidarCaracteres("0,5"));
  EXPECT_TRUE(campo.ValidarCaracteres("1,5"));
  EXPECT_TRUE(campo.ValidarCaracteres(""));
  EXPECT_FALSE(campo.ValidarCaracteres(",5"));
  EXPECT_FALSE(campo.ValidarCaracteres("1,"));
  for (const char* t : {"-1", "1.5", "1 5", "1a", "+1"}) EXPECT_FALSE(campo.ValidarCaracteres(t)) << t;
}

TEST(CampoDouble, ComparaNumerosComOTextoAEsquerda) {
  Registro r("C170");
  TCampoDouble campo = r.Campo("VL_BC_ICMS");
  // Stored as 10; the argument is the left side of each comparison and both sides are compared as
  // numbers, so 10,000000 is equal.
  campo.SetValor("10,00");
  EXPECT_TRUE(campo.Igual("10"));
  EXPECT_TRUE(campo.Igual("10,000000"));
  EXPECT_TRUE(campo.Menor("9,99"));
  EXPECT_FALSE(campo.Menor("10"));
  EXPECT_TRUE(campo.Maior("10,001"));
  EXPECT_FALSE(campo.Maior("10"));
  EXPECT_TRUE(campo.MenorOuIgual("10"));
  EXPECT_FALSE(campo.MenorOuIgual("10,01"));
  EXPECT_TRUE(campo.MaiorOuIgual("10"));
  EXPECT_FALSE(campo.MaiorOuIgual("9,99"));
  EXPECT_FALSE(campo.Diferente("10,00"));
  // Diferente compares texts, not numbers. 10,00 matches the masked form, but 10,0 matches neither
  // 10 nor 10,00 and counts as different, so Diferente is not the plain opposite of Igual.
  EXPECT_TRUE(campo.Diferente("10,0"));
}

TEST(CampoDouble, VazioEAlteracao) {
  TCampoDouble vazio;
  EXPECT_EQ(vazio.GetTipo(), 2);
  EXPECT_EQ(vazio.GetValorDouble(), 0.0);

  Registro r("C170");
  TCampoDouble campo = r.Campo("VL_BC_ICMS");
  EXPECT_EQ(campo.GetTipo(), 2);
  campo.SetValor("10,00");
  // The earlier 10,00 was stored as 10, so the two texts agree and no change is marked.
  campo.SetValor("10", true);  // same amount as stored
  EXPECT_FALSE(campo.GetAlterado());
  campo.SetValor("11,00", true);
  EXPECT_TRUE(campo.GetAlterado());
  // The flag is already true here, which shows that a rejected amount does not clear it.
  campo.SetValor("11,5", true);  // rejected places: stored, the flag left alone
  EXPECT_EQ(campo.GetValor(), "11,5");
  EXPECT_TRUE(campo.GetAlterado());
}

}  // namespace
