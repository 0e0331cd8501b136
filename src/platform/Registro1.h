// Record layouts and record images: every record built or read by the program
// goes through these. A layout names each field of a record as {offset, width}
// in record order, checked at compile time; an image reads and writes
// fixed-width little-endian numbers and texts in their rooms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "Classes1.h"

// How a text keeps its room: Terminado leaves room for the NUL (a longer text
// keeps width - 1 characters); PodeEncher lets a text fill the room without it.
enum class TRegraTexto : uint8_t { Terminado, PodeEncher };

// One field of a record layout, its bytes of no named kind (a reserved room, a
// block read whole). It converts to its offset where a bare offset is wanted
// (index segments). A field a program reads or writes has its kind: TCampoDe.
struct TCampoRegistro {
  size_t posicao;
  size_t largura;
  TRegraTexto regra = TRegraTexto::Terminado;

  constexpr size_t Fim() const { return posicao + largura; }
  constexpr operator size_t() const { return posicao; }
  // The most characters a text keeps here: a Terminado room keeps its NUL.
  constexpr size_t MaximoTexto() const {
    return regra == TRegraTexto::Terminado && largura > 0 ? largura - 1 : largura;
  }
};

// What a field holds. A date is a signed AAAAMMDD (or AAAAMM) of 4 bytes, the
// empty date -99.
enum class TTipoCampoRegistro : uint8_t { Texto, U8, U16, U32, I32, F32, F64, Data };

constexpr size_t larguraDoTipo(TTipoCampoRegistro tipo) {
  switch (tipo) {
    case TTipoCampoRegistro::U8: return 1;
    case TTipoCampoRegistro::U16: return 2;
    case TTipoCampoRegistro::U32:
    case TTipoCampoRegistro::I32:
    case TTipoCampoRegistro::F32:
    case TTipoCampoRegistro::Data: return 4;
    case TTipoCampoRegistro::F64: return 8;
    case TTipoCampoRegistro::Texto: break;
  }
  return 0;
}

// A field of a kind (TCampoDe): a number has its kind's width, a text a room of its own.
// The record image reads and writes a field only by its kind, so a number of
// another width or a text in a number field does not build.
template <TTipoCampoRegistro K>
struct TCampoDe : TCampoRegistro {
  static constexpr TTipoCampoRegistro kTipo = K;
  static constexpr bool kNumero = larguraDoTipo(K) != 0;

  constexpr explicit TCampoDe(size_t posicao_)
    requires kNumero
      : TCampoRegistro{posicao_, larguraDoTipo(K)} {}
  constexpr TCampoDe(size_t posicao_, size_t largura_, TRegraTexto regra_ = TRegraTexto::Terminado)
    requires(!kNumero)
      : TCampoRegistro{posicao_, largura_, regra_} {}
};

using TCampoTexto = TCampoDe<TTipoCampoRegistro::Texto>;
using TCampoU8 = TCampoDe<TTipoCampoRegistro::U8>;
using TCampoU16 = TCampoDe<TTipoCampoRegistro::U16>;
using TCampoU32 = TCampoDe<TTipoCampoRegistro::U32>;
using TCampoI32 = TCampoDe<TTipoCampoRegistro::I32>;
using TCampoF32 = TCampoDe<TTipoCampoRegistro::F32>;
using TCampoF64 = TCampoDe<TTipoCampoRegistro::F64>;
using TCampoDataRegistro = TCampoDe<TTipoCampoRegistro::Data>;

template <typename C>
concept CampoNumerico = C::kNumero;

// The text room that follows another field directly.
constexpr TCampoTexto depois(TCampoRegistro anterior, size_t largura,
                             TRegraTexto regra = TRegraTexto::Terminado) {
  return TCampoTexto(anterior.Fim(), largura, regra);
}
// The number field of kind C that follows another directly.
template <CampoNumerico C>
constexpr C depois(TCampoRegistro anterior) {
  return C(anterior.Fim());
}

// True when every field has a width, lies inside the record and starts at or
// after the end of the one before it. Meant for static_assert.
constexpr bool leiauteValido(size_t tamanho, std::initializer_list<TCampoRegistro> campos) {
  size_t fim = 0;
  for (const TCampoRegistro& c : campos) {
    if (c.largura == 0 || c.posicao < fim || c.posicao > tamanho || c.largura > tamanho - c.posicao) return false;
    fim = c.Fim();
  }
  return true;
}

