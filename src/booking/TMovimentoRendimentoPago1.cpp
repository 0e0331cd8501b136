/*
 * Groups each retention under the income read before it, checks the block's retention types
 * against one another, and books the incomes one by one. For each income the booking registers the
 * participant as a supplier and gathers the origin data; gravarRendimentoPago then writes the
 * income and its retentions together. The current income pointer carries the link between
 * registers, so the reading order matters.
 */
#include "TMovimentoRendimentoPago1.h"

#include "Numeros1.h"
#include "TColecaoMensagens1.h"
#include "TReg1.h"
#include "TRendimentosPagos1.h"
#include "TSpedQV1.h"

namespace {
constexpr int32_t kTipoErro = 1;
constexpr int32_t kAgregado = 2;
}  // namespace

void TMovimentoRendimentoPago::LerRegistro(TReg* registro) {
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "QV800") {
    auto r = lerRendimentoPago(registro);
    // Taken before the move; a QV810 that follows is added to this income until the next QV800
    // replaces it.
    rendimentoAtual_ = r.get();
    rendimentos_.push_back(std::move(r));
  } else if (codigo == "QV810" && rendimentoAtual_) {
    // The hierarchy check puts every retention under an income.
    rendimentoAtual_->AdicionarRetencao(registro);
  }
}

void TMovimentoRendimentoPago::ValidarAgregados() {
  bool agregado = false, separado = false;
  // Both flags gather over the whole block before the test, so type 2 in one income and type 4 in
  // another still give the error, and it is given once however many retentions clash.
  for (const auto& r : rendimentos_)
    for (TReg* q : r->GetRetencoes()) {
      // A type that cannot be read counts as 0, which sets neither flag.
      const int32_t tipo = lerInteiro32Def(CampoTexto(q, posicao(kCamposQV810, "TIP_RET")), 0);
      agregado = agregado || tipo == kAgregado;
      separado = separado || (tipo >= 3 && tipo <= 5);
    }
  if (agregado && separado) GetMensagens()->AdicionaMensagem(kTipoErro, kMensagemAgregado, true);
}

std::unique_ptr<TLancamento> TMovimentoRendimentoPago::CriarLancamento() {
  if (dadosLancamento_) return std::make_unique<TLancamentoRendimentoPago>(this, dadosLancamento_);
  return std::make_unique<TLancamentoRendimentoPago>(this);
}

TLancamentoRendimentoPago::TLancamentoRendimentoPago(TMovimentoRendimentoPago* dono)
    : TLancamento(dono), movimento_(dono) {
  TLancamentoRendimentoPago::CriarArquivos();
}

TLancamentoRendimentoPago::TLancamentoRendimentoPago(TMovimentoRendimentoPago* dono, IDadosLancamento* dados)
    : TLancamento(dono, dados), movimento_(dono) {
  TLancamentoRendimentoPago::CriarArquivos();
}

TLancamentoRendimentoPago::~TLancamentoRendimentoPago() { TLancamentoRendimentoPago::FecharArquivos(); }

// The participants go to the frame's own FORNEC.
void TLancamentoRendimentoPago::CriarArquivos() {
  rendimentos_ = CriarTabela<TPersistenciaRendimentoPago>(TPersistenciaRendimentoPago::kNome,
                                                           leiaute_pgtosrei::kTamanho);
  retencoes_ = CriarTabela<TPersistenciaRendimentoPagoRetencao>(TPersistenciaRendimentoPagoRetencao::kNome,
                                                                 leiaute_retpgtos::kTamanho);
}

// The frame's supplier table and its own two: nothing else of the frame is written here.
bool TLancamentoRendimentoPago::AbrirArquivos() {
  return AbrirTabelas({GetFornecedores(), rendimentos_.get(), retencoes_.get()});
}

void TLancamentoRendimentoPago::FecharArquivos() {
  TLancamento::FecharArquivos();
  rendimentos_.reset();
  retencoes_.reset();
}

int32_t TLancamentoRendimentoPago::Lancar() {
  // The base's Lancar is left out.
  LancarRendimentos();
  return 0;
}

void TLancamentoRendimentoPago::LancarRendimentos() {
  for (const auto& r : movimento_->GetRendimentos()) {
    TOrigemRendimento origem;
    // The supplier code is part of the key by which the income is searched, so it must be resolved
    // before the write.
    origem.participante = CadastrarFornecedor(movimento_->BuscarParticipante(r->GetCOD_PART()));
    origem.numeroDocumento = r->GetNUM_DOC();
    origem.periodo = GetDadosBase()->GetPeriodo();
    gravarRendimentoPago(*rendimentos_, *retencoes_, *r, origem);
  }
}
