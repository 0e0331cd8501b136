/*
 * Adds the purchase's own fields to the reading done by TDocumento. The overriding readers let the
 * base read the register first and then take further fields from the same register, checking its
 * code again because the base's early return does not stop them. The ICMS-ST object is shared:
 * this class owns it and the base writes through a plain pointer, so creation and release must
 * keep the two in step. The header also fixes the period, which later decides how an item's
 * PIS/COFINS value is formed, so headers must come before items.
 */
#include "TDocumentoEntrada1.h"

#include "TColecaoMensagens1.h"
#include "TSpedQV1.h"
#include "TSpedQVA1.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"

namespace {

bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

// The positions the purchase reads, by layout name.
namespace a100 {
constexpr const TLeiauteRegistro& L = kLeiauteQVA100;
constexpr int32_t kDT_EXE_SERV = posicao(L, "DT_EXE_SERV"), kCFOP_DOC = posicao(L, "CFOP_DOC"),
                  kCOD_ATIV = posicao(L, "COD_ATIV"), kEXCL_DOC = posicao(L, "EXCL_DOC");
}  // namespace a100
namespace c100 {
// These positions index the same register that the base reads through posC100; the layout here
// supplies the fields that only the purchase uses.
constexpr const TLeiauteRegistro& L = kLeiauteQVC100;
constexpr int32_t kDT_E_S = posicao(L, "DT_E_S"), kVL_IPI = posicao(L, "VL_IPI"), kCFOP_DOC = posicao(L, "CFOP_DOC"),
                  kVL_FUNR = posicao(L, "VL_FUNR"), kVL_BC_ICMS_ST_RET = posicao(L, "VL_BC_ICMS_ST_RET"),
                  kVL_ICMS_ST_RET = posicao(L, "VL_ICMS_ST_RET"), kCOD_ANT_ICMS_ST = posicao(L, "COD_ANT_ICMS_ST"),
                  kTIP_ICMS_ST_RET = posicao(L, "TIP_ICMS_ST_RET"),
                  kVL_BC_DIF_ALIQ_ICMS = posicao(L, "VL_BC_DIF_ALIQ_ICMS"),
                  kALIQ_DIF_ICMS = posicao(L, "ALIQ_DIF_ICMS"), kVL_DIF_ALIQ_ICMS = posicao(L, "VL_DIF_ALIQ_ICMS"),
                  kCTA_GRAF = posicao(L, "CTA_GRAF"), kTIP_LCTO = posicao(L, "TIP_LCTO"), kAPUR = posicao(L, "APUR"),
                  kTIP_LCTO_ICMS_ST = posicao(L, "TIP_LCTO_ICMS_ST"),
                  kTIP_APU_ICMS_ST = posicao(L, "TIP_APU_ICMS_ST"), kEXCL_DOC = posicao(L, "EXCL_DOC"),
                  kDEVOLUCAO_IPI = posicao(L, "DEVOLUCAO_IPI");
}  // namespace c100
constexpr int32_t kC500_EXCL_DOC = posicao(kLeiauteQVC500, "EXCL_DOC");
namespace d100 {
constexpr int32_t kDT_A_P = posicao(kLeiauteQVD100, "DT_A_P"), kCFOP_DOC = posicao(kLeiauteQVD100, "CFOP_DOC"),
                  kEXCL_DOC = posicao(kLeiauteQVD100, "EXCL_DOC");
}
namespace d500 {
constexpr int32_t kDT_A_P = posicao(kLeiauteQVD500, "DT_A_P"), kCFOP_DOC = posicao(kLeiauteQVD500, "CFOP_DOC"),
                  kEXCL_DOC = posicao(kLeiauteQVD500, "EXCL_DOC");
}
constexpr int32_t kQV700_VLR_ICMS_INCID_NAO_CRED = posicao(kLeiauteQV700, "VLR_ICMS_INCID_NAO_CRED");

// From this period on VL_ICMS leaves the purchase's PIS/COFINS value.
constexpr int32_t kInicioSemIcmsPisCofins = 202305;
// Matches the COD_SIT value that LerA100 writes for a cancelled service document.
constexpr int32_t kSituacaoCancelada = 2;
constexpr int32_t kEmissaoTerceiros = 1;

bool umDe(int32_t v, std::initializer_list<int32_t> valores) {
  for (int32_t x : valores)
    if (v == x) return true;
  return false;
}

}  // namespace

// The base goes first, so that the SetIcmsST made by the purchase part is the last one and its
// object stays in use.
void TDocumentoEntrada::Inicializar() {
  TDocumento::Inicializar();
  InicializarEntrada();
}

void TDocumentoEntrada::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasEntrada();
}

// The base must read the header first, because the purchase part tests the species that the header
// gives.
void TDocumentoEntrada::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroEntrada(registro);
}

