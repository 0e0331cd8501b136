// The family's block-0 registers: the opening register with the file's unique
// identifier, the cadastres hung directly under it with their extension
// fields, and the item's Simples Nacional adjustments.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "Periodo1.h"
#include "TIcms01.h"
#include "LeiauteSpedQV1.h"
#include "TReg1.h"

// Layouts, in field order.

inline constexpr TDescritorCampo kExtras0000[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    texto(1001, "ID_UNICO", 1, 100, Sempre, "Identificador Único"),
};

// Extension fields of the participant, in the order of the line. The ids start at 1000, while the
// class constants use list positions found by name, so a field inserted here moves those constants
// along with it. UF is optional, so the state that TSpedQV0150::Validar passes to the registration
// field can be empty.
inline constexpr TDescritorCampo kExtras0150[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    texto(1001, "NOM_FANT", 1, 100, Opcional, "Nome Fantasia."),
    texto(1002, "COD_CONT", 1, 8, Opcional, "Código Contábil."),
    uf(1003, "UF", Opcional, "Unidade Federal."),
    cep(1004, "CEP", 8, 8, Opcional, "Código Endereçamento Postal."),
    texto(1005, "CX_POST", 1, 5, Opcional, "Caixa postal."),
    cep(1006, "CEP_CX_POST", 8, 8, Opcional, "CEP da caixa postal."),
    fone(1007, "TEL", 8, 12, Opcional, "Telefone."),
    fone(1008, "FAX", 8, 12, Opcional, "Fax."),
    texto(1009, "EMAIL", 1, 100, Opcional, "Email."),
};

// Extension fields of the item, with ids running without a gap from 1000 to 1019 in list order. A
// new field in the middle shifts every position after it, and the ids have to be renumbered to
// keep that match.
inline constexpr TDescritorCampo kExtras0200[] = {
    texto(1000, "IDE_QV", 9, 9, Sempre, dominio(61), "Identificador do Formato SPED QV."),
    texto(1001, "COD_TAB_REFR_FB", 1, 1, Sempre, dominio(62), "Código Tabela - Refri Bebidas Frias."),
    inteiro(1002, "COD_GRUPO", 2, 2, Opcional, "Código Grupo - Refri Bebidas Frias."),
    texto(1003, "MARC_REG", 1, 244, Opcional, "Marca Registrada - Refri Bebidas Frias."),
    texto(1004, "TAB_PIS_COFINS", 1, 1, Sempre, "Tabela PIS/COFINS."),
    texto(1005, "ITE_TAB_PIS_COFINS", 3, 3, Opcional, "Item da tabela PIS/COFINS."),
    texto(1006, "SUB_ITEM_PIS_COFINS", 1, 1, Opcional, "Sub-Item PIS/COFINS."),
    decimal(1007, "FAT_CONV_QTDE_PIS_COFINS", 6, 2, 10, Opcional, "Fator de Conversão de quantidade PIS/COFINS."),
    texto(1008, "APU_SEC_PIS_COFINS", 1, 1, Sempre, dominio(10), "Apuração Secundária PIS/COFINS."),
    decimal(1009, "VL_BC_ICMS_ST", 2, 2, 10, Opcional, "Valor Base ICMS Substituição Tributária Unitário."),
    decimal(1010, "VL_RED_BC", 2, 2, 5, Opcional, "Redução Base."),
    texto(1011, "CRED_PRES", 1, 1, Sempre, dominio(1), "Crédito Presumido - ICMS Operações Interestaduais."),
    inteiro(1012, "CFOP_ECF", 4, 4, Opcional, "CFOP para ECF."),
    decimal(1013, "ALIQ_IPI", 2, 2, 5, Opcional, "Alíquota do IPI."),
    decimal(1014, "ALIQ_ISS", 2, 2, 5, Opcional, "Alíquota ISS."),
    texto(1015, "COD_ATIV_SERV", 1, 8, Opcional, "Código Atividade Serviço."),
    texto(1016, "COD_SERV", 1, 5, Opcional, "Código Serviço."),
    texto(1017, "COD_DNF", 1, 1, Opcional, "Código DNF."),
    decimal(1018, "FAT_CONV_UE", 3, 2, 15, Opcional, "Fator de Conversão UE DNF."),
    inteiro(1019, "CAP_VOLUM", 1, 5, Opcional, "Capacidade Volumétrica DNF."),
};

