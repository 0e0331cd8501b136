// The booking-check fixture with an accounting history: HIST.PD and LCPD.PD
// written from the flags and accounts a test sets, the history loaded before
// the checks run, and a hook on the company data as loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ApoioValidacoes.h"
#include "TDadosEmpresa1.h"
#include "TLancamentoPadrao1.h"

namespace apoio_validacoes {

// The purchase and the sale of ApoioValidacoes with the whole value in 'Outras'
// ICMS, so that the ICMS sum closes.
inline TCampos compraHistorico() { return juntar(c100Compra(), {{"VL_OUT_ICMS", "100,00"}}); }
inline TCampos vendaHistorico() { return juntar(c100Venda(), {{"VL_OUT_ICMS", "100,00"}}); }

class TesteHistorico : public TesteValidacoes {
 public:
  static constexpr uint32_t kHistorico = 12;  // the HIST_IDE of c100Compra

  void SetUp() override {
    TesteValidacoes::SetUp();
    historico_.codigo = kHistorico;
    lancamento_.historico = kHistorico;
    // A 'Valor Contábil' booked on both sides: no check misses its accounts.
    Conta(leiaute_lcpd::kDebitoValorContabil, 1);
    Conta(leiaute_lcpd::kCreditoValorContabil, 2);
  }

  void Marcar(TCampoU8 campo, uint8_t valor = 1) { historico_.bytes.emplace_back(campo, valor); }
  void Conta(TCampoU32 campo, uint32_t conta) { lancamento_.contas.emplace_back(campo, conta); }

  // A document with the history loaded (unless told not to); the hook runs on
  // the document read, after the company's own changes.
  template <class D>
  TMensagens Documento(const TCampos& c100, std::vector<std::string> filhos = {},
                       std::function<void(D&)> ajuste = nullptr) {
    kesh_.GravarHistoricos(kesh_.PastaKeshBase(), {historico_});
    // The standard booking goes the document's way unless a test chose one
    // (2 is KESH's purchase).
    TLancamentoKesh lancamento = lancamento_;
    auto oper = c100.find("IND_OPER");
    if (lancamento.tipoOperacao == 0 && oper != c100.end() && oper->second == "1") lancamento.tipoOperacao = 1;
    kesh_.GravarLancamentos(configuracao_.pasta, {lancamento});
    antes_ = [this, ajuste](TDocumento& d) {
      if (carregarHistorico_) {
        EXPECT_TRUE(dados_->CarregaHistorico(kHistorico));
      }
      if (empresaCarregada_) empresaCarregada_(*dados_->GetEmpresa());
      if (ajuste) ajuste(dynamic_cast<D&>(d));
    };
    return ValidarDocumento<D>(c100, filhos);
  }

  THistoricoKesh historico_;
  TLancamentoKesh lancamento_;
  bool carregarHistorico_ = true;
  // Values of the company no KESH file of the fixture carries (Simples Nacional, MEI ...).
  std::function<void(TDadosEmpresa&)> empresaCarregada_;
};

}  // namespace apoio_validacoes
