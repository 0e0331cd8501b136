// The program itself, run as systemd would run it: one cycle on request,
// SIGTERM ending a running service with exit status 0, and SIGHUP not; a
// link or a FIFO in the place of one of its own files neither carries its
// writes outside nor holds it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ApoioServico.h"
#include "Diario1.h"
#include "Log1.h"
#include "TIniFile1.h"
#include "TLancamento1.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Programa {
  InstalacaoTeste inst;
  fs::path exe = inst.Bin() / "ServicoVORX";
  // fundo: folders between the temporary folder and the installation.
  explicit Programa(const fs::path& fundo = {}) : inst(fundo) { fs::copy_file(VORX_PROGRAMA, exe); }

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
  // As Esperar, for at most that long: -1, the program killed, when it did not end.
  static int EsperarAte(pid_t pid, std::chrono::seconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > fim) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

// A SIGTERM while the service is still starting (its version report waiting
// for the server's answer, before the loop runs) waits for the service's
// signal watch: the start ends, and the service stops with 0 rather than die
// by the signal in the middle of its start.
TEST(Programa, SigtermDuranteOInicioParaComStatusZero) {
  Programa p;
  p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
  const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(escuta, 0);
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t tamanho = sizeof endereco;
  ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
  ASSERT_EQ(::listen(escuta, 1), 0);
  ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
  {
    TIniFile ini((p.inst.Bin() / kArquivoInstalacao).string());
    ini.WriteString("VERSAO", "CodigoCliente", "42");
    ini.WriteString("VERSAO", "Endereco", "http://127.0.0.1:" + std::to_string(ntohs(endereco.sin_port)) + "/");
  }
  const pid_t pid = p.Iniciar({});
  pollfd espera{escuta, POLLIN, 0};
  const bool conectou = ::poll(&espera, 1, 60000) == 1;  // a safety limit
  const int conexao = conectou ? ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC) : -1;
  // The report's post waits for an answer: the service has not reached its loop.
  ::kill(pid, SIGTERM);
  if (conexao >= 0) ::close(conexao);  // no answer: the report is left for the next start
  ::close(escuta);
  EXPECT_TRUE(conectou);
  EXPECT_EQ(Programa::EsperarAte(pid, std::chrono::seconds(60)), 0) << p.inst.Log();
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

