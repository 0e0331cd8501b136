// The family's block-A registers: layouts, reference lists and the invoice's own rules.
#include "TSpedQVA1.h"

#include "Numeros1.h"

namespace {

// The operation indicator of an invoice whose IND_OPER is no number: neither entry nor exit.
constexpr int32_t kIndicadorNenhum = 2;

}  // namespace

// A100.

TSpedQVA100::TSpedQVA100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TRegistroLeiaute(linha, periodo, numeroLinha, referencias0150) {
  SetTipoRegistro(kTipoDocumento);
  SetIND_OPER(GetIND_OPER());
}

int32_t TSpedQVA100::GetIND_OPER() { return lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), kIndicadorNenhum); }

void TSpedQVA100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* emissao = GetCampo(kDT_DOC);
  TCampo* execucao = GetCampo(kDT_EXE_SERV);
  ValidarDataPosterior(emissao, execucao, mensagens);
  ValidarDatasNoPeriodo(emissao, execucao, mensagens);
  ValidarDataFimPeriodo(emissao, mensagens);
  ValidarDataFimPeriodo(execucao, mensagens);

  // A retention under the complementary law needs the retained ISS amount.
  TCampo* retencao = GetCampo(kRET_ART_LC_116_03);
  TCampo* issRetido = GetCampo(kVL_ISS_RET);
  if (issRetido->GetValorDouble() < kToleranciaValor && retencao->GetValor() == "1") {
    AdicionarErro(mensagens,
                  "No campo " + retencao->GetRotulo() + " foi informado valor " + retencao->GetValor() +
                      " ,sendo que não foi informado valor no campo " + issRetido->GetRotulo() + ".",
                  retencao);
    retencao->SetErro(true);
  }
}

// A170.

TSpedQVA170::TSpedQVA170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                         TStringList*, TStringList*)
    : TRegistroLeiaute(linha, periodo, numeroLinha, referencias0200) {
  SetTipoRegistro(kTipoItem);
}
