// The block D transport-document registers: layouts and the D100 rules.
#include "TIcmsD1.h"

#include <iterator>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

const TCabecalhoRegistro TIcmsD100::kCabecalho = {"D100", 82, 3, "D", "D001", 25,
    "Nota fiscal de serviço de transporte (código 07) e conhecimentos de transporte rodoviário de cargas (código 08), conhecimentos de transporte de cargas avulso (código 8B), aquaviário de cargas (código 09), aéreo (código 10), ferroviário de cargas (código 11) e ultimodal de cargas (código 26), nota fiscal de transporte ferroviário de carga ( código 27) e conhecimento de transporte eletrônico - ct-e (código 57)."};
const TDescritorCampo kCamposD100[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0,
     "Texto fixo contendo D100."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do tipo de operação:|0- Aquisição.|1- Prestação."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- do prestador de serviço, no caso de aquisição de serviço.|- do tomador do serviço, no caso de prestação de serviços."},
    {5, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 77, "", 0,
     "Código do modelo do documento fiscal, conforme a tabela 4.1.1."},
    {6, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 0, 75, "", 0,
     "Código da situação do documento fiscal, conforme a tabela 4.1.2."},
    {7, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0,
     "Série do documento fiscal."},
    {8, "SUB", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0,
     "Subsérie do documento fiscal."},
    {9, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0,
     "Número do documento fiscal."},
    {10, "CHV_CTE", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0,
     "Chave do Conhecimento de Transporte Eletrônico."},
    {11, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0,
     "Data da emissão do documento fiscal."},
    {12, "DT_A_P", TTipoCampo::Data, 0, 8, 8, 1, 0, "", 0,
     "Data da aquisição ou da prestação do serviço."},
    {13, "TP_CT-e", TTipoCampo::Int, 0, 1, 1, 3, 68, "", 0,
     "Tipo de Conhecimento de Transporte Eletrônico conforme definido no Manual de Integração do CT-e."},
    {14, "CHV_CTE_REF", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0,
     "Chave do CT-e de referência cujos valores foram complementados (opção 1 do campo anterior) ou cujo débito foi anulado(opção 2 do campo anterior)."},
    {15, "VL_DOC", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total do documento fiscal."},
    {16, "VL_DESC", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor total do desconto."},
    {17, "IND_FRT", TTipoCampo::Alfa, 0, 1, 1, 0, 6, "", 0,
     "Indicador do tipo do frete:|0- Por conta do emitente|1- Por conta do destinatário/remetente|2- Por conta de terceiros|9- Sem cobrança de frete."},
    {18, "VL_SERV", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total da prestação de serviço."},
    {19, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor da base de cálculo do ICMS."},
    {20, "VL_ICMS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor do ICMS."},
    {21, "VL_NT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor não-tributado."},
    {22, "COD_INF", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0450", 2,
     "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."},
    {23, "COD_CTA", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0,
     "Código da conta analítica contábil debitada/creditada."},
    {24, "COD_MUN_ORIG", TTipoCampo::Int, 0, 0, 7, 3, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."},
    {25, "COD_MUN_DEST", TTipoCampo::Int, 0, 0, 7, 3, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."},
};

const TCabecalhoRegistro TIcmsD110::kCabecalho = {"D110", 83, 4, "D", "D100", 5,
    "Itens do documento - nota fiscal de serviços de transporte (código 07)."};
const TDescritorCampo kCamposD110[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D110."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0,
     "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2,
     "Código do item (campo 02 do Registro 0200)."},
    {4, "VL_SERV", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0,
     "Valor do serviço."},
    {5, "VL_OUT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Outros valores."},
};

const TCabecalhoRegistro TIcmsD120::kCabecalho = {"D120", 84, 5, "D", "D110", 5,
    "Complemento da nota fiscal de serviços de transporte (código 07)."};
const TDescritorCampo kCamposD120[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D120."},
    {2, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {3, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {4, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0,
     "Placa de identificação do veículo."},
    {5, "UF_ID", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0,
     "Sigla da UF da placa do veículo."},
};

const TCabecalhoRegistro TIcmsD130::kCabecalho = {"D130", 85, 4, "D", "D100", 14,
    "Complemento do conhecimento rodoviário de cargas (código 08) e do conhecimento rodoviário de cargas avulso (código 8B)."};
const TDescritorCampo kCamposD130[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D130."},
    {2, "COD_PART_CONSG", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."},
    {3, "COD_PART_RED", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- redespachado, se houver."},
    {4, "IND_FRT_RED", TTipoCampo::Alfa, 0, 1, 1, 2, 6, "", 0,
     "Indicador do tipo do frete da operação de redespacho:|0– Sem redespacho.|1- Por conta do emitente.|2- Por conta do destinatário.|9– Outros."},
    {5, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {6, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {7, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0,
     "Placa de identificação do veículo."},
    {8, "VL_LIQ_FRT", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0,
     "Valor líquido do frete."},
    {9, "VL_SEC_CAT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Soma de valores de Sec/Cat (serviços de coleta/custo adicional de transporte)."},
    {10, "VL_DESP", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Soma de valores de despacho."},
    {11, "VL_PEDG", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Soma dos valores de pedágio."},
    {12, "VL_OUT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Outros valores."},
    {13, "VL_FRT", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0,
     "Valor total do frete."},
    {14, "UF_ID", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0,
     "Sigla da UF da placa do veículo."},
};

const TCabecalhoRegistro TIcmsD140::kCabecalho = {"D140", 86, 4, "D", "D100", 14,
    "Complemento do conhecimento aquaviário de cargas (código 9)."};
const TDescritorCampo kCamposD140[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D140."},
    {2, "COD_PART_CONSG", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."},
    {3, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {4, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {5, "IND_VEIC", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Indicador do tipo do veículo transportador|0- Embarcação.|1- Empurrador/rebocador."},
    {6, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0,
     "Identificação da embarcação (IRIM ou Registr CPP)."},
    {7, "IND_NAV", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Indicador do tipo da navegação:|0- Interior.|1- Cabotagem."},
    {8, "VIAGEM", TTipoCampo::Int, 0, 1, 30, 3, 0, "", 0,
     "Número da viagem."},
    {9, "VL_FRT_LIQ", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0,
     "Valor líquido do frete."},
    {10, "VL_DESP_PORT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor das despesas portuárias."},
    {11, "VL_DESP_CAR_DESC", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor das despesas com carga e descarga."},
    {12, "VL_OUT", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Outros valores."},
    {13, "VL_FRT_BRT", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0,
     "Valor bruto do frete."},
    {14, "VL_FRT_MM", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0,
     "Valor adicional do frete para renovação da Marinha Mercante."},
};

const TCabecalhoRegistro TIcmsD150::kCabecalho = {"D150", 87, 4, "D", "D100", 11,
    "Complemento do conhecimento aéreo (código 10)."};
const TDescritorCampo kCamposD150[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D150."},
    {2, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {3, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."},
    {4, "VEIC_ID", TTipoCampo::Alfa, 0, 2, 20, 3, 0, "", 0,
     "Identificação da aeronave (DAC)."},
    {5, "VIAGEM", TTipoCampo::Int, 0, 2, 20, 3, 0, "", 0,
     "Número do vôo."},
    {6, "IND_TFA", TTipoCampo::Alfa, 0, 1, 1, 2, 6, "", 0,
     "Indicador do tipo de tarifa aplicada:|0- Exp.|1- Enc.|2- C.I.|9- Outra."},
    {7, "VL_PESO_TX", TTipoCampo::Double, 2, 3, 9, 2, 0, "", 0,
     "Peso taxado."},
    {8, "VL_TX_TERR", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Valor da taxa terrestre."},
    {9, "VL_TX_RED", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Valor da taxa de redespacho."},
    {10, "VL_OUT", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Outros valores."},
    {11, "VL_TX_ADV", TTipoCampo::Double, 2, 3, 9, 3, 0, "", 0,
     "Valor da taxa ad valorem."},
};

const TCabecalhoRegistro TIcmsD160::kCabecalho = {"D160", 88, 4, "D", "D100", 8,
    "Carga transportada (código 08, 8B, 09, 10, 11, 26 e 27)."};
const TDescritorCampo kCamposD160[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D160."},
    {2, "DESPACHO", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Identificação do número do despacho."},
    {3, "CNPJ_CPF_REM", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0,
     "CNPJ ou CPF do remetente das mercadorias que constam na nota fiscal."},
    {4, "IE_REM", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0,
     "Inscrição Estadual do remetente das mercadorias que constam na nota fiscal."},
    {5, "COD_MUN_ORI", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do Município de origem, conforme tabela IBGE(Preencher com 9999999, se Exterior)."},
    {6, "CNPJ_CPF_DEST", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0,
     "CNPJ ou CPF do destinatário das mercadorias que constam na nota fiscal."},
    {7, "IE_DEST", TTipoCampo::Alfa, 0, 5, 14, 3, 0, "", 0,
     "Inscrição Estadual do destinatário das mercadorias que constam na nota fiscal."},
    {8, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do Município de destino, conforme tabela IBGE(Preencher com 9999999, se Exterior)."},
};

const TCabecalhoRegistro TIcmsD161::kCabecalho = {"D161", 89, 5, "D", "D160", 8,
    "Local da coleta e entrega (código 08, 8B, 09, 10, 11 e 26)."};
const TDescritorCampo kCamposD161[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D161."},
    {2, "IND_CARGA", TTipoCampo::Int, 0, 1, 1, 2, 14, "", 0,
     "Indicador do tipo de transporte da carga coletada:|0-Rodoviário|1-Ferroviário|2-Rodo-Ferroviário|3-Aquaviário|4-Dutoviário|5-Aéreo|9-Outros."},
    {3, "CNPJ_CPF_COL", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0,
     "Número do CNPJ ou CPF do local da coleta."},
    {4, "IE_COL", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0,
     "Inscrição Estadual do contribuinte do local de coleta."},
    {5, "COD_MUN_COL", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do Município do local de coleta, conforme tabela IBGE(Preencher com 9999999, se Exterior)."},
    {6, "CNPJ_CPF_ENTG", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0,
     "Número do CNPJ ou CPF do local da entrega."},
    {7, "IE_ENTG", TTipoCampo::Ie, 0, 5, 14, 3, 0, "", 0,
     "Inscrição Estadual do contribuinte do local de entrega."},
    {8, "COD_MUN_ENTG", TTipoCampo::Alfa, 0, 7, 7, 2, 0, "", 0,
     "Código do Município do local de entrega, conforme tabela IBGE(Preencher com 9999999, se Exterior)."},
};

const TCabecalhoRegistro TIcmsD162::kCabecalho = {"D162", 90, 5, "D", "D160", 10,
    "Identificação dos documentos fiscais (códigos 08, 8B, 09, 10, 11, 26 e 27)."};
const TDescritorCampo kCamposD162[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D162."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 3, 73, "", 0,
     "Código do modelo do documento fiscal, conforme a tabela 4.1.1."},
    {3, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0,
     "Série do documento fiscal."},
    {4, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0,
     "Número do documento fiscal."},
    {5, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0,
     "Data da emissão do documento fiscal."},
    {6, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor total do documento fiscal."},
    {7, "VL_MERC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor das mercadorias constantes no documento fiscal."},
    {8, "QTD_VOL", TTipoCampo::Int, 0, 1, 7, 2, 0, "", 0,
     "Quantidade de volumes transportados."},
    {9, "PESO_BRT", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Peso bruto dos volumes transportados (em Kg)."},
    {10, "PESO_LIQ", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Peso líquido dos volumes transportados (em Kg)."},
};

const TCabecalhoRegistro TIcmsD170::kCabecalho = {"D170", 91, 4, "D", "D100", 14,
    "Complemento do conhecimento multimodal de cargas (código 26)."};
const TDescritorCampo kCamposD170[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D170."},
    {2, "COD_PART_CONSG", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."},
    {3, "COD_PART_RED", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- redespachante, se houver."},
    {4, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {5, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {6, "OTM", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0,
     "Registro do operador de transporte multimodal."},
    {7, "IND_NAT_FRT", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Indicador da natureza do frete:|0- Negociável.|1- Não negociável."},
    {8, "VL_LIQ_FRT", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor líquido do frete."},
    {9, "VL_GRIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor do gris (gerenciamento de risco)."},
    {10, "VL_PDG", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Somatório dos valores de pedágio."},
    {11, "VL_OUT", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Outros valores."},
    {12, "VL_FRT", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total do frete."},
    {13, "VEIC_ID", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0,
     "Placa de identificação do veículo."},
    {14, "UF_ID", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0,
     "Sigla da UF da placa do veículo."},
};

const TCabecalhoRegistro TIcmsD180::kCabecalho = {"D180", 92, 4, "D", "D100", 17,
    "Modais (código 26)."};
const TDescritorCampo kCamposD180[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0,
     "Texto fixo contendo D180."},
    {2, "NUM_SEQ", TTipoCampo::Int, 0, 1, 20, 2, 0, "", 0,
     "Número de ordem sequencial do modal."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 2, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "CNPJ_CPF_EMIT", TTipoCampo::InscMista, 0, 11, 14, 2, 0, "", 0,
     "CNPJ ou CPF do participante emitente do modal."},
    {5, "UF_EMIT", TTipoCampo::Uf, 0, 2, 2, 2, 59, "", 0,
     "Sigla da unidade da federação do participante emitente do modal."},
    {6, "IE_EMIT", TTipoCampo::Alfa, 0, 5, 14, 3, 0, "", 0,
     "Inscrição Estadual do participante emitente do modal."},
    {7, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999,se Exterior)."},
    {8, "CNPJ_CPF_TOM", TTipoCampo::InscMista, 0, 11, 14, 2, 0, "", 0,
     "CNPJ/CPF do participante tomador do serviço."},
    {9, "UF_TOM", TTipoCampo::Uf, 0, 2, 2, 2, 59, "", 0,
     "Sigla da unidade da federação do participante tomador do serviço."},
    {10, "IE_TOM", TTipoCampo::Alfa, 0, 0, 14, 3, 0, "", 0,
     "Inscrição Estadual do participante tomador do serviço."},
    {11, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."},
    {12, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 78, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {13, "SER", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0,
     "Série do documento fiscal."},
    {14, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0,
     "Subsérie do documento fiscal."},
    {15, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0,
     "Número do documento fiscal."},
    {16, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0,
     "Data da emissão do documento fiscal."},
    {17, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total do documento fiscal."},
};

const TCabecalhoRegistro TIcmsD190::kCabecalho = {"D190", 93, 4, "D", "D100", 9,
    "Registro analítico dos documentos (código 07, 08, 8B, 09, 10, 11, 26, 27 e 57)."};
const TDescritorCampo kCamposD190[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0,
     "Texto fixo contendo D190."},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 0, 0, "", 0,
     "Código da Situação Tributária, conforme a tabela indicada no item 4.3.1."},
    {3, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0,
     "Código Fiscal de Operação e Prestação, conforme a tabela indicada no item 4.2.2."},
    {4, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0,
     "Alíquota do ICMS."},
    {5, "VL_OPR", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0,
     "Valor da operação correspondente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."},
    {6, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0,
     "Parcela correspondente ao Valor da base de cálculo do ICMS referente à combinação CST_ICMS, CFOP, e alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0,
     "Parcela correspondente ao Valor do ICMS referente à combinação CST_ICMS, CFOP e alíquota do ICMS."},
    {8, "VL_RED_BC", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0,
     "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."},
    {9, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
};

const TCabecalhoRegistro TIcmsD195::kCabecalho = {"D195", 94, 4, "D", "D100", 3,
    "Observações do lançamento fiscal."};
const TDescritorCampo kCamposD195[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0,
     "Texto fixo contendo D195."},
    {2, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
    {3, "TXT_COMPL", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0,
     "Descrição complementar do código de observação."},
};

const TCabecalhoRegistro TIcmsD197::kCabecalho = {"D197", 95, 5, "D", "D195", 8,
    "Outras obrigações tributárias, ajustes e informações de valores provenientes de documento fiscal."};
const TDescritorCampo kCamposD197[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0,
     "Texto fixo contendo D197."},
    {2, "COD_AJ", TTipoCampo::Alfa, 0, 10, 10, 0, 0, "", 0,
     "Código do ajustes/benefício/incentivo, conforme tabela indicada no item 5.3."},
    {3, "DESCR_COMPL_AJ", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0,
     "Descrição complementar do ajuste do documento fiscal."},
    {4, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0200", 2,
     "Código do item (campo 02 do Registro 0200)."},
    {5, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Base de cálculo do ICMS ou do ICMS ST."},
    {6, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0,
     "Alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor do ICMS ou do ICMS ST."},
    {8, "VL_OUTROS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Outros valores."},
};

namespace {

// The electronic models that the D100 rules single out.
constexpr uint16_t kCTe = 57;
constexpr uint16_t kBPe = 63;
constexpr uint16_t kCTeOS = 67;

constexpr size_t kDigitosMunicipio = 7;

}  // namespace

// D100.

TIcmsD100::TIcmsD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0150, TStringList* referencias0450)
    : TReg(kCabecalho, kCamposD100, std::size(kCamposD100), linha, periodo, numeroLinha) {
  // The operation is known from the start, before the file model hands it down.
  TIcmsD100::GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
  AdicionarReferencia(referencias0450, kCOD_INF);
}

std::string TIcmsD100::GetCOD_SIT() { return GetCampo(kCOD_SIT)->GetValor(); }

std::string TIcmsD100::GetCOD_MOD() { return GetCampo(kCOD_MOD)->GetValor(); }

int32_t TIcmsD100::Situacao() { return lerInteiro32Def(GetCOD_SIT(), 0); }

int32_t TIcmsD100::GetIND_OPER() {
  int32_t operacao = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(operacao);
  return operacao;
}

bool TIcmsD100::CampoPermitidoCancelado(const std::string& nome) {
  return nome == "REG" || nome == "IND_OPER" || nome == "IND_EMIT" || nome == "COD_MOD" || nome == "COD_SIT" ||
         nome == "SER" || nome == "SUB" || nome == "NUM_DOC" || nome == "DT_DOC";
}

bool TIcmsD100::CampoObrigatorio(int32_t indice) {
  const std::string& nome = GetCampo(indice)->GetNome();
  const int32_t situacao = Situacao();
  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  if (nome == "CHV_CTE") return modelo == kCTe && situacao != 5;
  if (situacao >= 2 && situacao <= 8) {
    if (nome == "REG" || nome == "IND_OPER" || nome == "IND_EMIT" || nome == "COD_MOD" || nome == "COD_SIT" ||
        nome == "SER" || nome == "NUM_DOC")
      return true;
    return nome == "COD_PART" && situacao >= 6;
  }
  if (nome == "DT_A_P") return GetIND_OPER() == 0;
  if (modelo == kBPe) {
    if (nome == "COD_PART") return false;
    if (nome == "IND_FRT" && GetIND_OPER() == 1) return false;
  }
  return TReg::CampoObrigatorio(indice);
}

void TIcmsD100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);

  if (GetCampo(kIND_EMIT)->GetValor() == "1" && GetIND_OPER() != 0) {
    AdicionarErro(mensagens,
                  "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar "
                  "'entrada/aquisição' (valor '0').",
                  GetCampo(kIND_EMIT));
    GetCampo(kIND_OPER)->SetErro(true);
  }

  const int32_t situacao = Situacao();
  const std::string descricao = DescricaoSituacao(situacao);
  if (!descricao.empty()) {
    // Extension fields of a subclass are walked too; it names those it allows.
    ValidarCamposSituacao(mensagens, descricao, [this, situacao](const TCampo& campo) {
      // A key may stay on a cancelled or denied document, not on voided numbering.
      return CampoPermitidoCancelado(campo.GetNome()) || (campo.GetNome() == "CHV_CTE" && situacao != 5);
    });
  } else {
    TCampo* data = GetCampo(kDT_DOC);
    TCampo* aquisicao = GetCampo(kDT_A_P);
    ValidarDataPosterior(data, aquisicao, mensagens);
    ValidarDatasNoPeriodo(data, aquisicao, mensagens);
    ValidarDataFimPeriodo(data, mensagens);
    if (GetIND_OPER() == 0) ValidarDataFimPeriodo(aquisicao, mensagens);
  }

  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  if ((modelo == kCTe || modelo == kBPe || modelo == kCTeOS) && !(situacao >= 2 && situacao <= 5)) {
    for (int32_t indice : {kCOD_MUN_ORIG, kCOD_MUN_DEST}) {
      TCampo* municipio = GetCampo(indice);
      if (municipio->GetValor().size() == kDigitosMunicipio) continue;
      AdicionarErro(mensagens,
                    "O valor informado no campo deve existir na Tabela de Municípios do IBGE, possuindo 7 dígitos.",
                    municipio);
      municipio->SetErro(true);
    }
  }
}

// Children of D100.

TIcmsD110::TIcmsD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCamposD110, std::size(kCamposD110), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}

TIcmsD120::TIcmsD120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD120, std::size(kCamposD120), linha, periodo, numeroLinha) {}

TIcmsD130::TIcmsD130(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD130, std::size(kCamposD130), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
  AdicionarReferencia(referencias0150, kCOD_PART_RED);
}

TIcmsD140::TIcmsD140(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD140, std::size(kCamposD140), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
}

TIcmsD150::TIcmsD150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD150, std::size(kCamposD150), linha, periodo, numeroLinha) {}

TIcmsD160::TIcmsD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD160, std::size(kCamposD160), linha, periodo, numeroLinha) {}

TIcmsD161::TIcmsD161(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD161, std::size(kCamposD161), linha, periodo, numeroLinha) {}

TIcmsD162::TIcmsD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD162, std::size(kCamposD162), linha, periodo, numeroLinha) {}

void TIcmsD162::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

TIcmsD170::TIcmsD170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD170, std::size(kCamposD170), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
  AdicionarReferencia(referencias0150, kCOD_PART_RED);
}

TIcmsD180::TIcmsD180(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD180, std::size(kCamposD180), linha, periodo, numeroLinha) {}

void TIcmsD180::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

TIcmsD190::TIcmsD190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD190, std::size(kCamposD190), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

TIcmsD195::TIcmsD195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD195, std::size(kCamposD195), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

TIcmsD197::TIcmsD197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCamposD197, std::size(kCamposD197), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}
