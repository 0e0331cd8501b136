// The environment: everything the program asks of its host that a test must be
// able to replace (the clock, the sleeper, the processors, the executable's
// path, the pending events between retries, the stop of the program's own
// service, and every call on a file: open, read, write, truncate, flush,
// rename, remove, list and make a folder). One object owns it; the service adds its socket,
// HTTP and service-control calls here.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Relogio1.h"

// What a rebuild runs when building a key fails, and what the program does
// with its pending events between the retries of a shared-file write.
using TPararServico = void (*)();
using TProcessarPendentes = void (*)();

class TAmbiente {
 public:
  virtual ~TAmbiente() = default;

  virtual TDataHora Agora() const = 0;
  // The same clock as file times count: nanoseconds since 1970 (UTC). Here
  // Agora() taken as the host's local time.
  virtual int64_t AgoraEmNanossegundos() const;
  virtual void Dormir(int milissegundos) = 0;
  // The running program's path: the folder it started in, wherever that
  // folder is now (the installation, whatever became of the program's file
  // since), and the name it started with.
  virtual std::string CaminhoExecutavel() const = 0;
  virtual int NumeroProcessadores() const = 0;
  // Restricts the process to processors 0..k-1; false when the host refused.
  virtual bool RestringirAfinidade(int k) = 0;
  // The processors the host lets the process run on when it restricted them
  // (its affinity mask leaves out one that is online: taskset, a unit's
  // CPUAffinity=); 0 when it did not, or cannot tell. Here 0.
  virtual int AfinidadeDoHost() const { return 0; }
  virtual void ProcessarPendentes() = 0;
  // Stops the program's own service; false when no stop is installed, and the
  // caller then only writes the stop command to the log.
  virtual bool PararServico() = 0;

  // Files, as the host's own calls: a descriptor or -1, a byte count or -1,
  // with errno set on failure. The host's by default; a test double replaces
  // them to make a write fail, stop short, find the disk full or end the
  // process. A position below 0 reads or writes at the file position.
  virtual int AbrirArquivo(const std::string& caminho, int flags, int modo);
  virtual int FecharArquivo(int fd);
  virtual int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao);
  // One call of the host: it may write less than asked.
  virtual int64_t EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao);
  // The parts one after the other from the position, in one call of the host:
  // it may write less. Here joined and written through EscreverArquivo, so
  // that a double replacing that one sees these too.
  virtual int64_t EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao);
  virtual bool TruncarArquivo(int fd, int64_t tamanho);
  // Room on the disk for the file's first `tamanho` bytes, taken now, the file
  // made that long (zeros written past what it held). False when the disk has
  // no room (the file then cut back to its size).
  virtual bool ReservarArquivo(int fd, int64_t tamanho);
  // Whatever was written reaches the disk.
  virtual bool SincronizarArquivo(int fd);
  // What was written into the file and its size reach the disk; its times
  // need not. For regular files only (a folder's new names need
  // SincronizarArquivo). SincronizarArquivo here, so that a double replacing
  // that one sees these too.
  virtual bool SincronizarDados(int fd);
  // SincronizarDados of each descriptor, but SincronizarArquivo of the last
  // `pastas` (folders, whose names are flushed); the result's i-th for
  // fds[i]. Here one after the other.
  virtual std::vector<bool> SincronizarDadosDe(std::span<const int> fds, size_t pastas = 0);
  // Without substituir an existing target refuses the move.
  virtual bool RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir);
  virtual bool RemoverArquivo(const std::string& caminho);
  // One folder, its parent already there.
  virtual bool CriarPasta(const std::string& caminho);
  // The regular files of a folder that match a pattern (Arquivos1.h: listarArquivos);
  // without seguirLigacoes the symbolic links that match go to ligacoes, when given.
  // errno is 0 after a folder read to its end; else why it could not be
  // (what was read before a failure is still given).
  virtual std::vector<std::string> ListarArquivos(const std::string& pasta, const std::string& padrao,
                                                  bool seguirLigacoes, std::vector<std::string>* ligacoes);
  // What tells this run of the host's kernel from the one before a restart
  // (a power cut among them); empty when it cannot be read.
  virtual std::string IdentificadorInicializacao() const;
};

// The real host. Its parts can be replaced one by one (tests, the service's
// own stop).
class TAmbienteSistema : public TAmbiente {
 public:
  TDataHora Agora() const override;
  // The host's real-time clock unless a clock was set.
  int64_t AgoraEmNanossegundos() const override;
  void Dormir(int milissegundos) override;
  std::string CaminhoExecutavel() const override;
  int NumeroProcessadores() const override;
  bool RestringirAfinidade(int k) override;
  // The host's mask; 0 while the processor count is simulated.
  int AfinidadeDoHost() const override;
  void ProcessarPendentes() override;
  bool PararServico() override;
  // Without the times, which the disk would have to write at every flush.
  bool SincronizarDados(int fd) override;
  // The parts straight from their memory, without joining them first.
  int64_t EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) override;
  // All at once, from a few threads: each flush waits on the disk, and the
  // disk takes those waiting together in one go rather than one by one.
  std::vector<bool> SincronizarDadosDe(std::span<const int> fds, size_t pastas = 0) override;

  // nullptr, an empty text or 0 restores the host's own.
  void SetRelogio(const IRelogio* relogio) { relogio_ = relogio; }
  void SetSono(ISono* sono) { sono_ = sono; }
  void SetCaminhoExecutavel(const std::string& caminho) { caminho_ = caminho; }
  // A replaced count also keeps the affinity request from reaching the host.
  void SetNumeroProcessadores(int quantidade) { processadores_ = quantidade; }
  void SetPararServico(TPararServico parar) { parar_ = parar; }
  void SetProcessarPendentes(TProcessarPendentes processar) { pendentes_ = processar; }
  // The affinity set last requested, -1 when none.
  int GetUltimaAfinidade() const { return ultimaAfinidade_; }

 private:
  const IRelogio* relogio_ = nullptr;
  ISono* sono_ = nullptr;
  std::string caminho_;
  int processadores_ = 0;
  TPararServico parar_ = nullptr;
  TProcessarPendentes pendentes_ = nullptr;
  int ultimaAfinidade_ = -1;
  int afinidadePropria_ = 0;  // processors 0..n-1, as this process set its mask last
};

// The environment in use: the system's unless one was installed.
TAmbiente& ambiente();
// The one system environment of the process.
TAmbienteSistema& ambienteSistema();
// Installs an environment; nullptr restores the system's. The caller keeps ownership.
void definirAmbiente(TAmbiente* novo);
