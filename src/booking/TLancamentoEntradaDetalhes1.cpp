// The detail writers of the purchase booking: each removes the rows an earlier
// booking of the same number left in its table and writes the document's
// current lines; on an exclusion they only remove.
#include <algorithm>
#include <vector>

#include "Registro1.h"
#include "LeituraCampos1.h"
#include "TDocumentoEntrada1.h"
#include "TItem1.h"
#include "TLancamentoEntrada1.h"
#include "TRendimentosPagos1.h"
#include "TLancamentoPadrao1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"

namespace {

constexpr int32_t kRetencaoIcmsSt = TLancamentoPadrao::kRetencaoIcmsSt;
constexpr int32_t kLadoCredito = 0;
constexpr int32_t kCampoCodigoItem = posicao(kLeiauteQV0200, "COD_ITEM");
// ENTDIC keeps the rates of a document of two or more rate groups only.
constexpr int kMinimoGruposIcms = 2;

// Gives null when the entry holds no object or one of another class, which the row writers use to
// pass over a line. The index is not checked here, so i has to be below the list's Count().
template <class T>
T* objetoDe(TStringList* lista, int i) {
  return dynamic_cast<T*>(lista->Objects(i));
}

// The detail tables are searched by the booking number alone, in the same text form that
// ChaveMestre uses for its numbers, so all rows of one booking share one key.
std::string chaveDe(int32_t lancamento) { return formatarInteiro11(lancamento); }

// A negative count has to become 0 before the conversion, because as an unsigned size -1 would
// turn into a huge number of lines.
size_t contagem(TStringList* lista) { return static_cast<size_t>(std::max(lista->Count(), 0)); }

}  // namespace

void TLancamentoEntrada::GravarDetalhesIcms(int32_t lancamento) {
  namespace l = leiaute_entdic;
  TStringList* grupos = GetDocumento()->GetDetalhesIcms();
  // Rows of an earlier booking go even when the document has too few groups
  // for new ones: a rebooking left with one rate must not keep the old rates.
  std::vector<uint8_t> registro(l::kTamanho);
  // The condition for writing is passed apart from the count: one group gives false with a count
  // of 1, three groups give true with a count of 3. The master record has room for a single ICMS
  // base, rate and value, so only several rates need rows here.
  GravarLinhas(*detalhesIcms_, chaveDe(lancamento), grupos->Count() >= kMinimoGruposIcms, contagem(grupos), registro,
               [&](size_t i, TImagemRegistro& g) {
                 const TDetIcms* grupo = objetoDe<TDetIcms>(grupos, static_cast<int>(i));
                 // Leaves before any field is set, so an entry of another class does not put half
                 // a row into the image.
                 if (!grupo) return false;
                 g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
                 g.U32(l::kReservado1, 0);
                 g.U32(l::kReservado2, 0);
                 g.Double(l::kValorReservado, grupo->GetValorReservado());
                 g.Double(l::kVL_BC_ICMS, grupo->GetVL_BC_ICMS());
                 g.Double(l::kALIQ_ICMS, grupo->GetALIQ_ICMS());
                 g.Double(l::kVL_ICMS, grupo->GetVL_ICMS());
                 return true;
               });
}

void TLancamentoEntrada::GravarDesmembramentoContabil(int32_t lancamento) {
  namespace l = leiaute_entdvc;
  // PreencherContasMestre tests this same list and leaves the master's debit account unset when it
  // has lines. Both tests have to agree, or the booking would have its debit in neither place or
  // in both.
  TStringList* linhas = GetDocumento()->GetDesmembramentosContabeis();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *desmembramento_, chaveDe(lancamento), linhas->Count() > 0, contagem(linhas), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TDesmContabil* linha = objetoDe<TDesmContabil>(linhas, static_cast<int>(i));
        if (!linha) return false;
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.Double(l::kVL_CONT, linha->GetVL_CONT());
        g.U32(l::kContaDebito, ContaDebito(*linha, static_cast<int16_t>(i)));
        g.Texto(l::kDESCR, linha->GetDESCR());
        g.U32(l::kContaCredito, ContaCredito(*linha, static_cast<int16_t>(i)));
        // Cost centres have 16 bits in these rows but 32 in the master record, so they have to
        // stay within 65535 here.
        g.U16(l::kCEN_CUST_DEB, static_cast<uint16_t>(linha->GetCEN_CUST_DEB()));
        g.U16(l::kCEN_CUST_CRED, static_cast<uint16_t>(linha->GetCEN_CUST_CRED()));
        return true;
      },
      true);
}

