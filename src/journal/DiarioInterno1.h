// What the journal's two halves share (Diario1.cpp writes and reads the
// journal, DiarioDesfazer1.cpp decides what its playback does with each file):
// the paths a journal may touch, the pieces a range is judged by. The bytes
// themselves are DiarioFormato1.h's.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioFormato1.h"

namespace diario_interno {

using namespace diario_formato;

// An 'F' of a file whose end is no longer followed (removed, or moved over).
constexpr int64_t kFimSemLimite = std::numeric_limits<int64_t>::max();
// The pieces a changed range is judged by on playback end at every multiple of this.
constexpr int64_t kPaginaPeca = 4096;
// No file a booking journals is this long, nor is any offset in it this far.
constexpr int64_t kLimiteArquivo = int64_t{1} << 40;

// A path the journal may touch: inside the folder, no way out of it.
inline bool dentroDaPasta(const std::string& caminho, const std::string& pasta) {
  return caminho.size() > pasta.size() && caminho.compare(0, pasta.size(), pasta) == 0 &&
         caminho.find("/../") == std::string::npos && caminho.find('\0') == std::string::npos;
}

// The folder's parent (the base folder of the companies), ending in '/'; empty
// when the folder has none.
inline std::string pastaAcima(const std::string& pasta) {
  if (pasta.size() < 2) return std::string();
  const size_t barra = pasta.rfind('/', pasta.size() - 2);
  return barra == std::string::npos ? std::string() : pasta.substr(0, barra + 1);
}

// A file right in the folder's parent (a shared table), not in a folder there.
inline bool naPastaAcima(const std::string& caminho, const std::string& pasta) {
  const std::string acima = pastaAcima(pasta);
  return !acima.empty() && dentroDaPasta(caminho, acima) && caminho.find('/', acima.size()) == std::string::npos &&
         caminho.compare(acima.size(), 2, "..") != 0;
}


// Where the line of a journal that stays starts telling what the operator can do.
constexpr const char* kConselho = " Para prosseguir, ";

// What the operator can do about an error that kept a file from its old
// bytes when the error is one the operator (or time) cures: the next playback
// then undoes the booking by itself, so neither restoring the folder (which
// loses the bookings since its copy) nor retiring the journal (which keeps
// the booking half made) is wanted. Empty for any other error: a disk that
// fails or a damaged file.
inline std::string conselhoCorrigivel(int erro) {
  std::string corrigir;
  switch (erro) {
    case EROFS:
      corrigir = "torne gravável o sistema de arquivos da pasta da empresa, montado somente para leitura";
      break;
    case EACCES:
    case EPERM:
      corrigir = "dê ao serviço permissão de gravar nos arquivos da pasta da empresa";
      break;
    case ENOSPC:
    case EDQUOT:
      corrigir = "libere espaço no disco da pasta da empresa (ou na cota do serviço)";
      break;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
      corrigir = "libere memória e arquivos abertos no servidor";
      break;
    case kErroNaoRegular:
      // A link put at a file's name after the booking: its target is never written.
      corrigir = "ponha o próprio arquivo no lugar da ligação simbólica, do FIFO ou da pasta que está em seu nome";
      break;
    default:
      return std::string();
  }
  return kConselho + corrigir +
         ": o serviço tenta de novo a cada ciclo e desfaz a escrituração interrompida sozinho, sem que seja "
         "preciso restaurar a pasta ou retirar o diário.";
}

// What the operator can do about a journal that exists but cannot be read
// (a run as root left it to root): it may hold a booking, so what it decides
// waits for it.
inline std::string conselhoAcesso(int erro) {
  return erro == EACCES || erro == EPERM ? " Dê ao usuário do serviço acesso ao arquivo." : "";
}
inline std::string conselhoIlegivel(int erro) {
  return conselhoAcesso(erro) +
         " As escriturações da pasta da empresa esperam até que ele possa ser lido; ele não é apagado nem "
         "substituído.";
}

// The one of `pastas` that is the folder of that identity, whatever path
// reaches it; empty when none is (or none can be looked at).
inline std::string pastaDeIdentidade(const TIdentidadePasta& identidade, const std::vector<std::string>& pastas) {
  for (const std::string& p : pastas) {
    TIdentidadePasta agora;
    if (!p.empty() && identidadeDaPasta(p, agora) && agora == identidade) return p;
  }
  return std::string();
}

// The folders named in a line, each quoted.
inline std::string listaDePastas(const std::vector<std::string>& pastas) {
  std::string texto;
  for (const std::string& p : pastas) texto += (texto.empty() ? "'" : ", '") + p + "'";
  return texto;
}

// Whether the folder is the one the journal of the header was written in, by
// what it is (version 10 on); the header of an earlier version proves nothing.
inline bool pastaComprovada(const TCabecalho& cabecalho, const std::string& pasta) {
  TIdentidadePasta agora;
  return cabecalho.comIdentidade && identidadeDaPasta(pasta, agora) && agora == cabecalho.identidade;
}

// The line of a running spare that no folder is proven to be: it stays, and
// the folders it could be (`podeSer`, named in the line) wait for it.
inline std::string relatoNaoReconhecida(const std::string& reserva, const std::string& nomeada,
                                        const std::vector<std::string>& podeSer) {
  return "Diário '" + reserva + "' não desfeito: a pasta '" + nomeada +
         "' que ele nomeia não pôde ser reconhecida entre as pastas das empresas desta instalação que ela pode ser (" +
         listaDePastas(podeSer) + "), cujas escriturações esperam por ele: ele só é desfeito na pasta em que foi escrito, e nenhuma "
         "delas é comprovadamente essa pasta (uma cópia, uma cópia de segurança restaurada ou os dados de outra "
         "instalação não são)." +
         kConselho +
         "devolva a pasta da empresa ao lugar que ele nomeia, ou mapeie nele a sua unidade em Instalacao.ini: o "
         "próximo início desfaz nela a escrituração interrompida. Se uma daquelas pastas for uma cópia da pasta da "
         "empresa feita depois da escrituração interrompida (ou a mesma, levada a outro sistema de arquivos), mova o "
         "diário para dentro dela com o nome " +
         std::string(TDiario::kNomeArquivo) +
         ": o próximo início o desfaz nela; senão, retire o diário. Ele não é apagado: sem ele, a escrituração "
         "ficaria nas tabelas como foi interrompida.";
}

// The line of a journal that cannot be read, with what waits for it; the
// line may already end its sentence (the advice of a FIFO or a link).
inline std::string relatoIlegivel(const std::string& relato, int erro) {
  return relato + (relato.ends_with('.') ? "" : ".") + conselhoIlegivel(erro);
}

// The line of a journal that is not played back and stays: why, and what the
// operator can do, since the company's files wait for it. `erro`: what kept
// its files from their old bytes (conselhoCorrigivel), 0 for anything else.
// The advice holds no quote nor slash: a message cut to its room
// (cortarMensagem) gives way in the paths and keeps it whole.
inline std::string naoDesfeito(const std::string& caminho, const std::string& motivo, int erro = 0) {
  std::string conselho = conselhoCorrigivel(erro);
  if (conselho.empty())
    conselho = std::string(kConselho) +
               "restaure a pasta da empresa, sem o diário, da última cópia de segurança anterior à escrituração "
               "interrompida (de uma mais antiga, perdem-se as escriturações posteriores, cujos arquivos não voltam a "
               "ser processados), ou retire o diário: a escrituração fica nas tabelas como foi interrompida, e o "
               "arquivo de um documento é recusado (resultado 11); o de um bloco é escriturado de novo.";
  return "Diário '" + caminho + "' não desfeito: " + motivo + conselho;
}

// The pieces [de, ate) of the range [inicio, fim), each judged on its own on
// playback: cut at every page (a write torn by a death or a power cut leaves
// each page old or new) and, in a file of records of `unidade` bytes, at the
// start of every record (so that each piece belongs to one record).
template <typename F>
void pecasDe(int64_t inicio, int64_t fim, int64_t unidade, F&& f) {
  for (int64_t de = inicio; de < fim;) {
    int64_t ate = (de / kPaginaPeca + 1) * kPaginaPeca;
    if (unidade > 0) ate = std::min(ate, (de / unidade + 1) * unidade);
    ate = std::min(ate, fim);
    f(de, ate);
    de = ate;
  }
}

// How many pieces pecasDe cuts [inicio, fim) into (0 <= inicio <= fim, unidade
// at most a record's), counted without walking them: one more than the cuts,
// the multiples of the page and of the record size inside the range.
inline int64_t contarPecas(int64_t inicio, int64_t fim, int64_t unidade) {
  if (fim <= inicio) return 0;
  // Multiples of m in (inicio, fim).
  auto multiplos = [&](int64_t m) { return (fim - 1) / m - inicio / m; };
  int64_t cortes = multiplos(kPaginaPeca);
  if (unidade > 0) cortes += multiplos(unidade) - multiplos(std::lcm(kPaginaPeca, unidade));
  return cortes + 1;
}

// Where the file an entry names lies for a journal found in `pasta`: the
// path relative to the journal's folder (version 5) placed there, an absolute
// one of the folder in the header (or its parent) moved with it; empty when
// it cannot be placed inside the folder or right in its parent.
std::string situarEntrada(const TCabecalho& cabecalho, const std::string& nome, const std::string& pasta);

// The rebuilder set by definirRefazedor; nullptr when none.
TRefazedor refazedorDefinido();
// Its checker; nullptr when none.
TConferidorRefazer conferidorDefinido();
// The marker set by definirMarcadorExcluidos; nullptr when none.
TMarcadorExcluidos marcadorDefinido();

// The journal's first `limite` bytes (Recuperado), SemDiario when there is
// none, Falhou with `relato` (and `erro`, its errno, when given) when it cannot
// be read. With `travado` the journal is held (shared) with its descriptor
// left there for the caller to close: no booking can start in it while it is
// played back.
TRecuperacao lerDiario(const std::string& caminho, std::string& conteudo, std::string& relato, size_t limite,
                       int* travado = nullptr, int* erro = nullptr);

// Plays back the journal's entries of files in the folder (and of the shared
// tables in its parent), then removes it. retidos: the booking's own process,
// its files held all along.
TRecuperacao desfazerDiario(const std::string& caminho, const std::string& conteudo, const std::string& pasta,
                            std::string& relato, std::vector<std::string>* mantidos, bool retidos);

}  // namespace diario_interno
