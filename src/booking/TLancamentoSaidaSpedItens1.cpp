// The items of a SPED sale: one SAIDGR record per item list (the document's
// own items, or each coupon group), one SAIDS record per item written into
// the slot of an old item record where one is free, and the records under
// each item. The booking's earlier groups and items go once, before the
// first new record of their table.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaidaSped1.h"
#include "TIpi1.h"
#include "TItemSped1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVC1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposC176 {
constexpr int32_t kCOD_MOD_ULT_E = posicao(kLeiauteQVC176, "COD_MOD_ULT_E");
constexpr int32_t kNUM_DOC_ULT_E = posicao(kLeiauteQVC176, "NUM_DOC_ULT_E");
constexpr int32_t kSER_ULT_E = posicao(kLeiauteQVC176, "SER_ULT_E");
constexpr int32_t kDT_ULT_E = posicao(kLeiauteQVC176, "DT_ULT_E");
constexpr int32_t kCOD_PART_ULT_E = posicao(kLeiauteQVC176, "COD_PART_ULT_E");
constexpr int32_t kQUANT_ULT_E = posicao(kLeiauteQVC176, "QUANT_ULT_E");
constexpr int32_t kVL_UNIT_ULT_E = posicao(kLeiauteQVC176, "VL_UNIT_ULT_E");
constexpr int32_t kVL_UNIT_BC_ST = posicao(kLeiauteQVC176, "VL_UNIT_BC_ST");
// The build stops when the first or the last of these fields moves in the layout; the six between
// are not checked here.
static_assert(kCOD_MOD_ULT_E == 1 && kVL_UNIT_BC_ST == 8);
}  // namespace camposC176

}  // namespace

// Runs one of two paths: GravarItensDocumento returns at once when the document has item groups,
// and GravarGruposItens finds nothing to do when it has none. Without a document or either table
// nothing is written. The detail tables are reindexed last, because until then new items may still
// take freed slots in them.
void TLancamentoSaidaSped::GravarItens(int32_t lancamento) {
  if (!documentoSaidaSped_ || !itensSped_ || !grupos_) return;
  GravarItensDocumento(lancamento);
  GravarGruposItens(lancamento);
  // The old items' detail records whose slot no item took again: no index
  // may keep pointing at them.
  for (TPersistencia* t : detalhesExcluidos_) t->ReindexarSeNecessario();
  detalhesExcluidos_.clear();
}

void TLancamentoSaidaSped::GravarItensDocumento(int32_t lancamento) {
  if (!documentoSaidaSped_->GetGruposItens().empty()) return;
  TStringList* itens = documentoSaidaSped_->GetItens();
  if (itens->Count() == 0) {
    // The earlier groups stay; the earlier items and their details go.
    itensSped_->Excluir(formatarInteiro11(lancamento));
    // Must follow the deletion above, which leaves the positions of the removed items in the
    // table's list; the details are found through those positions.
    ExcluirComplementosItens(*itensSped_->GetPosicoesExcluidas());
    itensSped_->ReindexarSeNecessario();
    // The deletion is done, so GravarDetalhesItens will not repeat it.
    excluirItens_ = false;
    return;
  }
  itensCorrentes_ = itens;
  CadastrarProdutosItens();
  // The inner call runs first: the list's SAIDGR record is written and its number becomes the
  // group key of the items.
  GravarDetalhesItens(lancamento, GravarGrupoItens(lancamento, nullptr));
}

// Consumes the groups: a booked group leaves the document, so a second call would book none. The
// deletion flags outlive a single group, so the earlier records go with the first group and the
// later groups add to what it wrote.
void TLancamentoSaidaSped::GravarGruposItens(int32_t lancamento) {
  auto& grupos = documentoSaidaSped_->GetGruposItens();
  while (!grupos.empty()) {
    TGrupoItens* grupo = grupos.front().get();
    itensCorrentes_ = grupo->GetItens();
    CadastrarProdutosItens();
    GravarDetalhesItens(lancamento, GravarGrupoItens(lancamento, grupo));
    // Cleared before the group goes, so that the pointer does not outlive the list it came from.
    itensCorrentes_ = nullptr;
    grupos.erase(grupos.begin());
  }
}

