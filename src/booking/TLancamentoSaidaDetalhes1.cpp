// The detail writers of the sales booking: each replaces the rows an earlier
// booking of the same number left in its table with the document's current
// lines.
#include <algorithm>
#include <string>
#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TComum1.h"
#include "TDocumentoSaida1.h"
#include "TItem1.h"
#include "TLancamentoPadrao1.h"
#include "TLancamentoSaida1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

namespace {

// The side handed to ContaRetencao in GravarRetencoes: the account stored with a sale's retention
// is the one of the debit side.
constexpr int32_t kLadoDebito = TLancamentoPadrao::kLadoDebito;

// The fields of D160 and D162 by position (0 is the register's code).
namespace camposD160 {
constexpr int32_t kCNPJ_CPF_REM = 2, kIE_REM = 3, kUF = 1001;
}
namespace camposD162 {
constexpr int32_t kCOD_MOD = 1, kSER = 2, kNUM_DOC = 3, kDT_DOC = 4, kVL_DOC = 5, kSUB_SERIE = 1001;
}

template <class T>
T* objetoDe(TStringList* lista, int i) {
  return dynamic_cast<T*>(lista->Objects(i));
}

// The key of a booking's rows in every detail table written here. Searching, removing and
// inserting must agree on it, so the number is formatted in this one place.
std::string chaveDe(int32_t lancamento) { return formatarInteiro11(lancamento); }

// A negative count becomes 0 before the cast; cast directly, -1 would turn into the largest size_t
// and ask for that many rows.
size_t contagem(TStringList* lista) { return static_cast<size_t>(std::max(lista->Count(), 0)); }

}  // namespace

// Hands GravarLinhas the table, the booking's key, whether there are lines, how many, and a
// callback that fills the shared record for line i. The accounting split, item, retention and DIME
// writers follow the same pattern and differ in the callback.
void TLancamentoSaida::GravarDetalhesIcms(int32_t lancamento) {
  namespace l = leiaute_saidic;
  TStringList* grupos = GetDocumento()->GetDetalhesIcms();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *detalhesIcms_, chaveDe(lancamento), grupos->Count() > 0, contagem(grupos), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TDetIcms* grupo = objetoDe<TDetIcms>(grupos, static_cast<int>(i));
        // An entry that is not a TDetIcms has no values to give, so the callback reports false
        // before it touches the record.
        if (!grupo) return false;
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.U32(l::kReservado1, 0);
        g.U32(l::kReservado2, 0);
        g.Double(l::kValorReservado, grupo->GetValorReservado());
        g.Double(l::kVL_BC_ICMS, grupo->GetVL_BC_ICMS());
        g.Double(l::kALIQ_ICMS, grupo->GetALIQ_ICMS());
        g.Double(l::kVL_ICMS, grupo->GetVL_ICMS());
        return true;
      },
      true);
}

// Writes one row per accounting line. The value, text and cost centres come from the line itself,
// while ContaCredito and ContaDebito settle the two accounts from the line and its position.
void TLancamentoSaida::GravarDesmembramentoContabil(int32_t lancamento) {
  namespace l = leiaute_saidvc;
  TStringList* linhas = GetDocumento()->GetDesmembramentosContabeis();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *desmembramento_, chaveDe(lancamento), linhas->Count() > 0, contagem(linhas), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TDesmContabil* linha = objetoDe<TDesmContabil>(linhas, static_cast<int>(i));
        if (!linha) return false;
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.Double(l::kVL_CONT, linha->GetVL_CONT());
        // The position counts from 0, so the first line asks for its account with 0. It must be
        // the same index for the credit and the debit side, or the two accounts would belong to
        // different lines.
        g.U32(l::kContaCredito, ContaCredito(*linha, static_cast<int16_t>(i)));
        g.Texto(l::kDESCR, linha->GetDESCR());
        g.U32(l::kContaDebito, ContaDebito(*linha, static_cast<int16_t>(i)));
        g.U32(l::kCEN_CUST_DEB, static_cast<uint32_t>(linha->GetCEN_CUST_DEB()));
        g.U32(l::kCEN_CUST_CRED, static_cast<uint32_t>(linha->GetCEN_CUST_CRED()));
        return true;
      },
      true);
}

