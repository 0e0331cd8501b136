/*
 * Forwards host queries to the current environment, except the volume serial, which comes from an
 * installed substitute or else straight from statvfs.
 */
#include "Sistema1.h"

#include <sys/statvfs.h>

#include "Ambiente1.h"

namespace {
// Built on first call, so it is ready even for another file's static initializers.
std::function<std::optional<uint32_t>(const std::string&)>& serialSubstituto() {
  static std::function<std::optional<uint32_t>(const std::string&)> f;
  return f;
}
}  // namespace

std::string caminhoExecutavel() { return ambiente().CaminhoExecutavel(); }
int numeroProcessadoresSistema() { return ambiente().NumeroProcessadores(); }
bool restringirAfinidade(int k) { return ambiente().RestringirAfinidade(k); }
TAjusteHost ajustarAfinidadeProcesso(int k, int& permitidos) {
  // A count above zero ends here and k goes unused; otherwise permitidos keeps that zero or
  // negative value.
  permitidos = ambiente().AfinidadeDoHost();
  if (permitidos > 0) return TAjusteHost::MantidoDoHost;
  return restringirAfinidade(k) ? TAjusteHost::Feito : TAjusteHost::Recusado;
}

int ultimaAfinidadeSolicitada() { return ambienteSistema().GetUltimaAfinidade(); }

std::optional<uint32_t> serialVolume(const std::string& caminho) {
  // The substitute answers before the path is touched, so the path need not exist.
  if (serialSubstituto()) return serialSubstituto()(caminho);
  struct statvfs info;
  if (::statvfs(caminho.c_str(), &info) != 0) return std::nullopt;
  return static_cast<uint32_t>(info.f_fsid & 0xFFFFFFFFu);
}

void definirSerialVolume(std::function<std::optional<uint32_t>(const std::string&)> serial) {
  serialSubstituto() = std::move(serial);
}
