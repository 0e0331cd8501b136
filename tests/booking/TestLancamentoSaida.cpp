// The sales booking over sales read by the real readers from small family
// files: the master record and the detail tables read back byte by byte from
// disk, the rebooking that leaves the same records, the stored bookings that
// may not be overwritten, the cash-register and transport sales, and the
// customer cadastre by each of its roads.
#include "AmbienteTeste.h"
#include "ApoioLancamento.h"
#include "LinhaRegistro.h"
#include "TDocumentoSaida1.h"
#include "TLancamentoSaida1.h"
#include "TSpedQV01.h"
#include "TSpedQV1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "UtilitariosFiscais1.h"

namespace {

using namespace apoio_lancamento;

// One sales file parsed and read as the document road reads it.
struct Venda {
  // Members are built in the order they are declared, so the parsed file and the message
  // collection exist before documento takes the file's records and a pointer to the collection.
  // Moving documento above them would hand it objects not yet constructed.
  explicit Venda(std::vector<std::string> linhas)
      : arquivo(std::move(linhas)), documento(arquivo.Registros(), &mensagens, nullptr) {
    // The list is attached and the document's data source set before any reading, so whatever the
    // readers report lands in lista, where a test can look at it after the booking.
    mensagens.SetMensagens(lista);
    documento.SetDadosDocumento(&dadosDocumento);
    documento.Inicializar();
    documento.LerRegistros();
    documento.CalcularIpi();
  }
  ~Venda() { lista.clear(); }
  ArquivoCarregado arquivo;
  TListaMensagens lista;
  TColecaoMensagens mensagens;
  DadosDocumentoFalso dadosDocumento;
  TDocumentoSaida documento;
};

// Builds a detail line whose REG is derived from the layout's own code: the first two characters
// are dropped and the rest is wrapped, so a code such as QV100 would give _QV_100_. REG goes in
// front of the caller's values, which therefore leave it out.
std::string qv(const TLeiauteRegistro& leiaute, TValoresLinha valores) {
  const std::string codigo = leiaute.cabecalho.codigo;
  valores.insert(valores.begin(), {"REG", "_QV_" + codigo.substr(2) + "_"});
  return linha(leiaute, valores);
}

// The two long texts are longer than what the cadastre keeps: 45 N come back as 40 and 55 F as 50.
// Field 1002 is the customer's own account, 777, which the master record then takes for some of
// its accounts, and field 7 is the municipality code looked up in dados.municipios.
std::string cliente(const std::string& cnpj = "12345678000195", const std::string& cpf = "",
                    const std::string& ie = "") {
  return linha0150QV("P001", {{2, std::string(45, 'N')},
                              {4, cnpj},
                              {5, cpf},
                              {6, ie},
                              {7, "4205407"},
                              {9, "RUA DAS FLORES, 100"},
                              {10, "100"},
                              {1001, std::string(55, 'F')},
                              {1002, "777"},
                              {1003, "SC"}});
}

// The default invoice, with the caller's values laid over it, so that a test names just the fields
// it changes. The totals agree with the two items of notaFiscal: 100,00 + 50,00 = 150,00 and ICMS
// 17,00 + 6,00 = 23,00.
std::string c100(const TValoresLinha& mudancas = {}) {
  return linha(kLeiauteQVC100,
               comValores({{"IND_OPER", "1"},     {"IND_EMIT", "0"},      {"COD_PART", "P001"}, {"COD_MOD", "55"},
                           {"COD_SIT", "00"},     {"SER", "1-A"},         {"NUM_DOC", "123"},
                           {"CHV_NFE", "35230112345678000195550010000001231123456789"},
                           {"DT_DOC", "05012023"}, {"DT_E_S", "06012023"}, {"VL_DOC", "150,00"},
                           {"VL_DESC", "2,00"},   {"VL_ABAT_NT", "1,50"}, {"VL_FRT", "3,00"},
                           {"VL_SEG", "4,00"},    {"VL_OUT_DA", "1,00"},  {"VL_BC_ICMS", "150,00"},
                           {"VL_ICMS", "23,00"},  {"HIST_IDE", "12"},     {"COD_CCD", "3"},
                           {"COD_CCC", "4"},      {"CFOP", "5102"},       {"TIP_FAT", "2"},
                           {"OBS", "Obs da venda"}},
                          mudancas));
}

// The item value serves as the ICMS base too, so the caller must pass a tax that fits it: 100,00
// at 17,00 gives 17,00 and 50,00 at 12,00 gives 6,00.
std::string c170(const std::string& numero, const std::string& codigo, const std::string& valor,
                 const std::string& aliquota, const std::string& icms) {
  return linha(kLeiauteQVC170, {{"NUM_ITEM", numero},    {"COD_ITEM", codigo},    {"QTD", "2,00000"},
                                {"UNID", "UN"},          {"VL_ITEM", valor},      {"IND_MOV", "1"},
                                {"CST_ICMS", "020"},     {"CFOP", "5102"},        {"VL_BC_ICMS", valor},
                                {"ALIQ_ICMS", aliquota}, {"VL_ICMS", icms},       {"CST_PIS", "01"},
                                {"CST_COFINS", "01"},    {"ENQ_PIS_COFINS", "01"}, {"CST_PREP", "5"},
                                {"TIP_PROD_PIS_COFINS", "3"}});
}

// The order carries meaning: a QV210 belongs to the QV200 before it and a QV610 to the QV600
// before it. The first QV200 has no QV210 of its own, which is the case of a split that adds to
// its class total without taking a position.
std::vector<std::string> detalhes() {
  return {
      qv(kLeiauteQV100, {{"VL_CONT", "100,00"}, {"COD_CTA_DEB", "1001"}, {"DESCR", "Mercadorias"},
                         {"CEN_CUST_DEB", "7"}, {"CEN_CUST_CRED", "8"}}),
      qv(kLeiauteQV100, {{"VL_CONT", "50,00"}, {"COD_CTA_CRED", "2002"}, {"DESCR", "Frete"}}),
      qv(kLeiauteQV200, {{"CLASS_DES", "0"}, {"VL_DES", "10,00"}}),
      qv(kLeiauteQV200, {{"CLASS_DES", "0"}, {"VL_DES", "5,00"}}),
      qv(kLeiauteQV210, {{"IMP_DET", "0"}, {"TIPO_DET", "1"}, {"VL_DET", "4,00"}}),
      qv(kLeiauteQV200, {{"CLASS_DES", "2"}, {"VL_DES", "7,00"}}),
      qv(kLeiauteQV210, {{"IMP_DET", "2"}, {"TIPO_DET", "3"}, {"VL_DET", "3,00"}}),
      qv(kLeiauteQV210, {{"IMP_DET", "2"}, {"TIPO_DET", "3"}, {"VL_DET", "2,00"}}),
      qv(kLeiauteQV300, {{"TIP_RET", "1"}, {"VL_BC_RET", "100,00"}, {"ALIQ_RET", "11,00"}, {"VL_RET", "11,00"}}),
      qv(kLeiauteQV300, {{"TIP_RET", "40"}, {"VL_BC_RET", "10,00"}, {"ALIQ_RET", "1,00"}, {"VL_RET", "0,10"}}),
      qv(kLeiauteQV400, {{"VL_BC_IRPJ", "100,00"}, {"ALIQ_IRPJ", "15,00"}, {"VL_BC_CSLL", "80,00"},
                         {"ALIQ_CSLL", "9,00"}}),
      qv(kLeiauteQV400, {{"VL_BC_IRPJ", "50,00"}, {"ALIQ_IRPJ", "8,00"}, {"VL_BC_CSLL", "0,00"}}),
      qv(kLeiauteQV500, {{"COD_DIEF_DIME", "1"}, {"VL_DIEF_DIME", "4,00"}}),
      qv(kLeiauteQV500, {{"COD_DIEF_DIME", "3"}, {"VL_DIEF_DIME", "6,00"}}),
      qv(kLeiauteQV600, {{"IND_EMIT", "0"}, {"IND_TIT", "00"}, {"DESC_TIT", "Duplicata"}, {"NUM_TIT", "D-1"},
                         {"QTD_PARC", "2"}, {"VL_TIT", "150,00"}}),
      qv(kLeiauteQV610, {{"NUM_PARC", "1"}, {"DT_VCTO", "05022023"}, {"VL_PARC", "75,00"}}),
      qv(kLeiauteQV610, {{"NUM_PARC", "2"}, {"DT_VCTO", ""}, {"VL_PARC", "75,00"}}),
  };
}

// The invoice sale: a customer, two products, two items of two ICMS rates and
// every detail the plain sale books.
std::vector<std::string> notaFiscal(const TValoresLinha& mudancas = {}, bool comDetalhes = true) {
  // Tests edit this list by index, so the order is fixed: 0 is the opening line, 1 the customer, 2
  // the unit, 3 and 4 the products, 5 the C100, 6 and 7 the items. Inserting a line ahead of these
  // shifts what those tests replace or erase.
  std::vector<std::string> l = {linha0000(), cliente(), "|0190|UN|Unidade|", linha0200QV("A1", "Refrigerante"),
                                linha0200QV("B2", "Agua mineral"), c100(mudancas),
                                c170("1", "A1", "100,00", "17,00", "17,00"), c170("2", "B2", "50,00", "12,00", "6,00")};
  if (comDetalhes)
    for (const std::string& d : detalhes()) l.push_back(d);
  l.push_back("|9999|20|");
  return l;
}

// Positions in these readers count from 0 at the record's opening '*', so they are the same
// offsets that the expectations list.
uint8_t u8(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU8(p); }
uint16_t u16(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU16(p); }
uint32_t u32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerU32(p); }
double f64(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerDouble(p); }
float f32(const std::vector<uint8_t>& r, size_t p) { return TVisaoRegistro(r).LerFloat(p); }
std::string txt(const std::vector<uint8_t>& r, size_t p, size_t largura) { return TVisaoRegistro(r).LerTexto(p, largura); }

