// The block D transport-document registers: layouts and the D100 rules.
#include "TIcmsD1.h"

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

namespace {

// The electronic models that the D100 rules single out.
constexpr uint16_t kCTe = 57;
// CampoObrigatorio relaxes COD_PART and IND_FRT for this model, and Validar holds its municipality
// codes to full length.
constexpr uint16_t kBPe = 63;
constexpr uint16_t kCTeOS = 67;

// A foreign place is written 9999999, which also has seven digits and so passes the length test.
constexpr size_t kDigitosMunicipio = 7;

}  // namespace

// D100.

TIcmsD100::TIcmsD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0150, TStringList* referencias0450)
    : TIcmsD100(kLeiaute, linha, periodo, numeroLinha, {referencias0150, referencias0450}) {}

// Subclasses enter here with their own layout. The k constants come from kCamposD100, so such a
// layout must keep the D100 fields at the same positions and add its own after them.
TIcmsD100::TIcmsD100(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  // The operation is known from the start, before the file model hands it down.
  TIcmsD100::GetIND_OPER();
}

std::string TIcmsD100::GetCOD_SIT() { return GetCampo(kCOD_SIT)->GetValor(); }

std::string TIcmsD100::GetCOD_MOD() { return GetCampo(kCOD_MOD)->GetValor(); }

// Both "00" and unreadable text give 0, which lies outside the 2 to 8 range of the special
// situations.
int32_t TIcmsD100::Situacao() { return lerInteiro32Def(GetCOD_SIT(), 0); }

int32_t TIcmsD100::GetIND_OPER() {
  // The fallback 2 is neither acquisition (0) nor provision (1), so a blank field matches no rule
  // that tests for either.
  int32_t operacao = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(operacao);
  return operacao;
}

bool TIcmsD100::CampoPermitidoCancelado(const std::string& nome) {
  return CampoIdentificacaoDocumento(nome) || nome == "SUB" || nome == "DT_DOC";
}

// The tests run from special to general: the key first, then the situation, then the model, and
// last the layout. For situation 6, COD_PART is required, while VL_DOC is not unless it counts as
// identification.
bool TIcmsD100::CampoObrigatorio(int32_t indice) {
  const std::string& nome = GetCampo(indice)->GetNome();
  const int32_t situacao = Situacao();
  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  // This stands before the situation test so that a cancelled model 57 document still needs its
  // key.
  if (nome == "CHV_CTE") return modelo == kCTe && situacao != 5;
  if (situacao >= 2 && situacao <= 8) {
    if (CampoIdentificacaoDocumento(nome)) return true;
    return nome == "COD_PART" && situacao >= 6;
  }
  if (nome == "DT_A_P") return GetIND_OPER() == 0;
  if (modelo == kBPe) {
    if (nome == "COD_PART") return false;
    if (nome == "IND_FRT" && GetIND_OPER() == 1) return false;
  }
  return TReg::CampoObrigatorio(indice);
}

void TIcmsD100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);

  // An IND_OPER read as 2 is reported here as well, since only 0 agrees with third-party issue.
  if (GetCampo(kIND_EMIT)->GetValor() == "1" && GetIND_OPER() != 0) {
    AdicionarErro(mensagens,
                  "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar "
                  "'entrada/aquisição' (valor '0').",
                  GetCampo(kIND_EMIT));
    // The message is tied to IND_EMIT, so the other half of the conflict is flagged by hand.
    GetCampo(kIND_OPER)->SetErro(true);
  }

  const int32_t situacao = Situacao();
  const std::string descricao = DescricaoSituacao(situacao);
  if (!descricao.empty()) {
    // Extension fields of a subclass are walked too; it names those it allows.
    ValidarCamposSituacao(mensagens, descricao, [this, situacao](const TCampo& campo) {
      // A key may stay on a cancelled or denied document, not on voided numbering.
      return CampoPermitidoCancelado(campo.GetNome()) || (campo.GetNome() == "CHV_CTE" && situacao != 5);
    });
  } else {
    TCampo* data = GetCampo(kDT_DOC);
    TCampo* aquisicao = GetCampo(kDT_A_P);
    ValidarDataPosterior(data, aquisicao, mensagens);
    ValidarDatasNoPeriodo(data, aquisicao, mensagens);
    ValidarDataFimPeriodo(data, mensagens);
    if (GetIND_OPER() == 0) ValidarDataFimPeriodo(aquisicao, mensagens);
  }

  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  // Situations 6 to 8 are still checked; only 2 to 5 are exempt.
  if ((modelo == kCTe || modelo == kBPe || modelo == kCTeOS) && !(situacao >= 2 && situacao <= 5)) {
    for (int32_t indice : {kCOD_MUN_ORIG, kCOD_MUN_DEST}) {
      TCampo* municipio = GetCampo(indice);
      // An empty value has length 0 and is reported too, although the layout marks both fields
      // Opcional.
      if (municipio->GetValor().size() == kDigitosMunicipio) continue;
      AdicionarErro(mensagens,
                    "O valor informado no campo deve existir na Tabela de Municípios do IBGE, possuindo 7 dígitos.",
                    municipio);
      municipio->SetErro(true);
    }
  }
}

// Children of D100.

void TIcmsD162::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

void TIcmsD180::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

