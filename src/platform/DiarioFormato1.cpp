#include "DiarioFormato1.h"

#include <cstring>

namespace diario_formato {

namespace {

// Version 6's note, after the header: the end (u64) and its sum, from the mark's seed.
constexpr size_t kTamanhoFirmado6 = 8 + 4;

// Whether the bytes start with this service's journal signature, whatever its version byte.
bool deDiario(std::string_view s) { return s.size() >= kTamanhoAssinatura && std::memcmp(s.data(), "VORXJNL", 7) == 0; }

// Version 7's note, when its sum holds: its mark and the flushed entries' end.
bool lerNota(std::string_view s, uint64_t& marca, uint64_t& fim) {
  if (s.size() < kPosicaoNota + kTamanhoNota) return false;
  const std::string_view nota = s.substr(kPosicaoNota, kTamanhoNota);
  if (static_cast<uint32_t>(lerNumero(nota, 16, 4)) != fnv1a(nota.substr(0, 16))) return false;
  marca = lerNumero(nota, 0, 8);
  fim = lerNumero(nota, 8, 8);
  return true;
}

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
  const size_t base = kTamanhoAssinatura + 8 + 4;
  if (s.size() < base) return c;
  const uint64_t comprimento = lerNumero(s, kTamanhoAssinatura + 8, 4);
  if (s.size() - base < comprimento + 4) return c;
  size_t fim = base + static_cast<size_t>(comprimento);
  uint64_t comprimentoRun = 0;
  if (v3) {
    comprimentoRun = lerNumero(s, fim, 4);
    if (s.size() - fim - 4 < comprimentoRun + 4) return c;
    fim += 4 + static_cast<size_t>(comprimentoRun);
  }
  if (versao >= 7 && fim + 4 > kBloco) return c;
  if (conferirSoma && static_cast<uint32_t>(lerNumero(s, fim, 4)) != fnv1a(s.substr(0, fim))) return c;
  if (versao == 6 && s.size() - fim - 4 < kTamanhoFirmado6) return c;
  c.valido = true;
  c.versao = versao;
  c.fim = fim + 4;
  c.marca = lerNumero(s, kTamanhoAssinatura, 8);
  c.semente = sementeDaMarca(c.marca);
  if (versao == 6) {
    // Torn or of an earlier booking (its sum fails): no entry known flushed.
    if (static_cast<uint32_t>(lerNumero(s, c.fim + 8, 4)) == fnv1a(s.substr(c.fim, 8), c.semente))
      c.firmado = lerNumero(s, c.fim, 8);
    c.fim += kTamanhoFirmado6;
  }
  if (versao >= 7) {
    c.fim = kInicioEntradas;
    // Another mark's note is an earlier booking's, left in the journal taken again.
    uint64_t marca = 0, fim = 0;
    if (lerNota(s, marca, fim) && marca == c.marca) c.firmado = fim;
  }
  c.comPasta = true;
  c.pasta.assign(s.substr(base, static_cast<size_t>(comprimento)));
  c.comFim = v3;
  c.comRefazer = versao >= 4;
  c.relativos = versao >= 5;
  if (v3) c.inicializacao.assign(s.substr(fim - static_cast<size_t>(comprimentoRun), static_cast<size_t>(comprimentoRun)));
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
  acrescentar(m, marca, 8);
  return fnv1a(m);
}

std::string textoCabecalho(uint64_t marca, const std::string& pasta, const std::string& inicializacao) {
  std::string c = assinatura(kVersaoAtual);
  acrescentar(c, marca, 8);
  acrescentar(c, pasta.size(), 4);
  c += pasta;
  acrescentar(c, inicializacao.size(), 4);
  c += inicializacao;
  acrescentar(c, fnv1a(c), 4);
  return c.size() <= kBloco ? c : std::string();
}

std::string textoNota(uint64_t marca, int64_t fim) {
  std::string n;
  acrescentar(n, marca, 8);
  acrescentar(n, static_cast<uint64_t>(fim), 8);
  acrescentar(n, fnv1a(n), 4);
  return n;
}

void textoEntrada(std::string& e, char tipo, std::string_view nome, int64_t valor, const void* bytes, uint32_t tamanho,
                  uint32_t semente) {
  e.clear();
  e.reserve(1 + 4 + nome.size() + 12 + tamanho + 4);
  e.push_back(tipo);
  acrescentar(e, nome.size(), 4);
  e += nome;
  acrescentar(e, static_cast<uint64_t>(valor), 8);
  acrescentar(e, tamanho, 4);
  e.append(static_cast<const char*>(bytes), tamanho);
  acrescentar(e, fnv1a(e, semente), 4);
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
    const uint64_t comprimento = lerNumero(s, p + 1, 4);
    p += 5;
    if (s.size() - p < comprimento + 8 + 4) break;
    e.caminho = s.substr(p, comprimento);
    p += comprimento;
    e.valor = static_cast<int64_t>(lerNumero(s, p, 8));
    const uint64_t n = lerNumero(s, p + 8, 4);
    p += 12;
    if (s.size() - p < n + 4) break;
    e.bytes = s.substr(p, n);
    p += n;
    const auto soma = static_cast<uint32_t>(lerNumero(s, p, 4));
    if (soma != fnv1a(std::string_view(s).substr(inicio, p - inicio), cabecalho.semente) ||
        (e.tipo != 'T' && e.tipo != 'B' && (e.tipo != 'F' || !cabecalho.comFim) &&
         (e.tipo != 'R' || !cabecalho.comRefazer) && ((e.tipo != 'E' && e.tipo != 'G') || !cabecalho.relativos)))
      break;
    p += 4;
    fimInteiro = p;
    entradas.push_back(std::move(e));
  }
  if (parada) *parada = fimInteiro;
  return entradas;
}

bool emRepouso(std::string_view s) {
  return s.size() >= kTamanhoAssinatura &&
         s.substr(0, kTamanhoAssinatura).find_first_not_of('\0') == std::string_view::npos;
}

TRepouso lerRepouso(std::string_view s) {
  TRepouso r;
  if (!emRepouso(s)) return r;
  std::string cabeca(s);
  TCabecalho c;
  // The header's sum covers the signature: each version's tried in turn.
  for (int versao = kVersaoAtual; versao >= 2 && !c.valido; --versao) {
    cabeca.replace(0, kTamanhoAssinatura, assinatura(versao));
    c = lerCabecalho(cabeca);
  }
  if (!c.valido || !c.comPasta) return r;
  r.valido = true;
  r.marca = c.marca;
  r.pasta = c.pasta;
  return r;
}

bool notaFirmada(std::string_view s) {
  uint64_t marca = 0, fim = 0;
  return lerNota(s, marca, fim) && marca != 0 && fim > kInicioEntradas;
}

bool cabecalhoIlegivel(std::string_view s, const TCabecalho& cabecalho) {
  if (!deDiario(s)) return false;
  // Version 1 has no header to fail: a version 7 whose version byte changed to it still has its note.
  return !cabecalho.valido || (cabecalho.versao == 1 && notaFirmada(s));
}

bool entradasSemCabecalho(std::string_view s) {
  // The note alone, whatever the header holds (its version byte too): written
  // only once the booking's entries were on the disk.
  if (notaFirmada(s)) return true;
  const int versao = versaoDaAssinatura(s);
  if (versao < 2 || versao >= 7) return false;
  const TCabecalho c = lerCabecalhoDe(s, false);
  if (!c.valido) return false;
  if (versao == 6) return c.firmado > c.fim;
  const std::string bytes(s);
  return !lerEntradas(bytes, c).empty();
}

}  // namespace diario_formato
