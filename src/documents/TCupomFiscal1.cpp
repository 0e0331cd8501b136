/*
 * Sorts the day's totals into a coupon's amounts by their code, nets them into a document value,
 * and gathers the items and cancelled numbers of SPED sales.
 */
#include "TCupomFiscal1.h"

#include "TItemSped1.h"

bool TCupomFiscal::DefinirTotalizadorFixo(const std::string& codigo, double valor) {
  const std::string texto = valorParaTexto(valor);
  const std::string c = converterMaiusculas(codigo);
  // The code only selects a setter; an unknown one leaves the pointer null, and no total is
  // touched. Codes match in either case, so "can-t" sets TotalCanT.
  void (TCupomFiscal::*definir)(const std::string&) = nullptr;
  if (c == "OPNF") definir = &TCupomFiscal::SetTotalOPNF;
  else if (c == "DT") definir = &TCupomFiscal::SetTotalDT;
  else if (c == "DS") definir = &TCupomFiscal::SetTotalDS;
  else if (c == "DO") definir = &TCupomFiscal::SetTotalDO;
  else if (c == "AT") definir = &TCupomFiscal::SetTotalAT;
  else if (c == "AS") definir = &TCupomFiscal::SetTotalAS;
  else if (c == "AO") definir = &TCupomFiscal::SetTotalAO;
  else if (c == "CAN-T") definir = &TCupomFiscal::SetTotalCanT;
  else if (c == "CAN-S") definir = &TCupomFiscal::SetTotalCanS;
  else if (c == "CAN-O") definir = &TCupomFiscal::SetTotalCanO;
  else if (c == "IOF") definir = &TCupomFiscal::SetTotalIOF;
  if (!definir) return false;
  (this->*definir)(texto);
  return true;
}

double TCupomFiscal::ValorLiquido() const {
  // A gross sale of 100 with 5 of additions, 10 of discounts and 20 of cancellations gives 75.
  return GetValorVendaBruta() + GetTotalAT() + GetTotalAS() + GetTotalAO() - GetTotalDT() - GetTotalDS() -
         GetTotalDO() - GetTotalCanT() - GetTotalCanS() - GetTotalCanO();
}

TGrupoItens::TGrupoItens() { itens_.SetOwnsObjects(true); }

TGrupoItens::~TGrupoItens() = default;

TItemSaidaSped* TGrupoItens::AdicionarItem(std::unique_ptr<TItemSaidaSped> item) {
  // The key is copied out first, because the item is given away in the next call.
  const std::string chave = item->GetCOD_ITEM();
  return adicionarPossuido(itens_, chave, std::move(item));
}

void TResumoDiario::AdicionarCancelado(const std::string& numero) {
  const std::string atual = GetNUM_DOC_CANC();
  // "12" followed by "15" gives "12,15"; the first number takes no comma.
  SetNUM_DOC_CANC(atual.empty() ? numero : atual + "," + numero);
}