// Gives the items the product code that GravarDetalhesItens later reads back, so it has to run
// first on the same list. Entries that are not sale items are passed over.
void TLancamentoSaidaSped::CadastrarProdutosItens() {
  TStringList* produtos = GetDono()->GetCodigosItem();
  for (int i = 0; i < itensCorrentes_->Count(); ++i) {
    auto* item = dynamic_cast<TItemSaidaSped*>(itensCorrentes_->Objects(i));
    if (!item) continue;
    // The file's validation lets no item without its 0200 through; one that
    // comes anyway registers no product and keeps sequential code 0.
    const int p = produtos->IndexOf(item->GetCOD_ITEM());
    TReg* r0200 = p >= 0 ? dynamic_cast<TReg*>(produtos->Objects(p)) : nullptr;
    const uint32_t produto =
        r0200 ? CadastrarProduto(r0200, static_cast<uint8_t>(item->GetClassificacaoItem()), item->GetCOD_COMB()) : 0;
    item->SetSequencialProduto(static_cast<int32_t>(produto));
  }
}

// Writes the SAIDGR record of one list and returns its number, which is the table's record count
// read before the append: with 12 records counted, the new one is number 12. A null group stands
// for the document's own items.
uint32_t TLancamentoSaidaSped::GravarGrupoItens(int32_t lancamento, TGrupoItens* grupo) {
  namespace l = leiaute_saidgr;
  TPersistencia& tabela = *grupos_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // Done once: the key is the booking number alone, so a deletion at the second group would take
  // the first group's new record too.
  if (excluirGrupos_) {
    tabela.Excluir(formatarInteiro11(lancamento));
    excluirGrupos_ = false;
  }
  g.Emoldurar();
  const auto numero = static_cast<uint32_t>(tabela.QuantidadeRegistros());
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.U32(l::kNumero, numero);
  PreencherGrupoItens(g, grupo);
  tabela.Inserir(registro, true);
  return numero;
}

void TLancamentoSaidaSped::PreencherGrupoItens(TImagemRegistro& g, TGrupoItens* grupo) {
  namespace l = leiaute_saidgr;
  if (!grupo) {
    g.U8(l::kCOD_MOD, l::kItensDoDocumento);
    return;
  }
  g.U8(l::kCOD_MOD, static_cast<uint8_t>(grupo->GetCOD_MOD()));
  g.U8(l::kCOD_SIT, static_cast<uint8_t>(grupo->GetCOD_SIT()));
  g.U32(l::kNUM_DOC, static_cast<uint32_t>(grupo->GetNUM_DOC()));
  g.Data(l::kDT_DOC, converterDataEmInteiro(grupo->GetDT_DOC()));
  g.Double(l::kVL_DOC, grupo->GetVL_DOC());
  g.Texto(l::kCPF_CNPJ, grupo->GetCPF_CNPJ());
  g.Texto(l::kNOM_ADQ, grupo->GetNOM_ADQ());
}

