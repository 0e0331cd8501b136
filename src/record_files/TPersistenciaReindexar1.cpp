// The rebuild of the index files from the record file, and the check of an
// index file against what a rebuild would write (the damaged-index check).
#include "TPersistencia1.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <string>
#include <vector>

#include "Log1.h"
#include "TMemoriaIndices1.h"
#include "TPersistenciaInterno1.h"

using namespace persistencia_interna;

// The keys of one index gathered by a rebuild: W bytes per live record.
struct TPersistencia::TChavesIndice {
  size_t largura = 0;
  std::string chaves;
  std::vector<uint32_t> registros;
  bool cabem = true;  // every key fits the W bytes, none holds a NUL
};

namespace {

// A count of entries with room for some more: the untouched part of an
// allocation this size takes no memory until it is used.
size_t folgado(size_t n) { return n + n / 16 + 64; }

}  // namespace

bool TPersistencia::IndiceConfere() {
  TEstadoArquivo agora;
  if (!CarregarIndice(&agora)) return true;
  TMemoriaIndices& m = *memoria_;
  const TIndice& atual = *indiceAtual_;
  const TMemoriaIndices::TCopia& copia = m.copias[atual.GetNumero()];
  if (!copia.valida || copia.estado.tamanho % 4 != 0) return false;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  const auto registros = static_cast<size_t>(agora.tamanho) / r;
  // Every index of the table, the selected one first. The others are read as
  // they stand: when each holds a rebuild's output too, the table knows it and
  // its inserts go in place instead of rebuilding, from the same scan.
  struct TConferido {
    const TIndice* indice;
    std::vector<uint32_t> lidas;  // the entries of the others' files
    const std::vector<uint32_t>* entradas = nullptr;  // the selected one's copy, else nullptr: lidas
    TEstadoArquivo estado;
    std::vector<bool> indexado;
    size_t largura;
    std::string chaves;  // W zero-filled bytes per record
    bool cabem = true;   // every key fits its W bytes, none holds a NUL
  };
  std::vector<TConferido> conferidos;
  auto conferir = [&](const TIndice& indice) -> TConferido& {
    TConferido& c = conferidos.emplace_back();
    c.indice = &indice;
    c.largura = static_cast<size_t>(std::max(indice.GetTamanhoChave(), 0));
    return c;
  };
  auto entradas = [](const TConferido& c) -> const std::vector<uint32_t>& {
    return c.entradas ? *c.entradas : c.lidas;
  };
  conferir(atual).entradas = &copia.entradas;
  const int64_t visto = relogioArquivos();
  bool todos = registros <= std::numeric_limits<uint32_t>::max();
  for (int i = 0; todos && i < indices_.Count(); ++i) {
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    if (indice == &atual) continue;
    TConferido& c = conferir(*indice);
    todos = TMemoriaIndices::LerEntradas(*this, indice->GetNumero(), c.lidas, c.estado, m.bytes);
  }
  if (!todos) conferidos.resize(1);
  for (size_t i = 0; i < conferidos.size(); ++i) {
    TConferido& c = conferidos[i];
    c.indexado.assign(registros, false);
    bool certo = true;
    for (uint32_t k : entradas(c)) {
      certo = k < registros && !c.indexado[k];
      if (!certo) break;
      c.indexado[k] = true;
    }
    if (!certo && i == 0) return false;
    if (!certo) {
      todos = false;
      conferidos.resize(1);
      break;
    }
  }
  for (TConferido& c : conferidos) c.chaves.assign(registros * c.largura, '\0');
  // A rebuild indexes every live record and no deleted one, in the order of
  // their W zero-filled key bytes. Equal keys may stand in any order: KESH's
  // own files need not keep them by record, and a rebuild would not fix it.
  std::string chave;
  const size_t porBloco = std::max<size_t>(1, (size_t{1} << 20) / r);
  std::vector<uint8_t> bloco(std::min(porBloco, registros) * r);
  for (size_t k = 0; k < registros;) {
    const size_t n = std::min(porBloco, registros - k);
    if (arquivo_.LerEm(static_cast<int64_t>(k * r), bloco.data(), n * r) != static_cast<int64_t>(n * r))
      return false;
    for (size_t j = 0; j < n; ++j, ++k) {
      const uint8_t* registro = bloco.data() + j * r;
      const bool vivo = registro[kPosicaoExcluido] != kExcluido;
      for (size_t i = 0; i < conferidos.size(); ++i) {
        TConferido& c = conferidos[i];
        if (vivo != c.indexado[k]) {
          if (i == 0) return false;
          todos = false;
          conferidos.resize(1);
          break;
        }
        if (!vivo) continue;
        try {
          MontarChaveEm(*c.indice, registro, chave);
        } catch (const std::exception&) {
          if (i == 0) return true;  // keys this index cannot make: a rebuild could not do better
          todos = false;
          conferidos.resize(1);
          break;
        }
        c.cabem = c.cabem && TMemoriaIndices::cabeNaLargura(chave, c.largura);
        chave.copy(c.chaves.data() + k * c.largura, std::min(chave.size(), c.largura));
      }
    }
  }
  // Only the selected index's order decides the search; a rebuild's own keeps
  // equal keys by record.
  for (size_t i = 0; i < conferidos.size(); ++i) {
    const TConferido& c = conferidos[i];
    const std::vector<uint32_t>& e = entradas(c);
    for (size_t j = 1; j < e.size(); ++j) {
      const size_t a = e[j - 1], b = e[j];
      const size_t w = c.largura;
      const int d = w ? std::memcmp(c.chaves.data() + a * w, c.chaves.data() + b * w, w) : 0;
      if (d > 0 && i == 0) return false;
      if (d > 0 || (d == 0 && a > b)) todos = false;
    }
  }
  TEstadoArquivo depois;
  if (!todos || !arquivo_.Estado(depois) || !(depois == agora)) return true;
  size_t livresMarcos = TMemoriaIndices::TMarcos::kMaximoBytes;
  for (TConferido& c : conferidos) {
    TMemoriaIndices::TCopia& destino = m.copias[c.indice->GetNumero()];
    if (!c.entradas) {
      destino.entradas = std::move(c.lidas);
      destino.estado = c.estado;
      destino.valida = true;
      destino.recente = Recente(c.estado, visto);
    }
    // Equal keys by record in every index: what a rebuild writes, so a
    // booking's journal may rebuild them instead of keeping their bytes.
    destino.exata = true;
    destino.marcos.Limpar();
    if (c.cabem) destino.marcos.Construir(c.chaves, c.largura, destino.entradas, livresMarcos);
  }
  m.registros = agora;
  m.coerentes = true;
  return true;
}

