// After the walk: the header's freight, insurance and other expenses spread
// over the items, and the items' values totalled by PIS/COFINS classification.
#include "TDocumento1.h"

namespace {

// The codes whose totals the base rule fills; the purchase and sales rules add theirs.
bool totalDaRegraBase(int32_t codigo) {
  switch (codigo) {
    case 1: case 2: case 3: case 4: case 5: case 10: case 11: case 12: case 13: case 16: case 21: case 22:
    case 23: case 24: case 25: case 26: case 28: case 29: case 32: case 33: case 34: case 35: case 36:
      return true;
    default:
      return false;
  }
}

constexpr int32_t kEnquadramentoSemIcmsSt = 32;
constexpr int32_t kTipoProdutoNenhum = 99;

}  // namespace

void TDocumento::ConcluirLeitura() {
  RatearDespesas();
  AcumularAjustesPC();
}

void TDocumento::RatearDespesas() {
  double outras = GetVL_OUT_DA(), frete = GetVL_FRT(), seguro = GetVL_SEG(), mercadorias = GetVL_MERC();
  bool semDespesas = abaixo(outras) && abaixo(frete) && abaixo(seguro);
  if (semDespesas || abaixo(mercadorias) || itens_.Count() == 0) return;
  // Each share is of the whole expense; the running values keep what is left.
  const double totalOutras = outras, totalFrete = frete, totalSeguro = seguro;
  TItem* ultimo = nullptr;
  for (int i = 0; i < itens_.Count(); ++i) {
    TItem* item = static_cast<TItem*>(itens_.Objects(i));
    itemCorrente_ = ultimo = item;
    double parte = item->GetVL_ITEM() / mercadorias;
    double parteOutras = parte * totalOutras, parteFrete = parte * totalFrete, parteSeguro = parte * totalSeguro;
    item->SetValorOutrasDespesas(formatarDouble(parteOutras, 2));
    item->SetValorFrete(formatarDouble(parteFrete, 2));
    item->SetValorSeguro(formatarDouble(parteSeguro, 2));
    outras -= parteOutras;
    frete -= parteFrete;
    seguro -= parteSeguro;
  }
  // What the items' exact shares did not cover (items summing below VL_MERC).
  if (acima(outras)) ultimo->SetValorOutrasDespesas(formatarDuasCasas(ultimo->GetValorOutrasDespesas() + outras));
  if (acima(frete)) ultimo->SetValorFrete(formatarDuasCasas(ultimo->GetValorFrete() + frete));
  if (acima(seguro)) ultimo->SetValorSeguro(formatarDuasCasas(ultimo->GetValorSeguro() + seguro));
}

void TDocumento::AcumularAjustesPC() {
  for (int i = 0; i < itens_.Count(); ++i) {
    TItem* item = static_cast<TItem*>(itens_.Objects(i));
    itemCorrente_ = item;
    AcumularAjustePC(item);
  }
}

void TDocumento::AcumularAjustePC(TItem* item) {
  int32_t codigo = EnquadramentoPisCofins(item);
  if (codigo < 1 || codigo > 36) return;
  RegistrarTipoProdutoPC(codigo, TipoProdutoPisCofins(item));
  double valor = item->GetVL_ITEM() - item->GetVL_DESC() + item->GetValorOutrasDespesas() + item->GetValorFrete();
  if (codigo != kEnquadramentoSemIcmsSt) valor += item->GetVL_ICMS_ST();
  if (totalDaRegraBase(codigo)) ajustePC_->AcumularEnquadramento(codigo, valor);
}

int32_t TDocumento::EnquadramentoPisCofins(TItem* item) {
  auto* normal = dynamic_cast<TItemNormal*>(item);
  return normal ? normal->GetENQ_PIS_COFINS(false) : 0;
}

int32_t TDocumento::TipoProdutoPisCofins(TItem* item) {
  auto* normal = dynamic_cast<TItemNormal*>(item);
  return normal ? normal->GetTIP_PROD_PIS_COFINS() : 0;
}

void TDocumento::RegistrarTipoProdutoPC(int32_t codigo, int32_t tipoProduto) {
  if (codigo == 0 || tipoProduto == kTipoProdutoNenhum) return;
  if (codigo >= 5 && codigo <= 8) ajustePC_->SetTipoProdutoEnq05a08(std::to_string(tipoProduto));
  if (codigo == 16 || (codigo >= 19 && codigo <= 23))
    ajustePC_->SetTipoProdutoEnq16a23(std::to_string(tipoProduto - 2));
}
