/*
 * Exercises the C100 to C197 registers: their construction, the reference codes they hand to
 * outside lists, the fields they require, and the cross-field checks run by validation. Several
 * tests start from valid values keyed by field number, override only what a case is about, and
 * build a register from the resulting line, so that what is reported comes from the override.
 * Validation fills a list owned by the caller, which is then reduced to pairs of field number and
 * text. Field numbers start at 1 and indices at 0; number 0 marks a message tied to no single
 * field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcmsC1.h"

namespace {

using TValores = TValoresPorNumero;
using TAchados = std::vector<AchadoCampo>;

TPeriodo janeiro() { return TPeriodo{20230101, 20230131}; }

// Keeps only the messages whose text matches exactly, in list order, so a test can look at one
// check even when its input also trips others.
TAchados comTexto(const TListaMensagens& lista, const std::string& texto) {
  TAchados r;
  for (const auto& m : lista)
    if (m->GetMensagem() == texto) r.emplace_back(m->GetNumeroCampo(), m->GetMensagem());
  return r;
}

// Returns a 0-based index ready for GetCampo or CampoObrigatorio. An unknown name marks the test
// as failed without stopping it, and 0, the REG field, is returned so the caller still holds a
// usable index.
int32_t indiceDe(const TReg& r, const std::string& nome) {
  for (int32_t i = 0; i < r.GetQuantidadeCamposLista(); ++i)
    if (r.GetCampo(i)->GetNome() == nome) return i;
  ADD_FAILURE() << "no field " << nome;
  return 0;
}

// An NF-e access key whose series and number parts are the given texts.
std::string chave(const std::string& serie, const std::string& numero) {
  // With a 3-character series and a 9-character number the key has 6+14+2+3+9+1+8+1 = 44
  // characters, the series at offset 22 and the number at offset 25. Other lengths shift
  // everything after them, so callers must pad both parts themselves. The closing digit is
  // constant and is not recomputed.
  return std::string("352301") + "12345678000195" + "55" + serie + numero + "1" + "12345678" + "9";
}

// A complete, valid entry invoice of model 55 in January 2023.
TValores notaValida() {
  // Some values depend on each other and must change together: the key in 9 carries series 001 and
  // number 123 to agree with fields 7 and 8, and the entry date in 11 is one day after the
  // document date in 10, both inside January 2023.
  TValores v = {{2, "0"},         {3, "1"},         {4, "P1"},      {5, "55"},
                {6, "00"},        {7, "1"},         {8, "123"},     {9, chave("001", "000000123")},
                {10, "05012023"}, {11, "06012023"}, {12, "100,00"}, {13, "0"},
                {16, "100,00"},   {17, "9"}};
  for (int n : {14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) v[n] = "0,00";
  return v;
}

// Entries in mudancas replace the valid ones with the same number; an empty string blanks the
// field.
std::string linhaC100(const TValores& mudancas) { return linha(kLeiauteC100, juntar(notaValida(), mudancas)); }

// One text serves both the series and the number mismatch; the field number, 7 or 8, tells them
// apart.
const std::string kTextoChave = "Não possui o mesmo valor que o indicado no campo 9-CHV_NFE.";

TEST(TIcmsC1, CadaRegistroCriaSeusCamposEmOrdem) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  using Fabrica = std::function<std::unique_ptr<TReg>()>;
  // An empty line is enough here, since the fields come from the register's layout and the line
  // merely supplies values. Each entry pairs a static header with a factory because the
  // constructors take zero, one or three reference lists.
  const std::pair<const TCabecalhoRegistro*, Fabrica> casos[] = {
      {&TIcmsC100::kCabecalho, [&] { return std::make_unique<TIcmsC100>("", &p, 1, &a); }},
      {&TIcmsC110::kCabecalho, [&] { return std::make_unique<TIcmsC110>("", &p, 1, &a); }},
      {&TIcmsC111::kCabecalho, [&] { return std::make_unique<TIcmsC111>("", &p, 1); }},
      {&TIcmsC112::kCabecalho, [&] { return std::make_unique<TIcmsC112>("", &p, 1); }},
      {&TIcmsC113::kCabecalho, [&] { return std::make_unique<TIcmsC113>("", &p, 1, &a); }},
      {&TIcmsC114::kCabecalho, [&] { return std::make_unique<TIcmsC114>("", &p, 1); }},
      {&TIcmsC115::kCabecalho, [&] { return std::make_unique<TIcmsC115>("", &p, 1); }},
      {&TIcmsC116::kCabecalho, [&] { return std::make_unique<TIcmsC116>("", &p, 1); }},
      {&TIcmsC120::kCabecalho, [&] { return std::make_unique<TIcmsC120>("", &p, 1); }},
      {&TIcmsC160::kCabecalho, [&] { return std::make_unique<TIcmsC160>("", &p, 1, &a); }},
      {&TIcmsC165::kCabecalho, [&] { return std::make_unique<TIcmsC165>("", &p, 1, &a); }},
      {&TIcmsC170::kCabecalho, [&] { return std::make_unique<TIcmsC170>("", &p, 1, &a, &b, &c); }},
      {&TIcmsC171::kCabecalho, [&] { return std::make_unique<TIcmsC171>("", &p, 1); }},
      {&TIcmsC172::kCabecalho, [&] { return std::make_unique<TIcmsC172>("", &p, 1); }},
      {&TIcmsC173::kCabecalho, [&] { return std::make_unique<TIcmsC173>("", &p, 1); }},
      {&TIcmsC174::kCabecalho, [&] { return std::make_unique<TIcmsC174>("", &p, 1); }},
      {&TIcmsC175::kCabecalho, [&] { return std::make_unique<TIcmsC175>("", &p, 1); }},
      {&TIcmsC176::kCabecalho, [&] { return std::make_unique<TIcmsC176>("", &p, 1, &a); }},
      {&TIcmsC177::kCabecalho, [&] { return std::make_unique<TIcmsC177>("", &p, 1); }},
      {&TIcmsC178::kCabecalho, [&] { return std::make_unique<TIcmsC178>("", &p, 1); }},
      {&TIcmsC179::kCabecalho, [&] { return std::make_unique<TIcmsC179>("", &p, 1); }},
      {&TIcmsC195::kCabecalho, [&] { return std::make_unique<TIcmsC195>("", &p, 1, &a); }},
      {&TIcmsC197::kCabecalho, [&] { return std::make_unique<TIcmsC197>("", &p, 1, &a); }},
  };
  for (const auto& [cabecalho, criar] : casos) {
    auto r = criar();
    SCOPED_TRACE(cabecalho->codigo);
    EXPECT_EQ(r->GetCodigoRegistro(), cabecalho->codigo);
    EXPECT_EQ(r->GetNivel(), cabecalho->nivel);
    EXPECT_EQ(r->GetRegistroPai(), cabecalho->pai);
    ASSERT_EQ(r->GetQuantidadeCamposLista(), cabecalho->quantidadeCampos);
    // This numbering is what lets other tests turn the number of a standard field into its index
    // by subtracting one.
    for (int32_t i = 0; i < r->GetQuantidadeCamposLista(); ++i) {
      EXPECT_EQ(r->GetCampo(i)->GetNumero(), i + 1);
      EXPECT_EQ(r->GetCampo(i)->GetRegistro(), cabecalho->codigo);
    }
    EXPECT_EQ(r->GetCampo(0)->GetNome(), "REG");
  }
}

TEST(TIcmsC1, ConstrutoresAcrescentamReferenciasComoEstao) {
  TPeriodo p = janeiro();
  using Listas = std::vector<std::vector<std::string>>;
  using Fabrica = std::function<void(TStringList*, TStringList*, TStringList*)>;
  // The registers are temporaries destroyed at once; what counts is what their constructors left
  // in the lists. Codes go in untouched: " TRANSP " keeps its spaces, and a blank participant or a
  // field absent from a short C170 line still adds an empty string. C176 adds two codes to the
  // same list, field 6 before field 21, while C170 sends one to each of its three lists.
  const std::pair<Fabrica, Listas> casos[] = {
      {[&](auto* a, auto*, auto*) { TIcmsC100(linhaC100({}), &p, 1, a); }, {{"P1"}, {}, {}}},
      {[&](auto* a, auto*, auto*) {
         TIcmsC100(linhaC100({{4, ""}}), &p, 1, a);
       },
       {{""}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC110("|C110|INF1|Texto|", &p, 1, a); }, {{"INF1"}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC113("|C113|0|1|FORN|55|1||9|01012023||", &p, 1, a); }, {{"FORN"}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC160("|C160| TRANSP |ABC1234|1|10,00|9,00|SP|", &p, 1, a); },
       {{" TRANSP "}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC165("|C165|T2|", &p, 1, a); }, {{"T2"}, {}, {}}},
      {[&](auto* a, auto* b, auto* c) { TIcmsC170("|C170|1|ITEM1||1,00000|UN|10,00|||000|5102|NAT|", &p, 1, a, b, c); },
       {{"ITEM1"}, {"UN"}, {"NAT"}}},
      {[&](auto* a, auto* b, auto* c) { TIcmsC170("|C170|1|ITEM1|", &p, 1, a, b, c); }, {{"ITEM1"}, {""}, {""}}},
      {[&](auto* a, auto*, auto*) {
         TIcmsC176(linha(kLeiauteC176, {{6, "ULT"}, {21, "RET"}}), &p, 1, a);
       },
       {{"ULT", "RET"}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC195("|C195|OBS1|", &p, 1, a); }, {{"OBS1"}, {}, {}}},
      {[&](auto* a, auto*, auto*) { TIcmsC197("|C197|SP10090001||ITEM9|", &p, 1, a); }, {{"ITEM9"}, {}, {}}},
  };
  int caso = 0;
  for (const auto& [criar, esperado] : casos) {
    SCOPED_TRACE(caso++);
    // New lists for each case, otherwise entries from earlier cases would pile up.
    TStringList listas[3];
    criar(&listas[0], &listas[1], &listas[2]);
    for (int l = 0; l < 3; ++l) {
      std::vector<std::string> obtido;
      for (int i = 0; i < listas[l].Count(); ++i) obtido.push_back(listas[l].Strings(i));
      EXPECT_EQ(obtido, esperado[l]) << "list " << l;
    }
  }
}

TEST(TIcmsC1, IndicadorDeOperacaoDoProprioDocumento) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Anything other than "0" or "1", blank included, becomes 2.
  const std::pair<std::string, int32_t> casos[] = {{"0", 0}, {"1", 1}, {"X", 2}, {"", 2}};
  for (const auto& [valor, esperado] : casos) {
    SCOPED_TRACE(valor);
    TIcmsC100 nota(linhaC100({{2, valor}}), &p, 1, &refs);
    TIcmsC113 referenciado("|C113|" + valor + "|0|P|55|", &p, 1, &refs);
    for (TReg* r : std::initializer_list<TReg*>{&nota, &referenciado}) {
      // Naming TReg bypasses the virtual getter, so this reads the base value before an override
      // can touch it.
      EXPECT_EQ(r->TReg::GetIND_OPER(), esperado);  // stored by the constructor
      // A value set from outside must not win over the document's own field. The virtual getter
      // runs before the base value is read again, so the test accepts either the setter or the
      // getter as the place where the value is restored.
      r->SetIND_OPER(7);
      EXPECT_EQ(r->GetIND_OPER(), esperado);
      EXPECT_EQ(r->TReg::GetIND_OPER(), esperado);
    }
  }
  // The situation text is read as a number, "02" giving 2, and -1 stands for text that is not one.
  TIcmsC100 nota(linhaC100({{5, "65"}, {6, "02"}}), &p, 1, &refs);
  EXPECT_EQ(nota.GetCOD_SIT(), 2);
  EXPECT_EQ(nota.GetCOD_MOD(), "65");
  EXPECT_EQ(TIcmsC100(linhaC100({{6, "XX"}}), &p, 1, &refs).GetCOD_SIT(), -1);
}

TEST(TIcmsC100, NotaCompletaNaoTemMensagem) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Baseline for the tests that override single fields: if the valid invoice raised a message of
  // its own, their expected lists would be off as well.
  TIcmsC100 nota(linhaC100({}), &p, 4, &refs);
  TListaMensagens lista;
  nota.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), TAchados{});
  EXPECT_FALSE(nota.GetErro());
}

TEST(TIcmsC100, CamposRequeridosPorOperacaoSituacaoEModelo) {
  TPeriodo p = janeiro();
  TStringList refs;
  struct Caso {
    TValores mudancas;
    std::vector<std::pair<std::string, bool>> campos;
  };
  // In a regular situation operation 1 drops both DT_E_S and VL_MERC, while the unknown "X" drops
  // only DT_E_S. Situation 02 asks for identification alone, and 05 does the same without the key.
  // Situation 06 has its own set, with COD_PART and DT_DOC but without SER or VL_DOC. The model
  // acts on top of this: 65 lifts COD_PART and 01 lifts CHV_NFE. The unreadable situation "XX"
  // follows the regular rules.
  const Caso casos[] = {
      {{{2, "0"}}, {{"DT_E_S", true}, {"DT_DOC", true}, {"VL_MERC", true}, {"VL_DESC", false}}},
      {{{2, "1"}}, {{"DT_E_S", false}, {"DT_DOC", true}, {"VL_MERC", false}, {"VL_DOC", true}}},
      {{{2, "X"}}, {{"DT_E_S", false}, {"VL_MERC", true}}},
      {{{6, "02"}},
       {{"REG", true},
        {"IND_OPER", true},
        {"IND_EMIT", true},
        {"COD_MOD", true},
        {"COD_SIT", true},
        {"SER", true},
        {"NUM_DOC", true},
        {"CHV_NFE", true},
        {"COD_PART", false},
        {"DT_DOC", false},
        {"DT_E_S", false},
        {"VL_DOC", false},
        {"VL_MERC", false},
        {"IND_PGTO", false}}},
      {{{6, "05"}}, {{"CHV_NFE", false}, {"SER", true}, {"VL_DOC", false}}},
      {{{6, "04"}, {5, "01"}}, {{"CHV_NFE", false}, {"NUM_DOC", true}}},
      {{{6, "06"}},
       {{"REG", true},
        {"IND_EMIT", true},
        {"COD_PART", true},
        {"COD_MOD", true},
        {"COD_SIT", true},
        {"NUM_DOC", true},
        {"DT_DOC", true},
        {"CHV_NFE", true},
        {"IND_OPER", false},
        {"SER", false},
        {"DT_E_S", false},
        {"VL_DOC", false}}},
      {{{6, "08"}, {5, "65"}}, {{"COD_PART", false}, {"CHV_NFE", true}, {"DT_DOC", true}}},
      {{{5, "65"}}, {{"COD_PART", false}, {"CHV_NFE", true}}},
      {{{5, "01"}}, {{"COD_PART", true}, {"CHV_NFE", false}}},
      {{{6, "XX"}}, {{"VL_DOC", true}, {"CHV_NFE", true}}},
  };
  for (const auto& caso : casos) {
    // CampoObrigatorio answers from the values loaded by the constructor, so no Validar call is
    // needed first.
    TIcmsC100 nota(linhaC100(caso.mudancas), &p, 1, &refs);
    for (const auto& [nome, esperado] : caso.campos)
      EXPECT_EQ(nota.CampoObrigatorio(indiceDe(nota, nome)), esperado)
          << nome << " IND_OPER " << nota.GetCampo(1)->GetValor() << " COD_MOD " << nota.GetCOD_MOD() << " COD_SIT "
          << nota.GetCampo(5)->GetValor();
  }
}

TEST(TIcmsC100, CanceladaSoExigeIdentificacao) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Identification only: nothing else is reported as missing, except the key of a model 55.
  TValores id = {{2, "1"}, {3, "0"}, {5, "55"}, {6, "02"}, {7, "1"}, {8, "123"}};
  // Series and number are filled because situation 02 still requires them. The blank participant,
  // dates and amounts raise nothing, and neither does the period check on two empty dates.
  TIcmsC100 nota(linha(kLeiauteC100, id), &p, 1, &refs);
  TListaMensagens lista;
  nota.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (TAchados{{9, "É requerido."}}));
}

TEST(TIcmsC100, DocumentoCanceladoNaoDeveConterInformacoes) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Field 12 holds 0,00 because a zero amount still counts as information; the fields left blank
  // are not reported. The key in 9 is tolerated in situations 02, 03 and 04 but reported in 05.
  TValores id = {{2, "1"}, {3, "0"}, {5, "55"}, {7, "1"}, {8, "123"}, {9, chave("001", "000000123")}, {12, "0,00"}};
  // The prefix ends in an opening quote and the texts below put their own quotes around the code,
  // which is why two stand side by side in the full message.
  const std::string prefixo = "Não deve conter informações se o código de situação igual a '";
  struct Caso {
    std::string situacao;
    TAchados esperado;
  };
  const Caso casos[] = {
      {"02", {{12, prefixo + "'02' (Documento cancelado)'."}}},
      {"03", {{12, prefixo + "'03' (Escrituração extemporânea de documento cancelado)'."}}},
      {"04", {{12, prefixo + "'04' (NF-e ou CT-e - denegado)'."}}},
      {"05",
       {{9, prefixo + "'05' (NF-e ou CT-e - Numeração inutilizada)'."},
        {12, prefixo + "'05' (NF-e ou CT-e - Numeração inutilizada)'."}}},
      {"06", {}},
      {"00", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.situacao);
    TIcmsC100 nota(linha(kLeiauteC100, juntar(id, {{6, caso.situacao}})), &p, 1, &refs);
    TListaMensagens lista;
    nota.Validar(lista);
    TAchados cancelados;
    // Matched by prefix, since situations 00 and 06 require fields that id leaves out and so bring
    // other messages into the list.
    for (const auto& m : lista)
      if (m->GetMensagem().rfind(prefixo, 0) == 0) cancelados.emplace_back(m->GetNumeroCampo(), m->GetMensagem());
    EXPECT_EQ(cancelados, caso.esperado);
    for (const auto& [numero, texto] : caso.esperado) EXPECT_TRUE(nota.GetCampo(numero - 1)->GetErro()) << numero;
    // With no expected finding the register's flag is left unchecked, because those missing fields
    // can set it too.
    if (!caso.esperado.empty()) {
      EXPECT_TRUE(nota.GetErro());
    }
  }
}

// An extended invoice whose own fields follow the standard ones.
const TDescritorCampo kExtrasC100[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 0, 9, 3, 0, "", 0, "Identificação."},
    {1001, "COD_EXTRA", TTipoCampo::Alfa, 0, 0, 10, 3, 0, "", 0, "Extra."},
};

// Shows how a derived register adds fields and widens the cancellation rule. The base constructor
// runs first and loads the standard fields; the extra ones are then read from the same line, after
// them.
class NotaEstendida : public TIcmsC100 {
 public:
  NotaEstendida(const std::string& linha, TPeriodo* periodo, TStringList* refs) : TIcmsC100(linha, periodo, 1, refs) {
    AdicionarCamposExtras(kExtrasC100, std::size(kExtrasC100), linha);
  }
  // Lets IDE_QV stay filled in a cancelled document and leaves other names to the base class, so
  // the standard identification fields remain allowed while COD_EXTRA is reported.
  bool CampoPermitidoCancelado(const std::string& nome) override {
    return nome == "IDE_QV" || TIcmsC100::CampoPermitidoCancelado(nome);
  }
};

TEST(TIcmsC100, CamposExtrasTambemSaoVerificadosNoCancelamento) {
  TPeriodo p = janeiro();
  TStringList refs;
  // Model 01 needs no key, so the blank field 9 adds no message and only the extra field is left
  // to report.
  TValores id = {{2, "1"}, {3, "0"}, {5, "01"}, {6, "02"}, {7, "1"}, {8, "123"}};
  // The local variable hides the helper of the same name, hence the leading "::".
  std::string linha = ::linha(kLeiauteC100, id);
  // The line already ends with a bar, so "x" and "VALOR" become the next two fields, IDE_QV and
  // COD_EXTRA.
  NotaEstendida nota(linha + "x|VALOR|", &p, &refs);
  // An extra field is fetched by the number in its descriptor, 1001 here, not by number minus one.
  ASSERT_EQ(nota.GetCampo(1001)->GetValor(), "VALOR");
  TListaMensagens lista;
  nota.Validar(lista);
  EXPECT_EQ(
      achadosPorCampo(lista),
      (TAchados{{1001, "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'."}}));
}

TEST(TIcmsC100, DatasDoDocumento) {
  TPeriodo p = janeiro();
  TStringList refs;
  const std::string fora =
      "Pelo menos um dos dois campos data (10 - DT_DOC e 11 - DT_E_S) deve possuir data dentro do período "
      "descrito no registro '0000'.";
  const std::string fim = "Deve possuir data menor ou igual a data final do registro '0000'.";
  struct Caso {
    TValores mudancas;
    TAchados esperado;
  };
  // One date inside the period is enough, so 31122022 passes beside an entry on 06012023. Two
  // dates past the end raise the record-wide message first and then one per field; situation 06
  // removes the first but keeps the other two. Two December dates fail in situation 01 and pass in
  // 06. An entry on 09012023 for a document of 10012023 breaks the order between the dates even
  // though both lie in the period.
  const Caso casos[] = {
      {{{10, "31122022"}}, {}},
      {{{10, "01022023"}, {11, "02022023"}}, {{0, fora}, {10, fim}, {11, fim}}},
      {{{10, "01022023"}, {11, "02022023"}, {6, "06"}}, {{10, fim}, {11, fim}}},
      {{{10, "10122022"}, {11, "20122022"}, {6, "01"}}, {{0, fora}}},
      {{{10, "10122022"}, {11, "20122022"}, {6, "06"}}, {}},
      {{{10, "10012023"}, {11, "09012023"}},
       {{11, "Deve possuir data posterior ou igual a data do campo 10 - DT_DOC."}}},
      {{{2, "1"}, {11, ""}}, {}},
  };
  int i = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(i++);
    TIcmsC100 nota(linhaC100(caso.mudancas), &p, 1, &refs);
    TListaMensagens lista;
    nota.Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), caso.esperado);
  }
}

TEST(TIcmsC100, SerieENumeroDaChaveDeAcesso) {
  TPeriodo p = janeiro();
  TStringList refs;
  struct Caso {
    std::string chave, serie, numero;
    std::vector<int32_t> campos;
  };
  // Parts are compared as numbers, so "1" equals "001" and "0123" equals "000000123". Key parts
  // with a letter, "0A1" and "00000012X", match 0, but a blank or lettered series field does not
  // match "000". A key of one character skips the comparison, while two characters are enough to
  // report both fields. Cut to 30 characters, the key keeps its whole series and only five digits
  // of the number, so field 8 alone is reported.
  const Caso casos[] = {
      {chave("001", "000000123"), "1", "123", {}},
      {chave("001", "000000123"), "001", "0123", {}},
      {chave("002", "000000123"), "1", "123", {7}},
      {chave("001", "000000124"), "1", "123", {8}},
      {chave("000", "000000123"), "", "123", {7}},  // an empty series never matches
      {chave("000", "000000123"), "A", "123", {7}},
      {chave("0A1", "00000012X"), "0", "0", {}},
      {"5", "9", "999", {}},  // too short to compare
      {"35", "1", "123", {7, 8}},
      {chave("001", "000000123").substr(0, 30), "1", "123", {8}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.chave + " / " + caso.serie + " / " + caso.numero);
    TIcmsC100 nota(linhaC100({{9, caso.chave}, {7, caso.serie}, {8, caso.numero}}), &p, 1, &refs);
    TListaMensagens lista;
    nota.Validar(lista);
    TAchados esperado;
    for (int32_t n : caso.campos) {
      esperado.emplace_back(n, kTextoChave);
      EXPECT_TRUE(nota.GetCampo(n - 1)->GetErro());
    }
    // Filtered by text because the odd keys and blank fields can bring messages from other checks.
    EXPECT_EQ(comTexto(lista, kTextoChave), esperado);
  }
}

TEST(TIcmsC112, AutenticacaoExigidaSemNumeroDoDocumento) {
  TPeriodo p = janeiro();
  TIcmsC112 semNumero("|C112|0|SP||AUT|10,00|10012023|10012023|", &p, 1);
  TIcmsC112 comNumero("|C112|0|SP|123||10,00|10012023|10012023|", &p, 1);
  // Both registers share one layout, so the index found in one fits the other.
  const int32_t codAut = indiceDe(semNumero, "COD_AUT");
  EXPECT_TRUE(semNumero.CampoObrigatorio(codAut));
  EXPECT_FALSE(comNumero.CampoObrigatorio(codAut));
  TListaMensagens lista;
  comNumero.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), TAchados{});
  TIcmsC112 nenhum("|C112|0|SP|||10,00|10012023|10012023|", &p, 1);
  // The list can be reused because the check above has just shown it to be empty.
  nenhum.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (TAchados{{5, "É requerido."}}));
}

TEST(TIcmsC113, ChaveExigidaPorModeloEData) {
  TPeriodo p = janeiro();
  TStringList refs;
  struct Caso {
    std::string modelo, data, chave;
    bool esperado;
  };
  // Models 55 and 57 need the key, and 67 needs it from 01042017 on: the day before does not
  // count, nor does a blank date. In the last case the key is already filled and no longer
  // reported as required, so the answer depends on the field's own content as well.
  const Caso casos[] = {
      {"55", "01012023", "", true},
      {"57", "01012023", "", true},
      {"67", "31032017", "", false},
      {"67", "01042017", "", true},
      {"67", "", "", false},
      {"01", "01012023", "", false},
      {"55", "01012023", chave("001", "000000009"), false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.modelo + " " + caso.data);
    TIcmsC113 r(
        linha(kLeiauteC113, {{2, "0"}, {3, "1"}, {4, "P"}, {5, caso.modelo}, {6, "1"}, {8, "9"}, {9, caso.data}, {10, caso.chave}}),
        &p, 1, &refs);
    EXPECT_EQ(r.CampoObrigatorio(TIcmsC113::kCHV_DOCE), caso.esperado);
  }
}

TEST(TIcmsC113, EmissaoPorTerceirosSoNaEntrada) {
  TPeriodo p = janeiro();
  TStringList refs;
  const std::string texto =
      "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar "
      "'entrada/aquisição' (valor '0').";
  struct Caso {
    std::string operacao, emitente;
    bool reporta;
  };
  // Emitter 1 is accepted beside operation 0. An unknown operation such as "X" counts as not being
  // an entry and gets the same message as "1".
  const Caso casos[] = {{"1", "1", true}, {"X", "1", true}, {"0", "1", false}, {"1", "0", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.operacao + caso.emitente);
    TIcmsC113 r("|C113|" + caso.operacao + "|" + caso.emitente + "|P|01|1||9|05012023||", &p, 3, &refs);
    TListaMensagens lista;
    r.Validar(lista);
    const TAchados esperado = caso.reporta ? TAchados{{3, texto}} : TAchados{};
    EXPECT_EQ(comTexto(lista, texto), esperado);
    if (caso.operacao != "X") {  // an IND_OPER outside its domain fails its own check too
      EXPECT_EQ(achadosPorCampo(lista).size(), caso.reporta ? 1u : 0u);
      EXPECT_EQ(r.GetErro(), caso.reporta);
    }
    EXPECT_EQ(r.GetCampo(TIcmsC113::kIND_EMIT)->GetErro(), caso.reporta);
    if (caso.reporta) {
      EXPECT_EQ(lista[0]->GetLinha(), 3);
      EXPECT_EQ(lista[0]->GetRegistro(), "C113");
    }
  }
}

TEST(TIcmsC113, ChaveDivergenteSoMarcaOCampo) {
  TPeriodo p = janeiro();
  TStringList refs;
  const std::pair<std::string, bool> casos[] = {
      {chave("001", "000000009"), false}, {chave("002", "000000009"), true}, {chave("001", "000000008"), true}};
  for (const auto& [valor, marca] : casos) {
    TIcmsC113 r("|C113|0|1|P|55|1||9|05012023|" + valor + "|", &p, 1, &refs);
    TListaMensagens lista;
    r.Validar(lista);
    // Where C100 reports a message for a differing series or number, C113 sets only the flag of
    // the key field. The list stays empty and the register's flag stays false, so a caller has to
    // ask the field itself.
    EXPECT_EQ(achadosPorCampo(lista), TAchados{});
    EXPECT_FALSE(r.GetErro());
    EXPECT_EQ(r.GetCampo(TIcmsC113::kCHV_DOCE)->GetErro(), marca) << valor;
  }
}

// A valid item of 100,00 with the given ICMS and IPI values.
std::string linhaC170(const TValores& mudancas) {
  // The amounts agree: a base of 100,00 at 18,00 percent gives the 18,00 in field 15. Changing 13,
  // 14 or 15 alone breaks that product and can bring out the ICMS message.
  TValores v = {{2, "1"}, {3, "ITEM1"}, {5, "1,00000"}, {6, "UN"},      {7, "100,00"}, {8, "0,00"},
                {9, "0"}, {10, "000"},  {11, "5102"},   {13, "100,00"}, {14, "18,00"}, {15, "18,00"}};
  return linha(kLeiauteC170, juntar(v, mudancas));
}

TEST(TIcmsC170, ValorDoItemDispensadoEmDocumentoComplementar) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  TIcmsC170 item(linhaC170({{7, ""}}), &p, 1, &a, &b, &c);
  EXPECT_EQ(item.GetCOD_SIT(), 0);
  // Situations 6, 7 and 8 waive the item value, with 5 and 9 marking the edges of that range. The
  // situation is not read from the item's line: it starts at 0 and has to be passed in through
  // SetCOD_SIT.
  const std::pair<int32_t, bool> casos[] = {{0, true}, {5, true}, {6, false}, {7, false}, {8, false}, {9, true}};
  for (auto [situacao, exigido] : casos) {
    item.SetCOD_SIT(situacao);
    EXPECT_EQ(item.CampoObrigatorio(TIcmsC170::kVL_ITEM), exigido) << situacao;
  }
  item.SetIND_OPER(5);  // even where no other field is required
  item.SetCOD_SIT(0);
  EXPECT_TRUE(item.CampoObrigatorio(TIcmsC170::kVL_ITEM));
  EXPECT_FALSE(item.CampoObrigatorio(TIcmsC170::kCOD_ITEM));
  // Operation 5 turns off the other required fields. Going back to 0 lets Validar prove that the
  // item value is the only one missing.
  item.SetIND_OPER(0);
  TListaMensagens lista;
  item.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (TAchados{{7, "É requerido."}}));
}

TEST(TIcmsC170, CalculoDoIcmsConformeCst) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  constexpr int32_t kNenhuma = -1;
  struct Caso {
    std::string cst, aliquota, icms;
    int32_t tipo;  // message type, or none
  };
  // The last two digits select the rule, as the pairs 000/100, 090/190 and 053/253 show. With the
  // base of 100,00, a rate of 18,00 gives 18,00: a gap of 0,02 is a warning and one of 2,00 an
  // error. Codes ending in 20 and 60 also turn a wide gap into an error. Those ending in 51 and 90
  // keep it a warning, even at 13,00 for 051, and those ending in 53 and 61 report nothing.
  const Caso casos[] = {
      {"000", "18,00", "18,00", kNenhuma},
      {"000", "18,00", "18,02", TMensagemValidacao::kTipoAdvertencia},
      {"000", "18,00", "20,00", TMensagemValidacao::kTipoErro},
      {"060", "18,00", "5,00", TMensagemValidacao::kTipoErro},
      {"100", "18,00", "5,00", TMensagemValidacao::kTipoErro},  // the origin alone reduces nothing
      {"020", "18,00", "5,00", TMensagemValidacao::kTipoErro},
      {"051", "18,00", "5,00", TMensagemValidacao::kTipoAdvertencia},
      {"090", "12,00", "5,00", TMensagemValidacao::kTipoAdvertencia},
      {"090", "19,00", "5,00", TMensagemValidacao::kTipoAdvertencia},
      {"190", "19,00", "5,00", TMensagemValidacao::kTipoAdvertencia},
      {"253", "18,00", "5,00", kNenhuma},
      {"053", "18,00", "5,00", kNenhuma},
      {"061", "18,00", "5,00", kNenhuma},
  };
  const std::string texto =
      "O campo '15 - Valor do ICMS creditado/debitado.' possui valor que não fecha com o cálculo dos campos "
      "'13 - Valor da base de cálculo do ICMS.' x '14 - Alíquota do ICMS.' registro C170.";
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.cst + " " + caso.aliquota + " " + caso.icms);
    TIcmsC170 item(linhaC170({{10, caso.cst}, {14, caso.aliquota}, {15, caso.icms}}), &p, 2, &a, &b, &c);
    TListaMensagens lista;
    item.Validar(lista);
    if (caso.tipo == kNenhuma) {
      EXPECT_EQ(achadosPorCampo(lista), TAchados{});
      continue;
    }
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->GetMensagem(), texto);
    EXPECT_EQ(lista[0]->GetTipo(), caso.tipo);
    // A warning is listed but leaves the flags of both register and field clear; an error sets the
    // two.
    EXPECT_EQ(item.GetErro(), caso.tipo == TMensagemValidacao::kTipoErro);
    EXPECT_EQ(item.GetCampo(TIcmsC170::kVL_ICMS)->GetErro(), caso.tipo == TMensagemValidacao::kTipoErro);
  }
}

TEST(TIcmsC170, CalculoDoIpiSoComBaseEAliquota) {
  TPeriodo p = janeiro();
  TStringList a, b, c;
  const std::string texto =
      "O campo '24 - Valor do IPI creditado/debitado.' possui valor que não fecha com o cálculo dos campos "
      "'22 - Valor da base de cálculo do IPI.' x '23 - Alíquota do IPI.' registro C170.";
  struct Caso {
    std::string base, aliquota, ipi;
    TAchados esperado;
  };
  // 100,00 at 10,00 percent gives 10,00, so 5,00 is reported, under number 0. A base or rate of
  // zero turns the check off, whatever the IPI value. The ICMS fields keep their valid values and
  // add no message.
  const Caso casos[] = {
      {"100,00", "10,00", "10,00", {}},
      {"100,00", "10,00", "5,00", {{0, texto}}},
      {"0,00", "10,00", "5,00", {}},
      {"100,00", "0", "5,00", {}},
  };
  for (const auto& caso : casos) {
    TIcmsC170 item(linhaC170({{22, caso.base}, {23, caso.aliquota}, {24, caso.ipi}}), &p, 2, &a, &b, &c);
    TListaMensagens lista;
    item.Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), caso.esperado) << caso.base << " " << caso.aliquota;
  }
}

TEST(TIcmsC171, QuantidadeArmazenadaPositiva) {
  TPeriodo p = janeiro();
  // Zero is a filled value, so it passes the required check and fails only the one that wants more
  // than zero.
  TIcmsC171 vazio("|C171|1|0,000|", &p, 1);
  TListaMensagens lista;
  vazio.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (TAchados{{3, "Deve possuir valor maior que '0' (zero)."}}));
  EXPECT_EQ(lista[0]->GetRegistro(), "C171");
  EXPECT_FALSE(vazio.GetErro());  // the positive-value check leaves the flags alone
  TIcmsC171 cheio("|C171|1|1500,000|", &p, 1);
  // A second list keeps the message already collected out of this check.
  TListaMensagens outra;
  cheio.Validar(outra);
  EXPECT_EQ(achadosPorCampo(outra), TAchados{});
}

TEST(TIcmsC175, CnpjExigidoNoFaturamentoDireto) {
  TPeriodo p = janeiro();
  TIcmsC175 direto("|C175|1|||9BWZZZ377VT004251|", &p, 1);
  TIcmsC175 venda("|C175|0|||9BWZZZ377VT004251|", &p, 1);
  // Index 2 is field 3, demanded when field 2 holds 1 and optional when it holds 0.
  EXPECT_TRUE(direto.CampoObrigatorio(2));
  EXPECT_FALSE(venda.CampoObrigatorio(2));
  TListaMensagens lista;
  direto.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (TAchados{{3, "É requerido."}}));
}

TEST(TIcmsC120, MensagensDoCofinsNaImportacaoLevamOCampo5) {
  TPeriodo p = janeiro();
  // Field 5 has one decimal digit, "1,0", where field 4 has two, and no message is expected for
  // field 4.
  TIcmsC120 r("|C120|0|DI123|1,00|1,0|", &p, 6);
  TListaMensagens lista;
  r.Validar(lista);
  // On an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(lista.empty());
  for (const auto& m : lista) {
    EXPECT_EQ(m->GetNumeroCampo(), 5);
    EXPECT_EQ(m->NomeCampo(), "COFINS_IMP");
    EXPECT_EQ(m->GetLinha(), 6);
  }
}

}  // namespace
