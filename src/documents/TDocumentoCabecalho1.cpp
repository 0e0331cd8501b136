// The document's register handler and its header readers: A100, C100, C500,
// D100, D500, the cadastres they refer to, the family's QV100 to QV610, the
// carrier of C160 and the closing register.
#include <cmath>

#include "PosicoesRegistros1.h"
#include "TDocumento1.h"
#include "UtilitariosFiscais1.h"

namespace {

// LerA100 compares this with the COD_SIT_DOC that LerIssA100 stored: 11 gives the document COD_SIT
// 2, other values give 0.
constexpr int32_t kSituacaoIssCancelada = 11;
constexpr size_t kLarguraObsIss = 30;
// LerServicoA170 splits an item description by these two widths: the first 44 characters go to
// DESCR_ITEM, and up to 250 of what follows go to DESCR_COMPL.
constexpr size_t kLarguraDescricaoServico = 44;
constexpr size_t kLarguraComplementoServico = 250;

bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

}  // namespace

// The order of the steps matters. LerIssA100 runs before LerCabecalho because LerA100 takes its
// cancelled state from iss_. The header comes before C160, which copies TIP_FAT from the document.
// The closing register compares the item discount total with the header's discount, so it has to
// arrive after both have been read.
void TDocumento::ProcessarRegistro(TReg* registro) {
  TComum::ProcessarRegistro(registro);
  // The list receives the register's pointer under its code, so the register must stay alive for
  // as long as the list is read.
  if (eh(registro, "0400")) naturezasOperacao_.AddObject(CampoTexto(registro, pos0400::kCOD_NAT), registro);
  if (eh(registro, "0450")) informacoesComplementares_.AddObject(CampoTexto(registro, pos0450::kCOD_INF), registro);
  if (eh(registro, "0460")) LerObservacao(registro);
  if (eh(registro, "A100")) LerIssA100(registro);
  if (eh(registro, "A170")) LerServicoA170(registro);
  NotarCabecalho(registro);
  LerCabecalho(registro);
  if (eh(registro, "QV100")) LerDesmembramentoContabil(registro);
  LerSimplesNacional(registro);
  if (eh(registro, "QV300")) LerRetencao(registro);
  if (eh(registro, "QV500")) LerDime(registro);
  LerFaturamento(registro);
  if (eh(registro, "C160")) LerC160(registro);
  LerItens(registro);
  if (eh(registro, "C170")) LerDetalheIcms(registro);
  if (eh(registro, "9999")) LerEncerramento(registro);
}

// Remembers the second header register seen, of whichever of the five kinds. With A100, C100 and
// D100 in that order, segundoCabecalho_ holds the C100 and the D100 changes nothing.
void TDocumento::NotarCabecalho(TReg* registro) {
  for (const char* codigo : {"A100", "C100", "C500", "D100", "D500"}) {
    if (!eh(registro, codigo)) continue;
    // Tested before cabecalhoLido_ is set, otherwise the first header would count as the second.
    if (cabecalhoLido_ && !segundoCabecalho_) segundoCabecalho_ = registro;
    cabecalhoLido_ = true;
  }
}

// Files one 0460 under two keys in the same list, its code and its text, so that it can be found
// by either.
void TDocumento::LerObservacao(TReg* registro) {
  std::string txt = CampoTexto(registro, pos0460::kTXT);
  // A repeated text raises the duplicate flag and leaves the list as it is; the code of the
  // repeated register is not added either.
  if (observacoes_.Contem(txt)) {
    SetObservacaoDuplicada(true);
    return;
  }
  observacoes_.AddObject(CampoTexto(registro, pos0460::kCOD_OBS), registro);
  observacoes_.AddObject(txt, registro);
}

