// The purchase document: over the common header it reads the family's
// purchase fields (ICMS-ST retained, rate difference, Funrural, exclusion
// request), keeps the purchase's ICMS substitution record, the QV700 value and
// the QV800/QV810 income paid, adds the purchase's PIS/COFINS totals, sets the
// period from its date and books through the purchase booking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TAjustePC1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TIpi1.h"

// The purchase's values; Inicializar resets them as one part. Amounts and
// rates keep the text read (a booking applies its record's width).
class TValoresEntrada {
 public:
  // True when the exclusion request is exactly "1".
  bool ExclusaoPedida() const { return mEXCL_DOC.Texto() == "1"; }

  VORX_MEMBRO_TEXTO(COD_ATIV, 20)
  VORX_MEMBRO_INTEIRO(CFOP_DOC, 4)
  VORX_MEMBRO_DECIMAL(VL_FUNR, 12)
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS_ST_RET, 12)
  VORX_MEMBRO_DECIMAL(VL_ICMS_ST_RET, 12)
  VORX_MEMBRO_INTEIRO(COD_ANT_ICMS_ST, 1)
  VORX_MEMBRO_INTEIRO(TIP_ICMS_ST_RET, 1)
  VORX_MEMBRO_DECIMAL(VL_BC_DIF_ALIQ_ICMS, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_DIF_ICMS, 4)
  VORX_MEMBRO_DECIMAL(VL_DIF_ALIQ_ICMS, 12)
  VORX_MEMBRO_TEXTO(CTA_GRAF, 1)
  VORX_MEMBRO_TEXTO(TIP_LCTO, 1)
  VORX_MEMBRO_TEXTO(APUR, 1)
  // No reader fills these two: they read as 0.
  VORX_MEMBRO_DECIMAL(VL_BC_ICMS_DCIP, 12)
  VORX_MEMBRO_DECIMAL(ALIQ_ICMS_DCIP, 4)
  VORX_MEMBRO_DECIMAL(VLR_ICMS_INCID_NAO_CRED, 12)
  VORX_MEMBRO_TEXTO(EXCL_DOC, 1)
};

class TDocumentoEntrada : public virtual TDocumento, public TValoresEntrada {
 public:
  using TListaRendimentos = std::vector<std::unique_ptr<TRendimentoPago>>;

  TDocumentoEntrada(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase) {}

  bool MarcadoExclusao() override { return ExclusaoPedida(); }
  // Books through the purchase booking.
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::Entrada, true); }
  void LerDesmembramentoContabil(TReg* registro) override;
  void LerA100(TReg* registro) override;
  void LerC500(TReg* registro) override;
  void LerD100(TReg* registro) override;
  void LerD500(TReg* registro) override;
  void LerIcmsST(TReg* registro) override;
  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;
  void LerC100(TReg* registro) override;
  // The common rule, then the purchase's codes 40 to 53 and 6, 7, 14, 19, 27, 30.
  void AcumularAjustePC(TItem* item) override;

  TIcmsSTEnt* GetIcmsSTEntrada() const { return icmsSTEnt_.get(); }
  TValorPCNCEntrada* GetValorPCNC() const { return valorPCNC_.get(); }
  const TListaRendimentos& GetRendimentosPagos() const { return rendimentosPagos_; }
  TRendimentoPago* GetRendimentoAtual() const { return rendimentoAtual_; }

 protected:
  // The purchase's own parts, which a combined class runs once beside the others'.
  void InicializarEntrada();
  void LiberarListasEntrada();
  void ProcessarRegistroEntrada(TReg* registro);

 private:
  // The period AAAAMM of the company data and the messages from a date field.
  void DefinirPeriodo(TReg* registro, int32_t indiceData);
  // CFOP_DOC, EXCL_DOC and the period, which A100, D100 and D500 give alike.
  void LerCamposCompra(TReg* registro, int32_t cfopDocumento, int32_t exclusao, int32_t data);
  void LerIpiC100(TReg* registro);
  void MarcarExclusaoCancelado();
  void LerRegistroQV700(TReg* registro);
  void LerRegistroQV800(TReg* registro);
  void LerRegistroQV810(TReg* registro);

  std::unique_ptr<TIcmsSTEnt> icmsSTEnt_;
  std::unique_ptr<TValorPCNCEntrada> valorPCNC_;
  TRendimentoPago* rendimentoAtual_ = nullptr;
  TListaRendimentos rendimentosPagos_;
};
