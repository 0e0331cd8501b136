#include "TPersistencia1.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "Diario1.h"
#include "Log1.h"
#include "Registro1.h"
#include "TMensagemValidacao1.h"
#include "TextoAnsi1.h"
#include "Utilitarios1.h"

void maiusculaSemFinal(std::string& s) {
  for (char& c : s) c = maiusculaAnsi(c);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
}

namespace {

// Index entries are 32-bit little-endian record indexes. The bytes of these
// entries in a file: on a little-endian machine their own memory, so that a
// write reads them once instead of copying them first; else built in `bytes`.
std::string_view bytesDasEntradas(const uint32_t* entradas, size_t quantidade, std::string& bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    return {reinterpret_cast<const char*>(entradas), quantidade * 4};
  } else {
    bytes.resize(quantidade * 4);
    TImagemRegistro imagem(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    for (size_t j = 0; j < quantidade; ++j) imagem.GravarU32(j * 4, entradas[j]);
    return bytes;
  }
}

void bytesParaEntradas(const std::string& bytes, size_t quantidade, std::vector<uint32_t>& entradas) {
  entradas.resize(quantidade);
  if constexpr (std::endian::native == std::endian::little) {
    if (quantidade) std::memcpy(entradas.data(), bytes.data(), quantidade * 4);
  } else {
    TImagemRegistro imagem(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), bytes.size());
    for (size_t j = 0; j < quantidade; ++j) entradas[j] = imagem.LerU32(j * 4);
  }
}

// Whether the bytes of an index file are exactly these entries.
bool mesmasEntradas(const std::string& bytes, const std::vector<uint32_t>& entradas) {
  if (bytes.size() != entradas.size() * 4) return false;
  if constexpr (std::endian::native == std::endian::little)
    return bytes.empty() || std::memcmp(bytes.data(), entradas.data(), bytes.size()) == 0;
  std::vector<uint32_t> lidas;
  bytesParaEntradas(bytes, entradas.size(), lidas);
  return lidas == entradas;
}

// A count of entries with room for some more: the untouched part of an
// allocation this size takes no memory until it is used.
size_t folgado(size_t n) { return n + n / 16 + 64; }

// Whether a file seen at `visto` (file clock) was changed so shortly before
// that a second change within the same clock tick could keep its size and
// times: such a copy is not trusted without reading the file again.
bool mudouHaPouco(const TEstadoArquivo& estado, int64_t visto) {
  static const int64_t resolucao = resolucaoRelogioArquivos();
  return std::max(estado.alterado, estado.modificado) + resolucao >= visto;
}

int32_t paraI32(int64_t valor) {
  if (valor > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (valor < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(valor);
}

std::string textoModo(int32_t modo) {
  if (modo == TPersistencia::kModoLeitura) return "'Somente Leitura'.";
  if (modo == TPersistencia::kModoEscrita) return "'Somente Escrita'.";
  return "'Leitura e Escrita'.";
}

TAcessoArquivo acessoModo(int32_t modo) {
  if (modo == TPersistencia::kModoLeitura) return TAcessoArquivo::Leitura;
  if (modo == TPersistencia::kModoEscrita) return TAcessoArquivo::Escrita;
  return TAcessoArquivo::LeituraEscrita;
}

// A file of the table that a booking uses cannot be opened (a folder in its
// place, no permission, held too long by another program): the booking, which
// would otherwise go on without it, fails and is undone. False outside a booking.
bool falharEscrituracao(const std::string& caminho, int erro, const char* para = "gravação") {
  TDiario* diario = diarioAtivo();
  if (!diario || !diario->Cobre(caminho)) return false;
  diario->Falhou("Não foi possível abrir o arquivo '" + caminho + "' para " + para + ". Erro: " + textoErro(erro) +
                 ".");
  return true;
}

// Creates an empty file where none is; 0 when it is there afterwards, else the
// creation's error (a full disk, a failed journal): no file that frees itself.
int criarVazioSeFaltar(const std::string& caminho) {
  if (arquivoExiste(caminho)) return 0;
  TArquivoCompartilhado novo;
  if (novo.Abrir(caminho, TAcessoArquivo::LeituraEscrita, TCompartilhamento::Exclusivo, true) ||
      arquivoExiste(caminho))
    return 0;
  return novo.Erro();
}

}  // namespace

int32_t tamanhoDoLeiaute(int32_t tamanhoRegistro, size_t tamanhoLeiaute) {
  verificarTamanhoRegistro(static_cast<size_t>(tamanhoRegistro), tamanhoLeiaute);
  return tamanhoRegistro;
}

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
    falharEscrituracao(nome, arquivo.Erro());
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

  // Whether the open file still holds exactly the copy's entries.
  bool Confere(TArquivoCompartilhado& arquivo, const TCopia& copia) {
    TEstadoArquivo agora;
    if (!arquivo.Estado(agora)) return false;
    if (agora == copia.estado && !copia.recente) return true;
    const size_t tamanho = copia.entradas.size() * 4;
    if (agora.tamanho != static_cast<int64_t>(tamanho)) return false;
    bytes.resize(tamanho);
    return arquivo.LerEm(0, bytes.data(), tamanho) == static_cast<int64_t>(tamanho) &&
           mesmasEntradas(bytes, copia.entradas);
  }
};

// What InserirNosIndices found for a record about to be appended: each
// index's copy, the new entry's place and the file open for the write.
struct TPersistencia::TInsercaoIndices {
  std::vector<TMemoriaIndices::TCopia*> copias;
  std::vector<size_t> lugares;
  std::vector<TArquivoCompartilhado> abertos;
  std::vector<TArquivoCompartilhado*> arquivos;  // the held file or one of abertos; nullptr: not opened
  bool todas = true;                             // every index file opened
};

// The keys of one index gathered by a rebuild: W bytes per live record.
struct TPersistencia::TChavesIndice {
  size_t largura = 0;
  std::string chaves;
  std::vector<uint32_t> registros;
  bool cabem = true;  // every key fits the W bytes, none holds a NUL
};

TPersistencia::TPersistencia(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
    : pasta_(pasta),
      nome_(nome),
      tamanhoRegistro_(tamanhoRegistro),
      indices_(true, TDuplicates::dupIgnore),
      posicoesExcluidas_(true, TDuplicates::dupIgnore),
      ambiente_(&ambiente()) {
  // The framing needs bytes 0, 1 and R - 1.
  if (tamanhoRegistro < 2) throw Exception("Tamanho de registro inválido: " + std::to_string(tamanhoRegistro));
  indices_.SetOwnsObjects(true);
  memoria_ = std::make_unique<TMemoriaIndices>();
  DerivarNomes();
  // The buffer exists from the start so that a read before LimparRegistro cannot crash.
  buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0);
}

TPersistencia::~TPersistencia() { Fechar(); }

namespace {

// The folder, the name and the extension, in one allocation: every table
// object of a booking makes its names anew.
std::string nomeComExtensao(const std::string& pasta, const std::string& nome, std::string_view extensao) {
  std::string n;
  n.reserve(pasta.size() + nome.size() + extensao.size());
  n.append(pasta).append(nome).append(extensao);
  return n;
}

}  // namespace

void TPersistencia::DerivarNomes() {
  nomeArquivo_ = nomeComExtensao(pasta_, nome_, ".PD");
  nomeArquivoMemo_ = nomeComExtensao(pasta_, nome_, ".PM");
  nomeArquivoPE_ = nomeComExtensao(pasta_, nome_, ".PE");
}

void TPersistencia::SetNome(const std::string& nome) {
  EscreverMemosReservados({});
  nome_ = nome;
  assinatura_.clear();
  DerivarNomes();
  memoria_->Esquecer();
}

