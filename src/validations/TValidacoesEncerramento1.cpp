// The lock-date gate that runs before every other check, and the checks that
// close the run, with their per-item helpers.
#include "Numeros1.h"
#include "TComum1.h"
#include "TDadosBase1.h"
#include "TDesmContabil1.h"
#include "TDocumento1.h"
#include "TDocumentoEntrada1.h"
#include "TDocumentoSaidaSped1.h"
#include "TDocumentoSped1.h"
#include "TItemSped1.h"
#include "TReg1.h"
#include "TSpedQV01.h"
#include "TSpedQVC1.h"
#include "TSpedQVD1.h"
#include "TValidacoes1.h"
#include "Utilitarios1.h"
#include "UtilitariosFiscais1.h"

namespace {

// Tests a document's dates, participant account, ICMS codes, cost centres, DIFAL totals and
// non-creditable ICMS. ValidarDataBloqueio alone returns a verdict to its caller; the other checks
// only report. Register fields are reached by positions that are computed at compile time from the
// layouts, then read through textoCampo, which turns an absent field into empty text. Document and
// item adjustments come from different registers but share ValidarCodigoAjusteIcms. Dates are
// integers in year, month, day order, so a plain numeric comparison follows the calendar.
constexpr int32_t kDataMinima = 20150101;
// Largest value of an unsigned 16-bit number: 65535 passes and 65536 is reported. Codes arrive as
// 64-bit integers, so a larger one is not cut down before the test.
constexpr int64_t kMaiorCentroCusto = 65535;
// The DIFAL values of a C197: VL_BC_ICMS_DEST to VL_ICMS_REM.
constexpr int32_t kPrimeiroDifal = posicao(kLeiauteQVC197, "VL_BC_ICMS_DEST");
// The range is inclusive and ValidarDifalMesmoEstado adds up every position in it. A field
// inserted between the two ends of the layout would enter that sum.
constexpr int32_t kUltimoDifal = posicao(kLeiauteQVC197, "VL_ICMS_REM");
constexpr int32_t kC197_COD_AJ = posicao(kLeiauteQVC197, "COD_AJ");
constexpr int32_t kD197_COD_AJ = posicao(kLeiauteQVD197, "COD_AJ");
constexpr int32_t kCampoCodigoContabil = posicao(kLeiauteQV0150, "COD_CONT");

// A field's text; empty when the register has no such field.
std::string textoCampo(const TReg* registro, int32_t campo) {
  // Registers may be shorter than the layout. Catching EListError lets a check go on with empty
  // text, which the account check, for example, reads as 0.
  try {
    return TComum::CampoString(registro, campo);
  } catch (const EListError&) {
    return std::string();
  }
}

}  // namespace

const char* const TValidacoes::kTextoDataBloqueio =
    "'Data de Operação' do Documento é menor ou igual que a 'Data Bloqueio' ou não atende o campo 'Sobreposição "
    "Lançamentos' em 'Configurações Interligações', definidos no KESH. Data de Operação: ";

// Returns false only when the document falls in the locked period. No base or a lock date of 0
// means there is no lock.
bool TValidacoes::ValidarDataBloqueio() {
  uint32_t bloqueio = dadosBase_ ? dadosBase_->GetDataBloqueio() : 0;
  if (bloqueio == 0) return true;
  int64_t operacao = DataEntradaSaida();
  // The document date stands in for a missing operation date. If both are 0, any lock rejects the
  // document.
  if (operacao == 0) operacao = DataDocumento();
  // The lock day itself is closed: with a lock of 20240131, an operation on 20240131 is rejected
  // and one on 20240201 passes.
  if (operacao > static_cast<int64_t>(bloqueio)) return true;
  Erro(kTextoDataBloqueio + formatarData(std::to_string(operacao)) +
       " - Data Bloqueio: " + formatarData(std::to_string(bloqueio)));
  return false;
}

void TValidacoes::ValidarDataMinima() {
  int32_t situacao = documento_->GetCOD_SIT();
  int32_t data = DataDocumento();
  // Situations 2 and 5 may come without a date. If they do have one, it must still reach the
  // minimum, as in any other situation.
  if ((situacao == 2 || situacao == 5) && data == 0) return;
  if (data < kDataMinima)
    Erro("Documento com data inferior a 01/01/2015 foi ignorado. Número Documento: " +
         std::to_string(documento_->GetNUM_DOC()));
}

void TValidacoes::ValidarContaParticipante() {
  TReg* participante = documento_->GetParticipante();
  if (!participante) return;
  // Passing through an integer drops leading zeros and turns absent or non-numeric text into "0",
  // which is then validated like any other account.
  std::string conta = std::to_string(lerInteiro64Def(textoCampo(participante, kCampoCodigoContabil), 0));
  int32_t lado = Venda() ? kLadoVenda : kLadoCompra;
  if (!validarCodigoContabil(conta, lado, Empresa()->GetParametroCodigoContabil()))
    Erro("'Código Contábil' informado no Participante é inválido. Código Contábil: " + conta);
}

void TValidacoes::ValidarAjustesIcms() {
  if (!Venda() || !documentoSped_) return;
  // The D197 registers exist only on the SPED sale class, so a document of another class is left
  // out by the null result of the cast.
  auto* saida = dynamic_cast<TDocumentoSaidaSped*>(documento_);
  if (!saida) return;
  for (TReg* registro : saida->GetRegistrosD197()) ValidarCodigoAjusteIcms(textoCampo(registro, kD197_COD_AJ));
}

void TValidacoes::ValidarCstIcms() {
  // The code is reduced to a number and written back, so leading zeros do not take part in the
  // lookup: "060" is searched as "60".
  ValidarCstIcmsCadastrado(std::to_string(lerInteiroInicial32(documento_->GetCST_ICMS())));
}

