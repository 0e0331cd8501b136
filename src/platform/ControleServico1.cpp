#include "ControleServico1.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Processo1.h"
#include "TextoAnsi1.h"

namespace {

// A small file of /proc, whole; empty when it cannot be read (the process ended).
std::string lerArquivoProc(const std::string& caminho) {
  std::string texto;
  int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return texto;
  char bloco[4096];
  for (ssize_t n; (n = ::read(fd, bloco, sizeof bloco)) > 0;) texto.append(bloco, static_cast<size_t>(n));
  ::close(fd);
  return texto;
}

// /proc/<pid>/stat: "pid (comm) state ...", the name may itself hold ") ".
bool processoTemNome(const std::string& pasta, const std::string& nome) {
  const std::string estado = lerArquivoProc(pasta + "/stat");
  const size_t abre = estado.find('('), fecha = estado.rfind(')');
  if (abre == std::string::npos || fecha == std::string::npos || fecha < abre || fecha + 2 >= estado.size())
    return false;
  const char situacao = estado[fecha + 2];
  if (situacao == 'Z' || situacao == 'X') return false;  // ended, not yet reaped
  if (estado.compare(abre + 1, fecha - abre - 1, nome) == 0) return true;
  // The command name keeps 15 bytes: a longer name is the program's own.
  const std::string linha = lerArquivoProc(pasta + "/cmdline");
  const std::string programa = linha.substr(0, linha.find('\0'));
  return programa.substr(programa.rfind('/') + 1) == nome;
}

std::string valorPropriedade(const std::string& saida, const std::string& chave) {
  size_t inicio = 0;
  while (inicio < saida.size()) {
    size_t fim = saida.find('\n', inicio);
    if (fim == std::string::npos) fim = saida.size();
    std::string linha = saida.substr(inicio, fim - inicio);
    if (linha.compare(0, chave.size() + 1, chave + "=") == 0) return linha.substr(chave.size() + 1);
    inicio = fim + 1;
  }
  return std::string();
}

}  // namespace

bool nomeUnidadeValido(const std::string& nome) {
  if (nome.empty() || nome.size() > 200 || nome[0] == '-') return false;
  for (unsigned char c : nome)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.' || c == '@'))
      return false;
  return true;
}

std::string TControleSystemd::Systemctl() const {
  return systemctl_.empty() ? localizarPrograma({"/usr/bin/systemctl", "/bin/systemctl"}) : systemctl_;
}

bool TControleSystemd::Executar(const std::vector<std::string>& argumentos, std::string* motivo) const {
  std::vector<std::string> linha{Systemctl()};
  if (linha[0].empty()) {
    if (motivo) *motivo = "o systemctl não foi encontrado";
    return false;
  }
  linha.insert(linha.end(), argumentos.begin(), argumentos.end());
  std::string erros;
  const int status = executarPrograma(linha, nullptr, motivo ? &erros : nullptr);
  if (status == 0) return true;
  if (motivo) {
    // Its lines as one (its UTF-8 as the system's text), and no more of them than a message holds.
    for (char& c : erros)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    *motivo = nomeArquivoAnsi(aparar(erros.substr(0, 1000)));
    if (motivo->empty())
      *motivo = status < 0 ? "o systemctl não pôde ser executado" : "o systemctl terminou com " + std::to_string(status);
  }
  return false;
}

TEstadoServico TControleSystemd::InterpretarEstado(const std::string& saida) {
  std::string carga = valorPropriedade(saida, "LoadState");
  if (carga.empty()) return TEstadoServico::GerenciadorIndisponivel;
  if (carga == "not-found") return TEstadoServico::NaoInstalado;
  return valorPropriedade(saida, "ActiveState") == "active" ? TEstadoServico::Executando : TEstadoServico::Parado;
}

namespace {

// Whether another process than this one (its uninstall asking about its own
// name is not the service running) passes `aceita`, given its /proc folder.
template <class F>
bool outroProcesso(F&& aceita) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  bool achou = false;
  const std::string proprio = std::to_string(::getpid());
  for (const dirent* e; !achou && (e = ::readdir(proc)) != nullptr;) {
    const std::string pid = e->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid == proprio) continue;
    achou = aceita("/proc/" + pid);
  }
  ::closedir(proc);
  return achou;
}

}  // namespace

