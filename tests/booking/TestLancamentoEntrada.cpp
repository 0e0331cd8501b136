// The purchase booking over a purchase read by the real readers from a small
// family file: the master record and every detail table read back byte by
// byte from disk, the rebooking that leaves the same records, the stored
// bookings that may not be overwritten and the exclusion of a booking.
#include "../company_data/ApoioDadosBase.h"
#include "ApoioLancamento.h"
#include "LinhaRegistro.h"
#include "TDocumentoEntrada1.h"
#include "TLancamentoEntrada1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQVC1.h"
#include "TabelasPagamento1.h"

namespace {

using namespace apoio_lancamento;

// One purchase file parsed and read as the document road reads it.
// Without company data the readers see the test's own.
struct Compra {
  explicit Compra(std::vector<std::string> linhas, TDadosBase* dadosBase = nullptr)
      : arquivo(std::move(linhas)), documento(arquivo.Registros(), &mensagens, dadosBase) {
    mensagens.SetMensagens(lista);
    if (!dadosBase) documento.SetDadosDocumento(&dadosDocumento);
    documento.Inicializar();
    documento.LerRegistros();
    documento.CalcularIpi();
  }
  ~Compra() { lista.clear(); }
  ArquivoCarregado arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  DadosDocumentoFalso dadosDocumento;
  TDocumentoEntrada documento;
};

using Campos = TValoresLinha;

Campos cabecalho(const Campos& mudancas = {}) {
  Campos c = {{"IND_OPER", "0"},     {"IND_EMIT", "1"},       {"COD_PART", "P001"},
              {"COD_MOD", "55"},     {"COD_SIT", "00"},       {"SER", "1-A"},
              {"NUM_DOC", "123"},    {"CHV_NFE", "35230112345678000195550010000001231123456789"},
              {"DT_DOC", "05012023"}, {"DT_E_S", "06012023"}, {"VL_DOC", "150,00"},
              {"IND_PGTO", "0"},     {"VL_DESC", "0,00"},     {"VL_ABAT_NT", "1,50"},
              {"VL_MERC", "150,00"}, {"IND_FRT", "1"},        {"VL_FRT", "3,00"},
              {"VL_SEG", "2,00"},    {"VL_OUT_DA", "1,00"},   {"VL_BC_ICMS", "150,00"},
              {"VL_ICMS", "23,00"},  {"VL_BC_ICMS_ST", "0,00"}, {"VL_ICMS_ST", "0,00"},
              {"VL_IPI", "0,00"},    {"VL_PIS", "1,65"},      {"VL_COFINS", "7,60"},
              {"HIST_IDE", "12"},    {"COD_CCD", "3"},        {"COD_CCC", "4"},
              {"CFOP", "1102"},      {"CFOP_DOC", "1101"},    {"TIP_FAT", "2"},
              {"OBS", "Obs da nota"}, {"VL_BC_ICMS_ST_RET", "10,00"}, {"VL_ICMS_ST_RET", "1,70"},
              {"COD_ANT_ICMS_ST", "2"}, {"TIP_ICMS_ST_RET", "1"}, {"VL_BC_DIF_ALIQ_ICMS", "50,00"},
              {"ALIQ_DIF_ICMS", "5,00"}, {"VL_DIF_ALIQ_ICMS", "2,50"}, {"CTA_GRAF", "1"},
              {"TIP_LCTO", "2"},     {"APUR", "1"},           {"APR_CRED_ATIV_IMOB", "4,00"},
              {"TRANS_CRED", "5,00"}, {"COMPL_VL_NF_ICMS", "6,00"}, {"VL_SERV_NT", "7,00"},
              {"EXCL_DOC", "0"}};
  for (const auto& [nome, valor] : mudancas) {
    bool trocado = false;
    for (auto& [n, v] : c)
      if (n == nome) v = valor, trocado = true;
    if (!trocado) c.emplace_back(nome, valor);
  }
  return c;
}

std::string item(const std::string& numero, const std::string& codigo, const std::string& valor,
                 const std::string& aliquota, const std::string& icms) {
  return linha(kLeiauteQVC170, {{"NUM_ITEM", numero},     {"COD_ITEM", codigo},   {"QTD", "2,00000"},
                                {"UNID", "UN"},           {"VL_ITEM", valor},     {"VL_DESC", "0,00"},
                                {"IND_MOV", "1"},         {"CST_ICMS", "020"},    {"CFOP", "1102"},
                                {"VL_BC_ICMS", valor},    {"ALIQ_ICMS", aliquota}, {"VL_ICMS", icms},
                                {"CST_PIS", "50"},        {"CST_COFINS", "50"},   {"ENQ_PIS_COFINS", "01"},
                                {"CST_PREP", "5"},        {"TIP_PROD_PIS_COFINS", "3"}});
}

// A family register's line, its code as the file spells it: QV100 as _QV_100_.
std::string qv(const TLeiauteRegistro& leiaute, TValoresLinha valores) {
  const std::string codigo = leiaute.cabecalho.codigo;
  valores.insert(valores.begin(), {"REG", "_QV_" + codigo.substr(2) + "_"});
  return linha(leiaute, valores);
}

// The purchase: a participant with its own account, a carrier, two products,
// two items of two ICMS rates, its transport, accounting split, Simples
// Nacional split, retentions, DIME lines, invoices and QV700 value.
std::vector<std::string> arquivo(const Campos& mudancas = {}, bool umaAliquota = false, bool comDetalhes = true,
                                 bool comServico = false) {
  std::vector<std::string> l = {
      linha0000(),
      "|0150|P001|Fornecedor|1058|12345678000195|||4205407||Rua A|10||Centro|_SPED_QV_||777|SC|88000000||||||",
      "|0150|T001|Transportadora|1058|98765432000198|||4205407||Rua B|20||Centro|_SPED_QV_|||SC|88000000||||||",
      "|0190|UN|Unidade|",
      linha0200QV("A1", "Refrigerante"),
      linha0200QV("B2", "Agua mineral"),
      linha(kLeiauteQVC100, cabecalho(mudancas)),
      linha(kLeiauteQVC160, {{"COD_PART", "T001"}, {"VEIC_ID", "ABC1234"}, {"QTD_VOL", "3"}, {"PESO_BRT", "10,50"},
                             {"PESO_LIQ", "10,00"}, {"UF_ID", "SC"}, {"VIA_TRANS", "Rodoviaria"},
                             {"ESP_VOL", "Caixa"}, {"OBS", "Fragil"}}),
      item("1", "A1", "100,00", "17,00", "17,00"),
      item("2", "B2", "50,00", umaAliquota ? "17,00" : "12,00", umaAliquota ? "8,50" : "6,00"),
  };
  if (comServico) {
    l.insert(l.begin() + 6, linha0200QV("S1", "Manutencao", {{6, "09"}}));
    l.push_back(item("3", "S1", "10,00", "0,00", "0,00"));
  }
  if (comDetalhes) {
    for (const std::string& s : {
             qv(kLeiauteQV100, {{"VL_CONT", "100,00"}, {"COD_CTA_DEB", "1001"}, {"DESCR", "Mercadorias"},
                                   {"CEN_CUST_DEB", "7"}, {"CEN_CUST_CRED", "8"}}),
             qv(kLeiauteQV100, {{"VL_CONT", "50,00"}, {"COD_CTA_CRED", "2002"}, {"DESCR", "Frete"}}),
             qv(kLeiauteQV200, {{"CLASS_DES", "0"}, {"VL_DES", "30,00"}}),
             qv(kLeiauteQV210, {{"IMP_DET", "2"}, {"TIPO_DET", "1"}, {"VL_DET", "10,00"}}),
             qv(kLeiauteQV200, {{"CLASS_DES", "1"}, {"VL_DES", "20,00"}}),
             qv(kLeiauteQV210, {{"IMP_DET", "0"}, {"TIPO_DET", "3"}, {"VL_DET", "5,00"}}),
             qv(kLeiauteQV200, {{"CLASS_DES", "1"}, {"VL_DES", "5,00"}}),
             qv(kLeiauteQV300, {{"TIP_RET", "1"}, {"VL_BC_RET", "100,00"}, {"ALIQ_RET", "11,00"},
                                   {"VL_RET", "11,00"}}),
             qv(kLeiauteQV300, {{"TIP_RET", "6"}, {"VL_BC_RET", "10,00"}, {"ALIQ_RET", "17,00"},
                                   {"VL_RET", "1,70"}}),
             qv(kLeiauteQV500, {{"COD_DIEF_DIME", "1"}, {"VL_DIEF_DIME", "4,00"}}),
             qv(kLeiauteQV500, {{"COD_DIEF_DIME", "3"}, {"VL_DIEF_DIME", "6,00"}}),
             qv(kLeiauteQV600, {{"IND_EMIT", "0"}, {"IND_TIT", "00"}, {"DESC_TIT", "Duplicata"},
                                   {"NUM_TIT", "D-1"}, {"QTD_PARC", "2"}, {"VL_TIT", "150,00"}}),
             qv(kLeiauteQV610, {{"NUM_PARC", "1"}, {"DT_VCTO", "05022023"}, {"VL_PARC", "75,00"}}),
             qv(kLeiauteQV610, {{"NUM_PARC", "2"}, {"DT_VCTO", "05032023"}, {"VL_PARC", "75,00"}}),
             qv(kLeiauteQV700, {{"VLR_ICMS_INCID_NAO_CRED", "12,34"}}),
         })
      l.push_back(s);
  }
  l.push_back("|9999|20|");
  return l;
}

// Numbers and texts of a record read from disk.
uint8_t u8(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU8(p); }
uint16_t u16(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU16(p); }
uint32_t u32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU32(p); }
double f64(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerDouble(p); }
float f32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerFloat(p); }
std::string txt(const std::vector<uint8_t>& r, size_t p, size_t largura) { return TVisaoRegistro(r).LerTexto(p, largura); }

