// The family's own registers QV100 to QV810: values the EFD layout has no place
// for (accounting split, Simples Nacional split, retentions, IRPJ/CSLL rates,
// DIEF/DIME exclusions, billing, other values, income paid). Written in the
// file as _QV_100_ and so on; every field is an extension field (no standard
// fields), so a field is reached by its position or by 1000 + position.
#pragma once

#include <initializer_list>

#include "LeiauteSpedQV1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kCamposQV100[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_100_."),
    decimal(2, "VL_CONT", 2, 3, 9, Sempre, "Valor do desmembramento."),
    inteiro(3, "COD_CTA_DEB", 1, 6, Opcional, "Código da conta contábil débito."),
    inteiro(4, "COD_CTA_CRED", 1, 6, Opcional, "Código da conta contábil crédito."),
    texto(5, "DESCR", 1, 40, Opcional, "Descrição do registro."),
    inteiro(6, "CEN_CUST_DEB", 1, 5, Opcional, "Centro de custo débito."),
    inteiro(7, "CEN_CUST_CRED", 1, 5, Opcional, "Centro de custo crédito."),
};

// The numbers jump from 2 to 5: VL_DES is the third row but carries 5, so row order and field
// number are not interchangeable here. CLASS_DES is one character wide, which its ten codes 0 to 9
// use up; an eleventh numeric code would need a wider field.
inline constexpr TDescritorCampo kCamposQV200[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_200_."),
    texto(2, "CLASS_DES", 1, 1, Sempre, dominio(31),
        "Classificação desmembramento:|0 - Revenda de mercadorias|1 - Mercadoria industrializada pelo contribuinte|2 "
        "- Locação de bens móveis|3 - Serviços Anexo III (exceto locação de bens móveis)|4 - Serviços Anexo IV|5 - "
        "Serviços Anexo V (exceto transportes e escritórios contábeis)|6 - Escritórios contábeis|7 - Transportes "
        "intermunicipais e interestaduais|8 - Mercadoria industrializada pelo contribuinte com ISS|9 - Serviços "
        "Anexo V."),
    decimal(5, "VL_DES", 2, 3, 12, Sempre, "Valor do desmembramento."),
};

// Numbered 1, 3, 4, 5, with no 2; the "campo 2" in the texts is IMP_DET, the second row. IMP_DET
// and TIPO_DET share dominio(63), since both run from 0 to 7, but not every pair makes sense: type
// 4 goes only with tax 0 (ICMS), type 3 only with taxes 2 and 3 (PIS, COFINS). A row describes one
// field on its own and cannot express that pairing.
inline constexpr TDescritorCampo kCamposQV210[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_210_."),
    texto(3, "IMP_DET", 1, 1, Sempre, dominio(63),
        "Imposto do detalhamento:|0 - ICMS|1 - ISS|2 - PIS|3 - COFINS|4 - IRPJ|5 - CSLL|6 - IPI|7 - INSS."),
    texto(4, "TIPO_DET", 1, 1, Sempre, dominio(63),
        "Tipo do detalhamento conforme o imposto:|0 - Imunidade|1 - Exigibilidade Suspensa|2 - Substituição "
        "Tributária (Somente ICMS, ISS, PIS e COFINS no campo 2)|3 - Tributação. Monofásica (Somente PIS e COFINS no "
        "campo 2)|4 - Antecipação Encargo Tributado (Somente ICMS no campo 2)|5 - Tributação Monofásica (PIS 2,2% e "
        "COFINS 10,3%)|6 - Tributação Monofásica (PIS 2,3% e COFINS 10,8%)|7 - Tributação Monofásica (PIS 1,86% e "
        "COFINS 8,58%)."),
    decimal(5, "VL_DET", 2, 3, 12, Sempre, "Valor do detalhamento."),
};

// TIP_RET is one or two characters wide: 0 to 6 are single digits, while 30, 40 and 50 are the
// individual variants of 3, 4 and 5 (CSLL, COFINS, PIS). Code 6 depends on the direction: FUNRURAL
// on entries, ICMS-ST on exits. CTR_EXT is the one row here marked NaEntrada instead of Sempre.
inline constexpr TDescritorCampo kCamposQV300[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_300_."),
    texto(2, "TIP_RET", 1, 2, Sempre, dominio(69),
        "Tipo retenção:|0 - IRF|1 - INSS|2 - ISS|3 - CSLL|4 - COFINS|5 - PIS|6 - FUNRURAL(Entradas) / ICMS-ST "
        "(Saídas)|30 - CSLL(Indiv.)|40 - COFINS(Indiv.)|50 - PIS(Indiv.)."),
    decimal(3, "VL_BC_RET", 2, 3, 12, Sempre, "Valor da base de cálculo da retenção."),
    decimal(4, "ALIQ_RET", 2, 3, 6, Sempre, "Alíquota da retenção."),
    decimal(5, "VL_RET", 2, 3, 12, Sempre, "Valor da retenção."),
    texto(6, "CTR_EXT", 1, 1, NaEntrada, dominio(1),
        "Controle externo:0 - Processada pelo próprio sistema|1 - Controlada por outro software."),
};

