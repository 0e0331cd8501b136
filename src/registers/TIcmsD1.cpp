// The block D transport-document registers: layouts and the D100 rules.
#include "TIcmsD1.h"

#include <iterator>

#include "Numeros1.h"
#include "UtilitariosFiscais1.h"

const TCabecalhoRegistro TIcmsD100::kCabecalho = {"D100", 82, 3, "D", "D001", 25,
    "Nota fiscal de serviço de transporte (código 07) e conhecimentos de transporte rodoviário de cargas (código 08), conhecimentos de transporte de cargas avulso (código 8B), aquaviário de cargas (código 09), aéreo (código 10), ferroviário de cargas (código 11) e ultimodal de cargas (código 26), nota fiscal de transporte ferroviário de carga ( código 27) e conhecimento de transporte eletrônico - ct-e (código 57)."};

const TCabecalhoRegistro TIcmsD110::kCabecalho = {"D110", 83, 4, "D", "D100", 5,
    "Itens do documento - nota fiscal de serviços de transporte (código 07)."};

const TCabecalhoRegistro TIcmsD120::kCabecalho = {"D120", 84, 5, "D", "D110", 5,
    "Complemento da nota fiscal de serviços de transporte (código 07)."};

const TCabecalhoRegistro TIcmsD130::kCabecalho = {"D130", 85, 4, "D", "D100", 14,
    "Complemento do conhecimento rodoviário de cargas (código 08) e do conhecimento rodoviário de cargas avulso (código 8B)."};

const TCabecalhoRegistro TIcmsD140::kCabecalho = {"D140", 86, 4, "D", "D100", 14,
    "Complemento do conhecimento aquaviário de cargas (código 9)."};

const TCabecalhoRegistro TIcmsD150::kCabecalho = {"D150", 87, 4, "D", "D100", 11,
    "Complemento do conhecimento aéreo (código 10)."};

const TCabecalhoRegistro TIcmsD160::kCabecalho = {"D160", 88, 4, "D", "D100", 8,
    "Carga transportada (código 08, 8B, 09, 10, 11, 26 e 27)."};

const TCabecalhoRegistro TIcmsD161::kCabecalho = {"D161", 89, 5, "D", "D160", 8,
    "Local da coleta e entrega (código 08, 8B, 09, 10, 11 e 26)."};

const TCabecalhoRegistro TIcmsD162::kCabecalho = {"D162", 90, 5, "D", "D160", 10,
    "Identificação dos documentos fiscais (códigos 08, 8B, 09, 10, 11, 26 e 27)."};

const TCabecalhoRegistro TIcmsD170::kCabecalho = {"D170", 91, 4, "D", "D100", 14,
    "Complemento do conhecimento multimodal de cargas (código 26)."};

const TCabecalhoRegistro TIcmsD180::kCabecalho = {"D180", 92, 4, "D", "D100", 17,
    "Modais (código 26)."};

const TCabecalhoRegistro TIcmsD190::kCabecalho = {"D190", 93, 4, "D", "D100", 9,
    "Registro analítico dos documentos (código 07, 08, 8B, 09, 10, 11, 26, 27 e 57)."};

const TCabecalhoRegistro TIcmsD195::kCabecalho = {"D195", 94, 4, "D", "D100", 3,
    "Observações do lançamento fiscal."};

const TCabecalhoRegistro TIcmsD197::kCabecalho = {"D197", 95, 5, "D", "D195", 8,
    "Outras obrigações tributárias, ajustes e informações de valores provenientes de documento fiscal."};

namespace {

// The electronic models that the D100 rules single out.
constexpr uint16_t kCTe = 57;
constexpr uint16_t kBPe = 63;
constexpr uint16_t kCTeOS = 67;

constexpr size_t kDigitosMunicipio = 7;

}  // namespace

// D100.

TIcmsD100::TIcmsD100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0150, TStringList* referencias0450)
    : TReg(kCabecalho, kCamposD100, std::size(kCamposD100), linha, periodo, numeroLinha) {
  // The operation is known from the start, before the file model hands it down.
  TIcmsD100::GetIND_OPER();
  AdicionarReferencia(referencias0150, kCOD_PART);
  AdicionarReferencia(referencias0450, kCOD_INF);
}

std::string TIcmsD100::GetCOD_SIT() { return GetCampo(kCOD_SIT)->GetValor(); }

std::string TIcmsD100::GetCOD_MOD() { return GetCampo(kCOD_MOD)->GetValor(); }

int32_t TIcmsD100::Situacao() { return lerInteiro32Def(GetCOD_SIT(), 0); }

int32_t TIcmsD100::GetIND_OPER() {
  int32_t operacao = lerInteiro32Def(GetCampo(kIND_OPER)->GetValor(), 2);
  SetIND_OPER(operacao);
  return operacao;
}

