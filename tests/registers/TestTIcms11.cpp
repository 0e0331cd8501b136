/*
 * Checks the block 1 registers by building each one from a bar-delimited text line, then
 * inspecting the fields it loads and the messages its validation yields. The fixture lends the
 * tests a January 2024 period and two reference lists. Register constructors append to those
 * lists, so their contents depend on the order in which a test builds its objects. Validation
 * results are compared as whole lists of type, register, line, field number and text, so an extra
 * message or a changed order fails a test just as a missing one does. gtest creates a new fixture
 * per test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinhaRegistro.h"
#include "TIcms11.h"

namespace {

constexpr int32_t kErro = TMensagemValidacao::kTipoErro;

// Index 0 holds whatever precedes the first bar, so fields start at index 1 and their count is the
// size minus one: "|1370|1|GAS01|T1|" gives 4.
size_t pedacos(const std::string& linha) { return TReg::SepararLinha(linha).size() - 1; }

class Bloco1 : public ::testing::Test {
 protected:
  TPeriodo periodo{20240101, 20240131};
  TStringList ref0200;
  TStringList ref0150;
};

// Every register from a well-formed line: all values in place, nothing reported.
TEST_F(Bloco1, LinhasCompletasCarregamEValidamSemMensagens) {
  struct Caso {
    std::string linha;
    // The constructors differ in whether they take a reference list, so each case wraps its own
    // call behind one common signature.
    std::function<std::unique_ptr<TReg>(const std::string&)> criar;
    uint8_t nivel;
    const char* pai;
  };
  // The number after the period is the line number, not the level: 1350 is built with 6 and has
  // level 3. 1320 appears twice, once with fields 3 to 7 and 10 empty and once full, to cover its
  // optional fields.
  const Caso casos[] = {
      {"|1300|GAS01|15012024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|",
       [&](const std::string& l) { return std::make_unique<TIcms1300>(l, &periodo, 3, &ref0200); }, 3, "1001"},
      {"|1310|T1|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|",
       [&](const std::string& l) { return std::make_unique<TIcms1310>(l, &periodo, 4); }, 4, "1300"},
      {"|1320|1||||||1300,000|1000,000||300,000|",
       [&](const std::string& l) { return std::make_unique<TIcms1320>(l, &periodo, 5); }, 5, "1310"},
      {"|1320|2|7|Troca de lacre|Fulano de Tal|11222333000181|12345678909|1300,000|1000,000|10,000|290,000|",
       [&](const std::string& l) { return std::make_unique<TIcms1320>(l, &periodo, 5); }, 5, "1310"},
      {"|1350|SER123|Fabricante|Modelo X|1|",
       [&](const std::string& l) { return std::make_unique<TIcms1350>(l, &periodo, 6); }, 3, "1001"},
      {"|1360|LAC01|10012023|", [&](const std::string& l) { return std::make_unique<TIcms1360>(l, &periodo, 7); }, 4,
       "1350"},
      {"|1370|1|GAS01|T1|", [&](const std::string& l) { return std::make_unique<TIcms1370>(l, &periodo, 8, &ref0200); },
       4, "1350"},
      {"|1601|BANCO1|INTERM1|1000,00|0,00|0,00|",
       [&](const std::string& l) { return std::make_unique<TIcms1601>(l, &periodo, 9, &ref0150); }, 3, "1001"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    auto r = c.criar(c.linha);
    TPedacos p = TReg::SepararLinha(c.linha);
    EXPECT_EQ(r->GetCodigoRegistro(), p[1]);
    EXPECT_EQ(r->GetBloco(), "1");
    EXPECT_EQ(r->GetNivel(), c.nivel);
    EXPECT_EQ(r->GetRegistroPai(), c.pai);
    // Both counts must equal what the line holds before the rebuilt line and the messages are
    // worth comparing, hence ASSERT.
    ASSERT_EQ(r->GetQuantidadeCampos(), pedacos(c.linha));
    ASSERT_EQ(r->GetQuantidadeCamposLista(), r->GetQuantidadeCampos());
    EXPECT_EQ(r->MontarLinha(false, false), c.linha);
    EXPECT_EQ(validarNaOperacao(*r), std::vector<Achado>{});
    EXPECT_FALSE(r->GetErro());
  }
}

TEST_F(Bloco1, DataDeFechamentoDe1300DentroDoPeriodo) {
  // The field is written day first and the period year first. Both ends of the period are
  // accepted, so 01012024 and 31012024 pass while the days next to them, 31122023 and 01022024,
  // fail.
  const std::pair<const char*, bool> casos[] = {
      {"31122023", true}, {"01012024", false}, {"31012024", false}, {"01022024", true}};
  for (auto [data, fora] : casos) {
    SCOPED_TRACE(data);
    TIcms1300 r(std::string("|1300|GAS01|") + data + "|1,000|1,000|2,000|1,000|1,000|0,000|0,000|1,000|", &periodo, 21,
                &ref0200);
    std::vector<Achado> esperado;
    if (fora) esperado.push_back({kErro, "1300", 21, 3, "Deve possuir dentro do período descrito no registro '0000'."});
    EXPECT_EQ(validarNaOperacao(r), esperado);
    EXPECT_EQ(r.GetErro(), fora);
    EXPECT_EQ(r.GetCampo(TIcms1300::kDT_FECH)->GetErro(), fora);
  }
}

TEST_F(Bloco1, DataDe1300VaziaERequeridaEForaDoPeriodo) {
  TIcms1300 r("|1300|GAS01||1,000|1,000|2,000|1,000|1,000|0,000|0,000|1,000|", &periodo, 2, &ref0200);
  // An empty date is reported twice, because the period check does not skip blanks. The list is
  // compared in order, so the message for the missing value must come first.
  EXPECT_EQ(validarNaOperacao(r), (std::vector<Achado>{
                            {kErro, "1300", 2, 3, "É requerido."},
                            {kErro, "1300", 2, 3, "Deve possuir dentro do período descrito no registro '0000'."},
                        }));
}

TEST_F(Bloco1, ObrigatoriedadeSegueOIndicadorDeOperacao) {
  // 1320 with its required counter readings missing; its optional fields are empty too.
  const std::string linha = "|1320||||||||||290,000|";
  // Operations 0, 1 and 2 demand the same three fields, while 5, tried after the loop, demands
  // none for the very same line.
  for (int32_t operacao : {0, 1, 2}) {
    TIcms1320 r(linha, &periodo, 5);
    EXPECT_EQ(validarNaOperacao(r, operacao), (std::vector<Achado>{
                                        {kErro, "1320", 5, 2, "É requerido."},
                                        {kErro, "1320", 5, 8, "É requerido."},
                                        {kErro, "1320", 5, 9, "É requerido."},
                                    }))
        << operacao;
  }
  TIcms1320 semOperacao(linha, &periodo, 5);
  EXPECT_EQ(validarNaOperacao(semOperacao, 5), std::vector<Achado>{});
}

TEST_F(Bloco1, MedicaoDaBombaForaDoDominio) {
  // The same line with 1 in its last field passes in the table of complete lines; 2 lies outside
  // the accepted values.
  TIcms1350 r("|1350|SER123|Fabricante|Modelo X|2|", &periodo, 6);
  EXPECT_EQ(validarNaOperacao(r),
            (std::vector<Achado>{
                {kErro, "1350", 6, 5, "Possui valor inválido de acordo com o padrão definido pelo Leiaute da EFD."},
            }));
}

TEST_F(Bloco1, ReferenciasAoCadastroDeItens) {
  TIcms1300 comItem("|1300|GAS01|15012024|", &periodo, 1, &ref0200);
  TIcms1300 semItem("|1300||15012024|", &periodo, 2, &ref0200);
  TIcms1370 bico("|1370|1|DIESEL|T1|", &periodo, 3, &ref0200);
  // Each constructor added one entry, blank code included. Asserting the count first keeps the
  // index reads below within range.
  ASSERT_EQ(ref0200.Count(), 3);
  EXPECT_EQ(ref0200.Strings(0), "GAS01");
  EXPECT_EQ(ref0200.Strings(1), "");
  EXPECT_EQ(ref0200.Strings(2), "DIESEL");
  // Only the nozzle's item is looked up among the 0200 keys; the daily
  // movement's item merely counts as a use.
  TCampo* item1300 = comItem.GetCampo(TIcms1300::kCOD_ITEM);
  EXPECT_EQ(item1300->GetRegistroReferenciado(), "");
  EXPECT_EQ(item1300->GetReferenciaObrigatoria(), 0);
  TCampo* item1370 = bico.GetCampo(TIcms1370::kCOD_ITEM);
  EXPECT_EQ(item1370->GetRegistroReferenciado(), "0200");
  EXPECT_EQ(item1370->GetReferenciaObrigatoria(), 2);
}

TEST_F(Bloco1, ParticipantesDe1601NaOrdemComVazio) {
  TIcms1601 ambos("|1601|BANCO1|INTERM1|1000,00|0,00|0,00|", &periodo, 1, &ref0150);
  TIcms1601 semIntermediador("|1601|BANCO2||1000,00|0,00|0,00|", &periodo, 2, &ref0150);
  // Each 1601 adds two entries, COD_PART_IP before COD_PART_IT, and a blank second code still
  // takes its place as an empty string.
  ASSERT_EQ(ref0150.Count(), 4);
  EXPECT_EQ(ref0150.Strings(0), "BANCO1");
  EXPECT_EQ(ref0150.Strings(1), "INTERM1");
  EXPECT_EQ(ref0150.Strings(2), "BANCO2");
  EXPECT_EQ(ref0150.Strings(3), "");
  EXPECT_EQ(validarNaOperacao(semIntermediador), std::vector<Achado>{});
  for (int32_t i : {TIcms1601::kCOD_PART_IP, TIcms1601::kCOD_PART_IT}) {
    EXPECT_EQ(ambos.GetCampo(i)->GetRegistroReferenciado(), "0150");
    EXPECT_EQ(ambos.GetCampo(i)->GetReferenciaObrigatoria(), 2);
  }
}

TEST_F(Bloco1, SemListaDeReferenciasNadaQuebra) {
  // With a null list the constructor has to skip the append and still load the fields.
  TIcms1601 r("|1601|BANCO1|INTERM1|1000,00|0,00|0,00|", &periodo, 1, nullptr);
  TIcms1300 m("|1300|GAS01|15012024|", &periodo, 1, nullptr);
  EXPECT_EQ(r.GetCampo(TIcms1601::kCOD_PART_IP)->GetValor(), "BANCO1");
  EXPECT_EQ(m.GetCampo(TIcms1300::kCOD_ITEM)->GetValor(), "GAS01");
}

}  // namespace
