// The environment: the free functions ask the current one; the older setters
// replace parts of the system environment; a test double takes over while it lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
  static int paradas = 0, pendentes = 0;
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
