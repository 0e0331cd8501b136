// Test builders over register layouts: an import line built from a layout by
// field name, and the findings of a message list as plain values to compare.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LeiauteRegistro1.h"
#include "TMensagemValidacao1.h"

// Field name and value, in any order.
using TValoresLinha = std::vector<std::pair<std::string, std::string>>;

// The line |REG|...| of a layout: REG holds the register code, every named
// field its value, every other field the empty text. The extension fields are
// written (all of them) when one of them is named. A name the layout does not
// declare raises std::invalid_argument.
std::string linha(const TLeiauteRegistro& leiaute, const TValoresLinha& valores = {});

// One finding of a check, as the message list holds it.
struct Achado {
  int32_t tipo;
  std::string registro;
  int32_t linha;
  int32_t numeroCampo;
  std::string texto;
  bool operator==(const Achado&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Achado& a);

// The findings of a message list, in its order.
std::vector<Achado> achados(const TListaMensagens& lista);
