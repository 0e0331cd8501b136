// The service host: command-line switches, the systemd unit, the service
// manager's answers and the programs it runs without a shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Apoio.h"
#include "ControleServico1.h"
#include "LacoEventos1.h"
#include "Processo1.h"
#include "ServicoHost1.h"

extern char** environ;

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
  // A command line's word quoted, a path setting as it is.
  for (const char* linha : {"Description=Servi\xC3\xA7o VORX\n", "ExecStart=\"/opt/vorx 1/bin/ServicoVORX\"\n",
                            "WorkingDirectory=/opt/vorx 1/bin\n", "User=vorx\n", "Group=vorx\n",
                            "Restart=on-failure\n", "KillSignal=SIGTERM\n", "WantedBy=multi-user.target\n"})
    EXPECT_NE(u.find(linha), std::string::npos) << linha << u;
  // Specifiers doubled everywhere; a variable is not expanded in the executable's path.
  s.Executavel = "/opt/100%/$HOME/ServicoVORX";
  s.Descricao = "VORX 100%";
  u = montarUnidadeSystemd(s);
  for (const char* linha : {"ExecStart=\"/opt/100%%/$HOME/ServicoVORX\"\n", "WorkingDirectory=/opt/100%%/$HOME\n",
                            "Description=VORX 100%%\n"})
    EXPECT_NE(u.find(linha), std::string::npos) << linha << u;
  EXPECT_NE(montarUnidadeSystemd({"ServicoVORX", "", "/ServicoVORX", "vorx"}).find("WorkingDirectory=/\n"),
            std::string::npos);
  // What systemd would not read back as written gives no unit at all.
  for (const char* executavel : {"bin/ServicoVORX", "/opt/a\n[Service]\nExecStartPre=/bin/sh", "/opt/a\"b/x",
                                 "/opt/a'b/x", "/opt/a\\b/x", "/opt/a\tb/x", "/opt/a\xE7\xE3o/x", "/opt/vorx /x",
                                 "/opt/\xC3/x"}) {
    TDefinicaoServico d{"ServicoVORX", "Serviço VORX", executavel, "vorx"};
    EXPECT_EQ(montarUnidadeSystemd(d), "") << executavel;
  }
  EXPECT_NE(montarUnidadeSystemd({"ServicoVORX", "", "/opt/a\xC3\xA7\xC3\xA3o/x", "vorx"}), "");
  for (auto mudar : std::vector<void (*)(TDefinicaoServico&)>{
           [](TDefinicaoServico& d) { d.Nome = "../ServicoVORX"; },
           [](TDefinicaoServico& d) { d.Usuario = "root\nUser=x"; },
       }) {
    TDefinicaoServico d{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", "vorx"};
    mudar(d);
    EXPECT_EQ(montarUnidadeSystemd(d), "");
  }
}

// Runs the program with its standard output and error into one text; its exit status.
int executarComSaida(const std::vector<std::string>& argumentos, const std::filesystem::path& arquivo,
                     std::string& saida) {
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 1, arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&acoes, 1, 2);
  pid_t pid = -1;
  int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  saida = lerArquivo(arquivo);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The unit as systemd itself reads it, for the program in a plain folder and
// in one whose name holds blanks, a specifier's sign and a variable's.
TEST(ServicoHost, UnidadeVerificadaPeloSystemd) {
  const std::string analise = localizarPrograma({"/usr/bin/systemd-analyze", "/bin/systemd-analyze"});
  ASSERT_FALSE(analise.empty()) << "systemd-analyze ausente: scripts/setup instala o pacote systemd";
  for (const char* nomePasta : {"Bin", "pasta do VORX 100% $HOME"}) {
    PastaTemporaria pasta;
    const auto bin = pasta.Caminho() / nomePasta;
    std::filesystem::create_directory(bin);
    // A real program of this build: the test program itself.
    std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), bin / "ServicoVORX");
    TDefinicaoServico s{"ServicoVORX", "Serviço VORX", (bin / "ServicoVORX").string(), "vorx"};
    const auto unidades = pasta.Caminho() / "unidades";
    std::filesystem::create_directory(unidades);
    std::string erro;
    ASSERT_TRUE(gravarUnidadeServico(s, unidades.string(), erro)) << erro;
    std::string saida;
    const auto arquivo = unidades / "ServicoVORX.service";
    EXPECT_EQ(executarComSaida({analise, "verify", "--man=no", "--generators=no", arquivo.string()},
                               pasta.Caminho() / "saida.txt", saida),
              0)
        << nomePasta << "\n" << saida << lerArquivo(arquivo);
    // Whatever it says of other units of this host, nothing of this one.
    EXPECT_EQ(saida.find("ServicoVORX"), std::string::npos) << nomePasta << "\n" << saida << lerArquivo(arquivo);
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

