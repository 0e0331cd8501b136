// What the import cycle and the per-file driver of the service share: the
// message kinds, the reads of an import file, the program's folder and what
// tells one file from another.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Arquivos1.h"
#include "Classes1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "TextoAnsi1.h"

namespace servico_interno {

inline constexpr int32_t kTipoErro = 1;
inline constexpr int32_t kTipoSucesso = 2;
inline constexpr const char* kTextoFaltaMemoria = "Out of memory";

inline std::string pastaPrograma() { return obterPastaExecutavel() + "/"; }

// What tells one file from another under the same name: its device, inode,
// size and time of modification; false when no regular file is there.
template <class TIdentidade>
bool identidade(const std::string& caminho, TIdentidade& id) {
  struct stat st;
  if (::lstat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id.dispositivo = st.st_dev;
  id.inode = st.st_ino;
  id.tamanho = st.st_size;
  id.modificado = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// A folder for the service's files, its name flushed with its parent when it
// is created: a file moved into it must not vanish with it after a power cut.
// False, with errno, when it is not there.
bool criarPastaDuravel(const std::string& pasta);

// Another handle writes the file (or holds it exclusively): its producer is not done.
class EArquivoEmUso : public Exception {
 public:
  using Exception::Exception;
};

// Opens an import file to read it, as its producer lets others read.
inline void abrirArquivoImportacao(const std::string& caminho, TArquivoCompartilhado& arquivo) {
  if (!arquivo.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
    if (arquivo.Erro() == kErroCompartilhamento) throw EArquivoEmUso("Arquivo \"" + caminho + "\" em uso.");
    throw Exception("Não foi possível abrir o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
  }
}

// The file's whole text as the run-time's loader gives it (Windows-1252);
// false, with no text, when the file holds more than limite bytes.
// From the handle aberto when given (still at its start), which is closed once
// the file is read whole; inicio, when given, holds the first bytes read
// through that handle: when they are as many as the file holds, they are the file.
// resumo, when given, gets the digest of the bytes read (resumoBytes).
inline bool lerTextoArquivo(const std::string& caminho, int64_t limite, std::string& texto, int64_t& tamanho,
                            TArquivoCompartilhado* aberto = nullptr, std::optional<std::string>* inicio = nullptr,
                            uint64_t* resumo = nullptr) {
  TArquivoCompartilhado proprio;
  if (!aberto) abrirArquivoImportacao(caminho, proprio);
  TArquivoCompartilhado& arquivo = aberto ? *aberto : proprio;
  tamanho = arquivo.Tamanho();
  if (tamanho > limite) return false;
  std::string bytes;
  char buf[65536];
  const bool lido = aberto && inicio && *inicio && tamanho >= 0 && (*inicio)->size() == static_cast<size_t>(tamanho);
  if (lido) bytes = std::move(**inicio);
  while (!lido) {
    int64_t n = arquivo.Ler(buf, sizeof buf);
    if (n < 0) throw Exception("Não foi possível ler o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // Grown past the limit while it was read.
    if (static_cast<int64_t>(bytes.size()) > limite) {
      tamanho = static_cast<int64_t>(bytes.size());
      return false;
    }
    // Short, with the size the open found read: a read inside returned
    // nothing, so the end is reached. Short of it, a read failed: tried again.
    if (static_cast<size_t>(n) < sizeof buf && static_cast<int64_t>(bytes.size()) >= tamanho) break;
  }
  arquivo.Fechar();
  if (resumo) *resumo = resumoBytes(bytes);
  texto = decodificarTextoArquivo(bytes);
  return true;
}

// The file's first line (Windows-1252), read from its first bytes only: a
// huge file costs no more than a small one.
// From the handle aberto when given, which is left where it was; the bytes
// read go to lidos when given.
inline std::string lerPrimeiraLinha(const std::string& caminho, TArquivoCompartilhado* aberto = nullptr,
                                    std::optional<std::string>* lidos = nullptr) {
  constexpr size_t kMaximo = 64 * 1024;  // even: a UTF-16 text is not cut inside a character
  TArquivoCompartilhado proprio;
  if (!aberto) abrirArquivoImportacao(caminho, proprio);
  std::string bytes(kMaximo, '\0');
  int64_t n = aberto ? aberto->LerEm(0, bytes.data(), bytes.size()) : proprio.Ler(bytes.data(), bytes.size());
  TArquivoCompartilhado& arquivo = aberto ? *aberto : proprio;
  if (n < 0) throw Exception("Não foi possível ler o arquivo \"" + caminho + "\": " + std::strerror(arquivo.Erro()));
  bytes.resize(static_cast<size_t>(n));
  std::vector<std::string> linhas = dividirLinhas(decodificarTextoArquivo(bytes));
  if (lidos) *lidos = std::move(bytes);
  return linhas.empty() ? std::string() : linhas[0];
}

}  // namespace servico_interno
