/*
 * Turns the registers of one SPED sale document into header values, a cash-register coupon, items
 * and lists kept for later, one register per call. TDocumentoSaidaSped joins the plain sale and
 * the SPED part: an override usually runs the inherited reader and then tries its own, and a
 * reader returns at once when the register code is not its own. State left by earlier registers
 * carries the hierarchy: the last C320, the last C460 group, the current item and the coupon.
 * Registers must therefore arrive in file order, parent before child, and Inicializar has to run
 * before a new document is read.
 */
#include "TDocumentoSaidaSped1.h"

#include "TColecaoMensagens1.h"
#include "TMensagemValidacao1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"
#include "UtilitariosFiscais1.h"

namespace {

// Compares the whole code, so "C32" does not match "C320". The readers below use it as their first
// test, which lets ProcessarRegistro offer them the same register without a dispatch table.
bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

// The positions the SPED sale reads, by layout name.
namespace c600 {
// A register with several fields has a namespace of its own, since names such as VL_ICMS and CFOP
// recur at different positions. A reader opens its own with a local using-directive; opening two
// in one function would make the shared names ambiguous.
constexpr const TLeiauteRegistro& L = kLeiauteQVC600;
// The positions are worked out from the layout names at compile time, so a reordered layout moves
// them without a change here.
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kCOD_MUN = posicao(L, "COD_MUN"), kSER = posicao(L, "SER"),
                  kCOD_CONS = posicao(L, "COD_CONS"), kQTD_CONS = posicao(L, "QTD_CONS"),
                  kDT_DOC = posicao(L, "DT_DOC"), kVL_DOC = posicao(L, "VL_DOC"), kVL_DESC = posicao(L, "VL_DESC"),
                  kCONS = posicao(L, "CONS"), kVL_SERV_NT = posicao(L, "VL_SERV_NT"), kVL_DA = posicao(L, "VL_DA"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS"),
                  kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"), kOBS = posicao(L, "OBS"),
                  kNUM_INI = posicao(L, "NUM_INI");
}  // namespace c600
namespace d300 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD300;
// The name looked up for kVL_OUT is written with a space, unlike the others in this list; the
// lookup is by that exact text.
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kSER = posicao(L, "SER"), kNUM_DOC_INI = posicao(L, "NUM_DOC_INI"),
                  kNUM_DOC_FIN = posicao(L, "NUM_DOC_FIN"), kCFOP = posicao(L, "CFOP"),
                  kALIQ_ICMS = posicao(L, "ALIQ_ICMS"), kDT_DOC = posicao(L, "DT_DOC"),
                  kVL_OPR = posicao(L, "VL_OPR"), kVL_DESC = posicao(L, "VL_DESC"), kVL_SEG = posicao(L, "VL_SEG"),
                  kVL_OUT = posicao(L, "VL_OUT DESP"), kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"),
                  kVL_ICMS = posicao(L, "VL_ICMS"), kCOD_OBS = posicao(L, "COD_OBS"),
                  kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC");
}  // namespace d300
namespace d350 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD350;
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kECF_FAB = posicao(L, "ECF_FAB"), kECF_CX = posicao(L, "ECF_CX"),
                  kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"), kTIP_FAT = posicao(L, "TIP_FAT"),
                  kOBS = posicao(L, "OBS"), kNUM_COO_INI = posicao(L, "NUM_COO_INI"),
                  kVL_A_VISTA = posicao(L, "VL_A_VISTA");
}  // namespace d350
namespace d355 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD355;
constexpr int32_t kDT_DOC = posicao(L, "DT_DOC"), kCRO = posicao(L, "CRO"), kCRZ = posicao(L, "CRZ"),
                  kNUM_COO_FIN = posicao(L, "NUM_COO_FIN"), kGT_FIN = posicao(L, "GT_FIN"),
                  kVL_BRT = posicao(L, "VL_BRT");
}  // namespace d355
// Registers from which just one or two fields are read carry the register code in the constant's
// name instead of having a namespace.
constexpr int32_t kD365_COD_TOT_PAR = posicao(kLeiauteQVD365, "COD_TOT_PAR");
constexpr int32_t kD365_VLR_ACUM_TOT = posicao(kLeiauteQVD365, "VLR_ACUM_TOT");
namespace d400 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD400;
constexpr int32_t kCOD_PART = posicao(L, "COD_PART"), kCOD_MOD = posicao(L, "COD_MOD"),
                  kCOD_SIT = posicao(L, "COD_SIT"), kSER = posicao(L, "SER"), kNUM_DOC = posicao(L, "NUM_DOC"), kDT_DOC = posicao(L, "DT_DOC"),
                  kVL_DOC = posicao(L, "VL_DOC"), kVL_DESC = posicao(L, "VL_DESC"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS"),
                  kHIST_IDE = posicao(L, "HIST_IDE"), kCOD_CCD = posicao(L, "COD_CCD"),
                  kCOD_CCC = posicao(L, "COD_CCC"), kCFOP = posicao(L, "CFOP"), kOBS = posicao(L, "OBS");
}  // namespace d400
constexpr int32_t kC601_NUM_DOC_CANC = posicao(kLeiauteQVC601, "NUM_DOC_CANC");
constexpr int32_t kD301_NUM_DOC_CANC = posicao(kLeiauteQVD301, "NUM_DOC_CANC");
constexpr int32_t kC110_COD_INF = posicao(kLeiauteQVC110, "COD_INF");
constexpr int32_t kC110_TXT_COMPL = posicao(kLeiauteQVC110, "TXT_COMPL");
constexpr int32_t kC177_COD_SELO_IPI = posicao(kLeiauteQVC177, "COD_SELO_IPI");
constexpr int32_t kC177_QT_SELO_IPI = posicao(kLeiauteQVC177, "QT_SELO_IPI");
constexpr int32_t kC178_CL_ENQ = posicao(kLeiauteQVC178, "CL_ENQ");
constexpr int32_t kC178_VL_UNID = posicao(kLeiauteQVC178, "VL_UNID");
constexpr int32_t kC178_QUANT_PAD = posicao(kLeiauteQVC178, "QUANT_PAD");
constexpr int32_t kD197_COD_AJ = posicao(kLeiauteQVD197, "COD_AJ");
constexpr int32_t kC510_COD_PART = posicao(kLeiauteQVC510, "COD_PART");
namespace c320 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC320;
// These are the fields C321 items borrow from their parent; LerC321 reads them through c320Atual_
// and qualifies them with c320::, because c321 is the namespace open there.
constexpr int32_t kCST_ICMS = posicao(L, "CST_ICMS"), kCFOP = posicao(L, "CFOP"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS");
}  // namespace c320
namespace c321 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC321;
constexpr int32_t kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"), kUNID = posicao(L, "UNID"),
                  kVL_ITEM = posicao(L, "VL_ITEM"), kVL_DESC = posicao(L, "VL_DESC"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS");
}  // namespace c321
namespace c370 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC370;
constexpr int32_t kNUM_ITEM = posicao(L, "NUM_ITEM"), kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"),
                  kUNID = posicao(L, "UNID"), kVL_ITEM = posicao(L, "VL_ITEM"), kVL_DESC = posicao(L, "VL_DESC"),
                  kCFOP = posicao(L, "CFOP"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kVL_ICMS = posicao(L, "VL_ICMS"), kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS"),
                  kTIP_PROD_PIS_COFINS = posicao(L, "TIP_PROD_PIS_COFINS");
}  // namespace c370
namespace c425 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC425;
constexpr int32_t kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"), kUNID = posicao(L, "UNID"),
                  kVL_ITEM = posicao(L, "VL_ITEM"), kCFOP = posicao(L, "CFOP"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kVL_ICMS = posicao(L, "VL_ICMS"), kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS"),
                  kVL_DESC = posicao(L, "VL_DESC"), kCOD_CTA = posicao(L, "COD_CTA"),
                  kTIP_PROD_PIS_COFINS = posicao(L, "TIP_PROD_PIS_COFINS");
}  // namespace c425
namespace c460 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC460;
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kCOD_SIT = posicao(L, "COD_SIT"), kNUM_DOC = posicao(L, "NUM_DOC"),
                  kDT_DOC = posicao(L, "DT_DOC"), kVL_DOC = posicao(L, "VL_DOC"), kCPF_CNPJ = posicao(L, "CPF_CNPJ"),
                  kNOM_ADQ = posicao(L, "NOM_ADQ");
}  // namespace c460
namespace c470 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC470;
constexpr int32_t kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"), kQTD_CANC = posicao(L, "QTD_CANC"),
                  kUNID = posicao(L, "UNID"), kVL_ITEM = posicao(L, "VL_ITEM"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kCFOP = posicao(L, "CFOP"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS"),
                  kVL_DESC = posicao(L, "VL_DESC"), kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS"),
                  kCOD_CTA = posicao(L, "COD_CTA"), kTIP_PROD_PIS_COFINS = posicao(L, "TIP_PROD_PIS_COFINS");
}  // namespace c470
namespace c610 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC610;
constexpr int32_t kCOD_CLASS = posicao(L, "COD_CLASS"), kCOD_ITEM = posicao(L, "COD_ITEM"), kQTD = posicao(L, "QTD"),
                  kUNID = posicao(L, "UNID"), kVL_ITEM = posicao(L, "VL_ITEM"), kVL_DESC = posicao(L, "VL_DESC"),
                  kCST_ICMS = posicao(L, "CST_ICMS"), kCFOP = posicao(L, "CFOP"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS"),
                  kVL_BC_ICMS_ST = posicao(L, "VL_BC_ICMS_ST"), kVL_ICMS_ST = posicao(L, "VL_ICMS_ST"),
                  kCOD_CTA = posicao(L, "COD_CTA");
}  // namespace c610
namespace d510 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD510;
constexpr int32_t kNUM_ITEM = posicao(L, "NUM_ITEM"), kCOD_ITEM = posicao(L, "COD_ITEM"),
                  kCOD_CLASS = posicao(L, "COD_CLASS"), kQTD = posicao(L, "QTD"), kUNID = posicao(L, "UNID"),
                  kVL_ITEM = posicao(L, "VL_ITEM"), kVL_DESC = posicao(L, "VL_DESC"),
                  kCST_ICMS = posicao(L, "CST_ICMS"), kCFOP = posicao(L, "CFOP"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"),
                  kVL_ICMS = posicao(L, "VL_ICMS"), kIND_REC = posicao(L, "IND_REC"),
                  kCOD_PART = posicao(L, "COD_PART"), kCOD_CTA = posicao(L, "COD_CTA");
}  // namespace d510
namespace d110 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD110;
constexpr int32_t kNUM_ITEM = posicao(L, "NUM_ITEM"), kCOD_ITEM = posicao(L, "COD_ITEM"),
                  kVL_SERV = posicao(L, "VL_SERV"), kVL_DESC = posicao(L, "VL_DESC"), kCOD_CTA = posicao(L, "COD_CTA");
}  // namespace d110

}  // namespace

