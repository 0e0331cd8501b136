// The last-write time of a file as the packed DOS date and time that KESH's
// change-tracking records keep.
#pragma once

#include <cstdint>
#include <string>

// Local time: date in the upper 16 bits, time (two-second steps) in the lower;
// -1 when the time cannot be read or falls outside 1980..2107.
int32_t dataHoraDosArquivo(const std::string& caminho);
// The same of a time given in seconds since 1970 (UTC).
int32_t dataHoraDosSegundos(int64_t segundos);
// The packing itself, -1 outside 1980..2107.
int32_t empacotarDataHoraDos(int ano, int mes, int dia, int hora, int minuto, int segundo);
