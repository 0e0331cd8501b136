// The family's block-0 registers: extension fields, the hierarchy under 0000
// and the participant rules.
#include "TSpedQV01.h"

#include <iterator>

#include "TCampoIe1.h"

namespace {

// number, name, kind, decimal places, min, max, obligation, domain, referenced
// register, reference flag, description
const TDescritorCampo kExtras0000[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "ID_UNICO", TTipoCampo::Alfa, 0, 1, 100, 0, 0, "", 0, "Identificador Único"},
};

const TDescritorCampo kExtras0150[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "NOM_FANT", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Nome Fantasia."},
    {1002, "COD_CONT", TTipoCampo::Alfa, 0, 1, 8, 3, 0, "", 0, "Código Contábil."},
    {1003, "UF", TTipoCampo::Uf, 0, 2, 2, 3, 59, "", 0, "Unidade Federal."},
    {1004, "CEP", TTipoCampo::Cep, 0, 8, 8, 3, 0, "", 0, "Código Endereçamento Postal."},
    {1005, "CX_POST", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Caixa postal."},
    {1006, "CEP_CX_POST", TTipoCampo::Cep, 0, 8, 8, 3, 0, "", 0, "CEP da caixa postal."},
    {1007, "TEL", TTipoCampo::Fone, 0, 8, 12, 3, 0, "", 0, "Telefone."},
    {1008, "FAX", TTipoCampo::Fone, 0, 8, 12, 3, 0, "", 0, "Fax."},
    {1009, "EMAIL", TTipoCampo::Alfa, 0, 1, 100, 3, 0, "", 0, "Email."},
};

const TDescritorCampo kExtras0200[] = {
    {1000, "IDE_QV", TTipoCampo::Alfa, 0, 9, 9, 0, 61, "", 0, "Identificador do Formato SPED QV."},
    {1001, "COD_TAB_REFR_FB", TTipoCampo::Alfa, 0, 1, 1, 0, 62, "", 0, "Código Tabela - Refri Bebidas Frias."},
    {1002, "COD_GRUPO", TTipoCampo::Int, 0, 2, 2, 3, 0, "", 0, "Código Grupo - Refri Bebidas Frias."},
    {1003, "MARC_REG", TTipoCampo::Alfa, 0, 1, 244, 3, 0, "", 0, "Marca Registrada - Refri Bebidas Frias."},
    {1004, "TAB_PIS_COFINS", TTipoCampo::Alfa, 0, 1, 1, 0, 0, "", 0, "Tabela PIS/COFINS."},
    {1005, "ITE_TAB_PIS_COFINS", TTipoCampo::Alfa, 0, 3, 3, 3, 0, "", 0, "Item da tabela PIS/COFINS."},
    {1006, "SUB_ITEM_PIS_COFINS", TTipoCampo::Alfa, 0, 1, 1, 3, 0, "", 0, "Sub-Item PIS/COFINS."},
    {1007, "FAT_CONV_QTDE_PIS_COFINS", TTipoCampo::Double, 6, 2, 10, 3, 0, "", 0, "Fator de Conversão de quantidade PIS/COFINS."},
    {1008, "APU_SEC_PIS_COFINS", TTipoCampo::Alfa, 0, 1, 1, 0, 10, "", 0, "Apuração Secundária PIS/COFINS."},
    {1009, "VL_BC_ICMS_ST", TTipoCampo::Double, 2, 2, 10, 3, 0, "", 0, "Valor Base ICMS Substituição Tributária Unitário."},
    {1010, "VL_RED_BC", TTipoCampo::Double, 2, 2, 5, 3, 0, "", 0, "Redução Base."},
    {1011, "CRED_PRES", TTipoCampo::Alfa, 0, 1, 1, 0, 1, "", 0, "Crédito Presumido - ICMS Operações Interestaduais."},
    {1012, "CFOP_ECF", TTipoCampo::Int, 0, 4, 4, 3, 0, "", 0, "CFOP para ECF."},
    {1013, "ALIQ_IPI", TTipoCampo::Double, 2, 2, 5, 3, 0, "", 0, "Alíquota do IPI."},
    {1014, "ALIQ_ISS", TTipoCampo::Double, 2, 2, 5, 3, 0, "", 0, "Alíquota ISS."},
    {1015, "COD_ATIV_SERV", TTipoCampo::Alfa, 0, 1, 8, 3, 0, "", 0, "Código Atividade Serviço."},
    {1016, "COD_SERV", TTipoCampo::Alfa, 0, 1, 5, 3, 0, "", 0, "Código Serviço."},
    {1017, "COD_DNF", TTipoCampo::Alfa, 0, 1, 1, 3, 0, "", 0, "Código DNF."},
    {1018, "FAT_CONV_UE", TTipoCampo::Double, 3, 2, 15, 3, 0, "", 0, "Fator de Conversão UE DNF."},
    {1019, "CAP_VOLUM", TTipoCampo::Int, 0, 1, 5, 3, 0, "", 0, "Capacidade Volumétrica DNF."},
};

const TDescritorCampo kCampos0201[] = {
    {1, "REG", TTipoCampo::Alfa, 0, 9, 9, 0, 0, "", 0, "Texto fixo contendo _QV_0201_."},
    {2, "CLAS_SN", TTipoCampo::Alfa, 0, 1, 2, 0, 99, "", 0, "Classificação Simples Nacional:|0 - Não se aplica|1 - Revenda Mercadorias (R)|2 - Merc.Industrializ.Contrib. (I)|3 - Merc.Ind.Contrib.C/ISS (S)|4 - Locação Bens Móveis (L)|5 - Serv.Anexo III-Exc.L (V)|6 - Serv.Anexo IV (X)|7 - Serv.Anexo V-Exc.W/Z (Y)|8 - Escritórios Contábeis (W)|9 - Trans.Intermun.Interest. (Z)|10 - Serviços Anexo VI (T)."},
    {3, "IMP_SN", TTipoCampo::Alfa, 0, 1, 1, 3, 100, "", 0, "Imposto Simples Nacional:|0 - Não se aplica|1 - ICMS|2 - ISS|3 - PIS|4 - COFINS|5 - IRPJ|6 - CSLL|7 - IPI|8 - INSS."},
    {4, "TIP_SN", TTipoCampo::Alfa, 0, 1, 2, 3, 101, "", 0, "Tipo Simples Nacional:|0 - Não se aplica|1 - Substituição Tributária(S)|2 - Imunidade(I)|3 - Exigibilidade Suspensa(E)|4 - Ant.Enc.Trib.(T)|5 - Trans.Intermun/Interest.(Z)|6 - Trib.Monofásica(M)|99 - Normal."},
    {5, "ALIQ_PIS_MONO", TTipoCampo::Alfa, 0, 1, 1, 3, 66, "", 0, "Alíquota PIS Mono Simples Nacinal:|0 - Não se aplica|1 - 2,2%|2 - 2.3%|3 - 1.86%."},
    {6, "ALIQ_COFINS_MONO", TTipoCampo::Alfa, 0, 1, 1, 3, 66, "", 0, "Alíquota COFINS Mono Simples Nacional:|0 - Não se aplica|1 - 2,2%|2 - 2.3%|3 - 1.86%."},
};

// The layout has no 0001: the cadastres hang directly under 0000.
constexpr uint8_t kNivelCadastro = 2;
constexpr uint8_t kNivelFilhoCadastro = 3;
constexpr const char* kPaiCadastro = "0000";

}  // namespace

