// The file's marker when it cannot be taken as it stands: another account's
// (a run as root left it, or its spare, 0600 or 0644) is taken back where the
// data folder lets its name go, else named once with what to do; any other
// refusal is named once with its error. A file is never booked without it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "AmbienteTeste.h"
#include "ApoioServico.h"

namespace {

namespace fs = std::filesystem;

struct AmbienteDoServico : AmbienteTeste {
  AmbienteDoServico() {
    caminhoExecutavel = ambienteSistema().CaminhoExecutavel();
    momento = ambienteSistema().Agora();
  }
};

TEST(MarcadorArquivo, DeOutraContaETomadoDeVoltaOuNomeadoENuncaSeEscriturarSemEle) {
  enum class Fica { Marcador, Reserva, MarcadorPreso, SomenteLeitura };
  const struct {
    const char* caso;
    Fica fica;
  } casos[] = {{"marcador do root", Fica::Marcador},
               {"reserva do root", Fica::Reserva},
               {"marcador do root que a pasta não deixa apagar", Fica::MarcadorPreso},
               {"disco somente de leitura", Fica::SomenteLeitura}};
  const passwd* conta = ::getpwuid(::geteuid());
  ASSERT_NE(conta, nullptr);
  const std::string usuario = conta->pw_name;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ServicoTeste t;
    const fs::path marcador = t.inst.Dados() / "IMPVORX11222333000181.PD";
    const fs::path livre = t.inst.Bin() / TServicoVORX::kMarcadorLivre;
    AmbienteDoServico env;
    if (c.fica == Fica::Reserva) {
      gravarArquivo(livre, "");
      env.DeOutraConta(livre.string());
    } else if (c.fica == Fica::SomenteLeitura) {
      env.falhas.somenteLeitura = marcador.string();
    } else {
      gravarArquivo(marcador, "");
      env.DeOutraConta(marcador.string());
      if (c.fica == Fica::MarcadorPreso) env.falhas.somenteLeitura = marcador.string();
    }
    t.inst.Importacao("a.SPEDQV", ServicoTeste::Arquivo());
    std::vector<bool> comMarcador;
    t.despacho = [&](TServicoVORX&) {
      TArquivoCompartilhado outro;  // held: another importer is refused
      comMarcador.push_back(
          !outro.Abrir(marcador.string(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false) &&
          outro.Erro() == kErroCompartilhamento);
      return resultado::kGravado;
    };
    auto s = t.Criar();
    s->TratarTimer();
    s->TratarTimer();
    const std::string log = t.inst.Log();
    const std::string espera = " Os arquivos dessa empresa ficam na pasta de importação até lá.";
    if (c.fica == Fica::Marcador || c.fica == Fica::Reserva) {
      EXPECT_EQ(comMarcador, std::vector<bool>{true});
      EXPECT_EQ(t.inst.Local("a.SPEDQV"), "processados");
      EXPECT_EQ(ocorrencias(log, "Marcador \"" + marcador.string() + "\" de outro usuário (uma execução anterior "
                                 "como root?), que o serviço não podia abrir, substituído por um do serviço."),
                1u)
          << log;
      EXPECT_FALSE(fs::exists(marcador));
      TArquivoCompartilhado repouso;  // the spare is the account's own again
      EXPECT_TRUE(repouso.Abrir(livre.string(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, false))
          << repouso.Erro();
      continue;
    }
    EXPECT_EQ(t.despachos, 0);
    EXPECT_EQ(t.inst.Local("a.SPEDQV"), "importar");
    const std::string linha =
        c.fica == Fica::SomenteLeitura
            ? "Marcador \"" + marcador.string() + "\" não pode ser aberto pelo serviço. Erro: " + textoErro(EROFS) +
                  "." + espera
            : "Marcador \"" + marcador.string() + "\" não pode ser aberto pelo serviço. Erro: " + textoErro(EACCES) +
                  ". Ele foi criado por outro usuário (uma execução anterior como root?) e a pasta não deixa o "
                  "serviço apagá-lo (" + textoErro(EROFS) + "): dê o arquivo ao usuário " + usuario + " do serviço (chown " +
                  usuario + " '" + marcador.string() + "'), ou apague-o." + espera;
    EXPECT_EQ(ocorrencias(log, linha), 1u) << log;
    EXPECT_EQ(fs::exists(marcador), c.fica == Fica::MarcadorPreso);
  }
}

// A marker another account's run left in the data folder: the next start
// takes it back as it takes the one a death left, with its line.
TEST(MarcadorArquivo, InicioTomaDeVoltaOMarcadorDeOutraConta) {
  ServicoTeste t;
  const fs::path marcador = t.inst.Dados() / "IMPVORX11222333000181.PD";
  gravarArquivo(marcador, "");
  AmbienteDoServico env;
  env.DeOutraConta(marcador.string());
  auto s = t.Criar();
  ASSERT_TRUE(s->ServiceStart());
  s->ServiceStop();
  EXPECT_FALSE(fs::exists(marcador));
  EXPECT_TRUE(fs::exists(t.inst.Bin() / TServicoVORX::kMarcadorLivre));
  EXPECT_EQ(ocorrencias(t.inst.Log(), "Marcador \"" + marcador.string() +
                                          "\" deixado por uma interrupção do serviço retirado da pasta de dados."),
            1u)
      << t.inst.Log();
}

}  // namespace
