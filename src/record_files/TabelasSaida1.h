// The tables of a booked sale: the master record and its items.
// A table's record layout is declared once, here, above its class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Registro1.h"
#include "TabelaCatalogo1.h"
#include "TabelasDocumento1.h"

class TPersistenciaSaida : public TTabelaCatalogo<TPersistenciaSaida, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaDetalItemSaida : public TTabelaCatalogo<TPersistenciaDetalItemSaida, TPersistencia> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};

class TPersistenciaDetalItemSaidaSped : public TTabelaCatalogo<TPersistenciaDetalItemSaidaSped, TBaseComCaches> {
 public:
  static const TDefinicaoTabela kDefinicao;
  using TTabelaCatalogo::TTabelaCatalogo;
};
