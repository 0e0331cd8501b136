// The document's tax values: the IPI book columns, the service tax of a
// service document, the ICMS substitution (with its purchase and sales forms)
// and the complementary-information records of a document and of a sales item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes1.h"
#include "TextoFixo1.h"

class TReg;

// Child registers of a record; they belong to the file model.
using TListaRegistrosFilhos = std::vector<TReg*>;

class TIpi : public TObject {
  VORX_MEMBRO_DECIMAL_PADRAO(VL_BC_IPI, 12, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(ALIQ_IPI, 5, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(VL_IPI, 12, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorOutras, 12, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorIsentas, 14, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(ValorIcmsStRetido, 12, "0.00")
  VORX_MEMBRO_DECIMAL(VL_ICMS_ST, 12)
};

class TIss : public TObject {
  VORX_MEMBRO_DECIMAL(VL_BC_ISS, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ISS, 4)
  VORX_MEMBRO_DECIMAL(VL_ISS, 12)
  VORX_MEMBRO_DECIMAL(VL_ISS_RET, 12)
  VORX_MEMBRO_DECIMAL(VL_ISENT_OUT, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ISS_ST, 12)
  VORX_MEMBRO_DECIMAL(VL_MAT_APL, 12)
  VORX_MEMBRO_DECIMAL(VL_SUB_EMPR, 12)
  VORX_MEMBRO_TEXTO(OBS, 30)
  VORX_MEMBRO_TEXTO(COD_ATIV, 14)
  VORX_MEMBRO_INTEIRO(NF_COMPL, 1)
  VORX_MEMBRO_INTEIRO(PrestadoOutroMunicipio, 1)
  VORX_MEMBRO_INTEIRO(EXEC_BENS_TERC, 1)
  VORX_MEMBRO_INTEIRO(RET_ART_LC_116_03, 1)
  VORX_MEMBRO_TEXTO(CodigoMunicipio, 7)
  VORX_MEMBRO_INTEIRO(COD_SIT_DOC, 2)
  VORX_MEMBRO_DECIMAL(ALIQ_ISS_ST, 4)
};

class TIcmsST : public TObject {
 public:
  // ALIQ_ST := (VL_ICMS_ST + valor) / VL_BC_ICMS_ST x 100, "%0.2f", when the
  // base is present; otherwise the rate stays.
  void CalcularAliquota(double valor);

  VORX_MEMBRO_DECIMAL_PADRAO(VL_BC_ICMS_ST, 12, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(ALIQ_ST, 5, "0.00")
  VORX_MEMBRO_DECIMAL_PADRAO(VL_ICMS_ST, 12, "0.00")
};

// The purchase's ICMS substitution (C100 extension fields 1024 and 1025).
class TIcmsSTEnt : public TIcmsST {
  VORX_MEMBRO_INTEIRO(TIP_LCTO_ICMS_ST, 1)
  VORX_MEMBRO_SEM_GETTER(TIP_APU_ICMS_ST, 1)
};

// The sale's ICMS substitution (C100 extension field 1026).
class TIcmsSTSai : public TIcmsST {
  VORX_MEMBRO_INTEIRO(OPR_ICMS_ST, 3)
};

// A C110 (or a header's complementary information) with its child registers.
class TInformacaoComplementar : public TObject {
 public:
  void AdicionarC111(TReg* registro) { listaC111_.push_back(registro); }
  void AdicionarC112(TReg* registro) { listaC112_.push_back(registro); }
  void AdicionarC113(TReg* registro) { listaC113_.push_back(registro); }
  void AdicionarC114(TReg* registro) { listaC114_.push_back(registro); }
  const TListaRegistrosFilhos& GetListaC111() const { return listaC111_; }
  const TListaRegistrosFilhos& GetListaC112() const { return listaC112_; }
  const TListaRegistrosFilhos& GetListaC113() const { return listaC113_; }
  const TListaRegistrosFilhos& GetListaC114() const { return listaC114_; }
  // The booked record's number, the link of the child registers' bookings.
  void SetNumeroRegistro(int32_t numero) { numeroRegistro_ = numero; }
  int32_t GetNumeroRegistro() const { return numeroRegistro_; }

 private:
  TListaRegistrosFilhos listaC111_, listaC112_, listaC113_, listaC114_;

  VORX_MEMBRO_TEXTO(COD_INF, 24)
  VORX_MEMBRO_TEXTO(TXT_COMPL, 1000)

 private:
  int32_t numeroRegistro_ = 0;
};

class TInformacaoComplementarSaida : public TInformacaoComplementar {
 public:
  void AdicionarC115(TReg* registro) { listaC115_.push_back(registro); }
  const TListaRegistrosFilhos& GetListaC115() const { return listaC115_; }

 private:
  TListaRegistrosFilhos listaC115_;
};

// The C179 of a sales item.
class TInformacaoComplementarSt : public TObject {
  VORX_MEMBRO_DECIMAL(BC_ST_ORIG_DEST, 12)
  VORX_MEMBRO_DECIMAL(ICMS_ST_REP, 12)
  VORX_MEMBRO_DECIMAL(ICMS_ST_COMPL, 12)
  VORX_MEMBRO_DECIMAL(BC_RET, 12)
  VORX_MEMBRO_DECIMAL(ICMS_RET, 12)
};