// Fills iss_ from the service header. It has to run before LerA100, which reads COD_SIT_DOC back
// from iss_.
void TDocumento::LerIssA100(TReg* registro) {
  TIss& iss = *iss_;
  iss.SetVL_BC_ISS(CampoTexto(registro, posA100::kVL_BC_ISS));
  iss.SetALIQ_ISS(CampoTexto(registro, posA100::kALIQ_ISS));
  iss.SetVL_ISS(CampoTexto(registro, posA100::kVL_ISS));
  iss.SetVL_ISS_RET(CampoTexto(registro, posA100::kVL_ISS_RET));
  iss.SetVL_ISENT_OUT(CampoTexto(registro, posA100::kVL_ISENT_OUT));
  iss.SetVL_BC_ISS_ST(CampoTexto(registro, posA100::kVL_BC_ISS_ST));
  iss.SetVL_MAT_APL(CampoTexto(registro, posA100::kVL_MAT_APL));
  iss.SetVL_SUB_EMPR(CampoTexto(registro, posA100::kVL_SUB_EMPR));
  iss.SetOBS(CampoTexto(registro, posA100::kOBS, kLarguraObsIss));
  iss.SetCOD_ATIV(CampoTexto(registro, posA100::kCOD_ATIV));
  iss.SetNF_COMPL(CampoTexto(registro, posA100::kNF_COMPL));
  iss.SetEXEC_BENS_TERC(CampoTexto(registro, posA100::kEXEC_BENS_TERC));
  iss.SetRET_ART_LC_116_03(CampoTexto(registro, posA100::kRET_ART_LC_116_03));
  IDadosDocumento& dados = GetDadosDocumento();
  // The IBGE code is converted to the secondary municipality code, and the company's own code goes
  // through the same conversion below, so both sides of the comparison use one coding.
  iss.SetCodigoMunicipio(dados.ObterCodigoMunicipioSecundario(CampoTexto(registro, posA100::kCOD_IBGE_MUN)));
  std::string municipio = iss.GetCodigoMunicipio();
  // An empty municipality counts as the company's own: without this test a missing code would
  // differ from the company's and mark the service as rendered elsewhere.
  bool outro = !municipio.empty() &&
               municipio != dados.ObterCodigoMunicipioSecundario(dados.GetCodigoIbgeMunicipioEmpresa());
  iss.SetPrestadoOutroMunicipio(outro ? "1" : "0");
  iss.SetCOD_SIT_DOC(CampoTexto(registro, posA100::kCOD_SIT_DOC));
  iss.SetALIQ_ISS_ST(CampoTexto(registro, posA100::kALIQ_ISS_ST));
}

// Builds one service item from the A170 and the 0200 found by its item code. Without a matching
// 0200 both descriptions stay as TItemServ created them, and the amounts are still read.
void TDocumento::LerServicoA170(TReg* registro) {
  auto servico = std::make_unique<TItemServ>();
  std::string codigo = CampoTexto(registro, posA170::kCOD_ITEM);
  int indice = GetCodigosItem()->IndexOf(codigo);
  if (indice >= 0) {
    std::string descricao = CampoTexto(static_cast<TReg*>(GetCodigosItem()->Objects(indice)), pos0200::kDESCR_ITEM);
    servico->SetDESCR_ITEM(descricao.substr(0, kLarguraDescricaoServico));
    // A description of 60 characters gives 44 to DESCR_ITEM and 16 here. The size test is needed
    // because substr throws when the start lies beyond the end of the string.
    std::string resto = descricao.size() > kLarguraDescricaoServico ? descricao.substr(kLarguraDescricaoServico) : "";
    // The A170's own complement serves only when the 0200 description fits in 44 characters; a
    // longer description takes its place.
    if (resto.empty()) resto = CampoTexto(registro, posA170::kDESCR_COMPL);
    servico->SetDESCR_COMPL(resto.substr(0, kLarguraComplementoServico));
  }
  servico->SetVL_ITEM(CampoTexto(registro, posA170::kVL_ITEM));
  servico->SetVL_DESC(CampoTexto(registro, posA170::kVL_DESC));
  servico->SetVL_MAT(CampoTexto(registro, posA170::kVL_MAT));
  servico->SetVL_BC_ISS(CampoTexto(registro, posA170::kVL_BC_ISS));
  servico->SetALIQ_ISS(CampoTexto(registro, posA170::kALIQ_ISS));
  servico->SetVL_ISS(CampoTexto(registro, posA170::kVL_ISS));
  servico->SetCOD_ATIV(CampoTexto(registro, posA170::kCOD_ATIV));
  servico->SetCST_ISS(CampoTexto(registro, posA170::kCST_ISS));
  servico->SetCOD_ITEM(codigo);
  servico->SetNAT_BC_CRED(CampoTexto(registro, posA170::kNAT_BC_CRED));
  servico->SetCOD_CTA(CampoTexto(registro, posA170::kCOD_CTA));
  servico->SetVL_BC_RET_INSS(CampoTexto(registro, posA170::kVL_BC_RET_INSS));
  servico->SetALIQ_RET_INSS(CampoTexto(registro, posA170::kALIQ_RET_INSS));
  servico->SetVL_RET_INSS(CampoTexto(registro, posA170::kVL_RET_INSS));
  const std::string chave = servico->GetCOD_ITEM();  // before the object moves into the list
  adicionarPossuido(itensServico_, chave, std::move(servico));
}

