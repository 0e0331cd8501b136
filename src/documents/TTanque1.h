// The block-1 fuel records: the daily movement of one tank (1310) with the
// nozzles measured on it (1320), and one pump (1350) with its seals (1360)
// and nozzles (1370). The registers in their lists belong to the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes1.h"
#include "TextoFixo1.h"

class TReg;

class TTanque : public TObject {
 public:
  void AdicionarBico(TReg* registro) { bicos_.push_back(registro); }
  const std::vector<TReg*>& GetBicos() const { return bicos_; }
  // The tank's booked record, which its nozzles' records refer to; 0 until booked.
  void SetNumeroRegistro(int32_t numero) { numeroRegistro_ = numero; }
  int32_t GetNumeroRegistro() const { return numeroRegistro_; }

 private:
  int32_t numeroRegistro_ = 0;
  std::vector<TReg*> bicos_;

  VORX_MEMBRO_TEXTO(NUM_TANQUE, 11)
  VORX_MEMBRO_DECIMAL(ESTQ_ABERT, 12)
  VORX_MEMBRO_DECIMAL(VOL_ENTR, 12)
  VORX_MEMBRO_DECIMAL(VOL_DISP, 12)
  VORX_MEMBRO_DECIMAL(VOL_SAIDAS, 12)
  VORX_MEMBRO_DECIMAL(ESTQ_ESCR, 12)
  VORX_MEMBRO_DECIMAL(VAL_AJ_PERDA, 12)
  VORX_MEMBRO_DECIMAL(VAL_AJ_GANHO, 12)
  VORX_MEMBRO_DECIMAL(FECH_FISICO, 12)
};

class TBomba : public TObject {
 public:
  void AdicionarLacre(TReg* registro) { lacres_.push_back(registro); }
  void AdicionarBico(TReg* registro) { bicos_.push_back(registro); }
  const std::vector<TReg*>& GetLacres() const { return lacres_; }
  const std::vector<TReg*>& GetBicos() const { return bicos_; }

 private:
  std::vector<TReg*> lacres_, bicos_;

  VORX_MEMBRO_TEXTO(SERIE, 30)
  VORX_MEMBRO_TEXTO(FABRICANTE, 60)
  VORX_MEMBRO_TEXTO(MODELO, 50)
  VORX_MEMBRO_INTEIRO(TIPO_MEDICAO, 1)
};
