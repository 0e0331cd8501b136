// The SPED sale's readers of the transport details (D120 to D180), the
// tickets (D310, D370) and the daily summaries (D400, D410, D411).
#include "TDocumentoSaidaSped1.h"

#include "TSpedQVD1.h"
#include "TSpedQVD3.h"

namespace {

// Compares the register's code with a literal such as "D120". The pointer is dereferenced without
// a check, so the readers below must be given a non-null register.
bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

namespace d120 {
// Each position is looked up by field name in the register's layout at compile time, so no column
// number is written by hand. Every register has its own namespace because the same field name can
// sit at a different position in another layout. A reader opens just the namespace of its branch,
// which keeps, for instance, the D120 and D130 kVEIC_ID apart.
constexpr const TLeiauteRegistro& L = kLeiauteQVD120;
constexpr int32_t kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"),
                  kVEIC_ID = posicao(L, "VEIC_ID"), kUF_ID = posicao(L, "UF_ID");
}  // namespace d120
namespace d130 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD130;
constexpr int32_t kCOD_PART_CONSG = posicao(L, "COD_PART_CONSG"), kCOD_PART_RED = posicao(L, "COD_PART_RED"),
                  kIND_FRT_RED = posicao(L, "IND_FRT_RED"), kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"),
                  kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"), kVEIC_ID = posicao(L, "VEIC_ID"),
                  kVL_SEC_CAT = posicao(L, "VL_SEC_CAT"), kVL_DESP = posicao(L, "VL_DESP"),
                  kVL_PEDG = posicao(L, "VL_PEDG"), kVL_OUT = posicao(L, "VL_OUT"), kUF_ID = posicao(L, "UF_ID");
}  // namespace d130
namespace d140 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD140;
constexpr int32_t kCOD_PART_CONSG = posicao(L, "COD_PART_CONSG"), kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"),
                  kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"), kIND_VEIC = posicao(L, "IND_VEIC"),
                  kVEIC_ID = posicao(L, "VEIC_ID"), kIND_NAV = posicao(L, "IND_NAV"), kVIAGEM = posicao(L, "VIAGEM"),
                  kVL_DESP_PORT = posicao(L, "VL_DESP_PORT"), kVL_DESP_CAR_DESC = posicao(L, "VL_DESP_CAR_DESC"),
                  kVL_OUT = posicao(L, "VL_OUT"), kVL_FRT_MM = posicao(L, "VL_FRT_MM");
}  // namespace d140
namespace d150 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD150;
constexpr int32_t kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"),
                  kVEIC_ID = posicao(L, "VEIC_ID"), kVIAGEM = posicao(L, "VIAGEM"), kIND_TFA = posicao(L, "IND_TFA"),
                  kVL_PESO_TX = posicao(L, "VL_PESO_TX"), kVL_TX_TERR = posicao(L, "VL_TX_TERR"),
                  kVL_TX_RED = posicao(L, "VL_TX_RED"), kVL_OUT = posicao(L, "VL_OUT"),
                  kVL_TX_ADV = posicao(L, "VL_TX_ADV");
}  // namespace d150
namespace d170 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD170;
constexpr int32_t kCOD_PART_CONSG = posicao(L, "COD_PART_CONSG"), kCOD_PART_RED = posicao(L, "COD_PART_RED"),
                  kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"),
                  kOTM = posicao(L, "OTM"), kIND_NAT_FRT = posicao(L, "IND_NAT_FRT"), kVL_GRIS = posicao(L, "VL_GRIS"),
                  kVL_PDG = posicao(L, "VL_PDG"), kVL_OUT = posicao(L, "VL_OUT"), kVEIC_ID = posicao(L, "VEIC_ID"),
                  kUF_ID = posicao(L, "UF_ID");
}  // namespace d170
namespace d310 {
// LerBilhete uses the municipality and service value positions from here for D370 too, but takes
// the ICMS positions from each register's own layout.
constexpr const TLeiauteRegistro& L = kLeiauteQVD310;
constexpr int32_t kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kVL_SERV = posicao(L, "VL_SERV"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS");
}  // namespace d310
namespace d370 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD370;
constexpr int32_t kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kVL_SERV = posicao(L, "VL_SERV"),
                  kQTD_BILH = posicao(L, "QTD_BILH"), kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"),
                  kVL_ICMS = posicao(L, "VL_ICMS");
}  // namespace d370
// D310 and D370 give the municipality and the service value at the same places.
static_assert(d310::kCOD_MUN_ORIG == d370::kCOD_MUN_ORIG && d310::kVL_SERV == d370::kVL_SERV);
namespace d400 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD400;
constexpr int32_t kCOD_MOD = posicao(L, "COD_MOD"), kSER = posicao(L, "SER"), kSUB = posicao(L, "SUB"),
                  kNUM_DOC = posicao(L, "NUM_DOC"), kDT_DOC = posicao(L, "DT_DOC"), kCFOP = posicao(L, "CFOP");
}  // namespace d400
namespace d410 {
// D400 and D410 both carry a CFOP, and LerResumoDiario reads each through its own namespace, so
// the two positions are never mixed.
constexpr const TLeiauteRegistro& L = kLeiauteQVD410;
constexpr int32_t kNUM_DOC_FIN = posicao(L, "NUM_DOC_FIN"), kCST_ICMS = posicao(L, "CST_ICMS"),
                  kCFOP = posicao(L, "CFOP"), kALIQ_ICMS = posicao(L, "ALIQ_ICMS"), kVL_OPR = posicao(L, "VL_OPR"),
                  kVL_DESC = posicao(L, "VL_DESC"), kVL_SERV = posicao(L, "VL_SERV"),
                  kVL_BC_ICMS = posicao(L, "VL_BC_ICMS"), kVL_ICMS = posicao(L, "VL_ICMS");
}  // namespace d410
constexpr int32_t kD411_NUM_DOC_CANC = posicao(kLeiauteQVD411, "NUM_DOC_CANC");

}  // namespace

