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
#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioInterno1.h"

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

bool lerAteOFim(TAmbiente& host, int fd, void* destino, size_t tamanho, int64_t posicao, size_t& lidos) {
  char* const bytes = static_cast<char*>(destino);
  lidos = 0;
  while (lidos < tamanho) {
    const int64_t n = host.LerArquivo(fd, bytes + lidos, tamanho - lidos, posicao + static_cast<int64_t>(lidos));
    if (n < 0) return false;
    if (n == 0) break;
    lidos += static_cast<size_t>(n);
  }
  return true;
}

bool lerTudoEm(TAmbiente& host, int fd, char* destino, size_t tamanho, int64_t posicao) {
  size_t lidos = 0;
  if (!lerAteOFim(host, fd, destino, tamanho, posicao, lidos)) return false;
  if (lidos < tamanho) {
    errno = EIO;  // the file ends before them
    return false;
  }
  return true;
}

bool TArquivoRetido::Iniciar(int fd) {
  if (!estadoDescritor(fd, estado_)) return false;
  disco_ = corte_ = tamanho_ = estado_.tamanho;
  return true;
}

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
  const int64_t t = std::max({relogioArquivos(), estado_.modificado + 1, estado_.alterado + 1, ultimo + 1});
  ultimo = t;
  estado_.modificado = estado_.alterado = t;
  estado_.tamanho = tamanho_;
}

int64_t TArquivoRetido::Ler(int fd, int64_t posicao, void* destino, size_t tamanho) const {
  if (posicao >= tamanho_) return 0;
  const int64_t fim = std::min<int64_t>(tamanho_, posicao + static_cast<int64_t>(tamanho));
  auto* d = static_cast<char*>(destino);
  // The first run that ends after the position.
  auto trecho = trechos_.upper_bound(posicao);
  if (trecho != trechos_.begin() && std::prev(trecho)->first + std::prev(trecho)->second.tamanho > posicao) --trecho;
  for (int64_t p = posicao; p < fim;) {
    if (trecho != trechos_.end() && trecho->first <= p) {
      const int64_t ate = std::min(fim, trecho->first + trecho->second.tamanho);
      std::memcpy(d + (p - posicao), trecho->second.bytes.get() + (p - trecho->first), static_cast<size_t>(ate - p));
      p = ate;
      ++trecho;
      continue;
    }
    // Up to the next run held: the disk's bytes before the cut, zeros after it.
    const int64_t ate = trecho == trechos_.end() ? fim : std::min(fim, trecho->first);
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

void TArquivoRetido::Crescer(TTrecho& trecho, int64_t tamanho) {
  if (tamanho > trecho.capacidade) {
    // By half again at least: records appended one by one grow their run in
    // few copies.
    int64_t capacidade = std::max(tamanho, trecho.capacidade + trecho.capacidade / 2);
    capacidade = (capacidade + kPagina - 1) / kPagina * kPagina;
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(capacidade)]);
    if (trecho.tamanho > 0) std::memcpy(bytes.get(), trecho.bytes.get(), static_cast<size_t>(trecho.tamanho));
    trecho.bytes = std::move(bytes);
    trecho.capacidade = capacidade;
  }
  trecho.tamanho = tamanho;
}

