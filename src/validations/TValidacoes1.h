// The booking checks of one document, run in their fixed order before the
// document is booked. Every failed check adds a message to the file's
// collection (always with the duplicate filter); the document is refused when
// the collection holds an error afterwards. A failed lock date stops the run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "Classes1.h"
#include "Escrituracao1.h"

class TColecaoMensagens;
class TCupomFiscal;
class TDadosBase;
class TDadosEmpresa;
class TDesmContabil;
class TDesmSimplesNacional;
class TDetIcms;
class TDocumento;
class TDocumentoEntrada;
class TDocumentoEntradaSped;
class TDocumentoSaida;
class TFaturamento;
class TResumoDiario;
class TDocumentoSped;
class TIcmsST;
class TIcmsSTEnt;
class TIcmsSTSai;
class TIpi;
class TIss;
class TItem;
class TItemSped;
class TReg;
class TRegMagSRF;
class TRetencao;
class THistorico;
class TLancamentoPadrao;

namespace regras {
// Whether the code is one of those listed.
inline bool umDe(int32_t valor, std::initializer_list<int32_t> lista) {
  for (int32_t v : lista)
    if (v == valor) return true;
  return false;
}
}  // namespace regras

// Texts of numbers in messages.
std::string formatarCodigo(uint16_t valor);
std::string formatarCodigoSinal(int16_t valor);
std::string formatarNumero(uint32_t valor);

// Settings of the checks read from Config.ini, for the whole process.
struct TConfiguracaoValidacoes {
  // The one participant CNPJ whose sales are spared the ICMS-by-rate check;
  // empty: nobody is.
  std::string cnpjExcecaoIcms;
};
TConfiguracaoValidacoes& configuracaoValidacoes();

// The validation object the booking road creates for one document.
std::unique_ptr<IValidacoes> criarValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase);

class TValidacoes : public TObject, public IValidacoes {
 public:
  // The text that names KESH's own menus in the lock-date error.
  static const char* const kTextoDataBloqueio;

  TValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase);
  ~TValidacoes() override;
  TValidacoes(const TValidacoes&) = delete;
  TValidacoes& operator=(const TValidacoes&) = delete;

  void Valida(TDocumento& documento) override;

  // Preparation.
  void PrepararDocumentoSped();
  void PrepararDocumentoSaida();
  void PrepararDocumentoEntrada();
  void TotalizarContasContabeis();
  void SomarValorItensConta(const std::string& conta, double valor);
  void ValidarContaItem(const std::string& conta, const std::string& item);
  static std::string NomeModeloDocumento(int32_t especie);

  // Header checks.
  void ValidarEspecie();
  void ValidarSerie();
  void ValidarSequencia();
  void ValidarMunicipioOrigem();
  void ValidarMunicipioDestino();
  void ValidarModeloDocumento();
  void ValidarDocumentosCancelados();
  void ValidarDocumentosCanceladosPerfil();
  void ValidarSituacao();
  void ValidarObservacoes();
  void ValidarDataEntrada();
  void ValidarCodigoAtividade();
  void ValidarBasesIrpj();
  void ValidarDeducoesSimples();
  void ValidarObservacaoIcmsSt();
  void ValidarDescricoesDuplicadas();
  void ValidarCfopDocumento();
  static bool DocumentoSemEfeito(int32_t situacao);
  static bool EspecieTransporte(int32_t especie);

  // CFOP rules shared by the document, item and issuer CFOPs.
  void ValidarCfop(uint32_t cfop);
  void ValidarCfopCadastrado(uint32_t cfop);
  void ValidarCfopAgrupador(uint32_t cfop);
  void ValidarCfopSaida(uint32_t cfop);
  void ValidarCfopEntrada(uint32_t cfop);
  void ValidarCfopConsolidacaoIcms(uint32_t cfop);
  void ValidarCfopServico(uint32_t cfop);
  void ValidarCfopUf(uint32_t cfop);
  void ValidarCfopIcmsRetido(uint32_t cfop);

  // The history's configuration against the document.
  void ValidarDesmembramentoHistorico();
  void ValidarDetalhamentoIrpj();
  void ValidarDesmembramentoSimplesHistorico();
  void ValidarHistoricoGrupo();
  void ValidarHistoricoInativo();
  void ValidarTipoOperacaoHistorico();
  void ValidarDeducoesSimplesHistorico();

  // The electronic access key of an NF-e or CT-e.
  bool ChaveEletronicaZerada(const std::string& chave);
  void ValidarCnpjChaveEletronica(const std::string& chave);

  // The observation of service notes in Florianopolis; S is the observation
  // padded with blanks, positions are 1-based.
  void ValidarObservacaoFlorianopolis();
  bool ObservacaoInvalidaFlorianopolis() const;
  static bool FormatoObservacaoSaida(const std::string& s);
  static bool FormatoObservacaoEntrada(const std::string& s);
  static bool SeteDigitos(const std::string& s, size_t p);
  static bool CodigoServicoValido(const std::string& s, size_t p);
  static bool CaracterTributacaoValido(const std::string& s, size_t p);

  // Item checks of SPED documents and the item totals.
  void ValidarItens();
  void ValidarCstIcmsCadastrado(const std::string& cst);
  void ValidarDetalhamentoSrf(const TStringList& itens);
  static int32_t TributacaoCst(const std::string& codigo);
  bool CodigoSimplesNacional(int32_t codigo, int32_t data) const;
  bool CfopExigeIcms(uint32_t cfop, int32_t cst) const;
  bool CfopDispensaIcms(uint32_t cfop, int32_t cst) const;
  void ValidarValorIcmsItem(TItemSped& item);
  void ValidarBaseIcmsItem(TItemSped& item);
  void ValidarValorIcmsStItem(double valor, int32_t codigo);
  void ValidarBaseIcmsStItem(double base, int32_t codigo);
  void ValidarCodigoAnterior(TItemSped& item);
  void ValidarCfopItem(uint32_t cfop);
  void ValidarIpiItem(TItemSped& item);
  void ValidarBaseIpiItem(TItemSped& item);
  void ValidarAliquotaIpiItem(TItemSped& item);
  void ValidarPisCofinsItem(TItemSped& item);
  void ValidarCstPisCofinsEntrada(TItemSped& item);
  void ValidarEnquadramentoPisCofins(TItemSped& item);
  void ValidarParticipanteItem(TItemSped& item);
  void ValidarProdutoAnterior(TItemSped& item);
  void ValidarFatorConversao(TItemSped& item);
  std::string TipoReceitaItem(TItemSped& item) const;
  static std::string NomeTipoReceitaEnergia(int32_t codigo);
  static std::string NomeTipoReceitaComunicacao(int32_t codigo);
  static bool CstIcmsIsento(int32_t cst, int32_t codigo);
  static bool CstIpiIsento(int32_t cst);
  static bool CfopTransferencia(uint32_t cfop);
  bool CupomEcfPerfilB() const;

  // Lock date, minimum date and the closing checks.
  bool ValidarDataBloqueio();
  void ValidarDataMinima();
  void ValidarDifal();
  void ValidarContaParticipante();
  void ValidarAjustesIcms();
  void ValidarCstIcms();
  void ValidarIcmsIncidenteNc();
  void ValidarCentroCusto();
  void ValidarAjustesItem(TItemSped& item);
  void ValidarIcmsIncidenteNcItem(TItemSped& item);
  void ValidarCodigoAjusteIcms(const std::string& codigo);
  void ValidarDifalMesmoEstado(TReg* registro);
  void ValidarCodigoCentroCusto(int64_t codigo);

  // Checks whose rules are filled in elsewhere: entry points in the order.
  void ValidarHistorico();
  void ValidarChaveEletronica();
  void ValidarRetencoes();
  void ValidarDesmembramentoContabil();
  void ValidarIcms();
  void ValidarIpi();
  void ValidarIss();
  void ValidarIcmsSubstituto();
  void ValidarExclusaoDiefDime();
  void ValidarDetalhamentoItens();
  void ValidarTransporteCargas();
  void ValidarServicos();
  void ValidarCsll();
  void ValidarSimplesNacional();
  void ValidarFaturas();
  void ValidarBilhetePassagem();
  void ValidarResumoDiario();
  void ValidarCupomFiscal();
  void ValidarTransportadorVolumes();

  // Item detail of documents without SPED registers against their model.
  void ValidarNcmItem(TItem& item);
  void ValidarNcmInformado(const std::string& ncm);
  void ValidarCodigoItem(const std::string& codigo);
  void ValidarQuantidadeItem(double quantidade);
  void ValidarValorItem(double valor);
  void ValidarModeloEcfItem(TItem& item);
  void ValidarTotalItens(double total, double ipi, double descontos, double referencia);
  void ValidarConfiguracaoDetalhamentoItens();
  void ValidarModeloDetalhamentoItens();

  // Service items and the CSLL rate records.
  void ValidarServicoDuplicado(TStringList& vistos, const std::string& codigo);
  void ValidarValorItemServico(double valor);
  void ValidarBaseCreditoServico(int32_t natureza);
  void ValidarModeloServicos();
  void ValidarTotalServicos(double total);
  void ValidarIssServicos(double iss);
  void ValidarBaseIssServicos(double base);
  void ValidarInssServicos(double inss);
  bool ValidarHistoricoCsll();
  void ValidarBaseCsll(double soma);

  // Invoices, passenger tickets and the daily summaries.
  bool ValidarFaturasObrigatorias();
  void ValidarDescricaoTitulo(const TFaturamento& parcela);
  void ValidarTotalFaturas(double soma);
  void ValidarMunicipioCadastrado(const std::string& codigo, const std::string& rotulo);
  void ValidarDocumentosCanceladosResumo(const TResumoDiario& resumo);

  // The cash-register coupon of a sale.
  bool SerieGenericaEcf() const;
  void ValidarSerieCupom();
  void ValidarNumeroCupom();
  void ValidarSequenciaCupom();
  void ValidarObservacaoCupom();
  void ValidarTotalFinalCupom();
  double ValidarTotalizadoresCupom(double vendaBruta);
  double ValidarVendaBrutaCupom(double valorContabil);
  void ValidarValoresIcmsCupom(double valorContabil);
  void ValidarValorVistaCupom(double valorContabil);
  void ValidarContasValorVista();

  // Retentions and the accounting split of 'Valor Contábil'.
  std::string NomeTipoRetencao(int32_t tipo) const;
  bool ContaRetencaoAusente(int32_t tipo) const;
  void ValidarRetencoesHistorico(bool informadas);
  void ValidarTotalRetencoes();
  double ValorRetencaoContabilizada(const TRetencao& retencao) const;
  void ValidarBaseRetencao(const TRetencao& retencao);
  void ValidarContaRetencao(const TRetencao& retencao);
  void ValidarTipoRetencaoSaida(const TRetencao& retencao);
  void ValidarRetencoesDesmembramento(double soma);
  void ValidarRetencoesCreditoDebito();
  void ValidarDesmembramentoConfigurado();
  void ValidarTotalDesmembramento();

  // ICMS by rate, its accounts, the rate difference of purchases.
  bool ParticipanteExcecaoIcms() const;
  bool IcmsReducaoParana(const TDetIcms& detalhe) const;
  void ValidarIcmsPorAliquota();
  void ValidarSomaValoresIcms();
  void ValidarContasIcms();
  void ValidarContasDiferencialAliquota();
  void ValidarCfopCreditoIcms();
  void ValidarDiferencialAliquota();

  // ICMS substitution and ISS.
  static bool CfopIcmsSubstituto(uint32_t cfop);
  void ValidarCfopIcmsSubstituto();
  void ValidarConfiguracaoIcmsSubstituto();
  void ValidarContasIcmsSubstituto();
  void ValidarContasIss();
  bool ValidarConfiguracaoIss();
  void ValidarCalculoIss();
  void ValidarIssRetido();
  void ValidarSomaValoresIss();
  void ValidarBaseIssOutras();
  void ValidarBaseIssCupom();
  void ValidarCfopServicoExclusivo();

  // The Simples Nacional split by revenue class.
  static std::string NomeClasseDesmembramento(int32_t classe);
  static std::string NomeClasseHistorico(int32_t classe);
  static double ValorStDesmembramento(const TDesmSimplesNacional& registro);
  static double ValorIssStDesmembramento(const TDesmSimplesNacional& registro);
  static double SomaStImposto(const TDesmSimplesNacional& registro, int32_t imposto);
  static double StClasseRevenda(const TDesmSimplesNacional& registro);
  static double StClasseIndustria(const TDesmSimplesNacional& registro);
  double StClasseIndustriaIss(const TDesmSimplesNacional& registro) const;
  bool ValidarHistoricoSimples(bool comRegistros);
  void ValidarDetalhamentoHistoricoSimples(const TDesmSimplesNacional& registro, bool& primeiraVez);
  void ValidarClasseDesmembramento(const TDesmSimplesNacional& registro);
  void ValidarStClasseSimples(const TDesmSimplesNacional& registro);
  void ValidarSomaDetalhamentoSimples(const TDesmSimplesNacional& registro);
  void ValidarStHistoricoSimples(double st);
  void ValidarTotalDesmembramentoSimples(double desmembrado);
  void ValidarStValorContabil(double st);
  void ValidarSomaStClasse(double valor, int32_t classe);
  void ValidarStInformadoSimples(double st);
  void ValidarIssStSimples(double issSt);

  // The account totals: code text -> TContaContabil.
  const TStringList& GetContasContabeis() const { return *contasContabeis_; }

 private:
  // The totals the item walk sums and compares with the document.
  struct TTotaisItens;

  void Erro(const std::string& texto);
  void Aviso(const std::string& texto);
  TDadosEmpresa* Empresa() const;
  bool Venda() const;
  bool Compra() const;
  // The participant's state, upper case; empty without participant.
  std::string UfParticipante() const;
  std::string UfEmpresa() const;
  int32_t DataDocumento() const;
  int32_t DataEntradaSaida() const;
  void IniciarTotais(TTotaisItens& t) const;
  void AcumularItem(TTotaisItens& t, TItemSped& item, int32_t codigo, int32_t cst) const;
  void ConferirTotais(const TTotaisItens& t);

  TColecaoMensagens* mensagens_;
  TDadosBase* dadosBase_;
  TDocumento* documento_ = nullptr;
  TDocumentoSped* documentoSped_ = nullptr;
  TDocumentoEntrada* documentoEntrada_ = nullptr;
  TDocumentoEntradaSped* documentoEntradaSped_ = nullptr;
  TDocumentoSaida* documentoSaida_ = nullptr;
  TIpi* ipi_ = nullptr;
  TDesmContabil* desmembramento_ = nullptr;
  TIcmsST* icmsST_ = nullptr;
  TIcmsSTEnt* icmsSTEntrada_ = nullptr;
  TIcmsSTSai* icmsSTSaida_ = nullptr;
  TRegMagSRF* regMagSRF_ = nullptr;
  TIss* iss_ = nullptr;
  TStringList* contasContabeis_ = nullptr;
  bool transporteCargas_ = false;
  // The sale's coupon while its checks run.
  TCupomFiscal* cupomFiscal_ = nullptr;
  // The document CFOP was met among the items.
  bool cfopEncontrado_ = false;
  // The ICMS code and the two-digit CST of the item being checked.
  int32_t tributacaoItem_ = 0;
  int32_t cstItem_ = 0;
};
