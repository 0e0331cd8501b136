/*
 * Books one fiscal document as a fixed sequence whose variable steps are virtual, so a derived
 * booking supplies the master record and most detail writers while this part writes natures,
 * complementary texts and service items itself. The tables must be created and opened before the
 * sequence runs. The master step yields the booking number, which every detail step receives; the
 * service rows turn it into a text key by which a later booking of the same document finds and
 * replaces them. An owner that is not a document leaves the document pointer null, and the steps
 * written here then do nothing.
 */
#include "TLancamentoDocumento1.h"

#include <vector>

#include "Registro1.h"
#include "TCache1.h"
#include "LeituraCampos1.h"
#include "TColecaoMensagens1.h"
#include "TDocumento1.h"
#include "TItem1.h"
#include "TSpedQV01.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

// The fields read, by name in the family's layouts.
namespace campos0400 {
constexpr int32_t kCOD_NAT = posicao(kLeiauteQV0400, "COD_NAT");
constexpr int32_t kDESCR_NAT = posicao(kLeiauteQV0400, "DESCR_NAT");
}  // namespace campos0400
namespace campos0450 {
constexpr int32_t kCOD_INF = posicao(kLeiauteQV0450, "COD_INF");
constexpr int32_t kTXT = posicao(kLeiauteQV0450, "TXT");
}  // namespace campos0450

constexpr uint8_t kClasseServico = 9;
// A minimum width, not a limit: longer booking numbers keep all their digits.
constexpr size_t kDigitosLancamento = 6;

template <class T>
T* registroDe(TStringList* lista, int i) {
  // An entry of another class, or one without an object, gives null, which the callers test before
  // reading fields.
  return dynamic_cast<T*>(lista->Objects(i));
}

}  // namespace

TLancamentoDocumento::TLancamentoDocumento(TComum* dono, IDadosLancamento* dados)
    : TLancamento(dono, dados), documento_(dynamic_cast<TDocumento*>(dono)) {}

TLancamentoDocumento::TLancamentoDocumento(TComum* dono)
    : TLancamento(dono), documento_(dynamic_cast<TDocumento*>(dono)) {}

// The qualified name fixes the call to this level, since the derived parts are already destroyed
// when it runs.
TLancamentoDocumento::~TLancamentoDocumento() { TLancamentoDocumento::FecharArquivos(); }

// The base version is not called here because the base constructor has already created the
// cadastre tables.
void TLancamentoDocumento::CriarArquivos() {
  const std::string anual = NomeAnual(kDTSERV);
  // An empty name means the year was refused, so the table stays null and AbrirArquivos cannot
  // succeed.
  if (!anual.empty()) servicos_ = CriarTabela<TPersistenciaDetalItemServico>(anual, leiaute_dtserv::kTamanho);
  naturezas_ = CriarTabela<TPersistenciaNaturezaOperacao>(kPDSNOP, leiaute_pdsnop::kTamanho);
  informacoes_ = CriarTabela<TPersistenciaInformacaoComplementar>(kINFCMP, leiaute_infcmp::kTamanho);
}

bool TLancamentoDocumento::AbrirArquivos() {
  if (!TLancamento::AbrirArquivos()) return false;
  // The casts give the braced list a single element type. The order is the opening order, and the
  // first failure stops it, leaving the tables already opened for FecharArquivos to release.
  for (TPersistencia* t : {detalhesIcms_.get(), desmembramento_.get(), static_cast<TPersistencia*>(servicos_.get()),
                           static_cast<TPersistencia*>(naturezas_.get()),
                           static_cast<TPersistencia*>(informacoes_.get()), retencoes_.get(), simplesNacional_.get(),
                           faturamento_.get()})
    if (!Abrir(t)) return false;
  return true;
}

void TLancamentoDocumento::FecharArquivos() {
  // The tables' CHKFILE updates run together once the last of them is closed.
  TLoteAlteracoes lote;
  TLancamento::FecharArquivos();
  detalhesIcms_.reset();
  desmembramento_.reset();
  servicos_.reset();
  naturezas_.reset();
  informacoes_.reset();
  retencoes_.reset();
  simplesNacional_.reset();
  faturamento_.reset();
}

