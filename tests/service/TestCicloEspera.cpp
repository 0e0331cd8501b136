// The files of a cycle that wait: under an installation with a fault until it
// is repaired, and while their producer still writes them (held open, recent,
// changed, reopened, replaced) until they settle.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <utility>

#include "AmbienteTeste.h"
#include "ApoioServico.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmGravacao = "ainda em gravação por outro programa";
// No writer is seen: the file has not held still for the settle time yet.
std::string assentando(int segundos, const std::string& nomes) {
  return "Arquivos que aguardam o tempo de espera de " + std::to_string(segundos) +
         " s sem alteração (EsperaArquivoSegundos de Config.ini) ficam para um próximo ciclo: " + nomes + ".";
}

// Two files of a broken installation wait through two cycles, with one log
// line that names the fault and nothing else logged, nothing refused, nothing
// delivered; a third file that starts waiting has the line said again; once
// it is repaired they go on.
void esperamPeloReparo(ServicoTeste& t, const std::string& motivo, const std::function<void()>& reparar,
                       const std::string& b = ServicoTeste::Arquivo()) {
  t.dadosReais = true;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", b);
  auto s = t.Criar();
  const size_t antes = ocorrencias(t.inst.Log(), "\r\n");
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(t.inst.Local("b.SPEDQV"), "importar");
  EXPECT_EQ(t.despachos, 0);
  EXPECT_TRUE(t.inst.Mensagens().empty());
  const std::string linha =
      "Instalação com defeito: " + motivo + ". Ficam na pasta de importação até a correção: \"a.SPEDQV\" \"b.SPEDQV\"";
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + "."), 1u) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 1u) << t.inst.Log();  // nothing else
  t.inst.Importacao("c.SPEDQV", ServicoTeste::Arquivo());
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + " \"c.SPEDQV\"."), 1u) << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 2u) << t.inst.Log();
  EXPECT_TRUE(t.inst.Mensagens().empty());
  reparar();
  s->TratarTimer();
  for (const char* n : {"a.SPEDQV", "b.SPEDQV", "c.SPEDQV"}) EXPECT_EQ(t.inst.Local(n), "processados") << n << t.inst.Log();
  EXPECT_EQ(t.despachos, 3);
}

// Tables and settings of the installation that cannot be read keep every file
// waiting, with one log line until that changes, until they are repaired; no file is
// refused and nothing is delivered for it.
TEST(CicloImportacao, InstalacaoComDefeitoDeixaOsArquivosEsperando) {
  const struct {
    const char* caso;
    std::function<fs::path(const InstalacaoTeste&)> arquivo;  // the file made faulty
    const char* conteudo;  // written in its place; nullptr: removed; "/": a folder; "|": a FIFO
    std::string motivo;    // after the file's path
  } casos[] = {
      {"no Instalacao.ini", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, nullptr,
       " não existe"},
      {"Instalacao.ini a folder", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "/",
       " é uma pasta"},
      {"Instalacao.ini a FIFO", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "|",
       " não é um arquivo comum (há em seu lugar um FIFO, um dispositivo ou outro; substitua-o pelo arquivo, ou "
       "remova-o)"},
      {"no words", [](const InstalacaoTeste& i) { return i.Bin() / "Instalacao.ini"; }, "[CHAVE]\r\nPalavra1=TSTE\r\n",
       " não tem as palavras fixas válidas da chave de arquivo (seção CHAVE)"},
      {"no CONFINT.PD", [](const InstalacaoTeste& i) { return i.Dados() / "CONFINT.PD"; }, nullptr, " não existe"},
      {"CONFINT.PD damaged", [](const InstalacaoTeste& i) { return i.Dados() / "CONFINT.PD"; }, "*dano*",
       " está danificado: 6 bytes não são registros inteiros de 303 bytes"},
      {"no EMPRESAS.PD",
       [](const InstalacaoTeste& i) { return fs::path(i.Kesh().Pasta(i.Kesh().PastaKeshBase())) / "EMPRESAS.PD"; },
       nullptr, " não existe"},
  };
  const Alarme alarme(60);  // a FIFO read would wait for a writer for good
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    t.inst.GravarEmpresa();
    const fs::path arquivo = c.arquivo(t.inst);
    const std::string original = lerArquivo(arquivo);
    fs::remove(arquivo);
    if (c.conteudo && std::string(c.conteudo) == "/")
      fs::create_directory(arquivo);
    else if (c.conteudo && std::string(c.conteudo) == "|")
      ASSERT_EQ(::mkfifo(arquivo.c_str(), 0600), 0);
    else if (c.conteudo)
      gravarArquivo(arquivo, c.conteudo);
    esperamPeloReparo(t, arquivo.string() + c.motivo, [&] {
      fs::remove_all(arquivo);
      gravarArquivo(arquivo, original);
    });
  }
}