void TDocumentoEntrada::InicializarEntrada() {
  // The cast limits the assignment to the TValoresEntrada part: the purchase values return to
  // their defaults while the rest of the document is untouched.
  static_cast<TValoresEntrada&>(*this) = TValoresEntrada();
  icmsSTEnt_ = std::make_unique<TIcmsSTEnt>();
  // Lends the object to the base, whose LerIcmsST then adds its sums to the purchase's own
  // instance.
  SetIcmsST(icmsSTEnt_.get());
  valorPCNC_ = std::make_unique<TValorPCNCEntrada>();
  rendimentoAtual_ = nullptr;
  rendimentosPagos_.clear();
}

void TDocumentoEntrada::LiberarListasEntrada() {
  // Comes before the reset, otherwise the base would keep a pointer to a destroyed object; with
  // null its LerIcmsST simply returns.
  SetIcmsST(nullptr);
  icmsSTEnt_.reset();
  valorPCNC_.reset();
  rendimentoAtual_ = nullptr;
  rendimentosPagos_.clear();
}

void TDocumentoEntrada::ProcessarRegistroEntrada(TReg* registro) {
  LerRegistroQV700(registro);
  // QV700 is read for every species, QV800 and QV810 only for the six listed here.
  if (!umDe(GetCodigoEspecie(), {1, 55, 99, 91, 67, 15})) return;
  LerRegistroQV800(registro);
  LerRegistroQV810(registro);
}

// The period is the first six digits of the date read as a number: 20230517 gives 202305, the form
// compared with kInicioSemIcmsPisCofins.
void TDocumentoEntrada::DefinirPeriodo(TReg* registro, int32_t indiceData) {
  const std::string periodo = std::to_string(CampoInteiro(registro, indiceData)).substr(0, 6);
  GetDadosDocumento().SetPeriodo(periodo);
  if (GetMensagens()) GetMensagens()->SetPeriodo(periodo);
}

// The three integers are positions in the caller's layout, not values.
void TDocumentoEntrada::LerCamposCompra(TReg* registro, int32_t cfopDocumento, int32_t exclusao, int32_t data) {
  SetCFOP_DOC(CampoTexto(registro, cfopDocumento));
  SetEXCL_DOC(CampoTexto(registro, exclusao));
  DefinirPeriodo(registro, data);
}

void TDocumentoEntrada::LerA100(TReg* registro) {
  TDocumento::LerA100(registro);
  if (!eh(registro, "A100")) return;
  SetCOD_ATIV(CampoTexto(registro, a100::kCOD_ATIV));
  LerCamposCompra(registro, a100::kCFOP_DOC, a100::kEXCL_DOC, a100::kDT_EXE_SERV);
}

// The base has to run first: it sets COD_SIT, IND_EMIT and the exempt IPI value, which the steps
// below read.
void TDocumentoEntrada::LerC100(TReg* registro) {
  TDocumento::LerC100(registro);
  if (!eh(registro, "C100")) return;
  using namespace c100;
  SetCFOP_DOC(CampoTexto(registro, kCFOP_DOC));
  SetVL_FUNR(CampoTexto(registro, kVL_FUNR));
  SetVL_BC_ICMS_ST_RET(CampoTexto(registro, kVL_BC_ICMS_ST_RET));
  SetVL_ICMS_ST_RET(CampoTexto(registro, kVL_ICMS_ST_RET));
  SetCOD_ANT_ICMS_ST(CampoTexto(registro, kCOD_ANT_ICMS_ST));
  SetTIP_ICMS_ST_RET(CampoTexto(registro, kTIP_ICMS_ST_RET));
  SetVL_BC_DIF_ALIQ_ICMS(CampoTexto(registro, kVL_BC_DIF_ALIQ_ICMS));
  SetALIQ_DIF_ICMS(CampoTexto(registro, kALIQ_DIF_ICMS));
  SetVL_DIF_ALIQ_ICMS(CampoTexto(registro, kVL_DIF_ALIQ_ICMS));
  SetCTA_GRAF(CampoTexto(registro, kCTA_GRAF));
  SetTIP_LCTO(CampoTexto(registro, kTIP_LCTO));
  SetAPUR(CampoTexto(registro, kAPUR));
  LerIpiC100(registro);
  SetEXCL_DOC(CampoTexto(registro, kEXCL_DOC));
  // Must follow SetEXCL_DOC, because it may replace the value just read from the register.
  MarcarExclusaoCancelado();
  DefinirPeriodo(registro, kDT_E_S);
}

void TDocumentoEntrada::LerIpiC100(TReg* registro) {
  TIpi& ipi = *GetIpi();
  IDadosDocumento& dados = GetDadosDocumento();
  ipi.SetValorIcmsStRetido(formatarSeisCasas(CampoDecimal(registro, c100::kVL_IPI)));
  // For a company under Simples Nacional the exempt value stays as the base reader left it.
  if (dados.GetEmpresaSimplesNacional()) return;
  // The sum includes the freight that TDocumento::LerC100 stored: 30 of retained ST, 50 of freight
  // and 20 of returned IPI give 100. A company without IPI has the value blanked.
  if (dados.GetEmpresaIpi())
    ipi.SetValorIsentas(formatarSeisCasas(CampoDecimal(registro, c100::kVL_ICMS_ST_RET) + ipi.GetValorIsentas() +
                                          CampoDecimal(registro, c100::kDEVOLUCAO_IPI)));
  else
    ipi.SetValorIsentas("");
}

