#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <functional>
#include <thread>

#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Arquivos1.h"
#include "TIniFile1.h"

namespace {

class TIniFileTeste : public ::testing::Test {
 protected:
  std::string Caminho() const { return pasta.Texto() + "/Config.ini"; }
  std::vector<std::string> Conteudo() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Caminho()))
      nomes.push_back(e.path().filename().string());
    return nomes;
  }
  PastaTemporaria pasta;
};

TEST_F(TIniFileTeste, LeituraComoArquivoDePerfilDoWindows) {
  gravarArquivo(Caminho(),
                "Solta=antes de qualquer secao\r\n"
                "[EMPRESA]\r\n"
                "; Cnpj=comentario\r\n"
                "  Cnpj  =  12345678000195  \r\n"
                "Software=\r\n"
                "semIgual\n"
                "Cnpj=segunda\n"
                "\n"
                "  [ socket ]  \n"
                "ENDERECO=127.0.0.1\r"
                "Porta= 8080\n"
                "[Empresa]\n"
                "Extra=da segunda secao\n"
                "[Ação]\n"
                "Chave=çÇ");
  TIniFile ini(Caminho());
  const struct {
    const char *secao, *chave, *esperado;
  } casos[] = {
      {"EMPRESA", "Cnpj", "12345678000195"},  // blanks around name and value go
      {"empresa", "CNPJ", "12345678000195"},  // names ignore case; the first key counts
      {"EMPRESA", "Software", ""},            // present and empty: not the default
      {"EMPRESA", "semIgual", "padrao"},      // a line without "=" is no key
      {"EMPRESA", "; Cnpj", "padrao"},        // comments are not keys
      {"EMPRESA", "Solta", "padrao"},         // a key before any section belongs to none
      {"EMPRESA", "Extra", "padrao"},         // only the first section of a name is read
      {"Socket", "Endereco", "127.0.0.1"},
      {"SOCKET", "Porta", "8080"},
      {"AÇÃO", "CHAVE", "çÇ"},  // Windows-1252 letters compare without case too
      {"TEMPO", "Intervalo", "padrao"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ini.ReadString(c.secao, c.chave, "padrao"), c.esperado) << c.secao << "/" << c.chave;

  EXPECT_TRUE(ini.SectionExists("socket"));
  EXPECT_FALSE(ini.SectionExists("TEMPO"));
  EXPECT_TRUE(ini.ValueExists("EMPRESA", "software"));
  EXPECT_FALSE(ini.ValueExists("EMPRESA", "semIgual"));
  // The names as the reads find them: a repeated section or key once, the keys of its first occurrence.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"EMPRESA", "socket", "Ação"}));
  EXPECT_EQ(ini.ReadSection("empresa"), (std::vector<std::string>{"Cnpj", "Software"}));
  EXPECT_EQ(ini.ReadSection("SOCKET"), (std::vector<std::string>{"ENDERECO", "Porta"}));
  EXPECT_TRUE(ini.ReadSection("TEMPO").empty());
}

TEST_F(TIniFileTeste, InteirosEstritosELogicosComoInteiros) {
  gravarArquivo(Caminho(),
                "[T]\nA=42\nB= -7 \nC=12abc\nD=\nE=99999999999\nF=0\nG=2\nH=sim\nI=0x10\n");
  TIniFile ini(Caminho());
  const struct {
    const char* chave;
    int32_t esperado;
  } inteiros[] = {{"A", 42}, {"B", -7}, {"C", 10000}, {"D", 10000}, {"E", 10000}, {"I", 10000}, {"Z", 10000}};
  for (const auto& c : inteiros) EXPECT_EQ(ini.ReadInteger("T", c.chave, 10000), c.esperado) << c.chave;
  const struct {
    const char* chave;
    bool padrao, esperado;
  } logicos[] = {{"F", true, false}, {"G", false, true}, {"A", false, true},
                 {"H", true, true},  {"H", false, false}, {"Z", true, true}};
  for (const auto& c : logicos) EXPECT_EQ(ini.ReadBool("T", c.chave, c.padrao), c.esperado) << c.chave;
}

TEST_F(TIniFileTeste, ValoresEntreAspasIguaisSaemSemElas) {
  gravarArquivo(Caminho(),
                "[SOCKET]\r\n"
                "Enviar=\"Sim\"\r\n"
                "Endereco = '127.0.0.1' \r\n"
                "[TEMPO]\r\n"
                "Intervalo=\"3000\"\r\n"
                "[T]\r\n"
                "Dentro=\" a b \"\r\n"
                "Vazio=\"\"\r\n"
                "Trocadas=\"x'\r\n"
                "SoAbre=\"x\r\n"
                "SoFecha=x\"\r\n"
                "Uma=\"\r\n"
                "Meio=a\"b\"c\r\n"
                "Duplas=\"\"x\"\"\r\n");
  TIniFile ini(Caminho());
  const struct {
    const char *secao, *chave, *esperado;
  } casos[] = {
      {"SOCKET", "Enviar", "Sim"},
      {"SOCKET", "Endereco", "127.0.0.1"},  // single quotes too, after the blanks are trimmed
      {"T", "Dentro", " a b "},             // blanks inside the quotes are the value's
      {"T", "Vazio", ""},
      {"T", "Trocadas", "\"x'"},  // unmatched quotes stay
      {"T", "SoAbre", "\"x"},
      {"T", "SoFecha", "x\""},
      {"T", "Uma", "\""},
      {"T", "Meio", "a\"b\"c"},
      {"T", "Duplas", "\"x\""},  // one pair only
  };
  for (const auto& c : casos)
    EXPECT_EQ(ini.ReadString(c.secao, c.chave, "padrao"), c.esperado) << c.secao << "/" << c.chave;
  EXPECT_EQ(ini.ReadInteger("TEMPO", "Intervalo", 10000), 3000);
}

TEST_F(TIniFileTeste, ArquivoAusenteDaPadroesENaoECriadoPelaLeitura) {
  TIniFile ini(Caminho());
  EXPECT_EQ(ini.ReadString("EMPRESA", "Software", "KESH"), "KESH");
  EXPECT_EQ(ini.ReadInteger("TEMPO", "Intervalo", 10000), 10000);
  EXPECT_TRUE(ini.ReadBool("X", "Y", true));
  EXPECT_FALSE(ini.SectionExists("EMPRESA"));
  EXPECT_FALSE(ini.ValueExists("EMPRESA", "Cnpj"));
  EXPECT_TRUE(Conteudo().empty());
}

TEST_F(TIniFileTeste, GravacaoCriaOArquivoNaOrdemDasChamadas) {
  TIniFile ini(Caminho());
  EXPECT_TRUE(ini.WriteString("EMPRESA", "Cnpj", ""));
  EXPECT_TRUE(ini.WriteString("EMPRESA", "Software", ""));
  EXPECT_TRUE(ini.WriteString("SOCKET", "Endereco", ""));
  EXPECT_TRUE(ini.WriteInteger("TEMPO", "Intervalo", -15));
  EXPECT_TRUE(ini.WriteString("GERAL", "IniciarGaro", "nao"));
  EXPECT_EQ(lerArquivo(Caminho()),
            "[EMPRESA]\r\nCnpj=\r\nSoftware=\r\n[SOCKET]\r\nEndereco=\r\n[TEMPO]\r\nIntervalo=-15\r\n"
            "[GERAL]\r\nIniciarGaro=nao\r\n");
  EXPECT_EQ(ini.ReadString("EMPRESA", "Software", "KESH"), "");
  EXPECT_EQ(ini.ReadInteger("TEMPO", "Intervalo", 10000), -15);
  // Nothing but the settings file is left in the folder.
  EXPECT_EQ(Conteudo(), std::vector<std::string>{"Config.ini"});
}

TEST_F(TIniFileTeste, GravacaoMantemAsOutrasLinhas) {
  gravarArquivo(Caminho(),
                "; feito a mao\n"
                "[EMPRESA]\n"
                "cnpj = 1\n"
                "  ; nota\n"
                "Software=KESH\n"
                "\n"
                "[SOCKET]\n"
                "Porta=80");
  ::chmod(Caminho().c_str(), 0600);
  TIniFile ini(Caminho());
  EXPECT_TRUE(ini.WriteString("Empresa", "CNPJ", "  2  "));  // replaced in place, trimmed
  EXPECT_TRUE(ini.WriteString("EMPRESA", "Novo", "x=y"));    // after the section's last line
  EXPECT_TRUE(ini.WriteString("SOCKET", "Enviar", "sim"));   // after a last line without a break
  EXPECT_TRUE(ini.WriteString("TULK", "Enviar", "nao"));
  EXPECT_EQ(lerArquivo(Caminho()),
            "; feito a mao\n"
            "[EMPRESA]\n"
            "CNPJ=2\n"
            "  ; nota\n"
            "Software=KESH\n"
            "Novo=x=y\n"
            "\n"
            "[SOCKET]\n"
            "Porta=80\n"
            "Enviar=sim\n"
            "[TULK]\n"
            "Enviar=nao\n");
  EXPECT_EQ(ini.ReadString("EMPRESA", "novo", ""), "x=y");
  struct stat st {};
  ASSERT_EQ(::stat(Caminho().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);  // the replacement keeps the file's permissions
  EXPECT_EQ(Conteudo(), std::vector<std::string>{"Config.ini"});
}

TEST_F(TIniFileTeste, GravacaoRecusaTextosQueMudariamAEstrutura) {
  const std::string original = "[A]\r\nB=1\r\n";
  gravarArquivo(Caminho(), original);
  TIniFile ini(Caminho());
  const struct {
    const char *secao, *chave, *valor;
  } casos[] = {{"A", "B", "1\r\n[X]"}, {"A", "B\nC", "1"}, {"A]\n[B", "C", "1"}, {"A", "B=C", "1"},
               {"A", ";B", "1"},       {"A", "[B", "1"}, {"A", "  ", "1"},       {"", "B", "1"}};
  for (const auto& c : casos) EXPECT_FALSE(ini.WriteString(c.secao, c.chave, c.valor)) << c.chave;
  EXPECT_EQ(lerArquivo(Caminho()), original);
}

TEST_F(TIniFileTeste, FalhaDeGravacaoNaoDestroiNadaNemLanca) {
  // A folder that does not exist: nothing is written, nothing raises.
  TIniFile semPasta(pasta.Texto() + "/nao/existe/Config.ini");
  EXPECT_FALSE(semPasta.WriteString("A", "B", "1"));
  EXPECT_EQ(semPasta.ReadString("A", "B", "d"), "d");
  // A path that cannot be read is never replaced by a file holding one key.
  std::filesystem::create_directory(Caminho());
  TIniFile ilegivel(Caminho());
  EXPECT_FALSE(ilegivel.WriteString("A", "B", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(Caminho()));
  EXPECT_EQ(Conteudo(), std::vector<std::string>{"Config.ini"});
}

// The opens of one file through the environment.
class AmbienteAberturas : public AmbienteTeste {
 public:
  explicit AmbienteAberturas(std::string alvo) : alvo_(std::move(alvo)) {}
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    if (caminho == alvo_) ++aberturas;
    return AmbienteTeste::AbrirArquivo(caminho, flags, modo);
  }
  int aberturas = 0;

 private:
  std::string alvo_;
};

void carimbar(const std::string& caminho, const struct timespec& modificado) {
  const struct timespec horas[2] = {{0, UTIME_OMIT}, modificado};
  ASSERT_EQ(::utimensat(AT_FDCWD, caminho.c_str(), horas, 0), 0);
}

struct timespec modificadoDe(const std::string& caminho) {
  struct stat st {};
  EXPECT_EQ(::stat(caminho.c_str(), &st), 0);
  return st.st_mtim;
}

// Reads of a file that did not change take its state, not its bytes: one open
// for any number of reads through any number of objects of the path.
TEST_F(TIniFileTeste, ArquivoSemMudancaNaoEAbertoACadaLeitura) {
  gravarArquivo(Caminho(), "[EMPRESA]\r\nCnpj=1\r\n[TEMPO]\r\nIntervalo=300\r\n");
  passarRelogioArquivos(pasta.Caminho());
  AmbienteAberturas aberturas(Caminho());
  const TIniFile a(Caminho()), b(Caminho());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.ReadString("EMPRESA", "Cnpj", ""), "1");
    EXPECT_EQ(b.ReadInteger("TEMPO", "Intervalo", 0), 300);
    EXPECT_TRUE(b.SectionExists("tempo"));
  }
  EXPECT_EQ(aberturas.aberturas, 1);

  // A missing file is known missing from its state alone.
  const std::string ausente = pasta.Texto() + "/Outro.ini";
  AmbienteAberturas semArquivo(ausente);
  EXPECT_EQ(TIniFile(ausente).ReadString("A", "B", "d"), "d");
  EXPECT_EQ(semArquivo.aberturas, 0);
}

