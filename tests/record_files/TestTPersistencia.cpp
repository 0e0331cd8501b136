#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <map>

#include "AmbienteTeste.h"
#include "AmbienteVigia.h"
#include "Diario1.h"
#include "ApoioTabela.h"
#include "TMensagemValidacao1.h"

namespace {

using namespace apoio_tabela;

class Persistencia : public TesteTabela {
 protected:
  std::string Bytes(const std::vector<uint8_t>& r) { return std::string(r.begin(), r.end()); }
};

TEST_F(Persistencia, ArquivoAusenteEhCriadoEInseridosContam) {
  TPersistencia t(Pasta(), "MOV", 256);
  EXPECT_EQ(t.GetNomeArquivo(), Pasta() + "MOV.PD");
  EXPECT_EQ(t.GetTamanhoRegistro(), 256);
  std::vector<uint8_t> b(256, 7);
  t.LimparRegistro(b);
  EXPECT_EQ(b, std::vector<uint8_t>(256, 0));
  ASSERT_TRUE(t.Abrir(2));
  EXPECT_EQ(t.QuantidadeRegistros(), 1);
  b[0] = '*';
  b[255] = '*';
  t.Inserir(b, false);
  EXPECT_EQ(t.GetRegistroAtual(), 1);
  b[2] = 9;
  t.Inserir(b, false);
  EXPECT_EQ(t.GetRegistroAtual(), 2);
  EXPECT_EQ(t.QuantidadeRegistros(), 3);
  std::string d = lerArquivo(Pasta() + "MOV.PD");
  ASSERT_EQ(d.size(), 512u);
  EXPECT_EQ(d[0], '*');
  EXPECT_EQ(d[256 + 2], 9);
  // Positioned read into the internal buffer; a read at the end reads nothing.
  EXPECT_TRUE(t.Posicionar(256));
  EXPECT_TRUE(t.Ler());
  EXPECT_EQ(t.GetRegistro()[2], 9);
  EXPECT_TRUE(t.Ler());
  EXPECT_FALSE(t.Posicionar(-1));
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Persistencia, AberturaRecusadaMostraModoEErro) {
  TabelaTeste t(Pasta());
  std::string f = Pasta() + "TESTE.PD";
  gravarArquivo(f, "");
  TArquivoCompartilhado kesh;
  ASSERT_TRUE(kesh.Abrir(f, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false));
  const struct {
    int32_t modo;
    const char* texto;
  } casos[] = {{0, "'Somente Leitura'."}, {1, "'Somente Escrita'."}, {2, "'Leitura e Escrita'."}};
  std::vector<std::string> esperados;
  for (const auto& c : casos) {
    EXPECT_FALSE(t.Abrir(c.modo));
    EXPECT_FALSE(t.Abrir(c.modo));  // the same text is kept once
    esperados.push_back("Não foi possível abrir arquivo '" + f + "' como " + c.texto + ".Erro: 11");
  }
  EXPECT_FALSE(t.Abrir(7));  // any other mode reads as read-write
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(erros(t), esperados);
  kesh.Fechar();
  EXPECT_TRUE(t.Abrir(0));
}

// A deep folder makes the open's error longer than a message: it is cut in
// the path, not thrown, and the failed open is reported as any other.
TEST_F(Persistencia, TextoAcimaDe600CaracteresCortadoNoCaminho) {
  std::string pasta = Pasta() + std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + std::string(200, 'c') + "/";
  TabelaTeste t(pasta);
  bool aberto = true;
  ASSERT_NO_THROW(aberto = t.Abrir(2));
  EXPECT_FALSE(aberto);
  const auto e = erros(t);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].size(), TPersistencia::kMaximoMensagem) << e[0];
  EXPECT_EQ(e[0].rfind("Não foi possível abrir arquivo '" + Pasta(), 0), 0u) << e[0];
  const std::string fim = "cc/TESTE.PD' como 'Leitura e Escrita'..Erro: 2";
  EXPECT_EQ(e[0].substr(e[0].size() - fim.size()), fim) << e[0];
}

TEST_F(Persistencia, FalhasDeGravacaoComArquivoSomenteLeitura) {
  TabelaTeste t(Pasta());
  ASSERT_TRUE(t.Abrir(2));
  t.Inserir(registro(1, "a"), false);
  ASSERT_TRUE(t.Abrir(0));
  t.Inserir(registro(2, "b"), false);
  EXPECT_EQ(t.GetRegistroAtual(), 1);
  // A rewrite at the start has no record before the position: nothing is written.
  ASSERT_TRUE(t.Posicionar(0));
  t.Regravar(registro(3, "c"));
  EXPECT_EQ(t.GetRegistroAtual(), 0);
  EXPECT_EQ(erros(t), (std::vector<std::string>{
                          "Não foi possível gravar registro no arquivo '" + Pasta() + "TESTE.PD'.",
                          "Não foi possível inserir registro no arquivo '" + Pasta() + "TESTE.PD'"}));
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), Bytes(registro(1, "a")));
}

class Exclusao : public Persistencia {
 protected:
  void SetUp() override {
    Persistencia::SetUp();
    std::array<uint8_t, kTamanho> b{};
    t.LimparRegistro(b);
    ASSERT_TRUE(t.Abrir(2));
    // Codes 7, 3, 7, 9, 7 at record indexes 0 to 4.
    std::vector<std::vector<uint8_t>> registros;
    for (uint32_t c : {7u, 3u, 7u, 9u, 7u}) {
      const std::string numero = std::to_string(c);
      registros.push_back(registro(c, "x" + numero));
    }
    inserirRegistros(t, registros);
    gravarArquivo(Pasta() + "TESTE.PE", "pe");
  }
  TabelaTeste t{Pasta()};
};

