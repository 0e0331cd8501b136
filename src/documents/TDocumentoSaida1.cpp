/*
 * Reads a sale, whether it comes as a full document, a daily summary of notes or a fiscal coupon,
 * into one set of document fields. Each register is offered to all readers, and each reader acts
 * only on its own code. Coupon registers share a TCupomFiscal created on first use; its net value
 * replaces the document value once all registers are read. Summary items follow the path of the
 * C170 ones, and their surcharges feed the PIS/COFINS totals. Inicializar must run before reading,
 * since it creates the ICMS-ST and PIS/COFINS records the readers fill.
 */
#include "TDocumentoSaida1.h"

#include <cctype>
#include <cmath>

#include "PosicoesRegistros1.h"
#include "UtilitariosFiscais1.h"

namespace {

bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

// The positions the sale reads, by layout name.
namespace c100 {
// Each namespace binds L to its own layout, so one field name can stand at different positions in
// different registers. A reader must use the namespace of the register it has just checked.
constexpr const TLeiauteRegistro& L = kLeiauteQVC100;
constexpr int32_t kVL_IPI = posicao(L, "VL_IPI"), kSIG_EST_DEST = posicao(L, "SIG_EST_DEST"),
                  kMUN_ORIG = posicao(L, "MUN_ORIG"), kOPR_ICMS_ST = posicao(L, "OPR_ICMS_ST");
}  // namespace c100
namespace d100 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD100;
constexpr int32_t kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kSIG_EST_DEST = posicao(L, "SIG_EST_DEST"),
                  kMUN_ORIG = posicao(L, "MUN_ORIG"), kSERV_SUBCONTRAT = posicao(L, "SERV_SUBCONTRAT");
}  // namespace d100
namespace c300 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC300;
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kSER = posicao(L, "SER"), kNUM_DOC_INI = posicao(L, "NUM_DOC_INI"),
                  kNUM_DOC_FIN = posicao(L, "NUM_DOC_FIN"), kDT_DOC = posicao(L, "DT_DOC"),
                  kVL_DOC = posicao(L, "VL_DOC"), kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"), kOBS = posicao(L, "OBS");
}  // namespace c300
constexpr int32_t kC310_NUM_DOC_CANC = posicao(kLeiauteQVC310, "NUM_DOC_CANC");
namespace c350 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC350;
constexpr int32_t kSER = posicao(L, "SER"), kNUM_DOC = posicao(L, "NUM_DOC"), kDT_DOC = posicao(L, "DT_DOC"),
                  kVL_DOC = posicao(L, "VL_DOC"), kVL_DESC = posicao(L, "VL_DESC"), kHIST_IDE = posicao(L, "HIST_IDE"),
                  kCOD_CCD = posicao(L, "COD_CCD"), kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"),
                  kTIP_FAT = posicao(L, "TIP_FAT"), kOBS = posicao(L, "OBS");
}  // namespace c350
namespace c370 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC370;
constexpr int32_t kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"), kVL_ITEM = posicao(L, "VL_ITEM"),
                  kVL_DESC = posicao(L, "VL_DESC"), kCFOP = posicao(L, "CFOP"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS");
}  // namespace c370
namespace c400 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC400;
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kECF_MOD = posicao(L, "ECF_MOD"), kECF_FAB = posicao(L, "ECF_FAB"),
                  kECF_CX = posicao(L, "ECF_CX");
}  // namespace c400
namespace c405 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC405;
constexpr int32_t kDT_DOC = posicao(L, "DT_DOC"), kCRO = posicao(L, "CRO"), kCRZ = posicao(L, "CRZ"),
                  kNUM_COO_FIN = posicao(L, "NUM_COO_FIN"), kGT_FIN = posicao(L, "GT_FIN"),
                  kVL_BRT = posicao(L, "VL_BRT"), kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"), kVL_A_VISTA = posicao(L, "VL_A_VISTA"),
                  kNUM_COO_INI = posicao(L, "NUM_COO_INI"), kOBS = posicao(L, "OBS");
}  // namespace c405
namespace c420 {
constexpr int32_t kCOD_TOT_PAR = posicao(kLeiauteQVC420, "COD_TOT_PAR"),
                  kVLR_ACUM_TOT = posicao(kLeiauteQVC420, "VLR_ACUM_TOT");
}  // namespace c420
namespace c425 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC425;
constexpr int32_t kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"), kVL_ITEM = posicao(L, "VL_ITEM"),
                  kCFOP = posicao(L, "CFOP"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS"), kVL_DESC = posicao(L, "VL_DESC"),
                  kTIP_PROD_PIS_COFINS = posicao(L, "TIP_PROD_PIS_COFINS");
}  // namespace c425

