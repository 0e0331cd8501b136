// Change tracking: CHKFILE records of a changed table file, the head office's
// table, and the clearing of the period cache folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AmbienteVigia.h"
#include "ApoioTabela.h"
#include "DataHoraArquivo1.h"
#include "Diario1.h"
#include "TCache1.h"

namespace {

// One whole record of the tables below (10 bytes): a table is only written to
// while its size is a whole number of records.
const std::string kUmRegistro = "*xxxxxxxx*";

using apoio_tabela::TesteTabela;
namespace fs = std::filesystem;

// Company data handed to the tables under test. Its fields are public so that a test can change
// the codes or make a getter fail between two tables, and it owns both CHKFILE tables: the getters
// lend raw pointers, null until a test sets the table.
class DadosTeste : public IDadosCache {
 public:
  std::string GetPastaEmpresa() const override { return pasta; }
  int32_t GetPeriodo() const override { return periodo; }
  int32_t GetCodigoEmpresa() const override {
    // Fails here, at the company code, so that UnreadableFileAndFailuresOfTheUpdate can look for
    // this text at the end of the logged line.
    if (falhar) throw Exception("sem empresa");
    return codigo;
  }
  int32_t GetCodigoMatriz() const override { return matriz; }
  TPersistenciaCheckArquivo* GetCheckArquivo() const override { return check.get(); }
  TPersistenciaCheckArquivo* GetCheckArquivoMatriz() const override { return checkMatriz.get(); }

  std::string pasta;
  int32_t periodo = 202503;
  int32_t codigo = 12;
  // Zero stands for a company with no head office; tests that need one set 7, the code in the
  // folder name matriz_.
  int32_t matriz = 0;
  bool falhar = false;
  std::unique_ptr<TPersistenciaCheckArquivo> check, checkMatriz;
};

// Sets a file's last-write time to a local date and time.
void definirHora(const std::string& arquivo, int ano, int mes, int dia, int h, int m, int s) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 2025 and 3 become 125 and 2.
  t.tm_year = ano - 1900;
  t.tm_mon = mes - 1;
  t.tm_mday = dia;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  // A negative value lets mktime work out whether daylight saving applies on that date; a fixed 0
  // would shift a summer time by an hour.
  t.tm_isdst = -1;
  utimbuf u{std::mktime(&t), std::mktime(&t)};
  // A fatal assertion returns from this helper only, so the calling test goes on after it.
  ASSERT_EQ(::utime(arquivo.c_str(), &u), 0);
}

// Folder names follow the codes: 12 is DadosTeste's default company code, 7 the head office's.
// Only the company's CHKFILE is opened here; checkMatriz stays null until a test opens it.
class TesteRastreio : public TesteTabela {
 protected:
  void SetUp() override {
    TesteTabela::SetUp();
    empresa_ = Pasta() + "DADOS/12/";
    matriz_ = Pasta() + "DADOS/7/";
    dados_.pasta = empresa_;
    dados_.check = Abrir(empresa_);
  }
  // The CHKFILE table of a company folder, opened as the company data opens it
  // when its record file exists.
  std::unique_ptr<TPersistenciaCheckArquivo> Abrir(const std::string& pasta, bool criar = true) {
    // With criar false nothing is created or opened: the caller gets a closed table and opens it
    // itself if the test needs that. That is the way to reopen a CHKFILE.PD with prepared bytes,
    // since criar true would replace them with an empty file.
    std::string cchs = pasta + "CCHS/";
    if (criar) {
      fs::create_directories(cchs);
      gravarArquivo(cchs + "CHKFILE.PD", "");
    }
    auto t = std::make_unique<TPersistenciaCheckArquivo>(cchs);
    t->LimparRegistro();
    if (criar) {
      // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns
      // a value.
      EXPECT_TRUE(t->Abrir(TPersistencia::kModoLeituraEscrita));
    }
    return t;
  }
  std::string Registros(const std::string& pasta) const { return lerArquivo(pasta + "CCHS/CHKFILE.PD"); }
  // A tracked table of the company, destroyed at once after its file was written.
  void Destruir(const std::string& nome, const std::string& conteudo, IDadosCache* dados, uint8_t anual = 0) {
    fs::create_directories(empresa_);
    {
      // The inner block matters: t's destructor updates CHKFILE, so it must have run before
      // Destruir returns and the caller reads the records.
      TPersistenciaComCaches t(empresa_, nome, 10);
      t.SetDadosBase(dados);
      t.SetAtualizarAnual(anual);
      ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
      // Written straight to the file, not through t, so the test sets the exact content. The time
      // comes after it, because a write would move the last-write time again.
      gravarArquivo(empresa_ + nome + ".PD", conteudo);
      definirHora(empresa_ + nome + ".PD", 2025, 3, 4, 10, 20, 31);
    }
  }

