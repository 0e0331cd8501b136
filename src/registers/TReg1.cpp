/*
 * Builds, loads, checks and rewrites one register of a bar-separated file. A constructor sets the
 * header, places the layout's fields in one memory block, splits a copy of the line at the bars
 * and hands the pieces to the fields by position; that copy must outlive the views into it.
 * Validar collects the messages of the fields and stamps them with code and line, and the other
 * checks serve subclasses with rules across fields. Field facts, offsets and header texts are
 * shared between registers in tables behind mutexes, with small caches per thread in front.
 */
#include "TReg1.h"

#include <cxxabi.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Numeros1.h"
#include "Utilitarios1.h"

#include "TCampoAlfa1.h"
#include "TCampoCep1.h"
#include "TCampoCnpj1.h"
#include "TCampoCpf1.h"
#include "TCampoData1.h"
#include "TCampoDouble1.h"
#include "TCampoFone1.h"
#include "TCampoIe1.h"
#include "TCampoInscMista1.h"
#include "TCampoInt1.h"
#include "TCampoUf1.h"
#include "TextoAnsi1.h"

// Builds one field on the heap and gives it to the caller, for instance to pass on to
// AdicionarCampo. Such a field is deleted by the register's destructor, unlike the fields of a
// block. The constructors do not share one argument order, so check each case when a parameter is
// added.
std::unique_ptr<TCampo> criarCampo(const TDescritorCampo& d, const std::string* registro, TPeriodo* periodo) {
  std::unique_ptr<TCampo> c;
  switch (d.tipo) {
    case TTipoCampo::Alfa:
      c = std::make_unique<TCampoAlfa>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro, d.dominio);
      break;
    case TTipoCampo::Int:
      c = std::make_unique<TCampoInt>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro, d.dominio);
      break;
    case TTipoCampo::Uf:
      // No lengths are passed for a state code, since this kind fixes them itself.
      c = std::make_unique<TCampoUf>(d.numero, d.nome, d.descricao, d.referenciado, d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Data:
      // Dates are the one kind that also receives the period.
      c = std::make_unique<TCampoData>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, periodo, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Double:
      c = std::make_unique<TCampoDouble>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.obrigatoriedade,
                                         registro, d.casas);
      break;
    case TTipoCampo::Cnpj:
      c = std::make_unique<TCampoCnpj>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Cpf:
      c = std::make_unique<TCampoCpf>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Ie:
      // Here registro comes before obrigatoriedade, the reverse of the neighbouring cases.
      c = std::make_unique<TCampoIe>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado, registro,
                                     d.obrigatoriedade);
      break;
    case TTipoCampo::Cep:
      c = std::make_unique<TCampoCep>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                      d.obrigatoriedade, registro);
      break;
    case TTipoCampo::Fone:
      c = std::make_unique<TCampoFone>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                       d.obrigatoriedade, registro);
      break;
    case TTipoCampo::InscMista:
      c = std::make_unique<TCampoInscMista>(d.numero, d.maximo, d.minimo, d.nome, d.descricao, d.referenciado,
                                            d.obrigatoriedade, registro);
      break;
  }
  // Zero or less means that the row asks for no mandatory reference.
  if (d.referencia > 0) c->SetReferenciaObrigatoria(d.referencia);
  return c;
}

namespace {

// The facts of one descriptor row as the field kinds take them: a state code
// is always 2 letters of the state domain, a decimal refers to no cadastre and
// only texts and whole numbers have a domain of their own.
TFichaCampo fichaDoDescritor(const TDescritorCampo& d) {
  const bool uf = d.tipo == TTipoCampo::Uf;
  const bool decimal = d.tipo == TTipoCampo::Double;
  TFichaCampo f(d.numero, uf ? 2 : d.maximo, uf ? 2 : d.minimo, d.nome, d.descricao, decimal ? "" : d.referenciado,
                d.obrigatoriedade);
  f.referencia = d.referencia;
  if (uf)
    f.DefinirDominio(TCampoUf::kDominioUf);
  else if (d.tipo == TTipoCampo::Alfa || d.tipo == TTipoCampo::Int)
    f.DefinirDominio(d.dominio);
  if (decimal) f.casasDecimais = d.casas;
  // Dates count as whole numbers, which lets the period rules read them with GetValorInteiro.
  // Kinds not named here, such as CNPJ, CPF and CEP, are texts.
  switch (d.tipo) {
    case TTipoCampo::Int:
    case TTipoCampo::Data: f.tipo = TCampo::kTipoInteiro; break;
    case TTipoCampo::Double: f.tipo = TCampo::kTipoDecimal; break;
    default: f.tipo = TCampo::kTipoTexto; break;
  }
  return f;
}

// Compares exactly the members that fichaDoDescritor reads. If that function starts to use another
// member, it must be compared here too; otherwise a changed table at the same address would be
// given the old facts.
bool mesmoDescritor(const TDescritorCampo& a, const TDescritorCampo& b) {
  return a.numero == b.numero && a.nome == b.nome && a.tipo == b.tipo && a.casas == b.casas && a.minimo == b.minimo &&
         a.maximo == b.maximo && a.obrigatoriedade == b.obrigatoriedade && a.dominio == b.dominio &&
         a.referenciado == b.referenciado && a.referencia == b.referencia && a.descricao == b.descricao;
}

// The shared facts of a run of descriptor rows in a register of one code,
// built at its first register. A run is known by its address; should another
// run take that address, it gets facts of its own, and the older ones stay for
// the fields that use them.
const TFichaCampo* fichasDe(const TDescritorCampo* campos, size_t quantidade, const std::string& codigo) {
  struct TEntrada {
    std::string codigo;
    std::vector<TDescritorCampo> descritores;
    std::vector<TFichaCampo> fichas;
  };
  static std::mutex guarda;
  // The register code is part of the key because each fact points to the code it belongs to. The
  // same rows used by two registers therefore get two sets of facts.
  static std::map<std::tuple<const TDescritorCampo*, size_t, std::string>, TEntrada*> porEndereco;
  // A list never moves its entries, so the pointers handed to fields stay valid while other
  // registers add theirs.
  static std::list<TEntrada> entradas;
  std::lock_guard<std::mutex> trava(guarda);
  // A reference to the map's own slot: it is null at the first request, and the assignment further
  // down stores the new entry through it.
  TEntrada*& e = porEndereco[{campos, quantidade, codigo}];
  if (e) {
    bool igual = true;
    for (size_t i = 0; i < quantidade && igual; ++i) igual = mesmoDescritor(e->descritores[i], campos[i]);
    if (igual) return e->fichas.data();
  }
  // A mismatch also ends up here. Only the slot is redirected; the former entry stays in the list
  // for the fields that still point to it.
  e = &entradas.emplace_back();
  e->codigo = codigo;
  e->descritores.assign(campos, campos + quantidade);
  e->fichas.reserve(quantidade);
  for (size_t i = 0; i < quantidade; ++i) {
    e->fichas.push_back(fichaDoDescritor(campos[i]));
    // Points into the list entry and not at the parameter, which may be gone after the call.
    e->fichas.back().registro = &e->codigo;
  }
  return e->fichas.data();
}

}  // namespace

