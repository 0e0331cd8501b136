// One fiscal document: its header values, items, tax values and parts, over
// the register walk of TComum, and the road of its processing (read, check,
// book, result). TDocumento is the virtual base of the purchase, sales and
// SPED documents; it books nothing itself, so only a class that books (its
// Escriturar) can be created. The readers live in TDocumentoCabecalho1.cpp,
// TDocumentoItens1.cpp and TDocumentoTotais1.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CodigosResultado1.h"
#include "Escrituracao1.h"
#include "TAjustePC1.h"
#include "TComum1.h"
#include "TDesmContabil1.h"
#include "TIpi1.h"
#include "TItem1.h"
#include "TTransporte1.h"
#include "TextoFixo1.h"

// The header values of a document; Inicializar resets them as one part.
// Amounts keep the text read (the record width applies where a booking writes
// them); codes and texts are cut to their rooms. A C buffer of N bytes holds
// N - 1 characters, but COD_SIT keeps both of its two.
class TValoresDocumento {
 public:
  // DDMMAAAA as AAAAMMDD when asked; otherwise the text's leading integer.
  int32_t GetDT_DOC(bool converter) const {
    return converter ? converterDataEmInteiro(mDT_DOC.Texto()) : lerInteiroMembro(mDT_DOC.Texto());
  }
  void SetDT_DOC(const std::string& v) { mDT_DOC.Definir(v); }
  // The series without its dashes.
  std::string GetSER() const;
  void SetSER(const std::string& v) { mSER.Definir(v); }
  void SetIND_FRT(const std::string& v) { mIND_FRT.Definir(v); }
  // IND_FRT 0..4 as the booking's freight codes 1, 2, 4, 5, 6; anything else 0.
  int32_t GetTipoFrete() const;
  // Two characters: "02" is a cancelled document, not "0".
  void SetCOD_SIT(const std::string& v) { mCOD_SIT.Definir(v); }
  int32_t GetCOD_SIT() const { return lerInteiroMembro(mCOD_SIT.Texto()); }
  // COD_SIT in the booking's numbering: 1 and 2 trade places.
  int32_t GetCodigoSituacao() const;
  void SetPossuiChave(bool v) { possuiChave_ = v ? 1 : 0; }
  uint8_t GetPossuiChave() const { return possuiChave_; }
  std::string GetCodigoReservado() const { return mCodigoReservado.Texto(); }
  double GetValorReservado() const { return lerDecimalMembro(mValorReservado); }
  double GetValorDeducoesSimples() const { return lerDecimalMembro(mValorDeducoesSimples); }
  void SetValorDeducoesSimples(const std::string& v) { mValorDeducoesSimples = v; }
  void SetIND_OPER(int32_t v) { indOper_ = v; }
  int32_t GetIND_OPER() const { return indOper_; }
  void SetIND_EMIT(int32_t v) { indEmit_ = v; }
  int32_t GetIND_EMIT() const { return indEmit_; }
  void SetServico(bool v) { servico_ = v; }
  bool GetServico() const { return servico_; }
  void SetObservacaoDuplicada(bool v) { observacaoDuplicada_ = v; }
  bool GetObservacaoDuplicada() const { return observacaoDuplicada_; }
  void SetSped(bool v) { sped_ = v; }
  bool GetSped() const { return sped_; }
  void SetDetalheIcmsEncontrado(bool v) { detalheIcmsEncontrado_ = v; }
  bool GetDetalheIcmsEncontrado() const { return detalheIcmsEncontrado_; }
  void SetPossuiDesmembramento(bool v) { possuiDesmembramento_ = v; }
  bool GetPossuiDesmembramento() const { return possuiDesmembramento_; }
  // FIN_DOCe as a whole integer; 0 when the text is not one ("12A" too).
  void SetFIN_DOCe(const std::string& v) { finDoce_ = static_cast<uint8_t>(lerInteiro32Def(v, 0)); }
  uint8_t GetFIN_DOCe() const { return finDoce_; }

