// The test environment watching a booking's journal: every change of a file
// under the folder, while a journal runs, must find each journal entry written
// before it already flushed (else a power cut could leave the change without
// the means to undo it).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AmbienteTeste.h"
#include "Diario1.h"

class AmbienteVigia : public AmbienteTeste {
 public:
  explicit AmbienteVigia(std::string raiz) : raiz_(std::move(raiz)) {}
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override {
    // An 'F' entry (where the booking leaves a file's end) or a 'G' (the file
    // it starts writing) need not reach the disk before the change: only a
    // playback after a death, which loses nothing written, reads it.
    // Nor does the note in its header of where the entries flushed end,
    // written in place (the entries are appended) once they are flushed.
    const char tipo = tamanho > 0 ? *static_cast<const char*>(dados) : '\0';
    if (CaminhoDe(fd) == Diario() && posicao > 0) return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    if ((tipo == 'F' || tipo == 'G') && CaminhoDe(fd) == Diario()) {
      ++finais;
      return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
    }
    Mudanca(CaminhoDe(fd));
    return AmbienteTeste::EscreverArquivo(fd, dados, tamanho, posicao);
  }
  bool TruncarArquivo(int fd, int64_t tamanho) override {
    Mudanca(CaminhoDe(fd));
    return AmbienteTeste::TruncarArquivo(fd, tamanho);
  }
  bool RemoverArquivo(const std::string& caminho) override {
    Mudanca(caminho);
    return AmbienteTeste::RemoverArquivo(caminho);
  }
  // The flushes of entries while the booking runs (not the one that puts the
  // journal to rest at its end).
  bool SincronizarArquivo(int fd) override {
    if (diarioAtivo() && CaminhoDe(fd) == Diario()) {
      pendente = false;
      ++descargas;
    }
    return AmbienteTeste::SincronizarArquivo(fd);
  }
  std::string Diario() const { return raiz_ + TDiario::kNomeArquivo; }
  bool pendente = false;
  int descargas = 0;
  int finais = 0;  // 'F' and 'G' entries written
  std::vector<std::string> semDescarga;  // changes made before the journal was flushed

 private:
  void Mudanca(const std::string& caminho) {
    if (!diarioAtivo()) return;
    if (caminho == Diario()) {
      pendente = true;
    } else if (pendente && caminho.rfind(raiz_, 0) == 0) {
      semDescarga.push_back(caminho);
    }
  }
  std::string raiz_;
};
