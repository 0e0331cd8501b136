#include "Relogio1.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

class RelogioSistema : public IRelogio {
 public:
  TDataHora Agora() const override {
    auto agora = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(agora);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
  }
};

class SonoSistema : public ISono {
 public:
  void Dormir(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

RelogioSistema relogioSistema;
SonoSistema sonoSistema;
const IRelogio* relogioAtual = &relogioSistema;
ISono* sonoAtual = &sonoSistema;

std::string doisDigitos(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

TDataHora agora() { return relogioAtual->Agora(); }
void definirRelogio(const IRelogio* relogio) { relogioAtual = relogio ? relogio : &relogioSistema; }
void dormir(int milissegundos) { sonoAtual->Dormir(milissegundos); }
void definirSono(ISono* sono) { sonoAtual = sono ? sono : &sonoSistema; }

std::string formatarDataCurta(const TDataHora& d) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
  return b;
}

std::string formatarHoraLonga(const TDataHora& d) {
  return doisDigitos(d.hora) + ":" + doisDigitos(d.minuto) + ":" + doisDigitos(d.segundo);
}
