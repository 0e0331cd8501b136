#include <gtest/gtest.h>

#include "UtilitariosFiscais1.h"

namespace {

TEST(ConverterCfopAntigo, AmostrasDaTabela) {
  struct Caso {
    uint32_t cfop;
    uint16_t antigo;
  };
  const Caso casos[] = {
      {1000, 100}, {7949, 799},                           // first and last codes
      {999, 999},  {0, 0},                                // already old codes
      {5102, 512}, {6102, 612}, {1556, 197}, {2556, 297}, {3127, 311},
      {5103, 514}, {5106, 517},                           // one-by-one run, both ends
      {1905, 199}, {1926, 199}, {1927, 0},                // many onto one, and past its end
      {1102, 112}, {1103, 0},                             // just after a run
      {2208, 235}, {2213, 236},                           // other states overriding the state's run
      {2159, 0},   {2450, 0},   {2453, 283}, {2926, 0},   // left out of the other-state runs
      {6107, 618}, {6108, 619}, {6404, 673}, {6403, 672}, {6657, 612}, {6557, 699},
      {5107, 0},   {6405, 0},   {6450, 0},
      {4000, 0},   {8000, 0},   {9999, 0},
      {65536 + 5102, 0}, {4294967295u, 0},                // no truncation to 16 bits
  };
  for (const Caso& c : casos) EXPECT_EQ(converterCfopAntigo(c.cfop), c.antigo) << c.cfop;
}

TEST(ConverterCfopAntigo, TabelaCompleta) {
  int codigos = 0;
  for (uint32_t cfop = 1000; cfop <= 9999; ++cfop)
    if (converterCfopAntigo(cfop) != 0) ++codigos;
  EXPECT_EQ(codigos, 664);
}

TEST(EhCfopDevolucao, EntradasESaidas) {
  struct Caso {
    int32_t cfop;
    bool devolucao;
  };
  const Caso casos[] = {
      {1202, true},  {2411, true},  {5202, true},  {6413, true},  {5921, true},
      {1553, true},  {5553, true},  {1660, true},  {7919, true},  {3201, true},
      {1506, true},  {5556, true},  {5210, true},  {5412, true},
      {1101, false}, {5102, false}, {1210, false}, {5504, false}, {1921, false},
      {1412, false}, {1556, false}, {0, false},
      {553, false},  // three digits: the two after the first are 53
  };
  for (const Caso& c : casos) EXPECT_EQ(ehCfopDevolucao(c.cfop), c.devolucao) << c.cfop;
}

TEST(RemoverOrigemCst, SoTresDigitosPerdemOPrimeiro) {
  const std::pair<int32_t, int32_t> casos[] = {{0, 0},   {41, 41},   {141, 41},   {260, 60},
                                               {10, 10}, {100, 0},   {1000, 1000}};
  for (const auto& [cst, semOrigem] : casos) EXPECT_EQ(removerOrigemCst(cst), semOrigem) << cst;
}

TEST(ConverterModeloEmEspecie, TextoExato) {
  const std::pair<const char*, uint16_t> casos[] = {
      {"01", 1}, {"2D", 61}, {"2E", 58}, {"09", 8}, {"59", 8},  {"55", 55}, {"67", 67},
      {"99", 0}, {"2d", 0},  {"1", 0},   {"",  0},  {" 55", 0}, {"055", 0},
  };
  for (const auto& [modelo, especie] : casos) EXPECT_EQ(converterModeloEmEspecie(modelo), especie) << modelo;
}

TEST(ObterSiglaEspecie, Tabela) {
  const std::pair<int32_t, const char*> casos[] = {
      {1, "NF"},   {2, "NF"},     {62, "CF"},   {8, "CTAQC"}, {0, "NGRM"}, {91, "NFSe"},
      {99, "NFS"}, {66, "NF3e"},  {67, "CTeOS"}, {20, ""},    {60, ""},    {-1, ""},
  };
  for (const auto& [especie, sigla] : casos) EXPECT_EQ(obterSiglaEspecie(especie), sigla) << especie;
}

TEST(ConverterEspecie, GeralSaidaEEntrada) {
  struct Caso {
    int32_t especie;
    uint16_t geral, saida, entrada;
  };
  const Caso casos[] = {
      {1, 1, 1, 1},     {2, 0, 2, 0},   {4, 0, 0, 3},     {7, 8, 97, 8},   {13, 0, 18, 0},
      {14, 0, 0, 11},   {19, 29, 29, 29}, {55, 55, 55, 55}, {91, 91, 91, 91}, {58, 0, 96, 0},
      {60, 0, 98, 0},   {61, 0, 99, 0}, {99, 0, 90, 99},  {3, 0, 0, 0},    {62, 0, 0, 0},
      {0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(converterEspecie(c.especie), c.geral) << c.especie;
    EXPECT_EQ(converterEspecieSaida(c.especie), c.saida) << c.especie;
    EXPECT_EQ(converterEspecieEntrada(c.especie), c.entrada) << c.especie;
  }
}

TEST(ValidarCodigoContabil, MetodosELados) {
  struct Caso {
    const char* codigo;
    int32_t lado;
    uint16_t metodo;
    bool aceito;
  };
  const Caso casos[] = {
      // Without check digit every code passes but the two reserved ones on the wrong side.
      {"12345", kLadoVenda, 3, true},  {"12345", kLadoCompra, 3, true},
      {"9998", kLadoVenda, 3, true},   {"9998", kLadoCompra, 3, false},
      {"9999", kLadoCompra, 3, true},  {"9999", kLadoVenda, 3, false},
      // The reserved codes decide before any check digit.
      {"9998", kLadoVenda, 2, true},   {"9999", kLadoVenda, 0, false},
      // Modulus 11: 3x2 + 2x3 + 1x4 = 16, 11 - 5 = 6.
      {"1236", kLadoVenda, 2, true},   {"1230", kLadoVenda, 2, false},
      {"01236", kLadoCompra, 2, true},
      // Modulus 11 against modulus 9 (13 x 4 mod 9 = 7).
      {"43", kLadoVenda, 2, true},     {"43", kLadoVenda, 0, false},
      {"47", kLadoVenda, 0, true},     {"47", kLadoVenda, 2, false},
      {"47", kLadoVenda, 1, true},
      {"0", kLadoVenda, 0, true},      {"0", kLadoCompra, 2, true},
      // Modulus 9 in 32 bits: 13 x 165191049 still fits, 13 x 200000000 wraps negative.
      {"1651910490", kLadoVenda, 0, true},
      {"2000000008", kLadoVenda, 0, false},
      // Too long for 32 bits: the saturated reading must not match by chance.
      {"99999999999", kLadoVenda, 0, false}, {"99999999999", kLadoVenda, 2, false},
      {"21474836478", kLadoVenda, 2, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(validarCodigoContabil(c.codigo, c.lado, c.metodo), c.aceito)
        << c.codigo << " lado " << c.lado << " metodo " << c.metodo;
}

}  // namespace
