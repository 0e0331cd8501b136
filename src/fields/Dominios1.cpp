// The value domains of the layouts: the allowed codes of each domain id.
#include <array>
#include <memory>
#include <string_view>

#include "TCampo1.h"

namespace {

// One row ties a domain id to its codes, packed into one literal that MontarDominio splits. Codes
// are text, so leading zeros count: domain 60 lists both "3" and "03". A blank cannot be part of a
// code.
struct TCodigosDominio {
  uint8_t id;
  // The codes in insertion order, one blank between codes.
  const char* codigos;
};

// Ids absent here (0, 27, 45, 53, 54, 70, 72, 81 and from 102 on) have no codes.
constexpr TCodigosDominio kDominios[] = {
    {1, "0 1"},
    {2, "A B C"},
    {3, "00 01 02 03 04 05 06 07 08 09 10 99"},
    {4, "1 2"},
    {5, "01 02 03 04 05 06 07 08 09"},
    {6, "0 1 2 9"},
    {7, "0 1 2 3 9"},
    {8, "00 01 02 03 99"},
    {9, "0 1 2 3 4"},
    {10, "0 1 2"},
    {11, "01 02 03 04 05 06 07 08"},
    {12, "1 2 3"},
    {13, "01 02 03 04 05 06 07 08 09 10 11 12 13 14"},
    {14, "0 1 2 3 4 5 9"},
    {15, "1 2 3 4 5 6"},
    {16, "0 1 2 3 4 9"},
    {17, "SI IM IA CI MC BA AT PE OT"},
    {18, "01 02 03 04 05"},
    {19, "S N"},
    {20, "01 02 03 04 06 07 08 09 10 11 12 13 14 16 17 18 19 20 91 92 93 99"},
    {21, "01 02 03"},
    {22, "00 01 02 03 04 05"},
    {23, "3 4 5"},
    {24, "01 02 03 04 05 09"},
    {25, "A S"},
    {26, "00 01 02"},
    {28, "0 1 9"},
    {29, "00 02"},
    {30, "1 3 9"},
    {31, "0 1 2 3 4 5 6 7 8 9"},
    {32, "09 11"},
    {33, "01 02 03 04 05 06 99"},
    {34, "01 02 03 04 05 99"},
    {35, "01 02 03 04 99"},
    {36, "01 02 03 04"},
    {37, "01 02 03 04 05 06 07 08 99"},
    {38, "01 02"},
    {39, "0 1 2 3 4 5 6 7 8"},
    {40, "1 3 4 5"},
    {41, "1 2 9"},
    {42, "1 2 3 9"},
    {43, "01 03 04 05 06 99"},
    {44, "55"},
    {46, "02"},
    {47, "1"},
    {48, "0"},
    {49, "01 02 03 04 05 06"},
    {50, "00 02 99"},
    {51, "01 02 03 04 05 06 07 08 09 10 11 12 13"},
    {52, "10"},
    {55, "02 2D 2E"},
    {56, "18"},
    {57, "1 2 3 4 5 9"},
    {58, "03 04 05 06 07 08 09 10 11 12 13"},
    {59, "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO EX"},
    {60, "3 4 5 6 7 8 9 03 04 05 06 07 08 09 10 11 12 13"},
    {61, "_SPED_QV_"},
    {62, "0 1 2 3 4 5 6 7 8 9 10 11 12"},
    {63, "0 1 2 3 4 5 6 7"},
    {64, "0 3 4 5 6 7 8 9 10 11 12 13"},
    {65, "0 3 7 13"},
    {66, "0 1 2 3"},
    {67, "0 1 2 3 4 5 6"},
    {68, "0 1 2 3"},
    {69, "0 1 2 3 4 5 6 30 40 50"},
    {71, "00 01 02 03 04 05 06 07 08 10 11 12 13 14 15 16 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 40 41 42 43 44 45 46 47 48 49 50 51 52 53 60 61 62 63 64 65"},
    {73, "01 1B 04 55 65 NG"},
    {74, "00 01 02 03 04 05 06 07 08"},
    {75, "00 01 02 03 04 05 06 07 08"},
    {76, "00 01 02 03 08"},
    {77, "07 08 8B 09 10 11 26 27 57 63 67"},
    {78, "01 1B 02 2D 2E 04 06 07 08 8B 09 10 11 13 14 15 17 16 18 20 21 22 23 24 25 26 27 28 29 30 55 57 59 60 65"},
    {79, "13 14 15 16"},
    {80, "2E 13 14 15 16"},
    {82, "21 22"},
    {83, "02 2D 2E"},
    {84, "59"},
    {85, "01 55"},
    {86, "02 2D"},
    {87, "06 28 29 66"},
    {88, "06 28"},
    {89, "56"},
    {90, "01 1B 04 55"},
    {91, "00 01 06 07 08"},
    {92, "00 01 02 03"},
    {93, "0 1 2 3 4 5"},
    {94, "0 1 2 3 4 5 6 7 8 9 99"},
    {95, "1 2 3 4 9"},
    {96, "00 01 02 03 04 05 08 10 11 12 13 16 21 22 23 24 25 26 28 29 31 32 60 61 62 63 64 65"},
    {97, "0 1 2 3 4 99"},
    {98, "1 2 3 4 5"},
    {99, "1 2 3 4 5 6 7 8 9 10"},
    {100, "0 1 2 3 4 5 6 7 8"},
    {101, "0 1 2 3 4 5 6 99"},
};

const char* codigosDoDominio(uint8_t id) {
  // Rows are scanned in table order, so they need not be sorted by id; were an id repeated, its
  // first row would win.
  for (const TCodigosDominio& d : kDominios)
    if (d.id == id) return d.codigos;
  // An empty literal and not null, because MontarDominio builds a string_view from the result. An
  // id without a row therefore yields an empty list.
  return "";
}

}  // namespace

TStringList* TCampo::MontarDominio(uint8_t id) {
  // The unique_ptr owns the list until release, so an exception while codes are added does not
  // leak it.
  auto lista = std::make_unique<TStringList>(false, TDuplicates::dupIgnore);
  std::string_view resto = codigosDoDominio(id);
  while (!resto.empty()) {
    // With "00 02 99", fim is 2: "00" is added and "02 99" remains. At "99" find gives npos,
    // substr takes the whole rest, and resto becomes empty, which ends the loop. Two blanks in a
    // row would add an empty code.
    size_t fim = resto.find(' ');
    lista->Add(std::string(resto.substr(0, fim)));
    resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
  }
  lista->SetSorted(true);
  return lista.release();
}

// The static array keeps ownership, so callers must not delete the result. Its 256 slots cover
// every uint8_t: id 0 gives nullptr, id 200 an empty list.
const TStringList* TCampo::Dominio(uint8_t id) {
  // Every domain once, on first use; read-only afterwards, so shared freely.
  static const std::array<std::unique_ptr<TStringList>, 256> dominios = [] {
    std::array<std::unique_ptr<TStringList>, 256> d;
    // The counter is wider than the id because a uint8_t would wrap from 255 to 0 and never end
    // the loop. Starting at 1 leaves slot 0 null.
    for (size_t i = 1; i < d.size(); ++i) {
      d[i].reset(MontarDominio(static_cast<uint8_t>(i)));
      // Done inside the static's initialiser, which runs once even when threads arrive together,
      // so no caller sees a list before this step.
      d[i]->Indexar();
    }
    return d;
  }();
  return dominios[id].get();
}