void TLancamentoEntrada::GravarItens(int32_t lancamento) {
  namespace l = leiaute_entdit;
  TStringList* itens = GetDocumento()->GetItens();
  // The owner's list pairs each item code with its 0200 record: the code is the text that is
  // searched, the record the object at the same index.
  TStringList* produtos = GetDono()->GetCodigosItem();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(*itens_, chaveDe(lancamento), itens->Count() > 0, contagem(itens), registro,
               [&](size_t i, TImagemRegistro& g) {
                 const TItem* item = objetoDe<TItem>(itens, static_cast<int>(i));
                 if (!item) return false;
                 // An item whose code is not in the list goes on with a null r0200.
                 // CadastrarProduto is still called for it and its row is still written.
                 const int p = produtos->IndexOf(item->GetCOD_ITEM());
                 TReg* r0200 = p >= 0 ? objetoDe<TReg>(produtos, p) : nullptr;
                 const uint32_t produto =
                     CadastrarProduto(r0200, static_cast<uint8_t>(item->GetClassificacaoItem()), std::string());
                 // The values of a plain item; an item of another kind has none of them.
                 const TParteItemNormal vazio;
                 // n refers to the item's own values when it is a plain item and to the
                 // default-built ones otherwise, so the field list below needs no branches. vazio
                 // has to stay declared in this scope, because n may refer to it until the row is
                 // filled.
                 const auto* normal = dynamic_cast<const TItemNormal*>(item);
                 const TParteItemNormal& n = normal ? static_cast<const TParteItemNormal&>(*normal) : vazio;
                 g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
                 g.U16(l::kNUM_ITEM, static_cast<uint16_t>(item->GetNUM_ITEM()));
                 g.U32(l::kProduto, produto);
                 // The code comes from the 0200 record that was registered as the product, not
                 // from the item line.
                 g.Texto(l::kCOD_ITEM, leitura_campos::texto(r0200, kCampoCodigoItem));
                 g.Double(l::kQTD, item->GetQTD());
                 g.Double(l::kVL_ITEM, item->GetVL_ITEM());
                 g.Double(l::kVL_DESC, item->GetVL_DESC());
                 g.Double(l::kALIQ_IPI, item->GetALIQ_IPI());
                 g.Double(l::kVL_IPI, item->GetVL_IPI());
                 g.U8(l::kIndicadorAdicional, static_cast<uint8_t>(n.GetIndicadorAdicional()));
                 g.U16(l::kCST_ICMS, static_cast<uint16_t>(item->GetCST_ICMS()));
                 g.U16(l::kCST_PREP, static_cast<uint16_t>(n.GetCST_PREP()));
                 g.Double(l::kPercentualAdicional, n.GetPercentualAdicional());
                 g.Double(l::kVL_BC_ICMS, item->GetVL_BC_ICMS());
                 g.Double(l::kAliquotaIcmsProduto, item->GetAliquotaIcmsProduto());
                 g.Double(l::kALIQ_ICMS, item->GetALIQ_ICMS());
                 g.Double(l::kVL_BC_ICMS_ST, item->GetVL_BC_ICMS_ST());
                 g.Double(l::kValorAdicional, n.GetValorAdicional());
                 g.Double(l::kVL_ICMS_ST, item->GetVL_ICMS_ST());
                 g.U8(l::kIND_MOV, static_cast<uint8_t>(item->GetIND_MOV()));
                 g.Texto(l::kTextoAdicional, n.GetTextoAdicional());
                 g.U8(l::kCodigoAdicional, static_cast<uint8_t>(n.GetCodigoAdicional()));
                 g.U8(l::kENQ_PIS_COFINS, static_cast<uint8_t>(n.GetENQ_PIS_COFINS(true)));
                 g.U8(l::kTIP_PROD_PIS_COFINS, n.GetTIP_PROD_PIS_COFINS());
                 g.U8(l::kCST_PIS, static_cast<uint8_t>(item->GetCST_PIS()));
                 return true;
               });
}

void TLancamentoEntrada::GravarRetencoes(int32_t lancamento) {
  namespace l = leiaute_entdrt;
  // These lines come already typed, so there is no cast that could fail and every retention gives
  // a row.
  const auto& lista = GetDocumento()->GetRetencoes();
  const TLancamentoPadrao* padrao = GetDadosBase()->GetLancamentoPadrao();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *retencoes_, chaveDe(lancamento), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const auto& retencao = lista[i];
        const int32_t tipo = retencao->GetTIP_RET();
        // The ICMS ST retention takes its account from the company data even when a standard
        // booking exists. Other types take the credit-side account the standard booking has for
        // them, or 0 when there is no standard booking.
        const uint32_t conta = tipo == kRetencaoIcmsSt ? GetDadosBase()->GetContaRetencoes()
                               : padrao                ? padrao->ContaRetencao(tipo, kLadoCredito)
                                                       : 0;
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.U8(l::kTIP_RET, static_cast<uint8_t>(tipo));
        g.U8(l::kTIP_RET2, static_cast<uint8_t>(tipo));
        g.Double(l::kVL_BC_RET, retencao->GetVL_BC_RET());
        g.Double(l::kALIQ_RET, retencao->GetALIQ_RET());
        g.Double(l::kVL_RET, retencao->GetVL_RET());
        g.U32(l::kConta, conta);
        return true;
      },
      true);
}