void TValidacoes::ValidarCentroCusto() {
  ValidarCodigoCentroCusto(documento_->GetCOD_CCC());
  ValidarCodigoCentroCusto(documento_->GetCOD_CCD());
  TStringList* lista = documento_->GetDesmembramentosContabeis();
  for (int i = 0; i < lista->Count(); ++i) {
    // The member is set to the split under check before its two codes are tested, and it still
    // points to the last split after the loop.
    desmembramento_ = static_cast<TDesmContabil*>(lista->Objects(i));
    ValidarCodigoCentroCusto(desmembramento_->GetCEN_CUST_CRED());
    ValidarCodigoCentroCusto(desmembramento_->GetCEN_CUST_DEB());
  }
}

void TValidacoes::ValidarCodigoCentroCusto(int64_t codigo) {
  if (codigo > kMaiorCentroCusto)
    Erro("'Código do centro de custos' não pode ser maior que 65535. Informado : " + std::to_string(codigo));
}

void TValidacoes::ValidarAjustesItem(TItemSped& item) {
  for (TReg* registro : item.GetListaC197()) {
    ValidarCodigoAjusteIcms(textoCampo(registro, kC197_COD_AJ));
    ValidarDifalMesmoEstado(registro);
  }
}

void TValidacoes::ValidarCodigoAjusteIcms(const std::string& codigo) {
  // Without the base no code can be looked up, so each one is reported as not found.
  if (!dadosBase_ || dadosBase_->TipoAjusteIcms(codigo) == TDadosBase::kAjusteNaoListado)
    Erro("Código do Ajuste de ICMS não foi encontrado. Codigo: " + codigo);
}

void TValidacoes::ValidarDifalMesmoEstado(TReg* registro) {
  // The rule needs both states. A document without a participant is skipped, and different states
  // make DIFAL legitimate.
  if (!documento_->GetParticipante() || UfEmpresa() != UfParticipante()) return;
  double soma = 0.0;
  for (int32_t campo = kPrimeiroDifal; campo <= kUltimoDifal; ++campo)
    soma += converterEmDouble(textoCampo(registro, campo));
  // The fields are judged by their sum, so a register raises one message however many of them are
  // filled: 0, 12.50 and 8 give 20.50 and a single error.
  if (acima(soma))
    Erro("'Valores de DIFAL' devem ser informados somente quanto os participantes forem de estados diferentes");
}

void TValidacoes::ValidarDifal() {
  if (!documentoSped_) return;
  double valor = documento_->GetVL_DOC();
  struct Total {
    const char* nome;
    double valor;
  };
  const Total totais[] = {{"Total FCP Destino(DIFAL)", documentoSped_->GetVL_FCP_UF_DEST()},
                          {"Total ICMS Inter. Destino(DIFAL)", documentoSped_->GetVL_ICMS_UF_DEST()},
                          {"Total ICMS Inter. Remetente(DIFAL)", documentoSped_->GetVL_ICMS_UF_REM()}};
  // Each total is held against the document value on its own, never their sum: with a document of
  // 100, totals of 60 and 60 pass, while a single 120 is reported.
  for (const Total& t : totais)
    if (acima(t.valor - valor))
      Erro(std::string(t.nome) + " não pode ser maior que Valor Contábil. Valor Contabil: " +
           formatarDecimalGeral(valor) + " - " + t.nome + ": " + formatarDecimalGeral(t.valor));
}

// The two checks after the guard are independent. An amount of 120 on a document of 100 that also
// has items raises both errors.
void TValidacoes::ValidarIcmsIncidenteNc() {
  if (!documentoEntrada_) return;
  double incidente = documentoEntrada_->GetVLR_ICMS_INCID_NAO_CRED();
  if (abaixo(incidente)) return;
  double valor = documento_->GetVL_DOC();
  if (acima(incidente - valor))
    Erro("'Valor ICMS Incidente NC' não pode ser maior que o 'Valor Contábil'. Valor ICMS Incidente NC: " +
         formatarDecimalGeral(incidente) + " - Valor Contábil: " + formatarDecimalGeral(valor));
  if (documento_->GetItens()->Count() > 0)
    Erro("'Valor ICMS Incidente NC' não deve ser informado no Documento quando existir detalhamento de itens. "
         "Neste caso, os respectivos valores devem ser informados nos próprios itens. Valor ICMS Incidente NC: " +
         formatarDecimalGeral(incidente));
}

void TValidacoes::ValidarIcmsIncidenteNcItem(TItemSped& item) {
  if (!documentoEntrada_) return;
  double incidente = item.GetVLR_ICMS_INCID_NAO_CRED();
  if (abaixo(incidente)) return;
  double documento = documentoEntrada_->GetVLR_ICMS_INCID_NAO_CRED();
  // The amount belongs either to the document or to its items. This test repeats for every item
  // passed in, so a document amount is reported again with each item that has its own.
  if (acima(incidente) && acima(documento))
    Erro("'Valor ICMS Incidente NC' informado no Documento e também Detalhamento de Itens. Nesta situação, "
         "informar somente no Detalhamento de Itens. Valor ICMS Incidente NC do Item: " +
         formatarDecimalGeral(incidente) + " - Valor ICMS Incidente NC do Documento: " +
         formatarDecimalGeral(documento));
  if (acima(incidente - item.GetVL_ITEM()))
    Erro("'Valor ICMS Incidente NC' não pode ser maior que o 'Valor do Item'. Valor ICMS Incidente NC: " +
         formatarDecimalGeral(incidente) + " - Valor do Item: " + formatarDecimalGeral(item.GetVL_ITEM()));
}
