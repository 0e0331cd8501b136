#include "TLancamento1.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <set>

#include "Diario1.h"

#include "Log1.h"
#include "Registro1.h"
#include "Relogio1.h"
#include "TColecaoMensagens1.h"
#include "TComum1.h"
#include "TDadosLancamentoBase1.h"
#include "TDesmContabil1.h"

namespace {

constexpr int32_t kTipoAdvertencia = 0;
constexpr int32_t kTipoErro = 1;
constexpr int32_t kLancarExclusaoInexistente = -1;
constexpr int32_t kLancarNaoSobrescrever = 0;

bool doisDigitos(const std::string& texto) {
  return texto.size() == 2 && texto[0] >= '0' && texto[0] <= '9' && texto[1] >= '0' && texto[1] <= '9';
}

// Releases the booking's tables however the step is left.
class TFechamento {
 public:
  explicit TFechamento(TLancamento& lancamento) : lancamento_(lancamento) {}
  ~TFechamento() { lancamento_.FecharArquivos(); }
  TFechamento(const TFechamento&) = delete;
  TFechamento& operator=(const TFechamento&) = delete;

 private:
  TLancamento& lancamento_;
};

std::string caminhoListaDiarios() { return obterPastaExecutavel() + "/" + kListaDiarios; }

// The folders of the list, one a line.
std::vector<std::string> pastasComDiario() {
  std::vector<std::string> pastas;
  TArquivoCompartilhado lista;
  if (!lista.Abrir(caminhoListaDiarios(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) return pastas;
  const int64_t tamanho = lista.Tamanho();
  std::string texto(static_cast<size_t>(std::max<int64_t>(tamanho, 0)), '\0');
  texto.resize(static_cast<size_t>(std::max<int64_t>(lista.Ler(texto.data(), texto.size()), 0)));
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string pasta = texto.substr(inicio, fim - inicio);
    if (!pasta.empty() && pasta.back() == '\r') pasta.pop_back();
    if (!pasta.empty()) pastas.push_back(pasta);
    inicio = fim + 1;
  }
  return pastas;
}

// Adds the folder to the list once.
void listarPastaComDiario(const std::string& pasta) {
  static std::set<std::string> listadas;
  if (listadas.count(pasta)) return;
  for (const std::string& p : pastasComDiario()) listadas.insert(p);
  if (listadas.count(pasta)) return;
  TArquivoCompartilhado lista;
  if (!lista.Abrir(caminhoListaDiarios(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true) ||
      lista.PosicionarFim() < 0) {
    gravarLog("Não foi possível abrir a lista de diários '" + caminhoListaDiarios() + "'.");
    return;
  }
  const std::string linha = pasta + "\r\n";
  if (lista.EscreverTudo(linha.data(), linha.size())) {
    lista.Sincronizar();
    listadas.insert(pasta);
  } else {
    gravarLog("Não foi possível gravar a lista de diários '" + caminhoListaDiarios() + "'.");
  }
}

void recusarPorDiario(const TLancamento& lancamento, const std::string& texto) {
  gravarLog(texto);
  if (TColecaoMensagens* m = lancamento.GetMensagens()) m->AdicionaMensagem(kTipoErro, texto, true);
}

}  // namespace

void falhaEscrituracao(const TLancamento& lancamento, const std::exception& e) {
  gravarLog(std::string("Falha na escrituração: ") + e.what());
  if (TColecaoMensagens* m = lancamento.GetMensagens())
    m->AdicionaMensagem(kTipoErro, std::string("Falha na escrituração: ") + e.what(), true);
}

TDiarioLancamento::TDiarioLancamento(const TLancamento& lancamento) : lancamento_(lancamento) {}

TDiarioLancamento::~TDiarioLancamento() = default;

bool TDiarioLancamento::Iniciar() {
  const std::string pasta = lancamento_.GetDadosBase()->GetPastaEmpresa();
  std::string relato;
  const TRecuperacao r = recuperarDiario(pasta, relato);
  if (r == TRecuperacao::Recuperado) gravarLog(relato);
  if (r == TRecuperacao::Falhou) {
    recusarPorDiario(lancamento_, "Escrituração adiada: " + relato);
    return false;
  }
  listarPastaComDiario(pasta);
  diario_ = std::make_unique<TDiario>(pasta);
  if (!diario_->Iniciar()) {
    recusarPorDiario(lancamento_, "Escrituração adiada: " + diario_->GetErro());
    diario_.reset();
    return false;
  }
  return true;
}

void recuperarDiariosPendentes() {
  for (const std::string& pasta : pastasComDiario()) {
    std::string relato;
    if (recuperarDiario(pasta, relato) != TRecuperacao::SemDiario) gravarLog(relato);
  }
}

namespace {

// A booking behind the documents' booking protocol, all or nothing through
// its journal: the changes stay only when Lancar ran to its end and every
// write was whole.
class TProtocoloLancamento : public ILancamento {
 public:
  explicit TProtocoloLancamento(std::unique_ptr<TLancamento> lancamento)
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

}  // namespace

std::unique_ptr<ILancamento> protocoloLancamento(std::unique_ptr<TLancamento> lancamento) {
  return std::make_unique<TProtocoloLancamento>(std::move(lancamento));
}

void TDiarioLancamento::Verificar() const {
  if (diario_ && diario_->GetFalhou()) throw EGravacaoFalhou(diario_->GetErro());
}

void TDiarioLancamento::Encerrar(bool completo) {
  if (!diario_) return;
  std::unique_ptr<TDiario> diario = std::move(diario_);
  const bool falhou = diario->GetFalhou();
  if (completo && !falhou && diario->Concluir()) return;
  if (!completo && !falhou) {
    diario->Desfazer();
    return;
  }
  if (completo) diario->Desfazer();  // Concluir undid it already when it failed
  recusarPorDiario(lancamento_, "Falha na gravação da escrituração, desfeita; o arquivo será processado "
                                "novamente: " + diario->GetErro());
  throw EGravacaoFalhou(diario->GetErro());
}

TLancamento::TLancamento(TComum* dono, IDadosLancamento* dados) : dono_(dono), dados_(dados) { CriarArquivos(); }

TLancamento::TLancamento(TComum* dono)
    : dono_(dono),
      dadosDono_(dono && dono->GetDadosBase() ? std::make_unique<TDadosLancamentoBase>(*dono->GetDadosBase())
                                              : nullptr),
      dados_(dadosDono_.get()) {
  if (!dados_) throw Exception("Lançamento sem dados da empresa.");
  CriarArquivos();
}

TLancamento::~TLancamento() { TLancamento::FecharArquivos(); }

TColecaoMensagens* TLancamento::GetMensagens() const { return dono_ ? dono_->GetMensagens() : nullptr; }

void TLancamento::CriarArquivos() {
  unidades_ = CriarTabela<TPersistenciaUnidade>(kUNMED, leiaute_unmed::kTamanho);
  produtos_ = CriarTabela<TPersistenciaProduto>(kPRDSVN, leiaute_prdsvn::kTamanho);
  fornecedores_ = CriarTabela<TPersistenciaFornecedor>(kFORNEC, leiaute_fornec::kTamanho);
  produtosPisCofins_ = CriarTabela<TPersistenciaProdutoPisCofins>(kPDSTB, leiaute_pdstb::kTamanho);
  produtosSimples_ = CriarTabela<TPersistenciaProdutoSimplesNacional>(kPSAJSN, leiaute_psajsn::kTamanho);
}

bool TLancamento::Abrir(TPersistencia* tabela) {
  if (!tabela) return false;
  if (tabela->Abrir(TPersistencia::kModoLeituraEscrita)) return true;
  if (tabela->GetTamanhoIrregular()) {
    tabelaIrregular_ = true;
    const std::string texto = "Tabela danificada: o arquivo '" + tabela->GetNomeArquivo() +
                              "' não tem um número inteiro de registros. O arquivo será processado novamente "
                              "quando a tabela for corrigida.";
    gravarLog(texto);
    if (TColecaoMensagens* m = GetMensagens()) m->AdicionaMensagem(kTipoErro, texto, true);
  }
  return false;
}

uint32_t TLancamento::ReaproveitarMemo(TPersistencia& tabela, uint32_t anterior, const char* texto) {
  if (!texto) texto = "";
  const size_t tamanho = std::strlen(texto);
  std::string gravado;
  if (tabela.LerMemo(anterior, gravado, tamanho) && gravado.size() == tamanho && gravado.compare(texto) == 0)
    return anterior;
  return tabela.GravarMemo(texto);
}

bool TLancamento::AbrirArquivos() {
  if (recusado_) return false;
  for (TPersistencia* t : std::initializer_list<TPersistencia*>{unidades_.get(), produtos_.get(), fornecedores_.get(),
                                                                produtosPisCofins_.get(), produtosSimples_.get()})
    if (!Abrir(t)) return false;
  return true;
}

void TLancamento::FecharArquivos() {
  unidades_.reset();
  produtos_.reset();
  fornecedores_.reset();
  produtosPisCofins_.reset();
  produtosSimples_.reset();
}

int32_t TLancamento::Lancar() {
  CadastrarUnidades();
  return 0;
}

std::string TLancamento::NomeAnual(const std::string& base) {
  const std::string sufixo = dados_->SufixoAno();
  if (doisDigitos(sufixo)) return base + sufixo;
  Recusar("Período do arquivo inválido para a tabela anual '" + base + "': o ano não tem dois dígitos ('" +
          sufixo.substr(0, 10) + "').");
  return std::string();
}

void TLancamento::Advertir(const std::string& texto) const {
  if (TColecaoMensagens* m = GetMensagens()) m->AdicionaMensagem(kTipoAdvertencia, texto, false);
}

void TLancamento::Recusar(const std::string& texto) {
  recusado_ = true;
  gravarLog(texto);
  if (TColecaoMensagens* m = GetMensagens()) m->AdicionaMensagem(kTipoErro, texto, true);
}

uint32_t TLancamento::ContaDebito(const TDesmContabil& linha, int16_t indice) const {
  const int32_t conta = linha.GetCOD_CTA_DEB();
  return conta != 0 ? static_cast<uint32_t>(conta) : dados_->GetDetalhe(indice);
}

uint32_t TLancamento::ContaCredito(const TDesmContabil& linha, int16_t indice) const {
  const int32_t conta = linha.GetCOD_CTA_CRED();
  return conta != 0 ? static_cast<uint32_t>(conta) : dados_->GetDetalheConta(indice);
}

int32_t escriturarDocumento(std::unique_ptr<TLancamento> lancamento) {
  if (!lancamento) return kResultadoFalhaEscrituracao;
  TFechamento fechamento(*lancamento);
  if (lancamento->GetRecusado()) return kResultadoFalhaEscrituracao;
  if (!lancamento->AbrirArquivos()) {
    // Nothing of KESH stays open during the pause.
    lancamento->FecharArquivos();
    dormir(kEsperaTabelasMs);
    return kResultadoAguardar;
  }
  int32_t r;
  try {
    r = lancamento->Lancar();
  } catch (const EForaDoRegistro& e) {
    falhaEscrituracao(*lancamento, e);
    return kResultadoFalhaEscrituracao;
  }
  if (r == kLancarExclusaoInexistente) return kResultadoExclusaoInexistente;
  if (r == kLancarNaoSobrescrever) return kResultadoNaoSobrescrever;
  return kResultadoEscriturado;
}

bool escriturarBloco(std::unique_ptr<TLancamento> lancamento) {
  if (!lancamento) return false;
  TFechamento fechamento(*lancamento);
  if (lancamento->GetRecusado() || !lancamento->AbrirArquivos()) return false;
  try {
    lancamento->Lancar();
  } catch (const EForaDoRegistro& e) {
    // A retry would fail the same way: the file ends through the driver's own
    // handling of an exception, with the tables already released.
    falhaEscrituracao(*lancamento, e);
    throw;
  }
  return true;
}
