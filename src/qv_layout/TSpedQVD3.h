// The family's block D registers after the transport documents: the EFD ones
// one level higher, the headers D300, D350, D400 and D500 under 0000 with the
// family's booking data, D400's own cancelled-situation rule and the
// service-period order of D530.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsD3.h"
#include "LeiauteSpedQV1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kExtrasD300[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
};

// OBS is declared 1 to 24 here, where D100 declares 1 to 100. TIP_FAT is Sempre although the
// identifier, history and CFOP beside it are NaSaida. There is no CFOP_DOC, so the fields after
// CFOP come one place earlier than in D100.
inline constexpr TDescritorCampo kExtrasD350[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "TIP_FAT", 1, 1, Sempre, dominio(12), "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."),
    texto(1006, "OBS", 1, 24, Opcional, "Observações."),
    inteiro(1007, "NUM_COO_INI", 1, 9, NaSaida,
        "Número do Contador de Ordem de Operação do primeiro documento emitido no dia."),
    decimal(1008, "VL_A_VISTA", 2, 3, 12, NaSaida, "Valor a Vista."),
};

// The shortest table with a CFOP: neither CFOP_DOC nor TIP_FAT is present, so OBS follows CFOP
// directly.
inline constexpr TDescritorCampo kExtrasD400[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, NaSaida, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, NaSaida, "Código Fiscal de Operação e Prestação Principal."),
    texto(1005, "OBS", 1, 24, Opcional, "Observações."),
};

// The first eight names match those of D100 in the same order; EXCL_DOC then comes ninth, where
// D100 has it twelfth. Unlike D300, D350 and D400, this header declares IDE_QV, HIST_IDE and CFOP
// as Sempre.
inline constexpr TDescritorCampo kExtrasD500[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, Sempre, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1005, "CFOP_DOC", 4, 4, Opcional, "Código Fiscal de Operação e Prestação do Documento."),
    texto(1006, "TIP_FAT", 1, 1, Sempre, dominio(12), "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."),
    texto(1007, "OBS", 1, 24, Opcional, "Observações."),
    texto(1008, "EXCL_DOC", 1, 1, Opcional, dominio(1), "Excluir Documento:|0 - Não|1 - Sim."),
};

// The header level and parent go together: D300 opens a group directly under 0000, and D301 and
// D310 are its children.
inline constexpr TLeiauteRegistro kLeiauteQVD300 = estender(TIcmsD300::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasD300);
class TSpedQVD300 : public TIcmsD300 {
 public:
  // Hides the EFD layout of the base, so that the constructor and the factory table both see the
  // one with the booking fields.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD300;
  // Place in kExtrasD300 added to the first extra position. The four extras lie in a row, so
  // COD_CCC is three places after IDE_QV.
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD300, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasD300, "HIST_IDE");
  static constexpr int32_t kCOD_CCD = kPrimeiraPosicaoExtra + posicao(kExtrasD300, "COD_CCD");
  static constexpr int32_t kCOD_CCC = kPrimeiraPosicaoExtra + posicao(kExtrasD300, "COD_CCC");

  // Takes the 0460 list, where D400 takes 0150 and D350 takes none; the constructors of these
  // headers are not interchangeable.
  TSpedQVD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460);
};

inline constexpr TLeiauteRegistro kLeiauteQVD301 = estender(TIcmsD301::kLeiaute, kNivelFilho);
class TSpedQVD301 : public TRegistroEstendido<TIcmsD301, kLeiauteQVD301> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD310 = estender(TIcmsD310::kLeiaute, kNivelFilho);
class TSpedQVD310 : public TRegistroEstendido<TIcmsD310, kLeiauteQVD310> { public: using TRegistroEstendido::TRegistroEstendido; };

// Top of the deepest chain in this block: D350, then D355, D365 and D370, each one level below the
// one before. A change to this level has to be carried down all four.
inline constexpr TLeiauteRegistro kLeiauteQVD350 = estender(TIcmsD350::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasD350);
class TSpedQVD350 : public TIcmsD350 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD350;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "HIST_IDE");
  static constexpr int32_t kCOD_CCD = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "COD_CCD");
  static constexpr int32_t kCOD_CCC = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "COD_CCC");
  static constexpr int32_t kCFOP = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "CFOP");
  // Sixth of the extras, while D500 has it seventh because CFOP_DOC comes before it there.
  static constexpr int32_t kTIP_FAT = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "TIP_FAT");
  static constexpr int32_t kOBS = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "OBS");
  // The extras from here on belong to D350 alone among these headers, and close its table.
  static constexpr int32_t kNUM_COO_INI = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "NUM_COO_INI");
  static constexpr int32_t kVL_A_VISTA = kPrimeiraPosicaoExtra + posicao(kExtrasD350, "VL_A_VISTA");

  TSpedQVD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

