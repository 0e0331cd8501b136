// The block H registers: the stock inventory, from the block opening through
// the totals, the items and their tax complement to the block closing.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposH001[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo H001"),
    texto(2, "IND_MOV", 1, 1, Sempre, dominio(1),
        "Indicador de movimento:|0- Bloco com dados informados.|1- Bloco sem dados informados."),
};
// The opening register sits at level 2 directly below 0000, as the closing H990 does. Between them
// H005, H010 and H020 form a chain at levels 3, 4 and 5.
inline constexpr TLeiauteRegistro kLeiauteH001{{"H001", 146, 2, "H", "0000", 2, "Abertura do bloco H."}, kCamposH001};

// Only DT_INV has a rule beyond its own row: TIcmsH005 compares it with the end of the period. The
// total and the reason are judged field by field.
inline constexpr TDescritorCampo kCamposH005[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo H005"),
    data(2, "DT_INV", 8, 8, Sempre, "Data do inventário"),
    decimal(3, "VL_INV", 2, 3, 10, Opcional, "Valor total do estoque"),
    texto(4, "MOT_INV", 2, 2, Sempre, dominio(18),
        "Informe o motivo do Inventário:|01 – No final no período.|02 – Na mudança de forma de tributação da "
        "mercadoria (ICMS).|03 – Na solicitação da baixa cadastral, paralisação temporária e outras situações.|04 – "
        "Na alteração de regime de pagamento – condição do contribuinte.|05 – Por determinação dos fiscos."),
};
inline constexpr TLeiauteRegistro kLeiauteH005{{"H005", 147, 3, "H", "H001", 4, "Totais do inventário."}, kCamposH005};

// UNID is plain text here, while D510 makes it a reference to 0190, so only COD_ITEM and COD_PART
// can queue references. VL_UNIT keeps 6 decimal places and QTD keeps 3, against 2 for the amounts.
inline constexpr TDescritorCampo kCamposH010[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo H010"),
    referencia(2, "COD_ITEM", 1, 100, Sempre, "0200", "Código do item (campo 02 do Registro 0200)."),
    texto(3, "UNID", 1, 6, Sempre, "Unidade do item"),
    decimal(4, "QTD", 3, 4, 11, Sempre, "Quantidade do item"),
    decimal(5, "VL_UNIT", 6, 1, 15, Sempre, "Valor unitário do item"),
    decimal(6, "VL_ITEM", 2, 3, 10, Sempre, "Valor do item"),
    texto(7, "IND_PROP", 1, 1, Sempre, dominio(10),
        "Indicador de propriedade/posse do item:|0- Item de propriedade do informante e em seu poder.|1- Item de "
        "propriedade do informante em posse de terceiro.|2- Item de propriedade de terceiros em posse do informante."),
    referencia(8, "COD_PART", 1, 50, Opcional, "0150", "Código do participante (campo 02 do Registro 0150)."),
    texto(9, "TXT_COMPL", 1, 50, Opcional, "Descrição complementar."),
    texto(10, "COD_CTA", 1, 20, Sempre, "Código da conta analítica contábil debitada/creditada"),
    decimal(11, "VL_ITEM_IR", 2, 3, 10, Opcional, "Valor do item para efeitos do Imposto de Renda."),
};
inline constexpr TLeiauteRegistro kLeiauteH010{{"H010", 148, 4, "H", "H005", 11, "Inventário."}, kCamposH010};

inline constexpr TDescritorCampo kCamposH020[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo H020"),
    inteiro(2, "CST_ICMS", 3, 3, Sempre,
        "Código da Situação Tributária referente ao ICMS, conforme a Tabela indicada no item 4.3.1"),
    decimal(3, "BC_ICMS", 2, 3, 10, Sempre, "Informe a base de cálculo do ICMS"),
    decimal(4, "VL_ICMS", 2, 3, 10, Sempre, "Informe o valor do ICMS a ser debitado ou creditado"),
};
// Level 5 below H010, so the tax complement belongs to one item and not to the inventory totals.
inline constexpr TLeiauteRegistro kLeiauteH020{
    {"H020", 149, 5, "H", "H010", 4, "Informação complementar do Inventário."},
    kCamposH020};

inline constexpr TDescritorCampo kCamposH990[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo H990"),
    inteiro(2, "QTD_LIN_H", 1, 20, Sempre, "Quantidade total de linhas do Bloco H"),
};
inline constexpr TLeiauteRegistro kLeiauteH990{{"H990", 150, 2, "H", "0000", 2, "Fechamento do bloco H."}, kCamposH990};

class TIcmsH001 : public TRegistroLeiaute<kLeiauteH001> { public: using TRegistroLeiaute::TRegistroLeiaute; };

// Adds one date rule to the layout. The inventory date may lie before the period, so the rule has
// no lower bound.
class TIcmsH005 : public TRegistroLeiaute<kLeiauteH005> {
 public:
  // Position 1, the field that Validar hands to ValidarDataFimPeriodo.
  static constexpr int32_t kDT_INV = posicao(kCamposH005, "DT_INV");
  static constexpr int32_t kVL_INV = posicao(kCamposH005, "VL_INV");
  static constexpr int32_t kMOT_INV = posicao(kCamposH005, "MOT_INV");

  using TRegistroLeiaute::TRegistroLeiaute;
  // The base walk runs first and the date rule after it, so the period message follows the
  // messages of the single fields.
  void Validar(TListaMensagens& mensagens) override;
};

// The only class of block H with a required-field rule of its own, because whether a participant
// is needed depends on another field of the same line.
class TIcmsH010 : public TRegistroLeiaute<kLeiauteH010> {
 public:
  static constexpr int32_t kCOD_ITEM = posicao(kCamposH010, "COD_ITEM");
  // Position 6. CampoObrigatorio reads it as text on each call, so "1" and "2" have to match
  // exactly.
  static constexpr int32_t kIND_PROP = posicao(kCamposH010, "IND_PROP");
  // Position 7. The override recognises the field by its name and not by this constant, so
  // renaming the row would silently switch the rule off.
  static constexpr int32_t kCOD_PART = posicao(kCamposH010, "COD_PART");
  static constexpr int32_t kVL_ITEM_IR = posicao(kCamposH010, "VL_ITEM_IR");

  using TRegistroLeiaute::TRegistroLeiaute;
  // COD_PART is also required for an item held by or belonging to a third party.
  bool CampoObrigatorio(int32_t indice) override;
};

class TIcmsH020 : public TRegistroLeiaute<kLeiauteH020> { public: using TRegistroLeiaute::TRegistroLeiaute; };

class TIcmsH990 : public TRegistroLeiaute<kLeiauteH990> {
 public:
  // Position 1, right after REG.
  static constexpr int32_t kQTD_LIN_H = posicao(kCamposH990, "QTD_LIN_H");

  using TRegistroLeiaute::TRegistroLeiaute;
};
