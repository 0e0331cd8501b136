// The detail writers of the SPED purchase booking: the items (ENTDS) with the
// reuse of their old slots and the records under each item, and the
// complementary information (ENTSIC) with its referenced documents. Each
// replaces what an earlier booking of the same document left.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "CamposSped1.h"
#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumentoEntradaSped1.h"
#include "TLancamentoEntradaSped1.h"
#include "TSpedQVC1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposC171 {
constexpr int32_t kNUM_TANQUE = posicao(kLeiauteQVC171, "NUM_TANQUE");
constexpr int32_t kQTDE = posicao(kLeiauteQVC171, "QTDE");
}  // namespace camposC171

// Lies just under one cent, so 0.01 counts as a value in spite of binary rounding, while zero and
// negative amounts do not.
constexpr double kValorMinimo = 0.0099;
constexpr int32_t kCstSemCredito = 70;

// Booking numbers and record numbers share this key form. Searches and deletions find a record
// only if its index key was built the same way.
std::string chaveDe(int32_t numero) { return formatarInteiro11(numero); }

// Toward zero, kept inside the u32 room.
uint32_t inteiroTruncado(double valor) {
  // The negated comparison also catches NaN, for which valor > 0 is false, and keeps it away from
  // the cast below.
  if (!(valor > 0)) return 0;
  // Converting a double beyond the range of the target type is undefined, so large values are
  // capped first. 12.9 gives 12, and 5000000000 gives UINT32_MAX.
  if (valor >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(valor);
}

// Whether an Excluir of the table marked any record.
bool excluiu(TPersistencia& tabela, const std::string& chave) {
  // The list may already hold positions from earlier deletions, so only the change in its length
  // counts: 3 before and 5 after means that two records were marked.
  const int antes = tabela.GetPosicoesExcluidas()->Count();
  tabela.Excluir(chave);
  return tabela.GetPosicoesExcluidas()->Count() != antes;
}

}  // namespace

// 70 becomes 0 and 50 stays 50. The comparison looks at the low byte alone and the result keeps
// only that byte, so 326 (256 + 70) gives 0 too.
uint8_t TLancamentoEntradaSped::ConverterCstPisCofins(int32_t cst) {
  const auto baixo = static_cast<uint8_t>(cst & 0xFF);
  return baixo == kCstSemCredito ? 0 : static_cast<uint8_t>(cst);
}