// The offset is printed with each mismatch because one call checks many fields, and the values
// alone would not tell which one is wrong.
void conferirU32(const std::vector<uint8_t>& r, const std::vector<std::pair<size_t, uint32_t>>& esperados) {
  for (const auto& [p, v] : esperados) EXPECT_EQ(u32(r, p), v) << "u32 at " << p;
}
void conferirF64(const std::vector<uint8_t>& r, const std::vector<std::pair<size_t, double>>& esperados) {
  for (const auto& [p, v] : esperados) EXPECT_DOUBLE_EQ(f64(r, p), v) << "f64 at " << p;
}
// An ASSERT in a helper leaves just the helper, so after an empty record the calling test goes on.
// The frame is a '*' at both ends and a 0 in byte 1, the byte by which Vivos tells a live record.
void conferirMoldura(const std::vector<uint8_t>& r) {
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.front(), '*');
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r.back(), '*');
}

// A table file with its record length in bytes. Vivos and Marcar find record n by multiplying with
// this length, so a wrong one shifts every record after the first.
struct Tabela {
  const char* arquivo;
  size_t tamanho;
};
const Tabela kMestre{"SAIMV23.PD", 962}, kIcms{"SAIDIC23.PD", 79}, kSplit{"SAIDVC23.PD", 86},
    kCargas{"SAIDCG23.PD", 233}, kClientes{"CLIENTES.PD", 1926}, kItens{"SAIDIT23.PD", 246},
    kRetencoes{"SAIDRT23.PD", 69}, kAliquotas{"SAIDIR23.PD", 71}, kSimples{"SAIASN23.PD", 768},
    kFaturas{"SAIFTP23.PD", 256}, kDime{"SAIDED23.PD", 187}, kPisCofins{"SAIAPC23.PD", 435};
// The tables that Arquivos snapshots. A table missing here would drop out of the before and after
// comparisons without failing them.
const Tabela kTodas[] = {kMestre, kIcms,  kSplit, kCargas, kClientes, kItens,
                         kRetencoes, kAliquotas, kSimples, kFaturas, kDime, kPisCofins};

