// The index files under a booking's journal: an index file held exactly as a
// rebuild writes it is described to the journal instead of having its moved
// bytes kept, and the journal's playback rebuilds it from its restored record
// file as Reindexar would.
#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivos1.h"
#include "Diario1.h"
#include "DiarioRetido1.h"
#include "TPersistencia1.h"
#include "Numeros1.h"
#include "TPersistenciaInterno1.h"

using namespace persistencia_interna;

namespace {

// The description's layout (this file's own): the version byte, the record
// file's path (u32 length, bytes), the record size (u32), the key's
// normalisation (u8), the segment count (u16) and per segment its position
// (u32), type (u32) and length (u16); little-endian. Version 1 names the
// record file by its absolute path, version 2 as the journal names its files
// (nomeNoDiario), so that it is rebuilt wherever the journal's folder is now.
constexpr char kVersaoAbsoluta = 1;
constexpr char kVersaoDescricao = 2;

// Reads the next `bytes` as a number; false past the end.
bool ler(std::string_view s, size_t& p, int bytes, uint64_t& valor) {
  if (p > s.size() || s.size() - p < static_cast<size_t>(bytes)) return false;
  valor = lerLE(s, p, bytes);
  p += static_cast<size_t>(bytes);
  return true;
}

// A description read back: the record file as named in it, its record size
// and the index's key.
struct TDescricao {
  char versao = 0;
  std::string nome;
  uint64_t tamanho = 0;
  uint64_t normalizacao = 0;
  struct TSegmento {
    uint64_t posicao, tipo, largura;
  };
  std::vector<TSegmento> segmentos;
};

// False when the bytes are not a whole description of a record size this
// layer journals (up to TDiario::kMaiorRegistro).
bool lerDescricao(std::string_view d, TDescricao& descricao) {
  size_t p = 1;
  uint64_t comprimento = 0, segmentos = 0;
  if (d.empty() || (d[0] != kVersaoDescricao && d[0] != kVersaoAbsoluta) || !ler(d, p, 4, comprimento) ||
      d.size() - p < comprimento)
    return false;
  descricao.versao = d[0];
  descricao.nome.assign(d.substr(p, static_cast<size_t>(comprimento)));
  p += static_cast<size_t>(comprimento);
  if (!ler(d, p, 4, descricao.tamanho) || !ler(d, p, 1, descricao.normalizacao) || !ler(d, p, 2, segmentos))
    return false;
  for (uint64_t i = 0; i < segmentos; ++i) {
    TDescricao::TSegmento s{};
    if (!ler(d, p, 4, s.posicao) || !ler(d, p, 4, s.tipo) || !ler(d, p, 2, s.largura)) return false;
    descricao.segmentos.push_back(s);
  }
  return p == d.size() && descricao.tamanho >= 2 && descricao.tamanho <= static_cast<uint64_t>(TDiario::kMaiorRegistro);
}

bool conferirDescricao(std::string_view d) {
  TDescricao descricao;
  return lerDescricao(d, descricao);
}

// Registered by every program that links the engine's writes: a journal they
// wrote can always be played back by them.
[[maybe_unused]] const bool registrado = (registrarRefazedorIndices(), true);

}  // namespace