// Works in phases that must keep their order: mark the old items deleted, remove the details tied
// to their record numbers, rewrite or append the new items, then write the details. A detail is
// keyed by its item's record number, so it can be written only once that number is known. On a
// deletion the writing phases are skipped and the indexes are still updated.
void TLancamentoEntradaSped::GravarItens(int32_t lancamento) {
  namespace l = leiaute_entds;
  TDocumento* d = GetDocumento();
  if (!d || !itensSped_) return;
  TPersistencia& tabela = *itensSped_;
  TStringList* itens = d->GetItens();
  TStringList* produtos = GetDono()->GetCodigosItem();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  const std::string chave = chaveDe(lancamento);
  tabela.LimparRegistro(registro);
  // Leaves early only if neither the document nor the table has items. A document that lost all
  // its items goes on, so that its old records are removed.
  if (itens->Count() == 0 && tabela.Buscar(chave, registro) == 0) return;

  // The slots of the old items, in the order the deletion met them (index
  // order of equal keys: the record order).
  tabela.GetPosicoesExcluidas()->Clear();
  tabela.Excluir(chave);
  std::vector<int64_t> posicoes;
  TStringList* excluidas = tabela.GetPosicoesExcluidas();
  for (int i = 0; i < excluidas->Count(); ++i) {
    const std::string& t = excluidas->Strings(i);
    int64_t p = 0;
    // An entry that does not start with a number is dropped, and its slot is simply not reused.
    if (std::from_chars(t.data(), t.data() + t.size(), p).ec == std::errc()) posicoes.push_back(p);
  }
  // Ascending order makes the items take the old slots in document order.
  std::sort(posicoes.begin(), posicoes.end());
  // Has to happen before any slot is rewritten: a new item in an old slot gets the old record
  // number, and the former details would then pass as its own.
  ExcluirDetalhesItens(posicoes);

  if (!GetExclusao()) {
    // Index of the next old slot to try. It advances even when the slot turns out to be unusable,
    // so no slot is tried twice.
    size_t proxima = 0;
    // The items that take no old slot are appended together, and their
    // details written once each has its number.
    std::vector<TItemEntradaSped*> gravados, novos;
    std::vector<std::vector<uint8_t>> acrescentar;
    for (int i = 0; i < itens->Count(); ++i) {
      auto* item = dynamic_cast<TItemEntradaSped*>(itens->Objects(i));
      // Entries of another type are passed over, but i still counts them.
      if (!item) continue;
      const TParteItemSped& sped = *item;
      g.Novo();
      g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
      // An unnumbered item takes its place in the list, counted from 1: the third entry gets 3
      // even if the second was passed over.
      if (item->GetNUM_ITEM() == 0) item->SetNUM_ITEM(std::to_string(i + 1));
      g.U16(l::kNUM_ITEM, static_cast<uint16_t>(item->GetNUM_ITEM()));
      const int p0200 = produtos->IndexOf(item->GetCOD_ITEM());
      // A code missing from the product list gives a null record, and CadastrarProduto is still
      // asked for the number to store.
      TReg* r0200 = p0200 >= 0 ? dynamic_cast<TReg*>(produtos->Objects(p0200)) : nullptr;
      const uint32_t produto =
          CadastrarProduto(r0200, static_cast<uint8_t>(item->GetClassificacaoItem()), sped.GetCOD_COMB());
      g.U32(l::kProduto, produto);
      // Needs the product number, so it can only follow CadastrarProduto.
      GravarFatorConversao(produto, *item);
      g.Texto(l::kDESCR_COMPL, sped.GetDESCR_COMPL());
      g.Texto(l::kUNID, sped.GetUNID());
      g.Double(l::kQTD, item->GetQTD());
      g.Double(l::kVL_ITEM, item->GetVL_ITEM());
      g.Double(l::kVL_DESC, item->GetVL_DESC());
      // The flag is inverted: an indicator of 0 is stored as 1, and any other value as 0.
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
      g.Texto(l::kCST_IPI, sped.GetCST_IPI());
      g.Texto(l::kCOD_ENQ, sped.GetCOD_ENQ());
      g.Double(l::kVL_BC_IPI, sped.GetVL_BC_IPI());
      g.Float(l::kALIQ_IPI, static_cast<float>(item->GetALIQ_IPI()));
      g.Double(l::kVL_IPI, item->GetVL_IPI());
      g.U8(l::kEnquadramentoPisCofins, static_cast<uint8_t>(sped.GetEnquadramentoPisCofins(true)));
      g.U8(l::kTipoProdutoPisCofins, sped.GetTipoProdutoPisCofins());
      g.U8(l::kEnquadramentoPisCofins2, static_cast<uint8_t>(sped.GetEnquadramentoPisCofinsCopia(true)));
      g.U8(l::kTipoProdutoPisCofins2, sped.GetTipoProdutoPisCofinsCopia());
      g.U8(l::kCOD_CTA, static_cast<uint8_t>(sped.GetCOD_CTA() & 0xFF));
      // Converted once for both CST fields, unlike the classification fields above, whose second
      // copies come from getters of their own.
      const uint8_t cst = ConverterCstPisCofins(item->GetCST_PIS());
      g.U8(l::kCST_PIS, cst);
      g.U8(l::kCST_PIS2, cst);

      // An old slot is rewritten where it can be; the file's first record
      // (position 0) is never taken again.
      int64_t p = 0;
      // Posicionar expects the position one record length further on, which matches the + 1 in
      // ExcluirDetalhesItens: with records of 200 bytes, position 400 is requested as 600 and is
      // record 3. If positioning fails, p returns to 0 and the item is appended.
      if (proxima < posicoes.size()) {
        p = posicoes[proxima++];
        if (!tabela.Posicionar(p + static_cast<int64_t>(l::kTamanho))) p = 0;
      }
      gravados.push_back(item);
      if (p != 0) {
        tabela.Regravar(registro);
        // Read directly after the rewrite, while the table still stands on this record.
        item->SetNumeroRegistro(tabela.GetRegistroAtual());
      } else {
        novos.push_back(item);
        // Stores a copy of the image, because the next item refills the same buffer.
        acrescentar.push_back(registro);
      }
    }
    // The numbers are matched to novos by index, so novos and acrescentar must grow together. With
    // five items and old positions 0, 200 and 400 (200-byte records), items 2 and 3 rewrite their
    // slots, while items 1, 4 and 5 are appended and take numeros[0], [1] and [2].
    const std::vector<int32_t> numeros = tabela.InserirVarios(acrescentar);
    for (size_t i = 0; i < novos.size(); ++i) novos[i]->SetNumeroRegistro(numeros[i]);
    // Walks gravados rather than novos, so rewritten and appended items alike get their details,
    // in document order.
    for (TItemEntradaSped* item : gravados) GravarDetalhesItem(*item, lancamento);
  }
  tabela.ReindexarSeNecessario();
  // The old items' details whose slot no writer took again.
  for (TPersistencia* t : detalhesExcluidos_) t->ReindexarSeNecessario();
  // Emptied so that the next booking made with this object does not reindex tables it never
  // touched.
  detalhesExcluidos_.clear();
}