class LancamentoVenda : public TesteLancamento {
 protected:
  void SetUp() override {
    TesteLancamento::SetUp();
    // The booking period is January 2023, which matches the 23 in the names of the yearly tables
    // above.
    dados.periodo = 202301;
    // Pairs of fallback accounts, one pair per accounting split in order, debit first. Split 1
    // names debit 1001 and no credit, so it takes credit 601; split 2 names credit 2002 and no
    // debit, so it takes debit 502.
    dados.detalhes = {{501, 601}, {502, 602}};
    dados.substituicaoSimples = true;
    dados.municipios = {{"4205407", "Florianopolis"}};
    // Nearly every account is a different number, so an account written to another one's offset
    // shows up in the master record's checks.
    TLancamentoPadrao& p = dados.padrao;
    p.SetContaDebitoValorContabil(99997);
    p.SetContaCreditoValorContabil(4001);
    p.SetContaDebitoSemParticipante(4101);
    // With 0 here a sale without participant keeps the standard credit 4001, whereas its debit
    // changes to the 4101 set above.
    p.SetContaCreditoSemParticipante(0);
    p.SetContaCreditoIcms2(4202);
    p.SetContaCreditoIcms3(4203);
    // 9998 gives way to the customer's account 777 when the sale has a customer, and stays as it
    // is when there is none.
    p.SetContaCreditoIcms4(9998);
    p.SetContaCreditoBaseIss(4205);
    p.SetContaDebitoIcms(4301);
    p.SetContaCreditoIcms(4302);
    p.SetContaDebitoIpi(4401);
    p.SetContaCreditoIpi(4402);
    p.SetContaDebitoIcmsSubstituto(4501);
    p.SetContaCreditoIcmsSubstituto(4502);
    p.SetContaDebitoIss(4601);
    p.SetContaCreditoIss(4602);
    p.SetContaDebitoRetencaoInss(3101);
  }
  // The booking object holds a pointer into venda, so venda is a fixture member and outlives it.
  // Each call replaces the previous sale, which ends the life of any booking object made from it.
  std::unique_ptr<TLancamentoSaida> Criar(const std::vector<std::string>& linhas) {
    venda = std::make_unique<Venda>(linhas);
    return std::make_unique<TLancamentoSaida>(&venda->documento, &dados);
  }
  // The booking step's result code over the file.
  int32_t Escriturar(const std::vector<std::string>& linhas) {
    // The booking object dies on return but venda stays, so tests can compare the stored bytes
    // with what the document itself computed.
    auto l = Criar(linhas);
    return escriturar(*l);
  }
  // Record numbers start at 1. Deleted records are skipped and the rest keep their file order, so
  // an index in the result equals the record number minus 1 only while nothing before it is
  // deleted.
  std::vector<std::vector<uint8_t>> Vivos(const Tabela& t) const {
    std::vector<std::vector<uint8_t>> r;
    for (size_t n = 1; n <= Quantidade(t.arquivo, t.tamanho); ++n) {
      auto registro = Registro(t.arquivo, t.tamanho, n);
      if (registro[1] == 0) r.push_back(std::move(registro));
    }
    return r;
  }
  // A memo text lies between two '#', and the position points at the first. For "#abc#" at
  // position 0 the second mark is at 4, so 4 - 0 - 1 = 3 characters are taken. A position outside
  // the file or not on a mark gives "?", which keeps a bad pointer apart from an empty text.
  std::string Memo(uint32_t posicao) const {
    const std::string memo = lerArquivo(Pasta() + "SAIMV23.PM");
    if (posicao >= memo.size() || memo[posicao] != '#') return "?";
    return memo.substr(posicao + 1, memo.find('#', posicao + 1) - posicao - 1);
  }
  // Changes one byte straight in the record file, past the booking and its indexes. Record n
  // starts at (n - 1) * tamanho: byte 300 of record 2 in a table of 435 bytes is file byte 735.
  void Marcar(const Tabela& t, size_t n, size_t posicao, uint8_t valor) {
    std::string d = lerArquivo(Pasta() + t.arquivo);
    d[(n - 1) * t.tamanho + posicao] = static_cast<char>(valor);
    gravarArquivo(Pasta() + t.arquivo, d);
  }
  // Takes the raw bytes, deleted records included, so an equal snapshot means that no record file
  // changed at all.
  std::map<std::string, std::string> Arquivos() const {
    std::map<std::string, std::string> r;
    for (const Tabela& t : kTodas) r[t.arquivo] = lerArquivo(Pasta() + t.arquivo);
    return r;
  }
  // The company folder as it was before the first booking.
  void Limpar() const {
    // Removes indexes and memo files along with the tables, so the next case starts again at
    // document number 1 and customer code 1. Directories are left alone.
    for (const auto& e : std::filesystem::directory_iterator(Pasta()))
      if (e.is_regular_file()) std::filesystem::remove(e.path());
  }
  std::unique_ptr<Venda> venda;
};

TEST_F(LancamentoVenda, NotaFiscalGravaOMestreNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);
  const auto mestres = Vivos(kMestre);
  ASSERT_EQ(mestres.size(), 1u);
  const auto& r = mestres[0];
  conferirMoldura(r);
  const TDocumentoSaida& d = venda->documento;
  // The species byte is expected from the same conversion the booking uses, applied to the
  // document's code, and it is stored at two offsets, 7 and 731.
  const uint8_t especie = static_cast<uint8_t>(converterEspecieSaida(d.GetCodigoEspecie()));
  // Dates are stored as year, month, day in one integer: DT_DOC 05012023 becomes 20230105 and
  // DT_E_S 06012023 becomes 20230106. Offset 3 is the master's own number, offset 27 the invoice
  // number and offset 41 the customer's code.
  conferirU32(r, {{3, 1}, {27, 123}, {36, 20230105}, {41, 1}, {50, 5102}, {60, 12}, {816, 0xFFFFFFFFu},
                  {835, 20230106},
                  // Accounts: 99997 replaced by the customer's own, the credit of the
                  // accounting value 0 for a document with an accounting split.
                  {666, 777}, {670, 0}, {674, 4202}, {678, 4203}, {682, 777}, {686, 4205}, {690, 4301},
                  {694, 4302}, {698, 4401}, {702, 4402}, {706, 4501}, {710, 4502}, {714, 4601}, {718, 4602}});
  EXPECT_EQ(u8(r, 7), especie);
  EXPECT_EQ(u8(r, 731), especie);
  EXPECT_EQ(u8(r, 35), d.GetCodigoSituacao());
  EXPECT_EQ(u8(r, 75), 2);
  EXPECT_EQ(u8(r, 820), 0);
  EXPECT_EQ(u8(r, 467), 0);  // no ECF summary
  EXPECT_EQ(u16(r, 662), 3);
  EXPECT_EQ(u16(r, 664), 4);
  EXPECT_EQ(u16(r, 949), 9);
  EXPECT_EQ(txt(r, 8, 8), d.GetSiglaEspecie());
  // The hyphen of series 1-A is dropped before storing, which also matters when the booking is
  // looked up again.
  EXPECT_EQ(txt(r, 16, 11), "1A");
  EXPECT_EQ(txt(r, 45, 5), "SC");
  EXPECT_EQ(txt(r, 64, 10), "");  // species 55 without the history's municipality setting
  // The values given in the file are checked as numbers. The ICMS rate and the PIS/COFINS value
  // are compared with the document's getters, since the reading derives them and this test is
  // about where they are stored.
  conferirF64(r, {{76, 150.0}, {92, 150.0}, {108, 23.0}, {732, 2.0}, {740, 3.0}, {748, 4.0}, {756, 1.0},
                  {936, 1.5}, {100, d.GetAliquotaIcms()}, {764, d.GetValorPisCofins()}});
  // The master holds positions, not texts: these fields are followed into the memo file to reach
  // the note, the invoice key and the list of cancelled numbers, which is empty here.
  EXPECT_EQ(Memo(u32(r, 56)), "Obs da venda");
  EXPECT_EQ(Memo(u32(r, 831)), "35230112345678000195550010000001231123456789");
  EXPECT_EQ(Memo(u32(r, 932)), "");
  // Several of these offsets are the cash-register fields that the coupon test finds filled; an
  // invoice must leave them 0.
  for (size_t p : {352u, 375u, 385u, 395u, 419u, 494u, 839u, 903u, 944u}) EXPECT_EQ(u32(r, p), 0u) << p;

  // The customer, first in CLIENTES, with its fields cut to their rooms and its address split.
  const auto clientes = Vivos(kClientes);
  ASSERT_EQ(clientes.size(), 1u);
  const auto& c = clientes[0];
  conferirMoldura(c);
  EXPECT_EQ(u32(c, 2), 1u);
  // The read spans 111 bytes, so exactly 40 N shows that the name was cut when stored and not by
  // the reading.
  EXPECT_EQ(txt(c, 6, 111), std::string(40, 'N'));
  EXPECT_EQ(txt(c, 117, 111), std::string(50, 'F'));
  EXPECT_EQ(txt(c, 228, 20), "12345678000195");
  EXPECT_EQ(txt(c, 310, 31), "RUA ");  // the street type as the address split gives it
  EXPECT_EQ(txt(c, 341, 111), "DAS FLORES");
  EXPECT_EQ(txt(c, 756, 5), "SC");
  EXPECT_EQ(txt(c, 761, 71), "Florianopolis");
  EXPECT_EQ(txt(c, 911, 6), "1058");
  conferirU32(c, {{832, 777}, {889, 4205407}});
}