std::string TPersistencia::NomeArquivoIndice(uint16_t numero) const {
  char extensao[8];
  const int n = std::snprintf(extensao, sizeof extensao, ".P%02u", static_cast<unsigned>(numero));
  return nomeComExtensao(pasta_, nome_, std::string_view(extensao, static_cast<size_t>(n)));
}

void TPersistencia::RegistrarErro(const std::string& texto) {
  if (texto.size() > kMaximoMensagem)
    throw Exception("A mensagem '" + texto +
                    "' - Possui caracteres além do que foi definido no parâmetro 'Mensagem' da classe 'TMensagem'.");
  if (!erros_) {
    erros_ = std::make_unique<TStringList>(true, TDuplicates::dupIgnore);
    erros_->SetOwnsObjects(true);
  }
  if (erros_->IndexOf(texto) >= 0) return;
  erros_->AddObject(texto, new TMensagemValidacao(TMensagemValidacao::kTipoErro, "", 0, texto, "", 0));
}

bool TPersistencia::Abrir(int32_t modo) {
  // A second open would otherwise leave the first handle holding the file.
  Fechar();
  // A missing file is created empty and opened again.
  bool aberto = arquivo_.Abrir(nomeArquivo_, acessoModo(modo), TCompartilhamento::NegarEscrita, false);
  int erroCriacao = 0;
  if (!aberto && arquivo_.Erro() == ENOENT) {
    erroCriacao = criarVazioSeFaltar(nomeArquivo_);
    aberto = !erroCriacao && arquivo_.Abrir(nomeArquivo_, acessoModo(modo), TCompartilhamento::NegarEscrita, false);
  }
  erroAbertura_ = aberto ? 0 : erroCriacao ? erroCriacao : arquivo_.Erro();
  if (!aberto) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivo_ + "' como " + textoModo(modo) +
                  ".Erro: " + std::to_string(erroAbertura_));
    // Not created: no busy file to wait for, the booking fails with the disk's error.
    if (erroCriacao) falharEscrituracao(nomeArquivo_, erroCriacao);
    return false;
  }
  // Stray bytes at the end (a write cut short by any program) would put every
  // later record out of step: such a table is not written to.
  tamanhoIrregular_ = false;
  // One look at the file serves the size check and the adoption below.
  TEstadoArquivo estado;
  const bool estadoLido = modo != kModoLeitura && arquivo_.Estado(estado);
  if (modo != kModoLeitura) {
    const int64_t tamanho = estado.tamanho;
    if (tamanho < 0 || tamanho % tamanhoRegistro_ != 0) {
      tamanhoIrregular_ = true;
      RegistrarErro("O arquivo '" + nomeArquivo_ + "' tem " + std::to_string(tamanho) +
                    " bytes, que não formam registros inteiros de " + std::to_string(tamanhoRegistro_) +
                    " bytes: nada será gravado nele até que seja corrigido.");
      arquivo_.Fechar();
      return false;
    }
  }
  AdotarGuardado(estadoLido ? &estado : nullptr);
  // Held from here on: its size joins the flush of the booking's first change.
  if (modo != kModoLeitura) {
    // The size just looked at is the one the journal keeps: no second look.
    TDiario* diario = diarioAtivo();
    if (estadoLido && diario && diario->Cobre(nomeArquivo_))
      diario->AnunciarTamanho(nomeArquivo_, estado.tamanho);
    else
      AnunciarTamanhoRegistros();
    if (TabelasComInsercao().count(nomeArquivo_)) SegurarIndices();
  }
  escrita_ = modo != kModoLeitura;
  conferidosNaBusca_.clear();
  static std::atomic<uint64_t> aberturas{0};
  abertura_ = ++aberturas;
  return true;
}

// Record files that took an insert in a booking of this process: their tables
// hold their index files from the open in the later bookings. The others open
// an index file only when they change it.
std::set<std::string>& TPersistencia::TabelasComInsercao() {
  static auto* tabelas = new std::set<std::string>;
  return *tabelas;
}

void TPersistencia::SegurarIndices() {
  TDiario* diario = diarioAtivo();
  if (segurarIndices_ || !diario || !diario->Cobre(nomeArquivo_)) return;
  segurarIndices_ = true;
  for (int i = 0; i < indices_.Count(); ++i) SegurarIndice(*static_cast<const TIndice*>(indices_.Objects(i)));
}

void TPersistencia::SegurarIndice(const TIndice& indice) {
  const uint16_t numero = indice.GetNumero();
  if (!segurarIndices_ || indicesSeguros_.count(numero)) return;
  // A missing file is left to its first write, which journals that it did not exist.
  TArquivoCompartilhado arquivo;
  if (!arquivo.Abrir(NomeArquivoIndice(numero), TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                     false))
    return;
  arquivo.Anunciar(0, 0);
  indicesSeguros_.emplace(numero, std::move(arquivo));
}

TArquivoCompartilhado* TPersistencia::IndiceSeguro(uint16_t numero) {
  auto seguro = indicesSeguros_.find(numero);
  return seguro != indicesSeguros_.end() && seguro->second.Aberto() ? &seguro->second : nullptr;
}

void TPersistencia::Fechar() {
  EscreverMemosReservados({});
  if (arquivo_.Aberto() && memoria_->coerentes) Guardar();
  indicesSeguros_.clear();
  segurarIndices_ = false;
  arquivo_.Fechar();
  abertura_ = 0;
  // While the file is not held others can write it.
  memoria_->coerentes = false;
  memoria_->EsquecerChaves();
}

bool TPersistencia::Finos() {
  if (!finos_) finos_ = carimbosFinos(pasta_);
  return finos_;
}

bool TPersistencia::Recente(const TEstadoArquivo& estado, int64_t visto) {
  return !Finos() && mudouHaPouco(estado, visto);
}

// The files, the record size and every index definition: what the index files
// held by one table object mean to another. Compared only within the process:
// the numbers go as their bytes, each list after its count, which no two
// definitions share.
const std::string& TPersistencia::Assinatura() const {
  std::string& a = assinatura_;
  if (!a.empty()) return a;
  a.reserve(pasta_.size() + nome_.size() + 16 + static_cast<size_t>(indices_.Count()) * 64);
  auto numero = [&a](int64_t v) { a.append(reinterpret_cast<const char*>(&v), sizeof v); };
  a += pasta_;
  a += '\0';
  a += nome_;
  a += '\0';
  numero(tamanhoRegistro_);
  numero(indices_.Count());
  for (int i = 0; i < indices_.Count(); ++i) {
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    numero(indice->GetNumero());
    numero(indice->GetSemNormalizacao());
    numero(static_cast<int64_t>(indice->GetCampos().size()));
    for (const auto& campo : indice->GetCampos()) {
      numero(campo->GetPosicao());
      numero(campo->GetTipo());
      numero(campo->GetTamanho());
    }
  }
  return a;
}

