// The family's block-A registers: the service invoice A100 and its items A170.
// The EFD layout has no such registers, so both declare every field themselves.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "LeiauteSpedQV1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposA100[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo A100."),
    texto(2, "IND_OPER", 1, 1, Sempre, dominio(1), "Indicador do tipo de operação:|0- Entrada.|1- Saída."),
    texto(3, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."),
    referencia(4, "COD_PART", 1, 60, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150):|- do emitente do documento ou do remetente das "
        "mercadorias, no caso de entradas.|- do adquirente, no caso de saídas."),
    texto(5, "COD_SIT", 2, 2, NaSaida, dominio(29), "Código da situação do documento fiscal, conforme a Tabela 4.1.2."),
    texto(6, "SER", 1, 20, Opcional, "Série do documento fiscal."),
    texto(7, "SUB", 1, 20, Opcional, "Subsérie do documento fiscal."),
    inteiro(8, "NUM_DOC", 1, 60, Sempre, "Número do documento fiscal ou documento internacional equivalente."),
    texto(9, "CHV_NFSE", 0, 50, Opcional, "Chave/Código de Verificação da nota fiscal de serviço eletrônica."),
    data(10, "DT_DOC", 8, 8, Sempre, "Data da emissão do documento fiscal."),
    data(11, "DT_EXE_SERV", 8, 8, Opcional, "Data de Execução / Conclusão do Serviço."),
    decimal(12, "VL_DOC", 2, 3, 15, Sempre, "Valor total do documento."),
    texto(13, "IND_PGTO", 1, 1, Sempre, dominio(28),
        "Indicador do tipo de pagamento:|0- À vista.|1- A prazo.|2- Outros."),
    decimal(14, "VL_DESC", 2, 3, 15, Opcional, "Valor total do desconto."),
    decimal(15, "VL_BC_PIS", 2, 3, 15, Opcional, "Valor da base de cálculo do PIS/PASEP."),
    decimal(16, "VL_PIS", 2, 3, 15, Opcional, "Valor total do PIS."),
    decimal(17, "VL_BC_COFINS", 2, 3, 15, Opcional, "Valor da base de cálculo da COFINS."),
    decimal(18, "VL_COFINS", 2, 3, 15, Opcional, "Valor total da COFINS."),
    decimal(19, "VL_PIS_RET", 2, 3, 15, Opcional, "Valor total do PIS retido na fonte."),
    decimal(20, "VL_COFINS_RET", 2, 3, 15, Opcional, "Valor total da COFINS retido na fonte."),
    decimal(21, "VL_ISS", 2, 3, 15, Opcional, "Valor do ISS."),
};