// Each row joins three sources: the item, the product register found by the item's code in the
// owner's list, and the additional part that only a TItemNormal has. The step also calls
// CadastrarProduto for each item, so it reaches beyond its own table.
void TLancamentoSaida::GravarItens(int32_t lancamento) {
  namespace l = leiaute_saidit;
  TStringList* itens = GetDocumento()->GetItens();
  TStringList* produtos = GetDono()->GetCodigosItem();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *itens_, chaveDe(lancamento), itens->Count() > 0, contagem(itens), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TItem* item = objetoDe<TItem>(itens, static_cast<int>(i));
        if (!item) return false;
        // A code that is not in the owner's list gives a negative index. The item is still booked:
        // CadastrarProduto is then called with a null register, and its result is stored as usual.
        const int p = produtos->IndexOf(item->GetCOD_ITEM());
        TReg* r0200 = p >= 0 ? objetoDe<TReg>(produtos, p) : nullptr;
        const uint32_t produto =
            CadastrarProduto(r0200, static_cast<uint8_t>(item->GetClassificacaoItem()), std::string());
        // Stands in for the additional part of an item that is not a TItemNormal, so the fields
        // below get default values instead of needing a test each. Since n only refers to this
        // object or to the item, it has to live until the row is filled.
        const TParteItemNormal vazio;
        const auto* normal = dynamic_cast<const TItemNormal*>(item);
        const TParteItemNormal& n = normal ? static_cast<const TParteItemNormal&>(*normal) : vazio;
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        g.U16(l::kNUM_ITEM, static_cast<uint16_t>(item->GetNUM_ITEM()));
        g.U32(l::kProduto, produto);
        g.Texto(l::kCOD_ITEM, item->GetCOD_ITEM());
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
        g.Texto(l::kECF_MOD_DOC, n.GetECF_MOD_DOC());
        return true;
      },
      true);
}

// One row per retention. The amounts come from the document, the account from the company's
// standard booking, looked up by retention type.
void TLancamentoSaida::GravarRetencoes(int32_t lancamento) {
  namespace l = leiaute_saidrt;
  const auto& lista = GetDocumento()->GetRetencoes();
  const TLancamentoPadrao* padrao = GetDadosBase()->GetLancamentoPadrao();
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *retencoes_, chaveDe(lancamento), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const auto& retencao = lista[i];
        const int32_t tipo = retencao->GetTIP_RET();
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        // The type goes into two fields of the record, one byte each, and both must carry the same
        // value.
        g.U8(l::kTIP_RET, static_cast<uint8_t>(tipo));
        g.U8(l::kTIP_RET2, static_cast<uint8_t>(tipo));
        g.Double(l::kVL_BC_RET, retencao->GetVL_BC_RET());
        g.Double(l::kALIQ_RET, retencao->GetALIQ_RET());
        g.Double(l::kVL_RET, retencao->GetVL_RET());
        // Without a standard booking the account is stored as 0 and the retention is still
        // written.
        g.U32(l::kConta, padrao ? padrao->ContaRetencao(tipo, kLadoDebito) : 0);
        return true;
      },
      true);
}

// Runs its own sequence instead of GravarLinhas: look for stored rows, remove them, then insert
// one row per instalment. A document that has lost its instalments still goes through the removal,
// and the loop then adds nothing.
void TLancamentoSaida::GravarFaturamento(int32_t lancamento) {
  namespace l = leiaute_saiftp;
  const auto& parcelas = GetDocumento()->GetFaturamentos();
  const std::string chave = chaveDe(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  faturamento_->LimparRegistro(registro);
  // With no instalments now and none stored before, there is nothing to remove or write.
  if (parcelas.empty() && faturamento_->Buscar(chave, registro) == 0) return;
  if (!RemoverDetalhes(*faturamento_, chave, !parcelas.empty())) return;
  // The search above may have loaded an old instalment into this buffer; clearing it keeps those
  // values out of the new rows.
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

// One row per DIME line, with the value in the slot PosicaoDime gives for the line's code. Lines
// of 100 and 50 in different slots give a first row with 100 and a second with 100 and 50, so
// adding a slot up over the rows would count the 100 twice.
void TLancamentoSaida::GravarDime(int32_t lancamento) {
  namespace l = leiaute_saided;
  const auto& linhas = GetDocumento()->GetDimes();
  // Each line fills only its own slot and the buffer is not cleared between
  // lines: a later row also holds the slots of the lines before it, as
  // KESH's own import writes them.
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      *dime_, chaveDe(lancamento), !linhas.empty(), linhas.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
        // This sets the slot and does not add to it: when two lines share a slot, the later row
        // holds only the later value.
        g.Double(l::valor(PosicaoDime(linhas[i]->GetCOD_DIEF_DIME())), linhas[i]->GetVL_DIEF_DIME());
        return true;
      },
      true);
}

