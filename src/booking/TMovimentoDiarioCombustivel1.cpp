/*
 * Turns the daily fuel registers into movements holding tanks and nozzles, then books them into
 * three linked tables. Reading depends on file order: the current movement and tank pointers
 * decide where the next tank or nozzle goes. Booking runs top down, because a movement's number is
 * the link in its tank rows and a tank's number the link in its nozzle rows. A movement already
 * stored for the same product and day is rewritten under its old number, while its tanks and
 * nozzles are deleted and written anew.
 */
#include "TMovimentoDiarioCombustivel1.h"

#include "PosicoesRegistros1.h"
#include "Registro1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

void TMovimentoDiarioCombustivel::LerRegistro(TReg* registro) {
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "1300") LerRegistro1300(registro);
  else if (codigo == "1310") LerRegistro1310(registro);
  else if (codigo == "1320") LerRegistro1320(registro);
}

void TMovimentoDiarioCombustivel::LerRegistro1300(TReg* r) {
  using namespace pos1300;
  auto m = std::make_unique<TMovimentoCombustivel>();
  m->SetCOD_ITEM(CampoTexto(r, kCOD_ITEM));
  m->SetDT_FECH(CampoTexto(r, kDT_FECH));
  m->SetESTQ_ABERT(CampoTexto(r, kESTQ_ABERT));
  m->SetVOL_ENTR(CampoTexto(r, kVOL_ENTR));
  m->SetVOL_DISP(CampoTexto(r, kVOL_DISP));
  m->SetVOL_SAIDAS(CampoTexto(r, kVOL_SAIDAS));
  m->SetESTQ_ESCR(CampoTexto(r, kESTQ_ESCR));
  m->SetVAL_AJ_PERDA(CampoTexto(r, kVAL_AJ_PERDA));
  m->SetVAL_AJ_GANHO(CampoTexto(r, kVAL_AJ_GANHO));
  m->SetFECH_FISICO(CampoTexto(r, kFECH_FISICO));
  // Taken before the move empties m. The object stays where it is on the heap, so the pointer
  // remains good while the vector grows.
  movimentoAtual_ = m.get();
  // A new movement has no tank yet. Without this reset, in the order 1300, 1310, 1320, 1300, 1320
  // the last nozzle would join the first movement's tank; with it, that nozzle is left out with a
  // warning.
  tanqueAtual_ = nullptr;
  movimentos_.push_back(std::move(m));
}

// The file's hierarchy check puts every tank under a movement and every
// nozzle under a tank; one without its parent is left out, with a warning.
void TMovimentoDiarioCombustivel::LerRegistro1310(TReg* r) {
  using namespace pos1310;
  if (!movimentoAtual_) {
    AvisarSemPai(r, "1300");
    return;
  }
  auto t = std::make_unique<TTanque>();
  t->SetNUM_TANQUE(CampoTexto(r, kNUM_TANQUE));
  t->SetESTQ_ABERT(CampoTexto(r, kESTQ_ABERT));
  t->SetVOL_ENTR(CampoTexto(r, kVOL_ENTR));
  t->SetVOL_DISP(CampoTexto(r, kVOL_DISP));
  t->SetVOL_SAIDAS(CampoTexto(r, kVOL_SAIDAS));
  t->SetESTQ_ESCR(CampoTexto(r, kESTQ_ESCR));
  t->SetVAL_AJ_PERDA(CampoTexto(r, kVAL_AJ_PERDA));
  t->SetVAL_AJ_GANHO(CampoTexto(r, kVAL_AJ_GANHO));
  t->SetFECH_FISICO(CampoTexto(r, kFECH_FISICO));
  // The movement takes ownership and hands back the address, which the 1320s that follow need.
  tanqueAtual_ = movimentoAtual_->AdicionarTanque(std::move(t));
}

// The tank keeps the register pointer itself, and GravarBicos reads the fields from it later, so
// the registers must live until the booking ends.
void TMovimentoDiarioCombustivel::LerRegistro1320(TReg* r) {
  if (tanqueAtual_) tanqueAtual_->AdicionarBico(r);
  else AvisarSemPai(r, "1310");
}

std::unique_ptr<TLancamento> TMovimentoDiarioCombustivel::CriarLancamento() {
  if (dadosLancamento_) return std::make_unique<TLancamentoMovDiarioCombustivel>(this, dadosLancamento_);
  return std::make_unique<TLancamentoMovDiarioCombustivel>(this);
}

TLancamentoMovDiarioCombustivel::TLancamentoMovDiarioCombustivel(TMovimentoDiarioCombustivel* dono)
    : TLancamento(dono), movimento_(dono) {
  // Named with its class because a virtual call made in a constructor does not reach a subclass.
  TLancamentoMovDiarioCombustivel::CriarArquivos();
}

