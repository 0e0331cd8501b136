// Layouts and rules of the block D registers after the transport documents.
#include "TIcmsD3.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "Numeros1.h"

namespace {

bool nomeEntre(const std::string& nome, std::initializer_list<std::string_view> nomes) {
  for (std::string_view n : nomes)
    if (nome == n) return true;
  return false;
}

bool somenteDigitos(const std::string& texto) {
  if (texto.empty()) return false;
  for (char c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether the first number lies above the last one. A last number may run to
// 20 digits, past the 32-bit reading (which gives 0 and would flag a sound
// range), so plain digit texts are compared by their digits.
bool numeracaoInvertida(const TCampo* inicial, const TCampo* ultimo) {
  const std::string& a = inicial->GetValor();
  const std::string& b = ultimo->GetValor();
  if (!somenteDigitos(a) || !somenteDigitos(b)) return inicial->GetValorInteiro() > ultimo->GetValorInteiro();
  const std::string_view x = std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string_view y = std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
  if (x.size() != y.size()) return x.size() > y.size();
  return x > y;
}

constexpr const char* kNumeracaoInvertida = "Deve ter valor maior que 5 - NUM_DOC_INI.";

}  // namespace

// D300

const TCabecalhoRegistro TIcmsD300::kCabecalho = {"D300", 96, 3, "D", "D001", 20,
    "Registro analítico dos bilhetes consolidados de passagem rodoviário (código 13), de passagem aquaviário (código 14), de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."};

TIcmsD300::TIcmsD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD300, std::size(kCamposD300), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

void TIcmsD300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The field's flag follows the check; the register's is left alone.
  GetCampo(kVL_OPR)->SetErro(ValidarValorPositivo(kVL_OPR, mensagens));
  GetCampo(kVL_SERV)->SetErro(ValidarValorPositivo(kVL_SERV, mensagens));
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    ultimo->SetErro(true);
  }
}

// D301

const TCabecalhoRegistro TIcmsD301::kCabecalho = {"D301", 97, 4, "D", "D300", 2,
    "Documentos cancelados dos bilhetes de passagem rodoviário (código 13), de passagem aquaviário (código 14), de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."};

TIcmsD301::TIcmsD301(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD301, std::size(kCamposD301), linha, periodo, numeroLinha) {}

// D310

const TCabecalhoRegistro TIcmsD310::kCabecalho = {"D310", 98, 4, "D", "D300", 5,
    "Complemento dos bilhetes (código 13, 14, 15 e 16)."};

TIcmsD310::TIcmsD310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD310, std::size(kCamposD310), linha, periodo, numeroLinha) {}

void TIcmsD310::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D350

const TCabecalhoRegistro TIcmsD350::kCabecalho = {"D350", 99, 3, "D", "D001", 5,
    "Equipamento ECF (códigos 2E, 13, 14, 15 e 16)."};

TIcmsD350::TIcmsD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD350, std::size(kCamposD350), linha, periodo, numeroLinha) {}

// D355

const TCabecalhoRegistro TIcmsD355::kCabecalho = {"D355", 100, 4, "D", "D350", 7,
    "Redução Z (códigos 2E, 13, 14, 15 e 16)."};

TIcmsD355::TIcmsD355(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD355, std::size(kCamposD355), linha, periodo, numeroLinha) {}

void TIcmsD355::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // Messages only: no flag is set from these.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// D365

const TCabecalhoRegistro TIcmsD365::kCabecalho = {"D365", 102, 5, "D", "D355", 5,
    "Registro dos totalizadores parciais da redução Z (códigos 2E, 13, 14, 15 e 16)."};

TIcmsD365::TIcmsD365(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD365, std::size(kCamposD365), linha, periodo, numeroLinha) {}

void TIcmsD365::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// D370

const TCabecalhoRegistro TIcmsD370::kCabecalho = {"D370", 103, 6, "D", "D365", 6,
    "Complemento dos documentos informados (códigos 13, 14, 15, 16 e 2E)."};

