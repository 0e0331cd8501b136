// The root of every booking: the owner whose content is booked, its company
// data, the five cadastre tables every booking may need (units, products,
// participants and the two product tax tables), the virtual operations that
// create, open, run and close a booking, the cadastres of units, products and
// participants, and the booking steps through which the owners book.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "DadosLancamento1.h"
#include "Escrituracao1.h"
#include "TCatalogoTabelas1.h"
#include "TPersistenciaFornecedor1.h"

class TColecaoMensagens;
class TComum;
class TDesmContabil;
class TReg;

class TDiarioLancamento;

// The root of the booking classes and the documents' booking protocol
// (ILancamento): the booking step starts the booking's journal before the
// first table opens, and keeps or undoes what the booking wrote once every
// table closed.
class TLancamento : public ILancamento {
 public:
  // Table names and record sizes of the cadastres, in their creation order.
  static constexpr const char* kUNMED = "UNMED";
  static constexpr const char* kPRDSVN = "PRDSVN";
  static constexpr const char* kFORNEC = "FORNEC";
  static constexpr const char* kPDSTB = "PDSTB";
  static constexpr const char* kPSAJSN = "PSAJSN";

  // Neither is owned; both outlive the booking. Creates the five cadastre
  // tables (TLancamento::CriarArquivos: the virtual call reaches this level
  // during construction); no file is opened.
  TLancamento(TComum* dono, IDadosLancamento* dados);
  // The owner's own company data (TComum::GetDadosBase).
  explicit TLancamento(TComum* dono);
  // Owners hold a booking through this part; every table still held is released.
  ~TLancamento() override;
  TLancamento(const TLancamento&) = delete;
  TLancamento& operator=(const TLancamento&) = delete;

  virtual void CriarArquivos();
  // Mode 2 (read and write, other writers excluded), in creation order; false
  // at the first table that does not open. A booking refused for its table
  // names raises Exception; a table of stray bytes or one that cannot be
  // opened for a lasting reason raises ETabelaRecusada (message given).
  bool AbrirArquivos() override;
  // Releases every table object still held, in creation order; may run again.
  void FecharArquivos() override;
  // The units of the owner; 0.
  int32_t Lancar() override;
  // The journal: played back what an earlier booking left, then started (a
  // journal that cannot start raises EGravacaoFalhou, message given); after
  // the tables closed, it keeps or undoes the booking.
  void IniciarEscrituracao() override;
  void EncerrarEscrituracao(bool completo) override;

  // Units and products.
  void CadastrarUnidades();
  uint32_t CadastrarProduto(TReg* registro0200, uint8_t classe, const std::string& combustivel);
  void GravarProdutoPisCofins(uint32_t sequencial, TReg* registro0200, std::span<const uint8_t> produto);
  void GravarProdutoSimplesNacional(uint32_t sequencial, const std::string& codigo);
  // Participants.
  uint32_t BuscarFornecedor(std::span<uint8_t> registro, TReg* registro0150);
  uint32_t CadastrarFornecedor(TReg* registro0150);

  // The accounts of one accounting-split line: its own, or the standard
  // booking's detail line of the same index.
  uint32_t ContaDebito(const TDesmContabil& linha, int16_t indice) const;
  uint32_t ContaCredito(const TDesmContabil& linha, int16_t indice) const;

  // True once a table name could not be built from the file's data; nothing
  // may then be opened, and the error message has been added.
  bool GetRecusado() const { return recusado_; }

  TComum* GetDono() const { return dono_; }
  IDadosLancamento* GetDadosBase() const { return dados_; }
  TColecaoMensagens* GetMensagens() const;

  TPersistenciaFornecedor* GetFornecedores() const { return fornecedores_.get(); }
  TPersistenciaUnidade* GetUnidades() const { return unidades_.get(); }
  TPersistenciaProduto* GetProdutos() const { return produtos_.get(); }
  TPersistenciaProdutoPisCofins* GetProdutosPisCofins() const { return produtosPisCofins_.get(); }
  TPersistenciaProdutoSimplesNacional* GetProdutosSimplesNacional() const { return produtosSimples_.get(); }

