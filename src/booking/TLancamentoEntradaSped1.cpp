/*
 * Owns the year-named tables of one SPED purchase booking and writes the records that hang
 * directly under its master. The constructors build the tables, AbrirArquivos opens them, and
 * Lancar runs the inherited template first, because its result is the booking number that keys
 * everything written afterwards. The rows come from the document that the constructors cast out of
 * the owner; with an owner of another type, Lancar ends after the template. The tables belong to
 * unique pointers, and the base holds only a raw pointer to the transport table, which
 * FecharArquivos withdraws before destroying it.
 */
#include "TLancamentoEntradaSped1.h"

#include <vector>

#include "CamposSped1.h"
#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumentoEntradaSped1.h"
#include "TLancamentoPadrao1.h"
#include "TSpedQVC1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposC120 {
// Positions are looked up by field name in the C120 layout at compile time, so nothing is searched
// while rows are written.
constexpr int32_t kCOD_DOC_IMP = posicao(kLeiauteQVC120, "COD_DOC_IMP");
constexpr int32_t kNUM_DOC_IMP = posicao(kLeiauteQVC120, "NUM_DOC_IMP");
constexpr int32_t kPIS_IMP = posicao(kLeiauteQVC120, "PIS_IMP");
constexpr int32_t kCOFINS_IMP = posicao(kLeiauteQVC120, "COFINS_IMP");
constexpr int32_t kNUM_ACDRAW = posicao(kLeiauteQVC120, "NUM_ACDRAW");
constexpr int32_t kVLR_TOT_SERV = posicao(kLeiauteQVC120, "VLR_TOT_SERV");
constexpr int32_t kVLR_BC_PIS_COFINS = posicao(kLeiauteQVC120, "VLR_BC_PIS_COFINS");
constexpr int32_t kDT_PGTO_PIS_COFINS = posicao(kLeiauteQVC120, "DT_PGTO_PIS_COFINS");
constexpr int32_t kLOC_EXEC_SERV = posicao(kLeiauteQVC120, "LOC_EXEC_SERV");
}  // namespace camposC120

// Counted in bytes of the std::string: from byte 70 on, GravarObservacoes repeats the text in the
// memo.
constexpr size_t kMaximoObservacao = 70;
// Either value of an item's other values makes its ENTOVN record.
constexpr double kValorMinimo = 0.0099;

}  // namespace

// TLancamentoDocumento is a virtual base shared by the purchase and SPED branches, so this most
// derived class must initialise it; whatever the two branches pass to it is ignored when this
// class is built.
TLancamentoEntradaSped::TLancamentoEntradaSped(TComum* dono, IDadosLancamento* dados)
    : TLancamentoDocumento(dono, dados),
      TLancamentoEntrada(dono, dados, true),
      TLancamentoSped(dono),
      documentoEntradaSped_(dynamic_cast<TDocumentoEntradaSped*>(dono)) {
  // During construction a virtual call cannot reach a further derived class, and the qualified
  // name makes that plain: a subclass with tables of its own has to create them itself.
  TLancamentoEntradaSped::CriarArquivos();
}

TLancamentoEntradaSped::TLancamentoEntradaSped(TComum* dono)
    : TLancamentoDocumento(dono),
      TLancamentoEntrada(dono, true),
      TLancamentoSped(dono),
      documentoEntradaSped_(dynamic_cast<TDocumentoEntradaSped*>(dono)) {
  TLancamentoEntradaSped::CriarArquivos();
}

// Runs while the members still exist, so the transport pointer is withdrawn before its table is
// destroyed.
TLancamentoEntradaSped::~TLancamentoEntradaSped() { TLancamentoEntradaSped::FecharArquivos(); }

