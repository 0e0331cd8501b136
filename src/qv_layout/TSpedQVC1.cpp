// The family's block C invoice registers: extension layouts, declaration
// changes and the rules of their own.
#include "TSpedQVC1.h"

#include <cmath>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

// C100.

TSpedQVC100::TSpedQVC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC100(kLeiaute, linha, periodo, numeroLinha, {referencias0150}) {}

// Looks the name up in the list kept here and, when it is absent, hands the question to the base
// class. The override can therefore only widen what TIcmsC100 allows, never narrow it.
bool TSpedQVC100::CampoPermitidoCancelado(const std::string& nome) {
  static const char* const kPermitidos[] = {
      "COD_PART", "DT_DOC", "DT_E_S", "IDE_QV", "CFOP", "CFOP_DOC", "HIST_IDE", "SIG_EST_DEST", "MUN_ORIG", "OBS",
      "SAI_EMP_EXP", "TIP_LCTO_ICMS_ST", "TIP_APU_ICMS_ST", "OPR_ICMS_ST", "APR_CRED_ATIV_IMOB", "REC_ST",
      "TRANS_CRED", "COMPL_VL_NF_ICMS", "VL_SERV_NT", "VL_FUNR", "VL_BC_ICMS_ST_RET", "VL_ICMS_ST_RET",
      "COD_ANT_ICMS_ST", "TIP_ICMS_ST_RET", "VL_OUT_ICMS", "VL_ISENT_ICMS", "VL_BC_DIF_ALIQ_ICMS", "ALIQ_DIF_ICMS",
      "VL_DIF_ALIQ_ICMS", "CTA_GRAF", "TIP_LCTO", "APUR", "VL_BC_ICMS_DCIP", "ALIQ_ICMS_DCIP", "TIP_FAT", "COD_CCD",
      "COD_CCC"};
  // The comparison is by content and exact, so an entry must be spelt as in the layout table. CFOP
  // returns true here, while EXCL_DOC falls through to the base class.
  for (const char* permitido : kPermitidos)
    if (nome == permitido) return true;
  return TIcmsC100::CampoPermitidoCancelado(nome);
}

// The rules do not depend on each other's outcome: none stops the next, so one line can collect
// several errors. The base class checks run before them.
void TSpedQVC100::Validar(TListaMensagens& mensagens) {
  TIcmsC100::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS_ST_RET, kVL_ICMS_ST_RET);
  // The rate difference is checked as a triple of base, rate and amount, unlike the pairs around
  // it.
  Concomitancia(mensagens, kVL_BC_DIF_ALIQ_ICMS, kALIQ_DIF_ICMS, kVL_DIF_ALIQ_ICMS);
  Concomitancia(mensagens, kVL_BC_ICMS_DCIP, kALIQ_ICMS_DCIP);
  ValidarCfopDocumentoDcip(mensagens);
  ValidarBaseDcip(mensagens);
  ValidarContaGrafica(mensagens);
  ValidarApuracaoLancamento(mensagens);
  ValidarApuracaoContaGrafica(mensagens);
}

// A DCIP base up to the tolerance counts as not given, and so does a CFOP_DOC that reads as 0.
// Only the CFOP field is marked, since it is the one to be filled in.
void TSpedQVC100::ValidarCfopDocumentoDcip(TListaMensagens& mensagens) {
  TCampo* base = GetCampo(kVL_BC_ICMS_DCIP);
  TCampo* cfop = GetCampo(kCFOP_DOC);
  if (base->GetValorDouble() <= kToleranciaValor || cfop->GetValorInteiro() != 0) return;
  AdicionarErro(mensagens,
                "Quando for informado valor no campo " + base->GetRotulo() +
                    ", é necessário informar também, um valor no campo " + cfop->GetRotulo() + ".",
                cfop);
  cfop->SetErro(true);
}

// The DCIP base may equal the document total: 1000.00 against 1000.00 gives a difference of 0 and
// passes. Beyond the tolerance the message goes to the base, but both fields are marked.
void TSpedQVC100::ValidarBaseDcip(TListaMensagens& mensagens) {
  TCampo* base = GetCampo(kVL_BC_ICMS_DCIP);
  TCampo* documento = GetCampo(kVL_DOC);
  if (base->GetValorDouble() - documento->GetValorDouble() <= kToleranciaValor) return;
  AdicionarErro(mensagens,
                "O valor do campo " + base->GetRotulo() + " não pode ser maior que o valor do campo " +
                    documento->GetRotulo() + ".",
                base);
  base->SetErro(true);
  documento->SetErro(true);
}

// With TIP_LCTO '1' the only accepted CTA_GRAF is '1'; an empty CTA_GRAF is an error too, because
// the values are compared as text. Operations with IND_OPER 1 and the document kinds listed in the
// switch leave before the test.
void TSpedQVC100::ValidarContaGrafica(TListaMensagens& mensagens) {
  if (GetIND_OPER() == 1) return;
  // Models 01, 07, 08, 09 and 59 book no rate difference.
  switch (converterModeloEmEspecie(GetCOD_MOD())) {
    case 1:
    case 6:
    case 7:
    case 8:
      return;
    default:
      break;
  }
  TCampo* lancamento = GetCampo(kTIP_LCTO);
  TCampo* conta = GetCampo(kCTA_GRAF);
  if (lancamento->GetValor() != "1" || conta->GetValor() == "1") return;
  AdicionarErro(mensagens,
                "Para o campo " + lancamento->GetRotulo() + " com valor = " + lancamento->GetValor() + ", o campo " +
                    conta->GetRotulo() + " deve ter valor '1'.",
                conta);
  conta->SetErro(true);
}

