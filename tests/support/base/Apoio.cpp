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

void gravarArquivo(const std::filesystem::path& caminho, const std::string& conteudo) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out << conteudo;
}
