// The word that a kept booking is kept, VORXDIARIO.<mark>.mantida in its
// company folder: DiarioMantido1.cpp tells its whole life.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the word of a booking kept from an import file tells of that file:
// enough for a program folder on the same import folder, which never reads
// the state of the one that booked it, to move it as booked with its one success.
struct TArquivoMantido {
  uint64_t pastaDispositivo = 0, pastaInode = 0;  // the import folder
  uint64_t dispositivo = 0, inode = 0;            // the file, as it was booked
  int64_t tamanho = 0, modificado = 0;
  std::optional<uint64_t> resumo;                 // of the bytes it was booked from
  int32_t tipo = 0;      // its kind, whose success message the booking gives
  int64_t entrega = -1;  // INTERLIG.PD's size before its messages (-1: unknown)
  std::string nome;      // its name in the import folder
};

// One word found in a company folder.
struct TPalavraMantida {
  uint64_t marca = 0;
  std::string caminho;
  // Not a regular file (kErroNaoRegular), or it cannot be read: the
  // company's bookings wait while it stays. 0: read.
  int erro = 0;
  std::optional<TArquivoMantido> arquivo;  // none: left by a playback, or of no import file
};

// The word of the mark in the company folder (ending in '/').
std::string caminhoRepousoMantido(const std::string& pasta, uint64_t marca);

// Left by the booking of the mark, with the file it was booked from, before
// its rest: added to `comOsArquivos` (the word and its folder), to reach the
// disk with the booking's tables. False, with `relato`, when it cannot be.
bool deixarEscrituracaoMantida(const std::string& pasta, uint64_t marca, const TArquivoMantido& arquivo,
                               std::vector<std::string>& comOsArquivos, std::string& relato);
// Left (empty, flushed) by a playback that takes the folder's rest of the
// mark out of the folder, when no word of it is there; `deixada` says
// whether this call made it (esquecerRepousoDeixado, when the rest stays).
// False, with `relato`, when it cannot be, or something that is not a
// regular file stands at its name: the rest stays where it is.
bool deixarRepousoMantido(const std::string& pasta, uint64_t marca, bool& deixada, std::string& relato);
// Not left for the rest of a booking of this process whose move beside the
// program failed (told by Concluir): its own state knows what it needs.
void repousoFicouNaPasta(uint64_t marca);
// The folder where an older release left its words (DADOSGERAIS/, ending in
// '/'): still read, and removed with the folder's. nullptr, or an empty
// answer: none.
using TPastaMantidos = std::string (*)();
void definirPastaRepousosMantidos(TPastaMantidos pasta);

// Whether the word of the mark is there (in the folder, or where an older
// release left it). Ilegivel: something that is not a regular file at its
// name, or it cannot be looked at: `ilegivel`, `erro`.
enum class TMantida { Ausente, Presente, Ilegivel };
TMantida repousoMantido(const std::string& pasta, uint64_t marca, std::string& ilegivel, int& erro);
// Every word of the company folder; `erro` is set when the folder cannot be listed.
std::vector<TPalavraMantida> palavrasMantidas(const std::string& pasta, int& erro);
// Whether a journal of the folder (its own, or its spare) still runs the
// booking of the mark: then its word tells nothing yet.
bool marcaEmCurso(const std::string& pasta, uint64_t marca);

// Removed once no state needs it (its file moved), in both places.
void esquecerRepousoMantido(const std::string& pasta, uint64_t marca);
// Removed, the removal flushed, before the running booking of the mark is
// undone. False, with `relato`, when it cannot be.
bool esquecerEscrituracaoDesfeita(const std::string& pasta, uint64_t marca, std::string& relato);
// What deixarRepousoMantido made, removed: the rest did not leave the folder.
void esquecerRepousoDeixado(const std::string& pasta, uint64_t marca);