// Unlike the other detail writers, this one adds all lines up into a single record for the
// booking, with slots for each class, instead of writing a row for each line.
void TLancamentoEntrada::GravarSimplesNacional(int32_t lancamento) {
  namespace l = leiaute_entasn;
  const auto& divisoes = GetDocumento()->GetDetalhamentosSimplesNacional();
  // The old record is removed first, and a false result ends the step with nothing written.
  if (!RemoverDetalhes(*simplesNacional_, chaveDe(lancamento), !divisoes.empty())) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  g.Novo();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  const bool substituicao = GetDadosBase()->GetSubstituicaoSimplesNacional();
  for (const auto& divisao : divisoes) {
    const int32_t c = divisao->GetCLASS_DES();
    // A class outside the layout's domain has no slot to go to.
    if (c < 0 || c >= l::kClasses) continue;
    // Reads the slot back and adds to it, since several lines may share a class: two splits of
    // class 0 with 100.00 and 50.00 leave 150.00 in one slot. A plain assignment would keep only
    // the last.
    g.Double(l::somaClasse(c), g.LerDouble(l::somaClasse(c)) + divisao->GetVL_DES());
    // A split without details adds only its own value.
    if (divisao->GetDetalhamentos().empty() || !substituicao) continue;
    // Reached only when the split has details and the company data asks for the substitution;
    // otherwise the class keeps its total but gets no letter and no detail sum.
    g.Texto(l::letraClasse(c), LetraClasseDesmembramento(c));
    for (const auto& detalhe : divisao->GetDetalhamentos()) {
      g.Double(l::somaDetalhe(c), g.LerDouble(l::somaDetalhe(c)) + detalhe->GetVL_DET());
      const int32_t t = detalhe->GetIMP_DET();
      // The value was already added above, so a detail whose tax is outside the range still counts
      // in the sum and only its letter is left out. When two details of one class name the same
      // tax, the letter of the later one stays.
      if (t >= 0 && t < l::kImpostos) g.Texto(l::letraTipo(t, c), LetraTipoDetalhamento(detalhe->GetTIPO_DET()));
    }
  }
  g.Emoldurar();
  // The record is inserted even when every split had a class outside the domain; it then holds the
  // booking number without any sums.
  simplesNacional_->Inserir(registro, true);
  simplesNacional_->ReindexarSeNecessario();
}

void TLancamentoEntrada::GravarFaturamento(int32_t lancamento) {
  namespace l = leiaute_entftp;
  const auto& parcelas = GetDocumento()->GetFaturamentos();
  if (!RemoverDetalhes(*faturamento_, chaveDe(lancamento), !parcelas.empty())) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // One clearing is enough for all installments, because each of them writes the same six fields
  // again and nothing of the one before is left in the next record.
  faturamento_->LimparRegistro(registro);
  for (const auto& parcela : parcelas) {
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.U8(l::kIND_TIT, static_cast<uint8_t>(parcela->GetIND_TIT()));
    g.Texto(l::kDESC_TIT, parcela->GetDESC_TIT());
    g.Texto(l::kNUM_TIT, parcela->GetNUM_TIT());
    g.Data(l::kDT_VCTO, parcela->GetDT_VCTO());
    g.Double(l::kVL_PARC, parcela->GetVL_PARC());
    faturamento_->Inserir(registro, true);
  }
}

void TLancamentoEntrada::GravarDime(int32_t lancamento) {
  namespace l = leiaute_entded;
  const auto& linhas = GetDocumento()->GetDimes();
  // Each line fills only its own slot and the buffer is not cleared between
  // lines: a later record also holds the slots of the lines before it, as
  // KESH's own import writes them.
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *dime_, chaveDe(lancamento), !linhas.empty(), linhas.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        // The code picks the slot and the value goes there. If line one puts 10.00 in one slot and
        // line two puts 20.00 in another, the second record holds both values; two lines with the
        // same code overwrite each other in the buffer.
        g.Double(l::valor(PosicaoDime(linhas[i]->GetCOD_DIEF_DIME())), linhas[i]->GetVL_DIEF_DIME());
        return true;
      },
      true);
}