  std::string empresa_, matriz_;
  DadosTeste dados_;
};

TEST(DataHoraDos, PacksLocalDateAndTime) {
  // The high word is the date and the low word the time: 2025 - 1980 = 45 years, then month and
  // day; hour, minute and seconds halved, so 31 becomes 15 and the odd second is lost.
  EXPECT_EQ(empacotarDataHoraDos(2025, 3, 4, 10, 20, 31),
            static_cast<int32_t>((45u << 25 | 3u << 21 | 4u << 16) | (10u << 11 | 20u << 5 | 15u)));
  // The first date the format holds: year 0, month 1 << 21 and day 1 << 16 give 0x00210000. A year
  // earlier there is no value for it, hence -1 below.
  EXPECT_EQ(empacotarDataHoraDos(1980, 1, 1, 0, 0, 0), 0x00210000);
  EXPECT_EQ(empacotarDataHoraDos(1979, 12, 31, 23, 59, 59), -1);
  PastaTemporaria p;
  std::string f = p.Texto() + "/F";
  gravarArquivo(f, "x");
  definirHora(f, 2025, 3, 4, 10, 20, 31);
  EXPECT_EQ(dataHoraDosArquivo(f), empacotarDataHoraDos(2025, 3, 4, 10, 20, 31));
  EXPECT_EQ(dataHoraDosArquivo(p.Texto() + "/FALTA"), -1);
}

TEST_F(TesteRastreio, FirstUpdateAppendsTheExactRecordAndTheSecondRewritesIt) {
  Destruir("ENTMV25", "", &dados_);
  std::string d = Registros(empresa_);
  ASSERT_EQ(d.size(), 284u);
  std::string esperado(284, '\0');
  esperado[0] = '*';
  // The name starts at offset 2 and is the company code, a backslash and the file name: 13
  // characters here, with zeros after them.
  esperado.replace(2, 13, "12\\ENTMV25.PD");
  uint32_t dos = static_cast<uint32_t>(empacotarDataHoraDos(2025, 3, 4, 10, 20, 31));
  // The packed date sits at 258 to 261, lowest byte first.
  for (int i = 0; i < 4; ++i) esperado[258 + i] = static_cast<char>(dos >> (8 * i));
  esperado[262] = 1;
  esperado[265] = 1;  // the file was empty
  esperado[283] = '*';
  EXPECT_EQ(d, esperado);
  EXPECT_TRUE(fs::exists(empresa_ + "CCHS/CHKFILE.P01"));

  // Bytes this system does not write keep what KESH put there.
  d[263] = 7;
  d[270] = 9;
  // The table is let go before its file is replaced, and reopened with criar false, which keeps
  // the edited bytes.
  dados_.check.reset();
  gravarArquivo(empresa_ + "CCHS/CHKFILE.PD", d);
  dados_.check = Abrir(empresa_, false);
  ASSERT_TRUE(dados_.check->Abrir(TPersistencia::kModoLeituraEscrita));

  fs::create_directories(empresa_);
  {
    // This table is never opened, yet its destruction still updates the record. The 10 bytes
    // written below turn the empty mark at 265 from 1 to 0.
    TPersistenciaComCaches t(empresa_, "ENTMV25", 10);
    t.SetDadosBase(&dados_);
    gravarArquivo(empresa_ + "ENTMV25.PD", "0123456789");
    definirHora(empresa_ + "ENTMV25.PD", 2025, 3, 5, 8, 0, 0);
  }
  std::string depois = Registros(empresa_);
  // Still one record: the update found the name and rewrote it instead of appending a second one.
  ASSERT_EQ(depois.size(), 284u);
  esperado[263] = 7;
  esperado[270] = 9;
  esperado[265] = 0;
  dos = static_cast<uint32_t>(empacotarDataHoraDos(2025, 3, 5, 8, 0, 0));
  for (int i = 0; i < 4; ++i) esperado[258 + i] = static_cast<char>(dos >> (8 * i));
  EXPECT_EQ(depois, esperado);
  EXPECT_TRUE(apoio_tabela::erros(*dados_.check).empty());
}

