// The SPED sales booking of block D over sales read by the real readers: the
// transport documents with their modals, loads and adjustments, the
// consolidated tickets and supplies, and telecommunication with its items and
// terminals, each booked again over its earlier records.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "ApoioVendaSped.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"

namespace {

using namespace apoio_lancamento;

// A transport sale (D100) with the complements given.
Linhas transporte(const Linhas& complementos) {
  // P1 and 7 are the participants a complement can name. They come before the D100, and a code
  // outside the two, such as NENHUM, finds no match.
  Linhas l = {linha0000(), linha0150("P1", "12345678000195"), linha0150("7", "98765432000198"),
              linha(kLeiauteQVD100, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "57"},
                                     {"COD_SIT", "00"}, {"NUM_DOC", "5"}, {"DT_DOC", "04012023"},
                                     {"TP_CT-e", "2"}, {"CHV_CTE_REF", "CHAVE-REF"}, {"VL_DOC", "80,00"},
                                     {"HIST_IDE", "1"}, {"CFOP", "5353"}})};
  // Complements go in straight after the D100 because a SPED child line belongs to the nearest
  // parent above it. The caller's order is kept, and several tests depend on it.
  l.insert(l.end(), complementos.begin(), complementos.end());
  l.push_back("|9999|10|");
  return l;
}

// Books a sale with two road complements twice, then the same sale with an air complement over the
// result. The record is checked byte by byte, so the numbers are offsets into a fixed layout and
// must move together with it.
TEST_F(LancamentoVendaSped, TransporteGravaUmRegistroDoSeuModal) {
  const Tabela saistr{"SAISTR23.PD", 640};
  // The two lines differ on purpose: the second has another consignee and 9,00 in VL_SEC_CAT, so
  // the value 1 at offset 121 shows which of them was stored.
  const Linhas rodoviarios = {
      linha(kLeiauteQVD130, {{"COD_PART_CONSG", "007"}, {"COD_PART_RED", "NENHUM"}, {"IND_FRT_RED", "1"},
                             {"COD_MUN_DEST", "4205407"}, {"VEIC_ID", "ABC1234"}, {"VL_SEC_CAT", "1,00"},
                             {"VL_DESP", "2,00"}, {"VL_PEDG", "3,00"}, {"VL_OUT", "4,00"}, {"UF_ID", "SC"}}),
      linha(kLeiauteQVD130, {{"COD_PART_CONSG", "P1"}, {"VL_SEC_CAT", "9,00"}})};
  // The second pass books over the record left by the first. One live record both times means the
  // sale was replaced and not added again.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(Escriturar(transporte(rodoviarios)), resultado::kGravado);
    const auto r = Vivos(saistr, 1);
    ASSERT_EQ(r.size(), 1u) << vez;
    EXPECT_EQ(u8(r[0], 6), 0);  // the reader gives the road object no CT-e type
    EXPECT_EQ(txt(r[0], 7, 50), "CHAVE-REF");
    EXPECT_EQ(txt(r[0], 57, 10), "4205407");
    EXPECT_EQ(txt(r[0], 67, 10), "ABC1234");
    EXPECT_EQ(txt(r[0], 77, 5), "SC");
    EXPECT_NE(u32(r[0], 82), 0u);  // "007" found as participant "7"
    // NENHUM is not a declared participant, so the reference stays 0 and the booking still ends in
    // kGravado.
    EXPECT_EQ(u32(r[0], 86), 0u);
    EXPECT_EQ(u8(r[0], 90), 1);
    EXPECT_DOUBLE_EQ(f64(r[0], 121), 1);  // the first road complement only
    EXPECT_DOUBLE_EQ(f64(r[0], 145), 4);
    // The double at 145 fills bytes 145 to 152, so 153 is the first byte after the road data. The
    // sweep stops at 638 because the last byte of the 640 holds the closing mark.
    for (size_t p = 153; p < 639; ++p) EXPECT_EQ(r[0][p], 0) << p;
  }
  // The air complement: its own block, and no participants.
  ASSERT_EQ(Escriturar(transporte({linha(kLeiauteQVD150, {{"VEIC_ID", "PR-ABC"}, {"VIAGEM", "12"}, {"IND_TFA", "1"},
                                                          {"VL_PESO_TX", "5,00"}, {"VL_OUT", "6,00"},
                                                          {"VL_TX_ADV", "7,00"}})})),
            resultado::kGravado);
  // The folder was not cleared after the loop, so the road record is what this booking finds on
  // disk. A single live record means the air data took its place.
  const auto a = Vivos(saistr, 1);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(u32(a[0], 82), 0u);
  // This offset held 1 for the road sale. Reading 0 shows that the old road block was cleared and
  // not left under the air data.
  EXPECT_DOUBLE_EQ(f64(a[0], 121), 0);
  EXPECT_EQ(txt(a[0], 271, 40), "PR-ABC");
  EXPECT_EQ(u32(a[0], 311), 12u);
  EXPECT_EQ(u8(a[0], 315), 1);
  EXPECT_DOUBLE_EQ(f64(a[0], 316), 5);
  EXPECT_DOUBLE_EQ(f64(a[0], 340), 6);
  EXPECT_DOUBLE_EQ(f64(a[0], 348), 7);
}

