// The block 0 registers: their layouts as data, the period written by the
// opening register, the unit references of items and conversion factors, and
// the entity and participant rules.
#include "TIcms01.h"

#include "Numeros1.h"

// 0000

TIcms0000::TIcms0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TIcms0000(kLeiaute, linha, periodo, numeroLinha, {}) {}

// The public constructor delegates here with the standard layout and no reference lists. The base
// is built first, so the fields already hold the line's values when the body reads the two dates.
TIcms0000::TIcms0000(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                      const TListasReferencia& listas)
    : TRegistroLeiaute(leiaute, linha, periodo, numeroLinha, listas) {
  // The period is written during construction, before Validar can run on this register. With a
  // null pointer the register is still built and no period is written.
  if (periodo != nullptr) {
    periodo->DT_INI = GetCampo(kDT_INI)->GetValorInteiro();
    periodo->DT_FIM = GetCampo(kDT_FIM)->GetValorInteiro();
  }
}

bool TIcms0000::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  // The layout declares both fields Opcional, so this rule makes both required while both are
  // empty. Filling either one lifts the requirement from the pair.
  return (indice == kCNPJ || indice == kCPF) && GetCampo(kCNPJ)->GetValor().empty() &&
         GetCampo(kCPF)->GetValor().empty();
}

void TIcms0000::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cnpj = GetCampo(kCNPJ);
  TCampo* cpf = GetCampo(kCPF);
  // Complements CampoObrigatorio, which covers the case of neither being filled. The numbers in
  // the message are layout numbers, one above the positions: kCNPJ is 6, shown as 7.
  if (!cnpj->GetValor().empty() && !cpf->GetValor().empty()) {
    AdicionarErro(mensagens, "Apenas um dos campos 7 - CNPJ ou 8 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0150

bool TIcms0150::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  // The country is compared as written here, as a number in Validar.
  const std::string& pais = GetCampo(kCOD_PAIS)->GetValor();
  // For any other country text, including an empty one, the base rule alone decides.
  if (pais != "1058" && pais != "01058") return false;
  if (indice == kCOD_MUN) return true;
  return (indice == kCNPJ || indice == kCPF) && GetCampo(kCNPJ)->GetValor().empty() &&
         GetCampo(kCPF)->GetValor().empty();
}

void TIcms0150::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cnpj = GetCampo(kCNPJ);
  TCampo* cpf = GetCampo(kCPF);
  TCampo* ie = GetCampo(kIE);
  TCampo* municipio = GetCampo(kCOD_MUN);
  const bool brasil = GetCampo(kCOD_PAIS)->GetValorInteiro() == kBrasil;
  // Zero stands for no municipality in both branches below: an error for Brazil, accepted for
  // other countries.
  const int64_t codigoMunicipio = lerInteiro64Def(municipio->GetValor(), 0);
  const bool temCnpj = !cnpj->GetValor().empty();
  const bool temCpf = !cpf->GetValor().empty();

  if (temCnpj && temCpf) {
    AdicionarErro(mensagens, "Apenas um dos campos 5 - CNPJ ou 6 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
  // One of the three is enough, so a state registration alone passes this check.
  if (!temCnpj && !temCpf && ie->GetValor().empty() && brasil)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      "Informe pelo menos um dos campos " + cnpj->GetRotulo() + " - " + cpf->GetRotulo() + " - " +
                          ie->GetRotulo() + ".");
  if (brasil) {
    if (codigoMunicipio == 0) {
      AdicionarErro(mensagens,
                    "Se o campo 4 - COD_PAIS for '01058' ou '1058'(BRASIL) o campo 8 - COD_MUN deve ser preenchido "
                    "com um valor diferente de '0' (zero).",
                    municipio);
      municipio->SetErro(true);
    }
    // Brazilian participants must stop here, because the rules below reject a filled CNPJ or CPF
    // and ordinary municipality codes.
    return;
  }
  // Abroad, 0 and 9999999 pass, while a code such as 1234567 is reported.
  if (codigoMunicipio != 9999999 && codigoMunicipio > 0) {
    AdicionarErro(mensagens,
                  "Se o campo 4 - COD_PAIS for diferente de '01058' ou '1058'(diferente de BRASIL) o campo 8 - "
                  "COD_MUN deve ser preenchido com 'vazio' ou '9999999'.",
                  municipio);
    municipio->SetErro(true);
  }
  // A foreign participant with both filled gets this error besides the one above.
  if (temCnpj || temCpf) {
    AdicionarErro(mensagens,
                  "Se 'COD_PAIS' for diferente de '01058' ou '1058'(diferente de BRASIL) os campos 5 - CNPJ e 6 - CPF "
                  "não devem ser preenchido.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0190

// 0200

// 0206

// 0220

void TIcms0220::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // Reported only: a zero factor does not mark the register.
  ValidarValorPositivo(kFAT_CONV, mensagens);
}

// 0400, 0450, 0460

