#include "TIcms91.h"

#include <iterator>

namespace {

const TDescritorCampo kCampos9999[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 9999."},
    {2, "QTD_LIN", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Quantidade total de linhas do arquivo digital."},
};

}  // namespace

const TCabecalhoRegistro TIcms9999::kCabecalho = {"9999", 185, 1, "9", "", 2, "Encerramento do arquivo digital."};

// QTD_LIN is only checked as an integer; nothing compares it with the lines read.
TIcms9999::TIcms9999(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos9999, std::size(kCampos9999), linha, periodo, numeroLinha) {}
