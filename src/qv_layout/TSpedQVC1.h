// The family's block C invoice registers: C100 with its booking extension and
// cross-field rules, the interstate sharing totals C101, and the registers
// under an invoice (C110 to C197), each one level higher than in the EFD
// layout because the import file has no block-opening registers.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TIcmsC1.h"
#include "LeiauteSpedQV1.h"
#include "TReg1.h"

// Layouts, in field order.

// The advance-payment code and the other-ICMS amount share this description.
inline constexpr char kDescricaoAntecipacaoSt[] =
    "Código de antecipação do ICMS substituto:0 - Substituição Tributária informada pelo substituto ou "
    "pelo substituído|1 - Pagamento de substituição efetuada pelo destinatário quando não efetuada ou "
    "efetuada a menor pelo substituto|2 - Antecipação tributária efetuada pelo destinatário apenas com "
    "complementação do diferencial de alíquota.|3 - Antecipação tributária com Margem de Valor Agregado, "
    "efetuada pelo destinatário sem encerrar a fase de tributação.|4 - Antecipação tributária com Margem "
    "de Valor Agregado, efetuada pelo destinatário encerrando a fase de tributação.|5 - Substituição "
    "tributária interna motivada por regime especial de tributação.|6 - ICMS pago na importação.";
// Extension fields are numbered from 1000, apart from the standard ones, and stand in the order in
// which they follow them on the line. The position constants of TSpedQVC100 are looked up in this
// table by name, so moving a row moves its constant, but renaming one means changing the constant
// and the list in CampoPermitidoCancelado as well. Rows with equal code sets share a domain
// number, such as 10 for the codes 0 to 2, so a domain cannot be changed for one row alone.
inline constexpr TDescritorCampo kExtrasC100[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    inteiro(1001, "HIST_IDE", 1, 4, Sempre, "Histórico Identificador."),
    inteiro(1002, "COD_CCD", 4, 5, Opcional, "Código do centro de custos débito."),
    inteiro(1003, "COD_CCC", 4, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1005, "CFOP_DOC", 4, 4, Opcional, "Código Fiscal de Operação e Prestação do Documento."),
    texto(1006, "TIP_FAT", 1, 1, Sempre, dominio(12), "Tipo da fatura:|1 - A vista|2 - A prazo|3 - Sem pagamento."),
    texto(1007, "OBS", 1, 25, Opcional, "Observações."),
    texto(1008, "SAI_EMP_EXP", 1, 1, NaSaida, dominio(66),
        "Saída p/Empresa Exportadora:|0 - Para saídas normais.|1 - Para saídas com destino a exportação, que passem "
        "antes por empresa comercial exportadora. Tal indicação tem o objetivo de controlar os estornos de crédito "
        "do Ativo Permanente.|2 - Para saídas com valor no campo Isentas/NT, mas que deve ser acumulado como "
        "tributadas para fins do estorno/crédito proporcional.|3 - Para saídas que não devem ser acumuladas para "
        "fins de estorno/crédito proporcional."),
    decimal(1009, "VL_FUNR", 2, 3, 9, Opcional, "Valor Funrural."),
    decimal(1010, "VL_BC_ICMS_ST_RET", 2, 3, 9, Opcional, "Valor da base de cálculo de ICMS substituto retido."),
    decimal(1011, "VL_ICMS_ST_RET", 2, 3, 9, Opcional, "Valor ICMS substituto retido."),
    texto(1012, "COD_ANT_ICMS_ST", 1, 1, NaEntrada, dominio(67), kDescricaoAntecipacaoSt),
    texto(1013, "TIP_ICMS_ST_RET", 1, 1, NaEntrada, dominio(10),
        "Tipo ICMS substituto retido:|0 - Petróleo e Derivados|1 - Energia Elétrica|2 - Outros Produtos."),
    decimal(1014, "VL_OUT_ICMS", 2, 3, 12, Opcional, kDescricaoAntecipacaoSt),
    decimal(1015, "VL_ISENT_ICMS", 2, 3, 12, Opcional, "Valor de isentas de ICMS."),
    decimal(1016, "VL_BC_DIF_ALIQ_ICMS", 2, 3, 12, Opcional,
        "Valor da base de cálculo com diferencial de alíquota ICMS."),
    decimal(1017, "ALIQ_DIF_ICMS", 2, 3, 6, Opcional, "Alíquota do diferencial de alíquota ICMS."),
    decimal(1018, "VL_DIF_ALIQ_ICMS", 2, 3, 9, Opcional, "Valor do diferencial de alíquota ICMS."),
    texto(1019, "CTA_GRAF", 1, 1, NaEntrada, dominio(68),
        "Conta Gráfica - Tipo diferença de alíquota ICMS:|0 - Débito incluído em conta gráfica, e não creditado|1 - "
        "Valor apurado extra conta gráfica e não creditado|2 - Débito incluído em conta gráfica, e creditado|3 - "
        "Valor apurado extra conta gráfica e creditado."),
    texto(1020, "TIP_LCTO", 1, 1, NaEntrada, dominio(68),
        "Tipo lançamento:|0 - Para entradas de compras de imobilizado e ou material de uso e consumo|1 - Para outras "
        "entradas que ensejam cálculo de diferença de alíquota|2 - Para entradas de compras de imobilizado|3 - Para "
        "entradas de material de uso e consumo."),
    texto(1021, "APUR", 1, 1, NaEntrada, dominio(10),
        "Apuração:|0 - Vencimento no último dia do mês|1 - Apuração Decendial c/vencimento no décimo dia subsequente "
        "ao decêndio|2 - Vencimento no décimo dia do segundo mês subsequente."),
    decimal(1022, "VL_BC_ICMS_DCIP", 2, 3, 12, Opcional, "Valor da base de ICMS DCIP (SC)."),
    decimal(1023, "ALIQ_ICMS_DCIP", 2, 3, 4, Opcional, "Valor da base de ICMS DCIP (SC)."),
    texto(1024, "TIP_LCTO_ICMS_ST", 1, 1, NaEntrada, dominio(1),
        "Tipo lançamento ICMS Substituto:|0 - Substituição Tributária Normal|1 - Valor a ser recolhido por "
        "Substituído Solidário quando a retenção não foi efetuada pelo remetente."),
    texto(1025, "TIP_APU_ICMS_ST", 1, 1, NaEntrada, dominio(10),
        "Tipo apuração ICMS Substituto:|0 - Vencimento no último dia do mês|1 - Apuração mensal com o mesmo "
        "vencimento indicado para apuração de ICMS Substituto|2 - Apuração por documento."),
    texto(1026, "OPR_ICMS_ST", 1, 1, NaSaida, dominio(1),
        "Operação ICMS Substituto:|0 - Combustíveis de lubrificantes|1 - Leasing de veículos ou faturamento direto."),
    decimal(1027, "APR_CRED_ATIV_IMOB", 2, 3, 9, Opcional, "Apropriação crédito ativo imobilizado."),
    decimal(1028, "REC_ST", 2, 3, 9, Opcional, "Ressarcimento de substituição tributária."),
    decimal(1029, "TRANS_CRED", 2, 3, 9, Opcional, "Transferência de crédito."),
    decimal(1030, "COMPL_VL_NF_ICMS", 2, 3, 9, Opcional, "Complemento valor NF/ICMS."),
    decimal(1031, "VL_SERV_NT", 2, 3, 9, Opcional, "Valor serviço não tributado."),
    uf(1032, "SIG_EST_DEST", Opcional, "Sigla Estado destinatário."),
    texto(1033, "MUN_ORIG", 1, 25, Opcional, "Município de Origem."),
    texto(1034, "EXCL_DOC", 1, 1, Opcional, dominio(1), "Excluir Documento:|0 - Não|1 - Sim."),
    decimal(1035, "DEVOLUCAO_IPI", 2, 3, 12, Opcional, "Devolução IPI."),
};

