// The playback's decision for each file a journal names: restore its old
// bytes and size, keep what another program wrote in it, mark deleted the
// records the booking appended that it cannot cut off, or wait (the journal
// stays). It relies on the order in which a booking writes (DiarioFormato1.h):
//   1. a file's 'T' (its size before the booking) and, for a file rebuilt on
//      playback, its 'R', are in the journal before anything changes it;
//   2. the old bytes of every range the booking's close writes (whole pages,
//      bytes left as they were included: 'B') and the digests of what it
//      leaves there and past the old end ('E') are in the journal and
//      flushed before the first of those writes;
//   3. each file's changes are written after its 'G' (not flushed), one file
//      after the other, each in ascending order: a death leaves at most one
//      piece torn, in the file of the last 'G';
//   4. an 'F' (where the booking may leave the file's end) is written before a
//      change that makes the file longer and after one that makes it shorter;
//   5. a file created or removed has its entry flushed before its name changes;
//   6. the journal is put to rest only once every file it names is flushed;
//   7. after each flush, a note tells where the entries flushed end
//      (version 6, after the header; version 7 on, in a block of its own), not
//      flushed of its own; from version 9 the entries after it start in a
//      block of their own, so that no sector a power cut zeroes under them
//      holds a flushed entry.
// So a piece that holds neither the booking's bytes nor its old ones, but
// for the torn one and for the zeros a power cut leaves in the sectors under
// a file's write (any file with 'E' entries: its 'G', not flushed, may be lost
// while the zeroed sector reached the disk), was written by another program
// after the booking let the file go; a torn entry ends the journal before any change it would announce,
// and one that does not read whole before the end of the flushed entries was
// damaged since (not torn): that journal, as one holding a value no booking
// writes, is not played back.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ambiente1.h"
#include "Arquivos1.h"
#include "DiarioInterno1.h"
#include "DiarioRetido1.h"

