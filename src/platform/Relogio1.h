// The clock and the sleeper, replaceable by the tests, and the Brazilian
// short-date and long-time texts.
#pragma once

#include <string>

struct TDataHora {
  int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};

class IRelogio {
 public:
  virtual ~IRelogio() = default;
  virtual TDataHora Agora() const = 0;
};

class ISono {
 public:
  virtual ~ISono() = default;
  virtual void Dormir(int milissegundos) = 0;
};

// The local date and time of the installed clock (the system's by default).
TDataHora agora();
// Installs a clock; nullptr restores the system clock. The caller keeps ownership.
void definirRelogio(const IRelogio* relogio);
void dormir(int milissegundos);
void definirSono(ISono* sono);

// dd/mm/yyyy
std::string formatarDataCurta(const TDataHora& d);
// hh:nn:ss
std::string formatarHoraLonga(const TDataHora& d);
