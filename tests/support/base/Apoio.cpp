/*
 * Gives the tests their scratch folders, a fixed clock, a watchdog and whole-file helpers. The
 * guards act in constructor and destructor, so their scope decides how long the folder, clock or
 * alarm lasts. The folder pictures are maps from file name to bytes, taken before and after a step
 * and then compared by name.
 */
#include "Ambiente1.h"
#include "Apoio.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "Arquivos1.h"

namespace {

// Runs as a signal handler, hence bare write and _exit, which are allowed there. No destructor
// runs, so temporary folders stay behind.
void alarmeEsgotado(int) {
  static const char texto[] = "Alarme: o teste ficou bloqueado além do tempo dado.\n";
  if (::write(STDERR_FILENO, texto, sizeof texto - 1) < 0) {
    // nothing more to say
  }
  _exit(124);
}

}  // namespace

// A process has a single alarm: a second Alarme alive at once would replace the first one's time,
// and the end of either disarms both.
Alarme::Alarme(unsigned segundos) {
  ::signal(SIGALRM, alarmeEsgotado);
  ::alarm(segundos);
}

Alarme::~Alarme() { ::alarm(0); }

PastaTemporaria::PastaTemporaria() {
  std::random_device rd;
  for (;;) {
    auto nome = "vorx-teste-" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    caminho_ = std::filesystem::temp_directory_path() / nome;
    // create_directory returns false when the name already exists, and the loop then draws
    // another; other failures throw.
    if (std::filesystem::create_directory(caminho_)) break;
  }
}

PastaTemporaria::~PastaTemporaria() {
  std::error_code ec;
  std::filesystem::remove_all(caminho_, ec);
}

RelogioFixo::RelogioFixo(TDataHora momento) : momento_(momento) { ambienteSistema().SetRelogio(this); }
RelogioFixo::~RelogioFixo() { ambienteSistema().SetRelogio(nullptr); }

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string lerArquivo(const std::filesystem::path& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void passarRelogioArquivos(const std::filesystem::path& pasta) {
  int64_t ultimo = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(pasta)) {
    TEstadoArquivo e;
    if (estadoArquivo(f.path().string(), e)) ultimo = std::max({ultimo, e.modificado, e.alterado});
  }
  // Waits for the clock to go strictly past the newest stamp plus one tick: with a stamp of 1000
  // and a tick of 4, it goes on at 1005.
  while (relogioArquivos() <= ultimo + resolucaoRelogioArquivos())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace {
// The word a kept booking leaves in its company folder is the service's, no table.
bool palavraDoServico(const std::string& nome) {
  return nome.rfind("VORXDIARIO.", 0) == 0 && nome.size() > 8 && nome.compare(nome.size() - 8, 8, ".mantida") == 0;
}
}  // namespace

std::map<std::string, std::string> retratoPasta(const std::filesystem::path& pasta, const std::string& exceto) {
  std::map<std::string, std::string> r;
  std::error_code erro;  // a link to itself is no regular file, and no failure
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    if (e.is_regular_file(erro) && e.path().filename() != exceto && !palavraDoServico(e.path().filename().string()))
      r[e.path().filename().string()] = lerArquivo(e.path());
  return r;
}

// With a = {x:1, y:2} and b = {x:1, y:3, z:4} the result is "y +z "; equal pictures give an empty
// string.
std::string diferencas(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string d;
  for (const auto& [nome, bytes] : a)
    if (!b.count(nome) || b.at(nome) != bytes) d += nome + " ";
  for (const auto& [nome, bytes] : b)
    if (!a.count(nome)) d += "+" + nome + " ";
  return d;
}

std::vector<std::vector<uint8_t>> registrosVivos(const std::filesystem::path& arquivo, size_t tamanho) {
  const std::string d = std::filesystem::exists(arquivo) ? lerArquivo(arquivo) : std::string();
  std::vector<std::vector<uint8_t>> r;
  // An incomplete record at the end is skipped: 25 bytes with a size of 10 give the records at 0
  // and 10.
  for (size_t p = 0; p + tamanho <= d.size(); p += tamanho)
    if (d[p + 1] == 0)
      r.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(p), d.begin() + static_cast<std::ptrdiff_t>(p + tamanho));
  return r;
}

void gravarArquivo(const std::filesystem::path& caminho, const std::string& conteudo) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out << conteudo;
}

void envelhecerArquivo(const std::filesystem::path& caminho) {
  static std::atomic<int64_t> segundos{1577836800};  // 2020-01-01 00:00:00 UTC
  const struct timespec t{static_cast<time_t>(segundos++), 0};
  const struct timespec tempos[2] = {t, t};
  ::utimensat(AT_FDCWD, caminho.c_str(), tempos, 0);
}
