// The index copies a table keeps in memory and their checks against the files:
// the entries, the marks and digests a search narrows with, the keys of the
// records, the probes a search leaves to an insert, and what closed tables left.
// Internal to the record-file engine (TPersistencia*.cpp).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TPersistencia1.h"
#include "TPersistenciaInterno1.h"

// The index files as this table last read or wrote them. A search uses the
// copy while the file keeps its state; an insert adds its entry to the copies
// and writes only what moved, as long as the files are known to hold what a
// rebuild of the record file in state `registros` writes. The record file
// cannot change behind the table while it is open (others may not write it),
// but the index files can: each is checked against its copy before use.
struct TPersistencia::TMemoriaIndices {
  // One digest per entry in the index's order, in pieces of some thousands:
  // an insert moves only the digests of its own piece.
  class TResumos {
   public:
    static constexpr size_t kPorPedaco = 4096;
    size_t Tamanho() const { return total_; }
    void Limpar() {
      pedacos_ = {};
      inicios_ = {};
      total_ = 0;
    }
    template <typename F>
    void Montar(size_t n, F valor) {
      Limpar();
      for (size_t i = 0; i < n; i += kPorPedaco) {
        inicios_.push_back(i);
        std::vector<uint32_t>& pedaco = pedacos_.emplace_back(std::min(kPorPedaco, n - i));
        for (size_t k = 0; k < pedaco.size(); ++k) pedaco[k] = valor(i + k);
      }
      total_ = n;
    }
    // The digest of entry i < Tamanho(), followed by `seguidos` - 1 more in order.
    const uint32_t* Em(size_t i, size_t& seguidos) const {
      const size_t c = Pedaco(i);
      const size_t k = i - inicios_[c];
      seguidos = pedacos_[c].size() - k;
      return pedacos_[c].data() + k;
    }
    void Inserir(size_t i, uint32_t valor) {
      if (pedacos_.empty()) {
        inicios_.push_back(0);
        pedacos_.emplace_back();
      }
      const size_t c = i == total_ ? pedacos_.size() - 1 : Pedaco(i);
      std::vector<uint32_t>& pedaco = pedacos_[c];
      pedaco.insert(pedaco.begin() + static_cast<std::ptrdiff_t>(i - inicios_[c]), valor);
      ++total_;
      for (size_t d = c + 1; d < inicios_.size(); ++d) ++inicios_[d];
      if (pedaco.size() >= 2 * kPorPedaco) {
        std::vector<uint32_t> segunda(pedaco.begin() + kPorPedaco, pedaco.end());
        pedaco.resize(kPorPedaco);
        const auto depois = static_cast<std::ptrdiff_t>(c + 1);
        inicios_.insert(inicios_.begin() + depois, inicios_[c] + kPorPedaco);
        pedacos_.insert(pedacos_.begin() + depois, std::move(segunda));
      }
    }

    void Substituir(size_t i, uint32_t valor) {
      size_t seguidos = 0;
      *const_cast<uint32_t*>(Em(i, seguidos)) = valor;
    }
    void Remover(size_t i) {
      const size_t c = Pedaco(i);
      std::vector<uint32_t>& pedaco = pedacos_[c];
      pedaco.erase(pedaco.begin() + static_cast<std::ptrdiff_t>(i - inicios_[c]));
      --total_;
      for (size_t d = c + 1; d < inicios_.size(); ++d) --inicios_[d];
      // An empty piece would share its start with the next one.
      if (pedaco.empty()) {
        pedacos_.erase(pedacos_.begin() + static_cast<std::ptrdiff_t>(c));
        inicios_.erase(inicios_.begin() + static_cast<std::ptrdiff_t>(c));
      }
    }

   private:
    // The piece that holds entry i < Tamanho().
    size_t Pedaco(size_t i) const {
      return static_cast<size_t>(std::upper_bound(inicios_.begin(), inicios_.end(), i) - inicios_.begin()) - 1;
    }
    std::vector<std::vector<uint32_t>> pedacos_;
    std::vector<size_t> inicios_;  // the first entry of each piece
    size_t total_ = 0;
  };