// Clears the five detail tables for the old items and notes in detalhesExcluidos_ which of them
// lost records; the reindexing is left to the end of GravarItens.
void TLancamentoEntradaSped::ExcluirDetalhesItens(const std::vector<int64_t>& posicoes) {
  const auto tamanho = static_cast<int64_t>(leiaute_entds::kTamanho);
  TPersistencia* tabelas[] = {combustiveis_.get(), medicamentos_.get(), veiculos_.get(), ajustes_.get(),
                              outrosValores_.get()};
  for (int64_t p : posicoes) {
    // Turns a byte position into a record number counted from 1: with records of 200 bytes,
    // position 0 is record 1 and position 400 is record 3.
    const std::string chave = chaveDe(static_cast<int32_t>(p / tamanho + 1));
    for (TPersistencia* t : tabelas) {
      if (!t) continue;
      t->LimparRegistro();
      // excluiu has to stay on the left of the &&, since it performs the deletion. With the
      // operands swapped, a table already noted would keep the details of the remaining items.
      if (excluiu(*t, chave) && std::find(detalhesExcluidos_.begin(), detalhesExcluidos_.end(), t) ==
                                    detalhesExcluidos_.end())
        detalhesExcluidos_.push_back(t);
    }
  }
}

// The item must already have its record number, because all five writers use it as the key.
void TLancamentoEntradaSped::GravarDetalhesItem(TItemEntradaSped& item, int32_t lancamento) {
  GravarCombustiveis(item);
  GravarMedicamentos(item);
  GravarVeiculos(item);
  GravarAjustesItem(item, lancamento);
  GravarOutrosValoresItem(item, lancamento);
}

// Rows are found by the item's record number and not by the booking number, and kItem stores that
// same number as the link back. The medicine and vehicle writers follow the same pattern.
void TLancamentoEntradaSped::GravarCombustiveis(TItemEntradaSped& item) {
  namespace l = leiaute_entdcb;
  namespace c = camposC171;
  const TListaRegistrosFilhos& lista = item.GetListaC171();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *combustiveis_, chaveDe(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        g.Novo();
        g.U32(l::kItem, numero);
        g.Texto(l::kNUM_TANQUE, texto(r, c::kNUM_TANQUE));
        g.Double(l::kQTDE, decimal(r, c::kQTDE));
        return true;
      },
      true);
}

void TLancamentoEntradaSped::GravarMedicamentos(TItemEntradaSped& item) {
  namespace l = leiaute_entdim;
  namespace c = camposC173;
  const TListaRegistrosFilhos& lista = item.GetListaC173();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *medicamentos_, chaveDe(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        const double quantidade = decimal(r, c::kQTD_ITEM);
        g.Novo();
        g.U32(l::kItem, numero);
        g.Texto(l::kLOTE_MED, texto(r, c::kLOTE_MED));
        // The source quantity may have decimals, but the field holds a whole number: 12.9 is
        // stored as 12 and a negative quantity as 0.
        g.U32(l::kQTD_ITEM, inteiroTruncado(quantidade));
        g.Data(l::kDT_FAB, DataCampo(r, c::kDT_FAB));
        g.Data(l::kDT_VAL, DataCampo(r, c::kDT_VAL));
        g.U8(l::kIND_MED, indicador(r, c::kIND_MED));
        g.U8(l::kTP_PROD, indicador(r, c::kTP_PROD));
        g.Double(l::kVL_TAB_MAX, decimal(r, c::kVL_TAB_MAX));
        return true;
      },
      true);
}

