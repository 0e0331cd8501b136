// The SPED purchase booking over a purchase read by the real readers from a
// small family file: every SPED table read back at its offsets from disk, the
// rebooking that reuses the old item slots and replaces every detail, and the
// exclusion that leaves no detail behind and no index pointing at one.
#include <filesystem>
#include <map>

#include "ApoioLancamento.h"
#include "TDocumentoEntradaSped1.h"
#include "TLancamentoEntradaSped1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"

namespace {

using namespace apoio_lancamento;

// The company data with its ICMS adjustment table and a shared folder of its own.
class DadosSped : public DadosTeste {
 public:
  std::string pastaBase;
  std::map<std::string, uint8_t> ajustes;
  std::string GetPastaBase() const override { return pastaBase; }
  uint8_t TipoAjusteIcms(const std::string& codigo) const override {
    auto it = ajustes.find(codigo);
    return it == ajustes.end() ? 98 : it->second;
  }
};

const std::string kObservacao90 = std::string(70, 'O') + std::string(20, 'P');

std::string c170(const std::string& numero, const std::string& codigo, const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC170,
               comValores({{"NUM_ITEM", numero}, {"COD_ITEM", codigo}, {"QTD", "2"}, {"UNID", "UN"},
                           {"VL_ITEM", "100,00"}, {"IND_MOV", "0"}, {"CST_ICMS", "000"}, {"CFOP", "2102"},
                           {"CST_PIS", "50"}, {"ENQ_PIS_COFINS", "01"}, {"TIP_PROD_PIS_COFINS", "3"}},
                          mudancas));
}

