// The text, integer and state-code fields: their checks, typed reads and comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TCampoAlfa1.h"
#include "TCampoInt1.h"
#include "TCampoUf1.h"

namespace {

// Expected for a code outside the field's domain and for a non-digit in one of the key fields.
const std::string kLeiaute = "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.";
const std::string kNumerico = "Possui valor inválido para campo numérico.";
const std::string kZero = "Deve possuir valor maior que '0' (zero).";
const std::string kMais = "Possui mais caracteres do que o permitido.";
const std::string kMenos = "Possui menos caracteres do que o permitido.";

const std::string kRegistro = "0200";

using Textos = std::vector<std::string>;

// Validates a freshly filled field; every message must be a field error.
Textos validar(TCampo& campo, const std::string& valor) {
  // The field is the caller's and keeps the value, so a test can still inspect it after the
  // messages come back.
  campo.SetValor(valor);
  TListaMensagens mensagens;
  campo.Validar(mensagens);
  Textos textos;
  for (const auto& m : mensagens) {
    EXPECT_EQ(m->GetTipo(), TMensagemValidacao::kTipoErro);
    EXPECT_EQ(m->GetRegistro(), "----");
    EXPECT_EQ(m->GetLinha(), -1);
    // Name and number must be those of the field itself, whatever rule produced the message.
    EXPECT_EQ(m->NomeCampo(), campo.GetNome());
    EXPECT_EQ(m->GetNumeroCampo(), campo.GetNumero());
    textos.push_back(m->GetMensagem());
  }
  // The error flag and the message list have to agree in both directions.
  EXPECT_EQ(campo.PossuiErro(), !textos.empty());
  return textos;
}

// Gives n digits counting up from 1 and wrapping through 0, so digitos(12) is "123456789012"; n of
// zero gives an empty string.
std::string digitos(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i + 1) % 10);
  return s;
}

// The name is test input, not just a label, since some rules depend on it. A dominio of 0 means
// the field has no domain.
struct CasoCampo {
  const char* nome;
  int maximo;
  int minimo;
  int dominio;
  std::string valor;
  Textos esperado;
};

// Empty values pass even with a minimum. A maximum of 60 is enforced, but 101 lets 150 characters
// through. At most one length message appears: 61 characters against limits of 60 and 100 give
// kMais alone. The digits-only rule follows the field name, so CHV_OUTRA accepts an X. Domain
// codes match in either case, as "b" shows, and a domain error is added after a length error.
TEST(TCampoAlfa, Validar) {
  const CasoCampo casos[] = {
      {"DESCR", 10, 0, 0, "", {}},
      {"DESCR", 10, 5, 0, "", {}},
      {"DESCR", 10, 0, 0, "qualquer!", {}},
      {"DESCR", 101, 0, 0, std::string(150, 'x'), {}},
      {"DESCR", 60, 0, 0, std::string(60, 'x'), {}},
      {"DESCR", 60, 0, 0, std::string(61, 'x'), {kMais}},
      {"DESCR", 60, 100, 0, std::string(61, 'x'), {kMais}},
      {"DESCR", 10, 3, 0, "ab", {kMenos}},
      {"CHV_NFE", 44, 44, 0, digitos(44), {}},
      {"CHV_NFE", 44, 44, 0, digitos(43) + "A", {kLeiaute}},
      {"CHV_NFE", 44, 44, 0, digitos(20) + " " + digitos(23), {kLeiaute}},
      {"CHV_NFE", 44, 44, 0, digitos(43), {kMenos}},
      {"CHV_CTE", 44, 44, 0, "-" + digitos(43), {kLeiaute}},
      {"CHV_CFE", 44, 44, 0, digitos(43) + ".", {kLeiaute}},
      {"CHV_NFE_CTE", 44, 44, 0, "X" + digitos(43), {kLeiaute}},
      {"CHV_OUTRA", 44, 0, 0, "X" + digitos(43), {}},
      {"IND_PERFIL", 1, 1, 2, "", {}},
      {"IND_PERFIL", 1, 1, 2, "b", {}},
      {"IND_PERFIL", 1, 1, 2, "A", {}},
      {"IND_PERFIL", 1, 1, 2, "D", {kLeiaute}},
      {"IND_PERFIL", 1, 1, 2, "AB", {kMais, kLeiaute}},
      {"IND_X", 2, 1, 1, "00", {kLeiaute}},
      {"SEM_CODIGOS", 5, 0, 27, "0", {kLeiaute}},
      {"ID_QV", 9, 9, 61, "_SPED_QV_", {}},
  };
  for (const CasoCampo& c : casos) {
    // The assertions inside validar report the same source lines for each row; the trace tells
    // which row failed.
    SCOPED_TRACE(std::string(c.nome) + " '" + c.valor + "'");
    TCampoAlfa campo(2, c.maximo, c.minimo, c.nome, "Descricao.", "", 0, &kRegistro,
                     static_cast<uint8_t>(c.dominio));
    EXPECT_EQ(validar(campo, c.valor), c.esperado);
  }
}

