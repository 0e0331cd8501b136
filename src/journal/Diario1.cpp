#include "Diario1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <limits>
#include <span>
#include <random>
#include <string_view>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "DiarioInterno1.h"
#include "DiarioRetido1.h"
#include "Numeros1.h"

using namespace diario_interno;

namespace {

TDiario* ativo = nullptr;
TAvisoRepouso avisoRepouso;
// Plain pointers: set before any dynamic initialisation could look at them.
TRefazedor refazedor = nullptr;
TConferidorRefazer conferidor = nullptr;
TMarcadorExcluidos marcador = nullptr;

}  // namespace

namespace diario_interno {

TRefazedor refazedorDefinido() { return refazedor; }

TConferidorRefazer conferidorDefinido() { return conferidor; }

TMarcadorExcluidos marcadorDefinido() { return marcador; }

std::string situarEntrada(const TCabecalho& cabecalho, const std::string& nome, const std::string& pasta) {
  if (cabecalho.relativos) return situarNoDiario(nome, pasta);
  // An absolute path of the earlier formats: of the folder the header names,
  // wherever that folder is now.
  const std::string& origem = cabecalho.comPasta ? cabecalho.pasta : pasta;
  if (!diarioPodeTocar(nome, origem)) return std::string();
  return origem == pasta ? nome : situarNoDiario(nomeNoDiario(nome, origem), pasta);
}

}  // namespace diario_interno

