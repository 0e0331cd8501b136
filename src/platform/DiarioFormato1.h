// The journal's bytes, laid out by the writer (Diario1.cpp) and read back by
// the playback (DiarioDesfazer1.cpp) through this one place: the signatures
// of every version, the header, the note of where the flushed entries end,
// the entries and the journal at rest. Diario1.h tells what each version
// means; what follows is how its bytes lie.
//
// Version 7 ("VORXJNL" 0x07) keeps each part in a block of its own, so that
// rewriting one never touches another's bytes, not even on a disk that
// returns zeros for a sector cut mid-write:
//   [0, 4096)     the header: the signature, the booking's mark (u64), the
//                 folder (u32 length, bytes), the host's run (u32 length,
//                 bytes) and the FNV-1a of those bytes; written once, with
//                 the first flush, and then only at rest (its signature zeroed);
//   [4096, 8192)  the note: the mark again (u64), where the entries flushed
//                 last end (u64) and the FNV-1a of those 16 bytes; rewritten
//                 in place after each flush, never flushed of its own. Zeros,
//                 a torn note, or one of an earlier booking (another mark)
//                 say that no end is known;
//   [8192, ...)   the entries, as in version 5.
// Version 6 kept that note (the end and a sum started from the mark's FNV-1a)
// right after the header, in the header's own sector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Numeros1.h"

namespace diario_formato {

constexpr uint32_t kBaseFnv = 2166136261u;

inline uint32_t fnv1a(std::string_view bytes, uint32_t h = kBaseFnv) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

inline void acrescentar(std::string& s, uint64_t valor, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

inline uint64_t lerNumero(std::string_view s, size_t posicao, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(s[posicao + i])} << (8 * i);
  return v;
}

// The digest of the bytes a booking wrote, kept in its 'E' entries: the 64-bit FNV-1a.
inline uint64_t fnv1a64(std::string_view bytes) { return resumoBytes(bytes); }

constexpr size_t kTamanhoAssinatura = 8;
// The version the writer lays out.
constexpr int kVersaoAtual = 7;
// Version 7's blocks.
constexpr size_t kBloco = 4096;
constexpr size_t kPosicaoNota = kBloco;
constexpr size_t kTamanhoNota = 8 + 8 + 4;
constexpr size_t kInicioEntradas = 2 * kBloco;

// The signature of a version (1 to kVersaoAtual).
std::string assinatura(int versao);
// The version whose signature the bytes start with; 0 for none.
int versaoDaAssinatura(std::string_view s);

struct TEntrada {
  char tipo;
  std::string caminho;
  int64_t valor;
  std::string bytes;
};

// What a journal's first bytes say: whether it is one to play back, where its
// entries start, the seed of their sums and (version 2) its folder.
struct TCabecalho {
  bool valido = false;
  int versao = 0;
  size_t fim = 0;
  uint32_t semente = kBaseFnv;
  uint64_t marca = 0;
  bool comPasta = false;
  std::string pasta;
  bool comFim = false;  // version 3: 'F' entries, and the host's run
  std::string inicializacao;
  bool comRefazer = false;  // version 4: 'R' entries
  bool relativos = false;   // version 5: the entries' paths relative to the journal's folder
  // Version 6 on: where the entries last flushed end (0: none known); a sum
  // that fails before it is damage, not a tear.
  uint64_t firmado = 0;
};

// The seed of the entries' sums of a booking's mark.
uint32_t sementeDaMarca(uint64_t marca);

// The header of the current version; empty when it does not fit its block.
std::string textoCabecalho(uint64_t marca, const std::string& pasta, const std::string& inicializacao);
// The note of the current version: the entries flushed end at `fim`.
std::string textoNota(uint64_t marca, int64_t fim);
// One entry, its sum started from `semente`, into `e` (cleared first).
void textoEntrada(std::string& e, char tipo, std::string_view nome, int64_t valor, const void* bytes, uint32_t tamanho,
                  uint32_t semente);

TCabecalho lerCabecalho(std::string_view s);
// The whole entries of a journal's bytes, up to the first torn or damaged one;
// `parada` (may be null) gets where they end.
std::vector<TEntrada> lerEntradas(const std::string& s, const TCabecalho& cabecalho, size_t* parada = nullptr);

// Whether the journal was put to rest: its signature zeroed.
bool emRepouso(std::string_view s);

// A journal put to rest (its header whole but for the zeroed signature): the
// folder it was written for and its last mark; `valido` false when the bytes
// are not one.
struct TRepouso {
  bool valido = false;
  uint64_t marca = 0;
  std::string pasta;
};
TRepouso lerRepouso(std::string_view s);

// Whether the bytes hold, in version 7's place, a note of this format that
// tells of flushed entries.
bool notaFirmada(std::string_view s);
// Whether the bytes are a journal of this service ("VORXJNL" and a version
// byte) whose header does not read as the header of a journal.
bool cabecalhoIlegivel(std::string_view s, const TCabecalho& cabecalho);
// Of a journal whose header does not read (cabecalhoIlegivel):
// whether the entries of a booking that had flushed them follow it (its note
// still reads and tells of them; before version 6, an entry reads whole
// under the mark as it stands). Otherwise it is a creation that a power cut
// tore before any file changed.
bool entradasSemCabecalho(std::string_view s);

}  // namespace diario_formato
