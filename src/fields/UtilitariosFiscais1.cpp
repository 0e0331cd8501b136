/*
 * Translates fiscal codes through constant tables and checks accounting codes by their check
 * digit. Current CFOPs are mapped onto old ones by binary search over sorted runs, whose shape is
 * verified at compile time, while models and species go through one shared linear lookup. A
 * document model is first turned into a species, which then selects an abbreviation or a record
 * code. In the table conversions 0 or an empty text stands for "not found", so callers must be
 * ready for it. The functions share no mutable state and can be called in any order.
 */
#include "UtilitariosFiscais1.h"

#include <algorithm>
#include <iterator>

#include "Numeros1.h"

namespace {

// A run of current CFOPs [de, ate]: onto one old code when antigoDe equals
// antigoAte, else one by one onto antigoDe, antigoDe + 1 ... antigoAte.
struct FaixaCfop {
  // Both ends are inclusive. {1100, 1102, 110, 112} takes 1101 to 111, whereas {1124, 1125, 113,
  // 113} takes both of its codes to 113.
  uint16_t de, ate, antigoDe, antigoAte;
};

// The order by de is what the binary search in converterCfopAntigo relies on, so a new run has to
// be inserted in its place, not appended. Codes that fall between runs, such as 1103, are
// deliberately absent from the mapping and convert to 0.
constexpr FaixaCfop kFaixasCfop[] = {
    // Entries within the state.
    {1000, 1000, 100, 100}, {1100, 1102, 110, 112}, {1111, 1111, 111, 111}, {1113, 1113, 112, 112},
    {1116, 1117, 111, 112}, {1118, 1118, 112, 112}, {1120, 1121, 111, 112}, {1122, 1122, 111, 111},
    {1124, 1125, 113, 113}, {1126, 1126, 114, 114}, {1128, 1128, 114, 114}, {1131, 1132, 115, 115},
    {1135, 1135, 115, 115}, {1150, 1154, 120, 124}, {1159, 1159, 129, 129}, {1200, 1202, 130, 132},
    {1203, 1205, 131, 133}, {1206, 1207, 133, 134}, {1208, 1209, 121, 122}, {1213, 1214, 135, 135},
    {1250, 1254, 140, 144}, {1255, 1257, 144, 146}, {1300, 1305, 150, 155}, {1306, 1306, 152, 152},
    {1350, 1355, 160, 165}, {1356, 1356, 162, 162}, {1360, 1360, 166, 166}, {1400, 1401, 170, 171},
    {1403, 1403, 172, 172}, {1406, 1411, 173, 178}, {1414, 1415, 196, 196}, {1450, 1456, 180, 186},
    {1500, 1501, 185, 186}, {1503, 1506, 186, 186}, {1550, 1552, 190, 192}, {1553, 1555, 199, 199},
    {1556, 1557, 197, 198}, {1600, 1600, 190, 190}, {1601, 1602, 199, 199}, {1603, 1603, 179, 179},
    {1604, 1604, 191, 191}, {1605, 1605, 199, 199}, {1650, 1652, 110, 112}, {1653, 1653, 197, 197},
    {1657, 1658, 121, 121}, {1659, 1659, 122, 122}, {1660, 1662, 131, 131}, {1663, 1664, 199, 199},
    {1900, 1900, 190, 190}, {1901, 1902, 193, 194}, {1903, 1904, 194, 195}, {1905, 1926, 199, 199},
    {1931, 1932, 161, 161}, {1933, 1934, 199, 199}, {1949, 1949, 199, 199},
    // Entries from other states.
    {2000, 2000, 200, 200}, {2100, 2102, 210, 212}, {2111, 2111, 211, 211}, {2113, 2113, 212, 212},
    {2116, 2117, 211, 212}, {2118, 2118, 212, 212}, {2120, 2121, 211, 212}, {2122, 2122, 211, 211},
    {2124, 2125, 213, 213}, {2126, 2126, 214, 214}, {2128, 2128, 214, 214}, {2131, 2132, 215, 215},
    {2135, 2135, 215, 215}, {2150, 2154, 220, 224}, {2200, 2202, 230, 232}, {2203, 2205, 231, 233},
    {2206, 2207, 233, 234}, {2208, 2209, 235, 235}, {2213, 2214, 236, 236}, {2250, 2254, 240, 244},
    {2255, 2257, 244, 246}, {2300, 2305, 250, 255}, {2306, 2306, 252, 252}, {2350, 2355, 260, 265},
    {2356, 2356, 262, 262}, {2400, 2401, 270, 271}, {2403, 2403, 272, 272}, {2406, 2411, 273, 278},
    {2414, 2415, 296, 296}, {2453, 2456, 283, 286}, {2500, 2501, 285, 286}, {2503, 2506, 286, 286},
    {2550, 2552, 290, 292}, {2553, 2555, 299, 299}, {2556, 2557, 297, 298}, {2600, 2600, 290, 290},
    {2603, 2603, 279, 279}, {2650, 2652, 210, 212}, {2653, 2653, 297, 297}, {2658, 2658, 221, 221},
    {2659, 2659, 222, 222}, {2660, 2662, 231, 231}, {2663, 2664, 299, 299}, {2900, 2900, 290, 290},
    {2901, 2902, 293, 294}, {2903, 2904, 294, 295}, {2905, 2925, 299, 299}, {2931, 2932, 261, 261},
    {2933, 2934, 299, 299}, {2949, 2949, 299, 299},
    // Entries from abroad.
    {3000, 3000, 300, 300}, {3100, 3102, 310, 312}, {3126, 3126, 313, 313}, {3127, 3127, 311, 311},
    {3128, 3128, 313, 313}, {3200, 3202, 320, 322}, {3205, 3206, 323, 323}, {3207, 3207, 324, 324},
    {3211, 3211, 321, 321}, {3250, 3251, 330, 331}, {3300, 3301, 340, 341}, {3350, 3354, 350, 354},
    {3355, 3356, 352, 352}, {3500, 3500, 390, 390}, {3503, 3503, 399, 399}, {3550, 3551, 390, 391},
    {3553, 3553, 399, 399}, {3556, 3556, 397, 397}, {3650, 3652, 310, 312}, {3653, 3653, 397, 397},
    {3900, 3900, 390, 390}, {3930, 3930, 399, 399}, {3949, 3949, 399, 399},
    // Exits within the state.
    {5000, 5000, 500, 500}, {5100, 5102, 510, 512}, {5103, 5106, 514, 517}, {5109, 5110, 511, 512},
    {5111, 5112, 511, 512}, {5113, 5114, 511, 512}, {5115, 5115, 512, 512}, {5116, 5117, 511, 512},
    {5118, 5119, 511, 512}, {5120, 5120, 512, 512}, {5122, 5124, 511, 513}, {5125, 5125, 513, 513},
    {5129, 5129, 514, 514}, {5131, 5132, 514, 514}, {5150, 5153, 520, 523}, {5155, 5156, 525, 526},
    {5159, 5160, 529, 529}, {5200, 5202, 530, 532}, {5205, 5206, 533, 533}, {5207, 5207, 534, 534},
    {5208, 5209, 521, 522}, {5210, 5210, 533, 533}, {5213, 5215, 535, 535}, {5250, 5253, 540, 543},
    {5254, 5255, 543, 543}, {5256, 5256, 544, 544}, {5257, 5257, 546, 546}, {5258, 5258, 545, 545},
    {5300, 5302, 550, 552}, {5303, 5306, 552, 552}, {5307, 5307, 553, 553}, {5350, 5352, 560, 562},
    {5353, 5356, 562, 562}, {5357, 5357, 563, 563}, {5359, 5359, 561, 561}, {5360, 5360, 566, 566},
    {5400, 5401, 570, 571}, {5402, 5402, 571, 571}, {5403, 5403, 573, 573}, {5405, 5405, 573, 573},
    {5408, 5411, 575, 578}, {5412, 5413, 595, 595}, {5414, 5415, 597, 597}, {5450, 5452, 580, 582},
    {5453, 5454, 582, 583}, {5455, 5456, 583, 583}, {5500, 5502, 585, 587}, {5503, 5503, 589, 589},
    {5504, 5505, 586, 587}, {5550, 5552, 590, 592}, {5553, 5553, 595, 595}, {5554, 5555, 599, 599},
    {5556, 5556, 595, 595}, {5557, 5557, 592, 592}, {5600, 5600, 590, 590}, {5601, 5602, 599, 599},
    {5603, 5603, 579, 579}, {5605, 5606, 599, 599}, {5650, 5651, 510, 511}, {5652, 5653, 511, 511},
    {5654, 5656, 512, 512}, {5657, 5657, 522, 522}, {5658, 5659, 521, 522}, {5660, 5661, 531, 532},
    {5662, 5666, 599, 599}, {5667, 5667, 512, 512}, {5900, 5900, 590, 590}, {5901, 5902, 593, 594},
    {5903, 5903, 594, 594}, {5904, 5904, 596, 596}, {5905, 5929, 599, 599}, {5931, 5931, 599, 599},
    {5932, 5932, 562, 562}, {5933, 5934, 599, 599}, {5949, 5949, 599, 599},
    // Exits to other states.
    {6000, 6000, 600, 600}, {6100, 6102, 610, 612}, {6103, 6106, 614, 617}, {6107, 6108, 618, 619},
    {6109, 6110, 611, 612}, {6111, 6112, 611, 612}, {6113, 6114, 611, 612}, {6115, 6115, 612, 612},
    {6116, 6117, 611, 612}, {6118, 6119, 611, 612}, {6120, 6120, 612, 612}, {6122, 6124, 611, 613},
    {6125, 6125, 613, 613}, {6129, 6129, 619, 619}, {6131, 6132, 627, 627}, {6150, 6153, 620, 623},
    {6155, 6156, 625, 626}, {6200, 6202, 630, 632}, {6205, 6206, 633, 633}, {6207, 6207, 634, 634},
    {6208, 6209, 635, 635}, {6210, 6210, 633, 633}, {6214, 6215, 636, 636}, {6250, 6253, 640, 643},
    {6254, 6255, 643, 643}, {6256, 6256, 644, 644}, {6257, 6257, 646, 646}, {6258, 6258, 645, 645},
    {6300, 6302, 650, 652}, {6303, 6306, 652, 652}, {6307, 6307, 653, 653}, {6350, 6352, 660, 662},
    {6353, 6356, 662, 662}, {6357, 6357, 663, 663}, {6359, 6359, 661, 661}, {6360, 6360, 662, 662},
    {6400, 6401, 670, 671}, {6402, 6402, 671, 671}, {6403, 6404, 672, 673}, {6408, 6411, 675, 678},
    {6412, 6413, 695, 695}, {6414, 6415, 697, 697}, {6500, 6502, 685, 687}, {6503, 6503, 689, 689},
    {6504, 6505, 686, 687}, {6550, 6552, 690, 692}, {6553, 6553, 695, 695}, {6554, 6555, 699, 699},
    {6556, 6556, 695, 695}, {6557, 6557, 699, 699}, {6600, 6600, 690, 690}, {6603, 6603, 679, 679},
    {6650, 6651, 610, 611}, {6652, 6653, 611, 611}, {6654, 6656, 612, 612}, {6657, 6657, 612, 612},
    {6658, 6659, 621, 622}, {6660, 6661, 631, 632}, {6662, 6666, 699, 699}, {6667, 6667, 612, 612},
    {6900, 6900, 690, 690}, {6901, 6902, 693, 694}, {6903, 6903, 694, 694}, {6904, 6904, 696, 696},
    {6905, 6925, 699, 699}, {6929, 6929, 699, 699}, {6931, 6931, 699, 699}, {6932, 6932, 662, 662},
    {6933, 6934, 699, 699}, {6949, 6949, 699, 699},
    // Exits abroad.
    {7000, 7000, 700, 700}, {7100, 7102, 710, 712}, {7105, 7106, 716, 717}, {7127, 7127, 711, 711},
    {7200, 7202, 730, 732}, {7205, 7206, 733, 733}, {7207, 7207, 734, 734}, {7210, 7210, 733, 733},
    {7211, 7211, 731, 731}, {7250, 7251, 740, 741}, {7300, 7301, 750, 751}, {7350, 7350, 760, 760},
    {7358, 7358, 761, 761}, {7500, 7501, 799, 799}, {7550, 7550, 790, 790}, {7551, 7551, 799, 799},
    {7553, 7553, 799, 799}, {7556, 7556, 799, 799}, {7650, 7651, 710, 711}, {7654, 7654, 712, 712},
    {7667, 7667, 712, 712}, {7900, 7900, 790, 790}, {7930, 7930, 799, 799}, {7949, 7949, 799, 799},
};

// Sorted, disjoint, one-by-one runs of equal length, 664 codes in all.
constexpr bool faixasCfopCoerentes() {
  // Evaluated by the static_assert below, so a bad edit of the table stops the build instead of
  // giving wrong codes at run time.
  uint32_t total = 0;
  for (size_t i = 0; i < std::size(kFaixasCfop); ++i) {
    const FaixaCfop& f = kFaixasCfop[i];
    if (f.de > f.ate) return false;
    // Comparing neighbours is enough: with each run ordered in itself, this makes the whole table
    // ascending and free of overlaps.
    if (i > 0 && kFaixasCfop[i - 1].ate >= f.de) return false;
    // The uint16_t operands are promoted to int, so an old range written backwards gives a
    // negative difference and fails here as well.
    if (f.antigoDe != f.antigoAte && f.antigoAte - f.antigoDe != f.ate - f.de) return false;
    total += f.ate - f.de + 1u;
  }
  // Adding, removing or widening a run changes the sum, so this number must be updated along with
  // the table. It catches a dropped line or a mistyped limit that leaves the order intact.
  return total == 664;
}
static_assert(faixasCfopCoerentes(), "CFOP runs out of order, overlapping or miscounted");

struct ModeloEspecie {
  const char* chave;
  uint16_t especie;
};

// The keys are text because some contain letters, and they must match exactly: "01" is found, "1"
// is not. Two models may share a species, as "09" and "59" do with 8, so the mapping cannot be
// reversed.
constexpr ModeloEspecie kModelos[] = {
    {"01", 1},  {"02", 2},  {"2D", 61}, {"2E", 58}, {"04", 3},  {"06", 5},  {"07", 6},
    {"08", 7},  {"09", 8},  {"10", 9},  {"11", 14}, {"13", 10}, {"14", 11}, {"15", 12},
    {"18", 13}, {"21", 15}, {"22", 16}, {"26", 17}, {"28", 18}, {"29", 19}, {"30", 62},
    {"55", 55}, {"57", 57}, {"59", 8},  {"63", 63}, {"65", 65}, {"66", 66}, {"67", 67},
};

struct SiglaEspecie {
  int32_t chave;
  const char* sigla;
};

// Species 0 has a row of its own. Since converterModeloEmEspecie returns 0 for an unknown model,
// passing that result on yields "NGRM" and not an empty text. Several species share one
// abbreviation, for example 58, 61 and 62.
constexpr SiglaEspecie kSiglas[] = {
    {1, "NF"},     {2, "NF"},     {58, "CF"},    {61, "CF"},    {62, "CF"},    {4, "NE"},
    {99, "NFS"},   {91, "NFSe"},  {3, "NFPR"},   {5, "NFCEE"},  {6, "NFSTR"},  {7, "CTRC"},
    {0, "NGRM"},   {8, "CTAQC"},  {9, "CTAC"},   {10, "BIPR"},  {11, "BIPA"},  {12, "BIPNB"},
    {13, "RMD"},   {14, "CTFC"},  {15, "NFSC"},  {16, "NFSTC"}, {17, "CTMMC"}, {18, "NFCFG"},
    {19, "NFCA"},  {55, "NFe"},   {57, "CTe"},   {63, "BPe"},   {65, "NFCE"},  {66, "NF3e"},
    {67, "CTeOS"},
};

// The species codes of the record files: in general, in sales records and in
// purchase records. A species missing here has code 0 everywhere.
struct CodigoEspecie {
  int32_t chave;
  uint16_t geral, saida, entrada;
};

// The columns can differ for one species: 7 is 8 in general and in purchases but 97 in sales, and
// 4 has a code in purchases alone. Species 62, which model "30" produces, has no row and so gets 0
// from all three conversions.
constexpr CodigoEspecie kCodigosEspecie[] = {
    {1, 1, 1, 1},     {2, 0, 2, 0},     {4, 0, 0, 3},     {5, 6, 6, 6},     {6, 7, 7, 7},
    {7, 8, 97, 8},    {8, 9, 9, 9},     {9, 10, 10, 10},  {10, 0, 13, 0},   {11, 0, 14, 0},
    {12, 0, 15, 0},   {13, 0, 18, 0},   {14, 0, 0, 11},   {15, 21, 21, 21}, {16, 22, 22, 22},
    {17, 26, 26, 26}, {18, 28, 28, 28}, {19, 29, 29, 29}, {55, 55, 55, 55}, {57, 57, 57, 57},
    {63, 63, 63, 63}, {65, 65, 65, 65}, {66, 66, 66, 66}, {67, 67, 67, 67}, {91, 91, 91, 91},
    {58, 0, 96, 0},   {60, 0, 98, 0},   {61, 0, 99, 0},   {99, 0, 90, 99},
};

// Works for any row type with a member called chave and returns the first match, so a repeated key
// further down would never be reached. The pointer refers to a row of the table itself and is null
// when nothing matches. Text keys must be passed as std::string, as here: two const char* would be
// compared by address, not by content.
template <typename Linha, size_t N, typename Chave>
const Linha* procurar(const Linha (&tabela)[N], const Chave& chave) {
  for (const Linha& linha : tabela)
    if (linha.chave == chave) return &linha;
  return nullptr;
}

// Ranges of the three digits after a CFOP's first that mark a return.
struct Intervalo {
  // Both limits belong to the interval; a single value is written with de equal to ate.
  int32_t de, ate;
};

constexpr Intervalo kDevolucaoSempre[] = {{553, 553}, {660, 662}, {918, 919}};
// Entries and exits need separate lists because the same ending can differ in meaning by
// direction: 210 marks a return in 5210 but not in 1210, and 504 in 1504 but not in 5504.
constexpr Intervalo kDevolucaoEntrada[] = {{201, 209}, {410, 411}, {503, 506}};
constexpr Intervalo kDevolucaoSaida[] = {{201, 210}, {410, 413}, {503, 503}, {555, 556}, {921, 921}};
constexpr int32_t kPrimeiraCfopSaida = 5000;

template <size_t N>
bool contem(const Intervalo (&intervalos)[N], int32_t valor) {
  return std::any_of(std::begin(intervalos), std::end(intervalos),
                     [valor](const Intervalo& i) { return valor >= i.de && valor <= i.ate; });
}

// Codes that need no check digit: one for sales only, one for purchases only.
constexpr int32_t kCodigoSoVendas = 9998;
constexpr int32_t kCodigoSoCompras = 9999;

// Weights 2, 3, 4 ... from the last character leftwards; a non-digit adds 0.
// Unsigned: an absurdly long code wraps instead of overflowing.
int32_t digitoModulo11(const std::string& resto) {
  // The weights keep growing past 9 and do not start over, and a non-digit still uses up its
  // weight. For "1234" the sum is 4x2 + 3x3 + 2x4 + 1x5 = 30, 30 mod 11 is 8, and the digit is 11
  // - 8 = 3.
  uint32_t soma = 0;
  uint32_t peso = 2;
  for (auto it = resto.rbegin(); it != resto.rend(); ++it, ++peso)
    if (*it >= '0' && *it <= '9') soma += static_cast<uint32_t>(*it - '0') * peso;
  const uint32_t digito = 11 - soma % 11;
  // A remainder of 0 gives 11 and a remainder of 1 gives 10; neither fits in one digit, so both
  // become 0.
  return digito >= 10 ? 0 : static_cast<int32_t>(digito);
}

// (13 x r) mod 9 in 32-bit signed arithmetic: the product wraps as two's
// complement (done in unsigned), and a negative product keeps its sign.
int32_t digitoModulo9(int32_t resto) {
  // 1234 gives 16042, whose remainder by 9 is 4. The product leaves the signed range from
  // 165191050 upwards, and multiplying as unsigned keeps that wrap from being undefined behaviour.
  const int32_t produto = static_cast<int32_t>(13u * static_cast<uint32_t>(resto));
  return produto % 9;
}

}  // namespace