// The rate descriptions list the allowed values, but these rows carry no dominio: the lists that
// are enforced stand in TSpedQV400::Validar. A new rate must therefore be entered in both places,
// or the text and the check drift apart.
inline constexpr TDescritorCampo kCamposQV400[] = {
    texto(1, "REG", 8, 8, NaSaida, "Texto fixo contendo _QV_400_."),
    decimal(2, "VL_BC_IRPJ", 2, 3, 9, Opcional, "Valor da base de cálculo do IRPJ."),
    decimal(3, "ALIQ_IRPJ", 2, 3, 6, Opcional, "Alíquota do IRPJ:|0,00|1,60|8,00|16,00|32,00."),
    decimal(4, "VL_BC_CSLL", 2, 3, 9, Opcional, "Valor da base de cálculo da CSLL."),
    decimal(5, "ALIQ_CSLL", 2, 3, 6, Opcional, "Alíquota da CSLL:|0,00|12,00|32,00."),
};

// Codes start at 1, so there is no code for "no exclusion". Code and amount are both Sempre, and a
// register holds one pair, so two exclusions take two registers.
inline constexpr TDescritorCampo kCamposQV500[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_500_."),
    texto(2, "COD_DIEF_DIME", 1, 1, Sempre, dominio(9),
        "Código Exclusões DIEF/DIME - SC:|1 - Prestações de Serviços Sujeitas ao ISS|2 - 25% Transferências "
        "efetuadas a preços de venda a varejo|3 - IPI Aquisição e/ou saídas matérias-primas e mercadorias|4 - "
        "Parcela ICMS paga na fonte."),
    decimal(3, "VL_DIEF_DIME", 2, 3, 12, Sempre, "Valor."),
};

// IND_TIT is exactly two characters, leading zero included: a cheque is 01, and a bare 1 is too
// short. Code 99 calls for a description, which goes in DESC_TIT; that row is Opcional because
// codes 00 to 03 explain themselves. VL_TIT is the total; the split into instalments is in the
// QV610 children.
inline constexpr TDescritorCampo kCamposQV600[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_600_."),
    texto(2, "IND_EMIT", 1, 1, Sempre, dominio(1),
        "Indicador do emitente do título:|0- Emissão própria.|1- Terceiros."),
    texto(3, "IND_TIT", 2, 2, Sempre, dominio(8),
        "Indicador do tipo de título de crédito:|00- Duplicata|01- Cheque|02- Promissória|03- Recibo|99- Outros "
        "(descrever)."),
    texto(4, "DESC_TIT", 1, 50, Opcional, "Descrição complementar do título de crédito."),
    texto(5, "NUM_TIT", 1, 20, Sempre, "Número ou código identificador do título de crédito."),
    inteiro(6, "QTD_PARC", 1, 2, Sempre, "Quantidade de parcelas a receber/pagar."),
    decimal(7, "VL_TIT", 2, 3, 12, Sempre, "Valor total dos títulos de créditos."),
};

// Describes one instalment of the parent QV600, so a QTD_PARC of 3 goes with three of these.
// NUM_PARC has the same two-digit width as QTD_PARC, which puts the limit at 99 for both; widen
// them together.
inline constexpr TDescritorCampo kCamposQV610[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_610_."),
    inteiro(2, "NUM_PARC", 1, 2, Sempre, "Número da parcela a receber/pagar."),
    data(3, "DT_VCTO", 8, 8, Sempre, "Data de vencimento da parcela."),
    decimal(4, "VL_PARC", 2, 3, 10, Sempre, "Valor da parcela a receber/pagar."),
};

// REG is Sempre while the amount is NaEntrada, so the two rows do not follow the same condition.
inline constexpr TDescritorCampo kCamposQV700[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_700_."),
    decimal(2, "VLR_ICMS_INCID_NAO_CRED", 2, 4, 12, NaEntrada,
        "Valor de ICMS Incidente Não Creditado - valor relativo ao ICMS não creditado, abatido da base de PIS/COFINS."),
};