  // The key of one entry in every few of an index, in the index's order, and
  // a digest of every entry's key: a search without the keys of every record
  // narrows to the entries between two marks in memory, and reads a record's
  // key only where its digest equals the searched key's. Meaningful only while
  // the files hold what a rebuild writes (`coerentes`): then the entries are in
  // key order and the marks' keys are their records' keys.
  //
  // Laid out for the processor's caches: the marks are searched by the eight
  // key bytes past the prefix all of them share, one compact array, and their
  // whole keys are compared only where those bytes tie. Every key between two
  // marks holds the prefix the two share, so an entry's digest is its four key
  // bytes past that prefix, which rarely tie among neighbours in key order.
  class TMarcos {
   public:
    static constexpr size_t kIntervalo = 16;  // entries from one mark to the next after a rebuild
    static constexpr size_t kMaximoBytes = size_t{64} << 20;           // per table
    static constexpr size_t kMaximoBytesProcesso = size_t{128} << 20;  // all tables
    TMarcos() = default;
    TMarcos(const TMarcos&) = delete;
    TMarcos& operator=(const TMarcos&) = delete;
    TMarcos(TMarcos&& outro) noexcept { *this = std::move(outro); }
    TMarcos& operator=(TMarcos&& outro) noexcept {
      if (this != &outro) {
        Limpar();
        posicoes_ = std::move(outro.posicoes_);
        prefixos_ = std::move(outro.prefixos_);
        inicios_ = std::move(outro.inicios_);
        tamanhos_ = std::move(outro.tamanhos_);
        chaves_ = std::move(outro.chaves_);
        desvios_ = std::move(outro.desvios_);
        resumos_ = std::move(outro.resumos_);
        salto_ = outro.salto_;
        contados_ = std::exchange(outro.contados_, 0);
        outro.Limpar();
      }
      return *this;
    }
    ~TMarcos() { Limpar(); }

    bool Vazio() const { return posicoes_.empty(); }
    size_t Quantidade() const { return posicoes_.size(); }
    size_t Entradas() const { return resumos_.Tamanho(); }
    uint32_t Posicao(size_t j) const { return posicoes_[j]; }
    std::string_view Chave(size_t j) const { return {chaves_.data() + inicios_[j], tamanhos_[j]}; }

    // The first mark whose key is not before `alvo` (Quantidade() when none),
    // and whether its key is `alvo`.
    size_t Procurar(std::string_view alvo, bool& igual) const {
      igual = false;
      const std::string_view comum = Chave(0).substr(0, salto_);
      const int lado = alvo.substr(0, salto_).compare(comum);
      if (lado < 0) return 0;
      if (lado > 0) return Quantidade();
      const uint64_t p = bytesDe<uint64_t>(alvo, salto_);
      size_t a = 0, b = Quantidade();
      while (a < b) {
        const size_t j = a + (b - a) / 2;
        const uint64_t q = prefixos_[j];
        int c = q < p ? -1 : q > p ? 1 : 0;
        if (c == 0) {
          c = Chave(j).compare(alvo);
          if (c == 0) igual = true;
        }
        if (c < 0) {
          a = j + 1;
        } else {
          b = j;
        }
      }
      return a;
    }
    // The first mark whose key is after `alvo` (Quantidade() when none): an
    // entry of that key goes into the stretch right before it.
    size_t ProcurarDepois(std::string_view alvo) const {
      const std::string_view comum = Chave(0).substr(0, salto_);
      const int lado = alvo.substr(0, salto_).compare(comum);
      if (lado != 0) return lado < 0 ? 0 : Quantidade();
      const uint64_t p = bytesDe<uint64_t>(alvo, salto_);
      size_t a = 0, b = Quantidade();
      while (a < b) {
        const size_t j = a + (b - a) / 2;
        const uint64_t q = prefixos_[j];
        if (q < p || (q == p && Chave(j).compare(alvo) <= 0)) {
          a = j + 1;
        } else {
          b = j;
        }
      }
      return a;
    }
    // The digest of entry i (not a mark), followed by `seguidos` - 1 more in
    // order, and the digest a key has among the entries before mark a.
    const uint32_t* Resumos(size_t i, size_t& seguidos) const { return resumos_.Em(i, seguidos); }
    uint32_t ResumoDe(std::string_view chave, size_t a) const { return bytesDe<uint32_t>(chave, desvios_[a]); }
    // Whether a key of the entries before mark a is `alvo` when their digests
    // are equal: the digest then reaches past the end of both (no key holds a NUL).
    bool DigestoDecide(std::string_view alvo, size_t a) const {
      return alvo.size() < size_t{desvios_[a]} + 4 && alvo.find('\0') == std::string_view::npos;
    }

