/*
 * Checks the validation helpers a register offers: dates against the period and against each
 * other, amounts that must be positive or filled in together, tax situation codes, a calculation
 * and an equality. A test register with the needed field types is built from pairs of position and
 * text, a helper is run on it, and the message list, the register's error flag and the fields'
 * marks are then read. Some helpers set those flags and others leave them to the caller, so the
 * tests state both.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "TReg1.h"

namespace {

const TCabecalhoRegistro kCabVerificacao = {"T001", 40, 3, "T", "T000", 12, "Registro de verificação."};
// The seventh value of each row is the obligation code, 3 throughout. The tests leave many fields
// blank, and with this code Validar adds no message for them, so the list holds just the findings
// under test.
const TDescritorCampo kCamposVerificacao[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 3, 0, "", 0, "Texto fixo contendo T001."},
    {2, "DT_A", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data A."},
    {3, "DT_B", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data B."},
    {4, "VL_A", TTipoCampo::Double, 2, 1, 20, 3, 0, "", 0, "Valor A."},
    {5, "VL_B", TTipoCampo::Double, 2, 1, 20, 3, 0, "", 0, "Valor B."},
    {6, "VL_C", TTipoCampo::Double, 2, 1, 20, 3, 0, "", 0, "Valor C."},
    {7, "CST", TTipoCampo::Int, 0, 3, 3, 3, 0, "", 0, "Código da situação tributária."},
    {8, "N_A", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Número A."},
    {9, "N_B", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Número B."},
    {10, "TXT", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "", 0, "Texto."},
    {11, "PER_APUR", TTipoCampo::Data, 0, 6, 6, 3, 0, "", 0, "Período de apuração."},
    {12, "PER_APU_CRED", TTipoCampo::Data, 0, 6, 6, 3, 0, "", 0, "Período do crédito."},
};

// Positions in the field list, one less than the field numbers of the rows: VL_A is position 3 and
// field 4. The order must follow the table; REG, at 0, has no name here.
enum Indice { DT_A = 1, DT_B, VL_A, VL_B, VL_C, CST, N_A, N_B, TXT, PER_APUR, PER_APU_CRED };

constexpr int32_t kLinha = 7;

}  // namespace

// At global scope, so that its name shows plainly in the misuse text.
class TRegVerificacao : public TReg {
 public:
  // The line is put together by a static function because the base constructor needs it before the
  // object itself exists.
  TRegVerificacao(std::initializer_list<std::pair<int, const char*>> valores, TPeriodo* periodo)
      : TReg(kCabVerificacao, kCamposVerificacao, std::size(kCamposVerificacao), linha(valores), periodo, kLinha) {}

 private:
  static std::string linha(std::initializer_list<std::pair<int, const char*>> valores) {
    // Starts with twelve empty texts, so fields not named by the caller stay blank but keep their
    // place. With {VL_A, "0"} the line is |T001|||0 followed by nine bars.
    std::vector<std::string> v(std::size(kCamposVerificacao));
    v[0] = "T001";
    for (auto& [i, texto] : valores) v[static_cast<size_t>(i)] = texto;
    std::string l;
    for (auto& s : v) l += "|" + s;
    return l + "|";
  }
};

namespace {

class VerificacoesRegistro : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  // Shared by the cases of a test, which is why the loops clear it before each check.
  TListaMensagens lista;

  // The one message, with this register's code and line.
  const TMensagemValidacao& unica(int tipo, int numeroCampo, const std::string& nomeCampo) {
    // A wrong count alone does not stop the function, so an empty list has to be caught before its
    // first entry is read. ASSERT cannot do it here, because it returns without a value and this
    // function returns a reference.
    EXPECT_EQ(lista.size(), 1u);
    if (lista.empty()) throw std::runtime_error("sem mensagem");
    const TMensagemValidacao& m = *lista[0];
    EXPECT_EQ(m.GetTipo(), tipo);
    EXPECT_EQ(m.GetNumeroCampo(), numeroCampo);
    EXPECT_EQ(m.NomeCampo(), nomeCampo);
    EXPECT_EQ(m.GetRegistro(), "T001");
    EXPECT_EQ(m.GetLinha(), kLinha);
    return m;
  }
};

constexpr int kErro = TMensagemValidacao::kTipoErro;
constexpr int kAdvertencia = TMensagemValidacao::kTipoAdvertencia;

// Each date goes through two checks. The first has an upper limit and no lower one, so 31122023
// and the empty date pass it; the second wants the date between both bounds, which are themselves
// accepted, and there the same two fail.
TEST_F(VerificacoesRegistro, DatasContraOPeriodo) {
  struct Caso {
    const char* data;
    bool foraDoFim;
    bool foraDoPeriodo;
  } casos[] = {
      {"01022024", true, true},    // one day after DT_FIM
      {"31122023", false, true},   // one day before DT_INI
      {"", false, true},           // empty: -99
      {"01012024", false, false},  // the bounds themselves
      {"31012024", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.data);
    {
      // Each check gets a new register and an emptied list, because the marks of the first would
      // otherwise show up in the second.
      TRegVerificacao r({{DT_A, c.data}}, &periodo);
      lista.clear();
      r.ValidarDataFimPeriodo(r.GetCampo(DT_A), lista);
      ASSERT_EQ(lista.size(), c.foraDoFim ? 1u : 0u);
      if (c.foraDoFim) {
        EXPECT_EQ(unica(kErro, 2, "DT_A").GetMensagem(),
                  "Deve possuir data menor ou igual a data final do registro '0000'.");
      }
      EXPECT_EQ(r.GetErro(), c.foraDoFim);
      EXPECT_EQ(r.GetCampo(DT_A)->GetErro(), c.foraDoFim);
    }
    {
      TRegVerificacao r({{DT_A, c.data}}, &periodo);
      lista.clear();
      r.ValidarDataNoPeriodo(r.GetCampo(DT_A), lista);
      ASSERT_EQ(lista.size(), c.foraDoPeriodo ? 1u : 0u);
      if (c.foraDoPeriodo) {
        EXPECT_EQ(unica(kErro, 2, "DT_A").GetMensagem(), "Deve possuir dentro do período descrito no registro '0000'.");
      }
      EXPECT_EQ(r.GetErro(), c.foraDoPeriodo);
      EXPECT_EQ(r.GetCampo(DT_A)->GetErro(), c.foraDoPeriodo);
    }
  }
}

TEST_F(VerificacoesRegistro, PeriodosDeApuracaoPeloNomeDoCampo) {
  // Validar checks PER_APUR as earlier than the file's month and PER_APU_CRED
  // as not later than it.
  struct Caso {
    // Month and year without a day. Against a file of January 2024, 012024 fails as PER_APUR,
    // which must be earlier, but passes as PER_APU_CRED, where the same month is allowed.
    const char* apuracao;
    const char* credito;
    bool apuracaoRelatada;
    bool creditoRelatado;
  } casos[] = {
      {"122023", "012024", false, false},
      {"012024", "022024", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.apuracao);
    TRegVerificacao r({{PER_APUR, c.apuracao}, {PER_APU_CRED, c.credito}}, &periodo);
    lista.clear();
    // Validar has to choose the check by field name, as the two rows agree in type and size.
    r.Validar(lista);
    std::vector<std::string> esperadas;
    if (c.apuracaoRelatada) esperadas.push_back("Deve possuir data anterior ao período contemplado no registro '0000'.");
    if (c.creditoRelatado) esperadas.push_back("Deve possuir data igual ou anterior ao período contemplado no arquivo.");
    ASSERT_EQ(lista.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
      EXPECT_EQ(lista[i]->GetMensagem(), esperadas[i]);
      // This relies on a case reporting either nothing or both fields. A case reporting the credit
      // period alone would put field 12 at index 0 and need another expectation here.
      EXPECT_EQ(lista[i]->GetNumeroCampo(), i == 0 ? 11 : 12);
      EXPECT_EQ(lista[i]->GetLinha(), kLinha);
    }
    EXPECT_EQ(r.GetErro(), c.apuracaoRelatada || c.creditoRelatado);
    EXPECT_EQ(r.GetCampo(PER_APUR)->GetErro(), c.apuracaoRelatada);
    EXPECT_EQ(r.GetCampo(PER_APU_CRED)->GetErro(), c.creditoRelatado);
  }
}

// Equal dates pass, and so does a pair in which one date is empty. When the later date falls
// before the earlier one, the message belongs to the later field and names the earlier by number,
// while both fields are marked.
TEST_F(VerificacoesRegistro, DataPosterior) {
  struct Caso {
    const char* anterior;
    const char* posterior;
    bool relatado;
  } casos[] = {
      {"15012024", "14012024", true},
      {"15012024", "15012024", false},
      {"15012024", "", false},  // an empty later date is never reported
      {"", "14012024", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.anterior) + " " + c.posterior);
    TRegVerificacao r({{DT_A, c.anterior}, {DT_B, c.posterior}}, &periodo);
    lista.clear();
    r.ValidarDataPosterior(r.GetCampo(DT_A), r.GetCampo(DT_B), lista);
    ASSERT_EQ(lista.size(), c.relatado ? 1u : 0u);
    if (c.relatado) {
      EXPECT_EQ(unica(kErro, 3, "DT_B").GetMensagem(), "Deve possuir data posterior ou igual a data do campo 2 - DT_A.");
    }
    EXPECT_EQ(r.GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(DT_A)->GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(DT_B)->GetErro(), c.relatado);
  }
}

// One date inside the period is enough, whichever field holds it, and the other may be empty. When
// neither is inside, one message is given for the register as a whole, with field number 0 and no
// field name, and both fields are marked.
TEST_F(VerificacoesRegistro, DatasNoPeriodo) {
  struct Caso {
    const char* primeira;
    const char* segunda;
    bool relatado;
  } casos[] = {
      {"15012024", "", false},
      {"", "31012024", false},
      {"01022024", "", true},
      {"31122023", "01022024", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.primeira) + " " + c.segunda);
    TRegVerificacao r({{DT_A, c.primeira}, {DT_B, c.segunda}}, &periodo);
    lista.clear();
    r.ValidarDatasNoPeriodo(r.GetCampo(DT_A), r.GetCampo(DT_B), lista);
    ASSERT_EQ(lista.size(), c.relatado ? 1u : 0u);
    if (c.relatado) {
      EXPECT_EQ(unica(kErro, 0, "").GetMensagem(),
                "Pelo menos um dos dois campos data (2 - DT_A e 3 - DT_B) deve possuir data dentro do período descrito "
                "no registro '0000'.");
    }
    EXPECT_EQ(r.GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(DT_A)->GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(DT_B)->GetErro(), c.relatado);
  }
}

// An empty field counts as 0 and is reported. 0,50 passes on its decimal part alone, its whole
// part being 0.
TEST_F(VerificacoesRegistro, ValorPositivo) {
  struct Caso {
    const char* valor;
    bool relatado;
  } casos[] = {
      {"0,50", false}, {"12,00", false}, {"0,00", true}, {"0", true}, {"", true},
      {"1.5", true},  // a point is no separator here
      {"-1,5", false},  // a non-zero decimal part passes
      {"-3,00", true},
      // Digits beyond 64 bits still read as a huge amount, not as 0.
      {"99999999999999999999", false}, {"-99999999999999999999,00", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    TRegVerificacao r({{VL_A, c.valor}}, &periodo);
    lista.clear();
    // The result is true when a message was added, not when the value passed.
    EXPECT_EQ(r.ValidarValorPositivo(VL_A, lista), c.relatado);
    ASSERT_EQ(lista.size(), c.relatado ? 1u : 0u);
    if (c.relatado) {
      EXPECT_EQ(unica(kErro, 4, "VL_A").GetMensagem(), "Deve possuir valor maior que '0' (zero).");
    }
    // The caller decides about flags.
    EXPECT_FALSE(r.GetErro());
    EXPECT_FALSE(r.GetCampo(VL_A)->GetErro());
  }
}

// Reported when one of two amounts is filled in and the other is missing; two filled or two zero
// amounts pass. 0,0099 beside 10,00 is accepted, so an amount right on the threshold does not
// count as missing.
TEST_F(VerificacoesRegistro, ConcomitanciaDeDoisCampos) {
  struct Caso {
    const char* a;
    const char* b;
    bool relatado;
  } casos[] = {
      {"0,00", "10,00", true}, {"10,00", "0,00", true},   {"", "10,00", true},    {"0,01", "0,00", true},
      {"10,00", "10,00", false}, {"0,00", "0,00", false}, {"0,0099", "10,00", false},  // exactly the threshold
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    TRegVerificacao r({{VL_A, c.a}, {VL_B, c.b}}, &periodo);
    lista.clear();
    r.Concomitancia(lista, VL_A, VL_B);
    ASSERT_EQ(lista.size(), c.relatado ? 1u : 0u);
    if (c.relatado) {
      // The message is filed under the first field passed, even when the second is the missing
      // one, as with 10,00 and 0,00.
      EXPECT_EQ(unica(kErro, 4, "VL_A").GetMensagem(),
                "Quando for informado valor no campo ''4 - Valor A.'', é necessário informar também, um valor no campo "
                "''5 - Valor B.'' ou vice-versa.");
    }
    // Unlike the date checks, this one leaves the register and its fields unmarked.
    EXPECT_FALSE(r.GetErro());
    EXPECT_FALSE(r.GetCampo(VL_A)->GetErro());
  }
}

// Two amounts filled in require the third, whichever of the three it is. A single one is not
// reported: 100,00 with two zeros passes.
TEST_F(VerificacoesRegistro, ConcomitanciaDeTresCampos) {
  const std::string a = "'4 - Valor A.'", b = "'5 - Valor B.'", c = "'6 - Valor C.'";
  auto texto = [](const std::string& x, const std::string& y, const std::string& falta) {
    return "Quando forem informados valores nos campos " + x + " e " + y +
           ", é necessário informar também, um valor no campo " + falta + " ou vice-versa.";
  };
  struct Caso {
    const char* m;
    const char* d;
    const char* r;
    std::string esperado;  // empty: nothing reported
  } casos[] = {
      {"100,00", "18,00", "0,00", texto(a, b, c)},
      {"100,00", "0,00", "18,00", texto(a, c, b)},
      {"0,00", "18,00", "18,00", texto(b, c, a)},
      {"100,00", "18,00", "18,00", ""},
      {"0,00", "0,00", "0,00", ""},
      {"100,00", "0,00", "0,00", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.m) + " " + k.d + " " + k.r);
    TRegVerificacao r({{VL_A, k.m}, {VL_B, k.d}, {VL_C, k.r}}, &periodo);
    lista.clear();
    r.Concomitancia(lista, VL_A, VL_B, VL_C);
    ASSERT_EQ(lista.size(), k.esperado.empty() ? 0u : 1u);
    if (!k.esperado.empty()) {
      EXPECT_EQ(unica(kErro, 0, "").GetMensagem(), k.esperado);
    }
    EXPECT_FALSE(r.GetErro());
  }
}

// A field that is not a decimal is a mistake in the call and not in the data, so it ends in an
// exception and leaves no message in the list. The text names the parameter, and the names differ
// between the overloads: IndiceCampo1 with two fields, IndMultiplicando with three.
TEST_F(VerificacoesRegistro, ConcomitanciaRecusaCampoQueNaoEDecimal) {
  TRegVerificacao r({{VL_A, "1,00"}, {VL_B, "1,00"}, {N_A, "1"}, {TXT, "x"}}, &periodo);
  auto mensagemDe = [](auto&& chamada) -> std::string {
    try {
      chamada();
    } catch (const Exception& e) {
      return e.what();
    }
    // Returned when nothing was thrown, so a missing exception fails the comparison.
    return "sem exceção";
  };
  auto esperado = [](const char* parametro) {
    return std::string("O campo referente ao parâmentro '") + parametro +
           "' informado no método Concomitancia da classe TRegVerificacao não é do tipo double.";
  };
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, N_A, VL_B); }), esperado("IndiceCampo1"));
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, VL_A, TXT); }), esperado("IndiceCampo2"));
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, TXT, VL_A, VL_B); }), esperado("IndMultiplicando"));
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, VL_A, N_A, VL_B); }), esperado("IndMultiplicador"));
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, VL_A, VL_B, TXT); }), esperado("IndResultado"));
  // The first field is checked before the second.
  EXPECT_EQ(mensagemDe([&] { r.Concomitancia(lista, TXT, N_A); }), esperado("IndiceCampo1"));
  EXPECT_TRUE(lista.empty());
}

TEST_F(VerificacoesRegistro, ValidarCST) {
  // The message names the second amount first, although the call passes VL_A, VL_B, VL_C.
  const std::string rotulos = "Os campos '5 - Valor B.', '4 - Valor A.', '6 - Valor C.'";
  auto texto = [&](const char* regra, const char* situacao) {
    return rotulos + regra + situacao + " no campo '7 - Código da situação tributária.' registro T001.";
  };
  const char* devem = ", devem possuir valor quando o CST for igual a ";
  const char* naoDevem = ", não devem possuir valor quando o CST for igual a ";
  // The last two digits of the code choose the rule: 060 and 160 both give 60. For 60 one filled
  // amount is enough to be reported, for 00 and 10 one missing amount is. The first digit counts
  // too, since 300 passes with three zeros although it ends in 00.
  struct Caso {
    const char* cst;
    const char* a;
    const char* b;
    const char* c;
    std::string esperado;  // empty: nothing reported
  } casos[] = {
      {"060", "5,00", "0,00", "0,00", texto(naoDevem, "60")},
      {"060", "0,00", "5,00", "0,00", texto(naoDevem, "60")},
      {"060", "0,00", "0,00", "5,00", texto(naoDevem, "60")},
      {"160", "0,00", "0,00", "5,00", texto(naoDevem, "60")},
      {"041", "0,00", "0,00", "0,00", ""},
      {"000", "10,00", "0,00", "1,00", texto(devem, "00")},
      {"210", "10,00", "1,00", "0,00", texto(devem, "10")},
      {"010", "10,00", "1,00", "1,00", ""},
      {"", "0,00", "1,00", "1,00", texto(devem, "00")},  // empty reads 0: CST 000
      {"020", "0,00", "5,00", "0,00", ""},
      {"300", "0,00", "0,00", "0,00", ""},  // another origin
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.cst) + " " + k.a + " " + k.b + " " + k.c);
    TRegVerificacao r({{CST, k.cst}, {VL_A, k.a}, {VL_B, k.b}, {VL_C, k.c}}, &periodo);
    lista.clear();
    r.ValidarCST(lista, VL_A, VL_B, VL_C, CST);
    const bool relatado = !k.esperado.empty();
    ASSERT_EQ(lista.size(), relatado ? 1u : 0u);
    if (relatado) {
      EXPECT_EQ(unica(kErro, 0, "").GetMensagem(), k.esperado);
    }
    EXPECT_EQ(r.GetErro(), relatado);
    // The code field takes the mark, not the amounts it is compared with.
    EXPECT_EQ(r.GetCampo(CST)->GetErro(), relatado);
    EXPECT_FALSE(r.GetCampo(VL_A)->GetErro());
  }
}

TEST_F(VerificacoesRegistro, ValidarCalculo) {
  const std::string texto =
      "O campo '6 - Valor C.' possui valor que não fecha com o cálculo dos campos '4 - Valor A.' x '5 - Valor B.' "
      "registro T001.";
  // The expected result is 100,00 x 18,00 / 100 = 18,00. With rate 0, 18,02 is off by 0,02 and
  // gives a warning, while 18,05 and 17,90 are off by 0,05 and 0,10 and give an error, whether
  // above or below.
  struct Caso {
    const char* resultado;
    double aliquota;
    int tipo;  // -1: nothing reported
  } casos[] = {
      {"18,00", 0, -1},
      {"18,02", 0, kAdvertencia},  // within 0.0299
      {"18,05", 0, kErro},
      {"17,90", 0, kErro},
      {"18,05", 0.3333, kAdvertencia},
      {"90,00", 18, kAdvertencia},  // with a rate any mismatch is a warning
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.resultado) + " " + std::to_string(c.aliquota));
    TRegVerificacao r({{VL_A, "100,00"}, {VL_B, "18,00"}, {VL_C, c.resultado}}, &periodo);
    lista.clear();
    r.ValidarCalculo(lista, VL_A, VL_B, VL_C, c.aliquota);
    ASSERT_EQ(lista.size(), c.tipo < 0 ? 0u : 1u);
    if (c.tipo >= 0) {
      EXPECT_EQ(unica(c.tipo, 0, "").GetMensagem(), texto);
    }
    // A warning is listed but leaves both the register and the result field unmarked.
    EXPECT_EQ(r.GetErro(), c.tipo == kErro);
    EXPECT_EQ(r.GetCampo(VL_C)->GetErro(), c.tipo == kErro);
  }
}

// The values are compared as whole numbers and not as text: 004 equals 4, and an empty field
// equals 0.
TEST_F(VerificacoesRegistro, ValidarIgualdade) {
  struct Caso {
    const char* a;
    const char* b;
    bool relatado;
  } casos[] = {{"3", "4", true}, {"4", "4", false}, {"", "0", false}, {"004", "4", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    TRegVerificacao r({{N_A, c.a}, {N_B, c.b}}, &periodo);
    lista.clear();
    r.ValidarIgualdade(lista, N_A, N_B);
    ASSERT_EQ(lista.size(), c.relatado ? 1u : 0u);
    if (c.relatado) {
      // Filed under the second field, though both fields are marked.
      EXPECT_EQ(unica(kErro, 9, "N_B").GetMensagem(),
                "Valor informado no campo '9 - Número B.'deve ser igual ao valor do campo '8 - Número A.'.");
    }
    EXPECT_EQ(r.GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(N_A)->GetErro(), c.relatado);
    EXPECT_EQ(r.GetCampo(N_B)->GetErro(), c.relatado);
  }
}

// Both functions are called on the class, so no register is needed. Codes 4 and 5 have a
// description in the first and an empty text in the second; 0, 1 and 6 give an empty text in both.
TEST(DescricaoSituacao, TextosPorCodigo) {
  struct Caso {
    int32_t codigo;
    const char* situacao;
    const char* cancelada;
  } casos[] = {
      {2, "'02' (Documento cancelado)", "'02' (Documento cancelado)"},
      {3, "'03' (Escrituração extemporânea de documento cancelado)",
       "'03' (Escrituração extemporânea de documento cancelado)"},
      {4, "'04' (NF-e ou CT-e - denegado)", ""},
      {5, "'05' (NF-e ou CT-e - Numeração inutilizada)", ""},
      {0, "", ""},
      {1, "", ""},
      {6, "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(TReg::DescricaoSituacao(c.codigo), c.situacao) << c.codigo;
    EXPECT_EQ(TReg::DescricaoSituacaoCancelada(c.codigo), c.cancelada) << c.codigo;
  }
}

}  // namespace
