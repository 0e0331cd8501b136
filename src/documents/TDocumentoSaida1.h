// The sales document: a TDocumento that keeps the sale's ICMS
// substitution record and books through the sales booking; its own readers complete it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TDocumento1.h"

class TDocumentoSaida : public virtual TDocumento {
 public:
  TDocumentoSaida(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TDocumento(registros, mensagens, dadosBase) {}

  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;
  // Books through the sales booking.
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::Saida, false); }

  TIcmsSTSai* GetIcmsSTSaida() const { return icmsSTSai_.get(); }

  // The sale's own header values that the booking checks read; the sales
  // readers fill them.
  void SetNUM_DOC_FIN(const std::string& v) { mNUM_DOC_FIN.Definir(v); }
  uint32_t GetNUM_DOC_FIN() const { return static_cast<uint32_t>(lerInteiroInicial64(mNUM_DOC_FIN.Texto())); }
  void SetNumerosCancelados(const std::string& v) { numerosCancelados_ = v; }
  std::string GetNumerosCancelados() const { return numerosCancelados_; }
  void AdicionarDocumentoCancelado(const std::string& numero) { documentosCancelados_.push_back(numero); }
  const std::vector<std::string>& GetDocumentosCancelados() const { return documentosCancelados_; }
  // The cancelled numbers joined by ','; empty when none.
  std::string MontarNumerosCancelados() const;
  void SetTotalBaseIRPJ(double v) { totalBaseIRPJ_ = v; }
  double GetTotalBaseIRPJ() const { return totalBaseIRPJ_; }

 protected:
  // The sale's own parts, which a combined class runs once beside the others'.
  void InicializarSaida();
  void LiberarListasSaida();
  void ProcessarRegistroSaida(TReg* registro);

 private:
  std::unique_ptr<TIcmsSTSai> icmsSTSai_;
  TTextoFixo<9> mNUM_DOC_FIN;
  std::string numerosCancelados_;
  std::vector<std::string> documentosCancelados_;
  double totalBaseIRPJ_ = 0.0;
};
