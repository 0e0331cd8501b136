#include "Ambiente1.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace {

TAmbiente* atual = nullptr;

// A folder's names need the whole flush; a file's data and size fdatasync.
bool descarregar(int fd, bool pasta = false) {
  int r;
  do r = pasta ? ::fsync(fd) : ::fdatasync(fd);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

// The threads that flush files for the system environment together with the
// caller, started as a batch first needs them and kept for the next ones. One
// batch at a time; the caller waits for all of its flushes.
class TDescarregadores {
 public:
  static constexpr size_t kMaximo = 15;  // besides the caller

  static TDescarregadores& Instancia() {
    // Never destroyed: its threads wait for work until the process ends. A
    // child of fork has none of them, and the parent's locks may have been
    // taken when it forked: it starts its own.
    static TDescarregadores* d = nullptr;
    static pid_t dono = 0;
    if (!d || dono != ::getpid()) {
      auto* novo = new TDescarregadores;
      novo->anterior_ = d;  // left as it was, still reachable
      d = novo;
      dono = ::getpid();
    }
    return *d;
  }

  // The descriptors from `arquivos` on are folders.
  std::vector<char> Descarregar(std::span<const int> fds, size_t arquivos) {
    std::lock_guard<std::mutex> vez(vez_);
    std::vector<char> ok(fds.size(), 0);
    if (fds.size() > 1) {
      // Every file's write-back under way before the first flush waits.
      for (size_t i = 0; i < arquivos; ++i) ::sync_file_range(fds[i], 0, 0, SYNC_FILE_RANGE_WRITE);
      {
        std::lock_guard<std::mutex> l(m_);
        fds_ = fds;
        arquivos_ = arquivos;
        ok_ = ok.data();
        proximo_ = 0;
        restantes_ = fds.size();
        ++lote_;
        const size_t ajudantes = std::min(fds.size() - 1, kMaximo);
        while (threads_ < ajudantes && Iniciar()) {
        }
      }
      trabalho_.notify_all();
    } else {
      std::lock_guard<std::mutex> l(m_);
      fds_ = fds;
      arquivos_ = arquivos;
      ok_ = ok.data();
      proximo_ = 0;
      restantes_ = fds.size();
    }
    Trabalhar();
    std::unique_lock<std::mutex> l(m_);
    pronto_.wait(l, [this] { return restantes_ == 0; });
    fds_ = {};
    ok_ = nullptr;
    return ok;
  }

 private:
  TDescarregadores() = default;

  // Flushes the batch's next file until none is left.
  void Trabalhar() {
    for (;;) {
      int fd;
      size_t i;
      {
        std::lock_guard<std::mutex> l(m_);
        if (proximo_ >= fds_.size()) return;
        i = proximo_++;
        fd = fds_[i];
      }
      const bool feito = descarregar(fd, i >= arquivos_);
      std::lock_guard<std::mutex> l(m_);
      ok_[i] = feito ? 1 : 0;
      if (--restantes_ == 0) pronto_.notify_all();
    }
  }

  void Laco() {
    uint64_t visto = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> l(m_);
        trabalho_.wait(l, [&] { return lote_ != visto; });
        visto = lote_;
      }
      Trabalhar();
    }
  }

  // Under m_. A thread that cannot start leaves its share to the others.
  bool Iniciar() {
    // Signals stay with the program's own threads (a service waits for its
    // stop on a descriptor, with the signal blocked).
    sigset_t todos, antes;
    sigfillset(&todos);
    pthread_sigmask(SIG_SETMASK, &todos, &antes);
    bool ok = true;
    try {
      std::thread(&TDescarregadores::Laco, this).detach();
      ++threads_;
    } catch (...) {
      ok = false;
    }
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    return ok;
  }

  std::mutex vez_;
  std::mutex m_;
  std::condition_variable trabalho_;
  std::condition_variable pronto_;
  std::span<const int> fds_;
  size_t arquivos_ = 0;
  char* ok_ = nullptr;
  size_t proximo_ = 0;
  size_t restantes_ = 0;
  uint64_t lote_ = 0;
  size_t threads_ = 0;
  TDescarregadores* anterior_ = nullptr;
};

}  // namespace

