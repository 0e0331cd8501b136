// Layouts and rules of the block D registers after the transport documents.
#include "TIcmsD3.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Numeros1.h"

namespace {

// The comparison is exact and case-sensitive, and an empty list matches nothing.
bool nomeEntre(const std::string& nome, std::initializer_list<std::string_view> nomes) {
  for (std::string_view n : nomes)
    if (nome == n) return true;
  return false;
}

// Signs, blanks and empty text are refused, which sends such values to the integer comparison in
// numeracaoInvertida.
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
  // Leading zeros go first, so "0010" and "10" compare as equal. For a text of zeros only the
  // search finds nothing, and min turns that result into the size; without it substr would throw.
  const std::string_view x = std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string_view y = std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
  // Without leading zeros the longer number is the larger: "100" against "99" ends here.
  if (x.size() != y.size()) return x.size() > y.size();
  // At equal length, text order is numeric order. Equal numbers give false, so a range of one
  // document is accepted.
  return x > y;
}

// Shared by D300 and D410, both of which report it on NUM_DOC_FIN.
constexpr const char* kNumeracaoInvertida = "Deve ter valor maior que 5 - NUM_DOC_INI.";

}  // namespace

// D300

void TIcmsD300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The field's flag follows the check; the register's is left alone.
  GetCampo(kVL_OPR)->SetErro(ValidarValorPositivo(kVL_OPR, mensagens));
  GetCampo(kVL_SERV)->SetErro(ValidarValorPositivo(kVL_SERV, mensagens));
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    // Set only on failure, so a flag from an earlier check stays when the range is in order.
    ultimo->SetErro(true);
  }
}

// D301

// D310

void TIcmsD310::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // The base and the tax are judged as a pair, after each field has passed through the general
  // checks.
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D350

// D355

void TIcmsD355::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // Messages only: no flag is set from these.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// D365

void TIcmsD365::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  // A description is refused beside an NR_TOT of exactly "0"; an empty description ends the test
  // at once.
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// D370

void TIcmsD370::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D400

TValor TIcmsD400::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

// Starts from the layout's answer and changes it by situation. COD_PART is not required for "02",
// required for "06", and left to the layout for "00".
bool TIcmsD400::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  // Codes are compared as two-character text, so "2" does not count as cancelled.
  const std::string_view situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool outros = situacao == "06" || situacao == "07" || situacao == "08";
  if (!cancelado && !outros) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  if (nomeEntre(nome, {"REG", "COD_MOD", "COD_SIT", "NUM_DOC"})) return true;
  if (outros && nomeEntre(nome, {"COD_PART", "DT_DOC"})) return true;
  // Cancelled documents need nothing more, while the other three situations keep the layout's
  // demands.
  return cancelado ? false : r;
}

void TIcmsD400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  // An empty description means the document is not cancelled, and the field restriction does not
  // apply.
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    // SUB and SER may be filled on a cancelled document, although CampoObrigatorio does not demand
    // them.
    return nomeEntre(campo.GetNome(), {"REG", "SUB", "COD_MOD", "COD_SIT", "SER", "NUM_DOC"});
  });
}

// D410

void TIcmsD410::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  // Same comparison as in D300, so long numbers are ordered by their digits here too.
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    ultimo->SetErro(true);
  }
}

// D411

// D500

TIcmsD500::TIcmsD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
                     TStringList* referencias0450)
    : TIcmsD500(kLeiaute, linha, periodo, numeroLinha, {referencias0150, referencias0450}) {}

// Lets a subclass supply its own layout, which must keep the D500 fields at their positions
// because the k constants do not change with it.
TIcmsD500::TIcmsD500(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  // The operation is stored from the start, for the registers that follow.
  TIcmsD500::GetIND_OPER();
}

TValor TIcmsD500::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

// Reading has a side effect: each call stores the operation again, with 2 for a blank or
// unreadable field.
int32_t TIcmsD500::GetIND_OPER() {
  const int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(indicador);
  return indicador;
}

// Differs from D400 in that "06" and "07" follow the layout; only "08" adds demands.
bool TIcmsD500::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  const std::string_view situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool extemporaneo = situacao == "08";
  if (!cancelado && !extemporaneo) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  // SER is required here although its obligation code says never.
  if (CampoIdentificacaoDocumento(nome) || nome == "DT_DOC") return true;
  // A late document must still name its participant, which a cancelled one need not.
  if (extemporaneo && nome == "COD_PART") return true;
  return cancelado ? false : r;
}

void TIcmsD500::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // Checked for both operations, unlike in D100, where the acquisition date meets this check only
  // for operation 0.
  ValidarDataFimPeriodo(GetCampo(kDT_A_P), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    // The same names that CampoObrigatorio demands for a cancelled document, so no required field
    // is reported as forbidden.
    return CampoIdentificacaoDocumento(campo.GetNome()) || campo.GetNome() == "DT_DOC";
  });
}

// D510

TIcmsD510::TIcmsD510() = default;

// D530

void TIcmsD530::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // Each end of the service interval is compared with the period end separately, so both can be
  // reported in one call.
  ValidarDataFimPeriodo(GetCampo(kDT_INI_SERV), mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_FIN_SERV), mensagens);
}
