// The record writer: framing, numbers at their fields, the text rule, the
// empty date, and the refusal of every write past the record.
#include <gtest/gtest.h>

#include <vector>

#include "GravadorRegistro1.h"

namespace {

constexpr TCampoRegistro kTexto{2, 5}, kU16{7, 2}, kU32{9, 4}, kData{13, 4}, kF32{17, 4}, kF64{21, 8};

TEST(GravadorRegistro, NovoEmolduraENumerosFicamLittleEndian) {
  std::vector<uint8_t> r(30, 0xAA);
  TGravadorRegistro g(r);
  g.Novo();
  g.U16(kU16, 0x0102);
  g.U32(kU32, 0x01020304);
  g.Data(kData, -99);
  g.Float(kF32, 1.5f);
  g.Double(kF64, 2.25);
  std::vector<uint8_t> esperado(30, 0);
  esperado[0] = esperado[29] = '*';
  const uint8_t numeros[] = {0x02, 0x01, 0x04, 0x03, 0x02, 0x01, 0x9D, 0xFF, 0xFF, 0xFF,
                             0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0x02, 0x40};
  std::copy(std::begin(numeros), std::end(numeros), esperado.begin() + 7);
  EXPECT_EQ(r, esperado);
  // Framing alone leaves the fields and clears a deleted flag.
  r[1] = 1;
  g.Emoldurar();
  EXPECT_EQ(r, esperado);
}

TEST(GravadorRegistro, TextoCortadoPelaRegraDaSalaComNulSoQuandoMaisCurto) {
  // The same 5-byte room under each rule.
  constexpr TCampoRegistro kTerminado = kTexto;
  constexpr TCampoRegistro kPodeEncher{2, 5, TRegraTexto::PodeEncher};
  struct Caso {
    TCampoRegistro campo;
    std::string texto;
    size_t maximo;
    std::vector<uint8_t> sala;  // the 5 bytes of the room over a room of 'x'
  } casos[] = {
      {kPodeEncher, "AB", std::string::npos, {'A', 'B', 0, 'x', 'x'}},  // bytes after the NUL keep their values
      {kPodeEncher, "ABCDE", std::string::npos, {'A', 'B', 'C', 'D', 'E'}},
      {kPodeEncher, "ABCDEFG", std::string::npos, {'A', 'B', 'C', 'D', 'E'}},
      {kPodeEncher, "ABCDEFG", 3, {'A', 'B', 'C', 0, 'x'}},
      {kPodeEncher, "", std::string::npos, {0, 'x', 'x', 'x', 'x'}},
      // A terminated room never loses its NUL, whatever the maximum.
      {kTerminado, "AB", std::string::npos, {'A', 'B', 0, 'x', 'x'}},
      {kTerminado, "ABCDE", std::string::npos, {'A', 'B', 'C', 'D', 0}},
      {kTerminado, "ABCDEFG", 9, {'A', 'B', 'C', 'D', 0}},
      {kTerminado, "ABCDEFG", 3, {'A', 'B', 'C', 0, 'x'}},
  };
  for (const auto& c : casos) {
    std::vector<uint8_t> r(10, 'x');
    TGravadorRegistro(r).Texto(c.campo, c.texto, c.maximo);
    const bool enche = c.campo.regra == TRegraTexto::PodeEncher;
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 2, r.begin() + 7), c.sala) << c.texto << " " << c.maximo << " " << enche;
    EXPECT_EQ(r[7], 'x') << "the text passed its room";
  }
}

TEST(GravadorRegistro, EscritaAlemDoRegistroOuDaLarguraEhRecusada) {
  std::vector<uint8_t> r(12, 0);
  TGravadorRegistro g(r);
  EXPECT_THROW(g.U32({10, 4}, 1), EForaDoRegistro);
  EXPECT_THROW(g.Double({8, 8}, 1), EForaDoRegistro);
  EXPECT_THROW(g.Texto({8, 5}, "A"), EForaDoRegistro);
  EXPECT_THROW(g.U32({2, 2}, 1), EForaDoRegistro);  // a number into a field of another width
  EXPECT_THROW(g.U8({12, 1}, 1), EForaDoRegistro);
  EXPECT_EQ(r, std::vector<uint8_t>(12, 0)) << "a refused write leaves the record as it was";
  std::vector<uint8_t> curto(1, 0);
  EXPECT_THROW(TGravadorRegistro(curto).Novo(), EForaDoRegistro);
}

}  // namespace