// A purchase of `itens` items (1 to 4) under number `numero`. The first item
// carries its unit conversion, a fuel tank, a medicine, a vehicle, an ICMS
// adjustment and its other values; the document two C110, a C120, a C195.
std::vector<std::string> compra(int itens, const std::string& numero = "10", bool detalhes = true) {
  std::vector<std::string> l = {
      linha0000(), linha0150("P1", "12345678000195"), linha0150("P2", "98765432000198"),
      linha(kLeiauteQV0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}}),
      linha(kLeiauteQV0190, {{"UNID", "CX"}, {"DESCR", "Caixa"}}),
      linha(kLeiauteQV0200, {{"COD_ITEM", "A1"}, {"DESCR_ITEM", "Produto A1"}, {"UNID_INV", "UN"}, {"TIPO_ITEM", "00"}}),
      linha(kLeiauteQV0220, {{"UNID_CONV", "CX"}, {"FAT_CONV", "12,000000"}, {"COD_BARRA", "17891234567892"}}),
      linha(kLeiauteQV0200, {{"COD_ITEM", "B1"}, {"DESCR_ITEM", "Produto B1"}, {"UNID_INV", "UN"}, {"TIPO_ITEM", "00"}}),
      linha(kLeiauteQV0460, {{"COD_OBS", "O1"}, {"TXT", kObservacao90}}),
      linha(kLeiauteQVC100, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"}, {"COD_MOD", "55"},
                             {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", numero}, {"DT_DOC", "04012023"},
                             {"DT_E_S", "05012023"}, {"VL_DOC", "100,00"}, {"HIST_IDE", "1"}, {"CFOP", "2102"},
                             {"DEVOLUCAO_IPI", "7,25"}})};
  if (detalhes) {
    for (const std::string& s :
         {linha(kLeiauteQVC110, {{"COD_INF", "I1"}, {"TXT_COMPL", "Texto A"}}),
          linha(kLeiauteQVC111, {{"NUM_PROC", "PROC-1"}, {"IND_PROC", "X"}}),  // not a number: 0
          linha(kLeiauteQVC112, {{"COD_DA", "1"}, {"UF", "SC"}, {"NUM_DA", "DA-1"}, {"VL_DA", "5,50"},
                                 {"DT_VCTO", "10012023"}}),
          linha(kLeiauteQVC113, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P2"}, {"COD_MOD", "55"},
                                 {"SER", "2"}, {"NUM_DOC", "77"}, {"DT_DOC", "02012023"}}),
          linha(kLeiauteQVC113, {{"IND_OPER", "1"}, {"COD_PART", "NENHUM"}, {"NUM_DOC", "78"}}),
          linha(kLeiauteQVC110, {{"COD_INF", "I2"}, {"TXT_COMPL", "Texto B"}}),
          linha(kLeiauteQVC114, {{"COD_MOD", "2E"}, {"ECF_FAB", "FAB-9"}, {"ECF_CX", "3"}, {"NUM_DOC", "55"},
                                 {"DT_DOC", "03012023"}}),
          linha(kLeiauteQVC120, {{"COD_DOC_IMP", "1"}, {"NUM_DOC_IMP", "DI-1"}, {"PIS_IMP", "1,10"},
                                 {"COFINS_IMP", "2,20"}, {"VLR_BC_PIS_COFINS", "100,00"},
                                 {"DT_PGTO_PIS_COFINS", "06012023"}})})
      l.push_back(s);
  }
  for (int i = 1; i <= itens; ++i) {
    const std::string n = std::to_string(i);
    if (i == 1) {
      l.push_back(c170("1", "A1", {{"UNID", "CX"}, {"DESCR_COMPL", std::string(45, 'D')}, {"CST_PIS", "70"},
                                   {"VL_ABAT_NT", detalhes ? "0,0099" : "0"}}));
      if (!detalhes) continue;
      l.push_back(linha(kLeiauteQVC171, {{"NUM_TANQUE", "T1"}, {"QTDE", "2,5"}}));
      l.push_back(linha(kLeiauteQVC173, {{"LOTE_MED", "L1"}, {"QTD_ITEM", "12,75"}, {"DT_FAB", "01012023"},
                                         {"IND_MED", "1"}, {"TP_PROD", "2"}}));
      l.push_back(linha(kLeiauteQVC175, {{"IND_VEIC_OPER", "1"}, {"CNPJ", "12345678000195"}, {"UF", "SC"},
                                         {"CHASSI_VEIC", "CH-1"}}));
      l.push_back(linha(kLeiauteQVC197, {{"COD_AJ", "SC10000001"}, {"DESCR_COMPL_AJ", std::string(40, 'J')},
                                         {"COD_ITEM", "A1"}, {"VL_BC_ICMS", "50,00"}, {"ALIQ_ICMS", "12,00"},
                                         {"VL_ICMS", "6,00"}, {"VL_OUTROS", "1,00"}, {"VL_BC_ICMS_DEST", "0"},
                                         {"ALIQ_INT_DEST", "18,00"}, {"VL_ICMS_DEST", "0"}}));
      // A code the company's adjustment table does not know; no destination value.
      l.push_back(linha(kLeiauteQVC197, {{"COD_AJ", "XX99"}, {"COD_ITEM", "A1"}, {"VL_BC_ICMS", "40,00"},
                                         {"ALIQ_ICMS", "7,00"}, {"VL_ICMS", "2,80"}, {"VL_BC_ICMS_DEST", "0,0099"}}));
    } else {
      // The second item has no number of its own: it takes its place in the list.
      l.push_back(c170(i == 2 ? "" : n, "B1", {{"IND_MOV", "1"}}));
    }
  }
  if (detalhes) l.push_back(linha(kLeiauteQVC195, {{"COD_OBS", "O1"}, {"TXT_COMPL", "ABC"}}));
  l.push_back("|9999|30|");
  return l;
}

// The purchase of compra(3) with its master marked for exclusion.
std::vector<std::string> exclusaoDaCompra() {
  std::vector<std::string> exclusao = compra(3);
  for (std::string& l : exclusao)
    if (l.rfind("|C100|", 0) == 0) l = linha(kLeiauteQVC100, {{"IND_OPER", "0"}, {"IND_EMIT", "1"}, {"COD_PART", "P1"},
                                                             {"COD_MOD", "55"}, {"COD_SIT", "00"}, {"SER", "1"},
                                                             {"NUM_DOC", "10"}, {"DT_DOC", "04012023"},
                                                             {"DT_E_S", "05012023"}, {"VL_DOC", "100,00"},
                                                             {"HIST_IDE", "1"}, {"CFOP", "2102"}, {"EXCL_DOC", "1"}});
  return exclusao;
}

uint8_t u8(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU8(p); }
uint16_t u16(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU16(p); }
uint32_t u32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU32(p); }
double f64(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerDouble(p); }
float f32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerFloat(p); }
std::string txt(const std::vector<uint8_t>& r, size_t p, size_t largura) { return TVisaoRegistro(r).LerTexto(p, largura); }

