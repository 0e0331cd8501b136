// The document's item registers: the C170 reader of documents without SPED,
// the item class from CFOP and product type, service items among the goods,
// the IPI book values and the ICMS groups by rate.
#include <cmath>

#include "PosicoesRegistros1.h"
#include "TDocumento1.h"
#include "UtilitariosFiscais1.h"

namespace {

// The class given to an item and the product type read from its register are separate codes that
// happen to share the value 9; changing one must not change the other.
constexpr int16_t kClasseServico = 9;
constexpr int32_t kTipoItemServico = 9;
constexpr uint32_t kOpcaoClassePeloTipo = 2;
constexpr int32_t kCstDiferimento = 51;
constexpr int32_t kOrigemEstrangeiraImportacao = 1;
constexpr double kAliquotaDiferimento19 = 19.0;
constexpr double kDiferimento19 = 0.3684;
constexpr double kDiferimentoOutras = 0.3333;


bool entre(int32_t v, int32_t de, int32_t ate) { return v >= de && v <= ate; }
bool umDe(int32_t v, std::initializer_list<int32_t> valores) {
  for (int32_t x : valores)
    if (v == x) return true;
  return false;
}

}  // namespace

void TDocumento::LerItens(TReg* registro) { LerC170(registro); }

void TDocumento::LerC170(TReg* registro) {
  // A C170 is ignored as a whole, IPI included, while the product list is empty.
  if (registro->GetCodigoRegistro() != "C170" || GetCodigosItem()->Count() == 0) return;
  AcumularIpiItem(registro);
  auto novo = std::make_unique<TItemNormal>();
  TItemNormal* item = novo.get();
  // itemCorrente_ only observes the item; ownership passes to itens_ further down.
  itemCorrente_ = item;
  item->SetNUM_ITEM(CampoTexto(registro, posC170::kNUM_ITEM));
  std::string codigo = CampoTexto(registro, posC170::kCOD_ITEM);
  int indice = GetCodigosItem()->IndexOf(codigo);
  // The product is read before the class is chosen because TIPO_ITEM comes from it. For a code
  // that is not in the product list the item keeps its initial type.
  if (indice >= 0) LerProdutoItem(item, static_cast<TReg*>(GetCodigosItem()->Objects(indice)));
  int16_t classe = ClassificarItem(lerInteiroMembro(item->GetTIPO_ITEM()),
                                   lerInteiroMembro(CampoTexto(registro, posC170::kCFOP)));
  item->SetClassificacaoItem(std::to_string(classe));
  item->SetCOD_ITEM(codigo);
  item->SetQTD(CampoTexto(registro, posC170::kQTD));
  item->SetVL_ITEM(CampoTexto(registro, posC170::kVL_ITEM));
  item->SetVL_DESC(CampoTexto(registro, posC170::kVL_DESC));
  item->SetIND_MOV(CampoTexto(registro, posC170::kIND_MOV));
  item->SetCST_ICMS(CampoTexto(registro, posC170::kCST_ICMS));
  item->SetVL_BC_ICMS(CampoTexto(registro, posC170::kVL_BC_ICMS));
  item->SetALIQ_ICMS(CampoTexto(registro, posC170::kALIQ_ICMS));
  item->SetVL_BC_ICMS_ST(CampoTexto(registro, posC170::kVL_BC_ICMS_ST));
  item->SetALIQ_ST(CampoTexto(registro, posC170::kALIQ_ST));
  item->SetVL_ICMS_ST(CampoTexto(registro, posC170::kVL_ICMS_ST));
  item->SetCST_PIS(CampoTexto(registro, posC170::kCST_PIS));
  item->SetENQ_PIS_COFINS(CampoTexto(registro, posC170::kENQ_PIS_COFINS));
  item->SetTIP_PROD_PIS_COFINS(CampoTexto(registro, posC170::kTIP_PROD_PIS_COFINS));
  item->SetPercentualAdicional("0.00");
  item->SetAliquotaIcmsProduto("0.00");
  item->SetValorAdicional("0.00");
  item->SetDescricaoAdicional("");
  item->SetTextoAdicional("");
  item->SetCodigoAdicional("");
  item->SetIndicadorAdicional("");
  item->SetECF_MOD_DOC(CampoTexto(registro, posC170::kECF_MOD_DOC));
  item->SetCST_PREP(CampoTexto(registro, posC170::kCST_PREP));
  adicionarPossuido(itens_, item->GetCOD_ITEM(), std::move(novo));
  AcumularServicoItem(item);
  SetTotalDescontoItens(formatarSeisCasas(GetTotalDescontoItens() + item->GetVL_DESC()));
}