// Values below 1000 are taken to be old codes already and come back unchanged, so converting twice
// does no harm.
uint16_t converterCfopAntigo(uint32_t cfop) {
  if (cfop < 1000) return static_cast<uint16_t>(cfop);
  const auto* fim = std::end(kFaixasCfop);
  // Finds the first run that starts after the code; only the run just before it can contain the
  // code. For 1205 that is {1203, 1205, 131, 133}, where the offset 2 leads to 133.
  const auto* f = std::upper_bound(std::begin(kFaixasCfop), fim, cfop,
                                   [](uint32_t c, const FaixaCfop& faixa) { return c < faixa.de; });
  // There must be a run to step back to, or the decrement would leave the table.
  if (f == std::begin(kFaixasCfop)) return 0;
  --f;
  // The code lies in a gap, as 1103 does after the run ending at 1102, or beyond the last run.
  if (cfop > f->ate) return 0;
  if (f->antigoDe == f->antigoAte) return f->antigoDe;
  return static_cast<uint16_t>(f->antigoDe + (cfop - f->de));
}

// Expects a current four-digit code. 1202 is reduced to 202 and found among the entries, and 5921
// to 921 among the exits, while 1921 is no return. An old three-digit code loses a significant
// digit here (202 becomes 2), so test before calling converterCfopAntigo.
bool ehCfopDevolucao(int32_t cfop) {
  const std::string texto = std::to_string(cfop);
  const int32_t t = texto.size() > 1 ? lerInteiro32Def(texto.substr(1, 3), 0) : 0;
  if (contem(kDevolucaoSempre, t)) return true;
  return cfop < kPrimeiraCfopSaida ? contem(kDevolucaoEntrada, t) : contem(kDevolucaoSaida, t);
}