void conferirU32(const std::vector<uint8_t>& r, const std::vector<std::pair<size_t, uint32_t>>& esperados) {
  for (const auto& [p, v] : esperados) EXPECT_EQ(u32(r, p), v) << "u32 at " << p;
}
void conferirU8(const std::vector<uint8_t>& r, const std::vector<std::pair<size_t, uint32_t>>& esperados) {
  for (const auto& [p, v] : esperados) EXPECT_EQ(u8(r, p), v) << "u8 at " << p;
}
void conferirF64(const std::vector<uint8_t>& r, const std::vector<std::pair<size_t, double>>& esperados) {
  for (const auto& [p, v] : esperados) EXPECT_DOUBLE_EQ(f64(r, p), v) << "f64 at " << p;
}
void conferirMoldura(const std::vector<uint8_t>& r) {
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.front(), '*');
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r.back(), '*');
}

// The detail tables of a purchase of 2023: file name, record size.
struct Tabela {
  const char* arquivo;
  size_t tamanho;
};
const Tabela kDetalhes[] = {{"ENTDIC23.PD", 79},  {"ENTDVC23.PD", 86},  {"ENTDIT23.PD", 246},
                            {"ENTDRT23.PD", 70},  {"ENTASN23.PD", 768}, {"ENTFTP23.PD", 256},
                            {"ENTDED23.PD", 187}, {"ENTAPC23.PD", 395}};

