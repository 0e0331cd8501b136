// The program itself, run as systemd would run it: one cycle on request,
// SIGTERM ending a running service with exit status 0, and SIGHUP not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ApoioServico.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Programa {
  InstalacaoTeste inst;
  fs::path exe = inst.Bin() / "ServicoVORX";
  Programa() { fs::copy_file(VORX_PROGRAMA, exe); }

  // saida: the file that takes the program's standard output, when given.
  pid_t Iniciar(const std::vector<std::string>& argumentos, const fs::path& saida = {}) {
    std::vector<std::string> a{exe.string()};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t acoes;
    ::posix_spawn_file_actions_init(&acoes);
    if (!saida.empty())
      ::posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ), 0);
    ::posix_spawn_file_actions_destroy(&acoes);
    return pid;
  }
  static int Esperar(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// Waits (up to a safety limit) until the condition holds.
bool aguardar(const std::function<bool()>& condicao) {
  for (int i = 0; i < 3000; ++i) {
    if (condicao()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condicao();
}

TEST(Programa, UmCicloMoveOsArquivosETermina) {
  Programa p;
  p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
  p.inst.Importacao("vazio.SPEDQV", "");
  p.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
  EXPECT_EQ(Programa::Esperar(p.Iniciar({"--um-ciclo"})), 0);
  EXPECT_EQ(p.inst.Local("vazio.SPEDQV"), "nao_importados");
  // Without company data in this installation the file waits for them.
  EXPECT_EQ(p.inst.Local("compra.SPEDQV"), "importar");
  EXPECT_NE(p.inst.Log().find("Arquivo \"vazio.SPEDQV\": resultado 12."), std::string::npos);
  EXPECT_NE(p.inst.Log().find("Instalação com defeito: " + (p.inst.Dados() / "CONFINT.PD").string() + " não existe."),
            std::string::npos);
}

TEST(Programa, SigtermParaOServicoComStatusZero) {
  Programa p;
  p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
  p.inst.Importacao("a.SPEDQV", "");
  pid_t pid = p.Iniciar({});
  ASSERT_TRUE(aguardar([&] { return p.inst.Local("a.SPEDQV") == "nao_importados"; }));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(Programa::Esperar(pid), 0);
  for (const auto& e : fs::directory_iterator(p.inst.Dados()))
    EXPECT_EQ(e.path().filename().string().rfind("IMPVORX", 0), std::string::npos);
}

// A SIGHUP (a terminal closed, an administrator's habit) does not stop the
// service: one log line, a file put afterwards is still imported, and the
// SIGTERM after it stops the service with 0.
TEST(Programa, SighupNaoParaOServico) {
  Programa p;
  p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
  p.inst.Importacao("a.SPEDQV", "");
  pid_t pid = p.Iniciar({});
  ASSERT_TRUE(aguardar([&] { return p.inst.Local("a.SPEDQV") == "nao_importados"; }));
  ::kill(pid, SIGHUP);
  const std::string linha = "Sinal SIGHUP recebido: o serviço não para e segue em execução (SIGTERM o para).";
  ASSERT_TRUE(aguardar([&] { return p.inst.Log().find(linha) != std::string::npos; })) << p.inst.Log();
  p.inst.Importacao("b.SPEDQV", "");
  EXPECT_TRUE(aguardar([&] { return p.inst.Local("b.SPEDQV") == "nao_importados"; }));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(Programa::Esperar(pid), 0);
  EXPECT_EQ(ocorrencias(p.inst.Log(), linha), 1u) << p.inst.Log();
}

TEST(Programa, AjudaMostraOUsoESaiComZero) {
  for (const char* opcao : {"--help", "-h"}) {
    Programa p;
    const fs::path saida = p.inst.Raiz() / "saida.txt";
    EXPECT_EQ(Programa::Esperar(p.Iniciar({opcao}, saida)), 0) << opcao;
    const std::string texto = lerArquivo(saida);
    EXPECT_EQ(texto.rfind("Uso: ServicoVORX", 0), 0u) << texto;
    for (const char* chave : {"--install", "--uninstall", "/SILENT", "--um-ciclo", "--help, -h"})
      EXPECT_NE(texto.find(chave), std::string::npos) << opcao << " " << chave;
    EXPECT_NE(texto.find("executa um ciclo de importa\xC3\xA7\xC3\xA3o"), std::string::npos) << texto;
    // Nothing else happens: no settings file, no service run.
    EXPECT_FALSE(fs::exists(p.inst.Config()));
  }
}

TEST(Programa, OpcaoDesconhecidaERecusada) {
  Programa p;
  EXPECT_EQ(Programa::Esperar(p.Iniciar({"--nada"})), 2);
  EXPECT_FALSE(fs::exists(p.inst.Config()));
}

}  // namespace