// The first origin that gives a non-empty code wins, and later transport details leave it alone.
// With a D120 followed by a D130, the D130 origin counts only if the D120 left the document's
// municipality empty. The caller must have set COD_MUN_ORIG on the detail beforehand.
void TDocumentoSaidaSped::AtualizarMunicipioOrigem(const TTransporte& transporte) {
  if (GetMunicipioOrigem().empty())
    SetMunicipioOrigem(GetDadosDocumento().ObterCodigoMunicipio(transporte.GetCOD_MUN_ORIG()));
}

// D120 completes the transport the document already has, while the other registers build a detail
// of their own. D130 details accumulate in a list; D140, D150 and D170 have one slot each, so a
// later register of the same code replaces the earlier one. Any other code leaves the document
// unchanged.
void TDocumentoSaidaSped::LerTransporte(TReg* registro) {
  TTransporte* documento = GetTransporte();
  // Referenced key that ties the D130, D140 and D150 details to the transport. Without a transport
  // it is empty, and those details are still created.
  const std::string chave = documento ? documento->GetCHV_CTE_REF() : std::string();
  if (eh(registro, "D120")) {
    // A D120 has no object of its own to fill, so without a transport it is left out whole:
    // neither the item nor the origin municipality sees it.
    if (!documento) return;
    using namespace d120;
    documento->SetCOD_MUN_ORIG(CampoTexto(registro, kCOD_MUN_ORIG));
    documento->SetCOD_MUN_DEST(CampoTexto(registro, kCOD_MUN_DEST));
    documento->SetVEIC_ID(CampoTexto(registro, kVEIC_ID));
    documento->SetUF_ID(CampoTexto(registro, kUF_ID));
    // Several D120 overwrite the same fields of the transport, so the last one shows there, but
    // each is also handed to the item that is current when it is read.
    if (TItemSaidaSped* item = ItemAtual()) item->AdicionarD120(registro);
    AtualizarMunicipioOrigem(*documento);
  } else if (eh(registro, "D130")) {
    using namespace d130;
    auto rodoviario = std::make_unique<TRodoviario>();
    rodoviario->SetCHV_CTE_REF(chave);
    rodoviario->SetCOD_PART_CONSG(CampoTexto(registro, kCOD_PART_CONSG));
    rodoviario->SetCOD_PART_RED(CampoTexto(registro, kCOD_PART_RED));
    rodoviario->SetIND_FRT_RED(CampoTexto(registro, kIND_FRT_RED));
    rodoviario->SetCOD_MUN_ORIG(CampoTexto(registro, kCOD_MUN_ORIG));
    rodoviario->SetCOD_MUN_DEST(CampoTexto(registro, kCOD_MUN_DEST));
    rodoviario->SetVEIC_ID(CampoTexto(registro, kVEIC_ID));
    rodoviario->SetUF_ID(CampoTexto(registro, kUF_ID));
    rodoviario->SetVL_SEC_CAT(CampoTexto(registro, kVL_SEC_CAT));
    rodoviario->SetVL_DESP(CampoTexto(registro, kVL_DESP));
    rodoviario->SetVL_PEDG(CampoTexto(registro, kVL_PEDG));
    rodoviario->SetVL_OUT(CampoTexto(registro, kVL_OUT));
    // Must come before the move into the list, after which the local pointer is null.
    AtualizarMunicipioOrigem(*rodoviario);
    rodoviarios_.push_back(std::move(rodoviario));
  } else if (eh(registro, "D140")) {
    using namespace d140;
    // The assignment destroys the detail of an earlier D140, so a pointer obtained before from
    // GetAquaviario is no longer valid. The reference below is therefore taken after it.
    aquaviario_ = std::make_unique<TAquaviario>();
    TAquaviario& a = *aquaviario_;
    a.SetCHV_CTE_REF(chave);
    a.SetCOD_PART_CONSG(CampoTexto(registro, kCOD_PART_CONSG));
    a.SetCOD_MUN_ORIG(CampoTexto(registro, kCOD_MUN_ORIG));
    a.SetCOD_MUN_DEST(CampoTexto(registro, kCOD_MUN_DEST));
    a.SetIND_VEIC(CampoTexto(registro, kIND_VEIC));
    a.SetVEIC_ID(CampoTexto(registro, kVEIC_ID));
    a.SetIND_NAV(CampoTexto(registro, kIND_NAV));
    a.SetVIAGEM(CampoTexto(registro, kVIAGEM));
    a.SetVL_DESP_PORT(CampoTexto(registro, kVL_DESP_PORT));
    a.SetVL_DESP_CAR_DESC(CampoTexto(registro, kVL_DESP_CAR_DESC));
    a.SetVL_OUT(CampoTexto(registro, kVL_OUT));
    a.SetVL_FRT_MM(CampoTexto(registro, kVL_FRT_MM));
    AtualizarMunicipioOrigem(a);
  } else if (eh(registro, "D150")) {
    using namespace d150;
    // Same single slot as for D140: a second D150 starts from a fresh object and keeps nothing of
    // the first.
    aereo_ = std::make_unique<TAereo>();
    TAereo& a = *aereo_;
    a.SetCHV_CTE_REF(chave);
    a.SetCOD_MUN_ORIG(CampoTexto(registro, kCOD_MUN_ORIG));
    a.SetCOD_MUN_DEST(CampoTexto(registro, kCOD_MUN_DEST));
    a.SetVEIC_ID(CampoTexto(registro, kVEIC_ID));
    a.SetVIAGEM(CampoTexto(registro, kVIAGEM));
    a.SetIND_TFA(CampoTexto(registro, kIND_TFA));
    a.SetVL_PESO_TX(CampoTexto(registro, kVL_PESO_TX));
    a.SetVL_TX_TERR(CampoTexto(registro, kVL_TX_TERR));
    a.SetVL_TX_RED(CampoTexto(registro, kVL_TX_RED));
    a.SetVL_OUT(CampoTexto(registro, kVL_OUT));
    a.SetVL_TX_ADV(CampoTexto(registro, kVL_TX_ADV));
    AtualizarMunicipioOrigem(a);
  } else if (eh(registro, "D170")) {
    using namespace d170;
    multimodal_ = std::make_unique<TMultimodal>();
    TMultimodal& m = *multimodal_;
    // Unlike the other details, this one takes the document's own access key, not the one
    // referenced by the transport, so it does not depend on a transport being present.
    m.SetCHV_CTE_REF(GetChaveAcesso());
    m.SetCOD_PART_CONSG(CampoTexto(registro, kCOD_PART_CONSG));
    m.SetCOD_PART_RED(CampoTexto(registro, kCOD_PART_RED));
    m.SetCOD_MUN_ORIG(CampoTexto(registro, kCOD_MUN_ORIG));
    m.SetCOD_MUN_DEST(CampoTexto(registro, kCOD_MUN_DEST));
    m.SetOTM(CampoTexto(registro, kOTM));
    m.SetIND_NAT_FRT(CampoTexto(registro, kIND_NAT_FRT));
    m.SetVL_GRIS(CampoTexto(registro, kVL_GRIS));
    m.SetVL_PDG(CampoTexto(registro, kVL_PDG));
    m.SetVL_OUT(CampoTexto(registro, kVL_OUT));
    m.SetVEIC_ID(CampoTexto(registro, kVEIC_ID));
    m.SetUF_ID(CampoTexto(registro, kUF_ID));
    AtualizarMunicipioOrigem(m);
  }
}

