// The booking of one sales document into KESH's sales tables: the master
// record SAIMV with its search and the stored bookings it may not overwrite,
// the customer cadastre CLIENTES, and the detail writers of the items, ICMS by
// rate, accounting split, retentions, Simples Nacional split, invoices, DIME
// lines, non-cumulative PIS/COFINS, transported cargo and IRPJ/CSLL rates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "TLancamentoDocumento1.h"

class TDocumentoSaida;
class TDesmSimplesNacional;
class TDetalhamentoSimplesNacional;
class TImagemRegistro;
class TLancamentoPadrao;

class TLancamentoSaida : public virtual TLancamentoDocumento {
 public:
  // Base names of the tables; all but CLIENTES take the year's two digits.
  static constexpr const char* kSAIMV = "SAIMV";
  static constexpr const char* kSAIDIC = "SAIDIC";
  static constexpr const char* kSAIDVC = "SAIDVC";
  static constexpr const char* kSAIDCG = "SAIDCG";
  static constexpr const char* kCLIENTES = "CLIENTES";
  static constexpr const char* kSAIDIT = "SAIDIT";
  static constexpr const char* kSAIDRT = "SAIDRT";
  static constexpr const char* kSAIDIR = "SAIDIR";
  static constexpr const char* kSAIASN = "SAIASN";
  static constexpr const char* kSAIFTP = "SAIFTP";
  static constexpr const char* kSAIDED = "SAIDED";
  static constexpr const char* kSAIAPC = "SAIAPC";

  // As the most-derived booking: builds the shared part with the owner and
  // creates every table. A derived booking passes `derivado`: it builds the
  // shared part itself and creates the tables from its own constructor.
  TLancamentoSaida(TComum* dono, IDadosLancamento* dados, bool derivado = false);
  // With the owner's own company data.
  explicit TLancamentoSaida(TComum* dono, bool derivado = false);
  ~TLancamentoSaida() override;

  // The template's tables, then SAIMV, SAIDIC, SAIDVC, SAIDCG, CLIENTES,
  // SAIDIT, SAIDRT, SAIDIR, SAIASN, SAIFTP, SAIDED and SAIAPC. Nothing is opened.
  void CriarArquivos() override;
  // The template's tables, then SAIMV, SAIDCG, CLIENTES, SAIDIT, SAIDIR,
  // SAIDED and SAIAPC in mode 2; false at the first that does not open.
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The template, then the cargo and the IRPJ and CSLL rates; 0 when the
  // stored booking may not be overwritten.
  int32_t Lancar() override;

  // The master step: the booking number, or 0 when the stored booking may
  // not be overwritten. A sale is never excluded.
  int32_t GravarMestre() override;
  void GravarDetalhesIcms(int32_t lancamento) override;
  void GravarDesmembramentoContabil(int32_t lancamento) override;
  void GravarItens(int32_t lancamento) override;
  void GravarRetencoes(int32_t lancamento) override;
  void GravarSimplesNacional(int32_t lancamento) override;
  void GravarFaturamento(int32_t lancamento) override;
  void GravarDime(int32_t lancamento) override;
  void GravarPisCofins(int32_t lancamento) override;
  void GravarCargasTransportadas(int32_t lancamento);
  // The D162 rows of the cargo under `chave`; false when it has none.
  bool GravarDocumentosTransportados(const std::string& chave, TPersistencia& tabela);
  void GravarDetalhesIrpj(int32_t lancamento);
  void GravarDetalhesCsll(int32_t lancamento);

  // The customer cadastre: the code of the participant in CLIENTES, inserted
  // or refreshed; 0 without a customer.
  uint32_t CadastrarCliente(TReg* registro0150);
  // The code of the stored customer the participant is, or 0; the record
  // then holds what the caller rewrites (found) or inserts (0).
  uint32_t BuscarCliente(std::span<uint8_t> registro, TReg* registro0150);
  // The species whose sales name no customer.
  bool EspecieSemCliente() const;

  // The key of the document in SAIMV's current index (8): species, series,
  // number, ECF restart counter and CFOP, as the engine keys a stored record.
  std::string ChaveMestre() const;

  TDocumentoSaida* GetDocumentoSaida() const { return documentoSaida_; }
  TPersistencia* GetMestre() const { return mestre_.get(); }
  TPersistencia* GetClientes() const { return clientes_.get(); }
  TPersistencia* GetPisCofinsTabela() const { return pisCofins_.get(); }

 protected:
  // The fill steps of the master record, in the order GravarMestre runs them.
  void PreencherCabecalhoMestre(TImagemRegistro& mestre);
  void PreencherOutrosValoresMestre(TImagemRegistro& mestre);
  void PreencherIcmsMestre(TImagemRegistro& mestre);
  void PreencherIpiMestre(TImagemRegistro& mestre);
  void PreencherIcmsStMestre(TImagemRegistro& mestre);
  void PreencherIssMestre(TImagemRegistro& mestre);
  void PreencherCupomFiscalMestre(TImagemRegistro& mestre);
  void PreencherTransporteMestre(TImagemRegistro& mestre);
  void PreencherContasMestre(TImagemRegistro& mestre);
  // The accounting value's account of one side (debit when `debito`).
  uint32_t ContaValorContabil(const TLancamentoPadrao& padrao, bool debito) const;
  // A new memo entry of the master record; a new booking's entries are
  // reserved for the insert of its record.
  uint32_t MemoMestre(const TCampoU32& campo, const std::string& texto);
  // The participant's own account (field 1002 of its 0150) in place of 99997
  // and 9998, when the document has a participant with an account of its own.
  uint32_t ContaParticipante(uint32_t conta) const;
  // The Simples Nacional letters and detail sum of the split record at position p.
  void PreencherDetalhamentosSimplesNacional(TImagemRegistro& registro, const TDesmSimplesNacional& divisao,
                                             int32_t posicao);
  void PreencherTipoDetalhamento(TImagemRegistro& registro, const TDetalhamentoSimplesNacional& detalhe,
                                 int32_t posicao);

 private:
  TDocumentoSaida* documentoSaida_ = nullptr;
  std::unique_ptr<TPersistenciaDetLancamentoComum> pisCofins_;
  std::unique_ptr<TPersistenciaSaida> mestre_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> cargas_;
  std::unique_ptr<TPersistenciaCliente> clientes_;
  std::unique_ptr<TPersistenciaDetalItemSaida> itens_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> aliquotas_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> dime_;
  std::vector<uint8_t> carga_;  // the SAIDCG record while the cargo step runs
  bool mestreNovo_ = false;     // the master record being filled is inserted, not rewritten
};
