/*
 * Checks the cash-register validations of TArquivoIcms on small files built in memory: coupons
 * (C460) against items (C470), totalisers (C420) against their C425 item summaries, and C490
 * summaries against items, their own ICMS and the totalisers. Each body goes through arquivo(),
 * which puts a 0000 register in front, and then through ArquivoCaixa::Abrir, which loads it. Since
 * 0000 takes position 0, the first body line is register 1, and the line in a message equals the
 * register's position. Most tests call one check by position and compare its result, output
 * arguments, messages and error flags. The later ones run ValidarEstrutura and filter the
 * cash-register messages out of everything it reports.
 */
#include <gtest/gtest.h>

#include "RegistroC490.h"
#include "TArquivoIcms1.h"
#include "TIcms01.h"
#include "VariantesArquivo.h"

namespace {

enum class TFabricaC490 { Nenhuma, Linhas, Tudo };

// Builds 0000 from the first line. Its factory makes C490 registers of every
// line (Tudo), only of non-empty lines, so group totals come from elsewhere
// (Linhas), or never, as the EFD factory (Nenhuma).
class ArquivoCaixa : public TArquivoIcms {
 public:
  explicit ArquivoCaixa(TFabricaC490 fabrica = TFabricaC490::Tudo) : fabrica_(fabrica) {}
  void CarregarLinhas() override {
    Registros.push_back(std::make_unique<TIcms0000>((*GetLinhas())[0], GetPeriodo(), 0));
    TArquivoIcms::CarregarLinhas();
  }
  // A C490 asked for with an empty line is a group total rather than a line of the file. The count
  // comes before the choice of class, so requests handed on to the base factory are included.
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t i) override {
    if (codigo == "C490" && linha.empty()) ++gruposCriados;
    // With Linhas, an empty-line C490 falls through to the base factory, so the same totals are
    // exercised on a register that does not come from RegC490.
    if (codigo == "C490" && (fabrica_ == TFabricaC490::Tudo || (fabrica_ == TFabricaC490::Linhas && !linha.empty())))
      return std::make_unique<RegC490>(linha, GetPeriodo(), i);
    return TArquivoIcms::CriarRegistro(codigo, linha, i);
  }
  // The lines are moved into a member before loading, so they live as long as the file object and
  // not just for this call.
  void Abrir(std::vector<std::string> linhas) {
    linhas_ = std::move(linhas);
    Carregar(linhas_);
  }
  int gruposCriados = 0;  // group totals asked of the factory

 private:
  TFabricaC490 fabrica_;
  std::vector<std::string> linhas_;
};

// Prefixes the body with a 0000 line that carries the profile letter, which decides which checks
// apply. The insertion shifts the body by one: the line at index 1 of the vector becomes register
// 2.
std::vector<std::string> arquivo(char perfil, std::vector<std::string> corpo) {
  corpo.insert(corpo.begin(), std::string("|0000|017|0|01012023|31012023|EMPRESA|11222333000181||SP|110042490114|"
                                          "3550308|||") +
                                  perfil + "|1|");
  return corpo;
}

// The member order matters, as the tests fill it by position: line, register, text, field name,
// field number. A message about a whole register has an empty field name and number 0, as in the
// C405 messages about a missing C490.
struct Esperada {
  int linha;
  std::string registro, texto, campo;
  int numeroCampo;
};

// Compares by position, so the order in which the checks report is part of the expectation. The
// ASSERT leaves this helper when the sizes differ, which keeps the loop from indexing past the
// shorter vector; the calling test goes on.
void esperarMensagens(const std::vector<const TMensagemValidacao*>& obtidas, const std::vector<Esperada>& esperadas) {
  ASSERT_EQ(obtidas.size(), esperadas.size());
  for (size_t i = 0; i < obtidas.size(); ++i) {
    EXPECT_EQ(obtidas[i]->GetTipo(), TMensagemValidacao::kTipoErro) << i;
    EXPECT_EQ(obtidas[i]->GetLinha(), esperadas[i].linha) << i;
    EXPECT_EQ(obtidas[i]->GetRegistro(), esperadas[i].registro) << i;
    EXPECT_EQ(obtidas[i]->GetMensagem(), esperadas[i].texto) << i;
    EXPECT_EQ(obtidas[i]->NomeCampo(), esperadas[i].campo) << i;
    EXPECT_EQ(obtidas[i]->GetNumeroCampo(), esperadas[i].numeroCampo) << i;
  }
}

// Takes every message of the file, so it suits tests that call single checks, where anything extra
// is a failure. The collected pointers are borrowed from the file and used only during the call.
void esperarMensagens(const TArquivo& a, const std::vector<Esperada>& esperadas) {
  std::vector<const TMensagemValidacao*> obtidas;
  for (const auto& m : a.GetMensagens()) obtidas.push_back(m.get());
  esperarMensagens(obtidas, esperadas);
}

// The messages of the cash-register checks among everything the structure walk reports.
void esperarMensagensCaixa(const TArquivo& a, const std::vector<Esperada>& esperadas) {
  // Fixed openings of the messages. The second is cut short at "total d" so that it covers both
  // "total dos campos 05-VL_ITEM" (C425) and "total do campo 5-VL_OPR" (C490). textosCaixa holds
  // the same list, and the two have to change together.
  static const char* const kInicios[] = {
      "Valor do documento: '", "Possui valor diferente do total d", "Possui valor diferente do calculado",
      "Não corresponde ao total dos itens", "O registro C420 cujo", "Existe diferença de fechamento",
      "O registro C490 de ALIQ_ICMS", "Não foi possível encontrar registro C490"};
  std::vector<const TMensagemValidacao*> obtidas;
  for (const auto& m : a.GetMensagens()) {
    const std::string texto = m->GetMensagem();
    // The gross-sales message opens with the declared value, as in "'110,00' Não corresponde ao
    // somatório", so it has no constant start and is recognised by its middle.
    bool caixa = texto.find("' Não corresponde ao somatório") != std::string::npos;
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    for (const char* inicio : kInicios) caixa = caixa || texto.rfind(inicio, 0) == 0;
    if (caixa) obtidas.push_back(m.get());
  }
  esperarMensagens(obtidas, esperadas);
}