// Each reader returns at once unless the register carries its own code, so at most one of the five
// acts on a register.
void TDocumento::LerCabecalho(TReg* registro) {
  LerA100(registro);
  LerC100(registro);
  LerC500(registro);
  LerD100(registro);
  LerD500(registro);
}

// Takes positions, not values, because the issuer and participant fields lie at different places
// in each layout. IND_OPER comes from the register itself.
void TDocumento::LerIdentificacaoCabecalho(TReg* registro, int32_t indiceEmitente, int32_t indiceParticipante) {
  SetIND_OPER(registro->GetIND_OPER());
  SetIND_EMIT(lerInteiroEstrito(CampoTexto(registro, indiceEmitente)));
  LocalizarParticipante(CampoTexto(registro, indiceParticipante));
}

// Has to follow SetCOD_MOD, as it does in both callers, so that the abbreviation belongs to the
// model just read.
void TDocumento::AtualizarSiglaEspecie() { SetSiglaEspecie(obterSiglaEspecie(GetCodigoEspecie())); }

// Reads the service header without LerValoresCabecalho, because here the model and the situation
// are derived instead of copied from fields.
void TDocumento::LerA100(TReg* registro) {
  if (!eh(registro, "A100")) return;
  SetServico(true);
  // Set before COD_MOD, since the presence of a key decides which of the two service species is
  // converted into the model.
  SetPossuiChave(!CampoTexto(registro, posA100::kCHV_NFSE).empty());
  SetDataEntradaSaida(CampoTexto(registro, posA100::kDT_EXE_SERV));
  SetDT_DOC(CampoTexto(registro, posA100::kDT_DOC));
  SetSER(CampoTexto(registro, posA100::kSER));
  SetNUM_DOC(CampoTexto(registro, posA100::kNUM_DOC));
  SetCFOP(CampoTexto(registro, posA100::kCFOP));
  SetHIST_IDE(CampoTexto(registro, posA100::kHIST_IDE));
  SetOBS(CampoTexto(registro, posA100::kOBS));
  SetCOD_MOD(std::to_string(
      converterEspecie(GetPossuiChave() ? kEspecieServicoComChave : kEspecieServicoSemChave)));
  AtualizarSiglaEspecie();
  SetCOD_SIT(iss_->GetCOD_SIT_DOC() == kSituacaoIssCancelada ? "2" : "0");
  SetChaveAcesso(CampoTexto(registro, posA100::kCHV_NFSE));
  SetTIP_FAT(CampoTexto(registro, posA100::kTIP_FAT));
  // The document's whole value also goes to VL_OUT_ICMS; this reader sets no ICMS base.
  SetVL_OUT_ICMS(CampoTexto(registro, posA100::kVL_DOC));
  SetVL_DOC(CampoTexto(registro, posA100::kVL_DOC));
  SetCOD_CCD(CampoTexto(registro, posA100::kCOD_CCD));
  SetCOD_CCC(CampoTexto(registro, posA100::kCOD_CCC));
  LerIdentificacaoCabecalho(registro, posA100::kIND_EMIT, posA100::kCOD_PART);
}

