// Postal-code and phone fields: masks, storage and their checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TCampoCep1.h"
#include "TCampoFone1.h"

namespace {

// Fields are handed the address of this string, so it has to outlive them; at namespace scope it
// does.
const std::string kRegistro = "0150";
const char* const kMais = "Possui mais caracteres do que o permitido.";
const char* const kMenos = "Possui menos caracteres do que o permitido.";
const char* const kCepInvalido = "Possui valor inválido para CEP.";

// Keeps the texts in list order, so a single vector comparison checks the wording, number and
// order of the messages.
std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> r;
  for (const auto& m : lista) r.push_back(m->GetMensagem());
  return r;
}

// One row: the text given to SetValor, what GetValor must return afterwards, and the messages
// Validar must add, in order. An empty list means the value is accepted.
struct CasoValidar {
  std::string entrada;
  std::string armazenado;
  std::vector<std::string> mensagens;
};

TEST(TCampoCep, ArmazenaSemHifenEMostraComMascara) {
  TCampoCep campo(10, 8, 8, "CEP", "CEP.", "", 3, &kRegistro);
  campo.SetValor("12345-678", false);
  EXPECT_EQ(campo.GetValor(), "12345678");
  EXPECT_EQ(campo.GetValorFormatado(), "12345-678");
  EXPECT_EQ(campo.GetValorTexto(), "12345678");
  EXPECT_EQ(campo.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(campo.GetRegistro(), "0150");
  // The comparisons see both forms of the value.
  EXPECT_TRUE(campo.Igual("12345678"));
  EXPECT_TRUE(campo.Igual("12345-678"));
  EXPECT_FALSE(campo.Diferente("12345-678"));
  EXPECT_TRUE(campo.Diferente("12345-679"));
}

// The hyphen goes in as soon as five characters are present, even with nothing after it: "12345"
// grows to six characters, while "1234" is left alone.
TEST(TCampoCep, Mascara) {
  TCampoCep campo;
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"12345678", "12345-678"}, {"1234567", "12345-67"}, {"12345", "12345-"}, {"1234", "1234"}, {"", ""}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(campo.AplicarMascara(texto), esperado) << texto;
}

// The minimum counts the masked text, the maximum the stored one. "12345" masks to six characters,
// under 8, so kMenos comes before the CEP message; "01310100" masks to nine and still draws no
// kMais. Nine digits get the length message alone. "---" is stored as empty, and an empty field
// passes.
TEST(TCampoCep, Validar) {
  const std::vector<CasoValidar> casos = {
      {"01310-100", "01310100", {}},
      {"1234567", "1234567", {kCepInvalido}},  // masked it has eight characters
      {"123456789", "123456789", {kMais}},
      {"1234567A", "1234567A", {kCepInvalido}},
      {"12345", "12345", {kMenos, kCepInvalido}},
      {"---", "", {}},
      {"", "", {}},
  };
  for (const auto& c : casos) {
    // A new field for each row keeps the value and error state of one case out of the next.
    TCampoCep campo(10, 8, 8, "CEP", "CEP.", "", 3, &kRegistro);
    campo.SetValor(c.entrada, false);
    EXPECT_EQ(campo.GetValor(), c.armazenado) << c.entrada;
    TListaMensagens lista;
    campo.Validar(lista);
    EXPECT_EQ(textos(lista), c.mensagens) << c.entrada;
    EXPECT_EQ(campo.PossuiErro(), !c.mensagens.empty()) << c.entrada;
  }
}

TEST(TCampoCep, MensagemLevaNomeENumeroDoCampo) {
  TCampoCep campo(11, 8, 8, "CEP_CX_POST", "CEP da caixa postal.", "", 3, &kRegistro);
  // Eight letters satisfy both length limits, so the CEP check alone reports.
  campo.SetValor("ABCDEFGH", false);
  TListaMensagens lista;
  campo.Validar(lista);
  // Ends the test on a wrong count, because indexing an empty list below would be undefined.
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), TMensagemValidacao::kTipoErro);
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->NomeCampo(), "CEP_CX_POST");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 11);
}

TEST(TCampoCep, ValidarCep) {
  EXPECT_TRUE(TCampoCep::ValidarCep("12345678"));
  EXPECT_TRUE(TCampoCep::ValidarCep("12345-678"));
  EXPECT_FALSE(TCampoCep::ValidarCep("1234567"));
  EXPECT_FALSE(TCampoCep::ValidarCep("12345 678"));
}

// The first character goes before "xx" and the next two after it. The hyphen follows four digits
// in a full eleven-digit number but three in the shorter rows: "0113333444" gives 333-3444 and
// "12345678" gives 456-78.
TEST(TCampoFone, Mascara) {
  TCampoFone campo;
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"1133334444", "(0xx11) 3333-4444"},   // long-distance zero put in front
      {"01133334444", "(0xx11) 3333-4444"},
      {"0113333444", "(0xx11) 333-3444"},    // ten characters that start with zero
      {"12345678", "(1xx23) 456-78"},
      {"123", "(1xx23) "},
      {"1", "(1xx"},
      {"", ""},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(campo.AplicarMascara(texto), esperado) << texto;
}

TEST(TCampoFone, RemoveMascara) {
  TCampoFone campo(14, 12, 8, "FONE", "Telefone.", "", 3, &kRegistro);
  campo.SetValor("(0xx11) 3333-4444", false);
  EXPECT_EQ(campo.GetValor(), "01133334444");
  EXPECT_EQ(campo.GetValorTexto(), "01133334444");
  EXPECT_EQ(campo.GetValorFormatado(), "(0xx11) 3333-4444");
  // Only the lower-case x belongs to the mask.
  EXPECT_EQ(campo.RemoverMascara("(0X11) 3333-4444"), "0X1133334444");
}

// Content is not checked, so letters pass. The minimum of 8 again counts the mask: "123" becomes
// "(1xx23) ", exactly eight characters with the trailing space. The maximum of 12 counts stored
// characters, so eleven digits pass although their mask has seventeen.
TEST(TCampoFone, ValidarSoComprimento) {
  const std::vector<CasoValidar> casos = {
      {"1", "1", {kMenos}},
      {"12", "12", {kMenos}},
      {"123", "123", {}},  // the mask lengthens it past the minimum
      {"(0xx11) 3333-4444", "01133334444", {}},
      {"ABCDEFGH", "ABCDEFGH", {}},
      {"1234567890123", "1234567890123", {kMais}},
      {"", "", {}},
  };
  for (const auto& c : casos) {
    TCampoFone campo(14, 12, 8, "FONE", "Telefone.", "", 3, &kRegistro);
    campo.SetValor(c.entrada, false);
    EXPECT_EQ(campo.GetValor(), c.armazenado) << c.entrada;
    TListaMensagens lista;
    campo.Validar(lista);
    EXPECT_EQ(textos(lista), c.mensagens) << c.entrada;
  }
}

}  // namespace
