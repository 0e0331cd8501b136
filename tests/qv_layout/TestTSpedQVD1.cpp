/*
 * Builds D100 to D197 records from bar-separated lines and compares their declaration, loaded
 * values, filled reference lists and findings with fixed expectations. The constructor loads the
 * line, SetIND_OPER then gives the operation where a rule depends on it, and errosDoRegistro
 * yields findings as pairs of field number and message, which camposCom narrows to the numbers of
 * one message. Standard fields are numbered from 1 and extension fields from 1000. Each test gets
 * a fresh fixture, so no record or list passes between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinhaRegistro.h"
#include "TSpedQVD1.h"

namespace {

// Findings are compared with these texts in full, so accents and quotes have to match exactly.
const std::string kRequerido = "É requerido.";
const std::string kDataFim = "Deve possuir data menor ou igual a data final do registro '0000'.";
const std::string kInvalido = "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD.";
const std::string kCancelado02 =
    "Não deve conter informações se o código de situação igual a ''02' (Documento cancelado)'.";

using Valores = std::vector<std::string>;

// "|" + every value closed by "|"; values are field 1 onwards, extension values after them.
std::string linha(const Valores& padrao, const Valores& extras = {}) {
  // Nothing is trimmed: {"D100", "0"} becomes "|D100|0|", and an empty value leaves two bars side
  // by side, which keeps later values in their places.
  std::string r = "|";
  for (const auto& v : padrao) r += v + "|";
  for (const auto& v : extras) r += v + "|";
  return r;
}

// The values with some fields (by number, from 1) replaced.
Valores com(Valores v, std::vector<std::pair<size_t, std::string>> trocas) {
  // v is a copy, so the shared constants stay as they are. Field 4 is element 3; at() throws for a
  // number past the end, and for 0, since 0 - 1 wraps to the largest size_t.
  for (auto& [numero, valor] : trocas) v.at(numero - 1) = valor;
  return v;
}

// A regular road freight note (model 08) acquired in January 2023.
const Valores kPadraoD100 = {"D100", "0",      "0",        "P001",   "08",     "00",     "1",    "",   "123",
                             "",     "05012023", "06012023", "",     "",       "100,00", "",     "0",  "100,00",
                             "100,00", "12,00", "0,00",     "INF1",   "",       "",       ""};
// Position n is extension field 1000 + n, so "1353" is field 1004. Apart from "SC", the filled
// positions are just the fields reported as required when the extension is absent.
const Valores kExtrasD100 = {"_SPED_QV_", "H1", "", "", "1353", "", "1", "", "SC", "", "0", "", ""};

class RegistrosD1 : public ::testing::Test {
 protected:
  TPeriodo periodo{20230101, 20230131};
};

TEST_F(RegistrosD1, DeclaracaoDoLeiaute) {
  struct Caso {
    const char* codigo;
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    int nivel;
    const char* pai;
    int extras;
  };
  TPeriodo* p = &periodo;
  const Caso casos[] = {
      {"D100", [p](auto& l) { return std::make_unique<TSpedQVD100>(l, p, 3, nullptr, nullptr); }, 2, "0000", 13},
      {"D101", [p](auto& l) { return std::make_unique<TSpedQVD101>(l, p, 3); }, 3, "D100", 0},
      {"D110", [p](auto& l) { return std::make_unique<TSpedQVD110>(l, p, 3, nullptr); }, 3, "D100", 3},
      {"D120", [p](auto& l) { return std::make_unique<TSpedQVD120>(l, p, 3); }, 4, "D110", 0},
      {"D130", [p](auto& l) { return std::make_unique<TSpedQVD130>(l, p, 3, nullptr); }, 3, "D100", 0},
      {"D140", [p](auto& l) { return std::make_unique<TSpedQVD140>(l, p, 3, nullptr); }, 3, "D100", 0},
      {"D150", [p](auto& l) { return std::make_unique<TSpedQVD150>(l, p, 3); }, 3, "D100", 0},
      {"D160", [p](auto& l) { return std::make_unique<TSpedQVD160>(l, p, 3); }, 3, "D100", 2},
      {"D161", [p](auto& l) { return std::make_unique<TSpedQVD161>(l, p, 3); }, 4, "D160", 0},
      {"D162", [p](auto& l) { return std::make_unique<TSpedQVD162>(l, p, 3); }, 4, "D160", 2},
      {"D170", [p](auto& l) { return std::make_unique<TSpedQVD170>(l, p, 3, nullptr); }, 3, "D100", 0},
      {"D180", [p](auto& l) { return std::make_unique<TSpedQVD180>(l, p, 3); }, 3, "D100", 0},
      {"D195", [p](auto& l) { return std::make_unique<TSpedQVD195>(l, p, 3, nullptr); }, 3, "D100", 0},
      {"D197", [p](auto& l) { return std::make_unique<TSpedQVD197>(l, p, 3, nullptr); }, 4, "D195", 0},
  };
  for (const Caso& c : casos) {
    // The line holds just the code, so what is compared comes from the declaration of the class
    // and not from loaded data.
    auto r = c.criar(std::string("|") + c.codigo + "|");
    EXPECT_EQ(r->GetCodigoRegistro(), c.codigo);
    EXPECT_EQ(r->GetBloco(), "D") << c.codigo;
    EXPECT_EQ(r->GetNivel(), c.nivel) << c.codigo;
    EXPECT_EQ(r->GetRegistroPai(), c.pai) << c.codigo;
    EXPECT_EQ(r->GetQuantidadeCamposExtras(), c.extras) << c.codigo;
    // The list counts both kinds of field: D100 has 25 standard and 13 extension fields, so 38.
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos() + c.extras) << c.codigo;
    EXPECT_EQ(r->GetNumeroLinha(), 3) << c.codigo;
  }
}

TEST_F(RegistrosD1, D100CarregaOsCamposExtrasAparados) {
  TStringList refs0150, refs0450;
  Valores extras = kExtrasD100;
  // This text is not kept: IDE_QV is expected to read "_SPED_QV_" in its place.
  extras[0] = "QUALQUER";
  extras[1] = "  H1 ";
  extras[4] = " 1353";
  extras[8] = "SC ";
  TSpedQVD100 r(linha(kPadraoD100, extras), &periodo, 4, &refs0150, &refs0450);
  EXPECT_EQ(r.GetQuantidadeCampos(), 25);
  EXPECT_EQ(r.GetCampo(TIcmsD100::kCOD_MOD)->GetValor(), "08");
  EXPECT_EQ(r.GetCampo(TSpedQVD100::kIDE_QV)->GetValor(), "_SPED_QV_");
  EXPECT_EQ(r.GetCampo(TSpedQVD100::kHIST_IDE)->GetValor(), "H1");
  EXPECT_EQ(r.GetCampo(TSpedQVD100::kCFOP)->GetValorInteiro(), 1353);
  EXPECT_EQ(r.GetCampo(TSpedQVD100::kSIG_EST_DEST)->GetValor(), "SC");
  EXPECT_EQ(r.GetCampo(TSpedQVD100::kCST_ICMS)->GetNome(), "CST_ICMS");
  // The references of the EFD register, once each.
  EXPECT_EQ(itens(refs0150), Valores{"P001"});
  // INF1 is field 22 of the line, as P001 is field 4. The constructor has already filled both
  // lists, before any check runs.
  EXPECT_EQ(itens(refs0450), Valores{"INF1"});
  EXPECT_EQ(r.GetIND_OPER(), 0);
  EXPECT_EQ(errosDoRegistro(r), std::vector<AchadoCampo>{});
}

TEST_F(RegistrosD1, D100SemCamposExtrasExigeOsObrigatorios) {
  TSpedQVD100 r(linha(kPadraoD100), &periodo, 4, nullptr, nullptr);
  // The line ends after field 25. Field 1000 is among the missing ones, so its fixed text is set
  // only if the line has a piece for it.
  EXPECT_EQ(camposCom(errosDoRegistro(r), kRequerido), (std::vector<int32_t>{1000, 1001, 1004, 1006, 1010}));
}

// With situation 02 in field 6, filled fields are refused unless permitted. Fields 7, 8, 9 and 11
// stay filled here and still pass.
TEST_F(RegistrosD1, D100CanceladoAceitaOsDadosDeEscrituracao) {
  // Only what a cancelled document may carry, of the standard fields.
  const Valores padrao = com(kPadraoD100, {{4, ""}, {6, "02"}, {8, "A"}, {12, ""}, {15, ""}, {17, ""}, {18, ""},
                                           {19, ""}, {20, ""}, {21, ""}, {22, ""}});
  const Valores permitidos = {"_SPED_QV_", "H1", "CCD1", "CCC1", "1353", "1353", "2", "obs", "SC", "Joinville", "1",
                              "", ""};
  TSpedQVD100 r(linha(padrao, permitidos), &periodo, 4, nullptr, nullptr);
  EXPECT_EQ(errosDoRegistro(r), std::vector<AchadoCampo>{});
  EXPECT_FALSE(r.GetErro());

  struct Caso {
    size_t posicao;
    const char* valor;
    int32_t campo;
  };
  // One refused field per round, starting from values that pass: "1" at position 11 must give a
  // single finding on 1011, and "000" at position 12 one on 1012.
  for (const Caso& c : {Caso{11, "1", 1011}, Caso{12, "000", 1012}}) {
    Valores extras = permitidos;
    extras[c.posicao] = c.valor;
    TSpedQVD100 x(linha(padrao, extras), &periodo, 4, nullptr, nullptr);
    EXPECT_EQ(errosDoRegistro(x), (std::vector<AchadoCampo>{{c.campo, kCancelado02}})) << c.campo;
    EXPECT_TRUE(x.GetErro());
    EXPECT_TRUE(x.GetCampo(c.campo)->GetErro());
  }
  // Standard fields keep the EFD answer.
  TSpedQVD100 q(linha(kPadraoD100, kExtrasD100), &periodo, 4, nullptr, nullptr);
  for (const char* nome : {"REG", "SUB", "DT_DOC", "IDE_QV", "COD_CCC", "SERV_SUBCONTRAT"})
    EXPECT_TRUE(q.CampoPermitidoCancelado(nome)) << nome;
  // Spelling counts: "cfop" in lower case is refused, although the CFOP in field 1004 passes on a
  // cancelled note.
  for (const char* nome : {"EXCL_DOC", "CST_ICMS", "COD_PART", "VL_DOC", "cfop"})
    EXPECT_FALSE(q.CampoPermitidoCancelado(nome)) << nome;
}

TEST_F(RegistrosD1, D101DeclaradoPorInteiro) {
  TSpedQVD101 r("|D101|10,00|20,00|5,00|", &periodo, 6);
  EXPECT_EQ(r.GetOrdinal(), 0);
  EXPECT_EQ(r.GetTipoRegistro(), 3);
  EXPECT_EQ(r.GetQuantidadeCampos(), 4);
  EXPECT_EQ(r.GetDescricao(),
            "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A "
            "CONSUMIDOR FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 57)");
  EXPECT_DOUBLE_EQ(r.GetCampo(TSpedQVD101::kVL_ICMS_UF_DEST)->GetValorDouble(), 20.0);
  EXPECT_EQ(errosDoRegistro(r), std::vector<AchadoCampo>{});

  // Field 2 is required whatever the operation, unlike IDE_QV of the children in the next test.
  for (int32_t operacao : {0, 1, 2}) {
    TSpedQVD101 vazio("|D101||20,00|5,00|", &periodo, 6);
    vazio.SetIND_OPER(operacao);
    EXPECT_EQ(errosDoRegistro(vazio), (std::vector<AchadoCampo>{{2, kRequerido}})) << operacao;
  }
}

TEST_F(RegistrosD1, FilhosComCamposExtras) {
  // Extension values are trimmed before conversion, so " 5,00 " reads as 5.0. D110 has five
  // standard fields, which makes its pieces 6 to 8 fields 1000 to 1002.
  TSpedQVD110 d110("|D110|1|ITEM1|100,00|0,00| _SPED_QV_ | 5,00 |CTA1|", &periodo, 2, nullptr);
  EXPECT_DOUBLE_EQ(d110.GetCampo(TSpedQVD110::kVL_DESC)->GetValorDouble(), 5.0);
  EXPECT_EQ(d110.GetCampo(TSpedQVD110::kCOD_CTA)->GetValor(), "CTA1");
  TSpedQVD162 d162("|D162|01|1|123|15012023|100,00|100,00|1|10,00|9,00|_SPED_QV_| A1 |", &periodo, 2);
  EXPECT_EQ(d162.GetCampo(TSpedQVD162::kSUB_SERIE)->GetValor(), "A1");

  // IDE_QV of these children is required only when the operation is 1 or 2.
  const std::string semExtras[] = {"|D110|1|ITEM1|100,00|0,00|", "|D160||||3550308|||3550308|",
                                   "|D162|01|1|123|15012023|100,00|100,00|1|10,00|9,00|"};
  for (const std::string& l : semExtras) {
    std::unique_ptr<TReg> r;
    if (l.compare(1, 4, "D110") == 0) r = std::make_unique<TSpedQVD110>(l, &periodo, 2, nullptr);
    if (l.compare(1, 4, "D160") == 0) r = std::make_unique<TSpedQVD160>(l, &periodo, 2);
    if (l.compare(1, 4, "D162") == 0) r = std::make_unique<TSpedQVD162>(l, &periodo, 2);
    r->SetIND_OPER(0);
    EXPECT_EQ(camposCom(errosDoRegistro(*r), kRequerido), std::vector<int32_t>{}) << l;
    // The same record is checked again after the operation changes; its findings must follow the
    // new value and not the earlier result.
    r->SetIND_OPER(1);
    EXPECT_EQ(camposCom(errosDoRegistro(*r), kRequerido), std::vector<int32_t>{1000}) << l;
  }
}

// The state is field 1001. It may be blank even under operation 1, but a filled value must be in
// the accepted set: "EX" passes like "SC", "XX" does not.
TEST_F(RegistrosD1, D160UfDoRemetenteNoDominio) {
  const std::pair<const char*, std::vector<AchadoCampo>> casos[] = {
      {"SC", {}}, {"EX", {}}, {"XX", {{1001, kInvalido}}}, {"", {}}};
  for (const auto& [uf, esperado] : casos) {
    TSpedQVD160 r(std::string("|D160|D1|||3550308|||3550308|_SPED_QV_|") + uf + "|", &periodo, 8);
    r.SetIND_OPER(1);
    EXPECT_EQ(errosDoRegistro(r), esperado) << uf;
  }
}

// 1 February 2023 is one day past the period. For D180 only the date message is compared, which
// leaves other findings out of account.
TEST_F(RegistrosD1, RegrasDoLeiauteEfdContinuamValendo) {
  TSpedQVD162 d162("|D162|01|1|123|01022023|100,00|100,00|1|10,00|9,00|_SPED_QV_||", &periodo, 2);
  d162.SetIND_OPER(1);
  EXPECT_EQ(errosDoRegistro(d162), (std::vector<AchadoCampo>{{5, kDataFim}}));
  TSpedQVD180 d180("|D180|1|0|11222333000181|SC||4205407|11222333000181|SC||4205407|01|1||12|01022023|10,00|",
                   &periodo, 2);
  d180.SetIND_OPER(1);
  EXPECT_EQ(camposCom(errosDoRegistro(d180), kDataFim), std::vector<int32_t>{16});
}

// D120 has 5 standard fields and D150 has 11, with no extension, so the two pieces after them must
// be dropped without a finding.
TEST_F(RegistrosD1, PedacosAlemDosCamposPadraoSaoIgnorados) {
  TSpedQVD120 d120("|D120|3550308|3550308|ABC1234|SP|_SPED_QV_|extra|", &periodo, 5);
  TSpedQVD150 d150("|D150|3550308|3550308|PT123|4567|0|10,00|||||_SPED_QV_|extra|", &periodo, 5);
  for (TReg* r : {static_cast<TReg*>(&d120), static_cast<TReg*>(&d150)}) {
    EXPECT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos());
    EXPECT_THROW(r->GetCampo(1000), EListError);
    r->SetIND_OPER(1);
    EXPECT_EQ(errosDoRegistro(*r), std::vector<AchadoCampo>{}) << r->GetCodigoRegistro();
  }
  // GetCampo counts standard fields from 0 while findings count from 1, so index 3 is the fourth
  // value. Extension fields have the same number in both.
  EXPECT_EQ(d120.GetCampo(3)->GetValor(), "ABC1234");
}

TEST_F(RegistrosD1, ListasDeReferenciasRecebemOsValoresMesmoVazios) {
  TStringList l0150, l0200, l0460;
  TSpedQVD110 d110("|D110|1|ITEM1|100,00||_SPED_QV_|||", &periodo, 1, &l0200);
  TSpedQVD130 d130("|D130|CONSG|||", &periodo, 1, &l0150);
  TSpedQVD140 d140("|D140|CONSG2|", &periodo, 1, &l0150);
  TSpedQVD170 d170("|D170||RED3|", &periodo, 1, &l0150);
  TSpedQVD195 d195("|D195|OBS1|texto|", &periodo, 1, &l0460);
  TSpedQVD197 d197("|D197|SC10000001||ITEM2|", &periodo, 1, &l0200);
  // Entries follow the order of construction, and repeats are kept: D130 gives "CONSG" and a
  // blank, D140 "CONSG2", D170 a blank and "RED3".
  EXPECT_EQ(itens(l0150), (Valores{"CONSG", "", "CONSG2", "", "RED3"}));
  EXPECT_EQ(itens(l0200), (Valores{"ITEM1", "ITEM2"}));
  EXPECT_EQ(itens(l0460), Valores{"OBS1"});
}

}  // namespace
