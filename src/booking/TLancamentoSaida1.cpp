/*
 * Books an outgoing document: a master record in SAIMV, plus the cargo, IRPJ and CSLL details that
 * carry its booking number. CriarArquivos builds the tables, AbrirArquivos opens them, and Lancar
 * runs the document flow of the base before adding its own details. GravarMestre searches by the
 * key from ChaveMestre, stops if the booking found may not be replaced, and otherwise fills the
 * record through the Preencher methods and inserts or rewrites it. It sets mestreNovo_ before the
 * filling, because MemoMestre chooses by it how memos are written.
 */
#include "TLancamentoSaida1.h"

#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaida1.h"
#include "TLancamentoPadrao1.h"
#include "TSpedQV01.h"
#include "TTransporte1.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

namespace {

// The stand-ins of the participant's own account; an unreplaced 99997 is
// stored in its short form.
constexpr uint32_t kContaParticipante = 99997;
constexpr uint32_t kContaParticipanteCurta = 9998;
constexpr int32_t kCampoContaParticipante = posicao(kLeiauteQV0150, "COD_CONT");
constexpr uint32_t kTodosBits = 0xFFFFFFFFu;
constexpr uint16_t kConstante = 9;
constexpr int32_t kEspecieNfe = 55;
constexpr uint8_t kEcfCupom = 1, kEcfResumo = 100;

// Text that cannot be read as a number counts as 0.
int32_t valorInteiro(const std::string& texto) { return lerInteiro32Def(texto, 0); }

// The kind marker of an ECF summary by the document's species number.
uint8_t tipoEcf(int32_t especie, uint16_t caixa) {
  // Species 2 and 10 count as a coupon only with a register number: species 2 with register 3
  // gives 1, with register 0 it gives 0. Species 60 and 7 give 1 whatever the register, 61 gives
  // 100, and others such as 55 give 0.
  if ((especie == 2 || especie == 10) && caixa != 0) return kEcfCupom;
  if (especie == 60 || especie == 7) return kEcfCupom;
  if (especie == 61) return kEcfResumo;
  return 0;
}

}  // namespace

// The owner may be another kind of document: documentoSaida_ is then null, and each use of it has
// to test for that.
TLancamentoSaida::TLancamentoSaida(TComum* dono, IDadosLancamento* dados, bool derivado)
    : TLancamentoDocumento(dono, dados), documentoSaida_(dynamic_cast<TDocumentoSaida*>(dono)) {
  // A derived class passes true and creates the tables itself, since a virtual call made from this
  // constructor could not reach its override. The qualified name makes plain which version runs.
  if (!derivado) TLancamentoSaida::CriarArquivos();
}

TLancamentoSaida::TLancamentoSaida(TComum* dono, bool derivado)
    : TLancamentoDocumento(dono), documentoSaida_(dynamic_cast<TDocumentoSaida*>(dono)) {
  if (!derivado) TLancamentoSaida::CriarArquivos();
}

// Virtual calls no longer reach a derived class at this point, so the version of this class is
// named outright.
TLancamentoSaida::~TLancamentoSaida() { TLancamentoSaida::FecharArquivos(); }

