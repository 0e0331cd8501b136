// The family's block-A registers: layouts, reference lists and the invoice's own rules.
#include "TSpedQVA1.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// Layouts, in field order: the standard fields, then the extension fields.

const TDescritorCampo kCamposA100[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo A100."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Indicador do tipo de operação:|0- Entrada.|1- Saída."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- do emitente do documento ou do remetente das mercadorias, "
     "no caso de entradas.|- do adquirente, no caso de saídas."},
    {5, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 2, 29, "", 0,
     "Código da situação do documento fiscal, conforme a Tabela 4.1.2."},
    {6, "SER", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Série do documento fiscal."},
    {7, "SUB", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {8, "NUM_DOC", TTipoCampo::Int, 0, 1, 60, 0, 0, "", 0,
     "Número do documento fiscal ou documento internacional equivalente."},
    {9, "CHV_NFSE", TTipoCampo::Alfa, 0, 0, 50, 3, 0, "", 0,
     "Chave/Código de Verificação da nota fiscal de serviço eletrônica."},
    {10, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
    {11, "DT_EXE_SERV", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data de Execução / Conclusão do Serviço."},
    {12, "VL_DOC", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0, "Valor total do documento."},
    {13, "IND_PGTO", TTipoCampo::Alfa, 0, 1, 1, 0, 28, "", 0,
     "Indicador do tipo de pagamento:|0- À vista.|1- A prazo.|2- Outros."},
    {14, "VL_DESC", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do desconto."},
    {15, "VL_BC_PIS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor da base de cálculo do PIS/PASEP."},
    {16, "VL_PIS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do PIS."},
    {17, "VL_BC_COFINS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor da base de cálculo da COFINS."},
    {18, "VL_COFINS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total da COFINS."},
    {19, "VL_PIS_RET", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do PIS retido na fonte."},
    {20, "VL_COFINS_RET", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total da COFINS retido na fonte."},
    {21, "VL_ISS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do ISS."},
};

const TDescritorCampo kExtrasA100[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Int, 0, 1, 4, 0, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "CFOP_DOC", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0, "Código Fiscal de Operação e Prestação do Documento."},
    {1006, "TIP_FAT", TTipoCampo::Alfa, 0, 1, 1, 0, 12, "", 0,
     "Tipo da fatura:|1 - A vista|2 - A prazo|3 - Sem pagamento."},
    {1007, "OBS", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Observações para livro apuração ISS."},
    {1008, "RET_ART_LC_116_03", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Retenção incluída no artigo III LC 116/2003:|0 - Não se enquadra|1 - Se enquadra."},
    {1009, "COD_SIT_DOC", TTipoCampo::Alfa, 0, 1, 2, 0, 64, "", 0,
     "Código da situação do documento fiscal:|0 - Normal|3 - Anulado|4 - Isento|5 - Retido|6 - Extraviado|7 - "
     "Substituto|8 - Pago pelo prestador|9 - Imune|10 - S. judicial|11 - Cancelada|12 - Não tributável|13 - Regime "
     "especial"},
    {1010, "NF_COMPL", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Nota Fiscal Complementar:|0 - Não é complementar|1 - É complementar."},
    {1011, "COD_IBGE_MUN", TTipoCampo::Int, 0, 7, 7, 3, 0, "", 0, "Código IBGE do município."},
    {1012, "VL_BC_ISS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor da base de cálculo de ISS."},
    {1013, "ALIQ_ISS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Alíquota de ISS."},
    {1014, "VL_BC_ISS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor Base Cálculo de ISS substituto."},
    {1015, "ALIQ_ISS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Alíquota de ISS substituto."},
    {1016, "VL_ISS_RET", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor de ISS retido."},
    {1017, "VL_MAT_APL", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do material aplicado."},
    {1018, "VL_SUB_EMPR", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor sub-empreitadas."},
    {1019, "VL_ISENT_OUT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor de isentas ou outras."},
    {1020, "VL_SERV_NT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor serviço não tributado."},
    {1021, "COD_ATIV", TTipoCampo::Alfa, 0, 1, 14, 3, 0, "", 0, "Código da atividade."},
    {1022, "EXEC_BENS_TERC", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Execução em bens de terceiros:|0 - Não executado em bens de terceiros|1 - Executado em bens de terceiros."},
    {1023, "EXCL_DOC", TTipoCampo::Alfa, 0, 1, 1, 3, 1, "", 0, "Excluir Documento:|0 - Não|1 - Sim."},
};

const TDescritorCampo kCamposA170[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo A170."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 4, 3, 0, "", 0, "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {4, "DESCR_COMPL", TTipoCampo::Alfa, 0, 1, 101, 3, 0, "", 0,
     "Descrição complementar do item como adotado no documento fiscal."},
    {5, "VL_ITEM", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor total do item (mercadorias ou serviços)."},
    {6, "VL_DESC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do desconto do item / Exclusão."},
    {7, "NAT_BC_CRED", TTipoCampo::Alfa, 0, 1, 2, 3, 0, "", 0,
     "Código da Base de Cálculo do Crédito, conforme a Tabela indicada no item 4.3.7, caso seja informado código "
     "representativo de crédito no Campo 09 (CST_PIS) ou no Campo 13 (CST_COFINS)."},
    {8, "IND_ORIG_CRED", TTipoCampo::Alfa, 0, 1, 1, 1, 1, "", 0,
     "Indicador da origem do crédito:|0 - Operação no Mercado Interno|1 - Operação de Importação."},
    {9, "CST_PIS", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0,
     "Código da Situação Tributária referente ao PIS/PASEP - Tabela 4.3.3."},
    {10, "VL_BC_PIS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Valor da base de cálculo do PIS/PASEP."},
    {11, "ALIQ_PIS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Alíquota do PIS/PASEP (em percentual)."},
    {12, "VL_PIS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Valor do PIS/PASEP."},
    {13, "CST_COFINS", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0,
     "Código da Situação Tributária referente ao COFINS - Tabela 4.3.4."},
    {14, "VL_BC_COFINS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Valor da base de cálculo da COFINS."},
    {15, "ALIQ_COFINS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Alíquota do COFINS (em percentual)."},
    {16, "VL_COFINS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Valor do COFINS."},
    {17, "COD_CTA", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
    {18, "COD_CCUS", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "", 0, "Código do centro de custos."},
};

const TDescritorCampo kExtrasA170[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VL_MAT", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor serviço não tributado."},
    {1002, "VL_BC_ISS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo de ISS."},
    {1003, "ALIQ_ISS", TTipoCampo::Double, 2, 3, 6, 3, 0, "", 0, "Alíquota de ISS."},
    {1004, "VL_ISS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do ISS."},
    {1005, "CST_ISS", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0, "CST ISS."},
    {1006, "COD_ATIV", TTipoCampo::Alfa, 0, 1, 12, 3, 0, "", 0, "Código da atividade."},
    {1007, "NAT_BC_CRED", TTipoCampo::Alfa, 0, 1, 2, 1, 65, "", 0,
     "Código da Base de Cálculo do Crédito:|0 - Não se Aplica|3 - Aquisição de serviços utilizados como insumo|7 - "
     "Serviços de Armazenagem."},
    {1008, "VL_BC_RET_INSS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor base de cálculo retenção de INSS."},
    {1009, "ALIQ_RET_INSS", TTipoCampo::Double, 2, 3, 5, 3, 0, "", 0, "Alíquota Retenção de INSS."},
    {1010, "VL_RET_INSS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor Retenção de INSS."},
};

// The operation indicator of an invoice whose IND_OPER is no number: neither entry nor exit.
constexpr int32_t kIndicadorNenhum = 2;

}  // namespace

const TCabecalhoRegistro TSpedQVA100::kCabecalho = {
    "A100", 10, 2, "0", "0000", 21, "Documento - nota fiscal de serviço."};

const TCabecalhoRegistro TSpedQVA170::kCabecalho = {
    "A170", 11, 3, "0", "A100", 18, "Complemento do documento - itens do documento."};

// A100.

TSpedQVA100::TSpedQVA100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposA100, std::size(kCamposA100), linha, periodo, numeroLinha) {
  SetTipoRegistro(kTipoDocumento);
  AdicionarCamposExtras(kExtrasA100, std::size(kExtrasA100), linha);
  SetIND_OPER(GetIND_OPER());
  if (referencias0150) referencias0150->Add(GetCampo(kCOD_PART)->GetValor());
}

int32_t TSpedQVA100::GetIND_OPER() { return lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), kIndicadorNenhum); }

void TSpedQVA100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* emissao = GetCampo(kDT_DOC);
  TCampo* execucao = GetCampo(kDT_EXE_SERV);
  ValidarDataPosterior(emissao, execucao, mensagens);
  ValidarDatasNoPeriodo(emissao, execucao, mensagens);
  ValidarDataFimPeriodo(emissao, mensagens);
  ValidarDataFimPeriodo(execucao, mensagens);

  // A retention under the complementary law needs the retained ISS amount.
  TCampo* retencao = GetCampo(kRET_ART_LC_116_03);
  TCampo* issRetido = GetCampo(kVL_ISS_RET);
  if (issRetido->GetValorDouble() < kToleranciaValor && retencao->GetValor() == "1") {
    AdicionarErro(mensagens,
                  "No campo " + retencao->GetRotulo() + " foi informado valor " + retencao->GetValor() +
                      " ,sendo que não foi informado valor no campo " + issRetido->GetRotulo() + ".",
                  retencao);
    retencao->SetErro(true);
  }
}

// A170.

TSpedQVA170::TSpedQVA170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                         TStringList*, TStringList*)
    : TReg(kCabecalho, kCamposA170, std::size(kCamposA170), linha, periodo, numeroLinha) {
  SetTipoRegistro(kTipoItem);
  AdicionarCamposExtras(kExtrasA170, std::size(kExtrasA170), linha);
  if (referencias0200) referencias0200->Add(GetCampo(kCOD_ITEM)->GetValor());
}
