// The record in which every check of the program reports one finding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes1.h"

class TMensagemValidacao : public TObject {
 public:
  static constexpr int kTipoAdvertencia = 0;
  static constexpr int kTipoErro = 1;
  static constexpr int kTipoConfirmacao = 2;
  // The rooms of the record, each with its terminator: a text keeps at most
  // one character less, and nothing from a NUL byte on.
  static constexpr size_t kTamanhoRegistro = 5;   // 4 characters and the terminator
  static constexpr size_t kTamanhoMensagem = 1000;
  static constexpr size_t kTamanhoCampo = 50;
  static constexpr size_t kMaximoLido = 600;     // what readers ever see of the text

  TMensagemValidacao(int32_t tipo, const std::string& registro, int32_t linha, const std::string& mensagem,
                     const std::string& campo, int32_t numeroCampo);

  int32_t GetTipo() const { return tipo_; }
  std::string GetNomeTipo() const;
  void SetRegistro(const std::string& registro);
  std::string GetRegistro() const;
  void SetLinha(int32_t linha) { linha_ = linha; }
  int32_t GetLinha() const { return linha_; }
  // The first 600 characters of the text; the stored text keeps up to 999.
  std::string GetMensagem() const;
  int32_t GetNumeroCampo() const { return numeroCampo_; }
  // For tests and diagnostics: the stored field name and the whole stored text.
  std::string NomeCampo() const;
  std::string MensagemCompleta() const;

 private:
  int32_t tipo_;
  int32_t linha_;
  int32_t numeroCampo_;
  std::string registro_;
  std::string mensagem_;
  std::string campo_;
};

// A text cut to what a message's reader sees (kMaximoLido): a path's folders
// give way first, in their middle, so that the file's name and the error
// around it stay; only a text with no such room left loses its end.
std::string cortarMensagem(std::string texto, size_t maximo = TMensagemValidacao::kMaximoLido);

// A list of messages owns them; whoever appends hands the message over.
using TListaMensagens = std::vector<std::unique_ptr<TMensagemValidacao>>;

// Appends an error message of a field check: code "----", line -1.
void adicionarErroCampo(TListaMensagens& lista, const std::string& texto, const std::string& nomeCampo,
                        int32_t numeroCampo);
