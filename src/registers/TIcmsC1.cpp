// Block C document and item registers: layouts, reference lists and own rules.
#include "TIcmsC1.h"

#include <cmath>
#include <iterator>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

namespace {

// Layouts, in field order.

// Characters inicio to inicio + n - 1 (counted from 1) of a text, fewer or none
// where the text ends before them.
std::string trecho(const std::string& texto, size_t inicio, size_t n) {
  return inicio - 1 < texto.size() ? texto.substr(inicio - 1, n) : std::string();
}

// The series and the number inside an access key of an electronic document.
constexpr size_t kInicioSerieChave = 23;
constexpr size_t kTamanhoSerieChave = 3;
constexpr size_t kInicioNumeroChave = 26;
constexpr size_t kTamanhoNumeroChave = 9;

int32_t serieDaChave(const std::string& chave) {
  return lerInteiro32Def(trecho(chave, kInicioSerieChave, kTamanhoSerieChave), 0);
}

int32_t numeroDaChave(const std::string& chave) {
  return lerInteiro32Def(trecho(chave, kInicioNumeroChave, kTamanhoNumeroChave), 0);
}

// The operation indicator of a document whose IND_OPER is no number: neither entry nor exit.
constexpr int32_t kIndicadorNenhum = 2;

}  // namespace

// Register headers.

const TCabecalhoRegistro TIcmsC100::kCabecalho = {
    "C100",
    22,
    3,
    "C",
    "C001",
    29,
    "Nota fiscal (código 01), nota fiscal avulsa (código 1B), nota fiscal de produtor (código 04) nf-e (código 55) e "
    "nfce-e (CÓDIGO 65)."};

const TCabecalhoRegistro TIcmsC110::kCabecalho = {
    "C110", 24, 4, "C", "C100", 3, "Informação complementar da nota fiscal (Código 01, 1B, 04 e 55)."};

const TCabecalhoRegistro TIcmsC111::kCabecalho = {"C111", 25, 5, "C", "C110", 3, "Processo referenciado."};

const TCabecalhoRegistro TIcmsC112::kCabecalho = {
    "C112", 26, 5, "C", "C110", 8, "Documento de arrecadação referenciado."};

const TCabecalhoRegistro TIcmsC113::kCabecalho = {"C113", 27, 5, "C", "C110", 10, "Documento fiscal referenciado."};

const TCabecalhoRegistro TIcmsC114::kCabecalho = {"C114", 28, 5, "C", "C110", 6, "Cupom fiscal referenciado."};

const TCabecalhoRegistro TIcmsC115::kCabecalho = {
    "C115", 29, 5, "C", "C110", 10, "Local da coleda e/ou entrega (código 01,1B,04)."};

const TCabecalhoRegistro TIcmsC116::kCabecalho = {
    "C116", 30, 5, "C", "C110", 6, "Cupom fiscal eletrônico referenciado."};

const TCabecalhoRegistro TIcmsC120::kCabecalho = {
    "C120", 31, 4, "C", "C100", 6, "Complemento de Documento - Operações de Importação (códigos 01 e 55)"};

const TCabecalhoRegistro TIcmsC160::kCabecalho = {
    "C160", 35, 4, "C", "C100", 7, "Volumes transportados (código 01 e 04) - exceto combustíveis."};

const TCabecalhoRegistro TIcmsC165::kCabecalho = {
    "C165", 36, 4, "C", "C100", 13, "Operações com combustíveis (Código 1)."};

const TCabecalhoRegistro TIcmsC170::kCabecalho = {
    "C170", 37, 4, "C", "C100", 38, "Itens do documento (código 01, 1B, 04 e 55)."};

const TCabecalhoRegistro TIcmsC171::kCabecalho = {
    "C171", 38, 5, "C", "C170", 3, "Armazenamento de combustiveis (código 01, 55)."};

const TCabecalhoRegistro TIcmsC172::kCabecalho = {"C172", 39, 5, "C", "C170", 4, "Operações com ISSQN (código 01)."};

const TCabecalhoRegistro TIcmsC173::kCabecalho = {
    "C173", 40, 5, "C", "C170", 8, "Operações com medicamentos (código 01 e 55)."};