TDataHora TAmbienteSistema::Agora() const {
  if (relogio_) return relogio_->Agora();
  auto agora = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(agora);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

int64_t TAmbiente::AgoraEmNanossegundos() const {
  const TDataHora d = Agora();
  std::tm tm{};
  tm.tm_year = d.ano - 1900;
  tm.tm_mon = d.mes - 1;
  tm.tm_mday = d.dia;
  tm.tm_hour = d.hora;
  tm.tm_min = d.minuto;
  tm.tm_sec = d.segundo;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return static_cast<int64_t>(t) * 1000000000 + static_cast<int64_t>(d.milissegundo) * 1000000;
}

int64_t TAmbienteSistema::AgoraEmNanossegundos() const {
  if (relogio_) return TAmbiente::AgoraEmNanossegundos();
  struct timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void TAmbienteSistema::Dormir(int milissegundos) {
  if (sono_) {
    sono_->Dormir(milissegundos);
    return;
  }
  if (milissegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

namespace {

std::string lerIdentificadorInicializacao() {
  int fd;
  do fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::string();
  char texto[64];
  ssize_t n;
  do n = ::read(fd, texto, sizeof texto);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return std::string();
  std::string id(texto, static_cast<size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

}  // namespace

std::string TAmbiente::IdentificadorInicializacao() const {
  // The host's run does not change while the process lives: read until it
  // reads once (every append and journal asks for it).
  static std::mutex trava;
  static auto* lido = new std::string;  // never destroyed: read up to the process's end
  std::lock_guard<std::mutex> guarda(trava);
  if (lido->empty()) *lido = lerIdentificadorInicializacao();
  return *lido;
}

namespace {

// What a link of /proc names. A file or folder replaced or removed since it
// was opened (install, mv of a new build, a package manager) is named with
// " (deleted)" after its path: the suffix goes, unless what stands at the
// whole text is the link's own (a file truly called so).
std::string lerLigacaoProc(const std::string& ligacao) {
  std::vector<char> buf(PATH_MAX + 1);
  const ssize_t n = ::readlink(ligacao.c_str(), buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  std::string texto(buf.data(), static_cast<size_t>(n));
  static constexpr std::string_view kRemovido = " (deleted)";
  if (!texto.ends_with(kRemovido)) return texto;
  struct stat nomeado, proprio;
  if (::stat(texto.c_str(), &nomeado) == 0 && ::stat(ligacao.c_str(), &proprio) == 0 &&
      nomeado.st_dev == proprio.st_dev && nomeado.st_ino == proprio.st_ino)
    return texto;
  texto.resize(texto.size() - kRemovido.size());
  return texto;
}

// The program file's path as the kernel names it.
std::string lerCaminhoExecutavel() { return lerLigacaoProc("/proc/self/exe"); }

// Read once, as the program starts: the program keeps the name it had (and
// so its log's), whatever happens to its file while it runs (a new build
// renamed over it, the old one moved aside).
const std::string& caminhoExecutavelInicial() {
  static const std::string caminho = lerCaminhoExecutavel();
  return caminho;
}

// The folder the program started in, held from the start: its handle names
// it wherever it is moved, whatever becomes of the program's file (moved into
// another folder, a new build put in its place). -1 when it could not be
// opened.
int pastaInicial() {
  static const int fd = [] {
    const std::string& caminho = caminhoExecutavelInicial();
    const size_t barra = caminho.rfind('/');
    if (barra == std::string::npos) return -1;
    const std::string pasta = barra == 0 ? std::string("/") : caminho.substr(0, barra);
    int d;
    do d = ::open(pasta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (d < 0 && errno == EINTR);
    return d;
  }();
  return fd;
}
[[maybe_unused]] const int abertaNoInicio = pastaInicial();

// Where the held folder is now; empty when it cannot be told.
std::string lerPastaInicial() {
  const int fd = pastaInicial();
  if (fd < 0) return std::string();
  std::string pasta = lerLigacaoProc("/proc/self/fd/" + std::to_string(fd));
  if (pasta.empty() || pasta[0] != '/') return std::string();
  if (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
  return pasta;
}

}  // namespace

std::string TAmbienteSistema::CaminhoExecutavel() const {
  if (!caminho_.empty()) return caminho_;
  // The installation is the folder the program started in, where it is now
  // (an installation moved while it runs is followed, as its open files are),
  // under the name the program started with.
  const std::string& inicial = caminhoExecutavelInicial();
  const size_t barraInicial = inicial.rfind('/');
  if (barraInicial == std::string::npos) return inicial;
  const std::string pasta = lerPastaInicial();
  if (pasta.empty()) return inicial;
  return (pasta == "/" ? std::string() : pasta) + "/" + inicial.substr(barraInicial + 1);
}

int TAmbienteSistema::NumeroProcessadores() const {
  if (processadores_ > 0) return processadores_;
  long n = sysconf(_SC_NPROCESSORS_CONF);
  return n > 0 ? static_cast<int>(n) : 1;
}

bool TAmbienteSistema::RestringirAfinidade(int k) {
  ultimaAfinidade_ = k;
  if (k <= 0 || k > CPU_SETSIZE) return false;
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  for (int i = 0; i < k; ++i) CPU_SET(i, &conjunto);
  if (processadores_ > 0) return true;  // a simulated host changes nothing real
  if (sched_setaffinity(0, sizeof conjunto, &conjunto) != 0) return false;
  afinidadePropria_ = k;
  return true;
}

int TAmbienteSistema::AfinidadeDoHost() const {
  if (processadores_ > 0) return 0;
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) != 0 || online <= 0) return 0;
  const int permitidos = CPU_COUNT(&conjunto);
  // The mask this process set itself is not the host's.
  cpu_set_t proprio;
  CPU_ZERO(&proprio);
  for (int i = 0; i < afinidadePropria_; ++i) CPU_SET(i, &proprio);
  if (afinidadePropria_ > 0 && CPU_EQUAL(&conjunto, &proprio)) return 0;
  return permitidos > 0 && permitidos < online ? permitidos : 0;
}

void TAmbienteSistema::ProcessarPendentes() {
  if (pendentes_) pendentes_();
}

bool TAmbienteSistema::PararServico() {
  if (!parar_) return false;
  parar_();
  return true;
}

bool TAmbienteSistema::SincronizarDados(int fd) { return descarregar(fd); }

int64_t TAmbienteSistema::EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) {
  const int n = static_cast<int>(std::min<size_t>(partes.size(), IOV_MAX));
  ssize_t escritos;
  do escritos = posicao < 0 ? ::writev(fd, partes.data(), n) : ::pwritev(fd, partes.data(), n, static_cast<off_t>(posicao));
  while (escritos < 0 && errno == EINTR);
  return escritos;
}

std::vector<bool> TAmbienteSistema::SincronizarDadosDe(std::span<const int> fds, size_t pastas) {
  const std::vector<char> ok = TDescarregadores::Instancia().Descarregar(fds, fds.size() - std::min(pastas, fds.size()));
  return std::vector<bool>(ok.begin(), ok.end());
}

TAmbienteSistema& ambienteSistema() {
  static TAmbienteSistema sistema;
  return sistema;
}

TAmbiente& ambiente() { return atual ? *atual : ambienteSistema(); }

void definirAmbiente(TAmbiente* novo) { atual = novo; }

