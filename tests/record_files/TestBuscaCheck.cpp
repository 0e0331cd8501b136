// The change tracking's search of a CHKFILE record: the same record as the
// table's own search, from what the process keeps of the files, and another
// writer's change between two opens seen by the next one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AmbienteTeste.h"
#include "AmbienteVigia.h"
#include "Apoio.h"
#include "ApoioTabela.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "Registro1.h"
#include "TCache1.h"

namespace {

namespace fs = std::filesystem;
namespace L = leiaute_chkfile;

std::vector<uint8_t> registroCheck(const std::string& texto, uint8_t kesh = 0, bool excluido = false) {
  std::vector<uint8_t> r(L::kTamanho, 0);
  TImagemRegistro i(r);
  i.U8(L::kInicio, moldura::kMarca);
  if (excluido) i.U8(L::kExcluido, moldura::kExcluido);
  i.Texto(L::kTexto, texto);
  i.U8(L::kFim, moldura::kMarca);
  r[270] = kesh;  // a byte only KESH writes
  return r;
}

std::string bytesDe(const std::vector<std::vector<uint8_t>>& registros) {
  std::string d;
  for (const auto& r : registros) d.append(r.begin(), r.end());
  return d;
}

// An index file's bytes: one 32-bit record index per entry.
std::string entradasDe(const std::vector<uint32_t>& entradas) {
  std::vector<uint8_t> d(entradas.size() * 4);
  TImagemRegistro imagem(d);
  for (size_t j = 0; j < entradas.size(); ++j) imagem.GravarU32(j * 4, entradas[j]);
  return std::string(d.begin(), d.end());
}

// The key the tracking searches a text by: the text stored in a record, keyed as the index keys it.
std::string chaveDe(TPersistenciaCheckArquivo& t, const std::string& texto) {
  std::vector<uint8_t> r(L::kTamanho, 0);
  TImagemRegistro(r).Texto(L::kTexto, texto);
  return t.MontarChave(r);
}

// Counts the reads of the CHKFILE files.
class AmbienteLeituras : public AmbienteTeste {
 public:
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd).find("CHKFILE") != std::string::npos) ++leituras;
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int leituras = 0;
};

// Records 1 and 2 share a key once normalised ('_' is dropped), as do 0 and
// 4 (letter case); 3 is deleted.
const std::vector<std::vector<uint8_t>> kRegistros = {
    registroCheck("12\\UNMED.PD", 10),      registroCheck("12\\MEU_ARQ.PD", 11),
    registroCheck("12\\MEUARQ.PD", 12),     registroCheck("12\\APAGADO.PD", 13, true),
    registroCheck("12\\unmed.pd", 14),      registroCheck("12\\FORNEC.PD", 15),
};

const char* const kTextos[] = {"12\\UNMED.PD",   "12\\unmed.pd", "12\\MEU_ARQ.PD", "12\\MEUARQ.PD",
                               "12\\MEU-ARQ.PD", "12\\APAGADO.PD", "12\\FORNEC.PD", "12\\FALTA.PD",
                               "7\\UNMED.PD",    "12\\"};

class TesteBuscaCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    cchs_ = pasta_.Texto() + "/12/CCHS/";
    fs::create_directories(cchs_);
    // The program (where a booking's journal rests) inside the test's folder.
    fs::create_directories(pasta_.Caminho() / "Bin");
    ambienteSistema().SetCaminhoExecutavel(pasta_.Texto() + "/Bin/servico");
  }
  void TearDown() override { ambienteSistema().SetCaminhoExecutavel(""); }
  std::unique_ptr<TPersistenciaCheckArquivo> Abrir() {
    auto t = std::make_unique<TPersistenciaCheckArquivo>(cchs_);
    EXPECT_TRUE(t->Abrir(TPersistencia::kModoLeituraEscrita));
    return t;
  }
  // The files written, then (with `passar`) the clock past their changes, so
  // that the copy the tracking makes of them is trusted by their state alone.
  void Gravar(const std::string& registros, const std::string* entradas = nullptr, bool passar = true) {
    gravarArquivo(cchs_ + "CHKFILE.PD", registros);
    if (entradas) {
      gravarArquivo(cchs_ + "CHKFILE.P01", *entradas);
    } else {
      fs::remove(cchs_ + "CHKFILE.P01");
      Abrir()->Reindexar();
    }
    if (passar) Passar();
  }
  static void Passar() {
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * resolucaoRelogioArquivos()) +
                                std::chrono::milliseconds(2));
  }
  // Every text searched by the tracking and by the table give the same record.
  void CompararComBuscar(TPersistenciaCheckArquivo& t) {
    for (const char* texto : kTextos) {
      SCOPED_TRACE(texto);
      TRegistroCheckAchado achado;
      const bool achou = buscarRegistroCheck(t, texto, achado);
      std::vector<uint8_t> registro(L::kTamanho);
      const bool buscado = t.Buscar(chaveDe(t, texto), registro) != 0;
      ASSERT_EQ(achou, buscado);
      if (!achou) continue;
      EXPECT_EQ(achado.registro, t.GetEncontrado());
      EXPECT_EQ(achado.bytes, registro);
      EXPECT_EQ(achado.tabela, &t);
      EXPECT_EQ(achado.texto, texto);
    }
  }
  PastaTemporaria pasta_;
  std::string cchs_;
};

