// The document-level records of a SPED sale: its observations (SAISOL, the
// text in the shared observation cadastre and the rest in the memo), the
// DIFAL sharing (SIDIF), the ICMS adjustments of a transport document
// (SAIAJT) and the returned IPI added to the sale's PIS/COFINS record.
#include <string>
#include <vector>

#include "CamposSped1.h"
#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumentoSaidaSped1.h"
#include "TLancamentoPadrao1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVC1.h"
#include "TSpedQVD1.h"
#include "Utilitarios1.h"

namespace {

using namespace leitura_campos;

namespace camposD197 {
constexpr int32_t kCOD_AJ = posicao(kLeiauteQVD197, "COD_AJ");
constexpr int32_t kVL_BC_ICMS = posicao(kLeiauteQVD197, "VL_BC_ICMS");
constexpr int32_t kALIQ_ICMS = posicao(kLeiauteQVD197, "ALIQ_ICMS");
constexpr int32_t kVL_ICMS = posicao(kLeiauteQVD197, "VL_ICMS");
}  // namespace camposD197

// The length of observation text beyond which the rest is carried on to the memo.
constexpr size_t kMaximoObservacao = 70;
constexpr double kValorMinimo = 0.0099;

}  // namespace

// Writes one row per C195 record. The rows are laid out by leiaute_entsol, so a change to that
// layout also changes what is stored here.
void TLancamentoSaidaSped::GravarObservacoes(int32_t lancamento) {
  namespace l = leiaute_entsol;
  namespace c = camposC195;
  if (!observacoesDocumento_) return;
  const TListaRegistrosFilhos& lista = documentoSaidaSped_->GetObservacoesLancamento();
  TPersistencia& tabela = *observacoesDocumento_;
  std::vector<uint8_t> registro(l::kTamanho);
  GravarLinhas(
      tabela, formatarInteiro11(lancamento), !lista.empty(), lista.size(), registro,
      [&](size_t i, TImagemRegistro& g) {
        const TReg* r = lista[i];
        // The record carries only a code; the text behind it is fetched from the document.
        const std::string observacao = documentoSaidaSped_->BuscarObservacao(texto(r, c::kCOD_OBS));
        std::string complemento;
        // An observation of 100 bytes puts its last 30 in the memo, then a blank to part them from
        // the record's own complement. One of exactly 70 adds nothing, and the memo then holds the
        // complement alone.
        if (observacao.size() > kMaximoObservacao) complemento = observacao.substr(kMaximoObservacao) + " ";
        complemento += texto(r, c::kTXT_COMPL);
        // The number comes from the table's record count, read afresh for each row.
        g.U32(l::kNumero, static_cast<uint32_t>(tabela.QuantidadeRegistros()));
        g.I32(l::kLancamento, lancamento);
        // The whole text is handed over, not its first 70 bytes; the cut above only decides what
        // the memo receives.
        g.U32(l::kObservacao, GravarObservacao(observacao));
        g.U32(l::kMemoComplemento, tabela.ReservarMemo(l::kMemoComplemento, complemento.c_str()));
        return true;
      },
      true);
}

// Replaces the entry's adjustment rows: the old ones are deleted once, by key, and then one is
// inserted for each D197 record.
void TLancamentoSaidaSped::GravarAjustesD197(int32_t lancamento) {
  namespace l = leiaute_saiajt;
  namespace c = camposD197;
  if (!ajustesD197_) return;
  const TListaRegistrosFilhos& lista = documentoSaidaSped_->GetRegistrosD197();
  TPersistencia& tabela = *ajustesD197_;
  const std::string chave = formatarInteiro11(lancamento);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  // The search runs only when the list is empty. If it finds nothing either, there is nothing to
  // delete, and the delete and reindex are spared.
  if (lista.empty() && tabela.Buscar(chave, registro) == 0) return;
  tabela.Excluir(chave);
  tabela.LimparRegistro(registro);
  if (lista.empty()) {
    // No insert follows to rebuild the index: it must not keep the rows just deleted.
    tabela.ReindexarSeNecessario();
    return;
  }
  for (const TReg* r : lista) {
    g.Emoldurar();
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    g.Texto(l::kCOD_AJ, texto(r, c::kCOD_AJ));
    g.Double(l::kVL_BC_ICMS, decimal(r, c::kVL_BC_ICMS));
    g.Float(l::kALIQ_ICMS, static_cast<float>(decimal(r, c::kALIQ_ICMS)));
    g.Double(l::kVL_ICMS, decimal(r, c::kVL_ICMS));
    tabela.Inserir(registro, true);
  }
}

