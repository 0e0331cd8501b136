// Search: the keys made of a record, the index loaded from its file or its copy,
// and the searches over it (first, last and accepted of equal keys).
#include "TPersistencia1.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Diario1.h"
#include "Log1.h"
#include "TMemoriaIndices1.h"
#include "TPersistenciaInterno1.h"
#include "Utilitarios1.h"

using namespace persistencia_interna;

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
      copia.exata = false;
      copia.marcos.Limpar();
      conferidosNaBusca_.erase(indiceAtual_->GetNumero());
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
  // Once per index and open, and again after another writer changed the
  // index file: the check reads the whole record file.
  if (!conferidosNaBusca_.insert(indiceAtual_->GetNumero()).second || IndiceConfere()) return achado;
  RefazerDanificado();
  return BuscarNoIndice(chave, saida);
}

void TPersistencia::RefazerDanificado() {
  gravarLog("Índice danificado refeito: '" + nomeArquivoIndice_ + "' não correspondia ao arquivo '" + nomeArquivo_ +
            "'.");
  Reindexar();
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
    // The entry probed last when it was read whole: the buffer holds its
    // record and the file's position is right after it.
    int64_t inteiro = -1;
    // Digests follow the keys' order in a stretch: the entries of the key's
    // digest are one run [inicio, fim), found without a read.
    const uint32_t* resumos = nullptr;
    size_t seguidos = 0;
    size_t inicio = lo;
    for (; inicio < hi; ++inicio, ++resumos, --seguidos) {
      if (seguidos == 0) resumos = marcos->Resumos(inicio, seguidos);
      if (*resumos >= resumo) break;
    }
    size_t fim = inicio;
    for (; fim < hi; ++fim, ++resumos, --seguidos) {
      if (seguidos == 0) resumos = marcos->Resumos(fim, seguidos);
      if (*resumos != resumo) break;
    }
    // The entry's key against the searched one, its record read whole so
    // that the record found is not read again.
    auto comparar = [&](size_t j) {
      if (chaves && chaves->De(entradas[j])) {
        chaveDe(entradas[j], registro);
        inteiro = -1;  // the position moved past another record
      } else {
        const bool todo = ler(entradas[j], registro, r);
        MontarChaveEm(indice, registro, m.chave);
        inteiro = static_cast<int64_t>(j);
        if (uint8_t* guardado = todo && guardarProvas ? m.provas.Novo(entradas[j], r) : nullptr)
          std::memcpy(guardado, registro, r);
      }
      return m.chave.compare(alvo);
    };
    // Past the run the next entry's digest is after the key's; past the
    // stretch `igual` tells of the mark.
    size_t achado = fim;
    if (fim < hi) igual = false;
    if (inicio < fim && decide) {
      achado = inicio;
      igual = true;
    } else if (inicio < fim) {
      // The first key of the run not before the searched one, by halves; its
      // last key first: a key after all of them (a new booking's) reads only it.
      int comparacao = comparar(fim - 1);
      if (comparacao >= 0) {
        size_t a = inicio;
        achado = fim - 1;
        while (a < achado) {
          const size_t meio = a + (achado - a) / 2;
          const int c = comparar(meio);
          if (c < 0) {
            a = meio + 1;
          } else {
            achado = meio;
            comparacao = c;
          }
        }
        igual = comparacao == 0;
      }
    }
    if (!igual || achado >= m.carregadas) {
      std::memset(registro, 0, r);
      posicionar();
      return 0;
    }
    // The halving may have probed another entry after the one found.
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
