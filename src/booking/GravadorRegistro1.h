// The one writer of every booking record: framing, little-endian numbers at
// their fields, texts in their rooms, the empty date as -99. It stands on the
// record image, which refuses (EForaDoRegistro) any write past the record's
// end; the booking step catches that as a failure of the booking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Registro1.h"

class TGravadorRegistro {
 public:
  // Over a caller's buffer of one record; nothing is owned.
  TGravadorRegistro(uint8_t* dados, size_t tamanho) : imagem_(dados, tamanho), dados_(dados) {}
  explicit TGravadorRegistro(std::vector<uint8_t>& registro) : TGravadorRegistro(registro.data(), registro.size()) {}

  size_t Tamanho() const { return imagem_.Tamanho(); }
  // '*' at both ends and the deleted flag 0; every other byte keeps its value.
  void Emoldurar();
  // Every byte zero, then the framing.
  void Novo();

  void U8(const TCampoRegistro& campo, uint8_t valor) { numero(campo, valor); }
  void U16(const TCampoRegistro& campo, uint16_t valor) { numero(campo, valor); }
  void U32(const TCampoRegistro& campo, uint32_t valor) { numero(campo, valor); }
  void I32(const TCampoRegistro& campo, int32_t valor) { numero(campo, static_cast<uint32_t>(valor)); }
  void Float(const TCampoRegistro& campo, float valor);
  void Double(const TCampoRegistro& campo, double valor);
  // A date AAAAMMDD or period AAAAMM as its field reading gives it: an empty
  // date is -99 and is stored so.
  void Data(const TCampoRegistro& campo, int32_t valor) { I32(campo, valor); }
  // At most `maximo` characters and never more than the field's rule keeps (a
  // Terminado room keeps its NUL, a PodeEncher one may be filled); a NUL
  // follows a text shorter than its room. The bytes after the NUL keep their
  // values (zero in a new record, the old ones in a rewritten one).
  void Texto(const TCampoRegistro& campo, const std::string& texto, size_t maximo = std::string::npos);

  uint8_t LerU8(const TCampoRegistro& campo) const { return imagem_.LerU8(campo.posicao); }
  uint16_t LerU16(const TCampoRegistro& campo) const { return imagem_.LerU16(campo.posicao); }
  uint32_t LerU32(const TCampoRegistro& campo) const { return imagem_.LerU32(campo.posicao); }
  double LerDouble(const TCampoRegistro& campo) const { return imagem_.LerDouble(campo.posicao); }
  std::string LerTexto(const TCampoRegistro& campo) const { return imagem_.LerTexto(campo.posicao, campo.largura); }

 private:
  // A field must lie in the record and have the number's own width.
  void verificar(const TCampoRegistro& campo, size_t largura) const;
  template <typename T>
  void numero(const TCampoRegistro& campo, T valor);

  TImagemRegistro imagem_;
  uint8_t* dados_;
};
