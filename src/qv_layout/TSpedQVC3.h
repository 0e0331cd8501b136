// The family's block C registers after the invoices: consumer sales summaries,
// cash-register reductions and utility bills, declared one level higher than
// in the EFD layout (no block-opening register) and with the family's
// booking fields after the standard ones.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsC3.h"
#include "LeiauteSpedQV1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kExtrasC300[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "OBS", 1, 24, Opcional, "Observações."),
};

// The fields of C300 with TIP_FAT put in before the note, so OBS is number 1006 here and 1005
// there. Code that addresses these fields must use the table of its own register.
inline constexpr TDescritorCampo kExtrasC350[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "TIP_FAT", 1, 1, NaSaida, dominio(12), "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."),
    texto(1006, "OBS", 1, 24, Opcional, "Observações."),
};

// Brings the tax situation and the ICMS base, rate and amount of the item, which
// TSpedQVC370::Validar reads through the positions below. The three amounts are optional in the
// layout, so whether they fit the situation is left to ValidarCST.
inline constexpr TDescritorCampo kExtrasC370[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    inteiro(1001, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1002, "CST_ICMS", 1, 3, NaSaida,
        "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    decimal(1003, "VL_BC_ICMS", 2, 3, 12, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(1004, "ALIQ_ICMS", 2, 3, 4, Opcional, "Alíquota do ICMS."),
    decimal(1005, "VL_ICMS", 2, 3, 12, Opcional, "Valor do ICMS debitado."),
    inteiro(1006, "ENQ_PIS_COFINS", 2, 2, NaSaida, dominio(96),
        "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."),
    texto(1007, "COD_CTA", 1, 7, Opcional, "Código da conta analítica contábil debitada."),
    inteiro(1008, "TIP_PROD_PIS_COFINS", 1, 2, Sempre, dominio(97),
        "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 "
        "- Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"),
};

// Cost centres are whole numbers of four or five digits here, as in C100, while C300, C350, C500
// and C600 take them as text from one character up. A short code accepted there does not fit here.
inline constexpr TDescritorCampo kExtrasC405[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    inteiro(1002, "COD_CCD", 4, 5, Opcional, "Código do centro de custos débito."),
    inteiro(1003, "COD_CCC", 4, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação Principal."),
    decimal(1005, "VL_A_VISTA", 2, 3, 12, NaSaida, "Valor a Vista."),
    inteiro(1006, "NUM_COO_INI", 1, 9, NaSaida, "Número Inicial."),
    texto(1007, "OBS", 1, 24, Opcional, "Observações."),
};

// Follows C370 up to the PIS/COFINS classification, then adds the item discount as 1007, which
// moves the account and the product type to 1008 and 1009. CFOP is always required here, but in
// C370 only on outgoing documents.
inline constexpr TDescritorCampo kExtrasC425[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    inteiro(1001, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1002, "CST_ICMS", 1, 3, NaSaida,
        "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."),
    decimal(1003, "VL_BC_ICMS", 2, 3, 12, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(1004, "ALIQ_ICMS", 2, 3, 5, Opcional, "Alíquota do ICMS."),
    decimal(1005, "VL_ICMS", 2, 3, 12, Opcional, "Valor do ICMS debitado."),
    inteiro(1006, "ENQ_PIS_COFINS", 2, 2, NaSaida, dominio(96),
        "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."),
    decimal(1007, "VL_DESC", 2, 3, 12, Opcional, "Valor total do desconto no item."),
    texto(1008, "COD_CTA", 1, 7, Opcional, "Código da conta analítica contábil debitada."),
    inteiro(1009, "TIP_PROD_PIS_COFINS", 1, 2, Sempre, dominio(97),
        "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 "
        "- Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"),
};

// Holds the ICMS base and amount but neither situation nor rate, so the class has no set of
// extension positions for ValidarCST and no Validar of its own.
inline constexpr TDescritorCampo kExtrasC470[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    decimal(1001, "VL_BC_ICMS", 2, 3, 12, Opcional, "Valor da base de cálculo do ICMS."),
    decimal(1002, "VL_ICMS", 2, 3, 12, Opcional, "Valor do ICMS debitado."),
    decimal(1003, "VL_DESC", 2, 3, 12, Opcional, "Valor total do desconto no item."),
    inteiro(1004, "ENQ_PIS_COFINS", 2, 2, NaSaida, dominio(96),
        "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."),
    texto(1005, "COD_CTA", 1, 7, Opcional, "Código da conta analítica contábil debitada."),
    inteiro(1006, "TIP_PROD_PIS_COFINS", 1, 2, Sempre, dominio(97),
        "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 "
        "- Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"),
};

// The identifier and history are always required, not only on outgoing documents as in C350,
// because utility bills can also be entries. The invoice type keeps the outgoing condition.
// EXCL_DOC comes last, after the note.
inline constexpr TDescritorCampo kExtrasC500[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, Sempre, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "TIP_FAT", 1, 1, NaSaida, dominio(12), "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."),
    texto(1006, "OBS", 1, 24, Opcional, "Observações."),
    texto(1007, "EXCL_DOC", 1, 1, Opcional, dominio(1), "Excluir Documento:|0 - Não|1 - Sim."),
};

// Adds the first document number after the note. A new field belongs at the end or the numbers and
// positions of those after it shift.
inline constexpr TDescritorCampo kExtrasC600[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "OBS", 1, 24, Opcional, "Observações."),
    inteiro(1006, "NUM_INI", 1, 9, NaSaida, "Número Inicial."),
};

// Top of its own branch: takes the header level and the header parent, as the invoice C100 does.
inline constexpr TLeiauteRegistro kLeiauteQVC300 = estender(TIcmsC300::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasC300);
// No rules are added, so the inherited constructors and the behaviour of the base classes are
// enough.
class TSpedQVC300 : public TRegistroEstendido<TIcmsC300, kLeiauteQVC300> { public: using TRegistroEstendido::TRegistroEstendido; };

// A child of C300 that keeps the EFD fields; only the level differs.
inline constexpr TLeiauteRegistro kLeiauteQVC310 = estender(TIcmsC310::kLeiaute, kNivelFilho);
class TSpedQVC310 : public TRegistroEstendido<TIcmsC310, kLeiauteQVC310> { public: using TRegistroEstendido::TRegistroEstendido; };

// At the level of C310 and parent of C321, which is why C321 goes one deeper.
inline constexpr TLeiauteRegistro kLeiauteQVC320 = estender(TIcmsC320::kLeiaute, kNivelFilho);
class TSpedQVC320 : public TRegistroEstendido<TIcmsC320, kLeiauteQVC320> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC321 = estender(TIcmsC321::kLeiaute, kNivelNeto);
class TSpedQVC321 : public TRegistroEstendido<TIcmsC321, kLeiauteQVC321> { public: using TRegistroEstendido::TRegistroEstendido; };

// Starts a new branch, separate from C300, with C370 as its child.
inline constexpr TLeiauteRegistro kLeiauteQVC350 = estender(TIcmsC350::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasC350);
class TSpedQVC350 : public TRegistroEstendido<TIcmsC350, kLeiauteQVC350> { public: using TRegistroEstendido::TRegistroEstendido; };

// nullptr leaves the parent argument unused so that the extension fields can be given after it.
inline constexpr TLeiauteRegistro kLeiauteQVC370 = estender(TIcmsC370::kLeiaute, kNivelFilho, nullptr, kExtrasC370);
// Written out in full, not through TRegistroEstendido, because it needs its own Validar and the
// positions of the fields checked there.
class TSpedQVC370 : public TIcmsC370 {
 public:
  // Hides the layout constant of TIcmsC370, so the constructor passes the layout that contains the
  // fields below.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVC370;
  // Looked up in kExtrasC370 and moved past the standard fields. These names also take precedence
  // over any of the same name in the base class, which is what makes Validar read the extension.
  static constexpr int32_t kCST_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC370, "CST_ICMS");
  static constexpr int32_t kVL_BC_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC370, "VL_BC_ICMS");
  static constexpr int32_t kALIQ_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC370, "ALIQ_ICMS");
  static constexpr int32_t kVL_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC370, "VL_ICMS");

  // The lists are passed on in the order 0200, 0190; both have the same type, so a swap would
  // compile.
  TSpedQVC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190);
  // Replaces the checks of TIcmsC370 and does not add to them, since it calls TReg::Validar and
  // not the base class version.
  void Validar(TListaMensagens& mensagens) override;
};