struct Tabela {
  const char* arquivo;
  size_t tamanho;
  size_t chave;  // offset of the u32 parent number
};
// The SPED detail tables of a purchase of 2023.
const Tabela kEntsic{"ENTSIC23.PD", 128, 6}, kEntsra{"ENTSRA23.PD", 128, 2}, kEntsrb{"ENTSRB23.PD", 256, 2},
    kEntsrc{"ENTSRC23.PD", 128, 2}, kEntsrd{"ENTSRD23.PD", 128, 2}, kEntsoi{"ENTSOI23.PD", 128, 2},
    kEntds{"ENTDS23.PD", 328, 2}, kEntdcb{"ENTDCB23.PD", 128, 2}, kEntdim{"ENTDIM23.PD", 128, 2},
    kEntdiv{"ENTDIV23.PD", 128, 2}, kEntaji{"ENTAJI23.PD", 253, 2}, kEntsol{"ENTSOL23.PD", 107, 6},
    kEntstr{"ENTSTR23.PD", 653, 2}, kEntovn{"ENTOVN23.PD", 128, 2};

class LancamentoCompraSped : public TesteLancamento {
 protected:
  void SetUp() override {
    TesteLancamento::SetUp();
    dados.pasta = Pasta();
    dados.periodo = 202301;
    dados.pastaBase = Pasta() + "Base/";
    std::filesystem::create_directory(dados.pastaBase);
    dados.ajustes = {{"SC10000001", 0}};
    TLancamentoPadrao& p = dados.padrao;
    p.SetContaCreditoSped(4101);
    p.SetContaDebitoSped(4102);
    p.SetContaDebitoAjusteTipo0(4201);
    p.SetContaCreditoAjusteTipo0(4202);
  }
  // Reads the file and books it through the documents' booking step.
  int32_t Escriturar(const std::vector<std::string>& linhas) {
    cenario = std::make_unique<CenarioDocumento>(linhas);
    cenario->dados.ajustesIcms = {"SC10000001", "XX99"};
    documento = cenario->Ler<TDocumentoEntradaSped>();
    TLancamentoEntradaSped l(documento.get(), &dados);
    return escriturar(l);
  }
  std::vector<std::vector<uint8_t>> Vivos(const Tabela& t, int64_t pai = -1) const {
    std::vector<std::vector<uint8_t>> r;
    for (size_t n = 1; n <= Quantidade(t.arquivo, t.tamanho); ++n) {
      auto registro = Registro(t.arquivo, t.tamanho, n);
      if (registro[1] == 0 && (pai < 0 || u32(registro, t.chave) == pai)) r.push_back(std::move(registro));
    }
    return r;
  }
  // The entries of the table's index file n: each a live record's, one for each.
  void ConferirIndice(const Tabela& t, int n = 1) const {
    const std::string arquivo = t.arquivo;
    const auto entradas = Entradas(arquivo.substr(0, arquivo.find('.')) + ".P0" + std::to_string(n));
    EXPECT_EQ(entradas.size(), Vivos(t).size()) << t.arquivo;
    for (uint32_t e : entradas) {
      const auto r = Registro(t.arquivo, t.tamanho, e + 1);
      EXPECT_TRUE(!r.empty() && r[1] == 0) << t.arquivo << " entry " << e;
    }
  }
  // Every record file of the company and the shared folders goes.
  void LimparTabelas() const {
    for (const std::string& pasta : {Pasta(), dados.pastaBase})
      for (const auto& e : std::filesystem::directory_iterator(pasta))
        if (e.is_regular_file()) std::filesystem::remove(e.path());
  }
  std::string Memo(const std::string& arquivo, uint32_t posicao) const {
    const std::string m = lerArquivo(Pasta() + arquivo);
    if (posicao >= m.size() || m[posicao] != '#') return "?";
    return m.substr(posicao + 1, m.find('#', posicao + 1) - posicao - 1);
  }
  DadosSped dados;  // in place of the base's: the SPED booking reads more
  std::unique_ptr<CenarioDocumento> cenario;
  std::unique_ptr<TDocumentoEntradaSped> documento;
};