// Where C100, C500, D100 and D500 keep the values that every one of them gives.
struct TDocumento::TCamposCabecalho {
  // The callers fill this struct by position in a braced list. All members are int32_t, so two
  // swapped positions still compile and would silently load the wrong fields; a new member must be
  // placed in the same order in the four lists.
  int32_t dataEntradaSaida, dtDoc, ser, numDoc, cfop, histIde, obs, codMod, codSit, tipFat, vlDoc, vlDesc, codCcd,
      codCcc, vlBcIcms, vlIcms;
};

// Loads the values common to the four layouts. VL_DOC, VL_BC_ICMS and VL_ICMS are set here, so the
// callers run CalcularAliquotaIcms and CalcularOutrasIcms afterwards.
void TDocumento::LerValoresCabecalho(TReg* registro, const TCamposCabecalho& c) {
  SetDataEntradaSaida(CampoTexto(registro, c.dataEntradaSaida));
  SetDT_DOC(CampoTexto(registro, c.dtDoc));
  SetSER(CampoTexto(registro, c.ser));
  SetNUM_DOC(CampoTexto(registro, c.numDoc));
  SetCFOP(CampoTexto(registro, c.cfop));
  SetHIST_IDE(CampoTexto(registro, c.histIde));
  SetOBS(CampoTexto(registro, c.obs));
  SetCOD_MOD(CampoTexto(registro, c.codMod));
  AtualizarSiglaEspecie();
  SetCOD_SIT(CampoTexto(registro, c.codSit));
  SetTIP_FAT(CampoTexto(registro, c.tipFat));
  SetVL_DOC(CampoTexto(registro, c.vlDoc));
  SetVL_DESC(CampoTexto(registro, c.vlDesc));
  SetCOD_CCD(CampoTexto(registro, c.codCcd));
  SetCOD_CCC(CampoTexto(registro, c.codCcc));
  SetVL_BC_ICMS(CampoTexto(registro, c.vlBcIcms));
  SetVL_ICMS(CampoTexto(registro, c.vlIcms));
}

// Unlike the C500, D100 and D500 readers, this one copies VL_OUT_ICMS from its field and
// calculates neither that value nor the rate.
void TDocumento::LerC100(TReg* registro) {
  if (!eh(registro, "C100")) return;
  using namespace posC100;
  LerValoresCabecalho(registro, {kDT_E_S, kDT_DOC, kSER, kNUM_DOC, kCFOP, kHIST_IDE, kOBS, kCOD_MOD, kCOD_SIT,
                                 kTIP_FAT, kVL_DOC, kVL_DESC, kCOD_CCD, kCOD_CCC, kVL_BC_ICMS, kVL_ICMS});
  SetIND_FRT(CampoTexto(registro, kIND_FRT));
  SetPossuiChave(!CampoTexto(registro, kCHV_NFE).empty());
  SetChaveAcesso(CampoTexto(registro, kCHV_NFE));
  SetVL_MERC(CampoTexto(registro, kVL_MERC));
  SetVL_FRT(CampoTexto(registro, kVL_FRT));
  SetVL_SEG(CampoTexto(registro, kVL_SEG));
  SetVL_OUT_DA(CampoTexto(registro, kVL_OUT_DA));
  SetVL_ABAT_NT(CampoTexto(registro, kVL_ABAT_NT));
  // PIS and COFINS are added as numbers and kept as one value: 16.50 and 76.00 give 92.50.
  SetValorPisCofins(valorParaTexto(CampoDecimal(registro, kVL_PIS) + CampoDecimal(registro, kVL_COFINS)));
  SetAPR_CRED_ATIV_IMOB(CampoTexto(registro, kAPR_CRED_ATIV_IMOB));
  SetTRANS_CRED(CampoTexto(registro, kTRANS_CRED));
  SetCOMPL_VL_NF_ICMS(CampoTexto(registro, kCOMPL_VL_NF_ICMS));
  SetVL_SERV_NT(CampoTexto(registro, kVL_SERV_NT));
  SetVL_ISENT_ICMS(CampoTexto(registro, kVL_ISENT_ICMS));
  SetVL_OUT_ICMS(CampoTexto(registro, kVL_OUT_ICMS));
  LerIdentificacaoCabecalho(registro, kIND_EMIT, kCOD_PART);
  // For a company with IPI the freight becomes the starting exempt value; the purchase's
  // LerIpiC100 later adds its own amounts to it.
  if (GetDadosDocumento().GetEmpresaIpi()) ipi_->SetValorIsentas(formatarSeisCasas(CampoDecimal(registro, kVL_FRT)));
  LerIcmsST(registro);
}