// The cash register itself: a header without booking fields. Those of the daily reduction are in
// its child C405.
inline constexpr TLeiauteRegistro kLeiauteQVC400 = estender(TIcmsC400::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQVC400 : public TRegistroEstendido<TIcmsC400, kLeiauteQVC400> { public: using TRegistroEstendido::TRegistroEstendido; };

// Second of four levels in the cash-register branch, which runs from C400 over C405 to C420 and
// C460, and then to C425 and C470.
inline constexpr TLeiauteRegistro kLeiauteQVC405 = estender(TIcmsC405::kLeiaute, kNivelFilho, nullptr, kExtrasC405);
class TSpedQVC405 : public TRegistroEstendido<TIcmsC405, kLeiauteQVC405> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC420 = estender(TIcmsC420::kLeiaute, kNivelNeto);
class TSpedQVC420 : public TRegistroEstendido<TIcmsC420, kLeiauteQVC420> { public: using TRegistroEstendido::TRegistroEstendido; };

// Great-grandchild level, one below C420. This branch is the only one here that goes so deep.
inline constexpr TLeiauteRegistro kLeiauteQVC425 = estender(TIcmsC425::kLeiaute, kNivelBisneto, nullptr, kExtrasC425);
// Has the same shape as TSpedQVC370, but with a table of its own; the two sets of positions must
// not be mixed.
class TSpedQVC425 : public TIcmsC425 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVC425;
  // Uses kExtrasC425, not kExtrasC370: the rows for the ICMS figures agree today, but each
  // register has to follow its own table if one changes.
  static constexpr int32_t kCST_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC425, "CST_ICMS");
  static constexpr int32_t kVL_BC_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC425, "VL_BC_ICMS");
  static constexpr int32_t kALIQ_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC425, "ALIQ_ICMS");
  static constexpr int32_t kVL_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasC425, "VL_ICMS");

  // Also takes a 0400 list; nothing of this register refers to a 0400, so
  // that list is left as it is.
  TSpedQVC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
              TStringList* refs0190, TStringList* refs0400 = nullptr);
  // Passes base, rate, amount and situation to ValidarCST, in that order. All four are plain
  // integers, so a wrong order would go unnoticed by the compiler.
  void Validar(TListaMensagens& mensagens) override;
};