TEST_F(LancamentoCompraSped, PrimeiroLancamentoGravaCadaTabelaNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(compra(3)), resultado::kGravado);
  // The master's SPED values and the PIS/COFINS record's IPI return.
  const auto mestre = Registro("ENTMV23.PD", 803, 1);
  EXPECT_EQ(u32(mestre, 454), 4101u);
  EXPECT_EQ(u32(mestre, 458), 4102u);
  const auto apc = Vivos(Tabela{"ENTAPC23.PD", 395, 2}, 1);
  ASSERT_EQ(apc.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(apc[0], 206), 7.25);

  // Items: three appended, numbered in order; the second took its place as number.
  const auto itens = Vivos(kEntds, 1);
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(u16(itens[1], 6), 2);
  EXPECT_EQ(txt(itens[0], 12, 31), std::string(30, 'D'));
  EXPECT_EQ(itens[0][42], 0);
  EXPECT_EQ(txt(itens[0], 43, 11), "CX");
  EXPECT_EQ(u8(itens[0], 78), 1);  // IND_MOV 0
  EXPECT_EQ(u8(itens[1], 78), 0);
  EXPECT_EQ(u32(itens[0], 79), 2102u);
  EXPECT_EQ(txt(itens[0], 93, 4), "000");
  EXPECT_EQ(u8(itens[0], 311), 0);  // CST 70
  EXPECT_EQ(u8(itens[0], 312), 0);
  EXPECT_EQ(u8(itens[1], 311), 50);
  EXPECT_EQ(u8(itens[1], 312), 50);
  for (size_t p = 177; p < 216; ++p) EXPECT_EQ(itens[0][p], 0) << p;
  const uint32_t produtoA1 = u32(itens[0], 8);
  EXPECT_NE(produtoA1, 0u);

  // The item's unit conversion.
  const auto fatores = Vivos(Tabela{"PSFTCV.PD", 128, 2});
  ASSERT_EQ(fatores.size(), 1u);
  EXPECT_EQ(u32(fatores[0], 2), produtoA1);
  EXPECT_EQ(txt(fatores[0], 6, 10), "CX");
  EXPECT_DOUBLE_EQ(f64(fatores[0], 16), 12.0);
  EXPECT_EQ(txt(fatores[0], 24, 103), "17891234567892");

  // The first item's details, each under the item record's number (1).
  const auto tanque = Vivos(kEntdcb, 1);
  ASSERT_EQ(tanque.size(), 1u);
  EXPECT_EQ(txt(tanque[0], 6, 30), "T1");
  EXPECT_DOUBLE_EQ(f64(tanque[0], 36), 2.5);
  const auto medicamento = Vivos(kEntdim, 1);
  ASSERT_EQ(medicamento.size(), 1u);
  EXPECT_EQ(u32(medicamento[0], 36), 12u);  // 12,75 truncated
  EXPECT_EQ(u32(medicamento[0], 40), 20230101u);
  EXPECT_EQ(static_cast<int32_t>(u32(medicamento[0], 44)), -99);
  EXPECT_EQ(u8(medicamento[0], 48), 1);
  EXPECT_EQ(u8(medicamento[0], 49), 2);
  const auto veiculo = Vivos(kEntdiv, 1);
  ASSERT_EQ(veiculo.size(), 1u);
  EXPECT_EQ(u8(veiculo[0], 6), 1);
  EXPECT_EQ(txt(veiculo[0], 32, 95), "CH-1");
  const auto ajuste = Vivos(kEntaji, 1);
  ASSERT_EQ(ajuste.size(), 2u);
  EXPECT_EQ(u32(ajuste[0], 6), 1u);
  EXPECT_EQ(txt(ajuste[0], 10, 15), "SC10000001");
  // One destination value above the tolerance: base, rate and value are the destination's.
  EXPECT_DOUBLE_EQ(f64(ajuste[0], 35), 0.0);
  EXPECT_FLOAT_EQ(f32(ajuste[0], 43), 18.0f);
  EXPECT_DOUBLE_EQ(f64(ajuste[0], 47), 0.0);
  EXPECT_EQ(txt(ajuste[0], 55, 36), std::string(35, 'J'));
  EXPECT_EQ(u32(ajuste[0], 96), 4202u);  // type 0: credit, then debit
  EXPECT_EQ(u32(ajuste[0], 100), 4201u);
  EXPECT_DOUBLE_EQ(f64(ajuste[0], 124), 1.0);
  // None above the tolerance: the adjustment's own base, rate and value; no account for an unknown code.
  EXPECT_DOUBLE_EQ(f64(ajuste[1], 35), 40.0);
  EXPECT_FLOAT_EQ(f32(ajuste[1], 43), 7.0f);
  EXPECT_DOUBLE_EQ(f64(ajuste[1], 47), 2.8);
  EXPECT_EQ(u32(ajuste[1], 96), 0u);
  EXPECT_EQ(u32(ajuste[1], 100), 0u);
  EXPECT_EQ(ajuste[1][56], 0);  // the record of each entry starts clean
  const auto outros = Vivos(kEntovn, 1);  // VL_ABAT_NT exactly at the tolerance
  ASSERT_EQ(outros.size(), 1u);
  EXPECT_EQ(u32(outros[0], 46), 1u);
  EXPECT_DOUBLE_EQ(f64(outros[0], 51), 0.0099);
  EXPECT_TRUE(Vivos(kEntovn, 2).empty());

  // Complementary information: consecutive own numbers, the referenced documents under them.
  const auto informacoes = Vivos(kEntsic, 1);
  ASSERT_EQ(informacoes.size(), 2u);
  const uint32_t n = u32(informacoes[0], 2);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(u32(informacoes[1], 2), n + 1);
  const auto processo = Vivos(kEntsra, n);
  ASSERT_EQ(processo.size(), 1u);
  EXPECT_EQ(u8(processo[0], 56), 0);
  EXPECT_EQ(txt(processo[0], 57, 70), "PROC-1");
  const auto arrecadacao = Vivos(kEntsrb, n);
  ASSERT_EQ(arrecadacao.size(), 1u);
  EXPECT_EQ(u32(arrecadacao[0], 100), 20230110u);
  EXPECT_EQ(u32(arrecadacao[0], 104), 0xFFFFFF9Du);  // empty DT_PGTO
  const auto fiscais = Vivos(kEntsrc, n);
  ASSERT_EQ(fiscais.size(), 2u);
  EXPECT_NE(u32(fiscais[0], 8), 0u);  // P2 registered as supplier
  EXPECT_EQ(u32(fiscais[1], 8), 0u);  // no 0150: code 0
  EXPECT_EQ(u32(fiscais[0], 36), 77u);
  EXPECT_EQ(u32(fiscais[0], 40), 20230102u);
  const auto cupons = Vivos(kEntsrd, n + 1);
  ASSERT_EQ(cupons.size(), 1u);
  EXPECT_EQ(u8(cupons[0], 6), 2);  // 2E
  EXPECT_EQ(u16(cupons[0], 37), 3);
  EXPECT_EQ(u32(cupons[0], 43), 20230103u);

  // Import: the one base and date in both pairs.
  const auto importacao = Vivos(kEntsoi, 1);
  ASSERT_EQ(importacao.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(importacao[0], 102), 100.0);
  EXPECT_DOUBLE_EQ(f64(importacao[0], 114), 100.0);
  EXPECT_EQ(u32(importacao[0], 110), 20230106u);
  EXPECT_EQ(u32(importacao[0], 122), 20230106u);
  EXPECT_EQ(u8(importacao[0], 126), 0);

  // Observation: the first 70 characters in the shared OBSERV, the rest in the memo.
  const auto observacoes = Vivos(kEntsol, 1);
  ASSERT_EQ(observacoes.size(), 1u);
  EXPECT_EQ(u32(observacoes[0], 10), 1u);
  EXPECT_EQ(Memo("ENTSOL23.PM", u32(observacoes[0], 14)), std::string(20, 'P') + " ABC");
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "OBSERV.PD"));
  const std::string observ = lerArquivo(dados.pastaBase + "OBSERV.PD");
  ASSERT_EQ(observ.size(), 200u);
  EXPECT_EQ(observ.substr(6, 70), std::string(70, 'O'));

  // Transport: one record, without transport or supply.
  const auto transporte = Vivos(kEntstr, 1);
  ASSERT_EQ(transporte.size(), 1u);
  EXPECT_EQ(u8(transporte[0], 6), 0);
  EXPECT_EQ(transporte[0][7], 0);
}

