#include "ServicoHost1.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Arquivos1.h"
#include "ControleServico1.h"
#include "LacoEventos1.h"
#include "Processo1.h"
#include "TextoAnsi1.h"

namespace {

// Stopping waits for the file in hand, whose booking may take a while.
constexpr int kTempoParadaSegundos = 600;

std::string semPrefixo(const std::string& argumento) {
  size_t n = argumento.rfind("--", 0) == 0 ? 2 : (!argumento.empty() && (argumento[0] == '/' || argumento[0] == '-'));
  return n == 0 ? std::string() : maiusculasAnsi(argumento.substr(n));
}

// Whether the bytes are well-formed UTF-8: systemd ignores a setting that is not.
bool utf8Valido(const std::string& texto) {
  static constexpr uint32_t kMenor[] = {0, 0x80, 0x800, 0x10000};  // the least code of each length
  for (size_t i = 0; i < texto.size();) {
    const auto c = static_cast<unsigned char>(texto[i]);
    const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    if (n > 3 || texto.size() - i <= n) return false;
    uint32_t codigo = n == 0 ? c : c & (0x3Fu >> n);
    for (size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(texto[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      codigo = codigo << 6 | (b & 0x3Fu);
    }
    if (codigo < kMenor[n] || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// A path as a unit setting takes it: systemd's specifiers (%) doubled, and
// nothing else changed (a path setting is read verbatim; a command line's
// first word is its executable's path as written, not expanded further).
// False for what systemd cannot read back as written: text that is not
// UTF-8, a control character, a quote or a backslash (refused in an
// executable's name), or a blank at the end (stripped from every value).
bool caminhoParaUnidade(const std::string& caminho, std::string& saida) {
  if (caminho.empty() || caminho[0] != '/' || !utf8Valido(caminho) || caminho.back() == ' ') return false;
  saida.clear();
  for (char c : caminho) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '"' || c == '\'' || c == '\\') return false;
    if (c == '%') saida += c;
    saida += c;
  }
  return true;
}

bool nomeUsuarioValido(const std::string& nome) {
  if (nome.empty() || nome.size() > 32 || nome[0] == '-') return false;
  for (unsigned char c : nome)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

std::string caminhoUnidade(const TDefinicaoServico& servico, const std::string& pasta) {
  std::string p = pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
  return p + servico.Nome + ".service";
}

bool criarUsuario(const std::string& usuario, std::string& erro) {
  if (::getpwnam(usuario.c_str())) return true;
  std::string useradd = localizarPrograma({"/usr/sbin/useradd", "/sbin/useradd"});
  std::string nologin = localizarPrograma({"/usr/sbin/nologin", "/sbin/nologin"});
  if (nologin.empty()) nologin = "/bin/false";
  if (useradd.empty() || executarPrograma({useradd, "--system", "--user-group", "--no-create-home", "--home-dir",
                                           "/nonexistent", "--shell", nologin, "--", usuario}) != 0) {
    erro = "Não foi possível criar o usuário " + usuario + " do serviço.";
    return false;
  }
  return true;
}

}  // namespace

TLinhaComando analisarLinhaComando(const std::vector<std::string>& argumentos) {
  TLinhaComando linha;
  for (const auto& a : argumentos) {
    std::string s = semPrefixo(a);
    if (s == "INSTALL")
      linha.Comando = TComandoServico::Instalar;
    else if (s == "UNINSTALL")
      linha.Comando = TComandoServico::Desinstalar;
    else if (s == "SILENT")
      linha.Silencioso = true;
    else if (s == "UM-CICLO")
      linha.UmCiclo = true;
    else if (s == "HELP" || s == "H")
      linha.Ajuda = true;
    else
      linha.Desconhecidos.push_back(a);
  }
  return linha;
}

std::string montarUnidadeSystemd(const TDefinicaoServico& servico) {
  if (!nomeUnidadeValido(servico.Nome) || !nomeUsuarioValido(servico.Usuario)) return std::string();
  const size_t barra = servico.Executavel.rfind('/');
  const std::string pasta = barra == 0 ? "/" : servico.Executavel.substr(0, barra == std::string::npos ? 0 : barra);
  std::string executavel, pastaUnidade;
  if (!caminhoParaUnidade(servico.Executavel, executavel) || !caminhoParaUnidade(pasta, pastaUnidade))
    return std::string();
  // A command line splits at blanks unless its word is quoted.
  executavel = '"' + executavel + '"';
  std::string descricao;
  for (char c : ansiParaUtf8(servico.Descricao)) {
    if (c == '%') descricao += c;
    descricao += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return "[Unit]\n"
         "Description=" + aparar(descricao) + "\n"
         "After=network-online.target\n"
         "Wants=network-online.target\n"
         "\n"
         "[Service]\n"
         "Type=simple\n"
         "ExecStart=" + executavel + "\n"
         "WorkingDirectory=" + pastaUnidade + "\n"
         "User=" + servico.Usuario + "\n"
         "Group=" + servico.Usuario + "\n"
         "UMask=0027\n"
         "Restart=on-failure\n"
         "RestartSec=5\n"
         "KillSignal=SIGTERM\n"
         "TimeoutStopSec=" + std::to_string(kTempoParadaSegundos) + "\n"
         "NoNewPrivileges=yes\n"
         "\n"
         "[Install]\n"
         "WantedBy=multi-user.target\n";
}

bool gravarUnidadeServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro) {
  std::string texto = montarUnidadeSystemd(servico);
  if (texto.empty()) {
    erro = "Definição do serviço inválida para uma unidade do systemd.";
    return false;
  }
  std::string caminho = caminhoUnidade(servico, pastaUnidades);
  std::string temporario = caminho + ".novo";
  TArquivoCompartilhado arquivo;
  bool ok = arquivo.Abrir(temporario, TAcessoArquivo::Escrita, TCompartilhamento::Exclusivo, true) &&
            arquivo.Truncar(0) && arquivo.EscreverTudo(texto.data(), texto.size());
  arquivo.Fechar();
  ok = ok && moverArquivo(temporario, caminho, true);
  if (!ok) {
    erro = "Não foi possível gravar " + caminho + ": " + std::strerror(errno);
    excluirArquivo(temporario);
  }
  return ok;
}

bool removerUnidadeServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro) {
  std::string caminho = caminhoUnidade(servico, pastaUnidades);
  if (!arquivoExiste(caminho)) return true;
  if (excluirArquivo(caminho)) return true;
  erro = "Não foi possível excluir " + caminho + ": " + std::strerror(errno);
  return false;
}

bool protegerSegredos(const TDefinicaoServico& servico, std::string& erro) {
  const passwd* conta = ::getpwnam(servico.Usuario.c_str());
  for (const std::string& arquivo : servico.Segredos) {
    struct stat st;
    int e = 0;  // none: not an account's regular file
    if (::lstat(arquivo.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;  // nothing to protect yet
      e = errno;
    } else if (conta && S_ISREG(st.st_mode)) {
      if (::chown(arquivo.c_str(), static_cast<uid_t>(-1), conta->pw_gid) == 0 && ::chmod(arquivo.c_str(), 0640) == 0)
        continue;
      e = errno;
    }
    erro = "Não foi possível restringir o acesso a " + arquivo + " (0640, grupo " + servico.Usuario + ")" +
           (e ? std::string(": ") + std::strerror(e) : std::string()) + ".";
    return false;
  }
  return true;
}

bool entregarArquivosProprios(const TDefinicaoServico& servico, std::string& erro) {
  const passwd* conta = ::getpwnam(servico.Usuario.c_str());
  for (const std::string& arquivo : servico.Proprios) {
    // The name itself, whatever it is: nothing is opened, read or followed.
    const int fd = ::open(arquivo.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) continue;  // not made yet: the service makes it as its own
    std::string motivo;
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
      motivo = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
      motivo = "não é um arquivo comum (substitua-o pelo arquivo, ou remova-o)";
    else if (!conta)
      motivo = "o usuário não existe";
    else if (st.st_uid == conta->pw_uid && st.st_gid == conta->pw_gid)
      motivo.clear();  // the account's already
    else if (st.st_nlink != 1)
      motivo = "o arquivo tem outros nomes (links): substitua-o por uma cópia";
    else if (::fchownat(fd, "", conta->pw_uid, conta->pw_gid, AT_EMPTY_PATH) != 0)
      motivo = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (motivo.empty()) continue;
    erro = "Não foi possível dar " + arquivo + " ao usuário " + servico.Usuario + " do serviço: " + motivo + ".";
    return false;
  }
  return true;
}

bool instalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro,
                     std::string* inicio) {
  TControleSystemd systemd;
  return instalarServico(servico, pastaUnidades, erro, systemd, inicio);
}

bool instalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades, std::string& erro,
                     TControleSystemd& systemd, std::string* inicio) {
  if (!criarUsuario(servico.Usuario, erro) || !protegerSegredos(servico, erro) ||
      !entregarArquivosProprios(servico, erro) || !gravarUnidadeServico(servico, pastaUnidades, erro))
    return false;
  // Where no systemd runs (a container, an image being built) the reload
  // fails, but the enable works offline: the unit starts at the next boot.
  systemd.RecarregarUnidades();
  if (std::string motivo; !systemd.Habilitar(servico.Nome, &motivo)) {
    erro = "A unidade foi gravada, mas o systemd não a habilitou. systemctl enable: " + motivo;
    return false;
  }
  // The install starts nothing: the settings are usually made after it.
  if (inicio)
    *inicio = systemd.EstadoUnidade(servico.Nome) == TEstadoServico::Executando
                  ? "O serviço já estava em execução e não foi reiniciado: 'systemctl restart " + servico.Nome +
                        "' o reinicia com a unidade nova."
                  : "O serviço não foi iniciado agora: inicia no próximo boot do sistema, ou já com 'systemctl start " +
                        servico.Nome + "'.";
  return true;
}

TRemocaoServico desinstalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades,
                                   std::string& erro) {
  TControleSystemd systemd;
  return desinstalarServico(servico, pastaUnidades, erro, systemd);
}

TRemocaoServico desinstalarServico(const TDefinicaoServico& servico, const std::string& pastaUnidades,
                                   std::string& erro, TControleSystemd& systemd) {
  if (!arquivoExiste(caminhoUnidade(servico, pastaUnidades))) return TRemocaoServico::NadaInstalado;
  // Still running, the service would go on importing, its locks held, with
  // no unit left to stop it by. Where the stop fails (no systemd) a process of
  // this installation's program tells whether it runs; another installation's
  // service of the same name is not this one.
  std::string motivo;
  const bool emExecucao = !systemd.Parar(servico.Nome, &motivo) &&
                          (programaEmExecucao(servico.Nome, servico.Executavel) ||
                           systemd.EstadoUnidade(servico.Nome) == TEstadoServico::Executando);
  systemd.Desabilitar(servico.Nome);  // a unit that was never enabled is removed all the same
  if (!removerUnidadeServico(servico, pastaUnidades, erro)) return TRemocaoServico::Falhou;
  systemd.RecarregarUnidades();
  if (!emExecucao) return TRemocaoServico::Removido;
  erro = "O serviço " + servico.Nome + " continua em execução: systemctl stop não o parou (" + motivo +
         "). Pare o processo " + servico.Nome + " com SIGTERM (ele termina antes o arquivo em processamento).";
  return TRemocaoServico::RemovidoEmExecucao;
}

namespace {

sigset_t sinaisServico() {
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  // A closed terminal, or an administrator's habit: read and said, never a stop
  // (its default would end the process in the middle of a file, and systemd
  // counts that as a clean exit, not restarted).
  sigaddset(&sinais, SIGHUP);
  return sinais;
}

}  // namespace

void reterSinaisServico() {
  const sigset_t sinais = sinaisServico();
  ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

int executarServicoPrimeiroPlano(TLacoEventos& laco, const TEventosServico& eventos) {
  sigset_t sinais = sinaisServico(), anteriores;
  ::pthread_sigmask(SIG_BLOCK, &sinais, &anteriores);
  int fd = ::signalfd(-1, &sinais, SFD_NONBLOCK | SFD_CLOEXEC);
  bool parando = false;
  auto parar = [&]() {
    if (parando) return;
    parando = true;
    if (eventos.Parar) eventos.Parar();
    laco.Parar();
  };
  if (fd >= 0) {
    laco.VigiarDescritor(fd, true, false, [fd, &parar, &eventos](bool legivel, bool, bool erro) {
      if (!legivel && !erro) return;
      signalfd_siginfo info;
      bool pararPedido = erro;
      while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo != SIGHUP)
          pararPedido = true;
        else if (eventos.Informar)
          eventos.Informar("Sinal SIGHUP recebido: o serviço não para e segue em execução (SIGTERM o para).");
      }
      if (pararPedido) parar();
    });
  }
  int resultado = 0;
  if (eventos.Iniciar && !eventos.Iniciar()) {
    resultado = 1;
  } else if (eventos.Executar && !parando) {
    eventos.Executar();
  }
  if (fd >= 0) {
    laco.EsquecerDescritor(fd);
    ::close(fd);
  }
  // A signal that came after the stop is consumed here, not by the restored mask.
  timespec zero{0, 0};
  while (::sigtimedwait(&sinais, nullptr, &zero) > 0) {
  }
  ::pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
  return resultado;
}
