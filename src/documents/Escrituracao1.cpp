#include "Escrituracao1.h"

#include "Classes1.h"

namespace {
IFabricaEscrituracao* fabricaInstalada = nullptr;
}

void definirFabricaEscrituracao(IFabricaEscrituracao* fabrica) { fabricaInstalada = fabrica; }

IFabricaEscrituracao& fabricaEscrituracao() {
  if (!fabricaInstalada) throw Exception("Escrituração indisponível: nenhum lançamento foi instalado.");
  return *fabricaInstalada;
}

// The company data arrives with its own class; until then a document has none.
std::unique_ptr<IDadosDocumento> criarDadosDocumento(TDadosBase*) { return nullptr; }
