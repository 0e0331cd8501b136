// Block C document and item registers of the EFD ICMS/IPI layout: the invoice
// C100 and the registers below it, C110 to C197, with their own rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposC100[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C100."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1), "Indicador do tipo de operação:|0- Entrada.|1- Saída."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 50, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150):|- do emitente do documento ou do remetente das "
        "mercadorias, no caso de entradas.|- do adquirente, no caso de saídas."),
    texto(5, "COD_MOD", 2, 2, Sempre, dominio(73), "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."),
    texto(6, "COD_SIT", 2, 2, Sempre, dominio(74), "Código da situação do documento fiscal, conforme a Tabela 4.1.2."),
    texto(7, "SER", 1, 3, Sempre, "Série do documento fiscal."),
    inteiro(8, "NUM_DOC", 1, 9, Sempre, "Número do documento fiscal."),
    texto(9, "CHV_NFE", 44, 44, Sempre, "Chave da Nota Fiscal Eletrônica."),
    data(10, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    data(11, "DT_E_S", 8, 8, NaEntrada, "Data da entrada ou da saída."),
    decimal(12, "VL_DOC", 2, 3, 15, Sempre, "Valor do documento."),
    texto(13, "IND_PGTO", 1, 1, Sempre, dominio(10),
        "Indicador do tipo de pagamento:|0- À vista.|1- A prazo.|2- Outros."),
    decimal(14, "VL_DESC", 2, 3, 15, Opcional, "Valor de desconto."),
    decimal(15, "VL_ABAT_NT", 2, 3, 15, Opcional,
        "Abatimento não tributado e não comercial Ex. desconto ICMS nas remessas para ZFM."),
    decimal(16, "VL_MERC", 2, 3, 15, NaEntrada, "Valor total das mercadorias e serviços."),
    texto(17, "IND_FRT", 1, 1, Sempre, dominio(16),
        "Indicador do tipo do frete:|0- Contratação do Frete por conta do Remetente(CIF).|1- Contratação do Frete "
        "por conta do Destinatário(FOB).|2- Contratação do Frete por conta de Terceiros.|3- Transporte Próprio por "
        "conta do Remetente.|4- Transporte Próprio por conta do Destinatário.|9- Sem Ocorrência de Transporte."),
    decimal(18, "VL_FRT", 2, 3, 15, Opcional, "Valor do frete indicado no documento fiscal."),
    decimal(19, "VL_SEG", 2, 3, 15, Opcional, "Valor do seguro indicado no documento fiscal."),
    decimal(20, "VL_OUT_DA", 2, 3, 15, Opcional, "Valor de outras despesas acessórias."),
    decimal(21, "VL_BC_ICMS", 2, 3, 15, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(22, "VL_ICMS", 2, 3, 15, Opcional, "Valor do ICMS."),
    decimal(23, "VL_BC_ICMS_ST", 2, 3, 15, Opcional, "Valor da base de cálculo do ICMS substituição tributária."),
    decimal(24, "VL_ICMS_ST", 2, 3, 15, Opcional, "Valor do ICMS retido por substituição tributária."),
    decimal(25, "VL_IPI", 2, 3, 15, Opcional, "Valor total do IPI."),
    decimal(26, "VL_PIS", 2, 3, 15, Opcional, "Valor total do PIS."),
    decimal(27, "VL_COFINS", 2, 3, 15, Opcional, "Valor total da COFINS."),
    decimal(28, "VL_PIS_ST", 2, 3, 15, Opcional, "Valor total do PIS retido por substituição tributária."),
    decimal(29, "VL_COFINS_ST", 2, 3, 15, Opcional, "Valor total da COFINS retido por substituição tributária."),
};
// The table marks CHV_NFE and COD_PART as always required, but that is only the starting answer:
// TIcmsC100 refines it by operation, situation and model. A model 01 invoice ends up without a
// required key, and a model 65 one without a required COD_PART. The count of 29 has to follow the
// rows of kCamposC100.
inline constexpr TLeiauteRegistro kLeiauteC100{
    {"C100", 22, 3, "C", "C001", 29,
     "Nota fiscal (código 01), nota fiscal avulsa (código 1B), nota fiscal de produtor (código 04) nf-e (código "
     "55) e nfce-e (CÓDIGO 65)."},
    kCamposC100};

// The code, at most 6 characters, must be given and refers to 0450; the free text of up to 255
// only adds to it and may be empty.
inline constexpr TDescritorCampo kCamposC110[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C110."),
    referencia(2, "COD_INF", 1, 6, Sempre, "0450",
        "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."),
    texto(3, "TXT_COMPL", 1, 255, Opcional, "Descrição complementar do código de referência."),
};
// C111 to C116 name C110 as parent and are one level deeper, 5 against 4. A referenced process,
// payment or document therefore hangs on an information line and not directly on the C100.
inline constexpr TLeiauteRegistro kLeiauteC110{
    {"C110", 24, 4, "C", "C100", 3, "Informação complementar da nota fiscal (Código 01, 1B, 04 e 55)."},
    kCamposC110};

// The codes of IND_PROC jump from 3 to 9, so they cannot be tested as a range. IND_VEIC_OPER of
// the C175 has the same codes and shares dominio(7).
inline constexpr TDescritorCampo kCamposC111[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C111."),
    texto(2, "NUM_PROC", 1, 15, Sempre, "Identificação do processo ou ato concessório."),
    texto(3, "IND_PROC", 1, 1, Sempre, dominio(7),
        "Indicador da origem do processo:|0 - SEFAZ.|1 - Justiça Federal.|2 - Justiça Estadual.|3 - SECEX/SRF|9 - "
        "Outros."),
};
inline constexpr TLeiauteRegistro kLeiauteC111{{"C111", 25, 5, "C", "C110", 3, "Processo referenciado."}, kCamposC111};

// NUM_DA and COD_AUT are both optional in the table because the need for one depends on the other,
// which a single row cannot express; TIcmsC112 adds that rule. VL_DA is the full total, with
// monetary update, interest and fine already in it.
inline constexpr TDescritorCampo kCamposC112[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C112."),
    texto(2, "COD_DA", 1, 1, Sempre, dominio(1),
        "Código do modelo do documento de arrecadação :|0 - documento estadual de arrecadação|1 – GNRE."),
    uf(3, "UF", Sempre, "Unidade federada beneficiária do recolhimento."),
    texto(4, "NUM_DA", 1, 50, Opcional, "Número do documento de arrecadação."),
    texto(5, "COD_AUT", 1, 50, Opcional, "Código completo da autenticação bancária."),
    decimal(6, "VL_DA", 2, 1, 15, Sempre,
        "Valor do total do documento de arrecadação (principal, atualização monetária, juros e multa)."),
    data(7, "DT_VCTO", 8, 8, Sempre, "Data de vencimento do documento de arrecadação."),
    data(8, "DT_PGTO", 8, 8, Sempre,
        "Data de pagamento do documento de arrecadação,ou data do vencimento, no caso de ICMS antecipado a recolher."),
};
inline constexpr TLeiauteRegistro kLeiauteC112{
    {"C112", 26, 5, "C", "C110", 8, "Documento de arrecadação referenciado."},
    kCamposC112};

// CHV_DOCE is optional here because its need depends on model and date, which TIcmsC113 decides.
// SER takes up to 4 characters, while the key holds 3 for the series; the two are compared as
// numbers, so 0001 agrees with 001.
inline constexpr TDescritorCampo kCamposC113[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C113."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1),
        "Indicador do tipo de operação:|0- Entrada/aquisição.|1- Saída/prestação."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do título:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 50, Sempre, "0150",
        "Código do participante emitente (campo 02 do Registro 0150) do documento referenciado."),
    texto(5, "COD_MOD", 2, 2, Sempre, dominio(78), "Código do documento fiscal, conforme a Tabela 4.1.1."),
    texto(6, "SER", 1, 4, Opcional, "Série do documento fiscal."),
    inteiro(7, "SUB", 1, 3, Opcional, "Subsérie do documento fiscal."),
    inteiro(8, "NUM_DOC", 1, 9, Sempre, "Número do documento fiscal."),
    data(9, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    texto(10, "CHV_DOCE", 44, 44, Opcional, "Chave do Documento Eletrônico."),
};
inline constexpr TLeiauteRegistro kLeiauteC113{
    {"C113", 27, 5, "C", "C110", 10, "Documento fiscal referenciado."},
    kCamposC113};

// The coupon is identified by the printer's serial number, the till number and the document number
// together. Every field is marked Sempre, so TIcmsC114 needs no conditional rule.
inline constexpr TDescritorCampo kCamposC114[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C114."),
    texto(2, "COD_MOD", 2, 2, Sempre, dominio(83),
        "Código do modelo do documento fiscal, conforme a tabela indicada no item 4.1.1."),
    texto(3, "ECF_FAB", 1, 20, Sempre, "Número de série de fabricação do ECF."),
    inteiro(4, "ECF_CX", 1, 3, Sempre, "Número do caixa atribuído ao ECF."),
    inteiro(5, "NUM_DOC", 1, 9, Sempre, "Número do documento fiscal."),
    data(6, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
};
inline constexpr TLeiauteRegistro kLeiauteC114{
    {"C114", 28, 5, "C", "C110", 6, "Cupom fiscal referenciado."},
    kCamposC114};

// Only REG and IND_CARGA are required, and only on exits. Collection and delivery each offer a
// CNPJ, a state registration, a CPF and a town, all optional. Neither the table nor TIcmsC115
// demands at least one of CNPJ and CPF.
inline constexpr TDescritorCampo kCamposC115[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C115."),
    texto(2, "IND_CARGA", 1, 1, NaSaida, dominio(14),
        "Indicador do tipo de transporte:|0 – Rodoviário.|1 – Ferroviário.|2 – Rodo-Ferroviário.|3 – Aquaviário.|4 – "
        "Dutoviário.|5 – Aéreo.|9 – Outros."),
    cnpj(3, "CNPJ_COL", 14, 14, Opcional, "Número do CNPJ do contribuinte do local de coleta."),
    ie(4, "IE_COL", 5, 14, Opcional, "Inscrição Estadual do contribuinte do local de coleta."),
    cpf(5, "CPF_COL", 11, 11, Opcional, "CPF do contribuinte do local de coleta das mercadorias."),
    inteiro(6, "COD_MUN_COL", 7, 7, Opcional, "Código do Município do local de coleta."),
    cnpj(7, "CNPJ_ENTG", 14, 14, Opcional, "Número do CNPJ do contribuinte do local de entrega."),
    ie(8, "IE_ENTG", 5, 14, Opcional, "Inscrição Estadual do contribuinte do local de entrega."),
    cpf(9, "CPF_ENTG", 11, 11, Opcional, "Cpf do contribuinte do local de entrega."),
    inteiro(10, "COD_MUN_ENTG", 7, 7, Opcional, "Código do Município do local de entrega."),
};
inline constexpr TLeiauteRegistro kLeiauteC115{
    {"C115", 29, 5, "C", "C110", 10, "Local da coleda e/ou entrega (código 01,1B,04)."},
    kCamposC115};

// All six fields are required whatever the operation. The key is a text and not an integer field,
// since 44 digits are more than a 64-bit integer can hold.
inline constexpr TDescritorCampo kCamposC116[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C116."),
    texto(2, "COD_MOD", 1, 2, Sempre, dominio(84), "Código do modelo do documento fiscal, conforme a tabela 4.1.1."),
    inteiro(3, "NR_SAT", 1, 9, Sempre, "Número de Série do equipamento SAT."),
    texto(4, "CHV_CFE", 1, 44, Sempre, "Chave do Cupom Fiscal Eletrônico."),
    inteiro(5, "NUM_CFE", 1, 6, Sempre, "Número do cupom fiscal eletrônico."),
    data(6, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
};
inline constexpr TLeiauteRegistro kLeiauteC116{
    {"C116", 30, 5, "C", "C110", 6, "Cupom fiscal eletrônico referenciado."},
    kCamposC116};

// The kind and number of the import document are needed on entries only. The PIS and COFINS paid
// and the drawback act stay optional even then.
inline constexpr TDescritorCampo kCamposC120[] = {
    texto(1, "REG", 4, 4, NaEntrada, "Texto fixo contendo C120."),
    texto(2, "COD_DOC_IMP", 1, 1, NaEntrada, dominio(1),
        "Documento de importação:|0 - Declaração de Importação|1 - Declaração Simplificada de Importação."),
    texto(3, "NUM_DOC_IMP", 1, 12, NaEntrada, "Número do documento de Importação."),
    decimal(4, "PIS_IMP", 2, 3, 9, Opcional, "Valor pago de PIS na importação."),
    decimal(5, "COFINS_IMP", 2, 3, 9, Opcional, "Valor pago de COFINS na importação."),
    texto(6, "NUM_ACDRAW", 1, 20, Opcional, "Número do Ato Concessório do regime Drawback."),
};
inline constexpr TLeiauteRegistro kLeiauteC120{
    {"C120", 31, 4, "C", "C100", 6, "Complemento de Documento - Operações de Importação (códigos 01 e 55)"},
    kCamposC120};

// The number of volumes and both weights are required on exits only. The carrier is given where
// there is one, so an empty COD_PART is a normal case and not a broken reference.
inline constexpr TDescritorCampo kCamposC160[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C160."),
    referencia(2, "COD_PART", 1, 100, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- transportador, se houver."),
    texto(3, "VEIC_ID", 1, 7, Opcional, "Placa de identificação do veículo automotor."),
    inteiro(4, "QTD_VOL", 1, 9, NaSaida, "Quantidade de volumes transportados."),
    decimal(5, "PESO_BRT", 2, 1, 8, NaSaida, "Peso bruto dos volumes transportados (em Kg)."),
    decimal(6, "PESO_LIQ", 2, 1, 8, NaSaida, "Peso líquido dos volumes transportados (em Kg)."),
    uf(7, "UF_ID", Opcional, "Sigla da UF da placa do veículo."),
};
inline constexpr TLeiauteRegistro kLeiauteC160{
    {"C160", 35, 4, "C", "C100", 7, "Volumes transportados (código 01 e 04) - exceto combustíveis."},
    kCamposC160};

// Fuel transport demands more than C160: the plate is required on exits here and optional there.
// HORA is an integer field of exactly 6 digits, so an hour before ten must keep its leading zero
// in the line, as in 083000.
inline constexpr TDescritorCampo kCamposC165[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C165."),
    referencia(2, "COD_PART", 1, 100, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- transportador, se houver."),
    texto(3, "VEIC_ID", 1, 7, NaSaida, "Placa de identificação do veículo."),
    texto(4, "COD_AUT", 1, 20, Opcional, "Código da autorização fornecido pela SEFAZ (combustíveis)."),
    texto(5, "NR_PASSE", 1, 20, Opcional, "Número do Passe Fiscal."),
    inteiro(6, "HORA", 6, 6, NaSaida, "Hora da saída das mercadorias."),
    decimal(7, "TEMPER", 1, 1, 4, Opcional,
        "Temperatura em graus Celsius utilizada para quantificação do volume de combustível."),
    inteiro(8, "QTD_VOL", 1, 7, NaSaida, "Quantidade de volumes transportados."),
    decimal(9, "PESO_BRT", 2, 3, 9, NaSaida, "Peso bruto dos volumes transportados (em Kg)."),
    decimal(10, "PESO_LIQ", 2, 3, 9, NaSaida, "Peso líquido dos volumes transportados (em Kg)."),
    texto(11, "NOM_MOT", 1, 30, Opcional, "Nome do motorista."),
    cpf(12, "CPF", 11, 11, Opcional, "CPF do motorista."),
    uf(13, "UF_ID", Opcional, "Sigla da UF da placa do veículo."),
};
inline constexpr TLeiauteRegistro kLeiauteC165{
    {"C165", 36, 4, "C", "C100", 13, "Operações com combustíveis (Código 1)."},
    kCamposC165};

// ALIQ_PIS names fields 27 and 29 and ALIQ_COFINS names 33 and 35, first as a percentage and then
// in reais. A name cannot tell the two of a pair apart, so one lookup by name can reach only one
// of them. CST_ICMS is an integer field, so 051 is read as 51, which TIcmsC170::Validar has to
// allow for.
inline constexpr TDescritorCampo kCamposC170[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C170."),
    inteiro(2, "NUM_ITEM", 1, 3, Sempre, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 50, Sempre, "0200", "Código do item (campo 02 do Registro 0200)."),
    texto(4, "DESCR_COMPL", 1, 100, Opcional, "Descrição complementar do item como adotado no documento fiscal."),
    decimal(5, "QTD", 5, 1, 13, Sempre, "Quantidade do item."),
    referencia(6, "UNID", 1, 6, Sempre, "0190", "Unidade do item (Campo 02 do registro 0190)."),
    decimal(7, "VL_ITEM", 2, 3, 12, Sempre, "Valor total do item (mercadorias ou serviços)."),
    decimal(8, "VL_DESC", 2, 3, 12, Opcional, "Valor do desconto comercial."),
    texto(9, "IND_MOV", 1, 1, Sempre, dominio(1), "Movimentação física do ITEM/PRODUTO:|0. SIM|1. NÃO."),
    inteiro(10, "CST_ICMS", 3, 3, Sempre,
        "Código da Situação Tributária referente ao ICMS, conforme a Tabela indicada no item 4.3.1."),
    inteiro(11, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação."),
    referencia(12, "COD_NAT", 1, 10, Opcional, "0400", "Código da natureza da operação (campo 02 do Registro 0400)."),
    decimal(13, "VL_BC_ICMS", 2, 1, 12, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(14, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(15, "VL_ICMS", 2, 3, 9, Opcional, "Valor do ICMS creditado/debitado."),
    decimal(16, "VL_BC_ICMS_ST", 2, 3, 12, Opcional, "Valor da base de cálculo referente à substituição tributária."),
    decimal(17, "ALIQ_ST", 2, 3, 9, Opcional,
        "Alíquota do ICMS da substituição tributária na unidade da federação de destino."),
    decimal(18, "VL_ICMS_ST", 2, 3, 9, Opcional, "Valor do ICMS referente à substituição tributária."),
    texto(19, "IND_APUR", 1, 1, Opcional, dominio(1),
        "Indicador de período de apuração do IPI:|0 - Mensal.|1 - Decendial."),
    texto(20, "CST_IPI", 2, 2, Opcional,
        "Código da Situação Tributária referente ao IPI, conforme a Tabela indicada no item 4.3.2."),
    texto(21, "COD_ENQ", 3, 3, Opcional,
        "Código de enquadramento legal do IPI, conforme tabela indicada no item 4.5.3."),
    decimal(22, "VL_BC_IPI", 2, 3, 12, Opcional, "Valor da base de cálculo do IPI."),
    decimal(23, "ALIQ_IPI", 2, 1, 6, Opcional, "Alíquota do IPI."),
    decimal(24, "VL_IPI", 2, 3, 9, Opcional, "Valor do IPI creditado/debitado."),
    inteiro(25, "CST_PIS", 2, 2, Opcional, "Código da Situação Tributária referente ao PIS."),
    decimal(26, "VL_BC_PIS", 2, 3, 12, Opcional, "Valor da base de cálculo do PIS."),
    decimal(27, "ALIQ_PIS", 4, 1, 8, Opcional, "Alíquota do PIS (em percentual)."),
    decimal(28, "QUANT_BC_PIS", 3, 4, 10, Opcional, "Quantidade – Base de cálculo PIS."),
    decimal(29, "ALIQ_PIS", 4, 5, 11, Opcional, "Alíquota do PIS (em reais)."),
    decimal(30, "VL_PIS", 2, 3, 9, Opcional, "Valor do PIS."),
    inteiro(31, "CST_COFINS", 2, 2, Opcional, "Código da Situação Tributária referente ao COFINS."),
    decimal(32, "VL_BC_COFINS", 2, 3, 12, Opcional, "Valor da base de cálculo da COFINS."),
    decimal(33, "ALIQ_COFINS", 4, 1, 8, Opcional, "Alíquota do COFINS (em percentual)."),
    decimal(34, "QUANT_BC_COFINS", 3, 1, 10, Opcional, "Quantidade – Base de cálculo COFINS."),
    decimal(35, "ALIQ_COFINS", 4, 1, 11, Opcional, "Alíquota da COFINS (em reais)."),
    decimal(36, "VL_COFINS", 2, 3, 9, Opcional, "Valor da COFINS."),
    texto(37, "COD_CTA", 1, 50, Opcional, "Código da conta analítica contábil debitada/creditada."),
    decimal(38, "VL_ABAT_NT", 2, 4, 12, Opcional, "Valor do abatimento não tributado e não comercial."),
};
// C171 to C179 name C170 as parent, so such details attach to an item and not to the invoice.
// VL_ITEM is marked Sempre, yet TIcmsC170 releases it for some situations, so the table alone does
// not settle what is required.
inline constexpr TLeiauteRegistro kLeiauteC170{
    {"C170", 37, 4, "C", "C100", 38, "Itens do documento (código 01, 1B, 04 e 55)."},
    kCamposC170};

// A line has room for one tank, so a delivery of 5000 split into 3000 and 2000 takes two lines.
// The fields are required on entries only.
inline constexpr TDescritorCampo kCamposC171[] = {
    texto(1, "REG", 4, 4, NaEntrada, "Texto fixo contendo C171."),
    texto(2, "NUM_TANQUE", 1, 3, NaEntrada, "Tanque onde foi armazenado o combustível."),
    decimal(3, "QTDE", 3, 1, 50, NaEntrada, "Quantidade ou volume armazenado."),
};
inline constexpr TLeiauteRegistro kLeiauteC171{
    {"C171", 38, 5, "C", "C170", 3, "Armazenamento de combustiveis (código 01, 55)."},
    kCamposC171};

// Base, rate and value stand side by side, such as 200.00 at 5 giving 10.00, but TIcmsC172 adds no
// check of that product, unlike TIcmsC170 for ICMS and IPI.
inline constexpr TDescritorCampo kCamposC172[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C172."),
    decimal(2, "VL_BC_ISSQN", 2, 3, 15, NaSaida, "Valor da base de cálculo do ISSQN."),
    decimal(3, "ALIQ_ISSQN", 2, 1, 15, NaSaida, "Alíquota do ISSQN."),
    decimal(4, "VL_ISSQN", 2, 3, 15, NaSaida, "Valor do ISSQN."),
};
inline constexpr TLeiauteRegistro kLeiauteC172{
    {"C172", 39, 5, "C", "C170", 4, "Operações com ISSQN (código 01)."},
    kCamposC172};

// A line describes one batch, so an item drawn from two batches takes two lines, each with its own
// quantity and dates. TIcmsC173 adds no rule on the order of manufacture and expiry dates.
inline constexpr TDescritorCampo kCamposC173[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C173."),
    texto(2, "LOTE_MED", 1, 25, Sempre, "Número do lote de fabricação do medicamento."),
    decimal(3, "QTD_ITEM", 3, 3, 9, Sempre, "Quantidade de item por lote."),
    data(4, "DT_FAB", 8, 8, Sempre, "Data de fabricação do medicamento."),
    data(5, "DT_VAL", 8, 8, Sempre, "Data de expiração da validade do medicamento."),
    texto(6, "IND_MED", 1, 1, Sempre, dominio(9),
        "Indicador de tipo de referência da base de cálculo do ICMS (ST) do produto farmacêutico:|0- Base de cálculo "
        "referente ao preço tabelado ou preço máximo sugerido.|1- Base cálculo – Margem de valor agregado.|2- Base "
        "de cálculo referente à Lista Negativa.|3- Base de cálculo referente à Lista Positiva.|4- Base de cálculo "
        "referente à Lista Neutra."),
    texto(7, "TP_PROD", 1, 1, Sempre, dominio(10), "Tipo de produto:|0- Similar.|1- Genérico.|2- Ético ou de marca."),
    decimal(8, "VL_TAB_MAX", 2, 3, 10, Sempre, "Valor do preço tabelado ou valor do preço máximo."),
};
inline constexpr TLeiauteRegistro kLeiauteC173{
    {"C173", 40, 5, "C", "C170", 8, "Operações com medicamentos (código 01 e 55)."},
    kCamposC173};

// NUM_ARM holds one serial number, so each weapon takes a line. The description has to fit barrel,
// calibre, make and the other listed traits into 100 characters.
inline constexpr TDescritorCampo kCamposC174[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C174."),
    texto(2, "IND_ARM", 1, 1, NaSaida, dominio(1),
        "Indicador do tipo da arma de fogo:|0- Uso permitido.|1- Uso restrito."),
    texto(3, "NUM_ARM", 1, 20, NaSaida, "Numeração de série de fabricação da arma."),
    texto(4, "DESCR_COMPL", 1, 100, NaSaida,
        "Descrição da arma, compreendendo: número do cano, calibre, marca, capacidade de cartuchos, tipo de "
        "funcionamento, quantidade de canos, comprimento, tipo de alma, quantidade e sentido das raias e demais "
        "elementos que permitam sua perfeita identificação."),
};
inline constexpr TLeiauteRegistro kLeiauteC174{
    {"C174", 41, 5, "C", "C170", 4, "Operações com armas de fogo (código 01)."},
    kCamposC174};

// CNPJ is optional in the table and becomes required through TIcmsC175 for one kind of operation;
// UF stays optional even then. CHASSI_VEIC holds a single chassis of up to 17 characters, so each
// vehicle takes a line.
inline constexpr TDescritorCampo kCamposC175[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C175."),
    texto(2, "IND_VEIC_OPER", 1, 1, Sempre, dominio(7),
        "Indicador do tipo de operação com veículo:|0- Venda para concessionária.|1- Faturamento direto.|2- Venda "
        "direta.|3- Venda da concessionária.|9- Outros."),
    cnpj(3, "CNPJ", 14, 14, Opcional, "CNPJ da Concessionária."),
    uf(4, "UF", Opcional, "Sigla da unidade da federação da Concessionária."),
    texto(5, "CHASSI_VEIC", 1, 17, Sempre, "Chassi do veículo."),
};
inline constexpr TLeiauteRegistro kLeiauteC175{
    {"C175", 42, 5, "C", "C170", 5, "Operações com veículos novos (código 01 e 55)."},
    kCamposC175};

// Fields 12 to 15 lead to the unit credit. With VL_UNIT_BC_ST at 12.00 and VL_UNIT_BC_ICMS_ULT_E
// at 10.00, field 14 is the smaller, 10.00; at a rate of 18 in field 13, field 15 is 1.80. Fields
// 10 to 27 are all optional, so leaving out a step of this chain is not an error by the table.
inline constexpr TDescritorCampo kCamposC176[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C176."),
    texto(2, "COD_MOD_ULT_E", 2, 2, NaSaida, dominio(85),
        "Código do modelo do documento fiscal relativa a última entrada."),
    inteiro(3, "NUM_DOC_ULT_E", 1, 9, NaSaida, "Número do documento fiscal relativa a última entrada."),
    texto(4, "SER_ULT_E", 1, 3, Opcional, "Série do documento fiscal relativa a última entrada."),
    data(5, "DT_ULT_E", 8, 8, NaSaida, "Data relativa a última entrada da mercadoria."),
    usoDeCadastro(6, "COD_PART_ULT_E", 1, 20, NaSaida, "0150",
        "Código do participante (do emitente do documento relativa a última entrada)."),
    decimal(7, "QUANT_ULT_E", 3, 4, 10, NaSaida, "Quantidade do item relativa a última entrada."),
    decimal(8, "VL_UNIT_ULT_E", 3, 4, 10, NaSaida,
        "Valor unitário da mercadoria constante na NF relativa a última entrada inclusive despesas acessórias."),
    decimal(9, "VL_UNIT_BC_ST", 3, 4, 10, NaSaida,
        "Valor unitário da base de cálculo do imposto pago por substituição."),
    texto(10, "CHAVE_NFE_ULT_E", 44, 44, Opcional, "Número completo da chave da NFe relativo à última entrada."),
    inteiro(11, "NUM_ITEM_ULT_E", 1, 3, Opcional,
        "Número sequencial do item na NF entrada que corresponde à mercadoria objeto de pedido de ressarcimento."),
    decimal(12, "VL_UNIT_BC_ICMS_ULT_E", 2, 4, 10, Opcional,
        "Valor unitário da base de cálculo da operação própria do remetente sob o regime comum de tributação."),
    decimal(13, "ALIQ_ICMS_ULT_E", 2, 4, 10, Opcional, "Alíquota do ICMS aplicável à última entrada da mercadoria."),
    decimal(14, "VL_UNIT_LIMITE_BC_ICMS_ULT_E", 2, 4, 10, Opcional,
        "Valor unitário da base de cálculo do ICMS relativo à última entrada da mercadoria, limitado ao valor da BC "
        "da retenção (corresponde ao menor valor entre os campos VL_UNIT_BC_ST e VL_UNIT_BC_ICMS_ULT_E )."),
    decimal(15, "VL_UNIT_ICMS_ULT_E", 3, 4, 10, Opcional,
        "Valor unitário do crédito de ICMS sobre operações próprias do remetente, relativo à última entrada da "
        "mercadoria, decorrente da quebra da ST – equivalente a multiplicação entre os campos 13 e 14."),
    decimal(16, "ALIQ_ST_ULT_E", 2, 4, 10, Opcional, "Alíquota do ICMS ST relativa à última entrada da mercadoria."),
    decimal(17, "VL_UNIT_RES", 3, 4, 10, Opcional,
        "Valor unitário do ressarcimento (parcial ou completo) de ICMS decorrente da quebra da ST."),
    inteiro(18, "COD_RESP_RET", 1, 1, Opcional, dominio(12),
        "Código que indica o responsável pela retenção do ICMS-ST: 1-Remetente Direto.|2-Remetente "
        "Indireto.|3-Próprio declarante."),
    inteiro(19, "COD_MOT_RES", 1, 1, Opcional, dominio(95),
        "Código do motivo do ressarcimento: 1 – Venda para outra UF.|2 – Saída amparada por isenção ou não "
        "incidência.|3 – Perda ou deterioração.|4 – Furto ou roubo.|9 - Outros."),
    texto(20, "CHAVE_NFE_RET", 44, 44, Opcional,
        "Número completo da chave da NF-e emitida pelo substituto, na qual consta o valor do ICMS-ST retido."),
    usoDeCadastro(21, "COD_PART_NFE_RET", 1, 60, Opcional, "0150",
        "Código do participante do emitente da NF-e em que houve a retenção do ICMS-ST – campo 02 do registro 0150."),
    texto(22, "SER_NFE_RET", 1, 3, Opcional, "Série da NF-e em que houve a retenção do ICMS-ST."),
    inteiro(23, "NUM_NFE_RET", 1, 9, Opcional, "Número da NF-e em que houve a retenção do ICMS-ST."),
    inteiro(24, "ITEM_NFE_RET", 1, 3, Opcional,
        "Número sequencial do item na NF-e em que houve a retenção do ICMS-ST, que corresponde à mercadoria objeto "
        "de pedido de ressarcimento."),
    inteiro(25, "COD_DA", 1, 1, Opcional, dominio(1),
        "Código do modelo do documento de arrecadação: 0 - documento estadual de arrecadação.|1 – GNRE."),
    texto(26, "NUM_DA", 1, 19, Opcional, "Número do documento de arrecadação estadual, se houver."),
    decimal(27, "VL_UNIT_RES_FCP_ST", 3, 5, 12, Opcional,
        "Valor unitário do ressarcimento (parcial ou completo) de FCP decorrente da quebra da ST."),
};
inline constexpr TLeiauteRegistro kLeiauteC176{
    {"C176", 43, 5, "C", "C170", 27, "Ressarcimento de icms em operações com substituição tributária (código 01, 55)."},
    kCamposC176};

// The seal code is a text of exactly 6 characters, so leading zeros belong to it, while the
// quantity is an integer.
inline constexpr TDescritorCampo kCamposC177[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C177."),
    texto(2, "COD_SELO_IPI", 6, 6, NaSaida, "Código do selo de controle do IPI, conforme Tabela 4.5.2."),
    inteiro(3, "QT_SELO_IPI", 1, 12, NaSaida, "Quantidade de selo de controle do IPI aplicada."),
};
inline constexpr TLeiauteRegistro kLeiauteC177{
    {"C177", 44, 5, "C", "C170", 3, "Operações com produtos sujeitos a selo de controle IPI."},
    kCamposC177};

// IPI is stated per unit here and not by a rate: 100 standard units at 1.50 come to 150.00. The
// line carries the two factors and has no field for the product.
inline constexpr TDescritorCampo kCamposC178[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C178."),
    texto(2, "CL_ENQ", 1, 5, NaSaida, "Código da classe de enquadramento do IPI, conforme Tabela 4.5.1."),
    decimal(3, "VL_UNID", 2, 3, 10, NaSaida, "Valor por unidade padrão de tributação."),
    decimal(4, "QUANT_PAD", 3, 1, 11, NaSaida, "Quantidade total de produtos na unidade padrão de tributação."),
};
inline constexpr TLeiauteRegistro kLeiauteC178{
    {"C178", 45, 5, "C", "C170", 4,
     "Operações com produtos sujeitos à tributaçào de IPI por unidade ou quantidade de produto."},
    kCamposC178};

// ICMS_ST_REP is one amount with two readings, to pass on or to deduct, and no other field of the
// line tells which. The last three amounts are optional, as they concern a complement or an
// intermediary's shipment only.
inline constexpr TDescritorCampo kCamposC179[] = {
    texto(1, "REG", 4, 4, NaSaida, "Texto fixo contendo C179."),
    decimal(2, "BC_ST_ORIG_DEST", 2, 1, 10, NaSaida,
        "Valor da base de cálculo ST na origem/destino em operações interestaduais."),
    decimal(3, "ICMS_ST_REP", 2, 1, 10, NaSaida, "Valor do ICMS-ST a repassar/deduzir em operações interestaduais."),
    decimal(4, "ICMS_ST_COMPL", 2, 1, 10, Opcional, "Valor do ICMS-ST a complementar à UF de destino."),
    decimal(5, "BC_RET", 2, 1, 10, Opcional,
        "Valor da BC de retenção em remessa promovida por Substituído intermediário."),
    decimal(6, "ICMS_RET", 2, 1, 10, Opcional,
        "Valor da parcela do imposto retido em remessa promovida por substituído intermediário."),
};
inline constexpr TLeiauteRegistro kLeiauteC179{
    {"C179", 46, 5, "C", "C170", 6, "Informações complementares ST (código 01)."},
    kCamposC179};

// Has the same shape as C110, a required code and an optional text, but the code refers to 0460
// and the text is limited to 100 characters instead of 255.
inline constexpr TDescritorCampo kCamposC195[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C195."),
    referencia(2, "COD_OBS", 1, 6, Sempre, "0460",
        "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."),
    texto(3, "TXT_COMPL", 1, 100, Opcional, "Descrição complementar do código de observação."),
};
inline constexpr TLeiauteRegistro kLeiauteC195{
    {"C195", 48, 4, "C", "C100", 3, "Observações do lançamento fiscal (código 01, 1B, 04 e 55)."},
    kCamposC195};

// COD_AJ may have 8 to 10 characters, so code that cuts it into parts must not count on a fixed
// length. Item and amounts are all optional: an adjustment can carry VL_OUTROS alone and need not
// be tied to an item.
inline constexpr TDescritorCampo kCamposC197[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C197."),
    texto(2, "COD_AJ", 8, 10, Sempre, "Código do ajustes/benefício/incentivo, conforme tabela indicada no item 5.3."),
    texto(3, "DESCR_COMPL_AJ", 1, 100, Opcional, "Descrição complementar do ajuste do documento fiscal."),
    referencia(4, "COD_ITEM", 1, 50, Opcional, "0200", "Código do item (campo 02 do Registro 0200)."),
    decimal(5, "VL_BC_ICMS", 2, 3, 10, Opcional, "Base de cálculo do ICMS ou do ICMS ST."),
    decimal(6, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 10, Opcional, "Valor do ICMS ou do ICMS ST."),
    decimal(8, "VL_OUTROS", 2, 3, 10, Opcional, "Outros valores."),
};
// The parent is C195 and not C100, so an adjustment needs an observation line between itself and
// the invoice.
inline constexpr TLeiauteRegistro kLeiauteC197{
    {"C197", 49, 5, "C", "C195", 8,
     "Outras obrigações tributárias, ajustes e informações de valores provenientes de documento fiscal."},
    kCamposC197};

// The analytic totals of a document. No register class is built on it: the
// factories read a C190 line as unknown or ignored. The document checks read
// a C190 by its positions.
inline constexpr TDescritorCampo kCamposC190[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C190."),
    inteiro(2, "CST_ICMS", 3, 3, Sempre, "Código da Situação Tributária."),
    inteiro(3, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação."),
    decimal(4, "ALIQ_ICMS", 2, 1, 6, Opcional, "Alíquota do ICMS."),
    decimal(5, "VL_OPR", 2, 3, 15, Sempre, "Valor da operação."),
    decimal(6, "VL_BC_ICMS", 2, 3, 15, Sempre, "Base de cálculo do ICMS."),
    decimal(7, "VL_ICMS", 2, 3, 15, Sempre, "Valor do ICMS."),
    decimal(8, "VL_BC_ICMS_ST", 2, 3, 15, Sempre, "Base de cálculo do ICMS ST."),
    decimal(9, "VL_ICMS_ST", 2, 3, 15, Sempre, "Valor do ICMS ST."),
    decimal(10, "VL_RED_BC", 2, 3, 15, Sempre, "Valor da redução da base de cálculo."),
    decimal(11, "VL_IPI", 2, 3, 15, Opcional, "Valor do IPI."),
    texto(12, "COD_OBS", 1, 6, Opcional, "Observação."),
};
// The readers go by position, so the order of the rows is part of the contract: the rate is field
// 4, the operation value 5, the ICMS base 6 and the ICMS 7. Inserting a row earlier would shift
// what they read.
inline constexpr TLeiauteRegistro kLeiauteC190{
    {"C190", 45, 4, "C", "C100", 12, "Registro analítico do documento."}, kCamposC190};

// Invoice (models 01, 1B, 04, 55 and 65). Its own IND_OPER drives the
// required-field rule; a cancelled, denied or voided document may carry only
// its identification fields.
class TIcmsC100 : public TRegistroLeiaute<kLeiauteC100> {
 public:
  // Positions are looked up by name in kCamposC100 at compile time. The methods of this class use
  // them whatever layout the protected constructor was given, so a derived register must keep
  // these fields at the same positions.
  static constexpr int32_t kIND_OPER = posicao(kCamposC100, "IND_OPER");
  static constexpr int32_t kIND_EMIT = posicao(kCamposC100, "IND_EMIT");
  static constexpr int32_t kCOD_PART = posicao(kCamposC100, "COD_PART");
  // Compared as text, since a model code such as 1B has no numeric form.
  static constexpr int32_t kCOD_MOD = posicao(kCamposC100, "COD_MOD");
  // Read as a number, so 02 becomes 2. It steers three things: which fields are required, whether
  // the dates are tested against the whole period and which fields may be filled.
  static constexpr int32_t kCOD_SIT = posicao(kCamposC100, "COD_SIT");
  // Compared with characters 23 to 25 of the key. A series that is no number counts as -1, while
  // an unreadable part of the key counts as 0, so the two defaults do not agree with each other.
  static constexpr int32_t kSER = posicao(kCamposC100, "SER");
  // Compared with characters 26 to 34 of the key. Unlike SER, an unreadable number counts as 0 on
  // both sides.
  static constexpr int32_t kNUM_DOC = posicao(kCamposC100, "NUM_DOC");
  // A key of one character or none counts as not given and is not compared with SER and NUM_DOC.
  static constexpr int32_t kCHV_NFE = posicao(kCamposC100, "CHV_NFE");
  // Handed to ValidarDataPosterior ahead of DT_E_S; swapping the two would turn the rule on their
  // order around.
  static constexpr int32_t kDT_DOC = posicao(kCamposC100, "DT_DOC");
  // Required while the indicator is 0. For an exit, or an IND_OPER that is no number,
  // CampoObrigatorioDatas answers false, and the situation step then has its say.
  static constexpr int32_t kDT_E_S = posicao(kCamposC100, "DT_E_S");

  // Appends COD_PART to the 0150 reference list.
  TIcmsC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  // Starts from the table's answer for the operation and passes it through the date, situation and
  // key steps, where a later step can overrule an earlier one. For a model 55 invoice in situation
  // 6 the situation step leaves CHV_NFE out of its short list, and the key step then requires it
  // again. With those two steps swapped the key would no longer be demanded.
  bool CampoObrigatorio(int32_t indice) override;
  // Walks the fields first and then applies the rules that join several fields. Situations 2 to 6
  // are excused from the test of both dates against the period, but the test against the end of
  // the period runs for every situation. The key comparison and the check on filled fields of a
  // cancelled document come last.
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's indicator.
  int32_t GetIND_OPER() override;
  // The fields a cancelled, denied or voided document may still fill.
  virtual bool CampoPermitidoCancelado(const std::string& nome);

  // COD_SIT as a number, -1 when it is none.
  int32_t GetCOD_SIT() const;
  // Gives the text with no default, so an empty model simply matches none of the codes it is
  // compared with.
  TValor GetCOD_MOD() const;

 protected:
  // Lets a derived register bring its own layout; the public constructor delegates here with the
  // C100 layout and the one 0150 list. The body calls GetIND_OPER so that the indicator is stored
  // as soon as the register exists. During construction that call reaches this class's version, so
  // an override further down has no effect at that point.
  TIcmsC100(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
  // The refinements of the required-field rule, each taking the previous answer.
  static bool CampoObrigatorioDatas(std::string_view nome, int32_t operacao, bool obrigatorio);
  // Situations 2 to 8 discard the answer so far and decide by the name alone: in situation 6
  // NUM_DOC is required and VL_DOC is not, although the table marks both Sempre. Any other value,
  // including the -1 of an unreadable situation, keeps the answer it was given.
  static bool CampoObrigatorioSituacao(std::string_view nome, int32_t situacao, bool obrigatorio);
  // Has the last word on two fields and ignores the earlier answer for them. CHV_NFE is required
  // for models 55 and 65 except in situation 5, and for no other model. COD_PART is not required
  // for model 65. It cannot be static like the two steps before it, because it reads COD_MOD from
  // the register.
  bool CampoObrigatorioChave(std::string_view nome, int32_t situacao, bool obrigatorio) const;
  // Cuts series and number out of the key and compares them as numbers. With 001 and 000001234 in
  // the key, SER 1 and NUM_DOC 1234 pass; with SER 2 the message and the error mark go to SER, not
  // to the key, and NUM_DOC is still compared. One key can therefore lead to two errors.
  void ValidarChave(TListaMensagens& mensagens);
  // Ends at once when DescricaoSituacao gives an empty text. Otherwise a field may be filled if
  // CampoPermitidoCancelado accepts it, or if it is CHV_NFE outside situation 5. That exception is
  // kept out of the virtual method, so an override of it cannot withdraw the key.
  void ValidarCancelado(TListaMensagens& mensagens);

 private:
  // During the walk over the fields the required-field rule is asked at every
  // field: the indicator and the situation are read once for the walk.
  struct TLidosNaValidacao {
    // Comes from GetIND_OPER, which also stores the indicator in the register, so that is done
    // before the walk begins.
    int32_t operacao;
    // May be -1, which falls into the default branch of CampoObrigatorioSituacao and leaves the
    // table's answer standing.
    int32_t situacao;
  };
  // Points at a local variable of Validar and is set only while TReg::Validar runs there; a guard
  // object puts it back to null on leaving the block, even through an exception. While it is null,
  // CampoObrigatorio reads the fields afresh. A rule added to the walk must not change IND_OPER or
  // COD_SIT, or this pair would be out of date.
  const TLidosNaValidacao* lidos_ = nullptr;
};

class TIcmsC110 : public TRegistroLeiaute<kLeiauteC110> {
 public:
  static constexpr int32_t kCOD_INF = posicao(kCamposC110, "COD_INF");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Nothing here depends on another field, so the base rules with the layout suffice. The other
// one-line classes below follow the same pattern.
class TIcmsC111 : public TRegistroLeiaute<kLeiauteC111> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Tightens the table for COD_AUT only. With both fields empty the authentication counts as
// missing; once NUM_DA is filled the optional marking applies again. NUM_DA itself is never made
// required by this class.
class TIcmsC112 : public TRegistroLeiaute<kLeiauteC112> {
 public:
  static constexpr int32_t kNUM_DA = posicao(kCamposC112, "NUM_DA");
  using TRegistroLeiaute::TRegistroLeiaute;
  // COD_AUT is required while NUM_DA is empty.
  bool CampoObrigatorio(int32_t indice) override;
};

// Referenced fiscal document, with its own IND_OPER.
class TIcmsC113 : public TRegistroLeiaute<kLeiauteC113> {
 public:
  // These positions are not those of the C100: there the key is field 9 and DT_DOC field 10, here
  // DT_DOC is 9 and the key 10. Use the constants of the class that the register belongs to.
  static constexpr int32_t kIND_OPER = posicao(kCamposC113, "IND_OPER");
  // The value 1, issued by a third party, is accepted only together with IND_OPER 0. An IND_OPER
  // that is no number counts as 2 and so breaks the rule as well.
  static constexpr int32_t kIND_EMIT = posicao(kCamposC113, "IND_EMIT");
  static constexpr int32_t kCOD_PART = posicao(kCamposC113, "COD_PART");
  static constexpr int32_t kCOD_MOD = posicao(kCamposC113, "COD_MOD");
  // A series that is no number counts as 0 here and agrees with 000 in the key; the C100 uses -1
  // in the same place and would report a difference.
  static constexpr int32_t kSER = posicao(kCamposC113, "SER");
  static constexpr int32_t kNUM_DOC = posicao(kCamposC113, "NUM_DOC");
  // Its integer value is compared with kInicioChaveModelo67 in year, month, day order: 20170331 is
  // still before the start, 20170401 is already in.
  static constexpr int32_t kDT_DOC = posicao(kCamposC113, "DT_DOC");
  static constexpr int32_t kCHV_DOCE = posicao(kCamposC113, "CHV_DOCE");
  // Model 67 documents carry a key from this date on.
  static constexpr int32_t kInicioChaveModelo67 = 20170401;

  // Appends COD_PART to the 0150 reference list.
  TIcmsC113(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
  // Raises CHV_DOCE to required while it is empty and the model is 55 or 57, at any date, or 67
  // from the start date on. Other models, and every other field, get the table's answer.
  bool CampoObrigatorio(int32_t indice) override;
  // After the base checks it reports a third-party document that is not an entry, marking
  // IND_EMIT. It then stops if the key is empty. Otherwise a difference in series or number marks
  // CHV_DOCE without a message, whereas the C100 reports on SER and NUM_DOC themselves.
  void Validar(TListaMensagens& mensagens) override;
  // IND_OPER as a number, 2 when it is none; also stored as the register's indicator.
  int32_t GetIND_OPER() override;

 protected:
  // Stores the indicator once the base has been built from the line, as the C100 does. The
  // position constants come from kCamposC113, so another layout passed here must keep those fields
  // in place.
  TIcmsC113(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
            const TListasReferencia& listas);
};

class TIcmsC114 : public TRegistroLeiaute<kLeiauteC114> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC115 : public TRegistroLeiaute<kLeiauteC115> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC116 : public TRegistroLeiaute<kLeiauteC116> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC120 : public TRegistroLeiaute<kLeiauteC120> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC160 : public TRegistroLeiaute<kLeiauteC160> {
 public:
  // The field is optional in the layout, so its text may be empty and code that looks up the
  // carrier has to expect that.
  static constexpr int32_t kCOD_PART = posicao(kCamposC160, "COD_PART");
  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC165 : public TRegistroLeiaute<kLeiauteC165> {
 public:
  static constexpr int32_t kCOD_PART = posicao(kCamposC165, "COD_PART");
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Document item. Keeps the situation of its document where a factory hands it in.
class TIcmsC170 : public TRegistroLeiaute<kLeiauteC170> {
 public:
  // An item refers to three registers: 0200 for the product, 0190 for the unit and 0400 for the
  // nature of the operation. Of these only COD_NAT may be empty.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC170, "COD_ITEM");
  static constexpr int32_t kUNID = posicao(kCamposC170, "UNID");
  // CampoObrigatorio compares this with the index it is given, without reading the field's name.
  // That works because VL_ITEM occurs only once in the layout.
  static constexpr int32_t kVL_ITEM = posicao(kCamposC170, "VL_ITEM");
  // Validar turns the integer back into text to find the origin: 151 has three digits and begins
  // with 1, so it counts as foreign, while 051 becomes 51, has two digits and does not.
  static constexpr int32_t kCST_ICMS = posicao(kCamposC170, "CST_ICMS");
  static constexpr int32_t kCOD_NAT = posicao(kCamposC170, "COD_NAT");
  // Base, rate and value go to ValidarCalculo in this order; all three are plain integers to the
  // compiler, so a swapped pair would go unnoticed.
  static constexpr int32_t kVL_BC_ICMS = posicao(kCamposC170, "VL_BC_ICMS");
  // For taxation codes 51 and 90 the rate picks the reduction: 0.3684 when it is 19 within
  // kToleranciaValor, 0.3333 otherwise. A foreign origin replaces either with 0.6667, because it
  // is tested last.
  static constexpr int32_t kALIQ_ICMS = posicao(kCamposC170, "ALIQ_ICMS");
  static constexpr int32_t kVL_ICMS = posicao(kCamposC170, "VL_ICMS");
  // The IPI product is checked only when base and rate both exceed kToleranciaValor, so a base of
  // 100 with a zero rate is left alone. No reduction is applied to it.
  static constexpr int32_t kVL_BC_IPI = posicao(kCamposC170, "VL_BC_IPI");
  static constexpr int32_t kALIQ_IPI = posicao(kCamposC170, "ALIQ_IPI");
  static constexpr int32_t kVL_IPI = posicao(kCamposC170, "VL_IPI");

  using TRegistroLeiaute::TRegistroLeiaute;
  // VL_ITEM is required unless the document is irregular (situations 6 to 8).
  bool CampoObrigatorio(int32_t indice) override;
  // Runs the base checks, then tests value against base and rate: 1000.00 at 18 calls for an ICMS
  // of 180.00. The origin digit is removed from CST_ICMS first, so that the taxation code can be
  // compared alone. Codes 53 and 61 have no ICMS product check, 51 and 90 pass a reduction and the
  // rest pass none. The IPI check follows whatever the ICMS code is.
  void Validar(TListaMensagens& mensagens) override;

  // Has to be called before Validar, because the required-field rule reads the stored value during
  // the walk. Calling it later does not revise messages already given.
  void SetCOD_SIT(int32_t situacao) { situacaoDocumento_ = situacao; }
  int32_t GetCOD_SIT() const { return situacaoDocumento_; }

 private:
  // Belongs to the parent invoice and is not a field of the item's line. The initial 0 lies
  // outside 6 to 8, so an item that was never told its situation must have VL_ITEM; 5 and 9 demand
  // it too, while 6, 7 and 8 do not.
  int32_t situacaoDocumento_ = 0;
};

class TIcmsC171 : public TRegistroLeiaute<kLeiauteC171> {
 public:
  static constexpr int32_t kQTDE = posicao(kCamposC171, "QTDE");
  using TRegistroLeiaute::TRegistroLeiaute;
  // Adds a check of QTDE for a positive value after the base checks, since a field can be filled
  // and well formed and still hold zero.
  void Validar(TListaMensagens& mensagens) override;
};

class TIcmsC172 : public TRegistroLeiaute<kLeiauteC172> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC173 : public TRegistroLeiaute<kLeiauteC173> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC174 : public TRegistroLeiaute<kLeiauteC174> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC175 : public TRegistroLeiaute<kLeiauteC175> {
 public:
  // Compared with the text 1; for 0, 2, 3 and 9 the CNPJ keeps the optional marking of its row.
  static constexpr int32_t kIND_VEIC_OPER = posicao(kCamposC175, "IND_VEIC_OPER");
  using TRegistroLeiaute::TRegistroLeiaute;
  // The dealer's CNPJ is required on a direct billing (IND_VEIC_OPER 1).
  bool CampoObrigatorio(int32_t indice) override;
};

class TIcmsC176 : public TRegistroLeiaute<kLeiauteC176> {
 public:
  // Made with usoDeCadastro and not with referencia, though it names 0150 like the COD_PART fields
  // of the other registers; keep that difference when moving rows.
  static constexpr int32_t kCOD_PART_ULT_E = posicao(kCamposC176, "COD_PART_ULT_E");
  // The participant of the invoice that withheld the tax, which need not be the one of the last
  // entry. It is optional, while COD_PART_ULT_E is required on exits.
  static constexpr int32_t kCOD_PART_NFE_RET = posicao(kCamposC176, "COD_PART_NFE_RET");
  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC177 : public TRegistroLeiaute<kLeiauteC177> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC178 : public TRegistroLeiaute<kLeiauteC178> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC179 : public TRegistroLeiaute<kLeiauteC179> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsC195 : public TRegistroLeiaute<kLeiauteC195> {
 public:
  // Refers to 0460 and must be filled, unlike the optional text beside it.
  static constexpr int32_t kCOD_OBS = posicao(kCamposC195, "COD_OBS");
  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcmsC197 : public TRegistroLeiaute<kLeiauteC197> {
 public:
  // Optional here but required in the C170, so an adjustment without an item is a normal case for
  // whoever reads this position.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposC197, "COD_ITEM");
  using TRegistroLeiaute::TRegistroLeiaute;
};