void TLancamentoSaida::CriarArquivos() {
  TLancamentoDocumento::CriarArquivos();
  auto anual = [this](const char* base) { return NomeAnual(base); };
  // KESH watches only some of the tables: the others get no company data.
  auto semRastreio = [this](const std::string& nome, size_t tamanho) {
    return std::make_unique<TPersistenciaDetLancamentoComum>(GetDadosBase()->GetPastaEmpresa(), nome,
                                                             static_cast<int32_t>(tamanho));
  };
  const std::string nomeMestre = anual(kSAIMV);
  // Without a yearly name for the master no table of this class is created. mestre_ stays null,
  // ChaveMestre then returns an empty key and GravarMestre refuses to book.
  if (nomeMestre.empty()) return;
  mestre_ = CriarTabela<TPersistenciaSaida>(nomeMestre, leiaute_saimv::kTamanho);
  mestre_->SetAtualizarAnual(1);
  detalhesIcms_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kSAIDIC), leiaute_saidic::kTamanho);
  desmembramento_ = semRastreio(anual(kSAIDVC), leiaute_saidvc::kTamanho);
  cargas_ = semRastreio(anual(kSAIDCG), leiaute_saidcg::kTamanho);
  // Customers are shared by all years, so this table takes its plain name and not a yearly one.
  clientes_ = CriarTabela<TPersistenciaCliente>(kCLIENTES, leiaute_clientes::kTamanho);
  itens_ = CriarTabela<TPersistenciaDetalItemSaida>(anual(kSAIDIT), leiaute_saidit::kTamanho);
  retencoes_ = CriarTabela<TPersistenciaRetencao>(anual(kSAIDRT), leiaute_saidrt::kTamanho);
  aliquotas_ = semRastreio(anual(kSAIDIR), leiaute_saidir::kTamanho);
  simplesNacional_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kSAIASN), leiaute_saiasn::kTamanho);
  faturamento_ = CriarTabela<TPersistenciaFaturamento>(anual(kSAIFTP), leiaute_saiftp::kTamanho);
  dime_ = semRastreio(anual(kSAIDED), leiaute_saided::kTamanho);
  pisCofins_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kSAIAPC), leiaute_saiapc::kTamanho);
}

bool TLancamentoSaida::AbrirArquivos() {
  // The base opens its tables first. The first table that fails ends the opening with false; those
  // opened before it stay open until FecharArquivos.
  if (!TLancamentoDocumento::AbrirArquivos()) return false;
  for (TPersistencia* t : std::initializer_list<TPersistencia*>{mestre_.get(), cargas_.get(), clientes_.get(),
                                                                itens_.get(), aliquotas_.get(), dime_.get(),
                                                                pisCofins_.get()})
    if (!Abrir(t)) return false;
  return true;
}

void TLancamentoSaida::FecharArquivos() {
  TLancamentoDocumento::FecharArquivos();
  // The tables are destroyed, not just closed. AbrirArquivos does not build them again, so
  // CriarArquivos has to run before another opening.
  mestre_.reset();
  cargas_.reset();
  clientes_.reset();
  itens_.reset();
  aliquotas_.reset();
  dime_.reset();
  pisCofins_.reset();
}

int32_t TLancamentoSaida::Lancar() {
  const int32_t lancamento = TLancamentoDocumento::Lancar();
  // A refused booking has no number to attach details to, so it goes back unchanged and the
  // details already stored for that document are left alone.
  if (lancamento == kLancarNaoSobrescrever) return lancamento;
  GravarCargasTransportadas(lancamento);
  GravarDetalhesIrpj(lancamento);
  GravarDetalhesCsll(lancamento);
  return lancamento;
}

// Builds the search key of the master from the document, or an empty one without a document or
// table. Species, series, number, CRO and CFOP must be set here exactly as GravarMestre stores
// them; a field filled differently in one of the two would keep an earlier booking from being
// found.
std::string TLancamentoSaida::ChaveMestre() const {
  namespace l = leiaute_saimv;
  const TDocumento* d = GetDocumento();
  if (!d || !mestre_) return std::string();
  // The key fields laid out as a stored record holds them, keyed by the
  // table itself: the series is cut and normalised as the index does, so a
  // re-import finds its booking instead of appending a second one.
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  const uint8_t especie = static_cast<uint8_t>(converterEspecieSaida(d->GetCodigoEspecie()));
  g.U8(l::kEspecie, especie);
  g.U8(l::kEspecie2, especie);
  g.Texto(l::kSerie, d->GetSER());
  g.U32(l::kNUM_DOC, static_cast<uint32_t>(d->GetNUM_DOC()));
  const TCupomFiscal* cupom = documentoSaida_ ? documentoSaida_->GetCupomFiscal() : nullptr;
  // A document without a fiscal coupon is keyed with CRO 0.
  g.U16(l::kCRO, cupom ? cupom->GetCRO() : 0);
  g.U32(l::kCFOP, static_cast<uint32_t>(d->GetCFOP()));
  return mestre_->MontarChave(registro);
}

