// Journals made byte by byte, every sum right: what a failing disk or another
// program could leave that no booking writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace diario_forjado {

inline uint32_t fnv(const std::string& bytes, uint32_t h = 2166136261u) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

inline uint64_t fnv64(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

inline void numero(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline uint64_t lerNumero(const std::string& s, size_t p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(s[p + i])} << (8 * i);
  return v;
}

// What a line of a journal that stays tells the operator to do, but for a
// cause the operator can fix.
constexpr const char* kProsseguir =
    " Para prosseguir, restaure a pasta da empresa, sem o diário, da última cópia de segurança anterior à "
    "escrituração interrompida (de uma mais antiga, perdem-se as escriturações posteriores, cujos arquivos não voltam "
    "a ser processados), ou retire o diário: a escrituração fica nas tabelas como foi interrompida, e o arquivo de um "
    "documento é recusado (resultado 11); o de um bloco é escriturado de novo.";

// How the line of a journal whose files could not be restored for a cause
// the operator can fix ends, after what to fix.
constexpr const char* kTentaDeNovo =
    ": o serviço tenta de novo a cada ciclo e desfaz a escrituração interrompida sozinho, sem que seja preciso "
    "restaurar a pasta ou retirar o diário.";

// The blocks of versions 7 on: the header's, the note's, then the entries.
constexpr size_t kBlocoForjado = 4096;

// The version a booking writes.
constexpr char kVersaoForjada = 10;

// Version 7's note: the mark, where the flushed entries end, their sum.
inline std::string nota7(uint64_t marca, uint64_t fim) {
  std::string n;
  numero(n, marca, 8);
  numero(n, fim, 8);
  numero(n, fnv(n), 4);
  return n;
}

// Where the note of version 8 on keeps the entries' end, from its start.
constexpr size_t kFimNaNota = 8 + 1 + 8;

// The note of version 8 on (its tag "VORXNOT" and the version byte): its
// kind ('F': where the flushed entries end; 'R': the booking kept, the end
// 0), the mark, the end, their sum.
inline std::string nota(uint64_t marca, uint64_t fim, char tipo = 'F', char versao = kVersaoForjada) {
  std::string n("VORXNOT", 7);
  n.push_back(versao);
  n.push_back(tipo);
  numero(n, marca, 8);
  numero(n, fim, 8);
  numero(n, fnv(n), 4);
  return n;
}

// The header of a journal (version 2 on): the signature, the mark, (version
// 9 on) the mark of the rest it went over, the folder, (version 3 on) the
// host's run, (version 10) the folder's device and inode, the sum.
inline std::string cabecalho(char versao, uint64_t marca, const std::string& pasta, const std::string& execucao = "",
                             uint64_t anterior = 0, uint64_t dispositivo = 0, uint64_t inode = 0) {
  std::string j("VORXJNL", 7);
  j.push_back(versao);
  numero(j, marca, 8);
  if (versao >= 9) numero(j, anterior, 8);
  numero(j, pasta.size(), 4);
  j += pasta;
  if (versao >= 3) {
    numero(j, execucao.size(), 4);
    j += execucao;
  }
  if (versao >= 10) {
    numero(j, dispositivo, 8);
    numero(j, inode, 8);
  }
  numero(j, fnv(j), 4);
  return j;
}

// The folder's device and inode and the sum, at the end of a header of version 10.
constexpr size_t kIdentidadeESoma = 16 + 4;

// Where the header of a journal of version 10 ends (after its sum).
inline size_t fimDoCabecalho(const std::string& diario) {
  size_t p = 8 + 8 + 8;
  p += 4 + lerNumero(diario, p, 4);
  p += 4 + lerNumero(diario, p, 4);
  return p + kIdentidadeESoma;
}

// Where the folder of a journal's header starts in version 9 on, and before it.
constexpr size_t kPastaNoCabecalho = 8 + 8 + 8 + 4;
constexpr size_t kPastaNoCabecalhoAntigo = 8 + 8 + 4;

// The header of a journal of version 10 as an earlier version (3 to 9) lays
// it out, the same mark, folder and host's run, its sum made again over it.
inline std::string cabecalhoComo(const std::string& diario, char versao) {
  const uint64_t marca = lerNumero(diario, 8, 8);
  const size_t comprimento = lerNumero(diario, 8 + 8 + 8, 4);
  const std::string pasta = diario.substr(kPastaNoCabecalho, comprimento);
  const size_t run = kPastaNoCabecalho + comprimento;
  const size_t identidade = run + 4 + lerNumero(diario, run, 4);
  return cabecalho(versao, marca, pasta, diario.substr(run + 4, lerNumero(diario, run, 4)),
                   versao >= 9 ? lerNumero(diario, 16, 8) : 0, versao >= 10 ? lerNumero(diario, identidade, 8) : 0,
                   versao >= 10 ? lerNumero(diario, identidade + 8, 8) : 0);
}

// The entries of a journal of version 9 on (its bytes from where the entries
// start) without their pads, as an earlier version lays them out: each whole
// under the mark's seed is kept but for a pad ('P'); from the first that is
// not, the bytes as they are. `limite`, a place in them, is moved to the
// same place in what is returned.
inline std::string semEnchimentos(const std::string& entradas, uint64_t marca, size_t& limite) {
  std::string m;
  numero(m, marca, 8);
  const uint32_t semente = fnv(m);
  std::string r;
  size_t p = 0, tirados = 0;
  const size_t original = limite;
  while (entradas.size() - p >= 1 + 4) {
    const size_t nome = lerNumero(entradas, p + 1, 4);
    if (entradas.size() - p - 5 < nome + 12) break;
    const size_t bytes = lerNumero(entradas, p + 5 + nome + 8, 4);
    const size_t tamanho = 5 + nome + 12 + bytes + 4;
    if (entradas.size() - p < tamanho ||
        fnv(entradas.substr(p, tamanho - 4), semente) != lerNumero(entradas, p + tamanho - 4, 4))
      break;
    if (entradas[p] == 'P') {
      if (p + tamanho <= original) tirados += tamanho;
    } else {
      r += entradas.substr(p, tamanho);
    }
    p += tamanho;
  }
  limite = original - tirados;
  return r + entradas.substr(p);
}

// A journal at rest of version 10 as version 8 put it to rest: the header of
// version 8, its note 'R' of version 8, then the entries of the booking it
// kept, whole under its mark, without their pads.
inline std::string repousoComo8(const std::string& repouso) {
  const uint64_t marca = lerNumero(repouso, 8, 8);
  std::string v8 = cabecalhoComo(repouso, 8);
  v8.resize(kBlocoForjado, '\0');
  v8 += nota(marca, 0, 'R', 8);
  v8.resize(2 * kBlocoForjado, '\0');
  size_t limite = 0;
  return v8 + semEnchimentos(repouso.substr(2 * kBlocoForjado), marca, limite);
}

// Whether a write into a journal is the one that puts it to rest: its note
// 'R' of the booking's mark (a new file's first note, 'R' of no mark, is not).
inline bool escritaDoRepouso(const void* dados, size_t tamanho, int64_t posicao) {
  const auto* d = static_cast<const unsigned char*>(dados);
  if (posicao != static_cast<int64_t>(kBlocoForjado) || tamanho < kFimNaNota || d[8] != 'R') return false;
  for (size_t i = 9; i < kFimNaNota; ++i)
    if (d[i] != 0) return true;
  return false;
}

struct Forjada {
  char tipo;
  std::string caminho;  // as the journal names it: relative to its folder
  int64_t valor;
  std::string bytes;
};

// The bytes of an 'E' entry: the range's end, the booking's end, the record
// size and the digests of what the booking left in each piece.
inline std::string faixa(int64_t fim, int64_t final, uint32_t unidade, const std::vector<std::string>& pecas) {
  std::string b;
  numero(b, static_cast<uint64_t>(fim), 8);
  numero(b, static_cast<uint64_t>(final), 8);
  numero(b, unidade, 4);
  for (const std::string& p : pecas) numero(b, fnv64(p), 8);
  return b;
}

// A journal of the folder, of the current format (10, its entries told
// flushed to their end, each part in its own block, the header over no rest,
// no device nor inode of its folder) or of an earlier one (9: no device nor
// inode; 8: no previous mark, the note of its version; 7: the
// note without its kind; 6: the note after the header; 5 down to 2: no note;
// no host's run in 2).
inline std::string diario(const std::string& pasta, const std::vector<Forjada>& entradas,
                          char versao = kVersaoForjada) {
  const uint64_t marca = 0x0fedcba987654321ull;
  std::string j = cabecalho(versao, marca, pasta);
  std::string m;
  numero(m, marca, 8);
  const uint32_t semente = fnv(m);
  std::string corpo;
  for (const Forjada& f : entradas) {
    std::string e(1, f.tipo);
    numero(e, f.caminho.size(), 4);
    e += f.caminho;
    numero(e, static_cast<uint64_t>(f.valor), 8);
    numero(e, f.bytes.size(), 4);
    e += f.bytes;
    numero(e, fnv(e, semente), 4);
    corpo += e;
  }
  if (versao < 6) return j + corpo;
  if (versao == 6) {
    std::string firmado;
    numero(firmado, j.size() + 12 + corpo.size(), 8);
    numero(firmado, fnv(firmado, semente), 4);
    return j + firmado + corpo;
  }
  j.resize(kBlocoForjado, '\0');
  j += versao == 7 ? nota7(marca, 2 * kBlocoForjado + corpo.size())
                   : nota(marca, 2 * kBlocoForjado + corpo.size(), 'F', versao);
  j.resize(2 * kBlocoForjado, '\0');
  return j + corpo;
}

}  // namespace diario_forjado
