// Test builders over register layouts: an import line built from a layout by
// field name or number, a line with some fields replaced, and the findings of
// a message list as plain values to compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LeiauteRegistro1.h"
#include "Classes1.h"
#include "TMensagemValidacao1.h"

class TReg;

// Field name and value, in any order.
using TValoresLinha = std::vector<std::pair<std::string, std::string>>;

// The line |REG|...| of a layout: REG holds the register code, every named
// field its value, every other field the empty text. The extension fields are
// written (all of them) when one of them is named. A name the layout does not
// declare raises std::invalid_argument.
std::string linha(const TLeiauteRegistro& leiaute, const TValoresLinha& valores = {});

// Field number and value: 1 is REG, 2.. the standard fields, 1000.. the extension fields.
using TValoresPorNumero = std::map<int, std::string>;

// The same line with the values given by field number. A number the layout
// does not declare raises std::invalid_argument.
std::string linha(const TLeiauteRegistro& leiaute, const TValoresPorNumero& valores);

// The values with the changes laid over them.
TValoresPorNumero juntar(TValoresPorNumero base, const TValoresPorNumero& mudancas);

// The line with some fields replaced, by their number from 1 (REG) on; a
// number past the line's fields raises std::out_of_range.
std::string comCampos(const std::string& linha, const std::vector<std::pair<size_t, std::string>>& valores);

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

// The register's own check (Validar) under an operation indicator, its findings whole.
std::vector<Achado> validarNaOperacao(TReg& registro, int32_t operacao = 0);

// A finding by its field number and text: what the checks of one register
// compare, its type, register and line being the register's own.
using AchadoCampo = std::pair<int32_t, std::string>;
std::vector<AchadoCampo> achadosPorCampo(const TListaMensagens& lista);
// The register's own check (Validar), every finding an error of its register
// and line (a test failure otherwise), by field number and text.
std::vector<AchadoCampo> errosDoRegistro(TReg& registro);
// The field numbers of the findings with that text, in order.
std::vector<int32_t> camposCom(const std::vector<AchadoCampo>& achados, const std::string& texto);

// The texts of a string list, in its order.
std::vector<std::string> itens(const TStringList& lista);
