// The supplier table: a tracked table that also keeps the suppliers inserted
// during the current booking, so they are found before the indexes are rebuilt.
#pragma once

#include <cstdint>
#include <string>

#include "Classes1.h"
#include "TCatalogoTabelas1.h"

// The record number of a supplier inserted during the booking.
class TRegistro : public TObject {
 public:
  explicit TRegistro(uint32_t numero) : numero_(numero) {}
  uint32_t GetNumero() const { return numero_; }

 private:
  uint32_t numero_;
};

class TPersistenciaFornecedor : public TBaseComCaches {
 public:
  static constexpr bool kComCaches = true;
  static const TDefinicaoTabela kDefinicao;
  // Supplier record: the number at 2 and the three identifying texts of
  // indexes 2, 3 and 4.
  static constexpr size_t kPosicaoNumero = 2;
  static constexpr size_t kPosicaoTexto1 = 228;
  static constexpr size_t kPosicaoTexto2 = 248;
  static constexpr size_t kPosicaoTexto3 = 265;

  TPersistenciaFornecedor(const std::string& pasta, const std::string& nome, int32_t tamanhoRegistro);
  ~TPersistenciaFornecedor() override;

  void Inserir(const uint8_t* registro, bool reindexar) override;
  int32_t Buscar(const std::string& chave, uint8_t* registro) override;
  const uint8_t* GetUltimoRegistro() const { return ultimoRegistro_; }

 private:
  std::string ChaveInserido(const uint8_t* registro) const;

  TStringList inseridos_;
  const uint8_t* ultimoRegistro_ = nullptr;
};