// A company folder the installation does not reach (a drive not mounted, a
// folder moved, a drive with no folder in Instalacao.ini) is its fault, not
// the files': they wait with one log line and go on once it is back.
TEST(CicloImportacao, PastaDaEmpresaInacessivelDeixaOsArquivosEsperando) {
  const struct {
    const char* caso;
    std::string (*motivo)(const InstalacaoTeste&);  // after "Instalação com defeito: "
    void (*quebrar)(const InstalacaoTeste&);
    void (*reparar)(const InstalacaoTeste&);
    bool outraEmpresa;  // the second file of another company of the drive, under the same fault
  } casos[] = {
      {"company folder missing",
       [](const InstalacaoTeste& i) {
         return i.Kesh().Pasta(i.Kesh().PastaKeshEmpresa("0001")) + " não existe (pasta da empresa em CONFINT.PD)";
       },
       [](const InstalacaoTeste& i) {
         const std::string pasta = i.Kesh().Pasta(i.Kesh().PastaKeshEmpresa("0001"));
         fs::rename(pasta, i.Raiz() / "guardada");
       },
       [](const InstalacaoTeste& i) {
         fs::rename(i.Raiz() / "guardada", i.Kesh().Pasta(i.Kesh().PastaKeshBase()) + "0001");
       },
       false},
      {"drive not mapped",
       [](const InstalacaoTeste&) { return std::string("unidade X: sem pasta na seção UNIDADES de Instalacao.ini"); },
       [](const InstalacaoTeste& i) {
         TIniFile((i.Bin() / kArquivoInstalacao).string()).WriteString(kSecaoUnidades, "X", "");
       },
       [](const InstalacaoTeste& i) {
         TIniFile((i.Bin() / kArquivoInstalacao).string())
             .WriteString(kSecaoUnidades, "X", i.Kesh().PastaUnidade().string());
       },
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    gravarEmpresasTeste(t.inst.Kesh(), {{"11222333000181", "0001"}, {"33000167000101", "0002"}});
    const std::string motivo = c.motivo(t.inst);
    c.quebrar(t.inst);
    auto outra = arquivoCompra();
    if (c.outraEmpresa) outra[0].replace(outra[0].find("11222333000181"), 14, "33000167000101");
    esperamPeloReparo(t, motivo, [&] { c.reparar(t.inst); }, ServicoTeste::Arquivo(outra));
  }
}

// The host's own environment, but for the listing of one folder, refused as
// the host refuses an account a folder of another's with mode 0700 (the
// tests run as root, whom no mode keeps out).
struct ListagemNegada : TAmbienteSistema {
  explicit ListagemNegada(std::string p) : pasta(std::move(p)) { definirAmbiente(this); }
  ~ListagemNegada() override { definirAmbiente(nullptr); }
  std::string CaminhoExecutavel() const override { return ambienteSistema().CaminhoExecutavel(); }
  std::vector<std::string> ListarArquivos(const std::string& p, const std::string& padrao, bool seguir,
                                          std::vector<std::string>* ligacoes) override {
    if (p != pasta) return TAmbienteSistema::ListarArquivos(p, padrao, seguir, ligacoes);
    errno = EACCES;
    return {};
  }
  std::string pasta;
};

// An import folder that cannot be listed (a file at its name, a folder the
// service's account may not read) takes no file, with one line per error
// that names it, the error and what to do; one more once it is listed again,
// and its files go on.
TEST(CicloImportacao, PastaDeImportacaoQueNaoPodeSerListadaENomeadaUmaVezPorErro) {
  ServicoTeste t;
  t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
  const std::string pasta = (t.inst.Importar() / "").string();
  const std::string linha = "Pasta de importação \"" + pasta + "\" não pode ser lida. Erro: ";
  const std::string ate = ". Nenhum arquivo é importado até que ela possa ser lida. ";
  fs::create_directories(t.inst.Importar().parent_path());
  gravarArquivo(t.inst.Importar(), "não é uma pasta");
  auto s = t.Criar();
  const size_t antes = ocorrencias(t.inst.Log(), "\r\n");
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + textoErro(ENOTDIR) + ate + "Em seu lugar, ou no de uma pasta acima "
                                          "dela, há um arquivo: mova-o ou remova-o, e o serviço cria a pasta.\r\n"),
            1u)
      << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 1u) << t.inst.Log();
  fs::remove(t.inst.Importar());
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  {
    ListagemNegada negada(pasta);
    s->TratarTimer();
    s->TratarTimer();
  }
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_EQ(t.despachos, 0);
  EXPECT_EQ(ocorrencias(t.inst.Log(), linha + textoErro(EACCES) + ate +
                                          "Dê ao usuário do serviço leitura e acesso à pasta e às pastas acima dela.\r\n"),
            1u)
      << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "\r\n") - antes, 2u) << t.inst.Log();
  s->TratarTimer();
  s->TratarTimer();
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << t.inst.Log();
  EXPECT_EQ(ocorrencias(t.inst.Log(), "Pasta de importação \"" + pasta +
                                          "\" pode ser lida de novo: os arquivos voltam a ser importados."),
            1u)
      << t.inst.Log();
}

