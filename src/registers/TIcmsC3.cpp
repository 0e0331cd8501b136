#include "TIcmsC3.h"

#include "Numeros1.h"

namespace {

// The identification of a utility bill: the fields a cancelled bill keeps.
bool identificacaoC500(const std::string& nome) {
  return TReg::CampoIdentificacaoDocumento(nome) || nome == "DT_DOC";
}

}  // namespace

// C300

void TIcmsC300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  TCampo* fim = GetCampo(kNUM_DOC_FIN);
  if (GetCampo(kNUM_DOC_INI)->GetValorInteiro() > fim->GetValorInteiro()) {
    AdicionarErro(mensagens, "Deve ter valor maior que 5 - NUM_DOC_INI.", fim);
    fim->SetErro(true);
  }
}

// C310

// C320

void TIcmsC320::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// C321

// C350

void TIcmsC350::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C370

// C390

// C400

// C405

void TIcmsC405::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The counters are reported only; no flag is set for them.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// C420

void TIcmsC420::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// C425

// C460

// C470

void TIcmsC470::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cancelada = GetCampo(kQTD_CANC);
  TCampo* quantidade = GetCampo(kQTD);
  // An error message that flags neither the register nor the field.
  if (cancelada->GetValorDouble() - quantidade->GetValorDouble() > 0.00099)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      cancelada->GetRotulo() + " não pode exceder " + quantidade->GetRotulo() + ".", cancelada);
}

// C500

TIcmsC500::TIcmsC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
                     TStringList* refs0450)
    : TIcmsC500(kLeiaute, linha, periodo, numeroLinha, {refs0150, refs0450}) {}

TIcmsC500::TIcmsC500(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  TIcmsC500::GetIND_OPER();
}

int32_t TIcmsC500::GetIND_OPER() {
  int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(indicador);
  return indicador;
}

std::string TIcmsC500::GetCOD_MOD() const { return GetCampo(kCOD_MOD)->GetValor(); }
std::string TIcmsC500::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

bool TIcmsC500::CampoObrigatorio(int32_t indice) {
  bool requerido = TReg::CampoObrigatorio(indice);
  const std::string& nome = GetCampo(indice)->GetNome();
  if (GetIND_OPER() == 1 && GetCOD_MOD() == "06" && (nome == "TP_LIGACAO" || nome == "COD_GRUPO_TENSAO"))
    requerido = true;
  const std::string situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool semMovimento = situacao == "06" || situacao == "07" || situacao == "08";
  if (!cancelado && !semMovimento) return requerido;
  if (identificacaoC500(nome)) return true;
  if (cancelado) return false;
  return nome == "COD_PART" ? true : requerido;
}

void TIcmsC500::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // A cancelled bill carries its identification only.
  const std::string descricao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (descricao.empty()) return;
  ValidarCamposSituacao(mensagens, descricao,
                        [](const TCampo& campo) { return identificacaoC500(campo.GetNome()); });
}

// C510

// C600

void TIcmsC600::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C601

// C610