// C101 has no class in the EFD layout to extend, so all its fields are declared here, numbered
// from 1 and not from 1000. The three amounts are required on each line.
inline constexpr TDescritorCampo kCamposC101[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo C101."),
    decimal(2, "VL_FCP_UF_DEST", 2, 3, 15, Sempre,
        "Valor total relativo ao Fundo de Combate à Pobreza (FCP) da UF de destino."),
    decimal(3, "VL_ICMS_UF_DEST", 2, 3, 15, Sempre, "Valor total do ICMS Interestadual para a UF de destino."),
    decimal(4, "VL_ICMS_UF_REM", 2, 3, 15, Sempre, "Valor total do ICMS Interestadual para a UF do remetente."),
};

// The identifier is required on entries only, unlike the one of C100, which is always required.
// The service and PIS/COFINS fields are optional, so a plain goods import can leave them out.
inline constexpr TDescritorCampo kExtrasC120[] = {
    texto(1000, "IDE_QV", 9, 9, NaEntrada, "Identificador do Formato SPED QV."),
    decimal(1001, "VLR_TOT_SERV", 2, 3, 12, Opcional, "Valor total serviço."),
    decimal(1002, "VLR_BC_PIS_COFINS", 2, 3, 12, Opcional, "Valor base cálculo PIS/COFINS."),
    data(1003, "DT_PGTO_PIS_COFINS", 8, 8, Opcional, "Data pagamento PIS/COFINS."),
    texto(1004, "LOC_EXEC_SERV", 1, 1, Opcional,
        "Local execução Serviço:|0 - Executado no país|1 - Executado no Exterior cujo resultado se verifique no país."),
};

