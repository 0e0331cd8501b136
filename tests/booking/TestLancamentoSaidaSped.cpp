// The SPED sales booking over sales read by the real readers from small
// family files: the item lists and item records read back at their offsets
// from disk, the rebooking that writes each item into its old slot, the
// coupon groups, and the sale without items that clears the old ones.
// Block D has a file of its own (TestLancamentoSaidaSpedBlocoD).
#include <filesystem>
#include <set>

#include "ApoioVendaSped.h"
#include "TCache1.h"

namespace {

using namespace apoio_lancamento;

// A medicine, a firearm, a vehicle and two ICMS adjustments of an item: the
// first with a destination base only, the second with no destination value
// that counts.
Linhas detalhesItem() {
  return {linha(kLeiauteQVC173, {{"LOTE_MED", "L1"}, {"QTD_ITEM", "2,999"}, {"DT_FAB", "01012023"},
                                 {"IND_MED", "1"}, {"TP_PROD", "2"}, {"VL_TAB_MAX", "9,90"}}),
          linha(kLeiauteQVC174, {{"IND_ARM", "1"}, {"NUM_ARM", "ARMA-1"}, {"DESCR_COMPL", "Revolver"}}),
          linha(kLeiauteQVC175, {{"IND_VEIC_OPER", "2"}, {"CNPJ", "12345678000195"}, {"UF", "SC"},
                                 {"CHASSI_VEIC", "CH-1"}}),
          linha(kLeiauteQVC197, {{"COD_AJ", "SC10000001"}, {"DESCR_COMPL_AJ", std::string(50, 'J')},
                                 {"COD_ITEM", "A1"}, {"VL_BC_ICMS", "50,00"}, {"ALIQ_ICMS", "12,00"},
                                 {"VL_ICMS", "6,00"}, {"VL_OUTROS", "1,00"}, {"VL_BC_ICMS_DEST", "100,00"},
                                 {"ALIQ_ICMS_FCP", "2,00"}, {"ALIQ_INTEREST", "7,00"}, {"VL_FCP_DEST", "3,00"},
                                 {"VL_ICMS_REM", "4,00"}}),
          linha(kLeiauteQVC197, {{"COD_AJ", "SC10000002"}, {"COD_ITEM", "A1"}, {"VL_BC_ICMS", "40,00"},
                                 {"ALIQ_ICMS", "7,00"}, {"VL_ICMS", "2,80"}, {"VL_BC_ICMS_DEST", "0,0099"},
                                 {"ALIQ_INT_DEST", "0,0099"}, {"VL_ICMS_DEST", "0,0099"}}),
          linha(kLeiauteQVC176, {{"COD_MOD_ULT_E", "55"}, {"CHAVE_NFE_ULT_E", std::string(44, '4')},
                                 {"NUM_ITEM_ULT_E", "3"}, {"VL_UNIT_BC_ICMS_ULT_E", "1,50"},
                                 {"ALIQ_ICMS_ULT_E", "18,00"}, {"VL_UNIT_RES", "2,25"}, {"COD_RESP_RET", "1"},
                                 {"COD_MOT_RES", "2"}, {"COD_PART_NFE_RET", "F1"}, {"SER_NFE_RET", "9"},
                                 {"NUM_NFE_RET", "456"}, {"ITEM_NFE_RET", "4"}, {"COD_DA", "1"}, {"NUM_DA", "DA-7"},
                                 {"VL_UNIT_RES_FCP_ST", "0,75"}}),
          linha(kLeiauteQVC176, {{"COD_MOD_ULT_E", "01"}, {"COD_PART_NFE_RET", "NENHUM"}})};
}

// A cash-register sale: two coupons (C460) of one and two items.
Linhas cupons() {
  return {linha0000(),
          linha0150("P1", "12345678000195"),
          linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}}),
          linha(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto A1"}, {"UNID_INV", "UN"},
                                 {"TIPO_ITEM", "00"}}),
          linha(kLeiauteQVC400, {{"COD_MOD", "2D"}, {"ECF_FAB", "FAB1"}, {"ECF_CX", "3"}}),
          linha(kLeiauteQVC405, {{"DT_DOC", "08012023"}, {"NUM_COO_INI", "850"}, {"NUM_COO_FIN", "900"},
                                 {"VL_BRT", "1000,00"}, {"HIST_IDE", "4"}, {"CFOP", "5405"}}),
          linha(kLeiauteQVC460, {{"COD_MOD", "2D"}, {"COD_SIT", "02"}, {"NUM_DOC", "851"}, {"DT_DOC", "08012023"},
                                 {"VL_DOC", "100,00"}, {"CPF_CNPJ", "12345678909"}, {"NOM_ADQ", "Cliente"}}),
          linha(kLeiauteQVC470, {{"COD_ITEM", "A1"}, {"QTD", "2"}, {"QTD_CANC", "1"}, {"UNID", "UN"},
                                 {"VL_ITEM", "100,00"}, {"CST_ICMS", "000"}, {"CFOP", "5102"}}),
          linha(kLeiauteQVC460, {{"COD_MOD", "2D"}, {"COD_SIT", "00"}, {"NUM_DOC", "852"}, {"DT_DOC", "09012023"},
                                 {"VL_DOC", "50,00"}}),
          linha(kLeiauteQVC470, {{"COD_ITEM", "A1"}, {"QTD", "1"}, {"UNID", "UN"}, {"VL_ITEM", "20,00"},
                                 {"CST_ICMS", "000"}, {"CFOP", "5102"}}),
          linha(kLeiauteQVC470, {{"COD_ITEM", "A1"}, {"QTD", "1"}, {"UNID", "UN"}, {"VL_ITEM", "30,00"},
                                 {"CST_ICMS", "000"}, {"CFOP", "5102"}}),
          "|9999|20|"};
}