// Describes the whole register, so the ids start at 1 with REG, whose fixed length of 9 is that of
// _QV_0201_. In the descriptions "|" separates the title from each option. The adjacent literals
// are joined into one text, so a break may fall inside an option, as after "2 - ", and the spaces
// at the breaks must be kept. CLAS_SN and TIP_SN allow two characters because their options
// include 10 and 99.
inline constexpr TDescritorCampo kCampos0201[] = {
    texto(1, "REG", 9, 9, Sempre, "Texto fixo contendo _QV_0201_."),
    texto(2, "CLAS_SN", 1, 2, Sempre, dominio(99),
        "Classificação Simples Nacional:|0 - Não se aplica|1 - Revenda Mercadorias (R)|2 - "
        "Merc.Industrializ.Contrib. (I)|3 - Merc.Ind.Contrib.C/ISS (S)|4 - Locação Bens Móveis (L)|5 - Serv.Anexo "
        "III-Exc.L (V)|6 - Serv.Anexo IV (X)|7 - Serv.Anexo V-Exc.W/Z (Y)|8 - Escritórios Contábeis (W)|9 - "
        "Trans.Intermun.Interest. (Z)|10 - Serviços Anexo VI (T)."),
    texto(3, "IMP_SN", 1, 1, Opcional, dominio(100),
        "Imposto Simples Nacional:|0 - Não se aplica|1 - ICMS|2 - ISS|3 - PIS|4 - COFINS|5 - IRPJ|6 - CSLL|7 - IPI|8 "
        "- INSS."),
    texto(4, "TIP_SN", 1, 2, Opcional, dominio(101),
        "Tipo Simples Nacional:|0 - Não se aplica|1 - Substituição Tributária(S)|2 - Imunidade(I)|3 - Exigibilidade "
        "Suspensa(E)|4 - Ant.Enc.Trib.(T)|5 - Trans.Intermun/Interest.(Z)|6 - Trib.Monofásica(M)|99 - Normal."),
    texto(5, "ALIQ_PIS_MONO", 1, 1, Opcional, dominio(66),
        "Alíquota PIS Mono Simples Nacinal:|0 - Não se aplica|1 - 2,2%|2 - 2.3%|3 - 1.86%."),
    texto(6, "ALIQ_COFINS_MONO", 1, 1, Opcional, dominio(66),
        "Alíquota COFINS Mono Simples Nacional:|0 - Não se aplica|1 - 2,2%|2 - 2.3%|3 - 1.86%."),
};

// Keeps the level of the EFD layout instead of taking kNivelCabecalho, and names no parent: this
// is the 0000 that the header registers hang under.
inline constexpr TLeiauteRegistro kLeiauteQV0000 = estender(TIcms0000::kLeiaute, TIcms0000::kLeiaute.cabecalho.nivel, nullptr, kExtras0000);
// The opening register, which TArquivoSpedQV::CarregarLinhas creates from the first line of the
// file. The constructor takes no reference lists and hands the extended layout to TIcms0000.
class TSpedQV0000 : public TIcms0000 {
 public:
  // Hides the member of the same name in TIcms0000. Without it TSpedQV0000::kLeiaute would mean
  // the EFD layout, and the extension fields would be missing from the register.
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQV0000;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtras0000, "IDE_QV");
  // ID_UNICO is the second entry of kExtras0000, so this is kPrimeiraPosicaoExtra + 1.
  // TArquivoSpedQV reads the field through it to answer GetID_UNICO and ImportacaoNfe.
  static constexpr int32_t kID_UNICO = kPrimeiraPosicaoExtra + posicao(kExtras0000, "ID_UNICO");
  TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
};

// Level 2 under 0000, since the import file has no block-opening register to hang it on.
inline constexpr TLeiauteRegistro kLeiauteQV0150 = estender(TIcms0150::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtras0150);
// The participant register. It has a class of its own, not TRegistroEstendido, because it changes
// two rules of TIcms0150; both overrides still call the base version, CampoObrigatorio for the
// other fields and Validar before its own test.
class TSpedQV0150 : public TIcms0150 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQV0150;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtras0150, "IDE_QV");
  // UF is the fourth extension field, so this is kPrimeiraPosicaoExtra + 3. Validar takes the
  // state from here.
  static constexpr int32_t kUF = kPrimeiraPosicaoExtra + posicao(kExtras0150, "UF");
  static constexpr int32_t kCEP = kPrimeiraPosicaoExtra + posicao(kExtras0150, "CEP");

  TSpedQV0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha);
  // CNPJ, CPF and IE are required only together: for a Brazilian participant
  // that has none of the three.
  bool CampoObrigatorio(int32_t indice) override;
  // Also tests the state registration against the state of the extension UF.
  void Validar(TListaMensagens& mensagens) override;
};

