/*
 * Books one purchase document as a single ENTMV master record and creates, opens and closes the
 * tables it needs. GravarMestre registers the participant, searches for the key built from its
 * code, and then refuses, excludes, rewrites or inserts; for the last two, the Preencher steps all
 * fill one record image. Two fields carry state between the steps: codigoParticipante_ has to be
 * set before ChaveMestre is used, and gravado_ tells MemoMestre whether a stored booking is being
 * rewritten. Parts the document lacks, such as IPI or ISS, are skipped. The number returned is the
 * key under which the detail writers store their rows.
 */
#include "TLancamentoEntrada1.h"

#include <vector>

#include "Registro1.h"
#include "TCache1.h"
#include "LeituraCampos1.h"
#include "Numeros1.h"
#include "TColecaoMensagens1.h"
#include "TDocumentoEntrada1.h"
#include "TLancamentoPadrao1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

namespace {

// The stand-ins of the participant's own account, and what the credit of the
// accounting value becomes when it is still the first one.
constexpr uint32_t kContaParticipante = 99998;
constexpr uint32_t kContaParticipanteCurta = 9998;
constexpr uint32_t kContaCreditoSemParticipante = 9999;
// The position is looked up by field name in the 0150 layout, so it follows the layout instead of
// being repeated here as a number.
constexpr int32_t kCampoContaParticipante = posicao(kLeiauteQV0150, "COD_CONT");

// The text's whole integer value; 0 when it is not one.
int32_t valorInteiro(const std::string& texto) { return lerInteiro32Def(texto, 0); }

}  // namespace

// An owner that is not a TDocumentoEntrada leaves documentoEntrada_ null. The steps that need
// purchase-only values test for that and skip them, so any new use of the pointer needs the same
// test.
TLancamentoEntrada::TLancamentoEntrada(TComum* dono, IDadosLancamento* dados, bool derivado)
    : TLancamentoDocumento(dono, dados), documentoEntrada_(dynamic_cast<TDocumentoEntrada*>(dono)) {
  if (!derivado) TLancamentoEntrada::CriarArquivos();
}

TLancamentoEntrada::TLancamentoEntrada(TComum* dono, bool derivado)
    : TLancamentoDocumento(dono), documentoEntrada_(dynamic_cast<TDocumentoEntrada*>(dono)) {
  if (!derivado) TLancamentoEntrada::CriarArquivos();
}

// Inside a destructor a call reaches this class's version at most, never a derived override. A
// derived booking therefore has to release its own tables in its own destructor.
TLancamentoEntrada::~TLancamentoEntrada() { TLancamentoEntrada::FecharArquivos(); }

void TLancamentoEntrada::CriarArquivos() {
  TLancamentoDocumento::CriarArquivos();
  // A period whose year is not two digits refuses the booking (NomeAnual says
  // why); none of the yearly tables is then created.
  auto anual = [this](const char* base) { return NomeAnual(base); };
  // This first name decides for all the tables below. When it is empty, the pointers filled
  // further down stay null, including those of PGTOSREI and RETPGTOS, whose names carry no year;
  // GravarMestre and GravarRendimentosPagos test for that.
  const std::string nomeMestre = anual(kENTMV);
  if (nomeMestre.empty()) return;
  mestre_ = CriarTabela<TPersistenciaEntrada>(nomeMestre, leiaute_entmv::kTamanho);
  mestre_->SetAtualizarAnual(1);
  // detalhesIcms_, desmembramento_, retencoes_, simplesNacional_ and faturamento_ are inherited.
  // This class creates them, but its own AbrirArquivos and FecharArquivos list only the six tables
  // it declares itself.
  detalhesIcms_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTDIC), leiaute_entdic::kTamanho);
  itens_ = CriarTabela<TPersistenciaDetalItemEntrada>(anual(kENTDIT), leiaute_entdit::kTamanho);
  desmembramento_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTDVC), leiaute_entdvc::kTamanho);
  retencoes_ = CriarTabela<TPersistenciaRetencao>(anual(kENTDRT), leiaute_entdrt::kTamanho);
  simplesNacional_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTASN), leiaute_entasn::kTamanho);
  faturamento_ = CriarTabela<TPersistenciaFaturamento>(anual(kENTFTP), leiaute_entftp::kTamanho);
  // KESH does not watch the DIME table: it gets no company data.
  dime_ = std::make_unique<TPersistenciaDetLancamentoComum>(GetDadosBase()->GetPastaEmpresa(), anual(kENTDED),
                                                            static_cast<int32_t>(leiaute_entded::kTamanho));
  pisCofins_ = CriarTabela<TPersistenciaDetLancamentoComum>(anual(kENTAPC), leiaute_entapc::kTamanho);
  rendimentos_ = CriarTabela<TPersistenciaRendimentoPago>(kPGTOSREI, leiaute_pgtosrei::kTamanho);
  retencoesRendimentos_ = CriarTabela<TPersistenciaRendimentoPagoRetencao>(kRETPGTOS, leiaute_retpgtos::kTamanho);
}

