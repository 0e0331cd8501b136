// The message file's records share sectors: an append rewrites the block that
// holds the tail of the records flushed before it, and a power cut during it
// may read that block back as zeros. So the flushed bytes of the block where
// the next append starts are kept beforehand in a file of the service's own,
// and the start puts them back when a cut took them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Ambiente1.h"
#include "Arquivos1.h"

// The kept file: two slots, each in blocks of its own, so that a cut under the
// write of one leaves the other, which covers the append then running.
// A slot: its mark, its number (the newer slot has the higher), the message
// file's size it was taken at (where the append starts), the digest of these
// and of the bytes, then the bytes from the block's start to that size.
namespace fim_interligacao {
inline constexpr int64_t kBloco = 4096;
inline constexpr int64_t kSetor = 512;
inline constexpr size_t kSala = 2 * kBloco;
inline constexpr char kMarca[8] = {'V', 'X', 'F', 'I', 'M', 'P', 'D', '1'};
inline constexpr size_t kPosicaoNumero = 8;
inline constexpr size_t kPosicaoTamanho = 16;
inline constexpr size_t kPosicaoResumo = 24;
inline constexpr size_t kPosicaoBytes = 32;
static_assert(kPosicaoBytes + kBloco <= kSala);
}  // namespace fim_interligacao

class TFimInterligacao {
 public:
  // The kept file; empty: none, the appends go unguarded.
  void Usar(const std::string& caminho);
  bool Usado() const { return !caminho_.empty(); }
  // Whether the start still has to look at the message file (Conferir).
  bool Devido() const { return Usado() && !conferido_; }
  // At the start, the message file held by this service for writing and
  // reading (null: it is missing), `tamanho` its size: what the kept slots say a cut zeroed is put
  // back, and zeros past the end they cover cut off (they are no record of
  // anyone), flushed. A block that another program wrote since a slot was
  // taken is left as it stands: only whole sectors read as zeros, the others
  // as the slot holds them, are a cut's. False, with errno, when the
  // files could not be read or written: looked at again next time.
  bool Conferir(TArquivoCompartilhado* arquivo, int64_t& tamanho, TAmbiente& ambiente);
  // Before an append at `fim`: the flushed bytes of its block are on the disk
  // in the kept file. Mostly they are already, taken at the last flush;
  // otherwise (the run's first append, another program's records since)
  // written and flushed now.
  void Proteger(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente);
  // Flushes the message file, whose size is now `fim`, together with the
  // kept bytes of the block where the next append will start. Its result.
  bool Firmar(TArquivoCompartilhado& arquivo, int64_t fim, TAmbiente& ambiente);

 private:
  struct Copia {
    int64_t fim = -1;
    std::string bytes;
  };
  // The bytes of the message file from its block's start to `fim`.
  static bool LerBloco(TArquivoCompartilhado& arquivo, int64_t fim, std::string& bytes);
  // Writes the slot that does not hold the copy in use: the kept file's
  // descriptor, to be flushed and closed, or -1 with errno.
  int Gravar(const Copia& copia, TAmbiente& ambiente);
  // The kept file's name reaches the disk once it was created.
  void FirmarPasta();
  void Falha(const std::string& o_que, int erro);

  std::string caminho_;
  bool conferido_ = false;
  bool pastaPendente_ = false;  // the kept file created and its folder not flushed since
  uint64_t numero_ = 0;         // of the newest slot
  int sala_ = 1;                // the slot of `copia_`
  Copia copia_;                 // on the disk in its slot; fim -1: none
  std::string falha_;           // the failure last logged
};