// "S" breaks the digits-only rule, whatever the domain holds. "1" satisfies that rule and is still
// refused with domain 19, so passing the key rule does not bypass the domain. An empty key without
// a domain is valid.
TEST(TCampoAlfa, KeyRuleComesBeforeTheDomain) {
  TCampoAlfa chave(9, 44, 0, "CHV_NFE", "Chave.", "", 0, &kRegistro, 19);
  EXPECT_FALSE(chave.ValorValido("S"));
  EXPECT_FALSE(chave.ValorValido("1"));
  EXPECT_TRUE(TCampoAlfa(9, 44, 0, "CHV_NFE", "Chave.", "", 0, &kRegistro, 0).ValorValido(""));
}

// Case is ignored, but blanks are not trimmed: " SP" counts as three characters and matches no
// code. A wrong length does not stop the domain check, so both messages appear, length first.
TEST(TCampoUf, Validar) {
  const std::pair<std::string, Textos> casos[] = {
      {"", {}},
      {"SP", {}},
      {"sp", {}},
      {"EX", {}},
      {"to", {}},
      {"XX", {kLeiaute}},
      {"S", {kMenos, kLeiaute}},
      {"SPX", {kMais, kLeiaute}},
      {" SP", {kMais, kLeiaute}},
  };
  for (const auto& [valor, esperado] : casos) {
    SCOPED_TRACE("'" + valor + "'");
    TCampoUf campo(9, "UF", "Sigla da unidade da federação.", "", 1, &kRegistro);
    EXPECT_EQ(validar(campo, valor), esperado);
  }
}

// The constructor takes neither lengths nor a domain number; the kind supplies them itself. The
// count of 28 fits the 27 Brazilian federative units plus EX, which the table above accepts.
TEST(TCampoUf, ConstructorFixesLengthsAndStateDomain) {
  TCampoUf campo(9, "UF", "Sigla.", "0150", 1, &kRegistro);
  EXPECT_EQ(campo.GetTamanhoMaximo(), 2);
  EXPECT_EQ(campo.GetTamanhoMinimo(), 2);
  EXPECT_EQ(campo.GetIdDominio(), 59);
  // Must be fatal, because the next line dereferences the pointer.
  ASSERT_NE(campo.GetDominio(), nullptr);
  EXPECT_EQ(campo.GetDominio()->Count(), 28);
  EXPECT_EQ(campo.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(campo.GetRegistroReferenciado(), "0150");
  EXPECT_EQ(campo.GetObrigatoriedade(), 1);
}

// Signs, blanks and separators make a value non-numeric. Without a domain, zero is refused unless
// the name allows it. 9223372036854775807, the largest signed 64-bit value, passes, and one more
// is reported with kZero. A domain replaces both of these rules: "00" passes for TIPO_ITEM, and
// "ab" gets kLeiaute, not kNumerico. Codes are compared as text, so "0" does not stand for "00".
TEST(TCampoInt, Validar) {
  const CasoCampo casos[] = {
      {"QTD", 30, 0, 0, "", {}},
      {"QTD", 30, 0, 0, "5", {}},
      {"QTD", 30, 0, 0, "0", {kZero}},
      {"QTD", 30, 0, 0, "000", {kZero}},
      {"COD_MUN", 7, 0, 0, "0", {}},
      {"COD_MUN", 7, 0, 0, "000", {}},
      {"QTD", 30, 0, 0, "-5", {kNumerico}},
      {"QTD", 30, 0, 0, "1.5", {kNumerico}},
      {"QTD", 30, 0, 0, "1,5", {kNumerico}},
      {"QTD", 30, 0, 0, "+5", {kNumerico}},
      {"QTD", 30, 0, 0, " 5", {kNumerico}},
      {"COD_MUN", 7, 0, 0, "-1", {kNumerico}},
      {"QTD", 30, 0, 0, "9223372036854775807", {}},
      {"QTD", 30, 0, 0, "9223372036854775808", {kZero}},
      {"QTD", 30, 0, 0, "12345678901234567890", {kZero}},
      {"QTD", 2, 0, 0, "123", {kMais}},
      {"QTD", 2, 0, 0, "abc", {kMais, kNumerico}},
      {"QTD", 5, 3, 0, "00", {kMenos, kZero}},
      {"TIPO_ITEM", 2, 2, 3, "", {}},
      {"TIPO_ITEM", 2, 2, 3, "11", {kLeiaute}},
      {"TIPO_ITEM", 2, 2, 3, "00", {}},
      {"TIPO_ITEM", 2, 2, 3, "0", {kMenos, kLeiaute}},
      {"TIPO_ITEM", 2, 2, 3, "ab", {kLeiaute}},
      {"IND_OPER", 1, 1, 1, "0", {}},
      {"SEM_CODIGOS", 2, 0, 72, "1", {kLeiaute}},
  };
  for (const CasoCampo& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " '" + c.valor + "'");
    TCampoInt campo(4, c.maximo, c.minimo, c.nome, "Descricao.", "", 0, &kRegistro,
                    static_cast<uint8_t>(c.dominio));
    EXPECT_EQ(validar(campo, c.valor), c.esperado);
  }
}

