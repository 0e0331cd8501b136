/*
 * Implements a pointer list and a text list with checked indices, plus a line splitter. Texts
 * given to AddPendente may wait in pendentes_ until a method that needs the entries calls
 * Consolidar, which drops repeats, sorts the rest and merges them into itens_. This happens even
 * under const readers such as Count and Find, because the storage is mutable. IndexOf uses a hash
 * table of entry positions when one stands and a binary or linear search otherwise, so changes
 * that move entries empty that table.
 */
#include "Classes1.h"

#include <algorithm>
#include <cstdint>

#include "TextoAnsi1.h"

EListError::EListError(int indice)
    : std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ").") {}

int TList::Add(TObject* item) {
  itens_.push_back(item);
  return Count() - 1;
}

// Count() is a valid position here and appends; Items, SetItem and Delete stop one short of it.
void TList::Insert(int indice, TObject* item) {
  if (indice < 0 || indice > Count()) throw EListError(indice);
  itens_.insert(itens_.begin() + indice, item);
}

TObject* TList::Items(int indice) const {
  if (indice < 0 || indice >= Count()) throw EListError(indice);
  return itens_[static_cast<size_t>(indice)];
}

void TList::SetItem(int indice, TObject* item) {
  if (indice < 0 || indice >= Count()) throw EListError(indice);
  itens_[static_cast<size_t>(indice)] = item;
}

void TList::Delete(int indice) {
  if (indice < 0 || indice >= Count()) throw EListError(indice);
  itens_.erase(itens_.begin() + indice);
}

// Compares addresses, not contents, and gives the first match.
int TList::IndexOf(const TObject* item) const {
  auto it = std::find(itens_.begin(), itens_.end(), item);
  return it == itens_.end() ? -1 : static_cast<int>(it - itens_.begin());
}

TStringList::TStringList(bool ordenada, TDuplicates duplicatas) : duplicatas_(duplicatas) {
  SetSorted(ordenada);
}

TStringList::~TStringList() { Clear(); }

int TStringList::Comparar(const std::string& a, const std::string& b) const {
  return sensivel_ ? a.compare(b) : compararTextoAnsi(a, b);
}

// Pending texts join first, so the index is checked against the final positions and callers may
// then read itens_ directly.
void TStringList::Verificar(int indice) const {
  Consolidar();
  if (indice < 0 || indice >= Count()) throw EListError(indice);
}

// Only a sorted list with dupIgnore may defer, because the later merge drops repeats and picks the
// positions itself.
void TStringList::AddPendente(const std::string& texto) {
  if (ordenada_ && duplicatas_ == TDuplicates::dupIgnore)
    pendentes_.push_back(texto);
  else
    AddObject(texto, nullptr);
}