    void Limpar() {
      Processo() -= contados_;
      contados_ = 0;
      posicoes_ = {};
      prefixos_ = {};
      inicios_ = {};
      tamanhos_ = {};
      chaves_ = std::string();
      desvios_ = {};
      resumos_.Limpar();
      salto_ = 0;
    }
    // Marks every kIntervalo-th of the sorted keys (W zero-filled bytes each,
    // `ordem` giving the entries' order) and digests the others; nothing when
    // they do not fit the budgets.
    void Construir(const std::string& chaves, size_t largura, const std::vector<uint32_t>& ordem,
                   size_t& livresTabela) {
      Limpar();
      if (largura == 0 || largura > std::numeric_limits<uint16_t>::max() || ordem.empty()) return;
      auto chave = [&](size_t j) {
        const char* c = chaves.data() + size_t{ordem[j]} * largura;
        return std::string_view(c, strnlen(c, largura));
      };
      for (size_t j = 0; j < ordem.size(); j += kIntervalo) Acrescentar(static_cast<uint32_t>(j), chave(j));
      const size_t marcas = Quantidade();
      // In key order the first and the last share what all share.
      salto_ = comuns(Chave(0), Chave(marcas - 1));
      Prefixar();
      desvios_.assign(marcas + 1, 0);
      for (size_t a = 1; a < marcas; ++a) desvios_[a] = static_cast<uint16_t>(comuns(Chave(a - 1), Chave(a)));
      const size_t bytes = Bytes() + ordem.size() * 4;
      const size_t processo = Processo().load();
      if (bytes > livresTabela || processo + bytes > kMaximoBytesProcesso) {
        Limpar();
        return;
      }
      size_t a = 0;
      resumos_.Montar(ordem.size(), [&](size_t i) {
        while (a < marcas && posicoes_[a] < i) ++a;
        return a < marcas && posicoes_[a] == i ? 0 : ResumoDe(chave(i), a);
      });
      livresTabela -= bytes;
      contados_ = bytes;
      Processo() += bytes;
    }
    // An entry of key `chave` was put at `lugar`, after every key before or
    // equal to it: the marks from there on move one entry down, and the new
    // entry becomes a mark where its gap grew to twice the interval.
    void Inserida(size_t lugar, std::string_view chave, size_t entradas) {
      if (Vazio()) return;
      auto p = std::lower_bound(posicoes_.begin(), posicoes_.end(), static_cast<uint32_t>(lugar));
      const auto j = static_cast<size_t>(p - posicoes_.begin());
      for (; p != posicoes_.end(); ++p) ++*p;
      // Between marks j - 1 and j: the key holds the prefix the two share.
      const size_t desvio = desvios_[j];
      if (lugar > resumos_.Tamanho() || entradas != resumos_.Tamanho() + 1 ||
          (desvio > 0 && chave.substr(0, desvio) != Chave(j - 1).substr(0, desvio))) {
        Limpar();
        return;
      }
      const size_t antesBytes = Bytes();
      resumos_.Inserir(lugar, ResumoDe(chave, j));
      const size_t antes = j == 0 ? 0 : size_t{posicoes_[j - 1]} + 1;
      const size_t depois = j == posicoes_.size() ? entradas : posicoes_[j];
      if (depois - antes > 2 * kIntervalo && chave.size() <= std::numeric_limits<uint16_t>::max()) {
        const auto onde = static_cast<std::ptrdiff_t>(j);
        posicoes_.insert(posicoes_.begin() + onde, static_cast<uint32_t>(lugar));
        inicios_.insert(inicios_.begin() + onde, static_cast<uint32_t>(chaves_.size()));
        tamanhos_.insert(tamanhos_.begin() + onde, static_cast<uint16_t>(chave.size()));
        chaves_.append(chave);
        // Both halves of the stretch keep its prefix.
        desvios_.insert(desvios_.begin() + onde, static_cast<uint16_t>(desvio));
        const std::string_view comum = Chave(j == 0 ? 1 : 0).substr(0, salto_);
        const size_t salto = comuns(comum, chave);
        if (salto != salto_) {
          salto_ = salto;
          Prefixar();
        } else {
          prefixos_.insert(prefixos_.begin() + onde, bytesDe<uint64_t>(chave, salto_));
        }
      }
      const size_t mais = Bytes() - antesBytes;
      contados_ += mais;
      Processo() += mais;
    }