void TDocumento::LerProdutoItem(TItem* item, TReg* produto) {
  item->SetUNID_INV(CampoTexto(produto, pos0200::kUNID_INV));
  item->SetDESCR_ITEM(CampoTexto(produto, pos0200::kDESCR_ITEM));
  item->SetCOD_NCM(CampoTexto(produto, pos0200::kCOD_NCM));
  item->SetAliquotaIcmsProduto(CampoTexto(produto, pos0200::kALIQ_ICMS));
  item->SetTIPO_ITEM(CampoTexto(produto, pos0200::kTIPO_ITEM));
}

// Settles the class in order of priority: option 2 returns the product type unchanged, a service
// product wins over its CFOP, and only then does the CFOP decide. 1101 gives 1, 5101 gives 4 and
// 1102, which is in no list, gives 0.
int16_t TDocumento::ClassificarItem(int32_t tipoItem, int32_t cfop) {
  if (GetDadosDocumento().GetOpcaoInterligacao() == kOpcaoClassePeloTipo)
    return static_cast<int16_t>(tipoItem);
  if (tipoItem == kTipoItemServico) return kClasseServico;
  // Covers a zero or short CFOP, so the substring below always starts from at least four digits
  // and holds the three that follow the first: 1551 gives 551.
  if (cfop <= 999) return 0;
  int32_t l = lerInteiroMembro(std::to_string(cfop).substr(1, 3));
  // These endings mean the same class on both sides, so they are tested before the split at 5000:
  // 1551 and 5551 both give 8.
  if (entre(l, 551, 555)) return 8;
  if (entre(l, 556, 557)) return 7;
  if (l == 920 || l == 921) return 2;
  // From here the same ending can differ by direction: 1653 gives 7 while 5653 gives 4, and 1406
  // gives 8 while 5406 falls to 0.
  if (cfop < 5000) {
    if (umDe(l, {101, 111, 116, 120, 122, 151, 401, 408, 901, 902, 651, 658, 660, 924})) return 1;
    if (entre(l, 300, 399) || umDe(l, {931, 932, 933})) return kClasseServico;
    if (l == 406) return 8;
    if (l == 407 || l == 653) return 7;
    return 0;
  }
  if (umDe(l, {101, 103, 105, 109, 111, 113, 116, 118, 122, 151, 155, 401, 402, 501, 651, 652, 653, 658})) return 4;
  if (umDe(l, {901, 902, 903, 201, 208, 410, 660})) return 1;
  if (entre(l, 300, 399) || umDe(l, {932, 933})) return kClasseServico;
  if (l == 412) return 8;
  if (l == 413) return 7;
  return 0;
}