 private:
  TTextoFixo<8> mDT_DOC;
  TTextoFixo<5> mSER;
  TTextoFixo<1> mIND_FRT{"9"};
  TTextoFixo<2> mCOD_SIT;
  TTextoFixo<2> mCodigoReservado;  // no reader fills it
  uint8_t possuiChave_ = 0;
  std::string mValorDeducoesSimples;  // no reader fills it
  std::string mValorReservado;        // no reader fills it
  int32_t indOper_ = 1;
  int32_t indEmit_ = 0;
  bool servico_ = false;
  bool observacaoDuplicada_ = false;
  bool sped_ = false;
  bool detalheIcmsEncontrado_ = false;
  bool possuiDesmembramento_ = false;
  uint8_t finDoce_ = 0;

  VORX_MEMBRO_DECIMAL_PADRAO(AliquotaIcms, 5, "0.00")
  VORX_MEMBRO_TEXTO(SiglaEspecie, 5)
  VORX_MEMBRO_INTEIRO(NUM_DOC, 9)
  VORX_MEMBRO_INTEIRO(CFOP, 4)
  VORX_MEMBRO_TEXTO(HIST_IDE, 4)
  VORX_MEMBRO_TEXTO(OBS, 100)
  VORX_MEMBRO_TEXTO(COD_MOD, 2)
  VORX_MEMBRO_TEXTO(ChaveAcesso, 50)
  VORX_MEMBRO_INTEIRO_PADRAO(TIP_FAT, 1, "1")
  VORX_MEMBRO_DECIMAL(VL_DOC, 12)
  VORX_MEMBRO_DECIMAL(VL_MERC, 12)
  VORX_MEMBRO_DECIMAL(VL_FRT, 9)
  VORX_MEMBRO_DECIMAL(VL_SEG, 9)
  VORX_MEMBRO_DECIMAL(VL_OUT_DA, 9)
  VORX_MEMBRO_DECIMAL(VL_ABAT_NT, 9)
  VORX_MEMBRO_DECIMAL(VL_DESC, 9)
  VORX_MEMBRO_DECIMAL(ValorPisCofins, 9)
  VORX_MEMBRO_DECIMAL(APR_CRED_ATIV_IMOB, 9)
  VORX_MEMBRO_DECIMAL(TRANS_CRED, 9)
  VORX_MEMBRO_DECIMAL(COMPL_VL_NF_ICMS, 9)
  VORX_MEMBRO_DECIMAL(VL_SERV_NT, 9)
  VORX_MEMBRO_INTEIRO(COD_CCD, 5)
  VORX_MEMBRO_INTEIRO(COD_CCC, 5)
  VORX_MEMBRO_DECIMAL(VL_ISENT_ICMS, 12)
  VORX_MEMBRO_DECIMAL(VL_OUT_ICMS, 12)
  VORX_MEMBRO_DECIMAL_PADRAO(VL_BC_ICMS, 12, "0.00")
  VORX_MEMBRO_DECIMAL(VL_ICMS, 12)
  VORX_MEMBRO_DECIMAL_PADRAO(TotalDesmembramento, 13, "0.00")
  VORX_MEMBRO_DECIMAL(TotalRetencoes, 12)
  VORX_MEMBRO_DECIMAL(TotalDescontoItens, 12)
  VORX_MEMBRO_TEXTO(CST_ICMS, 3)
};

class TDocumento : public TComum, public TValoresDocumento {
 public:
  static constexpr const char* kMensagemSucesso = "Escriturado com sucesso";
  template <class T>
  using TListaPossuida = std::vector<std::unique_ptr<T>>;