// Nothing is closed here on a failure: tables of this class opened before the failing one stay
// open until FecharArquivos or the destructor runs.
bool TLancamentoEntrada::AbrirArquivos() {
  if (!TLancamentoDocumento::AbrirArquivos()) return false;
  // The element type is spelled out because the pointers belong to different classes, and a bare
  // braced list could not deduce a common type from them.
  for (TPersistencia* t : std::initializer_list<TPersistencia*>{mestre_.get(), itens_.get(), dime_.get(),
                                                                pisCofins_.get(), rendimentos_.get(),
                                                                retencoesRendimentos_.get()})
    if (!Abrir(t)) return false;
  return true;
}

// Destroys the table objects instead of only closing their files, so CriarArquivos has to run
// again before the next AbrirArquivos. A second call, such as the destructor's, finds nothing left
// to release in this class's tables.
void TLancamentoEntrada::FecharArquivos() {
  // The tables' CHKFILE updates run together once the last of them is closed.
  TLoteAlteracoes lote;
  TLancamentoDocumento::FecharArquivos();
  mestre_.reset();
  itens_.reset();
  dime_.reset();
  pisCofins_.reset();
  rendimentos_.reset();
  retencoesRendimentos_.reset();
}

// Valid only after GravarMestre has set codigoParticipante_; before that the key starts with
// participant 0. The CFOP is part of the key, so the same participant, series and number under
// CFOP 1102 and under 1556 are two separate bookings. A series "b 1" enters the key as "B1".
std::string TLancamentoEntrada::ChaveMestre() const {
  const TDocumento* d = GetDocumento();
  // The stored key is normalised by the engine (only letters and digits, in
  // upper case), so the series is normalised the same way: a series with a
  // blank or an accent finds its booking again instead of doubling it.
  return formatarInteiro11(static_cast<int32_t>(codigoParticipante_)) + normalizarChave(d->GetSER()) +
         formatarInteiro11(d->GetNUM_DOC()) + formatarInteiro11(d->GetCFOP());
}