const TCabecalhoRegistro TIcmsC174::kCabecalho = {
    "C174", 41, 5, "C", "C170", 4, "Operações com armas de fogo (código 01)."};

const TCabecalhoRegistro TIcmsC175::kCabecalho = {
    "C175", 42, 5, "C", "C170", 5, "Operações com veículos novos (código 01 e 55)."};

const TCabecalhoRegistro TIcmsC176::kCabecalho = {
    "C176", 43, 5, "C", "C170", 27, "Ressarcimento de icms em operações com substituição tributária (código 01, 55)."};

const TCabecalhoRegistro TIcmsC177::kCabecalho = {
    "C177", 44, 5, "C", "C170", 3, "Operações com produtos sujeitos a selo de controle IPI."};

const TCabecalhoRegistro TIcmsC178::kCabecalho = {
    "C178",
    45,
    5,
    "C",
    "C170",
    4,
    "Operações com produtos sujeitos à tributaçào de IPI por unidade ou quantidade de produto."};

const TCabecalhoRegistro TIcmsC179::kCabecalho = {
    "C179", 46, 5, "C", "C170", 6, "Informações complementares ST (código 01)."};

const TCabecalhoRegistro TIcmsC195::kCabecalho = {
    "C195", 48, 4, "C", "C100", 3, "Observações do lançamento fiscal (código 01, 1B, 04 e 55)."};

const TCabecalhoRegistro TIcmsC197::kCabecalho = {
    "C197",
    49,
    5,
    "C",
    "C195",
    8,
    "Outras obrigações tributárias, ajustes e informações de valores provenientes de documento fiscal."};

// C100.

TIcmsC100::TIcmsC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposC100, std::size(kCamposC100), linha, periodo, numeroLinha) {
  GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
}

int32_t TIcmsC100::GetIND_OPER() {
  int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), kIndicadorNenhum);
  SetIND_OPER(indicador);
  return indicador;
}

int32_t TIcmsC100::GetCOD_SIT() const { return lerInteiro32Def(GetCampo(kCOD_SIT)->GetValor(), -1); }

const std::string& TIcmsC100::GetCOD_MOD() const { return GetCampo(kCOD_MOD)->GetValor(); }

bool TIcmsC100::CampoPermitidoCancelado(const std::string& nome) {
  return CampoIdentificacaoDocumento(nome);
}

bool TIcmsC100::CampoObrigatorio(int32_t indice) {
  const std::string& nome = GetCampo(indice)->GetNome();
  bool obrigatorio = TReg::CampoObrigatorio(indice);
  obrigatorio = CampoObrigatorioDatas(nome, obrigatorio);
  obrigatorio = CampoObrigatorioSituacao(nome, obrigatorio);
  return CampoObrigatorioChave(nome, obrigatorio);
}

bool TIcmsC100::CampoObrigatorioDatas(const std::string& nome, bool obrigatorio) {
  if (GetIND_OPER() == 0) {
    if (nome == "DT_E_S" || nome == "DT_DOC" || nome == "VL_MERC") return true;
  } else if (nome == "DT_E_S") {
    return false;
  }
  return obrigatorio;
}

bool TIcmsC100::CampoObrigatorioSituacao(const std::string& nome, bool obrigatorio) const {
  switch (GetCOD_SIT()) {
    case 2:
    case 3:
    case 4:
    case 5:  // cancelled, denied or voided: the identification only
      return CampoIdentificacaoDocumento(nome);
    case 6:
    case 7:
    case 8:  // complementary or special-regime documents
      return nome == "REG" || nome == "IND_EMIT" || nome == "COD_PART" || nome == "COD_MOD" || nome == "COD_SIT" ||
             nome == "NUM_DOC" || nome == "DT_DOC";
    default:
      return obrigatorio;
  }
}

bool TIcmsC100::CampoObrigatorioChave(const std::string& nome, bool obrigatorio) const {
  const std::string& modelo = GetCOD_MOD();
  if (nome == "CHV_NFE") return GetCOD_SIT() != 5 && (modelo == "55" || modelo == "65");
  if (nome == "COD_PART" && modelo == "65") return false;
  return obrigatorio;
}