    // The entries at `lugares` (increasing, each < Entradas()) were taken out
    // of the index: the other entries keep their order. The marks after each
    // move up; a mark taken out joins the stretches on both sides of it,
    // whose digests are made again over their shared prefix from the keys
    // `chave(i)` gives of the entries i that remain (false: the marks go).
    template <typename Chave>
    void Removidas(const std::vector<size_t>& lugares, Chave chave) {
      if (Vazio() || lugares.empty()) return;
      if (lugares.back() >= resumos_.Tamanho()) {
        Limpar();
        return;
      }
      const size_t antesBytes = Bytes();
      // Per stretch (as desvios_): its digests to be made again.
      std::vector<char> refazer(desvios_.size(), 0);
      for (size_t n = lugares.size(); n-- > 0;) {
        const size_t lugar = lugares[n];
        resumos_.Remover(lugar);
        auto p = std::lower_bound(posicoes_.begin(), posicoes_.end(), static_cast<uint32_t>(lugar));
        const auto j = static_cast<size_t>(p - posicoes_.begin());
        const bool marca = p != posicoes_.end() && *p == lugar;
        for (auto q = marca ? p + 1 : p; q != posicoes_.end(); ++q) --*q;
        if (!marca) continue;
        // Every key between marks j - 1 and j + 1 holds the shorter of the two
        // stretches' prefixes; the first stretch and the last have none.
        const auto onde = static_cast<std::ptrdiff_t>(j);
        const uint16_t desvio = std::min(desvios_[j], desvios_[j + 1]);
        refazer[j] = refazer[j] || refazer[j + 1] || desvio != desvios_[j] || desvio != desvios_[j + 1];
        desvios_[j] = desvio;
        desvios_.erase(desvios_.begin() + onde + 1);
        refazer.erase(refazer.begin() + onde + 1);
        posicoes_.erase(p);
        prefixos_.erase(prefixos_.begin() + onde);
        inicios_.erase(inicios_.begin() + onde);
        tamanhos_.erase(tamanhos_.begin() + onde);
      }
      // The marks left share at least the prefix all of them shared.
      bool feito = !Vazio();
      for (size_t a = 0; feito && a < refazer.size(); ++a) {
        if (!refazer[a]) continue;
        const size_t de = a == 0 ? 0 : size_t{posicoes_[a - 1]} + 1;
        const size_t ate = a == posicoes_.size() ? resumos_.Tamanho() : posicoes_[a];
        for (size_t i = de; feito && i < ate; ++i) {
          std::string_view k;
          feito = chave(i, k);
          if (feito) resumos_.Substituir(i, ResumoDe(k, a));
        }
      }
      if (!feito) {
        Limpar();
        return;
      }
      const size_t menos = antesBytes - Bytes();
      contados_ -= menos;
      Processo() -= menos;
    }