// Returns the booking number of the master record, or kLancarNaoSobrescrever when there is nothing
// to book with or the stored booking has to stay. A new record takes its number from the record
// count; a replaced one keeps the number it had, so rows that refer to it still match.
int32_t TLancamentoSaida::GravarMestre() {
  namespace l = leiaute_saimv;
  TDocumento* d = GetDocumento();
  if (!d || !mestre_) return kLancarNaoSobrescrever;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  const uint8_t especie = static_cast<uint8_t>(converterEspecieSaida(d->GetCodigoEspecie()));

  const std::string chave = ChaveMestre();
  mestre_->LimparRegistro(registro);
  int32_t lancamento = 0;
  // The number is read from the buffer the search has just filled; 0 means no earlier booking.
  if (mestre_->Buscar(chave, registro) != 0) lancamento = static_cast<int32_t>(g.LerU32(l::kLancamento));
  // A booking that was found stays as it is when IgnorarConferido() answers true, whatever its
  // mark, or when its kConferido is not 0. A new document passes, because its number is still 0.
  // The mark is read from the stored image, so this test must come before the record is started
  // afresh.
  if (lancamento != 0 && (GetDadosBase()->IgnorarConferido() || g.LerU8(l::kConferido) != 0))
    return kLancarNaoSobrescrever;

  // Nothing of a stored record survives: every field comes from the document.
  mestreNovo_ = lancamento == 0;
  // The stored image ends here. Of the old booking only the number in lancamento is carried over,
  // and it is put back next.
  g.Novo();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.U8(l::kEspecie, especie);
  g.U8(l::kEspecie2, especie);
  g.Texto(l::kSerie, d->GetSER());
  PreencherCabecalhoMestre(g);
  PreencherOutrosValoresMestre(g);
  PreencherIcmsMestre(g);
  PreencherIpiMestre(g);
  PreencherIcmsStMestre(g);
  PreencherIssMestre(g);
  PreencherCupomFiscalMestre(g);
  PreencherTransporteMestre(g);
  PreencherContasMestre(g);
  g.Emoldurar();

  if (lancamento == 0) {
    // The count is read just before the insert; another insert into the master in between could
    // lead to two bookings with one number.
    lancamento = mestre_->QuantidadeRegistros();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    mestre_->Inserir(registro, true);
  } else {
    // The memo appends since the search leave the file position anywhere:
    // the record found is rewritten by its place.
    mestre_->RegravarEncontrado(registro);
  }
  return lancamento;
}