// Many waiting files are named by the first ten and a count.
TEST(CicloImportacao, InstalacaoComDefeitoNomeiaDezArquivosEConta) {
  ServicoTeste t;
  fs::remove(t.inst.Bin() / "Instalacao.ini");
  for (int i = 0; i < 12; ++i) t.inst.Importacao("f" + std::to_string(i) + ".SPEDQV", ServicoTeste::Arquivo());
  t.Criar()->TratarTimer();
  const std::string log = t.inst.Log();
  EXPECT_EQ(ocorrencias(log, "Instalação com defeito"), 1u) << log;
  EXPECT_NE(log.find(" e mais 2 arquivos.\r\n"), std::string::npos) << log;
  EXPECT_EQ(ocorrencias(log, ".SPEDQV\""), 10u) << log;
}

// A file that its producer still holds open for writing is neither read nor
// moved: its import would be lost when the producer finishes it.
TEST(CicloImportacao, ArquivoAbertoPeloProdutorEsperaQueEleTermine) {
  const struct {
    TAcessoArquivo acesso;
    TCompartilhamento compartilhamento;
  } produtores[] = {
      {TAcessoArquivo::Escrita, TCompartilhamento::Livre},
      {TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo},
  };
  for (const auto& p : produtores) {
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
    TArquivoCompartilhado produtor;
    ASSERT_TRUE(produtor.Abrir(caminho.string(), p.acesso, p.compartilhamento, false));
    auto s = t.Criar();
    s->TratarTimer();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(t.inst.Local("b.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 1);
    EXPECT_TRUE(t.inst.Mensagens().empty());
    // Said once, not once per cycle.
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), 1u);
    EXPECT_NE(t.inst.Log().find(std::string(kEmGravacao) + " ficam para um próximo ciclo: \"a.SPEDQV\"."),
              std::string::npos);
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Arquivo \"a.SPEDQV\": resultado"), 0u);
    produtor.Fechar();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
    EXPECT_EQ(t.despachos, 2);
  }
}