// The program file replaced while the service runs, as a new build is put in
// its place: renamed over it (mv, a package manager), written anew after the
// old one's removal (install), or the old one moved aside first. The lines
// after it still go to the log named after the program, and nowhere else.
TEST(Programa, ProgramaSubstituidoEmExecucaoMantemOLog) {
  const struct {
    const char* nome;
    void (*substituir)(const fs::path& exe);
  } casos[] = {
      {"mv", [](const fs::path& exe) {
         fs::copy_file(VORX_PROGRAMA, exe.string() + ".novo");
         fs::rename(exe.string() + ".novo", exe);
       }},
      {"install", [](const fs::path& exe) {
         fs::remove(exe);
         fs::copy_file(VORX_PROGRAMA, exe);
       }},
      {"antigo de lado", [](const fs::path& exe) {
         fs::rename(exe, exe.string() + ".antigo");
         fs::copy_file(VORX_PROGRAMA, exe);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Programa p;
    p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
    p.inst.Importacao("a.SPEDQV", "");
    const pid_t pid = p.Iniciar({});
    const bool antes = aguardar([&] { return p.inst.Local("a.SPEDQV") == "nao_importados"; });
    c.substituir(p.exe);
    p.inst.Importacao("b.SPEDQV", "");
    const bool depois = aguardar([&] { return p.inst.Local("b.SPEDQV") == "nao_importados"; });
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Programa::EsperarAte(pid, std::chrono::seconds(60)), 0);
    EXPECT_TRUE(antes && depois);
    EXPECT_EQ(ocorrencias(p.inst.Log(), "Arquivo \"b.SPEDQV\": resultado 12."), 1u) << p.inst.Log();
    std::vector<std::string> logs;
    for (const auto& e : fs::directory_iterator(p.inst.Bin()))
      if (e.path().filename().string().rfind("Log", 0) == 0) logs.push_back(e.path().filename().string());
    EXPECT_EQ(logs, std::vector<std::string>{"LogServicoVORX.txt"});
  }
}

// The installation moved while the service runs (its drive mapping following):
// the program's folder is where it is now, as its open files are, and the
// next file is taken from there with its lines in the log that moved.
TEST(Programa, InstalacaoMudadaEmExecucaoSegueNoNovoLugar) {
  Programa p("antes");
  p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
  p.inst.Importacao("a.SPEDQV", "");
  const pid_t pid = p.Iniciar({});
  const bool antes = aguardar([&] { return p.inst.Local("a.SPEDQV") == "nao_importados"; });
  p.inst.Mudar("depois", false);
  p.inst.Importacao("b.SPEDQV", "");
  const bool depois = aguardar([&] { return p.inst.Local("b.SPEDQV") == "nao_importados"; });
  ::kill(pid, SIGTERM);
  EXPECT_EQ(Programa::EsperarAte(pid, std::chrono::seconds(60)), 0);
  EXPECT_TRUE(antes && depois) << p.inst.Log();
  EXPECT_EQ(ocorrencias(p.inst.Log(), "Arquivo \"b.SPEDQV\": resultado 12."), 1u) << p.inst.Log();
}

// The running program's file moved into another folder while the service
// runs (an upgrade that keeps the old build), a new build put in Bin/: the
// installation stays the folder the service started in. The next file is
// booked from it, its lines in Bin/'s log, and nothing is looked for or made
// beside the old file.
TEST(Programa, ProgramaMovidoParaOutraPastaSegueNaInstalacao) {
  const struct {
    const char* nome;
    fs::path pasta;  // from the installation's root
  } casos[] = {
      {"ao lado de Bin", "Bin.antigo"},
      {"outra pasta", fs::path("guardados") / "antigo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Programa p;
    p.inst.GravarEmpresa();
    p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
    p.inst.Importacao("a.SPEDQV", "");
    const pid_t pid = p.Iniciar({});
    const bool antes = aguardar([&] { return p.inst.Local("a.SPEDQV") == "nao_importados"; });
    const fs::path antiga = p.inst.Raiz() / c.pasta;
    fs::create_directories(antiga);
    fs::rename(p.exe, antiga / "ServicoVORX");
    fs::copy_file(VORX_PROGRAMA, p.exe);
    p.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
    const bool depois = aguardar([&] { return p.inst.Local("compra.SPEDQV") == "processados"; });
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Programa::EsperarAte(pid, std::chrono::seconds(60)), 0);
    const std::string log = p.inst.Log();
    EXPECT_TRUE(antes && depois) << log;
    EXPECT_EQ(ocorrencias(log, "Arquivo \"compra.SPEDQV\": resultado 2."), 1u) << log;
    EXPECT_EQ(log.find("Instalação com defeito"), std::string::npos) << log;
    // Beside the old file only the old file; nothing made in its parent.
    std::vector<std::string> junto;
    for (const auto& e : fs::directory_iterator(antiga)) junto.push_back(e.path().filename().string());
    EXPECT_EQ(junto, std::vector<std::string>{"ServicoVORX"});
    const fs::path acima = antiga.parent_path();
    if (acima != p.inst.Raiz()) {
      std::vector<std::string> pai;
      for (const auto& e : fs::directory_iterator(acima)) pai.push_back(e.path().filename().string());
      EXPECT_EQ(pai, std::vector<std::string>{antiga.filename().string()});
    }
  }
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

// A symbolic link at the state's name or at its temporary's, or at the
// import marker's in the shared data folder or at its spare's, to a file
// outside: its target is never written. At the state's name it is named with
// what to do and waited on, as a state that cannot be read; at the
// temporary's it is replaced by the state's own file. At the marker's the
// file waits, since KESH would not know the company's tables are taken; at
// the spare's the file makes a marker of its own; both named with what to do.
TEST(Programa, LigacaoNoEstadoOuNoSeuTemporarioNaoEscreveFora) {
  const std::string estado = TServicoVORX::kArquivoEmProcesso;
  const std::string livre = TServicoVORX::kMarcadorLivre;
  for (const std::string& nome : {estado, estado + ".novo", std::string("marcador"), livre}) {
    SCOPED_TRACE(nome);
    Programa p;
    p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n");
    const fs::path fora = p.inst.Raiz() / "fora.txt";
    const std::string bytes = "bytes de fora";
    gravarArquivo(fora, bytes);
    // A file with no CNPJ has the marker of none.
    const fs::path marcador = p.inst.Dados() / TServicoVORX::NomeMarcador("");
    const fs::path ligacao = nome == "marcador" ? marcador : p.inst.Bin() / nome;
    fs::create_symlink(fora, ligacao);
    p.inst.Importacao("vazio.SPEDQV", "");
    EXPECT_EQ(Programa::EsperarAte(p.Iniciar({"--um-ciclo"}), std::chrono::seconds(60)), 0);
    EXPECT_EQ(lerArquivo(fora), bytes);
    const std::string log = p.inst.Log();
    if (nome == estado) {
      EXPECT_TRUE(fs::is_symlink(ligacao));
      EXPECT_EQ(p.inst.Local("vazio.SPEDQV"), "importar");
      EXPECT_EQ(ocorrencias(log, "Estado de processamento \"" + ligacao.string() + "\" não pode ser lido. Erro: " +
                                     textoErro(kErroNaoRegular)),
                1u)
          << log;
      EXPECT_EQ(ocorrencias(log, kConselhoNaoRegular), 1u) << log;
    } else if (nome == "marcador" || nome == livre) {
      EXPECT_TRUE(fs::is_symlink(ligacao));
      EXPECT_EQ(p.inst.Local("vazio.SPEDQV"), nome == livre ? "nao_importados" : "importar") << log;
      EXPECT_EQ(ocorrencias(log, "Marcador \"" + ligacao.string() + "\" não é um arquivo comum. " +
                                     kConselhoNaoRegular +
                                     (nome == livre ? " Enquanto isso cada arquivo cria e remove o seu marcador."
                                                    : " Os arquivos dessa empresa ficam na pasta de importação até lá.")),
                1u)
          << log;
      if (nome == livre) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(marcador)));
      }
    } else {
      EXPECT_EQ(p.inst.Local("vazio.SPEDQV"), "nao_importados") << log;
      EXPECT_FALSE(fs::is_symlink(ligacao));
    }
  }
}