void TLancamentoEntradaSped::GravarVeiculos(TItemEntradaSped& item) {
  namespace l = leiaute_entdiv;
  namespace c = camposC175;
  const TListaRegistrosFilhos& lista = item.GetListaC175();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *veiculos_, chaveDe(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        g.Novo();
        g.U32(l::kItem, numero);
        g.U8(l::kIND_VEIC_OPER, indicador(r, c::kIND_VEIC_OPER));
        // Kept as text, so leading zeros survive.
        g.Texto(l::kCNPJ, texto(r, c::kCNPJ));
        g.Texto(l::kUF, texto(r, c::kUF));
        g.Texto(l::kCHASSI_VEIC, texto(r, c::kCHASSI_VEIC));
        return true;
      },
      true);
}

// Besides the item link, these rows carry the booking number, as do those of
// GravarOutrosValoresItem.
void TLancamentoEntradaSped::GravarAjustesItem(TItemEntradaSped& item, int32_t lancamento) {
  namespace l = leiaute_entaji;
  namespace c = camposC197;
  const TListaRegistrosFilhos& lista = item.GetListaC197();
  const auto numero = static_cast<uint32_t>(item.GetNumeroRegistro());
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *ajustes_, chaveDe(item.GetNumeroRegistro()), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        // Read once because it is stored and also selects both accounts further down.
        const std::string codigo = texto(r, c::kCOD_AJ);
        g.Novo();
        g.U32(l::kItem, numero);
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.Texto(l::kCOD_AJ, codigo);
        g.Float(l::kALIQ_ICMS_FCP, static_cast<float>(decimal(r, c::kALIQ_ICMS_FCP)));
        g.Float(l::kALIQ_INTEREST, static_cast<float>(decimal(r, c::kALIQ_INTEREST)));
        // Base, rate and value are held back instead of written at once, since the destination
        // state's values may still replace them.
        double base = decimal(r, c::kVL_BC_ICMS);
        double aliquota = decimal(r, c::kALIQ_ICMS);
        double valor = decimal(r, c::kVL_ICMS);
        g.Double(l::kVL_OUTROS, decimal(r, c::kVL_OUTROS));
        g.Texto(l::kDESCR_COMPL_AJ, texto(r, c::kDESCR_COMPL_AJ));
        g.Double(l::kVL_ICMS_REM, decimal(r, c::kVL_ICMS_REM));
        g.Double(l::kVL_FCP_DEST, decimal(r, c::kVL_FCP_DEST));
        // The destination state's values, when the adjustment has any of them.
        const double baseDestino = decimal(r, c::kVL_BC_ICMS_DEST);
        const double aliquotaDestino = decimal(r, c::kALIQ_INT_DEST);
        const double valorDestino = decimal(r, c::kVL_ICMS_DEST);
        // One value above the threshold replaces all three, so a record never mixes the two sets.
        // With 1000, 12 and 120 as own values and 1000, 0 and 60 for the destination, the record
        // gets 1000, 0 and 60.
        if (baseDestino > kValorMinimo || aliquotaDestino > kValorMinimo || valorDestino > kValorMinimo) {
          base = baseDestino;
          aliquota = aliquotaDestino;
          valor = valorDestino;
        }
        g.Double(l::kVL_BC_ICMS, base);
        g.Float(l::kALIQ_ICMS, static_cast<float>(aliquota));
        g.Double(l::kVL_ICMS, valor);
        g.U32(l::kContaCredito, ContaCreditoAjuste(codigo));
        g.U32(l::kContaDebito, ContaDebitoAjuste(codigo));
        g.Double(l::kVL_CRED_ICMS_SIMPL_NAC, decimal(r, c::kVL_CRED_ICMS_SIMPL_NAC));
        return true;
      },
      true);
}

