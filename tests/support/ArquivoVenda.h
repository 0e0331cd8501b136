// The sale and the SPED variants of the test purchase, each a file that
// loads, validates and books clean.
#pragma once

#include <string>
#include <vector>

// The test purchase turned into a sale of the same goods to the same
// participant, its key issued under the company's CNPJ.
std::vector<std::string> arquivoVenda();
// The test purchase with what a SPED purchase adds: a complementary
// information with a referenced document, an import, a fuel tank of its item
// and an observation; the closing count follows the lines.
std::vector<std::string> compraSped();
// The test sale with what a SPED sale adds: a complementary information and
// an observation; the closing count follows the lines.
std::vector<std::string> vendaSped();