// TDocumento is a virtual base, so this most derived constructor is the one that builds it. The
// same arguments passed on by TDocumentoSaida to TDocumento are skipped for an object of this
// class.
TDocumentoSaidaSped::TDocumentoSaidaSped(const TListaRegistros& registros, TColecaoMensagens* mensagens,
                                         TDadosBase* dadosBase)
    : TDocumento(registros, mensagens, dadosBase),
      TDocumentoSped(registros, mensagens, dadosBase),
      TDocumentoSaida(registros, mensagens, dadosBase) {}

TDocumentoSaidaSped::~TDocumentoSaidaSped() = default;

// Life of the members.

void TDocumentoSaidaSped::Inicializar() {
  // The inherited parts are reset before the lists of this class. The five containers cleared at
  // the end are not touched by LiberarListas, so they must be emptied here or a second document
  // would start with the groups, summaries and D197 registers of the first.
  TDocumentoSaida::Inicializar();
  InicializarSped();
  LiberarListasSaidaSped();
  bilhetes_.clear();
  rodoviarios_.clear();
  gruposItens_.clear();
  resumos_.clear();
  registrosD197_.clear();
}

// Frees what the walk gathered but leaves item groups, summaries, tickets, road data and D197
// registers in place; those last until Finalizar or the next Inicializar.
void TDocumentoSaidaSped::LiberarListas() {
  TDocumentoSaida::LiberarListas();
  LiberarListasSped();
  LiberarListasSaidaSped();
}