// The install gives the service's own files an earlier run left to the
// account: a regular file of one name only; a link, a FIFO or a file of two
// names stop it with their reason, and what they lead to stays as it was.
TEST(ServicoHost, InstalacaoDaOsArquivosDoServicoAConta) {
  // Root gives them to another account; any other owner only meets its own.
  const passwd* conta = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
  ASSERT_NE(conta, nullptr);
  const uid_t uid = conta->pw_uid;
  const gid_t gid = conta->pw_gid;
  PastaTemporaria pasta, fora;
  const auto alvo = fora.Caminho() / "sistema.conf";
  gravarArquivo(alvo, "do sistema");
  struct stat antes;
  ASSERT_EQ(::stat(alvo.c_str(), &antes), 0);
  auto dono = [](const std::filesystem::path& p) {
    struct stat st;
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return std::pair<uid_t, gid_t>{st.st_uid, st.st_gid};
  };
  const auto estado = pasta.Caminho() / "EMPROCESSO.TXT", reserva = pasta.Caminho() / "VORXDIARIO.0a.livre";
  gravarArquivo(estado, "0\n");
  gravarArquivo(reserva, "");
  TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", conta->pw_name};
  s.Proprios = {estado.string(), reserva.string(), (pasta.Caminho() / "falta.trava").string()};
  std::string erro;
  ASSERT_TRUE(entregarArquivosProprios(s, erro)) << erro;
  EXPECT_EQ(dono(estado), std::make_pair(uid, gid));
  EXPECT_EQ(dono(reserva), std::make_pair(uid, gid));
  EXPECT_EQ(lerArquivo(estado), "0\n");

  const auto ligacao = pasta.Caminho() / "VORXINSTANCIA.trava", fila = pasta.Caminho() / "INTERLIG.pendentes",
             outroNome = pasta.Caminho() / "VERSAO.PD";
  std::filesystem::create_symlink(alvo, ligacao);
  ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
  std::filesystem::create_hard_link(alvo, outroNome);
  const struct {
    std::filesystem::path arquivo;
    const char* motivo;
  } recusados[] = {{ligacao, "não é um arquivo comum (substitua-o pelo arquivo, ou remova-o)"},
                   {fila, "não é um arquivo comum (substitua-o pelo arquivo, ou remova-o)"},
                   {outroNome, "o arquivo tem outros nomes (links): substitua-o por uma cópia"}};
  for (const auto& r : recusados) {
    if (r.arquivo == outroNome && ::geteuid() != 0) continue;  // the owner's own: nothing to give
    s.Proprios = {r.arquivo.string()};
    EXPECT_FALSE(entregarArquivosProprios(s, erro)) << r.arquivo;
    EXPECT_EQ(erro, "Não foi possível dar " + r.arquivo.string() + " ao usuário " + conta->pw_name +
                        " do serviço: " + r.motivo + ".");
  }
  EXPECT_EQ(dono(alvo), std::make_pair(antes.st_uid, antes.st_gid));
  EXPECT_TRUE(std::filesystem::is_symlink(ligacao));
}

