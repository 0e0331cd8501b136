// The block 1 registers that the import reads: the daily fuel movement with
// its tanks and nozzle sales, the pumps with their seals and nozzles, and the
// electronic payment operations.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCampos1300[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1300"),
    usoDeCadastro(2, "COD_ITEM", 1, 20, Sempre, "0200", "Código do Produto, constante do registro 0200"),
    data(3, "DT_FECH", 8, 8, Sempre, "Data do fechamento da movimentação"),
    decimal(4, "ESTQ_ABERT", 3, 4, 11, Sempre, "Estoque no inicio do dia, em litros"),
    decimal(5, "VOL_ENTR", 3, 4, 11, Sempre, "Volume Recebido no dia (em litros)"),
    decimal(6, "VOL_DISP", 3, 4, 11, Sempre, "Volume Disponível (04 + 05), em litros"),
    decimal(7, "VOL_SAIDAS", 3, 4, 11, Sempre, "Volume Total das Saídas, em litros"),
    decimal(8, "ESTQ_ESCR", 3, 4, 11, Sempre, "Estoque Escritural (06 – 07), litros"),
    decimal(9, "VAL_AJ_PERDA", 3, 4, 11, Sempre, "Valor da Perda, em litros"),
    decimal(10, "VAL_AJ_GANHO", 3, 4, 11, Sempre, "Valor do ganho, em litros"),
    decimal(11, "FECH_FISICO", 3, 4, 11, Sempre, "Estoque de Fechamento, em litros"),
};
// Besides code and description, the header row carries the level, block, parent and field count.
// The count, 11 here, matches the rows of kCampos1300, so a field added there needs this figure
// raised too. The level grows by one per parent: 1300 is 3, 1310 below it is 4 and 1320 below that
// is 5.
inline constexpr TLeiauteRegistro kLeiaute1300{
    {"1300", 158, 3, "1", "1001", 11, "Movimentação diária de combustíveis."},
    kCampos1300};

// The same balance as 1300 for a single tank. The tank replaces both item and date, so each volume
// sits one position earlier: ESTQ_ABERT is field 4 there and 3 here. A position taken from one
// layout must not be used on the other.
inline constexpr TDescritorCampo kCampos1310[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1310"),
    texto(2, "NUM_TANQUE", 1, 14, Sempre, "Tanque que armazena o combustível."),
    decimal(3, "ESTQ_ABERT", 3, 4, 11, Sempre, "Estoque no inicio do dia, em litros"),
    decimal(4, "VOL_ENTR", 3, 4, 11, Sempre, "Volume Recebido no dia (em litros)"),
    decimal(5, "VOL_DISP", 3, 4, 11, Sempre, "Volume Disponível (03 + 04), em litros"),
    decimal(6, "VOL_SAIDAS", 3, 4, 11, Sempre, "Volume Total das Saídas, em litros"),
    decimal(7, "ESTQ_ESCR", 3, 4, 11, Sempre, "Estoque Escritural(05 – 06), litros"),
    decimal(8, "VAL_AJ_PERDA", 3, 4, 11, Sempre, "Valor da Perda, em litros"),
    decimal(9, "VAL_AJ_GANHO", 3, 4, 11, Sempre, "Valor do ganho, em litros"),
    decimal(10, "FECH_FISICO", 3, 4, 11, Sempre,
        "Volume aferido no tanque, em litros. Estoque de fechamento físico do tanque."),
};
// The field texts chain the volumes: an opening 1000 plus 500 received makes 1500 available, and
// 400 sold leaves a book stock of 1100. The measured closing stock is a field of its own, and
// TIcms1310 adds no rule that compares the two.
inline constexpr TLeiauteRegistro kLeiaute1310{
    {"1310", 159, 4, "1", "1300", 10, "Movimentação diária de combustíveis por tanque."},
    kCampos1310};

