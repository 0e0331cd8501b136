/*
 * Builds a throwaway PostgreSQL cluster and gives tests SQL access to it through libpq. The
 * constructor makes the folder and password, runs initdb, writes the configuration, starts the
 * server and creates a database; a failure from initdb on undoes this and throws with the log.
 * Both initdb and pg_ctl go through executarComoDono, which turns a bad exit into an exception,
 * while ativo_ keeps Iniciar and Parar from acting twice. Executar and Consultar open a connection
 * for the one call, so no session state, such as a SET or a temporary table, passes between calls.
 */
#include "ServidorPostgres.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The newest /usr/lib/postgresql/<version>/bin holding initdb, or VORX_PG_BIN.
std::string pastaBinarios() {
  // Taken as it stands, without looking for initdb in it; a wrong folder shows up when the
  // constructor runs initdb.
  if (const char* v = std::getenv("VORX_PG_BIN")) return v;
  std::string melhor;
  int versao = -1;
  std::error_code ec;
  // With the error code given, a missing folder yields an empty loop instead of an exception, and
  // the message below is raised.
  for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    // Compared as numbers, so 16 beats 9, which text order would put last. A name that is no
    // number reads as 0 and loses to any real version.
    int v = std::atoi(e.path().filename().c_str());
    if (v > versao && fs::exists(e.path() / "bin" / "initdb")) {
      versao = v;
      melhor = (e.path() / "bin").string();
    }
  }
  if (melhor.empty())
    throw std::runtime_error("PostgreSQL não encontrado em /usr/lib/postgresql/<versão>/bin (rode scripts/setup)");
  return melhor;
}

// Binding to port 0 lets the kernel choose, and getsockname reads the choice back. The socket is
// closed before returning, so the port is known free just at that moment; the constructor's
// retries cover the gap.
int portaLivre() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t t = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &t) != 0)
    throw std::runtime_error("sem porta livre em 127.0.0.1");
  close(fd);
  return ntohs(a.sin_port);
}

std::string senhaAleatoria() {
  const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  std::string s;
  // sizeof counts the closing NUL too, hence the minus one: indexes run from 0 to 61 over the 62
  // characters.
  for (int i = 0; i < 16; ++i) s += letras[rd() % (sizeof letras - 1)];
  return s;
}

void escrever(const std::string& caminho, const std::string& texto, std::ios::openmode modo) {
  std::ofstream f(caminho, modo);
  f << texto;
  // A failed open also leaves the stream failed, so this one test covers opening and writing.
  if (!f) throw std::runtime_error("não foi possível escrever " + caminho);
}

struct FechaConexao {
  void operator()(PGconn* c) const { PQfinish(c); }
};
struct LimpaResultado {
  void operator()(PGresult* r) const { PQclear(r); }
};

}  // namespace

// If the constructor throws, the static stays unbuilt and the next call tries again from the
// start.
ServidorPostgres& ServidorPostgres::Instancia() {
  static ServidorPostgres servidor;
  return servidor;
}

ServidorPostgres::ServidorPostgres() {
  binarios_ = pastaBinarios();
  root_ = geteuid() == 0;
  // A writable array, as mkdtemp puts the real name over the Xs.
  char modelo[] = "/tmp/vorx-pg-XXXXXX";
  if (mkdtemp(modelo) == nullptr) throw std::runtime_error("mkdtemp");
  base_ = modelo;
  dados_ = base_ + "/dados";
  senha_ = senhaAleatoria();
  std::string arquivoSenha = base_ + "/senha";
  escrever(arquivoSenha, senha_ + "\n", std::ios::trunc);
  if (root_) {
    // The server refuses to run as root: the folder and the password file go to its user.
    passwd* pw = getpwnam("postgres");
    if (pw == nullptr) throw std::runtime_error("usuário postgres ausente (rode scripts/setup)");
    // dados_ does not exist yet: initdb creates it as this user, so these two are all there is to
    // hand over.
    if (chown(base_.c_str(), pw->pw_uid, pw->pw_gid) != 0 ||
        chown(arquivoSenha.c_str(), pw->pw_uid, pw->pw_gid) != 0)
      throw std::runtime_error("chown da pasta do PostgreSQL");
  }
  try {
    // Trust applies to Unix sockets, which the configuration below turns off; TCP connections must
    // give the password.
    executarComoDono({binarios_ + "/initdb", "-D", dados_, "-U", "postgres", "--pwfile=" + arquivoSenha,
                      "--auth-local=trust", "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C", "-N"});
    // Appended to the file initdb wrote: when a setting is repeated, PostgreSQL takes the last
    // one. The port lines added by the retries rely on the same rule.
    escrever(dados_ + "/postgresql.conf",
             "\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = ''\nfsync = off\n"
             "synchronous_commit = off\nfull_page_writes = off\n"
             // Light, as several test programs run their servers at once.
             "shared_buffers = 16MB\nmax_connections = 20\n",
             std::ios::app);
    // A port found free may be taken before the server binds it: try a few.
    for (int tentativa = 0;; ++tentativa) {
      porta_ = portaLivre();
      escrever(dados_ + "/postgresql.conf", "port = " + std::to_string(porta_) + "\n", std::ios::app);
      try {
        Iniciar();
        break;
      } catch (const std::exception&) {
        // Attempts run from 0 to 4, so the fifth failure is the one passed on.
        if (tentativa == 4) throw;
      }
    }
    Executar("postgres", "CREATE DATABASE tulk");
  } catch (const std::exception& e) {
    // A constructor that throws gets no destructor call, so the cleanup is done here. The log is
    // read first because it lies in the folder about to be removed.
    std::string texto = std::string(e.what()) + "\n" + log();
    Parar();
    std::error_code ec;
    fs::remove_all(base_, ec);
    throw std::runtime_error(texto);
  }
}

