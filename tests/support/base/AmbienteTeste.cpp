/*
 * Stands in for the program's environment while an instance lives, passing file calls on to
 * TAmbiente but failing, shortening or ending the process at the points set in falhas. Calls are
 * counted as they pass, and most faults hit when a count equals the chosen number. Alongside, it
 * records which names, bytes and moves have not been flushed yet, and Duravel and NaoDuraveis
 * answer from that record. Filters go by path, and caminhos_ supplies the path of a descriptor, so
 * files must be opened and closed through this object.
 */
#include "AmbienteTeste.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

// The current environment is saved before this one replaces it, so instances can nest; they must
// end in reverse order, as each puts back the one it found.
AmbienteTeste::AmbienteTeste(TDataHora m) : momento(m), anterior_(&ambiente()) { definirAmbiente(this); }

AmbienteTeste::~AmbienteTeste() {
  definirAmbiente(anterior_ == &ambienteSistema() ? nullptr : anterior_);
}

// The request is recorded even when refused, and the process's real affinity is left alone.
bool AmbienteTeste::RestringirAfinidade(int k) {
  afinidades.push_back(k);
  return k > 0 && k <= processadores;
}

bool AmbienteTeste::PararServico() {
  ++paradas;
  return pararInstalado;
}

namespace {

std::string semBarraFinal(std::string caminho) {
  while (caminho.size() > 1 && caminho.back() == '/') caminho.pop_back();
  return caminho;
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".". Keeping the bar in the substr is
// what stops the root from becoming empty.
std::string pastaDoNome(const std::string& caminho) {
  const size_t barra = caminho.rfind('/');
  return barra == std::string::npos ? std::string(".") : semBarraFinal(caminho.substr(0, barra + 1));
}

}  // namespace

// A plain text prefix: "/a" covers "/ab" as well as "/a/b".
bool AmbienteTeste::SomenteLeitura(const std::string& caminho) const {
  if (falhas.somenteLeitura.empty() || caminho.rfind(falhas.somenteLeitura, 0) != 0) return false;
  errno = EROFS;
  return true;
}

int AmbienteTeste::AbrirArquivo(const std::string& caminho, int flags, int modo) {
  struct stat st {};
  // Must be asked before the open, which may create the file. lstat does not follow links, so a
  // dangling link counts as existing.
  const bool existia = ::lstat(caminho.c_str(), &st) == 0;
  // With legivelAte at 0 or more the open succeeds, and LerArquivo fails from that offset on
  // instead.
  if (!falhas.ilegivel.empty() && caminho.find(falhas.ilegivel) != std::string::npos && falhas.legivelAte < 0) {
    errno = EACCES;
    return -1;
  }
  // Known by device and inode, so the refusal follows the file through a rename.
  if (existia && falhas.deOutraConta.count({st.st_dev, st.st_ino})) {
    errno = EACCES;
    return -1;
  }
  if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) && SomenteLeitura(caminho)) return -1;
  // The increment stands last so that it counts just the opens that would create a matching file.
  // Failing before the real open leaves nothing on the disk.
  if ((flags & O_CREAT) && (falhas.filtro.empty() || caminho.find(falhas.filtro) != std::string::npos) &&
      !existia && ++criacoes == falhas.falharNaCriacao) {
    errno = falhas.erro;
    return -1;
  }
  int fd = TAmbiente::AbrirArquivo(caminho, flags, modo);
  if (fd >= 0) {
    caminhos_[fd] = caminho;
    if (!existia) nomesPendentes_.insert(caminho);
    // Truncating a file that was already empty changes no bytes, so nothing is pending.
    if ((flags & O_TRUNC) && existia && st.st_size > 0) dadosPendentes_.insert(caminho);
  }
  return fd;
}

void AmbienteTeste::DeOutraConta(const std::string& caminho) {
  struct stat st {};
  if (::lstat(caminho.c_str(), &st) == 0) falhas.deOutraConta.insert({st.st_dev, st.st_ino});
}

int AmbienteTeste::FecharArquivo(int fd) {
  // Forgotten before the close, since the system may give the same number to the next file opened.
  caminhos_.erase(fd);
  return TAmbiente::FecharArquivo(fd);
}

