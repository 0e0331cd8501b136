// Builders of keyed import files and of the installation setting of the key words.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ChaveArquivo1.h"

// Words of the test installations (not those of any producer).
TPalavrasChave palavrasChaveTeste();
// The lines, each ended by CR LF, then their key line and CR LF, as a producer writes them.
std::string gerarArquivoComChave(const std::vector<std::string>& linhas, const TPalavrasChave& palavras);
// Sets the words in Instalacao.ini of the given folder (the program's folder).
void gravarInstalacaoChave(const std::filesystem::path& pasta, const TPalavrasChave& palavras);