// Shared by Inicializar and LiberarListas, so it must stay harmless when run twice or on an object
// that has read nothing. The register lists hold plain pointers to registers owned elsewhere:
// clearing them forgets the registers without destroying them.
void TDocumentoSaidaSped::LiberarListasSaidaSped() {
  // Forgetting the C320 keeps a C321 of the next document from borrowing the CST, CFOP and rate of
  // this one; it is reported as having no parent instead.
  c320Atual_ = nullptr;
  resumoAtual_ = nullptr;
  resumoCompleto_ = false;
  registrosC165_.clear();
  fornecimentoConsolidacao_.reset();
  aquaviario_.reset();
  aereo_.reset();
  multimodal_.reset();
  registrosD160_.Clear();
  registrosD161_.Clear();
  registrosD162_.Clear();
  // This key belongs to this class. TDocumentoSaida has a private member of the same name, which
  // cannot be reached from here and is not reset by this line.
  cargaAtual_.clear();
  registrosD180_.clear();
  registrosD530_.clear();
}

void TDocumentoSaidaSped::Finalizar() {
  // The common closing step runs first, while groups and summaries still exist. Only after it are
  // the current pointers dropped and the containers emptied, in that order, so that no pointer
  // outlives the object it refers to.
  TDocumento::Finalizar();
  // The SPED part may still point at a group's item.
  SetItemAtualSped(nullptr);
  resumoAtual_ = nullptr;
  bilhetes_.clear();
  rodoviarios_.clear();
  gruposItens_.clear();
  resumos_.clear();
  registrosD197_.clear();
}

std::unique_ptr<TItemSped> TDocumentoSaidaSped::CriarItem() {
  // Factory for the item type of this class. The new item becomes current both for the SPED part
  // and for the document before the caller has stored it. The two plain pointers stay valid while
  // the unique_ptr is moved on, because the item itself does not move in memory, but they dangle
  // if the caller lets it be destroyed.
  auto item = std::make_unique<TItemSaidaSped>();
  SetItemAtualSped(item.get());
  SetItemCorrente(item.get());
  return item;
}

// One register.

void TDocumentoSaidaSped::ProcessarRegistro(TReg* registro) {
  // The inherited readers go first, so headers, items and C110 entries exist before the detail
  // readers look for them. A detail such as C115 or C174 attaches to whatever an earlier register
  // left current, which is why the file order of registers must be kept.
  TDocumentoSaida::ProcessarRegistro(registro);
  ProcessarRegistroSped(registro);
  LerC115(registro);
  // Kept as a pointer and not copied, so the register list given to the constructor has to outlive
  // the use of registrosC165_. The same holds for the D180 and D530 lists below.
  if (eh(registro, "C165")) registrosC165_.push_back(registro);
  LerDetalhesItem(registro);
  LerTransporte(registro);
  LerCargas(registro);
  if (eh(registro, "D180")) registrosD180_.push_back(registro);
  LerBilhete(registro);
  if (eh(registro, "D530")) registrosD530_.push_back(registro);
  LerResumoDiario(registro);
}

// Headers.

void TDocumentoSaidaSped::LerCabecalho(TReg* registro) {
  // The register codes exclude one another, so the order of the readers after the inherited one is
  // free. A coupon header is built in steps over several calls: D350 names the machine and first
  // number, D355 brings date and closing values, D365 the totalisers.
  TDocumentoSaida::LerCabecalho(registro);
  LerC600(registro);
  LerD300(registro);
  LerD350(registro);
  LerD355(registro);
  LerD400(registro);
  LerD365(registro);
}

void TDocumentoSaidaSped::LerC600(TReg* registro) {
  // Fills the whole header from a daily consolidation of supply bills. The same date serves as
  // issue and as entry or exit date.
  if (!eh(registro, "C600")) return;
  using namespace c600;
  SetDataEntradaSaida(CampoTexto(registro, kDT_DOC));
  SetDT_DOC(CampoTexto(registro, kDT_DOC));
  SetSER(CampoTexto(registro, kSER));
  SetNUM_DOC(CampoTexto(registro, kNUM_INI));
  SetNUM_DOC_FIN(std::to_string(lerInteiroInicial64(CampoTexto(registro, kNUM_INI)) +
                                lerInteiroInicial64(CampoTexto(registro, kQTD_CONS))));
  SetCFOP(CampoTexto(registro, kCFOP));
  SetHIST_IDE(CampoTexto(registro, kHIST_IDE));
  SetOBS(CampoTexto(registro, kOBS));
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  // Asked for after SetCOD_MOD, as in the other readers that set it (D300, D350 and D400), so that
  // the species code belongs to this register and not to an earlier state of the header.
  SetSiglaEspecie(obterSiglaEspecie(GetCodigoEspecie()));
  const std::string municipio = CampoTexto(registro, kCOD_MUN);
  // A document may have no transport part; the municipality of origin is still set on the sale
  // itself afterwards, there in the form the data base gives for the code.
  if (TTransporte* transporte = GetTransporte()) {
    transporte->SetCOD_MUN_ORIG(municipio);
    transporte->SetModal(TTransporte::kModalDocumento);
  }
  SetMunicipioOrigem(GetDadosDocumento().ObterCodigoMunicipio(municipio));
  // The situation and the kind of invoice are fixed values here and not read from the register.
  SetCOD_SIT("0");
  SetTIP_FAT("1");
  SetVL_DOC(CampoTexto(registro, kVL_DOC));
  SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  // No rate is read from C600, so it is derived from the base and the ICMS. Both must already be
  // set; moved above those two lines it would work with stale amounts.
  CalcularAliquotaIcms();
  SetVL_OUT_DA(CampoTexto(registro, kVL_DA));
  SetVL_DESC(CampoTexto(registro, kVL_DESC));
  SetVL_SERV_NT(CampoTexto(registro, kVL_SERV_NT));
  SetCOD_CCD(CampoTexto(registro, kCOD_CCD));
  SetCOD_CCC(CampoTexto(registro, kCOD_CCC));
  // The direction comes from the register object itself, while LerD300 fixes it at 1.
  SetIND_OPER(registro->GetIND_OPER());
  // A second C600 replaces the earlier consolidation instead of adding to it.
  // LiberarListasSaidaSped drops it, so the pointer is empty for documents that have no C600.
  fornecimentoConsolidacao_ = std::make_unique<TFornecimentoConsolidacao>();
  fornecimentoConsolidacao_->SetCOD_CONS(CampoTexto(registro, kCOD_CONS));
  fornecimentoConsolidacao_->SetCONS(CampoTexto(registro, kCONS));
  fornecimentoConsolidacao_->SetQTD_CONS(CampoTexto(registro, kQTD_CONS));
}

