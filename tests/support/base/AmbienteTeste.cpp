#include "AmbienteTeste.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

AmbienteTeste::AmbienteTeste(TDataHora m) : momento(m), anterior_(&ambiente()) { definirAmbiente(this); }

AmbienteTeste::~AmbienteTeste() {
  definirAmbiente(anterior_ == &ambienteSistema() ? nullptr : anterior_);
}

bool AmbienteTeste::RestringirAfinidade(int k) {
  afinidades.push_back(k);
  return k > 0 && k <= processadores;
}

bool AmbienteTeste::PararServico() {
  ++paradas;
  return pararInstalado;
}

int AmbienteTeste::AbrirArquivo(const std::string& caminho, int flags, int modo) {
  struct stat st {};
  if ((flags & O_CREAT) && (falhas.filtro.empty() || caminho.find(falhas.filtro) != std::string::npos) &&
      ::stat(caminho.c_str(), &st) != 0 && ++criacoes == falhas.falharNaCriacao) {
    errno = falhas.erro;
    return -1;
  }
  int fd = TAmbiente::AbrirArquivo(caminho, flags, modo);
  if (fd >= 0) caminhos_[fd] = caminho;
  return fd;
}

int AmbienteTeste::FecharArquivo(int fd) {
  caminhos_.erase(fd);
  return TAmbiente::FecharArquivo(fd);
}

std::string AmbienteTeste::CaminhoDe(int fd) const {
  auto c = caminhos_.find(fd);
  return c == caminhos_.end() ? std::string() : c->second;
}

bool AmbienteTeste::Conta(int fd) const {
  return falhas.filtro.empty() || CaminhoDe(fd).find(falhas.filtro) != std::string::npos;
}

int64_t AmbienteTeste::EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) {
  if (!Conta(fd)) return TAmbiente::EscreverArquivo(fd, dados, tamanho, posicao);
  ++escritas;
  if (escritas == falhas.sairNaEscrita) {
    size_t parte = static_cast<size_t>(std::clamp<int64_t>(falhas.parteAntesDeSair, 0, static_cast<int64_t>(tamanho)));
    if (parte) TAmbiente::EscreverArquivo(fd, dados, parte, posicao);
    ::_exit(falhas.codigoSaida);
  }
  if (escritas == falhas.falharNaEscrita) {
    errno = falhas.erro;
    return -1;
  }
  if (escritas == falhas.encurtarNaEscrita && tamanho > 1) tamanho /= 2;
  // Only bytes past the end of the file take room: a full disk still lets a
  // file's own bytes be written over.
  int64_t alem = 0;
  if (falhas.bytesLivres >= 0) {
    struct stat st {};
    const int64_t inicio = posicao >= 0 ? posicao : ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &st) != 0 || inicio < 0) return -1;
    const int64_t dentro = std::clamp<int64_t>(st.st_size - inicio, 0, static_cast<int64_t>(tamanho));
    const int64_t cabe = dentro + std::min<int64_t>(static_cast<int64_t>(tamanho) - dentro, falhas.bytesLivres);
    if (cabe == 0) {
      errno = ENOSPC;
      return -1;
    }
    tamanho = static_cast<size_t>(cabe);
    alem = cabe - dentro;
  }
  int64_t n = TAmbiente::EscreverArquivo(fd, dados, tamanho, posicao);
  if (n > 0 && falhas.bytesLivres >= 0) falhas.bytesLivres -= std::min(n, alem);
  return n;
}

bool AmbienteTeste::TruncarArquivo(int fd, int64_t tamanho) {
  if (Conta(fd) && falhas.bytesLivres == 0) {
    // A full disk still lets a file shrink.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && tamanho > st.st_size) {
      errno = ENOSPC;
      return false;
    }
  }
  return TAmbiente::TruncarArquivo(fd, tamanho);
}

bool AmbienteTeste::SincronizarArquivo(int fd) {
  if (Conta(fd) && (++sincronizacoes == falhas.falharNaSincronizacao || falhas.sincronizacoesFalham)) {
    errno = falhas.erro;
    return false;
  }
  return falhas.semSincronizar || TAmbiente::SincronizarArquivo(fd);
}