// A consolidated document: the lines after the cadastre of customer P1 and product A1.
Linhas consolidado(const Linhas& documento) {
  // The unit UN comes before product A1, which refers to it. Unlike transporte, the head line of
  // the document comes from the caller, so one cadastre serves D300, D400 and C600 alike.
  Linhas l = {linha0000(), linha0150("P1", "12345678000195"), linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}}),
              linha(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto A1"}, {"UNID_INV", "UN"},
                                     {"TIPO_ITEM", "00"}})};
  l.insert(l.end(), documento.begin(), documento.end());
  l.push_back("|9999|10|");
  return l;
}

std::string d410(const std::string& final, const std::string& cst, const std::string& valor) {
  // One amount fills both the operation value and the tax base, and the rate is fixed at 12%.
  // Callers vary just the final number, the CST and the amount.
  return linha(kLeiauteQVD410, {{"NUM_DOC_FIN", final}, {"CST_ICMS", cst}, {"CFOP", "5357"}, {"ALIQ_ICMS", "12,00"},
                                {"VL_OPR", valor}, {"VL_BC_ICMS", valor}});
}

// Three kinds of consolidated document, each with its own table: a D400 daily summary, a D300
// ticket document and a C600 supply. The folder is cleared between them so that the counts don't
// mix.
TEST_F(LancamentoVendaSped, ResumosBilhetesEFornecimentoConsolidado) {
  const Tabela saismd{"SAISMD23.PD", 257}, saisbr{"SAISBR23.PD", 128}, saiset{"SAISET23.PD", 803};
  // Order matters here: the two D411 cancellations stand between the D410 lines, so they belong to
  // the first one and must not show up in the second row.
  const Linhas resumo = {
      linha(kLeiauteQVD400, {{"COD_PART", "P1"}, {"COD_MOD", "13"}, {"COD_SIT", "00"}, {"SER", "A"}, {"SUB", "2"},
                             {"NUM_DOC", "40"}, {"DT_DOC", "09012023"}, {"VL_DOC", "300,00"}, {"HIST_IDE", "5"},
                             {"CFOP", "5357"}}),
      d410("10", "090", "100,00"), linha(kLeiauteQVD411, {{"NUM_DOC_CANC", "15"}}),
      linha(kLeiauteQVD411, {{"NUM_DOC_CANC", "16"}}), d410("20", "000", "200,00")};
  ASSERT_EQ(Escriturar(consolidado(resumo)), resultado::kGravado);
  const auto md = Vivos(saismd, 1);
  // One row for each D410 child, in the order of the lines.
  ASSERT_EQ(md.size(), 2u);
  EXPECT_EQ(u8(md[0], 6), 13);
  EXPECT_EQ(txt(md[0], 7, 10), "A");
  EXPECT_EQ(txt(md[0], 17, 10), "2");
  EXPECT_EQ(u32(md[0], 27), 40u);
  EXPECT_EQ(u32(md[0], 31), 10u);
  // Dates come in as day, month, year and are stored as a number in year, month, day order:
  // 09012023 becomes 20230109.
  EXPECT_EQ(u32(md[0], 35), 20230109u);
  // This table keeps the CST without leading zeros: "090" becomes "90" and "000" becomes "0". The
  // item table checked in the telecommunication test keeps "000" as given.
  EXPECT_EQ(txt(md[0], 39, 5), "90");
  EXPECT_EQ(txt(md[1], 39, 5), "0");
  EXPECT_EQ(u32(md[0], 44), 5357u);
  // The rate is a 4-byte float at 48, which is why the first amount starts at 52. Amounts are
  // 8-byte doubles, so the two need different comparisons.
  EXPECT_FLOAT_EQ(f32(md[0], 48), 12.0f);
  EXPECT_DOUBLE_EQ(f64(md[0], 52), 100);
  EXPECT_DOUBLE_EQ(f64(md[1], 52), 200);
  // The cancelled numbers 15 and 16 are joined with a comma in the row of their own D410. The text
  // area runs from 92 to 255, right up to the closing mark at 256.
  EXPECT_EQ(txt(md[0], 92, 164), "15,16");
  EXPECT_EQ(txt(md[1], 92, 164), "");
  EXPECT_EQ(md[0][256], '*');
  // Again: the same two rows, not four.
  ASSERT_EQ(Escriturar(consolidado(resumo)), resultado::kGravado);
  EXPECT_EQ(Vivos(saismd).size(), 2u);

  // The next document has to start with no earlier records, otherwise the counts below would
  // include the summary just booked. The base folder is made again before booking.
  std::filesystem::remove_all(Pasta());
  std::filesystem::create_directories(dados.pastaBase);
  ASSERT_EQ(Escriturar(consolidado(
                {linha(kLeiauteQVD300, {{"COD_MOD", "13"}, {"SER", "A"}, {"NUM_DOC_INI", "1"}, {"NUM_DOC_FIN", "50"},
                                        {"CFOP", "5357"}, {"DT_DOC", "09012023"}, {"HIST_IDE", "3"}}),
                 linha(kLeiauteQVD310, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "20,00"}, {"VL_BC_ICMS", "20,00"},
                                        {"VL_ICMS", "2,40"}}),
                 linha(kLeiauteQVD370, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "50,00"}, {"QTD_BILH", "5"}})})),
            resultado::kGravado);
  const auto br = Vivos(saisbr, 1);
  ASSERT_EQ(br.size(), 2u);
  EXPECT_EQ(txt(br[0], 6, 10), "4205407");
  EXPECT_DOUBLE_EQ(f64(br[0], 16), 20);
  EXPECT_EQ(u32(br[0], 24), 1u);  // a D310 is one ticket
  // A D370 brings its own ticket count, so QTD_BILH 5 is stored as given.
  EXPECT_EQ(u32(br[1], 24), 5u);
  EXPECT_DOUBLE_EQ(f64(br[0], 28), 20);
  EXPECT_DOUBLE_EQ(f64(br[0], 36), 2.4);

  std::filesystem::remove_all(Pasta());
  std::filesystem::create_directories(dados.pastaBase);
  ASSERT_EQ(Escriturar(consolidado(
                {linha(kLeiauteQVC600, {{"COD_MOD", "06"}, {"SER", "U"}, {"COD_CONS", "01"}, {"QTD_CONS", "20"},
                                        {"DT_DOC", "31012023"}, {"VL_DOC", "1000,00"}, {"CONS", "350,5"},
                                        {"HIST_IDE", "9"}, {"CFOP", "5253"}, {"NUM_INI", "100"}}),
                 linha(kLeiauteQVC610, {{"COD_ITEM", "A1"}, {"VL_ITEM", "10,00"}})})),
            resultado::kGravado);
  const auto et = Vivos(saiset, 1);
  ASSERT_EQ(et.size(), 1u);
  // COD_CONS "01" is stored as the number 1, followed by QTD_CONS at offset 10.
  EXPECT_EQ(u32(et[0], 6), 1u);
  EXPECT_EQ(u32(et[0], 10), 20u);
  EXPECT_EQ(txt(et[0], 14, 51), "");
  EXPECT_DOUBLE_EQ(f64(et[0], 65), 350.5);
  EXPECT_EQ(et[0][802], '*');
}

