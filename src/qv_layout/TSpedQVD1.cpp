// The family's transport-document registers: extension layouts, levels and D101.
#include "TSpedQVD1.h"

#include <iterator>

namespace {

// Levels of this layout: one below the EFD ones, the header under 0000.
constexpr uint8_t kNivelDocumento = 2;
constexpr uint8_t kNivelFilho = 3;
constexpr uint8_t kNivelNeto = 4;
constexpr int32_t kComplemento = 3;  // register kind

}  // namespace

// D100

TSpedQVD100::TSpedQVD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150, TStringList* referencias0450)
    : TIcmsD100(linha, periodo, numeroLinha, referencias0150, referencias0450) {
  SetNivel(kNivelDocumento);
  SetRegistroPai("0000");
  AdicionarCamposExtras(kExtrasD100, std::size(kExtrasD100), linha);
}

bool TSpedQVD100::CampoPermitidoCancelado(const std::string& nome) {
  return nome == "IDE_QV" || nome == "CFOP" || nome == "CFOP_DOC" || nome == "HIST_IDE" || nome == "OBS" ||
         nome == "SIG_EST_DEST" || nome == "MUN_ORIG" || nome == "TIP_FAT" || nome == "COD_CCD" ||
         nome == "COD_CCC" || nome == "SERV_SUBCONTRAT" || TIcmsD100::CampoPermitidoCancelado(nome);
}

// D101

const TCabecalhoRegistro TSpedQVD101::kCabecalho = {"D101", 0, kNivelFilho, "D", "D100", 4,
    "INFORMAÇÃO COMPLEMENTAR DOS DOCUMENTOS FISCAIS QUANDO DAS OPERAÇÕES INTERESTADUAIS DESTINADAS A CONSUMIDOR FINAL NÃO CONTRIBUINTE EC 87/15 (CÓDIGO 57)"};

TSpedQVD101::TSpedQVD101(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD101, std::size(kCamposD101), linha, periodo, numeroLinha) {
  SetTipoRegistro(kComplemento);
}

// Children of D100.

TSpedQVD110::TSpedQVD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200)
    : TIcmsD110(linha, periodo, numeroLinha, referencias0200) {
  SetNivel(kNivelFilho);
  AdicionarCamposExtras(kExtrasD110, std::size(kExtrasD110), linha);
}

TSpedQVD120::TSpedQVD120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD120(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVD130::TSpedQVD130(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcmsD130(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelFilho);
}

TSpedQVD140::TSpedQVD140(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcmsD140(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelFilho);
}

TSpedQVD150::TSpedQVD150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD150(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

TSpedQVD160::TSpedQVD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD160(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
  AdicionarCamposExtras(kExtrasD160, std::size(kExtrasD160), linha);
}

TSpedQVD161::TSpedQVD161(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD161(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
}

TSpedQVD162::TSpedQVD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD162(linha, periodo, numeroLinha) {
  SetNivel(kNivelNeto);
  AdicionarCamposExtras(kExtrasD162, std::size(kExtrasD162), linha);
}

TSpedQVD170::TSpedQVD170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0150)
    : TIcmsD170(linha, periodo, numeroLinha, referencias0150) {
  SetNivel(kNivelFilho);
}

TSpedQVD180::TSpedQVD180(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsD180(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilho);
}

TSpedQVD195::TSpedQVD195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0460)
    : TIcmsD195(linha, periodo, numeroLinha, referencias0460) {
  SetNivel(kNivelFilho);
}

TSpedQVD197::TSpedQVD197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0200)
    : TIcmsD197(linha, periodo, numeroLinha, referencias0200) {
  SetNivel(kNivelNeto);
}
