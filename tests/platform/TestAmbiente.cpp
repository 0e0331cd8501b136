// The environment: the free functions ask the current one; the older setters
// replace parts of the system environment; a test double takes over while it lives.
#include <gtest/gtest.h>

#include "Ambiente1.h"
#include "AmbienteTeste.h"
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

}  // namespace
