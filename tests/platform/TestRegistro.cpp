#include <gtest/gtest.h>

#include <cstring>

#include "Registro1.h"

namespace {

TEST(ImagemRegistro, NumerosLittleEndianEmPosicoes) {
  uint8_t b[32];
  std::memset(b, 0xEE, sizeof b);
  TImagemRegistro r(b, sizeof b);
  r.GravarU8(0, 0x2A);
  r.GravarU16(1, 0x1234);
  r.GravarU32(3, 0xA1B2C3D4);
  r.GravarI32(7, -2);
  r.GravarI64(11, -3);
  r.GravarDouble(19, 1.5);
  r.GravarFloat(27, -0.25f);
  const uint8_t esperado[] = {0x2A, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF, 0xFF, 0xFF,
                              0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,
                              0,    0,    0,    0xF8, 0x3F, 0,    0,    0x80, 0xBE, 0xEE};
  EXPECT_EQ(std::memcmp(b, esperado, sizeof b), 0);
  EXPECT_EQ(r.LerU8(0), 0x2A);
  EXPECT_EQ(r.LerU16(1), 0x1234);
  EXPECT_EQ(r.LerU32(3), 0xA1B2C3D4u);
  EXPECT_EQ(r.LerI32(7), -2);
  EXPECT_EQ(r.LerI64(11), -3);
  EXPECT_EQ(r.LerDouble(19), 1.5);
  EXPECT_EQ(r.LerFloat(27), -0.25f);
}

TEST(ImagemRegistro, TextosNaSala) {
  uint8_t b[8];
  std::memset(b, 'x', sizeof b);
  TImagemRegistro r(b, sizeof b);
  r.GravarTexto(1, 4, "AB");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), std::string("xAB\0\0xxx", 8));
  EXPECT_EQ(r.LerTexto(1, 4), "AB");
  r.GravarTexto(1, 4, "ABCDEFG");  // cut to the room, no terminator
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), "xABCDxxx");
  EXPECT_EQ(r.LerTexto(1, 4), "ABCD");
  r.GravarTexto(8, 0, "nada");
  EXPECT_EQ(r.LerTexto(8, 0), "");
}

TEST(ImagemRegistro, ForaDosLimitesLevantaExcecao) {
  uint8_t b[8] = {};
  TImagemRegistro r(b, sizeof b);
  EXPECT_NO_THROW(r.LerU32(4));
  EXPECT_THROW(r.LerU32(5), EForaDoRegistro);
  EXPECT_THROW(r.LerU8(8), EForaDoRegistro);
  EXPECT_THROW(r.GravarI64(1, 0), EForaDoRegistro);
  EXPECT_THROW(r.GravarTexto(6, 3, "a"), EForaDoRegistro);
  EXPECT_THROW(r.LerTexto(static_cast<size_t>(-1), 2), EForaDoRegistro);
  EXPECT_EQ(b[7], 0);
}

}  // namespace