class LancamentoCompra : public TesteLancamento {
 protected:
  void SetUp() override {
    TesteLancamento::SetUp();
    dados.periodo = 202301;
    dados.detalhes = {{501, 601}, {502, 602}};
    dados.contaRetencoes = 3199;
    dados.substituicaoSimples = true;
    TLancamentoPadrao& p = dados.padrao;
    p.SetContaDebitoValorContabil(99998);
    p.SetContaCreditoValorContabil(99998);
    p.SetContaDebitoIcms(9998);
    p.SetContaCreditoIcms(5001);
    p.SetContaDebitoIpi(5101);
    p.SetContaCreditoIpi(5102);
    p.SetContaDebitoDiferencialAliquota(5201);
    p.SetContaCreditoDiferencialAliquota(5202);
    p.SetContaDebitoIcmsSubstituto(5301);
    p.SetContaCreditoIcmsSubstituto(5302);
    p.SetContaCreditoRetencaoInss(3101);
  }
  // Reads the file and runs the booking's template over it: Lancar's value.
  int32_t Lancar(const std::vector<std::string>& linhas) {
    compra = std::make_unique<Compra>(linhas);
    TLancamentoEntrada l(&compra->documento, &dados);
    EXPECT_TRUE(l.AbrirArquivos());
    const int32_t r = l.Lancar();
    l.FecharArquivos();
    return r;
  }
  // The booking step's result code over the file.
  int32_t Escriturar(const std::vector<std::string>& linhas) {
    compra = std::make_unique<Compra>(linhas);
    TLancamentoEntrada l(&compra->documento, &dados);
    return escriturar(l);
  }
  std::vector<uint8_t> Mestre(size_t n = 1) const { return Registro("ENTMV23.PD", 803, n); }
  // The live records (deleted flag 0) of a table, in file order.
  std::vector<std::vector<uint8_t>> Vivos(const Tabela& t) const {
    std::vector<std::vector<uint8_t>> r;
    for (size_t n = 1; n <= Quantidade(t.arquivo, t.tamanho); ++n) {
      auto registro = Registro(t.arquivo, t.tamanho, n);
      if (registro[1] == 0) r.push_back(std::move(registro));
    }
    return r;
  }
  std::vector<std::vector<uint8_t>> Vivos(const char* arquivo, size_t tamanho) const {
    return Vivos(Tabela{arquivo, tamanho});
  }
  // Overwrites one byte of record n of a file on disk, as KESH would.
  void Marcar(const std::string& arquivo, size_t tamanho, size_t n, size_t posicao, uint8_t valor) {
    std::string d = lerArquivo(Pasta() + arquivo);
    d[(n - 1) * tamanho + posicao] = static_cast<char>(valor);
    gravarArquivo(Pasta() + arquivo, d);
  }
  std::unique_ptr<Compra> compra;
};

TEST_F(LancamentoCompra, PrimeiroLancamentoGravaOMestreNosSeusDeslocamentos) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  ASSERT_EQ(Quantidade("ENTMV23.PD", 803), 1u);
  const auto r = Mestre();
  conferirMoldura(r);
  const TDocumentoEntrada& d = compra->documento;
  conferirU32(r, {{3, 1},          // booking number
                  {7, 1},          // the participant, first in FORNEC
                  {12, 20230106},  // entry date
                  {16, 20230105},
                  {40, 123},
                  {45, 1102},
                  {55, 12},
                  {388, 2},  // the carrier
                  {501, 3},
                  {505, 4},
                  {509, 0},    // the document has an accounting split
                  {513, 777},  // 99998: the participant's own account
                  {517, 777},  // 9998 likewise
                  {521, 5001},
                  {525, 5101},
                  {529, 5102},
                  {533, 5201},
                  {537, 5202},
                  {541, 5301},
                  {545, 5302},
                  {648, 1101}});
  conferirU8(r, {{11, 1}, {20, 55}, {44, d.GetCodigoSituacao()}, {59, 2}, {60, 2}, {197, 1}, {198, 2}, {199, 1},
                 {242, 1}, {243, 2}, {638, 0}});
  EXPECT_EQ(u16(r, 49), 0);
  EXPECT_EQ(u16(r, 712), 9);
  EXPECT_EQ(txt(r, 21, 8), d.GetSiglaEspecie());
  EXPECT_EQ(txt(r, 29, 11), "1A");
  EXPECT_EQ(txt(r, 362, 22), "Rodoviaria");
  EXPECT_EQ(txt(r, 400, 21), "Caixa");
  EXPECT_EQ(txt(r, 437, 17), "ABC1234");
  EXPECT_EQ(txt(r, 384, 4), d.GetCST_ICMS());
  conferirF64(r, {{61, 150.0},  {77, 150.0},  {93, 23.0},   {173, 50.0},  {181, 5.0},  {189, 2.5},
                  {226, 10.0},  {234, 1.7},   {392, 3.0},   {421, 10.5},  {429, 10.0}, {566, 3.0},
                  {574, 2.0},   {582, 1.0},   {598, 4.0},   {614, 5.0},   {622, 6.0},  {630, 7.0},
                  {652, 1.5},   {85, d.GetAliquotaIcms()}, {101, d.GetVL_ISENT_ICMS()},
                  {109, d.GetVL_OUT_ICMS()}, {558, d.GetVL_DESC()}, {590, d.GetValorPisCofins()}});
  EXPECT_EQ(f32(r, 643), 0.0f);
  // Nothing written where the record holds no purchase value.
  for (size_t p : {2u, 224u, 225u, 276u, 313u, 361u, 454u, 458u, 466u, 549u, 606u, 647u, 730u, 744u, 801u})
    EXPECT_EQ(r[p], 0) << p;

  // The memo texts, each between its marks.
  const std::string memo = lerArquivo(Pasta() + "ENTMV23.PM");
  auto textoMemo = [&memo](uint32_t posicao) {
    if (posicao >= memo.size() || memo[posicao] != '#') return std::string("?");
    return memo.substr(posicao + 1, memo.find('#', posicao + 1) - posicao - 1);
  };
  EXPECT_EQ(textoMemo(u32(r, 51)), "Obs da nota");
  EXPECT_EQ(textoMemo(u32(r, 462)), "Fragil");
  EXPECT_EQ(textoMemo(u32(r, 639)), "35230112345678000195550010000001231123456789");
}

