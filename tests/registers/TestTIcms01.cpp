/*
 * Builds block 0 records from pipe-delimited lines and checks what they read, which messages
 * Validar adds to the list and which error flags stay on the fields and the record. Some
 * constructors also write to objects the test passes in: the 0000 record fills the shared period,
 * and the 0200 and 0220 records append their unit to a string list. Those effects are therefore
 * there before Validar runs. Messages are compared as an ordered list of field number and exact
 * text, so changing the order of the checks or a word of a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcms01.h"

namespace {

using Mensagens = std::vector<AchadoCampo>;


const std::string kRequerido = "É requerido.";

// Only the fields the tests vary are parameters. The dates land in fields 4 and 5, the CNPJ in 7
// and the CPF in 8, counting REG as 1, which is how the messages number them.
std::string linha0000(const std::string& inicio, const std::string& fim, const std::string& cnpj,
                      const std::string& cpf) {
  return "|0000|017|0|" + inicio + "|" + fim + "|Empresa Exemplo Ltda|" + cnpj + "|" + cpf +
         "|SP|110042490114|3550308|||A|1|";
}

TEST(TIcms0000, EscreveOPeriodoDoArquivo) {
  TPeriodo periodo{0, 0};
  TIcms0000 r(linha0000("01012024", "31012024", "11222333000181", ""), &periodo, 0);
  // The constructor has already turned the day-first text 01012024 into the integer 20240101;
  // Validar has not been called yet.
  EXPECT_EQ(periodo.DT_INI, 20240101);
  EXPECT_EQ(periodo.DT_FIM, 20240131);
  // The field itself keeps the text of the line, not the converted number.
  EXPECT_EQ(r.GetCampo(TIcms0000::kDT_INI)->GetValor(), "01012024");
  // Positions in GetCampo start at 0 with REG, so 5 is the sixth field, the one messages would
  // call 6.
  EXPECT_EQ(r.GetCampo(5)->GetValor(), "Empresa Exemplo Ltda");
  TListaMensagens lista;
  r.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), Mensagens{});
  EXPECT_FALSE(r.GetErro());

  // Unreadable or empty dates give -99.
  TIcms0000 vazio(linha0000("", "31/01/2024", "11222333000181", ""), &periodo, 0);
  // The period still held January 2024 from the first record, so -99 shows that a bad date
  // overwrites the old value instead of leaving it. The start is empty here and the end has
  // slashes.
  EXPECT_EQ(periodo.DT_INI, -99);
  EXPECT_EQ(periodo.DT_FIM, -99);
}

// Exactly one document must be filled. Both filled gives a single message on field 0, meaning the
// record as a whole, while both empty gives one required message for each field.
TEST(TIcms0000, ApenasUmEntreCnpjECpf) {
  const std::string ambos = "Apenas um dos campos 7 - CNPJ ou 8 - CPF devem ser preenchidos.";
  struct Caso {
    const char* cnpj;
    const char* cpf;
    Mensagens esperadas;
    bool erro;
  } casos[] = {
      {"11222333000181", "11144477735", {{0, ambos}}, true},
      {"", "", {{7, kRequerido}, {8, kRequerido}}, true},
      {"11222333000181", "", {}, false},
      {"", "11144477735", {}, false},
  };
  TPeriodo periodo;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cnpj) + "/" + c.cpf);
    TIcms0000 r(linha0000("01012024", "31012024", c.cnpj, c.cpf), &periodo, 0);
    TListaMensagens lista;
    r.Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), c.esperadas);
    EXPECT_EQ(r.GetErro(), c.erro);
    // Both fields carry the flag even when the message is reported on field 0, so the flag can't
    // be deduced from the field number of the message.
    EXPECT_EQ(r.GetCampo(TIcms0000::kCNPJ)->GetErro(), c.erro);
    EXPECT_EQ(r.GetCampo(TIcms0000::kCPF)->GetErro(), c.erro);
    for (auto& m : lista) {
      EXPECT_EQ(m->GetRegistro(), "0000");
      EXPECT_EQ(m->GetLinha(), 0);
    }
  }
}

// The values the participant rules depend on, in line order: they become fields 4 to 8 of the 0150
// line. The rest of the line is fixed.
struct Participante {
  const char* pais;
  const char* cnpj;
  const char* cpf;
  const char* ie;
  const char* municipio;
};

std::string linha0150(const Participante& p) {
  return std::string("|0150|P001|Fulano de Tal|") + p.pais + "|" + p.cnpj + "|" + p.cpf + "|" + p.ie + "|" +
         p.municipio + "||Rua A|10|||";
}

// CampoObrigatorio compares the country as text: 1058 and 01058 match, but 001058 does not,
// although it is the same number. The check in Validar treats 001058 as Brazil, so the two must
// not be assumed to agree.
TEST(TIcms0150, RequeridosPeloPaisComoTexto) {
  struct Caso {
    const char* pais;
    bool exigeMunicipioEDocumento;
  } casos[] = {{"1058", true}, {"01058", true}, {"001058", false}, {"105", false}, {"", false}};
  TPeriodo periodo;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pais);
    TIcms0150 r(linha0150({c.pais, "", "", "", ""}), &periodo, 3);
    EXPECT_EQ(r.CampoObrigatorio(TIcms0150::kCOD_MUN), c.exigeMunicipioEDocumento);
    EXPECT_EQ(r.CampoObrigatorio(TIcms0150::kCNPJ), c.exigeMunicipioEDocumento);
    EXPECT_EQ(r.CampoObrigatorio(TIcms0150::kCPF), c.exigeMunicipioEDocumento);
    EXPECT_FALSE(r.CampoObrigatorio(TIcms0150::kIE));
    EXPECT_TRUE(r.CampoObrigatorio(1));  // obligation 0 stays required
    EXPECT_FALSE(r.CampoObrigatorio(10));
  }
  // With one of the two documents the other is not required.
  TIcms0150 comCpf(linha0150({"1058", "", "11144477735", "", ""}), &periodo, 3);
  // The filled CPF lifts the requirement from the CNPJ only; the municipality still depends on the
  // country alone.
  EXPECT_FALSE(comCpf.CampoObrigatorio(TIcms0150::kCNPJ));
  EXPECT_TRUE(comCpf.CampoObrigatorio(TIcms0150::kCOD_MUN));
}

// Messages of the single fields come first, in field order, then those of the rules that combine
// fields: both documents, no document, municipality, documents with a foreign country. With
// country 105, both documents and municipality 3550308, the result is field 0, field 8, field 0.
TEST(TIcms0150, RegrasDoParticipante) {
  const std::string informe =
      "Informe pelo menos um dos campos '5 - Número de CNPJ do participante.' - '6 - Número de CPF do "
      "participante.' - '7 - Inscrição Estadual do participante.'.";
  const std::string ambos = "Apenas um dos campos 5 - CNPJ ou 6 - CPF devem ser preenchidos.";
  const std::string municipioBrasil =
      "Se o campo 4 - COD_PAIS for '01058' ou '1058'(BRASIL) o campo 8 - COD_MUN deve ser preenchido com um valor "
      "diferente de '0' (zero).";
  const std::string municipioExterior =
      "Se o campo 4 - COD_PAIS for diferente de '01058' ou '1058'(diferente de BRASIL) o campo 8 - COD_MUN deve ser "
      "preenchido com 'vazio' ou '9999999'.";
  const std::string documentoExterior =
      "Se 'COD_PAIS' for diferente de '01058' ou '1058'(diferente de BRASIL) os campos 5 - CNPJ e 6 - CPF não devem "
      "ser preenchido.";
  const std::string longo = "Possui mais caracteres do que o permitido.";
  const char* cnpj = "11222333000181";
  const char* cpf = "11144477735";
  struct Caso {
    Participante p;
    Mensagens esperadas;
    bool erroMunicipio;
    // One flag serves both CNPJ and CPF, since the rules mark them together: country 105 with only
    // a CPF still flags the empty CNPJ.
    bool erroDocumentos;
  } casos[] = {
      {{"1058", cnpj, "", "", "3550308"}, {}, false, false},
      {{"1058", "", "", "", "3550308"}, {{5, kRequerido}, {6, kRequerido}, {0, informe}}, false, true},
      {{"01058", "", "", "", "3550308"}, {{5, kRequerido}, {6, kRequerido}, {0, informe}}, false, true},
      {{"1058", "", "", "", ""},
       {{5, kRequerido}, {6, kRequerido}, {8, kRequerido}, {0, informe}, {8, municipioBrasil}},
       true,
       true},
      // Brazil for the check only; the message that asks for a document marks nothing.
      {{"001058", "", "", "", "3550308"}, {{4, longo}, {0, informe}}, false, false},
      // A registration alone still leaves both documents required.
      {{"1058", "", "", "110042490114", "3550308"}, {{5, kRequerido}, {6, kRequerido}}, false, true},
      {{"1058", cnpj, cpf, "", "3550308"}, {{0, ambos}}, false, true},
      {{"105", "", "", "", "9999999"}, {}, false, false},
      {{"105", "", "", "", ""}, {}, false, false},
      {{"105", "", "", "", "3550308"}, {{8, municipioExterior}}, true, false},
      {{"105", "", cpf, "", ""}, {{0, documentoExterior}}, false, true},
      {{"105", cnpj, cpf, "", "3550308"}, {{0, ambos}, {8, municipioExterior}, {0, documentoExterior}}, true, true},
  };
  TPeriodo periodo;
  for (const Caso& c : casos) {
    const std::string linha = linha0150(c.p);
    SCOPED_TRACE(linha);
    TIcms0150 r(linha, &periodo, 3);
    TListaMensagens lista;
    r.Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), c.esperadas);
    for (auto& m : lista) {
      EXPECT_EQ(m->GetRegistro(), "0150");
      EXPECT_EQ(m->GetLinha(), 3);
      EXPECT_EQ(m->GetTipo(), TMensagemValidacao::kTipoErro);
    }
    EXPECT_EQ(r.GetCampo(TIcms0150::kCOD_MUN)->GetErro(), c.erroMunicipio);
    EXPECT_EQ(r.GetCampo(TIcms0150::kCNPJ)->GetErro(), c.erroDocumentos);
    EXPECT_EQ(r.GetCampo(TIcms0150::kCPF)->GetErro(), c.erroDocumentos);
    // The registration field is never marked, even where the message asking for a document names
    // it.
    EXPECT_FALSE(r.GetCampo(TIcms0150::kIE)->GetErro());
    // The 001058 case has neither flag set, yet the record is in error because field 4 is too
    // long. Wrapping the literal in std::string makes this a comparison of text, not of pointers.
    const bool qualquerErro = c.erroMunicipio || c.erroDocumentos || c.p.pais == std::string("001058");
    EXPECT_EQ(r.GetErro(), qualquerErro);
  }
}

// The constructor appends the unit without testing whether it is empty, so an item lacking one
// leaves an empty entry in the list. Validar then reports field 6 as required.
TEST(TIcms0200, AcrescentaAUnidadeMesmoVazia) {
  TPeriodo periodo;
  TStringList unidades(true);
  TIcms0200 item("|0200|A1|Parafuso||||00|73181500|||||", &periodo, 9, &unidades);
  TListaMensagens lista;
  item.Validar(lista);
  EXPECT_EQ(achadosPorCampo(lista), (Mensagens{{6, kRequerido}}));
  ASSERT_EQ(unidades.Count(), 1);
  EXPECT_EQ(unidades.Strings(0), "");

  TIcms0200 outro("|0200|A2|Porca|7891234567895||UN|00|73181600|||||", &periodo, 10, &unidades);
  // The second item is never validated, so its unit can only have come from the constructor.
  ASSERT_EQ(unidades.Count(), 2);
  EXPECT_EQ(unidades.Strings(1), "UN");
  EXPECT_EQ(outro.GetCampo(TIcms0200::kUNID_INV)->GetRegistroReferenciado(), "0190");
  EXPECT_EQ(outro.GetCampo(TIcms0200::kUNID_INV)->GetReferenciaObrigatoria(), 2);
}

// A factor of 0,000000 adds a message but leaves both field and record unflagged. An empty factor
// gets the required message and the positive-value one, and there the flags are set.
TEST(TIcms0220, FatorDeConversaoPositivo) {
  const std::string positivo = "Deve possuir valor maior que '0' (zero).";
  struct Caso {
    const char* fator;
    Mensagens esperadas;
    bool erro;
  } casos[] = {
      {"0,000000", {{3, positivo}}, false},  // reported only: no flag
      {"0,500000", {}, false},
      {"12,000000", {}, false},
      {"", {{3, kRequerido}, {3, positivo}}, true},
  };
  TPeriodo periodo;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fator);
    TStringList unidades(true);
    TIcms0220 r(std::string("|0220|CX|") + c.fator + "||", &periodo, 12, &unidades);
    TListaMensagens lista;
    r.Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), c.esperadas);
    EXPECT_EQ(r.GetErro(), c.erro);
    EXPECT_EQ(r.GetCampo(TIcms0220::kFAT_CONV)->GetErro(), c.erro);
    ASSERT_EQ(unidades.Count(), 1);
    // The unit is collected whatever the factor holds, including when it is empty.
    EXPECT_EQ(unidades.Strings(0), "CX");
  }
}

TEST(RegistrosDoBloco0, CabecalhoECargaDeLinhasValidas) {
  TPeriodo periodo{20240101, 20240131};
  TStringList unidades(true);
  using Criador = std::function<std::unique_ptr<TReg>(const std::string&)>;
  struct Caso {
    // Constructors differ in their parameters, as some also take the unit list, so each case wraps
    // its own. The lambdas capture the period and the list by reference, so both must outlive the
    // table.
    Criador criar;
    const char* linha;
    const char* codigo;
    uint16_t ordinal;
    uint8_t nivel;
    const char* pai;
    uint8_t campos;
  } casos[] = {
      {[&](const std::string& l) { return std::make_unique<TIcms0000>(l, &periodo, 0); },
       "|0000|017|1|01012024|31012024|Empresa|11222333000181||SP|110042490114|3550308|123|123456789|B|0|", "0000", 1,
       1, "", 15},
      {[&](const std::string& l) { return std::make_unique<TIcms0150>(l, &periodo, 1); },
       "|0150|P1|Fulano|1058||11144477735||3550308||Rua|1|Casa|Centro|", "0150", 6, 3, "0001", 13},
      {[&](const std::string& l) { return std::make_unique<TIcms0190>(l, &periodo, 2); }, "|0190|UN|Unidade|",
       "0190", 8, 3, "0001", 3},
      {[&](const std::string& l) { return std::make_unique<TIcms0200>(l, &periodo, 3, &unidades); },
       "|0200|A1|Gasolina|7891234567895|X9|UN|99|27101259|01|27|1401|25,00|0600100|", "0200", 9, 3, "0001", 13},
      {[&](const std::string& l) { return std::make_unique<TIcms0206>(l, &periodo, 4); }, "|0206|320102001|",
       "0206", 11, 4, "0200", 2},
      {[&](const std::string& l) { return std::make_unique<TIcms0220>(l, &periodo, 5, &unidades); },
       "|0220|CX|12,000000|7891234567895|", "0220", 12, 4, "0200", 4},
      {[&](const std::string& l) { return std::make_unique<TIcms0400>(l, &periodo, 6); }, "|0400|VEN|Venda|",
       "0400", 15, 3, "0001", 3},
      {[&](const std::string& l) { return std::make_unique<TIcms0450>(l, &periodo, 7); },
       "|0450|INF1|Texto livre|", "0450", 16, 3, "0001", 3},
      {[&](const std::string& l) { return std::make_unique<TIcms0460>(l, &periodo, 8); }, "|0460|OBS1|Observação|",
       "0460", 17, 3, "0001", 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    std::unique_ptr<TReg> r = c.criar(c.linha);
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    EXPECT_EQ(r->GetOrdinal(), c.ordinal);
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetBloco(), "0");
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    EXPECT_EQ(r->GetQuantidadeCampos(), c.campos);
    // A fatal assertion, because the access to the last field below relies on this count.
    ASSERT_EQ(r->GetQuantidadeCamposLista(), c.campos);
    // The line must come back character for character, including empty fields and decimal commas
    // such as 25,00.
    EXPECT_EQ(r->MontarLinha(false, false), c.linha);
    EXPECT_EQ(r->GetCampo(c.campos - 1)->GetRegistro(), c.codigo);
    TListaMensagens lista;
    r->Validar(lista);
    EXPECT_EQ(achadosPorCampo(lista), Mensagens{});
    EXPECT_FALSE(r->GetErro());
  }
  // The 0000 case writes 01012024 as 20240101, and the records built after it leave that start
  // date as it was.
  EXPECT_EQ(periodo.DT_INI, 20240101);
}

}  // namespace