int32_t TLancamentoEntrada::GravarMestre() {
  namespace l = leiaute_entmv;
  TDocumento* d = GetDocumento();
  // A missing document or master table gives the same result as a protected booking, and it does
  // so before a supplier is registered.
  if (!d || !mestre_) return kLancarNaoSobrescrever;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);

  // This has to come before ChaveMestre, because the key starts with the code returned here. It
  // also runs for exclusions and for bookings that are refused further down.
  codigoParticipante_ = CadastrarFornecedor(d->GetParticipante());
  const std::string chave = ChaveMestre();
  mestre_->LimparRegistro(registro);
  // A copy left by an earlier call would make MemoMestre reuse the memo entries of another
  // booking.
  gravado_.clear();
  // A booking dated before the lock date belongs to a closed period: it is
  // left alone. Among the bookings of the key the document is the live one of
  // the open period; without one it is booked anew.
  const uint32_t bloqueio = GetDadosBase()->GetDataBloqueio();
  // Accepts a record that is not deleted and whose entry date is not before the lock date. With a
  // lock value of 500, an entry date of 499 is rejected and 500 is accepted; an entry date of 0
  // counts as no date and is accepted too. A lock value of 0 rejects no date at all.
  auto doPeriodoAberto = [bloqueio](std::span<const uint8_t> r) {
    const TVisaoRegistro v(r);
    if (v.LerU8(moldura::kFlagExcluido) == moldura::kExcluido) return false;
    const uint32_t entrada = static_cast<uint32_t>(v.LerData(l::kDataEntrada));
    return !(entrada > 0 && entrada < bloqueio);
  };
  // From here on, 0 means that no open booking was found; the exclusion, the copy for the memos
  // and the choice between insert and rewrite all depend on it.
  int32_t lancamento = 0;
  if (mestre_->BuscarAceito(chave, registro, doPeriodoAberto))
    lancamento = static_cast<int32_t>(g.LerU32(l::kLancamento));

  // When IgnorarConferido() is true, any booking found is refused; otherwise only one whose
  // kConferido byte is not 0. The test comes before the exclusion, so a protected booking cannot
  // be excluded either.
  if (lancamento != 0 && (GetDadosBase()->IgnorarConferido() || g.LerU8(l::kConferido) != 0))
    return kLancarNaoSobrescrever;

  if (d->MarcadoExclusao()) {
    if (lancamento == 0) return kLancarExclusaoInexistente;
    // Only the booking found: those of closed periods stay in the books.
    mestre_->ExcluirEncontrado();
    if (TColecaoMensagens* m = GetMensagens())
      m->AdicionaMensagem(TColecaoMensagens::kTipoReinicio, kMensagemExcluido, true);
    // The detail writers read this flag through GetExclusao. Together with the number returned
    // below, it makes them remove the rows of this booking instead of writing new ones.
    SetExclusao(true);
    mestre_->ReindexarSeNecessario();
    return lancamento;
  }

  // Nothing of a stored record survives: every field comes from the document
  // (its memo entries are reused when their texts are the same).
  if (lancamento != 0) gravado_ = registro;
  // g works on the same buffer that the search filled, so the copy in gravado_ has to be taken
  // before Novo() starts the record over. MemoMestre reads the old memo references from that copy.
  g.Novo();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  // Participant and series here, and number and CFOP in the header step, are the key fields. They
  // must hold the values ChaveMestre used, or the next booking of this document would not find the
  // record.
  g.U32(l::kParticipante, codigoParticipante_);
  g.Texto(l::kSerie, d->GetSER());
  PreencherCabecalhoMestre(g);
  PreencherOutrosValoresMestre(g);
  PreencherValoresMestre(g);
  PreencherIpiMestre(g);
  PreencherIcmsStMestre(g);
  PreencherIcmsStRetidoMestre(g);
  PreencherIssMestre(g);
  PreencherTransporteMestre(g);
  PreencherContasMestre(g);
  PreencherPisCofinsMestre(g);
  PreencherFornecimentoMestre(g);
  g.Emoldurar();

  if (lancamento == 0) {
    // A new booking's number is the record count as it stands before this insert, and it has to be
    // in the image before Inserir stores it.
    lancamento = mestre_->QuantidadeRegistros();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    mestre_->Inserir(registro, true);
  } else {
    // The memo appends and the carrier's cadastre since the search leave the
    // file position anywhere: the record found is rewritten by its place.
    mestre_->RegravarEncontrado(registro);
  }
  return lancamento;
}