// A block of fields: this header, then the fields at 8-byte steps.
struct TReg::TBlocoCampos {
  TBlocoCampos* proximo;
  // Bytes taken by the fields only, without this header and without room reserved for the line.
  // NoBloco depends on that meaning.
  size_t tamanho;
  std::byte* Dados() { return reinterpret_cast<std::byte*>(this) + kCabecalho; }
  // Has to cover the two members above and remain a multiple of 8, so that the fields behind it
  // are aligned.
  static constexpr size_t kCabecalho = kCabecalhoBloco;
};

namespace {

// Rounds up to the next multiple of 8: 41 becomes 48, while 48 stays 48.
size_t arredondar(size_t n) { return (n + 7) & ~size_t{7}; }

// Gives the step from one field to the next. It must name the same class as colocarCampo for each
// kind, or a field would run into its neighbour. A new kind needs a case here, there and in
// criarCampo.
size_t tamanhoCampo(TTipoCampo tipo) {
  switch (tipo) {
    case TTipoCampo::Alfa: return arredondar(sizeof(TCampoAlfa));
    case TTipoCampo::Int: return arredondar(sizeof(TCampoInt));
    case TTipoCampo::Uf: return arredondar(sizeof(TCampoUf));
    case TTipoCampo::Data: return arredondar(sizeof(TCampoData));
    case TTipoCampo::Double: return arredondar(sizeof(TCampoDouble));
    case TTipoCampo::Cnpj: return arredondar(sizeof(TCampoCnpj));
    case TTipoCampo::Cpf: return arredondar(sizeof(TCampoCpf));
    case TTipoCampo::Ie: return arredondar(sizeof(TCampoIe));
    case TTipoCampo::Cep: return arredondar(sizeof(TCampoCep));
    case TTipoCampo::Fone: return arredondar(sizeof(TCampoFone));
    case TTipoCampo::InscMista: return arredondar(sizeof(TCampoInscMista));
  }
  // The fallback size matches the fallback class of colocarCampo.
  return arredondar(sizeof(TCampoAlfa));
}

// Constructs the field in memory that already belongs to a block. It must therefore be ended by a
// direct destructor call and never by delete.
TCampo* colocarCampo(void* lugar, TTipoCampo tipo, const TFichaCampo& f, const std::string* registro,
                     TPeriodo* periodo) {
  switch (tipo) {
    case TTipoCampo::Alfa: return new (lugar) TCampoAlfa(f, registro);
    case TTipoCampo::Int: return new (lugar) TCampoInt(f, registro);
    case TTipoCampo::Uf: return new (lugar) TCampoUf(f, registro);
    case TTipoCampo::Data: return new (lugar) TCampoData(f, periodo, registro);
    case TTipoCampo::Double: return new (lugar) TCampoDouble(f, registro);
    case TTipoCampo::Cnpj: return new (lugar) TCampoCnpj(f, registro);
    case TTipoCampo::Cpf: return new (lugar) TCampoCpf(f, registro);
    case TTipoCampo::Ie: return new (lugar) TCampoIe(f, registro);
    case TTipoCampo::Cep: return new (lugar) TCampoCep(f, registro);
    case TTipoCampo::Fone: return new (lugar) TCampoFone(f, registro);
    case TTipoCampo::InscMista: return new (lugar) TCampoInscMista(f, registro);
  }
  return new (lugar) TCampoAlfa(f, registro);
}

// Stands in for a missing text, so the header pointers can be followed without a null test.
const std::string kSemDescricao;

const std::string* descricaoGuardada(const char* texto);

// The header texts of the layouts, one copy each for the whole program, known
// by their address and checked against the text (another text at a reused
// address gets a copy of its own).
const std::string* descricaoCompartilhada(const char* texto) {
  if (!texto) return &kSemDescricao;
  // The last few texts of this thread, checked the same way, without the lock.
  struct TRecente {
    const char* endereco = nullptr;
    const std::string* texto = nullptr;
  };
  // Sixteen slots are overwritten in turn. DefinirCabecalho asks for four texts per register, so
  // they hold the texts of about four register kinds, or more where block or parent is shared.
  thread_local std::array<TRecente, 16> recentes;
  thread_local size_t vez = 0;
  // An unused slot has a null address and cannot match, because a null text was dealt with above.
  // The address is compared first, so the text is only read for a likely hit.
  for (const TRecente& r : recentes)
    if (r.endereco == texto && std::strcmp(r.texto->c_str(), texto) == 0) return r.texto;
  const std::string* achado = descricaoGuardada(texto);
  // The pointer may be kept without the lock, since stored texts are never removed or moved.
  recentes[vez] = {texto, achado};
  vez = (vez + 1) % recentes.size();
  return achado;
}

const std::string* descricaoGuardada(const char* texto) {
  static std::mutex guarda;
  static std::map<const char*, const std::string*> porEndereco;
  static std::list<std::string> textos;
  std::lock_guard<std::mutex> trava(guarda);
  // A reference to the map's slot, so the assignment below also updates the entry for this
  // address.
  const std::string*& d = porEndereco[texto];
  if (!d || std::strcmp(d->c_str(), texto) != 0) d = &textos.emplace_back(texto);  // one pass, no length first
  return d;
}

}  // namespace

TReg::TReg() : descricao_(&kSemDescricao) {}

// Keeps one copy of each distinct text for the rest of the program, so equal texts give the same
// pointer and the result can be held without owning it.
const std::string* TReg::TextoGuardado(const std::string& texto) {
  // The empty text has a fixed home and needs no lock.
  if (texto.empty()) return &kTextoVazio;
  static std::mutex guarda;
  static std::unordered_set<std::string> textos;  // its nodes never move
  std::lock_guard<std::mutex> trava(guarda);
  // insert returns the element already present when the text is known, so this line covers both
  // cases.
  return &*textos.insert(texto).first;
}

// Fields go first, then the line they may still view, then the blocks. A line stored behind the
// fields of a block is freed together with that block.
TReg::~TReg() {
  for (size_t i = 0; i < Quantidade(); ++i) {
    TCampo* c = Campo(i);
    // Fields in a block were constructed in place, so only their destructor runs; a field added
    // singly is deleted. While the offset table is in use all fields lie in the block, and the
    // search through the blocks is skipped.
    if (deslocamentos_ || NoBloco(c))
      c->~TCampo();
    else
      delete c;
  }
  if (linhaPropria_) delete[] linha_;
  while (blocos_) {
    TBlocoCampos* proximo = blocos_->proximo;
    ::operator delete(blocos_);
    blocos_ = proximo;
  }
}

