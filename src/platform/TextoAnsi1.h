// Windows-1252 text: the one upper-case table of the program, the
// case-insensitive comparison, the conversion to UTF-8 for the terminal and
// from the UTF-8 of the host's file names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

char maiusculaAnsi(char c);
char minusculaAnsi(char c);
std::string maiusculasAnsi(const std::string& texto);
// Compares as the upper-case forms, byte by byte (shorter first on a prefix).
int compararTextoAnsi(const std::string& a, const std::string& b);
bool textosIguaisAnsi(const std::string& a, const std::string& b);
// A hash of the upper-case form: texts that compare equal hash equal.
uint64_t hashTextoAnsi(std::string_view texto);
// Windows-1252 bytes to UTF-8, for text that leaves for a UTF-8 reader.
std::string ansiParaUtf8(const std::string& texto);
// Leading and trailing blanks and control characters removed, as the run-time's Trim.
std::string aparar(const std::string& texto);
std::string apararDireita(const std::string& texto);
std::string apararEsquerda(const std::string& texto);
// The same trim as a view into the given text.
std::string_view apararVista(std::string_view texto);
// A Unicode code point as its Windows-1252 byte; '?' when the code page lacks it.
char codigoParaAnsi(uint32_t codigo);
// The text of a file's bytes as Windows-1252, as the run-time's text loader
// reads it: a byte-order mark (UTF-8, UTF-16 LE or BE) names the encoding and
// is dropped; without one the bytes already are Windows-1252.
std::string decodificarTextoArquivo(const std::string& bytes);
// A name or path of the host's file system (UTF-8) as the system's text, for
// the log and the messages only: a file is still opened and moved by its own
// bytes. What the code page cannot hold, and bytes of no UTF-8 character, stay
// as \xHH escapes of their bytes.
std::string nomeArquivoAnsi(const std::string& nome);
