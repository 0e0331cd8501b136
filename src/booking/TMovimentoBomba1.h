// The pumps of a filling station (1350) with their seals (1360) and nozzles
// (1370), read into TBomba objects and booked into KESH's pump tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLancamento1.h"
#include "TMovimentoBloco1.h"
#include "TTanque1.h"
#include "TabelasCombustivel1.h"

// Collects the pumps while the block is read and keeps them for the booking. The pumps belong to
// this object, and TLancamentoBomba reaches them through the pointer it is built with, so the
// movement must outlive its booking.
class TMovimentoBomba : public TMovimentoBloco {
 public:
  using TBombas = std::vector<std::unique_ptr<TBomba>>;
  static constexpr const char* kMensagemSucesso = "Movimentação de Bombas escriturada com sucesso";

  TMovimentoBomba(const TListaRegistros& registros, TColecaoMensagens* mensagens, TDadosBase* dadosBase)
      : TMovimentoBloco(registros, mensagens, dadosBase) {}

  const TBombas& GetBombas() const { return bombas_; }
  // The company data of the booking; the driver's own when none is given.
  void SetDadosLancamento(IDadosLancamento* dados) { dadosLancamento_ = dados; }

 protected:
  void LerRegistro(TReg* registro) override;
  std::unique_ptr<TLancamento> CriarLancamento() override;
  std::string MensagemSucesso() const override { return kMensagemSucesso; }

 private:
  void LerRegistro1350(TReg* registro);
  void LerRegistro1360(TReg* registro);
  void LerRegistro1370(TReg* registro);

  // Held by unique_ptr, so a pump's address stays the same while the vector grows.
  TBombas bombas_;
  TBomba* bombaAtual_ = nullptr;
  // Not owned; the caller keeps the object alive until the booking is done.
  IDadosLancamento* dadosLancamento_ = nullptr;
};

// Books the pumps into three tables, which it owns and which are released with it.
class TLancamentoBomba : public TLancamento {
 public:
  static constexpr const char* kCMBSBB = "CMBSBB";
  static constexpr const char* kCMBSLC = "CMBSLC";
  static constexpr const char* kCMBSBC = "CMBSBC";

  explicit TLancamentoBomba(TMovimentoBomba* dono);
  TLancamentoBomba(TMovimentoBomba* dono, IDadosLancamento* dados);
  ~TLancamentoBomba() override;

  void CriarArquivos() override;
  bool AbrirArquivos() override;
  void FecharArquivos() override;
  int32_t Lancar() override;
  void LancarBombas();

 private:
  // The pump's number (its CMBSBB record's).
  uint32_t GravarBomba(const TBomba& bomba);
  // Takes the number GravarBomba returned, so the pump has to be written before its seals; the
  // same holds for its nozzles.
  void GravarLacres(uint32_t bomba, const std::vector<TReg*>& lacres);
  void GravarBicos(uint32_t bomba, const std::vector<TReg*>& bicos);

  TMovimentoBomba* movimento_;
  std::unique_ptr<TPersistenciaBomba> bombas_;
  std::unique_ptr<TPersistenciaLacre> lacres_;
  std::unique_ptr<TPersistenciaBico> bicos_;
};