TEST_F(LancamentoVendaSped, ItensGravadosNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(venda(2)), resultado::kGravado);
  const auto grupos = Vivos(kSaidgr, 1);
  ASSERT_EQ(grupos.size(), 1u);
  EXPECT_EQ(grupos[0][0], '*');
  EXPECT_EQ(grupos[0][255], '*');
  EXPECT_EQ(u32(grupos[0], 6), 1u);
  EXPECT_EQ(u8(grupos[0], 10), 99);
  for (size_t p = 11; p < 255; ++p) EXPECT_EQ(grupos[0][p], 0) << p;

  const auto itens = Vivos(kSaids, 1);
  ASSERT_EQ(itens.size(), 2u);
  const auto& a = itens[0];
  EXPECT_EQ(a[0], '*');
  EXPECT_EQ(a[330], '*');
  EXPECT_EQ(u32(a, 6), 1u);  // the group record
  EXPECT_EQ(u16(a, 10), 1);
  EXPECT_EQ(u16(itens[1], 10), 2);  // numbered by its place
  EXPECT_NE(u32(a, 12), 0u);
  EXPECT_NE(u32(a, 12), u32(itens[1], 12));
  EXPECT_EQ(txt(a, 16, 31), std::string(30, 'D'));
  EXPECT_EQ(a[46], 0);
  EXPECT_EQ(txt(a, 47, 11), "UN");
  EXPECT_DOUBLE_EQ(f64(a, 58), 2);
  EXPECT_DOUBLE_EQ(f64(a, 66), 0);
  EXPECT_DOUBLE_EQ(f64(a, 74), 100);
  EXPECT_DOUBLE_EQ(f64(a, 82), 1.25);
  EXPECT_EQ(u8(a, 90), 1);  // IND_MOV 0
  EXPECT_EQ(u8(itens[1], 90), 0);
  EXPECT_EQ(u32(a, 91), 5102u);
  EXPECT_EQ(txt(a, 95, 10), "NATUREZA-");
  EXPECT_EQ(txt(a, 105, 4), "010");
  EXPECT_DOUBLE_EQ(f64(a, 109), 100);
  EXPECT_FLOAT_EQ(f32(a, 117), 17.0f);
  EXPECT_DOUBLE_EQ(f64(a, 121), 17);
  // The ST complement and the last entry, only on the item that has them.
  const double st[] = {100, 2, 3, 4, 5};
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(f64(a, 149 + 8 * i), st[i]) << i;
  EXPECT_EQ(u8(a, 189), 55);
  EXPECT_EQ(u32(a, 190), 321u);
  EXPECT_EQ(txt(a, 194, 6), "7");
  EXPECT_EQ(u32(a, 200), 20230102u);
  EXPECT_NE(u32(a, 204), 0u);  // the supplier of the last entry
  EXPECT_FLOAT_EQ(f32(a, 208), 3.5f);
  EXPECT_FLOAT_EQ(f32(a, 212), 4.25f);
  EXPECT_FLOAT_EQ(f32(a, 216), 6.5f);
  for (size_t p = 149; p < 220; ++p) EXPECT_EQ(itens[1][p], 0) << p;
  EXPECT_EQ(txt(a, 220, 4), "50");
  EXPECT_FLOAT_EQ(f32(a, 236), 5.0f);
  EXPECT_DOUBLE_EQ(f64(a, 264), 5);
  EXPECT_EQ(u8(a, 273), 3);
  EXPECT_EQ(u32(a, 283), 0u);  // no participant of its own
  for (size_t p = 295; p < 315; ++p) EXPECT_EQ(a[p], 0) << p;
  for (size_t p = 318; p < 330; ++p) EXPECT_EQ(a[p], 0) << p;
  // The items keep their record numbers; the plain sales item table gets nothing.
  EXPECT_EQ(Item(0).GetNumeroRegistro(), 1);
  EXPECT_EQ(Item(1).GetNumeroRegistro(), 2);
  EXPECT_EQ(Quantidade("SAIDIT23.PD", 1), 0u);
}

