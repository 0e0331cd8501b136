// The service manager as the import service sees it: the state of another
// service, its start, and the stop of this program's own service. The real
// one looks for a process of the service's name, then asks systemd through
// systemctl with fixed argument vectors; the tests give a fake.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class TEstadoServico {
  Executando,
  Parado,                   // installed and not running (or its state could not be read)
  NaoInstalado,
  GerenciadorIndisponivel,  // the service manager itself cannot be asked
};

class IControleServico {
 public:
  virtual ~IControleServico() = default;
  virtual TEstadoServico Consultar(const std::string& nome) = 0;
  // Asks for the start and returns without waiting for the service to be up.
  virtual bool Iniciar(const std::string& nome) = 0;
  // Asks for this program's own stop; the file in hand is finished first.
  virtual void SolicitarParada() = 0;
};

// The systemd manager: "name" is a unit name without ".service".
class TControleSystemd : public IControleServico {
 public:
  // systemctl: the program asked in systemctl's place (a test's); the host's when empty.
  explicit TControleSystemd(std::string systemctl = std::string()) : systemctl_(std::move(systemctl)) {}
  // Running when a process of that name runs (so also on a host without
  // systemd), otherwise as systemd has the unit.
  TEstadoServico Consultar(const std::string& nome) override;
  bool Iniciar(const std::string& nome) override;
  void SolicitarParada() override;

  // For installing this program's own unit. On failure, motivo (when given)
  // gets what systemctl said on its error output, or why it did not run.
  bool RecarregarUnidades(std::string* motivo = nullptr);
  bool Habilitar(const std::string& nome, std::string* motivo = nullptr);
  bool Desabilitar(const std::string& nome);
  // Stops the unit and waits for it to end (the file in hand is finished first).
  bool Parar(const std::string& nome, std::string* motivo = nullptr);
  // The unit's state as systemd has it, whatever runs under that name.
  TEstadoServico EstadoUnidade(const std::string& nome);

  // The state read from `systemctl show -p LoadState -p ActiveState` output.
  static TEstadoServico InterpretarEstado(const std::string& saida);

 private:
  std::string Systemctl() const;
  // Runs systemctl with the arguments: true when it answered 0.
  bool Executar(const std::vector<std::string>& argumentos, std::string* motivo) const;
  // Runs `systemctl <comando> -- <nome>.service` for a plain unit name.
  bool ExecutarNaUnidade(const char* comando, const std::string& nome, std::string* motivo) const;

  std::string systemctl_;
};

// A unit name is used as one argument only; still, only plain names are asked for.
bool nomeUnidadeValido(const std::string& nome);

// Whether a live process (not a zombie) under /proc, other than this one, has
// that name: its command name, or the file name of the program it was started as.
bool processoEmExecucao(const std::string& nome);
// Whether such a process runs this installation's program (executavel, an
// absolute path): that very file, or a program in its folder, or one that
// holds its folder open. Another installation's service of the same name is
// not this one.
bool programaEmExecucao(const std::string& nome, const std::string& executavel);
