// The state kept between table objects of the same files in this process:
// what a closed table knew of its index files, taken over by the next object,
// and the index files a booking's tables hold from one booking to the next.
#include "TPersistencia1.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "Diario1.h"
#include "TMemoriaIndices1.h"

namespace {

// Whether a file seen at `visto` (file clock) was changed so shortly before
// that a second change within the same clock tick could keep its size and
// times: such a copy is not trusted without reading the file again.
bool mudouHaPouco(const TEstadoArquivo& estado, int64_t visto) {
  static const int64_t resolucao = resolucaoRelogioArquivos();
  return std::max(estado.alterado, estado.modificado) + resolucao >= visto;
}

}  // namespace

// Record files that took an insert in a booking of this process: their tables
// hold their index files from the open in the later bookings. The others open
// an index file only when they change it.
std::set<std::string>& TPersistencia::TabelasComInsercao() {
  static auto* tabelas = new std::set<std::string>;
  return *tabelas;
}

void TPersistencia::SegurarIndices() {
  TDiario* diario = diarioAtivo();
  if (segurarIndices_ || !diario || !diario->Cobre(nomeArquivo_)) return;
  segurarIndices_ = true;
  for (int i = 0; i < indices_.Count(); ++i) SegurarIndice(*static_cast<const TIndice*>(indices_.Objects(i)));
}

void TPersistencia::SegurarIndice(const TIndice& indice) {
  const uint16_t numero = indice.GetNumero();
  if (!segurarIndices_ || indicesSeguros_.count(numero)) return;
  // A missing file is left to its first write, which journals that it did not exist.
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(NomeArquivoIndice(numero), TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                     false))
    return;
  arquivo.Anunciar(0, 0);
  indicesSeguros_.emplace(numero, std::move(arquivo));
}

TArquivoCompartilhado* TPersistencia::IndiceSeguro(uint16_t numero) {
  auto seguro = indicesSeguros_.find(numero);
  return seguro != indicesSeguros_.end() && seguro->second.Aberto() ? &seguro->second : nullptr;
}

bool TPersistencia::Finos() {
  if (!finos_) finos_ = carimbosFinos(pasta_);
  return finos_;
}

bool TPersistencia::Recente(const TEstadoArquivo& estado, int64_t visto) {
  return !Finos() && mudouHaPouco(estado, visto);
}

// The files, the record size and every index definition: what the index files
// held by one table object mean to another. Compared only within the process:
// the numbers go as their bytes, each list after its count, which no two
// definitions share.
const std::string& TPersistencia::Assinatura() const {
  std::string& a = assinatura_;
  if (!a.empty()) return a;
  a.reserve(pasta_.size() + nome_.size() + 16 + static_cast<size_t>(indices_.Count()) * 64);
  auto numero = [&a](int64_t v) { a.append(reinterpret_cast<const char*>(&v), sizeof v); };
  a += pasta_;
  a += '\0';
  a += nome_;
  a += '\0';
  numero(tamanhoRegistro_);
  numero(indices_.Count());
  for (int i = 0; i < indices_.Count(); ++i) {
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    numero(indice->GetNumero());
    numero(indice->GetSemNormalizacao());
    numero(static_cast<int64_t>(indice->GetCampos().size()));
    for (const auto& campo : indice->GetCampos()) {
      numero(campo->GetPosicao());
      numero(campo->GetTipo());
      numero(campo->GetTamanho());
    }
  }
  return a;
}

// Leaves what the table knows for the next object of the same files. Only a
// record file that nobody else can have written since counts: any later write
// must show as a change of its state, so either the file system stamps finely
// or the file clock must have passed its last change before the file is let go.
void TPersistencia::Guardar() {
  TMemoriaIndices& m = *memoria_;
  // Only copies known to be a rebuild's output: the table that takes them over trusts them so.
  if (!m.coerentes) return;
  TEstadoArquivo agora;
  if (!arquivo_.Estado(agora) || !(agora == m.registros)) return;
  size_t entradas = 0;
  for (int i = 0; i < indices_.Count(); ++i) {
    auto copia = m.copias.find(static_cast<const TIndice*>(indices_.Objects(i))->GetNumero());
    if (copia == m.copias.end() || !copia->second.valida) return;
    entradas += copia->second.entradas.size();
  }
  if (entradas > TMemoriaIndices::kMaximoEntradasGuardadas) return;
  for (int espera = 0; Recente(agora, relogioArquivos()); ++espera) {
    if (espera == 50) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto& guardados = TMemoriaIndices::Guardados();
  const std::string& assinatura = Assinatura();
  guardados.remove_if([&](const TMemoriaIndices::TGuardado& g) { return g.assinatura == assinatura; });
  size_t total = entradas;
  for (const auto& g : guardados) total += g.entradas;
  while (!guardados.empty() && total > TMemoriaIndices::kMaximoEntradasGuardadas) {
    total -= guardados.front().entradas;
    guardados.pop_front();
  }
  guardados.push_back({assinatura, agora, std::move(m.copias), entradas});
  m.Esquecer();
}

// Takes over what an earlier object of the same files left, when the record
// file is still in the state it left it in (`visto`, when the open just took it).
// An open that may write takes it over too when another program (KESH's own
// bookings) wrote the files since and the index files, judged by what changed
// in them, still hold what a rebuild writes; a reader leaves it for that open.
void TPersistencia::AdotarGuardado(const TEstadoArquivo* visto) {
  auto& guardados = TMemoriaIndices::Guardados();
  if (guardados.empty()) return;
  const std::string& assinatura = Assinatura();
  for (auto g = guardados.begin(); g != guardados.end(); ++g) {
    if (g->assinatura != assinatura) continue;
    TEstadoArquivo agora;
    if (visto) agora = *visto;
    const bool lido = visto || arquivo_.Estado(agora);
    const bool igual = lido && agora == g->registros;
    if (!igual && !visto) return;
    if (igual || TMemoriaIndices::ConferirMudancas(*this, g->registros, agora, g->copias)) {
      TMemoriaIndices& m = *memoria_;
      m.Esquecer();
      m.copias = std::move(g->copias);
      m.registros = agora;
      m.coerentes = true;
    }
    guardados.erase(g);
    return;
  }
}
