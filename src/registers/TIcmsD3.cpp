// Layouts and rules of the block D registers after the transport documents.
#include "TIcmsD3.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "Numeros1.h"

namespace {

bool nomeEntre(const std::string& nome, std::initializer_list<std::string_view> nomes) {
  for (std::string_view n : nomes)
    if (nome == n) return true;
  return false;
}

bool somenteDigitos(const std::string& texto) {
  if (texto.empty()) return false;
  for (char c : texto)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether the first number lies above the last one. A last number may run to
// 20 digits, past the 32-bit reading (which gives 0 and would flag a sound
// range), so plain digit texts are compared by their digits.
bool numeracaoInvertida(const TCampo* inicial, const TCampo* ultimo) {
  const std::string& a = inicial->GetValor();
  const std::string& b = ultimo->GetValor();
  if (!somenteDigitos(a) || !somenteDigitos(b)) return inicial->GetValorInteiro() > ultimo->GetValorInteiro();
  const std::string_view x = std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string_view y = std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
  if (x.size() != y.size()) return x.size() > y.size();
  return x > y;
}

constexpr const char* kNumeracaoInvertida = "Deve ter valor maior que 5 - NUM_DOC_INI.";

}  // namespace

// D300

const TCabecalhoRegistro TIcmsD300::kCabecalho = {"D300", 96, 3, "D", "D001", 20,
    "Registro analítico dos bilhetes consolidados de passagem rodoviário (código 13), de passagem aquaviário (código 14), de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."};
const TDescritorCampo kCamposD300[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D300."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 79, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "SER", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Série do documento fiscal."},
    {4, "SUB", TTipoCampo::Int, 0, 1, 4, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {5, "NUM_DOC_INI", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0,
     "Número do primeiro documento fiscal emitido (mesmo modelo, série e subsérie)."},
    {6, "NUM_DOC_FIN", TTipoCampo::Int, 0, 1, 20, 2, 0, "", 0,
     "Número do último documento fiscal emitido (mesmo modelo, série e subsérie)."},
    {7, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {8, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0,
     "Código Fiscal de Operação e Prestação conforme tabela indicada no item 4.2.2."},
    {9, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {10, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão dos documentos fiscais."},
    {11, "VL_OPR", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, incluídas as despesas acessórias e acréscimos."},
    {12, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total dos descontos."},
    {13, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total da prestação de serviço."},
    {14, "VL_SEG", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor de seguro."},
    {15, "VL_OUT DESP", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor de outras despesas."},
    {16, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total da base de cálculo do ICMS."},
    {17, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do ICMS."},
    {18, "VL_RED_BC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor não tributado em função da redução da base de cálculo do ICMS, referente à combinação de CST_ICMS, CFOP e alíquota do ICMS."},
    {19, "COD_OBS", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0460", 2,
     "Código da observação do lançamento fiscal (campo 02 do Registro 0460)."},
    {20, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Código da conta analítica contábil debitada/creditada."},
};

TIcmsD300::TIcmsD300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD300, std::size(kCamposD300), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

void TIcmsD300::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // The field's flag follows the check; the register's is left alone.
  GetCampo(kVL_OPR)->SetErro(ValidarValorPositivo(kVL_OPR, mensagens));
  GetCampo(kVL_SERV)->SetErro(ValidarValorPositivo(kVL_SERV, mensagens));
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    ultimo->SetErro(true);
  }
}

// D301

const TCabecalhoRegistro TIcmsD301::kCabecalho = {"D301", 97, 4, "D", "D300", 2,
    "Documentos cancelados dos bilhetes de passagem rodoviário (código 13), de passagem aquaviário (código 14), de passagem e nota de bagagem (código 15) e de passagem ferroviário (código 16)."};
const TDescritorCampo kCamposD301[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D301."},
    {2, "NUM_DOC_CANC", TTipoCampo::Int, 0, 1, 7, 2, 0, "", 0, "Número do documento fiscal cancelado."},
};

TIcmsD301::TIcmsD301(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD301, std::size(kCamposD301), linha, periodo, numeroLinha) {}

// D310

const TCabecalhoRegistro TIcmsD310::kCabecalho = {"D310", 98, 4, "D", "D300", 5,
    "Complemento dos bilhetes (código 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD310[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D310."},
    {2, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço, conforme a tabela IBGE."},
    {3, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total da prestação de serviço."},
    {4, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total da base de cálculo do ICMS."},
    {5, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do ICMS."},
};

TIcmsD310::TIcmsD310(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD310, std::size(kCamposD310), linha, periodo, numeroLinha) {}

void TIcmsD310::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D350

const TCabecalhoRegistro TIcmsD350::kCabecalho = {"D350", 99, 3, "D", "D001", 5,
    "Equipamento ECF (códigos 2E, 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD350[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D350."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 80, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "ECF_MOD", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0, "Modelo do equipamento."},
    {4, "ECF_FAB", TTipoCampo::Alfa, 0, 1, 20, 2, 0, "", 0, "Número de série de fabricação do ECF."},
    {5, "ECF_CX", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Número do caixa atribuído ao ECF."},
};

TIcmsD350::TIcmsD350(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD350, std::size(kCamposD350), linha, periodo, numeroLinha) {}

// D355

const TCabecalhoRegistro TIcmsD355::kCabecalho = {"D355", 100, 4, "D", "D350", 7,
    "Redução Z (códigos 2E, 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD355[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D355."},
    {2, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data do movimento a que se refere a Redução Z."},
    {3, "CRO", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Posição do Contador de Reinício de Operação."},
    {4, "CRZ", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Posição do Contador de Redução Z."},
    {5, "NUM_COO_FIN", TTipoCampo::Int, 0, 1, 9, 2, 0, "", 0,
     "Número do Contador de Ordem de Operação do último documento emitido no dia. (Número do COO na Redução Z)."},
    {6, "GT_FIN", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0, "Valor do Grande Total final."},
    {7, "VL_BRT", TTipoCampo::Double, 2, 3, 15, 2, 0, "", 0, "Valor da venda bruta."},
};

TIcmsD355::TIcmsD355(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD355, std::size(kCamposD355), linha, periodo, numeroLinha) {}

void TIcmsD355::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  // Messages only: no flag is set from these.
  ValidarValorPositivo(kCRO, mensagens);
  ValidarValorPositivo(kCRZ, mensagens);
  ValidarValorPositivo(kNUM_COO_FIN, mensagens);
}

// D365

const TCabecalhoRegistro TIcmsD365::kCabecalho = {"D365", 102, 5, "D", "D355", 5,
    "Registro dos totalizadores parciais da redução Z (códigos 2E, 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD365[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D365."},
    {2, "COD_TOT_PAR", TTipoCampo::Alfa, 0, 1, 7, 2, 0, "", 0, "Código do totalizador, conforme Tabela 4.4.6."},
    {3, "VLR_ACUM_TOT", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor acumulado no totalizador, relativo à respectiva Redução Z."},
    {4, "NR_TOT", TTipoCampo::Int, 0, 1, 2, 3, 0, "", 0,
     "Número do totalizador quando ocorrer mais de uma situação com a mesma carga tributária efetiva."},
    {5, "DESCR_NR_TOT", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "", 0,
     "Descrição da situação tributária relativa ao totalizador parcial, quando houver mais de um com a mesma carga tributária efetiva."},
};

TIcmsD365::TIcmsD365(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD365, std::size(kCamposD365), linha, periodo, numeroLinha) {}

void TIcmsD365::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* descricao = GetCampo(kDESCR_NR_TOT);
  if (!descricao->GetValor().empty() && GetCampo(kNR_TOT)->GetValor() == "0") {
    AdicionarErro(mensagens, "Só deve ser preenchido se o campo 4 - NR_TOT for informado.", descricao);
    descricao->SetErro(true);
  }
}

// D370

const TCabecalhoRegistro TIcmsD370::kCabecalho = {"D370", 103, 6, "D", "D365", 6,
    "Complemento dos documentos informados (códigos 13, 14, 15, 16 e 2E)."};
const TDescritorCampo kCamposD370[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D370."},
    {2, "COD_MUN_ORIG", TTipoCampo::Int, 0, 7, 7, 2, 0, "", 0,
     "Código do município de origem do serviço conforme a tabela IBGE."},
    {3, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total da prestação de serviço."},
    {4, "QTD_BILH", TTipoCampo::Int, 0, 1, 7, 2, 0, "", 0, "Quantidade de bilhetes emitidos."},
    {5, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total da base de cálculo do ICMS."},
    {6, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do ICMS."},
};

TIcmsD370::TIcmsD370(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD370, std::size(kCamposD370), linha, periodo, numeroLinha) {}

void TIcmsD370::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_ICMS, kVL_ICMS);
}

// D400

const TCabecalhoRegistro TIcmsD400::kCabecalho = {"D400", 105, 3, "D", "D001", 16,
    "Resumo de movimento diário - RMD (código 18)."};
const TDescritorCampo kCamposD400[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D400."},
    {2, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- agência, filial ou posto."},
    {3, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 56, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {4, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 2, 75, "", 0,
     "Código da situação do documento fiscal, conforme a Tabela 4.1.2."},
    {5, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0, "Série do documento fiscal."},
    {6, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {7, "NUM_DOC", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0, "Número do documento fiscal resumo."},
    {8, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão do documento fiscal."},
    {9, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor total do documento fiscal."},
    {10, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado dos descontos."},
    {11, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado da prestação de serviço."},
    {12, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total da base de cálculo do ICMS."},
    {13, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do ICMS."},
    {14, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {15, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {16, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Código da conta analítica contábil debitada/creditada."},
};

TIcmsD400::TIcmsD400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD400, std::size(kCamposD400), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART);
}

const std::string& TIcmsD400::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

bool TIcmsD400::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  const std::string& situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool outros = situacao == "06" || situacao == "07" || situacao == "08";
  if (!cancelado && !outros) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  if (nomeEntre(nome, {"REG", "COD_MOD", "COD_SIT", "NUM_DOC"})) return true;
  if (outros && nomeEntre(nome, {"COD_PART", "DT_DOC"})) return true;
  return cancelado ? false : r;
}

void TIcmsD400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    return nomeEntre(campo.GetNome(), {"REG", "SUB", "COD_MOD", "COD_SIT", "SER", "NUM_DOC"});
  });
}

// D410

const TCabecalhoRegistro TIcmsD410::kCabecalho = {"D410", 106, 4, "D", "D400", 15,
    "Documentos informados (códigos 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD410[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D410."},
    {2, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 2, 79, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {3, "SER", TTipoCampo::Alfa, 0, 1, 4, 2, 0, "", 0, "Série do documento fiscal."},
    {4, "SUB", TTipoCampo::Int, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {5, "NUM_DOC_INI", TTipoCampo::Int, 0, 1, 6, 2, 0, "", 0,
     "Número do documento fiscal inicial (mesmo modelo, série e subsérie)."},
    {6, "NUM_DOC_FIN", TTipoCampo::Int, 0, 1, 7, 2, 0, "", 0,
     "Número do documento fiscal final(mesmo modelo, série e subsérie)."},
    {7, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 2, 0, "", 0, "Data da emissão dos documentos fiscais."},
    {8, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {9, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {10, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {11, "VL_OPR", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total acumulado das operações correspondentes à combinação de CST_ICMS, CFOP e alíquota do ICMS, incluídas as despesas acessórias e acréscimos."},
    {12, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor acumulado dos descontos."},
    {13, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado da prestação de serviço."},
    {14, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado da base de cálculo do ICMS."},
    {15, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor acumulado do ICMS."},
};

TIcmsD410::TIcmsD410(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD410, std::size(kCamposD410), linha, periodo, numeroLinha) {}

void TIcmsD410::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  TCampo* ultimo = GetCampo(kNUM_DOC_FIN);
  if (numeracaoInvertida(GetCampo(kNUM_DOC_INI), ultimo)) {
    AdicionarErro(mensagens, kNumeracaoInvertida, ultimo);
    ultimo->SetErro(true);
  }
}

// D411

const TCabecalhoRegistro TIcmsD411::kCabecalho = {"D411", 107, 5, "D", "D410", 2,
    "Documentos cancelados dos documentos informados (código 13, 14, 15 e 16)."};
const TDescritorCampo kCamposD411[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D411."},
    {2, "NUM_DOC_CANC", TTipoCampo::Int, 0, 1, 30, 2, 0, "", 0, "Número do documento fiscal cancelado."},
};

TIcmsD411::TIcmsD411(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD411, std::size(kCamposD411), linha, periodo, numeroLinha) {}

// D500

const TCabecalhoRegistro TIcmsD500::kCabecalho = {"D500", 109, 3, "D", "D001", 24,
    "Nota fiscal de serviço de comunicação (código 21) e nota fiscal de serviço de telecomunicação (código 22)."};
const TDescritorCampo kCamposD500[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 0, 0, "", 0, "Texto fixo contendo D500."},
    {2, "IND_OPER", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do tipo de operação:|0- Aquisição.|1- Prestação."},
    {3, "IND_EMIT", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0,
     "Indicador do emitente do documento fiscal:|0- Emissão própria.|1- Terceiros."},
    {4, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 0, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150):|- do prestador do serviço, no caso de aquisição.|- do tomador do serviço, no caso de prestação."},
    {5, "COD_MOD", TTipoCampo::Alfa, 0, 2, 2, 0, 82, "", 0,
     "Código do modelo do documento fiscal, conforme a Tabela 4.1.1."},
    {6, "COD_SIT", TTipoCampo::Alfa, 0, 2, 2, 0, 76, "", 0,
     "Código da situação do documento fiscal, conforme a Tabela 4.1.2."},
    {7, "SER", TTipoCampo::Alfa, 0, 1, 4, 3, 0, "", 0, "Série do documento fiscal."},
    {8, "SUB", TTipoCampo::Alfa, 0, 1, 3, 3, 0, "", 0, "Subsérie do documento fiscal."},
    {9, "NUM_DOC", TTipoCampo::Int, 0, 1, 9, 0, 0, "", 0, "Número do documento fiscal."},
    {10, "DT_DOC", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0, "Data da emissão do documento fiscal."},
    {11, "DT_A_P", TTipoCampo::Data, 0, 8, 8, 0, 0, "", 0,
     "Data da entrada (aquisição) ou da saída (prestaçãodo serviço)."},
    {12, "VL_DOC", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor total do documento fiscal."},
    {13, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto."},
    {14, "VL_SERV", TTipoCampo::Double, 2, 3, 10, 0, 0, "", 0, "Valor da prestação de serviços."},
    {15, "VL_SERV_NT", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor total dos serviços não-tributados pelo ICMS."},
    {16, "VL_TERC", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valores cobrados em nome de terceiros."},
    {17, "VL_DA", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0,
     "Valor de outras despesas indicadas no documento fiscal."},
    {18, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {19, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor do ICMS."},
    {20, "COD_INF", TTipoCampo::Alfa, 0, 1, 6, 3, 0, "0450", 2,
     "Código da informação complementar (campo 02 do Registro 0450)."},
    {21, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {22, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {23, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Código da conta analítica contábil debitada/creditada."},
    {24, "TP_ASSINANTE", TTipoCampo::Alfa, 0, 1, 1, 2, 15, "", 0,
     "Código do Tipo de Assinante:|1 - Comercial/Industrial|2 - Poder Público|3 - Residencial/Pessoa física|4 - Público|5 - Semi-Público|6 - Outros."},
};

TIcmsD500::TIcmsD500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150,
                     TStringList* referencias0450)
    : TReg(kCabecalho, kCamposD500, std::size(kCamposD500), linha, periodo, numeroLinha) {
  // The operation is stored from the start, for the registers that follow.
  TIcmsD500::GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
  AdicionarReferencia(referencias0450, kCOD_INF);
}

const std::string& TIcmsD500::GetCOD_SIT() const { return GetCampo(kCOD_SIT)->GetValor(); }

int32_t TIcmsD500::GetIND_OPER() {
  const int32_t indicador = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(indicador);
  return indicador;
}

bool TIcmsD500::CampoObrigatorio(int32_t indice) {
  const bool r = TReg::CampoObrigatorio(indice);
  const std::string& situacao = GetCOD_SIT();
  const bool cancelado = situacao == "02" || situacao == "03";
  const bool extemporaneo = situacao == "08";
  if (!cancelado && !extemporaneo) return r;
  const std::string& nome = GetCampo(indice)->GetNome();
  // SER is required here although its obligation code says never.
  if (nomeEntre(nome, {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "DT_DOC"})) return true;
  if (extemporaneo && nome == "COD_PART") return true;
  return cancelado ? false : r;
}

void TIcmsD500::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_A_P), mensagens);
  const std::string situacao = DescricaoSituacaoCanceladaTexto(GetCOD_SIT());
  if (situacao.empty()) return;
  ValidarCamposSituacao(mensagens, situacao, [](const TCampo& campo) {
    return nomeEntre(campo.GetNome(), {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "DT_DOC"});
  });
}

// D510

const TCabecalhoRegistro TIcmsD510::kCabecalho = {"D510", 110, 4, "D", "D500", 20,
    "Itens do documento - nota fiscal de serviço de comunicação (código 21) e serviço de telecomunicação (código 22)."};
const TDescritorCampo kCamposD510[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D510."},
    {2, "NUM_ITEM", TTipoCampo::Int, 0, 1, 3, 2, 0, "", 0, "Número sequencial do item no documento fiscal."},
    {3, "COD_ITEM", TTipoCampo::Alfa, 0, 1, 50, 2, 0, "0200", 2, "Código do item (campo 02 do Registro 0200)."},
    {4, "COD_CLASS", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0,
     "Código de classificação do item do serviço de comunicação ou de telecomunicação, conforme a Tabela 4.4.1."},
    {5, "QTD", TTipoCampo::Double, 3, 1, 7, 2, 0, "", 0, "Quantidade do item."},
    {6, "UNID", TTipoCampo::Alfa, 0, 1, 6, 2, 0, "0190", 2, "Unidade do item (Campo 02 do registro 0190)."},
    {7, "VL_ITEM", TTipoCampo::Double, 2, 3, 10, 2, 0, "", 0, "Valor do item."},
    {8, "VL_DESC", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor total do desconto."},
    {9, "CST_ICMS", TTipoCampo::Int, 0, 3, 3, 2, 0, "", 0,
     "Código da Situação Tributária, conforme a Tabela indicada no item 4.3.1."},
    {10, "CFOP", TTipoCampo::Int, 0, 4, 4, 2, 0, "", 0, "Código Fiscal de Operação e Prestação."},
    {11, "VL_BC_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da base de cálculo do ICMS."},
    {12, "ALIQ_ICMS", TTipoCampo::Double, 2, 1, 6, 3, 0, "", 0, "Alíquota do ICMS."},
    {13, "VL_ICMS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS creditado/debitado."},
    {14, "VL_BC_ICMS_UF", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0,
     "Valor da base de cálculo do ICMS de outras UFs."},
    {15, "VL_ICMS_UF", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do ICMS de outras UFs."},
    {16, "IND_REC", TTipoCampo::Alfa, 0, 1, 1, 0, 14, "", 0,
     "Indicador do tipo de receita:|0- Receita própria - serviços prestados|1- Receita própria - cobrança de débitos|2- Receita própria - venda de mercadorias|3- Receita própria - venda de serviço pré-pago|4- Outras receitas próprias|5- Receitas de terceiros (co-faturamento)|9- Outras receitas de terceiros."},
    {17, "COD_PART", TTipoCampo::Alfa, 0, 1, 50, 3, 0, "0150", 2,
     "Código do participante (campo 02 do Registro 0150) receptor da receita, terceiro da operação, se houver."},
    {18, "VL_PIS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor do PIS."},
    {19, "VL_COFINS", TTipoCampo::Double, 2, 3, 10, 3, 0, "", 0, "Valor da COFINS."},
    {20, "COD_CTA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0,
     "Código da conta analítica contábil debitada/creditada."},
};

TIcmsD510::TIcmsD510() = default;

TIcmsD510::TIcmsD510(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200,
                     TStringList* referencias0190, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD510, std::size(kCamposD510), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
  AdicionarReferencia(referencias0190, kUNID);
  AdicionarReferencia(referencias0150, kCOD_PART);
}

// D530

const TCabecalhoRegistro TIcmsD530::kCabecalho = {"D530", 111, 4, "D", "D500", 7,
    "Terminal faturado."};
const TDescritorCampo kCamposD530[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 4, 4, 2, 0, "", 0, "Texto fixo contendo D530."},
    {2, "IND_SERV", TTipoCampo::Alfa, 0, 1, 1, 2, 16, "", 0,
     "Indicador do tipo de serviço prestado:|0- Telefonia.|1- Comunicação de dados.|2- TV por assinatura.|3- Provimento de acesso à Internet.|4- Multimídia.|9- Outros."},
    {3, "DT_INI_SERV", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data em que se iniciou a prestação do serviço."},
    {4, "DT_FIN_SERV", TTipoCampo::Data, 0, 8, 8, 3, 0, "", 0, "Data em que se encerrou a prestação do serviço."},
    {5, "PER_FISCAL", TTipoCampo::Data, 0, 6, 6, 2, 0, "", 0, "Período fiscal da prestação do serviço (MMAAAA)."},
    {6, "COD_AREA", TTipoCampo::Alfa, 0, 1, 20, 3, 0, "", 0, "Código de área do terminal faturado."},
    {7, "TERMINAL", TTipoCampo::Int, 0, 1, 27, 3, 0, "", 0, "Identificação do terminal faturado."},
};

TIcmsD530::TIcmsD530(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD530, std::size(kCamposD530), linha, periodo, numeroLinha) {}

void TIcmsD530::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_INI_SERV), mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_FIN_SERV), mensagens);
}