// Adds the C100's substitution base and tax to what icmsST_ already holds, so a base of 100
// followed by one of 50 leaves 150. Without an icmsST_ object nothing is read.
void TDocumento::LerIcmsST(TReg* registro) {
  if (!icmsST_ || !eh(registro, "C100")) return;
  icmsST_->SetVL_BC_ICMS_ST(
      formatarSeisCasas(CampoDecimal(registro, posC100::kVL_BC_ICMS_ST) + icmsST_->GetVL_BC_ICMS_ST()));
  icmsST_->SetVL_ICMS_ST(formatarSeisCasas(CampoDecimal(registro, posC100::kVL_ICMS_ST) + icmsST_->GetVL_ICMS_ST()));
}

// Reads the supply header, derives the ICMS rate and the other-ICMS value, and keeps the supply
// details in a TFornecimento of their own.
void TDocumento::LerC500(TReg* registro) {
  if (!eh(registro, "C500")) return;
  using namespace posC500;
  LerValoresCabecalho(registro, {kDT_E_S, kDT_DOC, kSER, kNUM_DOC, kCFOP, kHIST_IDE, kOBS, kCOD_MOD, kCOD_SIT,
                                 kTIP_FAT, kVL_DOC, kVL_DESC, kCOD_CCD, kCOD_CCC, kVL_BC_ICMS, kVL_ICMS});
  SetVL_OUT_DA(CampoTexto(registro, kVL_DA));
  SetVL_SERV_NT(CampoTexto(registro, kVL_SERV_NT));
  CalcularAliquotaIcms();
  CalcularOutrasIcms();
  LerIdentificacaoCabecalho(registro, kIND_EMIT, kCOD_PART);
  auto fornecimento = std::make_unique<TFornecimento>();
  fornecimento->SetCOD_CONS(CampoTexto(registro, kCOD_CONS));
  fornecimento->SetCOD_GRUPO_TENSAO(CampoTexto(registro, kCOD_GRUPO_TENSAO));
  fornecimento->SetTP_LIGACAO(CampoTexto(registro, kTP_LIGACAO));
  fornecimento->SetHASH_DOC_REF(CampoTexto(registro, kHASH_DOC_REF));
  fornecimento->SetENER_INJET(CampoTexto(registro, kENER_INJET));
  fornecimento->SetOUTRAS_DED(CampoTexto(registro, kOUTRAS_DED));
  fornecimento_ = std::move(fornecimento);  // a second C500 replaces the first's record
  SetChaveAcesso(CampoTexto(registro, kCHV_DOCe));
  SetFIN_DOCe(CampoTexto(registro, kFIN_DOCe));
}

