// The block 0 registers: their layouts as data, the period written by the
// opening register, the unit references of items and conversion factors, and
// the entity and participant rules.
#include "TIcms01.h"

#include <iterator>

#include "Numeros1.h"

namespace {

// number, name, kind, decimal places, min, max, obligation, domain, referenced
// register, reference flag, description

}  // namespace

const TCabecalhoRegistro TIcms0000::kCabecalho = {"0000", 1, 1, "0", "", 15, "Abertura de arquivo digital e identificação da entidade."};
const TCabecalhoRegistro TIcms0150::kCabecalho = {"0150", 6, 3, "0", "0001", 13, "Tabela de cadastro do participante."};
const TCabecalhoRegistro TIcms0190::kCabecalho = {"0190", 8, 3, "0", "0001", 3, "Identificação das unidades de medida."};
const TCabecalhoRegistro TIcms0200::kCabecalho = {"0200", 9, 3, "0", "0001", 13, "Tabela de identificação do item (produto e serviços)."};
const TCabecalhoRegistro TIcms0206::kCabecalho = {"0206", 11, 4, "0", "0200", 2, "Código de produto conforme tabela públicada pela ANP (Combustíveis)."};
const TCabecalhoRegistro TIcms0220::kCabecalho = {"0220", 12, 4, "0", "0200", 4, "Fatores de conversão de unidades."};
const TCabecalhoRegistro TIcms0400::kCabecalho = {"0400", 15, 3, "0", "0001", 3, "Tabela de natureza da operação/prestação."};
const TCabecalhoRegistro TIcms0450::kCabecalho = {"0450", 16, 3, "0", "0001", 3, "Tabela de informação complementar do documento fiscal."};
const TCabecalhoRegistro TIcms0460::kCabecalho = {"0460", 17, 3, "0", "0001", 3, "Tabela de observações do lançamento fiscal."};

// 0000

TIcms0000::TIcms0000(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0000, std::size(kCampos0000), linha, periodo, numeroLinha) {
  if (periodo != nullptr) {
    periodo->DT_INI = GetCampo(kDT_INI)->GetValorInteiro();
    periodo->DT_FIM = GetCampo(kDT_FIM)->GetValorInteiro();
  }
}

bool TIcms0000::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  return (indice == kCNPJ || indice == kCPF) && GetCampo(kCNPJ)->GetValor().empty() &&
         GetCampo(kCPF)->GetValor().empty();
}

void TIcms0000::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  TCampo* cnpj = GetCampo(kCNPJ);
  TCampo* cpf = GetCampo(kCPF);
  if (!cnpj->GetValor().empty() && !cpf->GetValor().empty()) {
    AdicionarErro(mensagens, "Apenas um dos campos 7 - CNPJ ou 8 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0150

TIcms0150::TIcms0150(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0150, std::size(kCampos0150), linha, periodo, numeroLinha) {}

bool TIcms0150::CampoObrigatorio(int32_t indice) {
  if (TReg::CampoObrigatorio(indice)) return true;
  // The country is compared as written here, as a number in Validar.
  const std::string& pais = GetCampo(kCOD_PAIS)->GetValor();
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
  const int64_t codigoMunicipio = lerInteiro64Def(municipio->GetValor(), 0);
  const bool temCnpj = !cnpj->GetValor().empty();
  const bool temCpf = !cpf->GetValor().empty();

  if (temCnpj && temCpf) {
    AdicionarErro(mensagens, "Apenas um dos campos 5 - CNPJ ou 6 - CPF devem ser preenchidos.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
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
    return;
  }
  if (codigoMunicipio != 9999999 && codigoMunicipio > 0) {
    AdicionarErro(mensagens,
                  "Se o campo 4 - COD_PAIS for diferente de '01058' ou '1058'(diferente de BRASIL) o campo 8 - "
                  "COD_MUN deve ser preenchido com 'vazio' ou '9999999'.",
                  municipio);
    municipio->SetErro(true);
  }
  if (temCnpj || temCpf) {
    AdicionarErro(mensagens,
                  "Se 'COD_PAIS' for diferente de '01058' ou '1058'(diferente de BRASIL) os campos 5 - CNPJ e 6 - CPF "
                  "não devem ser preenchido.");
    cnpj->SetErro(true);
    cpf->SetErro(true);
  }
}

// 0190

TIcms0190::TIcms0190(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0190, std::size(kCampos0190), linha, periodo, numeroLinha) {}

// 0200

TIcms0200::TIcms0200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0190)
    : TReg(kCabecalho, kCampos0200, std::size(kCampos0200), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0190, kUNID_INV);
}

// 0206

TIcms0206::TIcms0206(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0206, std::size(kCampos0206), linha, periodo, numeroLinha) {}

// 0220

TIcms0220::TIcms0220(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
                     TStringList* referencias0190)
    : TReg(kCabecalho, kCampos0220, std::size(kCampos0220), linha, periodo, numeroLinha) {
  AdicionarReferencia(referencias0190, kUNID_CONV);
}

void TIcms0220::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  // Reported only: a zero factor does not mark the register.
  ValidarValorPositivo(kFAT_CONV, mensagens);
}

// 0400, 0450, 0460

TIcms0400::TIcms0400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0400, std::size(kCampos0400), linha, periodo, numeroLinha) {}

TIcms0450::TIcms0450(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0450, std::size(kCampos0450), linha, periodo, numeroLinha) {}

TIcms0460::TIcms0460(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, kCampos0460, std::size(kCampos0460), linha, periodo, numeroLinha) {}