TLancamentoMovDiarioCombustivel::TLancamentoMovDiarioCombustivel(TMovimentoDiarioCombustivel* dono,
                                                                 IDadosLancamento* dados)
    : TLancamento(dono, dados), movimento_(dono) {
  TLancamentoMovDiarioCombustivel::CriarArquivos();
}

TLancamentoMovDiarioCombustivel::~TLancamentoMovDiarioCombustivel() {
  TLancamentoMovDiarioCombustivel::FecharArquivos();
}

void TLancamentoMovDiarioCombustivel::CriarArquivos() {
  // Only the first name is tested. When it is empty, all three table pointers stay null.
  const std::string sufixoMovimentos = NomeAnual(kCMBSMD);
  if (sufixoMovimentos.empty()) return;  // refused; nothing opens
  movimentos_ = CriarTabela<TPersistenciaMovimentoCombustivel>(sufixoMovimentos, leiaute_cmbsmd::kTamanho);
  tanques_ = CriarTabela<TPersistenciaTanque>(NomeAnual(kCMBSPT), leiaute_cmbspt::kTamanho);
  bicos_ = CriarTabela<TPersistenciaVolumeVenda>(NomeAnual(kCMBSVV), leiaute_cmbsvv::kTamanho);
}

bool TLancamentoMovDiarioCombustivel::AbrirArquivos() {
  if (!TLancamento::AbrirArquivos()) return false;
  // Stops at the first table that does not open, so a true result means the base's files and all
  // three tables are open.
  return Abrir(movimentos_.get()) && Abrir(tanques_.get()) && Abrir(bicos_.get());
}

void TLancamentoMovDiarioCombustivel::FecharArquivos() {
  TLancamento::FecharArquivos();
  movimentos_.reset();
  tanques_.reset();
  bicos_.reset();
}

// The base's booking runs first. The result is 0 even when a movement was skipped for want of its
// product.
int32_t TLancamentoMovDiarioCombustivel::Lancar() {
  TLancamento::Lancar();
  LancarMovimentos();
  return 0;
}

void TLancamentoMovDiarioCombustivel::LancarMovimentos() {
  for (const auto& m : movimento_->GetMovimentos()) {
    const uint32_t numero = GravarMovimento(*m);
    // Number 0 means the movement was not written, so there is nothing for its tanks to link to.
    if (numero != 0) GravarTanques(numero, *m);
  }
}

uint32_t TLancamentoMovDiarioCombustivel::GravarMovimento(const TMovimentoCombustivel& m) {
  namespace l = leiaute_cmbsmd;
  TStringList* produtos = movimento_->GetCodigosItem();
  const int p = produtos->IndexOf(m.GetCOD_ITEM());
  if (p < 0) return 0;
  // The item's own register is stored beside its code in the list; it supplies the data for the
  // product, whose resulting code forms half of the search key.
  const uint32_t produto = CadastrarProduto(dynamic_cast<TReg*>(produtos->Objects(p)), 0, "");
  const int32_t data = converterDataEmInteiro(m.GetDT_FECH());
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  movimentos_->SelecionarIndice(1);
  // Product code and closing date together identify a movement, so booking the same day again
  // finds the earlier record instead of adding a second one.
  const bool guardado = movimentos_->Buscar(formatarInteiro11(static_cast<int32_t>(produto)) +
                                                formatarInteiro11(data), registro) != 0;
  if (!guardado) movimentos_->LimparRegistro(registro);
  g.Emoldurar();
  g.U32(l::kCodigoProduto, produto);
  g.Data(l::kDataFechamento, data);
  g.Double(l::kESTQ_ABERT, m.GetESTQ_ABERT());
  g.Double(l::kVOL_ENTR, m.GetVOL_ENTR());
  g.Double(l::kVOL_DISP, m.GetVOL_DISP());
  g.Double(l::kVOL_SAIDAS, m.GetVOL_SAIDAS());
  g.Double(l::kESTQ_ESCR, m.GetESTQ_ESCR());
  g.Double(l::kVAL_AJ_PERDA, m.GetVAL_AJ_PERDA());
  g.Double(l::kVAL_AJ_GANHO, m.GetVAL_AJ_GANHO());
  g.Double(l::kFECH_FISICO, m.GetFECH_FISICO());
  uint32_t numero = g.LerU32(l::kNumero);
  // Keeping the old number is what lets GravarTanques find the earlier tanks. If the day was
  // stored as 7, it is rewritten as 7 and the tanks linked to 7 are replaced.
  if (guardado && numero != 0) {
    movimentos_->RegravarEncontrado(registro);
    return numero;
  }
  // The number comes from the record count, so it must be read before Inserir changes that count.
  numero = static_cast<uint32_t>(movimentos_->QuantidadeRegistros());
  g.U32(l::kNumero, numero);
  movimentos_->Inserir(registro, true);
  return numero;
}

