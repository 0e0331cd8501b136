// A power cut under a file's write, on a disk that reads back as zeros the
// sector (or the block) under a write cut midway: the first write into the
// file that is watched leaves zeros in the `zerados` bytes around its start,
// as far as the file then reaches, and the process ends there.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "AmbienteTeste.h"

class AmbienteSetorZerado : public AmbienteTeste {
 public:
  // The file watched: its path ends with "/" and this name.
  std::string nome;
  int64_t zerados = 512;

  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    const std::string fim = "/" + nome;
    if (posicao < 0 || caminho.size() <= fim.size() ||
        caminho.compare(caminho.size() - fim.size(), fim.size(), fim) != 0)
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    struct stat st {};
    ::fstat(fd, &st);
    const int64_t onde = posicao / zerados * zerados;
    const int64_t ate =
        std::min(onde + zerados, std::max<int64_t>(st.st_size, posicao + static_cast<int64_t>(tamanho)));
    const std::string zeros(static_cast<size_t>(ate - onde), '\0');
    AmbienteTeste::EscreverArquivo(fd, zeros.data(), zeros.size(), onde);
    _exit(falhas.codigoSaida);
  }
};