TEST_F(Exclusao, TodosOsRegistrosDaChaveSaoMarcados) {
  t.SelecionarIndice(2);
  t.Excluir("X7");
  const std::vector<uint8_t> excluido = registroNovo(kTamanho, true);
  std::string d = lerArquivo(Pasta() + "TESTE.PD");
  const bool apagado[] = {true, false, true, false, true};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(d.substr(k * kTamanho, kTamanho) == Bytes(excluido), apagado[k]) << k;
  const TStringList* p = t.GetPosicoesExcluidas();
  ASSERT_EQ(p->Count(), 3);
  EXPECT_EQ(p->Strings(0), "0");
  EXPECT_EQ(p->Strings(1), "40");
  EXPECT_EQ(p->Strings(2), "80");
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "TESTE.PE"));
  // The indexes, in step before, lose their entries at once: the rebuild
  // writes the same.
  EXPECT_EQ(Entradas("TESTE.P02"), (std::vector<uint32_t>{1, 3}));
  t.Reindexar();
  EXPECT_EQ(Entradas("TESTE.P02"), (std::vector<uint32_t>{1, 3}));
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Exclusao, ChaveAusenteOuMinusculaNaoExcluiNada) {
  std::string antes = lerArquivo(Pasta() + "TESTE.PD");
  t.SelecionarIndice(2);
  t.Excluir("X5");
  EXPECT_TRUE(std::filesystem::exists(Pasta() + "TESTE.PE"));
  // The search finds x7, but the records are compared with the key as given.
  t.Excluir("x7");
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), antes);
  EXPECT_EQ(t.GetPosicoesExcluidas()->Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "TESTE.PE"));
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Exclusao, BuscarUltimoDeixaOUltimoProntoParaRegravar) {
  std::array<uint8_t, kTamanho> b{};
  EXPECT_TRUE(t.BuscarUltimo("00000000007", b));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()), kTamanho), Bytes(registro(7, "x7")));
  auto novo = registro(7, "ultimo");
  t.Regravar(novo);
  EXPECT_EQ(t.GetRegistroAtual(), 5);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD").substr(4 * kTamanho), Bytes(novo));
  EXPECT_FALSE(t.BuscarUltimo("00000000008", b));
}

TEST_F(Exclusao, RangeJuntaOsRegistrosDaChaveInclusiveExcluidos) {
  std::array<uint8_t, kTamanho> b{};
  EXPECT_THROW(
      {
        try {
          t.LerRange(b);
        } catch (const Exception& e) {
          EXPECT_STREQ(e.what(), "Um range deve ser criado para poder ser lido.");
          throw;
        }
      },
      Exception);
  t.Excluir("00000000009");
  t.SelecionarIndice(2);
  auto apagado = lerArquivo(Pasta() + "TESTE.PD").substr(3 * kTamanho, kTamanho);
  t.CriarRange("");  // the deleted record's text is empty
  ASSERT_TRUE(t.LerRange(b));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()), kTamanho), apagado);
  EXPECT_FALSE(t.LerRange(b));
  t.SelecionarIndice(1);
  t.CriarRange("00000000007");
  int n = 0;
  while (t.LerRange(b)) {
    EXPECT_EQ(codigoDe(b), 7u);
    ++n;
  }
  EXPECT_EQ(n, 3);
}

TEST_F(Exclusao, RecriarApagaTudoEReabreVazio) {
  std::array<uint8_t, kTamanho> b{};
  t.GravarMemo("m");
  t.Recriar();
  for (const char* f : {"TESTE.PM", "TESTE.PE", "TESTE.P01", "TESTE.P02", "TESTE.P03"})
    EXPECT_FALSE(std::filesystem::exists(Pasta() + f)) << f;
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), "");
  EXPECT_EQ(t.QuantidadeRegistros(), 1);
  t.Inserir(registro(4, "n"), false);
  EXPECT_EQ(t.Buscar("00000000004", b), 1);
}

// Another process holding the files keeps seeing them: they are emptied, not unlinked.
TEST_F(Exclusao, EsvaziarTruncaNoLugar) {
  std::array<uint8_t, kTamanho> b{};
  t.GravarMemo("m");
  const int outro = ::open((Pasta() + "TESTE.PD").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(outro, 0);
  struct stat antes {};
  ASSERT_EQ(::fstat(outro, &antes), 0);
  ASSERT_TRUE(t.Esvaziar());
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), "");
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PM"), "");
  EXPECT_EQ(t.Buscar("00000000007", b), 0);
  t.Inserir(registro(4, "n"), true);
  EXPECT_EQ(t.Buscar("00000000004", b), 1);
  struct stat depois {};
  ASSERT_EQ(::fstat(outro, &depois), 0);
  EXPECT_EQ(depois.st_size, static_cast<off_t>(kTamanho));  // the other's file holds the new record
  struct stat nome {};
  ASSERT_EQ(::stat((Pasta() + "TESTE.PD").c_str(), &nome), 0);
  EXPECT_EQ(nome.st_ino, antes.st_ino);
  ::close(outro);
  // A table that is not open is not emptied.
  t.Fechar();
  EXPECT_FALSE(t.Esvaziar());
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD").size(), kTamanho);
}