void TLancamentoEntrada::GravarPisCofins(int32_t lancamento) {
  namespace l = leiaute_entapc;
  const std::string chave = chaveDe(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // Clearing before the search makes the booking number readable as a result: it stays 0 when
  // Buscar finds nothing, and the choice between insert and rewrite below depends on that.
  pisCofins_->LimparRegistro(registro);
  pisCofins_->Buscar(chave, registro);
  // Has to come before the fields are filled, so that an excluded purchase loses its record
  // instead of having it written again.
  if (GetExclusao()) {
    RemoverDetalhes(*pisCofins_, chave, false);
    return;
  }
  // Over the stored record: the bytes this writer does not write keep theirs.
  g.Emoldurar();
  const TAjustePC* a = GetDocumento()->GetAjustePC();
  // Without adjustments these fields keep what the record found already held, and stay blank in a
  // new one.
  if (a) {
    g.U8(l::kTipoProduto05a08, static_cast<uint8_t>(a->GetTipoProdutoEnq05a08()));
    g.Double(l::kEnq06, a->GetValorEnq06());
    g.Double(l::kEnq07, a->GetValorEnq07());
    g.U8(l::kTipoProduto16a23, static_cast<uint8_t>(a->GetTipoProdutoEnq16a23()));
    g.Double(l::kEnq19, a->GetValorEnq19());
    g.Double(l::kEnq14, a->GetValorEnq14());
    g.Double(l::kEnq27, a->GetValorEnq27());
    g.Double(l::kEnq30, a->GetValorEnq30());
    g.Double(l::kEnq29, a->GetValorEnq29());
    g.Double(l::kEnq01, a->GetValorEnq01());
    g.Double(l::kEnq02, a->GetValorEnq02());
    g.Double(l::kEnq03, a->GetValorEnq03());
    g.Double(l::kEnq04, a->GetValorEnq04());
    g.Double(l::kEnq11, a->GetValorEnq11());
    g.Double(l::kEnq12, a->GetValorEnq12());
    g.Double(l::kEnq10, a->GetValorEnq10());
    g.Double(l::kEnq24, a->GetValorEnq24());
    g.Double(l::kEnq25, a->GetValorEnq25());
    g.Double(l::kEnq32, a->GetValorEnq32());
    g.Double(l::kEnq21, a->GetValorEnq21());
    g.Double(l::kEnq22, a->GetValorEnq22());
    g.Double(l::kEnq35, a->GetValorEnq35());
    g.Double(l::kEnq36, a->GetValorEnq36());
  }
  if (const TDocumentoEntrada* e = GetDocumentoEntrada()) {
    if (const TValorPCNCEntrada* v = e->GetValorPCNC()) {
      // The values 40 to 51 of this object are already in the master record, written by
      // PreencherPisCofinsMestre.
      g.Double(l::kEnq52, v->GetValorEnq52());
      g.Double(l::kEnq53, v->GetValorEnq53());
    }
    g.Double(l::kVLR_ICMS_INCID_NAO_CRED, e->GetVLR_ICMS_INCID_NAO_CRED());
  }
  // Nothing above may write kLancamento, or a new record would be taken for a stored one. The
  // record is stored even when the document has neither adjustments nor PIS/COFINS values, so a
  // booked purchase has its ENTAPC record either way.
  if (g.LerU32(l::kLancamento) == 0) {
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    // Indexed at once, so that the next booking of the purchase finds and
    // rewrites it instead of adding a second one.
    pisCofins_->Inserir(registro, true);
  } else {
    // Rewrites the record that Buscar located above, so no other search of this table may come in
    // between.
    pisCofins_->RegravarEncontrado(registro);
    pisCofins_->ReindexarSeNecessario();
  }
}

void TLancamentoEntrada::GravarRendimentosPagos(int32_t lancamento) {
  // Both pointers are null when CriarArquivos stopped early because the period gave no yearly
  // table name.
  if (!rendimentos_ || !retencoesRendimentos_) return;
  const auto numero = static_cast<uint32_t>(lancamento);
  // An excluded purchase takes its incomes with it rather than writing them again.
  if (GetExclusao()) {
    // The booking number alone selects what is removed; the document's own list of incomes is not
    // read.
    excluirRendimentosPagos(*rendimentos_, *retencoesRendimentos_, numero);
    return;
  }
  const TDocumentoEntrada* d = GetDocumentoEntrada();
  if (!d) return;
  for (const auto& r : d->GetRendimentosPagos()) {
    TOrigemRendimento origem;
    origem.lancamento = numero;
    // This code was set by GravarMestre, so the master step has to run first on the same object;
    // otherwise the incomes would be written for participant 0.
    origem.participante = GetCodigoParticipante();
    origem.numeroDocumento = d->GetNUM_DOC();
    origem.periodo = GetDadosBase()->GetPeriodo();
    // The integer division drops the last two digits of the period: 202403 gives 2024.
    origem.ano = static_cast<uint16_t>(origem.periodo / 100);
    gravarRendimentoPago(*rendimentos_, *retencoesRendimentos_, *r, origem);
  }
}
