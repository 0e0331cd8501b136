/*
 * Joins the purchase and SPED parts of one document: every lifecycle step runs the purchase
 * version first, then the SPED one, then this class's C120 list and C171 target.
 */
#include "TDocumentoEntradaSped1.h"

#include "UtilitariosFiscais1.h"

namespace {
constexpr int32_t kInicioPartilha = 201601;
constexpr int32_t kCfopEstadual = 1;
}  // namespace

void TDocumentoEntradaSped::Inicializar() {
  TDocumentoEntrada::Inicializar();
  InicializarSped();
  registrosC120_.clear();
  itemC171_ = nullptr;
}

void TDocumentoEntradaSped::LiberarListas() {
  TDocumentoEntrada::LiberarListas();
  LiberarListasSped();
  registrosC120_.clear();
  itemC171_ = nullptr;
}

void TDocumentoEntradaSped::ProcessarRegistro(TReg* registro) {
  TDocumentoEntrada::ProcessarRegistro(registro);
  ProcessarRegistroSped(registro);
  // Taken after the SPED part has run, so it follows the item current at that point. The cast
  // gives null when that is no purchase item, and the C171 is then skipped.
  itemC171_ = dynamic_cast<TItemEntradaSped*>(GetItemAtualSped());
  const std::string& codigo = registro->GetCodigoRegistro();
  if (codigo == "C120") registrosC120_.push_back(registro);
  if (codigo == "C171" && itemC171_) itemC171_->AdicionarC171(registro);
}

bool TDocumentoEntradaSped::PartilhaIcms() {
  if (GetDadosDocumento().GetPeriodo() < kInicioPartilha) return false;
  const int32_t cfop = GetCFOP();
  // 1102 / 1000 is 1, in-state, so nothing is shared; 2102 goes on to the return test.
  if (cfop / 1000 == kCfopEstadual || ehCfopDevolucao(cfop)) return false;
  switch (GetCodigoEspecie()) {
    case 55: case 3: case 57: return true;
    default: return false;
  }
}

std::unique_ptr<TItemSped> TDocumentoEntradaSped::CriarItem() { return std::make_unique<TItemEntradaSped>(); }