// Here the identifier goes with outgoing documents, the reverse of C120. The note allows 40
// characters, more than the 25 of OBS in C100, so a text that fits here may not fit in the header.
inline constexpr TDescritorCampo kExtrasC160[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "VIA_TRANS", 1, 13, Opcional, "Via de transporte."),
    texto(1002, "ESP_VOL", 1, 8, Opcional, "Espécie de volume."),
    texto(1003, "OBS", 1, 40, Opcional, "Observação."),
};

// ENQ_PIS_COFINS uses domain 71 here, while the item registers of TSpedQVC3.h use domain 96 for a
// field of the same name; the two are not interchangeable. The product type jumps from 4 to 99 for
// "does not apply", which is why it is one or two digits long.
inline constexpr TDescritorCampo kExtrasC170[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador do Formato SPED QV."),
    inteiro(1001, "ENQ_PIS_COFINS", 2, 2, Sempre, dominio(71),
        "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."),
    texto(1002, "ECF_MOD_DOC", 1, 2, Opcional, "Modelo do documento para ECF (Empresas não SPED)."),
    inteiro(1003, "CST_PREP", 2, 2, Opcional,
        "CST Preponderante em operações/prestações internas com o produto conforme Convênio ICMS 69/02."),
    inteiro(1004, "TIP_PROD_PIS_COFINS", 1, 2, Sempre, dominio(97),
        "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 "
        "- Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"),
    decimal(1005, "VLR_ICMS_INCID_NAO_CRED", 2, 4, 12, Opcional,
        "Valor de ICMS Incidente Não Creditado - valor relativo ao ICMS não creditado, abatido da base de PIS/COFINS."),
};

// All the DIFAL figures are optional in the layout, so an adjustment without them is accepted. The
// link between them is made in TSpedQVC197::Validar, which limits the FCP rate and tests the
// interstate rate once a destination base is given.
inline constexpr TDescritorCampo kExtrasC197[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador do Formato SPED QV."),
    decimal(1001, "VL_BC_ICMS_DEST", 2, 3, 12, Opcional, "Base do ICMS UF Destino(DIFAL)."),
    decimal(1002, "ALIQ_ICMS_FCP", 2, 4, 5, Opcional, "Percentual do ICMS FCP(DIFAL)."),
    decimal(1003, "ALIQ_INT_DEST", 2, 4, 5, Opcional, "Alíquota interna da UF destino(DIFAL)."),
    decimal(1004, "ALIQ_INTEREST", 2, 4, 5, Opcional, "Alíquota interestadual das UF(DIFAL)."),
    decimal(1005, "VL_FCP_DEST", 2, 3, 12, Opcional, "Valor FCP Destino(DIFAL)."),
    decimal(1006, "VL_ICMS_DEST", 2, 3, 12, Opcional, "Valor ICMS UF Destino(DIFAL)."),
    decimal(1007, "VL_ICMS_REM", 2, 3, 12, Opcional, "Valor ICMS UF Remetente(DIFAL)."),
    decimal(1008, "VL_CRED_ICMS_SIMPL_NAC", 2, 3, 12, Opcional, "Valor Crédito ICMS Simples Nacional."),
};

