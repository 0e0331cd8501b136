// The sales document: over the common header it reads the consumer summaries
// (C300 with C310, C350 with C370), the cash-register coupon (C400, C405, C420,
// C425), the sale's fields of C100 and D100, the transported cargo (D160,
// D162), the IRPJ and CSLL bases (QV400), adds the sale's PIS/COFINS totals and
// books through the sales booking.
#pragma once

#include <memory>
#include <string>

#include "TAjustePC1.h"
#include "TCupomFiscal1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TIpi1.h"

// The sale's own header values; Inicializar resets them as one part.
class TValoresSaida {
 public:
  void SetNUM_DOC_FIN(const std::string& v) { mNUM_DOC_FIN.Definir(v); }
  uint32_t GetNUM_DOC_FIN() const { return static_cast<uint32_t>(lerInteiroInicial64(mNUM_DOC_FIN.Texto())); }
  // No reader fills the reserved code.
  int32_t GetCampoReservado() const { return 0; }
  // The cancelled numbers joined by ',', as the walk left them; kept whole,
  // since the booking writes them to a memo.
  void SetNumerosCancelados(const std::string& v) { numerosCancelados_ = v; }
  std::string GetNumerosCancelados() const { return numerosCancelados_; }
  void SetMunicipioOrigem(const std::string& v) { mMUN_ORIG.Definir(v); }
  std::string GetMunicipioOrigem() const { return mMUN_ORIG.Texto(); }
  void SetTotalBaseIRPJ(double v) { totalBaseIRPJ_ = formatarSeisCasas(v); }
  double GetTotalBaseIRPJ() const { return lerDecimalMembro(totalBaseIRPJ_); }

 private:
  TTextoFixo<9> mNUM_DOC_FIN;
  TTextoFixo<9> mMUN_ORIG;
  std::string numerosCancelados_;
  std::string totalBaseIRPJ_;

  VORX_MEMBRO_TEXTO(SIG_EST_DEST, 2)
  VORX_MEMBRO_INTEIRO(SERV_SUBCONTRAT, 1)
};

class TDocumentoSaida : public virtual TDocumento, public TValoresSaida {
 public:
  TDocumentoSaida(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  ~TDocumentoSaida() override;

  void Inicializar() override;
  void LiberarListas() override;
  // The base walk, then the coupon's value as VL_DOC and the joined cancelled numbers.
  void LerRegistros() override;
  void ProcessarRegistro(TReg* registro) override;
  void LerCabecalho(TReg* registro) override;
  void LerDesmembramentoContabil(TReg* registro) override;
  void LerC100(TReg* registro) override;
  void LerD100(TReg* registro) override;
  void LerIcmsST(TReg* registro) override;
  void LerItens(TReg* registro) override;
  // The common rule, then the sale's surcharges by code.
  void AcumularAjustePC(TItem* item) override;
  // Books through the sales booking.
  int32_t Escriturar() override { return EscriturarLancamento(TTipoLancamento::Saida, false); }

  // C310: its number joins the cancelled numbers.
  virtual void LerDocumentosCancelados(TReg* registro);
  // A C420 ICMS totaliser (kind "T") as an ICMS detail of its rate; false when
  // the code is not one.
  virtual bool AdicionarIcmsTotalizador(const std::string& codigo, double valor);
  // C425: one item of the reduction Z.
  virtual void LerC425(TReg* registro);

  TIcmsSTSai* GetIcmsSTSaida() const { return icmsSTSai_.get(); }
  TValorPCNCSaida* GetValorPCNC() const { return valorPCNC_.get(); }
  TCupomFiscal* GetCupomFiscal() const { return cupom_.get(); }
  // Cancelled numbers, sorted, each once.
  TStringList* GetDocumentosCancelados() { return &documentosCancelados_; }
  void AdicionarDocumentoCancelado(const std::string& numero) { documentosCancelados_.Add(numero); }
  // The cancelled numbers joined by ','; empty when none.
  std::string MontarNumerosCancelados() const;
  // The D160 registers under the text of their line numbers (not owned).
  TStringList* GetCargasTransportadas() { return &cargas_; }
  // Every D162 under the key of the D160 it follows, in file order within a
  // key (not owned); the booking removes the entries it writes.
  TStringList* GetDocumentosTransportados() { return &documentosTransportados_; }
  const TListaPossuida<TDetAliqCSLL>& GetDetalhesCSLL() const { return detalhesCSLL_; }
  const TListaPossuida<TDetAliqIRPJ>& GetDetalhesIRPJ() const { return detalhesIRPJ_; }

  // Kind letter and rate in percent of a totaliser code: 5 characters give the
  // kind in the first and the rate in the next four, 7 characters the kind in
  // the third and the rate in the last four (1700 is 17 %); any other length
  // an empty kind. Rate digits that are no integer give 0.
  static char TipoTotalizador(const std::string& codigo);
  static double AliquotaTotalizador(const std::string& codigo);

 protected:
  // The sale's own parts, which a combined class runs once beside the others'.
  void InicializarSaida();
  void LiberarListasSaida();
  void ProcessarRegistroSaida(TReg* registro);
  // The coupon, created at its first use.
  TCupomFiscal& ObterCupom();
  // A totaliser of a letter and a digit (F, I, N): its coupon total and the
  // document's other or exempt amount; any other code is ignored.
  void AplicarTotalizadorLetra(const std::string& codigo, double valor);

 private:
  void LerC300(TReg* registro);
  void LerC350(TReg* registro);
  void LerC370(TReg* registro);
  void LerC400(TReg* registro);
  void LerC405(TReg* registro);
  void LerC420(TReg* registro);
  void LerD160(TReg* registro);
  void LerD162(TReg* registro);
  void LerQV400(TReg* registro);
  // What C300, C350 and C405 set alike: a sale of its own kind, without a participant.
  void LerResumo(TReg* registro, int32_t data, const char* sigla, int32_t cfop, int32_t historico, int32_t obs,
                 int32_t ccd, int32_t ccc);
  // NUM_DOC_FIN, empty when it is the first number.
  void DefinirNumeroFinal(const std::string& final);
  // A new item of C370 or C425 with its product, class and the fields both give.
  std::unique_ptr<TItemNormal> CriarItemResumo(TReg* registro, const std::string& codigo, int32_t cfop);
  void AdicionarItemResumo(std::unique_ptr<TItemNormal> item);

  std::unique_ptr<TIcmsSTSai> icmsSTSai_;
  std::unique_ptr<TValorPCNCSaida> valorPCNC_;
  std::unique_ptr<TCupomFiscal> cupom_;
  TStringList documentosCancelados_{true};
  TStringList cargas_{true};
  TStringList documentosTransportados_{true, TDuplicates::dupAccept};
  std::string cargaAtual_;  // the key of the most recent D160
  TListaPossuida<TDetAliqCSLL> detalhesCSLL_;
  TListaPossuida<TDetAliqIRPJ> detalhesIRPJ_;
};