// The origin is the first of three digits: 160 becomes 60 and 100 becomes 0. An origin of 0 has
// already vanished in the integer, so shorter values are returned as they are.
int32_t removerOrigemCst(int32_t cst) {
  const std::string texto = std::to_string(cst);
  return texto.size() == 3 ? lerInteiro32Def(texto.substr(1), 0) : cst;
}

uint16_t converterModeloEmEspecie(const std::string& modelo) {
  const ModeloEspecie* m = procurar(kModelos, modelo);
  return m ? m->especie : 0;
}

std::string obterSiglaEspecie(int32_t especie) {
  const SiglaEspecie* s = procurar(kSiglas, especie);
  return s ? s->sigla : std::string();
}

// 0 can mean either an unknown species or a known one without a general code, such as 2; the
// result does not tell them apart. The sales and purchase variants below differ only in the column
// they read.
uint16_t converterEspecie(int32_t especie) {
  const CodigoEspecie* c = procurar(kCodigosEspecie, especie);
  return c ? c->geral : 0;
}

uint16_t converterEspecieSaida(int32_t especie) {
  const CodigoEspecie* c = procurar(kCodigosEspecie, especie);
  return c ? c->saida : 0;
}

uint16_t converterEspecieEntrada(int32_t especie) {
  const CodigoEspecie* c = procurar(kCodigosEspecie, especie);
  return c ? c->entrada : 0;
}

