// Helpers the files of the record-file engine (TPersistencia*.cpp) share:
// index entries as file bytes, the clamp of record counts, and the opening of a
// table's files under a booking.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivos1.h"
#include "Diario1.h"
#include "Registro1.h"

namespace persistencia_interna {

// Index entries are 32-bit little-endian record indexes. The bytes of these
// entries in a file: on a little-endian machine their own memory, so that a
// write reads them once instead of copying them first; else built in `bytes`.
inline std::string_view bytesDasEntradas(const uint32_t* entradas, size_t quantidade, std::string& bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    return {reinterpret_cast<const char*>(entradas), quantidade * 4};
  } else {
    bytes.resize(quantidade * 4);
    TImagemRegistro imagem(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    for (size_t j = 0; j < quantidade; ++j) imagem.GravarU32(j * 4, entradas[j]);
    return bytes;
  }
}

inline void bytesParaEntradas(const std::string& bytes, size_t quantidade, std::vector<uint32_t>& entradas) {
  entradas.resize(quantidade);
  if constexpr (std::endian::native == std::endian::little) {
    if (quantidade) std::memcpy(entradas.data(), bytes.data(), quantidade * 4);
  } else {
    TImagemRegistro imagem(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), bytes.size());
    for (size_t j = 0; j < quantidade; ++j) entradas[j] = imagem.LerU32(j * 4);
  }
}

// Whether the bytes of an index file are exactly these entries.
inline bool mesmasEntradas(const std::string& bytes, const std::vector<uint32_t>& entradas) {
  if (bytes.size() != entradas.size() * 4) return false;
  if constexpr (std::endian::native == std::endian::little)
    return bytes.empty() || std::memcmp(bytes.data(), entradas.data(), bytes.size()) == 0;
  std::vector<uint32_t> lidas;
  bytesParaEntradas(bytes, entradas.size(), lidas);
  return lidas == entradas;
}

inline int32_t paraI32(int64_t valor) {
  if (valor > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (valor < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(valor);
}

// A file of the table that a booking uses cannot be opened (a folder in its
// place, no permission, held too long by another program): the booking, which
// would otherwise go on without it, fails and is undone. False outside a booking.
inline bool falharEscrituracao(const std::string& caminho, int erro, const char* para = "gravação") {
  TDiario* diario = diarioAtivo();
  if (!diario || !diario->Cobre(caminho)) return false;
  diario->Falhou("Não foi possível abrir o arquivo '" + caminho + "' para " + para + ". Erro: " + textoErro(erro) +
                 "." + conselhoSeNaoRegular(erro));
  return true;
}

// Creates an empty file where none is; 0 when it is there afterwards, else the
// creation's error (a full disk, a failed journal): no file that frees itself.
inline int criarVazioSeFaltar(const std::string& caminho) {
  if (arquivoExiste(caminho)) return 0;
  TArquivoCompartilhado novo;
  if (novo.Abrir(caminho, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true) ||
      arquivoExiste(caminho))
    return 0;
  return novo.Erro();
}

}  // namespace persistencia_interna
