// The environment of the tests: a fixed clock, sleeps and host calls that are
// only counted. It installs itself as the current environment while it lives.
#pragma once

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

  TDataHora momento;
  std::vector<int> esperas;
  std::string caminhoExecutavel;
  int processadores = 1;
  std::vector<int> afinidades;
  int pendentesProcessados = 0;
  int paradas = 0;
  // False: the stop is refused as when no service stop is installed.
  bool pararInstalado = true;

 private:
  TAmbiente* anterior_;
};
