/*
 * Exercises the behaviour TCampo gives to the fields derived from it, through a small subclass
 * whose mask puts a hyphen after the fifth character. Values enter by SetValor, which stores them
 * without the mask, and are then compared, validated or read; Validar appends its messages to a
 * list owned by the test. A field reaches its record code through a pointer, so the tests declare
 * that string before the field and keep it alive as long.
 */
#include <gtest/gtest.h>

#include "TCampo1.h"

namespace {

// A field with a hyphen mask after the fifth character, like a postal code.
class CampoMascarado : public TCampo {
 public:
  // The maximum comes before the minimum. The number 2, the description and the referenced record
  // are fixed here because the expected texts below repeat them.
  CampoMascarado(int maximo, int minimo, const std::string& nome, const std::string* registro)
      : TCampo(kTipoTexto, 2, maximo, minimo, nome, "Descrição de teste.", "0150", 1, registro) {}
  std::string RemoverMascara(const std::string& t) const override {
    std::string r;
    for (char c : t)
      if (c != '-') r.push_back(c);
    return r;
  }
  // Expects text without the hyphen, since one already present would not be noticed: 88010400
  // becomes 88010-400, while five characters or fewer come back unchanged.
  std::string AplicarMascara(const std::string& t) const override {
    return t.size() > 5 ? t.substr(0, 5) + "-" + t.substr(5) : t;
  }
  // TCampo's own GetValorTexto throws, so a text field has to supply this reading itself.
  std::string GetValorTexto() const override { return GetValor(); }
};

TEST(TCampo, ConstrucaoGuardaOsFatosDoLeiaute) {
  std::string reg = "0150";
  CampoMascarado c(8, 9, "CEP", &reg);
  EXPECT_EQ(c.GetNumero(), 2);
  EXPECT_EQ(c.GetRegistro(), "0150");
  EXPECT_EQ(c.GetRegistroReferenciado(), "0150");
  EXPECT_EQ(c.GetObrigatoriedade(), 1);
  EXPECT_EQ(c.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(c.GetRotulo(), "'2 - Descrição de teste.'");
  // Without a record pointer the getter must still answer, with an empty text.
  TCampo vazio;
  EXPECT_EQ(vazio.GetRegistro(), "");
  EXPECT_EQ(vazio.GetRegistroReferenciado(), "");
}

TEST(TCampo, ComprimentosMedidosSemEComMascara) {
  std::string reg = "0150";
  struct Caso {
    int maximo, minimo;
    std::string valor;
    std::vector<std::string> mensagens;
  } casos[] = {
      {8, 9, "", {}},
      {8, 9, "12345678", {}},                    // masked text reaches the minimum
      {8, 9, "1234567", {"Possui menos caracteres do que o permitido."}},  // masked: 8 < 9
      {8, 9, "123456789", {"Possui mais caracteres do que o permitido."}},
      {101, 1, std::string(150, 'a'), {}},       // free texts are not limited
      {60, 61, std::string(61, 'a'), {"Possui mais caracteres do que o permitido."}},
      {8, 9, "1234", {"Possui menos caracteres do que o permitido."}},
  };
  for (const auto& caso : casos) {
    CampoMascarado c(caso.maximo, caso.minimo, "CEP", &reg);
    c.SetValor(caso.valor);
    TListaMensagens lista;
    c.Validar(lista);
    // Stops the test on a different count, because the loop below indexes the expected messages by
    // the size of the actual list.
    ASSERT_EQ(lista.size(), caso.mensagens.size()) << caso.valor;
    for (size_t i = 0; i < lista.size(); ++i) {
      EXPECT_EQ(lista[i]->GetMensagem(), caso.mensagens[i]);
      EXPECT_EQ(lista[i]->NomeCampo(), "CEP");
      EXPECT_EQ(lista[i]->GetNumeroCampo(), 2);
    }
    EXPECT_EQ(c.PossuiErro(), !caso.mensagens.empty());
  }
}

TEST(TCampo, ComparacoesContraAsDuasFormasDoValor) {
  std::string reg = "0150";
  CampoMascarado c(8, 9, "CEP", &reg);
  c.SetValor("88010-400");
  EXPECT_EQ(c.GetValor(), "88010400");
  EXPECT_TRUE(c.Igual("88010400"));
  EXPECT_TRUE(c.Igual("88010-400"));
  // The hyphenated text equals the masked form, so it is not different although the stored value
  // has no hyphen.
  EXPECT_FALSE(c.Diferente("88010-400"));
  EXPECT_TRUE(c.Diferente("88010401"));
  EXPECT_TRUE(c.Menor("7"));   // the given text sorts before the value
  EXPECT_FALSE(c.Maior("7"));
  EXPECT_TRUE(c.MaiorOuIgual("88010400"));
  EXPECT_TRUE(c.MenorOuIgual("88010-400"));
}

TEST(TCampo, SetValorMarcaAlteracaoEIdeQvFixo) {
  std::string reg = "C100";
  CampoMascarado c(8, 9, "CEP", &reg);
  c.SetValor("12345678");
  // The second argument asks for change tracking. The hyphen is removed before comparing, so the
  // same code typed with its mask is no change.
  c.SetValor("12345-678", true);
  EXPECT_FALSE(c.GetAlterado());
  c.SetValor("12345679", true);
  EXPECT_TRUE(c.GetAlterado());
  // The name IDE_QV alone makes SetValor ignore the given text and store a fixed one; the CEP
  // field above uses the same record and keeps its value.
  CampoMascarado ide(9, 9, "IDE_QV", &reg);
  ide.SetValor("ABC");
  EXPECT_EQ(ide.GetValor(), "_SPED_QV_");
}

TEST(TCampo, LeiturasTipadasNaoSuportadasLancam) {
  std::string reg = "0200";
  CampoMascarado c(8, 1, "COD_ITEM", &reg);
  // Returns the exception's text, or a text that matches no expected message, so a call that fails
  // to throw shows up as a plain string difference.
  auto texto = [](auto&& f) {
    try {
      f();
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string("nada lançado");
  };
  EXPECT_EQ(texto([&] { c.GetValorInteiro(); }),
            "Erro - Incompatibilidade de tipos.\nPara esta tarefa o método 0 deve ser utilizado. Campo COD_ITEM");
  EXPECT_EQ(texto([&] { c.GetValorDouble(); }),
            "Erro - Incompatibilidade de tipos.\nPara o Campo: 'COD_ITEM' o Método: '0' deve ser utilizado.");
  // With no name to report, the message ends before the "Campo" part.
  TCampo base;
  EXPECT_EQ(texto([&] { base.GetValorTexto(); }),
            "Erro - Incompatibilidade de tipos.\nPara esta tarefa o método 0 deve ser utilizado.");
}

// The comma is read as the decimal separator and the result is rounded to six places, so
// 12,3456789 gives 12.345679. Text that is no number gives 0 instead of throwing.
TEST(TCampo, ValorNumericoAceitaVirgulaESeisCasas) {
  EXPECT_DOUBLE_EQ(TCampo::GetValorNumerico("1234,567891"), 1234.567891);
  EXPECT_DOUBLE_EQ(TCampo::GetValorNumerico("12,3456789"), 12.345679);
  EXPECT_DOUBLE_EQ(TCampo::GetValorNumerico("x"), 0);
}

}  // namespace