namespace {

// The records a booking appended that its playback could not cut off (another
// program wrote behind them): marked deleted as the table's own deletes mark
// them, then their entries taken out of every index file of the table, each
// flushed. Only record files the playback names, so of a size a table can have.
int marcarExcluidosDoDiario(const std::string& caminho, int64_t tamanhoRegistro, const std::vector<int64_t>& registros) {
  const size_t barra = caminho.rfind('/');
  if (tamanhoRegistro < 2 || barra == std::string::npos || !caminho.ends_with(".PD")) return EINVAL;
  TAmbiente& host = ambiente();
  // Every descriptor closed whatever the way out.
  struct TAberto {
    int fd;
    ~TAberto() {
      if (fd >= 0) ambiente().FecharArquivo(fd);
    }
  };
  {
    const TAberto registrosDaTabela{abrirRegular(caminho, O_RDWR | O_CLOEXEC)};
    if (registrosDaTabela.fd < 0) return errno;
    const char marca = static_cast<char>(TPersistencia::kExcluido);
    for (const int64_t r : registros)
      if (!escreverTudoEm(host, registrosDaTabela.fd, &marca, 1,
                          r * tamanhoRegistro + static_cast<int64_t>(TPersistencia::kPosicaoExcluido)))
        return errno ? errno : EIO;
    if (!host.SincronizarArquivo(registrosDaTabela.fd)) return errno ? errno : EIO;
  }
  const std::vector<uint32_t> fora = [&] {
    std::vector<uint32_t> v;
    for (const int64_t r : registros)
      if (r >= 0 && r <= std::numeric_limits<uint32_t>::max()) v.push_back(static_cast<uint32_t>(r));
    std::sort(v.begin(), v.end());
    return v;
  }();
  const std::string pasta = caminho.substr(0, barra + 1);
  const std::string nome = caminho.substr(barra + 1, caminho.size() - barra - 1 - 3);
  for (const std::string& indice : listarArquivos(pasta, nome + ".P??", false)) {
    const std::string extensao = indice.substr(indice.size() - 2);
    if (indice.size() != nome.size() + 4 || !std::isdigit(static_cast<unsigned char>(extensao[0])) ||
        !std::isdigit(static_cast<unsigned char>(extensao[1])))
      continue;
    const TAberto arquivo{abrirRegular(pasta + indice, O_RDWR | O_CLOEXEC)};
    if (arquivo.fd < 0) return errno;
    std::string bytes(size_t{1} << 16, '\0'), tudo;
    for (size_t lidos = 0;;) {
      if (!lerAteOFim(host, arquivo.fd, bytes.data(), bytes.size(),
                      static_cast<int64_t>(tudo.size()), lidos))
        return errno ? errno : EIO;
      tudo.append(bytes, 0, lidos);
      if (lidos < bytes.size()) break;
    }
    std::vector<uint32_t> entradas;
    bytesParaEntradas(tudo, tudo.size() / 4, entradas);
    const size_t antes = entradas.size();
    std::erase_if(entradas, [&](uint32_t e) { return std::binary_search(fora.begin(), fora.end(), e); });
    if (entradas.size() == antes) continue;
    std::string proprios;
    const std::string_view novos = bytesDasEntradas(entradas.data(), entradas.size(), proprios);
    // What follows the whole entries (none in an index of this engine) stays after them.
    const std::string resto = tudo.substr(antes * 4);
    if (!escreverTudoEm(host, arquivo.fd, novos.data(), novos.size(), 0) ||
        !escreverTudoEm(host, arquivo.fd, resto.data(), resto.size(), static_cast<int64_t>(novos.size())) ||
        !host.TruncarArquivo(arquivo.fd, static_cast<int64_t>(novos.size() + resto.size())) ||
        !host.SincronizarArquivo(arquivo.fd))
      return errno ? errno : EIO;
  }
  return 0;
}

}  // namespace

void registrarRefazedorIndices() {
  definirRefazedor(&TPersistencia::RefazerIndiceDoDiario, &conferirDescricao);
  definirMarcadorExcluidos(&marcarExcluidosDoDiario);
}

bool TPersistencia::AnunciarIndice(TArquivoCompartilhado& arquivo, const TIndice& indice, bool exata, size_t lugar,
                                   size_t entradas) {
  const auto desde = static_cast<int64_t>(lugar) * 4;
  const size_t resto = (entradas - lugar) * 4;
  // A record size the playback would not take (lerDescricao): its bytes kept instead.
  if (!exata || tamanhoRegistro_ > TDiario::kMaiorRegistro) return arquivo.Anunciar(desde, resto);
  TDiario* diario = diarioAtivo();
  const std::string nome = diario ? nomeNoDiario(nomeArquivo_, diario->GetPasta()) : nomeArquivo_;
  std::string d(1, kVersaoDescricao);
  acrescentarLE(d, nome.size(), 4);
  d += nome;
  acrescentarLE(d, static_cast<uint32_t>(tamanhoRegistro_), 4);
  acrescentarLE(d, indice.GetSemNormalizacao(), 1);
  acrescentarLE(d, indice.GetCampos().size(), 2);
  for (const auto& campo : indice.GetCampos()) {
    acrescentarLE(d, static_cast<uint32_t>(campo->GetPosicao()), 4);
    acrescentarLE(d, static_cast<uint32_t>(campo->GetTipo()), 4);
    acrescentarLE(d, campo->GetTamanho(), 2);
  }
  return arquivo.AnunciarRefazer(desde, resto, d);
}