// The share of a surcharge that codes 2 to 8 add to the total of code 60.
constexpr double kParteEnquadramento60 = 0.60;

// Halves are rounded away from zero; 19.998 becomes 20.00.
double arredondarDuasCasas(double valor) { return std::round(valor * 100.0) / 100.0; }

}  // namespace

TDocumentoSaida::TDocumentoSaida(const TListaRegistros& registros, TColecaoMensagens* mensagens,
                                 TDadosBase* dadosBase)
    : TDocumento(registros, mensagens, dadosBase) {}

TDocumentoSaida::~TDocumentoSaida() = default;

// The base goes first because the sale's part then hands its own ICMS-ST record to it.
void TDocumentoSaida::Inicializar() {
  TDocumento::Inicializar();
  InicializarSaida();
}

void TDocumentoSaida::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasSaida();
}

void TDocumentoSaida::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroSaida(registro);
}

void TDocumentoSaida::InicializarSaida() {
  // Clearing first detaches the base from the old ICMS-ST record before a new one takes its place.
  LiberarListasSaida();
  // Assigning a fresh TValoresSaida over that base part resets its fields together, so a field
  // added there is reset without a change here.
  static_cast<TValoresSaida&>(*this) = TValoresSaida();
  icmsSTSai_ = std::make_unique<TIcmsSTSai>();
  // The base receives a plain pointer; icmsSTSai_ remains the owner.
  SetIcmsST(icmsSTSai_.get());
  valorPCNC_ = std::make_unique<TValorPCNCSaida>();
}

void TDocumentoSaida::LiberarListasSaida() {
  // Must come before the reset below, or the base would be left pointing at a destroyed record.
  SetIcmsST(nullptr);
  icmsSTSai_.reset();
  valorPCNC_.reset();
  cupom_.reset();
  documentosCancelados_.Clear();
  cargas_.Clear();
  documentosTransportados_.Clear();
  // Cleared together with cargas_, as it is the key of the last cargo of that list.
  cargaAtual_.clear();
  detalhesCSLL_.clear();
  detalhesIRPJ_.clear();
}

void TDocumentoSaida::ProcessarRegistroSaida(TReg* registro) {
  LerDocumentosCancelados(registro);
  LerQV400(registro);
}

// Both results need the complete set of registers, so they are made after the base has read them
// all: the coupon's net value depends on its totalisers, and the cancelled numbers are joined into
// one text.
void TDocumentoSaida::LerRegistros() {
  TDocumento::LerRegistros();
  if (cupom_) SetVL_DOC(formatarSeisCasas(cupom_->ValorLiquido()));
  SetNumerosCancelados(MontarNumerosCancelados());
}

// Numbers 12 and 15 give "12,15"; an empty list gives an empty text.
std::string TDocumentoSaida::MontarNumerosCancelados() const {
  std::string r;
  for (int i = 0; i < documentosCancelados_.Count(); ++i)
    r += (i == 0 ? "" : ",") + documentosCancelados_.Strings(i);
  return r;
}

// The existence of cupom_ is what marks the document as a coupon in LerRegistros. Calling this for
// another kind of document would therefore replace its VL_DOC.
TCupomFiscal& TDocumentoSaida::ObterCupom() {
  if (!cupom_) cupom_ = std::make_unique<TCupomFiscal>();
  return *cupom_;
}

// Header.

