// One-edit variants of an import file's lines, for the robustness tests, and
// the exceptions that the program raises on purpose.
#pragma once

#include <exception>
#include <string>
#include <vector>

struct TVariante {
  std::string nome;
  std::vector<std::string> linhas;
};

// The lines unchanged ("original"), then in a fixed order: each line deleted,
// doubled or emptied; each field deleted, doubled, emptied, made long, made
// all digits, an impossible date, given high-bit bytes or a lone CR. Each
// field takes two of the eight field edits, in turn, so that the count stays
// small while every edit meets every line of more than three fields.
std::vector<TVariante> variantesDeUmaEdicao(const std::vector<std::string>& linhas);

// A typed read of the wrong type, a shared check given a field of the wrong
// type, too many item combinations in one document, an index outside a list:
// the per-file processing turns any of these into its result 13.
bool excecaoPrevista(const std::exception& e);
