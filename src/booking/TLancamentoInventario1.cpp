/*
 * Books an inventory: every total fills a pair of tables named from that total, one row per item
 * in the first and one row per H020 of an item in the second. AbrirArquivos must run before
 * Lancar, because it creates and opens the pairs in tabelas_ and the booking only looks them up
 * there by the same generated name. Each pair is emptied before its rows are written. Products and
 * participants are registered through the base class on the way, and the codes it returns are what
 * the item rows store.
 */
#include "TLancamentoInventario1.h"

#include <vector>

#include "Diario1.h"
#include "Log1.h"
#include "PosicoesRegistros1.h"
#include "Registro1.h"
#include "TColecaoMensagens1.h"
#include "TInventario1.h"
#include "TMensagemValidacao1.h"

// The base gets the inventory as its owner, and inventario_ keeps the same pointer with its own
// type, so no cast is needed here. The pointer is raw: the inventory must stay valid while the
// booking runs.
TLancamentoInventario::TLancamentoInventario(TInventario* inventario)
    : TLancamento(inventario), inventario_(inventario) {}

TLancamentoInventario::TLancamentoInventario(TInventario* inventario, IDadosLancamento* dados)
    : TLancamento(inventario, dados), inventario_(inventario) {}

TLancamentoInventario::~TLancamentoInventario() { TLancamentoInventario::FecharArquivos(); }

bool TLancamentoInventario::AbrirArquivos() {
  if (!TLancamento::AbrirArquivos()) return false;
  for (const auto& total : inventario_->GetTotais()) {
    const auto nomeItens = nomeArquivoInventario(TPersistenciaInventario::kNome, *total);
    const auto nomeComplementos = nomeArquivoInventario(TPersistenciaInformacaoComplInventario::kNome, *total);
    // The driver refuses such a file before booking; nothing is named from it here either.
    if (!nomeItens || !nomeComplementos) return false;
    // The map entry exists before its tables open, so a failure below leaves a partly filled pair.
    // FecharArquivos has to clear it before another attempt, because a pair whose itens is set is
    // taken as already open.
    TTabelasData& t = tabelas_[*nomeItens];
    // Two totals with the same generated name share one pair, which is opened once.
    if (t.itens) continue;
    t.itens = CriarTabela<TPersistenciaInventario>(*nomeItens, leiaute_is::kTamanho);
    t.complementos =
        CriarTabela<TPersistenciaInformacaoComplInventario>(*nomeComplementos, leiaute_ic::kTamanho);
    if (!Abrir(t.itens.get()) || !Abrir(t.complementos.get())) return false;
  }
  return true;
}

void TLancamentoInventario::FecharArquivos() {
  // Clearing the map destroys the pairs; a later AbrirArquivos builds them again.
  TLancamento::FecharArquivos();
  tabelas_.clear();
}

int32_t TLancamentoInventario::Lancar() {
  TLancamento::Lancar();
  LancarInventario();
  return 0;
}

void TLancamentoInventario::LancarInventario() {
  // A later total of the same date replaces the earlier one, as KESH keeps one inventory per date.
  for (const auto& total : inventario_->GetTotais()) {
    const auto nome = nomeArquivoInventario(TPersistenciaInventario::kNome, *total);
    if (!nome) continue;
    auto t = tabelas_.find(*nome);
    // A total without a name or without an opened pair is skipped, and the others are still
    // booked.
    if (t == tabelas_.end()) continue;
    AbrirArquivosInventario(t->second);
    GravarItens(*total, t->second);
  }
}

void TLancamentoInventario::AbrirArquivosInventario(TTabelasData& tabelas) {
  for (TPersistencia* tabela : {static_cast<TPersistencia*>(tabelas.itens.get()),
                                static_cast<TPersistencia*>(tabelas.complementos.get())}) {
    // Emptied in place under the hold taken when it opened: another process may have the files open.
    if (tabela->Esvaziar()) continue;
    const std::string texto = "A tabela de inventário '" + tabela->GetNomeArquivo() +
                              "' não pôde ser recriada. O arquivo será processado novamente.";
    gravarLog(texto);
    if (TColecaoMensagens* m = GetMensagens()) m->AdicionaMensagem(TMensagemValidacao::kTipoErro, texto, true);
    throw EGravacaoFalhou(texto);
  }
}

void TLancamentoInventario::GravarItens(const TTotalInventario& total, TTabelasData& tabelas) {
  namespace l = leiaute_is;
  TStringList* produtos = inventario_->GetCodigosItem();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  const uint8_t motivo = static_cast<uint8_t>(total.GetMOT_INV());
  for (const auto& item : total.GetItens()) {
    // An item code missing from the list gives -1 and a null 0200. CadastrarProduto then returns
    // 0, and the row is still written with product 0.
    const int p = produtos->IndexOf(item->GetCOD_ITEM());
    TReg* r0200 = p >= 0 ? dynamic_cast<TReg*>(produtos->Objects(p)) : nullptr;
    const uint32_t produto = CadastrarProduto(r0200, 0, "");
    const std::string participante = item->GetCOD_PART();
    const uint32_t fornecedor =
        participante.empty() ? 0 : CadastrarFornecedor(inventario_->BuscarParticipante(participante));
    const uint8_t propriedade = static_cast<uint8_t>(item->GetIND_PROP());
    // One buffer serves all items, so Novo has to come before the fields of each row.
    g.Novo();
    g.Data(l::kData, total.GetDT_INV(true));
    g.U32(l::kCodigoProduto, produto);
    g.U32(l::kMemoComplemento, tabelas.itens->GravarMemo(item->GetTXT_COMPL().c_str()));
    g.Double(l::kQuantidade, item->GetQTD());
    g.Double(l::kValorUnitario, item->GetVL_UNIT());
    g.Double(l::kValorItem, item->GetVL_ITEM());
    g.U8(l::kPropriedade, propriedade);
    g.Texto(l::kConta, item->GetCOD_CTA());
    g.U32(l::kCodigoParticipante, fornecedor);
    g.U8(l::kPropriedade2, propriedade);
    g.U8(l::kMotivo, motivo);
    g.U8(l::kPropriedade3, propriedade);
    g.Double(l::kValorItemIr, item->GetVL_ITEM_IR());
    // The false leaves the indexes to the single rebuild after the loop.
    tabelas.itens->Inserir(registro, false);
    GravarComplementos(total, *item, produto, *tabelas.complementos);
  }
  // The table holds only this inventory's items (emptied at its open): one
  // rebuild over them costs less than keeping every index in step item by item.
  tabelas.itens->Reindexar();
}

void TLancamentoInventario::GravarComplementos(const TTotalInventario& total, const TItemInventario& item,
                                               uint32_t produto, TPersistenciaInformacaoComplInventario& complementos) {
  namespace l = leiaute_ic;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // An item without H020 adds no rows. The reason code comes from the total, not from the H020.
  for (TReg* h020 : item.GetListaH020()) {
    g.Novo();
    g.U32(l::kCodigoProduto, produto);
    g.Texto(l::kCstIcms, TComum::CampoTexto(h020, posH020::kCST_ICMS));
    g.Double(l::kBaseIcms, TComum::CampoDouble(h020, posH020::kBC_ICMS));
    g.Double(l::kValorIcms, TComum::CampoDouble(h020, posH020::kVL_ICMS));
    g.U8(l::kMotivo, static_cast<uint8_t>(total.GetMOT_INV()));
    complementos.Inserir(registro, true);
  }
  complementos.ReindexarSeNecessario();
}