// No extension list is given, so the register differs from the EFD one in its place in the
// hierarchy and not in its fields.
inline constexpr TLeiauteRegistro kLeiauteQV0190 = estender(TIcms0190::kLeiaute, kNivelCabecalho, kPaiCabecalho);
// TRegistroEstendido takes the layout by reference as a template argument, so the layout must be a
// constant with static storage declared before the class. The using line inherits the constructor,
// with its three optional lists.
class TSpedQV0190 : public TRegistroEstendido<TIcms0190, kLeiauteQV0190> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV0200 = estender(TIcms0200::kLeiaute, kNivelCabecalho, kPaiCabecalho, kExtras0200);
// The item register. Unlike the kinds built on TRegistroEstendido, it publishes positions of
// extension fields and requires its reference list: the constructor has no default for it and
// passes it to TIcms0200 as the single entry.
class TSpedQV0200 : public TIcms0200 {
 public:
  static constexpr const TLeiauteRegistro& kLeiaute = kLeiauteQV0200;
  static constexpr int32_t kIDE_QV = kPrimeiraPosicaoExtra + posicao(kExtras0200, "IDE_QV");
  // ALIQ_ISS has index 14 in kExtras0200 and COD_ATIV_SERV index 15, which gives the offsets of
  // this constant and the next from kPrimeiraPosicaoExtra.
  static constexpr int32_t kALIQ_ISS = kPrimeiraPosicaoExtra + posicao(kExtras0200, "ALIQ_ISS");
  static constexpr int32_t kCOD_ATIV_SERV = kPrimeiraPosicaoExtra + posicao(kExtras0200, "COD_ATIV_SERV");

  TSpedQV0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0190);
};

// Level 3 under 0200. The code here is the one the register answers, without the underscores of
// the file. The empty braces leave the standard fields out, so GetQuantidadeCampos is 0 and
// TArquivoSpedQV::ValidarReferencias has to look up its referring fields itself.
inline constexpr TLeiauteRegistro kLeiauteQV0201{
    {"QV0201", 0, 3, "0", "0200", 0, "Ajustes Simples Nacional do Item(Exclusivo QV)."},
    {}, kCampos0201};
// The family's own register, written _QV_0201_ in the file: only extension
// fields, so positions 0 to 5 and ids 1000 to 1005 address the same fields.
class TSpedQV0201 : public TRegistroLeiaute<kLeiauteQV0201> {
 public:

  using TRegistroLeiaute::TRegistroLeiaute;
};

// Level 3, one below the 2 of the item register. The call passes neither a parent nor extension
// fields.
inline constexpr TLeiauteRegistro kLeiauteQV0206 = estender(TIcms0206::kLeiaute, kNivelFilho);
class TSpedQV0206 : public TRegistroEstendido<TIcms0206, kLeiauteQV0206> { public: using TRegistroEstendido::TRegistroEstendido; };

// Same level as 0206, so the two are siblings and neither nests in the other.
inline constexpr TLeiauteRegistro kLeiauteQV0220 = estender(TIcms0220::kLeiaute, kNivelFilho);
class TSpedQV0220 : public TRegistroEstendido<TIcms0220, kLeiauteQV0220> { public: using TRegistroEstendido::TRegistroEstendido; };

// Like 0190, moved to level 2 straight under 0000 with its EFD fields alone.
inline constexpr TLeiauteRegistro kLeiauteQV0400 = estender(TIcms0400::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV0400 : public TRegistroEstendido<TIcms0400, kLeiauteQV0400> { public: using TRegistroEstendido::TRegistroEstendido; };

inline constexpr TLeiauteRegistro kLeiauteQV0450 = estender(TIcms0450::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV0450 : public TRegistroEstendido<TIcms0450, kLeiauteQV0450> { public: using TRegistroEstendido::TRegistroEstendido; };

// The layout adds nothing but the place in the hierarchy. What sets observations apart is in
// TArquivoSpedQV, which keeps its own lists of their keys and references and compares them with
// regard to case.
inline constexpr TLeiauteRegistro kLeiauteQV0460 = estender(TIcms0460::kLeiaute, kNivelCabecalho, kPaiCabecalho);
class TSpedQV0460 : public TRegistroEstendido<TIcms0460, kLeiauteQV0460> { public: using TRegistroEstendido::TRegistroEstendido; };