bool TIcmsD100::CampoPermitidoCancelado(const std::string& nome) {
  return CampoIdentificacaoDocumento(nome) || nome == "SUB" || nome == "DT_DOC";
}

bool TIcmsD100::CampoObrigatorio(int32_t indice) {
  const std::string& nome = GetCampo(indice)->GetNome();
  const int32_t situacao = Situacao();
  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  if (nome == "CHV_CTE") return modelo == kCTe && situacao != 5;
  if (situacao >= 2 && situacao <= 8) {
    if (CampoIdentificacaoDocumento(nome)) return true;
    return nome == "COD_PART" && situacao >= 6;
  }
  if (nome == "DT_A_P") return GetIND_OPER() == 0;
  if (modelo == kBPe) {
    if (nome == "COD_PART") return false;
    if (nome == "IND_FRT" && GetIND_OPER() == 1) return false;
  }
  return TReg::CampoObrigatorio(indice);
}

void TIcmsD100::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);

  if (GetCampo(kIND_EMIT)->GetValor() == "1" && GetIND_OPER() != 0) {
    AdicionarErro(mensagens,
                  "Indica emissão por terceiros (valor '1'). Portanto, o campo '2-IND_OPER' deve indicar "
                  "'entrada/aquisição' (valor '0').",
                  GetCampo(kIND_EMIT));
    GetCampo(kIND_OPER)->SetErro(true);
  }

  const int32_t situacao = Situacao();
  const std::string descricao = DescricaoSituacao(situacao);
  if (!descricao.empty()) {
    // Extension fields of a subclass are walked too; it names those it allows.
    ValidarCamposSituacao(mensagens, descricao, [this, situacao](const TCampo& campo) {
      // A key may stay on a cancelled or denied document, not on voided numbering.
      return CampoPermitidoCancelado(campo.GetNome()) || (campo.GetNome() == "CHV_CTE" && situacao != 5);
    });
  } else {
    TCampo* data = GetCampo(kDT_DOC);
    TCampo* aquisicao = GetCampo(kDT_A_P);
    ValidarDataPosterior(data, aquisicao, mensagens);
    ValidarDatasNoPeriodo(data, aquisicao, mensagens);
    ValidarDataFimPeriodo(data, mensagens);
    if (GetIND_OPER() == 0) ValidarDataFimPeriodo(aquisicao, mensagens);
  }

  const uint16_t modelo = converterModeloEmEspecie(GetCOD_MOD());
  if ((modelo == kCTe || modelo == kBPe || modelo == kCTeOS) && !(situacao >= 2 && situacao <= 5)) {
    for (int32_t indice : {kCOD_MUN_ORIG, kCOD_MUN_DEST}) {
      TCampo* municipio = GetCampo(indice);
      if (municipio->GetValor().size() == kDigitosMunicipio) continue;
      AdicionarErro(mensagens,
                    "O valor informado no campo deve existir na Tabela de Municípios do IBGE, possuindo 7 dígitos.",
                    municipio);
      municipio->SetErro(true);
    }
  }
}

// Children of D100.

TIcmsD110::TIcmsD110(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCamposD110, std::size(kCamposD110), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}

TIcmsD120::TIcmsD120(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD120, std::size(kCamposD120), linha, periodo, numeroLinha) {}

TIcmsD130::TIcmsD130(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD130, std::size(kCamposD130), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
  AdicionarReferencia(referencias0150, kCOD_PART_RED);
}

TIcmsD140::TIcmsD140(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD140, std::size(kCamposD140), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
}

TIcmsD150::TIcmsD150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD150, std::size(kCamposD150), linha, periodo, numeroLinha) {}

TIcmsD160::TIcmsD160(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD160, std::size(kCamposD160), linha, periodo, numeroLinha) {}

TIcmsD161::TIcmsD161(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD161, std::size(kCamposD161), linha, periodo, numeroLinha) {}

TIcmsD162::TIcmsD162(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD162, std::size(kCamposD162), linha, periodo, numeroLinha) {}

void TIcmsD162::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

TIcmsD170::TIcmsD170(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, kCamposD170, std::size(kCamposD170), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0150, kCOD_PART_CONSG);
  AdicionarReferencia(referencias0150, kCOD_PART_RED);
}

TIcmsD180::TIcmsD180(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCamposD180, std::size(kCamposD180), linha, periodo, numeroLinha) {}

void TIcmsD180::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarDataFimPeriodo(GetCampo(kDT_DOC), mensagens);
}

TIcmsD190::TIcmsD190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD190, std::size(kCamposD190), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

TIcmsD195::TIcmsD195(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0460)
    : TReg(kCabecalho, kCamposD195, std::size(kCamposD195), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0460, kCOD_OBS);
}

TIcmsD197::TIcmsD197(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0200)
    : TReg(kCabecalho, kCamposD197, std::size(kCamposD197), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0200, kCOD_ITEM);
}