// Where no systemd runs (a container, an image being built) daemon-reload
// fails while the enable works offline: the install goes on to the enable,
// and when that one fails too it says systemctl's own reason. systemctl is a
// script here that notes its calls.
TEST(ServicoHost, InstalacaoHabilitaMesmoSemODaemonReload) {
  const passwd* conta = ::getpwuid(::geteuid());  // there already: no account is created
  ASSERT_NE(conta, nullptr);
  const struct {
    const char* caso;
    const char* enable;  // the script's answer to enable
    const char* erro;
  } casos[] = {
      {"habilitada sem systemd", "exit 0", ""},
      {"habilitação recusada",
       "echo 'Failed to enable unit: Unit file ServicoVORX.service does not exist.' >&2; exit 1",
       "A unidade foi gravada, mas o systemd não a habilitou. systemctl enable: Failed to enable unit: Unit file "
       "ServicoVORX.service does not exist."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PastaTemporaria pasta;
    const auto systemctl = pasta.Caminho() / "systemctl", chamadas = pasta.Caminho() / "chamadas.txt";
    gravarArquivo(systemctl, "#!/bin/sh\necho \"$*\" >> '" + chamadas.string() +
                                 "'\n"
                                 "case \"$1\" in\n"
                                 "  daemon-reload) echo 'System has not been booted with systemd as init system (PID 1).' >&2\n"
                                 "    echo 'Failed to connect to bus: Host is down' >&2; exit 1;;\n"
                                 "  enable) " + std::string(c.enable) + ";;\n"
                                 "esac\n");
    ASSERT_EQ(::chmod(systemctl.c_str(), 0755), 0);
    TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", conta->pw_name};
    ASSERT_NE(montarUnidadeSystemd(s), "") << conta->pw_name;
    TControleSystemd systemd(systemctl.string());
    std::string erro;
    EXPECT_EQ(instalarServico(s, pasta.Texto(), erro, systemd), *c.erro == '\0') << erro;
    EXPECT_EQ(erro, c.erro);
    EXPECT_EQ(lerArquivo(chamadas), "daemon-reload\nenable -- ServicoVORX.service\n");
    EXPECT_EQ(lerArquivo(pasta.Caminho() / "ServicoVORX.service"), montarUnidadeSystemd(s));
  }
}

// An uninstall where no unit file is found says that nothing was installed,
// and asks systemd nothing; one over the unit disables and removes it.
TEST(ServicoHost, DesinstalacaoSemUnidadeNadaRemove) {
  PastaTemporaria pasta;
  const auto systemctl = pasta.Caminho() / "systemctl", chamadas = pasta.Caminho() / "chamadas.txt";
  gravarArquivo(systemctl, "#!/bin/sh\necho \"$*\" >> '" + chamadas.string() + "'\n");
  ASSERT_EQ(::chmod(systemctl.c_str(), 0755), 0);
  TControleSystemd systemd(systemctl.string());
  TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", "vorx"};
  std::string erro;
  EXPECT_EQ(desinstalarServico(s, pasta.Texto(), erro, systemd), TRemocaoServico::NadaInstalado);
  EXPECT_FALSE(std::filesystem::exists(chamadas));
  ASSERT_TRUE(gravarUnidadeServico(s, pasta.Texto(), erro)) << erro;
  EXPECT_EQ(desinstalarServico(s, pasta.Texto(), erro, systemd), TRemocaoServico::Removido) << erro;
  EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() / "ServicoVORX.service"));
  EXPECT_EQ(lerArquivo(chamadas), "stop -- ServicoVORX.service\ndisable -- ServicoVORX.service\ndaemon-reload\n");
  EXPECT_EQ(desinstalarServico(s, pasta.Texto(), erro, systemd), TRemocaoServico::NadaInstalado);
  EXPECT_EQ(erro, "");
}

// A fake systemctl in the folder that notes its calls, answers `stop` and
// `show` as given, and everything else with 0.
std::string systemctlFalso(const PastaTemporaria& pasta, const std::string& stop, const std::string& estado) {
  const auto systemctl = pasta.Caminho() / "systemctl", chamadas = pasta.Caminho() / "chamadas.txt";
  gravarArquivo(systemctl, "#!/bin/sh\necho \"$*\" >> '" + chamadas.string() +
                               "'\n"
                               "case \"$1\" in\n"
                               "  stop) " + stop + ";;\n"
                               "  show) printf 'LoadState=loaded\\nActiveState=" + estado + "\\n';;\n"
                               "esac\n");
  EXPECT_EQ(::chmod(systemctl.c_str(), 0755), 0);
  return systemctl.string();
}

