/*
 * Writes numbers, text and frame marks into the byte image of a record, checking each field
 * against the record's size first. A number must match its field's width exactly, while text is
 * cut to fit; a field outside the record throws EForaDoRegistro before anything of it is written.
 * Novo clears the whole record, so field writes come after it.
 */
#include "GravadorRegistro1.h"

#include <algorithm>
#include <cstring>

void TGravadorRegistro::verificar(const TCampoRegistro& campo, size_t largura) const {
  // Subtracting after the position test avoids a sum that could wrap: in 512 bytes, position 510
  // with width 4 fails because 4 > 2.
  if (campo.largura != largura || campo.posicao > Tamanho() || largura > Tamanho() - campo.posicao)
    throw EForaDoRegistro(campo.posicao, largura, Tamanho());
}

template <typename T>
void TGravadorRegistro::numero(const TCampoRegistro& campo, T valor) {
  verificar(campo, sizeof(T));
  if constexpr (sizeof(T) == 1) imagem_.GravarU8(campo.posicao, valor);
  if constexpr (sizeof(T) == 2) imagem_.GravarU16(campo.posicao, valor);
  if constexpr (sizeof(T) == 4) imagem_.GravarU32(campo.posicao, valor);
}

void TGravadorRegistro::Float(const TCampoRegistro& campo, float valor) {
  verificar(campo, sizeof(float));
  imagem_.GravarFloat(campo.posicao, valor);
}

void TGravadorRegistro::Double(const TCampoRegistro& campo, double valor) {
  verificar(campo, sizeof(double));
  imagem_.GravarDouble(campo.posicao, valor);
}

void TGravadorRegistro::Emoldurar() {
  const size_t tamanho = Tamanho();
  if (tamanho < 2) throw EForaDoRegistro(0, 2, tamanho);
  imagem_.GravarU8(moldura::kInicio.posicao, moldura::kMarca);
  imagem_.GravarU8(moldura::kFlagExcluido.posicao, 0);
  imagem_.GravarU8(moldura::fim(tamanho).posicao, moldura::kMarca);
}

void TGravadorRegistro::Novo() {
  // An empty record skips memset and is then refused by Emoldurar.
  if (Tamanho()) std::memset(dados_, 0, Tamanho());
  Emoldurar();
}

void TGravadorRegistro::Texto(const TCampoRegistro& campo, const std::string& texto, size_t maximo) {
  if (campo.posicao > Tamanho() || campo.largura > Tamanho() - campo.posicao)
    throw EForaDoRegistro(campo.posicao, campo.largura, Tamanho());
  const size_t n = std::min({texto.size(), maximo, campo.MaximoTexto()});
  // Only the characters and their NUL: the rest of the room is left as it was.
  if (n) imagem_.GravarTexto(campo.posicao, n, texto.substr(0, n));
  // An empty text writes only this NUL; a text as long as the field gets none.
  if (n < campo.largura) imagem_.GravarU8(campo.posicao + n, 0);
}

// The template body is visible only here, so another width needs its own instantiation.
template void TGravadorRegistro::numero<uint8_t>(const TCampoRegistro&, uint8_t);
template void TGravadorRegistro::numero<uint16_t>(const TCampoRegistro&, uint16_t);
template void TGravadorRegistro::numero<uint32_t>(const TCampoRegistro&, uint32_t);
