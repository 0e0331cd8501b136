// What the tests of the SPED sales booking share: the company data with its
// base folder, a sale of a few items over a small family file, the records'
// fields read back, the tables' record sizes, the complementary informations,
// and the fixture that books a sale.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApoioLancamento.h"
#include "TDocumentoSaidaSped1.h"
#include "TItemSped1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"

namespace apoio_venda_sped {

using namespace apoio_lancamento;

// The company data of a sale: the settable values of DadosTeste plus the base folder, which the
// fixture places below the company folder.
class DadosSped : public DadosTeste {
 public:
  std::string pastaBase;
  std::string GetPastaBase() const override { return pastaBase; }
};

using Linhas = std::vector<std::string>;

// Builds an item line by field name, with `mudancas` laid over the defaults: the third item of a
// sale passes IND_MOV "1" in place of "0". The default amounts agree with each other, 17% and 5%
// of a base of 100,00 giving 17,00 and 5,00, but nothing is recalculated, so a test that changes a
// base or a rate must change the tax as well.
inline std::string c170(const std::string& numero, const std::string& codigo, const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170,
               comValores({{"NUM_ITEM", numero}, {"COD_ITEM", codigo}, {"QTD", "2"}, {"UNID", "UN"},
                           {"VL_ITEM", "100,00"}, {"VL_DESC", "1,25"}, {"IND_MOV", "0"}, {"CST_ICMS", "010"},
                           {"CFOP", "5102"}, {"COD_NAT", "NATUREZA-LONGA"}, {"VL_BC_ICMS", "100,00"},
                           {"ALIQ_ICMS", "17,00"}, {"VL_ICMS", "17,00"}, {"CST_IPI", "50"}, {"ALIQ_IPI", "5,00"},
                           {"VL_IPI", "5,00"}, {"ENQ_PIS_COFINS", "01"}, {"TIP_PROD_PIS_COFINS", "3"}},
                          mudancas));
}

// A sale under number `numero` of `itens` items (0 to 3). The first item
// carries a 40-character complement, its last entry (C176) and its ST
// complement (C179); the second has no number of its own.
inline Linhas venda(int itens, const std::string& numero = "10", const Linhas& filhos = {}, const Linhas& doItem = {},
             const TValoresLinha& mestre = {}) {
  // The order of the lines carries the structure, since a SPED register belongs to the nearest
  // parent above it: participants, unit and products come first so that the sale can refer to P1,
  // F1, A1 and B1, then the C100 with `mestre` laid over its defaults.
  Linhas l = {linha0000(), linha0150("P1", "12345678000195"), linha0150("F1", "98765432000198"),
              linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}}),
              linha(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto A1"}, {"UNID_INV", "UN"},
                                     {"TIPO_ITEM", "00"}}),
              linha(kLeiauteQV0200, {{"COD_ITEM", "B1"}, {"DESCR_ITEM", "Produto B1"}, {"UNID_INV", "UN"},
                                     {"TIPO_ITEM", "00"}}),
              linha(kLeiauteQVC100,
                    comValores({{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                                {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", numero}, {"DT_DOC", "04012023"},
                                {"DT_E_S", "05012023"}, {"VL_DOC", "300,00"}, {"HIST_IDE", "1"}, {"CFOP", "5102"}},
                               mestre))};
  // Before the first item, so these registers are children of the sale itself and not of an item.
  l.insert(l.end(), filhos.begin(), filhos.end());
  for (int i = 1; i <= itens; ++i) {
    if (i == 1) {
      l.push_back(c170("1", "A1", {{"DESCR_COMPL", std::string(40, 'D')}, {"VL_ABAT_NT", "0,0099"}}));
      // Between the first C170 and its C176, so these lines belong to item 1. With `itens` 0 they
      // are left out.
      l.insert(l.end(), doItem.begin(), doItem.end());
      l.push_back(linha(kLeiauteQVC176, {{"COD_MOD_ULT_E", "55"}, {"NUM_DOC_ULT_E", "321"}, {"SER_ULT_E", "7"},
                                         {"DT_ULT_E", "02012023"}, {"COD_PART_ULT_E", "F1"},
                                         {"QUANT_ULT_E", "3,5"}, {"VL_UNIT_ULT_E", "4,25"},
                                         {"VL_UNIT_BC_ST", "6,5"}}));
      l.push_back(linha(kLeiauteQVC179, {{"BC_ST_ORIG_DEST", "100,00"}, {"ICMS_ST_REP", "2,00"},
                                         {"ICMS_ST_COMPL", "3,00"}, {"BC_RET", "4,00"}, {"ICMS_RET", "5,00"}}));
    } else {
      // Item 2 has an empty NUM_ITEM while item 3 says "3", so a sale of three items mixes given
      // and absent numbers. Both refer to B1.
      l.push_back(c170(i == 2 ? "" : std::to_string(i), "B1", {{"IND_MOV", "1"}, {"VL_ABAT_NT", "0,0098"}}));
    }
  }
  l.push_back("|9999|30|");
  return l;
}

