#include "TSpedQV1.h"

#include <cmath>
#include <iterator>

#include "Numeros1.h"

namespace {

// Layouts, in field order. Ids are the numbers the messages show; some
// registers skip numbers.

}  // namespace

// No standard fields: the header declares none and all fields are extension fields.

const TCabecalhoRegistro TSpedQV100::kCabecalho = {
    "QV100", 0, 2, "0", "0000", 0, "Desmembramento contábil(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV200::kCabecalho = {
    "QV200", 0, 2, "0", "0000", 0, "Desmembramento dos valores do simples nacional(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV210::kCabecalho = {
    "QV210", 0, 3, "0", "QV200", 0, "Detalhamento dos valores do simples nacional(Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV300::kCabecalho = {"QV300", 0, 2, "0", "0000", 0, "Retenções (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV400::kCabecalho = {
    "QV400", 0, 2, "0", "0000", 0, "Detalhamento alíquotas IRPJ/CSLL (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV500::kCabecalho = {
    "QV500", 0, 2, "0", "0000", 0, "Exclusão DIEF/DIME - SC (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV600::kCabecalho = {"QV600", 0, 2, "0", "0000", 0, "FATURAMENTO (Exclusivo QV)"};

const TCabecalhoRegistro TSpedQV610::kCabecalho = {
    "QV610", 0, 3, "0", "QV600", 0, "VENCIMENTO DA FATURA (Exclusivo QV)."};

const TCabecalhoRegistro TSpedQV700::kCabecalho = {"QV700", 0, 2, "0", "0000", 0, "OUTROS VALORES (Exclusivo QV)"};

const TCabecalhoRegistro TSpedQV800::kCabecalho = {"QV800", 0, 2, "0", "0000", 0, ""};

const TCabecalhoRegistro TSpedQV810::kCabecalho = {"QV810", 0, 3, "0", "QV800", 0, ""};

TSpedQV100::TSpedQV100(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV100, std::size(kCamposQV100), linha);
}

TSpedQV200::TSpedQV200(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV200, std::size(kCamposQV200), linha);
}

TSpedQV210::TSpedQV210(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV210, std::size(kCamposQV210), linha);
}

TSpedQV300::TSpedQV300(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV300, std::size(kCamposQV300), linha);
}

TSpedQV400::TSpedQV400(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV400, std::size(kCamposQV400), linha);
}

void TSpedQV400::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  Concomitancia(mensagens, kVL_BC_IRPJ, kALIQ_IRPJ);
  Concomitancia(mensagens, kVL_BC_CSLL, kALIQ_CSLL);
  ValidarAliquotaLista(mensagens, kALIQ_IRPJ, {0, 1.6, 8, 16, 32},
                       " possui valor diferente dos determinados em lista no registro.");
  ValidarAliquotaLista(mensagens, kALIQ_CSLL, {0, 12, 32}, " possui valor diferente dos determinados na lista.");
}

void TSpedQV400::ValidarAliquotaLista(TListaMensagens& mensagens, int32_t indice,
                                      std::initializer_list<double> permitidas, const std::string& complemento) {
  TCampo* campo = GetCampo(indice);
  const double aliquota = campo->GetValorDouble();
  for (double p : permitidas)
    if (std::fabs(aliquota - p) <= kToleranciaValor) return;
  AdicionarErro(mensagens, "Campo " + campo->GetRotulo() + complemento, campo);
  campo->SetErro(true);
}

TSpedQV500::TSpedQV500(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV500, std::size(kCamposQV500), linha);
}

TSpedQV600::TSpedQV600(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV600, std::size(kCamposQV600), linha);
}

TSpedQV610::TSpedQV610(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV610, std::size(kCamposQV610), linha);
}

TSpedQV700::TSpedQV700(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV700, std::size(kCamposQV700), linha);
}

TSpedQV800::TSpedQV800(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha, TStringList* referencias0150)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV800, std::size(kCamposQV800), linha);
  if (referencias0150) referencias0150->Add(GetCampo(kCOD_PART)->GetValor());
}

TSpedQV810::TSpedQV810(const std::string& linha, TPeriodo* periodo, int32_t numeroLinha)
    : TReg(kCabecalho, nullptr, 0, linha, periodo, numeroLinha) {
  AdicionarCamposExtras(kCamposQV810, std::size(kCamposQV810), linha);
}

void TSpedQV810::Validar(TListaMensagens& mensagens) {
  TReg::Validar(mensagens);
  ValidarCalculo(mensagens, kBC_RET, kALIQ_RET, kVL_RET, GetCampo(kALIQ_RET)->GetValorDouble());
}