// Emptied inside a booking that is then undone: every file as it was.
TEST_F(Exclusao, EsvaziarDesfeitoDevolveOsArquivos) {
  std::map<std::string, std::string> antes;
  for (const char* f : {"TESTE.PD", "TESTE.PM", "TESTE.P01", "TESTE.P02"}) antes[f] = lerArquivo(Pasta() + f);
  {
    TDiario d(Pasta());
    ASSERT_TRUE(d.Iniciar());
    ASSERT_TRUE(t.Esvaziar());
    t.Inserir(registro(4, "n"), true);
    EXPECT_TRUE(d.Desfazer());
  }
  for (const auto& [f, conteudo] : antes) EXPECT_EQ(lerArquivo(Pasta() + f), conteudo) << f;
}

// Inside a booking a table holds its index files from its first insert, and
// from its open in the later bookings once it took one: their sizes then go
// with the booking's first flush (here the memo's), so an insert whose entries
// all go at the ends flushes nothing of its own, and one that moves entries
// announces them before its record, with one flush. No other writer gets an
// index file while they are held, and the undo gives every file back.
TEST_F(Exclusao, IndicesSegurosDuranteAEscrituracao) {
  t.Fechar();
  gravarArquivo(Pasta() + "TESTE.PM", "");
  std::map<std::string, std::string> antes;
  for (const char* f : {"TESTE.PD", "TESTE.PM", "TESTE.P01", "TESTE.P02", "TESTE.P03"})
    antes[f] = lerArquivo(Pasta() + f);
  auto outroEscritor = [&] {
    TArquivoCompartilhado outro;
    return outro.Abrir(Pasta() + "TESTE.P02", TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false);
  };
  auto desfazer = [&](TDiario& d) {
    t.Fechar();
    EXPECT_TRUE(outroEscritor());
    EXPECT_TRUE(d.Desfazer());
    for (const auto& [f, conteudo] : antes) EXPECT_EQ(lerArquivo(Pasta() + f), conteudo) << f;
  };
  {
    SCOPED_TRACE("primeira escrituração");
    TDiario d(Pasta());
    ASSERT_TRUE(d.Iniciar());
    ASSERT_TRUE(t.Abrir(2));
    EXPECT_TRUE(outroEscritor());
    t.Inserir(registro(10, "zz"), true);
    EXPECT_FALSE(outroEscritor());
    desfazer(d);
  }
  const struct {
    uint32_t codigo;
    const char* texto;
    int descargas;
    std::vector<uint32_t> p01;
  } casos[] = {
      // Held with the booking's other changes: no flush while it runs.
      {10, "zz", 0, {1, 0, 2, 4, 3, 5}},
      {1, "aa", 0, {5, 1, 0, 2, 4, 3}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The indexes known to the next open, so that the insert takes its entries in place.
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
    t.Fechar();
    AmbienteVigia env(Pasta());
    TDiario d(Pasta());
    ASSERT_TRUE(d.Iniciar());
    ASSERT_TRUE(t.Abrir(2));
    EXPECT_FALSE(outroEscritor());
    t.GravarMemo("m");
    t.Inserir(registro(c.codigo, c.texto), true);
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    EXPECT_EQ(env.descargas, c.descargas);
    EXPECT_EQ(Entradas("TESTE.P01"), c.p01);
    desfazer(d);
  }
  // Outside a booking the table holds no index file between its calls.
  ASSERT_TRUE(t.Abrir(2));
  t.Inserir(registro(10, "zz"), true);
  EXPECT_TRUE(outroEscritor());
}

TEST_F(Persistencia, SetNomeTrocaOsArquivos) {
  TabelaTeste t(Pasta(), "A");
  t.SetNome("B");
  EXPECT_EQ(t.GetNomeArquivo(), Pasta() + "B.PD");
  ASSERT_TRUE(t.Abrir(2));
  t.Inserir(registro(1, ""), false);
  t.GravarMemo("x");
  t.SelecionarIndice(1);
  std::array<uint8_t, kTamanho> b{};
  EXPECT_EQ(t.Buscar("00000000001", b), 1);
  for (const char* f : {"B.PD", "B.PM", "B.P01", "B.P02", "B.P03"}) EXPECT_TRUE(std::filesystem::exists(Pasta() + f)) << f;
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "A.PD"));
}

TEST_F(Persistencia, MemoAcrescentaEntradas) {
  TabelaTeste t(Pasta());
  EXPECT_EQ(t.GravarMemo("Observação"), 0u);
  EXPECT_EQ(t.GravarMemo(""), 13u);
  EXPECT_EQ(t.GravarMemo("z"), 16u);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PM"), std::string("#Observação#\0##\0#z#\0", 20));
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Persistencia, MemoOcupadoTentaCinquentaVezes) {
  TabelaTeste t(Pasta());
  gravarArquivo(Pasta() + "TESTE.PM", "#a#");
  SonoContado sono;
  TArquivoCompartilhado kesh;
  ASSERT_TRUE(kesh.Abrir(Pasta() + "TESTE.PM", TAcessoArquivo::Escrita, TCompartilhamento::NegarEscrita, false));
  EXPECT_EQ(t.GravarMemo("b"), 0u);
  EXPECT_EQ(sono.esperas, std::vector<int>(50, 3000));
  EXPECT_EQ(erros(t), (std::vector<std::string>{"Não foi possível abrir arquivo '" + Pasta() +
                                                "TESTE.PM' como 'Leitura e Escrita'."}));
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PM"), "#a#");
}