// Sales come from counter readings: a closing 5200 less an opening 5000 less 20 of calibration
// gives 180 in VOL_VENDAS. The closing reading stands before the opening one. The intervention
// fields and VOL_AFERI are optional, so a nozzle without either needs nothing in them.
inline constexpr TDescritorCampo kCampos1320[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1320"),
    inteiro(2, "NUM_BICO", 1, 20, Sempre, "Bico Ligado à Bomba"),
    inteiro(3, "NR_INTERV", 1, 20, Opcional, "Número da intervenção"),
    texto(4, "MOT_INTERV", 1, 50, Opcional, "Motivo da Intervenção"),
    texto(5, "NOM_INTERV", 1, 30, Opcional, "Nome do Interventor"),
    cnpj(6, "CNPJ_INTERV", 14, 14, Opcional, "CNPJ da empresa responsável pela intervenção"),
    cpf(7, "CPF_INTERV", 11, 11, Opcional, "CPF do técnico responsável pela intervenção"),
    decimal(8, "VAL_FECHA", 3, 4, 11, Sempre, "Valor da leitura final do contador, no fechamento do bico."),
    decimal(9, "VAL_ABERT", 3, 4, 11, Sempre, "Valor da leitura inicial do contador, na abertura do bico."),
    decimal(10, "VOL_AFERI", 3, 4, 11, Opcional, "Aferições da Bomba, em litros"),
    decimal(11, "VOL_VENDAS", 3, 4, 11, Sempre, "Vendas (08 – 09 - 10 ) do bico , em litros"),
};
// The parent is 1310 and not 1300, so a nozzle's sales belong to a tank line, and only through it
// to the day's fuel.
inline constexpr TLeiauteRegistro kLeiaute1320{{"1320", 160, 5, "1", "1310", 11, "Volume de vendas."}, kCampos1320};

inline constexpr TDescritorCampo kCampos1350[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1350"),
    texto(2, "SERIE", 1, 11, Sempre, "Número de Série da Bomba"),
    texto(3, "FABRICANTE", 1, 50, Sempre, "Nome do Fabricante da Bomba"),
    texto(4, "MODELO", 1, 50, Sempre, "Modelo da Bomba"),
    texto(5, "TIPO_MEDICAO", 1, 1, Sempre, dominio(1), "Identificador de medição:|0 - analógico.|1 – digital."),
};
// Stands beside 1300 under 1001, not below it. 1360 and 1370 name 1350 as parent, so seals and
// nozzles attach to a pump.
inline constexpr TLeiauteRegistro kLeiaute1350{{"1350", 161, 3, "1", "1001", 5, "Bombas."}, kCampos1350};

inline constexpr TDescritorCampo kCampos1360[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1360"),
    texto(2, "NUM_LACRE", 1, 20, Sempre, "Número do Lacre associado na Bomba"),
    data(3, "DT_APLICACAO", 8, 8, Sempre, "Data de aplicação do Lacre"),
};
inline constexpr TLeiauteRegistro kLeiaute1360{{"1360", 162, 4, "1", "1350", 3, "Lacres da bomba."}, kCampos1360};

// COD_ITEM is made with referencia here and with usoDeCadastro in 1300, though both name 0200;
// keep that difference when copying a row between layouts.
inline constexpr TDescritorCampo kCampos1370[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1370"),
    inteiro(2, "NUM_BICO", 1, 3, Sempre, "Número sequencial do bico ligado a bomba"),
    referencia(3, "COD_ITEM", 1, 50, Sempre, "0200", "Código do Produto, constante do registro 0200."),
    texto(4, "NUM_TANQUE", 1, 3, Sempre, "Tanque que armazena o combustível."),
};
inline constexpr TLeiauteRegistro kLeiaute1370{{"1370", 163, 4, "1", "1350", 4, "Bicos da bomba."}, kCampos1370};

