// Change tracking of KESH's tables: the company's CHKFILE table, the update of
// one changed file's record in it, the clearing of the period cache folders,
// and the tracked table that runs the update when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes1.h"
#include "Registro1.h"
#include "TPersistencia1.h"

// CCHS\CHKFILE.PD: one record per changed table file.
namespace leiaute_chkfile {
inline constexpr size_t kTamanho = 284;
inline constexpr TCampoU8 kInicio = moldura::kInicio;  // '*'
inline constexpr TCampoU8 kExcluido = moldura::kFlagExcluido;
inline constexpr TCampoTexto kTexto = depois(kExcluido, 256);  // code + "\" + file name, NUL-terminated
inline constexpr TCampoI32 kDataHora = depois<TCampoI32>(kTexto);  // i32 DOS date (high) and time (low), -1 unreadable
inline constexpr TCampoU8 kAtualizado = depois<TCampoU8>(kDataHora);  // 1 at every update
inline constexpr TCampoU8 kVazio = TCampoU8(265);  // 1 when the file is empty or cannot be opened
inline constexpr TCampoU8 kFim = moldura::fim(kTamanho);  // '*'
static_assert(leiauteValido(kTamanho, {kInicio, kExcluido, kTexto, kDataHora, kAtualizado, kVazio, kFim}));
}  // namespace leiaute_chkfile

class TPersistenciaCheckArquivo : public TPersistencia {
 public:
  static constexpr const char* kPasta = "CCHS/";
  static constexpr const char* kNome = "CHKFILE";
  static constexpr int32_t kTamanho = static_cast<int32_t>(leiaute_chkfile::kTamanho);

  static constexpr bool kComCaches = false;
  static const TDefinicaoTabela kDefinicao;

  // The record size defaults to the layout's and can be no other.
  explicit TPersistenciaCheckArquivo(const std::string& pasta, const std::string& nome = kNome,
                                     int32_t tamanhoRegistro = kTamanho);

  // The copy the tracking keeps of the files (buscarRegistroCheck) is read
  // again after an insert.
  void Inserir(std::span<const uint8_t> registro, bool reindexar) override;
};

// What the tracking needs from the company data; the company-data class
// implements it.
class IDadosCache {
 public:
  virtual ~IDadosCache() = default;
  // The company's data folder, ending in the separator.
  virtual std::string GetPastaEmpresa() const = 0;
  // AAAAMM.
  virtual int32_t GetPeriodo() const = 0;
  // The company's code and its head office's (0 = none).
  virtual int32_t GetCodigoEmpresa() const = 0;
  virtual int32_t GetCodigoMatriz() const = 0;
  // The company's and the head office's change-tracking tables; either may be null.
  virtual TPersistenciaCheckArquivo* GetCheckArquivo() const = 0;
  virtual TPersistenciaCheckArquivo* GetCheckArquivoMatriz() const = 0;
};

// A company CHKFILE record that a batch of updates found before rewriting it:
// the table, its record index and its bytes then.
struct TRegistroCheckAchado {
  TPersistenciaCheckArquivo* tabela = nullptr;
  int64_t registro = -1;
  std::vector<uint8_t> bytes;
  std::string texto;  // the record's text field: the code and the file name
};

// The record of `texto` (a code and a file name) in the open table, exactly
// as the table's Buscar finds it by the text's key: which of equal keys, a
// deleted record the index still holds, a name the normalisation changes. The
// table's records and index entries are kept by the process after a first
// look: the records are confirmed once per open of the table (which holds them
// against other writers) and after each write the tracking makes; the index
// file, which others may write meanwhile, by its state before every use.
// Without a copy that can answer (a missing index, a file too big) the
// table's own search runs. False when there is no record.
bool buscarRegistroCheck(TPersistenciaCheckArquivo& tabela, const std::string& texto, TRegistroCheckAchado& achado);

// One update; lives only for it.
class TCache : public TObject {
 public:
  static constexpr const char* kArquivoMantido = "ANUAL.PD";

  explicit TCache(IDadosCache* dados);

  int32_t GetCodigoMatriz() const { return codigoMatriz_; }
  void SetCodigoMatriz(int32_t codigo) { codigoMatriz_ = codigo; }

  // Registers the file (with its folder) in the company's and the head office's
  // table; `achado`, when given, is the company table's record already found
  // for it.
  void AtualizarArquivo(const std::string& arquivo, const TRegistroCheckAchado* achado = nullptr);
  // Never raises: a failure ends in the log. Without `achado` (a record of
  // this table found for the file) the record is searched.
  void AtualizarRegistro(const std::string& arquivo, TPersistenciaCheckArquivo* tabela,
                         const TRegistroCheckAchado* achado = nullptr);
  // Clears the period cache folders of the company and of the head office.
  void AtualizarAnual();
  // Deletes every file of the folder but ANUAL.PD; sub-folders stay.
  void LimparPastaPeriodo(const std::string& pasta);

 private:
  IDadosCache* dados_;
  int32_t codigoMatriz_;
  TPersistenciaCheckArquivo* checkArquivo_;
  TPersistenciaCheckArquivo* checkArquivoMatriz_;
};

// A table whose changes KESH is told of when the table is destroyed.
class TPersistenciaComCaches : public TPersistencia {
 public:
  TPersistenciaComCaches(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro)
      : TPersistencia(pasta, nome, tamanhoRegistro) {}
  ~TPersistenciaComCaches() override;

  // Not owned; null leaves the table untracked.
  void SetDadosBase(IDadosCache* dados) { dados_ = dados; }
  // Tells the running booking's journal now of the CHKFILE record that the
  // update at the table's end rewrites (anunciarAlteracao).
  void AnunciarAlteracao();
  void SetAtualizarAnual(uint8_t atualizar) { atualizarAnual_ = atualizar; }
  uint8_t GetAtualizarAnual() const { return atualizarAnual_; }

 private:
  IDadosCache* dados_ = nullptr;
  uint8_t atualizarAnual_ = 0;
};

// What the destructor of a tracked table runs after closing its record file:
// the update of its file, and with the flag at 1 the period caches too.
// Nothing without company data or without the company's CHKFILE.PD.
void registrarAlteracao(IDadosCache* dados, const std::string& arquivo, uint8_t atualizarAnual);

// Inside a booking, the company CHKFILE record of the file told to the journal
// ahead (its bytes then flushed with the booking's next change) and kept for
// the file's update at the end of the batch, which then needs no search nor
// flush of its own. Nothing without a journal running.
void anunciarAlteracao(IDadosCache* dados, const std::string& arquivo);

// While one lives (on this thread), registrarAlteracao only queues; the last
// to end runs the queue in order, the same updates as without it, after telling
// the booking's journal of every CHKFILE record they rewrite: one flush for
// them all instead of one per table. For a booking's tables closed together.
class TLoteAlteracoes {
 public:
  TLoteAlteracoes();
  ~TLoteAlteracoes();
  TLoteAlteracoes(const TLoteAlteracoes&) = delete;
  TLoteAlteracoes& operator=(const TLoteAlteracoes&) = delete;
};
