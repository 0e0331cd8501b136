/*
 * Collects the registers of a single code and adds their totals to the CCRDS record of the period
 * and participant. The shared base finds or starts that record and writes its key, then a subclass
 * hook fills in the fields of its own kind of operation, and the base saves the result. Both kinds
 * therefore meet in one record without wiping out each other's totals.
 */
#include "TMovimentoOperacaoCartao1.h"

#include "Registro1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

namespace {
// Fields by position after the register code.
constexpr int32_t kParticipante = 1;
constexpr int32_t kCartaoCredito = 2, kCartaoDebito = 3;
// The same positions mean different things in the two registers: field 2 is the credit card total
// in a 1600 but the intermediary in a 1601.
constexpr int32_t kIntermediador = 2, kTotalVendas = 3, kTotalIss = 4, kTotalOutros = 5;
}  // namespace

void TMovimentoOperacoes::LerRegistro(TReg* registro) {
  if (registro->GetCodigoRegistro() == codigo_) operacoes_.push_back(registro);
}

// The two movements differ here just in the booking class they build, so the choice of constructor
// is written once.
template <class TLanc, class TMov>
std::unique_ptr<TLancamento> criarLancamentoOperacoes(TMov* movimento, IDadosLancamento* dados) {
  if (dados) return std::make_unique<TLanc>(movimento, dados);
  return std::make_unique<TLanc>(movimento);
}

std::unique_ptr<TLancamento> TMovimentoOperacaoCartao::CriarLancamento() {
  return criarLancamentoOperacoes<TLancamentoOperacaoCartao>(this, GetDadosLancamento());
}

std::unique_ptr<TLancamento> TMovimentoPagamentoEletronico::CriarLancamento() {
  return criarLancamentoOperacoes<TLancamentoPagamentoEletronico>(this, GetDadosLancamento());
}

TLancamentoOperacoes::TLancamentoOperacoes(TMovimentoOperacoes* dono) : TLancamento(dono), movimento_(dono) {
  TLancamentoOperacoes::CriarArquivos();
}

TLancamentoOperacoes::TLancamentoOperacoes(TMovimentoOperacoes* dono, IDadosLancamento* dados)
    : TLancamento(dono, dados), movimento_(dono) {
  TLancamentoOperacoes::CriarArquivos();
}

TLancamentoOperacoes::~TLancamentoOperacoes() { TLancamentoOperacoes::FecharArquivos(); }

// The participants go to the frame's own FORNEC.
void TLancamentoOperacoes::CriarArquivos() {
  operacoes_ = CriarTabela<TPersistenciaOperacaoCartao>(TPersistenciaOperacaoCartao::kNome, leiaute_ccrds::kTamanho);
}

// The frame's supplier table and CCRDS: nothing else of the frame is written here.
bool TLancamentoOperacoes::AbrirArquivos() { return AbrirTabelas({GetFornecedores(), operacoes_.get()}); }

void TLancamentoOperacoes::FecharArquivos() {
  TLancamento::FecharArquivos();
  operacoes_.reset();
}

int32_t TLancamentoOperacoes::Lancar() {
  // The base's Lancar is not called, in keeping with AbrirArquivos, which opens just the two
  // tables this booking writes.
  LancarOperacoes();
  return 0;
}

void TLancamentoOperacoes::LancarOperacoes() {
  for (TReg* r : movimento_->GetOperacoes()) GravarOperacao(r);
}

uint32_t TLancamentoOperacoes::Participante(TReg* registro, int32_t campo) {
  // Looks up the participant the field names, registers it as a supplier and returns the
  // supplier's code. A 1601 goes through this twice, for the participant and for the intermediary.
  return CadastrarFornecedor(movimento_->BuscarParticipante(TComum::CampoTexto(registro, campo)));
}

void TLancamentoOperacoes::GravarOperacao(TReg* registro) {
  namespace l = leiaute_ccrds;
  std::vector<uint8_t> buffer(l::kTamanho);
  TImagemRegistro g(buffer);
  const int32_t periodo = GetDadosBase()->GetPeriodo();
  const uint32_t participante = Participante(registro, kParticipante);
  // Index 2 is searched by period and then participant, so the participant's code has to be known
  // first.
  operacoes_->SelecionarIndice(2);
  const bool guardado = operacoes_->Buscar(formatarInteiro11(periodo) +
                                               formatarInteiro11(static_cast<int32_t>(participante)),
                                           buffer) != 0;
  if (!guardado) operacoes_->LimparRegistro(buffer);
  // Over the stored record: the other booking's fields keep theirs.
  g.Emoldurar();
  g.Data(l::kPeriodo, periodo);
  g.U32(l::kCodigoParticipante, participante);
  // Comes after the key fields and before the save. If a 1600 stored a credit total of 100, a
  // later 1601 for the same period and participant leaves that 100 in place and adds its own
  // totals.
  GravarCampos(g, registro);
  if (guardado) operacoes_->RegravarEncontrado(buffer);
  else operacoes_->Inserir(buffer, true);
}

void TLancamentoOperacaoCartao::GravarCampos(TImagemRegistro& g, TReg* registro) {
  namespace l = leiaute_ccrds;
  g.Double(l::kTotalCredito, TComum::CampoDouble(registro, kCartaoCredito));
  g.Double(l::kTotalDebito, TComum::CampoDouble(registro, kCartaoDebito));
}

void TLancamentoPagamentoEletronico::GravarCampos(TImagemRegistro& g, TReg* registro) {
  namespace l = leiaute_ccrds;
  // Runs between the CCRDS search and the rewrite, so registering the intermediary must leave the
  // CCRDS record that was found as it is.
  g.U32(l::kCodigoIntermediador, Participante(registro, kIntermediador));
  g.Double(l::kTotalVendas, TComum::CampoDouble(registro, kTotalVendas));
  g.Double(l::kTotalIss, TComum::CampoDouble(registro, kTotalIss));
  g.Double(l::kTotalOutros, TComum::CampoDouble(registro, kTotalOutros));
}
