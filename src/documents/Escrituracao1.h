// What documents and the inventory need of the bookings, of the booking
// checks and of the company data: narrow interfaces that those subsystems
// fill in. The bookings and checks are reached through one installed factory,
// as the clock and the sleeper are; a document reaches its company data
// through the interface it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Diario1.h"

class TColecaoMensagens;
class TDadosBase;
class TDocumento;
class TInventario;

// One booking: opens its record files, writes, closes them. Lancar of a
// document booking answers the master record's number, kLancarNaoSobrescrever
// when it refused to write and kLancarExclusaoInexistente (purchases) when the
// exclusion asked has nothing to exclude.
inline constexpr int32_t kLancarNaoSobrescrever = 0;
inline constexpr int32_t kLancarExclusaoInexistente = -1;

class ILancamento {
 public:
  virtual ~ILancamento() = default;
  // Before AbrirArquivos, by the booking step only: a booking that journals
  // its changes starts its journal here (raising when it cannot).
  virtual void IniciarEscrituracao() {}
  virtual bool AbrirArquivos() = 0;
  virtual int32_t Lancar() = 0;
  // Closes whatever opened; harmless when nothing did or it ran before.
  virtual void FecharArquivos() = 0;
  // After FecharArquivos, by the booking step only. completo: Lancar ran to its end. A booking that
  // journals its changes keeps them here, or undoes them; a change that
  // failed raises EGravacaoFalhou (Diario1.h) when completo.
  virtual void EncerrarEscrituracao(bool completo) { (void)completo; }
};

// A table of the booking refused at its opening (stray bytes at its end, a
// folder in its place ...), message given. A block's booking step takes it as
// a table that did not open; any other EGravacaoFalhou is a booking undone
// for the disk, whose message stays.
class ETabelaRecusada : public EGravacaoFalhou {
 public:
  using EGravacaoFalhou::EGravacaoFalhou;
};

// The one closer of a booking: on every path its files are closed; only
// Concluir keeps what it wrote.
class TFechamentoLancamento {
 public:
  explicit TFechamentoLancamento(ILancamento& lancamento) : lancamento_(&lancamento) {}
  // Not concluded: closed and undone, raising nothing (an exception may be on its way).
  ~TFechamentoLancamento();
  TFechamentoLancamento(const TFechamentoLancamento&) = delete;
  TFechamentoLancamento& operator=(const TFechamentoLancamento&) = delete;
  // Closes and keeps the booking; EGravacaoFalhou when a write failed (undone).
  void Concluir();
  // Closes and undoes.
  void Fechar();

 private:
  ILancamento* lancamento_;
};

// The pause after a booking's files did not open, before the file is left for the next cycle.
inline constexpr int kPausaTabelasNaoAbertas = 5000;

// The booking step of a document: opens the booking's files (nothing, after
// the pause, when one does not open), runs Lancar and answers its value,
// closes on every path and keeps the changes only when the whole booking was
// written. A record write the record writer refused adds the booking's error
// message to `mensagens` (may be null) and goes on to the caller.
std::optional<int32_t> escriturarDocumento(ILancamento& lancamento, TColecaoMensagens* mensagens);
// The booking step of a block: as a document's, without the pause; false
// when the files did not open.
bool escriturarBloco(ILancamento& lancamento, TColecaoMensagens* mensagens);

// The booking checks of one document: each failed check adds one error to the
// message collection the checks were created with.
class IValidacoes {
 public:
  virtual ~IValidacoes() = default;
  virtual void Valida(TDocumento& documento) = 0;
};

// The booking class a document asks for.
enum class TTipoLancamento { Entrada, EntradaSped, Saida, SaidaSped };

class IFabricaEscrituracao {
 public:
  virtual ~IFabricaEscrituracao() = default;
  virtual std::unique_ptr<ILancamento> CriarLancamento(TDocumento& documento, TTipoLancamento tipo) = 0;
  virtual std::unique_ptr<ILancamento> CriarLancamentoInventario(TInventario& inventario) = 0;
  virtual std::unique_ptr<IValidacoes> CriarValidacoes(TColecaoMensagens* mensagens, TDadosBase* dadosBase) = 0;
};

// Installs the factory; nullptr removes it. The caller keeps ownership.
void definirFabricaEscrituracao(IFabricaEscrituracao* fabrica);
// The installed factory; raises Exception when none is installed.
IFabricaEscrituracao& fabricaEscrituracao();

// What the document readers ask of the company data.
class IDadosDocumento {
 public:
  virtual ~IDadosDocumento() = default;
  virtual uint32_t GetOpcaoInterligacao() const = 0;
  // Whether the company record says the company pays IPI.
  virtual bool GetEmpresaIpi() const = 0;
  virtual std::string GetCodigoIbgeMunicipioEmpresa() const = 0;
  virtual std::string ObterCodigoMunicipioSecundario(const std::string& ibge) const = 0;
  // The company's own code of the municipality of an IBGE code; empty when unknown.
  virtual std::string ObterCodigoMunicipio(const std::string& ibge) const = 0;
  virtual bool CarregaHistorico(int32_t codigo) = 0;
  // Whether a table of KESH's stands at its name but could not be read (its
  // line given): the document waits rather than be booked or refused by it.
  virtual bool TabelaInacessivel() const = 0;
  // The period AAAAMM as an integer (0 while empty); a purchase sets it from its date.
  virtual int32_t GetPeriodo() const = 0;
  virtual void SetPeriodo(const std::string& periodo) = 0;
  // Whether the company record puts the company in the Simples Nacional.
  virtual bool GetEmpresaSimplesNacional() const = 0;
  // The name of the company's origin system ("TULK", "QV" ...).
  virtual std::string GetSistemaOrigem() const = 0;
  // Whether the adjustment code is in the company's ICMS adjustment table.
  virtual bool ExisteAjusteIcms(const std::string& codigo) const = 0;
};

// The company data of a document seen through that interface; null when there
// is none to see.
std::unique_ptr<IDadosDocumento> criarDadosDocumento(TDadosBase* dadosBase);
