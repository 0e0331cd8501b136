// The booking of one purchase document into KESH's purchase tables: the
// master record ENTMV with its search, the stored bookings it may not
// overwrite, the exclusion of a booked purchase, and the detail writers of
// the items, ICMS by rate, accounting split, retentions, Simples Nacional
// split, invoices, DIME lines and non-cumulative PIS/COFINS.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamentoDocumento1.h"

class TDocumentoEntrada;
class TImagemRegistro;

class TLancamentoEntrada : public virtual TLancamentoDocumento {
 public:
  // Base names of the tables; the purchase tables take the year's two digits.
  static constexpr const char* kENTMV = "ENTMV";
  static constexpr const char* kENTDIC = "ENTDIC";
  static constexpr const char* kENTDIT = "ENTDIT";
  static constexpr const char* kENTDVC = "ENTDVC";
  static constexpr const char* kENTDRT = "ENTDRT";
  static constexpr const char* kENTASN = "ENTASN";
  static constexpr const char* kENTFTP = "ENTFTP";
  static constexpr const char* kENTDED = "ENTDED";
  static constexpr const char* kENTAPC = "ENTAPC";
  static constexpr const char* kPGTOSREI = "PGTOSREI";
  static constexpr const char* kRETPGTOS = "RETPGTOS";
  // The message of an excluded booking; it first empties the collection.
  static constexpr const char* kMensagemExcluido = "Lançamento excluído";

  // As the most-derived booking: builds the shared part with the owner and
  // creates every table. A derived booking passes `derivado`: it builds the
  // shared part itself and creates the tables from its own constructor.
  TLancamentoEntrada(TComum* dono, IDadosLancamento* dados, bool derivado = false);
  // With the owner's own company data.
  explicit TLancamentoEntrada(TComum* dono, bool derivado = false);
  ~TLancamentoEntrada() override;

  // The template's tables, then ENTMV, ENTDIC, ENTDIT, ENTDVC, ENTDRT, ENTASN,
  // ENTFTP, ENTDED, ENTAPC, PGTOSREI and RETPGTOS. Nothing is opened.
  void CriarArquivos() override;
  // The template's tables, then ENTMV, ENTDIT, ENTDED, ENTAPC, PGTOSREI and
  // RETPGTOS in mode 2; false at the first that does not open.
  bool AbrirArquivos() override;
  void FecharArquivos() override;

  // The master step: the booking number (written, or excluded), 0 when the
  // stored booking may not be overwritten, -1 when an exclusion finds nothing.
  int32_t GravarMestre() override;
  void GravarDetalhesIcms(int32_t lancamento) override;
  void GravarDesmembramentoContabil(int32_t lancamento) override;
  void GravarItens(int32_t lancamento) override;
  void GravarRetencoes(int32_t lancamento) override;
  void GravarSimplesNacional(int32_t lancamento) override;
  void GravarFaturamento(int32_t lancamento) override;
  void GravarDime(int32_t lancamento) override;
  void GravarPisCofins(int32_t lancamento) override;
  // The document's incomes paid with their retentions; an exclusion removes them.
  void GravarRendimentosPagos(int32_t lancamento) override;

  // The master's ICMS and rate-difference values; the SPED purchase replaces it.
  virtual void PreencherValoresMestre(TImagemRegistro& mestre);

  void SetExclusao(bool exclusao) { exclusao_ = exclusao; }
  bool GetExclusao() const override { return exclusao_; }

  TDocumentoEntrada* GetDocumentoEntrada() const { return documentoEntrada_; }
  uint32_t GetCodigoParticipante() const { return codigoParticipante_; }
  // The key of the document in ENTMV's index 6: participant, series, number
  // and CFOP, as the engine builds the stored records' keys.
  std::string ChaveMestre() const;

  TPersistencia* GetMestre() const { return mestre_.get(); }
  TPersistencia* GetItensTabela() const { return itens_.get(); }
  TPersistencia* GetDetalhesIcmsTabela() const { return detalhesIcms_.get(); }
  TPersistencia* GetDesmembramentoTabela() const { return desmembramento_.get(); }
  TPersistencia* GetRetencoesTabela() const { return retencoes_.get(); }
  TPersistencia* GetSimplesNacionalTabela() const { return simplesNacional_.get(); }
  TPersistencia* GetFaturamentoTabela() const { return faturamento_.get(); }
  TPersistencia* GetDimeTabela() const { return dime_.get(); }
  TPersistencia* GetPisCofinsTabela() const { return pisCofins_.get(); }
  TPersistencia* GetRendimentosTabela() const { return rendimentos_.get(); }
  TPersistencia* GetRetencoesRendimentosTabela() const { return retencoesRendimentos_.get(); }

 protected:
  // The fill steps of the master record, in the order GravarMestre runs them.
  void PreencherCabecalhoMestre(TImagemRegistro& mestre);
  void PreencherOutrosValoresMestre(TImagemRegistro& mestre);
  void PreencherIpiMestre(TImagemRegistro& mestre);
  void PreencherIcmsStMestre(TImagemRegistro& mestre);
  void PreencherIcmsStRetidoMestre(TImagemRegistro& mestre);
  void PreencherIssMestre(TImagemRegistro& mestre);
  void PreencherTransporteMestre(TImagemRegistro& mestre);
  void PreencherContasMestre(TImagemRegistro& mestre);
  void PreencherPisCofinsMestre(TImagemRegistro& mestre);
  void PreencherFornecimentoMestre(TImagemRegistro& mestre);
  // The participant's own account (field 1002 of its 0150) in place of 99998
  // and 9998 when the document has a participant; any other account as it is.
  uint32_t ContaParticipante(uint32_t conta) const;
  // A memo of the master record: the stored booking's own entry when the
  // text is the same (ReaproveitarMemo), a new entry otherwise; a new
  // booking's entries are reserved for the insert of its record.
  uint32_t MemoMestre(const TCampoU32& campo, const std::string& texto);

 private:
  TDocumentoEntrada* documentoEntrada_ = nullptr;
  uint32_t codigoParticipante_ = 0;
  bool exclusao_ = false;
  std::vector<uint8_t> gravado_;  // the stored booking being rewritten; empty for a new one
  std::unique_ptr<TPersistenciaEntrada> mestre_;
  std::unique_ptr<TPersistenciaDetalItemEntrada> itens_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> dime_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> pisCofins_;
  std::unique_ptr<TPersistenciaRendimentoPago> rendimentos_;
  std::unique_ptr<TPersistenciaRendimentoPagoRetencao> retencoesRendimentos_;
};