// Relies on file order: a D160 sets the key in cargaAtual_, and the D161 and D162 that follow are
// filed under it until the next D160.
void TDocumentoSaidaSped::LerCargas(TReg* registro) {
  if (eh(registro, "D160")) {
    // The line number keeps two D160 with identical contents apart, since no two lines of a file
    // share it.
    cargaAtual_ = std::to_string(registro->GetNumeroLinha());
    registrosD160_.AddObject(cargaAtual_, registro);
  } else if (eh(registro, "D161")) {
    if (registrosD160_.Count() > 0) registrosD161_.AddObject(cargaAtual_, registro);
  } else if (eh(registro, "D162")) {
    if (registrosD160_.Count() == 0) return;
    // Sorted again after each one so that equal keys keep their file order.
    registrosD162_.SetSorted(false);
    // With sorting off the entry goes to the end, behind the earlier D162 of the same cargo;
    // turning sorting on then brings it to its key's group.
    registrosD162_.AddObject(cargaAtual_, registro);
    registrosD162_.SetSorted(true);
  }
}

// Makes one ticket entry from a D310 or D370 and adds its ICMS base and value to the document's
// totals. Other codes return before anything is changed.
void TDocumentoSaidaSped::LerBilhete(TReg* registro) {
  const bool d310 = eh(registro, "D310");
  if (!d310 && !eh(registro, "D370")) return;
  auto bilhete = std::make_unique<TBilhetePas>();
  // The D310 position serves a D370 as well; the static_assert on the two layouts stops the build
  // if they ever differ.
  const std::string municipio = CampoTexto(registro, d310::kCOD_MUN_ORIG);
  bilhete->SetCOD_MUN_ORIG(municipio);
  if (TTransporte* transporte = GetTransporte()) {
    transporte->SetModal(TTransporte::kModalDocumento);
    transporte->SetCOD_MUN_ORIG(municipio);
  }
  // Set without looking at the present value, unlike AtualizarMunicipioOrigem, so with several
  // tickets the last one decides the document's origin.
  SetMunicipioOrigem(GetDadosDocumento().ObterCodigoMunicipio(municipio));
  bilhete->SetVL_SERV(CampoTexto(registro, d310::kVL_SERV));
  if (d310) {
    // A D310 is counted as a single ticket, whereas a D370 states its own quantity.
    bilhete->SetQTD_BILH("1");
    bilhete->SetVL_BC_ICMS(CampoTexto(registro, d310::kVL_BC_ICMS));
    bilhete->SetVL_ICMS(CampoTexto(registro, d310::kVL_ICMS));
  } else {
    bilhete->SetQTD_BILH(CampoTexto(registro, d370::kQTD_BILH));
    bilhete->SetVL_BC_ICMS(CampoTexto(registro, d370::kVL_BC_ICMS));
    bilhete->SetVL_ICMS(CampoTexto(registro, d370::kVL_ICMS));
  }
  // The getters give numbers and the setters take text, hence the conversion of the sum. A
  // document base of 100 and a ticket base of 50 leave 150. The ticket's own values must already
  // be set here.
  SetVL_BC_ICMS(valorParaTexto(GetVL_BC_ICMS() + bilhete->GetVL_BC_ICMS()));
  SetVL_ICMS(valorParaTexto(GetVL_ICMS() + bilhete->GetVL_ICMS()));
  // Called after both totals are updated, so that the rate is worked out with this ticket
  // included.
  CalcularAliquotaIcms();
  bilhetes_.push_back(std::move(bilhete));
}

