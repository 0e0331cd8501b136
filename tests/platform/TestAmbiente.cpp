// The environment: the free functions ask the current one; the older setters
// replace parts of the system environment; a test double takes over while it lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "AmbienteTeste.h"
#include "Apoio.h"
#include "Relogio1.h"
#include "Sistema1.h"

namespace {

class SonoNulo : public ISono {
 public:
  void Dormir(int ms) override { total += ms; }
  int total = 0;
};

class RelogioParado : public IRelogio {
 public:
  TDataHora Agora() const override { return {2030, 1, 2, 3, 4, 5, 6}; }
};

TEST(Ambiente, SetoresAntigosTrocamPartesDoSistema) {
  RelogioParado relogio;
  SonoNulo sono;
  ambienteSistema().SetRelogio(&relogio);
  ambienteSistema().SetSono(&sono);
  ambienteSistema().SetCaminhoExecutavel("/opt/vorx/Bin/servico");
  ambienteSistema().SetNumeroProcessadores(6);
  static int paradas, pendentes;
  paradas = pendentes = 0;  // a repeated run counts again from nothing
  ambienteSistema().SetPararServico([] { ++paradas; });
  ambienteSistema().SetProcessarPendentes([] { ++pendentes; });

  EXPECT_EQ(&ambiente(), &ambienteSistema());
  EXPECT_EQ(formatarDataCurta(agora()), "02/01/2030");
  dormir(700);
  EXPECT_EQ(sono.total, 700);
  EXPECT_EQ(caminhoExecutavel(), "/opt/vorx/Bin/servico");
  EXPECT_EQ(numeroProcessadoresSistema(), 6);
  EXPECT_TRUE(restringirAfinidade(4));  // a simulated count never reaches the host
  EXPECT_EQ(ultimaAfinidadeSolicitada(), 4);
  EXPECT_TRUE(ambiente().PararServico());
  ambiente().ProcessarPendentes();
  EXPECT_EQ(paradas, 1);
  EXPECT_EQ(pendentes, 1);

  ambienteSistema().SetRelogio(nullptr);
  ambienteSistema().SetSono(nullptr);
  ambienteSistema().SetCaminhoExecutavel("");
  ambienteSistema().SetNumeroProcessadores(0);
  ambienteSistema().SetPararServico(nullptr);
  ambienteSistema().SetProcessarPendentes(nullptr);
  EXPECT_NE(agora().ano, 2030);
  EXPECT_FALSE(caminhoExecutavel().empty());
  EXPECT_GE(numeroProcessadoresSistema(), 1);
  EXPECT_FALSE(ambiente().PararServico());  // no stop installed
}

// Runs the checks in a child process, whose affinity and priority they may
// change for good; its exit status (0: every check held, else the one that failed).
int emFilho(const std::function<int()>& verificar) {
  const pid_t pid = fork();
  if (pid == 0) _exit(verificar());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A mask or a nice value the host gave the process (taskset, a unit's
// CPUAffinity= or Nice=) stays; without one the process takes its own.
TEST(Ambiente, AfinidadeEPrioridadeDadasPeloHostFicam) {
  cpu_set_t atual;
  CPU_ZERO(&atual);
  ASSERT_EQ(sched_getaffinity(0, sizeof atual, &atual), 0);
  const int online = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  if (online < 2) GTEST_SKIP() << "um processador só";
  int primeiro = 0;
  while (!CPU_ISSET(primeiro, &atual)) ++primeiro;
  EXPECT_EQ(emFilho([&] {
              cpu_set_t um;
              CPU_ZERO(&um);
              CPU_SET(primeiro, &um);
              if (sched_setaffinity(0, sizeof um, &um) != 0) return 1;
              int permitidos = 0;
              if (ajustarAfinidadeProcesso(2, permitidos) != TAjusteHost::MantidoDoHost || permitidos != 1) return 2;
              cpu_set_t depois;
              CPU_ZERO(&depois);
              sched_getaffinity(0, sizeof depois, &depois);
              return CPU_EQUAL(&depois, &um) ? 0 : 3;
            }),
            0);
  if (CPU_COUNT(&atual) == online) {  // this run itself is not restricted
    EXPECT_EQ(emFilho([&] {
                int permitidos = -1;
                if (ajustarAfinidadeProcesso(online - 1, permitidos) != TAjusteHost::Feito || permitidos != 0) return 1;
                cpu_set_t depois;
                CPU_ZERO(&depois);
                sched_getaffinity(0, sizeof depois, &depois);
                // Set by the process itself, the mask is not taken for the host's next time.
                return CPU_COUNT(&depois) == online - 1 && ajustarAfinidadeProcesso(online - 1, permitidos) ==
                                                               TAjusteHost::Feito ? 0 : 2;
              }),
              0);
  }

  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  EXPECT_EQ(emFilho([&] {
              const int doHost = std::min(nice + 5, 19);
              if (setpriority(PRIO_PROCESS, 0, doHost) != 0) return 1;
              int visto = 0;
              if (aumentarPrioridadeProcesso(visto) != TAjusteHost::MantidoDoHost || visto != doHost) return 2;
              return getpriority(PRIO_PROCESS, 0) == doHost ? 0 : 3;
            }),
            0);
  if (nice == 0) {
    EXPECT_EQ(emFilho([] {
                int visto = 1;
                switch (aumentarPrioridadeProcesso(visto)) {
                  case TAjusteHost::Feito:  // a privileged run: raised, and not taken for the host's next time
                    return visto == -10 && getpriority(PRIO_PROCESS, 0) == -10 &&
                                   aumentarPrioridadeProcesso(visto) == TAjusteHost::Feito
                               ? 0
                               : 1;
                  case TAjusteHost::Recusado:
                    return getpriority(PRIO_PROCESS, 0) == 0 ? 0 : 2;
                  case TAjusteHost::MantidoDoHost:
                    return 3;
                }
                return 4;
              }),
              0);
  }
}

TEST(Ambiente, DubleDeTesteAtendeEnquantoVive) {
  {
    AmbienteTeste duble({2024, 12, 31, 23, 59, 58, 0});
    duble.caminhoExecutavel = "/x/Bin/p";
    duble.processadores = 3;
    EXPECT_EQ(&ambiente(), &duble);
    EXPECT_EQ(formatarHoraLonga(agora()), "23:59:58");
    dormir(3000);
    dormir(500);
    EXPECT_EQ(duble.esperas, (std::vector<int>{3000, 500}));
    EXPECT_EQ(caminhoExecutavel(), "/x/Bin/p");
    EXPECT_EQ(numeroProcessadoresSistema(), 3);
    EXPECT_FALSE(restringirAfinidade(4));
    EXPECT_EQ(duble.afinidades, (std::vector<int>{4}));
    {
      AmbienteTeste interno;
      EXPECT_EQ(&ambiente(), &interno);
    }
    EXPECT_EQ(&ambiente(), &duble);
  }
  EXPECT_EQ(&ambiente(), &ambienteSistema());
}

// The system flushes a batch of files at once: each result is its own
// descriptor's, whatever the batch's size against the flushing threads, batch
// after batch; a double sees every flush of a batch through its own.
TEST(Ambiente, DescargaConjuntaDizDeCadaArquivo) {
  PastaTemporaria pasta;
  struct Caso {
    size_t arquivos;
    size_t invalidoACada;  // every n-th descriptor is not a file (0: none)
  };
  for (const Caso& c : {Caso{0, 0}, Caso{1, 0}, Caso{1, 1}, Caso{2, 2}, Caso{5, 0}, Caso{40, 3}, Caso{40, 7}}) {
    SCOPED_TRACE(std::to_string(c.arquivos) + " arquivos, inválido a cada " + std::to_string(c.invalidoACada));
    std::vector<int> fds;
    std::vector<bool> esperado;
    for (size_t i = 0; i < c.arquivos; ++i) {
      const bool invalido = c.invalidoACada && i % c.invalidoACada == c.invalidoACada - 1;
      int fd = -1;
      if (!invalido) {
        fd = ::open((pasta.Texto() + "/f" + std::to_string(i)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "dados", 5), 5);
      }
      fds.push_back(fd);
      esperado.push_back(!invalido);
    }
    EXPECT_EQ(ambienteSistema().SincronizarDadosDe(fds), esperado);
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  // A child of fork, whose parent's flushing threads it has not, flushes too.
  {
    std::vector<int> fds;
    for (int i = 0; i < 3; ++i)
      fds.push_back(::open((pasta.Texto() + "/g" + std::to_string(i)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      const bool ok = ambienteSistema().SincronizarDadosDe(fds) == std::vector<bool>(3, true);
      ::_exit(ok ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    for (int fd : fds) ::close(fd);
  }
  AmbienteTeste duble;
  std::vector<int> fds;
  for (int i = 0; i < 3; ++i)
    fds.push_back(duble.AbrirArquivo(pasta.Texto() + "/d" + std::to_string(i), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  fds.push_back(-1);
  EXPECT_EQ(ambiente().SincronizarDadosDe(fds), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(duble.sincronizacoes, 4);
  for (int fd : fds)
    if (fd >= 0) duble.FecharArquivo(fd);
}

}  // namespace
