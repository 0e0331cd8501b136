// Writes by field kind: framing, numbers at their fields, the text rule, the
// empty date, the refusal of every write past the record, and the writes of
// another kind that do not build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Registro1.h"

namespace {

constexpr TCampoTexto kTexto{2, 5};
constexpr TCampoU16 kU16{7};
constexpr TCampoU32 kU32{9};
constexpr TCampoDataRegistro kData{13};
constexpr TCampoF32 kF32{17};
constexpr TCampoF64 kF64{21};

// A number of another width, a text into a number field, a number into a text
// field or a field of no kind: none of these builds.
template <typename Campo, typename Valor>
concept GravaU32 = requires(TImagemRegistro g, Campo c, Valor v) { g.U32(c, v); };
template <typename Campo>
concept GravaTexto = requires(TImagemRegistro g, Campo c) { g.Texto(c, std::string()); };
template <typename Campo>
concept LeDouble = requires(TVisaoRegistro v, Campo c) { v.LerDouble(c); };
template <typename Campo>
concept GravaPelaPosicao = requires(TImagemRegistro g, Campo c) { g.GravarU32(c, 1u); };
static_assert(GravaU32<TCampoU32, uint32_t>);
static_assert(!GravaU32<TCampoU16, uint32_t>);
static_assert(!GravaU32<TCampoTexto, uint32_t>);
static_assert(!GravaU32<TCampoRegistro, uint32_t>);
static_assert(GravaTexto<TCampoTexto>);
static_assert(!GravaTexto<TCampoU32>);
static_assert(LeDouble<TCampoF64>);
static_assert(!LeDouble<TCampoF32>);
static_assert(!LeDouble<TCampoRegistro>);
static_assert(GravaPelaPosicao<size_t>);
static_assert(!GravaPelaPosicao<TCampoU32>, "a field does not pass for a bare offset");

TEST(EscritaCampos, NovoEmolduraENumerosFicamLittleEndian) {
  std::vector<uint8_t> r(30, 0xAA);
  TImagemRegistro g(r);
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

TEST(EscritaCampos, TextoCortadoPelaRegraDaSalaComNulSoQuandoMaisCurto) {
  // The same 5-byte room under each rule.
  constexpr TCampoTexto kTerminado = kTexto;
  constexpr TCampoTexto kPodeEncher{2, 5, TRegraTexto::PodeEncher};
  struct Caso {
    TCampoTexto campo;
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
    TImagemRegistro(r).Texto(c.campo, c.texto, c.maximo);
    const bool enche = c.campo.regra == TRegraTexto::PodeEncher;
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 2, r.begin() + 7), c.sala) << c.texto << " " << c.maximo << " " << enche;
    EXPECT_EQ(r[7], 'x') << "the text passed its room";
  }
}

TEST(EscritaCampos, EscritaAlemDoRegistroOuDaLarguraEhRecusada) {
  std::vector<uint8_t> r(12, 0);
  TImagemRegistro g(r);
  EXPECT_THROW(g.U32(TCampoU32(10), 1), EForaDoRegistro);
  EXPECT_THROW(g.Double(TCampoF64(8), 1), EForaDoRegistro);
  EXPECT_THROW(g.Texto(TCampoTexto(8, 5), "A"), EForaDoRegistro);
  EXPECT_THROW(g.U8(TCampoU8(12), 1), EForaDoRegistro);
  EXPECT_THROW((void)g.LerU32(TCampoU32(9)), EForaDoRegistro);
  EXPECT_EQ(r, std::vector<uint8_t>(12, 0)) << "a refused write leaves the record as it was";
  std::vector<uint8_t> curto(1, 0);
  EXPECT_THROW(TImagemRegistro(curto).Novo(), EForaDoRegistro);
}

}  // namespace