// Leaves what the table knows for the next object of the same files. Only a
// record file that nobody else can have written since counts: any later write
// must show as a change of its state, so either the file system stamps finely
// or the file clock must have passed its last change before the file is let go.
void TPersistencia::Guardar() {
  TMemoriaIndices& m = *memoria_;
  TEstadoArquivo agora;
  if (!arquivo_.Estado(agora) || !(agora == m.registros)) return;
  size_t entradas = 0;
  for (int i = 0; i < indices_.Count(); ++i) {
    auto copia = m.copias.find(static_cast<const TIndice*>(indices_.Objects(i))->GetNumero());
    if (copia == m.copias.end() || !copia->second.valida) return;
    entradas += copia->second.entradas.size();
  }
  if (entradas > TMemoriaIndices::kMaximoEntradasGuardadas) return;
  for (int espera = 0; Recente(agora, relogioArquivos()); ++espera) {
    if (espera == 50) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto& guardados = TMemoriaIndices::Guardados();
  const std::string& assinatura = Assinatura();
  guardados.remove_if([&](const TMemoriaIndices::TGuardado& g) { return g.assinatura == assinatura; });
  size_t total = entradas;
  for (const auto& g : guardados) total += g.entradas;
  while (!guardados.empty() && total > TMemoriaIndices::kMaximoEntradasGuardadas) {
    total -= guardados.front().entradas;
    guardados.pop_front();
  }
  guardados.push_back({assinatura, agora, std::move(m.copias), entradas});
  m.Esquecer();
}

// Takes over what an earlier object of the same files left, when the record
// file is still in the state it left it in (`visto`, when the open just took it).
void TPersistencia::AdotarGuardado(const TEstadoArquivo* visto) {
  auto& guardados = TMemoriaIndices::Guardados();
  if (guardados.empty()) return;
  const std::string& assinatura = Assinatura();
  for (auto g = guardados.begin(); g != guardados.end(); ++g) {
    if (g->assinatura != assinatura) continue;
    TEstadoArquivo agora;
    if (visto) agora = *visto;
    if ((visto || arquivo_.Estado(agora)) && agora == g->registros) {
      TMemoriaIndices& m = *memoria_;
      m.Esquecer();
      m.copias = std::move(g->copias);
      m.registros = agora;
      m.coerentes = true;
    }
    guardados.erase(g);
    return;
  }
}

void TPersistencia::LimparRegistro() { buffer_.assign(static_cast<size_t>(tamanhoRegistro_), 0); }

void TPersistencia::LimparRegistro(std::span<uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  LimparRegistro();
  std::fill(registro.begin(), registro.end(), 0);
}

void TPersistencia::Inserir(std::span<const uint8_t> registro, bool reindexar) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  TMemoriaIndices& m = *memoria_;
  // The indexes can take the record in place only when the file is as they
  // know it. Its state gives the end too.
  TEstadoArquivo antes;
  const bool antesLido = arquivo_.Estado(antes) && arquivo_.Posicionar(antes.tamanho);
  int64_t posicao = antesLido ? antes.tamanho : arquivo_.PosicionarFim();
  const bool conhecido = m.coerentes && antesLido && antes == m.registros;
  if (reindexar && posicao >= 0) {
    SegurarIndices();
    if (segurarIndices_) TabelasComInsercao().insert(nomeArquivo_);
  }
  // The new entries' places found and the bytes they move announced before the
  // record is written: the record's journal flush covers both.
  TInsercaoIndices insercao;
  m.coerentes = reindexar && conhecido;
  bool emLugar = m.coerentes && posicao >= 0 && InserirNosIndices(posicao, registro.data(), insercao);
  // The memo entries reserved for this record now: the first one's journal
  // flush covers the insert's entries too. One that took another offset
  // changed the bytes the places were found for: the indexes are rebuilt.
  std::vector<uint8_t> comMemos;
  if (!memosReservados_.empty()) {
    comMemos.assign(registro.begin(), registro.end());
    if (EscreverMemosReservados(comMemos)) emLugar = false;
    registro = comMemos;
  }
  // A rebuild opens the files itself.
  if (!emLugar) insercao.abertos.clear();
  m.coerentes = false;
  ++m.escritas;
  if (posicao < 0 || arquivo_.Escrever(registro.data(), r) != static_cast<int64_t>(r)) {
    m.EsquecerChaves();
    // A record cut short would put every later one out of step: the file goes back to its size.
    if (posicao >= 0) arquivo_.Truncar(posicao);
    RegistrarErro("Não foi possível inserir registro no arquivo '" + nomeArquivo_ + "'");
    return;
  }
  m.ChavesGravadas(*this, posicao, registro.data(), antesLido, antes);
  if (reindexar) {
    // The keys kept took the file's state right after the write.
    if (emLugar)
      GravarNosIndices(posicao, registro.data(), insercao, m.chaves.empty() ? nullptr : &m.estadoChaves);
    else
      Reindexar();
  }
  // The indexes written in place end with a look at the file: its size is the end.
  const bool fimVisto = reindexar && emLugar && m.coerentes && arquivo_.Posicionar(m.registros.tamanho);
  int64_t fim = fimVisto ? m.registros.tamanho : arquivo_.PosicionarFim();
  registroAtual_ = fim < 0 ? 0 : paraI32(fim / tamanhoRegistro_);
}

// The entry of a record about to be appended at `posicao`, placed in every
// index file where a rebuild would put it: after the entries whose first W key bytes sort
// before or equal to its own, since its record index is the highest. False when
// the files cannot be trusted to hold a rebuild's output; the caller rebuilds.
bool TPersistencia::InserirNosIndices(int64_t posicao, const uint8_t* registro, TInsercaoIndices& insercao) {
  TMemoriaIndices& m = *memoria_;
  if (!m.coerentes) return false;
  m.coerentes = false;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  // A deleted record takes no entry; a rebuild still rewrites the files.
  if (posicao % tamanhoRegistro_ != 0 || registro[kPosicaoExcluido] == kExcluido) return false;
  if (posicao / tamanhoRegistro_ > std::numeric_limits<uint32_t>::max()) return false;
  const int quantidade = indices_.Count();
  std::vector<TMemoriaIndices::TCopia*>& copias = insercao.copias;
  std::vector<size_t>& lugares = insercao.lugares;
  copias.assign(static_cast<size_t>(quantidade), nullptr);
  lugares.assign(static_cast<size_t>(quantidade), 0);
  m.rascunho.resize(r);
  m.lidos.clear();
  // What the search before probed, when the file is as it found it.
  const bool comProvas = !m.provas.registros.empty() && m.provas.abertura == abertura_ &&
                         m.provas.escritas == m.escritas && m.provas.estado == m.registros;
  // A record the search before or another index of this insert already read, else read now.
  auto lerRegistro = [&](uint32_t k) -> const uint8_t* {
    if (const uint8_t* provado = comProvas ? m.provas.De(k, r) : nullptr) return provado;
    for (size_t j = 0; j < m.lidos.size(); ++j)
      if (m.lidos[j] == k) return m.bytesLidos.data() + j * r;
    uint8_t* destino = m.rascunho.data();
    const bool guardar = m.lidos.size() < TMemoriaIndices::kMaximoLidos;
    if (guardar) {
      m.bytesLidos.resize((m.lidos.size() + 1) * r);
      destino = m.bytesLidos.data() + m.lidos.size() * r;
    }
    if (arquivo_.LerEm(static_cast<int64_t>(k) * tamanhoRegistro_, destino, r) != static_cast<int64_t>(r))
      return nullptr;
    if (guardar) m.lidos.push_back(k);
    return destino;
  };
  try {
    for (int i = 0; i < quantidade; ++i) {
      const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
      auto copia = m.copias.find(indice->GetNumero());
      if (copia == m.copias.end() || !copia->second.valida) return false;
      copias[static_cast<size_t>(i)] = &copia->second;
      const auto largura = static_cast<size_t>(std::max(indice->GetTamanhoChave(), 0));
      MontarChaveEm(*indice, registro, m.alvo);
      const bool cabe = TMemoriaIndices::cabeNaLargura(m.alvo, largura);
      m.alvo.resize(largura, '\0');
      const std::vector<uint32_t>& entradas = copia->second.entradas;
      // Kept in step with the record just written by Inserir.
      auto emMemoria = m.chaves.find(indice->GetNumero());
      const TMemoriaIndices::TChavesRegistros* chaves = emMemoria == m.chaves.end() ? nullptr : &emMemoria->second;
      // The W zero-filled bytes of an entry's key in m.chave.
      auto chaveDe = [&](uint32_t k) {
        if (const char* c = chaves ? chaves->De(k) : nullptr) {
          m.chave.assign(c, largura);
          return true;
        }
        const uint8_t* lido = lerRegistro(k);
        if (!lido) return false;
        MontarChaveEm(*indice, lido, m.chave);
        m.chave.resize(largura, '\0');
        return true;
      };
      size_t lo = 0, hi = entradas.size();
      const TMemoriaIndices::TMarcos& marcos = copia->second.marcos;
      if (cabe && !marcos.Vazio() && marcos.Entradas() == entradas.size()) {
        // The stretch between the last mark not after the key and the next
        // one, and there the first entry after the key. Zero-filled keys
        // without a NUL order as the keys themselves, as the digests do.
        const std::string_view alvo(m.alvo.data(), strnlen(m.alvo.data(), largura));
        const size_t a = marcos.ProcurarDepois(alvo);
        lo = a == 0 ? 0 : size_t{marcos.Posicao(a - 1)} + 1;
        hi = a == marcos.Quantidade() ? entradas.size() : marcos.Posicao(a);
        const uint32_t resumo = marcos.ResumoDe(alvo, a);
        const bool decide = marcos.DigestoDecide(alvo, a);
        const uint32_t* resumos = nullptr;
        size_t seguidos = 0;
        for (; lo < hi; ++lo, ++resumos, --seguidos) {
          if (seguidos == 0) resumos = marcos.Resumos(lo, seguidos);
          if (*resumos > resumo) break;
          if (*resumos < resumo || decide) continue;
          if (!chaveDe(entradas[lo])) return false;
          if (m.chave.compare(m.alvo) > 0) break;
        }
      } else {
        while (lo < hi) {
          size_t meio = lo + (hi - lo) / 2;
          if (!chaveDe(entradas[meio])) return false;
          if (m.chave.compare(m.alvo) <= 0)
            lo = meio + 1;
          else
            hi = meio;
        }
      }
      lugares[static_cast<size_t>(i)] = lo;
    }
  } catch (...) {
    return false;  // the rebuild meets the same failure and logs it
  }

  LiberarIndiceCarregado();
  insercao.todas = true;
  // Every file opened and checked first, then what each overwrite needs
  // announced to the booking's journal: one flush for all of them.
  std::vector<TArquivoCompartilhado>& abertos = insercao.abertos;
  std::vector<TArquivoCompartilhado*>& arquivos = insercao.arquivos;
  abertos.resize(static_cast<size_t>(quantidade));
  arquivos.assign(static_cast<size_t>(quantidade), nullptr);
  for (int i = 0; i < quantidade; ++i) {
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    TArquivoCompartilhado* arquivo = IndiceSeguro(indice->GetNumero());
    if (!arquivo) {
      arquivo = &abertos[static_cast<size_t>(i)];
      if (!TMemoriaIndices::AbrirParaGravar(*this, NomeArquivoIndice(indice->GetNumero()), *arquivo)) {
        copia.valida = false;
        insercao.todas = false;
        continue;
      }
    }
    arquivos[static_cast<size_t>(i)] = arquivo;
    // Another writer changed the file since: only a rebuild gives its bytes.
    if (!m.Confere(*arquivo, copia)) {
      copia.valida = false;
      return false;
    }
  }
  for (int i = 0; i < quantidade; ++i) {
    TArquivoCompartilhado* arquivo = arquivos[static_cast<size_t>(i)];
    const size_t lugar = lugares[static_cast<size_t>(i)];
    if (arquivo)
      arquivo->Anunciar(static_cast<int64_t>(lugar) * 4, (copias[static_cast<size_t>(i)]->entradas.size() - lugar) * 4);
  }
  return true;
}

