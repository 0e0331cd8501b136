/*
 * Exercises the byte image of a fixed-size record: numbers and texts at bare offsets, the same
 * through typed fields whose layout is checked at compile time, and the frame of a '*' at each end
 * with the deleted flag in the second byte. The writable image works directly on the caller's
 * buffer, so the tests write through it and then compare raw bytes, including those that must stay
 * untouched. Access beyond the buffer throws EForaDoRegistro.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Registro1.h"

namespace {

TEST(ImagemRegistro, NumerosLittleEndianEmPosicoes) {
  uint8_t b[32];
  // The seven numbers take 1+2+4+4+8+8+4 = 31 bytes, packed with no alignment gaps, so the last
  // byte must still hold this fill.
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
  // Writing by offset zeroes the rest of the room: "AB" in 4 bytes leaves A, B, 0, 0. Texto on a
  // field writes a single NUL and keeps the old bytes after it.
  r.GravarTexto(1, 4, "AB");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), std::string("xAB\0\0xxx", 8));
  EXPECT_EQ(r.LerTexto(1, 4), "AB");
  r.GravarTexto(1, 4, "ABCDEFG");  // cut to the room, no terminator
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), "xABCDxxx");
  EXPECT_EQ(r.LerTexto(1, 4), "ABCD");
  // An empty room starting exactly at the end of the record is valid, and nothing is written.
  r.GravarTexto(8, 0, "nada");
  EXPECT_EQ(r.LerTexto(8, 0), "");
}

TEST(ImagemRegistro, ForaDosLimitesLevantaExcecao) {
  uint8_t b[8] = {};
  TImagemRegistro r(b, sizeof b);
  EXPECT_NO_THROW(r.LerU32(4));
  // A read of 4 bytes at 4 ends at 8, the size of the buffer; at 5 it would end at 9.
  EXPECT_THROW(r.LerU32(5), EForaDoRegistro);
  EXPECT_THROW(r.LerU8(8), EForaDoRegistro);
  EXPECT_THROW(r.GravarI64(1, 0), EForaDoRegistro);
  // The whole room is checked, not the text: "a" would fit at 6, but 6+3 passes the 8 bytes.
  EXPECT_THROW(r.GravarTexto(6, 3, "a"), EForaDoRegistro);
  // The largest size_t plus 2 wraps around to 1, so a bounds check that simply adds position and
  // width would let this through.
  EXPECT_THROW(r.LerTexto(static_cast<size_t>(-1), 2), EForaDoRegistro);
  EXPECT_EQ(b[7], 0);
}

}  // namespace

namespace {

// A small layout in the form every KESH table uses.
namespace leiaute_teste {
// Bytes: 0 opening '*', 1 deleted flag, 2-3 kCodigo, 4-8 kNome, 9-11 kSigla, 12-15 kValor, 16
// closing '*'. Each chained field starts where the previous one ends; kValor has its position
// written by hand, so widening an earlier field makes the static_assert stop the build.
constexpr size_t kTamanho = 17;
constexpr TCampoU16 kCodigo = depois<TCampoU16>(moldura::kFlagExcluido);
constexpr TCampoTexto kNome = depois(kCodigo, 5);
constexpr TCampoTexto kSigla = depois(kNome, 3, TRegraTexto::PodeEncher);
constexpr TCampoF32 kValor{12};
static_assert(leiauteValido(kTamanho, {moldura::kInicio, moldura::kFlagExcluido, kCodigo, kNome, kSigla, kValor,
                                       moldura::fim(kTamanho)}));
}  // namespace leiaute_teste

TEST(LeiauteRegistro, CamposDentroDoRegistroEmOrdemSemSobreposicao) {
  struct Caso {
    const char* nome;
    bool valido;
    size_t tamanho;
    std::initializer_list<TCampoRegistro> campos;
  };
  // Gaps between fields are allowed, but a field may not start before the previous one ends: {3,
  // 2} falls inside {0, 4}. In the enormous width, 1 plus the largest size_t wraps to 0, which
  // must not pass as an end within the record.
  const Caso casos[] = {
      {"encadeados", true, 10, {{0, 1}, {1, 1}, {2, 4}, {6, 3}, {9, 1}}},
      {"com lacuna", true, 10, {{0, 1}, {5, 2}}},
      {"sobrepostos", false, 10, {{0, 4}, {3, 2}}},
      {"fora de ordem", false, 10, {{5, 1}, {2, 1}}},
      {"passa do fim", false, 10, {{8, 3}}},
      {"começa depois do fim", false, 10, {{11, 1}}},
      {"sem largura", false, 10, {{3, 0}}},
      {"largura enorme", false, 10, {{1, static_cast<size_t>(-1)}}},
  };
  for (const Caso& c : casos) EXPECT_EQ(leiauteValido(c.tamanho, c.campos), c.valido) << c.nome;
  EXPECT_EQ(leiaute_teste::kSigla.posicao, 9u);
  EXPECT_EQ(leiaute_teste::kSigla.Fim(), 12u);
}

TEST(LeiauteRegistro, TextoGuardaARegraDoCampoENumeroALarguraDoCampo) {
  using namespace leiaute_teste;
  std::vector<uint8_t> b(kTamanho, 'x');
  TImagemRegistro r(b);
  r.Texto(kNome, "ABCDEFG");  // a terminated room keeps its NUL
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 9), std::string("ABCD\0", 5));
  EXPECT_EQ(r.LerTexto(kNome), "ABCD");
  r.Texto(kSigla, "SCXYZ");  // this room may be filled
  EXPECT_EQ(std::string(b.begin() + 9, b.begin() + 12), "SCX");
  EXPECT_EQ(r.LerTexto(kSigla), "SCX");
  r.Texto(kNome, "");  // the NUL first; the old bytes after it stay
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 9), std::string("\0BCD\0", 5));

  r.U16(kCodigo, 0x0102);
  r.Float(kValor, 2.5f);
  EXPECT_EQ(r.LerU16(kCodigo), 0x0102);
  EXPECT_EQ(r.LerFloat(kValor), 2.5f);
}

TEST(LeiauteRegistro, ImagemEmolduradaEVisaoSomenteLeitura) {
  const std::vector<uint8_t> vivo = registroNovo(6);
  EXPECT_EQ(vivo, (std::vector<uint8_t>{'*', 0, 0, 0, 0, '*'}));
  EXPECT_EQ(registroNovo(4, true), (std::vector<uint8_t>{'*', 1, 0, '*'}));
  std::vector<uint8_t> usado(5, 0xEE);
  // Novo clears the old contents as well as framing, so no 0xEE survives between the marks.
  TImagemRegistro(usado).Novo(true);
  EXPECT_EQ(usado, (std::vector<uint8_t>{'*', 1, 0, 0, '*'}));
  uint8_t um[1] = {0xEE};
  // One byte cannot hold both marks, and the refusal comes before any write, so the byte keeps its
  // value.
  EXPECT_THROW(TImagemRegistro(um, 1).Novo(), EForaDoRegistro);
  EXPECT_EQ(um[0], 0xEE);

  const uint8_t dados[] = {'*', 0, 'A', 'B', 0, 'C', 'D'};
  const TVisaoRegistro v{std::span<const uint8_t>(dados)};
  EXPECT_EQ(v.Tamanho(), 7u);
  EXPECT_EQ(v.LerTextoAteFim(2), "AB");
  EXPECT_EQ(v.LerTextoAteFim(5), "CD");  // runs to the record's end, no further
  // A position equal to the size reads as empty text instead of throwing.
  EXPECT_EQ(v.LerTextoAteFim(7), "");
  EXPECT_EQ(v.LerTexto(TCampoTexto(2, 1)), "A");
  EXPECT_THROW(v.LerU32(4), EForaDoRegistro);
  EXPECT_THROW(v.LerTexto(TCampoTexto(6, 2)), EForaDoRegistro);

  EXPECT_NO_THROW(verificarTamanhoRegistro(7, 7));
  EXPECT_THROW(verificarTamanhoRegistro(6, 7), ETamanhoRegistro);
}

}  // namespace