void TIcmsC100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* dataDocumento = GetCampo(kDT_DOC);
  TCampo* dataEntradaSaida = GetCampo(kDT_E_S);
  ValidarDataPosterior(dataDocumento, dataEntradaSaida, mensagens);
  const int32_t situacao = GetCOD_SIT();
  if (situacao < 2 || situacao > 6) ValidarDatasNoPeriodo(dataDocumento, dataEntradaSaida, mensagens);
  ValidarDataFimPeriodo(dataDocumento, mensagens);
  ValidarDataFimPeriodo(dataEntradaSaida, mensagens);
  ValidarChave(mensagens);
  ValidarCancelado(mensagens);
}

void TIcmsC100::ValidarChave(TListaMensagens& mensagens) {
  const std::string& chave = GetCampo(kCHV_NFE)->GetValor();
  if (chave.size() <= 1) return;
  static const std::string kTexto = "Não possui o mesmo valor que o indicado no campo 9-CHV_NFE.";
  TCampo* serie = GetCampo(kSER);
  if (serieDaChave(chave) != lerInteiro32Def(serie->GetValor(), -1)) {
    AdicionarErro(mensagens, kTexto, serie);
    serie->SetErro(true);
  }
  TCampo* numero = GetCampo(kNUM_DOC);
  if (numeroDaChave(chave) != lerInteiro32Def(numero->GetValor(), 0)) {
    AdicionarErro(mensagens, kTexto, numero);
    numero->SetErro(true);
  }
}

void TIcmsC100::ValidarCancelado(TListaMensagens& mensagens) {
  const int32_t situacao = GetCOD_SIT();
  const std::string descricao = DescricaoSituacao(situacao);
  if (descricao.empty()) return;  // not cancelled, denied or voided: anything may be filled
  ValidarCamposSituacao(mensagens, descricao, [this, situacao](const TCampo& campo) {
    // A cancelled or denied NF-e keeps its key.
    return CampoPermitidoCancelado(campo.GetNome()) || (campo.GetNome() == "CHV_NFE" && situacao != 5);
  });
}

// C110 to C116.

TIcmsC110::TIcmsC110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0450)
    : TReg(kCabecalho, kCamposC110, std::size(kCamposC110), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0450, kCOD_INF);
}

TIcmsC111::TIcmsC111(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC111, std::size(kCamposC111), linha, periodo, numeroLinha) {}

TIcmsC112::TIcmsC112(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC112, std::size(kCamposC112), linha, periodo, numeroLinha) {}

bool TIcmsC112::CampoObrigatorio(int32_t indice) {
  if (GetCampo(indice)->GetNome() == "COD_AUT" && GetCampo(kNUM_DA)->GetValor().empty()) return true;
  return TReg::CampoObrigatorio(indice);
}

TIcmsC113::TIcmsC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposC113, std::size(kCamposC113), linha, periodo, numeroLinha) {
  GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
}

int32_t TIcmsC113::GetIND_OPER() {
  int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), kIndicadorNenhum);
  SetIND_OPER(indicador);
  return indicador;
}

bool TIcmsC113::CampoObrigatorio(int32_t indice) {
  const TCampo* campo = GetCampo(indice);
  if (campo->GetNome() == "CHV_DOCE" && campo->GetValor().empty()) {
    const std::string& modelo = GetCampo(kCOD_MOD)->GetValor();
    if (modelo == "55" || modelo == "57") return true;
    if (modelo == "67" && GetCampo(kDT_DOC)->GetValorInteiro() >= kInicioChaveModelo67) return true;
  }
  return TReg::CampoObrigatorio(indice);
}

void TIcmsC113::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* emitente = GetCampo(kIND_EMIT);
  if (GetIND_OPER() != 0 && emitente->GetValor() == "1") {
    AdicionarErro(mensagens,
                  "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar "
                  "'entrada/aquisição' (valor '0').",
                  emitente);
    emitente->SetErro(true);
  }
  // A key that disagrees with the series or number only marks the key field.
  TCampo* chave = GetCampo(kCHV_DOCE);
  const std::string& texto = chave->GetValor();
  if (texto.empty()) return;
  if (serieDaChave(texto) != lerInteiro32Def(GetCampo(kSER)->GetValor(), 0) ||
      numeroDaChave(texto) != GetCampo(kNUM_DOC)->GetValorInteiro())
    chave->SetErro(true);
}

