// The per-file driver of the service: the steps of one import file, from
// its reads to its result code, the dispatch by file kind and the result's
// message.
#include "Principal1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <set>

#include "Arquivos1.h"
#include "ChaveArquivo1.h"
#include "ControleServico1.h"
#include "Diario1.h"
#include "LacoEventos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Processo1.h"
#include "Relogio1.h"
#include "TArquivoSpedQV1.h"
#include "TControleVersao1.h"
#include "TDocumento1.h"
#include "TEscrituracaoServico1.h"
#include "TInventario1.h"
#include "TLancamento1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"
#include "TValidacoes1.h"
#include "TEnvioMensagem1.h"
#include "TextoAnsi1.h"
#include "PrincipalInterno1.h"

using namespace servico_interno;

// ---- the per-file driver ----

std::string TServicoVORX::TextoResultado(int32_t codigo) {
  switch (codigo) {
    case resultado::kEmpresaSemSped:
      return "Empresa não configurada para SPED";
    case resultado::kNaoEnquadrado:
      return "Não se enquadra no processo";
    case resultado::kSemHistorico:
      return "Não foi possível carregar o Histórico";
    case resultado::kInvalido:
      return "Documento é Inválido";
    case resultado::kSemFechamento:
      return "Arquivo sem Registro de Fechamento - 9999.";
    case resultado::kNaoSobrepor:
      return "Configurado para não sobrepor lançamentos ou lançamento já marcado como 'Conferido'.";
    case resultado::kExcluidoAntes:
      return "Lançamento excluído anteriormente. Se ação foi realizada manualmente, é uma forma errônea, pois o "
             "comando deve vir da origem automaticamente.";
    case resultado::kDataBloqueioAusente:
      return "Quando selecionado 'Observar Data Bloqueio' na 'Configuração Interligação', a mesma deve estar "
             "informada em 'Outras Opções'";
    default:
      return std::string();
  }
}

void TServicoVORX::AdicionarMensagemResultado(int32_t codigo) {
  std::string texto = TextoResultado(codigo);
  if (!texto.empty() && colecao_) colecao_->AdicionaMensagem(kTipoErro, texto, true);
}

bool TServicoVORX::ResultadoNaoImportado(int32_t codigo) {
  switch (codigo) {
    case 0: case 3: case 5: case 6: case 7: case 8: case 11: case 12: case 13: case 14: case 16: case 18:
      return true;
    default:
      return false;
  }
}

int32_t TServicoVORX::GravarDocumentos() {
  if (dependencias_.GravarDocumentos) return dependencias_.GravarDocumentos(*this);
  // The documents reach the bookings and checks through the installed factory,
  // for this file only.
  struct TInstalacao {
    explicit TInstalacao(IFabricaEscrituracao* f) : ativa(f != nullptr) {
      if (ativa) definirFabricaEscrituracao(f);
    }
    ~TInstalacao() {
      if (ativa) definirFabricaEscrituracao(nullptr);
    }
    bool ativa;
  } instalacao(escrituracao_);
  // The kinds exclude each other: at most one handler takes the file.
  for (int32_t (TServicoVORX::*manipulador)() :
       {&TServicoVORX::ProcessarSaidaSped, &TServicoVORX::ProcessarEntradaSped, &TServicoVORX::ProcessarSaida,
        &TServicoVORX::ProcessarEntrada, &TServicoVORX::ProcessarInventario,
        &TServicoVORX::ProcessarMovimentoDiarioCombustivel, &TServicoVORX::ProcessarMovimentoBomba,
        &TServicoVORX::ProcessarOperacaoCartao, &TServicoVORX::ProcessarPagamentoEletronico,
        &TServicoVORX::ProcessarRendimentoPago}) {
    int32_t r = (this->*manipulador)();
    if (r != resultado::kNaoEnquadrado) return r;
  }
  return resultado::kNaoEnquadrado;
}

int32_t TServicoVORX::Executar(const TEntradaDespacho& entrada) {
  // A class this program does not have takes no file.
  if (!entrada) return resultado::kNaoEnquadrado;
  TContextoDespacho contexto{arquivo_->Registros, colecao_.get(), dados_->Base()};
  return entrada(contexto);
}