   private:
    static std::atomic<size_t>& Processo() {
      static std::atomic<size_t> bytes{0};
      return bytes;
    }
    // The big-endian value of the bytes of `chave` from `desde`, zero past its
    // end. Over keys that share their first `desde` bytes it never orders two
    // keys against their own order; equal values need the keys themselves.
    template <typename T>
    static T bytesDe(std::string_view chave, size_t desde) {
      T v = 0;
      for (size_t j = 0; j < sizeof(T); ++j)
        v = static_cast<T>(v << 8) | (desde + j < chave.size() ? static_cast<unsigned char>(chave[desde + j]) : 0u);
      return v;
    }
    static size_t comuns(std::string_view a, std::string_view b) {
      const size_t n = std::min(a.size(), b.size());
      size_t i = 0;
      while (i < n && a[i] == b[i]) ++i;
      return i;
    }
    void Prefixar() {
      prefixos_.resize(Quantidade());
      for (size_t j = 0; j < Quantidade(); ++j) prefixos_[j] = bytesDe<uint64_t>(Chave(j), salto_);
    }
    size_t Bytes() const {
      return chaves_.size() + posicoes_.size() * 18 + desvios_.size() * 2 + resumos_.Tamanho() * 4;
    }
    void Acrescentar(uint32_t posicao, std::string_view chave) {
      posicoes_.push_back(posicao);
      inicios_.push_back(static_cast<uint32_t>(chaves_.size()));
      tamanhos_.push_back(static_cast<uint16_t>(chave.size()));
      chaves_.append(chave);
    }

    std::vector<uint32_t> posicoes_;
    std::vector<uint64_t> prefixos_;  // per mark: eight key bytes past salto_
    std::vector<uint32_t> inicios_;
    std::vector<uint16_t> tamanhos_;
    std::string chaves_;
    std::vector<uint16_t> desvios_;   // per stretch before each mark and after the last: its keys' shared prefix
    TResumos resumos_;                // per entry: four key bytes past its stretch's shared prefix
    size_t salto_ = 0;                // the prefix every mark's key shares
    size_t contados_ = 0;
  };

  struct TCopia {
    std::vector<uint32_t> entradas;  // every entry of the file
    TEstadoArquivo estado;
    bool valida = false;
    bool recente = true;  // see mudouHaPouco
    // The entries are what a rebuild of the record file writes, equal keys in
    // record order: this table's own rebuild made them and only its in-place
    // updates changed them since. A check that accepts the file as it finds it
    // may set it only where equal keys stand in record order. A booking's
    // journal then rebuilds the file on playback instead of keeping its bytes.
    bool exata = false;
    TMarcos marcos;
  };
  std::map<uint16_t, TCopia> copias;
  bool coerentes = false;
  TEstadoArquivo registros;
  // The loaded index: the first `carregadas` entries of one copy.
  const std::vector<uint32_t>* carregado = nullptr;
  size_t carregadas = 0;
  int64_t tamanhoRegistros = 0;  // the record file's size when the index was loaded
  // Reused by every search and insert.
  std::string chave;
  std::string alvo;
  std::string bytes;
  std::vector<uint8_t> rascunho;
  // The records one insert's search read, in order, for its other indexes:
  // the file cannot change in between. Only the first few.
  static constexpr size_t kMaximoLidos = 64;
  std::vector<uint32_t> lidos;
  std::vector<uint8_t> bytesLidos;
  // The whole record a search's probe read last.
  std::vector<uint8_t> provado;
  // The whole records the last search probed, for the insert that mostly
  // follows it and probes the same ones in its indexes. Taken only while the
  // table has not written its record file since, under the same open and with
  // the file in the state the search found.
  struct TProvas {
    static constexpr size_t kMaximo = 32;
    static constexpr size_t kTamanhoAte = 1024;  // larger records are read in part
    uint64_t abertura = 0;
    uint64_t escritas = 0;
    TEstadoArquivo estado;
    std::vector<uint32_t> registros;
    std::unique_ptr<uint8_t[]> bytes;  // kMaximo records of `largura` bytes, left as read
    size_t largura = 0;
    void Iniciar(uint64_t a, uint64_t e, const TEstadoArquivo& agora) {
      abertura = a;
      escritas = e;
      estado = agora;
      registros.clear();
    }
    const uint8_t* De(uint32_t k, size_t r) const {
      for (size_t j = 0; j < registros.size(); ++j)
        if (registros[j] == k) return bytes.get() + j * r;
      return nullptr;
    }
    // Room for record k's bytes; nullptr when full.
    uint8_t* Novo(uint32_t k, size_t r) {
      if (registros.size() >= kMaximo) return nullptr;
      if (!bytes || largura != r) {
        bytes.reset(new uint8_t[kMaximo * r]);
        largura = r;
      }
      registros.push_back(k);
      return bytes.get() + (registros.size() - 1) * r;
    }
  } provas;
  uint64_t escritas = 0;  // writes of the record file by the table, counted

