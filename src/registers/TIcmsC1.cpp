// Block C document and item registers: layouts, reference lists and own rules.
#include "TIcmsC1.h"

#include <cmath>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

namespace {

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

// C100.

TIcmsC100::TIcmsC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC100(kLeiaute, linha, periodo, numeroLinha, {referencias0150}) {}

TIcmsC100::TIcmsC100(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  GetIND_OPER();
}

int32_t TIcmsC100::GetIND_OPER() {
  int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), kIndicadorNenhum);
  SetIND_OPER(indicador);
  return indicador;
}

int32_t TIcmsC100::GetCOD_SIT() const { return lerInteiro32Def(GetCampo(kCOD_SIT)->GetValor(), -1); }

TValor TIcmsC100::GetCOD_MOD() const { return GetCampo(kCOD_MOD)->GetValor(); }

bool TIcmsC100::CampoPermitidoCancelado(const std::string& nome) {
  return CampoIdentificacaoDocumento(nome);
}

bool TIcmsC100::CampoObrigatorio(int32_t indice) {
  const TCampo* campo = GetCampo(indice);
  const std::string_view nome = campo->GetNome();
  // The indicator and the situation are read once for the field, or once for the walk.
  const int32_t operacao = lidos_ ? lidos_->operacao : GetIND_OPER();
  bool obrigatorio = ObrigatorioNaOperacao(campo->GetObrigatoriedade(), operacao);
  obrigatorio = CampoObrigatorioDatas(nome, operacao, obrigatorio);
  const int32_t situacao = lidos_ ? lidos_->situacao : GetCOD_SIT();
  obrigatorio = CampoObrigatorioSituacao(nome, situacao, obrigatorio);
  return CampoObrigatorioChave(nome, situacao, obrigatorio);
}

// Names are compared as views: most differ in length, which settles them at once.
bool TIcmsC100::CampoObrigatorioDatas(std::string_view nome, int32_t operacao, bool obrigatorio) {
  if (operacao == 0) {
    if (nome == "DT_E_S" || nome == "DT_DOC" || nome == "VL_MERC") return true;
  } else if (nome == "DT_E_S") {
    return false;
  }
  return obrigatorio;
}

bool TIcmsC100::CampoObrigatorioSituacao(std::string_view nome, int32_t situacao, bool obrigatorio) {
  switch (situacao) {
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

bool TIcmsC100::CampoObrigatorioChave(std::string_view nome, int32_t situacao, bool obrigatorio) const {
  if (nome == "CHV_NFE") {
    const std::string_view modelo = GetCOD_MOD();
    return situacao != 5 && (modelo == "55" || modelo == "65");
  }
  if (nome == "COD_PART" && GetCOD_MOD() == "65") return false;
  return obrigatorio;
}

void TIcmsC100::Validar(TListaMensagens& mensagens) {
  {
    // No rule of the walk changes a value, so what is read before it holds throughout.
    const TLidosNaValidacao lidos{GetIND_OPER(), GetCOD_SIT()};
    struct TFim {
      const TLidosNaValidacao*& lidos;
      ~TFim() { lidos = nullptr; }
    } fim{lidos_};
    lidos_ = &lidos;
    TReg::Validar(mensagens);
  }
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

bool TIcmsC112::CampoObrigatorio(int32_t indice) {
  if (GetCampo(indice)->GetNome() == "COD_AUT" && GetCampo(kNUM_DA)->GetValor().empty()) return true;
  return TReg::CampoObrigatorio(indice);
}

TIcmsC113::TIcmsC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC113(kLeiaute, linha, periodo, numeroLinha, {referencias0150}) {}

TIcmsC113::TIcmsC113(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  GetIND_OPER();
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

// C120 to C165.

// C170.

bool TIcmsC170::CampoObrigatorio(int32_t indice) {
  // A layout names a field once, so VL_ITEM is the field at its position.
  if (indice == kVL_ITEM) return situacaoDocumento_ < 6 || situacaoDocumento_ > 8;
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

void TIcmsC171::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarValorPositivo(kQTDE, mensagens);
}

bool TIcmsC175::CampoObrigatorio(int32_t indice) {
  if (GetCampo(indice)->GetNome() == "CNPJ" && GetCampo(kIND_VEIC_OPER)->GetValor() == "1") return true;
  return TReg::CampoObrigatorio(indice);
}

// C195 and C197.