// Keeps one service per item code. The first item of a code creates the service and adds all of it
// to the document's ISS; later ones enlarge the service and add only their own net value.
void TDocumento::AcumularServicoItem(TItem* item) {
  if (item->GetClassificacaoItem() != kClasseServico) return;
  int indiceProduto = GetCodigosItem()->IndexOf(item->GetCOD_ITEM());
  TReg* produto = indiceProduto >= 0 ? static_cast<TReg*>(GetCodigosItem()->Objects(indiceProduto)) : nullptr;
  double liquido = item->GetVL_ITEM() - item->GetVL_DESC();
  int indice = itensServico_.IndexOf(item->GetCOD_ITEM());
  if (indice < 0) {
    auto servico = std::make_unique<TItemServ>();
    if (produto) servico->SetDESCR_ITEM(CampoTexto(produto, pos0200::kDESCR_ITEM));
    servico->SetVL_ITEM(formatarDuasCasas(item->GetVL_ITEM()));
    servico->SetVL_DESC(formatarDuasCasas(item->GetVL_DESC()));
    if (produto) servico->SetALIQ_ISS(CampoTexto(produto, pos0200::kALIQ_ISS));
    servico->SetVL_BC_ISS(formatarDuasCasas(liquido));
    std::string cst = "00";
    // A rate that counts as zero leaves the service without base and with CST 90 instead of 00;
    // the ISS computed next is then zero too.
    if (abaixo(servico->GetALIQ_ISS())) {
      servico->SetVL_BC_ISS("0.00");
      cst = "90";
    }
    servico->SetVL_ISS(formatarDuasCasas(servico->GetVL_BC_ISS() * servico->GetALIQ_ISS() / 100.0));
    if (produto) servico->SetCOD_ATIV(CampoTexto(produto, pos0200::kCOD_ATIV_SERV));
    servico->SetCST_ISS(cst);
    servico->SetCOD_ITEM(item->GetCOD_ITEM());
    const std::string chave = servico->GetCOD_ITEM();  // before the object moves into the list
    TItemServ* guardado = adicionarPossuido(itensServico_, chave, std::move(servico));
    // A service that the list did not keep comes back null and adds nothing to the document's ISS.
    if (guardado) AcumularIssServico(*guardado);
    return;
  }
  TItemServ& servico = *static_cast<TItemServ*>(itensServico_.Objects(indice));
  servico.SetVL_ITEM(formatarDuasCasas(servico.GetVL_ITEM() + item->GetVL_ITEM()));
  servico.SetVL_DESC(formatarDuasCasas(servico.GetVL_DESC() + item->GetVL_DESC()));
  servico.SetVL_BC_ISS(formatarDuasCasas(servico.GetVL_BC_ISS() + liquido));
  double aliquota = servico.GetALIQ_ISS();
  // Without a rate the base goes back to zero and the document's ISS is left as it was.
  if (abaixo(aliquota)) {
    servico.SetVL_BC_ISS("0.00");
    return;
  }
  // The service's ISS is recomputed from its whole base, while iss_ receives just this item's
  // share. At 5%, 100.00 followed by 50.00 gives a service base of 150.00 and ISS of 7.50, of
  // which 2.50 is added to iss_ here.
  servico.SetVL_ISS(formatarDuasCasas(servico.GetVL_BC_ISS() * aliquota / 100.0));
  iss_->SetVL_BC_ISS(formatarDuasCasas(iss_->GetVL_BC_ISS() + liquido));
  iss_->SetVL_ISS(formatarDuasCasas(iss_->GetVL_ISS() + liquido * aliquota / 100.0));
  iss_->SetVL_ISENT_OUT(formatarDuasCasas(GetVL_DOC() - iss_->GetVL_BC_ISS()));
}

// Base and tax are summed, but the rate is replaced, so the document shows the rate of the last
// service code added. The exempt/other part is whatever VL_DOC, as it stands at this moment,
// leaves above the base.
void TDocumento::AcumularIssServico(const TItemServ& servico) {
  iss_->SetVL_BC_ISS(formatarDuasCasas(iss_->GetVL_BC_ISS() + servico.GetVL_BC_ISS()));
  iss_->SetALIQ_ISS(formatarDuasCasas(servico.GetALIQ_ISS()));
  iss_->SetVL_ISS(formatarDuasCasas(iss_->GetVL_ISS() + servico.GetVL_ISS()));
  iss_->SetVL_ISENT_OUT(formatarDuasCasas(GetVL_DOC() - iss_->GetVL_BC_ISS()));
}