// With legivelAte 4096, a read of 100 bytes at 4046 gets at most 50, and one at 4096 fails with
// EIO. Reads without a position pass untouched.
int64_t AmbienteTeste::LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) {
  if (falhas.legivelAte < 0 || posicao < 0 || falhas.ilegivel.empty() ||
      CaminhoDe(fd).find(falhas.ilegivel) == std::string::npos)
    return TAmbiente::LerArquivo(fd, destino, tamanho, posicao);
  if (posicao >= falhas.legivelAte) {
    errno = EIO;
    return -1;
  }
  // A bad block: what lies before it reads.
  return TAmbiente::LerArquivo(fd, destino, std::min<size_t>(tamanho, static_cast<size_t>(falhas.legivelAte - posicao)),
                               posicao);
}

// An unknown descriptor gives an empty path, which matches no filter that has text.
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
    // The write is torn: at most this many bytes reach the file. _exit then ends the process
    // without destructors or buffer flushes, as a crash would.
    size_t parte = static_cast<size_t>(std::clamp<int64_t>(falhas.parteAntesDeSair, 0, static_cast<int64_t>(tamanho)));
    if (parte) TAmbiente::EscreverArquivo(fd, dados, parte, posicao);
    ::_exit(falhas.codigoSaida);
  }
  if (escritas == falhas.falharNaEscrita) {
    errno = falhas.erro;
    return -1;
  }
  // One byte is left whole, as half of it would be a write of nothing.
  if (escritas == falhas.encurtarNaEscrita && tamanho > 1) tamanho /= 2;
  // Only bytes past the end of the file take room: a full disk still lets a
  // file's own bytes be written over.
  int64_t alem = 0;
  if (falhas.bytesLivres >= 0) {
    struct stat st {};
    const int64_t inicio = posicao >= 0 ? posicao : ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &st) != 0 || inicio < 0) return -1;
    // In a file of 100 bytes with 10 free, a write of 50 at 80 has 20 inside and room for 10
    // beyond: 30 bytes go out and the free count drops to 0. A further write at 110 fails with
    // ENOSPC. A negative bytesLivres means no limit.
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
  if (n > 0) dadosPendentes_.insert(CaminhoDe(fd));
  if (n > 0 && falhas.bytesLivres >= 0) falhas.bytesLivres -= std::min(n, alem);
  return n;
}

bool AmbienteTeste::TruncarArquivo(int fd, int64_t tamanho) {
  // Marked before the outcome is known, so even a refused call leaves the file pending until its
  // next flush.
  dadosPendentes_.insert(CaminhoDe(fd));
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

// A batch adds one to descargasSeguidas however many descriptors it holds, because
// SincronizarArquivo leaves that count alone while emLote_ is set.
std::vector<bool> AmbienteTeste::SincronizarDadosDe(std::span<const int> fds, size_t pastas) {
  ++descargasSeguidas;
  emLote_ = true;
  std::vector<bool> ok = TAmbiente::SincronizarDadosDe(fds, pastas);
  emLote_ = false;
  return ok;
}

bool AmbienteTeste::SincronizarArquivo(int fd) {
  if (!emLote_) ++descargasSeguidas;
  // The count moves before sincronizacoesFalham is looked at, so it also advances while every
  // matching flush fails.
  if (Conta(fd) && (++sincronizacoes == falhas.falharNaSincronizacao || falhas.sincronizacoesFalham)) {
    errno = falhas.erro;
    return false;
  }
  // With semSincronizar the real flush is skipped, yet the record below is updated as if it had
  // been made.
  const bool ok = falhas.semSincronizar || TAmbiente::SincronizarArquivo(fd);
  if (!ok) return false;
  const std::string caminho = CaminhoDe(fd);
  struct stat st {};
  // Flushing a folder settles the names created, removed or moved in it; flushing a file settles
  // its bytes alone. A new file needs both to be durable.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    const std::string pasta = semBarraFinal(caminho);
    pastasDescarregadas.push_back(pasta);
    for (auto it = nomesPendentes_.begin(); it != nomesPendentes_.end();)
      it = pastaDoNome(*it) == pasta ? nomesPendentes_.erase(it) : std::next(it);
    std::erase_if(movimentosPendentes_, [&](const auto& m) {
      return pastaDoNome(m.first) == pasta || pastaDoNome(m.second) == pasta;
    });
  } else {
    dadosPendentes_.erase(caminho);
  }
  return true;
}

