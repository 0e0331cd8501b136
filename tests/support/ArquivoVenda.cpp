/*
 * Derives the sale and the SPED variants from the lines of arquivoCompra, so a change to that
 * purchase reaches them all. The sale is made by editing text in place. The SPED variants drop the
 * closing line, insert registers behind their parents, rebuild the item line from its layout and
 * close with a fresh count.
 */
#include "ArquivoVenda.h"

#include <algorithm>

#include "ArquivoCompra.h"
#include "LinhaRegistro.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"

namespace {

// Inserts the lines after the first line of the register.
void inserirDepois(std::vector<std::string>& linhas, const std::string& codigo, std::vector<std::string> novas) {
  // The bars on both sides make the whole code match, at the start of the line only. The register
  // must be present, because the insertion point is one past the line found.
  auto it = std::find_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.rfind("|" + codigo + "|", 0) == 0; });
  linhas.insert(it + 1, novas.begin(), novas.end());
}

}  // namespace

std::vector<std::string> arquivoVenda() {
  auto linhas = arquivoCompra();
  for (std::string& l : linhas) {
    // The prefix is 10 characters long and spans the code and fields 2 and 3, which the
    // replacement swaps from 0 and 1 to 1 and 0.
    if (l.rfind("|C100|0|1|", 0) == 0) {
      l.replace(0, 10, "|C100|1|0|");
      // The 14 digits of the CNPJ follow the first six of the key, 352301. The replacement has the
      // same length, so the digits after it keep their places.
      const size_t cnpj = l.find("3523011234567800019555");
      if (cnpj != std::string::npos) l.replace(cnpj + 6, 14, "11222333000181");
    }
    // The search can resume at p because the text there now reads 5102 and no longer matches.
    // Starting at p also lets the closing bar serve as the opening bar of a neighbouring field.
    for (size_t p = l.find("|1102|"); p != std::string::npos; p = l.find("|1102|", p)) l.replace(p, 6, "|5102|");
  }
  return linhas;
}

std::vector<std::string> compraSped() {
  auto linhas = arquivoCompra();
  // The old closing line goes first, so that its count of 7 does not stay in the file and the last
  // line can be written anew.
  linhas.pop_back();
  inserirDepois(linhas, "0200", {linha(kLeiauteQV0450, {{"COD_INF", "I1"}, {"TXT", "Informacao"}}),
                  linha(kLeiauteQV0460, {{"COD_OBS", "O1"}, {"TXT", "Mercadoria conferida"}})});
  // These go directly behind C100 and so before its C170, in the order listed.
  inserirDepois(linhas, "C100", {linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto"}}),
                  linha(kLeiauteQVC113, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P001"},
                                         {"COD_MOD", "01"}, {"SER", "2"}, {"NUM_DOC", "77"}, {"DT_DOC", "02012023"}}),
                  linha(kLeiauteQVC120, {{"COD_DOC_IMP", "0"}, {"NUM_DOC_IMP", "DI-1"}, {"PIS_IMP", "1,00"},
                                         {"COFINS_IMP", "2,00"}, {"IDE_QV", "_SPED_QV_"}})});
  // The SPED item checks: a purchase with credit and a framing of purchases.
  for (std::string& l : linhas)
    if (l.rfind("|C170|", 0) == 0)
      l = linha(kLeiauteQVC170, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "1,00000"}, {"UNID", "UN"},
                                 {"VL_ITEM", "100,00"}, {"IND_MOV", "0"}, {"CST_ICMS", "000"}, {"CFOP", "1102"},
                                 {"VL_BC_ICMS", "100,00"}, {"ALIQ_ICMS", "17,00"}, {"VL_ICMS", "17,00"},
                                 {"CST_PIS", "50"}, {"CST_COFINS", "50"}, {"ENQ_PIS_COFINS", "41"},
                                 {"TIP_PROD_PIS_COFINS", "99"}});
  inserirDepois(linhas, "C170", {linha(kLeiauteQVC171, {{"NUM_TANQUE", "T1"}, {"QTDE", "1"}}),
                  linha(kLeiauteQVC195, {{"COD_OBS", "O1"}, {"TXT_COMPL", "ABC"}})});
  // The added 1 is the closing line itself: six lines kept, then two, three and two inserted make
  // 13, so 14 is written.
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}

std::vector<std::string> vendaSped() {
  auto linhas = arquivoVenda();
  linhas.pop_back();
  inserirDepois(linhas, "0200", {linha(kLeiauteQV0450, {{"COD_INF", "I1"}, {"TXT", "Informacao"}}),
                  linha(kLeiauteQV0460, {{"COD_OBS", "O1"}, {"TXT", "Mercadoria entregue"}})});
  inserirDepois(linhas, "C100", {linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto"}})});
  // The whole item line is replaced, which discards the CFOP already changed by arquivoVenda. That
  // is why 5102 is given again here; fields not named come out empty.
  for (std::string& l : linhas)
    if (l.rfind("|C170|", 0) == 0)
      l = linha(kLeiauteQVC170, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "1,00000"}, {"UNID", "UN"},
                                 {"VL_ITEM", "100,00"}, {"IND_MOV", "0"}, {"CST_ICMS", "000"}, {"CFOP", "5102"},
                                 {"VL_BC_ICMS", "100,00"}, {"ALIQ_ICMS", "17,00"}, {"VL_ICMS", "17,00"},
                                 {"CST_PIS", "01"}, {"CST_COFINS", "01"}, {"ENQ_PIS_COFINS", "01"},
                                 {"TIP_PROD_PIS_COFINS", "99"}});
  inserirDepois(linhas, "C170", {linha(kLeiauteQVC195, {{"COD_OBS", "O1"}, {"TXT_COMPL", "ABC"}})});
  // Six lines kept and four inserted make 10, so the closing line says 11.
  linhas.push_back("|9999|" + std::to_string(linhas.size() + 1) + "|");
  return linhas;
}