// A reduction whose field 7, VL_BRT, is 100,00. That value matters only where ValidarC420C490
// runs, since it is compared with the sum of the C420 totalisers.
const char* const kC405 = "|C405|15012023|1|10|100|1000,00|100,00|";

// Coupons against their items.

TEST(VerificacoesCaixa, CupomContraSeusItens) {
  // Ends right after the fifth field, so the value appended to it becomes field 6, VL_ITEM.
  const std::string c470 = "|C470|IT1|1,000||UN|";
  const struct {
    const char* vlDoc;
    const char* doc;  // as the message shows it
    std::vector<std::string> itens;
    const char* soma;  // nullptr: agrees
  } casos[] = {
      {"10,00", "10", {"4,00", "6,00"}, nullptr},
      {"10,00", "10", {"4,00", "5,00"}, "9"},
      {"0", "0", {}, nullptr},
      {"5,00", "5", {}, "0"},
      {"10,00", "10", {"9,99"}, "9,99"},  // one cent is a difference
      {"1,00", "1", std::vector<std::string>(100, "0,01"), nullptr},  // the residue of a long sum is not
  };
  // The sum is kept in floating point, so the comparison has to absorb rounding residue, as in 100
  // items of 0,01 against 1,00, and still report 9,99 against 10,00.
  for (const auto& c : casos) {
    std::vector<std::string> corpo = {kC405, std::string("|C460|2D|00|123|15012023|") + c.vlDoc + "|||||"};
    for (const auto& v : c.itens) corpo.push_back(c470 + v + "|000|5102|17,00|||");
    // A second coupon gives the item run an end. Without a register that stops the walk, the last
    // position would not be written.
    corpo.push_back("|C460|2D|00|124|15012023|0|||||");
    for (bool relatar : {true, false}) {
      ArquivoCaixa a;
      a.Abrir(arquivo('A', corpo));
      // -5 is no valid position, so the expectations below fail if the check leaves an output
      // argument unwritten.
      int32_t primeiro = -5, ultimo = -5;
      EXPECT_EQ(a.ValidarC470Documento(2, relatar, primeiro, ultimo), c.soma != nullptr) << c.vlDoc;
      EXPECT_EQ(primeiro, c.itens.empty() ? 0 : 3);
      // The coupon is register 2, so two items occupy 3 and 4 and the last position is 4. Without
      // items the first position is 0 and the last is 2, the coupon itself.
      EXPECT_EQ(ultimo, 2 + static_cast<int32_t>(c.itens.size()));
      // The return value tells of a difference in both modes, while the flag and the message
      // appear only when reporting is on.
      EXPECT_EQ(a.GetRegistro(2)->GetErro(), relatar && c.soma);
      if (relatar && c.soma)
        esperarMensagens(a, {{2, "C460",
                              std::string("Valor do documento: '") + c.doc +
                                  "' não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '" + c.soma +
                                  "'.",
                              "VL_DOC", 6}});
      else
        EXPECT_TRUE(a.GetMensagens().empty()) << c.vlDoc;
    }
  }
}

TEST(VerificacoesCaixa, CupomSoNoPerfilAEAteOProximoRegistroRaso) {
  // Deeper registers of other codes are passed over; the end of the list leaves the last position alone.
  const std::vector<std::string> corpo = {kC405, "|C460|2D|00|123|15012023|10,00|||||", "|C999|x|",
                                          "|C470|IT1|1,000||UN|4,00|000|5102|17,00|||",
                                          "|C470|IT1|1,000||UN|5,00|000|5102|17,00|||"};
  // The profile is given in lower case here and must be accepted like 'A'. Items 4 and 5 add up to
  // 9,00 against 10,00, and the first item position is 4 because the C999 at 3 is skipped.
  ArquivoCaixa a;
  a.Abrir(arquivo('a', corpo));
  int32_t primeiro = -5, ultimo = -5;
  EXPECT_TRUE(a.ValidarC470Documento(2, true, primeiro, ultimo));
  EXPECT_EQ(primeiro, 4);
  EXPECT_EQ(ultimo, -5);

  // The first position arrives holding 4 from the file above, so the expected 0 shows that it is
  // reset even when the profile rules the comparison out.
  ArquivoCaixa b;
  b.Abrir(arquivo('B', corpo));
  EXPECT_FALSE(b.ValidarC470Documento(2, true, primeiro, ultimo));
  EXPECT_EQ(primeiro, 0);
  EXPECT_TRUE(b.GetMensagens().empty());
}

// Totalisers against their item summaries.