void TStringList::ConsolidarPendentes() const {
  std::vector<std::string> novos;
  novos.swap(pendentes_);
  {
    // A reference list repeats a few keys thousands of times: repeats go
    // before the sort, the first of equal texts staying. Open addressing over
    // the kept texts' places, hashed by the upper-case form (equal texts hash
    // equal under either comparison).
    size_t tamanho = 1;
    while (tamanho < novos.size() * 2) tamanho <<= 1;
    // At most half the slots fill, so every probe meets a free one: 3 texts give 8 slots and mask
    // 7. A slot holds a kept text's place + 1.
    std::vector<uint32_t> vistos(tamanho, 0);
    const size_t mascara = tamanho - 1;
    size_t k = 0;
    for (size_t i = 0; i < novos.size(); ++i) {
      size_t h = hashTextoAnsi(novos[i]) & mascara;
      bool repetido = false;
      for (; vistos[h] != 0; h = (h + 1) & mascara) {
        const std::string& v = novos[vistos[h] - 1];
        if (v.size() == novos[i].size() && Comparar(v, novos[i]) == 0) {
          repetido = true;
          break;
        }
      }
      if (repetido) continue;
      // Kept texts close up over dropped ones. Ignoring case, b, a, B, c drops B, and c moves from
      // place 3 to 2.
      if (k != i) novos[k] = std::move(novos[i]);
      vistos[h] = static_cast<uint32_t>(++k);
    }
    novos.resize(k);
  }
  auto menor = [this](const std::string& a, const std::string& b) { return Comparar(a, b) < 0; };
  // No two kept texts are equal, so any sort gives the one order; an entry
  // already listed beats them all.
  std::sort(novos.begin(), novos.end(), menor);
  std::vector<Item> juntos;
  juntos.reserve(itens_.size() + novos.size());
  size_t i = 0;
  for (std::string& n : novos) {
    while (i < itens_.size() && Comparar(itens_[i].texto, n) < 0) juntos.push_back(std::move(itens_[i++]));
    // The new text is dropped and the listed entry, with its object, is moved by a later step.
    // Entries a, c merged with b, c give a, b, c.
    if (i < itens_.size() && Comparar(itens_[i].texto, n) == 0) continue;
    juntos.push_back(Item{std::move(n), nullptr});
  }
  while (i < itens_.size()) juntos.push_back(std::move(itens_[i++]));
  itens_.swap(juntos);
  IndexarPorHash();
}

// Leaves porHash_ empty for an unsorted or short list or one with equal entries, and IndexOf then
// falls back to Find. The table is swapped in only once complete.
void TStringList::IndexarPorHash(size_t minimo) const {
  porHash_.clear();
  if (!ordenada_ || itens_.size() < minimo) return;
  size_t tamanho = 1;
  while (tamanho < itens_.size() * 2) tamanho <<= 1;
  std::vector<int32_t> tabela(tamanho, 0);
  const size_t mascara = tamanho - 1;
  for (size_t i = 0; i < itens_.size(); ++i) {
    size_t k = hashTextoAnsi(itens_[i].texto) & mascara;
    for (; tabela[k] != 0; k = (k + 1) & mascara) {
      // Equal entries: the binary search may land on any of them, so this list keeps it.
      if (Comparar(itens_[static_cast<size_t>(tabela[k] - 1)].texto, itens_[i].texto) == 0) return;
    }
    tabela[k] = static_cast<int32_t>(i + 1);
  }
  porHash_.swap(tabela);
}

// Needs a non-empty porHash_, which IndexOf checks first: the mask comes from its size.
int TStringList::IndexOfPorHash(const std::string& texto) const {
  const size_t mascara = porHash_.size() - 1;
  for (size_t k = hashTextoAnsi(texto) & mascara; porHash_[k] != 0; k = (k + 1) & mascara) {
    const std::string& t = itens_[static_cast<size_t>(porHash_[k] - 1)].texto;
    if (t.size() == texto.size() && Comparar(t, texto) == 0) return porHash_[k] - 1;
  }
  return -1;
}

int TStringList::AddObject(const std::string& texto, TObject* objeto) {
  Consolidar();
  if (!ordenada_) {
    itens_.push_back({texto, objeto});
    return Count() - 1;
  }
  int indice = 0;
  // On a miss, indice is already the insertion point. Under dupAccept a found text goes in ahead
  // of its equals.
  if (Find(texto, indice)) {
    if (duplicatas_ == TDuplicates::dupIgnore) return indice;
    if (duplicatas_ == TDuplicates::dupError)
      throw std::invalid_argument("A lista não aceita duplicatas.");
  }
  Alterado();
  itens_.insert(itens_.begin() + indice, Item{texto, objeto});
  return indice;
}

void TStringList::Insert(int indice, const std::string& texto, TObject* objeto) {
  Consolidar();
  Alterado();
  if (ordenada_) throw std::logic_error("Operação não permitida em lista ordenada.");
  if (indice < 0 || indice > Count()) throw EListError(indice);
  itens_.insert(itens_.begin() + indice, Item{texto, objeto});
}