// Built at compile time from the EFD layout, with the level and parent replaced and the extension
// fields added. The parent has to be replaced along with the level because the import file has no
// block-opening register for the invoice to hang from. The table it takes must be declared above
// it.
inline constexpr TLeiauteRegistro kLeiauteQVC100 = estender(TIcmsC100::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasC100);
// Invoice header carrying the booking data: history, cost centres, CFOPs,
// ICMS-ST, rate-difference and DCIP figures.
class TSpedQVC100 : public TIcmsC100 {
 public:
  // Hides the constant of the same name in TIcmsC100, so the plain kLeiaute in the constructor
  // means the extended layout. Without this line the constructor would pass the EFD layout, which
  // has no extension fields for the positions below.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVC100;
  // VL_DOC is a standard field, so its position comes from the base table without an offset.
  // ValidarBaseDcip compares the DCIP base with it.
  static constexpr int32_t kVL_DOC = posicao(kCamposC100, "VL_DOC");
  // Extension fields are reached by adding their place in kExtrasC100 to the first position after
  // the standard ones. Leaving out the offset would address a standard field instead. The name is
  // resolved at compile time and must match the table.
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "HIST_IDE");
  static constexpr int32_t kCFOP = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "CFOP");
  // Read by ValidarCfopDocumentoDcip as a number, where 0 means not given. It is a separate field
  // from CFOP, which holds the main operation code and is always required.
  static constexpr int32_t kCFOP_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "CFOP_DOC");
  // Checked in Validar together with the retained ICMS-ST amount that follows: a base without its
  // amount, or the reverse, is not a complete pair.
  static constexpr int32_t kVL_BC_ICMS_ST_RET = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "VL_BC_ICMS_ST_RET");
  static constexpr int32_t kVL_ICMS_ST_RET = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "VL_ICMS_ST_RET");
  // First of the three rate-difference fields that Validar passes to one Concomitancia call; base,
  // rate and amount belong together.
  static constexpr int32_t kVL_BC_DIF_ALIQ_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "VL_BC_DIF_ALIQ_ICMS");
  static constexpr int32_t kALIQ_DIF_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "ALIQ_DIF_ICMS");
  static constexpr int32_t kVL_DIF_ALIQ_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "VL_DIF_ALIQ_ICMS");
  // CTA_GRAF, TIP_LCTO and APUR are tied to each other by the entry-only rules. For example,
  // CTA_GRAF '0' demands APUR '0', and TIP_LCTO '1' demands CTA_GRAF '1'.
  static constexpr int32_t kCTA_GRAF = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "CTA_GRAF");
  static constexpr int32_t kTIP_LCTO = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "TIP_LCTO");
  static constexpr int32_t kAPUR = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "APUR");
  // Takes part in three checks: it pairs with the DCIP rate, calls for a CFOP_DOC and may not
  // exceed the document total.
  static constexpr int32_t kVL_BC_ICMS_DCIP = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "VL_BC_ICMS_DCIP");
  static constexpr int32_t kALIQ_ICMS_DCIP = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "ALIQ_ICMS_DCIP");
  static constexpr int32_t kEXCL_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "EXCL_DOC");
  static constexpr int32_t kDEVOLUCAO_IPI = kPrimeiraPosicaoExtra + posicao(kExtrasC100, "DEVOLUCAO_IPI");

  // The 0150 list is handed to the base class as the only reference list of this register; the
  // class itself keeps no pointer to it.
  TSpedQVC100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);

  // A cancelled document may also keep its dates, participant and booking
  // data; only EXCL_DOC and DEVOLUCAO_IPI stay forbidden among the extension.
  bool CampoPermitidoCancelado(const std::string& nome) override;
  // Adds the pairs, the triple and the rules below to the checks of TIcmsC100.
  void Validar(TListaMensagens& mensagens) override;

 protected:
  // Optional in the layout, CFOP_DOC becomes necessary through this rule as soon as a DCIP base is
  // given.
  void ValidarCfopDocumentoDcip(TListaMensagens& mensagens);
  // The only rule here that marks two fields, since it compares an extension field with a standard
  // one.
  void ValidarBaseDcip(TListaMensagens& mensagens);
  // The three entry-only rules of the rate-difference booking.
  void ValidarContaGrafica(TListaMensagens& mensagens);
  // Ties APUR to TIP_LCTO. Unlike ValidarContaGrafica, it makes no exception for document models.
  void ValidarApuracaoLancamento(TListaMensagens& mensagens);
  // Ties APUR to CTA_GRAF, also for every document model. Other CTA_GRAF values put no limit on
  // APUR here.
  void ValidarApuracaoContaGrafica(TListaMensagens& mensagens);
};

// Written out in full because there is no EFD layout to pass to estender. The parent is named
// directly as C100, and the empty last member means that there are no extension fields.
inline constexpr TLeiauteRegistro kLeiauteQVC101{
    {"C101", 0, 3, "C", "C100", 4, "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A CONSUMIDOR FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 55)"},
    kCamposC101, {}};
