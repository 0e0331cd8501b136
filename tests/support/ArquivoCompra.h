// A small, valid purchase file of the family's layout (one document with one
// item), line by line, for the tests that need a whole import file.
#pragma once

#include <map>
#include <string>
#include <vector>

using TValoresRegistro = std::map<int, std::string>;

// "|CODE|" + fields 2..campos + the extension fields up to the highest number
// given (1000 is always "_SPED_QV_"), each closed by "|".
std::string montarLinhaRegistro(const std::string& codigo, int campos, const TValoresRegistro& valores);
// 0000, 0150, 0190, 0200, C100, C170, 9999; ID_UNICO "ID-1", CNPJ 11222333000181.
std::vector<std::string> linhasArquivoCompra();
