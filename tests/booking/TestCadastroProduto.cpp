// The unit and product cadastres: what is inserted, byte by byte at the
// record offsets, what is found and refreshed, and the warnings.
#include "AmbienteTeste.h"
#include "ApoioLancamento.h"
#include "TLancamento1.h"
#include "Utilitarios1.h"

namespace {

using namespace apoio_lancamento;

// Reads a record's values at its offsets.
struct Leitor {
  // The view `v` reads and writes directly in the buffer of `bytes`, so `bytes` must stay declared
  // before `v`: members are initialised in declaration order, not in the order of this list. A
  // copied Leitor would have a view that still points into the buffer of its source.
  explicit Leitor(std::vector<uint8_t> r) : bytes(std::move(r)), v(bytes.data(), bytes.size()) {}
  std::vector<uint8_t> bytes;
  TImagemRegistro v;
  std::string Texto(size_t posicao, size_t largura) { return v.LerTexto(posicao, largura); }
};

class Cadastro : public TesteLancamento {
 protected:
  // The tests close the tables before they read the files back, so that what they check is what
  // the booking left on disk.
  void Fechar() { lancamento->FecharArquivos(); }
  // `ordem` counts the 0200 lines of the current document from zero. The value returned is the
  // sequential number of the product, whether it was inserted, found in the table or known to the
  // company.
  uint32_t Produto(int ordem = 0, uint8_t classe = 3, const std::string& combustivel = "") {
    return lancamento->CadastrarProduto(doc->Registro("0200", ordem), classe, combustivel);
  }
  // A blank record has an asterisk in its first and last byte and zeros between, so the flag in
  // byte 1 says not deleted. `tamanho` must be at least 1, since front() and back() of an empty
  // vector are undefined.
  std::vector<uint8_t> Vazio(size_t tamanho) {
    std::vector<uint8_t> r(tamanho, 0);
    r.front() = r.back() = '*';
    return r;
  }
  // Only the sequential number at 2 and the code at 6 are filled, which is enough for a product to
  // be found by its code; every other field stays zero until a test writes it.
  std::vector<uint8_t> ProdutoGravado(uint32_t sequencial, const std::string& codigo) {
    auto r = Vazio(512);
    TImagemRegistro v(r.data(), r.size());
    v.GravarU32(2, sequencial);
    v.GravarTexto(6, 65, codigo);
    return r;
  }
  // The warnings come from the list of the current document, so a test that resets `doc` for each
  // case sees only the warnings of that case.
  std::vector<std::string> Advertencias() { return mensagens(doc->lista, TMensagemValidacao::kTipoAdvertencia); }
};

// Four units take four paths: PC is known through the company data, "un" matches the stored UN
// despite its case, CX is in the table but not in its index, and KG is new. Only KG may be
// inserted and announced.
TEST_F(Cadastro, UnidadeNovaEhInseridaEAnunciadaAsConhecidasNao) {
  dados.unidades = {"PC"};
  auto unidade = [this](const std::string& codigo) {
    auto r = Vazio(256);
    TImagemRegistro(r.data(), r.size()).GravarTexto(2, 10, codigo);
    return r;
  };
  Preencher<TPersistenciaUnidade>("UNMED", 256, {unidade("UN")});
  {
    // A record appended after the index was built: only a rebuild finds it.
    TPersistenciaUnidade t(Pasta(), "UNMED", 256);
    ASSERT_TRUE(t.Abrir(2));
    t.Inserir(unidade("CX"), false);
  }
  // Sixty letters overrun the 51-byte room at offset 12: fifty are kept, in bytes 12 to 61, and
  // the terminating NUL falls on byte 62.
  const std::string descricao(60, 'D');
  Abrir({"|0190|PC|Peca|", "|0190|un|unidade|", "|0190|CX|Caixa|", "|0190|KG|" + descricao + "|"});
  lancamento->CadastrarUnidades();
  Fechar();

  // The three records are UN, CX and the new KG. A fourth would mean that PC was written although
  // the company knows it, or that "un" or CX was missed and inserted again.
  ASSERT_EQ(Quantidade("UNMED.PD", 256), 3u);
  Leitor kg(Registro("UNMED.PD", 256, 3));
  EXPECT_EQ(kg.bytes[0], '*');
  EXPECT_EQ(kg.bytes[1], 0);
  EXPECT_EQ(kg.bytes[255], '*');
  EXPECT_EQ(kg.Texto(2, 10), "KG");
  EXPECT_EQ(kg.Texto(12, 51), std::string(50, 'D'));
  EXPECT_EQ(kg.bytes[62], 0);
  EXPECT_EQ(Advertencias(), std::vector<std::string>{"Inserida Unidade 'KG"});
}

// New units booked twice over a unit table of some thousands of records,
// each a search that misses and an insert: the index is known to be in step,
// so no miss rebuilds it, and the index files end as a rebuild writes them.
TEST_F(Cadastro, UnidadesNovasSobreTabelaGrandeNaoRefazemOIndice) {
  crescer<TPersistenciaUnidade>(Pasta(), "UNMED", 256, 3000);
  const std::vector<std::string> unidades[] = {{"|0190|PC|Peca|", "|0190|KG|Quilo|"},
                                               {"|0190|CX|Caixa|", "|0190|LT|Litro|"}};
  for (const auto& linhas : unidades) {
    SCOPED_TRACE(linhas.front());
    // A fresh counter for each round, set up before the tables open, so that a rebuild during
    // opening, searching or closing would show up in the map.
    AmbienteReconstrucoes ambiente;
    Abrir(linhas);
    lancamento->CadastrarUnidades();
    Fechar();
    EXPECT_EQ(ambiente.reconstrucoes, (std::map<std::string, int>{}));
    indicesComoNumaReconstrucao<TPersistenciaUnidade>(Pasta(), "UNMED", 256);
  }
  // The 3000 records there at the start plus two new units in each of two rounds; a unit wrongly
  // taken as found would leave the count short.
  EXPECT_EQ(Quantidade("UNMED.PD", 256), 3004u);
}

TEST_F(Cadastro, ProdutoNovoGravadoCampoACampo) {
  // Each pair gives a field number of the line and its text. Decimals come with a comma, as in
  // "10,50", and must be read back as 10.5 from the binary field.
  Abrir({linha0200QV("P1", "PARAFUSO",
                     {{3, "7891234567895"}, {5, "KG"}, {7, "22021000"}, {8, "01"}, {10, "14.01"}, {11, "18,00"},
                      {12, "1234567"}, {1001, "2"}, {1002, "12"}, {1008, "1"}, {1009, "10,50"}, {1010, "33,33"},
                      {1011, "1"}, {1012, "5102"}, {1013, "5,00"}, {1014, "2,50"}, {1015, "ATV1"}, {1017, "D"},
                      {1018, "1,500"}, {1019, "750"}})});
  EXPECT_EQ(Produto(0, 3, "COMB1"), 1u);
  Fechar();

  ASSERT_EQ(Quantidade("PRDSVN.PD", 512), 1u);
  Leitor p(Registro("PRDSVN.PD", 512, 1));
  EXPECT_EQ(p.bytes[0], '*');
  EXPECT_EQ(p.bytes[1], 0);
  EXPECT_EQ(p.bytes[511], '*');
  EXPECT_EQ(p.v.LerU32(2), 1u);
  EXPECT_EQ(p.Texto(6, 65), "P1");
  EXPECT_EQ(p.Texto(71, 20), "22021000");
  EXPECT_EQ(p.v.LerU8(151), 3);
  EXPECT_EQ(p.Texto(152, 11), "KG");
  EXPECT_FLOAT_EQ(p.v.LerFloat(163), 5.0f);
  EXPECT_FLOAT_EQ(p.v.LerFloat(167), 18.0f);
  EXPECT_FLOAT_EQ(p.v.LerFloat(171), 33.33f);
  EXPECT_DOUBLE_EQ(p.v.LerDouble(175), 10.5);
  EXPECT_EQ(p.Texto(183, 4), "D");
  EXPECT_DOUBLE_EQ(p.v.LerDouble(187), 1.5);
  EXPECT_FLOAT_EQ(p.v.LerFloat(195), 750.0f);
  // The unit is given once, in field 5, but is stored in two places: here and at 152.
  EXPECT_EQ(p.Texto(199, 10), "KG");
  EXPECT_EQ(p.Texto(209, 25), "7891234567895");
  // No previous code (field 4) is given, so the previous product's number stays zero.
  EXPECT_EQ(p.v.LerU32(234), 0u);
  EXPECT_EQ(p.Texto(238, 5), "01");
  // The service code loses its dot on the way in: "14.01" becomes "1401".
  EXPECT_EQ(p.Texto(243, 8), "1401");
  EXPECT_EQ(p.Texto(251, 15), "COMB1");
  EXPECT_DOUBLE_EQ(p.v.LerDouble(266), 2.5);
  EXPECT_EQ(p.Texto(274, 10), "ATV1");
  EXPECT_EQ(p.v.LerU8(287), 2);
  // The group in field 1002 is stored twice: as the number 12 here, and as the text "#12#" in the
  // memo file, with the offset of that text at 290.
  EXPECT_EQ(p.v.LerU16(288), 12);
  EXPECT_EQ(p.v.LerU32(290), 0u);  // the first text of the memo file
  EXPECT_EQ(lerArquivo(Pasta() + "PRDSVN.PM"), std::string("#12#\0", 5));
  EXPECT_EQ(p.v.LerU8(312), 1);
  EXPECT_EQ(p.v.LerU8(313), 1);
  EXPECT_EQ(p.v.LerU32(314), 5102u);
  EXPECT_EQ(p.v.LerU32(364), 1234567u);
  EXPECT_EQ(p.Texto(368, 121), "PARAFUSO");
  EXPECT_EQ(p.v.LerU32(500), 20240501u);
  // The classification stays out of the product record.
  for (size_t i = 284; i < 287; ++i) EXPECT_EQ(p.bytes[i], 0) << i;
  for (size_t i = 294; i < 312; ++i) EXPECT_EQ(p.bytes[i], 0) << i;
  EXPECT_EQ(Advertencias(), std::vector<std::string>{"Inserido Produto 'P1 - PARAFUSO' - Sequencial: 1"});
}

// Twelve of the 120 stored products are flagged as deleted. Counting only the live ones would give
// 109, a number already taken by Q109; counting all of them gives 121, which is also the position
// of the new record. The previous code "q-5" is matched in normalised form to Q5, so its number 5
// goes to offset 234.
TEST_F(Cadastro, SequencialNovoContaOsExcluidosEOAnteriorVemDoCodAnt) {
  std::vector<std::vector<uint8_t>> existentes;
  for (uint32_t i = 1; i <= 120; ++i) {
    const std::string numero = std::to_string(i);
    existentes.push_back(ProdutoGravado(i, "Q" + numero));
    if (i % 10 == 0) existentes.back()[1] = 1;  // deleted records still count
  }
  Preencher<TPersistenciaProduto>("PRDSVN", 512, existentes);
  Abrir({linha0200QV("NOVO", "Novo", {{4, "q-5"}})});
  EXPECT_EQ(Produto(), 121u);
  Fechar();
  Leitor p(Registro("PRDSVN.PD", 512, 121));
  EXPECT_EQ(p.v.LerU32(2), 121u);
  EXPECT_EQ(p.v.LerU32(234), 5u);
}

// The stored product has number 77 although it is the first record, so the number returned must
// come from the record's field and not from its position.
TEST_F(Cadastro, ProdutoConhecidoPeloCodigoNormalizadoEhRegravadoGuardandoOResto) {
  auto antigo = ProdutoGravado(77, "AB1");
  TImagemRegistro v(antigo.data(), antigo.size());
  v.GravarU8(151, 4);
  v.GravarU8(284, 2);
  v.GravarU8(330, 0x5A);  // a byte no field lists
  v.GravarTexto(368, 121, "DESCRICAO ANTIGA E LONGA");
  v.GravarU32(500, 20200101);
  Preencher<TPersistenciaProduto>("PRDSVN", 512, {antigo});
  // A code that differs by punctuation, a blank, letter case or an accent finds the stored AB1.
  const std::pair<uint32_t, const char*> casos[] = {{1u, "AB-1"}, {1u, "ab 1"}, {0u, "ÁB.1"}};
  // The cases run over the same table, so their order matters: with option 1 the stored class 4 is
  // kept although 9 is passed, while option 0 overwrites it with 9. Running option 0 first would
  // destroy the 4 that the other cases expect.
  for (const auto& [opcao, codigo] : casos) {
    doc.reset();
    dados.opcao = opcao;
    Abrir({linha0200QV(codigo, "NOVA")});
    EXPECT_EQ(Produto(0, 9), 77u) << codigo;
    Fechar();
    ASSERT_EQ(Quantidade("PRDSVN.PD", 512), 1u);
    Leitor p(Registro("PRDSVN.PD", 512, 1));
    EXPECT_EQ(p.v.LerU8(151), opcao == 1 ? 4 : 9);
    EXPECT_EQ(p.Texto(6, 65), codigo);
    EXPECT_EQ(p.Texto(368, 121), "NOVA");
    // "NOVA" takes bytes 368 to 371 and its NUL byte 372. Byte 373 is the sixth of the old
    // description, so "DESCRICAO ANTIGA E LONGA" still reads "ICAO ANTIG" from there.
    EXPECT_EQ(p.Texto(373, 10), "ICAO ANTIG") << "bytes after the new text's NUL keep the old ones";
    EXPECT_EQ(p.bytes[284], 2);
    EXPECT_EQ(p.bytes[330], 0x5A);
    // A refresh leaves this date as it was; only a new product gets one from the booking.
    EXPECT_EQ(p.v.LerU32(500), 20200101u);
    EXPECT_TRUE(Advertencias().empty());
  }
}

// A refreshed product keeps the memo entry of its group while the group's
// text is the same; another group is appended once.
TEST_F(Cadastro, ProdutoRegravadoReaproveitaOMemoDoGrupo) {
  const struct {
    const char* grupo;
    uint32_t deslocamento;
    const char* memo;
  } casos[] = {{"12", 0, "#12#"}, {"12", 0, "#12#"}, {"345", 5, "#12##345#"}, {"345", 5, "#12##345#"},
               {"12", 11, "#12##345##12#"}};
  // Each text is followed by a NUL, so "#12#" takes 5 bytes and "345" starts at 5; "#345#" takes 6
  // and the next text starts at 11. Going back to "12" appends it again instead of returning to
  // offset 0, because reuse looks only at the entry the product points to now.
  for (const auto& c : casos) {
    doc.reset();
    Abrir({linha0200QV("P1", "PARAFUSO", {{1002, c.grupo}})});
    EXPECT_EQ(Produto(), 1u);
    Fechar();
    ASSERT_EQ(Quantidade("PRDSVN.PD", 512), 1u);
    EXPECT_EQ(Leitor(Registro("PRDSVN.PD", 512, 1)).v.LerU32(290), c.deslocamento) << c.grupo;
    std::string memo = lerArquivo(Pasta() + "PRDSVN.PM");
    // The NULs between the texts are dropped so that the whole memo can be compared with a plain C
    // string.
    std::erase(memo, '\0');
    EXPECT_EQ(memo, c.memo) << c.grupo;
  }
}

// A known product whose data did not change is not written over (a journal
// flush for the same bytes); one whose description changed still is.
TEST_F(Cadastro, ProdutoConhecidoSemMudancaNaoEhRegravado) {
  const struct {
    const char* descricao;
    bool grava;
  } casos[] = {{"PARAFUSO", true}, {"PARAFUSO", false}, {"PORCA", true}, {"PORCA", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    // The environment is new for each case, so the write count starts at zero, and the filter
    // limits it to the product record file. The first case writes because the product is inserted,
    // the third because its description changed.
    AmbienteTeste env;
    env.falhas.filtro = "PRDSVN.PD";
    doc.reset();
    Abrir({linha0200QV("P1", c.descricao, {{1002, "12"}})});
    EXPECT_EQ(Produto(), 1u);
    Fechar();
    EXPECT_EQ(env.escritas > 0, c.grava);
    ASSERT_EQ(Quantidade("PRDSVN.PD", 512), 1u);
    EXPECT_EQ(Leitor(Registro("PRDSVN.PD", 512, 1)).Texto(368, 121), c.descricao);
  }
}

// Two ways to leave the table alone: with opcao4 set, the stored P5 keeps its data although the
// line has another description, and P9 is answered with 33 from the company's list without being
// inserted.
TEST_F(Cadastro, ProdutoMantidoOuConhecidoDaEmpresaNaoGravaNada) {
  Preencher<TPersistenciaProduto>("PRDSVN", 512, {ProdutoGravado(5, "P5")});
  const std::string antes = lerArquivo(Pasta() + "PRDSVN.PD");
  dados.opcao4 = true;
  dados.produtos = {{"P9", 33}};
  Abrir({linha0200QV("P5", "Outra"), linha0200QV("P9", "Nove")});
  EXPECT_EQ(Produto(0), 5u);
  EXPECT_EQ(Produto(1), 33u);
  Fechar();
  // Comparing the whole file also catches a rewrite in place, which a record count would miss.
  EXPECT_EQ(lerArquivo(Pasta() + "PRDSVN.PD"), antes);
  EXPECT_EQ(Quantidade("PDSTB.PD", 126), 0u);
  EXPECT_TRUE(Advertencias().empty());
}

// S1 has a code in both fields and field 10 wins over 1016; S2 has only field 1016, which is then
// used. Either way the dots are removed.
TEST_F(Cadastro, CodigoDeServicoSemPontos) {
  Abrir({linha0200QV("S1", "Servico", {{10, "14.01"}, {1016, "9.99"}}), linha0200QV("S2", "Outro", {{1016, "7.02"}})});
  Produto(0);
  Produto(1);
  Fechar();
  EXPECT_EQ(Leitor(Registro("PRDSVN.PD", 512, 1)).Texto(243, 8), "1401");
  EXPECT_EQ(Leitor(Registro("PRDSVN.PD", 512, 2)).Texto(243, 8), "702");
}

// For a new product booked in 202405 the history gets an empty row from 202401 and then the
// classified row from 202405. Booked in 202401, both would start in the same month, so only the
// classified row is written. P2 has no classification and adds no row.
TEST_F(Cadastro, HistoricoPisCofinsDoProdutoNovo) {
  struct Caso {
    int32_t periodo;
    std::vector<std::array<uint32_t, 3>> linhas;  // period, table, item
  } casos[] = {{202405, {{202401, 0, 0}, {202405, 2, 101}}}, {202401, {{202401, 2, 101}}}};
  for (const auto& c : casos) {
    // Both record files are removed between the cases: history is written for new products, so P1
    // must be inserted again, with number 1.
    std::filesystem::remove(Pasta() + "PDSTB.PD");
    std::filesystem::remove(Pasta() + "PRDSVN.PD");
    doc.reset();
    dados.periodo = c.periodo;
    Abrir({linha0200QV("P1", "Um", {{1004, "2"}, {1005, "101"}, {1006, "A"}, {1007, "1,25"}}),
           linha0200QV("P2", "Sem classificacao")});
    Produto(0);
    Produto(1);
    Fechar();
    ASSERT_EQ(Quantidade("PDSTB.PD", 126), c.linhas.size()) << c.periodo;
    for (size_t i = 0; i < c.linhas.size(); ++i) {
      Leitor l(Registro("PDSTB.PD", 126, i + 1));
      EXPECT_EQ(l.bytes[0], '*');
      EXPECT_EQ(l.bytes[125], '*');
      EXPECT_EQ(l.v.LerU32(2), 1u);
      EXPECT_EQ(l.v.LerU32(6), c.linhas[i][0]);
      EXPECT_EQ(l.v.LerU8(10), c.linhas[i][1]);
      EXPECT_EQ(l.v.LerU16(11), c.linhas[i][2]);
      const bool classificada = c.linhas[i][1] != 0;
      EXPECT_EQ(l.Texto(13, 10), classificada ? "A" : "");
      EXPECT_DOUBLE_EQ(l.v.LerDouble(23), classificada ? 1.25 : 0);
    }
  }
}

// Each 0201 line belongs to the 0200 line before it. Booking P1 writes its two lines and takes
// them off the document's list, so the line of P2, which is not booked here, is the only one left.
TEST_F(Cadastro, LinhasSimplesNacionalDoProdutoNovoSaemDaLista) {
  Abrir({linha0200QV("P1", "Um"), "|_QV_0201_|1|2|99|3|1|", "|_QV_0201_|10|7|6|0|2|", linha0200QV("P2", "Dois"),
         "|_QV_0201_|4|1|0|0|0|"});
  ASSERT_EQ(doc->documento.GetAjustesSimplesNacional()->Count(), 3);
  Produto(0);
  Fechar();
  ASSERT_EQ(Quantidade("PSAJSN.PD", 124), 2u);
  TStringList* restantes = doc->documento.GetAjustesSimplesNacional();
  ASSERT_EQ(restantes->Count(), 1);
  EXPECT_EQ(restantes->Strings(0), "P2");
  Leitor a(Registro("PSAJSN.PD", 124, 1)), b(Registro("PSAJSN.PD", 124, 2));
  EXPECT_EQ(a.bytes[0], '*');
  EXPECT_EQ(a.bytes[123], '*');
  EXPECT_EQ(a.v.LerU32(2), 0u);
  EXPECT_EQ(a.v.LerU32(6), 1u);
  EXPECT_EQ(a.v.LerU32(10), 202405u);
  // The order differs from that of the line "1|2|99|3|1". The first two values are each stored as
  // a number followed by their text; then come the third (99), the fifth (1), the fourth (3) and
  // the second once more (2).
  const std::vector<uint8_t> camposA = {1, '1', 0, 0, 2, '2', 0, 0, 99, 1, 3, 2};
  EXPECT_EQ(std::vector<uint8_t>(a.bytes.begin() + 14, a.bytes.begin() + 26), camposA);
  // A three-digit text fills its room; the field after it is written over its terminator.
  const std::vector<uint8_t> camposB = {10, '1', '0', 0, 7, '7', 0, 0, 6, 2, 0, 7};
  EXPECT_EQ(std::vector<uint8_t>(b.bytes.begin() + 14, b.bytes.begin() + 26), camposB);
}

}  // namespace