TEST_F(LancamentoCompraSped, RelancamentoReaproveitaOsLugaresDosItensEDeixaSoOsNovosDetalhes) {
  // Another document first: its item lies at the file's first record.
  const struct {
    int itens;
    std::vector<uint32_t> registros;  // the item record numbers after the rebooking
    size_t total;                     // ENTDS records in the file
  } casos[] = {{2, {2, 3}, 4}, {4, {2, 3, 4, 5}, 5}, {1, {2}, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    LimparTabelas();
    ASSERT_EQ(Escriturar(compra(1, "99", false)), resultado::kGravado);
    ASSERT_EQ(Escriturar(compra(3)), resultado::kGravado);
    ASSERT_EQ(Escriturar(compra(c.itens, "10", c.itens != 1)), resultado::kGravado);
    const auto itens = Vivos(kEntds, 2);
    ASSERT_EQ(itens.size(), c.registros.size());
    for (size_t i = 0; i < c.registros.size(); ++i)
      EXPECT_EQ(dynamic_cast<TItemSped*>(documento->GetItens()->Objects(static_cast<int>(i)))->GetNumeroRegistro(),
                static_cast<int32_t>(c.registros[i]));
    EXPECT_EQ(Quantidade(kEntds.arquivo, kEntds.tamanho), c.total);
    // Exactly the new file's details; with details of the first item only
    // when the file still carries them.
    const size_t detalhes = c.itens != 1 ? 1 : 0;
    for (const Tabela* t : {&kEntdcb, &kEntdim, &kEntdiv, &kEntaji, &kEntovn}) {
      SCOPED_TRACE(t->arquivo);
      const size_t esperados = t == &kEntaji ? 2 * detalhes : detalhes;
      EXPECT_EQ(Vivos(*t).size(), esperados);
      EXPECT_EQ(Vivos(*t, 2).size(), esperados);
    }
    EXPECT_EQ(Vivos(kEntsic).size(), detalhes * 2);
    EXPECT_EQ(Vivos(kEntds).size(), c.registros.size() + 1);
    EXPECT_EQ(Vivos(kEntsrc).size(), detalhes * 2);
    EXPECT_EQ(Vivos(kEntsrd).size(), detalhes);
    EXPECT_EQ(Vivos(kEntsoi, 2).size(), detalhes);
    EXPECT_EQ(Vivos(kEntsol, 2).size(), detalhes);
    EXPECT_EQ(Vivos(kEntstr, 2).size(), 1u);
    // The same observation text keeps its code; the same unit its record.
    EXPECT_EQ(lerArquivo(dados.pastaBase + "OBSERV.PD").size(), 200u);
    EXPECT_EQ(Vivos(Tabela{"PSFTCV.PD", 128, 2}).size(), 1u);
    // The old item records' details are gone from the indexes too.
    for (const Tabela* t : {&kEntds, &kEntdcb, &kEntdim, &kEntdiv, &kEntaji, &kEntovn, &kEntsic, &kEntsrc})
      ConferirIndice(*t);
    // The items' slots taken again and the new ones appended leave the item
    // indexes as a rebuild writes them.
    indicesComoNumaReconstrucao<TPersistenciaDetalItemEntradaSped>(Pasta(), "ENTDS23", leiaute_entds::kTamanho);
  }
}

// Each kind of SPED purchase booking twice over master and item tables of
// some thousands of records: a new document, one booked again with more
// items and with fewer, and its exclusion. The items' slots are taken again
// and their entries kept in place: no record file is scanned by a rebuild of
// its indexes, and the index files end as a rebuild writes them.
TEST_F(LancamentoCompraSped, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar(compra(3)), resultado::kGravado);  // the tables made and indexed
  crescer<TPersistenciaEntrada>(Pasta(), "ENTMV23", 803, 3000);
  crescer<TPersistenciaDetalItemEntradaSped>(Pasta(), "ENTDS23", leiaute_entds::kTamanho, 3000);
  const std::vector<std::string> exclusao = exclusaoDaCompra();
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    int32_t depois;  // the second time
  } casos[] = {
      {"novo", compra(2, "11"), resultado::kGravado},
      {"mais itens", compra(4), resultado::kGravado},
      {"menos itens", compra(1, "10", false), resultado::kGravado},
      {"excluido", exclusao, resultado::kExcluidoAntes},
  };
  for (const auto& c : casos)
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(std::string(c.caso) + " " + std::to_string(vez));
      AmbienteReconstrucoes ambiente;
      EXPECT_EQ(Escriturar(c.linhas), vez == 0 ? resultado::kGravado : c.depois);
      EXPECT_EQ(ambiente.reconstrucoes, (std::map<std::string, int>{}));
      indicesComoNumaReconstrucao<TPersistenciaEntrada>(Pasta(), "ENTMV23", 803);
      indicesComoNumaReconstrucao<TPersistenciaDetalItemEntradaSped>(Pasta(), "ENTDS23", leiaute_entds::kTamanho);
    }
}

