#include "TEscrituracaoServico1.h"

#include <exception>

#include "Classes1.h"
#include "Diario1.h"
#include "Registro1.h"
#include "TDocumento1.h"
#include "TLancamentoEntrada1.h"
#include "TValidacoes1.h"

namespace {

// A booking behind the documents' booking protocol, all or nothing through
// its journal: the changes stay only when Lancar ran to its end and every
// write was whole.
class TLancamentoServico : public ILancamento {
 public:
  explicit TLancamentoServico(std::unique_ptr<TLancamento> lancamento)
      : lancamento_(std::move(lancamento)), diario_(*lancamento_) {}
  bool AbrirArquivos() override {
    // Its error message is in the collection already; a retry would fail the same way.
    if (lancamento_->GetRecusado())
      throw Exception("Escrituração recusada: o nome de uma tabela não pôde ser formado com o período do arquivo.");
    // Neither waits silently as a busy table does: the reason reaches the messages.
    if (!diario_.Iniciar()) throw EGravacaoFalhou("o diário da escrituração não pôde ser iniciado.");
    if (lancamento_->AbrirArquivos()) return true;
    if (lancamento_->GetTabelaIrregular()) throw EGravacaoFalhou("uma tabela tem bytes soltos no fim.");
    return false;
  }
  int32_t Lancar() override {
    int32_t r;
    try {
      r = lancamento_->Lancar();
    } catch (const EForaDoRegistro& e) {
      falhaEscrituracao(*lancamento_, e);
      throw;
    }
    diario_.Verificar();
    completo_ = true;
    return r;
  }
  // Runs once; while an exception unwinds the booking is only undone.
  void FecharArquivos() override {
    if (fechado_) return;
    fechado_ = true;
    lancamento_->FecharArquivos();
    if (std::uncaught_exceptions() > 0) {
      try {
        diario_.Encerrar(false);
      } catch (...) {
      }
      return;
    }
    diario_.Encerrar(completo_);
  }

 private:
  std::unique_ptr<TLancamento> lancamento_;
  TDiarioLancamento diario_;
  bool completo_ = false;
  bool fechado_ = false;
};

class TEscrituracaoServico : public IFabricaEscrituracao {
 public:
  std::unique_ptr<ILancamento> CriarLancamento(TDocumento& documento, TTipoLancamento tipo) override {
    if (tipo == TTipoLancamento::Entrada)
      return std::make_unique<TLancamentoServico>(std::make_unique<TLancamentoEntrada>(&documento));
    throw Exception("Escrituração indisponível para este tipo de documento.");
  }
  std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario&) override {
    throw Exception("Escrituração de inventário indisponível.");
  }
  std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase) override {
    return criarValidacoes(mensagens, dadosBase);
  }
};

}  // namespace

std::unique_ptr<IFabricaEscrituracao> criarEscrituracaoServico() { return std::make_unique<TEscrituracaoServico>(); }
