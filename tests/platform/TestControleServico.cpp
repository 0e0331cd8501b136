// The state of another service as the host answers it: a real process of that
// name under /proc, started here under names of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Apoio.h"
#include "ControleServico1.h"
#include "Processo1.h"

extern char** environ;

namespace {

// A sleeping program started as pasta/nome (a link to sleep): its command name is nome.
pid_t iniciarComo(const PastaTemporaria& pasta, const std::string& nome) {
  const std::string dorme = localizarPrograma({"/bin/sleep", "/usr/bin/sleep"});
  const std::filesystem::path ligacao = pasta.Caminho() / nome;
  std::filesystem::create_symlink(dorme, ligacao);
  std::string programa = ligacao.string(), segundos = "60";
  char* argumentos[] = {programa.data(), segundos.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argumentos, environ) != 0) return -1;
  // The spawn may come back before the child runs the program (a spawn made
  // of fork and exec, as under the sanitizers): looked at only once it does.
  const std::string linha = "/proc/" + std::to_string(pid) + "/cmdline";
  for (int vez = 0; vez < 1000 && lerArquivo(linha).rfind(programa + '\0', 0) != 0; ++vez) ::usleep(10000);
  return pid;
}

TEST(ControleServico, ProcessoDoNomeContaComoEmExecucao) {
  PastaTemporaria pasta;
  const std::string sufixo = std::to_string(::getpid());
  const std::string curto = "vorxq" + sufixo;                       // within the 15 bytes of a command name
  const std::string longo = "IntegradorTesteVorx" + sufixo;         // cut in the command name
  for (const std::string& nome : {curto, longo}) {
    SCOPED_TRACE(nome);
    EXPECT_FALSE(processoEmExecucao(nome));
    const pid_t pid = iniciarComo(pasta, nome);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(processoEmExecucao(nome));
    EXPECT_EQ(TControleSystemd().Consultar(nome), TEstadoServico::Executando);
    EXPECT_FALSE(processoEmExecucao(nome.substr(0, nome.size() - 1)));  // the whole name, not a prefix
    ::kill(pid, SIGKILL);
    // Ended and not yet reaped, it no longer runs.
    ::siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(processoEmExecucao(nome));
    ::waitpid(pid, nullptr, 0);
    EXPECT_FALSE(processoEmExecucao(nome));
    // No process of that name: systemd answers, or nothing can be asked.
    const TEstadoServico sem = TControleSystemd().Consultar(nome);
    EXPECT_NE(sem, TEstadoServico::Executando);
  }
  EXPECT_FALSE(processoEmExecucao(""));
}

}  // namespace