// Books a D100 with two cargoes, three carried documents and one earlier leg, then books the sale
// again with the same children and once more with none.
TEST_F(LancamentoVendaSped, CargasEModaisDoTransporte) {
  const Tabela saistc{"SAISTC23.PD", 384}, saistm{"SAISTM23.PD", 256};
  // Just the number and the date change between the carried documents. An empty date is allowed
  // and is used below to see what gets stored for it.
  auto d162 = [](const std::string& numero, const std::string& data) {
    return linha(kLeiauteQVD162, {{"COD_MOD", "55"}, {"SER", "1"}, {"NUM_DOC", numero}, {"DT_DOC", data},
                                  {"VL_DOC", "10,00"}, {"VL_MERC", "9,00"}, {"QTD_VOL", "2"}, {"PESO_BRT", "3,5"},
                                  {"PESO_LIQ", "3,0"}});
  };
  // Dispatch A has a D161 and three D162 lines after it, while dispatch B has its D160 alone. The
  // rows expected for B depend on A being read first.
  const Linhas carga = {
      linha(kLeiauteQVD160, {{"DESPACHO", "A"}, {"CNPJ_CPF_REM", "12345678000195"}, {"COD_MUN_ORI", "4205407"}}),
      linha(kLeiauteQVD161, {{"IND_CARGA", "1"}, {"CNPJ_CPF_COL", "98765432000198"}, {"COD_MUN_ENTG", "4106902"}}),
      d162("1", "02012023"), d162("2", ""), d162("3", "03012023"),
      linha(kLeiauteQVD160, {{"DESPACHO", "B"}, {"CNPJ_CPF_DEST", "11222333000181"}}),
      linha(kLeiauteQVD180, {{"NUM_SEQ", "1"}, {"IND_EMIT", "1"}, {"CNPJ_CPF_EMIT", "12345678000195"},
                             {"UF_EMIT", "SC"}, {"COD_MOD", "57"}, {"SER", "2"}, {"NUM_DOC", "88"},
                             {"DT_DOC", "05012023"}, {"VL_DOC", "70,00"}})};
  ASSERT_EQ(Escriturar(transporte(carga)), resultado::kGravado);
  const auto tc = Vivos(saistc, 1);
  // Three rows for A, one for each carried document, and one for B, which gets a row although it
  // carries none.
  ASSERT_EQ(tc.size(), 4u);
  const struct {
    const char* despacho;
    uint32_t numero, data;
  } esperados[] = {{"A", 1, 20230102}, {"A", 2, 0}, {"A", 3, 20230103}, {"B", 3, 20230103}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(txt(tc[i], 6, 20), esperados[i].despacho);
    EXPECT_EQ(u32(tc[i], 240), esperados[i].numero);
    EXPECT_EQ(u32(tc[i], 244), esperados[i].data);
    // The second cargo has no place nor document of its own: the first one's stay.
    EXPECT_EQ(u8(tc[i], 126), 1);
    EXPECT_EQ(txt(tc[i], 127, 20), "98765432000198");
    EXPECT_EQ(txt(tc[i], 217, 10), "4106902");
    EXPECT_EQ(tc[i][383], '*');
  }
  EXPECT_EQ(txt(tc[0], 26, 20), "12345678000195");
  EXPECT_EQ(txt(tc[0], 66, 10), "4205407");
  EXPECT_EQ(txt(tc[0], 227, 3), "55");
  EXPECT_DOUBLE_EQ(f64(tc[0], 248), 10);
  EXPECT_DOUBLE_EQ(f64(tc[0], 256), 9);
  EXPECT_EQ(u32(tc[0], 264), 2u);
  EXPECT_DOUBLE_EQ(f64(tc[0], 268), 3.5);
  EXPECT_DOUBLE_EQ(f64(tc[0], 276), 3.0);
  // The recipient comes from the D160 of B itself, so the party data does change with the cargo
  // even though place and document are carried over.
  EXPECT_EQ(txt(tc[3], 76, 20), "11222333000181");
  // After the booking, the D162 list reached through the document object is empty, so code that
  // runs later can't count on finding the carried documents there.
  EXPECT_EQ(documento->GetRegistrosD162()->Count(), 0);

  const auto tm = Vivos(saistm, 1);
  ASSERT_EQ(tm.size(), 1u);
  EXPECT_EQ(u8(tm[0], 6), 1);
  EXPECT_EQ(txt(tm[0], 7, 20), "12345678000195");
  EXPECT_EQ(txt(tm[0], 27, 5), "SC");
  EXPECT_EQ(txt(tm[0], 117, 3), "57");
  EXPECT_EQ(txt(tm[0], 120, 10), "2");
  EXPECT_EQ(u32(tm[0], 140), 88u);
  EXPECT_EQ(u32(tm[0], 144), 20230105u);
  EXPECT_DOUBLE_EQ(f64(tm[0], 148), 70);

  // Again with the same cargo: replaced. Without cargo nor legs: both kept.
  ASSERT_EQ(Escriturar(transporte(carga)), resultado::kGravado);
  EXPECT_EQ(Vivos(saistc).size(), 4u);
  EXPECT_EQ(Vivos(saistm).size(), 1u);
  // The same D100 with no children is still the same sale. Leaving out cargo and legs is not taken
  // as a request to delete them.
  ASSERT_EQ(Escriturar(transporte({})), resultado::kGravado);
  EXPECT_EQ(Vivos(saistc, 1).size(), 4u);
  EXPECT_EQ(Vivos(saistm, 1).size(), 1u);
}