// The readers below take `p` as a byte offset from the start of the record, counted from 0: u8(r,
// 1) is the byte that is zero in a live record, and u32(r, 2) covers bytes 2 to 5.
inline uint8_t u8(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU8(p); }
inline uint16_t u16(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU16(p); }
inline uint32_t u32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU32(p); }
inline double f64(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerDouble(p); }
inline float f32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerFloat(p); }
inline std::string txt(const std::vector<uint8_t>& r, size_t p, size_t largura) {
  return TVisaoRegistro(r).LerTexto(p, largura);
}

// A record file and its record size in bytes. Record n is found by multiplying by the size, so a
// wrong size would misplace each record after the first and falsify the count.
struct Tabela {
  const char* arquivo;
  size_t tamanho;
};
// The 23 in the names is the year suffix that DadosTeste cuts from the fixture's period, 202301. A
// fixture for another year would need other names here.
inline const Tabela kSaidgr{"SAIDGR23.PD", 256}, kSaids{"SAIDS23.PD", 331}, kSaisic{"SAISIC23.PD", 128},
    kSaisra{"SAISRA23.PD", 128}, kSaisrb{"SAISRB23.PD", 256}, kSaisrc{"SAISRC23.PD", 128},
    kSaisrd{"SAISRD23.PD", 128}, kSaisre{"SAISRE23.PD", 256}, kSaisoc{"SAISOC23.PD", 293},
    kSaidim{"SAIDIM23.PD", 128}, kSaidia{"SAIDIA23.PD", 128}, kSaidiv{"SAIDIV23.PD", 128},
    kSaiaji{"SAIAJI23.PD", 253}, kSajist{"SAJIST23.PD", 512}, kSaiov{"SAIOV23.PD", 128};

// Two complementary informations, the first with one register of each kind
// and three coupons, the second with none; then two fuel operations.
inline Linhas informacoes() {
  // The C111 to C115 lines stand between the two C110, which makes them children of I1 and leaves
  // I2 without any. The C165 lines belong to the sale, so the whole list fits the `filhos` of
  // venda(). Sparse lines are part of the case: two coupons carry just a model, the second fuel
  // operation has no participant, and NENHUM is a participant that venda() does not declare.
  return {linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto A"}}),
          linha(kLeiauteQVC111, {{"NUM_PROC", "PROC-1"}, {"IND_PROC", "1"}}),
          linha(kLeiauteQVC112, {{"COD_DA", "0"}, {"UF", "SC"}, {"NUM_DA", std::string(30, 'N')},
                                 {"VL_DA", "5,50"}, {"DT_VCTO", "10012023"}}),
          linha(kLeiauteQVC113, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "NENHUM"}, {"COD_MOD", "55"},
                                 {"SER", "2"}, {"NUM_DOC", "77"}, {"DT_DOC", "02012023"}}),
          linha(kLeiauteQVC114, {{"COD_MOD", "2D"}, {"ECF_FAB", "FAB-9"}, {"ECF_CX", "3"}, {"NUM_DOC", "55"},
                                 {"DT_DOC", "03012023"}}),
          linha(kLeiauteQVC114, {{"COD_MOD", "2E"}}),
          linha(kLeiauteQVC114, {{"COD_MOD", "02"}}),
          linha(kLeiauteQVC115, {{"IND_CARGA", "1"}, {"CNPJ_COL", "12345678000195"}, {"IE_COL", "IE1"},
                                 {"CNPJ_ENTG", "98765432000198"}, {"COD_MUN_ENTG", "4205407"}}),
          linha(kLeiauteQVC110, {{"COD_INF", "I2"}, {"TXT_COMPL", "Texto B"}}),
          linha(kLeiauteQVC165, {{"COD_PART", "P1"}, {"COD_AUT", "AUT-1"}, {"NR_PASSE", "PASSE"}, {"HORA", "101500"},
                                 {"TEMPER", "21,5"}, {"QTD_VOL", "3"}, {"PESO_BRT", "10,5"}, {"PESO_LIQ", "9,5"},
                                 {"NOM_MOT", "Motorista"}, {"CPF", "12345678909"}}),
          linha(kLeiauteQVC165, {{"COD_AUT", "AUT-2"}})};
}

