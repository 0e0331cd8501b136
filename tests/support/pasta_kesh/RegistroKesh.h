// KESH record images for the tests, built from a table's layout: a framed,
// zeroed record with the values given in their fields, and the writing of
// records to a record file, raw or through the record-file engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "Registro1.h"
#include "TPersistencia1.h"

// One field's value, written by the field's kind: an integer into a number
// field, a real into a float or double field, a text by the field's rule. A
// value of another kind raises std::invalid_argument.
struct ValorCampo {
  using TValor = std::variant<int64_t, double, std::string>;
  template <TTipoCampoRegistro K>
  ValorCampo(const TCampoDe<K>& campo_, TValor valor_) : campo(campo_), tipo(K), valor(std::move(valor_)) {}

  TCampoRegistro campo;
  TTipoCampoRegistro tipo;
  TValor valor;
};

// '*' at both ends, the deleted flag when asked, then the values in order.
std::vector<uint8_t> registroKesh(size_t tamanho, std::initializer_list<ValorCampo> valores, bool excluido = false);
// Writes the values into an image already built.
void gravarValores(std::vector<uint8_t>& registro, std::initializer_list<ValorCampo> valores);

// The record file of those records back to back, replacing the file.
void gravarRegistros(const std::filesystem::path& arquivo, const std::vector<std::vector<uint8_t>>& registros);
// Appends the records through the engine (the table opened read-write for
// the time, unless it was open) and rebuilds its indexes once.
void inserirRegistros(TPersistencia& tabela, const std::vector<std::vector<uint8_t>>& registros);