// Holds the payment itself; the taxes withheld from it go in QV810 children, one for each kind of
// retention. Fields are looked up by their name string, so a call to posicao must spell ISNCR_SCP
// exactly as it stands here.
inline constexpr TDescritorCampo kCamposQV800[] = {
    texto(1, "REG", 8, 8, NaEntrada, "Texto fixo contendo _QV_800_."),
    referencia(2, "COD_PART", 1, 60, NaEntrada, "0150",
        "Código do participante emitente do documento | Validação: o valor informado deve existir no campo COD_PART "
        "do registro 0150."),
    inteiro(3, "TIP_DOC", 1, 1, NaEntrada, dominio(93),
        "Tipo documento:|0 - Fatura|1 - Duplicata|2 - Recibo|3 - Contrato|4 - Nota Fiscal|5 - Outros."),
    texto(4, "NUM_DOC", 1, 9, Opcional, "Número documento."),
    data(5, "DT_FAT_GER", 8, 8, NaEntrada, "Data do fato gerador."),
    inteiro(6, "COD_NAT", 5, 5, NaEntrada, "Código da natureza."),
    decimal(7, "VL_REND_PAG", 2, 4, 12, NaEntrada, "Valor pago."),
    inteiro(8, "ORI_DECIS_JUDIC", 1, 1, Opcional, dominio(1), "Oriundo decisão judicial:|0 - Não|1 - Sim."),
    cnpj(9, "ISNCR_SCP", 14, 14, Opcional, "Inscrição SCP (CNPJ)."),
    inteiro(10, "COD_CDC", 1, 8, Opcional, "Conta débido contábil."),
    inteiro(11, "COD_CCC", 1, 8, Opcional, "Conta crédito contábil."),
    texto(12, "HIS_CONT", 1, 49, Opcional, "Histórico contábil."),
    texto(13, "OBS", 1, 200, Opcional, "Observações."),
};

// TIP_RET has the same name as in QV300 but not the same codes. 3, 4 and 5 agree (CSLL, COFINS,
// PIS), yet 1 is IR here and INSS there, and 2 is the combined CSLL/COFINS/PIS here and ISS there.
// Never copy a code from one register to the other without translating it.
inline constexpr TDescritorCampo kCamposQV810[] = {
    texto(1, "REG", 8, 8, Sempre, "Texto fixo contendo _QV_810_."),
    texto(2, "TIP_RET", 1, 1, NaEntrada, dominio(98),
        "Tipo documento:|1 - IR|2 - Agregado (CSLL, COFINS e PIS/PASEP)|3 - CSLL|4 - COFINS|5 - PIS/PASEP."),
    decimal(3, "BC_RET", 2, 4, 12, NaEntrada, "Base de cálculo."),
    decimal(4, "ALIQ_RET", 2, 4, 6, NaEntrada, "Alíquota."),
    decimal(5, "VL_RET", 2, 4, 12, NaEntrada, "Valor."),
    inteiro(6, "COD_CCC", 1, 8, Opcional, "Conta crédito contábil."),
    inteiro(7, "COD_REC", 1, 6, Opcional, "Código recolhimento (obrigatório quando TIP_RET for 1 - IR)."),
};

// The inner braces give the register's name, its level (2), its block ("0"), its parent ("0000")
// and, before the description, the number of standard fields. That count is 0 here and matches the
// empty first table; the rows go in the second table, which is for extension fields. The name is
// QV100, while the REG text in the file is the eight characters _QV_100_, hence the 8, 8 in the
// REG row.
inline constexpr TLeiauteRegistro kLeiauteQV100{
    {"QV100", 0, 2, "0", "0000", 0, "Desmembramento contábil(Exclusivo QV)."},
    {}, kCamposQV100};
// The layout is a template argument, so it must be a compile-time constant, and each register gets
// a base class of its own. The class adds only the inherited constructors; its fields and checks
// follow from the layout and the base classes.
class TSpedQV100 : public TRegistroLeiaute<kLeiauteQV100> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

inline constexpr TLeiauteRegistro kLeiauteQV200{
    {"QV200", 0, 2, "0", "0000", 0, "Desmembramento dos valores do simples nacional(Exclusivo QV)."},
    {}, kCamposQV200};
class TSpedQV200 : public TRegistroLeiaute<kLeiauteQV200> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Level 3 with parent QV200: the detail belongs to the QV200 split before it. Level and parent go
// together, so moving a register means changing both.
inline constexpr TLeiauteRegistro kLeiauteQV210{
    {"QV210", 0, 3, "0", "QV200", 0, "Detalhamento dos valores do simples nacional(Exclusivo QV)."},
    {}, kCamposQV210};
class TSpedQV210 : public TRegistroLeiaute<kLeiauteQV210> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

inline constexpr TLeiauteRegistro kLeiauteQV300{
    {"QV300", 0, 2, "0", "0000", 0, "Retenções (Exclusivo QV)."},
    {}, kCamposQV300};
