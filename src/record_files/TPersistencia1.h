// The engine of one KESH record-file table: the record file, its memo file and
// its numbered index files, all in one folder and named after the table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Arquivos1.h"
#include "Classes1.h"
#include "TIndice1.h"

// What a rebuild does when building a key fails: the service installs the stop
// of its own system service here. By default the stop is only written to the log.
using TPararServico = void (*)();
void definirPararServico(TPararServico parar);  // nullptr restores the default
// What the program does with its pending events between the retries of an
// index-file write; by default nothing.
using TProcessarPendentes = void (*)();
void definirProcessarPendentes(TProcessarPendentes processar);  // nullptr restores the default

class TPersistencia : public TObject {
 public:
  // Modes of Abrir.
  static constexpr int32_t kModoLeitura = 0;
  static constexpr int32_t kModoEscrita = 1;
  static constexpr int32_t kModoLeituraEscrita = 2;
  // The record framing the engine writes when it deletes a record.
  static constexpr uint8_t kMoldura = '*';
  static constexpr size_t kPosicaoExcluido = 1;
  static constexpr uint8_t kExcluido = 1;
  // Waits and attempts of the shared files.
  static constexpr int kTentativasMemo = 50;
  static constexpr int kEsperaMemoMs = 3000;
  static constexpr int kTentativasIndice = 10;
  static constexpr int kEsperaIndiceMs = 500;
  // Longest error text the list takes.
  static constexpr size_t kMaximoMensagem = 600;

  // The folder ends in the path separator; the record size must be positive.
  TPersistencia(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
  ~TPersistencia() override;
  TPersistencia(const TPersistencia&) = delete;
  TPersistencia& operator=(const TPersistencia&) = delete;

  void SetNome(const std::string& nome);
  std::string GetNomeArquivo() const { return nomeArquivo_; }
  int32_t GetTamanhoRegistro() const { return tamanhoRegistro_; }
  bool Abrir(int32_t modo);
  void Fechar();
  bool Aberto() const { return arquivo_.Aberto(); }

  // Records. Every image is R bytes.
  void LimparRegistro(uint8_t* registro);
  uint8_t* GetBuffer() { return buffer_.data(); }
  virtual void Inserir(const uint8_t* registro, bool reindexar);
  void Regravar(const uint8_t* registro);
  bool Posicionar(int64_t posicao);
  bool Ler();
  int32_t QuantidadeRegistros();
  int32_t GetRegistroAtual() const { return registroAtual_; }
  virtual int32_t Buscar(const std::string& chave, uint8_t* registro);
  bool BuscarUltimo(const std::string& chave, uint8_t* registro);
  void Excluir(const std::string& chave);
  TStringList* GetPosicoesExcluidas() { return &posicoesExcluidas_; }
  void Recriar();
  void CriarRange(const std::string& chave);
  bool LerRange(uint8_t* registro);
  uint32_t GravarMemo(const char* texto);

  // Indexes.
  void AdicionarIndice(TIndice* indice);
  void SelecionarIndice(uint16_t numero);
  std::string MontarChave(const uint8_t* registro) const;
  bool CarregarIndice();
  void Reindexar();

  // The recorded errors: text -> TMensagemValidacao; nullptr until the first one.
  const TStringList* GetErros() const { return erros_.get(); }

 protected:
  // Records an error of kind 1 once per text; a text over 600 characters raises.
  void RegistrarErro(const std::string& texto);

 private:
  // The index files as this table last read or wrote them, and whether they
  // hold what a rebuild of the record file would write (TPersistencia1.cpp).
  struct TMemoriaIndices;
  struct TChavesIndice;

  std::string NomeArquivoIndice(uint16_t numero) const;
  void DerivarNomes();
  int64_t LerRegistro(int64_t indiceRegistro, uint8_t* destino);
  void LiberarIndiceCarregado();
  void MontarChaveEm(const TIndice& indice, const uint8_t* registro, std::string& chave) const;
  bool InserirNosIndices(int64_t posicao, const uint8_t* registro);
  std::string Assinatura() const;
  void Guardar();
  void AdotarGuardado();
  void GravarIndices(std::vector<TChavesIndice>* listas);

  std::vector<uint8_t> buffer_;
  std::string pasta_;
  std::string nome_;
  std::string nomeArquivo_;
  std::string nomeArquivoIndice_;
  std::string nomeArquivoMemo_;
  std::string nomeArquivoPE_;
  TArquivoCompartilhado arquivo_;
  int32_t tamanhoRegistro_;
  std::unique_ptr<TMemoriaIndices> memoria_;
  int32_t registroAtual_ = 0;
  std::unique_ptr<TStringList> erros_;
  TStringList indices_;
  TStringList posicoesExcluidas_;
  std::unique_ptr<std::string> range_;
  size_t posicaoRange_ = 0;
  TIndice* indiceAtual_ = nullptr;
};
