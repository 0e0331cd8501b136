// The bookings and booking checks that the service's documents reach through
// the documents' factory while one file is dispatched.
#pragma once

#include <memory>

#include "Escrituracao1.h"

// The purchase booking and the booking checks. A booking this program does
// not have yet raises, and the file ends as one that failed (13); the
// dispatch sends no file there.
std::unique_ptr<IFabricaEscrituracao> criarEscrituracaoServico();
