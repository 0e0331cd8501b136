/*
 * Tests the service invoice A100 and its item A170, from declaration and loading to validation. A
 * valid set of values is kept as a map from field number to text; a test lays its changes over it,
 * turns the result into a line and builds the register, so a finding can be traced to the change.
 * Numbers below 1000 are standard fields, found by GetCampo at number - 1; from 1000 up the number
 * is also the index. The period and string lists are locals declared before the registers that
 * point to them, so they are destroyed later.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TSpedQVA1.h"

namespace {

using TValores = TValoresPorNumero;
using TAchados = std::vector<AchadoCampo>;

// Returned by value; a test must store it in a local, because the registers take its address.
TPeriodo janeiro() { return TPeriodo{20230101, 20230131}; }

// A complete, valid service invoice of January 2023.
TValores notaServico() {
  // Changes have to keep the fields consistent: both dates lie in January, and 1008 is "0" because
  // the retained ISS in 1016 is set to zero below.
  TValores v = {{2, "0"},       {3, "1"},    {4, "P1"},           {5, "00"},
                {6, "A"},       {8, "123"},  {10, "05012023"},    {11, "06012023"},
                {12, "100,00"}, {13, "0"},   {1000, "_SPED_QV_"}, {1001, "12"},
                {1004, "1933"}, {1006, "1"}, {1008, "0"},         {1009, "0"},
                {1010, "0"},    {1022, "0"}};
  for (int n = 14; n <= 21; ++n) v[n] = "0,00";
  for (int n = 1012; n <= 1020; ++n) v[n] = "0,00";
  return v;
}

// A value in mudancas replaces the one with the same number, and an empty text clears the field:
// {{11, ""}} gives a note without the execution date.
std::string linhaA100(const TValores& mudancas = {}) {
  return linha(kLeiauteQVA100, juntar(notaServico(), mudancas));
}

TValores itemServico() { return {{2, "1"}, {3, "SERV01"}, {5, "50,00"}, {8, "0"}, {1000, "_SPED_QV_"}, {1007, "3"}}; }

std::string linhaA170(const TValores& mudancas = {}) {
  return linha(kLeiauteQVA170, juntar(itemServico(), mudancas));
}

// The field numbers of the "required" messages in the order they were reported, standard and
// extension numbers mixed.
std::vector<int32_t> requeridos(const TListaMensagens& lista) {
  std::vector<int32_t> r;
  for (const auto& m : lista)
    if (m->GetMensagem() == "É requerido.") r.push_back(m->GetNumeroCampo());
  return r;
}

// Copies the list into a vector, so that a test can compare contents and order in one step and see
// both sides on failure.
std::vector<std::string> textos(const TStringList& lista) {
  std::vector<std::string> r;
  for (int i = 0; i < lista.Count(); ++i) r.push_back(lista.Strings(i));
  return r;
}

TEST(TSpedQVA1, DeclaracaoDosRegistros) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  TSpedQVA100 nota(linhaA100(), &p, 4, &a);
  TSpedQVA170 item(linhaA170(), &p, 5, &a, &b, &c);
  // padrao and extras are counted separately because they are indexed separately: A100 has 21 + 24
  // = 45 fields in its list.
  const struct {
    TReg* r;
    const char* codigo;
    uint16_t ordinal;
    uint8_t nivel;
    const char* pai;
    int32_t tipo;
    uint8_t padrao;
    uint8_t extras;
    const char* descricao;
  } casos[] = {
      {&nota, "A100", 10, 2, "0000", 1, 21, 24, "Documento - nota fiscal de serviço."},
      {&item, "A170", 11, 3, "A100", 2, 18, 11, "Complemento do documento - itens do documento."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.codigo);
    TReg& r = *k.r;
    EXPECT_EQ(r.GetCodigoRegistro(), k.codigo);
    EXPECT_EQ(r.GetOrdinal(), k.ordinal);
    EXPECT_EQ(r.GetNivel(), k.nivel);
    EXPECT_EQ(r.GetBloco(), "0");
    EXPECT_EQ(r.GetRegistroPai(), k.pai);
    EXPECT_EQ(r.GetTipoRegistro(), k.tipo);
    EXPECT_EQ(r.GetDescricao(), k.descricao);
    ASSERT_EQ(r.GetQuantidadeCampos(), k.padrao);
    ASSERT_EQ(r.GetQuantidadeCamposExtras(), k.extras);
    ASSERT_EQ(r.GetQuantidadeCamposLista(), k.padrao + k.extras);
    // Standard fields are numbered from 1 but indexed from 0; in the loop after this one index and
    // number coincide.
    for (int32_t i = 0; i < k.padrao; ++i) EXPECT_EQ(r.GetCampo(i)->GetNumero(), i + 1);
    for (int32_t i = 0; i < k.extras; ++i) {
      EXPECT_EQ(r.GetCampo(1000 + i)->GetNumero(), 1000 + i);
      EXPECT_EQ(r.GetCampo(1000 + i)->GetRegistro(), k.codigo);
    }
    EXPECT_EQ(r.GetCampo(1000)->GetNome(), "IDE_QV");
    // k.codigo is a char pointer; making the literal a std::string compares the text and not two
    // addresses.
    EXPECT_EQ(r.GetNumeroLinha(), k.codigo == std::string("A100") ? 4 : 5);
  }
  EXPECT_EQ(nota.GetCampo(TSpedQVA100::kCOD_PART)->GetReferenciaObrigatoria(), 2);
  EXPECT_EQ(nota.GetCampo(TSpedQVA100::kCOD_PART)->GetRegistroReferenciado(), "0150");
  EXPECT_EQ(item.GetCampo(TSpedQVA170::kCOD_ITEM)->GetReferenciaObrigatoria(), 2);
  EXPECT_EQ(item.GetCampo(TSpedQVA170::kCOD_ITEM)->GetRegistroReferenciado(), "0200");
}

TEST(TSpedQVA1, CarregaCamposPadraoEExtras) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  // Blanks are put into both kinds of field to show the difference: standard field 7 keeps " B ",
  // while the extension fields 1007 and 1021 come out trimmed.
  TSpedQVA100 nota(linhaA100({{7, " B "}, {1000, "OUTRO"}, {1007, "  Obs do livro  "}, {1021, " 0107 "}}), &p, 1, &a);
  EXPECT_EQ(nota.GetCampo(6)->GetValor(), " B ");  // standard values keep their blanks
  // The line holds day, month, year (05012023); the integer value is year, month, day, which
  // orders dates correctly.
  EXPECT_EQ(nota.GetCampo(TSpedQVA100::kDT_DOC)->GetValorInteiro(), 20230105);
  // The line says OUTRO here, but loading puts the fixed mark in its place. A line without
  // extension fields leaves the field empty, as LinhaSemExtrasExigeOsExtrasObrigatorios checks.
  EXPECT_EQ(nota.GetCampo(1000)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(nota.GetCampo(1004)->GetValorInteiro(), 1933);
  EXPECT_EQ(nota.GetCampo(1007)->GetValor(), "Obs do livro");
  EXPECT_EQ(nota.GetCampo(1021)->GetValor(), "0107");
  EXPECT_EQ(nota.GetCampo(1023)->GetValor(), "");

  // The item's two NAT_BC_CRED fields stay apart.
  TSpedQVA170 item(linhaA170({{7, "13"}, {1007, " 7 "}, {1010, "1,50"}}), &p, 2, &a, &b, &c);
  EXPECT_EQ(item.GetCampo(6)->GetNome(), "NAT_BC_CRED");
  EXPECT_EQ(item.GetCampo(6)->GetValor(), "13");
  EXPECT_EQ(item.GetCampo(1007)->GetNome(), "NAT_BC_CRED");
  EXPECT_EQ(item.GetCampo(1007)->GetValor(), "7");
  EXPECT_DOUBLE_EQ(item.GetCampo(1010)->GetValorDouble(), 1.5);
  EXPECT_EQ(item.GetCampo(1000)->GetValor(), "_SPED_QV_");
}

// Text "0" gives 0 and "1" gives 1; empty or unknown text gives 2, which stands for no indicator.
TEST(TSpedQVA1, IndicadorDeOperacaoDaNota) {
  TPeriodo p = janeiro();
  const struct {
    const char* texto;
    int32_t indicador;
  } casos[] = {{"0", 0}, {"1", 1}, {"", 2}, {"X", 2}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    TStringList a;
    TSpedQVA100 nota(linhaA100({{2, k.texto}}), &p, 1, &a);
    EXPECT_EQ(nota.GetIND_OPER(), k.indicador);
    // The qualified call bypasses the override and reads the value kept in the base class.
    EXPECT_EQ(nota.TReg::GetIND_OPER(), k.indicador);  // stored while building
  }
  // Asking again answers the field as it is now, and stores nothing.
  TStringList a;
  TSpedQVA100 nota(linhaA100({{2, "1"}}), &p, 1, &a);
  // Reloading changes field 2 from "1" to "0" without running the constructor again, so the
  // override answers 0 while the stored value stays 1.
  nota.LerLinha(linhaA100({{2, "0"}}));
  EXPECT_EQ(nota.GetIND_OPER(), 0);
  EXPECT_EQ(nota.TReg::GetIND_OPER(), 1);

  // One list serves for three arguments here because its contents are not examined.
  TSpedQVA170 item(linhaA170(), &p, 1, &a, &a, &a);
  EXPECT_EQ(item.GetIND_OPER(), 0);
}

TEST(TSpedQVA1, NotaValidaNaoTemMensagens) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  TSpedQVA100 nota(linhaA100(), &p, 3, &a);
  TListaMensagens m;
  nota.Validar(m);
  // Comparing with an empty list instead of a count makes a failure print the unexpected fields
  // and texts.
  EXPECT_EQ(achadosPorCampo(m), TAchados{});
  EXPECT_FALSE(nota.GetErro());

  TSpedQVA170 item(linhaA170(), &p, 4, &a, &b, &c);
  TListaMensagens mi;
  item.Validar(mi);
  EXPECT_EQ(achadosPorCampo(mi), TAchados{});
}

TEST(TSpedQVA1, LinhaSemExtrasExigeOsExtrasObrigatorios) {
  TPeriodo p = janeiro();
  // The fields required for an entry. An exit, or a note without a valid indicator, adds 5 and
  // 1008 to them.
  const std::vector<int32_t> sempre = {1000, 1001, 1004, 1006, 1009, 1010, 1022};
  const struct {
    const char* indicador;
    std::vector<int32_t> esperados;
  } casos[] = {
      {"0", sempre},
      {"1", {5, 1000, 1001, 1004, 1006, 1008, 1009, 1010, 1022}},
      {"X", {5, 1000, 1001, 1004, 1006, 1008, 1009, 1010, 1022}},
  };
  // Without a key from 1000 up the line has no extension part, so those fields load empty and the
  // required ones must be reported.
  TValores padrao;
  for (const auto& [n, v] : notaServico())
    if (n < 1000) padrao[n] = v;
  padrao.erase(5);  // COD_SIT: required only for exits and for no indicator
  for (const auto& k : casos) {
    SCOPED_TRACE(k.indicador);
    TStringList a;
    TSpedQVA100 nota(linha(kLeiauteQVA100, juntar(padrao, {{2, k.indicador}})), &p, 1, &a);
    EXPECT_EQ(nota.GetCampo(1000)->GetValor(), "");
    TListaMensagens m;
    nota.Validar(m);
    EXPECT_EQ(requeridos(m), k.esperados);
    EXPECT_TRUE(nota.GetErro());
  }

  // The item keeps indicator 0: obligation 1 is required, 2 never.
  TStringList a, b, c;
  // A line with just the code: the fields are empty, and the list below is the full set that an
  // item must have.
  TSpedQVA170 item("|A170|", &p, 1, &a, &b, &c);
  TListaMensagens m;
  item.Validar(m);
  EXPECT_EQ(requeridos(m), (std::vector<int32_t>{3, 5, 8, 1000, 1007}));
}

// Three rules run in this order: 11 must not precede 10; at least one of the two must fall in the
// period; neither may be later than its end. The period finding concerns both dates and carries
// number 0, and the last rule reports 10 before 11.
TEST(TSpedQVA1, DatasDaNota) {
  TPeriodo p = janeiro();
  const std::string kPosterior = "Deve possuir data posterior ou igual a data do campo 10 - DT_DOC.";
  const std::string kNoPeriodo =
      "Pelo menos um dos dois campos data (10 - DT_DOC e 11 - DT_EXE_SERV) deve possuir data dentro do período "
      "descrito no registro '0000'.";
  const std::string kFim = "Deve possuir data menor ou igual a data final do registro '0000'.";
  // An issue date of 20122022 passes if the service was executed on 03012023, since one date in
  // January is enough. In the last row execution precedes issue, neither date is in January and
  // both are past 31012023, which gives four findings.
  const struct {
    const char* emissao;
    const char* execucao;
    TAchados esperados;
  } casos[] = {
      {"05012023", "05012023", {}},
      {"05012023", "", {}},
      {"20122022", "03012023", {}},
      {"10012023", "09012023", {{11, kPosterior}}},
      {"20122022", "", {{0, kNoPeriodo}}},
      {"20122022", "21122022", {{0, kNoPeriodo}}},
      {"05012023", "02022023", {{11, kFim}}},
      {"01022023", "", {{0, kNoPeriodo}, {10, kFim}}},
      {"03022023", "01022023", {{11, kPosterior}, {0, kNoPeriodo}, {10, kFim}, {11, kFim}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.emissao) + " " + k.execucao);
    TStringList a;
    TSpedQVA100 nota(linhaA100({{10, k.emissao}, {11, k.execucao}}), &p, 7, &a);
    TListaMensagens m;
    nota.Validar(m);
    EXPECT_EQ(achadosPorCampo(m), k.esperados);
    // The date findings are errors, so a single one marks the note.
    EXPECT_EQ(nota.GetErro(), !k.esperados.empty());
    for (const auto& x : m) {
      EXPECT_EQ(x->GetTipo(), 1);
      EXPECT_EQ(x->GetLinha(), 7);
      EXPECT_EQ(x->GetRegistro(), "A100");
    }
  }
}

TEST(TSpedQVA1, RetencaoSemValorRetido) {
  TPeriodo p = janeiro();
  const std::string kTexto =
      "No campo '1008 - Retenção incluída no artigo III LC 116/2003:|0 - Não se enquadra|1 - Se enquadra.' foi "
      "informado valor 1 ,sendo que não foi informado valor no campo '1016 - Valor de ISS retido.'.";
  const struct {
    const char* retencao;
    const char* retido;
    bool erro;
  } casos[] = {
      {"1", "", true},      {"1", "0,00", true}, {"1", "0.009", true},
      {"1", "0,01", false}, {"0", "", false},    {"0", "0,00", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.retencao) + " / " + k.retido);
    TStringList a;
    TSpedQVA100 nota(linhaA100({{1008, k.retencao}, {1016, k.retido}}), &p, 9, &a);
    TListaMensagens m;
    nota.Validar(m);
    // Picks the rule out by its field number, so a finding about another field does not disturb
    // the comparison.
    TAchados daRetencao;
    for (const auto& x : m)
      if (x->GetNumeroCampo() == 1008) {
        daRetencao.emplace_back(1008, x->GetMensagem());
        EXPECT_EQ(x->GetTipo(), 1);
        EXPECT_EQ(x->GetLinha(), 9);
        EXPECT_EQ(x->GetRegistro(), "A100");
      }
    const TAchados esperados = k.erro ? TAchados{{1008, kTexto}} : TAchados{};
    EXPECT_EQ(daRetencao, esperados);
    EXPECT_EQ(nota.GetCampo(1008)->GetErro(), k.erro);
    // The register's flag is asserted just for the failing rows; in the others the flag of field
    // 1008 is what is checked.
    if (k.erro) {
      EXPECT_TRUE(nota.GetErro());
    }
  }
}

// A100 adds its field 4 and A170 its field 3 to the lists during construction, in construction
// order and with the empty text included. The unit and nature lists are passed as well but stay
// empty for A170.
TEST(TSpedQVA1, ConstrutoresAcrescentamReferencias) {
  TPeriodo p = janeiro();
  TStringList participantes, itens, unidades, naturezas;
  TSpedQVA100 n1(linhaA100({{4, "P9"}}), &p, 1, &participantes);
  TSpedQVA100 n2(linhaA100({{4, ""}}), &p, 2, &participantes);
  EXPECT_EQ(textos(participantes), (std::vector<std::string>{"P9", ""}));

  TSpedQVA170 i1(linhaA170({{3, "SERV02"}}), &p, 3, &itens, &unidades, &naturezas);
  TSpedQVA170 i2(linhaA170({{3, ""}}), &p, 4, &itens, &unidades, &naturezas);
  EXPECT_EQ(textos(itens), (std::vector<std::string>{"SERV02", ""}));
  EXPECT_EQ(unidades.Count(), 0);
  EXPECT_EQ(naturezas.Count(), 0);
}

}  // namespace
