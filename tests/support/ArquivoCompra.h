// A small purchase file of the family's layout that loads and validates clean.
#pragma once

#include <string>
#include <vector>

#include "LinhaRegistro.h"

// A register line with the standard fields 2 to campos (empty unless given)
// and, when a value from 1000 up is given, the family's fields up to the last
// one, IDE_QV first.
std::string montarLinha(const std::string& codigo, int campos, const TValoresPorNumero& valores);
// 0000, 0150, 0190, 0200, one C100 with one C170, and 9999.
std::vector<std::string> arquivoCompra();
