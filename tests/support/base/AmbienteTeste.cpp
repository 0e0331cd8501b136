#include "AmbienteTeste.h"

AmbienteTeste::AmbienteTeste(TDataHora m) : momento(m), anterior_(&ambiente()) { definirAmbiente(this); }

AmbienteTeste::~AmbienteTeste() {
  definirAmbiente(anterior_ == &ambienteSistema() ? nullptr : anterior_);
}

bool AmbienteTeste::RestringirAfinidade(int k) {
  afinidades.push_back(k);
  return k > 0 && k <= processadores;
}

bool AmbienteTeste::PararServico() {
  ++paradas;
  return pararInstalado;
}