TEST(VerificacoesCaixa, TotalizadorContraSeusResumosDeItens) {
  // Several totalisers in one body show where the walk over C425 begins and ends: from 9 it passes
  // the C405 at 10 and still takes the 50,01 at 11, whereas from 8 the C420 at 9 ends it before
  // any item summary.
  const std::vector<std::string> corpo = {
      kC405,
      "|C420|T1700|100,00|||",  // 2: 60 + 40 agree
      "|C425|IT1|1,000|UN|60,00|||",
      "|C425|IT2|1,000|UN|40,00|||",
      "|C420|T1200|100,00|||",  // 5: 60 + 30 differ
      "|C425|IT1|1,000|UN|60,00|||",
      "|C425|IT2|1,000|UN|30,00|||",
      "|C420|F1|55,00|||",  // 8: no C425, never compared
      "|C420|I1|50,00|||",  // 9: the next reduction does not stop the walk
      kC405,
      "|C425|IT1|1,000|UN|50,01|||",
  };
  for (bool relatar : {true, false}) {
    ArquivoCaixa a;
    a.Abrir(arquivo('B', corpo));
    // The variable is carried from one call to the next on purpose: it holds 100 when register 5
    // is checked, and the 90 that follows shows that the total is assigned anew and not added to.
    double total = -1;
    EXPECT_FALSE(a.ValidarC425(2, total, relatar));
    EXPECT_DOUBLE_EQ(total, 100);
    EXPECT_TRUE(a.ValidarC425(5, total, relatar));
    EXPECT_DOUBLE_EQ(total, 90);
    // Set back to -1 to show that a totaliser without C425 leaves the total untouched; a written 0
    // would be noticed.
    total = -1;
    EXPECT_FALSE(a.ValidarC425(8, total, relatar));
    EXPECT_DOUBLE_EQ(total, -1);
    EXPECT_TRUE(a.ValidarC425(9, total, relatar));
    EXPECT_DOUBLE_EQ(total, 50.01);
    EXPECT_FALSE(a.GetRegistro(2)->GetErro());
    EXPECT_EQ(a.GetRegistro(5)->GetErro(), relatar);
    if (relatar)
      esperarMensagens(
          a, {{5, "C420", "Possui valor diferente do total dos campos 05-VL_ITEM dos registros C425: '90'.",
               "VLR_ACUM_TOT", 3},
              {9, "C420", "Possui valor diferente do total dos campos 05-VL_ITEM dos registros C425: '50,01'.",
               "VLR_ACUM_TOT", 3}});
    else
      EXPECT_TRUE(a.GetMensagens().empty());
  }

  // This check belongs to profile B. Under A, register 5 with its difference of 10 is neither
  // reported nor summed, so the total keeps its -1.
  ArquivoCaixa perfilA;
  perfilA.Abrir(arquivo('A', corpo));
  double total = -1;
  EXPECT_FALSE(perfilA.ValidarC425(5, total, true));
  EXPECT_DOUBLE_EQ(total, -1);
  EXPECT_TRUE(perfilA.GetMensagens().empty());
}

// C490 groups.

TEST(VerificacoesCaixa, CstOuCsosn) {
  // Codes such as 300, 400 and 500 are read by their amounts: a rate or base above zero makes them
  // CST, and otherwise they are CSOSN. So 400 with a rate of 0.01 is CST, but with -5 and -1 it is
  // not. 101 and 900 stay CSOSN even with 17 and 100, and 000 and 060 are CST without any amount.
  const struct {
    const char* codigo;
    double aliquota, base;
    bool cst;
  } casos[] = {{"500", 0, 0, false},     {"500", 17, 100, true}, {"060", 0, 0, true},   {"101", 17, 100, false},
               {"900", 17, 100, false},  {"300", 0, 0.01, true}, {"400", -5, -1, false}, {"400", 0.01, 0, true},
               {"000", 0, 0, true}};
  for (const auto& c : casos)
    EXPECT_EQ(TArquivoIcms::EhCst(c.codigo, c.aliquota, c.base), c.cst) << c.codigo << " " << c.aliquota;
}

// What a group total should hold, as text. The code and rate are compared in formatted form
// ("17,00"), the three sums in their stored form ("150,5", not "150,50").
struct Grupo {
  std::string cst, aliquota, opr, base, icms;
  int linha;
};

// GetCampo counts from 0, so index 1 is field 2 and index 6 is field 7, VL_ICMS. Index 2, the
// CFOP, is left out because a group may mix CFOPs, as registers 8 and 9 of GruposDeC490 do.
void esperarGrupo(const TReg& g, const Grupo& e) {
  EXPECT_EQ(g.GetCodigoRegistro(), "C490");
  EXPECT_EQ(g.GetCampo(1)->GetValorFormatado(), e.cst);
  EXPECT_EQ(g.GetCampo(3)->GetValorFormatado(), e.aliquota);
  EXPECT_EQ(g.GetCampo(4)->GetValor(), e.opr);
  EXPECT_EQ(g.GetCampo(5)->GetValor(), e.base);
  EXPECT_EQ(g.GetCampo(6)->GetValor(), e.icms);
  EXPECT_EQ(g.GetNumeroLinha(), e.linha);
}

TEST(VerificacoesCaixa, GruposDeC490) {
  // One reduction, 3 to 18, holds the groups under test. The same code and rate also appear at 2
  // and 20, in the neighbouring reductions, where they must not be added in.
  const std::vector<std::string> corpo = {
      kC405,                                             // 1
      "|C490|000|5102|17,00|100,00|100,00|17,00||",      // 2: from the previous reduction
      kC405,                                             // 3
      "|C420|T1700|100,00|||",                           // 4
      "|C425|IT1|1,000|UN|60,00|||",                     // 5
      "|C460|2D|00|123|15012023|10,00|||||",             // 6
      "|C470|IT1|1,000||UN|10,00|000|5102|17,00|||",     // 7
      "|C490|000|5102|17,00|100,00|100,00|17,00||",      // 8
      "|C490|100|5405|17,00|50,50|50,00|8,50||",         // 9: other origin and CFOP, same group
      "|C490|000|5102|12,00|40,00|40,00|4,80||",         // 10: another rate
      "|C490|060|5405|0|30,00|0|0||",                    // 11
      "|C490|160|5405|12,00|20,00|0|0||",                // 12: ends in 60, whatever its rate
      "|C490|102|5102|0|7,00|0|0||",                     // 13
      "|C490|102|5102|0|3,00|0|0||",                     // 14
      "|C490|103|5102|0|9,00|0|0||",                     // 15
      "|C490|090|5102|0|11,00|0|0||",                    // 16: no rate, no listed code
      "|C490|500|5102|0|2,00|0|0||",                     // 17: CSOSN 500
      "|C490|500|5102|18,00|1,00|1,00|0,18||",           // 18: CST 500 (origin 5) at 18 %
      kC405,                                             // 19
      "|C490|000|5102|17,00|1,00|1,00|0,17||",           // 20
  };
  const struct {
    int32_t indice;
    Grupo grupo;
  } casos[] = {
      {8, {"000", "17,00", "150,5", "150", "25,5", 9}},
      {9, {"100", "17,00", "150,5", "150", "25,5", 9}},  // the walk back finds the start of the run
      {10, {"000", "12,00", "40", "40", "4,8", 10}},
      {11, {"060", "0,00", "50", "0", "0", 12}},
      {13, {"102", "0,00", "10", "0", "0", 14}},
      {15, {"103", "0,00", "9", "0", "0", 15}},
      {16, {"090", "0,00", "0", "0", "0", 1}},
      // Code 500 also groups by its whole code, whatever the rate.
      {17, {"500", "0,00", "3", "1", "0,18", 18}},
      {18, {"500", "18,00", "3", "1", "0,18", 18}},
      {2, {"000", "17,00", "100", "100", "17", 2}},
      {20, {"000", "17,00", "1", "1", "0,17", 20}},
  };
  // Both ways of making the total register have to give the same values, whether it is a RegC490
  // or comes from the base factory.
  for (TFabricaC490 fabrica : {TFabricaC490::Tudo, TFabricaC490::Linhas}) {
    ArquivoCaixa a(fabrica);
    a.Abrir(arquivo('A', corpo));
    for (const auto& c : casos) {
      SCOPED_TRACE(c.indice);
      esperarGrupo(*a.TotalizarC490(c.indice), c.grupo);
    }
  }
}