// The position a search leaves is lost by the next call that moves it; the
// rewrite of the found record does not depend on it.
TEST_F(Exclusao, RegravarEncontradoReescreveOAchadoOndeQuerQueEstejaAPosicao) {
  std::array<uint8_t, kTamanho> b{};
  ASSERT_EQ(t.Buscar("00000000003", b), 1);
  EXPECT_EQ(t.QuantidadeRegistros(), 6);  // moves to the end of the file
  auto novo = registro(3, "novo");
  t.RegravarEncontrado(novo);
  EXPECT_EQ(t.GetRegistroAtual(), 2);
  std::string d = lerArquivo(Pasta() + "TESTE.PD");
  EXPECT_EQ(d.substr(kTamanho, kTamanho), Bytes(novo));
  EXPECT_EQ(d.substr(4 * kTamanho), Bytes(registro(7, "x7")));

  ASSERT_TRUE(t.BuscarUltimo("00000000007", b));
  t.Posicionar(0);
  t.Ler();
  auto ultimo = registro(7, "ultimo");
  t.RegravarEncontrado(ultimo);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD").substr(4 * kTamanho), Bytes(ultimo));
  EXPECT_TRUE(erros(t).empty());

  // Nothing found, or the found records deleted since: nothing is written.
  const std::string erro = "Não foi possível gravar registro no arquivo '" + Pasta() + "TESTE.PD'.";
  for (int passo = 0; passo < 2; ++passo) {
    if (passo == 0) {
      EXPECT_EQ(t.Buscar("00000000005", b), 0);
    } else {
      ASSERT_EQ(t.Buscar("00000000009", b), 5);
      t.Excluir("00000000009");
    }
    const std::string antes = lerArquivo(Pasta() + "TESTE.PD");
    t.RegravarEncontrado(registro(5, "nada"));
    EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), antes) << passo;
    EXPECT_EQ(erros(t), std::vector<std::string>{erro}) << passo;
  }
}

// Among the records of one key the caller takes the one it wants; that one
// alone is rewritten or deleted.
TEST_F(Exclusao, BuscarAceitoEscolheEntreAsChavesIguais) {
  std::array<uint8_t, kTamanho> b{};
  std::vector<uint32_t> vistos;
  auto nenhum = [&vistos](std::span<const uint8_t> r) {
    vistos.push_back(TVisaoRegistro(r).LerU8(kByte));
    return false;
  };
  // The three records of code 7, each told by its byte: all visited in record order.
  for (size_t k : {0u, 2u, 4u}) {
    ASSERT_TRUE(t.Posicionar(static_cast<int64_t>(k * kTamanho)));
    ASSERT_TRUE(t.Ler());
    t.Regravar(registro(7, "x7", static_cast<uint8_t>(10 + k)));
  }
  t.Reindexar();
  const std::string antes = lerArquivo(Pasta() + "TESTE.PD");
  EXPECT_FALSE(t.BuscarAceito("00000000007", b, nenhum));
  EXPECT_EQ(vistos, (std::vector<uint32_t>{10, 12, 14}));
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), std::vector<uint8_t>(kTamanho, 0));
  t.ExcluirEncontrado();  // nothing found: nothing deleted
  EXPECT_FALSE(t.BuscarAceito("00000000005", b, nenhum));
  EXPECT_EQ(vistos.size(), 3u);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), antes);
  EXPECT_TRUE(std::filesystem::exists(Pasta() + "TESTE.PE"));

  auto comByte = [](uint8_t byte) {
    return [byte](std::span<const uint8_t> r) { return TVisaoRegistro(r).LerU8(kByte) == byte; };
  };
  ASSERT_TRUE(t.BuscarAceito("00000000007", b, comByte(12)));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()), kTamanho), Bytes(registro(7, "x7", 12)));
  // Ready for Regravar, and found for RegravarEncontrado wherever the position stands.
  t.Regravar(registro(7, "meio", 12));
  EXPECT_EQ(t.GetRegistroAtual(), 3);
  EXPECT_EQ(t.QuantidadeRegistros(), 6);
  t.RegravarEncontrado(registro(7, "meio2", 12));
  std::string d = lerArquivo(Pasta() + "TESTE.PD");
  EXPECT_EQ(d.substr(2 * kTamanho, kTamanho), Bytes(registro(7, "meio2", 12)));
  EXPECT_EQ(d.substr(0, kTamanho), antes.substr(0, kTamanho));
  EXPECT_EQ(d.substr(4 * kTamanho), antes.substr(4 * kTamanho));

  // Only the last of the three is deleted; the key's others stay live.
  ASSERT_TRUE(t.BuscarAceito("00000000007", b, comByte(14)));
  t.ExcluirEncontrado();
  t.ExcluirEncontrado();  // already deleted: nothing more
  const std::string depois = lerArquivo(Pasta() + "TESTE.PD");
  EXPECT_EQ(depois.substr(4 * kTamanho), Bytes(registroNovo(kTamanho, true)));
  EXPECT_EQ(depois.substr(0, 4 * kTamanho), d.substr(0, 4 * kTamanho));
  const TStringList* p = t.GetPosicoesExcluidas();
  ASSERT_EQ(p->Count(), 1);
  EXPECT_EQ(p->Strings(0), "80");
  EXPECT_FALSE(std::filesystem::exists(Pasta() + "TESTE.PE"));
  t.Reindexar();
  EXPECT_EQ(Entradas("TESTE.P01"), (std::vector<uint32_t>{1, 0, 2, 3}));
  EXPECT_FALSE(t.BuscarAceito("00000000007", b, comByte(14)));
  EXPECT_TRUE(erros(t).empty());
}

