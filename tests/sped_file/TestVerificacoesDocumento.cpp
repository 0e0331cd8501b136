/*
 * Builds small SPED files in memory from text lines and pins what the document checks return,
 * which messages they leave and in what order. Line builders fill in the fields of C100, C170 and
 * C190, a loader turns the lines into a file object, and each test calls a check on a register
 * index and compares the collected messages. Index 0 holds the 0000 register, so the document
 * under test normally sits at index 1. Messages pile up in the file object, so a case that needs a
 * clean list loads a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "TArquivoIcms1.h"
#include "TArquivoSpedQV1.h"
#include "TIcms01.h"
#include "TIcmsC1.h"
#include "TRegistroIgnorado1.h"

namespace {

const std::string k0000 = "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|1|4205407|||A|1|";

// Puts a bar after each field, the empty ones too, so positions survive: {"C100", "", "x"} becomes
// "|C100||x|". Field numbers in the expected messages count from 1 with the register code as field
// 1, so element k of the vector is field k + 1.
std::string juntar(const std::vector<std::string>& campos) {
  std::string linha = "|";
  for (const auto& c : campos) linha += c + "|";
  return linha;
}

// The tests name members with designated initializers, which must follow the declaration order;
// moving a member here breaks calls such as {.emit, .mod, .sit}. The default merchandise value is
// 150,00 while a default item is worth 100,00, so tests that are not about the item total set
// vlMerc to match their items.
struct Doc {
  std::string emit = "1", mod = "01", dt = "10032024", vlDoc = "150,00", vlDesc = "0,00", vlMerc = "150,00";
  std::string devolucao = "";  // extension field 1035, written only when given
  std::string sit = "00";
};

std::string c100(const Doc& d) {
  std::vector<std::string> v = {"C100", "0",  d.emit,  "P1", d.mod,    "",     "1",      "10", "",
                                d.dt,   d.dt, d.vlDoc, "0",  d.vlDesc, "0,00", d.vlMerc, "9"};
  // Element 5 is field 6, left empty in the list above and filled from the struct.
  v[5] = d.sit;
  // Pads the 17 listed fields with empty ones up to the 29 of the regular layout, so that
  // extension fields start at field 30.
  v.resize(29);
  if (!d.devolucao.empty()) {
    // Leaves 35 empty extension fields, so the value pushed next is the 36th: element 64, that is
    // field 65. This count has to agree with the loop in extrasC100, or the value lands under
    // another descriptor.
    v.resize(29 + 35);
    v.push_back(d.devolucao);
  }
  return juntar(v);
}

// The default CST, CFOP and rate equal those of Analitico, so a default C170 and a default C190
// belong to the same combination. Amounts left empty are written as empty fields, not as zero.
struct Item {
  std::string vl = "100,00", cst = "000", cfop = "5102", aliq = "18,00";
  std::string bc = "", icms = "", bcSt = "", icmsSt = "", desc = "";
};

// The order fixes the field numbers quoted in the messages: vl is 7, desc 8, bc 13, icms 15, bcSt
// 16 and icmsSt 18.
std::string c170(const Item& i) {
  return juntar({"C170", "1", "IT1", "", "1,00000", "UN", i.vl, i.desc, "0", i.cst, i.cfop, "", i.bc, i.aliq, i.icms,
                 i.bcSt, "", i.icmsSt});
}

// The default opr of 150,00 matches the default vlDoc of Doc, not the value of a default item.
struct Analitico {
  std::string cst = "000", cfop = "5102", aliq = "18,00", opr = "150,00";
  std::string bc = "", icms = "", bcSt = "", icmsSt = "", red = "";
};

// Here opr is field 5, bc 6, icms 7, bcSt 8, icmsSt 9 and red 10, the numbers the reconciliation
// tests expect.
std::string c190(const Analitico& a) {
  return juntar({"C190", a.cst, a.cfop, a.aliq, a.opr, a.bc, a.icms, a.bcSt, a.icmsSt, a.red, "", ""});
}

// An analytic register with the C190 layout: the EFD factory has none, so the
// reconciliation is exercised through the test file below.
class RegC190 : public TReg {
 public:
  RegC190(const std::string& linha, TPeriodo* p, int32_t n)
      : TReg(kLeiauteC190.cabecalho, kCamposC190, std::size(kCamposC190), linha, p, n) {}
};

// The extended layout's C100: 36 extension fields, the IPI of a return last (1035).
std::vector<TDescritorCampo> extrasC100() {
  std::vector<TDescritorCampo> v;
  // Fillers coded 1000 to 1034; they exist to hold the positions in front of 1035.
  for (int32_t k = 0; k < 35; ++k) v.push_back({1000 + k, "EXTRA", TTipoCampo::Alfa, 0, 0, 60, 3, 0, "", 0, "Extra."});
  v.push_back({1035, "DEVOLUCAO_IPI", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Devolução IPI."});
  return v;
}

class C100Estendido : public TIcmsC100 {
 public:
  C100Estendido(const std::string& linha, TPeriodo* p, int32_t n, TStringList* refs) : TIcmsC100(linha, p, n, refs) {
    // Static, so the table is built once and its address stays valid after the constructor
    // returns, whatever keeps a pointer into it.
    static const std::vector<TDescritorCampo> extras = extrasC100();
    // Runs after the base constructor has dealt with the regular fields, and gets the same line
    // again to read the extension values from it.
    AdicionarCamposExtras(extras.data(), extras.size(), linha);
  }
};

// A file class derived from the EFD one (so without the check for a missing
// analytic register) that knows C190 and, when asked, the extended C100.
class ArquivoAnalitico : public TArquivoIcms {
 public:
  explicit ArquivoAnalitico(bool estendido = false) : estendido_(estendido) {}
  // Intercepts the codes the tests need and hands the rest to the base class. A C100 without the
  // extension also falls through, so one class serves both forms of the document.
  std::unique_ptr<TReg> CriarRegistro(const std::string& codigo, const std::string& linha, int32_t i) override {
    if (codigo == "C190") return std::make_unique<RegC190>(linha, GetPeriodo(), i);
    if (codigo == "C100" && estendido_)
      return std::make_unique<C100Estendido>(linha, GetPeriodo(), i, GetReferencias("0150"));
    return TArquivoIcms::CriarRegistro(codigo, linha, i);
  }

 private:
  bool estendido_;
};

// Loads the lines from the second on and puts a 0000 built from the first at
// index 0, so a register's index is its line's index.
template <class A>
struct Carregado {
  std::vector<std::string> linhas;
  A a;
  // Arguments after the lines go to the file's constructor, which is how a test asks
  // ArquivoAnalitico for the extended C100.
  template <class... Args>
  explicit Carregado(std::vector<std::string> l, Args... args) : linhas(std::move(l)), a(args...) {
    a.Carregar(linhas);
    // Must come after loading: the insertion moves the loaded registers up by one, which makes the
    // line at linhas[1] register 1. Without it the indexes used throughout the tests would be off
    // by one.
    a.Registros.insert(a.Registros.begin(), std::make_unique<TIcms0000>(linhas[0], a.GetPeriodo(), 0));
  }
};
using Efd = Carregado<TArquivoIcms>;
using ComAnalitico = Carregado<ArquivoAnalitico>;

// What a test compares of a message: register code, line, full text, field name and field number.
// A message about the register as a whole has an empty field name and number 0.
struct Msg {
  std::string registro;
  int linha;
  std::string texto;
  std::string campo;
  int numero;
  // Compares all five members, so a right text on the wrong line or field still fails.
  bool operator==(const Msg&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Msg; a
// failed comparison then prints readable messages.
void PrintTo(const Msg& m, std::ostream* os) {
  *os << "{" << m.registro << ", " << m.linha << ", \"" << m.texto << "\", " << m.campo << ", " << m.numero << "}";
}

// Copies the messages in the order they were added, and the tests compare that order too. It also
// checks that each one is an error, so a change of severity fails the tests that read messages
// through here.
std::vector<Msg> mensagens(const TArquivo& a) {
  std::vector<Msg> v;
  for (const auto& m : a.GetMensagens()) {
    EXPECT_EQ(m->GetTipo(), TMensagemValidacao::kTipoErro);
    v.push_back({m->GetRegistro(), m->GetLinha(), m->MensagemCompleta(), m->NomeCampo(), m->GetNumeroCampo()});
  }
  return v;
}

const std::string kM1 = "Deve apresentar detalhamento de itens (Registros C170)";
const std::string kM2 =
    "Notas Fiscais Eletrônicas - NF-e de emissão própria: regra geral, devem ser apresentados somente os registros "
    "C100 e C190.";
// Ends right before the field label; the tests append the quoted label of the repeated field.
const std::string kRepetido =
    "Não podem ser informados para um mesmo documento fiscal, dois ou mais registros com o mesmo conteúdo no campo ";
const std::string kRotuloIndVeic =
    "'2 - Indicador do tipo de operação com veículo:|0- Venda para concessionária.|1- Faturamento direto.|2- Venda "
    "direta.|3- Venda da concessionária.|9- Outros.'";

// Own emission

TEST(EmissaoPropria, ItensExigidosOuProibidosConformeODocumento) {
  // The first line has own emission (0) and model 55, for which items are refused. The other two
  // each change one of those values, and for them items are required.
  const std::string nfePropria = c100({.emit = "0", .mod = "55"});
  const std::string terceiros = c100({.emit = "1", .mod = "55"});
  const std::string modelo01 = c100({.emit = "0", .mod = "01"});
  const std::string item = c170({});
  // The verdict depends on what follows the C100. A missing item is reported once a later register
  // closes the document, be it another C100 or an unknown code; when the list simply ends, as in
  // the last case, nothing is reported. A document with situation 02 is still asked for its items.
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
    bool resultado;
    std::string mensagem;
  } casos[] = {
      {"NF-e propria so com C190", {nfePropria, c190({}), nfePropria}, false, ""},
      {"NF-e propria com item", {nfePropria, c190({}), item, nfePropria}, true, kM2},
      {"terceiros sem item", {terceiros, c190({}), nfePropria}, true, kM1},
      {"modelo 01 sem item", {modelo01, nfePropria}, true, kM1},
      {"modelo 01 com item", {modelo01, item, "|9999|5|"}, false, ""},
      {"cancelado de terceiros sem item", {c100({.emit = "1", .mod = "01", .sit = "02"}), "|9999|3|"}, true, kM1},
      {"seguido de outro C100", {terceiros, terceiros}, true, kM1},
      {"NF-e propria seguida de outro C100", {nfePropria, terceiros}, false, ""},
      {"fim da lista sem item", {terceiros, c190({})}, false, ""},
  };
  for (const auto& caso : casos) {
    std::vector<std::string> linhas = {k0000};
    linhas.insert(linhas.end(), caso.linhas.begin(), caso.linhas.end());
    // This check returns the same result with messages on or off, unlike ValidarDocumento, which
    // returns false in these tests whenever messages are on.
    for (bool gerar : {false, true}) {
      Efd f(linhas);
      EXPECT_EQ(f.a.ValidarEmissaoPropria(1, gerar), caso.resultado) << caso.nome;
      std::vector<Msg> esperadas;
      if (gerar && !caso.mensagem.empty()) esperadas.push_back({"C100", 1, caso.mensagem, "", 0});
      EXPECT_EQ(mensagens(f.a), esperadas) << caso.nome;
    }
  }
}

TEST(EmissaoPropria, RegistroIgnoradoEncerraODocumentoAntesDosItens) {
  Efd f({k0000, c100({.emit = "1", .mod = "55", .vlMerc = "999,00"}), c170({}), "|9999|3|"});
  // Goes in at index 2, right behind the C100, and pushes the C170 to index 3. The walk over the
  // document ends at the ignored register, so the item counts as missing and the difference
  // between 999,00 and 100,00 is not reported.
  f.a.Registros.insert(f.a.Registros.begin() + 2, std::make_unique<TRegistroIgnorado>("|C101|x|"));
  EXPECT_TRUE(f.a.ValidarEmissaoPropria(1, false));
  // No item seen, so no item total either.
  EXPECT_FALSE(f.a.ValidarDocumento(1, true));
  EXPECT_TRUE(mensagens(f.a).empty());
}

// Sub-registers

TEST(VerificacoesDocumento, ChavesRepetidasNoDocumento) {
  // The keys are spread over two items of the same document, so the comparison spans items. For
  // C171, C174 and C175 the repeats differ in case alone (a1 and A1, ARM1 and arm1, CHASSI1 and
  // chassi1) and still count as equal, while tank T2 passes. The merchandise value of 200,00
  // equals the two items, which keeps the total out of the result.
  const std::vector<std::string> linhas = {
      k0000,
      c100({.vlMerc = "200,00"}),
      c170({}),
      "|C171|a1|10,000|",
      "|C173|A1|10,000|01012024|01012025|0|0|1,00|",
      "|C174|0|ARM1|Revólver|",
      "|C175|0|11222333000181|SC|CHASSI1|",
      c170({}),
      "|C171|A1|5,000|",
      "|C171|T2|5,000|",
      "|C173|A11|0,000|01012024|01012025|0|0|1,00|",
      "|C174|1|arm1|Pistola|",
      "|C175|0|11222333000181|SC|chassi1|",
      "|C100|0|1|P1|01|",
  };
  const std::vector<Msg> esperadas = {
      {"C171", 1, kRepetido + "'2 - Tanque onde foi armazenado o combustível.'", "NUM_TANQUE", 2},
      {"C173", 1,
       "Não podem ser informados para um mesmo documento fiscal, dois ou mais registros com o mesmo conteúdo nos "
       "campos '2 - Número do lote de fabricação do medicamento.' e '3 - Quantidade de item por lote.'",
       "", 0},
      {"C174", 1, kRepetido + "'3 - Numeração de série de fabricação da arma.'", "NUM_ARM", 3},
      {"C175", 1, kRepetido + "'5 - Chassi do veículo.'", "CHASSI_VEIC", 5},
  };
  // The flag governs the messages about totals, not these: the sub-register messages appear with
  // it on or off.
  for (bool gerar : {false, true}) {
    ComAnalitico f(linhas);
    EXPECT_FALSE(f.a.ValidarDocumento(1, gerar));
    EXPECT_EQ(mensagens(f.a), esperadas);
    // Nothing is kept between calls.
    f.a.ValidarDocumento(1, gerar);
    EXPECT_EQ(f.a.GetMensagens().size(), 2 * esperadas.size());
    // A repeated key leaves a message but does not mark the document as being in error.
    EXPECT_FALSE(f.a.GetRegistro(1)->GetErro());
  }
}

TEST(VerificacoesDocumento, OrdemDasDatas) {
  const std::string m5 =
      "A data informada no campo '4 - Data de fabricação do medicamento.' não pode ser maior que a do campo '5 - Data "
      "de expiração da validade do medicamento.'";
  const std::string m12 =
      "A data informada no campo '5 - Data relativa a última entrada da mercadoria.' do registro 'C176', não pode ser "
      "maior que a do campo 'Data da emissão do documento fiscal. do registro 'C100'.";
  // Equal dates pass and one day later fails. An empty date behaves as earlier than a real one: an
  // empty expiry makes the manufacturing date too late, an undated document makes any of the last
  // entries given too late, and an empty last entry passes.
  const struct {
    const char* nome;
    std::string dtDoc;
    std::string filho;
    std::vector<Msg> esperadas;
  } casos[] = {
      {"fabricacao igual a validade", "10032024", "|C173|L1|1,000|01012025|01012025|0|0|1,00|", {}},
      {"fabricacao um dia depois",
       "10032024",
       "|C173|L1|1,000|02012025|01012025|0|0|1,00|",
       {{"C173", 1, m5, "DT_FAB", 4}}},
      {"validade vazia", "10032024", "|C173|L1|1,000|01012025||0|0|1,00|", {{"C173", 1, m5, "DT_FAB", 4}}},
      {"ultima entrada no dia do documento", "10032024", "|C176|55|1|1|10032024|P1|", {}},
      {"ultima entrada depois do documento",
       "10032024",
       "|C176|55|1|1|11032024|P1|",
       {{"C176", 1, m12, "DT_ULT_E", 5}}},
      {"ultima entrada vazia", "10032024", "|C176|55|1|1||P1|", {}},
      {"documento sem data", "", "|C176|55|1|1|01012000|P1|", {{"C176", 1, m12, "DT_ULT_E", 5}}},
  };
  for (const auto& caso : casos) {
    // The merchandise value equals the single default item, so the false result below shows that
    // date messages do not change the return value.
    ComAnalitico f({k0000, c100({.dt = caso.dtDoc, .vlMerc = "100,00"}), c170({}), caso.filho});
    EXPECT_FALSE(f.a.ValidarDocumento(1, false)) << caso.nome;
    EXPECT_EQ(mensagens(f.a), caso.esperadas) << caso.nome;
  }
}

TEST(VerificacoesDocumento, VeiculoConformeOIndicadorDaOperacao) {
  // Builds the text for a field that is required but empty; naoDeve below does the same for a
  // field that is filled but forbidden.
  auto deve = [](const std::string& rotulo, const std::string& op) {
    return "Deve ser informado um valor para o campo " + rotulo + " quando informado o valor '" + op + "' no campo " +
           kRotuloIndVeic;
  };
  auto naoDeve = [](const std::string& rotulo, const std::string& op) {
    return "Não deve ser informado um valor para o campo " + rotulo + " quando informado o valor '" + op +
           "' no campo " + kRotuloIndVeic;
  };
  const std::string cnpj = "'3 - CNPJ da Concessionária.'";
  const std::string uf = "'4 - Sigla da unidade da federação da Concessionária.'";
  // Operation 0 requires both CNPJ and UF, and the other values tried here (1, 2 and 9) allow
  // neither. An empty or non-numeric indicator is handled as 0, and the message then quotes '0'
  // rather than the text of the line. Each of the two fields is judged separately, so one line can
  // give two messages.
  const struct {
    const char* nome;
    std::string c175;
    std::vector<Msg> esperadas;
    bool erroDocumento;
  } casos[] = {
      {"op 0 completo", "|C175|0|11222333000181|SC|CH1|", {}, false},
      {"op 0 sem CNPJ e UF",
       "|C175|0|||CH1|",
       {{"C175", 1, deve(cnpj, "0"), "CNPJ", 3}, {"C175", 1, deve(uf, "0"), "UF", 4}},
       false},
      {"op vazio",
       "|C175||||CH1|",
       {{"C175", 1, deve(cnpj, "0"), "CNPJ", 3}, {"C175", 1, deve(uf, "0"), "UF", 4}},
       false},
      {"op nao numerico", "|C175|x||SC|CH1|", {{"C175", 1, deve(cnpj, "0"), "CNPJ", 3}}, false},
      {"op 1 com CNPJ e UF",
       "|C175|1|11222333000181|SC|CH1|",
       {{"C175", 1, naoDeve(cnpj, "1"), "CNPJ", 3}, {"C175", 1, naoDeve(uf, "1"), "UF", 4}},
       true},
      {"op 1 so com CNPJ", "|C175|1|11222333000181||CH1|", {{"C175", 1, naoDeve(cnpj, "1"), "CNPJ", 3}}, true},
      {"op 9 so com UF", "|C175|9||SC|CH1|", {{"C175", 1, naoDeve(uf, "9"), "UF", 4}}, true},
      {"op 2 vazio", "|C175|2|||CH1|", {}, false},
  };
  for (const auto& caso : casos) {
    ComAnalitico f({k0000, c100({.vlMerc = "100,00"}), c170({}), caso.c175});
    EXPECT_FALSE(f.a.ValidarDocumento(1, false)) << caso.nome;
    EXPECT_EQ(mensagens(f.a), caso.esperadas) << caso.nome;
    // A forbidden value marks the C100 as being in error, while a missing one does not, although
    // both leave messages.
    EXPECT_EQ(f.a.GetRegistro(1)->GetErro(), caso.erroDocumento) << caso.nome;
    // Index 3 is the C175 itself, which stays unmarked in both situations.
    EXPECT_FALSE(f.a.GetRegistro(3)->GetErro()) << caso.nome;
  }
}

TEST(VerificacoesDocumento, SoUmC100TemSubregistrosVerificados) {
  // The two C171 lines repeat a tank, which would be reported inside a document. Starting from the
  // C171 or from the 0000 yields nothing, because neither is a C100.
  ComAnalitico f({k0000, "|C171|T1|1,000|", "|C171|T1|1,000|"});
  EXPECT_FALSE(f.a.ValidarDocumento(1, true));
  EXPECT_FALSE(f.a.ValidarDocumento(0, true));
  EXPECT_TRUE(f.a.GetMensagens().empty());
}

// Item total

TEST(TotalDosItens, ContraOValorDasMercadorias) {
  // The message writes numbers in their shortest form, so a total of 150,00 shows as '150', while
  // 150,01 keeps its decimals.
  const std::string m13 = "'150,01' É diferente do total do campo 7-VL_ITEM do registro C170 '150'.";
  // The IPI of a return is added to the items when the C100 has the extension: 90,00 + 10,00
  // matches 100,00. With the plain C100 the same line fails, as 90 is compared with 100. One cent
  // is enough to fail, and a document without items is not compared at all.
  const struct {
    const char* nome;
    bool estendido;
    Doc doc;
    std::vector<std::string> itens;
    bool falha;
    std::string texto;
  } casos[] = {
      {"itens somam o valor", false, {.vlMerc = "150,00"}, {"100,00", "50,00"}, false, ""},
      {"um centavo a mais", false, {.vlMerc = "150,01"}, {"100,00", "50,00"}, true, m13},
      {"extensao vazia", true, {.vlMerc = "150,00"}, {"100,00", "50,00"}, false, ""},
      {"com devolucao de IPI", true, {.vlMerc = "100,00", .devolucao = "10,00"}, {"90,00"}, false, ""},
      {"devolucao em C100 sem extensao",
       false,
       {.vlMerc = "100,00", .devolucao = "10,00"},
       {"90,00"},
       true,
       "'100' É diferente do total do campo 7-VL_ITEM do registro C170 '90'."},
      {"sem itens", false, {.vlMerc = "999,00"}, {}, false, ""},
  };
  for (const auto& caso : casos) {
    std::vector<std::string> linhas = {k0000, c100(caso.doc)};
    for (const auto& v : caso.itens) linhas.push_back(c170({.vl = v}));
    linhas.push_back("|9999|9|");
    // With messages off the result travels in the return value and the list stays empty; with them
    // on, the call returns false and the fault shows up as a message. Each mode gets its own file
    // so that neither sees the other's messages.
    ComAnalitico desligado(linhas, caso.estendido);
    EXPECT_EQ(desligado.a.ValidarDocumento(1, false), caso.falha) << caso.nome;
    EXPECT_TRUE(desligado.a.GetMensagens().empty()) << caso.nome;
    ComAnalitico ligado(linhas, caso.estendido);
    EXPECT_FALSE(ligado.a.ValidarDocumento(1, true)) << caso.nome;
    std::vector<Msg> esperadas;
    if (caso.falha) esperadas.push_back({"C100", 1, caso.texto, "VL_MERC", 16});
    EXPECT_EQ(mensagens(ligado.a), esperadas) << caso.nome;
  }
}

// The extended layout's own C100: its IPI of a return opens the item total.
TEST(TotalDosItens, DevolucaoDeIpiNoLayoutEstendido) {
  const std::string z = "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|1|";
  const struct {
    const char* devolucao;
    bool falha;
  } casos[] = {{"10,00", false}, {"5,00", true}};
  // The single item is worth 90,00: a return of 10,00 closes the 100,00 of the document, while
  // 5,00 gives 95,00 and fails.
  for (const auto& caso : casos) {
    TArquivoSpedQV a;
    // Loaded directly, with no 0000 inserted by hand as Carregado does; the C100 is still
    // addressed as register 1.
    a.Carregar({z, c100({.vlMerc = "100,00", .devolucao = caso.devolucao}), c170({.vl = "90,00"}), "|9999|4|"});
    EXPECT_EQ(a.ValidarDocumento(1, false), caso.falha) << caso.devolucao;
  }
}

TEST(TotalDosItens, NaEstruturaUmaSoMensagemDeFechamento) {
  ComAnalitico f({k0000, c100({.vlMerc = "150,01"}), c170({.vl = "150,00"}), "|9999|3|"});
  // The structure walk reports a failed total as one general closing message and marks the
  // document, without the detailed text that names VL_ITEM.
  f.a.ValidarRegistroEstrutura(1);
  EXPECT_TRUE(f.a.GetRegistro(1)->GetErro());
  const auto todas = mensagens(f.a);
  EXPECT_EQ(std::count(todas.begin(), todas.end(), Msg{"C100", 1, "Este documento possui erros de fechamento.", "", 0}),
            1);
  for (const auto& m : todas) EXPECT_EQ(m.texto.find("VL_ITEM"), std::string::npos) << m.texto;
}

// Combinations and analytic registers

TEST(Combinacoes, SemC190NoArquivoEfdCadaCombinacaoFalta) {
  // C190 lines are unknown registers here: no combination finds its total.
  const std::vector<std::string> linhas = {
      k0000,
      c100({.vlMerc = "600,00"}),
      c170({.aliq = "18"}),
      c170({.aliq = "18,00"}),
      c170({.cst = "060"}),
      c170({.cst = "60", .aliq = "17,50"}),
      // Over-long codes stay whole: sharing the first four digits merges nothing.
      c170({.cfop = "51021"}),
      c170({.cfop = "51022"}),
      c190({}),
      "|9999|9|",
  };
  Efd ligado(linhas);
  // Index 8 is the C190, after the 0000, the C100 and six items. The check guards the premise of
  // the test: if the factory learned this code, the expectations below would no longer apply.
  ASSERT_EQ(ligado.a.GetRegistro(8)->GetCodigoRegistro(), "????");
  EXPECT_FALSE(ligado.a.ValidarDocumento(1, true));
  const std::string abre = "Não existe totalização para C170 cujo 'CST_ICMS' = ";
  // Six items give five combinations, in order of first appearance. Rates are compared as numbers,
  // so "18" and "18,00" merge into one, and the message writes 17,50 as 17,5. CST 060 and 60 are
  // shown as they were typed.
  EXPECT_EQ(mensagens(ligado.a), (std::vector<Msg>{
                                     {"C100", 1, abre + "000, 'CFOP' = 5102 e 'ALIQ_ICMS' = 18.", "", 0},
                                     {"C100", 1, abre + "060, 'CFOP' = 5102 e 'ALIQ_ICMS' = 18.", "", 0},
                                     {"C100", 1, abre + "60, 'CFOP' = 5102 e 'ALIQ_ICMS' = 17,5.", "", 0},
                                     {"C100", 1, abre + "000, 'CFOP' = 51021 e 'ALIQ_ICMS' = 18.", "", 0},
                                     {"C100", 1, abre + "000, 'CFOP' = 51022 e 'ALIQ_ICMS' = 18.", "", 0},
                                 }));
  Efd desligado(linhas);
  EXPECT_TRUE(desligado.a.ValidarDocumento(1, false));
  EXPECT_TRUE(desligado.a.GetMensagens().empty());
}

TEST(Combinacoes, LayoutEstendidoIgnoraOC190ENadaRelata) {
  const std::string z = "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SC|253888050|4205407|||A|1|_SPED_QV_|1|";
  // The C190 declares 1,00 against an item of 100,00 and a document of 150,00, so a reconciliation
  // that took it into account would have something to report.
  std::vector<std::string> linhas = {z, c100({.vlMerc = "100,00"}), c170({}), c190({.opr = "1,00"}),
                                     "|C100|0|1|P1|01|"};
  TArquivoSpedQV a;
  a.Carregar(linhas);
  ASSERT_EQ(a.GetRegistro(3)->GetNivel(), 0);
  EXPECT_FALSE(a.ValidarDocumento(1, false));
  EXPECT_FALSE(a.ValidarDocumento(1, true));
  EXPECT_TRUE(a.GetMensagens().empty());
}

TEST(Combinacoes, ConciliacaoComOC190) {
  // Every amount compared has a different value except the item and its base, so a mix-up between
  // most fields would show in the message.
  const Item item{.vl = "100,00", .cst = "000", .bc = "100,00", .icms = "18,00", .bcSt = "10,00", .icmsSt = "2,00"};
  const Analitico certo{.opr = "100,00", .bc = "100,00", .icms = "18,00", .bcSt = "10,00", .icmsSt = "2,00"};
  const std::string meio = " do registro C170 de mesma combinação de CST, CFOP e Alíquota. Valor C170 ";
  // Field differences are reported on the C190, at its own index 3, in field order, and 2,01
  // against 2,00 is enough. A difference in VL_OPR is reported on the C100 instead, without a
  // field. A C190 with another rate has no matching item, so neither its base nor its VL_OPR is
  // compared.
  const struct {
    const char* nome;
    Analitico analitico;
    std::vector<Msg> esperadas;
  } casos[] = {
      {"tudo confere", certo, {}},
      {"todos diferentes",
       {.opr = "100,00", .bc = "90,00", .icms = "17,00", .bcSt = "11,00", .icmsSt = "2,01"},
       {{"C190", 3,
         "Nº 1 '90,00' Possui valor diferente do total do campo 13-VL_BC_ICMS" + meio + "13-VL_BC_ICMS: '100'.",
         "VL_BC_ICMS", 6},
        {"C190", 3, "Nº 1 '17,00' Possui valor diferente do total do campo 15-VL_ICMS" + meio + "15-VL_ICMS: '18'.",
         "VL_ICMS", 7},
        {"C190", 3,
         "Nº 1 '11,00' Possui valor diferente do total do campo 16-VL_BC_ICMS_ST" + meio + "16-VL_BC_ICMS_ST: '10'.",
         "VL_BC_ICMS_ST", 8},
        {"C190", 3, "Nº 1 '2,01' Possui valor diferente do total do campo 18-VL_ICMS_ST" + meio + "18-VL_ICMS_ST: '2'.",
         "VL_ICMS_ST", 9}}},
      {"VL_OPR diferente do documento",
       {.opr = "90,00", .bc = "100,00", .icms = "18,00", .bcSt = "10,00", .icmsSt = "2,00"},
       {{"C100", 1, "A soma dos campos 12-VL_DOC e 14-VL_DESC: '100' não corresponde ao total do campo 5-VL_OPR: '90'.",
         "", 0}}},
      {"outra aliquota nao concilia", {.aliq = "12,00", .opr = "1,00", .bc = "1,00"}, {}},
  };
  for (const auto& caso : casos) {
    const std::vector<std::string> linhas = {k0000, c100({.vlDoc = "100,00", .vlMerc = "100,00"}), c170(item),
                                             c190(caso.analitico), "|9999|9|"};
    ComAnalitico ligado(linhas);
    EXPECT_FALSE(ligado.a.ValidarDocumento(1, true)) << caso.nome;
    EXPECT_EQ(mensagens(ligado.a), caso.esperadas) << caso.nome;
    ComAnalitico desligado(linhas);
    // With messages off, a single true stands for whatever number of differences the case has.
    EXPECT_EQ(desligado.a.ValidarDocumento(1, false), !caso.esperadas.empty()) << caso.nome;
    EXPECT_TRUE(desligado.a.GetMensagens().empty()) << caso.nome;
  }
}

TEST(Combinacoes, ReducaoDaBaseSoParaCst20E70) {
  // The 35 is the item value less base and discount: 100,00 - 60,00 - 5,00.
  const std::string m18 =
      "Nº 1 '0,00' Possui valor diferente da diferença entre os totais dos campos 7-VL_ITEM, 13-VL_BC_ICMS e "
      "8-VL_DESC do registro C170 de mesma combinação de CST, CFOP e Alíquota. Valor C170 7-VL_ITEM - 13-VL_BC_ICMS "
      "- 8-VL_DESC: '35'.";
  // The last two digits of the CST decide, so 020, 070 and 120 are checked and 000 is not. A
  // declared reduction of 35,00 agrees with the items. Nothing is reported when the base is the
  // full 100,00, where the difference would be -5, or when the base is empty.
  const struct {
    std::string cst, base, reducao;
    bool mensagem;
  } casos[] = {
      {"020", "60,00", "0,00", true},  {"070", "60,00", "0,00", true},   {"120", "60,00", "0,00", true},
      {"000", "60,00", "0,00", false}, {"020", "60,00", "35,00", false}, {"020", "100,00", "0,00", false},
      {"020", "", "0,00", false},
  };
  for (const auto& caso : casos) {
    const std::vector<std::string> linhas = {
        k0000, c100({.vlDoc = "100,00", .vlMerc = "100,00"}),
        c170({.vl = "100,00", .cst = caso.cst, .bc = caso.base, .desc = "5,00"}),
        c190({.cst = caso.cst, .opr = "100,00", .bc = caso.base, .red = caso.reducao})};
    ComAnalitico f(linhas);
    EXPECT_FALSE(f.a.ValidarDocumento(1, true)) << caso.cst << " " << caso.base << " " << caso.reducao;
    std::vector<Msg> esperadas;
    if (caso.mensagem) esperadas.push_back({"C190", 3, m18, "VL_RED_BC", 10});
    EXPECT_EQ(mensagens(f.a), esperadas) << caso.cst << " " << caso.base << " " << caso.reducao;
  }
}

TEST(Combinacoes, ContadorDeVisitasAtravessaAsCombinacoes) {
  // Two combinations, three C190 (one repeated): the second combination's
  // comparisons are numbered after every C190 the first one visited.
  const std::vector<std::string> linhas = {
      k0000,
      c100({.vlDoc = "300,00", .vlMerc = "300,00"}),
      c170({.vl = "100,00", .cfop = "5102", .bc = "100,00"}),
      c170({.vl = "200,00", .cfop = "5405", .bc = "200,00"}),
      c190({.cfop = "5102", .opr = "100,00", .bc = "100,00"}),
      c190({.cfop = "5405", .opr = "200,00", .bc = "190,00"}),
      "|C195|OBS1||",
      c190({.cfop = "5102", .opr = "0,00", .bc = "1,00"}),
  };
  // The C190 registers are at indexes 4, 5 and 7. The combination with CFOP 5102 visits them as 1,
  // 2 and 3 and differs at index 7, hence "Nº 3". The one with 5405 goes on counting from 4 and
  // differs at index 5, hence "Nº 5". The C195 in between does not stop the visit, and the message
  // order follows the combinations, not the lines.
  ComAnalitico f(linhas);
  EXPECT_FALSE(f.a.ValidarDocumento(1, true));
  const std::string meio = " do registro C170 de mesma combinação de CST, CFOP e Alíquota. Valor C170 ";
  EXPECT_EQ(
      mensagens(f.a),
      (std::vector<Msg>{
          {"C190", 7,
           "Nº 3 '1,00' Possui valor diferente do total do campo 13-VL_BC_ICMS" + meio + "13-VL_BC_ICMS: '100'.",
           "VL_BC_ICMS", 6},
          {"C190", 5,
           "Nº 5 '190,00' Possui valor diferente do total do campo 13-VL_BC_ICMS" + meio + "13-VL_BC_ICMS: '200'.",
           "VL_BC_ICMS", 6},
      }));
}

TEST(Combinacoes, DocumentoSemItensSomaOsC190Consecutivos) {
  // With no items, the C190 values are added from the first one found until another register
  // interrupts the run: 60,00 + 40,00 gives 100, and the 30,00 after the C195 stays out.
  const std::vector<std::string> tres = {c190({.opr = "60,00"}), c190({.opr = "40,00"}), "|C195|OBS1||",
                                         c190({.opr = "30,00"})};
  const std::string abre = "A soma dos campos 12-VL_DOC e 14-VL_DESC: '";
  const std::string meio = "' não corresponde ao total do campo 5-VL_OPR: '";
  // The document side is VL_DOC plus VL_DESC, so 90,00 with a discount of 10,00 matches 100. Other
  // children before the first C190 are skipped, and without a C190 there is no comparison.
  const struct {
    const char* nome;
    std::vector<std::string> filhos;
    std::string vlDoc, vlDesc;
    std::string texto;  // empty: no fault
  } casos[] = {
      {"so os consecutivos", tres, "100,00", "", ""},
      {"desconto entra na soma", tres, "90,00", "10,00", ""},
      {"o C190 depois do C195 nao conta", tres, "130,00", "", abre + "130" + meio + "100'."},
      {"primeiro C190 depois de outro filho",
       {"|C195|OBS1||", c190({.opr = "30,00"})},
       "30,01",
       "",
       abre + "30,01" + meio + "30'."},
      {"sem C190", {"|C195|OBS1||"}, "30,01", "", ""},
  };
  for (const auto& caso : casos) {
    // The merchandise value is irrelevant here, since a document without items has no item total
    // to compare it with.
    std::vector<std::string> linhas = {k0000, c100({.vlDoc = caso.vlDoc, .vlDesc = caso.vlDesc, .vlMerc = "0,00"})};
    linhas.insert(linhas.end(), caso.filhos.begin(), caso.filhos.end());
    ComAnalitico ligado(linhas);
    EXPECT_FALSE(ligado.a.ValidarDocumento(1, true)) << caso.nome;
    std::vector<Msg> esperadas;
    if (!caso.texto.empty()) esperadas.push_back({"C100", 1, caso.texto, "", 0});
    EXPECT_EQ(mensagens(ligado.a), esperadas) << caso.nome;
    ComAnalitico desligado(linhas);
    EXPECT_EQ(desligado.a.ValidarDocumento(1, false), !caso.texto.empty()) << caso.nome;
  }
}

TEST(Combinacoes, DesligadoParaNaPrimeiraFalhaDeTotal) {
  // The item total fails first: the reconciliation is not reached, while the
  // sub-register messages are already in the list.
  const std::vector<std::string> linhas = {k0000, c100({.vlMerc = "1,00"}), c170({}), "|C171|T1|1,000|",
                                           "|C171|T1|1,000|"};
  Efd desligado(linhas);
  EXPECT_TRUE(desligado.a.ValidarDocumento(1, false));
  // An assertion rather than an expectation, because the next line indexes the list.
  ASSERT_EQ(desligado.a.GetMensagens().size(), 1u);
  EXPECT_EQ(desligado.a.GetMensagens()[0]->GetRegistro(), "C171");
  // On, every failed total is reported in turn.
  Efd ligado(linhas);
  // Three messages in the order of the checks: the repeated tank, the item total of 100 against 1,
  // and the combination without a C190.
  EXPECT_FALSE(ligado.a.ValidarDocumento(1, true));
  const auto obtidas = mensagens(ligado.a);
  ASSERT_EQ(obtidas.size(), 3u);
  EXPECT_EQ(obtidas[1].texto, "'1' É diferente do total do campo 7-VL_ITEM do registro C170 '100'.");
  EXPECT_EQ(obtidas[2].texto,
            "Não existe totalização para C170 cujo 'CST_ICMS' = 000, 'CFOP' = 5102 e 'ALIQ_ICMS' = 18.");
}

TEST(Combinacoes, LimiteDeMilCombinacoes) {
  auto linhas = [](int quantidade) {
    // Each item is worth 1,00, so the merchandise value equals their number and the item total
    // closes. The two equal C171 lines add one known message, used to see how far the check got.
    std::vector<std::string> v = {k0000, c100({.vlMerc = std::to_string(quantidade) + ",00"}), "|C171|T1|1,000|",
                                  "|C171|T1|1,000|"};
    // A different CFOP per item, from 1000 upwards, makes as many combinations as there are items.
    for (int k = 0; k < quantidade; ++k) v.push_back(c170({.vl = "1,00", .cfop = std::to_string(1000 + k)}));
    return v;
  };
  // A thousand combinations are still accepted, and the repeated tank is the one message.
  ComAnalitico mil(linhas(1000));
  EXPECT_FALSE(mil.a.ValidarDocumento(1, true));
  EXPECT_EQ(mil.a.GetMensagens().size(), 1u);

  ComAnalitico excesso(linhas(1001));
  // Caught by hand instead of with EXPECT_THROW, so that the text can be compared; ADD_FAILURE
  // covers the path where nothing is thrown.
  try {
    excesso.a.ValidarDocumento(1, true);
    ADD_FAILURE() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Muitas combinações de CST, CFOP e Aliquota de ICMS diferentes");
  }
  // The sub-registers are checked before the combinations are gathered, so their message is
  // already in the list when the exception leaves.
  EXPECT_EQ(excesso.a.GetMensagens().size(), 1u);

  // The structure walk does not catch it: the file's validation stops there.
  ComAnalitico estrutura(linhas(1001));
  EXPECT_THROW(estrutura.a.ValidarEstrutura(), Exception);
}

// Item list

TEST(ListarItens, OsC170DoDocumentoComOTotal) {
  // Indexes: C100 at 1 and 6, items at 2, 5 and 7. The C171 and the C190 between the first two
  // items are passed over, and the next C100 ends the document.
  Efd f({k0000, c100({}), c170({.vl = "100,00"}), "|C171|T1|1,000|", c190({}), c170({.vl = "50,25"}), c100({}),
         c170({.vl = "7,00"})});
  // Starts at a value the sum cannot give, so a total left unwritten would be noticed.
  double total = -1;
  auto itens = f.a.ListarItens(1, total);
  ASSERT_NE(itens, nullptr);
  // Compares addresses: the list points at the registers held by the file, so it must not be used
  // after that file is gone.
  EXPECT_EQ(*itens, (std::vector<TReg*>{f.a.GetRegistro(2), f.a.GetRegistro(5)}));
  EXPECT_DOUBLE_EQ(total, 150.25);
  itens = f.a.ListarItens(6, total);
  EXPECT_EQ(*itens, (std::vector<TReg*>{f.a.GetRegistro(7)}));
  EXPECT_DOUBLE_EQ(total, 7.0);
  // Starting from an item instead of a C100 gives an empty list, not a null one, and sets the
  // total back to zero over the 7,00 of the previous call.
  itens = f.a.ListarItens(7, total);
  EXPECT_TRUE(itens->empty());
  EXPECT_EQ(total, 0.0);
}

}  // namespace