void TDocumentoSaida::LerCabecalho(TReg* registro) {
  // The common fields come first, since the sale's readers add to them or replace them.
  TDocumento::LerCabecalho(registro);
  LerC300(registro);
  LerC350(registro);
  LerC400(registro);
  LerC405(registro);
  LerC420(registro);
  LerD160(registro);
  LerD162(registro);
  // The participant's state is only a fallback: a state already read from C100 or D100 is kept.
  if (GetSIG_EST_DEST().empty() && GetParticipante()) SetSIG_EST_DEST(CampoTexto(GetParticipante(), pos0150::kUF));
}

void TDocumentoSaida::LerC100(TReg* registro) {
  TDocumento::LerC100(registro);
  if (!eh(registro, "C100")) return;
  SetSIG_EST_DEST(CampoTexto(registro, c100::kSIG_EST_DEST));
  const std::string ipiDevolvido = CampoTexto(registro, c100::kVL_IPI);
  // The field counts only for a return CFOP, so the CFOP must be set by now. The test is on the
  // text, so a written zero still enters.
  if (!ipiDevolvido.empty() && ehCfopDevolucao(GetCFOP())) {
    TIpi& ipi = *GetIpi();
    ipi.SetVL_IPI(ipiDevolvido);
    // The returned IPI becomes part of the other ICMS values: 20.00 with an IPI of 5.00 gives
    // 25.00.
    SetVL_OUT_ICMS(formatarSeisCasas(GetVL_OUT_ICMS() + ipi.GetVL_IPI()));
    ipi.SetValorOutras(formatarSeisCasas(ipi.GetValorOutras() + GetVL_OUT_DA()));
  }
  SetMunicipioOrigem(GetDadosDocumento().ObterCodigoMunicipio(CampoTexto(registro, c100::kMUN_ORIG)));
}

void TDocumentoSaida::LerIcmsST(TReg* registro) {
  TDocumento::LerIcmsST(registro);
  // The record is absent between LiberarListas and the next InicializarSaida, hence the test.
  if (icmsSTSai_ && eh(registro, "C100")) icmsSTSai_->SetOPR_ICMS_ST(CampoTexto(registro, c100::kOPR_ICMS_ST));
}

void TDocumentoSaida::LerD100(TReg* registro) {
  TDocumento::LerD100(registro);
  if (!eh(registro, "D100")) return;
  SetSIG_EST_DEST(CampoTexto(registro, d100::kSIG_EST_DEST));
  IDadosDocumento& dados = GetDadosDocumento();
  std::string municipio = dados.ObterCodigoMunicipio(CampoTexto(registro, d100::kCOD_MUN_ORIG));
  // MUN_ORIG is tried only when COD_MUN_ORIG gives no municipality code.
  if (municipio.empty()) municipio = dados.ObterCodigoMunicipio(CampoTexto(registro, d100::kMUN_ORIG));
  SetMunicipioOrigem(municipio);
  SetSERV_SUBCONTRAT(CampoTexto(registro, d100::kSERV_SUBCONTRAT));
}

// Fills what C300, C350 and C405 have in common. Except for the sigla, the arguments are positions
// in the caller's layout, not values; being all integers, two swapped ones would compile and read
// the wrong fields. One date serves as both issue and entry/exit date, and operation 1 and
// situation 0 are fixed.
void TDocumentoSaida::LerResumo(TReg* registro, int32_t data, const char* sigla, int32_t cfop, int32_t historico,
                                int32_t obs, int32_t ccd, int32_t ccc) {
  SetDataEntradaSaida(CampoTexto(registro, data));
  SetDT_DOC(CampoTexto(registro, data));
  SetSiglaEspecie(sigla);
  SetCFOP(CampoTexto(registro, cfop));
  SetHIST_IDE(CampoTexto(registro, historico));
  SetOBS(CampoTexto(registro, obs));
  SetCOD_CCD(CampoTexto(registro, ccd));
  SetCOD_CCC(CampoTexto(registro, ccc));
  SetIND_OPER(1);
  SetCOD_SIT("0");
}

// Call it after SetNUM_DOC, as it compares with that number. A range 10 to 25 keeps 25 as its end;
// 10 to 10 is a single document and leaves the end empty.
void TDocumentoSaida::DefinirNumeroFinal(const std::string& final) {
  SetNUM_DOC_FIN(final);
  if (static_cast<int64_t>(GetNUM_DOC_FIN()) == GetNUM_DOC()) SetNUM_DOC_FIN("");
}

