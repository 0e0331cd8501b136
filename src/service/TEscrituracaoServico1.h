// The bookings and booking checks that the service's documents reach through
// the documents' factory while one file is dispatched.
#pragma once

#include <memory>

#include "Escrituracao1.h"

// None while this program has no booking to give.
std::unique_ptr<IFabricaEscrituracao> criarEscrituracaoServico();