// The exemption from the zero rule hangs on the exact field name, so renaming such a field in a
// layout changes how it validates.
TEST(TCampoInt, TheSeventeenNamesMayBeZero) {
  const char* nomes[] = {"CST_ICMS",  "SUB",         "COD_MUN",      "TP_CT-e",      "VIAGEM",       "CHV_CFE",
                         "NUM_CCF",   "NR_INTERV",   "COD_GEN",      "CAP_VOLUM",    "COD_GRUPO",    "VIDA_UTIL",
                         "CST_ISS",   "COD_CTA_DEB", "COD_CTA_CRED", "CEN_CUST_DEB", "CEN_CUST_CRED"};
  for (const char* nome : nomes) {
    TCampoInt campo(4, 10, 0, nome, "Descricao.", "", 0, &kRegistro, 0);
    EXPECT_EQ(validar(campo, "0"), Textos{}) << nome;
  }
  // The match is case-sensitive: the lower-case name gets no exemption.
  TCampoInt minusculo(4, 10, 0, "cod_mun", "Descricao.", "", 0, &kRegistro, 0);
  EXPECT_EQ(validar(minusculo, "0"), Textos{kZero});
}

// Text that is not a whole number, or does not fit in 32 bits, reads as 0 without raising:
// 2147483647 is returned, 2147483648 gives 0, and "1.5" is not cut to 1. The result alone cannot
// tell a real zero from a failed read.
TEST(TCampoInt, GetValorInteiroReadsThirtyTwoBits) {
  const std::pair<std::string, int32_t> casos[] = {
      {"42", 42}, {"007", 7}, {"", 0}, {"abc", 0}, {"2147483647", 2147483647}, {"2147483648", 0}, {"1.5", 0},
  };
  for (const auto& [valor, esperado] : casos) {
    TCampoInt campo(4, 30, 0, "QTD", "Quantidade.", "", 0, &kRegistro, 0);
    campo.SetValor(valor);
    EXPECT_EQ(campo.GetValorInteiro(), esperado) << valor;
  }
}