TEST_F(LancamentoVenda, DetalhesGravadosNosSeusDeslocamentos) {
  ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);
  // Each detail row carries its master's number at offset 2, the link by which a rebooking finds
  // the rows to replace. Cargo is not in the list because an invoice has none.
  for (const Tabela& t : {kIcms, kSplit, kItens, kRetencoes, kAliquotas, kSimples, kFaturas, kDime, kPisCofins}) {
    SCOPED_TRACE(t.arquivo);
    const auto linhas = Vivos(t);
    EXPECT_FALSE(linhas.empty());
    for (const auto& r : linhas) {
      conferirMoldura(r);
      EXPECT_EQ(u32(r, 2), 1u);
    }
  }
  // One ICMS row per rate: the items have 17,00 and 12,00.
  EXPECT_EQ(Vivos(kIcms).size(), 2u);

  const auto split = Vivos(kSplit);
  ASSERT_EQ(split.size(), 2u);
  // Offset 14 is the credit account and 69 the debit. Each split names one of them and takes the
  // other from dados.detalhes.
  conferirU32(split[0], {{14, 601}, {69, 1001}, {73, 7}, {77, 8}});
  EXPECT_EQ(txt(split[0], 18, 51), "Mercadorias");
  conferirU32(split[1], {{14, 2002}, {69, 502}});

  const auto itens = Vivos(kItens);
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(u16(itens[0], 6), 1);
  EXPECT_EQ(u16(itens[1], 6), 2);
  EXPECT_EQ(txt(itens[1], 12, 20), "B2");
  // The product's numeric code is given out by the cadastre, so the test asks just that it is set
  // and differs between the two products.
  EXPECT_GT(u32(itens[0], 8), 0u);
  EXPECT_NE(u32(itens[0], 8), u32(itens[1], 8));
  conferirF64(itens[0], {{32, 2.0}, {40, 100.0}, {85, 100.0}, {101, 17.0}});
  // The codes are stored as numbers, so CST 020 becomes 20.
  EXPECT_EQ(u16(itens[0], 73), 20);
  EXPECT_EQ(u16(itens[0], 75), 5);
  EXPECT_EQ(u8(itens[0], 133), 1);
  EXPECT_EQ(u8(itens[0], 166), 3);

  // Retentions: the INSS debit account; a kind the standard booking has no account for gets 0.
  const auto ret = Vivos(kRetencoes);
  ASSERT_EQ(ret.size(), 2u);
  EXPECT_EQ(u8(ret[0], 6), 1);
  EXPECT_EQ(u8(ret[0], 7), 1);
  conferirF64(ret[0], {{8, 100.0}, {16, 11.0}, {24, 11.0}});
  EXPECT_EQ(u32(ret[0], 32), 3101u);
  EXPECT_EQ(u32(ret[1], 32), 0u);

  // Simples Nacional: class sums; a split without details takes no position.
  const auto sn = Vivos(kSimples);
  ASSERT_EQ(sn.size(), 1u);
  // Class 0 sums 10,00 + 5,00 = 15 and class 2 holds 7. The details are summed per split: 4,00 in
  // the first position, 3,00 + 2,00 = 5 in the second.
  conferirF64(sn[0], {{6, 15.0}, {22, 7.0}, {487, 4.0}, {495, 5.0}});
  // Position p, counted from 0, has its class letter at 127 + 2p, the letter for tax t at 167 +
  // 40t + 2p and its value at 487 + 8p. Tax 2 in position 1 is thus at 167 + 80 + 2 = 249, and its
  // value at 495.
  EXPECT_EQ(txt(sn[0], 127, 2), "R");
  EXPECT_EQ(txt(sn[0], 129, 2), "L");
  EXPECT_EQ(txt(sn[0], 167, 2), "E");
  EXPECT_EQ(txt(sn[0], 249, 2), "M");  // tax 2, position 1
  // The third position is blank although there are three splits, because the one without details
  // was passed over.
  EXPECT_EQ(txt(sn[0], 131, 2), "");

  // IRPJ rows, then the CSLL row.
  const auto aliq = Vivos(kAliquotas);
  // Two QV400 lines give three rows: each has an IRPJ base, but the second has a CSLL base of
  // 0,00, which makes no row. IRPJ sits at offsets 6 and 14 and CSLL at 18 and 26, so a row fills
  // one pair.
  ASSERT_EQ(aliq.size(), 3u);
  conferirF64(aliq[0], {{6, 100.0}, {18, 0.0}});
  EXPECT_FLOAT_EQ(f32(aliq[0], 14), 15.0f);
  conferirF64(aliq[1], {{6, 50.0}});
  conferirF64(aliq[2], {{6, 0.0}, {18, 80.0}});
  EXPECT_FLOAT_EQ(f32(aliq[2], 26), 9.0f);

  // Invoices: an empty due date is 0.
  const auto faturas = Vivos(kFaturas);
  // One row per instalment, not per title: the single QV600 has two QV610 lines. The title's
  // description is repeated in the row.
  ASSERT_EQ(faturas.size(), 2u);
  EXPECT_EQ(txt(faturas[0], 7, 11), "Duplicata");
  EXPECT_EQ(u32(faturas[0], 29), 20230205u);
  EXPECT_EQ(u32(faturas[1], 29), 0u);
  conferirF64(faturas[1], {{33, 75.0}});

  // DIME: the second row carries the first's amount too.
  const auto dime = Vivos(kDime);
  ASSERT_EQ(dime.size(), 2u);
  conferirF64(dime[0], {{14, 4.0}, {38, 0.0}});
  conferirF64(dime[1], {{14, 4.0}, {38, 6.0}});

  const auto pc = Vivos(kPisCofins);
  ASSERT_EQ(pc.size(), 1u);
  conferirF64(pc[0], {{104, venda->documento.GetAjustePC()->GetValorEnq01()}});
}