// A memo entry read back by its offset: only a whole entry, opened and closed
// by its marks, reads as a text.
TEST_F(Persistencia, MemoLidoPeloDeslocamento) {
  TabelaTeste t(Pasta());
  std::string texto = "?";
  EXPECT_FALSE(t.LerMemo(0, texto, 10));  // no memo file yet
  EXPECT_EQ(texto, "");
  ASSERT_EQ(t.GravarMemo("Observação"), 0u);
  ASSERT_EQ(t.GravarMemo(""), 13u);
  ASSERT_EQ(t.GravarMemo("z"), 16u);
  const struct {
    uint32_t deslocamento;
    size_t maximo;
    bool lido;
    const char* texto;
  } casos[] = {
      {0, 10, true, "Observação"},
      {0, 100, true, "Observação"},
      {0, 9, false, ""},  // longer than asked
      {13, 0, true, ""},
      {16, 1, true, "z"},
      {1, 20, false, ""},   // inside an entry
      {12, 20, false, ""},  // the terminator of an entry
      {20, 5, false, ""},   // the end of the file
      {4000000000u, 5, false, ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(t.LerMemo(c.deslocamento, texto, c.maximo), c.lido) << c.deslocamento << " " << c.maximo;
    EXPECT_EQ(texto, c.texto) << c.deslocamento << " " << c.maximo;
  }
  // An entry cut short at the end of the file has no closing mark.
  gravarArquivo(Pasta() + "TESTE.PM", lerArquivo(Pasta() + "TESTE.PM") + "#abc");
  EXPECT_FALSE(t.LerMemo(20, texto, 10));
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PM").size(), 24u);
  EXPECT_TRUE(erros(t).empty());
}

TEST_F(Exclusao, ImagemDeOutroTamanhoRecusadaSemTocarNoArquivo) {
  const std::string antes = lerArquivo(Pasta() + "TESTE.PD");
  std::vector<uint8_t> curto(kTamanho - 1, 0), longo(kTamanho + 1, 0);
  for (auto* r : {&curto, &longo}) {
    EXPECT_THROW(t.Inserir(*r, true), ETamanhoRegistro);
    EXPECT_THROW(t.Regravar(*r), ETamanhoRegistro);
    EXPECT_THROW(t.Buscar("00000000007", std::span<uint8_t>(*r)), ETamanhoRegistro);
    EXPECT_THROW(t.MontarChave(*r), ETamanhoRegistro);
    EXPECT_THROW(t.LimparRegistro(std::span<uint8_t>(*r)), ETamanhoRegistro);
  }
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.PD"), antes);
  EXPECT_TRUE(erros(t).empty());
}

// The table's host calls go to the environment it was given.
TEST_F(Persistencia, EsperasEParadaPeloAmbienteDaTabela) {
  AmbienteTeste ambiente;
  ambiente.caminhoExecutavel = Pasta() + "Bin/servico";
  ambiente.pararInstalado = false;
  TabelaTeste t(Pasta());
  t.SetAmbiente(ambiente);
  gravarArquivo(Pasta() + "TESTE.PM", "#a#");
  {
    TArquivoCompartilhado kesh;
    ASSERT_TRUE(kesh.Abrir(Pasta() + "TESTE.PM", TAcessoArquivo::Escrita, TCompartilhamento::NegarEscrita, false));
    EXPECT_EQ(t.GravarMemo("b"), 0u);
  }
  EXPECT_EQ(ambiente.esperas, std::vector<int>(50, 3000));

  auto* ruim = new TIndice(9);
  ruim->AdicionarCampo(kTamanho, TCampoIndice::kByte, 0);
  t.AdicionarIndice(ruim);
  ASSERT_TRUE(t.Abrir(2));
  t.Inserir(registro(1, "a"), true);
  EXPECT_EQ(ambiente.paradas, 1);
  // Without a service stop installed the command only reaches the log.
  EXPECT_EQ(Log(), "04/03/2025 10:20:30 - Erro na posição: 0 - Índice: " + Pasta() +
                       "TESTE.PD - 9.\r\n04/03/2025 10:20:30 - NET STOP ServicoVORX\r\n"
                       "04/03/2025 10:20:30 - Finalizou o serviço\r\n");
}

}  // namespace

