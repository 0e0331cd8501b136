/*
 * Gathers H005, H010 and H020 registers into a tree of totals and items, then books it. Escriturar
 * runs the steps in order: reset, read, check the dates, book. While reading, ProcessarRegistro
 * hangs an H010 or H020 on the latest parent, held in totalAtual_ and itemAtual_. Both name
 * functions work from the DT_INV text, and one unusable date stops the booking of the whole
 * inventory.
 */
#include "TInventario1.h"

#include <utility>

#include "Diario1.h"
#include "Escrituracao1.h"
#include "PosicoesRegistros1.h"
#include "TColecaoMensagens1.h"

namespace {

constexpr int32_t kMenorDataOitoDigitos = 10000000;
constexpr int32_t kMaiorDataOitoDigitos = 99999999;

}  // namespace

TItemInventario* TTotalInventario::AdicionarItem(std::unique_ptr<TItemInventario> item) {
  itens_.push_back(std::move(item));
  // The pointer stays valid as the list grows, since reallocation moves the unique_ptr and not the
  // item; itemAtual_ relies on this.
  return itens_.back().get();
}

std::optional<std::string> nomeTabelaInventario(const std::string& prefixo, const TTotalInventario& total) {
  const std::string bruto = total.GetTextoDT_INV();
  if (bruto.size() != 8) return std::nullopt;
  for (char c : bruto)
    if (c < '0' || c > '9') return std::nullopt;
  int32_t data = total.GetDT_INV(true);
  // A year below 1000 loses its leading zero as an integer: 01010999 converts to 9990101, seven
  // digits, and gives no name, while 31122023 gives 20231231.
  if (data < kMenorDataOitoDigitos || data > kMaiorDataOitoDigitos) return std::nullopt;
  return prefixo + std::to_string(data);
}

std::optional<std::string> nomeArquivoInventario(const std::string& prefixo, const TTotalInventario& total) {
  if (!nomeTabelaInventario(prefixo, total)) return std::nullopt;
  // Rebuilt from the date's integer, so that only digits reach the name.
  std::string data = std::to_string(total.GetDT_INV(false));
  // Reading as an integer drops a leading zero: 05012024 becomes 5012024, is padded back here and
  // ends as 050124 after the prefix.
  if (data.size() == 7) {
    std::string comZero(1, '0');
    comZero += data;
    data = std::move(comZero);
  }
  if (data.size() != 8) return std::nullopt;
  return prefixo + data.substr(0, 4) + data.substr(6, 2);
}

void TInventario::ProcessarRegistro(TReg* registro) {
  TComum::ProcessarRegistro(registro);
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "H005") {
    auto total = std::make_unique<TTotalInventario>();
    total->SetDT_INV(CampoTexto(registro, posH005::kDT_INV));
    total->SetMOT_INV(CampoTexto(registro, posH005::kMOT_INV));
    total->SetVL_INV(CampoTexto(registro, posH005::kVL_INV));
    totalAtual_ = total.get();
    // Without this reset, an H020 read before the new total's first H010 would join an item of the
    // previous total.
    itemAtual_ = nullptr;
    totais_.push_back(std::move(total));
    return;
  }
  // The file's hierarchy check puts every H010 under an H005 and every H020
  // under an H010; without a parent there is nowhere to put one.
  if (GetCodigosItem()->Count() == 0) return;
  if (codigo == "H010" && totalAtual_) {
    auto item = std::make_unique<TItemInventario>();
    item->SetCOD_ITEM(CampoTexto(registro, posH010::kCOD_ITEM));
    item->SetUNID(CampoTexto(registro, posH010::kUNID));
    item->SetQTD(CampoTexto(registro, posH010::kQTD));
    item->SetVL_UNIT(CampoTexto(registro, posH010::kVL_UNIT));
    item->SetVL_ITEM(CampoTexto(registro, posH010::kVL_ITEM));
    item->SetIND_PROP(CampoTexto(registro, posH010::kIND_PROP));
    item->SetCOD_PART(CampoTexto(registro, posH010::kCOD_PART));
    item->SetTXT_COMPL(CampoTexto(registro, posH010::kTXT_COMPL));
    item->SetCOD_CTA(CampoTexto(registro, posH010::kCOD_CTA));
    item->SetVL_ITEM_IR(CampoTexto(registro, posH010::kVL_ITEM_IR));
    itemAtual_ = totalAtual_->AdicionarItem(std::move(item));
  } else if (codigo == "H020" && itemAtual_) {
    itemAtual_->AdicionarH020(registro);
  }
}

bool TInventario::ValidarDatas() {
  bool validas = !totais_.empty();
  if (totais_.empty())
    GetMensagens()->AdicionaMensagem(1, "Inventário sem registro H005: não há data para nomear as tabelas.", true);
  for (const auto& total : totais_) {
    // The prefix has no effect on the check. The loop goes on after a bad date, so each one gets
    // its own message.
    if (nomeArquivoInventario("IS", *total)) continue;
    validas = false;
    GetMensagens()->AdicionaMensagem(
        1, "Data do inventário inválida (DT_INV '" + total->GetTextoDT_INV() + "'): inventário não escriturado.", true);
  }
  return validas;
}

int32_t TInventario::Escriturar() {
  TComum::Inicializar();
  // Clearing frees the totals and their items, so both current pointers must be nulled before a
  // new read.
  totais_.clear();
  totalAtual_ = nullptr;
  itemAtual_ = nullptr;
  LerRegistros();
  // The booking names and re-creates its tables from the date: nothing reaches
  // it unless every date is one.
  if (!ValidarDatas()) return resultado::kInvalido;
  if (!LancarInventario()) {
    GetMensagens()->LimparMensagens();
    return resultado::kTabelasNaoAbertas;
  }
  GetMensagens()->AdicionaMensagem(2, kMensagemSucesso, true);
  return resultado::kGravado;
}

bool TInventario::LancarInventario() {
  std::unique_ptr<ILancamento> lancamento = fabricaEscrituracao().CriarLancamentoInventario(*this);
  try {
    return escriturarBloco(*lancamento, GetMensagens());
  } catch (const ETabelaRecusada&) {
    return false;  // as a table that did not open; a booking undone for the disk goes on with its message
  }
}
