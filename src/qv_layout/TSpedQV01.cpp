// The family's block-0 registers: extension fields, the hierarchy under 0000
// and the participant rules.
#include "TSpedQV01.h"

#include <iterator>

#include "TCampoIe1.h"

namespace {

// number, name, kind, decimal places, min, max, obligation, domain, referenced
// register, reference flag, description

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
