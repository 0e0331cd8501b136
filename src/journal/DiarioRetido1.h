// A booking's changes of one file, held in memory until the booking's end
// (Diario1.h): the pages the booking wrote as it left them, in runs of
// neighbouring pages each held in one piece, the file's size
// as the booking sees it and the least size it was cut to. Every handle of
// the file reads through it, so the booking sees its own changes while the
// disk keeps the file as it was; the journal writes them at the close. Also
// the states a kept booking leaves its files in, as the engine last saw them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Arquivos1.h"

class TAmbiente;

class TArquivoRetido {
 public:
  static constexpr int64_t kPagina = 4096;

  // The file as the descriptor shows it now (its size, the disk's bytes);
  // false, with errno, when it cannot be looked at.
  bool Iniciar(int fd);

  int64_t Tamanho() const { return tamanho_; }
  // As a read of the file changed so; fd reads the disk's bytes. -1 with errno
  // when the disk cannot be read.
  int64_t Ler(int fd, int64_t posicao, void* destino, size_t tamanho) const;
  // False, with errno, when a page's other bytes cannot be read from the disk.
  bool Escrever(int fd, int64_t posicao, const void* dados, size_t tamanho);
  void Truncar(int64_t tamanho);
  // What a look at the file would tell after these changes: a new state for
  // each, stamped now.
  const TEstadoArquivo& Estado() const { return estado_; }

  // The ranges [inicio, fim) of the disk's bytes that the booking changed, in
  // order: the bytes it wrote and what it cut away, not the whole pages Gravar
  // writes (the rest of those pages goes back as it was read).
  std::vector<std::pair<int64_t, int64_t>> Alterados() const;
  // What the close's write covers, in order: Alterados() and the whole pages
  // Gravar writes, the bytes the booking left as they were included (a power
  // cut may zero any sector of them).
  std::vector<std::pair<int64_t, int64_t>> Cobertos() const;
  // Whether Alterados() holds any range.
  bool DiscoAlterado() const {
    return corte_ < disco_ || (!escritos_.empty() && escritos_.begin()->first < corte_);
  }
  // The changes written into the file (writable descriptor); false with errno.
  bool Gravar(TAmbiente& host, int fd) const;
  // After Gravar: the file's state on the disk, as the descriptor shows it,
  // tells Estado() from now on (apelidarEstado).
  void Apelidar(int fd) const;
  // The largest size the file takes while Gravar writes it.
  int64_t MaiorTamanho() const { return std::max(disco_, tamanho_); }

 private:
  // Neighbouring whole pages from the map's key on: an index's tail, rewritten
  // by every insert that lands inside it, is one piece, copied once and
  // written in one call, not thousands of pages.
  struct TTrecho {
    std::unique_ptr<char[]> bytes;
    int64_t tamanho = 0;  // a whole number of pages
    int64_t capacidade = 0;
  };
  static void Crescer(TTrecho& trecho, int64_t tamanho);
  void Carimbar();

  int64_t disco_ = 0;    // the file's size on the disk
  int64_t corte_ = 0;    // the disk's bytes from here on are cut away
  int64_t tamanho_ = 0;  // as the booking left it
  TEstadoArquivo estado_;
  // By first byte, apart from each other (a run that meets another joins it); zeros past tamanho_.
  std::map<int64_t, TTrecho> trechos_;
  // The bytes the booking wrote: [first, second) by first byte, apart from each other.
  std::map<int64_t, int64_t> escritos_;
};

// Writes every byte at the position (at the file position when it is below
// 0); a write that takes nothing is a full disk (ENOSPC). False with errno.
bool escreverTudoEm(TAmbiente& host, int fd, const char* dados, size_t tamanho, int64_t posicao);
// Reads every byte at the position; false (errno) when the read fails or the file ends first.
bool lerTudoEm(TAmbiente& host, int fd, char* destino, size_t tamanho, int64_t posicao);
// The bytes from the position up to `tamanho` or the file's end, their count
// into `lidos`; false (errno) when a read fails.
bool lerAteOFim(TAmbiente& host, int fd, void* destino, size_t tamanho, int64_t posicao, size_t& lidos);

// A kept booking's file: until its state on the disk differs from `real`
// (another program wrote it), a look at it tells `visto`, the state the
// engine last saw while the booking held it, so that what the engine keeps
// by state stays valid for the changes it made itself.
void apelidarEstado(const TEstadoArquivo& real, const TEstadoArquivo& visto);
// The state to tell for a file found in `real` (an alias dropped once it no longer matches).
void aplicarApelido(TEstadoArquivo& estado);