// Interstate ICMS sharing totals of an NF-e to a final consumer (no EFD class).
class TSpedQVC101 : public TRegistroLeiaute<kLeiauteQVC101> {
 public:
  // Passed to SetTipoRegistro in the constructor.
  static constexpr int32_t kTipoComplemento = 3;
  // Takes no reference lists, as none of the fields of C101 points to another register.
  TSpedQVC101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

// Only the level changes here: the fields stay those of the EFD layout. The same pattern serves
// the other registers without booking data.
inline constexpr TLeiauteRegistro kLeiauteQVC110 = estender(TIcmsC110::kLeiaute, kNivelFilho);
// The constructors are inherited from TRegistroEstendido, which gets the EFD class and the new
// layout as template arguments, so no code is needed in the .cpp file.
class TSpedQVC110 : public TRegistroEstendido<TIcmsC110, kLeiauteQVC110> { public: using TRegistroEstendido::TRegistroEstendido; };

// C111 to C115 sit one level below C110, so they take the grandchild level while C110 takes the
// child level. The levels must move together, or the nesting under the invoice would no longer
// hold.
inline constexpr TLeiauteRegistro kLeiauteQVC111 = estender(TIcmsC111::kLeiaute, kNivelNeto);
class TSpedQVC111 : public TRegistroEstendido<TIcmsC111, kLeiauteQVC111> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC112 = estender(TIcmsC112::kLeiaute, kNivelNeto);
class TSpedQVC112 : public TRegistroEstendido<TIcmsC112, kLeiauteQVC112> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC113 = estender(TIcmsC113::kLeiaute, kNivelNeto);
class TSpedQVC113 : public TRegistroEstendido<TIcmsC113, kLeiauteQVC113> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC114 = estender(TIcmsC114::kLeiaute, kNivelNeto);
class TSpedQVC114 : public TRegistroEstendido<TIcmsC114, kLeiauteQVC114> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC115 = estender(TIcmsC115::kLeiaute, kNivelNeto);
class TSpedQVC115 : public TRegistroEstendido<TIcmsC115, kLeiauteQVC115> { public: using TRegistroEstendido::TRegistroEstendido; };

// nullptr stands where the C100 layout gives a new parent. It has to be written out because the
// extension fields come after it in the argument list.
inline constexpr TLeiauteRegistro kLeiauteQVC120 = estender(TIcmsC120::kLeiaute, kNivelFilho, nullptr, kExtrasC120);
// Import complement with the service and PIS/COFINS data of the booking.
class TSpedQVC120 : public TRegistroEstendido<TIcmsC120, kLeiauteQVC120> { public: using TRegistroEstendido::TRegistroEstendido; };

// Sits directly under the invoice like C120, and differs from C165 in bringing extension fields.
inline constexpr TLeiauteRegistro kLeiauteQVC160 = estender(TIcmsC160::kLeiaute, kNivelFilho, nullptr, kExtrasC160);
// Transported volumes with the carrier's route, kind of volume and a note.
class TSpedQVC160 : public TRegistroEstendido<TIcmsC160, kLeiauteQVC160> { public: using TRegistroEstendido::TRegistroEstendido; };

// No extension fields, so the parent argument can be left out as well.
inline constexpr TLeiauteRegistro kLeiauteQVC165 = estender(TIcmsC165::kLeiaute, kNivelFilho);
class TSpedQVC165 : public TRegistroEstendido<TIcmsC165, kLeiauteQVC165> { public: using TRegistroEstendido::TRegistroEstendido; };

// The parent of the following C171 to C179, which are therefore declared one level deeper.
// Changing the level here means changing theirs.
inline constexpr TLeiauteRegistro kLeiauteQVC170 = estender(TIcmsC170::kLeiaute, kNivelFilho, nullptr, kExtrasC170);
// Document item with the PIS/COFINS classification of the booking and the
// pair, triple and equality rules of its tax fields.
class TSpedQVC170 : public TIcmsC170 {
 public:
  // Makes the constructor pass the layout with the extension. The class is written out instead of
  // using TRegistroEstendido because it has a Validar of its own.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVC170;
  // These four are standard fields and need no offset. The other positions that Validar uses, such
  // as kVL_BC_ICMS and kALIQ_IPI, are inherited from TIcmsC170.
  static constexpr int32_t kVL_BC_ICMS_ST = posicao(kCamposC170, "VL_BC_ICMS_ST");
  static constexpr int32_t kALIQ_ST = posicao(kCamposC170, "ALIQ_ST");
  // Compared with kCST_COFINS in Validar, which asks for the same situation in both.
  static constexpr int32_t kCST_PIS = posicao(kCamposC170, "CST_PIS");
  static constexpr int32_t kCST_COFINS = posicao(kCamposC170, "CST_COFINS");
  // The tax situation whose base and rate need not come together.
  static constexpr int32_t kCstSemParBaseAliquota = 53;