// A summary of a range of notes: the first number becomes the document's number and the last one
// its end. The billing type is fixed at 1, whereas C350 reads its own.
void TDocumentoSaida::LerC300(TReg* registro) {
  if (!eh(registro, "C300")) return;
  using namespace c300;
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  SetSER(CampoTexto(registro, kSER));
  SetNUM_DOC(CampoTexto(registro, kNUM_DOC_INI));
  DefinirNumeroFinal(CampoTexto(registro, kNUM_DOC_FIN));
  SetVL_DOC(CampoTexto(registro, kVL_DOC));
  SetTIP_FAT("1");
  LerResumo(registro, kDT_DOC, "RMD", kCFOP, kHIST_IDE, kOBS, kCOD_CCD, kCOD_CCC);
}

// One note with a single number, so no range end is set; the model is fixed at 02.
void TDocumentoSaida::LerC350(TReg* registro) {
  if (!eh(registro, "C350")) return;
  using namespace c350;
  SetCOD_MOD("02");
  SetSER(CampoTexto(registro, kSER));
  SetNUM_DOC(CampoTexto(registro, kNUM_DOC));
  SetVL_DOC(CampoTexto(registro, kVL_DOC));
  SetVL_DESC(CampoTexto(registro, kVL_DESC));
  SetTIP_FAT(CampoTexto(registro, kTIP_FAT));
  LerResumo(registro, kDT_DOC, "NF", kCFOP, kHIST_IDE, kOBS, kCOD_CCD, kCOD_CCC);
}

void TDocumentoSaida::LerC400(TReg* registro) {
  if (!eh(registro, "C400")) return;
  using namespace c400;
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  // The cash register's number stands in for the series and is also kept in the coupon.
  SetSER(CampoTexto(registro, kECF_CX));
  TCupomFiscal& cupom = ObterCupom();
  cupom.SetECF_MOD(CampoTexto(registro, kECF_MOD));
  cupom.SetECF_FAB(CampoTexto(registro, kECF_FAB));
  cupom.SetECF_CX(CampoTexto(registro, kECF_CX));
}

// The counters NUM_COO_INI and NUM_COO_FIN give the number range, with the same rule for equal
// ends as in C300. VL_DOC is not set here; LerRegistros takes it from the coupon at the end.
void TDocumentoSaida::LerC405(TReg* registro) {
  if (!eh(registro, "C405")) return;
  using namespace c405;
  SetNUM_DOC(CampoTexto(registro, kNUM_COO_INI));
  DefinirNumeroFinal(CampoTexto(registro, kNUM_COO_FIN));
  SetTIP_FAT("1");
  LerResumo(registro, kDT_DOC, "CF", kCFOP, kHIST_IDE, kOBS, kCOD_CCD, kCOD_CCC);
  TCupomFiscal& cupom = ObterCupom();
  cupom.SetNUM_COO_INI(CampoTexto(registro, kNUM_COO_INI));
  cupom.SetNUM_COO_FIN(CampoTexto(registro, kNUM_COO_FIN));
  cupom.SetCRO(CampoTexto(registro, kCRO));
  cupom.SetCRZ(CampoTexto(registro, kCRZ));
  cupom.SetVL_BRT(CampoTexto(registro, kVL_BRT));
  cupom.SetGT_FIN(CampoTexto(registro, kGT_FIN));
  // VL_BRT goes into two fields of the coupon: the amount as read and the gross sale.
  cupom.SetValorVendaBruta(CampoTexto(registro, kVL_BRT));
  cupom.SetVL_A_VISTA(CampoTexto(registro, kVL_A_VISTA));
}

// Totalisers.

char TDocumentoSaida::TipoTotalizador(const std::string& codigo) {
  // The letter's place depends on the length: T1800 has it first, 01T1800 after two digits. Other
  // lengths give '\0', which matches no type, so short codes such as F1 go on to
  // AplicarTotalizadorLetra.
  if (codigo.size() == 5) return codigo[0];
  if (codigo.size() == 7) return codigo[2];
  return '\0';
}