TEST_F(LancamentoVendaSped, RelancamentoEscreveCadaItemNoLugarDeUmAntigo) {
  // Another sale first: its item lies at the file's first record, never reused.
  const struct {
    int antes, itens;
    std::vector<int32_t> registros;  // the item record numbers after the rebooking
    size_t total;                    // SAIDS records in the file
  } casos[] = {{3, 3, {2, 3, 4}, 4}, {3, 2, {2, 3}, 4}, {2, 3, {2, 3, 4}, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.antes) + " then " + std::to_string(c.itens));
    ASSERT_EQ(Escriturar(venda(1, "99")), resultado::kGravado);
    ASSERT_EQ(Escriturar(venda(c.antes)), resultado::kGravado);
    ASSERT_EQ(Escriturar(venda(c.itens)), resultado::kGravado);
    const auto itens = Vivos(kSaids, 2);
    ASSERT_EQ(itens.size(), c.registros.size());
    for (size_t i = 0; i < c.registros.size(); ++i)
      EXPECT_EQ(Item(static_cast<int>(i)).GetNumeroRegistro(), c.registros[i]);
    EXPECT_EQ(Quantidade(kSaids.arquivo, kSaids.tamanho), c.total);
    // The old group record went; the new one points the items at itself.
    const auto grupos = Vivos(kSaidgr, 2);
    ASSERT_EQ(grupos.size(), 1u);
    for (const auto& r : itens) EXPECT_EQ(u32(r, 6), u32(grupos[0], 6));
    // The slots taken again leave the item indexes as a rebuild writes them.
    indicesComoNumaReconstrucao<TPersistenciaDetalItemSaidaSped>(Pasta(), "SAIDS23", leiaute_saids::kTamanho);
    std::filesystem::remove_all(Pasta());
    std::filesystem::create_directories(dados.pastaBase);
  }
}

// Each kind of SPED sale booking twice over master and item tables of some
// thousands of records: a new document, one booked again with more items and
// with fewer. The items' slots are taken again and their entries kept in
// place: no record file is scanned by a rebuild of its indexes, and the index
// files end as a rebuild writes them.
TEST_F(LancamentoVendaSped, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar(venda(3)), resultado::kGravado);  // the tables made and indexed
  crescer<TPersistenciaSaida>(Pasta(), "SAIMV23", leiaute_saimv::kTamanho, 3000);
  crescer<TPersistenciaDetalItemSaidaSped>(Pasta(), "SAIDS23", leiaute_saids::kTamanho, 3000);
  const struct {
    const char* caso;
    Linhas linhas;
  } casos[] = {{"novo", venda(2, "11")}, {"mais itens", venda(4)}, {"menos itens", venda(1)}};
  duasVezesSemReconstrucao(
      casos, [&](const auto& linhas) { return Escriturar(linhas); },
      [&] {
        indicesComoNumaReconstrucao<TPersistenciaSaida>(Pasta(), "SAIMV23", leiaute_saimv::kTamanho);
        indicesComoNumaReconstrucao<TPersistenciaDetalItemSaidaSped>(Pasta(), "SAIDS23", leiaute_saids::kTamanho);
      });
}