// Opens the second line of descent below C405, beside C420, with C470 as its child.
inline constexpr TLeiauteRegistro kLeiauteQVC460 = estender(TIcmsC460::kLeiaute, kNivelNeto);
class TSpedQVC460 : public TRegistroEstendido<TIcmsC460, kLeiauteQVC460> { public: using TRegistroEstendido::TRegistroEstendido; };

// Same depth as C425, but reached through C460.
inline constexpr TLeiauteRegistro kLeiauteQVC470 = estender(TIcmsC470::kLeiaute, kNivelBisneto, nullptr, kExtrasC470);
class TSpedQVC470 : public TRegistroEstendido<TIcmsC470, kLeiauteQVC470> { public: using TRegistroEstendido::TRegistroEstendido; };

// Utility bills form a branch of two levels only, this header and C510.
inline constexpr TLeiauteRegistro kLeiauteQVC500 = estender(TIcmsC500::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasC500);
class TSpedQVC500 : public TRegistroEstendido<TIcmsC500, kLeiauteQVC500> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC510 = estender(TIcmsC510::kLeiaute, kNivelFilho);
class TSpedQVC510 : public TRegistroEstendido<TIcmsC510, kLeiauteQVC510> { public: using TRegistroEstendido::TRegistroEstendido; };

// Header of the last branch, with C601 and C610 side by side below it at the child level.
inline constexpr TLeiauteRegistro kLeiauteQVC600 = estender(TIcmsC600::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasC600);
class TSpedQVC600 : public TRegistroEstendido<TIcmsC600, kLeiauteQVC600> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC601 = estender(TIcmsC601::kLeiaute, kNivelFilho);
class TSpedQVC601 : public TRegistroEstendido<TIcmsC601, kLeiauteQVC601> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVC610 = estender(TIcmsC610::kLeiaute, kNivelFilho);
class TSpedQVC610 : public TRegistroEstendido<TIcmsC610, kLeiauteQVC610> { public: using TRegistroEstendido::TRegistroEstendido; };
