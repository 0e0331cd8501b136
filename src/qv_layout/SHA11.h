// The SHA-1 message digest of FIPS 180-1 over a stream of bytes, for the file key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class SHA1 {
 public:
  SHA1();
  virtual ~SHA1() = default;

  // Back to the initial hash words, no bytes, both flags cleared.
  void Reset();
  // Appends bytes. After Result, or past 2^64 - 1 bits of message, the object
  // is corrupted and refuses all further work until Reset.
  void Input(const unsigned char* bytes, size_t quantidade);
  // The five digest words; false when corrupted. The first call pads the
  // message; later calls answer the same words.
  bool Result(std::array<uint32_t, 5>& resumo);

 protected:
  uint32_t hash_[5];
  uint32_t tamanhoBaixo_;  // message length in bits, low and high halves
  uint32_t tamanhoAlto_;
  unsigned char bloco_[64];
  size_t indiceBloco_;
  bool calculado_;
  bool corrompido_;

 private:
  void ProcessarBloco();
  void CompletarMensagem();
};
