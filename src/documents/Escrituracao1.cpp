/*
 * Runs a booking from the opening of its files to the point where its changes are kept or undone,
 * and gives documents access to the booking factory and the company data. Both booking steps share
 * one routine, which puts a closer on the stack first, so that every way out closes the files and
 * only a completed run keeps the changes. The factory is one process-wide pointer that has to be
 * installed before it is asked for. The company data is reached through a thin adapter that
 * forwards each question.
 */
#include "Escrituracao1.h"

#include <exception>

#include "Classes1.h"
#include "Log1.h"
#include "Registro1.h"
#include "Relogio1.h"
#include "TColecaoMensagens1.h"
#include "TDadosBase1.h"
#include "TMensagemValidacao1.h"

namespace {
IFabricaEscrituracao* fabricaInstalada = nullptr;
}

void definirFabricaEscrituracao(IFabricaEscrituracao* fabrica) { fabricaInstalada = fabrica; }

IFabricaEscrituracao& fabricaEscrituracao() {
  if (!fabricaInstalada) throw Exception("Escrituração indisponível: nenhum lançamento foi instalado.");
  return *fabricaInstalada;
}

TFechamentoLancamento::~TFechamentoLancamento() {
  // Nothing may leave a destructor: an exception escaping here would end the program, so a failure
  // is only logged. After Concluir or Fechar the pointer is null and this does nothing.
  try {
    Fechar();
  } catch (const std::exception& e) {
    gravarLog(std::string("Falha ao fechar a escrituração: ") + e.what());
  } catch (...) {
    gravarLog("Falha ao fechar a escrituração.");
  }
}

void TFechamentoLancamento::Concluir() {
  ILancamento* l = lancamento_;
  if (!l) return;
  // Cleared before the work starts, so the destructor does not close the booking a second time if
  // a step below raises.
  lancamento_ = nullptr;
  struct TDesfazer {  // a close that raises still leaves nothing half-kept
    ILancamento* l;
    bool ativo = true;
    ~TDesfazer() {
      if (!ativo) return;
      // This runs while the exception from FecharArquivos is on its way; a second one escaping
      // would end the program.
      try {
        l->EncerrarEscrituracao(false);
      } catch (...) {
      }
    }
  } desfazer{l};
  l->FecharArquivos();
  // Disarmed before the final call, so a raise from EncerrarEscrituracao(true) is not followed by
  // a second ending with false.
  desfazer.ativo = false;
  l->EncerrarEscrituracao(true);
}

void TFechamentoLancamento::Fechar() {
  ILancamento* l = lancamento_;
  if (!l) return;
  lancamento_ = nullptr;
  l->FecharArquivos();
  l->EncerrarEscrituracao(false);
}

namespace {

// Opens, books and keeps; nothing when the files did not open.
std::optional<int32_t> executar(ILancamento& lancamento, TColecaoMensagens* mensagens, bool pausar) {
  // Created before the journal starts, so a raise from IniciarEscrituracao or AbrirArquivos is
  // also closed and undone.
  TFechamentoLancamento fechamento(lancamento);
  lancamento.IniciarEscrituracao();
  if (!lancamento.AbrirArquivos()) {
    // Nothing of KESH stays open during the pause.
    fechamento.Fechar();
    if (pausar) dormir(kPausaTabelasNaoAbertas);
    return std::nullopt;
  }
  int32_t resposta;
  try {
    resposta = lancamento.Lancar();
  } catch (const EForaDoRegistro& e) {
    gravarLog(std::string("Falha na escrituração: ") + e.what());
    if (mensagens) mensagens->AdicionaMensagem(TMensagemValidacao::kTipoErro, std::string("Falha na escrituração: ") + e.what(), true);
    // Rethrown without concluding, so the closer undoes the booking. Other exceptions take the
    // same way, but without this message.
    throw;
  }
  // Refusals that Lancar answers as values, such as 0 or -1, are concluded too; only an exception
  // leads to undoing.
  fechamento.Concluir();
  return resposta;
}

}  // namespace

std::optional<int32_t> escriturarDocumento(ILancamento& lancamento, TColecaoMensagens* mensagens) {
  return executar(lancamento, mensagens, true);
}

bool escriturarBloco(ILancamento& lancamento, TColecaoMensagens* mensagens) {
  // True even when Lancar answered 0, because only an empty optional stands for files that did not
  // open.
  return executar(lancamento, mensagens, false).has_value();
}

namespace {

// The company data as the document readers ask for it.
class TDadosDocumentoBase : public IDadosDocumento {
 public:
  explicit TDadosDocumentoBase(TDadosBase& dados) : dados_(dados) {}
  uint32_t GetOpcaoInterligacao() const override { return dados_.GetOpcaoInterligacao(); }
  // Without a loaded company the answer is false instead of a null access.
  bool GetEmpresaIpi() const override { return dados_.GetEmpresa() && dados_.GetEmpresa()->GetIpi() != 0; }
  std::string GetCodigoIbgeMunicipioEmpresa() const override {
    return dados_.GetEmpresa() ? dados_.GetEmpresa()->GetCodigoIbgeMunicipio() : std::string();
  }
  std::string ObterCodigoMunicipioSecundario(const std::string& ibge) const override {
    return dados_.ObterCodigoMunicipioSecundario(ibge);
  }
  std::string ObterCodigoMunicipio(const std::string& ibge) const override {
    return dados_.ObterCodigoMunicipio(ibge);
  }
  bool CarregaHistorico(int32_t codigo) override { return dados_.CarregaHistorico(codigo); }
  bool TabelaInacessivel() const override { return !dados_.GetTabelaInacessivel().empty(); }
  int32_t GetPeriodo() const override { return dados_.GetPeriodo(); }
  void SetPeriodo(const std::string& periodo) override { dados_.SetPeriodo(periodo); }
  bool GetEmpresaSimplesNacional() const override {
    return dados_.GetEmpresa() && dados_.GetEmpresa()->GetSimplesNacional() != 0;
  }
  std::string GetSistemaOrigem() const override { return dados_.GetSistemaOrigem(); }
  bool ExisteAjusteIcms(const std::string& codigo) const override { return dados_.ExisteAjusteIcms(codigo); }

 private:
  // Not owned: the company data has to outlive this adapter.
  TDadosBase& dados_;
};

}  // namespace

std::unique_ptr<IDadosDocumento> criarDadosDocumento(TDadosBase* dadosBase) {
  if (!dadosBase) return nullptr;
  return std::make_unique<TDadosDocumentoBase>(*dadosBase);
}
