#include "TSpedQVC3.h"

#include <iterator>

namespace {

// The layout has no block-opening register: the headers hang from 0000.
const char* const kPaiCabecalho = "0000";

}  // namespace

TSpedQVC300::TSpedQVC300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC300(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai(kPaiCabecalho);
  AdicionarCamposExtras(kExtrasC300, std::size(kExtrasC300), linha);
}

TSpedQVC310::TSpedQVC310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC310(linha, periodo, numeroLinha) {
  SetNivel(3);
}

TSpedQVC320::TSpedQVC320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460)
    : TIcmsC320(linha, periodo, numeroLinha, refs0460) {
  SetNivel(3);
}

TSpedQVC321::TSpedQVC321(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190)
    : TIcmsC321(linha, periodo, numeroLinha, refs0200, refs0190) {
  SetNivel(4);
}

TSpedQVC350::TSpedQVC350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC350(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai(kPaiCabecalho);
  AdicionarCamposExtras(kExtrasC350, std::size(kExtrasC350), linha);
}

TSpedQVC370::TSpedQVC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190)
    : TIcmsC370(linha, periodo, numeroLinha, refs0200, refs0190) {
  SetNivel(3);
  AdicionarCamposExtras(kExtrasC370, std::size(kExtrasC370), linha);
}

// The item's ICMS figures live in the extension fields here.
void TSpedQVC370::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCST(mensagens, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kCST_ICMS);
}

TSpedQVC400::TSpedQVC400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC400(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai(kPaiCabecalho);
}

TSpedQVC405::TSpedQVC405(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC405(linha, periodo, numeroLinha) {
  SetNivel(3);
  AdicionarCamposExtras(kExtrasC405, std::size(kExtrasC405), linha);
}

TSpedQVC420::TSpedQVC420(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC420(linha, periodo, numeroLinha) {
  SetNivel(4);
}

TSpedQVC425::TSpedQVC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190, TStringList* /*refs0400*/)
    : TIcmsC425(linha, periodo, numeroLinha, refs0200, refs0190) {
  SetNivel(5);
  AdicionarCamposExtras(kExtrasC425, std::size(kExtrasC425), linha);
}

void TSpedQVC425::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCST(mensagens, kVL_BC_ICMS, kALIQ_ICMS, kVL_ICMS, kCST_ICMS);
}

TSpedQVC460::TSpedQVC460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC460(linha, periodo, numeroLinha) {
  SetNivel(4);
}

TSpedQVC470::TSpedQVC470(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190)
    : TIcmsC470(linha, periodo, numeroLinha, refs0200, refs0190) {
  SetNivel(5);
  AdicionarCamposExtras(kExtrasC470, std::size(kExtrasC470), linha);
}

TSpedQVC500::TSpedQVC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
                         TStringList* refs0450)
    : TIcmsC500(linha, periodo, numeroLinha, refs0150, refs0450) {
  SetNivel(2);
  SetRegistroPai(kPaiCabecalho);
  AdicionarCamposExtras(kExtrasC500, std::size(kExtrasC500), linha);
}

TSpedQVC510::TSpedQVC510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190, TStringList* refs0150)
    : TIcmsC510(linha, periodo, numeroLinha, refs0200, refs0190, refs0150) {
  SetNivel(3);
}

TSpedQVC600::TSpedQVC600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC600(linha, periodo, numeroLinha) {
  SetNivel(2);
  SetRegistroPai(kPaiCabecalho);
  AdicionarCamposExtras(kExtrasC600, std::size(kExtrasC600), linha);
}

TSpedQVC601::TSpedQVC601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcmsC601(linha, periodo, numeroLinha) {
  SetNivel(3);
}

TSpedQVC610::TSpedQVC610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                         TStringList* refs0190)
    : TIcmsC610(linha, periodo, numeroLinha, refs0200, refs0190) {
  SetNivel(3);
}
