/*
 * Runs the life of one SPED sale booking: the constructors create its tables, AbrirArquivos opens
 * them, Lancar writes the booking, and FecharArquivos, which the destructor also runs, releases
 * them. Creating, opening and closing go through the sale and SPED bases first and reach the own
 * tables last. Lancar takes the booking number from the document template and hands it to each
 * SPED step. CriarArquivos, TabelasProprias and TabelasAbertura each list the same 25 tables by
 * hand, so a new table has to be entered in all three.
 */
#include "TLancamentoSaidaSped1.h"

#include <vector>

#include "TDocumentoSaidaSped1.h"

namespace {

// The table of one record size, created in the company folder; `rastreada`
// gives it the company data so that closing it registers its file.
template <class T>
std::unique_ptr<TPersistencia> criarTabela(IDadosLancamento* dados, const std::string& nome, size_t tamanho,
                                           bool rastreada) {
  auto tabela = std::make_unique<T>(dados->GetPastaEmpresa(), nome, static_cast<int32_t>(tamanho));
  // For a type without caches the SetDadosBase call is dropped while compiling, so such a type
  // need not have that method and `rastreada` has no effect on it.
  if constexpr (T::kComCaches)
    if (rastreada) tabela->SetDadosBase(dados->GetDadosCache());
  return tabela;
}

}  // namespace

// TLancamentoDocumento is a virtual base, so this class initialises it itself and both branches
// share that one part. The cast gives null when the owner is not a SPED sale document; Lancar
// tests for this before any SPED step.
TLancamentoSaidaSped::TLancamentoSaidaSped(TComum* dono, IDadosLancamento* dados)
    : TLancamentoDocumento(dono, dados),
      TLancamentoSaida(dono, dados, true),
      TLancamentoSped(dono),
      documentoSaidaSped_(dynamic_cast<TDocumentoSaidaSped*>(dono)) {
  TLancamentoSaidaSped::CriarArquivos();
}

TLancamentoSaidaSped::TLancamentoSaidaSped(TComum* dono)
    : TLancamentoDocumento(dono),
      TLancamentoSaida(dono, true),
      TLancamentoSped(dono),
      documentoSaidaSped_(dynamic_cast<TDocumentoSaidaSped*>(dono)) {
  TLancamentoSaidaSped::CriarArquivos();
}

// Closing is idempotent: a booking left by an exception still frees its files.
TLancamentoSaidaSped::~TLancamentoSaidaSped() { TLancamentoSaidaSped::FecharArquivos(); }

// Returns the addresses of the owning pointers, not the tables, so that FecharArquivos can reset
// the members themselves. The positions matter: FecharArquivos swaps entries 15 and 16 by number,
// so a table inserted before them shifts that pair.
std::vector<TLancamentoSaidaSped::TTabelaPropria> TLancamentoSaidaSped::TabelasProprias() {
  return {{kSAISIC, &informacoesSped_}, {kSAISRA, &processos_},      {kSAISRB, &arrecadacoes_},
          {kSAISRC, &documentosFiscais_}, {kSAISRD, &cupons_},       {kSAISRE, &locais_},
          {kSAISOC, &combustiveis_},    {kSAIDGR, &grupos_},          {kSAIDS, &itensSped_},
          {kSAIDIM, &medicamentos_},    {kSAIDIA, &armas_},           {kSAIDIV, &veiculos_},
          {kSAISOL, &observacoesDocumento_}, {kSAIAJI, &ajustes_},    {kSAJIST, &ressarcimentos_},
          {kSAISET, &fornecimentos_},   {kSAISBR, &bilhetes_},        {kSAISTC, &cargasSped_},
          {kSAISTR, &transporteSped_},  {kSAISTM, &modais_},          {kSAISTF, &terminais_},
          {kSAISMD, &resumos_},         {kSIDIF, &difal_},            {kSAIOV, &outrosValores_},
          {kSAIAJT, &ajustesD197_}};
}

