#include "TColecaoMensagens1.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "DiarioRetido1.h"
#include "LacoEventos1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "Registro1.h"
#include "Relogio1.h"

namespace {

const char* const kArquivoInterligacao = "INTERLIG.PD";
constexpr int kPausaSocket = 2000;  // paces the message server
// KESH holds INTERLIG.PD while it reads it: the write waits for it a while.
constexpr int kTentativasInterligacao = 10;
constexpr int kEsperaInterligacao = 500;

// The line has no escaping: a "$" or a line break inside a field (an ID_UNICO
// from the file, a text quoting the file) would add fields or lines at the peer.
std::string campoLinha(std::string campo) {
  for (char& c : campo)
    if (c == '$' || c == '\r' || c == '\n') c = ' ';
  return campo;
}

bool abrirInterligacao(TArquivoCompartilhado& arquivo) {
  // Read too: the block an append starts in is kept first (TFimInterligacao).
  return arquivo.Abrir(caminhoInterligacao(), TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true);
}

// The system's text of the error, or what stands in the file's place.
std::string motivoInterligacao(int erro) {
  return erro == kErroNaoRegular ? "não é um arquivo comum" : std::strerror(erro);
}

std::string doisDigitos(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string caminhoInterligacao() { return obterPastaDadosGerais() + kArquivoInterligacao; }

TColecaoMensagens::TColecaoMensagens(IEnvioMensagem* envio) : envio_(envio) {}

TColecaoMensagens::~TColecaoMensagens() {
  // The destruction is the delivery; nothing may escape a destructor.
  try {
    GravaPendentes();
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
  } catch (...) {
    gravarLog("Erro ao gravar na tabela de log. ");
  }
}

void TColecaoMensagens::AdicionaMensagem(int32_t tipo, const std::string& dado, bool filtrar) {
  if (tipo == kTipoReinicio) {
    filtro_.Clear();
    LimparMensagens();
  }
  // Paths make texts long (an installation may sit deep): cut to the room, never refused.
  const std::string texto = cortarMensagem(dado, kMaximoMensagem);
  if (mensagens_ == nullptr) throw Exception("Lista de mensagens não definida.");
  if (tipo == TMensagemValidacao::kTipoErro) erro_ = true;
  std::string chave = std::to_string(tipo) + texto;
  if (filtrar && filtro_.Contem(chave)) return;
  filtro_.Add(chave);
  mensagens_->push_back(std::make_unique<TMensagemValidacao>(tipo, "", 0, texto, "", 0));
}

void TColecaoMensagens::LimparMensagens() {
  if (mensagens_ != nullptr) mensagens_->clear();
}

std::vector<std::string> TColecaoMensagens::Conteudo() const {
  std::vector<std::string> conteudo;
  if (mensagens_ == nullptr) return conteudo;
  for (const auto& m : *mensagens_) {
    if (Omitida(*m)) continue;
    conteudo.push_back(std::to_string(m->GetTipo()) + " " + std::to_string(m->GetLinha()) + " " + TextoEntregue(*m));
  }
  return conteudo;
}

void TColecaoMensagens::GravaPendentes() {
  if (mensagens_ != nullptr) GravaMensagens();
}

std::string TColecaoMensagens::TextoEntregue(const TMensagemValidacao& mensagem) {
  std::string texto = mensagem.GetMensagem();
  std::string registro = mensagem.GetRegistro();
  if (!registro.empty()) texto += " Registro: " + registro;
  if (mensagem.GetNumeroCampo() > 0) texto += " - Campo: " + std::to_string(mensagem.GetNumeroCampo());
  return texto;
}

std::string TColecaoMensagens::MontarLinha(const TMensagemValidacao& mensagem, const std::string& data) const {
  const std::string campos[] = {"GRAVAR",        identificador_,           "DOCUMENTO", cnpjEmpresa_,
                                cnpj_,           software_,                sistemaOrigem_, data,
                                data,            TextoEntregue(mensagem), mensagem.GetNomeTipo()};
  std::string linha;
  for (const std::string& campo : campos) linha += campoLinha(campo) + "$";
  return linha;
}

void TColecaoMensagens::GravaMensagens() {
  if (mensagens_ == nullptr) return;
  const bool enviar =
      envio_ != nullptr && (envio_->GetEnviarSocket() || envio_->GetEnviarBanco()) && sistemaOrigem_ != "TULK";
  if (!enviar) {
    // Nothing happens between two records: they go through one open of the file.
    bool gravou = false;
    {
      TInterligacoesPendentes::TLote lote(*pendentes_);
      for (const auto& m : *mensagens_) {
        if (Omitida(*m)) continue;
        GravaInterligacao(*m);
        gravou = true;
      }
    }
    // Once the file is free again.
    if (gravou) lacoPrincipal().ProcessarPendentes();
    return;
  }
  for (const auto& m : *mensagens_) {
    if (Omitida(*m)) continue;
    if (envio_->GetEnviarSocket() || envio_->GetEnviarBanco()) {
      std::string linha = MontarLinha(*m, formatarDataCurta(ambiente_->Agora()));
      // A failing sender costs its line only; the record and the other messages still go.
      bool entregue = false;
      try {
        entregue = envio_->Envia(linha);
      } catch (const std::exception& e) {
        gravarLog(e.what());
      }
      // The pause paces the server; a line it never got needs none.
      if (entregue && envio_->GetEnviarSocket()) ambiente_->Dormir(kPausaSocket);
    }
    GravaInterligacao(*m);
    // The socket's events (a server that closed, an error) are handled between messages.
    lacoPrincipal().ProcessarPendentes();
  }
}

bool TColecaoMensagens::AbrirInterligacao(TArquivoCompartilhado& arquivo) const {
  return abrirInterligacao(arquivo);
}

std::string TColecaoMensagens::MontarInterligacao(const TMensagemValidacao& m) const {
  using namespace interligacao;
  std::vector<uint8_t> dados = registroNovo(kTamanho);
  TImagemRegistro r(dados);
  r.U8(kVersao, 1);
  r.Texto(kOrigem, "ERP");
  r.Texto(kCnpj, cnpj_);
  TDataHora d = ambiente_->Agora();
  r.Texto(kDataHora,
                       formatarDataCurta(d) + " " + doisDigitos(d.hora) + ":" + doisDigitos(d.minuto));
  r.U8(kTipo, static_cast<uint8_t>(m.GetTipo()));
  r.Texto(kMensagem, m.GetMensagem());
  r.U8(kTipoLancamento, static_cast<uint8_t>(tipoLancamento_));
  r.U32(kNumeroDocumento, static_cast<uint32_t>(numeroDocumento_));
  // Stored lines count from 0; 0 here means no line. Unsigned, so no overflow.
  int32_t linha = m.GetLinha();
  r.U32(kLinha, linha > 0 ? static_cast<uint32_t>(linha) + 1u : 0u);
  r.Texto(kRegistro, m.GetRegistro());
  r.U16(kNumeroCampo, static_cast<uint16_t>(m.GetNumeroCampo()));
  r.U32(kRegistroLancamento, static_cast<uint32_t>(registroLancamento_));
  r.U32(kPeriodo, static_cast<uint32_t>(GetPeriodo()));
  r.U16(kCfop, static_cast<uint16_t>(cfop_));
  r.Texto(kNomeArquivo, nomeArquivo_);
  if (importacaoNfe_) r.Texto(kChave, chaveDocumento_);
  return std::string(dados.begin(), dados.end());
}

void TColecaoMensagens::GravaInterligacao(const TMensagemValidacao& mensagem) {
  std::string registro;
  try {
    registro = MontarInterligacao(mensagem);
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao gravar na tabela de log. ") + e.what());
    return;
  }
  pendentes_->Gravar(registro, TextoEntregue(mensagem), *ambiente_);
}

void TInterligacoesPendentes::Gravar(const std::string& registro, const std::string& texto, TAmbiente& ambiente) {
  // Only the first record that finds the file held waits for it: the ones
  // behind it in the same cycle would each pay the same wait.
  bool esperar = fila_.empty();
  fila_.push_back({registro, texto, false});
  Descarregar(ambiente, esperar);
  // Written in order: when anything is left, the new record is the last one.
  if (!fila_.empty()) {
    // Never lost in silence: the log keeps what KESH did not get.
    gravarLog("Mensagem não gravada em " + caminhoInterligacao() +
              (erro_ ? " (" + motivoInterligacao(erro_) + ")" : std::string()) + ": " + texto);
    fila_.back().informado = true;
  }
  while (fila_.size() > maximo_) {
    gravarLog("Mensagem pendente descartada, mais de " + std::to_string(maximo_) + " aguardam " +
              caminhoInterligacao() + ": " + fila_.front().texto);
    fila_.pop_front();
  }
  // A flush of the message file on the way may have written the file anew with it.
  if (!fila_.empty() && !fila_.back().guardada) Guardar(ambiente, !guardaExiste_ || guardaFalhou_);
}

void TInterligacoesPendentes::GuardarEm(TAmbiente& ambiente, const std::string& caminho, const std::string& fim) {
  if (caminho != guarda_) {
    guarda_ = caminho;
    guardaLida_ = false;
    guardaExiste_ = false;
  }
  fim_.Usar(fim);
  // What a cut took of the message file's end is put back before anything
  // reads it, the kept records below included; while that waits (the file
  // held by another program), so do they.
  if (fim_.Devido()) {
    if (arquivoExiste(caminhoInterligacao())) {
      TArquivoCompartilhado arquivo;
      if (AbrirParaAcrescentar(arquivo, ambiente, false) < 0 && fim_.Devido()) return;
    } else if (int64_t nada = 0; !fim_.Conferir(nullptr, nada, ambiente)) {
      return;
    }
  }
  // Read once: from then on it holds what the queue holds.
  if (guardaLida_ || !LerGuarda(ambiente)) return;
  // Removed when nothing waits; written anew with the records given before it read.
  if (fila_.empty() || std::any_of(fila_.begin(), fila_.end(), [](const Pendente& p) { return !p.guardada; }))
    Guardar(ambiente, true);
}

bool TInterligacoesPendentes::LerGuarda(TAmbiente& ambiente) {
  const std::string& caminho = guarda_;
  std::deque<Pendente> guardadas;
  const int fd = abrirProprio(caminho, O_RDONLY | O_CLOEXEC);
  int erro = fd < 0 && errno != ENOENT ? errno : 0;
  bool incompleta = false;
  if (fd >= 0) {
    std::string registro(interligacao::kTamanho, '\0');
    for (int64_t posicao = 0; erro == 0; posicao += static_cast<int64_t>(registro.size())) {
      size_t lidos = 0;
      // A bad block: the records past it are not known, so neither is the file.
      if (!lerAteOFim(ambiente, fd, registro.data(), registro.size(), posicao, lidos)) {
        erro = errno != 0 ? errno : EIO;
        break;
      }
      if (lidos < registro.size()) {
        // Written whole beside and renamed, or appended a record at a time:
        // only a power cut in an append leaves part of one.
        incompleta = lidos != 0;
        break;
      }
      guardadas.push_back({registro, "(guardada em " + caminho + ")", true, true});
    }
    ambiente.FecharArquivo(fd);
  }
  if (erro != 0 && erro != guardaIlegivel_)
    gravarLog("Mensagens pendentes \"" + caminho + "\" não podem ser lidas. Erro: " + textoErro(erro) + ". " +
              conselhoArquivoProprio(erro) +
              (erro == kErroNaoRegular ? " Senão, as mensagens que ficarem pendentes tomam o seu lugar."
                                       : " Ele não é apagado nem substituído: até que possa ser lido, as mensagens "
                                         "que ficarem pendentes ficam só na memória do serviço e no log."));
  // A link, FIFO or folder holds no record: the queue takes its place.
  if (erro != 0 && erro != kErroNaoRegular) {
    guardaIlegivel_ = erro;
    return false;
  }
  // A death after their write into the message file, before this file was
  // written anew: the ones it took are not given again.
  if (!guardadas.empty()) {
    const int64_t dadas = JaEntregues(guardadas, ambiente);
    if (dadas < 0) {
      const int falha = errno != 0 ? errno : EIO;
      if (falha != erroEntregues_)
        gravarLog("Mensagens pendentes \"" + caminho + "\" aguardam: " + caminhoInterligacao() +
                  " não pode ser lido para saber quais delas ele já tem. Erro: " + textoErro(falha) + ".");
      erroEntregues_ = falha;
      return false;
    }
    erroEntregues_ = 0;
    if (dadas > 0) {
      gravarLog(std::to_string(dadas) + " mensagens pendentes guardadas em " + caminho + " já estavam em " +
                caminhoInterligacao() + ": não são gravadas de novo.");
      guardadas.erase(guardadas.begin(), guardadas.begin() + dadas);
      guardaAtrasada_ = true;
    }
  }
  if (guardaIlegivel_ != 0 && erro == 0)
    gravarLog("Mensagens pendentes \"" + caminho + "\" lidas: as mensagens que ficarem pendentes voltam a ser "
              "guardadas nele.");
  guardaIlegivel_ = erro;
  guardaLida_ = true;
  guardaExiste_ = fd >= 0;
  if (incompleta) gravarLog("Mensagem pendente incompleta em " + caminho + ": descartada.");
  if (!guardadas.empty())
    gravarLog(std::to_string(guardadas.size()) + " mensagens pendentes de uma execução anterior, guardadas em " +
              caminho + ", aguardam " + caminhoInterligacao() + ".");
  for (auto p = guardadas.rbegin(); p != guardadas.rend(); ++p) fila_.push_front(std::move(*p));
  // The file keeps what this run drops, until it is written anew.
  while (fila_.size() > maximo_) {
    fila_.pop_front();
    guardaAtrasada_ = true;
  }
  return true;
}

int64_t TInterligacoesPendentes::JaEntregues(const std::deque<Pendente>& guardadas, TAmbiente& ambiente) {
  const int fd = abrirRegular(caminhoInterligacao(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  constexpr size_t kPorLeitura = 32;  // records a read
  std::string bytes(kPorLeitura * interligacao::kTamanho, '\0');
  size_t dadas = 0;
  int erro = 0;
  for (int64_t posicao = 0; dadas < guardadas.size();) {
    size_t lidos = 0;
    if (!lerAteOFim(ambiente, fd, bytes.data(), bytes.size(), posicao, lidos)) {
      erro = errno != 0 ? errno : EIO;
      break;
    }
    for (size_t p = 0; p + interligacao::kTamanho <= lidos && dadas < guardadas.size(); p += interligacao::kTamanho) {
      const std::string_view r(bytes.data() + p, interligacao::kTamanho);
      // Written in their order; a later copy of the first one is where they went.
      if (r == guardadas[dadas].registro)
        ++dadas;
      else if (r == guardadas.front().registro)
        dadas = 1;
    }
    if (lidos < bytes.size()) break;
    posicao += static_cast<int64_t>(lidos);
  }
  ambiente.FecharArquivo(fd);
  errno = erro;
  return erro != 0 ? -1 : static_cast<int64_t>(dadas);
}

void TInterligacoesPendentes::Guardar(TAmbiente& ambiente, bool inteira) {
  if (guarda_.empty()) return;
  if (!guardaLida_) {
    // What it holds is not known: never written over nor removed. Read again now.
    if (!LerGuarda(ambiente)) return;
    inteira = true;
  }
  if (fila_.empty()) {
    if (guardaExiste_ && excluirArquivo(guarda_)) guardaExiste_ = false;
    guardaAtrasada_ = guardaExiste_;
    return;
  }
  bool ok;
  int erro = 0;
  if (!inteira) {
    // The new record appended: a queue that waits for hours costs a record a
    // message, not the whole queue. Records the message file took and did not
    // flush yet stay in the file until it is written anew.
    const int fd = abrirProprio(guarda_, O_WRONLY | O_APPEND | O_CLOEXEC);
    ok = fd >= 0 && escreverTudo(fd, fila_.back().registro) && ambiente.SincronizarDados(fd);
    erro = errno;
    if (fd >= 0) ambiente.FecharArquivo(fd);
    fila_.back().guardada = ok;
  } else {
    // Whole beside, then renamed over the old one: a death leaves the old queue or the new.
    const std::string novo = guarda_ + ".novo";
    const int fd = abrirTemporarioProprio(novo, O_WRONLY | O_TRUNC | O_CLOEXEC, 0640);
    std::string tudo;
    for (const Pendente& p : fila_) tudo += p.registro;
    ok = fd >= 0 && escreverTudo(fd, tudo) && ambiente.SincronizarDados(fd);
    erro = errno;
    if (fd >= 0) ambiente.FecharArquivo(fd);
    if (ok && !moverArquivo(novo, guarda_, true)) {
      ok = false;
      erro = errno;
    }
    if (ok) {
      if (!guardaExiste_) sincronizarPasta(guarda_.substr(0, guarda_.rfind('/') + 1));
      guardaExiste_ = true;
      guardaAtrasada_ = false;
      for (Pendente& p : fila_) p.guardada = true;
    } else {
      excluirArquivo(novo);
    }
  }
  if (!ok && !guardaFalhou_)
    gravarLog("Não foi possível guardar as mensagens pendentes em " + guarda_ + ": " + textoErro(erro) +
              ". Ficam só na memória do serviço.");
  guardaFalhou_ = !ok;
}

TInterligacoesPendentes::TLote::TLote(TInterligacoesPendentes& pendentes) : pendentes_(pendentes) {
  if (pendentes_.lote_) return;
  pendentes_.lote_ = this;
  ativo_ = true;
}

TInterligacoesPendentes::TLote::~TLote() {
  if (!ativo_) return;
  pendentes_.lote_ = nullptr;
  if (escrito_) pendentes_.Firmar(arquivo_, tamanho_);
  arquivo_.Fechar();
}

void TInterligacoesPendentes::Firmar(TArquivoCompartilhado& arquivo, int64_t tamanho) {
  const std::string caminho = caminhoInterligacao();
  const bool firme = fim_.Firmar(arquivo, tamanho, ambiente());
  if (firme)
    falhaDescarga_.clear();
  else
    InformarFalha(falhaDescarga_, "Falha na descarga de " + caminho, arquivo.Erro());
  if (pastaPendente_ && sincronizarPasta(caminho.substr(0, caminho.rfind('/') + 1))) pastaPendente_ = false;
  // Only records on the disk leave the kept file: a power cut loses neither copy.
  if (firme && guardaAtrasada_) Guardar(ambiente(), true);
}

void TInterligacoesPendentes::InformarFalha(std::string& informada, const std::string& falha, int erro) {
  const std::string linha = "Erro ao gravar na tabela de log. " + falha + " (" + std::strerror(erro) + ")";
  if (linha == informada) return;
  informada = linha;
  gravarLog(linha);
}

int64_t TInterligacoesPendentes::AbrirParaAcrescentar(TArquivoCompartilhado& arquivo, TAmbiente& ambiente,
                                                      bool esperar) {
  const std::string caminho = caminhoInterligacao();
  const bool existia = arquivoExiste(caminho);
  bool aberto = abrirInterligacao(arquivo);
  // Only a file another program holds frees itself.
  for (int t = 0; !aberto && esperar && arquivo.Erro() == kErroCompartilhamento && t < kTentativasInterligacao; ++t) {
    ambiente.Dormir(kEsperaInterligacao);
    aberto = abrirInterligacao(arquivo);
  }
  erro_ = aberto || arquivo.Erro() == kErroCompartilhamento ? 0 : arquivo.Erro();
  // A link (or a FIFO, a folder) at its name is never written through: the
  // operator is told once what to put there.
  if (erro_ == kErroNaoRegular && !naoRegularInformado_)
    gravarLog("O arquivo " + caminho + " não é um arquivo comum." + conselhoSeNaoRegular(erro_) +
              " Até lá, as mensagens ficam pendentes.");
  naoRegularInformado_ = erro_ == kErroNaoRegular;
  if (!aberto) return -1;
  if (!existia) pastaPendente_ = true;
  int64_t tamanho = arquivo.PosicionarFim();
  if (tamanho < 0) {
    erro_ = arquivo.Erro();
    InformarFalha(falhaEscrita_, "Falha na escrita de " + caminho, erro_);
    arquivo.Fechar();
    return -1;
  }
  // The run's first open: what a cut took of the end is put back first.
  if (fim_.Devido() && (!fim_.Conferir(&arquivo, tamanho, ambiente) || !arquivo.Posicionar(tamanho))) {
    arquivo.Fechar();
    return -1;
  }
  // KESH reads the file in whole records: one appended after a broken one
  // would be read out of step, and so would every later one.
  if (tamanho % static_cast<int64_t>(interligacao::kTamanho) != 0) {
    if (!desalinhadoInformado_)
      gravarLog("O arquivo " + caminho + " tem " + std::to_string(tamanho) + " bytes, que não são registros de " +
                std::to_string(interligacao::kTamanho) + " bytes inteiros: nenhuma mensagem é acrescentada a ele "
                "até que seja corrigido; as mensagens ficam pendentes.");
    desalinhadoInformado_ = true;
    arquivo.Fechar();
    return -1;
  }
  desalinhadoInformado_ = false;
  return tamanho;
}

bool TInterligacoesPendentes::Descarregar(TAmbiente& ambiente, bool esperar) {
  if (fila_.empty()) return true;
  TArquivoCompartilhado proprio;
  TArquivoCompartilhado& arquivo = lote_ ? lote_->arquivo_ : proprio;
  int64_t tamanho = 0;
  if (arquivo.Aberto()) {
    tamanho = lote_->tamanho_;
  } else {
    tamanho = AbrirParaAcrescentar(arquivo, ambiente, esperar);
    if (tamanho < 0) return false;
  }
  // The append announced first, with the flushed bytes of the block it starts in.
  if (!(lote_ && lote_->escrito_)) fim_.Proteger(arquivo, tamanho, ambiente);
  bool falhou = false;
  size_t informadas = 0;
  const int64_t inicio = tamanho;
  while (!fila_.empty()) {
    const Pendente& p = fila_.front();
    if (arquivo.Escrever(p.registro.data(), p.registro.size()) != static_cast<int64_t>(p.registro.size())) {
      // A record is written whole or not at all: the part that went is taken back.
      erro_ = arquivo.Erro();
      arquivo.Truncar(tamanho);
      InformarFalha(falhaEscrita_, "Falha na escrita de " + caminhoInterligacao(), erro_);
      falhou = true;
      break;
    }
    tamanho += static_cast<int64_t>(p.registro.size());
    fim_.Escrito(p.registro);
    falhaEscrita_.clear();
    if (p.informado) ++informadas;
    fila_.pop_front();
    guardaAtrasada_ = guardaAtrasada_ || guardaExiste_;
  }
  // Kept open for the batch's next record only while every write went whole;
  // flushed once, when it closes.
  const bool escrito = tamanho > inicio || (lote_ && lote_->escrito_);
  if (lote_ && !falhou) {
    lote_->tamanho_ = tamanho;
    lote_->escrito_ = escrito;
  } else {
    // An append announced is told ended before the file is let go, even with no record.
    if (escrito || fim_.EmCurso()) Firmar(arquivo, tamanho);
    if (lote_) lote_->escrito_ = false;
    arquivo.Fechar();
  }
  if (informadas > 0)
    gravarLog("Gravadas em " + caminhoInterligacao() + " " + std::to_string(informadas) +
              " mensagens que estavam pendentes.");
  return fila_.empty();
}

void TColecaoMensagens::SetPeriodo(const std::string& periodo) { periodo_ = periodo.substr(0, kSalaPeriodo); }

int32_t TColecaoMensagens::GetPeriodo() const { return lerInteiro32Def(periodo_, 0); }

void TColecaoMensagens::SetCNPJ(const std::string& cnpj) { cnpj_ = cnpj.substr(0, kSalaCnpj); }

void TColecaoMensagens::SetIdentificador(const std::string& identificador) {
  identificador_ = identificador.substr(0, kSalaIdentificador);
}
