// The frame of every table of the catalogue: one constructor for all of them.
// A table class gives its index definitions (kDefinicao) and, when it opens the
// files of one layout, that layout's record size (kTamanho): any other size
// raises. With a file name of its own (kNome) it is built from its folder alone.
// A class that opens files of several layouts (one class for many detail
// tables) takes the size of the file it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "TCache1.h"
#include "TIndice1.h"
#include "TPersistencia1.h"

// Base of the tables whose files KESH watches for changes: their destruction
// records the change. kComCaches tells which classes stand on it.
using TBaseComCaches = TPersistenciaComCaches;

template <typename T>
concept TabelaDeUmLeiaute = requires { T::kTamanho; };
template <typename T>
concept TabelaDeUmArquivo = TabelaDeUmLeiaute<T> && requires { T::kNome; };

// Derivada names the table class; Base is TPersistencia or TBaseComCaches.
template <typename Derivada, typename Base>
class TTabelaCatalogo : public Base {
 public:
  static constexpr bool kComCaches = std::is_base_of_v<TPersistenciaComCaches, Base>;

  TTabelaCatalogo(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
      : Base(pasta, nome, tamanhoVerificado(tamanhoRegistro)) {
    adicionarIndices(*this, Derivada::kDefinicao);
  }
  TTabelaCatalogo(const std::string& pasta, const std::string& nome)
    requires TabelaDeUmLeiaute<Derivada>
      : TTabelaCatalogo(pasta, nome, Derivada::kTamanho) {}
  explicit TTabelaCatalogo(const std::string& pasta)
    requires TabelaDeUmArquivo<Derivada>
      : TTabelaCatalogo(pasta, Derivada::kNome) {}

 private:
  static int32_t tamanhoVerificado(int32_t tamanhoRegistro) {
    if constexpr (TabelaDeUmLeiaute<Derivada>)
      return tamanhoDoLeiaute(tamanhoRegistro, static_cast<size_t>(Derivada::kTamanho));
    else
      return tamanhoRegistro;
  }
};