void TDocumento::AcumularIpiItem(TReg* registro) {
  int32_t cst = 0;
  if (!lerInteiro32(CampoTexto(registro, posC170::kCST_IPI), cst)) return;  // no CST, no IPI
  TIpi& ipi = *ipi_;
  // The exempt and other columns are filled only for a company flagged for IPI; the ICMS-ST total,
  // the IPI base and the tax are summed for any company.
  bool contribuinte = GetDadosDocumento().GetEmpresaIpi();
  double icmsSt = CampoDecimal(registro, posC170::kVL_ICMS_ST);
  if (contribuinte) ipi.SetValorIsentas(formatarSeisCasas(ipi.GetValorIsentas() + icmsSt));
  ipi.SetVL_ICMS_ST(formatarSeisCasas(ipi.GetVL_ICMS_ST() + icmsSt));
  if (cst == 0 || cst == 50) {
    ipi.SetVL_BC_IPI(formatarSeisCasas(ipi.GetVL_BC_IPI() + CampoDecimal(registro, posC170::kVL_BC_IPI)));
    // The rate is rewritten by each taxed item, so the count must be checked after it: once
    // aliquotasIpi_ holds more than one rate, as with 5 and then 10, the document's rate becomes
    // 0.
    ipi.SetALIQ_IPI(formatarSeisCasas(CampoDecimal(registro, posC170::kALIQ_IPI)));
    aliquotasIpi_.Add(chaveAliquota(ipi.GetALIQ_IPI()));
    if (aliquotasIpi_.Count() > 1) ipi.SetALIQ_IPI("0");
    ipi.SetVL_IPI(formatarSeisCasas(ipi.GetVL_IPI() + CampoDecimal(registro, posC170::kVL_IPI)));
    return;
  }
  if (!contribuinte) return;
  double liquido = CampoDecimal(registro, posC170::kVL_ITEM) - CampoDecimal(registro, posC170::kVL_DESC);
  // Untaxed items go in by net value: CST 1 to 4 and 52 to 54 to the other column, the rest, such
  // as 5 or 55, to the exempt one.
  if (entre(cst, 1, 4) || entre(cst, 52, 54))
    ipi.SetValorOutras(formatarSeisCasas(ipi.GetValorOutras() + liquido));
  else
    ipi.SetValorIsentas(formatarSeisCasas(ipi.GetValorIsentas() + liquido));
}

// Works on the sums left by AcumularIpiItem, so it has to run after the items. It adjusts those
// sums in place, and a second run would adjust them again.
void TDocumento::CalcularIpi() {
  TIpi& ipi = *ipi_;
  double total = ipi.GetVL_IPI() + ipi.GetValorOutras();
  if (abaixo(total)) {
    ipi.SetValorIsentas("0.00");
    return;
  }
  if (acima(ipi.GetValorOutras())) {
    // With other values present, the exempt column keeps only the ICMS-ST and the rest moves over:
    // other 100, exempt 30 and ST 10 become other 120 and exempt 10. The first assignment needs
    // the old exempt value, so the order matters.
    ipi.SetValorOutras(formatarSeisCasas(ipi.GetValorOutras() + ipi.GetValorIsentas() - ipi.GetVL_ICMS_ST()));
    ipi.SetValorIsentas(formatarSeisCasas(ipi.GetVL_ICMS_ST()));
  }
  total += ipi.GetValorIsentas();
  if (abaixo(ipi.GetValorIsentas())) return;
  // Other expenses join the exempt column only when they close the gap to the document: a total of
  // 90 plus 10 of expenses against a VL_DOC of 100.
  if (acima(GetVL_OUT_DA()) && abaixo(std::abs(GetVL_OUT_DA() + total - GetVL_DOC())))
    ipi.SetValorIsentas(formatarSeisCasas(ipi.GetValorIsentas() + GetVL_OUT_DA()));
  if (!abaixo(GetVL_FRT())) {
    total = ipi.GetVL_BC_IPI() - GetVL_FRT() + total;
    if (abaixo(std::abs(total - GetVL_DOC())))
      ipi.SetValorIsentas(formatarSeisCasas(ipi.GetValorIsentas() - GetVL_FRT()));
  }
}

