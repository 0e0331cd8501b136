// The block C registers after the invoices: consumer sales notes (C300-C390),
// fiscal cash registers (C400-C470), utility bills (C500, C510) and their
// daily consolidation (C600-C610).
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposC300[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C300."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(46), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "SER", 1, 4, NaSaida, "Série do documento fiscal."),
    texto(4, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(5, "NUM_DOC_INI", 1, 6, NaSaida, "Número do documento fiscal inicial."),
    inteiro(6, "NUM_DOC_FIN", 1, 6, NaSaida, "Número do documento fiscal final."),
    data(7, "DT_DOC", 8, 8, NaSaida, "Data da emissão dos documentos fiscais."),
    decimal(8, "VL_DOC", 2, 3, 15, NaSaida, "Valor total dos documentos."),
    decimal(9, "VL_PIS", 2, 3, 15, Opcional, "Valor total do PIS."),
    decimal(10, "VL_COFINS", 2, 3, 15, Opcional, "Valor total da COFINS."),
    texto(11, "COD_CTA", 3, 50, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// The first braces hold the register code, a running number, the level, the block, the parent, the
// field count and the description; the field array follows. The 11 is typed by hand, whereas the
// array takes its size from its entries, so a twelfth field means changing 11 to 12 as well.
inline constexpr TLeiauteRegistro kLeiauteC300{
    {"C300", 50, 3, "C", "C001", 11, "Resumo diário das notas fiscais de venda a consumidor (código 02)."},
    kCamposC300};

// Inline lets many translation units include this header and still share one array. Ten digits can
// go past int32_t, whose largest value is 2147483647, so code that converts NUM_DOC_CANC needs a
// wider type.
inline constexpr TDescritorCampo kCamposC310[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C310."),
    inteiro(2, "NUM_DOC_CANC", 1, 10, NaSaida, "Número do documento fiscal cancelado."),
};
// A C310 record holds only a number. Its model, series and date have to be read from the C300
// above it, so the two must stay together and in that order.
inline constexpr TLeiauteRegistro kLeiauteC310{
    {"C310", 51, 4, "C", "C300", 2, "Documentos cancelados de notas fiscais de venda a consumidor (código 02)."},
    kCamposC310};

// CST_ICMS, CFOP and ALIQ_ICMS together act as the key of a record. Sales of 100,00 and 50,00 with
// the same CST and CFOP at 18% add up to one VL_OPR of 150,00, while a sale at 12% needs a second
// record. CST_ICMS is exactly three characters wide, so zero is written 000; formatting it as a
// plain number would lose the width.
inline constexpr TDescritorCampo kCamposC320[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C320."),
    inteiro(2, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(3, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação."),
    decimal(4, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(5, "VL_OPR", 2, 3, 10, NaSaida,
        "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, "
        "incluídas as despesas acessórias e acréscimos."),
    decimal(6, "VL_BC_ICMS", 2, 3, 10, NaSaida,
        "Valor acumulado da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 10, NaSaida,
        "Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."),
    decimal(8, "VL_RED_BC", 2, 3, 10, NaSaida,
        "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, "
        "CFOP, e alíquota do ICMS."),
    referencia(9, "COD_OBS", 1, 6, Opcional, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
};
// C320 has the running number after C310 but is its sibling, not its child: both name C300 as
// parent and have level 4. Nesting follows from the parent and level, not from the running number.
inline constexpr TLeiauteRegistro kLeiauteC320{
    {"C320", 52, 4, "C", "C300", 9,
     "Registro analítico do resumo diário das notas fiscais de venda a consumidor (código 02)."},
    kCamposC320};

// QTD is built with 3, 4, 11 and the money fields with 2, 3, 10, because quantities carry three
// decimal places and amounts two. A new field must take the set that matches its kind.
inline constexpr TDescritorCampo kCamposC321[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C321."),
    referencia(2, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(3, "QTD", 3, 4, 11, NaSaida, "Quantidade acumulada do item."),
    referencia(4, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(5, "VL_ITEM", 2, 3, 10, NaSaida, "Valor acumulado do item."),
    decimal(6, "VL_DESC", 2, 3, 10, Opcional, "Valor do desconto acumulado."),
    decimal(7, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor acumulado da base de cálculo do ICMS."),
    decimal(8, "VL_ICMS", 2, 3, 10, Opcional, "Valor acumulado do ICMS debitado."),
    decimal(9, "VL_PIS", 2, 3, 10, Opcional, "Valor acumulado do PIS."),
    decimal(10, "VL_COFINS", 2, 3, 10, Opcional, "Valor acumulado da COFINS."),
};
// The parent is C320, not C300, so items are grouped under a tax combination. An item sold at two
// rates on one day can therefore appear under two C320 records, and its daily total is the sum of
// both.
inline constexpr TLeiauteRegistro kLeiauteC321{
    {"C321", 53, 5, "C", "C320", 10, "Itens do resumo diário dos documentos (código 02)."},
    kCamposC321};

// The names are lookup keys as well as labels, and they differ between registers: the subseries is
// SUB_SER here and SUB in C300, and the taxpayer number is CNPJ_CPF here and CPF_CNPJ in C460.
inline constexpr TDescritorCampo kCamposC350[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C350."),
    texto(2, "SER", 1, 3, Opcional, "Série do documento fiscal."),
    texto(3, "SUB_SER", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(4, "NUM_DOC", 1, 6, NaSaida, "Número do documento fiscal."),
    data(5, "DT_DOC", 8, 8, NaSaida, "Data da emissão do documento fiscal."),
    cpfOuCnpj(6, "CNPJ_CPF", 11, 14, Opcional, "CNPJ ou CPF do destinatário."),
    decimal(7, "VL_MERC", 2, 3, 10, NaSaida, "Valor das mercadorias constantes no documento fiscal."),
    decimal(8, "VL_DOC", 2, 3, 10, NaSaida, "Valor total do documento fiscal."),
    decimal(9, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto."),
    decimal(10, "VL_PIS", 2, 3, 10, Opcional, "Valor total do PIS."),
    decimal(11, "VL_COFINS", 2, 3, 10, Opcional, "Valor total da COFINS."),
    texto(12, "COD_CTA", 1, 50, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// Level 3 under C001 puts C350 beside C300, not below it. C350 describes a single note by its
// NUM_DOC, while C300 summarises a range of them.
inline constexpr TLeiauteRegistro kLeiauteC350{
    {"C350", 54, 3, "C", "C001", 12, "Nota fiscal de venda a consumidor (código 02)."},
    kCamposC350};

// NUM_ITEM has at most three digits, so a note can number its items up to 999. The sequence
// belongs to one document and starts again under the next C350.
inline constexpr TDescritorCampo kCamposC370[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C370."),
    inteiro(2, "NUM_ITEM", 1, 3, NaSaida, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do Item (campo 02 do registro 0200)."),
    decimal(4, "QTD", 3, 4, 11, NaSaida, "Quantidade do item."),
    referencia(5, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (campo 02 do registro 0190)."),
    decimal(6, "VL_ITEM", 2, 3, 10, NaSaida, "Valor total do item."),
    decimal(7, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto no item."),
};
inline constexpr TLeiauteRegistro kLeiauteC370{
    {"C370", 55, 4, "C", "C350", 7, "Itens do documento (código 02)."},
    kCamposC370};

inline constexpr TDescritorCampo kCamposC390[] = {
    texto(1, "REG", 4, 4, NaEntrada, "Texto fixo contendo C390."),
    inteiro(2, "CST_ICMS", 3, 3, NaEntrada, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(3, "CFOP", 4, 4, NaEntrada, "Código Fiscal de Operação e Prestação."),
    decimal(4, "ALIQ_ICMS", 2, 3, 10, Opcional, "Alíquota do ICMS."),
    decimal(5, "VL_OPR", 2, 3, 10, NaEntrada,
        "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, "
        "incluídas as despesas acessórias e acréscimos."),
    decimal(6, "VL_BC_ICMS", 2, 3, 10, Opcional,
        "Valor acumulado da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 10, Opcional,
        "Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."),
    decimal(8, "VL_RED_BC", 2, 3, 10, Opcional,
        "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, "
        "CFOP, e alíquota do ICMS."),
    referencia(9, "COD_OBS", 1, 6, Opcional, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
};
// The parent is C350, so these totals cover one note, whereas the similar totals of C320 cover a
// whole daily summary. C370 and C390 are siblings: the same note seen by item and by tax
// combination.
inline constexpr TLeiauteRegistro kLeiauteC390{
    {"C390", 56, 4, "C", "C350", 9, "Registro analítico das notas fiscais de venda a consumidor (código 02)."},
    kCamposC390};

// ECF_FAB is text because a serial number may hold letters or leading zeros that an integer would
// lose. ECF_CX is a plain number of at most three digits. COD_MOD takes the same domain as in
// C460, so a change to that domain affects both registers.
inline constexpr TDescritorCampo kCamposC400[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C400."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(86), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "ECF_MOD", 1, 20, NaSaida, "Modelo do equipamento."),
    texto(4, "ECF_FAB", 1, 20, NaSaida, "Número de série de fabricação do ECF."),
    inteiro(5, "ECF_CX", 1, 3, NaSaida, "Número do caixa atribuído ao ECF."),
};
// C400 is the root of the fiscal cash register tree. Below it comes C405, which splits into C420
// with C425 and C460 with C470, so levels run from 3 to 6. Each record relies on the nearest one
// above it for its context, such as the device or the day.
inline constexpr TLeiauteRegistro kLeiauteC400{
    {"C400", 57, 3, "C", "C001", 5, "Equipamento ECF (código 02, 2D e 60)."},
    kCamposC400};

// GT_FIN may be 20 characters long and VL_BRT 25. A double keeps only 15 to 17 significant digits,
// so converting the longest values to one would lose cents.
inline constexpr TDescritorCampo kCamposC405[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C405."),
    data(2, "DT_DOC", 8, 8, NaSaida, "Data do movimento a que se refere a Redução Z."),
    inteiro(3, "CRO", 1, 3, NaSaida, "Posição do Contador de Reinício de Operação."),
    inteiro(4, "CRZ", 1, 6, NaSaida, "Posição do Contador de Redução Z."),
    inteiro(5, "NUM_COO_FIN", 1, 9, NaSaida,
        "Número do Contador de Ordem de Operação do último documento emitido no dia. (Número do COO na Redução Z)."),
    decimal(6, "GT_FIN", 2, 3, 20, NaSaida, "Valor do Grande Total final."),
    decimal(7, "VL_BRT", 2, 3, 25, NaSaida, "Valor da venda bruta."),
};
// The running numbers have gaps: C405 is 58 and C420 is 60. They give an order but cannot serve as
// an index into the registers declared here.
inline constexpr TLeiauteRegistro kLeiauteC405{
    {"C405", 58, 4, "C", "C400", 7, "Redução Z (código 02, 2D e 60)."},
    kCamposC405};

// NR_TOT and DESCR_NR_TOT apply only when several totalizers share one effective tax burden, which
// is why both are Opcional. Two totalizers at 18%, for instance, would be told apart as 1 and 2,
// each with its own description.
inline constexpr TDescritorCampo kCamposC420[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C420."),
    texto(2, "COD_TOT_PAR", 1, 7, NaSaida, "Código do totalizador, conforme Tabela 4.4.6."),
    decimal(3, "VLR_ACUM_TOT", 2, 3, 10, NaSaida, "Valor acumulado no totalizador, relativo à respectiva Redução Z."),
    inteiro(4, "NR_TOT", 1, 2, Opcional,
        "Número do totalizador quando ocorrer mais de uma situação com a mesma carga tributária efetiva."),
    texto(5, "DESCR_NR_TOT", 1, 100, Opcional,
        "Descrição da situação tributária relativa ao totalizador parcial, quando houver mais de um com a mesma "
        "carga tributária efetiva."),
};
inline constexpr TLeiauteRegistro kLeiauteC420{
    {"C420", 60, 5, "C", "C405", 5, "Registro dos totalizadores parciais da redução Z (código 02, 2D e 60)."},
    kCamposC420};

// There is no item number here because the lines are accumulated, not copied from a document.
// Sales of 2 and 3 units of one item under the same totalizer give a single QTD of 5.
inline constexpr TDescritorCampo kCamposC425[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C425."),
    referencia(2, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(3, "QTD", 3, 4, 11, NaSaida, "Quantidade acumulada do item."),
    referencia(4, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(5, "VL_ITEM", 2, 3, 10, NaSaida, "Valor acumulado do item."),
    decimal(6, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(7, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
};
// Items hang from the totalizer C420, so an item's share of the day is found through its tax
// burden. The items of single documents are in C470, on the other branch.
inline constexpr TLeiauteRegistro kLeiauteC425{
    {"C425", 61, 6, "C", "C420", 7, "Resumo de itens do movimento diário (código 02 e 2D)."},
    kCamposC425};

// NUM_DOC is the COO, the counter whose last value of the day C405 keeps in NUM_COO_FIN; both
// allow nine digits, which fit an int32_t. CPF_CNPJ ranges from 11 to 14 because a CPF has 11
// digits and a CNPJ 14, and no length between them is a valid number.
inline constexpr TDescritorCampo kCamposC460[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C460."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(86), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(3, "COD_SIT", 2, 2, NaSaida, dominio(26), "Código da situação do documento fiscal, conforme a Tabela 4.1.2."),
    inteiro(4, "NUM_DOC", 1, 9, NaSaida, "Número do documento fiscal (COO)."),
    data(5, "DT_DOC", 8, 8, NaSaida, "Data da emissão do documento fiscal."),
    decimal(6, "VL_DOC", 2, 3, 10, NaSaida, "Valor total do documento fiscal."),
    decimal(7, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(8, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    cpfOuCnpj(9, "CPF_CNPJ", 11, 14, Opcional, "CPF ou CNPJ do adquirente."),
    texto(10, "NOM_ADQ", 5, 50, Opcional, "Nome do adquirente."),
};
// C460 and C420 share the parent C405. The first lists the documents of the day and the second its
// totals by totalizer, so both describe the same movement and must not be added together.
inline constexpr TLeiauteRegistro kLeiauteC460{
    {"C460", 62, 5, "C", "C405", 10, "Documento Fiscal Emitido Por ECF (Código 02, 2D e 60)."},
    kCamposC460};

// QTD_CANC is for partial cancellation: 5 units sold with 2 of them cancelled give QTD 5 and
// QTD_CANC 2. Each descriptor sees one field only, so the relation between the two quantities
// cannot be stated in this table.
inline constexpr TDescritorCampo kCamposC470[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C470."),
    referencia(2, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(3, "QTD", 3, 4, 11, NaSaida, "Quantidade do item."),
    decimal(4, "QTD_CANC", 3, 4, 11, Opcional, "Quantidade cancelada, no caso de cancelamento parcial de item."),
    referencia(5, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(6, "VL_ITEM", 2, 3, 10, NaSaida, "Valor total do item."),
    inteiro(7, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(8, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação."),
    decimal(9, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS – Carga tributária efetiva em percentual."),
    decimal(10, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(11, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
};
inline constexpr TLeiauteRegistro kLeiauteC470{
    {"C470", 63, 6, "C", "C460", 11, "Itens do documento fiscal emitido por ECF (código 02 e 2D)."},
    kCamposC470};

// COD_CONS names no domain because its valid codes depend on the kind of bill: the list 01 to 08
// for electricity or gas, another table for water. The 44-character keys are text since no
// built-in integer type could hold them. MES_DOC_REF is a date of six characters, month and year
// without a day, so it cannot be handled like the eight-character DT_DOC.
inline constexpr TDescritorCampo kCamposC500[] = {
    texto(1, "REG", 4, 4, Opcional, "Texto fixo contendo C500."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1), "Indicador do tipo de operação:|0- Entrada.|1- Saída."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 50, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150):|- do adquirente, no caso das saídas.|- do fornecedor no "
        "caso de entradas."),
    texto(5, "COD_MOD", 2, 2, Sempre, dominio(87), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(6, "COD_SIT", 2, 2, Sempre, dominio(75), "Código da situação do documento fiscal conforme a Tabela 4.1.2."),
    texto(7, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    inteiro(8, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    texto(9, "COD_CONS", 2, 2, NaSaida,
        "Código de classe de consumo de energia elétrica ou gás:|01 - Comercial|02 - consumo Próprio|03 - Iluminação "
        "Pública|04 - Industrial|05 - Poder Público|06 - Residencial|07 - Rural|08 -Serviço Público.|- Código de "
        "classe de consumo de Fornecimento D´água - Tabela 4.4.2"),
    inteiro(10, "NUM_DOC", 1, 9, NaSaida, "Número do documento fiscal."),
    data(11, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    data(12, "DT_E_S", 8, 8, Sempre, "Data da entrada ou da saída."),
    decimal(13, "VL_DOC", 2, 3, 10, Sempre, "Valor total do documento fiscal."),
    decimal(14, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto."),
    decimal(15, "VL_FORN", 2, 3, 10, Sempre, "Valor total fornecido/consumido."),
    decimal(16, "VL_SERV_NT", 2, 3, 10, Opcional, "Valor total dos serviços não-tributados pelo ICMS."),
    decimal(17, "VL_TERC", 2, 3, 10, Opcional, "Valor total cobrado em nome de terceiros."),
    decimal(18, "VL_DA", 2, 3, 10, Opcional, "Valor total de despesas acessórias indicadas no documento fisca."),
    decimal(19, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor acumulado da base de cálculo do ICMS."),
    decimal(20, "VL_ICMS", 2, 3, 10, Opcional, "Valor acumulado do ICMS."),
    decimal(21, "VL_BC_ICMS_ST", 2, 3, 10, Opcional,
        "Valor acumulado da base de cálculo do ICMS substituição tributária."),
    decimal(22, "VL_ICMS_ST", 2, 3, 10, Opcional, "Valor acumulado do ICMS retido por substituição tributária."),
    referencia(23, "COD_INF", 1, 6, Opcional, "0450",
        "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."),
    decimal(24, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(25, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(26, "TP_LIGACAO", 1, 1, Opcional, dominio(12),
        "Código de tipo de Ligação|1 - Monofásico|2 - Bifásico|3 - Trifásico."),
    texto(27, "COD_GRUPO_TENSAO", 2, 2, Opcional, dominio(13),
        "Código de grupo de tensão:|01 - A1 - Alta Tensão (230kV ou mais)|02 - A2 - Alta Tensão (88 a 138kV)|03 - A3 "
        "- Alta Tensão (69kV)|04 - A3a - Alta Tensão (30kV a 44kV)|05 - A4 - Alta Tensão (2,3kV a 25kV)|06 - AS - "
        "Alta Tensão Subterrâneo 06|07 - B1 - Residencial 07|08 - B1 - Residencial Baixa Renda 08|09 - B2 - Rural "
        "09|10 - B2 - Cooperativa de Eletrificação Rural|11 - B2 - Serviço Público de Irrigação|12 - B3 - Demais "
        "Classes|13 - B4a - Iluminação Pública - rede de distribuição|14 - B4b - Iluminação Pública - bulbo de "
        "lâmpada."),
    texto(28, "CHV_DOCe", 44, 44, Opcional, "Chave da Nota Fiscal de Energia Elétrica Eletrônica."),
    texto(29, "FIN_DOCe", 1, 1, Opcional, dominio(12),
        "Finalidade da emissão do documento eletrônico:|1 – Normal|2 – Substituição|3 – Normal com ajuste."),
    texto(30, "CHV_DOCe_REF", 44, 44, Opcional, "Chave da nota referenciada."),
    texto(31, "IND_DEST", 1, 1, Opcional, dominio(12),
        "Indicador do Destinatário/Acessante:|1 – Contribuinte do ICMS|2 – Contribuinte Isento de Inscrição no "
        "Cadastro de Contribuintes do ICMS|9 – Não Contribuinte."),
    inteiro(32, "COD_MUN_DEST", 7, 7, NaSaida, "Código do município do destinatário conforme a tabela do IBGE."),
    texto(33, "COD_CTA", 3, 50, Opcional, "Código da conta analítica contábil debitada/creditada."),
    texto(34, "COD_MOD_DOC_REF", 2, 2, Opcional,
        "Código do modelo do documento fiscal referenciado, conforme a Tabela 4.1.1."),
    texto(35, "HASH_DOC_REF", 1, 32, Opcional, "Código de autenticação digital do registro(Convênio 115/2003)."),
    texto(36, "SER_DOC_REF", 4, 4, Opcional, "Série do documento fiscal referenciado."),
    inteiro(37, "NUM_DOC_REF", 1, 9, Opcional, "Número do documento fiscal referenciado."),
    data(38, "MES_DOC_REF", 6, 6, Opcional, "Mês e ano da emissão do documento fiscal referenciado."),
    decimal(39, "ENER_INJET", 2, 3, 15, Opcional, "Energia injetada."),
    decimal(40, "OUTRAS_DED", 2, 3, 15, Opcional, "Outras deduções."),
};
// The compiler joins adjacent literals with nothing between them, so the space that ends a piece
// is what keeps two words apart. Keep it when rewrapping a description.
inline constexpr TLeiauteRegistro kLeiauteC500{
    {"C500", 66, 3, "C", "C001", 40,
     "Nota fiscal/conta de energia elétrica (código 06), nota fiscal/conta de fornecimento d'água canalizada "
     "(código 29) e nota fiscal consumo fornecimento de gás (código 28)."},
    kCamposC500};

// COD_PART names the third party that receives the revenue, so it has a meaning only with IND_REC
// 1. With IND_REC 0 the revenue is the issuer's own and there is nobody to name, hence Opcional.
inline constexpr TDescritorCampo kCamposC510[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C510."),
    inteiro(2, "NUM_ITEM", 1, 3, Sempre, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 50, Sempre, "0200", "Código do item (campo 02 do Registro 0200)."),
    inteiro(4, "COD_CLASS", 4, 4, Opcional,
        "Código de classificação do item de energia elétrica, conforme a Tabela 4.4.1."),
    decimal(5, "QTD", 3, 4, 11, Opcional, "Quantidade do item."),
    referencia(6, "UNID", 1, 6, Opcional, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(7, "VL_ITEM", 2, 3, 10, Sempre, "Valor do item."),
    decimal(8, "VL_DESC", 2, 3, 10, Opcional, "Valor total do desconto."),
    inteiro(9, "CST_ICMS", 3, 3, Sempre, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(10, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação."),
    decimal(11, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(12, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(13, "VL_ICMS", 2, 3, 10, Opcional, "Valor do ICMS creditado/debitado."),
    decimal(14, "VL_BC_ICMS_ST", 2, 3, 10, Opcional, "Valor da base de cálculo referente à substituição tributária."),
    decimal(15, "ALIQ_ST", 2, 1, 6, Opcional,
        "Alíquota do ICMS da substituição tributária na unidade da federação de destino."),
    decimal(16, "VL_ICMS_ST", 2, 3, 10, Opcional, "Valor do ICMS referente à substituição tributária."),
    texto(17, "IND_REC", 1, 1, Sempre, dominio(1),
        "Indicador do tipo de receita:|0- Receita própria.|1- Receita de terceiros."),
    referencia(18, "COD_PART", 1, 100, Opcional, "0150",
        "Código do participante receptor da receita, terceiro da operação (campo 02 do Registro 0150)."),
    decimal(19, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(20, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(21, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// C510 belongs to one C500 bill. The items of consolidated bills have their own layout in C610, so
// a change to item fields may have to be made in both places.
inline constexpr TLeiauteRegistro kLeiauteC510{
    {"C510", 67, 4, "C", "C500", 21,
     "Itens do documento nota fiscal/conta energia elétrica (código 06), nota fiscal/conta de fornecimento d'água "
     "canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28)."},
    kCamposC510};

// CONS may have 20 digits, more than a 64-bit integer can hold in full, and QTD_CONS and QTD_CANC
// may have ten, more than an int32_t. Convert them with that in mind. CONS is whole kWh, without
// decimals, and concerns electricity only, so it is Opcional.
inline constexpr TDescritorCampo kCamposC600[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C600."),
    texto(2, "COD_MOD", 2, 2, NaSaida, dominio(87), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    inteiro(3, "COD_MUN", 7, 7, NaSaida, "Código do município dos pontos de consumo, conforme a tabela IBGE."),
    texto(4, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    inteiro(5, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    texto(6, "COD_CONS", 2, 2, NaSaida,
        "Código de classe de consumo de energia elétrica ou gás:|01 - Comercial|02 - consumo Próprio|03 - Iluminação "
        "Pública|04 - Industrial|05 - Poder Público|06 - Residencial|07 - Rural|08 -Serviço Público.|- Código de "
        "classe de consumo de Fornecimento D´água - Tabela 4.4.2"),
    inteiro(7, "QTD_CONS", 1, 10, NaSaida, "Quantidade de documentos consolidados neste registro."),
    inteiro(8, "QTD_CANC", 1, 10, Opcional, "Quantidade de documentos cancelados."),
    data(9, "DT_DOC", 8, 8, NaSaida, "Data dos documentos consolidados."),
    decimal(10, "VL_DOC", 2, 3, 10, NaSaida, "Valor total dos documentos."),
    decimal(11, "VL_DESC", 2, 3, 10, Opcional, "Valor acumulado dos descontos."),
    inteiro(12, "CONS", 1, 20, Opcional, "Consumo total acumulado, em kWh (Código 06)."),
    decimal(13, "VL_FORN", 2, 3, 10, Opcional, "Valor acumulado do fornecimento."),
    decimal(14, "VL_SERV_NT", 2, 3, 10, Opcional, "Valor acumulado dos serviços não-tributados pelo ICMS."),
    decimal(15, "VL_TERC", 2, 3, 10, Opcional, "Valores cobrados em nome de terceiros."),
    decimal(16, "VL_DA", 2, 3, 10, Opcional, "Valor acumulado das despesas acessórias."),
    decimal(17, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor acumulado da base de cálculo do ICMS."),
    decimal(18, "VL_ICMS", 2, 3, 10, Opcional, "Valor acumulado do ICMS."),
    decimal(19, "VL_BC_ICMS_ST", 2, 3, 10, Opcional,
        "Valor acumulado da base de cálculo do ICMS substituição tributária."),
    decimal(20, "VL_ICMS_ST", 2, 3, 10, Opcional, "Valor acumulado do ICMS retido por substituição tributária."),
    decimal(21, "VL_PIS", 2, 3, 10, Opcional, "Valor acumulado do PIS."),
    decimal(22, "VL_COFINS", 2, 3, 10, Opcional, "Valor acumulado COFINS."),
};
// C600 covers the same kinds of bill as C500 but stands beside it at level 3. One record stands
// for many bills, for example a QTD_CONS of 200 for one date, so there is no document number in
// it.
inline constexpr TLeiauteRegistro kLeiauteC600{
    {"C600", 69, 3, "C", "C001", 22,
     "Consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota fiscal/conta de "
     "fornecimento d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28) (empresas "
     "não obrigadas ao convênio icms 115/03)."},
    kCamposC600};

// The bill number has one digit less than NUM_DOC_CANC of C310, so the two fields are not
// interchangeable although they share a name. Nine digits still fit an int32_t.
inline constexpr TDescritorCampo kCamposC601[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C601."),
    inteiro(2, "NUM_DOC_CANC", 1, 9, NaSaida, "Número do documento fiscal cancelado."),
};
inline constexpr TLeiauteRegistro kLeiauteC601{
    {"C601", 70, 4, "C", "C600", 2,
     "Documentos cancelados - consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota "
     "fiscal/conta de fornecimento d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás "
     "(código 28)."},
    kCamposC601};

// COD_CLASS classifies electricity items, while this register also serves water and gas; that is
// why it is Opcional and COD_ITEM is required. Its fixed width of four means leading zeros must be
// kept.
inline constexpr TDescritorCampo kCamposC610[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C610."),
    inteiro(2, "COD_CLASS", 4, 4, Opcional,
        "Código de classificação do item de energia elétrica, conforme Tabela 4.4.1."),
    referencia(3, "COD_ITEM", 1, 50, NaSaida, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(4, "QTD", 3, 4, 11, NaSaida, "Quantidade acumulada do item."),
    referencia(5, "UNID", 1, 6, NaSaida, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(6, "VL_ITEM", 2, 3, 10, NaSaida, "Valor acumulado do item."),
    decimal(7, "VL_DESC", 2, 3, 10, Opcional, "Valor acumulado dos descontos."),
    inteiro(8, "CST_ICMS", 3, 3, NaSaida, "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    inteiro(9, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação conforme tabela indicada no item 4.2.2."),
    decimal(10, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(11, "VL_BC_ICMS", 2, 3, 10, Opcional, "Valor acumulado da base de cálculo do ICMS."),
    decimal(12, "VL_ICMS", 2, 3, 10, Opcional, "Valor acumulado do ICMS debitado."),
    decimal(13, "VL_BC_ICMS_ST", 2, 3, 10, Opcional, "Valor da base de cálculo do ICMS substituição tributária."),
    decimal(14, "VL_ICMS_ST", 2, 3, 10, Opcional, "Valor do ICMS retido por substituição tributária."),
    decimal(15, "VL_PIS", 2, 3, 10, Opcional, "Valor do PIS."),
    decimal(16, "VL_COFINS", 2, 3, 10, Opcional, "Valor da COFINS."),
    texto(17, "COD_CTA", 1, 20, Opcional, "Código da conta analítica contábil debitada/creditada."),
};
// C601 and C610 both hang from C600: one lists the cancelled numbers, the other the accumulated
// items.
inline constexpr TLeiauteRegistro kLeiauteC610{
    {"C610", 71, 4, "C", "C600", 17,
     "Itens do documento consolidado (código 06), nota fiscal/conta de fornecimento d'água canalizada (código 29) "
     "E nota fiscal/conta de fornecimento de gás (código 28) (empresas não obrigadas ao convênio icms 115/03)."},
    kCamposC610};

// The layout is a template argument, so this class is a different type from the other registers,
// even where their fields look alike. It also has to be declared after its layout.
class TIcmsC300 : public TRegistroLeiaute<kLeiauteC300> {
 public:
  // A static constexpr member needs a constant initializer, so the name is looked up during
  // compilation and costs nothing at run time. A field inserted before this one shifts the value
  // by itself, but a field renamed in the table must be renamed in this string too.
  static constexpr int32_t kNUM_DOC_INI = posicao(kCamposC300, "NUM_DOC_INI");
  // The range includes both ends: 1 and 50 cover fifty numbers, and a day with one note has the
  // same number in both fields.
  static constexpr int32_t kNUM_DOC_FIN = posicao(kCamposC300, "NUM_DOC_FIN");
  // One date serves the whole range, so notes issued on two days need two C300 records.
  static constexpr int32_t kDT_DOC = posicao(kCamposC300, "DT_DOC");

  using TRegistroLeiaute::TRegistroLeiaute;
  // This override replaces the inherited Validar, whose checks run only if the body calls it.
  // There is no return value: messages go into the caller's list, which is passed by reference.
  void Validar(TListaMensagens& mensagens) override;
};

// C++ does not pass constructors on by itself. Without the using declaration this class could not
// be built with the arguments its base accepts.
class TIcmsC310 : public TRegistroLeiaute<kLeiauteC310> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC320 : public TRegistroLeiaute<kLeiauteC320> {
 public:
  static constexpr int32_t kVL_BC_ICMS = posicao(kCamposC320, "VL_BC_ICMS");
  // The tax comes from the base and the rate: a VL_BC_ICMS of 1000,00 at 18% gives a VL_ICMS of
  // 180,00.
  static constexpr int32_t kVL_ICMS = posicao(kCamposC320, "VL_ICMS");
  // COD_OBS points to a code declared in register 0460. Throughout this header, a field built with
  // referencia also gets a position constant in its class.
  static constexpr int32_t kCOD_OBS = posicao(kCamposC320, "COD_OBS");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Base, rate and tax have separate descriptors, each blind to the others, so a rule that joins
  // them needs code like this override.
  void Validar(TListaMensagens& mensagens) override;
};

// Validar is not overridden here, so a call reaches the inherited version. The constants only give
// names to the two reference fields.
class TIcmsC321 : public TRegistroLeiaute<kLeiauteC321> {
 public:
  // Constants are not interchangeable between classes: COD_ITEM is the second field in C321 but
  // the third in C370. Use the one from the class of the record in hand.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC321, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC321, "UNID");

  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC350 : public TRegistroLeiaute<kLeiauteC350> {
 public:
  static constexpr int32_t kDT_DOC = posicao(kCamposC350, "DT_DOC");

  using TRegistroLeiaute::TRegistroLeiaute;
  // The function is virtual, so a call through a pointer or reference to the base still reaches
  // this version.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC370 : public TRegistroLeiaute<kLeiauteC370> {
 public:
  // COD_ITEM comes after NUM_ITEM, which the accumulated registers C321 and C425 do not have.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC370, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC370, "UNID");

  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC390 : public TRegistroLeiaute<kLeiauteC390> {
 public:
  // COD_OBS is the ninth field here and in C320, yet it is looked up in this register's own array,
  // so either table can change without upsetting the other.
  static constexpr int32_t kCOD_OBS = posicao(kCamposC390, "COD_OBS");

  using TRegistroLeiaute::TRegistroLeiaute;
};

// No position is named for C400. A rule about ECF_CX, for example, would first need a constant
// like those of C405.
class TIcmsC400 : public TRegistroLeiaute<kLeiauteC400> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC405 : public TRegistroLeiaute<kLeiauteC405> {
 public:
  // This is the day of the movement that the Z reduction closes, which may differ from the day on
  // which the reduction was printed.
  static constexpr int32_t kDT_DOC = posicao(kCamposC405, "DT_DOC");
  // CRO counts restarts and has at most three digits. CRZ, which counts Z reductions, has up to
  // six, so a mix-up of the two constants may pass unnoticed while the numbers are small.
  static constexpr int32_t kCRO = posicao(kCamposC405, "CRO");
  static constexpr int32_t kCRZ = posicao(kCamposC405, "CRZ");
  // This is the number of the last document of the day, not a count of documents.
  static constexpr int32_t kNUM_COO_FIN = posicao(kCamposC405, "NUM_COO_FIN");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC420 : public TRegistroLeiaute<kLeiauteC420> {
 public:
  static constexpr int32_t kNR_TOT = posicao(kCamposC420, "NR_TOT");
  static constexpr int32_t kDESCR_NR_TOT = posicao(kCamposC420, "DESCR_NR_TOT");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Both totalizer fields are Opcional in the table, so the table alone cannot tell when one of
  // them calls for the other.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC425 : public TRegistroLeiaute<kLeiauteC425> {
 public:
  // The code refers to register 0200, so the item has to be declared there for the reference to
  // resolve.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC425, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC425, "UNID");

  using TRegistroLeiaute::TRegistroLeiaute;
};

// C460 adds neither constants nor a Validar of its own, so what is checked comes from its table
// and the inherited code.
class TIcmsC460 : public TRegistroLeiaute<kLeiauteC460> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC470 : public TRegistroLeiaute<kLeiauteC470> {
 public:
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC470, "COD_ITEM");
  static constexpr int32_t kQTD = posicao(kCamposC470, "QTD");
  // An empty QTD_CANC is normal, as most items have no partial cancellation; code that compares it
  // with QTD has to allow for that.
  static constexpr int32_t kQTD_CANC = posicao(kCamposC470, "QTD_CANC");
  // UNID is fifth here and fourth in C425, because QTD_CANC stands between QTD and UNID.
  static constexpr int32_t kUNID = posicao(kCamposC470, "UNID");

  using TRegistroLeiaute::TRegistroLeiaute;
  void Validar(TListaMensagens& mensagens) override;
};

// The utility bill is a document register: it carries its own operation indicator.
class TIcmsC500 : public TRegistroLeiaute<kLeiauteC500> {
 public:
  // The value is 0 for an entry and 1 for an exit. Fields marked NaSaida in the table, such as
  // COD_CONS, depend on it.
  static constexpr int32_t kIND_OPER = posicao(kCamposC500, "IND_OPER");
  // The same field means the purchaser on an exit and the supplier on an entry, so IND_OPER must
  // be known before it is interpreted.
  static constexpr int32_t kCOD_PART = posicao(kCamposC500, "COD_PART");
  // The document model also decides which list of codes applies to COD_CONS.
  static constexpr int32_t kCOD_MOD = posicao(kCamposC500, "COD_MOD");
  static constexpr int32_t kCOD_SIT = posicao(kCamposC500, "COD_SIT");
  // This is the issue date. The date of entry or exit is a separate field, DT_E_S, with no
  // constant here.
  static constexpr int32_t kDT_DOC = posicao(kCamposC500, "DT_DOC");
  static constexpr int32_t kCOD_INF = posicao(kCamposC500, "COD_INF");

  // The two lists serve the two reference fields of the layout: refs0150 for COD_PART and refs0450
  // for COD_INF. Both have the same pointer type, so swapping them compiles without a warning.
  // This class declares no destructor and so does not free them itself.
  TIcmsC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
            TStringList* refs0450);
  // C500 is the only class here that overrides this, so the flags in kCamposC500 need not be the
  // last word on whether a field is required. Check this method too before changing a flag.
  bool CampoObrigatorio(int32_t indice) override;
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number (2 when it is none), stored as the register's indicator.
  int32_t GetIND_OPER() override;
  // The stored texts: "02" and "2" are different situations.
  std::string GetCOD_MOD() const;
  // Const, unlike GetIND_OPER, which stores what it reads. The text is returned by value, so the
  // caller may alter its copy without touching the record.
  std::string GetCOD_SIT() const;

 protected:
  // Lets a derived class keep the behaviour of C500 with another layout. The public position
  // constants are still computed from kCamposC500, so the replacement must have those six fields
  // in the same places or the constants will point at the wrong ones.
  TIcmsC500(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
};

class TIcmsC510 : public TRegistroLeiaute<kLeiauteC510> {
 public:
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC510, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC510, "UNID");
  // The third reference of C510, to register 0150. It names who receives the revenue of one item,
  // not the purchaser or supplier that COD_PART gives in the parent C500.
  static constexpr int32_t kCOD_PART = posicao(kCamposC510, "COD_PART");

  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC600 : public TRegistroLeiaute<kLeiauteC600> {
 public:
  // All bills in the record share this date, so bills of two days cannot be consolidated together.
  static constexpr int32_t kDT_DOC = posicao(kCamposC600, "DT_DOC");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Works on the consolidated record alone; the signature gives it no access to the C601 and C610
  // records below, so totals across them cannot be passed in.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC601 : public TRegistroLeiaute<kLeiauteC601> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC610 : public TRegistroLeiaute<kLeiauteC610> {
 public:
  // COD_ITEM is third here because COD_CLASS comes first, the reverse of C510, where COD_ITEM
  // precedes COD_CLASS.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC610, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC610, "UNID");

  using TRegistroLeiaute::TRegistroLeiaute;
};
