// State-registration field: the check digits and conditions of every unit,
// the display masks and the field's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TCampoIe1.h"

namespace {

const char* const kMensagemIe = "Possui valor inválido para Inscrição Estadual.";

// Places count from zero, and they are not always the last ones: SP has its check digits at 8 and
// 11. As an example of such a digit, the first eight of SC 251040852 times the weights 9 down to 2
// add up to 119; 119 mod 11 is 9, and 11 - 9 gives the final 2.
struct CasoValido {
  const char* uf;
  const char* inscricao;
  std::vector<size_t> verificadores;  // places of the check digits in the text
};

// Check digits worked out by hand from each unit's rule; several rows reach
// a particular branch of their rule (noted beside them).
const CasoValido kValidas[] = {
    {"AC", "0100482300112", {11, 12}},
    {"AC", "012345679", {8}},
    {"AL", "240000048", {8}},
    {"AL", "240000030", {8}},  // 10 x s mod 11 is 10
    {"AL", "241234565", {8}},
    {"AP", "030123459", {8}},
    {"AP", "030000012", {8}},  // offset 5
    {"AP", "030170011", {8}},  // offset 9
    {"AP", "030170071", {8}},  // offset 9, 11 gives 1
    {"AP", "030190290", {8}},  // no offset, 11 gives 0
    {"AM", "999999990", {8}},
    {"AM", "041234561", {8}},
    {"BA", "12345663", {6, 7}},  // modulus 10
    {"BA", "61234557", {6, 7}},  // modulus 11
    {"BA", "71234500", {6, 7}},
    {"BA", "96234540", {6, 7}},
    {"BA", "81234534", {6, 7}},  // 8 takes modulus 10 as well
    {"BA", "100000306", {7, 8}},  // modulus 10 chosen by d2
    {"BA", "123456748", {7, 8}},
    {"BA", "163456793", {7, 8}},  // modulus 11 chosen by d2
    {"BA", "073456784", {7, 8}},
    {"BA", "093456791", {7, 8}},
    {"BA", "183456706", {7, 8}},
    {"CE", "060000015", {8}},
    {"DF", "0730000100109", {11, 12}},
    {"DF", "1234567890107", {11, 12}},
    {"ES", "001234560", {8}},
    {"ES", "087654326", {8}},
    {"GO", "109876547", {8}},
    {"GO", "101031051", {8}},  // remainder 1 inside the range
    {"GO", "101200030", {8}},  // remainder 1 outside the range
    {"MA", "120000385", {8}},
    {"MT", "00130000019", {10}},
    {"MT", "123456789", {8}},
    {"MS", "287654320", {8}},
    {"MG", "0623079040081", {11, 12}},
    {"MG", "1234567890179", {11, 12}},
    {"PA", "159999995", {8}},
    {"PB", "161234569", {8}},
    {"PR", "1234567850", {8, 9}},
    {"PR", "8765432147", {8, 9}},
    {"PE", "18100100000049", {13}},
    {"PE", "18100100000031", {13}},  // 11 gives 1
    {"PE", "18212345678904", {13}},
    {"PE", "032141840", {7, 8}},
    {"PE", "123456797", {7, 8}},
    {"PI", "193016567", {8}},
    {"RJ", "99999993", {7}},
    {"RJ", "12345674", {7}},
    {"RJ", "76543216", {7}},
    {"RN", "200400401", {8}},
    {"RN", "201234564", {8}},
    {"RS", "2243658792", {9}},
    {"RS", "0123456789", {9}},
    {"RS", "4123456781", {9}},
    {"RO", "101625213", {8}},
    {"RO", "101000001", {8}},  // 11 gives 1
    {"RO", "00000000620131", {13}},
    {"RO", "12345678901231", {13}},
    {"RR", "240066281", {8}},
    {"RR", "241234568", {8}},
    {"SC", "251040852", {8}},
    {"SP", "110042490114", {8, 11}},
    {"SP", "123456785120", {8, 11}},
    {"SP", "P011004243002", {9}},
    {"SP", "P123456785345", {9}},
    {"SE", "271234563", {8}},
    {"TO", "29010227836", {10}},
    {"TO", "29023456780", {10}},
    {"TO", "29033456780", {10}},
    {"TO", "29993456780", {10}},
    {"TO", "123456789", {8}},
};

// Accepting the right number alone would prove little, so every check digit is also replaced by
// the nine other digits, and each result must be refused. A row with two check digits thus yields
// 18 wrong numbers.
TEST(CampoIe, RegistroValidoEDigitoErradoDeCadaUnidade) {
  for (const CasoValido& caso : kValidas) {
    // Names the unit and number in failure reports, since the checks below run inside nested
    // loops.
    SCOPED_TRACE(std::string(caso.uf) + " " + caso.inscricao);
    EXPECT_TRUE(TCampoIe::ValidarIe(caso.inscricao, caso.uf));
    for (size_t pos : caso.verificadores) {
      for (char c = '0'; c <= '9'; ++c) {
        // Starts again from the valid text, so that just one digit is wrong at a time.
        std::string errada = caso.inscricao;
        // The digit already there would rebuild the valid number, which must not be expected to
        // fail.
        if (errada[pos] == c) continue;
        errada[pos] = c;
        EXPECT_FALSE(TCampoIe::ValidarIe(errada, caso.uf)) << errada;
      }
    }
  }
}

// Shared by the tests that need only a yes or no for a number in a unit.
struct CasoUnidade {
  const char* uf;
  const char* inscricao;
};

// A row of zeros has a weighted sum of 0 whatever the weights are, so a rule can produce 0 as its
// check digit and accept it. The refusal therefore cannot be left to the modulus. Units with two
// lengths appear with both, and the SP form with a leading P counts as zeros when only zeros
// follow the letter.
TEST(CampoIe, SomenteZerosNuncaSaoAceitos) {
  // Several of these would pass their modulus (AM, RJ, SP ...).
  const CasoUnidade casos[] = {
      {"AC", "0000000000000"}, {"AC", "000000000"},     {"AL", "000000000"},      {"AP", "000000000"},
      {"AM", "000000000"},     {"BA", "00000000"},      {"BA", "000000000"},      {"CE", "000000000"},
      {"DF", "0000000000000"}, {"ES", "000000000"},     {"GO", "000000000"},      {"MA", "000000000"},
      {"MT", "00000000000"},   {"MT", "000000000"},     {"MS", "000000000"},      {"MG", "0000000000000"},
      {"MG", "000"},           {"PA", "000000000"},     {"PB", "000000000"},      {"PR", "0000000000"},
      {"PE", "00000000000000"}, {"PE", "000000000"},    {"PI", "000000000"},      {"RJ", "00000000"},
      {"RN", "000000000"},     {"RS", "0000000000"},    {"RO", "000000000"},      {"RO", "00000000000000"},
      {"RR", "000000000"},     {"SC", "000000000"},     {"SP", "000000000000"},   {"SP", "P000000000000"},
      {"SE", "000000000"},     {"TO", "00000000000"},   {"TO", "000000000"},
  };
  for (const CasoUnidade& caso : casos)
    EXPECT_FALSE(TCampoIe::ValidarIe(caso.inscricao, caso.uf)) << caso.uf << " " << caso.inscricao;
}

// Several rows are numbers accepted elsewhere, moved to a place where they must fail: 251040852 is
// valid for SC but not for SP, an unknown unit or an empty one. The 14-digit MG row is a valid
// number with one more zero in front, so extra leading zeros are not trimmed. A lone P must be
// refused without reading digits that are not there.
TEST(CampoIe, CondicoesDeInicioEDeTamanho) {
  // Check digits right by the modulus; the leading digits, the length, a
  // letter or the unit decide.
  const CasoUnidade casos[] = {
      {"AC", "022345671"},      {"AC", "0200482300194"}, {"AL", "250000040"},   {"AP", "040123456"},
      {"CE", "160000017"},      {"ES", "011234563"},     {"GO", "139876545"},   {"GO", "309876540"},
      {"MA", "130000388"},      {"MS", "293123454"},     {"PA", "149999992"},   {"PB", "171234561"},
      {"PE", "18000100000041"}, {"PE", "19100100000045"}, {"PI", "183016564"},  {"RJ", "29999996"},
      {"RN", "210400404"},      {"RS", "5243658797"},    {"RO", "016252131"},   {"RR", "250066283"},
      {"TO", "29040227836"},    {"TO", "39010227838"},   {"GO", "110944022"},
      // lengths outside the rows
      {"SP", "251040852"},      {"SC", "25104085"},      {"MT", "0013000001"},  {"MG", "00623079040081"},
      {"SP", "P01100424300"},   {"SP", "P0110042430020"}, {"SP", "P"},
      // letters among the digits
      {"SC", "25104A852"},      {"SP", "1100424901P4"},  {"MG", "P0623079040081"}, {"SP", "PP11004243002"},
      // units outside the table
      {"XX", "251040852"},      {"", "251040852"},       {"S", "110042490114"},
  };
  for (const CasoUnidade& caso : casos)
    EXPECT_FALSE(TCampoIe::ValidarIe(caso.inscricao, caso.uf)) << caso.uf << " " << caso.inscricao;
}

// A true result here means only that there is nothing to object to. RS numbers that begin with 800
// pass whatever their last digit, and the slash is removed and the unit put in upper case before
// that beginning is looked at. GO 110944020 and 110944021 share their first eight digits and both
// pass, while the same digits ending in 2 are refused in the test above.
TEST(CampoIe, AceitasSemTesteDeDigito) {
  const CasoUnidade casos[] = {
      {"SP", "ISENTO"}, {"XX", "isento"}, {"", "Isento"},  // the exempt word, whatever the unit
      {"SP", ""}, {"SP", "..//--"}, {"XX", " * "},         // nothing left after cleaning
      {"RS", "8000000001"}, {"RS", "8009999999"}, {"rs", "800/1234567"},
      {"GO", "110944020"}, {"GO", "110944021"},
  };
  for (const CasoUnidade& caso : casos)
    EXPECT_TRUE(TCampoIe::ValidarIe(caso.inscricao, caso.uf)) << caso.uf << " " << caso.inscricao;
}

TEST(CampoIe, SeparadoresMinusculasEDigitosForaDosPesos) {
  // Most rows are numbers from the valid table in another dress: 01.004.823/001-12 cleans to
  // 0100482300112, and MG 623079040081 gains one zero to become 0623079040081. TO 29020227836
  // differs from the valid 29010227836 only in its fourth digit, which has no weight, so the final
  // 6 still holds.
  const CasoUnidade casos[] = {
      {"SP", "110.042.490.114"}, {"SP", "110 042 490 114"}, {"SP", "110,042;490_114"},
      {"sp", "p-01100424.3/002"}, {"ac", "01.004.823/001-12"},
      // d1 to d3 of a 9-digit RO registration and d3 d4 of an 11-digit TO one carry no weight
      {"RO", "901625213"}, {"TO", "29020227836"}, {"TO", "29990227836"},
      // MG fills a shorter registration with zeros on the left
      {"MG", "623079040081"}, {"MG", "6230790432"},
  };
  for (const CasoUnidade& caso : casos)
    EXPECT_TRUE(TCampoIe::ValidarIe(caso.inscricao, caso.uf)) << caso.uf << " " << caso.inscricao;
  // The exempt word is compared before any cleaning.
  EXPECT_FALSE(TCampoIe::ValidarIe(" ISENTO", "SP"));
}

// Holds the number without its mask and the text expected for display.
struct CasoMascara {
  const char* uf;
  const char* inscricao;
  const char* formatada;
};

TEST(CampoIe, MascaraDeCadaUnidade) {
  // The mask is chosen by unit and length together: BA has one for 8 digits but not for 9, and RO
  // has a different one for each of its two lengths. Formatting is no check: a length without a
  // mask is returned as it is, apart from upper case, and so is the exempt word.
  const CasoMascara casos[] = {
      {"AC", "0100482300112", "01.004.823/001-12"},
      {"AL", "240000048", "240.00004-8"},
      {"AM", "999999990", "99.999.999-0"},
      {"BA", "12345663", "12.345.663"},
      {"CE", "060000015", "06.000001-5"},
      {"DF", "0730000100109", "073.000.01-00109"},
      {"GO", "109876547", "10.987654-7"},
      {"MA", "120000385", "12000038-5"},
      {"MS", "287654320", "28.765.432-0"},
      {"MG", "0623079040081", "062.307.904/0081"},
      {"PA", "159999995", "15.999.999-5"},
      {"PB", "161234569", "16.123.456-9"},
      {"PR", "1234567850", "123.45678-50"},
      {"PE", "18100100000049", "18.1.001.0000004-9"},
      {"RJ", "99999993", "99.999.99-3"},
      {"RN", "200400401", "20.040.040-1"},
      {"RS", "2243658792", "224/3658792"},
      {"RO", "101625213", "101.62521-3"},
      {"RO", "00000000620131", "0000000062013-1"},
      {"RR", "240066281", "24006628-1"},
      {"SC", "251040852", "251.040.852"},
      {"SP", "110042490114", "110.042.490.114"},
      {"SP", "P011004243002", "P-01100424.3/002"},
      {"SE", "271234563", "27123456-3"},
      {"TO", "29010227836", "29.01.022.783-6"},
      // units and lengths without a mask come back in upper case only
      {"AP", "030123459", "030123459"},
      {"ES", "001234560", "001234560"},
      {"MT", "00130000019", "00130000019"},
      {"PI", "193016567", "193016567"},
      {"BA", "100000306", "100000306"},
      {"PE", "032141840", "032141840"},
      {"SP", "12345678", "12345678"},
      {"XX", "251040852", "251040852"},
      {"", "p011004243002", "P011004243002"},
      {"sp", "p011004243002", "P-01100424.3/002"},
      {"", "isento", "ISENTO"},
  };
  for (const CasoMascara& caso : casos)
    EXPECT_EQ(TCampoIe::FormatarIe(caso.inscricao, caso.uf), caso.formatada) << caso.uf << " " << caso.inscricao;
}

TEST(CampoIe, Construtores) {
  std::string codigo = "0150";
  // The record pointer comes before the obligation flag here, the reverse of the TCampo
  // constructor. The unit is no argument at all: it starts empty and has to be given by SetUf.
  TCampoIe campo(10, 14, 2, "IE", "Inscrição Estadual", "0005", &codigo, 1);
  EXPECT_EQ(campo.GetNumero(), 10);
  EXPECT_EQ(campo.GetTamanhoMaximo(), 14);
  EXPECT_EQ(campo.GetTamanhoMinimo(), 2);
  EXPECT_EQ(campo.GetNome(), "IE");
  EXPECT_EQ(campo.GetDescricao(), "Inscrição Estadual");
  EXPECT_EQ(campo.GetRegistroReferenciado(), "0005");
  EXPECT_EQ(campo.GetObrigatoriedade(), 1);
  EXPECT_EQ(campo.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(campo.GetUf(), "");
  codigo = "0005";  // the owner's code is read through the pointer, not copied
  EXPECT_EQ(campo.GetRegistro(), "0005");

  // Has no record pointer, so the record code must come back empty.
  TCampoIe vazio;
  EXPECT_EQ(vazio.GetTipo(), TCampo::kTipoTexto);
  EXPECT_EQ(vazio.GetNumero(), 0);
  EXPECT_EQ(vazio.GetUf(), "");
  EXPECT_EQ(vazio.GetRegistro(), "");
}

TEST(CampoIe, ValorSemMascaraEMascaraDaUnidade) {
  std::string codigo = "0150";
  TCampoIe campo(10, 14, 2, "IE", "Inscrição Estadual", "", &codigo, 1);
  // Dots, hyphens and slashes are removed on storing, wherever they stand, so the trailing slash
  // goes too.
  campo.SetValor("110.042.490-114/");
  EXPECT_EQ(campo.GetValor(), "110042490114");
  EXPECT_EQ(campo.GetValorTexto(), "110042490114");
  // No unit has been set yet, so there is no mask to choose and the bare digits are shown.
  EXPECT_EQ(campo.GetValorFormatado(), "110042490114");
  // The unit may arrive after the value. It changes only the display; the stored digits stay as
  // they were.
  campo.SetUf("SP");
  EXPECT_EQ(campo.GetUf(), "SP");
  EXPECT_EQ(campo.GetValorFormatado(), "110.042.490.114");
  EXPECT_EQ(campo.GetValorSemFormatacao(), "110042490114");
  EXPECT_TRUE(campo.Igual("110.042.490.114"));
  EXPECT_TRUE(campo.Igual("110042490114"));
  // other separators are kept in the value; only the check ignores them
  campo.SetValor("110 042");
  EXPECT_EQ(campo.GetValorTexto(), "110 042");
}

// The expected messages are listed in the order in which Validar adds them.
struct CasoValidar {
  const char* uf;
  const char* valor;
  std::vector<std::string> mensagens;
};

TEST(CampoIe, MensagensDeValidar) {
  const std::string mais = "Possui mais caracteres do que o permitido.";
  const std::string menos = "Possui menos caracteres do que o permitido.";
  const CasoValidar casos[] = {
      {"", "123", {}},                              // no unit: no check digit test
      {"", "1234567890123", {}},
      {"SP", "", {}},
      {"SP", "110.042.490.114", {}},
      {"SP", "isento", {}},
      {"SP", "P-01100424.3/002", {}},
      {"SP", "110042490115", {kMensagemIe}},
      {"sp", "P000000000000", {kMensagemIe}},
      {"XX", "251040852", {kMensagemIe}},
      {"MG", "12345A789", {kMensagemIe}},
      {"SP", "123456789012345", {mais, kMensagemIe}},  // the length check runs first
      {"SP", "1", {menos, kMensagemIe}},
  };
  std::string codigo = "0150";
  for (const CasoValidar& caso : casos) {
    SCOPED_TRACE(std::string(caso.uf) + " " + caso.valor);
    // A new field for each row keeps an earlier error flag or unit from leaking into the next.
    TCampoIe campo(10, 14, 2, "IE", "Inscrição Estadual", "", &codigo, 1);
    // Has to come before Validar, which without a unit would report no wrong check digit.
    campo.SetUf(caso.uf);
    campo.SetValor(caso.valor);
    // Taken after SetValor, because separators are already gone by then; the last check compares
    // against this form, not against the typed text.
    const std::string guardado = campo.GetValor();
    TListaMensagens lista;
    campo.Validar(lista);
    // The loop below indexes the expected messages by the actual list, so a different count must
    // end the test here.
    ASSERT_EQ(lista.size(), caso.mensagens.size());
    for (size_t i = 0; i < lista.size(); ++i) {
      EXPECT_EQ(lista[i]->GetMensagem(), caso.mensagens[i]);
      EXPECT_EQ(lista[i]->GetTipo(), TMensagemValidacao::kTipoErro);
      // The field knows its own name and number but not its place in the file, so the record and
      // line hold placeholders even though its code is 0150.
      EXPECT_EQ(lista[i]->GetRegistro(), "----");
      EXPECT_EQ(lista[i]->GetLinha(), -1);
      EXPECT_EQ(lista[i]->NomeCampo(), "IE");
      EXPECT_EQ(lista[i]->GetNumeroCampo(), 10);
    }
    EXPECT_EQ(campo.PossuiErro(), !caso.mensagens.empty());
    EXPECT_EQ(campo.GetValor(), guardado);  // a failing value keeps its place
  }
}

}  // namespace