TEST(VerificacoesCaixa, CalculoDoIcmsDoResumo) {
  // The product of base and rate is compared with the declared ICMS. 100,00 at 17 % is 17,00, so
  // 17,01 is a difference. 33,33 at 7 % is 2,3331, and the declared 2,34 passes because it is less
  // than a cent away.
  const std::vector<std::string> corpo = {kC405, "|C490|000|5102|17,00|100,00|100,00|17,00||",
                                          "|C490|000|5102|17,00|100,00|100,00|17,01||",
                                          "|C490|000|5102|7,00|33,33|33,33|2,34||"};
  for (bool relatar : {true, false}) {
    ArquivoCaixa a;
    a.Abrir(arquivo('A', corpo));
    EXPECT_FALSE(a.ValidarCalculoIcms(2, relatar));
    EXPECT_TRUE(a.ValidarCalculoIcms(3, relatar));
    EXPECT_FALSE(a.ValidarCalculoIcms(4, relatar));
    EXPECT_EQ(a.GetRegistro(3)->GetErro(), relatar);
    if (relatar)
      esperarMensagens(a, {{3, "C490",
                            "Possui valor diferente do calculado com a multiplicação da 'Base de Calculo de ICMS' "
                            "(Campo 06-VL_BC_ICMS) pela 'Alíquota do ICMS' (Campo 04-ALIQ_ICMS). Valor calculado: "
                            "'17.00'.",
                            "VL_ICMS", 7}});
    else
      EXPECT_TRUE(a.GetMensagens().empty());
  }
}

TEST(VerificacoesCaixa, ResumoContraItensDosCupons) {
  // Items are matched on CST, CFOP and rate together, over all coupons of the reduction. For 000,
  // 5102 and 17,00 these are 5, 6 and 11: 60 + 30 + 10 = 100. Registers 7, 8 and 9 each differ in
  // one of the three and stay out.
  const std::vector<std::string> corpo = {
      "|C400|2D|MODELO|FAB123|1|",                    // 1
      kC405,                                          // 2
      "|C420|T1700|100,00|||",                        // 3
      "|C460|2D|00|123|15012023|10,00|||||",          // 4
      "|C470|IT1|1,000||UN|60,00|000|5102|17,00|||",  // 5
      "|C470|IT1|1,000||UN|30,00|000|5102|17,00|||",  // 6
      "|C470|IT1|1,000||UN|5,00|000|5102|17,01|||",   // 7: another rate
      "|C470|IT1|1,000||UN|5,00|000|5405|17,00|||",   // 8: another CFOP
      "|C470|IT1|1,000||UN|5,00|100|5102|17,00|||",   // 9: another CST
      "|C460|2D|00|124|15012023|10,00|||||",          // 10
      "|C470|IT1|1,000||UN|10,00|000|5102|17,00|||",  // 11
      "|C470|IT1|1,000||UN|50,00|060|5405|0|||",      // 12
      "|C490|000|5102|17,00|100,00|100,00|17,00||",   // 13: agrees
      "|C490|000|5102|17,00|100,00|90,00|15,30||",    // 14: the value differs
      "|C490|000|5102|17,00|120,00|110,00|18,70||",   // 15: both differ
      "|C490|060|5405|0|10,00|0|0||",                 // 16: no base: nothing compared
      "|C490|020|5102|17,00|0|0|0||",                 // 17: no item, nothing declared
  };
  // The part shared by the messages on VL_BC_ICMS and VL_OPR, up to the difference. The quoted 100
  // is the sum of the matching items.
  const std::string inicio = "Não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '100' com esta "
                             "mesma combinação de CST, CFOP e Alíquota. Difrença: ";
  for (bool relatar : {true, false}) {
    ArquivoCaixa a;
    a.Abrir(arquivo('A', corpo));
    double total = -1;
    EXPECT_FALSE(a.ValidarC470C490(13, relatar, total));
    EXPECT_DOUBLE_EQ(total, 100);
    // Register 14 declares an operation value of 100,00, which agrees, and a base of 90,00, so it
    // gets one message with 10.00. Register 15 differs in both, by 10 and 20, and the base is
    // reported before the operation value.
    EXPECT_TRUE(a.ValidarC470C490(14, relatar, total));
    EXPECT_TRUE(a.ValidarC470C490(15, relatar, total));
    // The total is still worked out as 50 from item 12, but with a zero base the declared 10,00 is
    // not held against it.
    EXPECT_FALSE(a.ValidarC470C490(16, relatar, total));
    EXPECT_DOUBLE_EQ(total, 50);
    EXPECT_FALSE(a.ValidarC470C490(17, relatar, total));
    EXPECT_DOUBLE_EQ(total, 0);
    for (int32_t i : {13, 16, 17}) EXPECT_FALSE(a.GetRegistro(i)->GetErro());
    EXPECT_EQ(a.GetRegistro(14)->GetErro(), relatar);
    EXPECT_EQ(a.GetRegistro(15)->GetErro(), relatar);
    if (relatar)
      esperarMensagens(a, {{14, "C490", inicio + "10.00'.", "VL_BC_ICMS", 6},
                           {15, "C490", inicio + "10.00'.", "VL_BC_ICMS", 6},
                           {15, "C490", inicio + "'20.00'.", "VL_OPR", 5}});
    else
      EXPECT_TRUE(a.GetMensagens().empty());
  }

  // Profile B compares nothing; positions 0 and 1 are never examined.
  ArquivoCaixa b;
  b.Abrir(arquivo('B', corpo));
  double total = -1;
  EXPECT_FALSE(b.ValidarC470C490(15, true, total));
  EXPECT_DOUBLE_EQ(total, -1);
  // The C405 is at position 1, which the search for the reduction does not look at, so nothing is
  // compared and the total keeps its -1. This is why the larger body above opens with a C400,
  // which moves its C405 to position 2.
  ArquivoCaixa semReducao;
  semReducao.Abrir(arquivo('A', {kC405, "|C470|IT1|1,000||UN|10,00|000|5102|17,00|||",
                                 "|C490|000|5102|17,00|100,00|100,00|17,00||"}));
  EXPECT_FALSE(semReducao.ValidarC470C490(3, true, total));
  EXPECT_DOUBLE_EQ(total, -1);
  EXPECT_TRUE(b.GetMensagens().empty());
  EXPECT_TRUE(semReducao.GetMensagens().empty());
}