bool TArquivoRetido::Escrever(int fd, int64_t posicao, const void* dados, size_t tamanho) {
  if (tamanho == 0) return true;
  const auto* origem = static_cast<const char*>(dados);
  const int64_t fim = posicao + static_cast<int64_t>(tamanho);
  const int64_t a = posicao / kPagina * kPagina;
  const int64_t b = (fim + kPagina - 1) / kPagina * kPagina;
  // The runs the pages [a, b) meet or touch, which join them.
  auto primeiro = trechos_.upper_bound(a);
  if (primeiro != trechos_.begin() && std::prev(primeiro)->first + std::prev(primeiro)->second.tamanho >= a) --primeiro;
  const auto depois = trechos_.upper_bound(b);
  int64_t inicio = a, termino = b;
  if (primeiro != depois) {
    inicio = std::min(a, primeiro->first);
    const auto ultimo = std::prev(depois);
    termino = std::max(b, ultimo->first + ultimo->second.tamanho);
  }
  // The pages written in part and held in no run take their other bytes from
  // the disk (zeros past the cut): read before anything changes, so that a
  // read that fails leaves the held bytes as they were. Only the bytes the
  // write leaves are read: an index's tail rewritten to the file's end reads
  // none of its last page.
  auto emTrecho = [&](int64_t pagina) {
    for (auto t = primeiro; t != depois; ++t)
      if (t->first <= pagina && pagina < t->first + t->second.tamanho) return true;
    return false;
  };
  char bordas[2][kPagina];
  int64_t paginasBorda[2];
  int nBordas = 0;
  const bool emParte[2] = {posicao > a, fim < b};
  for (int k = 0; k < 2; ++k) {
    const int64_t pagina = k == 0 ? a : b - kPagina;
    if (!emParte[k] || (nBordas > 0 && paginasBorda[0] == pagina) || emTrecho(pagina)) continue;
    char* bytes = bordas[nBordas];
    // The write leaves [pagina, antes) and [apos, pagina + kPagina): one
    // read from the first byte left to the last, within the disk's bytes.
    const int64_t antes = std::min(posicao, pagina + kPagina);
    const int64_t apos = std::max(fim, pagina);
    const int64_t de = antes > pagina ? pagina : apos;
    const int64_t ate = std::min(apos < pagina + kPagina ? pagina + kPagina : antes, corte_);
    std::memset(bytes, 0, kPagina);
    if (ate > de && !lerTudoEm(ambiente(), fd, bytes + (de - pagina), static_cast<size_t>(ate - de), de))
      return false;
    paginasBorda[nBordas++] = pagina;
  }
  // One run from `inicio` to `termino`: the first run, when it starts there,
  // grows where it is held (a failed allocation loses nothing) and keeps its
  // bytes; the others' are copied in, but for what this write covers.
  TTrecho novo;
  TTrecho* junto = &novo;
  auto t = primeiro;
  if (t != depois && t->first == inicio) {
    Crescer(t->second, termino - inicio);
    junto = &t->second;
    ++t;
  } else {
    Crescer(novo, termino - inicio);
  }
  const auto juntados = t;
  char* base = junto->bytes.get();
  for (; t != depois; ++t) {
    const int64_t de = t->first, ate = t->first + t->second.tamanho;
    const char* bytes = t->second.bytes.get();
    if (posicao > de)
      std::memcpy(base + (de - inicio), bytes, static_cast<size_t>(std::min(ate, posicao) - de));
    if (ate > fim)
      std::memcpy(base + (std::max(de, fim) - inicio), bytes + (std::max(de, fim) - de),
                  static_cast<size_t>(ate - std::max(de, fim)));
  }
  for (int k = 0; k < nBordas; ++k) std::memcpy(base + (paginasBorda[k] - inicio), bordas[k], kPagina);
  std::memcpy(base + (posicao - inicio), origem, tamanho);
  // The range written joins the ones it meets or touches.
  {
    int64_t de = posicao, ate = fim;
    auto e = escritos_.upper_bound(de);
    if (e != escritos_.begin() && std::prev(e)->second >= de) --e;
    while (e != escritos_.end() && e->first <= ate) {
      de = std::min(de, e->first);
      ate = std::max(ate, e->second);
      e = escritos_.erase(e);
    }
    escritos_.emplace_hint(e, de, ate);
  }
  trechos_.erase(juntados, depois);
  if (junto == &novo) trechos_.emplace_hint(depois, inicio, std::move(novo));
  tamanho_ = std::max(tamanho_, fim);
  Carimbar();
  return true;
}

void TArquivoRetido::Truncar(int64_t tamanho) {
  if (tamanho < tamanho_) {
    corte_ = std::min(corte_, tamanho);
    escritos_.erase(escritos_.lower_bound(tamanho), escritos_.end());
    if (!escritos_.empty() && std::prev(escritos_.end())->second > tamanho) std::prev(escritos_.end())->second = tamanho;
    const int64_t paginas = (tamanho + kPagina - 1) / kPagina * kPagina;
    trechos_.erase(trechos_.lower_bound(paginas), trechos_.end());
    if (!trechos_.empty()) {
      // Only the last run left can reach past the cut. What a later growth
      // shows past it is zeros.
      auto& [inicio, ultimo] = *std::prev(trechos_.end());
      ultimo.tamanho = std::min(ultimo.tamanho, paginas - inicio);
      const int64_t de = std::max(tamanho, inicio);
      if (inicio + ultimo.tamanho > de)
        std::memset(ultimo.bytes.get() + (de - inicio), 0, static_cast<size_t>(inicio + ultimo.tamanho - de));
    }
  }
  tamanho_ = tamanho;
  Carimbar();
}

namespace {

// Appends [inicio, fim) to ranges in order, joining the last one it meets or touches.
void juntarFaixa(std::vector<std::pair<int64_t, int64_t>>& faixas, int64_t inicio, int64_t fim) {
  if (inicio >= fim) return;
  if (!faixas.empty() && faixas.back().second >= inicio)
    faixas.back().second = std::max(faixas.back().second, fim);
  else
    faixas.emplace_back(inicio, fim);
}

}  // namespace