// The local time of a file time (ns since 1970) moved by some seconds, for a test clock.
TDataHora momentoDe(int64_t nanossegundos, int segundos) {
  const std::time_t t = static_cast<std::time_t>(nanossegundos / 1000000000) + segundos;
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

int64_t modificadoEm(const fs::path& caminho) {
  TEstadoArquivo e;
  EXPECT_TRUE(estadoArquivo(caminho.string(), e));
  return e.modificado;
}

// A writer that takes no lock (a shell redirect, a descriptor of its own)
// pauses half-way through the file: the file waits while it is open for
// writing, and is read whole once it is closed and has held still.
TEST(CicloImportacao, ArquivoDeGravadorSemTravaEsperaQueEleFecheEAssente) {
  for (bool shell : {true, false}) {
    SCOPED_TRACE(shell ? "shell" : "descriptor");
    ServicoTeste t;
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    const std::string conteudo = ServicoTeste::Arquivo();
    const std::string inicio = conteudo.substr(0, conteudo.size() / 2), resto = conteudo.substr(inicio.size());
    fs::create_directories(t.inst.Importar());
    const fs::path caminho = t.inst.Importar() / "a.SPEDQV";
    pid_t filho = -1;
    int canal = -1, fd = -1;
    if (shell) {
      int p[2];
      ASSERT_EQ(::pipe(p), 0);
      posix_spawn_file_actions_t acoes;
      ::posix_spawn_file_actions_init(&acoes);
      ::posix_spawn_file_actions_adddup2(&acoes, p[0], STDIN_FILENO);
      ::posix_spawn_file_actions_addclose(&acoes, p[1]);
      std::vector<std::string> a{"/bin/sh", "-c", "exec 3>\"$0\"; printf '%s' \"$1\" >&3; read x; printf '%s' \"$2\" >&3",
                                 caminho.string(), inicio, resto};
      std::vector<char*> argv;
      for (auto& x : a) argv.push_back(x.data());
      argv.push_back(nullptr);
      ASSERT_EQ(::posix_spawn(&filho, argv[0], &acoes, nullptr, argv.data(), environ), 0);
      ::posix_spawn_file_actions_destroy(&acoes);
      ::close(p[0]);
      canal = p[1];
      for (int i = 0; i < 3000 && !(fs::exists(caminho) && fs::file_size(caminho) == inicio.size()); ++i) ::usleep(1000);
    } else {
      fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_EQ(::write(fd, inicio.data(), inicio.size()), static_cast<ssize_t>(inicio.size()));
    }
    ASSERT_EQ(fs::file_size(caminho), inicio.size());
    // Whatever the clock says, a file open for writing is not read.
    RelogioFixo relogio(momentoDe(modificadoEm(caminho), 3600));
    auto s = t.Criar();
    s->TratarTimer();
    s->TratarTimer();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), 1u) << t.inst.Log();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "resultado"), 0u) << t.inst.Log();
    if (shell) {
      ASSERT_EQ(::write(canal, "\n", 1), 1);
      ::close(canal);
      int status = 0;
      ASSERT_EQ(::waitpid(filho, &status, 0), filho);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      ASSERT_EQ(::write(fd, resto.data(), resto.size()), static_cast<ssize_t>(resto.size()));
      ::close(fd);
    }
    ASSERT_EQ(lerArquivo(caminho), conteudo);
    // Closed, but changed a second ago: it has not held still yet.
    relogio.Definir(momentoDe(modificadoEm(caminho), 1));
    s->TratarTimer();
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(ocorrencias(t.inst.Log(), assentando(TServicoVORX::kEsperaArquivoPadraoSegundos, "\"a.SPEDQV\"")), 1u)
        << t.inst.Log();
    relogio.Definir(momentoDe(modificadoEm(caminho), TServicoVORX::kEsperaArquivoPadraoSegundos + 1));
    s->TratarTimer();
    EXPECT_EQ(t.despachos, 1);  // read whole: its key holds
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
  }
}

