// The booking of one SPED sale: the sales booking and the SPED part over one
// shared document part, the item lists (the document's own items or its
// coupon groups) with their slots reused and the records under each item,
// and the SPED child records of the sale: complementary information, fuel
// operations, observations, consolidated supplies, transport and adjustments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamentoSaida1.h"
#include "TLancamentoSped1.h"

class TDocumentoSaidaSped;
class TGrupoItens;
class TInformacaoComplementar;
class TItemSaidaSped;
class TStringList;
class TTransporte;

class TLancamentoSaidaSped : public TLancamentoSaida, public TLancamentoSped {
 public:
  // Base names of the own tables, in creation order; each takes the year's two digits.
  static constexpr const char* kSAISIC = "SAISIC";
  static constexpr const char* kSAISRA = "SAISRA";
  static constexpr const char* kSAISRB = "SAISRB";
  static constexpr const char* kSAISRC = "SAISRC";
  static constexpr const char* kSAISRD = "SAISRD";
  static constexpr const char* kSAISRE = "SAISRE";
  static constexpr const char* kSAISOC = "SAISOC";
  static constexpr const char* kSAIDGR = "SAIDGR";
  static constexpr const char* kSAIDS = "SAIDS";
  static constexpr const char* kSAIDIM = "SAIDIM";
  static constexpr const char* kSAIDIA = "SAIDIA";
  static constexpr const char* kSAIDIV = "SAIDIV";
  static constexpr const char* kSAISOL = "SAISOL";
  static constexpr const char* kSAIAJI = "SAIAJI";
  static constexpr const char* kSAJIST = "SAJIST";
  static constexpr const char* kSAISET = "SAISET";
  static constexpr const char* kSAISBR = "SAISBR";
  static constexpr const char* kSAISTC = "SAISTC";
  static constexpr const char* kSAISTR = "SAISTR";
  static constexpr const char* kSAISTM = "SAISTM";
  static constexpr const char* kSAISTF = "SAISTF";
  static constexpr const char* kSAISMD = "SAISMD";
  static constexpr const char* kSIDIF = "SIDIF";
  static constexpr const char* kSAIOV = "SAIOV";
  static constexpr const char* kSAIAJT = "SAIAJT";

  // The owner is the document; the booking is created whole, its tables with it.
  TLancamentoSaidaSped(TComum* dono, IDadosLancamento* dados);
  explicit TLancamentoSaidaSped(TComum* dono);
  ~TLancamentoSaidaSped() override;

  // The sale's tables, the SPED part's, then the 25 own ones.
  void CriarArquivos() override;
  // The sale's, the SPED part's, then the own tables in mode 2 (SAISBR before
  // SAISET); false at the first that does not open.
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The template, then the SPED steps in their fixed order; the booking
  // number, or 0 when the stored booking may not be overwritten (then no
  // SPED record is written). The sale's cargo rows are not written here.
  int32_t Lancar() override;

  // Items: the document's own list, or each coupon group's.
  void GravarItens(int32_t lancamento) override;
  void GravarItensDocumento(int32_t lancamento);
  void GravarGruposItens(int32_t lancamento);
  void CadastrarProdutosItens();
  // One SAIDGR record (for the document's own items when `grupo` is null); its number.
  uint32_t GravarGrupoItens(int32_t lancamento, TGrupoItens* grupo);
  void PreencherGrupoItens(TImagemRegistro& registro, TGrupoItens* grupo);
  void GravarDetalhesItens(int32_t lancamento, uint32_t grupo);
  // The detail records of the SAIDS records at these byte positions.
  void ExcluirComplementosItens(const TStringList& posicoes);
  void GravarComplementosItem(TItemSaidaSped& item, int32_t lancamento);
  void GravarMedicamentos(TItemSaidaSped& item);
  void GravarArmas(TItemSaidaSped& item);
  void GravarVeiculos(TItemSaidaSped& item);
  void GravarAjustesItem(TItemSaidaSped& item, int32_t lancamento);
  // Every C176 of the item (SAJIST) and its untaxed rebate (SAIOV).
  void GravarRessarcimentoSt(TItemSaidaSped& item, int32_t lancamento);
  void GravarOutrosValoresItem(TItemSaidaSped& item, int32_t lancamento);
  void PreencherUltimaEntradaC176(TImagemRegistro& registro, const TItemSaidaSped& item);
  void PreencherComplementoSt(TImagemRegistro& registro, const TItemSaidaSped& item);

  // Complementary information (SAISIC) with its referenced documents and places.
  void GravarInformacoesComplementares(int32_t lancamento);
  // The referenced records of every SAISIC record of the table's range.
  void ExcluirDocumentosReferenciados(TPersistencia& informacoes);
  void GravarDocumentosReferenciados(TInformacaoComplementar& informacao);
  void GravarProcessosReferenciados(TInformacaoComplementar& informacao);
  void GravarDocumentosArrecadacao(TInformacaoComplementar& informacao);
  void GravarDocumentosFiscaisReferenciados(TInformacaoComplementar& informacao);
  void GravarCuponsFiscaisReferenciados(TInformacaoComplementar& informacao);
  void GravarLocaisColetaEntrega(TInformacaoComplementar& informacao);
  // Fuel operations (SAISOC); a sale without any leaves the earlier rows.
  void GravarOperacoesCombustiveis(int32_t lancamento);