void TLancamentoSaidaSped::CriarArquivos() {
  TLancamentoSaida::CriarArquivos();
  TLancamentoSped::CriarArquivos();
  // A period whose year is not two digits refuses the booking (NomeAnual says
  // why); none of the own tables is then created.
  if (NomeAnual(kSAISIC).empty()) return;
  // When creation stops above during construction, the own table pointers stay null; the cargo and
  // multimodal steps test for that before they write.
  IDadosLancamento* b = GetDadosBase();
  auto nome = [this](const char* base) { return NomeAnual(base); };
  using Comum = TPersistenciaDetLancamentoComum;
  // Tables that share a class differ only in the name, the record size and the tracking flag given
  // here, so each size must come from the layout its writer fills.
  informacoesSped_ = criarTabela<TPersistenciaInformacaoComplementarSped>(b, nome(kSAISIC), leiaute_entsic::kTamanho, false);
  processos_ = criarTabela<TPersistenciaProcessoReferenciado>(b, nome(kSAISRA), leiaute_entsra::kTamanho, false);
  arrecadacoes_ = criarTabela<TPersistenciaDocArrecadacaoReferenciado>(b, nome(kSAISRB), leiaute_entsrb::kTamanho, false);
  documentosFiscais_ = criarTabela<TPersistenciaDocFiscalReferenciado>(b, nome(kSAISRC), leiaute_entsrc::kTamanho, false);
  cupons_ = criarTabela<TPersistenciaCupomFiscalReferenciado>(b, nome(kSAISRD), leiaute_entsrd::kTamanho, false);
  locais_ = criarTabela<Comum>(b, nome(kSAISRE), leiaute_saisre::kTamanho, false);
  combustiveis_ = criarTabela<Comum>(b, nome(kSAISOC), leiaute_saisoc::kTamanho, true);
  grupos_ = criarTabela<Comum>(b, nome(kSAIDGR), leiaute_saidgr::kTamanho, true);
  itensSped_ = criarTabela<TPersistenciaDetalItemSaidaSped>(b, nome(kSAIDS), leiaute_saids::kTamanho, true);
  medicamentos_ = criarTabela<Comum>(b, nome(kSAIDIM), leiaute_saidim::kTamanho, true);
  armas_ = criarTabela<Comum>(b, nome(kSAIDIA), leiaute_saidia::kTamanho, true);
  veiculos_ = criarTabela<Comum>(b, nome(kSAIDIV), leiaute_saidiv::kTamanho, true);
  observacoesDocumento_ = criarTabela<TPersistenciaObservacaoDocumento>(b, nome(kSAISOL), leiaute_entsol::kTamanho, false);
  ajustes_ = criarTabela<TPersistenciaAjusteIcms>(b, nome(kSAIAJI), leiaute_saiaji::kTamanho, true);
  ressarcimentos_ = criarTabela<TPersistenciaAjusteIcms>(b, nome(kSAJIST), leiaute_sajist::kTamanho, true);
  fornecimentos_ = criarTabela<Comum>(b, nome(kSAISET), leiaute_saiset::kTamanho, true);
  bilhetes_ = criarTabela<Comum>(b, nome(kSAISBR), leiaute_saisbr::kTamanho, false);
  cargasSped_ = criarTabela<Comum>(b, nome(kSAISTC), leiaute_saistc::kTamanho, true);
  // The transport table is the one the SPED part holds for this booking.
  transporteSped_ = criarTabela<Comum>(b, nome(kSAISTR), leiaute_saistr::kTamanho, false);
  // The SPED part gets a plain pointer while transporteSped_ keeps ownership, so FecharArquivos
  // has to withdraw it before the table is destroyed.
  SetTransporteTabela(transporteSped_.get());
  modais_ = criarTabela<Comum>(b, nome(kSAISTM), leiaute_saistm::kTamanho, false);
  terminais_ = criarTabela<Comum>(b, nome(kSAISTF), leiaute_saistf::kTamanho, false);
  resumos_ = criarTabela<Comum>(b, nome(kSAISMD), leiaute_saismd::kTamanho, false);
  difal_ = criarTabela<Comum>(b, nome(kSIDIF), leiaute_sidif::kTamanho, true);
  outrosValores_ = criarTabela<Comum>(b, nome(kSAIOV), leiaute_saiov::kTamanho, true);
  ajustesD197_ = criarTabela<Comum>(b, nome(kSAIAJT), leiaute_saiajt::kTamanho, false);
}

