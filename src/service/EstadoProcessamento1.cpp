// The processing state of the service, EMPROCESSO.TXT beside the program:
// what a start finds of the file a dead service was processing, and what it
// does with each record.
//
// The order of writes it relies on, for one import file:
//   1. the file's path and count of interruptions, before the file is read
//      (not flushed: it counts deaths, which keep what was written);
//   2. FEITO and ENTREGA, once the booking's tables are written, flushed with
//      them (the file, and the program's folder for its name) before the
//      journal is put to rest, and the word of the kept booking in the
//      company folder (DiarioMantido1.cpp): a FEITO counts only while that
//      journal rests under its mark (in the company folder or beside the
//      program) or its word tells it, so one whose booking was undone is ignored;
//   3. the file's messages;
//   4. MOVER instead of FEITO, flushed (its bytes before its name, then the
//      folder), then the file's move; the state goes once the file is moved.
//      From then on the MOVER alone tells that the file is done, and the
//      journal at rest may be taken by the folder's next booking, which does
//      not start while the state cannot take the moves owed.
// A refusal after the last interruption is recorded the same way before it
// is delivered: MOVER to Nao_Importados and ENTREGA, with the file's path, so
// that a start after a death gives it only when it was not delivered.
// Each state is written whole beside the last one and renamed over it; one
// that replaces moves owed has its bytes on the disk before its name.
// Every path in it is relative to the folder it belongs to (the import file
// by its name, the company folder by its drive, a move owed by the processed
// folder or its Nao_Importados and the name), so that the state holds when
// the installation is moved or copied; a state of the older form, with
// absolute paths, is read as of the installation where it is found (the
// company folder by its part below its drive's folder, situarPastaAntiga).
// A file read whole is named by its digest too: its size and bytes tell it
// whatever became of its inode and time (cp -r, a touch, the same bytes
// written over it), and other bytes of its size and time are another file.
//
// What a start makes of it (VerificarEmProcesso), one fact a decision, each
// with its line:
//   - the state cannot be read: it stays, and the cycles take no file
//     (EstadoIlegivel1.cpp); one that reads and does not parse is damaged;
//   - its file is not one waiting in the import folder: dropped;
//   - a FEITO whose file is not the one booked (ArquivoMudou), or whose
//     journal does not rest (NaoMantida): the file is processed again;
//   - a FEITO whose journal or import file, a move owed's import file, or
//     the message file when a message is due (from the size the state
//     recorded to its end), cannot be read: the state stays and the cycles
//     wait, as for the state;
//   - a FEITO whose journal rests: the file is moved with its success, given
//     once (mensagemEntregue), and not booked again; the word goes once the
//     file is moved;
//   - a file interrupted kMaximoInterrupcoes times: refused, given once.
#include "Principal1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivos1.h"
#include "Diario1.h"
#include "Log1.h"
#include "Numeros1.h"
#include "PrincipalInterno1.h"
#include "TArquivoSpedQV1.h"
#include "TDadosBase1.h"
#include "TDocumento1.h"
#include "TEnvioMensagem1.h"
#include "TextoAnsi1.h"
#include "TInventario1.h"
#include "TMovimentoBomba1.h"
#include "TMovimentoDiarioCombustivel1.h"
#include "TMovimentoOperacaoCartao1.h"
#include "TMovimentoRendimentoPago1.h"

using namespace servico_interno;