// The framing every KESH record shares: '*' at both ends and the deleted flag.
namespace moldura {
inline constexpr uint8_t kMarca = '*';
inline constexpr uint8_t kExcluido = 1;  // any other value: a live record
inline constexpr TCampoU8 kInicio{0};
inline constexpr TCampoU8 kFlagExcluido = depois<TCampoU8>(kInicio);
// The closing '*' of a record of that size.
constexpr TCampoU8 fim(size_t tamanho) { return TCampoU8(tamanho - 1); }
}  // namespace moldura

// A field that does not lie wholly inside the record.
class EForaDoRegistro : public Exception {
 public:
  EForaDoRegistro(size_t posicao, size_t largura, size_t tamanho);
};

// A record buffer of the wrong size, or a number read from a field of another width.
class ETamanhoRegistro : public Exception {
 public:
  using Exception::Exception;
};

// A read-only view over a record; it owns nothing.
class TVisaoRegistro {
 public:
  explicit TVisaoRegistro(std::span<const uint8_t> dados) : dados_(dados.data()), tamanho_(dados.size()) {}
  TVisaoRegistro(const uint8_t* dados, size_t tamanho) : dados_(dados), tamanho_(tamanho) {}

  size_t Tamanho() const { return tamanho_; }

  uint8_t LerU8(size_t posicao) const { return ler<uint8_t>(posicao); }
  uint16_t LerU16(size_t posicao) const { return ler<uint16_t>(posicao); }
  uint32_t LerU32(size_t posicao) const { return ler<uint32_t>(posicao); }
  int32_t LerI32(size_t posicao) const { return static_cast<int32_t>(ler<uint32_t>(posicao)); }
  int64_t LerI64(size_t posicao) const { return static_cast<int64_t>(ler<uint64_t>(posicao)); }
  float LerFloat(size_t posicao) const;
  double LerDouble(size_t posicao) const;
  // The bytes of the room up to its first NUL.
  std::string LerTexto(size_t posicao, size_t largura) const;
  // The NUL-terminated text that starts at a byte, running at most to the record's end.
  std::string LerTextoAteFim(size_t posicao) const;

  // A field by its kind.
  uint8_t LerU8(const TCampoU8& campo) const { return ler<uint8_t>(campo.posicao); }
  uint16_t LerU16(const TCampoU16& campo) const { return ler<uint16_t>(campo.posicao); }
  uint32_t LerU32(const TCampoU32& campo) const { return ler<uint32_t>(campo.posicao); }
  int32_t LerI32(const TCampoI32& campo) const { return static_cast<int32_t>(ler<uint32_t>(campo.posicao)); }
  float LerFloat(const TCampoF32& campo) const { return LerFloat(campo.posicao); }
  double LerDouble(const TCampoF64& campo) const { return LerDouble(campo.posicao); }
  int32_t LerData(const TCampoDataRegistro& campo) const { return static_cast<int32_t>(ler<uint32_t>(campo.posicao)); }
  std::string LerTexto(const TCampoTexto& campo) const { return LerTexto(campo.posicao, campo.largura); }
  // A field of no kind, or of another kind, does not read.
  uint8_t LerU8(const TCampoRegistro&) const = delete;
  uint16_t LerU16(const TCampoRegistro&) const = delete;
  uint32_t LerU32(const TCampoRegistro&) const = delete;
  int32_t LerI32(const TCampoRegistro&) const = delete;
  int64_t LerI64(const TCampoRegistro&) const = delete;
  float LerFloat(const TCampoRegistro&) const = delete;
  double LerDouble(const TCampoRegistro&) const = delete;
  int32_t LerData(const TCampoRegistro&) const = delete;
  std::string LerTexto(const TCampoRegistro&) const = delete;
  std::string LerTexto(const TCampoRegistro&, size_t) const = delete;

 protected:
  void verificar(size_t posicao, size_t largura) const;
  template <typename T>
  T ler(size_t posicao) const;

 private:
  const uint8_t* dados_;
  size_t tamanho_;
};