void TDocumentoSaidaSped::LerD300(TReg* registro) {
  // Reads a range of tickets as one document: first and last number both come from the register,
  // and VL_OPR becomes the document's value.
  if (!eh(registro, "D300")) return;
  using namespace d300;
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  SetSER(CampoTexto(registro, kSER));
  SetNUM_DOC(CampoTexto(registro, kNUM_DOC_INI));
  SetNUM_DOC_FIN(CampoTexto(registro, kNUM_DOC_FIN));
  SetCFOP(CampoTexto(registro, kCFOP));
  SetDataEntradaSaida(CampoTexto(registro, kDT_DOC));
  SetDT_DOC(CampoTexto(registro, kDT_DOC));
  SetSiglaEspecie(obterSiglaEspecie(GetCodigoEspecie()));
  SetVL_DESC(CampoTexto(registro, kVL_DESC));
  SetVL_SEG(CampoTexto(registro, kVL_SEG));
  SetVL_OUT_DA(CampoTexto(registro, kVL_OUT));
  // D300 gives a code for its observation, which is looked up first. C600, D350 and D400 hand
  // their OBS field over as it is.
  SetOBS(BuscarObservacao(CampoTexto(registro, kCOD_OBS)));
  SetHIST_IDE(CampoTexto(registro, kHIST_IDE));
  SetTIP_FAT("1");
  SetVL_DOC(CampoTexto(registro, kVL_OPR));
  SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  // The rate is taken from the register, so CalcularAliquotaIcms is not called as it is for C600
  // and D400.
  SetAliquotaIcms(CampoTexto(registro, kALIQ_ICMS));
  SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  // What lies outside the ICMS base counts as other amounts. An operation of 1000 with a base of
  // 800 gives 200. It reads back the values set just above, so it must follow both of them.
  SetVL_OUT_ICMS(valorParaTexto(GetVL_DOC() - GetVL_BC_ICMS()));
  SetCOD_CCD(CampoTexto(registro, kCOD_CCD));
  SetCOD_CCC(CampoTexto(registro, kCOD_CCC));
  SetIND_OPER(1);
  SetCOD_SIT("0");
}

void TDocumentoSaidaSped::LerD350(TReg* registro) {
  // Starts the coupon document with the data of the machine. Date, final number and gross value
  // are not set here; they come with D355.
  if (!eh(registro, "D350")) return;
  using namespace d350;
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  // The cash-register number ECF_CX takes the place of the series, and further down the first
  // coupon number takes that of the document number.
  SetSER(CampoTexto(registro, kECF_CX));
  // ObterCupom creates the coupon at its first use, so D350, D355 and D365 fill the same object
  // whichever of them comes first.
  TCupomFiscal& cupom = ObterCupom();
  cupom.SetNUM_COO_INI(CampoTexto(registro, kNUM_COO_INI));
  cupom.SetECF_FAB(CampoTexto(registro, kECF_FAB));
  cupom.SetECF_CX(CampoTexto(registro, kECF_CX));
  cupom.SetVL_A_VISTA(CampoTexto(registro, kVL_A_VISTA));
  SetNUM_DOC(CampoTexto(registro, kNUM_COO_INI));
  SetCFOP(CampoTexto(registro, kCFOP));
  SetHIST_IDE(CampoTexto(registro, kHIST_IDE));
  SetSiglaEspecie(obterSiglaEspecie(GetCodigoEspecie()));
  SetTIP_FAT(CampoTexto(registro, kTIP_FAT));
  SetOBS(CampoTexto(registro, kOBS));
  SetCOD_CCD(CampoTexto(registro, kCOD_CCD));
  SetCOD_CCC(CampoTexto(registro, kCOD_CCC));
}

void TDocumentoSaidaSped::LerD355(TReg* registro) {
  // Completes the document that D350 began, with the values of one reduction. It sets and does not
  // add, so with two D355 in a document the later one stands.
  if (!eh(registro, "D355")) return;
  using namespace d355;
  SetDataEntradaSaida(CampoTexto(registro, kDT_DOC));
  SetDT_DOC(CampoTexto(registro, kDT_DOC));
  SetNUM_DOC_FIN(CampoTexto(registro, kNUM_COO_FIN));
  TCupomFiscal& cupom = ObterCupom();
  cupom.SetNUM_COO_FIN(CampoTexto(registro, kNUM_COO_FIN));
  cupom.SetCRO(CampoTexto(registro, kCRO));
  cupom.SetCRZ(CampoTexto(registro, kCRZ));
  cupom.SetVL_BRT(CampoTexto(registro, kVL_BRT));
  cupom.SetGT_FIN(CampoTexto(registro, kGT_FIN));
  // The gross value is stored twice in the coupon, as the register's own VL_BRT and as the gross
  // sale.
  cupom.SetValorVendaBruta(CampoTexto(registro, kVL_BRT));
}