// Both totals are marked Sempre, so a line has to fill credit and debit even where one of them is
// zero.
inline constexpr TDescritorCampo kCampos1600[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1600"),
    referencia(2, "COD_PART", 1, 60, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150): identificação da administradora de cartão."),
    decimal(3, "TOT_CREDITO", 2, 3, 13, Sempre, "Valor total das operações realizadas no período referente a Cartão de Crédito."),
    decimal(4, "TOT_DEBITO", 2, 3, 13, Sempre, "Valor total das operações realizadas no período referente a Cartão de Débito."),
};
inline constexpr TLeiauteRegistro kLeiaute1600{
    {"1600", 169, 3, "1", "1001", 4, "Total das operações com cartão de crédito e/ou débito."}, kCampos1600};

// Only the intermediary, COD_PART_IT, may stay empty. The totals split the operations: of 1000 in
// all, 700 in TOT_VS and 200 in TOT_ISS leave 100 for TOT_OUTROS.
inline constexpr TDescritorCampo kCampos1601[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo 1601"),
    referencia(2, "COD_PART_IP", 1, 60, Sempre, "0150",
        "Código do participante (campo 02 do Registro 0150): identificação da instituição que efetuou o pagamento."),
    referencia(3, "COD_PART_IT", 1, 60, Opcional, "0150",
        "Código do participante (campo 02 do Registro 0150): identificação do intermediador da transação."),
    decimal(4, "TOT_VS", 2, 3, 13, Sempre,
        "Valor total bruto das vendas e/ou prestações de serviços no campo de incidência do ICMS, incluindo "
        "operações com imunidade do imposto."),
    decimal(5, "TOT_ISS", 2, 3, 13, Sempre,
        "Valor total bruto das prestações de serviços no campo de incidência do ISS."),
    decimal(6, "TOT_OUTROS", 2, 3, 13, Sempre,
        "Valor total de operações deduzido dos valores dos campos TOT_VS e TOT_ISS."),
};
inline constexpr TLeiauteRegistro kLeiaute1601{
    {"1601", 170, 3, "1", "1001", 6, "Operações com instrumentos de pagamentos eletrônicos."},
    kCampos1601};

// The only class in this header with a check of its own; the others take the base validation as it
// is.
class TIcms1300 : public TRegistroLeiaute<kLeiaute1300> {
 public:
  // posicao finds the name at compile time, so the constant follows the field when rows are
  // reordered. A field renamed in the layout has to be renamed here as well.
  static constexpr int32_t kCOD_ITEM = posicao(kCampos1300, "COD_ITEM");
  // Validar hands this field to the period check, so it has to remain a date field.
  static constexpr int32_t kDT_FECH = posicao(kCampos1300, "DT_FECH");

  using TRegistroLeiaute::TRegistroLeiaute;
  // Calls TReg::Validar before its own date check; an override without that call would lose the
  // checks made on each field.
  void Validar(TListaMensagens& mensagens) override;
};

// The layout says all there is to say about this register, so inheriting the constructors is
// enough.
class TIcms1310 : public TRegistroLeiaute<kLeiaute1310> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms1320 : public TRegistroLeiaute<kLeiaute1320> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms1350 : public TRegistroLeiaute<kLeiaute1350> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms1360 : public TRegistroLeiaute<kLeiaute1360> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcms1370 : public TRegistroLeiaute<kLeiaute1370> {
 public:
  // COD_ITEM is field 3 here and field 2 in 1300, so the constant of TIcms1300 does not fit this
  // class.
  static constexpr int32_t kCOD_ITEM = posicao(kCampos1370, "COD_ITEM");

  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcms1600 : public TRegistroLeiaute<kLeiaute1600> {
 public:
  static constexpr int32_t kCOD_PART = posicao(kCampos1600, "COD_PART");

  using TRegistroLeiaute::TRegistroLeiaute;
};

class TIcms1601 : public TRegistroLeiaute<kLeiaute1601> {
 public:
  static constexpr int32_t kCOD_PART_IP = posicao(kCampos1601, "COD_PART_IP");
  // The second reference to 0150 in the same register. Unlike COD_PART_IP it may be empty, so a
  // reader has to allow for no participant.
  static constexpr int32_t kCOD_PART_IT = posicao(kCampos1601, "COD_PART_IT");

  using TRegistroLeiaute::TRegistroLeiaute;
};