// Updates queued by a batch run at its end: each file's record already there
// is rewritten in its own place (KESH's bytes kept), a new file's is appended
// once, and a file named twice keeps its one record.
TEST_F(TesteRastreio, BatchRewritesEachFoundRecordInItsPlace) {
  for (const char* nome : {"TA", "TB", "TC"}) Destruir(nome, "", &dados_);
  std::string d = Registros(empresa_);
  ASSERT_EQ(d.size(), 3 * 284u);
  // Marks each record at its own offset 270: for i = 1 that is byte 554, set to 21. The mark shows
  // later whether a record was rewritten in place or replaced.
  for (size_t i = 0; i < 3; ++i) d[i * 284 + 270] = static_cast<char>(20 + i);  // KESH's own byte
  dados_.check.reset();
  gravarArquivo(empresa_ + "CCHS/CHKFILE.PD", d);
  dados_.check = Abrir(empresa_, false);
  ASSERT_TRUE(dados_.check->Abrir(TPersistencia::kModoLeituraEscrita));
  {
    TLoteAlteracoes lote;
    // TC comes twice and TD is new, while TB is left out, so three old records plus one appended
    // make the four expected.
    for (const char* nome : {"TC", "TD", "TA", "TC"}) Destruir(nome, kUmRegistro, &dados_);
    EXPECT_EQ(Registros(empresa_), d);  // nothing before the batch ends
  }
  const std::string depois = Registros(empresa_);
  ASSERT_EQ(depois.size(), 4 * 284u);
  const struct {
    const char* texto;
    char vazio;
    char kesh;
  } esperados[] = {{"12\\TA.PD", 0, 20}, {"12\\TB.PD", 1, 21}, {"12\\TC.PD", 0, 22}, {"12\\TD.PD", 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(esperados[i].texto);
    const std::string r = depois.substr(i * 284, 284);
    EXPECT_EQ(r.substr(2, r.find('\0', 2) - 2), esperados[i].texto);
    EXPECT_EQ(r[265], esperados[i].vazio);
    EXPECT_EQ(r[270], esperados[i].kesh);
    EXPECT_EQ(r[0], '*');
    EXPECT_EQ(r[283], '*');
  }
  EXPECT_TRUE(apoio_tabela::erros(*dados_.check).empty());
}

// Inside a booking, a record announced when its table opened is rewritten at
// the batch's end with no flush of its own (its old bytes went with the
// booking's first change), and the booking's undo gives it back.
TEST_F(TesteRastreio, RecordAnnouncedAtTheOpenIsJournaledAndUndone) {
  for (const char* nome : {"TA", "TB"}) Destruir(nome, "", &dados_);
  const std::string antes = Registros(empresa_);
  ASSERT_EQ(antes.size(), 2 * 284u);
  for (bool desfazer : {true, false}) {
    SCOPED_TRACE(desfazer ? "desfeita" : "concluída");
    // Puts the starting bytes back, so that the undone and the concluded pass begin from the same
    // file.
    gravarArquivo(empresa_ + "CCHS/CHKFILE.PD", antes);
    dados_.check = Abrir(empresa_, false);
    ASSERT_TRUE(dados_.check->Abrir(TPersistencia::kModoLeituraEscrita));
    AmbienteVigia env(empresa_);
    TDiario d(empresa_);
    ASSERT_TRUE(d.Iniciar());
    {
      // Declared before t, so t is destroyed first: its update joins the batch, and the batch
      // writes it when lote goes in turn.
      TLoteAlteracoes lote;
      TPersistenciaComCaches t(empresa_, "TB", 10);
      t.SetDadosBase(&dados_);
      ASSERT_TRUE(t.Abrir(TPersistencia::kModoLeituraEscrita));
      t.AnunciarAlteracao();
      t.Inserir(std::vector<uint8_t>(kUmRegistro.begin(), kUmRegistro.end()), false);
    }
    // The booking still holds its changes, so the records are read with lerComoOPrograma;
    // Registros is used once the booking has ended.
    const std::string depois = lerComoOPrograma(empresa_ + "CCHS/CHKFILE.PD");
    ASSERT_EQ(depois.size(), 2 * 284u);
    EXPECT_EQ(depois.substr(0, 284), antes.substr(0, 284));
    EXPECT_EQ(depois[284 + 265], 0) << "TB's record rewritten: the file is no longer empty";
    EXPECT_TRUE(env.semDescarga.empty()) << env.semDescarga.front();
    // The insert and the record's rewrite are held until the booking's end:
    // no flush while it runs.
    EXPECT_EQ(env.descargas, 0);
    // The CHKFILE table is closed before the booking ends, since the undo or conclusion then
    // settles the file's bytes.
    dados_.check.reset();
    if (desfazer) {
      EXPECT_TRUE(d.Desfazer());
      EXPECT_EQ(Registros(empresa_), antes);
    } else {
      EXPECT_TRUE(d.Concluir());
      EXPECT_EQ(Registros(empresa_), depois);
    }
  }
}

TEST_F(TesteRastreio, HeadOfficeTableGetsTheCompanyCodeOnlyWhenThereIsAHeadOffice) {
  // The head office's table is there from the start, so the first half shows that the code 0 alone
  // keeps it from being written.
  dados_.checkMatriz = Abrir(matriz_);
  Destruir("SAIMV25", kUmRegistro, &dados_);
  EXPECT_EQ(Registros(empresa_).size(), 284u);
  EXPECT_EQ(Registros(matriz_), "");  // code 0: no head office

  dados_.matriz = 7;
  Destruir("SAIMV25", kUmRegistro, &dados_);
  EXPECT_EQ(Registros(empresa_).size(), 284u);
  std::string m = Registros(matriz_);
  ASSERT_EQ(m.size(), 284u);
  // The head office's record carries the company's code 12, not its own 7. The extra zero byte
  // proves that the name ends there.
  EXPECT_EQ(m.substr(2, 14), std::string("12\\SAIMV25.PD") + '\0');
  EXPECT_EQ(m[265], 0);
}

TEST_F(TesteRastreio, HeadOfficeWithoutItsFileIsLeftAlone) {
  dados_.matriz = 7;
  dados_.checkMatriz = Abrir(matriz_, false);  // created but unopened: its file is missing
  Destruir("SAIMV25", kUmRegistro, &dados_);
  EXPECT_EQ(Registros(empresa_).size(), 284u);
  EXPECT_FALSE(fs::exists(matriz_ + "CCHS/CHKFILE.PD"));
  EXPECT_TRUE(apoio_tabela::erros(*dados_.checkMatriz).empty());
}

TEST_F(TesteRastreio, NothingHappensWithoutCompanyDataOrWithoutTheCompanyFile) {
  // Null company data: the table is destroyed without leaving a record.
  Destruir("UNMED", kUmRegistro, nullptr);
  EXPECT_EQ(Registros(empresa_), "");

  dados_.check.reset();
  fs::remove(empresa_ + "CCHS/CHKFILE.PD");
  dados_.check = Abrir(empresa_, false);
  Destruir("UNMED", kUmRegistro, &dados_);
  EXPECT_FALSE(fs::exists(empresa_ + "CCHS/CHKFILE.PD"));
  EXPECT_TRUE(apoio_tabela::erros(*dados_.check).empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(TesteRastreio, NamesTheNormalisationChangesAreFoundAgain) {
  // Each name is tracked twice. Two records, not four, show that the second update finds the first
  // one's record, and the names are stored as given, underscore included.
  for (const char* nome : {"MEU_ARQ", "MEU_ARQ", "PDSTB", "PDSTB"}) Destruir(nome, kUmRegistro, &dados_);
  std::string d = Registros(empresa_);
  ASSERT_EQ(d.size(), 2u * 284);
  EXPECT_EQ(d.substr(2, 14), std::string("12\\MEU_ARQ.PD") + '\0');
  EXPECT_EQ(d.substr(284 + 2, 12), std::string("12\\PDSTB.PD") + '\0');
}

TEST_F(TesteRastreio, UnreadableFileAndFailuresOfTheUpdate) {
  TCache cache(&dados_);
  cache.AtualizarArquivo("");
  EXPECT_EQ(Registros(empresa_), "");
  // A missing file still gets a record: its date is -1, four 0xFF bytes, and it counts as empty.
  cache.AtualizarArquivo(empresa_ + "FALTA.PD");
  std::string d = Registros(empresa_);
  ASSERT_EQ(d.size(), 284u);
  EXPECT_EQ(d.substr(258, 4), std::string(4, '\xff'));
  EXPECT_EQ(d[265], 1);

  dados_.falhar = true;
  // The exception from GetCodigoEmpresa does not reach the caller: it ends in the log, and the
  // record already there stays the only one.
  cache.AtualizarArquivo(empresa_ + "FALTA.PD");
  EXPECT_NE(Log().find(" - Erro ao ajustar Cache do arquivo: " + empresa_ + "FALTA.PD. sem empresa"),
            std::string::npos);
  EXPECT_EQ(Registros(empresa_).size(), 284u);
}

TEST_F(TesteRastreio, PeriodFoldersKeepOnlyAnualPd) {
  const std::string periodo = "202503";
  for (const std::string& base : {empresa_, matriz_}) {
    std::string p = base + "CCHS/" + periodo + "/";
    fs::create_directories(p + "SUB");
    // Only the exact name ANUAL.PD survives: Anual.pd differs in case and goes, as does the name
    // without an extension.
    for (const char* f : {"ANUAL.PD", "X.PD", "Anual.pd", "SEMPONTO"}) gravarArquivo(p + f, "c");
    gravarArquivo(p + "SUB/X.PD", "c");
  }
  dados_.matriz = 7;
  // With the annual option at 0 the period folders are left alone; the same call with 1 clears
  // both. checkMatriz is null throughout, so clearing the head office's folder does not depend on
  // its CHKFILE table.
  Destruir("ENTMV25", kUmRegistro, &dados_, 0);
  EXPECT_TRUE(fs::exists(empresa_ + "CCHS/202503/X.PD"));

  Destruir("ENTMV25", kUmRegistro, &dados_, 1);
  for (const std::string& base : {empresa_, matriz_}) {
    std::string p = base + "CCHS/" + periodo + "/";
    std::vector<std::string> restantes;
    for (const auto& e : fs::directory_iterator(p)) restantes.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before the comparison.
    std::sort(restantes.begin(), restantes.end());
    EXPECT_EQ(restantes, (std::vector<std::string>{"ANUAL.PD", "SUB"})) << base;
    EXPECT_TRUE(fs::exists(p + "SUB/X.PD"));
  }
}

TEST_F(TesteRastreio, MissingCompanyPeriodFolderLeavesTheHeadOfficeAlone) {
  std::string p = matriz_ + "CCHS/202503/";
  fs::create_directories(p);
  gravarArquivo(p + "X.PD", "c");
  dados_.matriz = 7;
  TCache cache(&dados_);
  // Shows that a head office is set, so X.PD survives because the company's own 202503 folder is
  // missing and not for want of a code.
  EXPECT_EQ(cache.GetCodigoMatriz(), 7);
  cache.AtualizarAnual();
  EXPECT_TRUE(fs::exists(p + "X.PD"));
}

}  // namespace
