// The journal's bytes, laid out by the writer (Diario1.cpp) and read back by
// the playback (DiarioDesfazer1.cpp) through this one place: the signatures
// of every version, the header, the note, the entries and how a start tells
// what a journal's bytes are (lerEstadoDiario). Diario1.h tells what each
// version means; what follows is how its bytes lie.
//
// Version 8 ("VORXJNL" 0x08) keeps each part in a block of its own, so that
// rewriting one never touches another's bytes, not even on a disk that
// returns zeros for a sector (or a block) cut mid-write:
//   [0, 4096)     the header: the signature, the booking's mark (u64), the
//                 folder (u32 length, bytes), the host's run (u32 length,
//                 bytes) and the FNV-1a of those bytes; written once, before
//                 the first flush, and never again in the booking's life;
//   [4096, 8192)  the note: "VORXNOT" 0x08, its kind ('F' or 'R'), a mark
//                 (u64), where the entries flushed last end (u64; 0 at rest)
//                 and the FNV-1a of those 25 bytes. 'F': the entries of that
//                 mark end there; 'R': the booking of that mark was kept;
//   [8192, ...)   the entries, as in version 5.
// The order of writes, for a journal taken again from its spare at rest:
//   1. the new header over the old one; the note, 'R' of the last booking,
//      is left as it is, so that until the first flush the disk holds a rest;
//   2. the first entries, then the first flush (header and entries);
//   3. after each flush the note 'F' (this mark, the entries' end), not
//      flushed of its own;
//   4. at the end, the tables flushed, the note 'R' (this mark), flushed:
//      the journal is at rest; it moves beside the program.
// A new journal file, or a spare at rest of an earlier version, gets its
// note 'R' (the earlier mark, or 0) flushed before step 1: its header then
// always lies over a rest on the disk.
// So a start tells, whatever one unflushed write left torn, zeroed or lost:
//   - a header of this version and a note 'R' of its mark: at rest, kept;
//   - a header of this version and any other note: a journal to play back,
//     its flushed end the note 'F' of its mark, if any (a header whole over
//     the earlier booking's 'R' is one whose first flush may have run);
//   - a header that does not read over a note 'R': the rest of that mark,
//     whose next booking's header was torn before its first flush (it
//     changed nothing); at rest as well;
//   - a header that does not read and any other note: never played back,
//     never removed: the journal stays (a header is only torn before the
//     first flush, which a note 'R' always lies under; anything else is
//     damage);
//   - nothing but zeros (and a torn note 'R' of a new file): nothing of the
//     journal reached the disk; removed.
// A header of an earlier version, where no note of this version lies, is
// read as that version wrote it (version 7: the note, without its kind, and
// the rest by the zeroed signature; version 6: its note right after the
// header).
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
constexpr int kVersaoAtual = 8;
// The blocks of versions 7 and 8.
constexpr size_t kBloco = 4096;
constexpr size_t kPosicaoNota = kBloco;
// Version 8's note: its tag, its kind, the mark, the end, the sum.
constexpr size_t kTamanhoNota = 8 + 1 + 8 + 8 + 4;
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
// The note of the current version: the entries of the mark flushed end at `fim`.
std::string textoNota(uint64_t marca, int64_t fim);
// The note of the current version at rest: the booking of the mark was kept (0: none yet).
std::string textoNotaRepouso(uint64_t marca);
// One entry, its sum started from `semente`, into `e` (cleared first).
void textoEntrada(std::string& e, char tipo, std::string_view nome, int64_t valor, const void* bytes, uint32_t tamanho,
                  uint32_t semente);

TCabecalho lerCabecalho(std::string_view s);
// The whole entries of a journal's bytes, up to the first torn or damaged one;
// `parada` (may be null) gets where they end.
std::vector<TEntrada> lerEntradas(const std::string& s, const TCabecalho& cabecalho, size_t* parada = nullptr);

// What a journal's bytes are to a start (the file's first kInicioEntradas
// bytes are enough to tell a rest; the whole file, to tell nothing written).
enum class TEstadoDiario {
  Nada,        // nothing of it reached the disk: removed
  Repouso,     // at rest: the booking of `marca` was kept
  Executando,  // a booking's journal to play back: `cabecalho`
  Ilegivel,    // a header that does not read, and nothing shows that no table was touched: it stays
};
struct TLeituraDiario {
  TEstadoDiario estado = TEstadoDiario::Nada;
  uint64_t marca = 0;
  // At rest: told by a note of the current version (an earlier version's
  // rest needs its note written before it is taken again).
  bool notaAtual = false;
  TCabecalho cabecalho;
  // A header that does not read: its note (or, before version 6, an entry
  // that reads whole after it) tells of entries already on the disk.
  bool entradasFirmadas = false;
};
TLeituraDiario lerEstadoDiario(std::string_view s);

}  // namespace diario_formato
