// The block D transport-document registers: the document D100 with its
// situation-dependent rules, and its children D110 to D197.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposD100[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D100."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1), "Indicador do tipo de operação:|0- Aquisição.|1- Prestação."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 50, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150):|- do prestador de serviço, no caso de aquisição de "
        "serviço.|- do tomador do serviço, no caso de prestação de serviços."),
    texto(5, "COD_MOD", 2, 2, Sempre, dominio(77), "Código do modelo do documento fiscal, conforme a tabela 4.1.1."),
    texto(6, "COD_SIT", 2, 2, Sempre, dominio(75), "Código da situação do documento fiscal, conforme a tabela 4.1.2."),
    texto(7, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    texto(8, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(9, "NUM_DOC", 1, 9, Sempre, "Número do documento fiscal."),
    texto(10, "CHV_CTE", 44, 44, Opcional, "Chave do Conhecimento de Transporte Eletrônico."),
    data(11, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    data(12, "DT_A_P", 8, 8, NaEntrada, "Data da aquisição ou da prestação do serviço."),
    inteiro(13, "TP_CT-e", 1, 1, Opcional, dominio(68),
        "Tipo de Conhecimento de Transporte Eletrônico conforme definido no Manual de Integração do CT-e."),
    texto(14, "CHV_CTE_REF", 44, 44, Opcional,
        "Chave do CT-e de referência cujos valores foram complementados (opção 1 do campo anterior) ou cujo débito "
        "foi anulado(opção 2 do campo anterior)."),
    decimal(15, "VL_DOC", 2, 3, 15, Sempre, "Valor total do documento fiscal."),
    decimal(16, "VL_DESC", 2, 3, 15, Opcional, "Valor total do desconto."),
    texto(17, "IND_FRT", 1, 1, Sempre, dominio(6),
        "Indicador do tipo do frete:|0- Por conta do emitente|1- Por conta do destinatário/remetente|2- Por conta de "
        "terceiros|9- Sem cobrança de frete."),
    decimal(18, "VL_SERV", 2, 3, 15, Sempre, "Valor total da prestação de serviço."),
    decimal(19, "VL_BC_ICMS", 2, 3, 15, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(20, "VL_ICMS", 2, 3, 15, Opcional, "Valor do ICMS."),
    decimal(21, "VL_NT", 2, 3, 15, Opcional, "Valor não-tributado."),
    referencia(22, "COD_INF", 1, 6, Opcional, "0450",
        "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."),
    texto(23, "COD_CTA", 1, 50, Opcional, "Código da conta analítica contábil debitada/creditada."),
    inteiro(24, "COD_MUN_ORIG", 0, 7, Opcional,
        "Código do município de origem do serviço, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."),
    inteiro(25, "COD_MUN_DEST", 0, 7, Opcional,
        "Código do município de destino, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."),
};
// The third value is the depth in the register tree, followed by the block, the parent register
// and the field count. The count 25 is written by hand and equals the last position in
// kCamposD100, so adding a field means changing both.
inline constexpr TLeiauteRegistro kLeiauteD100{
    {"D100", 82, 3, "D", "D001", 25,
     "Nota fiscal de serviço de transporte (código 07) e conhecimentos de transporte rodoviário de cargas (código "
     "08), conhecimentos de transporte de cargas avulso (código 8B), aquaviário de cargas (código 09), aéreo "
     "(código 10), ferroviário de cargas (código 11) e ultimodal de cargas (código 26), nota fiscal de transporte "
     "ferroviário de carga ( código 27) e conhecimento de transporte eletrônico - ct-e (código 57)."},
    kCamposD100};

// All fields but VL_OUT are NaSaida, REG included, whereas D100 marks its own REG Sempre. COD_ITEM
// refers to register 0200, a list that the D100 constructor does not take.
inline constexpr TDescritorCampo kCamposD110[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D110."),
    inteiro(2, "NUM_ITEM", 1, 3, NaSaida, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(4, "VL_SERV", 2, 3, 15, NaSaida, "Valor do serviço."),
    decimal(5, "VL_OUT", 2, 3, 15, Opcional, "Outros valores."),
};
// The depth is one more than the parent's: D100 has 3, this register 4, and D120 below it 5.
inline constexpr TLeiauteRegistro kLeiauteD110{
    {"D110", 83, 4, "D", "D100", 5, "Itens do documento - nota fiscal de serviços de transporte (código 07)."},
    kCamposD110};

// The municipality codes must have exactly 7 digits by the layout itself. D100 allows 0 to 7 for
// its own pair and leaves the exact length to its Validar, because there it depends on the model
// and the situation.
inline constexpr TDescritorCampo kCamposD120[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D120."),
    inteiro(2, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    inteiro(3, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    texto(4, "VEIC_ID", 1, 7, Opcional, "Placa de identificação do veículo."),
    uf(5, "UF_ID", Opcional, "Sigla da UF da placa do veículo."),
};
// The parent is D110, not D100, so this complement belongs to one item line of the document and
// sits at depth 5.
inline constexpr TLeiauteRegistro kLeiauteD120{
    {"D120", 84, 5, "D", "D110", 5, "Complemento da nota fiscal de serviços de transporte (código 07)."},
    kCamposD120};

// Two optional participants refer to the same register 0150, one as consignee and one for
// redispatch. Of the amounts, only the net freight VL_LIQ_FRT and the total VL_FRT are NaSaida;
// the parts between them are Opcional. IND_FRT_RED shares domain 6 with IND_FRT of D100, as both
// list the values 0, 1, 2 and 9.
inline constexpr TDescritorCampo kCamposD130[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D130."),
    referencia(2, "COD_PART_CONSG", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."),
    referencia(3, "COD_PART_RED", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- redespachado, se houver."),
    texto(4, "IND_FRT_RED", 1, 1, NaSaida, dominio(6),
        "Indicador do tipo do frete da operação de redespacho:|0– Sem redespacho.|1- Por conta do emitente.|2- Por "
        "conta do destinatário.|9– Outros."),
    inteiro(5, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    inteiro(6, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    texto(7, "VEIC_ID", 1, 7, Opcional, "Placa de identificação do veículo."),
    decimal(8, "VL_LIQ_FRT", 2, 3, 15, NaSaida, "Valor líquido do frete."),
    decimal(9, "VL_SEC_CAT", 2, 3, 15, Opcional,
        "Soma de valores de Sec/Cat (serviços de coleta/custo adicional de transporte)."),
    decimal(10, "VL_DESP", 2, 3, 15, Opcional, "Soma de valores de despacho."),
    decimal(11, "VL_PEDG", 2, 3, 15, Opcional, "Soma dos valores de pedágio."),
    decimal(12, "VL_OUT", 2, 3, 15, Opcional, "Outros valores."),
    decimal(13, "VL_FRT", 2, 3, 15, NaSaida, "Valor total do frete."),
    uf(14, "UF_ID", Opcional, "Sigla da UF da placa do veículo."),
};
// The count 14 covers REG as well, as in the other layouts here, because REG is itself field 1.
inline constexpr TLeiauteRegistro kLeiauteD130{
    {"D130", 85, 4, "D", "D100", 14,
     "Complemento do conhecimento rodoviário de cargas (código 08) e do conhecimento rodoviário de cargas avulso "
     "(código 8B)."},
    kCamposD130};

// VEIC_ID holds a vessel here and may run to 50 characters, against 7 for the plate in D120, D130
// and D170. VIAGEM accepts up to 30 digits, far beyond a 32-bit integer, so code that needs its
// exact value must work on the text.
inline constexpr TDescritorCampo kCamposD140[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D140."),
    referencia(2, "COD_PART_CONSG", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."),
    inteiro(3, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    inteiro(4, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    texto(5, "IND_VEIC", 1, 1, NaSaida, dominio(1),
        "Indicador do tipo do veículo transportador|0- Embarcação.|1- Empurrador/rebocador."),
    texto(6, "VEIC_ID", 1, 50, Opcional, "Identificação da embarcação (IRIM ou Registr CPP)."),
    texto(7, "IND_NAV", 1, 1, NaSaida, dominio(1), "Indicador do tipo da navegação:|0- Interior.|1- Cabotagem."),
    inteiro(8, "VIAGEM", 1, 30, Opcional, "Número da viagem."),
    decimal(9, "VL_FRT_LIQ", 2, 3, 15, NaSaida, "Valor líquido do frete."),
    decimal(10, "VL_DESP_PORT", 2, 3, 15, Opcional, "Valor das despesas portuárias."),
    decimal(11, "VL_DESP_CAR_DESC", 2, 3, 15, Opcional, "Valor das despesas com carga e descarga."),
    decimal(12, "VL_OUT", 2, 3, 15, Opcional, "Outros valores."),
    decimal(13, "VL_FRT_BRT", 2, 3, 15, NaSaida, "Valor bruto do frete."),
    decimal(14, "VL_FRT_MM", 2, 3, 15, Opcional, "Valor adicional do frete para renovação da Marinha Mercante."),
};
// Fourteen fields like D130, but in another order: the net freight is field 9 and named VL_FRT_LIQ
// here, field 8 and named VL_LIQ_FRT there. Look positions up by the layout's own names.
inline constexpr TLeiauteRegistro kLeiauteD140{
    {"D140", 86, 4, "D", "D100", 14, "Complemento do conhecimento aquaviário de cargas (código 9)."},
    kCamposD140};

// The decimal fields are bounded by 9, where D130 and D140 use 15, so descriptors cannot be copied
// between these tables unchanged. VEIC_ID identifies an aircraft with 2 to 20 characters. IND_TFA
// uses domain 6, whose values 0, 1, 2 and 9 match its description.
inline constexpr TDescritorCampo kCamposD150[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D150."),
    inteiro(2, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    inteiro(3, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE (Preencher com 9999999, se Exterior)."),
    texto(4, "VEIC_ID", 2, 20, Opcional, "Identificação da aeronave (DAC)."),
    inteiro(5, "VIAGEM", 2, 20, Opcional, "Número do vôo."),
    texto(6, "IND_TFA", 1, 1, NaSaida, dominio(6),
        "Indicador do tipo de tarifa aplicada:|0- Exp.|1- Enc.|2- C.I.|9- Outra."),
    decimal(7, "VL_PESO_TX", 2, 3, 9, NaSaida, "Peso taxado."),
    decimal(8, "VL_TX_TERR", 2, 3, 9, Opcional, "Valor da taxa terrestre."),
    decimal(9, "VL_TX_RED", 2, 3, 9, Opcional, "Valor da taxa de redespacho."),
    decimal(10, "VL_OUT", 2, 3, 9, Opcional, "Outros valores."),
    decimal(11, "VL_TX_ADV", 2, 3, 9, Opcional, "Valor da taxa ad valorem."),
};
// Field 7, VL_PESO_TX, is a weight despite the VL_ prefix it shares with the amounts after it.
inline constexpr TLeiauteRegistro kLeiauteD150{
    {"D150", 87, 4, "D", "D100", 11, "Complemento do conhecimento aéreo (código 10)."},
    kCamposD150};

// One field takes either kind of taxpayer number, hence the range from 11 digits for a CPF to 14
// for a CNPJ. The origin municipality is spelled COD_MUN_ORI here, without the final G of the
// other tables, so a lookup by name must use this spelling.
inline constexpr TDescritorCampo kCamposD160[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D160."),
    texto(2, "DESPACHO", 1, 20, Opcional, "Identificação do número do despacho."),
    cpfOuCnpj(3, "CNPJ_CPF_REM", 11, 14, Opcional,
        "CNPJ ou CPF do remetente das mercadorias que constam na nota fiscal."),
    ie(4, "IE_REM", 5, 14, Opcional, "Inscrição Estadual do remetente das mercadorias que constam na nota fiscal."),
    inteiro(5, "COD_MUN_ORI", 7, 7, NaSaida,
        "Código do Município de origem, conforme tabela IBGE(Preencher com 9999999, se Exterior)."),
    cpfOuCnpj(6, "CNPJ_CPF_DEST", 11, 14, Opcional,
        "CNPJ ou CPF do destinatário das mercadorias que constam na nota fiscal."),
    texto(7, "IE_DEST", 5, 14, Opcional,
        "Inscrição Estadual do destinatário das mercadorias que constam na nota fiscal."),
    inteiro(8, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do Município de destino, conforme tabela IBGE(Preencher com 9999999, se Exterior)."),
};
// D160 is itself a parent: D161 and D162 name it in their layouts, so renaming it affects three
// entries.
inline constexpr TLeiauteRegistro kLeiauteD160{
    {"D160", 88, 4, "D", "D100", 8, "Carga transportada (código 08, 8B, 09, 10, 11, 26 e 27)."},
    kCamposD160};

// Collection and delivery each have a taxpayer number, a state registration and a municipality, in
// that order. Only the municipalities are NaSaida; the identities may stay blank. IND_CARGA has
// its own domain 14, since it lists seven values.
inline constexpr TDescritorCampo kCamposD161[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D161."),
    inteiro(2, "IND_CARGA", 1, 1, NaSaida, dominio(14),
        "Indicador do tipo de transporte da carga "
        "coletada:|0-Rodoviário|1-Ferroviário|2-Rodo-Ferroviário|3-Aquaviário|4-Dutoviário|5-Aéreo|9-Outros."),
    cpfOuCnpj(3, "CNPJ_CPF_COL", 11, 14, Opcional, "Número do CNPJ ou CPF do local da coleta."),
    ie(4, "IE_COL", 5, 14, Opcional, "Inscrição Estadual do contribuinte do local de coleta."),
    inteiro(5, "COD_MUN_COL", 7, 7, NaSaida,
        "Código do Município do local de coleta, conforme tabela IBGE(Preencher com 9999999, se Exterior)."),
    cpfOuCnpj(6, "CNPJ_CPF_ENTG", 11, 14, Opcional, "Número do CNPJ ou CPF do local da entrega."),
    ie(7, "IE_ENTG", 5, 14, Opcional, "Inscrição Estadual do contribuinte do local de entrega."),
    texto(8, "COD_MUN_ENTG", 7, 7, NaSaida,
        "Código do Município do local de entrega, conforme tabela IBGE(Preencher com 9999999, se Exterior)."),
};
// The parent is D160, so the places belong to one transported load and not to the document as a
// whole.
inline constexpr TLeiauteRegistro kLeiauteD161{
    {"D161", 89, 5, "D", "D160", 8, "Local da coleta e entrega (código 08, 8B, 09, 10, 11 e 26)."},
    kCamposD161};

// This describes a document carried with the load, so names such as COD_MOD, SER and DT_DOC recur
// from D100 with other positions and rules. DT_DOC is field 5 and Opcional here, field 11 and
// Sempre there. COD_MOD is checked against domain 73, where D100 uses 77.
inline constexpr TDescritorCampo kCamposD162[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D162."),
    texto(2, "COD_MOD", 2, 2, Opcional, dominio(73), "Código do modelo do documento fiscal, conforme a tabela 4.1.1."),
    texto(3, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    inteiro(4, "NUM_DOC", 1, 9, NaSaida, "Número do documento fiscal."),
    data(5, "DT_DOC", 8, 8, Opcional, "Data da emissão do documento fiscal."),
    decimal(6, "VL_DOC", 2, 3, 10, Opcional, "Valor total do documento fiscal."),
    decimal(7, "VL_MERC", 2, 3, 10, Opcional, "Valor das mercadorias constantes no documento fiscal."),
    inteiro(8, "QTD_VOL", 1, 7, NaSaida, "Quantidade de volumes transportados."),
    decimal(9, "PESO_BRT", 2, 3, 10, Opcional, "Peso bruto dos volumes transportados (em Kg)."),
    decimal(10, "PESO_LIQ", 2, 3, 10, Opcional, "Peso líquido dos volumes transportados (em Kg)."),
};
// Like D161 this hangs from D160, at depth 5, and its ten fields make it the longer of the two.
inline constexpr TLeiauteRegistro kLeiauteD162{
    {"D162", 90, 5, "D", "D160", 10, "Identificação dos documentos fiscais (códigos 08, 8B, 09, 10, 11, 26 e 27)."},
    kCamposD162};

// The layout resembles D130 but adds the multimodal operator OTM, which is NaSaida, and bounds its
// amounts by 10 instead of 15. IND_NAT_FRT takes only 0 or 1 by its description and so shares
// domain 1 with the other two-valued indicators.
inline constexpr TDescritorCampo kCamposD170[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D170."),
    referencia(2, "COD_PART_CONSG", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- consignatário, se houver."),
    referencia(3, "COD_PART_RED", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- redespachante, se houver."),
    inteiro(4, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    inteiro(5, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    texto(6, "OTM", 1, 20, NaSaida, "Registro do operador de transporte multimodal."),
    texto(7, "IND_NAT_FRT", 1, 1, NaSaida, dominio(1),
        "Indicador da natureza do frete:|0- Negociável.|1- Não negociável."),
    decimal(8, "VL_LIQ_FRT", 2, 3, 10, NaSaida, "Valor líquido do frete."),
    decimal(9, "VL_GRIS", 2, 3, 10, Opcional, "Valor do gris (gerenciamento de risco)."),
    decimal(10, "VL_PDG", 2, 3, 10, Opcional, "Somatório dos valores de pedágio."),
    decimal(11, "VL_OUT", 2, 3, 10, Opcional, "Outros valores."),
    decimal(12, "VL_FRT", 2, 3, 10, NaSaida, "Valor total do frete."),
    texto(13, "VEIC_ID", 1, 7, Opcional, "Placa de identificação do veículo."),
    uf(14, "UF_ID", Opcional, "Sigla da UF da placa do veículo."),
};
// Fields 2 and 3 are the participant references, at the same positions as in D130, although the
// fields after them differ.
inline constexpr TLeiauteRegistro kLeiauteD170{
    {"D170", 91, 4, "D", "D100", 14, "Complemento do conhecimento multimodal de cargas (código 26)."},
    kCamposD170};

// Each line describes one leg with its own issuer, taker and fiscal document. The document names
// repeat those of D100 at other places: DT_DOC is field 16 here and 11 there. NUM_SEQ may have 20
// digits, more than a 32-bit integer can hold. COD_MOD uses domain 78, distinct from those of D100
// and D162.
inline constexpr TDescritorCampo kCamposD180[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D180."),
    inteiro(2, "NUM_SEQ", 1, 20, NaSaida, "Número de ordem sequencial do modal."),
    texto(3, "IND_EMIT", 1, 1, NaSaida, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    cpfOuCnpj(4, "CNPJ_CPF_EMIT", 11, 14, NaSaida, "CNPJ ou CPF do participante emitente do modal."),
    uf(5, "UF_EMIT", NaSaida, "Sigla da unidade da federação do participante emitente do modal."),
    texto(6, "IE_EMIT", 5, 14, Opcional, "Inscrição Estadual do participante emitente do modal."),
    inteiro(7, "COD_MUN_ORIG", 7, 7, NaSaida,
        "Código do município de origem do serviço, conforme a tabela IBGE(Preencher com 9999999,se Exterior)."),
    cpfOuCnpj(8, "CNPJ_CPF_TOM", 11, 14, NaSaida, "CNPJ/CPF do participante tomador do serviço."),
    uf(9, "UF_TOM", NaSaida, "Sigla da unidade da federação do participante tomador do serviço."),
    texto(10, "IE_TOM", 0, 14, Opcional, "Inscrição Estadual do participante tomador do serviço."),
    inteiro(11, "COD_MUN_DEST", 7, 7, NaSaida,
        "Código do município de destino, conforme a tabela IBGE(Preencher com 9999999, se Exterior)."),
    texto(12, "COD_MOD", 2, 2, NaSaida, dominio(78), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(13, "SER", 1, 4, NaSaida, "Série do documento fiscal."),
    inteiro(14, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(15, "NUM_DOC", 1, 9, NaSaida, "Número do documento fiscal."),
    data(16, "DT_DOC", 8, 8, NaSaida, "Data da emissão do documento fiscal."),
    decimal(17, "VL_DOC", 2, 3, 10, NaSaida, "Valor total do documento fiscal."),
};
// With 17 fields this is the longest of the child layouts, and D100 is its direct parent.
inline constexpr TLeiauteRegistro kLeiauteD180{{"D180", 92, 4, "D", "D100", 17, "Modais (código 26)."}, kCamposD180};

// One line totals one combination of CST_ICMS, CFOP and ALIQ_ICMS. The first two and the four
// amounts are Sempre, while the rate is Opcional. Unlike D110 to D180, nothing here is NaSaida.
// COD_OBS refers to register 0460 and may be left out.
inline constexpr TDescritorCampo kCamposD190[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D190."),
    inteiro(2, "CST_ICMS", 3, 3, Sempre, "Código da Situação Tributária, conforme a tabela indicada no item 4.3.1."),
    inteiro(3, "CFOP", 4, 4, Sempre,
        "Código Fiscal de Operação e Prestação, conforme a tabela indicada no item 4.2.2."),
    decimal(4, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(5, "VL_OPR", 2, 3, 10, Sempre,
        "Valor da operação correspondente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."),
    decimal(6, "VL_BC_ICMS", 2, 3, 10, Sempre,
        "Parcela correspondente ao Valor da base de cálculo do ICMS referente à combinação CST_ICMS, CFOP, e "
        "alíquota do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 10, Sempre,
        "Parcela correspondente ao Valor do ICMS referente à combinação CST_ICMS, CFOP e alíquota do ICMS."),
    decimal(8, "VL_RED_BC", 2, 3, 10, Sempre,
        "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, "
        "CFOP e alíquota do ICMS."),
    referencia(9, "COD_OBS", 1, 6, Opcional, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
};
// Nine fields, with the optional observation code last, after the amounts it comments on.
inline constexpr TLeiauteRegistro kLeiauteD190{
    {"D190", 93, 4, "D", "D100", 9, "Registro analítico dos documentos (código 07, 08, 8B, 09, 10, 11, 26, 27 e 57)."},
    kCamposD190};

// COD_OBS is Sempre here but Opcional in D190, since an observation line without its code would
// say nothing. The free text in TXT_COMPL is limited to 100 characters.
inline constexpr TDescritorCampo kCamposD195[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D195."),
    referencia(2, "COD_OBS", 1, 6, Sempre, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
    texto(3, "TXT_COMPL", 1, 100, Opcional, "Descrição complementar do código de observação."),
};
// D197 names this register as its parent, so adjustments are attached to an observation and not
// straight to the document.
inline constexpr TLeiauteRegistro kLeiauteD195{
    {"D195", 94, 4, "D", "D100", 3, "Observações do lançamento fiscal."},
    kCamposD195};

// Only REG and the adjustment code are Sempre, and COD_AJ must have exactly 10 characters. The
// item reference, the base, the rate and the amounts are Opcional because not every adjustment
// concerns an item or a tax value.
inline constexpr TDescritorCampo kCamposD197[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D197."),
    texto(2, "COD_AJ", 10, 10, Sempre, "Código do ajustes/benefício/incentivo, conforme tabela indicada no item 5.3."),
    texto(3, "DESCR_COMPL_AJ", 1, 100, Opcional, "Descrição complementar do ajuste do documento fiscal."),
    referencia(4, "COD_ITEM", 1, 50, Opcional, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(5, "VL_BC_ICMS", 2, 3, 10, Opcional, "Base de cálculo do ICMS ou do ICMS ST."),
    decimal(6, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 10, Opcional, "Valor do ICMS ou do ICMS ST."),
    decimal(8, "VL_OUTROS", 2, 3, 10, Opcional, "Outros valores."),
};
// Depth 5 follows from the chain D100 (3), D195 (4), D197 (5).
inline constexpr TLeiauteRegistro kLeiauteD197{
    {"D197", 95, 5, "D", "D195", 8,
     "Outras obrigações tributárias, ajustes e informações de valores provenientes de documento fiscal."},
    kCamposD197};

// The layout supplies the field table, and this class adds what a table cannot express:
// obligations and checks that depend on the situation, the model and the operation.
class TIcmsD100 : public TRegistroLeiaute<kLeiauteD100> {
 public:
  // These positions are looked up by name at compile time, so inserting a field into the layout
  // moves the constants along with it.
  static constexpr int32_t kIND_OPER = posicao(kCamposD100, "IND_OPER");
  // A value of "1" here, third-party issue, demands operation 0.
  static constexpr int32_t kIND_EMIT = posicao(kCamposD100, "IND_EMIT");
  // CampoObrigatorio recognises this field by its name, so a renamed field must be changed there
  // too.
  static constexpr int32_t kCOD_PART = posicao(kCamposD100, "COD_PART");
  // The model decides whether the key, the participant and the municipalities are needed.
  static constexpr int32_t kCOD_MOD = posicao(kCamposD100, "COD_MOD");
  // Read through Situacao for the numeric rules.
  static constexpr int32_t kCOD_SIT = posicao(kCamposD100, "COD_SIT");
  // Needed for model 57, unless the situation is 5.
  static constexpr int32_t kCHV_CTE = posicao(kCamposD100, "CHV_CTE");
  // Checked only when the situation has no description of its own.
  static constexpr int32_t kDT_DOC = posicao(kCamposD100, "DT_DOC");
  // Required for operation 0 alone, outside situations 2 to 8.
  static constexpr int32_t kDT_A_P = posicao(kCamposD100, "DT_A_P");
  // Refers to register 0450, the second of the two lists given to the constructor.
  static constexpr int32_t kCOD_INF = posicao(kCamposD100, "COD_INF");
  // Validar walks this and kCOD_MUN_DEST in one loop, under the same length rule.
  static constexpr int32_t kCOD_MUN_ORIG = posicao(kCamposD100, "COD_MUN_ORIG");
  static constexpr int32_t kCOD_MUN_DEST = posicao(kCamposD100, "COD_MUN_DEST");

  // The first list serves COD_PART and the second COD_INF. Both are plain string lists, so
  // swapping them compiles without complaint.
  TIcmsD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
            TStringList* referencias0450);

  // Takes a field position and may overrule the layout both ways: for model 63, COD_PART is not
  // required although the layout says Sempre.
  bool CampoObrigatorio(int32_t indice) override;
  // Adds to the messages without stopping at the first error, so one call can report several
  // rules.
  void Validar(TListaMensagens& mensagens) override;
  // The IND_OPER field as a number, 2 when it is not one; stored as well.
  int32_t GetIND_OPER() override;
  // Whether a field of this name may hold a value on a cancelled, denied or
  // voided document.
  virtual bool CampoPermitidoCancelado(const std::string& nome);
  // Virtual because Situacao reads through it: an override changes the situation rules of
  // CampoObrigatorio and Validar together.
  virtual std::string GetCOD_SIT();
  // Both model tests read through this as well, so an override reaches them too.
  virtual std::string GetCOD_MOD();

 protected:
  // Meant for subclasses that extend the layout; the public constructor delegates to it with the
  // standard one.
  TIcmsD100(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
  // COD_SIT as a number, 0 when it is not one.
  int32_t Situacao();
};

// Has no rules of its own: what it demands comes from its layout and the base class, through the
// inherited constructors.
class TIcmsD110 : public TRegistroLeiaute<kLeiauteD110> {
 public:
  // The item code, a reference into register 0200.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposD110, "COD_ITEM");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Purely a layout binding; a new rule would need an override of Validar, as in TIcmsD162.
class TIcmsD120 : public TRegistroLeiaute<kLeiauteD120> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Names only the two participant fields, both references into register 0150.
class TIcmsD130 : public TRegistroLeiaute<kLeiauteD130> {
 public:
  // The consignee, which may be absent.
  static constexpr int32_t kCOD_PART_CONSG = posicao(kCamposD130, "COD_PART_CONSG");
  // Also optional, and independent of the consignee.
  static constexpr int32_t kCOD_PART_RED = posicao(kCamposD130, "COD_PART_RED");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Has one participant reference where D130 and D170 have two.
class TIcmsD140 : public TRegistroLeiaute<kLeiauteD140> {
 public:
  // Field 2, as in D130, but taken from this register's own table.
  static constexpr int32_t kCOD_PART_CONSG = posicao(kCamposD140, "COD_PART_CONSG");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Has no reference fields, hence no position constants.
class TIcmsD150 : public TRegistroLeiaute<kLeiauteD150> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Parent of D161 and D162 in the layouts, though not a C++ base class of theirs.
class TIcmsD160 : public TRegistroLeiaute<kLeiauteD160> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Its places are checked through the layout alone.
class TIcmsD161 : public TRegistroLeiaute<kLeiauteD161> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Adds one date rule to its layout.
class TIcmsD162 : public TRegistroLeiaute<kLeiauteD162> {
 public:
  // Position 5 in this table, not the 11 of D100, so the two constants of this name must not be
  // exchanged.
  static constexpr int32_t kDT_DOC = posicao(kCamposD162, "DT_DOC");
  using TRegistroLeiaute::TRegistroLeiaute;
  // Runs the general checks, then compares the issue date with the end of the period.
  void Validar(TListaMensagens& mensagens) override;
};

// Same participant constants as TIcmsD130, resolved against its own layout.
class TIcmsD170 : public TRegistroLeiaute<kLeiauteD170> {
 public:
  // The consignee of the multimodal document, optional.
  static constexpr int32_t kCOD_PART_CONSG = posicao(kCamposD170, "COD_PART_CONSG");
  // The redispatching carrier, optional as well.
  static constexpr int32_t kCOD_PART_RED = posicao(kCamposD170, "COD_PART_RED");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Adds the same date rule as TIcmsD162, for the document of one leg.
class TIcmsD180 : public TRegistroLeiaute<kLeiauteD180> {
 public:
  // Position 16, far from its namesakes in D100 and D162.
  static constexpr int32_t kDT_DOC = posicao(kCamposD180, "DT_DOC");
  using TRegistroLeiaute::TRegistroLeiaute;
  // The date is required by the layout here, while D162 leaves its own optional.
  void Validar(TListaMensagens& mensagens) override;
};

// Does not compare its totals with those of the document; its checks come from the layout and the
// base class.
class TIcmsD190 : public TRegistroLeiaute<kLeiauteD190> {
 public:
  // Optional reference into register 0460.
  static constexpr int32_t kCOD_OBS = posicao(kCamposD190, "COD_OBS");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Carries the observation under which D197 lines are placed.
class TIcmsD195 : public TRegistroLeiaute<kLeiauteD195> {
 public:
  // Required here, and drawn from the same register 0460 as in D190.
  static constexpr int32_t kCOD_OBS = posicao(kCamposD195, "COD_OBS");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// The deepest adjustment level of this family, below D195.
class TIcmsD197 : public TRegistroLeiaute<kLeiauteD197> {
 public:
  // Optional here, whereas D110 marks its item code NaSaida.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposD197, "COD_ITEM");
  using TRegistroLeiaute::TRegistroLeiaute;
};
