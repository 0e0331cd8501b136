// Shared test helpers: a temporary folder, a fixed clock and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "Relogio1.h"

// A fresh folder under the system's temporary folder, removed with its contents.
class PastaTemporaria {
 public:
  PastaTemporaria();
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& Caminho() const { return caminho_; }
  std::string Texto() const { return caminho_.string(); }

 private:
  std::filesystem::path caminho_;
};

// Ends the test program with a line on standard error when it is still alive
// that many seconds later: a call that blocks fails the run rather than
// hanging it. Disarmed when it goes.
class Alarme {
 public:
  explicit Alarme(unsigned segundos);
  ~Alarme();
  Alarme(const Alarme&) = delete;
  Alarme& operator=(const Alarme&) = delete;
};

// A clock that shows the time it is given; installs itself while it lives.
class RelogioFixo : public IRelogio {
 public:
  explicit RelogioFixo(TDataHora momento);
  ~RelogioFixo() override;
  TDataHora Agora() const override { return momento_; }
  void Definir(TDataHora momento) { momento_ = momento; }

 private:
  TDataHora momento_;
};

std::string lerArquivo(const std::filesystem::path& caminho);
void gravarArquivo(const std::filesystem::path& caminho, const std::string& conteudo);
// Dates the file's last change long before any clock of the tests (2020, a
// second later at every call): a file its producer finished long ago, which
// the import cycle takes without waiting for it to hold still.
void envelhecerArquivo(const std::filesystem::path& caminho);
// Every regular file of a folder by name, with its bytes; `exceto` left out.
std::map<std::string, std::string> retratoPasta(const std::filesystem::path& pasta, const std::string& exceto = "");
// The names of the files two such pictures disagree on: changed or missing
// from `b` by name, only in `b` with a "+".
std::string diferencas(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b);
// Returns once every file under the folder lies more than one tick of the file
// clock behind, so that what is read from them now may be kept (a file time
// may be finer than the coarse clock, and ahead of it).
void passarRelogioArquivos(const std::filesystem::path& pasta);
// The live records (deleted flag 0) of a record file, in file order; none when it is missing.
std::vector<std::vector<uint8_t>> registrosVivos(const std::filesystem::path& arquivo, size_t tamanho);
