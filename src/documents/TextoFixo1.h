// The members of the document model's value records: texts of fixed capacity
// (a longer value keeps its first characters), amounts kept whole as read, and
// the declaration helpers that give each member its setter and its getter with
// the reading its record names. Also the owned insertion into keyed lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Classes1.h"
#include "Numeros1.h"
#include "Utilitarios1.h"

// A text of at most Cap characters (8-bit Windows-1252, so a byte is a
// character). Where a record gives a C buffer of N bytes, Cap is N - 1.
template <size_t Cap>
class TTextoFixo {
 public:
  static constexpr size_t kCapacidade = Cap;

  TTextoFixo() = default;
  TTextoFixo(std::string_view texto) { Definir(texto); }  // NOLINT: a member set from a literal default
  void Definir(std::string_view texto) { texto_ = std::string(texto.substr(0, Cap)); }
  void Limpar() { texto_.clear(); }
  const std::string& Texto() const { return texto_; }
  bool Vazio() const { return texto_.empty(); }

 private:
  std::string texto_;
};

// The readings of a member's text.
inline int32_t lerInteiroMembro(const std::string& texto) { return lerInteiroInicial32(texto); }
inline uint8_t lerByteMembro(const std::string& texto) { return static_cast<uint8_t>(lerInteiroInicial32(texto)); }
inline double lerDecimalMembro(const std::string& texto) { return converterEmDouble(texto); }
// The whole text as an integer, or Exception: for codes that must be one.
int32_t lerInteiroEstrito(const std::string& texto);
// C's "%f": six decimals and a point.
inline std::string formatarSeisCasas(double valor) { return formatarDouble(valor, 6); }
// The point-only reading: a comma ends the number. Kept only where no import
// field reaches the member.
inline double lerDecimalPontoMembro(const std::string& texto) { return lerDecimalInicial(texto); }

// The general decimal text of a value, read back the same by converterEmDouble.
inline std::string valorParaTexto(double valor) { return formatarDecimalGeral(valor); }
// The key of a rate in every list keyed by one: equal rates give equal keys
// whatever their text ("18", "18,00", "18.000"), in the general decimal form.
std::string chaveAliquota(double aliquota);
inline std::string chaveAliquota(const std::string& texto) { return chaveAliquota(converterEmDouble(texto)); }

// An amount's text cut to a record's width: only decimal places (and a
// separator left at the end) may go. False, with nothing written, when the
// integer part (sign included) does not fit: such a value is refused, never
// shortened into a different number.
bool textoNumericoNaLargura(const std::string& texto, size_t largura, std::string& saida);

// Adds an object under a key; the list owns its objects. When a sorted list
// ignores the key as a duplicate, the object is freed here and the result is
// null; otherwise the object kept.
template <class T>
T* adicionarPossuido(TStringList& lista, const std::string& chave, std::unique_ptr<T> objeto) {
  int antes = lista.Count();
  T* bruto = objeto.get();
  lista.AddObject(chave, bruto);
  if (lista.Count() == antes) return nullptr;  // unique_ptr frees the duplicate
  objeto.release();
  return bruto;
}

// Member declarations. Each expands to the public setter and getter and the
// private member; use them at the end of a class body.
//   TEXTO: text cut to cap, getter the text.       INTEIRO: cut to cap, leading integer.
//   BYTE: cut to cap, leading integer as a byte.   SEM_GETTER: cut to cap, setter only.
//   DECIMAL: kept whole, comma or point reading (largura is the record's width).
//   DECIMAL_PONTO: cut to cap, point-only reading.
#define VORX_MEMBRO_TEXTO(Nome, cap)                                  \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
  std::string Get##Nome() const { return m##Nome.Texto(); }           \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome;

#define VORX_MEMBRO_TEXTO_PADRAO(Nome, cap, padrao)                   \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
  std::string Get##Nome() const { return m##Nome.Texto(); }           \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome{padrao};

#define VORX_MEMBRO_SEM_GETTER(Nome, cap)                             \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome;

#define VORX_MEMBRO_INTEIRO(Nome, cap)                                \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
  int32_t Get##Nome() const { return lerInteiroMembro(m##Nome.Texto()); } \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome;

#define VORX_MEMBRO_INTEIRO_PADRAO(Nome, cap, padrao)                 \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
  int32_t Get##Nome() const { return lerInteiroMembro(m##Nome.Texto()); } \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome{padrao};

#define VORX_MEMBRO_DECIMAL(Nome, largura)                            \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome = v; }               \
  double Get##Nome() const { return lerDecimalMembro(m##Nome); }      \
                                                                      \
 private:                                                             \
  std::string m##Nome;

#define VORX_MEMBRO_DECIMAL_PADRAO(Nome, largura, padrao)             \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome = v; }               \
  double Get##Nome() const { return lerDecimalMembro(m##Nome); }      \
                                                                      \
 private:                                                             \
  std::string m##Nome = padrao;

#define VORX_MEMBRO_DECIMAL_PONTO(Nome, cap)                          \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome.Definir(v); }        \
  double Get##Nome() const { return lerDecimalPontoMembro(m##Nome.Texto()); } \
                                                                      \
 private:                                                             \
  TTextoFixo<cap> m##Nome;

#define VORX_MEMBRO_BYTE(Nome)                                        \
 public:                                                              \
  void Set##Nome(const std::string& v) { m##Nome = lerByteMembro(v); } \
  uint8_t Get##Nome() const { return m##Nome; }                       \
                                                                      \
 private:                                                             \
  uint8_t m##Nome = 0;
