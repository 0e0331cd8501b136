// The key line of an import file: the SHA-1 digest text, the key of a text
// around two fixed words of the installation, and the check of a file's key.
#pragma once

#include <string>
#include <vector>

#include "Log1.h"

// The two fixed words that the producing systems share with this service: 4 and
// 11 characters of capital letters and underscores, set in Instalacao.ini.
struct TPalavrasChave {
  std::string Palavra1;
  std::string Palavra2;
};

constexpr const char* kSecaoChave = "CHAVE";
constexpr const char* kChavePalavra1 = "Palavra1";
constexpr const char* kChavePalavra2 = "Palavra2";

// Upper-case hexadecimal SHA-1 of the text's bytes (40 characters), "-2" when
// the digest cannot be produced.
std::string gerarHashSHA1(const std::string& texto);
// The key of a text: the digest of Palavra1 + d + d + Palavra2, d the text's digest.
std::string gerarChaveArquivo(const std::string& texto, const TPalavrasChave& palavras);

// Exactly 4 and 11 characters of A-Z and "_".
bool palavrasChaveValidas(const TPalavrasChave& palavras);
// Reads the words from Instalacao.ini in the program's folder. When they are
// missing or malformed (or the file cannot be read) it leaves both words
// empty, puts in motivo what is wrong (the file by its path, never a value)
// and answers false: a fault of the installation, which no file's key can pass.
bool carregarPalavrasChave(TPalavrasChave& palavras, std::string& motivo);

// The text a key covers: every line followed by CR LF, the last one included.
std::string textoDaChave(const std::vector<std::string>& linhas);
// Splits a whole file text (8-bit) into its lines and takes the last one off as
// the key line. False when the text has no line at all (no key); a file of
// only its key line answers true with no lines left.
bool separarLinhaChave(const std::string& texto, std::vector<std::string>& linhas, std::string& chave);
// Whether the key line equals the key of the lines, byte for byte. Always
// false with invalid words, and for a file with no line besides its key.
bool verificarChaveArquivo(const std::vector<std::string>& linhas, const std::string& chave,
                           const TPalavrasChave& palavras);
