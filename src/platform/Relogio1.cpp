/*
 * Forwards clock and sleep calls to the current environment, looked up anew at each call, and
 * formats dates and times with zero-padded numbers.
 */
#include "Relogio1.h"

#include <cstdio>

#include "Ambiente1.h"

namespace {

std::string doisDigitos(int v) {
  char b[16];
  // Pads without cutting: 5 gives "05", 123 stays "123".
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

TDataHora agora() { return ambiente().Agora(); }
int64_t agoraEmNanossegundos() { return ambiente().AgoraEmNanossegundos(); }
void dormir(int milissegundos) { ambiente().Dormir(milissegundos); }

std::string formatarDataCurta(const TDataHora& d) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
  return b;
}

std::string formatarHoraLonga(const TDataHora& d) {
  return doisDigitos(d.hora) + ":" + doisDigitos(d.minuto) + ":" + doisDigitos(d.segundo);
}