// Writes the entries that InserirNosIndices placed, once the record is in the file.
void TPersistencia::GravarNosIndices(int64_t posicao, const uint8_t* registro, TInsercaoIndices& insercao,
                                     const TEstadoArquivo* depois) {
  TMemoriaIndices& m = *memoria_;
  const auto k = static_cast<uint32_t>(posicao / tamanhoRegistro_);
  const int quantidade = indices_.Count();
  const std::vector<TMemoriaIndices::TCopia*>& copias = insercao.copias;
  const std::vector<size_t>& lugares = insercao.lugares;
  const std::vector<TArquivoCompartilhado*>& arquivos = insercao.arquivos;
  bool todas = insercao.todas;
  for (int i = 0; i < quantidade; ++i) {
    if (!arquivos[static_cast<size_t>(i)]) continue;
    TArquivoCompartilhado& arquivo = *arquivos[static_cast<size_t>(i)];
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    const std::string nome = NomeArquivoIndice(indice->GetNumero());
    TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    const size_t lugar = lugares[static_cast<size_t>(i)];
    copia.entradas.insert(copia.entradas.begin() + static_cast<std::ptrdiff_t>(lugar), k);
    MontarChaveEm(*indice, registro, m.alvo);
    if (TMemoriaIndices::cabeNaLargura(m.alvo, static_cast<size_t>(std::max(indice->GetTamanhoChave(), 0))))
      copia.marcos.Inserida(lugar, m.alvo, copia.entradas.size());
    else
      copia.marcos.Limpar();
    const std::string_view dados =
        bytesDasEntradas(copia.entradas.data() + lugar, copia.entradas.size() - lugar, m.bytes);
    bool gravado = arquivo.Posicionar(static_cast<int64_t>(lugar) * 4) &&
                   TMemoriaIndices::Escrever(*this, nome, arquivo, dados);
    copia.valida = gravado && arquivo.Estado(copia.estado);
    copia.recente = !Finos();  // the state was taken after the write
    todas = todas && copia.valida;
  }
  if (todas && depois) m.registros = *depois;
  m.coerentes = todas && (depois || arquivo_.Estado(m.registros));
}

void TPersistencia::Regravar(std::span<const uint8_t> registro) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  EscreverMemosReservados({});
  TMemoriaIndices& m = *memoria_;
  int64_t p = arquivo_.Posicao();
  // One look at the file before the write serves the keys and the indexes.
  TEstadoArquivo antes;
  const bool antesLido = (!m.chaves.empty() || m.coerentes) && arquivo_.Estado(antes);
  const bool antesChavesLido = !m.chaves.empty() && antesLido;
  // The indexes stay as a rebuild writes them only when the rewrite keeps the
  // record's life and every byte its keys are made of.
  if (m.coerentes) {
    m.rascunho.resize(r);
    m.coerentes = p >= tamanhoRegistro_ && (p - tamanhoRegistro_) % tamanhoRegistro_ == 0 &&
                  antesLido && antes == m.registros &&
                  arquivo_.LerEm(p - tamanhoRegistro_, m.rascunho.data(), r) == static_cast<int64_t>(r);
    if (m.coerentes) {
      const uint8_t* velho = m.rascunho.data();
      const bool excluidoAntes = velho[kPosicaoExcluido] == kExcluido;
      const bool excluidoDepois = registro[kPosicaoExcluido] == kExcluido;
      if (excluidoAntes != excluidoDepois) m.coerentes = false;
      for (int i = 0; m.coerentes && !excluidoAntes && i < indices_.Count(); ++i)
        for (const auto& campo : static_cast<const TIndice*>(indices_.Objects(i))->GetCampos()) {
          int64_t posicao = campo->GetPosicao(), bytes = campo->TamanhoBytes();
          if (posicao < 0 || posicao + bytes > tamanhoRegistro_ ||
              std::memcmp(velho + posicao, registro.data() + posicao, static_cast<size_t>(bytes)) != 0) {
            m.coerentes = false;
            break;
          }
        }
    }
  }
  // Without a whole record before the position nothing is written: a write at
  // the position itself would land on another record.
  ++m.escritas;
  bool ok = p >= tamanhoRegistro_ && arquivo_.Posicionar(p - tamanhoRegistro_) &&
            arquivo_.Escrever(registro.data(), r) == static_cast<int64_t>(r);
  if (!ok) RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
  if (m.coerentes) m.coerentes = ok && arquivo_.Estado(m.registros);
  if (ok)
    m.ChavesGravadas(*this, p - tamanhoRegistro_, registro.data(), antesChavesLido, antes,
                     m.coerentes ? &m.registros : nullptr);
  else if (p >= tamanhoRegistro_)
    m.EsquecerChaves();  // a write that failed on the way may have changed the record
  int64_t depois = arquivo_.Posicao();
  registroAtual_ = depois < 0 ? 0 : paraI32(depois / tamanhoRegistro_);
}

