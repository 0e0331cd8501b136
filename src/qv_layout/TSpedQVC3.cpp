#include "TSpedQVC3.h"

#include <iterator>

namespace {

// The layout has no block-opening register: the headers hang from 0000.
const char* const kPaiCabecalho = "0000";

const TDescritorCampo kExtrasC300[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "OBS", TTipoCampo::Alfa, 0, 1, 24, 3, 0, "", 0, "Observações."},
};

const TDescritorCampo kExtrasC350[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "TIP_FAT", TTipoCampo::Alfa, 0, 1, 1, 2, 12, "", 0,
     "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."},
    {1006, "OBS", TTipoCampo::Alfa, 0, 1, 24, 3, 0, "", 0, "Observações."},
};

const TDescritorCampo kExtrasC370[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1002, "CST_ICMS", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {1003, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {1004, "ALIQ_ICMS", TTipoCampo::Double, 2, 3, 4, 3, 0, "", 0, "Alíquota do ICMS."},
    {1005, "VL_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do ICMS debitado."},
    {1006, "ENQ_PIS_COFINS", TTipoCampo::Int, 0, 2, 2, 2, 96, "", 0,
     "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."},
    {1007, "COD_CTA", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0, "Código da conta analítica contábil debitada."},
    {1008, "TIP_PROD_PIS_COFINS", TTipoCampo::Int, 0, 1, 2, 0, 97, "", 0,
     "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 - "
     "Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"},
};

const TDescritorCampo kExtrasC405[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Int, 0, 4, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Int, 0, 4, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "VL_A_VISTA", TTipoCampo::Double, 2, 3, 12, 2, 0, "", 0, "Valor a Vista."},
    {1006, "NUM_COO_INI", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Número Inicial."},
    {1007, "OBS", TTipoCampo::Alfa, 0, 1, 24, 3, 0, "", 0, "Observações."},
};

const TDescritorCampo kExtrasC425[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1002, "CST_ICMS", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {1003, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {1004, "ALIQ_ICMS", TTipoCampo::Double, 2, 3, 5, 3, 0, "", 0, "Alíquota do ICMS."},
    {1005, "VL_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do ICMS debitado."},
    {1006, "ENQ_PIS_COFINS", TTipoCampo::Int, 0, 2, 2, 2, 96, "", 0,
     "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."},
    {1007, "VL_DESC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor total do desconto no item."},
    {1008, "COD_CTA", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0, "Código da conta analítica contábil debitada."},
    {1009, "TIP_PROD_PIS_COFINS", TTipoCampo::Int, 0, 1, 2, 0, 97, "", 0,
     "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 - "
     "Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"},
};

const TDescritorCampo kExtrasC470[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {1002, "VL_ICMS", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor do ICMS debitado."},
    {1003, "VL_DESC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor total do desconto no item."},
    {1004, "ENQ_PIS_COFINS", TTipoCampo::Int, 0, 2, 2, 2, 96, "", 0,
     "Enquadramento PIS/COFINS, conforme Tabela indicada nas observações do campo."},
    {1005, "COD_CTA", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0, "Código da conta analítica contábil debitada."},
    {1006, "TIP_PROD_PIS_COFINS", TTipoCampo::Int, 0, 1, 2, 0, 97, "", 0,
     "Tipo do produto PIS/COFINS:|0 - Perfumaria, Touc.Hig.Pessoal.|1 - Medicamentos.|2 - Veículos e Máquinas.|3 - "
     "Anexo I e II L.10485-Fabricantes.|4 - Anexo I e II L.10485-Comerciantes.|99 - Não se aplica.|"},
};

const TDescritorCampo kExtrasC500[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 0, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "TIP_FAT", TTipoCampo::Alfa, 0, 1, 1, 2, 12, "", 0,
     "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."},
    {1006, "OBS", TTipoCampo::Alfa, 0, 1, 24, 3, 0, "", 0, "Observações."},
    {1007, "EXCL_DOC", TTipoCampo::Alfa, 0, 1, 1, 3, 1, "", 0, "Excluir Documento:|0 - Não|1 - Sim."},
};

const TDescritorCampo kExtrasC600[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "OBS", TTipoCampo::Alfa, 0, 1, 24, 3, 0, "", 0, "Observações."},
    {1006, "NUM_INI", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Número Inicial."},
};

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