// The settle time counts from the file's last change by the clock, or, for a
// file stamped ahead of the clock (another host's), from a look that found it
// in the same state; EsperaArquivoSegundos sets it, 0 turns it off.
TEST(CicloImportacao, ArquivoRecenteSoELidoDepoisDeAssentar) {
  const struct {
    const char* caso;
    const char* espera;           // EsperaArquivoSegundos; nullptr: the default
    int segundos;                 // the settle time that applies
    std::vector<int> relogio;     // one cycle per moment, seconds after the file's change
    int mudarAntesDoCiclo = -1;   // the file is written again before this cycle
    size_t processadoNoCiclo;     // the first cycle that takes it (from 0); past the end: never
  } casos[] = {
      {"recent, then settled", nullptr, 5, {1, 4, 6}, -1, 2},
      {"settled at once", nullptr, 5, {6}, -1, 0},
      {"off", "0", 0, {0}, -1, 0},
      {"negative: the default", "-3", 5, {1, 6}, -1, 1},
      {"longer", "30", 30, {6, 29, 31}, -1, 2},
      {"ahead of the clock", nullptr, 5, {-3600, -3596, -3594}, -1, 2},
      {"ahead, changed meanwhile", nullptr, 5, {-3600, -3594, -3590, -3588}, 1, 3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    std::string config = "[SOCKET]\r\nEnviar=nao\r\n[GERAL]\r\nIniciarGaro=nao\r\n";
    if (c.espera) config += std::string("EsperaArquivoSegundos=") + c.espera + "\r\n";
    t.inst.GravarConfig(config);
    t.despacho = [](TServicoVORX&) { return resultado::kGravado; };
    fs::create_directories(t.inst.Importar());
    const fs::path caminho = t.inst.Importar() / "a.SPEDQV";
    gravarArquivo(caminho, ServicoTeste::Arquivo());
    const int64_t modificado = modificadoEm(caminho);
    RelogioFixo relogio(momentoDe(modificado, c.relogio[0]));
    auto s = t.Criar();
    size_t processado = c.relogio.size();
    for (size_t i = 0; i < c.relogio.size() && processado == c.relogio.size(); ++i) {
      if (static_cast<int>(i) == c.mudarAntesDoCiclo) {
        // Written again a nanosecond later, as a slow writer does.
        auto linhas = arquivoCompra();
        linhas[1] += " ";
        gravarArquivo(caminho, ServicoTeste::Arquivo(linhas));
        const struct timespec tempo{static_cast<time_t>(modificado / 1000000000), modificado % 1000000000 + 1};
        const struct timespec tempos[2] = {tempo, tempo};
        ASSERT_EQ(::utimensat(AT_FDCWD, caminho.c_str(), tempos, 0), 0);
      }
      relogio.Definir(momentoDe(modificado, c.relogio[i]));
      s->TratarTimer();
      if (t.despachos > 0) processado = i;
    }
    EXPECT_EQ(processado, c.processadoNoCiclo);
    // Said once while it waits, as waiting for the settle time: no writer is seen.
    EXPECT_EQ(ocorrencias(t.inst.Log(), assentando(c.segundos, "\"a.SPEDQV\"")), c.processadoNoCiclo > 0 ? 1u : 0u)
        << t.inst.Log();
    EXPECT_EQ(ocorrencias(t.inst.Log(), "Arquivos "), c.processadoNoCiclo > 0 ? 1u : 0u) << t.inst.Log();
    EXPECT_EQ(ocorrencias(t.inst.Log(), kEmGravacao), 0u) << t.inst.Log();
  }
}

TEST(CicloImportacao, ArquivoQueMudaDepoisDeListadoFicaParaOProximoCiclo) {
  ServicoTeste t;
  t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  t.inst.Importacao("b.SPEDQV", ServicoTeste::Arquivo());
  std::string mudado;
  t.despacho = [&](TServicoVORX& s) {
    if (mudado.empty()) {
      // While the first file is processed, the producer goes on writing the other.
      mudado = s.GetColecaoMensagens()->GetNomeArquivo() == "a.SPEDQV" ? "b.SPEDQV" : "a.SPEDQV";
      std::string texto = lerArquivo(t.inst.Importar() / mudado);
      gravarArquivo(t.inst.Importar() / mudado, texto.substr(0, texto.size() / 2));
    }
    return resultado::kGravado;
  };
  auto s = t.Criar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 1);
  EXPECT_EQ(t.inst.Local(mudado), "importar");
  EXPECT_NE(t.inst.Log().find(std::string(kEmGravacao) + " ficam para um próximo ciclo: \"" + mudado + "\"."),
            std::string::npos);
  t.inst.Importacao(mudado, ServicoTeste::Arquivo());  // finished
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 2);
  EXPECT_EQ(t.inst.Local(mudado), "processados");
}

