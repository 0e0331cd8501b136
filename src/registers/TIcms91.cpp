#include "TIcms91.h"

#include <iterator>

namespace {

}  // namespace

const TCabecalhoRegistro TIcms9999::kCabecalho = {"9999", 185, 1, "9", "", 2, "Encerramento do arquivo digital."};

// QTD_LIN is only checked as an integer; nothing compares it with the lines read.
TIcms9999::TIcms9999(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos9999, std::size(kCampos9999), linha, periodo, numeroLinha) {}
