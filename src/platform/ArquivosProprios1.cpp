// Opens that never wait and never write through a link at the file's own
// name: a FIFO in a shared folder would hold the service in open() for good
// (no signal ends it there), and a link would carry its writes to any file of
// the host.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Ambiente1.h"
#include "Arquivos1.h"

namespace {

int abrirSemEsperar(const std::string& caminho, int flags, int modo, bool proprio) {
  TAmbiente& host = ambiente();
  // A file of KESH's is read through a link the operator made, but never
  // written or created through one: the folders above stay the operator's.
  const bool grava = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
  const int fd = host.AbrirArquivo(caminho, flags | O_NONBLOCK | (proprio || grava ? O_NOFOLLOW : 0), modo);
  if (fd < 0) {
    // A socket, or a FIFO opened for writing with no reader; for a file of
    // the service's own also a link at its name (O_NOFOLLOW) or a folder
    // opened for writing. A table keeps the host's error for a folder, and
    // for a loop of links above it.
    const int erro = errno;
    const bool naoRegular = erro == ENXIO || (proprio && (erro == ELOOP || erro == EISDIR)) ||
                            (grava && erro == ELOOP && ligacaoNoNome(caminho));
    errno = naoRegular ? kErroNaoRegular : erro;
    return -1;
  }
  struct stat st {};
  const bool visto = ::fstat(fd, &st) == 0;
  if (!visto || !S_ISREG(st.st_mode)) {
    const int erro = visto ? kErroNaoRegular : errno;
    host.FecharArquivo(fd);
    errno = erro;
    return -1;
  }
  // Only the status flags are changed: the access mode in flags is ignored.
  if (!(flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int erro = errno;
    host.FecharArquivo(fd);
    errno = erro;
    return -1;
  }
  return fd;
}

}  // namespace

bool ligacaoNoNome(const std::string& caminho) {
  struct stat st {};
  return ::lstat(caminho.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int abrirRegular(const std::string& caminho, int flags, int modo) {
  return abrirSemEsperar(caminho, flags, modo, false);
}

int abrirProprio(const std::string& caminho, int flags, int modo) {
  return abrirSemEsperar(caminho, flags, modo, true);
}

int abrirTemporarioProprio(const std::string& caminho, int flags, int modo) {
  const int fd = abrirProprio(caminho, flags | O_CREAT, modo);
  if (fd >= 0 || errno != kErroNaoRegular) return fd;
  // The link itself goes, never its target.
  if (!ambiente().RemoverArquivo(caminho)) return -1;
  return abrirProprio(caminho, flags | O_CREAT | O_EXCL, modo);
}
