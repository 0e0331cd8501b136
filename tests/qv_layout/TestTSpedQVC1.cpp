/*
 * Tests the block C registers from C100 to C197 in the QV layout: their place in the hierarchy,
 * their extension fields, the references they collect and the rules between fields. A valid map of
 * values is changed per case, written as a line, loaded and validated, and the findings are
 * compared as pairs of field number and text. Expected texts take their labels from a valid
 * register built for that purpose, so they follow a label change but not a change in a rule's
 * wording. Some rules report without marking a field or the register, so the flags are checked
 * apart from the messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArquivoCompra.h"
#include "LinhaRegistro.h"
#include "TSpedQVC1.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

using TValores = std::map<int, std::string>;      // field id (1.. standard, 1000.. extension) -> value
using TAchado = AchadoCampo;
using TAchados = std::vector<TAchado>;

// The period is written year first, as 20230101, while dates in the lines are day first, as
// 05012023.
TPeriodo janeiro() { return TPeriodo{20230101, 20230131}; }

// serie must have 3 digits and numero 9, zeros included, for the key to reach 44: 6 + 14 + 2 + 3 +
// 9 + 1 + 8 + 1.
std::string chave(const std::string& serie, const std::string& numero) {
  return std::string("352301") + "12345678000195" + "55" + serie + numero + "1" + "12345678" + "9";
}

// A complete entry NF-e of January 2023 with consistent booking data.
TValores notaValida() {
  // Series "1" and number "123" in fields 7 and 8 are repeated in the key of field 9 as 001 and
  // 000000123, so change them together. Field 1, REG, is not listed; the line builder receives the
  // code separately.
  TValores v = {{2, "0"},         {3, "1"},         {4, "P1"},      {5, "55"},
                {6, "00"},        {7, "1"},         {8, "123"},     {9, chave("001", "000000123")},
                {10, "05012023"}, {11, "06012023"}, {12, "100,00"}, {13, "0"},
                {16, "100,00"},   {17, "9"},        {1001, "12"},   {1004, "1102"},
                {1006, "1"},      {1008, "0"},      {1012, "0"},    {1013, "2"},
                {1019, "0"},      {1020, "0"},      {1021, "0"},    {1024, "0"},
                {1025, "0"},      {1026, "0"},      {1035, ""}};
  for (int n : {14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) v[n] = "0,00";
  return v;
}

// 29 is the number of standard fields. Values in mudancas replace those of the valid note, and an
// empty text clears a field.
std::string linhaC100(const TValores& mudancas) { return montarLinha("C100", 29, juntar(notaValida(), mudancas)); }

// id is a GetCampo index and not a field number: a standard field is one below its number, so 12
// gives the label of field 13, while extension ids are used as they are.
std::string rotulo(const TReg& r, int32_t id) { return r.GetCampo(id)->GetRotulo(); }

// An empty line is enough here, because code, level, parent and field list come from the class and
// not from the text. In the table a register is one level below its parent: C100 is 2, C110 is 3
// and C111 is 4.
TEST(TSpedQVC1, DeclaracaoUmNivelAcimaDoEfd) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  using Fabrica = std::function<std::unique_ptr<TReg>()>;
  struct Caso {
    const char* codigo;
    // Called inside the loop, after SCOPED_TRACE, so a failure while building is reported with the
    // register's code.
    Fabrica criar;
    int nivel;
    const char* pai;
    int extras;
    int obrigatoriedadeIde;  // -1: no IDE_QV
  };
  const Caso casos[] = {
      {"C100", [&] { return std::make_unique<TSpedQVC100>("", &p, 1, &a); }, 2, "0000", 36, 0},
      {"C101", [&] { return std::make_unique<TSpedQVC101>("", &p, 1); }, 3, "C100", 0, -1},
      {"C110", [&] { return std::make_unique<TSpedQVC110>("", &p, 1, &a); }, 3, "C100", 0, -1},
      {"C111", [&] { return std::make_unique<TSpedQVC111>("", &p, 1); }, 4, "C110", 0, -1},
      {"C112", [&] { return std::make_unique<TSpedQVC112>("", &p, 1); }, 4, "C110", 0, -1},
      {"C113", [&] { return std::make_unique<TSpedQVC113>("", &p, 1, &a); }, 4, "C110", 0, -1},
      {"C114", [&] { return std::make_unique<TSpedQVC114>("", &p, 1); }, 4, "C110", 0, -1},
      {"C115", [&] { return std::make_unique<TSpedQVC115>("", &p, 1); }, 4, "C110", 0, -1},
      {"C120", [&] { return std::make_unique<TSpedQVC120>("", &p, 1); }, 3, "C100", 5, 1},
      {"C160", [&] { return std::make_unique<TSpedQVC160>("", &p, 1, &a); }, 3, "C100", 4, 2},
      {"C165", [&] { return std::make_unique<TSpedQVC165>("", &p, 1, &a); }, 3, "C100", 0, -1},
      {"C170", [&] { return std::make_unique<TSpedQVC170>("", &p, 1, &a, &b, &c); }, 3, "C100", 6, 0},
      {"C171", [&] { return std::make_unique<TSpedQVC171>("", &p, 1); }, 4, "C170", 0, -1},
      {"C173", [&] { return std::make_unique<TSpedQVC173>("", &p, 1); }, 4, "C170", 0, -1},
      {"C174", [&] { return std::make_unique<TSpedQVC174>("", &p, 1); }, 4, "C170", 0, -1},
      {"C175", [&] { return std::make_unique<TSpedQVC175>("", &p, 1); }, 4, "C170", 0, -1},
      {"C176", [&] { return std::make_unique<TSpedQVC176>("", &p, 1, &a); }, 4, "C170", 0, -1},
      {"C177", [&] { return std::make_unique<TSpedQVC177>("", &p, 1); }, 4, "C170", 0, -1},
      {"C178", [&] { return std::make_unique<TSpedQVC178>("", &p, 1); }, 4, "C170", 0, -1},
      {"C179", [&] { return std::make_unique<TSpedQVC179>("", &p, 1); }, 4, "C170", 0, -1},
      {"C195", [&] { return std::make_unique<TSpedQVC195>("", &p, 1, &a); }, 3, "C100", 0, -1},
      {"C197", [&] { return std::make_unique<TSpedQVC197>("", &p, 1, &a); }, 4, "C195", 9, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    auto r = caso.criar();
    EXPECT_EQ(r->GetCodigoRegistro(), caso.codigo);
    EXPECT_EQ(r->GetBloco(), "C");
    EXPECT_EQ(r->GetNivel(), caso.nivel);
    EXPECT_EQ(r->GetRegistroPai(), caso.pai);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), caso.extras);
    // Must hold before the next loop, which indexes the extension fields up to the expected count.
    ASSERT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos() + caso.extras);
    for (int k = 0; k < caso.extras; ++k) {
      EXPECT_EQ(r->GetCampo(1000 + k)->GetNumero(), 1000 + k);
      EXPECT_EQ(r->GetCampo(1000 + k)->GetRegistro(), caso.codigo);
    }
    // The registers with extension fields are the ones that have IDE_QV, at id 1000; its
    // obligation differs between them, 0 for C100, 1 for C120 and 2 for C160.
    if (caso.obrigatoriedadeIde >= 0) {
      EXPECT_EQ(r->GetCampo(1000)->GetNome(), "IDE_QV");
      EXPECT_EQ(r->GetCampo(1000)->GetObrigatoriedade(), caso.obrigatoriedadeIde);
    }
  }
}

TEST(TSpedQVC1, C100CarregaExtensaoAparadaComIdeFixo) {
  TPeriodo p = janeiro();
  TStringList refs;
  std::string linha = linhaC100({{1001, " 12 "}, {1007, "  nota de teste "}, {1035, "12,50"}});
  // "_SPED_QV_" has 9 characters. The mark is overwritten in the finished line to show that the
  // loaded value does not come from the text. If the line did not contain it, find would return
  // npos and replace would throw.
  linha.replace(linha.find("_SPED_QV_"), 9, "QUALQUER");
  TSpedQVC100 r(linha, &p, 7, &refs);
  EXPECT_EQ(r.GetCampo(TSpedQVC100::kIDE_QV)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(r.GetCampo(TSpedQVC100::kHIST_IDE)->GetValor(), "12");
  EXPECT_EQ(r.GetCampo(1007)->GetValor(), "nota de teste");
  EXPECT_EQ(r.GetCampo(TSpedQVC100::kCFOP)->GetValorInteiro(), 1102);
  // The constant comes from the parent class: the standard fields keep their positions when the
  // extension is appended.
  EXPECT_EQ(r.GetCampo(TIcmsC100::kCOD_PART)->GetValor(), "P1");
  EXPECT_EQ(r.GetNumeroLinha(), 7);
  // The document checks read the IPI return at this id.
  const TCampo* devolucao = r.GetCampo(TSpedQVC100::kDEVOLUCAO_IPI);
  EXPECT_EQ(devolucao->GetNome(), "DEVOLUCAO_IPI");
  EXPECT_EQ(devolucao->GetTipo(), TCampo::kTipoDecimal);
  EXPECT_EQ(devolucao->GetTamanhoMinimo(), 3);
  EXPECT_EQ(devolucao->GetTamanhoMaximo(), 12);
  EXPECT_EQ(devolucao->GetObrigatoriedade(), 3);
  EXPECT_EQ(devolucao->GetDescricao(), "Devolução IPI.");
  EXPECT_DOUBLE_EQ(devolucao->GetValorDouble(), 12.5);
  EXPECT_EQ(devolucao->GetValorFormatado(), "12,50");
  // The second load adds no second reference.
  ASSERT_EQ(refs.Count(), 1);
  EXPECT_EQ(refs.Strings(0), "P1");
}

// Blanks around an extension value must go before it is converted: " 15012023 " becomes 20230115,
// " 99 " becomes 99 and " 7,25 " becomes 7.25.
TEST(TSpedQVC1, ExtensoesDosItensCarregamAparadas) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  TSpedQVC120 c120(montarLinha("C120", 6, {{2, "0"}, {3, "DI1"}, {1003, " 15012023 "}, {1004, " 1 "}}), &p, 1);
  EXPECT_EQ(c120.GetCampo(1003)->GetValorInteiro(), 20230115);
  EXPECT_EQ(c120.GetCampo(1004)->GetValor(), "1");
  TSpedQVC160 c160(montarLinha("C160", 7, {{2, "T1"}, {1001, "RODOVIARIA"}, {1003, " frágil "}}), &p, 1, &a);
  EXPECT_EQ(c160.GetCampo(1000)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(c160.GetCampo(1001)->GetValor(), "RODOVIARIA");
  EXPECT_EQ(c160.GetCampo(1003)->GetValor(), "frágil");
  TSpedQVC170 c170(montarLinha("C170", 38, {{3, "ITEM1"}, {1001, "01"}, {1004, " 99 "}, {1005, "3,50"}}), &p, 1, &a, &b,
                   &c);
  EXPECT_EQ(c170.GetCampo(TIcmsC170::kCOD_ITEM)->GetValor(), "ITEM1");
  EXPECT_EQ(c170.GetCampo(1004)->GetValorInteiro(), 99);
  EXPECT_DOUBLE_EQ(c170.GetCampo(1005)->GetValorDouble(), 3.5);
  TSpedQVC197 c197(montarLinha("C197", 8, {{2, "SC10000001"}, {1008, " 7,25 "}}), &p, 1, &a);
  EXPECT_DOUBLE_EQ(c197.GetCampo(1008)->GetValorDouble(), 7.25);
}

// The cases build temporaries and do not validate them, so what remains in the lists was added by
// the constructors.
TEST(TSpedQVC1, ConstrutoresAcrescentamReferenciasDoEfd) {
  TPeriodo p = janeiro();
  using Listas = std::vector<std::vector<std::string>>;
  using Fabrica = std::function<void(TStringList*, TStringList*, TStringList*)>;
  // The inner lists are the expected contents of x, y and z; a constructor that takes one list
  // leaves the other two empty. C160 adds " T1 " with its blanks, C176 adds two codes to one list,
  // field 6 before field 21, and C197 adds its item even when it is empty.
  const std::pair<Fabrica, Listas> casos[] = {
      {[&](auto* x, auto*, auto*) { TSpedQVC100(linhaC100({}), &p, 1, x); }, {{"P1"}, {}, {}}},
      {[&](auto* x, auto*, auto*) { TSpedQVC110("|C110|INF1|Texto|", &p, 1, x); }, {{"INF1"}, {}, {}}},
      {[&](auto* x, auto*, auto*) { TSpedQVC113("|C113|0|1|FORN|55|1||9|01012023||", &p, 1, x); }, {{"FORN"}, {}, {}}},
      {[&](auto* x, auto*, auto*) {
         TSpedQVC160(montarLinha("C160", 7, {{2, " T1 "}, {1001, "X"}}), &p, 1, x);
       },
       {{" T1 "}, {}, {}}},
      {[&](auto* x, auto*, auto*) { TSpedQVC165("|C165|T2|", &p, 1, x); }, {{"T2"}, {}, {}}},
      {[&](auto* x, auto* y, auto* z) {
         TSpedQVC170(montarLinha("C170", 38, {{3, "ITEM1"}, {6, "UN"}, {12, "NAT"}, {1001, "01"}}), &p, 1, x, y, z);
       },
       {{"ITEM1"}, {"UN"}, {"NAT"}}},
      {[&](auto* x, auto*, auto*) {
         TSpedQVC176(montarLinha("C176", 27, {{6, "ULT"}, {21, "RET"}}), &p, 1, x);
       },
       {{"ULT", "RET"}, {}, {}}},
      {[&](auto* x, auto*, auto*) { TSpedQVC195("|C195|OBS1|", &p, 1, x); }, {{"OBS1"}, {}, {}}},
      {[&](auto* x, auto*, auto*) {
         TSpedQVC197(montarLinha("C197", 8, {{4, ""}, {1001, "1,00"}}), &p, 1, x);
       },
       {{""}, {}, {}}},
  };
  for (const auto& [criar, esperadas] : casos) {
    // New lists for each case, so a reference left by an earlier row cannot satisfy a later one.
    TStringList listas[3];
    criar(&listas[0], &listas[1], &listas[2]);
    for (int i = 0; i < 3; ++i) {
      std::vector<std::string> obtidas;
      for (int j = 0; j < listas[i].Count(); ++j) obtidas.push_back(listas[i].Strings(j));
      EXPECT_EQ(obtidas, esperadas[i]) << "list " << i;
    }
  }
}

const std::string kTextoCancelado =
    "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'.";

TEST(TSpedQVC1, C100CanceladoPodeTrazerDadosDoLancamento) {
  TPeriodo p = janeiro();
  TStringList refs;
  // The identification, dates, participant and booking data stay allowed.
  TValores cancelada;
  // Keeps the standard fields up to date 11 and the extension values, and drops 12 to 29, among
  // them the amounts that a cancelled note must not carry.
  for (const auto& [n, v] : notaValida())
    if (n <= 11 || n > 1000) cancelada[n] = v;
  cancelada[6] = "02";
  cancelada[1007] = "Cancelada";
  {
    TSpedQVC100 r(montarLinha("C100", 29, cancelada), &p, 3, &refs);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_THAT(achadosPorCampo(m), IsEmpty());
  }
  // Each row puts one forbidden value back: two extension fields and the standard field 12. The
  // number of the field itself is expected in the message.
  const struct {
    int campo;
    std::string valor;
  } proibidos[] = {{1034, "1"}, {1035, "5,00"}, {12, "100,00"}};
  for (const auto& proibido : proibidos) {
    SCOPED_TRACE(proibido.campo);
    TSpedQVC100 r(montarLinha("C100", 29, juntar(cancelada, {{proibido.campo, proibido.valor}})), &p, 3, &refs);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_THAT(achadosPorCampo(m), ElementsAre(Pair(proibido.campo, kTextoCancelado)));
    // Turns a number into an index: 12 becomes 11, while 1034 is used as it is.
    EXPECT_TRUE(r.GetCampo(proibido.campo >= 1000 ? proibido.campo : proibido.campo - 1)->GetErro());
    EXPECT_EQ(m[0]->GetLinha(), 3);
    EXPECT_EQ(m[0]->GetRegistro(), "C100");
  }
  TSpedQVC100 r(linhaC100({}), &p, 1, &refs);
  EXPECT_TRUE(r.CampoPermitidoCancelado("COD_CCC"));
  EXPECT_TRUE(r.CampoPermitidoCancelado("NUM_DOC"));
  EXPECT_FALSE(r.CampoPermitidoCancelado("EXCL_DOC"));
  // The lower-case name is refused although the cancelled note above passes with its CFOP filled
  // in, so names are matched with their case.
  EXPECT_FALSE(r.CampoPermitidoCancelado("cfop"));
}

TEST(TSpedQVC1, C100RegrasEntreCampos) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Serves as the source of labels for the expected texts; it is not validated itself.
  TSpedQVC100 rotulos(linhaC100({}), &p, 1, &refs);
  auto rot = [&rotulos](int32_t id) { return rotulos.GetCampo(id)->GetRotulo(); };
  // One text covers both directions: whether 1010 or 1011 is the missing side, the finding is on
  // 1010.
  const std::string stRet = "Quando for informado valor no campo '" + rot(1010) +
                            "', é necessário informar também, um valor no campo '" + rot(1011) + "' ou vice-versa.";
  // A rule over three fields, reported with number 0 because no single field is to blame.
  const std::string difAliq = "Quando forem informados valores nos campos " + rot(1016) + " e " + rot(1017) +
                              ", é necessário informar também, um valor no campo " + rot(1018) + " ou vice-versa.";
  // A value in 1022 brings three demands: a rate in 1023, a CFOP in 1005 and an amount not above
  // that of the document.
  const std::string dcip = "Quando for informado valor no campo '" + rot(1022) +
                           "', é necessário informar também, um valor no campo '" + rot(1023) + "' ou vice-versa.";
  const std::string cfopDcip = "Quando for informado valor no campo " + rot(1022) +
                               ", é necessário informar também, um valor no campo " + rot(1005) + ".";
  const std::string baseDcip =
      "O valor do campo " + rot(1022) + " não pode ser maior que o valor do campo " + rot(TSpedQVC100::kVL_DOC) + ".";
  // With 1020 at 1 the account in 1019 must be 1 too. The rule applies to entries and is skipped
  // for some document models, as the cases and the next test show.
  auto contaGrafica = [&](const std::string& valor) {
    return "Para o campo " + rot(1020) + " com valor = " + valor + ", o campo " + rot(1019) + " deve ter valor '1'.";
  };
  // This rule and the next both look at 1021, from different sides: one starts from 1020 = 0, the
  // other from 1019 = 0. A note with zero in both and 1 in 1021 therefore gets two messages on one
  // field.
  const std::string apurLcto =
      "Para o campo " + rot(1020) + " com valor = 0, o campo " + rot(1021) + " deve ter valor '0'.";
  const std::string apurConta = "O valor do campo " + rot(1021) +
                                " deve ser '0 - Vencimento no último dia do mês' quando no campo " + rot(1019) +
                                " estiver informado '0'.";
  const std::string requerido = "É requerido.";

  struct Caso {
    const char* nome;
    TValores mudancas;
    TAchados esperados;
    // Standard fields appear by index and extension fields by id, in the order of the field list,
    // so VL_DOC comes before 1022. A field with two findings appears once.
    std::vector<int32_t> marcados;  // fields whose error flag is set
  };
  // CFOP "0000" is both a value that must be above zero and a missing CFOP for the DCIP rule,
  // hence two findings on 1005. The DCIP amount may equal the document's: 100,00 against 100,00
  // passes, and against 99,98 it fails and marks both fields. An empty 1019 is reported as
  // required and then again by the account rule, since the first finding does not stop the second.
  const Caso casos[] = {
      {"valida", {}, {}, {}},
      {"base ST retido sem valor", {{1010, "10,00"}}, {{1010, stRet}}, {}},
      {"valor ST retido sem base", {{1011, "1,00"}}, {{1010, stRet}}, {}},
      {"diferencial sem valor", {{1016, "100,00"}, {1017, "5,00"}}, {{0, difAliq}}, {}},
      {"diferencial completo", {{1016, "100,00"}, {1017, "5,00"}, {1018, "5,00"}}, {}, {}},
      {"DCIP sem aliquota nem CFOP", {{1022, "100,00"}}, {{1022, dcip}, {1005, cfopDcip}}, {1005}},
      {"DCIP com CFOP zero",
       {{1022, "100,00"}, {1023, "1,00"}, {1005, "0000"}},
       {{1005, "Deve possuir valor maior que '0' (zero)."}, {1005, cfopDcip}},
       {1005}},
      {"DCIP igual ao documento", {{1022, "100,00"}, {1023, "1,00"}, {1005, "1102"}}, {}, {}},
      {"DCIP acima do documento",
       {{1022, "100,00"}, {1023, "1,00"}, {1005, "1102"}, {12, "99,98"}},
       {{1022, baseDcip}},
       {TSpedQVC100::kVL_DOC, 1022}},
      {"lancamento 1 sem conta 1", {{1020, "1"}, {1019, "2"}}, {{1019, contaGrafica("1")}}, {1019}},
      {"lancamento 1 sem conta", {{1020, "1"}, {1019, ""}}, {{1019, requerido}, {1019, contaGrafica("1")}}, {1019}},
      {"lancamento 1 conta 1", {{1020, "1"}, {1019, "1"}}, {}, {}},
      {"lancamento 1 modelo 01", {{1020, "1"}, {1019, "2"}, {5, "01"}}, {}, {}},
      {"lancamento 1 na saida", {{1020, "1"}, {1019, "2"}, {2, "1"}}, {}, {}},
      {"lancamento e conta 0 com apuracao 1",
       {{1020, "0"}, {1019, "0"}, {1021, "1"}},
       {{1021, apurLcto}, {1021, apurConta}},
       {1021}},
      {"apuracao 1 na saida", {{1020, "0"}, {1019, "0"}, {1021, "1"}, {2, "1"}}, {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TSpedQVC100 r(linhaC100(caso.mudancas), &p, 4, &refs);
    TListaMensagens m;
    r.Validar(m);
    // Order is part of the expectation, so the rules must keep reporting in the sequence written
    // in the table.
    EXPECT_THAT(achadosPorCampo(m), ElementsAreArray(caso.esperados));
    for (const auto& msg : m) {
      EXPECT_EQ(msg->GetTipo(), TMensagemValidacao::kTipoErro);
      EXPECT_EQ(msg->GetLinha(), 4);
      EXPECT_EQ(msg->GetRegistro(), "C100");
    }
    std::vector<int32_t> marcados;
    // Walks the whole list by position, standard fields first, so a mark on a field the case does
    // not mention also fails.
    for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i) {
      const TCampo* campo = r.GetCampo(i);
      if (campo->GetErro()) marcados.push_back(campo->GetNumero() >= 1000 ? campo->GetNumero() : i);
    }
    EXPECT_EQ(marcados, caso.marcados);
    // The pair and triple rules report without marking the register.
    EXPECT_EQ(r.GetErro(), !caso.marcados.empty());
  }
}

// The entry is set up to break the account rule, 1020 at 1 and 1019 at 2, and only the model
// changes from one round to the next.
TEST(TSpedQVC1, C100RegrasDeEntradaPorModeloEIndicador) {
  TPeriodo p = janeiro();
  TStringList refs;
  TSpedQVC100 rotulos(linhaC100({}), &p, 1, &refs);
  const std::string contaGrafica = "Para o campo " + rotulo(rotulos, 1020) + " com valor = 1, o campo " +
                                   rotulo(rotulos, 1019) + " deve ter valor '1'.";
  const std::string apurLcto = "Para o campo " + rotulo(rotulos, 1020) + " com valor = 0, o campo " +
                               rotulo(rotulos, 1021) + " deve ter valor '0'.";
  // Models whose species books no rate difference skip the account rule only.
  for (const char* modelo : {"01", "07", "08", "09", "59", "55", "65", "04"}) {
    SCOPED_TRACE(modelo);
    TSpedQVC100 r(linhaC100({{5, modelo}, {1020, "1"}, {1019, "2"}}), &p, 1, &refs);
    TListaMensagens m;
    r.Validar(m);
    const std::string texto(modelo);
    // The five exempt models. 55, 65 and 04 must still report the rule, so the exemption cannot be
    // widened unnoticed.
    const bool isento = texto == "01" || texto == "07" || texto == "08" || texto == "09" || texto == "59";
    // Looks for the one finding and not for a full list, so anything else that a changed model
    // brings up does not matter.
    if (isento)
      EXPECT_THAT(achadosPorCampo(m), Not(Contains(Pair(1019, contaGrafica))));
    else
      EXPECT_THAT(achadosPorCampo(m), Contains(Pair(1019, contaGrafica)));
  }
  // Without an indicator the document is no exit, so the entry rules run.
  TSpedQVC100 r(linhaC100({{2, ""}, {1020, "0"}, {1019, "2"}, {1021, "1"}}), &p, 1, &refs);
  TListaMensagens m;
  r.Validar(m);
  EXPECT_EQ(r.GetIND_OPER(), 2);
  EXPECT_THAT(achadosPorCampo(m), Contains(Pair(1021, apurLcto)));
}

TEST(TSpedQVC1, C101DeclaraECarregaSeusCampos) {
  TPeriodo p = janeiro();
  // The two pipes at the end leave the fourth field empty, and that is the one finding expected
  // from validation.
  TSpedQVC101 r("|C101|1,50|20,00||", &p, 9);
  EXPECT_EQ(r.GetOrdinal(), 0);
  EXPECT_EQ(r.GetTipoRegistro(), 3);
  EXPECT_EQ(r.GetQuantidadeCampos(), 4);
  EXPECT_EQ(r.GetDescricao(),
            "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A "
            "CONSUMIDOR FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 55)");
  EXPECT_EQ(r.GetCampo(0)->GetValor(), "C101");
  EXPECT_DOUBLE_EQ(r.GetCampo(1)->GetValorDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r.GetCampo(2)->GetValorDouble(), 20.0);
  TListaMensagens m;
  r.Validar(m);
  EXPECT_THAT(achadosPorCampo(m), ElementsAre(Pair(4, "É requerido.")));
  EXPECT_EQ(m[0]->GetLinha(), 9);
  EXPECT_EQ(m[0]->GetRegistro(), "C101");
  EXPECT_TRUE(r.GetErro());
}

// A complete item: CST 000 with a closed ICMS product and equal PIS/COFINS situations.
TValores itemValido() {
  // The ICMS fields close: 100,00 in 13 x 17,00% in 14 = 17,00 in 15. Fields 25 and 31, the PIS
  // and COFINS situations, hold the same code. A case that changes one side breaks the matching
  // rule.
  return {{2, "1"},      {3, "ITEM1"}, {5, "1,00000"}, {6, "UN"},      {7, "100,00"},
          {9, "0"},      {10, "000"},  {11, "1102"},   {13, "100,00"}, {14, "17,00"},
          {15, "17,00"}, {25, "01"},   {31, "01"},     {1001, "01"},   {1004, "99"}};
}

TEST(TSpedQVC1, C170ParesTrioEIgualdade) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  TSpedQVC170 rotulos(montarLinha("C170", 38, itemValido()), &p, 1, &a, &b, &c);
  // x and y are indexes, one below the field numbers in the cases: par(12, 13) speaks of fields 13
  // and 14, and the finding is on 13.
  auto par = [&](int32_t x, int32_t y) {
    return "Quando for informado valor no campo '" + rotulo(rotulos, x) +
           "', é necessário informar também, um valor no campo '" + rotulo(rotulos, y) + "' ou vice-versa.";
  };
  const std::string trioIpi = "Quando forem informados valores nos campos " + rotulo(rotulos, 21) + " e " +
                              rotulo(rotulos, 23) + ", é necessário informar também, um valor no campo " +
                              rotulo(rotulos, 22) + " ou vice-versa.";
  // Written from the COFINS side: index 30 is field 31, where the finding is placed, and index 24
  // is field 25.
  const std::string igualdade = "Valor informado no campo " + rotulo(rotulos, 30) +
                                "deve ser igual ao valor do campo " + rotulo(rotulos, 24) + ".";
  // When the rate in 14 is cleared, the amount in 15 goes with it, so the pair rule is the one
  // left to answer. CST 053 and 153 both waive the ICMS pair, so the first digit makes no
  // difference there, and 053 waives the ST pair as well. In the IPI row 22 and 24 are filled and
  // 23 is missing, which is reported with number 0.
  const struct {
    const char* nome;
    TValores mudancas;
    TAchados esperados;
  } casos[] = {
      {"valido", {}, {}},
      {"base sem aliquota", {{14, ""}, {15, ""}}, {{13, par(12, 13)}}},
      {"CST 053 dispensa o par", {{10, "053"}, {14, ""}, {15, ""}}, {}},
      {"CST 153 dispensa o par", {{10, "153"}, {14, ""}, {15, ""}}, {}},
      {"ST sem aliquota", {{16, "50,00"}}, {{16, par(15, 16)}}},
      {"CST 053 dispensa o par ST", {{10, "053"}, {16, "50,00"}}, {}},
      {"IPI sem aliquota", {{22, "100,00"}, {24, "10,00"}}, {{0, trioIpi}}},
      {"PIS e COFINS diferentes", {{31, "06"}}, {{31, igualdade}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TSpedQVC170 r(montarLinha("C170", 38, juntar(itemValido(), caso.mudancas)), &p, 2, &a, &b, &c);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_THAT(achadosPorCampo(m), ElementsAreArray(caso.esperados));
    for (const auto& msg : m) EXPECT_EQ(msg->GetRegistro(), "C170");
  }
  // Built again because the registers of the loop are gone. The message names COFINS alone, but
  // both situation fields are marked, since either could be the wrong one.
  TSpedQVC170 r(montarLinha("C170", 38, juntar(itemValido(), {{31, "06"}})), &p, 2, &a, &b, &c);
  TListaMensagens m;
  r.Validar(m);
  EXPECT_TRUE(r.GetCampo(TSpedQVC170::kCST_PIS)->GetErro());
  EXPECT_TRUE(r.GetCampo(TSpedQVC170::kCST_COFINS)->GetErro());
  EXPECT_TRUE(r.GetErro());
}

// Combines a warning with two rate rules. A missing item in field 4 is a warning and leaves field
// and register unmarked; a wrong rate is an error and marks both.
TEST(TSpedQVC1, C197AvisoEAliquotasDifal) {
  TPeriodo p = janeiro();
  TStringList refs;
  const std::string aviso =
      "Como não foi informado um valor, o registro referente ao Ajuste de ICMS não será importado.";
  const std::string fcp = "Deve ter valor menor ou igual a 2.00% - ALIQ_ICMS_FCP.";
  const std::string interestadual = "Valores permitidos 4, 7 ou 12% - ALIQ_INTEREST.";
  // Valid as it stands: it has an item, and 1001 is empty, so the rate in 1004 is not looked at.
  const TValores base = {{2, "SC10000001"}, {4, "ITEM1"}, {1001, ""}};
  // The FCP limit includes its bound: 2,00 passes and 2,01 fails. Once 1001 has a value, 1004 must
  // be exactly 4, 7 or 12, so 4,50 fails and so does an empty rate. The last row has the same 4,50
  // without 1001 and passes.
  const struct {
    const char* nome;
    TValores mudancas;
    TAchados esperados;
    bool erro;
  } casos[] = {
      {"sem item", {{4, ""}, {1002, "2,00"}}, {{4, aviso}}, false},
      {"sem item e FCP acima", {{4, ""}, {1002, "2,01"}}, {{4, aviso}, {1002, fcp}}, true},
      {"interestadual 7", {{1001, "100,00"}, {1004, "7,00"}}, {}, false},
      {"interestadual 12", {{1001, "100,00"}, {1004, "12,00"}}, {}, false},
      {"interestadual 4", {{1001, "100,00"}, {1004, "4,00"}}, {}, false},
      {"interestadual 4,5", {{1001, "100,00"}, {1004, "4,50"}}, {{1004, interestadual}}, true},
      {"interestadual vazia", {{1001, "100,00"}}, {{1004, interestadual}}, true},
      {"sem base nao olha a aliquota", {{1004, "4,50"}}, {}, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TSpedQVC197 r(montarLinha("C197", 8, juntar(base, caso.mudancas)), &p, 5, &refs);
    TListaMensagens m;
    r.Validar(m);
    EXPECT_THAT(achadosPorCampo(m), ElementsAreArray(caso.esperados));
    for (const auto& msg : m) {
      // The type follows from the text: the notice about the missing item is the warning, and the
      // other findings are errors.
      EXPECT_EQ(msg->GetTipo(),
                msg->GetMensagem() == aviso ? TMensagemValidacao::kTipoAdvertencia : TMensagemValidacao::kTipoErro);
      EXPECT_EQ(msg->GetLinha(), 5);
      EXPECT_EQ(msg->GetRegistro(), "C197");
    }
    EXPECT_EQ(r.GetErro(), caso.erro);
    // Holds in the rows without an item too, because a warning does not mark its field.
    EXPECT_FALSE(r.GetCampo(TIcmsC197::kCOD_ITEM)->GetErro());
    for (const auto& [campo, texto] : caso.esperados) {
      // Selects the rate findings, which have extension numbers; the warning on number 4 is
      // skipped, as its field stays unmarked.
      if (campo >= 1000) {
        EXPECT_TRUE(r.GetCampo(campo)->GetErro());
      }
    }
  }
}

// The QV class changes the parent's fields in nothing here, and the rule inherited for field 3
// still rejects the 0 in the line.
TEST(TSpedQVC1, C171MantemARegraDoEfd) {
  TPeriodo p = janeiro();
  TSpedQVC171 r("|C171|T1|0|", &p, 6);
  TListaMensagens m;
  r.Validar(m);
  EXPECT_THAT(achadosPorCampo(m), ElementsAre(Pair(3, "Deve possuir valor maior que '0' (zero).")));
}

}  // namespace
