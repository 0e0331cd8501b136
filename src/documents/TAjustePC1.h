// The document's totals by PIS/COFINS classification code (cumulative, and the
// non-cumulative ones of purchases and sales), the ICMS group of one rate and
// the per-account sums the booking checks compare.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TextoFixo1.h"

// One decimal text per classification code that has a total; each starts "0".
class TAjustePC : public TObject {
 public:
  // The total of a code := "%.2f" of its value + valor. False, with nothing
  // changed, for a code without a total (8, 9, 15, 17, 18, 20, 31 and any
  // outside 1..36).
  bool AcumularEnquadramento(int32_t codigo, double valor);
  // The total of a code; 0 for a code without one.
  double ObterEnquadramento(int32_t codigo) const;

 private:
  std::string* total(int32_t codigo);

  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq01, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq02, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq03, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq04, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq05, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq06, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq07, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorAdicionalEnq05, 10, "0")
  VORX_MEMBRO_INTEIRO_PADRAO(TipoProdutoEnq05a08, 1, "9")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq10, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq11, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq12, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq13, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq14, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorAdicionalEnq13, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq16, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq19, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorAdicionalEnq16a23, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq21, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq22, 10, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq23, 10, "0")
  VORX_MEMBRO_INTEIRO_PADRAO(TipoProdutoEnq16a23, 1, "9")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq24, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq25, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq26, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq27, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq28, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq29, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq30, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorAdicionalEnq26a29, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq32, 9, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq33, 12, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq34, 12, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq35, 12, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq36, 12, "0")
};

// Non-cumulative totals of a purchase, codes 40 to 53.
class TValorPCNCEntrada : public TObject {
 public:
  // The total of a code 40 to 53 := "%.2f" of its value + valor. False, with
  // nothing changed, for any other code.
  bool AcumularEnquadramento(int32_t codigo, double valor);
  // The total of a code; 0 outside 40 to 53.
  double ObterEnquadramento(int32_t codigo) const;

 private:
  std::string* total(int32_t codigo);

  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq40, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq41, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq42, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq43, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq44, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq45, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq46, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq47, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq48, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq49, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq50, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq51, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq52, 11, "0,00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq53, 11, "0,00")
};

// Non-cumulative totals of a sale, codes 60 to 65.
class TValorPCNCSaida : public TObject {
 public:
  // The total of a code 60 to 65 := "%.2f" of its value + valor. False, with
  // nothing changed, for any other code.
  bool AcumularEnquadramento(int32_t codigo, double valor);
  // The total of a code; 0 outside 60 to 65.
  double ObterEnquadramento(int32_t codigo) const;

 private:
  std::string* total(int32_t codigo);

  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq60, 11, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq61, 11, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq62, 11, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq63, 11, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq64, 11, "0")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorEnq65, 11, "0")
};

// The ICMS of one rate of a document's items: summed base and value.
class TDetIcms : public TObject {
 public:
  void SetALIQ_ICMS(double aliquota) { aliquota_ = aliquota; }
  // The rate through its decimal text, as a booking reads it.
  double GetALIQ_ICMS() const;
  // Never filled by a reader; the booking stores it.
  double GetValorReservado() const { return lerDecimalMembro(mValorReservado.Texto()); }

 private:
  double aliquota_ = 0.0;
  TTextoFixo<7> mValorReservado;

  VORX_MEMBRO_DECIMAL(VL_BC_ICMS, 13)
  VORX_MEMBRO_DECIMAL(VL_ICMS, 13)
  VORX_MEMBRO_DECIMAL(PercentualDiferimento, 8)
};

// What the booking checks compare for one account: the QV100 splits booked to
// it and the values of the items booked to it.
class TContaContabil : public TObject {
 public:
  void SetValorDesmembramento(double v) { valorDesmembramento_ = v; }
  double GetValorDesmembramento() const { return valorDesmembramento_; }
  void SetValorItens(double v) { valorItens_ = v; }
  double GetValorItens() const { return valorItens_; }

 private:
  double valorDesmembramento_ = 0.0;
  double valorItens_ = 0.0;
};