TEST_F(LancamentoVenda, NovoLancamentoDoMesmoDocumentoDeixaOsMesmosRegistros) {
  ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);
  // The planted byte lies where the booking has nothing to write. If it survives, the row was
  // updated in place; a deleted and newly inserted row would lose it.
  Marcar(kPisCofins, 1, 300, 0x77);  // a byte of KESH's own in the PIS/COFINS row
  auto antes = Arquivos();
  ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);
  auto depois = Arquivos();
  // The same master under the same number; its memo texts are written anew.
  auto mestreAntes = Vivos(kMestre);
  ASSERT_EQ(mestreAntes.size(), 1u);
  for (const Tabela& t : kTodas) {
    SCOPED_TRACE(t.arquivo);
    auto a = antes[t.arquivo], d = depois[t.arquivo];
    if (std::string(t.arquivo) == kMestre.arquivo) {
      // These four fields are positions in the memo file. They move when the texts are written
      // again, so they are cleared in both copies and the rest of the master must match byte for
      // byte.
      for (size_t p : {56u, 261u, 831u, 932u}) std::memset(a.data() + p, 0, 4), std::memset(d.data() + p, 0, 4);
      EXPECT_EQ(a, d);
      continue;
    }
    // Rebooked detail tables hold the same live rows.
    EXPECT_EQ(Vivos(t).size(), [&] {
      // The file on disk has already changed, so the earlier live rows are counted in the
      // snapshot, by the same byte 1 that Vivos reads.
      size_t n = 0;
      for (size_t i = 0; i + t.tamanho <= a.size(); i += t.tamanho) n += a[i + 1] == 0;
      return n;
    }());
  }
  // The customer's data did not change between the two bookings, so the whole cadastre file must
  // be identical, deleted records and all.
  EXPECT_EQ(antes[kClientes.arquivo], depois[kClientes.arquivo]);
  ASSERT_EQ(Vivos(kPisCofins).size(), 1u);
  EXPECT_EQ(u8(Vivos(kPisCofins)[0], 300), 0x77);

  // Another CFOP, series or restart counter is another booking; the second
  // new document gets number 2.
  ASSERT_EQ(Escriturar(notaFiscal({{"CFOP", "5405"}}, false)), resultado::kGravado);
  // The CFOP is part of what identifies a booking, so 5405 adds a second master beside 5102, while
  // both share the one customer record.
  const auto mestres = Vivos(kMestre);
  ASSERT_EQ(mestres.size(), 2u);
  EXPECT_EQ(u32(mestres[1], 3), 2u);
  EXPECT_EQ(Vivos(kClientes).size(), 1u);

  // Rebooked with no details at all: the old rows of the booking go.
  ASSERT_EQ(Escriturar(notaFiscal({}, false)), resultado::kGravado);
  // Whole tables can be expected empty because the second document was booked without details too.
  // The ICMS and item tables are not in the list, since the sale still has its items.
  for (const Tabela& t : {kSplit, kRetencoes, kSimples, kFaturas, kDime, kAliquotas}) {
    SCOPED_TRACE(t.arquivo);
    EXPECT_TRUE(Vivos(t).empty());
  }
  // And with no items its item rows go too.
  auto semItens = notaFiscal({}, false);
  // Erases indexes 6 and 7, the two C170 lines. The second document keeps its own item rows, so
  // the check below looks for the number 1 and not for an empty table.
  semItens.erase(semItens.begin() + 6, semItens.begin() + 8);
  ASSERT_EQ(Escriturar(semItens), resultado::kGravado);
  for (const auto& r : Vivos(kItens)) EXPECT_NE(u32(r, 2), 1u);
}

// Each kind of sale booking twice over master and item tables of some
// thousands of records: a new document and one booked again with a later
// date and without its details. No record file is scanned by a rebuild of its
// indexes, and the index files end as a rebuild writes them.
TEST_F(LancamentoVenda, LancamentosSobreTabelasGrandesNaoRefazemOsIndices) {
  ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);  // the tables made and indexed
  // The tables must exist before they can be grown, hence the booking above. With thousands of
  // records a rebuild would have to scan the file, which is what the test watches for.
  crescer<TPersistenciaSaida>(Pasta(), "SAIMV23", kMestre.tamanho, 3000);
  crescer<TPersistenciaDetalItemSaida>(Pasta(), "SAIDIT23", kItens.tamanho, 3000);
  const struct {
    const char* caso;
    // The first case changes the invoice number and so inserts a new master; the second keeps the
    // number and changes DT_E_S, so it takes the road over the stored booking and removes its
    // detail rows.
    std::vector<std::string> linhas;
  } casos[] = {
      {"novo", notaFiscal({{"NUM_DOC", "124"}})},
      {"relancado", notaFiscal({{"DT_E_S", "07012023"}}, false)},
  };
  duasVezesSemReconstrucao(
      casos, [&](const auto& linhas) { return Escriturar(linhas); },
      [&] {
        indicesComoNumaReconstrucao<TPersistenciaSaida>(Pasta(), "SAIMV23", kMestre.tamanho);
        indicesComoNumaReconstrucao<TPersistenciaDetalItemSaida>(Pasta(), "SAIDIT23", kItens.tamanho);
      });
}

