// What the journal's two halves share (Diario1.cpp writes and reads the
// journal, DiarioDesfazer1.cpp decides what its playback does with each file):
// the entries as read back, the header, the paths a journal may touch.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Diario1.h"

namespace diario_interno {

constexpr uint32_t kBaseFnv = 2166136261u;
// An 'F' of a file whose end is no longer followed (removed, or moved over).
constexpr int64_t kFimSemLimite = std::numeric_limits<int64_t>::max();
// The pieces a changed range is judged by on playback end at every multiple of this.
constexpr int64_t kPaginaPeca = 4096;
// No file a booking journals is this long, nor is any offset in it this far.
constexpr int64_t kLimiteArquivo = int64_t{1} << 40;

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

// A path the journal may touch: inside the folder, no way out of it.
inline bool dentroDaPasta(const std::string& caminho, const std::string& pasta) {
  return caminho.size() > pasta.size() && caminho.compare(0, pasta.size(), pasta) == 0 &&
         caminho.find("/../") == std::string::npos && caminho.find('\0') == std::string::npos;
}

// The folder's parent (the base folder of the companies), ending in '/'; empty
// when the folder has none.
inline std::string pastaAcima(const std::string& pasta) {
  if (pasta.size() < 2) return std::string();
  const size_t barra = pasta.rfind('/', pasta.size() - 2);
  return barra == std::string::npos ? std::string() : pasta.substr(0, barra + 1);
}

// A file right in the folder's parent (a shared table), not in a folder there.
inline bool naPastaAcima(const std::string& caminho, const std::string& pasta) {
  const std::string acima = pastaAcima(pasta);
  return !acima.empty() && dentroDaPasta(caminho, acima) && caminho.find('/', acima.size()) == std::string::npos &&
         caminho.compare(acima.size(), 2, "..") != 0;
}


// The digest of the bytes a booking wrote, kept in its 'E' entries.
inline uint64_t fnv1a64(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The pieces [de, ate) of the range [inicio, fim), each judged on its own on
// playback: cut at every page (a write torn by a death or a power cut leaves
// each page old or new) and, in a file of records of `unidade` bytes, at the
// start of every record (so that each piece belongs to one record).
template <typename F>
void pecasDe(int64_t inicio, int64_t fim, int64_t unidade, F&& f) {
  for (int64_t de = inicio; de < fim;) {
    int64_t ate = (de / kPaginaPeca + 1) * kPaginaPeca;
    if (unidade > 0) ate = std::min(ate, (de / unidade + 1) * unidade);
    ate = std::min(ate, fim);
    f(de, ate);
    de = ate;
  }
}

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
  size_t fim = 0;
  uint32_t semente = kBaseFnv;
  bool comPasta = false;
  std::string pasta;
  bool comFim = false;  // version 3: 'F' entries, and the host's run
  std::string inicializacao;
  bool comRefazer = false;  // version 4: 'R' entries
  bool relativos = false;   // version 5: the entries' paths relative to the journal's folder
  // Version 6: where the entries last flushed end (0: none known); a sum that
  // fails before it is damage, not a tear.
  uint64_t firmado = 0;
};

TCabecalho lerCabecalho(std::string_view s);
// The whole entries of a journal's bytes, up to the first torn or damaged one;
// `parada` (may be null) gets where they end.
std::vector<TEntrada> lerEntradas(const std::string& s, const TCabecalho& cabecalho, size_t* parada = nullptr);

// Where the file an entry names lies for a journal found in `pasta`: the
// path relative to the journal's folder (version 5) placed there, an absolute
// one of the folder in the header (or its parent) moved with it; empty when
// it cannot be placed inside the folder or right in its parent.
std::string situarEntrada(const TCabecalho& cabecalho, const std::string& nome, const std::string& pasta);

// The rebuilder set by definirRefazedor; nullptr when none.
TRefazedor refazedorDefinido();
// Its checker; nullptr when none.
TConferidorRefazer conferidorDefinido();
// The marker set by definirMarcadorExcluidos; nullptr when none.
TMarcadorExcluidos marcadorDefinido();

// Plays back the journal's entries of files in the folder (and of the shared
// tables in its parent), then removes it. retidos: the booking's own process,
// its files held all along.
TRecuperacao desfazerDiario(const std::string& caminho, const std::string& conteudo, const std::string& pasta,
                            std::string& relato, std::vector<std::string>* mantidos, bool retidos);

}  // namespace diario_interno