// The index as a rebuild writes it, and as other writers may leave it: in
// another order (the binary search then meets other records), holding the
// deleted record, missing entries, or missing itself.
TEST_F(TesteBuscaCheck, SameRecordAsTheTableSearchForEveryIndex) {
  enum TIndiceCaso { kReconstruido, kGravado, kAusente };
  const struct {
    const char* caso;
    TIndiceCaso indice;
    std::vector<uint32_t> entradas;
  } casos[] = {
      {"reconstruído", kReconstruido, {}},
      {"ordem inversa", kGravado, {5, 4, 3, 2, 1, 0}},
      {"com o excluído", kGravado, {5, 3, 2, 1, 4, 0}},
      {"iguais trocados", kGravado, {5, 2, 1, 4, 0}},
      {"faltam entradas", kGravado, {5, 0}},
      {"vazio", kGravado, {}},
      {"sem índice", kAusente, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string entradas = entradasDe(c.entradas);
    Gravar(bytesDe(kRegistros), c.indice == kReconstruido ? nullptr : &entradas);
    if (c.indice == kAusente) fs::remove(cchs_ + "CHKFILE.P01");
    auto t = Abrir();
    CompararComBuscar(*t);
    CompararComBuscar(*t);  // the second time from what the first kept
  }
}

// Under one open the records and the index are read once; each later search
// only looks at the index file's state.
TEST_F(TesteBuscaCheck, LaterSearchesReadNothing) {
  Gravar(bytesDe(kRegistros));
  AmbienteLeituras ambiente;
  auto t = Abrir();
  TRegistroCheckAchado achado;
  ASSERT_TRUE(buscarRegistroCheck(*t, "12\\FORNEC.PD", achado));
  const int primeira = ambiente.leituras;
  EXPECT_GT(primeira, 0);
  for (const char* texto : kTextos) buscarRegistroCheck(*t, texto, achado);
  EXPECT_EQ(ambiente.leituras, primeira);
  EXPECT_TRUE(buscarRegistroCheck(*t, "12\\UNMED.PD", achado));
  EXPECT_EQ(achado.registro, 0);
}

// Another writer changes the table between two opens, at once after the
// first: the next open's search gives what the table's own search gives on
// the changed files. With the files just written, the first open's look and
// the change may fall within one tick of the file clock, keeping the state.
TEST_F(TesteBuscaCheck, AnotherWritersChangeBetweenTwoOpensIsSeen) {
  struct TCaso {
    const char* caso;
    void (*mudar)(const std::string& cchs);
    const char* texto;
    int64_t registro;  // found after the change
    uint8_t kesh;
  };
  const TCaso casos[] = {
      {"registro regravado no lugar",
       [](const std::string& cchs) {
         auto d = lerArquivo(cchs + "CHKFILE.PD");
         d[270] = 99;
         gravarArquivo(cchs + "CHKFILE.PD", d);
       },
       "12\\UNMED.PD", 0, 99},
      {"registro excluído e índice reconstruído",
       [](const std::string& cchs) {
         auto d = lerArquivo(cchs + "CHKFILE.PD");
         d[1] = static_cast<char>(moldura::kExcluido);
         gravarArquivo(cchs + "CHKFILE.PD", d);
         fs::remove(cchs + "CHKFILE.P01");
         TPersistenciaCheckArquivo outro(cchs);
         ASSERT_TRUE(outro.Abrir(TPersistencia::kModoLeituraEscrita));
         outro.Reindexar();
       },
       "12\\UNMED.PD", 4, 14},
      {"índice com os iguais trocados",
       [](const std::string& cchs) { gravarArquivo(cchs + "CHKFILE.P01", entradasDe({4, 0})); },
       "12\\UNMED.PD", 4, 14},
      {"registro acrescentado",
       [](const std::string& cchs) {
         TPersistenciaCheckArquivo outro(cchs);
         ASSERT_TRUE(outro.Abrir(TPersistencia::kModoLeituraEscrita));
         // The engine's own insert: another program tells this process nothing.
         outro.TPersistencia::Inserir(registroCheck("12\\NOVO.PD", 16), true);
       },
       "12\\NOVO.PD", 6, 16},
      {"arquivo substituído",
       [](const std::string& cchs) {
         gravarArquivo(cchs + "NOVO.PD", bytesDe({registroCheck("12\\FORNEC.PD", 17)}));
         fs::rename(cchs + "NOVO.PD", cchs + "CHKFILE.PD");
         gravarArquivo(cchs + "CHKFILE.P01", entradasDe({0}));
       },
       "12\\FORNEC.PD", 0, 17},
  };
  for (bool passar : {true, false}) {
    for (const TCaso& c : casos) {
      SCOPED_TRACE(std::string(c.caso) + (passar ? "" : ", no mesmo tique"));
      Gravar(bytesDe(kRegistros), nullptr, passar);
      {
        auto t = Abrir();
        TRegistroCheckAchado achado;
        ASSERT_TRUE(buscarRegistroCheck(*t, "12\\UNMED.PD", achado));
        ASSERT_EQ(achado.bytes, kRegistros[0]);
        buscarRegistroCheck(*t, c.texto, achado);
      }
      c.mudar(cchs_);
      auto t = Abrir();
      TRegistroCheckAchado achado;
      ASSERT_TRUE(buscarRegistroCheck(*t, c.texto, achado));
      EXPECT_EQ(achado.registro, c.registro);
      EXPECT_EQ(achado.bytes[270], c.kesh);
      CompararComBuscar(*t);
    }
  }
}

class DadosBusca : public IDadosCache {
 public:
  std::string GetPastaEmpresa() const override { return pasta; }
  int32_t GetPeriodo() const override { return 202503; }
  int32_t GetCodigoEmpresa() const override { return 12; }
  int32_t GetCodigoMatriz() const override { return 0; }
  TPersistenciaCheckArquivo* GetCheckArquivo() const override { return check; }
  TPersistenciaCheckArquivo* GetCheckArquivoMatriz() const override { return nullptr; }
  std::string pasta;
  TPersistenciaCheckArquivo* check = nullptr;
};

// The tracking's own updates under the same open, a new record and a rewrite
// of one, are in the next search's answer.
TEST_F(TesteBuscaCheck, OwnUpdatesAreInTheNextSearch) {
  Gravar(bytesDe(kRegistros));
  auto t = Abrir();
  DadosBusca dados;
  dados.pasta = pasta_.Texto() + "/12/";
  dados.check = t.get();
  TCache cache(&dados);
  for (const char* nome : {"NOVO.PD", "UNMED.PD", "NOVO.PD"}) {
    SCOPED_TRACE(nome);
    TRegistroCheckAchado achado;
    // A file found the second time is no longer empty: its record changes.
    buscarRegistroCheck(*t, std::string("12\\") + nome, achado);
    gravarArquivo(dados.pasta + nome, achado.bytes.empty() ? "" : "x");
    cache.AtualizarArquivo(dados.pasta + nome);
    CompararComBuscar(*t);
    const std::string arquivo = lerArquivo(cchs_ + "CHKFILE.PD");
    for (const char* texto : {"12\\NOVO.PD", "12\\UNMED.PD"}) {
      ASSERT_TRUE(buscarRegistroCheck(*t, texto, achado));
      EXPECT_EQ(std::string(achado.bytes.begin(), achado.bytes.end()),
                arquivo.substr(static_cast<size_t>(achado.registro) * L::kTamanho, L::kTamanho));
    }
  }
}

// A booking's first found record tells its journal of the records the last
// booking rewrote. One already changed in this booking keeps its first bytes
// in the journal, one left alone is given back as it was: the undo restores
// the table exactly, and every change found its entries flushed.
TEST_F(TesteBuscaCheck, RecordsToldAheadAreGivenBackByTheUndo) {
  Gravar(bytesDe({registroCheck("12\\TA.PD", 1), registroCheck("12\\TB.PD", 2), registroCheck("12\\TC.PD", 3)}));
  DadosBusca dados;
  dados.pasta = pasta_.Texto() + "/12/";
  // A tracked table of the company closed at once: its update runs then, or
  // at the batch's end.
  auto fechar = [&](const char* nome, const std::string& conteudo, bool anunciar = true) {
    TPersistenciaComCaches t(dados.pasta, nome, 10);
    t.SetDadosBase(&dados);
    ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
    if (anunciar) t.AnunciarAlteracao();
    gravarArquivo(dados.pasta + nome + ".PD", conteudo);
  };
  {
    auto t = Abrir();
    dados.check = t.get();
    TDiario d(dados.pasta);
    ASSERT_TRUE(d.Iniciar());
    {
      TLoteAlteracoes lote;
      for (const char* nome : {"TA", "TB", "TC"}) fechar(nome, "*xxxxxxxx*");
    }
    ASSERT_TRUE(d.Concluir());
  }
  const std::string antes = lerArquivo(cchs_ + "CHKFILE.PD");
  auto t = Abrir();
  dados.check = t.get();
  AmbienteVigia ambiente(dados.pasta);
  TDiario d(dados.pasta);
  ASSERT_TRUE(d.Iniciar());
  // Emptied: their records change.
  fechar("TC", "", false);  // rewritten at once, before any record is told ahead
  {
    TLoteAlteracoes lote;
    fechar("TB", "");
  }
  EXPECT_NE(lerComoOPrograma(cchs_ + "CHKFILE.PD"), antes);
  EXPECT_TRUE(ambiente.semDescarga.empty()) << ambiente.semDescarga.front();
  t.reset();
  EXPECT_TRUE(d.Desfazer());
  EXPECT_EQ(lerArquivo(cchs_ + "CHKFILE.PD"), antes);
}

}  // namespace