void TLancamentoEntrada::PreencherCabecalhoMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  TDocumento* d = GetDocumento();
  g.Texto(l::kSiglaEspecie, d->GetSiglaEspecie());
  g.U32(l::kNUM_DOC, static_cast<uint32_t>(d->GetNUM_DOC()));
  g.U8(l::kSituacao, static_cast<uint8_t>(d->GetCodigoSituacao()));
  g.Data(l::kDT_DOC, d->GetDT_DOC(true));
  // This is the date the lock test in GravarMestre reads when the same document is booked again.
  g.Data(l::kDataEntrada, converterDataEmInteiro(d->GetDataEntradaSaida()));
  g.U8(l::kEspecie, static_cast<uint8_t>(converterEspecieEntrada(d->GetCodigoEspecie())));
  g.Texto(l::kSiglaEspecie, d->GetSiglaEspecie());
  g.U32(l::kCFOP, static_cast<uint32_t>(d->GetCFOP()));
  if (documentoEntrada_) g.U32(l::kCFOP_DOC, static_cast<uint32_t>(documentoEntrada_->GetCFOP_DOC()));
  // Text that is not a whole number is stored as 0. The field has 16 bits, so a value above 65535
  // loses its upper part: 70000 would be stored as 4464.
  g.U16(l::kCodigoReservado, static_cast<uint16_t>(valorInteiro(d->GetCodigoReservado())));
  // The record holds only a 32-bit reference; the text itself goes to the master table's memo
  // storage.
  g.U32(l::kMemoObservacao, MemoMestre(l::kMemoObservacao, d->GetOBS()));
  g.U32(l::kHistorico, static_cast<uint32_t>(valorInteiro(d->GetHIST_IDE())));
  g.U8(l::kFrete, static_cast<uint8_t>(d->GetTipoFrete()));
  g.U8(l::kTIP_FAT, static_cast<uint8_t>(d->GetTIP_FAT()));
  g.Double(l::kVL_DOC, d->GetVL_DOC());
  g.U32(l::kCentroCustoDebito, static_cast<uint32_t>(d->GetCOD_CCD()));
  g.U32(l::kCentroCustoCredito, static_cast<uint32_t>(d->GetCOD_CCC()));
  g.U32(l::kMemoChaveAcesso, MemoMestre(l::kMemoChaveAcesso, d->GetChaveAcesso()));
  g.Double(l::kVL_ABAT_NT, d->GetVL_ABAT_NT());
  g.U8(l::kIND_EMIT, static_cast<uint8_t>(d->GetIND_EMIT()));
  g.U16(l::kConstante, l::kValorConstante);
  // Zero leaves the booking open to a later rewrite; any other value in this byte makes
  // GravarMestre refuse it.
  g.U8(l::kConferido, 0);
}

void TLancamentoEntrada::PreencherOutrosValoresMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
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
  g.U8(l::kFIN_DOCe, d->GetFIN_DOCe());
}

void TLancamentoEntrada::PreencherValoresMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  TDocumento* d = GetDocumento();
  g.Double(l::kValorReservado, d->GetValorReservado());
  g.Double(l::kVL_BC_ICMS, d->GetVL_BC_ICMS());
  g.Double(l::kAliquotaIcms, d->GetAliquotaIcms());
  g.Double(l::kVL_ICMS, d->GetVL_ICMS());
  g.Double(l::kVL_ISENT_ICMS, d->GetVL_ISENT_ICMS());
  g.Double(l::kVL_OUT_ICMS, d->GetVL_OUT_ICMS());
  if (const TDocumentoEntrada* e = documentoEntrada_) {
    g.Double(l::kVL_BC_DIF_ALIQ_ICMS, e->GetVL_BC_DIF_ALIQ_ICMS());
    g.Double(l::kALIQ_DIF_ICMS, e->GetALIQ_DIF_ICMS());
    g.Double(l::kVL_DIF_ALIQ_ICMS, e->GetVL_DIF_ALIQ_ICMS());
    g.Double(l::kVL_BC_ICMS_DCIP, e->GetVL_BC_ICMS_DCIP());
    // Unlike the double fields around it, this rate is stored in single precision and keeps about
    // seven significant digits.
    g.Float(l::kALIQ_ICMS_DCIP, static_cast<float>(e->GetALIQ_ICMS_DCIP()));
    g.U8(l::kCTA_GRAF, static_cast<uint8_t>(valorInteiro(e->GetCTA_GRAF())));
    g.U8(l::kTIP_LCTO, static_cast<uint8_t>(valorInteiro(e->GetTIP_LCTO())));
    g.U8(l::kAPUR, static_cast<uint8_t>(valorInteiro(e->GetAPUR())));
  }
  g.Texto(l::kCST_ICMS, d->GetCST_ICMS());
}

void TLancamentoEntrada::PreencherIpiMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TIpi* ipi = GetDocumento()->GetIpi();
  // On a rewrite this does not bring back the IPI of the stored booking, because GravarMestre has
  // already started the image over. The ICMS ST, ISS, transport and supply steps work the same
  // way.
  if (!ipi) return;
  g.Double(l::kBaseIpi, ipi->GetVL_BC_IPI());
  g.Double(l::kAliquotaIpi, ipi->GetALIQ_IPI());
  g.Double(l::kValorIpi, ipi->GetVL_IPI());
  g.Double(l::kOutrasIpi, ipi->GetValorOutras());
  g.Double(l::kIsentasIpi, ipi->GetValorIsentas());
  g.Double(l::kIcmsStRetidoIpi, ipi->GetValorIcmsStRetido());
}