TEST_F(LancamentoVenda, LancamentoGuardadoQueNaoPodeSerSobrescrito) {
  const struct {
    const char* caso;
    // Two separate reasons to refuse: a mark in the stored master itself, or the setting in the
    // booking's data with an unmarked master.
    bool conferido, ignorar;
  } casos[] = {{"conferido", true, false}, {"modo de bloqueio 2", false, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Limpar();
    // Cleared again for each case, as the previous one may have left it set and the first booking
    // here has to succeed.
    dados.ignorarConferido = false;
    ASSERT_EQ(Escriturar(notaFiscal()), resultado::kGravado);
    // Byte 820 is written as 0 by a booking; 1 marks the stored record as one that may not be
    // replaced.
    if (caso.conferido) Marcar(kMestre, 1, 820, 1);
    dados.ignorarConferido = caso.ignorar;
    const auto antes = Arquivos();
    // A changed customer name would show a customer refreshed.
    auto linhas = notaFiscal({{"VL_DOC", "999,00"}});
    linhas[1] = cliente();
    // The first four N of the name become X, a change that would reach CLIENTES if the customer
    // were written before the refusal is decided.
    linhas[1].replace(linhas[1].find("NNNN"), 4, "XXXX");
    EXPECT_EQ(Escriturar(linhas), resultado::kNaoSobrepor);
    // A refused booking leaves every table as it was, the customer cadastre included, not just the
    // master.
    EXPECT_EQ(Arquivos(), antes);
  }
}

std::string c400(const std::string& modelo) {
  return linha(kLeiauteQVC400, {{"COD_MOD", modelo}, {"ECF_MOD", "MOD-X"}, {"ECF_FAB", "FAB123"}, {"ECF_CX", "7"}});
}
// The restart counter is a parameter because it is part of the booking's key: the same reduction
// with another counter must make a second master.
std::string c405(const std::string& cro) {
  return linha(kLeiauteQVC405,
               {{"DT_DOC", "08012023"}, {"CRO", cro}, {"CRZ", "250"}, {"NUM_COO_FIN", "900"},
                {"GT_FIN", "50000,00"}, {"VL_BRT", "1000,00"}, {"HIST_IDE", "4"}, {"CFOP", "5405"},
                {"VL_A_VISTA", "800,00"}, {"NUM_COO_INI", "850"}});
}

TEST_F(LancamentoVenda, CupomFiscalGravaOsValoresDoEcfEOContadorNaChave) {
  // The file names a customer on purpose: that the cadastre is still empty afterwards shows that
  // the coupon ignores it, not that none was there.
  auto cupom = [](const std::string& modelo, const std::string& cro) {
    return std::vector<std::string>{linha0000(), cliente(), c400(modelo), c405(cro),
                                    linha(kLeiauteQVC420, {{"COD_TOT_PAR", "DT"}, {"VLR_ACUM_TOT", "12,50"}}),
                                    "|9999|9|"};
  };
  // The model decides the species and the marker at offset 467: 2D gives 61 and 100, 02 gives 2
  // and 1. The other ECF fields are the same for both.
  const struct {
    const char* modelo;
    int32_t especie;
    uint8_t marcador;
  } casos[] = {{"2D", 61, 100}, {"02", 2, 1}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.modelo);
    Limpar();
    ASSERT_EQ(Escriturar(cupom(caso.modelo, "3")), resultado::kGravado);
    ASSERT_EQ(venda->documento.GetCodigoEspecie(), caso.especie);
    const auto mestres = Vivos(kMestre);
    ASSERT_EQ(mestres.size(), 1u);
    const auto& r = mestres[0];
    EXPECT_EQ(u8(r, 467), caso.marcador);
    EXPECT_EQ(u16(r, 352), 7);
    EXPECT_EQ(txt(r, 354, 21), "FAB123");
    // First and last coupon numbers at 375 and 379, the reduction counter at 944; the restart
    // counter follows at 385 in two bytes.
    conferirU32(r, {{375, 850}, {379, 900}, {944, 250}, {41, 0}});  // a coupon names no customer
    EXPECT_EQ(u16(r, 385), 3);
    conferirF64(r, {{395, 50000.0}, {411, 800.0}, {451, 12.5}});
    EXPECT_EQ(txt(r, 911, 21), "MOD-X");
    EXPECT_TRUE(Vivos(kClientes).empty());

    // The same reduction again is the same booking; another restart counter another one.
    ASSERT_EQ(Escriturar(cupom(caso.modelo, "3")), resultado::kGravado);
    EXPECT_EQ(Vivos(kMestre).size(), 1u);
    ASSERT_EQ(Escriturar(cupom(caso.modelo, "4")), resultado::kGravado);
    EXPECT_EQ(Vivos(kMestre).size(), 2u);
  }
}

TEST_F(LancamentoVenda, SerieEncontraOSeuLancamentoComoOIndiceAGuarda) {
  // Hyphens go, while dots, inner blanks and letter case stay: A.B-C is stored as A.BC.
  const struct {
    const char* serie;
    const char* gravada;
  } casos[] = {{"1-A", "1A"}, {"A B", "A B"}, {"A.B-C", "A.BC"}, {"ab", "ab"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.serie);
    Limpar();
    // The second booking has to find the first under the stored form of the series. Searching for
    // 1-A when the key holds 1A would miss it and leave two masters.
    for (int vez = 0; vez < 2; ++vez) ASSERT_EQ(Escriturar(notaFiscal({{"SER", caso.serie}}, false)), resultado::kGravado);
    const auto mestres = Vivos(kMestre);
    ASSERT_EQ(mestres.size(), 1u);
    EXPECT_EQ(txt(mestres[0], 16, 11), caso.gravada);
  }
}