inline constexpr TLeiauteRegistro kLeiauteQVD355 = estender(TIcmsD355::kLeiaute, kNivelFilho);
class TSpedQVD355 : public TRegistroEstendido<TIcmsD355, kLeiauteQVD355> { public: using TRegistroEstendido::TRegistroEstendido; };

// The totals of a D355 daily summary, hence a level below it and not beside it.
inline constexpr TLeiauteRegistro kLeiauteQVD365 = estender(TIcmsD365::kLeiaute, kNivelNeto);
class TSpedQVD365 : public TRegistroEstendido<TIcmsD365, kLeiauteQVD365> { public: using TRegistroEstendido::TRegistroEstendido; };

// The one register here at kNivelBisneto: its parent D365 is already a grandchild of the block's
// structure.
inline constexpr TLeiauteRegistro kLeiauteQVD370 = estender(TIcmsD370::kLeiaute, kNivelBisneto);
class TSpedQVD370 : public TRegistroEstendido<TIcmsD370, kLeiauteQVD370> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD400 = estender(TIcmsD400::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasD400);
// The override calls TReg::Validar and not TIcmsD400's, so a check added to the EFD D400 does not
// reach this class. A COD_SIT that cannot be read counts as 0. If the situation is a cancelled
// one, each filled field outside the permitted names gets its own error and is marked. IDE_QV,
// HIST_IDE and CFOP are permitted; a filled COD_CCD, COD_CCC or OBS is reported.
class TSpedQVD400 : public TIcmsD400 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD400;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "HIST_IDE");
  static constexpr int32_t kCOD_CCD = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "COD_CCD");
  static constexpr int32_t kCOD_CCC = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "COD_CCC");
  static constexpr int32_t kCFOP = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "CFOP");
  // Sixth of the extras here, but seventh in D350 and eighth in D500: the same name has a
  // different place in each class.
  static constexpr int32_t kOBS = kPrimeiraPosicaoExtra + posicao(kExtrasD400, "OBS");

  TSpedQVD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150);
  // Takes the place of the EFD checks: the situation is read as a number and
  // the booking data may stay on a cancelled summary.
  void Validar(TListaMensagens& mensagens) override;
};

inline constexpr TLeiauteRegistro kLeiauteQVD410 = estender(TIcmsD410::kLeiaute, kNivelFilho);
class TSpedQVD410 : public TRegistroEstendido<TIcmsD410, kLeiauteQVD410> { public: using TRegistroEstendido::TRegistroEstendido; };

// Hangs from D410, which is a child of D400, and so takes the grandchild level.
inline constexpr TLeiauteRegistro kLeiauteQVD411 = estender(TIcmsD411::kLeiaute, kNivelNeto);
class TSpedQVD411 : public TRegistroEstendido<TIcmsD411, kLeiauteQVD411> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD500 = estender(TIcmsD500::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasD500);
// Declares no validation of its own, unlike D400, so the rules of TIcmsD500 stay in force for it.
class TSpedQVD500 : public TIcmsD500 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD500;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "HIST_IDE");
  static constexpr int32_t kCOD_CCD = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "COD_CCD");
  static constexpr int32_t kCOD_CCC = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "COD_CCC");
  static constexpr int32_t kCFOP = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "CFOP");
  static constexpr int32_t kCFOP_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "CFOP_DOC");
  static constexpr int32_t kTIP_FAT = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "TIP_FAT");
  static constexpr int32_t kOBS = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "OBS");
  static constexpr int32_t kEXCL_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasD500, "EXCL_DOC");

  // The 0150 list goes first and the 0450 list second, the order in which TIcmsD500 receives them.
  TSpedQVD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
              TStringList* referencias0450);
};

inline constexpr TLeiauteRegistro kLeiauteQVD510 = estender(TIcmsD510::kLeiaute, kNivelFilho);
class TSpedQVD510 : public TRegistroEstendido<TIcmsD510, kLeiauteQVD510> { public: using TRegistroEstendido::TRegistroEstendido; };

// No extras, so the field positions inherited from TIcmsD530, such as kDT_INI_SERV, apply
// unchanged.
inline constexpr TLeiauteRegistro kLeiauteQVD530 = estender(TIcmsD530::kLeiaute, kNivelFilho);
// A full class only because of its period rule. Both dates are compared as integers: a service
// that starts and ends on the same day passes, and so does a period with both dates empty. When
// the start is later, one message is added, tied to the end date, but both fields are marked as
// wrong.
class TSpedQVD530 : public TIcmsD530 {
 public:
  // Has to be declared by hand, as this class does not go through TRegistroEstendido.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD530;
  TSpedQVD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // The EFD checks, then the service period's start not after its end.
  void Validar(TListaMensagens& mensagens) override;
};