TEST(CicloImportacao, ArquivoReabertoPeloProdutorDuranteOProcessamentoNaoEMovido) {
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  TArquivoCompartilhado produtor;
  t.despacho = [&](TServicoVORX&) {
    if (t.despachos == 1) produtor.Abrir(caminho.string(), TAcessoArquivo::Escrita, TCompartilhamento::Livre, false);
    return resultado::kInvalido;
  };
  auto s = t.Criar();
  s->TratarTimer();
  ASSERT_TRUE(produtor.Aberto());
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\" alterado durante o processamento"), std::string::npos);
  produtor.Fechar();
  s->TratarTimer();
  EXPECT_EQ(t.despachos, 2);
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "nao_importados");
}

// A writer no descriptor shows (another account's) that goes on after a
// pause longer than the settle time: it appends the rest of the file at the
// service's second open of it, the look after the processing, once the reads
// are done and the state is compared; the time of modification it leaves is
// an old one, so the next cycle takes the file at once.
class AmbienteDoEscritor : public AmbienteTeste {
 public:
  AmbienteDoEscritor(std::string caminho, std::string resto) : caminho_(std::move(caminho)), resto_(std::move(resto)) {}
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    const int fd = AmbienteTeste::AbrirArquivo(caminho, flags, modo);
    if (caminho == caminho_ && ++aberturas_ == 2) {
      std::ofstream(caminho_, std::ios::binary | std::ios::app) << resto_;
      envelhecerArquivo(caminho_);
    }
    return fd;
  }

 private:
  std::string caminho_, resto_;
  int aberturas_ = 0;
};

// The writer's bytes come after the read and before the file is moved (a key
// that cannot match the half read, result 7) or remembered as not fitting
// (result 4): the file stays for the next cycle, with one log line, and that
// cycle processes it again, whole.
TEST(CicloImportacao, ArquivoEscritoDepoisDeLidoFicaParaOProximoCiclo) {
  const std::string completo = ServicoTeste::Arquivo();
  const size_t meio = completo.find('\n', completo.size() / 2) + 1;
  const struct {
    const char* caso;
    std::string lido, resto;
    int32_t primeiro;                 // the first cycle's result
    std::vector<int32_t> respostas;  // the dispatch's, one per call
  } casos[] = {
      {"metade lida", completo.substr(0, meio), completo.substr(meio), resultado::kChaveDiferente, {resultado::kGravado}},
      {"não se enquadra", completo, "\r\n", resultado::kNaoEnquadrado, {resultado::kNaoEnquadrado, resultado::kGravado}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    const auto caminho = t.inst.Importacao("a.SPEDQV", c.lido);
    t.despacho = [&](TServicoVORX&) { return c.respostas.at(static_cast<size_t>(t.despachos - 1)); };
    auto s = t.Criar();
    AmbienteDoEscritor escritor(caminho.string(), c.resto);
    escritor.caminhoExecutavel = (t.inst.Bin() / "ServicoVORX").string();
    s->TratarTimer();
    const std::string linhaResultado = "Arquivo \"a.SPEDQV\": resultado ";
    EXPECT_NE(t.inst.Log().find(linhaResultado + std::to_string(c.primeiro) + "."), std::string::npos) << t.inst.Log();
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    EXPECT_EQ(lerArquivo(caminho), c.lido + c.resto);
    s->TratarTimer();
    EXPECT_EQ(ocorrencias(t.inst.Log(), linhaResultado), 2u) << t.inst.Log();
    if (c.primeiro == resultado::kChaveDiferente) {
      EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados") << t.inst.Log();
      EXPECT_EQ(t.despachos, 1);
      EXPECT_EQ(ocorrencias(t.inst.Log(), "\"a.SPEDQV\" alterado durante o processamento"), 1u) << t.inst.Log();
    }
  }
}

// Counts the opens and the reads of one path.
class AmbienteQueContaAberturas : public AmbienteTeste {
 public:
  explicit AmbienteQueContaAberturas(std::string caminho) : caminho_(std::move(caminho)) {}
  int AbrirArquivo(const std::string& caminho, int flags, int modo) override {
    if (caminho == caminho_) ++aberturas;
    return AmbienteTeste::AbrirArquivo(caminho, flags, modo);
  }
  int64_t LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) override {
    if (CaminhoDe(fd) == caminho_) ++leituras;
    return AmbienteTeste::LerArquivo(fd, destino, tamanho, posicao);
  }
  int aberturas = 0;
  int leituras = 0;

 private:
  std::string caminho_;
};