int32_t TServicoVORX::ProcessarDocumento(int32_t tipo, bool sped, const TEntradaDespacho& entrada) {
  if (!arquivo_ || !dados_ || arquivo_->GetTipoMovimento() != tipo || dados_->EmpresaSped() != sped)
    return resultado::kNaoEnquadrado;
  return Executar(entrada);
}

int32_t TServicoVORX::ProcessarMovimento(int32_t tipo, bool exigeSped, const TEntradaDespacho& entrada) {
  if (!arquivo_ || !dados_ || arquivo_->GetTipoMovimento() != tipo) return resultado::kNaoEnquadrado;
  if (exigeSped && !dados_->EmpresaSped()) return resultado::kEmpresaSemSped;
  return Executar(entrada);
}

int32_t TServicoVORX::ProcessarSaidaSped() {
  return ProcessarDocumento(TArquivoSpedQV::kVendas, true, fabricaDespacho_.SaidaSped);
}
int32_t TServicoVORX::ProcessarEntradaSped() {
  return ProcessarDocumento(TArquivoSpedQV::kCompras, true, fabricaDespacho_.EntradaSped);
}
int32_t TServicoVORX::ProcessarSaida() {
  return ProcessarDocumento(TArquivoSpedQV::kVendas, false, fabricaDespacho_.Saida);
}
int32_t TServicoVORX::ProcessarEntrada() {
  return ProcessarDocumento(TArquivoSpedQV::kCompras, false, fabricaDespacho_.Entrada);
}
int32_t TServicoVORX::ProcessarInventario() {
  return ProcessarMovimento(TArquivoSpedQV::kInventario, true, fabricaDespacho_.Inventario);
}
int32_t TServicoVORX::ProcessarMovimentoDiarioCombustivel() {
  return ProcessarMovimento(TArquivoSpedQV::kMovimentoCombustivel, true, fabricaDespacho_.MovimentoDiarioCombustivel);
}
int32_t TServicoVORX::ProcessarMovimentoBomba() {
  return ProcessarMovimento(TArquivoSpedQV::kBombas, true, fabricaDespacho_.MovimentoBomba);
}
int32_t TServicoVORX::ProcessarOperacaoCartao() {
  return ProcessarMovimento(TArquivoSpedQV::kOperacoesCartao, true, fabricaDespacho_.OperacaoCartao);
}
int32_t TServicoVORX::ProcessarPagamentoEletronico() {
  return ProcessarMovimento(TArquivoSpedQV::kPagamentosEletronicos, true, fabricaDespacho_.PagamentoEletronico);
}
int32_t TServicoVORX::ProcessarRendimentoPago() {
  // Income paid is booked whatever the company's SPED parameter.
  return ProcessarMovimento(TArquivoSpedQV::kRendimentosPagos, false, fabricaDespacho_.RendimentoPago);
}

void TServicoVORX::PrepararMensagens() {
  TColecaoMensagens& c = *colecao_;
  TArquivoSpedQV& a = *arquivo_;
  c.SetMensagens(a.GetMensagens());
  c.SetCNPJ(a.GetCNPJ());
  c.SetTipoLancamento(a.GetTipoMovimento());
  c.SetCNPJEmpresa(LerTextoConfiguracao(chaveConfiguracao("EMPRESA", "Cnpj")));
  c.SetSoftware(LerTextoConfiguracao(chaveConfiguracao("EMPRESA", "Software")));
  // Empty unless the installation names the one participant spared the ICMS-by-rate check.
  configuracaoValidacoes().cnpjExcecaoIcms = LerTextoConfiguracao(chaveConfiguracao("EMPRESA", "CnpjExcecaoIcms"));
  c.SetIdentificador(a.GetID_UNICO());
  c.SetImportacaoNfe(a.ImportacaoNfe());
}

void TServicoVORX::IdentificarPelaPrimeiraLinha(const std::string& caminho, const std::string& nome) {
  // A file refused unread still tells its peers whose it is: its company and
  // identifier come from its opening register alone.
  try {
    *linhas_ = {lerPrimeiraLinha(caminho, ImportacaoAberta(caminho))};
    arquivo_->Carregar(*linhas_);  // the model keeps the lines it is given
    PrepararMensagens();
    colecao_->LimparMensagens();
  } catch (const std::exception&) {
    // Unparsed: the message goes under the file's name alone.
    colecao_->SetMensagens(arquivo_->GetMensagens());
    colecao_->LimparMensagens();
  }
  colecao_->SetNomeArquivo(nomeArquivoAnsi(nome));
}