TEST_F(LancamentoVendaSped, AjustesDoTransporteSubstituemOsAnteriores) {
  const Tabela saiajt{"SAIAJT23.PD", 128};
  // The second code is not accepted, yet the booking does not fail: the result is still kGravado
  // and that adjustment simply gets no row.
  const Linhas ajustes = {linha(kLeiauteQVD197, {{"COD_AJ", "SC10000001"}, {"VL_BC_ICMS", "80,00"},
                                                 {"ALIQ_ICMS", "12,00"}, {"VL_ICMS", "9,60"}}),
                          linha(kLeiauteQVD197, {{"COD_AJ", "SC99999999"}, {"VL_ICMS", "1,00"}})};
  ASSERT_EQ(Escriturar(transporte(ajustes)), resultado::kGravado);
  // Only the code the company accepts.
  const auto r = Vivos(saiajt, 1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(txt(r[0], 6, 15), "SC10000001");
  EXPECT_DOUBLE_EQ(f64(r[0], 21), 80);
  EXPECT_FLOAT_EQ(f32(r[0], 29), 12.0f);
  EXPECT_DOUBLE_EQ(f64(r[0], 33), 9.6);
  EXPECT_EQ(r[0][127], '*');
  ASSERT_EQ(Escriturar(transporte(ajustes)), resultado::kGravado);
  EXPECT_EQ(Vivos(saiajt).size(), 1u);
  // Adjustments behave the opposite way from cargo and legs: booking the sale with no D197 removes
  // the earlier row, and SAIAJT23.P01 must have no entries left either.
  ASSERT_EQ(Escriturar(transporte({})), resultado::kGravado);
  EXPECT_TRUE(Vivos(saiajt).empty());
  EXPECT_TRUE(Entradas("SAIAJT23.P01").empty());
}

// Runs the same checks for two modes from a table, then books three modes at once. Each case gives
// the byte range its mode may fill, so a value written into another mode's block is caught.
TEST_F(LancamentoVendaSped, TransporteAquaviarioEMultimodalNoBlocoDoSeuModal) {
  const Tabela saistr{"SAISTR23.PD", 640};
  const struct {
    const char* nome;
    std::string complemento;
    size_t inicio, fim;  // the mode's own block; every other byte from 90 on is 0
    // Used as a yes or no: 0 expects no redispatch reference, any other value expects one. The
    // number stored is not compared.
    uint32_t redespachante;
    std::function<void(const std::vector<uint8_t>&)> conferir;
  } casos[] = {
      {"aquaviario",
       linha(kLeiauteQVD140, {{"COD_PART_CONSG", "007"}, {"COD_MUN_ORIG", "4106902"}, {"COD_MUN_DEST", "4205407"},
                              {"IND_VEIC", "1"}, {"VEIC_ID", "EMBARCACAO-COM-NOME-LONGO"}, {"IND_NAV", "1"},
                              {"VIAGEM", "33"}, {"VL_FRT_LIQ", "9,00"}, {"VL_DESP_PORT", "1,00"},
                              {"VL_DESP_CAR_DESC", "2,00"}, {"VL_OUT", "3,00"}, {"VL_FRT_BRT", "8,00"},
                              {"VL_FRT_MM", "4,00"}}),
       183, 241, 0,
       [](const std::vector<uint8_t>& r) {
         EXPECT_EQ(txt(r, 7, 50), "CHAVE-REF");
         EXPECT_EQ(u8(r, 183), 1);
         // The name has 25 characters and the field 20 bytes, 184 to 203, so LONGO is lost. The
         // bytes are compared directly because the field is full and the next one starts at 204.
         EXPECT_EQ(std::string(r.begin() + 184, r.begin() + 204), "EMBARCACAO-COM-NOME-");  // cut, no NUL
         EXPECT_EQ(u8(r, 204), 1);
         EXPECT_EQ(u32(r, 205), 33u);
         // Four doubles fill 209 to 240 and complete the block. The net freight of 9,00 and the
         // gross freight of 8,00 have no place in it, and the zero sweep below shows they aren't
         // written elsewhere from 90 on.
         EXPECT_DOUBLE_EQ(f64(r, 209), 1);
         EXPECT_DOUBLE_EQ(f64(r, 217), 2);
         EXPECT_DOUBLE_EQ(f64(r, 225), 3);
         EXPECT_DOUBLE_EQ(f64(r, 233), 4);
       }},
      {"multimodal",
       linha(kLeiauteQVD170, {{"COD_PART_CONSG", "7"}, {"COD_PART_RED", "P1"}, {"COD_MUN_ORIG", "4106902"},
                              {"COD_MUN_DEST", "4205407"}, {"OTM", "OPERADOR-1"}, {"IND_NAT_FRT", "1"},
                              {"VL_LIQ_FRT", "9,00"}, {"VL_GRIS", "5,00"}, {"VL_PDG", "6,00"}, {"VL_OUT", "7,00"},
                              {"VL_FRT", "8,00"}}),
       386, 441, 1,
       [](const std::vector<uint8_t>& r) {
         // The block is 30 bytes of text, one byte for the freight nature and three doubles, 55
         // bytes in all, which gives the range 386 to 440.
         EXPECT_EQ(txt(r, 386, 30), "OPERADOR-1");
         EXPECT_EQ(u8(r, 416), 1);
         EXPECT_DOUBLE_EQ(f64(r, 417), 5);
         EXPECT_DOUBLE_EQ(f64(r, 425), 6);
         EXPECT_DOUBLE_EQ(f64(r, 433), 7);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clearing the folder makes the first pass of a case book onto nothing and the second onto
    // that case's own record, not onto the previous mode.
    std::filesystem::remove_all(Pasta());
    std::filesystem::create_directories(dados.pastaBase);
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      ASSERT_EQ(Escriturar(transporte({c.complemento})), resultado::kGravado);
      const auto r = Vivos(saistr, 1);
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r[0][0], '*');
      EXPECT_EQ(r[0][639], '*');
      EXPECT_NE(u32(r[0], 82), 0u);  // "007" and "7" both name participant "7"
      EXPECT_EQ(u32(r[0], 86) != 0, c.redespachante != 0);
      c.conferir(r[0]);
      // For the waterway case this checks 90 to 182 and 241 to 638. The end of the block is
      // exclusive, so 241 itself must already be zero.
      for (size_t p = 90; p < 639; ++p) {
        if (p < c.inicio || p >= c.fim) {
          EXPECT_EQ(r[0][p], 0) << p;
        }
      }
    }
  }
  // Road, waterway and multimodal together: the last one written is the record.
  ASSERT_EQ(Escriturar(transporte({linha(kLeiauteQVD130, {{"COD_PART_CONSG", "7"}, {"VL_SEC_CAT", "9,00"}}),
                                   casos[0].complemento, casos[1].complemento})),
            resultado::kGravado);
  const auto r = Vivos(saistr, 1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(txt(r[0], 386, 30), "OPERADOR-1");
  // The road line gave 9,00 here and the waterway line gave voyage 33 at 205. Both read zero, so
  // the modes are not merged into one record.
  EXPECT_DOUBLE_EQ(f64(r[0], 121), 0);
  EXPECT_EQ(u32(r[0], 205), 0u);
}

// A telecommunication sale (D500) with the items and terminals given.
Linhas telecomunicacao(const Linhas& filhos) {
  // Participant, unit and product come first because the D510 items refer to all three by code.
  // The children follow the D500 in the order given.
  Linhas l = {linha0000(), linha0150("P1", "12345678000195"), linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}}),
              linha(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Servico A1"}, {"UNID_INV", "UN"},
                                     {"TIPO_ITEM", "09"}}),
              linha(kLeiauteQVD500, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "22"},
                                     {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "7"}, {"DT_DOC", "04012023"},
                                     {"DT_A_P", "05012023"}, {"VL_DOC", "90,00"}, {"VL_SERV", "90,00"},
                                     {"TP_ASSINANTE", "1"}, {"HIST_IDE", "1"}, {"CFOP", "5303"}})};
  l.insert(l.end(), filhos.begin(), filhos.end());
  l.push_back("|9999|10|");
  return l;
}

