#include "Log1.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "Relogio1.h"
#include "Sistema1.h"
#include "TextoAnsi1.h"

namespace {

constexpr char kSeparador = '/';

// Whether the file's last byte ends a line; an empty file counts as ended.
bool terminaComQuebra(int fd) {
  off_t tamanho = ::lseek(fd, 0, SEEK_END);
  if (tamanho <= 0) return true;
  char ultimo = 0;
  if (::pread(fd, &ultimo, 1, tamanho - 1) != 1) return true;
  return ultimo == '\n' || ultimo == '\r';
}

}  // namespace

std::string obterPastaExecutavel() {
  std::string caminho = caminhoExecutavel();
  size_t barra = caminho.rfind(kSeparador);
  return barra == std::string::npos ? std::string() : caminho.substr(0, barra);
}

std::string caminhoLog() {
  std::string caminho = caminhoExecutavel();
  size_t barra = caminho.rfind(kSeparador);
  std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
  return obterPastaExecutavel() + kSeparador + "Log" + nome + ".txt";
}

std::string textoLinhaLog(const std::string& texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      r += c;
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (c == '\t') {
      r += "\\t";
    } else {
      r += "\\x";
      r += kHex[b >> 4];
      r += kHex[b & 0x0F];
    }
  }
  return r;
}

namespace {

thread_local TLogRetido* logRetido = nullptr;

// False when the line could not be appended; its text then went to standard error.
bool acrescentarLog(const std::string& texto, const TDataHora& d = agora()) {
  std::string linha = formatarDataCurta(d);
  if (d.hora != 0 || d.minuto != 0 || d.segundo != 0 || d.milissegundo != 0) linha += ' ' + formatarHoraLonga(d);
  // A file name or a peer's text with a line break would otherwise forge a second entry.
  linha += " - " + textoLinhaLog(texto) + "\r\n";

  std::string caminho = caminhoLog();
  // One finished line appended: earlier lines are never rewritten, so a crash
  // or a full disk can lose at most this line.
  int fd = abrirProprio(caminho, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
  bool ok = fd >= 0;
  if (ok) {
    if (!terminaComQuebra(fd)) linha = "\r\n" + linha;
    ok = escreverTudo(fd, linha);
    ok = ambiente().FecharArquivo(fd) == 0 && ok;
  }
  if (!ok) {
    // There is no desktop to show the failure: the journal gets it instead.
    int erro = errno;
    const std::string motivo = erro == kErroNaoRegular
                                   ? std::string("não é um arquivo comum. ") + kConselhoNaoRegular
                                   : std::string(std::strerror(erro));
    std::fprintf(stderr, "%s\n",
                 ansiParaUtf8("Não foi possível gravar o log " + caminho + ": " + motivo + " - " +
                              textoLinhaLog(texto)).c_str());
  }
  return ok;
}

}  // namespace

void gravarLog(const std::string& texto) {
  if (TLogRetido* r = logRetido; r && r->ativo_) {
    r->textos_.push_back(texto);
    if (r->reter_) {
      r->retidos_.emplace_back(agora(), texto);
      return;
    }
  }
  acrescentarLog(texto);
}

void anotarLogRepetido(const std::string& texto) {
  if (TLogRetido* r = logRetido; r && r->ativo_) r->textos_.push_back(texto);
}

TLogRetido::TLogRetido(bool reter) : anterior_(logRetido), reter_(reter) { logRetido = this; }

TLogRetido::~TLogRetido() {
  try {
    Liberar();
  } catch (...) {
    // Out of memory for a line: the service goes on without it.
  }
  logRetido = anterior_;
}

void TLogRetido::Liberar() {
  ativo_ = false;
  for (const auto& [hora, texto] : retidos_) acrescentarLog(texto, hora);
  retidos_.clear();
}

void TLogRetido::Descartar() {
  ativo_ = false;
  retidos_.clear();
}

void gravarLogEErro(const std::string& texto) {
  if (acrescentarLog(texto)) std::fprintf(stderr, "%s\n", ansiParaUtf8(textoLinhaLog(texto)).c_str());
}

std::string cortarCaminho(const std::string& caminho, int32_t niveis) {
  std::string p = caminho;
  if (!p.empty() && p.back() == kSeparador) p.pop_back();
  if (niveis <= 0) return std::string();
  int32_t contados = 0;
  for (size_t i = p.size(); i-- > 0;) {
    if (p[i] == kSeparador && ++contados == niveis) return apararDireita(p.substr(0, i + 1));
  }
  return std::string();
}

std::string obterPastaDadosGerais() {
  return cortarCaminho(obterPastaExecutavel(), 1) + "DADOSGERAIS" + kSeparador;
}

int32_t obterNumeroProcessadores() {
  int n = numeroProcessadoresSistema();
  return n >= 9 ? n - 2 : n - 1;
}

void ajustarAfinidade() {
  int32_t k = obterNumeroProcessadores();
  if (k < 3) return;
  // A refusal leaves the process as it was.
  if (int permitidos = 0; ajustarAfinidadeProcesso(k, permitidos) == TAjusteHost::MantidoDoHost)
    gravarLog("Afinidade de processadores definida pelo sistema mantida (" + std::to_string(permitidos) +
              " processadores).");
}

void emitirBipe() {}

int32_t exibirMensagem(const std::string& texto, const std::string& titulo, int32_t) {
  gravarLog(titulo.empty() ? texto : titulo + ": " + texto);
  return kRespostaOk;
}
