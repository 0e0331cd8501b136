#include "SHA11.h"

namespace {

uint32_t rotacionar(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

SHA1::SHA1() { Reset(); }

void SHA1::Reset() {
  hash_[0] = 0x67452301;
  hash_[1] = 0xEFCDAB89;
  hash_[2] = 0x98BADCFE;
  hash_[3] = 0x10325476;
  hash_[4] = 0xC3D2E1F0;
  tamanhoBaixo_ = 0;
  tamanhoAlto_ = 0;
  for (unsigned char& b : bloco_) b = 0;
  indiceBloco_ = 0;
  calculado_ = false;
  corrompido_ = false;
}

void SHA1::Input(const unsigned char* bytes, size_t quantidade) {
  if (quantidade == 0) return;
  if (calculado_ || corrompido_) {
    corrompido_ = true;
    return;
  }
  for (size_t i = 0; i < quantidade; ++i) {
    tamanhoBaixo_ += 8;
    if (tamanhoBaixo_ == 0 && ++tamanhoAlto_ == 0) {
      corrompido_ = true;  // the 64-bit length would wrap
      return;
    }
    bloco_[indiceBloco_++] = bytes[i];
    if (indiceBloco_ == 64) ProcessarBloco();
  }
}

bool SHA1::Result(std::array<uint32_t, 5>& resumo) {
  if (corrompido_) return false;
  if (!calculado_) {
    CompletarMensagem();
    calculado_ = true;
  }
  for (int i = 0; i < 5; ++i) resumo[i] = hash_[i];
  return true;
}

void SHA1::ProcessarBloco() {
  uint32_t w[80];
  for (int t = 0; t < 16; ++t)
    w[t] = static_cast<uint32_t>(bloco_[4 * t]) << 24 | static_cast<uint32_t>(bloco_[4 * t + 1]) << 16 |
           static_cast<uint32_t>(bloco_[4 * t + 2]) << 8 | static_cast<uint32_t>(bloco_[4 * t + 3]);
  for (int t = 16; t < 80; ++t) w[t] = rotacionar(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  uint32_t a = hash_[0], b = hash_[1], c = hash_[2], d = hash_[3], e = hash_[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    uint32_t temp = rotacionar(a, 5) + f + e + w[t] + k;
    e = d;
    d = c;
    c = rotacionar(b, 30);
    b = a;
    a = temp;
  }
  hash_[0] += a;
  hash_[1] += b;
  hash_[2] += c;
  hash_[3] += d;
  hash_[4] += e;
  indiceBloco_ = 0;
}

// A one bit, zeros, then the 64-bit length big-endian in the last 8 bytes of a block.
void SHA1::CompletarMensagem() {
  bloco_[indiceBloco_++] = 0x80;
  if (indiceBloco_ > 56) {
    while (indiceBloco_ < 64) bloco_[indiceBloco_++] = 0;
    ProcessarBloco();
  }
  while (indiceBloco_ < 56) bloco_[indiceBloco_++] = 0;
  for (int i = 0; i < 4; ++i) {
    bloco_[56 + i] = static_cast<unsigned char>(tamanhoAlto_ >> (24 - 8 * i));
    bloco_[60 + i] = static_cast<unsigned char>(tamanhoBaixo_ >> (24 - 8 * i));
  }
  ProcessarBloco();
  // The message is not kept once the digest is done.
  for (unsigned char& b : bloco_) b = 0;
  tamanhoBaixo_ = 0;
  tamanhoAlto_ = 0;
}
