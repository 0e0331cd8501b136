// The family's transport-document registers D100 to D197: the EFD ones one
// level higher (no block-opening register), the booking data of D100 and the
// few extension fields of its children, and the family's own D101.
#pragma once

#include <cstdint>
#include <string>

#include "TIcmsD1.h"
#include "LeiauteSpedQV1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kExtrasD100[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, "Identificador do Formato SPED QV."),
    texto(1001, "HIST_IDE", 1, 4, Sempre, "Histórico Identificador."),
    texto(1002, "COD_CCD", 1, 5, Opcional, "Código do centro de custos débito."),
    texto(1003, "COD_CCC", 1, 5, Opcional, "Código do centro de custos crédito."),
    inteiro(1004, "CFOP", 4, 4, Sempre, "Código Fiscal de Operação e Prestação Principal."),
    inteiro(1005, "CFOP_DOC", 4, 4, Opcional, "Código Fiscal de Operação e Prestação do Documento."),
    texto(1006, "TIP_FAT", 1, 1, Sempre, dominio(12), "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."),
    texto(1007, "OBS", 1, 100, Opcional, "Observações."),
    uf(1008, "SIG_EST_DEST", Opcional, "Sigla Estado destinatário."),
    texto(1009, "MUN_ORIG", 1, 25, Opcional, "Município de Origem."),
    texto(1010, "SERV_SUBCONTRAT", 1, 1, Sempre, dominio(1), "Serviço Subcontratado:|0 - Não|1 - Sim."),
    texto(1011, "EXCL_DOC", 1, 1, Opcional, dominio(1), "Excluir Documento:|0 - Não|1 - Sim."),
    inteiro(1012, "CST_ICMS", 3, 3, Opcional, "Informar quando for CST específica para a operação."),
};

// A whole layout rather than an extension: it begins with REG and is numbered from 1, where the
// extras of the other registers are numbered from 1000. Its positions are therefore taken without
// kPrimeiraPosicaoExtra.
inline constexpr TDescritorCampo kCamposD101[] = {
    texto(1, "REG", 4, 4, Sempre, "Texto fixo contendo D101."),
    decimal(2, "VL_FCP_UF_DEST", 2, 3, 15, Sempre,
        "Valor total relativo ao Fundo de Combate à Pobreza (FCP) da UF de destino."),
    decimal(3, "VL_ICMS_UF_DEST", 2, 3, 15, Sempre, "Valor total do ICMS Interestadual para a UF de destino."),
    decimal(4, "VL_ICMS_UF_REM", 2, 3, 15, Sempre, "Valor total do ICMS Interestadual para a UF do remetente."),
};

// IDE_QV is NaSaida here and in the extras of D160 and D162, while D100 declares it Sempre. The
// order of the entries is the order of the fields, so inserting one in the middle moves every
// field after it.
inline constexpr TDescritorCampo kExtrasD110[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    decimal(1001, "VL_DESC", 2, 3, 12, Opcional, "Valor total do desconto no item."),
    texto(1002, "COD_CTA", 1, 7, Opcional, "Código da conta analítica contábil debitada."),
};

inline constexpr TDescritorCampo kExtrasD160[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    uf(1001, "UF", Opcional, "Estado do Remetente/Destinatário."),
};

inline constexpr TDescritorCampo kExtrasD162[] = {
    texto(1000, "IDE_QV", 9, 9, NaSaida, "Identificador do Formato SPED QV."),
    texto(1001, "SUB_SERIE", 1, 3, Opcional, "Sub-Série."),
};

// D100 gets both a new level and a new parent, since there is no D001 for it to hang from. The EFD
// layout itself is left as it was: estender yields a separate constant at compile time.
inline constexpr TLeiauteRegistro kLeiauteQVD100 = estender(TIcmsD100::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtrasD100);
// The EFD class supplies the behaviour. What changes is the layout handed to it, the positions of
// the extra fields and the answer on which fields a cancelled document may keep.
class TSpedQVD100 : public TIcmsD100 {
 public:
  // Hides TIcmsD100::kLeiaute. Without this line the constructor would hand the base the EFD
  // layout, and the factory table would point to it too, both without the extras.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD100;
  // The extras follow the EFD fields, so a position is the first extra position plus the place in
  // kExtrasD100. IDE_QV opens the table; CFOP, its fifth entry, lies four places further on.
  // Looking the name up keeps the constant in step when the table is reordered.
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "IDE_QV");
  static constexpr int32_t kHIST_IDE = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "HIST_IDE");
  static constexpr int32_t kCOD_CCD = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "COD_CCD");
  static constexpr int32_t kCOD_CCC = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "COD_CCC");
  static constexpr int32_t kCFOP = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "CFOP");
  static constexpr int32_t kCFOP_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "CFOP_DOC");
  // Seventh in this table, after CFOP_DOC. The place differs between registers, D350 having it
  // sixth, so a constant of one class must not be used on a record of another.
  static constexpr int32_t kTIP_FAT = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "TIP_FAT");
  static constexpr int32_t kOBS = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "OBS");
  static constexpr int32_t kSIG_EST_DEST = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "SIG_EST_DEST");
  static constexpr int32_t kMUN_ORIG = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "MUN_ORIG");
  static constexpr int32_t kSERV_SUBCONTRAT = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "SERV_SUBCONTRAT");
  static constexpr int32_t kEXCL_DOC = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "EXCL_DOC");
  static constexpr int32_t kCST_ICMS = kPrimeiraPosicaoExtra + posicao(kExtrasD100, "CST_ICMS");

  // The lists reach TIcmsD100 in this order, 0150 before 0450. Both have the same type, so
  // swapping them would still compile.
  TSpedQVD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
              TStringList* referencias0450);
  // The booking data may stay on a cancelled document, except the exclusion
  // flag and the specific tax situation.
  bool CampoPermitidoCancelado(const std::string& nome) override;
};