void TLancamentoEntradaSped::CriarArquivos() {
  TLancamentoEntrada::CriarArquivos();
  TLancamentoSped::CriarArquivos();
  // A period whose year is not two digits refuses the booking (NomeAnual says
  // why); none of the own tables is then created.
  if (NomeAnual(kENTSIC).empty()) return;
  // The refusal depends on the period and not on the base name, so the single test with ENTSIC
  // above covers all fourteen names.
  auto anual = [this](const char* base) { return NomeAnual(base); };
  // The record length is the same layout constant from which the writers size their buffers, so
  // table and buffer cannot drift apart.
  informacoesSped_ = CriarTabela<TPersistenciaInformacaoComplementarSped>(anual(kENTSIC), leiaute_entsic::kTamanho);
  processos_ = CriarTabela<TPersistenciaProcessoReferenciado>(anual(kENTSRA), leiaute_entsra::kTamanho);
  arrecadacoes_ = CriarTabela<TPersistenciaDocArrecadacaoReferenciado>(anual(kENTSRB), leiaute_entsrb::kTamanho);
  documentosFiscais_ = CriarTabela<TPersistenciaDocFiscalReferenciado>(anual(kENTSRC), leiaute_entsrc::kTamanho);
  cupons_ = CriarTabela<TPersistenciaCupomFiscalReferenciado>(anual(kENTSRD), leiaute_entsrd::kTamanho);
  importacoes_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTSOI), leiaute_entsoi::kTamanho);
  itensSped_ = CriarTabela<TPersistenciaDetalItemEntradaSped>(anual(kENTDS), leiaute_entds::kTamanho);
  combustiveis_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTDCB), leiaute_entdcb::kTamanho);
  medicamentos_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTDIM), leiaute_entdim::kTamanho);
  veiculos_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTDIV), leiaute_entdiv::kTamanho);
  ajustes_ = CriarTabela<TPersistenciaAjusteIcms>(anual(kENTAJI), leiaute_entaji::kTamanho);
  observacoesDocumento_ = CriarTabela<TPersistenciaObservacaoDocumento>(anual(kENTSOL), leiaute_entsol::kTamanho);
  // KESH does not watch the transport table: it gets no company data.
  transporteSped_ = std::make_unique<TPersistenciaDetLancamentoComum>(
      GetDadosBase()->GetPastaEmpresa(), anual(kENTSTR), static_cast<int32_t>(leiaute_entstr::kTamanho));
  // The base receives a borrowed pointer only; ownership stays with transporteSped_.
  SetTransporteTabela(transporteSped_.get());
  outrosValores_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTOVN), leiaute_entovn::kTamanho);
}

// A new table must be listed here as well as in CriarArquivos and FecharArquivos, because
// AbrirArquivos opens only what this list returns.
std::vector<TPersistencia*> TLancamentoEntradaSped::Tabelas() const {
  return {informacoesSped_.get(), processos_.get(),      arrecadacoes_.get(), documentosFiscais_.get(),
          cupons_.get(),          importacoes_.get(),    itensSped_.get(),    combustiveis_.get(),
          medicamentos_.get(),    veiculos_.get(),       ajustes_.get(),      observacoesDocumento_.get(),
          transporteSped_.get(),  outrosValores_.get()};
}

// Stops at the first table that fails to open and does not close the ones opened before it.
bool TLancamentoEntradaSped::AbrirArquivos() {
  if (!TLancamentoEntrada::AbrirArquivos() || !TLancamentoSped::AbrirArquivos()) return false;
  for (TPersistencia* t : Tabelas())
    if (!Abrir(t)) return false;
  return true;
}

// Destroys the table objects instead of just closing them, so CriarArquivos has to run again
// before another AbrirArquivos. Resetting an empty pointer does nothing, so the destructor may
// repeat the call after an explicit one without effect on the own tables.
void TLancamentoEntradaSped::FecharArquivos() {
  TLancamentoEntrada::FecharArquivos();
  TLancamentoSped::FecharArquivos();
  // Must precede the reset of transporteSped_, or the base would be left with a pointer to a
  // destroyed table.
  SetTransporteTabela(nullptr);
  informacoesSped_.reset();
  processos_.reset();
  arrecadacoes_.reset();
  documentosFiscais_.reset();
  cupons_.reset();
  importacoes_.reset();
  itensSped_.reset();
  combustiveis_.reset();
  medicamentos_.reset();
  veiculos_.reset();
  ajustes_.reset();
  observacoesDocumento_.reset();
  transporteSped_.reset();
  outrosValores_.reset();
}