// Writes the items of itensCorrentes_ under one group number. The free-slot list belongs to the
// table, so slots left over by one group are still there for the next.
void TLancamentoSaidaSped::GravarDetalhesItens(int32_t lancamento, uint32_t grupo) {
  namespace l = leiaute_saids;
  TPersistencia& tabela = *itensSped_;
  // The slots of the records deleted so far: each item takes the next one.
  TStringList* livres = tabela.GetPosicoesExcluidas();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  if (excluirItens_) {
    tabela.Excluir(formatarInteiro11(lancamento));
    // Has to read the freed positions before the loop below starts taking them off the list.
    ExcluirComplementosItens(*livres);
    excluirItens_ = false;
  }
  for (int i = 0; i < itensCorrentes_->Count(); ++i) {
    auto* item = dynamic_cast<TItemSaidaSped*>(itensCorrentes_->Objects(i));
    if (!item) continue;
    const TParteItemSped& sped = *item;
    const TParteItemSaidaSped& saida = *item;
    // One buffer serves the whole list, so it starts afresh here: the ST and C176 steps write
    // nothing when the item lacks that data and would otherwise leave the previous item's values
    // in the record.
    g.Novo();
    // An item without a number takes its place in the list: the entry at index 2 becomes item 3.
    // Entries passed over count too.
    if (item->GetNUM_ITEM() == 0) item->SetNUM_ITEM(std::to_string(i + 1));
    const auto produto = static_cast<uint32_t>(saida.GetSequencialProduto());
    GravarFatorConversao(produto, *item);
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.U32(l::kGrupo, grupo);
    g.U16(l::kNUM_ITEM, static_cast<uint16_t>(item->GetNUM_ITEM()));
    g.U32(l::kProduto, produto);
    g.Texto(l::kDESCR_COMPL, sped.GetDESCR_COMPL());
    g.Texto(l::kUNID, sped.GetUNID());
    g.Double(l::kQTD, item->GetQTD());
    g.Double(l::kQTD_CANC, sped.GetQTD_CANC());
    g.Double(l::kVL_ITEM, item->GetVL_ITEM());
    g.Double(l::kVL_DESC, item->GetVL_DESC());
    // The flag is the reverse of IND_MOV: 0 is stored as 1, anything else as 0.
    g.U8(l::kMovimenta, item->GetIND_MOV() == 0 ? 1 : 0);
    g.U32(l::kCFOP, static_cast<uint32_t>(sped.GetCFOP()));
    g.Texto(l::kCOD_NAT, sped.GetCOD_NAT());
    g.Texto(l::kCST_ICMS, item->GetTributacaoIcms(true));
    g.Double(l::kVL_BC_ICMS, item->GetVL_BC_ICMS());
    g.Float(l::kALIQ_ICMS, static_cast<float>(item->GetALIQ_ICMS()));
    g.Double(l::kVL_ICMS, item->GetVL_ICMS());
    g.Double(l::kVL_BC_ICMS_ST, item->GetVL_BC_ICMS_ST());
    g.Float(l::kALIQ_ST, static_cast<float>(item->GetALIQ_ST()));
    g.Double(l::kVL_ICMS_ST, item->GetVL_ICMS_ST());
    PreencherComplementoSt(g, *item);
    PreencherUltimaEntradaC176(g, *item);
    g.Texto(l::kCST_IPI, sped.GetCST_IPI());
    g.Texto(l::kCOD_ENQ, sped.GetCOD_ENQ());
    g.Double(l::kVL_BC_IPI, sped.GetVL_BC_IPI());
    g.Float(l::kALIQ_IPI, static_cast<float>(item->GetALIQ_IPI()));
    g.Texto(l::kCOD_SELO_IPI, saida.GetCOD_SELO_IPI());
    g.U32(l::kQT_SELO_IPI, static_cast<uint32_t>(saida.GetQT_SELO_IPI()));
    g.U8(l::kCL_ENQ, static_cast<uint8_t>(saida.GetCL_ENQ()));
    g.Double(l::kVL_UNID, saida.GetVL_UNID());
    g.Float(l::kQUANT_PAD, static_cast<float>(saida.GetQUANT_PAD()));
    g.Double(l::kVL_IPI, item->GetVL_IPI());
    g.U8(l::kEnquadramentoPisCofins, static_cast<uint8_t>(sped.GetEnquadramentoPisCofins(true)));
    g.U8(l::kTipoProdutoPisCofins, sped.GetTipoProdutoPisCofins());
    g.U8(l::kEnquadramentoPisCofins2, static_cast<uint8_t>(sped.GetEnquadramentoPisCofinsCopia(true)));
    g.U8(l::kTipoProdutoPisCofins2, sped.GetTipoProdutoPisCofinsCopia());
    g.U8(l::kCOD_CTA, static_cast<uint8_t>(sped.GetCOD_CTA() & 0xFF));
    g.Texto(l::kCOD_CLASS, saida.GetCOD_CLASS());
    g.U8(l::kIND_REC, static_cast<uint8_t>(sped.GetIND_REC()));
    TReg* participante = saida.GetParticipante();
    g.U32(l::kParticipante, participante ? CadastrarFornecedor(participante) : 0);
    g.Double(l::kValorAdicionalSaida, saida.GetValorAdicionalSaida());
    g.U8(l::kTAB_PIS_COFINS, static_cast<uint8_t>(sped.GetTAB_PIS_COFINS()));
    g.U16(l::kITE_TAB_PIS_COFINS, static_cast<uint16_t>(sped.GetITE_TAB_PIS_COFINS()));

    // A free slot is rewritten where it can be reached; the file's first
    // record (position 0) is never taken again.
    int64_t p = 0;
    if (livres->Count() > 0) {
      const std::string t = livres->Strings(0);
      // The slot leaves the list before it is tried, so one that cannot be reached is not offered
      // to the next item; this item is appended instead.
      livres->Delete(0);
      if (std::from_chars(t.data(), t.data() + t.size(), p).ec != std::errc()) p = 0;
      // p is the byte offset where the old record starts, and the table is positioned at the byte
      // after its end.
      if (p > 0 && !tabela.Posicionar(p + static_cast<int64_t>(l::kTamanho))) p = 0;
    }
    if (p > 0)
      tabela.Regravar(registro);
    else
      tabela.Inserir(registro, true);
    // Comes before the details: ExcluirComplementosItens finds an item's details by its record
    // number, so the item must carry it by then.
    item->SetNumeroRegistro(tabela.GetRegistroAtual());
    GravarComplementosItem(*item, lancamento);
  }
  tabela.ReindexarSeNecessario();
}

