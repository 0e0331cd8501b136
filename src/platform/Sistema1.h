// The host facts the program needs, asked of the current environment
// (Ambiente1.h): its own executable's path, the processor count and the
// process's processor affinity, the volume serial. Tests replace them through ambienteSistema() (Ambiente1.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Processo1.h"

// The program's path: the folder it started in, where that folder is now,
// and the name it started with (TAmbiente::CaminhoExecutavel).
std::string caminhoExecutavel();

int numeroProcessadoresSistema();

// Restricts the process to processors 0..k-1; false when the host refused.
bool restringirAfinidade(int k);
// The same, unless the host restricted the process already (its affinity
// mask leaves out a processor that is online), whose mask then stays;
// permitidos gets that mask's count of processors.
TAjusteHost ajustarAfinidadeProcesso(int k, int& permitidos);
// The affinity set last requested through restringirAfinidade (for tests), -1 when none.
int ultimaAfinidadeSolicitada();

// The serial number of the volume that holds a path: the low 32 bits of its
// file system's id; none when the volume cannot be asked.
std::optional<uint32_t> serialVolume(const std::string& caminho);
// Replaces the volume serial for tests; an empty function restores the real one.
void definirSerialVolume(std::function<std::optional<uint32_t>(const std::string&)> serial);
