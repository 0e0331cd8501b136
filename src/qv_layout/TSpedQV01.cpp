// The family's block-0 registers: extension fields, the hierarchy under 0000
// and the participant rules.
#include "TSpedQV01.h"

#include "TCampoIe1.h"

// 0000

TSpedQV0000::TSpedQV0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0000(kLeiaute, linha, periodo, numeroLinha, {}) {}

// 0150

TSpedQV0150::TSpedQV0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0150(kLeiaute, linha, periodo, numeroLinha, {}) {}

bool TSpedQV0150::CampoObrigatorio(int32_t indice) {
  if (indice != kCNPJ && indice != kCPF && indice != kIE) return TIcms0150::CampoObrigatorio(indice);
  // The three fields share one answer: with all of them empty and the country kBrasil each is
  // required, while filling the CPF alone releases all three.
  return GetCampo(kCNPJ)->GetValor().empty() && GetCampo(kCPF)->GetValor().empty() &&
         GetCampo(kIE)->GetValor().empty() && GetCampo(kCOD_PAIS)->GetValorInteiro() == kBrasil;
}

void TSpedQV0150::Validar(TListaMensagens& mensagens) {
  TIcms0150::Validar(mensagens);
  auto* ie = dynamic_cast<TCampoIe*>(GetCampo(kIE));
  if (ie == nullptr) return;
  // The state must be set before the field is validated, as the registration is tested against it.
  ie->SetUf(GetCampo(kUF)->GetValor());
  // A separate list lets CompletarMensagens work on the new messages alone, without touching those
  // the base validation has already put in mensagens.
  TListaMensagens proprias;
  ie->Validar(proprias);
  CompletarMensagens(proprias);
  for (auto& m : proprias) mensagens.push_back(std::move(m));
  // Carries the field's error up to the register.
  if (ie->GetErro()) SetErroRegistro();
}

// 0190

// 0200 and its children

TSpedQV0200::TSpedQV0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                         TStringList* referencias0190)
    : TIcms0200(kLeiaute, linha, periodo, numeroLinha, {referencias0190}) {}

// 0400, 0450, 0460

