/*
 * Checks the helpers that read and write numbers, compare values within a tolerance and digest
 * bytes, with literal inputs and their expected results. Some readers take the number a text
 * begins with and ignore what follows; others want the entire text to be a number and otherwise
 * answer a default, zero or false. They also part ways on overflow, where some clamp to the limit
 * of the type and others fall back to the default, so one reader cannot replace another without
 * changing results.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Numeros1.h"

namespace {

// Reading stops at the first character that cannot continue the number: "1e" has no exponent
// digits and gives 1, and "7,5" gives 7 because the comma is no decimal mark here. Unlike C's
// atof, "inf" and "nan" give 0, and overflow gives the largest finite double.
TEST(Numeros, LeituraInicialComoAtof) {
  struct Caso {
    const char* texto;
    double esperado;
  } casos[] = {{"12.5abc", 12.5}, {"  -3", -3}, {"+.5", 0.5}, {"abc", 0}, {"", 0}, {"1e3", 1000},
               {"1e", 1},         {".", 0},     {"inf", 0},   {"nan", 0}, {"7,5", 7}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(lerDecimalInicial(c.texto), c.esperado) << c.texto;
  EXPECT_EQ(lerDecimalInicial("1e999"), std::numeric_limits<double>::max());
}

TEST(Numeros, InteirosIniciaisSaturam) {
  EXPECT_EQ(lerInteiroInicial32("42x"), 42);
  EXPECT_EQ(lerInteiroInicial32(" -7"), -7);
  EXPECT_EQ(lerInteiroInicial32("x1"), 0);
  EXPECT_EQ(lerInteiroInicial32("99999999999"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(lerInteiroInicial32("-99999999999"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(lerInteiroInicial64("123456789012345678901234"), std::numeric_limits<int64_t>::max());
}

TEST(Numeros, InteirosEstritosComPadrao) {
  EXPECT_EQ(lerInteiro32Def("123", -1), 123);
  EXPECT_EQ(lerInteiro32Def("-5", 0), -5);
  EXPECT_EQ(lerInteiro32Def("+5", 0), 5);
  // 2147483648 is one past the int32 maximum and takes the default, where lerInteiroInicial32
  // would clamp.
  for (const char* ruim : {"", "12a", "1.5", "-", "2147483648", " ", "1 "})
    EXPECT_EQ(lerInteiro32Def(ruim, -9), -9) << ruim;
  EXPECT_EQ(lerInteiro64Def("9223372036854775807", 0), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(lerInteiro64Def("9223372036854775808", 0), 0);
}

TEST(Numeros, DecimalEstritoAceitaVirgulaOuPonto) {
  double v = 0;
  EXPECT_TRUE(lerDecimal("10,5", v));
  EXPECT_DOUBLE_EQ(v, 10.5);
  EXPECT_TRUE(lerDecimal("-0.25", v));
  EXPECT_DOUBLE_EQ(v, -0.25);
  for (const char* ruim : {"", ",", "1,2,3", "1a", "--1"}) EXPECT_FALSE(lerDecimal(ruim, v)) << ruim;
}

TEST(Numeros, EscritaFixaEGeral) {
  EXPECT_EQ(formatarFixo(2.5, 3), "2.500");
  EXPECT_EQ(formatarFixo(7, 2), "7.00");
  EXPECT_EQ(formatarFixo(0.125, 2), "0.12");  // binary value below the half
  EXPECT_EQ(formatarFixo(-1.005, 0), "-1");
  // Decimal comma, at most 15 significant digits, and an exponent without plus sign or leading
  // zeros.
  struct Caso {
    double valor;
    const char* texto;
  } casos[] = {{1234.5, "1234,5"}, {0, "0"}, {-0.1, "-0,1"}, {100, "100"}, {1.0 / 3, "0,333333333333333"},
               {1e20, "1E20"},     {1.5e-7, "1,5E-7"}};
  for (const auto& c : casos) EXPECT_EQ(formatarDecimalGeral(c.valor), c.texto);
}

}  // namespace

namespace {

// A leading space is accepted but a trailing one gives 0, and overflow clamps to the limit on the
// number's own side.
TEST(Numeros, InteiroSaturadoMantemOSinalDeNumerosGrandes) {
  EXPECT_EQ(lerInteiro64Saturado("42"), 42);
  EXPECT_EQ(lerInteiro64Saturado(" -3"), -3);
  EXPECT_EQ(lerInteiro64Saturado("123456789012345678901"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(lerInteiro64Saturado("-123456789012345678901"), std::numeric_limits<int64_t>::min());
  for (const char* nada : {"", "-", "1a", "1.5", "12 "}) EXPECT_EQ(lerInteiro64Saturado(nada), 0) << nada;
}

// The subtraction leaves a binary residue on either side of the tolerance;
// a difference of exactly 0,0099 is still equal, 0,01 differs.
TEST(Numeros, ToleranciaDosValoresNosSeusLimites) {
  // A plain > against 0.0099 would be true for this residue, and a plain < true for the one at
  // 50000, so both comparisons must absorb the subtraction error.
  EXPECT_FALSE(acima(100.0099 - 100));  // 0.0099000000000018
  EXPECT_TRUE(acima(100.01 - 100));
  EXPECT_FALSE(abaixo(50000.0099 - 50000));  // 0.0098999999973
  EXPECT_TRUE(abaixo(0.0098));
  EXPECT_FALSE(difere(100.0099, 100));
  EXPECT_FALSE(difere(99.9901, 100));
  EXPECT_TRUE(difere(100, 100.01));
  EXPECT_FALSE(acima(100.01 - 100, 0.01));  // another tolerance, the same rounding
  EXPECT_TRUE(acima(100.0101 - 100, 0.01));
}

// The published FNV-1a values, and a digest taken piece by piece equal to
// the whole one (a file digested as it is read).
TEST(Numeros, ResumoFnv1aDeUmaVezOuAosPedacos) {
  EXPECT_EQ(resumoBytes(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(resumoBytes("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(resumoBytes("foobar"), 0x85944171f73967e8ull);
  // The length is explicit because the \x00 would otherwise end the string after one byte.
  const std::string bytes("\xff\x00\x80texto", 8);
  // The digest of the first 3 bytes is the starting value for the other 5.
  EXPECT_EQ(resumoBytes(bytes.substr(3), resumoBytes(bytes.substr(0, 3))), resumoBytes(bytes));
  EXPECT_NE(resumoBytes(bytes), resumoBytes(bytes.substr(0, 7)));
}

}  // namespace