// The reference points into itens_, so it must not be kept across a change to the list.
const std::string& TStringList::Strings(int indice) const {
  Verificar(indice);
  return itens_[static_cast<size_t>(indice)].texto;
}

void TStringList::SetString(int indice, const std::string& texto) {
  Verificar(indice);
  Alterado();
  if (ordenada_) throw std::logic_error("Operação não permitida em lista ordenada.");
  itens_[static_cast<size_t>(indice)].texto = texto;
}

TObject* TStringList::Objects(int indice) const {
  Verificar(indice);
  return itens_[static_cast<size_t>(indice)].objeto;
}

// The hash table stays, since it depends on texts and positions, not objects.
void TStringList::SetObject(int indice, TObject* objeto) {
  Verificar(indice);
  itens_[static_cast<size_t>(indice)].objeto = objeto;
}

void TStringList::Delete(int indice) {
  Verificar(indice);
  Alterado();
  if (donaObjetos_) delete itens_[static_cast<size_t>(indice)].objeto;
  itens_.erase(itens_.begin() + indice);
}

void TStringList::Clear() {
  Alterado();
  // Pending texts are discarded unmerged; they carry no objects to free.
  pendentes_.clear();
  if (donaObjetos_)
    for (auto& item : itens_) delete item.objeto;
  itens_.clear();
}

bool TStringList::Find(const std::string& texto, int& indice) const {
  Consolidar();
  if (!ordenada_) {
    indice = IndexOf(texto);
    if (indice >= 0) return true;
    indice = Count();
    return false;
  }
  int baixo = 0;
  int alto = Count() - 1;
  bool achou = false;
  while (baixo <= alto) {
    int meio = baixo + (alto - baixo) / 2;
    int c = Comparar(itens_[static_cast<size_t>(meio)].texto, texto);
    if (c < 0) {
      baixo = meio + 1;
    } else {
      alto = meio - 1;
      if (c == 0) {
        achou = true;
        // Setting baixo to meio ends the loop at this match. In b, b, b the search gives 1, while
        // dupAccept keeps going left and gives 0.
        if (duplicatas_ != TDuplicates::dupAccept) baixo = meio;
      }
    }
  }
  indice = baixo;
  return achou;
}

int TStringList::IndexOf(const std::string& texto) const {
  Consolidar();
  if (ordenada_) {
    if (!porHash_.empty()) return IndexOfPorHash(texto);
    int indice = 0;
    return Find(texto, indice) ? indice : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Comparar(itens_[static_cast<size_t>(i)].texto, texto) == 0) return i;
  return -1;
}

// Equal texts keep their relative order. Callers consolidate beforehand, as pending texts are not
// sorted here.
void TStringList::Ordenar() {
  Alterado();
  std::stable_sort(itens_.begin(), itens_.end(),
                   [this](const Item& a, const Item& b) { return Comparar(a.texto, b.texto) < 0; });
}

void TStringList::SetSorted(bool ordenada) {
  Consolidar();
  Alterado();
  if (ordenada && !ordenada_) {
    ordenada_ = true;
    Ordenar();
    // A list sorted afterwards keeps every entry, as the run-time does.
  }
  ordenada_ = ordenada;
}

void TStringList::SetCaseSensitive(bool sensivel) {
  // Pending texts must merge under the old comparison, which still orders itens_; the new one
  // could break the merge.
  Consolidar();
  Alterado();
  if (sensivel == sensivel_) return;
  sensivel_ = sensivel;
  if (ordenada_) Ordenar();
}

// Empty lines in the middle are kept: a, CR LF, b, LF, LF, c gives a, b, an empty line and c. An
// empty text gives no lines.
std::vector<std::string> dividirLinhas(const std::string& texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) {
      linhas.push_back(texto.substr(inicio));
      break;
    }
    linhas.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + (texto[fim] == '\r' && fim + 1 < texto.size() && texto[fim + 1] == '\n' ? 2 : 1);
  }
  return linhas;
}