// Reduction Z totalisers against the C490 groups.

struct Reducao {
  // Shown by SCOPED_TRACE, so a failure tells which case it belongs to.
  const char* nome;
  std::vector<std::string> corpo;  // the C405 is at index 1
  // What ValidarC420C490 returns for the reduction at position 1; a later reduction in the same
  // body does not count.
  bool resultado;
  std::vector<Esperada> mensagens;  // of ValidarC420C490 and then of ValidarC490 at each C420
};

// Reported at the C420 itself by ValidarC490. The same lack is also reported at the C405, with the
// text of semC490.
const std::string kSemC490 = "Não foi possível encontrar registro C490 para este registro.";

std::string semC490(const std::string& codigo) {
  return "O registro C420 cujo o campo COD_TOT_PAR tem o valor '" + codigo +
         "' não possui um registro C490 correspondente.";
}

// The line is that of the C490 left without a totaliser, while the message itself is attached to
// the C405.
std::string semC420(const std::string& aliquota, const std::string& cst, int linha) {
  return "O registro C490 de ALIQ_ICMS = '" + aliquota + "' e CST_ICMS = '" + cst +
         "' não possui um registro C420 correspondente. Linha: " + std::to_string(linha) + ".";
}

// The rate, the CST and the total are passed as the message prints them, the total with two
// decimals: "90,00", unlike the C425 message, which shows "90".
std::string diferencaC490(const std::string& aliquota, const std::string& cst, const std::string& total) {
  return "Possui valor diferente do total do campo 5-VL_OPR dos registros C490 de Alíquota: '" + aliquota +
         "' e CST: '" + cst + "'. Total C490 5-VL_OPR: '" + total + "'.";
}