// Items and terminals go to separate tables and follow different rules when the sale is booked
// again: items are replaced, while terminals stay if the new booking brings none.
TEST_F(LancamentoVendaSped, TelecomunicacaoGravaItensETerminais) {
  const Tabela saistf{"SAISTF23.PD", 128};
  auto d510 = [](const std::string& numero, const std::string& classe, const std::string& receita, const std::string& participante,
                 const std::string& valor) {
    return linha(kLeiauteQVD510, {{"NUM_ITEM", numero}, {"COD_ITEM", "A1"}, {"COD_CLASS", classe}, {"QTD", "1"},
                                  {"UNID", "UN"}, {"VL_ITEM", valor}, {"CST_ICMS", "000"}, {"CFOP", "5303"},
                                  {"VL_BC_ICMS", valor}, {"ALIQ_ICMS", "25,00"}, {"VL_ICMS", "15,00"},
                                  {"IND_REC", receita}, {"COD_PART", participante}, {"COD_CTA", "263"}});
  };
  // The second item has no participant, and the second terminal has an area code of 20 characters,
  // longer than its field.
  const Linhas filhos = {
      d510("1", "0101", "0", "P1", "60,00"), d510("2", "0201", "2", "", "30,00"),
      linha(kLeiauteQVD530, {{"IND_SERV", "1"}, {"DT_INI_SERV", "01012023"}, {"DT_FIN_SERV", "31012023"},
                             {"PER_FISCAL", "012023"}, {"COD_AREA", "48"}, {"TERMINAL", "999887766"}}),
      linha(kLeiauteQVD530, {{"IND_SERV", "4"}, {"DT_INI_SERV", "02012023"}, {"DT_FIN_SERV", "30012023"},
                             {"PER_FISCAL", "012023"}, {"COD_AREA", std::string(20, 'A')}, {"TERMINAL", "5"}})};
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(Escriturar(telecomunicacao(filhos)), resultado::kGravado);
    // The first record of the file is never reused: the rebooking appends the first item.
    auto itens = Vivos(kSaids, 1);
    ASSERT_EQ(itens.size(), 2u);
    // This counts records in the file, live or not. The second booking brings the total to 3 while
    // just 2 are live.
    EXPECT_EQ(Quantidade(kSaids.arquivo, kSaids.tamanho), vez == 0 ? 2u : 3u);
    // The appended first item may come after the second in the file, so the rows are sorted by the
    // 16-bit number at offset 10 to line up with the expected table.
    std::sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return u16(a, 10) < u16(b, 10); });
    const struct {
      double valor;
      const char* classe;
      uint8_t receita;
      bool participante;
    } esperados[] = {{60, "0101", 0, true}, {30, "0201", 2, false}};
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const auto& a = itens[i];
      EXPECT_EQ(a[0], '*');
      EXPECT_EQ(a[330], '*');
      EXPECT_DOUBLE_EQ(f64(a, 58), 1);
      EXPECT_DOUBLE_EQ(f64(a, 74), esperados[i].valor);
      EXPECT_EQ(u8(a, 90), 1);  // IND_MOV 0
      EXPECT_EQ(u32(a, 91), 5303u);
      EXPECT_EQ(txt(a, 105, 4), "000");
      EXPECT_DOUBLE_EQ(f64(a, 109), esperados[i].valor);
      EXPECT_FLOAT_EQ(f32(a, 117), 25.0f);
      // The tax is taken from the line and not worked out again: 25% of 60 is 15, but the second
      // item, worth 30, also keeps the 15,00 it was given.
      EXPECT_DOUBLE_EQ(f64(a, 121), 15);
      // The account takes a single byte, so 263 is stored as 263 - 256 = 7.
      EXPECT_EQ(u8(a, 276), 263 & 0xFF);
      EXPECT_EQ(txt(a, 277, 5), esperados[i].classe);
      EXPECT_EQ(u8(a, 282), esperados[i].receita);
      EXPECT_EQ(u32(a, 283) != 0, esperados[i].participante);
    }
    const auto tf = Vivos(saistf, 1);
    ASSERT_EQ(tf.size(), 2u);
    EXPECT_EQ(u8(tf[0], 6), 1);
    EXPECT_EQ(u32(tf[0], 7), 20230101u);
    EXPECT_EQ(u32(tf[0], 11), 20230131u);
    // The fiscal period is turned round like the dates: 012023 becomes 202301.
    EXPECT_EQ(u32(tf[0], 15), 202301u);
    EXPECT_EQ(txt(tf[0], 19, 15), "48");
    EXPECT_EQ(txt(tf[0], 34, 93), "999887766");
    EXPECT_EQ(u8(tf[1], 6), 4);
    EXPECT_EQ(u32(tf[1], 7), 20230102u);
    // The area field has 15 bytes, 19 to 33, so 5 of the 20 letters are dropped and the terminal
    // number still starts at 34.
    EXPECT_EQ(std::string(tf[1].begin() + 19, tf[1].begin() + 34), std::string(15, 'A'));  // cut, no NUL
    EXPECT_EQ(txt(tf[1], 34, 93), "5");
    EXPECT_EQ(tf[1][127], '*');
  }
  // Without terminals: the earlier ones stay.
  ASSERT_EQ(Escriturar(telecomunicacao({filhos[0]})), resultado::kGravado);
  // Booking with one item removes the second one from before.
  EXPECT_EQ(Vivos(kSaids, 1).size(), 1u);
  EXPECT_EQ(Vivos(saistf, 1).size(), 2u);
}