// The argument is the left-hand side: with 5 stored, Menor("4") is true because 4 is less than 5,
// and Maior("10") is true because 10 is greater. Text that does not convert counts as 0. Diferente
// compares the texts, so for "05" both Igual and Diferente are true; neither can be replaced by
// negating the other.
TEST(TCampoInt, ComparisonsAreNumericExceptDiferente) {
  TCampoInt campo(4, 10, 0, "QTD", "Quantidade.", "", 0, &kRegistro, 0);
  campo.SetValor("5");
  struct Caso {
    const char* texto;
    bool menor, menorOuIgual, maior, maiorOuIgual, igual, diferente;
  };
  const Caso casos[] = {
      {"5", false, true, false, true, true, false},
      {"05", false, true, false, true, true, true},
      {"4", true, true, false, false, false, true},
      {"10", false, false, true, true, false, true},
      {"x", true, true, false, false, false, true},
      {"", true, true, false, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("'") + c.texto + "'");
    EXPECT_EQ(campo.Menor(c.texto), c.menor);
    EXPECT_EQ(campo.MenorOuIgual(c.texto), c.menorOuIgual);
    EXPECT_EQ(campo.Maior(c.texto), c.maior);
    EXPECT_EQ(campo.MaiorOuIgual(c.texto), c.maiorOuIgual);
    EXPECT_EQ(campo.Igual(c.texto), c.igual);
    EXPECT_EQ(campo.Diferente(c.texto), c.diferente);
  }
  // The stored side converts to 0 in the same way, so this text equals "0" by number while still
  // differing from it as text.
  campo.SetValor("abc");
  EXPECT_TRUE(campo.Igual("0"));
  EXPECT_TRUE(campo.Diferente("0"));
}

TEST(CamposTexto, TypedReadsTheKindDoesNotSupportRaise) {
  const std::string incompatibilidade = "Erro - Incompatibilidade de tipos.\n";
  TCampoAlfa alfa(2, 60, 0, "COD_ITEM", "Codigo do item.", "", 0, &kRegistro, 0);
  TCampoUf uf(9, "UF", "Sigla.", "", 0, &kRegistro);
  TCampoInt inteiro(4, 10, 0, "QTD", "Quantidade.", "", 0, &kRegistro, 0);
  // Values are set first so that the failures below cannot be put down to empty fields.
  alfa.SetValor("ABC");
  uf.SetValor("SP");
  inteiro.SetValor("12");
  EXPECT_EQ(alfa.GetValorTexto(), "ABC");
  EXPECT_EQ(uf.GetValorTexto(), "SP");

  // The explicit std::string return type matters: a deduced const char* from what() would dangle
  // once the exception is destroyed.
  auto mensagem = [](auto leitura) -> std::string {
    try {
      leitura();
    } catch (const Exception& e) {
      return e.what();
    }
    // Reached when nothing was thrown; the text matches no expected message, so the comparison
    // fails and shows why.
    return "(nada lançado)";
  };
  // The number in the message belongs to the reading method that suits the field, 0 for text and 1
  // for integer, not to the one that was called.
  EXPECT_EQ(mensagem([&] { alfa.GetValorInteiro(); }),
            incompatibilidade + "Para esta tarefa o método 0 deve ser utilizado. Campo COD_ITEM");
  EXPECT_EQ(mensagem([&] { uf.GetValorInteiro(); }),
            incompatibilidade + "Para esta tarefa o método 0 deve ser utilizado. Campo UF");
  EXPECT_EQ(mensagem([&] { inteiro.GetValorTexto(); }),
            incompatibilidade + "Para esta tarefa o método 1 deve ser utilizado.");
  // The double read words its message differently from the other two and quotes the field name.
  EXPECT_EQ(mensagem([&] { inteiro.GetValorDouble(); }),
            incompatibilidade + "Para o Campo: 'QTD' o Método: '1' deve ser utilizado.");
  EXPECT_EQ(mensagem([&] { alfa.GetValorDouble(); }),
            incompatibilidade + "Para o Campo: 'COD_ITEM' o Método: '0' deve ser utilizado.");
}