  // The key of every record for the indexes whose keys fit their width W: W
  // bytes per record index, zero-filled, as a rebuild makes them. A search
  // then compares the probed keys in memory instead of reading each record.
  // Filled by a rebuild's scan and kept by the table's own writes; valid while
  // the record file is in state `estadoChaves`, forgotten when it is let go.
  // Held in blocks of a fixed number of records, so that a key added past the
  // last one never moves (and copies) the keys of the whole table.
  class TChavesRegistros {
   public:
    static constexpr size_t kRegistrosPorBloco = size_t{1} << 14;
    explicit TChavesRegistros(size_t largura = 0) : largura_(largura) {}
    size_t Largura() const { return largura_; }
    size_t Registros() const { return registros_; }
    // The key of record k, or nullptr when the record is not covered.
    const char* De(uint32_t k) const {
      return k < registros_ ? blocos_[k / kRegistrosPorBloco].data() + (k % kRegistrosPorBloco) * largura_ : nullptr;
    }
    // The W bytes of the next record's key.
    void Acrescentar(const char* chave) {
      if (registros_ % kRegistrosPorBloco == 0) {
        blocos_.emplace_back();
        blocos_.back().reserve(kRegistrosPorBloco * largura_);
      }
      blocos_.back().append(chave, largura_);
      ++registros_;
    }
    void Substituir(uint32_t k, const char* chave) {
      std::memcpy(blocos_[k / kRegistrosPorBloco].data() + (k % kRegistrosPorBloco) * largura_, chave, largura_);
    }

   private:
    size_t largura_;
    size_t registros_ = 0;
    std::vector<std::string> blocos_;
  };
  static constexpr size_t kMaximoBytesChaves = size_t{64} << 20;           // per table
  static constexpr size_t kMaximoBytesChavesProcesso = size_t{256} << 20;  // all tables
  static std::atomic<size_t>& BytesChavesProcesso() {
    static std::atomic<size_t> bytes{0};
    return bytes;
  }
  // What the budgets still allow this table to hold.
  size_t BytesChavesLivres() const {
    const size_t processo = BytesChavesProcesso().load();
    const size_t livresProcesso = processo < kMaximoBytesChavesProcesso ? kMaximoBytesChavesProcesso - processo : 0;
    return std::min(kMaximoBytesChaves > bytesChaves ? kMaximoBytesChaves - bytesChaves : 0, livresProcesso);
  }
  void ContarChaves(size_t bytes) {
    bytesChaves += bytes;
    BytesChavesProcesso() += bytes;
  }
  std::map<uint16_t, TChavesRegistros> chaves;
  TEstadoArquivo estadoChaves;
  int64_t registrosChaves = 0;  // records covered
  size_t bytesChaves = 0;

  ~TMemoriaIndices() { EsquecerChaves(); }

