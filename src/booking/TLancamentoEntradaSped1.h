// The booking of one SPED purchase: the purchase booking and the SPED part
// over one shared document part, the SPED values of the master, the items
// with their unit conversions and detail records (fuel, medicine, vehicle,
// ICMS adjustments, other values), the complementary information with its
// referenced documents, the import operations, observations and transport.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamentoEntrada1.h"
#include "TLancamentoSped1.h"

class TDocumentoEntradaSped;
class TInformacaoComplementar;
class TItemEntradaSped;
class TTransporte;

class TLancamentoEntradaSped : public TLancamentoEntrada, public TLancamentoSped {
 public:
  // Base names of the own tables; each takes the year's two digits.
  static constexpr const char* kENTSIC = "ENTSIC";
  static constexpr const char* kENTSRA = "ENTSRA";
  static constexpr const char* kENTSRB = "ENTSRB";
  static constexpr const char* kENTSRC = "ENTSRC";
  static constexpr const char* kENTSRD = "ENTSRD";
  static constexpr const char* kENTSOI = "ENTSOI";
  static constexpr const char* kENTDS = "ENTDS";
  static constexpr const char* kENTDCB = "ENTDCB";
  static constexpr const char* kENTDIM = "ENTDIM";
  static constexpr const char* kENTDIV = "ENTDIV";
  static constexpr const char* kENTAJI = "ENTAJI";
  static constexpr const char* kENTSOL = "ENTSOL";
  static constexpr const char* kENTSTR = "ENTSTR";
  static constexpr const char* kENTOVN = "ENTOVN";

  // The owner is the document; the booking is created whole, its tables with it.
  TLancamentoEntradaSped(TComum* dono, IDadosLancamento* dados);
  explicit TLancamentoEntradaSped(TComum* dono);
  ~TLancamentoEntradaSped() override;

  // The purchase's tables, the SPED part's, then the fourteen own ones.
  void CriarArquivos() override;
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The template, then the complementary information, imports, observations
  // and transport; the booking number, 0 or -1 as the template answers.
  int32_t Lancar() override;

  void PreencherValoresMestre(TImagemRegistro& mestre) override;
  void GravarPisCofins(int32_t lancamento) override;

  // Items (ENTDS) and the detail records of each.
  void GravarItens(int32_t lancamento) override;
  void ExcluirDetalhesItens(const std::vector<int64_t>& posicoes);
  static uint8_t ConverterCstPisCofins(int32_t cst);
  void GravarDetalhesItem(TItemEntradaSped& item, int32_t lancamento);
  void GravarCombustiveis(TItemEntradaSped& item);
  void GravarMedicamentos(TItemEntradaSped& item);
  void GravarVeiculos(TItemEntradaSped& item);
  void GravarAjustesItem(TItemEntradaSped& item, int32_t lancamento);
  void GravarOutrosValoresItem(TItemEntradaSped& item, int32_t lancamento);

  // Complementary information (ENTSIC) and its referenced documents.
  void GravarInformacoesComplementares(int32_t lancamento);
  void ExcluirReferenciados(TPersistencia& informacoes);
  void GravarReferenciados(TInformacaoComplementar& informacao);
  void GravarProcessosReferenciados(TInformacaoComplementar& informacao);
  void GravarDocumentosArrecadacao(TInformacaoComplementar& informacao);
  void GravarDocumentosFiscaisReferenciados(TInformacaoComplementar& informacao);
  void GravarCuponsFiscaisReferenciados(TInformacaoComplementar& informacao);

  // What hangs right under the master.
  void GravarImportacoes(int32_t lancamento);
  void GravarObservacoes(int32_t lancamento);
  void GravarTransporte(const TTransporte& transporte, int32_t lancamento);
  void PreencherFornecimento(TImagemRegistro& registro);

  TDocumentoEntradaSped* GetDocumentoEntradaSped() const { return documentoEntradaSped_; }
  TPersistencia* GetTabela(const char* base) const;

 private:
  // Every own table in creation order (null where not created).
  std::vector<TPersistencia*> Tabelas() const;

  TDocumentoEntradaSped* documentoEntradaSped_;
  // The item-detail tables from which the old items' records went: their
  // indexes are rebuilt once the items are written, whatever the writers did.
  std::vector<TPersistencia*> detalhesExcluidos_;
  std::unique_ptr<TPersistenciaInformacaoComplementarSped> informacoesSped_;
  std::unique_ptr<TPersistenciaProcessoReferenciado> processos_;
  std::unique_ptr<TPersistenciaDocArrecadacaoReferenciado> arrecadacoes_;
  std::unique_ptr<TPersistenciaDocFiscalReferenciado> documentosFiscais_;
  std::unique_ptr<TPersistenciaCupomFiscalReferenciado> cupons_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> importacoes_;
  std::unique_ptr<TPersistenciaDetalItemEntradaSped> itensSped_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> combustiveis_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> medicamentos_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> veiculos_;
  std::unique_ptr<TPersistenciaAjusteIcms> ajustes_;
  std::unique_ptr<TPersistenciaObservacaoDocumento> observacoesDocumento_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> transporteSped_;
  std::unique_ptr<TPersistenciaDetLancamentoComum> outrosValores_;
};