std::vector<TPersistencia*> TLancamentoSaidaSped::TabelasAbertura() const {
  // Same tables as TabelasProprias, but with bilhetes_ ahead of fornecimentos_. The pointers are
  // borrowed and must not be kept past FecharArquivos.
  return {informacoesSped_.get(), processos_.get(),    arrecadacoes_.get(), documentosFiscais_.get(),
          cupons_.get(),          locais_.get(),       combustiveis_.get(), grupos_.get(),
          itensSped_.get(),       medicamentos_.get(), armas_.get(),        veiculos_.get(),
          observacoesDocumento_.get(), ajustes_.get(), ressarcimentos_.get(), bilhetes_.get(),
          fornecimentos_.get(),   cargasSped_.get(),   transporteSped_.get(), modais_.get(),
          terminais_.get(),       resumos_.get(),      difal_.get(),        outrosValores_.get(),
          ajustesD197_.get()};
}

bool TLancamentoSaidaSped::AbrirArquivos() {
  // The SPED part is not tried once the sale's tables fail. A false result closes nothing here:
  // tables already open stay so until FecharArquivos or the destructor runs.
  if (!TLancamentoSaida::AbrirArquivos() || !TLancamentoSped::AbrirArquivos()) return false;
  for (TPersistencia* t : TabelasAbertura())
    if (!Abrir(t)) return false;
  return true;
}

void TLancamentoSaidaSped::FecharArquivos() {
  TLancamentoSaida::FecharArquivos();
  TLancamentoSped::FecharArquivos();
  // Must come before the resets below, or the SPED part would be left pointing at a destroyed
  // table.
  SetTransporteTabela(nullptr);
  // In the opening order; a tracked table registers its file as it goes.
  std::vector<std::unique_ptr<TPersistencia>*> ordem;
  for (const TTabelaPropria& t : TabelasProprias()) ordem.push_back(t.tabela);
  // Only the addresses in the local list change places; the members keep their own tables.
  std::swap(ordem[15], ordem[16]);  // SAISBR opens before SAISET
  // Each reset destroys the table and leaves the member null, so a second pass finds nothing to
  // release.
  for (auto* t : ordem) t->reset();
}

int32_t TLancamentoSaidaSped::Lancar() {
  // The qualified call runs the document template directly, so any Lancar in the two intermediate
  // bases is passed over.
  const int32_t lancamento = TLancamentoDocumento::Lancar();
  // The steps below rely on this test: the cargo and multimodal ones, for example, use
  // documentoSaidaSped_ without checking it. With an owner of another type the booking number is
  // still returned, but no step below runs.
  if (lancamento == kLancarNaoSobrescrever || !documentoSaidaSped_) return lancamento;
  GravarInformacoesComplementares(lancamento);
  GravarOperacoesCombustiveis(lancamento);
  GravarObservacoes(lancamento);
  GravarFornecimentoConsolidado(lancamento);
  GravarBilhetesPassagem(lancamento);
  GravarTransporte(lancamento);
  GravarRodoviario(lancamento);
  GravarAquaviario(lancamento);
  GravarAereo(lancamento);
  GravarCargasTransportadas(lancamento);
  GravarMultimodal(lancamento);
  GravarModais(lancamento);
  GravarTerminaisServico(lancamento);
  GravarResumosDiarios(lancamento);
  GravarDetalhesIrpj(lancamento);
  GravarDetalhesCsll(lancamento);
  GravarDifal(lancamento);
  GravarAjustesD197(lancamento);
  return lancamento;
}