int32_t TLancamentoDocumento::Lancar() {
  TLancamento::Lancar();
  // These two run before the master step, so new codes are inserted even when that step ends the
  // booking early.
  GravarNaturezaOperacao();
  GravarInformacaoComplementar();
  const int32_t r = GravarMestre();
  // Neither result is a booking number, so no detail step may use it as a key.
  if (r == kLancarNaoSobrescrever || r == kLancarExclusaoInexistente) return r;
  if (TColecaoMensagens* m = GetMensagens()) m->SetRegistroLancamento(r);
  // On an exclusion these steps still run, because they remove the rows the earlier booking left.
  GravarDetalhesIcms(r);
  GravarDesmembramentoContabil(r);
  GravarItens(r);
  GravarItensServico(r);
  GravarRetencoes(r);
  GravarSimplesNacional(r);
  GravarAdicional(r);
  GravarFaturamento(r);
  GravarDime(r);
  GravarPisCofins(r);
  GravarRendimentosPagos(r);
  return r;
}

void TLancamentoDocumento::GravarNaturezaOperacao() {
  namespace l = leiaute_pdsnop;
  if (!documento_) return;
  TStringList* lista = documento_->GetNaturezasOperacao();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (int i = 0; i < lista->Count(); ++i) {
    const TReg* r0400 = registroDe<TReg>(lista, i);
    if (!r0400) continue;
    // Cut and normalised once, so the key searched for is the same text stored below.
    const std::string chave = normalizarChave(texto(r0400, campos0400::kCOD_NAT).substr(0, l::kMaximoCodigo));
    // A code already stored keeps its description; only unknown codes are inserted.
    if (naturezas_->Buscar(chave, registro) != 0) continue;
    g.Novo();
    g.Texto(l::kCodigo, chave);
    g.Texto(l::kDescricao, texto(r0400, campos0400::kDESCR_NAT), l::kMaximoDescricao);
    naturezas_->Inserir(registro, true);
  }
}

void TLancamentoDocumento::GravarInformacaoComplementar() {
  namespace l = leiaute_infcmp;
  if (!documento_) return;
  TStringList* lista = documento_->GetInformacoesComplementares();
  if (lista->Count() == 0) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (int i = 0; i < lista->Count(); ++i) {
    const TReg* r0450 = registroDe<TReg>(lista, i);
    if (!r0450) continue;
    const std::string chave = normalizarChave(texto(r0450, campos0450::kCOD_INF));
    if (informacoes_->Buscar(chave, registro) != 0) continue;
    // Reserved only after the search fails, so a known code adds nothing to the memo file; the
    // record then carries the returned offset.
    const uint32_t memo = informacoes_->ReservarMemo(l::kMemoTexto, texto(r0450, campos0450::kTXT).c_str());
    g.Novo();
    g.Texto(l::kCodigo, chave);
    g.U32(l::kMemoTexto, memo);
    informacoes_->Inserir(registro, true);
  }
}

std::string TLancamentoDocumento::ChaveDocumento(int32_t lancamento) const {
  std::string numero = std::to_string(static_cast<uint32_t>(lancamento));
  // Booking 42 of a sale becomes "S000042", while 1234567 stays "S1234567".
  if (numero.size() < kDigitosLancamento) numero.insert(0, kDigitosLancamento - numero.size(), '0');
  const bool compra = documento_ && documento_->GetIND_OPER() == 0;
  return (compra ? "E" : "S") + numero;
}

