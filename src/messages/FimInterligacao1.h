// The message file's records share sectors: an append rewrites the block that
// holds the tail of the records flushed before it, and a power cut during it
// may read that block back as zeros, or leave the append's own records torn.
// So each append is announced beforehand in a file of the service's own,
// with the flushed bytes of the block where it starts, and its end is told
// there in the same wait as its flush; the start after a power cut puts back
// what the cut took and takes out what the cut broke, and nothing else.
//
// The message file is KESH's: it may blank, append, empty or remove it at
// any time the service does not hold it, zeros included. So a slot answers
// only for one append of this installation, to the file (device and inode)
// it was taken for, in the host's run (boot id) it was taken in; the file
// is held by the service from the announcement to the end's flush.
//
// THE KEPT FILE, VERSION 2. Two slots, each in blocks of its own (kSala), so
// that a cut under the write of one leaves the other. Little-endian:
//   "VXFIMPD2"   the mark (8 bytes)
//   u64          the number: the newer slot has the higher
//   u8, 7 zeros  the kind: 'B' an append begins, 'R' it ended (its bytes written)
//   i64          where the append starts (`desde`)
//   i64          'B': the same; 'R': the size it left the file at (`fim`)
//   u64, u64     the message file's device and inode
//   u64, u64     the kept file's folder's device and inode: the installation
//   i64          'R': the message file's status change (ns) after the append's
//                last write; 'B': 0
//   64 bytes     the host's run (the kernel's boot id), zeros after it
//   u32, u32     the count of what follows (bytes, or digests), zero
//   u64          the digest of every byte before it and of what follows
//   'B': the message file's bytes from the block's start to `desde`;
//   'R': the low 32 bits of the digest of each record from `desde` to
//        `fim`, as many as the slot holds (kResumosPorSala).
// Version 1 slots (mark "VXFIMPD1": the size and the bytes alone) name no
// file, installation or run: nothing shows they are this file's, and they
// are not read.
//
// The order of writes of one append (one batch of records, the file held):
//   1. The slot 'B', in the slot that does not hold the newest, flushed.
//   2. The records, one write each, not flushed.
//   3. The slot 'R', in the other slot (never over its 'B'), flushed in one
//      wait with the message file; then the file is let go.
// So a start tells, from the newest slot that reads whole:
//   1. The kept file cannot be read: its line once; nothing put back, and
//      the appends go on (each announced while the file takes it).
//   2. No slot of this version reads whole, or the newest names another
//      installation or message file, or the host's run is this one (a death
//      loses nothing written): nothing to do.
//   3. A 'B': the run ended between 1 and 3, while it held the file: every
//      byte from `desde` on is this append's, and whether any record of it
//      landed whole is not known. The block's bytes before `desde` put back
//      where a cut read them as zeros, the file cut back to `desde`.
//   4. An 'R' (the wait of 3 may not have ended): the file's status changed
//      since its last write, or its size is outside [desde, fim]: another
//      program's doing, left as it is. Otherwise what differs is the cut's:
//      the block's bytes before `desde` put back from the 'B' of the other
//      slot where they read as zeros, and the file cut at the first record
//      that does not read as written.
//   In 3 and 4, bytes before `desde` that read neither as kept nor as zeros
//   are another program's: nothing is put back nor cut.
//   5. Then a slot 'R' of the file as it now stands (no append), flushed:
//      no slot of an earlier run answers for anything from then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Ambiente1.h"
#include "Arquivos1.h"

namespace fim_interligacao {
inline constexpr int64_t kBloco = 4096;
inline constexpr int64_t kSetor = 512;
inline constexpr size_t kSala = 2 * kBloco;
inline constexpr char kMarca[8] = {'V', 'X', 'F', 'I', 'M', 'P', 'D', '2'};
inline constexpr size_t kPosicaoNumero = 8;
inline constexpr size_t kPosicaoTipo = 16;
inline constexpr size_t kPosicaoDesde = 24;
inline constexpr size_t kPosicaoFim = 32;
inline constexpr size_t kPosicaoArquivo = 40;  // device, inode
inline constexpr size_t kPosicaoPasta = 56;    // device, inode
inline constexpr size_t kPosicaoAlterado = 72;
inline constexpr size_t kPosicaoInicializacao = 80;
inline constexpr size_t kLarguraInicializacao = 64;
inline constexpr size_t kPosicaoQuantidade = 144;
inline constexpr size_t kPosicaoResumo = 152;
inline constexpr size_t kPosicaoCarga = 160;
inline constexpr size_t kResumosPorSala = (kSala - kPosicaoCarga) / 4;
static_assert(kPosicaoInicializacao + kLarguraInicializacao == kPosicaoQuantidade);
static_assert(kPosicaoCarga + kBloco <= kSala);
}  // namespace fim_interligacao

