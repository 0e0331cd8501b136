/*
 * Adds amounts to, and reads them from, totals kept as decimal text, one per classification code.
 * Each class supplies a private total() that turns a code into a pointer to its text, or null; the
 * two helpers above the classes do the arithmetic and take null as "no such code". An amount thus
 * goes from text to double and back on each addition.
 */
#include "TAjustePC1.h"

namespace {

// A code's total text := "%.2f" of its value + valor; false for a code without one.
bool acumularTotal(std::string* texto, double valor) {
  // Null must be caught before the text is read. Rounding happens at each addition, so 0.004 added
  // to 0 leaves 0.00.
  if (!texto) return false;
  *texto = formatarDuasCasas(lerDecimalMembro(*texto) + valor);
  return true;
}

double lerTotal(const std::string* texto) { return texto ? lerDecimalMembro(*texto) : 0.0; }

}  // namespace

std::string* TAjustePC::total(int32_t codigo) {
  // The ValorAdicional and TipoProduto members have no code here and are not reached through these
  // methods.
  switch (codigo) {
    case 1: return &mValorEnq01;
    case 2: return &mValorEnq02;
    case 3: return &mValorEnq03;
    case 4: return &mValorEnq04;
    case 5: return &mValorEnq05;
    case 6: return &mValorEnq06;
    case 7: return &mValorEnq07;
    case 10: return &mValorEnq10;
    case 11: return &mValorEnq11;
    case 12: return &mValorEnq12;
    case 13: return &mValorEnq13;
    case 14: return &mValorEnq14;
    case 16: return &mValorEnq16;
    case 19: return &mValorEnq19;
    case 21: return &mValorEnq21;
    case 22: return &mValorEnq22;
    case 23: return &mValorEnq23;
    case 24: return &mValorEnq24;
    case 25: return &mValorEnq25;
    case 26: return &mValorEnq26;
    case 27: return &mValorEnq27;
    case 28: return &mValorEnq28;
    case 29: return &mValorEnq29;
    case 30: return &mValorEnq30;
    case 32: return &mValorEnq32;
    case 33: return &mValorEnq33;
    case 34: return &mValorEnq34;
    case 35: return &mValorEnq35;
    case 36: return &mValorEnq36;
    default: return nullptr;
  }
}

bool TAjustePC::AcumularEnquadramento(int32_t codigo, double valor) { return acumularTotal(total(codigo), valor); }

double TAjustePC::ObterEnquadramento(int32_t codigo) const {
  // The cast lets reading share the one code map; lerTotal takes a const pointer and changes
  // nothing.
  return lerTotal(const_cast<TAjustePC*>(this)->total(codigo));
}

std::string* TValorPCNCEntrada::total(int32_t codigo) {
  std::string* totais[] = {&mValorEnq40, &mValorEnq41, &mValorEnq42, &mValorEnq43, &mValorEnq44,
                           &mValorEnq45, &mValorEnq46, &mValorEnq47, &mValorEnq48, &mValorEnq49,
                           &mValorEnq50, &mValorEnq51, &mValorEnq52, &mValorEnq53};
  // The bounds match the 14 entries, so code 47 takes index 7.
  if (codigo < 40 || codigo > 53) return nullptr;
  return totais[codigo - 40];
}

bool TValorPCNCEntrada::AcumularEnquadramento(int32_t codigo, double valor) {
  return acumularTotal(total(codigo), valor);
}

double TValorPCNCEntrada::ObterEnquadramento(int32_t codigo) const {
  return lerTotal(const_cast<TValorPCNCEntrada*>(this)->total(codigo));
}

std::string* TValorPCNCSaida::total(int32_t codigo) {
  std::string* totais[] = {&mValorEnq60, &mValorEnq61, &mValorEnq62, &mValorEnq63, &mValorEnq64, &mValorEnq65};
  // Six entries: code 65 takes index 5, the last.
  if (codigo < 60 || codigo > 65) return nullptr;
  return totais[codigo - 60];
}

bool TValorPCNCSaida::AcumularEnquadramento(int32_t codigo, double valor) {
  return acumularTotal(total(codigo), valor);
}

double TValorPCNCSaida::ObterEnquadramento(int32_t codigo) const {
  return lerTotal(const_cast<TValorPCNCSaida*>(this)->total(codigo));
}

double TDetIcms::GetALIQ_ICMS() const { return converterEmDouble(valorParaTexto(aliquota_)); }