TIcmsC114::TIcmsC114(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC114, std::size(kCamposC114), linha, periodo, numeroLinha) {}

TIcmsC115::TIcmsC115(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC115, std::size(kCamposC115), linha, periodo, numeroLinha) {}

TIcmsC116::TIcmsC116(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC116, std::size(kCamposC116), linha, periodo, numeroLinha) {}

// C120 to C165.

TIcmsC120::TIcmsC120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC120, std::size(kCamposC120), linha, periodo, numeroLinha) {}

TIcmsC160::TIcmsC160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposC160, std::size(kCamposC160), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART);
}

TIcmsC165::TIcmsC165(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposC165, std::size(kCamposC165), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART);
}

// C170.

TIcmsC170::TIcmsC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                     TStringList* referencias0190, TStringList* referencias0400)
    : TReg(kCabecalho, kCamposC170, std::size(kCamposC170), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
  AdicionarReferencia(referencias0190, kUNID);
  AdicionarReferencia(referencias0400, kCOD_NAT);
}

bool TIcmsC170::CampoObrigatorio(int32_t indice) {
  if (GetCampo(indice)->GetNome() == "VL_ITEM") return situacaoDocumento_ < 6 || situacaoDocumento_ > 8;
  return TReg::CampoObrigatorio(indice);
}

void TIcmsC170::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  const int32_t cst = GetCampo(kCST_ICMS)->GetValorInteiro();
  const std::string cstTexto = std::to_string(cst);
  const bool origemEstrangeira = cstTexto.size() == 3 && cstTexto[0] == '1';
  const int32_t tributacao = removerOrigemCst(cst);
  // A reduced base leaves the ICMS product only a warning.
  double reducao = 0;
  if (tributacao == 51 || tributacao == 90) {
    reducao = 0.3333;
    if (std::fabs(GetCampo(kALIQ_ICMS)->GetValorDouble() - 19) < kToleranciaValor) reducao = 0.3684;
    if (origemEstrangeira) reducao = 0.6667;
  }
  if (tributacao != 53 && tributacao != 61) ValidarCalculo(mensagens, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, reducao);
  if (GetCampo(kVL_BC_IPI)->GetValorDouble() > kToleranciaValor && GetCampo(kALIQ_IPI)->GetValorDouble() > kToleranciaValor)
    ValidarCalculo(mensagens, kVL_BC_IPI, kALIQ_IPI, kVL_IPI, 0);
}

// C171 to C179.

TIcmsC171::TIcmsC171(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC171, std::size(kCamposC171), linha, periodo, numeroLinha) {}

void TIcmsC171::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarValorPositivo(kQTDE, mensagens);
}

TIcmsC172::TIcmsC172(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC172, std::size(kCamposC172), linha, periodo, numeroLinha) {}

TIcmsC173::TIcmsC173(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC173, std::size(kCamposC173), linha, periodo, numeroLinha) {}

TIcmsC174::TIcmsC174(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC174, std::size(kCamposC174), linha, periodo, numeroLinha) {}

TIcmsC175::TIcmsC175(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC175, std::size(kCamposC175), linha, periodo, numeroLinha) {}

bool TIcmsC175::CampoObrigatorio(int32_t indice) {
  if (GetCampo(indice)->GetNome() == "CNPJ" && GetCampo(kIND_VEIC_OPER)->GetValor() == "1") return true;
  return TReg::CampoObrigatorio(indice);
}

TIcmsC176::TIcmsC176(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposC176, std::size(kCamposC176), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_ULT_E);
  AdicionarReferencia(referencias0150, kCOD_PART_NFE_RET);
}

TIcmsC177::TIcmsC177(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC177, std::size(kCamposC177), linha, periodo, numeroLinha) {}

TIcmsC178::TIcmsC178(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC178, std::size(kCamposC178), linha, periodo, numeroLinha) {}

TIcmsC179::TIcmsC179(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC179, std::size(kCamposC179), linha, periodo, numeroLinha) {}

// C195 and C197.

TIcmsC195::TIcmsC195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposC195, std::size(kCamposC195), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

TIcmsC197::TIcmsC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCamposC197, std::size(kCamposC197), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}