// A writable view over a caller's record buffer; it owns nothing.
class TImagemRegistro : public TVisaoRegistro {
 public:
  explicit TImagemRegistro(std::span<uint8_t> dados) : TVisaoRegistro(dados), dados_(dados.data()) {}
  TImagemRegistro(uint8_t* dados, size_t tamanho) : TVisaoRegistro(dados, tamanho), dados_(dados) {}

  void GravarU8(size_t posicao, uint8_t valor) { gravar(posicao, valor); }
  void GravarU16(size_t posicao, uint16_t valor) { gravar(posicao, valor); }
  void GravarU32(size_t posicao, uint32_t valor) { gravar(posicao, valor); }
  void GravarI32(size_t posicao, int32_t valor) { gravar(posicao, static_cast<uint32_t>(valor)); }
  void GravarI64(size_t posicao, int64_t valor) { gravar(posicao, static_cast<uint64_t>(valor)); }
  void GravarFloat(size_t posicao, float valor);
  void GravarDouble(size_t posicao, double valor);
  // The text cut to the room, the rest of the room NUL; a text that fills the
  // room keeps no terminator.
  void GravarTexto(size_t posicao, size_t largura, const std::string& texto);
  // A field is written only by its kind (below): a field of no kind, or of
  // another kind, must not fall through to the offset forms above.
  void GravarU8(const TCampoRegistro&, uint8_t) = delete;
  void GravarU16(const TCampoRegistro&, uint16_t) = delete;
  void GravarU32(const TCampoRegistro&, uint32_t) = delete;
  void GravarI32(const TCampoRegistro&, int32_t) = delete;
  void GravarI64(const TCampoRegistro&, int64_t) = delete;
  void GravarFloat(const TCampoRegistro&, float) = delete;
  void GravarDouble(const TCampoRegistro&, double) = delete;
  void GravarTexto(const TCampoRegistro&, const std::string&) = delete;
  void GravarTexto(const TCampoRegistro&, size_t, const std::string&) = delete;

  // A field by its kind: the field's type names its width, so a number of
  // another width does not build.
  void U8(const TCampoU8& campo, uint8_t valor) { gravar(campo.posicao, valor); }
  void U16(const TCampoU16& campo, uint16_t valor) { gravar(campo.posicao, valor); }
  void U32(const TCampoU32& campo, uint32_t valor) { gravar(campo.posicao, valor); }
  void I32(const TCampoI32& campo, int32_t valor) { gravar(campo.posicao, static_cast<uint32_t>(valor)); }
  void Float(const TCampoF32& campo, float valor) { GravarFloat(campo.posicao, valor); }
  void Double(const TCampoF64& campo, double valor) { GravarDouble(campo.posicao, valor); }
  // A date AAAAMMDD or period AAAAMM as its field reading gives it: an empty
  // date is -99 and is stored so.
  void Data(const TCampoDataRegistro& campo, int32_t valor) { gravar(campo.posicao, static_cast<uint32_t>(valor)); }
  // The one text rule: at most `maximo` characters and never more than the
  // field keeps (a Terminado room keeps its NUL, a PodeEncher one may be
  // filled); a NUL follows a text shorter than its room, and the bytes after
  // it keep their values (zero in a new record, the old ones in a rewritten one).
  void Texto(const TCampoTexto& campo, const std::string& texto, size_t maximo = std::string::npos);

  // Every byte of the room zero.
  void Limpar(const TCampoRegistro& campo);

  // '*' at both ends and the deleted flag 0; every other byte keeps its value.
  void Emoldurar();
  // Every byte zero, then '*' at both ends; the deleted flag 1 when asked.
  void Novo(bool excluido = false);

 private:
  template <typename T>
  void gravar(size_t posicao, T valor);

  uint8_t* dados_;
};

// A zeroed record of that size with its framing: '*' at both ends, the
// deleted flag 1 when asked, 0 otherwise.
std::vector<uint8_t> registroNovo(size_t tamanho, bool excluido = false);

// Raises ETamanhoRegistro unless the buffer holds exactly one record of that size.
void verificarTamanhoRegistro(size_t tamanhoBuffer, size_t tamanhoRegistro);
