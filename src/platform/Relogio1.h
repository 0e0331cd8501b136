// The clock and the sleeper of the environment (Ambiente1.h), and the
// Brazilian short-date and long-time texts.
#pragma once

#include <cstdint>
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

// The local date and time and the sleep of the current environment.
TDataHora agora();
// The same clock in nanoseconds since 1970 (UTC), as file times count.
int64_t agoraEmNanossegundos();
void dormir(int milissegundos);

// dd/mm/yyyy
std::string formatarDataCurta(const TDataHora& d);
// hh:nn:ss
std::string formatarHoraLonga(const TDataHora& d);