TEST_F(LancamentoCompra, DetalhesGravadosNosSeusDeslocamentos) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  for (const Tabela& t : kDetalhes) {
    SCOPED_TRACE(t.arquivo);
    for (const auto& r : Vivos(t)) {
      conferirMoldura(r);
      EXPECT_EQ(u32(r, 2), 1u);
    }
  }
  // ICMS by rate, in the order of the rates.
  const auto icms = Vivos(kDetalhes[0]);
  ASSERT_EQ(icms.size(), 2u);
  conferirF64(icms[0], {{14, 0.0}, {22, 50.0}, {30, 12.0}, {38, 6.0}});
  conferirF64(icms[1], {{22, 100.0}, {30, 17.0}, {38, 17.0}});
  conferirU32(icms[1], {{6, 0}, {10, 0}});

  // Accounting split: a line's own account, else the detail line of its index.
  const auto split = Vivos(kDetalhes[1]);
  ASSERT_EQ(split.size(), 2u);
  conferirF64(split[0], {{6, 100.0}});
  conferirU32(split[0], {{14, 1001}, {69, 601}});
  EXPECT_EQ(txt(split[0], 18, 51), "Mercadorias");
  EXPECT_EQ(u16(split[0], 73), 7);
  EXPECT_EQ(u16(split[0], 75), 8);
  conferirU32(split[1], {{14, 502}, {69, 2002}});
  EXPECT_EQ(txt(split[1], 18, 51), "Frete");

  // Items, with the product codes of the cadastre.
  const auto itens = Vivos(kDetalhes[2]);
  ASSERT_EQ(itens.size(), 2u);
  const uint32_t produtoA1 = u32(itens[0], 8);
  EXPECT_GT(produtoA1, 0u);
  EXPECT_EQ(u16(itens[0], 6), 1);
  EXPECT_EQ(txt(itens[0], 12, 20), "A1");
  conferirF64(itens[0], {{32, 2.0}, {40, 100.0}, {48, 0.0}, {85, 100.0}, {93, 0.0}, {101, 17.0}});
  EXPECT_EQ(u16(itens[0], 73), 20);
  EXPECT_EQ(u16(itens[0], 75), 5);
  conferirU8(itens[0], {{72, 0}, {133, 1}, {164, 0}, {166, 3}, {167, 50}});
  EXPECT_EQ(u8(itens[0], 165), TItem::ConverterEnquadramento(1));
  EXPECT_EQ(u16(itens[1], 6), 2);
  EXPECT_EQ(txt(itens[1], 12, 20), "B2");
  EXPECT_NE(u32(itens[1], 8), produtoA1);

  // Retentions: INSS takes its standard credit account, ICMS-ST the company's.
  const auto ret = Vivos(kDetalhes[3]);
  ASSERT_EQ(ret.size(), 2u);
  conferirU8(ret[0], {{6, 1}, {7, 1}});
  conferirF64(ret[0], {{8, 100.0}, {16, 11.0}, {24, 11.0}});
  EXPECT_EQ(u32(ret[0], 32), 3101u);
  conferirU8(ret[1], {{6, 6}, {7, 6}});
  EXPECT_EQ(u32(ret[1], 32), 3199u);

  // Simples Nacional: class sums, the letters and detail sums of the splits with details.
  const auto sn = Vivos(kDetalhes[4]);
  ASSERT_EQ(sn.size(), 1u);
  conferirF64(sn[0], {{6, 30.0}, {14, 25.0}, {487, 10.0}, {495, 5.0}});
  EXPECT_EQ(txt(sn[0], 127, 2), "R");
  EXPECT_EQ(txt(sn[0], 129, 2), "I");
  EXPECT_EQ(txt(sn[0], 167 + 40 * 2 + 0, 2), "E");
  EXPECT_EQ(txt(sn[0], 167 + 0 + 2, 2), "M");
  EXPECT_EQ(txt(sn[0], 131, 2), "");

  // Invoices, one per instalment.
  const auto ftp = Vivos(kDetalhes[5]);
  ASSERT_EQ(ftp.size(), 2u);
  EXPECT_EQ(u8(ftp[0], 6), 0);
  EXPECT_EQ(txt(ftp[0], 7, 11), "Duplicata");
  EXPECT_EQ(txt(ftp[0], 18, 11), "D-1");
  conferirU32(ftp[0], {{29, 20230205}});
  conferirU32(ftp[1], {{29, 20230305}});
  conferirF64(ftp[1], {{33, 75.0}});

  // DIME: each line its slot; the second also keeps the first's.
  const auto dime = Vivos(kDetalhes[6]);
  ASSERT_EQ(dime.size(), 2u);
  conferirF64(dime[0], {{14, 4.0}, {38, 0.0}});
  conferirF64(dime[1], {{14, 4.0}, {38, 6.0}});

  // PIS/COFINS: the document's totals by code.
  const auto apc = Vivos(kDetalhes[7]);
  ASSERT_EQ(apc.size(), 1u);
  const TAjustePC& a = *compra->documento.GetAjustePC();
  conferirU8(apc[0], {{6, static_cast<uint32_t>(a.GetTipoProdutoEnq05a08())},
                      {23, static_cast<uint32_t>(a.GetTipoProdutoEnq16a23())}});
  conferirF64(apc[0], {{64, a.GetValorEnq01()}, {7, a.GetValorEnq06()}, {222, 12.34}});
}

