/*
 * Reads fuel pumps with their seals and nozzles and books them into three tables. The reading
 * depends on order: a 1350 register opens a pump, and the 1360 and 1370 registers that follow are
 * attached to it until the next 1350. TLancamentoBomba then takes the pumps one by one and writes
 * the pump first, because its number is the key of its seals and nozzles. A pump already stored is
 * rewritten under its number, while its seals and nozzles are deleted and written again.
 */
#include "TMovimentoBomba1.h"

#include "PosicoesRegistros1.h"
#include "Registro1.h"
#include "TReg1.h"
#include "Utilitarios1.h"

void TMovimentoBomba::LerRegistro(TReg* registro) {
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "1350") LerRegistro1350(registro);
  else if (codigo == "1360") LerRegistro1360(registro);
  else if (codigo == "1370") LerRegistro1370(registro);
}

void TMovimentoBomba::LerRegistro1350(TReg* registro) {
  auto bomba = std::make_unique<TBomba>();
  bomba->SetSERIE(CampoTexto(registro, pos1350::kSERIE));
  bomba->SetFABRICANTE(CampoTexto(registro, pos1350::kFABRICANTE));
  bomba->SetMODELO(CampoTexto(registro, pos1350::kMODELO));
  bomba->SetTIPO_MEDICAO(CampoTexto(registro, pos1350::kTIPO_MEDICAO));
  // Taken before the move: the pointer stays good afterwards, because the object keeps its address
  // when bombas_ takes it over or grows.
  bombaAtual_ = bomba.get();
  bombas_.push_back(std::move(bomba));
}

// The file's hierarchy check puts every seal and nozzle under a pump; one
// without a pump has nowhere to go and is left out.
void TMovimentoBomba::LerRegistro1360(TReg* registro) {
  if (bombaAtual_) bombaAtual_->AdicionarLacre(registro);
  else AvisarSemPai(registro, "1350");
}

void TMovimentoBomba::LerRegistro1370(TReg* registro) {
  if (bombaAtual_) bombaAtual_->AdicionarBico(registro);
  else AvisarSemPai(registro, "1350");
}

std::unique_ptr<TLancamento> TMovimentoBomba::CriarLancamento() {
  if (dadosLancamento_) return std::make_unique<TLancamentoBomba>(this, dadosLancamento_);
  return std::make_unique<TLancamentoBomba>(this);
}

TLancamentoBomba::TLancamentoBomba(TMovimentoBomba* dono) : TLancamento(dono), movimento_(dono) {
  // Named with its class because a virtual call from a constructor runs this class's version
  // anyway.
  TLancamentoBomba::CriarArquivos();
}

TLancamentoBomba::TLancamentoBomba(TMovimentoBomba* dono, IDadosLancamento* dados)
    : TLancamento(dono, dados), movimento_(dono) {
  TLancamentoBomba::CriarArquivos();
}

TLancamentoBomba::~TLancamentoBomba() { TLancamentoBomba::FecharArquivos(); }

void TLancamentoBomba::CriarArquivos() {
  bombas_ = CriarTabela<TPersistenciaBomba>(kCMBSBB, leiaute_cmbsbb::kTamanho);
  lacres_ = CriarTabela<TPersistenciaLacre>(kCMBSLC, leiaute_cmbslc::kTamanho);
  bicos_ = CriarTabela<TPersistenciaBico>(kCMBSBC, leiaute_cmbsbc::kTamanho);
}

bool TLancamentoBomba::AbrirArquivos() {
  // The base class's tables come first, and the chain stops at the first table that does not open.
  if (!TLancamento::AbrirArquivos()) return false;
  return Abrir(bombas_.get()) && Abrir(lacres_.get()) && Abrir(bicos_.get());
}

void TLancamentoBomba::FecharArquivos() {
  TLancamento::FecharArquivos();
  bombas_.reset();
  lacres_.reset();
  bicos_.reset();
}

int32_t TLancamentoBomba::Lancar() {
  TLancamento::Lancar();
  LancarBombas();
  return 0;
}

