#include "Ambiente1.h"
#include "Apoio.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

PastaTemporaria::PastaTemporaria() {
  std::random_device rd;
  for (;;) {
    auto nome = "vorx-teste-" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    caminho_ = std::filesystem::temp_directory_path() / nome;
    if (std::filesystem::create_directory(caminho_)) break;
  }
}

PastaTemporaria::~PastaTemporaria() {
  std::error_code ec;
  std::filesystem::remove_all(caminho_, ec);
}

RelogioFixo::RelogioFixo(TDataHora momento) : momento_(momento) { ambienteSistema().SetRelogio(this); }
RelogioFixo::~RelogioFixo() { ambienteSistema().SetRelogio(nullptr); }

std::string lerArquivo(const std::filesystem::path& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> retratoPasta(const std::filesystem::path& pasta, const std::string& exceto) {
  std::map<std::string, std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    if (e.is_regular_file() && e.path().filename() != exceto) r[e.path().filename().string()] = lerArquivo(e.path());
  return r;
}

std::vector<std::vector<uint8_t>> registrosVivos(const std::filesystem::path& arquivo, size_t tamanho) {
  const std::string d = std::filesystem::exists(arquivo) ? lerArquivo(arquivo) : std::string();
  std::vector<std::vector<uint8_t>> r;
  for (size_t p = 0; p + tamanho <= d.size(); p += tamanho)
    if (d[p + 1] == 0)
      r.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(p), d.begin() + static_cast<std::ptrdiff_t>(p + tamanho));
  return r;
}

void gravarArquivo(const std::filesystem::path& caminho, const std::string& conteudo) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out << conteudo;
}
