#include "TLancamento1.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "Classes1.h"
#include "Diario1.h"
#include "Log1.h"
#include "Registro1.h"
#include "TCache1.h"
#include "Relogio1.h"
#include "TColecaoMensagens1.h"
#include "TComum1.h"
#include "TDadosBase1.h"
#include "TDadosLancamentoBase1.h"
#include "TDesmContabil1.h"
#include "TPersistencia1.h"

namespace {

constexpr int32_t kTipoAdvertencia = 0;
constexpr int32_t kTipoErro = 1;

bool doisDigitos(const std::string& texto) {
  return texto.size() == 2 && texto[0] >= '0' && texto[0] <= '9' && texto[1] >= '0' && texto[1] <= '9';
}

std::string caminhoListaDiarios() { return obterPastaExecutavel() + "/" + kListaDiarios; }

// A list that exists but cannot be read (erro; 0: it reads, or is missing)
// is not taken for empty without a word: the start then plays back none of
// its folders. A line per error, not per look.
void informarListaIlegivel(int erro) {
  static int dito = 0;
  if (erro != 0 && erro != dito)
    gravarLog("Lista de diários '" + caminhoListaDiarios() + "' não pode ser lida. Erro: " + textoErro(erro) +
              ". As escriturações interrompidas das pastas que ela nomeia não são desfeitas no início do serviço, só "
              "antes da próxima escrituração de cada empresa. " +
              conselhoArquivoProprio(erro));
  dito = erro;
}

// The lines of the list, one a folder.
std::vector<std::string> linhasListaDiarios() {
  std::vector<std::string> linhas;
  TArquivoCompartilhado lista;
  if (!lista.AbrirProprio(caminhoListaDiarios(), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) {
    informarListaIlegivel(lista.Erro() == ENOENT ? 0 : lista.Erro());
    return linhas;
  }
  const int64_t tamanho = lista.Tamanho();
  std::string texto(static_cast<size_t>(std::max<int64_t>(tamanho, 0)), '\0');
  const int64_t lidos = lista.Ler(texto.data(), texto.size());
  informarListaIlegivel(lidos < 0 ? lista.Erro() : 0);
  texto.resize(static_cast<size_t>(std::max<int64_t>(lidos, 0)));
  for (std::string& linha : dividirLinhas(texto))
    if (!linha.empty()) linhas.push_back(std::move(linha));
  return linhas;
}

// A folder as the list names it: by its drive, as KESH does ("X:\DADOS\0001\"),
// so that the list follows the installation when it is moved or copied; by
// its path when no drive maps it.
std::string linhaDaPasta(const std::string& pasta) {
  std::string kesh = pastaKeshDaPasta(pasta);
  return kesh.empty() ? pasta : kesh;
}

// The folders of the list that belong to this installation: those its drive
// mapping names now. A line by path (a list written before the lines named
// the drive, or of a folder no drive mapped) counts inside a mapped folder,
// or placed in this installation as the older list's own folder wherever the
// installation lay then: a copy of the installation never plays back the
// original's folders.
std::vector<std::string> pastasComDiario() {
  std::vector<std::string> pastas;
  std::set<std::string> vistas;
  for (const std::string& linha : linhasListaDiarios()) {
    // By path: placed as any path of an older file is (mapped as it is, or moved with the installation).
    std::string pasta, motivo;
    if (!linha.empty() && linha[0] == '/')
      pasta = situarPastaAntiga(linha);
    else if (!mapearPastaKesh(linha, pasta, motivo))
      pasta.clear();
    if (!pasta.empty() && vistas.insert(pasta).second) pastas.push_back(std::move(pasta));
  }
  return pastas;
}

// Adds the folder to the list once; true when a line was written, which
// reaches the disk with the journal's first flush, before the booking changes
// any table.
bool listarPastaComDiario(const std::string& pasta) {
  // By the list's path too: another installation has a list of its own.
  static std::set<std::string> listadas;
  const std::string chave = caminhoListaDiarios() + '\n' + pasta;
  if (listadas.count(chave)) return false;
  const std::string linha = linhaDaPasta(pasta);
  const std::vector<std::string> linhas = linhasListaDiarios();
  if (std::find(linhas.begin(), linhas.end(), linha) != linhas.end()) {
    listadas.insert(chave);
    return false;
  }
  TArquivoCompartilhado lista;
  if (!lista.AbrirProprio(caminhoListaDiarios(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                          true) ||
      lista.PosicionarFim() < 0) {
    const int erro = lista.Erro();
    gravarLog("Não foi possível abrir a lista de diários '" + caminhoListaDiarios() + "'. Erro: " + textoErro(erro) +
              (erro == kErroNaoRegular ? std::string(". ") + kConselhoNaoRegular : std::string(".")));
    return false;
  }
  const std::string texto = linha + "\r\n";
  if (lista.EscreverTudo(texto.data(), texto.size())) {
    listadas.insert(chave);
    return true;
  }
  gravarLog("Não foi possível gravar a lista de diários '" + caminhoListaDiarios() + "'.");
  return false;
}

// logar: false when the journal's playback logged its line already.
void recusarPorDiario(const TLancamento& lancamento, const std::string& texto, bool logar = true) {
  if (logar) gravarLog(texto);
  // Paths make it long: the collection cuts it to the message's room, the log keeps it whole.
  if (TColecaoMensagens* m = lancamento.GetMensagens()) m->AdicionaMensagem(kTipoErro, texto, true);
}

// An open error that waiting does not cure: a folder, a FIFO or a link where
// the table should be (or a loop of links above it), no permission, a
// read-only file system. A table held by another program (a sharing
// conflict) frees itself and is retried silently.
bool tabelaInacessivel(int erro) {
  switch (erro) {
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case kErroNaoRegular:
    case EACCES:
    case EPERM:
    case EROFS:
      return true;
    default:
      return false;
  }
}

}  // namespace

TDiarioLancamento::TDiarioLancamento(const TLancamento& lancamento) : lancamento_(lancamento) {}

TDiarioLancamento::~TDiarioLancamento() = default;

bool TDiarioLancamento::Iniciar() {
  const std::string pasta = lancamento_.GetDadosBase()->GetPastaEmpresa();
  std::string relato;
  std::vector<std::string> mantidos;
  const TRecuperacao r = recuperarDiarioEmpresa(pasta, relato, &mantidos);
  // Another program's records kept in a file the undone booking also wrote: the operator is told.
  if (r == TRecuperacao::Recuperado && !mantidos.empty())
    if (TColecaoMensagens* m = lancamento_.GetMensagens()) m->AdicionaMensagem(kTipoAdvertencia, textoArquivosMantidos(mantidos), false);
  if (r == TRecuperacao::Falhou) {
    recusarPorDiario(lancamento_, "Escrituração adiada: " + relato, false);
    return false;
  }
  const bool listada = listarPastaComDiario(pasta);
  diario_ = std::make_unique<TDiario>(pasta);
  if (!diario_->Iniciar()) {
    recusarPorDiario(lancamento_, "Escrituração adiada: " + diario_->GetErro());
    diario_.reset();
    return false;
  }
  if (listada) diario_->DescarregarComODiario(caminhoListaDiarios());
  return true;
}

void recuperarDiariosPendentes(const std::function<bool(uint64_t marca)>& guardado) {
  const std::vector<std::string> pastas = pastasComDiario();
  // Those of a moved installation first: the folder's own playback no longer looks under their names.
  recuperarReservasEmpresas(pastas, guardado);
  for (const std::string& pasta : pastas) {
    std::string relato;
    recuperarDiarioEmpresa(pasta, relato);
  }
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
  // Played back now (again, when Concluir's own playback failed): its result
  // says what the operator is told. A journal that stays is played back at
  // the next start, before the file is taken again: what to do about it, if
  // that playback fails too, its own line tells then.
  if (diario->Desfazer())
    recusarPorDiario(lancamento_, "Falha na gravação da escrituração, desfeita; o arquivo será processado "
                                  "novamente: " + diario->GetErro());
  else
    recusarPorDiario(lancamento_, "Falha na gravação da escrituração, ainda não desfeita: será desfeita no próximo "
                                  "início, antes de o arquivo ser processado novamente: " +
                                      diario->GetErro() + " " + relatoSemConselho(diario->GetRelatoDesfazer()));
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
  // A document that a damaged index hides would be booked a second time.
  tabela->SetRefazerIndicesDanificados(true);
  // A shared table of the base folder goes under the booking's journal as the company's own do.
  const std::string nome = tabela->GetNomeArquivo();
  const std::string pastaEmpresa = dados_->GetPastaEmpresa();
  if (TDiario* diario = diarioAtivo(); diario && nome.size() > 2 && nome.compare(0, pastaEmpresa.size(), pastaEmpresa) != 0)
    diario->CobrirTambem(nome.substr(0, nome.size() - 2));
  if (tabela->Abrir(TPersistencia::kModoLeituraEscrita)) {
    // Its CHKFILE record's bytes join the flush of the booking's first change
    // instead of a flush of their own when the tables close.
    if (auto* rastreada = dynamic_cast<TPersistenciaComCaches*>(tabela)) rastreada->AnunciarAlteracao();
    return true;
  }
  // A file of it the disk could not create: the journal failed with the
  // disk's error, which the close of the booking reports.
  if (const TDiario* diario = diarioAtivo(); diario && diario->GetFalhou()) return false;
  // Not a busy table that frees itself: the reason reaches the messages and the file waits.
  if (tabela->GetTamanhoIrregular()) {
    recusarPorDiario(*this, "Tabela danificada: o arquivo '" + tabela->GetNomeArquivo() +
                                "' não tem um número inteiro de registros. O arquivo será processado novamente "
                                "quando a tabela for corrigida.");
    throw ETabelaRecusada("uma tabela tem bytes soltos no fim.");
  }
  if (const int erro = tabela->GetErroAbertura(); tabelaInacessivel(erro)) {
    recusarPorDiario(*this, "Tabela inacessível: o arquivo '" + tabela->GetNomeArquivo() +
                                "' não pode ser aberto para gravação. Erro: " + textoErro(erro) + "." +
                                conselhoSeNaoRegular(erro) +
                                " O arquivo será processado novamente quando a tabela for corrigida.");
    throw ETabelaRecusada("uma tabela não pode ser aberta para gravação.");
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
  return AbrirTabelas(
      {unidades_.get(), produtos_.get(), fornecedores_.get(), produtosPisCofins_.get(), produtosSimples_.get()});
}

bool TLancamento::AbrirTabelas(std::initializer_list<TPersistencia*> tabelas) {
  // Its error message is in the collection already; a retry would fail the same way.
  if (recusado_)
    throw Exception("Escrituração recusada: o nome de uma tabela não pôde ser formado com o período do arquivo.");
  for (TPersistencia* t : tabelas)
    if (!Abrir(t)) return false;
  return true;
}

void TLancamento::IniciarEscrituracao() {
  // Before the first table opens: what an earlier booking left is played
  // back, and every change of this one is journaled.
  diario_ = std::make_unique<TDiarioLancamento>(*this);
  if (!diario_->Iniciar()) throw EGravacaoFalhou("o diário da escrituração não pôde ser iniciado.");
}

void TLancamento::EncerrarEscrituracao(bool completo) {
  if (diario_) diario_->Encerrar(completo);
}

void TLancamento::FecharArquivos() {
  // The tables' CHKFILE updates run together once the last of them is closed.
  TLoteAlteracoes lote;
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