// A FIFO where the service keeps a file of its own (the state beside the
// program, a company's journal in the shared data folder, a company's spare
// beside the program), as Config.ini or where KESH keeps a table: nothing waits in an open
// for a writer that never comes. The cycle ends, with its line where the FIFO
// decides something, the FIFO stays as it was, and SIGTERM stops the service
// within seconds.
TEST(Programa, FifoNoLugarDeUmArquivoNaoBloqueiaESigtermPara) {
  // A spare that cannot be read: named, with what to do and what waits for it.
  const auto ilegivel = [](const fs::path& f) {
    return "Não foi possível abrir o diário '" + f.string() + "'. Erro: " + textoErro(kErroNaoRegular) + ". " +
           kConselhoNaoRegular + " As escriturações da pasta da empresa esperam até que ele possa ser lido";
  };
  const struct {
    const char* nome;
    std::function<fs::path(const Programa&)> lugar;
    std::function<std::string(const fs::path&)> linha;  // what the log says once the cycle met it
  } casos[] = {
      {"estado", [](const Programa& p) { return p.inst.Bin() / TServicoVORX::kArquivoEmProcesso; },
       [](const fs::path& f) {
         return "Estado de processamento \"" + f.string() + "\" não pode ser lido. Erro: " + textoErro(kErroNaoRegular);
       }},
      {"diário da empresa",
       [](const Programa& p) {
         return fs::path(p.inst.Kesh().Pasta(p.inst.Kesh().PastaKeshEmpresa("0001"))) / TDiario::kNomeArquivo;
       },
       [](const fs::path& f) {
         return "Não foi possível abrir o diário '" + f.string() + "'. Erro: " + textoErro(kErroNaoRegular) + ". " +
                kConselhoNaoRegular;
       }},
      {"reserva do diário",
       [](const Programa& p) {  // named after the program's path, as the installation set it
         return fs::path(caminhoReservaDiario(p.inst.Kesh().Pasta(p.inst.Kesh().PastaKeshEmpresa("0001"))));
       },
       ilegivel},
      {"lista de diários", [](const Programa& p) { return p.inst.Bin() / kListaDiarios; },
       [](const fs::path& f) {
         return "Lista de diários '" + f.string() + "' não pode ser lida. Erro: " + textoErro(kErroNaoRegular) +
                ". As escriturações interrompidas das pastas que ela nomeia não são desfeitas no início do serviço, só "
                "antes da próxima escrituração de cada empresa. " + kConselhoNaoRegular;
       }},
      {"mensagens pendentes", [](const Programa& p) { return p.inst.Bin() / TServicoVORX::kArquivoMensagensPendentes; },
       [](const fs::path& f) {
         return "Mensagens pendentes \"" + f.string() + "\" não podem ser lidas. Erro: " +
                textoErro(kErroNaoRegular) + ". " + kConselhoNaoRegular;
       }},
      {"Config.ini", [](const Programa& p) { return p.inst.Config(); },
       [](const fs::path& f) {
         return "Configuração \"" + f.string() + "\" não é um arquivo comum (há em seu lugar um FIFO, um dispositivo " +
                "ou outro; substitua-o pelo arquivo, ou remova-o): valem os valores padrão";
       }},
      {"tabela do KESH",
       [](const Programa& p) { return fs::path(p.inst.Kesh().Pasta(p.inst.Kesh().PastaKeshBase())) / "EMPRESAS.PD"; },
       [](const fs::path& f) { return "Instalação com defeito: " + f.string() + " não é um arquivo comum."; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Programa p;
    p.inst.GravarEmpresa();
    p.inst.GravarConfig("[SOCKET]\r\nEnviar=nao\r\n[TEMPO]\r\nIntervalo=20\r\n");
    p.inst.Importacao("compra.SPEDQV", ServicoTeste::Arquivo());
    const fs::path fifo = c.lugar(p);
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    const pid_t pid = p.Iniciar({});
    const std::string linha = c.linha(fifo);
    const bool visto = aguardar([&] { return p.inst.Log().find(linha) != std::string::npos; });
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Programa::EsperarAte(pid, std::chrono::seconds(60)), 0);
    EXPECT_TRUE(visto) << linha << "\n" << p.inst.Log();
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  }
}

}  // namespace