bool AmbienteTeste::ReservarArquivo(int fd, int64_t tamanho) {
  dadosPendentes_.insert(CaminhoDe(fd));
  // The room taken comes out of the disk's free bytes; without enough, the file stays as it was.
  int64_t cresce = 0;
  if (falhas.bytesLivres >= 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    cresce = std::max<int64_t>(tamanho - st.st_size, 0);
    if (cresce > falhas.bytesLivres) {
      errno = ENOSPC;
      return false;
    }
  }
  const bool ok = TAmbiente::ReservarArquivo(fd, tamanho);
  // Without a limit cresce is still 0, so the negative mark is kept.
  if (ok) falhas.bytesLivres -= cresce;
  return ok;
}

bool AmbienteTeste::CriarPasta(const std::string& caminho) {
  if (SomenteLeitura(caminho)) return false;
  return TAmbiente::CriarPasta(caminho);
}

bool AmbienteTeste::RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) {
  if (SomenteLeitura(origem) || SomenteLeitura(destino)) return false;
  // Once set, this fails all later renames, including those that filtroMover would not match.
  if (movimentosFalham_) {
    errno = falhas.erro;
    return false;
  }
  if (falhas.filtroMover.empty() || origem.find(falhas.filtroMover) != std::string::npos ||
      destino.find(falhas.filtroMover) != std::string::npos) {
    ++movimentos;
    // Leaves before the real rename, so the file is still under its old name.
    if (movimentos == falhas.sairNoMover) ::_exit(falhas.codigoSaida);
    if (movimentos == falhas.falharNoMover) {
      movimentosFalham_ = falhas.moverFalhaDepois;
      errno = falhas.erro;
      return false;
    }
  }
  if (!TAmbiente::RenomearArquivo(origem, destino, substituir)) return false;
  movimentosPendentes_.emplace_back(origem, destino);
  // The bytes go with the file.
  if (dadosPendentes_.erase(origem))
    dadosPendentes_.insert(destino);
  else
    dadosPendentes_.erase(destino);
  // Open descriptors follow the file, so later writes and flushes are recorded under the new name.
  for (auto& [fd, caminho] : caminhos_)
    if (caminho == origem) caminho = destino;
  return true;
}

bool AmbienteTeste::RemoverArquivo(const std::string& caminho) {
  if (SomenteLeitura(caminho)) return false;
  struct stat st {};
  // The identity has to be read while the name exists. With other hard links left the file lives
  // on, and its entry is kept.
  const bool existia = ::lstat(caminho.c_str(), &st) == 0;
  if (!TAmbiente::RemoverArquivo(caminho)) return false;
  // Gone: its identity may come back as a new file's.
  if (existia && st.st_nlink <= 1) falhas.deOutraConta.erase({st.st_dev, st.st_ino});
  // The removal itself is a change of name, pending until the folder is flushed.
  nomesPendentes_.insert(caminho);
  dadosPendentes_.erase(caminho);
  return true;
}

// Paths the record does not hold count as durable, including files that were never touched through
// this object.
bool AmbienteTeste::Duravel(const std::string& caminho) const {
  return !dadosPendentes_.count(caminho) && NomeDuravel(caminho);
}

bool AmbienteTeste::NomeDuravel(const std::string& caminho) const {
  if (nomesPendentes_.count(caminho)) return false;
  return std::none_of(movimentosPendentes_.begin(), movimentosPendentes_.end(),
                      [&](const auto& m) { return m.first == caminho || m.second == caminho; });
}

// The set sorts the paths and drops repeats. Both ends of an unflushed move are listed, and
// removed files too, so a path returned may no longer exist.
std::vector<std::string> AmbienteTeste::NaoDuraveis(const std::string& prefixo) const {
  std::set<std::string> todos;
  auto juntar = [&](const std::string& c) {
    if (c.rfind(prefixo, 0) == 0) todos.insert(c);
  };
  for (const auto* conjunto : {&nomesPendentes_, &dadosPendentes_})
    for (const std::string& c : *conjunto) juntar(c);
  for (const auto& [origem, destino] : movimentosPendentes_) {
    juntar(origem);
    juntar(destino);
  }
  return {todos.begin(), todos.end()};
}