int32_t TLancamentoEntradaSped::Lancar() {
  const int32_t r = TLancamentoDocumento::Lancar();
  // With either of these answers there is no booking number to write under. A deletion that found
  // its booking goes on, and GravarInformacoesComplementares and GravarTransporte then clear the
  // old records and write none.
  if (r == kLancarNaoSobrescrever || r == kLancarExclusaoInexistente || !documentoEntradaSped_) return r;
  GravarInformacoesComplementares(r);
  GravarImportacoes(r);
  GravarObservacoes(r);
  if (const TTransporte* t = documentoEntradaSped_->GetTransporte()) GravarTransporte(*t, r);
  return r;
}

void TLancamentoEntradaSped::PreencherValoresMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  TLancamentoEntrada::PreencherValoresMestre(g);
  // Stands in when no standard booking is found, so both account fields are written either way. It
  // is a named local because the reference p may be bound to it until the method returns.
  const TLancamentoPadrao vazio;
  const TLancamentoPadrao* encontrado = GetDadosBase()->GetLancamentoPadrao();
  const TLancamentoPadrao& p = encontrado ? *encontrado : vazio;
  g.U32(l::kContaCreditoSped, p.GetContaCreditoSped());
  g.U32(l::kContaDebitoSped, p.GetContaDebitoSped());
  const TDocumentoSped* d = GetDocumentoSped();
  // The accounts above do not depend on the SPED document; the destination-state values below do.
  if (!d) return;
  g.Double(l::kVL_BC_ICMS_DEST, d->GetVL_BC_ICMS_DEST());
  // Rates go to single-precision fields, amounts to double ones, so a rate keeps about seven
  // significant digits.
  g.Float(l::kALIQ_INT_DEST, static_cast<float>(d->GetALIQ_INT_DEST()));
  g.Double(l::kVL_ICMS_UF_DEST, d->GetVL_ICMS_UF_DEST());
  g.Float(l::kALIQ_INTEREST, static_cast<float>(d->GetALIQ_INTEREST()));
  g.Double(l::kVL_ICMS_UF_REM, d->GetVL_ICMS_UF_REM());
  g.Float(l::kALIQ_ICMS_FCP, static_cast<float>(d->GetALIQ_ICMS_FCP()));
  g.Double(l::kVL_FCP_UF_DEST, d->GetVL_FCP_UF_DEST());
}

// Adds the returned IPI to the record that the purchase booking has just written under the same
// number, so the base call has to come first.
void TLancamentoEntradaSped::GravarPisCofins(int32_t lancamento) {
  namespace l = leiaute_entapc;
  TLancamentoEntrada::GravarPisCofins(lancamento);
  TPersistencia* tabela = GetPisCofinsTabela();
  if (GetExclusao() || !tabela || !GetDocumentoSped()) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela->LimparRegistro(registro);
  tabela->Buscar(formatarInteiro11(lancamento), registro);
  g.Emoldurar();
  // Set before the branch, so the inserted and the rewritten record both carry it.
  g.Double(l::kDevolucaoIpi, GetDocumentoSped()->GetDEVOLUCAO_IPI());
  // The buffer was cleared before the search, so a zero booking number means no record was found
  // and a new one is inserted. Otherwise the found record is rewritten with its other fields as
  // read.
  if (g.LerU32(l::kLancamento) == 0) {
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    tabela->Inserir(registro, true);
  } else {
    tabela->RegravarEncontrado(registro);
  }
}