void TLancamentoEntradaSped::GravarOutrosValoresItem(TItemEntradaSped& item, int32_t lancamento) {
  namespace l = leiaute_entovn;
  TPersistencia& tabela = *outrosValores_;
  const std::string chave = chaveDe(item.GetNumeroRegistro());
  tabela.LimparRegistro();
  // The old record goes whether or not a new one follows. The result is kept because the index
  // needs work below only if something was removed.
  const bool excluido = excluiu(tabela, chave);
  // Both amounts must be under the threshold for the record to be left out: 0 and 0.01 still
  // produce one, holding both amounts.
  if (item.GetVL_ABAT_NT() < kValorMinimo && item.GetVLR_ICMS_INCID_NAO_CRED() < kValorMinimo) {
    // No record follows to rebuild the index: it must not keep the one just cleared.
    if (excluido) tabela.ReindexarSeNecessario();
    return;
  }
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  g.Novo();
  g.U32(l::kItem, static_cast<uint32_t>(item.GetNumeroRegistro()));
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.Double(l::kVL_ABAT_NT, item.GetVL_ABAT_NT());
  g.Double(l::kVLR_ICMS_INCID_NAO_CRED, item.GetVLR_ICMS_INCID_NAO_CRED());
  tabela.Inserir(registro, true);
}

// Replaces the booking's ENTSIC records along with the documents they refer to. The old references
// are removed first, then the old records, and each new record is inserted before its own
// references, which need its number.
void TLancamentoEntradaSped::GravarInformacoesComplementares(int32_t lancamento) {
  namespace l = leiaute_entsic;
  TDocumentoSped* d = GetDocumentoSped();
  if (!d || !informacoesSped_) return;
  TPersistencia& tabela = *informacoesSped_;
  TStringList* lista = d->GetRegistrosC110();
  const std::string chave = chaveDe(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // Nothing to write and nothing to remove. An empty list with old records in the table goes on to
  // delete them.
  if (lista->Count() == 0 && tabela.Buscar(chave, registro) == 0) return;
  // The old records' referenced documents go first, while their numbers are known.
  tabela.CriarRange(chave);
  // Reads through the range just created for this booking, so it must run before Excluir marks
  // those records deleted.
  ExcluirReferenciados(tabela);
  tabela.Excluir(chave);
  if (!GetExclusao()) {
    for (int i = 0; i < lista->Count(); ++i) {
      auto* informacao = dynamic_cast<TInformacaoComplementar*>(lista->Objects(i));
      if (!informacao) continue;
      // Written ahead of the record, which stores the returned memo number.
      const uint32_t memo = tabela.GravarMemo(informacao->GetTXT_COMPL().c_str());
      g.Novo();
      // Taken before the insertion, so the new record is not counted. ExcluirReferenciados later
      // reads this field to find the referenced documents.
      g.U32(l::kNumero, static_cast<uint32_t>(tabela.QuantidadeRegistros()));
      g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
      g.Texto(l::kCOD_INF, informacao->GetCOD_INF());
      g.U32(l::kMemoTexto, memo);
      tabela.Inserir(registro, true);
      // Has to precede GravarReferenciados, whose rows store this number as their link.
      informacao->SetNumeroRegistro(tabela.GetRegistroAtual());
      GravarReferenciados(*informacao);
    }
  }
  tabela.ReindexarSeNecessario();
}

// Expects the caller to have created the range on informacoes. It consumes that range to the end
// and deletes, for each record read, the matching rows in the four reference tables.
void TLancamentoEntradaSped::ExcluirReferenciados(TPersistencia& informacoes) {
  TPersistencia* tabelas[] = {processos_.get(), arrecadacoes_.get(), documentosFiscais_.get(), cupons_.get()};
  std::vector<uint8_t> registro(leiaute_entsic::kTamanho);
  bool lido = false;
  while (informacoes.LerRange(registro)) {
    lido = true;
    // The key comes from the number stored in the record itself, not from the record's place in
    // the table.
    const std::string chave = chaveDe(static_cast<int32_t>(TVisaoRegistro(registro).LerU32(leiaute_entsic::kNumero)));
    for (TPersistencia* t : tabelas) t->Excluir(chave);
  }
  // Reindexing waits until all deletions are done, and is skipped if the range was empty.
  if (lido)
    for (TPersistencia* t : tabelas) t->ReindexarSeNecessario();
}

void TLancamentoEntradaSped::GravarReferenciados(TInformacaoComplementar& informacao) {
  GravarProcessosReferenciados(informacao);
  GravarDocumentosArrecadacao(informacao);
  GravarDocumentosFiscaisReferenciados(informacao);
  GravarCuponsFiscaisReferenciados(informacao);
}

// The lambda fills one row for each C111 record it is given, and kInformacao ties the row to the
// ENTSIC record. The three writers after this one are built alike.
void TLancamentoEntradaSped::GravarProcessosReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_entsra;
  namespace c = camposC111;
  GravarRegistrosLista(*processos_, l::kTamanho, informacao.GetListaC111(), true, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    g.U8(l::kIND_PROC, indicador(r, c::kIND_PROC));
    g.Texto(l::kNUM_PROC, texto(r, c::kNUM_PROC));
  });
}