TEST_F(LancamentoVenda, ResumosDeConsumidorGravamNumerosEItens) {
  // A summary covers a range of notes, so it fills both number fields, 123 and 130. The single
  // note of the C350 leaves the final number 0.
  const std::string c300 = linha(kLeiauteQVC300, {{"COD_MOD", "02"}, {"SER", "D"}, {"SUB", "1"}, {"NUM_DOC_INI", "123"},
                                                   {"NUM_DOC_FIN", "130"}, {"DT_DOC", "07012023"}, {"VL_DOC", "350,50"},
                                                   {"HIST_IDE", "7"}, {"CFOP", "5102"}, {"OBS", "Resumo"}});
  const std::string c350 = linha(kLeiauteQVC350, {{"SER", "U"}, {"NUM_DOC", "42"}, {"DT_DOC", "09012023"},
                                                   {"VL_DOC", "90,00"}, {"HIST_IDE", "3"}, {"CFOP", "5102"}});
  const std::string c370 = linha(kLeiauteQVC370, {{"NUM_ITEM", "1"}, {"COD_ITEM", "A1"}, {"QTD", "2,000"},
                                                   {"UNID", "UN"}, {"VL_ITEM", "99,00"}, {"CFOP", "5101"}});
  const struct {
    const char* caso;
    std::vector<std::string> registros;
    uint32_t numero, final;
    std::string cancelados;
    size_t itens;
  } casos[] = {
      {"resumo com cancelados", {c300, linha(kLeiauteQVC310, {{"NUM_DOC_CANC", "125"}}),
                                 linha(kLeiauteQVC310, {{"NUM_DOC_CANC", "124"}})}, 123, 130, "124,125", 0},
      {"nota de consumidor", {c350, c370}, 42, 0, "", 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Limpar();
    std::vector<std::string> linhas = {linha0000(), cliente(), "|0190|UN|Unidade|", linha0200QV("A1", "R")};
    linhas.insert(linhas.end(), caso.registros.begin(), caso.registros.end());
    linhas.push_back("|9999|9|");
    ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
    const auto mestres = Vivos(kMestre);
    ASSERT_EQ(mestres.size(), 1u);
    conferirU32(mestres[0], {{3, 1}, {27, caso.numero}, {31, caso.final}, {41, 0}});
    // The cancelled numbers are given as 125, then 124, and are stored in ascending order, joined
    // by a comma.
    EXPECT_EQ(Memo(u32(mestres[0], 932)), caso.cancelados);
    EXPECT_EQ(Vivos(kItens).size(), caso.itens);
    EXPECT_TRUE(Vivos(kClientes).empty());  // species 2 names no customer
  }
}

std::string d100() {
  return linha(kLeiauteQVD100, {{"IND_OPER", "1"}, {"IND_EMIT", "0"}, {"COD_PART", "P001"}, {"COD_MOD", "57"},
                                {"COD_SIT", "00"}, {"SER", "1"}, {"NUM_DOC", "77"}, {"DT_DOC", "04012023"},
                                {"DT_A_P", "05012023"}, {"VL_DOC", "500,00"}, {"HIST_IDE", "1"}, {"CFOP", "5353"},
                                {"SERV_SUBCONTRAT", "1"}});
}
// One cargo. The D162 lines that follow it are its documents, up to the next D160.
std::string d160(const char* cnpj, const char* uf) {
  return linha(kLeiauteQVD160, {{"DESPACHO", "X"}, {"CNPJ_CPF_REM", cnpj}, {"IE_REM", "IE1"}, {"UF", uf}});
}
std::string d162(const char* serie, const char* numero) {
  return linha(kLeiauteQVD162, {{"COD_MOD", "55"}, {"SER", serie}, {"NUM_DOC", numero}, {"DT_DOC", "03012023"},
                                {"VL_DOC", "10,00"}});
}

TEST_F(LancamentoVenda, TransporteGravaUmaLinhaPorDocumentoDeCadaCarga) {
  const std::vector<std::string> linhas = {linha0000(), cliente(), d100(), d160("11111111000111", "SC"),
                                           d162("LONGA", "1"), d162("2", "2"), d162("3", "3"),
                                           d160("22222222000122", "PR"), "|9999|9|"};
  ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
  const auto cargas = Vivos(kCargas);
  // Three documents of the first cargo make three rows, and the second cargo, which has none,
  // still gets one: 3 + 1 = 4.
  ASSERT_EQ(cargas.size(), 4u);
  for (uint16_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    conferirMoldura(cargas[i]);
    // Offset 6 numbers the documents within the cargo from 1, and the sender's data is repeated in
    // each of the cargo's rows.
    EXPECT_EQ(u16(cargas[i], 6), i + 1);
    EXPECT_EQ(txt(cargas[i], 8, 20), "11111111000111");
    EXPECT_EQ(txt(cargas[i], 33, 20), "IE1");
    EXPECT_EQ(u32(cargas[i], 70), i + 1u);
    EXPECT_EQ(u32(cargas[i], 53), 20230103u);
    EXPECT_EQ(u8(cargas[i], 57), 55);
    conferirF64(cargas[i], {{74, 10.0}});
  }
  EXPECT_EQ(txt(cargas[1], 58, 7), "2");
  // A cargo without documents: its own bytes over what the previous row left.
  EXPECT_EQ(txt(cargas[3], 8, 20), "22222222000122");
  EXPECT_EQ(txt(cargas[3], 28, 5), "PR");
  // Document fields are not cleared between rows, so the cargo without documents shows order 3 and
  // number 3 from the row before it, beside its own sender and state.
  EXPECT_EQ(u16(cargas[3], 6), 3);
  EXPECT_EQ(u32(cargas[3], 70), 3u);
  EXPECT_EQ(u8(Vivos(kMestre)[0], 951), 1);

  // Booked again the rows are replaced, not added; a booking without cargo
  // leaves those of the earlier one.
  ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
  EXPECT_EQ(Vivos(kCargas).size(), 4u);
  ASSERT_EQ(Escriturar({linha0000(), cliente(), d100(), "|9999|9|"}), resultado::kGravado);
  EXPECT_EQ(Vivos(kCargas).size(), 4u);
}

TEST_F(LancamentoVenda, SimplesNacionalSoGravaAsPosicoesQueORegistroTem) {
  std::vector<std::string> linhas = {linha0000(), cliente(), "|0190|UN|Unidade|", linha0200QV("A1", "R"), c100(),
                                     c170("1", "A1", "100,00", "17,00", "17,00")};
  // 22 splits are two more than the record has positions for, and each has a detail, so none is
  // passed over for lack of one.
  for (int i = 0; i < 22; ++i) {
    linhas.push_back(qv(kLeiauteQV200, {{"CLASS_DES", "1"}, {"VL_DES", "1,00"}}));
    linhas.push_back(qv(kLeiauteQV210, {{"IMP_DET", "7"}, {"TIPO_DET", "0"}, {"VL_DET", "1,00"}}));
  }
  linhas.push_back("|9999|9|");
  ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
  const auto sn = Vivos(kSimples);
  ASSERT_EQ(sn.size(), 1u);
  // Every split counts in its class total; only the first 20 take a position.
  conferirF64(sn[0], {{14, 22.0}, {6, 0.0}});
  // The last position, 19, puts its class letter at 165, right before the tax letters start at
  // 167, and its tax 7 letter at 485, right before the values start at 487. One position more
  // would write into the next group of fields.
  for (int p = 0; p < 20; ++p) {
    EXPECT_EQ(txt(sn[0], 127 + 2 * p, 2), "I") << p;
    EXPECT_EQ(txt(sn[0], 167 + 40 * 7 + 2 * p, 2), "I") << p;
    EXPECT_DOUBLE_EQ(f64(sn[0], 487 + 8 * p), 1.0) << p;
  }
  EXPECT_EQ(sn[0].back(), '*');
  // Two splits are left out but one message is expected, so the notice is given once per sale and
  // not once per split.
  const auto avisos = mensagens(venda->lista, 0);
  EXPECT_EQ(std::count_if(avisos.begin(), avisos.end(),
                          [](const std::string& a) { return a.find("Simples Nacional") != std::string::npos; }),
            1);
}

// The customer cadastre's roads over a stored CLIENTES.
struct Guardado {
  std::string cnpj, cpf, ie;
};

// A stored customer that can be told from a refreshed one: the name Antigo plus its code gives way
// to the 40 N when the register is written over it, and byte 1500, 0x50 plus the code, shows which
// record the bytes came from.
std::vector<uint8_t> registroCliente(uint32_t codigo, const Guardado& g) {
  std::vector<uint8_t> r = registroNovo(leiaute_clientes::kTamanho);
  TImagemRegistro i(r);
  i.U32(leiaute_clientes::kCodigo, codigo);
  i.Texto(leiaute_clientes::kNome, "Antigo " + std::to_string(codigo));
  i.Texto(leiaute_clientes::kCnpj, g.cnpj);
  i.Texto(leiaute_clientes::kCpf, g.cpf);
  i.Texto(leiaute_clientes::kIe, g.ie);
  i.GravarU8(1500, static_cast<uint8_t>(0x50 + codigo));  // KESH's own bytes
  return r;
}

TEST_F(LancamentoVenda, ClienteCadastradoPorCadaCaminho) {
  // The codes come from the order here, 1 to 6, and the expected codes below depend on it. Codes 3
  // and 4 share a CPF and differ in IE, like two establishments of one person.
  const std::vector<Guardado> guardados = {{"12345678000195", "", "111"},
                                           {"", "11122233344", ""},
                                           {"", "55566677788", "222"},
                                           {"", "55566677788", "333"},
                                           {"", "99988877766", "444"},
                                           {"", "00011122233", "555"}};
  const struct {
    const char* caso;
    Guardado participante;
    // With 1 a customer already stored is used but not updated, while an unknown one is still
    // inserted; with 0 the stored record takes the register's values.
    uint16_t opcao2;
    // 1 to 6 means that a stored customer was found, 7 that a new one was added. A CPF stored
    // without IE matches whatever IE the sale brings, as code 2 does for 888.
    uint32_t codigo;
    size_t quantidade;
    bool atualizado;   // the record of the code holds the register's values
    // 0x53 on the new code 7 comes from an IE that is stored for another person: the new record
    // starts from the bytes of code 3, the first with that CPF. An IE stored nowhere gives a new
    // record with 0 here.
    uint8_t kesh;      // its byte 1500
    std::string ie;
  } casos[] = {
      {"CNPJ guardado", {"12345678000195", "", "999"}, 0, 1, 6, true, 0x51, "999"},
      {"CNPJ novo sem CPF", {"98765432000198", "", ""}, 0, 7, 7, true, 0, ""},
      {"CPF guardado sem IE", {"", "11122233344", "888"}, 0, 2, 6, true, 0x52, "888"},
      {"CPF com a mesma IE", {"", "55566677788", "222"}, 0, 3, 6, true, 0x53, "222"},
      {"outro estabelecimento guardado", {"", "55566677788", "333"}, 0, 4, 6, true, 0x54, "333"},
      {"IE de outra pessoa", {"", "55566677788", "444"}, 0, 7, 7, true, 0x53, "444"},
      {"IE sem registro", {"", "55566677788", "777"}, 0, 7, 7, true, 0, "777"},
      {"interligacao mantem o guardado", {"12345678000195", "", "999"}, 1, 1, 6, false, 0x51, "111"},
      {"interligacao ainda insere o novo", {"98765432000198", "", ""}, 1, 7, 7, true, 0, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Limpar();
    std::vector<std::vector<uint8_t>> registros;
    for (size_t i = 0; i < guardados.size(); ++i) registros.push_back(registroCliente(i + 1, guardados[i]));
    Preencher<TPersistenciaCliente>("CLIENTES", leiaute_clientes::kTamanho, registros);
    dados.opcao2 = caso.opcao2;
    auto linhas = notaFiscal({}, false);
    const Guardado& p = caso.participante;
    linhas[1] = cliente(p.cnpj, p.cpf, p.ie);
    ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
    EXPECT_EQ(u32(Vivos(kMestre)[0], 41), caso.codigo);
    const auto clientes = Vivos(kClientes);
    ASSERT_EQ(clientes.size(), caso.quantidade);
    // Codes follow the record order and nothing is deleted, so code n is at index n - 1.
    const auto& c = clientes[caso.codigo - 1];
    EXPECT_EQ(u32(c, 2), caso.codigo);
    EXPECT_EQ(txt(c, 6, 111) == std::string(40, 'N'), caso.atualizado);
    EXPECT_EQ(u8(c, 1500), caso.kesh);
    EXPECT_EQ(txt(c, 265, 20), caso.ie);
  }
}

// A known customer whose cadastre data did not change is not written over
// (the write would cost the booking a journal flush for the same bytes); one
// whose data changed still is.
TEST_F(LancamentoVenda, ClienteConhecidoSemMudancaNaoEhRegravado) {
  // The cases share one folder and build on each other, so their order matters: each CEP is
  // compared with what the case before it left in the cadastre.
  const struct {
    const char* caso;
    std::string cep;
    bool grava;
  } casos[] = {{"novo", "88000000", true}, {"o mesmo", "88000000", false}, {"outro CEP", "88999999", true},
               {"o mesmo outra vez", "88999999", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    auto linhas = notaFiscal({}, false);
    linhas[1] = linha0150QV("P001", {{2, std::string(45, 'N')}, {4, "12345678000195"}, {7, "4205407"},
                                     {9, "RUA DAS FLORES, 100"}, {1003, "SC"}, {1004, caso.cep}});
    AmbienteTeste env;
    // The same invoice is booked in every case and its other tables may well be written, so the
    // count is narrowed to the customer file.
    env.falhas.filtro = "CLIENTES.PD";
    ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
    EXPECT_EQ(env.escritas > 0, caso.grava);
    const auto clientes = Vivos(kClientes);
    ASSERT_EQ(clientes.size(), 1u);
    // Checked in the cases without a write as well, where the value must already be the stored
    // one.
    EXPECT_EQ(txt(clientes[0], leiaute_clientes::kCep.posicao, leiaute_clientes::kCep.largura), caso.cep);
  }
}

TEST_F(LancamentoVenda, VendaDeEspecieSemClienteOuSemParticipante) {
  // The coupon of the ECF test names none; an invoice without participant
  // takes the accounts without participant.
  auto linhas = notaFiscal({{"COD_PART", ""}}, false);
  // Removes the customer line, index 1, so the file has no participant at all to fall back on.
  linhas.erase(linhas.begin() + 1);
  ASSERT_EQ(Escriturar(linhas), resultado::kGravado);
  const auto r = Vivos(kMestre)[0];
  // The counterpart of the invoice test's accounts: without a customer there is no 777 to take,
  // and without an accounting split the credit 4001 is not set to 0.
  conferirU32(r, {{41, 0}, {666, 4101}, {670, 4001}, {682, 9998}});
  EXPECT_TRUE(Vivos(kClientes).empty());
}

}  // namespace