// For one source system, a document with situation 2 and issuer indicator 1 is excluded whatever
// its own field says; in other cases the register's EXCL_DOC stands.
void TDocumentoEntrada::MarcarExclusaoCancelado() {
  if (GetDadosDocumento().GetSistemaOrigem() == "TULK" && GetCOD_SIT() == kSituacaoCancelada &&
      GetIND_EMIT() == kEmissaoTerceiros)
    SetEXCL_DOC("1");
}

void TDocumentoEntrada::LerIcmsST(TReg* registro) {
  TDocumento::LerIcmsST(registro);
  if (!icmsSTEnt_ || !eh(registro, "C100")) return;
  // The base adds up amounts, but these two codes are replaced by those of the latest C100.
  icmsSTEnt_->SetTIP_LCTO_ICMS_ST(CampoTexto(registro, c100::kTIP_LCTO_ICMS_ST));
  icmsSTEnt_->SetTIP_APU_ICMS_ST(CampoTexto(registro, c100::kTIP_APU_ICMS_ST));
}

void TDocumentoEntrada::LerC500(TReg* registro) {
  TDocumento::LerC500(registro);
  if (eh(registro, "C500")) SetEXCL_DOC(CampoTexto(registro, kC500_EXCL_DOC));
}

void TDocumentoEntrada::LerD100(TReg* registro) {
  TDocumento::LerD100(registro);
  if (eh(registro, "D100")) LerCamposCompra(registro, d100::kCFOP_DOC, d100::kEXCL_DOC, d100::kDT_A_P);
}

void TDocumentoEntrada::LerD500(TReg* registro) {
  TDocumento::LerD500(registro);
  if (eh(registro, "D500")) LerCamposCompra(registro, d500::kCFOP_DOC, d500::kEXCL_DOC, d500::kDT_A_P);
}

// Takes over the split that the base has just built and files it under its debit account.
void TDocumentoEntrada::LerDesmembramentoContabil(TReg* registro) {
  TDocumento::LerDesmembramentoContabil(registro);
  if (!eh(registro, "QV100") || !desmembramentoNovo_) return;
  // The key is read before the move, which leaves desmembramentoNovo_ null.
  const std::string chave = std::to_string(desmembramentoNovo_->GetCOD_CTA_DEB());
  adicionarPossuido(*GetDesmembramentosContabeis(), chave, std::move(desmembramentoNovo_));
}

void TDocumentoEntrada::LerRegistroQV700(TReg* registro) {
  if (eh(registro, "QV700")) SetVLR_ICMS_INCID_NAO_CRED(CampoTexto(registro, kQV700_VLR_ICMS_INCID_NAO_CRED));
}

void TDocumentoEntrada::LerRegistroQV800(TReg* registro) {
  if (!eh(registro, "QV800")) return;
  rendimentosPagos_.push_back(lerRendimentoPago(registro));
  // Points into the list so that following QV810s reach this payment; the release code therefore
  // nulls it along with clearing the list.
  rendimentoAtual_ = rendimentosPagos_.back().get();
}

// A withholding belongs to the latest QV800; without one it is ignored.
void TDocumentoEntrada::LerRegistroQV810(TReg* registro) {
  if (eh(registro, "QV810") && rendimentoAtual_) rendimentoAtual_->AdicionarRetencao(registro);
}

// Adds the item's value to the total of its PIS/COFINS code. It needs valorPCNC_, which exists
// from InicializarEntrada until LiberarListasEntrada.
void TDocumentoEntrada::AcumularAjustePC(TItem* item) {
  TDocumento::AcumularAjustePC(item);
  const int32_t codigo = EnquadramentoPisCofins(item);
  // An item of 1000 with a discount of 100, ST of 50, other expenses of 10, freight of 20 and
  // insurance of 5 gives 985.
  double valor = item->GetVL_ITEM() - item->GetVL_DESC() + item->GetVL_ICMS_ST() + item->GetValorOutrasDespesas() +
                 item->GetValorFrete() + item->GetValorSeguro();
  // With ICMS of 180, those 985 become 805 from period 202305 on, that month included; in 202304
  // they stay 985.
  if (GetDadosDocumento().GetPeriodo() >= kInicioSemIcmsPisCofins && acima(valor))
    valor -= item->GetVL_ICMS();
  // Codes 40 to 53 go to valorPCNC_ and the six listed below to the adjustment object; for other
  // codes this method adds nothing.
  if (codigo >= 40 && codigo <= 53)
    valorPCNC_->AcumularEnquadramento(codigo, valor);
  else if (umDe(codigo, {6, 7, 14, 19, 27, 30}))
    GetAjustePC()->AcumularEnquadramento(codigo, valor);
}