void TLancamentoBomba::LancarBombas() {
  for (const auto& bomba : movimento_->GetBombas()) {
    const uint32_t numero = GravarBomba(*bomba);
    GravarLacres(numero, bomba->GetLacres());
    GravarBicos(numero, bomba->GetBicos());
  }
}

uint32_t TLancamentoBomba::GravarBomba(const TBomba& bomba) {
  namespace l = leiaute_cmbsbb;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  // The index keys its series normalised: so must the search, or a series
  // with a blank or an accent never finds its pump and a re-import duplicates it.
  const bool guardada = bombas_->Buscar(normalizarChave(bomba.GetSERIE()), registro) != 0;
  if (!guardada) bombas_->LimparRegistro(registro);
  // Runs on a record that was found as well, and its number must survive: the seals and nozzles
  // are stored under it.
  g.Emoldurar();
  g.Texto(l::kSerie, bomba.GetSERIE());
  g.Texto(l::kFabricante, bomba.GetFABRICANTE());
  g.Texto(l::kModelo, bomba.GetMODELO());
  g.U8(l::kTipoMedicao, static_cast<uint8_t>(bomba.GetTIPO_MEDICAO()));
  uint32_t numero = g.LerU32(l::kNumero);
  // A found record whose number is 0 is not rewritten; the pump is appended under a new number.
  if (guardada && numero != 0) {
    bombas_->RegravarEncontrado(registro);
    return numero;
  }
  numero = static_cast<uint32_t>(bombas_->QuantidadeRegistros());  // the number the appended record takes
  g.U32(l::kNumero, numero);
  bombas_->Inserir(registro, true);
  return numero;
}

// Replaces the pump's seals as a whole, so importing the same file again does not double them. The
// list holds pointers to registers read earlier, which must still exist here.
void TLancamentoBomba::GravarLacres(uint32_t bomba, const std::vector<TReg*>& lacres) {
  namespace l = leiaute_cmbslc;
  // The deletion key is the pump number, so the index that holds it has to be selected first; in
  // the nozzle table that is index 2.
  lacres_->SelecionarIndice(1);
  lacres_->Excluir(formatarInteiro11(static_cast<int32_t>(bomba)));
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  for (TReg* r : lacres) {
    g.Novo();
    g.U32(l::kNumeroBomba, bomba);
    g.Data(l::kDataAplicacao, converterDataEmInteiro(TComum::CampoTexto(r, pos1360::kDT_APLICACAO)));
    g.Texto(l::kNumeroLacre, TComum::CampoTexto(r, pos1360::kNUM_LACRE));
    lacres_->Inserir(registro, true);
  }
  // The deleted records leave the indexes even when nothing is inserted.
  if (lacres.empty()) lacres_->ReindexarSeNecessario();
}

void TLancamentoBomba::GravarBicos(uint32_t bomba, const std::vector<TReg*>& bicos) {
  namespace l = leiaute_cmbsbc;
  bicos_->SelecionarIndice(2);
  bicos_->Excluir(formatarInteiro11(static_cast<int32_t>(bomba)));
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  TStringList* produtos = movimento_->GetCodigosItem();
  for (TReg* r : bicos) {
    // The nozzle names its product by item code, which is looked up in the file's own item list.
    const int p = produtos->IndexOf(TComum::CampoTexto(r, pos1370::kCOD_ITEM));
    TReg* r0200 = p >= 0 ? dynamic_cast<TReg*>(produtos->Objects(p)) : nullptr;
    const uint32_t produto = CadastrarProduto(r0200, 0, "");
    g.Novo();
    g.U32(l::kNumeroBomba, bomba);
    g.U32(l::kNumeroBico, static_cast<uint32_t>(TComum::CampoInteiro(r, pos1370::kNUM_BICO)));
    g.U32(l::kCodigoProduto, produto);
    g.Texto(l::kNumeroTanque, TComum::CampoTexto(r, pos1370::kNUM_TANQUE));
    bicos_->Inserir(registro, true);
  }
  if (bicos.empty()) bicos_->ReindexarSeNecessario();
}
