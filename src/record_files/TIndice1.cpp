/*
 * Turns bytes of a record into the text of an index key, and table definitions into index objects.
 * A key is the text of its segments one after the other; zero-filled digits and blank-filled texts
 * let a plain text comparison follow the order of unsigned numbers and texts. Bytes taken, width
 * counted and text made are three separate switches over the segment type, so a new type needs a
 * case in each. Types without a case count for nothing and add nothing.
 */
#include "TIndice1.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Numeros1.h"
#include "TPersistencia1.h"

namespace {

// "%.<digitos>u" appended: at least that many digits, zero-filled. A digit
// segment of length 0 still gives "0" (the RETPGTOS keys end in it).
void acrescentarSemSinal(std::string& chave, uint32_t valor, size_t digitos) {
  // Ten digits hold the largest 32-bit value, 4294967295.
  char algarismos[10];
  size_t n = 0;
  uint32_t v = valor;
  // The digits come out last first and are written back in reverse. Testing after the step gives 0
  // its one digit.
  do algarismos[n++] = static_cast<char>('0' + v % 10);
  while ((v /= 10) != 0);
  // 42 with 6 digits gives "000042"; a number longer than digitos is kept whole.
  if (n < digitos) chave.append(digitos - n, '0');
  while (n > 0) chave.push_back(algarismos[--n]);
}

// A little-endian number of the segment's bytes, the zero byte after them
// standing for what the segment lacks.
template <typename T>
T lerNumero(const uint8_t* bytes, int32_t disponiveis) {
  uint8_t b[sizeof(T)] = {};
  // Copied instead of read through a cast pointer, because a field may stand at any offset of the
  // record and need not be aligned.
  if (disponiveis > 0) std::memcpy(b, bytes, std::min(sizeof(T), static_cast<size_t>(disponiveis)));
  T valor;
  std::memcpy(&valor, b, sizeof(T));
  return valor;
}

}  // namespace

int32_t TCampoIndice::TamanhoBytes() const {
  switch (tipo_) {
    case kByte: return 1;
    // A text of length 0 counts as one byte, here and in TamanhoChave, so the key's width and the
    // bytes read agree.
    case kTexto: return tamanho_ == 0 ? 1 : tamanho_;
    case kWord:
    case kWord2: return 2;
    case kCardinal:
    case kInteiro:
    case kSingle: return 4;
    case kDouble: return 8;
    case kByteLargo: return tamanho_;
    default: return 0;
  }
}

int32_t TCampoIndice::TamanhoChave() const {
  switch (tipo_) {
    case kByte: return 2;
    case kTexto: return tamanho_ == 0 ? 1 : tamanho_;
    case kWord:
    case kWord2: return 6;
    case kCardinal:
    case kInteiro:
    case kSingle: return 11;
    case kDouble: return 8;
    case kByteLargo: return tamanho_;
    default: return 0;
  }
}

std::string TCampoIndice::TextoChave(const uint8_t* bytes) const {
  std::string chave;
  AcrescentarTextoChave(bytes, chave);
  return chave;
}

void TCampoIndice::AcrescentarTextoChave(const uint8_t* bytes, std::string& chave, bool semPreenchimento) const {
  const int32_t n = TamanhoBytes();
  switch (tipo_) {
    case kByte: return acrescentarSemSinal(chave, lerNumero<uint8_t>(bytes, n), 2);
    case kTexto: {
      // The bytes up to the first NUL, "%-Ns": left-justified, blank-filled.
      const auto* fim = static_cast<const uint8_t*>(std::memchr(bytes, 0, static_cast<size_t>(n)));
      // Bytes after the NUL never reach the key: the five bytes "AB", NUL, "XY" give "AB" and
      // three blanks.
      size_t texto = fim ? static_cast<size_t>(fim - bytes) : static_cast<size_t>(n);
      chave.append(reinterpret_cast<const char*>(bytes), texto);
      if (!semPreenchimento) chave.append(static_cast<size_t>(n) - texto, ' ');
      return;
    }
    case kWord:
    case kWord2: return acrescentarSemSinal(chave, lerNumero<uint16_t>(bytes, n), 6);
    case kCardinal: return acrescentarSemSinal(chave, lerNumero<uint32_t>(bytes, n), 11);
    case kInteiro: {
      int32_t valor = lerNumero<int32_t>(bytes, n);
      // "%.11d": the sign in front of the zero-filled digits.
      if (valor < 0) chave.push_back('-');
      // Negated as unsigned, so that the lowest value, -2147483648, does not overflow. -5 gives
      // "-00000000005".
      uint32_t absoluto = valor < 0 ? 0u - static_cast<uint32_t>(valor) : static_cast<uint32_t>(valor);
      return acrescentarSemSinal(chave, absoluto, 11);
    }
    case kSingle: chave += formatarDecimalGeral(static_cast<double>(lerNumero<float>(bytes, n))); return;
    case kDouble: chave += formatarDecimalGeral(lerNumero<double>(bytes, n)); return;
    // The length sets the digits, not the bytes read: length 3 with a first byte of 7 gives "007".
    case kByteLargo: return acrescentarSemSinal(chave, lerNumero<uint8_t>(bytes, n), tamanho_);
    default: return;
  }
}

void TIndice::AdicionarCampo(int32_t posicao, int32_t tipo, uint16_t tamanho) {
  campos_.push_back(std::make_unique<TCampoIndice>(posicao, tipo, tamanho));
  // The index's width is the sum of its segments: a kWord and a text of 14 make 6 + 14 = 20.
  tamanhoChave_ += campos_.back()->TamanhoChave();
}

void adicionarIndices(TPersistencia& tabela, const TDefinicaoTabela& definicao) {
  for (const TDefinicaoIndice& d : definicao.indices) {
    auto* indice = new TIndice(d.numero);
    // The order of the segments in the definition is their order in the key, so the first one
    // sorts before the others.
    for (const TSegmentoIndice& s : d.segmentos) indice->AdicionarCampo(s.posicao, s.tipo, s.tamanho);
    indice->SetSemNormalizacao(d.semNormalizacao);
    tabela.AdicionarIndice(indice);
  }
  // Selected after the loop, once the indexes of the definition have been added to the table.
  tabela.SelecionarIndice(definicao.indicePadrao);
}
