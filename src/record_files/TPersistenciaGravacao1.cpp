// Insert, rewrite and delete, with the index entries an insert puts in place
// and the index copies kept in step with each write.
#include "TPersistencia1.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "TMemoriaIndices1.h"
#include "TPersistenciaInterno1.h"

using namespace persistencia_interna;

// What InserirNosIndices found for a record about to be appended: each
// index's copy, the new entry's place and the file open for the write.
struct TPersistencia::TInsercaoIndices {
  std::vector<TMemoriaIndices::TCopia*> copias;
  std::vector<size_t> lugares;
  std::vector<TArquivoCompartilhado> abertos;
  std::vector<TArquivoCompartilhado*> arquivos;  // the held file or one of abertos; nullptr: not opened
  bool todas = true;                             // every index file opened
};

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

// The entry of a record about to be written at `posicao`, placed in every
// index file where a rebuild would put it: after the entries whose first W key
// bytes sort before its own, and the ones of equal bytes and a lower record
// index (every one of them when the record is appended). False when the files
// cannot be trusted to hold a rebuild's output; the caller rebuilds.
bool TPersistencia::InserirNosIndices(int64_t posicao, const uint8_t* registro, TInsercaoIndices& insercao,
                                      bool acrescentado) {
  TMemoriaIndices& m = *memoria_;
  if (!m.coerentes) return false;
  m.coerentes = false;
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  if (posicao % tamanhoRegistro_ != 0) return false;
  if (posicao / tamanhoRegistro_ > std::numeric_limits<uint32_t>::max()) return false;
  const int quantidade = indices_.Count();
  std::vector<TMemoriaIndices::TCopia*>& copias = insercao.copias;
  std::vector<size_t>& lugares = insercao.lugares;
  copias.assign(static_cast<size_t>(quantidade), nullptr);
  lugares.assign(static_cast<size_t>(quantidade), 0);
  // A deleted record takes no entry: the files stay as a rebuild writes them,
  // as long as no other writer changed them since.
  if (registro[kPosicaoExcluido] == kExcluido) {
    for (int i = 0; i < quantidade; ++i) {
      const uint16_t numero = static_cast<const TIndice*>(indices_.Objects(i))->GetNumero();
      auto copia = m.copias.find(numero);
      if (copia == m.copias.end() || !copia->second.valida) return false;
      if (!ArquivoIndiceConfere(numero)) {
        copia->second.valida = false;
        return false;
      }
    }
    insercao.arquivos.assign(static_cast<size_t>(quantidade), nullptr);
    insercao.todas = true;
    return true;
  }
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
      const auto proprio = static_cast<uint32_t>(posicao / tamanhoRegistro_);
      if (acrescentado && cabe && !marcos.Vazio() && marcos.Entradas() == entradas.size()) {
        // The stretch between the last mark not after the key and the next
        // one, and there the first entry after the key. Zero-filled keys
        // without a NUL order as the keys themselves, as the digests do.
        const std::string_view alvo(m.alvo.data(), strnlen(m.alvo.data(), largura));
        const size_t a = marcos.ProcurarDepois(alvo);
        lo = a == 0 ? 0 : size_t{marcos.Posicao(a - 1)} + 1;
        hi = a == marcos.Quantidade() ? entradas.size() : marcos.Posicao(a);
        const uint32_t resumo = marcos.ResumoDe(alvo, a);
        const bool decide = marcos.DigestoDecide(alvo, a);
        // Digests follow the keys' order in a stretch: the entries of the
        // key's digest are one run, found without a read.
        const uint32_t* resumos = nullptr;
        size_t seguidos = 0;
        for (; lo < hi; ++lo, ++resumos, --seguidos) {
          if (seguidos == 0) resumos = marcos.Resumos(lo, seguidos);
          if (*resumos >= resumo) break;
        }
        size_t fimIguais = lo;
        for (; fimIguais < hi; ++fimIguais, ++resumos, --seguidos) {
          if (seguidos == 0) resumos = marcos.Resumos(fimIguais, seguidos);
          if (*resumos != resumo) break;
        }
        if (decide) {
          lo = fimIguais;
        } else if (lo < fimIguais) {
          // Over that run, the first key after the searched one. Equal keys
          // mostly end the run (an appended record goes after them): its last
          // key is read first.
          if (!chaveDe(entradas[fimIguais - 1])) return false;
          if (m.chave.compare(m.alvo) <= 0) {
            lo = fimIguais;
          } else {
            size_t ate = fimIguais - 1;
            while (lo < ate) {
              const size_t meio = lo + (ate - lo) / 2;
              if (!chaveDe(entradas[meio])) return false;
              if (m.chave.compare(m.alvo) > 0)
                ate = meio;
              else
                lo = meio + 1;
            }
          }
        }
      } else {
        while (lo < hi) {
          size_t meio = lo + (hi - lo) / 2;
          if (!chaveDe(entradas[meio])) return false;
          const int c = m.chave.compare(m.alvo);
          if (c < 0 || (c == 0 && entradas[meio] < proprio))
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
    // A file whose tail waits is behind its copy by design, and keeps the
    // state it had when that copy was last checked.
    TEstadoArquivo agora;
    const bool confere = caudasAdiadas_.count(indice->GetNumero())
                             ? arquivo->Estado(agora) && agora == copia.estado
                             : m.Confere(*arquivo, copia);
    if (!confere) {
      copia.valida = false;
      return false;
    }
  }
  for (int i = 0; i < quantidade; ++i) {
    TArquivoCompartilhado* arquivo = arquivos[static_cast<size_t>(i)];
    const TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    if (arquivo)
      AnunciarIndice(*arquivo, *static_cast<const TIndice*>(indices_.Objects(i)), copia.exata,
                     lugares[static_cast<size_t>(i)], copia.entradas.size());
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
    TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    const size_t lugar = lugares[static_cast<size_t>(i)];
    copia.entradas.insert(copia.entradas.begin() + static_cast<std::ptrdiff_t>(lugar), k);
    MontarChaveEm(*indice, registro, m.alvo);
    if (TMemoriaIndices::cabeNaLargura(m.alvo, static_cast<size_t>(std::max(indice->GetTamanhoChave(), 0))))
      copia.marcos.Inserida(lugar, m.alvo, copia.entradas.size());
    else
      copia.marcos.Limpar();
    if (adiarCaudas_ && &arquivo == IndiceSeguro(indice->GetNumero())) {
      auto [adiada, nova] = caudasAdiadas_.try_emplace(indice->GetNumero(), lugar);
      if (!nova) adiada->second = std::min(adiada->second, lugar);
      continue;
    }
    todas = TMemoriaIndices::EscreverCauda(*this, NomeArquivoIndice(indice->GetNumero()), arquivo, copia, lugar,
                                           m.bytes) &&
            todas;
  }
  if (todas && depois) m.registros = *depois;
  m.coerentes = todas && (depois || arquivo_.Estado(m.registros));
}

std::vector<int32_t> TPersistencia::InserirVarios(std::span<const std::vector<uint8_t>> registros) {
  std::vector<int32_t> numeros;
  numeros.reserve(registros.size());
  // Each insert still moves its entries in the copies; only the files wait.
  struct TAoFim {
    TPersistencia& t;
    ~TAoFim() { t.EscreverCaudasAdiadas(); }
  } aoFim{*this};
  adiarCaudas_ = true;
  for (const std::vector<uint8_t>& registro : registros) {
    Inserir(registro, true);
    numeros.push_back(GetRegistroAtual());
  }
  return numeros;
}

// The tails InserirVarios left in the copies, each from the first entry that
// moved. A rebuild on the way wrote the files whole and left none.
void TPersistencia::EscreverCaudasAdiadas() {
  adiarCaudas_ = false;
  if (caudasAdiadas_.empty()) return;
  TMemoriaIndices& m = *memoria_;
  bool todas = true;
  for (const auto& [numero, lugar] : caudasAdiadas_) {
    TArquivoCompartilhado* arquivo = IndiceSeguro(numero);
    auto copia = m.copias.find(numero);
    if (!arquivo || copia == m.copias.end() || !copia->second.valida || lugar > copia->second.entradas.size()) {
      todas = false;
      if (copia != m.copias.end()) copia->second.valida = false;
      continue;
    }
    todas = TMemoriaIndices::EscreverCauda(*this, NomeArquivoIndice(numero), *arquivo, copia->second, lugar, m.bytes) &&
            todas;
  }
  caudasAdiadas_.clear();
  if (!todas) m.coerentes = false;
}

void TPersistencia::Regravar(std::span<const uint8_t> registro) {
  const auto r = static_cast<size_t>(tamanhoRegistro_);
  verificarTamanhoRegistro(registro.size(), r);
  EscreverMemosReservados({});
  TMemoriaIndices& m = *memoria_;
  int64_t p = arquivo_.Posicao();
  // The record as it stands tells whether the rewrite moves index entries: a
  // deleted record's slot taken again, or a live record whose key bytes change.
  // Its life or keys kept, the indexes stay as they are.
  m.rascunho.resize(r);
  const bool velhoLido = p >= tamanhoRegistro_ && (p - tamanhoRegistro_) % tamanhoRegistro_ == 0 &&
                         arquivo_.LerEm(p - tamanhoRegistro_, m.rascunho.data(), r) == static_cast<int64_t>(r);
  const uint8_t* velho = m.rascunho.data();
  const bool excluidoAntes = velhoLido && velho[kPosicaoExcluido] == kExcluido;
  const bool excluidoDepois = registro[kPosicaoExcluido] == kExcluido;
  bool mesmasChaves = true;
  for (int i = 0; mesmasChaves && velhoLido && !excluidoAntes && i < indices_.Count(); ++i)
    for (const auto& campo : static_cast<const TIndice*>(indices_.Objects(i))->GetCampos()) {
      int64_t posicao = campo->GetPosicao(), bytes = campo->TamanhoBytes();
      if (posicao < 0 || posicao + bytes > tamanhoRegistro_ ||
          std::memcmp(velho + posicao, registro.data() + posicao, static_cast<size_t>(bytes)) != 0) {
        mesmasChaves = false;
        break;
      }
    }
  const bool reocupar = velhoLido && excluidoAntes && !excluidoDepois;
  const bool mover = velhoLido && !excluidoAntes && !excluidoDepois && !mesmasChaves;
  const auto k = static_cast<uint32_t>(velhoLido ? (p - tamanhoRegistro_) / tamanhoRegistro_ : 0);
  const bool numerado = velhoLido && (p - tamanhoRegistro_) / tamanhoRegistro_ <= std::numeric_limits<uint32_t>::max();
  // Entries to move on files not known to hold what a rebuild writes: checked first.
  if ((reocupar || mover) && !m.coerentes) AcertarIndices();
  // One look at the file before the write serves the keys and the indexes.
  TEstadoArquivo antes;
  const bool antesLido = (!m.chaves.empty() || m.coerentes) && arquivo_.Estado(antes);
  const bool antesChavesLido = !m.chaves.empty() && antesLido;
  TInsercaoIndices insercao;
  bool movido = false;
  // The old entries out and the new ones in place (only the new ones for a
  // slot taken again), their moved bytes announced before the write.
  if (m.coerentes) {
    m.coerentes = velhoLido && antesLido && antes == m.registros;
    if (m.coerentes && reocupar) movido = InserirNosIndices(p - tamanhoRegistro_, registro.data(), insercao, false);
    if (m.coerentes && mover)
      movido = numerado && ExcluirDosIndices({k}) &&
               InserirNosIndices(p - tamanhoRegistro_, registro.data(), insercao, false);
    if (excluidoAntes != excluidoDepois || mover) m.coerentes = false;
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
  if (ok && movido)
    GravarNosIndices(p - tamanhoRegistro_, registro.data(), insercao, nullptr);
  else if (ok && (reocupar || mover))
    ReindexarNoLugar();  // entries that could not move in place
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

void TPersistencia::Excluir(const std::string& chave) {
  int32_t posicao = Buscar(chave, std::span<uint8_t>(buffer_));
  if (posicao == 0) return;
  // Index files not known to hold what a rebuild writes are checked first and
  // searched again: a damaged one could hide records of the key.
  bool emDia = IndicesEmDia();
  if (!emDia) {
    emDia = AcertarIndices();
    posicao = Buscar(chave, std::span<uint8_t>(buffer_));
    if (posicao == 0) return;
  }
  // The records found are marked deleted: nothing stays to rewrite.
  EsquecerEncontrado();
  std::vector<uint32_t> marcados;
  if (CarregarIndice()) {
    const std::vector<uint32_t>& entradas = *memoria_->carregado;
    for (size_t i = static_cast<size_t>(posicao) - 1; i < memoria_->carregadas; ++i) {
      uint32_t k = entradas[i];
      // A short read stops too: the rewrite would land on the record before.
      if (LerRegistro(k, buffer_) != tamanhoRegistro_) break;
      if (MontarChave(buffer_) != chave) break;
      TImagemRegistro(buffer_).Novo(true);
      Regravar(buffer_);
      marcados.push_back(k);
      posicoesExcluidas_.Add(std::to_string(static_cast<int64_t>(k) * tamanhoRegistro_));
    }
  }
  excluirArquivo(nomeArquivoPE_);
  LiberarIndiceCarregado();
  // Each mark read back: a write that failed leaves the entries to a rebuild.
  bool marcadosTodos = emDia && !marcados.empty();
  for (size_t i = 0; marcadosTodos && i < marcados.size(); ++i)
    marcadosTodos = LerRegistro(marcados[i], buffer_) == tamanhoRegistro_ && buffer_[kPosicaoExcluido] == kExcluido;
  if (!marcados.empty() && !(marcadosTodos && ExcluirDosIndices(marcados))) ReindexarNoLugar();
}

bool TPersistencia::IndicesEmDia() {
  TMemoriaIndices& m = *memoria_;
  TEstadoArquivo agora;
  if (!m.coerentes || !arquivo_.Estado(agora) || !(agora == m.registros)) return false;
  for (int i = 0; i < indices_.Count(); ++i) {
    const uint16_t numero = static_cast<const TIndice*>(indices_.Objects(i))->GetNumero();
    auto copia = m.copias.find(numero);
    if (copia == m.copias.end() || !copia->second.valida) return false;
  }
  return true;
}

bool TPersistencia::ArquivoIndiceConfere(uint16_t numero) {
  TArquivoCompartilhado aberto;
  TArquivoCompartilhado* arquivo = IndiceSeguro(numero);
  if (!arquivo && aberto.Abrir(NomeArquivoIndice(numero), TAcessoArquivo::Leitura, TCompartilhamento::Livre, false))
    arquivo = &aberto;
  return arquivo && memoria_->Confere(*arquivo, memoria_->copias[numero]);
}

bool TPersistencia::AcertarIndices() {
  TMemoriaIndices& m = *memoria_;
  if (indices_.Count() == 0 || IndicesEmDia()) return true;
  TIndice* const selecionado = indiceAtual_;
  if (!indiceAtual_) SelecionarIndice(static_cast<const TIndice*>(indices_.Objects(0))->GetNumero());
  // The check of a missed search, over every index: it takes them as known
  // only when each holds exactly a rebuild's output.
  if (!IndiceConfere()) {
    RefazerDanificado();
  } else if (!m.coerentes) {
    Reindexar();
  }
  if (!selecionado) indiceAtual_ = nullptr;
  return m.coerentes;
}

void TPersistencia::ReindexarNoLugar() {
  const int64_t posicao = arquivo_.Posicao();
  Reindexar();
  if (posicao >= 0) arquivo_.Posicionar(posicao);
}

void TPersistencia::ReindexarSeNecessario() {
  if (IndicesEmDia()) {
    // Another writer may have changed an index file since: only a rebuild gives its bytes.
    bool conferem = true;
    for (int i = 0; conferem && i < indices_.Count(); ++i)
      conferem = ArquivoIndiceConfere(static_cast<const TIndice*>(indices_.Objects(i))->GetNumero());
    if (conferem) return;
  }
  Reindexar();
}

// Every index's entries of the records in `registros` removed: the entries of
// the others keep their order, which is a rebuild's order without them. Each
// file is rewritten from the first removed entry on and cut to its new size.
bool TPersistencia::ExcluirDosIndices(const std::vector<uint32_t>& registros) {
  TMemoriaIndices& m = *memoria_;
  m.coerentes = false;
  LiberarIndiceCarregado();
  const int quantidade = indices_.Count();
  std::vector<uint32_t> ordenados(registros);
  std::sort(ordenados.begin(), ordenados.end());
  if (std::adjacent_find(ordenados.begin(), ordenados.end()) != ordenados.end()) return false;
  auto removido = [&](uint32_t k) { return std::binary_search(ordenados.begin(), ordenados.end(), k); };
  std::vector<TMemoriaIndices::TCopia*> copias(static_cast<size_t>(quantidade), nullptr);
  std::vector<size_t> lugares(static_cast<size_t>(quantidade), 0);
  std::vector<std::vector<size_t>> removidas(static_cast<size_t>(quantidade));  // each index's, in order
  std::vector<TArquivoCompartilhado> abertos(static_cast<size_t>(quantidade));
  std::vector<TArquivoCompartilhado*> arquivos(static_cast<size_t>(quantidade), nullptr);
  // Every file opened and checked first, then what each rewrite needs
  // announced to the booking's journal: one flush for all of them.
  for (int i = 0; i < quantidade; ++i) {
    const auto* indice = static_cast<const TIndice*>(indices_.Objects(i));
    auto copia = m.copias.find(indice->GetNumero());
    if (copia == m.copias.end() || !copia->second.valida) return false;
    const std::vector<uint32_t>& entradas = copia->second.entradas;
    const auto primeira = std::find_if(entradas.begin(), entradas.end(), removido);
    std::vector<size_t>& fora = removidas[static_cast<size_t>(i)];
    for (auto e = primeira; e != entradas.end(); ++e)
      if (removido(*e)) fora.push_back(static_cast<size_t>(e - entradas.begin()));
    // Each deleted record held exactly one entry.
    if (fora.size() != ordenados.size()) return false;
    copias[static_cast<size_t>(i)] = &copia->second;
    lugares[static_cast<size_t>(i)] = static_cast<size_t>(primeira - entradas.begin());
    TArquivoCompartilhado* arquivo = IndiceSeguro(indice->GetNumero());
    if (!arquivo) {
      arquivo = &abertos[static_cast<size_t>(i)];
      if (!TMemoriaIndices::AbrirParaGravar(*this, NomeArquivoIndice(indice->GetNumero()), *arquivo)) {
        copia->second.valida = false;
        return false;
      }
    }
    arquivos[static_cast<size_t>(i)] = arquivo;
    if (!m.Confere(*arquivo, copia->second)) {
      copia->second.valida = false;
      return false;
    }
  }
  for (int i = 0; i < quantidade; ++i) {
    const TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    if (!AnunciarIndice(*arquivos[static_cast<size_t>(i)], *static_cast<const TIndice*>(indices_.Objects(i)),
                        copia.exata, lugares[static_cast<size_t>(i)], copia.entradas.size()))
      return false;
  }
  // The marks keep up with the entries that go: the keys they need from
  // memory while it is in step with the record file, else from the records.
  TEstadoArquivo agora;
  const bool agoraLido = arquivo_.Estado(agora);
  auto acompanharMarcos = [&](const TIndice& indice, TMemoriaIndices::TCopia& copia,
                              const std::vector<size_t>& fora) {
    if (copia.marcos.Vazio()) return;
    const auto largura = static_cast<size_t>(std::max(indice.GetTamanhoChave(), 0));
    const TMemoriaIndices::TChavesRegistros* chaves = m.ChavesDe(indice.GetNumero(), agoraLido ? &agora : nullptr);
    const auto r = static_cast<size_t>(tamanhoRegistro_);
    try {
      copia.marcos.Removidas(fora, [&](size_t i, std::string_view& saida) {
        const uint32_t k = copia.entradas[i];
        if (const char* c = chaves ? chaves->De(k) : nullptr) {
          saida = std::string_view(c, strnlen(c, largura));
          return true;
        }
        m.rascunho.resize(r);
        if (arquivo_.LerEm(static_cast<int64_t>(k) * tamanhoRegistro_, m.rascunho.data(), r) !=
            static_cast<int64_t>(r))
          return false;
        MontarChaveEm(indice, m.rascunho.data(), m.chave);
        if (!TMemoriaIndices::cabeNaLargura(m.chave, largura)) return false;
        saida = m.chave;
        return true;
      });
    } catch (...) {
      copia.marcos.Limpar();  // keys this index cannot make
    }
  };
  bool todas = true;
  for (int i = 0; i < quantidade; ++i) {
    TArquivoCompartilhado& arquivo = *arquivos[static_cast<size_t>(i)];
    TMemoriaIndices::TCopia& copia = *copias[static_cast<size_t>(i)];
    const std::string nome = NomeArquivoIndice(static_cast<const TIndice*>(indices_.Objects(i))->GetNumero());
    const size_t lugar = lugares[static_cast<size_t>(i)];
    copia.valida = false;
    copia.entradas.erase(std::remove_if(copia.entradas.begin() + static_cast<std::ptrdiff_t>(lugar),
                                        copia.entradas.end(), removido),
                         copia.entradas.end());
    acompanharMarcos(*static_cast<const TIndice*>(indices_.Objects(i)), copia, removidas[static_cast<size_t>(i)]);
    todas = TMemoriaIndices::EscreverCauda(*this, nome, arquivo, copia, lugar, m.bytes, true) && todas;
  }
  m.coerentes = todas && arquivo_.Estado(m.registros);
  return m.coerentes;
}

void TPersistencia::ExcluirEncontrado() {
  if (encontrado_ < 0) return;
  const int64_t k = encontrado_;
  EsquecerEncontrado();
  const bool emDia = IndicesEmDia() || AcertarIndices();
  if (!arquivo_.Posicionar((k + 1) * tamanhoRegistro_)) {
    RegistrarErro("Não foi possível gravar registro no arquivo '" + nomeArquivo_ + "'.");
    return;
  }
  TImagemRegistro(buffer_).Novo(true);
  Regravar(buffer_);
  posicoesExcluidas_.Add(std::to_string(k * tamanhoRegistro_));
  excluirArquivo(nomeArquivoPE_);
  LiberarIndiceCarregado();
  // The mark read back, as Excluir does: its entries leave the indexes in place.
  const bool marcado = k <= std::numeric_limits<uint32_t>::max() && LerRegistro(k, buffer_) == tamanhoRegistro_ &&
                       buffer_[kPosicaoExcluido] == kExcluido;
  if (marcado && !(emDia && ExcluirDosIndices({static_cast<uint32_t>(k)}))) ReindexarNoLugar();
}
