/*
 * Reduces a file's modification time, or a count of seconds, to local calendar fields and packs
 * them into 32 bits, with -1 for failure at each stage.
 */
#include "DataHoraArquivo1.h"

#include <sys/stat.h>

#include <ctime>

int32_t empacotarDataHoraDos(int ano, int mes, int dia, int hora, int minuto, int segundo) {
  // The year offset has seven bits, 0 to 127; the other fields are not checked and must arrive in
  // range.
  if (ano < 1980 || ano > 2107) return -1;
  uint32_t data = (static_cast<uint32_t>(ano - 1980) << 9) | (static_cast<uint32_t>(mes) << 5) |
                  static_cast<uint32_t>(dia);
  uint32_t hora16 = (static_cast<uint32_t>(hora) << 11) | (static_cast<uint32_t>(minuto) << 5) |
                    static_cast<uint32_t>(segundo / 2);
  // From 2044 the offset reaches 64 and sets the sign bit, so valid results can be negative:
  // compare with -1, not with zero.
  return static_cast<int32_t>((data << 16) | hora16);
}

int32_t dataHoraDosArquivo(const std::string& caminho) {
  struct stat st {};
  if (::stat(caminho.c_str(), &st) != 0) return -1;
  return dataHoraDosSegundos(st.st_mtime);
}

int32_t dataHoraDosSegundos(int64_t segundos) {
  std::tm t{};
  const auto s = static_cast<time_t>(segundos);
  if (!::localtime_r(&s, &t)) return -1;
  // tm counts years from 1900 and months from 0.
  return empacotarDataHoraDos(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}