// Fills identification, dates, customer and general values. It also has effects outside the
// record: it registers the customer and writes memos, so it should run only once GravarMestre has
// decided to book. Fields that exist only on an outgoing document are skipped when documentoSaida_
// is null.
void TLancamentoSaida::PreencherCabecalhoMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  TDocumento* d = GetDocumento();
  const TDocumentoSaida* s = documentoSaida_;
  g.Texto(l::kSiglaEspecie, d->GetSiglaEspecie());
  g.U32(l::kNUM_DOC, static_cast<uint32_t>(d->GetNUM_DOC()));
  if (s) g.U32(l::kNUM_DOC_FIN, s->GetNUM_DOC_FIN());
  g.U8(l::kSituacao, static_cast<uint8_t>(d->GetCodigoSituacao()));
  g.Data(l::kDT_DOC, d->GetDT_DOC(true));
  g.U32(l::kCliente, CadastrarCliente(d->GetParticipante()));
  if (s) g.Texto(l::kSIG_EST_DEST, s->GetSIG_EST_DEST());
  g.U32(l::kCFOP, static_cast<uint32_t>(d->GetCFOP()));
  // Held as text in the document and as a 16-bit number in the record; text that is not a number
  // is stored as 0.
  g.U16(l::kCodigoReservado, static_cast<uint16_t>(valorInteiro(d->GetCodigoReservado())));
  g.U32(l::kMemoObservacao, MemoMestre(l::kMemoObservacao, d->GetOBS()));
  g.U32(l::kHistorico, static_cast<uint32_t>(valorInteiro(d->GetHIST_IDE())));
  // The municipality of origin is stored for species other than 55; for 55 it is stored only when
  // the option asks for it. A 55 with the option off keeps the field as Novo left it.
  if (s && (GetDadosBase()->GetInformaMunicipio() || d->GetCodigoEspecie() != kEspecieNfe))
    g.Texto(l::kMunicipioOrigem, s->GetMunicipioOrigem());
  g.U8(l::kFrete, static_cast<uint8_t>(d->GetTipoFrete()));
  g.U8(l::kTIP_FAT, static_cast<uint8_t>(d->GetTIP_FAT()));
  g.Double(l::kVL_DOC, d->GetVL_DOC());
  // Two conditions guard this value: the document must be an outgoing one and must carry the PCNC
  // values.
  if (s && s->GetValorPCNC()) g.Double(l::kEnq60, s->GetValorPCNC()->GetValorEnq60());
  g.Double(l::kValorDeducoesSimples, d->GetValorDeducoesSimples());
  g.U16(l::kCOD_CCD, static_cast<uint16_t>(d->GetCOD_CCD()));
  g.U16(l::kCOD_CCC, static_cast<uint16_t>(d->GetCOD_CCC()));
  g.U32(l::kTodosBits, kTodosBits);
  g.U32(l::kMemoChaveAcesso, MemoMestre(l::kMemoChaveAcesso, d->GetChaveAcesso()));
  g.Data(l::kDataSaida, converterDataEmInteiro(d->GetDataEntradaSaida()));
  g.U32(l::kMemoCancelados, MemoMestre(l::kMemoCancelados, s ? s->GetNumerosCancelados() : std::string()));
  g.Double(l::kVL_ABAT_NT, d->GetVL_ABAT_NT());
  g.U16(l::kConstante9, kConstante);
  if (s) g.U8(l::kSERV_SUBCONTRAT, static_cast<uint8_t>(s->GetSERV_SUBCONTRAT()));
  // Each booking written here starts unchecked, a replaced one included. GravarMestre reads this
  // mark at the next import, and while it is 0 the mark alone does not prevent replacement.
  g.U8(l::kConferido, 0);
}

// Copies the remaining document totals as they are, without adding or checking; the values must
// already be complete in the document.
void TLancamentoSaida::PreencherOutrosValoresMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  TDocumento* d = GetDocumento();
  g.Double(l::kVL_DESC, d->GetVL_DESC());
  g.Double(l::kVL_FRT, d->GetVL_FRT());
  g.Double(l::kVL_SEG, d->GetVL_SEG());
  g.Double(l::kVL_OUT_DA, d->GetVL_OUT_DA());
  g.Double(l::kValorPisCofins, d->GetValorPisCofins());
  g.Double(l::kAPR_CRED_ATIV_IMOB, d->GetAPR_CRED_ATIV_IMOB());
  g.Double(l::kTRANS_CRED, d->GetTRANS_CRED());
  g.Double(l::kCOMPL_VL_NF_ICMS, d->GetCOMPL_VL_NF_ICMS());
  g.Double(l::kVL_SERV_NT, d->GetVL_SERV_NT());
}

