// The text of an import file's bytes, by its byte-order mark, and a file name as the system's text.
#include <gtest/gtest.h>

#include "TextoAnsi1.h"

namespace {

TEST(TextoArquivo, MarcaDeOrdemDeBytesEscolheACodificacao) {
  const struct {
    const char* caso;
    // The UTF-16 cases give their length, since a string built from the literal alone would end at
    // its first NUL.
    std::string bytes, texto;
  } casos[] = {
      {"sem marca", "a\xE7\xE3o|\r\n", "a\xE7\xE3o|\r\n"},
      {"UTF-8", "\xEF\xBB\xBF" "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC", "a\xE7\xE3o \x80"},
      {"UTF-8 fora da página", "\xEF\xBB\xBF\xE4\xB8\xAD|", "?|"},
      {"UTF-8 quebrado", "\xEF\xBB\xBF\xC3|\xC3", "?|?"},
      {"UTF-16 LE", std::string("\xFF\xFE" "a\0\xE7\0\xAC\x20\r\0\n\0", 12), "a\xE7\x80\r\n"},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\xE7", 6), "a\xE7"},
      {"UTF-16 par substituto", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "?"},
      {"vazio", "", ""},
  };
  // A mark is removed and the rest becomes Windows-1252: E2 82 AC in UTF-8 and AC 20 in UTF-16 LE
  // both give byte 80, the euro sign. What the page lacks becomes one "?", a surrogate pair
  // included.
  for (const auto& c : casos) EXPECT_EQ(decodificarTextoArquivo(c.bytes), c.texto) << c.caso;
}

TEST(TextoArquivo, NomeDoSistemaDeArquivosEmWindows1252OuEscapado) {
  const struct {
    const char* caso;
    std::string nome, texto;
  } casos[] = {
      {"ASCII", "a b/c?.SPEDQV", "a b/c?.SPEDQV"},
      {"acentos e euro", "/dados/a\xC3\xA7\xC3\xA3o \xE2\x82\xAC.SPEDQV", "/dados/a\xE7\xE3o \x80.SPEDQV"},
      {"fora da página, inteiro", "a\xC5\x82" "b\xF0\x9F\x98\x80", "a\\xC5\\x82b\\xF0\\x9F\\x98\\x80"},
      {"controle C1", "\xC2\x85", "\\xC2\\x85"},
      {"bytes Windows-1252", "Relat\xF3rio", "Relat\\xF3rio"},
      {"cortado no fim", "a\xC3", "a\\xC3"},
      {"longo demais", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
      {"substituto", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"continuação solta", "\x80\xA9", "\\x80\\xA9"},
      {"vazio", "", ""},
  };
  // A name that is not valid UTF-8, or has characters outside the page, keeps its ASCII and shows
  // the other bytes as text: a lone F3 becomes the four characters \xF3. Overlong forms,
  // surrogates and C1 controls are escaped too.
  for (const auto& c : casos) EXPECT_EQ(nomeArquivoAnsi(c.nome), c.texto) << c.caso;
}

}  // namespace
