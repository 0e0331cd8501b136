// The word that a kept booking is kept: VORXDIARIO.<mark>.mantida in the
// company folder, where every installation that reaches that folder looks
// (a copy of the installation with its drives mapped the same, a second
// program folder on the same data). The journal at rest under the mark tells
// it as long as it lies where the state that names the mark looks (the
// company folder, or the spare beside that state's program); the word tells
// it once another installation took that rest away, and lets a program folder
// that never reads that state move the file as booked.
//
// Its life:
//   1. Written by the booking of the mark, before its rest, with the import
//      file it was booked from (deixarEscrituracaoMantida), flushed with the
//      booking's tables. Until the rest it tells nothing: a journal of the
//      folder still running the mark (marcaEmCurso) is undone, and the word
//      goes first (3).
//   2. Written empty by a playback that takes a rest of the mark out of the
//      folder (deixarRepousoMantido) when no word of it is there: a rest of an
//      earlier release, whose booking left none of (1) and whose state may
//      still name it. Only in the service (which reads the earlier release's
//      words), flushed before the move; removed again when the move fails
//      (the company folder on another file system), so that nothing is left
//      for a rest that did not leave. Not for a rest this process's own state
//      knows (repousoFicouNaPasta). While something else stands at its name
//      the rest stays where it is.
//   Read:
//      - by the start that finds the state naming the mark (diarioRepousa,
//        repousoMantido): the booking was kept, its file is moved, not booked
//        again. An older release's word in DADOSGERAIS/ is read as well;
//      - by a cycle about to book a file of the company (palavrasMantidas):
//        a word naming that very file (the same import folder; the file's
//        device, inode, size and time, and its digest) has it moved as
//        booked, its success given once from the message file's size the
//        word records, unless a journal of the folder may still run the mark.
//      Something at its name that is not a regular file is never opened nor
//      written through: the booking that would write it, or the decision
//      that reads it, waits with its line.
//   3. Removed: by whoever moved its file (the state that named the mark, or
//      the cycle above), once the file is moved: from then on no state can
//      name it (a kept booking counts only for its file still waiting); by a
//      cycle of its import folder that finds its name holding another file,
//      or the file in the processed folder (its move resumed by a state that
//      no longer names the mark); by the playback that undoes the mark's
//      running journal, before the undo, the removal flushed
//      (esquecerEscrituracaoDesfeita). A word merely missing its file stays:
//      the file may come back.
//
// The word's bytes (the service's own): empty, or
//   "VORXMANTIDA 1\n"
//   "<folder device> <folder inode> <device> <inode> <size> <modified> s<digest> <kind> <size of INTERLIG.PD> <name>\n"
// the folder the import folder, the rest the file's (the digest of the bytes
// it was booked from, 16 lowercase hex digits; "s-": none). One that reads
// otherwise tells the mark alone.
#include "DiarioMantido1.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioInterno1.h"

using namespace diario_interno;

namespace {

constexpr const char* kSufixo = ".mantida";
constexpr const char* kAssinatura = "VORXMANTIDA 1\n";

TPastaMantidos pastaAntiga = nullptr;

std::string nomeDaMarca(uint64_t marca) {
  char texto[17];
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(marca));
  return std::string(TDiario::kPrefixoReserva) + texto + kSufixo;
}

// Where an older release left the word; empty where no folder is set.
std::string caminhoAntigo(uint64_t marca) {
  const std::string pasta = pastaAntiga ? pastaAntiga() : std::string();
  return pasta.empty() ? pasta : pasta + nomeDaMarca(marca);
}

// The marks of the bookings this process put to rest whose rest stayed in
// the folder (its move failed): its own state tells what they need.
struct TDeixados {
  std::mutex trava;
  std::vector<uint64_t> marcas;
};

TDeixados& deixados() {
  static TDeixados d;
  return d;
}

std::string semEscrever(const std::string& caminho, const char* acao, int erro) {
  return std::string("Não foi possível ") + acao + " '" + caminho +
         "', que diz que a escrituração de um diário em repouso foi mantida. Erro: " + textoErro(erro) + ". " +
         conselhoArquivoProprio(erro);
}

// What stands at the name: 0 a regular file, ENOENT nothing, else why it is no word.
int olhar(const std::string& caminho) {
  struct stat st {};
  if (::lstat(caminho.c_str(), &st) != 0) return errno;
  return S_ISREG(st.st_mode) ? 0 : kErroNaoRegular;
}

template <class T>
bool lerNumero(const std::string& texto, size_t& p, T& valor) {
  const size_t fim = texto.find(' ', p);
  if (fim == std::string::npos) return false;
  const auto [ptr, ec] = std::from_chars(texto.data() + p, texto.data() + fim, valor);
  if (ec != std::errc() || ptr != texto.data() + fim) return false;
  p = fim + 1;
  return true;
}