TEST_F(LancamentoCompra, NovoLancamentoDoMesmoDocumentoDeixaOsMesmosRegistros) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  const auto mestre = Mestre();
  std::vector<std::vector<std::vector<uint8_t>>> antes;
  for (const Tabela& t : kDetalhes) antes.push_back(Vivos(t));
  // KESH's own byte in the PIS/COFINS record survives the rewrite.
  Marcar("ENTAPC23.PD", 395, 1, 300, 0x55);
  antes[7][0][300] = 0x55;

  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(Lancar(arquivo()), 1);
    ASSERT_EQ(Quantidade("ENTMV23.PD", 803), 1u);
    // Every byte the same, the memo offsets too: the same texts are not appended again.
    EXPECT_EQ(Mestre(), mestre);
    for (size_t i = 0; i < std::size(kDetalhes); ++i) {
      SCOPED_TRACE(kDetalhes[i].arquivo);
      EXPECT_EQ(Vivos(kDetalhes[i]), antes[i]);
    }
  }
  // The PIS/COFINS record is rewritten in place; the others are appended anew.
  EXPECT_EQ(Quantidade("ENTAPC23.PD", 395), 1u);
  EXPECT_EQ(Quantidade("ENTDIT23.PD", 246), 6u);

  // Booked again with one ICMS rate left and no details: nothing of the
  // earlier rows stays.
  ASSERT_EQ(Lancar(arquivo({}, true, false)), 1);
  for (const char* t : {"ENTDIC23.PD", "ENTDVC23.PD", "ENTDRT23.PD", "ENTASN23.PD", "ENTFTP23.PD", "ENTDED23.PD"}) {
    SCOPED_TRACE(t);
    for (const Tabela& d : kDetalhes)
      if (std::string(d.arquivo) == t) {
        EXPECT_TRUE(Vivos(d).empty());
      }
  }
  EXPECT_EQ(Vivos(kDetalhes[2]).size(), 2u);
}

// A booking with a single item takes its entries into the item indexes in
// place instead of a rebuild of the table: the files end as a rebuild writes
// them, wherever the new row's keys sort among the earlier ones.
TEST_F(LancamentoCompra, UmItemEntraNosIndicesComoNumaReconstrucao) {
  for (const char* numero : {"125", "123", "124"}) {
    SCOPED_TRACE(numero);
    auto linhas = arquivo({{"NUM_DOC", numero}}, false, false);
    ASSERT_EQ(linhas[9].rfind("|C170|", 0), 0u) << linhas[9];
    linhas.erase(linhas.begin() + 9);  // the second item
    ASSERT_GT(Lancar(linhas), 0);
    indicesComoNumaReconstrucao<TPersistenciaDetalItemEntrada>(Pasta(), "ENTDIT23", leiaute_entdit::kTamanho);
  }
  EXPECT_EQ(Quantidade("ENTDIT23.PD", 246), 3u);
}

// Two items booked and booked again, other bookings between: the old rows'
// entries leave the item indexes and the new rows' enter them in place, and
// the files end as a rebuild writes them.
TEST_F(LancamentoCompra, ItensRelancadosFicamNosIndicesComoNumaReconstrucao) {
  for (const char* numero : {"125", "123", "125", "124", "123", "125"}) {
    SCOPED_TRACE(numero);
    ASSERT_GT(Lancar(arquivo({{"NUM_DOC", numero}}, false, false)), 0);
    indicesComoNumaReconstrucao<TPersistenciaDetalItemEntrada>(Pasta(), "ENTDIT23", leiaute_entdit::kTamanho);
  }
  EXPECT_EQ(Quantidade("ENTDIT23.PD", 246), 12u);  // each booking appends its rows anew
}

// Each kind of purchase booking twice over master, item and income tables of
// some thousands of records: a new document, one booked again with other
// items, a later entry date and its income's retention replaced, and its
// exclusion. No record file is scanned by a rebuild of its indexes, and the
// index files of those tables end as a rebuild writes them.
TEST_F(LancamentoCompra, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  auto comRendimento = [](std::vector<std::string> l) {
    l.insert(l.end() - 1, {"|_QV_800_|P001|2|555|10012023|17001|5000,00|0||1100|2200|Pagamento|Obs|",
                           "|_QV_810_|1|5000,00|1,50|75,00|2200|561|"});
    return l;
  };
  ASSERT_EQ(Lancar(comRendimento(arquivo())), 1);  // the tables made and indexed
  crescer<TPersistenciaEntrada>(Pasta(), "ENTMV23", 803, 3000);
  crescer<TPersistenciaDetalItemEntrada>(Pasta(), "ENTDIT23", 246, 3000);
  crescer<TPersistenciaRendimentoPago>(Pasta(), "PGTOSREI", 503, 3000);
  crescer<TPersistenciaRendimentoPagoRetencao>(Pasta(), "RETPGTOS", 203, 3000);
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
  } casos[] = {
      {"novo", arquivo({{"NUM_DOC", "124"}})},
      {"relancado", comRendimento(arquivo({{"DT_E_S", "07012023"}}, true))},
      {"excluido", arquivo({{"EXCL_DOC", "1"}})},
  };
  for (const auto& c : casos)
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(std::string(c.caso) + " " + std::to_string(vez));
      AmbienteReconstrucoes ambiente;
      EXPECT_NE(Lancar(c.linhas), 0);
      EXPECT_EQ(ambiente.reconstrucoes, (std::map<std::string, int>{}));
      indicesComoNumaReconstrucao<TPersistenciaEntrada>(Pasta(), "ENTMV23", 803);
      indicesComoNumaReconstrucao<TPersistenciaDetalItemEntrada>(Pasta(), "ENTDIT23", 246);
      indicesComoNumaReconstrucao<TPersistenciaRendimentoPago>(Pasta(), "PGTOSREI", 503);
      indicesComoNumaReconstrucao<TPersistenciaRendimentoPagoRetencao>(Pasta(), "RETPGTOS", 203);
    }
}

TEST_F(LancamentoCompra, TextoMaiorQueOSeuEspacoNaoPassaDele) {
  const std::string longo = "PRODUTO-DE-CODIGO-MUITO-LONGO";  // 29 characters, the room is 20
  auto linhas = arquivo();
  for (auto& l : linhas)
    for (size_t p; (p = l.find("|A1|")) != std::string::npos;) l.replace(p, 4, "|" + longo + "|");
  ASSERT_EQ(Lancar(linhas), 1);
  const auto itens = Vivos(kDetalhes[2]);
  ASSERT_EQ(itens.size(), 2u);
  // NUL-terminated in its room: 19 characters and the NUL.
  EXPECT_EQ(txt(itens[0], 12, 20), longo.substr(0, 19));
  EXPECT_EQ(itens[0][31], 0);
  EXPECT_DOUBLE_EQ(f64(itens[0], 32), 2.0);  // QTD, right after the room
}

