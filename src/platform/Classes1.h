// The run-time's root object, general exception, object list and string list:
// the containers that every subsystem uses for sets, maps and object lists.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
};

// An integer carried by a list entry.
struct TInteiro : TObject {
  explicit TInteiro(int32_t v) : valor(v) {}
  int32_t valor;
};

// The general exception of the program; its text is Windows-1252.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// An index outside a list: a defined failure that the per-file driver can catch.
class EListError : public std::out_of_range {
 public:
  explicit EListError(int indice);
};

// A list of object pointers; it does not own them (liberarLista frees them).
class TList : public TObject {
 public:
  int Count() const { return static_cast<int>(itens_.size()); }
  int Add(TObject* item);
  void Insert(int indice, TObject* item);
  TObject* Items(int indice) const;
  void SetItem(int indice, TObject* item);
  void Delete(int indice);
  int IndexOf(const TObject* item) const;
  void Clear() { itens_.clear(); }
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }

 private:
  std::vector<TObject*> itens_;
};

enum class TDuplicates { dupAccept, dupIgnore, dupError };

// Sorted or unsorted list of texts with an optional object per entry.
// Comparison ignores letter case under the Windows-1252 upper-case table unless
// CaseSensitive is set (register codes compare exactly).
class TStringList : public TObject {
 public:
  TStringList() = default;
  TStringList(bool ordenada, TDuplicates duplicatas = TDuplicates::dupIgnore);
  ~TStringList() override;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  int Count() const {
    Consolidar();
    return static_cast<int>(itens_.size());
  }
  // Adds a text; a sorted list inserts it in order. A duplicate in a sorted list
  // with dupIgnore is not added and the index of the existing entry is returned;
  // with dupError it raises std::invalid_argument.
  int Add(const std::string& texto) { return AddObject(texto, nullptr); }
  int AddObject(const std::string& texto, TObject* objeto);
  // Add without its index: a sorted list that ignores duplicates keeps the
  // text aside and orders everything kept aside at its next use, with the
  // same entries as one Add per text in turn (the first of equal texts stays).
  void AddPendente(const std::string& texto);
  void Insert(int indice, const std::string& texto, TObject* objeto = nullptr);
  const std::string& Strings(int indice) const;
  void SetString(int indice, const std::string& texto);
  TObject* Objects(int indice) const;
  void SetObject(int indice, TObject* objeto);
  void Delete(int indice);
  void Clear();
  int IndexOf(const std::string& texto) const;
  // Binary search of a sorted list; on a miss, indice is where the text would go.
  bool Find(const std::string& texto, int& indice) const;
  bool Contem(const std::string& texto) const { return IndexOf(texto) >= 0; }

  bool Sorted() const { return ordenada_; }
  void SetSorted(bool ordenada);
  TDuplicates Duplicates() const { return duplicatas_; }
  void SetDuplicates(TDuplicates d) {
    Consolidar();
    duplicatas_ = d;
  }
  bool CaseSensitive() const { return sensivel_; }
  void SetCaseSensitive(bool sensivel);
  // When set, the list destroys its objects on Delete, Clear and destruction.
  bool OwnsObjects() const { return donaObjetos_; }
  void SetOwnsObjects(bool dona) { donaObjetos_ = dona; }

  int Comparar(const std::string& a, const std::string& b) const;
  // Builds the index by hash of a sorted list now, for a list that is only
  // read afterwards, by any number of threads at once.
  void Indexar() {
    Consolidar();
    IndexarPorHash(kMinimoIndiceExplicito);
  }

 private:
  struct Item {
    std::string texto;
    TObject* objeto;
  };
  void Verificar(int indice) const;
  void Ordenar();
  void Consolidar() const {
    if (!pendentes_.empty()) ConsolidarPendentes();
  }
  void ConsolidarPendentes() const;
  // The index by hash of a large sorted list, built when its pending texts
  // join it and dropped by any other change; IndexOf finds there what Find would.
  static constexpr size_t kMinimoIndice = 64;  // a smaller list's binary search is as quick
  static constexpr size_t kMinimoIndiceExplicito = 8;
  void IndexarPorHash(size_t minimo = kMinimoIndice) const;
  int IndexOfPorHash(const std::string& texto) const;
  void Alterado() { porHash_.clear(); }

  // Entries; the texts kept aside join them at the next use of the list.
  mutable std::vector<Item> itens_;
  mutable std::vector<std::string> pendentes_;
  // Open addressing over itens_: each slot holds an entry's index + 1, 0 when free.
  mutable std::vector<int32_t> porHash_;
  bool ordenada_ = false;
  bool sensivel_ = false;
  bool donaObjetos_ = false;
  TDuplicates duplicatas_ = TDuplicates::dupIgnore;
};

// The lines of a whole text as the run-time's string list reads them: CR LF,
// LF or a lone CR ends a line, and a break after the last line adds no empty line.
std::vector<std::string> dividirLinhas(const std::string& texto);
