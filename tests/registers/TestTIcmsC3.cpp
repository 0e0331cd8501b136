/*
 * Builds C-block registers from single pipe-delimited lines and checks what they hold and what
 * they report. A constructor splits the line into fields and, for some registers, appends
 * reference codes to the caller's lists; Validar then adds findings to a TListaMensagens and
 * usually sets error flags on the register and its fields. Most tests are tables of cases that
 * vary one or two fields and keep the rest valid, so an unexpected finding shows up as an extra
 * message. Field numbers in line maps and messages start at 1, while GetCampo and CampoObrigatorio
 * take an index that starts at 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcmsC3.h"

namespace {

// January 2024.
TPeriodo periodo() { return TPeriodo{20240101, 20240131}; }

// Reduces the findings to their texts, so one comparison checks count, order and wording together.
// Field numbers and line numbers are lost here and need their own expectations.
std::vector<std::string> textos(const TListaMensagens& lista) {
  std::vector<std::string> v;
  for (auto& m : lista) v.push_back(m->GetMensagem());
  return v;
}

// Gives the zero-based index that CampoObrigatorio expects, from the first field whose name
// matches. An unknown name fails the test but still returns 0, so the caller goes on with a valid
// index.
int32_t indicePorNome(const TReg& r, const std::string& nome) {
  for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i)
    if (r.GetCampo(i)->GetNome() == nome) return i;
  // ADD_FAILURE records the failure without returning; the fatal gtest macros return void and
  // would not compile in a function that returns an int32_t.
  ADD_FAILURE() << "sem campo " << nome;
  return 0;
}

const std::string kDataFim = "Deve possuir data menor ou igual a data final do registro '0000'.";

TEST(TIcmsC3, CarregaCabecalhoECampos) {
  TPeriodo p = periodo();
  // Eleven values: the closing "|||" leaves fields 10 and 11 empty. Field 7 holds "060", which is
  // why GetCampo(6) is the one read as an integer below.
  TIcmsC470 r("|C470|ITEM1|2,500|0,500|UN|25,00|060|5102|18,00|||", &p, 42, nullptr, nullptr);
  EXPECT_EQ(r.GetCodigoRegistro(), "C470");
  EXPECT_EQ(r.GetNivel(), 6);
  EXPECT_EQ(r.GetRegistroPai(), "C460");
  EXPECT_EQ(r.GetOrdinal(), 63);
  EXPECT_EQ(r.GetNumeroLinha(), 42);
  EXPECT_EQ(r.GetQuantidadeCamposLista(), 11);
  EXPECT_EQ(r.GetCampo(TIcmsC470::kCOD_ITEM)->GetValor(), "ITEM1");
  // The text uses a decimal comma, so "2,500" has to be read as 2.5 and not as 2500 or 2.
  EXPECT_DOUBLE_EQ(r.GetCampo(TIcmsC470::kQTD)->GetValorDouble(), 2.5);
  EXPECT_EQ(r.GetCampo(6)->GetValorInteiro(), 60);
  EXPECT_EQ(r.GetCampo(10)->GetValor(), "");
  EXPECT_EQ(r.GetCampo(TIcmsC470::kQTD_CANC)->GetRegistro(), "C470");

  // The line stops after field 6, yet the register still has its 40 fields. Those the line does
  // not reach, such as the date in field 11, exist with an empty value.
  TIcmsC500 c500("|C500|1|0|P1|06|00|", &p, 3, nullptr, nullptr);
  EXPECT_EQ(c500.GetQuantidadeCamposLista(), 40);
  EXPECT_EQ(c500.GetCampo(39)->GetNome(), "OUTRAS_DED");
  EXPECT_EQ(c500.GetCampo(TIcmsC500::kDT_DOC)->GetValor(), "");
}

// Each referring field's value goes, as stored, to the list of its cadastre.
TEST(TIcmsC3, ListasDeReferencia) {
  TPeriodo p = periodo();
  using V = std::vector<std::string>;
  // One register and the contents expected in up to three lists, in the order the constructor
  // takes them. A register with fewer references ignores the remaining pointers, and the matching
  // lists must stay empty.
  struct Caso {
    const char* nome;
    std::function<std::unique_ptr<TReg>(TStringList*, TStringList*, TStringList*)> criar;
    V l1, l2, l3;
  };
  const Caso casos[] = {
      {"C320",
       [&](TStringList* a, TStringList*, TStringList*) {
         return std::make_unique<TIcmsC320>("|C320|000|5102|18,00|100,00|100,00|18,00|0,00|OBS1|", &p, 1, a);
       },
       {"OBS1"},
       {},
       {}},
      {"C320 vazio",
       [&](TStringList* a, TStringList*, TStringList*) {
         // An empty reference is still appended: the list must hold one empty string, which
         // differs from holding nothing.
         return std::make_unique<TIcmsC320>("|C320|000|5102|18,00|100,00|100,00|18,00|0,00||", &p, 1, a);
       },
       {""},
       {},
       {}},
      {"C321",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TIcmsC321>("|C321|IT1|1,000|KG|10,00||||||", &p, 1, a, b);
       },
       {"IT1"},
       {"KG"},
       {}},
      {"C370",
       [&](TStringList* a, TStringList* b, TStringList*) {
         // The item code sits in field 3 here and the unit in field 5, while C321 has them in
         // fields 2 and 4. The position of a reference has to be checked register by register.
         return std::make_unique<TIcmsC370>("|C370|1|IT2|1,000|UN|10,00||", &p, 1, a, b);
       },
       {"IT2"},
       {"UN"},
       {}},
      {"C390",
       [&](TStringList* a, TStringList*, TStringList*) {
         return std::make_unique<TIcmsC390>("|C390|000|5102|18,00|100,00||||OBS9|", &p, 1, a);
       },
       {"OBS9"},
       {},
       {}},
      {"C425",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TIcmsC425>("|C425|IT3|1,000|CX|10,00|||", &p, 1, a, b);
       },
       {"IT3"},
       {"CX"},
       {}},
      {"C470",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TIcmsC470>("|C470|IT4|1,000||LT|10,00|000|5102||||", &p, 1, a, b);
       },
       {"IT4"},
       {"LT"},
       {}},
      {"C500",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TIcmsC500>(linha(kLeiauteC500, {{4, "PART5"}, {23, "INF5"}}), &p, 1, a, b);
       },
       {"PART5"},
       {"INF5"},
       {}},
      {"C510",
       [&](TStringList* a, TStringList* b, TStringList* c) {
         // The case that uses all three lists: field 3 goes to the first, field 6 to the second
         // and field 18 to the third.
         return std::make_unique<TIcmsC510>(linha(kLeiauteC510, {{3, "IT6"}, {6, "KWH"}, {18, "PART6"}}), &p, 1, a, b,
                                            c);
       },
       {"IT6"},
       {"KWH"},
       {"PART6"}},
      {"C510 vazios",
       [&](TStringList* a, TStringList* b, TStringList* c) {
         // Only field 3 is filled, so the second and third lists each get one empty string from
         // fields 6 and 18.
         return std::make_unique<TIcmsC510>(linha(kLeiauteC510, {{3, "IT7"}}), &p, 1, a, b, c);
       },
       {"IT7"},
       {""},
       {""}},
      {"C610",
       [&](TStringList* a, TStringList* b, TStringList*) {
         return std::make_unique<TIcmsC610>("|C610||IT8|1,000|M3|10,00||000|5102|||||||||", &p, 1, a, b);
       },
       {"IT8"},
       {"M3"},
       {}},
  };
  for (const Caso& c : casos) {
    // Fresh lists for each case, since constructors append and entries from an earlier case would
    // otherwise remain.
    TStringList l1, l2, l3;
    // The returned register is destroyed at the end of this statement. The lists are read
    // afterwards, so the appending has to happen in the constructor and the entries must outlive
    // the register.
    c.criar(&l1, &l2, &l3);
    EXPECT_EQ(itens(l1), c.l1) << c.nome;
    EXPECT_EQ(itens(l2), c.l2) << c.nome;
    EXPECT_EQ(itens(l3), c.l3) << c.nome;
    // A missing list is left alone.
    EXPECT_NO_THROW(c.criar(nullptr, nullptr, nullptr)) << c.nome;
  }
}

// The registers that check their document date against the end of the period.
TEST(TIcmsC3, DataDoDocumentoAteOFimDoPeriodo) {
  TPeriodo p = periodo();
  // The factory receives the date as it appears in the line, in day, month, year order. numeroData
  // is the 1-based number of the field that holds it.
  struct Caso {
    const char* nome;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    int numeroData;
  };
  // Each line also fills the other fields its register needs, because the date inside the period
  // must give no message at all, not merely no date message.
  const Caso casos[] = {
      {"C300",
       [&](const std::string& d) {
         return std::make_unique<TIcmsC300>(
             linha(kLeiauteC300, {{2, "02"}, {3, "1"}, {5, "1"}, {6, "9"}, {7, d}, {8, "100,00"}}), &p, 7);
       },
       7},
      {"C350",
       [&](const std::string& d) {
         return std::make_unique<TIcmsC350>(linha(kLeiauteC350, {{4, "15"}, {5, d}, {7, "10,00"}, {8, "10,00"}}), &p, 7);
       },
       5},
      {"C405",
       [&](const std::string& d) {
         return std::make_unique<TIcmsC405>(
             linha(kLeiauteC405, {{2, d}, {3, "1"}, {4, "20"}, {5, "300"}, {6, "1000,00"}, {7, "50,00"}}), &p, 7);
       },
       2},
      {"C500",
       [&](const std::string& d) {
         // Field 12 stays at 10 January while field 11 varies. With 1 February in field 11 the
         // later date precedes the document date, and the only finding expected is still the one
         // about the end of the period.
         return std::make_unique<TIcmsC500>(linha(kLeiauteC500, {{2, "0"},
                                                    {3, "1"},
                                                    {4, "P"},
                                                    {5, "06"},
                                                    {6, "00"},
                                                    {11, d},
                                                    {12, "10012024"},
                                                    {13, "10,00"},
                                                    {15, "10,00"}}),
                                            &p, 7, nullptr, nullptr);
       },
       11},
      {"C600",
       [&](const std::string& d) {
         return std::make_unique<TIcmsC600>(
             linha(kLeiauteC600, {{2, "06"}, {3, "3550308"}, {6, "01"}, {7, "3"}, {9, d}, {10, "10,00"}}), &p, 7);
       },
       9},
  };
  for (const Caso& c : casos) {
    TListaMensagens dentro;
    // The last day of the period is still inside it: 31012024 becomes 20240131, which equals the
    // end date. The next case, 01022024, becomes 20240201 and is the first value past it.
    c.criar("31012024")->Validar(dentro);
    EXPECT_EQ(textos(dentro), std::vector<std::string>{}) << c.nome;

    auto r = c.criar("01022024");
    TListaMensagens fora;
    r->Validar(fora);
    // A fatal assertion, because the lines below read fora[0] and that needs exactly one message.
    ASSERT_EQ(textos(fora), std::vector<std::string>{kDataFim}) << c.nome;
    EXPECT_EQ(fora[0]->GetNumeroCampo(), c.numeroData) << c.nome;
    EXPECT_EQ(fora[0]->GetLinha(), 7) << c.nome;
    EXPECT_EQ(fora[0]->GetRegistro(), r->GetCodigoRegistro()) << c.nome;
    EXPECT_TRUE(r->GetErro()) << c.nome;
    // The message number counts from 1 and GetCampo from 0, hence the subtraction: field 7 of C300
    // is GetCampo(6).
    EXPECT_TRUE(r->GetCampo(c.numeroData - 1)->GetErro()) << c.nome;
  }
}

// The pairs separate a numeric comparison from a textual one. As text "10" sorts before "9" and
// "100" before "99", so a string comparison would get three of the four cases wrong. Equal numbers
// are accepted, although the message speaks of a greater value.
TEST(TIcmsC3, C300NumeroInicialAteOFinal) {
  TPeriodo p = periodo();
  const struct {
    const char *ini, *fin;
    bool erro;
  } casos[] = {{"10", "9", true}, {"10", "10", false}, {"9", "10", false}, {"100", "99", true}};
  for (auto c : casos) {
    TIcmsC300 r(linha(kLeiauteC300, {{2, "02"}, {3, "1"}, {5, c.ini}, {6, c.fin}, {7, "15012024"}, {8, "10,00"}}), &p,
                4);
    TListaMensagens lista;
    r.Validar(lista);
    ASSERT_EQ(lista.size(), c.erro ? 1u : 0u) << c.ini << " " << c.fin;
    EXPECT_EQ(r.GetErro(), c.erro);
    EXPECT_EQ(r.GetCampo(TIcmsC300::kNUM_DOC_FIN)->GetErro(), c.erro);
    if (!c.erro) continue;
    // The text names field 5, but the finding and the error flag belong to field 6, the final
    // number.
    EXPECT_EQ(lista[0]->GetMensagem(), "Deve ter valor maior que 5 - NUM_DOC_INI.");
    EXPECT_EQ(lista[0]->GetTipo(), TMensagemValidacao::kTipoErro);
    EXPECT_EQ(lista[0]->GetNumeroCampo(), 6);
    EXPECT_EQ(lista[0]->NomeCampo(), "NUM_DOC_FIN");
    EXPECT_EQ(lista[0]->GetLinha(), 4);
  }
}

TEST(TIcmsC3, C320BaseEImpostoJuntos) {
  TPeriodo p = periodo();
  // This local lambda hides the function of the same name, so the call inside needs the leading
  // "::" to reach the line builder.
  auto linha = [](const std::string& bc, const std::string& icms) {
    return ::linha(kLeiauteC320, {{2, "000"}, {3, "5102"}, {5, "100,00"}, {6, bc}, {7, icms}, {8, "0,00"}});
  };
  // Base filled with 100,00 and tax at 0,00. A zero amount counts as not informed, so the pair is
  // incomplete and one finding is expected, placed on the base in field 6.
  TIcmsC320 soBase(linha("100,00", "0,00"), &p, 2, nullptr);
  TListaMensagens lista;
  soBase.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetMensagem(),
            "Quando for informado valor no campo ''6 - Valor acumulado da base de cálculo do ICMS, referente à "
            "combinação de CST_ICMS, CFOP, e alíquota do ICMS.'', é necessário informar também, um valor no campo "
            "''7 - Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS.'' ou "
            "vice-versa.");
  EXPECT_EQ(lista[0]->GetNumeroCampo(), 6);

  // Both amounts filled and both zero are the consistent pairs, and neither may give a message.
  for (auto [bc, icms] : {std::pair{"100,00", "18,00"}, std::pair{"0,00", "0,00"}}) {
    TIcmsC320 r(linha(bc, icms), &p, 2, nullptr);
    TListaMensagens nada;
    r.Validar(nada);
    EXPECT_EQ(textos(nada), std::vector<std::string>{}) << bc << " " << icms;
  }
}

// The integer field checks zero itself; the register check reports after all
// field checks, once per counter, in field order.
TEST(TIcmsC3, C405ContadoresPositivos) {
  TPeriodo p = periodo();
  auto linha = [](const std::string& cro, const std::string& crz, const std::string& coo) {
    return ::linha(kLeiauteC405, {{2, "15012024"}, {3, cro}, {4, crz}, {5, coo}, {6, "1000,00"}, {7, "50,00"}});
  };
  const std::string positivo = "Deve possuir valor maior que '0' (zero).";
  // Only CRO is zero, and it is reported twice with the same text: entry 0 comes from the field
  // check and entry 1 from the register check, which is the one examined below.
  TIcmsC405 soCro(linha("0", "20", "300"), &p, 8);
  TListaMensagens dois;
  soCro.Validar(dois);
  ASSERT_EQ(textos(dois), (std::vector<std::string>{positivo, positivo}));
  EXPECT_EQ(dois[1]->NomeCampo(), "CRO");
  EXPECT_EQ(dois[1]->GetRegistro(), "C405");
  EXPECT_EQ(dois[1]->GetLinha(), 8);

  TIcmsC405 zeros(linha("0", "0", "0"), &p, 8);
  TListaMensagens seis;
  zeros.Validar(seis);
  ASSERT_EQ(textos(seis), std::vector<std::string>(6, positivo));
  // Entries 0 to 2 come from the three field checks, so the register check begins at entry 3. Its
  // findings then follow the fields: 3, 4 and 5.
  EXPECT_EQ(seis[3]->GetNumeroCampo(), 3);
  EXPECT_EQ(seis[4]->GetNumeroCampo(), 4);
  EXPECT_EQ(seis[5]->GetNumeroCampo(), 5);

  TIcmsC405 positivos(linha("1", "20", "300"), &p, 8);
  TListaMensagens nada;
  positivos.Validar(nada);
  EXPECT_EQ(textos(nada), std::vector<std::string>{});
}

// The rule fires for the text "0" together with a description. An empty number or "00" does not
// trigger it, so it goes by the stored text and not by the numeric value.
TEST(TIcmsC3, C420DescricaoSoComNumeroDoTotalizador) {
  TPeriodo p = periodo();
  const std::string texto = "Só deve ser preenchido se o campo 4 - NR_TOT for informado.";
  const struct {
    const char *nr, *descricao;
    bool erro;
  } casos[] = {{"0", "Aliquota reduzida", true},
               {"", "Aliquota reduzida", false},
               {"1", "Aliquota reduzida", false},
               {"00", "Aliquota reduzida", false},
               {"0", "", false}};
  for (auto c : casos) {
    TIcmsC420 r(linha(kLeiauteC420, {{2, "T18,00"}, {3, "100,00"}, {4, c.nr}, {5, c.descricao}}), &p, 9);
    TListaMensagens lista;
    r.Validar(lista);
    // A zero NR_TOT also fails its own field check, before this one.
    const bool reportado = !lista.empty() && lista.back()->GetMensagem() == texto;
    // Only the last message is examined, because the field check may already have added its own
    // for a zero NR_TOT. Other findings do not affect the result of this comparison.
    EXPECT_EQ(reportado, c.erro) << c.nr << "/" << c.descricao;
    EXPECT_EQ(r.GetCampo(TIcmsC420::kDESCR_NR_TOT)->GetErro(), c.erro);
    if (!c.erro) continue;
    EXPECT_EQ(lista.back()->GetNumeroCampo(), 5);
    EXPECT_EQ(lista.back()->GetTipo(), TMensagemValidacao::kTipoErro);
  }
  // The loop looks only for one text, so this case confirms that a filled number with a
  // description leaves the whole list empty.
  TIcmsC420 semZero(linha(kLeiauteC420, {{2, "T18,00"}, {3, "100,00"}, {4, "1"}, {5, "Aliquota reduzida"}}), &p, 9);
  TListaMensagens nada;
  semZero.Validar(nada);
  EXPECT_EQ(textos(nada), std::vector<std::string>{});
  EXPECT_FALSE(semZero.GetErro());
}

// Equality is the limit: 1,000 cancelled out of 1,000 passes and 1,001 is reported. An empty
// cancelled quantity passes as well. Unlike the other rules here, the finding comes without any
// error flag, so GetErro alone would not reveal it.
TEST(TIcmsC3, C470CanceladaNaoExcedeQuantidade) {
  TPeriodo p = periodo();
  const struct {
    const char* cancelada;
    bool erro;
  } casos[] = {{"1,001", true}, {"1,000", false}, {"0,500", false}, {"", false}};
  for (auto c : casos) {
    TIcmsC470 r(linha(kLeiauteC470, {{2, "IT"}, {3, "1,000"}, {4, c.cancelada}, {5, "UN"}, {6, "10,00"}, {7, "000"}, {8, "5102"}}),
                &p, 11, nullptr, nullptr);
    TListaMensagens lista;
    r.Validar(lista);
    ASSERT_EQ(lista.size(), c.erro ? 1u : 0u) << c.cancelada;
    // The message flags nothing.
    EXPECT_FALSE(r.GetErro());
    EXPECT_FALSE(r.GetCampo(TIcmsC470::kQTD_CANC)->GetErro());
    if (!c.erro) continue;
    EXPECT_EQ(lista[0]->GetMensagem(),
              "'4 - Quantidade cancelada, no caso de cancelamento parcial de item.' não pode exceder "
              "'3 - Quantidade do item.'.");
    EXPECT_EQ(lista[0]->GetTipo(), TMensagemValidacao::kTipoErro);
    EXPECT_EQ(lista[0]->GetNumeroCampo(), 4);
    EXPECT_EQ(lista[0]->GetRegistro(), "C470");
    EXPECT_EQ(lista[0]->GetLinha(), 11);
  }
}

TEST(TIcmsC3, C500IndicadorDeOperacao) {
  TPeriodo p = periodo();
  // Digits are taken as they are, so "5" gives 5 even though it is neither of the usual
  // indicators. Empty or non-numeric text gives 2.
  const std::pair<const char*, int32_t> casos[] = {{"0", 0}, {"1", 1}, {"", 2}, {"X", 2}, {"5", 5}};
  for (auto [texto, esperado] : casos) {
    TIcmsC500 r(linha(kLeiauteC500, {{2, texto}}), &p, 1, nullptr, nullptr);
    // The constructor has already stored it.
    EXPECT_EQ(r.TReg::GetIND_OPER(), esperado) << texto;
    // A value set from outside must not last. The overriding getter is asked first and must answer
    // from the field; only then is the base class value read, and it must agree.
    r.SetIND_OPER(7);
    EXPECT_EQ(r.GetIND_OPER(), esperado) << texto;
    EXPECT_EQ(r.TReg::GetIND_OPER(), esperado) << texto;
  }
  // The situation comes back as written: "2" is not padded to "02", which is why the rules below
  // do not treat it as a cancelled document.
  TIcmsC500 r(linha(kLeiauteC500, {{5, "06"}, {6, "2"}}), &p, 1, nullptr, nullptr);
  EXPECT_EQ(r.GetCOD_MOD(), "06");
  EXPECT_EQ(r.GetCOD_SIT(), "2");
}

TEST(TIcmsC3, C500CamposRequeridos) {
  TPeriodo p = periodo();
  // Operation, model and situation are the three inputs of the rule; campo is the field asked
  // about, by name, so the cases do not depend on its position.
  const struct {
    const char *oper, *modelo, *situacao, *campo;
    bool requerido;
  } casos[] = {
      // Connection type and voltage group of an outgoing electricity bill.
      {"1", "06", "00", "TP_LIGACAO", true},
      {"1", "06", "00", "COD_GRUPO_TENSAO", true},
      {"0", "06", "00", "TP_LIGACAO", false},
      {"1", "28", "00", "TP_LIGACAO", false},
      {"1", "06", "00", "VL_DOC", true},
      {"1", "06", "00", "SER", false},
      // Cancelled: the eight identification fields only.
      {"0", "06", "02", "SER", true},
      {"0", "06", "02", "DT_DOC", true},
      {"0", "06", "03", "NUM_DOC", true},
      {"0", "06", "02", "VL_DOC", false},
      {"0", "06", "02", "COD_PART", false},
      {"1", "06", "03", "TP_LIGACAO", false},
      {"5", "06", "02", "REG", true},
      // Situations 06 to 08: identification and participant, the rest as usual.
      {"0", "06", "08", "COD_PART", true},
      {"5", "06", "07", "COD_PART", true},
      {"X", "06", "06", "COD_PART", true},
      {"0", "06", "08", "SER", true},
      {"0", "06", "08", "VL_DOC", true},
      {"0", "06", "08", "VL_DESC", false},
      {"1", "06", "08", "TP_LIGACAO", true},
      {"5", "06", "08", "VL_DOC", false},
      // A one-character situation is no situation of these rules.
      {"0", "06", "2", "VL_DOC", true},
      {"0", "06", "2", "SER", false},
  };
  for (auto c : casos) {
    // All other fields stay empty and Validar is not run: the question is only whether the
    // register would demand the field. Operation "5" shows that the rules are layered, as COD_PART
    // stays required in situation 07 while VL_DOC is not required in situation 08.
    TIcmsC500 r(linha(kLeiauteC500, {{2, c.oper}, {5, c.modelo}, {6, c.situacao}}), &p, 1, nullptr, nullptr);
    EXPECT_EQ(r.CampoObrigatorio(indicePorNome(r, c.campo)), c.requerido)
        << c.oper << " " << c.modelo << " " << c.situacao << " " << c.campo;
  }
}

// The identification fields that a cancelled document may carry, apart from the register code,
// which these maps leave out. It returns a fresh map, so callers can add values without affecting
// other cases.
std::map<int, std::string> c500Identificado(const std::string& situacao) {
  return {{2, "0"}, {3, "1"}, {5, "06"}, {6, situacao}, {7, "1"}, {10, "123"}, {11, "15012024"}};
}

TEST(TIcmsC3, C500CanceladoSoComIdentificacao) {
  TPeriodo p = periodo();
  const struct {
    const char* situacao;
    const char* descricao;
  } casos[] = {{"02", "'02' (Documento cancelado)"}, {"03", "'03' (Escrituração extemporânea de documento cancelado)"}};
  for (auto c : casos) {
    auto valores = c500Identificado(c.situacao);
    // Two amounts outside the identification. Each filled field gives its own message, so two
    // identical texts are expected, for fields 13 and 15.
    valores[13] = "100,00";
    valores[15] = "50,00";
    TIcmsC500 r(linha(kLeiauteC500, valores), &p, 5, nullptr, nullptr);
    TListaMensagens lista;
    r.Validar(lista);
    // The description already carries quotes around the code, and the message adds its own pair,
    // so the text reads ''02' (Documento cancelado)'.
    const std::string texto =
        std::string("Não deve conter informações se o código de situação igual a '") + c.descricao + "'.";
    ASSERT_EQ(textos(lista), (std::vector<std::string>{texto, texto})) << c.situacao;
    EXPECT_EQ(lista[0]->GetNumeroCampo(), 13);
    EXPECT_EQ(lista[0]->NomeCampo(), "VL_DOC");
    EXPECT_EQ(lista[1]->NomeCampo(), "VL_FORN");
    EXPECT_EQ(lista[1]->GetLinha(), 5);
    EXPECT_TRUE(r.GetErro());
    EXPECT_TRUE(r.GetCampo(12)->GetErro());
    EXPECT_TRUE(r.GetCampo(14)->GetErro());
    // The date is filled too, but it belongs to the identification and must stay unflagged.
    EXPECT_FALSE(r.GetCampo(TIcmsC500::kDT_DOC)->GetErro());
  }

  // Only the identification: nothing else is required, nothing to report.
  TIcmsC500 vazio(linha(kLeiauteC500, c500Identificado("02")), &p, 5, nullptr, nullptr);
  TListaMensagens nada;
  vazio.Validar(nada);
  EXPECT_EQ(textos(nada), std::vector<std::string>{});
  EXPECT_FALSE(vazio.GetErro());
}

TEST(TIcmsC3, C500OutrasSituacoesNaoSaoCanceladas) {
  TPeriodo p = periodo();
  for (const char* situacao : {"00", "08", "2"}) {
    auto valores = c500Identificado(situacao);
    // Participant, second date and amounts complete the line, so that situations 00 and 08
    // validate without any message while holding the same values that a cancelled document may
    // not.
    valores[4] = "PART";
    valores[12] = "15012024";
    valores[13] = "100,00";
    valores[15] = "50,00";
    TIcmsC500 r(linha(kLeiauteC500, valores), &p, 5, nullptr, nullptr);
    TListaMensagens lista;
    r.Validar(lista);
    for (auto& m : lista)
      EXPECT_EQ(m->GetMensagem().find("Não deve conter"), std::string::npos) << situacao << " " << m->NomeCampo();
    // Situation "2" is excluded because only the absence of the cancellation message is promised
    // for it. Converting to std::string compares the characters; comparing the two pointers would
    // not.
    if (std::string(situacao) != "2") {
      EXPECT_EQ(textos(lista), std::vector<std::string>{}) << situacao;
    }
  }
}

// An extended layout appends fields after the standard ones; they are checked too.
class C500Estendido : public TIcmsC500 {
 public:
  // The base constructor loads the standard fields first, then the extra one is taken from the
  // same full line. The 6 passed to the base is the line number.
  explicit C500Estendido(const std::string& linha, TPeriodo* p) : TIcmsC500(linha, p, 6, nullptr, nullptr) {
    AdicionarCamposExtras(kExtras, 1, linha);
  }
  static constexpr TDescritorCampo kExtras[] = {
      {1001, "OBS_EXTRA", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "", 0, "Observação."}};
};

TEST(TIcmsC3, C500CanceladoVisitaCamposEstendidos) {
  TPeriodo p = periodo();
  // The built line already ends with a separator, so "nota" lands in the first position after the
  // standard fields. The "::" is needed because the new variable's name is already in scope within
  // its own initializer.
  std::string linha = ::linha(kLeiauteC500, c500Identificado("02")) + "nota||";
  C500Estendido r(linha, &p);
  // Extra fields are reached from index 1000 on, so the descriptor numbered 1001 is read here at
  // index 1000.
  ASSERT_EQ(r.GetCampo(1000)->GetValor(), "nota");
  TListaMensagens lista;
  r.Validar(lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->NomeCampo(), "OBS_EXTRA");
  EXPECT_EQ(lista[0]->GetMensagem(),
            "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'.");
}

}  // namespace
