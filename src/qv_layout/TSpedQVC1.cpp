// The family's block C invoice registers: extension layouts, declaration
// changes and the rules of their own.
#include "TSpedQVC1.h"

#include <cmath>
#include <iterator>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

namespace {


// The advance-payment code and the other-ICMS amount share this description.
constexpr char kDescricaoAntecipacaoSt[] =
    "Código de antecipação do ICMS substituto:0 - Substituição Tributária informada pelo substituto ou "
    "pelo substituído|1 - Pagamento de substituição efetuada pelo destinatário quando não efetuada ou "
    "efetuada a menor pelo substituto|2 - Antecipação tributária efetuada pelo destinatário apenas com "
    "complementação do diferencial de alíquota.|3 - Antecipação tributária com Margem de Valor Agregado, "
    "efetuada pelo destinatário sem encerrar a fase de tributação.|4 - Antecipação tributária com Margem "
    "de Valor Agregado, efetuada pelo destinatário encerrando a fase de tributação.|5 - Substituição "
    "tributária interna motivada por regime especial de tributação.|6 - ICMS pago na importação.";

const TDescritorCampo kExtrasC100[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Int, 0, 1, 4, 0, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Int, 0, 4, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Int, 0, 4, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "CFOP_DOC", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0, "Código Fiscal de Operação e Prestação do Documento."},
    {1006, "TIP_FAT", TTipoCampo::Alfa, 0, 1, 1, 0, 12, "", 0,
     "Tipo da fatura:|1 - A vista|2 - A prazo|3 - Sem pagamento."},
    {1007, "OBS", TTipoCampo::Alfa, 0, 1, 25, 3, 0, "", 0, "Observações."},
    {1008, "SAI_EMP_EXP", TTipoCampo::Alfa, 0, 1, 1, 2, 66, "", 0,
     "Saída p/Empresa Exportadora:|0 - Para saídas normais.|1 - Para saídas com destino a exportação, que "
     "passem antes por empresa comercial exportadora. Tal indicação tem o objetivo de controlar os "
     "estornos de crédito do Ativo Permanente.|2 - Para saídas com valor no campo Isentas/NT, mas que "
     "deve ser acumulado como tributadas para fins do estorno/crédito proporcional.|3 - Para saídas que "
     "não devem ser acumuladas para fins de estorno/crédito proporcional."},
    {1009, "VL_FUNR", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor Funrural."},
    {1010, "VL_BC_ICMS_ST_RET", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Valor da base de cálculo de ICMS substituto retido."},
    {1011, "VL_ICMS_ST_RET", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor ICMS substituto retido."},
    {1012, "COD_ANT_ICMS_ST", TTipoCampo::Alfa, 0, 1, 1, 1, 67, "", 0, kDescricaoAntecipacaoSt},
    {1013, "TIP_ICMS_ST_RET", TTipoCampo::Alfa, 0, 1, 1, 1, 10, "", 0,
     "Tipo ICMS substituto retido:|0 - Petróleo e Derivados|1 - Energia Elétrica|2 - Outros Produtos."},
    {1014, "VL_OUT_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, kDescricaoAntecipacaoSt},
    {1015, "VL_ISENT_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor de isentas de ICMS."},
    {1016, "VL_BC_DIF_ALIQ_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0,
     "Valor da base de cálculo com diferencial de alíquota ICMS."},
    {1017, "ALIQ_DIF_ICMS", TTipoCampo::Double, 2, 3, 6, 3, 0, "", 0, "Alíquota do diferencial de alíquota ICMS."},
    {1018, "VL_DIF_ALIQ_ICMS", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor do diferencial de alíquota ICMS."},
    {1019, "CTA_GRAF", TTipoCampo::Alfa, 0, 1, 1, 1, 68, "", 0,
     "Conta Gráfica - Tipo diferença de alíquota ICMS:|0 - Débito incluído em conta gráfica, e não "
     "creditado|1 - Valor apurado extra conta gráfica e não creditado|2 - Débito incluído em conta "
     "gráfica, e creditado|3 - Valor apurado extra conta gráfica e creditado."},
    {1020, "TIP_LCTO", TTipoCampo::Alfa, 0, 1, 1, 1, 68, "", 0,
     "Tipo lançamento:|0 - Para entradas de compras de imobilizado e ou material de uso e consumo|1 - "
     "Para outras entradas que ensejam cálculo de diferença de alíquota|2 - Para entradas de compras de "
     "imobilizado|3 - Para entradas de material de uso e consumo."},
    {1021, "APUR", TTipoCampo::Alfa, 0, 1, 1, 1, 10, "", 0,
     "Apuração:|0 - Vencimento no último dia do mês|1 - Apuração Decendial c/vencimento no décimo dia "
     "subsequente ao decêndio|2 - Vencimento no décimo dia do segundo mês subsequente."},
    {1022, "VL_BC_ICMS_DCIP", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de ICMS DCIP (SC)."},
    {1023, "ALIQ_ICMS_DCIP", TTipoCampo::Double, 2, 3, 4, 3, 0, "", 0, "Valor da base de ICMS DCIP (SC)."},
    {1024, "TIP_LCTO_ICMS_ST", TTipoCampo::Alfa, 0, 1, 1, 1, 1, "", 0,
     "Tipo lançamento ICMS Substituto:|0 - Substituição Tributária Normal|1 - Valor a ser recolhido por "
     "Substituído Solidário quando a retenção não foi efetuada pelo remetente."},
    {1025, "TIP_APU_ICMS_ST", TTipoCampo::Alfa, 0, 1, 1, 1, 10, "", 0,
     "Tipo apuração ICMS Substituto:|0 - Vencimento no último dia do mês|1 - Apuração mensal com o mesmo "
     "vencimento indicado para apuração de ICMS Substituto|2 - Apuração por documento."},
    {1026, "OPR_ICMS_ST", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Operação ICMS Substituto:|0 - Combustíveis de lubrificantes|1 - Leasing de veículos ou faturamento "
     "direto."},
    {1027, "APR_CRED_ATIV_IMOB", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Apropriação crédito ativo imobilizado."},
    {1028, "REC_ST", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Ressarcimento de substituição tributária."},
    {1029, "TRANS_CRED", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Transferência de crédito."},
    {1030, "COMPL_VL_NF_ICMS", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Complemento valor NF/ICMS."},
    {1031, "VL_SERV_NT", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor serviço não tributado."},
    {1032, "SIG_EST_DEST", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Sigla Estado destinatário."},
    {1033, "MUN_ORIG", TTipoCampo::Alfa, 0, 1, 25, 3, 0, "", 0, "Município de Origem."},
    {1034, "EXCL_DOC", TTipoCampo::Alfa, 0, 1, 1, 3, 1, "", 0, "Excluir Documento:|0 - Não|1 - Sim."},
    {1035, "DEVOLUCAO_IPI", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Devolução IPI."},
};

const TDescritorCampo kCamposC101[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C101."},
    {2, "VL_FCP_UF_DEST", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total relativo ao Fundo de Combate à Pobreza (FCP) da UF de destino."},
    {3, "VL_ICMS_UF_DEST", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total do ICMS Interestadual para a UF de destino."},
    {4, "VL_ICMS_UF_REM", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total do ICMS Interestadual para a UF do remetente."},
};

const TDescritorCampo kExtrasC120[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 1, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VLR_TOT_SERV", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor total serviço."},
    {1002, "VLR_BC_PIS_COFINS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor base cálculo PIS/COFINS."},
    {1003, "DT_PGTO_PIS_COFINS", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data pagamento PIS/COFINS."},
    {1004, "LOC_EXEC_SERV", TTipoCampo::Alfa, 0, 1, 1, 3, 0, "", 0,
     "Local execução Serviço:|0 - Executado no país|1 - Executado no Exterior cujo resultado se verifique "
     "no país."},
};

const TDescritorCampo kExtrasC160[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VIA_TRANS", TTipoCampo::Alfa, 0, 1, 13, 3, 0, "", 0, "Via de transporte."},
    {1002, "ESP_VOL", TTipoCampo::Alfa, 0, 1, 8, 3, 0, "", 0, "Espécie de volume."},
    {1003, "OBS", TTipoCampo::Alfa, 0, 1, 40, 3, 0, "", 0, "Observação."},
};

const TDescritorCampo kExtrasC170[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "ENQ_PIS_COFINS", TTipoCampo::Int, 0, 2, 2, 0, 71, "", 0,
     "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."},
    {1002, "ECF_MOD_DOC", TTipoCampo::Alfa, 0, 1, 2, 3, 0, "", 0, "Modelo do documento para ECF (Empresas não SPED)."},
    {1003, "CST_PREP", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0,
     "CST Preponderante em operações/prestações internas com o produto conforme Convênio ICMS 69/02."},
    {1004, "TIP_PROD_PIS_COFINS", TTipoCampo::Int, 0, 1, 2, 0, 97, "", 0,
     "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e "
     "Máquinas.|3 - Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se "
     "aplica.|"},
    {1005, "VLR_ICMS_INCID_NAO_CRED", TTipoCampo::Double, 2, 4, 12, 3, 0, "", 0,
     "Valor de ICMS Incidente Não Creditado - valor relativo ao ICMS não creditado, abatido da base de "
     "PIS/COFINS."},
};

const TDescritorCampo kExtrasC197[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VL_BC_ICMS_DEST", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Base do ICMS UF Destino(DIFAL)."},
    {1002, "ALIQ_ICMS_FCP", TTipoCampo::Double, 2, 4, 5, 3, 0, "", 0, "Percentual do ICMS FCP(DIFAL)."},
    {1003, "ALIQ_INT_DEST", TTipoCampo::Double, 2, 4, 5, 3, 0, "", 0, "Alíquota interna da UF destino(DIFAL)."},
    {1004, "ALIQ_INTEREST", TTipoCampo::Double, 2, 4, 5, 3, 0, "", 0, "Alíquota interestadual das UF(DIFAL)."},
    {1005, "VL_FCP_DEST", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor FCP Destino(DIFAL)."},
    {1006, "VL_ICMS_DEST", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor ICMS UF Destino(DIFAL)."},
    {1007, "VL_ICMS_REM", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor ICMS UF Remetente(DIFAL)."},
    {1008, "VL_CRED_ICMS_SIMPL_NAC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor Crédito ICMS Simples Nacional."},
};

// Levels in a file without block-opening registers: the invoice header, the
// registers directly under it and those under an item or a complement.
constexpr uint8_t kNivelDocumento = 2;
constexpr uint8_t kNivelFilho = 3;
constexpr uint8_t kNivelNeto = 4;

}  // namespace

// C100.

TSpedQVC100::TSpedQVC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC100(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelDocumento);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasC100, std::size(kExtrasC100), linha);
}

bool TSpedQVC100::CampoPermitidoCancelado(const std::string& nome) {
  static const char* const kPermitidos[] = {
      "COD_PART", "DT_DOC", "DT_E_S", "IDE_QV", "CFOP", "CFOP_DOC", "HIST_IDE", "SIG_EST_DEST", "MUN_ORIG", "OBS",
      "SAI_EMP_EXP", "TIP_LCTO_ICMS_ST", "TIP_APU_ICMS_ST", "OPR_ICMS_ST", "APR_CRED_ATIV_IMOB", "REC_ST",
      "TRANS_CRED", "COMPL_VL_NF_ICMS", "VL_SERV_NT", "VL_FUNR", "VL_BC_ICMS_ST_RET", "VL_ICMS_ST_RET",
      "COD_ANT_ICMS_ST", "TIP_ICMS_ST_RET", "VL_OUT_ICMS", "VL_ISENT_ICMS", "VL_BC_DIF_ALIQ_ICMS", "ALIQ_DIF_ICMS",
      "VL_DIF_ALIQ_ICMS", "CTA_GRAF", "TIP_LCTO", "APUR", "VL_BC_ICMS_DCIP", "ALIQ_ICMS_DCIP", "TIP_FAT", "COD_CCD",
      "COD_CCC"};
  for (const char* permitido : kPermitidos)
    if (nome == permitido) return true;
  return TIcmsC100::CampoPermitidoCancelado(nome);
}

void TSpedQVC100::Validar(TListaMensagens& mensagens) {
  TIcmsC100::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS_ST_RET, kVL_ICMS_ST_RET);
  Concomitancia(mensagens, kVL_BC_DIF_ALIQ_ICMS, kALIQ_DIF_ICMS, kVL_DIF_ALIQ_ICMS);
  Concomitancia(mensagens, kVL_BC_ICMS_DCIP, kALIQ_ICMS_DCIP);
  ValidarCfopDocumentoDcip(mensagens);
  ValidarBaseDcip(mensagens);
  ValidarContaGrafica(mensagens);
  ValidarApuracaoLancamento(mensagens);
  ValidarApuracaoContaGrafica(mensagens);
}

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

const TCabecalhoRegistro TSpedQVC101::kCabecalho = {
    "C101",
    0,
    3,
    "C",
    "C100",
    4,
    "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A CONSUMIDOR "
    "FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 55)"};

TSpedQVC101::TSpedQVC101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC101, std::size(kCamposC101), linha, periodo, numeroLinha) {
  SetTipoRegistro(kTipoComplemento);
}

// C110 to C115.

TSpedQVC110::TSpedQVC110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0450)
    : TIcmsC110(linha, periodo, numeroLinha, referencias0450) {
  SetNivel(kNivelFilho);
}

TSpedQVC111::TSpedQVC111(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC111(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC112::TSpedQVC112(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC112(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC113::TSpedQVC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC113(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelNeto);
}

TSpedQVC114::TSpedQVC114(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC114(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC115::TSpedQVC115(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC115(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

// C120 to C165.

TSpedQVC120::TSpedQVC120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC120(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
  AdicionarCamposExtras(kExtrasC120, std::size(kExtrasC120), linha);
}

TSpedQVC160::TSpedQVC160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC160(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelFilho);
  AdicionarCamposExtras(kExtrasC160, std::size(kExtrasC160), linha);
}

TSpedQVC165::TSpedQVC165(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC165(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelFilho);
}

// C170.

TSpedQVC170::TSpedQVC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                         TStringList* referencias0190, TStringList* referencias0400)
    : TIcmsC170(linha, periodo, numeroLinha, referencias0200, referencias0190, referencias0400) {
  SetNivel(kNivelFilho);
  AdicionarCamposExtras(kExtrasC170, std::size(kExtrasC170), linha);
}

void TSpedQVC170::Validar(TListaMensagens& mensagens) {
  TIcmsC170::Validar(mensagens);
  if (removerOrigemCst(GetCampo(kCST_ICMS)->GetValorInteiro()) != kCstSemParBaseAliquota) {
    Concomitancia(mensagens, kVL_BC_ICMS, kALIQ_ICMS);
    Concomitancia(mensagens, kVL_BC_ICMS_ST, kALIQ_ST);
  }
  Concomitancia(mensagens, kVL_BC_IPI, kALIQ_IPI, kVL_IPI);
  ValidarIgualdade(mensagens, kCST_PIS, kCST_COFINS);
}

// C171 to C179.

TSpedQVC171::TSpedQVC171(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC171(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC173::TSpedQVC173(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC173(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC174::TSpedQVC174(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC174(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC175::TSpedQVC175(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC175(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC176::TSpedQVC176(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TIcmsC176(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelNeto);
}

TSpedQVC177::TSpedQVC177(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC177(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC178::TSpedQVC178(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC178(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVC179::TSpedQVC179(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC179(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

// C195 and C197.

TSpedQVC195::TSpedQVC195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TIcmsC195(linha, periodo, numeroLinha, referencias0460) {
  SetNivel(kNivelFilho);
}

TSpedQVC197::TSpedQVC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TIcmsC197(linha, periodo, numeroLinha, referencias0200) {
  SetNivel(kNivelNeto);
  AdicionarCamposExtras(kExtrasC197, std::size(kExtrasC197), linha);
}

void TSpedQVC197::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* item = GetCampo(kCOD_ITEM);
  if (item->GetValor().empty())
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoAdvertencia,
                      "Como não foi informado um valor, o registro referente ao Ajuste de ICMS não será importado.",
                      item);
  TCampo* fcp = GetCampo(kALIQ_ICMS_FCP);
  if (fcp->GetValorDouble() - kAliquotaFcpMaxima > kToleranciaValor) {
    AdicionarErro(mensagens, "Deve ter valor menor ou igual a 2.00% - ALIQ_ICMS_FCP.", fcp);
    fcp->SetErro(true);
  }
  TCampo* interestadual = GetCampo(kALIQ_INTEREST);
  if (GetCampo(kVL_BC_ICMS_DEST)->GetValorDouble() >= kToleranciaValor) {
    const double aliquota = interestadual->GetValorDouble();
    bool permitida = false;
    for (double valor : {4.0, 7.0, 12.0})
      if (std::fabs(aliquota - valor) <= kToleranciaValor) permitida = true;
    if (!permitida) {
      AdicionarErro(mensagens, "Valores permitidos 4, 7 ou 12% - ALIQ_INTEREST.", interestadual);
      interestadual->SetErro(true);
    }
  }
}
