/*
 * Fills a document from its SPED registers, one register per call. ProcessarRegistro passes the
 * register to the base and then to ProcessarRegistroSped, whose readers test the register's code
 * and ignore what is not theirs; C170 and C510 come in through LerItens instead. Two cursors tie
 * children to parents: itemAtual_ for C173 and C175, informacaoAtual_ for C111 to C114, so a
 * parent has to be read before its children. C101 and C197 write the same three sharing amounts,
 * and acumulaAjustesPartilha_ decides which of them stand.
 */
#include "TDocumentoSped1.h"

#include "TSpedQV01.h"
#include "TSpedQVC1.h"
#include "TSpedQVC3.h"
#include "TSpedQVD1.h"
#include "TSpedQVD3.h"

// What C170 and C510 share, at their own places.
struct TDocumentoSped::TPosicoesItem {
  // posicoesItem fills these members by position, so their order here must match its initializer
  // list. They are all int32_t: a swapped pair would still compile and read the wrong field.
  int32_t numItem, codItem, qtd, unid, vlItem, vlDesc, cstIcms, cfop, vlBcIcms, aliqIcms, vlIcms, vlBcIcmsSt,
      aliqSt, vlIcmsSt, codCta;
};

namespace {

bool eh(const TReg* registro, const char* codigo) { return registro->GetCodigoRegistro() == codigo; }

// The positions this part reads, by layout name.
using TPosicoesItem = TDocumentoSped::TPosicoesItem;
// Resolved at compile time, so reading an item costs no search by field name. C170 and C510 go
// through the same list, which lets LerItem serve both with just a different table.
consteval TPosicoesItem posicoesItem(const TLeiauteRegistro& l) {
  return {posicao(l, "NUM_ITEM"),   posicao(l, "COD_ITEM"),      posicao(l, "QTD"),      posicao(l, "UNID"),
          posicao(l, "VL_ITEM"),    posicao(l, "VL_DESC"),       posicao(l, "CST_ICMS"), posicao(l, "CFOP"),
          posicao(l, "VL_BC_ICMS"), posicao(l, "ALIQ_ICMS"),     posicao(l, "VL_ICMS"),  posicao(l, "VL_BC_ICMS_ST"),
          posicao(l, "ALIQ_ST"),    posicao(l, "VL_ICMS_ST"),    posicao(l, "COD_CTA")};
}
constexpr TPosicoesItem kItemC170 = posicoesItem(kLeiauteQVC170);
constexpr TPosicoesItem kItemC510 = posicoesItem(kLeiauteQVC510);
namespace c170 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC170;
constexpr int32_t kDESCR_COMPL = posicao(L, "DESCR_COMPL"), kIND_MOV = posicao(L, "IND_MOV"),
                  kCOD_NAT = posicao(L, "COD_NAT"), kIND_APUR = posicao(L, "IND_APUR"),
                  kCST_IPI = posicao(L, "CST_IPI"), kCOD_ENQ = posicao(L, "COD_ENQ"),
                  kVL_BC_IPI = posicao(L, "VL_BC_IPI"), kALIQ_IPI = posicao(L, "ALIQ_IPI"),
                  kVL_IPI = posicao(L, "VL_IPI"), kCST_PIS = posicao(L, "CST_PIS"),
                  kVL_ABAT_NT = posicao(L, "VL_ABAT_NT"), kENQ_PIS_COFINS = posicao(L, "ENQ_PIS_COFINS"),
                  kTIP_PROD_PIS_COFINS = posicao(L, "TIP_PROD_PIS_COFINS"),
                  kVLR_ICMS_INCID_NAO_CRED = posicao(L, "VLR_ICMS_INCID_NAO_CRED");
}  // namespace c170
constexpr int32_t kC510_IND_REC = posicao(kLeiauteQVC510, "IND_REC");
namespace p0200 {
constexpr const TLeiauteRegistro& L = kLeiauteQV0200;
constexpr int32_t kCOD_BARRA = posicao(L, "COD_BARRA"), kCOD_ANT = posicao(L, "COD_ANT"),
                  kCOD_GEN = posicao(L, "COD_GEN"), kCOD_LIST = posicao(L, "COD_LIST"),
                  kTAB_PIS_COFINS = posicao(L, "TAB_PIS_COFINS"), kITE_TAB_PIS_COFINS = posicao(L, "ITE_TAB_PIS_COFINS");
}  // namespace p0200
constexpr int32_t k0190_DESCR = posicao(kLeiauteQV0190, "DESCR");
constexpr int32_t k0206_COD_COMB = posicao(kLeiauteQV0206, "COD_COMB");
constexpr int32_t k0220_FAT_CONV = posicao(kLeiauteQV0220, "FAT_CONV");
constexpr int32_t k0220_COD_BARRA = posicao(kLeiauteQV0220, "COD_BARRA");
constexpr int32_t k0450_TXT = posicao(kLeiauteQV0450, "TXT");
constexpr int32_t kC110_COD_INF = posicao(kLeiauteQVC110, "COD_INF");
constexpr int32_t kC110_TXT_COMPL = posicao(kLeiauteQVC110, "TXT_COMPL");
namespace c197 {
constexpr const TLeiauteRegistro& L = kLeiauteQVC197;
constexpr int32_t kCOD_AJ = posicao(L, "COD_AJ"), kCOD_ITEM = posicao(L, "COD_ITEM"),
                  kVL_BC_ICMS_DEST = posicao(L, "VL_BC_ICMS_DEST"), kALIQ_ICMS_FCP = posicao(L, "ALIQ_ICMS_FCP"),
                  kALIQ_INT_DEST = posicao(L, "ALIQ_INT_DEST"), kALIQ_INTEREST = posicao(L, "ALIQ_INTEREST"),
                  kVL_FCP_DEST = posicao(L, "VL_FCP_DEST"), kVL_ICMS_DEST = posicao(L, "VL_ICMS_DEST"),
                  kVL_ICMS_REM = posicao(L, "VL_ICMS_REM");
}  // namespace c197
namespace d100 {
constexpr const TLeiauteRegistro& L = kLeiauteQVD100;
constexpr int32_t kTP_CT_e = posicao(L, "TP_CT-e"), kCHV_CTE_REF = posicao(L, "CHV_CTE_REF"),
                  kCOD_MUN_ORIG = posicao(L, "COD_MUN_ORIG"), kCOD_MUN_DEST = posicao(L, "COD_MUN_DEST"),
                  kMUN_ORIG = posicao(L, "MUN_ORIG"), kCOD_INF = posicao(L, "COD_INF");
}  // namespace d100
constexpr int32_t kC500_COD_INF = posicao(kLeiauteQVC500, "COD_INF");
constexpr int32_t kD500_COD_INF = posicao(kLeiauteQVD500, "COD_INF");
constexpr int32_t kC100_DEVOLUCAO_IPI = posicao(kLeiauteQVC100, "DEVOLUCAO_IPI");
// C101 and D101 share their three amounts' places.
constexpr int32_t kVL_FCP_UF_DEST = posicao(kLeiauteQVC101, "VL_FCP_UF_DEST");
constexpr int32_t kVL_ICMS_UF_DEST = posicao(kLeiauteQVC101, "VL_ICMS_UF_DEST");
constexpr int32_t kVL_ICMS_UF_REM = posicao(kLeiauteQVC101, "VL_ICMS_UF_REM");
// LerD101 reads D101 with the positions taken from C101. If one of the two layouts changes alone,
// the build stops here instead of the amounts being read from the wrong fields.
static_assert(kVL_FCP_UF_DEST == posicao(kLeiauteQVD101, "VL_FCP_UF_DEST") &&
              kVL_ICMS_UF_DEST == posicao(kLeiauteQVD101, "VL_ICMS_UF_DEST") &&
              kVL_ICMS_UF_REM == posicao(kLeiauteQVD101, "VL_ICMS_UF_REM"));