// The two reserved codes are decided first, so the wrong side is refused even when the method asks
// for no verification. Otherwise the code is accepted when its number equals the one rebuilt from
// the remaining characters and their computed digit.
bool validarCodigoContabil(const std::string& codigo, int32_t lado, uint16_t metodo) {
  const int32_t n = lerInteiroInicial32(codigo);
  if (n == kCodigoSoVendas) return lado == kLadoVenda;
  if (n == kCodigoSoCompras) return lado == kLadoCompra;
  if (metodo == kMetodoSemVerificacao) return true;
  // The last character is the check digit; the rest is the code without it.
  const std::string resto = codigo.empty() ? std::string() : codigo.substr(0, codigo.size() - 1);
  const int32_t r = lerInteiroInicial32(resto);
  // Any method other than the two named constants falls to modulo 9. Modulo 11 works on the
  // characters and modulo 9 on the number read from them, so for the rest "1234" the first accepts
  // "12343" and the second "12344".
  const int32_t digito = metodo == kMetodoModulo11 ? digitoModulo11(resto) : digitoModulo9(r);
  // Compared exactly: a code too long for 32 bits saturates when read and
  // must not match a saturated spelling by chance.
  return lerInteiroInicial64(std::to_string(r) + std::to_string(digito)) == n;
}
