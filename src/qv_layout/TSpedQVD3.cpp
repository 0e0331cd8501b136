// The family's block D registers after the transport documents: extension
// layouts, levels and the D400 and D530 rules.
#include "TSpedQVD3.h"

#include "Numeros1.h"

namespace {

// The fields a cancelled daily summary may still carry.
bool permitidoCanceladoD400(const std::string& nome) {
  for (const char* n : {"REG", "SUB", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "IDE_QV", "HIST_IDE", "DT_DOC", "CFOP"})
    if (nome == n) return true;
  return false;
}

}  // namespace

// D300 and its children.

TSpedQVD300::TSpedQVD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0460)
    : TIcmsD300(kLeiaute, linha, periodo, numeroLinha, {referencias0460}) {}

// D350 and its children.

TSpedQVD350::TSpedQVD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD350(kLeiaute, linha, periodo, numeroLinha, {}) {}

// D400 and its children.

TSpedQVD400::TSpedQVD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcmsD400(kLeiaute, linha, periodo, numeroLinha, {referencias0150}) {}

void TSpedQVD400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // Read as a number here: "2" counts as much as "02".
  const std::string descricao = DescricaoSituacaoCancelada(lerInteiro32Def(GetCOD_SIT(), 0));
  if (descricao.empty()) return;
  for (int32_t i = 0; i < GetQuantidadeCamposLista(); ++i) {
    TCampo* campo = GetCampo(i);
    if (permitidoCanceladoD400(campo->GetNome()) || campo->GetValorFormatado().empty()) continue;
    AdicionarErro(mensagens, "Não deve conter informações se o código de situação igual a '" + descricao + "'.",
                  campo);
    campo->SetErro(true);
  }
}

// D500 and its children.

TSpedQVD500::TSpedQVD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150, TStringList* referencias0450)
    : TIcmsD500(kLeiaute, linha, periodo, numeroLinha, {referencias0150, referencias0450}) {}

TSpedQVD530::TSpedQVD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD530(kLeiaute, linha, periodo, numeroLinha, {}) {}

void TSpedQVD530::Validar(TListaMensagens& mensagens) {
  TIcmsD530::Validar(mensagens);
  TCampo* inicio = GetCampo(kDT_INI_SERV);
  TCampo* fim = GetCampo(kDT_FIN_SERV);
  // An empty or invalid end reads lower than any date, so a lone start is reported.
  if (inicio->GetValorInteiro() <= fim->GetValorInteiro()) return;
  AdicionarErro(mensagens,
                "O campo '" + inicio->GetRotulo() + "' deve possuir data menor ou igual ao campo '" + fim->GetRotulo() +
                    "'.",
                fim);
  inicio->SetErro(true);
  fim->SetErro(true);
}