namespace {

using namespace apoio_tabela;

// Records holding two memo offsets, indexed by the first: where an insert puts
// its entry depends on the offset its memo took.
constexpr TCampoU32 kMemoA = depois<TCampoU32>(moldura::kFlagExcluido);
constexpr TCampoU32 kMemoB = depois<TCampoU32>(kMemoA);
static_assert(leiauteValido(kTamanho, {moldura::kInicio, moldura::kFlagExcluido, kMemoA, kMemoB,
                                       moldura::fim(kTamanho)}));

class TabelaMemos : public TPersistencia {
 public:
  explicit TabelaMemos(const std::string& pasta) : TPersistencia(pasta, "MEMOS", kTamanho) {
    auto* indice = new TIndice(1);
    indice->AdicionarCampo(static_cast<int32_t>(kMemoA), TCampoIndice::kCardinal, 0);
    AdicionarIndice(indice);
    SelecionarIndice(1);
  }
};

std::vector<uint8_t> registroMemos(uint32_t a, uint32_t b) {
  return registroKesh(kTamanho, {{kMemoA, a}, {kMemoB, b}});
}

// A memo file of one 4-byte entry, and records whose first offsets are 2, 9
// and 6, indexed: a new record of offset 4 goes between 2 and 6, one of 0 first.
class MemosReservados : public TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    gravarArquivo(Pasta() + "MEMOS.PM", std::string("#x#\0", 4));
    TabelaMemos t(Pasta());
    inserirRegistros(t, {registroMemos(2, 0), registroMemos(9, 0), registroMemos(6, 0)});
  }
  std::map<std::string, std::string> Arquivos() const {
    std::map<std::string, std::string> a;
    for (const char* f : {"MEMOS.PD", "MEMOS.PM", "MEMOS.P01"}) a[f] = lerArquivo(Pasta() + f);
    return a;
  }
  // Memos "a" and "bc" for a new record, then its insert: written at once
  // (GravarMemo) or reserved for the insert.
  void Escriturar(TabelaMemos& t, bool reservar) {
    std::vector<uint8_t> r = registroMemos(0, 0);
    TImagemRegistro g(r);
    g.U32(kMemoA, reservar ? t.ReservarMemo(kMemoA, "a") : t.GravarMemo("a"));
    g.U32(kMemoB, reservar ? t.ReservarMemo(kMemoB, "bc") : t.GravarMemo("bc"));
    t.Inserir(r, true);
  }
};

// The reserved memos leave the very files and messages that memos written at
// once leave, also when a memo write fails: its field holds 0, the next memo
// takes its place, and the index entry goes where that record's key puts it.
TEST_F(MemosReservados, DeixamOsArquivosDosMemosGravadosNaHora) {
  const std::string falha = "Não foi possível gravar no arquivo '" + Pasta() + "MEMOS.PM'.";
  const struct {
    int falharNaEscrita;  // of the memo file
    uint32_t a, b;
    std::string memos;
    std::vector<uint32_t> p01;
    std::vector<std::string> erros;
  } casos[] = {
      {0, 4, 8, std::string("#x#\0#a#\0#bc#\0", 13), {0, 3, 2, 1}, {}},
      {1, 0, 4, std::string("#x#\0#bc#\0", 9), {3, 0, 2, 1}, {falha}},
      {2, 4, 0, std::string("#x#\0#a#\0", 8), {0, 3, 2, 1}, {falha}},
  };
  const auto antes = Arquivos();
  for (const auto& c : casos) {
    SCOPED_TRACE("falha na escrita " + std::to_string(c.falharNaEscrita));
    std::map<std::string, std::string> depois[2];
    for (bool reservar : {false, true}) {
      SCOPED_TRACE(reservar ? "reservados" : "na hora");
      for (const auto& [f, conteudo] : antes) gravarArquivo(Pasta() + f, conteudo);
      TabelaMemos t(Pasta());
      ASSERT_TRUE(t.Abrir(2));
      t.Reindexar();  // the indexes known: the insert takes its entry in place
      {
        AmbienteTeste env;
        env.falhas.filtro = "MEMOS.PM";
        env.falhas.falharNaEscrita = c.falharNaEscrita;
        Escriturar(t, reservar);
      }
      t.Fechar();
      EXPECT_EQ(erros(t), c.erros);
      ASSERT_TRUE(t.Abrir(2));
      ASSERT_TRUE(t.Posicionar(3 * kTamanho));
      ASSERT_TRUE(t.Ler());
      EXPECT_EQ(TVisaoRegistro(t.GetRegistro()).LerU32(kMemoA), c.a);
      EXPECT_EQ(TVisaoRegistro(t.GetRegistro()).LerU32(kMemoB), c.b);
      EXPECT_EQ(lerArquivo(Pasta() + "MEMOS.PM"), c.memos);
      EXPECT_EQ(Entradas("MEMOS.P01"), c.p01);
      t.Fechar();
      depois[reservar] = Arquivos();
    }
    EXPECT_EQ(depois[0], depois[1]);
  }
}

// A reserved entry whose record is not inserted next is not lost: the
// table's next change, memo read or close writes it first, at its offset.
TEST_F(MemosReservados, OutraMudancaGravaOsReservadosAntes) {
  const auto antes = Arquivos();
  const std::string reservado("#x#\0#a#\0", 8);
  const struct {
    const char* nome;
    std::function<void(TabelaMemos&)> mudanca;
    std::string memos;
  } casos[] = {
      {"fechar", [](TabelaMemos& t) { t.Fechar(); }, reservado},
      {"memo gravado", [](TabelaMemos& t) { EXPECT_EQ(t.GravarMemo("z"), 8u); }, reservado + std::string("#z#\0", 4)},
      {"memo lido",
       [](TabelaMemos& t) {
         std::string texto;
         EXPECT_TRUE(t.LerMemo(4, texto, 10));
         EXPECT_EQ(texto, "a");
       },
       reservado},
      {"regravado",
       [](TabelaMemos& t) {
         ASSERT_TRUE(t.Posicionar(kTamanho));
         t.Regravar(registroMemos(9, 4));
       },
       reservado},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const auto& [f, conteudo] : antes) gravarArquivo(Pasta() + f, conteudo);
    TabelaMemos t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    EXPECT_EQ(t.ReservarMemo(kMemoB, "a"), 4u);
    EXPECT_EQ(lerArquivo(Pasta() + "MEMOS.PM"), antes.at("MEMOS.PM"));
    c.mudanca(t);
    EXPECT_EQ(lerArquivo(Pasta() + "MEMOS.PM"), c.memos);
    EXPECT_TRUE(erros(t).empty());
  }
}

