// The value domains: codes, counts, order and lookup of each domain id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TCampo1.h"
#include "TextoAnsi1.h"

namespace {

// The returned pointer goes straight into a unique_ptr, so the test frees each list it asks for.
// The cast keeps only the low eight bits: 256 would silently ask for domain 0, so callers must
// stay within 0 to 255.
std::unique_ptr<TStringList> dominio(int id) {
  return std::unique_ptr<TStringList>(TCampo::MontarDominio(static_cast<uint8_t>(id)));
}

// Codes are copied in list order, so comparing the result with a vector checks the order as well
// as the contents.
std::vector<std::string> codigos(const TStringList& lista) {
  std::vector<std::string> r;
  for (int i = 0; i < lista.Count(); ++i) r.push_back(lista.Strings(i));
  return r;
}

// Number of codes of every id that has any; every other id has none.
struct Contagem {
  int id;
  int n;
};
constexpr Contagem kContagens[] = {
    {1, 2},   {2, 3},   {3, 12},  {4, 2},   {5, 9},   {6, 4},   {7, 5},   {8, 5},   {9, 5},   {10, 3},
    {11, 8},  {12, 3},  {13, 14}, {14, 7},  {15, 6},  {16, 6},  {17, 9},  {18, 5},  {19, 2},  {20, 22},
    {21, 3},  {22, 6},  {23, 3},  {24, 6},  {25, 2},  {26, 3},  {28, 3},  {29, 2},  {30, 3},  {31, 10},
    {32, 2},  {33, 7},  {34, 6},  {35, 5},  {36, 4},  {37, 9},  {38, 2},  {39, 9},  {40, 4},  {41, 3},
    {42, 4},  {43, 6},  {44, 1},  {46, 1},  {47, 1},  {48, 1},  {49, 6},  {50, 3},  {51, 13}, {52, 1},
    {55, 3},  {56, 1},  {57, 6},  {58, 11}, {59, 28}, {60, 18}, {61, 1},  {62, 13}, {63, 8},  {64, 12},
    {65, 4},  {66, 4},  {67, 7},  {68, 4},  {69, 10}, {71, 54}, {73, 6},  {74, 9},  {75, 9},  {76, 5},
    {77, 11}, {78, 35}, {79, 4},  {80, 5},  {82, 2},  {83, 3},  {84, 1},  {85, 2},  {86, 2},  {87, 4},
    {88, 2},  {89, 1},  {90, 4},  {91, 5},  {92, 4},  {93, 6},  {94, 11}, {95, 5},  {96, 28}, {97, 6},
    {98, 5},  {99, 10}, {100, 9}, {101, 8}};

// An id missing from the table, such as 27, is expected to be empty. A domain that gains its first
// codes therefore fails the count test until a row is added for it.
int contagemEsperada(int id) {
  for (const Contagem& c : kContagens)
    if (c.id == id) return c.n;
  return 0;
}

TEST(Dominios, EveryIdHasItsCountSortedWithoutRepeats) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int id = 0; id <= 255; ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    auto lista = dominio(id);
    // A null list must stop the test here, since the checks below dereference it.
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Count(), contagemEsperada(id));
    EXPECT_TRUE(lista->Sorted());
    EXPECT_FALSE(lista->CaseSensitive());
    EXPECT_EQ(lista->Duplicates(), TDuplicates::dupIgnore);
    // Strictly ascending neighbours rule out repeats anywhere in the list, not only side by side.
    // Starting at 1 leaves empty and one-code lists with no pair to compare.
    for (int i = 1; i < lista->Count(); ++i)
      EXPECT_LT(compararTextoAnsi(lista->Strings(i - 1), lista->Strings(i)), 0)
          << lista->Strings(i - 1) << " / " << lista->Strings(i);
  }
}

TEST(Dominios, IdsInsideTheRangeWithoutCodesAreEmpty) {
  // These ids fall in the gaps of kContagens and at both ends of the range. They are written out
  // so that a wrong row added to the table can't hide a domain that should be empty.
  for (int id : {0, 27, 45, 53, 54, 70, 72, 81, 102, 255}) EXPECT_EQ(dominio(id)->Count(), 0) << id;
}

TEST(Dominios, CodesAreExactAndSorted) {
  struct Caso {
    int id;
    std::vector<std::string> codigos;
  };
  // The order is that of text, not of numbers: in domain 60 "13" comes before "3" because '1'
  // sorts before '3', and in domain 78 "1B" follows "18" because digits sort before letters.
  const Caso casos[] = {
      {2, {"A", "B", "C"}},
      {19, {"N", "S"}},
      {61, {"_SPED_QV_"}},
      {60, {"03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "3", "4", "5", "6", "7", "8", "9"}},
      {59, {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
            "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}},
      {73, {"01", "04", "1B", "55", "65", "NG"}},
      {78, {"01", "02", "04", "06", "07", "08", "09", "10", "11", "13", "14", "15", "16", "17", "18", "1B", "20", "21",
            "22", "23", "24", "25", "26", "27", "28", "29", "2D", "2E", "30", "55", "57", "59", "60", "65", "8B"}},
  };
  // The temporary list lives until the end of the full expression, long enough for codigos to copy
  // its strings.
  for (const Caso& c : casos) EXPECT_EQ(codigos(*dominio(c.id)), c.codigos) << "id " << c.id;
}

TEST(Dominios, LookupIsWholeCodeIgnoringCase) {
  struct Caso {
    int id;
    const char* valor;
    bool achado;
  };
  // The misses show that nothing is trimmed, padded or read as a number: domain 3 holds "00" but
  // not "0", "001" or " 00". Only case is ignored, so "8b" finds "8B".
  const Caso casos[] = {
      {19, "S", true},   {19, "s", true},    {19, "n", true},   {19, "SIM", false}, {19, "", false},
      {3, "00", true},   {3, "05", true},    {3, "10", true},   {3, "99", true},    {3, "0", false},
      {3, "11", false},  {3, "001", false},  {3, " 00", false}, {1, "0", true},     {1, "00", false},
      {60, "3", true},   {60, "03", true},   {60, "003", false}, {78, "8b", true},  {78, "2d", true},
      {78, "2F", false}, {59, "sp", true},   {59, "Ex", true},  {59, "XX", false},  {61, "_sped_qv_", true},
      {72, "0", false},
  };
  for (const Caso& c : casos) {
    int indice = 0;
    // Only the found flag is compared; the position that Find may leave in indice is not checked.
    EXPECT_EQ(dominio(c.id)->Find(c.valor, indice), c.achado) << "id " << c.id << " valor '" << c.valor << "'";
  }
}

}  // namespace