// Asks the processor to fetch the block before it is needed. It changes nothing in the register
// and does nothing when there is no block.
void TReg::AnteciparCampos() const {
  if (!blocos_) return;
  const char* p = reinterpret_cast<const char*>(blocos_);
  // The extent comes from the header and the shared offsets, not from the
  // block itself, which is what is not in yet; the line follows the fields.
  size_t tamanho = 64;
  if (deslocamentos_ && quantidadeTabela_ > 0)
    tamanho = kCabecalhoBloco + deslocamentos_[quantidadeTabela_ - 1] + 48 + (linhaPropria_ ? 0 : tamanhoLinha_);
  // One request per 64 bytes: an extent of 200 bytes asks at 0, 64, 128 and 192. A prefetch is a
  // hint and does not fault, so the extent may be an estimate.
  for (size_t k = 0; k < tamanho; k += 64) __builtin_prefetch(p + k);
}

// Tells by address whether a field was constructed in one of the blocks. The end is exclusive, so
// the room for the line behind the fields does not count.
bool TReg::NoBloco(const TCampo* campo) const {
  const std::byte* p = reinterpret_cast<const std::byte*>(campo);
  for (TBlocoCampos* b = blocos_; b; b = b->proximo)
    if (p >= b->Dados() && p < b->Dados() + b->tamanho) return true;
  return false;
}

namespace {

// The field offsets of the registers whose fields are one block built from
// the same runs of shared facts, computed at the first of them and kept for
// the program (the facts they follow are kept as long).
using TChaveDeslocamentos = std::array<const TFichaCampo*, 4>;
struct TTabelasDeslocamentos {
  std::mutex guarda;
  // Map nodes do not move, so the vectors returned from here may be used after the lock is
  // released.
  std::map<TChaveDeslocamentos, std::vector<uint32_t>> porChave;
};
// The tables are created at the first call, which the language guarantees to happen once even with
// several threads.
TTabelasDeslocamentos& tabelasDeslocamentos() {
  static TTabelasDeslocamentos t;
  return t;
}

// Null means that no register has been built from these facts yet; the caller then measures the
// offsets itself and stores them.
const std::vector<uint32_t>* deslocamentosDe(const TChaveDeslocamentos& chave) {
  TTabelasDeslocamentos& t = tabelasDeslocamentos();
  std::lock_guard<std::mutex> trava(t.guarda);
  auto it = t.porChave.find(chave);
  return it == t.porChave.end() ? nullptr : &it->second;
}

// If another thread stored the same key in the meantime, its table is kept and returned. Both were
// measured on the same facts, so they are equal.
const std::vector<uint32_t>* guardarDeslocamentos(const TChaveDeslocamentos& chave,
                                                  std::vector<uint32_t> deslocamentos) {
  TTabelasDeslocamentos& t = tabelasDeslocamentos();
  std::lock_guard<std::mutex> trava(t.guarda);
  return &t.porChave.try_emplace(chave, std::move(deslocamentos)).first->second;
}

}  // namespace

// Switches the register from the shared offset table to a list of field pointers of its own, which
// is needed before a field can be added. The fields themselves stay where they are. A register
// already in that form is left alone.
void TReg::Desagrupar() {
  if (!deslocamentos_) return;
  std::vector<TCampo*> campos;
  campos.reserve(quantidadeTabela_);
  for (size_t i = 0; i < quantidadeTabela_; ++i) campos.push_back(Campo(i));
  // Cleared only after the loop, because Campo(i) finds the fields through this table.
  deslocamentos_ = nullptr;
  quantidadeTabela_ = 0;
  campos_ = std::move(campos);
}

