#include "Arquivos1.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "Ambiente1.h"
#include "Diario1.h"
#include "DiarioRetido1.h"
#include "TextoAnsi1.h"

// ---- the host's file calls, as the environment makes them ----

int TAmbiente::AbrirArquivo(const std::string& caminho, int flags, int modo) {
  int fd;
  do fd = ::open(caminho.c_str(), flags, modo);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int TAmbiente::FecharArquivo(int fd) { return ::close(fd); }

int64_t TAmbiente::LerArquivo(int fd, void* destino, size_t tamanho, int64_t posicao) {
  ssize_t n;
  do n = posicao < 0 ? ::read(fd, destino, tamanho) : ::pread(fd, destino, tamanho, static_cast<off_t>(posicao));
  while (n < 0 && errno == EINTR);
  return n;
}

int64_t TAmbiente::EscreverArquivo(int fd, const void* dados, size_t tamanho, int64_t posicao) {
  ssize_t n;
  do n = posicao < 0 ? ::write(fd, dados, tamanho) : ::pwrite(fd, dados, tamanho, static_cast<off_t>(posicao));
  while (n < 0 && errno == EINTR);
  return n;
}

int64_t TAmbiente::EscreverPartes(int fd, std::span<const iovec> partes, int64_t posicao) {
  std::string juntas;
  for (const iovec& p : partes) juntas.append(static_cast<const char*>(p.iov_base), p.iov_len);
  return EscreverArquivo(fd, juntas.data(), juntas.size(), posicao);
}

bool TAmbiente::TruncarArquivo(int fd, int64_t tamanho) {
  if (tamanho < 0) {
    errno = EINVAL;
    return false;
  }
  return ::ftruncate(fd, static_cast<off_t>(tamanho)) == 0;
}

bool TAmbiente::ReservarArquivo(int fd, int64_t tamanho) {
  if (tamanho < 0) {
    errno = EINVAL;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  // Zeros written rather than fallocate's blocks: those are marked unwritten,
  // so each later write into them changes the file's block map, which that
  // write's flush must then write as well.
  static const char zeros[64 << 10] = {};
  for (off_t p = st.st_size; p < tamanho;) {
    const auto parte = static_cast<size_t>(std::min<int64_t>(tamanho - p, sizeof zeros));
    const ssize_t n = ::pwrite(fd, zeros, parte, p);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int erro = n < 0 ? errno : ENOSPC;
      if (::ftruncate(fd, st.st_size) != 0) {
        // the size stays longer: zeros, which end a journal's entries as before
      }
      errno = erro;
      return false;
    }
    p += n;
  }
  return true;
}

bool TAmbiente::SincronizarArquivo(int fd) { return ::fsync(fd) == 0; }

bool TAmbiente::SincronizarDados(int fd) { return SincronizarArquivo(fd); }

std::vector<bool> TAmbiente::SincronizarDadosDe(std::span<const int> fds, size_t pastas) {
  std::vector<bool> ok;
  ok.reserve(fds.size());
  const size_t arquivos = fds.size() - std::min(pastas, fds.size());
  for (size_t i = 0; i < fds.size(); ++i) ok.push_back(i < arquivos ? SincronizarDados(fds[i]) : SincronizarArquivo(fds[i]));
  return ok;
}

bool TAmbiente::RenomearArquivo(const std::string& origem, const std::string& destino, bool substituir) {
  if (substituir) return ::rename(origem.c_str(), destino.c_str()) == 0;
  if (::renameat2(AT_FDCWD, origem.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename (a network share): the target looked at first.
  struct stat st;
  if (::lstat(destino.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(origem.c_str(), destino.c_str()) == 0;
}

bool TAmbiente::CriarPasta(const std::string& caminho) { return ::mkdir(caminho.c_str(), 0777) == 0; }

bool TAmbiente::RemoverArquivo(const std::string& caminho) { return ::unlink(caminho.c_str()) == 0; }

std::string textoErro(int erro) {
  if (erro == kErroNaoRegular) return std::to_string(erro) + " (não é um arquivo comum)";
  return std::to_string(erro) + " (" + std::strerror(erro) + ")";
}

bool escreverTudo(int fd, const std::string& dados) {
  size_t feito = 0;
  while (feito < dados.size()) {
    int64_t n = ambiente().EscreverArquivo(fd, dados.data() + feito, dados.size() - feito, -1);
    if (n <= 0) return false;
    feito += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// The share marks: one byte each, far past any data, so that they never touch
// the bytes other programs lock for their own records.
constexpr off_t kBaseMarcas = std::numeric_limits<off_t>::max() - 64;
constexpr off_t kMarcaLeitura = kBaseMarcas + 0;       // the handle reads
constexpr off_t kMarcaEscrita = kBaseMarcas + 1;       // the handle writes
constexpr off_t kMarcaNegaLeitura = kBaseMarcas + 2;   // the handle denies reading
constexpr off_t kMarcaNegaEscrita = kBaseMarcas + 3;   // the handle denies writing

// The marks of a set (bit i: the mark at kBaseMarcas + i) as runs of
// neighbouring marks, each [first, count): one lock call per run.
template <class F>
bool porTrechos(unsigned marcas, F&& f) {
  for (unsigned i = 0; i < 4;) {
    if (!(marcas & (1u << i))) {
      ++i;
      continue;
    }
    unsigned j = i;
    while (j < 4 && (marcas & (1u << j))) ++j;
    if (!f(kBaseMarcas + static_cast<off_t>(i), static_cast<off_t>(j - i))) return false;
    i = j;
  }
  return true;
}

bool marcar(int fd, unsigned marcas) {
  return porTrechos(marcas, [fd](off_t inicio, off_t tamanho) {
    struct flock l{};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = inicio;
    l.l_len = tamanho;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
  });
}

// The first mark that another open file description holds over the bytes
// [inicio, inicio + tamanho), or -1 when none does.
int marcaAlheia(int fd, off_t inicio, off_t tamanho, bool& falhou) {
  struct flock l{};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = inicio;
  l.l_len = tamanho;
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) {
    falhou = true;
    return -1;
  }
  if (l.l_type == F_UNLCK) return -1;
  return static_cast<int>(std::max(l.l_start, inicio) - kBaseMarcas);
}

// Whether another open file description holds any of the marks.
bool marcadoPorOutro(int fd, unsigned marcas, bool& falhou) {
  if (marcas == 0) return false;
  // Marks apart: one look over the span from the first to the last first. No
  // lock there is the common answer; one held on a mark not asked about only
  // sends the look to each run.
  const int primeira = std::countr_zero(marcas);
  const int ultima = std::bit_width(marcas) - 1;
  if (marcas != ((2u << ultima) - (1u << primeira))) {
    const int achada = marcaAlheia(fd, kBaseMarcas + primeira, ultima - primeira + 1, falhou);
    if (falhou) return false;
    if (achada < 0) return false;
    if (achada < 32 && (marcas & (1u << achada))) return true;
  }
  bool marcado = false;
  porTrechos(marcas, [&](off_t inicio, off_t tamanho) {
    marcado = marcaAlheia(fd, inicio, tamanho, falhou) >= 0;
    return !falhou && !marcado;
  });
  return marcado;
}

unsigned bitMarca(off_t marca) { return 1u << static_cast<unsigned>(marca - kBaseMarcas); }

// The file is a live process's own: apart from the share marks, so that a
// holder's handles of the file keep their share modes.
constexpr off_t kMarcaPosse = kBaseMarcas + 8;

struct flock travaPosse(short tipo) {
  struct flock l{};
  l.l_type = tipo;
  l.l_whence = SEEK_SET;
  l.l_start = kMarcaPosse;
  l.l_len = 1;
  return l;
}

}  // namespace

bool travarPosse(int fd, bool compartilhada) {
  struct flock l = travaPosse(compartilhada ? F_RDLCK : F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
  if (errno == EACCES || errno == EAGAIN) errno = kErroCompartilhamento;
  return false;
}

bool possuidoPorOutro(int fd, bool& falhou) {
  falhou = false;
  struct flock l = travaPosse(F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) {
    falhou = true;
    return false;
  }
  return l.l_type != F_UNLCK;
}

TTravaProcesso::~TTravaProcesso() {
  if (fd_ >= 0) ambiente().FecharArquivo(fd_);
}

bool TTravaProcesso::Travar(const std::string& caminho) {
  if (fd_ >= 0) return true;
  TAmbiente& host = ambiente();
  const int fd = abrirProprio(caminho, O_RDWR | O_CREAT | O_CLOEXEC, 0640);
  if (fd < 0 || !travarPosse(fd)) {
    erro_ = errno;
    if (fd >= 0) host.FecharArquivo(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

TArquivoCompartilhado::~TArquivoCompartilhado() { Fechar(); }

TArquivoCompartilhado::TArquivoCompartilhado(TArquivoCompartilhado&& outro) noexcept
    : fd_(outro.fd_), posicao_(outro.posicao_), erro_(outro.erro_), le_(outro.le_), escreve_(outro.escreve_),
      reter_(outro.reter_), caminho_(std::move(outro.caminho_)) {
  outro.fd_ = -1;
}

TArquivoCompartilhado& TArquivoCompartilhado::operator=(TArquivoCompartilhado&& outro) noexcept {
  if (this != &outro) {
    Fechar();
    fd_ = outro.fd_;
    posicao_ = outro.posicao_;
    erro_ = outro.erro_;
    le_ = outro.le_;
    escreve_ = outro.escreve_;
    reter_ = outro.reter_;
    caminho_ = std::move(outro.caminho_);
    outro.fd_ = -1;
  }
  return *this;
}

bool TArquivoCompartilhado::Abrir(const std::string& caminho, TAcessoArquivo acesso,
                                  TCompartilhamento compartilhamento, bool criarSeFaltar) {
  return AbrirComo(caminho, acesso, compartilhamento, criarSeFaltar, false);
}

bool TArquivoCompartilhado::AbrirProprio(const std::string& caminho, TAcessoArquivo acesso,
                                         TCompartilhamento compartilhamento, bool criarSeFaltar) {
  return AbrirComo(caminho, acesso, compartilhamento, criarSeFaltar, true);
}

bool TArquivoCompartilhado::AbrirComo(const std::string& caminho, TAcessoArquivo acesso,
                                      TCompartilhamento compartilhamento, bool criarSeFaltar, bool proprio) {
  Fechar();
  int flags = O_CLOEXEC;
  bool le = acesso != TAcessoArquivo::Escrita;
  bool escreve = acesso != TAcessoArquivo::Leitura;
  // Read locks need a readable description: a write-only handle's reads too,
  // and the handle itself refuses to read.
  flags |= escreve ? O_RDWR : O_RDONLY;
  if (criarSeFaltar) flags |= O_CREAT;
  // A file the running booking may create: the journal learns it did not exist.
  TDiario* diario = diarioAtivo();
  if (escreve && criarSeFaltar && diario && diario->Cobre(caminho) && !diario->AntesDeCriar(caminho)) {
    erro_ = EIO;
    return false;
  }
  TAmbiente& host = ambiente();
  // A file the booking let go is still held by its journal, marks and all: taken back.
  const bool coberto = diario && diario->Cobre(caminho);
  int fd = coberto ? diario->Retomar(caminho) : -1;
  const bool retomado = fd >= 0;
  if (!retomado) fd = proprio ? abrirProprio(caminho, flags, 0664) : abrirRegular(caminho, flags, 0664);
  if (fd < 0) {
    erro_ = errno;
    return false;
  }
  bool negaLeitura = compartilhamento == TCompartilhamento::Exclusivo;
  bool negaEscrita = compartilhamento != TCompartilhamento::Livre;
  // Marks first, then the look at the others: of two handles opening at once
  // at least one sees the other. Neighbouring marks go in one call.
  const unsigned proprias = (le ? bitMarca(kMarcaLeitura) : 0) | (escreve ? bitMarca(kMarcaEscrita) : 0) |
                            (negaLeitura ? bitMarca(kMarcaNegaLeitura) : 0) |
                            (negaEscrita ? bitMarca(kMarcaNegaEscrita) : 0);
  const unsigned alheias = (le ? bitMarca(kMarcaNegaLeitura) : 0) | (escreve ? bitMarca(kMarcaNegaEscrita) : 0) |
                           (negaLeitura ? bitMarca(kMarcaLeitura) : 0) | (negaEscrita ? bitMarca(kMarcaEscrita) : 0);
  bool ok = marcar(fd, proprias);
  int erro = ok ? 0 : errno;
  if (ok) {
    bool falhou = false;
    bool conflito = marcadoPorOutro(fd, alheias, falhou);
    if (falhou) {
      ok = false;
      erro = errno;
    } else if (conflito) {
      ok = false;
      erro = kErroCompartilhamento;
    }
  }
  if (!ok) {
    if (retomado)
      diario->Reter(caminho, fd);
    else
      host.FecharArquivo(fd);  // releases the marks of this description
    erro_ = erro;
    return false;
  }
  fd_ = fd;
  posicao_ = 0;
  erro_ = 0;
  le_ = le;
  escreve_ = escreve;
  reter_ = escreve || retomado;
  caminho_ = caminho;
  return true;
}

void TArquivoCompartilhado::Fechar() {
  if (fd_ >= 0) {
    // Until the booking is kept or undone no other program may write what it changed.
    TDiario* diario = reter_ ? diarioAtivo() : nullptr;
    if (diario && diario->Cobre(caminho_))
      diario->Reter(caminho_, fd_);
    else
      ambiente().FecharArquivo(fd_);
    fd_ = -1;
  }
}

namespace {

// Reads until the size, the end of the file or a failure; at the position
// when it is not negative, else at the file position.
int64_t lerAte(int fd, void* destino, size_t tamanho, int64_t posicao, int& erro) {
  size_t feito = 0;
  auto* p = static_cast<char*>(destino);
  while (feito < tamanho) {
    int64_t n = ambiente().LerArquivo(fd, p + feito, tamanho - feito,
                                      posicao < 0 ? -1 : posicao + static_cast<int64_t>(feito));
    if (n < 0) {
      erro = errno;
      if (feito == 0) return -1;
      break;
    }
    if (n == 0) break;
    feito += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(feito);
}

}  // namespace

int64_t TArquivoCompartilhado::Ler(void* destino, size_t tamanho) {
  if (!le_ || fd_ < 0) {
    erro_ = EBADF;
    return -1;
  }
  const int64_t n = LerDe(posicao_, destino, tamanho);
  if (n > 0) posicao_ += n;
  return n;
}

TArquivoRetido* TArquivoCompartilhado::Retido() const {
  TDiario* d = diarioAtivo();
  return d && fd_ >= 0 && d->Cobre(caminho_) ? d->Retido(caminho_) : nullptr;
}

int64_t TArquivoCompartilhado::LerDe(int64_t posicao, void* destino, size_t tamanho) {
  if (const TArquivoRetido* r = Retido()) {
    const int64_t n = r->Ler(fd_, posicao, destino, tamanho);
    if (n < 0) erro_ = errno;
    return n;
  }
  return lerAte(fd_, destino, tamanho, posicao, erro_);
}

TDiario* TArquivoCompartilhado::Diario() const {
  TDiario* d = diarioAtivo();
  return d && escreve_ && fd_ >= 0 && d->Cobre(caminho_) ? d : nullptr;
}

int64_t TArquivoCompartilhado::Escrever(const void* dados, size_t tamanho) {
  if (TDiario* diario = Diario()) {
    // Held until the booking's end: the disk keeps the file as it was.
    TArquivoRetido* r = diario->Alterar(caminho_, fd_);
    if (!r || !r->Escrever(fd_, posicao_, dados, tamanho)) {
      if (r) diario->Falhou("Não foi possível ler '" + caminho_ + "' para o diário.");
      diario->Falhou("Não foi possível gravar no arquivo '" + caminho_ + "': o diário não o registrou.");
      erro_ = EIO;
      return -1;
    }
    posicao_ += static_cast<int64_t>(tamanho);
    return static_cast<int64_t>(tamanho);
  }
  size_t feito = 0;
  const auto* p = static_cast<const char*>(dados);
  while (feito < tamanho) {
    int64_t n = ambiente().EscreverArquivo(fd_, p + feito, tamanho - feito, posicao_ + static_cast<int64_t>(feito));
    if (n <= 0) {
      erro_ = n < 0 ? errno : ENOSPC;
      break;
    }
    feito += static_cast<size_t>(n);
  }
  posicao_ += static_cast<int64_t>(feito);
  if (feito == 0 && tamanho > 0) return -1;
  return static_cast<int64_t>(feito);
}

bool TArquivoCompartilhado::Anunciar(int64_t posicao, size_t tamanho) {
  TDiario* diario = Diario();
  return !diario || diario->Anunciar(caminho_, fd_, posicao, tamanho);
}

bool TArquivoCompartilhado::AnunciarRefazer(int64_t posicao, size_t tamanho, std::string_view descricao) {
  TDiario* diario = Diario();
  return !diario || diario->AnunciarRefazer(caminho_, fd_, posicao, tamanho, descricao);
}

bool TArquivoCompartilhado::Posicionar(int64_t posicao) {
  if (posicao < 0) {
    erro_ = EINVAL;
    return false;
  }
  if (fd_ < 0) {
    erro_ = EBADF;
    return false;
  }
  posicao_ = posicao;
  return true;
}

int64_t TArquivoCompartilhado::PosicionarFim() {
  if (const TArquivoRetido* r = Retido()) return posicao_ = r->Tamanho();
  // The size asked of the file each time: it is what tells another program's append.
  off_t p = ::lseek(fd_, 0, SEEK_END);
  if (p < 0) {
    erro_ = errno;
    return -1;
  }
  posicao_ = p;
  return p;
}

int64_t TArquivoCompartilhado::Posicao() {
  if (fd_ < 0) {
    erro_ = EBADF;
    return -1;
  }
  return posicao_;
}

int64_t TArquivoCompartilhado::Tamanho() {
  if (const TArquivoRetido* r = Retido()) return r->Tamanho();
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    erro_ = errno;
    return -1;
  }
  return st.st_size;
}

bool TArquivoCompartilhado::Truncar(int64_t tamanho) {
  TDiario* diario = Diario();
  if (diario && tamanho >= 0) {
    TArquivoRetido* r = diario->Alterar(caminho_, fd_);
    if (!r) {
      erro_ = EIO;
      return false;
    }
    r->Truncar(tamanho);
    return true;
  }
  if (!ambiente().TruncarArquivo(fd_, tamanho)) {
    erro_ = errno;
    return false;
  }
  return true;
}

bool TArquivoCompartilhado::Sincronizar() {
  if (Retido()) return true;  // flushed with the booking's other files at its end
  if (!ambiente().SincronizarArquivo(fd_)) {
    erro_ = errno;
    return false;
  }
  return true;
}

bool TArquivoCompartilhado::SincronizarCom(std::span<const int> outros, std::vector<bool>& feitos) {
  if (Retido()) {
    feitos = ambiente().SincronizarDadosDe(outros);
    return true;
  }
  std::vector<int> fds(outros.begin(), outros.end());
  fds.push_back(fd_);
  feitos = ambiente().SincronizarDadosDe(fds);
  const bool ok = feitos.back();
  if (!ok) erro_ = errno != 0 ? errno : EIO;
  feitos.pop_back();
  return ok;
}

int64_t TArquivoCompartilhado::LerEm(int64_t posicao, void* destino, size_t tamanho) {
  if (posicao < 0) {
    erro_ = EINVAL;
    return -1;
  }
  if (!le_ || fd_ < 0) {
    erro_ = EBADF;
    return -1;
  }
  return LerDe(posicao, destino, tamanho);
}

namespace {

void copiarEstado(const struct stat& st, TEstadoArquivo& estado) {
  estado.dispositivo = st.st_dev;
  estado.inode = st.st_ino;
  estado.tamanho = st.st_size;
  estado.modificado = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  estado.alterado = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

}  // namespace

bool TArquivoCompartilhado::Estado(TEstadoArquivo& estado) {
  if (const TArquivoRetido* r = Retido()) {
    estado = r->Estado();
    return true;
  }
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    erro_ = errno;
    estado = TEstadoArquivo{};
    return false;
  }
  copiarEstado(st, estado);
  aplicarApelido(estado);
  return true;
}

bool estadoDescritor(int fd, TEstadoArquivo& estado) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  copiarEstado(st, estado);
  return true;
}

bool estadoArquivo(const std::string& caminho, TEstadoArquivo& estado) {
  struct stat st{};
  if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    estado = TEstadoArquivo{};
    return false;
  }
  TDiario* d = diarioAtivo();
  if (const TArquivoRetido* r = d && d->Cobre(caminho) ? d->Retido(caminho) : nullptr) {
    estado = r->Estado();
    return true;
  }
  copiarEstado(st, estado);
  aplicarApelido(estado);
  return true;
}

namespace {

// Whether the descriptor's flags in /proc/<pid>/fdinfo/<fd> open it for writing.
bool descritorEscreve(int pastaInfo, const char* nome) {
  int fd;
  do fd = ::openat(pastaInfo, nome, O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  char texto[512];
  ssize_t n;
  do n = ::read(fd, texto, sizeof texto - 1);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return false;
  texto[n] = '\0';
  const char* flags = std::strstr(texto, "flags:");
  if (!flags) return false;
  unsigned long valor = 0;
  for (const char* p = flags + 6; *p; ++p) {
    if (*p == ' ' || *p == '\t') continue;
    if (*p < '0' || *p > '7') break;
    valor = valor * 8 + static_cast<unsigned long>(*p - '0');
  }
  return (valor & O_ACCMODE) == O_WRONLY || (valor & O_ACCMODE) == O_RDWR;
}

}  // namespace

std::vector<bool> abertosParaEscrita(const std::vector<TEstadoArquivo>& arquivos) {
  std::vector<bool> abertos(arquivos.size(), false);
  if (arquivos.empty()) return abertos;
  // The files looked for, by device and inode, each with its place in the answer.
  std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> procurados;
  for (size_t i = 0; i < arquivos.size(); ++i)
    if (arquivos[i].tamanho >= 0) procurados.push_back({{arquivos[i].dispositivo, arquivos[i].inode}, i});
  std::sort(procurados.begin(), procurados.end());
  DIR* processos = ::opendir("/proc");
  if (!processos) return abertos;
  while (const dirent* p = ::readdir(processos)) {
    if (p->d_name[0] < '1' || p->d_name[0] > '9') continue;
    const std::string pasta = std::string("/proc/") + p->d_name;
    DIR* descritores = ::opendir((pasta + "/fd").c_str());
    if (!descritores) continue;  // not ours to look at, or gone
    int pastaInfo = -1;
    while (const dirent* d = ::readdir(descritores)) {
      if (d->d_name[0] < '0' || d->d_name[0] > '9') continue;
      struct stat st{};
      // The link leads to the open file itself, whatever its name is now.
      if (::fstatat(::dirfd(descritores), d->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
      const std::pair<uint64_t, uint64_t> id{st.st_dev, st.st_ino};
      auto it = std::lower_bound(procurados.begin(), procurados.end(), std::make_pair(id, size_t{0}));
      if (it == procurados.end() || it->first != id) continue;
      if (pastaInfo < 0) pastaInfo = ::open((pasta + "/fdinfo").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (pastaInfo < 0 || !descritorEscreve(pastaInfo, d->d_name)) continue;
      for (; it != procurados.end() && it->first == id; ++it) abertos[it->second] = true;
    }
    if (pastaInfo >= 0) ::close(pastaInfo);
    ::closedir(descritores);
  }
  ::closedir(processos);
  return abertos;
}

int64_t relogioArquivos() {
  struct timespec t{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t resolucaoRelogioArquivos() {
  struct timespec t{};
  if (::clock_getres(CLOCK_REALTIME_COARSE, &t) != 0) return 10000000;
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

namespace {

// Pairs of changes within one tick of the coarse clock, each looked at in
// between: every second change must carry later times than the first.
bool sondarCarimbos(const std::string& pasta) {
#ifdef O_TMPFILE
  int fd;
  do fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  auto tempo = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  int provas = 0;
  bool ok = true;
  for (int i = 0; ok && i < 64 && provas < 8; ++i) {
    struct stat a{}, b{};
    const int64_t antes = relogioArquivos();
    ok = ::pwrite(fd, "a", 1, 0) == 1 && ::fstat(fd, &a) == 0 && ::pwrite(fd, "b", 1, 0) == 1 &&
         ::fstat(fd, &b) == 0;
    if (!ok || relogioArquivos() != antes) continue;  // the clock moved: the pair proves nothing
    ok = tempo(b.st_ctim) > tempo(a.st_ctim) && tempo(b.st_mtim) > tempo(a.st_mtim);
    ++provas;
  }
  ::close(fd);
  return ok && provas >= 8;
#else
  (void)pasta;
  return false;
#endif
}

}  // namespace

bool carimbosFinos(const std::string& pasta) {
  static std::mutex trava;
  static auto* vistas = new std::map<std::string, bool>;  // never destroyed: static destructors close tables
  std::lock_guard<std::mutex> guarda(trava);
  auto v = vistas->find(pasta);
  if (v != vistas->end()) return v->second;
  const bool finos = sondarCarimbos(pasta);
  // A folder not there yet is probed again once it is.
  if (finos || pastaExiste(pasta.empty() ? "." : pasta)) vistas->emplace(pasta, finos);
  return finos;
}

bool arquivoExiste(const std::string& caminho) {
  struct stat st{};
  return ::stat(caminho.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool identidadeDaPasta(const std::string& pasta, TIdentidadePasta& identidade) {
  struct stat st {};
  if (::stat(pasta.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  identidade = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

bool pastaExiste(const std::string& caminho) {
  struct stat st{};
  return ::stat(caminho.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool excluirArquivo(const std::string& caminho) {
  TDiario* diario = diarioAtivo();
  if (diario && diario->Cobre(caminho)) {
    // Nothing there: no change for the journal to tell.
    struct stat st {};
    if (::lstat(caminho.c_str(), &st) != 0 && errno == ENOENT) return false;
    if (!diario->AntesDeExcluir(caminho)) return false;
    diario->Soltar(caminho);
  }
  return ambiente().RemoverArquivo(caminho);
}

bool moverArquivo(const std::string& origem, const std::string& destino, bool substituir) {
  // A move inside a booking's folder is the removal of both names and the creation of the target.
  TDiario* diario = diarioAtivo();
  if (diario && (diario->Cobre(origem) || diario->Cobre(destino))) {
    bool ok = (!diario->Cobre(origem) || diario->AntesDeMover(origem)) &&
              (!diario->Cobre(destino) || (diario->AntesDeExcluir(destino) && diario->AntesDeCriar(destino)));
    if (!ok) return false;
    diario->Soltar(origem);
    diario->Soltar(destino);
  }
  return ambiente().RenomearArquivo(origem, destino, substituir);
}

bool criarPastas(const std::string& caminho) {
  if (caminho.empty()) return false;
  if (pastaExiste(caminho)) return true;
  std::string pasta = caminho;
  while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
  const size_t barra = pasta.rfind('/');
  if (barra != std::string::npos && barra > 0 && !criarPastas(pasta.substr(0, barra))) return false;
  if (ambiente().CriarPasta(pasta)) return true;
  const int erro = errno;
  if (pastaExiste(pasta)) return true;  // made meanwhile by another process
  errno = erro;
  return false;
}

bool casaPadrao(const std::string& nome, const std::string& padrao) {
  // Greedy match with one back-track point per star.
  size_t n = 0, p = 0, estrela = std::string::npos, volta = 0;
  while (n < nome.size()) {
    if (p < padrao.size() && (padrao[p] == '?' || maiusculaAnsi(padrao[p]) == maiusculaAnsi(nome[n]))) {
      ++n;
      ++p;
    } else if (p < padrao.size() && padrao[p] == '*') {
      estrela = p++;
      volta = n;
    } else if (estrela != std::string::npos) {
      p = estrela + 1;
      n = ++volta;
    } else {
      return false;
    }
  }
  while (p < padrao.size() && padrao[p] == '*') ++p;
  return p == padrao.size();
}

std::vector<std::string> listarArquivos(const std::string& pasta, const std::string& padrao,
                                        bool seguirLigacoes, std::vector<std::string>* ligacoes) {
  return ambiente().ListarArquivos(pasta, padrao, seguirLigacoes, ligacoes);
}

std::vector<std::string> TAmbiente::ListarArquivos(const std::string& pasta, const std::string& padrao,
                                                   bool seguirLigacoes, std::vector<std::string>* ligacoes) {
  std::vector<std::string> nomes;
  DIR* d = ::opendir(pasta.empty() ? "." : pasta.c_str());
  if (!d) return nomes;
  std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
  for (;;) {
    errno = 0;  // readdir's end and its failure differ only by it
    const dirent* e = ::readdir(d);
    if (!e) break;
    std::string nome = e->d_name;
    if (nome == "." || nome == "..") continue;
    bool arquivo = e->d_type == DT_REG;
    bool ligacao = e->d_type == DT_LNK && !seguirLigacoes;
    if (e->d_type == DT_UNKNOWN || (e->d_type == DT_LNK && seguirLigacoes)) {
      struct stat st;
      std::string caminho = base + nome;
      const bool visto = (seguirLigacoes ? ::stat(caminho.c_str(), &st) : ::lstat(caminho.c_str(), &st)) == 0;
      arquivo = visto && S_ISREG(st.st_mode);
      ligacao = visto && !seguirLigacoes && S_ISLNK(st.st_mode);
    }
    if ((arquivo || (ligacao && ligacoes)) && casaPadrao(nome, padrao)) (arquivo ? nomes : *ligacoes).push_back(nome);
  }
  const int erro = errno;
  ::closedir(d);
  errno = erro;
  return nomes;
}

std::vector<std::string> listarNaoRegulares(const std::string& pasta, const std::string& padrao) {
  std::vector<std::string> nomes;
  DIR* d = ::opendir(pasta.empty() ? "." : pasta.c_str());
  if (!d) return nomes;
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
  while (dirent* e = ::readdir(d)) {
    const std::string nome = e->d_name;
    if (nome == "." || nome == ".." || e->d_type == DT_REG || !casaPadrao(nome, padrao)) continue;
    struct stat st {};
    if (e->d_type == DT_UNKNOWN && (::lstat((base + nome).c_str(), &st) != 0 || S_ISREG(st.st_mode))) continue;
    nomes.push_back(nome);
  }
  ::closedir(d);
  return nomes;
}

bool sincronizarPasta(const std::string& pasta) {
  TAmbiente& host = ambiente();
  int fd = host.AbrirArquivo(pasta.empty() ? "." : pasta, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = host.SincronizarArquivo(fd);
  return host.FecharArquivo(fd) == 0 && ok;
}