// Deletes the detail records under the items at the given positions. Tables that lost something
// are noted in detalhesExcluidos_ for GravarItens to reindex at the end; doing it here would be
// too early when new items follow.
void TLancamentoSaidaSped::ExcluirComplementosItens(const TStringList& posicoes) {
  const auto tamanho = static_cast<int64_t>(leiaute_saids::kTamanho);
  TPersistencia* tabelas[] = {medicamentos_.get(), armas_.get(), veiculos_.get(), ajustes_.get(),
                              ressarcimentos_.get()};
  for (int i = 0; i < posicoes.Count(); ++i) {
    const std::string& t = posicoes.Strings(i);
    int64_t p = 0;
    if (std::from_chars(t.data(), t.data() + t.size(), p).ec != std::errc()) continue;
    // From byte offset to record number, counted from 1: with a record length L, offset 0 is
    // record 1 and offset 3L is record 4.
    const std::string chave = formatarInteiro11(static_cast<int32_t>(p / tamanho + 1));
    for (TPersistencia* tabela : tabelas) {
      if (!tabela) continue;
      // The count of freed positions shows whether Excluir removed anything: a table that stays at
      // 4 is not noted, one that goes from 4 to 6 is, and just once.
      const int antes = tabela->GetPosicoesExcluidas()->Count();
      tabela->Excluir(chave);
      if (tabela->GetPosicoesExcluidas()->Count() != antes &&
          std::find(detalhesExcluidos_.begin(), detalhesExcluidos_.end(), tabela) == detalhesExcluidos_.end())
        detalhesExcluidos_.push_back(tabela);
    }
  }
}

void TLancamentoSaidaSped::PreencherComplementoSt(TImagemRegistro& g, const TItemSaidaSped& item) {
  namespace l = leiaute_saids;
  const TInformacaoComplementarSt* st = item.GetInformacaoComplementarSt();
  if (!st) return;
  g.Double(l::kBC_ST_ORIG_DEST, st->GetBC_ST_ORIG_DEST());
  g.Double(l::kICMS_ST_REP, st->GetICMS_ST_REP());
  g.Double(l::kICMS_ST_COMPL, st->GetICMS_ST_COMPL());
  g.Double(l::kBC_RET, st->GetBC_RET());
  g.Double(l::kICMS_RET, st->GetICMS_RET());
}

// Takes the first C176 row of the item and ignores further ones; without a row the fields stay as
// g.Novo() set them.
void TLancamentoSaidaSped::PreencherUltimaEntradaC176(TImagemRegistro& g, const TItemSaidaSped& item) {
  namespace l = leiaute_saids;
  namespace c = camposC176;
  const TListaRegistrosFilhos& lista = item.GetListaC176();
  if (lista.empty()) return;
  const TReg* r = lista[0];
  g.U8(l::kCOD_MOD_ULT_E, static_cast<uint8_t>(inteiro(r, c::kCOD_MOD_ULT_E)));
  g.U32(l::kNUM_DOC_ULT_E, static_cast<uint32_t>(inteiro(r, c::kNUM_DOC_ULT_E)));
  g.Texto(l::kSER_ULT_E, texto(r, c::kSER_ULT_E));
  g.Data(l::kDT_ULT_E, DataCampo(r, c::kDT_ULT_E));
  TReg* participante = GetDono()->BuscarParticipante(texto(r, c::kCOD_PART_ULT_E));
  g.U32(l::kParticipanteUltE, participante ? CadastrarFornecedor(participante) : 0);
  g.Float(l::kQUANT_ULT_E, static_cast<float>(decimal(r, c::kQUANT_ULT_E)));
  g.Float(l::kVL_UNIT_ULT_E, static_cast<float>(decimal(r, c::kVL_UNIT_ULT_E)));
  g.Float(l::kVL_UNIT_BC_ST, static_cast<float>(decimal(r, c::kVL_UNIT_BC_ST)));
}
