// The booking of an inventory file: each total's items and their ICMS
// complements into the pair of tables named after the inventory date, which
// every import of that date replaces as a whole.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "TLancamento1.h"
#include "TabelasInventario1.h"

class TInventario;
class TItemInventario;
class TTotalInventario;

class TLancamentoInventario : public TLancamento {
 public:
  explicit TLancamentoInventario(TInventario* inventario);
  TLancamentoInventario(TInventario* inventario, IDadosLancamento* dados);
  ~TLancamentoInventario() override;

  // The frame's tables, then both tables of every inventory date, each held
  // open (mode 2) until the booking closes: a date whose tables do not open
  // leaves the whole file for the next cycle before anything is emptied.
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  // The units, then every total; 0.
  int32_t Lancar() override;
  void LancarInventario();

 private:
  struct TTabelasData {
    std::unique_ptr<TPersistenciaInventario> itens;
    std::unique_ptr<TPersistenciaInformacaoComplInventario> complementos;
  };
  // Empties the date's tables; EGravacaoFalhou when one does not reopen.
  void AbrirArquivosInventario(TTabelasData& tabelas);
  void GravarItens(const TTotalInventario& total, TTabelasData& tabelas);
  void GravarComplementos(const TTotalInventario& total, const TItemInventario& item, uint32_t produto,
                          TPersistenciaInformacaoComplInventario& complementos);

  TInventario* inventario_;
  std::map<std::string, TTabelasData> tabelas_;  // by the date part of the names
};