void TServicoVORX::LiberarArquivo() noexcept {
  // The collection first: its release delivers the messages, which live in the file model's list.
  colecao_.reset();
  dados_.reset();
  arquivo_.reset();
  linhas_.reset();
}

bool TServicoVORX::ResultadoEspera(int32_t codigo) {
  return codigo == resultado::kTabelasNaoAbertas || codigo == resultado::kRastreioIndisponivel ||
         codigo == resultado::kInstalacaoComDefeito;
}

void TServicoVORX::EncerrarEspera(const std::string& nome, bool identificado, const TIdentidadeArquivo& id,
                                  int32_t r, TLogRetido& log) {
  if (!identificado || !ResultadoEspera(r)) {
    esperas_.erase(nome);
    log.Liberar();
    return;
  }
  TEsperaArquivo espera{id, r, colecao_ ? colecao_->Conteudo() : std::vector<std::string>(), log.Textos()};
  if (auto it = esperas_.find(nome); it != esperas_.end() && it->second == espera) {
    if (colecao_) colecao_->LimparMensagens();
    log.Descartar();
    esperaRepetida_ = true;
    return;
  }
  esperas_[nome] = std::move(espera);
  log.Liberar();
}

int32_t TServicoVORX::ProcessarArquivo(const std::string& caminho, const std::string& nome) {
  VerificarConfiguracao();
  motivoInstalacao_.clear();
  esperaRepetida_ = false;
  // A file that waited in the last cycle and is still the same: what it logs
  // is held until it is known whether it only says again what it said then.
  TIdentidadeArquivo id;
  const bool identificado = identidade(caminho, id);
  const auto esperou = esperas_.find(nome);
  TLogRetido log(identificado && esperou != esperas_.end() && esperou->second.identidade == id);
  // One look at each settings file for the whole file; the next file looks again.
  TLeiturasConfiguracao leituras;
  bool faltaMemoria = false, excecao = false;
  std::string erro;
  int32_t r = resultado::kExcecao;
  try {
    r = ExecutarEtapas(caminho, nome);
  } catch (const EGravacaoFalhou& e) {
    // Nothing of it stays (its journal undid it), message given: the file waits for a later cycle.
    gravarLog(std::string("Escrituração não concluída, arquivo mantido para o próximo ciclo: ") + e.what());
    r = resultado::kTabelasNaoAbertas;
  } catch (const std::bad_alloc&) {
    faltaMemoria = true;
  } catch (const EArquivoEmUso&) {
    // Nothing was read: nothing is delivered and the file waits.
    LiberarArquivo();
    return resultado::kArquivoEmUso;
  } catch (const std::exception& e) {
    faltaMemoria = std::strcmp(e.what(), kTextoFaltaMemoria) == 0;
    excecao = true;
    erro = e.what();
  } catch (...) {
    excecao = true;
    erro = "Erro desconhecido ao processar o arquivo \"" + nomeArquivoAnsi(caminho) + "\".";
  }
  EncerrarEspera(nome, identificado, id, r, log);
  LiberarArquivo();
  if (faltaMemoria) {
    controle_->SolicitarParada();
    gravarLog("Finalizou o serviço - Falta de Memória");
    return resultado::kFaltaMemoria;
  }
  if (excecao) {
    gravarLog(erro);
    return resultado::kExcecao;
  }
  return r;
}

void TServicoVORX::CriarObjetosArquivo() {
  LiberarArquivo();
  colecao_ = std::make_unique<TColecaoMensagens>(envioArquivos_.get());
  colecao_->SetPendentes(interligacoesPendentes_);
  dados_ = dependencias_.CriarDadosBase ? dependencias_.CriarDadosBase(*colecao_)
                                        : std::make_unique<TDadosBaseKesh>(*colecao_);
  arquivo_ = std::make_unique<TArquivoSpedQV>();
  linhas_ = std::make_unique<std::vector<std::string>>();
}

