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

std::string chaveAliquota(double aliquota) {
  // Through six decimals first, as the rate texts are read: 17.4999999 and 17.5 are one rate.
  return valorParaTexto(converterEmDouble(formatarFixo(aliquota, 6)));
}

int32_t lerInteiroEstrito(const std::string& texto) {
  int32_t valor = 0;
  if (!lerInteiro32(texto, valor)) throw Exception("'" + texto + "' não é um valor inteiro válido.");
  return valor;
}
