// The rebuild of the index files from the record file, and the check of an
// index file against what a rebuild would write (the damaged-index check).
#include "TPersistencia1.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <numeric>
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
