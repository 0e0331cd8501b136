// The income-paid block: QV800 incomes with their QV810 retentions, checked
// for the aggregate rule and booked into PGTOSREI and RETPGTOS.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TDesmContabil1.h"
#include "TLancamento1.h"
#include "TMovimentoBloco1.h"
#include "TabelasPagamento1.h"

class TMovimentoRendimentoPago : public TMovimentoBloco {
 public:
  using TRendimentos = std::vector<std::unique_ptr<TRendimentoPago>>;
  static constexpr const char* kMensagemSucesso = "Rendimentos pagos escriturados com sucesso";
  static constexpr const char* kMensagemAgregado =
      "Quando informado Agregado (CSLL, COFINS e PIS/PASEP), não informe os mesmos impostos separadamente";

  TMovimentoRendimentoPago(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TMovimentoBloco(registros, mensagens, dadosBase) {}

  const TRendimentos& GetRendimentos() const { return rendimentos_; }
  void SetDadosLancamento(IDadosLancamento* dados) { dadosLancamento_ = dados; }
  // An aggregate retention (TIP_RET 2) anywhere in the block beside a
  // separate CSLL, COFINS or PIS/PASEP (3, 4, 5) anywhere: one error.
  void ValidarAgregados() override;

 protected:
  bool TemCadastro() override { return GetParticipantes()->Count() > 0; }
  bool ComValidacao() const override { return true; }
  void LerRegistro(TReg* registro) override;
  std::unique_ptr<TLancamento> CriarLancamento() override;
  std::string MensagemSucesso() const override { return kMensagemSucesso; }

 private:
  TRendimentos rendimentos_;
  TRendimentoPago* rendimentoAtual_ = nullptr;
  IDadosLancamento* dadosLancamento_ = nullptr;
};

class TLancamentoRendimentoPago : public TLancamento {
 public:
  explicit TLancamentoRendimentoPago(TMovimentoRendimentoPago* dono);
  TLancamentoRendimentoPago(TMovimentoRendimentoPago* dono, IDadosLancamento* dados);
  ~TLancamentoRendimentoPago() override;

  void CriarArquivos() override;
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The incomes only: the block has no units to register.
  int32_t Lancar() override;
  void LancarRendimentos();

 private:
  TMovimentoRendimentoPago* movimento_;
  std::unique_ptr<TPersistenciaRendimentoPago> rendimentos_;
  std::unique_ptr<TPersistenciaRendimentoPagoRetencao> retencoes_;
};
