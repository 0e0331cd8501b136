/*
 * Gives a SPED booking what its document types have in common: a table of observation texts, a
 * table of unit conversion factors and a few lookups. Both writers search their table before they
 * append to it. The tables have to be created and opened before the writers run; a writer whose
 * table was not created does nothing. The account lookups read the base data's standard booking
 * and write nothing.
 */
#include "TLancamentoSped1.h"

#include <vector>

#include "LeituraCampos1.h"
#include "Registro1.h"
#include "TDocumentoSped1.h"
#include "TItemSped1.h"
#include "TLancamentoPadrao1.h"
#include "Utilitarios1.h"

namespace {

constexpr size_t kMaximoObservacao = 70;
// An item in its inventory unit has no factor.
constexpr double kFatorMinimo = 9.9e-05;
constexpr uint8_t kAjusteTipo0 = 0;
constexpr uint8_t kAjusteTipo11 = 11;
// Negative, so it cannot be taken for a real AAAAMMDD date.
constexpr int32_t kDataVazia = -99;
constexpr size_t kDigitosData = 8;

}  // namespace

TLancamentoSped::TLancamentoSped(TComum* dono)
    : TLancamentoDocumento(dono), documentoSped_(dynamic_cast<TDocumentoSped*>(dono)) {}

TLancamentoSped::~TLancamentoSped() { TLancamentoSped::FecharArquivos(); }

void TLancamentoSped::CriarArquivos() {
  observacoes_ = CriarTabela<TPersistenciaObservacao>(kOBSERV, leiaute_observ::kTamanho, GetDadosBase()->GetPastaBase());
  fatores_ = CriarTabela<TPersistenciaFatorConversao>(kPSFTCV, leiaute_psftcv::kTamanho);
}

bool TLancamentoSped::AbrirArquivos() {
  return Abrir(observacoes_.get()) && Abrir(fatores_.get());
}

void TLancamentoSped::FecharArquivos() {
  observacoes_.reset();
  fatores_.reset();
}

uint32_t TLancamentoSped::GravarObservacao(const std::string& texto) {
  namespace l = leiaute_observ;
  if (texto.empty() || !observacoes_) return 0;
  const std::string inicio = texto.substr(0, kMaximoObservacao);
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  observacoes_->LimparRegistro(registro);
  // A hit fills the buffer, and the code is read from there. Two texts that share their first 70
  // characters share one code.
  if (observacoes_->Buscar(normalizarChave(inicio), registro) != 0) return g.LerU32(l::kCodigo);
  g.Novo();
  g.Texto(l::kTexto, inicio);
  const auto codigo = static_cast<uint32_t>(observacoes_->QuantidadeRegistros());
  g.U32(l::kCodigo, codigo);
  observacoes_->Inserir(registro, true);
  return codigo;
}

void TLancamentoSped::GravarFatorConversao(uint32_t produto, const TItemSped& item) {
  namespace l = leiaute_psftcv;
  if (item.GetFAT_CONV() < kFatorMinimo || !fatores_) return;
  std::vector<uint8_t> registro(l::kTamanho);
  TImagemRegistro g(registro);
  fatores_->LimparRegistro(registro);
  // The index keeps the unit in upper case without trailing blanks.
  std::string unidade = converterMaiusculas(item.GetUNID());
  // "KG  " is cut to "KG"; for a unit of blanks alone the search gives npos, which wraps to 0 with
  // the + 1, so the whole text goes.
  unidade.erase(unidade.find_last_not_of(' ') + 1);
  const std::string chave = formatarInteiro11(static_cast<int32_t>(produto)) + unidade;
  // The result is not tested: the product code in the buffer, 0 after the clearing, decides below
  // between append and rewrite.
  fatores_->Buscar(chave, registro);
  // Not g.Novo(), which would wipe the product code just read.
  g.Emoldurar();
  g.Texto(l::kUnidade, item.GetUNID());
  g.Double(l::kFatorConversao, item.GetFAT_CONV());
  g.Texto(l::kCodigoBarras, item.GetCodigoBarraConversao());
  if (g.LerU32(l::kCodigoProduto) == 0) {
    g.U32(l::kCodigoProduto, produto);
    fatores_->Inserir(registro, true);
  } else {
    fatores_->RegravarEncontrado(registro);
  }
}

uint32_t TLancamentoSped::ContaDebitoAjuste(const std::string& codigo) const {
  const TLancamentoPadrao* p = GetDadosBase()->GetLancamentoPadrao();
  if (!p) return 0;
  switch (GetDadosBase()->TipoAjusteIcms(codigo)) {
    case kAjusteTipo0: return p->GetContaDebitoAjusteTipo0();
    case kAjusteTipo11: return p->GetContaDebitoAjusteTipo11();
    default: return 0;
  }
}

// Chooses by type just as ContaDebitoAjuste does, so the two accounts of a code belong to the same
// type.
uint32_t TLancamentoSped::ContaCreditoAjuste(const std::string& codigo) const {
  const TLancamentoPadrao* p = GetDadosBase()->GetLancamentoPadrao();
  if (!p) return 0;
  switch (GetDadosBase()->TipoAjusteIcms(codigo)) {
    case kAjusteTipo0: return p->GetContaCreditoAjusteTipo0();
    case kAjusteTipo11: return p->GetContaCreditoAjusteTipo11();
    default: return 0;
  }
}

uint8_t TLancamentoSped::ModeloCupomReferenciado(const std::string& modelo) {
  if (modelo == "02") return 0;
  if (modelo == "2E") return 2;
  return 1;
}

int32_t TLancamentoSped::DataCampo(const TReg* registro, int32_t indice) {
  const std::string t = leitura_campos::texto(registro, indice);
  if (t.size() != kDigitosData) return kDataVazia;
  // Digits are checked, the calendar is not: "05032024" gives 20240305, "5/3/2024" has eight
  // characters but gives -99, and "99999999" goes on to the conversion.
  for (char c : t)
    if (c < '0' || c > '9') return kDataVazia;
  return converterDataEmInteiro(t);
}