double TDocumentoSaida::AliquotaTotalizador(const std::string& codigo) {
  if (codigo.size() != 5 && codigo.size() != 7) return 0.0;
  // The last four digits are the rate in hundredths: 01T1800 gives 1800 and so 18.00. Text that is
  // no number gives 0.
  return lerInteiro32Def(codigo.substr(codigo.size() - 4), 0) / 100.0;
}

void TDocumentoSaida::LerC420(TReg* registro) {
  if (!eh(registro, "C420")) return;
  const std::string codigo = CampoTexto(registro, c420::kCOD_TOT_PAR);
  const double valor = CampoDecimal(registro, c420::kVLR_ACUM_TOT);
  TCupomFiscal& cupom = ObterCupom();
  // The kinds are tried in turn and the first that recognises the code ends the reading: fixed
  // totalisers, then ICMS by rate, then ISS, then the letter codes. A code none of them knows is
  // ignored.
  if (cupom.DefinirTotalizadorFixo(codigo, valor)) return;
  if (AdicionarIcmsTotalizador(codigo, valor)) return;
  const std::string texto = valorParaTexto(valor);
  if (TipoTotalizador(codigo) == 'S') {
    TIss& iss = *GetIss();
    const double aliquota = AliquotaTotalizador(codigo);
    iss.SetVL_BC_ISS(texto);
    iss.SetALIQ_ISS(valorParaTexto(aliquota));
    // S0500 with 200.00 gives a rate of 5 and ISS of 10.00.
    iss.SetVL_ISS(formatarDouble(valor * aliquota / 100.0, 2));
    cupom.SetTotalS(texto);
    SetVL_OUT_ICMS(texto);
    return;
  }
  AplicarTotalizadorLetra(codigo, valor);
}

void TDocumentoSaida::AplicarTotalizadorLetra(const std::string& codigo, double valor) {
  // Accepts exactly a letter and a digit, such as F1 or N2. The cast is needed because isdigit is
  // undefined for a negative char.
  if (codigo.size() != 2 || !std::isdigit(static_cast<unsigned char>(codigo[1]))) return;
  TCupomFiscal& cupom = ObterCupom();
  const std::string texto = valorParaTexto(valor);
  switch (codigo[0]) {
    case 'F':
      cupom.SetTotalF(texto);
      SetVL_OUT_ICMS(valorParaTexto(GetVL_OUT_ICMS() + valor));
      break;
    case 'I':
      cupom.SetTotalI(texto);
      SetVL_ISENT_ICMS(valorParaTexto(GetVL_ISENT_ICMS() + valor));
      break;
    case 'N':
      cupom.SetTotalN(texto);
      SetVL_OUT_ICMS(valorParaTexto(GetVL_OUT_ICMS() + valor));
      break;
    default:
      break;
  }
}

// Returning false changes nothing and lets LerC420 try the next kind. T1800 with 100.00 adds a
// base of 100.00 and ICMS of 18.00.
bool TDocumentoSaida::AdicionarIcmsTotalizador(const std::string& codigo, double valor) {
  if (TipoTotalizador(codigo) != 'T') return false;
  const double aliquota = AliquotaTotalizador(codigo);
  auto detalhe = std::make_unique<TDetIcms>();
  detalhe->SetVL_BC_ICMS(valorParaTexto(valor));
  detalhe->SetALIQ_ICMS(aliquota);
  detalhe->SetVL_ICMS(formatarDouble(valor * aliquota / 100.0, 2));
  // Read back before the move below, after which detalhe is empty; the totals need both values
  // even if the list does not keep the object.
  const double base = detalhe->GetVL_BC_ICMS(), icms = detalhe->GetVL_ICMS();
  // A second totaliser of the same rate counts in the totals, not in the list.
  adicionarPossuido(*GetDetalhesIcms(), chaveAliquota(aliquota), std::move(detalhe));
  SetVL_ICMS(valorParaTexto(GetVL_ICMS() + icms));
  SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS() + base));
  AtualizarAliquotaIcms();
  return true;
}