// Lays the fields of all runs back to back in one allocation, followed by "sobra" free bytes, and
// returns the address of those bytes or null. With fields of 40 and 48 bytes the offsets are 0 and
// 40, and the free bytes start at 88. Null also comes back when there are no fields, and
// CarregarLinha then allocates its own copy.
std::byte* TReg::CriarCamposBloco(std::initializer_list<std::span<const TDescritorCampo>> runs, size_t sobra) {
  // A file's registers come in runs of a few kinds: the last layouts this
  // thread built are kept with their facts, size and offsets, found again without locks.
  struct TUltimo {
    std::array<std::span<const TDescritorCampo>, 4> runs{};
    size_t quantidadeRuns = 0;
    std::string codigo;
    std::vector<TDescritorCampo> descritores;  // the rows as they were, against a layout rewritten in place
    TChaveDeslocamentos chave{};
    size_t tamanho = 0, quantidade = 0;
    // Points into the program-wide offset map, so it stays valid for this cache.
    const std::vector<uint32_t>* conhecidos = nullptr;
  };
  thread_local std::array<TUltimo, 8> recentes;
  thread_local size_t vez = 0;
  // Offsets can be shared only if all fields will lie in this one block and the runs fit the four
  // places of the key. Otherwise the register keeps pointers.
  const bool tabela = !blocos_ && campos_.empty() && runs.size() <= 4;
  // A first match by register code and by address and length of each run. The contents of the rows
  // are compared separately below.
  auto conhecido = [&](const TUltimo& u) {
    if (u.quantidadeRuns != runs.size() || u.codigo != *codigo_) return false;
    for (size_t k = 0; k < runs.size(); ++k) {
      const auto& run = runs.begin()[k];
      if (run.data() != u.runs[k].data() || run.size() != u.runs[k].size()) return false;
    }
    return true;
  };
  TUltimo* achado = nullptr;
  for (size_t k = 0; tabela && !achado && k < recentes.size(); ++k)
    if (conhecido(recentes[k])) achado = &recentes[k];
  bool mesmo = achado != nullptr;
  // Without a hit this is the slot to be overwritten, but nothing is written to it until the
  // fields have been built.
  TUltimo& ultimo = achado ? *achado : recentes[vez];
  size_t tamanho = 0, quantidade = 0;
  TChaveDeslocamentos chave{};
  const std::vector<uint32_t>* conhecidos = nullptr;
  if (mesmo) {
    // Byte for byte: rows equal in bytes are equal rows; rows that differ
    // only in padding take the long way, which gives the same facts.
    static_assert(std::is_trivially_copyable_v<TDescritorCampo>);
    // Runs are stored one after another in "descritores", so i marks where the current run begins
    // there.
    size_t i = 0;
    for (auto run : runs) {
      mesmo = mesmo && (run.empty() || std::memcmp(run.data(), ultimo.descritores.data() + i, run.size_bytes()) == 0);
      i += run.size();
    }
  }
  if (mesmo) {
    chave = ultimo.chave;
    tamanho = ultimo.tamanho;
    quantidade = ultimo.quantidade;
    conhecidos = ultimo.conhecidos;
  } else {
    // The long way: sizes are added up from the field kinds, and the facts are looked up under a
    // lock.
    for (auto run : runs) {
      quantidade += run.size();
      for (const auto& d : run) tamanho += tamanhoCampo(d.tipo);
    }
    // Leaves the register untouched, with no empty block to free.
    if (quantidade == 0) return nullptr;
    size_t k = 0;
    for (auto run : runs) {
      // An empty run keeps a null in its place. A layout without extras thus has the key of its
      // main run followed by nulls.
      if (k < chave.size()) chave[k] = run.empty() ? nullptr : fichasDe(run.data(), run.size(), *codigo_);
      ++k;
    }
    conhecidos = tabela ? deslocamentosDe(chave) : nullptr;
  }
  if (quantidade == 0) return nullptr;
  // Fields added to an earlier block need the pointer form; for a register without fields this
  // does nothing.
  Desagrupar();
  // Done before any field is constructed, so that adding the pointers below cannot fail for lack
  // of memory.
  if (!conhecidos) campos_.reserve(campos_.size() + quantidade);
  auto* bloco = static_cast<TBlocoCampos*>(::operator new(TBlocoCampos::kCabecalho + tamanho + sobra));
  // The newest block goes to the front. The order of blocks does not matter, as field positions
  // come from the pointers or the offsets.
  bloco->proximo = blocos_;
  bloco->tamanho = tamanho;
  blocos_ = bloco;
  std::byte* lugar = bloco->Dados();
  size_t k = 0;
  for (auto run : runs) {
    const size_t n = k++;
    if (run.empty()) continue;
    // Only four runs fit the key, so a later run fetches its facts here.
    const TFichaCampo* fichas = n < chave.size() ? chave[n] : fichasDe(run.data(), run.size(), *codigo_);
    for (size_t i = 0; i < run.size(); ++i) {
      TCampo* campo = colocarCampo(lugar, run[i].tipo, fichas[i], fichas[i].registro, periodo_);
      if (!conhecidos) campos_.push_back(campo);
      // The same step that was added up for the allocation. If the two differed, the last field
      // would pass the end of the block.
      lugar += tamanhoCampo(run[i].tipo);
    }
  }
  std::byte* resto = sobra ? bloco->Dados() + tamanho : nullptr;
  // Without a shared table the pointers in campos_ are the final form.
  if (!tabela) return resto;
  if (!conhecidos) {
    std::vector<uint32_t> deslocamentos;
    deslocamentos.reserve(campos_.size());
    // Offsets count from the first field, not from the block header, and hold for each later
    // register built from the same facts.
    for (TCampo* c : campos_)
      deslocamentos.push_back(static_cast<uint32_t>(reinterpret_cast<std::byte*>(c) - bloco->Dados()));
    conhecidos = guardarDeslocamentos(chave, std::move(deslocamentos));
  }
  // Borrowed from the program-wide table and not owned, so the destructor leaves it alone.
  deslocamentos_ = conhecidos->data();
  quantidadeTabela_ = static_cast<uint32_t>(conhecidos->size());
  // Assigning a fresh vector gives the memory back; clear() would keep the capacity in each
  // register.
  campos_ = std::vector<TCampo*>();
  // The cache slot already describes this layout.
  if (mesmo) return resto;
  vez = (vez + 1) % recentes.size();
  k = 0;
  // At most four runs get here, because "tabela" is true at this point.
  for (auto run : runs) ultimo.runs[k++] = run;
  ultimo.quantidadeRuns = runs.size();
  ultimo.codigo = *codigo_;
  ultimo.descritores.clear();
  // A copy of the rows themselves, so that a table later rewritten at the same address is noticed
  // by the byte comparison.
  for (auto run : runs) ultimo.descritores.insert(ultimo.descritores.end(), run.begin(), run.end());
  ultimo.chave = chave;
  ultimo.tamanho = tamanho;
  ultimo.quantidade = quantidade;
  ultimo.conhecidos = conhecidos;
  return resto;
}

// Gives this register a description of its own without touching the shared text other registers
// point to. A later DefinirCabecalho drops it again.
void TReg::SetDescricao(const std::string& d) {
  descricaoPropria_ = std::make_unique<std::string>(d);
  descricao_ = descricaoPropria_.get();
}

TReg::TReg(const TCabecalhoRegistro& cabecalho, const TDescritorCampo* campos, size_t quantidade,
           const std::string& linha, TPeriodo* periodo, int32_t numeroLinha) {
  // The order is fixed: creating the fields needs the code and period set here, and loading the
  // line needs the fields.
  DefinirCabecalho(cabecalho, periodo, numeroLinha);
  CriarCampos(campos, quantidade);
  CarregarLinha(linha, numeroLinha);
}

// Also reports the referenced values: each filled or empty reference field is queued in the list
// that belongs to its register code.
TReg::TReg(const TLeiauteRegistro& leiaute, const std::string& linha, TPeriodo* periodo, int32_t numeroLinha,
           const TListasReferencia& listas) {
  DefinirCabecalho(leiaute.cabecalho, periodo, numeroLinha);
  // Room for the line is requested together with the fields, so the register usually needs a
  // single allocation. A layout without fields returns null here.
  std::byte* lugar = CriarCamposBloco({leiaute.campos, leiaute.extras}, linha.size());
  // Must be set before the line is loaded, since CarregarVistas uses it to decide how far the
  // fields reach.
  quantidadeExtras_ = static_cast<uint8_t>(leiaute.extras.size());
  CarregarLinha(linha, numeroLinha, reinterpret_cast<char*>(lugar));
  const TCadastrosReferenciados cadastros = cadastrosReferenciados(leiaute);
  size_t i = 0;
  // Every path through this step advances i, also for rows without a reference. It is the field
  // position across both tables, and skipping once would read the wrong fields afterwards.
  auto referenciar = [&](const TDescritorCampo& d) {
    if (cadastros.quantidade == 0 || !d.listaReferencias || !*d.listaReferencias) {
      ++i;
      return;
    }
    const std::string_view lista = d.listaReferencias;
    // listas[k] belongs to cadastros.codigos[k], so both must be in the same order. A null list is
    // passed over.
    for (size_t k = 0; k < cadastros.quantidade; ++k)
      if (lista == cadastros.codigos[k] && listas[k]) listas[k]->AddPendente(Campo(i)->GetValor());
    ++i;
  };
  // Standard rows before extras, the order in which the fields were created.
  for (const auto& d : leiaute.campos) referenciar(d);
  for (const auto& d : leiaute.extras) referenciar(d);
}