 protected:
  // A table of the company folder (or the folder given), given the company
  // data for change tracking when its class registers changes.
  template <class T>
  std::unique_ptr<T> CriarTabela(const std::string& nome, size_t tamanho, const std::string& pasta = "") {
    auto tabela = std::make_unique<T>(pasta.empty() ? dados_->GetPastaEmpresa() : pasta, nome,
                                      static_cast<int32_t>(tamanho));
    if constexpr (T::kComCaches) tabela->SetDadosBase(dados_->GetDadosCache());
    return tabela;
  }
  // A yearly table's name: the base followed by the two digits of the
  // period's year. Anything but two digits refuses the booking: the error is
  // added and the empty text returned.
  std::string NomeAnual(const std::string& base);
  // Opens one table in mode 2; a table that was not created does not open (its
  // creation's failure fails the journal). A table of stray bytes or one that
  // cannot be opened for a lasting reason is refused with a message naming it
  // (ETabelaRecusada).
  bool Abrir(TPersistencia* tabela);
  // Opens the tables given, in that order, as AbrirArquivos does; a block
  // booking names only the tables it writes, so a cadastre table KESH holds
  // does not make it wait.
  bool AbrirTabelas(std::initializer_list<TPersistencia*> tabelas);
  // The memo offset of a text written again into a stored record that held
  // `anterior`: that offset when its entry is the very same text, so that a
  // rebooking does not grow the memo file, else the offset of a new entry.
  static uint32_t ReaproveitarMemo(TPersistencia& tabela, uint32_t anterior, const char* texto);
  void Advertir(const std::string& texto) const;
  void Recusar(const std::string& texto);

 private:
  TComum* dono_;
  std::unique_ptr<IDadosLancamento> dadosDono_;  // the view of the owner's company data
  IDadosLancamento* dados_;
  std::unique_ptr<TPersistenciaFornecedor> fornecedores_;
  std::unique_ptr<TPersistenciaUnidade> unidades_;
  std::unique_ptr<TPersistenciaProduto> produtos_;
  std::unique_ptr<TPersistenciaProdutoPisCofins> produtosPisCofins_;
  std::unique_ptr<TPersistenciaProdutoSimplesNacional> produtosSimples_;
  bool recusado_ = false;
  std::unique_ptr<TDiarioLancamento> diario_;
};

// The journal of one booking (Diario1.h) in its company folder, so that the
// booking is all or nothing: a journal left by an earlier booking of the
// company is played back first; the booking's changes are kept only when
// every one of them was written.
class TDiarioLancamento {
 public:
  explicit TDiarioLancamento(const TLancamento& lancamento);
  ~TDiarioLancamento();
  TDiarioLancamento(const TDiarioLancamento&) = delete;
  TDiarioLancamento& operator=(const TDiarioLancamento&) = delete;
  // Plays back what an earlier booking left, then starts this one's journal.
  // False (message and log line given) when either cannot be done: nothing
  // may be booked now.
  bool Iniciar();
  // After the booking's tables closed. completo: the booking ran to its end.
  // The changes stay when it did and each of them was written; otherwise they
  // are undone, and a failed change raises EGravacaoFalhou (message given).
  void Encerrar(bool completo);

 private:
  const TLancamento& lancamento_;
  std::unique_ptr<class TDiario> diario_;
};

// The company folders whose bookings ran under a journal are listed beside
// the program (kListaDiarios), so that a start plays back what a death left
// behind before any booking; each playback writes one log line. Each folder
// is listed by its drive ("X:\DADOS\0001\"), and a start plays back only the
// folders the drive mapping names now: a copy of the installation started on
// the same host never plays back, nor moves, the original's journals.
inline constexpr const char* kListaDiarios = "DiariosEscrituracao.txt";
// `guardado`: whether a kept booking's record still needs the rest of a mark
// (recuperarReservasEmpresas).
void recuperarDiariosPendentes(const std::function<bool(uint64_t marca)>& guardado = {});
