#include "TSpedQV01.h"

namespace {

const TDescritorCampo kExtras0000[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "ID_UNICO", TTipoCampo::Alfa, 0, 1, 100, 0, 0, "", 0, "Identificador Único"},
};

}  // namespace

TSpedQV0000::TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0000(linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kExtras0000, std::size(kExtras0000), linha);
}