void TReg::DefinirCabecalho(const TCabecalhoRegistro& c, TPeriodo* periodo, int32_t numeroLinha) {
  ordinal_ = c.ordinal;
  numeroLinha_ = numeroLinha;
  quantidadeCampos_ = c.quantidadeCampos;
  nivel_ = c.nivel;
  bloco_ = descricaoCompartilhada(c.bloco);
  pai_ = descricaoCompartilhada(c.pai);
  periodo_ = periodo;
  descricao_ = descricaoCompartilhada(c.descricao);
  // Freed only after descricao_ points to the shared text, so it never refers to a deleted string.
  descricaoPropria_.reset();
  codigo_ = descricaoCompartilhada(c.codigo);
}

void TReg::CriarCampos(const TDescritorCampo* campos, size_t quantidade) {
  CriarCamposBloco({std::span<const TDescritorCampo>(campos, quantidade)});
}

// Takes ownership of a field built outside a block.
void TReg::AdicionarCampo(std::unique_ptr<TCampo> campo) {
  Desagrupar();
  limpoEm_ = 0;  // a field built elsewhere may carry an error mark
  // The place is made first with a null. Should growing the list fail, the field still belongs to
  // its unique_ptr; the release afterwards cannot fail.
  campos_.push_back(nullptr);
  campos_.back() = campo.release();
}

// Appends the extra fields and then reads the whole line again, because extras are found by their
// position behind the standard fields. Standard fields are loaded a second time as well.
void TReg::AdicionarCamposExtras(const TDescritorCampo* campos, size_t quantidade, const std::string& linha) {
  if (quantidade == 0) return;
  Desagrupar();
  campos_.reserve(campos_.size() + quantidade);
  CriarCampos(campos, quantidade);
  // Raised before the reload below, which would otherwise ignore the new fields.
  quantidadeExtras_ = static_cast<uint8_t>(quantidadeExtras_ + quantidade);
  CarregarLinha(linha, numeroLinha_);
}

// Returns copies that do not depend on the line, unlike the views of SepararVistas.
TPedacos TReg::SepararLinha(const std::string& linha) {
  TVistas vistas;
  SepararVistas(linha, vistas);
  return TPedacos(vistas.begin(), vistas.end());
}

// "|D301|123|" gives three views: an empty one before the first bar, "D301" and "123". Two
// adjacent bars give an empty piece. The views point into the given text and are valid only as
// long as it is.
void TReg::SepararVistas(std::string_view linha, TVistas& pedacos) {
  pedacos.clear();
  if (linha.empty()) return;
  // Pieces are a few bytes each: one walk over the bytes beats a search per
  // piece. The walk looks at eight bytes at a time, marking the bars among
  // them exactly (no carry crosses a byte), then the last few one by one.
  const char* inicio = linha.data();
  const char* const fim = inicio + linha.size();
  const char* p = inicio;
  constexpr uint64_t kBarras = 0x7C7C7C7C7C7C7C7Cull;  // '|' in every byte
  constexpr uint64_t kBaixos = 0x7F7F7F7F7F7F7F7Full;
  // Byte k of a word read from p is p[k] only in little-endian order.
  for (; std::endian::native == std::endian::little && fim - p >= 8; p += 8) {
    uint64_t palavra;
    // Copying into a word avoids a direct read from an address that may not be aligned.
    std::memcpy(&palavra, p, 8);
    const uint64_t x = palavra ^ kBarras;  // a bar byte becomes zero
    // Worked per byte: 00 gives 7F after the addition, and its complement under the masks is 80, a
    // mark. 01 gives 80 and 80 gives 7F with its own high bit added back, so both end as 00, no
    // mark.
    uint64_t marcas = ~(((x & kBaixos) + kBaixos) | x | kBaixos);  // the high bit of each zero byte
    while (marcas) {
      // The lowest mark is the first bar in the text. A mark at bit 23 gives 23 >> 3 = 2, the
      // third byte.
      const char* barra = p + (std::countr_zero(marcas) >> 3);
      pedacos.emplace_back(inicio, static_cast<size_t>(barra - inicio));
      inicio = barra + 1;
      // Clears the lowest mark, so the loop runs once per bar.
      marcas &= marcas - 1;
    }
  }
  // Handles the up to seven bytes left over, or the whole line where the byte order is not
  // little-endian. "inicio" carries on, so a piece may span both loops.
  for (; p != fim; ++p) {
    if (*p != '|') continue;
    pedacos.emplace_back(inicio, static_cast<size_t>(p - inicio));
    inicio = p + 1;
  }
  if (inicio != fim) pedacos.emplace_back(inicio, static_cast<size_t>(fim - inicio));  // a closing bar adds no empty piece
}

void TReg::CarregarCampos(TPedacos pedacos, int32_t numeroLinha) {
  TVistas vistas(pedacos.begin(), pedacos.end());
  // The pieces end with this call, so the fields are told to copy their values.
  CarregarVistas(vistas, numeroLinha, false);
}

// Keeps a copy of the line and lets the fields view it. The copy goes to "lugar" when the block
// has room for it, otherwise to memory of its own. An empty line changes no value.
void TReg::CarregarLinha(const std::string& linha, int32_t numeroLinha, char* lugar) {
  // One list of views per thread, reused line after line.
  thread_local TVistas pedacos;
  // With splitting switched off, neither the fields nor the stored line are touched.
  if (!separar_) return;
  const bool propria = !lugar && !linha.empty();
  char* copia = propria ? new char[linha.size()] : lugar;
  if (!linha.empty()) std::memcpy(copia, linha.data(), linha.size());
  SepararVistas(std::string_view(copia, linha.size()), pedacos);
  // Loads the new values while the former line is still alive, since some fields may go on viewing
  // it.
  CarregarVistas(pedacos, numeroLinha, true);
  if (linha_) {
    // A field this line left alone still views the former one: it keeps a copy.
    for (size_t i = 0; i < Quantidade(); ++i) Campo(i)->Desprender(linha_, linha_ + tamanhoLinha_);
    // Only after the fields have let go of this memory. A line inside a block is not deleted here,
    // as it goes with the block.
    if (linhaPropria_) delete[] linha_;
  }
  linha_ = copia;
  // Remembers who frees the copy: the register itself, or the block that contains it.
  linhaPropria_ = propria;
  tamanhoLinha_ = static_cast<uint32_t>(linha.size());
}

