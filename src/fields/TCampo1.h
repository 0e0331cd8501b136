// The field base: one typed value of a register line with its layout facts,
// its checks, its display mask and its typed reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "Classes1.h"
#include "TMensagemValidacao1.h"

// The facts of a field that every field built from one layout row of one
// register shares: its number, kind, lengths, obligation, names, value domain
// and register code. Built once, never changed while a field uses it.
struct TFichaCampo {
  int32_t numero = 0;
  int32_t obrigatoriedade = 0;
  int8_t tipo = 0;  // TCampo::kTipoTexto, kTipoInteiro or kTipoDecimal
  uint8_t maximo = 0;
  uint8_t minimo = 0;
  uint8_t referencia = 0;
  uint8_t idDominio = 0;
  uint8_t casasDecimais = 0;
  bool ideQv = false;  // the layout's mark field, whose value is always the mark
  // Rules that the field's name alone decides, read once from the name.
  bool aceitaZero = false;  // a whole number for which zero is meaningful
  bool chaveDocumento = false;  // an electronic document key: digits only
  uint8_t regraPeriodo = 0;  // 1: a period before the file's; 2: a period up to the file's
  std::string nome;
  std::string descricao;
  std::string registroReferenciado;
  const TStringList* dominio = nullptr;  // the shared codes of idDominio, none for 0
  const std::string* registro = nullptr;  // the code of the field's register

  TFichaCampo() = default;
  TFichaCampo(int32_t numero, int maximo, int minimo, const std::string& nome, const std::string& descricao,
              const std::string& registroReferenciado, int32_t obrigatoriedade);
  // Sets the domain id and its shared code list.
  void DefinirDominio(uint8_t id);
};

// A field's value as read: a view of the text that holds it (the register's
// line, or the field's own copy), good until the field is set again. It turns
// into a std::string wherever one is needed.
class TValor : public std::string_view {
 public:
  constexpr TValor() = default;
  constexpr TValor(const char* dados, size_t tamanho) : std::string_view(dados, tamanho) {}
  explicit constexpr TValor(std::string_view v) : std::string_view(v) {}
  operator std::string() const { return std::string(data(), size()); }
  std::string Texto() const { return std::string(data(), size()); }
};
inline std::string operator+(const TValor& a, const std::string& b) { return a.Texto() + b; }
inline std::string operator+(const std::string& a, const TValor& b) { return std::string(a).append(b); }
inline std::string operator+(std::string&& a, const TValor& b) { return std::move(a.append(b)); }
inline std::string operator+(const TValor& a, const TValor& b) { return a.Texto().append(b); }
inline std::string operator+(const TValor& a, const char* b) { return a.Texto() + b; }
inline std::string operator+(const char* a, const TValor& b) { return std::string(a).append(b); }
inline std::string operator+(const TValor& a, char b) { return a.Texto() + b; }
inline std::ostream& operator<<(std::ostream& o, const TValor& v) { return o << std::string_view(v); }
inline void PrintTo(const TValor& v, std::ostream* o) { *o << '"' << std::string_view(v) << '"'; }

class TCampo : public TObject {
 public:
  static constexpr int32_t kTipoTexto = 0;
  static constexpr int32_t kTipoInteiro = 1;
  static constexpr int32_t kTipoDecimal = 2;
  // Maximum lengths above this are free texts and are not enforced.
  static constexpr int kMaximoControlado = 100;

  TCampo();
  ~TCampo() override;
  TCampo(const TCampo&) = delete;
  TCampo& operator=(const TCampo&) = delete;

  virtual std::string RemoverMascara(const std::string& texto) const;
  virtual std::string AplicarMascara(const std::string& texto) const;
  // The length of AplicarMascara(texto); a kind may count it without building the text.
  virtual size_t TamanhoMascarado(std::string_view texto) const { return AplicarMascara(std::string(texto)).size(); }
  // The length of RemoverMascara(texto); a kind may count it without building the text.
  virtual size_t TamanhoSemMascara(std::string_view texto) const { return RemoverMascara(std::string(texto)).size(); }
  virtual void SetValor(const std::string& texto, bool comparar = false);
  // Stores what SetValor(texto) stores, from a text that outlives the field
  // (its register's line): a kind whose value is that text, or its start,
  // keeps a view of it without a copy.
  virtual void CarregarTexto(std::string_view texto);
  virtual void Validar(TListaMensagens& mensagens);
  // While one lives, a value stored equal to the start of `texto` is kept as
  // a view of it instead of a copy: the register's line, which outlives its fields.
  class TOrigem {
   public:
    explicit TOrigem(std::string_view texto);
    ~TOrigem();
    TOrigem(const TOrigem&) = delete;
    TOrigem& operator=(const TOrigem&) = delete;

   private:
    std::string_view anterior_;
  };
  // A value that views [inicio, fim) becomes a copy of its own, before that text goes.
  void Desprender(const char* inicio, const char* fim);
  virtual int32_t GetValorInteiro() const;
  virtual double GetValorDouble() const;
  virtual bool Menor(const std::string& texto) const;
  virtual bool MenorOuIgual(const std::string& texto) const;
  virtual bool Maior(const std::string& texto) const;
  virtual bool MaiorOuIgual(const std::string& texto) const;
  virtual bool Igual(const std::string& texto) const;
  virtual bool Diferente(const std::string& texto) const;
  virtual bool ValorValido(const std::string& texto) const;
  virtual std::string GetValorTexto() const;

