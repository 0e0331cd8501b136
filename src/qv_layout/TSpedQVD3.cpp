// The family's block D registers after the transport documents: extension
// layouts, levels and the D400 and D530 rules.
#include "TSpedQVD3.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// Levels of this layout: one below the EFD ones, the headers under 0000.
constexpr uint8_t kNivelCabecalho = 2;
constexpr uint8_t kNivelFilho = 3;
constexpr uint8_t kNivelNeto = 4;
constexpr uint8_t kNivelBisneto = 5;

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
    : TIcmsD300(linha, periodo, numeroLinha, referencias0460) {
  SetNivel(kNivelCabecalho);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasD300, std::size(kExtrasD300), linha);
}

TSpedQVD301::TSpedQVD301(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD301(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

TSpedQVD310::TSpedQVD310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD310(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

// D350 and its children.

TSpedQVD350::TSpedQVD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD350(linha, periodo, numeroLinha) {
  SetNivel(kNivelCabecalho);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasD350, std::size(kExtrasD350), linha);
}

TSpedQVD355::TSpedQVD355(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD355(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

TSpedQVD365::TSpedQVD365(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD365(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVD370::TSpedQVD370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD370(linha, periodo, numeroLinha) {
  SetNivel(kNivelBisneto);
}

// D400 and its children.

TSpedQVD400::TSpedQVD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcmsD400(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelCabecalho);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasD400, std::size(kExtrasD400), linha);
}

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

TSpedQVD410::TSpedQVD410(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD410(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

TSpedQVD411::TSpedQVD411(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD411(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

// D500 and its children.

TSpedQVD500::TSpedQVD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150, TStringList* referencias0450)
    : TIcmsD500(linha, periodo, numeroLinha, referencias0150, referencias0450) {
  SetNivel(kNivelCabecalho);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasD500, std::size(kExtrasD500), linha);
}

TSpedQVD510::TSpedQVD510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200, TStringList* referencias0190, TStringList* referencias0150)
    : TIcmsD510(linha, periodo, numeroLinha, referencias0200, referencias0190, referencias0150) {
  SetNivel(kNivelFilho);
}

TSpedQVD530::TSpedQVD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD530(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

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