// Reads the transport header. The rate needs only the common values, but the other-ICMS value also
// needs the exempt value taken from VL_NT.
void TDocumento::LerD100(TReg* registro) {
  if (!eh(registro, "D100")) return;
  using namespace posD100;
  LerValoresCabecalho(registro, {kDT_A_P, kDT_DOC, kSER, kNUM_DOC, kCFOP, kHIST_IDE, kOBS, kCOD_MOD, kCOD_SIT,
                                 kTIP_FAT, kVL_DOC, kVL_DESC, kCOD_CCD, kCOD_CCC, kVL_BC_ICMS, kVL_ICMS});
  CalcularAliquotaIcms();
  SetIND_FRT(CampoTexto(registro, kIND_FRT));
  SetPossuiChave(!CampoTexto(registro, kCHV_CTE).empty());
  SetChaveAcesso(CampoTexto(registro, kCHV_CTE));
  // Must come before CalcularOutrasIcms, which subtracts the exempt value from the document's.
  SetVL_ISENT_ICMS(CampoTexto(registro, kVL_NT));
  CalcularOutrasIcms();
  SetCST_ICMS(CampoTexto(registro, kCST_ICMS));
  LerIdentificacaoCabecalho(registro, kIND_EMIT, kCOD_PART);
}

void TDocumento::LerD500(TReg* registro) {
  if (!eh(registro, "D500")) return;
  using namespace posD500;
  LerValoresCabecalho(registro, {kDT_A_P, kDT_DOC, kSER, kNUM_DOC, kCFOP, kHIST_IDE, kOBS, kCOD_MOD, kCOD_SIT,
                                 kTIP_FAT, kVL_DOC, kVL_DESC, kCOD_CCD, kCOD_CCC, kVL_BC_ICMS, kVL_ICMS});
  CalcularAliquotaIcms();
  SetVL_OUT_DA(CampoTexto(registro, kVL_DA));
  SetVL_SERV_NT(CampoTexto(registro, kVL_SERV_NT));
  // VL_SERV_NT serves twice, as the untaxed service value and as the exempt ICMS value that
  // CalcularOutrasIcms subtracts.
  SetVL_ISENT_ICMS(CampoTexto(registro, kVL_SERV_NT));
  CalcularOutrasIcms();
  LerIdentificacaoCabecalho(registro, kIND_EMIT, kCOD_PART);
}

// Derives the rate as a percentage of the base: ICMS of 180 on a base of 1000 gives 18.
void TDocumento::CalcularAliquotaIcms() {
  double base = GetVL_BC_ICMS();
  // The test on the base protects the division; when it fails, the rate keeps its former value.
  if (acima(base)) SetAliquotaIcms(formatarDouble(GetVL_ICMS() / base * 100.0, 0));
}

// What is neither taxed nor exempt is the other-ICMS value: a document of 1000 with a base of 600
// and 100 exempt leaves 300.
void TDocumento::CalcularOutrasIcms() {
  double documento = GetVL_DOC();
  // With a base larger than the document, such as 600 against 500, the earlier VL_OUT_ICMS stays
  // untouched.
  if (!abaixo(documento) && !abaixo(documento - GetVL_BC_ICMS()))
    SetVL_OUT_ICMS(formatarSeisCasas(documento - GetVL_ISENT_ICMS() - GetVL_BC_ICMS()));
}

// The first participant found is kept; a later header searches again only while none has been
// found.
void TDocumento::LocalizarParticipante(const std::string& codigo) {
  if (!participante_) participante_ = BuscarParticipante(codigo);
}

// Keeps the first carrier found, and unlike LocalizarParticipante does not search for an empty
// code.
void TDocumento::LocalizarTransportador(const std::string& codigo) {
  if (!transportador_ && !codigo.empty()) transportador_ = BuscarParticipante(codigo);
}

