// The transport record of a SPED sale (SAISTR): the document's common
// transport data and one mode's block, the consignee and the redispatcher
// registered as suppliers. Every step replaces the master's record, so the
// last object written (main, road, waterway, air, multimodal) is the one kept.
#include <string>
#include <vector>

#include "Registro1.h"
#include "TComum1.h"
#include "TDocumentoSaidaSped1.h"
#include "TLancamentoSaidaSped1.h"
#include "TTransporte1.h"
#include "Utilitarios1.h"

namespace {

// The values GetModal() is compared with. 0 is not among them: GravarTransporte takes it as a
// document without transport.
enum Modal : int32_t { kPrincipal = 1, kRodoviario = 2, kAquaviario = 3, kAereo = 4, kMultimodal = 5 };

}  // namespace

// With no transport, or mode 0, an earlier record of this booking is not deleted here either; the
// deletion sits in GravarRegistroTransporte.
void TLancamentoSaidaSped::GravarTransporte(int32_t lancamento) {
  const TTransporte* t = documentoSaidaSped_->GetTransporte();
  if (t && t->GetModal() != 0) GravarRegistroTransporte(*t, lancamento);
}

void TLancamentoSaidaSped::GravarRodoviario(int32_t lancamento) {
  // Only the first road complement is kept.
  const auto& rodoviarios = documentoSaidaSped_->GetRodoviarios();
  if (!rodoviarios.empty()) GravarRegistroTransporte(*rodoviarios.front(), lancamento);
}

// An absent object leaves the record of the earlier steps standing. The mode is not checked here:
// PreencherAquaviario does that, so an object with another mode is still written, with its common
// fields.
void TLancamentoSaidaSped::GravarAquaviario(int32_t lancamento) {
  if (const TAquaviario* t = documentoSaidaSped_->GetAquaviario()) GravarRegistroTransporte(*t, lancamento);
}

void TLancamentoSaidaSped::GravarAereo(int32_t lancamento) {
  if (const TAereo* t = documentoSaidaSped_->GetAereo()) GravarRegistroTransporte(*t, lancamento);
}

void TLancamentoSaidaSped::GravarMultimodal(int32_t lancamento) {
  if (const TMultimodal* t = documentoSaidaSped_->GetMultimodal()) GravarRegistroTransporte(*t, lancamento);
}

// Deletes the booking's record and appends a new one, so repeated calls do not add up. All block
// writers are called, but each tests for its own mode, so at most one of them fills its part and
// the rest stays as cleared.
void TLancamentoSaidaSped::GravarRegistroTransporte(const TTransporte& transporte, int32_t lancamento) {
  namespace l = leiaute_saistr;
  if (!transporteSped_) return;
  TPersistencia& tabela = *transporteSped_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  tabela.Excluir(formatarInteiro11(lancamento));
  g.Emoldurar();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  // A text that cannot be read as a number is stored as 0.
  g.U8(l::kTP_CT_e, static_cast<uint8_t>(lerInteiro32Def(transporte.GetTP_CT_e(), 0)));
  g.Texto(l::kCHV_CTE_REF, transporte.GetCHV_CTE_REF());
  g.Texto(l::kCOD_MUN_DEST, transporte.GetCOD_MUN_DEST());
  g.Texto(l::kVEIC_ID, transporte.GetVEIC_ID());
  g.Texto(l::kUF_ID, transporte.GetUF_ID());
  PreencherParticipantesTransporte(transporte, g);
  PreencherRodoviario(transporte, g);
  PreencherAquaviario(transporte, g);
  PreencherAereo(transporte, g);
  PreencherMultimodal(transporte, g);
  tabela.Inserir(registro, true);
}

// Registers suppliers on the way: a participant found by its code is booked as a supplier and that
// code is stored; one not found is stored as 0.
void TLancamentoSaidaSped::PreencherParticipantesTransporte(const TTransporte& t, TImagemRegistro& g) {
  namespace l = leiaute_saistr;
  const int32_t modal = t.GetModal();
  // For the main and air modes, among others, both fields stay as they were cleared.
  if (modal != kRodoviario && modal != kAquaviario && modal != kMultimodal) return;
  auto fornecedor = [this](const std::string& codigo) -> uint32_t {
    TReg* participante = GetDono()->BuscarParticipante(codigo);
    return participante ? CadastrarFornecedor(participante) : 0;
  };
  // The consignee's code is read as a number: "007" is looked up as "7".
  g.U32(l::kConsignatario, fornecedor(std::to_string(static_cast<uint32_t>(t.GetCOD_PART_CONSG()))));
  // This code goes to the search as text, unlike the consignee's: "007" stays "007".
  g.U32(l::kRedespachante, fornecedor(t.GetCOD_PART_RED()));
}

