// Card operations (1600) and electronic-payment operations (1601): per period
// and participant, their totals in KESH's CCRDS, the two sharing one record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamento1.h"
#include "TMovimentoBloco1.h"
#include "TabelasPagamento1.h"

// GravarCampos takes it by reference, so the declaration is enough and the header need not include
// its definition.
class TImagemRegistro;

// The registers of one code, collected as they are.
class TMovimentoOperacoes : public TMovimentoBloco {
 public:
  TMovimentoOperacoes(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase,
                      std::string codigo)
      : TMovimentoBloco(registros, mensagens, dadosBase), codigo_(std::move(codigo)) {}
  // The registers still belong to the file's list; this vector merely points at them, in file
  // order.
  const std::vector<TReg*>& GetOperacoes() const { return operacoes_; }
  void SetDadosLancamento(IDadosLancamento* dados) { dadosLancamento_ = dados; }

 protected:
  // Field 1 of a register names a participant, and the booking can resolve it only from this list.
  bool TemCadastro() override { return GetParticipantes()->Count() > 0; }
  void LerRegistro(TReg* registro) override;
  IDadosLancamento* GetDadosLancamento() const { return dadosLancamento_; }

 private:
  // Set once by the subclass; LerRegistro keeps the registers whose code equals it and ignores the
  // rest.
  std::string codigo_;
  std::vector<TReg*> operacoes_;  // the file's registers
  // Not owned, and null unless set; CriarLancamento picks the booking's constructor by it.
  IDadosLancamento* dadosLancamento_ = nullptr;
};

// Adds just the code 1600, the success message and the booking class; collecting the registers is
// left to the base.
class TMovimentoOperacaoCartao : public TMovimentoOperacoes {
 public:
  static constexpr const char* kMensagemSucesso = "Operações com Cartões escrituradas com sucesso";
  TMovimentoOperacaoCartao(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TMovimentoOperacoes(registros, mensagens, dadosBase, "1600") {}

 protected:
  std::unique_ptr<TLancamento> CriarLancamento() override;
  std::string MensagemSucesso() const override { return kMensagemSucesso; }
};

// The same for code 1601, whose booking also registers the intermediary.
class TMovimentoPagamentoEletronico : public TMovimentoOperacoes {
 public:
  static constexpr const char* kMensagemSucesso =
      "Operações com Instrumentos de Pagamentos Eletrônicos escrituradas com sucesso";
  TMovimentoPagamentoEletronico(const TListaRegistros& registros, TColecaoMensagens* mensagens,
                                TDadosBase* dadosBase)
      : TMovimentoOperacoes(registros, mensagens, dadosBase, "1601") {}

 protected:
  std::unique_ptr<TLancamento> CriarLancamento() override;
  std::string MensagemSucesso() const override { return kMensagemSucesso; }
};

// One CCRDS record per period and participant (field 1 of the register),
// found and rewritten with only this booking's own fields.
class TLancamentoOperacoes : public TLancamento {
 public:
  explicit TLancamentoOperacoes(TMovimentoOperacoes* dono);
  TLancamentoOperacoes(TMovimentoOperacoes* dono, IDadosLancamento* dados);
  ~TLancamentoOperacoes() override;

  void CriarArquivos() override;
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  int32_t Lancar() override;
  void LancarOperacoes();

 protected:
  // Called with the stored or cleared record already in g and its key written. An override must
  // set its own fields only, since the rest may hold what the other kind of operation stored.
  virtual void GravarCampos(TImagemRegistro& g, TReg* registro) = 0;
  // The FORNEC code of the participant a field of the register names.
  uint32_t Participante(TReg* registro, int32_t campo);

 private:
  void GravarOperacao(TReg* registro);

  // Not owned: supplies the registers and the participant lookup, so it must outlive the booking.
  TMovimentoOperacoes* movimento_;
  std::unique_ptr<TPersistenciaOperacaoCartao> operacoes_;
};

// Writes the credit and debit totals of a 1600.
class TLancamentoOperacaoCartao : public TLancamentoOperacoes {
 public:
  using TLancamentoOperacoes::TLancamentoOperacoes;

 protected:
  void GravarCampos(TImagemRegistro& g, TReg* registro) override;
};

// Writes the intermediary's code and the sales, ISS and other totals of a 1601.
class TLancamentoPagamentoEletronico : public TLancamentoOperacoes {
 public:
  using TLancamentoOperacoes::TLancamentoOperacoes;

 protected:
  void GravarCampos(TImagemRegistro& g, TReg* registro) override;
};