void TLancamentoSaida::PreencherIcmsMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  TDocumento* d = GetDocumento();
  g.Double(l::kValorReservado, d->GetValorReservado());
  g.Double(l::kVL_BC_ICMS, d->GetVL_BC_ICMS());
  g.Double(l::kAliquotaIcms, d->GetAliquotaIcms());
  g.Double(l::kVL_ICMS, d->GetVL_ICMS());
  g.Double(l::kVL_ISENT_ICMS, d->GetVL_ISENT_ICMS());
  g.Double(l::kVL_OUT_ICMS, d->GetVL_OUT_ICMS());
  // This field exists on the outgoing document only, unlike the other ICMS values, which come from
  // the common document.
  if (documentoSaida_) g.U8(l::kCampoReservado, static_cast<uint8_t>(documentoSaida_->GetCampoReservado()));
  g.Texto(l::kCST_ICMS, d->GetCST_ICMS());
}

void TLancamentoSaida::PreencherIpiMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  const TIpi* ipi = GetDocumento()->GetIpi();
  // Without IPI data the fields keep what Novo gave them, since GravarMestre starts a fresh record
  // even for a replaced booking. The same holds for ICMS ST, ISS, coupon and transport below.
  if (!ipi) return;
  g.Double(l::kBaseIpi, ipi->GetVL_BC_IPI());
  g.Double(l::kAliquotaIpi, ipi->GetALIQ_IPI());
  g.Double(l::kValorIpi, ipi->GetVL_IPI());
  g.Double(l::kOutrasIpi, ipi->GetValorOutras());
  g.Double(l::kIsentasIpi, ipi->GetValorIsentas());
}

void TLancamentoSaida::PreencherIcmsStMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  const TIcmsST* st = GetDocumento()->GetIcmsST();
  if (!st) return;
  g.Double(l::kBaseIcmsSt, st->GetVL_BC_ICMS_ST());
  g.Double(l::kAliquotaIcmsSt, st->GetALIQ_ST());
  g.Double(l::kValorIcmsSt, st->GetVL_ICMS_ST());
  // The operation kind belongs to the outgoing variant of the ICMS ST data; with another variant
  // the values above are stored and this field is left out.
  if (const auto* sai = dynamic_cast<const TIcmsSTSai*>(st)) g.U8(l::kOPR_ICMS_ST, static_cast<uint8_t>(sai->GetOPR_ICMS_ST()));
}

void TLancamentoSaida::PreencherIssMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  const TIss* iss = GetDocumento()->GetIss();
  // Leaving here also means that no ISS memo is written for a document without ISS.
  if (!iss) return;
  g.Double(l::kVL_BC_ISS, iss->GetVL_BC_ISS());
  g.Double(l::kALIQ_ISS, iss->GetALIQ_ISS());
  g.Double(l::kVL_ISS, iss->GetVL_ISS());
  g.Double(l::kVL_BC_ISS_ST, iss->GetVL_BC_ISS_ST());
  g.Double(l::kVL_MAT_APL, iss->GetVL_MAT_APL());
  g.Double(l::kVL_SUB_EMPR, iss->GetVL_SUB_EMPR());
  g.Double(l::kVL_ISENT_OUT, iss->GetVL_ISENT_OUT());
  g.Double(l::kVL_ISS_RET, iss->GetVL_ISS_RET());
  g.U32(l::kMemoObservacaoIss, MemoMestre(l::kMemoObservacaoIss, iss->GetOBS()));
  g.U8(l::kIssOutroMunicipio, static_cast<uint8_t>(iss->GetPrestadoOutroMunicipio()));
  g.U8(l::kEXEC_BENS_TERC, static_cast<uint8_t>(iss->GetEXEC_BENS_TERC()));
  g.U8(l::kRET_ART_LC_116_03, static_cast<uint8_t>(iss->GetRET_ART_LC_116_03()));
  g.U8(l::kCOD_SIT_DOC, static_cast<uint8_t>(iss->GetCOD_SIT_DOC()));
  g.Texto(l::kCOD_ATIV, iss->GetCOD_ATIV());
  g.Double(l::kALIQ_ISS_ST, iss->GetALIQ_ISS_ST());
  g.Texto(l::kMunicipioIss, iss->GetCodigoMunicipio());
}