// The look before the processing leaves the file open for its reads (the
// first line for the marker, the whole text); the look after opens it again.
// A small file is read once, with its first line; a larger one again, whole:
// either way it is processed as when it is read on its own.
TEST(CicloImportacao, ArquivoLidoPelaAberturaQueOViuPronto) {
  std::vector<std::string> grande = arquivoCompra();
  for (int i = 0; i < 1000; ++i) grande.insert(grande.end() - 1, grande[grande.size() - 2]);
  const struct {
    const char* nome;
    std::string conteudo;
    int leituras;  // the first bytes (then nothing, for a small file); a larger one read whole after them
  } casos[] = {{"small", ServicoTeste::Arquivo(), 2}, {"over 64 KB", ServicoTeste::Arquivo(grande), 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_EQ(c.conteudo.size() > 64 * 1024 && c.conteudo.size() < 128 * 1024, c.leituras > 2);
    ServicoTeste sozinho;
    std::vector<std::string> vistos;
    sozinho.despacho = [&](TServicoVORX& s) {
      vistos.push_back(s.GetArquivo()->GetID_UNICO());
      return resultado::kGravado;
    };
    const int32_t r = sozinho.Processar("a.SPEDQV", c.conteudo);

    ServicoTeste t;
    auto caminho = t.inst.Importacao("a.SPEDQV", c.conteudo);
    t.despacho = sozinho.despacho;
    auto s = t.Criar();
    {
      AmbienteQueContaAberturas amb(caminho.string());
      amb.caminhoExecutavel = (t.inst.Bin() / "ServicoVORX").string();
      s->TratarTimer();
      EXPECT_EQ(amb.aberturas, 2);
      EXPECT_EQ(amb.leituras, c.leituras);
    }
    EXPECT_EQ(vistos.size(), static_cast<size_t>(sozinho.despachos + t.despachos));
    EXPECT_EQ(t.despachos, sozinho.despachos);
    EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\": resultado " + std::to_string(r) + "."), std::string::npos);
    EXPECT_EQ(t.Textos(), sozinho.Textos());
  }
}

// A file renamed over the listed one after it was looked at: the processing
// takes the file that was looked at, and the new one is left for the next cycle.
TEST(CicloImportacao, ArquivoSubstituidoDepoisDeVistoFicaParaOProximoCiclo) {
  ServicoTeste t;
  auto caminho = t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
  std::vector<std::string> linhas = arquivoCompra();
  linhas[0].replace(linhas[0].find("ID-1"), 4, "ID-2");
  std::vector<std::string> ids;
  bool substituir = true;
  TDependenciasServico d;
  d.Laco = &t.laco;
  d.Controle = &t.controle;
  d.CriarDadosBase = [&](TColecaoMensagens&) {
    if (substituir) {
      substituir = false;
      gravarArquivo(caminho.string() + ".novo", ServicoTeste::Arquivo(linhas));
      envelhecerArquivo(caminho.string() + ".novo");
      EXPECT_TRUE(moverArquivo(caminho.string() + ".novo", caminho.string(), true));
    }
    return std::make_unique<DadosFalsos>(resultado::kGravado, "ERP");
  };
  d.GravarDocumentos = [&](TServicoVORX& s) {
    ids.push_back(s.GetArquivo()->GetID_UNICO());
    return resultado::kGravado;
  };
  TServicoVORX s(d);
  s.TratarTimer();
  EXPECT_EQ(ids, std::vector<std::string>{"ID-1"});
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
  EXPECT_NE(t.inst.Log().find("Arquivo \"a.SPEDQV\" alterado durante o processamento"), std::string::npos);
  s.TratarTimer();
  EXPECT_EQ(ids, (std::vector<std::string>{"ID-1", "ID-2"}));
  EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
}

}  // namespace
