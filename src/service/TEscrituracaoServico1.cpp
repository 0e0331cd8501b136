#include "TEscrituracaoServico1.h"

#include "Classes1.h"
#include "TDocumento1.h"
#include "TLancamentoEntrada1.h"
#include "TValidacoes1.h"

namespace {

// A booking of subsystem 8 behind the documents' booking protocol.
class TLancamentoServico : public ILancamento {
 public:
  explicit TLancamentoServico(std::unique_ptr<TLancamento> lancamento) : lancamento_(std::move(lancamento)) {}
  bool AbrirArquivos() override {
    // Its error message is in the collection already; a retry would fail the same way.
    if (lancamento_->GetRecusado())
      throw Exception("Escrituração recusada: o nome de uma tabela não pôde ser formado com o período do arquivo.");
    return lancamento_->AbrirArquivos();
  }
  int32_t Lancar() override { return lancamento_->Lancar(); }
  void FecharArquivos() override { lancamento_->FecharArquivos(); }

 private:
  std::unique_ptr<TLancamento> lancamento_;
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
