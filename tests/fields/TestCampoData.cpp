// The date field: the date test, its conversions, storing, checking, reading,
// comparing, and the period block written by the dates of register 0000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TCampoData1.h"

namespace {

// Messages are compared as whole texts, accents included. When a length message and this one both
// apply, the length message comes first.
const char* const kInvalida = "Possui valor inválido para o tipo Data. Este campo deve ser informado sem formatação.";
const char* const kMais = "Possui mais caracteres do que o permitido.";
const char* const kMenos = "Possui menos caracteres do que o permitido.";

// Flattens the list into plain strings so that one comparison covers the number of messages, their
// texts and their order.
std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> r;
  for (const auto& m : lista) r.push_back(m->GetMensagem());
  return r;
}

// Owns the record code and the period that its fields point to. It has to outlive the fields made
// by Data, and copying it would leave those fields tied to the first object.
struct Registro {
  explicit Registro(const std::string& c) : codigo(c) {}
  std::string codigo;
  TPeriodo periodo;
  // The one size serves as both maximum and minimum, so a field made here expects a full date of 8
  // digits unless told otherwise.
  TCampoData Data(const std::string& nome, int tamanho = 8) {
    return TCampoData(4, tamanho, tamanho, nome, "Data.", &periodo, "", 0, &codigo);
  }
};

