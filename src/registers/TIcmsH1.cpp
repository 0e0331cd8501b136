#include "TIcmsH1.h"

#include <iterator>

namespace {

}  // namespace

const TCabecalhoRegistro TIcmsH001::kCabecalho = {"H001", 146, 2, "H", "0000", 2, "Abertura do bloco H."};

TIcmsH001::TIcmsH001(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposH001, std::size(kCamposH001), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcmsH005::kCabecalho = {"H005", 147, 3, "H", "H001", 4, "Totais do inventário."};

TIcmsH005::TIcmsH005(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposH005, std::size(kCamposH005), linha, periodo, numeroLinha) {}

void TIcmsH005::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // An inventory may be taken before the period; never after its end.
  ValidarDataFimPeriodo(GetCampo(kDT_INV), mensagens);
}

const TCabecalhoRegistro TIcmsH010::kCabecalho = {"H010", 148, 4, "H", "H005", 11, "Inventário."};

TIcmsH010::TIcmsH010(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                     TStringList* referencias0150)
    : TReg(kCabecalho, kCamposH010, std::size(kCamposH010), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
  AdicionarReferencia(referencias0150, kCOD_PART);
}

bool TIcmsH010::CampoObrigatorio(int32_t indice) {
  bool requerido = TReg::CampoObrigatorio(indice);
  // An item held by a third party, or owned by one, must name that party.
  const std::string& posse = GetCampo(kIND_PROP)->GetValor();
  if ((posse == "1" || posse == "2") && GetCampo(indice)->GetNome() == "COD_PART") return true;
  return requerido;
}

const TCabecalhoRegistro TIcmsH020::kCabecalho = {
    "H020", 149, 5, "H", "H010", 4, "Informação complementar do Inventário."};

TIcmsH020::TIcmsH020(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposH020, std::size(kCamposH020), linha, periodo, numeroLinha) {}

const TCabecalhoRegistro TIcmsH990::kCabecalho = {"H990", 150, 2, "H", "0000", 2, "Fechamento do bloco H."};

// QTD_LIN_H is only checked as an integer; nothing counts the lines of the block.
TIcmsH990::TIcmsH990(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposH990, std::size(kCamposH990), linha, periodo, numeroLinha) {}
