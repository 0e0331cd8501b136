// The field base: one typed value of a register line with its layout facts,
// its checks, its display mask and its typed reads.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TMensagemValidacao1.h"

class TCampo : public TObject {
 public:
  static constexpr int32_t kTipoTexto = 0;
  static constexpr int32_t kTipoInteiro = 1;
  static constexpr int32_t kTipoDecimal = 2;
  // Maximum lengths above this are free texts and are not enforced.
  static constexpr int kMaximoControlado = 100;

  TCampo();
  ~TCampo() override = default;
  TCampo(const TCampo&) = delete;
  TCampo& operator=(const TCampo&) = delete;

  virtual std::string RemoverMascara(const std::string& texto) const;
  virtual std::string AplicarMascara(const std::string& texto) const;
  virtual void SetValor(const std::string& texto, bool comparar = false);
  virtual void Validar(TListaMensagens& mensagens);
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
  static double GetValorNumerico(const std::string& texto);
  std::string GetRotulo() const;
  // The allowed codes of a value domain; the caller owns the new sorted list.
  static TStringList* MontarDominio(uint8_t id);

  int32_t GetNumero() const { return numero_; }
  const std::string& GetNome() const { return nome_; }
  const std::string& GetDescricao() const { return descricao_; }
  const std::string& GetValor() const { return valor_; }
  std::string GetRegistro() const { return registro_ ? *registro_ : std::string(); }
  const std::string& GetRegistroReferenciado() const { return registroReferenciado_; }
  int32_t GetObrigatoriedade() const { return obrigatoriedade_; }
  int32_t GetTipo() const { return tipo_; }
  uint8_t GetTamanhoMaximo() const { return maximo_; }
  uint8_t GetTamanhoMinimo() const { return minimo_; }
  void SetReferenciaObrigatoria(uint8_t valor) { referencia_ = valor; }
  uint8_t GetReferenciaObrigatoria() const { return referencia_; }
  void SetErro(bool valor) { erro_ = valor; }
  bool GetErro() const { return erro_; }
  bool PossuiErro() const { return erro_; }
  bool GetAlterado() const { return alterado_; }

 protected:
  // The common construction steps of every field kind.
  TCampo(int32_t tipo, int32_t numero, int maximo, int minimo, const std::string& nome,
         const std::string& descricao, const std::string& registroReferenciado, int32_t obrigatoriedade,
         const std::string* registro);

  // Appends an error of this field (code "----", line -1) and sets the error flag.
  void AdicionarErro(TListaMensagens& mensagens, const std::string& texto);
  // The IDE_QV rule and the changed flag of SetValor; true when the caller may store.
  bool PrepararValor(const std::string& texto, bool comparar);
  void DefinirValor(const std::string& valor) { valor_ = valor; }
  void DefinirTipo(int32_t tipo) { tipo_ = tipo; }
  [[noreturn]] void ErroTipoInteiro() const;
  [[noreturn]] void ErroTipoDouble() const;
  [[noreturn]] void ErroTipoTexto() const;

 private:
  // Byte-wise order of the text against either form of the value.
  int CompararSemFormatacao(const std::string& texto) const;
  int CompararFormatado(const std::string& texto) const;

  bool alterado_ = false;
  int32_t numero_ = 0;
  uint8_t maximo_ = 0;
  uint8_t minimo_ = 0;
  uint8_t referencia_ = 0;
  bool erro_ = false;
  int32_t obrigatoriedade_ = 0;
  int32_t tipo_ = kTipoTexto;
  std::string registroReferenciado_;
  const std::string* registro_ = nullptr;
  std::string valor_;
  std::string nome_;
  std::string descricao_;
};
