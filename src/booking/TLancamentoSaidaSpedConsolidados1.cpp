// The summaries of the SPED sales documents that stand for many operations:
// the consolidated supply (SAISET), the passenger tickets (SAISBR), the
// service terminals (SAISTF) and the daily summaries (SAISMD). A list writer
// with an empty list leaves the earlier rows; its record is cleared once per
// document, so only the tail of a shorter text keeps the previous row's bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "Registro1.h"
#include "TComum1.h"
#include "TCupomFiscal1.h"
#include "TDocumentoSaidaSped1.h"
#include "TLancamentoSaidaSped1.h"
#include "TSpedQVD3.h"
#include "TTransporte1.h"
#include "Utilitarios1.h"

namespace {

namespace camposD530 {
constexpr int32_t kIND_SERV = posicao(kLeiauteQVD530, "IND_SERV");
constexpr int32_t kDT_INI_SERV = posicao(kLeiauteQVD530, "DT_INI_SERV");
constexpr int32_t kDT_FIN_SERV = posicao(kLeiauteQVD530, "DT_FIN_SERV");
constexpr int32_t kPER_FISCAL = posicao(kLeiauteQVD530, "PER_FISCAL");
constexpr int32_t kCOD_AREA = posicao(kLeiauteQVD530, "COD_AREA");
constexpr int32_t kTERMINAL = posicao(kLeiauteQVD530, "TERMINAL");
}  // namespace camposD530

// The C library's reading: leading blanks and a sign, digits up to the first
// other character, 0 without any.
int32_t textoDecimal(const std::string& texto) { return std::atoi(texto.c_str()); }

// One record per element, appended with its index entries. An empty list
// leaves the earlier rows as they are.
template <class Lista, class Preencher>
void gravarConsolidados(TPersistencia* tabela, size_t tamanho, int32_t lancamento, const Lista& lista,
                        Preencher preencher) {
  if (lista.empty() || !tabela) return;
  std::vector<uint8_t> registro(tamanho);
  TImagemRegistro g(registro);
  tabela->LimparRegistro(registro);
  tabela->Excluir(formatarInteiro11(lancamento));
  for (const auto& elemento : lista) {
    g.Emoldurar();
    g.U32(leiaute_detalhe_sped::kPai, static_cast<uint32_t>(lancamento));
    preencher(*elemento, g);
    tabela->Inserir(registro, true);
  }
  tabela->ReindexarSeNecessario();
}

}  // namespace

void TLancamentoSaidaSped::GravarFornecimentoConsolidado(int32_t lancamento) {
  namespace l = leiaute_saiset;
  if (!fornecimentos_) return;
  TPersistencia& tabela = *fornecimentos_;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  tabela.LimparRegistro(registro);
  const int antes = tabela.GetPosicoesExcluidas()->Count();
  tabela.Excluir(formatarInteiro11(lancamento));
  const TFornecimentoConsolidacao* f = documentoSaidaSped_->GetFornecimentoConsolidacao();
  if (!f) {
    // No insert follows to rebuild the index: it must not keep the row just deleted.
    if (tabela.GetPosicoesExcluidas()->Count() != antes) tabela.ReindexarSeNecessario();
    return;
  }
  g.Emoldurar();
  g.U32(l::kLancamento, static_cast<uint32_t>(lancamento));
  g.U32(l::kCOD_CONS, static_cast<uint32_t>(f->GetCOD_CONS()));
  g.U32(l::kQTD_CONS, static_cast<uint32_t>(f->GetQTD_CONS()));
  g.Texto(l::kNumerosCancelados, documentoSaidaSped_->MontarNumerosCancelados());
  g.Double(l::kCONS, f->GetCONS());
  tabela.Inserir(registro, true);
}

void TLancamentoSaidaSped::GravarBilhetesPassagem(int32_t lancamento) {
  namespace l = leiaute_saisbr;
  gravarConsolidados(bilhetes_.get(), l::kTamanho, lancamento, documentoSaidaSped_->GetBilhetesPassagem(),
                     [](const TBilhetePas& b, TImagemRegistro& g) {
                       g.Texto(l::kCOD_MUN_ORIG, b.GetCOD_MUN_ORIG());
                       g.Double(l::kVL_SERV, b.GetVL_SERV());
                       g.U32(l::kQTD_BILH, static_cast<uint32_t>(b.GetQTD_BILH()));
                       g.Double(l::kVL_BC_ICMS, b.GetVL_BC_ICMS());
                       g.Double(l::kVL_ICMS, b.GetVL_ICMS());
                     });
}

void TLancamentoSaidaSped::GravarTerminaisServico(int32_t lancamento) {
  namespace l = leiaute_saistf;
  namespace c = camposD530;
  gravarConsolidados(terminais_.get(), l::kTamanho, lancamento, documentoSaidaSped_->GetRegistrosD530(),
                     [](const TReg& r, TImagemRegistro& g) {
                       g.U8(l::kIND_SERV, static_cast<uint8_t>(textoDecimal(TComum::CampoTexto(&r, c::kIND_SERV))));
                       g.Data(l::kDT_INI_SERV, TComum::CampoInteiro(&r, c::kDT_INI_SERV));
                       g.Data(l::kDT_FIN_SERV, TComum::CampoInteiro(&r, c::kDT_FIN_SERV));
                       g.Data(l::kPER_FISCAL, TComum::CampoInteiro(&r, c::kPER_FISCAL));
                       g.Texto(l::kCOD_AREA, TComum::CampoTexto(&r, c::kCOD_AREA));
                       g.Texto(l::kTERMINAL, TComum::CampoTexto(&r, c::kTERMINAL));
                     });
}

void TLancamentoSaidaSped::GravarResumosDiarios(int32_t lancamento) {
  namespace l = leiaute_saismd;
  gravarConsolidados(resumos_.get(), l::kTamanho, lancamento, documentoSaidaSped_->GetResumosDiarios(),
                     [](const TResumoDiario& r, TImagemRegistro& g) {
                       g.U8(l::kCOD_MOD, static_cast<uint8_t>(textoDecimal(r.GetCOD_MOD())));
                       g.Texto(l::kSER, r.GetSER());
                       g.Texto(l::kSUB, r.GetSUB());
                       g.U32(l::kNUM_DOC, static_cast<uint32_t>(textoDecimal(r.GetNUM_DOC())));
                       g.U32(l::kNUM_DOC_FIN, static_cast<uint32_t>(textoDecimal(r.GetNUM_DOC_FIN())));
                       g.Data(l::kDT_DOC, converterDataEmInteiro(r.GetDT_DOC()));
                       g.Texto(l::kCST_ICMS, std::to_string(static_cast<uint16_t>(r.GetCST_ICMS())));
                       g.U32(l::kCFOP, static_cast<uint32_t>(r.GetCFOP()));
                       g.Float(l::kALIQ_ICMS, static_cast<float>(r.GetALIQ_ICMS()));
                       g.Double(l::kVL_OPR, r.GetVL_OPR());
                       g.Double(l::kVL_DESC, r.GetVL_DESC());
                       g.Double(l::kVL_SERV, r.GetVL_SERV());
                       g.Double(l::kVL_BC_ICMS, r.GetVL_BC_ICMS());
                       g.Double(l::kVL_ICMS, r.GetVL_ICMS());
                       g.Texto(l::kNUM_DOC_CANC, r.GetNUM_DOC_CANC());
                     });
}