void TLancamentoSaidaSped::PreencherRodoviario(const TTransporte& t, TImagemRegistro& g) {
  namespace l = leiaute_saistr::rodoviario;
  const auto* r = dynamic_cast<const TRodoviario*>(&t);
  // Mode and class must both fit: for a transport with mode 2 that is not a TRodoviario the cast
  // gives null, and the road block stays empty.
  if (t.GetModal() != kRodoviario || !r) return;
  g.U8(l::kIND_FRT_RED, static_cast<uint8_t>(lerInteiro32Def(r->GetIND_FRT_RED(), 0)));
  g.Double(l::kVL_SEC_CAT, r->GetVL_SEC_CAT());
  g.Double(l::kVL_DESP, r->GetVL_DESP());
  g.Double(l::kVL_PEDG, r->GetVL_PEDG());
  g.Double(l::kVL_OUT, r->GetVL_OUT());
}

void TLancamentoSaidaSped::PreencherAquaviario(const TTransporte& t, TImagemRegistro& g) {
  namespace l = leiaute_saistr::aquaviario;
  const auto* a = dynamic_cast<const TAquaviario*>(&t);
  if (t.GetModal() != kAquaviario || !a) return;
  g.U8(l::kIND_VEIC, a->GetIND_VEIC());
  // The block's own vehicle field from the waterway layout, apart from the common kVEIC_ID that
  // GravarRegistroTransporte has already written.
  g.Texto(l::kVEIC_ID, a->GetVEIC_ID());
  g.U8(l::kIND_NAV, a->GetIND_NAV());
  g.U32(l::kVIAGEM, static_cast<uint32_t>(a->GetVIAGEM()));
  g.Double(l::kVL_DESP_PORT, a->GetVL_DESP_PORT());
  g.Double(l::kVL_DESP_CAR_DESC, a->GetVL_DESP_CAR_DESC());
  g.Double(l::kVL_OUT, a->GetVL_OUT());
  g.Double(l::kVL_FRT_MM, a->GetVL_FRT_MM());
}

// An air record carries the common fields and this block; PreencherParticipantesTransporte adds
// nothing for mode 4.
void TLancamentoSaidaSped::PreencherAereo(const TTransporte& t, TImagemRegistro& g) {
  namespace l = leiaute_saistr::aereo;
  const auto* a = dynamic_cast<const TAereo*>(&t);
  if (t.GetModal() != kAereo || !a) return;
  g.Texto(l::kVEIC_ID, a->GetVEIC_ID());
  g.U32(l::kVIAGEM, static_cast<uint32_t>(a->GetVIAGEM()));
  g.U8(l::kIND_TFA, a->GetIND_TFA());
  g.Double(l::kVL_PESO_TX, a->GetVL_PESO_TX());
  g.Double(l::kVL_TX_TERR, a->GetVL_TX_TERR());
  g.Double(l::kVL_TX_RED, a->GetVL_TX_RED());
  g.Double(l::kVL_OUT, a->GetVL_OUT());
  g.Double(l::kVL_TX_ADV, a->GetVL_TX_ADV());
}

// Each mode has its own layout namespace, so kVL_OUT here is the multimodal one, declared apart
// from the same name in the road, waterway and air layouts.
void TLancamentoSaidaSped::PreencherMultimodal(const TTransporte& t, TImagemRegistro& g) {
  namespace l = leiaute_saistr::multimodal;
  const auto* m = dynamic_cast<const TMultimodal*>(&t);
  if (t.GetModal() != kMultimodal || !m) return;
  g.Texto(l::kOTM, m->GetOTM());
  g.U8(l::kIND_NAT_FRT, m->GetIND_NAT_FRT());
  g.Double(l::kVL_GRIS, m->GetVL_GRIS());
  g.Double(l::kVL_PDG, m->GetVL_PDG());
  g.Double(l::kVL_OUT, m->GetVL_OUT());
}