void TDocumentoSaidaSped::LerD365(TReg* registro) {
  if (!eh(registro, "D365")) return;
  const std::string codigo = CampoTexto(registro, kD365_COD_TOT_PAR);
  const double valor = CampoDecimal(registro, kD365_VLR_ACUM_TOT);
  if (!ObterCupom().DefinirTotalizadorFixo(codigo, valor)) AplicarTotalizadorLetra(codigo, valor);
}

void TDocumentoSaidaSped::LerD400(TReg* registro) {
  if (!eh(registro, "D400")) return;
  using namespace d400;
  SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  SetSiglaEspecie(obterSiglaEspecie(GetCodigoEspecie()));
  // Unlike C600 and D300, this register carries its own situation code.
  SetCOD_SIT(CampoTexto(registro, kCOD_SIT));
  SetSER(CampoTexto(registro, kSER));
  SetNUM_DOC(CampoTexto(registro, kNUM_DOC));
  SetDataEntradaSaida(CampoTexto(registro, kDT_DOC));
  SetDT_DOC(CampoTexto(registro, kDT_DOC));
  SetVL_DOC(CampoTexto(registro, kVL_DOC));
  SetVL_DESC(CampoTexto(registro, kVL_DESC));
  SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  CalcularAliquotaIcms();
  SetHIST_IDE(CampoTexto(registro, kHIST_IDE));
  SetCOD_CCD(CampoTexto(registro, kCOD_CCD));
  SetCOD_CCC(CampoTexto(registro, kCOD_CCC));
  SetCFOP(CampoTexto(registro, kCFOP));
  SetOBS(CampoTexto(registro, kOBS));
  // Of the header readers added here, only this one looks for a participant.
  LocalizarParticipante(CampoTexto(registro, kCOD_PART));
  SetTIP_FAT("1");
}

void TDocumentoSaidaSped::LerDocumentosCancelados(TReg* registro) {
  // The inherited reader takes the C310 numbers; those of C601 and D301 join the same list, which
  // is sorted and holds a number once, so a repeated cancellation has no further effect.
  TDocumentoSaida::LerDocumentosCancelados(registro);
  if (eh(registro, "C601"))
    AdicionarDocumentoCancelado(CampoTexto(registro, kC601_NUM_DOC_CANC));
  else if (eh(registro, "D301"))
    AdicionarDocumentoCancelado(CampoTexto(registro, kD301_NUM_DOC_CANC));
}

// Complementary information, item details and adjustments.

void TDocumentoSaidaSped::LerC110(TReg* registro) {
  if (!eh(registro, "C110")) return;
  auto informacao = std::make_unique<TInformacaoComplementarSaida>();
  informacao->SetCOD_INF(CampoTexto(registro, kC110_COD_INF));
  informacao->SetTXT_COMPL(CampoTexto(registro, kC110_TXT_COMPL));
  // The key is copied out first because the next line gives the object away and leaves informacao
  // empty.
  const std::string chave = informacao->GetCOD_INF();
  EntrarInformacaoComplementar(std::move(informacao), chave);
}

void TDocumentoSaidaSped::LerC115(TReg* registro) {
  if (!eh(registro, "C115")) return;
  // C115 belongs to the complementary information entered last. If there is none, the register is
  // passed over without a message.
  if (TInformacaoComplementarSaida* informacao = InformacaoAtual()) informacao->AdicionarC115(registro);
}

void TDocumentoSaidaSped::LerDetalhesItem(TReg* registro) {
  // These registers describe the item read before them; with no current item they are dropped
  // silently. C174 and C176 are added to the item, while the C177 and C178 fields are set, so a
  // later register of those two overwrites the earlier.
  TItemSaidaSped* atual = ItemAtual();
  if (!atual) return;
  TItemSaidaSped& item = *atual;
  if (eh(registro, "C174")) {
    item.AdicionarC174(registro);
  } else if (eh(registro, "C176")) {
    item.AdicionarC176(registro);
  } else if (eh(registro, "C177")) {
    item.SetCOD_SELO_IPI(CampoTexto(registro, kC177_COD_SELO_IPI));
    item.SetQT_SELO_IPI(CampoTexto(registro, kC177_QT_SELO_IPI));
  } else if (eh(registro, "C178")) {
    item.SetCL_ENQ(CampoTexto(registro, kC178_CL_ENQ));
    item.SetVL_UNID(CampoTexto(registro, kC178_VL_UNID));
    item.SetQUANT_PAD(CampoTexto(registro, kC178_QUANT_PAD));
  } else if (eh(registro, "C179")) {
    item.CarregarC179(registro);
  }
}

void TDocumentoSaidaSped::LerAjustesDocumento(TReg* registro) {
  TDocumentoSped::LerAjustesDocumento(registro);
  // Only codes that the data base knows as ICMS adjustments are kept. The code is looked up for
  // D197 registers alone, since the first test ends the condition for the others.
  if (eh(registro, "D197") && GetDadosDocumento().ExisteAjusteIcms(CampoTexto(registro, kD197_COD_AJ)))
    registrosD197_.push_back(registro);
}

void TDocumentoSaidaSped::LerDevolucaoIpi(TReg* registro) {
  // The inherited step runs first, so the returned IPI is read after it. The amount is then added
  // to the other IPI: 10 with a return of 2.50 becomes 12.50, stored with six decimals. Being an
  // addition, it must run once per C100; a repeat would count the return twice.
  TDocumentoSped::LerDevolucaoIpi(registro);
  if (!eh(registro, "C100") || !GetIpi()) return;
  TIpi& ipi = *GetIpi();
  ipi.SetValorOutras(formatarSeisCasas(ipi.GetValorOutras() + GetDEVOLUCAO_IPI()));
}