  std::string GetValorFormatado() const;
  std::string GetValorSemFormatacao() const;
  static double GetValorNumerico(std::string_view texto);
  std::string GetRotulo() const;
  // The allowed codes of a value domain; the caller owns the new sorted list.
  static TStringList* MontarDominio(uint8_t id);
  // The same codes, built once for the whole program and never changed; nullptr for id 0.
  static const TStringList* Dominio(uint8_t id);

  int32_t GetNumero() const { return Ficha().numero; }
  const std::string& GetNome() const { return Ficha().nome; }
  const std::string& GetDescricao() const { return Ficha().descricao; }
  TValor GetValor() const { return TValor(dados_, tamanho_); }
  std::string GetRegistro() const { return Ficha().registro ? *Ficha().registro : std::string(); }
  const std::string& GetRegistroReferenciado() const { return Ficha().registroReferenciado; }
  int32_t GetObrigatoriedade() const { return Ficha().obrigatoriedade; }
  int32_t GetTipo() const { return Ficha().tipo; }
  uint8_t GetTamanhoMaximo() const { return Ficha().maximo; }
  uint8_t GetTamanhoMinimo() const { return Ficha().minimo; }
  // The facts of this field, shared with its layout row.
  const TFichaCampo& GetFicha() const { return Ficha(); }
  void SetReferenciaObrigatoria(uint8_t valor);
  uint8_t GetReferenciaObrigatoria() const { return Ficha().referencia; }
  void SetErro(bool valor) {
    if (valor) marcasErro_.fetch_add(1, std::memory_order_relaxed);
    Marcar(kErro, valor);
  }
  // How many error marks were ever set on any field. A register that read this
  // count when its fields were all clean knows, while it has not grown, that
  // they still are. It starts at 1: 0 stands for "not known clean".
  static uint64_t MarcasDeErro() { return marcasErro_.load(std::memory_order_relaxed); }
  bool GetErro() const { return (ficha_ & kErro) != 0; }
  bool PossuiErro() const { return GetErro(); }
  bool GetAlterado() const { return (ficha_ & kAlterado) != 0; }

 protected:
  // The common construction steps of every field kind.
  TCampo(int32_t tipo, int32_t numero, int maximo, int minimo, const std::string& nome,
         const std::string& descricao, const std::string& registroReferenciado, int32_t obrigatoriedade,
         const std::string* registro);
  // From the shared facts of a layout row, which outlive the field.
  // Inline: a register builds dozens of fields a line.
  TCampo(int32_t tipo, const TFichaCampo& ficha, const std::string* registro) : ficha_(Endereco(&ficha)) {
    if (ficha.tipo != tipo || ficha.registro != registro) AjustarFicha(tipo, registro);
  }

  // The facts of this field alone (copied from the shared ones on first use),
  // for the constructors that take them one by one.
  TFichaCampo& FichaPropria();
  // Appends an error of this field (code "----", line -1) and sets the error flag.
  void AdicionarErro(TListaMensagens& mensagens, const std::string& texto);
  // The IDE_QV rule and the changed flag of SetValor; true when the caller may store.
  bool PrepararValor(const std::string& texto, bool comparar);
  // Stores a value: a view of the current origin when it starts it, else a copy.
  void DefinirValor(std::string_view valor);
  // Stores a view of a text that outlives the field, with no copy.
  void DefinirVista(std::string_view valor) {
    Liberar();
    dados_ = valor.data();
    tamanho_ = static_cast<uint32_t>(valor.size());
    dono_ = false;
  }
  // The value of the layout's mark field.
  void DefinirMarcaQv();
  // CarregarTexto of a kind that stores the text as it is.
  void CarregarSemMascara(std::string_view texto) {
    if (Ficha().ideQv)
      DefinirMarcaQv();
    else
      DefinirVista(texto);
  }
  void DefinirTipo(int32_t tipo);
  // Facts of its own for a field whose kind or register differ from the shared ones.
  void AjustarFicha(int32_t tipo, const std::string* registro);
  [[noreturn]] void ErroTipoInteiro() const;
  [[noreturn]] void ErroTipoDouble() const;
  [[noreturn]] void ErroTipoTexto() const;

 private:
  // Byte-wise order of the text against either form of the value.
  int CompararSemFormatacao(const std::string& texto) const;
  int CompararFormatado(const std::string& texto) const;

  // A field is its facts' address, three marks in that address's low bits
  // (the facts are 8-aligned) and its value's span: many fields per line, so
  // every byte counts.
  static constexpr uintptr_t kErro = 1;
  static constexpr uintptr_t kAlterado = 2;
  static constexpr uintptr_t kPropria = 4;  // the facts belong to this field alone
  static constexpr uintptr_t kMarcas = 7;
  static_assert(alignof(TFichaCampo) >= 8);

  const TFichaCampo& Ficha() const { return *reinterpret_cast<const TFichaCampo*>(ficha_ & ~kMarcas); }
  void Marcar(uintptr_t marca, bool valor) { ficha_ = valor ? ficha_ | marca : ficha_ & ~marca; }
  static uintptr_t Endereco(const TFichaCampo* ficha) { return reinterpret_cast<uintptr_t>(ficha); }

  void Liberar() {
    if (dono_) delete[] dados_;
  }

  static inline std::atomic<uint64_t> marcasErro_{1};

  uintptr_t ficha_;
  const char* dados_ = nullptr;
  uint32_t tamanho_ = 0;
  bool dono_ = false;  // dados_ is this field's own copy
};
