/*
 * Builds the lines of the test purchase that the sale and SPED variants start from. Header and
 * document lines come from number-to-value maps through montarLinha or are written out as
 * literals.
 */
#include "ArquivoCompra.h"

std::string montarLinha(const std::string& codigo, int campos, const TValoresPorNumero& valores) {
  std::string linha = "|" + codigo + "|";
  auto valor = [&valores](int n) {
    auto it = valores.find(n);
    return it == valores.end() ? std::string() : it->second;
  };
  for (int n = 2; n <= campos; ++n) linha += valor(n) + "|";
  int ultimo = valores.empty() ? 0 : valores.rbegin()->first;
  // Field 1000 takes the marker whatever the map holds for it. The highest number present sets the
  // length, even with an empty value: the 1035 entry of c100 gives 36 fields here, 1000 to 1035,
  // while a map ending below 1000 adds none.
  for (int n = 1000; n <= ultimo; ++n) linha += (n == 1000 ? std::string("_SPED_QV_") : valor(n)) + "|";
  return linha;
}

std::vector<std::string> arquivoCompra() {
  TValoresPorNumero c100 = {{2, "0"},        {3, "1"},        {4, "P001"},   {5, "55"},     {6, "00"},
                        {7, "1"},        {8, "123"},      {9, "35230112345678000195550010000001231123456789"},
                        {10, "05012023"}, {11, "06012023"}, {12, "100,00"}, {13, "0"},  {16, "100,00"},
                        {17, "9"},       {1001, "12"},    {1004, "1102"}, {1006, "1"}, {1008, "0"},
                        {1012, "0"},     {1013, "2"},     {1019, "0"},    {1020, "0"}, {1021, "0"},
                        {1024, "0"},     {1025, "0"},     {1026, "0"},    {1035, ""}};
  // Assignment overwrites, so 16 and 17, which already have values, are left out of this list.
  for (int n : {14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) c100[n] = "0,00";
  TValoresPorNumero c170 = {{2, "1"},      {3, "A1"},     {5, "1,00000"}, {6, "UN"},      {7, "100,00"},
                        {9, "0"},      {10, "000"},   {11, "1102"},   {13, "100,00"}, {14, "17,00"},
                        {15, "17,00"}, {25, "01"},    {31, "01"},     {1001, "01"},   {1004, "99"}};
  // The closing line counts itself: six lines before it make 7. A line added here needs that
  // literal changed too.
  return {
      "|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|ID-1|",
      "|0150|P001|Fornecedor|1058|12345678000195|||4205407||Rua A|10||Centro|_SPED_QV_|||SC|||||||",
      "|0190|UN|Unidade|",
      "|0200|A1|Refrigerante 2L|7891234567895||UN|00|22021000||||||_SPED_QV_|5|12|Marca X|1|101|1|1,500000|0|"
      "10,00|0,00|0|5102|0,00|5,00|0107|01234|1|1,000|2000|",
      montarLinha("C100", 29, c100),
      montarLinha("C170", 38, c170),
      "|9999|7|",
  };
}
