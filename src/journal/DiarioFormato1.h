// The journal's bytes, laid out by the writer (Diario1.cpp) and read back by
// the playback (DiarioDesfazer1.cpp) through this one place: the current
// format, the order in which a booking writes it and how a start tells what a
// journal's bytes are (lerEstadoDiario), then the earlier versions, all still
// read. Diario1.h tells what the journal does with them.
//
// The disk it is made for: a power cut may leave any write not yet flushed
// lost, whole, torn, or with the whole 512-byte sector (or 4096-byte block)
// under it read back as zeros; what was flushed stays. A process death loses
// nothing written (the page cache keeps it).
//
// THE CURRENT FORMAT, VERSION 10. Little-endian; sums are the 32-bit FNV-1a.
// Three parts, each in blocks of its own (kBloco, 4096 bytes), so that
// writing one never touches another's bytes:
//   [0, 4096)     the header, written once in a booking's life, before its
//                 first flush, then zeros:
//                   "VORXJNL" 0x0A   the signature (8 bytes)
//                   u64              the booking's mark (random, never 0)
//                   u64              the mark of the rest it was written over
//                                    (the earlier booking's; 0: none)
//                   u32, bytes       the company folder
//                   u32, bytes       the host's run (the kernel's boot id)
//                   u64, u64         what the company folder is: its device
//                                    and inode, which a rename or a move
//                                    within its file system keeps and a copy
//                                    does not (a spare is played back only
//                                    into the folder they tell)
//                   u32              the sum of the bytes before it
//   [4096, 8192)  the note, rewritten in place:
//                   "VORXNOT" 0x0A   its tag (8 bytes: the version's byte)
//                   u8               its kind: 'F' the entries of the mark,
//                                    flushed, end at the end; 'R' the booking
//                                    of the mark was kept (the journal rests)
//                   u64              the mark
//                   u64              the end ('R': 0)
//                   u32              the sum of the 25 bytes before it
//   [8192, ...)   the entries, one after the other:
//                   u8               the kind
//                   u32, bytes       the file, relative to the journal's
//                                    folder ("../" and the name: right in its
//                                    parent); empty for a pad
//                   i64              the value
//                   u32, bytes       the bytes
//                   u32              the sum of the entry's bytes before it,
//                                    started from the sum of the mark (u64)
//                 The first entry that does not read whole (cut short, its
//                 sum wrong, a kind unknown) ends them: past the last, the
//                 room taken ahead (zeros) or an earlier booking's entries,
//                 whose sums start from another mark, end them so.
// The kinds of entry (DiarioDesfazer1.cpp tells what a playback does with each):
//   'T' the file's size before the booking (-1: it did not exist); no bytes;
//       before anything changes the file;
//   'B' old bytes of the file, the value their offset;
//   'E' a range [value, end) whose old bytes the 'B' entries keep, or what the
//       booking appended past the file's old end (from the old size on): the
//       bytes are the end (i64), the size the booking leaves the file at
//       (i64), the file's record size (u32, 0: not a file of records) and the
//       64-bit FNV-1a of the bytes the booking leaves in each piece of the
//       range (pecasDe) below that size;
//   'F' the size the booking may have left the file at (the value; no bytes;
//       kFimSemLimite: no longer followed), written before a change that
//       makes the file longer and after one that makes it shorter;
//   'R' the file is rebuilt on playback instead (the value 0; the bytes:
//       what its rebuilder needs, opaque here), written after its 'T' while
//       none of its old bytes were journaled; no 'B' of it follows;
//   'G' the booking starts writing the file's changes (no value, no bytes);
//   'P' a pad (no file, the value 0, the bytes zeros) that ends a run of
//       entries where a block ends (the next block's end when less room than
//       an entry's is left): a reader steps over it.
// The order of writes of one booking:
//   1. A journal taken again from its spare, at rest in this version: its
//      note 'R' stays. A rest taken as a new file (a spare at rest of an
//      earlier version, or a rest under the journal's own name): cut to
//      nothing, flushed, so that no note is written under its old header.
//      A new journal file (or one so cut): its room taken (kReserva), its
//      note 'R' of the earlier booking's mark (0: none), the file made at
//      least 8192 bytes long (without its room, by its size), flushed.
//   2. The header, naming that mark as the rest it goes over, not flushed of
//      its own: until the first flush the disk holds a rest.
//   3. The entries from 8192. Before each flush (before a file is created,
//      cut or removed; before the tables are written, their old bytes in
//      the journal), the run ends with its pad at a block's end; then the
//      flush (the header and the entries; a new file's name with the first).
//   4. After each flush, the note 'F' (this mark, that end), not flushed of
//      its own; the next run starts at that end, in a block that holds no
//      flushed byte: a sector zeroed under it takes nothing the playback
//      needs. Its 'G' and 'F' entries are not flushed of their own.
//   5. The tables written, then flushed (with the journal when an 'F' is
//      among its last entries: no pad, as no entry follows).
//   6. The note 'R' (this mark), flushed (a booking that flushed no entry
//      flushes its header first): the journal rests, and moves beside the
//      program for the next booking.
// So a start tells, whatever one unflushed write left lost, torn or zeroed,
// from the first 8192 bytes (the whole file, to tell nothing written):
//   - a header that reads over the note 'R' of its mark: at rest, kept;
//   - a header that reads over its mark's note 'F', over the note 'R' it
//     names (before its first flush, or the note 'F' lost), or over a note
//     that does not read (torn or zeroed by its write in place): a journal to
//     play back, its entries read up to the first that does not read whole;
//     one that does not before the note's end is damage, not a tear: that
//     journal is not played back, nor removed;
//   - a header that reads over anything else (a note of another booking or
//     of another version, or the file shorter than 8192 bytes): never on the
//     disk by this order; damage, and nothing shows that no table was
//     touched: never played back, never removed (TEstadoDiario::Ilegivel);
//   - a header that does not read over a note 'R': the rest of that mark,
//     whose next booking's header was torn before its first flush (it
//     changed nothing): at rest as well;
//   - a header that does not read over anything else: never played back,
//     never removed (a header is only torn before the first flush, which a
//     note 'R' always lies under; anything else is damage);
//   - nothing but zeros (and a torn first note of a new file): nothing of
//     the journal reached the disk; removed.
//
// THE EARLIER VERSIONS, read as each wrote them (a header of version 1 to 7
// where no note of version 8 on lies: else a version byte changed, and it
// reads as a header that does not). What each one added:
//   1 "VORXJNL" 0x01, then the entries 'T' and 'B', their paths absolute,
//     their sums from the plain FNV-1a base.
//   2 A header: the signature, the mark, the folder, the sum; the entries'
//     sums from the mark's. Absolute paths are taken as of the folder the
//     header names, wherever that folder is now.
//   3 The host's run in the header (after the folder); the kind 'F'.
//   4 The kind 'R'.
//   5 Paths relative to the journal's folder; the kinds 'E' and 'G'. Up to
//     here the entries end at the first that does not read whole.
//   6 After the header, where the entries flushed last end (u64) and its sum
//     (u32, from the mark's seed), rewritten after each flush: an entry that
//     does not read whole before it is damage.
//   7 The header, that note (the mark, the end, the sum) and the entries each
//     in blocks of their own, as now; at rest, the signature zeroed over a
//     whole header (read as a rest when a header of 2 to 7 reads under it).
//   8 The note's tag and kind as now: the rest in the note, the header never
//     written again. Read as now, but a header over any other mark's note 'R'
//     plays back (it names no rest), and the file need only hold the note.
//   9 The mark of the rest in the header, a new file at least 8192 bytes
//     long before it, the pads.
//  10 The company folder's device and inode in the header, the note's tag
//     of its version. A running spare of an earlier version is played back
//     where its folder's path places it; one whose path is gone, only by
//     hand (nothing tells which folder it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivos1.h"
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


