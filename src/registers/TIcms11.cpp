#include "TIcms11.h"

#include <iterator>

namespace {

}  // namespace

const TCabecalhoRegistro TIcms1300::kCabecalho = {
    "1300", 158, 3, "1", "1001", 11, "Movimentação diária de combustíveis."};

TIcms1300::TIcms1300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCampos1300, std::size(kCampos1300), linha, periodo, numeroLinha) {
  // COD_ITEM names no cadastre: the value counts as a use of the 0200 code,
  // but is not looked up among the 0200 keys.
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}

void TIcms1300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataNoPeriodo(GetCampo(kDT_FECH), mensagens);
}

const TCabecalhoRegistro TIcms1310::kCabecalho = {
    "1310", 159, 4, "1", "1300", 10, "Movimentação diária de combustíveis por tanque."};

TIcms1310::TIcms1310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos1310, std::size(kCampos1310), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcms1320::kCabecalho = {"1320", 160, 5, "1", "1310", 11, "Volume de vendas."};

TIcms1320::TIcms1320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos1320, std::size(kCampos1320), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcms1350::kCabecalho = {"1350", 161, 3, "1", "1001", 5, "Bombas."};

TIcms1350::TIcms1350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos1350, std::size(kCampos1350), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcms1360::kCabecalho = {"1360", 162, 4, "1", "1350", 3, "Lacres da bomba."};

TIcms1360::TIcms1360(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos1360, std::size(kCampos1360), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcms1370::kCabecalho = {"1370", 163, 4, "1", "1350", 4, "Bicos da bomba."};

TIcms1370::TIcms1370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCampos1370, std::size(kCampos1370), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}

const TCabecalhoRegistro TIcms1601::kCabecalho = {
    "1601", 170, 3, "1", "1001", 6, "Operações com instrumentos de pagamentos eletrônicos."};

TIcms1601::TIcms1601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCampos1601, std::size(kCampos1601), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_IP);
  AdicionarReferencia(referencias0150, kCOD_PART_IT);
}