bool processoEmExecucao(const std::string& nome) {
  return !nome.empty() && outroProcesso([&](const std::string& pasta) { return processoTemNome(pasta, nome); });
}

namespace {

bool mesmoObjeto(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the process runs that program file, or one in that folder (a new
// build put over it since), or holds that folder open (the service holds the
// folder it started in, whatever became of its program file).
bool processoDaInstalacao(const std::string& pasta, const struct stat& programa, bool temPrograma,
                          const struct stat& instalacao) {
  struct stat visto;
  if (temPrograma && ::stat((pasta + "/exe").c_str(), &visto) == 0 && mesmoObjeto(visto, programa)) return true;
  std::string exe(4096, '\0');
  const ssize_t n = ::readlink((pasta + "/exe").c_str(), exe.data(), exe.size());
  if (n > 0) {
    exe.resize(static_cast<size_t>(n));
    const size_t barra = exe.rfind('/');
    if (barra != std::string::npos && ::stat(barra == 0 ? "/" : exe.substr(0, barra).c_str(), &visto) == 0 &&
        mesmoObjeto(visto, instalacao))
      return true;
  }
  DIR* fds = ::opendir((pasta + "/fd").c_str());
  if (fds == nullptr) return false;
  bool achou = false;
  for (const dirent* e; !achou && (e = ::readdir(fds)) != nullptr;) {
    if (e->d_name[0] == '.') continue;
    achou = ::stat((pasta + "/fd/" + e->d_name).c_str(), &visto) == 0 && S_ISDIR(visto.st_mode) &&
            mesmoObjeto(visto, instalacao);
  }
  ::closedir(fds);
  return achou;
}

}  // namespace

bool programaEmExecucao(const std::string& nome, const std::string& executavel) {
  const size_t barra = executavel.rfind('/');
  struct stat programa{}, instalacao{};
  if (nome.empty() || barra == std::string::npos ||
      ::stat(barra == 0 ? "/" : executavel.substr(0, barra).c_str(), &instalacao) != 0)
    return false;
  const bool temPrograma = ::stat(executavel.c_str(), &programa) == 0;
  return outroProcesso([&](const std::string& pasta) {
    return processoTemNome(pasta, nome) && processoDaInstalacao(pasta, programa, temPrograma, instalacao);
  });
}

TEstadoServico TControleSystemd::Consultar(const std::string& nome) {
  // A process of that name answers first: it runs also where no systemd can be asked.
  if (processoEmExecucao(nome)) return TEstadoServico::Executando;
  return EstadoUnidade(nome);
}

TEstadoServico TControleSystemd::EstadoUnidade(const std::string& nome) {
  std::string programa = Systemctl();
  if (programa.empty()) return TEstadoServico::GerenciadorIndisponivel;
  if (!nomeUnidadeValido(nome)) return TEstadoServico::NaoInstalado;
  std::string saida;
  int status = executarPrograma({programa, "show", "--property=LoadState", "--property=ActiveState", "--",
                                 nome + ".service"},
                                &saida);
  // systemctl answers 1 when it cannot reach the manager (no systemd running).
  if (status != 0) return TEstadoServico::GerenciadorIndisponivel;
  return InterpretarEstado(saida);
}

bool TControleSystemd::Iniciar(const std::string& nome) {
  return nomeUnidadeValido(nome) && Executar({"start", "--no-block", "--", nome + ".service"}, nullptr);
}

void TControleSystemd::SolicitarParada() { pedirParadaProcesso(); }

bool TControleSystemd::RecarregarUnidades(std::string* motivo) { return Executar({"daemon-reload"}, motivo); }

bool TControleSystemd::ExecutarNaUnidade(const char* comando, const std::string& nome, std::string* motivo) const {
  if (!nomeUnidadeValido(nome)) {
    if (motivo) *motivo = "nome de unidade inválido";
    return false;
  }
  return Executar({comando, "--", nome + ".service"}, motivo);
}

bool TControleSystemd::Habilitar(const std::string& nome, std::string* motivo) {
  return ExecutarNaUnidade("enable", nome, motivo);
}

bool TControleSystemd::Desabilitar(const std::string& nome) { return ExecutarNaUnidade("disable", nome, nullptr); }

bool TControleSystemd::Parar(const std::string& nome, std::string* motivo) {
  return ExecutarNaUnidade("stop", nome, motivo);
}