TEST_F(LancamentoCompra, SerieComBrancoOuAcentoEncontraOSeuLancamento) {
  for (const char* serie : {"1 A", "\xC9X"}) {
    SCOPED_TRACE(serie);
    const int32_t primeiro = Lancar(arquivo({{"SER", serie}}));
    EXPECT_EQ(Lancar(arquivo({{"SER", serie}})), primeiro);
  }
  EXPECT_EQ(Quantidade("ENTMV23.PD", 803), 2u);
  EXPECT_EQ(txt(Mestre(1), 29, 11), "1 A");
}

TEST_F(LancamentoCompra, LancamentoGuardadoQueNaoPodeSerSobrescrito) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  ASSERT_EQ(Lancar(arquivo({{"NUM_DOC", "124"}})), 2);
  Marcar("ENTMV23.PD", 803, 1, 638, 1);  // checked in KESH
  const std::string mestre = lerArquivo(Pasta() + "ENTMV23.PD");
  const std::string itens = lerArquivo(Pasta() + "ENTDIT23.PD");
  auto inalterado = [&] {
    EXPECT_EQ(lerArquivo(Pasta() + "ENTMV23.PD"), mestre);
    EXPECT_EQ(lerArquivo(Pasta() + "ENTDIT23.PD"), itens);
  };
  // The checked booking refuses a rewrite and an exclusion alike.
  EXPECT_EQ(Escriturar(arquivo({{"VL_DOC", "999,00"}})), resultado::kNaoSobrepor);
  inalterado();
  EXPECT_EQ(Escriturar(arquivo({{"EXCL_DOC", "1"}})), resultado::kNaoSobrepor);
  inalterado();
  // Under lock-date mode 2 no stored booking is overwritten.
  dados.ignorarConferido = true;
  EXPECT_EQ(Escriturar(arquivo({{"NUM_DOC", "124"}, {"VL_DOC", "999,00"}})), resultado::kNaoSobrepor);
  inalterado();
  // A document not in the books is still booked.
  EXPECT_EQ(Lancar(arquivo({{"NUM_DOC", "125"}})), 3);
}

TEST_F(LancamentoCompra, LancamentoAnteriorAoBloqueioFicaEODocumentoEntraComoNovo) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  dados.dataBloqueio = 20230110;  // after the stored entry date
  EXPECT_EQ(Lancar(arquivo({{"VL_DOC", "999,00"}})), 2);
  ASSERT_EQ(Quantidade("ENTMV23.PD", 803), 2u);
  EXPECT_DOUBLE_EQ(f64(Mestre(1), 61), 150.0);
  EXPECT_DOUBLE_EQ(f64(Mestre(2), 61), 999.0);
  EXPECT_EQ(u32(Mestre(2), 3), 2u);
  // An exclusion finds only the booking inside the open period.
  dados.dataBloqueio = 20230201;
  EXPECT_EQ(Escriturar(arquivo({{"EXCL_DOC", "1"}})), resultado::kExcluidoAntes);
}

// Once the period of a booking is locked, the document sent with an entry date
// of the open period is booked anew; from then on that booking is the one
// rewritten and excluded, and the locked one stays as it is.
TEST_F(LancamentoCompra, ReenvioRegravaOLancamentoDoPeriodoAberto) {
  ASSERT_EQ(Lancar(arquivo()), 1);
  std::vector<std::vector<std::vector<uint8_t>>> detalhesBloqueado;
  for (const Tabela& t : kDetalhes) detalhesBloqueado.push_back(Vivos(t));
  const auto bloqueado = Mestre(1);
  dados.dataBloqueio = 20230110;  // after the first booking's entry date
  for (const char* valor : {"999,00", "888,00", "777,00"}) {
    SCOPED_TRACE(valor);
    EXPECT_EQ(Lancar(arquivo({{"DT_E_S", "15012023"}, {"VL_DOC", valor}})), 2);
    ASSERT_EQ(Quantidade("ENTMV23.PD", 803), 2u);
    EXPECT_EQ(Mestre(1), bloqueado);
  }
  EXPECT_EQ(u32(Mestre(2), 3), 2u);
  EXPECT_EQ(u32(Mestre(2), 12), 20230115u);
  EXPECT_DOUBLE_EQ(f64(Mestre(2), 61), 777.0);

  // The exclusion takes the open booking and its details only.
  EXPECT_EQ(Lancar(arquivo({{"DT_E_S", "15012023"}, {"EXCL_DOC", "1"}})), 2);
  EXPECT_EQ(Mestre(1), bloqueado);
  EXPECT_EQ(Mestre(2)[1], 1);  // deleted
  for (size_t i = 0; i < std::size(kDetalhes); ++i) {
    SCOPED_TRACE(kDetalhes[i].arquivo);
    EXPECT_EQ(Vivos(kDetalhes[i]), detalhesBloqueado[i]);
  }
  // Only the locked booking is left: there is nothing to exclude, and it stays.
  EXPECT_EQ(Escriturar(arquivo({{"EXCL_DOC", "1"}})), resultado::kExcluidoAntes);
  EXPECT_EQ(Mestre(1), bloqueado);
  // Sent again, the document is booked anew beside it.
  EXPECT_EQ(Lancar(arquivo({{"DT_E_S", "15012023"}})), 3);
  EXPECT_EQ(Lancar(arquivo({{"DT_E_S", "15012023"}})), 3);
  EXPECT_EQ(Vivos("ENTMV23.PD", 803).size(), 2u);
}