// The install starts nothing, and says whether the service runs now and how it starts.
TEST(ServicoHost, InstalacaoDizSeOServicoFoiIniciado) {
  const passwd* conta = ::getpwuid(::geteuid());  // there already: no account is created
  ASSERT_NE(conta, nullptr);
  const struct {
    const char* estado;
    const char* inicio;
  } casos[] = {
      {"inactive", "O serviço não foi iniciado agora: inicia no próximo boot do sistema, ou já com 'systemctl start "
                   "ServicoVORX'."},
      {"active", "O serviço já estava em execução e não foi reiniciado: 'systemctl restart ServicoVORX' o reinicia "
                 "com a unidade nova."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    PastaTemporaria pasta;
    TControleSystemd systemd(systemctlFalso(pasta, "exit 0", c.estado));
    TDefinicaoServico s{"ServicoVORX", "Serviço VORX", "/opt/vorx/bin/ServicoVORX", conta->pw_name};
    std::string erro, inicio;
    ASSERT_TRUE(instalarServico(s, pasta.Texto(), erro, systemd, &inicio)) << erro;
    EXPECT_EQ(inicio, c.inicio);
    EXPECT_EQ(lerArquivo(pasta.Caminho() / "chamadas.txt").find("start"), std::string::npos);
  }
}

// The uninstall stops the running service before it disables the unit; when
// the stop fails and the service still runs, the unit goes all the same and
// the uninstall says it runs, with systemctl's reason. The unit's name is no
// process's here: a running process of that name would count as the service.
TEST(ServicoHost, DesinstalacaoParaOServicoOuDizQueEleSegue) {
  const std::string falha = "echo 'Failed to stop VorxTesteParada.service: Access denied' >&2; exit 1";
  const struct {
    const char* caso;
    std::string stop, estado;
    TRemocaoServico remocao;
  } casos[] = {
      {"parado", "exit 0", "active", TRemocaoServico::Removido},
      {"parada recusada, em execução", falha, "active", TRemocaoServico::RemovidoEmExecucao},
      {"parada recusada, não executava", falha, "inactive", TRemocaoServico::Removido},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PastaTemporaria pasta;
    TControleSystemd systemd(systemctlFalso(pasta, c.stop, c.estado));
    TDefinicaoServico s{"VorxTesteParada", "Serviço VORX", "/opt/vorx/bin/VorxTesteParada", "vorx"};
    std::string erro;
    ASSERT_TRUE(gravarUnidadeServico(s, pasta.Texto(), erro)) << erro;
    EXPECT_EQ(desinstalarServico(s, pasta.Texto(), erro, systemd), c.remocao) << erro;
    EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() / "VorxTesteParada.service"));
    const std::string chamadas = lerArquivo(pasta.Caminho() / "chamadas.txt");
    EXPECT_EQ(chamadas.rfind("stop -- VorxTesteParada.service\n", 0), 0u) << chamadas;
    EXPECT_LT(chamadas.find("stop"), chamadas.find("disable")) << chamadas;
    EXPECT_EQ(erro, c.remocao == TRemocaoServico::Removido
                        ? ""
                        : "O serviço VorxTesteParada continua em execução: systemctl stop não o parou (Failed to stop "
                          "VorxTesteParada.service: Access denied). Pare o processo VorxTesteParada com SIGTERM (ele "
                          "termina antes o arquivo em processamento).");
  }
}