// Rebooks tickets and summaries, then books each head line without children. The two differ: a
// bare D300 leaves its old rows alone, while a bare D400 replaces them.
TEST_F(LancamentoVendaSped, BilhetesEResumosRelancados) {
  const Tabela saismd{"SAISMD23.PD", 257}, saisbr{"SAISBR23.PD", 128};
  const Linhas bilhetes = {
      linha(kLeiauteQVD300, {{"COD_MOD", "13"}, {"SER", "A"}, {"NUM_DOC_INI", "1"}, {"NUM_DOC_FIN", "50"},
                             {"CFOP", "5357"}, {"DT_DOC", "09012023"}, {"HIST_IDE", "3"}}),
      linha(kLeiauteQVD310, {{"COD_MUN_ORIG", "4205407"}, {"VL_SERV", "20,00"}, {"VL_BC_ICMS", "20,00"},
                             {"VL_ICMS", "2,40"}}),
      linha(kLeiauteQVD370, {{"COD_MUN_ORIG", "4106902"}, {"VL_SERV", "50,00"}, {"QTD_BILH", "5"},
                             {"VL_BC_ICMS", "45,00"}, {"VL_ICMS", "5,40"}})};
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(Escriturar(consolidado(bilhetes)), resultado::kGravado);
    const auto br = Vivos(saisbr);
    ASSERT_EQ(br.size(), 2u) << vez;
    // The D310 and the D370 name different municipalities, which shows that the second row comes
    // from the D370.
    EXPECT_EQ(txt(br[1], 6, 10), "4106902");
    EXPECT_DOUBLE_EQ(f64(br[1], 16), 50);
    EXPECT_DOUBLE_EQ(f64(br[1], 28), 45);
    EXPECT_DOUBLE_EQ(f64(br[1], 36), 5.4);
    EXPECT_EQ(br[1][127], '*');
  }
  // The same ticket document without tickets keeps them.
  ASSERT_EQ(Escriturar(consolidado({bilhetes[0]})), resultado::kGravado);
  EXPECT_EQ(Vivos(saisbr, 1).size(), 2u);

  std::filesystem::remove_all(Pasta());
  std::filesystem::create_directories(dados.pastaBase);
  // The head line is kept apart so that the last step can book exactly the same D400 without its
  // D410.
  const std::string d400 = linha(kLeiauteQVD400, {{"COD_PART", "P1"}, {"COD_MOD", "13"}, {"COD_SIT", "00"},
                                                  {"SER", "A"}, {"NUM_DOC", "40"}, {"DT_DOC", "09012023"},
                                                  {"VL_DOC", "300,00"}, {"HIST_IDE", "5"}, {"CFOP", "5357"}});
  const Linhas resumo = {d400, linha(kLeiauteQVD410, {{"NUM_DOC_FIN", "12"}, {"CST_ICMS", "060"}, {"CFOP", "5357"},
                                                      {"VL_DESC", "1,50"}, {"VL_SERV", "30,00"},
                                                      {"VL_BC_ICMS", "28,50"}, {"VL_ICMS", "3,42"}})};
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(Escriturar(consolidado(resumo)), resultado::kGravado);
    const auto md = Vivos(saismd);
    ASSERT_EQ(md.size(), 1u) << vez;
    EXPECT_EQ(u32(md[0], 31), 12u);
    EXPECT_EQ(txt(md[0], 39, 5), "60");
    // A missing operation value is stored as 0 and is not filled in from the service value of
    // 30,00.
    EXPECT_DOUBLE_EQ(f64(md[0], 52), 0);  // no VL_OPR given
    EXPECT_DOUBLE_EQ(f64(md[0], 60), 1.5);
    EXPECT_DOUBLE_EQ(f64(md[0], 68), 30);
    EXPECT_DOUBLE_EQ(f64(md[0], 76), 28.5);
    EXPECT_DOUBLE_EQ(f64(md[0], 84), 3.42);
    EXPECT_EQ(txt(md[0], 92, 164), "");
  }
  // The D400 alone is a summary of its own: it replaces the old one.
  ASSERT_EQ(Escriturar(consolidado({d400})), resultado::kGravado);
  const auto so = Vivos(saismd);
  ASSERT_EQ(so.size(), 1u);
  EXPECT_EQ(u32(so[0], 27), 40u);
  // With no D410 there is no final number, so 0 is stored and the CST reads "0". The single row
  // left shows that the earlier one, with final number 12, is gone.
  EXPECT_EQ(u32(so[0], 31), 0u);
  EXPECT_EQ(txt(so[0], 39, 5), "0");
  EXPECT_DOUBLE_EQ(f64(so[0], 68), 0);
}

}  // namespace
