// The service host: command-line switches, the systemd unit, the service
// manager's answers and the programs it runs without a shell.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Apoio.h"
#include "ControleServico1.h"
#include "Processo1.h"
#include "ServicoHost1.h"

namespace {

TEST(ServicoHost, ChavesDaLinhaDeComando) {
  const struct {
    std::vector<std::string> argumentos;
    TComandoServico comando;
    bool silencioso, umCiclo;
    size_t desconhecidos;
    bool ajuda = false;
  } casos[] = {
      {{}, TComandoServico::Executar, false, false, 0},
      {{"/INSTALL"}, TComandoServico::Instalar, false, false, 0},
      {{"-install", "/silent"}, TComandoServico::Instalar, true, false, 0},
      {{"--install"}, TComandoServico::Instalar, false, false, 0},
      {{"/Uninstall", "-SILENT"}, TComandoServico::Desinstalar, true, false, 0},
      {{"--uninstall"}, TComandoServico::Desinstalar, false, false, 0},
      {{"--um-ciclo"}, TComandoServico::Executar, false, true, 0},
      {{"INSTALL"}, TComandoServico::Executar, false, false, 1},
      {{"/instalar", "x"}, TComandoServico::Executar, false, false, 2},
      {{"--help"}, TComandoServico::Executar, false, false, 0, true},
      {{"-h"}, TComandoServico::Executar, false, false, 0, true},
      {{"help"}, TComandoServico::Executar, false, false, 1},
  };
  for (const auto& c : casos) {
    auto l = analisarLinhaComando(c.argumentos);
    std::string nome = c.argumentos.empty() ? "(nada)" : c.argumentos[0];
    EXPECT_EQ(l.Comando, c.comando) << nome;
    EXPECT_EQ(l.Silencioso, c.silencioso) << nome;
    EXPECT_EQ(l.UmCiclo, c.umCiclo) << nome;
    EXPECT_EQ(l.Desconhecidos.size(), c.desconhecidos) << nome;
    EXPECT_EQ(l.Ajuda, c.ajuda) << nome;
  }
}

TEST(ServicoHost, UnidadeDoSystemd) {
  TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx 1/bin/ServicoVORX", "vorx"};
  std::string u = montarUnidadeSystemd(s);
  for (const char* linha : {"Description=Servi\xC3\xA7o VORX\n", "ExecStart=\"/opt/vorx 1/bin/ServicoVORX\"\n",
                            "WorkingDirectory=\"/opt/vorx 1/bin\"\n", "User=vorx\n", "Group=vorx\n",
                            "Restart=on-failure\n", "KillSignal=SIGTERM\n", "WantedBy=multi-user.target\n"})
    EXPECT_NE(u.find(linha), std::string::npos) << linha;
  s.Executavel = "/opt/100%/$HOME/\"x\"";
  EXPECT_NE(montarUnidadeSystemd(s).find("ExecStart=\"/opt/100%%/$$HOME/\\\"x\\\"\"\n"), std::string::npos);
  // What cannot be written into a unit safely gives no unit at all.
  for (auto mudar : std::vector<void (*)(TDefinicaoServico&)>{
           [](TDefinicaoServico& d) { d.Executavel = "bin/ServicoVORX"; },
           [](TDefinicaoServico& d) { d.Executavel = "/opt/a\n[Service]\nExecStartPre=/bin/sh"; },
           [](TDefinicaoServico& d) { d.Nome = "../ServicoVORX"; },
           [](TDefinicaoServico& d) { d.Usuario = "root\nUser=x"; },
       }) {
    TDefinicaoServico d{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", "vorx"};
    mudar(d);
    EXPECT_EQ(montarUnidadeSystemd(d), "");
  }
}

TEST(ServicoHost, GravaERemoveOArquivoDaUnidade) {
  PastaTemporaria pasta;
  TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", "vorx"};
  std::string erro;
  ASSERT_TRUE(gravarUnidadeServico(s, pasta.Texto(), erro)) << erro;
  auto arquivo = pasta.Caminho() / "ServicoVORX.service";
  EXPECT_EQ(lerArquivo(arquivo), montarUnidadeSystemd(s));
  EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() / "ServicoVORX.service.novo"));
  ASSERT_TRUE(removerUnidadeServico(s, pasta.Texto(), erro)) << erro;
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  EXPECT_TRUE(removerUnidadeServico(s, pasta.Texto(), erro));  // nothing to remove
  EXPECT_FALSE(gravarUnidadeServico(s, (pasta.Caminho() / "falta").string(), erro));
  EXPECT_FALSE(erro.empty());
}

// The install leaves a secrets file readable by its owner and the service
// account's group only; one not there yet is no failure.
TEST(ServicoHost, InstalacaoRestringeOsArquivosDeSegredo) {
  PastaTemporaria pasta;
  const passwd* conta = ::getpwuid(::geteuid());  // an account whose group any owner may give
  ASSERT_NE(conta, nullptr);
  const auto arquivo = pasta.Caminho() / "Instalacao.ini";
  gravarArquivo(arquivo, "[TULK]\nSenhaBanco=Ab12Cd34Ef56Gh78\n");
  ::chmod(arquivo.c_str(), 0666);
  TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", conta->pw_name,
                      {arquivo.string(), (pasta.Caminho() / "falta.ini").string()}};
  std::string erro;
  ASSERT_TRUE(protegerSegredos(s, erro)) << erro;
  struct stat st;
  ASSERT_EQ(::stat(arquivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, conta->pw_gid);
  s.Segredos = {pasta.Texto()};  // a folder in the file's place
  EXPECT_FALSE(protegerSegredos(s, erro));
  EXPECT_NE(erro.find(pasta.Texto()), std::string::npos) << erro;
}

TEST(ServicoHost, EstadoLidoDoSystemctl) {
  const struct {
    const char* saida;
    TEstadoServico estado;
  } casos[] = {
      {"LoadState=loaded\nActiveState=active\n", TEstadoServico::Executando},
      {"LoadState=loaded\nActiveState=inactive\n", TEstadoServico::Parado},
      {"LoadState=loaded\nActiveState=activating\n", TEstadoServico::Parado},
      {"LoadState=not-found\nActiveState=inactive\n", TEstadoServico::NaoInstalado},
      {"", TEstadoServico::GerenciadorIndisponivel},
  };
  for (const auto& c : casos) EXPECT_EQ(TControleSystemd::InterpretarEstado(c.saida), c.estado) << c.saida;
}

TEST(ServicoHost, ProgramasRodamSemShell) {
  std::string eco = localizarPrograma({"/bin/echo", "/usr/bin/echo"});
  ASSERT_FALSE(eco.empty());
  std::string saida;
  EXPECT_EQ(executarPrograma({eco, "$(id)", "a;b"}, &saida), 0);
  EXPECT_EQ(saida, "$(id) a;b\n");
  std::string falso = localizarPrograma({"/bin/false", "/usr/bin/false"});
  EXPECT_EQ(executarPrograma({falso}), 1);
  EXPECT_EQ(executarPrograma({"echo", "x"}), -1);  // a relative name is never looked up
  EXPECT_EQ(executarPrograma({"/nao/existe/programa"}), -1);
  EXPECT_EQ(executarPrograma({}), -1);
  EXPECT_FALSE(nomeUnidadeValido("-x"));
  EXPECT_FALSE(nomeUnidadeValido("a b"));
  EXPECT_TRUE(nomeUnidadeValido("IntegradorQV"));
}

}  // namespace