TEST(CamposTexto, FullConstructorsKeepTheLayoutFacts) {
  // A local, non-const string, so that the test can change it after the fields are built.
  std::string registro = "0200";
  TCampoAlfa alfa(2, 60, 1, "COD_ITEM", "Codigo do item.", "0190", 3, &registro, 0);
  TCampoInt inteiro(7, 2, 2, "TIPO_ITEM", "Tipo do item.", "", 0, &registro, 3);
  EXPECT_EQ(alfa.GetNumero(), 2);
  EXPECT_EQ(alfa.GetNome(), "COD_ITEM");
  EXPECT_EQ(alfa.GetDescricao(), "Codigo do item.");
  EXPECT_EQ(alfa.GetTamanhoMaximo(), 60);
  EXPECT_EQ(alfa.GetTamanhoMinimo(), 1);
  EXPECT_EQ(alfa.GetRegistroReferenciado(), "0190");
  EXPECT_EQ(alfa.GetObrigatoriedade(), 3);
  EXPECT_EQ(alfa.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(alfa.GetIdDominio(), 0);
  // Domain number 0 gives no domain object, so callers have to check for null before using it.
  EXPECT_EQ(alfa.GetDominio(), nullptr);
  EXPECT_EQ(inteiro.GetTipo(), TCampo::kTipoInteiro);
  EXPECT_EQ(inteiro.GetIdDominio(), 3);
  ASSERT_NE(inteiro.GetDominio(), nullptr);
  EXPECT_EQ(inteiro.GetDominio()->Count(), 12);
  // The owner's code is read through the pointer, not copied.
  registro = "0205";
  // Both fields see the new code at once, which also means the string must stay alive as long as
  // they do.
  EXPECT_EQ(alfa.GetRegistro(), "0205");
  EXPECT_EQ(inteiro.GetRegistro(), "0205");
}

// Without the full constructor a field has no record, name rules or domain, so almost any text is
// valid.
TEST(CamposTexto, DefaultConstructorsSetOnlyTheType) {
  TCampoAlfa alfa;
  TCampoInt inteiro;
  TCampoUf uf;
  EXPECT_EQ(alfa.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(inteiro.GetTipo(), TCampo::kTipoInteiro);
  EXPECT_EQ(uf.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(alfa.GetDominio(), nullptr);
  EXPECT_EQ(inteiro.GetDominio(), nullptr);
  EXPECT_EQ(uf.GetDominio(), nullptr);
  // Domain 59 comes from the full constructor alone, which is why "XX" is accepted below.
  EXPECT_EQ(uf.GetIdDominio(), 0);
  EXPECT_EQ(alfa.GetRegistro(), "");
  EXPECT_TRUE(alfa.ValorValido("qualquer"));
  EXPECT_TRUE(uf.ValorValido("XX"));
  EXPECT_TRUE(inteiro.ValorValido("123"));
  // The digits-only rule belongs to the integer kind and holds even here.
  EXPECT_FALSE(inteiro.ValorValido("12a"));
}

// The label is the number, " - " and the description in single quotes; the text after the first
// "|" must not be cut off.
TEST(CamposTexto, RotuloCarriesNumberAndWholeDescription) {
  const std::string descricao =
      "Código da finalidade do arquivo:|0 - Remessa do arquivo original.|1 - Remessa do arquivo substituto.";
  const std::string registro = "0000";
  TCampoInt campo(3, 1, 1, "COD_FIN", descricao, "", 0, &registro, 1);
  EXPECT_EQ(campo.GetRotulo(), "'3 - " + descricao + "'");
  TCampoAlfa item(2, 60, 1, "COD_ITEM", "Codigo do item.", "", 0, &kRegistro, 0);
  EXPECT_EQ(item.GetRotulo(), "'2 - Codigo do item.'");
}

// The rule goes by the name IDE_QV: whatever is set, the field ends up holding the nine-character
// marker and validates. IDE_QX, with the same lengths and domain, keeps "ABC", which is shorter
// than 9 and outside the domain, so both messages appear.
TEST(CamposTexto, IdeQvAlwaysHoldsItsMarker) {
  TCampoAlfa campo(2, 9, 9, "IDE_QV", "Identificador.", "", 0, &kRegistro, 61);
  EXPECT_EQ(validar(campo, "ABC"), Textos{});
  EXPECT_EQ(campo.GetValor(), "_SPED_QV_");
  TCampoAlfa outro(2, 9, 9, "IDE_QX", "Identificador.", "", 0, &kRegistro, 61);
  EXPECT_EQ(validar(outro, "ABC"), (Textos{kMenos, kLeiaute}));
  EXPECT_EQ(outro.GetValor(), "ABC");
}

}  // namespace
