// The shared part of every booking of one fiscal document: the order in which
// a document reaches KESH (units, natures of operation, complementary
// information, master record, detail steps), the tables all document kinds
// share and the five detail tables each kind names itself, and the small code
// conversions of the detail writers. Document bookings derive from it
// virtually, so a SPED booking holds one single part of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Registro1.h"
#include "TLancamento1.h"

class TDocumento;

class TLancamentoDocumento : public TLancamento {
 public:
  static constexpr const char* kDTSERV = "DTSERV";  // + the year's two digits
  static constexpr const char* kPDSNOP = "PDSNOP";
  static constexpr const char* kINFCMP = "INFCMP";

  // Keeps the owner as the document; creates no table (the most-derived
  // constructor calls CriarArquivos).
  TLancamentoDocumento(TComum* dono, IDadosLancamento* dados);
  // With the owner's own company data.
  explicit TLancamentoDocumento(TComum* dono);
  ~TLancamentoDocumento() override;

  // The three own tables; derived bookings call it first in theirs.
  void CriarArquivos() override;
  // The cadastres, then the ICMS-by-rate and accounting-split tables, DTSERV,
  // PDSNOP, INFCMP, the retention, Simples Nacional and invoice tables.
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The template; a booking number (master record), 0 or -1.
  int32_t Lancar() override;

  // The master step: the booking number, 0 (the stored master may not be
  // overwritten) or -1 (an exclusion of a document not in the books).
  virtual int32_t GravarMestre() { return kLancarNaoSobrescrever; }
  virtual void GravarDetalhesIcms(int32_t) {}
  virtual void GravarDesmembramentoContabil(int32_t) {}
  virtual void GravarAdicional(int32_t) {}
  virtual void GravarItens(int32_t) {}
  virtual void GravarRetencoes(int32_t) {}
  virtual void GravarSimplesNacional(int32_t) {}
  virtual void GravarFaturamento(int32_t) {}
  virtual void GravarDime(int32_t) {}
  virtual void GravarPisCofins(int32_t) {}
  virtual void GravarRendimentosPagos(int32_t) {}
  // True once the master step has excluded the document: the detail steps
  // then only remove what its booking left.
  virtual bool GetExclusao() const { return false; }

  void GravarNaturezaOperacao();
  void GravarInformacaoComplementar();
  void GravarItensServico(int32_t lancamento);

  // A DIEF/DIME exclusion code's value slot: 1, 2, 4, otherwise 10.
  static int16_t PosicaoDime(int32_t codigo);
  // The letter of a Simples Nacional split class; "R" for any other class.
  static std::string LetraClasseDesmembramento(int32_t classe);
  // The character of a detail type; empty for any other type.
  static std::string LetraTipoDetalhamento(int32_t tipo);
  // "E" (purchase) or "S" followed by the booking number in at least 6 digits.
  std::string ChaveDocumento(int32_t lancamento) const;

  TDocumento* GetDocumento() const { return documento_; }
  TPersistencia* GetServicos() const { return servicos_.get(); }
  TPersistencia* GetNaturezas() const { return naturezas_.get(); }
  TPersistencia* GetInformacoes() const { return informacoes_.get(); }

 protected:
  // The common start of a detail writer: removes the booking's rows of the
  // table. False when nothing is to be written (an exclusion, or no lines),
  // the table's indexes then brought up to date when rows went.
  bool RemoverDetalhes(TPersistencia& tabela, const std::string& chave, bool haLinhas);
  // The loop of a detail writer over `quantidade` lines: the booking's old
  // rows go (RemoverDetalhes; with soComGravados and no lines, a table without
  // a row of the booking is not touched at all); then for each line the
  // record is framed and `preencher(i, gravador)` fills it (false: the line
  // has no row), and it is appended with its index entries put in place, as
  // the removal took the old rows' entries out: the indexes are rebuilt only
  // when they were not in step. The record is cleared once, before the first
  // line: what a line leaves unwritten carries over to the next.
  template <class Preencher>
  void GravarLinhas(TPersistencia& tabela, const std::string& chave, bool haLinhas, size_t quantidade,
                    std::vector<uint8_t>& registro, Preencher preencher, bool soComGravados = false) {
    TImagemRegistro g(registro);
    tabela.LimparRegistro(registro);
    if (soComGravados && !haLinhas && tabela.Buscar(chave, registro) == 0) return;
    if (!RemoverDetalhes(tabela, chave, haLinhas)) return;
    tabela.LimparRegistro(registro);
    for (size_t i = 0; i < quantidade; ++i) {
      g.Emoldurar();
      if (preencher(i, g)) tabela.Inserir(registro, true);
    }
    tabela.ReindexarSeNecessario();
  }

  // Created by the derived booking under its own names (ENTDIC, SAIDIC ...).
  std::unique_ptr<TPersistencia> detalhesIcms_;
  std::unique_ptr<TPersistencia> desmembramento_;
  std::unique_ptr<TPersistencia> retencoes_;
  std::unique_ptr<TPersistencia> simplesNacional_;
  std::unique_ptr<TPersistencia> faturamento_;

 private:
  TDocumento* documento_;
  std::unique_ptr<TPersistenciaDetalItemServico> servicos_;
  std::unique_ptr<TPersistenciaNaturezaOperacao> naturezas_;
  std::unique_ptr<TPersistenciaInformacaoComplementar> informacoes_;
};
