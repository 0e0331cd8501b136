// The daily fuel movement: one closing per product and day (1300) with its
// tanks (1310) and their nozzle readings (1320), booked into KESH's yearly
// movement, tank and nozzle tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamento1.h"
#include "TMovimentoBloco1.h"
#include "TTanque1.h"
#include "TabelasCombustivel1.h"

// One 1300 with its tanks.
class TMovimentoCombustivel : public TObject {
 public:
  using TTanques = std::vector<std::unique_ptr<TTanque>>;
  // Ownership moves in, and the raw pointer returned stays good for as long as this movement
  // lives, even as more tanks are added.
  TTanque* AdicionarTanque(std::unique_ptr<TTanque> tanque) {
    tanques_.push_back(std::move(tanque));
    return tanques_.back().get();
  }
  const TTanques& GetTanques() const { return tanques_; }

 private:
  TTanques tanques_;

  // The macros supply the Set and Get methods used by the reader and the booking. The decimal
  // fields too are set from the register's text, and are written as doubles.
  VORX_MEMBRO_TEXTO(COD_ITEM, 60)
  VORX_MEMBRO_TEXTO(DT_FECH, 8)
  VORX_MEMBRO_DECIMAL(ESTQ_ABERT, 13)
  VORX_MEMBRO_DECIMAL(VOL_ENTR, 13)
  VORX_MEMBRO_DECIMAL(VOL_DISP, 13)
  VORX_MEMBRO_DECIMAL(VOL_SAIDAS, 13)
  VORX_MEMBRO_DECIMAL(ESTQ_ESCR, 13)
  VORX_MEMBRO_DECIMAL(VAL_AJ_PERDA, 13)
  VORX_MEMBRO_DECIMAL(VAL_AJ_GANHO, 13)
  VORX_MEMBRO_DECIMAL(FECH_FISICO, 13)
};

// Reads the block in file order and owns the resulting movements. The booking object works on them
// through a plain pointer, so this one must outlive it.
class TMovimentoDiarioCombustivel : public TMovimentoBloco {
 public:
  using TMovimentos = std::vector<std::unique_ptr<TMovimentoCombustivel>>;
  static constexpr const char* kMensagemSucesso = "Movimentação Diária de Combustíveis escriturada com sucesso";

  TMovimentoDiarioCombustivel(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TMovimentoBloco(registros, mensagens, dadosBase) {}

  const TMovimentos& GetMovimentos() const { return movimentos_; }
  void SetDadosLancamento(IDadosLancamento* dados) { dadosLancamento_ = dados; }

 protected:
  void LerRegistro(TReg* registro) override;
  std::unique_ptr<TLancamento> CriarLancamento() override;
  std::string MensagemSucesso() const override { return kMensagemSucesso; }

 private:
  void LerRegistro1300(TReg* registro);
  void LerRegistro1310(TReg* registro);
  void LerRegistro1320(TReg* registro);

  TMovimentos movimentos_;
  // The parents for the next 1310 and 1320. Both point at objects owned through movimentos_ and
  // are null until a register of their kind is read; the tank goes back to null at each 1300.
  TMovimentoCombustivel* movimentoAtual_ = nullptr;
  TTanque* tanqueAtual_ = nullptr;
  // Not owned; when null, CriarLancamento uses the constructor without it.
  IDadosLancamento* dadosLancamento_ = nullptr;
};

class TLancamentoMovDiarioCombustivel : public TLancamento {
 public:
  // Base names only: NomeAnual makes the yearly table name from each.
  static constexpr const char* kCMBSMD = "CMBSMD";
  static constexpr const char* kCMBSPT = "CMBSPT";
  static constexpr const char* kCMBSVV = "CMBSVV";

  explicit TLancamentoMovDiarioCombustivel(TMovimentoDiarioCombustivel* dono);
  TLancamentoMovDiarioCombustivel(TMovimentoDiarioCombustivel* dono, IDadosLancamento* dados);
  ~TLancamentoMovDiarioCombustivel() override;

  // The three yearly tables; a period whose year is not two digits refuses the booking.
  void CriarArquivos() override;
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  int32_t Lancar() override;
  void LancarMovimentos();

 private:
  // The movement's record number; 0 when its product is not in the file.
  uint32_t GravarMovimento(const TMovimentoCombustivel& movimento);
  // Needs the nonzero number GravarMovimento returned. Replaces all the tanks stored under it, and
  // with an empty tank list just deletes them.
  void GravarTanques(uint32_t movimento, const TMovimentoCombustivel& dados);
  // Works from the positions left by the latest tank deletion, so it must run before that list is
  // cleared or filled again.
  void ExcluirBicos();
  // The tank must already carry its record number, which links the nozzles to it.
  void GravarBicos(const TTanque& tanque);

  TMovimentoDiarioCombustivel* movimento_;
  std::unique_ptr<TPersistenciaMovimentoCombustivel> movimentos_;
  std::unique_ptr<TPersistenciaTanque> tanques_;
  std::unique_ptr<TPersistenciaVolumeVenda> bicos_;
};