// Builds the accounting split in desmembramentoNovo_, from where a derived class can move it into
// its own list. If nobody takes it, the next QV100 destroys it.
void TDocumento::LerDesmembramentoContabil(TReg* registro) {
  if (!eh(registro, "QV100")) return;
  desmembramentoNovo_ = std::make_unique<TDesmContabil>();
  // A plain pointer beside the owner: it still reaches the object after ownership has been moved
  // out of desmembramentoNovo_.
  desmembramentoAtual_ = desmembramentoNovo_.get();
  desmembramentoAtual_->SetVL_CONT(CampoTexto(registro, posQV100::kVL_CONT));
  desmembramentoAtual_->SetCOD_CTA_DEB(CampoTexto(registro, posQV100::kCOD_CTA_DEB));
  desmembramentoAtual_->SetCOD_CTA_CRED(CampoTexto(registro, posQV100::kCOD_CTA_CRED));
  desmembramentoAtual_->SetDESCR(CampoTexto(registro, posQV100::kDESCR));
  // Uses the VL_CONT set just above, so that line must come first. Splits of 100 and 50 bring the
  // total to 150.
  SetTotalDesmembramento(formatarSeisCasas(GetTotalDesmembramento() + desmembramentoAtual_->GetVL_CONT()));
  desmembramentoAtual_->SetCEN_CUST_DEB(CampoTexto(registro, posQV100::kCEN_CUST_DEB));
  desmembramentoAtual_->SetCEN_CUST_CRED(CampoTexto(registro, posQV100::kCEN_CUST_CRED));
  SetPossuiDesmembramento(true);
}

// A QV200 opens an entry and the QV210s that follow add their details to the latest one. A QV210
// with no QV200 before it is ignored.
void TDocumento::LerSimplesNacional(TReg* registro) {
  if (eh(registro, "QV200")) {
    auto desm = std::make_unique<TDesmSimplesNacional>();
    desm->SetCLASS_DES(CampoTexto(registro, posQV200::kCLASS_DES));
    desm->SetVL_DES(CampoTexto(registro, posQV200::kVL_DES));
    // Taken before the move, after which desm is null. The object stays at its address when the
    // vector grows, because the vector holds pointers.
    desmSimplesAtual_ = desm.get();
    desmSimples_.push_back(std::move(desm));
  } else if (eh(registro, "QV210") && !desmSimples_.empty() && desmSimplesAtual_) {
    auto detalhe = std::make_unique<TDetalhamentoSimplesNacional>();
    detalhe->SetIMP_DET(CampoTexto(registro, posQV210::kIMP_DET));
    detalhe->SetTIPO_DET(CampoTexto(registro, posQV210::kTIPO_DET));
    detalhe->SetVL_DET(CampoTexto(registro, posQV210::kVL_DET));
    desmSimplesAtual_->AdicionarDetalhamento(std::move(detalhe));
  }
}

void TDocumento::LerRetencao(TReg* registro) {
  auto retencao = std::make_unique<TRetencao>();
  retencao->SetTIP_RET(CampoTexto(registro, posQV300::kTIP_RET));
  retencao->SetVL_BC_RET(CampoTexto(registro, posQV300::kVL_BC_RET));
  retencao->SetALIQ_RET(CampoTexto(registro, posQV300::kALIQ_RET));
  retencao->SetVL_RET(CampoTexto(registro, posQV300::kVL_RET));
  // The value must be read before the object moves into retencoes_, since retencao is null
  // afterwards.
  SetTotalRetencoes(formatarSeisCasas(GetTotalRetencoes() + retencao->GetVL_RET()));
  retencaoAtual_ = retencao.get();
  retencoes_.push_back(std::move(retencao));
}

void TDocumento::LerDime(TReg* registro) {
  auto dime = std::make_unique<TDime>();
  dime->SetCOD_DIEF_DIME(CampoTexto(registro, posQV500::kCOD_DIEF_DIME));
  dime->SetVL_DIEF_DIME(CampoTexto(registro, posQV500::kVL_DIEF_DIME));
  dimeAtual_ = dime.get();
  dimes_.push_back(std::move(dime));
}