TEST_F(LancamentoVendaSped, CuponsGravamUmGrupoCadaComOsSeusItens) {
  ASSERT_EQ(Escriturar(cupons()), resultado::kGravado);
  const auto grupos = Vivos(kSaidgr, 1);
  ASSERT_EQ(grupos.size(), 2u);
  EXPECT_EQ(u32(grupos[0], 6), 1u);
  EXPECT_EQ(u32(grupos[1], 6), 2u);
  EXPECT_EQ(u8(grupos[0], 10), 2);  // "2D": its leading digits
  EXPECT_EQ(u8(grupos[0], 11), 2);
  EXPECT_EQ(u32(grupos[0], 12), 851u);
  EXPECT_EQ(u32(grupos[0], 16), 20230108u);
  EXPECT_DOUBLE_EQ(f64(grupos[0], 20), 100);
  EXPECT_EQ(txt(grupos[0], 28, 20), "12345678909");
  EXPECT_EQ(txt(grupos[0], 48, 207), "Cliente");
  EXPECT_EQ(u32(grupos[1], 12), 852u);
  const auto itens = Vivos(kSaids, 1);
  ASSERT_EQ(itens.size(), 3u);
  // Each group's items under its record, numbered from 1 in each group.
  const struct {
    uint32_t grupo;
    uint16_t numero;
    double valor, cancelado;
  } esperados[] = {{1, 1, 100, 1}, {2, 1, 20, 0}, {2, 2, 30, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(u32(itens[i], 6), esperados[i].grupo);
    EXPECT_EQ(u16(itens[i], 10), esperados[i].numero);
    EXPECT_DOUBLE_EQ(f64(itens[i], 74), esperados[i].valor);
    EXPECT_DOUBLE_EQ(f64(itens[i], 66), esperados[i].cancelado);
  }
  EXPECT_TRUE(documento->GetGruposItens().empty());
}

TEST_F(LancamentoVendaSped, VendaSemItensApagaOsAntigosEDeixaOsGrupos) {
  ASSERT_EQ(Escriturar(venda(1, "99")), resultado::kGravado);
  ASSERT_EQ(Escriturar(venda(2)), resultado::kGravado);
  ASSERT_EQ(Escriturar(venda(0)), resultado::kGravado);
  EXPECT_TRUE(Vivos(kSaids, 2).empty());
  EXPECT_EQ(Vivos(kSaids, 1).size(), 1u);
  EXPECT_EQ(Vivos(kSaidgr, 2).size(), 1u);
  // No index entry is left pointing at a deleted item.
  const auto entradas = Entradas("SAIDS23.P01");
  EXPECT_EQ(entradas.size(), 1u);
  for (uint32_t e : entradas) EXPECT_EQ(Registro(kSaids.arquivo, kSaids.tamanho, e + 1)[1], 0) << e;
}

TEST_F(LancamentoVendaSped, LancamentoQueNaoPodeSerSobrescritoNaoGravaItens) {
  ASSERT_EQ(Escriturar(venda(2)), resultado::kGravado);
  dados.ignorarConferido = true;
  ASSERT_EQ(Escriturar(venda(1)), resultado::kNaoSobrepor);
  EXPECT_EQ(Vivos(kSaids, 1).size(), 2u);
  EXPECT_EQ(Quantidade(kSaids.arquivo, kSaids.tamanho), 2u);
  EXPECT_EQ(Vivos(kSaidgr, 1).size(), 1u);
}

TEST_F(LancamentoVendaSped, InformacoesComplementaresEOperacoesDeCombustivel) {
  ASSERT_EQ(Escriturar(venda(1, "10", informacoes())), resultado::kGravado);
  const auto sic = Vivos(Tabela{kSaisic.arquivo, 128}, -1);
  ASSERT_EQ(sic.size(), 2u);
  EXPECT_EQ(u32(sic[0], 2), 1u);
  EXPECT_EQ(u32(sic[0], 6), 1u);
  EXPECT_EQ(txt(sic[0], 10, 25), "I1");
  EXPECT_EQ(u32(sic[1], 2), 2u);
  EXPECT_EQ(txt(sic[1], 10, 25), "I2");
  EXPECT_NE(u32(sic[0], 35), u32(sic[1], 35));
  // Every referenced record under the first information's record only.
  const auto sra = Vivos(kSaisra, 1);
  ASSERT_EQ(sra.size(), 1u);
  EXPECT_EQ(u8(sra[0], 56), 1);
  EXPECT_EQ(txt(sra[0], 57, 70), "PROC-1");
  const auto srb = Vivos(kSaisrb, 1);
  ASSERT_EQ(srb.size(), 1u);
  EXPECT_EQ(txt(srb[0], 7, 5), "SC");
  EXPECT_EQ(std::string(srb[0].begin() + 12, srb[0].begin() + 32), std::string(20, 'N'));  // no NUL
  EXPECT_DOUBLE_EQ(f64(srb[0], 92), 5.5);
  EXPECT_EQ(u32(srb[0], 100), 20230110u);
  EXPECT_EQ(static_cast<int32_t>(u32(srb[0], 104)), -99);
  const auto src = Vivos(kSaisrc, 1);
  ASSERT_EQ(src.size(), 1u);
  EXPECT_EQ(u8(src[0], 6), 1);
  EXPECT_EQ(u32(src[0], 8), 0u);  // no 0150 of that code
  EXPECT_EQ(txt(src[0], 12, 4), "55");
  EXPECT_EQ(u32(src[0], 36), 77u);
  EXPECT_EQ(u32(src[0], 40), 20230102u);
  const auto srd = Vivos(kSaisrd, 1);
  ASSERT_EQ(srd.size(), 3u);
  EXPECT_EQ(u8(srd[0], 6), 1);
  EXPECT_EQ(u8(srd[1], 6), 2);
  EXPECT_EQ(u8(srd[2], 6), 0);
  EXPECT_EQ(txt(srd[0], 7, 30), "FAB-9");
  EXPECT_EQ(u16(srd[0], 37), 3);
  EXPECT_EQ(u32(srd[0], 39), 55u);
  const auto sre = Vivos(kSaisre, 1);
  ASSERT_EQ(sre.size(), 1u);
  EXPECT_EQ(u8(sre[0], 6), 1);
  EXPECT_EQ(txt(sre[0], 7, 20), "12345678000195");
  EXPECT_EQ(txt(sre[0], 44, 20), "IE1");
  EXPECT_EQ(txt(sre[0], 64, 10), "0");
  EXPECT_EQ(txt(sre[0], 131, 124), "4205407");
  EXPECT_TRUE(Vivos(kSaisra, 2).empty() && Vivos(kSaisrd, 2).empty());
  const auto soc = Vivos(kSaisoc, 1);
  ASSERT_EQ(soc.size(), 2u);
  EXPECT_EQ(txt(soc[0], 6, 50), "AUT-1");
  EXPECT_EQ(txt(soc[0], 56, 50), "PASSE");
  EXPECT_EQ(txt(soc[0], 106, 10), "101500");
  EXPECT_DOUBLE_EQ(f64(soc[0], 116), 21.5);
  EXPECT_EQ(u32(soc[0], 124), 3u);
  EXPECT_DOUBLE_EQ(f64(soc[0], 128), 10.5);
  EXPECT_DOUBLE_EQ(f64(soc[0], 136), 9.5);
  EXPECT_EQ(txt(soc[0], 144, 50), "Motorista");
  EXPECT_EQ(txt(soc[0], 194, 98), "12345678909");
  EXPECT_EQ(txt(soc[1], 6, 50), "AUT-2");
  EXPECT_DOUBLE_EQ(f64(soc[1], 116), 0);

  // Again with the same records: replaced, not added to.
  ASSERT_EQ(Escriturar(venda(1, "10", informacoes())), resultado::kGravado);
  EXPECT_EQ(Vivos(kSaisic).size(), 2u);
  EXPECT_EQ(Vivos(kSaisrd).size(), 3u);
  EXPECT_EQ(Vivos(kSaisoc).size(), 2u);
  // Without them: the information and all it refers to go; the fuel rows stay.
  ASSERT_EQ(Escriturar(venda(1)), resultado::kGravado);
  for (const Tabela* t : {&kSaisic, &kSaisra, &kSaisrb, &kSaisrc, &kSaisrd, &kSaisre})
    EXPECT_TRUE(Vivos(*t).empty()) << t->arquivo;
  EXPECT_EQ(Vivos(kSaisoc, 1).size(), 2u);
}

TEST_F(LancamentoVendaSped, DetalhesDoItemSobONumeroDoSeuRegistro) {
  // Another sale's item first: the details go under item record 2.
  ASSERT_EQ(Escriturar(venda(1, "99")), resultado::kGravado);
  ASSERT_EQ(Escriturar(venda(2, "10", {}, detalhesItem())), resultado::kGravado);
  const auto dim = Vivos(kSaidim, 2);
  ASSERT_EQ(dim.size(), 1u);
  EXPECT_EQ(txt(dim[0], 6, 30), "L1");
  EXPECT_EQ(u32(dim[0], 36), 2u);  // 2,999 truncated
  EXPECT_EQ(u32(dim[0], 40), 20230101u);
  EXPECT_EQ(static_cast<int32_t>(u32(dim[0], 44)), -99);
  EXPECT_EQ(u8(dim[0], 48), 1);
  EXPECT_EQ(u8(dim[0], 49), 2);
  EXPECT_DOUBLE_EQ(f64(dim[0], 50), 9.9);
  const auto dia = Vivos(kSaidia, 2);
  ASSERT_EQ(dia.size(), 1u);
  EXPECT_EQ(u8(dia[0], 6), 1);
  EXPECT_EQ(txt(dia[0], 7, 30), "ARMA-1");
  const std::string memo = lerArquivo(Pasta() + "SAIDIA23.PM");
  const uint32_t offset = u32(dia[0], 37);
  ASSERT_LT(offset, memo.size());
  EXPECT_EQ(memo.substr(offset, 10), "#Revolver#");
  const auto div = Vivos(kSaidiv, 2);
  ASSERT_EQ(div.size(), 1u);
  EXPECT_EQ(u8(div[0], 6), 2);
  EXPECT_EQ(txt(div[0], 7, 20), "12345678000195");
  EXPECT_EQ(txt(div[0], 27, 5), "SC");
  EXPECT_EQ(txt(div[0], 32, 95), "CH-1");
  const auto aji = Vivos(kSaiaji, 2);
  ASSERT_EQ(aji.size(), 2u);
  EXPECT_EQ(u32(aji[0], 6), 2u);  // the master
  EXPECT_EQ(txt(aji[0], 10, 15), "SC10000001");
  EXPECT_FLOAT_EQ(f32(aji[0], 25), 2.0f);
  EXPECT_FLOAT_EQ(f32(aji[0], 29), 7.0f);
  // A destination base alone puts all three destination values in place.
  EXPECT_DOUBLE_EQ(f64(aji[0], 35), 100);
  EXPECT_FLOAT_EQ(f32(aji[0], 43), 0.0f);
  EXPECT_DOUBLE_EQ(f64(aji[0], 47), 0);
  EXPECT_EQ(txt(aji[0], 55, 36), std::string(35, 'J'));
  EXPECT_EQ(aji[0][90], 0);
  EXPECT_EQ(u32(aji[0], 91), 4236u);
  EXPECT_EQ(u32(aji[0], 96), 4101u);
  EXPECT_EQ(u32(aji[0], 100), 4102u);
  EXPECT_DOUBLE_EQ(f64(aji[0], 105), 3);
  EXPECT_DOUBLE_EQ(f64(aji[0], 113), 4);
  EXPECT_EQ(u32(aji[0], 121), 4232u);
  EXPECT_DOUBLE_EQ(f64(aji[0], 125), 1);
  // None above the tolerance: the adjustment's own values stay.
  EXPECT_DOUBLE_EQ(f64(aji[1], 35), 40);
  EXPECT_FLOAT_EQ(f32(aji[1], 43), 7.0f);
  EXPECT_DOUBLE_EQ(f64(aji[1], 47), 2.8);
  // Every C176 of the item: the two of its details, then the one of every sale.
  const auto st = Vivos(kSajist, 2);
  ASSERT_EQ(st.size(), 3u);
  EXPECT_EQ(u32(st[0], 6), 2u);
  EXPECT_EQ(txt(st[0], 10, 45), std::string(44, '4'));
  EXPECT_EQ(u16(st[0], 55), 3);
  EXPECT_DOUBLE_EQ(f64(st[0], 57), 1.5);
  EXPECT_FLOAT_EQ(f32(st[0], 65), 18.0f);
  EXPECT_DOUBLE_EQ(f64(st[0], 89), 2.25);
  EXPECT_EQ(u8(st[0], 97), 1);
  EXPECT_EQ(u8(st[0], 98), 2);
  EXPECT_NE(u32(st[0], 144), 0u);
  EXPECT_EQ(u32(st[1], 144), 0u);  // no 0150 of that code
  EXPECT_EQ(txt(st[0], 148, 10), "9");
  EXPECT_EQ(u32(st[0], 158), 456u);
  EXPECT_EQ(u16(st[0], 162), 4);
  EXPECT_EQ(u8(st[0], 164), 1);
  EXPECT_EQ(txt(st[0], 165, 43), "DA-7");
  EXPECT_DOUBLE_EQ(f64(st[0], 208), 0.75);
  for (size_t p = 216; p < 511; ++p) EXPECT_EQ(st[0][p], 0) << p;
  // The rebate from 0,0099 on: the first item's, not the second's 0,0098.
  const auto ov = Vivos(kSaiov, 2);
  ASSERT_EQ(ov.size(), 1u);
  EXPECT_EQ(u32(ov[0], 6), 2u);
  EXPECT_DOUBLE_EQ(f64(ov[0], 64), 0.0099);
  EXPECT_TRUE(Vivos(kSaiov, 3).empty());
  // The second item has none of them.
  for (const Tabela* t : {&kSaidim, &kSaidia, &kSaidiv, &kSaiaji, &kSajist}) EXPECT_TRUE(Vivos(*t, 3).empty()) << t->arquivo;

  // Again, the item in its old slot without its details: they all go, and
  // no index keeps an entry of them.
  ASSERT_EQ(Escriturar(venda(2)), resultado::kGravado);
  EXPECT_EQ(Item(0).GetNumeroRegistro(), 2);
  EXPECT_EQ(Vivos(kSajist, 2).size(), 1u);  // the venda's own C176 only
  EXPECT_EQ(Vivos(kSaiov, 2).size(), 1u);
  for (const Tabela* t : {&kSaidim, &kSaidia, &kSaidiv, &kSaiaji}) {
    EXPECT_TRUE(Vivos(*t).empty()) << t->arquivo;
    const std::string nome = t->arquivo;
    EXPECT_TRUE(Entradas(nome.substr(0, nome.find('.')) + ".P01").empty()) << t->arquivo;
  }
}

TEST_F(LancamentoVendaSped, ObservacoesDifalEIpiDevolvido) {
  const std::string observacao75 = std::string(70, 'O') + "PQRST";
  Linhas linhas = venda(1, "10", {linha(kLeiauteQVC101, {{"VL_ICMS_UF_REM", "5,00"}})}, {},
                        {{"DEVOLUCAO_IPI", "7,25"}});
  linhas.insert(linhas.begin() + 1, linha(kLeiauteQV0460, {{"COD_OBS", "O1"}, {"TXT", observacao75}}));
  linhas.insert(linhas.begin() + 1, linha(kLeiauteQV0460, {{"COD_OBS", "O2"}, {"TXT", std::string(70, 'S')}}));
  linhas.insert(linhas.end() - 1, linha(kLeiauteQVC195, {{"COD_OBS", "O1"}, {"TXT_COMPL", "ABC"}}));
  linhas.insert(linhas.end() - 1, linha(kLeiauteQVC195, {{"COD_OBS", "O2"}, {"TXT_COMPL", "DEF"}}));
  ASSERT_EQ(Escriturar(linhas), resultado::kGravado);

  const Tabela saisol{"SAISOL23.PD", 107}, sidif{"SIDIF23.PD", 126}, saiapc{"SAIAPC23.PD", 435};
  std::vector<std::vector<uint8_t>> obs;
  for (auto& r : Vivos(saisol))
    if (u32(r, 6) == 1) obs.push_back(r);
  ASSERT_EQ(obs.size(), 2u);
  const std::string memo = lerArquivo(Pasta() + "SAISOL23.PM");
  const struct {
    uint32_t numero;
    const char* resto;
  } esperados[] = {{1, "#PQRST ABC#"}, {2, "#DEF#"}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(obs[i][0], '*');
    EXPECT_EQ(obs[i][106], '*');
    EXPECT_EQ(u32(obs[i], 2), esperados[i].numero);
    EXPECT_NE(u32(obs[i], 10), 0u);
    const uint32_t p = u32(obs[i], 14);
    ASSERT_LT(p, memo.size());
    EXPECT_EQ(memo.substr(p, std::strlen(esperados[i].resto)), esperados[i].resto);
  }
  EXPECT_NE(u32(obs[0], 10), u32(obs[1], 10));

  // Only the sender's share: the DIFAL record is written.
  const auto difal = Vivos(sidif, 1);
  ASSERT_EQ(difal.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(difal[0], 30), 5);
  EXPECT_DOUBLE_EQ(f64(difal[0], 18), 0);
  EXPECT_EQ(u32(difal[0], 58), 4101u);
  EXPECT_EQ(u32(difal[0], 62), 4102u);
  const auto apc = Vivos(saiapc, 1);
  ASSERT_EQ(apc.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(apc[0], 248), 7.25);

  // Again without them: the observations and the DIFAL record go, and the
  // PIS/COFINS record stays the one record of the booking.
  ASSERT_EQ(Escriturar(venda(1)), resultado::kGravado);
  EXPECT_TRUE(Vivos(saisol).empty());
  EXPECT_TRUE(Vivos(sidif).empty());
  EXPECT_TRUE(Entradas("SIDIF23.P01").empty());
  const auto depois = Vivos(saiapc, 1);
  ASSERT_EQ(depois.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(depois[0], 248), 0);
}

TEST_F(LancamentoVendaSped, TabelaOcupadaNaoGravaNadaEFechaTodas) {
  {
    // KESH holds the first own table: none after it is opened, nothing written.
    TPersistenciaDetLancamentoComum kesh(Pasta(), "SAISIC23", 128);
    ASSERT_TRUE(kesh.Abrir(TPersistencia::kModoLeituraEscrita));
    EXPECT_EQ(Escriturar(venda(1)), resultado::kTabelasNaoAbertas);
  }
  EXPECT_TRUE(Vivos(Tabela{"SAIMV23.PD", leiaute_saimv::kTamanho}).empty());
  for (const char* arquivo : {"SAISRA23.PD", "SAIDS23.PD", "SAIAJT23.PD"})
    EXPECT_FALSE(std::filesystem::exists(Pasta() + arquivo)) << arquivo;
  // Every table was released: the next booking opens them all.
  EXPECT_EQ(Escriturar(venda(1)), resultado::kGravado);
  EXPECT_EQ(Vivos(kSaids, 1).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(Pasta() + "SAISRA23.PD"));  // opening creates the file
}

TEST_F(LancamentoVendaSped, LocaisDeColetaEEntregaDeCadaInformacao) {
  auto c115 = [](const std::string& carga, const std::string& municipioColeta, const std::string& municipioEntrega) {
    return linha(kLeiauteQVC115, {{"IND_CARGA", carga}, {"CNPJ_COL", "12345678000195"}, {"IE_COL", "IE1COLETA"},
                                  {"CPF_COL", "123456789012345678"}, {"COD_MUN_COL", municipioColeta},
                                  {"CNPJ_ENTG", "98765432000198"}, {"IE_ENTG", "IE2ENTREGA"},
                                  {"CPF_ENTG", "98765432100"}, {"COD_MUN_ENTG", municipioEntrega}});
  };
  const Linhas informacoes = {linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "A"}}),
                              c115("2", "0004106902", "4205407"), c115("9", "", "0042"),
                              linha(kLeiauteQVC110, {{"COD_INF", "I2"}, {"TXT_COMPL", "B"}}),
                              c115("0", "4205407", "4106902")};
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(Escriturar(venda(1, "10", informacoes)), resultado::kGravado);
    // The informations get new numbers on each booking: their places, not the numbers, are kept.
    const auto sic = Vivos(kSaisic);
    ASSERT_EQ(sic.size(), 2u);
    const struct {
      size_t pai;
      uint8_t carga;
      const char *coleta, *entrega;
    } esperados[] = {{0, 2, "4106902", "4205407"}, {0, 9, "0", "42"}, {1, 0, "4205407", "4106902"}};
    const auto sre = Vivos(kSaisre);
    ASSERT_EQ(sre.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const auto& r = sre[i];
      EXPECT_EQ(r[0], '*');
      EXPECT_EQ(r[255], '*');
      EXPECT_EQ(u32(r, 2), u32(sic[esperados[i].pai], 2));
      EXPECT_EQ(u8(r, 6), esperados[i].carga);
      EXPECT_EQ(txt(r, 7, 20), "12345678000195");
      EXPECT_EQ(std::string(r.begin() + 27, r.begin() + 44), "12345678901234567");  // cut, no NUL
      EXPECT_EQ(txt(r, 44, 20), "IE1COLETA");
      EXPECT_EQ(txt(r, 64, 10), esperados[i].coleta);
      EXPECT_EQ(txt(r, 74, 20), "98765432000198");
      EXPECT_EQ(txt(r, 94, 17), "98765432100");
      EXPECT_EQ(txt(r, 111, 20), "IE2ENTREGA");
      EXPECT_EQ(txt(r, 131, 124), esperados[i].entrega);
    }
  }
}

