// The environment of the tests: a fixed clock, sleeps and host calls that are
// only counted, and the host's own file calls with faults on demand (a write
// that fails, a disk that fills up, the process ending at a given write). It
// installs itself as the current environment while it lives.
#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Ambiente1.h"

class AmbienteTeste : public TAmbiente {
 public:
  explicit AmbienteTeste(TDataHora momento = {2025, 3, 4, 10, 20, 30, 0});
  ~AmbienteTeste() override;
  AmbienteTeste(const AmbienteTeste&) = delete;
  AmbienteTeste& operator=(const AmbienteTeste&) = delete;

  TDataHora Agora() const override { return momento; }
  void Dormir(int milissegundos) override { esperas.push_back(milissegundos); }
  std::string CaminhoExecutavel() const override { return caminhoExecutavel; }
  int NumeroProcessadores() const override { return processadores; }
  bool RestringirAfinidade(int k) override;
  void ProcessarPendentes() override { ++pendentesProcessados; }
  bool PararServico() override;

  int AbrirArquivo(const std::string& caminho, int flags, int modo) override;
  int FecharArquivo(int fd) override;
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override;
  bool TruncarArquivo(int fd, int64_t tamanho) override;
  bool SincronizarArquivo(int fd) override;
  std::string IdentificadorInicializacao() const override {
    return inicializacao.empty() ? TAmbiente::IdentificadorInicializacao() : inicializacao;
  }

  // The faults of the writes (and truncations) of the files whose path holds
  // `filtro` (every file when empty); writes are counted from 1.
  struct TFalhas {
    std::string filtro;
    int falharNaEscrita = 0;  // this write fails, nothing written, with `erro`
    int erro = EIO;
    int64_t bytesLivres = -1;  // the disk takes this many bytes more, then ENOSPC (a short write first)
    int sairNaEscrita = 0;     // this write ends the process (_exit(codigoSaida)) ...
    int64_t parteAntesDeSair = 0;  // ... after writing this many of its bytes
    int codigoSaida = 86;
    bool semSincronizar = false;  // flushes only counted (a death, not a power cut, is what is tested)
  };
  TFalhas falhas;
  int escritas = 0;        // writes counted (those that match the filter)
  int sincronizacoes = 0;  // flushes of matching files
  // The path of an open descriptor, as opened through this environment.
  std::string CaminhoDe(int fd) const;

  TDataHora momento;
  std::vector<int> esperas;
  std::string caminhoExecutavel;
  int processadores = 1;
  std::vector<int> afinidades;
  int pendentesProcessados = 0;
  int paradas = 0;
  // The host's run as the journal sees it; empty: the real one.
  std::string inicializacao;
  // False: the stop is refused as when no service stop is installed.
  bool pararInstalado = true;

 private:
  bool Conta(int fd) const;
  TAmbiente* anterior_;
  std::map<int, std::string> caminhos_;
};