const TCabecalhoRegistro TSpedQV0201::kCabecalho = {
    "QV0201", 0, 3, "0", "0200", 0, "Ajustes Simples Nacional do Item(Exclusivo QV)."};

// 0000

TSpedQV0000::TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0000(linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kExtras0000, std::size(kExtras0000), linha);
}

// 0150

TSpedQV0150::TSpedQV0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0150(linha, periodo, numeroLinha) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
  AdicionarCamposExtras(kExtras0150, std::size(kExtras0150), linha);
}

bool TSpedQV0150::CampoObrigatorio(int32_t indice) {
  if (indice != kCNPJ && indice != kCPF && indice != kIE) return TIcms0150::CampoObrigatorio(indice);
  return GetCampo(kCNPJ)->GetValor().empty() && GetCampo(kCPF)->GetValor().empty() &&
         GetCampo(kIE)->GetValor().empty() && GetCampo(kCOD_PAIS)->GetValorInteiro() == kBrasil;
}

void TSpedQV0150::Validar(TListaMensagens& mensagens) {
  TIcms0150::Validar(mensagens);
  auto* ie = dynamic_cast<TCampoIe*>(GetCampo(kIE));
  if (ie == nullptr) return;
  ie->SetUf(GetCampo(kUF)->GetValor());
  TListaMensagens proprias;
  ie->Validar(proprias);
  CompletarMensagens(proprias);
  for (auto& m : proprias) mensagens.push_back(std::move(m));
  if (ie->GetErro()) SetErroRegistro();
}

// 0190

TSpedQV0190::TSpedQV0190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0190(linha, periodo, numeroLinha) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
}

// 0200 and its children

TSpedQV0200::TSpedQV0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0190)
    : TIcms0200(linha, periodo, numeroLinha, referencias0190) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
  AdicionarCamposExtras(kExtras0200, std::size(kExtras0200), linha);
}

TSpedQV0201::TSpedQV0201(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCampos0201, std::size(kCampos0201), linha);
}

TSpedQV0206::TSpedQV0206(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0206(linha, periodo, numeroLinha) {
  SetNivel(kNivelFilhoCadastro);
}

TSpedQV0220::TSpedQV0220(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0190)
    : TIcms0220(linha, periodo, numeroLinha, referencias0190) {
  SetNivel(kNivelFilhoCadastro);
}

// 0400, 0450, 0460

TSpedQV0400::TSpedQV0400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0400(linha, periodo, numeroLinha) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
}

TSpedQV0450::TSpedQV0450(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0450(linha, periodo, numeroLinha) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
}

TSpedQV0460::TSpedQV0460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0460(linha, periodo, numeroLinha) {
  SetNivel(kNivelCadastro);
  SetRegistroPai(kPaiCadastro);
}