// Company data that tracks changed files in its own CHKFILE table.
class CacheTeste : public IDadosCache {
 public:
  std::string pasta;
  std::unique_ptr<TPersistenciaCheckArquivo> check;
  std::string GetPastaEmpresa() const override { return pasta; }
  int32_t GetPeriodo() const override { return 202301; }
  int32_t GetCodigoEmpresa() const override { return 12; }
  int32_t GetCodigoMatriz() const override { return 0; }
  TPersistenciaCheckArquivo* GetCheckArquivo() const override { return check.get(); }
  TPersistenciaCheckArquivo* GetCheckArquivoMatriz() const override { return nullptr; }
};

class DadosRastreados : public DadosSped {
 public:
  CacheTeste* cache = nullptr;
  IDadosCache* GetDadosCache() override { return cache; }
};

TEST_F(LancamentoVendaSped, SoAsTabelasRastreadasRegistramSuaMudanca) {
  CacheTeste cache;
  cache.pasta = Pasta();
  const std::string cchs = Pasta() + "CCHS/";
  std::filesystem::create_directories(cchs);
  gravarArquivo(cchs + "CHKFILE.PD", "");
  cache.check = std::make_unique<TPersistenciaCheckArquivo>(cchs);
  cache.check->LimparRegistro();
  ASSERT_TRUE(cache.check->Abrir(TPersistencia::kModoLeituraEscrita));
  DadosRastreados rastreados;
  static_cast<DadosSped&>(rastreados) = dados;
  rastreados.cache = &cache;

  auto registrados = [&] {
    std::set<std::string> nomes;
    const std::string d = lerArquivo(cchs + "CHKFILE.PD");
    for (size_t p = 0; p + 284 <= d.size(); p += 284) {
      const std::string nome = d.substr(p + 2, d.find('\0', p + 2) - (p + 2));
      nomes.insert(nome.substr(nome.find('\\') + 1));
    }
    return nomes;
  };
  const char* rastreadas[] = {"SAISOC", "SAIDGR", "SAIDS", "SAIDIM", "SAIDIA", "SAIDIV", "SAIAJI",
                              "SAJIST", "SAISET", "SAISTC", "SIDIF", "SAIOV"};
  const char* livres[] = {"SAISIC", "SAISRA", "SAISRB", "SAISRC", "SAISRD", "SAISRE", "SAISOL",
                          "SAISBR", "SAISTR", "SAISTM", "SAISTF", "SAISMD", "SAIAJT"};
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    cenario = std::make_unique<CenarioDocumento>(venda(1));
    cenario->dados.periodo = "202301";
    documento = cenario->Ler<TDocumentoSaidaSped>();
    {
      TLancamentoSaidaSped l(documento.get(), &rastreados);
      ASSERT_EQ(escriturar(l), resultado::kGravado);
    }
    const auto nomes = registrados();
    for (const char* t : rastreadas) EXPECT_EQ(nomes.count(std::string(t) + "23.PD"), 1u) << t;
    for (const char* t : livres) EXPECT_EQ(nomes.count(std::string(t) + "23.PD"), 0u) << t;
  }
  EXPECT_EQ(Vivos(kSaids, 1).size(), 1u);
}

}  // namespace