// Needs documentoEntradaSped_ and importacoes_ to be set, since both are dereferenced untested;
// Lancar checks the document before calling.
void TLancamentoEntradaSped::GravarImportacoes(int32_t lancamento) {
  namespace l = leiaute_entsoi;
  namespace c = camposC120;
  const TListaRegistrosFilhos& lista = documentoEntradaSped_->GetRegistrosC120();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *importacoes_, formatarInteiro11(lancamento), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        // Base and payment date are read once and written to two pairs of fields, which therefore
        // stay equal.
        const double base = decimal(r, c::kVLR_BC_PIS_COFINS);
        const int32_t data = DataCampo(r, c::kDT_PGTO_PIS_COFINS);
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        // The cast keeps the low eight bits: codes 0 to 255 are stored unchanged, while 256 would
        // become 0.
        g.U8(l::kCOD_DOC_IMP, static_cast<uint8_t>(inteiro(r, c::kCOD_DOC_IMP)));
        g.Texto(l::kNUM_DOC_IMP, texto(r, c::kNUM_DOC_IMP));
        g.Double(l::kPIS_IMP, decimal(r, c::kPIS_IMP));
        g.Double(l::kCOFINS_IMP, decimal(r, c::kCOFINS_IMP));
        g.Texto(l::kNUM_ACDRAW, texto(r, c::kNUM_ACDRAW));
        g.Double(l::kVLR_TOT_SERV, decimal(r, c::kVLR_TOT_SERV));
        g.Double(l::kVLR_BC_PIS_COFINS, base);
        g.Data(l::kDT_PGTO_PIS_COFINS, data);
        g.Double(l::kVLR_BC_PIS_COFINS2, base);
        g.Data(l::kDT_PGTO_PIS_COFINS2, data);
        g.U8(l::kLOC_EXEC_SERV, static_cast<uint8_t>(inteiro(r, c::kLOC_EXEC_SERV)));
        return true;
      },
      true);
}

void TLancamentoEntradaSped::GravarObservacoes(int32_t lancamento) {
  namespace l = leiaute_entsol;
  namespace c = camposC195;
  const TListaRegistrosFilhos& lista = documentoEntradaSped_->GetObservacoesLancamento();
  TPersistencia& tabela = *observacoesDocumento_;
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      tabela, formatarInteiro11(lancamento), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        const std::string observacao = documentoEntradaSped_->BuscarObservacao(texto(r, c::kCOD_OBS));
        std::string complemento;
        // A text of 100 bytes puts its last 30 and a space ahead of the row's own complement; one
        // of exactly 70 bytes adds nothing.
        if (observacao.size() > kMaximoObservacao) complemento = observacao.substr(kMaximoObservacao) + " ";
        complemento += texto(r, c::kTXT_COMPL);
        g.I32(l::kLancamento, lancamento);
        g.U32(l::kObservacao, GravarObservacao(observacao));
        g.U32(l::kMemoComplemento, tabela.ReservarMemo(l::kMemoComplemento, complemento.c_str()));
        // The count is taken while the row is still being filled, so it does not include the row
        // itself.
        g.U32(l::kNumero, static_cast<uint32_t>(tabela.QuantidadeRegistros()));
        return true;
      },
      true);
}

// Replaces by deleting and inserting, which leaves one transport record for the booking.
void TLancamentoEntradaSped::GravarTransporte(const TTransporte& transporte, int32_t lancamento) {
  namespace l = leiaute_entstr;
  TPersistencia& tabela = *transporteSped_;
  tabela.Excluir(formatarInteiro11(lancamento));
  // No insertion follows on a deletion, so the index has to be brought up to date here.
  if (GetExclusao()) {
    tabela.ReindexarSeNecessario();
    return;
  }
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  g.Emoldurar();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  // Text that is not a number is stored as 0.
  g.U8(l::kTP_CT_e, static_cast<uint8_t>(lerInteiro32Def(transporte.GetTP_CT_e(), 0)));
  g.Texto(l::kCHV_CTE_REF, transporte.GetCHV_CTE_REF());
  g.Texto(l::kCOD_MUN_ORIG, transporte.GetCOD_MUN_ORIG());
  g.Texto(l::kCOD_MUN_DEST, transporte.GetCOD_MUN_DEST());
  PreencherFornecimento(g);
  tabela.Inserir(registro, true);
}

void TLancamentoEntradaSped::PreencherFornecimento(TImagemRegistro& g) {
  namespace l = leiaute_entstr;
  const TFornecimento* f = GetDocumento() ? GetDocumento()->GetFornecimento() : nullptr;
  // Without supply data the three fields keep what the cleared record holds.
  if (!f) return;
  g.Texto(l::kHASH_DOC_REF, f->GetHASH_DOC_REF());
  g.Double(l::kENER_INJET, f->GetENER_INJET());
  g.Double(l::kOUTRAS_DED, f->GetOUTRAS_DED());
}