  void EsquecerChaves() {
    BytesChavesProcesso() -= bytesChaves;
    chaves.clear();
    registrosChaves = 0;
    bytesChaves = 0;
  }

  void Esquecer() {
    copias.clear();
    coerentes = false;
    carregado = nullptr;
    carregadas = 0;
    EsquecerChaves();
  }

  // The keys of an index in memory when the record file, in state `agora`
  // (nullptr: unknown), is as they know it.
  const TChavesRegistros* ChavesDe(uint16_t numero, const TEstadoArquivo* agora) {
    if (chaves.empty()) return nullptr;
    auto c = chaves.find(numero);
    if (c == chaves.end()) return nullptr;
    if (!agora || !(*agora == estadoChaves)) {
      EsquecerChaves();
      return nullptr;
    }
    return &c->second;
  }

  // The marks of the loaded index when the files hold what a rebuild of the
  // record file as it stands (state `agora`) writes.
  const TMarcos* MarcosDe(uint16_t numero, const TEstadoArquivo* agora) {
    if (!coerentes || !agora || !(*agora == registros)) return nullptr;
    auto c = copias.find(numero);
    if (c == copias.end() || c->second.marcos.Vazio() || carregado != &c->second.entradas ||
        carregadas != c->second.entradas.size() || c->second.marcos.Entradas() != carregadas)
      return nullptr;
    return &c->second.marcos;
  }

  // After the table wrote one whole record at `posicao` over a file that was in
  // state `antes`: the keys of that record replace or follow the others.
  // `depois`, when given, is the file's state taken since the write.
  void ChavesGravadas(TPersistencia& t, int64_t posicao, const uint8_t* registro, bool antesLido,
                      const TEstadoArquivo& antes, const TEstadoArquivo* depois = nullptr) {
    if (chaves.empty()) return;
    const int64_t k = posicao / t.tamanhoRegistro_;
    bool ok = antesLido && antes == estadoChaves && posicao % t.tamanhoRegistro_ == 0 && k <= registrosChaves;
    try {
      for (auto c = chaves.begin(); ok && c != chaves.end(); ++c) {
        int i = t.indices_.IndexOf(std::to_string(c->first));
        ok = i >= 0;
        if (!ok) break;
        t.MontarChaveEm(*static_cast<const TIndice*>(t.indices_.Objects(i)), registro, chave);
        const size_t w = c->second.Largura();
        ok = cabeNaLargura(chave, w);
        if (!ok) break;
        chave.resize(w, '\0');
        if (k == registrosChaves) {
          ok = BytesChavesLivres() >= w;
          if (!ok) break;
          c->second.Acrescentar(chave.data());
          ContarChaves(w);
        } else {
          c->second.Substituir(static_cast<uint32_t>(k), chave.data());
        }
      }
    } catch (...) {
      ok = false;
    }
    if (ok && k == registrosChaves) ++registrosChaves;
    if (ok && depois) estadoChaves = *depois;
    ok = ok && (depois || t.arquivo_.Estado(estadoChaves));
    if (!ok) EsquecerChaves();
  }

  // Whether a key read back from its W zero-filled bytes is the key itself.
  static bool cabeNaLargura(const std::string& chave, size_t largura) {
    return chave.size() <= largura && chave.find('\0') == std::string::npos;
  }

  // What closed tables knew of their files, for the next table object of the
  // same files and index definitions in this process; the oldest go first.
  struct TGuardado {
    std::string assinatura;
    TEstadoArquivo registros;
    std::map<uint16_t, TCopia> copias;
    size_t entradas = 0;
  };
  static constexpr size_t kMaximoEntradasGuardadas = size_t{16} << 20;  // 64 MB of entries