// Groups the item's ICMS by rate. The register code is not checked here, so the caller must pass a
// C170. One positive amount among rate, base and tax is enough for the item to count.
void TDocumento::LerDetalheIcms(TReg* registro) {
  double aliquota = CampoDecimal(registro, posC170::kALIQ_ICMS);
  double base = CampoDecimal(registro, posC170::kVL_BC_ICMS);
  double icms = CampoDecimal(registro, posC170::kVL_ICMS);
  if (!acima(aliquota) && !acima(base) && !acima(icms)) return;
  double diferimento = PercentualDiferimento(registro);
  TDetIcms* grupo = ObterDetalheIcms(CampoTexto(registro, posC170::kALIQ_ICMS));
  grupo->SetALIQ_ICMS(aliquota);
  // An existing group only grows: its deferral share stays the one of the item that opened it, and
  // the number of rates is unchanged, so the document's rate needs no update.
  if (GetDetalheIcmsEncontrado()) {
    grupo->SetVL_BC_ICMS(valorParaTexto(base + grupo->GetVL_BC_ICMS()));
    grupo->SetVL_ICMS(valorParaTexto(icms + grupo->GetVL_ICMS()));
    return;
  }
  grupo->SetPercentualDiferimento(valorParaTexto(diferimento));
  grupo->SetVL_BC_ICMS(valorParaTexto(base));
  grupo->SetVL_ICMS(CampoTexto(registro, posC170::kVL_ICMS));
  AtualizarAliquotaIcms();
}

// Finds or creates the group of a rate and reports which through DetalheIcmsEncontrado. The flag
// belongs to the latest call, so it must be read before another one.
TDetIcms* TDocumento::ObterDetalheIcms(const std::string& aliquota) {
  std::string chave = chaveAliquota(aliquota);
  SetDetalheIcmsEncontrado(false);
  int indice = detalhesIcms_.IndexOf(chave);
  if (indice >= 0) {
    SetDetalheIcmsEncontrado(true);
    return static_cast<TDetIcms*>(detalhesIcms_.Objects(indice));
  }
  return adicionarPossuido(detalhesIcms_, chave, std::make_unique<TDetIcms>());
}

// The document has a rate of its own only with exactly one group; none or several give 0.00.
void TDocumento::AtualizarAliquotaIcms() {
  if (detalhesIcms_.Count() == 1)
    SetAliquotaIcms(formatarDuasCasas(static_cast<TDetIcms*>(detalhesIcms_.Objects(0))->GetALIQ_ICMS()));
  else
    SetAliquotaIcms("0.00");
}

// Gives a share, not a percentage. CST 051 at 19% gives 0.3684 and at another rate 0.3333; 151
// gives 0 because of its origin digit, and so does a participant in RS.
double TDocumento::PercentualDiferimento(TReg* registro) const {
  if (participante_ && CampoTexto(participante_, pos0150::kUF) == "RS") return 0.0;
  std::string cst = CampoTexto(registro, posC170::kCST_ICMS);
  // Only a three-digit CST carries an origin digit; a shorter one counts as origin 0.
  int32_t origem = cst.size() == 3 ? lerInteiroMembro(cst.substr(0, 1)) : 0;
  if (removerOrigemCst(lerInteiroMembro(cst)) != kCstDiferimento) return 0.0;
  if (origem == kOrigemEstrangeiraImportacao) return 0.0;
  return abaixo(std::abs(CampoDecimal(registro, posC170::kALIQ_ICMS) - kAliquotaDiferimento19))
             ? kDiferimento19
             : kDiferimentoOutras;
}

// Summed from the groups at each call, so it follows later additions and gives 0 when there are
// none.
double TDocumento::GetTotalBaseIcmsDetalhes() const {
  double total = 0.0;
  for (int i = 0; i < detalhesIcms_.Count(); ++i)
    total += static_cast<TDetIcms*>(detalhesIcms_.Objects(i))->GetVL_BC_ICMS();
  return total;
}

double TDocumento::GetTotalIcmsDetalhes() const {
  double total = 0.0;
  for (int i = 0; i < detalhesIcms_.Count(); ++i)
    total += static_cast<TDetIcms*>(detalhesIcms_.Objects(i))->GetVL_ICMS();
  return total;
}
