/*
 * Computes a SHA-1 digest over bytes that arrive in pieces of any size. Input counts the message
 * bits, completes a partly filled block, hashes whole blocks straight from the caller's memory and
 * keeps the remainder in bloco_. Result pads the message once and hands out the hash words. Both
 * paths reach processarBlocos, which picks the portable rounds or the x86 instructions on its
 * first call; the two versions leave the same state. The constructor resets the object, and a
 * further message needs another Reset.
 */
#include "SHA11.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORX_SHA_X86 1
#endif

namespace {

// n must stay between 1 and 31: with 0 the right shift would be by 32, which is undefined for a
// 32-bit value. The calls here use 1, 5 and 30.
uint32_t rotacionar(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The block function of FIPS 180-1 over consecutive 64-byte blocks.
void blocosPortateis(uint32_t hash[5], const unsigned char* dados, size_t blocos) {
  for (; blocos > 0; --blocos, dados += 64) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
      w[t] = static_cast<uint32_t>(dados[4 * t]) << 24 | static_cast<uint32_t>(dados[4 * t + 1]) << 16 |
             static_cast<uint32_t>(dados[4 * t + 2]) << 8 | static_cast<uint32_t>(dados[4 * t + 3]);
    // Each word depends on earlier ones, so the schedule is filled upwards: w[16] comes from
    // w[13], w[8], w[2] and w[0].
    for (int t = 16; t < 80; ++t) w[t] = rotacionar(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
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
      // Taken before the shift below, because it needs the old a and e. The sum wraps modulo 2^32,
      // as the algorithm requires.
      uint32_t temp = rotacionar(a, 5) + f + e + w[t] + k;
      e = d;
      d = c;
      c = rotacionar(b, 30);
      b = a;
      a = temp;
    }
    // Adding to the previous words, not replacing them, chains this block to the ones before it.
    hash[0] += a;
    hash[1] += b;
    hash[2] += c;
    hash[3] += d;
    hash[4] += e;
  }
}

#ifdef VORX_SHA_X86
// The same with the processor's SHA instructions: four rounds per instruction,
// the message schedule W[g] = msg2(msg1(W[g-4], W[g-3]) ^ W[g-2], W[g-1]) in
// groups of four words.
template <int Funcao>
__attribute__((target("sha,sse4.1"))) inline void quatroRodadas(__m128i& abcd, __m128i& anterior, __m128i& e,
                                                                   const __m128i& w) {
  // anterior is the state before the previous four rounds; its a, rotated by 30, is the e of this
  // group. It is therefore used first and replaced by the current abcd only afterwards.
  e = _mm_sha1nexte_epu32(anterior, w);
  anterior = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, e, Funcao);
}

__attribute__((target("sha,sse4.1"))) void blocosSha(uint32_t hash[5], const unsigned char* dados, size_t blocos) {
  // Reverses all 16 bytes: the words become big-endian and the first one lands in the highest
  // lane, where the SHA instructions expect it.
  const __m128i ordem = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hash)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(hash[4]), 0, 0, 0);
  for (; blocos > 0; --blocos, dados += 64) {
    const __m128i abcdSalvo = abcd, eSalvo = e0;
    __m128i w[20];
    for (int g = 0; g < 4; ++g)
      w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + 16 * g)), ordem);
    for (int g = 4; g < 20; ++g)
      w[g] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w[g - 4], w[g - 3]), w[g - 2]), w[g - 1]);
    // The first group adds e directly, as there is no earlier state to derive it from. It counts
    // as group 0, so the loop up to g = 4 completes the first 20 rounds.
    __m128i e = _mm_add_epi32(e0, w[0]);
    __m128i anterior = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
    for (int g = 1; g < 5; ++g) quatroRodadas<0>(abcd, anterior, e, w[g]);
    for (int g = 5; g < 10; ++g) quatroRodadas<1>(abcd, anterior, e, w[g]);
    for (int g = 10; g < 15; ++g) quatroRodadas<2>(abcd, anterior, e, w[g]);
    for (int g = 15; g < 20; ++g) quatroRodadas<3>(abcd, anterior, e, w[g]);
    e0 = _mm_sha1nexte_epu32(anterior, eSalvo);
    abcd = _mm_add_epi32(abcd, abcdSalvo);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(hash), _mm_shuffle_epi32(abcd, 0x1B));
  hash[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}
#endif

using TBlocos = void (*)(uint32_t[5], const unsigned char*, size_t);

TBlocos escolherBlocos() {
#ifdef VORX_SHA_X86
  __builtin_cpu_init();
  // Both features are tested because blocosSha is compiled for both; a processor without them
  // would stop on an illegal instruction.
  if (__builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1")) return blocosSha;
#endif
  return blocosPortateis;
}

void processarBlocos(uint32_t hash[5], const unsigned char* dados, size_t blocos) {
  static const TBlocos blocosDaMaquina = escolherBlocos();
  blocosDaMaquina(hash, dados, blocos);
}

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
  uint64_t bits = static_cast<uint64_t>(tamanhoAlto_) << 32 | tamanhoBaixo_;
  // Dividing the room left by 8 avoids multiplying quantidade, which could itself overflow.
  if (quantidade > (std::numeric_limits<uint64_t>::max() - bits) / 8) {
    corrompido_ = true;  // the 64-bit length would wrap
    return;
  }
  bits += static_cast<uint64_t>(quantidade) * 8;
  tamanhoBaixo_ = static_cast<uint32_t>(bits);
  tamanhoAlto_ = static_cast<uint32_t>(bits >> 32);
  if (indiceBloco_ > 0) {
    // With 60 bytes held and 100 arriving, n is 4 and completes the block; of the other 96 bytes,
    // 64 are hashed directly and 32 are kept.
    size_t n = std::min(quantidade, sizeof bloco_ - indiceBloco_);
    std::memcpy(bloco_ + indiceBloco_, bytes, n);
    indiceBloco_ += n;
    bytes += n;
    quantidade -= n;
    if (indiceBloco_ == sizeof bloco_) ProcessarBloco();
  }
  // Whole blocks straight from the caller's bytes.
  if (quantidade >= sizeof bloco_) {
    size_t blocos = quantidade / sizeof bloco_;
    processarBlocos(hash_, bytes, blocos);
    bytes += blocos * sizeof bloco_;
    quantidade -= blocos * sizeof bloco_;
  }
  // Bytes left here imply an empty bloco_, since a block that was not completed has taken them
  // all; the copy can start at 0.
  if (quantidade > 0) {
    std::memcpy(bloco_, bytes, quantidade);
    indiceBloco_ = quantidade;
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
  processarBlocos(hash_, bloco_, 1);
  indiceBloco_ = 0;
}

// A one bit, zeros, then the 64-bit length big-endian in the last 8 bytes of a block.
void SHA1::CompletarMensagem() {
  bloco_[indiceBloco_++] = 0x80;
  // With 55 bytes held the index is now 56 and the length still fits; with 56 it is 57, and the
  // length goes into a second block.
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