// Keeps at most one row per entry. The old row goes before the amounts are tested, so a document
// that no longer has any sharing also loses its row.
void TLancamentoSaidaSped::GravarDifal(int32_t lancamento) {
  namespace l = leiaute_sidif;
  const TDocumentoSped* d = GetDocumentoSped();
  if (!difal_ || !d) return;
  TPersistencia& tabela = *difal_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  const int antes = tabela.GetPosicoesExcluidas()->Count();
  tabela.Excluir(formatarInteiro11(lancamento));
  // The two destination amounts must reach the threshold to count, but the sender's is compared
  // with exactly 0, so any other amount there, even a negative one, keeps the row.
  if (d->GetVL_FCP_UF_DEST() < kValorMinimo && d->GetVL_ICMS_UF_DEST() < kValorMinimo && d->GetVL_ICMS_UF_REM() == 0) {
    // No insert follows to rebuild the index: it must not keep the row just deleted.
    if (tabela.GetPosicoesExcluidas()->Count() != antes) tabela.ReindexarSeNecessario();
    return;
  }
  const TLancamentoPadrao vazio;
  const TLancamentoPadrao* encontrado = GetDadosBase()->GetLancamentoPadrao();
  // Without a standard entry the two accounts come from the default-built one, and the row is
  // still written.
  const TLancamentoPadrao& padrao = encontrado ? *encontrado : vazio;
  g.Emoldurar();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.Double(l::kVL_BC_ICMS_DEST, d->GetVL_BC_ICMS_DEST());
  g.Float(l::kALIQ_INT_DEST, static_cast<float>(d->GetALIQ_INT_DEST()));
  g.Double(l::kVL_ICMS_UF_DEST, d->GetVL_ICMS_UF_DEST());
  g.Float(l::kALIQ_INTEREST, static_cast<float>(d->GetALIQ_INTEREST()));
  g.Double(l::kVL_ICMS_UF_REM, d->GetVL_ICMS_UF_REM());
  g.Float(l::kALIQ_ICMS_FCP, static_cast<float>(d->GetALIQ_ICMS_FCP()));
  g.Double(l::kVL_FCP_UF_DEST, d->GetVL_FCP_UF_DEST());
  g.U32(l::kContaCredito, padrao.GetContaCreditoSped());
  g.U32(l::kContaDebito, padrao.GetContaDebitoSped());
  tabela.Inserir(registro, true);
}

// Adds one field to a record that the base class writes, so the base version has to run first;
// otherwise there would be no row of this saving to complete.
void TLancamentoSaidaSped::GravarPisCofins(int32_t lancamento) {
  namespace l = leiaute_saiapc;
  TLancamentoSaida::GravarPisCofins(lancamento);
  TPersistencia* tabela = GetPisCofinsTabela();
  if (!tabela || !GetDocumentoSped()) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela->LimparRegistro(registro);
  // Loads the entry's row over the cleared record, so that rewriting it keeps the fields the base
  // class filled.
  tabela->Buscar(formatarInteiro11(lancamento), registro);
  g.Emoldurar();
  g.Double(l::kDEVOLUCAO_IPI, GetDocumentoSped()->GetDEVOLUCAO_IPI());
  // The record itself tells whether the search found a row: an entry number still at 0 means it
  // did not, and a new row is inserted. Otherwise the row just found is rewritten in place, so no
  // other search on this table may come between.
  if (g.LerU32(l::kLancamento) == 0) {
    g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
    tabela->Inserir(registro, true);
  } else {
    tabela->RegravarEncontrado(registro);
  }
}