// Cancelled numbers, cargo and the family's registers.

void TDocumentoSaida::LerDocumentosCancelados(TReg* registro) {
  if (eh(registro, "C310")) AdicionarDocumentoCancelado(CampoTexto(registro, kC310_NUM_DOC_CANC));
}

void TDocumentoSaida::LerD160(TReg* registro) {
  if (!eh(registro, "D160")) return;
  // The line number serves as the cargo's key, as it differs for each register of a file. The D162
  // registers that follow are filed under it until the next D160.
  cargaAtual_ = std::to_string(registro->GetNumeroLinha());
  cargas_.AddObject(cargaAtual_, registro);
}

void TDocumentoSaida::LerD162(TReg* registro) {
  // A D162 before any D160 has no cargo to belong to and is skipped.
  if (!eh(registro, "D162") || cargas_.Count() == 0) return;
  // Every D162 of a cargo is booked, so a key may repeat; the list is sorted
  // again after each one so that equal keys keep their file order.
  documentosTransportados_.SetSorted(false);
  documentosTransportados_.AddObject(cargaAtual_, registro);
  documentosTransportados_.SetSorted(true);
}

void TDocumentoSaida::LerDesmembramentoContabil(TReg* registro) {
  TDocumento::LerDesmembramentoContabil(registro);
  // The pointer is tested because a QV100 need not leave a new record here. Moving it into the
  // list empties it, so the same record cannot be added twice.
  if (!eh(registro, "QV100") || !desmembramentoNovo_) return;
  // The key is built in its own statement because it reads the record that the next line moves
  // away.
  const std::string chave = std::to_string(desmembramentoNovo_->GetCOD_CTA_CRED());
  adicionarPossuido(*GetDesmembramentosContabeis(), chave, std::move(desmembramentoNovo_));
}

// One register can give a CSLL detail, an IRPJ detail, both or none, each depending on its own
// base being positive.
void TDocumentoSaida::LerQV400(TReg* registro) {
  if (!eh(registro, "QV400")) return;
  using namespace posQV400;
  if (acima(CampoDecimal(registro, kVL_BC_CSLL))) {
    auto csll = std::make_unique<TDetAliqCSLL>();
    csll->SetVL_BC_CSLL(CampoTexto(registro, kVL_BC_CSLL));
    csll->SetALIQ_CSLL(CampoTexto(registro, kALIQ_CSLL));
    detalhesCSLL_.push_back(std::move(csll));
  }
  if (acima(CampoDecimal(registro, kVL_BC_IRPJ))) {
    auto irpj = std::make_unique<TDetAliqIRPJ>();
    irpj->SetVL_BC_IRPJ(CampoTexto(registro, kVL_BC_IRPJ));
    irpj->SetALIQ_IRPJ(CampoTexto(registro, kALIQ_IRPJ));
    // The total is updated while irpj still owns its object; the move on the next line empties it.
    SetTotalBaseIRPJ(GetTotalBaseIRPJ() + irpj->GetVL_BC_IRPJ());
    detalhesIRPJ_.push_back(std::move(irpj));
  }
}

// Items.

void TDocumentoSaida::LerItens(TReg* registro) {
  // The base reads C170; the two calls below add the items of the summaries and of the coupon.
  TDocumento::LerItens(registro);
  LerC370(registro);
  LerC425(registro);
}

// Builds what C370 and C425 items share. The cfop argument is a position in the register, not a
// code. The caller owns the returned item and must pass it to AdicionarItemResumo, while the
// document already points to it as the current item.
std::unique_ptr<TItemNormal> TDocumentoSaida::CriarItemResumo(TReg* registro, const std::string& codigo,
                                                              int32_t cfop) {
  auto item = std::make_unique<TItemNormal>();
  SetItemCorrente(item.get());
  int indice = GetCodigosItem()->IndexOf(codigo);
  // As with a C170, the product comes before the class, which needs its TIPO_ITEM.
  if (indice >= 0) LerProdutoItem(item.get(), static_cast<TReg*>(GetCodigosItem()->Objects(indice)));
  const int16_t classe =
      ClassificarItem(lerInteiroMembro(item->GetTIPO_ITEM()), lerInteiroMembro(CampoTexto(registro, cfop)));
  item->SetClassificacaoItem(std::to_string(classe));
  item->SetCOD_ITEM(codigo);
  item->SetIND_MOV("0");
  return item;
}