// Where no systemd runs (the stop fails, systemd cannot be asked) a process
// of the service's name counts as the service only when it is this
// installation's program: that file, a new build put over it, or the old
// build moved aside while the process holds the installation's folder open
// (as the service holds the folder it started in). Another installation's
// service of the same name leaves the uninstall clean.
TEST(ServicoHost, DesinstalacaoSemSystemdContaSoOProgramaDestaInstalacao) {
  namespace fs = std::filesystem;
  const char* kNome = "VorxTesteDesin";  // the command name keeps 15 bytes
  const struct {
    const char* caso;
    const char* pasta;      // where the running copy is started: "esta" or "outra"
    const char* depois;     // what happens to it before the uninstall
    TRemocaoServico remocao;
  } casos[] = {
      {"outra instalação", "outra", "", TRemocaoServico::Removido},
      {"esta instalação", "esta", "", TRemocaoServico::RemovidoEmExecucao},
      {"novo programa por cima", "esta", "substituido", TRemocaoServico::RemovidoEmExecucao},
      {"antigo movido de lado", "esta", "de lado", TRemocaoServico::RemovidoEmExecucao},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PastaTemporaria pasta;
    const fs::path systemctl = pasta.Caminho() / "systemctl", unidades = pasta.Caminho() / "unidades";
    gravarArquivo(systemctl, "#!/bin/sh\necho 'System has not been booted with systemd as init system (PID 1).' >&2\n"
                             "exit 1\n");
    ASSERT_EQ(::chmod(systemctl.c_str(), 0755), 0);
    fs::create_directories(unidades);
    for (const char* p : {"esta", "outra"}) {
      fs::create_directories(pasta.Caminho() / p);
      fs::copy_file("/bin/sleep", pasta.Caminho() / p / kNome);
    }
    const fs::path esta = pasta.Caminho() / "esta", executando = pasta.Caminho() / c.pasta / kNome;
    // The running copy holds the folder it started in, as the service does.
    posix_spawn_file_actions_t acoes;
    ::posix_spawn_file_actions_init(&acoes);
    ::posix_spawn_file_actions_addopen(&acoes, 3, executando.parent_path().c_str(), O_PATH | O_DIRECTORY, 0);
    std::string programa = executando.string(), segundos = "600";
    char* argv[] = {programa.data(), segundos.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &acoes, nullptr, argv, environ), 0);
    ::posix_spawn_file_actions_destroy(&acoes);
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 500 && fs::read_symlink(exe).filename() != kNome; ++i) ::usleep(10000);
    if (std::string(c.depois) == "substituido") {
      fs::copy_file("/bin/sleep", esta / "novo");
      fs::rename(esta / "novo", esta / kNome);
    } else if (std::string(c.depois) == "de lado") {
      fs::create_directories(pasta.Caminho() / "esta.antigo");
      fs::rename(esta / kNome, pasta.Caminho() / "esta.antigo" / kNome);
      fs::copy_file("/bin/sleep", esta / kNome);
    }
    TControleSystemd systemd(systemctl.string());
    TDefinicaoServico s{kNome, "Serviço VORX", (esta / kNome).string(), "vorx"};
    std::string erro;
    ASSERT_TRUE(gravarUnidadeServico(s, unidades.string(), erro)) << erro;
    const TRemocaoServico remocao = desinstalarServico(s, unidades.string(), erro, systemd);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(remocao, c.remocao) << erro;
    EXPECT_FALSE(fs::exists(unidades / (std::string(kNome) + ".service")));
    EXPECT_EQ(erro.empty(), c.remocao == TRemocaoServico::Removido) << erro;
  }
}

// A SIGHUP (a terminal closed, an administrator's habit) gives one line and
// the service goes on; the SIGTERM after it stops it with 0. In a child of its
// own: a SIGHUP not watched would end the test program.
TEST(ServicoHost, SighupNaoParaOServico) {
  auto servico = [] {
    TLacoEventos laco;
    std::vector<std::string> linhas;
    int voltasDepois = 0;
    bool parado = false;
    TEventosServico eventos;
    eventos.Executar = [&] {
      laco.AgendarTimer(1, false, [] { ::kill(::getpid(), SIGHUP); });
      laco.AgendarTimer(30, true, [&] {
        if (++voltasDepois == 3) ::kill(::getpid(), SIGTERM);
      });
      laco.Executar();
    };
    eventos.Parar = [&] { parado = true; };
    eventos.Informar = [&](const std::string& linha) { linhas.push_back(linha); };
    const int r = executarServicoPrimeiroPlano(laco, eventos);
    std::fprintf(stderr, "linhas=%zu: %s\n", linhas.size(), linhas.empty() ? "" : linhas[0].c_str());
    std::_Exit(r == 0 && parado && voltasDepois == 3 && linhas.size() == 1 ? 0 : 1);
  };
  EXPECT_EXIT(servico(), ::testing::ExitedWithCode(0), "linhas=1: Sinal SIGHUP recebido: o servi");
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
