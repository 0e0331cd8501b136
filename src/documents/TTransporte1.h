// The transport, ticket, carrier and supply details of a fiscal document: the
// document's transport record and its road, waterway, air and multimodal kinds
// (D100, D120 to D170, C600, D310/D370), the passenger ticket summary
// (D310, D370), the carrier data of C160 and the supply data of C500 and C600.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TextoFixo1.h"

class TTransporte : public TObject {
 public:
  // The modal codes: the booking dispatches a transport record by them.
  static constexpr int32_t kModalNenhum = 0;
  static constexpr int32_t kModalDocumento = 1;
  static constexpr int32_t kModalRodoviario = 2;
  static constexpr int32_t kModalAquaviario = 3;
  static constexpr int32_t kModalAereo = 4;
  static constexpr int32_t kModalMultimodal = 5;

  TTransporte() = default;
  void SetModal(int32_t modal) { modal_ = modal; }
  int32_t GetModal() const { return modal_; }

 protected:
  explicit TTransporte(int32_t modal) : modal_(modal) {}

 private:
  int32_t modal_ = kModalNenhum;

  VORX_MEMBRO_TEXTO(TP_CT_e, 1)
  VORX_MEMBRO_TEXTO(CHV_CTE_REF, 44)
  VORX_MEMBRO_TEXTO(COD_MUN_ORIG, 9)
  VORX_MEMBRO_TEXTO(COD_MUN_DEST, 9)
  VORX_MEMBRO_TEXTO(VEIC_ID, 9)
  VORX_MEMBRO_TEXTO(UF_ID, 2)
  VORX_MEMBRO_INTEIRO(COD_PART_CONSG, 14)
  VORX_MEMBRO_TEXTO(COD_PART_RED, 14)
  VORX_MEMBRO_TEXTO(IND_FRT_RED, 1)
  VORX_MEMBRO_DECIMAL(VL_OUT, 12)
};

// D130.
class TRodoviario : public TTransporte {
 public:
  TRodoviario() : TTransporte(kModalRodoviario) {}

  VORX_MEMBRO_DECIMAL(VL_SEC_CAT, 12)
  VORX_MEMBRO_DECIMAL(VL_DESP, 12)
  VORX_MEMBRO_DECIMAL(VL_PEDG, 12)
};

// D140; its vessel identification is longer than the transport record's.
class TAquaviario : public TTransporte {
 public:
  TAquaviario() : TTransporte(kModalAquaviario) {}

  VORX_MEMBRO_BYTE(IND_VEIC)
  VORX_MEMBRO_TEXTO(VEIC_ID, 20)
  VORX_MEMBRO_BYTE(IND_NAV)
  VORX_MEMBRO_INTEIRO(VIAGEM, 8)
  VORX_MEMBRO_DECIMAL(VL_DESP_PORT, 12)
  VORX_MEMBRO_DECIMAL(VL_DESP_CAR_DESC, 12)
  VORX_MEMBRO_DECIMAL(VL_FRT_MM, 12)
};

// D150; its aircraft identification is longer than the transport record's.
class TAereo : public TTransporte {
 public:
  TAereo() : TTransporte(kModalAereo) {}

  VORX_MEMBRO_TEXTO(VEIC_ID, 40)
  VORX_MEMBRO_INTEIRO(VIAGEM, 8)
  VORX_MEMBRO_BYTE(IND_TFA)
  VORX_MEMBRO_DECIMAL(VL_PESO_TX, 8)
  VORX_MEMBRO_DECIMAL(VL_TX_TERR, 12)
  VORX_MEMBRO_DECIMAL(VL_TX_RED, 12)
  VORX_MEMBRO_DECIMAL(VL_TX_ADV, 12)
};

// D170.
class TMultimodal : public TTransporte {
 public:
  TMultimodal() : TTransporte(kModalMultimodal) {}

  VORX_MEMBRO_TEXTO(OTM, 30)
  VORX_MEMBRO_BYTE(IND_NAT_FRT)
  VORX_MEMBRO_DECIMAL(VL_GRIS, 12)
  VORX_MEMBRO_DECIMAL(VL_PDG, 12)
};

// D310 or D370.
class TBilhetePas : public TObject {
  VORX_MEMBRO_TEXTO(COD_MUN_ORIG, 9)
  VORX_MEMBRO_DECIMAL(VL_SERV, 11)
  VORX_MEMBRO_INTEIRO(QTD_BILH, 9)
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS, 11)
  VORX_MEMBRO_DECIMAL(VL_ICMS, 11)
};

// C160 with its carrier's 0150 data.
class TRegMagSRF : public TObject {
 public:
  void SetUF(const std::string& v) { UF_.Definir(v); }
  std::string GetUF() const { return converterMaiusculas(UF_.Texto()); }

 private:
  TTextoFixo<2> UF_;

  VORX_MEMBRO_TEXTO(COD_MUN, 60)
  VORX_MEMBRO_TEXTO(VIA_TRANS, 13)
  VORX_MEMBRO_DECIMAL(QTD_VOL, 7)
  VORX_MEMBRO_TEXTO(ESP_VOL, 8)
  VORX_MEMBRO_DECIMAL(PESO_BRT, 9)
  VORX_MEMBRO_DECIMAL(PESO_LIQ, 9)
  VORX_MEMBRO_TEXTO(VEIC_ID, 12)
  VORX_MEMBRO_INTEIRO(TIP_FAT, 1)
  VORX_MEMBRO_TEXTO(Reservado, 14)
  VORX_MEMBRO_TEXTO(OBS, 40)
};

// C500.
class TFornecimento : public TObject {
  VORX_MEMBRO_INTEIRO(COD_CONS, 2)
  VORX_MEMBRO_INTEIRO(TP_LIGACAO, 1)
  VORX_MEMBRO_INTEIRO(COD_GRUPO_TENSAO, 2)
  VORX_MEMBRO_TEXTO(HASH_DOC_REF, 32)
  VORX_MEMBRO_DECIMAL(ENER_INJET, 15)
  VORX_MEMBRO_DECIMAL(OUTRAS_DED, 15)
};

// C600.
class TFornecimentoConsolidacao : public TObject {
  VORX_MEMBRO_INTEIRO(COD_CONS, 2)
  VORX_MEMBRO_DECIMAL(CONS, 12)
  VORX_MEMBRO_INTEIRO(QTD_CONS, 6)
};
