#include "TSpedQV91.h"

TSpedQV9999::TSpedQV9999(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms9999(linha, periodo, numeroLinha) {
  SetNivel(0);
}