// The digest of the bytes a booking wrote, kept in its 'E' entries: the 64-bit FNV-1a.
inline uint64_t fnv1a64(std::string_view bytes) { return resumoBytes(bytes); }

constexpr size_t kTamanhoAssinatura = 8;
// The version the writer lays out.
constexpr int kVersaoAtual = 10;
// The blocks of versions 7 on.
constexpr size_t kBloco = 4096;
constexpr size_t kPosicaoNota = kBloco;
// The note of versions 8 on: its tag, its kind, the mark, the end, the sum.
constexpr size_t kTamanhoNota = 8 + 1 + 8 + 8 + 4;
constexpr size_t kInicioEntradas = 2 * kBloco;
// The pad entry of version 9 on: a run of entries ends with it before each flush, at a block's end.
constexpr char kEnchimento = 'P';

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
  // Version 9: the mark of the rest the header was written over (0: none),
  // and 'P' entries, which the entries read step over.
  uint64_t anterior = 0;
  bool comEnchimento = false;
  // Version 10: what the folder the journal was written in is.
  bool comIdentidade = false;
  TIdentidadePasta identidade;
};

// The seed of the entries' sums of a booking's mark.
uint32_t sementeDaMarca(uint64_t marca);

// The header of the current version of the folder (its path and what it
// is), written over the rest of `anterior`; empty when it does not fit its block.
std::string textoCabecalho(uint64_t marca, uint64_t anterior, const std::string& pasta,
                           const std::string& inicializacao, const TIdentidadePasta& identidade);
// The note of the current version: the entries of the mark flushed end at `fim`.
std::string textoNota(uint64_t marca, int64_t fim);
// The note of the current version at rest: the booking of the mark was kept (0: none yet).
std::string textoNotaRepouso(uint64_t marca);
// The pad entry that ends the run at `posicao` where a block ends (the next
// one's end when the room left is less than an entry's): into `e`, empty
// when the run already ends there.
void textoEnchimento(std::string& e, int64_t posicao, uint32_t semente);// One entry, its sum started from `semente`, into `e` (cleared first).
void textoEntrada(std::string& e, char tipo, std::string_view nome, int64_t valor, const void* bytes, uint32_t tamanho,
                  uint32_t semente);

TCabecalho lerCabecalho(std::string_view s);
// The whole entries of a journal's bytes, up to the first torn or damaged one
// (pads stepped over, not returned); `parada` (may be null) gets where they end.
std::vector<TEntrada> lerEntradas(const std::string& s, const TCabecalho& cabecalho, size_t* parada = nullptr);

// What a journal's bytes are to a start (the file's first kInicioEntradas
// bytes are enough to tell a rest; the whole file, to tell nothing written).
enum class TEstadoDiario {
  Nada,        // nothing of it reached the disk: removed
  Repouso,     // at rest: the booking of `marca` was kept (of version 7 or earlier: its header in `cabecalho`)
  Executando,  // a booking's journal to play back: `cabecalho`
  // A header that does not read (or, version 8 on, reads over no note its
  // booking's order of writes leaves), and nothing shows that no table was
  // touched: it stays.
  Ilegivel,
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
  // Unreadable as a whole, its header read: the file cut, or a note of
  // another booking (or version) under it.
  bool cabecalhoLido = false;
};
TLeituraDiario lerEstadoDiario(std::string_view s);

}  // namespace diario_formato