void TLancamentoMovDiarioCombustivel::GravarTanques(uint32_t movimento, const TMovimentoCombustivel& m) {
  namespace l = leiaute_cmbspt;
  tanques_->SelecionarIndice(2);
  // Emptied first, so that after the deletion the list holds just this movement's tanks and
  // ExcluirBicos removes no other tank's nozzles.
  tanques_->GetPosicoesExcluidas()->Clear();
  tanques_->Excluir(formatarInteiro11(static_cast<int32_t>(movimento)));
  // Nozzle rows carry the tank's number and not the movement's, so they can be traced only through
  // the positions of the tanks just deleted.
  ExcluirBicos();
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (const auto& t : m.GetTanques()) {
    g.Novo();
    g.U32(l::kMovimento, movimento);
    g.Texto(l::kNUM_TANQUE, t->GetNUM_TANQUE());
    g.Double(l::kESTQ_ABERT, t->GetESTQ_ABERT());
    g.Double(l::kVOL_ENTR, t->GetVOL_ENTR());
    g.Double(l::kVOL_DISP, t->GetVOL_DISP());
    g.Double(l::kVOL_SAIDAS, t->GetVOL_SAIDAS());
    g.Double(l::kESTQ_ESCR, t->GetESTQ_ESCR());
    g.Double(l::kVAL_AJ_PERDA, t->GetVAL_AJ_PERDA());
    g.Double(l::kVAL_AJ_GANHO, t->GetVAL_AJ_GANHO());
    g.Double(l::kFECH_FISICO, t->GetFECH_FISICO());
    const int32_t numero = tanques_->QuantidadeRegistros();
    g.U32(l::kNumero, static_cast<uint32_t>(numero));
    tanques_->Inserir(registro, true);
    // GravarBicos reads this number as the link for the nozzle rows, so it must be set before that
    // call.
    t->SetNumeroRegistro(numero);
    GravarBicos(*t);
  }
  // The deleted records leave the indexes even when nothing is inserted.
  if (m.GetTanques().empty()) tanques_->ReindexarSeNecessario();
}

// Uses up the list of deleted tank positions, taking the first entry until none is left, and
// deletes the nozzles of each.
void TLancamentoMovDiarioCombustivel::ExcluirBicos() {
  TStringList* posicoes = tanques_->GetPosicoesExcluidas();
  bool excluiu = false;
  while (posicoes->Count() > 0) {
    const int64_t posicao = std::stoll(posicoes->Strings(0));
    posicoes->Delete(0);
    // A tank's number follows from where its record lay: position 0 gives 1, and a position of
    // twice the record size gives 2 + 1 = 3.
    const auto tanque = static_cast<int32_t>(posicao / static_cast<int64_t>(leiaute_cmbspt::kTamanho) + 1);
    bicos_->Excluir(formatarInteiro11(tanque));
    excluiu = true;
  }
  // One reindex after the loop serves all the deletions, and none is done when no tank was
  // deleted.
  if (excluiu) bicos_->ReindexarSeNecessario();
}

void TLancamentoMovDiarioCombustivel::GravarBicos(const TTanque& tanque) {
  namespace l = leiaute_cmbsvv;
  using namespace pos1320;
  const auto numero = static_cast<uint32_t>(tanque.GetNumeroRegistro());
  // Clears any nozzle rows already filed under this tank number, so they do not mix with the ones
  // written below.
  bicos_->Excluir(formatarInteiro11(static_cast<int32_t>(numero)));
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (TReg* r : tanque.GetBicos()) {
    // One buffer serves all the nozzles; it is started afresh for each so that nothing carries
    // over from the previous row.
    g.Novo();
    g.U32(l::kTanque, numero);
    g.U32(l::kNUM_BICO, static_cast<uint32_t>(TComum::CampoInteiro(r, kNUM_BICO)));
    g.Texto(l::kNR_INTERV, TComum::CampoTexto(r, kNR_INTERV));
    g.Texto(l::kMOT_INTERV, TComum::CampoTexto(r, kMOT_INTERV));
    g.Texto(l::kNOM_INTERV, TComum::CampoTexto(r, kNOM_INTERV));
    g.Texto(l::kCNPJ_INTERV, TComum::CampoTexto(r, kCNPJ_INTERV));
    g.Texto(l::kCPF_INTERV, TComum::CampoTexto(r, kCPF_INTERV));
    g.Double(l::kVAL_FECHA, TComum::CampoDouble(r, kVAL_FECHA));
    g.Double(l::kVAL_ABERT, TComum::CampoDouble(r, kVAL_ABERT));
    g.Double(l::kVOL_AFERI, TComum::CampoDouble(r, kVOL_AFERI));
    g.Double(l::kVOL_VENDAS, TComum::CampoDouble(r, kVOL_VENDAS));
    bicos_->Inserir(registro, true);
  }
}
