// The family's transport-document registers: extension layouts, levels and D101.
#include "TSpedQVD1.h"

#include <iterator>

namespace {

// Levels of this layout: one below the EFD ones, the header under 0000.
constexpr uint8_t kNivelDocumento = 2;
constexpr uint8_t kNivelFilho = 3;
constexpr uint8_t kNivelNeto = 4;
constexpr int32_t kComplemento = 3;  // register kind

const TDescritorCampo kExtrasD100[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "HIST_IDE", TTipoCampo::Alfa, 0, 1, 4, 0, 0, "", 0, "Histórico Identificador."},
    {1002, "COD_CCD", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos débito."},
    {1003, "COD_CCC", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código do centro de custos crédito."},
    {1004, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação Principal."},
    {1005, "CFOP_DOC", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0,
     "Código Fiscal de Operação e Prestação do Documento."},
    {1006, "TIP_FAT", TTipoCampo::Alfa, 0, 1, 1, 0, 12, "", 0,
     "Tipo da Fatura:|1 - À Vista|2 - À Prazo|3 - Sem pagamento."},
    {1007, "OBS", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Observações."},
    {1008, "SIG_EST_DEST", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Sigla Estado destinatário."},
    {1009, "MUN_ORIG", TTipoCampo::Alfa, 0, 1, 25, 3, 0, "", 0, "Município de Origem."},
    {1010, "SERV_SUBCONTRAT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Serviço Subcontratado:|0 - Não|1 - Sim."},
    {1011, "EXCL_DOC", TTipoCampo::Alfa, 0, 1, 1, 3, 1, "", 0, "Excluir Documento:|0 - Não|1 - Sim."},
    {1012, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 3, 0, "", 0, "Informar quando for CST específica para a operação."},
};

const TDescritorCampo kCamposD101[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo D101."},
    {2, "VL_FCP_UF_DEST", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total relativo ao Fundo de Combate à Pobreza (FCP) da UF de destino."},
    {3, "VL_ICMS_UF_DEST", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total do ICMS Interestadual para a UF de destino."},
    {4, "VL_ICMS_UF_REM", TTipoCampo::Double, 2, 3, 15, 0, 0, "", 0,
     "Valor total do ICMS Interestadual para a UF do remetente."},
};

const TDescritorCampo kExtrasD110[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "VL_DESC", TTipoCampo::Double, 2, 3, 12, 3, 0, "", 0, "Valor total do desconto no item."},
    {1002, "COD_CTA", TTipoCampo::Alfa, 0, 1, 7, 3, 0, "", 0, "Código da conta analítica contábil debitada."},
};

const TDescritorCampo kExtrasD160[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "UF", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Estado do Remetente/Destinatário."},
};

const TDescritorCampo kExtrasD162[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 2, 0, "", 0, "Identificador do Formato SPED QV."},
    {1001, "SUB_SERIE", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Sub-Série."},
};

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