void TPersistencia::RegravarEncontrado(std::span<const uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  if (encontrado_ < 0 || !arquivo_.Posicionar((encontrado_ + 1) * tamanhoRegistro_)) {
    RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
    return;
  }
  Regravar(registro);
}

void TPersistencia::AnunciarTamanhoRegistros() { arquivo_.Anunciar(0, 0); }

void TPersistencia::AnunciarRegravacaoEncontrado() { AnunciarRegravacao(encontrado_); }

void TPersistencia::AnunciarRegravacao(int64_t registro, int64_t quantidade) {
  if (registro >= 0 && quantidade > 0)
    arquivo_.Anunciar(registro * tamanhoRegistro_, static_cast<size_t>(quantidade * tamanhoRegistro_));
}

bool TPersistencia::Posicionar(int64_t posicao) { return arquivo_.Posicionar(posicao); }

bool TPersistencia::Ler() { return arquivo_.Ler(buffer_.data(), buffer_.size()) >= 0; }

int32_t TPersistencia::QuantidadeRegistros() {
  int64_t fim = arquivo_.PosicionarFim();
  return paraI32((fim < 0 ? 0 : fim / tamanhoRegistro_) + 1);
}

int64_t TPersistencia::LerRegistro(int64_t indiceRegistro, std::span<uint8_t> destino) {
  if (!arquivo_.Posicionar(indiceRegistro * tamanhoRegistro_)) return -1;
  return arquivo_.Ler(destino.data(), destino.size());
}

void TPersistencia::LiberarIndiceCarregado() {
  memoria_->carregado = nullptr;
  memoria_->carregadas = 0;
}

void TPersistencia::AdicionarIndice(TIndice* indice) {
  if (!indice) return;
  memoria_->coerentes = false;
  memoria_->EsquecerChaves();
  assinatura_.clear();
  int i = indices_.AddObject(std::to_string(indice->GetNumero()), indice);
  // A number already defined keeps its first index; the table owns the other too.
  if (indices_.Objects(i) != indice) {
    delete indice;
    return;
  }
  if (arquivo_.Aberto()) SegurarIndice(*indice);
}

void TPersistencia::SelecionarIndice(uint16_t numero) {
  int i = indices_.IndexOf(std::to_string(numero));
  if (i < 0) throw EListError(i);
  indiceAtual_ = static_cast<TIndice*>(indices_.Objects(i));
  nomeArquivoIndice_ = NomeArquivoIndice(numero);
}

std::string TPersistencia::MontarChave(std::span<const uint8_t> registro) const {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  std::string chave;
  if (indiceAtual_) MontarChaveEm(*indiceAtual_, registro.data(), chave);
  return chave;
}

void TPersistencia::MontarChaveEm(const TIndice& indice, const uint8_t* registro, std::string& chave) const {
  chave.clear();
  const bool normalizar = indice.GetSemNormalizacao() == 0;
  for (const auto& campo : indice.GetCampos()) {
    int64_t posicao = campo->GetPosicao();
    int64_t bytes = campo->TamanhoBytes();
    if (posicao < 0 || posicao + bytes > tamanhoRegistro_)
      throw EForaDoRegistro(static_cast<size_t>(posicao), static_cast<size_t>(bytes),
                            static_cast<size_t>(tamanhoRegistro_));
    campo->AcrescentarTextoChave(registro + posicao, chave, normalizar);
  }
  if (normalizar) normalizarChaveEm(chave);
  if (indice.GetSemNormalizacao() == 1) maiusculaSemFinal(chave);
}

bool TPersistencia::CarregarIndice() { return CarregarIndice(nullptr); }

