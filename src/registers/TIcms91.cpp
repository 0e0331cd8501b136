#include "TIcms91.h"

// QTD_LIN is only checked as an integer; nothing compares it with the lines read.