// In a booking, the memos reserved for a record that moves index entries and
// the record's insert take one journal flush, where memos written at once take
// their own; every change finds its entries flushed, and the undo gives every
// file back.
TEST_F(MemosReservados, VaoComADescargaDaInsercao) {
  const auto antes = Arquivos();
  // Both held until the booking's end: no flush while it runs.
  for (const auto& [reservar, descargas] : {std::pair{false, 0}, std::pair{true, 0}}) {
    SCOPED_TRACE(reservar ? "reservados" : "na hora");
    TabelaMemos t(Pasta());
    ASSERT_TRUE(t.Abrir(2));
    t.Reindexar();
    AmbienteVigia env(Pasta());
    TDiario d(Pasta());
    ASSERT_TRUE(d.Iniciar());
    Escriturar(t, reservar);
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    EXPECT_EQ(env.descargas, descargas);
    EXPECT_EQ(Entradas("MEMOS.P01"), (std::vector<uint32_t>{0, 3, 2, 1}));
    t.Fechar();
    EXPECT_TRUE(d.Desfazer());
    EXPECT_EQ(Arquivos(), antes);
  }
}

// The process ended at any write of the memos and the insert: the journal's
// playback gives every file back; past the last one the booking is whole.
TEST_F(MemosReservados, MorteEmQualquerEscritaDesfazPeloDiario) {
  const auto antes = Arquivos();
  auto escriturar = [&](AmbienteTeste& env) {
    TabelaMemos t(Pasta());
    if (!t.Abrir(2)) return;
    t.Reindexar();
    TDiario d(Pasta());
    env.falhas.filtro = Pasta();
    if (!d.Iniciar()) return;
    Escriturar(t, true);
    t.Fechar();
    d.Concluir();
  };
  int escritas = 0;
  {
    AmbienteTeste env;
    escriturar(env);
    escritas = env.escritas;
  }
  const auto depois = Arquivos();
  ASSERT_NE(depois, antes);
  ASSERT_GT(escritas, 5);
  for (int n = 1; n <= escritas; ++n) {
    SCOPED_TRACE("morte na escrita " + std::to_string(n) + " de " + std::to_string(escritas));
    for (const auto& [f, conteudo] : antes) gravarArquivo(Pasta() + f, conteudo);
    pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      AmbienteTeste env;
      env.falhas.sairNaEscrita = n;
      env.falhas.parteAntesDeSair = 2;
      escriturar(env);
      _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), AmbienteTeste::TFalhas{}.codigoSaida);
    std::string relato;
    ASSERT_NE(recuperarDiario(Pasta(), relato), TRecuperacao::Falhou) << relato;
    EXPECT_EQ(Arquivos(), antes);
  }
}

}  // namespace

namespace {

// Counts the reads of the record file.
class AmbienteLeiturasRegistros : public AmbienteTeste {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd).ends_with("TESTE.PD")) ++leituras;
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int leituras = 0;
};

}  // namespace