bool TPersistencia::CarregarIndice(TEstadoArquivo* registros) {
  LiberarIndiceCarregado();
  if (!arquivo_.Aberto()) {
    RegistrarErro("É necessário que o Arquivo '" + nomeArquivo_ + "' esteja aberto para carregar os índices.");
    return false;
  }
  if (!indiceAtual_) return false;
  TEstadoArquivo estado;
  if (!estadoArquivo(nomeArquivoIndice_, estado)) {
    Reindexar();
    estadoArquivo(nomeArquivoIndice_, estado);
  }
  // The record file's state, for a caller that needs it too (the search).
  TEstadoArquivo agora;
  const int64_t tamanho = arquivo_.Estado(agora) ? agora.tamanho : -1;
  if (tamanho <= 0) return false;
  if (registros) *registros = agora;

  TMemoriaIndices& m = *memoria_;
  TMemoriaIndices::TCopia& copia = m.copias[indiceAtual_->GetNumero()];
  if (!copia.valida || copia.recente || !(copia.estado == estado)) {
    TArquivoCompartilhado proprio;
    TArquivoCompartilhado* seguro = IndiceSeguro(indiceAtual_->GetNumero());
    if (!seguro &&
        !proprio.Abrir(nomeArquivoIndice_, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) {
      // A booking's failure waits for a later cycle instead of ending the file as not imported.
      if (falharEscrituracao(nomeArquivoIndice_, proprio.Erro(), "leitura"))
        throw EGravacaoFalhou("Não foi possível abrir arquivo '" + nomeArquivoIndice_ + "'");
      throw Exception("Não foi possível abrir arquivo '" + nomeArquivoIndice_ + "'");
    }
    TArquivoCompartilhado& indice = seguro ? *seguro : proprio;
    const int64_t visto = relogioArquivos();
    // The state is taken before the read: a change during the read shows at the next look.
    const bool validaAntes = copia.valida;
    copia.valida = indice.Estado(copia.estado);
    int64_t bytes = copia.valida ? copia.estado.tamanho : 0;
    m.bytes.resize(static_cast<size_t>(std::max<int64_t>(bytes, 0)));
    int64_t lidos = m.bytes.empty() ? 0 : indice.LerEm(0, m.bytes.data(), m.bytes.size());
    m.bytes.resize(static_cast<size_t>(std::max<int64_t>(lidos, 0)));
    // Another writer's version: the files no longer hold only what this table wrote.
    if (!validaAntes || !mesmasEntradas(m.bytes, copia.entradas)) {
      m.coerentes = false;
      copia.marcos.Limpar();
    }
    bytesParaEntradas(m.bytes, m.bytes.size() / 4, copia.entradas);
    copia.valida = copia.valida && lidos == bytes;
    copia.recente = Recente(copia.estado, visto);
  }
  // No more entries than the record file has whole records.
  m.carregado = &copia.entradas;
  m.tamanhoRegistros = tamanho;
  m.carregadas = std::min<size_t>(copia.entradas.size(), static_cast<size_t>(tamanho / tamanhoRegistro_));
  return true;
}

int32_t TPersistencia::Buscar(const std::string& chave, std::span<uint8_t> saida) {
  const int32_t achado = BuscarNoIndice(chave, saida);
  if (achado != 0 || chave.empty() || !refazerDanificados_ || !escrita_ || memoria_->coerentes ||
      !arquivo_.Aberto() || !indiceAtual_)
    return achado;
  // Once per index and open: the check reads the whole record file.
  if (!conferidosNaBusca_.insert(indiceAtual_->GetNumero()).second || IndiceConfere()) return achado;
  gravarLog("Índice danificado refeito: '" + nomeArquivoIndice_ + "' não correspondia ao arquivo '" + nomeArquivo_ +
            "'.");
  Reindexar();
  return BuscarNoIndice(chave, saida);
}

bool TPersistencia::IndiceConfere() {
  TEstadoArquivo agora;
  if (!CarregarIndice(&agora)) return true;
  const TIndice& indice = *indiceAtual_;
  const TMemoriaIndices::TCopia& copia = memoria_->copias[indice.GetNumero()];
  if (!copia.valida || copia.estado.tamanho % 4 != 0) return false;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  const auto registros = static_cast<size_t>(agora.tamanho) / r;
  std::vector<bool> indexado(registros, false);
  for (uint32_t k : copia.entradas) {
    if (k >= registros || indexado[k]) return false;
    indexado[k] = true;
  }
  // A rebuild indexes every live record and no deleted one, in the order of
  // their W zero-filled key bytes. Equal keys may stand in any order: KESH's
  // own files need not keep them by record, and a rebuild would not fix it.
  const auto largura = static_cast<size_t>(std::max(indice.GetTamanhoChave(), 0));
  std::string chaves(registros * largura, '\0');
  std::string chave;
  const size_t porBloco = std::max<size_t>(1, (size_t{1} << 20) / r);
  std::vector<uint8_t> bloco(std::min(porBloco, registros) * r);
  try {
    for (size_t k = 0; k < registros;) {
      const size_t n = std::min(porBloco, registros - k);
      if (arquivo_.LerEm(static_cast<int64_t>(k * r), bloco.data(), n * r) != static_cast<int64_t>(n * r))
        return false;
      for (size_t j = 0; j < n; ++j, ++k) {
        const uint8_t* registro = bloco.data() + j * r;
        if ((registro[kPosicaoExcluido] != kExcluido) != indexado[k]) return false;
        if (!indexado[k]) continue;
        MontarChaveEm(indice, registro, chave);
        chave.copy(chaves.data() + k * largura, std::min(chave.size(), largura));
      }
    }
  } catch (const std::exception&) {
    return true;  // keys this index cannot make: a rebuild could not do better
  }
  for (size_t j = 1; j < copia.entradas.size(); ++j) {
    const size_t a = copia.entradas[j - 1], b = copia.entradas[j];
    const int c = largura ? std::memcmp(chaves.data() + a * largura, chaves.data() + b * largura, largura) : 0;
    if (c > 0) return false;
  }
  return true;
}

int32_t TPersistencia::BuscarNoIndice(const std::string& chave, std::span<uint8_t> saida) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(saida.size(), r);
  uint8_t* const registro = saida.data();
  encontrado_ = -1;
  std::memset(registro, 0, r);
  if (chave.empty()) return 0;
  if (!arquivo_.Aberto()) {
    RegistrarErro("É necessário que o Arquivo '" + nomeArquivo_ + "' esteja aberto para fazer a busca.");
    return 0;
  }
  // The record file's state as the load took it: nothing is written between.
  TEstadoArquivo agora;
  if (!CarregarIndice(&agora)) return 0;
  TMemoriaIndices& m = *memoria_;
  const TIndice& indice = *indiceAtual_;
  const std::vector<uint32_t>& entradas = *m.carregado;
  m.alvo = chave;
  maiusculaSemFinal(m.alvo);
  m.provas.Iniciar(abertura_, m.escritas, agora);
  const bool guardarProvas = r <= TMemoriaIndices::TProvas::kTamanhoAte;

  // Positioned reads of the bytes the keys are made of; the file position is
  // set once at the end where reading each probed record whole would have left it.
  int64_t fimChave = 0;
  for (const auto& campo : indice.GetCampos())
    fimChave = std::max<int64_t>(fimChave, int64_t{campo->GetPosicao()} + campo->TamanhoBytes());
  const auto parteChave = static_cast<size_t>(std::clamp<int64_t>(fimChave, 0, tamanhoRegistro_));
  int64_t posicaoFinal = -1;
  // True when every byte asked was read.
  auto ler = [&](uint32_t k, uint8_t* destino, size_t bytes) {
    int64_t inicio = static_cast<int64_t>(k) * tamanhoRegistro_;
    const int64_t lidos = arquivo_.LerEm(inicio, destino, bytes);
    posicaoFinal = inicio + (lidos >= 0 ? std::clamp<int64_t>(m.tamanhoRegistros - inicio, 0, tamanhoRegistro_) : 0);
    return lidos == static_cast<int64_t>(bytes);
  };
  auto posicionar = [&] {
    if (posicaoFinal >= 0) arquivo_.Posicionar(posicaoFinal);
  };
  // The probed key from memory when the keys are held, else from the record's bytes.
  const TMemoriaIndices::TChavesRegistros* chaves = m.ChavesDe(indice.GetNumero(), &agora);
  int64_t provado = -1;  // the record whose whole bytes `provadoEm` holds
  const uint8_t* provadoEm = nullptr;
  // Up to some hundred bytes a record costs less to copy than a second read.
  constexpr size_t kProvaInteiraAte = 512;
  const bool provaInteira = r <= kProvaInteiraAte;
  auto chaveDe = [&](uint32_t k, uint8_t* destino) {
    if (const char* c = chaves ? chaves->De(k) : nullptr) {
      const int64_t inicio = static_cast<int64_t>(k) * tamanhoRegistro_;
      posicaoFinal = inicio + std::clamp<int64_t>(m.tamanhoRegistros - inicio, 0, tamanhoRegistro_);
      m.chave.assign(c, strnlen(c, chaves->Largura()));
      return;
    }
    uint8_t* inteiro = guardarProvas ? m.provas.Novo(k, r) : nullptr;
    if (inteiro) {
      // Read whole for the insert that may follow; the key bytes as before.
      const int64_t inicio = static_cast<int64_t>(k) * tamanhoRegistro_;
      const int64_t lidos = arquivo_.LerEm(inicio, inteiro, r);
      posicaoFinal = inicio + (lidos >= 0 ? std::clamp<int64_t>(m.tamanhoRegistros - inicio, 0, tamanhoRegistro_) : 0);
      if (lidos > 0) std::memcpy(destino, inteiro, std::min(static_cast<size_t>(lidos), parteChave));
      const bool todo = lidos == static_cast<int64_t>(r);
      if (!todo) m.provas.registros.pop_back();
      // A probe into the buffer leaves the record found whole aside, as below.
      if (destino == registro) {
        provado = todo ? static_cast<int64_t>(k) : -1;
        provadoEm = inteiro;
      }
    } else if (destino != registro || !provaInteira) {
      ler(k, destino, parteChave);
    } else {
      // A probe into the buffer reads the whole record aside, the buffer taking
      // its key bytes as before: the record found is then not read again.
      m.provado.resize(r);
      const int64_t inicio = static_cast<int64_t>(k) * tamanhoRegistro_;
      const int64_t lidos = arquivo_.LerEm(inicio, m.provado.data(), r);
      posicaoFinal = inicio + (lidos >= 0 ? std::clamp<int64_t>(m.tamanhoRegistros - inicio, 0, tamanhoRegistro_) : 0);
      if (lidos > 0) std::memcpy(destino, m.provado.data(), std::min(static_cast<size_t>(lidos), parteChave));
      provado = lidos == static_cast<int64_t>(r) ? static_cast<int64_t>(k) : -1;
      provadoEm = m.provado.data();
    }
    MontarChaveEm(indice, destino, m.chave);
  };

  // The marks of an index in key order narrow the search to the entries
  // between two of them, and their digests to the few whose keys must be seen;
  // in key order the first entry of the key is the one the whole binary search
  // and the walk back find.
  const TMemoriaIndices::TMarcos* marcos = m.MarcosDe(indice.GetNumero(), &agora);
  if (marcos) {
    const std::string_view alvo = m.alvo;
    bool igual = false;
    const size_t a = marcos->Procurar(alvo, igual);
    // The first entry not before the key is one of [lo, hi]; `igual` tells of hi.
    const size_t lo = a == 0 ? 0 : size_t{marcos->Posicao(a - 1)} + 1;
    const size_t hi = a == marcos->Quantidade() ? m.carregadas : marcos->Posicao(a);
    const uint32_t resumo = marcos->ResumoDe(alvo, a);
    const bool decide = marcos->DigestoDecide(alvo, a);
    size_t achado = hi;
    int64_t inteiro = -1;  // the entry whose whole record is in the buffer
    const uint32_t* resumos = nullptr;
    size_t seguidos = 0;
    for (size_t j = lo; j < hi; ++j, ++resumos, --seguidos) {
      if (seguidos == 0) resumos = marcos->Resumos(j, seguidos);
      const uint32_t q = *resumos;
      if (q < resumo) continue;
      if (q == resumo && !decide) {
        // Read whole, so that the record found is not read again.
        if (chaves && chaves->De(entradas[j])) {
          chaveDe(entradas[j], registro);
        } else {
          const bool todo = ler(entradas[j], registro, r);
          MontarChaveEm(indice, registro, m.chave);
          inteiro = static_cast<int64_t>(j);
          if (uint8_t* guardado = todo && guardarProvas ? m.provas.Novo(entradas[j], r) : nullptr)
            std::memcpy(guardado, registro, r);
        }
        const int comparacao = m.chave.compare(alvo);
        if (comparacao < 0) continue;
        igual = comparacao == 0;
      } else {
        igual = q == resumo;
      }
      achado = j;
      break;
    }
    if (!igual || achado >= m.carregadas) {
      std::memset(registro, 0, r);
      posicionar();
      return 0;
    }
    if (inteiro != static_cast<int64_t>(achado)) ler(entradas[achado], registro, r);
    posicionar();
    encontrado_ = entradas[achado];
    return paraI32(static_cast<int64_t>(achado) + 1);
  }

  const int64_t meio = buscaBinaria(static_cast<int64_t>(m.carregadas), [&](int64_t i) {
    chaveDe(entradas[static_cast<size_t>(i)], registro);
    return m.chave.compare(m.alvo);
  });
  if (meio < 0) {
    std::memset(registro, 0, r);
    posicionar();
    return 0;
  }
  // Back to the first equal key, whose whole record is left in the buffer with
  // the file position right after it, ready for Regravar.
  int64_t achado = meio;
  int64_t depoisDoAchado = -1;
  m.rascunho.resize(r);
  for (int64_t j = meio - 1; j >= 0; --j) {
    chaveDe(entradas[static_cast<size_t>(j)], m.rascunho.data());
    if (m.chave != m.alvo) {
      depoisDoAchado = (static_cast<int64_t>(entradas[static_cast<size_t>(j + 1)]) + 1) * tamanhoRegistro_;
      break;
    }
    achado = j;
  }
  const uint32_t k = entradas[static_cast<size_t>(achado)];
  if (provado == static_cast<int64_t>(k)) {
    std::memcpy(registro, provadoEm, r);
    const int64_t inicio = static_cast<int64_t>(k) * tamanhoRegistro_;
    posicaoFinal = inicio + std::clamp<int64_t>(m.tamanhoRegistros - inicio, 0, tamanhoRegistro_);
  } else {
    ler(k, registro, r);
  }
  if (depoisDoAchado >= 0) posicaoFinal = depoisDoAchado;
  posicionar();
  encontrado_ = entradas[static_cast<size_t>(achado)];
  return paraI32(achado + 1);
}