namespace {

// What the state's line says of its temporary when that one cannot be opened
// (erro: why): named, and when something stands at its name (a folder, which
// is never removed; another account's file), with what to do.
std::string temporarioRecusado(const std::string& novo, int erro) {
  struct stat st {};
  const bool existe = ::lstat(novo.c_str(), &st) == 0;
  if (existe && !S_ISREG(st.st_mode)) erro = kErroNaoRegular;
  return "o arquivo temporário \"" + novo + "\" não pode ser aberto. Erro: " + textoErro(erro) + "." +
         (existe ? std::string(" ") + conselhoArquivoProprio(erro) : std::string());
}

// The state left by a service that died while it processed a file: the count
// of interruptions and the file's name (its path in the older form; empty
// between files), then the records after it (a kept booking, the moves owed),
// each after a NUL. Only what was read and does not parse is damaged: one
// that cannot be opened or read (erro: why) may hold a kept booking.
enum class TLeituraEmProcesso { Ausente, Lida, Ilegivel, Danificada };
TLeituraEmProcesso lerEmProcesso(const std::string& arquivo, std::string& caminho, int32_t& interrupcoes,
                                 std::vector<std::string>& registros, int& erro) {
  TArquivoCompartilhado estado;
  if (!estado.AbrirProprio(arquivo, TAcessoArquivo::Leitura, TCompartilhamento::Livre, false)) {
    erro = estado.Erro();
    return erro == ENOENT ? TLeituraEmProcesso::Ausente : TLeituraEmProcesso::Ilegivel;
  }
  constexpr size_t kMaximo = 8192;              // a count and one path
  constexpr size_t kMaximoRegistros = 1 << 20;  // and the records
  std::string texto(kMaximo + kMaximoRegistros + 1, '\0');
  int64_t n = estado.Ler(texto.data(), texto.size());
  // An error past the first bytes (a bad block) would leave the state cut short: unreadable too.
  if (n < 0 || estado.Erro() != 0) {
    erro = estado.Erro();
    return TLeituraEmProcesso::Ilegivel;
  }
  if (static_cast<size_t>(n) > kMaximo + kMaximoRegistros) return TLeituraEmProcesso::Danificada;
  texto.resize(static_cast<size_t>(n));
  if (const size_t nulo = texto.find('\0'); nulo != std::string::npos) {
    for (size_t p = nulo + 1; p <= texto.size();) {
      const size_t fim = std::min(texto.find('\0', p), texto.size());
      if (fim > p) registros.push_back(texto.substr(p, fim - p));
      p = fim + 1;
    }
    texto.resize(nulo);
  }
  if (texto.size() > kMaximo) return TLeituraEmProcesso::Danificada;
  size_t quebra = texto.find('\n');
  if (quebra == std::string::npos) return TLeituraEmProcesso::Danificada;
  std::string contagem = texto.substr(0, quebra);
  caminho = texto.substr(quebra + 1);
  bool digitos = !contagem.empty();
  for (char c : contagem) digitos = digitos && c >= '0' && c <= '9';
  if (!digitos || !lerInteiro32(contagem, interrupcoes) || (caminho.empty() && registros.empty()) ||
      (!caminho.empty() && caminho[0] != '/' && caminho.find('/') != std::string::npos))
    return TLeituraEmProcesso::Danificada;
  return TLeituraEmProcesso::Lida;
}

// The records of the state: a kept booking of the file being processed,
//   "FEITO <mark, 16 hex digits> <file kind> <device> <inode> <size> <modified> s<digest> <spare> <company folder>"
// the spare the name of the journal's spare beside the program ("-": none),
// the folder by its drive as KESH names it ("X:\DADOS\0001\"; its path when
// no drive maps it); INTERLIG.PD's size before the file's messages, when the
// booking was kept or the file refused, and how many records of the file's
// name waited for it then (left out when none, as the older states have it),
//   "ENTREGA <size> <waiting>"
// and a move owed,
//   "MOVER <device> <inode> <size> <modified> s<digest> <target>"
// the target relative to the processed folder ("NAME", "Nao_Importados/NAME"),
// the numbers those of the file's identity, the digest (16 lowercase hex
// digits) that of the bytes it was read with; "s-" for a file never read
// whole (refused after its interruptions, a move owed of an older state).
// The records come after
//   "FORMA 2"
// a record the older states never have: their digest word is left out when
// there is none (and a name may begin like one), their FEITO may have no
// spare and the folder's path, their MOVER the target's path.
constexpr const char* kRegistroFeito = "FEITO";
constexpr const char* kRegistroMover = "MOVER";
constexpr const char* kRegistroEntrega = "ENTREGA";
constexpr const char* kRegistroForma = "FORMA 2";

// Whether two message records are of the same file name: while a file is in
// the import folder no other file has its name.
bool mesmoArquivo(const char* registro, const char* outro) {
  using interligacao::kNomeArquivo;
  return std::memcmp(registro + kNomeArquivo.posicao, outro + kNomeArquivo.posicao, kNomeArquivo.largura) == 0;
}

// How many records of the file's name wait for INTERLIG.PD now: each goes
// into it before any message of the file given from now on.
int64_t aguardamDoArquivo(const std::string& nome, const TInterligacoesPendentes& pendentes) {
  TColecaoMensagens modelo;  // a record with the name as the file's messages carry it
  modelo.SetNomeArquivo(nomeArquivoAnsi(nome));
  const std::string dele = modelo.MontarInterligacao(TMensagemValidacao(0, "", 0, "", "", 0));
  int64_t n = 0;
  pendentes.Aguarda([&](const std::string& r) {
    n += r.size() == dele.size() && mesmoArquivo(r.data(), dele.data()) ? 1 : 0;
    return false;
  });
  return n;
}

// Whether a message record of the kind, text and file name of `registro` is
// among those INTERLIG.PD took from `desde` on (its size when the state
// recorded the file's outcome) or among those still waiting for it. The
// records of the file's name go in the order they were given, and the first
// `anteriores` of them are the ones that waited when the state was written
// (an earlier file of the name, whose success may be byte for byte this
// one): only a later one is this file's. Unknown (`desde` below 0, the file
// cut or rewritten below it): not delivered.
bool mensagemEntregue(const std::string& registro, int64_t desde, int64_t anteriores,
                      const TInterligacoesPendentes& pendentes) {
  using namespace interligacao;
  auto dele = [&](const char* outro) {
    if (!mesmoArquivo(outro, registro.data())) return false;
    if (anteriores > 0) {
      --anteriores;
      return false;
    }
    for (const TCampoRegistro c :
         {TCampoRegistro{kTipo.posicao, 1}, TCampoRegistro{kMensagem.posicao, kMensagem.largura}})
      if (std::memcmp(outro + c.posicao, registro.data() + c.posicao, c.largura) != 0) return false;
    return true;
  };
  if (registro.size() != kTamanho) return false;
  const auto tamanho = static_cast<int64_t>(kTamanho);
  bool achado = false;
  const int fd = desde >= 0 && desde % tamanho == 0 ? abrirRegular(caminhoInterligacao(), O_RDONLY | O_CLOEXEC) : -1;
  if (fd >= 0) {
    TAmbiente& host = ambiente();
    std::string bytes(kTamanho, '\0');
    for (int64_t p = desde; !achado; p += tamanho) {
      if (host.LerArquivo(fd, bytes.data(), bytes.size(), p) != tamanho) break;
      achado = dele(bytes.data());
    }
    host.FecharArquivo(fd);
  }
  // Those still waiting go in after the ones it took.
  return achado || pendentes.Aguarda([&](const std::string& r) { return r.size() == kTamanho && dele(r.data()); });
}

// Why INTERLIG.PD, which tells whether a file's message was given
// (mensagemEntregue, from `desde` on), cannot be read; 0 when it can, or is
// missing (then nothing was given into it). Every byte that look reads is
// read: a bad block past the first ones would read as "not given".
int erroLeituraInterligacao(int64_t desde) {
  TAmbiente& host = ambiente();
  const int fd = abrirRegular(caminhoInterligacao(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  int erro = 0;
  char buf[65536];
  for (int64_t p = desde; p >= 0;) {
    const int64_t n = host.LerArquivo(fd, buf, sizeof buf, p);
    if (n < 0) erro = errno != 0 ? errno : EIO;
    p = n > 0 ? p + n : -1;
  }
  host.FecharArquivo(fd);
  return erro;
}

// The record's words after its kind, each ended by a space, and what follows
// the last; false when it has fewer.
bool palavrasRegistro(const std::string& registro, const char* tipo, size_t quantas, std::vector<std::string>& palavras,
                      std::string& resto) {
  const std::string inicio = std::string(tipo) + " ";
  if (registro.rfind(inicio, 0) != 0) return false;
  size_t p = inicio.size();
  for (size_t i = 0; i < quantas; ++i) {
    const size_t espaco = registro.find(' ', p);
    if (espaco == std::string::npos || espaco == p) return false;
    palavras.push_back(registro.substr(p, espaco - p));
    p = espaco + 1;
  }
  resto = registro.substr(p);
  return !resto.empty();
}

// A record of a kept booking, whether it reads whole or not.
bool registroFeito(const std::string& registro) {
  std::vector<std::string> palavras;
  std::string resto;
  return palavrasRegistro(registro, kRegistroFeito, 0, palavras, resto);
}

template <class T>
bool lerNumeroRegistro(const std::string& texto, T& valor, int base = 10) {
  const char* fim = texto.data() + texto.size();
  const auto [ptr, ec] = std::from_chars(texto.data(), fim, valor, base);
  return ec == std::errc() && ptr == fim;
}

std::string textoIdentidade(uint64_t dispositivo, uint64_t inode, int64_t tamanho, int64_t modificado) {
  return std::to_string(dispositivo) + " " + std::to_string(inode) + " " + std::to_string(tamanho) + " " +
         std::to_string(modificado);
}

template <class TIdentidade>
bool lerIdentidade(const std::vector<std::string>& palavras, size_t desde, TIdentidade& id) {
  return lerNumeroRegistro(palavras[desde], id.dispositivo) && lerNumeroRegistro(palavras[desde + 1], id.inode) &&
         lerNumeroRegistro(palavras[desde + 2], id.tamanho) && lerNumeroRegistro(palavras[desde + 3], id.modificado);
}

// The digest as a record's word, after the identity.
std::string textoResumo(const std::optional<uint64_t>& resumo) {
  if (!resumo) return " s-";
  char texto[19];
  std::snprintf(texto, sizeof texto, " s%016llx", static_cast<unsigned long long>(*resumo));
  return texto;
}

// The digest word at the start of what follows the identity, taken off it.
// The current form always has one ("s-": no digest), false when it does not;
// an older form's record without one has no digest.
bool lerResumo(std::string& resto, bool formaAtual, std::optional<uint64_t>& resumo) {
  constexpr size_t kPalavra = 17;
  resumo.reset();
  if (formaAtual && resto.rfind("s- ", 0) == 0) {
    resto.erase(0, 3);
    return true;
  }
  uint64_t valor = 0;
  if (resto.size() <= kPalavra + 1 || resto[0] != 's' || resto[kPalavra] != ' ') return !formaAtual;
  const std::string digitos = resto.substr(1, kPalavra - 1);
  for (char c : digitos)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return !formaAtual;
  if (!lerNumeroRegistro(digitos, valor, 16)) return !formaAtual;
  resto.erase(0, kPalavra + 1);
  resumo = valor;
  return true;
}

// The digest of the file's bytes, read as they are now; false when it holds
// other than `tamanho` bytes, or cannot be read (`erro`: why; 0 when read).
bool resumoArquivo(const std::string& caminho, int64_t tamanho, uint64_t& resumo, int& erro) {
  TArquivoCompartilhado arquivo;
  erro = 0;
  if (!arquivo.Abrir(caminho, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
    // Gone since its look, or another program writing it: another file.
    if (arquivo.Erro() != ENOENT && arquivo.Erro() != kErroCompartilhamento) erro = arquivo.Erro();
    return false;
  }
  resumo = kBaseResumo;
  int64_t lidos = 0;
  char buf[65536];
  for (;;) {
    const int64_t n = arquivo.Ler(buf, sizeof buf);
    if (n < 0) {
      erro = arquivo.Erro() != 0 ? arquivo.Erro() : EIO;
      return false;
    }
    if (n == 0) break;
    lidos += n;
    if (lidos > tamanho) return false;
    resumo = resumoBytes(std::string_view(buf, static_cast<size_t>(n)), resumo);
  }
  return lidos == tamanho;
}

// What stands for a file of the state now. With the digest recorded when it
// was read: the same size and bytes, whatever its inode and time (a copy that
// kept no times, cp -r; a touch; the same bytes sent again over it), and
// other bytes are another file, whatever its time (touch -r). Without one, or
// past `limite` bytes, which are never read: the same size and time of
// modification (also under another inode: a copy with its times, cp -a).
// Bytes that cannot be read tell nothing (`erro`: why): neither the same nor
// another file.
template <class TIdentidade>
bool mesmoArquivo(const TIdentidade& registrado, const std::optional<uint64_t>& resumo, const std::string& caminho,
                  const TIdentidade& atual, int64_t limite, int& erro) {
  erro = 0;
  if (registrado.tamanho != atual.tamanho) return false;
  if (!resumo || atual.tamanho > limite) return registrado.modificado == atual.modificado;
  uint64_t agora = 0;
  return resumoArquivo(caminho, atual.tamanho, agora, erro) && agora == *resumo;
}

// A name the folder may hold as a file of its own.
bool nomeSimples(const std::string& nome) {
  return !nome.empty() && nome != "." && nome != ".." && nome.find('/') == std::string::npos;
}

// A path as the state names it: relative to the folder when it lies there.
std::string relativoA(const std::string& caminho, const std::string& pasta) {
  return caminho.size() > pasta.size() && caminho.compare(0, pasta.size(), pasta) == 0 ? caminho.substr(pasta.size())
                                                                                       : caminho;
}

// An absolute path of the older state: the file's name when it names a file
// right in `pasta` of an installation, wherever that one lay (the state is of
// the installation where it is found); empty otherwise.
std::string nomeNaPastaAntiga(const std::string& caminho, const std::string& pasta) {
  const std::string dados = obterPastaDadosGerais();
  std::string raiz = dados.substr(0, dados.size() > 1 ? dados.rfind('/', dados.size() - 2) + 1 : 0);
  if (raiz.empty() || pasta.compare(0, raiz.size(), raiz) != 0) return std::string();
  std::string abaixo(1, '/');  // "/DADOSGERAIS/KESH/..."
  abaixo.append(pasta, raiz.size());
  const size_t barra = caminho.rfind('/');
  if (caminho.empty() || caminho[0] != '/' || barra == std::string::npos || barra + 1 < abaixo.size() ||
      caminho.compare(barra + 1 - abaixo.size(), abaixo.size(), abaixo) != 0)
    return std::string();
  const std::string nome = caminho.substr(barra + 1);
  return nomeSimples(nome) ? nome : std::string();
}

// The target of a move owed as the state names it, placed in this
// installation: the processed folder or its Nao_Importados and the name;
// empty for any other place (a damaged state).
std::string situarDestino(const std::string& destino, const std::string& processados) {
  const std::string naoImportados = processados + TServicoVORX::kPastaNaoImportados;
  if (!destino.empty() && destino[0] == '/') {
    if (std::string nome = nomeNaPastaAntiga(destino, naoImportados); !nome.empty()) return naoImportados + nome;
    const std::string nome = nomeNaPastaAntiga(destino, processados);
    return nome.empty() ? std::string() : processados + nome;
  }
  const std::string pasta = TServicoVORX::kPastaNaoImportados;
  if (destino.compare(0, pasta.size(), pasta) == 0)
    return nomeSimples(destino.substr(pasta.size())) ? naoImportados + destino.substr(pasta.size()) : std::string();
  return nomeSimples(destino) ? processados + destino : std::string();
}

// A record as the log shows it: short, whatever it holds.
std::string registroNoLog(const std::string& registro) {
  constexpr size_t kMaximo = 80;
  return nomeArquivoAnsi(registro.size() > kMaximo ? registro.substr(0, kMaximo) + "..." : registro);
}

// A record that does not read whole (a damaged state, a hand edit) is
// dropped with a log line; the others hold.
std::string linhaDescartado(const std::string& registro) {
  return "Estado de processamento \"" + pastaPrograma() + TServicoVORX::kArquivoEmProcesso +
         "\": registro danificado descartado: \"" + registroNoLog(registro) + "\".";
}
void descartarRegistro(const std::string& registro) { gravarLog(linhaDescartado(registro)); }

// INTERLIG.PD's size before a file's messages: 0 when it is missing (they will
// be its first records), -1 when it cannot be told.
int64_t tamanhoInterligacao() {
  const std::string mensagens = caminhoInterligacao();
  TEstadoArquivo estado;
  return estadoArquivo(mensagens, estado) ? estado.tamanho : arquivoExiste(mensagens) ? -1 : 0;
}

// The success message that a kept booking of the file kind gave.
std::string mensagemSucesso(int32_t tipo) {
  switch (tipo) {
    case TArquivoSpedQV::kInventario:
      return TInventario::kMensagemSucesso;
    case TArquivoSpedQV::kMovimentoCombustivel:
      return TMovimentoDiarioCombustivel::kMensagemSucesso;
    case TArquivoSpedQV::kBombas:
      return TMovimentoBomba::kMensagemSucesso;
    case TArquivoSpedQV::kOperacoesCartao:
      return TMovimentoOperacaoCartao::kMensagemSucesso;
    case TArquivoSpedQV::kPagamentosEletronicos:
      return TMovimentoPagamentoEletronico::kMensagemSucesso;
    case TArquivoSpedQV::kRendimentosPagos:
      return TMovimentoRendimentoPago::kMensagemSucesso;
    default:
      return TDocumento::kMensagemSucesso;
  }
}

}  // namespace

bool TServicoVORX::EstadoGuardaRepouso(uint64_t marca) {
  std::string caminho;
  int32_t interrupcoes = 0;
  std::vector<std::string> registros;
  int erro = 0;
  switch (lerEmProcesso(pastaPrograma() + kArquivoEmProcesso, caminho, interrupcoes, registros, erro)) {
    case TLeituraEmProcesso::Ilegivel:
      return true;
    case TLeituraEmProcesso::Ausente:
    case TLeituraEmProcesso::Danificada:
      return false;
    case TLeituraEmProcesso::Lida:
      break;
  }
  // A record whose mark does not read is a damaged one, which the start drops.
  for (const std::string& registro : registros) {
    std::vector<std::string> palavras;
    std::string resto;
    uint64_t feita = 0;
    if (palavrasRegistro(registro, kRegistroFeito, 1, palavras, resto) && palavras[0].size() == 16 &&
        lerNumeroRegistro(palavras[0], feita, 16) && feita == marca)
      return true;
  }
  return false;
}

void TServicoVORX::VerificarEmProcesso(const std::string& importar, const std::string& processados) {
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  std::string caminho;
  int32_t interrupcoes = 0;
  std::vector<std::string> registros;
  int erro = 0;
  switch (lerEmProcesso(arquivo, caminho, interrupcoes, registros, erro)) {
    case TLeituraEmProcesso::Ilegivel:  // left as it is: the cycles take no file while it cannot be read
      InformarEstadoIlegivel(arquivo, erro);
      return;
    case TLeituraEmProcesso::Ausente:
      LiberarImportacao();
      return;
    case TLeituraEmProcesso::Danificada:
      LiberarImportacao();
      gravarLog("Estado de processamento \"" + arquivo + "\" danificado: ignorado.");
      EncerrarEmProcesso();
      return;
    case TLeituraEmProcesso::Lida:
      break;
  }
  const bool formaAtual = std::find(registros.begin(), registros.end(), kRegistroForma) != registros.end();
  // Only a file still waiting in the import folder counts.
  const std::string nome = caminho.empty() || caminho[0] != '/' ? caminho : nomeNaPastaAntiga(caminho, importar);
  const bool aEspera = nomeSimples(nome) && arquivoExiste(importar + nome);
  // The kept booking of the file, the last record of one.
  const auto feito = std::find_if(registros.rbegin(), registros.rend(), registroFeito);
  TEscrituracaoFeita f;
  TIdentidadeArquivo atual;
  std::string ilegivel;
  const TEscrituracaoGuardada guardada =
      feito == registros.rend() || !aEspera
          ? TEscrituracaoGuardada::SemRegistro
          : DecidirEscriturado(importar + nome, *feito, formaAtual, f, atual, ilegivel, erro);
  if (guardada == TEscrituracaoGuardada::DiarioIlegivel) {
    // Whether the file was booked is not known: the state stays as it is,
    // and so does every file, as for a state that cannot be read.
    InformarIlegivel(ilegivel.ends_with(".mantida") ? "Registro de escrituração mantida" : "Diário", ilegivel, erro,
                     "se a escrituração do arquivo \"" + nomeArquivoAnsi(nome) + "\" foi mantida");
    return;
  }
  if (guardada == TEscrituracaoGuardada::ArquivoIlegivel) {
    InformarIlegivel("Arquivo de importação", ilegivel, erro,
                     "se a escrituração mantida que o estado de processamento registra vale para ele");
    return;
  }
  // The moves owed tell their files by their bytes: one that cannot be read
  // keeps all as it is, as the state does, and the lines wait for a look that holds.
  std::vector<std::string> linhas;
  const int64_t entrega = LerRegistrosEmProcesso(registros, formaAtual, importar, processados, linhas, ilegivel, erro);
  if (erro != 0) {
    InformarIlegivel("Arquivo de importação", ilegivel, erro, "se a movimentação devida que o estado de "
                     "processamento registra vale para ele");
    return;
  }
  // The file's success, or its refusal after its last interruption, is given
  // unless INTERLIG.PD took it or it waits for it: while that, or the file
  // an earlier run kept the waiting ones in, cannot be read, the same.
  const bool daMensagem = aEspera && (guardada == TEscrituracaoGuardada::Mantida ||
                                      interrupcoes >= kMaximoInterrupcoes - 1);
  int erroMensagens = daMensagem ? erroLeituraInterligacao(entrega) : 0;
  const bool naGuarda = daMensagem && erroMensagens == 0 && interligacoesPendentes_.ErroGuarda() != 0;
  if (naGuarda) erroMensagens = interligacoesPendentes_.ErroGuarda();
  if (erroMensagens != 0) {
    movimentosPendentes_.clear();
    movimentosGravados_ = false;
    InformarIlegivel(naGuarda ? "Arquivo de mensagens pendentes" : "Arquivo de mensagens",
                     naGuarda ? interligacoesPendentes_.Guarda() : caminhoInterligacao(), erroMensagens,
                     "se a mensagem do arquivo \"" + nomeArquivoAnsi(nome) + "\" já foi entregue");
    return;
  }
  LiberarImportacao();
  for (const std::string& linha : linhas) gravarLog(linha);
  if (!aEspera) {
    // Between files the state names none; any other name is dropped, with what it held.
    if (!caminho.empty() || feito != registros.rend())
      gravarLog("Estado de processamento \"" + arquivo + "\": \"" + nomeArquivoAnsi(caminho) +
                "\" não é um arquivo à espera na pasta de importação: " +
                (feito != registros.rend() ? "a escrituração mantida" : "a contagem de interrupções") +
                " que ele registra para esse arquivo é descartada.");
    EncerrarEmProcesso();
    return;
  }
  switch (guardada) {
    case TEscrituracaoGuardada::Mantida:
      ConcluirEscriturado(importar + nome, nome, f, atual, entrega, processados);
      return;
    case TEscrituracaoGuardada::ArquivoMudou:
      gravarLog("Estado de processamento \"" + arquivo + "\": o arquivo \"" + nomeArquivoAnsi(nome) +
                "\" não é mais o da escrituração mantida que ele registra: ela não vale para este.");
      break;
    case TEscrituracaoGuardada::NaoMantida:
      gravarLog("Estado de processamento \"" + arquivo + "\": a escrituração do arquivo \"" + nomeArquivoAnsi(nome) +
                "\" não foi mantida: o seu diário não está em repouso.");
      break;
    case TEscrituracaoGuardada::Danificada:
      descartarRegistro(*feito);
      break;
    case TEscrituracaoGuardada::SemRegistro:
    case TEscrituracaoGuardada::DiarioIlegivel:
    case TEscrituracaoGuardada::ArquivoIlegivel:
      break;
  }
  RetomarInterrompido(importar + nome, nome, interrupcoes, entrega, processados);
}

int64_t TServicoVORX::LerRegistrosEmProcesso(const std::vector<std::string>& registros, bool formaAtual,
                                             const std::string& importar, const std::string& processados,
                                             std::vector<std::string>& linhas, std::string& ilegivel, int& erro) {
  int64_t entrega = -1;
  entregaAnteriores_ = 0;
  erro = 0;
  for (const std::string& registro : registros) {
    std::vector<std::string> palavras;
    std::string valor;
    if (registro == kRegistroForma || registroFeito(registro)) continue;
    if (palavrasRegistro(registro, kRegistroEntrega, 0, palavras, valor)) {
      const size_t espaco = valor.find(' ');
      if (!lerNumeroRegistro(valor.substr(0, espaco), entrega) || entrega < 0 ||
          (espaco != std::string::npos &&
           (!lerNumeroRegistro(valor.substr(espaco + 1), entregaAnteriores_) || entregaAnteriores_ < 0))) {
        entrega = -1;
        entregaAnteriores_ = 0;
        linhas.push_back(linhaDescartado(registro));
      }
    } else if (!LerMovimentoDevido(registro, formaAtual, importar, processados, linhas, ilegivel, erro)) {
      linhas.push_back(linhaDescartado(registro));
    }
    if (erro != 0) break;
  }
  if (erro != 0) {
    movimentosPendentes_.clear();
    movimentosGravados_ = false;
  }
  return entrega;
}

bool TServicoVORX::LerMovimentoDevido(const std::string& registro, bool formaAtual, const std::string& importar,
                                      const std::string& processados, std::vector<std::string>& linhas,
                                      std::string& ilegivel, int& erro) {
  std::vector<std::string> palavras;
  std::string destino;
  TMovimentoPendente p;
  if (!palavrasRegistro(registro, kRegistroMover, 4, palavras, destino) || !lerIdentidade(palavras, 0, p.identidade))
    return false;
  // The moves owed are finished by the cycle that meets their file unchanged.
  const int64_t limite = int64_t{TamanhoMaximoArquivoMB()} * 1024 * 1024;
  TIdentidadeArquivo atual;
  // The target placed here (situarDestino), when the import file of its
  // name is the one the record names (atual).
  auto arquivoDevido = [&](const std::string& situado, const std::optional<uint64_t>& resumo) {
    if (situado.empty()) return std::string();
    const std::string nome = importar + situado.substr(situado.rfind('/') + 1);
    if (erro != 0 || !identidade(nome, atual)) return std::string();
    if (mesmoArquivo(p.identidade, resumo, nome, atual, limite, erro)) return situado;
    if (erro != 0) ilegivel = nome;
    return std::string();
  };
  const std::string inteiro = destino;
  if (!lerResumo(destino, formaAtual, p.resumo)) return false;
  // An older form's target whose name begins like a digest word is the
  // whole name when the file of that name is the one the record names.
  if (p.resumo && !formaAtual) p.destino = arquivoDevido(situarDestino(inteiro, processados), std::nullopt);
  if (!p.destino.empty()) {
    p.resumo.reset();
  } else {
    const std::string situado = situarDestino(destino, processados);
    if (situado.empty()) {
      // Only into the processed folder or its Nao_Importados: any other
      // target is a damaged state, and nothing is made for it.
      linhas.push_back("Estado de processamento \"" + pastaPrograma() + kArquivoEmProcesso +
                       "\": movimentação devida para \"" + registroNoLog(destino) +
                       "\", fora da pasta dos arquivos processados e da sua Nao_Importados: registro danificado "
                       "descartado.");
      return true;
    }
    p.destino = arquivoDevido(situado, p.resumo);
  }
  if (!p.destino.empty()) {
    p.identidade = atual;  // as the cycles will meet it
    movimentosPendentes_[p.destino.substr(p.destino.rfind('/') + 1)] = p;
    movimentosGravados_ = true;
  }
  return true;
}

void TServicoVORX::RetomarInterrompido(const std::string& caminho, const std::string& nome, int32_t interrupcoes,
                                       int64_t entrega, const std::string& processados) {
  interrupcoes = interrupcoes < kMaximoInterrupcoes ? interrupcoes + 1 : kMaximoInterrupcoes;
  if (interrupcoes < kMaximoInterrupcoes) {
    gravarLog("O serviço parou durante o processamento do arquivo \"" + nomeArquivoAnsi(nome) +
              "\": será processado de novo.");
    // The count goes back to disk only when the retry starts: a service that
    // stops before it reaches the file again does not count against it.
    interrompido_ = caminho;
    interrupcoes_ = interrupcoes;
    EncerrarEmProcesso();
    return;
  }
  gravarLog("O serviço parou " + std::to_string(interrupcoes) + " vezes durante o processamento do arquivo \"" +
            nomeArquivoAnsi(nome) + "\": não importado.");
  const std::string destino = processados + kPastaNaoImportados;
  // Recorded before it is delivered, as a success is: a death before the
  // file's move has the next start give it only when it was not delivered.
  // Never read, it has no digest.
  TIdentidadeArquivo id;
  if (identidade(caminho, id)) movimentosPendentes_[nome] = {destino + nome, id, std::nullopt};
  if (entrega < 0) {
    entrega_ = tamanhoInterligacao();
    entregaAnteriores_ = aguardamDoArquivo(nome, interligacoesPendentes_);
  } else {
    entrega_ = entrega;
  }
  GravarEmProcesso(caminho, interrupcoes);
  try {
    CriarObjetosArquivo();
    IdentificarPelaPrimeiraLinha(caminho, nome);
    DarMensagemUmaVez(kTipoErro,
                      "O processamento do arquivo foi interrompido " + std::to_string(interrupcoes) +
                          " vezes: não importado.",
                      entrega, nome);
    LiberarArquivo();  // delivers
  } catch (const std::exception& e) {
    LiberarArquivo();
    gravarLog(e.what());
  }
  criarPastaDuravel(destino);
  MoverArquivo(caminho, destino, nome);
  EncerrarEmProcesso();
}

void TServicoVORX::DarMensagemUmaVez(int32_t tipo, const std::string& texto, int64_t entrega, const std::string& nome) {
  // The death may have come after the messages were delivered and before
  // the state said so: the message is not given twice.
  if (mensagemEntregue(colecao_->MontarInterligacao(TMensagemValidacao(tipo, "", 0, texto, "", 0)), entrega,
                       entregaAnteriores_,
                       interligacoesPendentes_))
    gravarLog("A mensagem " + std::string(tipo == kTipoSucesso ? "de sucesso" : "de recusa") + " do arquivo \"" +
              nomeArquivoAnsi(nome) + "\" já foi entregue: não é dada de novo.");
  else
    colecao_->AdicionaMensagem(tipo, texto, true);
}

bool TServicoVORX::GravarEmProcesso(const std::string& caminho, int32_t interrupcoes,
                                    std::vector<std::string>* comOsArquivos) {
  // Written whole beside, then renamed over the old state: a service that
  // dies leaves the old state or the new one, never half of one. The file
  // beside is the last state's, kept by EncerrarEmProcesso and written over:
  // no new file and no freed block for every import file.
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  const std::string novo = arquivo + ".novo";
  TAmbiente& host = ambiente();
  caminhoEmProcesso_ = caminho;
  interrupcoesEmProcesso_ = interrupcoes;
  // Relative to the folders: the state holds wherever the installation goes.
  const std::string dados = obterPastaDadosGerais();
  std::string texto = std::to_string(interrupcoes) + "\n" + relativoA(caminho, dados + kPastaImportar);
  const size_t cabecalho = texto.size();
  if (feita_) {
    const TIdentidadeArquivo& id = feita_->identidade;
    char marca[17];
    std::snprintf(marca, sizeof marca, "%016llx", static_cast<unsigned long long>(feita_->marca));
    const std::string reserva = caminhoReservaDiario(feita_->pasta);
    const std::string kesh = pastaKeshDaPasta(feita_->pasta);
    texto += std::string(1, '\0') + kRegistroFeito + " " + marca + " " + std::to_string(feita_->tipo) + " " +
             textoIdentidade(id.dispositivo, id.inode, id.tamanho, id.modificado) + textoResumo(feita_->resumo) +
             " " + (reserva.empty() ? std::string("-") : reserva.substr(reserva.rfind('/') + 1)) + " " +
             (kesh.empty() ? feita_->pasta : kesh);
  }
  if (entrega_ >= 0)
    texto += std::string(1, '\0') + kRegistroEntrega + " " + std::to_string(entrega_) +
             (entregaAnteriores_ > 0 ? " " + std::to_string(entregaAnteriores_) : std::string());
  for (const auto& [nome, p] : movimentosPendentes_) {
    const TIdentidadeArquivo& id = p.identidade;
    texto += std::string(1, '\0') + kRegistroMover + " " +
             textoIdentidade(id.dispositivo, id.inode, id.tamanho, id.modificado) + textoResumo(p.resumo) + " " +
             relativoA(p.destino, dados + kPastaProcessados);
  }
  // Records of this form, read back as they were written whatever the names.
  if (texto.size() > cabecalho) texto.insert(cabecalho, std::string(1, '\0') + kRegistroForma);
  // A count and a path alone are not flushed: they count the deaths of the
  // service, which keep what it wrote, and a state a power cut leaves cut
  // short reads as damaged and is ignored. What the state proves is on the
  // disk before it is relied on: a kept booking with the booking's files
  // (comOsArquivos, before its journal rests), the moves owed before the
  // file's move and before a later booking takes the kept one's journal.
  const bool duravel = feita_ || !movimentosPendentes_.empty();
  // A state that holds moves owed is replaced only by one whose bytes are on the disk.
  const bool bytesAntes = duravel && (!comOsArquivos || movimentosGravados_ || !movimentosPendentes_.empty());
  int fd = abrirTemporarioProprio(novo, O_WRONLY | O_CLOEXEC, 0640);
  std::string onde;  // the temporary, when it is what failed
  if (fd < 0) onde = temporarioRecusado(novo, errno);
  bool ok = fd >= 0 && escreverTudo(fd, texto) && host.TruncarArquivo(fd, static_cast<int64_t>(texto.size())) &&
            (!bytesAntes || host.SincronizarDados(fd));
  int erro = errno;
  if (fd >= 0) ok = host.FecharArquivo(fd) == 0 && ok;
  if (ok && !moverArquivo(novo, arquivo, true)) {
    ok = false;
    erro = errno;
  }
  if (ok && duravel && comOsArquivos) {
    if (!bytesAntes) comOsArquivos->push_back(arquivo);
    comOsArquivos->push_back(pastaPrograma());
  } else if (ok && duravel && !sincronizarPasta(pastaPrograma())) {
    ok = false;
    erro = errno;
  }
  if (!ok) {
    excluirArquivo(novo);
    gravarLog("Não foi possível gravar o estado de processamento \"" + arquivo + "\": " +
              (onde.empty() ? std::string(std::strerror(erro)) + "." : onde));
  }
  movimentosGravados_ = ok && !movimentosPendentes_.empty();
  return ok;
}

bool TServicoVORX::ComecarEmProcesso(const std::string& caminho, const std::string& nome) {
  if (GravarEmProcesso(caminho, caminho == interrompido_ ? interrupcoes_ : 0) || movimentosPendentes_.empty())
    return true;
  // What the disk holds may be all that tells a kept booking whose file is
  // still to move: a booking now would take its journal at rest.
  gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) +
            "\" fica para um próximo ciclo: o estado de processamento, que guarda "
            "movimentações devidas, não pôde ser gravado.");
  return false;
}

void TServicoVORX::EncerrarEmProcesso() {
  feita_.reset();
  entrega_ = -1;
  entregaAnteriores_ = 0;
  if (!movimentosPendentes_.empty()) {
    GravarEmProcesso(std::string(), 0);
    return;
  }
  movimentosGravados_ = false;
  // Kept under the name beside, for the next state to be written into.
  const std::string arquivo = pastaPrograma() + kArquivoEmProcesso;
  if (!moverArquivo(arquivo, arquivo + ".novo", true)) excluirArquivo(arquivo);
}

bool TServicoVORX::RegistrarEscrituracao(const std::string& caminho, const std::string& pasta, uint64_t marca,
                                         std::vector<std::string>& comOsArquivos) {
  TEscrituracaoFeita f;
  f.pasta = pasta;
  f.marca = marca;
  f.tipo = arquivo_ ? arquivo_->GetTipoMovimento() : 0;
  f.resumo = ResumoLido(caminho);
  if (caminho != caminhoEmProcesso_ || pasta.find('\0') != std::string::npos || !identidade(caminho, f.identidade))
    return true;
  feita_ = std::move(f);
  entrega_ = tamanhoInterligacao();
  entregaAnteriores_ = aguardamDoArquivo(caminho.substr(caminho.rfind('/') + 1), interligacoesPendentes_);
  // The word every installation on the company folder reads, with what a
  // program folder on the same import folder needs to move the file as booked.
  TArquivoMantido mantido;
  const std::string importar = caminho.substr(0, caminho.rfind('/') + 1);
  TIdentidadePasta pastaImportar;
  std::string relato;
  if (!identidadeDaPasta(importar, pastaImportar)) {
    relato = "Não foi possível examinar a pasta de importação \"" + importar + "\". Erro: " + textoErro(errno);
  } else {
    mantido = {pastaImportar.dispositivo, pastaImportar.inode, feita_->identidade.dispositivo, feita_->identidade.inode, feita_->identidade.tamanho,
               feita_->identidade.modificado, feita_->resumo, feita_->tipo, entrega_,
               caminho.substr(importar.size())};
  }
  if (relato.empty() && deixarEscrituracaoMantida(pasta, marca, mantido, comOsArquivos, relato) &&
      GravarEmProcesso(caminhoEmProcesso_, interrupcoesEmProcesso_, &comOsArquivos))
    return true;
  if (!relato.empty()) gravarLog(relato);
  // Not kept: after a death the next start would book the file again and
  // refuse it as booked. Undone, the file waits for a disk that takes the record.
  feita_.reset();
  entrega_ = -1;
  entregaAnteriores_ = 0;
  return false;
}

TServicoVORX::TEscrituracaoGuardada TServicoVORX::DecidirEscriturado(const std::string& caminho,
                                                                     const std::string& registro, bool formaAtual,
                                                                     TEscrituracaoFeita& f, TIdentidadeArquivo& atual,
                                                                     std::string& ilegivel, int& erro) {
  std::vector<std::string> palavras;
  std::string resto, reserva;
  const bool inteiro = palavrasRegistro(registro, kRegistroFeito, 6, palavras, resto) && palavras[0].size() == 16 &&
                       lerNumeroRegistro(palavras[0], f.marca, 16) && lerNumeroRegistro(palavras[1], f.tipo) &&
                       lerIdentidade(palavras, 2, f.identidade) && lerResumo(resto, formaAtual, f.resumo);
  const size_t espaco = inteiro ? resto.find(' ') : std::string::npos;
  if (inteiro && resto[0] == '/') {
    // The older form: the folder's path where the installation lay then,
    // placed in this one; its spare named after that path.
    f.pasta = situarPastaAntiga(resto);
    reserva = caminhoReservaDiario(resto);
    reserva = reserva.substr(reserva.rfind('/') + 1);
  } else if (inteiro && espaco != std::string::npos && espaco > 0 && espaco + 1 < resto.size()) {
    // The folder where its drive lies now (a path where no drive mapped it);
    // a drive no longer mapped leaves the spare alone to tell.
    reserva = resto.substr(0, espaco);
    const std::string pasta = resto.substr(espaco + 1);
    std::string motivo;
    if (pasta[0] == '/')
      f.pasta = pasta;
    else if (!mapearPastaKesh(pasta, f.pasta, motivo))
      f.pasta.clear();
  } else {
    return TEscrituracaoGuardada::Danificada;
  }
  if (!identidade(caminho, atual) ||
      !mesmoArquivo(f.identidade, f.resumo, caminho, atual, int64_t{TamanhoMaximoArquivoMB()} * 1024 * 1024, erro)) {
    if (erro == 0) return TEscrituracaoGuardada::ArquivoMudou;
    ilegivel = caminho;
    return TEscrituracaoGuardada::ArquivoIlegivel;
  }
  // The booking counts only when its journal rests: one that was running
  // was undone at the start, and the file is booked again.
  const TRepouso repouso = diarioRepousa(f.pasta, f.marca, reserva);
  switch (repouso.estado) {
    case TRepouso::Repousa:
      return TEscrituracaoGuardada::Mantida;
    case TRepouso::NaoRepousa:
      return TEscrituracaoGuardada::NaoMantida;
    case TRepouso::Ilegivel:
      break;
  }
  ilegivel = repouso.ilegivel;
  erro = repouso.erro;
  return TEscrituracaoGuardada::DiarioIlegivel;
}

void TServicoVORX::ConcluirEscriturado(const std::string& caminho, const std::string& nome,
                                       const TEscrituracaoFeita& f, const TIdentidadeArquivo& atual, int64_t entrega,
                                       const std::string& processados) {
  gravarLog("O serviço parou depois de escriturar o arquivo \"" + nomeArquivoAnsi(nome) +
            "\": é movido para os processados sem ser escriturado de novo.");
  try {
    CriarObjetosArquivo();
    IdentificarPelaPrimeiraLinha(caminho, nome);
    DarMensagemUmaVez(kTipoSucesso, mensagemSucesso(f.tipo), entrega, nome);
    LiberarArquivo();  // delivers
  } catch (const std::exception& e) {
    LiberarArquivo();
    gravarLog(e.what());
  }
  movimentosPendentes_[nome] = {processados + nome, atual, f.resumo};
  EncerrarEmProcesso();
  // The move owed tells this state from now on that the file is done; the
  // word, a program folder on the same import folder that never reads it,
  // until the file is moved.
  if (!MoverArquivo(caminho, processados, nome)) return;
  EncerrarEmProcesso();
  esquecerRepousoMantido(f.pasta, f.marca);
}

int32_t TServicoVORX::EscrituracaoMantidaAlheia(const std::string& caminho, const std::string& nome) {
  TDadosBase* base = dados_ ? dados_->Base() : nullptr;
  const std::string pasta = base ? base->GetPastaEmpresa() : std::string();
  if (pasta.empty()) return -1;
  // What cannot be looked at may be what tells this file was booked: never
  // taken for absent, the file waits with its line.
  auto adiar = [&](const std::string& texto) {
    gravarLog("Arquivo \"" + nomeArquivoAnsi(nome) + "\": " + texto);
    colecao_->LimparMensagens();
    colecao_->AdicionaMensagem(kTipoErro, texto, true);
    return resultado::kTabelasNaoAbertas;
  };
  int erro = 0;
  const std::vector<TPalavraMantida> palavras = palavrasMantidas(pasta, erro);
  if (erro != 0)
    return adiar("Escrituração adiada: a pasta da empresa '" + pasta +
                 "', onde fica o que diz se a escrituração de um diário em repouso foi mantida, não pode ser lida. "
                 "Erro: " + textoErro(erro) + ".");
  const std::string importar = caminho.substr(0, caminho.rfind('/') + 1);
  TIdentidadePasta pastaImportar;
  TIdentidadeArquivo atual;
  if (palavras.empty() || !identidadeDaPasta(importar, pastaImportar) || !identidade(caminho, atual)) return -1;
  const int64_t limite = int64_t{TamanhoMaximoArquivoMB()} * 1024 * 1024;
  for (const TPalavraMantida& p : palavras) {
    if (p.erro != 0)
      return adiar("Escrituração adiada: '" + p.caminho +
                   "', que diz que a escrituração de um diário em repouso foi mantida, não pode ser lido. Erro: " +
                   textoErro(p.erro) + ". " + conselhoArquivoProprio(p.erro));
    // Only a word of this import folder tells of its files.
    if (!p.arquivo || p.arquivo->pastaDispositivo != pastaImportar.dispositivo ||
        p.arquivo->pastaInode != pastaImportar.inode)
      continue;
    const TArquivoMantido& a = *p.arquivo;
    const TIdentidadeArquivo registrado{a.dispositivo, a.inode, a.tamanho, a.modificado};
    // Its inode too: only the file the other folder's state would name.
    int erroLido = 0;
    const bool esse = a.nome == nome && a.dispositivo == atual.dispositivo && a.inode == atual.inode &&
                      mesmoArquivo(registrado, a.resumo, caminho, atual, limite, erroLido);
    if (erroLido != 0)  // its bytes cannot tell: neither this file nor another
      return adiar("Escrituração adiada: o arquivo \"" + nomeArquivoAnsi(nome) +
                   "\" não pode ser lido para saber se é o que '" + p.caminho +
                   "' diz ter sido escriturado por outra instalação. Erro: " + textoErro(erroLido) + ".");
    if (!esse) {
      // Its name holds another file, or the file lies in the processed
      // folder: no state can name its mark any more (a kept booking counts
      // only for its file still waiting). Merely not there, it may come back.
      struct stat st {};
      const std::string processado = obterPastaDadosGerais() + kPastaProcessados + a.nome;
      if (a.nome == nome || (::lstat(processado.c_str(), &st) == 0 &&
                             static_cast<uint64_t>(st.st_dev) == a.dispositivo &&
                             static_cast<uint64_t>(st.st_ino) == a.inode))
        esquecerRepousoMantido(pasta, p.marca);
      continue;
    }
    // Still running: undone by the company's playback, not kept.
    if (marcaEmCurso(pasta, p.marca)) continue;
    gravarLog("O arquivo \"" + nomeArquivoAnsi(nome) + "\" já foi escriturado por outra instalação na pasta da "
              "empresa ('" + p.caminho + "'): é movido para os processados sem ser escriturado de novo.");
    colecao_->LimparMensagens();
    DarMensagemUmaVez(kTipoSucesso, mensagemSucesso(a.tipo), a.entrega, nome);
    TEscrituracaoFeita f;
    f.pasta = pasta;
    f.marca = p.marca;
    f.tipo = a.tipo;
    f.identidade = atual;
    f.resumo = ResumoLido(caminho);
    feita_ = std::move(f);  // its move owed, as for a booking of this one
    return resultado::kGravado;
  }
  return -1;
}
