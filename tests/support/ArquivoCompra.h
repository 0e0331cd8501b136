// A small purchase file of the family's layout that loads and validates clean.
#pragma once

#include <map>
#include <string>
#include <vector>

// Field number -> value; numbers from 1000 up are the family's fields.
using TValoresLinha = std::map<int, std::string>;

// A register line with the standard fields 2 to campos (empty unless given)
// and, when a value from 1000 up is given, the family's fields up to the last
// one, IDE_QV first.
std::string montarLinha(const std::string& codigo, int campos, const TValoresLinha& valores);
// 0000, 0150, 0190, 0200, one C100 with one C170, and 9999.
std::vector<std::string> arquivoCompra();