bool TPersistencia::TMemoriaIndices::LerEntradas(TPersistencia& t, uint16_t numero, std::vector<uint32_t>& entradas,
                                                 TEstadoArquivo& estado, std::string& bytes) {
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(t.NomeArquivoIndice(numero), TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false) ||
      !arquivo.Estado(estado) || estado.tamanho % 4 != 0)
    return false;
  const auto n = static_cast<size_t>(estado.tamanho / 4);
  // Room for the inserts that follow, as a rebuild leaves it.
  if (entradas.capacity() < n) {
    entradas = {};
    entradas.reserve(folgado(n));
  }
  if constexpr (std::endian::native == std::endian::little) {
    entradas.resize(n);
    return n == 0 || arquivo.LerEm(0, entradas.data(), n * 4) == estado.tamanho;
  }
  bytes.resize(static_cast<size_t>(estado.tamanho));
  if (!bytes.empty() && arquivo.LerEm(0, bytes.data(), bytes.size()) != estado.tamanho) return false;
  bytesParaEntradas(bytes, n, entradas);
  return true;
}

namespace {

// How many first entries two lists share: whole blocks compared at once.
size_t inicioComum(const uint32_t* a, const uint32_t* b, size_t n) {
  constexpr size_t kBloco = 1024;
  size_t i = 0;
  while (i + kBloco <= n && std::memcmp(a + i, b + i, kBloco * 4) == 0) i += kBloco;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// How many last entries of the first n they share.
size_t fimComum(const uint32_t* a, size_t na, const uint32_t* b, size_t nb, size_t n) {
  constexpr size_t kBloco = 1024;
  size_t i = 0;
  while (i + kBloco <= n && std::memcmp(a + na - i - kBloco, b + nb - i - kBloco, kBloco * 4) == 0) i += kBloco;
  while (i < n && a[na - 1 - i] == b[nb - 1 - i]) ++i;
  return i;
}

}  // namespace

bool TPersistencia::TMemoriaIndices::ConferirMudancas(TPersistencia& t, const TEstadoArquivo& antes,
                                                      const TEstadoArquivo& agora, std::map<uint16_t, TCopia>& copias) {
  const int64_t r = t.tamanhoRegistro_;
  if (antes.dispositivo != agora.dispositivo || antes.inode != agora.inode || antes.tamanho < 0 ||
      agora.tamanho < antes.tamanho || antes.tamanho % r != 0 || agora.tamanho % r != 0 ||
      agora.tamanho / r > std::numeric_limits<uint32_t>::max())
    return false;
  const auto n0 = static_cast<size_t>(antes.tamanho / r), n1 = static_cast<size_t>(agora.tamanho / r);
  // Beyond some share of the records a scan of them all reads less; the
  // records read are held at once.
  const size_t limite =
      std::min(std::max<size_t>(4096, n1 / 16), std::max<size_t>(1, (size_t{32} << 20) / static_cast<size_t>(r)));
  if (n1 - n0 > limite) return false;
  constexpr uint32_t kFora = std::numeric_limits<uint32_t>::max();
  const int quantidade = t.indices_.Count();
  // Per index: its entries now, what the records they changed must be, and
  // the neighbours that were not neighbours before, whose keys must be in order.
  struct TMudanca {
    std::vector<uint32_t> entradas;
    TEstadoArquivo estado;
    bool mudou = false;
    std::vector<uint32_t> vivos, excluidos;
    std::vector<std::pair<uint32_t, uint32_t>> vizinhos;
    std::vector<uint8_t> acrescidos;  // per record appended: whether the index lists it
    size_t desde = 0;  // the first entry that differs from the copy's
  };
  // Mostly a few entries put in or taken out in one place (KESH's bookings):
  // only the run between the entries both lists start and end with is
  // looked at. False, with nothing kept, when the whole walk must tell: a
  // record listed now and not in that run before could be listed twice.
  std::vector<std::pair<uint32_t, uint32_t>> velhoMeio;  // record, its place before
  std::vector<uint32_t> novoMeio;
  auto mudancaLocal = [&](const std::vector<uint32_t>& velhas, TMudanca& m) {
    const std::vector<uint32_t>& novas = m.entradas;
    const size_t menor = std::min(velhas.size(), novas.size());
    const size_t p = m.desde;
    const size_t s = fimComum(velhas.data(), velhas.size(), novas.data(), novas.size(), menor - p);
    const size_t fimVelho = velhas.size() - s, fimNovo = novas.size() - s;
    if ((fimVelho - p) + (fimNovo - p) > limite) return false;
    velhoMeio.clear();
    for (size_t j = p; j < fimVelho; ++j) velhoMeio.emplace_back(velhas[j], static_cast<uint32_t>(j));
    novoMeio.assign(novas.begin() + static_cast<std::ptrdiff_t>(p), novas.begin() + static_cast<std::ptrdiff_t>(fimNovo));
    std::sort(velhoMeio.begin(), velhoMeio.end());
    std::sort(novoMeio.begin(), novoMeio.end());
    if (std::adjacent_find(novoMeio.begin(), novoMeio.end()) != novoMeio.end()) return false;
    auto lugarNoMeio = [&](uint32_t k) {
      auto e = std::lower_bound(velhoMeio.begin(), velhoMeio.end(), std::make_pair(k, uint32_t{0}));
      return e != velhoMeio.end() && e->first == k ? e->second : kFora;
    };
    for (uint32_t k : novoMeio) {
      if (k >= n1 || (k < n0 && lugarNoMeio(k) == kFora)) {
        std::fill(m.acrescidos.begin(), m.acrescidos.end(), 0);
        return false;
      }
      if (k >= n0) m.acrescidos[k - n0] = 1;
    }
    for (const auto& velho : velhoMeio) {
      const uint32_t k = velho.first;
      if (k >= n0) {
        std::fill(m.acrescidos.begin(), m.acrescidos.end(), 0);
        m.excluidos.clear();
        return false;
      }
      if (!std::binary_search(novoMeio.begin(), novoMeio.end(), k)) m.excluidos.push_back(k);
    }
    // The pairs that touch the run and were not neighbours before.
    auto lugarAntes = [&](size_t j) -> uint32_t {
      if (j < p) return static_cast<uint32_t>(j);
      if (j >= fimNovo) return static_cast<uint32_t>(j - fimNovo + fimVelho);
      return lugarNoMeio(novas[j]);
    };
    for (size_t j = std::max<size_t>(p, 1); j < std::min(fimNovo + 1, novas.size()); ++j) {
      const uint32_t a = lugarAntes(j - 1), b = lugarAntes(j);
      if (a == kFora || b == kFora || b != a + 1) m.vizinhos.emplace_back(novas[j - 1], novas[j]);
    }
    return true;
  };
  std::vector<TMudanca> mudancas(static_cast<size_t>(quantidade));
  // The files are read into buffers kept from one check to the next: memory
  // the process already holds, not pages the system must hand out and zero
  // at each check. They hold at most one table's entries, which the store of
  // closed tables bounds. Given back on every way out.
  static thread_local std::vector<std::vector<uint32_t>> lidas;
  if (lidas.size() < mudancas.size()) lidas.resize(mudancas.size());
  struct TDevolver {
    std::vector<TMudanca>& mudancas;
    ~TDevolver() {
      for (size_t i = 0; i < mudancas.size(); ++i) lidas[i].swap(mudancas[i].entradas);
    }
  } devolver{mudancas};
  for (size_t i = 0; i < mudancas.size(); ++i) mudancas[i].entradas.swap(lidas[i]);
  std::vector<bool> naVelha, listado;  // made only where the whole walk runs
  std::vector<uint32_t> lugar;
  std::vector<uint32_t> ler;
  bool mudou = false;
  const int64_t visto = relogioArquivos();
  std::string bytes;
  for (int i = 0; i < quantidade; ++i) {
    const uint16_t numero = static_cast<const TIndice*>(t.indices_.Objects(i))->GetNumero();
    auto copia = copias.find(numero);
    if (copia == copias.end() || !copia->second.valida) return false;
    const std::vector<uint32_t>& velhas = copia->second.entradas;
    TMudanca& m = mudancas[static_cast<size_t>(i)];
    if (!LerEntradas(t, numero, m.entradas, m.estado, bytes)) return false;
    m.desde = inicioComum(velhas.data(), m.entradas.data(), std::min(velhas.size(), m.entradas.size()));
    m.mudou = m.desde != velhas.size() || m.desde != m.entradas.size();
    mudou = mudou || m.mudou;
    m.acrescidos.assign(n1 - n0, 0);
    if (!m.mudou) continue;
    if (!mudancaLocal(velhas, m)) {
      // Sets of bits, which stay in the processor's caches where positions would not.
      naVelha.assign(n0, false);
      for (uint32_t k : velhas) {
        if (k >= n0) return false;
        naVelha[k] = true;
      }
      listado.assign(n1, false);
      const std::vector<uint32_t>& novas = m.entradas;
      for (uint32_t k : novas) {
        if (k >= n1 || listado[k]) return false;
        listado[k] = true;
      }
      // A record listed now and not before must be live, one listed before and
      // not now deleted; the records appended are read whatever their entries.
      for (uint32_t k : novas) {
        if (k >= n0)
          m.acrescidos[k - n0] = 1;
        else if (!naVelha[k])
          m.vivos.push_back(k);
      }
      for (uint32_t k : velhas)
        if (!listado[k]) m.excluidos.push_back(k);
      // The entries kept, walked in both orders at once: neighbours now that
      // were neighbours before need no look.
      bool emOrdem = true;
      size_t v = 0, anterior = kFora;
      for (size_t j = 0; emOrdem && j < novas.size(); ++j) {
        const uint32_t k = novas[j];
        size_t posicao = kFora;
        if (k < n0 && naVelha[k]) {
          while (v < velhas.size() && !listado[velhas[v]]) ++v;
          emOrdem = v < velhas.size() && velhas[v] == k;
          posicao = v++;
        }
        if (j > 0 && (posicao == kFora || anterior == kFora || posicao != anterior + 1))
          m.vizinhos.emplace_back(novas[j - 1], k);
        anterior = posicao;
      }
      // Entries kept in another order: each one's place before tells.
      if (!emOrdem) {
        m.vizinhos.clear();
        lugar.assign(n0, kFora);
        for (size_t j = 0; j < velhas.size(); ++j) lugar[velhas[j]] = static_cast<uint32_t>(j);
        for (size_t j = 1; j < novas.size(); ++j) {
          const uint32_t a = novas[j - 1], b = novas[j];
          if (a < n0 && b < n0 && lugar[a] != kFora && lugar[b] == lugar[a] + 1) continue;
          m.vizinhos.emplace_back(a, b);
        }
      }
    }
    ler.insert(ler.end(), m.vivos.begin(), m.vivos.end());
    ler.insert(ler.end(), m.excluidos.begin(), m.excluidos.end());
    for (const auto& [a, b] : m.vizinhos) {
      if (a < n0) ler.push_back(a);
      if (b < n0) ler.push_back(b);
    }
    if (ler.size() > 2 * limite) return false;
  }
  if (!mudou && n1 == n0) return false;
  for (size_t k = n0; k < n1; ++k) ler.push_back(static_cast<uint32_t>(k));
  std::sort(ler.begin(), ler.end());
  ler.erase(std::unique(ler.begin(), ler.end()), ler.end());
  if (ler.size() > limite) return false;
  // The records read, runs of neighbours at once.
  const auto tr = static_cast<size_t>(r);
  std::vector<uint8_t> lidos(ler.size() * tr);
  for (size_t j = 0; j < ler.size();) {
    size_t fim = j + 1;
    while (fim < ler.size() && ler[fim] == ler[fim - 1] + 1) ++fim;
    const size_t tamanho = (fim - j) * tr;
    if (t.arquivo_.LerEm(static_cast<int64_t>(ler[j]) * r, lidos.data() + j * tr, tamanho) !=
        static_cast<int64_t>(tamanho))
      return false;
    j = fim;
  }
  auto registro = [&](uint32_t k) {
    return lidos.data() + static_cast<size_t>(std::lower_bound(ler.begin(), ler.end(), k) - ler.begin()) * tr;
  };
  auto vivo = [&](uint32_t k) { return registro(k)[kPosicaoExcluido] != kExcluido; };
  try {
    std::string a, b;
    for (int i = 0; i < quantidade; ++i) {
      const TMudanca& m = mudancas[static_cast<size_t>(i)];
      const auto& indice = *static_cast<const TIndice*>(t.indices_.Objects(i));
      if (!std::all_of(m.vivos.begin(), m.vivos.end(), vivo) ||
          std::any_of(m.excluidos.begin(), m.excluidos.end(), vivo))
        return false;
      for (size_t k = n0; k < n1; ++k)
        if (vivo(static_cast<uint32_t>(k)) != (m.acrescidos[k - n0] != 0)) return false;
      // In a rebuild's order: by the W zero-filled key bytes, equal ones by record.
      const auto largura = static_cast<size_t>(std::max(indice.GetTamanhoChave(), 0));
      for (const auto& [x, y] : m.vizinhos) {
        t.MontarChaveEm(indice, registro(x), a);
        t.MontarChaveEm(indice, registro(y), b);
        a.resize(largura, '\0');
        b.resize(largura, '\0');
        const int c = a.compare(b);
        if (c > 0 || (c == 0 && x > y)) return false;
      }
    }
  } catch (...) {
    return false;  // keys the index cannot make: a rebuild's scan tells
  }
  for (int i = 0; i < quantidade; ++i) {
    TMudanca& m = mudancas[static_cast<size_t>(i)];
    TCopia& copia = copias[static_cast<const TIndice*>(t.indices_.Objects(i))->GetNumero()];
    // Only from the first entry that differs: the rest the copy holds already.
    if (m.mudou) {
      copia.entradas.resize(m.entradas.size());
      std::copy(m.entradas.begin() + static_cast<std::ptrdiff_t>(m.desde), m.entradas.end(),
                copia.entradas.begin() + static_cast<std::ptrdiff_t>(m.desde));
    }
    copia.estado = m.estado;
    copia.recente = t.Recente(m.estado, visto);
    // The marks name places in the entries that moved.
    if (m.mudou) copia.marcos.Limpar();
  }
  return true;
}

namespace {
std::atomic<TPersistencia::TObservadorReconstrucao> observadorReconstrucao{nullptr};
}  // namespace

void TPersistencia::SetObservadorReconstrucao(TObservadorReconstrucao observador) {
  observadorReconstrucao.store(observador);
}

void TPersistencia::Reindexar() {
  if (TObservadorReconstrucao o = observadorReconstrucao.load(); o && arquivo_.Aberto() && arquivo_.Tamanho() > 0)
    o(nomeArquivo_);
  const bool havia = indiceAtual_ != nullptr;
  const uint16_t lembrado = havia ? indiceAtual_->GetNumero() : 0;
  TMemoriaIndices& m = *memoria_;
  const bool sabidos = m.coerentes;
  m.coerentes = false;
  caudasAdiadas_.clear();  // every file is written whole
  LiberarIndiceCarregado();
  const int quantidade = indices_.Count();
  // Writes the index files; afterwards they are known only if every one was written.
  auto gravar = [&](std::vector<TChavesIndice>* listas, bool completo, const TEstadoArquivo& lido) {
    try {
      GravarIndices(listas);
      for (int i = 0; i < quantidade; ++i)
        completo = completo && m.copias[static_cast<const TIndice*>(indices_.Objects(i))->GetNumero()].valida;
      // A whole scan's output is a rebuild's order; copies written as they were keep theirs.
      if (listas)
        for (int i = 0; i < quantidade; ++i)
          m.copias[static_cast<const TIndice*>(indices_.Objects(i))->GetNumero()].exata = completo;
      m.coerentes = completo;
      m.registros = lido;
    } catch (const std::exception& e) {
      gravarLog(std::string("Erro ao processar índices. ") + e.what());
    } catch (...) {
      gravarLog("Erro ao processar índices. ");
    }
  };
  try {
    // A scan that cannot read the records must not empty the shared index files.
    if (!arquivo_.Aberto()) throw Exception("O arquivo '" + nomeArquivo_ + "' não está aberto.");
    // The state before the scan: a change during it shows as a change afterwards.
    TEstadoArquivo lido;
    bool completo = arquivo_.Estado(lido);
    // The files are known to hold what the scan gives, and nobody can have
    // written the record file since: the copies are written without the scan.
    bool semVarrer = sabidos && completo && lido == m.registros;
    for (int i = 0; semVarrer && i < quantidade; ++i) {
      auto copia = m.copias.find(static_cast<const TIndice*>(indices_.Objects(i))->GetNumero());
      semVarrer = copia != m.copias.end() && copia->second.valida;
    }
    if (semVarrer) {
      arquivo_.PosicionarFim();  // where the scan would leave the file
      gravar(nullptr, true, lido);
    } else {
      std::vector<TChavesIndice> listas(static_cast<size_t>(quantidade));
      for (int i = 0; i < quantidade; ++i)
        listas[static_cast<size_t>(i)].largura =
            static_cast<size_t>(std::max(static_cast<const TIndice*>(indices_.Objects(i))->GetTamanhoChave(), 0));
      // Whole records read a block at a time, up to the first short one.
      const auto r = static_cast<size_t>(tamanhoRegistro_);
      // The keys of every record, deleted ones too, kept for the indexes that
      // fit the memory allowed, in the order they are defined.
      m.EsquecerChaves();
      std::vector<TMemoriaIndices::TChavesRegistros> emMemoria;
      for (const TChavesIndice& lista : listas) emMemoria.emplace_back(lista.largura);
      std::vector<char> guardar(static_cast<size_t>(quantidade), 0);
      {
        const auto previstos = static_cast<size_t>(completo ? lido.tamanho / tamanhoRegistro_ : 0);
        size_t livres = m.BytesChavesLivres();
        for (size_t i = 0; i < guardar.size(); ++i) {
          const size_t bytes = previstos * listas[i].largura;
          if (bytes == 0 || bytes > livres) continue;
          guardar[i] = 1;
          livres -= bytes;
        }
      }
      auto guardarChave = [&](size_t i) {
        if (!guardar[i]) return;
        if (TMemoriaIndices::cabeNaLargura(m.chave, listas[i].largura)) {
          m.chave.resize(listas[i].largura, '\0');
          emMemoria[i].Acrescentar(m.chave.data());
        } else {
          guardar[i] = 0;
          emMemoria[i] = TMemoriaIndices::TChavesRegistros(listas[i].largura);
        }
      };
      // Room for the whole file and one record more (the first read is then
      // the short one), up to 1 MB; not zeroed, as every byte used is read.
      size_t registrosBloco = std::max<size_t>(1, (size_t{1} << 20) / r);
      if (completo) registrosBloco = std::min(registrosBloco, static_cast<size_t>(lido.tamanho) / r + 1);
      const size_t tamanhoBloco = registrosBloco * r;
      const auto blocoLido = std::make_unique_for_overwrite<uint8_t[]>(tamanhoBloco);
      const std::span<uint8_t> bloco(blocoLido.get(), tamanhoBloco);
      int64_t posicao = 0;
      for (bool fim = false; !fim;) {
        int64_t lidos = arquivo_.LerEm(posicao, bloco.data(), bloco.size());
        if (lidos < 0) throw Exception("Não foi possível ler o arquivo '" + nomeArquivo_ + "'.");
        const size_t inteiros = static_cast<size_t>(lidos) / r;
        fim = static_cast<size_t>(lidos) < bloco.size();
        // Short of the size seen before the scan: the read failed on the way.
        if (fim && completo && posicao + lidos < lido.tamanho)
          throw Exception("Não foi possível ler o arquivo '" + nomeArquivo_ + "'.");
        for (size_t j = 0; j < inteiros; ++j) {
          const uint8_t* registro = bloco.data() + j * r;
          int64_t k = posicao / tamanhoRegistro_ + static_cast<int64_t>(j);
          if (registro[kPosicaoExcluido] == kExcluido) {
            for (size_t i = 0; i < guardar.size(); ++i) {
              if (!guardar[i]) continue;
              try {
                MontarChaveEm(*static_cast<const TIndice*>(indices_.Objects(static_cast<int>(i))), registro, m.chave);
                guardarChave(i);
              } catch (...) {
                guardar[i] = 0;
              }
            }
            continue;
          }
          if (k > std::numeric_limits<uint32_t>::max()) {
            completo = false;
            fim = true;
            break;
          }
          for (int i = 0; i < quantidade; ++i) {
            auto* indice = static_cast<TIndice*>(indices_.Objects(i));
            TChavesIndice& lista = listas[static_cast<size_t>(i)];
            try {
              MontarChaveEm(*indice, registro, m.chave);
              lista.cabem = lista.cabem && TMemoriaIndices::cabeNaLargura(m.chave, lista.largura);
              guardarChave(static_cast<size_t>(i));
              m.chave.resize(lista.largura, '\0');
              lista.chaves += m.chave;
              lista.registros.push_back(static_cast<uint32_t>(k));
            } catch (...) {
              completo = false;
              guardar[static_cast<size_t>(i)] = 0;
              gravarLog("Erro na posição: " + std::to_string(k) + " - Índice: " + nomeArquivo_ + " - " +
                        std::to_string(indice->GetNumero()) + ".");
              if (!ambiente_->PararServico()) gravarLog("NET STOP ServicoVORX");
              gravarLog("Finalizou o serviço");
            }
          }
        }
        posicao += fim ? lidos : static_cast<int64_t>(inteiros * r);
      }
      // Where reading record after record up to the short read leaves the file.
      arquivo_.Posicionar(posicao);
      if (completo) {
        const int64_t cobertos = posicao / tamanhoRegistro_;
        for (size_t i = 0; i < guardar.size(); ++i) {
          const size_t w = listas[i].largura;
          if (!guardar[i] || emMemoria[i].Registros() != static_cast<size_t>(cobertos)) continue;
          m.ContarChaves(emMemoria[i].Registros() * w);
          m.chaves.insert_or_assign(
              static_cast<const TIndice*>(indices_.Objects(static_cast<int>(i)))->GetNumero(), std::move(emMemoria[i]));
        }
        m.registrosChaves = cobertos;
        m.estadoChaves = lido;
      }
      emMemoria.clear();
      gravar(&listas, completo, lido);
    }
  } catch (const std::exception& e) {
    gravarLog(std::string("Erro ao reindexar. ") + e.what());
  } catch (...) {
    gravarLog("Erro ao reindexar. ");
  }
  if (havia) {
    SelecionarIndice(lembrado);
  } else {
    indiceAtual_ = nullptr;
  }
}

// Sorts the keys of each index into its copy and writes it; without keys the
// copies are written as they are.
void TPersistencia::GravarIndices(std::vector<TChavesIndice>* listas) {
  TMemoriaIndices& m = *memoria_;
  size_t livresMarcos = TMemoriaIndices::TMarcos::kMaximoBytes;
  const int quantidade = indices_.Count();
  // Every file opened first, then what each rewrite needs announced to the
  // booking's journal: one flush for all of them.
  std::vector<TArquivoCompartilhado> abertos(static_cast<size_t>(quantidade));
  std::vector<TArquivoCompartilhado*> arquivos(static_cast<size_t>(quantidade), nullptr);
  for (int i = 0; i < quantidade; ++i) {
    auto* indice = static_cast<TIndice*>(indices_.Objects(i));
    nomeArquivoIndice_ = NomeArquivoIndice(indice->GetNumero());
    size_t barra = nomeArquivoIndice_.rfind('/');
    if (barra != std::string::npos && barra > 0) {
      std::string pasta = nomeArquivoIndice_.substr(0, barra);
      if (!pastaExiste(pasta)) criarPastas(pasta);
    }
    TMemoriaIndices::TCopia& copia = m.copias[indice->GetNumero()];
    if (listas) {
      TChavesIndice& lista = (*listas)[static_cast<size_t>(i)];
      // By the W key bytes; equal keys keep the record order.
      std::vector<uint32_t> ordem(lista.registros.size());
      std::iota(ordem.begin(), ordem.end(), 0u);
      const size_t w = lista.largura;
      const char* chaves = lista.chaves.data();
      std::sort(ordem.begin(), ordem.end(), [chaves, w](uint32_t a, uint32_t b) {
        int c = w ? std::memcmp(chaves + size_t{a} * w, chaves + size_t{b} * w, w) : 0;
        return c != 0 ? c < 0 : a < b;
      });
      copia.valida = false;
      copia.exata = false;
      // Room for the inserts that follow: the first of them then moves no copy.
      if (copia.entradas.capacity() < ordem.size()) {
        copia.entradas = {};
        copia.entradas.reserve(folgado(ordem.size()));
      }
      copia.entradas.resize(ordem.size());
      for (size_t j = 0; j < ordem.size(); ++j) copia.entradas[j] = lista.registros[ordem[j]];
      copia.marcos.Limpar();
      if (lista.cabem) copia.marcos.Construir(lista.chaves, w, ordem, livresMarcos);
      lista = TChavesIndice{};
    }
    copia.valida = false;
    TArquivoCompartilhado* arquivo = IndiceSeguro(indice->GetNumero());
    if (!arquivo && TMemoriaIndices::AbrirParaGravar(*this, nomeArquivoIndice_, abertos[static_cast<size_t>(i)]))
      arquivo = &abertos[static_cast<size_t>(i)];
    arquivos[static_cast<size_t>(i)] = arquivo;
  }
  for (TArquivoCompartilhado* arquivo : arquivos) {
    const int64_t tamanho = arquivo ? arquivo->Tamanho() : -1;
    if (tamanho > 0) arquivo->Anunciar(0, static_cast<size_t>(tamanho));
  }
  for (int i = 0; i < quantidade; ++i) {
    if (!arquivos[static_cast<size_t>(i)]) continue;
    TArquivoCompartilhado& arquivo = *arquivos[static_cast<size_t>(i)];
    const std::string nome = NomeArquivoIndice(static_cast<TIndice*>(indices_.Objects(i))->GetNumero());
    TMemoriaIndices::TCopia& copia = m.copias[static_cast<TIndice*>(indices_.Objects(i))->GetNumero()];
    const std::string_view dados = bytesDasEntradas(copia.entradas.data(), copia.entradas.size(), m.bytes);
    // Written over the old contents and then cut to its size: the same bytes as
    // emptying it first, without the file system flushing an emptied file to disk.
    if (!arquivo.Posicionar(0)) {
      RegistrarErro("Erro atualizando arquivo." + nome);
      continue;
    }
    if (!TMemoriaIndices::Escrever(*this, nome, arquivo, dados)) continue;
    if (!arquivo.Truncar(static_cast<int64_t>(dados.size()))) {
      RegistrarErro("Erro atualizando arquivo." + nome);
      continue;
    }
    copia.valida = arquivo.Estado(copia.estado);
    copia.recente = !Finos();  // the state was taken after the write
  }
}