void TReg::CarregarVistas(const TVistas& pedacos, int32_t numeroLinha, bool estaveis) {
  if (!separar_ || pedacos.empty()) return;
  numeroLinha_ = numeroLinha;
  // Each value passes through one text per thread, so a long value costs one copy.
  thread_local std::string valor;
  // Stable text is handed over as a view; anything else passes through SetValor, which receives a
  // string of its own.
  auto carregar = [this, estaveis](size_t i, std::string_view texto) {
    if (estaveis) {
      Campo(i)->CarregarTexto(texto);
    } else {
      valor.assign(texto);
      Campo(i)->SetValor(valor);
    }
  };
  const size_t n = pedacos.size();
  const size_t s = quantidadeCampos_;
  const size_t e = quantidadeExtras_;
  const size_t quantidade = Quantidade();
  const size_t total = std::min(quantidade, s + e);
  // A short line leaves the missing standard fields empty.
  for (size_t i = 0; i < s && i < quantidade; ++i) carregar(i, i + 1 < n ? pedacos[i + 1] : std::string_view());
  // With 20 standard fields an ordinary closed line has 21 pieces. Extras are read from 23 pieces
  // on, the first from piece 21; with 22 they keep their values. Extras are trimmed, standard
  // fields are not.
  if (n > s + 2) {
    for (size_t i = s; i < total && i + 1 < n; ++i) carregar(i, apararVista(pedacos[i + 1]));
  } else if (s == 0 && e > 0) {
    for (size_t i = 0; i < total; ++i) carregar(i, i + 1 < n ? apararVista(pedacos[i + 1]) : std::string_view());
  }
}

// Replaces the values but keeps the line number the register already has.
void TReg::LerLinha(const std::string& linha) {
  if (separar_) CarregarLinha(linha, numeroLinha_);
}

void TReg::ForaDaLista(int32_t indice) { throw EListError(indice); }

// Virtual, so a register that carries the operation on its line can answer from there.
int32_t TReg::GetIND_OPER() { return indOper_; }

// Clearing also clears the marks of the fields; setting marks only the register. Call it with
// false before a new validation, because Validar never removes a mark.
void TReg::SetErro(bool erro) {
  if (!erro) {
    // No field anywhere was marked since this register's fields were last
    // clean: they still are, and the walk is skipped.
    const uint64_t marcas = TCampo::MarcasDeErro();
    if (limpoEm_ != marcas) {
      for (size_t i = 0; i < Quantidade(); ++i) {
        TCampo* c = Campo(i);
        if (c->GetErro()) c->SetErro(false);  // a clean field is only read, not written
      }
      // Stores the count read before the walk, so a mark set meanwhile leads to another walk next
      // time.
      limpoEm_ = marcas;
    }
  }
  erro_ = erro;
}

// The plain rule, from the row's mark and the register's operation. Subclasses override it where
// one field depends on another.
bool TReg::CampoObrigatorio(int32_t indice) {
  return ObrigatorioNaOperacao(GetCampo(indice)->GetObrigatoriedade(), GetIND_OPER());
}

// A mark of 2, for example, is demanded in operation 1, not in operation 0, and again in operation
// 2, where each mark from 0 to 2 counts. Any other operation demands nothing.
bool TReg::ObrigatorioNaOperacao(int32_t p, int32_t operacao) {
  switch (operacao) {
    case 0: return p == 0 || p == 1;
    case 1: return p == 0 || p == 2;
    case 2: return p == 0 || p == 1 || p == 2;
    default: return false;
  }
}

// Adds a message without changing the error state. Without a field the message gets an empty field
// name and number 0.
void TReg::AdicionarMensagem(TListaMensagens& mensagens, int32_t tipo, const std::string& texto,
                             const TCampo* campo) const {
  mensagens.push_back(std::make_unique<TMensagemValidacao>(tipo, *codigo_, numeroLinha_, texto,
                                                           campo ? campo->GetNome() : std::string(),
                                                           campo ? campo->GetNumero() : 0));
}

void TReg::AdicionarReferencia(TStringList* lista, int32_t posicao) const {
  if (lista) lista->AddPendente(GetCampo(posicao)->GetValor());
}

// The variant that also marks the register. It does not mark the field, so callers do that
// themselves.
void TReg::AdicionarErro(TListaMensagens& mensagens, const std::string& texto, const TCampo* campo) {
  AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto, campo);
  erro_ = true;
}

// Checks each field in order and appends the messages to the caller's list. Marks are only set
// here, never cleared, so a second run on corrected values needs SetErro(false) first.
void TReg::Validar(TListaMensagens& mensagens) {
  // A register of unknown code is marked as wrong without a message, and its fields are not looked
  // at.
  if (*codigo_ == kCodigoDesconhecido) {
    erro_ = true;
    return;
  }
  // Collected apart, so that completing them cannot alter messages other registers left in the
  // caller's list.
  TListaMensagens proprias;
  for (size_t i = 0; i < Quantidade(); ++i) {
    TCampo& campo = *Campo(i);
    // The required-field rule only asks about empty fields, and no field kind
    // finds anything to report in an empty value.
    const bool vazio = campo.GetValor().empty();
    if (vazio && CampoObrigatorio(static_cast<int32_t>(i))) {
      AdicionarErro(proprias, "É requerido.", &campo);
      campo.SetErro(true);
    }
    // The period rule comes with the shared facts of the field and is applied even to an empty
    // value, outside the test on "vazio".
    const uint8_t regra = campo.GetFicha().regraPeriodo;
    if (regra == 1)
      ValidarPeriodoAnterior(&campo, proprias);
    else if (regra == 2)
      ValidarPeriodoAteArquivo(&campo, proprias);
    if (!vazio) campo.Validar(proprias);
    // Carries a mark from the field to the register, including one that was there before this run.
    if (campo.GetErro()) erro_ = true;
  }
  CompletarMensagens(proprias);
  for (auto& m : proprias) mensagens.push_back(std::move(m));
}

// Fills in line and code only where the message still has the marks for unknown, -1 and "----".
// Values already set are kept.
void TReg::CompletarMensagens(TListaMensagens& mensagens) const {
  for (auto& m : mensagens) {
    if (m->GetLinha() == -1) m->SetLinha(numeroLinha_);
    if (m->GetRegistro() == "----") m->SetRegistro(*codigo_);
  }
}

// Writes a bar, then each value followed by a bar, so two empty fields give "|||". Extras appear
// only in the unformatted line and only on request.
std::string TReg::MontarLinha(bool incluirExtras, bool formatado) {
  std::string linha = "|";
  // Guards against a header that states more fields than the register has.
  const size_t s = std::min<size_t>(quantidadeCampos_, Quantidade());
  auto escrever = [&linha, formatado](TCampo& c) {
    // Decimals are formatted in either mode; the other kinds only when "formatado" is set.
    bool decimal = c.GetTipo() == TCampo::kTipoDecimal;
    linha += (formatado || decimal ? c.GetValorFormatado() : c.GetValorSemFormatacao()) + "|";
  };
  for (size_t i = 0; i < s; ++i) escrever(*Campo(i));
  if (formatado || !incluirExtras) return linha;
  for (size_t i = s; i < Quantidade(); ++i) {
    TCampo& c = *Campo(i);
    if (c.GetNome() == "IDE_QV") {
      // Building the line also changes the field, which holds the fixed mark afterwards.
      c.SetValor("_SPED_QV_");
      linha += "_SPED_QV_|";
    } else {
      escrever(c);
    }
  }
  return linha;
}

// Shared checks.