// Each case is a reduction, or two, with the messages expected from its C405 and C420 registers in
// file order. A totaliser is paired with the candidate group whose total is nearest: T1700 at
// 100,00 skips the 80,00 of CST 000 for the 100,00 of CST 020, and the group left over is reported
// as having no C420.
const std::vector<Reducao>& reducoes() {
  // For the gross sales, CAN-O in either letter case and OPNF are left out of the sum: 10 + 5 + 7
  // = 22 against the declared 14,00. A wrong ICMS such as 17,50 on a base of 100,00 at 17 % makes
  // the result true without a message of its own. A C490 with neither a rate nor a listed code is
  // not missed by any totaliser and its ICMS does not count, so that case returns false.
  static const std::vector<Reducao> casos = {
      {"fecha",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C490|000|5102|17,00|100,00|100,00|17,00||"},
       false,
       {}},
      {"valor da operação diferente",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C490|000|5102|17,00|90,00|100,00|17,00||"},
       true,
       {{1, "C405", "Existe diferença de fechamento entre o registro C420 linha: '2' e C490 linha: '3'.", "", 0},
        {2, "C420", diferencaC490("17,00", "000", "90,00"), "VLR_ACUM_TOT", 3}}},
      {"totalizador F sem C490",
       {"|C405|15012023|1|10|100|1000,00|30,00|", "|C420|F1|30,00|||"},
       true,
       {{1, "C405", semC490("F1"), "", 0}, {2, "C420", kSemC490, "", 0}}},
      {"C490 sem totalizador",
       {"|C405|15012023|1|10|100|1000,00|0|", "|C490|000|5102|12,00|10,00|10,00|1,20||"},
       true,
       {{1, "C405", semC420("12,00", "000", 2), "", 0}}},
      {"venda bruta",
       {"|C405|15012023|1|10|100|1000,00|14,00|", "|C420|CAN-T|10,00|||", "|C420|CAN-O|20,00|||",
        "|C420|OPNF|30,00|||", "|C420|can-o|40,00|||", "|C420|DT|5,00|||", "|C420|IS1|7,00|||"},
       true,
       {{1, "C405", semC490("OPNF"), "", 0},
        {1, "C405",
         "'14,00' Não corresponde ao somatório dos campos 3-VLR_ACUM_TOT: '22' dos registros C420 correspondentes.",
         "VL_BRT", 7},
        {4, "C420", kSemC490, "", 0}}},
      {"o grupo de menor diferença",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C490|000|5102|17,00|80,00|80,00|13,60||", "|C490|020|5102|17,00|100,00|100,00|17,00||"},
       true,
       {{1, "C405", semC420("17,00", "000", 3), "", 0}}},
      {"diferenças iguais",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C490|000|5102|17,00|90,00|90,00|15,30||", "|C490|020|5102|17,00|110,00|110,00|18,70||"},
       true,
       // The correspondence scans from the last group, the search at the C420 from the first.
       {{1, "C405", "Existe diferença de fechamento entre o registro C420 linha: '2' e C490 linha: '4'.", "", 0},
        {1, "C405", semC420("17,00", "000", 3), "", 0},
        {2, "C420", diferencaC490("17,00", "000", "90,00"), "VLR_ACUM_TOT", 3}}},
      {"totalizadores F, I e N",
       {"|C405|15012023|1|10|100|1000,00|60,00|", "|C420|F1|10,00|||", "|C420|I1|20,00|||", "|C420|N1|30,00|||",
        "|C490|060|5405|0|4,00|0|0||", "|C490|500|5405|0|6,00|0|0||", "|C490|040|5102|0|20,00|0|0||",
        "|C490|041|5102|0|30,00|0|0||"},
       true,
       // I1 and N1 pair by the rule; F1 takes the nearer of the 500 and 060 groups met from the last.
       {{1, "C405", "Existe diferença de fechamento entre o registro C420 linha: '2' e C490 linha: '6'.", "", 0},
        {1, "C405", semC420("0,00", "060", 5), "", 0},
        {2, "C420", diferencaC490("0,00", "500", "6,00"), "VLR_ACUM_TOT", 3}}},
      {"o ICMS calculado só muda o resultado",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C490|000|5102|17,00|100,00|100,00|17,50||", "|C490|090|5102|0|10,00|0|5,00||"},
       true,
       {}},
      {"resumo sem alíquota nem código listado",
       {"|C405|15012023|1|10|100|1000,00|0|", "|C490|090|5102|0|10,00|0|5,00||"},
       false,
       {}},
      {"totalizador de outro tipo",
       {"|C405|15012023|1|10|100|1000,00|5,00|", "|C420|DT|5,00|||", "|C490|000|5102|17,00|5,00|5,00|0,85||"},
       true,
       {{1, "C405", semC420("17,00", "000", 3), "", 0}}},
      {"só até o fim da redução",
       {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||",
        "|C405|16012023|1|11|200|1100,00|0|", "|C490|000|5102|17,00|100,00|100,00|17,00||"},
       true,
       {{1, "C405", semC490("T1700"), "", 0},
        {2, "C420", kSemC490, "", 0},
        {3, "C405", semC420("17,00", "000", 4), "", 0}}},
  };
  return casos;
}

// Visits the registers in file order, as the expected messages do, and starts at 1 to skip the
// 0000.
void validarReducoes(TArquivoIcms& a, bool relatar, bool& resultado) {
  resultado = false;
  for (int32_t i = 1; i < a.GetQuantidadeRegistros(); ++i) {
    const std::string& codigo = a.GetRegistro(i)->GetCodigoRegistro();
    // The position is tested last so that the check also runs, and reports, for later C405
    // registers. Were it tested first, the second reduction of the last case would never be
    // examined.
    if (codigo == "C405" && a.ValidarC420C490(i, relatar) && i == 1) resultado = true;
    if (codigo == "C420") a.ValidarC490(i, relatar);
  }
}

TEST(VerificacoesCaixa, TotalizadoresDaReducaoContraGruposDeC490) {
  for (const auto& c : reducoes()) {
    SCOPED_TRACE(c.nome);
    // The result must be the same with reporting off; only the messages and the error flags
    // disappear.
    for (bool relatar : {true, false}) {
      ArquivoCaixa a;
      a.Abrir(arquivo('A', c.corpo));
      bool resultado = false;
      validarReducoes(a, relatar, resultado);
      EXPECT_EQ(resultado, c.resultado);
      if (relatar)
        esperarMensagens(a, c.mensagens);
      else
        EXPECT_TRUE(a.GetMensagens().empty());
      // Flagged are exactly the registers that got a message.
      for (int32_t i = 1; i < a.GetQuantidadeRegistros(); ++i) {
        bool comMensagem = false;
        for (const auto& m : c.mensagens) comMensagem = comMensagem || m.linha == i;
        EXPECT_EQ(a.GetRegistro(i)->GetErro(), relatar && comMensagem) << i;
      }
    }
  }
}

TEST(VerificacoesCaixa, ValidarC490DevolveOGrupoComparado) {
  ArquivoCaixa a;
  a.Abrir(arquivo('A', {"|C405|15012023|1|10|100|1000,00|100,00|", "|C420|T1700|100,00|||", "|C420|DT|1,00|||",
                        "|C420|T1200|9,00|||", "|C490|000|5102|17,00|80,00|80,00|13,60||",
                        "|C490|020|5102|17,00|100,00|100,00|17,00||", "|C490|000|5102|12,00|10,00|10,00|1,20||"}));
  // Two groups at 17 % are candidates for the 100,00 of register 2. The one at 6 matches exactly,
  // so it is returned and nothing is reported.
  TReg* grupo = a.ValidarC490(2, true);
  ASSERT_NE(grupo, nullptr);
  esperarGrupo(*grupo, {"020", "17,00", "100", "100", "17", 6});
  // A DT totaliser has no C490 counterpart to look for, so the answer is null, without a message
  // even though reporting is on.
  EXPECT_EQ(a.ValidarC490(3, true), nullptr);
  // The nearest group totals 10 against the declared 9,00. With reporting off the difference stays
  // silent, but the group is returned all the same. Each returned group is read before the next
  // call, and the test does not release it.
  grupo = a.ValidarC490(4, false);
  ASSERT_NE(grupo, nullptr);
  esperarGrupo(*grupo, {"000", "12,00", "10", "10", "1,2", 7});
  EXPECT_TRUE(a.GetMensagens().empty());
}

