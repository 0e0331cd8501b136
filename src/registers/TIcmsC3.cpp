#include "TIcmsC3.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// The identification of a utility bill: the fields a cancelled bill keeps.
bool identificacaoC500(const std::string& nome) {
  return TReg::CampoIdentificacaoDocumento(nome) || nome == "DT_DOC";
}

}  // namespace

// C300

const TCabecalhoRegistro TIcmsC300::kCabecalho = {
    "C300", 50, 3, "C", "C001", 11, "Resumo diário das notas fiscais de venda a consumidor (código 02)."};

TIcmsC300::TIcmsC300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC300, std::size(kCamposC300), linha, periodo, numeroLinha) {}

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

const TCabecalhoRegistro TIcmsC310::kCabecalho = {
    "C310", 51, 4, "C", "C300", 2, "Documentos cancelados de notas fiscais de venda a consumidor (código 02)."};

TIcmsC310::TIcmsC310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC310, std::size(kCamposC310), linha, periodo, numeroLinha) {}

// C320

const TCabecalhoRegistro TIcmsC320::kCabecalho = {
    "C320",
    52,
    4,
    "C",
    "C300",
    9,
    "Registro analítico do resumo diário das notas fiscais de venda a consumidor (código 02)."};

TIcmsC320::TIcmsC320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460)
    : TReg(kCabecalho, kCamposC320, std::size(kCamposC320), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0460, kCOD_OBS);
}

void TIcmsC320::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// C321

const TCabecalhoRegistro TIcmsC321::kCabecalho = {
    "C321", 53, 5, "C", "C320", 10, "Itens do resumo diário dos documentos (código 02)."};

TIcmsC321::TIcmsC321(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC321, std::size(kCamposC321), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C350

const TCabecalhoRegistro TIcmsC350::kCabecalho = {
    "C350", 54, 3, "C", "C001", 12, "Nota fiscal de venda a consumidor (código 02)."};

TIcmsC350::TIcmsC350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC350, std::size(kCamposC350), linha, periodo, numeroLinha) {}

void TIcmsC350::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C370

const TCabecalhoRegistro TIcmsC370::kCabecalho = {"C370", 55, 4, "C", "C350", 7, "Itens do documento (código 02)."};

TIcmsC370::TIcmsC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC370, std::size(kCamposC370), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C390

const TCabecalhoRegistro TIcmsC390::kCabecalho = {
    "C390", 56, 4, "C", "C350", 9, "Registro analítico das notas fiscais de venda a consumidor (código 02)."};

TIcmsC390::TIcmsC390(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460)
    : TReg(kCabecalho, kCamposC390, std::size(kCamposC390), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0460, kCOD_OBS);
}

// C400

const TCabecalhoRegistro TIcmsC400::kCabecalho = {
    "C400", 57, 3, "C", "C001", 5, "Equipamento ECF (código 02, 2D e 60)."};

TIcmsC400::TIcmsC400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC400, std::size(kCamposC400), linha, periodo, numeroLinha) {}

// C405

const TCabecalhoRegistro TIcmsC405::kCabecalho = {"C405", 58, 4, "C", "C400", 7, "Redução Z (código 02, 2D e 60)."};

TIcmsC405::TIcmsC405(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC405, std::size(kCamposC405), linha, periodo, numeroLinha) {}

void TIcmsC405::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The counters are reported only; no flag is set for them.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// C420

const TCabecalhoRegistro TIcmsC420::kCabecalho = {
    "C420", 60, 5, "C", "C405", 5, "Registro dos totalizadores parciais da redução Z (código 02, 2D e 60)."};

TIcmsC420::TIcmsC420(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC420, std::size(kCamposC420), linha, periodo, numeroLinha) {}

void TIcmsC420::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// C425

const TCabecalhoRegistro TIcmsC425::kCabecalho = {
    "C425", 61, 6, "C", "C420", 7, "Resumo de itens do movimento diário (código 02 e 2D)."};

TIcmsC425::TIcmsC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC425, std::size(kCamposC425), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C460

const TCabecalhoRegistro TIcmsC460::kCabecalho = {
    "C460", 62, 5, "C", "C405", 10, "Documento Fiscal Emitido Por ECF (Código 02, 2D e 60)."};

TIcmsC460::TIcmsC460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC460, std::size(kCamposC460), linha, periodo, numeroLinha) {}

// C470

const TCabecalhoRegistro TIcmsC470::kCabecalho = {
    "C470", 63, 6, "C", "C460", 11, "Itens do documento fiscal emitido por ECF (código 02 e 2D)."};

TIcmsC470::TIcmsC470(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC470, std::size(kCamposC470), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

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

const TCabecalhoRegistro TIcmsC500::kCabecalho = {
    "C500",
    66,
    3,
    "C",
    "C001",
    40,
    "Nota fiscal/conta de energia elétrica (código 06), nota fiscal/conta de fornecimento d'água canalizada (código "
    "29) e nota fiscal consumo fornecimento de gás (código 28)."};

TIcmsC500::TIcmsC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
                     TStringList* refs0450)
    : TReg(kCabecalho, kCamposC500, std::size(kCamposC500), linha, periodo, numeroLinha) {
  TIcmsC500::GetIND_OPER();
  AdicionarReferencia(refs0150, kCOD_PART);
  AdicionarReferencia(refs0450, kCOD_INF);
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

const TCabecalhoRegistro TIcmsC510::kCabecalho = {
    "C510",
    67,
    4,
    "C",
    "C500",
    21,
    "Itens do documento nota fiscal/conta energia elétrica (código 06), nota fiscal/conta de fornecimento d'água "
    "canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28)."};

TIcmsC510::TIcmsC510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190, TStringList* refs0150)
    : TReg(kCabecalho, kCamposC510, std::size(kCamposC510), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
  AdicionarReferencia(refs0150, kCOD_PART);
}

// C600

const TCabecalhoRegistro TIcmsC600::kCabecalho = {
    "C600",
    69,
    3,
    "C",
    "C001",
    22,
    "Consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota fiscal/conta de fornecimento "
    "d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28) (empresas não obrigadas ao "
    "convênio icms 115/03)."};

TIcmsC600::TIcmsC600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC600, std::size(kCamposC600), linha, periodo, numeroLinha) {}

void TIcmsC600::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C601

const TCabecalhoRegistro TIcmsC601::kCabecalho = {
    "C601",
    70,
    4,
    "C",
    "C600",
    2,
    "Documentos cancelados - consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota "
    "fiscal/conta de fornecimento d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código "
    "28)."};

TIcmsC601::TIcmsC601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC601, std::size(kCamposC601), linha, periodo, numeroLinha) {}

// C610

const TCabecalhoRegistro TIcmsC610::kCabecalho = {
    "C610",
    71,
    4,
    "C",
    "C600",
    17,
    "Itens do documento consolidado (código 06), nota fiscal/conta de fornecimento d'água canalizada (código 29) E "
    "nota fiscal/conta de fornecimento de gás (código 28) (empresas não obrigadas ao convênio icms 115/03)."};

TIcmsC610::TIcmsC610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC610, std::size(kCamposC610), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}
