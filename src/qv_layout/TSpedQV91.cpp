#include "TSpedQV91.h"