ServidorPostgres::~ServidorPostgres() {
  Parar();
  std::error_code ec;
  fs::remove_all(base_, ec);
}

// The -w makes pg_ctl wait, up to 120 seconds, until the server is ready, so callers may connect
// at once. The port comes from the configuration file, which is why a restart keeps it.
void ServidorPostgres::Iniciar() {
  if (ativo_) return;
  executarComoDono({binarios_ + "/pg_ctl", "-D", dados_, "-l", base_ + "/log", "-w", "-t", "120", "start"});
  ativo_ = true;
}

// The destructor calls this, so a failed stop is swallowed: an exception leaving a destructor
// would end the program. Fast mode disconnects open clients instead of waiting for them.
void ServidorPostgres::Parar() {
  if (!ativo_) return;
  ativo_ = false;
  try {
    executarComoDono({binarios_ + "/pg_ctl", "-D", dados_, "-m", "fast", "-w", "-t", "120", "stop"});
  } catch (const std::exception&) {
  }
}

// Empty when the server has not written a log yet, as after a failed initdb.
std::string ServidorPostgres::log() const {
  std::ifstream f(base_ + "/log");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ServidorPostgres::executarComoDono(const std::vector<std::string>& argumentos) const {
  std::vector<std::string> todos;
  if (root_) {
    // posix_spawn does not search PATH, so the wrapper needs its full path. The closing "--" keeps
    // options such as -D from being read as the wrapper's own.
    if (fs::exists("/usr/bin/setpriv"))
      todos = {"/usr/bin/setpriv", "--reuid=postgres", "--regid=postgres", "--init-groups", "--"};
    else
      todos = {fs::exists("/usr/sbin/runuser") ? "/usr/sbin/runuser" : "/sbin/runuser", "-u", "postgres", "--"};
  }
  todos.insert(todos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : todos) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // Its own folder as the working one: root's home is closed to the postgres user.
  posix_spawn_file_actions_addchdir_np(&acoes, base_.c_str());
  std::string saida = base_ + "/comandos";
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Runs in the child after the open above, so both streams reach the file; in the other order
  // stderr would keep the old stdout.
  posix_spawn_file_actions_adddup2(&acoes, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  int r = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (r != 0) throw std::runtime_error("não foi possível executar " + todos[0]);
  int estado = 0;
  // A signal can interrupt the wait; the child is still to be collected then.
  while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal counts as failure too. The output file is appended to by each command, so
  // the message also carries what earlier commands printed.
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    std::ifstream f(saida);
    std::ostringstream s;
    s << f.rdbuf();
    throw std::runtime_error("falhou: " + argumentos[0] + "\n" + s.str());
  }
}

namespace {

std::unique_ptr<PGconn, FechaConexao> conectar(int porta, const std::string& senha, const std::string& banco) {
  std::string p = std::to_string(porta);
  const char* chaves[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
  const char* valores[] = {"127.0.0.1", p.c_str(), banco.c_str(), "postgres", senha.c_str(), "WIN1252", nullptr};
  std::unique_ptr<PGconn, FechaConexao> c(PQconnectdbParams(chaves, valores, 0));
  // A failed connection still comes as an object holding its error text; null means that libpq
  // could not allocate one.
  if (!c || PQstatus(c.get()) != CONNECTION_OK)
    throw std::runtime_error(std::string("conexão de teste: ") + (c ? PQerrorMessage(c.get()) : ""));
  PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);  // DROP ... IF EXISTS notices
  return c;
}

}  // namespace

// Several statements in one string run as a single transaction unless they manage their own, so
// CREATE DATABASE, which PostgreSQL refuses inside one, needs a call to itself.
void ServidorPostgres::Executar(const std::string& banco, const std::string& sql) const {
  auto c = conectar(porta_, senha_, banco);
  std::unique_ptr<PGresult, LimpaResultado> r(PQexec(c.get(), sql.c_str()));
  if (!r || (PQresultStatus(r.get()) != PGRES_COMMAND_OK && PQresultStatus(r.get()) != PGRES_TUPLES_OK))
    throw std::runtime_error(std::string("SQL de teste: ") + PQerrorMessage(c.get()));
}

// A statement that returns no rows set, such as a plain INSERT, throws here although it has run.
// PQgetvalue gives an empty text for a NULL, so PQgetisnull is what tells the two apart.
std::vector<std::vector<std::string>> ServidorPostgres::Consultar(const std::string& banco,
                                                                  const std::string& sql) const {
  auto c = conectar(porta_, senha_, banco);
  std::unique_ptr<PGresult, LimpaResultado> r(PQexec(c.get(), sql.c_str()));
  if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK)
    throw std::runtime_error(std::string("consulta de teste: ") + PQerrorMessage(c.get()));
  std::vector<std::vector<std::string>> linhas;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    std::vector<std::string> linha;
    for (int j = 0; j < PQnfields(r.get()); ++j)
      linha.push_back(PQgetisnull(r.get(), i, j) ? "<NULL>"
                                                  : std::string(PQgetvalue(r.get(), i, j),
                                                                static_cast<size_t>(PQgetlength(r.get(), i, j))));
    linhas.push_back(linha);
  }
  return linhas;
}