void TDocumentoSaida::AdicionarItemResumo(std::unique_ptr<TItemNormal> item) {
  // Copied first because the item is moved in the next call, where the order in which arguments
  // are evaluated is not fixed.
  const std::string chave = item->GetCOD_ITEM();
  adicionarPossuido(*GetItens(), chave, std::move(item));
}

// The item value is taken as read, whereas C425 adds the discount back to it.
void TDocumentoSaida::LerC370(TReg* registro) {
  if (!eh(registro, "C370")) return;
  using namespace c370;
  std::unique_ptr<TItemNormal> item = CriarItemResumo(registro, CampoTexto(registro, kCOD_ITEM), kCFOP);
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetENQ_PIS_COFINS(CampoTexto(registro, kENQ_PIS_COFINS));
  AdicionarItemResumo(std::move(item));
}

void TDocumentoSaida::LerC425(TReg* registro) {
  if (!eh(registro, "C425")) return;
  using namespace c425;
  std::unique_ptr<TItemNormal> item = CriarItemResumo(registro, CampoTexto(registro, kCOD_ITEM), kCFOP);
  item->SetQTD(CampoTexto(registro, kQTD));
  // The item's value before its discount.
  item->SetVL_ITEM(valorParaTexto(CampoDecimal(registro, kVL_ITEM) + CampoDecimal(registro, kVL_DESC)));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetENQ_PIS_COFINS(CampoTexto(registro, kENQ_PIS_COFINS));
  // Passing through an integer drops leading zeros, so 01 is stored as 1.
  item->SetTIP_PROD_PIS_COFINS(std::to_string(lerInteiroMembro(CampoTexto(registro, kTIP_PROD_PIS_COFINS))));
  // The model comes from the document, so the C400 that sets it must be read before its items.
  item->SetECF_MOD_DOC(GetCOD_MOD());
  AdicionarItemResumo(std::move(item));
}

// PIS/COFINS.

void TDocumentoSaida::AcumularAjustePC(TItem* item) {
  TDocumento::AcumularAjustePC(item);
  const double acrescimo = item->GetVL_ICMS_ST() + item->GetVL_IPI() + item->GetValorOutrasDespesas() +
                           item->GetValorFrete() + item->GetValorSeguro();
  const int32_t codigo = EnquadramentoPisCofins(item);
  // Codes 2 to 8 put 60% of the surcharge under code 60, rounded per item: 33.33 gives 19.998 and
  // adds 20.00. Codes 60 to 65 put all of it under their own code.
  if (codigo >= 2 && codigo <= 8)
    valorPCNC_->AcumularEnquadramento(60, arredondarDuasCasas(acrescimo * kParteEnquadramento60));
  else if (codigo >= 60 && codigo <= 65)
    valorPCNC_->AcumularEnquadramento(codigo, acrescimo);
  TAjustePC& ajuste = *GetAjustePC();
  auto somar = [acrescimo](double atual) { return formatarDouble(atual + acrescimo, 2); };
  // Independent of the totals above, so code 5 counts in both. The field names suggest wider
  // ranges than the cases cover: 17 to 20 and 27 add nothing here.
  switch (codigo) {
    case 5: ajuste.SetValorAdicionalEnq05(somar(ajuste.GetValorAdicionalEnq05())); break;
    case 13: ajuste.SetValorAdicionalEnq13(somar(ajuste.GetValorAdicionalEnq13())); break;
    case 16: case 21: case 22: case 23:
      ajuste.SetValorAdicionalEnq16a23(somar(ajuste.GetValorAdicionalEnq16a23()));
      break;
    case 26: case 28: case 29:
      ajuste.SetValorAdicionalEnq26a29(somar(ajuste.GetValorAdicionalEnq26a29()));
      break;
    default: break;
  }
}
