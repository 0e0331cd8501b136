/*
 * Cuts an amount's text by dropping decimals only: at width 5, "1234,56" gives "1234" and "123456"
 * is refused.
 */
#include "TextoFixo1.h"

bool textoNumericoNaLargura(const std::string& texto, size_t largura, std::string& saida) {
  size_t separador = texto.find_first_of(".,");
  size_t inteiros = separador == std::string::npos ? texto.size() : separador;
  if (inteiros > largura) return false;
  std::string cortado = texto.substr(0, largura);
  if (cortado.size() == inteiros + 1) cortado.pop_back();  // nothing after the separator
  saida = cortado;
  return true;
}