std::optional<TArquivoMantido> lerArquivoMantido(const std::string& bytes) {
  const std::string inicio = kAssinatura;
  if (bytes.compare(0, inicio.size(), inicio) != 0 || bytes.back() != '\n') return std::nullopt;
  const std::string linha = bytes.substr(inicio.size(), bytes.size() - inicio.size() - 1);
  TArquivoMantido a;
  size_t p = 0;
  if (!lerNumero(linha, p, a.pastaDispositivo) || !lerNumero(linha, p, a.pastaInode) ||
      !lerNumero(linha, p, a.dispositivo) || !lerNumero(linha, p, a.inode) || !lerNumero(linha, p, a.tamanho) ||
      !lerNumero(linha, p, a.modificado))
    return std::nullopt;
  if (linha.compare(p, 3, "s- ") == 0) {
    p += 3;
  } else {
    uint64_t resumo = 0;
    const size_t fim = p + 17;
    if (linha.size() <= fim || linha[p] != 's' || linha[fim] != ' ') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(linha.data() + p + 1, linha.data() + fim, resumo, 16);
    if (ec != std::errc() || ptr != linha.data() + fim) return std::nullopt;
    a.resumo = resumo;
    p = fim + 1;
  }
  if (!lerNumero(linha, p, a.tipo) || !lerNumero(linha, p, a.entrega)) return std::nullopt;
  a.nome = linha.substr(p);
  if (a.nome.empty() || a.nome.find('/') != std::string::npos || a.nome.find('\n') != std::string::npos)
    return std::nullopt;
  return a;
}

// The word's bytes, read without ever waiting at the open; false with errno.
bool lerPalavra(const std::string& caminho, std::string& bytes) {
  TAmbiente& host = ambiente();
  const int fd = abrirProprio(caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  constexpr size_t kMaximo = 8192;
  bytes.assign(kMaximo, '\0');
  size_t lidos = 0;
  const bool lido = lerAteOFim(host, fd, bytes.data(), kMaximo, 0, lidos);
  const int erro = errno;
  host.FecharArquivo(fd);
  if (!lido) {
    errno = erro;
    return false;
  }
  bytes.resize(lidos);
  return true;
}

}  // namespace

std::string caminhoRepousoMantido(const std::string& pasta, uint64_t marca) {
  return pasta.empty() ? pasta : pasta + nomeDaMarca(marca);
}