int TPersistencia::RefazerIndiceDoDiario(std::string_view d, const std::string& pasta, std::string& bytes) {
  TDescricao descricao;
  if (!lerDescricao(d, descricao)) return EINVAL;
  const std::string caminho =
      descricao.versao == kVersaoAbsoluta ? descricao.nome : situarNoDiario(descricao.nome, pasta);
  TIndice indice(0);
  indice.SetSemNormalizacao(static_cast<uint8_t>(descricao.normalizacao));
  for (const TDescricao::TSegmento& s : descricao.segmentos)
    indice.AdicionarCampo(static_cast<int32_t>(s.posicao), static_cast<int32_t>(s.tipo),
                          static_cast<uint16_t>(s.largura));
  // Only a record file the journal may touch.
  const size_t barra = caminho.rfind('/');
  if (barra == std::string::npos || !diarioPodeTocar(caminho, pasta)) return EINVAL;
  const uint64_t tamanho = descricao.tamanho;
  // The key made by the table of that file, as its own rebuild makes it.
  const TPersistencia tabela(caminho.substr(0, barra + 1), "X", static_cast<int32_t>(tamanho));
  const auto r = static_cast<size_t>(tamanho);
  const auto w = static_cast<size_t>(std::max(indice.GetTamanhoChave(), 0));
  TAmbiente& host = ambiente();
  const int fd = abrirRegular(caminho, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Whole records a block at a time up to the first short read; every live
  // one with its W zero-filled key bytes.
  std::vector<uint8_t> bloco(std::max<size_t>(1, (size_t{1} << 20) / r) * r);
  std::string chaves, chave;
  std::vector<uint32_t> registros;
  int erro = 0;
  for (int64_t posicao = 0;;) {
    size_t lidos = 0;
    if (!lerAteOFim(host, fd, bloco.data(), bloco.size(), posicao, lidos)) {
      erro = errno ? errno : EIO;
      break;
    }
    const size_t inteiros = lidos / r;
    for (size_t j = 0; j < inteiros; ++j) {
      const uint8_t* registro = bloco.data() + j * r;
      const int64_t k = posicao / static_cast<int64_t>(r) + static_cast<int64_t>(j);
      if (registro[kPosicaoExcluido] == kExcluido) continue;
      if (k > std::numeric_limits<uint32_t>::max()) break;
      try {
        tabela.MontarChaveEm(indice, registro, chave);
      } catch (...) {
        erro = EINVAL;  // a key its table cannot make: that index was never held as a rebuild writes it
        break;
      }
      chave.resize(w, '\0');
      chaves += chave;
      registros.push_back(static_cast<uint32_t>(k));
    }
    if (erro != 0 || lidos < bloco.size()) break;
    posicao += static_cast<int64_t>(lidos);
  }
  host.FecharArquivo(fd);
  if (erro != 0) return erro;
  // By the W key bytes, equal keys in record order, as GravarIndices sorts.
  std::vector<uint32_t> ordem(registros.size());
  std::iota(ordem.begin(), ordem.end(), 0u);
  const char* c = chaves.data();
  std::sort(ordem.begin(), ordem.end(), [c, w](uint32_t a, uint32_t b) {
    const int comparacao = w ? std::memcmp(c + size_t{a} * w, c + size_t{b} * w, w) : 0;
    return comparacao != 0 ? comparacao < 0 : a < b;
  });
  std::vector<uint32_t> entradas(ordem.size());
  for (size_t j = 0; j < ordem.size(); ++j) entradas[j] = registros[ordem[j]];
  std::string proprios;
  bytes.assign(bytesDasEntradas(entradas.data(), entradas.size(), proprios));
  return 0;
}
