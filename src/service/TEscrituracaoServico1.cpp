#include "TEscrituracaoServico1.h"

std::unique_ptr<IFabricaEscrituracao> criarEscrituracaoServico() { return nullptr; }