TEST(CampoData, TesteDeData) {
  struct Caso {
    const char* texto;
    bool valida;
  };
  // Eight characters are read as day, month and year, six as month and year, and other lengths
  // fail. February 29 passes for 1900 and 2024, both divisible by four, and fails for 2023. A zero
  // day, month or year is refused.
  const Caso casos[] = {
      {"29022024", true},  {"29021900", true},  {"31122024", true},  {"30062024", true},
      {"29022023", false}, {"31042024", false}, {"30022024", false}, {"32012024", false},
      {"00000000", false}, {"00002024", false}, {"01002024", false}, {"01132024", false},
      {"032024", true},    {"132024", false},   {"000000", false},   {"002024", false},
      {"31/12/2024", false}, {"", false},       {"5032024", false},  {"3a122024", true},
      // Short masked dates: without their separators they would spell another date.
      {"1/1/2024", false}, {"1\\1\\2024", false}, {"1/012024", false}, {"1/2024", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(TCampoData::ValidarData(c.texto), c.valida) << c.texto;
}

// These conversions only move characters by position and never test the date, which is why
// abcdefgh comes out as gh/ef/abcd. Lengths other than 8 and 6 are returned unchanged.
TEST(CampoData, ConversoesPorPosicao) {
  EXPECT_EQ(TCampoData::ConverterParaAnoMesDia("05032024"), "20240305");
  EXPECT_EQ(TCampoData::ConverterParaAnoMesDia("032024"), "202403");
  EXPECT_EQ(TCampoData::ConverterParaAnoMesDia("5032024"), "5032024");
  EXPECT_EQ(TCampoData::ConverterParaDiaMesAno("20240305"), "05032024");
  EXPECT_EQ(TCampoData::ConverterParaDiaMesAno("202403"), "032024");
  EXPECT_EQ(TCampoData::ConverterParaDiaMesAno("2024"), "2024");
  EXPECT_EQ(TCampoData::ConverterParaExibicao("20240305"), "05/03/2024");
  EXPECT_EQ(TCampoData::ConverterParaExibicao("202403"), "03/2024");
  EXPECT_EQ(TCampoData::ConverterParaExibicao("abcdefgh"), "gh/ef/abcd");

  // AplicarMascara takes the stored order, day first, whereas ConverterParaExibicao takes year
  // first; both end at 05/03/2024. Text of another length, such as one already masked, passes
  // through untouched.
  TCampoData campo;
  EXPECT_EQ(campo.AplicarMascara("05032024"), "05/03/2024");
  EXPECT_EQ(campo.AplicarMascara("032024"), "03/2024");
  EXPECT_EQ(campo.AplicarMascara("5032024"), "5032024");
  EXPECT_EQ(campo.AplicarMascara("31/12/2024"), "31/12/2024");
  EXPECT_EQ(campo.RemoverMascara("31/12\\2024"), "31122024");
}

TEST(CampoData, GuardaValidaLeEFormata) {
  // The integer puts the year first, so 01032024 reads as 20240301 and 032024 as 202403. It does
  // not depend on the date being valid: 29022023 still reads as 20230229. The value -99 stands for
  // text that gives no number, the empty one included.
  struct Caso {
    const char* texto;
    const char* guardado;
    int32_t inteiro;
    std::vector<std::string> mensagens;
    const char* formatado;
    // Rows that leave this out describe a full date; the month-and-year rows set 6, which becomes
    // both length limits.
    int tamanho = 8;
  };
  const std::vector<Caso> casos = {
      {"01032024", "01032024", 20240301, {}, "01/03/2024"},
      {"032024", "032024", 202403, {}, "03/2024", 6},
      {"132024", "132024", 202413, {kInvalida}, "132024", 6},
      {"", "", -99, {}, ""},
      {"31/12/2024", "31/12/2024", -99, {kInvalida}, "31/12/2024"},
      {"29022023", "29022023", 20230229, {kInvalida}, "29022023"},
      {"3a122024", "3a122024", -99, {}, "3a/12/2024"},
      {"99999999999", "99999999999", -99, {kMais, kInvalida}, "99999999999"},
      // Kept as given, so it neither reads as November 2024 nor passes unreported.
      {"1/1/2024", "1/1/2024", -99, {kMenos, kInvalida}, "1/1/2024"},
  };
  // Lengths are not counted on the raw text. 31/12/2024 has ten characters but eight without its
  // slashes, so it stays within the maximum, while 1/1/2024 has eight as typed and is still
  // reported as short.
  for (const Caso& c : casos) {
    Registro r("C100");
    TCampoData campo(10, c.tamanho, c.tamanho, "MES_DOC_REF", "Data.", &r.periodo, "", 0, &r.codigo);
    campo.SetValor(c.texto);
    TListaMensagens lista;
    campo.Validar(lista);
    EXPECT_EQ(campo.GetValor(), c.guardado) << c.texto;
    EXPECT_EQ(campo.GetValorInteiro(), c.inteiro) << c.texto;
    EXPECT_EQ(textos(lista), c.mensagens) << c.texto;
    EXPECT_EQ(campo.GetErro(), !c.mensagens.empty()) << c.texto;
    // The mask is shown only for a value that passes the date test; a rejected one appears exactly
    // as stored, so 29022023 gains no slashes.
    EXPECT_EQ(campo.GetValorFormatado(), c.formatado) << c.texto;
  }
}

TEST(CampoData, MensagemDoCampo) {
  Registro r("C100");
  TCampoData campo = r.Data("DT_DOC");
  campo.SetValor("31042024");
  TListaMensagens lista;
  campo.Validar(lista);
  // Must stop here on a wrong count, since the lines below read the first element.
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetTipo(), 1);
  // The field fills in its own name and number but not its place in the file: the record stays as
  // dashes and the line as -1, even though this field belongs to C100.
  EXPECT_EQ(lista[0]->GetRegistro(), "----");
  EXPECT_EQ(lista[0]->GetLinha(), -1);
  EXPECT_EQ(lista[0]->NomeCampo(), "DT_DOC");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 4);
}

TEST(CampoData, ComparaDatasComOTextoAEsquerda) {
  Registro r("C100");
  TCampoData campo = r.Data("DT_DOC");
  campo.SetValor("01012024");
  // The argument is the left side: is 31/12/2023 before 01/01/2024? Comparing the texts as stored
  // would say no, because 31 sorts after 01; with the year first, 20231231 is below 20240101.
  EXPECT_TRUE(campo.Menor("31122023"));
  EXPECT_FALSE(campo.Maior("31122023"));
  EXPECT_FALSE(campo.Menor("02012024"));
  EXPECT_TRUE(campo.Maior("02012024"));
  EXPECT_TRUE(campo.Igual("01012024"));
  EXPECT_FALSE(campo.Igual("31122023"));
  EXPECT_TRUE(campo.MenorOuIgual("01012024"));
  EXPECT_FALSE(campo.MenorOuIgual("02012024"));
  EXPECT_TRUE(campo.MaiorOuIgual("01012024"));
  EXPECT_FALSE(campo.MaiorOuIgual("31122023"));
  EXPECT_FALSE(campo.Diferente("01012024"));
  // A masked argument counts as equal to the stored bare date.
  EXPECT_FALSE(campo.Diferente("01/01/2024"));
}