class TSpedQV300 : public TRegistroLeiaute<kLeiauteQV300> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Sits directly under 0000, so the rates are not attached to any one document.
inline constexpr TLeiauteRegistro kLeiauteQV400{
    {"QV400", 0, 2, "0", "0000", 0, "Detalhamento alíquotas IRPJ/CSLL (Exclusivo QV)."},
    {}, kCamposQV400};
class TSpedQV400 : public TRegistroLeiaute<kLeiauteQV400> {
 public:
  // Computed from the field name at compile time, so inserting a row above does not leave a stale
  // index. The plain position is enough because this register has no standard fields; A100 has
  // both kinds and must add kPrimeiraPosicaoExtra for its extension fields.
  static constexpr int32_t kVL_BC_IRPJ = posicao(kCamposQV400, "VL_BC_IRPJ");
  // Validar uses this position twice: paired with kVL_BC_IRPJ, then against the list 0, 1.6, 8,
  // 16, 32. A rate of 8 passes the list, 12 does not.
  static constexpr int32_t kALIQ_IRPJ = posicao(kCamposQV400, "ALIQ_IRPJ");
  static constexpr int32_t kVL_BC_CSLL = posicao(kCamposQV400, "VL_BC_CSLL");
  // Its list is shorter than the IRPJ one: 0, 12, 32. So 12 is valid here and wrong for IRPJ,
  // while 8 and 16 are the reverse; the two positions must not be swapped.
  static constexpr int32_t kALIQ_CSLL = posicao(kCamposQV400, "ALIQ_CSLL");

  using TRegistroLeiaute::TRegistroLeiaute;

  // Each base goes with its rate, and each rate is one of the allowed ones.
  void Validar(TListaMensagens& mensagens) override;

 protected:
  // The rate at a position must lie within the tolerance of one of the values.
  void ValidarAliquotaLista(TListaMensagens& mensagens, int32_t indice, std::initializer_list<double> permitidas,
                            const std::string& complemento);
};

inline constexpr TLeiauteRegistro kLeiauteQV500{
    {"QV500", 0, 2, "0", "0000", 0, "Exclusão DIEF/DIME - SC (Exclusivo QV)."},
    {}, kCamposQV500};
class TSpedQV500 : public TRegistroLeiaute<kLeiauteQV500> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

inline constexpr TLeiauteRegistro kLeiauteQV600{
    {"QV600", 0, 2, "0", "0000", 0, "FATURAMENTO (Exclusivo QV)"},
    {}, kCamposQV600};
class TSpedQV600 : public TRegistroLeiaute<kLeiauteQV600> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

// Child of QV600, one level below it, so an instalment has no meaning without its invoice
// register.
inline constexpr TLeiauteRegistro kLeiauteQV610{
    {"QV610", 0, 3, "0", "QV600", 0, "VENCIMENTO DA FATURA (Exclusivo QV)."},
    {}, kCamposQV610};
class TSpedQV610 : public TRegistroLeiaute<kLeiauteQV610> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

inline constexpr TLeiauteRegistro kLeiauteQV700{
    {"QV700", 0, 2, "0", "0000", 0, "OUTROS VALORES (Exclusivo QV)"},
    {}, kCamposQV700};
class TSpedQV700 : public TRegistroLeiaute<kLeiauteQV700> {
 public:
  using TRegistroLeiaute::TRegistroLeiaute;
};

inline constexpr TLeiauteRegistro kLeiauteQV800{{"QV800", 0, 2, "0", "0000", 0, ""}, {}, kCamposQV800};
class TSpedQV800 : public TRegistroLeiaute<kLeiauteQV800> {
 public:
  static constexpr int32_t kCOD_PART = posicao(kCamposQV800, "COD_PART");

  using TRegistroLeiaute::TRegistroLeiaute;
};

// Child of QV800: the retention refers to the payment in its parent, and several kinds of
// retention can hang under one payment.
inline constexpr TLeiauteRegistro kLeiauteQV810{{"QV810", 0, 3, "0", "QV800", 0, ""}, {}, kCamposQV810};
class TSpedQV810 : public TRegistroLeiaute<kLeiauteQV810> {
 public:
  static constexpr int32_t kBC_RET = posicao(kCamposQV810, "BC_RET");
  // Used twice in the one ValidarCalculo call: as the position of the rate field and, through
  // GetCampo, to read the rate itself. Base and result are passed by position only. With a base of
  // 1000,00 and a rate of 1,5 percent, the amount expected in VL_RET is 15,00.
  static constexpr int32_t kALIQ_RET = posicao(kCamposQV810, "ALIQ_RET");
  static constexpr int32_t kVL_RET = posicao(kCamposQV810, "VL_RET");

  using TRegistroLeiaute::TRegistroLeiaute;

  // The retained value must close with base x rate.
  void Validar(TListaMensagens& mensagens) override;
};