std::vector<std::pair<int64_t, int64_t>> TArquivoRetido::Alterados() const {
  std::vector<std::pair<int64_t, int64_t>> faixas;
  for (const auto& [inicio, fim] : escritos_) {
    if (inicio >= corte_) break;
    juntarFaixa(faixas, inicio, std::min(fim, corte_));
  }
  juntarFaixa(faixas, corte_, disco_);
  return faixas;
}

std::vector<std::pair<int64_t, int64_t>> TArquivoRetido::Cobertos() const {
  // Both in order of their first bytes: merged so.
  const std::vector<std::pair<int64_t, int64_t>> alterados = Alterados();
  std::vector<std::pair<int64_t, int64_t>> faixas;
  auto a = alterados.begin();
  for (const auto& [inicio, trecho] : trechos_) {
    if (inicio >= tamanho_) break;
    for (; a != alterados.end() && a->first <= inicio; ++a) juntarFaixa(faixas, a->first, a->second);
    juntarFaixa(faixas, inicio, std::min(inicio + trecho.tamanho, tamanho_));
  }
  for (; a != alterados.end(); ++a) juntarFaixa(faixas, a->first, a->second);
  return faixas;
}

bool TArquivoRetido::Gravar(TAmbiente& host, int fd) const {
  if (corte_ < disco_ && !host.TruncarArquivo(fd, corte_)) return false;
  int64_t tamanhoDisco = corte_;
  // Each run from where it is held, a megabyte a write at most.
  constexpr int64_t kLote = int64_t{1} << 20;
  std::vector<iovec> parte(1);
  for (const auto& [inicio, trecho] : trechos_) {
    if (inicio >= tamanho_) break;
    const int64_t fim = std::min(inicio + trecho.tamanho, tamanho_);
    for (int64_t p = inicio; p < fim; p += kLote) {
      const int64_t ate = std::min(fim, p + kLote);
      parte[0] = {trecho.bytes.get() + (p - inicio), static_cast<size_t>(ate - p)};
      if (!escreverPartesEm(host, fd, parte, p)) return false;
      tamanhoDisco = std::max(tamanhoDisco, ate);
    }
  }
  return tamanhoDisco == tamanho_ || host.TruncarArquivo(fd, tamanho_);
}

namespace {

struct TApelido {
  TEstadoArquivo real, visto;
};

std::mutex travaApelidos;
std::map<std::pair<uint64_t, uint64_t>, TApelido>& apelidos() {
  static auto* a = new std::map<std::pair<uint64_t, uint64_t>, TApelido>;  // never destroyed: tables close late
  return *a;
}

}  // namespace

void apelidarEstado(const TEstadoArquivo& real, const TEstadoArquivo& visto) {
  std::lock_guard<std::mutex> l(travaApelidos);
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
  a->alterado = true;
  if (!a->retido) {
    auto retido = std::make_unique<TArquivoRetido>();
    if (!retido->Iniciar(fd)) {
      Falhou("Não foi possível ler o tamanho de '" + caminho + "'.");
      return nullptr;
    }
    a->retido = std::move(retido);
    a->ordem = ++contagemRetidos_;
  }
  return a->retido.get();
}

TArquivoRetido* TDiario::Retido(const std::string& caminho) {
  if (!ativo_ || arquivos_.empty()) return nullptr;
  if (ultimo_ != arquivos_.end() && ultimo_->first == caminho) return ultimo_->second.retido.get();
  auto a = arquivos_.find(caminho);
  if (a == arquivos_.end()) return nullptr;
  ultimo_ = a;
  return a->second.retido.get();
}

bool TDiario::GravarJa(const std::string& caminho, TArquivo& a) {
  TAmbiente& host = ambiente();
  const int retido = Retomar(caminho);
  const int fd = retido >= 0 ? retido : abrirRegular(caminho, O_RDWR | O_CLOEXEC);
  const bool ok = fd >= 0 && a.retido->Gravar(host, fd);
  if (!ok) Falhou("Não foi possível gravar no arquivo '" + caminho + "'. Erro: " + textoErro(errno) + ".");
  if (retido >= 0)
    Reter(caminho, fd);
  else if (fd >= 0)
    host.FecharArquivo(fd);
  return ok;
}