bool deixarEscrituracaoMantida(const std::string& pasta, uint64_t marca, const TArquivoMantido& a,
                               std::vector<std::string>& comOsArquivos, std::string& relato) {
  const std::string caminho = caminhoRepousoMantido(pasta, marca);
  char resumo[19] = "s-";
  if (a.resumo) std::snprintf(resumo, sizeof resumo, "s%016llx", static_cast<unsigned long long>(*a.resumo));
  const std::string texto = std::string(kAssinatura) + std::to_string(a.pastaDispositivo) + " " +
                            std::to_string(a.pastaInode) + " " + std::to_string(a.dispositivo) + " " +
                            std::to_string(a.inode) + " " + std::to_string(a.tamanho) + " " +
                            std::to_string(a.modificado) + " " + resumo + " " + std::to_string(a.tipo) + " " +
                            std::to_string(a.entrega) + " " + a.nome + "\n";
  // The mark is drawn for this booking: anything at its name is another's.
  const int fd = abrirProprio(caminho, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
  if (fd < 0) {
    relato = semEscrever(caminho, "criar", errno == EEXIST && olhar(caminho) != 0 ? kErroNaoRegular : errno);
    return false;
  }
  const bool escrito = escreverTudo(fd, texto);
  const int erro = errno;
  ambiente().FecharArquivo(fd);
  if (!escrito) {
    ambiente().RemoverArquivo(caminho);
    relato = semEscrever(caminho, "gravar", erro);
    return false;
  }
  comOsArquivos.push_back(caminho);
  comOsArquivos.push_back(pasta);
  return true;
}

void repousoFicouNaPasta(uint64_t marca) {
  TDeixados& d = deixados();
  std::lock_guard<std::mutex> l(d.trava);
  d.marcas.push_back(marca);
}

void definirPastaRepousosMantidos(TPastaMantidos pasta) { pastaAntiga = pasta; }

bool deixarRepousoMantido(const std::string& pasta, uint64_t marca, bool& deixada, std::string& relato) {
  deixada = false;
  if (marca == 0) return true;  // no booking kept under it
  bool propria = false;
  {
    TDeixados& d = deixados();
    std::lock_guard<std::mutex> l(d.trava);
    propria = std::erase(d.marcas, marca) > 0;
  }
  const std::string caminho = caminhoRepousoMantido(pasta, marca);
  if (caminho.empty()) return true;
  // The booking's own word, or an earlier playback's; anything else at its
  // name tells nothing, and the rest stays.
  const int visto = olhar(caminho);
  if (visto == 0 || (visto == ENOENT && propria)) return true;
  if (visto != ENOENT) {
    relato = semEscrever(caminho, "criar", visto);
    return false;
  }
  // Where no older release can have named the mark (no service reads its words), none.
  if (!pastaAntiga) return true;
  const int fd = abrirProprio(caminho, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
  if (fd < 0) {
    const int erro = errno == EEXIST ? (olhar(caminho) == 0 ? 0 : kErroNaoRegular) : errno;
    if (erro == 0) return true;
    relato = semEscrever(caminho, "criar", erro);
    return false;
  }
  ambiente().FecharArquivo(fd);
  deixada = true;
  // On the disk before the rest is taken.
  if (sincronizarPasta(pasta)) return true;
  relato = semEscrever(caminho, "gravar", errno);
  return false;
}

TMantida repousoMantido(const std::string& pasta, uint64_t marca, std::string& ilegivel, int& erro) {
  for (const std::string& caminho : {caminhoRepousoMantido(pasta, marca), caminhoAntigo(marca)}) {
    if (caminho.empty()) continue;
    const int visto = olhar(caminho);
    if (visto == 0) return TMantida::Presente;
    if (visto == ENOENT || visto == ENOTDIR) continue;
    ilegivel = caminho;
    erro = visto;
    return TMantida::Ilegivel;
  }
  return TMantida::Ausente;
}

std::vector<TPalavraMantida> palavrasMantidas(const std::string& pasta, int& erro) {
  std::vector<TPalavraMantida> palavras;
  erro = 0;
  const std::string padrao = std::string(TDiario::kPrefixoReserva) + "*" + kSufixo;
  auto marcaDoNome = [&](const std::string& nome, uint64_t& marca) {
    const size_t prefixo = std::string(TDiario::kPrefixoReserva).size();
    if (nome.size() != prefixo + 16 + std::string(kSufixo).size()) return false;
    const auto [ptr, ec] = std::from_chars(nome.data() + prefixo, nome.data() + prefixo + 16, marca, 16);
    return ec == std::errc() && ptr == nome.data() + prefixo + 16 && nome == nomeDaMarca(marca);
  };
  errno = 0;
  const std::vector<std::string> nomes = listarArquivos(pasta, padrao, false);
  erro = errno;  // the listing's, before the reads of the words
  for (const std::string& nome : nomes) {
    TPalavraMantida p;
    if (!marcaDoNome(nome, p.marca)) continue;
    p.caminho = pasta + nome;
    std::string bytes;
    if (!lerPalavra(p.caminho, bytes)) {
      if (errno == ENOENT) continue;  // gone since the listing
      p.erro = errno;
    } else {
      p.arquivo = lerArquivoMantido(bytes);
    }
    palavras.push_back(std::move(p));
  }
  for (const std::string& nome : listarNaoRegulares(pasta, padrao)) {
    TPalavraMantida p;
    if (!marcaDoNome(nome, p.marca)) continue;
    p.caminho = pasta + nome;
    if (std::any_of(palavras.begin(), palavras.end(), [&](const TPalavraMantida& q) { return q.caminho == p.caminho; }))
      continue;
    p.erro = kErroNaoRegular;
    palavras.push_back(std::move(p));
  }
  return palavras;
}

bool marcaEmCurso(const std::string& pasta, uint64_t marca) {
  for (const std::string& caminho : {pasta + TDiario::kNomeArquivo, caminhoReservaDiario(pasta)}) {
    std::string cabeca, relato;
    if (caminho.empty() ||
        lerDiario(caminho, cabeca, relato, kInicioEntradas, nullptr, nullptr) != TRecuperacao::Recuperado)
      continue;
    const TLeituraDiario l = lerEstadoDiario(cabeca);
    if (l.estado == TEstadoDiario::Ilegivel || (l.estado == TEstadoDiario::Executando && l.cabecalho.marca == marca))
      return true;
  }
  return false;
}

void esquecerRepousoMantido(const std::string& pasta, uint64_t marca) {
  // Only a word: whatever else stands at its name is left to the operator, named by its readers.
  for (const std::string& caminho : {caminhoRepousoMantido(pasta, marca), caminhoAntigo(marca)})
    if (!caminho.empty() && olhar(caminho) == 0) ambiente().RemoverArquivo(caminho);
}

bool esquecerEscrituracaoDesfeita(const std::string& pasta, uint64_t marca, std::string& relato) {
  const std::string caminho = caminhoRepousoMantido(pasta, marca);
  if (caminho.empty() || marca == 0 || olhar(caminho) != 0) return true;
  // Back after a power cut, it would tell that the undone booking was kept.
  if (ambiente().RemoverArquivo(caminho) && sincronizarPasta(pasta)) return true;
  relato = semEscrever(caminho, "remover", errno);
  return false;
}

void esquecerRepousoDeixado(const std::string& pasta, uint64_t marca) {
  const std::string caminho = caminhoRepousoMantido(pasta, marca);
  if (!caminho.empty() && olhar(caminho) == 0) ambiente().RemoverArquivo(caminho);
}