// The structure walk runs the checks at their registers.

TEST(VerificacoesCaixa, ValidarEstruturaChamaAsVerificacoes) {
  // One difference is planted per check: VL_BRT 110 against 100, the coupon 100 against items of
  // 90, ICMS 17,01 against 17,00, and the C490 of 100 against the same 90. The T1700 agrees with
  // its C490, so register 3 gets no message. At register 7 the ICMS calculation is expected before
  // the comparison with the items.
  ArquivoCaixa a;
  a.Abrir(arquivo('A', {
                           "|C400|2D|MODELO|FAB123|1|",                    // 1
                           "|C405|15012023|1|10|100|1000,00|110,00|",      // 2
                           "|C420|T1700|100,00|||",                        // 3
                           "|C425|IT1|1,000|UN|60,00|||",                  // 4: profile A: not summed
                           "|C460|2D|00|123|15012023|100,00|||||",         // 5
                           "|C470|IT1|1,000||UN|90,00|000|5102|17,00|||",  // 6
                           "|C490|000|5102|17,00|100,00|100,00|17,01||",   // 7
                       }));
  a.ValidarEstrutura();
  const std::string inicio = "Não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '90' com esta "
                             "mesma combinação de CST, CFOP e Alíquota. Difrença: ";
  esperarMensagensCaixa(
      a, {{2, "C405",
           "'110,00' Não corresponde ao somatório dos campos 3-VLR_ACUM_TOT: '100' dos registros C420 "
           "correspondentes.",
           "VL_BRT", 7},
          {5, "C460",
           "Valor do documento: '100' não corresponde ao total dos itens (Registro C470, Campo 06-VL_ITEM): '90'.",
           "VL_DOC", 6},
          {7, "C490",
           "Possui valor diferente do calculado com a multiplicação da 'Base de Calculo de ICMS' (Campo "
           "06-VL_BC_ICMS) pela 'Alíquota do ICMS' (Campo 04-ALIQ_ICMS). Valor calculado: '17.00'.",
           "VL_ICMS", 7},
          {7, "C490", inicio + "10.00'.", "VL_BC_ICMS", 6},
          {7, "C490", inicio + "'10.00'.", "VL_OPR", 5}});
  for (int32_t i : {2, 5, 7}) EXPECT_TRUE(a.GetRegistro(i)->GetErro()) << i;

  // Under profile B the C425 comparison applies and the coupon, which has no items, is left alone.
  // At register 3 the difference from C425 is expected before the one from C490.
  ArquivoCaixa b;
  b.Abrir(arquivo('B', {"|C400|2D|MODELO|FAB123|1|", "|C405|15012023|1|10|100|1000,00|100,00|",
                        "|C420|T1700|100,00|||", "|C425|IT1|1,000|UN|60,00|||",
                        "|C460|2D|00|123|15012023|100,00|||||", "|C490|000|5102|17,00|90,00|90,00|15,30||"}));
  b.ValidarEstrutura();
  esperarMensagensCaixa(
      b, {{2, "C405", "Existe diferença de fechamento entre o registro C420 linha: '3' e C490 linha: '6'.", "", 0},
          {3, "C420", "Possui valor diferente do total dos campos 05-VL_ITEM dos registros C425: '60'.",
           "VLR_ACUM_TOT", 3},
          {3, "C420", diferencaC490("17,00", "000", "90,00"), "VLR_ACUM_TOT", 3}});
}

TEST(VerificacoesCaixa, GruposTotalizadosUmaVezPorReducao) {
  // 200 totalisers T1700 of 1,00 against 200 summaries at 17 % of one group
  // (CST 000 and 100): no candidate comes near, so every totaliser weighs them all.
  const int n = 200;
  // Positions follow from n: the totalisers are 3 to n + 2 (202) and the summaries n + 3 to 2n + 2
  // (203 to 402). The declared 200,00 equals 200 totalisers of 1,00, so no gross-sales message
  // interferes.
  std::vector<std::string> corpo = {"|C400|2D|MODELO|FAB123|1|", "|C405|15012023|1|10|100|1000,00|200,00|"};
  for (int i = 0; i < n; ++i) corpo.push_back("|C420|T1700|1,00|||");
  for (int i = 0; i < n; ++i) corpo.push_back(std::string("|C490|") + (i % 2 ? "100" : "000") + "|5102|17,00|1,00|1,00|0,17||");
  ArquivoCaixa a;
  // Profile B keeps the comparison with coupon items, which this body does not have, out of the
  // messages.
  a.Abrir(arquivo('B', corpo));
  a.ValidarEstrutura();

  std::vector<Esperada> esperadas = {
      {2, "C405", "Existe diferença de fechamento entre o registro C420 linha: '" + std::to_string(n + 2) +
                      "' e C490 linha: '" + std::to_string(2 * n + 2) + "'.", "", 0}};
  // The group can serve one totaliser only, so the other n - 1 are reported as lacking a C490.
  for (int i = 1; i < n; ++i) esperadas.push_back({2, "C405", semC490("T1700"), "", 0});
  // ValidarC490 looks at each totaliser by itself, so all n of them are compared with the same
  // total, 200 summaries of 1,00.
  for (int i = 0; i < n; ++i) esperadas.push_back({3 + i, "C420", diferencaC490("17,00", "000", "200,00"), "VLR_ACUM_TOT", 3});
  esperarMensagensCaixa(a, esperadas);
  // A group total per group of the reduction and one per totaliser for its
  // message, not one per totaliser and candidate (40,000 here).
  EXPECT_LE(a.gruposCriados, 2 * n);

  // Outside the walk each check totals afresh, with the same result.
  const int antes = a.gruposCriados;
  // The CST comes from the first summary, at 203, while the line is that of the last, 402, whose
  // own CST is 100. The ICMS is 200 times 0,17, that is 34.
  esperarGrupo(*a.ValidarC490(3, false), {"000", "17,00", "200", "200", "34", 2 * n + 2});
  // Totalling afresh must still cost a few group totals and not one per summary.
  EXPECT_LE(a.gruposCriados - antes, 3);
}