namespace diario_interno {

namespace {

// What a piece of a changed range holds now.
enum class TEstadoPeca { DaEscrituracao, Antigo, Alheio };

// One 'E' entry read back: a range the booking changed, where it left the
// file's end, the file's record size and the digests of its pieces.
struct TFaixa {
  int64_t inicio, fim, final, unidade;
  std::vector<uint64_t> somas;
};

std::string faixaTexto(int64_t inicio, int64_t fim) {
  return "a faixa [" + std::to_string(inicio) + ", " + std::to_string(fim) + ")";
}

// The range of an 'E' entry; what in it no booking writes, empty when nothing.
std::string lerFaixa(const TEntrada& e, TFaixa& f) {
  if (e.bytes.size() < 20 || (e.bytes.size() - 20) % 8 != 0) return "uma faixa sem as suas somas";
  f.inicio = e.valor;
  f.fim = static_cast<int64_t>(lerLE(e.bytes, 0, 8));
  f.final = static_cast<int64_t>(lerLE(e.bytes, 8, 8));
  f.unidade = static_cast<int64_t>(lerLE(e.bytes, 16, 4));
  if (f.inicio < 0 || f.fim < f.inicio || f.fim > kLimiteArquivo || f.final < 0 || f.final > kLimiteArquivo)
    return faixaTexto(f.inicio, f.fim) + " com fim " + std::to_string(f.final);
  if (f.unidade > TDiario::kMaiorRegistro) return "o tamanho de registro " + std::to_string(f.unidade);
  // One digest a piece of what the booking left: counted, not walked, so that
  // a range of 2^40 costs no more than one of a page.
  const size_t somas = (e.bytes.size() - 20) / 8;
  if (contarPecas(f.inicio, std::min(f.fim, f.final), f.unidade) != static_cast<int64_t>(somas))
    return faixaTexto(f.inicio, f.fim) + " com " + std::to_string(somas) + " somas";
  f.somas.reserve(somas);
  for (size_t p = 20; p < e.bytes.size(); p += 8) f.somas.push_back(lerLE(e.bytes, p, 8));
  return std::string();
}

// What no booking writes in an entry (the journal refuses it when written): a
// size or an offset past kLimiteArquivo, a record size above the largest, a
// description its rebuilder's layer does not make; empty when nothing. An
// 'E' is read into faixa on the way.
std::string valorImpossivel(const TEntrada& e, TFaixa& faixa) {
  switch (e.tipo) {
    case 'T':
      if (e.valor < -1 || e.valor > kLimiteArquivo) return "o tamanho " + std::to_string(e.valor);
      break;
    case 'B':
      if (e.valor < 0 || e.valor > kLimiteArquivo || static_cast<int64_t>(e.bytes.size()) > kLimiteArquivo - e.valor)
        return "a posição " + std::to_string(e.valor);
      break;
    case 'F':
      if (e.valor != kFimSemLimite && (e.valor < 0 || e.valor > kLimiteArquivo))
        return "o fim " + std::to_string(e.valor);
      break;
    case 'E':
      return lerFaixa(e, faixa);
    case 'R':
      if (const TConferidorRefazer conferir = conferidorDefinido(); conferir && !conferir(e.bytes))
        return "uma descrição do arquivo a refazer";
      break;
    default:
      break;
  }
  return std::string();
}

// Each file with its size before the booking, its old bytes and where the booking left its end.
struct TArquivoDiario {
  int64_t tamanho;
  std::vector<const TEntrada*> blocos;
  int64_t fim;
  const TEntrada* refazer;  // its 'R': rebuilt once the others are restored
  std::vector<TFaixa> faixas;  // its 'E' entries
  bool inteiro = false;  // removed or moved by the booking: restored whole
};

// A file's old bytes as its 'B' entries give them, by offset: runs apart from
// each other, each with where it ends and its bytes (a later entry's over an
// earlier one's), so that every piece finds its own in time of its size.
struct TTrecho {
  int64_t fim;
  const char* bytes;
};
using TAntigos = std::map<int64_t, TTrecho>;

TAntigos juntarAntigos(const std::vector<const TEntrada*>& blocos) {
  TAntigos m;
  for (const TEntrada* b : blocos) {
    const int64_t de = b->valor, ate = b->valor + static_cast<int64_t>(b->bytes.size());
    if (de >= ate) continue;
    // A run that starts before and reaches in keeps what lies before (and after).
    auto i = m.lower_bound(de);
    if (i != m.begin()) {
      auto antes = std::prev(i);
      if (antes->second.fim > de) {
        const TTrecho t = antes->second;
        antes->second.fim = de;
        if (t.fim > ate) m.emplace(ate, TTrecho{t.fim, t.bytes + (ate - antes->first)});
      }
    }
    // Runs that start inside give way; one that passes the end keeps its rest.
    for (i = m.lower_bound(de); i != m.end() && i->first < ate;) {
      if (i->second.fim > ate) {
        const TTrecho resto{i->second.fim, i->second.bytes + (ate - i->first)};
        m.erase(i);
        m.emplace(ate, resto);
        break;
      }
      i = m.erase(i);
    }
    m.emplace(de, TTrecho{ate, b->bytes.data()});
  }
  return m;
}

// The old bytes of [de, ate); false when the journal does not hold them all.
bool antigos(const TAntigos& velhos, int64_t de, int64_t ate, std::string& bytes) {
  bytes.assign(static_cast<size_t>(ate - de), '\0');
  int64_t cobertos = 0;
  auto t = velhos.upper_bound(de);
  if (t != velhos.begin()) --t;
  for (; t != velhos.end() && t->first < ate; ++t) {
    const int64_t i = std::max(de, t->first), j = std::min(ate, t->second.fim);
    if (i >= j) continue;
    std::memcpy(bytes.data() + (i - de), t->second.bytes + (i - t->first), static_cast<size_t>(j - i));
    cobertos += j - i;
  }
  return cobertos == ate - de;
}

// What in a file's 'E' entries no booking writes: ranges that overlap, one
// past both the size the file is restored to and the one the booking left,
// or one below the old size whose old bytes no 'B' holds; empty when nothing.
// The playback then walks no more pieces than the journal holds bytes for.
std::string faixasImpossiveis(const TArquivoDiario& a) {
  if (a.faixas.empty()) return std::string();
  const int64_t tamanho = std::max<int64_t>(a.tamanho, 0);
  std::vector<std::pair<int64_t, int64_t>> guardados;
  for (const TEntrada* b : a.blocos) guardados.emplace_back(b->valor, b->valor + static_cast<int64_t>(b->bytes.size()));
  std::sort(guardados.begin(), guardados.end());
  std::vector<std::pair<int64_t, int64_t>> unidos;
  for (const auto& [i, j] : guardados)
    if (!unidos.empty() && i <= unidos.back().second)
      unidos.back().second = std::max(unidos.back().second, j);
    else
      unidos.emplace_back(i, j);
  std::vector<std::pair<int64_t, int64_t>> faixas;
  for (const TFaixa& f : a.faixas) {
    if (f.fim > std::max(tamanho, f.final)) return faixaTexto(f.inicio, f.fim) + " além do tamanho que restaura";
    const int64_t ate = std::min(f.fim, tamanho);
    if (f.inicio < ate) {
      auto u = std::upper_bound(unidos.begin(), unidos.end(), std::make_pair(f.inicio, kFimSemLimite));
      if (u == unidos.begin() || std::prev(u)->second < ate)
        return faixaTexto(f.inicio, f.fim) + " sem os seus bytes antigos";
    }
    faixas.emplace_back(f.inicio, f.fim);
  }
  std::sort(faixas.begin(), faixas.end());
  for (size_t k = 1; k < faixas.size(); ++k)
    if (faixas[k].first < faixas[k - 1].second)
      return faixaTexto(faixas[k].first, faixas[k].second) + " sobreposta a outra";
  return std::string();
}

// The sectors a power cut may leave zeroed under a write not flushed.
constexpr int64_t kSetor = 512;

// Whether the bytes a piece from `de` holds are what a power cut leaves of a
// write over it: each sector zeros or the piece's old bytes (`velho`; null
// past the old end, where only zeros are). Below the old end the piece is
// whole: the write never made the file shorter there.
bool zerosDoCorte(int64_t de, const std::string& atual, const std::string* velho) {
  if (velho && atual.size() != velho->size()) return false;
  for (size_t k = 0; k < atual.size();) {
    const int64_t setor = (de + static_cast<int64_t>(k)) / kSetor;
    const size_t fim = std::min(atual.size(), static_cast<size_t>((setor + 1) * kSetor - de));
    const std::string_view parte = std::string_view(atual).substr(k, fim - k);
    if (parte.find_first_not_of('\0') != std::string_view::npos &&
        (!velho || parte != std::string_view(*velho).substr(k, fim - k)))
      return false;
    k = fim;
  }
  return true;
}

// What became of one file whose changed ranges the journal knows.
struct TDecisao {
  bool falhou = false;
  int erro = 0;
  bool alheio = false;  // something another program wrote is kept
  std::vector<int64_t> excluir;  // records the booking appended, to be marked deleted
  bool cortar = false;  // a file the booking created that holds nothing else: removed
};

// The file's changed ranges restored where the file still holds what the
// booking wrote there (or its old bytes): piece by piece, and where anything
// else is found, the file (or, for a file of records, that record) is left as
// it is. The booking's end cut off only when nothing else follows it and the
// bytes past the old end are the booking's; else its appended records are
// left to be marked deleted.
// rasgado: the file whose write a death may have cut midway (its last 'G');
// Any sector its ranges cover may read as zeros after a power cut under its
// write: the 'G' that tells the write started is not flushed of its own, so
// the cut may lose it and keep the zeros.
TDecisao decidirPorFaixas(TAmbiente& host, const std::string& c, const TArquivoDiario& a, bool rasgado) {
  TDecisao d;
  const int f = abrirRegular(c, O_RDWR | O_CLOEXEC);
  struct stat st {};
  if (f < 0 || ::fstat(f, &st) != 0) {
    d.falhou = true;
    d.erro = errno;
    if (f >= 0) host.FecharArquivo(f);
    return d;
  }
  const int64_t agora = static_cast<int64_t>(st.st_size);
  // A file the booking created is judged as one it found empty; cut to
  // nothing, it goes (the caller removes it).
  const int64_t tamanho = std::max<int64_t>(a.tamanho, 0);
  const int64_t unidade = a.faixas.front().unidade;
  const int64_t final = a.faixas.front().final;
  const TAntigos velhos = juntarAntigos(a.blocos);
  // Piece by piece: its range and what it holds.
  struct TPeca {
    int64_t de, ate;
    TEstadoPeca estado;
    bool inteira;  // the file holds all of it
    bool antiga;    // it holds its old bytes
    bool doCorte;   // it holds what a power cut leaves of its write: zeros and old bytes
    bool intocada;  // the booking left its old bytes there
  };
  std::vector<TPeca> pecas;
  std::string atual, velho;
  for (const TFaixa& faixa : a.faixas) {
    size_t k = 0;
    auto julgar = [&](int64_t de, int64_t ate, const uint64_t* soma) {
      TEstadoPeca e = TEstadoPeca::Alheio;
      const int64_t ler = std::clamp<int64_t>(agora - de, 0, ate - de);
      atual.resize(static_cast<size_t>(ler));
      if (ler > 0 && !lerTudoEm(host, f, atual.data(), atual.size(), de)) {
        d.falhou = true;
        d.erro = errno;
        return;
      }
      const bool temVelho = ate <= tamanho && antigos(velhos, de, ate, velho);
      const bool antigo = temVelho && ler == ate - de && velho == atual;
      // Inside the whole pages the close writes, not changed by the booking:
      // what another program wrote there since is left as it is. Not one
      // the file no longer holds whole: a cut (the booking's, before its
      // write) took its bytes.
      const bool intocada = soma && temVelho && ler == ate - de && fnv1a64(velho) == *soma;
      const bool doCorte =
          (temVelho || de >= tamanho) && zerosDoCorte(de, atual, temVelho ? &velho : nullptr);
      if (soma ? ler == ate - de && fnv1a64(atual) == *soma : ler == 0)
        e = TEstadoPeca::DaEscrituracao;
      else if (antigo || (intocada && !doCorte))
        e = TEstadoPeca::Antigo;
      else if (de >= tamanho && ler == 0)
        e = TEstadoPeca::DaEscrituracao;  // past the old end, not written yet: as the booking left it before its write
      else if (doCorte)
        e = TEstadoPeca::DaEscrituracao;  // the cut's zeros: its old bytes (or nothing) go back
      pecas.push_back({de, ate, e, ler == ate - de, antigo, doCorte, intocada});
    };
    const int64_t escrito = std::min(faixa.fim, faixa.final);
    pecasDe(faixa.inicio, escrito, faixa.unidade, [&](int64_t de, int64_t ate) {
      if (!d.falhou) julgar(de, ate, &faixa.somas[k]);
      ++k;
    });
    // What the booking cut away holds nothing of it.
    pecasDe(std::max(faixa.inicio, escrito), std::min(faixa.fim, tamanho), faixa.unidade, [&](int64_t de, int64_t ate) {
      if (!d.falhou) julgar(de, ate, nullptr);
    });
    if (d.falhou) break;
  }
  // A write cut midway leaves, in ascending order, what the booking wrote,
  // then one piece torn (the booking's bytes up to some point, the old ones
  // or none after it), then old bytes or none: the torn piece and the short
  // ones after it are the booking's. A piece past the old end that the file
  // holds whole was never torn: a write cut there leaves the file shorter.
  if (rasgado && !d.falhou) {
    size_t i = 0;
    // The pages the booking left as they were read as either.
    while (i < pecas.size() &&
           ((pecas[i].estado == TEstadoPeca::DaEscrituracao && pecas[i].inteira) || pecas[i].intocada))
      ++i;
    bool corte = i < pecas.size() && pecas[i].estado == TEstadoPeca::Alheio &&
                 (!pecas[i].inteira || pecas[i].ate <= tamanho);
    for (size_t j = i + 1; corte && j < pecas.size(); ++j)
      corte = pecas[j].antiga || pecas[j].doCorte || pecas[j].intocada || !pecas[j].inteira;
    for (size_t j = i; corte && j < pecas.size(); ++j)
      if (pecas[j].estado == TEstadoPeca::Alheio) pecas[j].estado = TEstadoPeca::DaEscrituracao;
  }
  // Bytes past every end the booking knew: another program's.
  const bool depois = agora > std::max(final, tamanho);
  auto registro = [&](int64_t de) { return unidade > 0 ? de / unidade : 0; };
  std::set<int64_t> alheios;
  for (const TPeca& p : pecas)
    if (p.estado == TEstadoPeca::Alheio) alheios.insert(registro(p.de));
  if (!d.falhou && unidade <= 0 && (depois || !alheios.empty())) {
    // Not a file of records: one record of another program's in it keeps it whole.
    d.alheio = true;
  } else if (!d.falhou) {
    bool cortar = !depois;
    for (const TPeca& p : pecas) {
      const bool alheia = alheios.count(registro(p.de)) > 0;
      if (p.de >= tamanho) {
        cortar = cortar && !alheia;
        continue;
      }
      if (alheia || p.estado == TEstadoPeca::Antigo || p.antiga) continue;  // nothing to write back
      // The old bytes of a piece the booking wrote or cut away.
      if (!antigos(velhos, p.de, p.ate, velho) ||
          !escreverTudoEm(host, f, velho.data(), velho.size(), p.de)) {
        d.falhou = true;
        d.erro = errno ? errno : EIO;
        break;
      }
    }
    d.alheio = !alheios.empty() || !cortar;
    if (d.falhou) {
    } else if (cortar && a.tamanho < 0) {
      d.cortar = true;  // nothing but the booking's in it
    } else if (cortar) {
      d.falhou = agora > tamanho && !host.TruncarArquivo(f, tamanho);
    } else {
      // Records the booking appended, whole and its own, behind which (or
      // between which) another program wrote: marked deleted, not cut.
      for (int64_t r = (tamanho + unidade - 1) / unidade; (r + 1) * unidade <= std::min(final, agora); ++r)
        if (!alheios.count(r)) d.excluir.push_back(r);
    }
  }
  if (!d.falhou && !host.SincronizarArquivo(f)) d.falhou = true;
  if (d.falhou && d.erro == 0) d.erro = errno ? errno : EIO;
  host.FecharArquivo(f);
  return d;
}

// The journal removed, nothing of it left to play back; false, with the line, when it cannot be.
bool removerDiario(TAmbiente& host, const std::string& caminho, std::string& relato) {
  if (host.RemoverArquivo(caminho) || errno == ENOENT) return true;
  relato = "Não foi possível remover o diário '" + caminho + "'. Erro: " + textoErro(errno);
  return false;
}

// A journal that is not one to play back (DiarioFormato1.h tells which): at
// rest, nothing to do; damaged, it stays with its line; nothing of it on the
// disk, it goes. None for one to play back.
std::optional<TRecuperacao> semReproducao(TAmbiente& host, const std::string& caminho, const TLeituraDiario& lido,
                                          std::string& relato) {
  switch (lido.estado) {
    case TEstadoDiario::Executando:
      return std::nullopt;
    case TEstadoDiario::Repouso:
      return TRecuperacao::SemDiario;  // its booking was kept: nothing to play back
    case TEstadoDiario::Ilegivel:
      // A header that reads over what no booking leaves under its header
      // tells entries that may not be its own: nor is it played back.
      if (lido.cabecalhoLido) {
        relato = naoDesfeito(caminho, "o seu cabeçalho foi lido, mas não o segue nota alguma da escrituração que o "
                                      "criou (o diário foi cortado, ou traz partes de outra escrituração), e nada "
                                      "nos seus bytes mostra que ela não chegou a alterar as tabelas.");
        return TRecuperacao::Falhou;
      }
      // A header that does not read tells neither the folder's files nor the
      // entries' sums: nothing is played back, and nothing is reported undone.
      relato = naoDesfeito(caminho, std::string("o seu cabeçalho não pôde ser lido, e ") +
                                        (lido.entradasFirmadas
                                             ? "o seguem entradas que a escrituração já tinha gravado no disco antes "
                                               "de alterar as tabelas."
                                             : "nada nos seus bytes mostra que a escrituração que o criou não chegou "
                                               "a alterar as tabelas."));
      return TRecuperacao::Falhou;
    case TEstadoDiario::Nada:
      break;
  }
  if (!removerDiario(host, caminho, relato)) return TRecuperacao::Falhou;
  relato = "Diário '" + caminho + "' removido sem ser desfeito: nada dele além de zeros chegou ao disco; a "
           "escrituração que o criou não chegou a alterar arquivo algum.";
  return TRecuperacao::Recuperado;
}

// A journal's entries gathered by file: each file in the order of its first
// entry, the entries it points into kept here.
struct TDiarioLido {
  std::vector<TEntrada> entradas;
  std::vector<std::string> ordem;
  std::map<std::string, TArquivoDiario> arquivos;
  std::map<std::string, const TEntrada*> primeiraFaixa;  // of each file, for the report
  std::string rasgado;  // the file named by the last 'G'
};

// The line of a journal that waits, as a whole, for an entry it cannot play back.
std::string linhaImpossivel(const std::string& caminho, const TEntrada& e, const std::string& detalhe) {
  return naoDesfeito(caminho, "a entrada '" + std::string(1, e.tipo) + "' do arquivo '" + e.caminho + "' traz " +
                                  detalhe + ", que nenhuma escrituração grava.");
}

// The entries read, each checked and gathered into its file's; false, with
// the line, when the journal waits: damaged before the end of what was
// flushed, a value no booking writes, a file it cannot place in the folder.
bool lerArquivosDoDiario(const std::string& caminho, const std::string& conteudo, const TCabecalho& cabecalho,
                         const std::string& pasta, TDiarioLido& d, std::string& relato) {
  size_t parada = 0;
  d.entradas = lerEntradas(conteudo, cabecalho, &parada);
  // A power cut tears only what was not flushed yet: a sum that fails before
  // the end of the entries flushed is damage, and playing back up to it would
  // leave the changes the rest announces.
  if (parada < cabecalho.firmado) {
    relato = naoDesfeito(caminho, "danificado no byte " + std::to_string(parada) +
                                      ", antes do fim do que a escrituração já tinha gravado no disco (byte " +
                                      std::to_string(cabecalho.firmado) + ").");
    return false;
  }
  const std::string reserva = caminhoReservaDiario(pasta);
  for (const TEntrada& e : d.entradas) {
    TFaixa faixa{};
    if (const std::string detalhe = valorImpossivel(e, faixa); !detalhe.empty()) {
      relato = linhaImpossivel(caminho, e, detalhe);
      return false;
    }
    // Played back in the folder where it is found; a file it cannot place
    // there (outside the folder and its parent) is not given up: the journal waits.
    const std::string c = situarEntrada(cabecalho, e.caminho, pasta);
    if (c.empty()) {
      relato = naoDesfeito(caminho, "o arquivo '" + e.caminho + "' não está na pasta '" + pasta +
                                        "' nem na pasta acima dela.");
      return false;
    }
    // never the journal's own files
    if (c == caminho || c == pasta + TDiario::kNomeArquivo || c == reserva) continue;
    auto a = d.arquivos.find(c);
    if (e.tipo == 'T') {
      if (a == d.arquivos.end()) {
        d.arquivos[c] = {e.valor, {}, std::max<int64_t>(e.valor, 0), nullptr, {}, false};
        d.ordem.push_back(c);
      }
    } else if (a != d.arquivos.end()) {
      if (e.tipo == 'F') {
        a->second.fim = e.valor;
        a->second.inteiro = a->second.inteiro || e.valor == kFimSemLimite;
      } else if (e.tipo == 'G') {
        d.rasgado = c;
      } else if (e.tipo == 'E') {
        a->second.faixas.push_back(std::move(faixa));
        d.primeiraFaixa.emplace(c, &e);
      } else if (e.tipo == 'R')
        a->second.refazer = a->second.tamanho >= 0 ? &e : nullptr;
      else
        a->second.blocos.push_back(&e);
    }
  }
  return true;
}

// Each file's ranges as its booking wrote them: apart from each other, each
// within the old size (its old bytes kept) or what the booking appended;
// false, with the line, when one is not.
bool conferirFaixas(const std::string& caminho, const TDiarioLido& d, std::string& relato) {
  for (const std::string& c : d.ordem)
    if (const std::string detalhe = faixasImpossiveis(d.arquivos.at(c)); !detalhe.empty()) {
      relato = linhaImpossivel(caminho, *d.primeiraFaixa.at(c), detalhe);
      return false;
    }
  return true;
}

// A name joined to a list of them, for a report.
void juntarNome(std::string& lista, const std::string& c) {
  const size_t barra = c.rfind('/');
  lista += (lista.empty() ? "" : ", ") + (barra == std::string::npos ? c : c.substr(barra + 1));
}

// What the restore did to the files, for the report: the files restored,
// kept as another program's, whose appended records were marked deleted
// (and those still to mark), and the first not restored, with its error, and
// how many were not (the report goes into a message of bounded length).
struct TRestauro {
  std::string restaurados, alheios, excluidos;
  std::vector<std::pair<std::string, TDecisao>> marcar;
  std::string primeiro;
  size_t naoRestaurados = 0;
  // The first file's error, while every file's is one the operator can fix:
  // the advice is then to fix it, not to restore the folder.
  int corrigivel = 0;
  std::vector<std::string>* mantidos = nullptr;

