#include "TIcmsH1.h"

#include <iterator>

namespace {

const TDescritorCampo kCamposH001[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo H001"},
    {2, "IND_MOV", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador de movimento:|0- Bloco com dados informados.|1- Bloco sem dados informados."},
};

const TDescritorCampo kCamposH005[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo H005"},
    {2, "DT_INV", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data do inventário"},
    {3, "VL_INV", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do estoque"},
    {4, "MOT_INV", TTipoCampo::Alfa, 0, 2, 2, 0, 18, "", 0,
     "Informe o motivo do Inventário:|01 – No final no período.|02 – Na mudança de forma de tributação da mercadoria (ICMS).|03 – Na solicitação da baixa cadastral, paralisação temporária e outras situações.|04 – Na alteração de regime de pagamento – condição do contribuinte.|05 – Por determinação dos fiscos."},
};

const TDescritorCampo kCamposH010[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo H010"},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 100, 0, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {3, "UNID", TTipoCampo::Alfa, 0, 1, 6, 0, 0, "", 0, "Unidade do item"},
    {4, "QTD", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Quantidade do item"},
    {5, "VL_UNIT", TTipoCampo::Double, 6, 1, 15, 0, 0, "", 0, "Valor unitário do item"},
    {6, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor do item"},
    {7, "IND_PROP", TTipoCampo::Alfa, 0, 1, 1, 0, 10, "", 0,
     "Indicador de propriedade/posse do item:|0- Item de propriedade do informante e em seu poder.|1- Item de propriedade do informante em posse de terceiro.|2- Item de propriedade de terceiros em posse do informante."},
    {8, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2, "Código do participante (campo 02 do Registro 0150)."},
    {9, "TXT_COMPL", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Descrição complementar."},
    {10, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 0, 0, "", 0, "Código da conta analítica contábil debitada/creditada"},
    {11, "VL_ITEM_IR", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do item para efeitos do Imposto de Renda."},
};

const TDescritorCampo kCamposH020[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo H020"},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 0, 0, "", 0,
     "Código da Situação Tributária referente ao ICMS, conforme a Tabela indicada no item 4.3.1"},
    {3, "BC_ICMS", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Informe a base de cálculo do ICMS"},
    {4, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Informe o valor do ICMS a ser debitado ou creditado"},
};

const TDescritorCampo kCamposH990[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo H990"},
    {2, "QTD_LIN_H", TTipoCampo::Int, 0, 1, 20, 0, 0, "", 0, "Quantidade total de linhas do Bloco H"},
};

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