// Declines every totaliser, so C420 amounts make no ICMS details in this class. The details by
// rate come from the items of C425 and C470 through SomarDetalheIcms.
bool TDocumentoSaidaSped::AdicionarIcmsTotalizador(const std::string&, double) { return false; }

// Items.

void TDocumentoSaidaSped::LerItens(TReg* registro) {
  // The SPED item reader is called here and not that of TDocumentoSaida, whose C370 and C425 items
  // are of type TItemNormal. Both registers are read below as TItemSaidaSped instead.
  TDocumentoSped::LerItens(registro);
  LerParticipanteC510(registro);
  LerC321(registro);
  LerC370(registro);
  LerC425(registro);
  LerC610(registro);
  LerD510(registro);
  LerD110(registro);
  LerC460(registro);
  LerC470(registro);
  // Remembered for the C321 registers that follow, until the next C320 replaces it or the lists
  // are freed.
  if (eh(registro, "C320")) c320Atual_ = registro;
}

void TDocumentoSaidaSped::LerParticipanteC510(TReg* registro) {
  // With an empty list of item codes nothing is read from this register. The readers of C321,
  // C425, C470, C610, D110 and D510 keep the same rule.
  if (!eh(registro, "C510") || GetCodigosItem()->Count() == 0) return;
  // The SPED part has just made the C510 item current; the checks and the
  // booking of a bill's third-party revenue need its participant.
  if (TItemSaidaSped* item = ItemAtual())
    item->SetParticipante(BuscarParticipante(CampoTexto(registro, kC510_COD_PART)));
}

std::unique_ptr<TItemSaidaSped> TDocumentoSaidaSped::NovoItem(const std::string& codigo) {
  // The cast relies on CriarItem really making a TItemSaidaSped; an override in a derived class
  // has to keep to that type or one derived from it. Ownership passes through release straight
  // into the second unique_ptr. As a side effect the new item becomes the current one, so
  // following detail registers attach to it.
  std::unique_ptr<TItemSped> criado = CriarItem();
  std::unique_ptr<TItemSaidaSped> item(static_cast<TItemSaidaSped*>(criado.release()));
  // The product data is loaded first and the register's code is set after it. DefinirClasse and
  // LerD110 depend on this step, for they read TIPO_ITEM and UNID_INV from the item without
  // setting them.
  LerProdutoItemSped(*item, codigo);
  item->SetCOD_ITEM(codigo);
  return item;
}

void TDocumentoSaidaSped::DefinirClasse(TItemSaidaSped& item, const std::string& cfop) {
  // Needs an item that already has its product, since the class follows from the product's
  // TIPO_ITEM together with the CFOP of the register.
  const int16_t classe = ClassificarItem(lerInteiroMembro(item.GetTIPO_ITEM()), lerInteiroMembro(cfop));
  item.SetClassificacaoItem(std::to_string(classe));
}

void TDocumentoSaidaSped::AdicionarItem(std::unique_ptr<TItemSaidaSped> item) {
  // Taken before the call: as an argument beside std::move(item) it could be evaluated after the
  // pointer had been emptied. The list then owns the item, and the current-item pointers remain
  // valid.
  const std::string chave = item->GetCOD_ITEM();
  adicionarPossuido(*GetItens(), chave, std::move(item));
}

void TDocumentoSaidaSped::AvisarSemPai(TReg* registro, const char* pai) {
  // Reports an item register that came before its parent, for example "Registro C321 sem o
  // registro C320", with the line number at the end. The caller returns right after, so that item
  // is lost while the rest of the document is still read.
  GetMensagens()->AdicionaMensagem(TMensagemValidacao::kTipoErro,
                                   "Registro " + registro->GetCodigoRegistro() + " sem o registro " + pai +
                                       " que o antecede; o item não foi lido. Linha: " +
                                       std::to_string(registro->GetNumeroLinha()),
                                   true);
}

void TDocumentoSaidaSped::SomarTotaisDocumento(const TItemSaidaSped& item) {
  // Adds one item to the document's base and ICMS and derives the rate anew. Items of 100 with 18
  // and 200 with 14 lead to 300 with 32. The rate comes last because it needs both new sums.
  SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS() + item.GetVL_BC_ICMS()));
  SetVL_ICMS(valorParaTexto(GetVL_ICMS() + item.GetVL_ICMS()));
  CalcularAliquotaIcms();
}

void TDocumentoSaidaSped::SomarDetalheIcms(const TItemSaidaSped& item) {
  const double aliquota = item.GetALIQ_ICMS();
  // A rate that fails this test makes no detail, and the item's base and ICMS stay out of the
  // document totals as well.
  if (abaixo(aliquota)) return;
  const std::string chave = chaveAliquota(aliquota);
  TStringList& detalhes = *GetDetalhesIcms();
  // One detail exists per rate, under the rate's text as key. A further item of the same rate is
  // added to it and leaves the document's rate untouched.
  const int indice = detalhes.IndexOf(chave);
  if (indice >= 0) {
    // The list stores plain objects, so the cast is right only while nothing but TDetIcms is put
    // into it.
    auto* detalhe = static_cast<TDetIcms*>(detalhes.Objects(indice));
    detalhe->SetVL_BC_ICMS(valorParaTexto(detalhe->GetVL_BC_ICMS() + item.GetVL_BC_ICMS()));
    detalhe->SetVL_ICMS(valorParaTexto(detalhe->GetVL_ICMS() + item.GetVL_ICMS()));
    SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS() + item.GetVL_BC_ICMS()));
    SetVL_ICMS(valorParaTexto(GetVL_ICMS() + item.GetVL_ICMS()));
    return;
  }
  auto detalhe = std::make_unique<TDetIcms>();
  detalhe->SetVL_BC_ICMS(valorParaTexto(item.GetVL_BC_ICMS()));
  detalhe->SetALIQ_ICMS(aliquota);
  detalhe->SetVL_ICMS(valorParaTexto(item.GetVL_ICMS()));
  adicionarPossuido(detalhes, chave, std::move(detalhe));
  SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS() + item.GetVL_BC_ICMS()));
  // The document has a rate of its own only while a single one occurs. The count is taken after
  // the insertion: the first rate, say 18, becomes the document's, and a second, say 12, makes the
  // count 2 and turns it into "0.00". More items at 18 do not bring it back.
  SetAliquotaIcms(detalhes.Count() > 1 ? std::string("0.00") : chave);
  SetVL_ICMS(valorParaTexto(GetVL_ICMS() + item.GetVL_ICMS()));
}

