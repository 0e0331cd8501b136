// Block C document and item registers: layouts, reference lists and own rules.
#include "TIcmsC1.h"

#include <cmath>
#include <iterator>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

namespace {

// Layouts, in field order.

const TDescritorCampo kCamposC100[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C100."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Indicador do tipo de operação:|0- Entrada.|1- Saída."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- do emitente do documento ou do remetente das mercadorias, "
     "no caso de entradas.|- do adquirente, no caso de saídas."},
    {5, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 73, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {6, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 0, 74, "", 0,
     "Código da situação do documento fiscal, conforme a Tabela 4.1.2."},
    {7, "SER", TTipoCampo::Alfa, 0, 1, 3, 0, 0, "", 0, "Série do documento fiscal."},
    {8, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Número do documento fiscal."},
    {9, "CHV_NFE", TTipoCampo::Alfa, 0, 44, 44, 0, 0, "", 0, "Chave da Nota Fiscal Eletrônica."},
    {10, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
    {11, "DT_E_S", TTipoCampo::Data, 0, 8, 8, 1, 0, "", 0, "Data da entrada ou da saída."},
    {12, "VL_DOC", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0, "Valor do documento."},
    {13, "IND_PGTO", TTipoCampo::Alfa, 0, 1, 1, 0, 10, "", 0,
     "Indicador do tipo de pagamento:|0- À vista.|1- A prazo.|2- Outros."},
    {14, "VL_DESC", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor de desconto."},
    {15, "VL_ABAT_NT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Abatimento não tributado e não comercial Ex. desconto ICMS nas remessas para ZFM."},
    {16, "VL_MERC", TTipoCampo::Double, 2, 3, 15, 1, 0, "", 0, "Valor total das mercadorias e serviços."},
    {17, "IND_FRT", TTipoCampo::Alfa, 0, 1, 1, 0, 16, "", 0,
     "Indicador do tipo do frete:|0- Contratação do Frete por conta do Remetente(CIF).|1- Contratação do Frete por "
     "conta do Destinatário(FOB).|2- Contratação do Frete por conta de Terceiros.|3- Transporte Próprio por conta do "
     "Remetente.|4- Transporte Próprio por conta do Destinatário.|9- Sem Ocorrência de Transporte."},
    {18, "VL_FRT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do frete indicado no documento fiscal."},
    {19, "VL_SEG", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do seguro indicado no documento fiscal."},
    {20, "VL_OUT_DA", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor de outras despesas acessórias."},
    {21, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {22, "VL_ICMS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do ICMS."},
    {23, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor da base de cálculo do ICMS substituição tributária."},
    {24, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor do ICMS retido por substituição tributária."},
    {25, "VL_IPI", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do IPI."},
    {26, "VL_PIS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do PIS."},
    {27, "VL_COFINS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total da COFINS."},
    {28, "VL_PIS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor total do PIS retido por substituição tributária."},
    {29, "VL_COFINS_ST", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor total da COFINS retido por substituição tributária."},
};

const TDescritorCampo kCamposC110[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C110."},
    {2, "COD_INF", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0450", 2,
     "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."},
    {3, "TXT_COMPL", TTipoCampo::Alfa, 0, 1, 255, 3, 0, "", 0, "Descrição complementar do código de referência."},
};

const TDescritorCampo kCamposC111[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C111."},
    {2, "NUM_PROC", TTipoCampo::Alfa, 0, 1, 15, 0, 0, "", 0, "Identificação do processo ou ato concessório."},
    {3, "IND_PROC", TTipoCampo::Alfa, 0, 1, 1, 0, 7, "", 0,
     "Indicador da origem do processo:|0 - SEFAZ.|1 - Justiça Federal.|2 - Justiça Estadual.|3 - SECEX/SRF|9 - "
     "Outros."},
};

const TDescritorCampo kCamposC112[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C112."},
    {2, "COD_DA", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Código do modelo do documento de arrecadação :|0 - documento estadual de arrecadação|1 – GNRE."},
    {3, "UF", TTipoCampo::Uf, 0, 2, 2, 0, 59, "", 0, "Unidade federada beneficiária do recolhimento."},
    {4, "NUM_DA", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Número do documento de arrecadação."},
    {5, "COD_AUT", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Código completo da autenticação bancária."},
    {6, "VL_DA", TTipoCampo::Double, 2, 1, 15, 0, 0, "", 0,
     "Valor do total do documento de arrecadação (principal, atualização monetária, juros e multa)."},
    {7, "DT_VCTO", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data de vencimento do documento de arrecadação."},
    {8, "DT_PGTO", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0,
     "Data de pagamento do documento de arrecadação,ou data do vencimento, no caso de ICMS antecipado a recolher."},
};

const TDescritorCampo kCamposC113[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C113."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do tipo de operação:|0- Entrada/aquisição.|1- Saída/prestação."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do título:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0150", 2,
     "Código do participante emitente (campo 02 do Registro 0150) do documento referenciado."},
    {5, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 78, "", 0, "Código do documento fiscal, conforme a Tabela 4.1.1."},
    {6, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0, "Série do documento fiscal."},
    {7, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {8, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Número do documento fiscal."},
    {9, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
    {10, "CHV_DOCE", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0, "Chave do Documento Eletrônico."},
};

const TDescritorCampo kCamposC114[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C114."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 83, "", 0,
     "Código do modelo do documento fiscal, conforme a tabela indicada no item 4.1.1."},
    {3, "ECF_FAB", TTipoCampo::Alfa, 0, 1, 20, 0, 0, "", 0, "Número de série de fabricação do ECF."},
    {4, "ECF_CX", TTipoCampo::Int, 0, 1, 3, 0, 0, "", 0, "Número do caixa atribuído ao ECF."},
    {5, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Número do documento fiscal."},
    {6, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
};

const TDescritorCampo kCamposC115[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C115."},
    {2, "IND_CARGA", TTipoCampo::Alfa, 0, 1, 1, 2, 14, "", 0,
     "Indicador do tipo de transporte:|0 – Rodoviário.|1 – Ferroviário.|2 – Rodo-Ferroviário.|3 – Aquaviário.|4 – "
     "Dutoviário.|5 – Aéreo.|9 – Outros."},
    {3, "CNPJ_COL", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "Número do CNPJ do contribuinte do local de coleta."},
    {4, "IE_COL", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0, "Inscrição Estadual do contribuinte do local de coleta."},
    {5, "CPF_COL", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "CPF do contribuinte do local de coleta das mercadorias."},
    {6, "COD_MUN_COL", TTipoCampo::Int, 0, 7, 7, 3, 0, "", 0, "Código do Município do local de coleta."},
    {7, "CNPJ_ENTG", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "Número do CNPJ do contribuinte do local de entrega."},
    {8, "IE_ENTG", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0, "Inscrição Estadual do contribuinte do local de entrega."},
    {9, "CPF_ENTG", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "Cpf do contribuinte do local de entrega."},
    {10, "COD_MUN_ENTG", TTipoCampo::Int, 0, 7, 7, 3, 0, "", 0, "Código do Município do local de entrega."},
};

const TDescritorCampo kCamposC116[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C116."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 1, 2, 0, 84, "", 0,
     "Código do modelo do documento fiscal, conforme a tabela 4.1.1."},
    {3, "NR_SAT", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Número de Série do equipamento SAT."},
    {4, "CHV_CFE", TTipoCampo::Alfa, 0, 1, 44, 0, 0, "", 0, "Chave do Cupom Fiscal Eletrônico."},
    {5, "NUM_CFE", TTipoCampo::Int, 0, 1, 6, 0, 0, "", 0, "Número do cupom fiscal eletrônico."},
    {6, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
};

const TDescritorCampo kCamposC120[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 1, 0, "", 0, "Texto fixo contendo C120."},
    {2, "COD_DOC_IMP", TTipoCampo::Alfa, 0, 1, 1, 1, 1, "", 0,
     "Documento de importação:|0 - Declaração de Importação|1 - Declaração Simplificada de Importação."},
    {3, "NUM_DOC_IMP", TTipoCampo::Alfa, 0, 1, 12, 1, 0, "", 0, "Número do documento de Importação."},
    {4, "PIS_IMP", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor pago de PIS na importação."},
    {5, "COFINS_IMP", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor pago de COFINS na importação."},
    {6, "NUM_ACDRAW", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Número do Ato Concessório do regime Drawback."},
};

const TDescritorCampo kCamposC160[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C160."},
    {2, "COD_PART", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- transportador, se houver."},
    {3, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0, "Placa de identificação do veículo automotor."},
    {4, "QTD_VOL", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Quantidade de volumes transportados."},
    {5, "PESO_BRT", TTipoCampo::Double, 2, 1, 8, 2, 0, "", 0, "Peso bruto dos volumes transportados (em Kg)."},
    {6, "PESO_LIQ", TTipoCampo::Double, 2, 1, 8, 2, 0, "", 0, "Peso líquido dos volumes transportados (em Kg)."},
    {7, "UF_ID", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Sigla da UF da placa do veículo."},
};

const TDescritorCampo kCamposC165[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C165."},
    {2, "COD_PART", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- transportador, se houver."},
    {3, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 7, 2, 0, "", 0, "Placa de identificação do veículo."},
    {4, "COD_AUT", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Código da autorização fornecido pela SEFAZ (combustíveis)."},
    {5, "NR_PASSE", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Número do Passe Fiscal."},
    {6, "HORA", TTipoCampo::Int, 0, 6, 6, 2, 0, "", 0, "Hora da saída das mercadorias."},
    {7, "TEMPER", TTipoCampo::Double, 1, 1, 4, 3, 0, "", 0,
     "Temperatura em graus Celsius utilizada para quantificação do volume de combustível."},
    {8, "QTD_VOL", TTipoCampo::Int, 0, 1, 7, 2, 0, "", 0, "Quantidade de volumes transportados."},
    {9, "PESO_BRT", TTipoCampo::Double, 2, 3, 9, 2, 0, "", 0, "Peso bruto dos volumes transportados (em Kg)."},
    {10, "PESO_LIQ", TTipoCampo::Double, 2, 3, 9, 2, 0, "", 0, "Peso líquido dos volumes transportados (em Kg)."},
    {11, "NOM_MOT", TTipoCampo::Alfa, 0, 1, 30, 3, 0, "", 0, "Nome do motorista."},
    {12, "CPF", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "CPF do motorista."},
    {13, "UF_ID", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Sigla da UF da placa do veículo."},
};

const TDescritorCampo kCamposC170[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C170."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 3, 0, 0, "", 0, "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {4, "DESCR_COMPL", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0,
     "Descrição complementar do item como adotado no documento fiscal."},
    {5, "QTD", TTipoCampo::Double, 5, 1, 13, 0, 0, "", 0, "Quantidade do item."},
    {6, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {7, "VL_ITEM", TTipoCampo::Double, 2, 3, 12, 0, 0, "", 0, "Valor total do item (mercadorias ou serviços)."},
    {8, "VL_DESC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do desconto comercial."},
    {9, "IND_MOV", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Movimentação física do ITEM/PRODUTO:|0. SIM|1. NÃO."},
    {10, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 0, 0, "", 0,
     "Código da Situação Tributária referente ao ICMS, conforme a Tabela indicada no item 4.3.1."},
    {11, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {12, "COD_NAT", TTipoCampo::Alfa, 0, 1, 10, 3, 0, "0400", 2,
     "Código da natureza da operação (campo 02 do Registro 0400)."},
    {13, "VL_BC_ICMS", TTipoCampo::Double, 2, 1, 12, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {14, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {15, "VL_ICMS", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor do ICMS creditado/debitado."},
    {16, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0,
     "Valor da base de cálculo referente à substituição tributária."},
    {17, "ALIQ_ST", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Alíquota do ICMS da substituição tributária na unidade da federação de destino."},
    {18, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor do ICMS referente à substituição tributária."},
    {19, "IND_APUR", TTipoCampo::Alfa, 0, 1, 1, 3, 1, "", 0,
     "Indicador de período de apuração do IPI:|0 - Mensal.|1 - Decendial."},
    {20, "CST_IPI", TTipoCampo::Alfa, 0, 2, 2, 3, 0, "", 0,
     "Código da Situação Tributária referente ao IPI, conforme a Tabela indicada no item 4.3.2."},
    {21, "COD_ENQ", TTipoCampo::Alfa, 0, 3, 3, 3, 0, "", 0,
     "Código de enquadramento legal do IPI, conforme tabela indicada no item 4.5.3."},
    {22, "VL_BC_IPI", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo do IPI."},
    {23, "ALIQ_IPI", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do IPI."},
    {24, "VL_IPI", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor do IPI creditado/debitado."},
    {25, "CST_PIS", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0, "Código da Situação Tributária referente ao PIS."},
    {26, "VL_BC_PIS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo do PIS."},
    {27, "ALIQ_PIS", TTipoCampo::Double, 4, 1, 8, 3, 0, "", 0, "Alíquota do PIS (em percentual)."},
    {28, "QUANT_BC_PIS", TTipoCampo::Double, 3, 4, 10, 3, 0, "", 0, "Quantidade – Base de cálculo PIS."},
    {29, "ALIQ_PIS", TTipoCampo::Double, 4, 5, 11, 3, 0, "", 0, "Alíquota do PIS (em reais)."},
    {30, "VL_PIS", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor do PIS."},
    {31, "CST_COFINS", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0, "Código da Situação Tributária referente ao COFINS."},
    {32, "VL_BC_COFINS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo da COFINS."},
    {33, "ALIQ_COFINS", TTipoCampo::Double, 4, 1, 8, 3, 0, "", 0, "Alíquota do COFINS (em percentual)."},
    {34, "QUANT_BC_COFINS", TTipoCampo::Double, 3, 1, 10, 3, 0, "", 0, "Quantidade – Base de cálculo COFINS."},
    {35, "ALIQ_COFINS", TTipoCampo::Double, 4, 1, 11, 3, 0, "", 0, "Alíquota da COFINS (em reais)."},
    {36, "VL_COFINS", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0, "Valor da COFINS."},
    {37, "COD_CTA", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
    {38, "VL_ABAT_NT", TTipoCampo::Double, 2, 4, 12, 3, 0, "", 0, "Valor do abatimento não tributado e não comercial."},
};

const TDescritorCampo kCamposC171[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 1, 0, "", 0, "Texto fixo contendo C171."},
    {2, "NUM_TANQUE", TTipoCampo::Alfa, 0, 1, 3, 1, 0, "", 0, "Tanque onde foi armazenado o combustível."},
    {3, "QTDE", TTipoCampo::Double, 3, 1, 50, 1, 0, "", 0, "Quantidade ou volume armazenado."},
};

const TDescritorCampo kCamposC172[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C172."},
    {2, "VL_BC_ISSQN", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0, "Valor da base de cálculo do ISSQN."},
    {3, "ALIQ_ISSQN", TTipoCampo::Double, 2, 1, 15, 2, 0, "", 0, "Alíquota do ISSQN."},
    {4, "VL_ISSQN", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0, "Valor do ISSQN."},
};

const TDescritorCampo kCamposC173[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C173."},
    {2, "LOTE_MED", TTipoCampo::Alfa, 0, 1, 25, 0, 0, "", 0, "Número do lote de fabricação do medicamento."},
    {3, "QTD_ITEM", TTipoCampo::Double, 3, 3, 9, 0, 0, "", 0, "Quantidade de item por lote."},
    {4, "DT_FAB", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data de fabricação do medicamento."},
    {5, "DT_VAL", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data de expiração da validade do medicamento."},
    {6, "IND_MED", TTipoCampo::Alfa, 0, 1, 1, 0, 9, "", 0,
     "Indicador de tipo de referência da base de cálculo do ICMS (ST) do produto farmacêutico:|0- Base de cálculo "
     "referente ao preço tabelado ou preço máximo sugerido.|1- Base cálculo – Margem de valor agregado.|2- Base de "
     "cálculo referente à Lista Negativa.|3- Base de cálculo referente à Lista Positiva.|4- Base de cálculo referente "
     "à Lista Neutra."},
    {7, "TP_PROD", TTipoCampo::Alfa, 0, 1, 1, 0, 10, "", 0,
     "Tipo de produto:|0- Similar.|1- Genérico.|2- Ético ou de marca."},
    {8, "VL_TAB_MAX", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor do preço tabelado ou valor do preço máximo."},
};

const TDescritorCampo kCamposC174[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C174."},
    {2, "IND_ARM", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Indicador do tipo da arma de fogo:|0- Uso permitido.|1- Uso restrito."},
    {3, "NUM_ARM", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0, "Numeração de série de fabricação da arma."},
    {4, "DESCR_COMPL", TTipoCampo::Alfa, 0, 1, 100, 2, 0, "", 0,
     "Descrição da arma, compreendendo: número do cano, calibre, marca, capacidade de cartuchos, tipo de "
     "funcionamento, quantidade de canos, comprimento, tipo de alma, quantidade e sentido das raias e demais elementos "
     "que permitam sua perfeita identificação."},
};

const TDescritorCampo kCamposC175[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C175."},
    {2, "IND_VEIC_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 7, "", 0,
     "Indicador do tipo de operação com veículo:|0- Venda para concessionária.|1- Faturamento direto.|2- Venda "
     "direta.|3- Venda da concessionária.|9- Outros."},
    {3, "CNPJ", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "CNPJ da Concessionária."},
    {4, "UF", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Sigla da unidade da federação da Concessionária."},
    {5, "CHASSI_VEIC", TTipoCampo::Alfa, 0, 1, 17, 0, 0, "", 0, "Chassi do veículo."},
};

const TDescritorCampo kCamposC176[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C176."},
    {2, "COD_MOD_ULT_E", TTipoCampo::Alfa, 0, 2, 2, 2, 85, "", 0,
     "Código do modelo do documento fiscal relativa a última entrada."},
    {3, "NUM_DOC_ULT_E", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0,
     "Número do documento fiscal relativa a última entrada."},
    {4, "SER_ULT_E", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Série do documento fiscal relativa a última entrada."},
    {5, "DT_ULT_E", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data relativa a última entrada da mercadoria."},
    {6, "COD_PART_ULT_E", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0,
     "Código do participante (do emitente do documento relativa a última entrada)."},
    {7, "QUANT_ULT_E", TTipoCampo::Double, 3, 4, 10, 2, 0, "", 0, "Quantidade do item relativa a última entrada."},
    {8, "VL_UNIT_ULT_E", TTipoCampo::Double, 3, 4, 10, 2, 0, "", 0,
     "Valor unitário da mercadoria constante na NF relativa a última entrada inclusive despesas acessórias."},
    {9, "VL_UNIT_BC_ST", TTipoCampo::Double, 3, 4, 10, 2, 0, "", 0,
     "Valor unitário da base de cálculo do imposto pago por substituição."},
    {10, "CHAVE_NFE_ULT_E", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0,
     "Número completo da chave da NFe relativo à última entrada."},
    {11, "NUM_ITEM_ULT_E", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0,
     "Número sequencial do item na NF entrada que corresponde à mercadoria objeto de pedido de ressarcimento."},
    {12, "VL_UNIT_BC_ICMS_ULT_E", TTipoCampo::Double, 2, 4, 10, 3, 0, "", 0,
     "Valor unitário da base de cálculo da operação própria do remetente sob o regime comum de tributação."},
    {13, "ALIQ_ICMS_ULT_E", TTipoCampo::Double, 2, 4, 10, 3, 0, "", 0,
     "Alíquota do ICMS aplicável à última entrada da mercadoria."},
    {14, "VL_UNIT_LIMITE_BC_ICMS_ULT_E", TTipoCampo::Double, 2, 4, 10, 3, 0, "", 0,
     "Valor unitário da base de cálculo do ICMS relativo à última entrada da mercadoria, limitado ao valor da BC da "
     "retenção (corresponde ao menor valor entre os campos VL_UNIT_BC_ST e VL_UNIT_BC_ICMS_ULT_E )."},
    {15, "VL_UNIT_ICMS_ULT_E", TTipoCampo::Double, 3, 4, 10, 3, 0, "", 0,
     "Valor unitário do crédito de ICMS sobre operações próprias do remetente, relativo à última entrada da "
     "mercadoria, decorrente da quebra da ST – equivalente a multiplicação entre os campos 13 e 14."},
    {16, "ALIQ_ST_ULT_E", TTipoCampo::Double, 2, 4, 10, 3, 0, "", 0,
     "Alíquota do ICMS ST relativa à última entrada da mercadoria."},
    {17, "VL_UNIT_RES", TTipoCampo::Double, 3, 4, 10, 3, 0, "", 0,
     "Valor unitário do ressarcimento (parcial ou completo) de ICMS decorrente da quebra da ST."},
    {18, "COD_RESP_RET", TTipoCampo::Int, 0, 1, 1, 3, 12, "", 0,
     "Código que indica o responsável pela retenção do ICMS-ST: 1-Remetente Direto.|2-Remetente Indireto.|3-Próprio "
     "declarante."},
    {19, "COD_MOT_RES", TTipoCampo::Int, 0, 1, 1, 3, 95, "", 0,
     "Código do motivo do ressarcimento: 1 – Venda para outra UF.|2 – Saída amparada por isenção ou não incidência.|3 "
     "– Perda ou deterioração.|4 – Furto ou roubo.|9 - Outros."},
    {20, "CHAVE_NFE_RET", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0,
     "Número completo da chave da NF-e emitida pelo substituto, na qual consta o valor do ICMS-ST retido."},
    {21, "COD_PART_NFE_RET", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "", 0,
     "Código do participante do emitente da NF-e em que houve a retenção do ICMS-ST – campo 02 do registro 0150."},
    {22, "SER_NFE_RET", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Série da NF-e em que houve a retenção do ICMS-ST."},
    {23, "NUM_NFE_RET", TTipoCampo::Int, 0, 1, 9, 3, 0, "", 0, "Número da NF-e em que houve a retenção do ICMS-ST."},
    {24, "ITEM_NFE_RET", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0,
     "Número sequencial do item na NF-e em que houve a retenção do ICMS-ST, que corresponde à mercadoria objeto de "
     "pedido de ressarcimento."},
    {25, "COD_DA", TTipoCampo::Int, 0, 1, 1, 3, 1, "", 0,
     "Código do modelo do documento de arrecadação: 0 - documento estadual de arrecadação.|1 – GNRE."},
    {26, "NUM_DA", TTipoCampo::Alfa, 0, 1, 19, 3, 0, "", 0, "Número do documento de arrecadação estadual, se houver."},
    {27, "VL_UNIT_RES_FCP_ST", TTipoCampo::Double, 3, 5, 12, 3, 0, "", 0,
     "Valor unitário do ressarcimento (parcial ou completo) de FCP decorrente da quebra da ST."},
};

const TDescritorCampo kCamposC177[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C177."},
    {2, "COD_SELO_IPI", TTipoCampo::Alfa, 0, 6, 6, 2, 0, "", 0,
     "Código do selo de controle do IPI, conforme Tabela 4.5.2."},
    {3, "QT_SELO_IPI", TTipoCampo::Int, 0, 1, 12, 2, 0, "", 0, "Quantidade de selo de controle do IPI aplicada."},
};

const TDescritorCampo kCamposC178[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C178."},
    {2, "CL_ENQ", TTipoCampo::Alfa, 0, 1, 5, 2, 0, "", 0,
     "Código da classe de enquadramento do IPI, conforme Tabela 4.5.1."},
    {3, "VL_UNID", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor por unidade padrão de tributação."},
    {4, "QUANT_PAD", TTipoCampo::Double, 3, 1, 11, 2, 0, "", 0,
     "Quantidade total de produtos na unidade padrão de tributação."},
};

const TDescritorCampo kCamposC179[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C179."},
    {2, "BC_ST_ORIG_DEST", TTipoCampo::Double, 2, 1, 10, 2, 0, "", 0,
     "Valor da base de cálculo ST na origem/destino em operações interestaduais."},
    {3, "ICMS_ST_REP", TTipoCampo::Double, 2, 1, 10, 2, 0, "", 0,
     "Valor do ICMS-ST a repassar/deduzir em operações interestaduais."},
    {4, "ICMS_ST_COMPL", TTipoCampo::Double, 2, 1, 10, 3, 0, "", 0, "Valor do ICMS-ST a complementar à UF de destino."},
    {5, "BC_RET", TTipoCampo::Double, 2, 1, 10, 3, 0, "", 0,
     "Valor da BC de retenção em remessa promovida por Substituído intermediário."},
    {6, "ICMS_RET", TTipoCampo::Double, 2, 1, 10, 3, 0, "", 0,
     "Valor da parcela do imposto retido em remessa promovida por substituído intermediário."},
};

const TDescritorCampo kCamposC195[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C195."},
    {2, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
    {3, "TXT_COMPL", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Descrição complementar do código de observação."},
};

const TDescritorCampo kCamposC197[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C197."},
    {2, "COD_AJ", TTipoCampo::Alfa, 0, 8, 10, 0, 0, "", 0,
     "Código do ajustes/benefício/incentivo, conforme tabela indicada no item 5.3."},
    {3, "DESCR_COMPL_AJ", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0,
     "Descrição complementar do ajuste do documento fiscal."},
    {4, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {5, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Base de cálculo do ICMS ou do ICMS ST."},
    {6, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS ou do ICMS ST."},
    {8, "VL_OUTROS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Outros valores."},
};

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
  return nome == "REG" || nome == "IND_OPER" || nome == "IND_EMIT" || nome == "COD_MOD" || nome == "COD_SIT" ||
         nome == "SER" || nome == "NUM_DOC";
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
      return nome == "REG" || nome == "IND_OPER" || nome == "IND_EMIT" || nome == "COD_MOD" || nome == "COD_SIT" ||
             nome == "SER" || nome == "NUM_DOC";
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