int32_t TServicoVORX::ExecutarEtapas(const std::string& caminho, const std::string& nome) {
  caminhoLido_.clear();
  CriarObjetosArquivo();
  // Named before anything can add a message: the company data's load adds some.
  colecao_->SetNomeArquivo(nomeArquivoAnsi(nome));

  std::string texto;
  int64_t tamanho = 0;
  const int32_t limiteMB = TamanhoMaximoArquivoMB();
  TArquivoCompartilhado* aberto = ImportacaoAberta(caminho);
  if (!lerTextoArquivo(caminho, int64_t{limiteMB} * 1024 * 1024, texto, tamanho, aberto, &inicioAberto_,
                       &resumoLido_)) {
    // Read whole, such a file would take the memory of the host, and a service
    // killed for it would meet the same file again at every start.
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) + "\" com " + std::to_string(tamanho) +
              " bytes maior que o limite de " +
              std::to_string(limiteMB) + " MB (" + kChaveTamanhoMaximo + " de " + kArquivoConfiguracao +
              "): não importado.");
    IdentificarPelaPrimeiraLinha(caminho, nome);
    colecao_->AdicionaMensagem(kTipoErro,
                               "Arquivo maior que o limite de " + std::to_string(limiteMB) + " MB: não importado.", true);
    return resultado::kInvalido;
  }
  caminhoLido_ = caminho;
  std::string chave;
  if (!separarLinhaChave(texto, *linhas_, chave)) return resultado::kArquivoVazio;
  texto = std::string();
  TArquivoSpedQV& a = *arquivo_;
  a.Carregar(*linhas_);
  if (a.GetID_UNICO().empty()) return resultado::kSemIdUnico;
  TPalavrasChave palavras;
  // Without the installation's words no key can be checked: the file is not at fault, and waits.
  if (!carregarPalavrasChave(palavras, motivoInstalacao_)) return resultado::kInstalacaoComDefeito;
  if (!verificarChaveArquivo(*linhas_, chave, palavras)) return resultado::kChaveDiferente;

  PrepararMensagens();
  if (a.GetSemFechamento()) {
    AdicionarMensagemResultado(resultado::kSemFechamento);
    return resultado::kSemFechamento;
  }
  a.ValidarEstrutura();
  colecao_->SetChaveDocumento(a.GetChaveDocumento());
  int32_t tipo = a.GetTipoMovimento();
  if (tipo < TArquivoSpedQV::kInventario || tipo > TArquivoSpedQV::kRendimentosPagos)
    a.SetTipoMovimento(a.GetIND_OPER());

  if (!dados_) throw Exception("Os dados da empresa não podem ser carregados nesta instalação.");
  int32_t r = dados_->CarregaDados(a);
  // Known once the company's settings are read: the messages of a file that waits carry it too.
  colecao_->SetSistemaOrigem(dados_->GetSistemaOrigem());
  if (r == resultado::kDataBloqueioAusente) {
    AdicionarMensagemResultado(r);
    return r;
  }
  if (r == resultado::kInstalacaoComDefeito) {
    // Nothing reaches the peers: the cycle's log line names the table and the fault.
    colecao_->LimparMensagens();
    motivoInstalacao_ = dados_->MotivoNaoCarregado();
    return r;
  }
  if (r == resultado::kDadosNaoCarregados) {
    colecao_->LimparMensagens();
    // Nothing reaches the peers for result 0: the log says which file and which table.
    std::string motivo = dados_->MotivoNaoCarregado();
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) + "\": dados da empresa não carregados" +
              (motivo.empty() ? "" : " - " + motivo) +
              ".");
    return r;
  }
  if (r != resultado::kGravado) return r;
  // Booked already by another installation on the company folder, which died before its move.
  if (const int32_t mantida = EscrituracaoMantidaAlheia(caminho, nome); mantida >= 0) return mantida;

  // The error flag follows errors only: a file with warnings alone is not an erroneous one.
  colecao_->SetErro(a.PossuiErro());
  if (a.PossuiErro()) {
    AdicionarMensagemResultado(resultado::kInvalido);
    return resultado::kInvalido;
  }
  r = GravarDocumentos();
  AdicionarMensagemResultado(r);
  colecao_->SetOmitirAdvertencias(r == resultado::kExclusaoGravada);
  return r;
}