// Keeps its place between calls in resumoAtual_ and resumoCompleto_. A D400 opens a summary, its
// first D410 fills it, and each further D410 opens another. For D400, D410, D411, D410 the result
// is two summaries, with the cancelled number in the first.
void TDocumentoSaidaSped::LerResumoDiario(TReg* registro) {
  if (eh(registro, "D400")) {
    using namespace d400;
    auto resumo = std::make_unique<TResumoDiario>();
    resumo->SetCOD_MOD(CampoTexto(registro, kCOD_MOD));
    resumo->SetSER(CampoTexto(registro, kSER));
    resumo->SetSUB(CampoTexto(registro, kSUB));
    resumo->SetNUM_DOC(CampoTexto(registro, kNUM_DOC));
    // Placeholder final number, which stays if no D410 follows.
    resumo->SetNUM_DOC_FIN("0");
    resumo->SetDT_DOC(CampoTexto(registro, kDT_DOC));
    resumo->SetCFOP(CampoTexto(registro, kCFOP));
    // A plain pointer to an object that resumos_ owns. Moving the unique_ptr into the list does
    // not move the object, so the pointer holds for as long as the list keeps that entry.
    resumoAtual_ = resumo.get();
    // Marks the new summary as unfilled, so the next D410 writes into it and does not add another.
    resumoCompleto_ = false;
    resumos_.push_back(std::move(resumo));
  } else if (eh(registro, "D410")) {
    // A D410 that comes before any D400 has no heading data to build on and is left out.
    if (!resumoAtual_) return;
    if (resumoCompleto_) {
      // Each further D410 is a summary line of its own under the same D400.
      auto resumo = std::make_unique<TResumoDiario>();
      // The heading is copied while resumoAtual_ still points to the previous summary, so the
      // switch has to come after these lines. The CFOP is not copied because the D410 brings its
      // own.
      resumo->SetCOD_MOD(resumoAtual_->GetCOD_MOD());
      resumo->SetSER(resumoAtual_->GetSER());
      resumo->SetSUB(resumoAtual_->GetSUB());
      resumo->SetNUM_DOC(resumoAtual_->GetNUM_DOC());
      resumo->SetDT_DOC(resumoAtual_->GetDT_DOC());
      resumoAtual_ = resumo.get();
      resumos_.push_back(std::move(resumo));
    }
    resumoCompleto_ = true;
    using namespace d410;
    // Bound only after the possible switch above, so the values go to the right summary. The CFOP
    // a D400 gave is overwritten by that of its first D410.
    TResumoDiario& r = *resumoAtual_;
    r.SetNUM_DOC_FIN(CampoTexto(registro, kNUM_DOC_FIN));
    r.SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
    r.SetCFOP(CampoTexto(registro, kCFOP));
    r.SetALIQ_ICMS(CampoTexto(registro, kALIQ_ICMS));
    r.SetVL_OPR(CampoTexto(registro, kVL_OPR));
    r.SetVL_DESC(CampoTexto(registro, kVL_DESC));
    r.SetVL_SERV(CampoTexto(registro, kVL_SERV));
    r.SetVL_BC_ICMS(CampoTexto(registro, kVL_BC_ICMS));
    r.SetVL_ICMS(CampoTexto(registro, kVL_ICMS));
  } else if (eh(registro, "D411")) {
    // The cancelled number goes to the summary of the latest D410, or to that of the D400 if no
    // D410 has come yet. Before any D400 it is dropped.
    if (resumoAtual_) resumoAtual_->AdicionarCancelado(CampoTexto(registro, kD411_NUM_DOC_CANC));
  }
}