// A search over files no table knew probes the records by a binary search:
// each probed record is read once, the one found included, and it is left in
// the buffer with the position right after it, as when it was read again.
TEST_F(Persistencia, BuscaNaoLeDeNovoORegistroEncontrado) {
  const struct {
    const char* caso;
    std::vector<uint32_t> codigos;  // record order, the index in code order
    uint32_t chave;
    int32_t posicao;  // in the index, from 1; 0: not found
    int64_t registro;
    int leituras;
  } casos[] = {
      {"no meio", {10, 20, 30, 40, 50}, 30, 3, 2, 2},
      {"no começo", {10, 20, 30, 40, 50}, 10, 1, 0, 2},
      {"ausente", {10, 20, 30, 40, 50}, 35, 0, -1, 2},
      {"iguais antes do provado", {10, 20, 20, 20, 30}, 20, 2, 1, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + c.caso + "/";
    std::filesystem::create_directory(pasta);
    std::string registros, entradas;
    for (uint32_t k = 0; k < c.codigos.size(); ++k) {
      const auto r = registro(c.codigos[k], "t" + std::to_string(k));
      registros.append(r.begin(), r.end());
      entradas.append(reinterpret_cast<const char*>(&k), 4);  // the test host is little-endian
    }
    gravarArquivo(pasta + "TESTE.PD", registros);
    gravarArquivo(pasta + "TESTE.P01", entradas);
    AmbienteLeiturasRegistros env;
    TabelaTeste t(pasta);
    ASSERT_TRUE(t.Abrir(2));
    std::array<uint8_t, kTamanho> b{};
    t.LimparRegistro(b);
    char chave[16];
    std::snprintf(chave, sizeof chave, "%011u", c.chave);
    env.leituras = 0;
    EXPECT_EQ(t.Buscar(chave, b), c.posicao);
    EXPECT_EQ(env.leituras, c.leituras);
    EXPECT_EQ(t.GetEncontrado(), c.registro);
    if (c.registro < 0) {
      EXPECT_EQ(b, (std::array<uint8_t, kTamanho>{}));
      continue;
    }
    EXPECT_EQ(std::string(b.begin(), b.end()), registros.substr(static_cast<size_t>(c.registro) * kTamanho, kTamanho));
    // Regravar writes over the record that ends at the position: the one found.
    const auto novo = registro(c.chave, "novo");
    t.Regravar(novo);
    EXPECT_EQ(lerArquivo(pasta + "TESTE.PD").substr(static_cast<size_t>(c.registro) * kTamanho, kTamanho),
              Bytes(novo));
    EXPECT_TRUE(erros(t).empty());
  }
}

// A booking's table (SetRefazerIndicesDanificados) whose search misses on an
// index that a rebuild would not write rebuilds it and finds the record; an
// index a rebuild would write is left as it is, and so is any index without
// the option.
TEST_F(Persistencia, BuscaDaEscrituracaoRefazIndiceDanificado) {
  const std::string certo = std::string("\0\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 20);
  auto entradas = [](std::vector<uint32_t> e) {
    return std::string(reinterpret_cast<const char*>(e.data()), e.size() * 4);  // the test host is little-endian
  };
  const struct {
    const char* caso;
    std::string indice;
    bool refazer;
    uint32_t chave;
    bool refeito;
    std::vector<uint32_t> codigos = {10, 20, 30, 40, 50};
  } casos[] = {
      {"fora de ordem", entradas({4, 3, 2, 1, 0}), true, 40, true},
      {"registro vivo de fora", entradas({0, 1, 2, 4}), true, 40, true},
      {"registro duas vezes", entradas({0, 1, 1, 2, 4}), true, 40, true},
      {"entrada cortada", entradas({0, 1, 2}) + "\3", true, 40, true},
      {"além dos registros", entradas({0, 1, 2, 0x100003, 4}), true, 40, true},
      {"sem a opção", entradas({4, 3, 2, 1, 0}), false, 40, false},
      {"certo, chave ausente", certo, true, 35, false},
      // KESH's files need not keep equal keys by record: not damage.
      {"chaves iguais em outra ordem", entradas({0, 2, 1, 3, 4}), true, 35, false, {10, 20, 20, 30, 40}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string pasta = Pasta() + std::to_string(&c - casos) + "/";
    std::filesystem::create_directory(pasta);
    std::string registros;
    for (uint32_t codigo : c.codigos) {
      const auto r = registro(codigo, "t");
      registros.append(r.begin(), r.end());
    }
    gravarArquivo(pasta + "TESTE.PD", registros);
    gravarArquivo(pasta + "TESTE.P01", c.indice);
    TabelaTeste t(pasta);
    t.SetRefazerIndicesDanificados(c.refazer);
    ASSERT_TRUE(t.Abrir(2));
    std::array<uint8_t, kTamanho> b{};
    EXPECT_EQ(t.Buscar("000000000" + std::to_string(c.chave), b) != 0, c.refeito);
    EXPECT_EQ(lerArquivo(pasta + "TESTE.P01"), c.refeito ? certo : c.indice);
    if (c.refeito) {
      EXPECT_EQ(codigoDe(b), c.chave);
    }
    EXPECT_EQ(Log().find("Índice danificado refeito: '" + pasta + "TESTE.P01'") != std::string::npos, c.refeito);
  }
}

// The check of a missed search runs once per index and open, and again once
// another writer changed the index file: an entry dropped after the first
// check is not taken for a missing record (which a booking would add twice).
TEST_F(Persistencia, IndiceDanificadoDepoisDaConferenciaEhConferidoDeNovo) {
  std::string registros;
  for (uint32_t codigo : {10, 20, 30, 40, 50}) {
    const auto r = registro(codigo, "t");
    registros.append(r.begin(), r.end());
  }
  gravarArquivo(Pasta() + "TESTE.PD", registros);
  const std::string certo = std::string("\0\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 20);
  gravarArquivo(Pasta() + "TESTE.P01", certo);
  TabelaTeste t(Pasta());
  t.SetRefazerIndicesDanificados(true);
  ASSERT_TRUE(t.Abrir(2));
  std::array<uint8_t, kTamanho> b{};
  EXPECT_EQ(t.Buscar("00000000035", b), 0);
  // Record 3 (code 40) taken out of the index by another program.
  gravarArquivo(Pasta() + "TESTE.P01", certo.substr(0, 12) + certo.substr(16));
  EXPECT_GT(t.Buscar("00000000040", b), 0);
  EXPECT_EQ(codigoDe(b), 40u);
  EXPECT_EQ(lerArquivo(Pasta() + "TESTE.P01"), certo);
  EXPECT_NE(Log().find("Índice danificado refeito: '" + Pasta() + "TESTE.P01'"), std::string::npos);
}

// However long the entry allowed, the text read is the entry's: an offset
// past the file or inside an entry reads nothing.
TEST_F(Persistencia, MemoLidoComQualquerMaximo) {
  TabelaTeste t(Pasta());
  ASSERT_EQ(t.GravarMemo("um"), 0u);
  ASSERT_EQ(t.GravarMemo("dois"), 5u);
  for (size_t maximo : {size_t{4}, size_t{64} << 10, (size_t{64} << 10) + 1, std::numeric_limits<size_t>::max()}) {
    SCOPED_TRACE(maximo);
    std::string texto;
    EXPECT_TRUE(t.LerMemo(0, texto, maximo));
    EXPECT_EQ(texto, "um");
    EXPECT_TRUE(t.LerMemo(5, texto, maximo));
    EXPECT_EQ(texto, "dois");
    EXPECT_FALSE(t.LerMemo(1, texto, maximo));
    EXPECT_FALSE(t.LerMemo(12, texto, maximo));
    EXPECT_FALSE(t.LerMemo(100, texto, maximo));
    EXPECT_EQ(texto, "");
  }
}
