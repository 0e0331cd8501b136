/*
 * Checks how index segments turn record bytes into key text, and how a table uses those keys to
 * order its index files and search them. The tests put records into a table, select an index, and
 * then build keys with MontarChave or look them up with Buscar, which leaves the found record in
 * the caller's buffer. Index files hold 4-byte record indexes counted from 0, while Buscar returns
 * a position in the index counted from 1, with 0 for not found. A search needs an open table,
 * whereas building a key does not.
 */
#include <gtest/gtest.h>

#include <array>

#include "ApoioTabela.h"
#include "TCatalogoTabelas1.h"
#include "TIndice1.h"
#include "TMensagemValidacao1.h"

namespace {

using namespace apoio_tabela;

TEST(TIndice, LarguraDaChaveSomaOsSegmentos) {
  TIndice i(4);
  const struct {
    int32_t tipo;
    uint16_t tamanho;
    // Bytes taken from the record, then characters counted in the key; a 4-byte number, for
    // instance, counts 11. The widths in this table add up to 69, which the index must report as
    // its key width.
    int32_t bytes, largura;
  } casos[] = {{0, 0, 1, 2},  {1, 10, 10, 10}, {1, 0, 1, 1}, {2, 0, 2, 6}, {3, 0, 4, 11},
               {4, 0, 4, 11}, {5, 0, 4, 11},   {6, 0, 8, 8}, {7, 0, 2, 6}, {8, 3, 3, 3}};
  int32_t soma = 0;
  for (const auto& c : casos) {
    TCampoIndice s(0, c.tipo, c.tamanho);
    EXPECT_EQ(s.TamanhoBytes(), c.bytes) << c.tipo;
    EXPECT_EQ(s.TamanhoChave(), c.largura) << c.tipo;
    i.AdicionarCampo(0, c.tipo, c.tamanho);
    soma += c.largura;
  }
  EXPECT_EQ(i.GetTamanhoChave(), soma);
  EXPECT_EQ(i.GetNumero(), 4);
  EXPECT_EQ(i.GetSemNormalizacao(), 0);
}

TEST(TIndice, TextoDeCadaTipoDeSegmento) {
  auto bytes = [](std::vector<uint8_t> v) { return v; };
  const struct {
    int32_t tipo;
    uint16_t tamanho;
    std::vector<uint8_t> dados;
    // Numbers are read lowest byte first: 0x39 0x30 is 12345, padded to 012345. A minus sign comes
    // on top of the 11 digits, types 5 and 6 use a decimal comma and no padding, and text stops at
    // its first zero byte and is filled with blanks. Type 8 takes its value from the first byte
    // only, so 7, 9, 9 gives 007.
    const char* texto;
  } casos[] = {
      {0, 0, {255}, "255"},  // wider than its two counted characters
      {0, 0, {7}, "07"},
      {1, 10, bytes({'A', 'B', 0, 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'}), "AB        "},
      {1, 3, bytes({'a', 'b', 'c'}), "abc"},
      {2, 0, {0x39, 0x30}, "012345"},
      {7, 0, {0x39, 0x30}, "012345"},
      {3, 0, {0xD2, 0x04, 0, 0}, "00000001234"},
      {3, 0, {0xFF, 0xFF, 0xFF, 0xFF}, "04294967295"},
      {4, 0, {0xFB, 0xFF, 0xFF, 0xFF}, "-00000000005"},
      {4, 0, {0, 0, 0, 0x80}, "-02147483648"},
      {5, 0, {0, 0, 0xC0, 0x3F}, "1,5"},
      {6, 0, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}, "-2,5"},
      {8, 3, {7, 9, 9}, "007"},
      {8, 0, {}, "0"},  // no byte taken: the value 0, with its one digit
  };
  // data() of an empty vector may be null, so the last case also needs the segment of length 0 to
  // read nothing.
  for (const auto& c : casos) EXPECT_EQ(TCampoIndice(0, c.tipo, c.tamanho).TextoChave(c.dados.data()), c.texto) << c.tipo;
}

class MontarChave : public TesteTabela {};

TEST_F(MontarChave, RetencoesPagasTerminamEmZero) {
  // RETPGTOS: u32 at 4 and at 8; indexes 2 and 3 end in a digit segment of length 0.
  TPersistenciaRendimentoPagoRetencao t(Pasta(), "RETPGTOS", 203);
  ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
  for (uint32_t codigo : {1234u, 77u}) {
    std::vector<uint8_t> r(203, 0);
    TImagemRegistro v(r.data(), r.size());
    v.GravarU8(0, '*');
    v.GravarU32(4, codigo);
    // One more than the first number, so that the keys tell which field an index reads: 1234 at
    // offset 4 gives 000000012340 in index 2, and 1235 at offset 8 gives 000000012350 in index 3.
    v.GravarU32(8, codigo + 1);
    v.GravarU8(13, 9);  // not read: the segment takes no byte
    v.GravarU8(202, '*');
    t.Inserir(r, true);
  }
  std::array<uint8_t, 203> b{};
  const struct {
    uint16_t indice;
    const char* chave;
    uint32_t codigo;
  } casos[] = {{1, "00000001234", 1234}, {2, "000000012340", 1234}, {3, "000000012350", 1234}, {2, "000000000770", 77}};
  for (const auto& c : casos) {
    t.SelecionarIndice(c.indice);
    ASSERT_GT(t.Buscar(c.chave, b), 0) << c.chave;
    // The key built from the found record must be the very text searched for, closing 0 included.
    EXPECT_EQ(t.MontarChave(b), c.chave);
    EXPECT_EQ(TImagemRegistro(b).LerU32(4), c.codigo);
  }
  t.SelecionarIndice(2);
  EXPECT_EQ(t.Buscar("00000001234", b), 0);  // one digit short
}

TEST_F(MontarChave, NormalizadaOuSoMaiuscula) {
  TabelaTeste t(Pasta());
  const struct {
    uint16_t indice;
    uint32_t codigo;
    const char* texto;
    uint8_t byte;
    // Index 2 normalises: accents and blanks go and & becomes E. Index 3 only turns to capitals,
    // so its text keeps the full 10 characters before the two digits of the byte: ab gives AB,
    // eight blanks and 00.
    const char* chave;
  } casos[] = {
      {1, 1234, "", 0, "00000001234"},
      {2, 0, "AB", 0, "AB"},
      {2, 0, "ação & cia", 0, "ACAOECIA"},
      {3, 0, "ação & cia", 5, "AÇÃO & CIA05"},
      {3, 0, "ab", 0, "AB        00"},
      {3, 0, "", 0, "          00"},  // only the end is cut
  };
  for (const auto& c : casos) {
    t.SelecionarIndice(c.indice);
    EXPECT_EQ(t.MontarChave(registro(c.codigo, c.texto, c.byte)), c.chave) << c.texto;
  }
}

TEST_F(MontarChave, SoMaiusculaCortaOFinalEmBranco) {
  TPersistencia t(Pasta(), "X", 12);
  auto* i = new TIndice(1);
  // Covers bytes 2 to 9 of the record: ab, two blanks and four zero bytes. The padded text ends
  // the key, so its blanks are cut and AB is left.
  i->AdicionarCampo(2, TCampoIndice::kTexto, 8);
  i->SetSemNormalizacao(1);
  t.AdicionarIndice(i);
  t.SelecionarIndice(1);
  const std::array<uint8_t, 12> r = {'*', 0, 'a', 'b', ' ', ' ', 0, 0, 0, 0, 0, '*'};
  EXPECT_EQ(t.MontarChave(r), "AB");
}

TEST_F(MontarChave, SegmentoForaDoRegistroLevanta) {
  TPersistencia t(Pasta(), "X", 8);
  auto* i = new TIndice(1);
  // A 4-byte number at offset 6 would need bytes 6 to 9 of an 8-byte record. Adding the segment is
  // accepted; the error comes when a key is built.
  i->AdicionarCampo(6, TCampoIndice::kCardinal, 0);
  t.AdicionarIndice(i);
  t.SelecionarIndice(1);
  const std::array<uint8_t, 8> r{};
  EXPECT_THROW(t.MontarChave(r), EForaDoRegistro);
  EXPECT_THROW(t.SelecionarIndice(2), EListError);
}

class Busca : public TesteTabela {
 protected:
  // Codes 30, 10, 20, 20, 20 and a deleted 5: record indexes 0 to 5.
  void Preencher(TPersistencia& t) {
    std::array<uint8_t, kTamanho> b{};
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    // These inserts pass false and leave the indexes alone; the last insert below passes true and
    // brings in all the records at once.
    for (uint32_t c : {30u, 10u, 20u, 20u, 20u}) {
      const std::string numero = std::to_string(c);
      t.Inserir(registro(c, "t" + numero, c % 7), false);
    }
    auto excluido = registro(5, "del");
    // Byte 1 is the deletion mark, so code 5 is in the record file but in none of the indexes.
    excluido[1] = 1;
    t.Inserir(excluido, true);
  }
};

TEST_F(Busca, ReindexarOrdenaPelaChaveESemExcluidos) {
  TabelaTeste t(Pasta());
  Preencher(t);
  // Codes 10, 20, 20, 20, 30 are records 1, 2, 3, 4, 0: equal keys follow record order, and record
  // 5 is absent because it is deleted. The texts t10, t20 and t30 sort the same way, hence the
  // same entries in all three files.
  EXPECT_EQ(Entradas("TESTE.P01"), (std::vector<uint32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(Entradas("TESTE.P02"), (std::vector<uint32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(Entradas("TESTE.P03"), (std::vector<uint32_t>{1, 2, 3, 4, 0}));
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Busca, PrimeiraDasChavesIguaisEPosicaoParaRegravar) {
  TabelaTeste t(Pasta());
  Preencher(t);
  std::array<uint8_t, kTamanho> b{};
  // Index entries: 10, 20, 20, 20, 30; the key 20 first sits at position 2.
  EXPECT_EQ(t.Buscar("00000000020", b), 2);
  EXPECT_EQ(std::memcmp(b.data(), registro(20, "t20", 6).data(), kTamanho), 0);
  auto novo = registro(20, "NOVO", 6);
  // Regravar writes over the record that ends at the current position, where Buscar has just left
  // it. A call that moves the position in between would change the record written.
  t.Regravar(novo);
  EXPECT_EQ(t.GetRegistroAtual(), 3);  // record index 2, the first of the three
  std::string d = lerArquivo(Pasta() + "TESTE.PD");
  EXPECT_EQ(d.substr(2 * kTamanho, kTamanho), std::string(novo.begin(), novo.end()));
  auto antigo = registro(20, "t20", 6);
  EXPECT_EQ(d.substr(3 * kTamanho, kTamanho), std::string(antigo.begin(), antigo.end()));
  auto primeiro = registro(30, "t30", 2);
  EXPECT_EQ(d.substr(0, kTamanho), std::string(primeiro.begin(), primeiro.end()));
}

TEST_F(Busca, ChaveMaiusculadaECortadaAntesDaBusca) {
  TabelaTeste t(Pasta());
  Preencher(t);
  std::array<uint8_t, kTamanho> b{};
  t.SelecionarIndice(2);
  // The key is put in capitals and its end blanks are cut, giving T10. In index 3 the inner blanks
  // must stay, as the text fills 10 characters before the byte 30 % 7 = 2.
  EXPECT_EQ(t.Buscar("t10  ", b), 1);
  EXPECT_EQ(codigoDe(b), 10u);
  t.SelecionarIndice(3);
  EXPECT_EQ(t.Buscar("t30       02", b), 5);
}

TEST_F(Busca, SemResultado) {
  TabelaTeste t(Pasta());
  Preencher(t);
  std::array<uint8_t, kTamanho> b{};
  // An empty key, one above all codes, one below them, one between 10 and 20, and the code of the
  // deleted record.
  const char* chaves[] = {"", "99999999999", "00000000001", "00000000015", "00000000005"};
  for (const char* chave : chaves) {
    // Filled with a non-zero byte so that the zeros checked below can only come from the failed
    // search clearing the buffer.
    b.fill(0x55);
    EXPECT_EQ(t.Buscar(chave, b), 0) << chave;
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[kTamanho - 1], 0);
  }
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Busca, ArquivoFechadoRegistraOErro) {
  TabelaTeste t(Pasta());
  std::array<uint8_t, kTamanho> b{};
  EXPECT_EQ(t.Buscar("1", b), 0);
  // The table was never opened: loading the index fails with a kept message, not with an
  // exception.
  EXPECT_FALSE(t.CarregarIndice());
  EXPECT_EQ(erros(t), (std::vector<std::string>{
                          "É necessário que o Arquivo '" + Pasta() + "TESTE.PD' esteja aberto para carregar os índices.",
                          "É necessário que o Arquivo '" + Pasta() + "TESTE.PD' esteja aberto para fazer a busca."}));
}

TEST_F(Busca, IndiceAusenteEReconstruido) {
  TabelaTeste t(Pasta());
  Preencher(t);
  std::filesystem::remove(Pasta() + "TESTE.P01");
  std::filesystem::remove(Pasta() + "TESTE.P02");
  std::array<uint8_t, kTamanho> b{};
  // The search uses index 1 only, yet both missing files are written again.
  EXPECT_EQ(t.Buscar("00000000030", b), 5);
  EXPECT_EQ(Entradas("TESTE.P01"), (std::vector<uint32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(Entradas("TESTE.P02"), (std::vector<uint32_t>{1, 2, 3, 4, 0}));
}

TEST_F(Busca, EntradasLimitadasAosRegistrosDoArquivo) {
  TabelaTeste t(Pasta());
  ASSERT_TRUE(t.Abrir(2));
  // An index left by another writer with entries the record file does not hold.
  gravarArquivo(Pasta() + "TESTE.P01", std::string("\0\0\0\0\1\0\0\0\2\0\0\0", 12));
  std::array<uint8_t, kTamanho> b{};
  EXPECT_EQ(t.Buscar("00000000000", b), 0);  // empty record file
  t.Inserir(registro(0, ""), false);
  // The file still lists three entries, but with one record only the first counts, so the position
  // is 1.
  EXPECT_EQ(t.Buscar("00000000000", b), 1);
  // Only one entry was taken: a key past it is not found although entries 1 and 2 exist.
  t.Inserir(registro(1, ""), false);
  t.Inserir(registro(2, ""), false);
  // Four entries for three records: 0, 1 and 2 are taken and the repeated 2 falls past the limit,
  // so code 2 is at position 3. The length is given because the literal holds zero bytes.
  gravarArquivo(Pasta() + "TESTE.P01", std::string("\0\0\0\0\1\0\0\0\2\0\0\0\2\0\0\0", 16));
  EXPECT_EQ(t.Buscar("00000000002", b), 3);
}

TEST_F(Busca, ReindexarRestauraOIndiceAtual) {
  TabelaTeste t(Pasta());
  Preencher(t);
  t.SelecionarIndice(2);
  // Rebuilding goes through the three indexes and must return to index 2, where the key T20
  // exists; in index 1 it would find nothing.
  t.Reindexar();
  std::array<uint8_t, kTamanho> b{};
  EXPECT_EQ(t.Buscar("T20", b), 2);
}

TEST_F(Busca, IndiceOcupadoPorOutroEscritor) {
  TabelaTeste t(Pasta());
  Preencher(t);
  int pendentes = 0;
  static int* contador;
  // The callback captures nothing and reaches the local counter through this static pointer, so it
  // has to be removed before pendentes goes out of scope.
  contador = &pendentes;
  ambienteSistema().SetProcessarPendentes([] { ++*contador; });
  SonoContado sono;
  TArquivoCompartilhado kesh;
  // Holds P02 open and denies writing to others, so the rebuild can't open it: it waits ten times
  // for 500 and runs the pending work once per wait, then gives up on that index.
  ASSERT_TRUE(kesh.Abrir(Pasta() + "TESTE.P02", TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                         false));
  t.Reindexar();
  ambienteSistema().SetProcessarPendentes(nullptr);
  EXPECT_EQ(sono.esperas, std::vector<int>(10, 500));
  EXPECT_EQ(pendentes, 10);
  EXPECT_EQ(erros(t), (std::vector<std::string>{"Erro atualizando arquivo." + Pasta() + "TESTE.P02",
                                                "Não foi possível abrir arquivo '" + Pasta() + "TESTE.P02'"}));
  const TMensagemValidacao* m = static_cast<const TMensagemValidacao*>(t.GetErros()->Objects(0));
  EXPECT_EQ(m->GetTipo(), 1);
  EXPECT_EQ(m->GetLinha(), 0);
  EXPECT_EQ(m->GetRegistro(), "");
  EXPECT_EQ(m->GetNumeroCampo(), 0);
  // The other indexes were written.
  EXPECT_EQ(Entradas("TESTE.P03").size(), 5u);
}

TEST_F(Busca, FalhaAoMontarChaveVaiAoLogEParaOServico) {
  TabelaTeste t(Pasta());
  auto* ruim = new TIndice(9);
  // Offset kTamanho is one past the last byte, so building this index's key fails for every
  // record.
  ruim->AdicionarCampo(kTamanho, TCampoIndice::kByte, 0);
  t.AdicionarIndice(ruim);
  ASSERT_TRUE(t.Abrir(2));
  t.Inserir(registro(1, "a"), false);
  t.Inserir(registro(2, "b"), false);
  static int paradas;
  paradas = 0;
  ambienteSistema().SetPararServico([] { ++paradas; });
  t.Reindexar();
  ambienteSistema().SetPararServico(nullptr);
  // One stop per failing record, since the rebuild goes on after each. The other indexes are
  // complete, and P09 is left with no entries.
  EXPECT_EQ(paradas, 2);
  std::string f = Pasta() + "TESTE.PD";
  EXPECT_EQ(Log(), "04/03/2025 10:20:30 - Erro na posição: 0 - Índice: " + f +
                       " - 9.\r\n04/03/2025 10:20:30 - Finalizou o serviço\r\n"
                       "04/03/2025 10:20:30 - Erro na posição: 1 - Índice: " + f +
                       " - 9.\r\n04/03/2025 10:20:30 - Finalizou o serviço\r\n");
  EXPECT_EQ(Entradas("TESTE.P01"), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(Entradas("TESTE.P09"), (std::vector<uint32_t>{}));
  // Without a stop installed the stop is only logged.
  std::filesystem::remove(pasta_.Texto() + "/Bin/Logservico.txt");
  t.Reindexar();
  EXPECT_NE(Log().find("NET STOP ServicoVORX\r\n"), std::string::npos);
}

TEST_F(Busca, ReindexarComArquivoFechadoNaoEsvaziaOsIndices) {
  TabelaTeste t(Pasta());
  Preencher(t);
  t.Fechar();
  // A rebuild of a closed table must fail before it touches the index files: the five entries stay
  // and the error goes to the log.
  t.Reindexar();
  EXPECT_EQ(Entradas("TESTE.P01").size(), 5u);
  EXPECT_NE(Log().find("Erro ao reindexar. "), std::string::npos);
}

}  // namespace
