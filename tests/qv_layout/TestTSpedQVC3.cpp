/*
 * Checks the block C registers of the QV layout, where a register's standard fields may be
 * followed by extension fields numbered from 1000. A test builds a text line, hands it to a
 * register's constructor, sometimes sets the operation indicator, calls Validar with an empty list
 * and compares the findings with what the table expects. Loading happens in the constructor, so
 * field values and reference lists can be read before Validar, while findings and error flags are
 * read after it. GetCampo takes standard fields by position from 0, but a finding's number counts
 * them from 1; extension numbers are the same in both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LinhaRegistro.h"
#include "TSpedQVC3.h"

namespace {

// January 2024.
TPeriodo periodo() { return TPeriodo{20240101, 20240131}; }

// A line of n standard fields (field 1 the code, the others empty unless given
// by number), followed by the extension pieces.
std::string montar(const std::string& codigo, int n, const std::map<int, std::string>& valores,
                   const std::vector<std::string>& extras = {}) {
  // Each piece brings its own closing bar, so callers can append more text straight after the
  // result. With n = 4 and {4, "P1"} the line is "|C500|||P1|": fields 2 and 3 stay empty but keep
  // their places. A key of 1 or above n is ignored without notice.
  std::string l = "|" + codigo + "|";
  for (int i = 2; i <= n; ++i) {
    auto it = valores.find(i);
    l += (it == valores.end() ? std::string() : it->second) + "|";
  }
  for (const auto& e : extras) l += e + "|";
  return l;
}

// Keeps the order of the findings, so comparing with an empty vector demands no finding and prints
// the unexpected texts when it fails.
std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> v;
  for (auto& m : lista) v.push_back(m->GetMensagem());
  return v;
}

// The fields reported as required, by number.
std::vector<int32_t> requeridos(const TListaMensagens& lista) {
  // Matches the whole message text, so findings of other rules drop out here. A test that must
  // exclude those has to check the list's size as well.
  std::vector<int32_t> v;
  for (auto& m : lista)
    if (m->GetMensagem() == "É requerido.") v.push_back(m->GetNumeroCampo());
  return v;
}

// Drops the findings on standard fields, for tests whose sample line leaves some of those empty as
// well.
std::vector<int32_t> requeridosExtras(const TListaMensagens& lista) {
  std::vector<int32_t> v;
  for (int32_t n : requeridos(lista))
    if (n >= TReg::kPrimeiroExtra) v.push_back(n);
  return v;
}

// Eleven standard fields and no extension piece; the closing bar lets a test append the extensions
// directly.
const std::string kLinhaC300 = "|C300|02|1||1|50|05012024|150,00|0,98|4,50|3.01.01|";
// Field 7 is left out on purpose: the cancelled-bill case expects exactly that one as missing.
// Tests change fields 2 and 6 by searching for "|C500|0|" and "|06|00|", so a change to the values
// here must keep those two sequences findable.
const std::string kLinhaC500 = montar(
    "C500", 40, {{2, "0"}, {3, "1"}, {4, "P1"}, {5, "06"}, {6, "00"}, {9, "01"}, {10, "123"}, {11, "05012024"},
                 {12, "06012024"}, {13, "100,00"}, {15, "100,00"}, {32, "4205407"}});

// Compares each register's declaration with the header of its EFD counterpart: one level higher,
// the same ordinal, description and standard field count, plus the extensions. Registers that land
// on level 2 have "0000" as parent; deeper ones keep the EFD parent, which the table writes as
// nullptr.
TEST(TSpedQVC3, DeclaracaoUmNivelAcimaDoEfd) {
  TPeriodo p = periodo();
  struct Caso {
    const char* codigo;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    // Held by reference, so the header must outlive the table; the kCabecalho members used here
    // are static.
    const TCabecalhoRegistro& efd;
    int nivel;
    const char* pai;  // nullptr: the EFD parent
    int extras;
  };
  // The table's lambdas capture these lists and the period by reference, so both are declared
  // before it. The cases share the lists, and their contents are not examined in this test.
  TStringList a, b, c;
  const Caso casos[] = {
      {"C300", [&](auto& l) { return std::make_unique<TSpedQVC300>(l, &p, 1); }, TIcmsC300::kCabecalho, 2, "0000",
       6},
      {"C310", [&](auto& l) { return std::make_unique<TSpedQVC310>(l, &p, 1); }, TIcmsC310::kCabecalho, 3, nullptr,
       0},
      {"C320", [&](auto& l) { return std::make_unique<TSpedQVC320>(l, &p, 1, &a); }, TIcmsC320::kCabecalho, 3,
       nullptr, 0},
      {"C321", [&](auto& l) { return std::make_unique<TSpedQVC321>(l, &p, 1, &a, &b); }, TIcmsC321::kCabecalho, 4,
       nullptr, 0},
      {"C350", [&](auto& l) { return std::make_unique<TSpedQVC350>(l, &p, 1); }, TIcmsC350::kCabecalho, 2, "0000",
       7},
      {"C370", [&](auto& l) { return std::make_unique<TSpedQVC370>(l, &p, 1, &a, &b); }, TIcmsC370::kCabecalho, 3,
       nullptr, 9},
      {"C400", [&](auto& l) { return std::make_unique<TSpedQVC400>(l, &p, 1); }, TIcmsC400::kCabecalho, 2, "0000",
       0},
      {"C405", [&](auto& l) { return std::make_unique<TSpedQVC405>(l, &p, 1); }, TIcmsC405::kCabecalho, 3, nullptr,
       8},
      {"C420", [&](auto& l) { return std::make_unique<TSpedQVC420>(l, &p, 1); }, TIcmsC420::kCabecalho, 4, nullptr,
       0},
      {"C425", [&](auto& l) { return std::make_unique<TSpedQVC425>(l, &p, 1, &a, &b, &c); }, TIcmsC425::kCabecalho,
       5, nullptr, 10},
      {"C460", [&](auto& l) { return std::make_unique<TSpedQVC460>(l, &p, 1); }, TIcmsC460::kCabecalho, 4, nullptr,
       0},
      {"C470", [&](auto& l) { return std::make_unique<TSpedQVC470>(l, &p, 1, &a, &b); }, TIcmsC470::kCabecalho, 5,
       nullptr, 7},
      {"C500", [&](auto& l) { return std::make_unique<TSpedQVC500>(l, &p, 1, &a, &b); }, TIcmsC500::kCabecalho, 2,
       "0000", 8},
      {"C510", [&](auto& l) { return std::make_unique<TSpedQVC510>(l, &p, 1, &a, &b, &c); }, TIcmsC510::kCabecalho,
       3, nullptr, 0},
      {"C600", [&](auto& l) { return std::make_unique<TSpedQVC600>(l, &p, 1); }, TIcmsC600::kCabecalho, 2, "0000",
       7},
      {"C601", [&](auto& l) { return std::make_unique<TSpedQVC601>(l, &p, 1); }, TIcmsC601::kCabecalho, 3, nullptr,
       0},
      {"C610", [&](auto& l) { return std::make_unique<TSpedQVC610>(l, &p, 1, &a, &b); }, TIcmsC610::kCabecalho, 3,
       nullptr, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    // The line holds nothing but the code, so the values checked below come from the register's
    // type and not from loaded data.
    auto r = caso.criar(std::string("|") + caso.codigo + "|");
    EXPECT_EQ(r->GetCodigoRegistro(), caso.codigo);
    EXPECT_EQ(r->GetNivel(), caso.nivel);
    EXPECT_EQ(r->GetNivel(), caso.efd.nivel - 1);
    EXPECT_EQ(r->GetRegistroPai(), caso.pai ? caso.pai : caso.efd.pai);
    EXPECT_EQ(r->GetOrdinal(), caso.efd.ordinal);
    EXPECT_EQ(r->GetBloco(), "C");
    EXPECT_EQ(r->GetDescricao(), caso.efd.descricao);
    EXPECT_EQ(r->GetQuantidadeCampos(), caso.efd.quantidadeCampos);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), caso.extras);
    EXPECT_EQ(r->GetQuantidadeCamposLista(), caso.efd.quantidadeCampos + caso.extras);
    // Without extensions even GetCampo(1000) throws, so these lookups must be skipped.
    if (caso.extras > 0) {
      EXPECT_EQ(r->GetCampo(1000)->GetNome(), "IDE_QV");
      EXPECT_EQ(r->GetCampo(1000 + caso.extras - 1)->GetNumero(), 1000 + caso.extras - 1);
      EXPECT_EQ(r->GetCampo(1000)->GetRegistro(), caso.codigo);
    }
    // One past the last extension must throw. C300 has 6, so 1000 to 1005 exist and 1006 fails;
    // C310 has none, so 1000 itself fails.
    EXPECT_THROW(r->GetCampo(1000 + caso.extras), EListError);
  }
}

TEST(TSpedQVC3, ExtensoesCarregadasAparadas) {
  TPeriodo p = periodo();
  // The appended text carries seven pieces for six extension fields, with blanks around several of
  // them. The first piece is not the layout's mark, yet field 1000 is expected to read
  // "_SPED_QV_": a piece in that place yields the mark whatever it says.
  TSpedQVC300 c300(kLinhaC300 + " qualquer | 0101 |CC1|CC2 | 5102 |  venda balcão |a mais|", &p, 8);
  EXPECT_EQ(c300.GetNumeroLinha(), 8);
  EXPECT_EQ(c300.GetCampo(TIcmsC300::kDT_DOC)->GetValor(), "05012024");
  // Position 10 is the eleventh piece of the line, as the code itself sits at position 0.
  EXPECT_EQ(c300.GetCampo(10)->GetValor(), "3.01.01");
  const std::vector<std::string> esperados = {"_SPED_QV_", "0101", "CC1", "CC2", "5102", "venda balcão"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(c300.GetCampo(1000 + k)->GetValor(), esperados[k]) << k;
  // The piece was " 5102 " in the line; the number is read from the trimmed text.
  EXPECT_EQ(c300.GetCampo(1004)->GetValorInteiro(), 5102);
  EXPECT_EQ(c300.GetCampo(1005)->GetDescricao(), "Observações.");

  // The decimal and integer extensions read as numbers.
  TSpedQVC405 c405("|C405|05012024|1|120|4500|1000,00|2000,00|_SPED_QV_|0102|1234|4321|5102| 150,50 |77|x|", &p,
                   9);
  EXPECT_EQ(c405.GetCampo(1002)->GetValorInteiro(), 1234);
  // The decimal comma is accepted: " 150,50 " gives 150.5.
  EXPECT_DOUBLE_EQ(c405.GetCampo(1005)->GetValorDouble(), 150.5);
  EXPECT_EQ(c405.GetCampo(1006)->GetValor(), "77");
  EXPECT_EQ(c405.GetCampo(1007)->GetValor(), "x");
  // Every extension of this line is filled and the indicator is never set, so validation must stay
  // silent.
  TListaMensagens m;
  c405.Validar(m);
  EXPECT_EQ(textos(m), std::vector<std::string>{});

  // The two empty pieces after 0103 still take up 1002 and 1003, which puts 5253 in 1004 and "2"
  // in 1005. The reference lists are null because this test does not look at them.
  TSpedQVC500 c500(kLinhaC500 + "_SPED_QV_|0103|||5253|2|conta de luz|1|", &p, 10, nullptr, nullptr);
  EXPECT_EQ(c500.GetCampo(1005)->GetValor(), "2");
  EXPECT_EQ(c500.GetCampo(1007)->GetNome(), "EXCL_DOC");
  EXPECT_EQ(c500.GetCampo(1007)->GetValor(), "1");
}

// A line that ends after its standard fields leaves the extensions empty; their
// obligation follows the operation indicator the file hands the register.
TEST(TSpedQVC3, C300SemExtensoes) {
  TPeriodo p = periodo();
  const struct {
    // Zero asks for 1004 alone; both non-zero values tried add 1000 and 1001.
    int32_t indicador;
    std::vector<int32_t> requeridos;
  } casos[] = {
      {0, {1004}},
      {1, {1000, 1001, 1004}},
      {2, {1000, 1001, 1004}},
  };
  for (const auto& caso : casos) {
    // A new register for each case keeps error flags from one indicator out of the next.
    TSpedQVC300 r(kLinhaC300, &p, 3);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.GetCampo(1000 + k)->GetValor(), "");
    // The indicator must be set before Validar, since the set of required extensions depends on
    // it.
    r.SetIND_OPER(caso.indicador);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_EQ(requeridos(m), caso.requeridos) << caso.indicador;
    // Equal sizes prove that there is no finding besides the required ones, which the filter above
    // would have hidden.
    EXPECT_EQ(m.size(), caso.requeridos.size()) << caso.indicador;
    EXPECT_TRUE(r.GetErro());
    EXPECT_TRUE(r.GetCampo(1004)->GetErro());
    // Stops the test here if nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back()->GetLinha(), 3);
    EXPECT_EQ(m.back()->GetRegistro(), "C300");
  }
}

// C400 has five standard fields and no extensions, so the three pieces after them get no field.
// They must neither become reachable through GetCampo nor cause a finding.
TEST(TSpedQVC3, C400IgnoraPecasAMais) {
  TPeriodo p = periodo();
  TSpedQVC400 r("|C400|2D|MP-4000 TH|BE0123456789|1|_SPED_QV_|0101|x|", &p, 4);
  EXPECT_EQ(r.GetQuantidadeCamposLista(), 5);
  EXPECT_EQ(r.GetCampo(4)->GetValor(), "1");
  EXPECT_THROW(r.GetCampo(1000), EListError);
  EXPECT_EQ(r.GetNivel(), 2);
  EXPECT_EQ(r.GetRegistroPai(), "0000");
  TListaMensagens m;
  r.Validar(m);
  EXPECT_TRUE(m.empty());
}

// The items' ICMS figures sit in the extension fields; the tax situation rules them.
TEST(TSpedQVC3, ItensValidamCstNasExtensoes) {
  TPeriodo p = periodo();
  // The parameters are not in line order: the line puts cfop in 1001, then cst in 1002, bc in
  // 1003, aliq in 1004 and icms in 1005. C425 uses the same five numbers, which lets one table
  // serve both registers.
  auto c370 = [&](const std::string& cst, const std::string& bc, const std::string& aliq, const std::string& icms,
                  const std::string& cfop) -> std::unique_ptr<TReg> {
    return std::make_unique<TSpedQVC370>(
        "|C370|1|ITEM1|2,000|UN|20,00|0,00|_SPED_QV_|" + cfop + "|" + cst + "|" + bc + "|" + aliq + "|" + icms +
            "|01|1101|99|",
        &p, 5, nullptr, nullptr);
  };
  auto c425 = [&](const std::string& cst, const std::string& bc, const std::string& aliq, const std::string& icms,
                  const std::string& cfop) -> std::unique_ptr<TReg> {
    return std::make_unique<TSpedQVC425>("|C425|ITEM1|2,000|UN|20,00|0,13|0,60|_SPED_QV_|" + cfop + "|" + cst + "|" +
                                             bc + "|" + aliq + "|" + icms + "|01|0,00|1101|99|",
                                         &p, 5, nullptr, nullptr, nullptr);
  };
  // Builds the full expected sentence. The rate (1004) is named before the base (1003), and the
  // situation appears as two digits, so 040 is written as 40.
  auto texto = [](const std::string& codigo, const std::string& regra, const std::string& situacao) {
    return "Os campos '1004 - Alíquota do ICMS.', '1003 - Valor da base de cálculo do ICMS.', '1005 - Valor do "
           "ICMS debitado.', " +
           regra + " possuir valor quando o CST for igual a " + situacao +
           " no campo '1002 - Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1.' registro " +
           codigo + ".";
  };
  // One filled amount is enough for a refusal: 040 with only 3,60 fails. One gap is enough for a
  // demand: 000 without a rate fails. 020 passes with the base alone. The leading digit matters
  // too, as 340 with all three amounts gives no finding although 040 is refused.
  const struct {
    const char *cst, *bc, *aliq, *icms, *cfop;
    const char* regra;  // nullptr: no finding
    const char* situacao;
  } casos[] = {
      {"040", "", "", "3,60", "5102", "não devem", "40"},
      {"141", "20,00", "", "", "5102", "não devem", "41"},
      {"260", "", "18,00", "", "5102", "não devem", "60"},
      {"050", "", "", "", "5102", nullptr, nullptr},
      {"000", "20,00", "", "3,60", "5102", "devem", "00"},
      {"10", "20,00", "18,00", "", "5102", "devem", "10"},
      {"", "", "", "", "5102", "devem", "00"},  // an empty situation reads as 000
      {"000", "20,00", "18,00", "3,60", "5102", nullptr, nullptr},
      {"020", "20,00", "", "", "5102", nullptr, nullptr},
      {"340", "20,00", "18,00", "3,60", "5102", nullptr, nullptr},
  };
  using Criador = std::function<std::unique_ptr<TReg>(const std::string&, const std::string&, const std::string&,
                                                      const std::string&, const std::string&)>;
  // Each lambda has a type of its own, so both are wrapped in Criador to stand in one list.
  for (const Criador& criar : {Criador(c370), Criador(c425)}) {
    for (const auto& caso : casos) {
      auto r = criar(caso.cst, caso.bc, caso.aliq, caso.icms, caso.cfop);
      SCOPED_TRACE(r->GetCodigoRegistro() + " " + caso.cst);
      TListaMensagens m;
      r->Validar(m);
      if (!caso.regra) {
        EXPECT_EQ(textos(m), std::vector<std::string>{});
        EXPECT_FALSE(r->GetErro());
        continue;
      }
      // Must abort rather than continue, as the lines below read m[0].
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0]->GetMensagem(), texto(r->GetCodigoRegistro(), caso.regra, caso.situacao));
      EXPECT_EQ(m[0]->GetTipo(), TMensagemValidacao::kTipoErro);
      EXPECT_EQ(m[0]->GetLinha(), 5);
      EXPECT_EQ(m[0]->GetRegistro(), r->GetCodigoRegistro());
      EXPECT_TRUE(r->GetErro());
      EXPECT_TRUE(r->GetCampo(1002)->GetErro());
    }
    // The register's own required-field rule runs first.
    auto r = criar("040", "", "", "3,60", "");
    // The operation code is empty here, so indicator 1 makes 1001 required. The amount 3,60 under
    // 040 breaks the tax rule as well, giving two findings whose order is checked.
    r->SetIND_OPER(1);
    TListaMensagens m;
    r->Validar(m);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->GetMensagem(), "É requerido.");
    EXPECT_EQ(m[0]->GetNumeroCampo(), 1001);
    EXPECT_EQ(m[1]->GetMensagem(), texto(r->GetCodigoRegistro(), "não devem", "40"));
  }
}

// Each referring standard field enters its cadastre's list once, although the
// line is loaded twice.
TEST(TSpedQVC3, ListasDeReferencia) {
  TPeriodo p = periodo();
  using V = std::vector<std::string>;
  struct Caso {
    const char* nome;
    // Receives the three lists in constructor order; a lambda leaves unnamed those its register
    // does not take, and these must stay empty.
    std::function<std::unique_ptr<TReg>(TStringList*, TStringList*, TStringList*)> criar;
    // Expected contents of the lists, in the same order as the pointers. A value entered twice
    // would show up as a second element and fail the comparison.
    V l1, l2, l3;
  };
  const Caso casos[] = {
      {"C320",
       [&](TStringList* a, TStringList*, TStringList*) {
         return std::make_unique<TSpedQVC320>("|C320|000|5102|18,00|100,00|100,00|18,00|0,00|OBS1|", &p, 1, a);
       },
       {"OBS1"}, {}, {}},
      {"C321",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TSpedQVC321>("|C321|ITEM1|1,000|UN|10,00|||||||", &p, 1, a, b);
       },
       {"ITEM1"}, {"UN"}, {}},
      {"C370",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TSpedQVC370>("|C370|1|ITEM2|1,000|KG|10,00||_SPED_QV_|5102|000|", &p, 1, a, b);
       },
       {"ITEM2"}, {"KG"}, {}},
      {"C425",
       [&](TStringList* a, TStringList* b, TStringList* c) {
         return std::make_unique<TSpedQVC425>("|C425|ITEM3|1,000|LT|10,00|||_SPED_QV_|5102|000||18,00|", &p, 1, a, b,
                                              c);
       },
       {"ITEM3"}, {"LT"}, {}},
      {"C470",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TSpedQVC470>("|C470|ITEM4|1,000||PC|10,00|000|5102|18,00|||_SPED_QV_|1,00|", &p, 1,
                                              a, b);
       },
       {"ITEM4"}, {"PC"}, {}},
      {"C500",
       [&](TStringList* a, TStringList* b, TStringList*) {
         // Fields 4 and 23 are the referring ones; the extension pieces after field 40 must add
         // nothing to the lists.
         return std::make_unique<TSpedQVC500>(montar("C500", 40, {{4, "P1"}, {23, "INF1"}}, {"_SPED_QV_", "0101"}),
                                              &p, 1, a, b);
       },
       {"P1"}, {"INF1"}, {}},
      {"C510",
       [&](TStringList* a, TStringList* b, TStringList* c) {
         return std::make_unique<TSpedQVC510>(montar("C510", 21, {{3, "ITEM5"}, {6, "KWH"}, {18, "P2"}}), &p, 1, a,
                                              b, c);
       },
       {"ITEM5"}, {"KWH"}, {"P2"}},
      {"C610",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TSpedQVC610>(montar("C610", 17, {{3, "ITEM6"}, {5, "M3"}}), &p, 1, a, b);
       },
       {"ITEM6"}, {"M3"}, {}},
  };
  for (const auto& caso : casos) {
    TStringList l1, l2, l3;
    // The register is destroyed at the end of this statement and Validar is never called. The
    // lists are therefore filled during construction, and their entries must outlast the register.
    caso.criar(&l1, &l2, &l3);
    EXPECT_EQ(itens(l1), caso.l1) << caso.nome;
    EXPECT_EQ(itens(l2), caso.l2) << caso.nome;
    EXPECT_EQ(itens(l3), caso.l3) << caso.nome;
  }
}

// The utility bill keeps its own indicator, its required fields and its
// cancelled-bill rule; the extension fields follow them.
TEST(TSpedQVC3, C500MantemRegrasDaConta) {
  TPeriodo p = periodo();
  const struct {
    // Written into field 2 of the line. Any text other than 0 and 1 is represented by "X", which
    // reads as 2.
    const char* indicador;
    int32_t esperado;
    std::vector<int32_t> requeridos;
  } casos[] = {
      {"0", 0, {1000, 1001, 1004}},
      {"1", 1, {1000, 1001, 1004, 1005}},
      {"X", 2, {1000, 1001, 1004, 1005}},
  };
  for (const auto& caso : casos) {
    std::string linha = kLinhaC500;
    // Replaces the 8 characters of "|C500|0|" with text of the same length, so the other fields
    // keep their places.
    linha.replace(linha.find("|C500|0|"), 8, std::string("|C500|") + caso.indicador + "|");
    TSpedQVC500 r(linha, &p, 6, nullptr, nullptr);
    // Must have no effect: C500 takes its indicator from its own field 2, so 7 may not show up in
    // the getter or in the rules.
    r.SetIND_OPER(7);
    EXPECT_EQ(r.GetIND_OPER(), caso.esperado) << caso.indicador;
    TListaMensagens m;
    r.Validar(m);
    // The sample line has no series, so only the extension numbers are compared. A non-zero
    // indicator adds 1005 to the three required under 0.
    EXPECT_EQ(requeridosExtras(m), caso.requeridos) << caso.indicador;
  }

  // Cancelled: only the identification is required (the series is missing
  // here), and a filled value is refused.
  std::string cancelada = kLinhaC500;
  // Changes field 6 from 00 to 02 and leaves the amounts filled, which is what the refusal below
  // needs.
  cancelada.replace(cancelada.find("|06|00|"), 7, "|06|02|");
  TSpedQVC500 r(cancelada, &p, 6, nullptr, nullptr);
  TListaMensagens m;
  r.Validar(m);
  // The line also lacks its extensions, and under indicator 0 a normal bill would report 1000,
  // 1001 and 1004. Finding 7 alone shows that cancelling lifts those demands too.
  EXPECT_EQ(requeridos(m), std::vector<int32_t>{7});
  // Records that the finding on field 13 was met; without it the loop would pass when no such
  // finding exists.
  bool achou = false;
  for (auto& msg : m)
    if (msg->GetNumeroCampo() == 13) {
      achou = true;
      EXPECT_EQ(msg->GetMensagem(), "Não deve conter informações se o código de situação igual a ''02' (Documento "
                                    "cancelado)'.");
    }
  EXPECT_TRUE(achou);
  // Position 12 is field number 13, the one whose finding was checked above.
  EXPECT_TRUE(r.GetCampo(12)->GetErro());
}

}  // namespace

namespace {

// The layout's mark IDE_QV is no information of a cancelled bill.
TEST(TSpedQVC3, C500CanceladaNaoAcusaIdeQv) {
  TPeriodo p = periodo();
  std::string linha = kLinhaC500;
  linha.replace(linha.find("|06|00|"), 7, "|06|02|");
  // Unlike the previous cancelled case, this line has its extensions filled, so the mark is
  // present and could be mistaken for a forbidden value.
  TSpedQVC500 c500(linha + "_SPED_QV_|0103|||5253|2|conta de luz|1|", &p, 10, nullptr, nullptr);
  TListaMensagens m;
  c500.Validar(m);
  bool acusouMarca = false, acusouOutro = false;
  for (auto& x : m) {
    // A search limited to position 0 works as a prefix test, so findings of other rules are
    // skipped.
    if (x->GetMensagem().rfind("Não deve conter informações", 0) != 0) continue;
    (x->NomeCampo() == "IDE_QV" ? acusouMarca : acusouOutro) = true;
  }
  // This check alone would also pass if the cancelled-bill rule never ran; the next one rules that
  // out.
  EXPECT_FALSE(acusouMarca);
  EXPECT_TRUE(acusouOutro);  // the amounts of a cancelled bill are still reported
}

}  // namespace
