// The run shared by the block drivers: a file that carries a block of
// movements rather than a document is read over the common walk and booked
// through its booking class, and the driver answers the file's result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TComum1.h"

class TLancamento;

class TMovimentoBloco : public TComum {
 public:
  using TComum::TComum;

  // 6 when the file's validation already holds an error, 13 when the block's
  // own check fails, 1 when the booking's tables did not open (messages
  // emptied, retried next cycle), else 2 with the success message. A booking
  // undone for the disk raises EGravacaoFalhou, its message given: the file
  // waits with it, as a document does.
  int32_t Escriturar();
  // The common lists first; the block's readers only when the file has the
  // cadastre registers its movements refer to.
  void ProcessarRegistro(TReg* registro) override;
  // False when the booking's tables did not open; EGravacaoFalhou when a
  // change failed (undone).
  bool Lancar();

 protected:
  // Whether the file's cadastre the block refers to is present.
  virtual bool TemCadastro() { return GetCodigosItem()->Count() > 0; }
  virtual void LerRegistro(TReg* registro) = 0;
  // The block's own check after reading; errors go to the messages.
  virtual void ValidarAgregados() {}
  virtual bool ComValidacao() const { return false; }
  virtual std::unique_ptr<TLancamento> CriarLancamento() = 0;
  virtual std::string MensagemSucesso() const = 0;
  // A register whose parent row is missing is left out of the booking; the user is told.
  void AvisarSemPai(TReg* registro, const std::string& pai);
};