// Keeps a single row per booking and updates it in place, unlike the writers that remove and
// insert. A document without an adjustment still gets its row, with the booking number and no
// values from here.
void TLancamentoSaida::GravarPisCofins(int32_t lancamento) {
  namespace l = leiaute_saiapc;
  const std::string chave = chaveDe(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  pisCofins_->LimparRegistro(registro);
  // The result is not needed: the buffer was cleared just before, so a booking number still at 0
  // further down means that no row was found.
  pisCofins_->Buscar(chave, registro);
  // Over the stored record: the bytes this writer does not write keep theirs.
  g.Emoldurar();
  // When the document has no adjustment, a stored row keeps the values it already had.
  if (const TAjustePC* a = GetDocumento()->GetAjustePC()) {
    g.U8(l::kTipoProdutoEnq05a08, static_cast<uint8_t>(a->GetTipoProdutoEnq05a08()));
    g.Double(l::kEnq05, a->GetValorEnq05());
    g.Double(l::kValorAdicionalEnq05, a->GetValorAdicionalEnq05());
    g.U8(l::kTipoProdutoEnq16a23, static_cast<uint8_t>(a->GetTipoProdutoEnq16a23()));
    g.Double(l::kEnq16, a->GetValorEnq16());
    g.Double(l::kEnq21, a->GetValorEnq21());
    g.Double(l::kEnq22, a->GetValorEnq22());
    g.Double(l::kEnq23, a->GetValorEnq23());
    g.Double(l::kValorAdicionalEnq16a23, a->GetValorAdicionalEnq16a23());
    g.Double(l::kEnq13, a->GetValorEnq13());
    g.Double(l::kValorAdicionalEnq13, a->GetValorAdicionalEnq13());
    g.Double(l::kEnq26, a->GetValorEnq26());
    g.Double(l::kValorAdicionalEnq26a29, a->GetValorAdicionalEnq26a29());
    g.Double(l::kEnq28, a->GetValorEnq28());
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
    g.Double(l::kEnq29, a->GetValorEnq29());
    g.Double(l::kEnq33, a->GetValorEnq33());
    g.Double(l::kEnq34, a->GetValorEnq34());
  }
  // For booking 57 the first run reads 0 here, sets 57 and inserts; a later run reads the 57
  // loaded by the search and rewrites that row.
  if (g.LerU32(l::kLancamento) == 0) {
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    // Indexed at once, so that the next booking of the sale finds and
    // rewrites it instead of adding a second one.
    pisCofins_->Inserir(registro, true);
  } else {
    // Relies on the search above having found the row, so no other search on this table should be
    // put between the two.
    pisCofins_->RegravarEncontrado(registro);
    pisCofins_->ReindexarSeNecessario();
  }
}

// Gathers all the splits of the document into one row: a total per class, plus numbered positions
// for the splits that have details. Two splits of the same class, 100 with details and 50 without,
// give a class total of 150 and use one position.
void TLancamentoSaida::GravarSimplesNacional(int32_t lancamento) {
  namespace l = leiaute_saiasn;
  const auto& divisoes = GetDocumento()->GetDetalhamentosSimplesNacional();
  const std::string chave = chaveDe(lancamento);
  if (!RemoverDetalhes(*simplesNacional_, chave, !divisoes.empty())) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // Prepared once, before the loop, because the totals are built up in the buffer; doing it per
  // split would lose the sums so far.
  g.Novo();
  int32_t posicao = 0;
  bool excedeu = false;
  for (const auto& divisao : divisoes) {
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    const int32_t c = divisao->GetCLASS_DES();
    // A class outside the layout's domain has no slot to go to.
    if (c < 0 || c >= l::kClasses) {
      Advertir("Desmembramento do Simples Nacional com classe " + std::to_string(c) + " ignorado.");
      continue;
    }
    g.Double(l::somaClasse(c), g.LerDouble(l::somaClasse(c)) + divisao->GetVL_DES());
    // A split without details adds only its own value and takes no position.
    if (divisao->GetDetalhamentos().empty()) continue;
    // Positions run from 0 to kPosicoes - 1. A split beyond them is already in its class total, so
    // only its letters and detail sum are left out. The flag lets the warning after the loop
    // appear once, however many splits exceed the limit.
    if (posicao >= l::kPosicoes) {
      excedeu = true;
      continue;
    }
    // The position is used up even when the callee writes nothing because the company's setting is
    // off.
    PreencherDetalhamentosSimplesNacional(g, *divisao, posicao++);
  }
  if (excedeu)
    Advertir("Desmembramento do Simples Nacional com mais de " + std::to_string(l::kPosicoes) +
             " registros detalhados: os excedentes ficaram só nos totais por classe.");
  g.Emoldurar();
  simplesNacional_->Inserir(registro, true);
  simplesNacional_->ReindexarSeNecessario();
}

// Fills position p with the class letter, the sum of the details and a letter per tax. The caller
// keeps p below kPosicoes and gives each position to one split only, so the sum starts from zero.
void TLancamentoSaida::PreencherDetalhamentosSimplesNacional(TImagemRegistro& g, const TDesmSimplesNacional& divisao,
                                                             int32_t p) {
  namespace l = leiaute_saiasn;
  // With the company's setting off, the row carries the class totals alone.
  if (!GetDadosBase()->GetSubstituicaoSimplesNacional() || divisao.GetDetalhamentos().empty()) return;
  g.Texto(l::letraClasse(p), LetraClasseDesmembramento(divisao.GetCLASS_DES()));
  for (const auto& detalhe : divisao.GetDetalhamentos()) {
    // Details of 30 and 20 leave 50 here. The amount is added whatever the detail's tax is.
    g.Double(l::somaDetalhe(p), g.LerDouble(l::somaDetalhe(p)) + detalhe->GetVL_DET());
    PreencherTipoDetalhamento(g, *detalhe, p);
  }
}

void TLancamentoSaida::PreencherTipoDetalhamento(TImagemRegistro& g, const TDetalhamentoSimplesNacional& detalhe,
                                                 int32_t p) {
  namespace l = leiaute_saiasn;
  const int32_t t = detalhe.GetIMP_DET();
  // A tax outside the layout's range has no letter slot and is passed over, though its amount is
  // already in the sum. Two details of the same tax share a slot, and the later letter stays.
  if (t >= 0 && t < l::kImpostos) g.Texto(l::letraTipo(t, p), LetraTipoDetalhamento(detalhe.GetTIPO_DET()));
}

// Writes one row per transported document, each repeating the sender fields of its cargo, or a
// single row for a cargo without documents. Two cargoes, one with three documents and one with
// none, give four rows. The record lives in carga_ so that GravarDocumentosTransportados can
// complete what is filled here.
void TLancamentoSaida::GravarCargasTransportadas(int32_t lancamento) {
  namespace l = leiaute_saidcg;
  if (!documentoSaida_) return;
  TStringList* cargas = documentoSaida_->GetCargasTransportadas();
  if (cargas->Count() == 0) return;
  // Cleared once per document: a row keeps what the previous one left in the
  // fields it does not write, as KESH's own import writes them.
  carga_.assign(l::kTamanho, 0);
  // Made after the assign, since sizing the vector can move its storage.
  TImagemRegistro g(carga_);
  cargas_->LimparRegistro(carga_);
  // Done once, ahead of the loop: all cargoes share the booking's key, so removing inside it would
  // delete the rows of the cargoes before.
  cargas_->Excluir(chaveDe(lancamento));
  for (int i = 0; i < cargas->Count(); ++i) {
    const TReg* d160 = objetoDe<TReg>(cargas, i);
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Texto(l::kCNPJ_CPF_REM, leitura_campos::texto(d160, camposD160::kCNPJ_CPF_REM));
    g.Texto(l::kUF, leitura_campos::texto(d160, camposD160::kUF));
    g.Texto(l::kIE_REM, leitura_campos::texto(d160, camposD160::kIE_REM));
    // The cargo's list text is what ties its documents to it. When none match, the row is inserted
    // here with the sender fields, so the cargo is not lost.
    if (!GravarDocumentosTransportados(cargas->Strings(i), *cargas_)) cargas_->Inserir(carga_, true);
  }
  cargas_->ReindexarSeNecessario();
  carga_.clear();
}

// Works only inside the cargo step: carga_ must already be sized and hold the sender fields, and
// documentoSaida_ must be set. It goes through the document's whole list and inserts one row per
// entry whose text equals the key.
bool TLancamentoSaida::GravarDocumentosTransportados(const std::string& chave, TPersistencia& tabela) {
  namespace l = leiaute_saidcg;
  using namespace leitura_campos;
  TStringList* documentos = documentoSaida_->GetDocumentosTransportados();
  TImagemRegistro g(carga_);
  // Numbering restarts at 1 for each cargo and also tells whether anything matched: three
  // documents get 1, 2 and 3 and leave it at 4, while an untouched 1 makes the method return
  // false.
  uint16_t numero = 1;
  for (int i = 0; i < documentos->Count(); ++i) {
    if (documentos->Strings(i) != chave) continue;
    const TReg* d162 = objetoDe<TReg>(documentos, i);
    g.U16(l::kNumeroDocumento, numero++);
    g.Data(l::kDT_DOC, converterDataEmInteiro(texto(d162, camposD162::kDT_DOC)));
    g.U8(l::kCOD_MOD, static_cast<uint8_t>(inteiro(d162, camposD162::kCOD_MOD)));
    g.Texto(l::kSER, texto(d162, camposD162::kSER));
    g.Texto(l::kSUB_SERIE, texto(d162, camposD162::kSUB_SERIE));
    g.U32(l::kNUM_DOC, static_cast<uint32_t>(inteiro(d162, camposD162::kNUM_DOC)));
    g.Double(l::kVL_DOC, decimal(d162, camposD162::kVL_DOC));
    tabela.Inserir(carga_, true);
  }
  if (numero == 1) return false;
  tabela.ReindexarSeNecessario();
  return true;
}

// The IRPJ and CSLL rates share one table, and this step removes the earlier rows of both before
// inserting its own. It must therefore run before GravarDetalhesCsll, whose new rows it would
// otherwise delete.
void TLancamentoSaida::GravarDetalhesIrpj(int32_t lancamento) {
  namespace l = leiaute_saidir;
  if (!documentoSaida_) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  aliquotas_->LimparRegistro(registro);
  // Both lists count, because the removal covers both kinds: a document with only CSLL lines still
  // has rows to come.
  const bool haLinhas = !documentoSaida_->GetDetalhesIRPJ().empty() || !documentoSaida_->GetDetalhesCSLL().empty();
  if (!RemoverDetalhes(*aliquotas_, chaveDe(lancamento), haLinhas)) return;
  for (const auto& detalhe : documentoSaida_->GetDetalhesIRPJ()) {
    // The record is started afresh for each line, so a row carries its own base and rate and
    // nothing from the line before.
    g.Novo();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Double(l::kVL_BC_IRPJ, detalhe->GetVL_BC_IRPJ());
    // The rate field is single precision, about seven significant digits, while the base is stored
    // as a double.
    g.Float(l::kALIQ_IRPJ, static_cast<float>(detalhe->GetALIQ_IRPJ()));
    aliquotas_->Inserir(registro, true);
  }
}

// Only adds rows. Repeating this step without the IRPJ step before it would store the CSLL lines
// twice.
void TLancamentoSaida::GravarDetalhesCsll(int32_t lancamento) {
  namespace l = leiaute_saidir;
  if (!documentoSaida_) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // The IRPJ step just before removed the booking's earlier rows of both kinds.
  for (const auto& detalhe : documentoSaida_->GetDetalhesCSLL()) {
    g.Novo();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Double(l::kVL_BC_CSLL, detalhe->GetVL_BC_CSLL());
    g.Float(l::kALIQ_CSLL, static_cast<float>(detalhe->GetALIQ_CSLL()));
    aliquotas_->Inserir(registro, true);
  }
}
