// The block D registers after the transport documents: consolidated passenger
// tickets, fiscal cash-register equipment and its Z reductions, the daily
// movement summary and the communication and telecommunication notes.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposD300[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D300."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(79), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "SER", 1, 4, NaSaida, "Série do documento fiscal."),
    inteiro(4, "SUB", 1, 4, Opcional, "Subsérie do documento fiscal."),
    inteiro(5, "NUM_DOC_INI", 1, 6, NaSaida,
        "Número do primeiro documento fiscal emitido (mesmo modelo, série e subsérie)."),
    inteiro(6, "NUM_DOC_FIN", 1, 20, NaSaida,
        "Número do último documento fiscal emitido (mesmo modelo, série e subsérie)."),
    inteiro(7, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(8, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação conforme tabela indicada no item 4.2.2."),
    decimal(9, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    data(10, "DT_DOC", 8, 8, NaSaida, "Data da emissão dos documentos fiscais."),
    decimal(11, "VL_OPR", 2, 3, 10, NaSaida,
        "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, "
        "incluídas as despesas acessórias e acréscimos."),
    decimal(12, "VL_DESC", 2, 3, 10, Opcional, "Valor total dos descontos."),
    decimal(13, "VL_SERV", 2, 3, 10, NaSaida, "Valor total da prestação de serviço."),
    decimal(14, "VL_SEG", 2, 3, 10, Opcional, "Valor de seguro."),
    decimal(15, "VL_OUT DESP", 2, 3, 10, Opcional, "Valor de outras despesas."),
    decimal(16, "VL_BC_ICMS", 2, 3, 10, NaSaida, "Valor total da base de cálculo do ICMS."),
    decimal(17, "VL_ICMS", 2, 3, 10, NaSaida, "Valor total do ICMS."),
    decimal(18, "VL_RED_BC", 2, 3, 10, NaSaida,
        "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, "
        "CFOP e alíquota do ICMS."),
    referencia(19, "COD_OBS", 1, 6, Opcional, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
    texto(20, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// The header row holds code, ordinal, level, block, parent code and field count. The count must
// match the table above: TReg::CarregarVistas loads that many standard fields and treats later
// ones as extras, so a 19 here would leave COD_CTA unread.
inline constexpr TLeiauteRegistro kLeiauteD300{
    {"D300", 96, 3, "D", "D001", 20,
     "Registro analítico dos bilhetes consolidados de passagem rodoviário (código 13), de passagem aquaviário "
     "(código 14), de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."},
    kCamposD300};

// Rows stand in the order of the fields on the line, because loading goes by position.
// "|D301|123|" splits into an empty piece, "D301" and "123"; piece 1 fills the first row and piece
// 2 the second. Swapping two rows would swap their values.
inline constexpr TDescritorCampo kCamposD301[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D301."),
    inteiro(2, "NUM_DOC_CANC", 1, 7, NaSaida, "Número do documento fiscal cancelado."),
};
// Parent and level go together: D300 stands at level 3, so its children D301 and D310 stand at 4.
// The parent is held as text, so a changed code has to be changed in each child too.
inline constexpr TLeiauteRegistro kLeiauteD301{
    {"D301", 97, 4, "D", "D300", 2,
     "Documentos cancelados dos bilhetes de passagem rodoviário (código 13), de passagem aquaviário (código 14), "
     "de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."},
    kCamposD301};

// A decimal row gives its decimal places first and then its least and greatest length, here 2, 3
// and 10. The two ICMS amounts are optional while VL_SERV is not, so the table by itself does not
// ask for them.
inline constexpr TDescritorCampo kCamposD310[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D310."),
    inteiro(2, "COD_MUN_ORIG", 7, 7, NaSaida, "Código do município de origem do serviço, conforme a tabela IBGE."),
    decimal(3, "VL_SERV", 2, 3, 10, NaSaida, "Valor total da prestação de serviço."),
    decimal(4, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor total da base de cálculo do ICMS."),
    decimal(5, "VL_ICMS", 2, 3, 10, Opcional, "Valor total do ICMS."),
};
inline constexpr TLeiauteRegistro kLeiauteD310{
    {"D310", 98, 4, "D", "D300", 5, "Complemento dos bilhetes (código 13, 14, 15 e 16)."},
    kCamposD310};

// COD_MOD takes domain 80 here, while D300 and D410 take 79. The register descriptions differ as
// well, since this one also lists model 2E, so the rows cannot simply be copied between the
// tables.
inline constexpr TDescritorCampo kCamposD350[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D350."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(80), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "ECF_MOD", 1, 20, NaSaida, "Modelo do equipamento."),
    texto(4, "ECF_FAB", 1, 20, NaSaida, "Número de série de fabricação do ECF."),
    inteiro(5, "ECF_CX", 1, 3, NaSaida, "Número do caixa atribuído ao ECF."),
};
inline constexpr TLeiauteRegistro kLeiauteD350{
    {"D350", 99, 3, "D", "D001", 5, "Equipamento ECF (códigos 2E, 13, 14, 15 e 16)."},
    kCamposD350};

// GT_FIN and VL_BRT may be 15 long, while the other amounts of the block D layouts here stop at
// 10. Keep the wider limit when copying rows from a neighbouring table, or large totals would
// break the length rule.
inline constexpr TDescritorCampo kCamposD355[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D355."),
    data(2, "DT_DOC", 8, 8, NaSaida, "Data do movimento a que se refere a Redução Z."),
    inteiro(3, "CRO", 1, 3, NaSaida, "Posição do Contador de Reinício de Operação."),
    inteiro(4, "CRZ", 1, 6, NaSaida, "Posição do Contador de Redução Z."),
    inteiro(5, "NUM_COO_FIN", 1, 9, NaSaida,
        "Número do Contador de Ordem de Operação do último documento emitido no dia. (Número do COO na Redução Z)."),
    decimal(6, "GT_FIN", 2, 3, 15, NaSaida, "Valor do Grande Total final."),
    decimal(7, "VL_BRT", 2, 3, 15, NaSaida, "Valor da venda bruta."),
};
inline constexpr TLeiauteRegistro kLeiauteD355{
    {"D355", 100, 4, "D", "D350", 7, "Redução Z (códigos 2E, 13, 14, 15 e 16)."},
    kCamposD355};

// NR_TOT and DESCR_NR_TOT matter only when several totalizers share one tax burden, so both rows
// are optional. A row describes one field alone and cannot tie two fields together; a rule about
// the pair belongs in the class.
inline constexpr TDescritorCampo kCamposD365[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D365."),
    texto(2, "COD_TOT_PAR", 1, 7, NaSaida, "Código do totalizador, conforme Tabela 4.4.6."),
    decimal(3, "VLR_ACUM_TOT", 2, 3, 10, NaSaida, "Valor acumulado no totalizador, relativo à respectiva Redução Z."),
    inteiro(4, "NR_TOT", 1, 2, Opcional,
        "Número do totalizador quando ocorrer mais de uma situação com a mesma carga tributária efetiva."),
    texto(5, "DESCR_NR_TOT", 1, 50, Opcional,
        "Descrição da situação tributária relativa ao totalizador parcial, quando houver mais de um com a mesma "
        "carga tributária efetiva."),
};
// The ordinal goes from 100 at D355 to 102 here, so ordinals must be stated and cannot be worked
// out by counting the tables.
inline constexpr TLeiauteRegistro kLeiauteD365{
    {"D365", 102, 5, "D", "D355", 5, "Registro dos totalizadores parciais da redução Z (códigos 2E, 13, 14, 15 e 16)."},
    kCamposD365};

// The rows follow D310 with QTD_BILH put in between. VL_BC_ICMS therefore moves from position 3 to
// 4 and VL_ICMS from 4 to 5, and the position constants of the two classes must not be mixed.
inline constexpr TDescritorCampo kCamposD370[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D370."),
    inteiro(2, "COD_MUN_ORIG", 7, 7, NaSaida, "Código do município de origem do serviço conforme a tabela IBGE."),
    decimal(3, "VL_SERV", 2, 3, 10, NaSaida, "Valor total da prestação de serviço."),
    inteiro(4, "QTD_BILH", 1, 7, NaSaida, "Quantidade de bilhetes emitidos."),
    decimal(5, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor total da base de cálculo do ICMS."),
    decimal(6, "VL_ICMS", 2, 3, 10, Opcional, "Valor total do ICMS."),
};
// The deepest chain here ends at this register: D350, D355, D365 and D370 stand at levels 3, 4, 5
// and 6, each naming the one before it as parent.
inline constexpr TLeiauteRegistro kLeiauteD370{
    {"D370", 103, 6, "D", "D365", 6, "Complemento dos documentos informados (códigos 13, 14, 15, 16 e 2E)."},
    kCamposD370};

// COD_SIT is a text row of exactly two characters, not a number, so its leading zero is part of
// the value. TReg::DescricaoSituacaoCanceladaTexto relies on this when it compares with "02" and
// "03".
inline constexpr TDescritorCampo kCamposD400[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D400."),
    referencia(2, "COD_PART", 1, 50, NaSaida, "0150",
        "Código do participante (campo 02 do Registro 0150):|- agência, filial ou posto."),
    texto(3, "COD_MOD", 2, 2, NaSaida, dominio(56), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(4, "COD_SIT", 2, 2, NaSaida, dominio(75), "Código da situação do documento fiscal, conforme a Tabela 4.1.2."),
    texto(5, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    inteiro(6, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(7, "NUM_DOC", 1, 6, NaSaida, "Número do documento fiscal resumo."),
    data(8, "DT_DOC", 8, 8, NaSaida, "Data da emissão do documento fiscal."),
    decimal(9, "VL_DOC", 2, 3, 10, NaSaida, "Valor total do documento fiscal."),
    decimal(10, "VL_DESC", 2, 3, 10, Opcional, "Valor acumulado dos descontos."),
    decimal(11, "VL_SERV", 2, 3, 10, NaSaida, "Valor acumulado da prestação de serviço."),
    decimal(12, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor total da base de cálculo do ICMS."),
    decimal(13, "VL_ICMS", 2, 3, 10, Opcional, "Valor total do ICMS."),
    decimal(14, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(15, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(16, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// COD_PART is the one row of this layout that refers to another register. A D400 built with
// reference lists queues that value for the 0150 list and nothing else.
inline constexpr TLeiauteRegistro kLeiauteD400{
    {"D400", 105, 3, "D", "D001", 16, "Resumo de movimento diário - RMD (código 18)."},
    kCamposD400};

// The rows resemble those of D300 but stand in another order. DT_DOC is field 7 here and field 10
// there, so each class works out its own kDT_DOC, 6 here and 9 there.
inline constexpr TDescritorCampo kCamposD410[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D410."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(79), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "SER", 1, 4, NaSaida, "Série do documento fiscal."),
    inteiro(4, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(5, "NUM_DOC_INI", 1, 6, NaSaida, "Número do documento fiscal inicial (mesmo modelo, série e subsérie)."),
    inteiro(6, "NUM_DOC_FIN", 1, 7, NaSaida, "Número do documento fiscal final(mesmo modelo, série e subsérie)."),
    data(7, "DT_DOC", 8, 8, NaSaida, "Data da emissão dos documentos fiscais."),
    inteiro(8, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(9, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação."),
    decimal(10, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(11, "VL_OPR", 2, 3, 10, NaSaida,
        "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, "
        "incluídas as despesas acessórias e acréscimos."),
    decimal(12, "VL_DESC", 2, 3, 10, Opcional, "Valor acumulado dos descontos."),
    decimal(13, "VL_SERV", 2, 3, 10, NaSaida, "Valor acumulado da prestação de serviço."),
    decimal(14, "VL_BC_ICMS", 2, 3, 10, NaSaida, "Valor acumulado da base de cálculo do ICMS."),
    decimal(15, "VL_ICMS", 2, 3, 10, NaSaida, "Valor acumulado do ICMS."),
};
// No row of this layout is a reference row, so building a D410 with reference lists queues
// nothing.
inline constexpr TLeiauteRegistro kLeiauteD410{
    {"D410", 106, 4, "D", "D400", 15, "Documentos informados (códigos 13, 14, 15 e 16)."},
    kCamposD410};

inline constexpr TDescritorCampo kCamposD411[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D411."),
    inteiro(2, "NUM_DOC_CANC", 1, 30, NaSaida, "Número do documento fiscal cancelado."),
};
// Level 5, because the parent D410 is itself a child of D400. Cancelled numbers hang below the
// document range they belong to, not below the daily summary.
inline constexpr TLeiauteRegistro kLeiauteD411{
    {"D411", 107, 5, "D", "D410", 2, "Documentos cancelados dos documentos informados (código 13, 14, 15 e 16)."},
    kCamposD411};

// Rows marked Sempre and NaSaida are mixed, so the fields that must be filled depend on the
// operation. The base rule passes the mark of a row and the result of GetIND_OPER to
// TReg::ObrigatorioNaOperacao. Changing a mark changes what is demanded from one kind of operation
// and perhaps not from the other. COD_SIT uses domain 76 here and 75 in D400.
inline constexpr TDescritorCampo kCamposD500[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D500."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1), "Indicador do tipo de operação:|0- Aquisição.|1- Prestação."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 50, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150):|- do prestador do serviço, no caso de aquisição.|- do "
        "tomador do serviço, no caso de prestação."),
    texto(5, "COD_MOD", 2, 2, Sempre, dominio(82), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(6, "COD_SIT", 2, 2, Sempre, dominio(76), "Código da situação do documento fiscal, conforme a Tabela 4.1.2."),
    texto(7, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    texto(8, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(9, "NUM_DOC", 1, 9, Sempre, "Número do documento fiscal."),
    data(10, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    data(11, "DT_A_P", 8, 8, Sempre, "Data da entrada (aquisição) ou da saída (prestaçãodo serviço)."),
    decimal(12, "VL_DOC", 2, 3, 10, Sempre, "Valor total do documento fiscal."),
    decimal(13, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto."),
    decimal(14, "VL_SERV", 2, 3, 10, Sempre, "Valor da prestação de serviços."),
    decimal(15, "VL_SERV_NT", 2, 3, 10, NaSaida, "Valor total dos serviços não-tributados pelo ICMS."),
    decimal(16, "VL_TERC", 2, 3, 10, NaSaida, "Valores cobrados em nome de terceiros."),
    decimal(17, "VL_DA", 2, 3, 10, NaSaida, "Valor de outras despesas indicadas no documento fiscal."),
    decimal(18, "VL_BC_ICMS", 2, 3, 10, NaSaida, "Valor da base de cálculo do ICMS."),
    decimal(19, "VL_ICMS", 2, 3, 10, NaSaida, "Valor do ICMS."),
    referencia(20, "COD_INF", 1, 6, Opcional, "0450", "Código da informação complementar (campo 02 do Registro 0450)."),
    decimal(21, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(22, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(23, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
    texto(24, "TP_ASSINANTE", 1, 1, NaSaida, dominio(15),
        "Código do Tipo de Assinante:|1 - Comercial/Industrial|2 - Poder Público|3 - Residencial/Pessoa física|4 - "
        "Público|5 - Semi-Público|6 - Outros."),
};
// The 24 standard fields hold two reference rows, COD_PART to 0150 and COD_INF to 0450. They
// correspond to the two lists that the public constructor of TIcmsD500 takes.
inline constexpr TLeiauteRegistro kLeiauteD500{
    {"D500", 109, 3, "D", "D001", 24,
     "Nota fiscal de serviço de comunicação (código 21) e nota fiscal de serviço de telecomunicação (código 22)."},
    kCamposD500};

// IND_REC is the only row marked Sempre; the others are NaSaida or Opcional, REG included. QTD
// keeps 3 decimal places, while the amounts and the rate keep 2.
inline constexpr TDescritorCampo kCamposD510[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D510."),
    inteiro(2, "NUM_ITEM", 1, 3, NaSaida, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    inteiro(4, "COD_CLASS", 4, 4, NaSaida,
        "Código de classificação do item do serviço de comunicação ou de telecomunicação, conforme a Tabela 4.4.1."),
    decimal(5, "QTD", 3, 1, 7, NaSaida, "Quantidade do item."),
    referencia(6, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(7, "VL_ITEM", 2, 3, 10, NaSaida, "Valor do item."),
    decimal(8, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto."),
    inteiro(9, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(10, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação."),
    decimal(11, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(12, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(13, "VL_ICMS", 2, 3, 10, Opcional, "Valor do ICMS creditado/debitado."),
    decimal(14, "VL_BC_ICMS_UF", 2, 3, 10, Opcional, "Valor da base de cálculo do ICMS de outras UFs."),
    decimal(15, "VL_ICMS_UF", 2, 3, 10, Opcional, "Valor do ICMS de outras UFs."),
    texto(16, "IND_REC", 1, 1, Sempre, dominio(14),
        "Indicador do tipo de receita:|0- Receita própria - serviços prestados|1- Receita própria - cobrança de "
        "débitos|2- Receita própria - venda de mercadorias|3- Receita própria - venda de serviço pré-pago|4- Outras "
        "receitas próprias|5- Receitas de terceiros (co-faturamento)|9- Outras receitas de terceiros."),
    referencia(17, "COD_PART", 1, 50, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150) receptor da receita, terceiro da operação, se houver."),
    decimal(18, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(19, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(20, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// Three codes are referred to by these rows: 0200 for the item, 0190 for the unit and 0150 for the
// participant. TReg skips a code whose list is null, so a caller can leave out what it does not
// track.
inline constexpr TLeiauteRegistro kLeiauteD510{
    {"D510", 110, 4, "D", "D500", 20,
     "Itens do documento - nota fiscal de serviço de comunicação (código 21) e serviço de telecomunicação (código 22)."},
    kCamposD510};

// PER_FISCAL is a date row of length 6, month and year without a day, where the other dates take
// 8. Such a value cannot be compared with a full date; TReg keeps separate rules for it that drop
// the day from the start of the period.
inline constexpr TDescritorCampo kCamposD530[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo D530."),
    texto(2, "IND_SERV", 1, 1, NaSaida, dominio(16),
        "Indicador do tipo de serviço prestado:|0- Telefonia.|1- Comunicação de dados.|2- TV por assinatura.|3- "
        "Provimento de acesso à Internet.|4- Multimídia.|9- Outros."),
    data(3, "DT_INI_SERV", 8, 8, Opcional, "Data em que se iniciou a prestação do serviço."),
    data(4, "DT_FIN_SERV", 8, 8, Opcional, "Data em que se encerrou a prestação do serviço."),
    data(5, "PER_FISCAL", 6, 6, NaSaida, "Período fiscal da prestação do serviço (MMAAAA)."),
    texto(6, "COD_AREA", 1, 20, Opcional, "Código de área do terminal faturado."),
    inteiro(7, "TERMINAL", 1, 27, Opcional, "Identificação do terminal faturado."),
};
// A sibling of D510, not its child: both name D500 as parent and stand at level 4, so a billed
// terminal belongs to the whole document and not to one item.
inline constexpr TLeiauteRegistro kLeiauteD530{{"D530", 111, 4, "D", "D500", 7, "Terminal faturado."}, kCamposD530};

// The layout is bound as a template argument, so the class itself adds only field positions and
// its own checks. Loading, the required-field rule and writing the line back are shared code in
// TReg.
class TIcmsD300 : public TRegistroLeiaute<kLeiauteD300> {
 public:
  // Worked out at compile time from the field name and counted from zero: NUM_DOC_INI is field 5,
  // so this is 4. Inserting a row above it moves the constant by itself, but a renamed row has to
  // be renamed here too.
  static constexpr int32_t kNUM_DOC_INI = posicao(kCamposD300, "NUM_DOC_INI");
  static constexpr int32_t kNUM_DOC_FIN = posicao(kCamposD300, "NUM_DOC_FIN");
  static constexpr int32_t kDT_DOC = posicao(kCamposD300, "DT_DOC");
  // Position 10, one less than the field number 11 that users see in messages. Use the constant
  // with GetCampo and GetNumero for the text.
  static constexpr int32_t kVL_OPR = posicao(kCamposD300, "VL_OPR");
  static constexpr int32_t kVL_SERV = posicao(kCamposD300, "VL_SERV");
  // Position 18, the single reference row of D300, whose value names an observation in 0460.
  static constexpr int32_t kCOD_OBS = posicao(kCamposD300, "COD_OBS");

  using TRegistroLeiaute::TRegistroLeiaute;
  // An override runs in place of the base check. The walk over the fields, with its required-field
  // messages, happens only if the override calls the base, as TIcmsH005::Validar does first.
  void Validar(TListaMensagens& mensagens) override;
};

// Nothing is added to the base, so what is checked follows from the layout rows alone.
class TIcmsD301 : public TRegistroLeiaute<kLeiauteD301> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsD310 : public TRegistroLeiaute<kLeiauteD310> {
 public:
  // Position 3. This field and VL_ICMS are both decimal rows, which TReg::Concomitancia demands of
  // the positions it is given; it throws for a field of another kind.
  static constexpr int32_t kVL_BC_ICMS = posicao(kCamposD310, "VL_BC_ICMS");
  static constexpr int32_t kVL_ICMS = posicao(kCamposD310, "VL_ICMS");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

// The parent of the Z reductions in D355. It needs no positions, since no code of its own reads a
// single field.
class TIcmsD350 : public TRegistroLeiaute<kLeiauteD350> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsD355 : public TRegistroLeiaute<kLeiauteD355> {
 public:
  // Position 1, right after REG. As a date row it is typed as a whole number, so the period
  // helpers of TReg can compare it through GetValorInteiro.
  static constexpr int32_t kDT_DOC = posicao(kCamposD355, "DT_DOC");
  static constexpr int32_t kCRO = posicao(kCamposD355, "CRO");
  static constexpr int32_t kCRZ = posicao(kCamposD355, "CRZ");
  static constexpr int32_t kNUM_COO_FIN = posicao(kCamposD355, "NUM_COO_FIN");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Messages are appended to the caller's list, never replacing what it holds, so one list can go
  // through many registers. The lasting result on the register is its error mark.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD365 : public TRegistroLeiaute<kLeiauteD365> {
 public:
  // Position 3. Both this constant and the next name optional fields, so code using them must
  // expect an empty value.
  static constexpr int32_t kNR_TOT = posicao(kCamposD365, "NR_TOT");
  static constexpr int32_t kDESCR_NR_TOT = posicao(kCamposD365, "DESCR_NR_TOT");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsD370 : public TRegistroLeiaute<kLeiauteD370> {
 public:
  // Position 4 and not 3 as in TIcmsD310, because QTD_BILH comes first here.
  static constexpr int32_t kVL_BC_ICMS = posicao(kCamposD370, "VL_BC_ICMS");
  static constexpr int32_t kVL_ICMS = posicao(kCamposD370, "VL_ICMS");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

// This class and TIcmsD500 are the two in this header with a required-field rule of their own, and
// both also offer the situation code as text.
class TIcmsD400 : public TRegistroLeiaute<kLeiauteD400> {
 public:
  static constexpr int32_t kCOD_PART = posicao(kCamposD400, "COD_PART");
  // Position 3. The code is reached through this constant as stored text; reading it as a number
  // would lose the difference between "2" and "02".
  static constexpr int32_t kCOD_SIT = posicao(kCamposD400, "COD_SIT");
  static constexpr int32_t kDT_DOC = posicao(kCamposD400, "DT_DOC");

  using TRegistroLeiaute::TRegistroLeiaute;
  // TReg::Validar calls this for empty fields only, with the position counted from zero. An
  // override can therefore demand a field or release it, but it is never asked about a filled one.
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // The situation as stored, compared as text ("2" is not "02").
  TValor GetCOD_SIT() const;
};

class TIcmsD410 : public TRegistroLeiaute<kLeiauteD410> {
 public:
  // Position 4. This field and NUM_DOC_FIN, next to it, bound one range of documents of the same
  // model, series and subseries.
  static constexpr int32_t kNUM_DOC_INI = posicao(kCamposD410, "NUM_DOC_INI");
  static constexpr int32_t kNUM_DOC_FIN = posicao(kCamposD410, "NUM_DOC_FIN");
  static constexpr int32_t kDT_DOC = posicao(kCamposD410, "DT_DOC");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

// Only REG and the cancelled number are carried, so the field checks of the layout are enough.
class TIcmsD411 : public TRegistroLeiaute<kLeiauteD411> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// There is no using line for the base constructors, unlike in the other classes here. A D500 is
// read from a line only through the two constructors declared below.
class TIcmsD500 : public TRegistroLeiaute<kLeiauteD500> {
 public:
  // Position 1. The value at this place steers the required-field rule for the rest of the line,
  // through the virtual GetIND_OPER.
  static constexpr int32_t kIND_OPER = posicao(kCamposD500, "IND_OPER");
  static constexpr int32_t kCOD_PART = posicao(kCamposD500, "COD_PART");
  static constexpr int32_t kCOD_SIT = posicao(kCamposD500, "COD_SIT");
  static constexpr int32_t kDT_DOC = posicao(kCamposD500, "DT_DOC");
  // Position 10, the date of entry or exit, directly after the issue date at 9. The two are
  // separate fields, and a rule about the period has to say which one it means.
  static constexpr int32_t kDT_A_P = posicao(kCamposD500, "DT_A_P");
  // Position 19, the row that refers to 0450.
  static constexpr int32_t kCOD_INF = posicao(kCamposD500, "COD_INF");

  // The lists come as two named parameters instead of one array, so a caller cannot mix up their
  // order unnoticed by name: 0150 serves COD_PART and 0450 serves COD_INF.
  TIcmsD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
            TStringList* referencias0450);
  // Works together with GetIND_OPER: the base rule calls that method virtually, so the same empty
  // field may be demanded on one line and accepted on the next.
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's operation.
  int32_t GetIND_OPER() override;
  // The situation as stored, compared as text ("2" is not "02").
  TValor GetCOD_SIT() const;

 protected:
  // Lets a derived register use the same checks with another layout. The positions above are
  // worked out from kCamposD500, so such a layout has to keep those fields at the same places, for
  // example COD_SIT at position 5.
  TIcmsD500(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
};

class TIcmsD510 : public TRegistroLeiaute<kLeiauteD510> {
 public:
  // Positions 2, 5 and 16 of this group are the three reference rows of the layout, to 0200, 0190
  // and 0150.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposD510, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposD510, "UNID");
  static constexpr int32_t kCOD_PART = posicao(kCamposD510, "COD_PART");

  // Declared on its own because the using line below does not bring in the default constructor of
  // a base class.
  TIcmsD510();
  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsD530 : public TRegistroLeiaute<kLeiauteD530> {
 public:
  // Position 2, the start of the service; its end follows at 3. Both dates are optional, so either
  // may be empty on a valid line.
  static constexpr int32_t kDT_INI_SERV = posicao(kCamposD530, "DT_INI_SERV");
  static constexpr int32_t kDT_FIN_SERV = posicao(kCamposD530, "DT_FIN_SERV");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};