void TDocumentoSaidaSped::SomarTotaisCst(const TItemSaidaSped& item) {
  TCupomFiscal& cupom = ObterCupom();
  const std::string t = item.GetTributacaoIcms(false);
  // For these codes nothing goes to the exempt or other amounts.
  if (t == "00" || t == "10") return;
  if (t == "30" || t == "40" || t == "41") {
    if (t == "41")
      cupom.SetTotalN(valorParaTexto(cupom.GetTotalN() + item.GetVL_ITEM()));
    else
      cupom.SetTotalI(valorParaTexto(cupom.GetTotalI() + item.GetVL_ITEM()));
    SetVL_ISENT_ICMS(valorParaTexto(cupom.GetTotalI() + cupom.GetTotalN()));
    return;
  }
  // Any remaining code ends here, and just the part of the value outside the base counts. An item
  // of 100 with a base of 60 adds 40; one whose base equals its value adds nothing.
  cupom.SetTotalOPNF(valorParaTexto(cupom.GetTotalOPNF() + item.GetVL_ITEM() - item.GetVL_BC_ICMS()));
  SetVL_OUT_ICMS(valorParaTexto(cupom.GetTotalOPNF()));
}

void TDocumentoSaidaSped::LerC321(TReg* registro) {
  if (!eh(registro, "C321") || GetCodigosItem()->Count() == 0) return;
  // The check comes after the one for an empty code list, so in that case no message is given.
  if (!c320Atual_) return AvisarSemPai(registro, "C320");
  using namespace c321;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  item->SetClassificacaoItem("0");
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetUNID(CampoTexto(registro, kUNID));
  LerUnidadeItem(*item, item->GetUNID());
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  // C321 gives amounts by product, while CST, CFOP and rate stand in the C320 above it and are the
  // same for its C321 registers.
  item->SetCST_ICMS(CampoTexto(c320Atual_, c320::kCST_ICMS));
  item->SetCFOP(CampoTexto(c320Atual_, c320::kCFOP));
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(c320Atual_, c320::kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  // The sums must be taken before the item is handed over on the next line, after which the local
  // pointer is empty.
  SomarTotaisDocumento(*item);
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerC370(TReg* registro) {
  // This reader does not test the list of item codes, and it needs no remembered parent: tax
  // codes, rate and amounts are all in the register itself.
  if (!eh(registro, "C370")) return;
  using namespace c370;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  const std::string cfop = CampoTexto(registro, kCFOP);
  item->SetNUM_ITEM(CampoTexto(registro, kNUM_ITEM));
  DefinirClasse(*item, cfop);
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetUNID(CampoTexto(registro, kUNID));
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetCFOP(cfop);
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  const std::string enquadramento = CampoTexto(registro, kENQ_PIS_COFINS);
  // The one code is written to three members, which therefore start out equal; a change to one of
  // them must not be expected to reach the others.
  item->SetENQ_PIS_COFINS(enquadramento);
  item->SetEnquadramentoPisCofins(enquadramento);
  item->SetEnquadramentoPisCofinsCopia(enquadramento);
  item->SetTipoProdutoPisCofins(CampoTexto(registro, kTIP_PROD_PIS_COFINS));
  SomarTotaisDocumento(*item);
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerC425(TReg* registro) {
  // The register's value and discount are added to give the item's value, so 95 with a discount of
  // 5 is stored as 100, and the discount is kept beside it.
  if (!eh(registro, "C425") || GetCodigosItem()->Count() == 0) return;
  using namespace c425;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  const std::string cfop = CampoTexto(registro, kCFOP);
  DefinirClasse(*item, cfop);
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetUNID(CampoTexto(registro, kUNID));
  LerUnidadeItem(*item, item->GetUNID());
  // The item's value before its discount.
  item->SetVL_ITEM(valorParaTexto(CampoDecimal(registro, kVL_ITEM) + CampoDecimal(registro, kVL_DESC)));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetCFOP(cfop);
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  item->SetCOD_CTA(CampoTexto(registro, kCOD_CTA));
  const std::string enquadramento = CampoTexto(registro, kENQ_PIS_COFINS);
  item->SetENQ_PIS_COFINS(enquadramento);
  item->SetEnquadramentoPisCofins(enquadramento);
  item->SetEnquadramentoPisCofinsCopia(enquadramento);
  const std::string tipoProduto = CampoTexto(registro, kTIP_PROD_PIS_COFINS);
  item->SetTipoProdutoPisCofins(tipoProduto);
  item->SetTipoProdutoPisCofinsCopia(tipoProduto);
  // Groups the item by rate instead of calling SomarTotaisDocumento. SomarDetalheIcms already
  // raises the document totals, so calling both would count the item twice.
  SomarDetalheIcms(*item);
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerC610(TReg* registro) {
  if (!eh(registro, "C610") || GetCodigosItem()->Count() == 0) return;
  using namespace c610;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  const std::string cfop = CampoTexto(registro, kCFOP);
  DefinirClasse(*item, cfop);
  item->SetCOD_CLASS(CampoTexto(registro, kCOD_CLASS));
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetUNID(CampoTexto(registro, kUNID));
  LerUnidadeItem(*item, item->GetUNID());
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetCFOP(cfop);
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  item->SetVL_BC_ICMS_ST(CampoTexto(registro, kVL_BC_ICMS_ST));
  item->SetVL_ICMS_ST(CampoTexto(registro, kVL_ICMS_ST));
  item->SetCOD_CTA(CampoTexto(registro, kCOD_CTA));
  // Nothing is summed into the document: LerC600 has already set its base and ICMS from the
  // header, and adding the items would count them again.
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerD510(TReg* registro) {
  if (!eh(registro, "D510") || GetCodigosItem()->Count() == 0) return;
  using namespace d510;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  const std::string cfop = CampoTexto(registro, kCFOP);
  item->SetNUM_ITEM(CampoTexto(registro, kNUM_ITEM));
  DefinirClasse(*item, cfop);
  item->SetCOD_CLASS(CampoTexto(registro, kCOD_CLASS));
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetUNID(CampoTexto(registro, kUNID));
  LerUnidadeItem(*item, item->GetUNID());
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetCFOP(cfop);
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  item->SetCOD_CTA(CampoTexto(registro, kCOD_CTA));
  item->SetIND_REC(CampoTexto(registro, kIND_REC));
  // The participant is the item's own, separate from the document's, and is looked up by the code
  // in this register.
  item->SetParticipante(BuscarParticipante(CampoTexto(registro, kCOD_PART)));
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerD110(TReg* registro) {
  // D110 supplies little more than the value and discount of a service. Quantity, class, movement
  // and CST are fixed here, and the remaining tax data is copied from the document, so the header
  // must have been read before.
  if (!eh(registro, "D110") || GetCodigosItem()->Count() == 0) return;
  using namespace d110;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  item->SetNUM_ITEM(CampoTexto(registro, kNUM_ITEM));
  item->SetClassificacaoItem("9");
  item->SetQTD("1");
  // The product's inventory unit is used, which NovoItem has to have loaded.
  item->SetUNID(item->GetUNID_INV());
  item->SetVL_ITEM(valorParaTexto(CampoDecimal(registro, kVL_SERV)));
  item->SetVL_DESC(valorParaTexto(CampoDecimal(registro, kVL_DESC)));
  item->SetIND_MOV("1");
  item->SetCST_ICMS("90");
  item->SetCFOP(std::to_string(static_cast<uint32_t>(GetCFOP())));
  // Base, rate and ICMS are the document's values at this moment; a later change to the header
  // does not reach the item.
  item->SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS()));
  item->SetALIQ_ICMS(valorParaTexto(GetAliquotaIcms()));
  item->SetVL_ICMS(valorParaTexto(GetVL_ICMS()));
  item->SetCOD_CTA(CampoTexto(registro, kCOD_CTA));
  AdicionarItem(std::move(item));
}

void TDocumentoSaidaSped::LerC460(TReg* registro) {
  // Opens a new group for one coupon. The C470 registers that follow go into the last group until
  // another C460 comes. The group is made even if the item code list is empty, so it may stay
  // without items.
  if (!eh(registro, "C460")) return;
  using namespace c460;
  auto grupo = std::make_unique<TGrupoItens>();
  grupo->SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
  grupo->SetCOD_SIT(CampoTexto(registro, kCOD_SIT));
  grupo->SetNUM_DOC(CampoTexto(registro, kNUM_DOC));
  grupo->SetDT_DOC(CampoTexto(registro, kDT_DOC));
  grupo->SetVL_DOC(CampoTexto(registro, kVL_DOC));
  grupo->SetCPF_CNPJ(CampoTexto(registro, kCPF_CNPJ));
  grupo->SetNOM_ADQ(CampoTexto(registro, kNOM_ADQ));
  gruposItens_.push_back(std::move(grupo));
}

void TDocumentoSaidaSped::LerC470(TReg* registro) {
  if (!eh(registro, "C470") || GetCodigosItem()->Count() == 0) return;
  // The parent is the last group in the list, so an empty list means no C460 has been read for
  // this document.
  if (gruposItens_.empty()) return AvisarSemPai(registro, "C460");
  using namespace c470;
  auto item = NovoItem(CampoTexto(registro, kCOD_ITEM));
  const std::string cfop = CampoTexto(registro, kCFOP);
  DefinirClasse(*item, cfop);
  item->SetQTD(CampoTexto(registro, kQTD));
  item->SetQTD_CANC(CampoTexto(registro, kQTD_CANC));
  item->SetUNID(CampoTexto(registro, kUNID));
  LerUnidadeItem(*item, item->GetUNID());
  item->SetVL_ITEM(CampoTexto(registro, kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, kVL_DESC));
  item->SetIND_MOV("0");
  item->SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  item->SetCFOP(cfop);
  item->SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
  item->SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  item->SetCOD_CTA(CampoTexto(registro, kCOD_CTA));
  const std::string enquadramento = CampoTexto(registro, kENQ_PIS_COFINS);
  item->SetENQ_PIS_COFINS(enquadramento);
  item->SetEnquadramentoPisCofins(enquadramento);
  item->SetEnquadramentoPisCofinsCopia(enquadramento);
  item->SetTipoProdutoPisCofins(CampoTexto(registro, kTIP_PROD_PIS_COFINS));
  item->SetCOD_NAT("");
  // Both sums read the item and must precede the move below. The first handles base and ICMS by
  // rate, the second the exempt and other amounts, so the two do not overlap.
  SomarDetalheIcms(*item);
  SomarTotaisCst(*item);
  // The group owns these items and GetItens never receives them, so code that walks the document's
  // item list does not meet them. The item stays current, which lets detail registers reach it and
  // is why Finalizar lets go of it before clearing the groups.
  gruposItens_.back()->AdicionarItem(std::move(item));
}