namespace {


// Without a period both limits are 0, so any positive date lies after the end.
int32_t dataInicial(const TPeriodo* p) { return p ? p->DT_INI : 0; }
int32_t dataFinal(const TPeriodo* p) { return p ? p->DT_FIM : 0; }

}  // namespace

// Gives the name of the actual class, also when called through a TReg pointer. If demangling
// fails, the raw name is returned.
std::string TReg::NomeClasse() const {
  const char* bruto = typeid(*this).name();
  int estado = 0;
  char* nome = abi::__cxa_demangle(bruto, nullptr, nullptr, &estado);
  std::string r = estado == 0 && nome ? nome : bruto;
  // The demangled name was allocated with malloc and belongs to the caller; free accepts null.
  std::free(nome);
  return r;
}

// Checks the upper limit only, and the last day itself is accepted. For a period ending on
// 20241231, 20241231 passes and 20250101 is reported.
void TReg::ValidarDataFimPeriodo(TCampo* campo, TListaMensagens& mensagens) {
  if (campo->GetValorInteiro() > dataFinal(periodo_)) {
    AdicionarErro(mensagens, "Deve possuir data menor ou igual a data final do registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarDataNoPeriodo(TCampo* campo, TListaMensagens& mensagens) {
  int32_t x = campo->GetValorInteiro();
  // Both limits belong to the period.
  if (x < dataInicial(periodo_) || x > dataFinal(periodo_)) {
    AdicionarErro(mensagens, "Deve possuir dentro do período descrito no registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarPeriodoAnterior(TCampo* campo, TListaMensagens& mensagens) {
  // Dividing by 100 drops the day: a start of 20240115 becomes 202401. The month of the start is
  // refused as well, so 202312 is the latest value to pass.
  if (campo->GetValorInteiro() >= dataInicial(periodo_) / 100) {
    AdicionarErro(mensagens, "Deve possuir data anterior ao período contemplado no registro '0000'.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarPeriodoAteArquivo(TCampo* campo, TListaMensagens& mensagens) {
  // Here the month of the start is accepted: against 202401, 202401 passes and 202402 is reported.
  if (campo->GetValorInteiro() > dataInicial(periodo_) / 100) {
    AdicionarErro(mensagens, "Deve possuir data igual ou anterior ao período contemplado no arquivo.", campo);
    campo->SetErro(true);
  }
}

void TReg::ValidarDataPosterior(TCampo* anterior, TCampo* posterior, TListaMensagens& mensagens) {
  int32_t x = anterior->GetValorInteiro();
  int32_t y = posterior->GetValorInteiro();
  // Equal dates pass, and a later date that reads as 0 is not compared. The message names the
  // later field, but both fields are marked.
  if (y < x && y > 0) {
    AdicionarErro(mensagens,
                  "Deve possuir data posterior ou igual a data do campo " + std::to_string(anterior->GetNumero()) +
                      " - " + anterior->GetNome() + ".",
                  posterior);
    posterior->SetErro(true);
    anterior->SetErro(true);
  }
}

void TReg::ValidarDatasNoPeriodo(TCampo* primeiro, TCampo* segundo, TListaMensagens& mensagens) {
  auto fora = [this](int32_t v) { return v < dataInicial(periodo_) || v > dataFinal(periodo_); };
  // One date inside the period is enough. A single message covers the pair, without a field of its
  // own, and both fields are marked.
  if (fora(primeiro->GetValorInteiro()) && fora(segundo->GetValorInteiro())) {
    AdicionarErro(mensagens,
                  "Pelo menos um dos dois campos data (" + std::to_string(primeiro->GetNumero()) + " - " +
                      primeiro->GetNome() + " e " + std::to_string(segundo->GetNumero()) + " - " +
                      segundo->GetNome() + ") deve possuir data dentro do período descrito no registro '0000'.");
    segundo->SetErro(true);
    primeiro->SetErro(true);
  }
}

// Returns true when the value is refused. Only a message is added; neither the register nor the
// field is marked, so the caller has to act on the result.
bool TReg::ValidarValorPositivo(int32_t indice, TListaMensagens& mensagens) {
  TCampo* campo = GetCampo(indice);
  const std::string& valor = campo->GetValor();
  size_t virgula = valor.find(',');
  // The parts around the comma are read as whole numbers. "0,50" gives 0 and 50 and passes, "0,00"
  // gives 0 and 0 and is refused. Without a comma both parts are the whole text.
  std::string inteira = virgula == std::string::npos ? valor : valor.substr(0, virgula);
  std::string decimal = virgula == std::string::npos ? valor : valor.substr(virgula + 1);
  if (lerInteiro64Saturado(inteira) <= 0 && lerInteiro64Saturado(decimal) <= 0) {
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, "Deve possuir valor maior que '0' (zero).", campo);
    return true;
  }
  return false;
}

namespace {

// Guards against a wrong position in the calling code, not against bad input: it throws and names
// the parameter and the class.
TCampo* campoDecimal(TReg& r, int32_t indice, const char* parametro) {
  TCampo* c = r.GetCampo(indice);
  if (c->GetTipo() != TCampo::kTipoDecimal)
    throw Exception(std::string("O campo referente ao parâmentro '") + parametro +
                    "' informado no método Concomitancia da classe " + r.NomeClasse() + " não é do tipo double.");
  return c;
}

}  // namespace

void TReg::Concomitancia(TListaMensagens& mensagens, int32_t IndiceCampo1, int32_t IndiceCampo2) {
  TCampo* c1 = campoDecimal(*this, IndiceCampo1, "IndiceCampo1");
  TCampo* c2 = campoDecimal(*this, IndiceCampo2, "IndiceCampo2");
  double a = c1->GetValorDouble();
  double b = c2->GetValorDouble();
  // Reports when exactly one of the two is filled: 10 and 0 give a message, 0 and 0 none. The
  // message does not mark the register as wrong.
  if ((a > kToleranciaValor && b < kToleranciaValor) || (b > kToleranciaValor && a < kToleranciaValor))
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro,
                      "Quando for informado valor no campo '" + c1->GetRotulo() +
                          "', é necessário informar também, um valor no campo '" + c2->GetRotulo() +
                          "' ou vice-versa.",
                      c1);
}

// The form for a product: when two of the three fields are filled, the third must be too. 100, 18
// and 0 reports the missing result, while a single filled field reports nothing.
void TReg::Concomitancia(TListaMensagens& mensagens, int32_t IndMultiplicando, int32_t IndMultiplicador,
                         int32_t IndResultado) {
  TCampo* cm = campoDecimal(*this, IndMultiplicando, "IndMultiplicando");
  TCampo* cd = campoDecimal(*this, IndMultiplicador, "IndMultiplicador");
  TCampo* cr = campoDecimal(*this, IndResultado, "IndResultado");
  double m = cm->GetValorDouble();
  double d = cd->GetValorDouble();
  double r = cr->GetValorDouble();
  auto texto = [](TCampo* x, TCampo* y, TCampo* falta) {
    return "Quando forem informados valores nos campos " + x->GetRotulo() + " e " + y->GetRotulo() +
           ", é necessário informar também, um valor no campo " + falta->GetRotulo() + " ou vice-versa.";
  };
  if (m > kToleranciaValor && d > kToleranciaValor && r < kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cm, cd, cr));
  else if (m > kToleranciaValor && d < kToleranciaValor && r > kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cm, cr, cd));
  else if (m < kToleranciaValor && d > kToleranciaValor && r > kToleranciaValor)
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoErro, texto(cd, cr, cm));
}

// Compares three amounts with the situation code. The first digit is the origin and the other two
// the situation; only origins 0, 1 and 2 are judged.
void TReg::ValidarCST(TListaMensagens& mensagens, int32_t valor1, int32_t valor2, int32_t valor3, int32_t cst) {
  TCampo* v1 = GetCampo(valor1);
  TCampo* v2 = GetCampo(valor2);
  TCampo* v3 = GetCampo(valor3);
  TCampo* s = GetCampo(cst);
  // Read as a number the code loses its leading zeros, so they are put back: 60 becomes "060",
  // origin "0" and situation "60".
  std::string codigo = completarComZeros(std::to_string(s->GetValorInteiro()), 3);
  std::string origem = codigo.substr(0, 1);
  std::string situacao = codigo.substr(1, 2);
  if (origem != "0" && origem != "1" && origem != "2") return;
  double a = v1->GetValorDouble(), b = v2->GetValorDouble(), c = v3->GetValorDouble();
  const char* regra = nullptr;
  // These situations need all three amounts, so a single one near zero is enough for the error.
  if (situacao == "00" || situacao == "10") {
    if (b < kToleranciaValor || a < kToleranciaValor || c < kToleranciaValor) regra = ", devem possuir valor quando o CST for igual a ";
  } else if (situacao == "40" || situacao == "41" || situacao == "50" || situacao == "60") {
    if (b > kToleranciaValor || a > kToleranciaValor || c > kToleranciaValor) regra = ", não devem possuir valor quando o CST for igual a ";
  }
  // Other situations have no rule here, and codes that fit theirs leave "regra" null.
  if (!regra) return;
  AdicionarErro(mensagens, "Os campos " + v2->GetRotulo() + ", " + v1->GetRotulo() + ", " + v3->GetRotulo() +
                               regra + situacao + " no campo " + s->GetRotulo() + " registro " + GetCodigoRegistro() +
                               ".");
  // Only the field of the code is marked, although the message names all four fields.
  s->SetErro(true);
}

// Expects the result to be the first factor times the second as a percentage: 1000 and 18 should
// give 180. Differences within the tolerance pass.
void TReg::ValidarCalculo(TListaMensagens& mensagens, int32_t fatorA, int32_t fatorB, int32_t resultado,
                          double aliquota) {
  TCampo* a = GetCampo(fatorA);
  TCampo* b = GetCampo(fatorB);
  TCampo* r = GetCampo(resultado);
  double esperado = a->GetValorDouble() * b->GetValorDouble() / 100;
  double diferenca = std::fabs(esperado - r->GetValorDouble());
  if (diferenca <= kToleranciaValor) return;
  std::string texto = "O campo " + r->GetRotulo() + " possui valor que não fecha com o cálculo dos campos " +
                      a->GetRotulo() + " x " + b->GetRotulo() + " registro " + GetCodigoRegistro() + ".";
  // The gap is an error only when "aliquota" is practically zero and the gap exceeds 0.0299. In
  // all other cases it is a warning, which marks nothing.
  if (aliquota < kToleranciaValor && diferenca > 0.0299) {
    AdicionarErro(mensagens, texto);
    r->SetErro(true);
  } else {
    AdicionarMensagem(mensagens, TMensagemValidacao::kTipoAdvertencia, texto);
  }
}

// Compares the two fields as whole numbers. The message is tied to the second field, but both are
// marked, as either may be the wrong one.
void TReg::ValidarIgualdade(TListaMensagens& mensagens, int32_t campoA, int32_t campoB) {
  TCampo* a = GetCampo(campoA);
  TCampo* b = GetCampo(campoB);
  if (a->GetValorInteiro() == b->GetValorInteiro()) return;
  AdicionarErro(mensagens,
                "Valor informado no campo " + b->GetRotulo() + "deve ser igual ao valor do campo " + a->GetRotulo() +
                    ".",
                b);
  a->SetErro(true);
  b->SetErro(true);
}

// An empty result means that the situation has no such description, which callers can use as the
// sign that no restriction applies.
std::string TReg::DescricaoSituacao(int32_t situacao) {
  switch (situacao) {
    case 2: return "'02' (Documento cancelado)";
    case 3: return "'03' (Escrituração extemporânea de documento cancelado)";
    case 4: return "'04' (NF-e ou CT-e - denegado)";
    case 5: return "'05' (NF-e ou CT-e - Numeração inutilizada)";
    default: return std::string();
  }
}

// Narrows the list to the two cancelled situations, 2 and 3; 4 and 5 give an empty text.
std::string TReg::DescricaoSituacaoCancelada(int32_t situacao) {
  return situacao == 2 || situacao == 3 ? DescricaoSituacao(situacao) : std::string();
}

// Names the fields that identify a document. The match is exact, including case.
bool TReg::CampoIdentificacaoDocumento(std::string_view nome) {
  static constexpr std::string_view kIdentificacao[] = {"REG", "IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT", "SER", "NUM_DOC"};
  for (std::string_view n : kIdentificacao)
    if (nome == n) return true;
  return false;
}

// Works on the stored text, so "02" is recognised while "2" gives an empty result.
std::string TReg::DescricaoSituacaoCanceladaTexto(const std::string& situacao) {
  if (situacao == "02") return DescricaoSituacaoCancelada(2);
  if (situacao == "03") return DescricaoSituacaoCancelada(3);
  return std::string();
}

// Reports each filled field that the situation does not allow. The caller decides through
// "permitido" which fields may stay filled, and empty fields are passed over.
void TReg::ValidarCamposSituacao(TListaMensagens& mensagens, const std::string& descricao,
                                 const std::function<bool(const TCampo&)>& permitido) {
  const std::string texto = "Não deve conter informações se o código de situação igual a '" + descricao + "'.";
  for (size_t i = 0; i < Quantidade(); ++i) {
    TCampo* c = Campo(i);
    // IDE_QV always holds the layout's mark, never information of the document.
    if (c->GetNome() == "IDE_QV" || permitido(*c) || c->GetValorFormatado().empty()) continue;
    AdicionarErro(mensagens, texto, c);
    c->SetErro(true);
  }
}