bool TPersistencia::BuscarUltimo(const std::string& chave, std::span<uint8_t> registro) {
  verificarTamanhoRegistro(registro.size(), static_cast<size_t>(tamanhoRegistro_));
  int32_t posicao = Buscar(chave, std::span<uint8_t>(buffer_));
  if (posicao == 0) return false;
  const std::vector<uint32_t>& entradas = *memoria_->carregado;
  size_t ultimo = static_cast<size_t>(posicao) - 1;
  for (size_t i = ultimo + 1; i < memoria_->carregadas; ++i) {
    // A short read stops the walk: it would compare a stale buffer.
    if (LerRegistro(entradas[i], buffer_) != tamanhoRegistro_) break;
    if (MontarChave(buffer_) != chave) break;
    ultimo = i;
  }
  LerRegistro(entradas[ultimo], registro);
  encontrado_ = entradas[ultimo];
  return true;
}

void TPersistencia::Excluir(const std::string& chave) {
  int32_t posicao = Buscar(chave, std::span<uint8_t>(buffer_));
  if (posicao == 0) return;
  // The records found are marked deleted: nothing stays to rewrite.
  EsquecerEncontrado();
  if (CarregarIndice()) {
    const std::vector<uint32_t>& entradas = *memoria_->carregado;
    for (size_t i = static_cast<size_t>(posicao) - 1; i < memoria_->carregadas; ++i) {
      uint32_t k = entradas[i];
      // A short read stops too: the rewrite would land on the record before.
      if (LerRegistro(k, buffer_) != tamanhoRegistro_) break;
      if (MontarChave(buffer_) != chave) break;
      TImagemRegistro(buffer_).Novo(true);
      Regravar(buffer_);
      posicoesExcluidas_.Add(std::to_string(static_cast<int64_t>(k) * tamanhoRegistro_));
    }
  }
  excluirArquivo(nomeArquivoPE_);
  LiberarIndiceCarregado();
}

void TPersistencia::Recriar() {
  EsquecerEncontrado();
  memoria_->Esquecer();
  Fechar();
  excluirArquivo(nomeArquivo_);
  excluirArquivo(nomeArquivoMemo_);
  excluirArquivo(nomeArquivoPE_);
  for (int i = 0; i < indices_.Count(); ++i)
    excluirArquivo(NomeArquivoIndice(static_cast<TIndice*>(indices_.Objects(i))->GetNumero()));
  Abrir(kModoLeituraEscrita);
}

bool TPersistencia::Esvaziar() {
  EscreverMemosReservados({});
  EsquecerEncontrado();
  memoria_->Esquecer();
  LiberarIndiceCarregado();
  if (!arquivo_.Aberto()) return false;
  AnunciarTamanhoRegistros();
  ++memoria_->escritas;
  if (!arquivo_.Truncar(0)) return false;
  if (arquivoExiste(nomeArquivoMemo_)) {
    TArquivoCompartilhado memo;
    if (!memo.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false) ||
        !memo.Truncar(0))
      return false;
  }
  excluirArquivo(nomeArquivoPE_);
  Reindexar();
  return true;
}

void TPersistencia::CriarRange(const std::string& chave) {
  range_ = std::make_unique<std::string>();
  posicaoRange_ = 0;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  std::vector<uint8_t> registro(r);
  if (!arquivo_.Posicionar(0)) return;
  while (arquivo_.Ler(registro.data(), r) == static_cast<int64_t>(r)) {
    if (MontarChave(registro) == chave) range_->append(reinterpret_cast<const char*>(registro.data()), r);
  }
}

bool TPersistencia::LerRange(std::span<uint8_t> registro) {
  if (!range_) throw Exception("Um range deve ser criado para poder ser lido.");
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  size_t n = std::min(r, range_->size() - posicaoRange_);
  if (n) std::memcpy(registro.data(), range_->data() + posicaoRange_, n);
  posicaoRange_ += n;
  return n == r;
}

namespace {

// A memo entry as the file holds it: the text between marks, then a NUL.
std::string bytesDoMemo(const char* texto) {
  std::string bytes;
  const size_t n = std::strlen(texto);
  bytes.reserve(n + 3);
  bytes += '#';
  bytes.append(texto, n);
  bytes += '#';
  bytes += '\0';
  return bytes;
}

}  // namespace