  // Document-level values: observations (SAISOL), DIFAL (SIDIF), the
  // transport ICMS adjustments (SAIAJT) and the returned IPI in SAIAPC.
  void GravarObservacoes(int32_t lancamento);
  void GravarDifal(int32_t lancamento);
  void GravarAjustesD197(int32_t lancamento);
  void GravarPisCofins(int32_t lancamento) override;

  // The cargo (SAISTC) and the multimodal legs (SAISTM); an empty list
  // leaves the earlier rows.
  void GravarCargasTransportadas(int32_t lancamento);
  // The first D161 under the D160's key, into the cargo record.
  void PreencherLocaisCarga(const std::string& chave);
  // One record per D162 under the key, each leaving the list; false when none.
  bool GravarDocumentosTransportados(const std::string& chave, TPersistencia& tabela);
  void GravarModais(int32_t lancamento);

  // The summaries of consolidated documents: SAISET, SAISBR, SAISTF, SAISMD.
  void GravarFornecimentoConsolidado(int32_t lancamento);
  void GravarBilhetesPassagem(int32_t lancamento);
  void GravarTerminaisServico(int32_t lancamento);
  void GravarResumosDiarios(int32_t lancamento);

  // The transport record (SAISTR): each step replaces the master's record.
  void GravarTransporte(int32_t lancamento);
  void GravarRodoviario(int32_t lancamento);
  void GravarAquaviario(int32_t lancamento);
  void GravarAereo(int32_t lancamento);
  void GravarMultimodal(int32_t lancamento);
  void GravarRegistroTransporte(const TTransporte& transporte, int32_t lancamento);
  void PreencherParticipantesTransporte(const TTransporte& transporte, TImagemRegistro& registro);
  void PreencherRodoviario(const TTransporte& transporte, TImagemRegistro& registro);
  void PreencherAquaviario(const TTransporte& transporte, TImagemRegistro& registro);
  void PreencherAereo(const TTransporte& transporte, TImagemRegistro& registro);
  void PreencherMultimodal(const TTransporte& transporte, TImagemRegistro& registro);

  void SetExcluirGrupos(bool v) { excluirGrupos_ = v; }
  bool GetExcluirGrupos() const { return excluirGrupos_; }
  void SetExcluirItens(bool v) { excluirItens_ = v; }
  bool GetExcluirItens() const { return excluirItens_; }

  TDocumentoSaidaSped* GetDocumentoSaidaSped() const { return documentoSaidaSped_; }
  TStringList* GetItensCorrentes() const { return itensCorrentes_; }

 private:
  struct TTabelaPropria {
    const char* base;
    std::unique_ptr<TPersistencia>* tabela;
  };
  // The own tables in creation order.
  std::vector<TTabelaPropria> TabelasProprias();
  std::vector<TPersistencia*> TabelasAbertura() const;

  bool excluirGrupos_ = true;
  bool excluirItens_ = true;
  TDocumentoSaidaSped* documentoSaidaSped_;
  TStringList* itensCorrentes_ = nullptr;
  // The detail tables from which old items' records went: their indexes are
  // rebuilt once the items are written, whatever the writers did.
  std::vector<TPersistencia*> detalhesExcluidos_;
  std::vector<uint8_t> cargaSped_;  // the SAISTC record while the cargo step runs

  std::unique_ptr<TPersistencia> informacoesSped_;   // SAISIC
  std::unique_ptr<TPersistencia> processos_;         // SAISRA
  std::unique_ptr<TPersistencia> arrecadacoes_;      // SAISRB
  std::unique_ptr<TPersistencia> documentosFiscais_; // SAISRC
  std::unique_ptr<TPersistencia> cupons_;            // SAISRD
  std::unique_ptr<TPersistencia> locais_;            // SAISRE
  std::unique_ptr<TPersistencia> combustiveis_;      // SAISOC
  std::unique_ptr<TPersistencia> grupos_;            // SAIDGR
  std::unique_ptr<TPersistencia> itensSped_;         // SAIDS
  std::unique_ptr<TPersistencia> medicamentos_;      // SAIDIM
  std::unique_ptr<TPersistencia> armas_;             // SAIDIA
  std::unique_ptr<TPersistencia> veiculos_;          // SAIDIV
  std::unique_ptr<TPersistencia> observacoesDocumento_;  // SAISOL
  std::unique_ptr<TPersistencia> ajustes_;           // SAIAJI
  std::unique_ptr<TPersistencia> ressarcimentos_;    // SAJIST
  std::unique_ptr<TPersistencia> fornecimentos_;     // SAISET
  std::unique_ptr<TPersistencia> bilhetes_;          // SAISBR
  std::unique_ptr<TPersistencia> cargasSped_;        // SAISTC
  std::unique_ptr<TPersistencia> transporteSped_;    // SAISTR
  std::unique_ptr<TPersistencia> modais_;            // SAISTM
  std::unique_ptr<TPersistencia> terminais_;         // SAISTF
  std::unique_ptr<TPersistencia> resumos_;           // SAISMD
  std::unique_ptr<TPersistencia> difal_;             // SIDIF
  std::unique_ptr<TPersistencia> outrosValores_;     // SAIOV
  std::unique_ptr<TPersistencia> ajustesD197_;       // SAIAJT
};
