// The part every SPED document booking adds to its purchase or sales booking:
// the observation cadastre OBSERV (shared by all companies), the unit
// conversion factors PSFTCV, the accounts of an ICMS adjustment code and the
// model of a referenced coupon. It is never booked alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamentoDocumento1.h"

class TDocumentoSped;
class TItemSped;
class TReg;

class TLancamentoSped : public virtual TLancamentoDocumento {
 public:
  static constexpr const char* kOBSERV = "OBSERV";
  static constexpr const char* kPSFTCV = "PSFTCV";

  ~TLancamentoSped() override;

  // OBSERV in the shared folder, then PSFTCV; both tracked. Nothing is opened.
  void CriarArquivos() override;
  // OBSERV, then PSFTCV, in mode 2; false at the first that does not open.
  // The shared part's tables are the SPED booking's to open.
  bool AbrirArquivos() override;
  // Releases the two tables; may run again.
  void FecharArquivos() override;

  // The observation's code in OBSERV (its first 70 characters), inserted when
  // new; 0 for an empty text.
  uint32_t GravarObservacao(const std::string& texto);
  // The item's unit conversion into PSFTCV: appended the first time, its
  // factor and barcode rewritten after that. An item without factor books none.
  void GravarFatorConversao(uint32_t produto, const TItemSped& item);
  // The standard booking's accounts for an ICMS adjustment code: those of
  // type 0 or type 11; 0 for any other type, an unknown code included.
  uint32_t ContaDebitoAjuste(const std::string& codigo) const;
  uint32_t ContaCreditoAjuste(const std::string& codigo) const;
  // 0 for "02", 2 for "2E", 1 for any other model.
  static uint8_t ModeloCupomReferenciado(const std::string& modelo);
  // A date field DDMMAAAA as the number AAAAMMDD; -99 when it is empty or not
  // eight digits.
  static int32_t DataCampo(const TReg* registro, int32_t indice);

  TDocumentoSped* GetDocumentoSped() const { return documentoSped_; }
  TPersistencia* GetObservacoes() const { return observacoes_.get(); }
  TPersistencia* GetFatoresConversao() const { return fatores_.get(); }
  TPersistencia* GetTransporteTabela() const { return transporte_; }

 protected:
  // One record per register of the list, appended with its index entries.
  // Each record is cleared first when asked; otherwise what a record leaves
  // unwritten carries over to the next, as the sales tables keep it.
  template <class Lista, class Preencher>
  static void GravarRegistrosLista(TPersistencia& tabela, size_t tamanho, const Lista& lista, bool limparCada,
                                   Preencher preencher) {
    if (lista.empty()) return;
    std::vector<uint8_t> registro(tamanho);
    TImagemRegistro g(registro);
    tabela.LimparRegistro(registro);
    for (const TReg* r : lista) {
      if (limparCada)
        g.Novo();
      else
        g.Emoldurar();
      preencher(r, g);
      tabela.Inserir(registro, true);
    }
    tabela.ReindexarSeNecessario();
  }

  // As a part of a SPED booking: the most-derived constructor builds the
  // shared part (this mention of it is not run) and creates the tables.
  explicit TLancamentoSped(TComum* dono);

  // The SPED booking's transport table; this part neither creates nor frees it.
  void SetTransporteTabela(TPersistencia* tabela) { transporte_ = tabela; }

 private:
  std::unique_ptr<TPersistenciaObservacao> observacoes_;
  TPersistencia* transporte_ = nullptr;
  std::unique_ptr<TPersistenciaFatorConversao> fatores_;
  TDocumentoSped* documentoSped_;
};