  TDocumento(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  ~TDocumento() override;

  // The species of a service document, with and without its access key.
  static constexpr int32_t kEspecieServicoComChave = 91;
  static constexpr int32_t kEspecieServicoSemChave = 99;

  void Finalizar() override;
  void Inicializar() override;
  void LiberarListas() override;
  void ProcessarRegistro(TReg* registro) override;
  // Spreads the header's expenses over the items and totals PIS/COFINS.
  void ConcluirLeitura() override;

  // The whole life of the document: prepare, read, complete the IPI values,
  // load the history, check, book; the result code. A file with a second
  // document header is refused (6) before anything is booked.
  int32_t Processa();
  // True when the message collection holds no error after the booking checks.
  bool Validar();
  // Books the document and returns its result code; every concrete document
  // books through its own booking class.
  virtual int32_t Escriturar() = 0;
  // Whether the document asks to be excluded from the books.
  virtual bool MarcadoExclusao() { return false; }

  // Header readers; each acts only on its own register code.
  virtual void LerCabecalho(TReg* registro);
  virtual void LerDesmembramentoContabil(TReg* registro);
  virtual void LerA100(TReg* registro);
  virtual void LerC100(TReg* registro);
  virtual void LerC500(TReg* registro);
  virtual void LerD100(TReg* registro);
  virtual void LerD500(TReg* registro);
  virtual void LerIcmsST(TReg* registro);
  void LocalizarParticipante(const std::string& codigo);
  void LocalizarTransportador(const std::string& codigo);
  void CalcularAliquotaIcms();
  void CalcularOutrasIcms();
  void LerEncerramento(TReg* registro);

  // Items and their IPI and ICMS.
  virtual void LerItens(TReg* registro);
  virtual void LerC170(TReg* registro);
  int16_t ClassificarItem(int32_t tipoItem, int32_t cfop);
  void AcumularIpiItem(TReg* registro);
  void CalcularIpi();
  void LerDetalheIcms(TReg* registro);
  // The group of a rate, created when missing; the detail-found flag says which.
  TDetIcms* ObterDetalheIcms(const std::string& aliquota);
  void AtualizarAliquotaIcms();
  double PercentualDiferimento(TReg* registro) const;
  double GetTotalBaseIcmsDetalhes() const;
  double GetTotalIcmsDetalhes() const;

  // PIS/COFINS totals.
  void AcumularAjustesPC();
  virtual void AcumularAjustePC(TItem* item);
  virtual int32_t EnquadramentoPisCofins(TItem* item);
  virtual int32_t TipoProdutoPisCofins(TItem* item);
  void RegistrarTipoProdutoPC(int32_t codigo, int32_t tipoProduto);

  // Service documents answer 91 with a key and 99 without; others the species of COD_MOD.
  int32_t GetCodigoEspecie() const;
  // The TXT of the 0460 under that COD_OBS; empty when there is none.
  std::string BuscarObservacao(const std::string& codigo) const;

  TStringList* GetItens() { return &itens_; }
  TStringList* GetDetalhesIcms() { return &detalhesIcms_; }
  TStringList* GetDesmembramentosContabeis() { return &desmembramentos_; }
  TStringList* GetNaturezasOperacao() { return &naturezasOperacao_; }
  TStringList* GetInformacoesComplementares() { return &informacoesComplementares_; }
  TStringList* GetItensServico() { return &itensServico_; }
  TStringList* GetObservacoes() { return &observacoes_; }
  TStringList* GetAliquotasIpi() { return &aliquotasIpi_; }
  const TListaPossuida<TRetencao>& GetRetencoes() const { return retencoes_; }
  const TListaPossuida<TDesmSimplesNacional>& GetDetalhamentosSimplesNacional() const { return desmSimples_; }
  const TListaPossuida<TDime>& GetDimes() const { return dimes_; }
  const TListaPossuida<TFaturamento>& GetFaturamentos() const { return faturamentos_; }
  // The purchase or sales document's own ICMS-ST record; null before Inicializar.
  TIcmsST* GetIcmsST() const { return icmsST_; }
  TFornecimento* GetFornecimento() const { return fornecimento_.get(); }
  TIpi* GetIpi() const { return ipi_.get(); }
  TIss* GetIss() const { return iss_.get(); }
  TRegMagSRF* GetRegMagSRF() const { return regMagSRF_.get(); }
  TReg* GetParticipante() const { return participante_; }
  TReg* GetTransportador() const { return transportador_; }
  TAjustePC* GetAjustePC() const { return ajustePC_.get(); }
  // The company data as the readers see it: the one given here (not owned),
  // else the view over the constructor's company data. Raises Exception when
  // there is none.
  void SetDadosDocumento(IDadosDocumento* dados) { dadosDocumento_ = dados; }
  IDadosDocumento& GetDadosDocumento();

 protected:
  // The booking contract: open, write, close; 1 after a pause when the files
  // did not open. A purchase answers 14 for a booking's -1; both sides 11 for 0.
  int32_t EscriturarLancamento(TTipoLancamento tipo, bool compra);
  void LerProdutoItem(TItem* item, TReg* produto);
  void AcumularServicoItem(TItem* item);
  void AcumularIssServico(const TItemServ& servico);

  // The subclass that owns the ICMS-ST record shows it here.
  void SetIcmsST(TIcmsST* icmsST) { icmsST_ = icmsST; }
  void SetParticipante(TReg* registro) { participante_ = registro; }
  void SetTransportador(TReg* registro) { transportador_ = registro; }
  TItem* GetItemCorrente() const { return itemCorrente_; }
  void SetItemCorrente(TItem* item) { itemCorrente_ = item; }

  // Owned records and their current pointers, for the readers.
  TListaPossuida<TRetencao> retencoes_;
  TListaPossuida<TDesmSimplesNacional> desmSimples_;
  TListaPossuida<TDime> dimes_;
  TListaPossuida<TFaturamento> faturamentos_;
  std::unique_ptr<TFornecimento> fornecimento_;
  std::unique_ptr<TRegMagSRF> regMagSRF_;
  // The split built from the last QV100 until a subclass files it in its list.
  std::unique_ptr<TDesmContabil> desmembramentoNovo_;
  TDesmContabil* desmembramentoAtual_ = nullptr;
  TRetencao* retencaoAtual_ = nullptr;
  TDesmSimplesNacional* desmSimplesAtual_ = nullptr;
  TDime* dimeAtual_ = nullptr;
  TFaturamento* faturamentoAtual_ = nullptr;

 private:
  void LiberarListasDocumento();
  void LiberarRegistrosDocumento();
  void LerObservacao(TReg* registro);
  void LerIssA100(TReg* registro);
  void LerServicoA170(TReg* registro);
  void LerSimplesNacional(TReg* registro);
  void LerRetencao(TReg* registro);
  void LerDime(TReg* registro);
  void LerFaturamento(TReg* registro);
  void LerC160(TReg* registro);
  struct TCamposCabecalho;
  void LerValoresCabecalho(TReg* registro, const TCamposCabecalho& campos);
  // What the five headers share: IND_OPER, IND_EMIT and the participant.
  void LerIdentificacaoCabecalho(TReg* registro, int32_t indiceEmitente, int32_t indiceParticipante);
  void AtualizarSiglaEspecie();
  void RatearDespesas();
  void NotarCabecalho(TReg* registro);

  TStringList itens_;            // owned items by COD_ITEM, in file order
  TStringList detalhesIcms_{true};  // owned ICMS details by rate text
  TStringList desmembramentos_;  // owned accounting splits
  TStringList naturezasOperacao_{true};
  TStringList informacoesComplementares_{true};
  TItem* itemCorrente_ = nullptr;
  TIcmsST* icmsST_ = nullptr;
  TStringList itensServico_;     // owned service items by COD_ITEM
  TStringList observacoes_{true};
  TStringList aliquotasIpi_{true};
  TReg* participante_ = nullptr;
  TReg* transportador_ = nullptr;
  std::unique_ptr<TIpi> ipi_;
  std::unique_ptr<TIss> iss_;
  std::unique_ptr<TAjustePC> ajustePC_;
  IDadosDocumento* dadosDocumento_ = nullptr;
  std::unique_ptr<IDadosDocumento> dadosProprios_;
  bool cabecalhoLido_ = false;
  // The header register (A100, C100, C500, D100 or D500) that opened a second
  // document in the file; null while the file holds one.
  TReg* segundoCabecalho_ = nullptr;
};
