// Fixed-width little-endian numbers and fixed-room texts at offsets of a record
// image: every record built or read by the program goes through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes1.h"

// A field that does not lie wholly inside the record.
class EForaDoRegistro : public Exception {
 public:
  EForaDoRegistro(size_t posicao, size_t largura, size_t tamanho);
};

// A view over a caller's record buffer; it owns nothing.
class TImagemRegistro {
 public:
  TImagemRegistro(uint8_t* dados, size_t tamanho) : dados_(dados), tamanho_(tamanho) {}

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

 private:
  void verificar(size_t posicao, size_t largura) const;
  template <typename T>
  T ler(size_t posicao) const;
  template <typename T>
  void gravar(size_t posicao, T valor);

  uint8_t* dados_;
  size_t tamanho_;
};