class TFimInterligacao {
 public:
  // The kept file; empty: none, the appends go unguarded.
  void Usar(const std::string& caminho);
  bool Usado() const { return !caminho_.empty(); }
  // Whether the start still has to look at the message file (Conferir).
  bool Devido() const { return Usado() && !conferido_; }
  // At the start, the message file held by this service for writing and
  // reading (null: it is missing), `tamanho` its size: the cases above,
  // what is put back or cut flushed. False, with errno, when the message
  // file could not be read or written: looked at again next time. A kept
  // file that cannot be read holds nothing back.
  bool Conferir(TArquivoCompartilhado* arquivo, int64_t& tamanho, TAmbiente& ambiente);
  // Before an append at `fim`, the file held: its slot 'B' on the disk. When
  // it cannot be written the append goes on unguarded, with one line.
  void Proteger(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente);
  // Whether an append was announced and its end not told yet.
  bool EmCurso() const { return emCurso_ >= 0; }
  // After each record the announced append wrote whole, in its order.
  void Escrito(const std::string& registro);
  // Flushes the message file, whose size is now `fim`, together with the
  // append's slot 'R'. Its result.
  bool Firmar(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente);

 private:
  // What ties a slot to one append: the file, the installation, the run.
  struct Vida {
    uint64_t dispositivo = 0, inode = 0;
    uint64_t pastaDispositivo = 0, pastaInode = 0;
    std::string inicializacao;
    bool pastaVista = true;  // false: the folder could not be looked at (VidaAtual)
  };
  struct Sala {
    uint64_t numero = 0;
    int sala = 0;
    char tipo = 'R';
    int64_t desde = 0, fim = 0;
    Vida vida;
    int64_t alterado = 0;
    std::string carga;  // 'B' the bytes, 'R' the sectors' digests
  };
  // The slots that read whole, the newest first. False (errno) when the kept file cannot be read.
  bool LerSalas(TAmbiente& ambiente, Sala salas[2], int& quantas);
  // The message file's and the installation's identity, now; false (errno) when they cannot be looked at.
  bool VidaAtual(TArquivoCompartilhado* arquivo, TAmbiente& ambiente, Vida& vida) const;
  // Cases 3 and 4: where the file is cut (its size when not) and whether the
  // bytes before `desde` are put back from `antes` (a slot 'B').
  bool Corte(TArquivoCompartilhado& arquivo, int64_t tamanho, const Sala& nova, const Sala* antes, int64_t& corte,
             bool& repor);
  // Puts back the slot's bytes and cuts the file, flushed, each with its line.
  bool Reparar(TArquivoCompartilhado& arquivo, int64_t& tamanho, const Sala* antes, bool repor, int64_t corte);
  // The bytes of the message file from `inicio` to `fim`, fewer where it ends.
  static bool LerDe(TArquivoCompartilhado& arquivo, int64_t inicio, int64_t fim, std::string& bytes);
  // Writes the slot into the one that does not hold the newest: the kept
  // file's descriptor, to be flushed and closed, or -1 with errno.
  int Gravar(const Sala& sala, TAmbiente& ambiente);
  // Writes and flushes the slot; false (its line) when it could not.
  bool GravarFirme(const Sala& sala, TAmbiente& ambiente);
  // The kept file's name reaches the disk once it was created.
  void FirmarPasta();
  void Falha(const std::string& o_que, int erro);
  // The kept file cannot be used: one line, with what to do.
  void FalhaDoProprio(int erro);

  std::string caminho_;
  bool conferido_ = false;
  bool pastaPendente_ = false;  // the kept file created and its folder not flushed since
  uint64_t numero_ = 0;         // of the newest slot
  int sala_ = 1;                // the slot that holds it
  int64_t emCurso_ = -1;        // where the append announced starts; -1: none
  Vida vida_;                   // of the append announced
  std::string resumos_;         // of its records written, as its slot 'R' holds them
  std::string falha_;           // the failure last logged
};