void TLancamentoEntrada::PreencherIcmsStMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TIcmsST* st = GetDocumento()->GetIcmsST();
  if (!st) return;
  g.Double(l::kBaseIcmsSt, st->GetVL_BC_ICMS_ST());
  g.Double(l::kAliquotaIcmsSt, st->GetALIQ_ST());
  g.Double(l::kValorIcmsSt, st->GetVL_ICMS_ST());
}

void TLancamentoEntrada::PreencherIcmsStRetidoMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TDocumentoEntrada* e = documentoEntrada_;
  if (!e) return;
  g.Double(l::kVL_BC_ICMS_ST_RET, e->GetVL_BC_ICMS_ST_RET());
  g.Double(l::kVL_ICMS_ST_RET, e->GetVL_ICMS_ST_RET());
  g.U8(l::kTIP_ICMS_ST_RET, static_cast<uint8_t>(e->GetTIP_ICMS_ST_RET()));
  g.U8(l::kCOD_ANT_ICMS_ST, static_cast<uint8_t>(e->GetCOD_ANT_ICMS_ST()));
}

void TLancamentoEntrada::PreencherIssMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TIss* iss = GetDocumento()->GetIss();
  if (!iss) return;
  g.U8(l::kIssOutroMunicipio, static_cast<uint8_t>(iss->GetPrestadoOutroMunicipio()));
  g.U8(l::kEXEC_BENS_TERC, static_cast<uint8_t>(iss->GetEXEC_BENS_TERC()));
  g.U8(l::kCOD_SIT_DOC, static_cast<uint8_t>(iss->GetCOD_SIT_DOC()));
  g.Texto(l::kCOD_ATIV, iss->GetCOD_ATIV());
  g.U8(l::kNF_COMPL, static_cast<uint8_t>(iss->GetNF_COMPL()));
  g.Double(l::kALIQ_ISS, iss->GetALIQ_ISS());
  g.Texto(l::kCodigoMunicipioIss, iss->GetCodigoMunicipio());
}

void TLancamentoEntrada::PreencherTransporteMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  TDocumento* d = GetDocumento();
  const TRegMagSRF* volumes = d->GetRegMagSRF();
  if (!volumes) return;
  g.Texto(l::kVIA_TRANS, volumes->GetVIA_TRANS());
  // The carrier is registered through the same call as the participant, but only when the document
  // has volume data. It leaves codigoParticipante_ alone, so the key of the booking does not
  // change.
  g.U32(l::kTransportador, CadastrarFornecedor(d->GetTransportador()));
  g.Double(l::kQTD_VOL, volumes->GetQTD_VOL());
  g.Texto(l::kESP_VOL, volumes->GetESP_VOL());
  g.Double(l::kPESO_BRT, volumes->GetPESO_BRT());
  g.Double(l::kPESO_LIQ, volumes->GetPESO_LIQ());
  g.Texto(l::kVEIC_ID, volumes->GetVEIC_ID());
  g.U32(l::kMemoObservacaoVolumes, MemoMestre(l::kMemoObservacaoVolumes, volumes->GetOBS()));
  g.Texto(l::kReservadoVolumes, volumes->GetReservado());
}

// Returns the reference to store in campo. On a rewrite the old reference is read from the same
// field of the stored copy, so campo has to be the field the caller writes the result to; another
// field would offer the wrong entry for reuse.
uint32_t TLancamentoEntrada::MemoMestre(const TCampoU32& campo, const std::string& texto) {
  // A new booking's record is inserted next: its memos go with the insert's journal flush.
  if (gravado_.empty()) return mestre_->ReservarMemo(campo, texto.c_str());
  return ReaproveitarMemo(*mestre_, TVisaoRegistro(gravado_).LerU32(campo), texto.c_str());
}

// With a participant whose COD_CONT is 1234, both 99998 and 9998 become 1234, while 5500 stays
// 5500. Without a participant 99998 comes back unchanged, which the accounting credit in
// PreencherContasMestre relies on.
uint32_t TLancamentoEntrada::ContaParticipante(uint32_t conta) const {
  const TReg* participante = GetDocumento()->GetParticipante();
  if (!participante || (conta != kContaParticipante && conta != kContaParticipanteCurta)) return conta;
  return static_cast<uint32_t>(leitura_campos::inteiro(participante, kCampoContaParticipante));
}

