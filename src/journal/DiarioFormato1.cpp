#include "DiarioFormato1.h"

#include <algorithm>
#include <cstring>

namespace diario_formato {

namespace {

// Version 6's note, after the header: the end (u64) and its sum, from the mark's seed.
constexpr size_t kTamanhoFirmado6 = 8 + 4;

// Whether the bytes start with this service's journal signature, whatever its version byte.
bool deDiario(std::string_view s) { return s.size() >= kTamanhoAssinatura && std::memcmp(s.data(), "VORXJNL", 7) == 0; }

// Version 7's note and its size: the mark, the end, the sum.
constexpr size_t kTamanhoNota7 = 8 + 8 + 4;

// Version 7's note, when its sum holds: its mark and the flushed entries' end.
bool lerNota7(std::string_view s, uint64_t& marca, uint64_t& fim) {
  if (s.size() < kPosicaoNota + kTamanhoNota7) return false;
  const std::string_view nota = s.substr(kPosicaoNota, kTamanhoNota7);
  if (static_cast<uint32_t>(lerLE(nota, 16, 4)) != fnv1a(nota.substr(0, 16))) return false;
  marca = lerLE(nota, 0, 8);
  fim = lerLE(nota, 8, 8);
  return true;
}

// Whether the bytes hold, in version 7's place, a note of that version that
// tells of flushed entries.
bool notaFirmada7(std::string_view s) {
  uint64_t marca = 0, fim = 0;
  return lerNota7(s, marca, fim) && marca != 0 && fim > kInicioEntradas;
}

// The notes' tag: this, then the version's byte (8 on).
constexpr char kEtiquetaNota[] = "VORXNOT";
constexpr int kPrimeiraVersaoNota = 8;
constexpr char kNotaFirmada = 'F';
constexpr char kNotaRepouso = 'R';

// A note of version 8 on, when its tag and sum hold.
struct TNota {
  int versao = 0;
  char tipo = 0;
  uint64_t marca = 0;
  uint64_t fim = 0;
};
bool lerNota(std::string_view s, TNota& n) {
  if (s.size() < kPosicaoNota + kTamanhoNota) return false;
  const std::string_view nota = s.substr(kPosicaoNota, kTamanhoNota);
  if (static_cast<uint32_t>(lerLE(nota, kTamanhoNota - 4, 4)) != fnv1a(nota.substr(0, kTamanhoNota - 4)))
    return false;
  const int versao = static_cast<unsigned char>(nota[7]);
  if (nota.substr(0, 7) != std::string_view(kEtiquetaNota, 7) || versao < kPrimeiraVersaoNota ||
      versao > kVersaoAtual)
    return false;
  n.versao = versao;
  n.tipo = nota[8];
  n.marca = lerLE(nota, 9, 8);
  n.fim = lerLE(nota, 17, 8);
  return n.tipo == kNotaFirmada || n.tipo == kNotaRepouso;
}

std::string textoNotaDe(char tipo, uint64_t marca, uint64_t fim) {
  std::string n(kEtiquetaNota, 7);
  n.push_back(static_cast<char>(kVersaoAtual));
  n.push_back(tipo);
  acrescentarLE(n, marca, 8);
  acrescentarLE(n, fim, 8);
  acrescentarLE(n, fnv1a(n), 4);
  return n;
}

// The smallest entry: its kind, an empty name, the value, no bytes, the sum.
constexpr size_t kMenorEntrada = 1 + 4 + 8 + 4 + 4;

// The header as its lengths lay it out; with `conferirSoma`, only when its sum
// holds. Without, what a damaged header would say (its lengths bounded by the bytes).
TCabecalho lerCabecalhoDe(std::string_view s, bool conferirSoma) {
  TCabecalho c;
  const int versao = versaoDaAssinatura(s);
  if (versao == 1) {
    c.valido = true;
    c.versao = 1;
    c.fim = kTamanhoAssinatura;
    return c;
  }
  if (versao < 2) return c;
  const bool v3 = versao >= 3;
  // Version 9: the mark of the rest the header went over, after its own.
  const size_t anterior = versao >= 9 ? 8 : 0;
  const size_t base = kTamanhoAssinatura + 8 + anterior + 4;
  if (s.size() < base) return c;
  const uint64_t comprimento = lerLE(s, base - 4, 4);
  if (s.size() - base < comprimento + 4) return c;
  size_t fim = base + static_cast<size_t>(comprimento);
  uint64_t comprimentoRun = 0;
  if (v3) {
    comprimentoRun = lerLE(s, fim, 4);
    if (s.size() - fim - 4 < comprimentoRun + 4) return c;
    fim += 4 + static_cast<size_t>(comprimentoRun);
  }
  // Version 10: the folder's device and inode, after the host's run.
  const size_t identidade = versao >= 10 ? 16 : 0;
  if (s.size() - fim - 4 < identidade) return c;
  fim += identidade;
  if (versao >= 7 && fim + 4 > kBloco) return c;
  if (conferirSoma && static_cast<uint32_t>(lerLE(s, fim, 4)) != fnv1a(s.substr(0, fim))) return c;
  if (versao == 6 && s.size() - fim - 4 < kTamanhoFirmado6) return c;
  c.valido = true;
  c.versao = versao;
  c.fim = fim + 4;
  c.marca = lerLE(s, kTamanhoAssinatura, 8);
  c.semente = sementeDaMarca(c.marca);
  if (versao == 6) {
    // Torn or of an earlier booking (its sum fails): no entry known flushed.
    if (static_cast<uint32_t>(lerLE(s, c.fim + 8, 4)) == fnv1a(s.substr(c.fim, 8), c.semente))
      c.firmado = lerLE(s, c.fim, 8);
    c.fim += kTamanhoFirmado6;
  }
  if (versao >= 7) {
    c.fim = kInicioEntradas;
    // Another mark's note is an earlier booking's, left in the journal taken again.
    uint64_t marca = 0, fim = 0;
    TNota n;
    if (versao == 7 && lerNota7(s, marca, fim) && marca == c.marca) c.firmado = fim;
    if (versao >= 8 && lerNota(s, n) && n.versao == versao && n.tipo == kNotaFirmada && n.marca == c.marca)
      c.firmado = n.fim;
  }
  if (anterior) c.anterior = lerLE(s, kTamanhoAssinatura + 8, 8);
  c.comPasta = true;
  c.pasta.assign(s.substr(base, static_cast<size_t>(comprimento)));
  c.comFim = v3;
  c.comRefazer = versao >= 4;
  c.relativos = versao >= 5;
  c.comEnchimento = versao >= 9;
  if (identidade) {
    c.comIdentidade = true;
    c.identidade.dispositivo = lerLE(s, fim - identidade, 8);
    c.identidade.inode = lerLE(s, fim - 8, 8);
  }
  if (v3)
    c.inicializacao.assign(
        s.substr(fim - identidade - static_cast<size_t>(comprimentoRun), static_cast<size_t>(comprimentoRun)));
  return c;
}

}  // namespace

std::string assinatura(int versao) {
  std::string a("VORXJNL", 7);
  a.push_back(static_cast<char>(versao));
  return a;
}

int versaoDaAssinatura(std::string_view s) {
  if (!deDiario(s)) return 0;
  const int versao = static_cast<unsigned char>(s[7]);
  return versao >= 1 && versao <= kVersaoAtual ? versao : 0;
}

uint32_t sementeDaMarca(uint64_t marca) {
  std::string m;
  acrescentarLE(m, marca, 8);
  return fnv1a(m);
}

std::string textoCabecalho(uint64_t marca, uint64_t anterior, const std::string& pasta,
                           const std::string& inicializacao, const TIdentidadePasta& identidade) {
  std::string c = assinatura(kVersaoAtual);
  acrescentarLE(c, marca, 8);
  acrescentarLE(c, anterior, 8);
  acrescentarLE(c, pasta.size(), 4);
  c += pasta;
  acrescentarLE(c, inicializacao.size(), 4);
  c += inicializacao;
  acrescentarLE(c, identidade.dispositivo, 8);
  acrescentarLE(c, identidade.inode, 8);
  acrescentarLE(c, fnv1a(c), 4);
  return c.size() <= kBloco ? c : std::string();
}

std::string textoNota(uint64_t marca, int64_t fim) {
  return textoNotaDe(kNotaFirmada, marca, static_cast<uint64_t>(fim));
}

std::string textoNotaRepouso(uint64_t marca) { return textoNotaDe(kNotaRepouso, marca, 0); }

void textoEntrada(std::string& e, char tipo, std::string_view nome, int64_t valor, const void* bytes, uint32_t tamanho,
                  uint32_t semente) {
  e.clear();
  e.reserve(1 + 4 + nome.size() + 12 + tamanho + 4);
  e.push_back(tipo);
  acrescentarLE(e, nome.size(), 4);
  e += nome;
  acrescentarLE(e, static_cast<uint64_t>(valor), 8);
  acrescentarLE(e, tamanho, 4);
  e.append(static_cast<const char*>(bytes), tamanho);
  acrescentarLE(e, fnv1a(e, semente), 4);
}

void textoEnchimento(std::string& e, int64_t posicao, uint32_t semente) {
  e.clear();
  const size_t noBloco = static_cast<size_t>(posicao) % kBloco;
  if (noBloco == 0) return;
  size_t tamanho = kBloco - noBloco;
  if (tamanho < kMenorEntrada) tamanho += kBloco;
  static const std::string zeros(kBloco + kMenorEntrada, '\0');
  textoEntrada(e, kEnchimento, std::string_view(), 0, zeros.data(), static_cast<uint32_t>(tamanho - kMenorEntrada),
               semente);
}

TCabecalho lerCabecalho(std::string_view s) { return lerCabecalhoDe(s, true); }

std::vector<TEntrada> lerEntradas(const std::string& s, const TCabecalho& cabecalho, size_t* parada) {
  std::vector<TEntrada> entradas;
  if (parada) *parada = 0;
  if (!cabecalho.valido) return entradas;
  size_t p = cabecalho.fim;
  size_t fimInteiro = p;  // where the last whole entry ends
  while (p <= s.size()) {
    if (s.size() - p < 1 + 4) break;
    const size_t inicio = p;
    TEntrada e;
    e.tipo = s[p];
    const uint64_t comprimento = lerLE(s, p + 1, 4);
    p += 5;
    if (s.size() - p < comprimento + 8 + 4) break;
    e.caminho = s.substr(p, comprimento);
    p += comprimento;
    e.valor = static_cast<int64_t>(lerLE(s, p, 8));
    const uint64_t n = lerLE(s, p + 8, 4);
    p += 12;
    if (s.size() - p < n + 4) break;
    e.bytes = s.substr(p, n);
    p += n;
    const auto soma = static_cast<uint32_t>(lerLE(s, p, 4));
    // A pad names nothing and ends where a block does.
    const bool enchimento = e.tipo == kEnchimento && cabecalho.comEnchimento;
    if (soma != fnv1a(std::string_view(s).substr(inicio, p - inicio), cabecalho.semente) ||
        (e.tipo != 'T' && e.tipo != 'B' && (e.tipo != 'F' || !cabecalho.comFim) &&
         (e.tipo != 'R' || !cabecalho.comRefazer) && ((e.tipo != 'E' && e.tipo != 'G') || !cabecalho.relativos) &&
         !enchimento) ||
        (enchimento && (!e.caminho.empty() || e.valor != 0 || (p + 4) % kBloco != 0)))
      break;
    p += 4;
    fimInteiro = p;
    if (!enchimento) entradas.push_back(std::move(e));
  }
  if (parada) *parada = fimInteiro;
  return entradas;
}

namespace {

// Version 7 and earlier at rest: the signature zeroed, the header whole under
// it (its sum covers the signature: each version's tried in turn), read
// into `c`.
bool repousoAntigo(std::string_view s, TCabecalho& c) {
  if (s.size() < kTamanhoAssinatura) return false;
  if (s.substr(0, kTamanhoAssinatura).find_first_not_of('\0') != std::string_view::npos) return false;
  std::string cabeca(s.substr(0, std::min(s.size(), kBloco)));
  for (int versao = 7; versao >= 2; --versao) {
    cabeca.replace(0, kTamanhoAssinatura, assinatura(versao));
    c = lerCabecalho(cabeca);
    if (c.valido && c.comPasta) return true;
  }
  c = TCabecalho{};
  return false;
}

// Of a journal whose header does not read: whether the entries of a booking
// that had flushed them follow it (a note still tells of them; before version
// 6, an entry reads whole under the mark as it stands).
bool entradasSemCabecalho(std::string_view s) {
  TNota n;
  if ((lerNota(s, n) && n.tipo == kNotaFirmada && n.fim > kInicioEntradas) || notaFirmada7(s)) return true;
  const int versao = versaoDaAssinatura(s);
  if (versao < 2 || versao >= 7) return false;
  const TCabecalho c = lerCabecalhoDe(s, false);
  if (!c.valido) return false;
  if (versao == 6) return c.firmado > c.fim;
  const std::string bytes(s);
  return !lerEntradas(bytes, c).empty();
}

// Nothing but zeros, but for a torn note in its place: a new journal whose
// first write, its note at rest, did not reach the disk whole.
bool soZeros(std::string_view s) {
  const auto zeros = [](std::string_view parte) { return parte.find_first_not_of('\0') == std::string_view::npos; };
  if (s.size() <= kPosicaoNota) return zeros(s);
  return zeros(s.substr(0, kPosicaoNota)) &&
         (s.size() <= kPosicaoNota + kTamanhoNota || zeros(s.substr(kPosicaoNota + kTamanhoNota)));
}

}  // namespace

TLeituraDiario lerEstadoDiario(std::string_view s) {
  TLeituraDiario l;
  TNota n;
  const bool nota = lerNota(s, n);
  const TCabecalho c = lerCabecalho(s);
  if (c.valido && c.versao >= 8) {
    const bool daVersao = nota && n.versao == c.versao;
    if (daVersao && n.tipo == kNotaRepouso && n.marca == c.marca) {
      l.estado = TEstadoDiario::Repouso;
      l.marca = c.marca;
      l.notaAtual = c.versao == kVersaoAtual;
      return l;
    }
    // Over what the order of writes leaves under a header: the note 'F' of
    // its mark; the rest it went over (version 9 names it; version 8, any
    // other mark's), before its first flush or with its note 'F' lost; a note
    // torn or zeroed by its write in place. And the file at least as long as
    // it was when the header was written (the note's block, the note in
    // version 8). Anything else (the file cut, a note of another booking or
    // version) is damage that nothing shows changed no table: it stays.
    const bool propria = daVersao && (n.tipo == kNotaFirmada ? n.marca == c.marca
                                                             : c.versao == 8 || n.marca == c.anterior);
    const size_t minimo = c.versao >= 9 ? kInicioEntradas : kPosicaoNota + kTamanhoNota;
    if (s.size() >= minimo && (propria || !nota)) {
      l.estado = TEstadoDiario::Executando;
      l.cabecalho = c;
    } else {
      l.estado = TEstadoDiario::Ilegivel;
      l.cabecalhoLido = true;
    }
    return l;
  }
  // A header of an earlier version, with no note of a later one (which a
  // version byte changed in a journal of those versions would leave): as its
  // version wrote it. Version 1 has no header to fail: one whose note of
  // version 7 tells of entries is a version 7 whose version byte changed.
  if (c.valido && !nota && !(c.versao == 1 && notaFirmada7(s))) {
    l.estado = TEstadoDiario::Executando;
    l.cabecalho = c;
    return l;
  }
  if (!nota && repousoAntigo(s, l.cabecalho)) {
    l.estado = TEstadoDiario::Repouso;
    l.marca = l.cabecalho.marca;
    return l;
  }
  // The header torn before the first flush (or damaged) over a rest: that
  // booking was kept, and the next one changed nothing.
  if (nota && n.tipo == kNotaRepouso) {
    l.estado = TEstadoDiario::Repouso;
    l.marca = n.marca;
    l.notaAtual = n.versao == kVersaoAtual;
    return l;
  }
  if (!nota && soZeros(s)) return l;
  l.estado = TEstadoDiario::Ilegivel;
  l.entradasFirmadas = entradasSemCabecalho(s);
  return l;
}

}  // namespace diario_formato
