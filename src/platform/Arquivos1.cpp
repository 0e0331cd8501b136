#include "Arquivos1.h"

#include <unistd.h>

#include <cerrno>

bool escreverTudo(int fd, const std::string& dados) {
  size_t feito = 0;
  while (feito < dados.size()) {
    ssize_t n = ::write(fd, dados.data() + feito, dados.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    feito += static_cast<size_t>(n);
  }
  return true;
}