TIcmsD370::TIcmsD370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD370, std::size(kCamposD370), linha, periodo, numeroLinha) {}

void TIcmsD370::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D400

const TCabecalhoRegistro TIcmsD400::kCabecalho = {"D400", 105, 3, "D", "D001", 16,
    "Resumo de movimento diário - RMD (código 18)."};

TIcmsD400::TIcmsD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD400, std::size(kCamposD400), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART);
}

const std::string& TIcmsD400::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

bool TIcmsD400::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  const std::string& situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool outros = situacao == "06" || situacao == "07" || situacao == "08";
  if (!cancelado && !outros) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  if (nomeEntre(nome, {"REG", "COD_MOD", "COD_SIT", "NUM_DOC"})) return true;
  if (outros && nomeEntre(nome, {"COD_PART", "DT_DOC"})) return true;
  return cancelado ? false : r;
}

void TIcmsD400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    return nomeEntre(campo.GetNome(), {"REG", "SUB", "COD_MOD", "COD_SIT", "SER", "NUM_DOC"});
  });
}

// D410

const TCabecalhoRegistro TIcmsD410::kCabecalho = {"D410", 106, 4, "D", "D400", 15,
    "Documentos informados (códigos 13, 14, 15 e 16)."};

TIcmsD410::TIcmsD410(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD410, std::size(kCamposD410), linha, periodo, numeroLinha) {}

void TIcmsD410::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    ultimo->SetErro(true);
  }
}

// D411

const TCabecalhoRegistro TIcmsD411::kCabecalho = {"D411", 107, 5, "D", "D410", 2,
    "Documentos cancelados dos documentos informados (código 13, 14, 15 e 16)."};

TIcmsD411::TIcmsD411(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD411, std::size(kCamposD411), linha, periodo, numeroLinha) {}

// D500

const TCabecalhoRegistro TIcmsD500::kCabecalho = {"D500", 109, 3, "D", "D001", 24,
    "Nota fiscal de serviço de comunicação (código 21) e nota fiscal de serviço de telecomunicação (código 22)."};

TIcmsD500::TIcmsD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
                     TStringList* referencias0450)
    : TReg(kCabecalho, kCamposD500, std::size(kCamposD500), linha, periodo, numeroLinha) {
  // The operation is stored from the start, for the registers that follow.
  TIcmsD500::GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
  AdicionarReferencia(referencias0450, kCOD_INF);
}

const std::string& TIcmsD500::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

int32_t TIcmsD500::GetIND_OPER() {
  const int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(indicador);
  return indicador;
}

bool TIcmsD500::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  const std::string& situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool extemporaneo = situacao == "08";
  if (!cancelado && !extemporaneo) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  // SER is required here although its obligation code says never.
  if (nomeEntre(nome, {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "DT_DOC"})) return true;
  if (extemporaneo && nome == "COD_PART") return true;
  return cancelado ? false : r;
}

void TIcmsD500::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_A_P), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    return nomeEntre(campo.GetNome(), {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "DT_DOC"});
  });
}

// D510

const TCabecalhoRegistro TIcmsD510::kCabecalho = {"D510", 110, 4, "D", "D500", 20,
    "Itens do documento - nota fiscal de serviço de comunicação (código 21) e serviço de telecomunicação (código 22)."};

TIcmsD510::TIcmsD510() = default;

TIcmsD510::TIcmsD510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                     TStringList* referencias0190, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD510, std::size(kCamposD510), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
  AdicionarReferencia(referencias0190, kUNID);
  AdicionarReferencia(referencias0150, kCOD_PART);
}

// D530

const TCabecalhoRegistro TIcmsD530::kCabecalho = {"D530", 111, 4, "D", "D500", 7,
    "Terminal faturado."};

TIcmsD530::TIcmsD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD530, std::size(kCamposD530), linha, periodo, numeroLinha) {}

void TIcmsD530::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_INI_SERV), mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_FIN_SERV), mensagens);
}