void TLancamentoDocumento::GravarItensServico(int32_t lancamento) {
  namespace l = leiaute_dtserv;
  if (!documento_) return;
  const std::string chave = ChaveDocumento(lancamento);
  TStringList* itens = documento_->GetItensServico();
  // Old rows go first, so booking a document again replaces its service rows instead of doubling
  // them.
  if (!RemoverDetalhes(*servicos_, chave, itens->Count() > 0)) return;
  TStringList* produtos = GetDono()->GetCodigosItem();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (int i = 0; i < itens->Count(); ++i) {
    const TItemServ* item = registroDe<TItemServ>(itens, i);
    if (!item) continue;
    const int p = produtos->IndexOf(item->GetCOD_ITEM());
    // An item code missing from the list gives a null product record; the row is still written,
    // with whatever number CadastrarProduto returns.
    TReg* r0200 = p >= 0 ? registroDe<TReg>(produtos, p) : nullptr;
    const uint32_t sequencial = CadastrarProduto(r0200, kClasseServico, "");
    g.Novo();
    g.Texto(l::kDocumento, chave);
    g.U32(l::kSequencial, sequencial);
    g.Double(l::kVL_ITEM, item->GetVL_ITEM());
    g.Double(l::kVL_DESC, item->GetVL_DESC());
    g.Double(l::kVL_MAT, item->GetVL_MAT());
    g.Double(l::kVL_BC_ISS, item->GetVL_BC_ISS());
    g.Float(l::kALIQ_ISS, static_cast<float>(item->GetALIQ_ISS()));
    g.Double(l::kVL_ISS, item->GetVL_ISS());
    g.Double(l::kVL_BC_RET_INSS, item->GetVL_BC_RET_INSS());
    g.Float(l::kALIQ_RET_INSS, static_cast<float>(item->GetALIQ_RET_INSS()));
    g.Double(l::kVL_RET_INSS, item->GetVL_RET_INSS());
    g.Texto(l::kDescricao, item->GetDESCR_ITEM(), l::kMaximoDescricao);
    g.U32(l::kCST_ISS, static_cast<uint16_t>(item->GetCST_ISS()));
    g.Texto(l::kCOD_ATIV, item->GetCOD_ATIV());
    g.U8(l::kNAT_BC_CRED, static_cast<uint8_t>(item->GetNAT_BC_CRED()));
    g.U8(l::kCOD_CTA, static_cast<uint8_t>(item->GetCOD_CTA()));
    g.U32(l::kMemoComplemento, servicos_->ReservarMemo(l::kMemoComplemento, item->GetDESCR_COMPL().c_str()));
    servicos_->Inserir(registro, true);
  }
}

bool TLancamentoDocumento::RemoverDetalhes(TPersistencia& tabela, const std::string& chave, bool haLinhas) {
  // The count taken before the removal shows whether this call cleared any row, as the list may
  // already hold earlier removals.
  const int antes = tabela.GetPosicoesExcluidas()->Count();
  tabela.Excluir(chave);
  // During an exclusion the answer is false even when the document has lines, so the caller writes
  // none of them back.
  if (!GetExclusao() && haLinhas) return true;
  // Nothing follows to rebuild the indexes: they must not keep pointing at
  // the rows just cleared.
  if (tabela.GetPosicoesExcluidas()->Count() != antes) tabela.ReindexarSeNecessario();
  return false;
}

int16_t TLancamentoDocumento::PosicaoDime(int32_t codigo) {
  switch (codigo) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    // Code 4 also lands here and gives 10; slot 4 belongs to code 3.
    default: return 10;
  }
}

std::string TLancamentoDocumento::LetraClasseDesmembramento(int32_t classe) {
  static const char* const kLetras[] = {"R", "I", "L", "V", "X", "Y", "W", "Z", "S"};
  // Entry 0 only keeps the classes aligned with their index: class 1 gives "I", 8 gives "S", and 0
  // or 9 falls back to "R".
  return classe >= 1 && classe <= 8 ? kLetras[classe] : "R";
}

std::string TLancamentoDocumento::LetraTipoDetalhamento(int32_t tipo) {
  static const char* const kLetras[] = {"I", "E", "S", "M", "T", "1", "2", "3"};
  // Types count from 0 here: 0 gives "I", 5 gives "1", and 8 or a negative type gives the empty
  // text.
  return tipo >= 0 && tipo <= 7 ? kLetras[tipo] : "";
}