// A rebooking reuses the memo entries of the records it rewrites when their
// texts are the same: the memo files keep their size after the first booking,
// and a changed text is written once.
TEST_F(LancamentoCompra, RelancamentoReaproveitaOsMemos) {
  auto tamanho = [this](const char* arquivo) { return lerArquivo(Pasta() + arquivo).size(); };
  ASSERT_EQ(Lancar(arquivo()), 1);
  const size_t memoMestre = tamanho("ENTMV23.PM"), memoProdutos = tamanho("PRDSVN.PM");
  ASSERT_GT(memoMestre, 0u);
  ASSERT_GT(memoProdutos, 0u);
  const auto primeiro = Mestre();
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(Lancar(arquivo()), 1);
    EXPECT_EQ(tamanho("ENTMV23.PM"), memoMestre);
    EXPECT_EQ(tamanho("PRDSVN.PM"), memoProdutos);
    EXPECT_EQ(Mestre(), primeiro);
  }
  const std::string outra = "Outra observacao";
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(Lancar(arquivo({{"OBS", outra}})), 1);
    EXPECT_EQ(tamanho("ENTMV23.PM"), memoMestre + outra.size() + 3);
    const auto r = Mestre();
    EXPECT_EQ(u32(r, 51), memoMestre);
    EXPECT_EQ(u32(r, 462), u32(primeiro, 462));
    EXPECT_EQ(u32(r, 639), u32(primeiro, 639));
  }
  EXPECT_EQ(lerArquivo(Pasta() + "ENTMV23.PM").substr(memoMestre), "#" + outra + "#" + std::string(1, '\0'));
  // The entry the record points at no longer whole (its closing mark lost):
  // the text is written again.
  Marcar("ENTMV23.PM", 1, memoMestre + outra.size() + 2, 0, 'X');
  ASSERT_EQ(Lancar(arquivo({{"OBS", outra}})), 1);
  EXPECT_EQ(u32(Mestre(), 51), memoMestre + outra.size() + 3);
  EXPECT_EQ(tamanho("ENTMV23.PM"), memoMestre + 2 * (outra.size() + 3));
}

TEST_F(LancamentoCompra, ExclusaoRemoveOLancamentoETodosOsDetalhes) {
  ASSERT_EQ(Lancar(arquivo({}, false, true, true)), 1);
  ASSERT_EQ(Vivos("DTSERV23.PD", 203).size(), 1u);
  ASSERT_EQ(Lancar(arquivo({{"EXCL_DOC", "1"}}, false, true, true)), 1);
  EXPECT_TRUE(Vivos("DTSERV23.PD", 203).empty());
  EXPECT_EQ(mensagens(compra->lista, TColecaoMensagens::kTipoReinicio),
            std::vector<std::string>{"Lançamento excluído"});
  EXPECT_EQ(compra->lista.size(), 1u);
  EXPECT_TRUE(Vivos("ENTMV23.PD", 803).empty());
  for (const Tabela& t : kDetalhes) {
    SCOPED_TRACE(t.arquivo);
    EXPECT_TRUE(Vivos(t).empty());
    // Every index touched is up to date: a search by the booking finds nothing.
    TPersistenciaDetLancamentoComum tabela(Pasta(), std::string(t.arquivo).substr(0, 8),
                                           static_cast<int32_t>(t.tamanho));
    ASSERT_TRUE(tabela.Abrir(TPersistencia::kModoLeitura));
    std::vector<uint8_t> registro(t.tamanho);
    EXPECT_EQ(tabela.Buscar(formatarInteiro11(1), registro), 0);
  }
  {
    TPersistenciaEntrada mestre(Pasta(), "ENTMV23");
    ASSERT_TRUE(mestre.Abrir(TPersistencia::kModoLeitura));
    std::vector<uint8_t> registro(803);
    EXPECT_EQ(mestre.Buscar(formatarInteiro11(1) + "1A" + formatarInteiro11(123) + formatarInteiro11(1102),
                            registro),
              0);
  }
  // Asked again, there is nothing to exclude.
  EXPECT_EQ(Escriturar(arquivo({{"EXCL_DOC", "1"}})), resultado::kExcluidoAntes);
  // Booked once more, the document gets a new number.
  EXPECT_EQ(Lancar(arquivo()), 2);
}

TEST_F(LancamentoCompra, ContasDoLancamentoPadraoSemParticipanteNemDesmembramento) {
  ASSERT_EQ(Lancar(arquivo({{"COD_PART", ""}}, false, false)), 1);
  const auto r = Mestre();
  conferirU32(r, {{7, 0}, {509, 99998}, {513, 9999}, {517, 9998}, {521, 5001}});
}

TEST_F(LancamentoCompra, FalhaNaGravacaoFechaAsTabelasSemMestre) {
  // A period whose year is not two digits: no table is created or opened.
  dados.sufixo = "2/";
  EXPECT_EQ(Escriturar(arquivo()), resultado::kExcecao);
  for (const auto& f : std::filesystem::directory_iterator(Pasta()))
    EXPECT_NE(f.path().filename().string().rfind("ENT", 0), 0u) << f.path();
  dados.sufixo.clear();
  // A table that KESH holds: nothing is written, every table is released.
  {
    TPersistenciaDetLancamentoComum kesh(Pasta(), "ENTAPC23", 395);
    ASSERT_TRUE(kesh.Abrir(TPersistencia::kModoLeituraEscrita));
    EXPECT_EQ(Escriturar(arquivo()), resultado::kTabelasNaoAbertas);
  }
  EXPECT_TRUE(Vivos("ENTMV23.PD", 803).empty());
  EXPECT_EQ(Escriturar(arquivo()), resultado::kGravado);
}

// Over the company data loaded from a KESH installation: the history's
// standard booking, its Simples Nacional flag, the company's retention account
// and its lock date reach the records.
class LancamentoCompraEmpresa : public apoio_dados::TesteDadosBase {};