// Copies the totals and counters of the fiscal coupon. Documents without one, or whose owner is
// not an outgoing document, are left out.
void TLancamentoSaida::PreencherCupomFiscalMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  const TCupomFiscal* c = documentoSaida_ ? documentoSaida_->GetCupomFiscal() : nullptr;
  if (!c) return;
  g.U16(l::kECF_CX, c->GetECF_CX());
  g.Texto(l::kECF_FAB, c->GetECF_FAB());
  g.U32(l::kNUM_COO_INI, c->GetNUM_COO_INI());
  g.U32(l::kNUM_COO_FIN, c->GetNUM_COO_FIN());
  // Part of the master key: it must be the same CRO that ChaveMestre uses, or the next import
  // would not find this booking.
  g.U16(l::kCRO, c->GetCRO());
  g.Double(l::kGT_FIN, c->GetGT_FIN());
  g.Double(l::kVendaBruta, c->GetValorVendaBruta());
  g.Double(l::kVL_A_VISTA, c->GetVL_A_VISTA());
  g.Double(l::kTotalF, c->GetTotalF());
  g.Double(l::kTotalI, c->GetTotalI());
  g.Double(l::kTotalN, c->GetTotalN());
  g.Double(l::kTotalCanT, c->GetTotalCanT());
  g.Double(l::kTotalDT, c->GetTotalDT());
  g.Double(l::kTotalS, c->GetTotalS());
  // The marker depends on both the species and the register number, so it is derived here and not
  // copied from the coupon.
  g.U8(l::kTipoEcf, tipoEcf(GetDocumento()->GetCodigoEspecie(), c->GetECF_CX()));
  g.Double(l::kTotalAT, c->GetTotalAT());
  g.Double(l::kTotalDS, c->GetTotalDS());
  g.Double(l::kTotalCanS, c->GetTotalCanS());
  g.Double(l::kTotalAS, c->GetTotalAS());
  g.Double(l::kTotalDO, c->GetTotalDO());
  g.Double(l::kTotalCanO, c->GetTotalCanO());
  g.Double(l::kTotalAO, c->GetTotalAO());
  g.Double(l::kTotalIOF, c->GetTotalIOF());
  g.Double(l::kTotalOPNF, c->GetTotalOPNF());
  g.Texto(l::kECF_MOD, c->GetECF_MOD());
  g.U32(l::kCRZ, c->GetCRZ());
}

void TLancamentoSaida::PreencherTransporteMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  TDocumento* d = GetDocumento();
  const TRegMagSRF* volumes = d->GetRegMagSRF();
  // The carrier is registered only when there is volume data, so a document without it leaves
  // FORNEC untouched.
  if (!volumes) return;
  g.Texto(l::kVIA_TRANS, volumes->GetVIA_TRANS());
  // A document without a carrier stores 0, which is what CadastrarFornecedor returns for a null
  // participant.
  g.U32(l::kTransportador, CadastrarFornecedor(d->GetTransportador()));
  g.Double(l::kQTD_VOL, volumes->GetQTD_VOL());
  g.Texto(l::kESP_VOL, volumes->GetESP_VOL());
  g.Double(l::kPESO_BRT, volumes->GetPESO_BRT());
  g.Double(l::kPESO_LIQ, volumes->GetPESO_LIQ());
  g.Texto(l::kVEIC_ID, volumes->GetVEIC_ID());
  g.U32(l::kMemoObservacaoVolumes, MemoMestre(l::kMemoObservacaoVolumes, volumes->GetOBS()));
  g.Texto(l::kReservadoVolumes, volumes->GetReservado());
}

uint32_t TLancamentoSaida::MemoMestre(const TCampoU32& campo, const std::string& texto) {
  // A new booking's record is inserted next: its memos go with the insert's journal flush.
  if (mestreNovo_) return mestre_->ReservarMemo(campo, texto.c_str());
  // For a booking being replaced the memo is written at once. This moves the file position, which
  // is why GravarMestre rewrites the record by its place and not at the current position.
  return mestre_->GravarMemo(texto.c_str());
}