// The messages of the cash-register checks, in order, as comparable texts.
std::vector<std::string> textosCaixa(const TArquivo& a) {
  // Has to match the list in esperarMensagensCaixa. A kind of message absent here would be dropped
  // from both sides of the comparison, and a difference in it would go unnoticed.
  static const char* const kInicios[] = {
      "Valor do documento: '", "Possui valor diferente do total d", "Possui valor diferente do calculado",
      "Não corresponde ao total dos itens", "O registro C420 cujo", "Existe diferença de fechamento",
      "O registro C490 de ALIQ_ICMS", "Não foi possível encontrar registro C490"};
  std::vector<std::string> textos;
  for (const auto& m : a.GetMensagens()) {
    const std::string texto = m->GetMensagem();
    bool caixa = texto.find("' Não corresponde ao somatório") != std::string::npos;
    for (const char* inicio : kInicios) caixa = caixa || texto.rfind(inicio, 0) == 0;
    if (caixa) textos.push_back(std::to_string(m->GetLinha()) + " " + m->GetRegistro() + " " + m->NomeCampo() + " " + texto);
  }
  return textos;
}

TEST(VerificacoesCaixa, VariantesDeUmaEdicao) {
  // Damaged reductions raise nothing unforeseen, and the structure walk, which
  // keeps the C490 groups it totalled, reports what the checks report when
  // called one by one in the same order outside a walk.
  const std::vector<std::string> corpo = {
      "|C400|2D|MODELO|FAB123|1|",
      "|C405|15012023|1|10|100|1000,00|160,00|",
      "|C420|T1700|100,00|||",
      "|C420|F1|30,00|||",
      "|C420|I1|30,00|||",
      "|C425|IT1|1,000|UN|60,00|||",
      "|C460|2D|00|123|15012023|100,00|||||",
      "|C470|IT1|1,000||UN|60,00|000|5102|17,00|||",
      "|C470|IT2|1,000||UN|40,00|060|5405|0|||",
      "|C490|000|5102|17,00|60,00|60,00|10,20||",
      "|C490|100|5102|17,00|40,00|40,00|6,80||",
      "|C490|060|5405|0|30,00|0|0||",
      "|C490|102|5102|0|30,00|0|0||",
      "|C405|16012023|1|11|200|1100,00|10,00|",
      "|C420|T1200|10,00|||",
      "|C490|000|5102|12,00|10,00|10,00|1,20||",
  };
  // Counts the variants that reached the comparison, as those that raise an exception skip it. In
  // the undamaged body the totalisers of the first reduction add up to the declared 160,00, and
  // the summaries of 60,00 and 40,00 at 17 % make up the 100,00 of T1700.
  int comparadas = 0;
  for (char perfil : {'A', 'B'})
    for (const TVariante& v : variantesDeUmaEdicao(arquivo(perfil, corpo))) {
      SCOPED_TRACE(std::string(1, perfil) + " " + v.nome);
      try {
        // A separate file object for the single calls, so that its messages do not mix with those
        // of the structure walk.
        ArquivoCaixa avulsa;
        avulsa.Abrir(v.linhas);
        // The calls follow the order of the walk: by register, with C425 before C490 at a C420 and
        // the ICMS calculation before the items at a C490. Changing this order would make the
        // lists differ even with equal findings.
        for (int32_t i = 0; i < avulsa.GetQuantidadeRegistros(); ++i) {
          // The code is read anew from each register, since an edited line may have become a
          // register of another kind, for which no check is called.
          const std::string codigo = avulsa.GetRegistro(i)->GetCodigoRegistro();
          double total = 0;
          int32_t primeiro = 0, ultimo = 0;
          if (codigo == "C405") avulsa.ValidarC420C490(i, true);
          if (codigo == "C420") avulsa.ValidarC425(i, total, true);
          if (codigo == "C420") avulsa.ValidarC490(i, true);
          if (codigo == "C490") avulsa.ValidarCalculoIcms(i, true);
          if (codigo == "C490") avulsa.ValidarC470C490(i, true, total);
          if (codigo == "C460") avulsa.ValidarC470Documento(i, true, primeiro, ultimo);
        }
        ArquivoCaixa a;
        a.Abrir(v.linhas);
        a.ValidarEstrutura();
        EXPECT_EQ(textosCaixa(a), textosCaixa(avulsa));
        ++comparadas;
      } catch (const std::exception& e) {
        // Either file may reject a damaged variant. That is accepted if the exception is one of
        // the foreseen kinds, and the variant is then not compared.
        EXPECT_TRUE(excecaoPrevista(e)) << e.what();
      }
    }
  // Guards against a run that passes only because nearly every variant raised an exception before
  // being compared.
  EXPECT_GT(comparadas, 100);
}

TEST(VerificacoesCaixa, SemClasseDeC490NoLeiauteEfd) {
  // The EFD factory makes unknown registers of C490 lines: every listed totaliser lacks its summary.
  ArquivoCaixa a(TFabricaC490::Nenhuma);
  a.Abrir(arquivo('A', {"|C400|2D|MODELO|FAB123|1|", "|C405|15012023|1|10|100|1000,00|100,00|",
                        "|C420|T1700|100,00|||", "|C490|000|5102|17,00|100,00|100,00|17,00||"}));
  // The line is kept as a register but carries this code, so a search for "C490" does not find it.
  // Both the C405 and the C420 then report the missing summary, although the line is there.
  EXPECT_EQ(a.GetRegistro(4)->GetCodigoRegistro(), "????");
  a.ValidarEstrutura();
  esperarMensagensCaixa(a, {{2, "C405", semC490("T1700"), "", 0}, {3, "C420", kSemC490, "", 0}});
}

}  // namespace