TEST_F(LancamentoCompraEmpresa, ContasEBloqueioDaEmpresaCarregada) {
  kesh_.GravarEmpresaMinima(Configuracao(0), {}, 20230110);
  kesh_.GravarContas(Empresa(), {{11, 0, 3199, false}});
  kesh_.GravarHistoricos(Base(), {{12, {{leiaute_hist::kSubstituicaoSimplesNacional, 1}}, 0, 0}});
  kesh_.GravarLancamentos(Empresa(), {{12,
                                        0,
                                        {{leiaute_lcpd::kCreditoValorContabil, 99998},
                                         {leiaute_lcpd::kDebitoIcms, 9998},
                                         {leiaute_lcpd::kCreditoIcms, 5001},
                                         {leiaute_lcpd::kCreditoRetencaoInss, 3101}}}});
  kesh_.GravarDetalhes(Empresa(), {{1, 601, 501}});  // one detail line for two split lines
  ASSERT_EQ(Carregar("01012023"), resultado::kGravado);
  ASSERT_TRUE(dados_->CarregaHistorico(12));
  const std::string pasta = kesh_.Pasta(Empresa());

  auto lancar = [this] {
    Compra c(arquivo(), dados_.get());
    TLancamentoEntrada l(&c.documento);
    EXPECT_TRUE(l.AbrirArquivos());
    const int32_t r = l.Lancar();
    l.FecharArquivos();
    return r;
  };
  ASSERT_EQ(lancar(), 1);
  const std::string mestre = lerArquivo(pasta + "ENTMV23.PD");
  ASSERT_EQ(mestre.size(), 803u);
  const std::vector<uint8_t> r(mestre.begin(), mestre.end());
  conferirU32(r, {{513, 777}, {517, 777}, {521, 5001}, {525, 0}});
  const std::string retencoes = lerArquivo(pasta + "ENTDRT23.PD");
  ASSERT_EQ(retencoes.size(), 140u);
  EXPECT_EQ(u32(std::vector<uint8_t>(retencoes.begin(), retencoes.begin() + 70), 32), 3101u);
  EXPECT_EQ(u32(std::vector<uint8_t>(retencoes.begin() + 70, retencoes.end()), 32), 3199u);
  // The second split line has no detail line of its index: its debit is 0.
  const std::string split = lerArquivo(pasta + "ENTDVC23.PD");
  ASSERT_EQ(split.size(), 172u);
  const std::vector<uint8_t> linha1(split.begin(), split.begin() + 86), linha2(split.begin() + 86, split.end());
  conferirU32(linha1, {{14, 1001}, {69, 601}});
  conferirU32(linha2, {{14, 0}, {69, 2002}});
  const std::string simples = lerArquivo(pasta + "ENTASN23.PD");
  ASSERT_EQ(simples.size(), 768u);
  EXPECT_EQ(simples[129], 'I');
  // Its entry date (06/01/2023) lies before the lock date: booked anew.
  EXPECT_EQ(lancar(), 2);
}

}  // namespace

namespace {

// The bytes of every file of the company folder, as recorded in one file:
// per file its name, a blank, its size and a line break, then its bytes.
std::string juntarPasta(const std::string& pasta) {
  std::string r;
  for (const auto& [nome, bytes] : retratoPasta(pasta)) r += nome + " " + std::to_string(bytes.size()) + "\n" + bytes;
  return r;
}

// Every table the purchase bookings write, byte for byte as recorded: the
// first booking of a purchase with every detail, its rebooking with one rate
// and no details, and one with a service item. VORX_GRAVAR_DOURADOS=1
// records them anew (only when a change of bytes is meant).
TEST_F(LancamentoCompra, TabelasIguaisAsGravadas) {
  const std::string pasta = std::string(VORX_PASTA_TESTES) + "/booking/dourados/";
  const bool gravar = std::getenv("VORX_GRAVAR_DOURADOS") != nullptr;
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
  } passos[] = {{"compra_completa", arquivo()},
                {"relancamento_sem_detalhes", arquivo({}, true, false)},
                {"compra_com_servico", arquivo({{"NUM_DOC", "124"}}, false, true, true)}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.nome);
    ASSERT_GT(Lancar(p.linhas), 0);
    const std::string agora = juntarPasta(Pasta());
    if (gravar) {
      std::filesystem::create_directories(pasta);
      gravarArquivo(pasta + p.nome + ".bin", agora);
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(pasta + p.nome + ".bin"));
    EXPECT_TRUE(lerArquivo(pasta + p.nome + ".bin") == agora) << "bytes diferentes dos gravados em " << p.nome;
  }
}

}  // namespace

namespace {

TEST_F(LancamentoCompra, RendimentosPagosDaCompraEAExclusaoQueOsLeva) {
  auto comRendimento = [](const Campos& mudancas) {
    auto l = arquivo(mudancas, false, false);
    // Ahead of the closing 9999.
    l.insert(l.end() - 1, {"|_QV_800_|P001|2|555|10012023|17001|5000,00|0||1100|2200|Pagamento|Obs|",
                           "|_QV_810_|1|5000,00|1,50|75,00|2200|561|"});
    return l;
  };
  ASSERT_EQ(Lancar(comRendimento({})), 1);
  ASSERT_EQ(compra->documento.GetRendimentosPagos().size(), 1u);
  // Booked again: the same income record, its retention replaced.
  ASSERT_EQ(Lancar(comRendimento({})), 1);
  ASSERT_EQ(Vivos("PGTOSREI.PD", 503).size(), 1u);
  const auto r = Vivos("PGTOSREI.PD", 503)[0];
  conferirU32(r, {{2, 1}, {6, 1}, {18, 20230110}, {244, 123}});
  EXPECT_EQ(u16(r, 299), u32(r, 14) / 100);
  EXPECT_NE(u32(r, 10), 0u);
  ASSERT_EQ(Vivos("RETPGTOS.PD", 203).size(), 1u);
  conferirU32(Vivos("RETPGTOS.PD", 203)[0], {{4, 1}, {38, 561}});

  // Excluded, the purchase takes its incomes and their retentions with it.
  ASSERT_EQ(Lancar(comRendimento({{"EXCL_DOC", "1"}})), 1);
  EXPECT_TRUE(Vivos("PGTOSREI.PD", 503).empty());
  EXPECT_TRUE(Vivos("RETPGTOS.PD", 203).empty());
}

}  // namespace