  // The three lists reach the base class in the order 0200, 0190, 0400. They have the same type,
  // so the compiler does not notice if two are swapped.
  TSpedQVC170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
              TStringList* referencias0190, TStringList* referencias0400);
  // Keeps the checks of TIcmsC170, in contrast to TSpedQVC197, which goes straight to TReg.
  void Validar(TListaMensagens& mensagens) override;
};

// Details of an item: a grandchild of the invoice below C170, with the fields of the EFD layout
// unchanged.
inline constexpr TLeiauteRegistro kLeiauteQVC171 = estender(TIcmsC171::kLeiaute, kNivelNeto);
class TSpedQVC171 : public TRegistroEstendido<TIcmsC171, kLeiauteQVC171> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC173 = estender(TIcmsC173::kLeiaute, kNivelNeto);
class TSpedQVC173 : public TRegistroEstendido<TIcmsC173, kLeiauteQVC173> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC174 = estender(TIcmsC174::kLeiaute, kNivelNeto);
class TSpedQVC174 : public TRegistroEstendido<TIcmsC174, kLeiauteQVC174> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC175 = estender(TIcmsC175::kLeiaute, kNivelNeto);
class TSpedQVC175 : public TRegistroEstendido<TIcmsC175, kLeiauteQVC175> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC176 = estender(TIcmsC176::kLeiaute, kNivelNeto);
class TSpedQVC176 : public TRegistroEstendido<TIcmsC176, kLeiauteQVC176> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC177 = estender(TIcmsC177::kLeiaute, kNivelNeto);
class TSpedQVC177 : public TRegistroEstendido<TIcmsC177, kLeiauteQVC177> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC178 = estender(TIcmsC178::kLeiaute, kNivelNeto);
class TSpedQVC178 : public TRegistroEstendido<TIcmsC178, kLeiauteQVC178> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC179 = estender(TIcmsC179::kLeiaute, kNivelNeto);
class TSpedQVC179 : public TRegistroEstendido<TIcmsC179, kLeiauteQVC179> { public: using TRegistroEstendido::TRegistroEstendido; };

// Starts a second branch under the invoice. It stands at the level of C170, and C197 hangs one
// level below it.
inline constexpr TLeiauteRegistro kLeiauteQVC195 = estender(TIcmsC195::kLeiaute, kNivelFilho);
class TSpedQVC195 : public TRegistroEstendido<TIcmsC195, kLeiauteQVC195> { public: using TRegistroEstendido::TRegistroEstendido; };

// The only grandchild register of the invoice with extension fields, which hold the DIFAL figures.
inline constexpr TLeiauteRegistro kLeiauteQVC197 = estender(TIcmsC197::kLeiaute, kNivelNeto, nullptr, kExtrasC197);
// ICMS adjustment with the DIFAL figures of the booking.
class TSpedQVC197 : public TIcmsC197 {
 public:
  // Needed so that the constructor builds the register with the DIFAL fields, on which Validar
  // depends.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVC197;
  // Acts as the switch for the interstate rate check: only a base that reaches the tolerance makes
  // Validar look at ALIQ_INTEREST.
  static constexpr int32_t kVL_BC_ICMS_DEST = kPrimeiraPosicaoExtra + posicao(kExtrasC197, "VL_BC_ICMS_DEST");
  // Checked on its own against kAliquotaFcpMaxima, whether or not there is a destination base.
  static constexpr int32_t kALIQ_ICMS_FCP = kPrimeiraPosicaoExtra + posicao(kExtrasC197, "ALIQ_ICMS_FCP");
  // Accepted values are 4, 7 and 12 percent, held as a list in Validar. A new legal rate has to be
  // added there, and to the message text too.
  static constexpr int32_t kALIQ_INTEREST = kPrimeiraPosicaoExtra + posicao(kExtrasC197, "ALIQ_INTEREST");
  // The highest FCP rate, in percent.
  static constexpr double kAliquotaFcpMaxima = 2.0;

  // The 0200 list serves the item code, the field whose absence Validar reports as a warning.
  TSpedQVC197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
  // Produces both warnings and errors: a missing item code warns, while a rate outside its limits
  // is an error and marks its field.
  void Validar(TListaMensagens& mensagens) override;
};