// Whatever another writer does between two reads, the second one sees it:
// each change below leaves the first read's copy in place to be trusted only
// on the file's state.
TEST_F(TIniFileTeste, MudancaDeOutroEscritorEntreDuasLeiturasEVista) {
  const std::string original = "[A]\r\nB=1\r\n";
  const struct {
    const char* nome;
    bool assentado;  // the clock passed the file's last change before the first read
    std::function<void(const std::string&)> mudar;
    const char* esperado;
  } casos[] = {
      {"hand edit of another size", true, [](const std::string& c) { gravarArquivo(c, "[A]\r\nB=22\r\n"); }, "22"},
      {"rewrite in place, same size, right after a settled read", true,
       [](const std::string& c) { gravarArquivo(c, "[A]\r\nB=2\r\n"); }, "2"},
      {"rewrite in place, same size, within the tick of the file's last change", false,
       [](const std::string& c) { gravarArquivo(c, "[A]\r\nB=3\r\n"); }, "3"},
      {"rewrite in place, same size, its modification time put back", true,
       [](const std::string& c) {
         const struct timespec antes = modificadoDe(c);
         gravarArquivo(c, "[A]\r\nB=4\r\n");
         carimbar(c, antes);
       },
       "4"},
      {"a file of the same size and times renamed over it", true,
       [](const std::string& c) {
         const struct timespec antes = modificadoDe(c);
         gravarArquivo(c + ".novo", "[A]\r\nB=5\r\n");
         carimbar(c + ".novo", antes);
         ASSERT_TRUE(moverArquivo(c + ".novo", c, true));
       },
       "5"},
      {"removed", true, [](const std::string& c) { ASSERT_TRUE(excluirArquivo(c)); }, "padrao"},
      {"written through another object of the path", true,
       [](const std::string& c) { ASSERT_TRUE(TIniFile(c).WriteString("A", "B", "6")); }, "6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    gravarArquivo(Caminho(), original);
    if (c.assentado) passarRelogioArquivos(pasta.Caminho());
    const TIniFile ini(Caminho());
    ASSERT_EQ(ini.ReadString("A", "B", "padrao"), "1");
    ASSERT_EQ(ini.ReadString("A", "B", "padrao"), "1");
    c.mudar(Caminho());
    EXPECT_EQ(ini.ReadString("A", "B", "padrao"), c.esperado);
    EXPECT_EQ(ini.ValueExists("A", "B"), std::string(c.esperado) != "padrao");
  }
}

// A file stamped ahead of the clock is always within a tick of its last
// change: rewritten in place with its size and times kept, it must still read
// anew (where the folder does not stamp finely, only its recency tells).
TEST_F(TIniFileTeste, ArquivoDeMudancaRecenteComOsMesmosTamanhoEHorasEVisto) {
  struct timespec adiante {};
  ::clock_gettime(CLOCK_REALTIME, &adiante);
  adiante.tv_sec += 60;
  gravarArquivo(Caminho(), "[A]\r\nB=1\r\n");
  carimbar(Caminho(), adiante);
  const TIniFile ini(Caminho());
  for (const char* valor : {"1", "2", "3"}) {
    if (std::string(valor) != "1") {
      gravarArquivo(Caminho(), std::string("[A]\r\nB=") + valor + "\r\n");
      carimbar(Caminho(), adiante);
    }
    EXPECT_EQ(ini.ReadString("A", "B", ""), valor);
    EXPECT_EQ(ini.ReadString("A", "B", ""), valor);
  }
}

// Writes through the object are read back at once, the file's own copy
// included, and a removal after them reads as defaults.
TEST_F(TIniFileTeste, GravacaoPeloObjetoEVistaNaLeituraSeguinte) {
  gravarArquivo(Caminho(), "[A]\r\nB=1\r\n");
  passarRelogioArquivos(pasta.Caminho());
  TIniFile ini(Caminho());
  ASSERT_EQ(ini.ReadInteger("A", "B", 0), 1);
  for (int32_t valor : {2, 3, 4}) {
    ASSERT_TRUE(ini.WriteInteger("A", "B", valor));
    EXPECT_EQ(ini.ReadInteger("A", "B", 0), valor);
  }
  ASSERT_TRUE(ini.WriteString("C", "D", "x"));
  EXPECT_TRUE(ini.SectionExists("C"));
  EXPECT_EQ(ini.ReadString("C", "D", ""), "x");
  ASSERT_TRUE(excluirArquivo(Caminho()));
  EXPECT_FALSE(ini.SectionExists("C"));
  EXPECT_EQ(ini.ReadInteger("A", "B", 0), 0);
}

// Readers on other threads while the file is replaced again and again: no
// thread ever reads an older value after a newer one, and once the writes end
// every one reads the last.
TEST_F(TIniFileTeste, LeiturasEmOutrasLinhasDeExecucaoAcompanhamAsGravacoes) {
  constexpr int kGravacoes = 20;
  TIniFile ini(Caminho());
  ASSERT_TRUE(ini.WriteInteger("A", "B", 0));
  std::atomic<bool> fim{false};
  std::vector<std::thread> leitores;
  std::vector<int> recuos(4, 0), ultimos(4, -1);
  for (size_t t = 0; t < 4; ++t) {
    leitores.emplace_back([&, t] {
      const TIniFile meu(Caminho());
      int visto = 0;
      for (bool ultima = false; !ultima;) {
        ultima = fim.load();
        const int v = meu.ReadInteger("A", "B", -1);
        if (v < visto) ++recuos[t];
        visto = std::max(visto, v);
        ultimos[t] = v;
      }
    });
  }
  for (int i = 1; i <= kGravacoes; ++i) EXPECT_TRUE(ini.WriteInteger("A", "B", i));
  fim = true;
  for (auto& l : leitores) l.join();
  for (size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(recuos[t], 0) << t;
    EXPECT_EQ(ultimos[t], kGravacoes) << t;
  }
}

// Grouped reads: each file is looked at once while the group lives, so one
// import file's settings agree with each other; the next group sees any change.
TEST_F(TIniFileTeste, LeiturasAgrupadasOlhamCadaArquivoUmaVez) {
  const std::string outro = pasta.Texto() + "/Instalacao.ini";
  const struct {
    const char* nome;
    std::function<void()> mudar;
    const char* depois;  // B, in the next group
  } casos[] = {
      {"hand edit", [this]() { gravarArquivo(Caminho(), "[A]\r\nB=22\r\n"); }, "22"},
      {"removed", [this]() { ASSERT_TRUE(excluirArquivo(Caminho())); }, "padrao"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    gravarArquivo(Caminho(), "[A]\r\nB=1\r\n");
    ASSERT_TRUE(excluirArquivo(outro) || !arquivoExiste(outro));
    const TIniFile ini(Caminho()), inst(outro);
    {
      TLeiturasConfiguracao grupo;
      ASSERT_EQ(ini.ReadString("A", "B", "padrao"), "1");
      EXPECT_EQ(inst.ReadString("X", "Y", "ausente"), "ausente");
      c.mudar();
      gravarArquivo(outro, "[X]\r\nY=criado\r\n");
      {
        TLeiturasConfiguracao dentro;  // a group inside another keeps the outer look
      }
      EXPECT_EQ(ini.ReadString("A", "B", "padrao"), "1");
      EXPECT_TRUE(ini.ValueExists("A", "B"));
      EXPECT_EQ(inst.ReadString("X", "Y", "ausente"), "ausente");
      // Another thread reads the files as they are.
      std::string naOutra;
      std::thread([&]() { naOutra = ini.ReadString("A", "B", "padrao"); }).join();
      EXPECT_EQ(naOutra, c.depois);
    }
    EXPECT_EQ(ini.ReadString("A", "B", "padrao"), c.depois);
    EXPECT_EQ(inst.ReadString("X", "Y", "ausente"), "criado");
  }

  // A write through the object is read back inside the group.
  TIniFile ini(Caminho());
  TLeiturasConfiguracao grupo;
  EXPECT_EQ(ini.ReadString("A", "B", "padrao"), "padrao");
  ASSERT_TRUE(ini.WriteString("A", "B", "7"));
  EXPECT_EQ(ini.ReadString("A", "B", "padrao"), "7");
  EXPECT_EQ(TIniFile(Caminho()).ReadInteger("A", "B", 0), 7);
}

}  // namespace