void TLancamentoEntradaSped::GravarDocumentosArrecadacao(TInformacaoComplementar& informacao) {
  namespace l = leiaute_entsrb;
  namespace c = camposC112;
  GravarRegistrosLista(*arrecadacoes_, l::kTamanho, informacao.GetListaC112(), true, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    g.U8(l::kCOD_DA, indicador(r, c::kCOD_DA));
    g.Texto(l::kUF, texto(r, c::kUF));
    g.Texto(l::kNUM_DA, texto(r, c::kNUM_DA));
    g.Texto(l::kCOD_AUT, texto(r, c::kCOD_AUT));
    g.Double(l::kVL_DA, decimal(r, c::kVL_DA));
    g.Data(l::kDT_VCTO, DataCampo(r, c::kDT_VCTO));
    g.Data(l::kDT_PGTO, DataCampo(r, c::kDT_PGTO));
  });
}

void TLancamentoEntradaSped::GravarDocumentosFiscaisReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_entsrc;
  namespace c = camposC113;
  GravarRegistrosLista(
      *documentosFiscais_, l::kTamanho, informacao.GetListaC113(), true, [&](const TReg* r, TImagemRegistro& g) {
        g.I32(l::kInformacao, informacao.GetNumeroRegistro());
        g.U8(l::kIND_OPER, indicador(r, c::kIND_OPER));
        g.U8(l::kIND_EMIT, indicador(r, c::kIND_EMIT));
        // The participant code is first resolved through the owner document, and the row keeps the
        // number that CadastrarFornecedor returns instead of the code. This happens whatever the
        // two indicators above contain.
        g.U32(l::kParticipante, CadastrarFornecedor(GetDono()->BuscarParticipante(texto(r, c::kCOD_PART))));
        g.Texto(l::kCOD_MOD, texto(r, c::kCOD_MOD));
        g.Texto(l::kSER, texto(r, c::kSER));
        g.Texto(l::kSUB, texto(r, c::kSUB));
        g.U32(l::kNUM_DOC, static_cast<uint32_t>(inteiro(r, c::kNUM_DOC)));
        g.Data(l::kDT_DOC, DataCampo(r, c::kDT_DOC));
        g.Texto(l::kCHV_DOCE, texto(r, c::kCHV_DOCE));
      });
}

void TLancamentoEntradaSped::GravarCuponsFiscaisReferenciados(TInformacaoComplementar& informacao) {
  namespace l = leiaute_entsrd;
  namespace c = camposC114;
  GravarRegistrosLista(*cupons_, l::kTamanho, informacao.GetListaC114(), true, [&](const TReg* r, TImagemRegistro& g) {
    g.I32(l::kInformacao, informacao.GetNumeroRegistro());
    // The textual model code is mapped to a one-byte value, whereas the fiscal documents above
    // keep theirs as text.
    g.U8(l::kModelo, ModeloCupomReferenciado(texto(r, c::kCOD_MOD)));
    g.Texto(l::kECF_FAB, texto(r, c::kECF_FAB));
    // The field holds 0 to 65535; the cast keeps the low sixteen bits, so 65536 would be stored as
    // 0.
    g.U16(l::kECF_CX, static_cast<uint16_t>(inteiro(r, c::kECF_CX)));
    g.U32(l::kNUM_DOC, static_cast<uint32_t>(inteiro(r, c::kNUM_DOC)));
    g.Data(l::kDT_DOC, DataCampo(r, c::kDT_DOC));
  });
}
