/*
 * Keeps the changes a booking makes to its files in memory, as pages laid over the disk file, and
 * writes them out at the close. TDiario::Alterar attaches a TArquivoRetido to a file. From then on
 * Escrever and Truncar touch only its pages and sizes, while Ler merges pages, disk bytes and
 * zeros. The close passes one list of descriptors through three steps: GuardarAntigos fills it and
 * records the old bytes and ends, GravarRetidos writes the files, and DescarregarTudo syncs them.
 * A process-wide alias table under a mutex lets a written file keep showing the state that was
 * told while its changes were held.
 */
#include "DiarioRetido1.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Ambiente1.h"
#include "Diario1.h"

// Repeats the call until every byte is out, since one write may take only part. A negative
// position goes to the host as -1 each time; otherwise the offset advances with what is done. A
// write of zero bytes becomes ENOSPC, so callers that print errno have a reason to show. On false,
// part of the data may already be written.
bool escreverTudoEm(TAmbiente& host, int fd, const char* dados, size_t tamanho, int64_t posicao) {
  size_t feito = 0;
  while (feito < tamanho) {
    int64_t n = host.EscreverArquivo(fd, dados + feito, tamanho - feito,
                                     posicao < 0 ? -1 : posicao + static_cast<int64_t>(feito));
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    feito += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// Every byte of the parts from the position: escreverTudoEm for parts in place.
bool escreverPartesEm(TAmbiente& host, int fd, std::vector<iovec>& partes, int64_t posicao) {
  size_t primeira = 0;
  while (primeira < partes.size()) {
    const int64_t n = host.EscreverPartes(fd, std::span<const iovec>(partes).subspan(primeira), posicao);
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    posicao += n;
    // Consumes the n written bytes from the front of the list, altering the caller's iovecs. With
    // two parts of 4096 and n = 5000, the first is used up and the second moves on by 904, leaving
    // 3192 for the next call.
    for (auto resta = static_cast<size_t>(n); resta > 0;) {
      iovec& p = partes[primeira];
      const size_t aqui = std::min(resta, p.iov_len);
      p.iov_base = static_cast<char*>(p.iov_base) + aqui;
      p.iov_len -= aqui;
      resta -= aqui;
      if (p.iov_len == 0) ++primeira;
    }
    while (primeira < partes.size() && partes[primeira].iov_len == 0) ++primeira;
  }
  return true;
}

}  // namespace

// Succeeds only with the full size. Reaching the end of the file early counts as a failure and
// sets EIO, because the callers ask only for bytes they expect on disk.
bool lerTudoEm(TAmbiente& host, int fd, char* destino, size_t tamanho, int64_t posicao) {
  size_t feito = 0;
  while (feito < tamanho) {
    int64_t n = host.LerArquivo(fd, destino + feito, tamanho - feito, posicao + static_cast<int64_t>(feito));
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    feito += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// Reads the raw state of the descriptor, without applying any alias. Both times become nanoseconds
// in one integer: 2 s and 5 ns give 2000000005.
bool estadoDescritor(int fd, TEstadoArquivo& estado) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  estado.dispositivo = st.st_dev;
  estado.inode = st.st_ino;
  estado.tamanho = static_cast<int64_t>(st.st_size);
  estado.modificado = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  estado.alterado = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

}  // namespace

bool TArquivoRetido::Iniciar(int fd) {
  if (!estadoDescritor(fd, estado_)) return false;
  // The three sizes start equal and then part ways: disco_ stays at the size found here, corte_
  // only goes down and marks how much of the disk content is still valid, and tamanho_ is the size
  // readers see.
  disco_ = corte_ = tamanho_ = estado_.tamanho;
  return true;
}

// Links the state the file now has on disk to the state told while it was held. It does nothing
// when the sizes differ, since the disk then does not hold this content.
void TArquivoRetido::Apelidar(int fd) const {
  TEstadoArquivo real;
  if (estadoDescritor(fd, real) && real.tamanho == tamanho_) apelidarEstado(real, estado_);
}

void TArquivoRetido::Carimbar() {
  // Later than every state told before, as a file system with fine stamps
  // tells each write; near the clock, so that what waits for a change to age
  // waits as for a real one.
  // Later than every stamp given before in the process too: a file made
  // again under the same name (its inode reused) never tells an earlier
  // booking's state.
  static int64_t ultimo = 0;
  // With the clock at 1000, a last change at 1005 and a last stamp of 1010, the result is 1011.
  const int64_t t = std::max({relogioArquivos(), estado_.modificado + 1, estado_.alterado + 1, ultimo + 1});
  ultimo = t;
  estado_.modificado = estado_.alterado = t;
  estado_.tamanho = tamanho_;
}

// Walks the range in stretches, each from one source, and returns the bytes given, 0 at or past
// the end, or -1 if the disk read fails. With P for kPagina, only page 1 held, corte_ = 2P+10 and
// tamanho_ = 3P, a full read takes page 0 from disk, page 1 from memory, ten more bytes from disk,
// and zeros up to 3P.
int64_t TArquivoRetido::Ler(int fd, int64_t posicao, void* destino, size_t tamanho) const {
  if (posicao >= tamanho_) return 0;
  const int64_t fim = std::min<int64_t>(tamanho_, posicao + static_cast<int64_t>(tamanho));
  auto* d = static_cast<char*>(destino);
  auto pagina = paginas_.lower_bound(posicao / kPagina);
  for (int64_t p = posicao; p < fim;) {
    const int64_t numero = p / kPagina;
    if (pagina != paginas_.end() && pagina->first == numero) {
      const int64_t ate = std::min(fim, (numero + 1) * kPagina);
      std::memcpy(d + (p - posicao), pagina->second.get() + (p - numero * kPagina), static_cast<size_t>(ate - p));
      p = ate;
      ++pagina;
      continue;
    }
    // Up to the next page held: the disk's bytes before the cut, zeros after it.
    const int64_t ate = pagina == paginas_.end() ? fim : std::min(fim, pagina->first * kPagina);
    // May fall before p when the stretch starts past the cut; the disk is then skipped and the
    // zeros start at p.
    const int64_t doDisco = std::min(ate, corte_);
    if (doDisco > p &&
        !lerTudoEm(ambiente(), fd, d + (p - posicao), static_cast<size_t>(doDisco - p), p))
      return -1;
    const int64_t zeros = std::max(p, doDisco);
    if (ate > zeros) std::memset(d + (zeros - posicao), 0, static_cast<size_t>(ate - zeros));
    p = ate;
  }
  return fim - posicao;
}

// Finds the page or creates it from the disk bytes below corte_, with zeros after them. With
// `inteira` a new page is left uninitialised, so the caller must fill all of it. The map owns the
// buffer, and the pointer lasts until Truncar erases the page. A failed read adds no page and
// clears `ok`.
char* TArquivoRetido::Pagina(int fd, int64_t numero, bool inteira, bool& ok) {
  ok = true;
  auto pagina = paginas_.lower_bound(numero);
  if (pagina != paginas_.end() && pagina->first == numero) return pagina->second.get();
  // A page written whole needs no zeros first.
  std::unique_ptr<char[]> bytes(inteira ? new char[kPagina] : new char[kPagina]());
  const int64_t inicio = numero * kPagina;
  const int64_t doDisco = std::min(inicio + kPagina, corte_);
  if (!inteira && doDisco > inicio &&
      !lerTudoEm(ambiente(), fd, bytes.get(), static_cast<size_t>(doDisco - inicio), inicio)) {
    ok = false;
    return nullptr;
  }
  return paginas_.emplace_hint(pagina, numero, std::move(bytes))->second.get();
}

bool TArquivoRetido::Escrever(int fd, int64_t posicao, const void* dados, size_t tamanho) {
  if (tamanho == 0) return true;
  const auto* origem = static_cast<const char*>(dados);
  const int64_t fim = posicao + static_cast<int64_t>(tamanho);
  for (int64_t p = posicao; p < fim;) {
    const int64_t numero = p / kPagina;
    const int64_t inicio = numero * kPagina;
    const int64_t ate = std::min(fim, inicio + kPagina);
    bool ok;
    // A page covered from its first to its last byte needs no disk read; a page covered in part
    // must first get its old content, or the bytes around the write would be lost.
    char* pagina = Pagina(fd, numero, p == inicio && ate == inicio + kPagina, ok);
    if (!ok) return false;
    std::memcpy(pagina + (p - inicio), origem + (p - posicao), static_cast<size_t>(ate - p));
    p = ate;
  }
  // Writing inside the file leaves the size alone. Writing beyond the end leaves a gap that Ler
  // shows as zeros, as it lies past corte_.
  tamanho_ = std::max(tamanho_, fim);
  Carimbar();
  return true;
}

void TArquivoRetido::Truncar(int64_t tamanho) {
  if (tamanho < tamanho_) {
    // The cut never rises again, even if the file grows later, so old disk bytes beyond it cannot
    // reappear.
    corte_ = std::min(corte_, tamanho);
    // Rounds up to the first page wholly past the new end. With P for kPagina, a size of 2P+10
    // erases from page 3 on, and page 2 is kept with its bytes from offset 10 cleared below.
    paginas_.erase(paginas_.lower_bound((tamanho + kPagina - 1) / kPagina), paginas_.end());
    // What a later growth shows past the cut is zeros.
    auto ultima = paginas_.find(tamanho / kPagina);
    if (ultima != paginas_.end())
      std::memset(ultima->second.get() + tamanho % kPagina, 0, static_cast<size_t>(kPagina - tamanho % kPagina));
  }
  tamanho_ = tamanho;
  Carimbar();
}

// Gives the ranges of the original disk content that Gravar will overwrite or cut off, in rising
// order and merged where they touch. With P for kPagina, a disk size of 10P, a cut at 6P and pages
// 2, 3 and 8 held, the result is 2P to 4P and 6P to 10P. Page 8 adds nothing, as the cut range
// already covers it.
std::vector<std::pair<int64_t, int64_t>> TArquivoRetido::Alterados() const {
  std::vector<std::pair<int64_t, int64_t>> faixas;
  auto juntar = [&](int64_t inicio, int64_t fim) {
    if (inicio >= fim) return;
    if (!faixas.empty() && faixas.back().second >= inicio)
      faixas.back().second = std::max(faixas.back().second, fim);
    else
      faixas.emplace_back(inicio, fim);
  };
  for (const auto& [numero, bytes] : paginas_) {
    if (numero * kPagina >= corte_) break;
    juntar(numero * kPagina, std::min((numero + 1) * kPagina, corte_));
  }
  juntar(corte_, disco_);
  return faixas;
}

// Applies the held state to the disk without changing the object. The disk is cut to corte_ first,
// so that a gap left by shrinking and growing again does not expose old bytes. From a disk size of
// 100, cut to 40 and grown to 70 with no page held, it truncates to 40 and then to 70.
bool TArquivoRetido::Gravar(TAmbiente& host, int fd) const {
  if (corte_ < disco_ && !host.TruncarArquivo(fd, corte_)) return false;
  int64_t tamanhoDisco = corte_;
  // Neighbouring pages in one write, from where they are held.
  constexpr size_t kLote = size_t{1} << 20;
  std::vector<iovec> lote;
  int64_t inicioLote = 0, fimLote = 0;
  auto escrever = [&] {
    if (lote.empty()) return true;
    if (!escreverPartesEm(host, fd, lote, inicioLote)) return false;
    tamanhoDisco = std::max(tamanhoDisco, fimLote);
    lote.clear();
    return true;
  };
  for (const auto& [numero, bytes] : paginas_) {
    const int64_t inicio = numero * kPagina;
    if (inicio >= tamanho_) break;
    // A batch ends at a gap between pages or once it has reached kLote, because one call writes a
    // single contiguous range.
    if (!lote.empty() && (fimLote != inicio || fimLote - inicioLote >= static_cast<int64_t>(kLote)) && !escrever())
      return false;
    if (lote.empty()) inicioLote = inicio;
    // The last page may reach past the end of the file; only the part inside it is written.
    const int64_t parte = std::min(kPagina, tamanho_ - inicio);
    lote.push_back({bytes.get(), static_cast<size_t>(parte)});
    fimLote = inicio + parte;
  }
  if (!escrever()) return false;
  // Pages may stop short of the final size, so the file is extended when the furthest byte written
  // or kept is not its end.
  return tamanhoDisco == tamanho_ || host.TruncarArquivo(fd, tamanho_);
}

namespace {

struct TApelido {
  TEstadoArquivo real, visto;
};

// Guards the table below; apelidos() hands out a bare reference, so it must be called and used
// with this lock held.
std::mutex travaApelidos;
std::map<std::pair<uint64_t, uint64_t>, TApelido>& apelidos() {
  static auto* a = new std::map<std::pair<uint64_t, uint64_t>, TApelido>;  // never destroyed: tables close late
  return *a;
}

}  // namespace

void apelidarEstado(const TEstadoArquivo& real, const TEstadoArquivo& visto) {
  std::lock_guard<std::mutex> l(travaApelidos);
  // Equal states need no translation, and erasing also drops an older alias of the same inode.
  if (real == visto)
    apelidos().erase({real.dispositivo, real.inode});
  else
    apelidos()[{real.dispositivo, real.inode}] = {real, visto};
}

void aplicarApelido(TEstadoArquivo& estado) {
  std::lock_guard<std::mutex> l(travaApelidos);
  auto& todos = apelidos();
  if (todos.empty()) return;
  auto a = todos.find({estado.dispositivo, estado.inode});
  if (a == todos.end()) return;
  // The whole state has to match the one recorded, not just the inode; only then is the told state
  // put in its place.
  if (a->second.real == estado)
    estado = a->second.visto;
  else
    todos.erase(a);  // written since by another program: its own state from now on
}

// ---- the journal's side: the held changes of its files and its close ----

TArquivoRetido* TDiario::Alterar(const std::string& caminho, int fd) {
  if (falhou_) return nullptr;
  bool ok;
  TArquivo* a = Conhecer(caminho, fd, ok);  // its size entry, written now and flushed at the close
  if (!ok) return nullptr;
  // Set even when the file already has held changes; DescarregarTudo uses it to find files to sync
  // that hold none.
  a->alterado = true;
  if (!a->retido) {
    auto retido = std::make_unique<TArquivoRetido>();
    if (!retido->Iniciar(fd)) {
      Falhou("Não foi possível ler o tamanho de '" + caminho + "'.");
      return nullptr;
    }
    a->retido = std::move(retido);
    // Given once, at the first change, so later changes to the same file do not move it in the
    // order GuardarAntigos follows.
    a->ordem = ++contagemRetidos_;
  }
  return a->retido.get();
}

TArquivoRetido* TDiario::Retido(const std::string& caminho) {
  // Returns null both for an unknown file and for a known one without held changes. The last entry
  // found is remembered, so repeated calls for one path skip the search.
  if (!ativo_ || arquivos_.empty()) return nullptr;
  if (ultimo_ != arquivos_.end() && ultimo_->first == caminho) return ultimo_->second.retido.get();
  auto a = arquivos_.find(caminho);
  if (a == arquivos_.end()) return nullptr;
  ultimo_ = a;
  return a->second.retido.get();
}

// Writes one file's held changes at once, without saving old bytes or syncing. It borrows the
// retained descriptor if there is one and gives it back through Reter; one it opened itself is
// closed. The entry must have a `retido`.
bool TDiario::GravarJa(const std::string& caminho, TArquivo& a) {
  TAmbiente& host = ambiente();
  const int retido = Retomar(caminho);
  const int fd = retido >= 0 ? retido : host.AbrirArquivo(caminho, O_RDWR | O_CLOEXEC, 0);
  const bool ok = fd >= 0 && a.retido->Gravar(host, fd);
  if (!ok) Falhou("Não foi possível gravar no arquivo '" + caminho + "'. Erro: " + textoErro(errno) + ".");
  if (retido >= 0)
    Reter(caminho, fd);
  else if (fd >= 0)
    host.FecharArquivo(fd);
  return ok;
}

// Records what is needed to undo before any held change reaches its file. It must run before
// GravarRetidos, which overwrites the ranges saved here.
bool TDiario::GuardarAntigos(std::vector<TGravado>& gravados) {
  TAmbiente& host = ambiente();
  std::vector<std::pair<const std::string*, TArquivo*>> emOrdem;
  for (auto& [caminho, a] : arquivos_)
    if (a.retido) emOrdem.emplace_back(&caminho, &a);
  // As the booking changed them: a death in between leaves what a death
  // during the booking would have.
  std::sort(emOrdem.begin(), emOrdem.end(), [](const auto& x, const auto& y) { return x.second->ordem < y.second->ordem; });
  for (auto [nome, arquivo] : emOrdem) {
    const std::string& caminho = *nome;
    TArquivo& a = *arquivo;
    auto retido = retidos_.find(caminho);
    TGravado g{&caminho, &a, retido != retidos_.end() ? retido->second : -1, false};
    if (g.fd < 0) {
      // Still open by its holder, or never closed: a description of the close's own.
      g.fd = host.AbrirArquivo(caminho, O_RDWR | O_CLOEXEC, 0);
      g.proprio = true;
      if (g.fd < 0) {
        Falhou("Não foi possível abrir o arquivo '" + caminho + "' para gravação. Erro: " + textoErro(errno));
        return false;
      }
    }
    // Listed before the steps that can fail, so the caller still knows the descriptor, and whether
    // it was opened here, when this returns false.
    gravados.push_back(g);
    if (GuardaBytes(a))
      for (const auto& [inicio, fim] : a.retido->Alterados())
        if (!SalvarFaixa(caminho, a, g.fd, inicio, fim)) return false;
    if (!AnotarFim(caminho, a, a.retido->MaiorTamanho())) return false;
  }
  return Firmar(true);
}

// Needs the list GuardarAntigos filled, and writes in that same order. It stops at the first
// failure, leaving the files before it already written.
bool TDiario::GravarRetidos(std::vector<TGravado>& gravados) {
  TAmbiente& host = ambiente();
  for (TGravado& g : gravados) {
    if (!g.arquivo->retido->Gravar(host, g.fd)) {
      Falhou("Não foi possível gravar no arquivo '" + *g.caminho + "'. Erro: " + textoErro(errno) + ".");
      return false;
    }
    // Told after the cut: until then the longer end holds.
    const int64_t fim = g.arquivo->retido->Tamanho();
    if (fim < g.arquivo->fim && Anotar('F', *g.caminho, fim, nullptr, 0, false)) g.arquivo->fim = fim;
  }
  return true;
}

// Gathers every descriptor to sync into one call: files first, then the journal, then folders.
// `abertos` holds only those opened here, which are closed at the end; those of `gravados` stay
// open for their owner.
bool TDiario::DescarregarTudo(std::vector<TGravado>& gravados) {
  TAmbiente& host = ambiente();
  std::vector<const std::string*> nomes;
  std::vector<int> fds;
  std::vector<int> abertos;
  auto juntar = [&](const std::string* nome, int fd, bool proprio) {
    nomes.push_back(nome);
    fds.push_back(fd);
    if (proprio) abertos.push_back(fd);
  };
  for (const TGravado& g : gravados) juntar(g.caminho, g.fd, false);
  // Files whose names the booking created or removed (those it holds no change of).
  for (const auto& [caminho, a] : arquivos_) {
    if (!a.alterado || a.retido) continue;
    auto retido = retidos_.find(caminho);
    const int fd = retido != retidos_.end() ? retido->second : host.AbrirArquivo(caminho, O_RDONLY | O_CLOEXEC, 0);
    if (fd >= 0) juntar(&caminho, fd, retido == retidos_.end());  // else removed by the booking
  }
  // The 'F' entries with the files: a playback in this run of the host finds them.
  if (fimPendente_) {
    const int fd = host.AbrirArquivo(caminhoDiario_, O_RDONLY | O_CLOEXEC, 0);
    if (fd >= 0) juntar(&caminhoDiario_, fd, true);
  }
  // The names the booking created or removed, each folder once: a power cut
  // must not keep the journal's rest without them.
  const size_t arquivos = fds.size();
  for (const std::string& pasta : pastasAlteradas_) {
    const int fd = host.AbrirArquivo(pasta, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
      Falhou("Não foi possível gravar a pasta '" + pasta + "' no disco. Erro: " + textoErro(errno));
      continue;
    }
    juntar(&pasta, fd, true);
  }
  // An answer missing from the result counts as a failure. The final return looks at falhou_, so a
  // folder that could not be opened also fails the close although the rest was still synced.
  const std::vector<bool> ok = host.SincronizarDadosDe(fds, fds.size() - arquivos);
  for (size_t i = 0; i < fds.size(); ++i)
    if (i >= ok.size() || !ok[i])
      Falhou(i < arquivos ? "Não foi possível gravar '" + *nomes[i] + "' no disco."
                          : "Não foi possível gravar a pasta '" + *nomes[i] + "' no disco. Erro: " + textoErro(errno));
  for (int fd : abertos) host.FecharArquivo(fd);
  return !falhou_;
}

