#include "TIcms11.h"

#include <iterator>

namespace {

const TDescritorCampo kCampos1300[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1300"},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 20, 0, 0, "", 0, "Código do Produto, constante do registro 0200"},
    {3, "DT_FECH", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data do fechamento da movimentação"},
    {4, "ESTQ_ABERT", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Estoque no inicio do dia, em litros"},
    {5, "VOL_ENTR", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Recebido no dia (em litros)"},
    {6, "VOL_DISP", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Disponível (04 + 05), em litros"},
    {7, "VOL_SAIDAS", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Total das Saídas, em litros"},
    {8, "ESTQ_ESCR", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Estoque Escritural (06 – 07), litros"},
    {9, "VAL_AJ_PERDA", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Valor da Perda, em litros"},
    {10, "VAL_AJ_GANHO", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Valor do ganho, em litros"},
    {11, "FECH_FISICO", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Estoque de Fechamento, em litros"},
};

const TDescritorCampo kCampos1310[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1310"},
    {2, "NUM_TANQUE", TTipoCampo::Alfa, 0, 1, 14, 0, 0, "", 0, "Tanque que armazena o combustível."},
    {3, "ESTQ_ABERT", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Estoque no inicio do dia, em litros"},
    {4, "VOL_ENTR", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Recebido no dia (em litros)"},
    {5, "VOL_DISP", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Disponível (03 + 04), em litros"},
    {6, "VOL_SAIDAS", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Volume Total das Saídas, em litros"},
    {7, "ESTQ_ESCR", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Estoque Escritural(05 – 06), litros"},
    {8, "VAL_AJ_PERDA", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Valor da Perda, em litros"},
    {9, "VAL_AJ_GANHO", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Valor do ganho, em litros"},
    {10, "FECH_FISICO", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0,
     "Volume aferido no tanque, em litros. Estoque de fechamento físico do tanque."},
};

const TDescritorCampo kCampos1320[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1320"},
    {2, "NUM_BICO", TTipoCampo::Int, 0, 1, 20, 0, 0, "", 0, "Bico Ligado à Bomba"},
    {3, "NR_INTERV", TTipoCampo::Int, 0, 1, 20, 3, 0, "", 0, "Número da intervenção"},
    {4, "MOT_INTERV", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Motivo da Intervenção"},
    {5, "NOM_INTERV", TTipoCampo::Alfa, 0, 1, 30, 3, 0, "", 0, "Nome do Interventor"},
    {6, "CNPJ_INTERV", TTipoCampo::Cnpj, 0, 14, 14, 3, 0, "", 0, "CNPJ da empresa responsável pela intervenção"},
    {7, "CPF_INTERV", TTipoCampo::Cpf, 0, 11, 11, 3, 0, "", 0, "CPF do técnico responsável pela intervenção"},
    {8, "VAL_FECHA", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0,
     "Valor da leitura final do contador, no fechamento do bico."},
    {9, "VAL_ABERT", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0,
     "Valor da leitura inicial do contador, na abertura do bico."},
    {10, "VOL_AFERI", TTipoCampo::Double, 3, 4, 11, 3, 0, "", 0, "Aferições da Bomba, em litros"},
    {11, "VOL_VENDAS", TTipoCampo::Double, 3, 4, 11, 0, 0, "", 0, "Vendas (08 – 09 - 10 ) do bico , em litros"},
};

const TDescritorCampo kCampos1350[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1350"},
    {2, "SERIE", TTipoCampo::Alfa, 0, 1, 11, 0, 0, "", 0, "Número de Série da Bomba"},
    {3, "FABRICANTE", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "", 0, "Nome do Fabricante da Bomba"},
    {4, "MODELO", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "", 0, "Modelo da Bomba"},
    {5, "TIPO_MEDICAO", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Identificador de medição:|0 - analógico.|1 – digital."},
};

const TDescritorCampo kCampos1360[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1360"},
    {2, "NUM_LACRE", TTipoCampo::Alfa, 0, 1, 20, 0, 0, "", 0, "Número do Lacre associado na Bomba"},
    {3, "DT_APLICACAO", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data de aplicação do Lacre"},
};

const TDescritorCampo kCampos1370[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1370"},
    {2, "NUM_BICO", TTipoCampo::Int, 0, 1, 3, 0, 0, "", 0, "Número sequencial do bico ligado a bomba"},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0200", 2, "Código do Produto, constante do registro 0200."},
    {4, "NUM_TANQUE", TTipoCampo::Alfa, 0, 1, 3, 0, 0, "", 0, "Tanque que armazena o combustível."},
};

const TDescritorCampo kCampos1601[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo 1601"},
    {2, "COD_PART_IP", TTipoCampo::Alfa, 0, 1, 60, 0, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150): identificação da instituição que efetuou o pagamento."},
    {3, "COD_PART_IT", TTipoCampo::Alfa, 0, 1, 60, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150): identificação do intermediador da transação."},
    {4, "TOT_VS", TTipoCampo::Double, 2, 3, 13, 0, 0, "", 0,
     "Valor total bruto das vendas e/ou prestações de serviços no campo de incidência do ICMS, incluindo operações com imunidade do imposto."},
    {5, "TOT_ISS", TTipoCampo::Double, 2, 3, 13, 0, 0, "", 0,
     "Valor total bruto das prestações de serviços no campo de incidência do ISS."},
    {6, "TOT_OUTROS", TTipoCampo::Double, 2, 3, 13, 0, 0, "", 0,
     "Valor total de operações deduzido dos valores dos campos TOT_VS e TOT_ISS."},
};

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
