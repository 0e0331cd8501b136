// A C490 register for the cash-register tests and benchmarks: neither layout
// has a class for it, and the checks need one whose fields 2 to 7 are
// CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS and VL_ICMS. Header only, so
// that the benchmarks take it without the test libraries.
#pragma once

#include <iterator>
#include <string>

#include "TReg1.h"

inline const TCabecalhoRegistro kCabC490 = {"C490", 64, 5, "C", "C405", 8, "Registro analítico."};
inline const TDescritorCampo kCamposC490[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C490."},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0, "CST."},
    {3, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "CFOP."},
    {4, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota."},
    {5, "VL_OPR", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0, "Operação."},
    {6, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0, "Base."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0, "ICMS."},
    {8, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "", 0, "Observação."},
};

class RegC490 : public TReg {
 public:
  RegC490(const std::string& linha, TPeriodo* p, int32_t n)
      : TReg(kCabC490, kCamposC490, std::size(kCamposC490), linha, p, n) {}
};
