// The environment of the tests: a fixed clock, sleeps and host calls that are
// only counted, and the host's own file calls with faults on demand (a write
// that fails, a disk that fills up, the process ending at a given write or
// move), and what a power cut would keep of them. It installs itself as the
// current environment while it lives.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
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
  int AfinidadeDoHost() const override { return afinidadeDoHost; }
  void ProcessarPendentes() override { ++pendentesProcessados; }
  bool PararServico() override;

  int AbrirArquivo(const std::string& caminho, int flags, int modo) override;
  int FecharArquivo(int fd) override;
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override;
  int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) override;
  bool TruncarArquivo(int fd, int64_t tamanho) override;
  bool SincronizarArquivo(int fd) override;
  std::vector<bool> SincronizarDadosDe(std::span<const int> fds, size_t pastas = 0) override;
  bool ReservarArquivo(int fd, int64_t tamanho) override;
  bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) override;
  bool RemoverArquivo(const std::string& caminho) override;
  bool CriarPasta(const std::string& caminho) override;
  std::string IdentificadorInicializacao() const override {
    return inicializacao.empty() ? TAmbiente::IdentificadorInicializacao() : inicializacao;
  }

  // The faults of the writes (and truncations, flushes and creations) of the
  // files whose path holds `filtro` (every file when empty); each kind is
  // counted from 1.
  struct TFalhas {
    std::string filtro;
    int falharNaEscrita = 0;  // this write fails, nothing written, with `erro`
    int erro = EIO;
    int64_t bytesLivres = -1;  // the disk takes this many bytes more, then ENOSPC (a short write first)
    int sairNaEscrita = 0;     // this write ends the process (_exit(codigoSaida)) ...
    int64_t parteAntesDeSair = 0;  // ... after writing this many of its bytes
    int codigoSaida = 86;
    bool semSincronizar = false;  // flushes only counted (a death, not a power cut, is what is tested)
    // The moves whose origin or target holds `filtroMover` (every move when
    // empty), counted from 1: this one fails with `erro`, nothing moved ...
    std::string filtroMover;
    int falharNoMover = 0;
    int sairNoMover = 0;  // ... this one ends the process before it is made
    bool moverFalhaDepois = false;  // from the move that fails on, every move fails (of any file)
    int encurtarNaEscrita = 0;      // this write takes half its bytes (at least one): a short write
    int falharNaSincronizacao = 0;  // this flush fails with `erro` ...
    bool sincronizacoesFalham = false;  // ... or every flush does
    int falharNaCriacao = 0;  // this creation (an open that makes a file not there) fails with `erro`
    // The paths that start with it are on a read-only file system: every open
    // for writing, creation, move and removal there fails with EROFS.
    std::string somenteLeitura;
    // The paths that hold it may not be opened (EACCES): files the account may not read ...
    std::string ilegivel;
    int64_t legivelAte = -1;  // ... or, 0 or more, they open and their reads fail (EIO) from this byte on
    // Files another account owns (a run as root left them, 0600 or 0644), by
    // their identity: under any name they are moved to, an open fails with
    // EACCES; a file made again under that name is the account's own.
    std::set<std::pair<uint64_t, uint64_t>> deOutraConta;
  };
  TFalhas falhas;
  // Makes the file there one of another account's (falhas.deOutraConta).
  void DeOutraConta(const std::string& caminho);
  int movimentos = 0;  // moves counted (those that match filtroMover)
  int escritas = 0;        // writes counted (those that match the filter)
  int sincronizacoes = 0;  // flushes of matching files
  // Flushes one after the other, of any file: each lone one, and each batch
  // of SincronizarDadosDe (its flushes together) as one.
  int descargasSeguidas = 0;
  int criacoes = 0;        // creations of matching files
  // The path of an open descriptor, as opened through this environment (or
  // moved to since).
  std::string CaminhoDe(int fd) const;

  // A power cut as a file system that promises only what was flushed: the
  // bytes written to a file since its last flush are lost, and so is a name
  // created or removed in a folder since that folder's last flush, and a move
  // since the last flush of either of its folders (what existed before this
  // environment is taken as on the disk). Whether the file's name and every
  // byte written to it would outlast a cut now.
  bool Duravel(const std::string& caminho) const;
  // As Duravel, for the name alone: the bytes may still be unflushed.
  bool NomeDuravel(const std::string& caminho) const;
  // The paths under the prefix that a cut now would lose or take back.
  std::vector<std::string> NaoDuraveis(const std::string& prefixo) const;
  // The folders flushed, in order (each path as opened, without its last '/').
  std::vector<std::string> pastasDescarregadas;

  TDataHora momento;
  std::vector<int> esperas;
  std::string caminhoExecutavel;
  int processadores = 1;
  int afinidadeDoHost = 0;  // the processors of a mask the host set, 0 for none
  std::vector<int> afinidades;
  int pendentesProcessados = 0;
  int paradas = 0;
  // The host's run as the journal sees it; empty: the real one.
  std::string inicializacao;
  // False: the stop is refused as when no service stop is installed.
  bool pararInstalado = true;

 private:
  bool Conta(int fd) const;
  // A call that writes into the read-only place fails (errno set).
  bool SomenteLeitura(const std::string& caminho) const;
  bool emLote_ = false;
  bool movimentosFalham_ = false;  // a move failed with moverFalhaDepois
  TAmbiente* anterior_;
  std::map<int, std::string> caminhos_;
  std::set<std::string> dadosPendentes_;  // files written since their last flush
  std::set<std::string> nomesPendentes_;  // names created or removed since their folder's last flush
  // Moves since the last flush of either folder: a journaling file system
  // keeps both names of a move, or neither.
  std::vector<std::pair<std::string, std::string>> movimentosPendentes_;
};

// Runs `fazer` in a child process, which a fault of its environment ends at a
// write (_exit(codigoSaida)); true when it ended so.
template <typename F>
bool morreNaEscrita(F fazer) {
  const pid_t filho = ::fork();
  if (filho < 0) return false;
  if (filho == 0) {
    fazer();
    ::_exit(0);
  }
  int estado = 0;
  return ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) &&
         WEXITSTATUS(estado) == AmbienteTeste::TFalhas{}.codigoSaida;
}