// Turns titles and instalments into a flat list. A QV600 adds an entry without a due date, the
// first QV610 completes that entry, and each later one gets a copy of the title data: one QV600
// with three QV610 gives three entries.
void TDocumento::LerFaturamento(TReg* registro) {
  if (eh(registro, "QV600")) {
    auto faturamento = std::make_unique<TFaturamento>();
    faturamento->SetIND_TIT(CampoTexto(registro, posQV600::kIND_TIT));
    faturamento->SetDESC_TIT(CampoTexto(registro, posQV600::kDESC_TIT));
    faturamento->SetNUM_TIT(CampoTexto(registro, posQV600::kNUM_TIT));
    faturamentoAtual_ = faturamento.get();
    faturamentos_.push_back(std::move(faturamento));
    return;
  }
  // The file's hierarchy check refuses a QV610 without its QV600; one that
  // still comes has no title to belong to and is left out.
  if (!eh(registro, "QV610") || faturamentos_.empty()) return;
  TFaturamento* ultimo = faturamentos_.back().get();
  // A due date other than zero shows that the last entry already has its instalment; writing into
  // it again would lose that one.
  if (ultimo->GetDT_VCTO() != 0) {
    auto parcela = std::make_unique<TFaturamento>();
    parcela->SetIND_TIT(std::to_string(ultimo->GetIND_TIT()));
    parcela->SetDESC_TIT(ultimo->GetDESC_TIT());
    parcela->SetNUM_TIT(ultimo->GetNUM_TIT());
    // Redirected to the new entry before the move, so the date and value below go there and not
    // into the preceding instalment.
    ultimo = parcela.get();
    faturamentos_.push_back(std::move(parcela));
  }
  ultimo->SetDT_VCTO(CampoTexto(registro, posQV610::kDT_VCTO));
  ultimo->SetVL_PARC(CampoTexto(registro, posQV610::kVL_PARC));
  faturamentoAtual_ = ultimo;
}

// Gathers the transport data of the C160, the carrier's location and the document's TIP_FAT in one
// record.
void TDocumento::LerC160(TReg* registro) {
  // The record keeps of the carrier's 0150 only what its booking writes: the
  // state and the municipality.
  auto srf = std::make_unique<TRegMagSRF>();
  srf->SetVIA_TRANS(CampoTexto(registro, posC160::kVIA_TRANS));
  srf->SetQTD_VOL(CampoTexto(registro, posC160::kQTD_VOL));
  srf->SetESP_VOL(CampoTexto(registro, posC160::kESP_VOL));
  srf->SetPESO_BRT(CampoTexto(registro, posC160::kPESO_BRT));
  srf->SetPESO_LIQ(CampoTexto(registro, posC160::kPESO_LIQ));
  srf->SetVEIC_ID(CampoTexto(registro, posC160::kVEIC_ID));
  // Comes from the document and not from the C160, so the header must already have been read.
  srf->SetTIP_FAT(std::to_string(GetTIP_FAT()));
  srf->SetReservado("");
  srf->SetOBS(CampoTexto(registro, posC160::kOBS));
  LocalizarTransportador(CampoTexto(registro, posC160::kCOD_PART));
  // When no carrier was found, UF and COD_MUN stay as TRegMagSRF created them and the rest of the
  // record is still kept.
  if (const TReg* transportador = transportador_) {
    srf->SetUF(CampoTexto(transportador, pos0150::kUF));
    srf->SetCOD_MUN(CampoTexto(transportador, pos0150::kCOD_MUN));
  }
  regMagSRF_ = std::move(srf);  // a second C160 replaces the first's record
}

// Clears the header discount when it matches the sum of the item discounts: 50 in the header
// against items of 30 and 20 becomes 0. A header discount that differs from the items' total
// stays.
void TDocumento::LerEncerramento(TReg*) {
  if (abaixo(std::abs(GetTotalDescontoItens() - GetVL_DESC()))) SetVL_DESC("0");
}
