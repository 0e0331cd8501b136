// The service host in place of the Windows service framework: the program runs
// in the foreground under systemd, which starts it, restarts it after a
// failure and stops it with SIGTERM. The install switches write or remove its
// unit file; the start, execute and stop events run on the main thread's loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TLacoEventos;
class TControleSystemd;

enum class TComandoServico { Executar, Instalar, Desinstalar };

struct TLinhaComando {
  TComandoServico Comando = TComandoServico::Executar;
  bool Silencioso = false;  // SILENT: nothing said on success
  bool UmCiclo = false;     // --um-ciclo: one import cycle at once, then stop
  bool Ajuda = false;       // --help, -h: the usage, and nothing else
  std::vector<std::string> Desconhecidos;
};

// INSTALL, UNINSTALL and SILENT after "/", "-" or "--", in any letter case;
// "--um-ciclo", "--help" and "-h" likewise. Anything else is returned as unknown.
TLinhaComando analisarLinhaComando(const std::vector<std::string>& argumentos);

struct TDefinicaoServico {
  std::string Nome;        // unit name without ".service"
  std::string Descricao;   // Windows-1252
  std::string Executavel;  // absolute path
  std::string Usuario;     // the dedicated account the service runs as
  // Files that hold secrets (a password): the install makes them 0640, of the account's group.
  std::vector<std::string> Segredos{};
  // The service's own files (state, lock, log, ...) an earlier run as another
  // account (root) may have left: the install gives them to the account.
  std::vector<std::string> Proprios{};
};

// The unit file's text (UTF-8, as systemd reads it). Empty when a path or
// name cannot be written into a unit safely (a line break, a relative path).
std::string montarUnidadeSystemd(const TDefinicaoServico& servico);
constexpr const char* kPastaUnidadesSystemd = "/etc/systemd/system/";

// Creates the service account when missing, writes the unit into the folder,
// reloads systemd and enables the unit for automatic start (tried also when
// the reload failed: it works where no systemd runs); nothing is started. On
// failure the reason is in erro (Windows-1252), with systemctl's own when it
// refused. inicio, when given, gets the sentence that says whether the
// service runs now, and how it starts.
bool instalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro,
                     std::string* inicio = nullptr);
// The same through the given systemd control (a test's systemctl).
bool instalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro,
                     TControleSystemd& systemd, std::string* inicio = nullptr);
// The install's part for the secrets files: each one there made readable by
// its owner and the service account's group only (0640). False, the reason in
// erro, when one cannot be.
bool protegerSegredos(const TDefinicaoServico& servico, std::string& erro);
// The install's part for the service's own files: each one there given to the
// account and its group, only a regular file of one name, never through a link
// (a file of more names could be any file of the machine). False, the reason
// in erro, when one cannot be.
bool entregarArquivosProprios(const TDefinicaoServico& servico, std::string& erro);
// What an uninstall found and did. RemovidoEmExecucao: the unit is gone, but
// the service could not be stopped and still runs (what to do in erro).
enum class TRemocaoServico { Removido, RemovidoEmExecucao, NadaInstalado, Falhou };
// Stops the service, disables the unit and removes its file; the account
// stays. With no unit file in the folder nothing is installed, and systemd is
// not asked.
TRemocaoServico desinstalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades,
                                   std::string& erro);
// The same through the given systemd control (a test's systemctl).
TRemocaoServico desinstalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades,
                                   std::string& erro, TControleSystemd& systemd);
// Only the unit file's part of the two, for callers that manage systemd themselves.
bool gravarUnidadeServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro);
bool removerUnidadeServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro);

struct TEventosServico {
  std::function<bool()> Iniciar;   // false: the service does not run
  std::function<void()> Executar;  // runs the loop until Parar is asked
  std::function<void()> Parar;
  std::function<void(const std::string&)> Informar;  // a line for the log (a SIGHUP ignored)
};

// Runs the service in the foreground: SIGTERM, SIGINT and SIGHUP are blocked
// and read through a descriptor watched by the loop, so a signal is handled
// between two handlers, or at a turn a running handler asks for (a cycle's,
// between its files), and never interrupts a write; the first SIGTERM or
// SIGINT calls Parar and stops the loop, a SIGHUP only gives Informar its
// line. Returns 0 after a stop, 1 when the start refused.
int executarServicoPrimeiroPlano(TLacoEventos& laco, const TEventosServico& eventos);
// Blocks those signals now, for the work before executarServicoPrimeiroPlano
// (the lock, the version report, Config.ini): one that comes meanwhile waits
// for its descriptor instead of ending the start in the middle of a write.
void reterSinaisServico();