// Extension fields, numbered from 1000 so that they cannot collide with the standard numbers 1 to
// 21. Validar ties two of them together: RET_ART_LC_116_03 equal to "1" with a VL_ISS_RET below
// kToleranciaValor is an error, reported on the retention flag and not on the amount; with "0" the
// amount does not matter. COD_SIT_DOC is a separate coding from the standard COD_SIT: its codes
// have one or two characters without a leading zero, such as 3 or 11, and skip 1 and 2, whereas
// COD_SIT is exactly two characters wide.
inline constexpr TDescritorCampo kExtrasA100[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    inteiro(1001, "HIST_IDE", 1, 4, Sempre, "Histórico Identificador."),
    inteiro(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    inteiro(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1005, "CFOP_DOC", 4, 4, Opcional, "Código Fiscal de Operação e Prestação do Documento."),
    texto(1006, "TIP_FAT", 1, 1, Sempre, dominio(12), "Tipo da fatura:|1 - A vista|2 - A prazo|3 - Sem pagamento."),
    texto(1007, "OBS", 1, 100, Opcional, "Observações para livro apuração ISS."),
    texto(1008, "RET_ART_LC_116_03", 1, 1, NaSaida, dominio(1),
        "Retenção incluída no artigo III LC 116/2003:|0 - Não se enquadra|1 - Se enquadra."),
    texto(1009, "COD_SIT_DOC", 1, 2, Sempre, dominio(64),
        "Código da situação do documento fiscal:|0 - Normal|3 - Anulado|4 - Isento|5 - Retido|6 - Extraviado|7 - "
        "Substituto|8 - Pago pelo prestador|9 - Imune|10 - S. judicial|11 - Cancelada|12 - Não tributável|13 - "
        "Regime especial"),
    texto(1010, "NF_COMPL", 1, 1, Sempre, dominio(1),
        "Nota Fiscal Complementar:|0 - Não é complementar|1 - É complementar."),
    inteiro(1011, "COD_IBGE_MUN", 7, 7, Opcional, "Código IBGE do município."),
    decimal(1012, "VL_BC_ISS", 2, 3, 15, Opcional, "Valor da base de cálculo de ISS."),
    decimal(1013, "ALIQ_ISS", 2, 3, 15, Opcional, "Alíquota de ISS."),
    decimal(1014, "VL_BC_ISS_ST", 2, 3, 15, Opcional, "Valor Base Cálculo de ISS substituto."),
    decimal(1015, "ALIQ_ISS_ST", 2, 3, 15, Opcional, "Alíquota de ISS substituto."),
    decimal(1016, "VL_ISS_RET", 2, 3, 15, Opcional, "Valor de ISS retido."),
    decimal(1017, "VL_MAT_APL", 2, 3, 15, Opcional, "Valor do material aplicado."),
    decimal(1018, "VL_SUB_EMPR", 2, 3, 15, Opcional, "Valor sub-empreitadas."),
    decimal(1019, "VL_ISENT_OUT", 2, 3, 15, Opcional, "Valor de isentas ou outras."),
    decimal(1020, "VL_SERV_NT", 2, 3, 15, Opcional, "Valor serviço não tributado."),
    texto(1021, "COD_ATIV", 1, 14, Opcional, "Código da atividade."),
    texto(1022, "EXEC_BENS_TERC", 1, 1, Sempre, dominio(1),
        "Execução em bens de terceiros:|0 - Não executado em bens de terceiros|1 - Executado em bens de terceiros."),
    texto(1023, "EXCL_DOC", 1, 1, Opcional, dominio(1), "Excluir Documento:|0 - Não|1 - Sim."),
};

// NAT_BC_CRED appears here as number 7 and again in kExtrasA170 as number 1007, with different
// rules: Opcional and without a dominio here, NaEntrada with a fixed list there. A lookup by name
// therefore depends on which table is given to posicao, and a change to one row does not reach the
// other. COD_ITEM is a referencia to 0200, so the item must be declared in that register; the
// constructor passes on the list in which the codes used are gathered.
inline constexpr TDescritorCampo kCamposA170[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo A170."),
    inteiro(2, "NUM_ITEM", 1, 4, Opcional, "Número sequencial do item no documento fiscal."),
    referencia(3, "COD_ITEM", 1, 60, Sempre, "0200", "Código do item (campo 02 do Registro 0200)."),
    texto(4, "DESCR_COMPL", 1, 101, Opcional, "Descrição complementar do item como adotado no documento fiscal."),
    decimal(5, "VL_ITEM", 2, 3, 12, Sempre, "Valor total do item (mercadorias ou serviços)."),
    decimal(6, "VL_DESC", 2, 3, 12, Opcional, "Valor do desconto do item / Exclusão."),
    texto(7, "NAT_BC_CRED", 1, 2, Opcional,
        "Código da Base de Cálculo do Crédito, conforme a Tabela indicada no item 4.3.7, caso seja informado código "
        "representativo de crédito no Campo 09 (CST_PIS) ou no Campo 13 (CST_COFINS)."),
    texto(8, "IND_ORIG_CRED", 1, 1, NaEntrada, dominio(1),
        "Indicador da origem do crédito:|0 - Operação no Mercado Interno|1 - Operação de Importação."),
    inteiro(9, "CST_PIS", 2, 2, Opcional, "Código da Situação Tributária referente ao PIS/PASEP - Tabela 4.3.3."),
    decimal(10, "VL_BC_PIS", 2, 1, 12, Opcional, "Valor da base de cálculo do PIS/PASEP."),
    decimal(11, "ALIQ_PIS", 2, 1, 12, Opcional, "Alíquota do PIS/PASEP (em percentual)."),
    decimal(12, "VL_PIS", 2, 1, 12, Opcional, "Valor do PIS/PASEP."),
    inteiro(13, "CST_COFINS", 2, 2, Opcional, "Código da Situação Tributária referente ao COFINS - Tabela 4.3.4."),
    decimal(14, "VL_BC_COFINS", 2, 1, 12, Opcional, "Valor da base de cálculo da COFINS."),
    decimal(15, "ALIQ_COFINS", 2, 1, 12, Opcional, "Alíquota do COFINS (em percentual)."),
    decimal(16, "VL_COFINS", 2, 1, 12, Opcional, "Valor do COFINS."),
    texto(17, "COD_CTA", 1, 60, Opcional, "Código da conta analítica contábil debitada/creditada."),
    texto(18, "COD_CCUS", 1, 60, Opcional, "Código do centro de custos."),
};

// The ISS and INSS fields come in threes of base, rate and amount. TSpedQVA170 has no Validar of
// its own, so a rule linking the three would have to be added there; the rows describe each field
// only by itself. NAT_BC_CRED accepts 0, 3 and 7 without a leading zero, although the field may be
// two characters wide.
inline constexpr TDescritorCampo kExtrasA170[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    decimal(1001, "VL_MAT", 2, 3, 12, Opcional, "Valor serviço não tributado."),
    decimal(1002, "VL_BC_ISS", 2, 3, 12, Opcional, "Valor da base de cálculo de ISS."),
    decimal(1003, "ALIQ_ISS", 2, 3, 6, Opcional, "Alíquota de ISS."),
    decimal(1004, "VL_ISS", 2, 3, 12, Opcional, "Valor do ISS."),
    inteiro(1005, "CST_ISS", 2, 2, Opcional, "CST ISS."),
    texto(1006, "COD_ATIV", 1, 12, Opcional, "Código da atividade."),
    texto(1007, "NAT_BC_CRED", 1, 2, NaEntrada, dominio(65),
        "Código da Base de Cálculo do Crédito:|0 - Não se Aplica|3 - Aquisição de serviços utilizados como insumo|7 "
        "- Serviços de Armazenagem."),
    decimal(1008, "VL_BC_RET_INSS", 2, 3, 12, Opcional, "Valor base de cálculo retenção de INSS."),
    decimal(1009, "ALIQ_RET_INSS", 2, 3, 5, Opcional, "Alíquota Retenção de INSS."),
    decimal(1010, "VL_RET_INSS", 2, 3, 12, Opcional, "Valor Retenção de INSS."),
};

// 21 is the number of rows in kCamposA100 and has to change with that table. The order of the two
// tables matters: standard fields first, extension fields second, as positions in the second are
// counted from kPrimeiraPosicaoExtra. Level 2 and parent 0000 put the invoice directly under the
// opening register, with no block-A opener in between.
inline constexpr TLeiauteRegistro kLeiauteQVA100{
    {"A100", 10, 2, "0", "0000", 21, "Documento - nota fiscal de serviço."},
    kCamposA100, kExtrasA100};
// Service invoice. Answers its own IND_OPER; declares block "0", so the file
// never hands it the indicator of another document.
class TSpedQVA100 : public TRegistroLeiaute<kLeiauteQVA100> {
 public:
  // The constructor sets this through SetTipoRegistro once the base class has been built; the
  // items use 2, so the two kinds can be told apart without comparing names.
  static constexpr int32_t kTipoDocumento = 1;
  // The constructor reads this field through GetIND_OPER and stores the result, so the stored
  // indicator is a copy taken at construction. Text "0" gives 0 and "1" gives 1; an empty field
  // gives 2, which matches neither entry nor exit.
  static constexpr int32_t kIND_OPER = posicao(kCamposA100, "IND_OPER");
  static constexpr int32_t kCOD_PART = posicao(kCamposA100, "COD_PART");
  // The issue date is the first argument of the order check in Validar, and the execution date the
  // second. Both dates are also tested against the period.
  static constexpr int32_t kDT_DOC = posicao(kCamposA100, "DT_DOC");
  // Opcional, unlike DT_DOC, so the date checks called by Validar can receive a field without a
  // value.
  static constexpr int32_t kDT_EXE_SERV = posicao(kCamposA100, "DT_EXE_SERV");
  // posicao counts within the table it is given, so the base for extension fields must be added.
  // Without it the result would point at a standard field, and the retention rule in Validar would
  // read the wrong value with no compile error.
  static constexpr int32_t kRET_ART_LC_116_03 = kPrimeiraPosicaoExtra + posicao(kExtrasA100, "RET_ART_LC_116_03");
  // Needs the same base as the flag above. Validar compares the amount with kToleranciaValor
  // instead of zero, so a tiny remainder counts as no amount, and so does a negative one.
  static constexpr int32_t kVL_ISS_RET = kPrimeiraPosicaoExtra + posicao(kExtrasA100, "VL_ISS_RET");

  // Stores the operation indicator and appends COD_PART to the 0150 reference list.
  TSpedQVA100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  // IND_OPER as a number, 2 when it is none; stores nothing.
  int32_t GetIND_OPER() override;
  // TReg's checks, the order and period of the two dates, and the retention rule.
  void Validar(TListaMensagens& mensagens) override;
};

// 18 is the number of rows in kCamposA170 and must follow it. Level 3 under A100 makes each item
// belong to an invoice, and the block is "0" as for its parent.
inline constexpr TLeiauteRegistro kLeiauteQVA170{
    {"A170", 11, 3, "0", "A100", 18, "Complemento do documento - itens do documento."},
    kCamposA170, kExtrasA170};
// Service item. Keeps the indicator 0 it is built with.
class TSpedQVA170 : public TRegistroLeiaute<kLeiauteQVA170> {
 public:
  // Set by the constructor after the base class; it must stay different from
  // TSpedQVA100::kTipoDocumento, which is 1.
  static constexpr int32_t kTipoItem = 2;
  // A standard field, so no kPrimeiraPosicaoExtra is added.
  static constexpr int32_t kCOD_ITEM = posicao(kCamposA170, "COD_ITEM");

  // Appends COD_ITEM to the 0200 reference list; the other two lists are not used.
  TSpedQVA170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0190 = nullptr, TStringList* referencias0400 = nullptr);
};
