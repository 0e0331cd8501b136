/*
 * Builds registers of block 0 directly from single lines, validates them and compares the field
 * numbers and texts of the resulting messages with the expected list, in order. The constructors
 * take the line, a shared period that the 0000 fills in, the line's position and, for 0200 and
 * 0220, a list that collects unit codes. Extension fields are addressed from 1000 upwards, apart
 * from the standard ones. Only the hierarchy test at the end needs a whole file object, since
 * parents and levels are judged across registers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TArquivoSpedQV1.h"
#include "TSpedQV01.h"

namespace {

using Mensagens = std::vector<AchadoCampo>;

// Field number and text of every message, in order.
Mensagens validar(TReg& r, TListaMensagens& lista) {
  // The result covers the whole list, including messages it held before the call, so each register
  // needs a fresh one.
  r.Validar(lista);
  return achadosPorCampo(lista);
}

// The messages themselves are gone on return; a test that also checks their line or register
// passes its own list.
Mensagens validar(TReg& r) {
  TListaMensagens lista;
  return validar(r, lista);
}

// Compared letter by letter, so a changed word or full stop in a message shows up as a failure.
const std::string kRequerido = "É requerido.";
const std::string kLongo = "Possui mais caracteres do que o permitido.";
const std::string kCurto = "Possui menos caracteres do que o permitido.";
const std::string kForaDoDominio = "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.";
const std::string kIeInvalida = "Possui valor inválido para Inscrição Estadual.";

// Holds the 15 standard fields and ends in a bar, so extension fields can be appended directly;
// used alone, it is a line that stops before them.
const std::string k0000 = "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|";

struct Participante {
  const char* pais;
  const char* cnpj;
  const char* cpf;
  const char* ie;
  const char* uf;
};

// A foreign participant (any country but 1058) gets the foreign municipality code.
std::string linha0150(const Participante& p) {
  // Only the exact text 105 gets 9999999; both 1058 and 001058 get 3550308.
  const char* municipio = std::string(p.pais) == "105" ? "9999999" : "3550308";
  return std::string("|0150|P001|Fulano de Tal|") + p.pais + "|" + p.cnpj + "|" + p.cpf + "|" + p.ie + "|" +
         municipio + "||Rua A|10|||_SPED_QV_|Loja Centro|1.1.01|" + p.uf + "|01001000||||||";
}

// 13 standard fields, then 20 extension fields from _SPED_QV_ (1000) to 2000 (1019).
const std::string k0200 =
    "|0200|A1|Refrigerante 2L|7891234567895||UN|00|22021000||||||_SPED_QV_|5|12|Marca X|1|101|1|1,500000|0|"
    "10,00|0,00|0|5102|0,00|5,00|0107|01234|1|1,000|2000|";

std::string linha0201(const std::string& clasSn) { return "|_QV_0201_|" + clasSn + "|1|99|0|0|"; }

TEST(TSpedQV01, DeclaracaoSobO0000) {
  // The lambdas below hold references to these two, so they must outlive the table. The unit list
  // is shared by 0200 and 0220 on purpose, for the check after the loop.
  TPeriodo periodo{20240301, 20240331};
  TStringList unidades;
  struct Caso {
    std::string linha;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    const char* codigo;
    uint8_t nivel;
    const char* pai;
    uint8_t padrao;
    uint8_t extras;
  };
  const Caso casos[] = {
      {k0000 + "_SPED_QV_|ID1|", [&](auto& l) { return std::make_unique<TSpedQV0000>(l, &periodo, 0); }, "0000", 1,
       "", 15, 2},
      {linha0150({"1058", "", "", "", ""}), [&](auto& l) { return std::make_unique<TSpedQV0150>(l, &periodo, 1); },
       "0150", 2, "0000", 13, 10},
      {"|0190|UN|Unidade|", [&](auto& l) { return std::make_unique<TSpedQV0190>(l, &periodo, 2); }, "0190", 2, "0000",
       3, 0},
      {k0200, [&](auto& l) { return std::make_unique<TSpedQV0200>(l, &periodo, 3, &unidades); }, "0200", 2, "0000",
       13, 20},
      {linha0201("1"), [&](auto& l) { return std::make_unique<TSpedQV0201>(l, &periodo, 4); }, "QV0201", 3, "0200",
       0, 6},
      {"|0206|810102001|", [&](auto& l) { return std::make_unique<TSpedQV0206>(l, &periodo, 5); }, "0206", 3, "0200",
       2, 0},
      {"|0220|CX|12,000000||", [&](auto& l) { return std::make_unique<TSpedQV0220>(l, &periodo, 6, &unidades); },
       "0220", 3, "0200", 4, 0},
      {"|0400|N1|Venda|", [&](auto& l) { return std::make_unique<TSpedQV0400>(l, &periodo, 7); }, "0400", 2, "0000", 3,
       0},
      {"|0450|I1|Texto|", [&](auto& l) { return std::make_unique<TSpedQV0450>(l, &periodo, 8); }, "0450", 2, "0000", 3,
       0},
      {"|0460|O1|Texto|", [&](auto& l) { return std::make_unique<TSpedQV0460>(l, &periodo, 9); }, "0460", 2, "0000", 3,
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    auto r = c.criar(c.linha);
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    EXPECT_EQ(r->GetBloco(), "0");
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    EXPECT_EQ(r->GetQuantidadeCampos(), c.padrao);
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), c.extras);
    // QV0201 is the register with no standard fields: its 0 + 6 are all extension fields, and the
    // first one is REG. In the others with extensions the first is IDE_QV, as in 0200 with 13 + 20
    // = 33.
    EXPECT_EQ(r->GetQuantidadeCamposLista(), c.padrao + c.extras);
    if (c.extras > 0) {
      EXPECT_EQ(r->GetCampo(TReg::kPrimeiroExtra)->GetNome(), c.padrao ? "IDE_QV" : "REG");
    }
  }
  // The unit references: once from 0200, once from 0220, nothing added twice.
  ASSERT_EQ(unidades.Count(), 2);
  EXPECT_EQ(unidades.Strings(0), "UN");
  EXPECT_EQ(unidades.Strings(1), "CX");

  TSpedQV0201 ajuste(linha0201("1"), &periodo, 4);
  EXPECT_EQ(ajuste.GetDescricao(), "Ajustes Simples Nacional do Item(Exclusivo QV).");
  EXPECT_EQ(ajuste.GetOrdinal(), 0);
  EXPECT_STREQ(TSpedQV0201::kCabecalho.codigo, "QV0201");
}

TEST(TSpedQV0000, ExtensoesAparadasEIdentificadorFixo) {
  TPeriodo periodo{0, 0};
  TSpedQV0000 r(k0000 + "qualquer| ABC-123 |", &periodo, 0);
  // The constructor writes the period through the pointer: 01032024 in the line becomes 20240301.
  EXPECT_EQ(periodo.DT_INI, 20240301);
  // Whatever the line holds in this field is replaced by the fixed mark, here the word qualquer;
  // the identifier after it only loses its outer spaces.
  EXPECT_EQ(r.GetCampo(TSpedQV0000::kIDE_QV)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(r.GetCampo(TSpedQV0000::kID_UNICO)->GetValor(), "ABC-123");
  EXPECT_EQ(validar(r), Mensagens{});

  // A line that ends before the extension fields leaves both empty, and both required.
  TSpedQV0000 curto(k0000, &periodo, 0);
  EXPECT_EQ(curto.GetCampo(TSpedQV0000::kIDE_QV)->GetValor(), "");
  EXPECT_EQ(curto.GetCampo(TSpedQV0000::kID_UNICO)->GetValor(), "");
  // The extra parentheses are needed, because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ(validar(curto), (Mensagens{{1000, kRequerido}, {1001, kRequerido}}));
}

TEST(TSpedQV0150, ExtensoesCarregadas) {
  TPeriodo periodo;
  TSpedQV0150 r(
      "|0150|P001|Fulano|1058|11222333000181|||3550308||Rua A|10|||x| Loja Centro |1.1.01|SP|01001-000|12|"
      "01001000|1133334444|1133335555|a@b.com|",
      &periodo, 4);
  // The ten extension fields run from x at 1000 to the e-mail address at 1009; the x gives way to
  // the fixed mark.
  EXPECT_EQ(r.GetCampo(TSpedQV0150::kIDE_QV)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(r.GetCampo(1001)->GetValor(), "Loja Centro");
  EXPECT_EQ(r.GetCampo(TSpedQV0150::kUF)->GetValor(), "SP");
  EXPECT_EQ(r.GetCampo(TSpedQV0150::kCEP)->GetValorSemFormatacao(), "01001000");
  EXPECT_EQ(r.GetCampo(1009)->GetValor(), "a@b.com");
  EXPECT_EQ(validar(r), Mensagens{});
}

TEST(TSpedQV0150, DocumentosRequeridosJuntosEInscricaoPelaUf) {
  // Reported with field number 0, since it concerns the three fields together and not one of them.
  const std::string informe =
      "Informe pelo menos um dos campos '5 - Número de CNPJ do participante.' - '6 - Número de CPF do "
      "participante.' - '7 - Inscrição Estadual do participante.'.";
  const char* cnpj = "11222333000181";
  const char* ieSp = "110042490114";
  // Differs from the valid number only in its last digit, so the length passes and only the check
  // digits fail.
  const char* ieSpErrada = "110042490115";
  struct Caso {
    Participante p;
    Mensagens esperadas;
    bool documentosExigidos;
    bool erroIe;
  } casos[] = {
      {{"1058", "", "", "", ""}, {{5, kRequerido}, {6, kRequerido}, {7, kRequerido}, {0, informe}}, true, true},
      // COD_PAIS counts as a number here.
      {{"001058", "", "", "", ""},
       {{4, kLongo}, {5, kRequerido}, {6, kRequerido}, {7, kRequerido}, {0, informe}},
       true,
       true},
      {{"1058", "", "", ieSp, "SP"}, {}, false, false},
      {{"1058", cnpj, "", "", ""}, {}, false, false},
      {{"105", "", "", "", ""}, {}, false, false},
      {{"1058", cnpj, "", ieSpErrada, "SP"}, {{7, kIeInvalida}}, false, true},
      // No state, no check-digit test.
      {{"1058", cnpj, "", ieSpErrada, ""}, {}, false, false},
      // The field's length rules run in both checks of the registration.
      {{"1058", cnpj, "", "1234", "SP"}, {{7, kCurto}, {7, kCurto}, {7, kIeInvalida}}, false, true},
  };
  TPeriodo periodo;
  for (const Caso& c : casos) {
    const std::string linha = linha0150(c.p);
    SCOPED_TRACE(linha);
    TSpedQV0150 r(linha, &periodo, 7);
    // Asked before Validar runs: the answer follows from the line itself. With country 1058 and
    // all three documents empty, all three are required; as soon as one is filled, or the country
    // is 105, none is.
    for (int32_t i : {TIcms0150::kCNPJ, TIcms0150::kCPF, TIcms0150::kIE})
      EXPECT_EQ(r.CampoObrigatorio(i), c.documentosExigidos) << i;
    EXPECT_TRUE(r.CampoObrigatorio(1));
    TListaMensagens lista;
    EXPECT_EQ(validar(r, lista), c.esperadas);
    for (auto& m : lista) {
      EXPECT_EQ(m->GetRegistro(), "0150");
      EXPECT_EQ(m->GetLinha(), 7);
    }
    // True also when the registration is merely missing, as in the first two cases, not only when
    // its digits are wrong.
    EXPECT_EQ(r.GetCampo(TIcms0150::kIE)->GetErro(), c.erroIe);
    EXPECT_EQ(r.GetErro(), c.documentosExigidos || c.erroIe);
  }
  // The EFD rule for the municipality stays.
  TSpedQV0150 semMunicipio("|0150|P001|Fulano|1058|11222333000181||||", &periodo, 7);
  EXPECT_TRUE(semMunicipio.CampoObrigatorio(TIcms0150::kCOD_MUN));
}

TEST(TSpedQV0200, CamposDeExtensaoERegras) {
  TPeriodo periodo;
  TStringList unidades;
  TSpedQV0200 r(k0200, &periodo, 3, &unidades);
  EXPECT_EQ(r.GetCampo(1001)->GetValor(), "5");
  EXPECT_EQ(r.GetCampo(1003)->GetValor(), "Marca X");
  // The decimal comma is understood: 1,500000 reads as 1.5. The service code further down keeps
  // its leading zero because it is read as text.
  EXPECT_DOUBLE_EQ(r.GetCampo(1007)->GetValorDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r.GetCampo(TSpedQV0200::kALIQ_ISS)->GetValorDouble(), 5.0);
  EXPECT_EQ(r.GetCampo(TSpedQV0200::kCOD_ATIV_SERV)->GetValor(), "0107");
  EXPECT_EQ(r.GetCampo(1019)->GetValorInteiro(), 2000);
  EXPECT_EQ(validar(r), Mensagens{});
  ASSERT_EQ(unidades.Count(), 1);
  EXPECT_EQ(unidades.Strings(0), "UN");

  // Stops right after IDE_QV, so the first value of each case below is field 1001. In
  // 10|||1||||0|||1| the filled fields are therefore 1001, 1004, 1008 and 1011, and the last three
  // cases leave out everything after 1011 without a message.
  const std::string padrao = "|0200|A1|Refrigerante 2L|||UN|00|||||||_SPED_QV_|";
  struct Caso {
    std::string extras;
    Mensagens esperadas;
  } casos[] = {
      // The four fields of obligation 0 besides IDE_QV.
      {"|||||||||||||||||||",
       {{1001, kRequerido}, {1004, kRequerido}, {1008, kRequerido}, {1011, kRequerido}}},
      {"10|||1||||0|||1|", {{1001, kLongo}}},
      {"A|||1||||3|||2|", {{1001, kForaDoDominio}, {1008, kForaDoDominio}, {1011, kForaDoDominio}}},
      {"9|||1||||2|||0|", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.extras);
    // The unit list may be null; the item is then built and validated without collecting its unit.
    TSpedQV0200 item(padrao + c.extras, &periodo, 3, nullptr);
    EXPECT_EQ(validar(item), c.esperadas);
  }
}

TEST(TSpedQV0201, SoCamposDeExtensao) {
  TPeriodo periodo;
  TSpedQV0201 r("|_QV_0201_| 10 |8| 99|3|2|", &periodo, 12);
  // With no standard fields, index i and kPrimeiroExtra + i lead to the same field object.
  // Messages use the field's own number, which starts at 1, so index 5 is reported as 6.
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(r.GetCampo(i), r.GetCampo(TReg::kPrimeiroExtra + i));
  // The field keeps the underscores as written in the line, while GetCodigoRegistro gives QV0201.
  EXPECT_EQ(r.GetCampo(0)->GetValor(), "_QV_0201_");
  EXPECT_EQ(r.GetCampo(1)->GetValor(), "10");
  EXPECT_EQ(r.GetCampo(3)->GetValor(), "99");
  EXPECT_EQ(r.GetCampo(5)->GetNumero(), 6);
  EXPECT_EQ(validar(r), Mensagens{});

  // Only field 2 is required: a line that ends after the code reports just that one. The last case
  // drops one underscore from the code, which makes field 1 too short.
  struct Caso {
    std::string linha;
    Mensagens esperadas;
  } casos[] = {
      {linha0201(""), {{2, kRequerido}}},
      {linha0201("0"), {{2, kForaDoDominio}}},
      {"|_QV_0201_|1|9|7|4|4|", {{3, kForaDoDominio}, {4, kForaDoDominio}, {5, kForaDoDominio}, {6, kForaDoDominio}}},
      {"|_QV_0201_|", {{2, kRequerido}}},
      {"|_QV_0201|1|", {{1, kCurto}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    TSpedQV0201 a(c.linha, &periodo, 12);
    TListaMensagens lista;
    EXPECT_EQ(validar(a, lista), c.esperadas);
    for (auto& m : lista) EXPECT_EQ(m->GetLinha(), 12);
    EXPECT_TRUE(a.GetErro());
  }
}

// The cadastres of a file without 0001 pass the hierarchy check; the EFD
// classes, declared under 0001, do not.
TEST(TSpedQV01, HierarquiaSem0001) {
  // Loads only the 0000 and then appends the registers by hand, which lets the EFD class for 0190
  // be tried although the factory would pick the family's. The positions passed, from 1 on, match
  // their places in the list.
  auto falhasDeHierarquia = [](bool familia) {
    std::vector<std::string> linhas = {k0000 + "_SPED_QV_|ID1|"};
    TArquivoSpedQV a;
    a.Carregar(linhas);
    // The registers use the period owned by the file object, so they share the dates read from its
    // 0000.
    TPeriodo* p = a.GetPeriodo();
    if (familia) {
      a.Registros.push_back(std::make_unique<TSpedQV0150>(linha0150({"1058", "11222333000181", "", "", ""}), p, 1));
      a.Registros.push_back(std::make_unique<TSpedQV0190>("|0190|UN|Unidade|", p, 2));
      a.Registros.push_back(std::make_unique<TSpedQV0200>(k0200, p, 3, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQV0201>(linha0201("1"), p, 4));
      a.Registros.push_back(std::make_unique<TSpedQV0206>("|0206|810102001|", p, 5));
      a.Registros.push_back(std::make_unique<TSpedQV0220>("|0220|CX|12,000000||", p, 6, nullptr));
      a.Registros.push_back(std::make_unique<TSpedQV0400>("|0400|N1|Venda|", p, 7));
      a.Registros.push_back(std::make_unique<TSpedQV0450>("|0450|I1|Texto|", p, 8));
      a.Registros.push_back(std::make_unique<TSpedQV0460>("|0460|O1|Texto|", p, 9));
    } else {
      a.Registros.push_back(std::make_unique<TIcms0190>("|0190|UN|Unidade|", p, 1));
    }
    a.ValidarEstrutura();
    // Other complaints about so small a file are left out of the count. The sequence message is
    // matched by its beginning only, because its text may go on.
    int n = 0;
    for (const auto& m : a.GetMensagens())
      if (m->GetMensagem() == "Hierarquia de registros incorreta." ||
          m->GetMensagem().rfind("Sequência de registros incorreta", 0) == 0)
        ++n;
    return n;
  };
  EXPECT_EQ(falhasDeHierarquia(true), 0);
  // One register gives one failure: TIcms0190 expects a 0001 above it, and the file has only the
  // 0000.
  EXPECT_EQ(falhasDeHierarquia(false), 1);
}

}  // namespace
