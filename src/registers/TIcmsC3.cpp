#include "TIcmsC3.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// The identification of a utility bill: the fields a cancelled bill keeps.
bool identificacaoC500(const std::string& nome) {
  return nome == "REG" || nome == "IND_OPER" || nome == "IND_EMIT" || nome == "COD_MOD" || nome == "COD_SIT" ||
         nome == "SER" || nome == "NUM_DOC" || nome == "DT_DOC";
}

}  // namespace

// C300

const TCabecalhoRegistro TIcmsC300::kCabecalho = {
    "C300", 50, 3, "C", "C001", 11, "Resumo diário das notas fiscais de venda a consumidor (código 02)."};

const TDescritorCampo kCamposC300[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C300."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 46, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "SER", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Série do documento fiscal."},
    {4, "SUB", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {5, "NUM_DOC_INI", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Número do documento fiscal inicial."},
    {6, "NUM_DOC_FIN", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Número do documento fiscal final."},
    {7, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão dos documentos fiscais."},
    {8, "VL_DOC", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0, "Valor total dos documentos."},
    {9, "VL_PIS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total do PIS."},
    {10, "VL_COFINS", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Valor total da COFINS."},
    {11, "COD_CTA", TTipoCampo::Alfa, 0, 3, 50, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
};

TIcmsC300::TIcmsC300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC300, std::size(kCamposC300), linha, periodo, numeroLinha) {}

void TIcmsC300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  TCampo* fim = GetCampo(kNUM_DOC_FIN);
  if (GetCampo(kNUM_DOC_INI)->GetValorInteiro() > fim->GetValorInteiro()) {
    AdicionarErro(mensagens, "Deve ter valor maior que 5 - NUM_DOC_INI.", fim);
    fim->SetErro(true);
  }
}

// C310

const TCabecalhoRegistro TIcmsC310::kCabecalho = {
    "C310", 51, 4, "C", "C300", 2, "Documentos cancelados de notas fiscais de venda a consumidor (código 02)."};

const TDescritorCampo kCamposC310[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C310."},
    {2, "NUM_DOC_CANC", TTipoCampo::Int, 0, 1, 10, 2, 0, "", 0, "Número do documento fiscal cancelado."},
};

TIcmsC310::TIcmsC310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC310, std::size(kCamposC310), linha, periodo, numeroLinha) {}

// C320

const TCabecalhoRegistro TIcmsC320::kCabecalho = {
    "C320",
    52,
    4,
    "C",
    "C300",
    9,
    "Registro analítico do resumo diário das notas fiscais de venda a consumidor (código 02)."};

const TDescritorCampo kCamposC320[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C320."},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {3, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {4, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {5, "VL_OPR", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, incluídas "
     "as despesas acessórias e acréscimos."},
    {6, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor acumulado da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."},
    {8, "VL_RED_BC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e "
     "alíquota do ICMS."},
    {9, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
};

TIcmsC320::TIcmsC320(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460)
    : TReg(kCabecalho, kCamposC320, std::size(kCamposC320), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0460, kCOD_OBS);
}

void TIcmsC320::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// C321

const TCabecalhoRegistro TIcmsC321::kCabecalho = {
    "C321", 53, 5, "C", "C320", 10, "Itens do resumo diário dos documentos (código 02)."};

const TDescritorCampo kCamposC321[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C321."},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {3, "QTD", TTipoCampo::Double, 3, 4, 11, 2, 0, "", 0, "Quantidade acumulada do item."},
    {4, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {5, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado do item."},
    {6, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do desconto acumulado."},
    {7, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado da base de cálculo do ICMS."},
    {8, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do ICMS debitado."},
    {9, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do PIS."},
    {10, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado da COFINS."},
};

TIcmsC321::TIcmsC321(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC321, std::size(kCamposC321), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C350

const TCabecalhoRegistro TIcmsC350::kCabecalho = {
    "C350", 54, 3, "C", "C001", 12, "Nota fiscal de venda a consumidor (código 02)."};

const TDescritorCampo kCamposC350[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C350."},
    {2, "SER", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Série do documento fiscal."},
    {3, "SUB_SER", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {4, "NUM_DOC", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Número do documento fiscal."},
    {5, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão do documento fiscal."},
    {6, "CNPJ_CPF", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0, "CNPJ ou CPF do destinatário."},
    {7, "VL_MERC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor das mercadorias constantes no documento fiscal."},
    {8, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do documento fiscal."},
    {9, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto."},
    {10, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do PIS."},
    {11, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total da COFINS."},
    {12, "COD_CTA", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
};

TIcmsC350::TIcmsC350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC350, std::size(kCamposC350), linha, periodo, numeroLinha) {}

void TIcmsC350::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C370

const TCabecalhoRegistro TIcmsC370::kCabecalho = {"C370", 55, 4, "C", "C350", 7, "Itens do documento (código 02)."};

const TDescritorCampo kCamposC370[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C370."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do Item (campo 02 do registro 0200)."},
    {4, "QTD", TTipoCampo::Double, 3, 4, 11, 2, 0, "", 0, "Quantidade do item."},
    {5, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (campo 02 do registro 0190)."},
    {6, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do item."},
    {7, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto no item."},
};

TIcmsC370::TIcmsC370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC370, std::size(kCamposC370), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C390

const TCabecalhoRegistro TIcmsC390::kCabecalho = {
    "C390", 56, 4, "C", "C350", 9, "Registro analítico das notas fiscais de venda a consumidor (código 02)."};

const TDescritorCampo kCamposC390[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 1, 0, "", 0, "Texto fixo contendo C390."},
    {2, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 1, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {3, "CFOP", TTipoCampo::Int, 0, 4, 4, 1, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {4, "ALIQ_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Alíquota do ICMS."},
    {5, "VL_OPR", TTipoCampo::Double, 2, 3, 10, 1, 0, "", 0,
     "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, incluídas "
     "as despesas acessórias e acréscimos."},
    {6, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e alíquota do ICMS."},
    {7, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."},
    {8, "VL_RED_BC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP, e "
     "alíquota do ICMS."},
    {9, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
};

TIcmsC390::TIcmsC390(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0460)
    : TReg(kCabecalho, kCamposC390, std::size(kCamposC390), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0460, kCOD_OBS);
}

// C400

const TCabecalhoRegistro TIcmsC400::kCabecalho = {
    "C400", 57, 3, "C", "C001", 5, "Equipamento ECF (código 02, 2D e 60)."};

const TDescritorCampo kCamposC400[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C400."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 86, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "ECF_MOD", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0, "Modelo do equipamento."},
    {4, "ECF_FAB", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0, "Número de série de fabricação do ECF."},
    {5, "ECF_CX", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Número do caixa atribuído ao ECF."},
};

TIcmsC400::TIcmsC400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC400, std::size(kCamposC400), linha, periodo, numeroLinha) {}

// C405

const TCabecalhoRegistro TIcmsC405::kCabecalho = {"C405", 58, 4, "C", "C400", 7, "Redução Z (código 02, 2D e 60)."};

const TDescritorCampo kCamposC405[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C405."},
    {2, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data do movimento a que se refere a Redução Z."},
    {3, "CRO", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Posição do Contador de Reinício de Operação."},
    {4, "CRZ", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Posição do Contador de Redução Z."},
    {5, "NUM_COO_FIN", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0,
     "Número do Contador de Ordem de Operação do último documento emitido no dia. (Número do COO na Redução Z)."},
    {6, "GT_FIN", TTipoCampo::Double, 2, 3, 20, 2, 0, "", 0, "Valor do Grande Total final."},
    {7, "VL_BRT", TTipoCampo::Double, 2, 3, 25, 2, 0, "", 0, "Valor da venda bruta."},
};

TIcmsC405::TIcmsC405(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC405, std::size(kCamposC405), linha, periodo, numeroLinha) {}

void TIcmsC405::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The counters are reported only; no flag is set for them.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// C420

const TCabecalhoRegistro TIcmsC420::kCabecalho = {
    "C420", 60, 5, "C", "C405", 5, "Registro dos totalizadores parciais da redução Z (código 02, 2D e 60)."};

const TDescritorCampo kCamposC420[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C420."},
    {2, "COD_TOT_PAR", TTipoCampo::Alfa, 0, 1, 7, 2, 0, "", 0, "Código do totalizador, conforme Tabela 4.4.6."},
    {3, "VLR_ACUM_TOT", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor acumulado no totalizador, relativo à respectiva Redução Z."},
    {4, "NR_TOT", TTipoCampo::Int, 0, 1, 2, 3, 0, "", 0,
     "Número do totalizador quando ocorrer mais de uma situação com a mesma carga tributária efetiva."},
    {5, "DESCR_NR_TOT", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0,
     "Descrição da situação tributária relativa ao totalizador parcial, quando houver mais de um com a mesma carga "
     "tributária efetiva."},
};

TIcmsC420::TIcmsC420(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC420, std::size(kCamposC420), linha, periodo, numeroLinha) {}

void TIcmsC420::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// C425

const TCabecalhoRegistro TIcmsC425::kCabecalho = {
    "C425", 61, 6, "C", "C420", 7, "Resumo de itens do movimento diário (código 02 e 2D)."};

const TDescritorCampo kCamposC425[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C425."},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {3, "QTD", TTipoCampo::Double, 3, 4, 11, 2, 0, "", 0, "Quantidade acumulada do item."},
    {4, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {5, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado do item."},
    {6, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {7, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
};

TIcmsC425::TIcmsC425(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC425, std::size(kCamposC425), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

// C460

const TCabecalhoRegistro TIcmsC460::kCabecalho = {
    "C460", 62, 5, "C", "C405", 10, "Documento Fiscal Emitido Por ECF (Código 02, 2D e 60)."};

const TDescritorCampo kCamposC460[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C460."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 86, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 2, 26, "", 0,
     "Código da situação do documento fiscal, conforme a Tabela 4.1.2."},
    {4, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Número do documento fiscal (COO)."},
    {5, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão do documento fiscal."},
    {6, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do documento fiscal."},
    {7, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {8, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {9, "CPF_CNPJ", TTipoCampo::InscMista, 0, 11, 14, 3, 0, "", 0, "CPF ou CNPJ do adquirente."},
    {10, "NOM_ADQ", TTipoCampo::Alfa, 0, 5, 50, 3, 0, "", 0, "Nome do adquirente."},
};

TIcmsC460::TIcmsC460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC460, std::size(kCamposC460), linha, periodo, numeroLinha) {}

// C470

const TCabecalhoRegistro TIcmsC470::kCabecalho = {
    "C470", 63, 6, "C", "C460", 11, "Itens do documento fiscal emitido por ECF (código 02 e 2D)."};

const TDescritorCampo kCamposC470[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C470."},
    {2, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {3, "QTD", TTipoCampo::Double, 3, 4, 11, 2, 0, "", 0, "Quantidade do item."},
    {4, "QTD_CANC", TTipoCampo::Double, 3, 4, 11, 3, 0, "", 0,
     "Quantidade cancelada, no caso de cancelamento parcial de item."},
    {5, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {6, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do item."},
    {7, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {8, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {9, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0,
     "Alíquota do ICMS – Carga tributária efetiva em percentual."},
    {10, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {11, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
};

TIcmsC470::TIcmsC470(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC470, std::size(kCamposC470), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}

void TIcmsC470::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cancelada = GetCampo(kQTD_CANC);
  TCampo* quantidade = GetCampo(kQTD);
  // An error message that flags neither the register nor the field.
  if (cancelada->GetValorDouble() - quantidade->GetValorDouble() > 0.00099)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      cancelada->GetRotulo() + " não pode exceder " + quantidade->GetRotulo() + ".", cancelada);
}

// C500

const TCabecalhoRegistro TIcmsC500::kCabecalho = {
    "C500",
    66,
    3,
    "C",
    "C001",
    40,
    "Nota fiscal/conta de energia elétrica (código 06), nota fiscal/conta de fornecimento d'água canalizada (código "
    "29) e nota fiscal consumo fornecimento de gás (código 28)."};

const TDescritorCampo kCamposC500[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 3, 0, "", 0, "Texto fixo contendo C500."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Indicador do tipo de operação:|0- Entrada.|1- Saída."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- do adquirente, no caso das saídas.|- do fornecedor no caso "
     "de entradas."},
    {5, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 87, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {6, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 0, 75, "", 0,
     "Código da situação do documento fiscal conforme a Tabela 4.1.2."},
    {7, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0, "Série do documento fiscal."},
    {8, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {9, "COD_CONS", TTipoCampo::Alfa, 0, 2, 2, 2, 0, "", 0,
     "Código de classe de consumo de energia elétrica ou gás:|01 - Comercial|02 - consumo Próprio|03 - Iluminação "
     "Pública|04 - Industrial|05 - Poder Público|06 - Residencial|07 - Rural|08 -Serviço Público.|- Código de classe "
     "de consumo de Fornecimento D´água - Tabela 4.4.2"},
    {10, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Número do documento fiscal."},
    {11, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
    {12, "DT_E_S", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da entrada ou da saída."},
    {13, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor total do documento fiscal."},
    {14, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto."},
    {15, "VL_FORN", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor total fornecido/consumido."},
    {16, "VL_SERV_NT", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total dos serviços não-tributados pelo ICMS."},
    {17, "VL_TERC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total cobrado em nome de terceiros."},
    {18, "VL_DA", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor total de despesas acessórias indicadas no documento fisca."},
    {19, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado da base de cálculo do ICMS."},
    {20, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do ICMS."},
    {21, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado da base de cálculo do ICMS substituição tributária."},
    {22, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado do ICMS retido por substituição tributária."},
    {23, "COD_INF", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0450", 2,
     "Código da informação complementar do documento fiscal (campo 02 do Registro 0450)."},
    {24, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {25, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {26, "TP_LIGACAO", TTipoCampo::Alfa, 0, 1, 1, 3, 12, "", 0,
     "Código de tipo de Ligação|1 - Monofásico|2 - Bifásico|3 - Trifásico."},
    {27, "COD_GRUPO_TENSAO", TTipoCampo::Alfa, 0, 2, 2, 3, 13, "", 0,
     "Código de grupo de tensão:|01 - A1 - Alta Tensão (230kV ou mais)|02 - A2 - Alta Tensão (88 a 138kV)|03 - A3 - "
     "Alta Tensão (69kV)|04 - A3a - Alta Tensão (30kV a 44kV)|05 - A4 - Alta Tensão (2,3kV a 25kV)|06 - AS - Alta "
     "Tensão Subterrâneo 06|07 - B1 - Residencial 07|08 - B1 - Residencial Baixa Renda 08|09 - B2 - Rural 09|10 - B2 - "
     "Cooperativa de Eletrificação Rural|11 - B2 - Serviço Público de Irrigação|12 - B3 - Demais Classes|13 - B4a - "
     "Iluminação Pública - rede de distribuição|14 - B4b - Iluminação Pública - bulbo de lâmpada."},
    {28, "CHV_DOCe", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0, "Chave da Nota Fiscal de Energia Elétrica Eletrônica."},
    {29, "FIN_DOCe", TTipoCampo::Alfa, 0, 1, 1, 3, 12, "", 0,
     "Finalidade da emissão do documento eletrônico:|1 – Normal|2 – Substituição|3 – Normal com ajuste."},
    {30, "CHV_DOCe_REF", TTipoCampo::Alfa, 0, 44, 44, 3, 0, "", 0, "Chave da nota referenciada."},
    {31, "IND_DEST", TTipoCampo::Alfa, 0, 1, 1, 3, 12, "", 0,
     "Indicador do Destinatário/Acessante:|1 – Contribuinte do ICMS|2 – Contribuinte Isento de Inscrição no Cadastro "
     "de Contribuintes do ICMS|9 – Não Contribuinte."},
    {32, "COD_MUN_DEST", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município do destinatário conforme a tabela do IBGE."},
    {33, "COD_CTA", TTipoCampo::Alfa, 0, 3, 50, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
    {34, "COD_MOD_DOC_REF", TTipoCampo::Alfa, 0, 2, 2, 3, 0, "", 0,
     "Código do modelo do documento fiscal referenciado, conforme a Tabela 4.1.1."},
    {35, "HASH_DOC_REF", TTipoCampo::Alfa, 0, 1, 32, 3, 0, "", 0,
     "Código de autenticação digital do registro(Convênio 115/2003)."},
    {36, "SER_DOC_REF", TTipoCampo::Alfa, 0, 4, 4, 3, 0, "", 0, "Série do documento fiscal referenciado."},
    {37, "NUM_DOC_REF", TTipoCampo::Int, 0, 1, 9, 3, 0, "", 0, "Número do documento fiscal referenciado."},
    {38, "MES_DOC_REF", TTipoCampo::Data, 0, 6, 6, 3, 0, "", 0,
     "Mês e ano da emissão do documento fiscal referenciado."},
    {39, "ENER_INJET", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Energia injetada."},
    {40, "OUTRAS_DED", TTipoCampo::Double, 2, 3, 15, 3, 0, "", 0, "Outras deduções."},
};

TIcmsC500::TIcmsC500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0150,
                     TStringList* refs0450)
    : TReg(kCabecalho, kCamposC500, std::size(kCamposC500), linha, periodo, numeroLinha) {
  TIcmsC500::GetIND_OPER();
  AdicionarReferencia(refs0150, kCOD_PART);
  AdicionarReferencia(refs0450, kCOD_INF);
}

int32_t TIcmsC500::GetIND_OPER() {
  int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(indicador);
  return indicador;
}

std::string TIcmsC500::GetCOD_MOD() const { return GetCampo(kCOD_MOD)->GetValor(); }
std::string TIcmsC500::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

bool TIcmsC500::CampoObrigatorio(int32_t indice) {
  bool requerido = TReg::CampoObrigatorio(indice);
  const std::string& nome = GetCampo(indice)->GetNome();
  if (GetIND_OPER() == 1 && GetCOD_MOD() == "06" && (nome == "TP_LIGACAO" || nome == "COD_GRUPO_TENSAO"))
    requerido = true;
  const std::string situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool semMovimento = situacao == "06" || situacao == "07" || situacao == "08";
  if (!cancelado && !semMovimento) return requerido;
  if (identificacaoC500(nome)) return true;
  if (cancelado) return false;
  return nome == "COD_PART" ? true : requerido;
}

void TIcmsC500::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // A cancelled bill carries its identification only.
  const std::string descricao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (descricao.empty()) return;
  ValidarCamposSituacao(mensagens, descricao,
                        [](const TCampo& campo) { return identificacaoC500(campo.GetNome()); });
}

// C510

const TCabecalhoRegistro TIcmsC510::kCabecalho = {
    "C510",
    67,
    4,
    "C",
    "C500",
    21,
    "Itens do documento nota fiscal/conta energia elétrica (código 06), nota fiscal/conta de fornecimento d'água "
    "canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28)."};

const TDescritorCampo kCamposC510[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo C510."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 3, 0, 0, "", 0, "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {4, "COD_CLASS", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0,
     "Código de classificação do item de energia elétrica, conforme a Tabela 4.4.1."},
    {5, "QTD", TTipoCampo::Double, 3, 4, 11, 3, 0, "", 0, "Quantidade do item."},
    {6, "UNID", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {7, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor do item."},
    {8, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto."},
    {9, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 0, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {10, "CFOP", TTipoCampo::Int, 0, 4, 4, 0, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {11, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {12, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {13, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS creditado/debitado."},
    {14, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor da base de cálculo referente à substituição tributária."},
    {15, "ALIQ_ST", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0,
     "Alíquota do ICMS da substituição tributária na unidade da federação de destino."},
    {16, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS referente à substituição tributária."},
    {17, "IND_REC", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do tipo de receita:|0- Receita própria.|1- Receita de terceiros."},
    {18, "COD_PART", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "0150", 2,
     "Código do participante receptor da receita, terceiro da operação (campo 02 do Registro 0150)."},
    {19, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {20, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {21, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
};

TIcmsC510::TIcmsC510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190, TStringList* refs0150)
    : TReg(kCabecalho, kCamposC510, std::size(kCamposC510), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
  AdicionarReferencia(refs0150, kCOD_PART);
}

// C600

const TCabecalhoRegistro TIcmsC600::kCabecalho = {
    "C600",
    69,
    3,
    "C",
    "C001",
    22,
    "Consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota fiscal/conta de fornecimento "
    "d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código 28) (empresas não obrigadas ao "
    "convênio icms 115/03)."};

const TDescritorCampo kCamposC600[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C600."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 87, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "COD_MUN", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município dos pontos de consumo, conforme a tabela IBGE."},
    {4, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0, "Série do documento fiscal."},
    {5, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {6, "COD_CONS", TTipoCampo::Alfa, 0, 2, 2, 2, 0, "", 0,
     "Código de classe de consumo de energia elétrica ou gás:|01 - Comercial|02 - consumo Próprio|03 - Iluminação "
     "Pública|04 - Industrial|05 - Poder Público|06 - Residencial|07 - Rural|08 -Serviço Público.|- Código de classe "
     "de consumo de Fornecimento D´água - Tabela 4.4.2"},
    {7, "QTD_CONS", TTipoCampo::Int, 0, 1, 10, 2, 0, "", 0, "Quantidade de documentos consolidados neste registro."},
    {8, "QTD_CANC", TTipoCampo::Int, 0, 1, 10, 3, 0, "", 0, "Quantidade de documentos cancelados."},
    {9, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data dos documentos consolidados."},
    {10, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total dos documentos."},
    {11, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado dos descontos."},
    {12, "CONS", TTipoCampo::Int, 0, 1, 20, 3, 0, "", 0, "Consumo total acumulado, em kWh (Código 06)."},
    {13, "VL_FORN", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do fornecimento."},
    {14, "VL_SERV_NT", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado dos serviços não-tributados pelo ICMS."},
    {15, "VL_TERC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valores cobrados em nome de terceiros."},
    {16, "VL_DA", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado das despesas acessórias."},
    {17, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado da base de cálculo do ICMS."},
    {18, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do ICMS."},
    {19, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado da base de cálculo do ICMS substituição tributária."},
    {20, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor acumulado do ICMS retido por substituição tributária."},
    {21, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do PIS."},
    {22, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado COFINS."},
};

TIcmsC600::TIcmsC600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC600, std::size(kCamposC600), linha, periodo, numeroLinha) {}

void TIcmsC600::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

// C601

const TCabecalhoRegistro TIcmsC601::kCabecalho = {
    "C601",
    70,
    4,
    "C",
    "C600",
    2,
    "Documentos cancelados - consolidação diária de notas fiscais/contas de energia elétrica (código 06), nota "
    "fiscal/conta de fornecimento d'água canalizada (código 29) e nota fiscal/conta de fornecimento de gás (código "
    "28)."};

const TDescritorCampo kCamposC601[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C601."},
    {2, "NUM_DOC_CANC", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0, "Número do documento fiscal cancelado."},
};

TIcmsC601::TIcmsC601(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposC601, std::size(kCamposC601), linha, periodo, numeroLinha) {}

// C610

const TCabecalhoRegistro TIcmsC610::kCabecalho = {
    "C610",
    71,
    4,
    "C",
    "C600",
    17,
    "Itens do documento consolidado (código 06), nota fiscal/conta de fornecimento d'água canalizada (código 29) E "
    "nota fiscal/conta de fornecimento de gás (código 28) (empresas não obrigadas ao convênio icms 115/03)."};

const TDescritorCampo kCamposC610[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo C610."},
    {2, "COD_CLASS", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0,
     "Código de classificação do item de energia elétrica, conforme Tabela 4.4.1."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {4, "QTD", TTipoCampo::Double, 3, 4, 11, 2, 0, "", 0, "Quantidade acumulada do item."},
    {5, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {6, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado do item."},
    {7, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado dos descontos."},
    {8, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {9, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0,
     "Código Fiscal de Operação e Prestação conforme tabela indicada no item 4.2.2."},
    {10, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {11, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado da base de cálculo do ICMS."},
    {12, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado do ICMS debitado."},
    {13, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor da base de cálculo do ICMS substituição tributária."},
    {14, "VL_ICMS_ST", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS retido por substituição tributária."},
    {15, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {16, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {17, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Código da conta analítica contábil debitada/creditada."},
};

TIcmsC610::TIcmsC610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* refs0200,
                     TStringList* refs0190)
    : TReg(kCabecalho, kCamposC610, std::size(kCamposC610), linha, periodo, numeroLinha) {
  AdicionarReferencia(refs0200, kCOD_ITEM);
  AdicionarReferencia(refs0190, kUNID);
}