void TLancamentoEntrada::PreencherContasMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TLancamentoPadrao vazio;
  // Without a standard booking the default-built one stands in, so the lines below need no null
  // test.
  const TLancamentoPadrao* encontrado = GetDadosBase()->GetLancamentoPadrao();
  const TLancamentoPadrao& p = encontrado ? *encontrado : vazio;
  // Has to run after the header step, which writes the document's own cost centres. A positive
  // standard value replaces them and 0 keeps them: document 12 with standard 30 gives 30, and with
  // standard 0 it stays 12.
  if (p.GetCentroCustoDebito() > 0) g.U32(l::kCentroCustoDebito, p.GetCentroCustoDebito());
  if (p.GetCentroCustoCredito() > 0) g.U32(l::kCentroCustoCredito, p.GetCentroCustoCredito());
  // When the document has an accounting split, the debit accounts are in the ENTDVC rows, so the
  // master's debit stays unset. The credit below is written in both cases.
  if (GetDocumento()->GetDesmembramentosContabeis()->Count() == 0)
    g.U32(l::kContaDebitoValorContabil, ContaParticipante(p.GetContaDebitoValorContabil()));
  uint32_t credito = ContaParticipante(p.GetContaCreditoValorContabil());
  // Only this credit gets the replacement; the ICMS, IPI and other accounts keep 99998 when there
  // is no participant to resolve it.
  if (credito == kContaParticipante) credito = kContaCreditoSemParticipante;
  g.U32(l::kContaCreditoValorContabil, credito);
  g.U32(l::kContaDebitoIcms, ContaParticipante(p.GetContaDebitoIcms()));
  g.U32(l::kContaCreditoIcms, ContaParticipante(p.GetContaCreditoIcms()));
  g.U32(l::kContaDebitoIpi, ContaParticipante(p.GetContaDebitoIpi()));
  g.U32(l::kContaCreditoIpi, ContaParticipante(p.GetContaCreditoIpi()));
  g.U32(l::kContaDebitoDiferencialAliquota, ContaParticipante(p.GetContaDebitoDiferencialAliquota()));
  g.U32(l::kContaCreditoDiferencialAliquota, ContaParticipante(p.GetContaCreditoDiferencialAliquota()));
  g.U32(l::kContaDebitoIcmsSubstituto, ContaParticipante(p.GetContaDebitoIcmsSubstituto()));
  g.U32(l::kContaCreditoIcmsSubstituto, ContaParticipante(p.GetContaCreditoIcmsSubstituto()));
}

// Only the values 40 to 51 belong in the master record; 52 and 53 of the same object are written
// to ENTAPC by GravarPisCofins.
void TLancamentoEntrada::PreencherPisCofinsMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TValorPCNCEntrada* v = documentoEntrada_ ? documentoEntrada_->GetValorPCNC() : nullptr;
  if (!v) return;
  g.Double(l::kEnq40, v->GetValorEnq40());
  g.Double(l::kEnq41, v->GetValorEnq41());
  g.Double(l::kEnq42, v->GetValorEnq42());
  g.Double(l::kEnq43, v->GetValorEnq43());
  g.Double(l::kEnq44, v->GetValorEnq44());
  g.Double(l::kEnq45, v->GetValorEnq45());
  g.Double(l::kEnq46, v->GetValorEnq46());
  g.Double(l::kEnq47, v->GetValorEnq47());
  g.Double(l::kEnq48, v->GetValorEnq48());
  g.Double(l::kEnq49, v->GetValorEnq49());
  g.Double(l::kEnq50, v->GetValorEnq50());
  g.Double(l::kEnq51, v->GetValorEnq51());
}

void TLancamentoEntrada::PreencherFornecimentoMestre(TImagemRegistro& g) {
  namespace l = leiaute_entmv;
  const TFornecimento* f = GetDocumento()->GetFornecimento();
  if (!f) return;
  g.U8(l::kCOD_CONS, static_cast<uint8_t>(f->GetCOD_CONS()));
  g.U8(l::kTP_LIGACAO, static_cast<uint8_t>(f->GetTP_LIGACAO()));
  g.U8(l::kCOD_GRUPO_TENSAO, static_cast<uint8_t>(f->GetCOD_GRUPO_TENSAO()));
}
