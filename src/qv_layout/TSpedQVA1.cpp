// The family's block-A registers: layouts, reference lists and the invoice's own rules.
#include "TSpedQVA1.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// Layouts, in field order: the standard fields, then the extension fields.

// The operation indicator of an invoice whose IND_OPER is no number: neither entry nor exit.
constexpr int32_t kIndicadorNenhum = 2;

}  // namespace

const TCabecalhoRegistro TSpedQVA100::kCabecalho = {
    "A100", 10, 2, "0", "0000", 21, "Documento - nota fiscal de serviço."};

const TCabecalhoRegistro TSpedQVA170::kCabecalho = {
    "A170", 11, 3, "0", "A100", 18, "Complemento do documento - itens do documento."};

// A100.

TSpedQVA100::TSpedQVA100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposA100, std::size(kCamposA100), linha, periodo, numeroLinha) {
  SetTipoRegistro(kTipoDocumento);
  AdicionarCamposExtras(kExtrasA100, std::size(kExtrasA100), linha);
  SetIND_OPER(GetIND_OPER());
  if (referencias0150) referencias0150->Add(GetCampo(kCOD_PART)->GetValor());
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
    : TReg(kCabecalho, kCamposA170, std::size(kCamposA170), linha, periodo, numeroLinha) {
  SetTipoRegistro(kTipoItem);
  AdicionarCamposExtras(kExtrasA170, std::size(kExtrasA170), linha);
  if (referencias0200) referencias0200->Add(GetCampo(kCOD_ITEM)->GetValor());
}