// Books a sale and reads it back: SetUp prepares the company, Escriturar parses and books the
// lines, then Vivos reads the records from disk and Item gives the parsed items to compare them
// with.
class LancamentoVendaSped : public TesteLancamento {
 protected:
  void SetUp() override {
    TesteLancamento::SetUp();
    // Set again because `dados` here hides the member of the same name in TesteLancamento, and the
    // base SetUp filled that other one.
    dados.pasta = Pasta();
    dados.periodo = 202301;
    dados.pastaBase = Pasta() + "Base/";
    // Creates one level, so the company folder must already exist; the base SetUp has to run
    // first.
    std::filesystem::create_directory(dados.pastaBase);
    // A reference, so the accounts land in the entry that GetLancamentoPadrao hands out. The four
    // numbers differ, so a record that took the wrong account shows it.
    TLancamentoPadrao& p = dados.padrao;
    p.SetContaCreditoSped(4101);
    p.SetContaDebitoSped(4102);
    p.SetContaDebitoSpedSaida(4232);
    p.SetContaCreditoSpedSaida(4236);
  }
  int32_t Escriturar(const Linhas& linhas) {
    cenario = std::make_unique<CenarioDocumento>(linhas);
    // The scenario has data of its own, apart from `dados`. It is filled before Ler reads the
    // document, and its period must stay equal to the one set in SetUp.
    cenario->dados.ajustesIcms = {"SC10000001", "SC10000002"};
    cenario->dados.periodo = "202301";
    documento = cenario->Ler<TDocumentoSaidaSped>();
    // The booking ends with this call, while the scenario and the document stay in the fixture for
    // the checks that follow.
    TLancamentoSaidaSped l(documento.get(), &dados);
    return escriturar(l);
  }
  // The live records of the table under master `pai` (any when -1), in file order.
  std::vector<std::vector<uint8_t>> Vivos(const Tabela& t, int64_t pai = -1) const {
    // `pai` is 64 bits wide so that -1 lies outside the unsigned 32-bit master numbers and the
    // comparison with u32 mixes no signs. The count is a whole division, so a partial record at
    // the end of the file is not read: 700 bytes of 256-byte records give 2.
    std::vector<std::vector<uint8_t>> r;
    for (size_t n = 1; n <= Quantidade(t.arquivo, t.tamanho); ++n) {
      auto registro = Registro(t.arquivo, t.tamanho, n);
      if (registro[1] == 0 && (pai < 0 || u32(registro, 2) == pai)) r.push_back(std::move(registro));
    }
    return r;
  }
  // Valid after Escriturar, for an index whose object is a TItemSped.
  TItemSped& Item(int i) const { return *dynamic_cast<TItemSped*>(documento->GetItens()->Objects(i)); }
  // Hides the `dados` of TesteLancamento: the inherited Abrir would still use the base one.
  DadosSped dados;
  std::unique_ptr<CenarioDocumento> cenario;
  // Declared after the scenario so that it is destroyed first, while the scenario it was read from
  // still exists.
  std::unique_ptr<TDocumentoSaidaSped> documento;
};

}  // namespace apoio_venda_sped

using namespace apoio_venda_sped;
