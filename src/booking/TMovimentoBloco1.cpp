/*
 * Runs a file of block movements from reading to booking and turns the outcome into a result code.
 * The order matters: errors already held stop the run before LerRegistros(), the block's own check
 * needs the registers read, and booking comes last, so nothing is booked after a failed check.
 */
#include "TMovimentoBloco1.h"

#include "CodigosResultado1.h"
#include "Diario1.h"
#include "Escrituracao1.h"
#include "TColecaoMensagens1.h"
#include "TLancamento1.h"
#include "TMensagemValidacao1.h"
#include "TReg1.h"

namespace {
constexpr int32_t kTipoSucesso = 2;
}

int32_t TMovimentoBloco::Escriturar() {
  Inicializar();
  if (GetMensagens()->GetErro()) return resultado::kInvalido;
  LerRegistros();
  if (ComValidacao()) {
    ValidarAgregados();
    if (GetMensagens()->GetErro()) return resultado::kExcecao;
  }
  if (!Lancar()) {
    GetMensagens()->LimparMensagens();
    return resultado::kTabelasNaoAbertas;
  }
  GetMensagens()->AdicionaMensagem(kTipoSucesso, MensagemSucesso(), true);
  return resultado::kGravado;
}

void TMovimentoBloco::ProcessarRegistro(TReg* registro) {
  TComum::ProcessarRegistro(registro);
  // TemCadastro() is asked anew for each register, after the common part has taken it; a movement
  // register met before the cadastre has entries is passed over.
  if (TemCadastro()) LerRegistro(registro);
}

bool TMovimentoBloco::Lancar() {
  // Owned here, so the booking is destroyed on every way out, exceptions included.
  std::unique_ptr<TLancamento> lancamento = CriarLancamento();
  try {
    return escriturarBloco(*lancamento, GetMensagens());
  } catch (const ETabelaRecusada&) {
    return false;  // as a table that did not open; a booking undone for the disk goes on with its message
  }
}

void TMovimentoBloco::AvisarSemPai(TReg* registro, const std::string& pai) {
  GetMensagens()->AdicionaMensagem(TMensagemValidacao::kTipoAdvertencia,
                                   "Registro " + registro->GetCodigoRegistro() + " da linha " +
                                       std::to_string(registro->GetNumeroLinha()) + " sem registro " + pai +
                                       " anterior: não escriturado.",
                                   true);
}