namespace {

// A booking's mark: random (a child of fork draws its own), never the file's last one.
uint64_t novaMarca(uint64_t anterior) {
  static std::mutex trava;
  static std::mt19937_64 gerador;
  static pid_t dono = 0;
  std::lock_guard<std::mutex> l(trava);
  if (dono != ::getpid()) {
    dono = ::getpid();
    std::random_device r;
    std::seed_seq semente{r(), r(), r(), static_cast<unsigned>(dono),
                          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    gerador.seed(semente);
  }
  uint64_t m;
  do m = gerador(); while (m == anterior || m == 0);
  return m;
}

}  // namespace

TDiario* diarioAtivo() { return ativo; }

void definirAvisoRepouso(TAvisoRepouso aviso) { avisoRepouso = std::move(aviso); }

void definirRefazedor(TRefazedor r, TConferidorRefazer c) {
  refazedor = r;
  conferidor = c;
}

void definirMarcadorExcluidos(TMarcadorExcluidos m) { marcador = m; }

bool diarioPodeTocar(const std::string& caminho, const std::string& pasta) {
  return dentroDaPasta(caminho, pasta) || naPastaAcima(caminho, pasta);
}

std::string nomeNoDiario(const std::string& caminho, const std::string& pasta) {
  if (dentroDaPasta(caminho, pasta)) return caminho.substr(pasta.size());
  if (naPastaAcima(caminho, pasta)) return "../" + caminho.substr(pastaAcima(pasta).size());
  return caminho;  // not one it may touch: its playback cannot place it
}

std::string situarNoDiario(const std::string& nome, const std::string& pasta) {
  if (nome.empty() || nome[0] == '/') return std::string();
  if (nome.compare(0, 3, "../") == 0) {
    const std::string acima = pastaAcima(pasta);
    return !acima.empty() && naPastaAcima(acima + nome.substr(3), pasta) ? acima + nome.substr(3) : std::string();
  }
  return nome.compare(0, 2, "./") != 0 && dentroDaPasta(pasta + nome, pasta) ? pasta + nome : std::string();
}

TDiario::TDiario(std::string pasta, bool sincronizar)
    : pasta_(std::move(pasta)),
      caminhoDiario_(pasta_ + kNomeArquivo),
      sincronizar_(sincronizar),
      pastaLimpa_(pasta_.find("/../") == std::string::npos && pasta_.find('\0') == std::string::npos),
      ultimo_(arquivos_.end()) {}

TDiario::~TDiario() {
  if (fd_ >= 0) Desfazer();
  if (ativo == this) ativo = nullptr;
  SoltarRetidos();
}

std::string caminhoReservaDiario(const std::string& pasta) {
  const std::string executavel = ambiente().CaminhoExecutavel();
  const size_t barra = executavel.rfind('/');
  if (barra == std::string::npos || barra == 0) return std::string();
  // One per company folder: a journal never moves from one folder to another,
  // so a move that a power cut undid leaves it where its folder's playback looks.
  const uint64_t h = resumoBytes(pasta);
  char marca[17];
  std::snprintf(marca, sizeof marca, "%016llx", static_cast<unsigned long long>(h));
  return executavel.substr(0, barra + 1) + TDiario::kPrefixoReserva + marca + ".livre";
}

namespace {

// What an open journal holds from its start (its header and note); `lidos`
// tells how many bytes were read (-1: the read failed).
TLeituraDiario estadoNoInicio(TAmbiente& host, int fd, int64_t& lidos) {
  std::string cabeca(kInicioEntradas, '\0');
  size_t n = 0;
  if (!lerAteOFim(host, fd, cabeca.data(), cabeca.size(), 0, n)) {
    lidos = -1;
    return TLeituraDiario{};
  }
  lidos = static_cast<int64_t>(n);
  cabeca.resize(n);
  return lerEstadoDiario(cabeca);
}

}  // namespace

bool TDiario::Iniciar() {
  // The journal file, held, with what lies on the disk where the header goes;
  // then the order of writes of DiarioFormato1.h, its steps 1 and 2.
  TInicio inicio;
  if (!TomarReserva(inicio) || !AbrirDiarioProprio(inicio) || !Reservar(inicio) || !CortarAntigo(inicio))
    return false;
  const std::string cabecalho = NovoCabecalho(inicio);
  if (cabecalho.empty())
    return Recusar("Não foi possível criar o diário '" + caminhoDiario_ + "': o caminho da pasta é longo demais.");
  if (!PrepararRepouso(inicio) || !GravarCabecalho(inicio, cabecalho)) return false;
  ativo_ = true;
  ativo = this;
  return true;
}

bool TDiario::Recusar(std::string texto) {
  erro_ = std::move(texto);
  ambiente().FecharArquivo(fd_);
  fd_ = -1;
  return false;
}

bool TDiario::NaoGravado() {
  TAmbiente& host = ambiente();
  erro_ = "Não foi possível gravar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno);
  host.FecharArquivo(fd_);
  fd_ = -1;
  host.RemoverArquivo(caminhoDiario_);
  return false;
}

std::string TDiario::NaoReservado() const {
  return "Não foi possível reservar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno);
}

bool TDiario::TomarReserva(TInicio& inicio) {
  // The file put to rest by the last booking is taken again when there is one:
  // a new file and a removal per booking cost more than the booking's writes
  // on some file systems. Its old entries stay past the new ones, which their
  // sums, made from another mark, end.
  TAmbiente& host = ambiente();
  caminhoReserva_ = caminhoReservaDiario(pasta_);
  if (caminhoReserva_.empty() || !host.RenomearArquivo(caminhoReserva_, caminhoDiario_, false)) return true;
  fd_ = abrirProprio(caminhoDiario_, O_RDWR | O_CLOEXEC);
  int64_t lidos = -1;
  const TLeituraDiario repouso = fd_ >= 0 ? estadoNoInicio(host, fd_, lidos) : TLeituraDiario{};
  // At rest under this folder's spare name: its own, also when its header
  // names where the folder was before the installation moved. One of an
  // earlier version is taken as a new file: what it holds is cut away first.
  if (repouso.estado == TEstadoDiario::Repouso) {
    inicio.anterior = repouso.marca;
    inicio.repousoAtual = repouso.notaAtual;
    inicio.cortar = !repouso.notaAtual;
    return true;
  }
  // Not this folder's journal at rest: a running one that a power cut left
  // under the spare's name, kept for the playback.
  if (fd_ >= 0) host.FecharArquivo(fd_);
  fd_ = -1;
  if (host.RenomearArquivo(caminhoDiario_, caminhoReserva_, false)) return true;
  erro_ = "Não foi possível criar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno);
  return false;
}

bool TDiario::AbrirDiarioProprio(TInicio& inicio) {
  if (fd_ < 0) {
    // Not cut before it is held: a process of another installation on the
    // same folder may have started its booking's journal since the playback
    // looked.
    inicio.proprio = true;
    fd_ = abrirProprio(caminhoDiario_, O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    // A name of its own, which a power cut takes unless its folder is flushed
    // before the first change (the spare's move needs none: its playback looks
    // under both names).
    pastaPendente_ = true;
  }
  if (fd_ >= 0) return true;
  erro_ = "Não foi possível criar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno);
  return false;
}

bool TDiario::Reservar(TInicio& inicio) {
  // Held while the booking runs: no other process plays back what is still being written.
  if (!travarPosse(fd_)) return Recusar(NaoReservado());
  // Held, but maybe no longer under the name: another process's playback may
  // have removed it between the open and the hold. The folder it lies in is
  // what the header tells (a spare is played back only there).
  struct stat aberto {}, nome {};
  if (::fstat(fd_, &aberto) != 0 || ::stat(caminhoDiario_.c_str(), &nome) != 0 || aberto.st_dev != nome.st_dev ||
      aberto.st_ino != nome.st_ino)
    return Recusar("O diário '" + caminhoDiario_ +
                   "' foi removido ou trocado por outro processo antes de ser reservado.");
  if (!identidadeDaPasta(pasta_, inicio.identidade)) return Recusar(NaoReservado());
  if (!inicio.proprio) return true;
  // Held now. One that holds anything but a journal at rest is a booking that
  // started after the playback and whose process ended: the next playback
  // undoes it. One at rest is cut away, as an earlier version's spare.
  int64_t lidos = 0;
  const TLeituraDiario lido = estadoNoInicio(ambiente(), fd_, lidos);
  if (lidos < 0) return Recusar(NaoReservado());
  const bool repousa = lido.estado == TEstadoDiario::Repouso;
  if (lidos > 0 && !repousa)
    return Recusar("O diário '" + caminhoDiario_ + "' guarda uma escrituração que ainda não foi desfeita.");
  if (repousa) inicio.anterior = lido.marca;
  inicio.cortar = lidos > 0;
  return true;
}

bool TDiario::CortarAntigo(const TInicio& inicio) {
  // Step 1, a rest taken as a new file: its old bytes off the disk before its
  // note is written over them (under their header a note torn or zeroed would
  // play the kept booking's entries back, and the note of another version
  // would read as damage).
  TAmbiente& host = ambiente();
  if (inicio.cortar && (!host.TruncarArquivo(fd_, 0) || (sincronizar_ && !host.SincronizarDados(fd_))))
    return Recusar(NaoReservado());
  return true;
}

bool TDiario::PrepararRepouso(const TInicio& inicio) {
  // Step 1, a new file (or one so cut): the note 'R' of the rest it goes over
  // on the disk first, the file at least as long as the note's block, so that
  // a header torn before its first flush reads as that rest. One flush more,
  // once per journal file. A spare at rest of this version already lies so.
  fimEntradas_ = static_cast<int64_t>(kInicioEntradas);
  cabecalhoNoDisco_ = false;
  if (inicio.repousoAtual) return true;
  TAmbiente& host = ambiente();
  // Its blocks taken at once and its size set: a flush then writes the
  // entries' bytes alone, not the file's new size and blocks each time.
  // Zeros end the entries as a torn one does. Without the room it grows as written.
  host.ReservarArquivo(fd_, kReserva);
  const std::string nota = textoNotaRepouso(inicio.anterior);
  struct stat tamanho {};
  if (!escreverTudoEm(host, fd_, nota.data(), nota.size(), static_cast<int64_t>(kPosicaoNota)) ||
      ::fstat(fd_, &tamanho) != 0 ||
      (tamanho.st_size < static_cast<off_t>(kInicioEntradas) &&
       !host.TruncarArquivo(fd_, static_cast<int64_t>(kInicioEntradas))) ||
      (sincronizar_ && !host.SincronizarDados(fd_)))
    return NaoGravado();
  return true;
}

std::string TDiario::NovoCabecalho(const TInicio& inicio) {
  marca_ = novaMarca(inicio.anterior);
  semente_ = sementeDaMarca(marca_);
  return textoCabecalho(marca_, inicio.anterior, pasta_, ambiente().IdentificadorInicializacao(), inicio.identidade);
}

bool TDiario::GravarCabecalho(const TInicio& inicio, const std::string& cabecalho) {
  // Step 2: the header alone in its block, naming the rest's mark (over any
  // other note, or over a shorter file, it is damage), not flushed of its
  // own: the first entry's flush takes it, before any change is made. Until
  // then the note stays the rest's, and a header that a death or a cut tore
  // reads as a rest, never as the last booking's journal. At the file's
  // start, where its open left it (the reads and the note's write do not move it).
  TAmbiente& host = ambiente();
  if (!escreverTudoEm(host, fd_, cabecalho.data(), cabecalho.size(), -1)) return NaoGravado();
  if (inicio.repousoAtual) host.ReservarArquivo(fd_, kReserva);
  return true;
}

bool TDiario::Cobre(const std::string& caminho) const {
  if (!ativo_) return false;
  // Mostly the path of the call before: a file's writes come in runs.
  if (!coberto_.empty() && caminho == coberto_) return true;
  if (caminho == caminhoDiario_ || !pastaLimpa_) return false;
  if (caminho.size() <= pasta_.size() || caminho.compare(0, pasta_.size(), pasta_) != 0) {
    for (const std::string& p : cobertos_)
      if (caminho.size() > p.size() && caminho.compare(0, p.size(), p) == 0 && naPastaAcima(caminho, pasta_)) {
        coberto_ = caminho;
        return true;
      }
    return false;
  }
  // As dentroDaPasta, the folder's own bytes known clean: only what follows
  // it (and a "/../" reaching back into its last bytes) is looked at.
  const size_t desde = pasta_.size() < 3 ? 0 : pasta_.size() - 3;
  if (caminho.find("/../", desde) != std::string::npos ||
      caminho.find('\0', pasta_.size()) != std::string::npos)
    return false;
  coberto_ = caminho;
  return true;
}

void TDiario::CobrirTambem(const std::string& prefixo) {
  if (!naPastaAcima(prefixo + "X", pasta_)) return;
  if (std::find(cobertos_.begin(), cobertos_.end(), prefixo) == cobertos_.end()) cobertos_.push_back(prefixo);
}

void TDiario::Reter(const std::string& caminho, int fd) {
  if (!retidos_.emplace(caminho, fd).second) ambiente().FecharArquivo(fd);  // the one held keeps the marks
}

int TDiario::Retomar(const std::string& caminho) {
  auto r = retidos_.find(caminho);
  if (r == retidos_.end()) return -1;
  const int fd = r->second;
  retidos_.erase(r);
  return fd;
}

void TDiario::Soltar(const std::string& caminho) {
  const int fd = Retomar(caminho);
  if (fd >= 0) ambiente().FecharArquivo(fd);
}

void TDiario::SoltarRetidos() {
  for (const auto& [caminho, fd] : retidos_) ambiente().FecharArquivo(fd);
  retidos_.clear();
}

void TDiario::AnunciarRegistros(const std::string& caminho, int64_t tamanhoRegistro) {
  if (tamanhoRegistro > 0 && tamanhoRegistro <= kMaiorRegistro) registros_[caminho] = tamanhoRegistro;
}

void TDiario::DescarregarComODiario(const std::string& caminho) { comODiario_.push_back(caminho); }

void TDiario::Falhou(const std::string& texto) {
  if (!falhou_) erro_ = texto;
  falhou_ = true;
}

bool TDiario::Anotar(char tipo, const std::string& caminho, int64_t valor, const void* bytes, uint32_t tamanho,
                     bool firmar) {
  // Past what its playback takes for a file's (kLimiteArquivo): refused here,
  // so that no booking writes a journal it would not play back.
  if (valor != kFimSemLimite &&
      (valor < -1 || valor > kLimiteArquivo || (tipo == 'B' && tamanho > kLimiteArquivo - valor))) {
    Falhou("O arquivo '" + caminho + "' é grande demais para o diário.");
    return false;
  }
  std::string& e = entrada_;
  textoEntrada(e, tipo, nomeNoDiario(caminho, pasta_), valor, bytes, tamanho, semente_);
  TAmbiente& host = ambiente();
  const bool escrito = fd_ >= 0 && escreverTudoEm(host, fd_, e.data(), e.size(), fimEntradas_);
  if (!escrito) Falhou("Não foi possível gravar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno));
  // The room of a large block of old bytes is not kept for the small entries.
  if (e.capacity() > (size_t{1} << 20)) std::string().swap(e);
  if (!escrito) return false;
  fimEntradas_ += static_cast<int64_t>(e.size());
  (firmar ? pendente_ : fimPendente_) = true;
  return true;
}

bool TDiario::AnotarFim(const std::string& caminho, TArquivo& a, int64_t fim) {
  if (fim <= a.fim) return true;
  if (!Anotar('F', caminho, fim, nullptr, 0, false)) return false;
  a.fim = fim;
  return true;
}

bool TDiario::Firmar(bool ok) {
  if (!ok || !pendente_) return ok;
  pendente_ = false;
  fimPendente_ = false;
  if (!sincronizar_) return true;
  TAmbiente& host = ambiente();
  // The run ends where a block does: the entries after this flush start in a
  // block of their own, so that a sector (or block) that a power cut zeroes
  // under them never holds a byte flushed now.
  if (!falhou_) textoEnchimento(entrada_, fimEntradas_, semente_);
  if (!falhou_ && !entrada_.empty()) {
    if (!escreverTudoEm(host, fd_, entrada_.data(), entrada_.size(), fimEntradas_)) {
      Falhou("Não foi possível gravar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno));
      return false;
    }
    fimEntradas_ += static_cast<int64_t>(entrada_.size());
  }
  // A new journal's name with its first entries, in one go, and what must
  // reach the disk before a change (its flush failing as it did on its own,
  // with no word).
  std::vector<int> fds{fd_};
  for (const std::string& c : comODiario_)
    if (const int fd = abrirProprio(c, O_RDONLY | O_CLOEXEC); fd >= 0) fds.push_back(fd);
  comODiario_.clear();
  const size_t outros = fds.size() - 1;
  const int pasta = pastaPendente_ ? host.AbrirArquivo(pasta_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0) : -1;
  const int erroPasta = errno;
  if (pasta >= 0) fds.push_back(pasta);
  const std::vector<bool> feitos = host.SincronizarDadosDe(fds, pasta >= 0 ? 1 : 0);
  for (size_t i = 1; i < fds.size(); ++i) host.FecharArquivo(fds[i]);
  if (feitos.empty() || !feitos[0]) {
    Falhou("Não foi possível gravar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno));
    return false;
  }
  cabecalhoNoDisco_ = true;
  if (pastaPendente_) {
    if (pasta < 0 || feitos.size() < outros + 2 || !feitos[outros + 1]) {
      Falhou("Não foi possível gravar a pasta '" + pasta_ + "' no disco. Erro: " + textoErro(pasta < 0 ? erroPasta : errno));
      return false;
    }
    pastaPendente_ = false;
  }
  // Told once they are on the disk, not flushed of its own: lost or torn by a
  // power cut (in its own block, it takes nothing else with it), it only
  // leaves the playback reading these entries as it would without it. Never
  // past an entry cut short (the journal failed). A journal that takes no
  // write takes no change either.
  const std::string nota = textoNota(marca_, fimEntradas_);
  if (!falhou_ && !escreverTudoEm(host, fd_, nota.data(), nota.size(), static_cast<int64_t>(kPosicaoNota))) {
    Falhou("Não foi possível gravar o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno));
    return false;
  }
  return true;
}

void TDiario::NomeMudou(const std::string& caminho) {
  const size_t barra = caminho.rfind('/');
  if (barra != std::string::npos) pastasAlteradas_.insert(caminho.substr(0, barra + 1));
}

TDiario::TArquivo* TDiario::Conhecer(const std::string& caminho, int fdLeitura, bool& ok) {
  ok = true;
  // Mostly the file of the call before: a write follows its announcement.
  if (ultimo_ != arquivos_.end() && ultimo_->first == caminho) return &ultimo_->second;
  auto a = arquivos_.lower_bound(caminho);
  if (a != arquivos_.end() && a->first == caminho) {
    ultimo_ = a;
    return &a->second;
  }
  struct stat st {};
  if (fdLeitura < 0 || ::fstat(fdLeitura, &st) != 0) {
    ok = false;
    Falhou("Não foi possível ler o tamanho de '" + caminho + "'.");
    return nullptr;
  }
  TArquivo* novo = Conhecido(a, caminho, static_cast<int64_t>(st.st_size));
  ok = novo != nullptr;
  return novo;
}

TDiario::TArquivo* TDiario::Conhecido(std::map<std::string, TArquivo>::iterator lugar, const std::string& caminho,
                                      int64_t tamanho) {
  if (!Anotar('T', caminho, tamanho, nullptr, 0)) return nullptr;
  ultimo_ = arquivos_.emplace_hint(lugar, caminho, TArquivo{});
  ultimo_->second.tamanho = tamanho;
  ultimo_->second.fim = std::max<int64_t>(tamanho, 0);
  return &ultimo_->second;
}

bool TDiario::SalvarFaixa(const std::string& caminho, TArquivo& a, int fdLeitura, int64_t inicio, int64_t fim) {
  if (a.refazivel) return true;  // its playback rebuilds it whole
  fim = std::min(fim, a.tamanho);
  if (inicio >= fim) return true;
  // Mostly bytes one earlier entry holds whole: a table's records told ahead.
  for (const auto& [s, f] : a.salvos)
    if (s <= inicio && fim <= f) return true;
  // Only what no earlier entry holds: the first bytes are the ones to restore.
  std::vector<std::pair<int64_t, int64_t>> faltam{{inicio, fim}};
  for (const auto& [s, f] : a.salvos) {
    std::vector<std::pair<int64_t, int64_t>> restantes;
    for (const auto& [i, j] : faltam) {
      if (f <= i || s >= j) {
        restantes.emplace_back(i, j);
        continue;
      }
      if (i < s) restantes.emplace_back(i, s);
      if (f < j) restantes.emplace_back(f, j);
    }
    faltam.swap(restantes);
    if (faltam.empty()) return true;
  }
  TAmbiente& host = ambiente();
  std::string bytes;
  for (const auto& [i, j] : faltam) {
    for (int64_t p = i; p < j;) {
      const int64_t parte = std::min<int64_t>(j - p, int64_t{1} << 24);
      bytes.resize(static_cast<size_t>(parte));
      if (!lerTudoEm(host, fdLeitura, bytes.data(), bytes.size(), p)) {
        Falhou("Não foi possível ler '" + caminho + "' para o diário.");
        return false;
      }
      if (!Anotar('B', caminho, p, bytes.data(), static_cast<uint32_t>(parte))) return false;
      p += parte;
    }
    a.salvos.emplace_back(i, j);
  }
  return true;
}

bool TDiario::DeTabelaNova(const std::string& caminho) const {
  const size_t barra = caminho.rfind('/');
  const size_t ponto = caminho.rfind('.');
  if (barra == std::string::npos || ponto == std::string::npos || ponto < barra) return false;
  const std::string registros = caminho.substr(0, ponto) + ".PD";
  if (caminho != registros) {
    // Its record file made by this booking (found first: a table opens it before its indexes and memos).
    auto r = arquivos_.find(registros);
    if (r != arquivos_.end() && r->second.tamanho == -1) return true;
    // A memo file holds its entries only, no header: left empty, it is what
    // the engine makes of a missing one before its first entry.
    const std::string extensao = caminho.substr(ponto + 1);
    if (extensao == "PM") return true;
    // An index of a table whose records on the disk are none: left empty, it
    // is what a rebuild writes (the booking's own records reach the disk only
    // after the journal's flush).
    struct stat st {};
    return extensao.size() == 3 && extensao[0] == 'P' && std::isdigit(static_cast<unsigned char>(extensao[1])) &&
           std::isdigit(static_cast<unsigned char>(extensao[2])) && ::stat(registros.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode) && st.st_size == 0;
  }
  // No index or memo of the table on the disk: a record file alone would leave them without their records.
  return listarArquivos(caminho.substr(0, barra + 1), caminho.substr(barra + 1, ponto - barra) + "*", false).empty();
}

bool TDiario::AntesDeCriar(const std::string& caminho) {
  // A journal that failed takes no later change: its entries could lie past a
  // torn one, where no playback reads them.
  if (falhou_) return false;
  if (arquivos_.count(caminho)) return true;
  struct stat st {};
  // It exists: its first change tells its size. A link at its name, one to
  // nothing too, is no file the booking makes: the open refuses it, and the
  // playback never removes it.
  if (::lstat(caminho.c_str(), &st) == 0) return true;
  // A new table's files wait for the close's one flush: what a power cut may
  // leave of them before it is an empty table, as if the booking had not run.
  const bool nova = DeTabelaNova(caminho);
  if (!(nova ? Anotar('T', caminho, -1, nullptr, 0) : Firmar(Anotar('T', caminho, -1, nullptr, 0)))) return false;
  NomeMudou(caminho);
  TArquivo& a = arquivos_[caminho];
  a.tamanho = -1;
  a.alterado = true;
  return true;
}

bool TDiario::Anunciar(const std::string&, int, int64_t, size_t) { return !falhou_; }

bool TDiario::AnunciarRefazer(const std::string& caminho, int fdLeitura, int64_t posicao, size_t tamanho,
                              std::string_view descricao) {
  if (falhou_) return false;
  bool ok;
  TArquivo* a = Conhecer(caminho, fdLeitura, ok);
  if (!ok) return false;
  // Only while no old byte of it was kept or changed: what the booking wrote
  // past its old end goes with the rebuild as with the cut. Told once bytes
  // would be kept (an insert at the end keeps none). A rebuild earlier in the
  // booking tells of the bytes it wrote, not of the ones to give back.
  const int64_t fim = std::min(posicao + static_cast<int64_t>(tamanho), a->tamanho);
  if (!a->refazivel && a->salvos.empty() && !(a->retido && a->retido->DiscoAlterado()) && posicao < fim &&
      descricao.size() < (1u << 20)) {
    if (!Anotar('R', caminho, 0, descricao.data(), static_cast<uint32_t>(descricao.size()))) return false;
    a->refazivel = true;
  }
  return SalvarFaixa(caminho, *a, fdLeitura, posicao, posicao + static_cast<int64_t>(tamanho));
}

bool TDiario::AnunciarTamanho(const std::string& caminho, int64_t tamanho) {
  if (falhou_) return false;
  auto a = arquivos_.lower_bound(caminho);
  if (a != arquivos_.end() && a->first == caminho) return true;
  if (tamanho < 0) {
    Falhou("Não foi possível ler o tamanho de '" + caminho + "'.");
    return false;
  }
  return Conhecido(a, caminho, tamanho) != nullptr;
}

bool TDiario::AntesDeTruncar(const std::string& caminho, int fdLeitura, int64_t tamanho) {
  if (falhou_) return false;
  bool ok;
  TArquivo* a = Conhecer(caminho, fdLeitura, ok);
  if (ok) a->alterado = true;
  return Firmar(ok && SalvarFaixa(caminho, *a, fdLeitura, tamanho, a->tamanho) && AnotarFim(caminho, *a, tamanho));
}

bool TDiario::AntesDeExcluir(const std::string& caminho) { return Excluindo(caminho, false); }

bool TDiario::AntesDeMover(const std::string& caminho) { return Excluindo(caminho, true); }

bool TDiario::Excluindo(const std::string& caminho, bool levar) {
  if (falhou_) return false;
  TAmbiente& host = ambiente();
  // Its old bytes, read from the disk the booking has not changed yet, with a
  // flush of their own: the name changes now, not at the close.
  int fd = abrirRegular(caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || arquivos_.count(caminho) > 0;  // nothing there to keep
  NomeMudou(caminho);
  bool ok = AntesDeTruncar(caminho, fd, 0);
  host.FecharArquivo(fd);
  // What takes the name afterwards is not followed: its playback restores it whatever its size.
  auto a = arquivos_.find(caminho);
  ok = ok && a != arquivos_.end() && AnotarFim(caminho, a->second, kFimSemLimite);
  if (ok && a->second.retido) {
    if (levar) ok = GravarJa(caminho, a->second);
    a->second.retido.reset();
  }
  return ok;
}

bool TDiario::GuardaBytes(const TArquivo& a) const { return !a.refazivel; }

bool TDiario::Concluir() {
  if (fd_ < 0) return false;
  // No handle takes the booking's files from now on (a descriptor held, its
  // changes): its share marks stay with the journal until the end.
  ativo_ = false;
  // The share marks go once the booking is kept or undone, not before.
  struct TSoltar {
    TDiario& d;
    ~TSoltar() { d.SoltarRetidos(); }
  } soltar{*this};
  TAmbiente& host = ambiente();
  // Until now the disk kept every file as it was: the old bytes of what the
  // booking changed reach the journal with one flush, then the changes their
  // files, and the files with their folders' names another.
  std::vector<TGravado> gravados;
  struct TFechar {
    std::vector<TGravado>& g;
    ~TFechar() {
      for (const TGravado& e : g)
        if (e.proprio) ambiente().FecharArquivo(e.fd);
    }
  } fechar{gravados};
  if (!falhou_) GuardarAntigos(gravados);
  if (!falhou_) GravarRetidos(gravados);
  // What must know that the booking was kept records it now: its record
  // reaches the disk with the tables (one kept without the journal's rest
  // only has the booking undone and made again).
  std::vector<std::string> comOsArquivos;
  if (!falhou_ && avisoRepouso &&
      std::any_of(arquivos_.begin(), arquivos_.end(), [](const auto& a) { return a.second.alterado; }) &&
      !avisoRepouso(pasta_, marca_, comOsArquivos))
    Falhou("Não foi possível registrar a escrituração no estado de processamento do serviço.");
  for (std::string& c : comOsArquivos) {
    if (!c.empty() && c.back() == '/')
      pastasAlteradas_.insert(std::move(c));
    else
      comOsArquivos_.push_back(std::move(c));
  }
  if (!falhou_ && sincronizar_) DescarregarTudo(gravados);
  // The booking's journal until its files are on the disk.
  if (ativo == this) ativo = nullptr;
  if (falhou_) {
    Desfazer();
    return false;
  }
  // What the engine keeps by state stays valid for what it wrote itself.
  for (const TGravado& g : gravados) g.arquivo->retido->Apelidar(g.fd);
  // Put to rest on the disk before anything else: under whichever name a power
  // cut leaves it, no later start undoes this booking, reported as done. Then
  // moved beside the program for the next booking.
  // The rest is the note's alone: the header's block, flushed with the first
  // entries, is not written again, so that losing it under an unflushed write
  // cannot take the booking's mark with it.
  // A booking that flushed no entry flushes its header first: the rest's
  // note never reaches the disk under another booking's header.
  const std::string nota = textoNotaRepouso(marca_);
  const bool repousa = !caminhoReserva_.empty() && (!sincronizar_ || cabecalhoNoDisco_ || host.SincronizarDados(fd_)) &&
                       escreverTudoEm(host, fd_, nota.data(), nota.size(), static_cast<int64_t>(kPosicaoNota)) &&
                       (!sincronizar_ || host.SincronizarDados(fd_));
  host.FecharArquivo(fd_);
  fd_ = -1;
  // Never over another file there: it could be another folder's running journal.
  // One that cannot move stays at rest where it is: it is what tells a later
  // start that this booking was kept (diarioRepousa), and the next booking
  // of the folder takes it again.
  if (repousa) {
    if (!host.RenomearArquivo(caminhoDiario_, caminhoReserva_, false)) repousoFicouNaPasta(marca_);
    return true;
  }
  if (!host.RemoverArquivo(caminhoDiario_)) {
    // Left behind, it would undo this booking at the next start.
    Falhou("Não foi possível remover o diário '" + caminhoDiario_ + "'. Erro: " + textoErro(errno));
    return false;
  }
  // The removal reaches the disk with the folder: a journal that came back
  // after a power cut would undo this booking, already reported as done.
  if (sincronizar_ && !repousa) sincronizarPasta(pasta_);
  return true;
}

namespace {
TRecuperacao recuperar(const std::string& pasta, std::string& relato, std::vector<std::string>* mantidos,
                       bool retidos);
}

bool TDiario::Desfazer() {
  ativo_ = false;
  if (ativo == this) ativo = nullptr;
  for (auto& [caminho, a] : arquivos_) a.retido.reset();
  if (fd_ >= 0) {
    ambiente().FecharArquivo(fd_);
    fd_ = -1;
  }
  // Its files still held: nothing but the booking wrote them.
  const bool ok = recuperar(pasta_, relatoDesfazer_, nullptr, true) != TRecuperacao::Falhou;
  SoltarRetidos();
  return ok;
}

namespace diario_interno {

TRecuperacao lerDiario(const std::string& caminho, std::string& conteudo, std::string& relato, size_t limite,
                       int* travado, int* erro) {
  TAmbiente& host = ambiente();
  int fd = abrirProprio(caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return TRecuperacao::SemDiario;
    const int falha = errno;
    if (erro) *erro = falha;
    relato = "Não foi possível abrir o diário '" + caminho + "'. Erro: " + textoErro(falha);
    if (falha == kErroNaoRegular) relato += std::string(". ") + kConselhoNaoRegular;
    return TRecuperacao::Falhou;
  }
  // A live process's running booking: not undone under it.
  bool emUso = false, falhou = false;
  if (!travado)
    emUso = possuidoPorOutro(fd, falhou);
  else if (!travarPosse(fd, true))
    (errno == kErroCompartilhamento ? emUso : falhou) = true;
  if (emUso || falhou) {
    if (erro) *erro = emUso ? kErroCompartilhamento : errno;
    relato = falhou ? "Não foi possível verificar o diário '" + caminho + "'. Erro: " + textoErro(errno)
                    : "Diário '" + caminho + "' em uso por outro processo: não desfeito.";
    host.FecharArquivo(fd);
    return TRecuperacao::Falhou;
  }
  char bloco[65536];
  while (conteudo.size() < limite) {
    int64_t n = host.LerArquivo(fd, bloco, std::min(sizeof bloco, limite - conteudo.size()), -1);
    if (n < 0) {
      if (erro) *erro = errno;
      relato = "Não foi possível ler o diário '" + caminho + "'. Erro: " + textoErro(errno);
      host.FecharArquivo(fd);
      return TRecuperacao::Falhou;
    }
    if (n == 0) break;
    conteudo.append(bloco, static_cast<size_t>(n));
  }
  if (travado)
    *travado = fd;
  else
    host.FecharArquivo(fd);
  return TRecuperacao::Recuperado;
}

}  // namespace diario_interno

TRecuperacao recuperarDiario(const std::string& pasta, std::string& relato, std::vector<std::string>* mantidos) {
  if (reservaRetemPasta(pasta, relato)) return TRecuperacao::Falhou;
  return recuperar(pasta, relato, mantidos, false);
}

namespace {

TRecuperacao recuperar(const std::string& pasta, std::string& relato, std::vector<std::string>* mantidos,
                       bool retidos) {
  TAmbiente& host = ambiente();
  const std::string caminho = pasta + TDiario::kNomeArquivo;
  relato.clear();
  std::string conteudo;
  // Held from its read to its removal.
  struct TTravado {
    int fd = -1;
    ~TTravado() {
      if (fd >= 0) ambiente().FecharArquivo(fd);
    }
  } travado;
  TRecuperacao r = lerDiario(caminho, conteudo, relato, std::string::npos, &travado.fd);
  if (r == TRecuperacao::Falhou) return r;
  if (r == TRecuperacao::Recuperado) {
    const TLeituraDiario repouso = lerEstadoDiario(conteudo);
    if (repouso.estado == TEstadoDiario::Repouso) {
      // A journal put to rest whose move a death, a power cut or a failed
      // move undid: nothing to play back. Moved where it would have gone, or
      // left where it is when it cannot move, it still tells that its booking
      // was kept (diarioRepousa). Found in the folder it is the folder's, also
      // when its header names where the folder was before a move. It may be
      // another installation's on the same folder, whose state looks for it
      // there: what tells that it was kept stays in the folder
      // (deixarRepousoMantido), but for a rest that does not leave it.
      bool deixada = false;
      if (!deixarRepousoMantido(pasta, repouso.marca, deixada, relato)) return TRecuperacao::Falhou;
      const std::string reserva = caminhoReservaDiario(pasta);
      if (reserva.empty())
        host.RemoverArquivo(caminho);
      else if (!host.RenomearArquivo(caminho, reserva, false) && deixada)
        esquecerRepousoDeixado(pasta, repouso.marca);
      r = TRecuperacao::SemDiario;
    } else {
      r = desfazerDiario(caminho, conteudo, pasta, relato, mantidos, retidos);
      if (r == TRecuperacao::Falhou) return r;
    }
  }
  // The spare holds this folder's journal when its move into the folder never
  // reached the disk: a header of this folder that is not at rest, or (its
  // name being this folder's) one that does not read, or nothing.
  const std::string reserva = caminhoReservaDiario(pasta);
  if (reserva.empty()) return r;
  std::string cabeca, relatoReserva;
  int erro = 0;
  const TRecuperacao lida = lerDiario(reserva, cabeca, relatoReserva, kInicioEntradas, nullptr, &erro);
  // Held by a live process (this playback's own hold of the folder's journal
  // just put there at rest, too): not this folder's to tell.
  if (lida == TRecuperacao::SemDiario || (lida == TRecuperacao::Falhou && erro == kErroCompartilhamento)) return r;
  if (lida == TRecuperacao::Falhou) {
    // Under this folder's name it may hold the folder's running booking: the
    // folder's bookings wait for it, as for the folder's own journal.
    relato = (r == TRecuperacao::Recuperado ? relato + " " : std::string()) + relatoIlegivel(relatoReserva, erro);
    return lida;
  }
  const TLeituraDiario l = lerEstadoDiario(cabeca);
  const bool daPasta = l.estado == TEstadoDiario::Executando && l.cabecalho.comPasta && l.cabecalho.pasta == pasta;
  if (!daPasta && l.estado != TEstadoDiario::Ilegivel && l.estado != TEstadoDiario::Nada) return r;
  // The path proves nothing: another folder may lie at it now (a link to
  // other data, a copy, a backup restored). Played back only in the folder
  // it was written in; else the folder waits for it, as for any spare that
  // could be its own.
  if (daPasta && l.cabecalho.comIdentidade && !pastaComprovada(l.cabecalho, pasta)) {
    relato = (r == TRecuperacao::Recuperado ? relato + " " : std::string()) +
             relatoNaoReconhecida(reserva, l.cabecalho.pasta, {pasta});
    return TRecuperacao::Falhou;
  }
  std::string tudo;
  TRecuperacao rr = lerDiario(reserva, tudo, relatoReserva, std::string::npos);
  if (rr == TRecuperacao::SemDiario) return r;
  if (rr == TRecuperacao::Recuperado) rr = desfazerDiario(reserva, tudo, pasta, relatoReserva, mantidos, retidos);
  relato = r == TRecuperacao::Recuperado ? relato + " " + relatoReserva : relatoReserva;
  return rr;
}

}  // namespace

TRepouso diarioRepousa(const std::string& pasta, uint64_t marca, const std::string& reserva) {
  // Without the folder (its drive no longer mapped), the spare by its old name alone.
  const std::string propria = caminhoReservaDiario(pasta);
  // The spare by its old name: beside the program, a spare's name and no other.
  std::string antiga;
  if (!propria.empty() && reserva.rfind(TDiario::kPrefixoReserva, 0) == 0 &&
      reserva.find('/') == std::string::npos && reserva.find('\0') == std::string::npos)
    antiga = propria.substr(0, propria.rfind('/') + 1) + reserva;
  // The mark, drawn at random for each booking, tells the journal; where it
  // lies tells the folder, whatever path the folder had when it was written.
  const bool comPasta = !pasta.empty() && pasta[0] == '/';
  TRepouso r;
  bool emCurso = false;
  for (const std::string& caminho :
       {comPasta ? propria : std::string(), antiga, comPasta ? pasta + TDiario::kNomeArquivo : std::string()}) {
    std::string cabeca, relato;
    int erro = 0;
    const TRecuperacao lida =
        caminho.empty() ? TRecuperacao::SemDiario : lerDiario(caminho, cabeca, relato, kInicioEntradas, nullptr, &erro);
    // One that cannot be read may be the one at rest: unknown, unless another
    // tells. One a live process holds runs a booking: not at rest.
    if (lida == TRecuperacao::Falhou && erro != kErroCompartilhamento && r.ilegivel.empty()) {
      r.ilegivel = caminho;
      r.erro = erro;
    }
    if (lida != TRecuperacao::Recuperado) continue;
    const TLeituraDiario l = lerEstadoDiario(cabeca);
    if (l.estado == TEstadoDiario::Repouso && l.marca == marca) return TRepouso{TRepouso::Repousa, {}, 0};
    // One that does not read may be that booking's, running.
    emCurso = emCurso || l.estado == TEstadoDiario::Ilegivel ||
              (l.estado == TEstadoDiario::Executando && l.cabecalho.marca == marca);
  }
  // Taken from the folder by another installation, or kept by one that
  // never reads this state: its word (DiarioMantido1.cpp), unless the
  // booking may still run, to be undone.
  std::string palavra;
  int erroPalavra = 0;
  const TMantida mantida = emCurso || !r.ilegivel.empty()
                               ? TMantida::Ausente
                               : repousoMantido(comPasta ? pasta : std::string(), marca, palavra, erroPalavra);
  switch (mantida) {
    case TMantida::Presente:
      return TRepouso{TRepouso::Repousa, {}, 0};
    case TMantida::Ilegivel:
      if (r.ilegivel.empty()) {
        r.ilegivel = palavra;
        r.erro = erroPalavra;
      }
      break;
    case TMantida::Ausente:
      break;
  }
  r.estado = r.ilegivel.empty() ? TRepouso::NaoRepousa : TRepouso::Ilegivel;
  return r;
}

std::string relatoSemConselho(const std::string& relato) {
  // The advice ends the line: a path that holds its words stands before it.
  const size_t conselho = relato.rfind(diario_interno::kConselho);
  return conselho == std::string::npos ? relato : relato.substr(0, conselho);
}

// The message of a playback that left files to another program's records:
// the first named, the rest counted, so that it stays short.
std::string textoArquivosMantidos(const std::vector<std::string>& mantidos) {
  const std::string& primeiro = mantidos.front();
  const size_t barra = primeiro.rfind('/');
  std::string texto = "Escrituração interrompida desfeita, exceto em '" +
                      (barra == std::string::npos ? primeiro : primeiro.substr(barra + 1)) + "'";
  if (mantidos.size() > 1) texto += " e mais " + std::to_string(mantidos.size() - 1) + " arquivo(s)";
  return texto + ": alterado por outro programa depois dela, mantido como está.";
}