bool TDiario::GuardarAntigos(std::vector<TGravado>& gravados) {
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
      g.fd = abrirRegular(caminho, O_RDWR | O_CLOEXEC);
      g.proprio = true;
      if (g.fd < 0) {
        Falhou("Não foi possível abrir o arquivo '" + caminho + "' para gravação. Erro: " + textoErro(errno));
        return false;
      }
    }
    gravados.push_back(g);
    if (GuardaBytes(a)) {
      // Every sector the write covers, not only the bytes it changes: a power
      // cut that zeroes one takes the earlier bytes in it too.
      const std::vector<std::pair<int64_t, int64_t>> faixas = a.retido->Cobertos();
      for (const auto& [inicio, fim] : faixas)
        if (!SalvarFaixa(caminho, a, g.fd, inicio, fim)) return false;
      if (!AnotarEscritos(caminho, a, g.fd, faixas)) return false;
    }
    if (!AnotarFim(caminho, a, a.retido->MaiorTamanho())) return false;
  }
  return Firmar(true);
}

bool TDiario::AnotarEscritos(const std::string& caminho, const TArquivo& a, int fd,
                             const std::vector<std::pair<int64_t, int64_t>>& faixas) {
  // A file the booking created is journaled as one it found empty.
  const int64_t tamanho = std::max<int64_t>(a.tamanho, 0);
  const int64_t final = a.retido->Tamanho();
  if (final > diario_interno::kLimiteArquivo) {
    Falhou("O arquivo '" + caminho + "' é grande demais para o diário.");
    return false;
  }
  const auto r = registros_.find(caminho);
  const int64_t unidade = r != registros_.end() ? r->second : 0;
  // Each range in parts of bounded size, so that an entry stays small.
  constexpr int64_t kParte = int64_t{1} << 22;
  std::vector<std::pair<int64_t, int64_t>> partes;
  auto juntar = [&](int64_t inicio, int64_t fim) {
    for (int64_t p = inicio; p < fim; p += kParte) partes.emplace_back(p, std::min(fim, p + kParte));
  };
  for (const auto& [inicio, fim] : faixas) juntar(inicio, std::min(fim, tamanho));
  juntar(tamanho, final);
  std::string bytes, lidos;
  for (const auto& [inicio, fim] : partes) {
    bytes.clear();
    acrescentarLE(bytes, static_cast<uint64_t>(fim), 8);
    acrescentarLE(bytes, static_cast<uint64_t>(final), 8);
    acrescentarLE(bytes, static_cast<uint64_t>(unidade), 4);
    const int64_t escrito = std::min(fim, final);
    if (escrito > inicio) {
      lidos.resize(static_cast<size_t>(escrito - inicio));
      if (a.retido->Ler(fd, inicio, lidos.data(), lidos.size()) != escrito - inicio) {
        Falhou("Não foi possível ler '" + caminho + "' para o diário.");
        return false;
      }
    }
    diario_interno::pecasDe(inicio, escrito, unidade, [&](int64_t de, int64_t ate) {
      acrescentarLE(bytes,
                        diario_interno::fnv1a64(std::string_view(lidos).substr(static_cast<size_t>(de - inicio),
                                                               static_cast<size_t>(ate - de))),
                        8);
    });
    if (!Anotar('E', caminho, inicio, bytes.data(), static_cast<uint32_t>(bytes.size()))) return false;
  }
  return true;
}

bool TDiario::GravarRetidos(std::vector<TGravado>& gravados) {
  TAmbiente& host = ambiente();
  for (TGravado& g : gravados) {
    // Which file a death may leave torn midway: told first, and never
    // flushed for itself (a death loses nothing written; a power cut, whole
    // pages, which the playback judges one by one).
    const bool finais = fimPendente_;
    if (!Anotar('G', *g.caminho, 0, nullptr, 0, false)) return false;
    fimPendente_ = finais;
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
    const int fd = retido != retidos_.end() ? retido->second : abrirRegular(caminho, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) juntar(&caminho, fd, retido == retidos_.end());  // else removed by the booking
  }
  // The 'F' entries with the files: a playback in this run of the host finds them.
  if (fimPendente_) {
    const int fd = abrirProprio(caminhoDiario_, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) juntar(&caminhoDiario_, fd, true);
  }
  // What must be on the disk before the rest tells that the booking was kept.
  // Files of the service's own, opened again by name: what stands there now
  // is never waited on nor followed.
  for (const std::string& c : comOsArquivos_) {
    const int fd = abrirProprio(c, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      Falhou("Não foi possível gravar '" + c + "' no disco. Erro: " + textoErro(errno));
    else
      juntar(&c, fd, true);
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
  const std::vector<bool> ok = host.SincronizarDadosDe(fds, fds.size() - arquivos);
  for (size_t i = 0; i < fds.size(); ++i)
    if (i >= ok.size() || !ok[i])
      Falhou(i < arquivos ? "Não foi possível gravar '" + *nomes[i] + "' no disco."
                          : "Não foi possível gravar a pasta '" + *nomes[i] + "' no disco. Erro: " + textoErro(errno));
  for (int fd : abertos) host.FecharArquivo(fd);
  return !falhou_;
}