bool TPersistencia::AbrirMemo() {
  if (memo_.Aberto()) return true;
  bool aberto = false;
  bool criado = false;
  int erro = 0;
  for (int tentativa = 0; tentativa < kTentativasMemo && !aberto; ++tentativa) {
    aberto = memo_.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita, false);
    erro = aberto ? 0 : memo_.Erro();
    // A missing file is created empty once, and opened again at once.
    if (!aberto && !criado && erro == ENOENT) {
      criado = true;
      erro = criarVazioSeFaltar(nomeArquivoMemo_);
      aberto = !erro && memo_.Abrir(nomeArquivoMemo_, TAcessoArquivo::LeituraEscrita, TCompartilhamento::NegarEscrita,
                                    false);
      if (!aberto && !erro) erro = memo_.Erro();
    }
    // Only a file another program holds frees itself.
    if (!aberto && erro != kErroCompartilhamento) break;
    if (!aberto) ambiente_->Dormir(kEsperaMemoMs);
  }
  if (!aberto) {
    RegistrarErro("Não foi possível abrir arquivo '" + nomeArquivoMemo_ + "' como " + "'Leitura e Escrita'.");
    falharEscrituracao(nomeArquivoMemo_, erro);
    return false;
  }
  return true;
}

uint32_t TPersistencia::AcrescentarMemo(const std::string& bytes) {
  int64_t deslocamento = memo_.PosicionarFim();
  // An offset past 32 bits cannot be stored by the owning record.
  if (deslocamento < 0 || deslocamento > std::numeric_limits<uint32_t>::max()) {
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    return 0;
  }
  // The whole memo in one write, or nothing: a text cut short goes.
  if (!memo_.EscreverTudo(bytes.data(), bytes.size())) {
    memo_.Truncar(deslocamento);
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    return 0;
  }
  return static_cast<uint32_t>(deslocamento);
}

uint32_t TPersistencia::GravarMemo(const char* texto) {
  if (!texto) texto = "";
  EscreverMemosReservados({});
  if (!AbrirMemo()) return 0;
  // The record that holds the memo's offset follows: its file's size goes with the memo's flush.
  AnunciarTamanhoRegistros();
  const uint32_t deslocamento = AcrescentarMemo(bytesDoMemo(texto));
  memo_.Fechar();
  return deslocamento;
}

uint32_t TPersistencia::ReservarMemo(const TCampoU32& campo, const char* texto) {
  if (!texto) texto = "";
  if (!AbrirMemo()) return 0;
  AnunciarTamanhoRegistros();
  if (memosReservados_.empty()) fimMemo_ = memo_.PosicionarFim();
  if (fimMemo_ < 0 || fimMemo_ > std::numeric_limits<uint32_t>::max()) {
    RegistrarErro("Não foi possível gravar no arquivo '" + nomeArquivoMemo_ + "'.");
    if (memosReservados_.empty()) memo_.Fechar();
    return 0;
  }
  const auto deslocamento = static_cast<uint32_t>(fimMemo_);
  std::string bytes = bytesDoMemo(texto);
  fimMemo_ += static_cast<int64_t>(bytes.size());
  memosReservados_.push_back({campo.posicao, deslocamento, std::move(bytes)});
  return deslocamento;
}

bool TPersistencia::EscreverMemosReservados(std::span<uint8_t> registro) {
  if (memosReservados_.empty()) return false;
  const std::vector<TMemoReservado> reservados = std::move(memosReservados_);
  memosReservados_.clear();
  bool outro = false;
  for (const TMemoReservado& r : reservados) {
    // Each entry at the end the file has then, as GravarMemo writes it: after
    // a failed one the next takes its place.
    const uint32_t deslocamento = AcrescentarMemo(r.bytes);
    outro = outro || deslocamento != r.deslocamento;
    if (r.posicao + 4 <= registro.size())
      TImagemRegistro(registro).GravarU32(r.posicao, deslocamento);
  }
  memo_.Fechar();
  return outro;
}

void TPersistencia::Reindexar() {
  const bool havia = indiceAtual_ != nullptr;
  const uint16_t lembrado = havia ? indiceAtual_->GetNumero() : 0;
  TMemoriaIndices& m = *memoria_;
  const bool sabidos = m.coerentes;
  m.coerentes = false;
  LiberarIndiceCarregado();
  const int quantidade = indices_.Count();
  // Writes the index files; afterwards they are known only if every one was written.
  auto gravar = [&](std::vector<TChavesIndice>* listas, bool completo, const TEstadoArquivo& lido) {
    try {
      GravarIndices(listas);
      for (int i = 0; i < quantidade; ++i)
        completo = completo && m.copias[static_cast<const TIndice*>(indices_.Objects(i))->GetNumero()].valida;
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

bool TPersistencia::BuscarAceito(const std::string& chave, std::span<uint8_t> registro,
                                 const std::function<bool(std::span<const uint8_t>)>& aceitar) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  // The engine's own search: it is the one that leaves the index loaded.
  const int32_t posicao = TPersistencia::Buscar(chave, registro);
  if (posicao == 0) return false;
  if (aceitar(registro)) return true;
  std::string alvo = chave;
  maiusculaSemFinal(alvo);
  const std::vector<uint32_t>& entradas = *memoria_->carregado;
  for (size_t i = static_cast<size_t>(posicao); i < memoria_->carregadas; ++i) {
    // A short read stops the walk: it would show a stale buffer.
    if (LerRegistro(entradas[i], registro) != tamanhoRegistro_) break;
    if (MontarChave(registro) != alvo) break;
    if (aceitar(registro)) {
      encontrado_ = entradas[i];
      return true;
    }
  }
  EsquecerEncontrado();
  std::memset(registro.data(), 0, r);
  return false;
}

void TPersistencia::ExcluirEncontrado() {
  if (encontrado_ < 0) return;
  const int64_t k = encontrado_;
  EsquecerEncontrado();
  if (!arquivo_.Posicionar((k + 1) * tamanhoRegistro_)) {
    RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
    return;
  }
  TImagemRegistro(buffer_).Novo(true);
  Regravar(buffer_);
  posicoesExcluidas_.Add(std::to_string(k * tamanhoRegistro_));
  excluirArquivo(nomeArquivoPE_);
  LiberarIndiceCarregado();
}

bool TPersistencia::LerMemo(uint32_t deslocamento, std::string& texto, size_t maximo) {
  texto.clear();
  EscreverMemosReservados({});
  TArquivoCompartilhado memo;
  if (!memo.Abrir(nomeArquivoMemo_, TAcessoArquivo::Leitura, TCompartilhamento::NegarEscrita, false)) return false;
  // The opening mark, at most `maximo` characters and the closing mark: a read
  // of that many stops at the end of the file by itself, so only a longest
  // entry past any buffer asks the size first.
  constexpr size_t kSemTamanhoAte = size_t{64} << 10;
  size_t bytes = maximo + 2;
  if (maximo > kSemTamanhoAte) {
    const int64_t tamanho = memo.Tamanho();
    if (tamanho < 0 || int64_t{deslocamento} >= tamanho) return false;
    const int64_t resta = tamanho - int64_t{deslocamento};
    bytes = static_cast<size_t>(
        maximo >= static_cast<size_t>(resta) ? resta : std::min<int64_t>(resta, static_cast<int64_t>(maximo) + 2));
  }
  std::string lido(bytes, '\0');
  const int64_t n = memo.LerEm(deslocamento, lido.data(), bytes);
  if (n < 1 || lido[0] != '#') return false;
  lido.resize(static_cast<size_t>(n));
  const size_t fim = lido.find('#', 1);
  if (fim == std::string::npos) return false;
  texto.assign(lido, 1, fim - 1);
  return true;
}
