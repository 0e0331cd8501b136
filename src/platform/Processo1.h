// The process's own host services: running another program by a fixed
// argument vector (never through a shell), the priority, the working-set trim
// and the stop request that the service's own signal watch answers.
#pragma once

#include <string>
#include <vector>

// Runs argumentos[0] (an absolute path) with the other entries as its
// arguments, stdin and stderr on /dev/null, and waits for it. With saida, its standard
// output is collected there; with erros, its error output. Returns the exit
// status, or -1 when the program could not be started or ended by a signal.
int executarPrograma(const std::vector<std::string>& argumentos, std::string* saida = nullptr,
                     std::string* erros = nullptr);
// The first of the paths that exists and is executable; empty when none is.
std::string localizarPrograma(const std::vector<std::string>& candidatos);

// What became of a setting of the process that the host may have made already.
enum class TAjusteHost {
  Feito,
  Recusado,       // the host refused it, and the process runs on as it was
  MantidoDoHost,  // the host had set its own, which stays
};
// Raises the process's scheduling priority (nice -10), unless the host gave
// it one already (a nice value other than 0: a unit's Nice=, nice, renice),
// which stays. nice gets the value the process runs at. An unprivileged
// account may not raise it: Recusado.
TAjusteHost aumentarPrioridadeProcesso(int& nice);
// Hands the memory the allocator keeps free back to the system.
void apararMemoriaProcesso();
// Asks the running program to stop as the service manager would: a SIGTERM to
// this process, answered by the service host's signal watch at the loop's
// next turn (a cycle turns it between files and between messages), the file
// in hand finished first. Safe to call from anywhere on the main thread.
void pedirParadaProcesso();
