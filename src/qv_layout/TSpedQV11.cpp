// The family's block-1 registers: only their place in the hierarchy changes.
#include "TSpedQV11.h"

