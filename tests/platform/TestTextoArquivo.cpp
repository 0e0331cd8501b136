// The text of an import file's bytes, by its byte-order mark.
#include <gtest/gtest.h>

#include "TextoAnsi1.h"

namespace {

TEST(TextoArquivo, MarcaDeOrdemDeBytesEscolheACodificacao) {
  const struct {
    const char* caso;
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
  for (const auto& c : casos) EXPECT_EQ(decodificarTextoArquivo(c.bytes), c.texto) << c.caso;
}

}  // namespace