// Written out in full, as there is no EFD layout to extend. The parent is named directly as D100,
// and the level is the one D110 and D130 also get as children of the document.
inline constexpr TLeiauteRegistro kLeiauteQVD101{
    {"D101", 0, kNivelFilho, "D", "D100", 4, "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A CONSUMIDOR FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 57)"},
    kCamposD101, {}};
// Interstate ICMS sharing of a CT-e for a final consumer; no EFD class exists.
class TSpedQVD101 : public TRegistroLeiaute<kLeiauteQVD101> {
 public:
  // Counted within kCamposD101 itself: REG comes first, so this field is one place after it,
  // VL_ICMS_UF_DEST two and VL_ICMS_UF_REM three.
  static constexpr int32_t kVL_FCP_UF_DEST = posicao(kCamposD101, "VL_FCP_UF_DEST");
  static constexpr int32_t kVL_ICMS_UF_DEST = posicao(kCamposD101, "VL_ICMS_UF_DEST");
  static constexpr int32_t kVL_ICMS_UF_REM = posicao(kCamposD101, "VL_ICMS_UF_REM");

  TSpedQVD101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

// The nullptr fills the parent argument only so that the extras can follow it; unlike D100, this
// register is not given the header parent. Children without extras leave both arguments out.
inline constexpr TLeiauteRegistro kLeiauteQVD110 = estender(TIcmsD110::kLeiaute, kNivelFilho, nullptr, kExtrasD110);
class TSpedQVD110 : public TIcmsD110 {
 public:
  // Used in two places: the constructor passes it to TIcmsD110, and the factory table takes its
  // address through the class.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD110;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD110, "IDE_QV");
  static constexpr int32_t kVL_DESC = kPrimeiraPosicaoExtra + posicao(kExtrasD110, "VL_DESC");
  static constexpr int32_t kCOD_CTA = kPrimeiraPosicaoExtra + posicao(kExtrasD110, "COD_CTA");

  TSpedQVD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200);
};

// D120 details a D110 item, so it sits one level below D110. Raising or lowering one of the two
// alone would break the nesting.
inline constexpr TLeiauteRegistro kLeiauteQVD120 = estender(TIcmsD120::kLeiaute, kNivelNeto);
// With no extras and no rules of its own, the class needs only its layout, given as a template
// argument and therefore a constant declared beforehand. The using line inherits the constructors,
// so no definition is needed in the source file.
class TSpedQVD120 : public TRegistroEstendido<TIcmsD120, kLeiauteQVD120> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD130 = estender(TIcmsD130::kLeiaute, kNivelFilho);
class TSpedQVD130 : public TRegistroEstendido<TIcmsD130, kLeiauteQVD130> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD140 = estender(TIcmsD140::kLeiaute, kNivelFilho);
class TSpedQVD140 : public TRegistroEstendido<TIcmsD140, kLeiauteQVD140> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD150 = estender(TIcmsD150::kLeiaute, kNivelFilho);
class TSpedQVD150 : public TRegistroEstendido<TIcmsD150, kLeiauteQVD150> { public: using TRegistroEstendido::TRegistroEstendido; };

// D160 is the parent of D161 and D162, which are placed at kNivelNeto for that reason.
inline constexpr TLeiauteRegistro kLeiauteQVD160 = estender(TIcmsD160::kLeiaute, kNivelFilho, nullptr, kExtrasD160);
// A full class rather than a TRegistroEstendido one, because the extra fields need named
// positions.
class TSpedQVD160 : public TIcmsD160 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD160;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD160, "IDE_QV");
  static constexpr int32_t kUF = kPrimeiraPosicaoExtra + posicao(kExtrasD160, "UF");

  TSpedQVD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

inline constexpr TLeiauteRegistro kLeiauteQVD161 = estender(TIcmsD161::kLeiaute, kNivelNeto);
class TSpedQVD161 : public TRegistroEstendido<TIcmsD161, kLeiauteQVD161> { public: using TRegistroEstendido::TRegistroEstendido; };

// Combines the grandchild level of D161 with extras of its own, so it takes the four-argument
// form.
inline constexpr TLeiauteRegistro kLeiauteQVD162 = estender(TIcmsD162::kLeiaute, kNivelNeto, nullptr, kExtrasD162);
class TSpedQVD162 : public TIcmsD162 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQVD162;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtrasD162, "IDE_QV");
  static constexpr int32_t kSUB_SERIE = kPrimeiraPosicaoExtra + posicao(kExtrasD162, "SUB_SERIE");

  TSpedQVD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

inline constexpr TLeiauteRegistro kLeiauteQVD170 = estender(TIcmsD170::kLeiaute, kNivelFilho);
class TSpedQVD170 : public TRegistroEstendido<TIcmsD170, kLeiauteQVD170> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD180 = estender(TIcmsD180::kLeiaute, kNivelFilho);
class TSpedQVD180 : public TRegistroEstendido<TIcmsD180, kLeiauteQVD180> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQVD195 = estender(TIcmsD195::kLeiaute, kNivelFilho);
class TSpedQVD195 : public TRegistroEstendido<TIcmsD195, kLeiauteQVD195> { public: using TRegistroEstendido::TRegistroEstendido; };

// D197 belongs to D195, which is at kNivelFilho, and so goes one level deeper.
inline constexpr TLeiauteRegistro kLeiauteQVD197 = estender(TIcmsD197::kLeiaute, kNivelNeto);
class TSpedQVD197 : public TRegistroEstendido<TIcmsD197, kLeiauteQVD197> { public: using TRegistroEstendido::TRegistroEstendido; };