// The sharing applies from this period on.
constexpr int32_t kInicioPartilha = 201601;
// Passed as CampoTexto's third argument for COD_NAT, the one field in this part read that way.
constexpr size_t kLarguraCOD_NAT = 9;

// C's "%12.3f": three decimals, right-aligned in twelve places.
std::string formatarDozeTres(double valor) {
  // With 1234.5 the text is "1234.500", eight characters, so four spaces go in front. A text of
  // twelve characters or more is returned whole, never cut, and the size test also keeps the
  // unsigned subtraction from wrapping around.
  std::string texto = formatarDouble(valor, 3);
  if (texto.size() < 12) texto.insert(0, 12 - texto.size(), ' ');
  return texto;
}

// Returns null when the key is not in the list, so callers test the result before reading fields
// from it. The cast is unchecked: pass only lists whose objects are registers.
TReg* registroDaLista(const TStringList& lista, const std::string& chave) {
  int indice = lista.IndexOf(chave);
  return indice >= 0 ? static_cast<TReg*>(lista.Objects(indice)) : nullptr;
}

}  // namespace

TDocumentoSped::TDocumentoSped(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
    : TDocumento(registros, mensagens, dadosBase), transporte_(std::make_unique<TTransporte>()) {
  // Clearing the list deletes the complementary information filed in it, which is why
  // EntrarInformacaoComplementar releases its pointer once the list has taken the object.
  registrosC110_.SetOwnsObjects(true);
}

TDocumentoSped::~TDocumentoSped() = default;

void TDocumentoSped::Inicializar() {
  TDocumento::Inicializar();
  InicializarSped();
}

void TDocumentoSped::LiberarListas() {
  TDocumento::LiberarListas();
  LiberarListasSped();
}

void TDocumentoSped::ProcessarRegistro(TReg* registro) {
  TDocumento::ProcessarRegistro(registro);
  ProcessarRegistroSped(registro);
}

void TDocumentoSped::InicializarSped() {
  // Assigning a fresh TValoresSped through the base reference resets that whole group at once and
  // leaves the rest of the document alone. A value added to that class is reset with no change
  // here.
  static_cast<TValoresSped&>(*this) = TValoresSped();
  informacaoDuplicada_ = false;
  // The cursors do not own what they point at, so they are dropped together with the lists that
  // do.
  informacaoAtual_ = nullptr;
  itemAtual_ = nullptr;
  registrosC110_.Clear();
  informacoesRepetidas_.clear();
  aliquotasSt_.Clear();
  observacoesLancamento_.clear();
  // LiberarListasSped leaves this pointer null and LerTransporte dereferences it without a test,
  // so a released document must be initialized again before it reads another D100.
  transporte_ = std::make_unique<TTransporte>();
  SetSped(true);
}

void TDocumentoSped::LiberarListasSped() {
  informacaoAtual_ = nullptr;
  itemAtual_ = nullptr;
  registrosC110_.Clear();
  informacoesRepetidas_.clear();
  aliquotasSt_.Clear();
  observacoesLancamento_.clear();
  transporte_.reset();
}

// ZerarPartilha has to run before LerAjustesDocumento. Both act on C197, and in the reverse order
// the first adjustment would be added to the C101 amounts and then wiped with them.
void TDocumentoSped::ProcessarRegistroSped(TReg* registro) {
  LerDevolucaoIpi(registro);
  LerC101(registro);
  LerC110(registro);
  LerInformacaoCabecalho(registro);
  LerFilhosInformacao(registro);
  LerFilhosItem(registro);
  LerC195(registro);
  ZerarPartilha(registro);
  LerAjustesDocumento(registro);
  LerTransporte(registro);
  LerD101(registro);
}

void TDocumentoSped::LerDevolucaoIpi(TReg* registro) {
  if (eh(registro, "C100")) SetDEVOLUCAO_IPI(CampoTexto(registro, kC100_DEVOLUCAO_IPI));
}

// Overwrites the three amounts with the register's text instead of adding to them; the sums are
// made in LerAjustesDocumento.
void TDocumentoSped::LerPartilha(TReg* registro, int32_t fcp, int32_t icmsDestino, int32_t icmsRemetente) {
  SetVL_FCP_UF_DEST(CampoTexto(registro, fcp));
  SetVL_ICMS_UF_DEST(CampoTexto(registro, icmsDestino));
  SetVL_ICMS_UF_REM(CampoTexto(registro, icmsRemetente));
}

void TDocumentoSped::LerC101(TReg* registro) {
  if (!eh(registro, "C101") || !PartilhaIcms()) return;
  // Marks the amounts as coming from C101, so the next C197 clears them before adding its own.
  // With 50.00 in C101 and adjustments of 30.00 and 25.00 that are both accepted, the result is
  // 55.00, not 105.00. With no C197 after it, the 50.00 stays.
  acumulaAjustesPartilha_ = false;
  LerPartilha(registro, kVL_FCP_UF_DEST, kVL_ICMS_UF_DEST, kVL_ICMS_UF_REM);
}

void TDocumentoSped::LerD101(TReg* registro) {
  if (!eh(registro, "D101") || !PartilhaIcms()) return;
  LerPartilha(registro, kVL_FCP_UF_DEST, kVL_ICMS_UF_DEST, kVL_ICMS_UF_REM);
}

TInformacaoComplementar* TDocumentoSped::EntrarInformacaoComplementar(
    std::unique_ptr<TInformacaoComplementar> informacao) {
  // The key is copied out before the move. Inside a single call the order of the arguments is not
  // fixed, and the pointer could already be empty when the text is read.
  const std::string chave = informacao->GetTXT_COMPL();
  return EntrarInformacaoComplementar(std::move(informacao), chave);
}

TInformacaoComplementar* TDocumentoSped::EntrarInformacaoComplementar(
    std::unique_ptr<TInformacaoComplementar> informacao, const std::string& chave) {
  // Set before the list decides, so the children that follow attach to this object even when its
  // text is a repeated one.
  informacaoAtual_ = informacao.get();
  const int antes = registrosC110_.Count();
  registrosC110_.AddObject(chave, informacao.get());
  // AddObject's outcome is seen in the count: unchanged means the list did not take the object,
  // and the vector keeps it alive for informacaoAtual_. Exactly one of the two ends up as owner.
  if (registrosC110_.Count() == antes) {  // the list ignored the repeated text
    informacaoDuplicada_ = true;
    informacoesRepetidas_.push_back(std::move(informacao));
  } else {
    informacao.release();  // the list owns it now
  }
  return informacaoAtual_;
}

void TDocumentoSped::LerC110(TReg* registro) {
  if (!eh(registro, "C110")) return;
  auto informacao = std::make_unique<TInformacaoComplementar>();
  informacao->SetCOD_INF(CampoTexto(registro, kC110_COD_INF));
  informacao->SetTXT_COMPL(CampoTexto(registro, kC110_TXT_COMPL));
  EntrarInformacaoComplementar(std::move(informacao));
}

// These headers carry just a code, while C110 brings its own text. The text is looked up by that
// code in the document's complementary information list; a code not found there still creates an
// object, with an empty text, and makes it current.
void TDocumentoSped::LerInformacaoCabecalho(TReg* registro) {
  int32_t indice;
  if (eh(registro, "C500"))
    indice = kC500_COD_INF;
  else if (eh(registro, "D100"))
    indice = d100::kCOD_INF;
  else if (eh(registro, "D500"))
    indice = kD500_COD_INF;
  else
    return;
  const std::string codigo = CampoTexto(registro, indice);
  const TReg* cadastro = registroDaLista(*GetInformacoesComplementares(), codigo);
  auto informacao = std::make_unique<TInformacaoComplementar>();
  informacao->SetCOD_INF(codigo);
  informacao->SetTXT_COMPL(cadastro ? CampoTexto(cadastro, k0450_TXT) : std::string());
  EntrarInformacaoComplementar(std::move(informacao));
}

void TDocumentoSped::LerFilhosInformacao(TReg* registro) {
  // C111 to C114 arriving before any C110 or header information have no parent and are dropped.
  if (!informacaoAtual_) return;
  if (eh(registro, "C111"))
    informacaoAtual_->AdicionarC111(registro);
  else if (eh(registro, "C112"))
    informacaoAtual_->AdicionarC112(registro);
  else if (eh(registro, "C113"))
    informacaoAtual_->AdicionarC113(registro);
  else if (eh(registro, "C114"))
    informacaoAtual_->AdicionarC114(registro);
}

void TDocumentoSped::LerFilhosItem(TReg* registro) {
  // The current item is the one created last by C170 or C510, or the one last matched by a C197.
  // With none, the register is ignored.
  if (!itemAtual_) return;
  if (eh(registro, "C173"))
    itemAtual_->AdicionarC173(registro);
  else if (eh(registro, "C175"))
    itemAtual_->AdicionarC175(registro);
}

void TDocumentoSped::LerC195(TReg* registro) {
  // Keeps the pointer only. The registers belong to the file and must outlive this list.
  if (eh(registro, "C195") || eh(registro, "D195")) observacoesLancamento_.push_back(registro);
}

void TDocumentoSped::ZerarPartilha(TReg* registro) {
  // The flag is false only after an accepted C101, so this acts on the first C197 that follows it.
  // Later ones find the flag true and leave the running sums alone.
  if (!eh(registro, "C197") || acumulaAjustesPartilha_) return;
  acumulaAjustesPartilha_ = true;
  SetVL_FCP_UF_DEST("0.00");
  SetVL_ICMS_UF_DEST("0.00");
  SetVL_ICMS_UF_REM("0.00");
}

void TDocumentoSped::LerAjustesDocumento(TReg* registro) {
  if (!eh(registro, "C197")) return;
  // When the sharing applies, any adjustment code is accepted. Otherwise the code must be one that
  // ExisteAjusteIcms recognizes, or the register is skipped.
  if (!PartilhaIcms() && !GetDadosDocumento().ExisteAjusteIcms(CampoTexto(registro, c197::kCOD_AJ))) return;
  // Items are filed under COD_ITEM by LerC170 and LerC510, so an adjustment finds its item only if
  // that item was read earlier. No match, or an item that is not a TItemSped, ends the method
  // before any amount changes.
  int indice = GetItens()->IndexOf(CampoTexto(registro, c197::kCOD_ITEM));
  if (indice < 0) return;
  auto* item = dynamic_cast<TItemSped*>(GetItens()->Objects(indice));
  if (!item) return;
  itemAtual_ = item;
  item->AdicionarC197(registro);
  // The base and the three rates are replaced by each accepted C197, so the last one stands.
  SetVL_BC_ICMS_DEST(CampoTexto(registro, c197::kVL_BC_ICMS_DEST));
  SetALIQ_ICMS_FCP(CampoTexto(registro, c197::kALIQ_ICMS_FCP));
  SetALIQ_INT_DEST(CampoTexto(registro, c197::kALIQ_INT_DEST));
  SetALIQ_INTEREST(CampoTexto(registro, c197::kALIQ_INTEREST));
  // The three amounts below are summed across adjustments: 10.50 already held plus 4.25 in this
  // register gives 14.75.
  SetVL_FCP_UF_DEST(valorParaTexto(GetVL_FCP_UF_DEST() + CampoDouble(registro, c197::kVL_FCP_DEST)));
  SetVL_ICMS_UF_DEST(valorParaTexto(GetVL_ICMS_UF_DEST() + CampoDouble(registro, c197::kVL_ICMS_DEST)));
  SetVL_ICMS_UF_REM(valorParaTexto(GetVL_ICMS_UF_REM() + CampoDouble(registro, c197::kVL_ICMS_REM)));
}

void TDocumentoSped::LerTransporte(TReg* registro) {
  if (!eh(registro, "D100")) return;
  TTransporte& transporte = *transporte_;
  transporte.SetModal(TTransporte::kModalDocumento);
  transporte.SetTP_CT_e(CampoTexto(registro, d100::kTP_CT_e));
  transporte.SetCHV_CTE_REF(CampoTexto(registro, d100::kCHV_CTE_REF));
  transporte.SetCOD_MUN_ORIG(CampoTexto(registro, d100::kCOD_MUN_ORIG));
  transporte.SetCOD_MUN_DEST(CampoTexto(registro, d100::kCOD_MUN_DEST));
  // MUN_ORIG stands in when COD_MUN_ORIG comes empty. The destination has no such second source.
  if (transporte.GetCOD_MUN_ORIG().empty()) transporte.SetCOD_MUN_ORIG(CampoTexto(registro, d100::kMUN_ORIG));
}

bool TDocumentoSped::PartilhaIcms() {
  // The period is compared as a year and month number: 201512 is below 201601 and gets no sharing,
  // 201601 does.
  if (GetDadosDocumento().GetPeriodo() < kInicioPartilha) return false;
  switch (GetCodigoEspecie()) {
    case 55: case 57: case 63: case 67: return true;
    default: return false;
  }
}

// A derived document can return its own kind of item here. LerItem dereferences the result at
// once, so it must not be null.
std::unique_ptr<TItemSped> TDocumentoSped::CriarItem() { return std::make_unique<TItemSped>(); }

// AcumularAjustePC calls this to choose the total an item's value goes to, and skips codes outside
// 1 to 36. Items that are not TItemSped fall back to the base rule.
int32_t TDocumentoSped::EnquadramentoPisCofins(TItem* item) {
  auto* sped = dynamic_cast<TItemSped*>(item);
  return sped ? sped->GetEnquadramentoPisCofins(false) : TDocumento::EnquadramentoPisCofins(item);
}

int32_t TDocumentoSped::TipoProdutoPisCofins(TItem* item) {
  auto* sped = dynamic_cast<TItemSped*>(item);
  return sped ? sped->GetTipoProdutoPisCofins() : TDocumento::TipoProdutoPisCofins(item);
}

void TDocumentoSped::LerItens(TReg* registro) {
  TDocumento::LerItens(registro);
  LerC510(registro);
}

// Keeps one ICMS-ST rate for the document while its C170 items agree on it. Two items at 18 with
// VL_ICMS of 100.00 and 50.00 lead to CalcularAliquota(150.00); a third at 12 makes two distinct
// rates, and ALIQ_ST becomes "0".
void TDocumentoSped::CalcularAliquotaSt(TReg* registro) {
  TIcmsST* icmsSt = GetIcmsST();
  auto zerar = [icmsSt] {
    if (icmsSt) icmsSt->SetALIQ_ST("0");
  };
  // Once two rates are known no single one can describe the document, so later items keep it at
  // zero and stop adding to the sum.
  if (aliquotasSt_.Count() >= 2) {
    zerar();
    return;
  }
  // Items without an ST rate add neither a rate nor their ICMS to the sum.
  if (!acima(CampoDecimal(registro, kItemC170.aliqSt))) return;
  valorIcmsItensSt_ += CampoDecimal(registro, kItemC170.vlIcms);
  aliquotasSt_.Add(chaveAliquota(CampoTexto(registro, kItemC170.aliqSt)));
  if (aliquotasSt_.Count() >= 2)
    zerar();
  else if (icmsSt)
    icmsSt->CalcularAliquota(valorIcmsItensSt_);
}

void TDocumentoSped::LerProdutoItemSped(TItemSped& item, const std::string& codigo) {
  TReg* produto = registroDaLista(*GetCodigosItem(), codigo);
  // A code missing from the product list leaves the item with its default product data; the item
  // itself is still created and filed.
  if (!produto) return;
  LerProdutoItem(&item, produto);
  item.SetCOD_ANT(CampoTexto(produto, p0200::kCOD_ANT));
  item.SetCOD_BARRA(CampoTexto(produto, p0200::kCOD_BARRA));
  item.SetCOD_GEN(CampoTexto(produto, p0200::kCOD_GEN));
  item.SetCOD_LIST(CampoTexto(produto, p0200::kCOD_LIST));
  item.SetTAB_PIS_COFINS(CampoTexto(produto, p0200::kTAB_PIS_COFINS));
  item.SetITE_TAB_PIS_COFINS(CampoTexto(produto, p0200::kITE_TAB_PIS_COFINS));
  // Nothing else in this part sets UNID_INV, so it is read only after LerProdutoItem has worked on
  // the item.
  if (const TReg* unidade = registroDaLista(*GetUnidades(), item.GetUNID_INV()))
    item.SetDescricaoUnidadeInventario(CampoTexto(unidade, k0190_DESCR));
}

void TDocumentoSped::LerUnidadeItem(TItemSped& item, const std::string& unidade) {
  const TReg* cadastro = registroDaLista(*GetUnidades(), unidade);
  if (!cadastro) return;
  item.SetDescricaoUnidade(CampoTexto(cadastro, k0190_DESCR));
  // An item already measured in its inventory unit needs no conversion, so FAT_CONV is left as it
  // was. With UNID "CX" and UNID_INV "UN", the factor is looked up under "CX". The comparison
  // needs the product data loaded first, as LerItem does.
  if (unidade == item.GetUNID_INV()) return;
  if (const TReg* conversao = registroDaLista(*GetFatoresConversao(), unidade)) {
    item.SetFAT_CONV(CampoTexto(conversao, k0220_FAT_CONV));
    item.SetCodigoBarraConversao(CampoTexto(conversao, k0220_COD_BARRA));
  }
}

std::unique_ptr<TItemSped> TDocumentoSped::LerItem(TReg* registro, const TPosicoesItem& p) {
  std::unique_ptr<TItemSped> novo = CriarItem();
  TItemSped& item = *novo;
  // A plain pointer to an object that novo still owns. The caller has to file the returned item in
  // GetItens(), or the cursor would outlive it.
  itemAtual_ = &item;
  SetItemCorrente(&item);
  const std::string codigo = CampoTexto(registro, p.codItem);
  LerProdutoItemSped(item, codigo);
  item.SetNUM_ITEM(CampoTexto(registro, p.numItem));
  // Uses the product's TIPO_ITEM together with the register's CFOP, so it must come after
  // LerProdutoItemSped.
  item.SetClassificacaoItem(std::to_string(
      ClassificarItem(lerInteiroMembro(item.GetTIPO_ITEM()), lerInteiroMembro(CampoTexto(registro, p.cfop)))));
  item.SetCOD_ITEM(codigo);
  item.SetQTD(CampoTexto(registro, p.qtd));
  item.SetVL_ITEM(CampoTexto(registro, p.vlItem));
  item.SetVL_DESC(CampoTexto(registro, p.vlDesc));
  item.SetCST_ICMS(CampoTexto(registro, p.cstIcms));
  item.SetVL_BC_ICMS(CampoTexto(registro, p.vlBcIcms));
  item.SetALIQ_ICMS(CampoTexto(registro, p.aliqIcms));
  item.SetVL_ICMS(CampoTexto(registro, p.vlIcms));
  item.SetVL_BC_ICMS_ST(CampoTexto(registro, p.vlBcIcmsSt));
  item.SetALIQ_ST(CampoTexto(registro, p.aliqSt));
  item.SetVL_ICMS_ST(CampoTexto(registro, p.vlIcmsSt));
  item.SetUNID(CampoTexto(registro, p.unid));
  LerUnidadeItem(item, item.GetUNID());
  item.SetCFOP(CampoTexto(registro, p.cfop));
  item.SetCOD_CTA(CampoTexto(registro, p.codCta));
  return novo;
}

void TDocumentoSped::LerC170(TReg* registro) {
  // With no products loaded, C170 registers are skipped entirely, including their part in the ST
  // rate and the IPI totals.
  if (!eh(registro, "C170") || GetCodigosItem()->Count() == 0) return;
  using namespace c170;
  CalcularAliquotaSt(registro);
  AcumularIpiItem(registro);
  std::unique_ptr<TItemSped> novo = LerItem(registro, kItemC170);
  TItemSped& item = *novo;
  // Copied because novo is moved away in the same call that uses the code as key.
  const std::string codigo = item.GetCOD_ITEM();
  item.SetIND_MOV(CampoTexto(registro, kIND_MOV));
  item.SetCST_PIS(CampoTexto(registro, kCST_PIS));
  if (TReg* combustivel = registroDaLista(*GetCodigosCombustivel(), codigo))
    item.SetCOD_COMB(CampoTexto(combustivel, k0206_COD_COMB));
  item.SetDESCR_COMPL(CampoTexto(registro, kDESCR_COMPL));
  item.SetCOD_NAT(CampoTexto(registro, kCOD_NAT, kLarguraCOD_NAT));
  item.SetIND_APUR(CampoTexto(registro, kIND_APUR));
  item.SetCST_IPI(CampoTexto(registro, kCST_IPI));
  item.SetCOD_ENQ(CampoTexto(registro, kCOD_ENQ));
  item.SetVL_BC_IPI(CampoTexto(registro, kVL_BC_IPI));
  item.SetALIQ_IPI(CampoTexto(registro, kALIQ_IPI));
  item.SetVL_IPI(CampoTexto(registro, kVL_IPI));
  const std::string enquadramento = CampoTexto(registro, kENQ_PIS_COFINS);
  const std::string tipoProduto = CampoTexto(registro, kTIP_PROD_PIS_COFINS);
  item.SetENQ_PIS_COFINS(enquadramento);
  item.SetEnquadramentoPisCofins(enquadramento);
  item.SetTipoProdutoPisCofins(tipoProduto);
  // Tested after the framing code has been set from this register. A result of 0 replaces the two
  // PIS/COFINS table values that LerItem brought from the product.
  if (item.GetEnquadramentoPisCofins(true) == 0) {
    item.SetTAB_PIS_COFINS("0");
    item.SetITE_TAB_PIS_COFINS("");
  }
  item.SetEnquadramentoPisCofinsCopia(enquadramento);
  item.SetTipoProdutoPisCofinsCopia(tipoProduto);
  item.SetVL_ABAT_NT(CampoTexto(registro, kVL_ABAT_NT));
  item.SetVLR_ICMS_INCID_NAO_CRED(CampoTexto(registro, kVLR_ICMS_INCID_NAO_CRED));
  // Ownership goes to the list, but the object stays where it is, so item remains usable for the
  // two steps below as long as the list keeps it.
  adicionarPossuido(*GetItens(), codigo, std::move(novo));
  AcumularServicoItem(&item);
  // The running total is stored as text at each item: 10.50 plus 2.25 is written as 12.750 with
  // six spaces in front.
  SetTotalDescontoItens(formatarDozeTres(GetTotalDescontoItens() + item.GetVL_DESC()));
}

// Shares LerItem with C170 but takes no part in the ST rate, the IPI and service accumulation or
// the discount total. IND_MOV is fixed at "0" instead of being read from the register.
void TDocumentoSped::LerC510(TReg* registro) {
  if (!eh(registro, "C510") || GetCodigosItem()->Count() == 0) return;
  std::unique_ptr<TItemSped> novo = LerItem(registro, kItemC510);
  novo->SetIND_MOV("0");
  novo->SetIND_REC(CampoTexto(registro, kC510_IND_REC));
  const std::string codigo = novo->GetCOD_ITEM();
  adicionarPossuido(*GetItens(), codigo, std::move(novo));
}