  void NaoRestaurado(const std::string& c, int erro) {
    if (naoRestaurados++ == 0) {
      primeiro = "'" + c + "' (Erro: " + textoErro(erro) + ")";
      corrigivel = erro;
    }
    if (conselhoCorrigivel(erro).empty()) corrigivel = 0;
  }
  void Manter(const std::string& c) {
    juntarNome(alheios, c);
    if (mantidos) mantidos->push_back(c);
  }
  // Why the journal stays.
  std::string Motivo() const {
    std::string motivo = "não foi possível restaurar " + primeiro;
    if (naoRestaurados == 2) motivo += " nem outro arquivo";
    if (naoRestaurados > 2) motivo += " nem outros " + std::to_string(naoRestaurados - 1) + " arquivos";
    return motivo + ".";
  }
  // The line of the journal played back.
  // A spare beside the program names its folder, which its path does not.
  std::string Relato(const std::string& caminho, const std::string& pasta) const {
    const std::string naPasta = dentroDaPasta(caminho, pasta) ? std::string() : " na pasta '" + pasta + "'";
    std::string relato = "Escrituração interrompida desfeita pelo diário '" + caminho + "'" + naPasta + ": " +
                         (restaurados.empty() ? std::string("nenhum arquivo alterado") : restaurados) + ".";
    if (!alheios.empty())
      relato += " Mantidos como estão, por terem sido alterados por outro programa depois da escrituração: " +
                alheios + ".";
    if (!excluidos.empty())
      relato += " Registros acrescentados pela escrituração marcados como excluídos, por haver outro programa "
                "gravado depois deles: " +
                excluidos + ".";
    return relato;
  }
};

// A file whose changed ranges the journal knows, judged by what it holds
// (decidirPorFaixas): restored, kept as another program's, or removed; its
// appended records left to mark deleted.
void restaurarPorFaixas(TAmbiente& host, const std::string& c, const TArquivoDiario& a, bool rasgado,
                        TRestauro& r) {
  TDecisao d = decidirPorFaixas(host, c, a, rasgado);
  if (d.cortar && !host.RemoverArquivo(c) && errno != ENOENT) {
    d.falhou = true;
    d.erro = errno;
  }
  if (d.falhou) {
    r.NaoRestaurado(c, d.erro);
    return;
  }
  if (d.alheio)
    r.Manter(c);
  else
    juntarNome(r.restaurados, c);
  if (!d.excluir.empty()) r.marcar.emplace_back(c, std::move(d));
}

// A file undone whole: rebuilt (its 'R'), removed (the booking created it),
// or given its old bytes and size back; false, with the errno, when it could not.
bool restaurarInteiro(TAmbiente& host, const std::string& c, const TArquivoDiario& a, const std::string& pasta,
                      int& erro) {
  erro = 0;
  bool este = true;
  if (a.refazer) {
    std::string refeito;
    erro = refazedorDefinido() ? refazedorDefinido()(a.refazer->bytes, pasta, refeito) : ENOSYS;
    const int f = erro == 0 ? abrirRegular(c, O_RDWR | O_CREAT | O_CLOEXEC, 0664) : -1;
    este = f >= 0 && escreverTudoEm(host, f, refeito.data(), refeito.size(), 0) &&
           host.TruncarArquivo(f, static_cast<int64_t>(refeito.size())) && host.SincronizarArquivo(f);
    if (!este && erro == 0) erro = errno;
    if (f >= 0) host.FecharArquivo(f);
  } else if (a.tamanho < 0) {
    este = host.RemoverArquivo(c) || errno == ENOENT;
    if (!este) erro = errno;
  } else {
    int f = abrirRegular(c, O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    este = f >= 0;
    for (const TEntrada* b : a.blocos)
      este = este && escreverTudoEm(host, f, b->bytes.data(), b->bytes.size(), b->valor);
    este = este && host.TruncarArquivo(f, a.tamanho) && host.SincronizarArquivo(f);
    if (!este) erro = errno;
    if (f >= 0) host.FecharArquivo(f);
  }
  return este;
}

// One pass over the files: those rebuilt on playback (refeitos), or every
// other one. conferir: played back in the run of the host that wrote the
// journal, where a file of the earlier formats longer than its last 'F' was
// written by another program after the booking let it go.
void restaurarArquivos(TAmbiente& host, const TDiarioLido& d, const TCabecalho& cabecalho, const std::string& pasta,
                       bool conferir, bool refeitos, TRestauro& r) {
  for (const std::string& c : d.ordem) {
    const TArquivoDiario& a = d.arquivos.at(c);
    if ((a.refazer != nullptr) != refeitos) continue;
    struct stat st {};
    if (!a.refazer && !a.inteiro && !a.faixas.empty() && (a.tamanho >= 0 || ::stat(c.c_str(), &st) == 0)) {
      restaurarPorFaixas(host, c, a, c == d.rasgado, r);
      continue;
    }
    // A file of this format that the booking only looked at: its writes
    // would have had their 'E' entries. Whatever it holds now is another
    // program's.
    if (cabecalho.relativos && a.tamanho >= 0 && !a.refazer && !a.inteiro && a.blocos.empty()) continue;
    // A file rebuilt from one left alone takes that program's records too. One
    // left alone itself keeps that program's bytes, as one of old bytes would:
    // an index then matches its record file only when that was left alone as
    // well, and the check of a damaged index finds it otherwise.
    if (conferir && ::stat(c.c_str(), &st) == 0 && static_cast<int64_t>(st.st_size) > a.fim) {
      r.Manter(c);
      continue;
    }
    int erro = 0;
    if (restaurarInteiro(host, c, a, pasta, erro))
      juntarNome(r.restaurados, c);
    else
      r.NaoRestaurado(c, erro);
  }
}

// The appended records of another program's files marked deleted, with
// their index entries (definirMarcadorExcluidos).
void marcarExcluidos(const TDiarioLido& d, TRestauro& r) {
  for (const auto& [c, decisao] : r.marcar) {
    const TMarcadorExcluidos marcador = marcadorDefinido();
    const int erro = marcador ? marcador(c, d.arquivos.at(c).faixas.front().unidade, decisao.excluir) : ENOSYS;
    if (erro != 0) {
      r.NaoRestaurado(c, erro);
      continue;
    }
    juntarNome(r.excluidos, c);
    r.excluidos += " (" + std::to_string(decisao.excluir.size()) + ")";
  }
}

}  // namespace

// Plays back the journal's entries of files in the folder (and of the shared
// tables in its parent), then removes it. retidos: the booking's own process,
// its files held all along. In steps: what the journal is; its entries read
// and checked, by file; each file's ranges checked; every file restored but
// those rebuilt; the records appended where another program wrote behind
// them marked deleted; the files rebuilt from the others; the report.
TRecuperacao desfazerDiario(const std::string& caminho, const std::string& conteudo, const std::string& pasta,
                            std::string& relato, std::vector<std::string>* mantidos, bool retidos) {
  TAmbiente& host = ambiente();
  const TLeituraDiario lido = lerEstadoDiario(conteudo);
  if (const std::optional<TRecuperacao> r = semReproducao(host, caminho, lido, relato)) return *r;
  const TCabecalho& cabecalho = lido.cabecalho;
  // Undone, the booking was not kept: its word goes first.
  if (!esquecerEscrituracaoDesfeita(pasta, cabecalho.marca, relato)) return TRecuperacao::Falhou;
  TDiarioLido d;
  if (!lerArquivosDoDiario(caminho, conteudo, cabecalho, pasta, d, relato) || !conferirFaixas(caminho, d, relato))
    return TRecuperacao::Falhou;
  // Another program may have written a file since a death let it go. A file
  // whose changed ranges the journal knows is judged by what it holds; one of
  // the earlier formats by its size, and only in the run of the host that
  // wrote it (a power cut may lose the unflushed 'F' entries): else it is
  // undone whole as before.
  const std::string inicializacao = cabecalho.comFim && !retidos ? host.IdentificadorInicializacao() : std::string();
  const bool conferir = !inicializacao.empty() && inicializacao == cabecalho.inicializacao;
  TRestauro r;
  r.mantidos = mantidos;
  restaurarArquivos(host, d, cabecalho, pasta, conferir, false, r);
  // The files to rebuild read what the others hold: they come last, and only
  // once every other one is restored (else the next attempt rebuilds them),
  // the appended records of another program's files marked deleted first.
  if (r.naoRestaurados == 0) marcarExcluidos(d, r);
  if (r.naoRestaurados == 0) restaurarArquivos(host, d, cabecalho, pasta, conferir, true, r);
  if (r.naoRestaurados > 0) {
    relato = naoDesfeito(caminho, r.Motivo(), r.corrigivel);
    return TRecuperacao::Falhou;
  }
  if (!removerDiario(host, caminho, relato)) return TRecuperacao::Falhou;
  relato = r.Relato(caminho, pasta);
  return TRecuperacao::Recuperado;
}

}  // namespace diario_interno