TEST_F(LancamentoCompraSped, ExclusaoNaoDeixaDetalheNemIndiceQueAponteParaEle) {
  ASSERT_EQ(Escriturar(compra(3)), resultado::kGravado);
  const std::vector<std::string> exclusao = exclusaoDaCompra();
  ASSERT_EQ(Escriturar(exclusao), resultado::kGravado);
  for (const Tabela* t : {&kEntsic, &kEntsra, &kEntsrb, &kEntsrc, &kEntsrd, &kEntsoi, &kEntds, &kEntdcb, &kEntdim,
                          &kEntdiv, &kEntaji, &kEntsol, &kEntstr, &kEntovn}) {
    SCOPED_TRACE(t->arquivo);
    EXPECT_TRUE(Vivos(*t).empty());
  }
  // No index keeps an entry of a record the exclusion cleared.
  for (const Tabela* t : {&kEntsic, &kEntsra, &kEntsrb, &kEntsrc, &kEntsrd, &kEntsoi, &kEntds, &kEntdcb, &kEntdim,
                          &kEntdiv, &kEntaji, &kEntsol, &kEntstr, &kEntovn})
    ConferirIndice(*t);
  // The IPI return is not written again onto the PIS/COFINS record the purchase step left.
  for (const auto& r : Vivos(Tabela{"ENTAPC23.PD", 395, 2}, 1)) EXPECT_DOUBLE_EQ(f64(r, 206), 0.0);
  // Excluding it again finds nothing to exclude.
  EXPECT_EQ(Escriturar(exclusao), resultado::kExcluidoAntes);
}

