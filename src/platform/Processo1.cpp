#include "Processo1.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

// Nice value of the service's raised priority (the high class of the original host).
constexpr int kPrioridadeAlta = -10;

void fechar(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

int executarPrograma(const std::vector<std::string>& argumentos, std::string* saida, std::string* erros) {
  if (argumentos.empty() || argumentos[0].empty() || argumentos[0][0] != '/') return -1;
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The outputs collected, each through its own pipe: [0] standard output, [1] error output.
  std::string* destinos[2] = {saida, erros};
  int tubos[2][2] = {{-1, -1}, {-1, -1}};
  for (int k = 0; k < 2; ++k)
    if (destinos[k] && ::pipe2(tubos[k], O_CLOEXEC) != 0) {
      for (auto& t : tubos) {
        fechar(t[0]);
        fechar(t[1]);
      }
      return -1;
    }
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
  // What the program says on its error output is not for the service's terminal.
  if (!erros) posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
  for (int k = 0; k < 2; ++k)
    if (destinos[k]) posix_spawn_file_actions_adddup2(&acoes, tubos[k][1], k + 1);
  // The child starts with the signals this process blocks for its own watch unblocked.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t vazio;
  sigemptyset(&vazio);
  posix_spawnattr_setsigmask(&atributos, &vazio);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  int erro = ::posix_spawn(&pid, argv[0], &acoes, &atributos, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  for (auto& t : tubos) fechar(t[1]);
  if (erro != 0) {
    for (auto& t : tubos) fechar(t[0]);
    return -1;
  }
  for (int k = 0; k < 2; ++k)
    if (destinos[k]) destinos[k]->clear();
  // Both read as they come: a program that fills one pipe while this one
  // waits on the other would never end.
  for (;;) {
    pollfd abertos[2];
    int deQual[2];
    nfds_t n = 0;
    for (int k = 0; k < 2; ++k)
      if (tubos[k][0] >= 0) {
        deQual[n] = k;
        abertos[n++] = pollfd{tubos[k][0], POLLIN, 0};
      }
    if (n == 0) break;
    if (::poll(abertos, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (abertos[i].revents == 0) continue;
      const int k = deQual[i];
      char buf[4096];
      const ssize_t lidos = ::read(tubos[k][0], buf, sizeof buf);
      if (lidos > 0)
        destinos[k]->append(buf, static_cast<size_t>(lidos));
      else if (lidos == 0 || errno != EINTR)
        fechar(tubos[k][0]);
    }
  }
  for (auto& t : tubos) fechar(t[0]);
  int status = 0;
  pid_t r;
  do r = ::waitpid(pid, &status, 0);
  while (r < 0 && errno == EINTR);
  if (r < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string localizarPrograma(const std::vector<std::string>& candidatos) {
  for (const auto& c : candidatos)
    if (::access(c.c_str(), X_OK) == 0) return c;
  return std::string();
}

TAjusteHost aumentarPrioridadeProcesso(int& nice) {
  errno = 0;
  nice = ::getpriority(PRIO_PROCESS, 0);
  if (errno != 0) nice = 0;
  // The value this process set itself is not the host's.
  static bool elevada = false;
  if (nice != 0 && !(elevada && nice == kPrioridadeAlta)) return TAjusteHost::MantidoDoHost;
  if (::setpriority(PRIO_PROCESS, 0, kPrioridadeAlta) != 0) return TAjusteHost::Recusado;
  elevada = true;
  nice = kPrioridadeAlta;
  return TAjusteHost::Feito;
}

void apararMemoriaProcesso() { ::malloc_trim(0); }

void pedirParadaProcesso() { ::kill(::getpid(), SIGTERM); }