TEST(CampoData, AlteracaoSoComDataValida) {
  Registro r("C100");
  TCampoData campo = r.Data("DT_DOC");
  // Loads the starting value without tracking, so the next call has something to differ from.
  campo.SetValor("01012024");
  campo.SetValor("02012024", true);
  EXPECT_TRUE(campo.GetAlterado());
  // Repeating the stored date clears the flag, so it tells about the latest tracked valid date,
  // not about the whole life of the field.
  campo.SetValor("02012024", true);
  EXPECT_FALSE(campo.GetAlterado());
  campo.SetValor("99999999", true);  // invalid: stored, the flag left alone
  EXPECT_EQ(campo.GetValor(), "99999999");
  EXPECT_FALSE(campo.GetAlterado());
}

TEST(CampoData, PeriodoDoRegistro0000) {
  struct Caso {
    const char* registro;
    const char* nome;
    const char* texto;
    int32_t ini, fim;
  };
  // A period bound is written only when the record is 0000 and the field is DT_INI or DT_FIM. Zero
  // means the bound was never touched, and -99 that a value was loaded which is no valid date, an
  // empty one included.
  const Caso casos[] = {
      {"0000", "DT_INI", "01032024", 20240301, 0},
      {"0000", "DT_FIM", "31032024", 0, 20240331},
      {"0000", "DT_INI", "31/12/2024", -99, 0},
      {"0000", "DT_FIM", "", 0, -99},
      {"0000", "DT_FIM", "1/1/2024", 0, -99},
      {"0000", "DT_DOC", "01032024", 0, 0},
      {"C100", "DT_INI", "01032024", 0, 0},
      {"C100", "DT_DOC", "01032024", 0, 0},
  };
  for (const Caso& c : casos) {
    Registro r(c.registro);
    TCampoData campo = r.Data(c.nome);
    campo.SetValor(c.texto);
    EXPECT_EQ(r.periodo.DT_INI, c.ini) << c.registro << " " << c.nome << " " << c.texto;
    EXPECT_EQ(r.periodo.DT_FIM, c.fim) << c.registro << " " << c.nome << " " << c.texto;
  }

  // Both fields share one period, and each must write its own bound without disturbing the other.
  Registro r("0000");
  TCampoData ini = r.Data("DT_INI");
  TCampoData fim = r.Data("DT_FIM");
  ini.SetValor("01032024");
  fim.SetValor("31032024");
  EXPECT_EQ(r.periodo.DT_INI, 20240301);
  EXPECT_EQ(r.periodo.DT_FIM, 20240331);
  ini.SetValor("xx");  // a later load writes again, an invalid date as -99
  EXPECT_EQ(r.periodo.DT_INI, -99);
  EXPECT_EQ(r.periodo.DT_FIM, 20240331);
}

TEST(CampoData, SemPeriodoNemRegistro) {
  // Has neither record code nor period, so SetValor must manage with both absent.
  TCampoData vazio;
  EXPECT_EQ(vazio.GetTipo(), 1);
  EXPECT_EQ(vazio.GetValorInteiro(), -99);
  vazio.SetValor("01012024");
  EXPECT_EQ(vazio.GetValorInteiro(), 20240101);

  std::string codigo = "0000";
  // Record and name both match the period rule here, so only the null pointer keeps SetValor from
  // writing; the value must be stored all the same.
  TCampoData semPeriodo(4, 8, 8, "DT_INI", "Data.", nullptr, "", 0, &codigo);
  EXPECT_EQ(semPeriodo.GetTipo(), 1);
  semPeriodo.SetValor("01012024");
  EXPECT_EQ(semPeriodo.GetValor(), "01012024");
}

}  // namespace
