#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "LacoEventos1.h"

namespace {

struct Tubo {
  int fds[2]{-1, -1};
  Tubo() { EXPECT_EQ(pipe(fds), 0); }
  ~Tubo() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  int leitura() const { return fds[0]; }
  int escrita() const { return fds[1]; }
  void fecharEscrita() {
    close(fds[1]);
    fds[1] = -1;
  }
};

TEST(LacoEventos, TarefasPostadasNaOrdemEAsPostadasPorTarefaNoTurnoSeguinte) {
  TLacoEventos laco;
  std::string ordem;
  laco.Postar([&] {
    ordem += "a";
    laco.Postar([&] { ordem += "c"; });
  });
  laco.Postar([&] { ordem += "b"; });
  EXPECT_EQ(ordem, "");
  laco.ProcessarPendentes();
  EXPECT_EQ(ordem, "ab");
  laco.ProcessarPendentes();
  EXPECT_EQ(ordem, "abc");
  laco.ProcessarPendentes();
  EXPECT_EQ(ordem, "abc");
}

TEST(LacoEventos, TimersUnicoRepetidoECancelados) {
  TLacoEventos laco;
  int unico = 0, repetido = 0, cancelado = 0;
  int idUnico = laco.AgendarTimer(0, false, [&] { ++unico; });
  int idRepetido = laco.AgendarTimer(0, true, [&] { ++repetido; });
  EXPECT_GT(idUnico, 0);
  EXPECT_NE(idUnico, idRepetido);
  // A timer cancelled by another of the same turn does not run.
  int idCancelado = 0;
  laco.AgendarTimer(0, false, [&] { laco.CancelarTimer(idCancelado); });
  idCancelado = laco.AgendarTimer(0, false, [&] { ++cancelado; });
  laco.AgendarTimer(3600 * 1000, false, [&] { ADD_FAILURE() << "not due"; });
  laco.CancelarTimer(987654);  // unknown: nothing

  laco.ProcessarPendentes();
  laco.ProcessarPendentes();
  EXPECT_EQ(unico, 1);
  EXPECT_EQ(repetido, 2);
  EXPECT_EQ(cancelado, 0);
  laco.CancelarTimer(idRepetido);
  laco.ProcessarPendentes();
  EXPECT_EQ(repetido, 2);
}

TEST(LacoEventos, DescritorLegivelGravavelEFechado) {
  TLacoEventos laco;
  Tubo tubo;
  std::vector<std::string> eventos;
  laco.VigiarDescritor(tubo.leitura(), true, false, [&](bool l, bool g, bool e) {
    eventos.push_back(std::string(l ? "L" : "") + (g ? "G" : "") + (e ? "E" : ""));
    char b[16];
    if (l) (void)!read(tubo.leitura(), b, sizeof b);
  });
  laco.ProcessarPendentes();
  EXPECT_TRUE(eventos.empty());

  ASSERT_EQ(write(tubo.escrita(), "x", 1), 1);
  laco.ProcessarPendentes();
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0], "L");

  // The writer gone: the hang-up is an error event.
  tubo.fecharEscrita();
  laco.ProcessarPendentes();
  ASSERT_EQ(eventos.size(), 2u);
  EXPECT_NE(eventos[1].find('E'), std::string::npos);

  laco.EsquecerDescritor(tubo.leitura());
  laco.ProcessarPendentes();
  EXPECT_EQ(eventos.size(), 2u);

  // A write watch: an empty pipe is writable at once.
  Tubo outro;
  bool gravavel = false;
  laco.VigiarDescritor(outro.escrita(), false, true, [&](bool, bool g, bool) { gravavel = g; });
  laco.ProcessarPendentes();
  EXPECT_TRUE(gravavel);
}

TEST(LacoEventos, TratadorTrocadoNoTurnoNaoRecebeOsEventosDoAnterior) {
  TLacoEventos laco;
  Tubo a, b;
  ASSERT_EQ(write(a.escrita(), "x", 1), 1);
  ASSERT_EQ(write(b.escrita(), "y", 1), 1);
  int doAntigo = 0, doNovo = 0, vezesA = 0;
  // Whichever is dispatched first replaces or forgets the other's watch.
  auto trocar = [&] {
    laco.VigiarDescritor(b.leitura(), true, false, [&](bool, bool, bool) { ++doNovo; });
  };
  laco.VigiarDescritor(a.leitura(), true, false, [&](bool, bool, bool) {
    ++vezesA;
    if (vezesA == 1) trocar();
  });
  laco.VigiarDescritor(b.leitura(), true, false, [&](bool, bool, bool) {
    ++doAntigo;
    laco.EsquecerDescritor(a.leitura());
  });
  laco.ProcessarPendentes();
  // Either b's old handler ran first (and a was forgotten), or a replaced b's
  // watch and the new handler waited for the next turn.
  if (doAntigo == 1) {
    EXPECT_EQ(vezesA, 0);
    EXPECT_EQ(doNovo, 0);
  } else {
    EXPECT_EQ(vezesA, 1);
    EXPECT_EQ(doNovo, 0);
    laco.ProcessarPendentes();
    EXPECT_EQ(doNovo, 1);
  }
}

TEST(LacoEventos, EsperaDentroDeUmaTarefaBombeiaOLaco) {
  // A wait inside a timer's task pumps the loop: the one-shot timer is not
  // run twice, the other work goes on.
  TLacoEventos laco;
  int timer = 0, postada = 0;
  laco.AgendarTimer(0, false, [&] {
    ++timer;
    laco.Postar([&] { ++postada; });
    laco.ProcessarPendentes();
    laco.ProcessarPendentes();
  });
  laco.ProcessarPendentes();
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(postada, 1);
}

TEST(LacoEventos, ExecutarAteParar) {
  TLacoEventos laco;
  int voltas = 0;
  // Blocks in poll until the timer is due, then stops from the task.
  laco.AgendarTimer(5, true, [&] {
    if (++voltas == 3) laco.Parar();
  });
  EXPECT_FALSE(laco.Parado());
  laco.Executar();
  EXPECT_TRUE(laco.Parado());
  EXPECT_EQ(voltas, 3);

  // A second run goes on until the next stop.
  laco.Postar([&] { laco.Postar([&] { laco.Parar(); }); });
  laco.Executar();
  EXPECT_TRUE(laco.Parado());
  EXPECT_EQ(&lacoPrincipal(), &lacoPrincipal());
}

}  // namespace