// With TIP_LCTO '0', APUR must be '0'. An empty TIP_LCTO switches the rule off, whereas an empty
// APUR breaks it.
void TSpedQVC100::ValidarApuracaoLancamento(TListaMensagens& mensagens) {
  if (GetIND_OPER() == 1) return;
  TCampo* lancamento = GetCampo(kTIP_LCTO);
  TCampo* apuracao = GetCampo(kAPUR);
  if (lancamento->GetValor() != "0" || apuracao->GetValor() == "0") return;
  AdicionarErro(mensagens,
                "Para o campo " + lancamento->GetRotulo() + " com valor = " + lancamento->GetValor() + ", o campo " +
                    apuracao->GetRotulo() + " deve ter valor '0'.",
                apuracao);
  apuracao->SetErro(true);
}

// Works apart from ValidarApuracaoLancamento, so both can report the same APUR: TIP_LCTO '0',
// CTA_GRAF '0' and APUR '1' give two errors.
void TSpedQVC100::ValidarApuracaoContaGrafica(TListaMensagens& mensagens) {
  if (GetIND_OPER() == 1) return;
  TCampo* conta = GetCampo(kCTA_GRAF);
  TCampo* apuracao = GetCampo(kAPUR);
  if (conta->GetValor() != "0" || apuracao->GetValor() == "0") return;
  AdicionarErro(mensagens,
                "O valor do campo " + apuracao->GetRotulo() +
                    " deve ser '0 - Vencimento no último dia do mês' quando no campo " + conta->GetRotulo() +
                    " estiver informado '" + conta->GetValor() + "'.",
                apuracao);
  apuracao->SetErro(true);
}

// C101.

TSpedQVC101::TSpedQVC101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TRegistroLeiaute(linha, periodo, numeroLinha) {
  // C101 has no TIcms class beneath it, so the record type is set here.
  SetTipoRegistro(kTipoComplemento);
}

// C110 to C115.

// C120 to C165.

// C170.

TSpedQVC170::TSpedQVC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                         TStringList* referencias0190, TStringList* referencias0400)
    : TIcmsC170(kLeiaute, linha, periodo, numeroLinha, {referencias0200, referencias0190, referencias0400}) {}

void TSpedQVC170::Validar(TListaMensagens& mensagens) {
  TIcmsC170::Validar(mensagens);
  // The origin is taken off the CST before the comparison. For situation 53 both the ICMS and the
  // ICMS-ST pairs are skipped; the IPI and PIS/COFINS checks below still run.
  if (removerOrigemCst(GetCampo(kCST_ICMS)->GetValorInteiro()) != kCstSemParBaseAliquota) {
    Concomitancia(mensagens, kVL_BC_ICMS, kALIQ_ICMS);
    Concomitancia(mensagens, kVL_BC_ICMS_ST, kALIQ_ST);
  }
  Concomitancia(mensagens, kVL_BC_IPI, kALIQ_IPI, kVL_IPI);
  ValidarIgualdade(mensagens, kCST_PIS, kCST_COFINS);
}

// C171 to C179.

// C195 and C197.

TSpedQVC197::TSpedQVC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TIcmsC197(kLeiaute, linha, periodo, numeroLinha, {referencias0200}) {}

// Calls TReg directly, so a Validar of TIcmsC197 itself does not run for this register.
void TSpedQVC197::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* item = GetCampo(kCOD_ITEM);
  // A missing item is only a warning, and the field is not marked as wrong here.
  if (item->GetValor().empty())
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoAdvertencia,
                      "Como não foi informado um valor, o registro referente ao Ajuste de ICMS não será importado.",
                      item);
  TCampo* fcp = GetCampo(kALIQ_ICMS_FCP);
  // A rate of exactly 2.00 gives a difference of 0 and passes.
  if (fcp->GetValorDouble() - kAliquotaFcpMaxima > kToleranciaValor) {
    AdicionarErro(mensagens, "Deve ter valor menor ou igual a 2.00% - ALIQ_ICMS_FCP.", fcp);
    fcp->SetErro(true);
  }
  TCampo* interestadual = GetCampo(kALIQ_INTEREST);
  // The interstate rate matters only when there is a destination base; below the tolerance any
  // rate is accepted.
  if (GetCampo(kVL_BC_ICMS_DEST)->GetValorDouble() >= kToleranciaValor) {
    const double aliquota = interestadual->GetValorDouble();
    bool permitida = false;
    // The rates are doubles, so each is matched within the tolerance instead of by equality. A
    // rate of 7 matches the second value; a rate left at 0 matches none and is reported.
    for (double valor : {4.0, 7.0, 12.0})
      if (std::fabs(aliquota - valor) <= kToleranciaValor) permitida = true;
    if (!permitida) {
      AdicionarErro(mensagens, "Valores permitidos 4, 7 ou 12% - ALIQ_INTEREST.", interestadual);
      interestadual->SetErro(true);
    }
  }
}