TEST_F(LancamentoCompraSped, ObservacoesFatoresEContasDaParteSped) {
  ASSERT_EQ(Escriturar(compra(1, "10", false)), resultado::kGravado);
  TLancamentoEntradaSped l(documento.get(), &dados);
  ASSERT_TRUE(l.AbrirArquivos());
  // An empty text has no code; the first 70 characters name the observation,
  // whatever their punctuation, accents or case.
  EXPECT_EQ(l.GravarObservacao(""), 0u);
  const uint32_t primeira = l.GravarObservacao(std::string(70, 'a') + std::string(30, 'b'));
  EXPECT_EQ(primeira, 1u);
  EXPECT_EQ(l.GravarObservacao(std::string(70, 'A') + "outra"), primeira);
  EXPECT_EQ(l.GravarObservacao("Nota, de: teste"), 2u);
  EXPECT_EQ(l.GravarObservacao("NOTA DE TESTE"), 2u);
  // Accounts by the adjustment code's type.
  dados.ajustes["SC11"] = 11;
  dados.ajustes["SC05"] = 5;
  dados.padrao.SetContaDebitoAjusteTipo11(4301);
  dados.padrao.SetContaCreditoAjusteTipo11(4302);
  const struct {
    const char* codigo;
    uint32_t debito, credito;
  } contas[] = {{"SC10000001", 4201, 4202}, {"SC11", 4301, 4302}, {"SC05", 0, 0}, {"DESCONHECIDO", 0, 0}};
  for (const auto& c : contas) {
    EXPECT_EQ(l.ContaDebitoAjuste(c.codigo), c.debito) << c.codigo;
    EXPECT_EQ(l.ContaCreditoAjuste(c.codigo), c.credito) << c.codigo;
  }
  // A factor is appended once per product and unit, then rewritten; none below the threshold.
  TItemSped item;
  item.SetUNID("CX");
  item.SetFAT_CONV("0");
  l.GravarFatorConversao(35, item);
  item.SetFAT_CONV("12");
  l.GravarFatorConversao(35, item);
  item.SetFAT_CONV("6");
  l.GravarFatorConversao(35, item);
  l.FecharArquivos();
  std::vector<std::vector<uint8_t>> fatores;
  for (const auto& r : Vivos(Tabela{"PSFTCV.PD", 128, 2}, 35)) fatores.push_back(r);
  ASSERT_EQ(fatores.size(), 1u);
  EXPECT_DOUBLE_EQ(f64(fatores[0], 16), 6.0);

  for (const auto& [modelo, esperado] : std::vector<std::pair<std::string, uint8_t>>{
           {"02", 0}, {"2E", 2}, {"2D", 1}, {"", 1}})
    EXPECT_EQ(TLancamentoSped::ModeloCupomReferenciado(modelo), esperado) << modelo;
}

}  // namespace