uint32_t TLancamentoSaida::ContaParticipante(uint32_t conta) const {
  const TReg* participante = GetDocumento()->GetParticipante();
  if (!participante || (conta != kContaParticipante && conta != kContaParticipanteCurta)) return conta;
  const uint32_t propria = static_cast<uint32_t>(leitura_campos::inteiro(participante, kCampoContaParticipante));
  return propria != 0 && propria != kContaParticipanteCurta ? propria : conta;
}

// Chooses the debit or credit account for the document total. Without a participant the account
// meant for that case is used, with the general one as fallback when it is 0: 310 stays 310, while
// 0 gives the general account. With a participant the general accounts apply, and the debit side
// may be replaced by the participant's own.
uint32_t TLancamentoSaida::ContaValorContabil(const TLancamentoPadrao& p, bool debito) const {
  if (!GetDocumento()->GetParticipante()) {
    if (debito) return p.GetContaDebitoSemParticipante() != 0 ? p.GetContaDebitoSemParticipante()
                                                              : p.GetContaDebitoValorContabil();
    return p.GetContaCreditoSemParticipante() != 0 ? p.GetContaCreditoSemParticipante()
                                                   : p.GetContaCreditoValorContabil();
  }
  return debito ? ContaParticipante(p.GetContaDebitoValorContabil()) : p.GetContaCreditoValorContabil();
}

void TLancamentoSaida::PreencherContasMestre(TImagemRegistro& g) {
  namespace l = leiaute_saimv;
  const TLancamentoPadrao vazio;
  const TLancamentoPadrao* encontrado = GetDadosBase()->GetLancamentoPadrao();
  // When no standard entry was found, an empty one supplies the accounts, so the lines below need
  // no null tests. It is declared in this method because the reference must stay valid to its end.
  const TLancamentoPadrao& p = encontrado ? *encontrado : vazio;
  uint32_t debito = ContaValorContabil(p, true);
  // Example: the standard entry debits 99997 and the participant has no account of its own.
  // ContaParticipante hands 99997 back, and 9998 is stored.
  if (debito == kContaParticipante) debito = kContaParticipanteCurta;
  g.U32(l::kContaDebitoValorContabil, debito);
  // The credit account is filled only for a document without accounting splits; a single split is
  // enough to leave it at 0.
  g.U32(l::kContaCreditoValorContabil, 0);
  if (GetDocumento()->GetDesmembramentosContabeis()->Count() == 0)
    g.U32(l::kContaCreditoValorContabil, ContaValorContabil(p, false));
  g.U32(l::kContaCreditoIcms2, ContaParticipante(p.GetContaCreditoIcms2()));
  g.U32(l::kContaCreditoIcms3, ContaParticipante(p.GetContaCreditoIcms3()));
  g.U32(l::kContaCreditoIcms4, ContaParticipante(p.GetContaCreditoIcms4()));
  g.U32(l::kContaBaseIss, ContaParticipante(p.GetContaCreditoBaseIss()));
  g.U32(l::kContaDebitoIcms, ContaParticipante(p.GetContaDebitoIcms()));
  g.U32(l::kContaCreditoIcms, ContaParticipante(p.GetContaCreditoIcms()));
  g.U32(l::kContaCreditoIpi, ContaParticipante(p.GetContaCreditoIpi()));
  g.U32(l::kContaDebitoIpi, ContaParticipante(p.GetContaDebitoIpi()));
  g.U32(l::kContaDebitoIcmsSt, ContaParticipante(p.GetContaDebitoIcmsSubstituto()));
  g.U32(l::kContaCreditoIcmsSt, ContaParticipante(p.GetContaCreditoIcmsSubstituto()));
  g.U32(l::kContaDebitoIss, ContaParticipante(p.GetContaDebitoIss()));
  g.U32(l::kContaCreditoIss, ContaParticipante(p.GetContaCreditoIss()));
}
