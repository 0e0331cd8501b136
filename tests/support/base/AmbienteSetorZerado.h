// A power cut under a file's write, on a disk that reads back as zeros the
// sector (or the block) under a write cut midway: the first write into the
// file that is watched leaves zeros in the `zerados` bytes around its start,
// as far as the file then reaches, and the process ends there. With
// `perderDiario`, what the journal wrote since its last flush is lost with
// it (its 'G', which says the file's write started, too). With
// `descargasAntes`, the write cut is the first one after that many flushes
// of the watched file (a later append of the same run); with `escritasAntes`,
// that many writes into it go through first (a later record of one append).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AmbienteTeste.h"
#include "Diario1.h"

class AmbienteSetorZerado : public AmbienteTeste {
 public:
  // The file watched: its path ends with "/" and this name.
  std::string nome;
  int64_t zerados = 512;
  bool perderDiario = false;
  int descargasAntes = 0;
  int escritasAntes = 0;

  bool SincronizarArquivo(int fd) override {
    if (Termina(CaminhoDe(fd), TDiario::kNomeArquivo)) naoFirmadas_.clear();
    if (Termina(CaminhoDe(fd), nome)) ++descargas_;
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  int64_t EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) override {
    std::string bytes;
    for (const iovec& p : partes) bytes.append(static_cast<const char*>(p.iov_base), p.iov_len);
    return EscreverArquivo(fd, bytes.data(), bytes.size(), posicao);
  }
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    const std::string caminho = CaminhoDe(fd);
    if (posicao >= 0 && Termina(caminho, TDiario::kNomeArquivo))
      naoFirmadas_.emplace_back(caminho, std::make_pair(posicao, static_cast<int64_t>(tamanho)));
    if (posicao < 0 || !Termina(caminho, nome) || descargas_ < descargasAntes || escritas_++ < escritasAntes)
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    if (perderDiario)
      for (const auto& [diario, escrita] : naoFirmadas_) {
        const int f = AmbienteTeste::AbrirArquivo(diario, O_WRONLY | O_CLOEXEC, 0);
        const std::string nada(static_cast<size_t>(escrita.second), '\0');
        if (f < 0 || AmbienteTeste::EscreverArquivo(f, nada.data(), nada.size(), escrita.first) != escrita.second)
          _exit(5);
        AmbienteTeste::FecharArquivo(f);
      }
    struct stat st {};
    ::fstat(fd, &st);
    const int64_t onde = posicao / zerados * zerados;
    const int64_t ate =
        std::min(onde + zerados, std::max<int64_t>(st.st_size, posicao + static_cast<int64_t>(tamanho)));
    const std::string zeros(static_cast<size_t>(ate - onde), '\0');
    AmbienteTeste::EscreverArquivo(fd, zeros.data(), zeros.size(), onde);
    _exit(falhas.codigoSaida);
  }

 private:
  static bool Termina(const std::string& caminho, const std::string& nome) {
    const std::string fim = "/" + nome;
    return caminho.size() > fim.size() && caminho.compare(caminho.size() - fim.size(), fim.size(), fim) == 0;
  }
  // The journal's writes since its last flush: its path, where and how long.
  std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> naoFirmadas_;
  int descargas_ = 0;  // of the watched file
  int escritas_ = 0;   // into it, once its flushes before were made
};
