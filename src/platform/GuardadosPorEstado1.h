// Whole files (or what was built from them) kept by the process, each with
// the state its file was read in: a later read takes the copy only while the
// file is in that state. Each copy has a weight; past the budget the least
// recently used go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "Arquivos1.h"

template <typename T>
class TGuardadosPorEstado {
 public:
  explicit TGuardadosPorEstado(size_t maximoPeso) : maximo_(maximoPeso) {}

  // The copy under the key while its file is in `estado`; one of another state is dropped.
  std::shared_ptr<const T> Buscar(const std::string& chave, const TEstadoArquivo& estado) {
    std::lock_guard trava(mutex_);
    auto g = guardados_.find(chave);
    if (g == guardados_.end()) return nullptr;
    if (!(g->second.estado == estado)) {
      Remover(g);
      return nullptr;
    }
    g->second.uso = ++uso_;
    return g->second.valor;
  }
  // Drops what the key held and, when `manter` and the weight fits the budget, keeps the new copy.
  void Guardar(const std::string& chave, const TEstadoArquivo& estado, std::shared_ptr<const T> valor, size_t peso,
               bool manter = true) {
    std::lock_guard trava(mutex_);
    auto antiga = guardados_.find(chave);
    if (antiga != guardados_.end()) Remover(antiga);
    if (!manter || peso > maximo_) return;
    guardados_[chave] = {estado, std::move(valor), peso, ++uso_};
    peso_ += peso;
    while (peso_ > maximo_)
      Remover(std::min_element(guardados_.begin(), guardados_.end(),
                               [](const auto& a, const auto& b) { return a.second.uso < b.second.uso; }));
  }
  void Esquecer(const std::string& chave) {
    std::lock_guard trava(mutex_);
    auto g = guardados_.find(chave);
    if (g != guardados_.end()) Remover(g);
  }

 private:
  struct TGuardado {
    TEstadoArquivo estado;
    std::shared_ptr<const T> valor;
    size_t peso = 0;
    uint64_t uso = 0;
  };
  template <typename I>
  void Remover(I i) {
    peso_ -= i->second.peso;
    guardados_.erase(i);
  }
  const size_t maximo_;
  std::mutex mutex_;
  std::map<std::string, TGuardado> guardados_;
  size_t peso_ = 0;
  uint64_t uso_ = 0;
};