  // The entries of t's index file `numero` whole, and its state taken before
  // the read; false when it cannot be read or is cut inside an entry.
  static bool LerEntradas(TPersistencia& t, uint16_t numero, std::vector<uint32_t>& entradas, TEstadoArquivo& estado,
                          std::string& bytes);
  // Whether t's index files hold what a rebuild of its record file in state
  // `agora` writes, judged from the copies of what they held when the same
  // file was in state `antes` and they held a rebuild's output: only the
  // records that changed entries point to and those appended since are read;
  // the others are taken to be as they were. A change of the record file that
  // appended nothing and moved no entry is a rewrite the entries do not show:
  // not judged. On success the copies hold the files as they are now.
  static bool ConferirMudancas(TPersistencia& t, const TEstadoArquivo& antes, const TEstadoArquivo& agora,
                               std::map<uint16_t, TCopia>& copias);
  static std::list<TGuardado>& Guardados() {
    // Never destroyed: tables closed by static destructors still reach it.
    static auto* guardados = new std::list<TGuardado>;
    return *guardados;
  }

  // The index file created or opened for writing as a rebuild does: while
  // another program holds it, 10 attempts 500 ms apart; each failure and the
  // final one recorded.
  static bool AbrirParaGravar(TPersistencia& t, const std::string& nome, TArquivoCompartilhado& arquivo) {
    for (int tentativa = 0; tentativa < kTentativasIndice; ++tentativa) {
      if (arquivo.Abrir(nome, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, true)) return true;
      t.RegistrarErro("Não foi possível abrir arquivo '" + nome + "'");
      // Only a file another program holds frees itself: a full disk or a failed journal does not.
      if (arquivo.Erro() != kErroCompartilhamento) break;
      t.ambiente_->Dormir(kEsperaIndiceMs);
      t.ambiente_->ProcessarPendentes();
    }
    t.RegistrarErro("Erro atualizando arquivo." + nome);
    persistencia_interna::falharEscrituracao(nome, arquivo.Erro());
    return false;
  }

  static bool Escrever(TPersistencia& t, const std::string& nome, TArquivoCompartilhado& arquivo,
                       std::string_view dados) {
    int64_t escritos = arquivo.Escrever(dados.data(), dados.size());
    if (escritos < 0) {
      t.RegistrarErro("Não foi possível gravar arquivo '" + nome);
      return false;
    }
    if (escritos != static_cast<int64_t>(dados.size())) {
      t.RegistrarErro("Diferença de informações ao gravar arquivo '" + nome);
      return false;
    }
    return true;
  }

  // The copy's entries from `lugar` on written over the file's, and the file
  // cut after them when asked; then the state the file took. Whether it holds
  // the copy.
  static bool EscreverCauda(TPersistencia& t, const std::string& nome, TArquivoCompartilhado& arquivo, TCopia& copia,
                            size_t lugar, std::string& bytes, bool cortar = false) {
    const std::string_view dados =
        persistencia_interna::bytesDasEntradas(copia.entradas.data() + lugar, copia.entradas.size() - lugar, bytes);
    bool gravado = arquivo.Posicionar(static_cast<int64_t>(lugar) * 4) && Escrever(t, nome, arquivo, dados);
    if (gravado && cortar && !arquivo.Truncar(static_cast<int64_t>(copia.entradas.size()) * 4)) {
      t.RegistrarErro("Erro atualizando arquivo." + nome);
      gravado = false;
    }
    copia.valida = gravado && arquivo.Estado(copia.estado);
    copia.recente = !t.Finos();  // the state was taken after the write
    return copia.valida;
  }

  // Whether the open file still holds exactly the copy's entries.
  bool Confere(TArquivoCompartilhado& arquivo, const TCopia& copia) {
    TEstadoArquivo agora;
    if (!arquivo.Estado(agora)) return false;
    if (agora == copia.estado && !copia.recente) return true;
    const size_t tamanho = copia.entradas.size() * 4;
    if (agora.tamanho != static_cast<int64_t>(tamanho)) return false;
    bytes.resize(tamanho);
    return arquivo.LerEm(0, bytes.data(), tamanho) == static_cast<int64_t>(tamanho) &&
           persistencia_interna::mesmasEntradas(bytes, copia.entradas);
  }
};

